// The device-type choices against the HOM server stand-in in-process: the
// preset from a control unit's lowest device or its type's first supported
// device type, and the types a set of control units allows, the CTC types
// only from CTC control units.
#include "main/ctrl/devchoice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/wm.h>

#include "hi/cuqlist.h"
#include "hi/hilink.h"
#include "hostdlg_fixture.h"
#include "main/uow.h"
#include "support/host_model.h"
#include "support/upko_builder.h"

namespace maintest {
namespace {

using Strings = std::vector<std::string>;

constexpr int kCombo = 3002;

class DevChoiceTest : public HostDialogTest {
protected:
    void SetUp() override
    {
        HostDialogTest::SetUp();
        combo_ = CreateWindow("COMBOBOX", "", WS_CHILD | CBS_DROPDOWN, 0, 0, 100, 100, window(),
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(kCombo)), nullptr, nullptr);
        // The stand-in keeps a device type under the control unit's type
        // without its model, in key order: each type here has a unit type of
        // its own and its devices in that order.
        kwbtest::UpkoBuilder(host().server().store(), kUpko)
            .cuType("6639", "", {"3380", "3390-A"})
            .cuType("6640", "2", {"3390"})
            .cuType("7000", "", {"3390", "3390-B", "SCTC"})
            .cuType("SCTC", "", {"BCTC", "SCTC", "3390"});
        ASSERT_EQ(CUQList::getInstance()->refresh(), 0u);
    }
    void TearDown() override
    {
        DestroyWindow(combo_);
        // The process's list goes back to one that is filled on its next use.
        host().can(HRB_QUERY, {}, HOM_FAILED, {"no types"});
        CUQList::getInstance()->refresh();
        HostDialogTest::TearDown();
    }
    tagHCU* cu(uint32_t number, const char* unit, const char* model = "")
    {
        uow_startNull(__FILE_NAME__, __LINE__);
        tagHCU* made = model_.cu(number, unit);
        lstrcpy(made->szCuModel, model);
        uow_end("");
        return made;
    }
    void device(tagHCU* on, uint32_t number, const char* unit, const char* model = "")
    {
        uow_startNull(__FILE_NAME__, __LINE__);
        tagHDEV* made = model_.dev(number << 16, unit);
        lstrcpy(made->szDevModel, model);
        EXPECT_EQ(HObjs_link(on, made), 0);
        uow_end("");
    }
    std::string text() const { return kwbtest::ScriptedUser::text(combo_); }
    Strings items() const { return kwbtest::ScriptedUser::items(combo_); }

    kwbtest::HostModel model_;
    HWND combo_ = nullptr;
};

TEST_F(DevChoiceTest, ThePresetIsTheLowestDevicesTypeElseTheFirstTheHostAllows)
{
    tagHCU* withDevices = cu(0x100, "6639");
    device(withDevices, 0x0107, "3390", "A");
    device(withDevices, 0x0100, "3380", "K");
    devcre1_presetDeviceType(window(), kCombo, withDevices);
    EXPECT_EQ(text(), "3380-K") << "device 0100, whatever the host allows";

    const struct {
        const char* unit;
        const char* model;
        std::string preset;
    } cases[] = {
        {"6639", "", "3380"},
        {"6640", "2", "3390"},
        {"6640", "", "kept"},
        {"9999", "", "kept"},
    };
    uint32_t number = 0x200;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.unit) + "-" + c.model);
        SetWindowText(combo_, "kept");
        devcre1_presetDeviceType(window(), kCombo, cu(number++, c.unit, c.model));
        EXPECT_EQ(text(), c.preset);
    }
}

TEST_F(DevChoiceTest, TheListHoldsEachAllowedTypeOnceAndTheCtcTypesOnlyFromCtcControlUnits)
{
    const tagHCU* disk = cu(0x100, "6639");
    const tagHCU* other = cu(0x101, "7000");
    const tagHCU* ctc = cu(0x102, "SCTC");
    SetWindowText(combo_, "3390");
    devcre1_fillDeviceTypeCombo(window(), kCombo, {disk, other});
    EXPECT_EQ(items(), (Strings{"3380", "3390", "3390-A", "3390-B"}));
    EXPECT_EQ(SendMessage(combo_, CB_GETCURSEL, 0, 0), 1) << "the edit text's item";
    devcre1_fillDeviceTypeCombo(window(), kCombo, {ctc, disk});
    EXPECT_EQ(items(), (Strings{"3380", "3390-A", "BCTC", "SCTC"}));

    // Nothing allowed: the list and text stay.
    SetWindowText(combo_, "typed");
    devcre1_fillDeviceTypeCombo(window(), kCombo, {cu(0x103, "9999")});
    EXPECT_EQ(items(), (Strings{"3380", "3390-A", "BCTC", "SCTC"}));
    EXPECT_EQ(text(), "typed");
}

} // namespace
} // namespace maintest
