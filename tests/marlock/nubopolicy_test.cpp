// The policy dialog in the program, logged on to the host on loopback with
// the road's UPKO over the bundled sample: the road's nine autoconfiguration
// keywords with the profile data set's name and the LP groups the group
// keyword offers; a keyword changed and OK, which the next opening shows
// and Edit > Undo names; with four keywords more than the tab holds rows,
// its bar brings the last ones up.
#include <string>

#include "homstore.h"
#include "main/nubo/nubopolicy.h"
#include "main/nubo/nubopolicytab.h"
#include "main/nubo/nuboprofile_fixture.h"
#include "resync_program.h"

namespace nubopolicyloop {
namespace {

constexpr char ROAD_UPKO[] = "ROAD.UPKO01";

// The rows of the road's keywords, a Yes/No row first: the value controls
// of AUTO_SUG_DYN_CHPIDS and AUTO_SUG_LPGROUP, the keyword of the last row.
constexpr int DYN_CHPIDS_VALUE = NUBO_POLICY_FIRST_ROW_ID + 6 + 4 * 5 + 2;
constexpr int LPGROUP_VALUE = DYN_CHPIDS_VALUE + 5;
constexpr int LAST_KEYWORD = NUBO_POLICY_FIRST_ROW_ID + 6 + 7 * 5;

class NuboPolicyProgram : public marlocktest::ResyncProgramTest {};

TEST_F(NuboPolicyProgram, TheRoadsKeywordsAreShownAndAChangeStaysOnTheHost)
{
    openSampleOnline(ROAD_UPKO);
    user.whenIdle([&] { editNuboPolicies(state().mainWindow); });
    user.answerDialog(NUBO_POLICYTAB_POLICY, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Autoconfiguration Policies");
        EXPECT_EQ(d.text(NUBO_POLICY_IDC_PROFILE), "'SYS1.NLT.PROFILE'");
        EXPECT_EQ(d.text(NUBO_POLICY_FIRST_ROW_ID), "AUTO_MATCH_CU_DEVNUM");
        EXPECT_EQ(d.text(LAST_KEYWORD), "AUTO_SUG_STAT_CHPIDS");
        EXPECT_EQ(d.text(DYN_CHPIDS_VALUE), "6");
        EXPECT_EQ(d.items(LPGROUP_VALUE), std::vector<std::string>{"SCLGROUP"});
        d.select(DYN_CHPIDS_VALUE, "2");
        d.ok();
    });
    std::string undo;
    user.whenIdle([&] {
        undo = undoText();
        editNuboPolicies(state().mainWindow);
    });
    user.answerDialog(NUBO_POLICYTAB_POLICY, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(DYN_CHPIDS_VALUE), "2");
        d.cancel();
    });
    closeAndConfirm();
    int exitCode = -1;
    EXPECT_EQ(kwbtest::fatalEndOf([&] { exitCode = run(); }), 0) << objs_lastInternalFailure();
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(undo, "Undo edit autoconfiguration policies\tAlt+Backspace");
}

TEST_F(NuboPolicyProgram, KeywordsPastTheTabsFootAreScrolledIntoView)
{
    openSampleOnline(ROAD_UPKO, [this] {
        HomStore store;
        std::string error;
        ASSERT_TRUE(store.load(storeFile(), error)) << error;
        HomUpko* road = store.find(ROAD_UPKO);
        ASSERT_NE(road, nullptr);
        for (int i = 1; i <= 4; ++i) {
            maintest::PrfiFields f;
            f.keyword = "AUTO_TRY_" + std::to_string(i);
            f.description = "a further keyword";
            f.explanation = "Keyword " + std::to_string(i) + " past the nine";
            const std::vector<uint8_t> r = maintest::prfiRecord(f);
            ASSERT_TRUE(HomStore::put(*road, r.data(), static_cast<uint32_t>(r.size()), error)) << error;
        }
        ASSERT_TRUE(store.save(storeFile(), error)) << error;
    });
    // The thirteenth row's keyword: the nine of the road, a Yes/No row
    // among them, then the four.
    constexpr int lastKeyword = NUBO_POLICY_FIRST_ROW_ID + 6 + 11 * 5;
    bool hidden = false;
    bool shown = false;
    user.whenIdle([&] { editNuboPolicies(state().mainWindow); });
    user.answerDialog(NUBO_POLICYTAB_POLICY, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(lastKeyword), "AUTO_TRY_4");
        hidden = !d.visible(lastKeyword);
        SendMessage(GetParent(d.item(lastKeyword)), WM_VSCROLL, SB_BOTTOM,
                    reinterpret_cast<LPARAM>(d.item(NUBO_POLICY_IDC_SCROLL)));
        shown = d.visible(lastKeyword) && !d.visible(NUBO_POLICY_FIRST_ROW_ID);
        picture("NUBO_POLICY-scrolled");
        d.cancel();
    });
    closeAndConfirm();
    int exitCode = -1;
    EXPECT_EQ(kwbtest::fatalEndOf([&] { exitCode = run(); }), 0) << objs_lastInternalFailure();
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(hidden) << "the last row waits below the tab's foot";
    EXPECT_TRUE(shown) << "the bar brings it up, the first row goes";
}

} // namespace
} // namespace nubopolicyloop
