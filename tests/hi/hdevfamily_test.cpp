// Devices, their processor attachments, OS configurations, device-OS links,
// EDTs, esoterics, switches and ports: loading from LH records, the
// collections and the rules of creation and destruction.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "hfamily_rows.h"
#include "hi/hcu.h"
#include "hi/hdevostemp.h"
#include "hi/hdevproc.h"
#include "hi/hedt.h"
#include "hi/hiframe.h"
#include "hi/hilink.h"
#include "hi/hopsys.h"
#include "hi/hport.h"
#include "hi/hswitch.h"
#include "hi/lhreply.h"
#include "hi/rhcalls.h"
#include "hi_fixture.h"
#include "objs/lebytes.h"
#include "objs/ocl.h"
#include "objs/savehdr.h"
#include "support/assert_hook.h"
#include "support/host_model.h"
#include "support/host_session.h"

namespace {

using hitest::membersOf;
using hitest::v;

// The tests derive further device ids from this one, by adding 1 or steps of 0x10000, such as
// 0x01010000 for the second device of a loop.
constexpr uint32_t DEV = 0x01000000;
constexpr uint32_t Y = 'Y';
constexpr uint32_t N = 'N';

LHDVI dviRecord(uint32_t devId, const char* unit = "3390", const char* model = "9")
{
    // Value initialisation zeroes the record, so fields that are not set below read as 0 and the
    // copied strings are terminated.
    LHDVI r{};
    r.ulDevId = static_cast<int32_t>(devId);
    std::strcpy(r.szDevUnit, unit);
    std::strcpy(r.szDevModel, model);
    std::strcpy(r.szDescription, "VOLUMES A");
    std::strcpy(r.szSerial, "SER0000001");
    r.eMultExpFlag = 'N';
    r.lField68 = 'Y';
    r.eGroupDevFlag = 'N';
    r.chTwilUsage = 'P';
    r.ulCategoryGroup = 3;
    r.ulBaseDevId = static_cast<int32_t>(devId);
    r.eCFFlag = 'N';
    std::strcpy(r.szVOLSER, "VOL001");
    // These three indicators become bits 0x1, 0x2 and 0x4 of the device's host indicators, so Y,
    // N, Y loads as 0x5.
    r.alField116[0] = 'Y';
    r.alField116[1] = 'N';
    r.alField116[2] = 'Y';
    return r;
}

LHDAI daiRecord(uint32_t devId, const char* proc, uint32_t css = 0)
{
    LHDAI r{};
    r.ulDevId = static_cast<int32_t>(devId);
    std::strcpy(r.szProcId, proc);
    // The first element arrives in the attachment as its unit address.
    r.alField16[0] = 0x2A;
    r.alField16[1] = 'Y';
    r.lField44 = 3;
    r.ulCssId = static_cast<int32_t>(css);
    r.ulSCHS = 1;
    return r;
}

LHOSI osiRecord(const char* id)
{
    LHOSI r{};
    std::strcpy(r.szId, id);
    std::strcpy(r.szField9, "OTHER");
    std::strcpy(r.szDescription, "PRODUCTION");
    r.ulType = 2;
    std::strcpy(r.szDRSite, "SITE2");
    return r;
}

LHEDI ediRecord(const char* opsys, const char* id)
{
    LHEDI r{};
    std::strcpy(r.szId, id);
    std::strcpy(r.szOpsysId, opsys);
    std::strcpy(r.szUserId, "X");
    std::strcpy(r.szDescription, "ELIGIBLE");
    return r;
}

LHEGI egiRecord(const char* opsys, const char* edt, const char* name)
{
    LHEGI r{};
    std::strcpy(r.szName, name);
    std::strcpy(r.szOpsysId, opsys);
    std::strcpy(r.szEDTId, edt);
    r.eVIO = 'Y';
    r.eTokenPresent = 'Y';
    r.ulToken = 7;
    return r;
}

LHODI odiRecord(uint32_t devId, const char* opsys, const char* offline = "No")
{
    LHODI r{};
    r.ulDevId = static_cast<int32_t>(devId);
    std::strcpy(r.szOpsysId, opsys);
    r.eMultExpFlag = 'N';
    r.eBaseFlag = 'N';
    r.eGroupDevFlag = 'N';
    std::strcpy(r.szDevUnit, "3390");
    std::strcpy(r.szDevModel, "9");
    std::strcpy(r.szGenericId, "3390");
    r.eConsole = 'N';
    r.eSCHSUnchanged = 'Y';
    // The count tells the loader how many entries are in use. The value of this one entry is a
    // parameter, so that a test can build two links that differ in an attribute.
    r.ulEntryCount = 1;
    std::strcpy(r.aEntries[0].szParmName, "OFFLINE");
    std::strcpy(r.aEntries[0].szParmValue, offline);
    r.aEntries[0].eYesNo = 'Y';
    return r;
}

LHSWI swiRecord(uint32_t number)
{
    LHSWI r{};
    r.ulSwitchNum = static_cast<int32_t>(number);
    std::strcpy(r.szUnit, "2032");
    std::strcpy(r.szModel, "1");
    std::strcpy(r.szDescription, "DIRECTOR A");
    std::strcpy(r.szSerial, "SW00000001");
    // The first four elements are not kept in the switch object, and the family test changes them
    // to show it. The last two become its address indicator and address.
    r.alField64[0] = 'Y';   // internal control unit
    r.alField64[1] = 0x999; // its number
    r.alField64[2] = 'Y';   // internal device
    r.alField64[3] = 0x09990000;
    r.alField64[4] = 'Y'; // switch address given
    r.alField64[5] = 0x61;
    return r;
}

LHPOI poiRecord(uint32_t sw, uint32_t port)
{
    LHPOI r{};
    r.ulPortNum = static_cast<int32_t>(port);
    r.ulSwitchNum = static_cast<int32_t>(sw);
    // The first three elements are not kept in the port object. The next two are its installed and
    // occupied indicators.
    r.alField8[0] = 'A';
    r.alField8[1] = 'B';
    r.alField8[2] = 'C';
    r.alField8[3] = 'Y'; // installed
    r.alField8[4] = 'N'; // occupied
    std::strcpy(r.szName, "TO CEC1");
    return r;
}

// Gives the tests a model with processor P1, a host session that starts only on request, and one
// list for collected sets.
class DevFamilies : public hitest::HiTest {
protected:
    void SetUp() override
    {
        HiTest::SetUp();
        // The attachment records name P1 as their owner and would be refused without it.
        proc_ = model.proc("P1");
    }
    void TearDown() override
    {
        // The type change list, the save header, the host session, the VOLSER callback and the
        // validation switch are not part of the fixture object. Each is put back here, or it would
        // carry over into the next test.
        ocl_del(list_);
        if (GstaHiDevTypeChanges != nullptr)
            GstaHiDevTypeChanges = sta_del(GstaHiDevTypeChanges);
        if (savehdr_get() != nullptr)
            savehdr_term();
        kwbtest::HostSession::end();
        hi_resetPtrToDiVOLSER_copyToPhysical();
        setAutoValidate(0);
        HiTest::TearDown();
    }
    static tagHDEV* load(const LHDVI& r)
    {
        // The null pointer makes the loader look the device up by its id and create it if there is
        // none. Loading the same id again therefore updates the device in place, and pointers from
        // an earlier load stay good.
        tagHDEV* d = nullptr;
        EXPECT_EQ(HDev_updateFromLHDVI(&d, &r), 0);
        return d;
    }
    // A host whose level brings VOLSERs.
    void volserHost() { session_.start(2, 7, 0x805); }

    kwbtest::HostModel model;
    kwbtest::HostSession session_;
    tagHPROC* proc_ = nullptr;
    OCL list_ = ocl_new(8);
};

TEST_F(DevFamilies, EachFamilyCopiesItsFieldsAndNoOthersOnceAndRefusesAMissingOwner)
{
    // Each row holds a good record, a check of the loaded object, edits to fields that must not
    // reach the object, and an edit that names a missing owner, or null for a family without one.
    // The order matters: the device, OS1, EDT E1 and switch 0x61 are loaded by earlier rows and
    // serve as owners in later ones.
    const std::vector<hitest::FamilyRow> rows = {
        {"device",
         TYPE_HDEV,
         LHT_DVI,
         [] { return hitest::recordBytes(dviRecord(DEV)); },
         [](const tagHOBJ* o) {
             const auto* d = reinterpret_cast<const tagHDEV*>(o);
             EXPECT_EQ(d->ulDevId, DEV);
             EXPECT_STREQ(d->szDevUnit, "3390");
             EXPECT_STREQ(d->szDevModel, "9");
             // Some fields change their name on the way: the record's description lands in
             // szLocation, and the single character chTwilUsage becomes the string szAttr.
             EXPECT_STREQ(d->szLocation, "VOLUMES A");
             EXPECT_STREQ(d->szSerial, "SER0000001");
             EXPECT_STREQ(d->szAttr, "P");
             EXPECT_EQ(d->eMultExpFlag, N);
             EXPECT_EQ(d->eGroupDevFlag, N);
             EXPECT_EQ(d->ulCategoryGroup, 3u);
             EXPECT_EQ(d->eCFFlag, N);
             // No array is made, as both exposure indicators of the record are 'N'.
             EXPECT_EQ(d->vlaExposures, nullptr);
             EXPECT_EQ(d->wHostIndicators, 0x5);
             // No host VOLSER support here: the VOLSER is not taken.
             EXPECT_EQ(d->wHDevFlags & HDEV_VOLSER_VALID, 0);
             EXPECT_STREQ(d->szVOLSER, "");
         },
         {[](void* r) { static_cast<LHDVI*>(r)->lField68 = 'N'; },
          [](void* r) { static_cast<LHDVI*>(r)->ulBaseDevId = 0x02000000; },
          [](void* r) { std::strcpy(static_cast<LHDVI*>(r)->szField92, "OTHER"); },
          [](void* r) { static_cast<LHDVI*>(r)->lField104 = 5; },
          [](void* r) { std::strcpy(static_cast<LHDVI*>(r)->szVOLSER, "VOL999"); }},
         nullptr},
        {"device attachment",
         TYPE_HDEVPROC,
         LHT_DAI,
         [] { return hitest::recordBytes(daiRecord(DEV, "P1")); },
         [&](const tagHOBJ* o) {
             const auto* a = reinterpret_cast<const tagHDEVPROC*>(o);
             EXPECT_EQ(a->ulUnitAddr, 0x2Au);
             EXPECT_EQ(a->ulCssId, 0u);
             EXPECT_EQ(a->ulLiteData, 1u);
             // The links are set by the load itself: the processor is the one from SetUp and the
             // device is the one from the first row.
             EXPECT_EQ(a->lpHProc, proc_);
             EXPECT_EQ(a->lpHDev, hiHDev_find(DEV));
         },
         {[](void* r) { static_cast<LHDAI*>(r)->alField16[1] = 'N'; },
          [](void* r) { static_cast<LHDAI*>(r)->lField44 = 0; }, [](void* r) { static_cast<LHDAI*>(r)->ulSCHS = 2; }},
         [](void* r) { std::strcpy(static_cast<LHDAI*>(r)->szProcId, "P9"); }},
        {"OS configuration",
         TYPE_HOPSYS,
         LHT_OSI,
         [] { return hitest::recordBytes(osiRecord("OS1")); },
         [](const tagHOBJ* o) {
             const auto* s = reinterpret_cast<const tagHOPSYS*>(o);
             EXPECT_STREQ(s->szId, "OS1");
             EXPECT_STREQ(s->szDescription, "PRODUCTION");
             EXPECT_EQ(s->ulType, 2u);
         },
         {[](void* r) { std::strcpy(static_cast<LHOSI*>(r)->szField9, "ELSE"); },
          [](void* r) { std::strcpy(static_cast<LHOSI*>(r)->szDRSite, "SITE9"); }},
         nullptr},
        {"EDT",
         TYPE_HEDT,
         LHT_EDI,
         [] { return hitest::recordBytes(ediRecord("OS1", "E1")); },
         [](const tagHOBJ* o) {
             const auto* e = reinterpret_cast<const tagHEDT*>(o);
             EXPECT_STREQ(e->szId, "E1");
             EXPECT_STREQ(e->szDescription, "ELIGIBLE");
             EXPECT_EQ(e->lpHOpsys, hiHOpsys_find("OS1"));
         },
         {[](void* r) { std::strcpy(static_cast<LHEDI*>(r)->szUserId, "Z"); },
          [](void* r) { std::strcpy(static_cast<LHEDI*>(r)->szLastUpdate, "ANY"); }},
         [](void* r) { std::strcpy(static_cast<LHEDI*>(r)->szOpsysId, "OS9"); }},
        {"esoteric",
         TYPE_HESOTERIC,
         LHT_EGI,
         [] { return hitest::recordBytes(egiRecord("OS1", "E1", "SYSDA")); },
         [](const tagHOBJ* o) {
             const auto* e = reinterpret_cast<const tagHESOTERIC*>(o);
             EXPECT_STREQ(e->szName, "SYSDA");
             EXPECT_EQ(e->lpHEDT, hiHEDT_find("OS1", "E1"));
         },
         {[](void* r) { static_cast<LHEGI*>(r)->eVIO = 'N'; }, [](void* r) { static_cast<LHEGI*>(r)->ulToken = 8; }},
         [](void* r) { std::strcpy(static_cast<LHEGI*>(r)->szEDTId, "E9"); }},
        {"device-OS link",
         TYPE_HDEVOS,
         LHT_ODI,
         [] { return hitest::recordBytes(odiRecord(DEV, "OS1")); },
         [](const tagHOBJ* o) {
             const auto* l = reinterpret_cast<const tagHDEVOS*>(o);
             EXPECT_EQ(l->eConsole, N);
             EXPECT_EQ(l->lpHDev, hiHDev_find(DEV));
             EXPECT_EQ(l->lpHOpsys, hiHOpsys_find("OS1"));
             // Ends this check at once on a null template, since the next lines read through the
             // pointer.
             ASSERT_NE(l->lpHDevOSTemp, nullptr);
             EXPECT_STREQ(l->lpHDevOSTemp->szDevUnit, "3390");
             // The template counts the links that use it, and there is one so far.
             EXPECT_EQ(l->lpHDevOSTemp->ulRefCount, 1u);
         },
         {[](void* r) { static_cast<LHODI*>(r)->ulConsoleOrder = 4; }},
         [](void* r) { static_cast<LHODI*>(r)->ulDevId = 0x02000000; }},
        {"switch",
         TYPE_HSWITCH,
         LHT_SWI,
         [] { return hitest::recordBytes(swiRecord(0x61)); },
         [](const tagHOBJ* o) {
             const auto* s = reinterpret_cast<const tagHSWITCH*>(o);
             EXPECT_EQ(s->ulSwitchNum, 0x61u);
             EXPECT_STREQ(s->ulSwitchUnit, "2032");
             EXPECT_STREQ(s->ulSwitchModel, "1");
             EXPECT_STREQ(s->ulSwitchLocation, "DIRECTOR A");
             EXPECT_STREQ(s->ulSwitchSerial, "SW00000001");
             EXPECT_EQ(s->eSwitchAddrPresent, Y);
             EXPECT_EQ(s->ulSwitchAddr, 0x61u);
         },
         {[](void* r) { static_cast<LHSWI*>(r)->alField64[0] = 'N'; },
          [](void* r) { static_cast<LHSWI*>(r)->alField64[1] = 0x111; },
          [](void* r) { static_cast<LHSWI*>(r)->alField64[2] = 'N'; },
          [](void* r) { static_cast<LHSWI*>(r)->alField64[3] = 0x01110000; }},
         nullptr},
        {"port",
         TYPE_HPORT,
         LHT_POI,
         [] { return hitest::recordBytes(poiRecord(0x61, 0xC4)); },
         [](const tagHOBJ* o) {
             const auto* p = reinterpret_cast<const tagHPORT*>(o);
             EXPECT_EQ(p->ulPortNum, 0xC4u);
             EXPECT_EQ(p->eInstalled, Y);
             EXPECT_EQ(p->eOccupied, N);
             EXPECT_STREQ(p->szName, "TO CEC1");
             EXPECT_EQ(p->lpHSwitch, hiHSwitch_find(0x61));
         },
         {[](void* r) { static_cast<LHPOI*>(r)->alField8[0] = 'X'; },
          [](void* r) { static_cast<LHPOI*>(r)->alField8[1] = 'X'; },
          [](void* r) { static_cast<LHPOI*>(r)->alField8[2] = 'X'; }},
         [](void* r) { static_cast<LHPOI*>(r)->ulSwitchNum = 0x62; }},
    };
    hitest::expectFamilyRows(rows);
    // The template outlives the row that made it, and the repeated loads of the same link have not
    // added another.
    EXPECT_EQ(op_countObjs(TYPE_HDEVOSTEMP), 1);
}

TEST_F(DevFamilies, ATypeOrModelChangeIsQueuedOnlyForAnExistingDeviceOutsideARefresh)
{
    // The list is set up before the first load, because the sizes below are read from it. TearDown
    // deletes it.
    hi_newDevTypeChanges();
    tagHDEV* d = load(dviRecord(DEV));
    EXPECT_EQ(sta_size(HDev_pendingTypeChanges()), 0u); // made by this load
    load(dviRecord(DEV));
    EXPECT_EQ(sta_size(HDev_pendingTypeChanges()), 0u); // nothing changed
    // The unit type changes from 3390 to 3380 here, but during a refresh the change is not queued.
    hi_setHostState(HISTATE_REFRESH);
    load(dviRecord(DEV, "3380"));
    EXPECT_EQ(sta_size(HDev_pendingTypeChanges()), 0u);
    hi_setHostState(HISTATE_IDLE);
    // This record differs from the one before it in the model alone, which is enough for an entry.
    load(dviRecord(DEV, "3380", "K"));
    ASSERT_EQ(sta_size(HDev_pendingTypeChanges()), 1u);
    EXPECT_EQ(sta_at(HDev_pendingTypeChanges(), 0), d);
    // An implied change does queue. The same device is added a second time, so the list holds one
    // entry per change, not per device.
    hi_setHostState(HISTATE_IMPLIED);
    load(dviRecord(DEV, "3390", "K"));
    EXPECT_EQ(sta_size(HDev_pendingTypeChanges()), 2u);
    // A new device has no earlier type to differ from, so the size stays at 2.
    load(dviRecord(DEV + 1, "3390", "K"));
    EXPECT_EQ(sta_size(HDev_pendingTypeChanges()), 2u);
    // A device that goes away leaves the list.
    tagHDEV* other = load(dviRecord(DEV + 2));
    load(dviRecord(DEV + 2, "3380"));
    ASSERT_EQ(sta_size(HDev_pendingTypeChanges()), 3u);
    // Both entries of the destroyed device must go, otherwise the list would keep pointers to a
    // freed object. Three entries become one.
    EXPECT_EQ(HDev_destroy(d), 0);
    ASSERT_EQ(sta_size(HDev_pendingTypeChanges()), 1u);
    EXPECT_EQ(sta_at(HDev_pendingTypeChanges(), 0), other);
}

TEST_F(DevFamilies, TheExposureArrayFollowsTheTwoExposureIndicators)
{
    LHDVI r = dviRecord(DEV);
    // One of the two indicators is enough to get an array, which starts empty.
    r.eGroupDevFlag = 'Y';
    tagHDEV* d = load(r);
    ASSERT_NE(d->vlaExposures, nullptr);
    EXPECT_EQ(vla_size(d->vlaExposures), 0);
    // The entry is a mark: if the next load made a new array instead of keeping this one, the size
    // would be 0 again.
    vla_append(d->vlaExposures, DEV + 1);
    r.eGroupDevFlag = 'N';
    r.eMultExpFlag = 'Y';
    load(r);
    EXPECT_EQ(vla_size(d->vlaExposures), 1); // kept while one says 'Y'
    // With both indicators at 'N' the array is given up and the pointer reset to null.
    r.eMultExpFlag = 'N';
    load(r);
    EXPECT_EQ(d->vlaExposures, nullptr);
}

TEST_F(DevFamilies, WithoutHostVOLSERSupportTheVOLSERIsLeftAndTheFileMarkedUnsafe)
{
    savehdr_initNew();
    // Set beforehand, so that the check below can see the load take the mark away.
    savehdr_setVOLSERSafe(1);
    tagHDEV* d = load(dviRecord(DEV));
    std::strcpy(d->szVOLSER, "OLD001");
    // Bit 0x8 stands next to the valid bit to show that the load clears just the one flag and
    // leaves the rest of the word alone.
    d->wHDevFlags = HDEV_VOLSER_VALID | 0x8;
    load(dviRecord(DEV));
    EXPECT_EQ(d->wHDevFlags, 0x8);
    EXPECT_STREQ(d->szVOLSER, "OLD001");
    EXPECT_EQ(le_get16(savehdr_get() + SAVEHDR_OFF_FLAGS) & SAVEHDR_VOLSER_SAFE, 0);
    LHDVI out{};
    // Filled with 'x' first, so that the check proves the field was written. The device still
    // holds OLD001, yet the record gets seven zero bytes.
    std::memset(out.szVOLSER, 'x', sizeof out.szVOLSER);
    HDev_toLHDVI(&out, d);
    EXPECT_EQ(std::string(out.szVOLSER, sizeof out.szVOLSER), std::string(7, '\0'));
}

// The callback is a plain function and cannot capture anything, so it leaves its count and the
// last bound device in globals. A test that uses them has to reset the count first.
tagDEVICE* g_copiedFrom = nullptr;
int g_copies = 0;
tagDEVICE* countCopy(tagHDEV* device)
{
    ++g_copies;
    g_copiedFrom = device->lpDevice;
    return device->lpDevice;
}

TEST_F(DevFamilies, WithVOLSERSupportTheVOLSERIsTakenAndABoundDeviceGetsItOnce)
{
    volserHost();
    g_copies = 0;
    tagHDEV* d = load(dviRecord(DEV));
    EXPECT_EQ(d->wHDevFlags & HDEV_VOLSER_VALID, HDEV_VOLSER_VALID);
    EXPECT_STREQ(d->szVOLSER, "VOL001");
    // The VOLSER was taken into the device, but with no bound tagDEVICE there is nothing to copy
    // it to.
    EXPECT_EQ(g_copies, 0); // not bound
    LHDVI out{};
    HDev_toLHDVI(&out, d);
    EXPECT_STREQ(out.szVOLSER, "VOL001");
    EXPECT_STREQ(out.szDescription, "VOLUMES A");
    EXPECT_EQ(out.chTwilUsage, 'P');

    // A made-up address. It serves as a value to compare, and countCopy passes it on without
    // reading through it.
    auto* bound = reinterpret_cast<tagDEVICE*>(0x1000);
    d->lpDevice = bound;
    {
        // The block limits the hook to this one load. A bound device with no callback registered
        // is an internal error, not a case that is skipped.
        kwbtest::ThrowingFatalEnd hook;
        const LHDVI r = dviRecord(DEV);
        EXPECT_INTERNAL_FAILURE(load(r)); // no callback registered
    }
    hi_setPtrToDiVOLSER_copyToPhysical(countCopy);
    load(dviRecord(DEV));
    EXPECT_EQ(g_copies, 1);
    EXPECT_EQ(g_copiedFrom, bound);
    // Unbound again before the tear-down, so that nothing there can follow the made-up address.
    d->lpDevice = nullptr;
}

TEST_F(DevFamilies, TheHostIndicatorsSetAndClearTheirOwnBits)
{
    struct Case {
        const char* indicators;
        uint16_t bits;
    } cases[] = {{"NNN", 0x0}, {"YNN", 0x1}, {"NYN", 0x2}, {"NNY", 0x4}, {"YYY", 0x7}};
    LHDVI r = dviRecord(DEV);
    tagHDEV* d = load(r);
    // The first case starts from 0x15 and must end at 0x10: the load clears the bits of the three
    // indicators and keeps the foreign one. NYN then gives 0x12.
    d->wHostIndicators |= 0x10; // a bit of no indicator stays
    for (const Case& c : cases) {
        for (int i = 0; i < 3; ++i)
            r.alField116[i] = c.indicators[i];
        load(r);
        EXPECT_EQ(d->wHostIndicators, c.bits | 0x10) << c.indicators;
    }
}

TEST_F(DevFamilies, AnAlternateSubchannelSetNeedsBitsOneAndFourOrOneOfTheTypes)
{
    struct Case {
        const char* unit;
        uint16_t bits;
        bool allowed;
    } cases[] = {{"6639", 0x5, true},  {"6639D", 0x0, true}, {"6638A", 0x1, true}, {"6639", 0x1, false},
                 {"6639", 0x4, false}, {"6639", 0x0, false}, {"6639S", 0x2, true}};
    tagHDEV* d = hitest::HiTest::dev(DEV);
    for (const Case& c : cases) {
        std::strcpy(d->szDevUnit, c.unit);
        d->wHostIndicators = c.bits;
        EXPECT_EQ(HDev_isAlternateSCHSAllowed(d), c.allowed) << c.unit << " " << c.bits;
    }
    // The bits are read before the type is checked.
    auto* port = model.port(model.hswitch(1), 2);
    // A port is passed in place of a device, and the call ends in an internal failure instead of
    // an answer.
    kwbtest::ThrowingFatalEnd hook;
    EXPECT_INTERNAL_FAILURE(HDev_isAlternateSCHSAllowed(reinterpret_cast<tagHDEV*>(port)));
}

TEST_F(DevFamilies, DevicesAreCollectedByTheirFlagsWithFreeSlotsSkipped)
{
    std::vector<tagHDEV*> devices;
    // The shift gives the ids 0x01000000, 0x01010000 and so on up to 0x01050000.
    for (uint32_t i = 0; i < 6; ++i)
        devices.push_back(load(dviRecord(DEV + (i << 16))));
    devices[1]->wHDevFlags = HDEV_VOLSER_VALID;
    // The extra bit 0x2 must not keep this device out of the set, because the test looks at the
    // given flag alone.
    devices[4]->wHDevFlags = HDEV_VOLSER_VALID | 0x2;
    HDev_destroy(devices[2]); // a free slot among the live ones
    EXPECT_EQ(HDev_allSet(&list_), 5);
    EXPECT_EQ(membersOf(list_),
              (std::vector<intptr_t>{v(devices[0]), v(devices[1]), v(devices[3]), v(devices[4]), v(devices[5])}));
    // Mode 1 collects the devices with the flag set and mode 0 those without it. Another mode such
    // as 2 collects nothing and returns 0.
    struct Case {
        int32_t mode;
        std::vector<intptr_t> devices;
    } cases[] = {{1, {v(devices[1]), v(devices[4])}}, {0, {v(devices[0]), v(devices[3]), v(devices[5])}}, {2, {}}};
    for (const Case& c : cases) {
        OCL set = ocl_new(4);
        EXPECT_EQ(hiHDevs_collectSetByANDedFlags(&set, HDEV_VOLSER_VALID, c.mode),
                  static_cast<int32_t>(c.devices.size()));
        EXPECT_EQ(membersOf(set), c.devices) << "mode " << c.mode;
        ocl_del(set);
    }
}

TEST_F(DevFamilies, TheRelationSetsOfADevice)
{
    tagHDEV* d = model.dev(DEV);
    tagHCU* cu1 = model.cu(0x100);
    tagHCU* cu2 = model.cu(0x200);
    HObjs_link(cu1, d);
    HObjs_link(cu2, d);
    tagHOPSYS* os1 = model.opsys("OS1");
    tagHOPSYS* os2 = model.opsys("OS2");
    tagHEDT* e1 = model.edt(os1, "E1");
    tagHEDT* e2 = model.edt(os2, "E2");
    tagHESOTERIC* sysda = model.esoteric(e1, "SYSDA");
    tagHESOTERIC* work = model.esoteric(e1, "WORK");
    // It has the same name as the first esoteric but belongs to another EDT and OS, so the sets
    // below cannot be right by going by name.
    tagHESOTERIC* other = model.esoteric(e2, "SYSDA");
    for (tagHESOTERIC* e : {sysda, work, other})
        HObjs_link(e, d);

    list_ = ocl_add(list_, v(cu1)); // already in the set
    // The result is the size of the list afterwards, not the number added: cu1 was there already,
    // cu2 is new, which makes 2.
    EXPECT_EQ(hiHDev_HCuSet(d, &list_), 2);
    EXPECT_EQ(membersOf(list_), (std::vector<intptr_t>{v(cu1), v(cu2)}));
    // The list is not emptied between calls, so the one device of cu1 comes on top of the two
    // control units.
    EXPECT_EQ(HCu_HDevSet(cu1, &list_), 3);
    OCL set = ocl_new(4);
    // Three esoterics lead to two OS configurations. OS1 is reached through both SYSDA and WORK
    // but entered once.
    EXPECT_EQ(HDev_HOpsysSetViaHEsoterics(d, &set), 2);
    EXPECT_EQ(membersOf(set), (std::vector<intptr_t>{v(os1), v(os2)}));
    ocl_del(set);
    set = ocl_new(4);
    // With an OS given, only its EDTs count. The null in the next call means any OS, and as E1 is
    // already in the set, just E2 is added.
    EXPECT_EQ(HDev_HEDTSet(d, os1, &set), 1);
    EXPECT_EQ(HDev_HEDTSet(d, nullptr, &set), 2);
    EXPECT_EQ(membersOf(set), (std::vector<intptr_t>{v(e1), v(e2)}));
    ocl_del(set);
    EXPECT_TRUE(HDev_belongsToHEDT(d, e2));
    // A device belongs to an EDT through its esoterics, so removing the one link into E2 ends the
    // membership.
    HObjs_unlink(other, d);
    EXPECT_FALSE(HDev_belongsToHEDT(d, e2));

    // A link is kept in the lists of both objects, so the control unit's side has to be empty as
    // well.
    HDev_unlinkAllHCus(d);
    EXPECT_EQ(vla_size(d->vlaHCus), 0);
    EXPECT_EQ(vla_size(cu1->vlaHDevs), 0);
}

TEST_F(DevFamilies, AttachmentsLoadedDuringARefreshOrAnImpliedChangeAreMarkedNew)
{
    model.dev(DEV);
    struct Case {
        HISTATE state;
        uint16_t flags;
    } cases[] = {{HISTATE_IDLE, 0},
                 {HISTATE_REFRESH, HOBJS_ADDED | HOBJS_ADD_PENDING_DI_ACK},
                 {HISTATE_IMPLIED, HOBJS_ADDED | HOBJS_ADD_PENDING_DI_ACK}};
    // Every round uses a channel subsystem of its own, 0, 1 and 2. The attachment is thus new each
    // time, and the flags cannot come from an earlier round.
    uint32_t css = 0;
    for (const Case& c : cases) {
        model.cs(proc_, css);
        hi_setHostState(c.state);
        tagHDEVPROC* a = nullptr;
        const LHDAI r = daiRecord(DEV, "P1", css++);
        ASSERT_EQ(HDevProc_updateFromLHDAI(&a, &r), 0);
        // The mask leaves other status bits out of the comparison.
        EXPECT_EQ(a->wStatus & (HOBJS_ADDED | HOBJS_ADD_PENDING_DI_ACK), c.flags) << c.state;
        hi_setHostState(HISTATE_IDLE);
    }
}

TEST_F(DevFamilies, AContainerTakesTheAttachmentsOfItsOwnCSSFromBothListsOfItsProcessor)
{
    tagHPROC* xmp = model.proc("P2");
    tagHCS* css0 = model.cs(xmp, 0);
    tagHCS* css1 = model.cs(xmp, 1);
    std::vector<tagHDEVPROC*> in1;
    // Each of the three devices is attached in both subsystems, which makes six attachments, and
    // those of subsystem 1 are kept for comparison.
    for (uint32_t i = 0; i < 3; ++i) {
        tagHDEV* d = model.dev(DEV + (i << 16));
        model.devProc(d, xmp, 0);
        in1.push_back(model.devProc(d, xmp, 1));
    }
    // The processor's second list holds attachments too.
    const intptr_t moved = v(in1[2]);
    // Runs from the end, so that removing an entry does not shift those still to be visited.
    for (int32_t i = vla_size(xmp->vlaHDevProcs) - 1; i >= 0; --i) {
        if (vla_get(xmp->vlaHDevProcs, i) == moved)
            vla_remove(xmp->vlaHDevProcs, i);
    }
    vla_append(xmp->vlaHDevProcs2, moved);
    // The expected order shows how the set is gathered: the processor's first list, then its
    // second, where the moved attachment now is.
    EXPECT_EQ(HCP_HDevProcSet(reinterpret_cast<tagHCP*>(css1), &list_), 3);
    EXPECT_EQ(membersOf(list_), (std::vector<intptr_t>{v(in1[0]), v(in1[1]), v(in1[2])}));
    OCL zero = ocl_new(4);
    EXPECT_EQ(HCP_HDevProcSet(reinterpret_cast<tagHCP*>(css0), &zero), 3);
    ocl_del(zero);
    OCL all = ocl_new(4);
    EXPECT_EQ(HDevProc_allSet(&all), 6);
    ocl_del(all);
    OCL own = ocl_new(4);
    // The set for a single device holds its attachments from both subsystems.
    EXPECT_EQ(hiHDev_HDevProcSet(hiHDev_find(DEV), &own), 2);
    ocl_del(own);
}

TEST_F(DevFamilies, EDTsAndEsotericsInARefreshAreMadeWithoutASearchUnlessValidating)
{
    tagHOPSYS* os = model.opsys("OS1");
    hitable_create();
    hi_setHostState(HISTATE_REFRESH);
    const LHEDI edi = ediRecord("OS1", "E1");
    // Not validating: a record makes a new EDT even where one exists, and
    // the key tables are left alone.
    tagHEDT* first = nullptr;
    ASSERT_EQ(HEDT_updateFromLHEDI(&first, &edi), 0);
    // Linked to its OS before the second load, so that a search would find it. That the second
    // load still makes another object proves that no search took place.
    HObjs_link(first, os);
    tagHEDT* second = nullptr;
    ASSERT_EQ(HEDT_updateFromLHEDI(&second, &edi), 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(sta_size(hitable_tableOf(TYPE_HEDT)), 0u);
    HObjs_link(second, os);
    HObjs_unlink(second, os);
    // The duplicate is removed, which leaves OS1 with a single E1 for the steps below.
    HEDT_destroy(second);

    // Validating: a new object enters the key tables.
    setAutoValidate(1);
    const LHEGI egi = egiRecord("OS1", "E1", "SYSDA");
    tagHESOTERIC* esoteric = nullptr;
    ASSERT_EQ(HEsoteric_updateFromLHEGI(&esoteric, &egi), 0);
    EXPECT_EQ(sta_size(hitable_tableOf(TYPE_HESOTERIC)), 1u);
    EXPECT_EQ(esoteric->wStatus & HOBJS_ADDED, HOBJS_ADDED);
    // And the search runs: finding one means the host sent it twice.
    hitable_destroy();
    tagHEDT* found = nullptr;
    // E1 was made while not validating and never entered the key tables. With the tables gone the
    // lookup finds it, and the loader reports an error and leaves the caller's pointer null.
    EXPECT_EQ(HEDT_updateFromLHEDI(&found, &edi), static_cast<int32_t>(HI_RC_UNEXPECTED_OUTPUT));
    EXPECT_EQ(found, nullptr);
    // The reply's loader answers the same, making nothing.
    tagHOBJ* loaded = nullptr;
    EXPECT_EQ(LHOBJ_loadOne(&loaded, &edi, LHT_EDI, nullptr), static_cast<int32_t>(HI_RC_UNEXPECTED_OUTPUT));
    EXPECT_EQ(loaded, nullptr);

    // Outside a refresh the object is searched as any other.
    hi_setHostState(HISTATE_IDLE);
    setAutoValidate(0);
    // The esoteric is looked up by OS, EDT and name, so it needs the link to its EDT before the
    // search can reach it.
    HObjs_link(esoteric, first);
    tagHESOTERIC* again = nullptr;
    ASSERT_EQ(HEsoteric_updateFromLHEGI(&again, &egi), 0);
    EXPECT_EQ(again, esoteric);
}

TEST_F(DevFamilies, ARecordNamingAnotherObjectIsRefusedAndTheObjectKeepsItsName)
{
    tagHOPSYS* os = model.opsys("OS1");
    tagHEDT* edt = model.edt(os, "E1");
    tagHESOTERIC* esoteric = model.esoteric(edt, "SYSDA");
    const LHOSI osi = osiRecord("OS2");
    const LHEDI edi = ediRecord("OS1", "E2");
    const LHEGI egi = egiRecord("OS1", "E1", "WORK");
    constexpr auto refused = static_cast<int32_t>(HI_RC_UNEXPECTED_OUTPUT);
    // A pointer that is not null means that this very object is to be updated. The record's key is
    // compared with the object's before anything is copied, so a mismatch leaves the name as it
    // was.
    EXPECT_EQ(HOpsys_updateFromLHOSI(&os, &osi), refused);
    EXPECT_EQ(HEDT_updateFromLHEDI(&edt, &edi), refused);
    EXPECT_EQ(HEsoteric_updateFromLHEGI(&esoteric, &egi), refused);
    EXPECT_STREQ(os->szId, "OS1");
    EXPECT_STREQ(edt->szId, "E1");
    EXPECT_STREQ(esoteric->szName, "SYSDA");
}

TEST_F(DevFamilies, EqualDeviceOSAttributesShareOneTemplateCountedPerLink)
{
    model.dev(DEV);
    model.dev(DEV + 0x10000);
    tagHOPSYS* os = model.opsys("OS1");
    // The two records differ in the device id alone. That is not part of the template, so both
    // links end up with the same one.
    const LHODI a = odiRecord(DEV, "OS1");
    const LHODI b = odiRecord(DEV + 0x10000, "OS1");
    ASSERT_EQ(LHOBJ_loadRecord(LHT_ODI, &a), 0);
    ASSERT_EQ(LHOBJ_loadRecord(LHT_ODI, &b), 0);
    ASSERT_EQ(op_countObjs(TYPE_HDEVOSTEMP), 1);
    OCL temps = ocl_new(2);
    ASSERT_EQ(HDevOSTemp_allSet(&temps), 1);
    auto* temp = reinterpret_cast<tagHDEVOSTEMP*>(ocl_at(temps, 0));
    // Deletes the list and not the objects in it, so temp stays usable.
    ocl_del(temps);
    EXPECT_EQ(temp->ulRefCount, 2u);
    EXPECT_EQ(hiHOpsys_HDevOSSet(os, &list_), 2);
    // This collector adds without looking for duplicates: the two links are already in the list
    // and come in again, which makes 4.
    EXPECT_EQ(HDevOS_allSet(&list_), 4);

    tagHDEVOS* first = hiHDevOS_find("OS1", DEV);
    // The link has to be taken from its device and OS before it is destroyed. The shared template
    // survives with its count going from 2 to 1.
    HObj_unlinkAll(first);
    EXPECT_EQ(HDevOS_destroy(first), 0);
    EXPECT_EQ(temp->ulRefCount, 1u);
    EXPECT_EQ(op_countObjs(TYPE_HDEVOS), 1);
    // Different attributes make a template of their own.
    model.dev(DEV + 0x20000);
    // The value of one parameter, Yes instead of No, is enough to keep this link from sharing the
    // template.
    const LHODI c = odiRecord(DEV + 0x20000, "OS1", "Yes");
    ASSERT_EQ(LHOBJ_loadRecord(LHT_ODI, &c), 0);
    EXPECT_EQ(op_countObjs(TYPE_HDEVOSTEMP), 2);
}

TEST_F(DevFamilies, ADeviceOSRecordOfMoreThan128EntriesLoadsNothing)
{
    model.dev(DEV);
    model.opsys("OS1");
    // One above the limit, a negative count, and a count that would overflow a size worked out
    // from it. The count has to be checked before any entry is read or an object is made.
    for (int32_t count : {129, -1, 0x7FFFFFFF}) {
        LHODI r = odiRecord(DEV, "OS1");
        r.ulEntryCount = count;
        tagHDEVOS* link = nullptr;
        EXPECT_EQ(HDevOS_updateFromLHODI(&link, &r, true), static_cast<int32_t>(HI_RC_UNEXPECTED_OUTPUT)) << count;
        EXPECT_EQ(link, nullptr);
        EXPECT_EQ(LHOBJ_loadRecord(LHT_ODI, &r), static_cast<int32_t>(HI_RC_UNEXPECTED_OUTPUT)) << count;
        EXPECT_EQ(op_countObjs(TYPE_HDEVOS), 0);
        EXPECT_EQ(op_countObjs(TYPE_HDEVOSTEMP), 0);
    }
    LHODI full = odiRecord(DEV, "OS1");
    // The limit itself is accepted. The entries after the first are zero, and that does not stop
    // the load.
    full.ulEntryCount = 128;
    EXPECT_EQ(LHOBJ_loadRecord(LHT_ODI, &full), 0);
    EXPECT_EQ(op_countObjs(TYPE_HDEVOS), 1);
}

TEST_F(DevFamilies, SwitchesKeepTheirPortsInOrderAndGoOnlyWithoutThem)
{
    tagHSWITCH* sw = HSwitch_saveNew(0x61);
    EXPECT_EQ(sw->eSwitchAddrPresent, N);
    std::vector<intptr_t> ports;
    // The numbers are deliberately unsorted, so the comparison below shows that the switch keeps
    // its ports in the order of loading.
    for (uint32_t p : {0xC4u, 0x04u, 0x80u}) {
        const LHPOI r = poiRecord(0x61, p);
        ASSERT_EQ(LHOBJ_loadRecord(LHT_POI, &r), 0);
        // The port just loaded is the last one in the switch's list.
        ports.push_back(vla_getLast(sw->vlaHPorts));
    }
    EXPECT_EQ(HSwitch_HPortSet(sw, &list_), 3);
    EXPECT_EQ(membersOf(list_), ports);
    {
        // A switch that still has ports cannot be destroyed, and trying is an internal error. The
        // failed attempt leaves the switch and its ports in place for the steps below.
        kwbtest::ThrowingFatalEnd hook;
        EXPECT_INTERNAL_FAILURE(HSwitch_destroy(sw));
    }
    for (intptr_t p : ports) {
        // The link is removed first, so that the switch keeps no pointer to a destroyed port.
        HObjs_unlink(sw, reinterpret_cast<void*>(p));
        EXPECT_EQ(HPort_destroy(reinterpret_cast<tagHPORT*>(p)), 0);
    }
    // Unlike a port, a switch configuration does not block the destruction: it goes along with its
    // switch, and both counts end at 0.
    model.switchConfig(sw, "BASE");
    EXPECT_EQ(HSwitch_destroy(sw), 0);
    EXPECT_EQ(op_countObjs(TYPE_HSWITCH), 0);
    EXPECT_EQ(op_countObjs(TYPE_HSWITCHCONFIG), 0);
}

TEST_F(DevFamilies, APortsControlUnitsAreAddedAsASet)
{
    tagHPORT* port = model.port(model.hswitch(0x61), 0xC4);
    tagHCU* a = model.cu(0x100);
    tagHCU* b = model.cu(0x200);
    HObjs_link(port, a);
    HObjs_link(port, b);
    list_ = ocl_add(list_, v(b));
    // The unit already in the list keeps its first place and is not entered again, so the order is
    // b, a although a was linked first.
    EXPECT_EQ(hiHPort_HCuSet(port, &list_), 2);
    EXPECT_EQ(membersOf(list_), (std::vector<intptr_t>{v(b), v(a)}));
}

} // namespace
