/*
 * Checks which objects are marked for deletion when one object goes. A test builds a small set of
 * linked objects, marks one and lets the marking follow its links; the result is read from the
 * status bits of the objects and from the global list GstaHiUpdates, to which marked objects are
 * added. That list has to exist before anything is marked, so the fixture makes it. The coupling
 * tests add pairs of CHPIDs that point at each other, where a control unit goes only with its last
 * live path.
 */
#include <gtest/gtest.h>

#include "hi/hiframe.h"
#include "hi/hiimpupd.h"
#include "hi/hilink.h"
#include "hi_world.h"
#include "objs/calllog.h"
#include "objs/oglobals.h"
#include "objs/vla.h"
#include "support/assert_hook.h"
#include "support/status_line.h"

namespace {

// Cast once here because the marking functions return a signed code.
constexpr int32_t kImpliedDel = static_cast<int32_t>(HI_RC_IMPLIED_CHANGES);

constexpr uint32_t kCFReceiver = 7;
constexpr uint32_t kCFSender = 8;

// Gives the tests an empty update list, the marking in its two steps and the links between the
// objects of a World.
class ImpliedDeletes : public hitest::HiWorldTest {
protected:
    void SetUp() override
    {
        HiWorldTest::SetUp();
        GstaHiUpdates = sta_new(HI_UPDATES_CAPACITY, HI_UPDATES_GROWTH, 0);
    }
    // Both bits have to be set. An object with just one of them does not count as marked.
    static bool marked(const void* object)
    {
        return (HObj_check(object)->wStatus & (HOBJS_DELETED | HOBJS_DELETE_PENDING_DI_ACK)) ==
               (HOBJS_DELETED | HOBJS_DELETE_PENDING_DI_ACK);
    }
    // Marks the object as its deleter does, then what it implies.
    static int32_t remove(void* object)
    {
        // The second call marks dependents and not the object itself, so the object is marked
        // first. For a port, which has no dependents in the table, this first call accounts for
        // the whole result.
        hiImpUpd_markForImpliedDelete(object);
        return hiImpUpd_markImpliedDeletes(object);
    }
    // The result keeps the order of the types passed in, so the caller sorts before comparing.
    std::vector<uint32_t> markedTypes(const hitest::World& w, std::initializer_list<uint32_t> types)
    {
        std::vector<uint32_t> all;
        for (uint32_t type : types) {
            if (marked(w.of(type)))
                all.push_back(type);
        }
        return all;
    }
    // Links the World's objects through the link engine's arrays.
    // Arrays that a record makes on demand are made here.
    static void join(tagVLA*& array, const void* object)
    {
        // The array is taken by reference, so one made here is stored in the record itself.
        if (array == nullptr)
            array = vla_saveNew(1);
        append(array, object);
    }
    // The CU-CHPID link is entered at both its CHPID and its control unit, which lets it be
    // reached along two ways. The arrays between control unit and device are not filled here; the
    // table test adds them itself.
    static void linkAll(hitest::World& w)
    {
        join(w.chpid->vlaHChpidParts, w.chpidPart);
        join(w.part->vlaHChpidParts, w.chpidPart);
        join(w.cu->vlaHCuChpids, w.cuChpid);
        join(w.chpid->vlaHCuChpids, w.cuChpid);
        join(w.cu->vlaHCuProcs, w.cuProc);
        join(w.proc->vlaHCuProcs, w.cuProc);
        join(w.proc->vlaHDevProcs, w.devProc);
        join(w.sw->vlaHPorts, w.port);
        join(w.sw->vlaHSwitchConfigs, w.config);
        join(w.opsys->vlaHEDTs, w.edt);
        join(w.edt->vlaHEsoterics, w.esoteric);
        join(w.opsys->vlaHDevOSs, w.devOS);
    }
};

// One row per type of the dependents table: which of the world's objects
// the deletion of one marks.
TEST_F(ImpliedDeletes, EachTypeMarksItsDependents)
{
    // Each row is checked against all 17 types, so an object marked without need fails the row
    // just as a missed one does.
    const std::initializer_list<uint32_t> all = {
        TYPE_HPROC,  TYPE_HCS,    TYPE_HPART,    TYPE_HCHPID,    TYPE_HCHPIDPART,   TYPE_HSWITCH,
        TYPE_HPORT,  TYPE_HCU,    TYPE_HCUCHPID, TYPE_HCUPROC,   TYPE_HDEV,         TYPE_HDEVPROC,
        TYPE_HDEVOS, TYPE_HOPSYS, TYPE_HEDT,     TYPE_HESOTERIC, TYPE_HSWITCHCONFIG};
    struct Row {
        uint32_t deleted;
        std::vector<uint32_t> marked;
    };
    // A row includes the deleted type itself. Dependents of dependents count as well: deleting the
    // EDT takes its esoteric, and deleting the OS configuration takes the EDT and through it the
    // same esoteric.
    const std::vector<Row> rows = {
        {TYPE_HCHPID, {TYPE_HCHPID, TYPE_HCHPIDPART, TYPE_HCUCHPID, TYPE_HCUPROC, TYPE_HDEVPROC}},
        {TYPE_HCU, {TYPE_HCU, TYPE_HCUCHPID, TYPE_HCUPROC, TYPE_HDEVPROC}},
        {TYPE_HCUCHPID, {TYPE_HCUCHPID, TYPE_HCUPROC, TYPE_HDEVPROC}},
        {TYPE_HDEV, {TYPE_HDEV, TYPE_HDEVPROC, TYPE_HDEVOS}},
        {TYPE_HEDT, {TYPE_HEDT, TYPE_HESOTERIC}},
        {TYPE_HOPSYS, {TYPE_HDEVOS, TYPE_HOPSYS, TYPE_HEDT, TYPE_HESOTERIC}},
        {TYPE_HPART, {TYPE_HPART, TYPE_HCHPIDPART}},
        {TYPE_HCS, {TYPE_HCS, TYPE_HPART, TYPE_HCHPID, TYPE_HCHPIDPART, TYPE_HCUCHPID, TYPE_HCUPROC, TYPE_HDEVPROC}},
        {TYPE_HPROC,
         {TYPE_HPROC, TYPE_HCS, TYPE_HPART, TYPE_HCHPID, TYPE_HCHPIDPART, TYPE_HCUCHPID, TYPE_HCUPROC, TYPE_HDEVPROC}},
        {TYPE_HSWITCH, {TYPE_HSWITCH, TYPE_HPORT, TYPE_HSWITCHCONFIG}},
        {TYPE_HPORT, {TYPE_HPORT}},
        {TYPE_HCHPIDPART, {TYPE_HCHPIDPART}},
    };
    for (const Row& row : rows) {
        // Marks stay on the objects and in the update list, so a row needs a fresh start. The list
        // is made again after the reset and before the new World is marked.
        resetHostInterface();
        GstaHiUpdates = sta_new(HI_UPDATES_CAPACITY, HI_UPDATES_GROWTH, 0);
        hitest::World w = build();
        linkAll(w);
        append(w.cu->vlaHDevs, w.dev);
        append(w.dev->vlaHCus, w.cu);
        EXPECT_EQ(remove(w.of(row.deleted)), kImpliedDel) << HObj_typeName(row.deleted);
        std::vector<uint32_t> expected = row.marked;
        std::vector<uint32_t> got = markedTypes(w, all);
        std::sort(expected.begin(), expected.end());
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, expected) << HObj_typeName(row.deleted);
        EXPECT_EQ(hi_getHostState(), HISTATE_IMPLIED);
    }
}

// No channel subsystem object is made here, so the partition, the CHPID and the attachment have to
// be found without one. The device at the other end of the attachment stays.
TEST_F(ImpliedDeletes, AProcessorOfOneChannelSubsystemTakesItsOwnObjects)
{
    tagHPROC* p = proc("P1");
    tagHPART* lp = part(p, "LP1", 0, 1);
    tagHCHPID* c = chpid(p, 0x10, 0);
    tagHDEVPROC* attachment = devProc(dev(0x01000000), p, 0);
    append(p->vlaHDevProcs, attachment);
    EXPECT_EQ(remove(p), kImpliedDel);
    EXPECT_TRUE(marked(lp) && marked(c) && marked(attachment));
    EXPECT_FALSE(marked(attachment->lpHDev));
}

TEST_F(ImpliedDeletes, AnObjectReachedTwiceIsMarkedAndFollowedOnce)
{
    hitest::World w = build();
    linkAll(w);
    // The CU-CHPID link is reached from both its CHPID and its control unit.
    hiImpUpd_markForImpliedDelete(w.cu);
    hiImpUpd_markForImpliedDelete(w.chpid);
    ASSERT_EQ(hiImpUpd_markImpliedDeletes(w.cu), kImpliedDel);
    // By now the shared link has been marked through the control unit. Following the CHPID must
    // not add it again, so the list may grow by the partition access alone.
    const uint32_t after = sta_size(GstaHiUpdates);
    ASSERT_EQ(hiImpUpd_markImpliedDeletes(w.chpid), kImpliedDel);
    uint32_t links = 0;
    for (uint32_t i = 0; i < sta_size(GstaHiUpdates); ++i)
        links += sta_at(GstaHiUpdates, i) == w.cuChpid ? 1 : 0;
    EXPECT_EQ(links, 1u);
    EXPECT_EQ(sta_size(GstaHiUpdates), after + 1) << "only the partition access is new";
}

// Adds pairs of coupling CHPIDs. In these tests a control unit depends on whether a live pair
// still leads to it.
class CouplingDeletes : public ImpliedDeletes {
protected:
    struct Pair {
        tagHCHPID* sender;
        tagHCHPID* receiver;
        tagHCUCHPID* link;
    };
    // Takes two CHPID numbers: 0x10 gives sender 0x10 and receiver 0x11, so calls need numbers at
    // least two apart. The link joins the unit to the sender; the receiver is tied in through the
    // CF pointers alone.
    Pair pairTo(tagHCU* unit, tagHPROC* p, uint32_t number)
    {
        Pair pair{chpid(p, number, 0), chpid(p, number + 1, 0), make<tagHCUCHPID>(TYPE_HCUCHPID)};
        pair.sender->ulType = kCFSender;
        pair.receiver->ulType = kCFReceiver;
        pair.sender->lpHChpidCF = pair.receiver;
        pair.receiver->lpHChpidCF = pair.sender;
        // A fatal assertion cannot be used in a function that returns a value, so these are
        // expectations.
        EXPECT_EQ(HObjs_link(unit, pair.link), 0);
        EXPECT_EQ(HObjs_link(pair.sender, pair.link), 0);
        return pair;
    }
};

TEST_F(CouplingDeletes, TheLastLiveCouplingPathTakesTheControlUnitAndTheCFDevices)
{
    tagHPROC* p = proc("P1");
    tagHCU* unit = cu(0xFFF0);
    Pair pair = pairTo(unit, p, 0x10);
    tagHDEV* cfDevice = dev(0x0E000000);
    if (pair.sender->vlaCFHDevs == nullptr)
        pair.sender->vlaCFHDevs = vla_saveNew(1);
    append(pair.sender->vlaCFHDevs, cfDevice);
    EXPECT_EQ(remove(pair.sender), kImpliedDel);
    EXPECT_TRUE(marked(pair.link));
    EXPECT_TRUE(marked(cfDevice));
    EXPECT_TRUE(marked(unit));
    // The receiver points back at the sender but is not a dependent of it, so it stays unmarked.
    EXPECT_FALSE(marked(pair.receiver));
}

TEST_F(CouplingDeletes, ASecondLivePairKeepsTheControlUnit)
{
    tagHPROC* p = proc("P1");
    tagHCU* unit = cu(0xFFF0);
    Pair pair = pairTo(unit, p, 0x10);
    // The pair at 0x20 and 0x21 still leads to the unit when the first sender goes. The first
    // pair's link is marked, but the unit stays.
    pairTo(unit, p, 0x20);
    EXPECT_EQ(remove(pair.sender), kImpliedDel);
    EXPECT_TRUE(marked(pair.link));
    EXPECT_FALSE(marked(unit));
}

TEST_F(ImpliedDeletes, TheStatusTextIsShownAtTheOutermostLevelOnlyAndNotForADevice)
{
    hitest::World w = build();
    linkAll(w);
    // Has to live for the whole test, since it is what makes the status line show up in the call
    // log that the lambda counts.
    const kwbtest::StatusLineInCallLog status;
    auto shown = [] {
        int32_t n = 0;
        for (const std::string& line : calllog_entries())
            n += line == "status Calculating implied deletions..." ? 1 : 0;
        return n;
    };
    calllog_clear();
    // The control unit's links and attachments are followed nested.
    ASSERT_EQ(remove(w.cu), kImpliedDel);
    EXPECT_EQ(shown(), 1);
    // The status text has been taken off the message stack again when marking returns.
    EXPECT_EQ(msgstack_top(), nullptr);
    calllog_clear();
    ASSERT_EQ(remove(w.dev), kImpliedDel);
    EXPECT_EQ(shown(), 0);
    // A global flag, set back right after the call so that it covers this one deletion.
    setResyncInProgress(1);
    ASSERT_EQ(remove(w.opsys), kImpliedDel);
    setResyncInProgress(0);
    EXPECT_EQ(shown(), 0) << "nor during a resynchronisation";
}

// The type is one for which marking has no rule, and it must stop with an internal failure rather
// than pass it over.
TEST_F(ImpliedDeletes, ADeviceOSTemplateIsAnInternalFailure)
{
    auto* templ = make<tagHDEVOSTEMP>(TYPE_HDEVOSTEMP);
    EXPECT_INTERNAL_FAILURE(hiImpUpd_markImpliedDeletes(templ));
}

} // namespace
