// The in-house test menu's commands through the dispatcher.
#include "uow_fixture.h"

#include <plat/msgbox.h>

#include "di/cable.h"
#include "main/cmdids.h"
#include "main/command.h"
#include "objs/ocl.h"
#include "objs/thorntree.h"

namespace {

class InHouseTest : public maintest::UowTest {
protected:
    void SetUp() override
    {
        UowTest::SetUp();
        setInHouse(1);
        setDebug(0);
        setAutoValidate(0);
        bar_ = GetMenu(window());
        items_ = GetMenuItemCount(bar_);
        main_command(IDM_INHOUSE_MENU);
        calllog_clear();
        // Each validation tells of this cable once.
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
        cable_saveNew("", CABLE_MM_TRUNK, "");
        dropUnits();
    }
    void TearDown() override
    {
        if (GetMenuItemCount(bar_) > items_)
            main_command(IDM_INHOUSE_MENU);
        setDebug(0);
        setAutoValidate(0);
        setMultiCus(1);
        setInHouse(0);
        UowTest::TearDown();
    }

    size_t validations() const
    {
        const std::vector<std::string> boxes = user.log(PlatLogKind::MessageBox);
        return static_cast<size_t>(std::count_if(boxes.begin(), boxes.end(), [](const std::string& box) {
            return box.find("1 unused anonymous trunk cables were found") != std::string::npos;
        }));
    }
    static UINT state(UINT id) { return GetMenuState(objs_getThorntreeMenu(), id, MF_BYCOMMAND); }

    HMENU bar_ = nullptr;
    int items_ = 0;
};

TEST_F(InHouseTest, TheMenuCommandAddsTheTestMenuAndRemovesItTheSecondTime)
{
    ASSERT_EQ(GetMenuItemCount(bar_), items_ + 1);
    char text[32] = {};
    GetMenuString(bar_, static_cast<UINT>(items_), text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "&Inhouse");
    main_command(IDM_INHOUSE_MENU);
    EXPECT_EQ(GetMenuItemCount(bar_), items_);
    EXPECT_EQ(validations(), 0u);
}

TEST_F(InHouseTest, ValidateRunsOnceWithAutomaticValidationOff)
{
    user.answerBox(IDOK);
    main_command(10011);
    EXPECT_EQ(validations(), 1u);
}

TEST_F(InHouseTest, TheDebugSwitchesNeedDebugChecksAndNoSwitchValidates)
{
    EXPECT_NE(state(10010) & MF_GRAYED, 0u);
    main_command(10010);
    EXPECT_EQ(getAutoValidate(), 0) << "debug checks are off";
    main_command(10014);
    EXPECT_EQ(getDebug(), 1);
    EXPECT_NE(state(10014) & MF_CHECKED, 0u);
    for (UINT id : {10010u, 10012u, 10013u})
        EXPECT_EQ(state(id) & MF_GRAYED, 0u) << id;
    main_command(10010);
    EXPECT_EQ(getAutoValidate(), 1);
    EXPECT_NE(state(10010) & MF_CHECKED, 0u);
    main_command(10012);
    main_command(10014);
    EXPECT_EQ(getDebug(), 0);
    for (UINT id : {10010u, 10012u, 10013u})
        EXPECT_NE(state(id) & MF_GRAYED, 0u) << id;
    EXPECT_EQ(validations(), 0u) << "automatic validation is on, but only switches ran";
    user.answerBox(IDOK);
    main_command(10011);
    EXPECT_EQ(validations(), 1u);
}

TEST_F(InHouseTest, SwitchingMultipleControlUnitsOnIsAnUndoableStep)
{
    ASSERT_EQ(getMultiCus(), 1);
    main_command(10020);
    EXPECT_EQ(getMultiCus(), 0);
    EXPECT_TRUE(std::find(hiuow_calls().begin(), hiuow_calls().end(), "hiUOWEnd") == hiuow_calls().end());
    EXPECT_NE(state(10021) & MF_GRAYED, 0u);
    main_command(10020);
    EXPECT_EQ(getMultiCus(), 1);
    EXPECT_EQ(undoText(), "Undo upgrading default CUADDs\tAlt+Backspace");
    EXPECT_EQ(state(10021) & MF_GRAYED, 0u);
    EXPECT_NE(state(10020) & MF_CHECKED, 0u);
}

TEST_F(InHouseTest, TheLogCheckingItemsHaveNoHandler)
{
    user.answerBox(IDOK, {"Command = 10017", std::string(main_getCaption()), MB_OK});
    main_command(10017);
}

} // namespace
