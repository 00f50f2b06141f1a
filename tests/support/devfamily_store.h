// A UPKO of devices with their attachments (a run of them equal enough to
// travel as one compressed group), an OS configuration with an EDT and an
// esoteric group, and a switch with ports, in the HOM server stand-in's
// store; read through the request library and loaded into host objects, and
// the model checked object by object against the store.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "hi/hdev.h"
#include "hi/hdevproc.h"
#include "hi/hedt.h"
#include "hi/hifind.h"
#include "hi/hobj.h"
#include "hi/hopsys.h"
#include "hi/hport.h"
#include "hi/hswitch.h"
#include "hi/lhreply.h"
#include "hi/rhcalls.h"
#include "hi/rhdvi.h"
#include "hi/rhkey.h"
#include "hi/rhopsys.h"
#include "hi/rhproc.h"
#include "hi/rhswitch.h"
#include "hi/rhtrans.h"
#include "objs/op.h"
#include "support/upko_builder.h"

namespace kwbtest::devstore {

// The group: devices 0x0200 to 0x0203, two attachments each whose unit
// addresses count up with the device; and device 0x0300 of its own.
constexpr uint32_t GROUP_FIRST = 0x0200;
// With GROUP_FIRST 0x0200 the group ends at 0x0203. The expected counts in readAll and the last
// device looked up by the model check are derived from this size.
constexpr uint32_t GROUP_SIZE = 4;
constexpr uint32_t SINGLE = 0x0300;
constexpr uint32_t SWITCH = 0x61;

// The device number goes into the upper half of its 32-bit field, so 0x0200 is stored as
// 0x02000000. The lookup at the end of expectModelEqualsStore shifts in the same way, and the flag
// bytes are alike for each device, which leaves only number, type and description to differ.
inline HomRecord dvi(uint32_t number, const char* type, const char* description)
{
    HomRecord r = UpkoBuilder::record("DVI ", RH_DVI_SIZE);
    UpkoBuilder::number(r, 8, number << 16);
    r[12] = 'N';
    r[13] = 'N';
    r[14] = 'N';
    UpkoBuilder::text(r, 15, 1, "A");
    UpkoBuilder::number(r, 16, 2);
    UpkoBuilder::text(r, 20, 8, type);
    UpkoBuilder::text(r, 28, 4, "9");
    r[36] = 'N';
    UpkoBuilder::text(r, 48, 32, description);
    UpkoBuilder::text(r, 80, 10, "SER77");
    r[122] = 'Y';
    r[123] = 'N';
    r[124] = 'Y';
    return r;
}

// The device number is shifted as in dvi(), since the attachment has to name the device by the
// same value that stands in its record.
inline HomRecord dai(uint32_t number, const char* proc, uint32_t unitAddress)
{
    HomRecord r = UpkoBuilder::record("DAI ", RH_DAI_SIZE);
    UpkoBuilder::number(r, 8, number << 16);
    UpkoBuilder::text(r, 12, 8, proc);
    UpkoBuilder::number(r, 20, unitAddress);
    return r;
}

// The record holds the EDT id first, at 8, and the configuration after it, at 12, which is the
// reverse of the parameter order.
inline HomRecord edi(const char* opsys, const char* id, const char* description)
{
    HomRecord r = UpkoBuilder::record("EDI ", RH_EDI_SIZE);
    UpkoBuilder::text(r, 8, 2, id);
    UpkoBuilder::text(r, 12, 8, opsys);
    UpkoBuilder::text(r, 36, 32, description);
    return r;
}

// The group name leads the record at 8, followed by the configuration at 16 and the EDT at 24,
// while the parameters run from the outermost owner to the name.
inline HomRecord egi(const char* opsys, const char* edt, const char* name)
{
    HomRecord r = UpkoBuilder::record("EGI ", RH_EGI_SIZE);
    UpkoBuilder::text(r, 8, 8, name);
    UpkoBuilder::text(r, 16, 8, opsys);
    UpkoBuilder::text(r, 24, 2, edt);
    return r;
}

inline HomRecord swi(uint32_t number)
{
    HomRecord r = UpkoBuilder::record("SWI ", 100);
    UpkoBuilder::number(r, 8, number);
    UpkoBuilder::text(r, 12, 8, "2032");
    UpkoBuilder::text(r, 20, 4, "1");
    UpkoBuilder::text(r, 24, 32, "DIRECTOR A");
    UpkoBuilder::text(r, 56, 10, "SW001");
    r[68] = 'N';
    r[69] = 'N';
    r[70] = 'Y';
    UpkoBuilder::number(r, 80, 0x2A);
    return r;
}

// The port number stands before the switch number in the record, although the switch is the first
// parameter. Both are needed to tell ports apart, as the same port number can occur in several
// switches.
inline HomRecord poi(uint32_t sw, uint32_t port, const char* name, char occupied)
{
    HomRecord r = UpkoBuilder::record("POI ", 60);
    UpkoBuilder::number(r, 8, port);
    UpkoBuilder::number(r, 12, sw);
    UpkoBuilder::text(r, 16, 24, name);
    r[40] = 'N';
    r[41] = 'N';
    r[42] = 'N';
    r[43] = 'Y';
    r[44] = occupied;
    return r;
}

// Each record is put after the ones it names: processors and configuration through the builder,
// then devices before their attachments, the EDT before its groups and the switch before its
// ports. The builder has to run first because the UPKO is looked up by name and dereferenced right
// after it.
inline void seed(HomStore& store, const char* upkoName)
{
    UpkoBuilder(store, upkoName).processor("P1").processor("P2").opsys("OS1");
    HomUpko& upko = *store.find(upkoName);
    std::vector<HomRecord> records;
    // For k = 3 this gives device 0x0203 with unit address 0x13 at P1 and 0x43 at P2, so unit
    // address and device number rise together through the whole group.
    for (uint32_t k = 0; k < GROUP_SIZE; ++k) {
        records.push_back(dvi(GROUP_FIRST + k, "3390", "POOL A"));
        records.push_back(dai(GROUP_FIRST + k, "P1", 0x10 + k));
        records.push_back(dai(GROUP_FIRST + k, "P2", 0x40 + k));
    }
    // The single device has one attachment only, which brings the totals to 4 + 1 = 5 devices and
    // 2 * 4 + 1 = 9 attachments.
    records.push_back(dvi(SINGLE, "3490", "TAPE"));
    records.push_back(dai(SINGLE, "P2", 0x07));
    records.push_back(edi("OS1", "E1", "PRODUCTION EDT"));
    records.push_back(egi("OS1", "E1", "SYSDA"));
    records.push_back(egi("OS1", "E1", "TAPE"));
    records.push_back(swi(SWITCH));
    // The two ports differ in their occupied flag, so a loader that set the same value for each
    // port would be caught by the comparison with the store.
    records.push_back(poi(SWITCH, 0x04, "TO P1", 'Y'));
    records.push_back(poi(SWITCH, 0xC4, "", 'N'));
    for (const HomRecord& r : records) {
        std::string error;
        // A refused record ends the seeding here, but ASSERT leaves this function only; the
        // calling test goes on unless it checks for the failure itself.
        ASSERT_TRUE(HomStore::put(upko, r.data(), static_cast<uint32_t>(r.size()), error)) << error;
    }
}

// Processors, then the device get-all with attachments, the OS tree and the
// switch with its ports, each record through the loader.
inline void readAll()
{
    // Processors are loaded ahead of everything else, because the attachments read further down
    // refer to them by id.
    uint32_t procs = 0;
    ASSERT_EQ(rhPRI_all(&procs), 0u);
    for (uint32_t i = 0; i < procs; ++i) {
        LHPRI p{};
        rhPRI_next(&p);
        ASSERT_EQ(LHOBJ_loadRecord(LHT_PRI, &p), 0);
    }
    rhPRI_release();

    uint32_t devices = 0, attachments = 0;
    ASSERT_EQ(rhDVI_allWithDAIs(&devices, &attachments, nullptr), 0u);
    ASSERT_EQ(devices, GROUP_SIZE + 1);
    ASSERT_EQ(attachments, 2 * GROUP_SIZE + 1);
    for (uint32_t i = 0; i < devices; ++i) {
        LHDVI d{};
        uint32_t lists = 0;
        // The call also tells how many lists belong to this device. They are drawn in the device's
        // own turn and freed by the caller, since the model check does not use them.
        rhDVI_nextDVI(&d, &lists);
        for (uint32_t k = 0; k < lists; ++k) {
            void* list = nullptr;
            rhDVI_nextCII(&list);
            op_freeMem(list);
        }
        ASSERT_EQ(LHOBJ_loadRecord(LHT_DVI, &d), 0);
    }
    // The attachments come from the same reply as the devices, in a second pass after all devices
    // are loaded, so the release has to wait until both loops are done.
    for (uint32_t i = 0; i < attachments; ++i) {
        LHDAI a{};
        rhDVI_nextDAI(&a);
        ASSERT_EQ(LHOBJ_loadRecord(LHT_DAI, &a), 0);
    }
    rhDVI_releaseFromHost();

    uint32_t opsyses = 0;
    ASSERT_EQ(rhOSI_all(&opsyses), 0u);
    for (uint32_t i = 0; i < opsyses; ++i) {
        LHOSI o{};
        uint32_t edts = 0;
        rhOSI_nextOSI(&o, &edts);
        ASSERT_EQ(LHOBJ_loadRecord(LHT_OSI, &o), 0);
        // The reply is walked as a tree: a configuration gives the number of its EDTs, and an EDT
        // the number of its groups. With the seeded store this is one configuration, one EDT and
        // two groups, and each parent is loaded before its children.
        for (uint32_t e = 0; e < edts; ++e) {
            LHEDI edt{};
            uint32_t groups = 0;
            rhOSI_nextEDI(&edt, &groups);
            ASSERT_EQ(LHOBJ_loadRecord(LHT_EDI, &edt), 0);
            for (uint32_t g = 0; g < groups; ++g) {
                LHEGI group{};
                LHCII* members = nullptr;
                rhOSI_nextEGI(&group, &members);
                op_freeMem(members);
                ASSERT_EQ(LHOBJ_loadRecord(LHT_EGI, &group), 0);
            }
        }
    }
    rhOSI_release();

    // The switch is fetched by number and loaded before its ports are asked for, so that the ports
    // find their owner in the model.
    LHSWI sw{};
    ASSERT_EQ(rhSWI_getFromHost(SWITCH, &sw), 0u);
    ASSERT_EQ(LHOBJ_loadRecord(LHT_SWI, &sw), 0);
    uint32_t ports = 0;
    ASSERT_EQ(rhPOI_allFromHost(SWITCH, &ports), 0u);
    for (uint32_t i = 0; i < ports; ++i) {
        LHPOI p{};
        ASSERT_EQ(rhPOI_nextFromHost(&p), 0);
        ASSERT_EQ(LHOBJ_loadRecord(LHT_POI, &p), 0);
    }
    rhPOI_releaseFromHost();
}

// The stand-in's record of the object's key, as its LH record.
template <typename LH>
LH storeRecordOf(HomStore& store, const char* upkoName, const void* object, const char* type,
                 void (*toLH)(const uint8_t*, LH*))
{
    // The key is built from the host object itself, so a wrong key field in the model shows up as
    // a record that is not found. The explicit length keeps zero bytes inside the key from cutting
    // the string short.
    RHKey key;
    HObj_RHKeyOf(object, key);
    const auto& family = store.find(upkoName)->families[type];
    const auto found = family.find(std::string(reinterpret_cast<const char*>(key.ab), RHKEY_SIZE));
    // When the record is missing, the failure is noted and this zeroed record is returned, so the
    // remaining comparisons still run.
    LH lh{};
    EXPECT_NE(found, family.end()) << type;
    if (found != family.end())
        toLH(found->second.data(), &lh);
    return lh;
}

// The type number and T have to belong together, because the cast of each collected object is not
// checked. The callback works on a set gathered beforehand, which is freed after the last call.
template <typename T, typename Each> void forEachOf(OBJTYPEID type, Each each)
{
    OCL all = ocl_new(8);
    HObj_allSet(type, &all);
    for (int32_t i = 0; i < ocl_size(all); ++i)
        each(reinterpret_cast<T*>(ocl_at(all, i)));
    ocl_del(all);
}

// The counts are compared first because the walks below start from model objects: a store record
// that was never loaded would be missed by them and shows only as a difference in number.
inline void expectModelEqualsStore(HomStore& store, const char* upkoName)
{
    HomUpko& upko = *store.find(upkoName);
    const struct {
        OBJTYPEID type;
        const char* records;
    } families[] = {{TYPE_HDEV, "DVI "},      {TYPE_HDEVPROC, "DAI "}, {TYPE_HOPSYS, "OSI "}, {TYPE_HEDT, "EDI "},
                    {TYPE_HESOTERIC, "EGI "}, {TYPE_HSWITCH, "SWI "},  {TYPE_HPORT, "POI "}};
    for (const auto& f : families)
        EXPECT_EQ(op_countObjs(f.type), static_cast<int32_t>(upko.families[f.records].size())) << f.records;
    const auto at = [&](const void* o, const char* type, auto toLH) {
        return storeRecordOf(store, upkoName, o, type, toLH);
    };
    forEachOf<tagHDEV>(TYPE_HDEV, [&](const tagHDEV* d) {
        // The copy starts out equal to the stored record and the device is written over it, so the
        // byte comparison finds wrong values but not fields that HDev_toLHDVI leaves alone. The
        // single checks after it look at device fields directly.
        LHDVI stored = at(d, "DVI ", rh2lh_DVI);
        LHDVI mine = stored;
        HDev_toLHDVI(&mine, d);
        EXPECT_EQ(std::memcmp(&mine, &stored, sizeof mine), 0) << std::hex << d->ulDevId;
        EXPECT_EQ(d->eMultExpFlag, static_cast<uint32_t>(stored.eMultExpFlag));
        EXPECT_EQ(d->eGroupDevFlag, static_cast<uint32_t>(stored.eGroupDevFlag));
        EXPECT_EQ(d->ulCategoryGroup, static_cast<uint32_t>(stored.ulCategoryGroup));
        EXPECT_EQ(d->eCFFlag, static_cast<uint32_t>(stored.eCFFlag));
        // A constant is enough here, since dvi() writes the same flag bytes for each device.
        EXPECT_EQ(d->wHostIndicators, 0x5);
    });
    forEachOf<tagHDEVPROC>(TYPE_HDEVPROC, [&](const tagHDEVPROC* a) {
        const LHDAI stored = at(a, "DAI ", rh2lh_DAI);
        EXPECT_EQ(a->ulUnitAddr, static_cast<uint32_t>(stored.alField16[0]));
        EXPECT_EQ(a->ulCssId, static_cast<uint32_t>(stored.ulCssId));
        EXPECT_EQ(a->ulLiteData, 1u);
    });
    forEachOf<tagHOPSYS>(TYPE_HOPSYS, [&](const tagHOPSYS* o) {
        const LHOSI stored = at(o, "OSI ", rh2lh_OSI);
        EXPECT_STREQ(o->szDescription, stored.szDescription);
        EXPECT_EQ(o->ulType, static_cast<uint32_t>(stored.ulType));
    });
    forEachOf<tagHEDT>(TYPE_HEDT, [&](const tagHEDT* e) {
        const LHEDI stored = at(e, "EDI ", rh2lh_EDI);
        EXPECT_STREQ(e->szDescription, stored.szDescription);
    });
    forEachOf<tagHESOTERIC>(TYPE_HESOTERIC, [&](const tagHESOTERIC* e) {
        const LHEGI stored = at(e, "EGI ", rh2lh_EGI);
        EXPECT_STREQ(e->szName, stored.szName);
    });
    forEachOf<tagHSWITCH>(TYPE_HSWITCH, [&](const tagHSWITCH* s) {
        const LHSWI stored = at(s, "SWI ", rh2lh_SWI);
        EXPECT_STREQ(s->ulSwitchUnit, stored.szUnit);
        EXPECT_STREQ(s->ulSwitchModel, stored.szModel);
        EXPECT_STREQ(s->ulSwitchLocation, stored.szDescription);
        EXPECT_STREQ(s->ulSwitchSerial, stored.szSerial);
        EXPECT_EQ(s->eSwitchAddrPresent, static_cast<uint32_t>(stored.alField64[4]));
        EXPECT_EQ(s->ulSwitchAddr, static_cast<uint32_t>(stored.alField64[5]));
    });
    forEachOf<tagHPORT>(TYPE_HPORT, [&](const tagHPORT* p) {
        const LHPOI stored = at(p, "POI ", rh2lh_POI);
        EXPECT_STREQ(p->szName, stored.szName);
        EXPECT_EQ(p->eInstalled, static_cast<uint32_t>(stored.alField8[3]));
        EXPECT_EQ(p->eOccupied, static_cast<uint32_t>(stored.alField8[4]));
    });
    // The relations the records name.
    tagHDEV* last = hiHDev_find((GROUP_FIRST + GROUP_SIZE - 1) << 16);
    // This is the last device of the group, 0x0203, looked up as 0x02030000; its two attachments
    // are those to P1 and P2.
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(vla_size(last->vlaHDevProcs), 2);
    tagHEDT* edt = hiHEDT_find("OS1", "E1");
    ASSERT_NE(edt, nullptr);
    // Comparing pointers proves that the EDT hangs on the loaded configuration object itself and
    // not merely on one with an equal name.
    EXPECT_EQ(edt->lpHOpsys, hiHOpsys_find("OS1"));
    EXPECT_EQ(vla_size(edt->vlaHEsoterics), 2);
    tagHSWITCH* sw = hiHSwitch_find(SWITCH);
    ASSERT_NE(sw, nullptr);
    EXPECT_EQ(vla_size(sw->vlaHPorts), 2);
}

} // namespace kwbtest::devstore
