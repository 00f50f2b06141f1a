// The reader's fuzz seeds, written by the base library's tests, each opened
// through File > Open in one run of the whole program: a file the reader
// refuses ends in its boxes and the empty configuration, every other file
// opens, and nothing ends the program.
#include "program_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <plat/driver.h>
#include <plat/msgbox.h>
#include <plat/wm.h>

#include "main/cmdids.h"
#include "objs/fmgmt.h"
#include "objs/oglobals.h"
#include "support/platform_root.h"

namespace {

namespace fs = std::filesystem;

constexpr int kStandalone = 3017;
constexpr int kOpenAsReadOnly = 7;
// Seeds above this size (the writer's limit tests) only cost time here.
constexpr uintmax_t kLargestSeed = 4u << 20;
constexpr char kExitQuestion[] = "Do you really want to exit KWB ?";

struct Outcome {
    bool opened = false;
    std::vector<std::string> boxes;
};

class OpenSeedsTest : public marlocktest::ProgramTest {
protected:
    // The seeds of the reader's tests in a folder of this test's root.
    std::vector<std::string> writeSeeds()
    {
        const std::string folder = root() + "/seeds";
        const std::string command =
            std::string("KWB_FUZZ_SEEDS='") + folder + "' '" + KWB_OBJS_TESTS +
            "' --gtest_filter='RdWrtRefuse*:RdWrtRead*:RdWrtOld*:RdWrtPoison*:RdWrtElements*' >/dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0);
        std::vector<std::string> seeds;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.file_size() <= kLargestSeed)
                seeds.push_back(entry.path().string());
        std::sort(seeds.begin(), seeds.end());
        return seeds;
    }
};

TEST_F(OpenSeedsTest, EverySeedOpensOrIsRefusedAndTheProgramGoesOn)
{
    const std::vector<std::string> seeds = writeSeeds();
    ASSERT_GT(seeds.size(), 50u);
    std::map<std::string, Outcome> outcomes;
    size_t next = 0;
    std::string current;
    bool closing = false;
    bool exiting = false;
    std::vector<std::string> unexpected;
    // The gallery's picture of each question the files ask, the first time.
    std::set<std::string> pictured;
    // A user who opens each seed in turn, lets every box take its safe
    // answer and an older file open read-only, then closes the program.
    plat_setUser([&](const PlatWait& w, INT_PTR& answer) {
        switch (w.kind) {
        case PlatWaitKind::Dialog:
            if (w.templateName == "ABOUT")
                plat_userAdvanceClock(15000);
            else if (w.templateName == "LOGIN")
                plat_userClick(GetDlgItem(w.hwnd, kStandalone));
            else if (w.templateName == "CONFIRMUPGRADE") {
                if (pictured.insert(w.templateName).second)
                    picture("CONFIRMUPGRADE");
                plat_userClick(GetDlgItem(w.hwnd, kOpenAsReadOnly));
            } else {
                // The reader's questions about a file's poison marks:
                // refused.
                if (pictured.insert(w.templateName).second)
                    picture(w.templateName.c_str());
                outcomes[current].boxes.push_back("dialog " + w.templateName);
                EndDialog(w.hwnd, IDCANCEL);
            }
            return PlatReply::Answered;
        case PlatWaitKind::FileDialog:
            *w.filePath = current;
            answer = IDOK;
            return PlatReply::Answered;
        case PlatWaitKind::MessageBox: {
            if (w.text == kExitQuestion) {
                answer = IDYES;
                return PlatReply::Answered;
            }
            outcomes[current].boxes.push_back(w.text);
            const UINT buttons = w.style & MB_TYPEMASK;
            answer = buttons == MB_OK ? IDOK : buttons == MB_YESNO ? IDNO : IDCANCEL;
            return PlatReply::Answered;
        }
        case PlatWaitKind::MessageLoop: {
            HWND main = marlock_state().mainWindow;
            if (!current.empty() && !closing) {
                outcomes[current].opened = fMgmt_getFilesOpen() != 0;
                if (fMgmt_getFilesOpen()) {
                    closing = true;
                    plat_userMenuCommand(main, IDM_FILE_CLOSE);
                    return PlatReply::Answered;
                }
            }
            closing = false;
            if (next < seeds.size()) {
                current = seeds[next++];
                plat_userMenuCommand(main, IDM_FILE_OPEN);
            } else if (!exiting) {
                exiting = true;
                plat_userClose(main);
            } else {
                return PlatReply::Unscripted;
            }
            return PlatReply::Answered;
        }
        default:
            unexpected.push_back(plat_describeWait(w));
            return PlatReply::Unscripted;
        }
    });
    EXPECT_EQ(run(), 0);
    plat_setUser({});
    for (const std::string& wait : unexpected)
        ADD_FAILURE() << "unexpected: " << wait;
    ASSERT_EQ(outcomes.size(), seeds.size());
    size_t refused = 0;
    for (const auto& [seed, outcome] : outcomes) {
        SCOPED_TRACE(seed);
        if (outcome.opened)
            continue;
        ++refused;
        // The reader's last word on a file it refuses names the file; an
        // older file whose upgrade needs the host is not opened standalone.
        ASSERT_FALSE(outcome.boxes.empty());
        if (outcome.boxes.back().find("The upgrade requires resynchronization with the host UPKO") != std::string::npos)
            continue;
        EXPECT_NE(outcome.boxes.back().find(fs::path(seed).filename().string()), std::string::npos)
            << outcome.boxes.back();
    }
    EXPECT_GT(refused, seeds.size() / 2);
    EXPECT_LT(refused, seeds.size()) << "the good files among the seeds open";
}

} // namespace
