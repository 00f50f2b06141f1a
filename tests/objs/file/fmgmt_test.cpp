#include "objs/fmgmt.h"

#include <gtest/gtest.h>

#include <string>

#include <plat/kernel.h>

#include "objs/filetrack.h"
#include "objs/objs.h"
#include "state_fixture.h"
#include "support/objs_start.h"
#include "support/scripted_user.h"
#include "support/test_window.h"

namespace {

class CfgFile : public kwbtest::StateTest {};

TEST_F(CfgFile, AssuringAnExtensionReplacesAKnownOneOrAppends)
{
    struct Case {
        const char* name;
        BOOL compressed;
        BOOL production;
        const char* result;
        BOOL changed;
    } cases[] = {
        {"a.KWB", 1, 0, "a.kwbz", TRUE},
        {"a.kwbz", 1, 0, "a.kwbz", FALSE},
        {"a.KWBZ", 1, 0, "a.KWBZ", FALSE},
        {"a.txt", 0, 1, "a.txt.kwr", TRUE},
        {"a.kwr", 0, 0, "a.kwb", TRUE},
        {"noext", 1, 1, "noext.kwrz", TRUE},
        {"C:\\cfg.kwb\\plain", 0, 0, "C:\\cfg.kwb\\plain.kwb", TRUE},
        {"C:\\cfg.d\\x.kwrz", 0, 1, "C:\\cfg.d\\x.kwr", TRUE},
    };
    for (const Case& c : cases) {
        BOOL changed = 2;
        LPCSTR result = fMgmt_assureCFGFileExtension(c.name, c.compressed, c.production, &changed);
        EXPECT_STREQ(result, c.result) << c.name;
        EXPECT_EQ(changed, c.changed) << c.name;
        if (!c.changed) {
            EXPECT_EQ(result, c.name) << "an unchanged name is the name itself";
        }
    }
    EXPECT_STREQ(fMgmt_assureCFGFileExtension("b.txt", 0, 0, nullptr), "b.txt.kwb");
    std::string longName(3000, 'n');
    EXPECT_EQ(std::string(fMgmt_assureCFGFileExtension(longName.c_str(), 1, 1, nullptr)),
              longName.substr(0, 2047 - 5) + ".kwrz");
}

TEST_F(CfgFile, AdaptingKeepsTheKindOfAKnownExtension)
{
    EXPECT_STREQ(fMgmt_adaptCFGFileExtension("a.kwr", 1), "a.kwrz");
    EXPECT_STREQ(fMgmt_adaptCFGFileExtension("a.KWBZ", 0), "a.kwb");
    EXPECT_STREQ(fMgmt_adaptCFGFileExtension("a.kwb", 0), "a.kwb");
    const char* other = "a.txt";
    EXPECT_EQ(fMgmt_adaptCFGFileExtension(other, 1), other);
}

TEST_F(CfgFile, ExtensionRowsComeFromTheCatalogue)
{
    EXPECT_STREQ(fMgmt_getFileExtension(0, 0, FALSE), "kwb");
    EXPECT_STREQ(fMgmt_getFileExtension(0, 1, TRUE), ".kwr");
    EXPECT_STREQ(fMgmt_getFileExtension(1, 0, FALSE), "kwbz");
    EXPECT_STREQ(fMgmt_getFileExtension(1, 1, TRUE), ".kwrz");
    EXPECT_INTERNAL_FAILURE(fMgmt_getFileExtension(2, 0, FALSE));
    EXPECT_INTERNAL_FAILURE(fMgmt_assureCFGFileExtension("a", 0, -1, nullptr));
}

TEST_F(CfgFile, TitleShowsTheFileAndTheUpkoOrNoConfiguration)
{
    EXPECT_STREQ(fMgmt_getWindowTitle(), "Lattimer - (no configuration)");
    fMgmt_setCFGFileData("C:\\x.kwb", 3, TRUE);
    EXPECT_STREQ(fMgmt_getWindowTitle(), "Lattimer - C:\\x.kwb");
    fMgmt_setUPKOName("SYS1.UPKO01");
    EXPECT_STREQ(fMgmt_getWindowTitle(), "Lattimer - C:\\x.kwb(SYS1.UPKO01)");
    fMgmt_setCFGFileData("", HFILE_ERROR, FALSE);
    EXPECT_STREQ(fMgmt_getWindowTitle(), "Lattimer - (SYS1.UPKO01)");
    fMgmt_reset();
    EXPECT_STREQ(fMgmt_getWindowTitle(), "Lattimer - (no configuration)");
}

// The main window carries the title; the display window is repainted whole.
class CfgFileWindows : public CfgFile {
protected:
    void SetUp() override
    {
        CfgFile::SetUp();
        main_ = kwbtest::makeTestWindow("Main");
        display_ = kwbtest::makeTestWindow("Display");
        ASSERT_EQ(kwbtest::startObjs(main_), 1);
        objs_setHWndDisplay(display_);
        ValidateRect(display_, nullptr);
    }
    void TearDown() override
    {
        objs_setHWndDisplay(nullptr);
        kwbtest::startObjs(nullptr);
        CfgFile::TearDown();
    }
    bool displayInvalid() const
    {
        RECT r{};
        return GetUpdateRect(display_, &r, FALSE) != 0;
    }

    kwbtest::ScriptedUser user_;
    HWND main_ = nullptr;
    HWND display_ = nullptr;
};

TEST_F(CfgFileWindows, EveryChangeOfTheNamesPutsTheTitleOnTheMainWindow)
{
    fMgmt_setCFGFileData("C:\\x.kwb", 3, TRUE);
    EXPECT_EQ(kwbtest::ScriptedUser::text(main_), "Lattimer - C:\\x.kwb");
    EXPECT_TRUE(displayInvalid());
    ValidateRect(display_, nullptr);
    fMgmt_setUPKOName("SYS1.UPKO01");
    EXPECT_EQ(kwbtest::ScriptedUser::text(main_), "Lattimer - C:\\x.kwb(SYS1.UPKO01)");
    EXPECT_TRUE(displayInvalid());
    fMgmt_reset();
    EXPECT_EQ(kwbtest::ScriptedUser::text(main_), "Lattimer - (no configuration)");
}

// A file dialog may move the current folder after the open: the name is
// resolved once, when it is set, and the title keeps it as given.
TEST_F(CfgFile, ARelativeNameIsMadeAbsoluteOnceAndShownAsGiven)
{
    char kept[MAX_PATH] = "";
    GetCurrentDirectory(MAX_PATH, kept);
    const std::string opened = root() + "/opened";
    const std::string moved = root() + "/moved";
    ASSERT_TRUE(CreateDirectory(opened.c_str(), nullptr) && CreateDirectory(moved.c_str(), nullptr));
    ASSERT_TRUE(SetCurrentDirectory(opened.c_str()));
    fMgmt_setCFGFileData("plan.kwb", HFILE_ERROR, FALSE);
    ASSERT_TRUE(SetCurrentDirectory(moved.c_str()));
    EXPECT_EQ(std::string(fMgmt_getCFGName()), opened + "/plan.kwb");
    EXPECT_STREQ(fMgmt_getCFGShownName(), "plan.kwb");
    EXPECT_STREQ(fMgmt_getWindowTitle(), "Lattimer - plan.kwb");
    fMgmt_changeCFGFileExtension(TRUE, FALSE);
    EXPECT_EQ(std::string(fMgmt_getCFGName()), opened + "/plan.kwbz") << "not resolved again";
    EXPECT_STREQ(fMgmt_getWindowTitle(), "Lattimer - plan.kwbz");
    fMgmt_setCFGFileData("C:\\plans\\x.kwb", HFILE_ERROR, FALSE);
    EXPECT_STREQ(fMgmt_getCFGName(), "C:\\plans\\x.kwb") << "an absolute name is kept as it is";
    fMgmt_reset();
    EXPECT_STREQ(fMgmt_getCFGName(), "");
    SetCurrentDirectory(kept);
}

TEST_F(CfgFile, ClosingTheFileClosesItsTrackedHandle)
{
    ASSERT_EQ(kwbtest::startObjs(), 1); // creating a file asks the compression setting
    OFSTRUCT info;
    HFILE file = OpenFileWithTracking((root() + "/open.kwb").c_str(), &info, OF_CREATE);
    ASSERT_NE(file, HFILE_ERROR);
    fMgmt_setCFGFileData("open.kwb", file, TRUE);
    fMgmt_closeCFGFile();
    EXPECT_EQ(fMgmt_getCFGFileHandle(), HFILE_ERROR);
    EXPECT_FALSE(fMgmt_CFGFileIsOpen());
    EXPECT_EQ(_lclose(file), HFILE_ERROR) << "the handle is closed";
    fMgmt_closeCFGFile(); // closing a closed file does nothing
    EXPECT_EQ(fMgmt_getCFGFileHandle(), HFILE_ERROR);
}

TEST_F(CfgFile, RecordKeepsCutNamesAndTheHandle)
{
    EXPECT_FALSE(fMgmt_CFGFileIsOpen());
    std::string longName(400, 'p');
    fMgmt_setCFGFileData(longName.c_str(), 7, TRUE);
    EXPECT_EQ(std::string(fMgmt_getCFGName()), longName.substr(0, FMGMT_NAME_MAX));
    EXPECT_TRUE(fMgmt_CFGFileIsOpen());
    EXPECT_TRUE(fMgmt_getCreatedCFGFile());
    EXPECT_EQ(fMgmt_changeCFGFileHandle(HFILE_ERROR), HFILE_ERROR);
    EXPECT_FALSE(fMgmt_CFGFileIsOpen());
    fMgmt_setUPKOName(longName.c_str());
    EXPECT_EQ(std::string(fMgmt_getUPKOName()), longName.substr(0, FMGMT_UPKO_MAX));
    fMgmt_setCFGNameForSave("D:\\save.kwb");
    EXPECT_STREQ(fMgmt_getCFGNameForSave(), "D:\\save.kwb");
    fMgmt_setCFGFileOpenForUpdate(TRUE);
    fMgmt_reset();
    EXPECT_FALSE(fMgmt_getCFGFileOpenForUpdate());
    EXPECT_STREQ(fMgmt_getCFGName(), "");
    EXPECT_STREQ(fMgmt_getUPKOName(), "");
    EXPECT_EQ(fMgmt_getCFGFileHandle(), HFILE_ERROR);
    EXPECT_FALSE(fMgmt_getCreatedCFGFile());
}

TEST_F(CfgFile, FilesAreOpenWithANameOrAHostUpko)
{
    struct Case {
        const char* name;
        const char* upko;
        int32_t mode;
        BOOL open;
    } cases[] = {
        {"a.kwb", "", KWBMODE_STANDALONE, TRUE},
        {"", "", KWBMODE_NORMAL, FALSE},
        {"", "SYS1.U", KWBMODE_NORMAL, TRUE},
        {"", "SYS1.U", KWBMODE_STANDALONE, FALSE},
    };
    for (const Case& c : cases) {
        fMgmt_setCFGFileData(c.name, HFILE_ERROR, FALSE);
        fMgmt_setUPKOName(c.upko);
        setKWBMode(c.mode);
        EXPECT_EQ(fMgmt_getFilesOpen(), c.open) << c.name << "/" << c.upko << "/" << c.mode;
    }
}

} // namespace
