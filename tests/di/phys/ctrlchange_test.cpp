/*
 * Checks operations that change the number, order, labels or type of a controller's adapters and
 * interfaces, and the answers given before such a change. A layered set of fixtures supplies the
 * model: a plain segment, then a subsystem with a small type of its own, then target types to
 * change to. Tests that involve undo follow one sequence: drop earlier units, note the store,
 * start a unit, make the change, back it out and compare with the note. Connected interfaces
 * matter throughout, because a change has to keep them as the same records or refuse.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "connect_fixture.h"
#include "di/bind.h"
#include "di/ctrlchange.h"
#include "di/join.h"
#include "di/join2.h"
#include "di/newdel.h"
#include "di/pcutype.h"
#include "di/stringtp.h"
#include "di/subsystp.h"
#include "objs/comp.h"
#include "objs/ocl.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "plat/msgbox.h"
#include "subsystp_builder.h"
#include "support/scripted_user.h"

namespace {

class CtrlChange : public kwbtest::ConnectFixture {
protected:
    static tagCA* ca(const tagSEGMENT* s, int32_t i) { return reinterpret_cast<tagCA*>(vla_get(s->vlaCAs, i)); }
    // Fills the segment up to 32 adapters, adapter i with counts(i) CU
    // interfaces.
    template <class Counts> static void fill(tagSEGMENT* s, Counts counts)
    {
        // All adapters are made before interfaces are counted, since the second loop reads each
        // index up to the limit.
        while (vla_size(s->vlaCAs) < SEGMENT_MAX_CAS)
            CA_addToSegment(s, "A");
        for (int32_t i = 0; i < SEGMENT_MAX_CAS; ++i) {
            tagCA* a = ca(s, i);
            // This adds interfaces and takes none away, so an adapter that starts with more than
            // the wanted number would keep its surplus.
            while (vla_size(a->vlaCuInts) < counts(i))
                cuInt_addToCA(a, "I", -1, INTTYPE_SERIAL);
        }
    }
};

TEST_F(CtrlChange, AdaptersAreAddedWithTheirLabelsAndDeletedLastFirst)
{
    tagSEGMENT* s = segment(controller(subsystem()), 0);
    // Passing the present device adapter count leaves that side unchanged, so the test sees the
    // effect of the channel adapter count alone.
    ASSERT_TRUE(segment_changeAdapterNumbers(s, 2, vla_size(s->vlaDAs), nullptr));
    ASSERT_EQ(vla_size(s->vlaCAs), 2);
    // The pointers are kept because sizes alone would not show which adapters were deleted: after
    // going from 2 to 4 and back, the same two records must be in front.
    tagCA* kept[2] = {ca(s, 0), ca(s, 1)};
    ASSERT_TRUE(segment_changeAdapterNumbers(s, 4, vla_size(s->vlaDAs), nullptr));
    ASSERT_EQ(vla_size(s->vlaCAs), 4);
    for (int32_t i = 2; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(std::string(ca(s, i)->szName), segment_getCALabel(s, i));
        EXPECT_EQ(vla_size(ca(s, i)->vlaCuInts), CA_getDefaultCuIntCount(ca(s, i)));
    }
    ASSERT_TRUE(segment_changeAdapterNumbers(s, 2, vla_size(s->vlaDAs), nullptr));
    ASSERT_EQ(vla_size(s->vlaCAs), 2);
    EXPECT_EQ(ca(s, 0), kept[0]);
    EXPECT_EQ(ca(s, 1), kept[1]);
}

TEST_F(CtrlChange, AFurtherCuInterfaceGetsAnAdapterOfItsOwnWhileThereIsRoom)
{
    tagSEGMENT* s = segment(controller(subsystem()), 0);
    // The old count is also the index of the adapter about to be added, as a new one goes to the
    // end.
    const int32_t before = vla_size(s->vlaCAs);
    tagCUINT* added = segment_insertExtCUINT(s, 0);
    ASSERT_NE(added, nullptr);
    ASSERT_EQ(vla_size(s->vlaCAs), before + 1);
    EXPECT_EQ(vla_size(ca(s, before)->vlaCuInts), 1);
    EXPECT_EQ(vla_get(ca(s, before)->vlaCuInts, 0), reinterpret_cast<intptr_t>(added));
}

TEST_F(CtrlChange, AFullSegmentPicksTheLeastUsedAdapterFromTheStartThenBeforeIt)
{
    struct Case {
        const char* what;
        // Adapter 5 with `five` interfaces, adapter 20 with `twenty`, all
        // others full.
        int32_t five;
        int32_t twenty;
        int32_t picked; // -1: none
    };
    const Case cases[] = {
        {"only one before the start has room", 2, 16, 5},
        {"one from the start has room, before the emptier one before it", 2, 15, 20},
        {"all full", 16, 16, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tagSEGMENT* s = segment(controller(subsystem()), 0);
        fill(s, [&](int32_t i) { return i == 5 ? c.five : i == 20 ? c.twenty : CA_MAX_CUINTS; });
        // The search starts at index 10 and runs to the end before it looks at lower indices. With
        // 2 and 16 interfaces, everything from 10 up is full and adapter 5 grows to 3. With 2 and
        // 15, adapter 20 is found first and grows to 16, although adapter 5 is emptier.
        tagCUINT* added = segment_insertExtCUINT(s, 10);
        EXPECT_EQ(vla_size(s->vlaCAs), SEGMENT_MAX_CAS);
        if (c.picked < 0) {
            EXPECT_EQ(added, nullptr);
            continue;
        }
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(vla_size(ca(s, c.picked)->vlaCuInts), (c.picked == 5 ? c.five : c.twenty) + 1);
    }
}

// A type of one controller whose segment has adapter A (interfaces A0 to
// A2, SAIDs 0x10 up) and device adapter P (P0 to P2), and a subsystem of it.
class TypedCtrlChange : public CtrlChange {
protected:
    void SetUp() override
    {
        // The base fixture is set up first because the lines below already create records.
        CtrlChange::SetUp();
        type_ = subsystp_saveNew();
        kwbtest::SubsysTypeBuilder(type_)
            .controller("C0")
            .segment("S0")
            .ca("A")
            .cuInt("A0", 0x10)
            .cuInt("A1", 0x11)
            .cuInt("A2", 0x12)
            .da("P")
            .devInt("P0")
            .devInt("P1")
            .devInt("P2");
        // Kept apart from the type, so that a test can ask for a fresh subsystem of the same type
        // in each of its rounds.
        makeSubsystem();
    }
    // A subsystem of the type of one controller, its segment with one
    // adapter of each kind.
    void makeSubsystem()
    {
        // A further call points the members at the new records; the earlier subsystem is not
        // removed and stays in the store.
        sub_ = subsystem_saveNew(type_);
        segment_ = segment_createInController(controller_createInSubsystem(sub_, "C", "S"), "S0");
        // Both adapters start without interfaces, so the first one a test adds is at index 0.
        ca_ = CA_addToSegment(segment_, "A");
        da_ = DA_addToSegment(segment_, "P");
    }
    static tagCUINT* cuIntAt(const tagCA* a, int32_t k)
    {
        return reinterpret_cast<tagCUINT*>(vla_get(a->vlaCuInts, k));
    }
    static tagDA* da(const tagSEGMENT* s, int32_t i) { return reinterpret_cast<tagDA*>(vla_get(s->vlaDAs, i)); }
    static tagDEVINT* devIntAt(const tagDA* a, int32_t k)
    {
        return reinterpret_cast<tagDEVINT*>(vla_get(a->vlaDevInts, k));
    }
    // The order lists hold record pointers as integers, so the cast back depends on the caller
    // putting in records of the kind that the receiving argument expects.
    static OCL orderOf(std::initializer_list<void*> entries)
    {
        OCL list = ocl_new(4);
        for (void* e : entries)
            list = ocl_add(list, reinterpret_cast<intptr_t>(e));
        return list;
    }

    tagSUBSYSTYPE* type_ = nullptr;
    tagSUBSYSTEM* sub_ = nullptr;
    tagSEGMENT* segment_ = nullptr;
    tagCA* ca_ = nullptr;
    tagDA* da_ = nullptr;
};

TEST_F(TypedCtrlChange, InterfacesAreAddedWithTheTypesLabelsAndDeletedFromTheEnd)
{
    ASSERT_TRUE(CA_changeInterfaceNumber(ca_, 3, nullptr));
    ASSERT_TRUE(DA_changeInterfaceNumber(da_, 3, nullptr));
    ASSERT_EQ(vla_size(ca_->vlaCuInts), 3);
    ASSERT_EQ(vla_size(da_->vlaDevInts), 3);
    const char* cuLabels[] = {"A0", "A1", "A2"};
    const char* devLabels[] = {"P0", "P1", "P2"};
    for (int32_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_STREQ(cuIntAt(ca_, k)->szName, cuLabels[k]);
        // The address comes from the type as well as the name: position 2 gets A2 and 0x12.
        EXPECT_EQ(cuIntAt(ca_, k)->lSAID, 0x10 + k);
        EXPECT_STREQ(devIntAt(da_, k)->szName, devLabels[k]);
    }
    tagCUINT* firstCu = cuIntAt(ca_, 0);
    tagDEVINT* firstDev = devIntAt(da_, 0);
    // Shrinking to one has to leave the very first records in place, not merely one interface with
    // the right label.
    ASSERT_TRUE(CA_changeInterfaceNumber(ca_, 1, nullptr));
    ASSERT_TRUE(DA_changeInterfaceNumber(da_, 1, nullptr));
    ASSERT_EQ(vla_size(ca_->vlaCuInts), 1);
    ASSERT_EQ(vla_size(da_->vlaDevInts), 1);
    EXPECT_EQ(cuIntAt(ca_, 0), firstCu);
    EXPECT_EQ(devIntAt(da_, 0), firstDev);
}

TEST_F(TypedCtrlChange, ReorderingMovesInterfacesAcrossAdaptersAndTheyTakeTheSlotsLabels)
{
    tagCA* second = CA_addToSegment(segment_, "B");
    tagCUINT* a = cuInt_addToCA(ca_, "X0", 1, INTTYPE_SERIAL);
    tagCUINT* b = cuInt_addToCA(ca_, "X1", 2, INTTYPE_SERIAL);
    tagCUINT* c = cuInt_addToCA(second, "Y0", 3, INTTYPE_SERIAL);
    tagDEVINT* p = devInt_addToDA(da_, "P0");
    tagDEVINT* q = devInt_addToDA(da_, "P1");

    // Earlier units are dropped before the note is taken, so that backing out reaches back to this
    // state and no further.
    dropUnits();
    StoreNote* note = comp_noteStore();
    undo_startFunctionUOW(__FILE_NAME__, __LINE__);
    // The order is one flat list dealt out over the adapters, which keep their sizes. Adapter A
    // has two slots and B one, so c and a go to A and b goes to B. Name and SAID belong to the
    // slot: c takes X0 and 1, b takes Y0 and 3.
    ASSERT_TRUE(segment_reorderInterfaces(segment_, orderOf({c, a, b}), orderOf({q, p})));
    ASSERT_EQ(vla_size(ca_->vlaCuInts), 2);
    ASSERT_EQ(vla_size(second->vlaCuInts), 1);
    EXPECT_EQ(cuIntAt(ca_, 0), c);
    EXPECT_EQ(cuIntAt(ca_, 1), a);
    EXPECT_EQ(cuIntAt(second, 0), b);
    EXPECT_EQ(c->lpCuIntCA, ca_);
    EXPECT_EQ(b->lpCuIntCA, second);
    EXPECT_STREQ(c->szName, "X0");
    EXPECT_EQ(c->lSAID, 1);
    EXPECT_STREQ(b->szName, "Y0");
    EXPECT_EQ(b->lSAID, 3);
    EXPECT_EQ(devIntAt(da_, 0), q);
    EXPECT_STREQ(q->szName, "P0");
    EXPECT_STREQ(p->szName, "P1");

    // Despite its name, this call backs out the unit in progress; the checks after it expect the
    // old order, owners and labels.
    undo_redoInProgressPrivate();
    EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
    EXPECT_EQ(cuIntAt(ca_, 0), a);
    EXPECT_EQ(cuIntAt(ca_, 1), b);
    EXPECT_EQ(cuIntAt(second, 0), c);
    EXPECT_EQ(c->lpCuIntCA, second);
    EXPECT_STREQ(c->szName, "Y0");
    EXPECT_EQ(c->lSAID, 3);
    EXPECT_EQ(devIntAt(da_, 0), p);
    EXPECT_STREQ(p->szName, "P0");
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
}

TEST_F(TypedCtrlChange, AnEmptyOrderLeavesItsSideAlone)
{
    tagCUINT* a = cuInt_addToCA(ca_, "X0", 1, INTTYPE_SERIAL);
    tagCUINT* b = cuInt_addToCA(ca_, "X1", 2, INTTYPE_SERIAL);
    tagDEVINT* p = devInt_addToDA(da_, "Q0");
    tagDEVINT* q = devInt_addToDA(da_, "Q1");
    // The channel order is a list with no entries, which counts as no request and not as a wish to
    // remove the interfaces.
    ASSERT_TRUE(segment_reorderInterfaces(segment_, orderOf({}), orderOf({q, p})));
    EXPECT_EQ(cuIntAt(ca_, 0), a);
    EXPECT_EQ(cuIntAt(ca_, 1), b);
    EXPECT_STREQ(a->szName, "X0");
    EXPECT_EQ(devIntAt(da_, 0), q);
    // A null list is treated like an empty one, so the device side keeps the order that the
    // previous call gave it.
    ASSERT_TRUE(segment_reorderInterfaces(segment_, orderOf({b, a}), nullptr));
    EXPECT_EQ(cuIntAt(ca_, 0), b);
    EXPECT_EQ(devIntAt(da_, 0), q);
}

TEST_F(TypedCtrlChange, RelabellingGivesEveryPositionTheTypesLabelAndEmptyBeyondIt)
{
    cuInt_addToCA(ca_, "X0", 1, INTTYPE_SERIAL);
    cuInt_addToCA(ca_, "X1", 2, INTTYPE_SERIAL);
    // The type describes one channel adapter, so this one at position 1 has no counterpart to take
    // a label from.
    tagCA* beyondCa = CA_addToSegment(segment_, "Z");
    tagCUINT* beyondCu = cuInt_addToCA(beyondCa, "Z0", 7, INTTYPE_SERIAL);
    devInt_addToDA(da_, "Q0");
    std::strcpy(segment_->szName, "OLD");

    // Labels go by position and ignore the old names: X1 at position 1 becomes A1, and its SAID
    // changes from 2 to 0x11.
    ASSERT_EQ(pcu_subsystemRelabel(sub_, type_), 1);
    EXPECT_STREQ(segment_->szName, "S0");
    EXPECT_STREQ(ca_->szName, "A");
    EXPECT_STREQ(cuIntAt(ca_, 0)->szName, "A0");
    EXPECT_EQ(cuIntAt(ca_, 1)->lSAID, 0x11);
    EXPECT_STREQ(da_->szName, "P");
    EXPECT_STREQ(devIntAt(da_, 0)->szName, "P0");
    EXPECT_STREQ(beyondCa->szName, "");
    EXPECT_STREQ(beyondCu->szName, "");
    // Beyond the type the name is emptied and the SAID becomes -1 instead of keeping the old 7.
    EXPECT_EQ(beyondCu->lSAID, -1);
    // The controller is left out of the relabelling: it is still C, although the type calls it C0.
    EXPECT_STREQ(reinterpret_cast<tagCONTROLLER*>(vla_get(sub_->vlaControllers, 0))->szName, "C");
}

// Type changes of the fixture's subsystem to a type of one segment whose
// adapters N (three default interfaces) and M (one) are both defaults.
class TypeChange : public TypedCtrlChange {
protected:
    static tagSUBSYSTYPE* target()
    {
        tagSUBSYSTYPE* type = subsystp_saveNew();
        kwbtest::SubsysTypeBuilder(type)
            .controller("T0")
            .segment("T")
            .ca("N")
            .cuInt("N0", 0x20)
            .cuInt("N1", 0x21)
            .cuInt("N2", 0x22)
            .ca("M")
            .cuInt("M0", 0x30)
            .da("Q")
            .devInt("Q0");
        // The defaults are set after the builder has laid out the adapters. They decide what a
        // rebuilt segment gets, here two adapters with three interfaces in the first.
        type->aCAs[0].lDefault = 3;
        type->aSegs[0].lDefaultCAs = 2;
        return type;
    }
    // Connects the interface to a path of its own.
    void connectUp(tagCUINT* cuInt) { connect(ci(cuInt), ci(path(0x10 + paths_++))); }

    int32_t paths_ = 0;
};

TEST_F(TypeChange, TheThirdInterfaceWhenLastConnectedKeepsItsSlotBehindTwoNewOnes)
{
    tagCUINT* ints[4];
    for (int32_t k = 0; k < 4; ++k)
        ints[k] = cuInt_addToCA(ca_, "X", k, INTTYPE_SERIAL);
    // The interface at index 2 is the highest connected one. The slots before it must exist for it
    // to keep its place, while the unconnected one after it may be dropped.
    tagCUINT* kept = ints[2];
    connectUp(kept);
    // The upper end of the connection is remembered before the change, to show later that the
    // interface was carried over with its connection and not connected anew.
    const tagHEADER* upper = kept->lpSuper;
    tagCTRLUNIT* unit = ctrlunit_createInSegment(segment_);
    tagSUBSYSTYPE* type = target();

    dropUnits();
    StoreNote* note = comp_noteStore();
    undo_startFunctionUOW(__FILE_NAME__, __LINE__);
    // The new segment has three slots in N and one in M. Slots 0 and 1 get new interfaces, slot 2
    // takes the connected record, and M0 is new because the old fourth interface was not
    // connected.
    ASSERT_TRUE(pcu_changeSubsysType(sub_, type, nullptr));
    EXPECT_EQ(sub_->lpSubsysType, type);
    ASSERT_EQ(vla_size(segment_->vlaCAs), 2);
    tagCA* n = ca(segment_, 0);
    ASSERT_EQ(vla_size(n->vlaCuInts), 3);
    EXPECT_STREQ(n->szName, "N");
    for (int32_t k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(std::string(cuIntAt(n, k)->szName), "N" + std::to_string(k));
        EXPECT_EQ(cuIntAt(n, k)->lSAID, 0x20 + k);
        EXPECT_EQ(cuIntAt(n, k)->lpSuper, nullptr);
    }
    // The record is the same but its label is not: the connected interface takes the name and SAID
    // of the slot it now fills, N2 and 0x22.
    EXPECT_EQ(cuIntAt(n, 2), kept);
    EXPECT_STREQ(kept->szName, "N2");
    EXPECT_EQ(kept->lSAID, 0x22);
    EXPECT_EQ(kept->lpSuper, upper);
    ASSERT_EQ(vla_size(ca(segment_, 1)->vlaCuInts), 1);
    EXPECT_STREQ(cuIntAt(ca(segment_, 1), 0)->szName, "M0");
    EXPECT_EQ(cuIntAt(ca(segment_, 1), 0)->lpSuper, nullptr);
    ASSERT_EQ(vla_size(segment_->vlaCtrlunits), 1);
    // The control unit is not part of the type, so the rebuild has to hand the same record on to
    // the segment.
    EXPECT_EQ(vla_get(segment_->vlaCtrlunits, 0), reinterpret_cast<intptr_t>(unit));
    EXPECT_EQ(unit->lpCtrlunitSegment, segment_);
    ASSERT_EQ(vla_size(segment_->vlaDAs), 1);
    EXPECT_STREQ(devIntAt(da(segment_, 0), 0)->szName, "Q0");

    // Backing out must also bring back the old adapter with all its interfaces, since the checks
    // below use the adapter pointer from before the change.
    undo_redoInProgressPrivate();
    EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
    EXPECT_EQ(sub_->lpSubsysType, type_);
    EXPECT_EQ(cuIntAt(ca_, 2), kept);
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
}

TEST_F(TypeChange, ANeedForThirtyThreeChannelAdaptersIsRefusedWithABeepAndTheReason)
{
    // One interface an adapter in the target beyond its first adapter: the
    // 33rd slot, connected, needs a 33rd adapter.
    tagSUBSYSTYPE* type = subsystp_saveNew();
    kwbtest::SubsysTypeBuilder(type).controller("T0").segment("T").ca("N").cuInt("N0");
    cuInt_addToCA(ca_, "X", -1, INTTYPE_SERIAL);
    // The fixture's adapter is the first, and this loop adds 32 more, so the segment has 33
    // adapters with one interface in each.
    for (int32_t a = 1; a < SEGMENT_MAX_CAS + 1; ++a)
        cuInt_addToCA(CA_addToSegment(segment_, "A"), "X", -1, INTTYPE_SERIAL);
    connectUp(cuIntAt(ca(segment_, SEGMENT_MAX_CAS), 0));

    // The scripted answer has to be in place before the call, because the refusal shows a message
    // box and waits for a reply.
    kwbtest::ScriptedUser user;
    user.answerBox(IDOK, {"The selected physical description file can not be applied. The total number of channel "
                          "adapters that need to be created due to the selected physical description file exceeds "
                          "the maximum number of allowed channel adapters.",
                          {},
                          MB_OK | MB_ICONERROR});
    dropUnits();
    StoreNote* note = comp_noteStore();
    undo_startFunctionUOW(__FILE_NAME__, __LINE__);
    EXPECT_FALSE(pcu_changeSubsysType(sub_, type, nullptr));
    EXPECT_EQ(user.log(PlatLogKind::Beep), (std::vector<std::string>{"beep 0x0"}));
    // A refusal does not by itself restore the model; the caller backs the unit out, and only then
    // is the store compared.
    undo_redoInProgressPrivate();
    EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
    EXPECT_EQ(vla_size(segment_->vlaCAs), SEGMENT_MAX_CAS + 1);
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
}

TEST_F(TypeChange, ARebuildMovesAConnectedInterfaceIntoTheOtherSegment)
{
    tagCONTROLLER* c = controller(subsystem(), 2);
    // The interface comes from the second segment, while the order passed below is the one for the
    // first segment, which is what makes it move.
    tagCUINT* moved = cuIntAt(ca(segment(c, 1), 0), 0);
    connectUp(moved);
    tagCTRLUNIT* unit = ctrlunit_createInSegment(segment(c, 1));
    OCL first = orderOf({moved});
    OCL units = orderOf({unit});
    // The result 0 means that everything found a place. The interface named in the order takes the
    // first slot of segment 0, and segment 1 is left to be filled from the defaults.
    ASSERT_EQ(controller_arrangeCUs(c, first, nullptr, nullptr, nullptr, units, nullptr), 0);
    EXPECT_EQ(cuIntAt(ca(segment(c, 0), 0), 0), moved);
    EXPECT_EQ(moved->lpCuIntCA->lpCASegment, segment(c, 0));
    ASSERT_EQ(vla_size(segment(c, 1)->vlaCAs), 1) << "the default adapter";
    // Segment 1 gets an unconnected interface of its own, since its former one is now in the other
    // segment.
    EXPECT_NE(cuIntAt(ca(segment(c, 1), 0), 0), moved);
    EXPECT_EQ(cuIntAt(ca(segment(c, 1), 0), 0)->lpSuper, nullptr);
    // The control unit stays in segment 1, so moving an interface does not take the units of its
    // old segment along.
    EXPECT_EQ(unit->lpCtrlunitSegment, segment(c, 1));
    ASSERT_EQ(vla_size(segment(c, 0)->vlaDAs), 1);
    EXPECT_EQ(vla_size(da(segment(c, 0), 0)->vlaDevInts), 1);
    // The lists still belong to the caller after the call and are deleted here.
    ocl_del(first);
    ocl_del(units);
}

// An arrangement whose order needs more than a segment holds is refused
// with the limit it hit and the segment that hit it, left for the unit to
// be backed out: past 32 adapters of one interface each, 128 channel
// interfaces in adapters of 16, 32 device adapters, 64 device interfaces.
TEST_F(TypeChange, AnArrangementBeyondASegmentsLimitsNamesTheLimitAndTheSegment)
{
    // The entries go one past a limit while staying below the other. At one interface per adapter,
    // 33 entries need 33 adapters but are far from 128 interfaces. At 16 per adapter, 129 entries
    // need 9 adapters, well under 32, so the interface limit is hit. The device side works the
    // same way with 33 and 65 entries.
    const struct {
        const char* what;
        int32_t perAdapter;
        bool channel;
        int32_t entries;
        int32_t code;
        std::string limit;
    } cases[] = {
        {"channel adapters", 1, true, SEGMENT_MAX_CAS + 1, ARRANGE_TOO_MANY_CAS, "32 channel adapters"},
        {"CU interfaces", 16, true, SEGMENT_MAX_CA_ENTRIES + 1, ARRANGE_TOO_MANY_CUINTS,
         "128 channel adapter interfaces"},
        {"device adapters", 1, false, SEGMENT_MAX_DAS + 1, ARRANGE_TOO_MANY_DAS, "32 device adapters"},
        {"device interfaces", 16, false, SEGMENT_MAX_DA_ENTRIES + 1, ARRANGE_TOO_MANY_DEVINTS,
         "64 device adapter interfaces"},
    };
    // The local name hides the fixture's controller builder in this test, which needs just the one
    // controller that already exists.
    tagCONTROLLER* controller = segment_->lpController;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every adapter of the type's segment takes perAdapter interfaces.
        type_->aSegs[0].lCACount = SEGMENT_MAX_CAS;
        type_->aSegs[0].lDACount = SEGMENT_MAX_DAS;
        // One loop serves both adapter tables, as both limits are 32. The type is altered in
        // place, and the subsystem under test already refers to it.
        for (int32_t a = 0; a < SEGMENT_MAX_CAS; ++a) {
            type_->aCAs[a].lDefault = type_->aCAs[a].lCount = c.perAdapter;
            type_->aDAs[a].lDefault = type_->aDAs[a].lCount = c.perAdapter;
        }
        OCL order = ocl_new(8);
        for (int32_t i = 0; i < c.entries; ++i) {
            // Channel interfaces are connected to paths and device interfaces to host interfaces,
            // so the entries are in use. They are added to the fixture's adapters, where those of
            // earlier rounds remain, but the order holds the present round's alone.
            if (c.channel) {
                tagCUINT* cuInt = cuInt_addToCA(ca_, "X", -1, INTTYPE_SERIAL);
                connectUp(cuInt);
                order = ocl_add(order, reinterpret_cast<intptr_t>(cuInt));
            } else {
                tagDEVINT* devInt = devInt_addToDA(da_, "X");
                hosInt_joinToDevInt(hosInt_addToHos(hos_saveNew(stringtp_saveNew()), "H"), devInt, nullptr);
                order = ocl_add(order, reinterpret_cast<intptr_t>(devInt));
            }
        }
        dropUnits();
        StoreNote* note = comp_noteStore();
        undo_startFunctionUOW(__FILE_NAME__, __LINE__);
        // The start value -1 is no valid index, so the 0 expected below shows that the call has
        // reported the first and only segment.
        int32_t failed = -1;
        // The order is passed in the first list for channel interfaces and in the third for device
        // interfaces; the other lists stay null.
        EXPECT_EQ(controller_arrangeCUs(controller, c.channel ? order : nullptr, nullptr, c.channel ? nullptr : order,
                                        nullptr, nullptr, nullptr, &failed),
                  c.code);
        EXPECT_EQ(failed, 0);
        EXPECT_EQ(controller_arrangeLimitText(c.code), c.limit);
        undo_redoInProgressPrivate();
        EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
        ocl_del(order);
    }
}

// The answers to a proposed type change; the target has one adapter whose
// default number of interfaces is `cuInts`.
class CanChangeType : public TypeChange {
protected:
    static tagSUBSYSTYPE* targetOf(int32_t controllers, int32_t cuInts, int32_t comGroup = 0)
    {
        tagSUBSYSTYPE* type = subsystp_saveNew();
        kwbtest::SubsysTypeBuilder builder(type);
        for (int32_t c = 0; c < controllers; ++c)
            builder.controller("T").segment("T").ca("N").cuInt("N0").da("Q").devInt("Q0");
        // Only the first adapter gets default interfaces, so the total is cuInts however many
        // controllers the type has.
        for (int32_t a = 0; a < controllers; ++a)
            type->aCAs[a].lDefault = a == 0 ? cuInts : 0;
        type->lComGroup = comGroup;
        return type;
    }
    int32_t answer(const tagSUBSYSTYPE* type, bool deleteConnected, bool deleteUnits, std::string& text,
                   OCL* affected = nullptr, OCL* affectedHCus = nullptr)
    {
        // The buffer starts empty, so when no message is written the caller's text becomes empty
        // too and an old message cannot be mistaken for a new one.
        char buffer[1024] = "";
        const int32_t result = pcu_canChangeSubsysType(sub_, type, deleteConnected, affected, deleteUnits, affectedHCus,
                                                       buffer, sizeof buffer);
        text = buffer;
        return result;
    }
};

TEST_F(CanChangeType, AnswersByControllersCablesAndInterfaceLimits)
{
    struct Case {
        const char* what;
        int32_t controllers; // in the subsystem
        int32_t oldComGroup;
        // A function instead of a finished type, so that each case makes its target within its own
        // round.
        tagSUBSYSTYPE* (*type)();
        // The answer 0 lets the change through, 1 denies it with a reason, and 2 leaves it to the
        // user with a Yes or No question.
        int32_t expected;
        std::vector<std::string> inText;
    };
    const Case cases[] = {
        {"three controllers, two allowed",
         3,
         0,
         [] { return targetOf(2, 3); },
         1,
         {"containing 3 controllers", "maximum of only 2."}},
        {"communicator cables dropped",
         2,
         1,
         [] { return targetOf(2, 3); },
         1,
         {"does not use communicator cables, whereas this controller belongs to a subsystem using"}},
        {"communicator cables added",
         2,
         0,
         [] { return targetOf(2, 3, 1); },
         1,
         {"Target physical description uses communicator cables"}},
        {"fewer default interfaces than the highest connected one",
         1,
         0,
         [] { return targetOf(1, 2); },
         2,
         {"available controller interfaces (2)", "highest connected interface (3)", "Press 'Yes'"}},
        {"enough default interfaces", 1, 0, [] { return targetOf(1, 3); }, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sub_ = subsystem_saveNew(type_);
        // The old type is shared by all rounds, so its communicator group is written in each of
        // them, also when it is 0.
        type_->lComGroup = c.oldComGroup;
        tagCA* a = nullptr;
        // After the loop the pointer holds the adapter of the last controller, and the interfaces
        // added below go there.
        for (int32_t n = 0; n < c.controllers; ++n)
            a = CA_addToSegment(segment_createInController(controller_createInSubsystem(sub_, "C", "S"), "S"), "A");
        for (int32_t k = 0; k < 3; ++k)
            cuInt_addToCA(a, "X", -1, INTTYPE_SERIAL);
        // Connecting the third interface makes the highest connected number 3. A target with 2
        // default interfaces therefore asks, and one with 3 lets the change through.
        connectUp(cuIntAt(a, 2));
        std::string text = "stale";
        EXPECT_EQ(answer(c.type(), false, false, text), c.expected);
        for (const std::string& part : c.inText)
            EXPECT_NE(text.find(part), std::string::npos) << text;
        if (c.expected == 1) {
            EXPECT_EQ(text.rfind("Requested physical description change is denied.", 0), 0u) << text;
        }
    }
}

TEST_F(CanChangeType, ASegmentTheTypeDropsBlocksUnlessItsLossesAreAllowed)
{
    tagCONTROLLER* controller = reinterpret_cast<tagCONTROLLER*>(vla_get(sub_->vlaControllers, 0));
    tagSEGMENT* dropped = segment_createInController(controller, "S1");
    // The interface and the control unit added below are two separate reasons for denial, and the
    // calls that follow lift them one after the other.
    tagCUINT* lost = cuInt_addToCA(CA_addToSegment(dropped, "A"), "X", -1, INTTYPE_SERIAL);
    connectUp(lost);
    tagHCU* hostCu = host.cu(0x100);
    HCu_bindToCtrlUnit(hostCu, ctrlunit_createInSegment(dropped));
    // One target serves all three calls, because asking for an answer does not carry out the
    // change.
    tagSUBSYSTYPE* type = targetOf(1, 3);

    std::string text;
    // With neither loss allowed, the message has a paragraph for the control units and another for
    // the connected interfaces.
    ASSERT_EQ(answer(type, false, false, text), 1);
    EXPECT_NE(text.find("\n\nThe following segment(s) containing control units would get deleted:\n  "),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\n\nThe following connected channel interface(s) would get deleted:\n  "), std::string::npos)
        << text;
    EXPECT_EQ(text.back(), ' ');

    // Allowing the units to go removes their paragraph, but the connected interface alone is still
    // enough for a denial.
    ASSERT_EQ(answer(type, false, true, text), 1);
    EXPECT_EQ(text.find("control units would get deleted"), std::string::npos) << text;

    OCL affected = ocl_new(4);
    OCL affectedHCus = ocl_new(4);
    // With both losses allowed the answer is 0, and the lists tell the caller what will be lost.
    // They are passed by address, as adding an entry can yield a different list.
    EXPECT_EQ(answer(type, true, true, text, &affected, &affectedHCus), 0);
    ASSERT_EQ(ocl_size(affected), 1);
    EXPECT_EQ(ocl_at(affected, 0), reinterpret_cast<intptr_t>(lost));
    ASSERT_EQ(ocl_size(affectedHCus), 1) << "the host CUs of the lost segment";
    EXPECT_EQ(ocl_at(affectedHCus, 0), reinterpret_cast<intptr_t>(hostCu));
    ocl_del(affected);
    ocl_del(affectedHCus);
}

TEST_F(CanChangeType, FewerDefaultDeviceInterfacesThanTheHighestConnectedOneAsk)
{
    for (int32_t k = 0; k < 3; ++k)
        devInt_addToDA(da_, "Q");
    // The string is attached to the third device interface, so the highest connected number is 3
    // while the two before it are free.
    string({}, devIntAt(da_, 2));
    for (int32_t defaults : {2, 3}) {
        SCOPED_TRACE(defaults);
        // Three default channel interfaces keep that side from raising a question, so the result
        // depends on the device defaults set in the next line.
        tagSUBSYSTYPE* type = targetOf(1, 3);
        type->aDAs[0].lDefault = defaults;
        std::string text = "stale";
        const int32_t result = answer(type, false, false, text);
        if (defaults == 3) {
            EXPECT_EQ(result, 0);
            continue;
        }
        EXPECT_EQ(result, 2);
        EXPECT_EQ(text, "The number of available controller device interfaces (2) for the new controller physical "
                        "description is lower than the index of the highest connected controller device interface "
                        "(3) for the current physical description. The new controller will therefore contain more "
                        "controller device interfaces than the default for the new controller physical description. "
                        "Press 'Yes' if this is what you want, and press 'No' otherwise.");
    }
}

// A type change whose connected interface sits in a slot beyond what the
// rebuild may place: each limit beeps with its own words, answers false and
// backs out cleanly.
TEST_F(TypeChange, EachRebuildLimitIsNamedAndBacksOut)
{
    struct Case {
        const char* what;
        bool device;          // the connected interface is a device interface
        int32_t slots;        // interfaces in the fixture's adapter, the last connected
        int32_t typeAdapters; // adapters of the target's segment
        int32_t typeDefaults; // default interfaces of each
    };
    // The connected slot lies one past what the limit allows. Eight adapters of 16 hold 128
    // channel interfaces, so slot 129 does not fit, and four of 16 hold 64 device interfaces, so
    // slot 65 does not. In the middle case one interface per adapter makes 33 slots need 33
    // adapters.
    const Case cases[] = {
        {"channel adapter interfaces", false, SEGMENT_MAX_CA_ENTRIES + 1, 8, 16},
        {"device adapters", true, SEGMENT_MAX_DAS + 1, 1, 1},
        {"device adapter interfaces", true, SEGMENT_MAX_DA_ENTRIES + 1, 4, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh subsystem for each round keeps the connected interfaces of the round before out
        // of the count.
        makeSubsystem();
        tagSUBSYSTYPE* type = subsystp_saveNew();
        kwbtest::SubsysTypeBuilder builder(type);
        builder.controller("T0").segment("T");
        for (int32_t a = 0; a < c.typeAdapters; ++a) {
            if (c.device) {
                builder.da("Q");
                for (int32_t k = 0; k < c.typeDefaults; ++k)
                    builder.devInt("Q");
                type->aDAs[a].lDefault = c.typeDefaults;
            } else {
                builder.ca("N");
                for (int32_t k = 0; k < c.typeDefaults; ++k)
                    builder.cuInt("N");
                type->aCAs[a].lDefault = c.typeDefaults;
            }
        }
        // The side not under test gets one adapter with one interface, far below its limits. Only
        // the last slot on the tested side is connected; the free ones before it still count,
        // because a connected interface keeps its position.
        if (c.device) {
            builder.ca("N").cuInt("N0");
            for (int32_t k = 0; k < c.slots; ++k)
                devInt_addToDA(da_, "X");
            string({}, devIntAt(da_, c.slots - 1));
        } else {
            builder.da("Q").devInt("Q0");
            for (int32_t k = 0; k < c.slots; ++k)
                cuInt_addToCA(ca_, "X", -1, INTTYPE_SERIAL);
            connectUp(cuIntAt(ca_, c.slots - 1));
        }

        // A new user for each round starts with an empty log, so exactly one beep can be expected
        // below.
        kwbtest::ScriptedUser user;
        // The first piece is made a std::string because a literal and a plain char pointer cannot
        // be joined with a plus sign.
        user.answerBox(IDOK, {std::string("The selected physical description file can not be applied. The total "
                                          "number of ") +
                                  c.what +
                                  " that need to be created due to the selected physical description file exceeds "
                                  "the maximum number of allowed " +
                                  c.what + ".",
                              {},
                              MB_OK | MB_ICONERROR});
        dropUnits();
        StoreNote* note = comp_noteStore();
        undo_startFunctionUOW(__FILE_NAME__, __LINE__);
        EXPECT_FALSE(pcu_changeSubsysType(sub_, type, nullptr));
        EXPECT_EQ(user.log(PlatLogKind::Beep), (std::vector<std::string>{"beep 0x0"}));
        undo_redoInProgressPrivate();
        EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    }
}

// Every count-changing operation, backed out, leaves the store as it was.
TEST_F(TypedCtrlChange, CountChangesBackOutCleanly)
{
    cuInt_addToCA(ca_, "X0", 1, INTTYPE_SERIAL);
    // A connected interface makes the back-out harder: a change that removes its adapter has to
    // bring back the record together with its connection.
    tagCUINT* connected = cuInt_addToCA(ca_, "X1", 2, INTTYPE_SERIAL);
    connect(ci(connected), ci(path(0x30)));
    devInt_addToDA(da_, "Q0");
    const struct {
        const char* what;
        // The result type must be void, since ASSERT_NE in one of the cases leaves its function
        // with a plain return.
        std::function<void()> change;
    } cases[] = {
        {"more adapters", [&] { segment_changeAdapterNumbers(segment_, 4, 3, nullptr); }},
        {"fewer adapters", [&] { segment_changeAdapterNumbers(segment_, 0, 0, nullptr); }},
        {"more and fewer interfaces",
         [&] {
             CA_changeInterfaceNumber(ca_, 5, nullptr);
             DA_changeInterfaceNumber(da_, 0, nullptr);
         }},
        {"one more interface", [&] { ASSERT_NE(segment_insertExtCUINT(segment_, 0), nullptr); }},
        {"relabelled", [&] { pcu_subsystemRelabel(sub_, type_); }},
    };
    // The cases run one after another on the same model. They can do so because each is backed out
    // before the next begins, so all start from the same state.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dropUnits();
        StoreNote* note = comp_noteStore();
        undo_startFunctionUOW(__FILE_NAME__, __LINE__);
        c.change();
        undo_redoInProgressPrivate();
        EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
        // The pointer from before the change must be valid again, at its old index, which shows
        // that the record itself came back and not a copy of it.
        EXPECT_EQ(cuIntAt(ca_, 1), connected);
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    }
}

} // namespace
