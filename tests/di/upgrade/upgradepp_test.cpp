// The patchport steps of the upgrade over the records of an older release,
// as the opening of such a file runs them: on the records in memory, and on
// a file of that release read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "connect_fixture.h"
#include "di/connector.h"
#include "di/diupgrade.h"
#include "saved_model.h"
#include "support/file_records.h"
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

// Three patchports saved by release 120.2314, whose records had 5 user
// fields: a linked pair, the lower one with the old permanent mark, and an
// unlinked one with a stale face-down mark.
class UpgradePatchportFile : public kwbtest::SavedModelTest {
protected:
    // Saves the store, ages the file to the release and reads it into a
    // fresh store; false when the reader refuses it.
    bool throughAFileOf(int32_t version, int32_t minor)
    {
        const std::string path = save("old.kwb");
        writeFile(path, kwbtest::toFiveUserFields(readFile(path), version, minor));
        return load("old.kwb");
    }
    // The patchports read back, told apart by their links.
    static tagCONNECTOR* find(bool upper, bool lower)
    {
        for (tagHEADER* record : op_recordsOf(TYPE_CONNECTOR)) {
            auto* c = reinterpret_cast<tagCONNECTOR*>(record);
            if ((c->lpUpper != nullptr) == upper && (c->lpLower != nullptr) == lower)
                return c;
        }
        ADD_FAILURE() << "no such patchport";
        return nullptr;
    }
};

TEST_F(UpgradePatchportFile, AFileOfRelease120_2314KeepsItsFlagsAndGetsOrientationAndPermanence)
{
    tagCONNECTOR* top = connector_saveNew(CONNECTOR_PATCHPORT);
    tagCONNECTOR* bottom = connector_saveNew(CONNECTOR_PATCHPORT);
    tagCONNECTOR* alone = connector_saveNew(CONNECTOR_PATCHPORT);
    top->lpLower = reinterpret_cast<tagHEADER*>(bottom);
    bottom->lpUpper = reinterpret_cast<tagHEADER*>(top);
    top->wOrientation = 0;
    bottom->wOrientation = SUPER_IS_BACK | kOldPermanent;
    alone->wOrientation = SUB_IS_BACK;
    ASSERT_TRUE(throughAFileOf(120, 2314));
    ASSERT_EQ(getSavedVersion(), 120);
    ASSERT_EQ(getSavedMinorVersion(), 2314);
    top = find(false, true);
    bottom = find(true, false);
    alone = find(false, false);
    ASSERT_TRUE(top != nullptr && bottom != nullptr && alone != nullptr);
    EXPECT_EQ(bottom->wOrientation, SUPER_IS_BACK | kOldPermanent) << "the file kept the old mark";

    int32_t refresh = 0, fctc = 0;
    const std::vector<int32_t> steps = diUpgrade_runOpeningSteps(diUpgrade_versionKey(120, 2314), &refresh, &fctc);
    ASSERT_NE(std::find(steps.begin(), steps.end(), 12), steps.end());
    ASSERT_NE(std::find(steps.begin(), steps.end(), 15), steps.end());
    for (const tagCONNECTOR* c : {top, bottom, alone})
        EXPECT_EQ(c->wFlags & kNotInstalled, 0) << "still installed";
    EXPECT_EQ(top->wOrientation, SUPER_IS_BACK);
    EXPECT_EQ(bottom->wOrientation, SUPER_IS_BACK);
    EXPECT_EQ(alone->wOrientation, 0) << "unlinked: the stale mark is gone";
    EXPECT_TRUE(cmInt_isConnectionPermanent(bottom));
    EXPECT_FALSE(cmInt_isConnectionPermanent(top));
}

} // namespace
