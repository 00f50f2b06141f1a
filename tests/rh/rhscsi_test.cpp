/*
 * Checks the translation of SCSI device and unit type records between host and LH form, and the
 * requests that carry them. The translation tests build host records byte by byte, ask for the LH
 * size first, translate into a buffer of that size and then look at offsets and values. The
 * request tests put a canned reply in place, make the call and inspect both the logged request and
 * what came back. A get-all call keeps its reply, and iterators then hand out translated copies
 * that the test frees. The last tests walk parameters and values directly in an LH record.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "hi/lhrec.h"
#include "hi/rhcallpath.h"
#include "hi/rhgroup.h"
#include "hi/rhhrb.h"
#include "hi/rhscsi.h"
#include "hi/rhtrans.h"
#include "objs/lebytes.h"
#include "objs/op.h"
#include "rh_fixture.h"
#include "standin_host.h"
#include "support/assert_hook.h"

namespace {

using kwbtest::localRecord;
using kwbtest::putText;
using kwbtest::textAt;

class ScsiTranslation : public kwbtest::RhTest {};

// One parameter as oii() writes it: a name of at most 16 characters, the flag byte and any number
// of values.
struct Parm {
    std::string name;
    uint8_t flags;
    std::vector<std::string> values;
};

// A host "OII " in local form of the parameters; `extra` bytes after them.
std::vector<uint8_t> oii(const std::vector<Parm>& parms, uint32_t extra = 0)
{
    // The head is 80 bytes: the device name in 16 at offset 8, the description in 32 at 24 and the
    // unit in 8 at 56, each padded with blanks. The parameter blocks start right behind it.
    std::vector<uint8_t> r = localRecord("OII ", 80);
    putText(r, 8, "DEV1            ");
    putText(r, 24, "A TAPE DRIVE" + std::string(20, ' '));
    putText(r, 56, "SCSI    ");
    for (const Parm& p : parms) {
        // The block is remembered as an offset, not a pointer, because the resizes that follow may
        // move the vector's storage.
        const size_t block = r.size();
        r.resize(block + 24, 0);
        putText(r, block, p.name + std::string(16 - p.name.size(), ' '));
        // Shows up as bId after the translation, as the byte at 23 shows up as bLevel.
        r[block + 16] = 5;
        r[block + 19] = p.flags;
        r[block + 22] = static_cast<uint8_t>(p.values.size());
        r[block + 23] = 2;
        for (const std::string& v : p.values) {
            const size_t at = r.size();
            // A value is a two-byte length, one byte left zero and the text, so "BC" takes 3 + 2 =
            // 5 bytes.
            r.resize(at + 3 + v.size(), 0);
            le_put16(&r[at], static_cast<uint16_t>(v.size()));
            putText(r, at + 3, v);
        }
        // Can be written only now, since the block's length includes its values: with "A" and "BC"
        // it is 24 + 4 + 5 = 33.
        le_put16(&r[block + 20], static_cast<uint16_t>(r.size() - block));
    }
    // The extra bytes count as part of the record, so the length is stored after they are added.
    r.resize(r.size() + extra, 0);
    le_put32(&r[4], static_cast<uint32_t>(r.size()));
    return r;
}

// Reads the values behind a parameter in LH form. There the text follows the two-byte length
// directly and a zero ends it, so a value takes 3 + n bytes, as many as in host form.
std::vector<std::string> lhValues(const LHOIIPARM* parm)
{
    std::vector<std::string> values;
    const auto* v = reinterpret_cast<const uint8_t*>(parm) + sizeof(LHOIIPARM);
    for (uint32_t k = 0; k < parm->bCount; ++k) {
        const uint16_t length = le_get16(v);
        values.emplace_back(reinterpret_cast<const char*>(v + 2), length);
        EXPECT_EQ(v[2 + length], 0) << "terminated";
        v += 3 + length;
    }
    return values;
}

TEST_F(ScsiTranslation, DeviceParametersTakeTheirValuesAndGoBackAsBlocks)
{
    // The flag 0x80 of MODE must come out as chCompound 'Y' and the 0x00 of SPEED as 'N'. SPEED
    // has no values, so it is a bare parameter head.
    const std::vector<uint8_t> host = oii({{"MODE", 0x80, {"A", "BC"}}, {"SPEED", 0x00, {}}});
    const uint32_t size = rhOIILHSize(host.data());
    // A head of 64, the first parameter with 26 + 4 + 5 = 35 and the second with 26 make 125.
    ASSERT_EQ(size, 64u + (26 + 4 + 5) + 26);
    // Eight bytes more than needed, filled with a pattern, so that a write past the computed size
    // can be seen.
    std::vector<uint8_t> buffer(size + 8, 0xA5);
    auto* lh = reinterpret_cast<LHOII*>(buffer.data());
    rh2lh_OII(host.data(), lh);
    EXPECT_EQ(lh->lLength, static_cast<int32_t>(size));
    EXPECT_STREQ(lh->szDevName, "DEV1");
    EXPECT_STREQ(lh->szUnit, "SCSI");
    EXPECT_EQ(buffer[size], 0xA5) << "nothing past the record";
    const auto* first = reinterpret_cast<const LHOIIPARM*>(buffer.data() + 64);
    EXPECT_STREQ(first->szName, "MODE");
    EXPECT_EQ(first->chCompound, 'Y');
    EXPECT_EQ(first->bId, 5);
    EXPECT_EQ(first->bLevel, 2);
    EXPECT_EQ(lhValues(first), (std::vector<std::string>{"A", "BC"}));
    // Parameters are chained by length: the first takes 35 bytes, so the second is at 64 + 35 =
    // 99.
    const auto* second = reinterpret_cast<const LHOIIPARM*>(buffer.data() + 64 + le_get16(first->abLength));
    EXPECT_STREQ(second->szName, "SPEED");
    EXPECT_EQ(second->chCompound, 'N');

    // Back in host form the size is 80 + 33 + 24 = 137, the same as at the start.
    ASSERT_EQ(rhOIIHostSize(lh), host.size());
    std::vector<uint8_t> back(host.size(), 0);
    // Type and length are put in before the translation, so that the whole record can be compared
    // afterwards.
    std::memcpy(back.data(), host.data(), 8);
    lh2rh_OII(lh, back.data());
    EXPECT_EQ(back, host);
}

TEST_F(ScsiTranslation, BlocksAndValuesBeyondTheirRecordAreLeftOut)
{
    // The first block's count claims five values, two are there; the
    // second block's length runs past the record.
    std::vector<uint8_t> host = oii({{"MODE", 0, {"A", "BC"}}, {"SPEED", 0, {"1"}}});
    // The value count of the first block, which starts at 80.
    host[80 + 22] = 5;
    // The second block starts at 80 + 24 + 4 + 5 = 113 and has its length at 20. A length of
    // 0x4000 is 16384 bytes, far more than the record.
    le_put16(&host[80 + 24 + 4 + 5 + 20], 0x4000);
    const uint32_t size = rhOIILHSize(host.data());
    // Nothing is counted for the second block, so the size ends after the first one, at 99.
    EXPECT_EQ(size, 64u + (26 + 4 + 5));
    std::vector<uint8_t> buffer(size, 0);
    rh2lh_OII(host.data(), reinterpret_cast<LHOII*>(buffer.data()));
    const auto* first = reinterpret_cast<const LHOIIPARM*>(buffer.data() + 64);
    // The count in the LH record is that of the values really taken over. With the claimed 5 a
    // reader would walk past the end.
    EXPECT_EQ(first->bCount, 2);
    EXPECT_EQ(lhValues(first), (std::vector<std::string>{"A", "BC"}));

    // A record that ends inside its head: the fields it holds.
    std::vector<uint8_t> shorter = oii({});
    // At 60 the record ends in the middle of the unit field, which covers 56 to 63. The name and
    // the description still lie inside it.
    le_put32(&shorter[4], 60);
    ASSERT_EQ(rhOIILHSize(shorter.data()), 64u);
    LHOII head;
    // The fill makes sure that the empty szUnit was written and not just found to be zero.
    std::memset(&head, 0x5A, sizeof head);
    rh2lh_OII(shorter.data(), &head);
    EXPECT_STREQ(head.szDevName, "DEV1");
    EXPECT_STREQ(head.szUnit, "");
    EXPECT_EQ(head.lLength, 64);
}

// A host "OUI " entry at k: a list type with the strings, or a default
// value placed at `defaultAt`.
void ouiEntry(std::vector<uint8_t>& r, uint32_t k, const std::vector<std::string>& strings, uint32_t defaultAt,
              const std::string& value)
{
    // Entries of 176 bytes follow a head of 96, so entry 1 starts at 272.
    const uint32_t e = 96 + 176 * k;
    putText(r, e, "PARM" + std::to_string(k) + std::string(11, ' '));
    // The highest and the lowest bit are set; they come out as the first and the seventh flag of
    // "YNNNNNY".
    le_put32(&r[e + 44], 0x80000001u);
    // The length of the long text, less than what is written below, so the translation has to cut
    // it to "LON".
    r[e + 100] = 3;
    putText(r, e + 112, "LONGER TEXT");
    if (!strings.empty()) {
        r[e + 48] = 6;
        le_put32(&r[e + 96], static_cast<uint32_t>(strings.size()));
        // The offset counts from the start of the record. It is the record's present end, because
        // the strings are appended right after.
        le_put32(&r[e + 88], static_cast<uint32_t>(r.size()));
        for (const std::string& s : strings) {
            // Each string has one length byte in front and no zero behind; "YZ" takes 3 bytes here
            // and 4 in LH form.
            r.push_back(static_cast<uint8_t>(s.size()));
            r.insert(r.end(), s.begin(), s.end());
        }
    }
    if (!value.empty()) {
        // Offset and length of the default. Its text is written over bytes that are already there,
        // so the caller has to provide room at defaultAt.
        le_put32(&r[e + 64], defaultAt);
        le_put16(&r[e + 68], static_cast<uint16_t>(value.size()));
        putText(r, defaultAt, value);
    }
    // Stored again by each call, as the strings may have made the record longer.
    le_put32(&r[4], static_cast<uint32_t>(r.size()));
}

TEST_F(ScsiTranslation, UnitTypeEntriesCarryTheirDefaultsAndListValuesBehindThem)
{
    // Two entries and 16 spare bytes, 464 in all. The spare room at 448 takes the default of entry
    // 1, and the strings of entry 0 go behind it.
    std::vector<uint8_t> host = localRecord("OUI ", 96 + 2 * 176 + 16);
    putText(host, 8, "SCSI    ");
    le_put32(&host[76], 2);
    ouiEntry(host, 0, {"X", "YZ"}, 0, "");
    ouiEntry(host, 1, {}, 96 + 2 * 176, "DEFAULT");
    const uint32_t size = rhOUILHSize(host.data());
    // 80 for the head, 2 x 156 for the entries, 3 + 4 for the strings "X" and "YZ" and 7 for
    // "DEFAULT", which gets no terminator: 406.
    ASSERT_EQ(size, 80u + 2 * 156 + (3 + 4) + 7);
    std::vector<uint8_t> buffer(size, 0xA5);
    auto* lh = reinterpret_cast<LHOUI*>(buffer.data());
    rh2lh_OUI(host.data(), lh);
    EXPECT_EQ(lh->lLength, static_cast<int32_t>(size));
    EXPECT_STREQ(lh->szName, "SCSI");
    ASSERT_EQ(lh->lEntryCount, 2);
    const auto* entries = reinterpret_cast<const LHOUIENTRY*>(buffer.data() + 80);
    EXPECT_STREQ(entries[0].szName, "PARM0");
    EXPECT_EQ(std::string(entries[0].achFlags, 7), "YNNNNNY");
    EXPECT_STREQ(entries[0].szLongText, "LON") << "as long as its length byte says";
    EXPECT_EQ(entries[0].lValueCount, 2);
    // An offset of 0 stands for no default, and further down for no value list. It cannot be
    // mistaken for a position, as the head lies there.
    EXPECT_EQ(entries[0].lDefaultOffset, 0);
    // The offset is from the start of the LH record. The expected text is given with its length of
    // 7, since it has zeros inside.
    EXPECT_EQ(textAt(buffer, static_cast<size_t>(entries[0].lValueListOffset), 7), std::string("\1X\0\2YZ\0", 7));
    EXPECT_EQ(entries[1].usDefaultLength, 7);
    EXPECT_EQ(textAt(buffer, static_cast<size_t>(entries[1].lDefaultOffset), 7), "DEFAULT");
    EXPECT_EQ(entries[1].lValueListOffset, 0);

    // A count far beyond the entries, a default and strings beyond the
    // record: only what lies inside it.
    le_put32(&host[76], 0x7FFFFFFF);
    le_put32(&host[96 + 176 + 64], 0x7FFFFFF0);
    // Of the thousand strings claimed, only the two that are there are counted. The default is
    // dropped too, so the size is 406 - 7 = 399.
    le_put32(&host[96 + 96], 1000);
    EXPECT_EQ(rhOUILHSize(host.data()), 80u + 2 * 156 + (3 + 4));
}

// The requests, over the HOM stand-in answering with canned replies.
class ScsiRequests : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The counter is static and so outlives a test; without the reset a count would carry over
        // into the next one.
        g_displayed = 0;
        // The lambda has no capture, so it can reach only static data; this is why g_displayed is
        // not an ordinary member.
        rhRegisterDisplayHIError([](HWND, int32_t) { ++g_displayed; });
    }
    void TearDown() override
    {
        // The replies are held outside the fixture. Releasing both families here lets the next
        // test start with nothing held.
        rhOII_freeAll();
        rhOUI_freeAll();
    }
    void can(uint32_t function, std::vector<HomRecord> records, uint32_t returnCode = HOM_OK,
             std::vector<std::string> messages = {})
    {
        host_.can(function, std::move(records), returnCode, std::move(messages));
    }
    // Names the request that is last at the time of the call, so it has to be asked for again
    // after another one is sent.
    const HomLoggedRequest& last() { return host_.server().requests().back(); }
    static std::string field(const HomLoggedRequest& r, uint32_t offset, uint32_t n)
    {
        return std::string(reinterpret_cast<const char*>(r.hrb.data()) + offset, n);
    }
    // A device record as the host sends it, of `parms` one-value parameters.
    static HomRecord device(const std::string& name, uint32_t parms = 0)
    {
        // Each parameter takes 24 + 3 + 5 = 32 bytes, so a device of two has 80 + 64 = 144.
        std::vector<Parm> list;
        for (uint32_t k = 0; k < parms; ++k)
            list.push_back({"P" + std::to_string(k), 0, {"VALUE"}});
        HomRecord r = oii(list);
        putText(r, 8, name + std::string(16 - name.size(), ' '));
        return r;
    }
    static HomRecord configs(uint32_t entries)
    {
        // A head of 16 and 12 per entry, the count at offset 12. Four entries make exactly 64
        // bytes, which matters for the single get below.
        HomRecord r = kwbtest::homRecord("CII ", 16 + 12 * entries);
        le_put32(r.data() + 8, HRB_OPSYS);
        le_put32(r.data() + 12, entries);
        for (uint32_t k = 0; k < entries; ++k)
            putText(r, 16 + 12 * k, "OS" + std::to_string(k) + "     ");
        return r;
    }
    // Every device of the iterator's walk by name, with its list's count
    // (-1 for none), the records freed.
    static std::vector<std::pair<std::string, int>> walk(RHScsiIterator& it)
    {
        std::vector<std::pair<std::string, int>> seen;
        for (;;) {
            // Both pointers start as a value that is not null and must not be used, so a null
            // found afterwards was set by the call.
            LHOII* d = reinterpret_cast<LHOII*>(1);
            LHCII* c = reinterpret_cast<LHCII*>(1);
            EXPECT_EQ(rhOII_IterNext(&it, &d, &c), 0u);
            // The end of the walk is a null device under return code 0, not an error.
            if (d == nullptr) {
                EXPECT_EQ(c, nullptr);
                return seen;
            }
            seen.emplace_back(d->szDevName, c != nullptr ? static_cast<int>(c->ulCount) : -1);
            // Each step hands out copies that belong to the caller, so they are freed once name
            // and count have been noted.
            op_freeMem(d);
            op_freeMem(c);
        }
    }

    static inline int g_displayed = 0;
    kwbtest::StandInHost host_;
};

TEST_F(ScsiRequests, GetAllNamesTheConfigurationInPathEntryOneOnlyWhenGiven)
{
    for (const char* config : {"", "OSCONF1"}) {
        SCOPED_TRACE(config);
        // The configuration list between the devices must not be counted: three records, two
        // devices.
        can(HRB_GET, {device("DEV1"), configs(2), device("DEV2")});
        uint32_t count = 9;
        ASSERT_EQ(rhOII_getAll(config, &count), 0u);
        EXPECT_EQ(count, 2u);
        const HomLoggedRequest& r = last();
        EXPECT_EQ(r.object, HRB_SCSI);
        EXPECT_EQ(r.application, "HRB_GET(all HRB_SCSI)");
        EXPECT_EQ(le_get32(r.hrb.data() + HRB_SCOPE), 4u);
        EXPECT_EQ(le_get32(r.hrb.data() + HRB_OBJ_COUNT), 1u);
        // The configuration goes into the second path entry and the first stays zero in both
        // rounds, although the count in the request is 1.
        EXPECT_EQ(field(r, HRB_OBJ_PATH, HRB_ENTRY_SIZE), std::string(HRB_ENTRY_SIZE, '\0')) << "entry 0 stays empty";
        const uint32_t entry1 = HRB_OBJ_PATH + HRB_ENTRY_SIZE;
        if (*config == '\0') {
            EXPECT_EQ(field(r, entry1, HRB_ENTRY_SIZE), std::string(HRB_ENTRY_SIZE, '\0'));
        } else {
            EXPECT_EQ(le_get32(r.hrb.data() + entry1), HRB_OPSYS);
            EXPECT_EQ(field(r, entry1 + HRB_PATH_NAME, HRB_NAME_LEN), "OSCONF1 ");
        }
    }
}

TEST_F(ScsiRequests, IteratorsHandOutDevicesWithTheListBehindThemAndMoveByPosition)
{
    // A list belongs to the device just before it, so DEV1 and DEV3 have one while DEV2 and DEV4
    // have none.
    can(HRB_GET, {device("DEV1"), configs(5), device("DEV2"), device("DEV3"), configs(1), device("DEV4")});
    uint32_t count = 0;
    ASSERT_EQ(rhOII_getAll(nullptr, &count), 0u);
    ASSERT_EQ(count, 4u);
    RHScsiIterator it;
    ASSERT_EQ(rhOII_getIterator(&it), 0u);
    const std::vector<std::pair<std::string, int>> all = {{"DEV1", 5}, {"DEV2", -1}, {"DEV3", 1}, {"DEV4", -1}};
    EXPECT_EQ(walk(it), all);
    // Positions count devices, not records: after six records the iterator stands at 4.
    EXPECT_EQ(it.position, 4u);
    EXPECT_EQ(walk(it), (std::vector<std::pair<std::string, int>>{})) << "after the last: nothing, and 0";

    // From position 3 back to 0 restarts; beyond the count stops there.
    ASSERT_EQ(rhOII_IterSetPos(&it, 3), 0u);
    // Positions start at 0, so 3 is the fourth device, the last.
    EXPECT_EQ(walk(it), (std::vector<std::pair<std::string, int>>{{"DEV4", -1}}));
    ASSERT_EQ(rhOII_IterSetPos(&it, 0), 0u);
    EXPECT_EQ(it.position, 0u);
    EXPECT_EQ(walk(it), all);
    ASSERT_EQ(rhOII_IterSetPos(&it, 1), 0u);
    // A position beyond the end is no error; the iterator is put behind the last device, at 4.
    ASSERT_EQ(rhOII_IterSetPos(&it, 99), 0u);
    EXPECT_EQ(it.position, 4u);

    // Two readers, each at its own position.
    RHScsiIterator second;
    // The position is kept in the iterator and not with the reply, so moving this one does not
    // disturb the first.
    ASSERT_EQ(rhOII_getIterator(&second), 0u);
    ASSERT_EQ(rhOII_IterSetPos(&second, 2), 0u);
    EXPECT_EQ(walk(second).front().first, "DEV3");
}

TEST_F(ScsiRequests, IteratorsOfAnotherReplyOrFamilyAreRefused)
{
    RHScsiIterator none;
    EXPECT_EQ(rhOII_getIterator(&none), RH_ITER_INVALID) << "no reply held";
    can(HRB_GET, {device("DEV1")});
    uint32_t count = 0;
    ASSERT_EQ(rhOII_getAll("", &count), 0u);
    RHScsiIterator first;
    ASSERT_EQ(rhOII_getIterator(&first), 0u);
    LHOUI* type = nullptr;
    // Refused although the iterator itself is valid, because it came from the device reply.
    EXPECT_EQ(rhOUI_IterNext(&first, &type), RH_ITER_INVALID) << "a device iterator on the type reply";

    // The same records again: the first reply is freed, its iterators stale
    // even where the new buffer takes the old one's place.
    can(HRB_GET, {device("DEV1")});
    // A second get-all replaces the reply held. Iterators taken before it must be refused even if
    // position and records would still fit.
    ASSERT_EQ(rhOII_getAll("", &count), 0u);
    LHOII* d = nullptr;
    LHCII* c = nullptr;
    EXPECT_EQ(rhOII_IterNext(&first, &d, &c), RH_ITER_INVALID);
    // A refused call leaves the device pointer null, so there is nothing to free.
    EXPECT_EQ(d, nullptr);
    EXPECT_EQ(rhOII_IterSetPos(&first, 0), RH_ITER_INVALID);
    RHScsiIterator fresh;
    ASSERT_EQ(rhOII_getIterator(&fresh), 0u);
    EXPECT_EQ(walk(fresh).size(), 1u);

    EXPECT_EQ(rhOII_freeAll(), 0u);
    // Releasing the reply makes its iterators invalid, just as replacing it does.
    EXPECT_EQ(rhOII_IterNext(&fresh, &d, &c), RH_ITER_INVALID);
    EXPECT_EQ(rhOII_freeAll(), 0u) << "harmless with nothing held";
}

TEST_F(ScsiRequests, AReplyWithoutUsableDataHoldsNothing)
{
    // Failed with data, and succeeded without: nothing held; messages of a
    // failure are the caller's to show.
    can(HRB_GET, {device("DEV1")}, HOM_FAILED, {"NO SUCH CONFIGURATION"});
    uint32_t count = 9;
    // The count is set to 0 as well, replacing the 9, so a caller that looks only at the count
    // sees no devices.
    EXPECT_TRUE(rh_failed(static_cast<int32_t>(rhOII_getAll("OSX", &count))));
    EXPECT_EQ(count, 0u);
    RHScsiIterator it;
    EXPECT_EQ(rhOII_getIterator(&it), RH_ITER_INVALID);
    EXPECT_EQ(g_displayed, 0);
    can(HRB_GET, {});
    // Success without data returns 0 but keeps nothing, so the iterator below is refused. A return
    // code of 0 alone does not promise one.
    EXPECT_EQ(rhOII_getAll("", &count), 0u);
    EXPECT_EQ(rhOII_getIterator(&it), RH_ITER_INVALID);
    EXPECT_EQ(getShowAllMsgs(), 1) << "the error display is switched back on";
}

TEST_F(ScsiRequests, RequestsGoOutAtOnceInsideAnOpenGroup)
{
    // Inside a group, requests could be queued. These have to be sent at once, since the get needs
    // its reply before it can return a count.
    ASSERT_EQ(rhGroupActionStart(4), 0);
    can(HRB_GET, {device("DEV1")});
    uint32_t count = 0;
    EXPECT_EQ(rhOII_getAll("", &count), 0u);
    EXPECT_EQ(count, 1u);
    can(HRB_DELETE, {});
    EXPECT_EQ(rhOII_delete("DEV1"), 0u);
    // The delete is already in the host's log before the group ends, and the queue is empty.
    EXPECT_EQ(last().function, HRB_DELETE);
    EXPECT_EQ(rhGroupActionQueued(), 0u);
    uint32_t queued = 9;
    // Ends the group, so that it does not stay open for the tests that follow.
    EXPECT_EQ(rhGroupActionEnd(&queued), 0);
}

TEST_F(ScsiRequests, GetOneDeviceByItsNameWithItsConfigurations)
{
    // A list of four entries is 16 + 4 x 12 = 64 bytes, the smallest this call still reads.
    can(HRB_GET, {device("TAPE01", 1), configs(4)}, HOM_WARNING, {"DEVICE HAS NO UNIT"});
    LHOII* d = nullptr;
    LHCII* c = nullptr;
    ASSERT_EQ(rhOII_get("TAPE01", "OSCONF1", &d, &c), 0u);
    const HomLoggedRequest& r = last();
    EXPECT_EQ(r.application, "HRB_GET(HRB_SCSI)");
    EXPECT_EQ(field(r, HRB_SCSI_NAME, HRB_SCSI_NAME_LEN), "TAPE01          ");
    // Scope 1 for a single device, where the get-all sends 4.
    EXPECT_EQ(le_get32(r.hrb.data() + HRB_SCOPE), 1u);
    // The configuration is again in the second path entry, padded to eight characters.
    EXPECT_EQ(field(r, HRB_OBJ_PATH + HRB_ENTRY_SIZE + HRB_PATH_NAME, HRB_NAME_LEN), "OSCONF1 ");
    ASSERT_NE(d, nullptr);
    EXPECT_STREQ(d->szDevName, "TAPE01");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->ulCount, 4u);
    EXPECT_EQ(g_displayed, 1) << "return code 4 with messages is shown";
    op_freeMem(d);
    op_freeMem(c);

    // A list of less than 64 bytes behind the device is not read; not
    // found, nothing.
    HomRecord tiny = kwbtest::homRecord("CII ", 16);
    // The list is a mere head of 16 bytes, so the device comes back without one and the call still
    // succeeds.
    can(HRB_GET, {device("TAPE01"), tiny});
    ASSERT_EQ(rhOII_get("TAPE01", "", &d, &c), 0u);
    EXPECT_NE(d, nullptr);
    EXPECT_EQ(c, nullptr);
    op_freeMem(d);
    can(HRB_GET, {}, HOM_FAILED, {"NOT FOUND"});
    EXPECT_TRUE(rh_failed(static_cast<int32_t>(rhOII_get("TAPE99", "", &d, &c))));
    // Both are null after the failure. The device pointer still held the address freed above, so
    // the call must have cleared it.
    EXPECT_EQ(d, nullptr);
    EXPECT_EQ(c, nullptr);
}

TEST_F(ScsiRequests, AddAndUpdateSendTheDeviceAsItsHostRecord)
{
    // Two parameters of one value of 5 characters: 80 + 2 x (24 + 8).
    const HomRecord source = device("DISK07", 2);
    // The LH form is made from the host record, so that sending it has to give the very same
    // record again.
    std::vector<uint8_t> lh(rhOIILHSize(source.data()));
    rh2lh_OII(source.data(), reinterpret_cast<LHOII*>(lh.data()));
    // Add and update take the same argument and differ in function code and text, so one loop
    // serves both.
    const struct {
        uint32_t (*send)(const LHOII*);
        uint32_t function;
        const char* text;
    } cases[] = {{rhOII_add, HRB_ADD, "HRB_ADD(HRB_SCSI)"}, {rhOII_update, HRB_UPDATE, "HRB_UPDATE(HRB_SCSI)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        can(c.function, {});
        ASSERT_EQ(c.send(reinterpret_cast<const LHOII*>(lh.data())), 0u);
        const HomLoggedRequest& r = last();
        EXPECT_EQ(r.function, c.function);
        EXPECT_EQ(r.application, c.text);
        EXPECT_EQ(field(r, HRB_SCSI_NAME, HRB_SCSI_NAME_LEN), "DISK07          ");
        ASSERT_EQ(r.records.size(), 1u);
        EXPECT_EQ(r.records[0].size(), 144u);
        // Compares all 144 bytes, type and length included, so the request has to build the
        // record's start as well.
        EXPECT_EQ(r.records[0], source) << "the device as the host holds it";
    }
    kwbtest::ThrowingFatalEnd fatal;
    // A null device is misuse and ends as an internal failure before any return code.
    EXPECT_INTERNAL_FAILURE(rhOII_add(nullptr));
}

TEST_F(ScsiRequests, DeleteConnectAndDisconnectNameTheDeviceAndConfiguration)
{
    // The last column tells whether the request names a configuration: connecting and
    // disconnecting need both sides, while a delete concerns the device alone.
    const struct {
        uint32_t function;
        const char* text;
        // The lambdas fix the arguments, so that calls with one and with two names fit the same
        // pointer type.
        uint32_t (*send)();
        bool names;
    } cases[] = {
        {HRB_DELETE, "HRB_DELETE(HRB_SCSI)", [] { return rhOII_delete("DEV1"); }, false},
        {HRB_CONNECT, "HRB_CONNECT(HRB_SCSI)", [] { return rhOII_connect("DEV1", "OS1"); }, true},
        {HRB_DISCONNECT, "HRB_DISCONNECT(HRB_SCSI)", [] { return rhOII_disconnect("DEV1", "OS1"); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        can(c.function, {}, HOM_FAILED, {"REFUSED"});
        EXPECT_TRUE(rh_failed(static_cast<int32_t>(c.send())));
        const HomLoggedRequest& r = last();
        EXPECT_EQ(r.object, HRB_SCSI);
        EXPECT_EQ(r.application, c.text);
        EXPECT_EQ(field(r, HRB_SCSI_NAME, HRB_SCSI_NAME_LEN), "DEV1            ");
        // The names travel in the request block alone; no record is sent along.
        EXPECT_TRUE(r.records.empty());
        EXPECT_EQ(le_get32(r.hrb.data() + HRB_SOBJ_CODE), c.names ? HRB_OPSYS : 0u);
        EXPECT_EQ(field(r, HRB_SOBJ_NAME, HRB_NAME_LEN), c.names ? "OS1     " : std::string(8, '\0'));
    }
    // The failures had messages, yet none was displayed: the caller gets the code and decides.
    EXPECT_EQ(g_displayed, 0);
}

TEST_F(ScsiRequests, UnitTypesAreReadThroughTheirOwnIterator)
{
    HomRecord type = localRecord("OUI ", 96 + 176);
    putText(type, 8, "SCSI    ");
    le_put32(&type[76], 1);
    // The three strings are appended behind the single entry, and the call corrects the record's
    // length.
    ouiEntry(type, 0, {"X", "YZ", "W"}, 0, "");
    // The same record twice gives a count of 2; equal types are not merged.
    can(HRB_GET_ODTU, {type, type});
    uint32_t count = 0;
    ASSERT_EQ(rhOUI_getAll(&count), 0u);
    EXPECT_EQ(count, 2u);
    const HomLoggedRequest& r = last();
    EXPECT_EQ(r.object, HRB_NOO);
    EXPECT_EQ(r.application, "HRB_GET_ODTU(HRB_NOO)");
    EXPECT_EQ(le_get32(r.hrb.data() + HRB_SCOPE), 4u);
    EXPECT_EQ(r.hrb[HRB_ODTU_FLAG], 'N');

    RHScsiIterator it;
    ASSERT_EQ(rhOUI_getIterator(&it), 0u);
    LHOUI* lh = nullptr;
    ASSERT_EQ(rhOUI_IterNext(&it, &lh), 0u);
    ASSERT_NE(lh, nullptr);
    const auto* entry = reinterpret_cast<const LHOUIENTRY*>(reinterpret_cast<const uint8_t*>(lh) + sizeof(LHOUI));
    EXPECT_STREQ(rhOUI_GetEnumVal(lh, entry, 0), "X");
    EXPECT_STREQ(rhOUI_GetEnumVal(lh, entry, 2), "W");
    // The entry has three values, so 2 is the last valid index, and 3 gives null instead of
    // reading behind the list.
    EXPECT_EQ(rhOUI_GetEnumVal(lh, entry, 3), nullptr) << "index equal to the count";
    op_freeMem(lh);
    ASSERT_EQ(rhOUI_IterNext(&it, &lh), 0u);
    op_freeMem(lh);
    // After the second type the call still returns 0 and sets the pointer to null, as the device
    // walk does.
    ASSERT_EQ(rhOUI_IterNext(&it, &lh), 0u);
    EXPECT_EQ(lh, nullptr);
    LHOII* d = nullptr;
    EXPECT_EQ(rhOII_IterNext(&it, &d, nullptr), RH_ITER_INVALID) << "a type iterator on the device reply";
}

// An LHOII of parameters, each with its type and values, as the host's
// translation makes it.
std::vector<uint8_t> lhDevice(const std::vector<Parm>& parms)
{
    const std::vector<uint8_t> host = oii(parms);
    // The size has to be asked for first, because the translation writes into memory the caller
    // provides.
    std::vector<uint8_t> lh(rhOIILHSize(host.data()));
    rh2lh_OII(host.data(), reinterpret_cast<LHOII*>(lh.data()));
    return lh;
}

TEST_F(ScsiTranslation, ParameterAndValueAccessorsWalkInsideTheRecord)
{
    std::vector<uint8_t> lh = lhDevice({{"MODE", 0, {"A", "BCD"}}, {"FLAG", 0, {"X"}}, {"EMPTY", 0, {}}});
    auto* device = reinterpret_cast<LHOII*>(lh.data());
    std::vector<std::string> names;
    std::vector<std::string> values;
    // Each step takes the device as well as the parameter, so the walk can tell where the record
    // ends; null ends it.
    for (LHOIIPARM* p = LhoiiGetParmArea(device); p != nullptr; p = LhoiiGetNextParm(device, p)) {
        names.emplace_back(p->szName);
        // The values are bounded by their own parameter, so the walk ends with null before the
        // next parameter begins.
        for (uint8_t* v = LhoiiGetValueArea(p); v != nullptr; v = LhoiiGetNextValue(p, v))
            values.emplace_back(reinterpret_cast<const char*>(v + 2), le_get16(v));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"MODE", "FLAG", "EMPTY"}));
    // EMPTY is among the names but adds nothing here: its value area is null, so the inner loop
    // does not run.
    EXPECT_EQ(values, (std::vector<std::string>{"A", "BCD", "X"}));

    // Type 7 has no values, whatever its count says.
    auto* flag = LhoiiGetNextParm(device, LhoiiGetParmArea(device));
    // The count in the parameter stays 1, so the null below is decided by the type alone.
    flag->bType = 7;
    EXPECT_EQ(LhoiiGetValueArea(flag), nullptr);
}

TEST_F(ScsiTranslation, ParameterAreaNeedsRoomForAParameterHead)
{
    // The buffer is larger than any length set below, so only lLength decides what counts as the
    // record.
    std::vector<uint8_t> lh(96, 0);
    auto* device = reinterpret_cast<LHOII*>(lh.data());
    // A parameter head takes 26 bytes behind the 64 of the device, so 90 is the least that holds
    // one. 64 has no parameters at all and 89 is one byte short; both give null, not a fault.
    for (const int32_t length : {64, 89}) {
        device->lLength = length;
        EXPECT_EQ(LhoiiGetParmArea(device), nullptr) << length;
    }
    device->lLength = 90;
    auto* parm = reinterpret_cast<LHOIIPARM*>(lh.data() + 64);
    // The low byte of a two-byte little-endian length; the high byte is zero from the buffer. 26
    // is a head without values.
    parm->abLength[0] = 26;
    EXPECT_EQ(LhoiiGetParmArea(device), parm);
    // The parameter ends at 64 + 26 = 90, exactly where the record does, so there is no next one.
    EXPECT_EQ(LhoiiGetNextParm(device, parm), nullptr);

    // A parameter of length 0, or one longer than the record, is a fault.
    kwbtest::ThrowingFatalEnd fatal;
    // With a length of 0 a walk would stay on the same parameter for ever.
    parm->abLength[0] = 0;
    EXPECT_INTERNAL_FAILURE(LhoiiGetParmArea(device));
    // One byte too many: 64 + 27 = 91 in a record of 90.
    parm->abLength[0] = 27;
    EXPECT_INTERNAL_FAILURE(LhoiiGetParmArea(device));
    // A value running past its parameter.
    std::vector<uint8_t> valued = lhDevice({{"MODE", 0, {"ABC"}}});
    auto* p = LhoiiGetParmArea(reinterpret_cast<LHOII*>(valued.data()));
    uint8_t* v = LhoiiGetValueArea(p);
    // The parameter has 26 + 3 + 3 = 32 bytes, so a value of 40 reaches beyond it. The step to the
    // next value has to notice this before it moves.
    le_put16(v, 40);
    EXPECT_INTERNAL_FAILURE(LhoiiGetNextValue(p, v));
}

} // namespace
