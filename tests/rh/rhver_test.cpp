/*
 * Tests what the program concludes about a host from its version, its feature bits and its kind.
 * Most tests describe a host by major version, minor version and bits, then ask rhCheckHOMVersion
 * for a verdict on the session or rhomSupports about one feature. A feature can depend on the
 * version, on a bit or on both, while standalone mode answers without a host. The HostKind test
 * builds the raw session record itself.
 */
#include "hi/rhver.h"

#include <gtest/gtest.h>

#include <string>

#include "hi/rhcalls.h"
#include "plat/dlg.h"
#include "rh_fixture.h"
#include "support/assert_hook.h"
#include "support/scripted_user.h"

namespace {

class FeatureTable : public kwbtest::RhTest {};

TEST_F(FeatureTable, HostBelowTwoSevenIsTooOld)
{
    host(2, 6, 0x801);
    EXPECT_EQ(rhCheckHOMVersion(), RH_HOST_TOO_OLD);
    // Major is compared before minor: 1.13 is too old although 13 is above 7.
    host(1, 13, 0x801);
    EXPECT_EQ(rhCheckHOMVersion(), RH_HOST_TOO_OLD);
}

TEST_F(FeatureTable, TwoSevenWithMultiUserAwarenessPasses)
{
    // 0x801 is bit 0 together with 0x800, the bit for multi-user access; with 0x1 alone the check
    // fails in the next test.
    host(2, 7, 0x801);
    EXPECT_EQ(rhCheckHOMVersion(), 0u);
    for (int32_t n : {1, 2, 5, 6, 8, 13, 14, 15, 16, 17, 18, 19, 27})
        EXPECT_EQ(rhomSupports(n), 1) << "feature " << n;
    for (int32_t n : {3, 4, 9, 10, 11, 12, 21, 26, 33})
        EXPECT_EQ(rhomSupports(n), 0) << "feature " << n;
}

TEST_F(FeatureTable, HostNotAwareOfMultiUserAccessIsReported)
{
    host(2, 7, 0x1);
    EXPECT_EQ(rhCheckHOMVersion(), RH_HOST_NOT_MUA_AWARE);
}

TEST_F(FeatureTable, MajorOneAnswersByItsOwnThresholds)
{
    struct Case {
        uint32_t minor;
        int32_t f14;
        int32_t f17;
    } cases[] = {{10, 0, 0}, {11, 1, 0}, {13, 1, 1}};
    for (const Case& c : cases) {
        host(1, c.minor, 0x1);
        EXPECT_EQ(rhomSupports(14), c.f14) << "1." << c.minor;
        EXPECT_EQ(rhomSupports(17), c.f17) << "1." << c.minor;
    }
    // Major 2 has the higher thresholds.
    host(2, 2, 0x1);
    // A higher major version does not include all that a lower one had: feature 17 is there in
    // 1.13 but not in 2.2.
    EXPECT_EQ(rhomSupports(14), 1);
    EXPECT_EQ(rhomSupports(17), 0);
}

TEST_F(FeatureTable, BitsAndVersionTogether)
{
    host(1, 8, 0x10);
    EXPECT_EQ(rhomSupports(9), 1);
    EXPECT_EQ(rhomSupports(10), 0); // needs 1.9 too
    host(1, 9, 0x4);
    EXPECT_EQ(rhomSupports(11), 1);
    EXPECT_EQ(rhomSupports(10), 0); // needs bit 0x10 too
}

TEST_F(FeatureTable, UnsupportedFeatureIsNamed)
{
    host(2, 7, 0x801);
    EXPECT_EQ(rhomSupports(21), 0);
    EXPECT_STREQ(rhLastUnsupportedFeatureName(), "UNKNOWN FEATURE 21");
    EXPECT_EQ(rhomSupports(3), 0);
    // The name belongs to the latest refused query, so it has to be read before the next one.
    EXPECT_STREQ(rhLastUnsupportedFeatureName(), "Multiple Internal Switch CUs");
    host(2, 7, 0x1);
    EXPECT_EQ(rhomSupports(27), 0);
    EXPECT_STREQ(rhLastUnsupportedFeatureName(), "Multi-user Access");
    host(2, 3, 0x1);
    EXPECT_EQ(rhomSupports(16), 0);
    EXPECT_STREQ(rhLastUnsupportedFeatureName(), "Dynamic CHPID Management");
}

TEST_F(FeatureTable, StandAloneSupportsEverything)
{
    setKWBMode(KWBMODE_STANDALONE);
    for (int32_t n = 1; n <= RH_FEATURE_COUNT; ++n) {
        // Feature 20 is left out because asking for it is an internal failure, as tested below.
        if (n != 20) {
            EXPECT_EQ(rhomSupports(n), 1) << "feature " << n;
        }
    }
    // Features 4 and 6 have just answered 1, so this 0 comes from standalone mode itself.
    EXPECT_EQ(rhHostEnhancedForVOLSERs(), 0);
}

TEST_F(FeatureTable, WithoutSessionAnswersAsVersionZero)
{
    EXPECT_EQ(rhomSupports(1), 0);
    EXPECT_EQ(rhomSupports(27), 0);
    kwbtest::ThrowingFatalEnd hook;
    EXPECT_INTERNAL_FAILURE(rhGetHOMMajorVersion());
}

TEST_F(FeatureTable, FeatureTwentyAndOutsideTheTableAreInternalFailures)
{
    host(2, 7, 0x801);
    kwbtest::ThrowingFatalEnd hook;
    // The table runs from 1 to 33, which makes 0 and 34 the nearest numbers outside it.
    for (int32_t n : {0, 20, 34, -1})
        EXPECT_INTERNAL_FAILURE(rhomSupports(n)) << "feature " << n;
}

TEST_F(FeatureTable, VolumeSerialsNeedFeaturesFourAndSixAndNoProductionConfig)
{
    // 0x805 adds 0x4 to 0x801, and with it feature 4, which 0x801 alone does not give.
    host(2, 7, 0x805);
    EXPECT_EQ(rhHostEnhancedForVOLSERs(), 1);
    setConfigIsProd(1);
    EXPECT_EQ(rhHostEnhancedForVOLSERs(), 0);
    setConfigIsProd(0);
    host(2, 7, 0x801);
    EXPECT_EQ(rhHostEnhancedForVOLSERs(), 0);
}

// Every host sets bit 0: a session record without it is the host's bad data.
TEST_F(FeatureTable, ASessionWithoutBitZeroIsTheHostsBadData)
{
    host(2, 7, 0x800);
    EXPECT_EQ(rhCheckHOMVersion(), static_cast<uint32_t>(RH_RC_BAD_HOST_DATA));
}

TEST_F(FeatureTable, InHouseShowsWhatTheHostLacks)
{
    host(2, 7, 0x801);
    setInHouse(1);
    kwbtest::ScriptedUser user;
    user.answerBox(IDOK, {});
    // The box only informs: the check still returns 0.
    EXPECT_EQ(rhCheckHOMVersion(), 0u);
    setInHouse(0);
}

} // namespace

namespace {

class HostKind : public kwbtest::RhTest {
protected:
    // The HSI record of a session with a host of the kind; first byte as given.
    void session(uint32_t kind, char first = 'H')
    {
        std::memset(hsi_, 0, sizeof hsi_);
        std::memcpy(hsi_, "HSI ", 4);
        // Set after the code was copied, so 0 makes the record count as empty although the kind is
        // still filled in.
        hsi_[0] = static_cast<uint8_t>(first);
        le_put32(hsi_ + HSI_HOST_KIND, kind);
        rhSetSessionHSI(hsi_);
    }

private:
    uint8_t hsi_[HSI_SIZE] = {};
};

TEST_F(HostKind, OnlyAnOpenSessionWithAHostOfKindTwoIsAHypervisorHost)
{
    EXPECT_EQ(rh_HostIsHollo(), 0) << "no session";
    session(2);
    EXPECT_EQ(rh_HostIsHollo(), 1);
    session(1);
    EXPECT_EQ(rh_HostIsHollo(), 0);
    session(2, 0);
    EXPECT_EQ(rh_HostIsHollo(), 0) << "an empty record";
}

} // namespace
