// The switch port actions and the Switch dialog on the connection dialogs'
// small model, standalone: director 1A's ports 05 (cabled to P2's CHPID 50
// and defined so), 06, 07 and 3F installed, port 08 its internal port; the
// CHPID count of a host port, the connect refusals, CHPIDS_DISCONNECT, the
// CTC warning and the dialog's rows, header and buttons.
#include "main/dir/dirdlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/msgbox.h>
#include <plat/wm.h>

#include "di/bind.h"
#include "di/dirsoc.h"
#include "di/distart.h"
#include "di/join.h"
#include "di/join2.h"
#include "di/newdel.h"
#include "di/objbar.h"
#include "di/sctc.h"
#include "di/subsystp.h"
#include "hi/hilink.h"
#include "hostdlg_fixture.h"
#include "main/connect/selmult.h"
#include "main/headerlistview.h"
#include "main/uow.h"
#include "objs/msgcat.h"
#include "objs/oclcpp.h"
#include "objs/records_dir.h"
#include "objs/vla.h"
#include "support/cable_hang.h"
#include "support/connection_fixture.h"
#include "support/upko_builder.h"

namespace maintest {
namespace {

using kwbtest::ConnectionFixture;
using kwbtest::Dialog;

constexpr int kSwitchDialog = DIRDLG_DIALOG;

// The CHPID's row of CHPIDS_DISCONNECT selected; the number of rows.
int selectChpidRow(Dialog& d, const tagHCHPID* chpid)
{
    const int count = static_cast<int>(SendDlgItemMessage(d.hwnd(), DIRDLG_IDC_CHPIDS, LB_GETCOUNT, 0, 0));
    // Rows are matched by the pointer held as item data, so the search depends on neither row text
    // nor order. A CHPID without a row leaves the selection as it was and the count still comes
    // back, so the return value does not tell whether anything was selected.
    for (int i = 0; i < count; ++i)
        if (SendDlgItemMessage(d.hwnd(), DIRDLG_IDC_CHPIDS, LB_GETITEMDATA, static_cast<WPARAM>(i), 0) ==
            reinterpret_cast<LRESULT>(chpid))
            d.select(DIRDLG_IDC_CHPIDS, i);
    return count;
}

// The model is built inside a null unit and the units are then dropped, so what a test finds as
// undoable or committed comes from its own actions. Host links and cables are set up separately,
// and the tests rely on ports that have one without the other.
class DirectorDialogTest : public HostDialogTest {
protected:
    explicit DirectorDialogTest(DialogConfig config = DialogConfig::standalone) : HostDialogTest(config) {}
    void SetUp() override
    {
        HostDialogTest::SetUp();
        di_Init(plat_moduleHandle(nullptr), window());
        uow_startNull(__FILE_NAME__, __LINE__);
        model.build();
        // The loop starts at 1 because only the later instances are given a path here;
        // DirectorCtcTest cables the path of spanned[0] straight after build(), without this step.
        for (size_t i = 1; i < model.spanned.size(); ++i)
            ConnectionFixture::bindToNewPath(model.spanned[i]);
        // dirPort is called for its effect and its result dropped. It has to come before hostPort,
        // whose result is dereferenced at once. Marking the ports 'Y' is what makes these five the
        // rows the Switch dialog is expected to list.
        for (int32_t port : {0x05, 0x06, 0x07, 0x08, 0x3F}) {
            ConnectionFixture::dirPort(model.dir1A, port);
            hostPort(port)->eInstalled = 'Y';
        }
        // This flag alone sets port 08 apart from the other four, and the tests expect it to be
        // refused for connecting while it is still listed as installed.
        socket(0x08)->wFlags |= DIRSOC_CUP;
        other = model.host.chpid(model.p2, 0x52, 0, 17, 1);
        // The CHPID gets a path but no host port, so a test can later cable it to a port that the
        // host does not link it to.
        ConnectionFixture::bindToNewPath(other);
        // Port 05 gets both kinds of connection: the host link here and the cable from the CHPID's
        // path on the next line. Either can exist alone, and disconnecting then takes a different
        // course.
        EXPECT_EQ(HObjs_link(hostPort(0x05), model.p2Chpid), 0);
        kwbtest::hangCableEnd(model.p2Chpid->lpPath, ConnectionFixture::dirPort(model.dir1A, 0x05));
        uow_end("");
        dropUnits();
        calllog_clear();
    }
    void TearDown() override
    {
        // Teardown runs in the reverse order of SetUp: the units go first, and the base class,
        // which supplies the window and the host, goes last.
        dropUnits();
        SCTC_init();
        di_Init(plat_moduleHandle(nullptr), nullptr);
        HostDialogTest::TearDown();
    }
    tagDIRSOC* socket(int32_t port) const { return ConnectionFixture::socket(model.dir1A, port); }
    tagHPORT* hostPort(int32_t port) const { return ConnectionFixture::hostPort(model.dir1A, port); }
    static kwbtest::BoxMatch error(const std::string& text)
    {
        return kwbtest::BoxMatch{text, std::nullopt, MB_OK | MB_ICONERROR};
    }
    // The Switch dialog of 1A, the socket's row selected.
    bool runSwitch(tagDIRSOC* preselect = nullptr) { return runDirectorDialog(window(), model.dir1A, preselect); }
    static std::vector<tagHPORT*> rows(Dialog& d)
    {
        // The list object is recovered from its window handle. If the cast fails, the test is
        // marked failed and an empty vector is returned, because an ASSERT cannot be used in a
        // function that returns a value.
        auto* list = dynamic_cast<ObjectListView<tagHPORT*>*>(WinControl::fromHwnd(d.item(DIRDLG_IDC_LIST)));
        EXPECT_NE(list, nullptr);
        return list != nullptr ? list->getAllObjects() : std::vector<tagHPORT*>{};
    }
    static void selectRows(Dialog& d, const std::vector<tagHPORT*>& ports)
    {
        auto* list = dynamic_cast<ObjectListView<tagHPORT*>*>(WinControl::fromHwnd(d.item(DIRDLG_IDC_LIST)));
        ASSERT_NE(list, nullptr);
        list->selectObjects(ports);
        // The notification is sent by hand so that the dialog sets its buttons for the new
        // selection whether or not selectObjects reports the change. SendMessage returns only
        // after the dialog has handled it, so the button states can be read right away.
        SendMessage(d.hwnd(), WM_COMMAND, MAKEWPARAM(DIRDLG_IDC_LIST, HLVN_SELCHANGE),
                    reinterpret_cast<LPARAM>(d.item(DIRDLG_IDC_LIST)));
    }

    // The test framework makes a new fixture object for each test, so links and cables changed in
    // one test do not reach the next.
    ConnectionFixture model;
    // P2's CHPID 52, on no port.
    tagHCHPID* other = nullptr;
};

// The count is of distinct CHPIDs, not of links. In "apart" four links give 2, because the three
// spanned instances count as one even with another CHPID between them, so comparing only
// neighbouring entries would not be enough.
TEST_F(DirectorDialogTest, ASpannedChpidCountsOnceWhereverItsInstancesStand)
{
    struct Case {
        const char* what;
        std::vector<tagHCHPID*> linked;
        int32_t count;
    };
    const std::vector<Case> cases = {
        {"none", {}, 0},
        {"three instances", {model.spanned[0], model.spanned[1], model.spanned[2]}, 1},
        {"and another", {model.spanned[0], model.spanned[1], model.spanned[2], other}, 2},
        {"apart", {model.spanned[1], other, model.spanned[0], model.spanned[2]}, 2},
    };
    tagHPORT* port = hostPort(0x07);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        uow_startNull(__FILE_NAME__, __LINE__);
        for (tagHCHPID* chpid : c.linked)
            HObjs_link(port, chpid);
        EXPECT_EQ(dircred_countPortChpids(port), c.count);
        // Unlinking what was linked puts port 07 back to no CHPIDs, which the next case needs: its
        // expected count covers only its own list.
        for (tagHCHPID* chpid : c.linked)
            HObjs_unlink(port, chpid);
        uow_end("");
    }
}

TEST_F(DirectorDialogTest, TheInternalPortIsNeverConnectedAndStopsASeveralPortConnect)
{
    const std::string internal =
        "Port 08 is an internal port.\r\n\r\nIt cannot be connected to a CHPID or to a switch port.";
    expectStoreUnchanged([&] {
        // Boxes and dialogs are modal, so the answer has to be queued before the call that raises
        // them; the call returns only after the answer was used.
        user.answerBox(IDOK, error(internal));
        // TRUE comes back although nothing was connected, while a cancelled dialog gives FALSE at
        // the end of this test. The result therefore tells whether the user stopped, not whether a
        // connection was made.
        EXPECT_TRUE(dircred_connectPort(window(), socket(0x08)));
        OclTemplate<tagHPORT> ports(4);
        // The internal port comes last, after two that could be connected, so the refusal has to
        // come from looking at the whole selection and not just at its first port.
        for (int32_t port : {0x06, 0x07, 0x08})
            ports.add(hostPort(port));
        user.answerBox(IDOK, error(internal));
        EXPECT_TRUE(dircred_connectPorts(window(), ports.getOcl(), 3)) << "no multiple connect opened";
    });
    // Plain ports go to the multiple connect of switch ports.
    OclTemplate<tagHPORT> plain(4);
    for (int32_t port : {0x06, 0x07})
        plain.add(hostPort(port));
    user.answerDialog(SELMULT_DIALOG, [](Dialog& d) {
        EXPECT_EQ(d.text(SELMULT_IDC_SOURCE_HEADING), "Selected Ports of Switch SWCH_1A to be connected");
        d.cancel();
    });
    EXPECT_FALSE(dircred_connectPorts(window(), plain.getOcl(), 2)) << "the user stopped";
}

// Port 05 holds P2's CHPID and every spanned instance, yet the chooser offers two rows. With more
// than one distinct CHPID on the port the user has to pick; a port with one goes ahead without
// this dialog.
TEST_F(DirectorDialogTest, SeveralChpidsAreChosenInTheirOwnDialogEachSpannedOneOnce)
{
    uow_startNull(__FILE_NAME__, __LINE__);
    for (tagHCHPID* chpid : model.spanned)
        HObjs_link(hostPort(0x05), chpid);
    uow_end("");
    dropUnits();
    expectStoreUnchanged([&] {
        user.answerDialog(DIRDLG_CHPIDS_DISCONNECT_DIALOG, [&](Dialog& d) {
            EXPECT_EQ(d.caption(), "Select CHPIDs for Disconnect");
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test: the port name after the sentence is left unchecked.
            EXPECT_EQ(d.text(DIRDLG_IDC_CHPIDS_TEXT)
                          .rfind("Select one or more CHPIDs which you want to disconnect from switch port ", 0),
                      0u);
            const std::vector<std::string> items = d.items(DIRDLG_IDC_CHPIDS);
            ASSERT_EQ(items.size(), 2u) << "the spanned CHPID through its first instance";
            size_t connected = 0;
            // The suffix marks a CHPID whose path is cabled, as opposed to one the host merely
            // links to the port. Just one of the two rows may carry it.
            for (const std::string& item : items)
                connected += item.find(" (physically connected)") != std::string::npos ? 1 : 0;
            EXPECT_EQ(connected, 1u) << "P2's path is cabled";
            user.answerBox(IDOK, error("No Item is selected. Select an item from the list box first."));
            d.ok();
            // OK with no row selected only shows the error and leaves the chooser open, so the
            // handler has to cancel it for the call below to return FALSE.
            EXPECT_TRUE(IsWindow(d.hwnd()));
            d.cancel();
        });
        EXPECT_FALSE(dircred_disconnectPort(window(), socket(0x05)));
    });
}

// The chooser's second pass: the chosen spanned CHPID, which no cable
// reaches, is disconnected on the host, which refuses standalone; the
// refusal is shown, the port keeps every CHPID and the store is as before.
TEST_F(DirectorDialogTest, AHostRefusalInTheChoosersSecondPassEndsItWithNothingChanged)
{
    uow_startNull(__FILE_NAME__, __LINE__);
    for (tagHCHPID* chpid : model.spanned)
        HObjs_link(hostPort(0x05), chpid);
    uow_end("");
    dropUnits();
    // The number of links is taken before the action so that the later check can show that none
    // was lost, whatever number of spanned instances the model has.
    const int32_t linked = vla_size(hostPort(0x05)->vlaHChpids);
    expectStoreUnchanged([&] {
        user.answerDialog(DIRDLG_CHPIDS_DISCONNECT_DIALOG, [&](Dialog& d) {
            const std::vector<std::string> items = d.items(DIRDLG_IDC_CHPIDS);
            // The row without the suffix is the spanned CHPID, since P2's is the one with a cable.
            // Finding it by its text keeps the test independent of the order of the rows.
            const auto spanned = std::find_if(items.begin(), items.end(), [](const std::string& row) {
                return row.find(" (physically connected)") == std::string::npos;
            });
            ASSERT_NE(spanned, items.end());
            d.select(DIRDLG_IDC_CHPIDS, static_cast<int>(spanned - items.begin()));
            d.ok();
        });
        // This answer is for the box that follows the chooser: the host is asked only after OK has
        // closed the selection.
        user.answerBox(IDOK, box("\nQAV0212E Operation not allowed in Standalone Mode."));
        // In the unit the Switch dialog's Disconnect opens.
        uow_start(__FILE_NAME__, __LINE__);
        EXPECT_FALSE(dircred_disconnectPort(window(), socket(0x05)));
        // The links are counted before the backout, so an unchanged number shows that the refused
        // disconnect itself left them alone and not that the backout restored them.
        EXPECT_EQ(vla_size(hostPort(0x05)->vlaHChpids), linked) << "every CSS instance still linked";
        // The unit belongs to the caller: dircred_disconnectPort works inside it and leaves it
        // open after a refusal. It must be ended within the lambda so that the store is compared
        // with no unit pending.
        uow_backout();
    });
    EXPECT_TRUE(dirSoc_isLogicallyConnected(socket(0x05)));
}

TEST_F(DirectorDialogTest, APortWithOneChpidButNoConnectionIsDisconnectedOnTheHostOnly)
{
    // P1's spanned CHPID on 07, which nothing is cabled to; standalone the
    // host refuses, which is shown and stops the action.
    uow_startNull(__FILE_NAME__, __LINE__);
    // A host link without a cable leaves the model nothing to cut, so the disconnect depends on
    // the host alone. As this is the port's single CHPID, no chooser is answered here, only the
    // refusal.
    HObjs_link(hostPort(0x07), model.spanned[0]);
    uow_end("");
    dropUnits();
    user.answerBox(IDOK, box("\nQAV0212E Operation not allowed in Standalone Mode."));
    EXPECT_FALSE(dircred_disconnectPort(window(), socket(0x07)));
    // An empty list of sockets gives 0, the same answer as when the user agrees, and raises no
    // question.
    EXPECT_EQ(dircred_confirmDeletePorts(window(), OclTemplate<tagDIRSOC>(1).getOcl()), 0) << "no box";
}

TEST_F(DirectorDialogTest, TheSwitchDialogListsTheInstalledPortsAndItsButtonsFollowTheSelection)
{
    user.answerDialog(kSwitchDialog, [&](Dialog& d) {
        EXPECT_EQ(d.caption(), "Switch");
        EXPECT_EQ(d.text(DIRDLG_IDC_SWITCH_ID), "1A");
        EXPECT_EQ(d.text(DIRDLG_IDC_SWITCH_ADDRESS), "21");
        EXPECT_EQ(d.text(DIRDLG_IDC_TYPE_MODEL), "9032");
        const std::vector<tagHPORT*> listed = rows(d);
        EXPECT_EQ(listed, (std::vector<tagHPORT*>{hostPort(0x05), hostPort(0x06), hostPort(0x07), hostPort(0x08),
                                                  hostPort(0x3F)}))
            << "installed, in socket order, the internal port too";
        struct Case {
            const char* what;
            std::vector<tagHPORT*> selected;
            bool connect, disconnect, attributes;
        };
        // Connect stays enabled for a port that already has a connection, while Disconnect needs
        // one. The internal port can do neither, but its attributes and status remain available.
        const Case cases[] = {
            {"none", {}, false, false, false},
            {"the internal port", {hostPort(0x08)}, false, false, true},
            {"a free port", {hostPort(0x06)}, true, false, true},
            {"a connected port", {hostPort(0x05)}, true, true, true},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            selectRows(d, c.selected);
            EXPECT_EQ(d.enabled(DIRDLG_IDC_CONNECT), c.connect);
            EXPECT_EQ(d.enabled(DIRDLG_IDC_DISCONNECT), c.disconnect);
            EXPECT_EQ(d.enabled(DIRDLG_IDC_PORT_ATTRIBUTES), c.attributes);
            EXPECT_EQ(d.enabled(DIRDLG_IDC_PORT_STATUS), c.attributes);
            EXPECT_FALSE(d.enabled(DIRDLG_IDC_FIBER_LINK)) << "no fibre links";
        }
        selectRows(d, {});
        user.answerBox(IDOK, error("No Item is selected. Select an item from the list box first."));
        // The command is sent straight to the dialog because the button itself is disabled with no
        // row selected. The handler must therefore check the selection itself and show the error.
        SendMessage(d.hwnd(), WM_COMMAND, MAKEWPARAM(DIRDLG_IDC_PORT_STATUS, BN_CLICKED), 0);
        d.cancel();
    });
    // The dialog answers FALSE because nothing was changed. The preselected row plays no part in
    // the cases, as each of them sets its own selection first.
    EXPECT_FALSE(runSwitch(socket(0x06)));
}

TEST_F(DirectorDialogTest, APreselectedSocketsRowIsSelected)
{
    user.answerDialog(kSwitchDialog, [&](Dialog& d) {
        auto* list = dynamic_cast<ObjectListView<tagHPORT*>*>(WinControl::fromHwnd(d.item(DIRDLG_IDC_LIST)));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->getSelectedObjects(), std::vector<tagHPORT*>{hostPort(0x07)});
        // Connect is already enabled here although no selection notification was sent by hand, so
        // the dialog has to set its buttons for the preselected row while opening.
        EXPECT_TRUE(d.enabled(DIRDLG_IDC_CONNECT));
        d.cancel();
    });
    EXPECT_FALSE(runSwitch(socket(0x07)));
}

// Disconnect in the dialog, standalone: port 06, cabled to the path of a
// CHPID the host does not link to it, is cut in the model alone as one unit,
// after which Cancel reads "Close" and the rows are those the switch still
// has; port 07's host-only disconnect is refused: alone it leaves no unit,
// after 06 it keeps 06's.
TEST_F(DirectorDialogTest, DisconnectMakesOneUnitAndARefusalKeepsWhatWentBeforeIt)
{
    // The two ports are made opposites: 07 has a host link and no cable, 06 a cable and no host
    // link. Standalone, only the second can be disconnected, as it needs no request to the host.
    uow_startNull(__FILE_NAME__, __LINE__);
    HObjs_link(hostPort(0x07), model.spanned[0]);
    kwbtest::hangCableEnd(other->lpPath, ConnectionFixture::dirPort(model.dir1A, 0x06));
    uow_end("");
    dropUnits();
    // Without this cable the later checks that 06 is cut and restored would mean nothing, so the
    // test stops here if it is missing.
    ASSERT_TRUE(dirSoc_isLogicallyConnected(socket(0x06)));
    const kwbtest::BoxMatch standalone = box("\nQAV0212E Operation not allowed in Standalone Mode.");
    const kwbtest::BoxMatch ask{"Disconnect Switch Port(s)?", std::nullopt, std::nullopt};
    struct Case {
        const char* what;
        std::vector<int32_t> ports;
        bool refused, committed;
    };
    // Refused and committed are independent: in the third case 06 is cut before 07 is refused, so
    // the error is shown and a unit still remains to be undone.
    const Case cases[] = {
        {"06", {0x06}, false, true},
        {"07 refused", {0x07}, true, false},
        {"06, then 07 refused", {0x06, 0x07}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The undo text is reset for each case, so that "Can't Undo" after the refused one, or an
        // undo entry after the others, reflects this run alone.
        uow_setCantUndo();
        std::vector<tagHPORT*> selected;
        for (int32_t port : c.ports)
            selected.push_back(hostPort(port));
        std::vector<tagHPORT*> before;
        user.answerDialog(kSwitchDialog, [&](Dialog& d) {
            before = rows(d);
            selectRows(d, selected);
            // This answer is queued while the dialog is running, and thus after the one for the
            // general question, which is queued before runSwitch opens the dialog. That matches
            // the order in which the boxes appear.
            if (c.refused)
                user.answerBox(IDOK, standalone);
            d.click(DIRDLG_IDC_DISCONNECT);
            // The label follows what was committed and not whether an error was shown: after 06
            // went through, leaving the dialog can no longer take the change back, even though 07
            // was refused.
            EXPECT_EQ(d.text(IDCANCEL), c.committed ? "Close" : "Cancel");
            EXPECT_EQ(rows(d), before) << "reloaded with every row still there";
            d.cancel();
        });
        // Although it stands below the handler, this line runs first: answerDialog only stores the
        // lambda, which is called when runSwitch opens the dialog.
        user.answerBox(IDYES, ask);
        EXPECT_EQ(runSwitch(), c.committed);
        EXPECT_EQ(dirSoc_isLogicallyConnected(socket(0x06)), !c.committed);
        EXPECT_EQ(undoText(),
                  std::string(c.committed ? "Undo disconnect of Switch Port(s)" : "Can't Undo") + "\tAlt+Backspace");
        if (c.committed)
            uow_backoutMenuUOW();
        // This holds after every case: where 07 alone was refused the cable was never cut, and in
        // the other two the undo has restored it.
        EXPECT_TRUE(dirSoc_isLogicallyConnected(socket(0x06)));
    }
}

// Online, the host holding 1A's ports with P2's CHPID 50 and every CSS
// instance of P1's spanned CHPID 40 on port 05.
class DirectorOnlineTest : public DirectorDialogTest {
protected:
    DirectorOnlineTest() : DirectorDialogTest(DialogConfig::online) {}
    void SetUp() override
    {
        // The base class comes first because it starts the host and builds the model with P2's
        // CHPID already linked to port 05. The host's store is then filled to agree with that
        // model, so that requests the model allows also make sense to the host.
        DirectorDialogTest::SetUp();
        kwbtest::UpkoBuilder upko(host().server().store(), kUpko);
        upko.switchUnit(0x1A);
        // The upper bound is included: 04 to 3F makes 60 ports on the host, far more than the five
        // the model has installed.
        for (uint32_t port = 0x04; port <= 0x3F; ++port)
            upko.port(0x1A, port);
        upko.processor("P1").processor("P2").css("P2", 0).chpid("P2", 0, 0x50).chpidOnPort("P2", 0, 0x50, 0x1A, 0x05);
        // Each channel subsystem gets its own instance of the spanned CHPID on the same port, the
        // host's counterpart of the links made in the model just below.
        for (uint32_t css : ConnectionFixture::kCssIds)
            upko.css("P1", css)
                .chpid("P1", css, ConnectionFixture::kSpannedChpid)
                .chpidOnPort("P1", css, ConnectionFixture::kSpannedChpid, 0x1A, 0x05);
        // Only the spanned instances are linked here; P2's CHPID was linked by the base class and
        // therefore stands first on the port.
        uow_startNull(__FILE_NAME__, __LINE__);
        for (tagHCHPID* chpid : model.spanned)
            HObjs_link(hostPort(0x05), chpid);
        uow_end("");
        dropUnits();
        host().server().clearLog();
    }
};

// The chooser's second pass on the host: the spanned CHPID chosen is
// disconnected from the port once, and its other CSS instances leave the
// port in the model too; P2's CHPID, not chosen, stays.
TEST_F(DirectorOnlineTest, AChosenSpannedChpidLeavesThePortWithEveryInstance)
{
    user.answerDialog(DIRDLG_CHPIDS_DISCONNECT_DIALOG, [&](Dialog& d) {
        selectChpidRow(d, model.spanned[0]);
        d.ok();
    });
    // The unit is opened here because dircred_disconnectPort works inside its caller's unit; it is
    // ended below, after the model has been checked.
    ASSERT_TRUE(uow_start(__FILE_NAME__, __LINE__));
    EXPECT_TRUE(dircred_disconnectPort(window(), socket(0x05)));
    EXPECT_EQ(vla_size(hostPort(0x05)->vlaHChpids), 1);
    // Index 0 together with a size of 1 shows that the one CHPID left on the port is P2's.
    EXPECT_EQ(vla_findObjIndex(hostPort(0x05)->vlaHChpids, reinterpret_cast<intptr_t>(model.p2Chpid)), 0);
    for (tagHCHPID* instance : model.spanned)
        EXPECT_EQ(instance->lpHPort, nullptr) << "CSS " << instance->ulCssId;
    // Host link and cable are checked separately: removing the spanned CHPID must not touch the
    // cable, which belongs to P2's path.
    EXPECT_TRUE(dirSoc_isLogicallyConnected(socket(0x05))) << "P2's cable stays";
    EXPECT_TRUE(uow_end("disconnect"));
}

// The port's pop-up Disconnect with two CHPIDs: the general question, the
// chooser, one unit named for the switch ports; the host's refusal backs
// it out with nothing changed.
TEST_F(DirectorOnlineTest, ThePopupDisconnectOfAPortWithTwoChpidsIsOneUnitOrNone)
{
    const kwbtest::BoxMatch ask{"Disconnect Switch Port(s)?", std::nullopt, std::nullopt};
    const auto chooseSpanned = [&](Dialog& d) {
        selectChpidRow(d, model.spanned[0]);
        d.ok();
    };
    // The command acts on the current selection, so it is cleared before the port is selected and
    // again afterwards; the second run then starts with the same single port.
    const auto popupDisconnect = [&] {
        sel_clearSelections();
        sel_selectObj(socket(0x05)->lpDirPL);
        main_command(IDM_POPUP_DIRPORT_DISCONNECT);
        sel_clearSelections();
    };
    // Refused by the host: the error shown, nothing left of the unit.
    uow_setCantUndo();
    // Just the next disconnect request fails. The second run needs no reset and goes through with
    // the same answers.
    failNext(HRB_DISCONNECT);
    user.answerBox(IDYES, ask);
    user.answerDialog(DIRDLG_CHPIDS_DISCONNECT_DIALOG, chooseSpanned);
    answerHostMessage();
    // The whole command runs inside the comparison of the store, so a unit that was opened and not
    // fully backed out would show up here.
    expectStoreUnchanged(popupDisconnect);
    EXPECT_EQ(undoText(), "Can't Undo\tAlt+Backspace");
    // Taken: one unit.
    user.answerBox(IDYES, ask);
    user.answerDialog(DIRDLG_CHPIDS_DISCONNECT_DIALOG, chooseSpanned);
    popupDisconnect();
    EXPECT_EQ(undoText(), "Undo disconnect of Switch Port(s)\tAlt+Backspace");
    EXPECT_EQ(model.spanned[0]->lpHPort, nullptr);
    uow_backoutMenuUOW();
    // Undo has to restore the link in the model too, back to the same host port object.
    EXPECT_EQ(model.spanned[0]->lpHPort, hostPort(0x05)) << "undone";
}

// "&Edit..." in the Switch dialog: the switch's new description is shown in
// its header, Cancel reads "Close" and the dialog answers that it changed.
TEST_F(DirectorOnlineTest, EditRefillsTheHeaderAndTurnsCancelIntoClose)
{
    // The texts are copied out while the dialog is open, as its controls are gone once runSwitch
    // returns.
    std::string description, cancel;
    user.answerDialog(kSwitchDialog, [&](Dialog& d) {
        // The click returns only when the edit dialog, answered by the handler registered below,
        // has closed. The header read on the next line is therefore the refilled one.
        d.click(DIRDLG_IDC_EDIT);
        description = d.text(DIRDLG_IDC_DESCRIPTION);
        cancel = d.text(IDCANCEL);
        d.cancel();
    });
    user.answerDialog(DIRCRED_EDIT_DIALOG, [](Dialog& e) {
        SetWindowText(e.item(DIRCRED_IDC_DESCRIPTION), "Planned director");
        e.ok();
    });
    // TRUE comes back although the dialog was left through Cancel, because the edit had already
    // been made by then.
    EXPECT_TRUE(runSwitch());
    EXPECT_EQ(description, "Planned director");
    EXPECT_EQ(cancel, "Close");
}

// The serial CTC pair cabled point to point, each side reaching the other
// through a CTC control unit, and its CHPIDs also linked to 1A's ports 05
// (CTC CHPID 30) and 06 (CNC 31), which P2's CHPID 50 and P1's 40 are
// cabled to.
class DirectorCtcTest : public HostDialogTest {
protected:
    DirectorCtcTest() : HostDialogTest(DialogConfig::standalone) {}
    void SetUp() override
    {
        HostDialogTest::SetUp();
        uow_startNull(__FILE_NAME__, __LINE__);
        subsystp_createDefault();
        model.build();
        model.ctcPair(false);
        tagSUBSYSTYPE* type = subsystp_saveNew();
        std::strcpy(type->szUnitType, "SCTC");
        tagSEGMENT* segment =
            segment_createInController(controller_createInSubsystem(subsystem_saveNew(type), "CTC", "S"), "SEG");
        uint32_t number = 0x4000;
        // Each side gets a control unit of its own: 4000 for the CTC CHPID on port 05 and 4001 for
        // the CNC one on port 06. The type name has to match the one given to the subsystem type
        // above.
        for (auto [side, port] : {std::pair{model.ctc, 0x05}, std::pair{model.cnc, 0x06}}) {
            tagHCU* cu = model.host.cu(number++, "SCTC");
            HCu_bindToCtrlUnit(cu, ctrlunit_createInSegment(segment));
            model.host.cuProc(cu, side->lpChpidProc, 0)->ulCuAddr = 0;
            model.host.cuChpid(cu, side);
            EXPECT_EQ(HObjs_link(ConnectionFixture::hostPort(model.dir1A, port), side), 0);
        }
        // The cables come from other CHPIDs than the ones linked just before, so on these ports
        // the host's view and the physical one differ. The CTC questions must follow from the
        // linked CHPIDs.
        kwbtest::hangCableEnd(model.p2Chpid->lpPath, ConnectionFixture::dirPort(model.dir1A, 0x05));
        kwbtest::hangCableEnd(model.spanned[0]->lpPath, ConnectionFixture::dirPort(model.dir1A, 0x06));
        uow_end("");
        dropUnits();
        SCTC_init();
    }
    void TearDown() override
    {
        dropUnits();
        SCTC_init();
        HostDialogTest::TearDown();
    }
    // The result is 0 when the disconnect may go ahead and 1 when the user declined.
    int32_t confirm(const std::vector<int32_t>& ports)
    {
        OclTemplate<tagDIRSOC> sockets(4);
        for (int32_t port : ports)
            sockets.add(ConnectionFixture::socket(model.dir1A, port));
        return dircred_confirmDeletePorts(window(), sockets.getOcl());
    }

    ConnectionFixture model;
};

TEST_F(DirectorCtcTest, PortsInCtcConnectionsAskBeforeTheyAreDisconnected)
{
    // If the pair were not recognised as a CTC connection, no question would come up at all and
    // every case below would fail for the same reason, so the test stops here.
    ASSERT_TRUE(bChpidParticipatesInCTCConnection(model.ctc));
    const std::string one =
        "Switch port 1A.05 is involved in a CTC connection. Disconnecting this switch port only disconnects the "
        "CHPID, not the control unit(s). Press 'Yes' to continue, and 'No' to cancel the action and to delete the "
        "CTC connection(s) first.";
    const std::string more =
        "Switch port 1A.05 and other switch ports are involved in CTC connections. Disconnecting these switch ports "
        "only disconnects the CHPIDs, not the control units. Press 'Yes' to continue and to disconnect all involved "
        "switch ports without further notification, and 'No' to cancel the action and to delete the CTC "
        "connections first.";
    struct Case {
        std::vector<int32_t> ports;
        int answer;
        const std::string* text;
        int32_t declined;
    };
    // One box covers the whole selection: two ports give the second text, which names just the
    // first of them. Declining gives 1 for two ports as well, so the result is an answer and not a
    // number of ports.
    const Case cases[] = {
        {{0x05}, IDYES, &one, 0},
        {{0x05}, IDNO, &one, 1},
        {{0x05, 0x06}, IDYES, &more, 0},
        {{0x05, 0x06}, IDNO, &more, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(*c.text + (c.answer == IDYES ? " Yes" : " No"));
        user.answerBox(c.answer, {*c.text, std::nullopt, MB_YESNO | MB_ICONEXCLAMATION});
        EXPECT_EQ(confirm(c.ports), c.declined);
    }
    EXPECT_EQ(confirm({0x07}), 0) << "a port without CHPIDs asks nothing";
}

// A CTC CHPID chosen among the port's CHPIDs asks first; No keeps the
// chooser open with nothing changed.
TEST_F(DirectorCtcTest, ACtcChpidChosenForDisconnectAsksAndNoKeepsTheChooserOpen)
{
    uow_startNull(__FILE_NAME__, __LINE__);
    // A second CHPID on port 05 is needed for the chooser to open at all; with the CTC CHPID alone
    // the port would be handled without it.
    EXPECT_EQ(HObjs_link(ConnectionFixture::hostPort(model.dir1A, 0x05), model.p2Chpid), 0);
    uow_end("");
    dropUnits();
    char name[RINGSTRING_SIZE] = {};
    // The name is built by the program's own function, so the expected question follows its format
    // instead of repeating it here.
    objectBarText(model.ctc, name, sizeof name, 3);
    const std::string question =
        std::string("CHPID ") + name +
        " is involved in a CTC connection. Disconnecting this CHPID only disconnects CHPID from the switch port, not "
        "the control unit(s). Press 'Yes' to continue, and 'No' to cancel the action and to delete the CTC "
        "connection(s).";
    bool stillOpen = false;
    expectStoreUnchanged([&] {
        user.answerDialog(DIRDLG_CHPIDS_DISCONNECT_DIALOG, [&](Dialog& d) {
            // Two rows are expected, the CTC CHPID and P2's. A failed ASSERT leaves only this
            // lambda and not the test.
            ASSERT_EQ(selectChpidRow(d, model.ctc), 2);
            // Unlike the question for ports, this one has No as its default button, so pressing
            // Enter without reading keeps the CTC connection as it is.
            user.answerBox(IDNO, {question, std::nullopt, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2});
            d.ok();
            // The state is recorded before the cancel, which would close the chooser in any case,
            // and is checked after the call has returned.
            stillOpen = IsWindow(d.hwnd()) != FALSE;
            d.cancel();
        });
        EXPECT_FALSE(dircred_disconnectPort(window(), ConnectionFixture::socket(model.dir1A, 0x05)));
    });
    EXPECT_TRUE(stillOpen);
}

} // namespace
} // namespace maintest
