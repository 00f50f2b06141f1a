// The compare context and engine: settings that replace the caller's
// folders and options, the folders' modification times, the reports that
// run in a mode, the status texts, and the pointer list.
#include "main/compare/report.h"

#include <filesystem>

#include "compare_fixture.h"
#include "main/compare/list.h"
#include "main/compare/winwriter.h"
#include "objs/calllog.h"
#include "objs/obufile.h"
#include "objs/obugb.h"
#include "objs/profile.h"
#include "objs/status.h"
#include "plat/ini.h"
#include "support/status_line.h"

namespace {

using CompareEngine = comparetest::CompareTest;

// Checks the context around the table compares: which settings override the caller, how a folder's
// time is found, which reports run in a mode, how status texts are stored, and how the pointer
// list iterates. Tests of the settings write a key into the profile's trace section through
// setTrace before they call KComp_Compare, and remove it at the end by passing a null value. Other
// tests construct a KComp_Report directly, give it a writer and call a single step such as
// runReports or writeTitle. Expected messages are read with traced(), which also starts the next
// stretch of trace.
void setTrace(const char* key, const char* value)
{
    WritePrivateProfileString(PROFILE_TRACE_SECTION, key, value, getProfileName());
}

TEST_F(CompareEngine, TheOptionsSettingReplacesTheCallersOptionsWhenItSaysAnything)
{
    // Digits form the numbers and other characters merely separate them, so "x3y0" turns on 3 and
    // 0. "9" names no known option, yet it still switches off what the caller had set. A number
    // with too many digits is reported as option 6, and the 5 before it still counts. Only the
    // empty setting leaves the caller's 0 and 2 in force.
    const struct {
        const char* setting;
        std::vector<int32_t> on;
        std::vector<std::string> messages;
    } cases[] = {
        {"1, 4", {1, 4}, {}}, {"9", {}, {"SetOption: unknown option: 9"}},
        {"", {0, 2}, {}},     {"5,99999999999999999999", {5}, {"SetOption: unknown option: 6"}},
        {"x3y0", {0, 3}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        setTrace("kcomp_options", c.setting);
        KComp_Report* ctx = KComp_New(KCOMP_MODE_WINDOW);
        KComp_SetOption(ctx, 0, 1);
        // No setting in the table names option 2, so it would stay on if a setting were added to
        // the caller's options instead of replacing them.
        KComp_SetOption(ctx, 2, 1);
        void* result = nullptr;
        // No report is selected, so the call serves only to bring the setting into effect.
        KComp_Compare(ctx, root().c_str(), root().c_str(), &result);
        std::vector<int32_t> on;
        // Collected in ascending order, which is why "x3y0" is expected as 0, 3.
        for (int32_t option = 0; option < KCOMP_NUM_OPTIONS; ++option)
            if (ctx->GetOption(option))
                on.push_back(option);
        EXPECT_EQ(on, c.on);
        EXPECT_EQ(traced(), c.messages);
        KComp_Delete(ctx);
    }
    setTrace("kcomp_options", nullptr);
}

TEST_F(CompareEngine, TheOldFolderSettingReplacesTheCallersFolderAndName)
{
    const std::string folder = dataFile("ufinm\\old");
    setTrace("kcomp_olddir", folder.c_str());
    KComp_Report* ctx = KComp_New(KCOMP_MODE_WINDOW);
    KComp_SetOldConfigName(ctx, "given");
    KComp_SelectReport(ctx, 21);
    void* result = nullptr;
    // Were the setting ignored, report 21 would look for its old table in this folder, so its
    // success below shows that the files really came from the setting's folder.
    KComp_Compare(ctx, "D:\\nowhere", dataFile("ufinm\\new").c_str(), &result);
    EXPECT_STREQ(ctx->getOldDir(), folder.c_str());
    EXPECT_STREQ(ctx->getOldConfigName(), folder.c_str());
    EXPECT_STREQ(ctx->getReportStatus(21), "successfully written");
    KComp_Delete(ctx);
    setTrace("kcomp_olddir", nullptr);
}

TEST_F(CompareEngine, AFoldersModificationTimeIsTheFirstExportedFilesUnlessTheCallerGaveOne)
{
    namespace fs = std::filesystem;
    const std::string folder = root() + "/side";
    fs::create_directories(folder);
    KComp_Report none(KCOMP_MODE_WINDOW);
    none.setOldDir(folder.c_str());
    EXPECT_EQ(none.getOldConfigTime(), nullptr);

    // ufinm.txt is later in the probing order than cable.txt.
    writeFile(folder + "/UFINM.txt", "x");
    writeFile(folder + "/CABLE.txt", "x");
    // The two files are written at nearly the same moment and could carry equal times. Two days
    // between them make it visible which one was taken.
    fs::last_write_time(folder + "/UFINM.txt", fs::file_time_type::clock::now() - std::chrono::hours(48));
    KComp_Report probed(KCOMP_MODE_WINDOW);
    probed.setNewDir(folder.c_str());
    ASSERT_NE(probed.getNewConfigTime(), nullptr);
    char expected[KCOMP_TIMESTAMP_SIZE];
    EXPECT_STREQ(probed.getNewConfigTime(), obuGetModTimestamp(expected, (folder + "\\cable.txt").c_str()));

    KComp_Report given(KCOMP_MODE_WINDOW);
    // The time is given before the folder is set, so this also shows that setting a folder with
    // exported files does not replace it.
    given.setOldConfigTime("yesterday");
    given.setOldDir(folder.c_str());
    EXPECT_STREQ(given.getOldConfigTime(), "yesterday");

    // With none, the title page has no "modified" text for the side, only
    // the line end that follows it.
    KComp_WinWriter writer;
    none.setWriter(&writer);
    none.setNewConfigName("n");
    // A long name is written whole.
    const std::string longName(600, 'L');
    none.setOldConfigName(longName.c_str());
    writer.writeTitle(&none);
    const std::string text = comparetest::reportText(&none);
    EXPECT_NE(text.find("New Configuration: n\r\n\r\nOld Configuration: " + longName + "\r\n\r\n"), std::string::npos)
        << text;
}

TEST_F(CompareEngine, OnlyTheReportsOfTheModeRunAndEachShowsItsProgressOnTheStatusLine)
{
    kwbtest::StatusLineInCallLog statusLine;
    KComp_Report window(KCOMP_MODE_WINDOW);
    KComp_WinWriter writer;
    window.setWriter(&writer);
    for (int32_t report : {0, 22, 23})
        window.SelectReport(report, 1);
    window.setOldDir(root().c_str());
    window.setNewDir(root().c_str());
    // Drops the entries made while setting up, so those examined below come from runReports alone.
    calllog_clear();
    window.runReports();
    std::vector<std::string> shown;
    for (const std::string& entry : calllog_entries())
        if (entry.rfind("status comparing", 0) == 0)
            shown.push_back(entry);
    EXPECT_EQ(shown, (std::vector<std::string>{"status comparing Processor objects...",
                                               "status comparing Physical connections objects...",
                                               "status comparing Title and Footnotes objects..."}));
    // The message stack is empty again after the run, so no progress text stays behind on it.
    EXPECT_EQ(msgstack_top(), nullptr);
    EXPECT_STREQ(KComp_Report::getReportGroupName(22), "Connection");
    EXPECT_STREQ(KComp_Report::getReportObjectName(23), "Title and Footnotes");
    EXPECT_STREQ(KComp_Report::getReportGroupName(23), "Title and Footnotes");
    // Report numbers go from 0 to 23, so 24 is the first one without a name and gives null.
    EXPECT_EQ(KComp_Report::getReportObjectName(24), nullptr);

    // Report 13 runs in the window mode only.
    KComp_Report mismatches(KCOMP_MODE_MISMATCHES);
    KComp_WinWriter listWriter;
    mismatches.setWriter(&listWriter);
    mismatches.SelectReport(13, 1);
    mismatches.setOldDir(root().c_str());
    mismatches.setNewDir(root().c_str());
    mismatches.runReports();
    // Selecting a report is not enough when the mode leaves it out: its status stays null, and the
    // summary prints "not set" in its place.
    EXPECT_EQ(mismatches.getReportStatus(13), nullptr);
    EXPECT_NE(comparetest::reportText(&mismatches)
                  .find("Patchport Compare Reports       - Panel                       : not set"),
              std::string::npos);
    traced();
}

TEST_F(CompareEngine, AStatusThatGrowsIsStoredAnewAndOneThatShrinksTakesItsStorage)
{
    KComp_Report ctx(KCOMP_MODE_WINDOW);
    ctx.setReportStatus(3, "failed: %s", "short");
    // Keeps the address and not a copy, since the next checks ask whether the storage itself is
    // used again.
    const char* first = ctx.getReportStatus(3);
    ctx.setReportStatus(3, "ok");
    EXPECT_EQ(ctx.getReportStatus(3), first);
    EXPECT_STREQ(first, "ok");
    // The text now has 8 + 600 = 608 characters and no longer fits where "ok" stood. From here on
    // the pointer in first is compared only as an address and not read.
    ctx.setReportStatus(3, "failed: %s", std::string(600, 'x').c_str());
    EXPECT_NE(ctx.getReportStatus(3), first);
    EXPECT_EQ(std::string(ctx.getReportStatus(3)), "failed: " + std::string(600, 'x'));
    // Just past the last valid number: it is traced, and so is the -1 below, which also yields
    // null.
    ctx.setReportStatus(24, "x");
    EXPECT_EQ(ctx.getReportStatus(-1), nullptr);
    EXPECT_EQ(traced(), (std::vector<std::string>{
                            "KComp_Report::setReportStatus: invalid report number: 24, valid are 0..23",
                            "KComp_Report::getReportStatus: invalid report number: -1, valid are 0..23",
                        }));
    // Modes without a writer make no context.
    EXPECT_EQ(KComp_New(1), nullptr);
    EXPECT_EQ(traced(), std::vector<std::string>{"KComp_New: no report writer for mode 1"});
}

TEST_F(CompareEngine, AnIteratorStandsOnElementsOfItsListAndEndsWithTheList)
{
    int a = 1, b = 2, c = 3, stranger = 4;
    KComp_List list;
    list.append(&a);
    list.append(&c);
    // Goes between the two elements already there, giving a, b, c. The next call names no element
    // to stand before and so puts its pointer at the end.
    list.insertBefore(&b, &c);
    list.insertBefore(&stranger, nullptr);
    EXPECT_EQ(list.count(), 4u);
    // An address that is not an element of the list gives no iterator at all, rather than one that
    // starts somewhere else.
    EXPECT_EQ(KComp_ListIterNew(&list, &c + 100), nullptr);
    KComp_ListIter* iter = KComp_ListIterNew(&list, &b);
    ASSERT_NE(iter, nullptr);
    // The first step returns the element the iterator was created on, not the one after it.
    EXPECT_EQ(KComp_ListIterNext(iter), &b);
    EXPECT_EQ(KComp_ListIterNext(iter), &c);
    // The list has a cursor of its own: it starts at a again although the iterator has already
    // passed c.
    KComp_ListRewind(&list);
    EXPECT_EQ(KComp_ListNext(&list), &a);
    // Counts from the head and not from the cursor. Though a was already taken, skipping three
    // passes a, b and c and leaves the fourth element as the next.
    EXPECT_EQ(list.skip(3), 3u);
    EXPECT_EQ(KComp_ListNext(&list), &stranger);
    EXPECT_EQ(KComp_ListNext(&list), nullptr);
    // Emptied while the iterator still exists. The iterator then yields null, but it remains the
    // caller's to delete.
    list.destroy();
    EXPECT_EQ(KComp_ListIterNext(iter), nullptr);
    EXPECT_EQ(KComp_ListIsEmpty(&list), 1);
    KComp_ListIterDelete(iter);
    KComp_ListIterDelete(nullptr);
}

} // namespace
