// The port matrix editor's commands on CFG1 of director 1A: the pair
// states and the toggle, the series of port edits, proposed port names,
// Save As, Activate, storing with "Save and E&xit" and Cancel's question.
#include <gtest/gtest.h>

#include <plat/msgbox.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "di/distart.h"
#include "main/dir/portmatrixdlg.h"
#include "main/uow.h"
#include "pmxdlg_fixture.h"
#include "support/pools_fixture.h"

namespace maintest {
namespace {

// Drives the port matrix editor through its buttons and messages and checks what each command
// leaves in the working copy, the stored configuration, the undo text and the fake host's log.
// Each test hands edit() a body that runs inside the open dialog. Answers to nested dialogs and
// message boxes must be queued before the click that raises them. The dircfg_ functions act on one
// current session: within the body that is the editor's working copy, and after edit() a test has
// to start a session of its own to read the configuration that way.
constexpr char kLoseChanges[] =
    "You are about to lose the changes you have made to this switch configuration. Is this what you want?\n\n"
    "Click Yes to discard your changes.\nClick No to continue editing this switch configuration.";

class PortMatrixEditTest : public PortMatrixDialogTest {
protected:
    // In the symmetrical view sorted by address every installed port from 04
    // is a row and a column in port order.
    static int at(int32_t port) { return port - 0x04; }
    static void selectPair(PortMatrixDialog& dialog, int32_t row, int32_t column)
    {
        // at(0x05) is 1 and at(0x07) is 3, so the pair 05-07 is the cell in row 1, column 3. A
        // test that wants the mirrored cell selected makes a second call.
        dialog.getMatrix()->setCell(at(row), at(column), true);
    }
    // SendMessage returns after the dialog has handled the command, so the result can be checked
    // on the next line. No button is involved, so its enabled state does not matter.
    static void command(kwbtest::Dialog& d, int id) { SendMessage(d.hwnd(), WM_COMMAND, id, 0); }
    void expectLoseChanges(int answer)
    {
        // Has to be called before the cancel that raises the box. The text, the caption and the
        // style are given along with the answer.
        user.answerBox(answer, {kLoseChanges, std::string(oglobals_getAppName()), MB_YESNO | MB_ICONQUESTION});
    }
};

TEST_F(PortMatrixEditTest, TheToggleFollowsTheTableOfEachDefaultAndChangesAPairOnce)
{
    struct Case {
        uint32_t defaultState;
        uint32_t from;
        uint32_t to;
    };
    // Under 'A' the toggle goes round D, P, A and back to D; under 'P' it goes round D, A, P and
    // back to D. Under 'N' it swaps A and P, and D leads to A but is not reached again.
    const Case cases[] = {
        {'A', 'A', 'D'}, {'A', 'P', 'A'}, {'A', 'D', 'P'}, {'P', 'A', 'P'}, {'P', 'P', 'D'},
        {'P', 'D', 'A'}, {'N', 'A', 'P'}, {'N', 'P', 'A'}, {'N', 'D', 'A'},
    };
    for (const Case& c : cases) {
        const std::string trace = {static_cast<char>(c.defaultState), ':', static_cast<char>(c.from)};
        SCOPED_TRACE(trace);
        EXPECT_EQ(pmx_toggledState(c.defaultState, c.from), c.to);
        // The default is set in the stored configuration before the editor opens its session,
        // while the state of the pair is set inside it. edit() discards the changes at its end, so
        // no pair state reaches the next case.
        portConfigSet_setDefConnectionState(&cfg1->portConfigSet, c.defaultState);
        edit([&](PortMatrixDialog& dialog, kwbtest::Dialog& d) {
            dircfg_setPortConnectionState(0x05, 0x07, c.from);
            // Both cells of the pair: it changes once, not back again.
            selectPair(dialog, 0x05, 0x07);
            selectPair(dialog, 0x07, 0x05);
            command(d, PMX_IDC_TOGGLE);
            // For {'A', 'D', 'P'} one toggle gives 'P', while a second one for the mirrored cell
            // would have gone on to 'A'. Both orders of the ports must read the same state.
            EXPECT_EQ(dircfg_getPortConnectionState(0x05, 0x07), c.to);
            EXPECT_EQ(dircfg_getPortConnectionState(0x07, 0x05), c.to);
        });
    }
}

TEST_F(PortMatrixEditTest, AllowProhibitAndDefaultSetEverySelectedPairAndADoubleClickToggles)
{
    edit([&](PortMatrixDialog& dialog, kwbtest::Dialog& d) {
        for (int32_t row : {0x05, 0x06})
            for (int32_t column : {0x08, 0x09})
                selectPair(dialog, row, column);
        // The cells were selected through the object, so the buttons have to be updated before
        // they are clicked.
        dialog.updateButtons();
        const struct {
            int button;
            uint32_t state;
        } buttons[] = {{PMX_IDC_ALLOW, 'A'}, {PMX_IDC_PROHIBIT, 'P'}, {PMX_IDC_DEFAULT, 'D'}};
        // The four pairs are selected once for all three buttons, so the selection has to survive
        // each command.
        for (const auto& b : buttons) {
            d.click(b.button);
            for (int32_t row : {0x05, 0x06})
                for (int32_t column : {0x08, 0x09})
                    EXPECT_EQ(dircfg_getPortConnectionState(row, column), b.state) << b.button;
            EXPECT_EQ(dircfg_getPortConnectionState(0x05, 0x07), 'D') << "an unselected pair";
        }
        PortMatrix& matrix = *dialog.getMatrix();
        // at(0x07) is 3, so x lies two pixels inside the fourth column, and y likewise inside the
        // second row. This holds while the matrix is not scrolled.
        const int x = at(0x07) * matrix.getColumnWidth() + 2;
        const int y = at(0x05) * matrix.getRowHeight() + 2;
        // Windows delivers a plain click ahead of the double-click message, so the same sequence
        // is sent here.
        user.mouse(d.item(PMX_IDC_MATRIX), WM_LBUTTONDOWN, x, y, MK_LBUTTON);
        user.mouse(d.item(PMX_IDC_MATRIX), WM_LBUTTONUP, x, y);
        user.mouse(d.item(PMX_IDC_MATRIX), WM_LBUTTONDBLCLK, x, y, MK_LBUTTON);
        user.pump();
        EXPECT_EQ(dircfg_getPortConnectionState(0x05, 0x07), 'P') << "under 'A' the default becomes prohibited";
    });
}

TEST_F(PortMatrixEditTest, EditPortRunsForEachSelectedRowWhereTheLastClosedUntilTheFirstCancel)
{
    util_setPrivateProfileInt("PORTATTRWIDTH", 100);
    SetCursorPos(400, 300);
    edit([&](PortMatrixDialog& dialog, kwbtest::Dialog& d) {
        for (int32_t port : {0x05, 0x06, 0x08})
            dialog.getAttributes()->selectRow(at(port), true);
        dialog.updateButtons();
        ConnectionMatrix& connections = dialog.getConnectionMatrix();
        // The question makes the matrix compute itself if it has not yet, so the count taken next
        // is a settled starting value.
        connections.isUsed(0x05, 0x06);
        const int32_t computed = connections.initCount();
        std::vector<std::string> captions;
        POINT expected{120, 90};
        for (int n = 0; n < 3; ++n) {
            // n is captured by value because the answers run later, during the click on Edit Port,
            // when the loop is over. The other variables are shared by reference, so each answer
            // sees what the one before it left.
            user.answerDialog(DCFG_EDIT_PORT_DIALOG, [&, n](kwbtest::Dialog& port) {
                captions.push_back(port.caption());
                RECT r{};
                GetWindowRect(port.hwnd(), &r);
                // The first dialog has no predecessor whose position it could take over.
                if (n > 0) {
                    EXPECT_EQ(r.left, expected.x) << n;
                    EXPECT_EQ(r.top, expected.y) << n;
                }
                if (n == 2) {
                    port.cancel();
                    return;
                }
                // The first dialog is moved to (120, 90), where the second must open; the second
                // is moved to (160, 110), where the third must open.
                expected = POINT{120 + 40 * n, 90 + 20 * n};
                SetWindowPos(port.hwnd(), nullptr, expected.x, expected.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
                port.setText(DCFG_IDC_PORT_NAME, "Named " + std::to_string(n));
                port.ok();
            });
        }
        d.click(PMX_IDC_EDIT_PORT);
        EXPECT_EQ(captions,
                  (std::vector<std::string>{"Edit Switch Port 05", "Edit Switch Port 06", "Edit Switch Port 08"}));
        // The names confirmed before the cancel stay, and 08, whose dialog was cancelled, keeps
        // its empty name.
        EXPECT_STREQ(dircfg_getPortName(0x06), "Named 1");
        EXPECT_STREQ(dircfg_getPortName(0x08), "");
        user.pump();
        connections.isUsed(0x05, 0x06);
        // Only growth is required here; the exact count after a single edit is the subject of the
        // next test.
        EXPECT_GT(connections.initCount(), computed) << "computed anew after a port edit";
        // No grid row: the strip's columns.
        dialog.getAttributes()->clearSelection();
        dialog.getStrip()->selectColumn(at(0x09), true);
        dialog.updateButtons();
        // Cancelled at once, because the caption alone tells which port was taken.
        user.answerDialog(DCFG_EDIT_PORT_DIALOG, [&](kwbtest::Dialog& port) {
            EXPECT_EQ(port.caption(), "Edit Switch Port 09");
            port.cancel();
        });
        d.click(PMX_IDC_EDIT_PORT);
    });
}

TEST_F(PortMatrixEditTest, AfterOneEditTheMatrixIsOnlyMarkedUntilItIsNextAsked)
{
    edit([&](PortMatrixDialog& dialog, kwbtest::Dialog&) {
        dialog.getStrip()->selectColumn(at(0x05), true);
        ConnectionMatrix& connections = dialog.getConnectionMatrix();
        connections.isUsed(0x05, 0x06);
        const int32_t computed = connections.initCount();
        user.answerDialog(DCFG_EDIT_PORT_DIALOG, [&](kwbtest::Dialog& port) { port.ok(); });
        // Called directly, with no pump before the check, so that pending messages do not get
        // between the edit and the count.
        dialog.editSelectedPorts();
        EXPECT_EQ(connections.initCount(), computed) << "marked, not computed";
        connections.isUsed(0x05, 0x06);
        // The first question after the edit pays for one computation, however many changes the
        // mark stands for.
        EXPECT_EQ(connections.initCount(), computed + 1);
    });
}

TEST_F(PortMatrixEditTest, DefaultPortNamesNameEveryRowAndAskBeforeReplacingAName)
{
    dircfg_register(di_moduleHandle());
    edit([&](PortMatrixDialog&, kwbtest::Dialog& d) {
        dircfg_setPortName(0x05, "Tape");
        // The question of the names in use: Yes replaces this one.
        user.answerDialog(DI_DLG_YESNOALL, [&](kwbtest::Dialog& question) { question.click(IDOK); });
        d.click(PMX_IDC_DEFAULT_NAMES);
        // Each name begins with the port's address in two hexadecimal digits. Nothing follows the
        // dash for these ports, not even for the chained 3F.
        EXPECT_STREQ(dircfg_getPortName(0x04), "04 - ");
        EXPECT_STREQ(dircfg_getPortName(0x05), "05 - ");
        EXPECT_STREQ(dircfg_getPortName(0x3F), "3F - ");
    });
}

TEST_F(PortMatrixEditTest, SaveAsTurnsCancelIntoCloseAndTheEditorThenEndsAsSaved)
{
    const bool saved = edit([&](PortMatrixDialog&, kwbtest::Dialog& d) {
        user.answerDialog(DCFG_SAVE_AS_DIALOG, [&](kwbtest::Dialog& saveAs) {
            // Typed in small letters, while the configuration is looked up below as COPY1.
            saveAs.setText(DCFG_IDC_CONFIG_ID, "copy1");
            saveAs.ok();
        });
        d.click(PMX_IDC_SAVE_AS);
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        d.cancel();
    });
    // Leaving by Cancel otherwise makes edit() return false; after a Save As the same button ends
    // the editor with true.
    EXPECT_TRUE(saved);
    EXPECT_NE(configOf(hswitch, "COPY1", 'I'), nullptr);
}

TEST_F(PortMatrixEditTest, ActivateSendsTheUpkoConfigurationOrTheExplicitWorkingCopyOutsideAnyUnit)
{
    const std::string undoBefore = undoText();
    edit([&](PortMatrixDialog&, kwbtest::Dialog& d) {
        // With no changes made, the host is told to activate the stored configuration by its name.
        // After the change below, the matrix itself is sent.
        d.click(PMX_IDC_ACTIVATE);
        EXPECT_EQ(fake.log().back(), "HSwitchConfig_activateFromUPKO(0x1A,0xE000000,\"CFG1\")");
        dircfg_setPortConnectionState(0x05, 0x07, 'P');
        d.click(PMX_IDC_ACTIVATE);
        EXPECT_EQ(fake.log().back(), "HSwitch_activateMatrix(0x1A,0xE000000,names)");
        const kwbtest::FakeHost::RemoteConfig* active = fake.remoteConfig(0x1A, "*Active*");
        ASSERT_NE(active, nullptr);
        tagPORTCONFIGSET sent{};
        // The fake host keeps the set as raw bytes, so the size is checked before they are copied
        // into the structure.
        ASSERT_EQ(active->set.size(), sizeof sent);
        std::memcpy(&sent, active->set.data(), sizeof sent);
        EXPECT_EQ(portConfigSet_getDefConnectionState(&sent), 'N');
        EXPECT_EQ(portConfigSet_getPortConnectionState(&sent, 0x05, 0x07), 'P');
        // The pair 05-08 is 'D' in the working copy and the default of CFG1 is 'A', so 'A' is
        // sent, and the set's own default becomes 'N'.
        EXPECT_EQ(portConfigSet_getPortConnectionState(&sent, 0x05, 0x08), 'A') << "the default made explicit";
        EXPECT_EQ(dircfg_getPortConnectionState(0x05, 0x08), 'D') << "the working copy untouched";
        EXPECT_TRUE(IsWindowVisible(d.hwnd())) << "the session goes on";
    });
    EXPECT_EQ(undoText(), undoBefore);
}

TEST_F(PortMatrixEditTest, SaveAndExitStoresTheUpkoConfigurationInOneUnit)
{
    const bool saved = edit([&](PortMatrixDialog&, kwbtest::Dialog& d) {
        dircfg_setPortConnectionState(0x05, 0x07, 'P');
        d.ok();
    });
    EXPECT_TRUE(saved);
    // Read from the stored configuration itself, since the editor's session has ended.
    EXPECT_EQ(portConfigSet_getPortConnectionState(&cfg1->portConfigSet, 0x05, 0x07), 'P');
    EXPECT_EQ(undoText(), "Undo edit switch configuration\tAlt+Backspace");
    EXPECT_EQ(dircfg_startEdit(cfg1, window()), 1) << "the session was closed";
}

TEST_F(PortMatrixEditTest, AStoreTheHostRefusesIsShownBackedOutAndTheEditorStaysWithItsSession)
{
    // The refusal meets the first d.ok(); the second one, with nothing changed in between, goes
    // through.
    fake.script("HSwitchConfig_updatePortConfigs", 1, kHostSaysNo);
    const std::string undoBefore = undoText();
    const bool saved = edit([&](PortMatrixDialog&, kwbtest::Dialog& d) {
        dircfg_setPortConnectionState(0x05, 0x07, 'P');
        kwbtest::expectStoreUnchanged([&] {
            // Acknowledges the message about the refusal. It is queued inside the checked block
            // because the box appears during d.ok().
            user.answerBox(IDOK);
            d.ok();
        });
        EXPECT_TRUE(IsWindowVisible(d.hwnd()));
        EXPECT_EQ(dircfg_getPortConnectionState(0x05, 0x07), 'P') << "the working copy is kept";
        d.ok();
    });
    EXPECT_TRUE(saved) << "the second try stored it";
    EXPECT_NE(undoText(), undoBefore);
}

TEST_F(PortMatrixEditTest, SaveAndExitOfASwitchHeldConfigurationWritesTheSwitchWithoutAUnit)
{
    // The configuration is put both on the fake switch and, just below, into the model with kind
    // 'S', so the two sides agree before the edit.
    fake.remoteConfigs.push_back({0x1A, "REM1", "Held", {}});
    tagHSWITCHCONFIG* remote = nullptr;
    changeModel([&] { remote = model.host.switchConfig(hswitch, "REM1", 'S'); });
    const std::string undoBefore = undoText();
    uow_startNull(__FILE_NAME__, __LINE__);
    const bool saved = edit(remote, [&](PortMatrixDialog&, kwbtest::Dialog& d) {
        dircfg_setPortConnectionState(0x05, 0x07, 'P');
        d.ok();
    });
    // Closes what uow_startNull opened before the undo text is compared.
    uow_end("");
    EXPECT_TRUE(saved);
    // The write is looked for anywhere in the log, so calls logged after it do not matter.
    EXPECT_NE(std::find(fake.log().begin(), fake.log().end(),
                        "HSwitch_createOrUpdateConfigRemote(0x1A,0xE000000,\"REM1\",set,names)"),
              fake.log().end());
    EXPECT_EQ(undoText(), undoBefore);
}

TEST_F(PortMatrixEditTest, CancelAsksOnlyAfterChangesAndNoKeepsEditing)
{
    EXPECT_FALSE(edit([&](PortMatrixDialog&, kwbtest::Dialog& d) { d.cancel(); })) << "no question";
    const bool saved = edit([&](PortMatrixDialog&, kwbtest::Dialog& d) {
        dircfg_setPortName(0x05, "Changed");
        expectLoseChanges(IDNO);
        // After No the change is still there, so the next cancel asks again and needs an answer of
        // its own.
        d.cancel();
        EXPECT_TRUE(IsWindowVisible(d.hwnd())) << "No keeps editing";
        expectLoseChanges(IDYES);
        d.cancel();
    });
    EXPECT_FALSE(saved);
    // Starting a session comes before the name check, because dircfg_getPortName reads the current
    // session. The new one is filled from the stored configuration, where 05 has no name.
    EXPECT_EQ(dircfg_startEdit(cfg1, window()), 1) << "Yes discarded the session";
    EXPECT_STREQ(dircfg_getPortName(0x05), "");
}

} // namespace
} // namespace maintest
