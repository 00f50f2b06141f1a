// Switch 61 edited and a switch created in the program, logged on to the
// host on loopback with the road's UPKO over the bundled sample: the
// switch's pop-up "&Edit..." shows its 40 ports 00-27, no internal control
// unit, type 2032 and switch address 61, and a new description is one undo
// entry; Create > Switch... proposes the first free switch id and makes a
// switch of the host's type 2032 with the typed ports, which Undo takes
// away again.
#include <cstdio>
#include <string>

#include <plat/menu.h>

#include "di/dirpool.h"
#include "graf/select.h"
#include "homstore.h"
#include "main/cmdids.h"
#include "main/command.h"
#include "main/dir/dircred.h"
#include "objs/op.h"
#include "objs/records_dir.h"
#include "objs/vla.h"
#include "resync_program.h"

namespace switcheditprogram {
namespace {

constexpr char ROAD_UPKO[] = "ROAD.UPKO01";

class SwitchEditProgram : public marlocktest::ResyncProgramTest {
protected:
    void command(UINT id)
    {
        user.whenIdle([id] { plat_userMenuCommand(state().mainWindow, id); });
    }
    static tagDIR* sampleSwitch(uint32_t id)
    {
        for (tagHEADER* record : op_recordsOf(TYPE_DIR)) {
            auto* dir = reinterpret_cast<tagDIR*>(record);
            if (dir->lpHSwitch != nullptr && dir->lpHSwitch->ulSwitchNum == id)
                return dir;
        }
        return nullptr;
    }
    static int installed(const tagDIR* dir)
    {
        int n = 0;
        for (int32_t i = 0; i < vla_size(dir->vlaDirSocs); ++i) {
            const auto* s = reinterpret_cast<const tagDIRSOC*>(vla_get(dir->vlaDirSocs, i));
            n += s->lpHPort != nullptr && s->lpHPort->eInstalled == 'Y' ? 1 : 0;
        }
        return n;
    }
    // The switches of the UPKO in the host's store.
    size_t hostSwitches() const
    {
        HomStore store;
        std::string error;
        EXPECT_TRUE(store.load(storeFile(), error)) << error;
        HomUpko* upko = store.find(ROAD_UPKO);
        return upko != nullptr ? upko->families["SWI "].size() : 0;
    }
    static void put(kwbtest::Dialog& d, int id, const char* text) { SetWindowText(d.item(id), text); }
};

TEST_F(SwitchEditProgram, Switch61IsEditedAndANewSwitchOfTheHostsTypeIsCreatedAndUndone)
{
    openSampleOnline(ROAD_UPKO);
    user.whenIdle([] {
        tagDIR* dir61 = sampleSwitch(0x61);
        ASSERT_NE(dir61, nullptr);
        // The switch's pop-up "&Edit...", as its context menu sends it.
        sel_clearSelections();
        sel_selectObj(&dir61->hdr);
        main_command(IDM_POPUP_DIR_EDIT);
    });
    std::string undoEdit;
    user.answerDialog(DIRCRED_EDIT_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(DIRCRED_IDC_PORT_COUNT), "40");
        EXPECT_EQ(d.text(DIRCRED_IDC_PORT_RANGE), "00-27");
        EXPECT_EQ(d.text(DIRCRED_IDC_INSTALLED_COUNT), "40");
        EXPECT_EQ(d.text(DIRCRED_IDC_INTERNAL_CU), "NA");
        EXPECT_EQ(d.text(DIRCRED_IDC_INTERNAL_DEVICE), "NA");
        EXPECT_FALSE(d.enabled(DIRCRED_IDC_CONTROLLER));
        EXPECT_EQ(d.text(DIRCRED_IDC_TYPE_MODEL), "2032");
        EXPECT_EQ(d.text(DIRCRED_IDC_SWITCH_ADDRESS), "61");
        put(d, DIRCRED_IDC_DESCRIPTION, "Planned switch");
        d.ok();
    });
    // After each change the host asks for no resynchronisation: the sample's
    // devices are not the UPKO's.
    user.answerBox(IDNO);
    std::string description;
    user.whenIdle([&] {
        undoEdit = undoText();
        description = sampleSwitch(0x61)->lpHSwitch->ulSwitchLocation;
        sel_clearSelections();
    });
    uint32_t proposed = 0;
    size_t before = 0;
    user.whenIdle([&] {
        proposed = static_cast<uint32_t>(dir_findFirstFreeSwitchNum());
        before = hostSwitches();
    });
    command(IDM_CREATE_SWITCH);
    std::string proposedText;
    user.answerDialog(DIRCRED_CREATE_DIALOG, [&](kwbtest::Dialog& d) {
        proposedText = d.text(DIRCRED_IDC_SWITCH_ID);
        put(d, DIRCRED_IDC_TYPE_MODEL, "2032");
        put(d, DIRCRED_IDC_FIRST_PORT, "00");
        put(d, DIRCRED_IDC_LAST_PORT, "0F");
        d.ok();
    });
    user.answerBox(IDNO);
    std::string undoCreate;
    int sockets = -1, ports = -1;
    size_t made = 0;
    user.whenIdle([&] {
        undoCreate = undoText();
        if (tagDIR* dir = sampleSwitch(proposed)) {
            sockets = vla_size(dir->vlaDirSocs);
            ports = installed(dir);
        }
        made = hostSwitches();
    });
    command(IDM_EDIT_UNDO);
    user.answerBox(IDNO);
    bool undone = false;
    user.whenIdle([&] { undone = sampleSwitch(proposed) == nullptr; });
    closeAndConfirm();
    int exitCode = -1;
    EXPECT_EQ(kwbtest::fatalEndOf([&] { exitCode = run(); }), 0) << objs_lastInternalFailure();
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_EQ(undoEdit, "Undo changes to Switch 61\tAlt+Backspace");
    EXPECT_EQ(description, "Planned switch");
    char expected[8] = {};
    std::snprintf(expected, sizeof expected, "%X", proposed);
    EXPECT_EQ(proposedText, expected) << "the first free switch id";
    EXPECT_EQ(undoCreate, std::string("Undo creation of Switch ") + expected + "\tAlt+Backspace");
    EXPECT_EQ(sockets, 256) << "every port of the host's type";
    EXPECT_EQ(ports, 16) << "the typed ports installed";
    EXPECT_EQ(made, before + 1) << "the host has it";
    EXPECT_TRUE(undone);
}

} // namespace
} // namespace switcheditprogram
