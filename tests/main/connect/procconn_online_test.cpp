// The Processor and CHPID Connections sheet against the HOM server
// stand-in in-process, on the controller dialogs' control unit 0100
// (CHPIDs 20 and 21 of P1 and 30 of P2, defined to P1, P2 and P3): OK
// applies the list in a unit of work named after the control unit. And a
// new channel path's CHPIDs given to the control units its CU interface
// reaches: a processor the unit is not defined to attached, the operation
// restarted and the definition asked, then each unit applied; from the
// target selection dialog, a restart that fails is absorbed by it.
#include "main/connect/procconn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include <plat/prsht.h>

#include "connect/target_rows.h"
#include "cuproc_fixture.h"
#include "di/find.h"
#include "di/objname.h"
#include "hi/hcuproc.h"
#include "hi/rhhrb.h"
#include "main/connect/conncontext.h"
#include "main/connect/connectcmds.h"
#include "main/connect/selectintf.h"
#include "main/ctrl/cuprocdefs.h"
#include "main/headerlistview.h"
#include "objs/oglobals.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "support/cable_hang.h"
#include "support/pools_fixture.h"
#include "support/sample_interfaces.h"
#include "support/upko_builder.h"
#include "unit_log.h"

namespace maintest {
namespace {

using Texts = std::vector<std::string>;

// Runs the connection code against an in-process host whose store must agree with the model. The
// tests follow one pattern: plant objects in the model, add the same ones to the host's store,
// queue the answers to dialogs and boxes, then make the call that raises them.
class ProcConnOnlineTest : public CuProcTest {
protected:
    // Gives the host's store the processors, CHPIDs and links that the inherited control unit has
    // in the model. P4 is not among them, so a test that needs it adds it to both sides.
    void SetUp() override
    {
        // Has to run first, because the builder below reads the inherited cu and host().
        CuProcTest::SetUp();
        // The host holds the links the model has.
        kwbtest::UpkoBuilder(host().server().store(), kUpko)
            .processor("P1")
            .processor("P2")
            .chpid("P1", 0, 0x20)
            .chpid("P1", 0, 0x21)
            .chpid("P2", 0, 0x30)
            .cuChpid(cu->ulCuNumber, "P1", 0x20)
            .cuChpid(cu->ulCuNumber, "P1", 0x21, 0x0C)
            .cuChpid(cu->ulCuNumber, "P2", 0x30);
        ready();
    }

    // P4's CHPID 40 cabled straight to the control unit's interface A: P4
    // reaches it and is not defined to it.
    tagHPROC* cabledP4()
    {
        // The planting gets a unit of its own, closed before a test calls context.begin(). That is
        // why P4 and its cable outlive the operation's backouts, and why tests that loop can reuse
        // one P4 in each round.
        uow_startNull(__FILE_NAME__, __LINE__);
        tagHPROC* p4 = proc("P4");
        tagHCHPID* chpid40 = bound(model.chpid(p4, 0x40, 0));
        // Index 0 twice picks the first interface of the segment's first CA, so the segment must
        // have at least one of each. The tests later reach the same cable through
        // kwbtest::firstCuInterfaceOf(cu).
        const tagSEGMENT* segment = HCu_findSegment(cu);
        const auto* ca = reinterpret_cast<const tagCA*>(vla_get(segment->vlaCAs, 0));
        kwbtest::hangCableEnd(chpid40->lpPath, reinterpret_cast<void*>(vla_get(ca->vlaCuInts, 0)));
        uow_end("");
        // The host learns of P4 and CHPID 40 but gets no cuChpid() link: making that link is left
        // to the code under test.
        kwbtest::UpkoBuilder(host().server().store(), kUpko).processor("P4").chpid("P4", 0, 0x40);
        ready();
        return p4;
    }

    // P4's definition as the planner types it.
    static void defineP4(kwbtest::Dialog& d)
    {
        // Call this from the handler of the definition dialog when the attachment should go
        // through. A test that wants the definition abandoned cancels that dialog instead.
        d.setText(PCUPROC_IDC_UNIT_ADDRESS, "00");
        d.setText(PCUPROC_IDC_UNITS, "8");
        d.setText(PCUPROC_IDC_CUADD, "1");
        d.ok();
    }

    // The next request of the function refused, or the reply of the
    // request after `skip` others cut off; the user reads
    // what the program says of it.
    void fail(uint32_t function, int skip, bool cut)
    {
        // The two modes use different arguments. A refusal looks only at the function and ignores
        // skip; a cut-off looks only at skip, counting requests of whatever function, and ignores
        // the function.
        if (!cut) {
            failNext(function);
            answerHostMessage();
            return;
        }
        HomFaults faults;
        faults.count = 1;
        faults.skip = skip;
        faults.dropAfter = 0;
        host().server().setFaults(faults);
        // No text is given for the box, so callers prove that it appeared by checking that
        // user.pending() is back to 0.
        user.answerBox(IDOK);
    }

    // A test begins this operation itself, passes it to the call under test and backs it out at
    // the end. The calls leave it active even after a successful OK, and this class has no
    // TearDown that would close it.
    ConnectionContext context;
};

// Covers both the check made before anything is sent and the apply that follows once the input is
// valid.
TEST_F(ProcConnOnlineTest, ARemovedChpidIsDisconnectedInAUnitNamedForTheControlUnit)
{
    context.begin();
    user.answerDialog(RCHPIDS_SUMMARY_PAGE, [&](kwbtest::Dialog& d) {
        // The page index counts from zero: 1 is P2's page, as the heading confirms. In the tests
        // that cable P4, index 3 is P4's page and 4 is the Summary.
        SendMessage(d.hwnd(), PSM_SETCURSEL, 1, 0);
        EXPECT_EQ(d.text(RCHPIDS_IDC_HEADING), "P2 CHPIDs connected to control unit 0100");
        d.select(RCHPIDS_IDC_CONNECTED, 0);
        d.click(RCHPIDS_IDC_REMOVE);
        // P2's definition counts a managed CHPID.
        EXPECT_EQ(d.text(RCHPIDS_IDC_MANAGED), "1");
        // The expected box is queued before OK is pressed because it is raised inside that call.
        // Removing CHPID 30 leaves P2 without a static connection while its managed count is still
        // 1, which is the combination the sheet rejects.
        user.answerBox(IDOK, {"Processor P2 has no static connections to control unit 0100, so the managed CHPID "
                              "count must be zero.",
                              std::nullopt, MB_OK | MB_ICONWARNING});
        d.ok();
        // The rejected OK must stop before the host is asked for anything, and the sheet stays
        // open so the count can be corrected and OK pressed again.
        EXPECT_EQ(sent(HRB_DISCONNECT), 0u);
        d.setText(RCHPIDS_IDC_MANAGED, "0");
        d.ok();
    });
    EXPECT_TRUE(rchpids_editProcessorConnections(window(), {cu}, &context));
    EXPECT_EQ(undoText(), "Undo connectivity changes to control unit 0100\tAlt+Backspace");
    EXPECT_EQ(HCuChpid_find(cu, chpid30), nullptr);
    // Applying ends the named unit and starts another, so the operation is still open here and the
    // test has to close it.
    EXPECT_TRUE(context.isActive());
    context.backout();
}

// Opening the attributes of a CHPID of an unattached processor attaches the processor at once,
// before the sheet's OK. Cancel therefore has real host changes to take back.
TEST_F(ProcConnOnlineTest, CancelAfterAnEarlyAttachmentBacksItOutAndTheCallerFindsAFreshOperation)
{
    tagHPROC* p4 = cabledP4();
    context.begin();
    // Wraps the sheet and the final backout together, so the requests sent in between must leave
    // no trace in the host's store.
    kwbtest::expectStoreUnchanged([&] {
        user.answerDialog(RCHPIDS_SUMMARY_PAGE, [&](kwbtest::Dialog& d) {
            SendMessage(d.hwnd(), PSM_SETCURSEL, 3, 0);
            EXPECT_EQ(d.text(RCHPIDS_IDC_HEADING), "P4 CHPIDs connected to control unit 0100");
            d.select(RCHPIDS_IDC_REACHABLE, 0);
            d.click(RCHPIDS_IDC_ADD);
            EXPECT_EQ(d.items(RCHPIDS_IDC_CONNECTED).size(), 1u);
            // Cleared after Add, so that the functions compared in the nested handler are just
            // those sent by the Attributes click.
            host().server().clearLog();
            // Queued before the click, since the definition dialog is raised and answered while
            // the click is still running.
            user.answerDialog(PCUHCU_EDIT_DEFINITION_DIALOG, [&](kwbtest::Dialog& definition) {
                // The Summary page, shown first, settled the attached
                // processors' entries and set the multiple-CU option off
                // for one control unit: no defaults are asked.
                EXPECT_EQ(requestedFunctions(), (std::vector<uint32_t>{HRB_CONNECT, HRB_PUTLINK}));
                EXPECT_NE(HCuProc_find(cu, reinterpret_cast<tagHCP*>(p4)), nullptr) << "attached first";
                definition.cancel();
            });
            d.click(RCHPIDS_IDC_ATTRIBUTES);
            d.cancel();
        });
        EXPECT_FALSE(rchpids_editProcessorConnections(window(), {cu}, &context));
        EXPECT_EQ(HCuProc_find(cu, reinterpret_cast<tagHCP*>(p4)), nullptr) << "backed out by the sheet";
        // The sheet backs out its own attachment and leaves a new operation running for the
        // caller, which then has to back it out.
        EXPECT_TRUE(context.isActive());
        context.backout();
    });
    expectNoUnitOpen();
}

// Four rounds: two requests, each refused once and cut off once. A round must leave P4 unattached,
// or the next one would have nothing to attach.
TEST_F(ProcConnOnlineTest, AHostRefusalOrALostReplyOfTheEarlyAttachmentIsShownAndTheOperationRestarted)
{
    tagHPROC* p4 = cabledP4();
    // The attachment's requests, each failed in turn once the CHPID is in.
    const std::vector<uint32_t> requests = {HRB_CONNECT, HRB_PUTLINK};
    for (bool cut : {false, true})
        for (size_t k = 0; k < requests.size(); ++k) {
            SCOPED_TRACE((cut ? "reply cut off at request " : "request refused: ") + std::to_string(k + 1));
            context.begin();
            kwbtest::expectStoreUnchanged([&] {
                user.answerDialog(RCHPIDS_SUMMARY_PAGE, [&](kwbtest::Dialog& d) {
                    SendMessage(d.hwnd(), PSM_SETCURSEL, 3, 0);
                    d.select(RCHPIDS_IDC_REACHABLE, 0);
                    d.click(RCHPIDS_IDC_ADD);
                    host().server().clearLog();
                    // A cut-off reply counts the two requests that open
                    // the host's change first.
                    fail(requests[k], static_cast<int>(k) + 2, cut);
                    // The click tries the attachment, meets the fault, shows it and restarts the
                    // operation without opening a definition dialog; none is queued here.
                    d.click(RCHPIDS_IDC_ATTRIBUTES);
                    EXPECT_EQ(user.pending(), 0u) << "the failure was shown";
                    EXPECT_EQ(HCuProc_find(cu, reinterpret_cast<tagHCP*>(p4)), nullptr);
                    EXPECT_TRUE(context.isActive()) << "restarted";
                    d.cancel();
                });
                EXPECT_FALSE(rchpids_editProcessorConnections(window(), {cu}, &context));
                EXPECT_TRUE(context.isActive());
                context.backout();
            });
            expectNoUnitOpen();
            // Removes the fault settings so that the next round's sheet opens against a host that
            // answers normally.
            host().server().setFaults(HomFaults{});
        }
}

// Switching to the Summary page triggers the attachment too. The two rounds check that P4's row
// appears whether or not the host accepted it.
TEST_F(ProcConnOnlineTest, TheSummaryAttachesANewProcessorFirstAndListsItAlsoWhenTheHostRefuses)
{
    tagHPROC* p4 = cabledP4();
    for (bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "refused" : "attached");
        context.begin();
        // Declared outside the handler because the rows are checked after the sheet has closed.
        Texts rows;
        user.answerDialog(RCHPIDS_SUMMARY_PAGE, [&](kwbtest::Dialog& d) {
            SendMessage(d.hwnd(), PSM_SETCURSEL, 3, 0);
            d.select(RCHPIDS_IDC_REACHABLE, 0);
            d.click(RCHPIDS_IDC_ADD);
            host().server().clearLog();
            if (refused)
                fail(HRB_CONNECT, 0, false);
            SendMessage(d.hwnd(), PSM_SETCURSEL, 4, 0);
            EXPECT_EQ(user.pending(), 0u);
            // One request is expected in both rounds: the log counts a refused request as well.
            EXPECT_EQ(sent(HRB_CONNECT), 1u) << "the attachment asked for first";
            EXPECT_EQ(HCuProc_find(cu, reinterpret_cast<tagHCP*>(p4)) != nullptr, !refused);
            EXPECT_TRUE(context.isActive());
            // The list is read through its own parent window rather than through the sheet's
            // handle.
            rows = kwbtest::Dialog(GetParent(d.item(RCHPIDS_SUM_IDC_LIST))).items(RCHPIDS_SUM_IDC_LIST);
            d.cancel();
        });
        rchpids_editProcessorConnections(window(), {cu}, &context);
        context.backout();
        expectNoUnitOpen();
        ASSERT_FALSE(rows.empty());
        // P4 has to be the last row. Comparing rfind with start position 0 to 0 is a prefix test,
        // and the search below looks for CHPID 40 at the start of a later column.
        EXPECT_EQ(rows.back().rfind("P4\t", 0), 0u) << rows.back();
        EXPECT_NE(rows.back().find("\t40"), std::string::npos) << rows.back();
    }
}

// The list edited on one sheet is applied to the whole group, with one undoable unit for each
// control unit.
TEST_F(ProcConnOnlineTest, OkAppliesTheListToEachControlUnitOfTheGroupInAUnitOfItsOwn)
{
    tagSEGMENT* segment = HCu_findSegment(cu);
    const std::vector<tagHCU*> group = {cu, addTo(segment, 0x101), addTo(segment, 0x102)};
    context.begin();
    UnitLog units;
    // Marked after begin(), so the expected log opens with the end of 0100's unit and not with the
    // start of the operation.
    units.mark();
    user.answerDialog(RCHPIDS_SUMMARY_PAGE, [&](kwbtest::Dialog& d) {
        SendMessage(d.hwnd(), PSM_SETCURSEL, 1, 0);
        d.select(RCHPIDS_IDC_CONNECTED, 0);
        d.click(RCHPIDS_IDC_REMOVE);
        d.setText(RCHPIDS_IDC_MANAGED, "0");
        d.ok();
    });
    EXPECT_TRUE(rchpids_editProcessorConnections(window(), group, &context));
    // Each end is followed by a start, so there is an open unit for the next control unit, and
    // after 0102 one for the caller to back out.
    EXPECT_EQ(units.units(), (Texts{"end 'connectivity changes to control unit 0100'", "start",
                                    "end 'connectivity changes to control unit 0101'", "start",
                                    "end 'connectivity changes to control unit 0102'", "start"}));
    for (const tagHCU* unit : group) {
        // CHPID 20 was on 0100 from the beginning, while 0101 and 0102 gain it here. CHPID 30 was
        // removed on the sheet, so none of the three may have it.
        EXPECT_NE(HCuChpid_find(unit, chpid20), nullptr) << std::hex << unit->ulCuNumber;
        EXPECT_EQ(HCuChpid_find(unit, chpid30), nullptr) << std::hex << unit->ulCuNumber;
    }
    context.backout();
}

// The sheet's OK is not atomic over a group: units finished before the failure stay applied, and a
// second OK carries on from there.
TEST_F(ProcConnOnlineTest, AHostRefusalAtTheSecondControlUnitKeepsTheFirstAppliedAndTheNextOkAppliesTheRest)
{
    tagSEGMENT* segment = HCu_findSegment(cu);
    const std::vector<tagHCU*> group = {cu, addTo(segment, 0x101), addTo(segment, 0x102)};
    context.begin();
    UnitLog units;
    units.mark();
    user.answerDialog(RCHPIDS_SUMMARY_PAGE, [&](kwbtest::Dialog& d) {
        SendMessage(d.hwnd(), PSM_SETCURSEL, 1, 0);
        d.select(RCHPIDS_IDC_CONNECTED, 0);
        d.click(RCHPIDS_IDC_REMOVE);
        d.setText(RCHPIDS_IDC_MANAGED, "0");
        // 0100 only loses a CHPID: the first connection is 0101's.
        failNext(HRB_CONNECT);
        answerHostMessage();
        d.ok();
        // The first end and start are 0100's success; the backout and start are 0101's failed
        // attempt and the restart.
        EXPECT_EQ(units.units(),
                  (Texts{"end 'connectivity changes to control unit 0100'", "start", "backout", "start"}));
        EXPECT_EQ(HCuChpid_find(cu, chpid30), nullptr) << "0100 stays applied";
        EXPECT_EQ(HCuChpid_find(group[1], chpid20), nullptr);
        // The same sheet is still open and its list is kept, so OK can simply be pressed again,
        // now with no fault waiting.
        d.ok();
    });
    EXPECT_TRUE(rchpids_editProcessorConnections(window(), group, &context));
    // 0100 is ended only once in the whole log: the second OK adds units for 0101 and 0102 alone.
    EXPECT_EQ(units.units(), (Texts{"end 'connectivity changes to control unit 0100'", "start", "backout", "start",
                                    "end 'connectivity changes to control unit 0101'", "start",
                                    "end 'connectivity changes to control unit 0102'", "start"}));
    for (const tagHCU* unit : group)
        EXPECT_NE(HCuChpid_find(unit, chpid20), nullptr) << std::hex << unit->ulCuNumber;
    context.backout();
    expectNoUnitOpen();
}

// The attachment is made twice. The first is a trial that the restart backs out before the
// definition is asked for; the lasting one belongs to the unit named after the control unit.
TEST_F(ProcConnOnlineTest, APathsNewProcessorIsAttachedRestartedAndDefinedBeforeTheUnitGetsItsChpid)
{
    tagHPROC* p4 = cabledP4();
    const ConnectionInterface a(kwbtest::firstCuInterfaceOf(cu));
    const ConnectionInterface path = a.getLogicalConnection();
    tagHCHPID* chpid40 = path_findHChpid(reinterpret_cast<tagPATH*>(path.getObject()));
    // The source is set before begin() and the target after it, the order the other tests of
    // connect_updateControlUnits and main_confirmAffectedCUs follow too.
    context.setSource(a.getObject(), 0);
    context.begin();
    context.setTarget(path.getObject(), 0);
    UnitLog units;
    units.mark();
    host().server().clearLog();
    user.answerDialog(PCUHCU_EDIT_DEFINITION_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_FALSE(requestedFunctions().empty()) << "P4 attached first";
        // Checked while the dialog is open: the log already holds the backout and the new start,
        // so the planner types the definition with P4 unattached.
        EXPECT_EQ(units.units(), (Texts{"backout", "start"})) << "and backed out by the restart";
        EXPECT_EQ(HCuProc_find(cu, reinterpret_cast<tagHCP*>(p4)), nullptr);
        defineP4(d);
    });
    EXPECT_TRUE(connect_updateControlUnits(window(), {cu}, context));
    EXPECT_NE(HCuProc_find(cu, reinterpret_cast<tagHCP*>(p4)), nullptr);
    EXPECT_NE(HCuChpid_find(cu, chpid40), nullptr);
    EXPECT_EQ(units.units(), (Texts{"backout", "start", "end 'connectivity changes to control unit 0100'", "start"}));
    EXPECT_TRUE(context.isCommitted());
    context.backout();
}

// Here a failure undoes the group as a whole, unlike the sheet's OK, which keeps the units applied
// before the failure.
TEST_F(ProcConnOnlineTest, ARefusalAtTheSecondOfThreeUnitsRestartsTheOperationWithTheCableKept)
{
    cabledP4();
    tagSEGMENT* segment = HCu_findSegment(cu);
    const std::vector<tagHCU*> group = {cu, addTo(segment, 0x101), addTo(segment, 0x102)};
    const ConnectionInterface a(kwbtest::firstCuInterfaceOf(cu));
    const ConnectionInterface path = a.getLogicalConnection();
    tagHCHPID* chpid40 = path_findHChpid(reinterpret_cast<tagPATH*>(path.getObject()));
    context.setSource(a.getObject(), 0);
    context.begin();
    context.setTarget(path.getObject(), 0);
    UnitLog units;
    user.answerDialog(PCUHCU_EDIT_DEFINITION_DIALOG, [&](kwbtest::Dialog& d) {
        // Log and mark are reset inside the handler so that the trial attachment made before the
        // dialog does not count towards the two connections expected below.
        host().server().clearLog();
        units.mark();
        // The first unit's connection passes, the second's is refused.
        failNext(HRB_CONNECT, 1);
        answerHostMessage();
        defineP4(d);
    });
    EXPECT_FALSE(connect_updateControlUnits(window(), group, context));
    // One connection passed for 0100 and one was refused for 0101, so 0102 was never tried.
    EXPECT_EQ(sent(HRB_CONNECT), 2u);
    EXPECT_EQ(units.units().back(), "start") << "restarted";
    EXPECT_EQ(units.units().at(units.units().size() - 2), "backout");
    EXPECT_FALSE(hiHOMUpdateWasMade()) << "no update left pending";
    EXPECT_EQ(a.getLogicalConnection(), path) << "the cable stays";
    // This includes 0100, whose own connection had been accepted by the host.
    for (const tagHCU* unit : group)
        EXPECT_EQ(HCuChpid_find(unit, chpid40), nullptr) << std::hex << unit->ulCuNumber;
    context.backout();
}

// SELECT_TARGETS: interface A, serial and cabled to P1's CHPID 20, moved by Standard
// to P4's free CHPID 40. The new processor is attached and the operation
// restarted, and the restart's disconnect from CHPID 20 is refused: the
// dialog absorbs that failure and stays open, the model and the host as
// before the connect.
TEST_F(ProcConnOnlineTest, ARestartFailureOfTheConnectLeavesTheTargetDialogOpenAndNothingChanged)
{
    // P4 is planted by hand instead of with cabledP4(), because CHPID 40 must stay free and the
    // interface must hang on CHPID 20.
    uow_startNull(__FILE_NAME__, __LINE__);
    tagHPROC* p4 = proc("P4");
    tagHCHPID* chpid40 = bound(model.chpid(p4, 0x40, 0));
    tagCUINT* cuInt = kwbtest::firstCuInterfaceOf(cu);
    cuInt->cm.lInterfaceType = INTTYPE_SERIAL;
    const ConnectionInterface a(cuInt);
    kwbtest::hangCableEnd(chpid20->lpPath, cuInt);
    uow_end("");
    // As with the model, the host's store gets the new CHPID without a link to the control unit.
    kwbtest::UpkoBuilder(host().server().store(), kUpko).processor("P4").chpid("P4", 0, 0x40);
    ready();
    const ConnectionInterface target(reinterpret_cast<tagPHYSOBJ*>(chpid40->lpPath), 0);
    bool open = false;
    user.answerDialog(SELTARGETS_DIALOG, [&](kwbtest::Dialog& d) {
        d.select(SELECTINTF_IDC_LIST, interfaceRow(d, target));
        failNext(HRB_DISCONNECT, 1);
        answerHostMessage();
        host().server().clearLog();
        // The store check surrounds only the click, so the first disconnect, which the host
        // accepted, must already be undone when the click returns.
        expectStoreUnchanged([&] { d.click(SELECTINTF_IDC_STANDARD); });
        EXPECT_EQ(sent(HRB_DISCONNECT), 2u) << "the first cut, the restart's refused";
        // Recorded inside the handler, since the window is gone once run() returns. The cancel is
        // sent only if the dialog is still there to take it.
        open = IsWindow(d.hwnd()) && IsWindowVisible(d.hwnd());
        if (open)
            d.cancel();
    });
    SelectRegularTargetDialog dialog;
    bool cancelled = false;
    // Leaving through Cancel gives 0 and sets the flag, which also shows that the failed connect
    // was not reported as a choice.
    EXPECT_EQ(dialog.run(window(), a.getObject(), &cancelled), 0);
    EXPECT_TRUE(open) << "the failure absorbed";
    EXPECT_TRUE(cancelled);
    // The cable is back on CHPID 20, with the link to it restored and P4 not attached.
    EXPECT_EQ(a.getLogicalConnection().getObject(), reinterpret_cast<tagPHYSOBJ*>(chpid20->lpPath));
    EXPECT_EQ(HCuProc_find(cu, reinterpret_cast<tagHCP*>(p4)), nullptr);
    EXPECT_NE(HCuChpid_find(cu, chpid20), nullptr);
    EXPECT_FALSE(hiHOMUpdateWasMade()) << "no update left pending";
}

// Once some units are connected, that work is committed and can't be cancelled any more, so the
// button changes its text.
TEST_F(ProcConnOnlineTest, ConnectingSomeOfTheAffectedUnitsTurnsCancelIntoClose)
{
    tagHPROC* p4 = cabledP4();
    tagSEGMENT* segment = HCu_findSegment(cu);
    addTo(segment, 0x101);
    addTo(segment, 0x102);
    const ConnectionInterface a(kwbtest::firstCuInterfaceOf(cu));
    context.setSource(a.getObject(), 0);
    context.begin();
    context.setTarget(a.getLogicalConnection().getObject(), 0);
    // With the option off the dialog preselects only its first row, so Connect handles one of the
    // three units. It is set to 1 again before the test ends.
    setMultiCus(0);
    user.answerDialog(AFFECTEDCUS_DIALOG, [&](kwbtest::Dialog& d) {
        auto* list = dynamic_cast<ObjectListView<tagHCU*>*>(WinControl::fromHwnd(d.item(AFFECTEDCUS_IDC_LIST)));
        // A fatal assertion returns only from this handler, not from the test body, so the code
        // after the dialog still runs.
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->getAllObjects().size(), 3u);
        ASSERT_EQ(list->getSelectedObjects().size(), 1u) << "the option off: the first row";
        EXPECT_EQ(d.text(IDCANCEL), "Cancel");
        user.answerDialog(PCUHCU_EDIT_DEFINITION_DIALOG, [](kwbtest::Dialog& definition) { defineP4(definition); });
        d.click(AFFECTEDCUS_IDC_CONNECT);
        EXPECT_EQ(d.text(IDCANCEL), "Close") << "committed";
        EXPECT_EQ(list->getAllObjects().size(), 3u) << "reloaded";
        d.cancel();
    });
    // True although the dialog was left through IDCANCEL, because one unit had been connected by
    // then.
    EXPECT_TRUE(main_confirmAffectedCUs(window(), context));
    EXPECT_NE(HCuProc_find(cu, reinterpret_cast<tagHCP*>(p4)), nullptr);
    setMultiCus(1);
    context.backout();
}

// The requests of an OK that applies the list without P2's CHPID 30 to
// control units 0100, 0101 and 0102 (ApplyFaultTest fails each in turn):
// the host's change opened, 0100's link to 30 cut, then for each new unit
// its attachments read and its CHPIDs connected.
const std::vector<uint32_t> kGroupApply = {
    HRB_IVIEW,   HRB_INITCHANGE, HRB_DISCONNECT, HRB_GETLINK, HRB_GETLINK, HRB_CONNECT, HRB_CONNECT,
    HRB_CONNECT, HRB_GETLINK,    HRB_GETLINK,    HRB_CONNECT, HRB_CONNECT, HRB_CONNECT,
};

// The parameter is a pair: whether the reply is cut off instead of the request refused, and a
// zero-based index into kGroupApply. The plain TEST_F on this fixture must not call GetParam(), as
// it has no parameter.
class ApplyFaultTest : public ProcConnOnlineTest, public ::testing::WithParamInterface<std::tuple<bool, size_t>> {
protected:
    void SetUp() override
    {
        // The base fixture goes first because the group is built around its cu.
        ProcConnOnlineTest::SetUp();
        tagSEGMENT* segment = HCu_findSegment(cu);
        group = {cu, addTo(segment, 0x101), addTo(segment, 0x102)};
    }
    // OK with P2's CHPID 30 removed on the sheet of 0100, 0101 and 0102;
    // `beforeOk` sets the fault.
    bool applyGroup(const std::function<void()>& beforeOk)
    {
        user.answerDialog(RCHPIDS_SUMMARY_PAGE, [&](kwbtest::Dialog& d) {
            SendMessage(d.hwnd(), PSM_SETCURSEL, 1, 0);
            d.select(RCHPIDS_IDC_CONNECTED, 0);
            d.click(RCHPIDS_IDC_REMOVE);
            d.setText(RCHPIDS_IDC_MANAGED, "0");
            // Order matters: the log is cleared, then the fault set, then OK pressed. Counting
            // thus starts at OK's first request, which is index 0 of kGroupApply.
            host().server().clearLog();
            beforeOk();
            d.ok();
            // A successful OK closes the sheet. After a failure it stays open and has to be
            // cancelled, or the call that shows it would not return.
            if (IsWindowVisible(d.hwnd())) {
                EXPECT_TRUE(context.isActive()) << "restarted";
                d.cancel();
            }
        });
        return rchpids_editProcessorConnections(window(), group, &context);
    }

    std::vector<tagHCU*> group;
};

// Pins the sequence that the parameterised test indexes into. If the requests of an OK change,
// this test fails and kGroupApply must be updated, or the faults would hit other requests than
// intended.
TEST_F(ApplyFaultTest, OkOfAGroupSendsTheRequestsTheFaultLineFails)
{
    context.begin();
    ASSERT_TRUE(applyGroup([] {}));
    std::vector<uint32_t> functions;
    for (const HomLoggedRequest& r : host().server().requests())
        functions.push_back(r.function);
    EXPECT_EQ(functions, kGroupApply);
    context.backout();
}

TEST_P(ApplyFaultTest, ARefusedRequestOrACutOffReplyIsShownAndTheOperationRestarted)
{
    const auto [cut, k] = GetParam();
    ASSERT_LT(k, kGroupApply.size());
    // Counts the earlier requests of the same function, because a refusal is aimed by function.
    // For k = 10, an HRB_CONNECT, three come before it at indexes 5 to 7, so three are let through
    // and the fourth is refused.
    const int same =
        static_cast<int>(std::count(kGroupApply.begin(), kGroupApply.begin() + static_cast<long>(k), kGroupApply[k]));
    context.begin();
    applyGroup([&, cut = cut, k = k] {
        if (cut) {
            // A cut-off counts requests of all functions, so k itself is the number to skip.
            // Nothing is added for the two opening requests, as kGroupApply already contains them.
            fail(kGroupApply[k], static_cast<int>(k), true);
        } else {
            failNext(kGroupApply[k], same);
            answerHostMessage();
        }
    });
    EXPECT_EQ(user.pending(), 0u) << "the failure was shown";
    EXPECT_TRUE(context.isActive());
    context.backout();
    expectNoUnitOpen();
}

// Indexes 2 to 12 in both modes make 22 cases.
INSTANTIATE_TEST_SUITE_P(EachRequest, ApplyFaultTest,
                         // The first two open the session's change on the host.
                         ::testing::Combine(::testing::Bool(), ::testing::Range<size_t>(2, kGroupApply.size())),
                         [](const ::testing::TestParamInfo<std::tuple<bool, size_t>>& info) {
                             // Builds names such as CutOffRequest3 for (true, 2), numbering from
                             // one. GoogleTest needs the names to be unique and free of spaces and
                             // punctuation.
                             return std::string(std::get<0>(info.param) ? "CutOff" : "Refused") + "Request" +
                                    std::to_string(std::get<1>(info.param) + 1);
                         });

} // namespace
} // namespace maintest
