/*
 * Runs the message list, single message and details dialogs against a scripted user and checks
 * what they show, save and return. The tests queue the user's answers first and then call show or
 * saveMessages; the callbacks run while that call is in progress and inspect or click the live
 * dialog. Clicks lead on to further queued answers, such as a file dialog after Save or the
 * details dialog after Explain. Afterwards the written files, logged boxes and help calls are
 * compared with what was expected.
 */
#include "di/msglist.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "di/msgdetail.h"
#include "di/msgsave.h"
#include "di_fixture.h"
#include "objs/profile.h"
#include "plat/controls.h"
#include "plat/ini.h"
#include "plat/richedit.h"
#include "support/scripted_user.h"

namespace {

using kwbtest::Dialog;

// The rectangle is fetched in screen coordinates and mapped to the dialog's client area, both
// corners at once because a RECT is two POINTs. Positions of different controls can then be
// compared wherever the dialog stands on the screen.
RECT placeOf(Dialog& d, int id)
{
    RECT r{};
    GetWindowRect(d.item(id), &r);
    MapWindowPoints(nullptr, d.hwnd(), reinterpret_cast<LPPOINT>(&r), 2);
    return r;
}

// Reads the item data of each row from top to bottom. It holds the message's position in the order
// of adding, so {1, 2, 0} means that the message added second is on top.
std::vector<int32_t> rows(Dialog& d)
{
    std::vector<int32_t> out;
    const int n = static_cast<int>(SendMessage(d.item(IDC_MSG_LIST), LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i)
        out.push_back(static_cast<int32_t>(d.itemData(IDC_MSG_LIST, i)));
    return out;
}

class MessageLists : public kwbtest::DiTest {
protected:
    kwbtest::ScriptedUser user;
};

TEST_F(MessageLists, StoredDetailsSortByTextExplainOnlyWithDetailsAndDeleteKeepsTheSavedMessage)
{
    StoredDetailMessageList list(1);
    // The id and a blank come first, then one severity letter glued to the message: "QAV0001
    // Wzebra" is severity W with the text "zebra".
    list.add("QAV0001 Wzebra");
    list.add("QAV0002 Eapple");
    list.add("QAV0003 IMango");
    // ocl_add returns the list to go on with, so its result is assigned back. The list is deleted
    // before the dialog opens, and Explain must still be enabled for message 1.
    OCL details = ocl_new(2);
    details = ocl_add(details, reinterpret_cast<intptr_t>("Explanation:"));
    list.addDetails(1, details);
    ocl_del(details);

    const std::string path = root() + "/saved.txt";
    user.answerDialog(DI_DLG_MESSAGE_LIST, [&](Dialog& d) {
        // The order ignores case: by character codes "Mango" would come before "apple", since M is
        // 77 and a is 97.
        EXPECT_EQ(rows(d), (std::vector<int32_t>{1, 2, 0})) << "apple, Mango, zebra in the collation";
        const RECT sev = placeOf(d, IDC_MSG_SEV);
        const RECT id = placeOf(d, IDC_MSG_ID);
        const RECT text = placeOf(d, IDC_MSG_TEXT_HEADER);
        EXPECT_EQ(sev.left, placeOf(d, IDC_MSG_LIST).left + 2);
        // The tag font is the system font: the columns are " X X" and nine
        // X wide in it.
        HDC measure = CreateCompatibleDC(nullptr);
        SIZE severity{};
        SIZE ids{};
        GetTextExtentPoint32(measure, " X X", 4, &severity);
        GetTextExtentPoint32(measure, "XXXXXXXXX", 9, &ids);
        DeleteDC(measure);
        EXPECT_EQ(id.left - sev.left, severity.cx);
        EXPECT_EQ(text.left - id.left, ids.cx);
        EXPECT_FALSE(d.enabled(IDC_MSG_EXPLAIN));
        d.select(IDC_MSG_LIST, 0);
        EXPECT_TRUE(d.enabled(IDC_MSG_EXPLAIN)) << "apple has details";
        d.select(IDC_MSG_LIST, 2);
        EXPECT_FALSE(d.enabled(IDC_MSG_EXPLAIN));
        EXPECT_TRUE(d.enabled(IDC_MSG_DELETE));
        d.click(IDC_MSG_DELETE);
        // Deleting removes the row alone: the rows left keep their item data 1 and 2 and are not
        // renumbered.
        EXPECT_EQ(rows(d), (std::vector<int32_t>{1, 2}));
        EXPECT_FALSE(d.enabled(IDC_MSG_DELETE));
        d.click(IDC_MSG_SAVE);
        d.click(IDC_MSG_HELP);
        d.ok();
    });
    user.answerFileDialog(kwbtest::FileAnswer::path(path), [](const PlatWait& w) {
        EXPECT_TRUE(w.save);
        EXPECT_EQ(w.caption, "Save Messages to File");
        EXPECT_EQ(w.defaultExt, "txt");
    });
    setGbHelpCalled(0);
    EXPECT_EQ(list.show(mainWindow()), 1);
    // The file has the messages in the order of adding, not of the rows, and still has zebra,
    // whose row was deleted. Each line is the severity, a blank, the id, two blanks, the text and
    // CR LF.
    EXPECT_EQ(readFile(path), "W QAV0001  zebra\r\nE QAV0002  apple\r\nI QAV0003  Mango\r\n");
    EXPECT_EQ(getGbHelpCalled(), 1);
    const std::vector<std::string> help = user.log(PlatLogKind::Help);
    ASSERT_EQ(help.size(), 1u);
    EXPECT_NE(help[0].find("3000"), std::string::npos) << help[0];
}

TEST_F(MessageLists, SavingStartsInTheWorkingFolderThenInTheSavedFilesAndRefusesAnUnopenableFile)
{
    HOMMessageList list(1);
    list.add("QAV0001 Wone");
    list.add("QAV0002 Etwo");
    std::vector<std::string> folders;
    auto inspect = [&](const PlatWait& w) { folders.push_back(w.initialDir); };
    std::filesystem::create_directories(root() + "/out");
    const std::string saved = root() + "/out/m.txt";
    user.answerDialog(DI_DLG_MESSAGE_LIST, [](Dialog& d) {
        d.click(IDC_MSG_SAVE);
        d.click(IDC_MSG_SAVE);
        d.click(IDC_MSG_SAVE);
        d.ok();
    });
    // Three outcomes in a row: cancelled, saved, and a path that cannot be opened. The cancelled
    // dialog must leave the starting folder alone, so the second one still starts in the working
    // folder; the successful save moves the third to "out".
    user.answerFileDialog(kwbtest::FileAnswer::cancel(), inspect);
    user.answerFileDialog(kwbtest::FileAnswer::path(saved), inspect);
    // A folder where the file should be: it does not open.
    std::filesystem::create_directories(root() + "/out/d.txt");
    user.answerFileDialog(kwbtest::FileAnswer::path(root() + "/out/d.txt"), inspect);
    user.answerBox(IDOK, {{}, kAppName, MB_OK | MB_ICONINFORMATION});
    char cwd[260] = {};
    GetCurrentDirectory(sizeof cwd, cwd);
    list.show(mainWindow());
    ASSERT_EQ(folders.size(), 3u);
    EXPECT_EQ(folders[0], cwd) << "no SAVEMSGSDIR yet";
    EXPECT_EQ(folders[1], cwd);
    EXPECT_NE(folders[2], folders[1]) << "the folder of the saved file";
    EXPECT_NE(folders[2].find("out"), std::string::npos) << folders[2];
    const std::vector<std::string> boxes = user.log(PlatLogKind::MessageBox);
    ASSERT_FALSE(boxes.empty());
    EXPECT_NE(boxes.back().find("Error opening " + root() + "/out/d.txt\n"), std::string::npos) << boxes.back();
    EXPECT_FALSE(std::filesystem::is_regular_file(root() + "/out/d.txt"));
    EXPECT_EQ(readFile(saved), "W QAV0001  one\r\nE QAV0002  two\r\n");
}

// A device that takes no byte: every save form says so and reports nothing
// saved, and the folder for the next dialog stays as it was.
TEST_F(MessageLists, AFileOnAFullDeviceIsReportedAndNotCountedAsSaved)
{
    // /dev/full can be opened, but writing to it fails with no space left, so the error shows up
    // only when bytes are written or flushed. The folder in the test before cannot be opened as a
    // file at all.
    const std::string path = root() + "/full.txt";
    std::filesystem::create_symlink("/dev/full", path);
    const std::vector<std::string> strings{"one\n", "two\n"};
    HOMMessageList list(1);
    list.add("QAV0001 Wone");
    struct Case {
        const char* what;
        std::function<int32_t()> save;
    };
    const Case cases[] = {
        {"text", [&] { return SavedMessageListString().saveMessages(mainWindow(), "a line\n"); }},
        {"strings", [&] { return SavedMessageListVector().saveMessages(mainWindow(), strings); }},
        {"list", [&] { return SavedMessageListFromDialog().saveMessages(mainWindow(), &list); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        user.answerFileDialog(kwbtest::FileAnswer::path(path));
        user.answerBox(IDYES); // replace the file that is there
        user.answerBox(IDOK, {{}, kAppName, MB_OK | MB_ICONINFORMATION});
        EXPECT_EQ(c.save(), 0);
        // Nothing left pending shows that the file dialog, the replace question and the error box
        // each came up in this case.
        EXPECT_EQ(user.pending(), 0u);
        const std::vector<std::string> boxes = user.log(PlatLogKind::MessageBox);
        ASSERT_FALSE(boxes.empty());
        EXPECT_NE(boxes.back().find("Error opening " + path + "\nThere is not enough space on the disk."),
                  std::string::npos)
            << boxes.back();
    }
    char folder[260] = "";
    GetPrivateProfileString(getINISectionName(), "SAVEMSGSDIR", "", folder, sizeof folder, getProfileName());
    EXPECT_STREQ(folder, "") << "nothing saved, no folder remembered";
}

TEST_F(MessageLists, AListBoxOutOfRoomSaysSoOnceAndTheRestIsStillSaved)
{
    HOMMessageList list(1);
    for (const char* text : {"QAV0001 Ea", "QAV0002 Eb", "QAV0003 Ec", "QAV0004 Ed", "QAV0005 Ee"})
        list.add(text);
    const std::string path = root() + "/all.txt";
    // The limit is set outside the fixture, so it is put back to 0 after show; otherwise it would
    // carry over into later tests.
    plat_setListBoxItemLimit(3);
    user.answerBox(IDOK, {"Only 3 out of 5 messages can be displayed.  To see the additional messages, save the "
                          "messages to a file.",
                          kAppName, MB_OK | MB_ICONINFORMATION});
    user.answerDialog(DI_DLG_MESSAGE_LIST, [](Dialog& d) {
        EXPECT_EQ(rows(d).size(), 3u);
        d.click(IDC_MSG_SAVE);
        d.ok();
    });
    user.answerFileDialog(kwbtest::FileAnswer::path(path));
    list.show(mainWindow());
    plat_setListBoxItemLimit(0);
    // Saving takes the messages from the list object, not from the rows, so d and e are in the
    // file though just three rows exist.
    EXPECT_EQ(readFile(path), "E QAV0001  a\r\nE QAV0002  b\r\nE QAV0003  c\r\nE QAV0004  d\r\nE QAV0005  e\r\n");
}

TEST_F(MessageLists, OneMessageShowsSeverityAndIdAndPutsTheButtonsBelowTheText)
{
    host.help["QAV0001"] = {"Explanation:", "  Note:", "Text"};
    HOMMessageList list(1);
    // The 400 letters without a blank do not fit on one line, which forces wrapping and makes the
    // text control grow, pushing the buttons down.
    list.add(("QAV0001 E" + std::string(400, 'w') + " end").c_str());
    list.setLastDetailKey("QAV0001");
    user.answerDialog(DI_DLG_ONE_MESSAGE, [](Dialog& d) {
        EXPECT_EQ(d.text(IDC_MSG_SEV_TEXT), "E");
        EXPECT_EQ(d.text(IDC_MSG_ID_TEXT), "QAV0001 ");
        const RECT text = placeOf(d, IDC_MSG_ONE_TEXT);
        EXPECT_GT(text.bottom - text.top, 16) << "several wrapped lines";
        EXPECT_GT(placeOf(d, IDOK).top, text.bottom);
        EXPECT_EQ(placeOf(d, IDOK).top, placeOf(d, IDC_MSG_EXPLAIN).top);
        d.click(IDC_MSG_EXPLAIN);
    });
    user.answerDialog("MESSAGE_DETAILS", [](Dialog& d) {
        EXPECT_EQ(d.text(3011), "Explanation:\r\n  Note:\r\nText");
        // The range is selected and its format asked for. The mask bit is needed as well as the
        // effect bit: the control sets it only when the attribute is the same over the whole
        // selection.
        auto boldAt = [&](int start, int end) {
            SendMessage(d.item(3011), EM_SETSEL, start, end);
            CHARFORMAT format{};
            format.cbSize = sizeof format;
            SendMessage(d.item(3011), EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
            return (format.dwEffects & CFE_BOLD) != 0 && (format.dwMask & CFM_BOLD) != 0;
        };
        EXPECT_TRUE(boldAt(0, 12)) << "the heading";
        EXPECT_FALSE(boldAt(14, 21)) << "an indented line ending with a colon";
        EXPECT_FALSE(boldAt(23, 27));
        d.ok();
    });
    EXPECT_EQ(list.show(mainWindow()), 1) << "Explain closes the message";
}

TEST_F(MessageLists, DetailsShrinkToFewLinesAndScrollAndWidenForMany)
{
    struct Seen {
        RECT client;
        bool scrolls;
    };
    std::vector<Seen> seen;
    auto look = [&](Dialog& d) {
        RECT client{};
        GetClientRect(d.hwnd(), &client);
        seen.push_back({client, (GetWindowLongPtr(d.item(3011), GWL_STYLE) & WS_VSCROLL) != 0});
        d.ok();
    };
    user.answerDialog("PARAMETER_DETAILS", look);
    user.answerDialog("PARAMETER_DETAILS", look);
    ParameterDetailsWindow few(1);
    few.add("one");
    few.show(mainWindow(), -1, -1);
    ParameterDetailsWindow many(1);
    for (int i = 0; i < 100; ++i)
        many.add("one");
    many.show(mainWindow(), -1, -1);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FALSE(seen[0].scrolls);
    EXPECT_LT(seen[0].client.bottom, 188 * 2) << "shrunk below the template's height";
    EXPECT_TRUE(seen[1].scrolls);
    EXPECT_EQ(seen[1].client.right - seen[0].client.right, GetSystemMetrics(SM_CXVSCROLL));
}

TEST_F(MessageLists, WithoutTheRichEditLibraryTheDetailsWarnAndStayEmpty)
{
    // Loading is switched back on at the end, as the setting would otherwise reach later tests.
    plat_setRichEditLoadable(false);
    user.answerBox(IDOK, {"can't load rich-edit control DLL (RICHED32.DLL)", kAppName, MB_OK | MB_ICONWARNING});
    user.answerDialog("MESSAGE_DETAILS", [](Dialog& d) {
        EXPECT_EQ(GetDlgItem(d.hwnd(), 3011), nullptr);
        d.ok();
    });
    HOMMessageDetailsWindow window(1);
    window.add("Explanation:");
    window.show(mainWindow(), -1, -1);
    plat_setRichEditLoadable(true);
}

// "Explanation:" meets both conditions; "  Note:" fails the first and "Text" the second.
TEST_F(MessageLists, AHeadingIsALineNotBeginningWithABlankThatEndsWithAColon)
{
    EXPECT_TRUE(HOMMessageDetailsWindow::isHeading("Explanation:"));
    EXPECT_FALSE(HOMMessageDetailsWindow::isHeading("  Note:"));
    EXPECT_FALSE(HOMMessageDetailsWindow::isHeading(""));
    EXPECT_FALSE(HOMMessageDetailsWindow::isHeading("Text"));
}

} // namespace
