// Connection mismatches applied to the bundled sample: PROCA.20 runs
// through patchport CAB01P101 (cables C0001 above, C0002 below) to port
// 61.00, port 61.18 is cabled to DASD01.0.CA0.A (C0045), and PROCA.10 is
// cabled in parallel to crossbar port XBAR01.1 (C0069). Ports 61.24 to 61.27
// are free.
#include <cstring>
#include <string>
#include <vector>

#include "../compare/compare_fixture.h"
#include "di/cable.h"
#include "di/cmint.h"
#include "di/iehash.h"
#include "di/ietableid.h"
#include "main/compare/autosel.h"
#include "main/compare/listwriter.h"
#include "main/compare/reclist.h"
#include "main/mismatch/connect.h"
#include "main/mismatch/connends.h"
#include "objs/oglobals.h"
#include "objs/records.h"
#include "objs/undo.h"
#include "sample_apply.h"

namespace maintest {
namespace {

// Applies CONNECT mismatches to the sample and checks both the records and the outcome of each
// mismatch. connection() makes the object mismatch and column() an attribute below it; a test then
// passes them through the preprocess, apply and postprocess steps it is about, in that order. In
// the outcomes here, 3 goes with a change that was made, 4 with one that is implicit or left to
// another step, 5 with a failure and 6 with a disabled connection. ownerOf() reaches the record
// that holds the cable, the losses and the permanence.
class MismatchConnect : public SampleApplyTest {
protected:
    // A connection's object mismatch, of the source and the local target
    // (the master's is another port).
    s_mismatch* connection(uint8_t verb, const char* type, const char* source, const char* targetType,
                           const char* target)
    {
        s_mismatch* m = object(verb, "CONNECT", source);
        m->sourceType = type;
        m->targetType = targetType;
        m->target = target;
        // Both sides get the same target here. A test that moves a connection sets masterTarget
        // afterwards, as the whole run below does with 61.00.
        m->masterTargetType = targetType;
        m->masterTarget = target;
        m->selection = MISMATCH_SEL_LOCAL;
        return m;
    }
    // Its attribute, from the master's value to the local one.
    s_mismatch* column(s_mismatch* parent, const char* name, const char* master, const char* local,
                       uint8_t verb = MISMATCH_MODIFY)
    {
        // The attribute takes over the ends of the parent as they are at this moment, so changes
        // to the parent have to be made before this call.
        s_mismatch* m = records_.add(MISMATCH_ATTRIBUTE, verb, "CONNECT", parent->name, parent);
        m->pmrStatus = kAll;
        m->selection = MISMATCH_SEL_LOCAL;
        m->sourceType = parent->sourceType;
        m->targetType = parent->targetType;
        m->target = parent->target;
        m->masterTargetType = parent->masterTargetType;
        m->masterTarget = parent->masterTarget;
        (verb == MISMATCH_ADD ? m->newColumn : m->oldColumn) = name;
        m->oldValue = master;
        m->newValue = local;
        return m;
    }
    // Side 1 looks for the owner by the local target. The result is null when no owner is found,
    // so tests check it before they use it.
    static tagCMINT* ownerOf(const s_mismatch* m) { return getCableOwner(m, 1); }
};

TEST_F(MismatchConnect, AnAddedConnectionIsTheEnginesAndItsTargetOnlyCarriesTheLosses)
{
    // The sample already has this connection on cable C0002, so an owner with a link exists before
    // anything is applied.
    s_mismatch* added = connection(MISMATCH_ADD, "PATCHPRT", "CAB01P101.front", "PORT", "61.00");
    s_mismatch* target = column(added, "Target", "", "61.00", MISMATCH_ADD);
    target->transmitLoss = 1.5F;
    tagCMINT* owner = ownerOf(added);
    ASSERT_TRUE(owner != nullptr && owner->lpTamboLink != nullptr);
    // Read before the run, because the mismatch gives no receive loss and the value must come out
    // unchanged.
    const float received = owner->lpTamboLink->fRecvLoss;
    expectApplied(added, 4, nullptr);
    expectApplied(target, 3, nullptr);
    EXPECT_FLOAT_EQ(owner->lpTamboLink->fXmitLoss, 1.5F);
    EXPECT_FLOAT_EQ(owner->lpTamboLink->fRecvLoss, received) << "a loss of 0 is none given";

    s_mismatch* failed = connection(MISMATCH_ADD, "PATCHPRT", "CAB01P101.front", "PORT", "61.00");
    // The object's failure is set by hand: its target attribute must then end as failed too
    // instead of writing losses.
    failed->resolution = MISMATCH_RESOLUTION_FAILED;
    s_mismatch* after = column(failed, "Target", "", "61.00", MISMATCH_ADD);
    expectApplied(after, 5, nullptr);
}

TEST_F(MismatchConnect, ADeletedConnectionIsBrokenBeforeTheRunAndAConverterSourceIsLeftToTheEngine)
{
    s_mismatch* deleted = connection(MISMATCH_DELETE, "PORT", "61.18", "CCI", "DASD01.0.CA0.A.in");
    s_mismatch* target = column(deleted, "Target", "DASD01.0.CA0.A.in", "", MISMATCH_DELETE);
    void* found = nullptr;
    // The record is found by the interface name without the ".in" that the mismatch carries.
    ASSERT_EQ(findCuInt("DASD01.0.CA0.A", &found), 1);
    auto* dasd = static_cast<tagCUINT*>(found);
    // The interface must be connected at first, or the null after the preprocess step would prove
    // nothing.
    ASSERT_NE(dasd->lpSuper, nullptr);
    // The step is called with the target attribute but records its result on the connection's
    // object mismatch.
    EXPECT_EQ(mcf_preprocess_disconnect(target), 0);
    EXPECT_EQ(deleted->resolution, 3);
    EXPECT_EQ(dasd->lpSuper, nullptr);
    // The connection is gone by now; applying the deletion has to leave the 3 from the preprocess
    // step in place.
    expectApplied(deleted, 3, nullptr);

    // With a converter as source the step returns 0 and marks the object with 4 instead of 3.
    s_mismatch* converter = connection(MISMATCH_DELETE, "CONVERTR", "S->P #3", "CCI", "TAPE01.CA0.A.in");
    EXPECT_EQ(mcf_preprocess_disconnect(column(converter, "Target", "TAPE01.CA0.A.in", "", MISMATCH_DELETE)), 0);
    EXPECT_EQ(converter->resolution, 4);

    // There is no port 69.18, so the step returns -1, and the message on the object names the
    // source.
    s_mismatch* missing = connection(MISMATCH_DELETE, "PORT", "69.18", "CCI", "DASD01.0.CA0.A.in");
    EXPECT_EQ(mcf_preprocess_disconnect(column(missing, "Target", "DASD01.0.CA0.A.in", "", MISMATCH_DELETE)), -1);
    EXPECT_EQ(missing->resolution, 5);
    EXPECT_EQ(message(missing), "object not found: \"69.18\"");

    // A disabled connection is no error: the step returns 0 and marks both the attribute and its
    // object with 6.
    s_mismatch* disabled = connection(MISMATCH_DELETE, "PORT", "61.19", "CCI", "DASD01.1.CA0.A.in");
    disabled->displayState = MISMATCH_DSTATE_DISABLE;
    s_mismatch* kept = column(disabled, "Target", "DASD01.1.CA0.A.in", "", MISMATCH_DELETE);
    EXPECT_EQ(mcf_preprocess_disconnect(kept), 0);
    EXPECT_EQ(kept->resolution, 6);
    EXPECT_EQ(disabled->resolution, 6);
}

TEST_F(MismatchConnect, ANewCableIdTakesTheOldCableOffBeforeAndLaysACopyAfterTheInventorysGoes)
{
    s_mismatch* changed = connection(MISMATCH_MODIFY, "PORT", "61.18", "CCI", "DASD01.0.CA0.A.in");
    s_mismatch* cableId = column(changed, "Cable ID", "C0045", "C0999");
    tagCMINT* owner = ownerOf(changed);
    ASSERT_TRUE(owner != nullptr && owner->lpCable != nullptr);
    tagCABLE* old = owner->lpCable;
    // The record is saved before the two direct writes below, so that the fixture's backout can
    // restore the sample.
    undo_save(&old->hdr);
    // Type and comment are set to values that the inventory cable below does not have. Finding
    // them on the laid cable shows that it was copied from the old cable and not taken from the
    // inventory.
    old->sCableType = CABLE_SM_TRUNK;
    std::strcpy(old->szComment, "north run");
    // The same label lies in the inventory.
    tagCABLE* inventory = cable_saveNew("C0999", CABLE_SM_JUMPER, "");
    cable_markAsKept(inventory, "somewhere");
    // The entry in the table is what the postprocess step has to remove; the lookup by C0999
    // afterwards counts 0.
    ieHashTbl_addEntry(IETABLE_CABLE, "C0999", inventory);

    // The three steps depend on each other: the first takes C0045 off, the apply lays C0999 with
    // the old cable's type and comment, and the last removes the inventory's cable of that label.
    EXPECT_EQ(mcf_preprocess_cable(cableId), 0);
    EXPECT_EQ(owner->lpCable, nullptr) << "taken off before the run";
    expectApplied(cableId, 3, nullptr);
    ASSERT_NE(owner->lpCable, nullptr);
    tagCABLE* laid = owner->lpCable;
    EXPECT_STREQ(laid->szName, "C0999");
    EXPECT_EQ(laid->sCableType, CABLE_SM_TRUNK);
    EXPECT_STREQ(laid->szComment, "north run");
    EXPECT_EQ(mcf_postprocess_cable(cableId), 0);
    EXPECT_EQ(ieHash_findObject(IETABLE_CABLE, "C0999", nullptr), 0) << "the inventory's went";
    // The laid cable and the inventory's shared the label C0999, so this makes sure that the right
    // one went.
    EXPECT_EQ(owner->lpCable, laid);

    s_mismatch* trunk = connection(MISMATCH_MODIFY, "PORT", "61.19", "CCI", "DASD01.1.CA0.A.in");
    // This value is not used as a label: the cable gets an empty name and the type CABLE_MM_TRUNK.
    s_mismatch* anonymous = column(trunk, "Cable ID", "C0047", "<anonymous trunk>");
    EXPECT_EQ(mcf_preprocess_cable(anonymous), 0);
    expectApplied(anonymous, 3, nullptr);
    ASSERT_NE(ownerOf(trunk)->lpCable, nullptr);
    EXPECT_STREQ(ownerOf(trunk)->lpCable->szName, "");
    EXPECT_EQ(ownerOf(trunk)->lpCable->sCableType, CABLE_MM_TRUNK);

    // The master's cable C7777 does not exist, so the step fails before the new label matters, and
    // the message names the old one.
    s_mismatch* unknown =
        column(connection(MISMATCH_MODIFY, "PORT", "61.1A", "CCI", "DASD02.0.CA0.A.in"), "Cable ID", "C7777", "C0998");
    EXPECT_EQ(mcf_preprocess_cable(unknown), -1);
    EXPECT_EQ(message(unknown), "object not found: \"C7777\"");
}

TEST_F(MismatchConnect, LossesAndPermanenceGoToTheOwnerWhatTheConnectionCannotHoldIsImplicit)
{
    // The CHPID connection is parallel and has no link to hold losses; the patchport connection is
    // serial and has one.
    s_mismatch* parallel = connection(MISMATCH_MODIFY, "CHPID", "PROCA.10", "XCI", "XBAR01.1.in");
    s_mismatch* serial = connection(MISMATCH_MODIFY, "PATCHPRT", "CAB01P101.front", "PORT", "61.00");
    // On the parallel connection a receive loss of 0 holds anyway and gives 4, while 0.7 would
    // need a link owner and gives 5. "receive loss" and "PERMANENT" are recognised in any case,
    // but "Sequence" gives 4 and "sequence" 1. Blanks and tabs after a number are accepted: "2.25
    // \t" is stored as 2.25. With the unknown PROCZ.10 no cable owner is found.
    const Outcome cases[] = {
        {column(parallel, "receive loss", "0.5", "0"), 4,
         "modifyConnectFiberLink: receive loss=0.0 is implicit in non-serial connection CHPID:PROCA.10 --> "
         "XCI:XBAR01.1.in"},
        {column(parallel, "Receive Loss", "0.5", "0.7"), 5,
         "modifyConnectFiberLink: link owner not found for connection CHPID:PROCA.10 --> XCI:XBAR01.1.in"},
        {column(parallel, "PERMANENT", "No", "yes"), 3, nullptr},
        {column(parallel, "Sequence", "1", "2"), 4, nullptr},
        {column(parallel, "sequence", "1", "2"), 1, nullptr},
        {column(parallel, "Comment", "", "spare"), 3, nullptr},
        {column(serial, "Transmit Loss", "0", "2.25 \t"), 3, nullptr},
        {column(connection(MISMATCH_MODIFY, "CHPID", "PROCZ.10", "XCI", "XBAR01.1.in"), "Permanent", "No", "Yes"), 5,
         "modifyConnect: cable owner not found for connection CHPID:PROCZ.10 --> XCI:XBAR01.1.in"},
    };
    expectOutcomes(cases);
    EXPECT_TRUE(cmInt_isConnectionPermanent(ownerOf(parallel)));
    EXPECT_STREQ(ownerOf(parallel)->lpCable->szComment, "spare");
    EXPECT_FLOAT_EQ(ownerOf(serial)->lpTamboLink->fXmitLoss, 2.25F);
}

// The whole run over both connections of the patchport: its front moves
// from port 61.00 to 61.24 on a new cable C0999 in place of C0002, its back
// stays; the fixture's backout then gives the sample back byte for byte.
TEST_F(MismatchConnect, AWholeRunMovesTheConnectionAndLaysTheNewCable)
{
    using Rows = std::vector<std::vector<std::string>>;
    // The rows have to agree with the mismatches below: only the front's target differs between
    // the sides, 61.24 against 61.00, while the back's row is the same in both.
    const Rows local = {{"CHPID:PROCA.20", "PATCHPRT:CAB01P101.back", "No"},
                        {"PATCHPRT:CAB01P101.front", "PORT:61.24", "No"}};
    const Rows master = {{"CHPID:PROCA.20", "PATCHPRT:CAB01P101.back", "No"},
                         {"PATCHPRT:CAB01P101.front", "PORT:61.00", "No"}};
    KComp_RecList localRows(nullptr);
    KComp_RecList masterRows(nullptr);
    comparetest::fillList(localRows, "CONNECT", {"Source Unique Key", "Target Unique Key", "Permanent"}, local);
    comparetest::fillList(masterRows, "CONNECT", {"Source Unique Key", "Target Unique Key", "Permanent"}, master);
    KComp_ListWriter writer;
    ASSERT_EQ(writer.BuildAutoSelectChains(localRows, masterRows), 0);

    s_mismatch* moved = connection(MISMATCH_MODIFY, "PATCHPRT", "CAB01P101.front", "PORT", "61.24");
    // Set before the attributes are made, because column() copies the master's target from the
    // parent.
    moved->masterTarget = "61.00";
    s_mismatch* target = column(moved, "Target", "61.00", "61.24");
    s_mismatch* key = column(moved, "Target Unique Key", "PORT:61.00", "PORT:61.24");
    s_mismatch* cableId = column(moved, "Cable ID", "C0002", "C0999");
    // The switch is on for the run alone. No ASSERT stands between here and the deletion of the
    // selection context, so an early return cannot leave either behind.
    setInMcfMismatchResolution(1);
    mcf_applyList(records_.list());
    setInMcfMismatchResolution(0);
    AutoSel_DeleteCurrent();
    // The move is credited to the "Target" attribute and the new cable to "Cable ID", both 3; the
    // unique key and the object mismatch itself end with 4.
    EXPECT_EQ(key->resolution, 4);
    EXPECT_EQ(target->resolution, 3) << message(target);
    EXPECT_EQ(cableId->resolution, 3) << message(cableId);
    EXPECT_EQ(moved->resolution, 4) << message(moved);
    // Looked up after the run, because the port below owns the front's cable and that port is
    // another one now.
    tagCMINT* owner = getCableOwner(moved, 1);
    ASSERT_NE(owner, nullptr);
    ASSERT_NE(owner->lpCable, nullptr);
    EXPECT_STREQ(owner->lpCable->szName, "C0999");
    // The model's connections are the local side's: the front on 61.24, the
    // back still fed by the CHPID.
    const tagHEADER* port = getConnectionTarget("PATCHPRT", "CAB01P101.front", "PORT", "61.99");
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(port, findInHashTable("61.24", "PORT"));
    // As with 61.99 above, the target name given is one that does not exist. The lookup by name
    // then fails and the answer comes from following the source's cable, which is what has to be
    // checked here.
    const tagHEADER* back = getConnectionTarget("CHPID", "PROCA.20", "PATCHPRT", "CAB99P999.back");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back, findInHashTable("CAB01P101.back", "PATCHPRT"));
}

} // namespace
} // namespace maintest
