/*
 * Checks the window helpers: placing windows, copying and adding controls, subclassing combos and
 * lists, and measuring text. The test dialog runs a procedure of its own that logs two application
 * messages and gives an answer the test can choose. Before a control is subclassed, record() puts
 * a logging procedure in front of it, so the test sees which messages still reach the control.
 * Logs and answer are static and are therefore reset before each test.
 */
#include "di/genwin.h"

#include <gtest/gtest.h>

#include <vector>

#include "plat/controls.h"
#include "support/assert_hook.h"
#include "support/platform_root_fixture.h"
#include "support/test_window.h"

namespace {

struct Message {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    // Lets whole logs be compared as vectors, which checks the number and order of the messages as
    // well as their contents.
    bool operator==(const Message&) const = default;
};

class GenWindows : public kwbtest::PlatformRootTest {
protected:
    void SetUp() override
    {
        dialog_ = kwbtest::makeTestWindow("Dialog", parentProc);
        parentAnswer() = 0;
        parentLog().clear();
        controlLog().clear();
    }
    void TearDown() override { DestroyWindow(dialog_); }

    HWND add(const char* className, int32_t id, int x, int y, int width, int height, DWORD style = 0)
    {
        return CreateWindowEx(0, className, "", WS_CHILD | WS_VISIBLE | style, x, y, width, height, dialog_,
                              reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
    }
    RECT clientRect(HWND control) const
    {
        RECT r{};
        GetWindowRect(control, &r);
        // Window rectangles come in screen coordinates, while controls are created in those of the
        // dialog. Converting makes the two comparable.
        gen_rcScreenToClient(dialog_, &r);
        return r;
    }

    // A window procedure is called without an object, so what it shares with the tests has to be
    // static.
    static int& parentAnswer()
    {
        static int answer = 0;
        return answer;
    }
    static std::vector<Message>& parentLog()
    {
        static std::vector<Message> log;
        return log;
    }
    static std::vector<Message>& controlLog()
    {
        static std::vector<Message> log;
        return log;
    }
    static LRESULT parentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // Only these two messages are logged and answered by the test; the rest gets the normal
        // handling.
        if (message == WM_APP || message == WM_APP + 1) {
            parentLog().push_back({message, wParam, lParam});
            return parentAnswer();
        }
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    // Stands before the subclassing as the controls' previous procedure.
    static WNDPROC& classProc()
    {
        static WNDPROC proc = nullptr;
        return proc;
    }
    static LRESULT recordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // The log is kept to mouse button and key messages, so that painting or focus traffic does
        // not get into the comparisons.
        if (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP || message == WM_KEYDOWN || message == WM_KEYUP)
            controlLog().push_back({message, wParam, lParam});
        return CallWindowProc(classProc(), hwnd, message, wParam, lParam);
    }
    static void record(HWND control)
    {
        auto previous = reinterpret_cast<WNDPROC>(
            SetWindowLongPtr(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(recordingProc)));
        if (classProc() == nullptr)
            classProc() = previous;
    }

    HWND dialog_ = nullptr;
};

TEST_F(GenWindows, MovingKeepsTheWindowInsideTheWorkArea)
{
    RECT work{};
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    HWND window = kwbtest::makeTestWindow("Moved");
    // A window that would stick out is pushed back: starting 10 short of the right edge with width
    // 100, it ends exactly at the edge. One wider than the area stays at 0 and sticks out on the
    // right. The last row needs the one before it: a width of -1 keeps the current width, here
    // work.right + 100.
    const struct {
        int32_t x, y, width, height;
        RECT expected;
    } cases[] = {
        {10, 20, 100, 50, {10, 20, 110, 70}},
        {work.right - 10, work.bottom - 10, 100, 50, {work.right - 100, work.bottom - 50, work.right, work.bottom}},
        {-5, -7, 100, 50, {0, 0, 100, 50}},
        {0, 0, work.right + 100, 50, {0, 0, work.right + 100, 50}},
        {-1, -1, -1, 30, {0, 0, work.right + 100, 30}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        gen_moveWindowNormal(window, c.x, c.y, c.width, c.height);
        RECT r{};
        GetWindowRect(window, &r);
        EXPECT_EQ(r.left, c.expected.left);
        EXPECT_EQ(r.top, c.expected.top);
        EXPECT_EQ(r.right, c.expected.right);
        EXPECT_EQ(r.bottom, c.expected.bottom);
    }
    DestroyWindow(window);
}

TEST_F(GenWindows, AControlFromAComboTemplateTakesTheDroppedSizeAndAScrollBar)
{
    HWND model = add("COMBOBOX", 10, 5, 6, 80, 120, CBS_DROPDOWN);
    HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    SendMessage(model, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // -1 keeps the model's coordinate, so the copy stands at x 5 from the model and y 40 from the
    // call.
    HWND copy = gen_createControlFromTemplate(dialog_, 10, 11, -1, 40);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(GetDlgItem(dialog_, 11), copy);
    RECT dropped{}, modelRect{};
    // A closed combo box reports only its closed height as its window. The size to copy therefore
    // runs from the model's top left corner to the bottom right corner of the dropped list.
    SendMessage(model, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    GetWindowRect(model, &modelRect);
    const RECT r = clientRect(copy);
    EXPECT_EQ(r.left, 5);
    EXPECT_EQ(r.top, 40);
    RECT shown{};
    SendMessage(copy, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&shown));
    EXPECT_EQ(shown.right - shown.left, dropped.right - modelRect.left);
    EXPECT_EQ(shown.bottom - shown.top, dropped.bottom - modelRect.top);
    // The model was created without this style; the copy of a combo box gets it added, while the
    // edit below does not.
    EXPECT_NE(GetWindowLong(copy, GWL_STYLE) & WS_VSCROLL, 0);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessage(copy, WM_GETFONT, 0, 0)), font);

    HWND edit = add("EDIT", 12, 3, 4, 60, 20);
    // Here x is given and y is kept. An edit has no dropped part, so its plain size of 60 by 20 is
    // taken over.
    HWND editCopy = gen_createControlFromTemplate(dialog_, 12, 13, 30, -1);
    const RECT e = clientRect(editCopy);
    EXPECT_EQ(e.left, 30);
    EXPECT_EQ(e.top, 4);
    EXPECT_EQ(e.right - e.left, 60);
    EXPECT_EQ(e.bottom - e.top, 20);
    EXPECT_EQ(GetWindowLong(editCopy, GWL_STYLE) & WS_VSCROLL, 0);
    EXPECT_NE(edit, editCopy);

    kwbtest::ThrowingFatalEnd fatal;
    // There is no control 99 to copy from, and that counts as an internal failure, not as a null
    // result.
    EXPECT_INTERNAL_FAILURE(gen_createControlFromTemplate(dialog_, 99, 14, -1, -1));
}

TEST_F(GenWindows, AStaticTextOnTopPushesEveryControlDown)
{
    HWND first = add("BUTTON", 1, 10, 10, 60, 20);
    HWND second = add("EDIT", 2, 10, 40, 60, 20);
    RECT before{};
    GetWindowRect(dialog_, &before);
    gen_addStaticText(dialog_, "Choose the controllers to be shown in the view, then press OK.");
    // The label is created with the id -1, by which it can be found here.
    HWND label = GetDlgItem(dialog_, -1);
    ASSERT_NE(label, nullptr);
    const RECT text = clientRect(label);
    EXPECT_EQ(text.top, GetSystemMetrics(SM_CYMENUCHECK));
    EXPECT_EQ(text.left, GetSystemMetrics(SM_CXMENUCHECK));
    // The lower edge of the label is the distance everything moves: a control at 10 goes to 10 +
    // shift, and the dialog grows by the same amount, so nothing is cut off below. Left edges
    // stay.
    const int32_t shift = text.bottom;
    EXPECT_GT(shift, GetSystemMetrics(SM_CYMENUCHECK));
    RECT after{};
    GetWindowRect(dialog_, &after);
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top + shift);
    EXPECT_EQ(clientRect(first).top, 10 + shift);
    EXPECT_EQ(clientRect(second).top, 40 + shift);
    EXPECT_EQ(clientRect(second).left, 10);
}

TEST_F(GenWindows, WithoutAScreenReaderNoHintIsAdded)
{
    RECT before{};
    GetWindowRect(dialog_, &before);
    EXPECT_EQ(gen_addScreenReaderHint(dialog_, "Hint"), 0);
    RECT after{};
    GetWindowRect(dialog_, &after);
    EXPECT_EQ(after.bottom, before.bottom);
    // The dialog had no controls before, so a missing first child proves that no hidden hint was
    // left behind either.
    EXPECT_EQ(GetWindow(dialog_, GW_CHILD), nullptr);
}

TEST_F(GenWindows, APromptableComboReleasesTheButtonAtOnce)
{
    HWND combo = add("COMBOBOX", 20, 0, 0, 80, 100, CBS_DROPDOWN);
    // This has to come before the preparation, which returns the procedure it replaced and passes
    // messages on to it.
    record(combo);
    EXPECT_EQ(gen_preparePromptableCombo(dialog_, 20), &recordingProc);
    SendMessage(combo, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 4));
    // One button press reaches the control as press and release, with the same keys and position,
    // although no release was sent. Key presses pass unchanged and alone.
    EXPECT_EQ(controlLog(), (std::vector<Message>{{WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 4)},
                                                  {WM_LBUTTONUP, MK_LBUTTON, MAKELPARAM(3, 4)}}));
    controlLog().clear();
    SendMessage(combo, WM_KEYDOWN, 'A', 0);
    EXPECT_EQ(controlLog(), (std::vector<Message>{{WM_KEYDOWN, 'A', 0}}));

    // A control with another previous procedure.
    HWND other = add("COMBOBOX", 21, 0, 30, 80, 100, CBS_DROPDOWN);
    kwbtest::ThrowingFatalEnd fatal;
    // This combo was not given the logging procedure, so it does not match the one prepared before
    // and is refused.
    EXPECT_INTERNAL_FAILURE(gen_preparePromptableCombo(dialog_, 21));
    DestroyWindow(other);
}

TEST_F(GenWindows, ACustomizedListOffersItsKeysToTheParentFirst)
{
    HWND list = add("LISTBOX", 30, 0, 0, 80, 100);
    record(list);
    EXPECT_EQ(gen_prepareCustomizedListboxById(dialog_, 30), &recordingProc);
    SendMessage(list, WM_KEYDOWN, VK_DOWN, 1);
    SendMessage(list, WM_KEYUP, VK_DOWN, 2);
    // WM_APP is 0x8000. A key press is offered to the parent as that message and a release as the
    // next one, with key and data unchanged. The parent answers 0, so the list gets both as well.
    EXPECT_EQ(parentLog(), (std::vector<Message>{{0x8000, VK_DOWN, 1}, {0x8001, VK_DOWN, 2}}));
    EXPECT_EQ(controlLog(), (std::vector<Message>{{WM_KEYDOWN, VK_DOWN, 1}, {WM_KEYUP, VK_DOWN, 2}}));

    // An answer other than 0 means the parent has used the key. The list never sees it, and the
    // sender gets 0, not the parent's answer. Mouse messages are not offered and still arrive.
    parentAnswer() = 1;
    controlLog().clear();
    EXPECT_EQ(SendMessage(list, WM_KEYDOWN, VK_UP, 0), 0);
    EXPECT_TRUE(controlLog().empty());
    SendMessage(list, WM_LBUTTONDOWN, 0, 0);
    EXPECT_EQ(controlLog(), (std::vector<Message>{{WM_LBUTTONDOWN, 0, 0}}));
}

TEST_F(GenWindows, AFontGivenForAMeasureIsSelectedOnlyForIt)
{
    HDC dc = GetDC(dialog_);
    HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    // The device context's first font is kept so that it can be put back before the context is
    // released.
    HGDIOBJ original = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    // With a null font the text is measured in the font that is selected already.
    const int32_t plain = gen_getTextWidth(dc, "Controller", nullptr);
    EXPECT_GT(plain, 0);
    EXPECT_GT(gen_getTextHeight(dc, "Controller", font), 0);
    gen_drawText(dc, 1, 2, "Controller", font);
    // SelectObject returns the font that was selected until now. Getting the system font back
    // proves that both measuring and drawing undid their own selection.
    EXPECT_EQ(SelectObject(dc, original), GetStockObject(SYSTEM_FONT));
    ReleaseDC(dialog_, dc);
}

} // namespace
