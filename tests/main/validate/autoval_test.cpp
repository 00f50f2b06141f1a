// The in-house checks of the whole model: the cable check's findings, and
// the whole validation on models that hold together.
#include "uow_fixture.h"

#include <plat/msgbox.h>

#include "di/cable.h"
#include "di/newdel.h"
#include "main/autoval.h"
#include "main/validat.h"
#include "objs/ocl.h"
#include "objs/records_phys.h"

namespace {

class ValidateTest : public maintest::UowTest {
protected:
    void SetUp() override
    {
        UowTest::SetUp();
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
        setInHouse(1);
    }
    void TearDown() override
    {
        setInHouse(0);
        UowTest::TearDown();
    }
    std::vector<std::string> boxes() const { return user.log(PlatLogKind::MessageBox); }
};

TEST_F(ValidateTest, TwoEndsHoldingOneCableAreReportedWithTheCount)
{
    tagCABLE* cable = cable_saveNew("C7", CABLE_MM_JUMPER, "3");
    for (int i = 0; i < 2; ++i)
        hosInt_saveNew()->cm.lpCable = cable;
    user.answerBox(IDOK);
    EXPECT_FALSE(validat_cables(nullptr));
    const std::vector<std::string> shown = boxes();
    ASSERT_EQ(shown.size(), 1u);
    const std::string& box = shown[0];
    EXPECT_NE(box.find("Cable C7 (n=0, t="), std::string::npos) << box;
    EXPECT_NE(box.find(", l=3) is used 2 times"), std::string::npos) << box;
    EXPECT_EQ(user.pending(), 0u);
}

TEST_F(ValidateTest, UnusedAnonymousTrunksAreOnlyCountedAndOtherUnusedCablesReported)
{
    tagCABLE* trunk = cable_saveNew("", CABLE_MM_TRUNK, "");
    cable_saveNew("", CABLE_SM_TRUNK, "");
    user.answerBox(IDOK).answerBox(IDOK);
    OCL trunks = ocl_new(4);
    EXPECT_FALSE(validat_cables(&trunks));
    ASSERT_EQ(ocl_size(trunks), 1);
    EXPECT_EQ(reinterpret_cast<tagCABLE*>(ocl_at(trunks, 0)), trunk);
    ocl_del(trunks);
    const std::vector<std::string> shown = boxes();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[0].find("should be connected but isn't"), std::string::npos) << shown[0];
    EXPECT_NE(shown[1].find("1 unused anonymous trunk cables were found"), std::string::npos) << shown[1];
}

TEST_F(ValidateTest, ACableHeldOnceOrKeptDisconnectedPasses)
{
    hosInt_saveNew()->cm.lpCable = cable_saveNew("A", CABLE_MM_JUMPER, "1");
    cable_saveNew("K", CABLE_MM_JUMPER, "1")->lTimeStamp = 1234;
    EXPECT_TRUE(validat_cables(nullptr));
    EXPECT_TRUE(boxes().empty());
}

TEST_F(ValidateTest, AnEmptyModelValidatesSilentlyAndReturnsOne)
{
    EXPECT_EQ(AutoValidate(), 1);
    EXPECT_TRUE(boxes().empty());
}

} // namespace
