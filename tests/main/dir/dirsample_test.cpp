// The switch dialogs on the bundled sample, online with the HOM server
// stand-in in-process, whose switch type table has the sample's "2032":
// switch 61's "&Edit..." shows its ports and takes a new description, and
// Create > Switch... makes a switch with its type's ports that Undo takes
// away again.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "di/dirpool.h"
#include "di/pdfparse.h"
#include "dirdlg_fixture.h"
#include "graf/select.h"
#include "hi/lhrec.h"
#include "hi/rhswitch.h"
#include "hi/rhtrans.h"
#include "main/cmdids.h"
#include "main/command.h"
#include "objs/lebytes.h"
#include "objs/op.h"
#include "objs/pstring.h"
#include "plat/text.h"

namespace maintest {
namespace {

class SwitchSampleTest : public SwitchDialogTest {
protected:
    void SetUp() override
    {
        SwitchDialogTest::SetUp();
        kwbtest::UpkoBuilder(host().server().store(), kUpko).switchType("2032", "", 0x00, 0x3F);
        ASSERT_EQ(SWQInfo::refreshAll(), 0);
        ASSERT_TRUE(openSample());
        // As the program has them: the string descriptions too, which a
        // switch's internal device string takes its type from.
        uow_startNull(__FILE_NAME__, __LINE__);
        // The result is kept and asserted after uow_end, because a failing ASSERT leaves SetUp at
        // once and would leave the null unit open.
        const bool strings = pdfparse_loadStringPDFs(window());
        uow_end("");
        ASSERT_TRUE(strings);
        dir61_ = sampleSwitch(0x61);
        ASSERT_NE(dir61_, nullptr);
        // The host holds switch 61 as the sample does.
        const tagHSWITCH* sw = dir61_->lpHSwitch;
        LHSWI record{};
        record.ulSwitchNum = static_cast<int32_t>(sw->ulSwitchNum);
        lstrcpy(record.szUnit, sw->ulSwitchUnit);
        lstrcpy(record.szModel, sw->ulSwitchModel);
        lstrcpy(record.szDescription, sw->ulSwitchLocation);
        lstrcpy(record.szSerial, sw->ulSwitchSerial);
        record.alField64[4] = static_cast<int32_t>(sw->eSwitchAddrPresent);
        record.alField64[5] = static_cast<int32_t>(sw->ulSwitchAddr);
        // The host's form of the record starts with the four-character tag and, at offset 4, its
        // size in little-endian order. lh2rh_SWI then fills in the fields from the local form.
        HomRecord r(RH_SWI_SIZE, 0);
        std::memcpy(r.data(), "SWI ", 4);
        le_put32(r.data() + 4, RH_SWI_SIZE);
        lh2rh_SWI(&record, r.data());
        host().put(r);
        ready();
    }
    void TearDown() override
    {
        // The selection refers to records of the sample, so it is cleared before the base fixture
        // takes its setup down.
        sel_clearSelections();
        SwitchDialogTest::TearDown();
    }
    // Finds a switch by its number, passing over directors without a host switch record. It
    // answers null when none matches, which the Undo check relies on.
    static tagDIR* sampleSwitch(uint32_t id)
    {
        for (tagHEADER* record : op_recordsOf(TYPE_DIR)) {
            auto* dir = reinterpret_cast<tagDIR*>(record);
            if (dir->lpHSwitch != nullptr && dir->lpHSwitch->ulSwitchNum == id)
                return dir;
        }
        return nullptr;
    }

    tagDIR* dir61_ = nullptr;
};

TEST_F(SwitchSampleTest, TheEditOfSwitch61ShowsItsPortsAndTakesANewDescription)
{
    sel_clearSelections();
    // The popup command is given no switch, so the one to edit has to be the selection.
    sel_selectObj(&dir61_->hdr);
    user.answerDialog(DIRCRED_EDIT_DIALOG, [&](kwbtest::Dialog& d) {
        // The sample's switch has 40 ports, 00 to 27 in hex (0x27 + 1 = 40), fewer than the 64 its
        // type allows.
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
    main_command(IDM_POPUP_DIR_EDIT);
    EXPECT_STREQ(dir61_->lpHSwitch->ulSwitchLocation, "Planned switch");
    EXPECT_EQ(undoText(), "Undo changes to Switch 61\tAlt+Backspace");
}

TEST_F(SwitchSampleTest, CreateSwitchMakesASwitchOfTheSamplesTypeThatUndoTakesAway)
{
    const int32_t switches = op_countObjs(TYPE_DIR);
    char proposed[8] = {};
    // The free number is worked out before the dialog opens, since creating the switch uses it up.
    // It is written in upper-case hex, as the dialog shows it.
    std::snprintf(proposed, sizeof proposed, "%lX", static_cast<unsigned long>(dir_findFirstFreeSwitchNum()));
    user.answerDialog(DIRCRED_CREATE_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(DIRCRED_IDC_SWITCH_ID), proposed);
        put(d, DIRCRED_IDC_TYPE_MODEL, "2032");
        put(d, DIRCRED_IDC_FIRST_PORT, "00");
        put(d, DIRCRED_IDC_LAST_PORT, "0F");
        d.ok();
    });
    main_command(IDM_CREATE_SWITCH);
    tagDIR* made = sampleSwitch(aToUnsignedLong(proposed));
    ASSERT_NE(made, nullptr);
    // The type's range 00 to 3F gives 64 sockets, while the ports entered, 00 to 0F, give 16
    // installed ones.
    EXPECT_EQ(vla_size(made->vlaDirSocs), 64);
    EXPECT_EQ(installed(made), 16);
    EXPECT_EQ(op_countObjs(TYPE_DIR), switches + 1);
    EXPECT_EQ(undoText(), std::string("Undo creation of Switch ") + proposed + "\tAlt+Backspace");
    main_command(IDM_EDIT_UNDO);
    // The switch is looked up again by number, because made points to a record that Undo has just
    // taken away.
    EXPECT_EQ(sampleSwitch(aToUnsignedLong(proposed)), nullptr);
    EXPECT_EQ(op_countObjs(TYPE_DIR), switches);
}

} // namespace
} // namespace maintest
