// A processor's support level in the program, logged on to the host on
// loopback with the road's UPKO (kwbupko) over the bundled sample, the
// host's processor types given a second support level "R2" for each
// type-model: OK in PROCA's Edit asks which level among the two, and the
// level chosen anew shows the host's proposal of the CHPIDs' numbers, as a
// type change does, and needs no host change open for it; Cancel there
// leaves PROCA as it was. The levels' Details shows the help panel the host
// names for them.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "hi/hifind.h"
#include "main/cmdids.h"
#include "main/macproc.h"
#include "main/macproc3.h"
#include "main/macprocprops.h"
#include "main/objlistdlg.h"
#include "objs/lebytes.h"
#include "objs/records_host.h"
#include "resync_program.h"

namespace proclevel {
namespace {

constexpr char ROAD_UPKO[] = "ROAD.UPKO01";
constexpr char SECOND_LEVEL[] = "R2";
// The help panel the host names for the levels' details, and its text: a
// name of eight characters, each of which the help request carries.
constexpr char LEVEL_PANEL[] = "PSLHELP1";
constexpr char LEVEL_PANEL_LINE[] = "R2: the channel subsystems take CHPIDs of the second numbering";
// The text of the details windows.
constexpr int DETAILS_TEXT = 3011;
// Where the host's processor type records hold their support level.
constexpr uint32_t PRQ_LEVEL = 24;
constexpr uint32_t PRQ_LEVEL_WIDTH = 64;
// Where the host's CHPID records hold their number, processor and the
// number a type change proposes.
constexpr uint32_t CPI_CHPID = 8;
constexpr uint32_t CPI_PROC = 12;
constexpr uint32_t CPI_PROPOSED_CHPID = 72;

class ProcessorLevelProgram : public marlocktest::ResyncProgramTest {
protected:
    // Each type-model of the store's UPKO gets a second level.
    void secondLevels()
    {
        HomStore store;
        std::string error;
        ASSERT_TRUE(store.load(storeFile(), error)) << error;
        HomUpko* upko = store.find(ROAD_UPKO);
        ASSERT_NE(upko, nullptr);
        const std::map<std::string, HomRecord> types = upko->families["PRQ "];
        ASSERT_FALSE(types.empty());
        for (const auto& [key, record] : types) {
            HomRecord other = record;
            kwbtest::UpkoBuilder::text(other, PRQ_LEVEL, PRQ_LEVEL_WIDTH, SECOND_LEVEL);
            ASSERT_TRUE(HomStore::put(*upko, other.data(), static_cast<uint32_t>(other.size()), error)) << error;
        }
        ASSERT_GT(upko->families["PRQ "].size(), types.size()) << "the second levels are records of their own";
        // A type change keeps PROCA's CHPIDs under their numbers: what the
        // host proposes for each.
        for (auto& [key, cpi] : upko->families["CPI "])
            if (std::string(reinterpret_cast<const char*>(cpi.data() + CPI_PROC), 5) == "PROCA")
                le_put32(cpi.data() + CPI_PROPOSED_CHPID, le_get32(cpi.data() + CPI_CHPID));
        ASSERT_TRUE(store.save(storeFile(), error)) << error;
    }
    // The host names LEVEL_PANEL for the levels' details and keeps its text.
    void levelPanel() const
    {
        host_->config("store=" + storeFile() + "\nsupportHelp=" + LEVEL_PANEL + "\n");
        const std::string ini = root() + "/hom.ini";
        writeFile(ini, readFile(ini) + "[hom.help]\n" + LEVEL_PANEL + "=" + LEVEL_PANEL_LINE + "\n");
    }
};

TEST_F(ProcessorLevelProgram, TheEditAsksTheLevelAndANewLevelProposesTheChpidNumbers)
{
    openSampleOnline(ROAD_UPKO, [this] {
        secondLevels();
        levelPanel();
    });
    std::string levelBefore;
    user.whenIdle([&] {
        tagHPROC* proca = hiHProc_find("PROCA");
        ASSERT_NE(proca, nullptr);
        levelBefore = proca->szSupportLevel;
        ASSERT_NE(levelBefore, SECOND_LEVEL);
        plat_userMenuCommand(state().mainWindow, IDM_EDIT_PROCESSOR);
    });
    user.answerDialog("OBJECT_LIST", [](kwbtest::Dialog& d) {
        d.select(OBJLIST_IDC_LIST, 0);
        d.ok();
    });
    user.answerDialog(MACPROC_PROPS_DIALOG, [](kwbtest::Dialog& d) {
        d.click(MACPROC_PROPS_IDC_EDIT);
        d.cancel();
    });
    std::vector<std::string> levels;
    user.answerDialog(MACPROC_EDIT_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(MACPROC_IDC_ID), "PROCA");
        d.ok();
        d.cancel();
    });
    user.answerDialog(MACPROC_LEVEL_DIALOG, [&](kwbtest::Dialog& d) {
        levels = d.items(MACPROC_IDC_LEVELS);
        picture("SUPPORTLEVEL");
        d.click(MACPROC_IDC_DETAILS);
        for (size_t i = 0; i < levels.size(); ++i)
            if (levels[i] == SECOND_LEVEL)
                d.select(MACPROC_IDC_LEVELS, static_cast<int>(i));
        d.ok();
    });
    std::string details;
    user.answerDialog("PROCSUPPORT_DETAILS", [&](kwbtest::Dialog& d) {
        details = d.text(DETAILS_TEXT);
        picture("PROCSUPPORT_DETAILS");
        d.ok();
    });
    std::string oldFirst;
    std::string newFirst;
    user.answerDialog(MACPROC_RENUMBER_DIALOG, [&](kwbtest::Dialog& d) {
        oldFirst = d.text(MACPROC_IDC_RENUMBER_OLD_ID);
        newFirst = d.text(MACPROC_IDC_RENUMBER_NEW_ID);
        picture("CHPIDRENUMBERING");
        d.cancel();
    });
    std::string levelAfter;
    user.answerDialog("OBJECT_LIST", [&](kwbtest::Dialog& d) {
        levelAfter = hiHProc_find("PROCA")->szSupportLevel;
        d.cancel();
    });
    finishOnline();
    EXPECT_EQ(levelAfter, levelBefore) << "Cancel in the renumbering";
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_NE(std::find(levels.begin(), levels.end(), levelBefore), levels.end());
    EXPECT_NE(std::find(levels.begin(), levels.end(), SECOND_LEVEL), levels.end());
    EXPECT_EQ(details, LEVEL_PANEL_LINE) << "Details shows the panel the host names";
    EXPECT_EQ(oldFirst, "10") << "PROCA's first CHPID heads the proposal";
    EXPECT_EQ(newFirst, "10") << "the host's proposal";
}

} // namespace
} // namespace proclevel
