/*
 * Exercises the message list of import and export: how each kind of message is numbered and
 * worded, what the user is shown and asked, and whether work may continue afterwards. The fixture
 * opens a list before each test and ends it afterwards. A test queues the user's answers first,
 * then adds messages, and then displays the list, because the dialogs run inside the display call.
 * What the list held is read back from the file its Save button writes. Compare mode and mismatch
 * resolution are module-wide switches that drop or redirect messages.
 */
#include "di/ieerrmgr.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "di/iefiles.h"
#include "di/ieoptions.h"
#include "di/msglist.h"
#include "di_fixture.h"
#include "objs/oglobals.h"
#include "objs/profile.h"
#include "plat/ini.h"
#include "support/assert_hook.h"
#include "support/imt_text.h"
#include "support/scripted_user.h"

namespace {

using kwbtest::Dialog;

constexpr char kAbortNotice[] = "One or more severe errors were detected.  The Import operation will be aborted.";
constexpr char kKeepQuestion[] = "Do you want to keep the imported changes?";

// The file index refers to the captured input files, counted from 0. Fields not set here stay
// zero.
ieTableRecord recordAt(int32_t fileIndex, int32_t line)
{
    ieTableRecord record{};
    record.tableId = IETABLE_PROCESSOR;
    record.fileIndex = fileIndex;
    record.lineNumber = line;
    return record;
}

class MessageManager : public kwbtest::DiTest {
protected:
    void SetUp() override
    {
        kwbtest::DiTest::SetUp();
        // The selection needs embedded NULs, so it is built as a std::string; a plain literal
        // would be cut at the first one. It holds one name, which becomes file 0 in the messages.
        const std::string selection = std::string("D:\\data\\PROC.txt") + '\0' + '\0';
        IECaptureFileNames(selection.c_str());
        ieErrMgr_init();
    }
    // The file names and the switches outlive a test, so they are put back here and tests need not
    // do it themselves. Ending the list requires that one is open: a test that ends it must start
    // another.
    void TearDown() override
    {
        ieErrMgr_term();
        ieResetFileNames();
        ieSetKWBComparing(FALSE);
        setInMcfMismatchResolution(0);
        setMCFErrorMsg(nullptr);
        kwbtest::DiTest::TearDown();
    }

    // The list is shown once; the entries it held, read back from the file
    // that its Save button writes ("<letter> <number> <text>").
    void expectListShows(std::vector<std::string>* entries)
    {
        const std::string path = root() + "/shown.txt";
        // Queued before the display call, which opens the dialog and consumes this answer. Save
        // opens a file dialog in turn, which gets the path queued below.
        user.answerDialog(DI_DLG_MESSAGE_LIST, [](Dialog& d) {
            d.click(IDC_MSG_SAVE);
            d.ok();
        });
        user.answerFileDialog(kwbtest::FileAnswer::path(path));
        shownFile_ = path;
        entries_ = entries;
    }
    // Fills the caller's vector, which must therefore still exist when the list is displayed.
    // Without an announced list it does nothing.
    void readShown()
    {
        if (!entries_)
            return;
        // Binary mode keeps the carriage returns on every platform, so they are removed by hand
        // below.
        std::ifstream in(shownFile_, std::ios::binary);
        std::string line;
        // "E QAV0261E an error" becomes "QAV0261EEan error": number, severity letter and text
        // without separators. A line shorter than eleven characters would make substr throw.
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            // Letter, blank, the eight characters of the number, blank, text.
            entries_->push_back(line.substr(2, 8) + line[0] + line.substr(11));
        }
        // One announcement serves one display; a later display without a new one reads nothing.
        entries_ = nullptr;
    }
    // The file exists only once the display call has returned, so reading comes second.
    int32_t display()
    {
        const int32_t result = ieErrMgr_display();
        readShown();
        return result;
    }

    kwbtest::ScriptedUser user;

private:
    std::string shownFile_;
    std::vector<std::string>* entries_ = nullptr;
};

TEST_F(MessageManager, EntriesCarryNumberSeverityFileAndLine)
{
    const ieTableRecord record = recordAt(0, 7);
    ieErrMgr_lineError("Field ID is absent. This is a required field.", 0, 12);
    ieErrMgr_lineSevere("Error reading D:\\data\\PROC.txt.", 0, 1);
    ieErrMgr_lineWarning("Value cut.", 0, 123456);
    ieErrMgr_lineInformational("CABINET column read under its newer name.", 0, 2);
    ieErrMgr_fieldWarning("Description", "Too long.", &record);
    ieErrMgr_recordError("Parent does not exist.", &record);
    ieErrMgr_informational("Kept as it was.", &record);
    // A null record produces no entry, which is why nine calls lead to eight expected entries.
    ieErrMgr_recordError("Nothing to name.", nullptr);
    ieErrMgr_exportMessage("Processor P1 has no serial number.", IEERR_WARNING);
    std::vector<std::string> entries;
    expectListShows(&entries);
    // The severe message brings up this notice after the list and replaces the question about
    // keeping the changes, although errors and warnings are listed too.
    user.answerBox(IDOK, {kAbortNotice, kAppName, MB_OK | MB_ICONINFORMATION, mainWindow()});
    EXPECT_EQ(display(), 1);
    // File names are shown with a blank after each backslash. The same path inside a message text,
    // as in the severe entry, stays unchanged.
    const std::string file = "File D:\\ data\\ PROC.txt line #";
    EXPECT_EQ(entries, (std::vector<std::string>{
                           "QAV0251EE" + file +
                               "000012: Record not processed. Field ID is absent. This is a required "
                               "field.",
                           "QAV0250ES" + file + "000001: Import terminated. Error reading D:\\data\\PROC.txt.",
                           "QAV0252EW" + file + "123456: Value cut.",
                           "QAV0253II" + file + "000002: CABINET column read under its newer name.",
                           "QAV0252EW" + file + "000007: Description not processed. Too long.",
                           "QAV0251EE" + file + "000007: Record not processed. Parent does not exist.",
                           "QAV0253II" + file + "000007: Kept as it was.",
                           "QAV0262EWProcessor P1 has no serial number.",
                       }));
    EXPECT_FALSE(ieErrMgr_canContinue());
}

TEST_F(MessageManager, LongWordsAreShortenedAndLongEntriesKeptWhole)
{
    // The 30-character word is cut to its first 11 and last 11 characters around three dots, 25 in
    // all; a word of exactly 25 stays whole.
    const std::string word30 = "abcdefghijklmnopqrstuvwxyz0123";
    const std::string word25 = "abcdefghijklmnopqrstuvwxy";
    const std::string shortened = "abcdefghijk...tuvwxyz0123";
    std::string folder = "D:";
    // Starts at 2 characters and grows by 20, so it stops at 302. No single folder name is long
    // enough to be shortened once blanks follow the backslashes.
    while (folder.size() < 300)
        folder += "\\folder_of_twenty_ch";
    // Two names this time, a folder and a file in it; they replace the selection made in SetUp and
    // are joined to one path.
    const std::string selection = folder + '\0' + "PROC.txt" + '\0' + '\0';
    IECaptureFileNames(selection.c_str());
    std::string message;
    while (message.size() < 1000)
        message += "word_of_twenty_chars ";
    ieErrMgr_exportMessage((word30 + " " + word25 + " " + word30 + "\t" + word30).c_str(), IEERR_ERROR);
    ieErrMgr_exportMessage(word30.c_str(), IEERR_ERROR);
    ieErrMgr_exportMessage((" " + word30).c_str(), IEERR_ERROR);
    ieErrMgr_lineInformational(message.c_str(), 0, 1);
    std::vector<std::string> entries;
    expectListShows(&entries);
    display();
    ASSERT_EQ(entries.size(), 4u);
    // The tag is part of the first word.
    EXPECT_EQ(entries[0], "QAV0261EEab...tuvwxyz0123 " + word25 + " " + shortened + "\t" + shortened);
    // The nine characters of "QAV0261EE" use up most of the eleven kept at the front, leaving only
    // "ab" of the word. In the next entry a leading blank separates the tag, so the word keeps its
    // own eleven.
    EXPECT_EQ(entries[1], "QAV0261EEab...tuvwxyz0123");
    std::string shownFolder;
    for (char c : folder) {
        shownFolder += c;
        if (c == '\\')
            shownFolder += ' ';
    }
    EXPECT_EQ(entries[2], "QAV0261EE " + shortened);
    EXPECT_EQ(entries[3], "QAV0253IIFile " + shownFolder + "\\ PROC.txt line #000001: " + message);
}

TEST_F(MessageManager, DisplayShowsTheListAndAsksOnlyWhatTheFlagsCallFor)
{
    enum Add { None, Informational, Error, Warning, Severe, SevereAndError };
    struct Case {
        const char* what;
        Add add;
        int answer; // to the keep question; 0 when none is asked
        bool listShown;
        bool abortNotice;
        bool canContinue;
    };
    const Case cases[] = {
        {"no message", None, 0, false, false, true},
        {"informationals only", Informational, 0, true, false, true},
        {"an error kept", Error, IDYES, true, false, true},
        {"an error not kept", Error, IDNO, true, false, false},
        {"a warning not kept", Warning, IDNO, true, false, false},
        {"a severe message", Severe, 0, true, true, false},
        {"a severe message after an error", SevereAndError, 0, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The open list must be ended first, since starting a second one is an internal failure.
        ieErrMgr_term();
        ieErrMgr_init();
        if (c.add == Informational)
            ieErrMgr_lineInformational("Noted.", 0, 3);
        if (c.add == Error || c.add == SevereAndError)
            ieErrMgr_lineError("Refused.", 0, 4);
        if (c.add == Warning)
            ieErrMgr_lineWarning("Not taken.", 0, 5);
        if (c.add == Severe || c.add == SevereAndError)
            ieErrMgr_lineSevere("Stopped.", 0, 6);
        // Answers are queued in the order in which the boxes appear: the list, then either the
        // notice or the question.
        if (c.listShown)
            user.answerDialog(DI_DLG_MESSAGE_LIST, [](Dialog& d) { d.ok(); });
        if (c.abortNotice)
            user.answerBox(IDOK, {kAbortNotice, kAppName, MB_OK | MB_ICONINFORMATION, mainWindow()});
        if (c.answer != 0)
            user.answerBox(c.answer, {kKeepQuestion, kAppName, MB_YESNO | MB_ICONWARNING, mainWindow()});
        // The result is 1 even when the user declines the changes or a severe message stops the
        // import; the decision has to be read from ieErrMgr_canContinue.
        EXPECT_EQ(ieErrMgr_display(), 1);
        // A queued answer left over would mean that an expected box did not appear.
        EXPECT_EQ(user.pending(), 0u);
        EXPECT_EQ(ieErrMgr_canContinue() != 0, c.canContinue);
    }
}

TEST_F(MessageManager, CompareModeDropsExportWarningsAndInformationals)
{
    ieSetKWBComparing(TRUE);
    ieErrMgr_exportMessage("a warning", IEERR_WARNING);
    ieErrMgr_exportMessage("a note", IEERR_INFORMATIONAL);
    // Both messages were dropped on arrival, so no dialog answer is queued and the call still
    // succeeds.
    EXPECT_EQ(ieErrMgr_displayExportMsgs(), 1) << "nothing to show";
    ieErrMgr_exportMessage("an error", IEERR_ERROR);
    std::vector<std::string> entries;
    expectListShows(&entries);
    EXPECT_EQ(ieErrMgr_displayExportMsgs(), 1);
    // This test calls the export display directly instead of through display(), so it has to read
    // the saved entries itself.
    readShown();
    EXPECT_EQ(entries, (std::vector<std::string>{"QAV0261EEan error"}));
    EXPECT_TRUE(ieErrMgr_canContinue()) << "an export message decides nothing";
}

TEST_F(MessageManager, MismatchResolutionTracesInsteadOfListing)
{
    setInMcfMismatchResolution(1);
    const ieTableRecord record = recordAt(0, 9);
    ieErrMgr_lineSevere("Error opening x.", 0, 1);
    ieErrMgr_lineError("Refused.", 0, 2);
    ieErrMgr_recordError("No parent.", &record);
    ieErrMgr_fieldWarning("Description", "Too long.", &record);
    ieErrMgr_informational("Noted.", &record);
    // The severe text is kept for the caller, and the later errors and warnings do not replace it.
    EXPECT_STREQ(getMCFErrorMsg(), "Import terminated. Error opening x.");
    const std::string trace = kwbtest::imtText();
    // The severe message is traced under the name ieErrMgr_lineError, just as the ordinary error
    // is.
    for (const char* line :
         {"ieErrMgr_lineError: Import terminated. Error opening x.",
          "ieErrMgr_lineError: Record not processed. Refused.",
          "ieErrMgr_recordError: Record not processed. No parent.",
          "ieErrMgr_fieldWarning: Description not processed. Too long.", "ieErrMgr_informational: Noted."})
        EXPECT_NE(trace.find(line), std::string::npos) << line;
    EXPECT_EQ(ieErrMgr_display(), 1) << "nothing listed";
    EXPECT_TRUE(ieErrMgr_canContinue()) << "no flag changed";

    // With this profile entry set, an error is also put in a message box while mismatch resolution
    // is on.
    WritePrivateProfileString(PROFILE_TRACE_SECTION, "kcomp_errmsgbox", "1", getProfileName());
    user.answerBox(IDOK, {"Record not processed. Refused.", kAppName, MB_OK | MB_ICONERROR, mainWindow()});
    ieErrMgr_lineError("Refused.", 0, 2);
    EXPECT_EQ(user.pending(), 0u);
}

TEST_F(MessageManager, ASecondListOrACallWithoutOneIsAnInternalFailure)
{
    // SetUp has already opened a list, so this is the second one.
    EXPECT_INTERNAL_FAILURE(ieErrMgr_init());
    ieErrMgr_term();
    EXPECT_INTERNAL_FAILURE(ieErrMgr_lineError("x", 0, 1));
    // With a list open a null record is quietly ignored; without one even this call fails, so the
    // missing list takes precedence.
    EXPECT_INTERNAL_FAILURE(ieErrMgr_recordError("x", nullptr));
    EXPECT_INTERNAL_FAILURE(ieErrMgr_exportMessage("x", IEERR_ERROR));
    EXPECT_INTERNAL_FAILURE(ieErrMgr_display());
    EXPECT_INTERNAL_FAILURE(ieErrMgr_displayExportMsgs());
    EXPECT_INTERNAL_FAILURE(ieErrMgr_term());
    // TearDown ends the list and would itself fail if none were open.
    ieErrMgr_init();
}

} // namespace
