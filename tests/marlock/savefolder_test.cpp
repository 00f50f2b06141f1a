// The configuration opened from the command line by a relative name stays
// the file every save writes, after the label file's save dialog moved the
// current folder elsewhere: Save, Close and Exit put the new title into the
// opened file and leave no configuration in the label file's folder.
#include "program_fixture.h"

#include <filesystem>
#include <string>
#include <vector>

#include <plat/kernel.h>
#include <plat/wm.h>

#include "main/cmdids.h"
#include "objs/fmgmt.h"
#include "support/platform_root.h"

namespace {

namespace fs = std::filesystem;

constexpr UINT IDM_TITLES = 2602;
constexpr int IDC_TITLE = 621;
constexpr int IDC_ALL_CABLES = 1201;
constexpr int IDC_TO_FILE = 1222;

class SaveFolderTest : public marlocktest::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        GetCurrentDirectory(MAX_PATH, kept_);
        fs::create_directories(root() + "/run/reports");
        writeFile(root() + "/run/sample.kwb", readFile(KWB_SAMPLE_FILE));
        SetCurrentDirectory((root() + "/run").c_str());
    }
    void TearDown() override
    {
        SetCurrentDirectory(kept_);
        ProgramTest::TearDown();
    }

    static HWND mainWindow() { return state().mainWindow; }

    // The new title, then every cable end as the label file in "reports".
    void editThenWriteLabels()
    {
        user.whenIdle([] { plat_userMenuCommand(mainWindow(), IDM_TITLES); });
        user.answerDialog("TITLEDLG", [](kwbtest::Dialog& d) {
            d.setText(IDC_TITLE, "Moved folder");
            d.ok();
        });
        user.whenIdle([] { plat_userMenuCommand(mainWindow(), IDM_FILE_CABLE_LABELS); });
        user.answerDialog("LB_SELPRINTLABELS", [](kwbtest::Dialog& d) {
            d.click(IDC_ALL_CABLES);
            d.ok();
        });
        user.answerDialog("LB_SELOUT", [](kwbtest::Dialog& d) {
            d.click(IDC_TO_FILE);
            d.ok();
        });
        user.answerFileDialog(kwbtest::FileAnswer::path("reports\\labels.csv"));
    }

    void runWritingBy(UINT command);

private:
    char kept_[MAX_PATH] = "";
};

// The run: the edit and the label file, then the way the configuration is
// written (nothing more: the exit's own save), then the exit.
void SaveFolderTest::runWritingBy(UINT command)
{
    startStandalone();
    editThenWriteLabels();
    if (command != 0)
        user.whenIdle([command] { plat_userMenuCommand(mainWindow(), command); });
    closeAndConfirm();
    EXPECT_EQ(run("sample.kwb"), 0);
    EXPECT_EQ(user.pending(), 0u);
    const std::string folder = root() + "/run";
    EXPECT_NE(readFile(folder + "/sample.kwb").find("Moved folder"), std::string::npos)
        << "the opened file holds the new title";
    std::vector<std::string> written;
    for (const auto& entry : fs::directory_iterator(folder + "/reports"))
        written.push_back(entry.path().filename().string());
    EXPECT_EQ(written, std::vector<std::string>{"labels.csv"});
}

TEST_F(SaveFolderTest, SaveWritesTheOpenedFile)
{
    runWritingBy(IDM_FILE_SAVE);
}

TEST_F(SaveFolderTest, CloseWritesTheOpenedFile)
{
    runWritingBy(IDM_FILE_CLOSE);
}

TEST_F(SaveFolderTest, ExitWritesTheOpenedFile)
{
    runWritingBy(0);
}

} // namespace
