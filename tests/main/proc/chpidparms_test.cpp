// The small CHPID dialogs against the HOM server stand-in in-process: the
// IQD channel parameters and the TCP/IP stacks of a group of CHPIDs, each
// updated in turn only when a value changed, the IQD functions' switch,
// the host communication adapter attributes with their refusals, and the
// I/O cluster list.
#include "main/chpidparms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/msgbox.h>
#include <plat/wm.h>

#include "di/bind.h"
#include "di/dirsoc.h"
#include "di/hchpidupd.h"
#include "di/iocluster.h"
#include "di/join2.h"
#include "di/machine.h"
#include "di/newdel.h"
#include "di/view.h"
#include "hi/chpidtype.h"
#include "hi/hchpid.h"
#include "hi/hifind.h"
#include "hi/rhhrb.h"
#include "hostdlg_fixture.h"
#include "main/addchpids.h"
#include "main/chpidlists.h"
#include "main/hcaattrs.h"
#include "main/uow.h"
#include "objs/calllog.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/obuhcp.h"
#include "objs/oclcpp.h"
#include "objs/profile.h"
#include "support/cable_hang.h"
#include "support/host_model.h"
#include "support/host_session.h"

namespace maintest {
namespace {

using Strings = std::vector<std::string>;

class ChpidParmsTest : public HostDialogTest {
protected:
    void SetUp() override
    {
        HostDialogTest::SetUp();
        hifind_resetLookupTables();
        // The model is built between uow_startNull and uow_end, and dropUnits then removes what
        // this left, so a test begins without units of the setup.
        uow_startNull(__FILE_NAME__, __LINE__);
        proc_ = model.proc("P1");
        proc_->ulConfigMode = 2;
        HProc_bindToMachine(proc_, machine_saveNew(MACHINE_STYLE_CORVELL, "M1"));
        setCurrentView(proc_);
        uow_end("");
        dropUnits();
    }
    void TearDown() override
    {
        // A null value deletes the key from the profile. It is done here because the switch
        // outlives the test that wrote it.
        WritePrivateProfileString("qavtrace", "EnableIQDx", nullptr, getProfileName());
        dropUnits();
        hifind_resetLookupTables();
        HostDialogTest::TearDown();
    }
    tagHCP* hcp() const { return reinterpret_cast<tagHCP*>(proc_); }
    // CHPIDs first to last of type FC, managed, made on the host as a user
    // creates them.
    std::vector<tagHCHPID*> made(uint32_t first, uint32_t last)
    {
        OclTemplate<tagHCHPID> created(8);
        EXPECT_TRUE(uow_start(__FILE_NAME__, __LINE__));
        EXPECT_TRUE(HCP_addHChpids(hcp(), first, last, CHPID_TYPE_LURKE, 3, "", 'N', 0, 'Y', "", 0, 'N', 'N', 0, 0,
                                   created.getOclRef(), window()));
        EXPECT_TRUE(uow_end("setup"));
        dropUnits();
        // The creation itself sends requests, so the log is emptied and sent() counts just those
        // of the dialog under test.
        host().server().clearLog();
        return created.toVector();
    }
    // The dialog run inside a unit of the test, ended when it gave 1.
    template <class Run> int32_t inUnit(Run run)
    {
        // The dialog functions are run in a unit their caller opens. A result of 0 backs the unit
        // out, another value commits it, and both ways leave no unit open for the next call in the
        // same test.
        EXPECT_TRUE(uow_start(__FILE_NAME__, __LINE__));
        const int32_t result = run();
        if (result != 0)
            EXPECT_TRUE(uow_end("parameters"));
        else
            uow_backout();
        return result;
    }

    kwbtest::HostModel model;
    tagHPROC* proc_ = nullptr;
};

TEST_F(ChpidParmsTest, IqdParametersUpdateEveryChpidOnlyWhenAValueChanged)
{
    std::vector<tagHCHPID*> chpids = made(0x20, 0x21);
    ASSERT_EQ(chpids.size(), 2u);
    // The frame size is set in the objects without a host request, so the dialog has a known value
    // to show and to compare with on OK.
    for (tagHCHPID* c : chpids)
        c->ulMFS = 16;
    user.answerDialog(CHPIDPARMS_IQD_DIALOG, [](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Edit IQD Channel Parameters");
        EXPECT_EQ(d.text(CHPIDPARMS_IDC_FRAME_SIZE), "16");
        EXPECT_TRUE(d.checked(CHPIDPARMS_IDC_IQD_BASIC));
        EXPECT_EQ(GetDlgItem(d.hwnd(), IDCANCEL), nullptr) << "no Cancel";
        d.ok();
    });
    // The result 1 says that the dialog was ended with OK and no update failed, not that something
    // changed: here it comes with no request sent.
    EXPECT_EQ(inUnit([&] { return main_runDlgIqdParameters(2, chpids.data(), 0, window()); }), 1);
    EXPECT_EQ(sent(HRB_UPDATE), 0u) << "nothing changed";

    user.answerDialog(CHPIDPARMS_IQD_DIALOG, [](kwbtest::Dialog& d) {
        d.setText(CHPIDPARMS_IDC_FRAME_SIZE, "24");
        d.click(CHPIDPARMS_IDC_IQD_IEDN);
        d.ok();
    });
    EXPECT_EQ(inUnit([&] { return main_runDlgIqdParameters(2, chpids.data(), 0, window()); }), 1);
    // The count is narrowed to updates of CHPID objects. Two CHPIDs with two changed values each
    // give two requests, so both values travel in one update.
    EXPECT_EQ(sent(HRB_UPDATE, HRB_CHPID), 2u) << "one update per CHPID";
    for (tagHCHPID* c : chpids) {
        EXPECT_EQ(c->ulMFS, 24u);
        EXPECT_EQ(c->ulIQDFunction, CHPID_IQD_IEDN);
        // made() creates the CHPIDs as managed, and an update of the frame size and function must
        // carry this attribute along unchanged.
        EXPECT_EQ(c->eManaged, static_cast<uint32_t>('Y')) << "the other attributes as they were";
    }
}

TEST_F(ChpidParmsTest, TheFirstFailedIqdUpdateEndsTheDialogWithZero)
{
    std::vector<tagHCHPID*> chpids = made(0x20, 0x21);
    // One failing answer is laid ready for the next update. With two CHPIDs this is the update of
    // the first, 20.
    host().can(HRB_UPDATE, {}, HOM_FAILED, {"the host says no"});
    user.answerDialog(CHPIDPARMS_IQD_DIALOG, [](kwbtest::Dialog& d) {
        d.setText(CHPIDPARMS_IDC_FRAME_SIZE, "24");
        d.ok();
    });
    // The result 0 makes inUnit back the unit out, although the user pressed OK.
    EXPECT_EQ(inUnit([&] { return main_runDlgIqdParameters(2, chpids.data(), 0, window()); }), 0);
    EXPECT_EQ(sent(HRB_UPDATE, HRB_CHPID), 1u) << "the second CHPID is not tried";
    EXPECT_EQ(diDisplayHIErrorLog().size(), 1u);
}

TEST_F(ChpidParmsTest, TheIqdFunctionsNeedFeature33OrTheInHouseSwitch)
{
    std::vector<tagHCHPID*> chpids = made(0x20, 0x20);
    // A null switch removes the key from the profile. The last case shows that the key's presence
    // is not enough: with "0" the functions stay off, with "yes" they are on even without the
    // feature.
    const struct {
        bool feature;
        const char* iniSwitch;
        bool enabled;
    } cases[] = {{true, nullptr, true}, {false, nullptr, false}, {false, "yes", true}, {false, "0", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.feature ? "feature" : "no feature") + " " + (c.iniSwitch ? c.iniSwitch : "-"));
        // The second session is held in an optional inside the loop body, so it ends with this
        // pass and the next case starts from the fixture's own session again.
        std::optional<kwbtest::HostSession> old;
        if (!c.feature) {
            old.emplace();
            old->start(1, 0, 0);
        }
        WritePrivateProfileString("qavtrace", "EnableIQDx", c.iniSwitch, getProfileName());
        EXPECT_EQ(chpid_iqdFunctionsAllowed(), c.enabled);
        // The enabled state is compared for the group box and its three buttons, while the frame
        // size has to stay open for input in all four cases.
        user.answerDialog(CHPIDPARMS_IQD_DIALOG, [&](kwbtest::Dialog& d) {
            for (int id : {CHPIDPARMS_IDC_IQD_GROUP, CHPIDPARMS_IDC_IQD_BASIC, CHPIDPARMS_IDC_IQD_IEDN,
                           CHPIDPARMS_IDC_IQD_BRIDGE})
                EXPECT_EQ(d.enabled(id), c.enabled) << id;
            EXPECT_TRUE(d.enabled(CHPIDPARMS_IDC_FRAME_SIZE));
            d.close();
        });
        // No unit is opened around this call, since the dialog is closed without OK and has
        // nothing to update.
        EXPECT_EQ(main_runDlgIqdParameters(1, chpids.data(), 0, window()), 0) << "closed without OK";
    }
}

TEST_F(ChpidParmsTest, TickingTheStacksUpdatesEachChpidWithY)
{
    std::vector<tagHCHPID*> chpids = made(0x30, 0x32);
    user.answerDialog(CHPIDPARMS_OSD_DIALOG, [](kwbtest::Dialog& d) {
        EXPECT_TRUE(d.enabled(CHPIDPARMS_IDC_MORE_STACKS));
        EXPECT_FALSE(d.checked(CHPIDPARMS_IDC_MORE_STACKS));
        // OK with the box left as it was found counts as no change, so the first run sends
        // nothing.
        d.ok();
    });
    EXPECT_EQ(inUnit([&] { return main_runDlgOsdStacks(3, chpids.data(), 0, window()); }), 1);
    EXPECT_EQ(sent(HRB_UPDATE), 0u);
    user.answerDialog(CHPIDPARMS_OSD_DIALOG, [](kwbtest::Dialog& d) {
        d.check(CHPIDPARMS_IDC_MORE_STACKS);
        d.ok();
    });
    EXPECT_EQ(inUnit([&] { return main_runDlgOsdStacks(3, chpids.data(), 0, window()); }), 1);
    // Three CHPIDs, 30 to 32, give three requests, one for each.
    EXPECT_EQ(sent(HRB_UPDATE, HRB_CHPID), 3u);
    for (tagHCHPID* c : chpids)
        EXPECT_EQ(c->eOSDPrio, static_cast<uint32_t>('Y'));
}

// Help and F1's WM_HELP open each dialog's own topic.
TEST_F(ChpidParmsTest, HelpOpensTheIqdAndStacksTopics)
{
    std::vector<tagHCHPID*> chpids = made(0x30, 0x31);
    // Both scripts are queued before either dialog runs, and the dialogs are then opened in the
    // same order. The help log can therefore be read by position: entry 0 is the IQD topic and
    // entry 1 the stacks topic.
    for (int name : {CHPIDPARMS_IQD_DIALOG, CHPIDPARMS_OSD_DIALOG}) {
        user.answerDialog(name, [](kwbtest::Dialog& d) {
            d.click(IDC_DIALOG_HELP);
            d.ok();
        });
    }
    // The results are not looked at, as the test is about the topics. The unit is still needed
    // around OK.
    inUnit([&] { return main_runDlgIqdParameters(2, chpids.data(), 0, window()); });
    inUnit([&] { return main_runDlgOsdStacks(2, chpids.data(), 0, window()); });
    const std::vector<std::string> help = user.log(PlatLogKind::Help);
    ASSERT_EQ(help.size(), 2u);
    EXPECT_NE(help[0].find("data " + std::to_string(CHPIDPARMS_IQD_HELP)), std::string::npos) << help[0];
    EXPECT_NE(help[1].find("data " + std::to_string(CHPIDPARMS_OSD_HELP)), std::string::npos) << help[1];
}

TEST_F(ChpidParmsTest, TheAdapterAttributesAreCheckedAndStored)
{
    // The identifier is read as hexadecimal in either case, so "1a" gives 1A, and "*" gives the
    // value for any adapter. "G1" is refused because G is no hexadecimal digit. A port has to be
    // given, but "x" is accepted and stored as 0.
    const struct {
        const char* id;
        const char* port;
        std::string message; // empty: accepted
        int field;
        uint32_t adapter;
        uint32_t portNumber;
    } cases[] = {
        {"*", "2", "", 0, HCAATTRS_ANY_ID, 2},
        {"1a", "3", "", 0, 0x1A, 3},
        {"", "1", RingString(MSGID_HCA_ID_IS_REQUIRED), HCAATTRS_IDC_ID, 0, 0},
        {"G1", "1", RingString(MSGID_HCA_ID_IS_INVALID_ONLY), HCAATTRS_IDC_ID, 0, 0},
        {"0B", "", RingString(MSGID_HCA_PORT_NUMBER_IS_REQUIRED), HCAATTRS_IDC_PORT, 0, 0},
        {"0B", "x", "", 0, 0x0B, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.id) + "/" + c.port);
        // 7 and 9 are values that no case enters, so finding them afterwards shows that a refused
        // and cancelled dialog did not write to the caller's variables.
        uint32_t adapter = 7;
        uint32_t port = 9;
        user.answerDialog(HCAATTRS_DIALOG, [&](kwbtest::Dialog& d) {
            // The fields are empty although the caller's variables hold 7 and 9: with 1 as the
            // fourth argument the dialog does not show them.
            EXPECT_EQ(d.text(HCAATTRS_IDC_ID), "") << "a new CHPID starts empty";
            d.setText(HCAATTRS_IDC_ID, c.id);
            d.setText(HCAATTRS_IDC_PORT, c.port);
            // The box answer is queued just before OK and only for the refused cases, so a box in
            // an accepted case has no answer waiting for it.
            if (!c.message.empty())
                user.answerBox(IDOK, kwbtest::BoxMatch{c.message, std::nullopt, MB_OK | MB_ICONINFORMATION});
            d.ok();
            if (!c.message.empty()) {
                // After a refusal the dialog stays open with the focus in the field at fault,
                // which is the identifier in two cases and the port in one.
                EXPECT_EQ(focused(d), c.field);
                d.click(IDC_DIALOG_HELP);
                d.cancel();
            }
        });
        const int32_t result = main_runDlgHcaAttributes(window(), hcp(), 32, 1, &adapter, &port);
        EXPECT_EQ(result, c.message.empty() ? 1 : 0);
        EXPECT_EQ(adapter, c.message.empty() ? c.adapter : 7u);
        EXPECT_EQ(port, c.message.empty() ? c.portNumber : 9u);
    }
    EXPECT_EQ(user.log(PlatLogKind::Help).size(), 3u) << "Help of each refusal";
    // The second part passes 0 as the fourth argument, and now the same kind of values is shown:
    // the any-adapter value as "*" and the port as 1.
    uint32_t adapter = HCAATTRS_ANY_ID;
    uint32_t port = 1;
    user.answerDialog(HCAATTRS_DIALOG, [](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(HCAATTRS_IDC_ID), "*") << "an existing adapter is shown";
        EXPECT_EQ(d.text(HCAATTRS_IDC_PORT), "1");
        d.cancel();
    });
    EXPECT_EQ(main_runDlgHcaAttributes(window(), hcp(), 32, 0, &adapter, &port), 0);
}

TEST_F(ChpidParmsTest, TheAdapterListsComeFromTheHostOnceAndAreCutAtTheirFields)
{
    uint32_t adapter = 0;
    uint32_t port = 0;
    user.answerDialog(HCAATTRS_DIALOG, [&](kwbtest::Dialog& d) {
        answerPrompt({"08", "0A", "123"});
        SendMessage(d.hwnd(), WM_COMMAND, MAKEWPARAM(HCAATTRS_IDC_ID, CBN_DROPDOWN),
                    reinterpret_cast<LPARAM>(d.item(HCAATTRS_IDC_ID)));
        EXPECT_EQ(d.items(HCAATTRS_IDC_ID), Strings({"08", "0A", "12"}));
        // The second drop-down has no prompt answer laid ready. The request count of 1 below shows
        // that the list was kept and not asked for again.
        SendMessage(d.hwnd(), WM_COMMAND, MAKEWPARAM(HCAATTRS_IDC_ID, CBN_DROPDOWN),
                    reinterpret_cast<LPARAM>(d.item(HCAATTRS_IDC_ID)));
        EXPECT_EQ(sent(HRB_PROMPT), 1u) << "loaded once";
        d.cancel();
    });
    EXPECT_EQ(main_runDlgHcaAttributes(window(), hcp(), 32, 1, &adapter, &port), 0);
}

TEST_F(ChpidParmsTest, TheClusterListHasTheEmptyNameAndEachClusterOnceInByteOrder)
{
    uow_startNull(__FILE_NAME__, __LINE__);
    tagHPROC* other = model.proc("P2");
    other->ulConfigMode = 2;
    HProc_bindToMachine(other, machine_saveNew(MACHINE_STYLE_CORVELL, "M2"));
    // PLEXB is used on both processors and must be listed once. The four CHPIDs thus give three
    // names, and the empty name stands before them.
    const struct {
        tagHPROC* proc;
        uint32_t number;
        const char* cluster;
    } managed[] = {{proc_, 0x10, "PLEXB"}, {proc_, 0x11, "PLEXA"}, {other, 0x10, "PLEXB"}, {other, 0x11, "ALPHA"}};
    for (const auto& m : managed) {
        tagHCHPID* c = model.chpid(m.proc, m.number, 0, CHPID_TYPE_LURKE, 3, 0, true);
        // The cluster name is copied into the CHPID before it is bound to the machine and before
        // the evaluation below, which gathers the clusters from these CHPIDs.
        std::strcpy(c->szIOCluster, m.cluster);
        HChpid_bindToMachine(c, HProc_machine(m.proc), false);
    }
    // The list is filled from what this evaluation finds, so it comes after the last CHPID has its
    // name.
    HProc_reevaluateAllIOClusters();
    uow_end("");
    dropUnits();
    user.answerDialog(ADDCHPIDS_DIALOG, [](kwbtest::Dialog& d) {
        EXPECT_EQ(d.items(ADDCHPIDS_IDC_CLUSTER), Strings({"", "ALPHA", "PLEXA", "PLEXB"}));
        d.cancel();
    });
    EXPECT_EQ(main_runDlgCreateChpids(window(), hcp()), 0);
}

// A director of the host switch number with port 1.
tagDIRPORT* directorPort(kwbtest::HostModel& model, uint32_t number)
{
    // The switch is joined to the director first, and then its port can be bound to a socket of
    // that director. The socket is made a director port before its lpDirPL is used as one.
    tagDIR* dir = dir_saveNew();
    tagHSWITCH* sw = model.hswitch(number);
    HSwitch_joinToDir(sw, dir);
    tagDIRSOC* socket = HPort_bindToDir(model.port(sw, 1), dir);
    dirSoc_setGender(socket, TYPE_DIRPORT);
    return reinterpret_cast<tagDIRPORT*>(socket->lpDirPL);
}

TEST_F(ChpidParmsTest, TheSwitchListHasTheDirectorsOnTheChpidsRoutesOrEveryOne)
{
    uow_startNull(__FILE_NAME__, __LINE__);
    tagDIRPORT* first = directorPort(model, 0x10);
    tagDIRPORT* second = directorPort(model, 0x2A);
    // No CHPID leads to this director. It has to be in the full list and missing from the lists
    // made for a CHPID, which tells the two apart.
    directorPort(model, 0x05);
    tagHCHPID* cabled = model.chpid(proc_, 0x20, 0, CHPID_TYPE_LURKE, 3);
    HChpid_bindToMachine(cabled, HProc_machine(proc_), false);
    kwbtest::hangCableEnd(cabled->lpPath, first);
    // A CHPID spanned over CSS 0 and 1 of P2 whose CSS-0 path is not
    // cabled: its CSS-1 instance's directors.
    tagHPROC* xmp = model.proc("P2", true);
    // Both channel subsystems get their physical counterpart before the processor itself is bound
    // to its machine.
    for (uint32_t css : {0u, 1u})
        HCS_bindToNewPCS(model.cs(xmp, css));
    HProc_bindToMachine(xmp, machine_saveNew(MACHINE_STYLE_CORVELL, "M2"));
    tagHCHPID* spanned = model.chpid(xmp, 0x30, 0, CHPID_TYPE_LURKE, CHPID_ACCESS_SPAN, 0xC0);
    tagHCHPID* instance = model.chpid(xmp, 0x30, 1, CHPID_TYPE_LURKE, CHPID_ACCESS_SPAN, 0xC0);
    // Both instances carry the count 2, as they are the same CHPID 30 seen from two channel
    // subsystems.
    spanned->ulSpannedCount = instance->ulSpannedCount = 2;
    for (tagHCHPID* c : {spanned, instance})
        HChpid_bindToMachine(c, HProc_machine(xmp), false);
    // The cable hangs on the path of the CSS 1 instance, while the CSS 0 instance is the one
    // passed to the list below. The switch can be found only by going on to the other instance.
    kwbtest::hangCableEnd(instance->lpPath, second);
    uow_end("");
    dropUnits();
    // The lookup tables were last reset in SetUp, before these objects were made, so they are
    // reset again before anything is looked up.
    hifind_resetLookupTables();
    user.answerDialog(ADDCHPIDS_DIALOG, [&](kwbtest::Dialog& d) {
        // The notification is sent by hand, as a user opening the list would cause it. The dialog
        // then fills the list for no CHPID in particular.
        SendMessage(d.hwnd(), WM_COMMAND, MAKEWPARAM(ADDCHPIDS_IDC_SWITCH, CBN_DROPDOWN),
                    reinterpret_cast<LPARAM>(d.item(ADDCHPIDS_IDC_SWITCH)));
        Strings all = d.items(ADDCHPIDS_IDC_SWITCH);
        // The order of the entries is not part of this test, so they are sorted before the
        // comparison.
        std::sort(all.begin(), all.end());
        EXPECT_EQ(all, Strings({"05", "10", "2A"})) << "without a CHPID every director";
        // The list of the open dialog is used again for a direct call. The three entries are
        // replaced and not added to, so "10" alone is left.
        chpid_fillDynamicSwitchList(d.hwnd(), ADDCHPIDS_IDC_SWITCH, cabled);
        EXPECT_EQ(d.items(ADDCHPIDS_IDC_SWITCH), Strings({"10"}));
        // The item data is the director object itself, so a caller can take it from the chosen row
        // without looking up the number.
        EXPECT_EQ(d.itemData(ADDCHPIDS_IDC_SWITCH, 0), reinterpret_cast<LPARAM>(first->lpDirSoc->lpDir));
        chpid_fillDynamicSwitchList(d.hwnd(), ADDCHPIDS_IDC_SWITCH, spanned);
        EXPECT_EQ(d.items(ADDCHPIDS_IDC_SWITCH), Strings({"2A"})) << "the CSS-1 instance's";
        d.cancel();
    });
    EXPECT_EQ(main_runDlgCreateChpids(window(), hcp()), 0);
}

} // namespace
} // namespace maintest
