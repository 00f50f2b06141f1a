/*
 * Exercises the copying of CHPID connections from source CHPIDs to a target processor, driven by a
 * table of ChpidMapEntry. A test makes source CHPIDs with paths, makes the target's CHPIDs in
 * table order, fills the table and calls copy(), then looks at the copies, the sources and the
 * cables. With the physical side included, a collecting pass writes the cable data into the table
 * before the reconnecting pass runs over the same table. The derived fixtures add a switch port, a
 * coupling pair or a serial CTC pair to that setup. Several tests also back the copy out and
 * compare the store with a note taken before it.
 */
#include <gtest/gtest.h>

#include "connect_fixture.h"
#include "di/cable.h"
#include "di/copypaths.h"
#include "di/ctrlchange.h"
#include "di/cuint.h"
#include "di/find.h"
#include "di/join.h"
#include "di/path.h"
#include "di/sctc.h"
#include "di/subsystp.h"
#include "hi/hilink.h"
#include "objs/calllog.h"
#include "objs/comp.h"
#include "plat/msgbox.h"
#include "support/scripted_user.h"

namespace {

// Common ground for the copy tests: a lazily made target processor, helpers that keep its CHPIDs
// and the table in step, and one entry point to the copy itself.
class CopyPaths : public kwbtest::ConnectFixture {
protected:
    // Linkages need the default controller type.
    void SetUp() override
    {
        // The base fixture comes first because the default subsystem types are created in the
        // store it sets up.
        ConnectFixture::SetUp();
        subsystp_createDefault();
        calllog_clear();
    }
    void TearDown() override
    {
        // The SCTC state and the call log are reached through free functions, not through fixture
        // members, so they are reset here to keep one test from influencing the next.
        SCTC_init();
        calllog_clear();
        ConnectFixture::TearDown();
    }

    // The processor the copy goes to, with a machine of its own.
    tagHPROC* target()
    {
        // The processor is made on the first call and reused afterwards. A test that makes its own
        // "P9" must therefore not call target() or copyChpid() as well.
        if (target_ == nullptr) {
            target_ = host.proc("P9");
            machine(MACHINE_STYLE_CORVELL, {target_});
        }
        return target_;
    }
    // A new CHPID of the target, bound to a path. The target's CHPIDs pair
    // with the table's entries by position.
    tagHCHPID* copyChpid(uint32_t number, uint32_t type = 17)
    {
        // Each call adds one more CHPID to the target, so the order of calls fixes which table
        // index the CHPID belongs to: the first call pairs with entry 0, the second with entry 1.
        tagHCHPID* chpid = host.chpid(target(), number, 0, type);
        // The qualified name selects the base overload that takes an existing CHPID.
        PhysModelTest::path(chpid);
        return chpid;
    }
    // Sets just the source and the target number. Switch, selector and cable fields keep their
    // initial values until a test or the collecting pass fills them in.
    static ChpidMapEntry entry(tagHCHPID* source, int32_t targetNumber)
    {
        ChpidMapEntry e;
        e.source = source;
        e.targetChpid = targetNumber;
        return e;
    }
    // Runs the copy as one step and returns the result of the reconnection, which is 1 in the
    // tests here, even when an entry is skipped or a warning is shown. The table is passed by
    // reference because the collecting pass writes to it and tests read those fields afterwards.
    int32_t copy(std::vector<ChpidMapEntry>& table, bool copyPhysical, bool cutFC = false, bool cutOther = false,
                 bool keepPortLink = false)
    {
        // Collecting has to come before reconnecting: it records the cables while the sources
        // still have them. Without copyPhysical the cable fields stay as the caller left them.
        if (copyPhysical)
            diCollectInternalLinkageInfoForCF(static_cast<int32_t>(table.size()), table.data());
        return diReconnectForRepeatOrUpgrade(target(), static_cast<int32_t>(table.size()), table.data(), copyPhysical,
                                             cutFC, cutOther, keepPortLink, nullptr);
    }
    // Sets the host partner pointers in both directions and nothing else. The physical linkage
    // between the two paths has to be made separately, as CopyCoupling does for its sources.
    static void partners(tagHCHPID* a, tagHCHPID* b)
    {
        a->lpHChpidCF = b;
        b->lpHChpidCF = a;
    }

    // Null until target() is first called.
    tagHPROC* target_ = nullptr;
};

TEST_F(CopyPaths, AProcessorTargetTakesTheEntrysPositionAPartitionItsNumber)
{
    // The local variable hides the fixture's target(), so this test works with a processor that
    // has just the two CHPIDs made below.
    tagHPROC* target = host.proc("P9");
    tagHCHPID* first = host.chpid(target, 0x10, 0);
    tagHCHPID* second = host.chpid(target, 0x20, 0);
    tagHPART* part = host.part(target, "LP1", 0, 1);
    ChpidMapEntry table[2];
    // The numbers are crossed on purpose. Entry 0 names 0x20, while the processor's first CHPID is
    // 0x10, so index 0 gives 0x10 for the processor and 0x20 for the partition. With uncrossed
    // numbers both kinds of lookup would agree and the test would prove nothing.
    table[0].targetChpid = 0x20;
    table[1].targetChpid = 0x10;
    EXPECT_EQ(diGetHChpidFromCHPIDMapTable(target, table, 0), first);
    EXPECT_EQ(diGetHChpidFromCHPIDMapTable(target, table, 1), second);
    EXPECT_EQ(diGetHChpidFromCHPIDMapTable(part, table, 0), second);
    EXPECT_EQ(diGetHChpidFromCHPIDMapTable(part, table, 1), first);
}

TEST_F(CopyPaths, TheTableRecordsTheCablesOfCouplingLinksWhoseBothEndsAreCopied)
{
    tagPATH* a = chpidPath(0x10, kwbtest::CHPID_CFS);
    tagPATH* b = chpidPath(0x11, kwbtest::CHPID_CFS);
    tagPATH* lone = chpidPath(0x12, kwbtest::CHPID_CFS);
    tagHCHPID* ha = path_findHChpid(a);
    tagHCHPID* hb = path_findHChpid(b);
    tagHCHPID* hl = path_findHChpid(lone);
    ha->lpHChpidCF = hb;
    hb->lpHChpidCF = ha;
    // The third CHPID points at ha without ha pointing back, and its entry has a negative target,
    // so it must not be taken for a copied pair.
    hl->lpHChpidCF = ha;
    tagCUINT* cuA = cuIntOfType(INTTYPE_SERIAL);
    tagCUINT* cuB = cuIntOfType(INTTYPE_SERIAL);
    // The test joins each coupling path to a CU interface of its own and not to the other path.
    // What pairs the two entries is lpHChpidCF together with both targets being set.
    connect(ci(cuA), ci(a));
    connect(ci(cuB), ci(b));
    tagCABLE* cableA = cabled(cuA, "CA", CABLE_MM_JUMPER);
    // An anonymous trunk has no cable record to point to. The table therefore keeps a null cable
    // and sets the anonymous flag, which tells this case apart from a connection without any
    // cable.
    cable_addAnonymousTrunk(cuB);
    setConnectionPermanent(ci(a), true);

    ChpidMapEntry table[3];
    table[0].source = ha;
    table[0].targetChpid = 0x20;
    table[1].source = hb;
    table[1].targetChpid = 0x21;
    table[2].source = hl;
    table[2].targetChpid = -1; // not copied: nothing recorded
    diCollectInternalLinkageInfoForCF(3, table);
    EXPECT_EQ(table[0].cable, cableA);
    EXPECT_FALSE(table[0].anonymous);
    EXPECT_TRUE(table[0].internalLinkage);
    EXPECT_EQ(table[1].cable, nullptr);
    EXPECT_TRUE(table[1].anonymous);
    EXPECT_TRUE(table[1].internalLinkage);
    EXPECT_FALSE(table[2].internalLinkage);
    EXPECT_EQ(table[2].cable, nullptr);
}

// A director whose socket 0x05 is the host port 0x05 of switch 0x61.
class CopyToSwitchPort : public CopyPaths {
protected:
    // Builds the host switch and the director for the same number and ties them together, then
    // joins port and socket. That join gives the copy a cable end to connect to; a port without it
    // can take the host link only.
    void SetUp() override
    {
        CopyPaths::SetUp();
        hswitch = host.hswitch(0x61);
        hport = host.port(hswitch, 0x05);
        tagDIR* dir = director(0x61);
        dir->lpHSwitch = hswitch;
        soc = socket(dir, 0x05);
        HPort_joinToDirSoc(hport, soc);
    }

    tagHSWITCH* hswitch = nullptr;
    tagHPORT* hport = nullptr;
    tagDIRSOC* soc = nullptr;
};

TEST_F(CopyToSwitchPort, ADynamicSwitchEntryLinksTheCopyToThePortAndASkippedOneNothing)
{
    tagHCHPID* skippedSource = path_findHChpid(chpidPath(0x10, 17));
    tagHCHPID* source = path_findHChpid(chpidPath(0x11, 17));
    // The CHPIDs are made in table order: 0x20 pairs with the skipped entry 0, and 0x21 with entry
    // 1.
    tagHCHPID* notCopied = copyChpid(0x20);
    tagHCHPID* copied = copyChpid(0x21);
    std::vector<ChpidMapEntry> table = {entry(skippedSource, -1), entry(source, 0x21)};
    // Both entries ask for the same port, so a link on the first copy could only come from the
    // entry with the negative target having been processed.
    for (ChpidMapEntry& e : table) {
        e.targetSwitchId = 0x61;
        e.targetPortAddress = 0x05;
        e.targetHasSwitchConnection = 'Y';
    }

    EXPECT_EQ(copy(table, false), 1);
    EXPECT_EQ(notCopied->lpHPort, nullptr) << "a negative target is skipped";
    EXPECT_FALSE(ConnectionInterface(notCopied->lpPath).isConnected());
    EXPECT_EQ(copied->lpHPort, hport);
    EXPECT_TRUE(ConnectionInterface(copied->lpPath).getConnectedInterface() == ci(soc));
    EXPECT_EQ(getSCTCUseCount(), 0) << "the connection list was given back";
}

// A port of no director (a host switch the plant does not show) takes the
// copy's host link only: there is no cable end to connect.
TEST_F(CopyToSwitchPort, APortOfNoDirectorLinksTheCopyWithoutACable)
{
    // The port belongs to the same switch as the joined one but is not joined to a socket, which
    // is the only difference from the test above.
    tagHPORT* bare = host.port(hswitch, 0x06);
    tagHCHPID* source = path_findHChpid(chpidPath(0x11, 17));
    tagHCHPID* copied = copyChpid(0x21);
    std::vector<ChpidMapEntry> table = {entry(source, 0x21)};
    table[0].targetSwitchId = 0x61;
    table[0].targetPortAddress = 0x06;
    table[0].targetHasSwitchConnection = 'Y';

    EXPECT_EQ(copy(table, false), 1);
    EXPECT_EQ(copied->lpHPort, bare);
    EXPECT_FALSE(ConnectionInterface(copied->lpPath).isConnected());
}

// The copy's path gets a CU interface of the entry's segment: a new one
// (selector 1 to 128) or the one the selector is.
TEST_F(CopyPaths, TheSelectorConnectsANewOrTheNamedCuInterfaceOrWarnsWhenTheSegmentIsFull)
{
    // One row for each way the selector can end: a new interface, an existing one, or a warning
    // because nothing can be added.
    struct Case {
        const char* what;
        bool named; // the selector is the interface itself
        bool full;  // the segment has no room for another interface
    };
    const Case cases[] = {
        {"a new interface", false, false}, {"the named interface", true, false}, {"a full segment", false, true}};
    uint32_t number = 0x10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tagHCHPID* source = path_findHChpid(chpidPath(number, 17));
        // Source and copy share a number within a round, and the increment here moves both on for
        // the next case.
        tagHCHPID* copied = copyChpid(number++);
        tagCUINT* cuInt = cuIntOfType(INTTYPE_SERIAL);
        tagSEGMENT* segment = cuInt_getSegment(cuInt);
        if (c.full) {
            // Both levels have to be filled: first the segment up to its limit of adapters, then
            // each adapter up to its limit of interfaces. One free slot on either level would
            // leave room, and the warning would not appear.
            while (vla_size(segment->vlaCAs) < SEGMENT_MAX_CAS)
                CA_addToSegment(segment, "A");
            for (int32_t a = 0; a < SEGMENT_MAX_CAS; ++a) {
                auto* adapter = reinterpret_cast<tagCA*>(vla_get(segment->vlaCAs, a));
                while (vla_size(adapter->vlaCuInts) < CA_MAX_CUINTS)
                    cuInt_addToCA(adapter, "I", -1, INTTYPE_SERIAL);
            }
        }
        const int32_t adapters = vla_size(segment->vlaCAs);
        // The target keeps the CHPIDs of earlier rounds, so the table is made as long as its CHPID
        // list and the real entry goes last. In the third round the list holds 0x10, 0x11 and
        // 0x12, and the entry sits at index 2, opposite 0x12. The entries before it stay in their
        // initial state.
        std::vector<ChpidMapEntry> table(target()->vlaHChpids != nullptr ? vla_size(target()->vlaHChpids) : 0);
        // back() needs a table that is not empty, which holds because copyChpid() has already
        // added a CHPID in this round.
        ChpidMapEntry& e = table.back();
        e = entry(source, static_cast<int32_t>(copied->ulChpid));
        e.cuInt = cuInt;
        // The same field carries either a small number or the address of an interface, hence the
        // cast to an integer of pointer size.
        e.cuIntSelector = c.named ? reinterpret_cast<intptr_t>(cuInt) : 1;

        kwbtest::ScriptedUser user;
        if (c.full)
            user.answerBox(IDOK,
                           {"Can not create additional interface in the controller " + name(segment) +
                                ".\nThe target CHPID " + name(copied) + " is connected logically, but not physically.",
                            {},
                            MB_OK | MB_ICONWARNING});
        // A full segment gives a warning and still counts as success: the copy stays linked
        // logically and lacks just its physical connection.
        EXPECT_EQ(copy(table, false), 1);
        const ConnectionInterface reached = ConnectionInterface(copied->lpPath).getConnectedInterface();
        if (c.full) {
            EXPECT_TRUE(reached.isNull());
            EXPECT_EQ(vla_size(segment->vlaCAs), SEGMENT_MAX_CAS);
        } else if (c.named) {
            EXPECT_TRUE(reached == ci(cuInt));
            EXPECT_EQ(vla_size(segment->vlaCAs), adapters);
        } else {
            // The type must be established before the object is cast to a tagCUINT below, so a
            // mismatch ends the test here.
            ASSERT_EQ(reached.getObjectType(), TYPE_CUINT);
            EXPECT_NE(reached.getObject(), ci(cuInt).getObject());
            EXPECT_EQ(cuInt_getSegment(reinterpret_cast<tagCUINT*>(reached.getObject())), segment);
            // The new interface comes on an adapter of its own, so the segment grows by one.
            // Naming an existing interface leaves the count alone.
            EXPECT_EQ(vla_size(segment->vlaCAs), adapters + 1);
        }
    }
}

// Two coupling CHPIDs a and b linked to each other, both copied: the
// copies a' and b' are partners as the host copy made them.
class CopyCoupling : public CopyPaths {
protected:
    // Sources get the host partnership, the physical linkage, a cable and the permanent mark; the
    // copies get the partnership only. What the copies have physically after copy() must therefore
    // come from the copy.
    void SetUp() override
    {
        CopyPaths::SetUp();
        a = path_findHChpid(chpidPath(0x10, kwbtest::CHPID_CFS));
        b = path_findHChpid(chpidPath(0x11, kwbtest::CHPID_CFS));
        partners(a, b);
        ASSERT_TRUE(path_connectCFPath(a->lpPath, b->lpPath));
        cable = cabled(ConnectionInterface(a->lpPath).getConnectionCmInt(), "CF1", CABLE_MM_JUMPER);
        setConnectionPermanent(ConnectionInterface(a->lpPath), true);
        a2 = copyChpid(0x20, kwbtest::CHPID_CFS);
        b2 = copyChpid(0x21, kwbtest::CHPID_CFS);
        partners(a2, b2);
        // The host copy gave the copies coupling control units not yet
        // placed in the physical model.
        host.cuChpid(host.cu(0xFF20, "CFP"), a2);
        host.cuChpid(host.cu(0xFF21, "CFP"), b2);
        // The entries follow the order in which a2 and b2 were made, so a is copied to a2 and b to
        // b2.
        table = {entry(a, 0x20), entry(b, 0x21)};
    }

    tagHCHPID* a = nullptr;
    tagHCHPID* b = nullptr;
    tagHCHPID* a2 = nullptr;
    tagHCHPID* b2 = nullptr;
    tagCABLE* cable = nullptr;
    std::vector<ChpidMapEntry> table;
};

// Covers the split result for the sources: the linkage between them survives, while the cable and
// the permanent mark go over to the copies.
TEST_F(CopyCoupling, BothEndsCopiedLinkTheCopiesWithTheRecordedCable)
{
    EXPECT_EQ(copy(table, true), 1);
    EXPECT_TRUE(table[0].internalLinkage);
    EXPECT_EQ(path_otherCFPath(a2->lpPath), b2->lpPath);
    const ConnectionInterface copied(a2->lpPath);
    EXPECT_EQ(copied.getConnectionCable(), cable);
    EXPECT_TRUE(copied.isPermanentlyConnected());
    EXPECT_EQ(path_otherCFPath(a->lpPath), b->lpPath) << "the source keeps its link";
    EXPECT_EQ(ConnectionInterface(a->lpPath).getConnectionCable(), nullptr) << "but not its cable";
    EXPECT_FALSE(ConnectionInterface(a->lpPath).isPermanentlyConnected());
    // Both control units start out bound to the copies in the host data only, so a set lpCtrlunit
    // shows that the copy placed them.
    for (uint32_t number : {0xFF20u, 0xFF21u}) {
        ASSERT_NE(HCu_find(number), nullptr);
        EXPECT_NE(HCu_find(number)->lpCtrlunit, nullptr) << "each copy's control unit is placed";
    }
    EXPECT_EQ(getSCTCUseCount(), 0);
}

// Without the physical side no cable is recorded, so the copies are linked to each other bare and
// the source keeps both its link and its cable.
TEST_F(CopyCoupling, WithoutCopyingThePhysicalSideTheCopiesAreLinkedAndTheSourceIsLeft)
{
    EXPECT_EQ(copy(table, false), 1);
    EXPECT_EQ(path_otherCFPath(a2->lpPath), b2->lpPath);
    EXPECT_EQ(ConnectionInterface(a2->lpPath).getConnectionCable(), nullptr);
    EXPECT_EQ(path_otherCFPath(a->lpPath), b->lpPath);
    EXPECT_EQ(ConnectionInterface(a->lpPath).getConnectionCable(), cable);
}

TEST_F(CopyCoupling, BackingOutTheUnitRestoresTheStore)
{
    // The note is taken after earlier units are dropped and before the new one starts, so it
    // describes exactly the state that backing out must bring back.
    dropUnits();
    StoreNote* note = comp_noteStore();
    undo_startFunctionUOW(__FILE_NAME__, __LINE__);
    EXPECT_EQ(copy(table, true), 1);
    undo_redoInProgressPrivate();
    EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
    // Backing out ends the unit, so another is started for what follows, here the teardown.
    undo_startFunctionUOW(__FILE_NAME__, __LINE__);
}

// A serial CTC connection between a (the CTC side) and b, point to point
// and so without host ports: a's CTC control unit addresses b's processor.
class CopySerialCtc : public CopyPaths {
protected:
    // Makes the source pair, its cable and the CTC control unit, then the two copies with the same
    // types as their sources: 4 for the CTC side and 3 for the other.
    void SetUp() override
    {
        CopyPaths::SetUp();
        a = path_findHChpid(chpidPath(0x10, 4));
        b = path_findHChpid(chpidPath(0x11, 3));
        ASSERT_TRUE(path_connectSCTCPath(a->lpPath, b->lpPath));
        // The owning side is read back from the result instead of being assumed, so the tests hold
        // whichever side the join chooses.
        owner = path_getLinkageCableOwningPath(a->lpPath) == a->lpPath ? 0 : 1;
        cable = cabled(ConnectionInterface(a->lpPath).getConnectionCmInt(), "CTC1", CABLE_MM_JUMPER);
        tagHCU* ctcCu = host.cu(0x100, "SCTC");
        HCu_bindToCtrlUnit(ctcCu, ctrlunit_createInSegment(segment(controller(subsystem()), 0)));
        host.cuProc(ctcCu, proc(), 0)->ulCuAddr = 0;
        host.cuChpid(ctcCu, a);
        // The SCTC data is marked as changed once the host links it depends on are in place.
        setSCTCChanged(1);
        a2 = copyChpid(0x20, 4);
        b2 = copyChpid(0x21, 3);
    }
    // Carries the ownership seen on the sources over to another pair. This works only if that pair
    // was joined in the same order, CTC side first, which is what the caller wants to prove.
    tagPATH* ownerOf(tagPATH* ctcSide, tagPATH* cncSide) const { return owner == 0 ? ctcSide : cncSide; }

    tagHCHPID* a = nullptr;
    tagHCHPID* b = nullptr;
    tagHCHPID* a2 = nullptr;
    tagHCHPID* b2 = nullptr;
    tagCABLE* cable = nullptr;
    int owner = 0; // which side's path path_connectSCTCPath made the cable owner
};

TEST_F(CopySerialCtc, BothCopiedJoinTheCopiesCtcSideFirstAndCutTheSourceOnlyWhenAsked)
{
    struct Case {
        const char* what;
        bool cnsFirst; // the CNC side's entry comes first
        bool cutOther;
        bool sourceKept;
    };
    const Case cases[] = {
        {"CTC side first", false, false, true},
        {"CNC side first", true, false, true},
        {"source cut", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the same sources because the previous one was backed out. Units
        // are dropped before the note so that the back-out covers this case's copy alone.
        dropUnits();
        StoreNote* note = comp_noteStore();
        undo_startFunctionUOW(__FILE_NAME__, __LINE__);
        // The target's CHPIDs pair with the entries by position.
        std::vector<ChpidMapEntry> table = {entry(a, 0x20), entry(b, 0x21)};
        if (c.cnsFirst) {
            // The first swap reorders the entries to b with 0x21 and a with 0x20. The second swaps
            // the numbers back, giving b with 0x20 and a with 0x21, so numbers and positions agree
            // again for the target.
            std::swap(table[0], table[1]);
            std::swap(table[0].targetChpid, table[1].targetChpid);
            ASSERT_EQ(diGetHChpidFromCHPIDMapTable(target(), table.data(), 0), a2);
        }
        // By position, a copies to b2 when b's entry comes first.
        tagHCHPID* ctcCopy = c.cnsFirst ? b2 : a2;
        tagHCHPID* cncCopy = c.cnsFirst ? a2 : b2;
        EXPECT_EQ(copy(table, true, false, c.cutOther), 1);
        const tagCONTROLLER* linkage = path_getLinkageController(ctcCopy->lpPath);
        ASSERT_NE(linkage, nullptr);
        EXPECT_EQ(linkage->wClass, CONTROLLER_CLASS_SCTC);
        EXPECT_EQ(path_otherSCTCPath(ctcCopy->lpPath), cncCopy->lpPath);
        EXPECT_EQ(path_getLinkageCableOwningPath(ctcCopy->lpPath), ownerOf(ctcCopy->lpPath, cncCopy->lpPath))
            << "the CTC side's copy is joined first";
        EXPECT_EQ(ConnectionInterface(a->lpPath).isConnected(), c.sourceKept);
        // The cable hangs on whichever path owns the linkage, so either copy may report it. It
        // moves to the copies even in the cases where the source stays connected.
        EXPECT_EQ(ConnectionInterface(ctcCopy->lpPath).getConnectionCable() == cable ||
                      ConnectionInterface(cncCopy->lpPath).getConnectionCable() == cable,
                  true);
        // The back-out is checked inside the loop, which also restores the source that the last
        // case cuts.
        undo_redoInProgressPrivate();
        EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
        undo_startFunctionUOW(__FILE_NAME__, __LINE__);
    }
}

// Without the physical side, the CTC source's copy is joined to the copy of
// the later entry whose source is its partner and has CU links.
TEST_F(CopySerialCtc, WithoutThePhysicalSideTheCopyJoinsTheLaterPartnersCopy)
{
    // The order of the two rounds matters. The CU link added in the second is made before its note
    // and stays in the store, so the round without links has to run first.
    for (bool partnerHasCuLinks : {false, true}) {
        SCOPED_TRACE(partnerHasCuLinks);
        if (partnerHasCuLinks)
            host.cuChpid(host.cu(0x200), b);
        dropUnits();
        StoreNote* note = comp_noteStore();
        undo_startFunctionUOW(__FILE_NAME__, __LINE__);
        std::vector<ChpidMapEntry> table = {entry(a, 0x20), entry(b, 0x21)};
        EXPECT_EQ(copy(table, false), 1);
        // If the partner has no CU links the copy is left unjoined, and the call still reports
        // success.
        EXPECT_EQ(path_otherSCTCPath(a2->lpPath), partnerHasCuLinks ? b2->lpPath : nullptr);
        EXPECT_EQ(path_otherSCTCPath(a->lpPath), b->lpPath) << "the source stays";
        undo_redoInProgressPrivate();
        EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
        undo_startFunctionUOW(__FILE_NAME__, __LINE__);
    }
}

// A path connected to a CU interface and linked to a switch port moves to
// its copy whole; the old CHPID keeps its port as asked.
TEST_F(CopyPaths, AnOrdinaryConnectionMovesAndTheOldChpidKeepsItsPortOnlyWhenAsked)
{
    struct Case {
        const char* what;
        bool keepPortLink;
        bool sameNumber;
        bool oldKeepsPort;
    };
    const Case cases[] = {
        {"another number", false, false, false},
        {"kept as asked", true, false, true},
        {"the same number in another processor", false, true, true},
    };
    tagHPORT* port = host.port(host.hswitch(0x62), 0x07);
    uint32_t number = 0x10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tagPATH* from = chpidPath(number, 17);
        tagHCHPID* source = path_findHChpid(from);
        // The first two rounds copy 0x10 to 0x50 and 0x11 to 0x51. The third copies 0x12 to 0x12,
        // which is possible because source and copy belong to different processors.
        tagHCHPID* copied = copyChpid(c.sameNumber ? number : number + 0x40);
        ++number;
        tagCUINT* cu = cuIntOfType(INTTYPE_SERIAL);
        connect(ci(cu), ci(from));
        tagCABLE* cable = cabled(cu, "K1", CABLE_MM_JUMPER);
        ASSERT_EQ(HObjs_link(source, port), 0);
        // The same padding as in the selector test: the target's list grows each round, and the
        // entry has to stand opposite its newest CHPID.
        std::vector<ChpidMapEntry> table(vla_size(target()->vlaHChpids));
        table.back() = entry(source, static_cast<int32_t>(copied->ulChpid));

        EXPECT_EQ(copy(table, true, false, false, c.keepPortLink), 1);
        EXPECT_TRUE(ConnectionInterface(copied->lpPath).getLogicalConnection() == ci(cu));
        // The CU interface holds the cable, so moving the path side to the copy leaves it in
        // place.
        EXPECT_EQ(cu->cm.lpCable, cable);
        EXPECT_FALSE(ci(from).isConnected());
        EXPECT_EQ(copied->lpHPort, port);
        // The port link of the source is judged apart from its cabling: the path is disconnected
        // in all three cases, yet two of them keep the port.
        EXPECT_EQ(source->lpHPort != nullptr, c.oldKeepsPort);
        // The cases share one port, so both CHPIDs are taken off it before the next round. In the
        // first case the source has already lost it, and the result is ignored.
        HObjs_unlink(source, port);
        HObjs_unlink(copied, port);
    }
}

} // namespace
