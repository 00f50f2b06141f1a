/*
 * Writes host records field by field into a UPKO that the store owns, so each object is there as
 * soon as its call returns and no closing step is needed. Most methods start a zeroed record, fill
 * fields at fixed offsets and hand it to HomStore::put. Those that connect CHPIDs or address a
 * switch look up the stored record by its host key and change it in place, so the object must have
 * been added earlier in the chain.
 */
#include "support/upko_builder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "hi/rhhrb.h"
#include "hi/rhkey.h"
#include "homserver.h"
#include "objs/lebytes.h"

namespace kwbtest {

// The builder holds a reference to what define() returns, so the store must outlive it.
UpkoBuilder::UpkoBuilder(HomStore& store, const std::string& upko) : upko_(store.define(upko)) {}

HomRecord UpkoBuilder::record(const char* type, uint32_t size)
{
    // The type must be four characters, blanks included ("PRI "), as exactly four bytes are
    // copied; the size repeated at 4 needs a record of at least 8 bytes.
    HomRecord r(size, 0);
    std::memcpy(r.data(), type, 4);
    le_put32(r.data() + 4, size);
    return r;
}

void UpkoBuilder::text(HomRecord& r, uint32_t offset, uint32_t width, const char* value)
{
    rhCopyBlankPadded(reinterpret_cast<char*>(r.data() + offset), value, width);
}

void UpkoBuilder::number(HomRecord& r, uint32_t offset, uint32_t value)
{
    le_put32(r.data() + offset, value);
}

// ASSERT_TRUE needs a function that returns void, which is why the chaining methods call this one
// and return *this themselves. A refused record fails the test, but the assertion leaves only this
// function: the rest of the chain still runs.
void UpkoBuilder::keep(const HomRecord& r)
{
    std::string error;
    ASSERT_TRUE(HomStore::put(upko_, r.data(), static_cast<uint32_t>(r.size()), error)) << error;
}

UpkoBuilder& UpkoBuilder::processor(const char* id, const char* type)
{
    HomRecord r = record("PRI ", 220);
    text(r, 8, 8, id);
    text(r, 24, 8, type);
    keep(r);
    return *this;
}

UpkoBuilder& UpkoBuilder::css(const char* procId, uint32_t cssId)
{
    HomRecord r = record("CSSI", 104);
    number(r, 8, cssId);
    text(r, 12, 8, procId);
    keep(r);
    return *this;
}

// The underscore in number_ matters: a parameter called number would hide the static number() that
// the body calls.
UpkoBuilder& UpkoBuilder::partition(const char* procId, uint32_t cssId, const char* name, uint32_t number_)
{
    HomRecord r = record("PAI ", 96);
    text(r, 8, 8, name);
    text(r, 16, 8, procId);
    number(r, 28, number_);
    number(r, 84, cssId);
    keep(r);
    return *this;
}

UpkoBuilder& UpkoBuilder::chpid(const char* procId, uint32_t cssId, uint32_t chpid, const char* description)
{
    HomRecord r = record("CPI ", 240);
    number(r, 8, chpid);
    text(r, 12, 8, procId);
    text(r, 36, 32, description);
    number(r, 108, cssId);
    keep(r);
    return *this;
}

UpkoBuilder& UpkoBuilder::numbered(const char* recordType, uint32_t size, uint32_t number_, const char* type)
{
    HomRecord r = record(recordType, size);
    number(r, 8, number_);
    text(r, 12, 8, type);
    keep(r);
    return *this;
}

UpkoBuilder& UpkoBuilder::controlUnit(uint32_t number_, const char* type)
{
    return numbered("CUI ", 124, number_, type);
}

UpkoBuilder& UpkoBuilder::devices(uint32_t first, uint32_t count, const char* type)
{
    for (uint32_t n = first; n < first + count; ++n) {
        HomRecord r = record("DVI ", 140);
        // The device number sits in the upper 16 bits: 0x1000 is stored as 0x10000000 and gets the
        // volser "V01000". A number above 0xFFFF would lose its high bits here; manyDeviceId()
        // serves such counts.
        number(r, 8, n << 16);
        text(r, 20, 8, type);
        char volser[8];
        std::snprintf(volser, sizeof volser, "V%05X", n & 0xFFFFF);
        text(r, 98, 6, volser);
        keep(r);
    }
    return *this;
}

UpkoBuilder& UpkoBuilder::opsys(const char* id, const char* type)
{
    HomRecord r = record("OSI ", 76);
    text(r, 8, 8, id);
    text(r, 16, 8, type);
    keep(r);
    return *this;
}

UpkoBuilder& UpkoBuilder::switchUnit(uint32_t number_, const char* type)
{
    return numbered("SWI ", 100, number_, type);
}

UpkoBuilder& UpkoBuilder::port(uint32_t switchNum, uint32_t port_)
{
    HomRecord r = record("POI ", 60);
    number(r, 8, port_);
    number(r, 12, switchNum);
    keep(r);
    return *this;
}

// Returns the record inside the store, not a copy, so callers' changes count at once without
// keep().
HomRecord& UpkoBuilder::storedChpid(const char* procId, uint32_t cssId, uint32_t chpid)
{
    RHKey key;
    // The key takes the CHPID before the channel subsystem, the reverse of this method's own
    // parameters.
    RHKey_chpid(key, procId, chpid, cssId);
    auto& cpis = upko_.families["CPI "];
    // The length is given explicitly because a zero byte in the key would otherwise end the string
    // early.
    const auto found = cpis.find(std::string(reinterpret_cast<const char*>(key.ab), RHKEY_SIZE));
    EXPECT_NE(found, cpis.end()) << procId << " CHPID " << chpid;
    return found->second;
}

UpkoBuilder& UpkoBuilder::chpidOnPort(const char* procId, uint32_t cssId, uint32_t chpid, uint32_t switchNum,
                                      uint32_t port_)
{
    homSetChpidPort(storedChpid(procId, cssId, chpid), switchNum, port_);
    return *this;
}

UpkoBuilder& UpkoBuilder::chpidEntering(const char* procId, uint32_t cssId, uint32_t chpid, uint32_t switchNum)
{
    HomRecord& r = storedChpid(procId, cssId, chpid);
    r[28] = 'Y';
    number(r, 32, switchNum);
    return *this;
}

UpkoBuilder& UpkoBuilder::switchAddress(uint32_t switchNum, uint32_t address)
{
    RHKey key;
    RHKey_switch(key, switchNum);
    auto& switches = upko_.families["SWI "];
    const auto found = switches.find(std::string(reinterpret_cast<const char*>(key.ab), RHKEY_SIZE));
    EXPECT_NE(found, switches.end()) << "switch " << switchNum;
    // EXPECT_NE records the failure but does not return, so this test keeps the end iterator from
    // being dereferenced.
    if (found != switches.end()) {
        found->second[70] = 'Y';
        number(found->second, 80, address);
    }
    return *this;
}

// Adds a record of its own for each partition and leaves the CHPID's record as it is.
UpkoBuilder& UpkoBuilder::chpidPartition(const char* procId, uint32_t cssId, uint32_t chpid, const char* partName,
                                         uint32_t linkType)
{
    HomRecord r = record("CHI ", 48);
    number(r, 8, chpid);
    text(r, 12, 8, procId);
    text(r, 20, 8, partName);
    number(r, 28, linkType);
    number(r, 32, cssId);
    keep(r);
    return *this;
}

UpkoBuilder& UpkoBuilder::coupled(const char* procA, uint32_t cssA, uint32_t chpidA, const char* procB, uint32_t cssB,
                                  uint32_t chpidB)
{
    // Each side is given the other's id, so the coupling reads the same from either CHPID.
    const HomChpidId a{procA, cssA, chpidA}, b{procB, cssB, chpidB};
    homSetCouplingPartner(storedChpid(procA, cssA, chpidA), &b);
    homSetCouplingPartner(storedChpid(procB, cssB, chpidB), &a);
    return *this;
}

UpkoBuilder& UpkoBuilder::cuChpid(uint32_t cu, const char* procId, uint32_t chpid, uint32_t linkAddress)
{
    HomRecord r = record("COI ", 52);
    number(r, 8, chpid);
    text(r, 12, 8, procId);
    number(r, 20, cu);
    number(r, 24, linkAddress);
    // The flag follows from the address, so 0 cannot be stored as a link address that was given.
    r[32] = linkAddress != 0 ? 'Y' : 'N';
    r[33] = 'N';
    keep(r);
    return *this;
}

UpkoBuilder& UpkoBuilder::deviceOnCu(uint32_t device, uint32_t cu)
{
    HomRecord r = record("DCU ", 16);
    // Shifted as in devices(), so that both records carry the same value for one device.
    number(r, 8, device << 16);
    number(r, 12, cu);
    keep(r);
    return *this;
}

UpkoBuilder& UpkoBuilder::cuProc(uint32_t cu, const char* procId, uint32_t cuAddr, uint32_t managed,
                                 uint8_t cuAddrGiven)
{
    HomRecord r = record("CAI ", 156);
    number(r, 8, cu);
    text(r, 12, 8, procId);
    number(r, 28, 1);
    number(r, 32, 1);
    number(r, 40, 0x0F);
    number(r, 100, cuAddr);
    number(r, 104, 2);
    number(r, 108, managed);
    // Stored as passed, not derived from cuAddr: a nonzero address alone leaves the flag at its
    // default.
    r[116] = cuAddrGiven;
    keep(r);
    return *this;
}

UpkoBuilder& UpkoBuilder::chpidType(const char* name, uint32_t code)
{
    HomRecord r = record("CTQ ", 96);
    text(r, 8, 5, name);
    number(r, 16, code);
    keep(r);
    return *this;
}

UpkoBuilder& UpkoBuilder::processorType(const char* type, const char* model, const char* level)
{
    HomRecord r = record("PRQ ", 860);
    text(r, 8, 8, type);
    text(r, 16, 8, model);
    text(r, 24, 64, level);
    keep(r);
    return *this;
}

UpkoBuilder& UpkoBuilder::switchType(const char* type, const char* model, uint32_t lowPort, uint32_t highPort)
{
    HomRecord r = record("SWQ ", 160);
    text(r, 8, 8, type);
    text(r, 16, 4, model);
    number(r, 20, lowPort);
    number(r, 24, highPort);
    r[96] = 'N';
    keep(r);
    return *this;
}

UpkoBuilder& UpkoBuilder::cuType(const char* type, const char* model, const std::vector<std::string>& deviceTypes)
{
    HomRecord cuq = record("CUQ ", 156);
    text(cuq, 8, 8, type);
    text(cuq, 16, 4, model);
    number(cuq, 56, static_cast<uint32_t>(deviceTypes.size()));
    keep(cuq);
    for (const std::string& name : deviceTypes) {
        // Only the first dash divides: "3390-A" gives type "3390" and model "A". Without a dash,
        // substr(0, npos) takes the whole name and the model stays empty.
        const size_t dash = name.find('-');
        HomRecord sdq = record("SDQ ", 104);
        text(sdq, 8, 8, name.substr(0, dash).c_str());
        text(sdq, 16, 4, dash == std::string::npos ? "" : name.substr(dash + 1).c_str());
        // The stand-in keeps a device type under the control-unit type.
        text(sdq, 20, 8, type);
        keep(sdq);
    }
    return *this;
}

} // namespace kwbtest
