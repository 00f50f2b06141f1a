// The report folder chooser under a scripted user: where it starts, what it
// hands out, and the refusal of a folder that does not exist.
#include <filesystem>
#include <fstream>

#include <plat/driver.h>
#include <plat/kernel.h>
#include <plat/msgbox.h>
#include <plat/root.h>
#include <plat/shlobj.h>

#include "graf/reports.h"
#include "objs/profile.h"
#include "paint_fixture.h"
#include "runner_fixture.h"
#include "support/scripted_user.h"

namespace kwbtest {
namespace {

// Drives xmlBrowseFolder with answers queued on a scripted user, against folders created under the
// platform layer's drive C. The profile entries REPORTDIR and CONFGDIR determine where the chooser
// starts. A queued answer also checks the caption and the starting folder when the chooser opens,
// so answers must be queued before choose() is called. The last test uses a script file in a child
// process instead and reads the transcript afterwards.
constexpr char TITLE[] = "Choose a folder where to write the report files:";

class ReportFolderChooser : public PaintTest {
protected:
    void SetUp() override
    {
        PaintTest::SetUp();
        // These folders must really exist, since the chooser refuses one that does not; "sub"
        // serves the relative name typed in a later test.
        std::filesystem::create_directories(plat_getDriveRoot('c') + "/reports/sub");
        std::filesystem::create_directories(plat_getDriveRoot('c') + "/out");
    }

    // The folder handed out, or "(cancelled)".
    std::string choose()
    {
        char* folder = nullptr;
        // The pointer is read only after a true result, so the null left by a cancel never reaches
        // std::string.
        return xmlBrowseFolder(main_, &folder) ? std::string(folder) : "(cancelled)";
    }
    // Answers the next chooser with the folder (null: Cancel), checking
    // where it stands first.
    void answer(const char* folder, const std::string& selection)
    {
        // The lambda runs when the chooser opens, after this method has returned, so it captures
        // the expected folder by copy; a reference would dangle.
        user_.answerFolderDialog(folder ? FileAnswer::path(folder) : FileAnswer::cancel(), [=](const PlatWait& w) {
            EXPECT_EQ(w.caption, TITLE);
            EXPECT_EQ(w.initialDir, selection);
        });
    }
    static std::string currentFolder()
    {
        char folder[4096];
        DWORD length = GetCurrentDirectory(sizeof folder, folder);
        return std::string(folder, length);
    }

    ScriptedUser user_;
};

TEST_F(ReportFolderChooser, ItStartsAtTheReportFolderTheConfigurationFolderOrTheCurrentOne)
{
    // The start falls through from REPORTDIR to CONFGDIR to the current folder. Null, an empty
    // text and "?" all count as no folder: "?" with "C:\out" starts at C:\out, and null with "?"
    // starts at the current folder.
    const struct {
        const char* reportDir; // null: missing
        const char* configDir;
        std::string start;
    } cases[] = {
        {"C:\\reports", "C:\\out", "C:\\reports"},
        {"?", "C:\\out", "C:\\out"},
        {"", "C:\\out", "C:\\out"},
        {"", nullptr, currentFolder()},
        {nullptr, "?", currentFolder()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        util_setPrivateProfileString("REPORTDIR", c.reportDir);
        util_setPrivateProfileString("CONFGDIR", c.configDir);
        answer(nullptr, c.start);
        EXPECT_EQ(choose(), "(cancelled)");
    }
}

TEST_F(ReportFolderChooser, TheChosenFolderEndsWithABackslashAndADriveRootStaysAsItIs)
{
    util_setPrivateProfileString("REPORTDIR", "C:\\reports");
    // A backslash is added only where the name lacks one. A relative name is resolved against the
    // folder the chooser stands on, so "sub" at C:\reports becomes C:\reports\sub\.
    const struct {
        const char* typed;
        const char* handedOut;
    } cases[] = {
        {"C:\\out", "C:\\out\\"},
        {"C:\\out\\", "C:\\out\\"},
        {"C:\\", "C:\\"},
        {"sub", "C:\\reports\\sub\\"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The start is C:\reports in every round, so choosing a folder must not change the
        // remembered one.
        answer(c.typed, "C:\\reports");
        EXPECT_EQ(choose(), c.handedOut);
    }
}

TEST_F(ReportFolderChooser, AFolderThatDoesNotExistIsRefusedAndTheChooserStaysOnTheRememberedFolder)
{
    util_setPrivateProfileString("REPORTDIR", "C:\\reports");
    // The answers are used up in the order queued: the bad folder, the error box, then the second
    // chooser, which must open on C:\reports again and not on the refused name.
    answer("C:\\nowhere", "C:\\reports");
    user_.answerBox(IDOK, {.text = "You have specified the invalid name of target folder.\nPlease note: a nonexistent "
                                   "folder is considered an incorrect name.",
                           .caption = std::nullopt,
                           .style = MB_OK | MB_ICONERROR});
    answer("C:\\out", "C:\\reports");
    EXPECT_EQ(choose(), "C:\\out\\");
    EXPECT_EQ(user_.log(PlatLogKind::Beep).size(), 1u);
}

TEST_F(ReportFolderChooser, AFolderOfFourHundredCharactersIsHandedOutWhole)
{
    // Two names of 200 characters with "C:\" and one separator make 404, well past the classic
    // path limit of 260, while each single name stays below the usual limit of 255.
    const std::string name(200, 'n');
    std::filesystem::create_directories(plat_getDriveRoot('c') + "/" + name + "/" + name);
    const std::string folder = "C:\\" + name + "\\" + name;
    ASSERT_GT(folder.size(), 400u);
    util_setPrivateProfileString("REPORTDIR", "C:\\");
    answer(folder.c_str(), "C:\\");
    EXPECT_EQ(choose(), folder + "\\");
}

// The scripted run's steps, in a child that runs this test alone; the
// transcript shows each answer.
using ReportFolderScript = ReportRunnerChildTest;

TEST_F(ReportFolderScript, FolderStepsAnswerTheChooserAndTheTranscriptShowsThem)
{
    const std::string script = shared() + "/folder.kwbui";
    const std::string transcript = shared() + "/folder.txt";
    std::filesystem::create_directories(plat_getDriveRoot('c') + "/out");
    // The file holds two backslashes in C:\\out, because the script's quoted text escapes them;
    // the transcript writes the folder in the same form.
    std::ofstream(script) << "folder \"C:\\\\out\"\nfolder cancel\n";
    // The exit code tells the outcomes apart: 2 when the script could not start, 1 when an answer
    // came out wrong, 0 when both were right. The transcript file carries the rest, as the child's
    // memory is gone afterwards.
    EXPECT_EXIT(
        {
            util_setPrivateProfileString("REPORTDIR", "C:\\");
            if (!plat_startScriptedRun(script.c_str(), transcript.c_str()))
                std::exit(2);
            char* first = nullptr;
            char* second = nullptr;
            bool chosen = xmlBrowseFolder(nullptr, &first) && std::string(first) == "C:\\out\\";
            bool cancelled = !xmlBrowseFolder(nullptr, &second);
            std::exit(chosen && cancelled ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    std::ifstream in(transcript);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("folder \"Choose a folder where to write the report files:\" -> \"C:\\\\out\"\n"
                        "folder \"Choose a folder where to write the report files:\" -> cancel\n"),
              std::string::npos)
        << text;
}

} // namespace
} // namespace kwbtest
