// The connect in the program on a copy of the bundled sample, standalone:
// DASD07's first CU interface, its cable taken off in the model, selected
// with the mouse; Connect... of its context menu lists PROCA's and PROCB's
// paths and the directors' sockets; Physical Only to a free socket of
// SWCH_61 with an anonymous trunk connects it as one undo entry; Delete on
// the interface disconnects it again. A tape controller's freed parallel
// interface connected to the crossbar link of another one asks its place on
// the daisy-chained cable. DASD01's two connected interfaces opened
// together in the multiple connect show where they stand; DASD07's first
// two interfaces, freed, connected together to SWCH_62's free ports 24 and
// 25 make one undo entry, and its undo takes both connections away. The
// dynamic switch of twenty of the sample's CHPIDs, as a multiple connect of
// switch ports to their paths would ask it, shows sixteen a page. A second
// control unit in DASD07's segment, as a refresh would bring it: its first
// interface's connect asks which of the two control units to connect.
#include "program_fixture.h"

#include <optional>
#include <string>
#include <vector>

#include <plat/gdi.h>
#include <plat/menu.h>
#include <plat/msgbox.h>
#include <plat/wm.h>

#include "di/bind.h"
#include "di/cable.h"
#include "di/cmint.h"
#include "di/connect.h"
#include "di/dirsoc.h"
#include "di/find.h"
#include "di/hiterat.h"
#include "di/join.h"
#include "di/objbar.h"
#include "graf/hittest.h"
#include "graf/zoom.h"
#include "hi/hobj.h"
#include "main/cmdids.h"
#include "main/connect/conncontext.h"
#include "main/connect/connectcmds.h"
#include "main/connect/selectintf.h"
#include "main/connect/selmult.h"
#include "main/explb.h"
#include "main/headerlistview.h"
#include "main/uow.h"
#include "main/wincontrol.h"
#include "objs/msgcat.h"
#include "objs/oclcpp.h"
#include "objs/op.h"
#include "support/sample_additions.h"
#include "support/sample_interfaces.h"

namespace {

using marlocktest::ProgramTest;

// Each test scripts a whole session ahead of time. It queues steps on user (idle actions, menu
// choices, dialog and box answers) in the order the program will need them, and run(path), called
// last, opens the plan and plays them. The steps share the test's local variables by reference, so
// records found in an early step can be checked in a later one; those locals have to outlive run.
// The helpers here find records in the loaded model, click the diagram or read dialog rows, so
// they belong inside steps and not in the test body before run.
class ConnectProgram : public ProgramTest {
protected:
    static HWND display() { return state().display; }
    // A failed ASSERT here returns from this helper alone: the calling step carries on, and the
    // steps queued after it still wait for their menus and dialogs. The failure is recorded all
    // the same.
    static void openContextMenu(const void* object)
    {
        const std::optional<POINT> p = diagramPoint(object);
        ASSERT_TRUE(p.has_value()) << "the diagram shows the interface";
        // The left click selects the object and the right click then opens the menu on the
        // selection. The clock moves on a second before each press, so that no press falls within
        // the usual double-click time of the one before.
        for (auto [down, up] : {std::pair{WM_LBUTTONDOWN, WM_LBUTTONUP}, std::pair{WM_RBUTTONDOWN, WM_RBUTTONUP}}) {
            plat_userAdvanceClock(1000);
            plat_userMouse(display(), down, p->x, p->y);
            plat_userMouse(display(), up, p->x, p->y);
        }
    }
    // The text comes back as the menu holds it, with the accelerator after a tab, so expected
    // strings have to end in "\tAlt+Backspace". The buffer starts zeroed: an item that is not
    // found gives an empty string.
    static std::string undoText()
    {
        char text[300] = {};
        GetMenuString(GetMenu(state().mainWindow), IDM_EDIT_UNDO, text, sizeof text, MF_BYCOMMAND);
        return text;
    }
    // The interface taken off its cable in the model, as a planner's
    // earlier session would have left it.
    static void freeInterface(tagCUINT* cuInt)
    {
        // The disconnect has a unit of its own, closed before returning. The connect a test makes
        // afterwards is therefore a separate unit, and undoing it leaves the interface free
        // instead of bringing the old cable back.
        uow_startNull(__FILE_NAME__, __LINE__);
        disconnectPhysically(ConnectionInterface(cuInt));
        uow_end("");
    }
    // The first socket of SWCH_61 that nothing is plugged into; null for none.
    static ConnectionInterface freeSocketOf61()
    {
        // The cast relies on the type asked for: records of TYPE_DIRSOC are tagDIRSOC, reached
        // through their header.
        for (tagHEADER* r : op_recordsOf(TYPE_DIRSOC)) {
            const ConnectionInterface ci(reinterpret_cast<tagDIRSOC*>(r));
            // rfind with position 0 can match at the start alone, so this is a "begins with" test;
            // a name that has SWCH_61 further in is passed over.
            if (!ci.isConnected() && ci.getShortName().rfind("SWCH_61", 0) == 0)
                return ci;
        }
        return {};
    }
    // The row whose text ends so; -1 when none.
    static int rowOf(kwbtest::Dialog& d, const std::string& end)
    {
        // Rows are read afresh on each call, because opening a container adds rows and shifts the
        // numbers of those below it. A row number from before a double click should not be reused
        // after it.
        const std::vector<kwbtest::DrawnRow> rows = d.drawnRows(SELECTINTF_IDC_LIST);
        for (size_t i = 0; i < rows.size(); ++i) {
            const std::string& t = rows[i].text;
            // The length is compared first, as the subtraction would wrap round for a row shorter
            // than the ending. Callers put the tabs in the ending: "\t\t" before a socket's name
            // keeps a longer name with the same last letters from matching, and "+\t" finds a
            // container that is still closed.
            if (t.size() >= end.size() && t.compare(t.size() - end.size(), end.size(), end) == 0)
                return static_cast<int>(i);
        }
        return -1;
    }
};

TEST_F(ConnectProgram, AFreeCuInterfaceIsConnectedToASocketAndDisconnectedAgain)
{
    const std::string path = tempDir() + "/plan.kwb";
    writeFile(path, readFile(KWB_SAMPLE_FILE));
    startStandalone();
    tagCUINT* source = nullptr;
    ConnectionInterface socket;
    // The model is there once run has opened the plan, so the records are looked up in the first
    // idle step and not in the test body.
    user.whenIdle([&] {
        source = kwbtest::sampleCuInterface("DASD07", 0);
        freeInterface(source);
        // Looked up after the source is freed, so the socket is one that is free at the moment the
        // dialog opens.
        socket = freeSocketOf61();
        ASSERT_FALSE(socket.isNull());
        openContextMenu(source);
    });
    user.choosePopup(IDM_POPUP_CUINT_CONNECT);
    user.answerDialog(SELTARGETS_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(SELTARGETS_IDC_HEADING),
                  "Select the target to be connected to " + ConnectionInterface(source).getShortName());
        // The leading "+" makes this check two things: that the container is listed, and that it
        // starts out closed.
        for (const char* container : {"PROCA 2964", "PROCB.0", "PROCB.1", "SWCH_61 2032", "SWCH_62 2032"})
            EXPECT_GE(rowOf(d, std::string("+\t") + container), 0) << container;
        // The sockets get rows of their own once their switch is opened, so the double click has
        // to come before the search for the socket's row.
        d.doubleClick(SELECTINTF_IDC_LIST, rowOf(d, "+\tSWCH_61 2032"));
        const int row = rowOf(d, "\t\t" + socket.getSpanName());
        ASSERT_GE(row, 0);
        d.select(SELECTINTF_IDC_LIST, row);
        // The kind of cable is picked before the button that carries out the connect; the type
        // checked afterwards, CABLE_MM_TRUNK, comes from this choice.
        d.click(SELTARGETS_IDC_ANONYMOUS_TRUNK);
        d.click(SELECTINTF_IDC_CHOOSE);
    });
    user.whenIdle([&] {
        const ConnectionInterface ci(source);
        EXPECT_EQ(ci.getLogicalConnection(), socket);
        ASSERT_NE(ci.getConnectionCable(), nullptr);
        EXPECT_EQ(ci.getConnectionCable()->sCableType, CABLE_MM_TRUNK);
        EXPECT_EQ(undoText(), "Undo connect " + ci.getShortName() + "\tAlt+Backspace");
        openContextMenu(source);
    });
    user.choosePopup(IDM_POPUP_CUINT_DISCONNECT);
    // Disconnect asks for confirmation first, and nothing is cut until the box is answered with
    // Yes.
    user.answerBox(IDYES);
    user.whenIdle([&] { EXPECT_FALSE(ConnectionInterface(source).isConnected()); });
    closeAndConfirm();
    EXPECT_EQ(run(path), 0);
}

// A connected interface opens the dialog on its present connection and
// may be moved to another target: Physical Only to a free socket of
// SWCH_61 cuts its old connection first, in the same unit, which Undo
// takes back.
TEST_F(ConnectProgram, AConnectedCuInterfaceMovesToAnotherSocketInOneUnit)
{
    const std::string path = tempDir() + "/plan.kwb";
    writeFile(path, readFile(KWB_SAMPLE_FILE));
    startStandalone();
    tagCUINT* source = nullptr;
    ConnectionInterface before;
    ConnectionInterface socket;
    user.whenIdle([&] {
        source = kwbtest::sampleCuInterface("DASD07", 1);
        before = ConnectionInterface(source).getLogicalConnection();
        // The test is about moving a connection, so a source without one would make it
        // meaningless; it stops here instead.
        ASSERT_FALSE(before.isNull());
        socket = freeSocketOf61();
        ASSERT_FALSE(socket.isNull());
        openContextMenu(source);
    });
    user.choosePopup(IDM_POPUP_CUINT_CONNECT);
    user.answerDialog(SELTARGETS_DIALOG, [&](kwbtest::Dialog& d) {
        const int present = d.selection(SELECTINTF_IDC_LIST);
        ASSERT_GE(present, 0);
        // The dialog opens with the present target selected and its container already open, which
        // is why the row can be read without a double click.
        EXPECT_EQ(d.drawnRows(SELECTINTF_IDC_LIST).at(static_cast<size_t>(present)).text,
                  "\t\t" + before.getSpanName());
        // If the present connection is itself in SWCH_61, that switch is already open and has no
        // "+" row. rowOf then gives -1 and the double click is left out, since it would close the
        // switch and hide the sockets.
        if (const int closed = rowOf(d, "+\tSWCH_61 2032"); closed >= 0)
            d.doubleClick(SELECTINTF_IDC_LIST, closed);
        const int row = rowOf(d, "\t\t" + socket.getSpanName());
        ASSERT_GE(row, 0);
        EXPECT_FALSE(d.drawnRows(SELECTINTF_IDC_LIST).at(static_cast<size_t>(row)).grey);
        d.select(SELECTINTF_IDC_LIST, row);
        d.click(SELECTINTF_IDC_CHOOSE);
    });
    user.whenIdle([&] {
        EXPECT_EQ(ConnectionInterface(source).getLogicalConnection(), socket);
        // Looked at from the old socket's side: the move has to clear both ends of the former
        // connection, not just point the source elsewhere.
        EXPECT_FALSE(before.isConnected()) << "the old connection cut";
        EXPECT_EQ(undoText(), "Undo connect " + ConnectionInterface(source).getShortName() + "\tAlt+Backspace");
        user.command(state().mainWindow, IDM_EDIT_UNDO);
    });
    // A step of its own, so that the Undo command has been carried out before the model is looked
    // at. One Undo has to restore the old connection and free the new socket, which shows that
    // both changes were in one unit.
    user.whenIdle([&] {
        EXPECT_EQ(ConnectionInterface(source).getLogicalConnection(), before) << "undone";
        EXPECT_FALSE(socket.isConnected());
    });
    closeAndConfirm();
    EXPECT_EQ(run(path), 0);
}

TEST_F(ConnectProgram, AParallelInterfaceJoiningAChainIsAskedItsPlace)
{
    const std::string path = tempDir() + "/plan.kwb";
    writeFile(path, readFile(KWB_SAMPLE_FILE));
    startStandalone();
    tagCUINT* first = nullptr;
    tagCUINT* joining = nullptr;
    ConnectionInterface link;
    user.whenIdle([&] {
        first = kwbtest::sampleCuInterface("TAPE01", 0);
        joining = kwbtest::sampleCuInterface("TAPE02", 0);
        // The link is found through the interface already on it, and it stays occupied: the dialog
        // has to accept a connected target here, because parallel interfaces share a cable.
        link = ConnectionInterface(first).getLogicalConnection();
        freeInterface(joining);
        // The connect is called directly and not through the menu. Its dialogs run inside this
        // call, and the steps queued next answer them while this one has not yet returned.
        main_connectCmInt(state().mainWindow, &joining->cm.hdr, nullptr);
    });
    user.answerDialog(SELTARGETS_DIALOG, [&](kwbtest::Dialog& d) {
        d.doubleClick(SELECTINTF_IDC_LIST, rowOf(d, "+\tXBAR01"));
        const int row = rowOf(d, "\t\t" + link.getSpanName());
        ASSERT_GE(row, 0);
        d.select(SELECTINTF_IDC_LIST, row);
        d.click(SELECTINTF_IDC_CHOOSE);
    });
    user.answerDialog(CABLEPOS_DIALOG, [&](kwbtest::Dialog& d) {
        picture("POSITIONINT");
        EXPECT_EQ(d.items(CABLEPOS_IDC_LIST).size(), 3u);
        // The preselected place is the end of the chain. Choosing row 1 instead puts the newcomer
        // ahead of TAPE01's interface, so it becomes sub-interface 0 of the cable, as checked
        // below.
        EXPECT_EQ(d.selection(CABLEPOS_IDC_LIST), 2) << "after TAPE01's";
        d.select(CABLEPOS_IDC_LIST, 1);
        d.ok();
    });
    user.whenIdle([&] {
        const tagPHYSOBJ* cable = link.getConnectionObject();
        // The count is asserted before sub-interface 0 is read, and it shows that TAPE01's
        // interface kept its place on the cable when the second one joined.
        ASSERT_EQ(logcableSrc_getnSubCmInts(cable), 2);
        EXPECT_EQ(cmInt_logSub(logcableSrc_getSubCmInt(cable, 0)), &joining->cm.hdr) << "first on the cable";
    });
    closeAndConfirm();
    EXPECT_EQ(run(path), 0);
}

TEST_F(ConnectProgram, AControllersConnectedInterfacesShowTheirLinksInTheMultipleConnect)
{
    const std::string path = tempDir() + "/plan.kwb";
    writeFile(path, readFile(KWB_SAMPLE_FILE));
    startStandalone();
    std::vector<std::string> expected;
    user.whenIdle([&] {
        OclTemplate<tagHEADER> sources(4);
        for (int32_t i = 0; i < 2; ++i) {
            tagCUINT* cuInt = kwbtest::sampleCuInterface("DASD01", i);
            sources.add(&cuInt->cm.hdr);
            char text[RINGSTRING_SIZE] = {};
            // The expected rows are put together before the dialog opens, from the same object bar
            // text and the peer's short name, in the order in which the sources are added; the
            // list has to show them in that order.
            objectBarText(cuInt, text, sizeof text, OBJBAR_QUALIFIED | OBJBAR_ATTRIBUTES);
            expected.push_back(std::string(text) + "  -  " +
                               ConnectionInterface(cuInt).getLogicalConnection().getShortName() + "  *");
        }
        main_connectMultiple(state().mainWindow, sources.getOcl(), 2, nullptr, CONNECT_MULTIPLE_CU_INTERFACES);
    });
    // With connected sources a message box comes before the dialog, so its answer is queued first.
    // The test with freed interfaces gets no such box.
    user.answerBox(IDOK);
    user.answerDialog(SELMULT_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(SELMULT_IDC_SOURCE_HEADING),
                  "Selected Controller Interfaces of Controller DASD01 to be connected");
        EXPECT_EQ(d.text(SELTARGETS_IDC_HEADING),
                  "Select the target interface(s) to be connected to Controller DASD01");
        EXPECT_EQ(d.items(SELMULT_IDC_SOURCES), expected);
        // Asserted before the two elements are indexed, as the vector is filled in an earlier step
        // that may have stopped halfway.
        ASSERT_EQ(expected.size(), 2u);
        EXPECT_NE(expected[0].find("SWCH_61"), std::string::npos);
        EXPECT_NE(expected[1].find("SWCH_62"), std::string::npos);
        EXPECT_TRUE(d.visible(SELMULT_IDC_NOTE));
        picture("SELECT_MULTIPLE-controller");
        d.cancel();
    });
    closeAndConfirm();
    EXPECT_EQ(run(path), 0);
}

TEST_F(ConnectProgram, TwoFreedInterfacesAreConnectedToFreePortsUnderOneUndoEntry)
{
    const std::string path = tempDir() + "/plan.kwb";
    writeFile(path, readFile(KWB_SAMPLE_FILE));
    startStandalone();
    std::vector<ConnectionInterface> sockets;
    std::vector<tagCUINT*> sources;
    user.whenIdle([&] {
        tagDIR* swch62 = nullptr;
        // A director may have no switch assigned, so the pointer is tested before the switch
        // number is read.
        for (tagHEADER* r : op_recordsOf(TYPE_DIR))
            if (reinterpret_cast<tagDIR*>(r)->lpHSwitch != nullptr &&
                reinterpret_cast<tagDIR*>(r)->lpHSwitch->ulSwitchNum == 0x62)
                swch62 = reinterpret_cast<tagDIR*>(r);
        ASSERT_NE(swch62, nullptr);
        for (int32_t port : {0x24, 0x25}) {
            tagDIRSOC* socket = dir_findDirSoc(swch62, port);
            ASSERT_NE(socket, nullptr);
            // Both ports have to be free in the sample as it stands; nothing here frees them.
            ASSERT_FALSE(ConnectionInterface(socket).isConnected());
            sockets.emplace_back(socket);
        }
        // DASD07's first two interfaces, their cables taken off in the model.
        OclTemplate<tagHEADER> objects(2);
        for (int32_t i = 0; i < 2; ++i) {
            sources.push_back(kwbtest::sampleCuInterface("DASD07", i));
            freeInterface(sources.back());
            objects.add(&sources.back()->cm.hdr);
        }
        main_connectMultiple(state().mainWindow, objects.getOcl(), 2, nullptr, CONNECT_MULTIPLE_CU_INTERFACES);
    });
    user.answerDialog(SELMULT_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(SELMULT_IDC_SOURCE_HEADING),
                  "Selected Controller Interfaces of Controller DASD07 to be connected");
        d.doubleClick(SELECTINTF_IDC_LIST, rowOf(d, "+\tSWCH_62 2032"));
        // Each pass pairs one source with one target and assigns them: source 0 with port 0x24,
        // source 1 with port 0x25. The target row is searched for again each time, as an
        // assignment may change the list.
        for (int s = 0; s < 2; ++s) {
            const int row = rowOf(d, "\t\t" + sockets[static_cast<size_t>(s)].getSpanName());
            ASSERT_GE(row, 0) << sockets[static_cast<size_t>(s)].getShortName();
            d.select(SELMULT_IDC_SOURCES, s);
            d.select(SELECTINTF_IDC_LIST, row);
            d.click(SELMULT_IDC_ASSIGN);
        }
        d.click(SELTARGETS_IDC_ANONYMOUS_CABLE);
        d.click(SELECTINTF_IDC_CHOOSE);
    });
    user.whenIdle([&] {
        for (size_t s = 0; s < 2; ++s)
            EXPECT_EQ(ConnectionInterface(sources[s]).getLogicalConnection(), sockets[s]) << s;
        // One unit covers both connects, and its menu text names the source connected last, here
        // sources[1].
        EXPECT_EQ(undoText(), "Undo connect " + ConnectionInterface(sources[1]).getShortName() + "\tAlt+Backspace");
        uow_backoutMenuUOW();
    });
    user.whenIdle([&] {
        // A single backout has to leave both sources free. They do not return to their original
        // cables, because those were taken off in earlier units.
        for (tagCUINT* cuInt : sources)
            EXPECT_FALSE(ConnectionInterface(cuInt).isConnected());
    });
    closeAndConfirm();
    EXPECT_EQ(run(path), 0);
}

// The sample's CHPIDs are no Tambo CHPIDs, so no connect of its switch
// ports asks: twenty of them put to the dialog as that connect puts them.
TEST_F(ConnectProgram, TheDynamicSwitchOfTwentyChpidsIsAskedSixteenAPage)
{
    const std::string path = tempDir() + "/plan.kwb";
    writeFile(path, readFile(KWB_SAMPLE_FILE));
    startStandalone();
    std::vector<DynamicSwitchChange> changes;
    bool cancelled = false;
    // The starting values of result and cancelled differ from those expected at the end, so a
    // dialog that was never asked cannot pass unnoticed.
    int32_t result = -1;
    user.whenIdle([&] {
        for (tagHEADER* r : op_recordsOf(TYPE_HCHPID)) {
            auto* chpid = reinterpret_cast<tagHCHPID*>(r);
            if (changes.size() == 20)
                break;
            const bool given = chpid->eDynamicSwIdPresent == 'Y';
            // A CHPID without a dynamic switch gets 'N' and -1; one that has 0x61 gets 'Y' and 97,
            // the same number as a signed value. The last value is the switch proposed for each of
            // them.
            changes.push_back({chpid, given ? uint32_t{'Y'} : uint32_t{'N'}, chpid->ulDynamicSwId,
                               given ? static_cast<int32_t>(chpid->ulDynamicSwId) : -1, 0x61});
        }
        ASSERT_EQ(changes.size(), 20u);
        // Returns once the dialog is closed, so result and cancelled are set by the time the
        // checks after run read them.
        result = multtarg_askDynamicSwitches(state().mainWindow, changes, 0x61, &cancelled);
    });
    std::string heading;
    bool nextEnabled = false, lastRowShown = true;
    user.answerDialog("DYNAMICSWITCHCHANGE", [&](kwbtest::Dialog& d) {
        heading = d.text(1023);
        nextEnabled = d.enabled(3104);
        picture("DYNAMICSWITCHCHANGE");
        d.click(3104);
        // Read after the click on 3104, when page 2 is showing. Twenty records at sixteen a page
        // leave four for it, in rows 0 to 3, so the control of row 15 has to be disabled.
        lastRowShown = d.enabled(3130 + 15);
        d.cancel();
    });
    closeAndConfirm();
    EXPECT_EQ(run(path), 0);
    EXPECT_EQ(heading, "Set the target switch SWCH_61 as dynamic switch for all CHPIDs:");
    EXPECT_TRUE(nextEnabled) << "twenty records: a second page";
    EXPECT_FALSE(lastRowShown) << "page 2 shows records 16-19 only";
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(cancelled);
}

TEST_F(ConnectProgram, TheControlUnitsOfASegmentWithTwoAreAskedWhichToConnect)
{
    const std::string path = tempDir() + "/plan.kwb";
    writeFile(path, readFile(KWB_SAMPLE_FILE));
    startStandalone();
    // Starts as true because false is expected: the check fails if the question is never reached.
    bool confirmed = true;
    std::string focus;
    size_t rows = 0;
    user.whenIdle([&] {
        tagCUINT* cuInt = kwbtest::sampleCuInterface("DASD07", 0);
        OclTemplate<tagHCU> reached(4);
        cuInt_HCuSet(cuInt, reached.getOclRef());
        ASSERT_EQ(reached.size(), 1) << "every segment of the sample holds one control unit";
        // The second control unit is added before the context begins, so it is already in the
        // segment when the affected ones are gathered.
        kwbtest::addControlUnitBeside(reached.at(0));
        ConnectionContext context;
        context.setSource(reinterpret_cast<tagPHYSOBJ*>(cuInt), 0);
        context.begin();
        context.setTarget(kwbtest::sampleInterfaceNamed("PROCA.20").getObject(), 0);
        confirmed = main_confirmAffectedCUs(state().mainWindow, context);
        // The connect was refused, so a context that is still active is backed out here and the
        // program can close with no unit left open.
        if (context.isActive())
            context.backout();
    });
    user.answerDialog(AFFECTEDCUS_DIALOG, [&](kwbtest::Dialog& d) {
        focus = d.text(AFFECTEDCUS_IDC_FOCUS);
        // The cast gives null if the control is not a list of control units; rows then stays 0 and
        // the check for two fails without a crash.
        auto* list = dynamic_cast<ObjectListView<tagHCU*>*>(WinControl::fromHwnd(d.item(AFFECTEDCUS_IDC_LIST)));
        rows = list != nullptr ? list->getAllObjects().size() : 0;
        picture("AFFECTED_CNTLUNITS");
        d.cancel();
    });
    closeAndConfirm();
    EXPECT_EQ(run(path), 0);
    EXPECT_FALSE(confirmed) << "cancelled";
    EXPECT_EQ(rows, 2u);
    // Just the beginning is compared, since more of the interface's name follows the controller's.
    EXPECT_EQ(focus.rfind("Controller interface under focus: DASD07", 0), 0u) << focus;
}

} // namespace
