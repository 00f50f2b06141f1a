// Export Data: the folder's refusals, the tables chosen from the stored
// choices and the defaults and written back, the two tables never offered,
// and the command from the menu to the closing box.
#include <plat/root.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "di/ie.h"
#include "iedlg_fixture.h"
#include "main/cmdids.h"
#include "main/syserr.h"

namespace {

using Names = std::vector<std::string>;

// Drives the export dialogs without a person. Each test queues its answers on `user` before it
// calls the code that opens the dialog, since that call returns only after the dialog has closed.
// `user.pending()` being 0 afterwards shows that every queued dialog and box really came up.
class ExportDataTest : public maintest::TableDialogTest {
protected:
    void SetUp() override
    {
        TableDialogTest::SetUp();
        // The drive root has to be set before the two directories below are made, because their C:
        // paths are resolved through it. `C:\DIR` then lies inside this test's own root, at
        // `drive_c/DIR`.
        plat_setDriveRoot('C', root() + "/drive_c");
        ASSERT_TRUE(CreateDirectory(plat_getDriveRoot('C').c_str(), nullptr));
        ASSERT_TRUE(CreateDirectory("C:\\DIR", nullptr));
    }
    // What the dialog gave back: its result, the folder and the 30 flags.
    struct Chosen {
        BOOL result = FALSE;
        std::string folder;
        // One flag per table, in the order of the library's table names, so `tableIndex` gives the
        // position of a table here. 1 means export and 0 means leave out.
        std::vector<intptr_t> flags;
    };
    // Starts from the library's defaults and runs only the table dialog, not the options or the
    // export itself. The dialog's answer must already be queued.
    Chosen choose()
    {
        OCL enabled = ocl_new(10);
        ieGetTableExportEnabledDefaults(&enabled);
        // Zeroed so that `folder` is an empty string if the dialog is cancelled without filling it
        // in.
        char folder[IEMAIN_FOLDER_SIZE] = {};
        Chosen chosen;
        chosen.result = iemain_chooseExportTables(window(), folder, sizeof folder, &enabled);
        chosen.folder = folder;
        for (int32_t i = 0; i < ocl_size(enabled); ++i)
            chosen.flags.push_back(ocl_at(enabled, i));
        // The flags are copied out first, as the list cannot be read once it is deleted.
        ocl_del(enabled);
        return chosen;
    }
    // Finds a table's position by comparing the text of the names. A name that is not in the list
    // gives -1, which is no index into `flags`, so callers must spell the table exactly.
    static int32_t tableIndex(const char* name)
    {
        OCL tables = ocl_new(30);
        ieGetTableNames(&tables);
        int32_t at = -1;
        for (int32_t i = 0; i < ocl_size(tables); ++i)
            if (std::string(reinterpret_cast<const char*>(ocl_at(tables, i))) == name)
                at = i;
        ocl_del(tables);
        return at;
    }
};

TEST_F(ExportDataTest, AFolderWithoutARootOrThatCannotBeSearchedIsRefused)
{
    const struct {
        const char* typed;
        std::string message;
    } cases[] = {
        {"C:DIR", "Please avoid entering device names that are not followed by a root level directory (e.g. use "
                  "'C:\\' rather than 'C:', and 'C:\\DIR' rather than 'C:DIR')."},
        {"C:", "Please avoid entering device names that are not followed by a root level directory (e.g. use "
               "'C:\\' rather than 'C:', and 'C:\\DIR' rather than 'C:DIR')."},
        {"   ", "Enter a directory name."},
        {"C:\\NOWHERE", filmain_systemErrorText(ERROR_PATH_NOT_FOUND)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // OK brings up the message box queued below and leaves the dialog open. The Cancel after
        // it is what closes the dialog and lets `choose()` return FALSE.
        user.answerDialog(IEMAIN_EXPORT_DIALOG, [&](kwbtest::Dialog& d) {
            d.setText(IEMAIN_IDC_FOLDER, c.typed);
            d.ok();
            EXPECT_TRUE(IsWindow(d.hwnd())) << "the dialog stays";
            d.cancel();
        });
        expectBox(c.message);
        EXPECT_FALSE(choose().result);
        // A refused folder is not stored; "(none)" stands for a setting that was never written.
        EXPECT_EQ(setting("EXPORTDIR"), "(none)");
        EXPECT_EQ(user.pending(), 0u);
    }

    user.answerDialog(IEMAIN_EXPORT_DIALOG, [](kwbtest::Dialog& d) {
        // Surrounding blanks are dropped and a closing backslash is added, so "  C:\DIR " is
        // returned and stored as "C:\DIR\".
        d.setText(IEMAIN_IDC_FOLDER, "  C:\\DIR ");
        d.ok();
    });
    const Chosen chosen = choose();
    EXPECT_TRUE(chosen.result);
    EXPECT_EQ(chosen.folder, "C:\\DIR\\");
    EXPECT_EQ(setting("EXPORTDIR"), "C:\\DIR\\");

    // The folder kept is offered again; one without a root folder is not.
    for (const char* kept : {"C:\\DIR\\", "C:DIR"}) {
        util_setPrivateProfileString("EXPORTDIR", kept);
        char current[MAX_PATH] = {};
        GetCurrentDirectory(sizeof current, current);
        // For the stored "C:DIR" the dialog falls back to the current directory; "C:\DIR\" is
        // shown unchanged.
        const std::string shown = std::string(kept) == "C:DIR" ? current : kept;
        user.answerDialog(IEMAIN_EXPORT_DIALOG, [&](kwbtest::Dialog& d) {
            EXPECT_EQ(d.text(IEMAIN_IDC_FOLDER), shown);
            d.cancel();
        });
        EXPECT_FALSE(choose().result);
    }
}

TEST_F(ExportDataTest, TheStoredChoicesOverTheDefaultsAreShownAndWrittenBack)
{
    // Covers the kinds of stored value: N and Y decide, "?" is neither and leaves the default in
    // force, and PROC has no setting at all. UFINM is set to Y to show that even this does not
    // bring it into the lists.
    util_setPrivateProfileString("EXPORT_ENABLE_CABLE", "N");
    util_setPrivateProfileString("EXPORT_ENABLE_CUCHPID", "?");
    util_setPrivateProfileString("EXPORT_ENABLE_DEVCU", "Y");
    util_setPrivateProfileString("EXPORT_ENABLE_UFINM", "Y");
    util_setPrivateProfileString("EXPORTDIR", "C:\\DIR\\");
    Names exported;
    Names skipped;
    user.answerDialog(IEMAIN_EXPORT_DIALOG, [&](kwbtest::Dialog& d) {
        // Both lists are read before any click, since Add and Remove move names between them.
        exported = d.items(IEMAIN_IDC_EXPORT_LIST);
        skipped = d.items(IEMAIN_IDC_SKIP_LIST);
        EXPECT_FALSE(d.enabled(IEMAIN_IDC_ADD));
        EXPECT_FALSE(d.enabled(IEMAIN_IDC_REMOVE));
        d.select(IEMAIN_IDC_SKIP_LIST, "CABLE");
        EXPECT_TRUE(d.enabled(IEMAIN_IDC_ADD));
        d.select(IEMAIN_IDC_EXPORT_LIST, "DEVCU");
        EXPECT_EQ(SendMessage(d.item(IEMAIN_IDC_SKIP_LIST), LB_GETSELCOUNT, 0, 0), 0)
            << "a selection in one list clears the other";
        EXPECT_FALSE(d.enabled(IEMAIN_IDC_ADD));
        d.click(IEMAIN_IDC_REMOVE);
        // CABLE has to be selected again because choosing DEVCU in the other list cleared it.
        d.select(IEMAIN_IDC_SKIP_LIST, "CABLE");
        d.click(IEMAIN_IDC_ADD);
        d.ok();
    });
    const Chosen chosen = choose();
    ASSERT_TRUE(chosen.result);
    // The library's 30 tables less UFINM and TITLE, which are in neither list.
    EXPECT_EQ(exported.size() + skipped.size(), 28u);
    for (const Names* list : {&exported, &skipped})
        for (const char* never : {"UFINM", "TITLE"})
            EXPECT_EQ(std::count(list->begin(), list->end(), never), 0) << never;
    const auto listed = [](const Names& list, const char* name) {
        return std::count(list.begin(), list.end(), name) == 1;
    };
    EXPECT_TRUE(listed(skipped, "CABLE")) << "N";
    EXPECT_TRUE(listed(skipped, "CUCHPID")) << "? keeps the default";
    EXPECT_TRUE(listed(exported, "DEVCU")) << "Y";
    EXPECT_TRUE(listed(exported, "PROC")) << "missing keeps the default";

    // Stops the test here if the size is wrong, because the lines below index into `flags`.
    ASSERT_EQ(chosen.flags.size(), 30u);
    // CABLE and DEVCU come back swapped: N became 1 through Add, and Y became 0 through Remove.
    EXPECT_EQ(chosen.flags[tableIndex("CABLE")], 1);
    EXPECT_EQ(chosen.flags[tableIndex("DEVCU")], 0);
    EXPECT_EQ(chosen.flags[tableIndex("CUCHPID")], 0);
    EXPECT_EQ(chosen.flags[tableIndex("UFINM")], 0);
    EXPECT_EQ(chosen.flags[tableIndex("TITLE")], 0);
    EXPECT_EQ(setting("EXPORT_ENABLE_CABLE"), "Y");
    EXPECT_EQ(setting("EXPORT_ENABLE_DEVCU"), "N");
    // OK writes out every offered table, not only the moved ones: the "?" is replaced by the
    // default N, and PROC gains a Y it did not have.
    EXPECT_EQ(setting("EXPORT_ENABLE_CUCHPID"), "N");
    EXPECT_EQ(setting("EXPORT_ENABLE_PROC"), "Y");
    EXPECT_EQ(setting("EXPORT_ENABLE_UFINM"), "Y") << "never written";
    EXPECT_EQ(setting("EXPORT_ENABLE_TITLE"), "(none)");
}

TEST_F(ExportDataTest, EveryTableLeftOutEndsTheCommandWithNothingWritten)
{
    util_setPrivateProfileString("EXPORTDIR", "C:\\DIR\\");
    user.answerDialog(IEMAIN_EXPORT_DIALOG, [](kwbtest::Dialog& d) {
        // The count is taken before the loop because each double click moves a row out of the
        // list. Row 0 is therefore the next remaining table every time.
        const int count = static_cast<int>(d.items(IEMAIN_IDC_EXPORT_LIST).size());
        for (int i = 0; i < count; ++i)
            d.doubleClick(IEMAIN_IDC_EXPORT_LIST, 0);
        EXPECT_TRUE(d.items(IEMAIN_IDC_EXPORT_LIST).empty());
        d.ok();
    });
    // Runs the whole command with only the table dialog answered, so an options dialog or a
    // closing box would have no answer waiting.
    iemain_runExport(window());
    EXPECT_EQ(user.pending(), 0u) << "no options and no box";
    WIN32_FIND_DATA found = {};
    EXPECT_EQ(FindFirstFile("C:\\DIR\\*.TXT", &found), INVALID_HANDLE_VALUE);
    // The choice itself is still stored, although no table was exported.
    EXPECT_EQ(setting("EXPORT_ENABLE_PROC"), "N");
}

// The question looks for the names the export writes, of either file type,
// as they stand on the disk.
TEST_F(ExportDataTest, AFileThatTheExportWouldReplaceIsAskedAboutAndNoOtherIs)
{
    util_setPrivateProfileString("EXPORTDIR", "C:\\DIR\\");
    const struct {
        // PROC is exported by default, so both of its possible file names count. PROC.bak has an
        // extension the export does not write, and UFINM is never exported.
        const char* file;
        bool asked;
    } cases[] = {{"PROC.txt", true}, {"PROC.csv", true}, {"PROC.bak", false}, {"UFINM.txt", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = plat_getDriveRoot('C') + "/DIR/" + c.file;
        // The temporary stream closes at the end of this statement, so the file is on disk before
        // the dialog opens.
        std::ofstream(path) << "x";
        user.answerDialog(IEMAIN_EXPORT_DIALOG, [&](kwbtest::Dialog& d) {
            d.ok();
            // Cancel in the question returns to the open dialog, which must then be closed. With
            // no question, OK has already closed it.
            if (c.asked)
                d.cancel();
        });
        if (c.asked)
            user.answerBox(IDCANCEL, kwbtest::BoxMatch{"This directory already contains some files.\n\nIf the files "
                                                       "in the directory have the same name as files in the Export "
                                                       "list box, they will be replaced. Do you still want to "
                                                       "replace these files?",
                                                       std::nullopt, MB_OKCANCEL | MB_DEFBUTTON2});
        EXPECT_EQ(choose().result, c.asked ? FALSE : TRUE);
        EXPECT_EQ(user.pending(), 0u);
        // Each case must see only its own file; a PROC.txt left behind would raise the question
        // for PROC.bak too.
        std::remove(path.c_str());
    }
}

TEST_F(ExportDataTest, TheMenuCommandWritesTheChosenTablesAndAsksBeforeReplacingThem)
{
    util_setPrivateProfileString("EXPORTDIR", "C:\\DIR\\");
    const auto answerTables = [this]() { user.answerDialog(IEMAIN_EXPORT_DIALOG, [](kwbtest::Dialog& d) { d.ok(); }); };
    answerTables();
    user.answerDialog(IEMAIN_OPTIONS_DIALOG, [](kwbtest::Dialog& d) {
        // Choosing commas makes the files .csv, the names checked below.
        d.click(IEMAIN_IDC_COMMAS);
        d.ok();
    });
    expectBox("Export complete");
    main_command(IDM_FILE_EXPORT_DATA);
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_NE(GetFileAttributes("C:\\DIR\\PROC.csv"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributes("C:\\DIR\\UFINM.csv"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributes("C:\\DIR\\TITLE.csv"), INVALID_FILE_ATTRIBUTES);
    // CUCHPID can be exported but is off by default, unlike UFINM and TITLE, which are never
    // offered.
    EXPECT_EQ(GetFileAttributes("C:\\DIR\\CUCHPID.csv"), INVALID_FILE_ATTRIBUTES);

    // Again into the same folder: Cancel, the default, keeps the dialog.
    user.answerDialog(IEMAIN_EXPORT_DIALOG, [](kwbtest::Dialog& d) {
        // The question is raised by the PROC.csv and other files from the first run, and is
        // answered while this OK is being handled.
        d.ok();
        EXPECT_TRUE(IsWindow(d.hwnd()));
        d.cancel();
    });
    user.answerBox(IDCANCEL, kwbtest::BoxMatch{
                                 "This directory already contains some files.\n\nIf the files in the directory have "
                                 "the same name as files in the Export list box, they will be replaced. Do you still "
                                 "want to replace these files?",
                                 std::nullopt, MB_OKCANCEL | MB_DEFBUTTON2});
    // No options dialog is queued this time, as the cancelled table dialog ends the command.
    main_command(IDM_FILE_EXPORT_DATA);
    EXPECT_EQ(user.pending(), 0u);
}

} // namespace
