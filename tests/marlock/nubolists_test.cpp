// The proposed control-unit and device lists in the program, logged on to
// the host on loopback with the road's UPKO and the fabric the road's host
// writes (kwbupko): the new controller's two control units proposed, the
// second excluded and the first renamed on the host, its 64 devices
// proposed and applied on Next, the unit of work ended as the summary ends
// it: the configuration holds the first control unit with its devices and
// not the second.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <plat/prsht.h>

#include "main/headerlistview.h"
#include "main/nubo/nubowizard.h"
#include "main/nubo/nubowizardpageculist.h"
#include "main/nubo/nubowizardpagedevicelist.h"
#include "main/wincontrol.h"
#include "objs/op.h"
#include "objs/records_host.h"
#include "resync_program.h"

namespace nubolists {
namespace {

constexpr char ROAD_UPKO[] = "ROAD.UPKO01";

class NuboListsProgram : public marlocktest::ResyncProgramTest {
protected:
    std::string fabricFile() const { return root() + "/fabric"; }
    void openWithFabric()
    {
        openSampleOnline(ROAD_UPKO, [this] {
            const std::string command = std::string(KWB_UPKO) + " " + storeFile() + " " + fabricFile();
            ASSERT_EQ(std::system(command.c_str()), 0) << command;
            host_->config("store=" + storeFile() + "\nfabric=" + fabricFile() + "\n");
        });
    }
    static const tagHCU* hostCu(uint32_t number)
    {
        for (tagHEADER* r : op_recordsOf(TYPE_HCU))
            if (reinterpret_cast<tagHCU*>(r)->ulCuNumber == number)
                return reinterpret_cast<tagHCU*>(r);
        return nullptr;
    }
    // The host devices numbered from `from` up to before `to`.
    static size_t hostDevices(uint32_t from, uint32_t to)
    {
        size_t n = 0;
        for (tagHEADER* r : op_recordsOf(TYPE_HDEV)) {
            const uint32_t number = reinterpret_cast<tagHDEV*>(r)->ulDevId >> 16;
            n += number >= from && number < to ? 1 : 0;
        }
        return n;
    }
    static std::vector<std::string> column(kwbtest::Dialog& sheet, int listId, int column)
    {
        auto* view = dynamic_cast<HeaderListView*>(WinControl::fromHwnd(sheet.item(listId)));
        std::vector<std::string> out;
        if (view == nullptr) {
            ADD_FAILURE() << "no list view " << listId;
            return out;
        }
        for (const void* object : view->getAllListed())
            out.emplace_back(objlist_cellText(view->getFilterContext(), object, column));
        return out;
    }
    static void choose(kwbtest::Dialog& sheet, int listId, int row)
    {
        auto* view = dynamic_cast<HeaderListView*>(WinControl::fromHwnd(sheet.item(listId)));
        view->selectRows({row});
        SendMessage(GetParent(sheet.item(listId)), WM_COMMAND, MAKEWPARAM(listId, HLVN_SELCHANGE),
                    reinterpret_cast<LPARAM>(sheet.item(listId)));
    }
};

TEST_F(NuboListsProgram, TheAcceptedControlUnitIsDefinedWithItsDevicesAndTheExcludedOneIsNot)
{
    openWithFabric();
    std::vector<std::string> numbers, devices;
    std::string description, access, caption;
    // The run as the controller list starts it, the sheet on the proposals.
    user.whenIdle([&] {
        // As the wizard's run does before it builds the sheet.
        HeaderListView::registerWindowClasses();
        NuboWizard wizard;
        ASSERT_EQ(wizard.discover(), 0) << host_->homLog();
        ASSERT_EQ(wizard.controllers().size(), 1u);
        s_NuboController* c = wizard.controllers()[0];
        c->savedState = c->state[0];
        wizard.startWork();
        ASSERT_EQ(wizard.proposeController(c), 0) << host_->homLog();
        std::strcpy(c->state, "Y");
        wizard.setCurrentController(c);
        wizard.runFromPage(state().mainWindow, "Autoconfiguration - Proposed Control Unit List");
        // As the summary's accept ends it.
        EXPECT_TRUE(wizard.endWork(NUBOWIZ_UNDO_TEXT)) << host_->homLog();
    });
    user.answerDialog(NUBOWIZ_CU_LIST_PAGE, [&](kwbtest::Dialog& sheet) {
        user.pump();
        numbers = column(sheet, NUBOCULIST_IDC_LIST, 2);
        choose(sheet, NUBOCULIST_IDC_LIST, 1);
        sheet.click(NUBOCULIST_IDC_EXCLUDE);
        choose(sheet, NUBOCULIST_IDC_LIST, 0);
        sheet.click(NUBOCULIST_IDC_EDIT);
        user.pump();
        description = column(sheet, NUBOCULIST_IDC_LIST, 8)[0];
        access = column(sheet, NUBOCULIST_IDC_LIST, 6)[0];
        sheet.click(ID_WIZNEXT);
        user.pump();
        devices = column(sheet, NUBODEVLIST_IDC_LIST, 1);
        sheet.click(ID_WIZNEXT);
        user.pump();
        caption = sheet.caption();
        EndDialog(sheet.hwnd(), 0);
    });
    // Its Edit..., on the first control unit: the host proposed it without
    // an LP group, which the dialog asks for.
    user.answerDialog(NUBOCUEDIT_DIALOG, [](kwbtest::Dialog& d) {
        d.setText(NUBOCUEDIT_IDC_LPAR_ACCESS, "SCLGROUP");
        d.setText(NUBOCUEDIT_IDC_DESCRIPTION, "planned DASD");
        d.ok();
    });
    user.whenIdle([&] {
        ASSERT_EQ(numbers.size(), 2u);
        EXPECT_EQ(numbers[0], "E000");
        EXPECT_EQ(description, "planned DASD");
        EXPECT_EQ(access, "SCLGROUP");
        ASSERT_EQ(devices.size(), 1u) << "the excluded unit's range is not proposed";
        EXPECT_EQ(devices[0].substr(devices[0].find(',')), ",64");
        EXPECT_EQ(caption, "Autoconfiguration - Summary");
        EXPECT_NE(hostCu(0xE000), nullptr);
        // The excluded unit's 64 devices follow the accepted one's.
        const uint32_t start = static_cast<uint32_t>(std::strtoul(devices[0].c_str(), nullptr, 16));
        EXPECT_EQ(hostDevices(start, start + 64), 64u);
        EXPECT_EQ(hostDevices(start + 64, start + 128), 0u);
    });
    closeAndConfirm();
    int exitCode = -1;
    EXPECT_EQ(kwbtest::fatalEndOf([&] { exitCode = run(); }), 0) << objs_lastInternalFailure();
    EXPECT_EQ(exitCode, 0);
}

} // namespace
} // namespace nubolists
