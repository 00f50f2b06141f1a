// The edit of a serial CTC connection in the program on a copy of the
// bundled sample to which the test adds a CTC CHPID PROCA.70 and a CNC
// CHPID PROCB.0.70, both with dynamic switch 62 and cabled to director 62's
// free sockets 12 and 13, and so a switched CTC connection without control
// units: the edit dialog names the director, Add New opens the new units'
// dialog with a row for the CTC side's image, OK makes one undo entry, Add
// Existing for the other side lists the new unit grey, and Undo takes the
// unit back.
#include "program_fixture.h"

#include <cstdlib>
#include <string>

#include <plat/controls.h>
#include <plat/screen.h>

#include "di/dirsoc.h"
#include "di/find.h"
#include "di/objbar.h"
#include "di/objname.h"
#include "di/sctcinfo.h"
#include "hi/hifind.h"
#include "hi/hilink.h"
#include "main/cmdids.h"
#include "main/ctc/sctcdlgs.h"
#include "main/uow.h"
#include "support/cable_hang.h"
#include "support/connection_fixture.h"
#include "support/host_model.h"

namespace {

using marlocktest::ProgramTest;

class SerialCtcProgram : public ProgramTest {
protected:
    // The pair, outside the undo as a refresh would bring it.
    void addPair()
    {
        uow_startNull(__FILE_NAME__, __LINE__);
        ctc = model.chpid(hiHProc_find("PROCA"), 0x70, 0, 4, 1, 0, false, 0x62);
        cnc = model.chpid(hiHProc_find("PROCB"), 0x70, 0, 3, 1, 0, false, 0x62);
        tagHSWITCH* sw = hiHSwitch_find(0x62);
        ASSERT_NE(sw, nullptr);
        director = sw->lpDir;
        for (auto [chpid, port] : {std::pair{ctc, 0x12}, std::pair{cnc, 0x13}}) {
            kwbtest::ConnectionFixture::bindToNewPath(chpid);
            tagDIRSOC* socket = kwbtest::ConnectionFixture::socket(director, port);
            ASSERT_NE(socket, nullptr);
            char connected[RINGSTRING_SIZE] = {};
            connectionText(socket->lpDirPL, connected, sizeof connected);
            ASSERT_STREQ(connected, "") << "a free socket";
            ASSERT_NE(socket->lpHPort, nullptr);
            EXPECT_EQ(HObjs_link(socket->lpHPort, chpid), 0);
            kwbtest::hangCableEnd(chpid->lpPath, kwbtest::ConnectionFixture::dirPort(director, port));
        }
        uow_end("");
    }
    static void picture(const char* name)
    {
        if (const char* dir = std::getenv("KWB_SCREEN_PNG_DIR"))
            plat_writeScreenPng((std::string(dir) + "/" + name + ".png").c_str());
    }
    static std::string undoText()
    {
        char text[300] = {};
        GetMenuString(GetMenu(marlock_state().mainWindow), IDM_EDIT_UNDO, text, sizeof text, MF_BYCOMMAND);
        return text;
    }

    kwbtest::HostModel model;
    tagHCHPID* ctc = nullptr;
    tagHCHPID* cnc = nullptr;
    tagDIR* director = nullptr;
    tagSCTCCPINFO* connection = nullptr;
};

TEST_F(SerialCtcProgram, OnTheSampleASwitchedConnectionGetsItsFirstUnitFromTheEditAndUndoTakesItBack)
{
    const std::string path = tempDir() + "/plan.kwb";
    writeFile(path, readFile(KWB_SAMPLE_FILE));
    host.imageHCusInModel = [this](const kwbtest::FakeHost::ImageHCuRequest& request, OCL* cus, OCL* devices) {
        return model.defineImageHCus(request, cus, devices);
    };
    startStandalone();
    bool changed = false;
    user.whenIdle([&] {
        addPair();
        connection = SCTCCPInfo_new(ctc, cnc);
        SCTCCPInfo_recompute(connection);
        changed = edsctc_editConnection(connection, false, state().mainWindow);
        SCTCCPInfo_destroy(connection);
    });
    user.answerDialog(SCTCDLGS_EDIT_DIALOG, [&](kwbtest::Dialog& d) {
        char name[RINGSTRING_SIZE] = {};
        shortNameObjectBarText(director, name, sizeof name);
        EXPECT_EQ(d.text(EDSCTC_IDC_ROUTED), std::string("CTC connection routed via ") + name);
        EXPECT_EQ(d.items(EDSCTC_IDC_CTC_LIST).size(), 1u) << "PROCB's channel subsystem 0";
        EXPECT_EQ(d.items(EDSCTC_IDC_CNC_LIST).size(), 1u) << "PROCA";
        picture("EDIT_SCTC_CONNECTION");
        d.click(EDSCTC_IDC_CTC_BUTTON + EDSCTC_BUTTON_ADD_NEW);
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        const std::string row = d.items(EDSCTC_IDC_CTC_LIST).at(0);
        EXPECT_NE(row.find("\nN4000\n"), std::string::npos) << row;
        picture("EDIT_SCTC_CONNECTION-unit");
        d.click(EDSCTC_IDC_CNC_BUTTON + EDSCTC_BUTTON_ADD_EXISTING);
        d.cancel();
    });
    user.answerDialog(SCTCDLGS_CREATE_CUS_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_TRUE(d.visible(cresctc_rowField(0, CRESCTC_FIELD_CU)));
        EXPECT_EQ(GetDlgItem(d.hwnd(), cresctc_rowField(1, CRESCTC_FIELD_CU)), nullptr) << "one row per image";
        d.setText(cresctc_rowField(0, CRESCTC_FIELD_CU), "4000");
        d.setText(cresctc_rowField(0, CRESCTC_FIELD_COUNT), "4");
        picture("CREATE_SCTC_CUS");
        d.ok();
    });
    user.answerDialog(SCTCDLGS_SELECT_CU_DIALOG, [&](kwbtest::Dialog& d) {
        const std::vector<kwbtest::DrawnRow> rows = d.drawnRows(LISTSCTC_IDC_CUS);
        ASSERT_EQ(rows.size(), 1u) << "the sample has no other CTC control unit";
        EXPECT_TRUE(rows[0].grey) << "4000 stands for PROCB's channel subsystem 0";
        picture("SELECT_SCTC_CU");
        d.cancel();
    });
    user.whenIdle([&] {
        EXPECT_TRUE(changed);
        ASSERT_NE(HCu_find(0x4000), nullptr);
        EXPECT_EQ(undoText(), "Undo create CTC control unit(s)\tAlt+Backspace");
        plat_userMenuCommand(state().mainWindow, IDM_EDIT_UNDO);
    });
    user.whenIdle([&] { EXPECT_EQ(HCu_find(0x4000), nullptr); });
    closeAndConfirm();
    EXPECT_EQ(run(path), 0);
}

} // namespace
