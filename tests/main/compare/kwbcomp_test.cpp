// The Compare KWB Files dialogs driven by the scripted user, and the run's
// folders: the report groups' boxes, the refusals that keep the dialog
// open, the options' pairs of boxes, the temporary folders made and removed
// (also when a step fails), and the output window's font and Save As.
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/fault.h>
#include <plat/gdi.h>
#include <plat/root.h>
#include <plat/shell.h>
#include <plat/wm.h>

#include "files/filedlg_fixture.h"
#include "main/cmdids.h"
#include "main/compare/kwbcomp.h"
#include "main/compare/report.h"
#include "main/logon.h"
#include "objs/kwbfile.h"
#include "objs/obugb.h"
#include "objs/oglobals.h"
#include "objs/profile.h"
#include "support/imt_text.h"

namespace {

namespace fs = std::filesystem;

kwbtest::BoxMatch boxText(const std::string& text)
{
    return kwbtest::BoxMatch{text, std::nullopt, std::nullopt};
}

class KwbCompTest : public maintest::FileTest {
protected:
    void TearDown() override
    {
        for (PlatFileCall kind : {PlatFileCall::Folder, PlatFileCall::Create, PlatFileCall::Write, PlatFileCall::Close})
            plat_failFileCall(kind, 0, 0);
        FileTest::TearDown();
    }

    static void setTrace(const char* key, const char* value)
    {
        WritePrivateProfileString(PROFILE_TRACE_SECTION, key, value, getProfileName());
    }
    static std::string host(const std::string& path)
    {
        std::string resolved;
        plat_resolvePath(path.c_str(), resolved);
        return resolved;
    }
    // The platform's temporary folder as the program names it, with its
    // separator at the end.
    static std::string tempPath()
    {
        char temp[MAX_PATH] = "";
        GetTempPath(MAX_PATH, temp);
        return temp;
    }
    static std::string tempFolder() { return host(tempPath()); }
    static std::vector<std::string> tempEntries()
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(tempFolder()))
            names.push_back(entry.path().filename().string());
        return names;
    }
};

// Every group box sets its members; a member unchecked unchecks the group,
// the last one checked checks it. With nothing open the "(currently
// loaded)" label is hidden and the new file is typed.
TEST_F(KwbCompTest, GroupBoxesSetTheirMembersAndFollowThem)
{
    struct Group {
        int box;
        std::vector<int> members;
    };
    const std::vector<Group> groups = {
        {4005, {4006, 4007, 4008}}, {4009, {4010, 4011}},       {4012, {4013, 4014}}, {4015, {4016, 4017, 4018}},
        {4019, {4020, 4021}},       {4022, {4023, 4024, 4025}}, {4026, {4027, 4028}}, {4029, {4030, 4031, 4032}},
    };
    user.answerDialog(KWBCOMP_DIALOG, [&groups](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "KWB Compare Reports");
        EXPECT_FALSE(d.visible(KWBCOMP_IDC_LOADED));
        EXPECT_TRUE(d.visible(KWBCOMP_IDC_NEW_BROWSE));
        EXPECT_EQ(GetFocus(), d.item(KWBCOMP_IDC_NEW_FILE));
        EXPECT_TRUE(getInKwbCompare());
        for (const Group& group : groups) {
            for (int member : group.members)
                EXPECT_FALSE(d.checked(member)) << member;
            d.click(group.box);
            for (int member : group.members)
                EXPECT_TRUE(d.checked(member)) << member;
            d.click(group.members.back());
            EXPECT_FALSE(d.checked(group.box)) << group.box;
            EXPECT_TRUE(d.checked(group.members.front()));
            d.click(group.members.back());
            EXPECT_TRUE(d.checked(group.box)) << "the last member checked checks " << group.box;
            d.click(group.box);
            for (int member : group.members)
                EXPECT_FALSE(d.checked(member)) << member;
        }
        d.cancel();
    });
    EXPECT_EQ(kwbcomp_command(window()), IDCANCEL);
    EXPECT_FALSE(getInKwbCompare());
}

// The files are named first, then a report is chosen; each refusal keeps
// the dialog open with the focus where the user must act.
TEST_F(KwbCompTest, RefusalsKeepTheDialogOpen)
{
    struct Case {
        const char* newFile;
        const char* oldFile;
        bool report;
        const char* message;
        int focus;
    };
    const Case cases[] = {
        {"  ", "old.kwb", true, "Please select a configuration", KWBCOMP_IDC_NEW_FILE},
        {"new.kwb", "   ", true, "Please select a configuration", KWBCOMP_IDC_OLD_FILE},
        {"new.kwb", "old.kwb", false, "Please select a report", 0},
    };
    for (const Case& c : cases) {
        user.answerDialog(KWBCOMP_DIALOG, [&c](kwbtest::Dialog& d) {
            d.setText(KWBCOMP_IDC_NEW_FILE, c.newFile);
            d.setText(KWBCOMP_IDC_OLD_FILE, c.oldFile);
            if (c.report)
                d.click(4014);
            d.ok();
            EXPECT_TRUE(IsWindow(d.hwnd())) << c.message;
            if (c.focus != 0) {
                EXPECT_EQ(GetFocus(), d.item(c.focus)) << c.message;
            }
            EXPECT_EQ(d.text(KWBCOMP_IDC_OLD_FILE), c.oldFile);
            d.cancel();
        });
        user.answerBox(IDOK, boxText(c.message));
        EXPECT_EQ(kwbcomp_command(window()), IDCANCEL);
    }
}

// Only added and deleted objects at the start; an attribute box takes its
// object box along and loses it with it; OK sets all six options from the
// boxes, Cancel none.
TEST_F(KwbCompTest, OptionsFollowTheirPairsAndOkSetsAllSix)
{
    KComp_Report* context = KComp_New(KCOMP_MODE_WINDOW);
    for (int32_t option = 0; option < KCOMP_NUM_OPTIONS; ++option)
        KComp_SetOption(context, option, 1);
    user.answerDialog(KWBCOMP_OPTION_DIALOG, [](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "KWB Compare Reports - Options");
        const std::vector<bool> start = {d.checked(4060), d.checked(4061), d.checked(4062),
                                         d.checked(4063), d.checked(4064), d.checked(4065)};
        EXPECT_EQ(start, (std::vector<bool>{true, true, false, false, false, false}));
        for (int objects : {KWBCOMP_IDC_UNCHANGED, KWBCOMP_IDC_MODIFIED}) {
            d.click(objects + 1);
            EXPECT_TRUE(d.checked(objects)) << objects;
            d.click(objects);
            EXPECT_FALSE(d.checked(objects + 1)) << objects;
        }
        d.check(KWBCOMP_IDC_ADDED, false);
        d.check(KWBCOMP_IDC_MODIFIED_ALL_ATTRIBUTES);
        d.ok();
    });
    EXPECT_EQ(kwbcomp_optionDialog(window(), context), 0);
    std::vector<int32_t> options;
    for (int32_t option = 0; option < KCOMP_NUM_OPTIONS; ++option)
        options.push_back(context->GetOption(option));
    EXPECT_EQ(options, (std::vector<int32_t>{0, 1, 0, 0, 1, 1}));
    user.answerDialog(KWBCOMP_OPTION_DIALOG, [](kwbtest::Dialog& d) {
        d.check(KWBCOMP_IDC_UNCHANGED);
        d.cancel();
    });
    EXPECT_EQ(kwbcomp_optionDialog(window(), context), 1);
    EXPECT_EQ(context->GetOption(KCOMP_OPT_UNCHANGED), 0);
    EXPECT_EQ(context->GetOption(KCOMP_OPT_ADDED), 0);
    KComp_Delete(context);
}

TEST_F(KwbCompTest, CancelledOptionsLeaveTheCompareDialogWithItsEntries)
{
    user.answerDialog(KWBCOMP_DIALOG, [](kwbtest::Dialog& d) {
        d.setText(KWBCOMP_IDC_NEW_FILE, "new.kwb");
        d.setText(KWBCOMP_IDC_OLD_FILE, "old.kwb");
        d.click(KWBCOMP_IDC_CONNECTION_GROUP);
        d.ok();
        EXPECT_TRUE(IsWindow(d.hwnd()));
        EXPECT_EQ(d.text(KWBCOMP_IDC_NEW_FILE), "new.kwb");
        EXPECT_EQ(d.text(KWBCOMP_IDC_OLD_FILE), "old.kwb");
        EXPECT_TRUE(d.checked(4031));
        d.cancel();
    });
    user.answerDialog(KWBCOMP_OPTION_DIALOG, [](kwbtest::Dialog& d) { d.cancel(); });
    EXPECT_EQ(kwbcomp_command(window()), IDCANCEL);
    EXPECT_TRUE(tempEntries().empty()) << "no folder is made before the options";
}

// "new" and "old" in a folder of the run's own, open to its owner alone;
// the clean-up takes the flagged tables' files whatever their case, and a
// folder it cannot empty is traced, without a box.
TEST_F(KwbCompTest, FoldersAreMadeAndRemovedWithTheExportedFiles)
{
    CompareWorkArea work;
    CompareTableList tables;
    kwbcomp_initWorkArea(work, tables);
    EXPECT_EQ(tables[0].name, "CABINET");
    EXPECT_EQ(tables[29].name, "TITLE");
    EXPECT_EQ(tables[31].name, "");
    work.newFile = "C:\\plans\\new.kwb";
    work.oldFile = "C:\\plans\\old.kwr";
    ASSERT_EQ(kwbcomp_prepareFolders(work), 0);
    EXPECT_EQ(work.viewName, "*compareKWB*");
    EXPECT_EQ(work.newIsCurrent, 0);
    EXPECT_EQ(work.exportNew + work.exportOld, 2);
    ASSERT_EQ(tempEntries().size(), 1u);
    EXPECT_EQ(work.newFolder, work.tmpFolder + "/new");
    EXPECT_EQ(work.oldFolder, work.tmpFolder + "/old");
    struct stat st = {};
    ASSERT_EQ(::stat(host(work.tmpFolder).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    for (const std::string& folder : {work.newFolder, work.oldFolder})
        EXPECT_TRUE(fs::is_directory(host(folder))) << folder;

    for (CompareTableFlag& table : tables)
        table.exportFlag = table.name == "PROC" || table.name == "CU";
    writeFile(host(work.newFolder) + "/proc.txt", "x");
    writeFile(host(work.newFolder) + "/CU.TXT", "x");
    writeFile(host(work.oldFolder) + "/proc.txt", "x");
    // A file the run did not flag stays, and so does its folder.
    writeFile(host(work.oldFolder) + "/dir.txt", "x");
    kwbcomp_cleanup(work, tables);
    EXPECT_FALSE(fs::exists(host(work.newFolder)));
    EXPECT_TRUE(fs::exists(host(work.oldFolder) + "/dir.txt"));
    EXPECT_FALSE(fs::exists(host(work.oldFolder) + "/proc.txt"));
    const std::string trace = kwbtest::imtText();
    EXPECT_NE(trace.find("Error removing directory " + work.oldFolder), std::string::npos);
    EXPECT_NE(trace.find("Error removing directory " + work.tmpFolder), std::string::npos);
    EXPECT_TRUE(user.log(PlatLogKind::MessageBox).empty());
    fs::remove_all(host(work.tmpFolder));
}

// The main window's commands as a side's load sends them: the command, the
// file it opens and the data set name it opens it with.
struct SentOpen {
    UINT id;
    std::string file;
    std::string upko;
};

std::vector<SentOpen>& sentOpens()
{
    static std::vector<SentOpen> sent;
    return sent;
}

LRESULT CALLBACK recordOpens(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && lParam == 0) {
        const char* upko = main_getOpenUpkoName();
        sentOpens().push_back({LOWORD(wParam), main_getConfigFileName(), upko != nullptr ? upko : ""});
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// A side with a data set name is opened with Open Special and that name; a
// missing file is opened under the twin the compression setting names, and
// with neither nothing is sent.
TEST_F(KwbCompTest, ASideIsOpenedByItsDataSetNameOrUnderItsCompressedTwin)
{
    const std::string plan = cfgFile("plan.kwb");
    const std::string packed = cfgFile("packed.kwbz");
    const std::string loose = cfgFile("loose.kwb");
    struct Case {
        std::string file;
        const char* upko;
        BOOL compression;
        std::vector<UINT> sent;
        std::string opened;
    };
    const Case cases[] = {
        {plan, "USER1.UPKO01.WORK", FALSE, {IDM_FILE_OPEN_SPECIAL}, plan},
        {plan, nullptr, FALSE, {IDM_FILE_OPEN}, plan},
        {root() + "/cfg/packed.kwb", nullptr, TRUE, {IDM_FILE_OPEN}, packed},
        {root() + "/cfg/loose.kwbz", nullptr, FALSE, {IDM_FILE_OPEN}, loose},
        {root() + "/cfg/packed.kwb", nullptr, FALSE, {}, ""},
    };
    const auto previous = SetWindowLongPtr(window(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&recordOpens));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + (c.compression ? " compressed" : ""));
        file_setCompression(c.compression);
        sentOpens().clear();
        main_setOpenUpkoName("");
        EXPECT_EQ(kwbcomp_cfgLoad(window(), c.file, c.upko), 0) << "the recorder opens nothing";
        std::vector<UINT> ids;
        for (const SentOpen& s : sentOpens())
            ids.push_back(s.id);
        EXPECT_EQ(ids, c.sent);
        if (!sentOpens().empty()) {
            EXPECT_EQ(sentOpens().front().file, c.opened);
            EXPECT_EQ(sentOpens().front().upko, c.upko != nullptr ? c.upko : "");
        }
    }
    SetWindowLongPtr(window(), GWLP_WNDPROC, previous);
    main_setOpenUpkoName("");
    file_setCompression(FALSE);
}

// A ".TXT" file names the folder of tables exported before: that side makes
// no folder, and with both sides so named there is no temporary folder.
TEST_F(KwbCompTest, TableFilesNameTheirFoldersWhenTheSettingSaysSo)
{
    struct Case {
        const char* setting;
        const char* newFile;
        int32_t exportNew;
        int32_t exportOld;
        bool tmpFolder;
    };
    const Case cases[] = {
        {"yes", "C:\\plans\\new.kwb", 1, 0, true},
        {"yes", "C:\\exports\\new\\CU.txt", 0, 0, false},
        {"no", "C:\\exports\\new\\CU.txt", 1, 1, true},
    };
    for (const Case& c : cases) {
        setTrace("EnableKwbCmpTxt", c.setting);
        CompareWorkArea work;
        CompareTableList tables;
        kwbcomp_initWorkArea(work, tables);
        work.newFile = c.newFile;
        work.oldFile = "C:\\exports\\old\\PROC.TXT";
        ASSERT_EQ(kwbcomp_prepareFolders(work), 0) << c.newFile;
        EXPECT_EQ(work.exportNew, c.exportNew) << c.newFile;
        EXPECT_EQ(work.exportOld, c.exportOld) << c.newFile;
        EXPECT_EQ(!work.tmpFolder.empty(), c.tmpFolder) << c.newFile;
        if (!c.exportOld) {
            EXPECT_EQ(work.oldFile, "C:\\exports\\old");
            EXPECT_EQ(work.oldFolder, "C:\\exports\\old");
        }
        if (c.tmpFolder) {
            EXPECT_EQ(fs::exists(host(work.tmpFolder + "/old")), c.exportOld == 1) << c.newFile;
        }
        kwbcomp_cleanup(work, tables);
        EXPECT_TRUE(tempEntries().empty()) << c.newFile;
    }
}

// A folder that cannot be made leaves none behind, with the box of its
// step.
TEST_F(KwbCompTest, AFolderThatCannotBeMadeLeavesNoneBehind)
{
    for (uint32_t step = 1; step <= 3; ++step) {
        CompareWorkArea work;
        CompareTableList tables;
        kwbcomp_initWorkArea(work, tables);
        work.newFile = "new.kwb";
        work.oldFile = "old.kwb";
        plat_clearUserLog();
        if (step == 1)
            user.answerBox(IDOK, boxText("Unable to write to temporary directory  " + tempPath() +
                                         ".\nMake sure the environment variable TEMP points to a writable location"));
        else
            user.answerBox(IDOK);
        plat_failFileCall(PlatFileCall::Folder, step, ERROR_ACCESS_DENIED);
        EXPECT_EQ(kwbcomp_prepareFolders(work), -1) << step;
        plat_failFileCall(PlatFileCall::Folder, 0, 0);
        EXPECT_TRUE(tempEntries().empty()) << step;
        if (step > 1) {
            const std::vector<std::string> boxes = user.log(PlatLogKind::MessageBox);
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_NE(boxes[0].find(std::string("Error creating directory ") + tempPath()), std::string::npos)
                << boxes[0];
            EXPECT_NE(boxes[0].find(step == 2 ? "/new" : "/old"), std::string::npos) << boxes[0];
        }
    }
}

// The report in 8-point "Courier New" of weight 500 with the focus; Save As
// writes it byte for byte, and a file step that fails is told with the
// window left open.
TEST_F(KwbCompTest, OutputWindowShowsAndSavesTheReport)
{
    const std::string report = "KWB Compare Report\r\n\xC4 line two\r\n";
    OBUGB* text = obuGbNew(16);
    obuGbStrcpy(text, report.c_str());
    const std::string saved = root() + "/saved.txt";
    struct Fault {
        PlatFileCall kind;
        const char* message;
    };
    const Fault faults[] = {
        {PlatFileCall::Create, "Can't open file "},
        {PlatFileCall::Write, "Error writing to file "},
        {PlatFileCall::Close, "Can't close file "},
    };
    user.answerDialog(KWBCOMP_OUTPUT_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "KWB Compare Reports, Output");
        EXPECT_EQ(d.text(KWBCOMP_IDC_OUTPUT), report);
        EXPECT_EQ(GetFocus(), d.item(KWBCOMP_IDC_OUTPUT));
        LOGFONT font = {};
        GetObject(reinterpret_cast<HGDIOBJ>(SendMessage(d.item(KWBCOMP_IDC_OUTPUT), WM_GETFONT, 0, 0)), sizeof font,
                  &font);
        HDC screen = GetDC(nullptr);
        EXPECT_EQ(font.lfHeight, -(8 * GetDeviceCaps(screen, LOGPIXELSY) / 72));
        ReleaseDC(nullptr, screen);
        EXPECT_EQ(font.lfWeight, 500);
        EXPECT_STREQ(font.lfFaceName, "Courier New");
        EXPECT_TRUE(GetWindowLong(d.item(KWBCOMP_IDC_OUTPUT), GWL_STYLE) & ES_READONLY);
        for (const Fault& fault : faults) {
            plat_failFileCall(fault.kind, 1, ERROR_ACCESS_DENIED);
            d.click(KWBCOMP_IDC_SAVE_AS);
            plat_failFileCall(fault.kind, 0, 0);
            EXPECT_TRUE(IsWindow(d.hwnd())) << fault.message;
        }
        d.click(KWBCOMP_IDC_SAVE_AS);
        d.click(IDCANCEL);
    });
    for (const Fault& fault : faults) {
        // A file of its own each: the one a failed write left is not asked
        // about.
        const std::string name = root() + "/failed" + std::to_string(&fault - faults) + ".txt";
        user.answerFileDialog(kwbtest::FileAnswer::path(name),
                              [](const PlatWait& w) { EXPECT_EQ(w.caption, "Save KWB Compare Reports"); });
        user.answerBox(IDOK, boxText(std::string(fault.message) + name));
    }
    user.answerFileDialog(kwbtest::FileAnswer::path(saved));
    EXPECT_EQ(kwbcomp_showOutput(window(), text), 0);
    EXPECT_EQ(readFile(saved), report);
    obuGbDelete(text);
}

} // namespace
