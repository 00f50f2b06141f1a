// Coupling connections in the program on a copy of the bundled sample to
// which the test adds a CF sender PROCA.F0 and a CF receiver PROCB.0.F0,
// cabled point to point: the command of Create > CF connection lists the
// pair, the host's proposal for both ends shows in the CU dialog, OK makes
// one undo entry;
// Edit > CF connections lists the connection and asks before a Delete;
// Undo takes the connection back.
#include "program_fixture.h"

#include <cstdlib>
#include <string>

#include <plat/controls.h>
#include <plat/msgbox.h>
#include <plat/screen.h>

#include "di/path.h"
#include "hi/hicf.h"
#include "hi/hifind.h"
#include "hi/hilink.h"
#include "main/cmdids.h"
#include "main/ctc/cfdlgs.h"
#include "main/ctc/cflist.h"
#include "main/uow.h"
#include "support/cf_disconnect.h"
#include "support/connection_fixture.h"
#include "support/host_model.h"

namespace {

using marlocktest::ProgramTest;

class CFConnectionProgram : public ProgramTest {
protected:
    // The pair, outside the undo as a refresh would bring it.
    void addPair()
    {
        uow_startNull(__FILE_NAME__, __LINE__);
        sender = model.chpid(hiHProc_find("PROCA"), 0xF0, 0, kwbtest::CHPID_CFS, 1);
        receiver = model.chpid(hiHProc_find("PROCB"), 0xF0, 0, kwbtest::CHPID_CFR, 1);
        for (tagHCHPID* chpid : {sender, receiver})
            kwbtest::ConnectionFixture::bindToNewPath(chpid);
        EXPECT_TRUE(path_connectCFPath(sender->lpPath, receiver->lpPath));
        uow_end("");
    }
    // The host's connect: the partners linked, each end's control unit and
    // the sender's devices made.
    int32_t connect(const HiCFSide& source, const HiCFSide& destination)
    {
        if (const int32_t rc = HObjs_link(source.chpid, destination.chpid))
            return rc;
        for (const HiCFSide* side : {&source, &destination}) {
            tagHCU* cu = model.cu(side->cuNumber, "CFP");
            model.cuChpid(cu, side->chpid);
            for (uint32_t i = 0; i < side->devCount; ++i) {
                tagHDEV* device = model.dev((side->firstDevNum + i) << 16, "CFP", true);
                EXPECT_EQ(HObjs_link(cu, device), 0);
                EXPECT_EQ(HObjs_link(side->chpid, device), 0);
            }
        }
        return 0;
    }
    static int indexOf(kwbtest::Dialog& d, int id, const tagHCHPID* chpid)
    {
        for (int i = 0; i < static_cast<int>(SendMessage(d.item(id), CB_GETCOUNT, 0, 0)); ++i)
            if (d.itemData(id, i) == reinterpret_cast<LPARAM>(chpid))
                return i;
        ADD_FAILURE() << "not listed";
        return -1;
    }

    kwbtest::HostModel model;
    tagHCHPID* sender = nullptr;
    tagHCHPID* receiver = nullptr;
};

TEST_F(CFConnectionProgram, APairCabledPointToPointIsConnectedListedAskedAboutAndUndone)
{
    const std::string path = tempDir() + "/plan.kwb";
    writeFile(path, readFile(KWB_SAMPLE_FILE));
    host.cfQueryReplies.push_back(
        {HiCFSide{nullptr, true, 0xFFF0, 0xE00, 2, true}, HiCFSide{nullptr, true, 0xFFF1, 0, 0, true}});
    host.cfConnectInModel = [this](const HiCFSide& source, const HiCFSide& destination) {
        return connect(source, destination);
    };
    host.cfDisconnectInModel = kwbtest::markCFDisconnection;
    startStandalone();
    user.whenIdle([&] {
        addPair();
        // The menu item wants a host session; the dispatcher's row runs
        // without one.
        PostMessage(state().mainWindow, WM_COMMAND, IDM_CREATE_CF_CONNECTION, 0);
    });
    user.answerDialog(CFDLGS_CREATE_DIALOG, [&](kwbtest::Dialog& d) {
        const std::vector<kwbtest::DrawnRow> senders = d.drawnRows(CFDLGS_IDC_SENDER);
        ASSERT_EQ(senders.size(), 1u);
        EXPECT_EQ(senders[0].text, "PROCA.F0");
        d.select(CFDLGS_IDC_SENDER, 0);
        SendMessage(d.item(CFDLGS_IDC_RECEIVER), CB_SHOWDROPDOWN, TRUE, 0);
        SendMessage(d.item(CFDLGS_IDC_RECEIVER), CB_SHOWDROPDOWN, FALSE, 0);
        const std::vector<kwbtest::DrawnRow> receivers = d.drawnRows(CFDLGS_IDC_RECEIVER);
        ASSERT_EQ(receivers.size(), 1u);
        EXPECT_EQ(receivers[0].text, "PROCB.0.F0");
        d.select(CFDLGS_IDC_RECEIVER, indexOf(d, CFDLGS_IDC_RECEIVER, receiver));
        picture("4567");
        d.ok();
    });
    user.answerDialog(CFDLGS_UNITS_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(CFDLGS_IDC_CU[0]), "FFF0");
        EXPECT_EQ(d.text(CFDLGS_IDC_DEVICE[0]), "0E00");
        EXPECT_EQ(d.text(CFDLGS_IDC_COUNT[0]), "2");
        EXPECT_EQ(d.text(CFDLGS_IDC_CU[1]), "FFF1");
        picture("13212");
        d.ok();
    });
    user.whenIdle([&] {
        EXPECT_EQ(sender->lpHChpidCF, receiver);
        EXPECT_EQ(undoText(), "Undo create CF connection\tAlt+Backspace");
        plat_userMenuCommand(state().mainWindow, IDM_EDIT_CF_CONNECTIONS);
    });
    user.answerDialog(CFLIST_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Coupling Facility Connections");
        EXPECT_EQ(d.text(OBJLIST_IDC_COUNT), "Number of objects listed: 1");
        d.select(OBJLIST_IDC_LIST, 0);
        picture("904");
        d.click(CFLIST_IDC_DELETE);
        d.cancel();
    });
    user.answerBox(IDNO, kwbtest::BoxMatch{"Delete CF connection?", std::nullopt, std::nullopt});
    user.whenIdle([&] {
        EXPECT_EQ(sender->lpHChpidCF, receiver) << "No kept the connection";
        plat_userMenuCommand(state().mainWindow, IDM_EDIT_UNDO);
    });
    user.whenIdle([&] {
        EXPECT_EQ(sender->lpHChpidCF, nullptr);
        EXPECT_EQ(path_otherCFPath(sender->lpPath), receiver->lpPath) << "the cabling was there before";
    });
    closeAndConfirm();
    EXPECT_EQ(run(path), 0);
}

// A receiver the host gives no control unit: the CU dialog asks for the
// sender's alone, with the host's proposal, and OK connects the pair.
TEST_F(CFConnectionProgram, AReceiverWithoutAControlUnitAsksForTheSendersAlone)
{
    const std::string path = tempDir() + "/plan.kwb";
    writeFile(path, readFile(KWB_SAMPLE_FILE));
    host.cfQueryReplies.push_back(
        {HiCFSide{nullptr, true, 0xFFF0, 0xE00, 2, true}, HiCFSide{nullptr, false, 0xFFFF, 0, 0, false}});
    host.cfConnectInModel = [this](const HiCFSide& source, const HiCFSide& destination) {
        return connect(source, destination);
    };
    startStandalone();
    user.whenIdle([&] {
        addPair();
        PostMessage(state().mainWindow, WM_COMMAND, IDM_CREATE_CF_CONNECTION, 0);
    });
    user.answerDialog(CFDLGS_CREATE_DIALOG, [&](kwbtest::Dialog& d) {
        d.select(CFDLGS_IDC_SENDER, 0);
        SendMessage(d.item(CFDLGS_IDC_RECEIVER), CB_SHOWDROPDOWN, TRUE, 0);
        SendMessage(d.item(CFDLGS_IDC_RECEIVER), CB_SHOWDROPDOWN, FALSE, 0);
        d.select(CFDLGS_IDC_RECEIVER, indexOf(d, CFDLGS_IDC_RECEIVER, receiver));
        d.ok();
    });
    user.answerDialog(CFDLGS_UNIT_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(CFDLGS_IDC_GROUP[0]), "CU and Devices for PROCA.F0");
        EXPECT_EQ(d.text(CFDLGS_IDC_CU[0]), "FFF0");
        EXPECT_EQ(d.text(CFDLGS_IDC_DEVICE[0]), "0E00");
        EXPECT_EQ(d.text(CFDLGS_IDC_COUNT[0]), "2");
        EXPECT_EQ(GetDlgItem(d.hwnd(), CFDLGS_IDC_CU[1]), nullptr) << "one end";
        picture("4568");
        d.ok();
    });
    user.whenIdle([&] { EXPECT_EQ(sender->lpHChpidCF, receiver); });
    closeAndConfirm();
    EXPECT_EQ(run(path), 0);
}

} // namespace
