/*
 * Tests the start, shutdown and small services of the host interface against a fake request
 * library that logs the calls it gets. Each test runs between hi_Init and hi_Term, with the fake
 * installed around both, so start and end calls land in its log too. Paths that end the program
 * run as death tests, where a display callback prints the code to stderr for matching.
 */
#include "hi/hiframe.h"
#include "hi/rhver.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include <plat/res.h>

#include "hi/chpidtype.h"
#include "hi/histate.h"
#include "hi/lhcache.h"
#include "hi/lhobj.h"
#include "hi_fixture.h"
#include "support/fake_host.h"
#include "support/objs_start.h"
#include "support/scripted_user.h"

namespace {

// Starts and ends the host interface around each test and puts back the host calls that were
// installed before.
class HiFrameTest : public hitest::HiTest {
protected:
    void SetUp() override
    {
        kwbtest::startObjs();
        // Has to come before hi_Init, whose first call to the request library is already expected
        // in the fake's log.
        previous_ = rh_installHostCalls(&host);
        // Started before the test's unit of work, which the start-up's
        // undo reset would otherwise drop.
        hi_Init(instance(), window());
        HiTest::SetUp();
    }

    void TearDown() override
    {
        // Runs while the fake is still installed, so the end call does not reach the previous host
        // calls. After the shutdown test this is the second hi_Term in a row.
        hi_Term();
        hi_setPtrToDiDisplayHIError(nullptr);
        rh_installHostCalls(previous_);
        HiTest::TearDown();
    }

    // Made-up handles, recognisable in the log as 0x1000 and 0x2000; nothing here may use them as
    // real ones.
    HINSTANCE instance() const { return reinterpret_cast<HINSTANCE>(uintptr_t{0x1000}); }
    HWND window() const { return reinterpret_cast<HWND>(uintptr_t{0x2000}); }

    kwbtest::FakeHost host;

private:
    RHHostCalls* previous_ = nullptr;
};

// Writes to stderr because a death test matches its pattern against that stream of the ended
// process.
void showCode(HWND window, int32_t code)
{
    std::fprintf(stderr, "display %p 0x%08X\n", static_cast<void*>(window), static_cast<uint32_t>(code));
}

TEST_F(HiFrameTest, StartUpStartsTheRequestLibraryThenRegistersTheCacheReset)
{
    EXPECT_EQ(host.log(), (std::vector<std::string>{"rh_Init(0x1000,0x2000)", "rh_setPtrToHIlhReset(set)"}));
    EXPECT_TRUE(lh_isInitialised());
    EXPECT_EQ(hi_getHostState(), HISTATE_IDLE);
    EXPECT_EQ(GstaHiUpdates, nullptr);
    ASSERT_NE(GstaHiDevTypeChanges, nullptr);
    EXPECT_FALSE(chpidTypeSet_isFromHost());
    EXPECT_GT(chpidTypeSet_count(), 0u);
    EXPECT_LT(std::strlen(hi_caption()), HI_CAPTION_SIZE);
    EXPECT_LT(std::strlen(hi_progName()), HI_PROGNAME_SIZE);
    // The request library's resources hold the dialog of a silent host
    // before it first opens.
    const std::vector<PlatDialogInfo> templates = plat_dialogTemplates();
    EXPECT_NE(std::find_if(templates.begin(), templates.end(),
                           [](const PlatDialogInfo& t) { return t.module == "qavrh" && t.name == "WAIT_OR_SHUTDOWN"; }),
              templates.end());

    // The registered reset empties every cache.
    ll_newRecord(&lhDVICache);
    // One used record in each of two caches, so that the zero counts after the reset mean
    // something.
    ll_newRecord(&lhPRICache);
    ASSERT_NE(host.lhReset(), nullptr);
    host.lhReset()();
    EXPECT_EQ(ll_countUsed(&lhDVICache), 0);
    EXPECT_EQ(ll_countUsed(&lhPRICache), 0);

    // A second start finds the device-type change table.
    EXPECT_INTERNAL_FAILURE(hi_Init(instance(), window()));
}

TEST_F(HiFrameTest, ShutdownEndsTheRequestLibraryAndFreesTheCaches)
{
    host.clearLog();
    EXPECT_EQ(hi_Term(), 1);
    EXPECT_EQ(host.log(), std::vector<std::string>{"rhTerm()"});
    EXPECT_FALSE(lh_isInitialised());
    EXPECT_FALSE(lhDVICache.initialised);
}

TEST_F(HiFrameTest, ANewConfigurationGetsSmallEmptyCaches)
{
    lh_setEnlargeAllowed(true);
    // Three records do not fit the initial two slots, so the cache grows to four, which needs
    // enlarging to be allowed.
    for (int k = 0; k < 3; ++k)
        ll_newRecord(&lhCSSCache);
    lh_setEnlargeAllowed(false);
    EXPECT_EQ(lhCSSCache.slotCount, 4);
    hi_initConfig();
    EXPECT_EQ(lhCSSCache.slotCount, 2);
    EXPECT_EQ(ll_countUsed(&lhCSSCache), 0);
}

// The host-interface form inverts the feature table's answer: 0 for a
// supported level, the not-supported code otherwise.
TEST_F(HiFrameTest, FeatureLevelsAnswerZeroWhenSupported)
{
    for (int32_t n = 1; n <= RH_FEATURE_COUNT; ++n) {
        if (n == 20)
            continue;
        EXPECT_EQ(hi_rhomSupports(n), rhomSupports(n) ? 0 : RH_RC_NOT_SUPPORTED) << n;
    }
}

TEST_F(HiFrameTest, ForwardsAndTheirCodes)
{
    EXPECT_FALSE(rh_failed(static_cast<int32_t>(HI_RC_IMPLIED_CHANGES)));
    EXPECT_EQ(hiSetNLTTrace(5), 0);
    EXPECT_EQ(hiGetNLTTrace(), 5);
    EXPECT_EQ(hirh_setGdwTraceClassesEnabled(0x10), 0);
    EXPECT_EQ(host.log().back(), "rh_setGdwTraceClassesEnabled(0x10)");

    // Without host calls the interface works standalone: setting gives its own code and reading
    // gives 0. The fake is put back so that TearDown ends the library through it.
    RHHostCalls* fake = rh_installHostCalls(nullptr);
    EXPECT_EQ(hiSetNLTTrace(1), RH_RC_STANDALONE);
    EXPECT_EQ(hiGetNLTTrace(), 0);
    rh_installHostCalls(fake);
}

TEST_F(HiFrameTest, BetweenCommandsNoHostChangeIsLeft)
{
    EXPECT_EQ(hiDoBetweenCommandActions(), 0);
    // Even an empty update table is a failure here; between commands the pointer has to be null.
    GstaHiUpdates = sta_new(HI_UPDATES_CAPACITY, HI_UPDATES_GROWTH, 0);
    EXPECT_INTERNAL_FAILURE(hiDoBetweenCommandActions());
    GstaHiUpdates = sta_del(GstaHiUpdates);
    tagHDEV* d = dev(0x0A000000);
    // The device-type table is different: it exists from the start on and only has to be empty.
    GstaHiDevTypeChanges = sta_add(GstaHiDevTypeChanges, d);
    EXPECT_INTERNAL_FAILURE(hiDoBetweenCommandActions());
}

TEST_F(HiFrameTest, TheFileProblemTextIsCutAt254Characters)
{
    const std::string description(300, 'x');
    // The prefix takes 13 characters, so 241 of the 300 x remain.
    const std::string expected = ("File: A.TXT\n\n" + description).substr(0, 254);
    kwbtest::ScriptedUser user;
    user.answerBox(IDOK, {expected, "File I/O Problem", MB_OK | MB_ICONWARNING});
    hiFileIOProblem(description.c_str(), "A.TXT");
}

TEST_F(HiFrameTest, JoinedTextsFitTheStaticBuffer)
{
    // 199 characters and the terminating zero fit; one more does not.
    const std::string a(100, 'a'), b(99, 'b');
    EXPECT_EQ(std::string(hiConcatToStatic(a.c_str(), b.c_str())), a + b);
    EXPECT_INTERNAL_FAILURE(hiConcatToStatic(a.c_str(), (b + "b").c_str()));
}

TEST_F(HiFrameTest, DyingNeedsARegisteredDisplay)
{
    EXPECT_INTERNAL_FAILURE(hiDisplayHIRCAndDie(0x80002718));
    hiDisplayHIRCAndKeepAlive(1); // nothing registered: nothing shown
}

TEST_F(HiFrameTest, DyingShowsTheCodeAndEndsTheProgram)
{
    // Runs the dying code in a freshly started process, so the callback and box set inside the
    // statement leave this one unchanged.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            hi_setPtrToDiDisplayHIError(showCode);
            kwbtest::ScriptedUser user;
            user.answerBox(IDOK, {"Execution cannot continue. Open files will be saved and program will terminate.",
                                  std::string(hi_caption()), MB_OK | MB_ICONINFORMATION});
            hiDisplayHIRCAndDie(0x80002718);
        },
        ::testing::ExitedWithCode(0), "display \\(nil\\) 0x80002718");
}

// The device exists in the model, but the fake host has no record for it.
TEST_F(HiFrameTest, AHostObjectWithoutItsRecordEndsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            hi_setPtrToDiDisplayHIError(showCode);
            kwbtest::ScriptedUser user;
            user.answerBox(IDOK, {{}, {}, MB_OK | MB_ICONINFORMATION});
            HObjToLHObj(dev(0x0A000000));
        },
        ::testing::ExitedWithCode(0), "display \\(nil\\) 0x80002711");
}

TEST_F(HiFrameTest, HObjToLHObjGivesTheRecord)
{
    LHDVI r{};
    r.ulDevId = 0x0A000000;
    host.devices.push_back(r);
    auto* record = static_cast<LHDVI*>(HObjToLHObj(dev(0x0A000000)));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->ulDevId, 0x0A000000);
    // A type that has no host record is an internal failure, unlike a missing record, which ends
    // the program.
    EXPECT_INTERNAL_FAILURE(HObjToLHObj(make<tagHCHPIDPART>(TYPE_HCHPIDPART)));
}

} // namespace
