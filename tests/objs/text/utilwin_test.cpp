/*
 * Covers the window helpers: the cursor stack, text measuring and drawing, centring, the modal
 * confirm and blurb dialogs, and help. Modal calls do not return until they are answered, so a
 * test first queues an answer with the scripted user and then makes the call; checks on an open
 * dialog run inside that answer. Boxes and blurbs push a cursor while they are open, so they share
 * the cursor stack with the direct push and pop calls. The help tests write profile settings that
 * choose between an external program and HtmlHelp.
 */
#include "objs/utilwin.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "objs/objs.h"
#include "objs/objsres.h"
#include "objs/profile.h"
#include "plat/windows.h"
#include "stack.h"
#include "support/assert_hook.h"
#include "support/objs_start.h"
#include "support/platform_root_fixture.h"
#include "support/scripted_user.h"
#include "support/test_window.h"

namespace {

// Given as a number because pushAndReplaceCursor takes a cursor id; it yields the same cursor as
// IDC_WAIT.
constexpr int32_t kWaitCursor = 32514;

class UtilWinTest : public kwbtest::PlatformRootTest {
protected:
    void SetUp() override
    {
        main_ = kwbtest::makeTestWindow("Main");
        // Starting the library with this window also makes it the owner of a blurb shown without a
        // parent.
        ASSERT_EQ(kwbtest::startObjs(main_), 1);
    }

    kwbtest::ScriptedUser user_;
    kwbtest::ThrowingFatalEnd fatalEnd_;
    HWND main_ = nullptr;
};

TEST_F(UtilWinTest, ThirtyNestedCursorsAndNoMore)
{
    HCURSOR first = LoadCursor(nullptr, IDC_ARROW);
    SetCursor(first);
    // The first push saves the arrow and each later one saves the wait cursor, so the arrow
    // returns only with the last pop.
    for (int i = 0; i < CURSOR_STACK_CAPACITY; ++i)
        pushAndReplaceCursor(kWaitCursor);
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_WAIT));
    EXPECT_INTERNAL_FAILURE(pushAndReplaceCursor(kWaitCursor));
    EXPECT_INTERNAL_FAILURE(pushCurrentCursor());
    EXPECT_EQ(popCursor(), LoadCursor(nullptr, IDC_WAIT));
    // One pop is already done, so these finish the stack. The count comes out only if the two
    // refused pushes stored nothing.
    for (int i = 1; i < CURSOR_STACK_CAPACITY; ++i)
        popCursor();
    EXPECT_EQ(GetCursor(), first);
    EXPECT_INTERNAL_FAILURE(popCursor());
}

TEST_F(UtilWinTest, PushCurrentKeepsTheCursor)
{
    HCURSOR cross = LoadCursor(nullptr, IDC_CROSS);
    SetCursor(cross);
    pushCurrentCursor();
    // Saving does not change the cursor; the caller sets the new one and the pop undoes it.
    SetCursor(LoadCursor(nullptr, IDC_WAIT));
    popCursor();
    EXPECT_EQ(GetCursor(), cross);
}

// A box left by an exception (a script that throws) still pops its cursor.
TEST_F(UtilWinTest, ABoxLeftByAnExceptionPopsItsCursor)
{
    // With no answer queued the script fails, and throwing from there unwinds through the open
    // box. The pop must therefore happen during unwinding too, or each such exit would use up a
    // place on the stack.
    user_.onFailure([](const std::string& why) { throw kwbtest::ScriptFailure(why); });
    EXPECT_THROW(util_appMessageBox("nobody answers", MB_OK), kwbtest::ScriptFailure);
    EXPECT_THROW(util_showBlurb(nullptr, "nobody answers", 0), kwbtest::ScriptFailure);
    EXPECT_INTERNAL_FAILURE(popCursor()) << "nothing left on the cursor stack";
}

TEST(StackTemplate, CapacityAndMisuse)
{
    kwbtest::ThrowingFatalEnd fatalEnd;
    EXPECT_INTERNAL_FAILURE(Stack<int>(0));
    // The storage is limited in bytes, not elements: 65535 / 8 + 1 is 8192 elements of 8 bytes, or
    // 65536 bytes, just too many. The 65534 single bytes below still fit.
    EXPECT_INTERNAL_FAILURE(Stack<int64_t>(65535 / 8 + 1));
    Stack<uint8_t> bytes(65534);
    EXPECT_EQ(bytes.capacity(), 65534);
    Stack<int> s(2);
    EXPECT_INTERNAL_FAILURE(s.pop());
    s.push(1);
    s.push(2);
    EXPECT_TRUE(s.isFull());
    EXPECT_INTERNAL_FAILURE(s.push(3));
    // The refused push has left the top element alone.
    EXPECT_EQ(s.pop(), 2);
    EXPECT_EQ(s.pop(), 1);
    EXPECT_TRUE(s.isEmpty());
}

TEST_F(UtilWinTest, TextExtentsInTheStockFont)
{
    HDC dc = CreateCompatibleDC(nullptr);
    INT digits[10] = {};
    GetCharWidth(dc, '0', '9', digits);
    INT ab[2] = {};
    GetCharWidth(dc, 'a', 'b', ab);
    const int tenDigits = digits[0] * 10; // the digits share one advance
    EXPECT_EQ(digits[9], digits[0]);
    EXPECT_EQ(util_getTextWidth(dc, "0123456789"), tenDigits);
    EXPECT_EQ(util_getTextHeight(dc, "x"), PLAT_FONT_CY);
    EXPECT_EQ(util_getTextWidthN(dc, "abcdef", 2), ab[0] + ab[1]);
    EXPECT_EQ(util_getTextHeightN(dc, "abcdef", 2), PLAT_FONT_CY);
    // The older call packs both extents into one value, the height in the upper 16 bits and the
    // width in the lower 16.
    EXPECT_EQ(GetTextExtent(dc, "0123456789", 10), static_cast<DWORD>(PLAT_FONT_CY * 65536 + tenDigits));
    DeleteDC(dc);
}

TEST_F(UtilWinTest, OlderDrawingCalls)
{
    HDC dc = CreateCompatibleDC(nullptr);
    // The last two arguments are a width and a height, so the far corner is (10 + 30, 20 + 40) =
    // (40, 60). The lines run once round from the top left corner back to it.
    DrawRectWithLines(dc, 10, 20, 30, 40);
    std::vector<std::pair<POINT, POINT>> lines;
    // A line record keeps its start in left and top and its end in right and bottom without
    // sorting them, so the direction can be checked.
    for (const PlatDrawRecord& r : plat_dcRecords(dc))
        if (r.op == PLAT_DRAW_LINE)
            lines.push_back({POINT{r.rect.left, r.rect.top}, POINT{r.rect.right, r.rect.bottom}});
    const LONG expected[][4] = {{10, 20, 40, 20}, {40, 20, 40, 60}, {40, 60, 10, 60}, {10, 60, 10, 20}};
    ASSERT_EQ(lines.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(lines[i].first.x, expected[i][0]) << i;
        EXPECT_EQ(lines[i].first.y, expected[i][1]) << i;
        EXPECT_EQ(lines[i].second.x, expected[i][2]) << i;
        EXPECT_EQ(lines[i].second.y, expected[i][3]) << i;
    }

    // The previous value comes back packed, x low and y high.
    EXPECT_EQ(SetWindowOrg(dc, -5, 7), 0u);
    // Each coordinate takes 32 bits. The -5 must be stored as FFFFFFFB in the lower half without
    // its sign spreading into the y half.
    EXPECT_EQ(GetWindowOrg(dc), (uint64_t{7} << 32) | 0xFFFFFFFBu);
    // A new device context has extents of 1 by 1, so that pair comes back as the previous value.
    EXPECT_EQ(SetViewportExt(dc, 3, 4), (uint64_t{1} << 32) | 1u);
    EXPECT_EQ(GetViewportExt(dc), (uint64_t{4} << 32) | 3u);
    EXPECT_EQ(SetWindowExt(dc, 8, 9), (uint64_t{1} << 32) | 1u);
    EXPECT_EQ(SetViewportOrg(dc, 1, 2), 0u);
    EXPECT_EQ(GetViewportOrg(dc), (uint64_t{2} << 32) | 1u);
    EXPECT_EQ(GetWindowExt(dc), (uint64_t{9} << 32) | 8u);
    DeleteDC(dc);
}

TEST_F(UtilWinTest, CentreOfTheScreen)
{
    HWND w = CreateWindow("Static", "", WS_POPUP | WS_VISIBLE, 5, 5, 200, 100, main_, nullptr, nullptr, nullptr);
    util_centerWindow(w);
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, (GetSystemMetrics(SM_CXSCREEN) - 200) / 2);
    EXPECT_EQ(r.top, (GetSystemMetrics(SM_CYSCREEN) - 100) / 2);
    EXPECT_EQ(r.right - r.left, 200);
    EXPECT_EQ(r.bottom - r.top, 100);
    POINT p;
    EXPECT_EQ(SetPoint(&p, 3, -4), &p);
    EXPECT_EQ(p.x, 3);
    EXPECT_EQ(p.y, -4);
    EXPECT_FALSE(util_isScreenReaderActive());
}

TEST_F(UtilWinTest, ConfirmContinueKinds)
{
    struct Case {
        int32_t kind;
        const char* templateName;
        int press; // a button, or 0 for the Escape key
        int32_t answer;
    } cases[] = {
        {UTIL_CONFIRM_ALL, "CONFIRM_CONTINUE", OBJSRES_CONTINUE, UTIL_CONTINUE},
        {UTIL_CONFIRM_ALL, "CONFIRM_CONTINUE", OBJSRES_CONTINUE_READONLY, UTIL_CONTINUE_READONLY},
        {UTIL_CONFIRM_ALL, "CONFIRM_CONTINUE", IDCANCEL, UTIL_CLOSE},
        {UTIL_CONFIRM_READONLY, "CONFIRM_CONTINUE_READONLY", OBJSRES_CONTINUE_READONLY, UTIL_CONTINUE_READONLY},
        {UTIL_CONFIRM_READONLY, "CONFIRM_CONTINUE_READONLY", 0, UTIL_CLOSE},
        {UTIL_CONFIRM_CONTINUE, "CONTINUE", OBJSRES_CONTINUE, UTIL_CONTINUE},
        {UTIL_CONFIRM_CONTINUE, "CONTINUE", 0, UTIL_CLOSE},
    };
    for (const Case& c : cases) {
        // The answer is queued before util_confirmContinue runs and checks the dialog while it is
        // open.
        user_.answerDialog(c.templateName, [&](kwbtest::Dialog& d) {
            EXPECT_EQ(d.caption(), "KWB Message");
            EXPECT_EQ(d.text(OBJSRES_TEXT), "File is damaged.\r\nContinue?");
            // The kind is a set of bits with the same values as the answers, and each button
            // exists exactly when its bit is set.
            EXPECT_EQ(GetDlgItem(d.hwnd(), OBJSRES_CONTINUE) != nullptr, (c.kind & UTIL_CONTINUE) != 0);
            EXPECT_EQ(GetDlgItem(d.hwnd(), OBJSRES_CONTINUE_READONLY) != nullptr,
                      (c.kind & UTIL_CONTINUE_READONLY) != 0);
            EXPECT_EQ(GetDlgItem(d.hwnd(), IDCANCEL) != nullptr, (c.kind & UTIL_CLOSE) != 0);
            RECT r;
            GetWindowRect(d.hwnd(), &r);
            EXPECT_EQ(r.left, (GetSystemMetrics(SM_CXSCREEN) - (r.right - r.left)) / 2);
            if (c.press)
                d.click(c.press);
            else
                d.key(VK_ESCAPE);
        });
        EXPECT_EQ(util_confirmContinue(nullptr, "File is damaged.\r\nContinue?", c.kind), c.answer)
            << c.templateName << " " << c.press;
    }
    // Each dialog beeps once.
    EXPECT_EQ(user_.log(PlatLogKind::Beep).size(), std::size(cases));
}

TEST_F(UtilWinTest, ConfirmContinueOfAnotherKindIsAnInternalFailure)
{
    EXPECT_INTERNAL_FAILURE(util_confirmContinue(nullptr, "x", 3));
}

TEST_F(UtilWinTest, BlurbClosesItselfAfterItsSeconds)
{
    user_.answerDialog("BLURB", [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(OBJSRES_TEXT), "Saved.");
        EXPECT_EQ(GetWindow(d.hwnd(), GW_OWNER), main_);
        // Three seconds are 3000 milliseconds: the blurb is still visible at 2999 and the next one
        // closes it, so no button is pressed here.
        user_.advanceClock(2999);
        EXPECT_TRUE(IsWindowVisible(d.hwnd()));
        user_.advanceClock(1);
    });
    HCURSOR before = GetCursor();
    util_showBlurb(nullptr, "Saved.", 3);
    // The blurb's own cursor has been popped again.
    EXPECT_EQ(GetCursor(), before);
    EXPECT_EQ(user_.log(PlatLogKind::Beep).size(), 1u);
}

TEST_F(UtilWinTest, BlurbWithoutSecondsWaitsForOk)
{
    user_.answerDialog("BLURB", [&](kwbtest::Dialog& d) {
        // Zero seconds means no time limit: ten minutes pass and the blurb still waits for OK.
        user_.advanceClock(600000);
        EXPECT_TRUE(IsWindowVisible(d.hwnd()));
        d.ok();
    });
    util_showBlurb(main_, "Note", 0);
}

class KwbHelpTest : public UtilWinTest {
protected:
    // Switches help to an external program through the [Linux] section of the profile. In these
    // tests the path is the file the program writes its arguments to, and the parameter is the
    // exit code it should return.
    void linuxHelp(const std::string& program, const std::string& path, const std::string& param)
    {
        WritePrivateProfileString("Linux", "Linux", "1", getProfileName());
        WritePrivateProfileString("Linux", "LinuxHelpProg", program.c_str(), getProfileName());
        WritePrivateProfileString("Linux", "LinuxHelpPath", path.c_str(), getProfileName());
        WritePrivateProfileString("Linux", "LinuxHelpProgParam", param.c_str(), getProfileName());
    }
    // The arguments the help program got after its output file and exit code.
    std::string arguments(const std::string& out)
    {
        std::string bytes = readFile(out);
        // Arguments in the file end with a null each, so the part up to the first null is skipped.
        // Without a null, npos + 1 wraps to 0 and the whole content is returned.
        return bytes.substr(bytes.find('\0') + 1);
    }
    static constexpr const char* kHelpError = "Help error: settings in qavkwb.ini file in section [Linux] are invalid.";
};

TEST_F(KwbHelpTest, LinuxHelpThatExitsWithZeroShowsNothing)
{
    // The blanks and the semicolon would split this path in a shell; it has to arrive as a single
    // argument.
    std::string out = tempDir() + "/help; touch gotcha";
    linuxHelp(KWB_ECHOARGS, out, "0");
    EXPECT_EQ(kwbHelp(main_, "kwb.chm", HH_HELP_CONTEXT, 1234), nullptr);
    // The length of 5 keeps the null that ends the argument, which a plain literal would lose.
    EXPECT_EQ(arguments(out), std::string("1234\0", 5)) << "one argument vector, no shell";
    EXPECT_TRUE(user_.log(PlatLogKind::MessageBox).empty());
    EXPECT_TRUE(user_.log(PlatLogKind::Help).empty());
}

TEST_F(KwbHelpTest, LinuxHelpThatFailsShowsTheHelpErrorBox)
{
    std::string out = tempDir() + "/help.txt";
    linuxHelp(KWB_ECHOARGS, out, "2");
    user_.answerBox(IDOK, {kHelpError, "Lattimer", MB_OK | MB_ICONEXCLAMATION});
    kwbHelp(main_, "kwb.chm", HH_HELP_CONTEXT, 7);
    // The program did run and got the topic number; the box comes from its exit code of 2, not
    // from a failed start.
    EXPECT_EQ(arguments(out), std::string("7\0", 2));
}

TEST_F(KwbHelpTest, LinuxHelpProgramThatCannotStartShowsTheBox)
{
    linuxHelp(tempDir() + "/no-such-help", "x", "");
    user_.answerBox(IDOK, {kHelpError, "Lattimer", MB_OK | MB_ICONEXCLAMATION});
    kwbHelp(main_, "kwb.chm", HH_HELP_CONTEXT, 7);
}

TEST_F(KwbHelpTest, LinuxHelpClosesNothing)
{
    std::string out = tempDir() + "/help.txt";
    linuxHelp(KWB_ECHOARGS, out, "0");
    kwbHelp(main_, "kwb.chm", HH_CLOSE_ALL, 0);
    // A missing output file shows that the program was not started: closing has no meaning for an
    // external help program.
    EXPECT_FALSE(std::filesystem::exists(out));
}

TEST_F(KwbHelpTest, WithoutLinuxHelpHtmlHelpIsCalled)
{
    // No [Linux] settings are written here, so the call goes to HtmlHelp with its file, command
    // and data unchanged.
    kwbHelp(main_, "kwb.chm", HH_HELP_CONTEXT, 42);
    ASSERT_EQ(user_.log(PlatLogKind::Help).size(), 1u);
    EXPECT_EQ(user_.log(PlatLogKind::Help)[0], "help \"kwb.chm\" command 15 data 42");
}

} // namespace
