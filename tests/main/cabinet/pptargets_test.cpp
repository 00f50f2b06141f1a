// The patchport target selection on the bundled sample, standalone: the free
// second row of CAB01's panel P1 (CAB01P109 ...) connected from its front
// to the sockets of director SWCH_61, one at a time or as a range; the
// remembered choices, the heading texts, the range's refusals and
// questions, and Cancel in Assign Cable. On the connection dialogs' small
// model, the instances of a spanned CHPID.
#include "main/cabinet/pptargets.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/msgbox.h>

#include "connect/target_rows.h"
#include "di/cabinet.h"
#include "di/connect.h"
#include "di/conntype.h"
#include "di/ifcontainer.h"
#include "di/machine.h"
#include "di/newdel.h"
#include "di/objbar.h"
#include "di/panel.h"
#include "di/path.h"
#include "hostdlg_fixture.h"
#include "main/connect/cabledlg.h"
#include "main/uow.h"
#include "objs/msgcat.h"
#include "objs/op.h"
#include "support/assert_hook.h"
#include "support/cable_hang.h"
#include "support/connection_fixture.h"

namespace maintest {
namespace {

// Shared by the insertion question and the keep-the-connections question; the range refusal and
// the spanned CHPID message are matched with an OK button style instead.
constexpr UINT kPptargetsQuestion = MB_YESNO | MB_ICONQUESTION;

// The dialog run over the sources; its result, Connect all and cancelled.
struct PptargetsRun {
    // 1 when a connection was made and kept, 0 when the dialog ended without one, for example
    // after a refused range or a No.
    int result = 0;
    bool all = false;
    bool cancelled = false;
};

// The run is modal, so the answers to the dialog and to the boxes it raises must be queued on the
// fixture's user before this call. Each run gets a new dialog object; choices that reappear in a
// later run are therefore remembered outside the object.
PptargetsRun runTargets(HWND owner, const std::vector<ConnectionInterface>& sources, bool contiguous = true)
{
    PptargetsRun out;
    SelectPatchportTargetsDialog dialog;
    out.result = dialog.run(owner, sources, contiguous, &out.all, &out.cancelled);
    return out;
}

// Selects the target (expanding its container) and presses Physical
// Only, or double-clicks it (which presses it even when it is disabled).
void choose(kwbtest::Dialog& d, const ConnectionInterface& target, bool doubleClick = false)
{
    // The row number holds only for the list as it is expanded now, so it is looked up for each
    // choice rather than kept by the caller.
    const int row = interfaceRow(d, target);
    d.select(SELECTINTF_IDC_LIST, row);
    if (doubleClick)
        d.doubleClick(SELECTINTF_IDC_LIST, row);
    else
        d.click(SELECTINTF_IDC_CHOOSE);
}

// Runs the dialog against the sample's real cabinet and director. Tests take targets by index from
// `sockets`, whose order is the one that Connect all follows, and find suitable places with
// socketRun instead of fixed addresses.
class PatchportTargetsTest : public HostDialogTest {
protected:
    PatchportTargetsTest() : HostDialogTest(DialogConfig::standalone) {}
    void SetUp() override
    {
        // The base fixture comes first, since the store is filled and searched below. The sample
        // is read inside a unit of work that is ended and dropped before a test looks at the undo
        // text.
        HostDialogTest::SetUp();
        uow_startNull(__FILE_NAME__, __LINE__);
        ASSERT_TRUE(kwbtest::readSampleFile());
        uow_end("");
        dropUnits();
        p1 = cabinet_getPanel(cabinet_find("CAB01"), 0);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use p1
        // without checking it again.
        ASSERT_NE(p1, nullptr);
        // SWCH_61's sockets in the list's order.
        const ConnectionInterface any = freeSocketOf("SWCH_61");
        // One free socket is enough to find the container, which then lists its connected sockets
        // as well. The interfaces are copied by value, so `sockets` does not depend on the
        // container's pointers after the factories are reset.
        std::vector<ConnectionInterface*> all;
        ConnectableObjTypeTable::getContainerFactory(TYPE_DIRSOC).findContainer(any)->getInterfaces(all);
        for (const ConnectionInterface* ci : all)
            sockets.push_back(*ci);
        // The lookup above went through static factory state; it is reset so that a test's dialogs
        // do not start from what SetUp left there.
        ConnectableObjTypeTable::resetFactories();
    }
    void TearDown() override
    {
        dropUnits();
        HostDialogTest::TearDown();
    }
    // The front of the second row's patchport in that column.
    ConnectionInterface front(int column) const
    {
        // Row 1 is the second row and interface 0 the front; interface 1 would be the back. P1 has
        // eight columns and counts row first, so column 0 is CAB01P109 and column 1 is CAB01P110.
        return ConnectionInterface(reinterpret_cast<tagPHYSOBJ*>(panel_getPatchport(p1, 1, column)), 0);
    }
    // The order matters: Connect all joins the k-th source to the k-th target counted from the
    // chosen one. fronts(3) gives CAB01P109, CAB01P110 and CAB01P111.
    std::vector<ConnectionInterface> fronts(int count) const
    {
        std::vector<ConnectionInterface> out;
        for (int column = 0; column < count; ++column)
            out.push_back(front(column));
        return out;
    }
    // The first socket index from which `free` sockets in a row are free and,
    // with `thenConnected`, the one after them is connected.
    size_t socketRun(size_t free, bool thenConnected = false) const
    {
        // The bound keeps sockets[i + free] inside the vector when the connected follower is
        // wanted: with 10 sockets, free = 1 and thenConnected, i ends at 8 and the last socket
        // read is 9. Adding on the left avoids the unsigned wraparound that size() - free would
        // give for a short list.
        for (size_t i = 0; i + free + (thenConnected ? 1 : 0) <= sockets.size(); ++i) {
            bool fits = true;
            for (size_t k = 0; k < free; ++k)
                fits = fits && !sockets[i + k].isConnected();
            if (thenConnected)
                fits = fits && sockets[i + free].isConnected();
            if (fits)
                return i;
        }
        // ADD_FAILURE is used because a fatal assertion cannot return from a function with a
        // result. The test goes on with index 0 but is already marked as failed.
        ADD_FAILURE() << "no such run of SWCH_61's sockets";
        return 0;
    }
    static kwbtest::BoxMatch box(const std::string& text, std::optional<UINT> style = std::nullopt)
    {
        return kwbtest::BoxMatch{text, std::nullopt, style};
    }
    // Queues the answer to one Assign Cable dialog, so a range needs one answer for each cable it
    // asks about.
    void assignCable(const char* id)
    {
        // The lambda keeps the pointer, not the text, and runs only when the dialog opens; the id
        // must live until then. The callers pass string literals.
        user.answerDialog(CABLEEDIT_DIALOG, [id](kwbtest::Dialog& d) {
            d.setText(CABLEEDIT_IDC_ID, id);
            d.ok();
        });
    }

    tagPANEL* p1 = nullptr;
    // Neighbours in this vector are neighbours for Connect all, which is why the tests can expect
    // target at + k for source k.
    std::vector<ConnectionInterface> sockets;
};

// The runs build on each other. The first changes both offered choices and connects; the second
// must offer those choices, changes them again and cancels; the third must still offer the first
// run's, which shows that the cancelled ones were dropped.
TEST_F(PatchportTargetsTest, TheFirstRunOffersAPermanentTrunkAndLaterRunsTheLastCompletedConnectsChoices)
{
    // A free target is needed, since a connected one would raise the insertion question, for which
    // no answer is queued.
    const ConnectionInterface socket = sockets[socketRun(1)];
    user.answerDialog(SELTARGETS_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(SELTARGETS_IDC_HEADING), "Select the target to be connected to front of CAB01P109");
        EXPECT_EQ(SelectInterfaceDialog::current()->getShownTypes(),
                  (std::set<OBJTYPEID>{TYPE_PATH, TYPE_DIRSOC, TYPE_CUINT, TYPE_CONNECTOR, TYPE_PORT}));
        EXPECT_TRUE(d.checked(SELTARGETS_IDC_PERMANENT));
        EXPECT_TRUE(d.checked(SELTARGETS_IDC_ANONYMOUS_TRUNK));
        EXPECT_FALSE(d.enabled(SELECTINTF_IDC_STANDARD)) << "only Physical Only connects";
        // The box was checked, so this click clears it; the connection is then expected not to be
        // permanent.
        d.click(SELTARGETS_IDC_PERMANENT);
        d.click(SELTARGETS_IDC_LABELED_CABLE);
        choose(d, socket);
    });
    // Needed because a labeled cable was chosen: the run opens Assign Cable before it returns.
    assignCable("PPT001");
    PptargetsRun first = runTargets(window(), {front(0)});
    EXPECT_EQ(first.result, 1);
    EXPECT_FALSE(first.cancelled);
    EXPECT_EQ(front(0).getConnectedInterface(), socket);
    EXPECT_FALSE(front(0).isPermanentlyConnected());
    ASSERT_NE(front(0).getConnectionCable(), nullptr);
    EXPECT_STREQ(front(0).getConnectionCable()->szName, "PPT001");
    EXPECT_EQ(undoText(), "Undo patchport connection(s)\tAlt+Backspace");
    // A cancelled run keeps what it was offered from being remembered.
    for (const char* what : {"after the connect", "after a cancelled run"}) {
        SCOPED_TRACE(what);
        user.answerDialog(SELTARGETS_DIALOG, [&](kwbtest::Dialog& d) {
            EXPECT_FALSE(d.checked(SELTARGETS_IDC_PERMANENT));
            EXPECT_TRUE(d.checked(SELTARGETS_IDC_LABELED_CABLE));
            EXPECT_FALSE(d.checked(SELTARGETS_IDC_ANONYMOUS_TRUNK));
            // These clicks set values that differ from the remembered ones; without them the next
            // pass could not tell a forgotten choice from an unchanged one.
            d.click(SELTARGETS_IDC_PERMANENT);
            d.click(SELTARGETS_IDC_ANONYMOUS_CABLE);
            d.cancel();
        });
        PptargetsRun next = runTargets(window(), {front(1)});
        EXPECT_EQ(next.result, 0);
        EXPECT_TRUE(next.cancelled);
    }
}

TEST_F(PatchportTargetsTest, AFreeSideLeadingSomewhereIsNamedWithItsDestination)
{
    const ConnectionInterface socket = sockets[socketRun(1)];
    uow_startNull(__FILE_NAME__, __LINE__);
    // Interface 1 is the back of CAB01P110. Its front stays free while the link behind it now ends
    // at the socket, the one situation here that gives a "leading to" text.
    connectPatchport(ConnectionInterface(front(1).getObject(), 1), socket);
    uow_end("");
    dropUnits();
    // CAB01P101 is already cabled in the sample. A side that is itself connected keeps its plain
    // name, even though its other side leads somewhere too.
    const ConnectionInterface cabled(reinterpret_cast<tagPHYSOBJ*>(panel_getPatchport(p1, 0, 0)), 0);
    ASSERT_TRUE(cabled.isConnected());
    struct Case {
        const char* what;
        ConnectionInterface ci;
        std::string text;
    };
    const Case cases[] = {
        {"its back cabled", front(1), "CAB01P110 leading to " + socket.getShortName()},
        {"free on both sides", front(0), front(0).getName()},
        {"itself connected", cabled, cabled.getName()},
        {"no patchport", socket, socket.getName()},
    };
    // The dialog is never run here; the text is worked out from the interface alone.
    SelectPatchportTargetsDialog dialog;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(dialog.getInterfaceText(c.ci), c.text);
    }
}

TEST_F(PatchportTargetsTest, ConnectAllTakesTheTargetsFollowersAndRefusesARangeThatRunsOut)
{
    // Three free sockets in a row, so that none of the range's targets raises the insertion
    // question.
    const size_t at = socketRun(3);
    user.answerDialog(SELTARGETS_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(SELTARGETS_IDC_CONNECT_ALL), "Connect &all 3 interfaces");
        d.click(SELTARGETS_IDC_CONNECT_ALL);
        d.click(SELTARGETS_IDC_ANONYMOUS_CABLE);
        choose(d, sockets[at]);
    });
    PptargetsRun run = runTargets(window(), fronts(3));
    EXPECT_EQ(run.result, 1);
    EXPECT_TRUE(run.all);
    // Source 0 must be on the chosen socket, source 1 on the next and source 2 on the one after,
    // in the list's order.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(front(k).getConnectedInterface(), sockets[at + static_cast<size_t>(k)]) << k;
    EXPECT_EQ(undoText(), "Undo patchport connection(s)\tAlt+Backspace");
    // Takes back the three connections, so the refusal below starts from free fronts again.
    uow_backoutMenuUOW();

    // The last socket but one has a single follower.
    const ConnectionInterface nearEnd = sockets[sockets.size() - 2];
    // Three sources need the target and two followers, but only one follower is left. The refusal
    // must come before the first connection is made, not after the two that would fit.
    expectStoreUnchanged([&] {
        user.answerDialog(SELTARGETS_DIALOG, [&](kwbtest::Dialog& d) {
            d.click(SELTARGETS_IDC_CONNECT_ALL);
            choose(d, nearEnd, true);
            EXPECT_TRUE(IsWindow(d.hwnd()));
            // The refusal leaves the dialog open, so it has to be closed here for the run to
            // return.
            d.cancel();
        });
        user.answerBox(IDOK, box("The complete range of patchports cannot be connected because " +
                                     nearEnd.getShortName() + " has only 1 subsequent interfaces.",
                                 MB_OK | MB_ICONWARNING));
        EXPECT_EQ(runTargets(window(), fronts(3)).result, 0);
    });
}

TEST_F(PatchportTargetsTest, ATargetOutsideEveryContainerIsAnInternalFailure)
{
    uow_startNull(__FILE_NAME__, __LINE__);
    // A machine no processor runs on: no container lists its paths.
    tagPATH* loose = path_addToMachine(0x7E, INTTYPE_SERIAL, machine_saveNew(MACHINE_STYLE_CORVELL, "LOOSE"));
    uow_end("");
    dropUnits();
    SelectPatchportTargetsDialog dialog;
    // The followers are taken from the target's container; without one there is no order to
    // follow, and this must be reported as an internal failure instead of passing for an empty
    // range.
    EXPECT_INTERNAL_FAILURE(main_followingInterfaces(dialog, ConnectionInterface(loose)));
    // This lookup ran outside a dialog, so the factories are reset by hand, as in SetUp.
    ConnectableObjTypeTable::resetFactories();
}

// The question of an insertion comes before any change, for the chosen
// target or, with Connect all, any target of the range.
TEST_F(PatchportTargetsTest, AnInsertionIsAskedAboutAndNoChangesNothing)
{
    // A free socket directly followed by a connected one. The single source aims at the second of
    // the pair. The range of two aims at the first, which is free itself, so its question appears
    // only if the followers are checked too.
    const size_t before = socketRun(1, true);
    struct Case {
        const char* what;
        int sources;
        ConnectionInterface target;
        const char* question;
    };
    const Case cases[] = {
        {"one source, a connected target", 1, sockets[before + 1],
         "This connection involves an insertion into an existing Fiber link. Is this what you want?"},
        {"a range whose second target is connected", 2, sockets[before],
         "At least one of the connections involves an insertion into an existing Fiber link. Is this what you want?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectStoreUnchanged([&] {
            user.answerDialog(SELTARGETS_DIALOG, [&](kwbtest::Dialog& d) {
                if (c.sources > 1)
                    d.click(SELTARGETS_IDC_CONNECT_ALL);
                // The question is raised and answered No inside this call; the expectation after
                // it therefore sees the dialog as the answer left it.
                choose(d, c.target);
                EXPECT_TRUE(IsWindow(d.hwnd())) << "the dialog stays";
                d.cancel();
            });
            user.answerBox(IDNO, box(c.question, kPptargetsQuestion));
            EXPECT_EQ(runTargets(window(), fronts(c.sources)).result, 0);
        });
    }
}

// Cancel in Assign Cable: with a range the side whose cable was cancelled
// is taken back before the question, Yes keeps the earlier ones; with one
// source, Yes keeps the connection without a cable.
TEST_F(PatchportTargetsTest, CancelInAssignCableAsksWhetherToKeepTheSettledConnections)
{
    // Both sockets must be free, or the insertion question would come before Assign Cable.
    const size_t at = socketRun(2);
    struct Case {
        const char* what;
        int sources;
        int answer;
        const char* question;
        // Expected state of each source's front after the run, in source order. "range, keep" is
        // {true, false}: the first side keeps its settled cable and the second is taken back.
        std::vector<bool> connected;
    };
    const Case cases[] = {
        {"range, keep",
         2,
         IDYES,
         "You canceled the cable editing after some of the connections succeeded.\r\nDo you want to keep the "
         "successful connections?",
         {true, false}},
        {"range, discard",
         2,
         IDNO,
         "You canceled the cable editing after some of the connections succeeded.\r\nDo you want to keep the "
         "successful connections?",
         {false, false}},
        {"one, keep",
         1,
         IDYES,
         "You canceled the cable editing after the connection succeeded.\r\nDo you want to keep the connection?",
         {true}},
        {"one, discard",
         1,
         IDNO,
         "You canceled the cable editing after the connection succeeded.\r\nDo you want to keep the connection?",
         {false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        user.answerDialog(SELTARGETS_DIALOG, [&](kwbtest::Dialog& d) {
            if (c.sources > 1)
                d.click(SELTARGETS_IDC_CONNECT_ALL);
            d.click(SELTARGETS_IDC_LABELED_CABLE);
            choose(d, sockets[at]);
            // Only No returns to the target dialog, which must then be cancelled. After Yes the
            // dialog ends by itself with result 1.
            if (c.answer == IDNO) {
                EXPECT_TRUE(IsWindow(d.hwnd()));
                d.cancel();
            }
        });
        // Queued ahead of the cancelling answer below: in a range the first Assign Cable is
        // completed with PPT002 and the second is cancelled. A single source has just the
        // cancelled one.
        if (c.sources > 1)
            assignCable("PPT002");
        user.answerDialog(CABLEEDIT_DIALOG, [](kwbtest::Dialog& d) { d.cancel(); });
        user.answerBox(c.answer, box(c.question, kPptargetsQuestion));
        const PptargetsRun run = runTargets(window(), fronts(c.sources));
        EXPECT_EQ(run.result, c.answer == IDYES ? 1 : 0);
        EXPECT_EQ(run.cancelled, c.answer == IDNO);
        for (size_t k = 0; k < c.connected.size(); ++k)
            EXPECT_EQ(front(static_cast<int>(k)).isConnected(), c.connected[k]) << k;
        if (c.answer == IDYES) {
            EXPECT_EQ(undoText(), "Undo patchport connection(s)\tAlt+Backspace");
            const tagCABLE* cable = front(0).getConnectionCable();
            // Compares two truth values: the cable must be PPT002 for the range and must not be
            // for the single source, where a null cable also passes.
            EXPECT_EQ(cable != nullptr && std::string(cable->szName) == "PPT002", c.sources > 1)
                << "the first side's cable was settled";
            // A kept connection would occupy the same front and socket in the next case, so it is
            // undone. The No cases have nothing to undo.
            uow_backoutMenuUOW();
        }
        EXPECT_FALSE(front(0).isConnected());
    }
}

// The small model with a cabinet of one 1 x 2 panel: P1's CHPID 40 spanned
// into channel subsystems 0, 1 and 3, a path for each instance.
class SpannedPatchportTargetsTest : public HostDialogTest {
protected:
    SpannedPatchportTargetsTest() : HostDialogTest(DialogConfig::standalone) {}
    void SetUp() override
    {
        HostDialogTest::SetUp();
        // Reset before the model is built and again in TearDown, so that lookups do not carry
        // entries from one store's objects over to the next.
        hifind_resetLookupTables();
        uow_startNull(__FILE_NAME__, __LINE__);
        model.build();
        // Gives each instance the path that pathOf reads, so it must run before a test uses
        // pathOf.
        model.pathPerSpannedInstance();
        tagCABINET* cabinet = cabinet_create("CABX", "", "", "", 1);
        panel = cabinet_addPanel(cabinet, "A", 1, 2, CABINET_BUILTIN_FORMATS[0], "", true);
        uow_end("");
        dropUnits();
    }
    void TearDown() override
    {
        dropUnits();
        hifind_resetLookupTables();
        HostDialogTest::TearDown();
    }
    ConnectionInterface source() const
    {
        return ConnectionInterface(reinterpret_cast<tagPHYSOBJ*>(panel_getPatchport(panel, 0, 0)), 0);
    }
    // The argument is an index into model.spanned, not a channel subsystem number: index 2 is the
    // instance in CSS 3.
    ConnectionInterface pathOf(size_t instance) const { return ConnectionInterface(model.spanned[instance]->lpPath); }

    kwbtest::ConnectionFixture model;
    tagPANEL* panel = nullptr;
};

// The rounds share one store. The cable hung in the second round stays for the two runs after the
// loop, so those also take place with CSS 1 cabled.
TEST_F(SpannedPatchportTargetsTest, ASpannedChpidIsCabledAtItsFirstOrItsLowestCabledInstance)
{
    // Eligible instances by channel subsystem, before and after the CSS-1
    // instance's path was cabled.
    const std::vector<bool> eligible[] = {{true, false, false}, {true, true, false}};
    for (int cabled = 0; cabled < 2; ++cabled) {
        SCOPED_TRACE(cabled ? "CSS 1 cabled" : "none cabled");
        if (cabled) {
            uow_startNull(__FILE_NAME__, __LINE__);
            // Cables the middle instance. The first must stay eligible and the CSS-1 one becomes
            // so, while CSS 3 is neither the first nor the lowest cabled.
            kwbtest::hangCableEnd(model.spanned[1]->lpPath, kwbtest::ConnectionFixture::dirPort(model.dir1A, 0x07));
            uow_end("");
            dropUnits();
        }
        user.answerDialog(SELTARGETS_DIALOG, [&](kwbtest::Dialog& d) {
            for (size_t i = 0; i < model.spanned.size(); ++i) {
                SCOPED_TRACE("CSS " + std::to_string(model.spanned[i]->ulCssId));
                const int row = interfaceRow(d, pathOf(i));
                // Stops on a negative row before it is cast to an unsigned index for the drawn
                // rows.
                ASSERT_GE(row, 0);
                EXPECT_EQ(!d.drawnRows(SELECTINTF_IDC_LIST).at(static_cast<size_t>(row)).grey, eligible[cabled][i]);
                d.select(SELECTINTF_IDC_LIST, row);
                // The button must agree with the drawing: a grey row leaves Physical Only
                // disabled.
                EXPECT_EQ(d.enabled(SELECTINTF_IDC_CHOOSE), eligible[cabled][i]);
            }
            d.cancel();
        });
        runTargets(window(), {source()});
    }
    // The CSS-3 instance chosen anyway: told, nothing changed.
    char text[RINGSTRING_SIZE] = {};
    // The message ends with the instance's object bar text, so the expected wording is built from
    // the same source instead of being spelled out.
    objectBarText(model.spanned[2], text, sizeof text, OBJBAR_ATTRIBUTES);
    expectStoreUnchanged([&] {
        user.answerDialog(SELTARGETS_DIALOG, [&](kwbtest::Dialog& d) {
            const int row = interfaceRow(d, pathOf(2));
            d.select(SELECTINTF_IDC_LIST, row);
            // Physical Only is disabled for this row, so a double-click is the way to reach the
            // check behind it.
            d.doubleClick(SELECTINTF_IDC_LIST, row);
            d.cancel();
        });
        user.answerBox(IDOK, {std::string("You must connect the patchport to the lowest instance of the spanned CHPID "
                                          "P1.3.") +
                                  text + ".",
                              std::nullopt, MB_OK | MB_ICONINFORMATION});
        runTargets(window(), {source()});
    });
    // The first instance is taken.
    user.answerDialog(SELTARGETS_DIALOG, [&](kwbtest::Dialog& d) { choose(d, pathOf(0)); });
    // No box is queued: the first instance is accepted without a message although the cable hangs
    // on the CSS-1 instance.
    EXPECT_EQ(runTargets(window(), {source()}).result, 1);
    EXPECT_EQ(source().getConnectedInterface(), pathOf(0));
}

} // namespace
} // namespace maintest
