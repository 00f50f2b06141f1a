// The job control edit views and the card edit dialog: the edit control's
// id, style and case, the formatting rectangle, lines, the default lines, the
// nine profile keys, and the dialog fitted to the text within the screen.
#include "main/jcledit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/driver.h>
#include <plat/ini.h>

#include "main_fixture.h"
#include "objs/profile.h"
#include "support/assert_hook.h"

namespace liststest {
namespace {

using Lines = std::vector<std::string>;

class JCLEditTest : public maintest::MainLibTest {
protected:
    void SetUp() override
    {
        MainLibTest::SetUp();
        JCLTransmitEditView::registerClass();
        // Gives the base view a window class of its own, so that tests can compare it, without a
        // line maximum, with the transmit view and its nine lines.
        WinControl::registerWindowClass("PlainJCLEditView", JCLEditView::create);
    }
    // The window class creates the view object, and this looks it up from the window. The result
    // is null if the window could not be made or belongs to another view type. The default width
    // of 900 leaves room beyond the 72-character line.
    template <class View> View* makeView(const char* className, int width = 900, int height = 200)
    {
        HWND w = CreateWindowEx(0, className, "", WS_CHILD | WS_VISIBLE, 0, 0, width, height, window(), nullptr,
                                main_getModule(), nullptr);
        return dynamic_cast<View*>(WinControl::fromHwnd(w));
    }
    JCLTransmitEditView* transmitView(int width = 900)
    {
        return makeView<JCLTransmitEditView>("JCLTransmitEditView", width);
    }
    static std::string line(const JCLEditView* view, int n, int size = 100)
    {
        // The size counts the terminating zero, so a buffer of 3 takes two characters: "TWO" comes
        // back as "TW".
        std::vector<char> buffer(static_cast<size_t>(size));
        view->getLine(n, buffer.data(), size);
        return buffer.data();
    }
    static std::string profileLine(const std::string& key)
    {
        // The default text tells a key that was not written from one that holds an empty value.
        char value[200] = {};
        GetPrivateProfileString("JCL", key.c_str(), "(missing)", value, sizeof value, getProfileName());
        return value;
    }
    static std::string text(const JCLEditView* view)
    {
        // Reads the whole text from the inner edit control, line breaks included, and not line by
        // line through the view.
        char value[2000] = {};
        GetWindowText(view->getEdit(), value, sizeof value);
        return value;
    }
};

TEST_F(JCLEditTest, TheEditHasItsIdStyleAndFontAndTypesUpperCase)
{
    auto* plain = makeView<JCLEditView>("PlainJCLEditView");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(GetDlgCtrlID(plain->getEdit()), 1054);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLong(plain->getEdit(), GWL_STYLE)), 0x5081104Cu);
    EXPECT_EQ(plain->getMaxLines(), -1);
    JCLTransmitEditView* transmit = transmitView();
    ASSERT_NE(transmit, nullptr);
    EXPECT_EQ(GetDlgCtrlID(transmit->getEdit()), 1054);
    // Differs from the plain view's style in the single bit 0x40; the other bits are the same for
    // both.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLong(transmit->getEdit(), GWL_STYLE)), 0x5081100Cu);
    // Nine lines, numbered 0 to 8. The plain view's -1 stands for no maximum.
    EXPECT_EQ(transmit->getMaxLines(), 9);
    EXPECT_EQ(transmit->getBorderWidth(), 2 * GetSystemMetrics(SM_CXDLGFRAME));

    HDC hdc = GetDC(transmit->getEdit());
    // The text has to be measured in the edit's own font, as a fresh device context would use its
    // default one. The old font is put back before the context is released.
    HGDIOBJ old = SelectObject(hdc, reinterpret_cast<HGDIOBJ>(SendMessage(transmit->getEdit(), WM_GETFONT, 0, 0)));
    SIZE sample{};
    // The view takes its line width from the extent of this sample and not from 72 times some
    // average character. In a proportional font another set of 72 characters would give another
    // width, so the string must match the one the view measures.
    const std::string chars = "=-+;:,./ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz1234567890!?";
    ASSERT_EQ(chars.size(), 72u);
    GetTextExtentPoint32(hdc, chars.c_str(), 72, &sample);
    SelectObject(hdc, old);
    ReleaseDC(transmit->getEdit(), hdc);
    EXPECT_EQ(transmit->getLineWidth(), sample.cx);
    EXPECT_EQ(transmit->getLineHeight(), sample.cy);

    // Goes in as keystrokes, so that the edit's own conversion to upper case is what gets tested.
    plat_userType(transmit->getEdit(), "//job card");
    EXPECT_EQ(text(transmit), "//JOB CARD");
}

TEST_F(JCLEditTest, TheFormattingRectangleWrapsAfterTheSamplesWidth)
{
    JCLTransmitEditView* wide = transmitView(900);
    RECT format{};
    SendMessage(wide->getEdit(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    // The window is wider than the sample, yet the rectangle stops after the border and one line
    // width, so the text wraps there and not at the window's edge.
    EXPECT_EQ(format.right - format.left, wide->getBorderWidth() + wide->getLineWidth());
    // Without this the test would prove little: in a client area narrower than the line, the edge
    // alone would limit the rectangle.
    ASSERT_LT(format.right - format.left, wide->getClientRect().right);

    // Changing the border makes the view create its edit again, and a new edit starts with a
    // rectangle as wide as its client area. The view therefore has to set the rectangle once more,
    // now with a border width of 0.
    wide->setStyleBits(WS_BORDER, false);
    EXPECT_EQ(wide->getBorderWidth(), 0);
    SendMessage(wide->getEdit(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    EXPECT_EQ(format.right - format.left, wide->getLineWidth()) << "a re-created edit wraps as well";

    // 200 pixels cannot hold the sample, so here the client area sets the limit.
    JCLTransmitEditView* narrow = transmitView(200);
    SendMessage(narrow->getEdit(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    EXPECT_EQ(format.right, narrow->getClientRect().right) << "never wider than the client";
}

TEST_F(JCLEditTest, LinesAreCheckedAgainstTheMaximumOnlyWhereThereIsOne)
{
    auto* plain = makeView<JCLEditView>("PlainJCLEditView");
    plain->setText("ONE\r\nTWO");
    EXPECT_EQ(line(plain, 1), "TWO");
    EXPECT_EQ(line(plain, 1, 3), "TW") << "at most size - 1 characters";
    plain->setLine(1, "SECOND");
    plain->setLine(12, "FAR");
    EXPECT_EQ(line(plain, 1), "SECOND");
    EXPECT_EQ(line(plain, 12), "FAR");
    EXPECT_EQ(line(plain, 5), "");

    JCLTransmitEditView* transmit = transmitView();
    // The last line within the maximum of nine; index 9 below is the first one refused, for
    // reading as well as for setting. A negative index fails even in the plain view, which has no
    // maximum.
    transmit->setLine(8, "LAST");
    EXPECT_EQ(line(transmit, 8), "LAST");
    kwbtest::ThrowingFatalEnd throwing;
    EXPECT_INTERNAL_FAILURE(line(plain, -1));
    EXPECT_INTERNAL_FAILURE(transmit->setLine(9, "X"));
    EXPECT_INTERNAL_FAILURE(line(transmit, 9));
}

TEST_F(JCLEditTest, DefaultLinesStartFromNineEmptyLinesEachTime)
{
    JCLTransmitEditView* view = transmitView();
    const std::string eighty(80, 'X');
    struct Case {
        std::string text;
        Lines expected;
    };
    const Case cases[] = {
        {"//A JOB\n//*B\n//C", {"//A JOB", "//*B", "//C", "//*", "//*", "//*", "//*", "//*", "//*"}},
        {"//FIRST\n" + eighty + "\n//THIRD", {"//FIRST", "//*", "//*", "//*", "//*", "//*", "//*", "//*", "//*"}},
        {"//X\r\n\n//Z\n", {"//X", "//*", "//Z", "//*", "//*", "//*", "//*", "//*", "//*"}},
        {"", Lines(9, "//*")},
    };
    for (const Case& c : cases) {
        view->setDefaultLines(c.text.c_str());
        EXPECT_EQ(view->getDefaultLines(), c.expected) << c.text;
    }
    kwbtest::ThrowingFatalEnd throwing;
    EXPECT_INTERNAL_FAILURE(view->setDefaultLines("1\n2\n3\n4\n5\n6\n7\n8\n9\n10"));
    EXPECT_INTERNAL_FAILURE(view->setDefaultLines(nullptr));
}

TEST_F(JCLEditTest, TheNineLinesGoToTheProfileAndComeBackWithTheirDefaults)
{
    JCLTransmitEditView* view = transmitView();
    view->setProfileKey("Transmit");
    view->setText(("//LINE0\r\n\r\n" + std::string(80, 'Y') + "\r\n//LINE3").c_str());
    view->saveToProfile();
    const Lines expected = {"//LINE0", "//*", std::string(72, 'Y'), "//LINE3", "//*", "//*", "//*", "//*", "//*"};
    for (int n = 0; n < 9; ++n)
        EXPECT_EQ(profileLine("Transmit - " + std::to_string(n)), expected[static_cast<size_t>(n)]) << n;
    EXPECT_EQ(profileLine("Transmit - 9"), "(missing)");

    JCLTransmitEditView* other = transmitView();
    other->setProfileKey("Other");
    other->setDefaultLines("//D0\n//D1");
    WritePrivateProfileString("JCL", "Other - 1", "//STORED", getProfileName());
    other->loadFromProfile();
    EXPECT_EQ(text(other), "//D0\r\n//STORED\r\n//*\r\n//*\r\n//*\r\n//*\r\n//*\r\n//*\r\n//*");

    // Saving needs a profile key, and loading needs the default lines as well. A caller therefore
    // sets both before loadFromProfile.
    JCLTransmitEditView* unnamed = transmitView();
    kwbtest::ThrowingFatalEnd throwing;
    EXPECT_INTERNAL_FAILURE(unnamed->saveToProfile());
    unnamed->setProfileKey("Unnamed");
    EXPECT_INTERNAL_FAILURE(unnamed->loadFromProfile()) << "no default lines yet";
    EXPECT_INTERNAL_FAILURE(unnamed->setProfileKey(nullptr));
}

constexpr char kCardTemplate[] = "JCLCARDPROBE";

class CardProbe : public JCLCardEditDialog {
public:
    CardProbe() : JCLCardEditDialog(4712, "Card", "//CARD1\n//CARD2") {}
    // Places the dialog and takes its measurements before the base class runs, because that call
    // does the resizing. The position has to be set first, since the room to grow depends on where
    // the right edge is.
    BOOL onInitDialog(HWND focus) override
    {
        moveTo(left, 10);
        before = getWindowRect();
        okBefore = getDlgItemRect(IDOK);
        editBefore = getDlgItemRect(JCL_EDIT_ID);
        clientBefore = JCLEditView::fromDlgItem(hwnd, JCL_EDIT_ID)->getClientRect();
        return JCLCardEditDialog::onInitDialog(focus);
    }
    int left = 10;
    RECT before{}, okBefore{}, editBefore{}, clientBefore{};
};

class JCLCardTest : public JCLEditTest {
protected:
    void SetUp() override
    {
        JCLEditTest::SetUp();
        // A static local is initialised once per process, so the template is registered a single
        // time however many tests use this fixture.
        static const bool once = [] {
            plat_registerDialog(main_getModule(), PlatDialog{kCardTemplate,
                                                             0,
                                                             "Job Card",
                                                             WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                                             0,
                                                             0,
                                                             160,
                                                             80,
                                                             {DlgDefPushButton("OK", IDOK, 100, 5, 50, 14),
                                                              DlgPushButton("Cancel", IDCANCEL, 100, 22, 50, 14),
                                                              DlgPushButton("&Help", 617, 100, 39, 50, 14),
                                                              DlgControl("", JCL_EDIT_ID, "JCLTransmitEditView",
                                                                         WS_TABSTOP, 5, 5, 90, 40)}});
            return true;
        }();
        (void)once;
    }
};

TEST_F(JCLCardTest, TheDialogGrowsToTheTextButOnlyToTheScreenEdgeLessTheCheckMark)
{
    const int screen = GetSystemMetrics(SM_CXSCREEN);
    const int checkWidth = LOWORD(GetMenuCheckMarkDimensions());
    // The first position leaves room for the whole line, the second does not. Take a screen of
    // 1024, a check mark of 16, a dialog 320 wide and 400 pixels wanted. At left 10 the room is
    // 1024 - 16 - 330 = 678 and the gain 400. At left 624 the room is 1024 - 16 - 944 = 64, so the
    // gain is 64 and the right edge stops at 1008.
    for (int left : {10, screen - 400}) {
        CardProbe dialog;
        dialog.left = left;
        // The answer is set up before doModal, which does not return until the dialog closes. The
        // checks run while it is open, and cancel at their end lets doModal return.
        user.answerDialog(kCardTemplate, [&](kwbtest::Dialog& open) {
            JCLTransmitEditView* view = dialog.getView();
            ASSERT_NE(view, nullptr);
            // What the client area of the view lacks for one full line and its border, measured at
            // the size the template gave it.
            const int wanted = view->getLineWidth() + view->getBorderWidth() -
                               static_cast<int>(dialog.clientBefore.right - dialog.clientBefore.left);
            const int room = screen - checkWidth - static_cast<int>(dialog.before.right);
            const int gain = std::max(0, std::min(wanted, room));
            const RECT after = dialog.getWindowRect();
            EXPECT_EQ(after.right - after.left, dialog.before.right - dialog.before.left + gain) << left;
            // The buttons stand to the right of the edit and move by the same gain, so the gap
            // between them stays as it was and Help remains in line with OK.
            EXPECT_EQ(dialog.getDlgItemRect(IDOK).left, dialog.okBefore.left + gain);
            EXPECT_EQ(dialog.getDlgItemRect(617).left - dialog.getDlgItemRect(IDOK).left, 0);
            const RECT edit = dialog.getDlgItemRect(JCL_EDIT_ID);
            EXPECT_EQ(edit.right - edit.left, dialog.editBefore.right - dialog.editBefore.left + gain);
            EXPECT_GT(edit.bottom - edit.top, dialog.editBefore.bottom - dialog.editBefore.top);
            if (left == 10) {
                EXPECT_EQ(gain, wanted) << "room enough";
            } else {
                EXPECT_EQ(gain, room) << "stopped at the screen's edge less the check mark";
                EXPECT_EQ(after.right, screen - checkWidth);
            }
            RECT format{};
            SendMessage(view->getEdit(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
            // An upper bound and not an equality, because in the second position the edit stays
            // narrower than a full line.
            EXPECT_LE(format.right - format.left, view->getBorderWidth() + view->getLineWidth())
                << "still wraps after 72 characters";
            char first[80] = {};
            view->getLine(0, first, sizeof first);
            EXPECT_STREQ(first, "//CARD1") << "defaults loaded";
            open.cancel();
        });
        dialog.doModal(window(), kCardTemplate);
    }
}

} // namespace
} // namespace liststest
