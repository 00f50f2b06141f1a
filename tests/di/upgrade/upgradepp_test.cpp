// The patchport steps of the upgrade over the records of an older release,
// as the opening of such a file runs them.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "connect_fixture.h"
#include "di/connector.h"
#include "di/diupgrade.h"
#include "support/scripted_user.h"

namespace {

constexpr uint16_t kOldPermanent = 0x4;
constexpr uint16_t kNotInstalled = 0x1;

using UpgradePatchports = kwbtest::ConnectFixture;

TEST_F(UpgradePatchports, PatchportsOfAnOlderReleaseKeepTheirFlagsAndGetTheirOrientationAndPermanence)
{
    tagPATH* first = chpidPath(0x40, 17);
    connectObjs(back(0), ci(first));
    connectObjs(back(2), ci(chpidPath(0x41, 17)));
    // What an older release left: no orientation on a linked patchport, a
    // face-down mark on an unlinked one, the permanent mark beside the
    // orientation.
    pp(0)->wOrientation = 0;
    pp(1)->wOrientation = SUB_IS_BACK;
    pp(2)->wOrientation = SUPER_IS_BACK | kOldPermanent;
    // The processor of the paths has its channel subsystems already: the
    // step that would make them says so once.
    kwbtest::ScriptedUser user;
    user.answerBox(IDOK);
    int32_t refresh = 0, fctc = 0;
    const std::vector<int32_t> steps = diUpgrade_runOpeningSteps(diUpgrade_versionKey(120, 2314), &refresh, &fctc);
    ASSERT_NE(std::find(steps.begin(), steps.end(), 12), steps.end());
    ASSERT_NE(std::find(steps.begin(), steps.end(), 15), steps.end());

    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(pp(i)->wFlags & kNotInstalled, 0) << "patchport " << i << " still installed";
    EXPECT_EQ(pp(0)->wOrientation, SUPER_IS_BACK);
    EXPECT_EQ(pp(1)->wOrientation, 0) << "unlinked: the stale mark is gone";
    EXPECT_EQ(pp(2)->wOrientation, SUPER_IS_BACK);
    EXPECT_TRUE(cmInt_isConnectionPermanent(pp(2)));
    EXPECT_FALSE(cmInt_isConnectionPermanent(pp(0)));

    // The upgraded patchport takes its next connection.
    tagCUINT* cu = cuIntOfType(INTTYPE_SERIAL);
    connect(ci(cu), ci(first));
    EXPECT_EQ(cu->lpSuper, hdr(pp(0)));
}

} // namespace
