// The loaders of mixed replies: the result context's five passes, the copy
// result's and the discovery area's three, exposure members, the
// coupling-facility confirmation, and the host's bad data they refuse.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include <plat/text.h>

#include "hi/hchpid.h"
#include "hi/hcuproc.h"
#include "hi/hdev.h"
#include "hi/hdevproc.h"
#include "hi/hiframe.h"
#include "hi/hilink.h"
#include "hi/hirefresh.h"
#include "hi/lhcache.h"
#include "hi/lhload.h"
#include "hi/lhobj.h"
#include "hi/lhreply.h"
#include "hi/rhchpid.h"
#include "hi/rhresult.h"
#include "hi/rhswitch.h"
#include "objs/comp.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "standin_fixture.h"
#include "support/assert_hook.h"
#include "support/lhload_reply.h"

namespace {

using kwbtest::HostRecord;
using kwbtest::hostRecord;
using kwbtest::listRecord;

// The array's size is taken from the field itself, so a text that is too long is cut to N - 1
// characters and still ends in a zero.
template <size_t N> void put(char (&field)[N], const char* text)
{
    lstrcpyn(field, text, N);
}

// Like the builders below, this fills a record in the program's local form and has the matching
// lh2rh function write the host's form. The loaders then read it through the opposite conversion,
// as they would a real reply. Fields not named stay zero.
HostRecord pri(const char* id)
{
    LHPRI r{};
    put(r.szProcId, id);
    put(r.szProcUnit, "2964");
    put(r.szProcModel, "N30");
    r.ulConfigMode = 2;
    return hostRecord("PRI ", RH_PRI_SIZE, r, lh2rh_PRI);
}

HostRecord pai(const char* proc, const char* name, uint32_t number)
{
    LHPAI r{};
    put(r.szName, name);
    put(r.szProcId, proc);
    // The number is given together with its presence flag, so that it is not a number marked as
    // absent.
    r.eImageNumPresent = 'Y';
    r.ulImageNum = static_cast<int32_t>(number);
    return hostRecord("PAI ", RH_PAI_SIZE, r, lh2rh_PAI);
}

// The defaults describe a CHPID of channel subsystem 0 that is not spanned. Tests of spanning pass
// the mode, the mask and the count together.
HostRecord cpi(const char* proc, uint32_t number, uint32_t css = 0, uint32_t mode = 1, uint8_t mask = 0,
               uint32_t spanned = 0, uint32_t type = 0x1B)
{
    LHCPI r{};
    r.ulChpid = static_cast<int32_t>(number);
    put(r.szProcId, proc);
    r.ulType = static_cast<int32_t>(type);
    r.ulAccessMode = static_cast<int32_t>(mode);
    r.ulCssId = static_cast<int32_t>(css);
    r.bCssMask = mask;
    r.ulSpannedCount = static_cast<int32_t>(spanned);
    return hostRecord("CPI ", RH_CPI_SIZE, r, lh2rh_CPI);
}

HostRecord chi(const char* proc, uint32_t chpid, const char* part)
{
    LHCHI r{};
    r.ulChpid = static_cast<int32_t>(chpid);
    put(r.szProcId, proc);
    put(r.szPartName, part);
    r.ulLinkType = 2;
    return hostRecord("CHI ", RH_CHI_SIZE, r, lh2rh_CHI);
}

HostRecord cui(uint32_t number, char cf = 'N')
{
    LHCUI r{};
    r.ulCuNumber = static_cast<int32_t>(number);
    // The unit and the flag change together, so a coupling-facility control unit is consistent in
    // both.
    put(r.szCuUnit, cf == 'Y' ? "CFP" : "2107");
    r.eCFFlag = cf;
    // The record starts as zeros, and a zero byte is not the letter 'N', so each flag is written
    // out.
    for (int32_t& f : r.alFlags4)
        f = 'N';
    return hostRecord("CUI ", RH_CUI_SIZE, r, lh2rh_CUI);
}

HostRecord coi(const char* proc, uint32_t chpid, uint32_t cu, uint32_t css = 0)
{
    LHCOI r{};
    r.ulChpid = static_cast<int32_t>(chpid);
    put(r.szProcId, proc);
    r.ulCuNumber = static_cast<int32_t>(cu);
    r.eDLAFlg = 'N';
    r.eDLA2ByteFlg = 'N';
    r.ulCssId = static_cast<int32_t>(css);
    return hostRecord("COI ", RH_COI_SIZE, r, lh2rh_COI);
}

HostRecord dvi(uint32_t number, char exposures = 'N', uint32_t base = 0, char cf = 'N')
{
    LHDVI r{};
    r.ulDevId = static_cast<int32_t>(number);
    put(r.szDevUnit, cf == 'Y' ? "CFP" : "3390");
    put(r.szDevModel, cf == 'Y' ? "" : "A");
    r.eMultExpFlag = exposures;
    r.eGroupDevFlag = 'N';
    // Without a base the device is its own base: dvi(0x2000, 'Y') names 0x2000 twice, while
    // dvi(0x2001, 'Y', 0x2000) is a further exposure of 0x2000.
    r.ulBaseDevId = static_cast<int32_t>(base != 0 ? base : number);
    r.eCFFlag = cf;
    return hostRecord("DVI ", RH_DVI_SIZE, r, lh2rh_DVI);
}

// Number 0 without type and model: no device the host has.
HostRecord emptyDvi()
{
    LHDVI r{};
    r.eMultExpFlag = 'N';
    r.eGroupDevFlag = 'N';
    return hostRecord("DVI ", RH_DVI_SIZE, r, lh2rh_DVI);
}

HostRecord dai(uint32_t device, const char* proc, uint32_t css = 0)
{
    LHDAI r{};
    r.ulDevId = static_cast<int32_t>(device);
    put(r.szProcId, proc);
    r.ulCssId = static_cast<int32_t>(css);
    return hostRecord("DAI ", RH_DAI_SIZE, r, lh2rh_DAI);
}

HostRecord osi(const char* id)
{
    LHOSI r{};
    put(r.szId, id);
    put(r.szField9, "MVS");
    return hostRecord("OSI ", RH_OSI_SIZE, r, lh2rh_OSI);
}

HostRecord edi(const char* opsys, const char* id)
{
    LHEDI r{};
    put(r.szId, id);
    put(r.szOpsysId, opsys);
    return hostRecord("EDI ", RH_EDI_SIZE, r, lh2rh_EDI);
}

HostRecord egi(const char* opsys, const char* edt, const char* name)
{
    LHEGI r{};
    put(r.szName, name);
    put(r.szOpsysId, opsys);
    put(r.szEDTId, edt);
    r.eVIO = 'N';
    r.eTokenPresent = 'N';
    return hostRecord("EGI ", RH_EGI_SIZE, r, lh2rh_EGI);
}

// The three letters are the flags that decide whether the loader takes the definition or passes
// over it; the test of further exposures goes through their combinations.
HostRecord hostOdi(const char* opsys, uint32_t device, char first, char second, char third)
{
    LHODI r{};
    r.ulDevId = static_cast<int32_t>(device);
    put(r.szOpsysId, opsys);
    r.eMultExpFlag = first;
    r.eBaseFlag = second;
    r.eGroupDevFlag = third;
    put(r.szDevUnit, "3390");
    r.eConsole = 'N';
    r.eSCHSUnchanged = 'Y';
    return hostRecord("ODI ", RH_ODI_SIZE, r, lh2rh_ODI);
}

HostRecord swi(uint32_t number)
{
    LHSWI r{};
    r.ulSwitchNum = static_cast<int32_t>(number);
    put(r.szUnit, "2032");
    return hostRecord("SWI ", RH_SWI_SIZE, r, lh2rh_SWI);
}

HostRecord poi(uint32_t hswitch, uint32_t port)
{
    LHPOI r{};
    r.ulPortNum = static_cast<int32_t>(port);
    r.ulSwitchNum = static_cast<int32_t>(hswitch);
    return hostRecord("POI ", RH_POI_SIZE, r, lh2rh_POI);
}

// The control units a device names, the ports a control unit names.
HostRecord cusOf(std::initializer_list<uint32_t> numbers)
{
    // Entries go by number with an empty name. The list does not say whose control units they are:
    // the loader takes that from the owner record before it.
    std::vector<kwbtest::ListEntry> entries;
    for (uint32_t n : numbers)
        entries.push_back({"", n});
    return listRecord("CII ", HRB_PCU, "", 0, entries);
}
HostRecord portsOf(uint32_t hswitch, std::initializer_list<uint32_t> ports)
{
    std::vector<kwbtest::ListEntry> entries;
    for (uint32_t p : ports)
        entries.push_back({"", p});
    // The switch number is part of the list because a port number alone does not identify a port.
    return listRecord("CXI ", HRB_PORT, "", hswitch, entries);
}

template <typename T> T* found(OBJTYPEID type, uint32_t index = 0)
{
    OCL all = ocl_new(4);
    // Gives the object at the index among those of the type, or null when there are fewer. Freeing
    // the list leaves the object alone, since the list merely points to it.
    HObj_allSet(type, &all);
    T* object = index < static_cast<uint32_t>(ocl_size(all)) ? reinterpret_cast<T*>(ocl_at(all, index)) : nullptr;
    ocl_del(all);
    return object;
}

constexpr uint32_t CF_SENDER = 8;

// Host objects loaded from replies, with the program's record caches.
class Loaders : public hitest::StandInTest {
protected:
    void SetUp() override
    {
        StandInTest::SetUp();
        lh_initCaches();
        // Its processor support levels answer the copied processors'.
        host().openForUpdate("USER1.UPKO01.WORK");
    }
    void TearDown() override
    {
        // A note exists just when the test called startChange, so the others have no change to end
        // here.
        if (note_ != nullptr) {
            comp_freeNote();
            undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
            // Cleared because one test runs TearDown and SetUp several times on the same fixture;
            // a stale pointer would be freed again in the next round.
            note_ = nullptr;
        }
        lh_termCaches();
        StandInTest::TearDown();
    }

    // The records through a result context; the counts per LH type.
    int32_t loadContext(const std::vector<HostRecord>& records, uint32_t (&counts)[LH_TYPE_COUNT + 1])
    {
        size_t size = 0;
        uint8_t* buffer = kwbtest::replyBuffer(records, &size);
        rhCtxt* ctxt = rhCtxt_create(buffer, size);
        const int32_t rc = LHOBJ_loadContext(ctxt, counts);
        // Freed before the code is returned, so a load that the host's data ended early gives up
        // its context too.
        rhCtxt_free(&ctxt);
        return rc;
    }
    int32_t loadContext(const std::vector<HostRecord>& records)
    {
        // For tests that look at the resulting model and not at the counts.
        uint32_t counts[LH_TYPE_COUNT + 1] = {};
        return loadContext(records, counts);
    }

    // The records as the copy result of an OS generation, from the stand-in.
    int32_t loadCopy(const std::vector<HostRecord>& records, tagHOBJ** object, uint32_t wanted)
    {
        answer(HRB_REPEAT, HRB_OPSYS, {records.begin(), records.end()});
        // If fetching the copy fails, the loader never runs, so whatever was held of the reply is
        // released here before the code goes back.
        if (const uint32_t rc = rhOSI_repeatFromHost(0); rh_failed(static_cast<int32_t>(rc))) {
            rhCpy_release();
            return static_cast<int32_t>(rc);
        }
        return LHOBJ_loadCopyResult(object, wanted);
    }

    int32_t loadDiscovery(const std::vector<HostRecord>& records, OCL* collector, OCL* triples, uint32_t wanted)
    {
        uint8_t* area = kwbtest::replyBuffer(records);
        rhNubo_SetHOMArea(&area);
        const int32_t rc = LHOBJ_loadDiscoveryResult(collector, triples, wanted);
        // The area stays the caller's: it is freed here once the load has returned, whatever the
        // result.
        op_freeMem(area);
        return rc;
    }

    // A change whose backout is checked against the store as it was.
    void startChange()
    {
        // Earlier units are dropped first, so the backout can reach no further than the change
        // that starts here. Objects a test has set up before this call belong to the noted state
        // and must survive.
        dropUnits();
        undo_startFunctionUOW(__FILE_NAME__, __LINE__);
        // The note must be taken before the first change, because it is the state that
        // expectBackedOut compares with.
        note_ = comp_noteStore();
    }
    void expectBackedOut()
    {
        // Takes the change back, then compares the store with the note. A loader that altered an
        // object without recording it for undo shows up as a difference here.
        undo_redoInProgressPrivate();
        undo_chainSearchClear();
        EXPECT_EQ(comp_compareWithNote(note_), COMP_OK);
    }

    static tagHDEV* device(uint32_t number) { return hiHDev_find(number); }

    StoreNote* note_ = nullptr;
};

// The whole family of a processor, a control unit, a device and an OS
// configuration, children and links before what they hang on.
std::vector<HostRecord> backwards()
{
    // Children come before their parents, but the control-unit list still stands behind its
    // device: a list finds its owner by its place in the stream, so that pair cannot be turned
    // round.
    return {dai(0x1000, "P1"),
            coi("P1", 0x10, 0x100),
            chi("P1", 0x10, "LP1"),
            egi("OS1", "E1", "ESO1"),
            edi("OS1", "E1"),
            cpi("P1", 0x10),
            pai("P1", "LP1", 1),
            osi("OS1"),
            pri("P1"),
            cui(0x100),
            dvi(0x1000),
            cusOf({0x100})};
}

// The same in the host's order.
std::vector<HostRecord> forwards()
{
    return {pri("P1"),        cpi("P1", 0x10),          pai("P1", "LP1", 1), chi("P1", 0x10, "LP1"), osi("OS1"),
            edi("OS1", "E1"), egi("OS1", "E1", "ESO1"), cui(0x100),          coi("P1", 0x10, 0x100), dvi(0x1000),
            cusOf({0x100}),   dai(0x1000, "P1")};
}

TEST_F(Loaders, TheContextsPassesLoadParentsBeforeChildrenAndCountEachRecordPerPass)
{
    uint32_t counts[LH_TYPE_COUNT + 1] = {};
    ASSERT_EQ(loadContext(backwards(), counts), 0);

    // A record is counted once in each pass that takes it. The EDT is taken twice, by its own pass
    // and by the pass for children, hence the 2; the other records are each taken once.
    const struct {
        int32_t type;
        uint32_t count;
    } expected[] = {{LHT_PRI, 1}, {LHT_PAI, 1}, {LHT_CPI, 1}, {LHT_CHI, 1}, {LHT_DVI, 1}, {LHT_CUI, 1},
                    {LHT_OSI, 1}, {LHT_EDI, 2}, {LHT_EGI, 1}, {LHT_DAI, 1}, {LHT_COI, 1}, {LHT_CII, 1}};
    for (const auto& e : expected)
        EXPECT_EQ(counts[e.type], e.count) << "LH type " << e.type;

    tagHCHPID* chpid = hiHChpid_find("P1", 0, 0x10);
    ASSERT_NE(chpid, nullptr);
    EXPECT_EQ(vla_size(chpid->vlaHChpidParts), 1);
    EXPECT_EQ(vla_size(chpid->vlaHCuChpids), 1);
    tagHDEV* dev = device(0x1000);
    ASSERT_NE(dev, nullptr);
    EXPECT_EQ(vla_size(dev->vlaHDevProcs), 1);
    ASSERT_EQ(vla_size(dev->vlaHCus), 1);
    // The list named the control unit by number; the device now points to the very object loaded
    // from the control-unit record.
    EXPECT_EQ(reinterpret_cast<tagHCU*>(vla_get(dev->vlaHCus, 0))->ulCuNumber, 0x100u);
    auto* esoteric = found<tagHESOTERIC>(TYPE_HESOTERIC);
    ASSERT_NE(esoteric, nullptr);
    EXPECT_NE(esoteric->lpHEDT, nullptr);

    // Every object made is in its type's cache.
    EXPECT_NE(lh_findCachedLHObj(dev, &lhDVICache), nullptr);
    EXPECT_NE(lh_findCachedLHObj(chpid, &lhCPICache), nullptr);
    EXPECT_NE(lh_findCachedLHObj(esoteric->lpHEDT, &lhEDICache), nullptr);
    EXPECT_NE(lh_findCachedLHObj(found<tagHDEVPROC>(TYPE_HDEVPROC), &lhDAICache), nullptr);
}

TEST_F(Loaders, PassesRunOnlyForTheGroupsThatOccur)
{
    // Only an EDT with its configuration: the EDT pass and the child pass
    // take it, the link and list passes have nothing.
    uint32_t counts[LH_TYPE_COUNT + 1] = {};
    ASSERT_EQ(loadContext({edi("OS1", "E1"), osi("OS1")}, counts), 0);
    EXPECT_EQ(counts[LHT_EDI], 2u);
    EXPECT_EQ(counts[LHT_OSI], 1u);
    // Two passes took the record, but the second finds the EDT that the first has made, so there
    // is still one.
    EXPECT_EQ(op_countObjs(TYPE_HEDT), 1);

    // Without an EDT the EDT pass loads nothing twice.
    uint32_t plain[LH_TYPE_COUNT + 1] = {};
    // The CHPID comes before its processor and is still counted once: it waits for the pass after
    // the one for processors and needs no second try.
    ASSERT_EQ(loadContext({cpi("P2", 0x20), pri("P2")}, plain), 0);
    EXPECT_EQ(plain[LHT_CPI], 1u);
    EXPECT_EQ(plain[LHT_PRI], 1u);
}

TEST_F(Loaders, AListTakesTheOwnerOfTheLastOwnerRecordBeforeIt)
{
    // Each list belongs to the device just before it: 0x1000 gets the one control unit and 0x1001
    // gets both. The control units in front must not be taken as owners.
    ASSERT_EQ(loadContext({cui(0x100), cui(0x200), dvi(0x1000), cusOf({0x100}), dvi(0x1001), cusOf({0x200, 0x100})}),
              0);
    ASSERT_EQ(vla_size(device(0x1000)->vlaHCus), 1);
    EXPECT_EQ(reinterpret_cast<tagHCU*>(vla_get(device(0x1000)->vlaHCus, 0))->ulCuNumber, 0x100u);
    EXPECT_EQ(vla_size(device(0x1001)->vlaHCus), 2);
}

TEST_F(Loaders, ExposureMembersAreNumbersOfTheirBaseAndNeverDevices)
{
    // The first record is its own base and becomes the device; the other three name 0x2000 as
    // their base and become entries of its exposure list.
    const std::vector<HostRecord> records = {dvi(0x2000, 'Y'), dvi(0x2001, 'Y', 0x2000), dvi(0x2002, 'Y', 0x2000),
                                             dvi(0x2003, 'Y', 0x2000)};
    // The second round loads the same records over the first result. The list must stay at three,
    // which it would not if known exposures were appended again.
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(loadContext(records), 0) << round;
        EXPECT_EQ(op_countObjs(TYPE_HDEV), 1) << round;
        tagHDEV* base = device(0x2000);
        ASSERT_NE(base, nullptr);
        ASSERT_EQ(vla_size(base->vlaExposures), 3) << round;
        // The entries are plain device numbers and not pointers to objects: 0x2001, 0x2002 and
        // 0x2003.
        for (int32_t i = 0; i < 3; ++i)
            EXPECT_EQ(vla_get(base->vlaExposures, i), 0x2001 + i);
    }
}

TEST_F(Loaders, TheHostsBadDataEndsTheLoadWithItsCodeInsteadOfTheProgram)
{
    // Each case breaks one rule the loaders depend on. The code tells them apart by kind: an
    // object that cannot be found gives the unexpected-id code, a record that does not fit its
    // place the unexpected-output code.
    const struct {
        const char* what;
        std::vector<HostRecord> records;
        uint32_t code;
    } cases[] = {
        {"an empty device", {emptyDvi()}, HI_RC_UNEXPECTED_OUTPUT},
        {"an exposure without its base", {dvi(0x2001, 'Y', 0x2000)}, HI_RC_UNEXPECTED_OBJECT_ID},
        {"an exposure of a plain device", {dvi(0x2000), dvi(0x2001, 'Y', 0x2000)}, HI_RC_UNEXPECTED_OUTPUT},
        {"a list without an owner", {cusOf({0x100})}, HI_RC_UNEXPECTED_OBJECT_ID},
        {"control units of a control unit", {cui(0x100), cusOf({0x100})}, HI_RC_UNEXPECTED_OUTPUT},
        {"a list naming what the model lacks", {dvi(0x1000), cusOf({0x300})}, HI_RC_UNEXPECTED_OBJECT_ID},
        {"a link without its partners", {coi("P9", 0x10, 0x100)}, HI_RC_UNEXPECTED_OBJECT_ID},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(static_cast<uint32_t>(loadContext(c.records)), c.code) << c.what;
        // Devices loaded before the bad record stay in the model, so they are removed between the
        // cases. The walk goes over a collected list, which stays whole while the devices
        // themselves are destroyed.
        OCL all = ocl_new(4);
        HDev_allSet(&all);
        for (int32_t i = 0; i < ocl_size(all); ++i)
            hiHObj_isolateLogicallyAndDestroy(reinterpret_cast<void*>(ocl_at(all, i)));
        ocl_del(all);
    }
    // A null record is an error of the program and not of the host, so it ends as an internal
    // failure and not with a return code.
    EXPECT_INTERNAL_FAILURE(LHOBJ_loadOne(nullptr, "", 0, nullptr));
}

TEST_F(Loaders, TheCopyResultLoadsListsThatComeBeforeTheObjectsTheyName)
{
    tagHOBJ* slot = nullptr;
    // The list names control unit 0x100 before its record has come. The link still succeeds
    // because lists are resolved in a later pass than objects.
    ASSERT_EQ(loadCopy({dvi(0x1000), cusOf({0x100}), cui(0x100)}, &slot, TYPE_HOPSYS), 0);
    // The copy brought no OS configuration, so the slot for the wanted type is left as it was.
    EXPECT_EQ(slot, nullptr);
    ASSERT_NE(device(0x1000), nullptr);
    ASSERT_EQ(vla_size(device(0x1000)->vlaHCus), 1);
    EXPECT_EQ(reinterpret_cast<tagHCU*>(vla_get(device(0x1000)->vlaHCus, 0))->ulCuNumber, 0x100u);
}

TEST_F(Loaders, TheWantedTypeTakesTheLastObjectOfItsTypeAndOnlyThen)
{
    const struct {
        uint32_t wanted;
        std::vector<HostRecord> records;
        bool taken;
    } cases[] = {
        {TYPE_HPROC, {pri("P1")}, true},
        {TYPE_HPART, {pri("P1"), pai("P1", "LP1", 1), pai("P1", "LP2", 2)}, true},
        {TYPE_HOPSYS, {osi("OS1")}, true},
        {TYPE_HEDT, {osi("OS1"), edi("OS1", "E1")}, true},
        {TYPE_HESOTERIC, {osi("OS1"), edi("OS1", "E1"), egi("OS1", "E1", "ESO1")}, true},
        {TYPE_HPART, {pri("P1")}, false},
        {TYPE_HEDT, {osi("OS1")}, false},
    };
    for (const auto& c : cases) {
        // The fixture's own address serves as a marker that is never read through. It differs from
        // null, so a slot that was cleared can be told from one left untouched.
        auto* before = reinterpret_cast<tagHOBJ*>(this);
        tagHOBJ* slot = before;
        ASSERT_EQ(loadCopy(c.records, &slot, c.wanted), 0) << c.wanted;
        if (!c.taken) {
            EXPECT_EQ(slot, before) << c.wanted;
            continue;
        }
        ASSERT_NE(slot, before) << c.wanted;
        EXPECT_EQ(slot->hdr.type, c.wanted);
        if (c.wanted == TYPE_HPART) {
            // Two partitions were copied; the slot holds the later one.
            EXPECT_STREQ(reinterpret_cast<tagHPART*>(slot)->szName, "LP2");
        }
    }
}

TEST_F(Loaders, ACopiedChpidGivesItsAccessModeAndSpanningToEveryInstance)
{
    tagHPROC* p1 = proc("P1", true);
    cs(p1, 0);
    cs(p1, 1);
    cs(p1, 2);
    chpid(p1, 0x30, 0);
    tagHCHPID* second = chpid(p1, 0x30, 1);
    tagHCHPID* third = chpid(p1, 0x30, 2);
    // Started after the three instances exist, so the backout must return them to their state
    // before the copy and not remove them.
    startChange();
    tagHOBJ* slot = nullptr;
    // The one record is for CSS 0. Its mask 0xC0 has the two leftmost bits set, which stand for
    // CSS 0 and 1, so the instance in CSS 1 takes over the mode, the mask and the count of 2.
    ASSERT_EQ(loadCopy({cpi("P1", 0x30, 0, CHPID_ACCESS_SPAN, 0xC0, 2)}, &slot, TYPE_HPROC), 0);
    EXPECT_EQ(second->ulAccessMode, CHPID_ACCESS_SPAN);
    EXPECT_EQ(second->bCssMask, 0xC0);
    EXPECT_EQ(second->ulSpannedCount, 2u);
    // CSS 2 is outside the mask.
    EXPECT_EQ(third->ulAccessMode, 1u);
    EXPECT_EQ(third->bCssMask, 0);
    expectBackedOut();
}

TEST_F(Loaders, DeviceDefinitionsOfFurtherExposuresArePassedOver)
{
    // A definition is passed over when the first flag is 'Y' without the second, or when the third
    // is 'Y'. With 'Y', 'Y', 'N' it is the base of its exposures and is linked, as a plain device
    // is.
    const struct {
        char first, second, third;
        int32_t links;
    } cases[] = {{'Y', 'N', 'N', 0}, {'N', 'N', 'Y', 0}, {'Y', 'Y', 'N', 1}, {'N', 'N', 'N', 1}};
    // Each case has a device number of its own, so a link from an earlier case cannot be found
    // again and hide that one is missing.
    uint32_t number = 0x3000;
    for (const auto& c : cases) {
        tagHOBJ* slot = nullptr;
        const int32_t before = op_countObjs(TYPE_HDEVOS);
        ASSERT_EQ(
            loadCopy({osi("OS1"), dvi(number), hostOdi("OS1", number, c.first, c.second, c.third)}, &slot, TYPE_HOPSYS),
            0);
        // Compared with the count before the load, since the links of earlier cases stay in the
        // model.
        EXPECT_EQ(op_countObjs(TYPE_HDEVOS) - before, c.links) << c.first << c.second << c.third;
        ++number;
    }
    // Two links were made in the four rounds, and one HDEVOSTEMP serves them both.
    EXPECT_EQ(op_countObjs(TYPE_HDEVOSTEMP), 1);
}

// A coupling-facility control unit with its link, attachment, device and
// device attachment, all marked deleted, as a disconnect leaves them.
class CFCopy : public Loaders {
protected:
    void SetUp() override
    {
        Loaders::SetUp();
        p1_ = proc("P1");
        chpid_ = chpid(p1_, 0x40, 0);
        // The type is set before the records are loaded, so the link to the control unit is made
        // with a CHPID that is already a coupling-facility one.
        chpid_->ulType = CF_SENDER;
        uint32_t counts[LH_TYPE_COUNT + 1] = {};
        ASSERT_EQ(
            loadContext({cui(0x300, 'Y'), coi("P1", 0x40, 0x300), dvi(0xF000, 'N', 0, 'Y'), dai(0xF000, "P1")}, counts),
            0);
        LHCAI cai{};
        cai.ulCuNumber = 0x300;
        put(cai.szProcId, "P1");
        cai.bCuAddrGiven = 0xD5;
        // The attachment is passed to the loader directly in local form, after the context load,
        // because its control unit and processor have to exist.
        ASSERT_EQ(LHOBJ_loadRecord(LHT_CAI, &cai), 0);
        cu_ = hiHCu_find(0x300);
        // Marked last, once all five objects exist, because live() looks them up afresh on each
        // call.
        for (tagHOBJ* o : live())
            o->wStatus |= HOBJS_DELETED | HOBJS_DELETE_PENDING_DI_ACK;
    }
    std::vector<tagHOBJ*> live()
    {
        // Taking the first object of a type is enough here, since the set-up makes one of each.
        // The lookups return objects that are marked deleted as well.
        return {reinterpret_cast<tagHOBJ*>(cu_), found<tagHOBJ>(TYPE_HCUCHPID), found<tagHOBJ>(TYPE_HCUPROC),
                reinterpret_cast<tagHOBJ*>(device(0xF000)), found<tagHOBJ>(TYPE_HDEVPROC)};
    }
    tagHPROC* p1_ = nullptr;
    tagHCHPID* chpid_ = nullptr;
    tagHCU* cu_ = nullptr;
};

TEST_F(CFCopy, ACopiedCouplingFacilityIsLiveAgainWithItsLinksAndAttachments)
{
    startChange();
    tagHOBJ* slot = nullptr;
    // The copy holds no record of the control unit itself. It and its attachment to the processor
    // must become live through the link record, and the loop below checks them with the rest.
    ASSERT_EQ(loadCopy({coi("P1", 0x40, 0x300), dvi(0xF000, 'N', 0, 'Y'), dai(0xF000, "P1")}, &slot, TYPE_HPROC), 0);
    for (tagHOBJ* o : live()) {
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->wStatus & (HOBJS_DELETED | HOBJS_DELETE_PENDING_DI_ACK), 0) << HObj_typeName(o->hdr.type);
    }
    tagHDEV* dev = device(0xF000);
    // Index 0 means that the device is the first entry; an object that is not in the list would
    // not give 0.
    EXPECT_EQ(vla_findObjIndex(chpid_->vlaCFHDevs, reinterpret_cast<intptr_t>(dev)), 0);
    EXPECT_EQ(vla_findObjIndex(dev->vlaHCus, reinterpret_cast<intptr_t>(cu_)), 0);
    // The deleted marks are part of the noted state, so the backout has to set them again.
    expectBackedOut();
}

TEST_F(CFCopy, TheConfirmationReachesEveryChannelSubsystemTheChpidSpans)
{
    // The mask of a CHPID of its own CSS is that CSS alone; spanned, its
    // mask. The device attachment is of CSS 0; the processor keeps no
    // channel subsystems, so its CU attachment serves every CSS.
    const struct {
        uint32_t mode, css;
        uint8_t mask;
        bool confirmed;
    } cases[] = {{1, 0, 0x00, true}, {1, 1, 0x00, false}, {CHPID_ACCESS_SPAN, 1, 0x80, true}};
    // In the second case the CHPID reaches CSS 1 alone, and the attachment of CSS 0 is left out,
    // so the device stays deleted. In the third its own CSS is 1 too, but mask 0x80 stands for CSS
    // 0, and the device is confirmed.
    for (const auto& c : cases) {
        // Set again in each round, because the round before may have cleared the marks.
        for (tagHOBJ* o : live())
            o->wStatus |= HOBJS_DELETED;
        chpid_->ulAccessMode = c.mode;
        chpid_->ulCssId = c.css;
        chpid_->bCssMask = c.mask;
        ASSERT_EQ(LHOBJ_confirmCFControlUnit(found<tagHCUCHPID>(TYPE_HCUCHPID)), 0);
        EXPECT_EQ(cu_->wStatus & HOBJS_DELETED, 0);
        EXPECT_EQ(found<tagHCUPROC>(TYPE_HCUPROC)->wStatus & HOBJS_DELETED, 0);
        ASSERT_EQ(LHOBJ_confirmCFDeviceAttachments(found<tagHDEVPROC>(TYPE_HDEVPROC), chpid_), 0);
        EXPECT_EQ((device(0xF000)->wStatus & HOBJS_DELETED) == 0, c.confirmed) << c.mode << c.css;
    }
    // A CHPID without its processor gives no way to the attachments, and the call answers with a
    // code instead of following the null pointer.
    chpid_->lpChpidProc = nullptr;
    EXPECT_EQ(static_cast<uint32_t>(LHOBJ_confirmCFControlUnit(found<tagHCUCHPID>(TYPE_HCUCHPID))),
              HI_RC_UNEXPECTED_OUTPUT);
    // Restored so that the clean-up finds the CHPID under its processor again.
    chpid_->lpChpidProc = p1_;
}

HostRecord chpidList(const char* proc, uint32_t css, std::initializer_list<uint32_t> chpids)
{
    LHCX2 r{};
    std::memcpy(r.szType, "CX2", 3);
    r.lObjCode = HRB_CHPID;
    put(r.szKey, proc);
    // The list is keyed by processor and channel subsystem; together they say which CHPID each
    // entry number means.
    r.ulKeyNr = css;
    r.ulCount = static_cast<uint32_t>(chpids.size());
    uint32_t i = 0;
    for (uint32_t c : chpids)
        r.aEntries[i++].ulNr = c;
    // The host's list is a fixed part of 132 bytes and 12 for each entry, so one CHPID makes a
    // record of 144 bytes.
    HostRecord host(132 + 12 * chpids.size(), 0);
    lh2rh_CX2(&r, host.data());
    // The length is written after the conversion, so it matches the buffer whatever the conversion
    // puts there.
    le_put32(host.data() + 4, static_cast<uint32_t>(host.size()));
    return host;
}

TEST_F(Loaders, ACopiedCouplingPartnerTakesTheOldPairApartBeforeItIsLinked)
{
    constexpr uint32_t CF_RECEIVER = 7;
    tagHCHPID* sender = chpid(proc("P1"), 0x40, 0);
    sender->ulType = CF_SENDER;
    tagHCHPID* oldPartner = chpid(proc("P2"), 0x50, 0);
    oldPartner->ulType = CF_RECEIVER;
    tagHCHPID* copied = chpid(proc("P3"), 0x60, 0);
    copied->ulType = CF_RECEIVER;
    // The old pair must be in place before the change starts, because the backout has to bring it
    // back.
    ASSERT_EQ(HObjs_link(sender, oldPartner), 0);
    // The copy's changes are collected as a copy collects them.
    GstaHiUpdates = sta_new(8, 2.0f, 0);
    startChange();
    // Both loaders read CHPID lists alike; the discovery area carries this
    // one, which the stand-in host has no writer for.
    OCL cus = ocl_new(4);
    OCL triples = ocl_new(4);
    // The CHPID record of P3 is the owner of the list behind it, which names 0x40 of P1. That
    // sender still has its partner in P2, so the old pair must be parted on both sides before the
    // new link is made.
    ASSERT_EQ(
        loadDiscovery({cpi("P3", 0x60, 0, 1, 0, 0, CF_RECEIVER), chpidList("P1", 0, {0x40})}, &cus, &triples, TYPE_HCU),
        0);
    ocl_del(cus);
    ocl_del(triples);
    EXPECT_EQ(sender->lpHChpidCF, copied);
    EXPECT_EQ(copied->lpHChpidCF, sender);
    // Checked on the abandoned side as well: a pointer left there would name a sender that now
    // belongs to another CHPID.
    EXPECT_EQ(oldPartner->lpHChpidCF, nullptr);
    expectBackedOut();
}

TEST_F(Loaders, TheDiscoveryAreaGivesDevicesWithTheirControlUnitsAsTriples)
{
    OCL devices = ocl_new(4);
    OCL triples = ocl_new(4);
    // The control unit comes last and both devices name it, so the triples can be built only after
    // the objects are loaded.
    ASSERT_EQ(loadDiscovery({dvi(0x1000), cusOf({0x100}), dvi(0x1001), cusOf({0x100}), cui(0x100)}, &devices, &triples,
                            TYPE_HDEV),
              0);
    ASSERT_EQ(ocl_size(devices), 2);
    ASSERT_EQ(ocl_size(triples), 2);
    for (int32_t i = 0; i < 2; ++i) {
        const auto* t = reinterpret_cast<const HObjLinkTriple*>(ocl_at(triples, i));
        // Triple i belongs to device i: the first member is the device as collected, the second
        // its control unit.
        EXPECT_EQ(t->first, reinterpret_cast<void*>(ocl_at(devices, i)));
        EXPECT_EQ(t->second, hiHCu_find(0x100));
        EXPECT_EQ(vla_size(device(0x1000 + i)->vlaHCus), 1);
        // The triples are allocated one by one and are the caller's to free; deleting the list
        // does not free them.
        op_freeMem(reinterpret_cast<void*>(ocl_at(triples, i)));
    }
    ocl_del(devices);
    ocl_del(triples);
}

TEST_F(Loaders, TheDiscoveryAreaGivesControlUnitsWithTheirPortsAsTriples)
{
    OCL cus = ocl_new(4);
    OCL triples = ocl_new(4);
    // The list names the port before the switch and the port have come. It is found by both
    // numbers, switch 0x1A and port 0x05.
    ASSERT_EQ(loadDiscovery({cui(0x100), portsOf(0x1A, {0x05}), swi(0x1A), poi(0x1A, 0x05)}, &cus, &triples, TYPE_HCU),
              0);
    ASSERT_EQ(ocl_size(cus), 1);
    ASSERT_EQ(ocl_size(triples), 1);
    const auto* t = reinterpret_cast<const HObjLinkTriple*>(ocl_at(triples, 0));
    EXPECT_EQ(t->first, hiHCu_find(0x100));
    ASSERT_NE(t->second, nullptr);
    EXPECT_EQ(static_cast<const tagHOBJ*>(t->second)->hdr.type, TYPE_HPORT);
    // Besides being reported as a triple, the connection is also made in the model.
    EXPECT_EQ(vla_size(hiHCu_find(0x100)->vlaHPorts), 1);
    op_freeMem(reinterpret_cast<void*>(ocl_at(triples, 0)));
    ocl_del(cus);
    ocl_del(triples);
}

// The copy result is read by the same passes; the stand-in host writes no
// record that does not convert, so the discovery area carries it here.
TEST_F(Loaders, FaultLineAnUnconvertibleRecordEndsEachPassAtItsPlace)
{
    const std::vector<HostRecord> records = {pri("P1"), cpi("P1", 0x10), cui(0x100), coi("P1", 0x10, 0x100)};
    // The upper bound is included, so the last round puts the bad record behind all the others.
    for (size_t at = 0; at <= records.size(); ++at) {
        // A fresh model for each place.
        TearDown();
        // googletest has already run SetUp for the first round and runs TearDown after the last,
        // so this pair in the loop keeps the calls balanced.
        SetUp();
        std::vector<HostRecord> stream = records;
        stream.insert(stream.begin() + static_cast<std::ptrdiff_t>(at), kwbtest::unconvertible());
        OCL cus = ocl_new(4);
        OCL triples = ocl_new(4);
        EXPECT_EQ(loadDiscovery(stream, &cus, &triples, TYPE_HCU), -2) << at;
        // What came before it is loaded, in every pass.
        EXPECT_EQ(op_countObjs(TYPE_HPROC), at >= 1 ? 1 : 0) << at;
        EXPECT_EQ(op_countObjs(TYPE_HCU), at >= 3 ? 1 : 0) << at;
        // The link stands fourth, so it is loaded when the bad record comes at place 4. At place 3
        // the control unit is there but the link is not: the later pass stops at the same place as
        // the earlier one.
        EXPECT_EQ(op_countObjs(TYPE_HCUCHPID), at >= 4 ? 1 : 0) << at;
        ocl_del(cus);
        ocl_del(triples);
    }
}

TEST_F(Loaders, ARecordTypeNoCopyPassTakesIsTheHostsBadData)
{
    // Just the type and the length are filled in, which is enough for the reader to accept it as a
    // record; it is refused for its type.
    HostRecord idi(124, 0);
    std::memcpy(idi.data(), "IDI ", 4);
    le_put32(idi.data() + 4, 124);
    tagHOBJ* slot = nullptr;
    EXPECT_EQ(static_cast<uint32_t>(loadCopy({pri("P1"), idi}, &slot, TYPE_HPROC)), HI_RC_UNEXPECTED_OUTPUT);
    // The discovery area takes such a list of ports, but in a copy result it counts as bad data.
    EXPECT_EQ(static_cast<uint32_t>(loadCopy({portsOf(0x1A, {1})}, &slot, TYPE_HPROC)), HI_RC_UNEXPECTED_OUTPUT);
}

TEST_F(Loaders, EveryChangeOfACopyIsUndoneByTheBackout)
{
    startChange();
    tagHOBJ* slot = nullptr;
    ASSERT_EQ(loadCopy(forwards(), &slot, TYPE_HPROC), 0);
    // Makes sure that the copy really filled the model before the backout is judged; an empty load
    // would pass that check too.
    EXPECT_EQ(op_countObjs(TYPE_HDEVPROC), 1);
    expectBackedOut();
}

} // namespace
