/*
 * Drives the platform layer's screen as a desktop would, handing it mouse, key, text and wheel
 * events, and checks what windows, menus, dialogs and the cursor make of them. FakeDisplay stands
 * where the real display would and plays one scripted step each time a loop waits for input, so
 * modal loops run to their end on the test's own thread. The fixture installs it, puts a frame
 * window at a known place and keeps the clock virtual; frameProc notes what that window hears in
 * `seen` and `positions`. Events are queued first and take effect when pump, or a modal loop,
 * dispatches them. Steps must therefore be pushed before the call that enters such a loop.
 */
#include "plat/display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "plat/driver.h"
#include "plat/screen.h"
#include "plat/shlobj.h"
#include "plat/windows.h"
#include "support/platform_root_fixture.h"
#include "support/test_printer.h"
#include "support/test_window.h"

// A named namespace: the unity batch holds other tests' names.
namespace display_test {

// A menu row: the stock font's cell and a pixel above and below.
constexpr int kRow = PLAT_FONT_CY + 2;

// What the window and dialog procedures heard, in order, as short texts. It is global because
// those procedures are plain callbacks with no test object to write to; SetUp and the table loops
// clear it so that one case never sees another's entries.
std::vector<std::string> seen;
// The thumb positions that came with the tracking and final scroll codes, kept apart from `seen`
// so that codes and positions can be compared separately.
std::vector<int> positions;

// A display whose person does one scripted thing at each wait; a wait with
// nothing left is a failure that unwinds the loop waiting.
class FakeDisplay : public PlatDisplay {
public:
    // Taken from the front, one a wait, whichever loop does the waiting. A test that checks this
    // is empty afterwards proves that each step was needed to get the loop to return.
    std::deque<std::function<void()>> steps;
    // The timeout asked for at each wait, noted before the step runs, so a wait that ends in the
    // exception is counted too.
    std::vector<uint64_t> waits;
    int presents = 0;
    std::vector<uint32_t> lastFrame;
    std::vector<WORD> cursors;
    // Guards `busy`, which is raised on the busy watch's thread and read on the test's. The other
    // fields have no lock.
    std::mutex busyMutex;
    std::condition_variable busyShown;
    int busy = 0;

    // Copies the whole frame, since the caller's pixels are read here and compared by the test
    // much later. The rows follow each other without padding: width times height pixels.
    void present(const uint32_t* pixels, int width, int height) override
    {
        ++presents;
        lastFrame.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height));
    }
    void waitInput(uint64_t ms) override
    {
        waits.push_back(ms);
        if (steps.empty())
            throw std::runtime_error("the program waits for a person and nothing is scripted");
        // The step leaves the queue before it runs. A step that itself enters a waiting loop then
        // finds the next step at the front instead of itself again, and a step may push more
        // steps.
        auto step = std::move(steps.front());
        steps.pop_front();
        step();
    }
    void setCursor(WORD id) override { cursors.push_back(id); }
    // The wait cursor, shown from the busy watch's thread.
    void showBusy() override
    {
        {
            std::lock_guard lock(busyMutex);
            ++busy;
        }
        // Notified after the lock is released, so that the woken thread can take the mutex at
        // once.
        busyShown.notify_all();
    }
    int busyCount()
    {
        std::lock_guard lock(busyMutex);
        return busy;
    }
    bool awaitBusy()
    {
        std::unique_lock lock(busyMutex);
        // The predicate covers a wait cursor shown before this call, which would otherwise be a
        // missed notification. The 20 seconds are real time, whatever the virtual clock says; when
        // they run out the result is false instead of a test that hangs.
        return busyShown.wait_for(lock, std::chrono::seconds(20), [this] { return busy > 0; });
    }
    // What the person does while a loop at work pumps its messages.
    std::function<void()> whilePumped;
    int polls = 0;
    // Called when a loop looks for input without waiting, so no step is taken here. A test that
    // needs something to happen during such pumping sets whilePumped, which runs at each poll and
    // must decide for itself when to act.
    void pollInput() override
    {
        ++polls;
        if (whilePumped)
            whilePumped();
    }
    void setTitle(const char*) override {}
    std::vector<bool> minimized; // each time the screen's window was minimised (true) or restored
    void setMinimized(bool on) override { minimized.push_back(on); }
    std::string clipboard; // the desktop's, in UTF-8
    void setClipboardText(const char* utf8) override { clipboard = utf8; }
    // An empty clipboard is reported as having no text, though the output string is still
    // assigned.
    bool clipboardText(std::string& utf8) override
    {
        utf8 = clipboard;
        return !clipboard.empty();
    }
};

// Notes the messages the tests compare and leaves the rest to DefWindowProc, on which the caption,
// sizing and scroll bar behaviour depends. WM_CLOSE is swallowed on purpose: the frame must
// outlive a click on its close box for the checks that follow.
LRESULT CALLBACK frameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        seen.push_back("command " + std::to_string(LOWORD(wParam)));
        return 0;
    case WM_INITMENUPOPUP:
        // The submenu is told from the drop-downs by its content: two items, the first with id
        // 3501. File has four entries, counting the separator, and Edit has three, so neither can
        // match. A change to frameMenu's views submenu has to be made here too.
        seen.push_back(HIWORD(lParam) == FALSE && GetMenuItemCount(reinterpret_cast<HMENU>(wParam)) == 2 &&
                               GetMenuItemID(reinterpret_cast<HMENU>(wParam), 0) == 3501
                           ? "submenu opens"
                           : "drop-down opens");
        return 0;
    case WM_MENUSELECT:
        // A high word of 0xFFFF is how this message says that the menu has closed; other values
        // report a selection moving and would flood the list.
        if (HIWORD(wParam) == 0xFFFF)
            seen.push_back("menu closed");
        return 0;
    case WM_CLOSE:
        seen.push_back("close");
        return 0;
    case WM_VSCROLL:
        seen.push_back("vscroll " + std::to_string(LOWORD(wParam)));
        // Just these two codes carry a position in the high word. SB_THUMBTRACK is 5 and comes
        // while dragging, SB_THUMBPOSITION is 4 and comes at the release.
        if (LOWORD(wParam) == SB_THUMBTRACK || LOWORD(wParam) == SB_THUMBPOSITION)
            positions.push_back(HIWORD(wParam));
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

// Builds the bar whose ids, order and labels the pointer helpers and the expected lists rely on.
// In File, row 1 is the separator, row 2 is 1402 and row 3 the grayed item; in Edit, row 2 opens
// the submenu. Adding or renaming an entry moves the places clicked.
HMENU frameMenu()
{
    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    AppendMenu(file, MF_STRING, 1101, "&Open...");
    AppendMenu(file, MF_SEPARATOR, 0, nullptr);
    AppendMenu(file, MF_STRING, 1402, "&Print Diagram...");
    AppendMenu(file, MF_STRING | MF_GRAYED, 1103, "&Save");
    AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
    HMENU edit = CreatePopupMenu();
    AppendMenu(edit, MF_STRING, 2502, "C&F connections...");
    // The doubled ampersand shows as one and is no mnemonic, so this item's mnemonic is F, the
    // same as the item's above. The keyboard test needs that clash.
    AppendMenu(edit, MF_STRING, 2602, "Titles && &Footnotes...");
    HMENU views = CreatePopupMenu();
    AppendMenu(views, MF_STRING, 3501, "&Top half");
    AppendMenu(views, MF_STRING, 3502, "&Bottom half");
    AppendMenu(edit, MF_POPUP, reinterpret_cast<UINT_PTR>(views), "Restore &Named View");
    AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(edit), "&Edit");
    return bar;
}

// The move comes first so that the pointer is already at the spot when the button goes down. The
// release carries no button flag, as the button is up by then. Nothing is dispatched here: the
// caller pumps, or a modal loop takes the events.
void click(POINT p)
{
    plat_displayMouse(WM_MOUSEMOVE, p, 0);
    plat_displayMouse(WM_LBUTTONDOWN, p, MK_LBUTTON);
    plat_displayMouse(WM_LBUTTONUP, p, 0);
}

// A key down and up with no text. The display hands over characters separately, so a test that
// wants a letter typed adds plat_displayText.
void press(UINT vk, UINT modifiers = 0)
{
    plat_displayKey(vk, true, modifiers);
    plat_displayKey(vk, false, modifiers);
}

// Empties the queue without waiting, then draws. PeekMessage alone takes no scripted step, but a
// dispatched press on a caption, edge or thumb starts a loop of its own, and that loop does wait
// and use up steps.
void pump()
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    plat_composeScreen();
}

// Gives each test a fresh fake display and a frame of 500 by 400 at (100, 50). Many tests work out
// pixel positions from that rectangle, so changing it changes their numbers as well.
class DisplayInput : public kwbtest::PlatformRootTest {
protected:
    FakeDisplay* display = nullptr;
    // Made when the fixture object is built, which is before SetUp installs the fake display.
    HWND frame = kwbtest::makeTestWindow("KWB - sample.kwb", frameProc);

    void SetUp() override
    {
        seen.clear();
        positions.clear();
        auto fake = std::make_unique<FakeDisplay>();
        // The raw pointer is taken before the move because the platform owns the fake afterwards.
        // It is good until another display is set.
        display = fake.get();
        plat_setDisplay(std::move(fake));
        // Time stands still unless a test moves it, which makes menu delays and timers exact
        // instead of dependent on the machine's load.
        plat_useVirtualClock(0);
        MoveWindow(frame, 100, 50, 500, 400, TRUE);
        SetMenu(frame, frameMenu());
        SetActiveWindow(frame);
        SetFocus(frame);
        // Deals with the messages that the setup itself caused, so a test starts with a quiet
        // queue and a drawn screen.
        pump();
    }
    // Undoes the process-wide settings for the next test. The busy delay is reset here because
    // reinstall changes it; taking the display away drops the platform's hold on the fake, so
    // `display` must not be used after that.
    void TearDown() override
    {
        plat_setBusyCursorDelay(std::chrono::milliseconds(500));
        plat_setDisplay(nullptr);
        plat_resetWindows();
        plat_useRealClock();
    }

public:
    // Turns a point of the frame's client area into screen coordinates, which the display events
    // use. Points outside the area are fine: a negative y reaches the menu bar, and an x past the
    // right edge reaches the scroll bar.
    POINT client(int x, int y) const
    {
        POINT p{x, y};
        ClientToScreen(frame, &p);
        return p;
    }
    // A title of the menu bar (a row above the client area, titles 6 pixels
    // in from their left edge), and row `row` of the drop-down below it.
    POINT fileTitle() const { return client(10, -10); }
    // A menu text's width in the stock font.
    static int shownWidth(const char* text)
    {
        HDC measure = CreateCompatibleDC(nullptr);
        SIZE size{};
        GetTextExtentPoint32(measure, text, static_cast<int>(std::strlen(text)), &size);
        DeleteDC(measure);
        return size.cx;
    }
    // The Edit title: after "File" and its padding of 6 on either side.
    static int editLeft() { return shownWidth("File") + 12; }
    POINT editTitle() const { return client(editLeft() + 8, -10); }
    // The row counts the separator as one. For row 2 the sum is 3 + 2 * kRow + (8 - kRow) + 9,
    // which is 3 + kRow + 8 + 9: the border, one text row, the separator, then 9 pixels into the
    // row so that the click lands well inside it.
    POINT fileItem(int row) const
    {
        // Rows of kRow pixels, a separator of 8 before the third, inside a
        // 3-pixel border.
        return client(20, 3 + kRow * row + (row >= 2 ? 8 - kRow : 0) + 9);
    }
    // Row `row` of the Edit drop-down, and of the submenu its third row
    // opens: the Edit title starts 44 pixels in ("File" and its pads), its
    // drop-down is as wide as its longest label (21 characters) with the
    // check and arrow columns and the borders, and the submenu overlaps its
    // right border, its first row level with the row that opened it.
    POINT editItem(int row) const { return client(editLeft() + 16, 3 + kRow * row + 9); }
    // Works out where the submenu should stand instead of asking for it, so a submenu opened in
    // the wrong place fails the test. Its top is 2 * kRow below the drop-down's top; with its own
    // 3-pixel border its first row is then level with the third row beside it.
    POINT viewItem(int row) const
    {
        // Measured as displayed, without mnemonic marks and with one ampersand for the doubled
        // one. The widest label sets the drop-down's width, so all three take part.
        int label = std::max(
            {shownWidth("CF connections..."), shownWidth("Titles & Footnotes..."), shownWidth("Restore Named View")});
        int editRight = editLeft() + 2 * 3 + 18 + label + 16;
        return client(editRight - 3 + 20, 2 * kRow + 3 + kRow * row + 9);
    }
};

// The order matters as much as the content: the menu reports itself closed before the command
// arrives, so a command handler that opens a dialog does not run under an open menu.
TEST_F(DisplayInput, AClickOnAMenuTitleOpensItsDropDownAndAClickOnAnItemChoosesIt)
{
    click(fileTitle());
    pump();
    EXPECT_EQ(seen, (std::vector<std::string>{"drop-down opens"}));
    click(fileItem(2));
    pump();
    EXPECT_EQ(seen, (std::vector<std::string>{"drop-down opens", "menu closed", "command 1402"}));
}

TEST_F(DisplayInput, TheOpenDropDownTakesTheMouseUntilItCloses)
{
    // Each action starts with the File drop-down open. The separator case aims at 3 + kRow + 4,
    // the middle of the 8-pixel band after the first row. The last case changes title by moving
    // alone, then clicks the second row of Edit, which is 2602.
    struct Case {
        const char* what;
        std::function<void(DisplayInput&)> act;
        std::vector<std::string> expected;
    } cases[] = {
        {"a grayed item is not chosen", [](DisplayInput& d) { click(d.fileItem(3)); }, {"drop-down opens"}},
        {"the separator is no item", [](DisplayInput& d) { click(d.client(20, 3 + kRow + 4)); }, {"drop-down opens"}},
        {"a press off the drop-down closes it and goes nowhere else",
         [](DisplayInput& d) { click(d.client(300, 300)); },
         {"drop-down opens", "menu closed"}},
        {"the mouse on another title opens that one",
         [](DisplayInput& d) {
             plat_displayMouse(WM_MOUSEMOVE, d.editTitle(), 0);
             pump();
             click(d.client(editLeft() + 8, 3 + kRow + 9));
         },
         {"drop-down opens", "menu closed", "drop-down opens", "menu closed", "command 2602"}},
    };
    for (const Case& c : cases) {
        seen.clear();
        click(fileTitle());
        pump();
        c.act(*this);
        pump();
        EXPECT_EQ(seen, c.expected) << c.what;
        // Some cases leave the drop-down open by design, such as the click on a grayed item.
        // Closing it here lets the next click on the title open it afresh, and whatever this close
        // reports is wiped by the clear at the top of the loop.
        plat_userCloseMenu();
    }
}

TEST_F(DisplayInput, AnItemWithASubmenuOpensItBesideItselfOnAPressOrAfterTheMouseRestsOnIt)
{
    // The delay is tested from both sides: 100 ms on the virtual clock must be too short to open
    // or close a submenu and 400 ms must be enough. Clicking where the submenu would stand tells
    // the two apart: with it open an item is chosen, without it the press falls off the menu and
    // closes it.
    struct Case {
        const char* what;
        std::function<void(DisplayInput&)> act;
        std::vector<std::string> expected;
    } cases[] = {
        {"a click opens it and a click in it chooses",
         [](DisplayInput& d) {
             click(d.editItem(2));
             pump();
             click(d.viewItem(1));
         },
         {"drop-down opens", "submenu opens", "menu closed", "command 3502"}},
        {"the mouse resting on the item opens it after a moment",
         [](DisplayInput& d) {
             // The pump after the move lets the menu notice the resting pointer before the clock
             // advances, so that the rest is counted from this moment.
             plat_displayMouse(WM_MOUSEMOVE, d.editItem(2), 0);
             pump();
             plat_userAdvanceClock(400);
             pump();
             click(d.viewItem(0));
         },
         {"drop-down opens", "submenu opens", "menu closed", "command 3501"}},
        {"before that moment nothing stands there: the press closes the menu",
         [](DisplayInput& d) {
             plat_displayMouse(WM_MOUSEMOVE, d.editItem(2), 0);
             pump();
             plat_userAdvanceClock(100);
             pump();
             click(d.viewItem(0));
         },
         {"drop-down opens", "menu closed"}},
        {"resting on another item of its level closes it again",
         [](DisplayInput& d) {
             click(d.editItem(2));
             pump();
             plat_displayMouse(WM_MOUSEMOVE, d.editItem(0), 0);
             plat_userAdvanceClock(400);
             pump();
             click(d.viewItem(0));
         },
         {"drop-down opens", "submenu opens", "menu closed"}},
        {"the mouse passing over another item on its way leaves it open",
         [](DisplayInput& d) {
             click(d.editItem(2));
             pump();
             plat_displayMouse(WM_MOUSEMOVE, d.editItem(1), 0);
             plat_userAdvanceClock(100);
             pump();
             click(d.viewItem(0));
         },
         {"drop-down opens", "submenu opens", "menu closed", "command 3501"}},
    };
    for (const Case& c : cases) {
        seen.clear();
        click(editTitle());
        pump();
        c.act(*this);
        pump();
        EXPECT_EQ(seen, c.expected) << c.what;
        plat_userCloseMenu();
    }
}

TEST_F(DisplayInput, RightOpensASubmenuLeftAndEscapeCloseItAndItsItemsAreChosenByTheirKeys)
{
    // In a drop-down just opened nothing is selected, so VK_UP lands on the last row, the one with
    // the submenu. After Left or Escape the selection is still on that row, and the next Up gives
    // 2602. Right from within the submenu goes past Edit, the last title, round to File, where P
    // is 1402.
    struct Case {
        const char* what;
        std::vector<UINT> keys;
        std::vector<std::string> expected;
    } cases[] = {
        {"the item's mnemonic opens it with its first row selected",
         {'N', VK_RETURN},
         {"drop-down opens", "submenu opens", "menu closed", "command 3501"}},
        {"Right opens it, Down and Enter choose its second row",
         {VK_UP, VK_RIGHT, VK_DOWN, VK_RETURN},
         {"drop-down opens", "submenu opens", "menu closed", "command 3502"}},
        {"Enter opens it too, and a mnemonic in it chooses",
         {VK_UP, VK_RETURN, 'B'},
         {"drop-down opens", "submenu opens", "menu closed", "command 3502"}},
        {"Left closes it and the keys work its drop-down again",
         {VK_UP, VK_RIGHT, VK_LEFT, VK_UP, VK_RETURN},
         {"drop-down opens", "submenu opens", "menu closed", "command 2602"}},
        {"Escape closes only it",
         {VK_UP, VK_RIGHT, VK_ESCAPE, VK_UP, VK_RETURN},
         {"drop-down opens", "submenu opens", "menu closed", "command 2602"}},
        {"Right on one of its rows goes on to the next title",
         {VK_UP, VK_RIGHT, VK_RIGHT, 'P'},
         {"drop-down opens", "submenu opens", "menu closed", "drop-down opens", "menu closed", "command 1402"}},
    };
    for (const Case& c : cases) {
        seen.clear();
        press('E', FALT);
        pump();
        for (UINT vk : c.keys) {
            // Pumped after each key, so that a submenu opened by one key is there to take the
            // next.
            press(vk);
            pump();
        }
        EXPECT_EQ(seen, c.expected) << c.what;
        plat_userCloseMenu();
    }
}

TEST_F(DisplayInput, AltWithATitlesMnemonicOpensItsDropDownAndTheKeysWorkIt)
{
    // Down twice reaches 1402 because the selection skips the separator: the first Down takes
    // 1101, the second goes straight to the print item. With F shared by two Edit items, each F
    // just moves the selection, from 2502 to 2602, and Enter has to choose.
    struct Case {
        const char* what;
        std::function<void()> keys;
        std::vector<std::string> expected;
    } cases[] = {
        {"an item's mnemonic chooses it", [] { press('P'); }, {"drop-down opens", "menu closed", "command 1402"}},
        {"Down twice and Enter",
         [] {
             press(VK_DOWN);
             press(VK_DOWN);
             press(VK_RETURN);
         },
         {"drop-down opens", "menu closed", "command 1402"}},
        {"Escape closes it", [] { press(VK_ESCAPE); }, {"drop-down opens", "menu closed"}},
        {"Right opens the next title; a mnemonic two items share selects the next of them",
         [] {
             press(VK_RIGHT);
             press('F');
             press('F');
             press(VK_RETURN);
         },
         {"drop-down opens", "menu closed", "drop-down opens", "menu closed", "command 2602"}},
    };
    for (const Case& c : cases) {
        seen.clear();
        press('F', FALT);
        pump();
        c.keys();
        // The characters of the keys the menu took are not typed anywhere.
        plat_displayText("p");
        pump();
        EXPECT_EQ(seen, c.expected) << c.what;
        plat_userCloseMenu();
    }
}

// Keys and text come as separate events, and a field that made characters from both would show
// them twice. The x is typed and then removed by the backspace, so a backspace that did nothing
// would show up in the result.
TEST_F(DisplayInput, KeysAndTextTypeIntoTheFocusedFieldOnceEach)
{
    HWND edit =
        CreateWindow("EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 200, 24, frame, nullptr, nullptr, nullptr);
    SetFocus(edit);
    // One event at a time, each taken before the next, as the display hands them.
    std::function<void()> events[] = {
        [] { plat_displayKey(VK_SHIFT, true, FSHIFT); },
        [] { plat_displayKey('R', true, FSHIFT); },
        [] { plat_displayText("R"); },
        [] { plat_displayKey('R', false, FSHIFT); },
        [] { plat_displayKey(VK_SHIFT, false, 0); },
        [] { press('O'); },
        [] { plat_displayText("o"); },
        [] { press('X'); },
        [] { plat_displayText("x"); },
        [] { press(VK_BACK); },
        // Characters of the code page beyond ASCII, and one it has not.
        [] { plat_displayText("\xC3\xA9\xE2\x82\xAC\xCE\xA9!"); },
    };
    for (auto& e : events) {
        e();
        pump();
    }
    // The accented letter and the euro sign arrive as UTF-8 and end as the single bytes E9 and 80.
    // The omega has no place in the code page and is dropped when typed, unlike in a paste, where
    // it becomes a question mark.
    EXPECT_EQ(plat_windowText(edit), "Ro\xE9\x80!");
}

TEST_F(DisplayInput, TheDesktopsClipboardTakesAndGivesTheCodePageAsUtf8)
{
    HWND edit = CreateWindow("EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE, 10, 10, 200, 60, frame,
                             nullptr, nullptr, nullptr);
    SetFocus(edit);
    // The literal is split after the hex escape because the following d is itself a hex digit and
    // would be read as part of the escape. The expected text below is split for the same reason.
    SetWindowText(edit, "S\xFC"
                        "d \x80\r\nzwei");
    SendMessage(edit, EM_SETSEL, 0, -1);
    plat_userKey(edit, 'C', FCONTROL);
    EXPECT_EQ(display->clipboard, "S\xC3\xBC"
                                  "d \xE2\x82\xAC\r\nzwei")
        << "lines kept";
    // What the code page lacks comes in as a question mark.
    display->clipboard = "\xC3\xA9t\xC3\xA9 \xCE\xA9";
    // Selects everything again so that the paste replaces the old text instead of adding to it.
    SendMessage(edit, EM_SETSEL, 0, -1);
    plat_userKey(edit, 'V', FCONTROL);
    EXPECT_EQ(plat_windowText(edit), "\xE9t\xE9 ?");
}

TEST_F(DisplayInput, ThePressAndReleaseOnTheCloseBoxCloseTheFrame)
{
    RECT r;
    GetWindowRect(frame, &r);
    // The close box stands at the caption's right end, inside the frame.
    POINT box{r.right - 4 - 2 - 8, r.top + 4 + 2 + 7};
    plat_displayMouse(WM_LBUTTONDOWN, box, MK_LBUTTON);
    pump();
    // The press alone must do nothing, so that a person can still slide off the box and change
    // their mind.
    EXPECT_TRUE(seen.empty());
    plat_displayMouse(WM_LBUTTONUP, box, 0);
    pump();
    EXPECT_EQ(seen, (std::vector<std::string>{"close"}));
}

TEST_F(DisplayInput, TheMaximiseBoxMaximisesTheFrameAndThenRestoresIt)
{
    RECT before;
    GetWindowRect(frame, &before);
    // Left of the close box, past a 2-pixel gap.
    auto box = [this] {
        RECT r;
        GetWindowRect(frame, &r);
        return POINT{r.right - 4 - 2 - 16 - 2 - 8, r.top + 4 + 2 + 7};
    };
    click(box());
    pump();
    EXPECT_TRUE(IsZoomed(frame));
    click(box());
    pump();
    EXPECT_FALSE(IsZoomed(frame));
    RECT after;
    GetWindowRect(frame, &after);
    EXPECT_TRUE(EqualRect(&before, &after));
}

TEST_F(DisplayInput, TheWheelScrollsAWindowWithAScrollBarThreeLinesANotch)
{
    // The pane has the focus and lies under the pointer but has no scroll bar, so the wheel has to
    // find its way up to the frame, which is given one by the style.
    HWND pane = CreateWindow("STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, frame, nullptr, nullptr, nullptr);
    SetWindowLongPtr(frame, GWL_STYLE, GetWindowLongPtr(frame, GWL_STYLE) | WS_VSCROLL);
    SetFocus(pane);
    plat_displayWheel(-WHEEL_DELTA, client(50, 50), 0);
    plat_displayWheel(WHEEL_DELTA, client(50, 50), 0);
    pump();
    // A notch towards the person is negative and scrolls down: three times SB_LINEDOWN, which is
    // 1, then three times SB_LINEUP, which is 0, for the notch back.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"vscroll 1", "vscroll 1", "vscroll 1", "vscroll 0", "vscroll 0", "vscroll 0"}));
}

TEST_F(DisplayInput, APressOnAScrollBarsArrowOrTrackScrollsALineOrAPage)
{
    SetWindowLongPtr(frame, GWL_STYLE, GetWindowLongPtr(frame, GWL_STYLE) | WS_VSCROLL);
    // Positions 0 to 99 with a page of 10, standing at 0. frameProc notes the scroll codes but
    // sets no new position, so the thumb is still at the top for each case and the track below it
    // stays free.
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 0, 0};
    SetScrollInfo(frame, SB_VERT, &info, TRUE);
    RECT c;
    GetClientRect(frame, &c);
    struct Case {
        const char* what;
        int y; // in the client area's rows, beside it on the bar
        std::vector<std::string> expected;
    } cases[] = {
        {"the arrow down", c.bottom - 8, {"vscroll 1", "vscroll 8"}},
        {"the arrow up", 8, {"vscroll 0", "vscroll 8"}},
        {"the track below the thumb", c.bottom - 40, {"vscroll 3", "vscroll 8"}},
    };
    for (const Case& k : cases) {
        seen.clear();
        // Eight pixels past the client area's right edge is the middle of the 16-pixel bar. Each
        // press gives its own code and the release gives SB_ENDSCROLL, which is 8.
        click(client(c.right + 8, k.y));
        pump();
        EXPECT_EQ(seen, k.expected) << k.what;
    }
}

TEST_F(DisplayInput, TheThumbFollowsTheMouseUntilTheButtonIsLetGo)
{
    SetWindowLongPtr(frame, GWL_STYLE, GetWindowLongPtr(frame, GWL_STYLE) | WS_VSCROLL);
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 0, 0};
    SetScrollInfo(frame, SB_VERT, &info, TRUE);
    RECT c;
    GetClientRect(frame, &c);
    // The track runs between the two 16-pixel arrows; the thumb, a tenth
    // of it, starts at its top. Taken 4 pixels into it, it is dragged to
    // the track's middle and then past its end.
    int track = c.bottom - 32;
    // A page of 10 in a range of 100 positions makes the thumb a tenth of the track.
    int thumb = track / 10;
    POINT taken = client(c.right + 8, 16 + 4);
    // The thumb can travel track - thumb pixels, so half of that is the middle. The 4 is the spot
    // where the thumb was taken: it must stay under the pointer, or the thumb would jump when the
    // drag begins.
    POINT middle = client(c.right + 8, 16 + (track - thumb) / 2 + 4);
    POINT past = client(c.right + 8, c.bottom + 50);
    // Queued before the press, because dispatching the press enters the drag's own loop and pump
    // does not return until the release has been played.
    display->steps.push_back([=] { plat_displayMouse(WM_MOUSEMOVE, middle, MK_LBUTTON); });
    display->steps.push_back([=] { plat_displayMouse(WM_MOUSEMOVE, past, MK_LBUTTON); });
    display->steps.push_back([=] { plat_displayMouse(WM_LBUTTONUP, past, 0); });
    plat_displayMouse(WM_LBUTTONDOWN, taken, MK_LBUTTON);
    pump();
    EXPECT_EQ(seen, (std::vector<std::string>{"vscroll 5", "vscroll 5", "vscroll 4", "vscroll 8"}));
    // The highest position is 99 - 10 + 1 = 90, where the last page fills the view. Halfway gives
    // 45, past the end is held at 90, and the release repeats 90 as the final position.
    EXPECT_EQ(positions, (std::vector<int>{45, 90, 90}));
    // The drag holds the mouse capture; one left behind would send later clicks to the scroll bar.
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(DisplayInput, TheMinimiseBoxMinimisesTheFrameWithTheScreensWindowAndTheDesktopRestoresBoth)
{
    RECT before{};
    GetWindowRect(frame, &before);
    // Left of the maximise box, which stands left of the close box.
    POINT box{before.right - 4 - 2 - 16 - 2 - 16 - 8, before.top + 4 + 2 + 7};
    plat_displayMouse(WM_LBUTTONDOWN, box, MK_LBUTTON);
    pump();
    EXPECT_FALSE(IsIconic(frame)) << "on release";
    plat_displayMouse(WM_LBUTTONUP, box, 0);
    pump();
    EXPECT_TRUE(IsIconic(frame));
    EXPECT_EQ(display->minimized, (std::vector<bool>{true}));
    // Plays the desktop bringing the screen's window back. The frame inside must follow, and the
    // display then hears one restore, not a series of them.
    plat_displayRestored();
    pump();
    EXPECT_FALSE(IsIconic(frame));
    RECT after{};
    GetWindowRect(frame, &after);
    EXPECT_TRUE(EqualRect(&after, &before)) << "back where it was";
    EXPECT_EQ(display->minimized, (std::vector<bool>{true, false}));
    // A window minimised by the program itself takes the screen's window too.
    ShowWindow(frame, SW_MINIMIZE);
    ShowWindow(frame, SW_RESTORE);
    EXPECT_EQ(display->minimized, (std::vector<bool>{true, false, true, false}));
}

TEST_F(DisplayInput, AWindowTakenByItsCaptionFollowsTheMouse)
{
    RECT before;
    GetWindowRect(frame, &before);
    POINT taken{before.left + 100, before.top + 10};
    display->steps.push_back([=] { plat_displayMouse(WM_MOUSEMOVE, POINT{taken.x + 30, taken.y + 20}, MK_LBUTTON); });
    // The release is at another point than the last move, and the window must end where the button
    // was let go: 40 and 25 away, not 30 and 20.
    display->steps.push_back([=] { plat_displayMouse(WM_LBUTTONUP, POINT{taken.x + 40, taken.y + 25}, 0); });
    plat_displayMouse(WM_LBUTTONDOWN, taken, MK_LBUTTON);
    pump();
    RECT after;
    GetWindowRect(frame, &after);
    EXPECT_EQ(after.left - before.left, 40);
    EXPECT_EQ(after.top - before.top, 25);
    EXPECT_EQ(after.right - after.left, before.right - before.left);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(DisplayInput, ASizingFrameTakenByAnEdgeOrCornerSizesTheWindow)
{
    RECT start{};
    GetWindowRect(frame, &start);
    // Points are relative to a 500 by 400 window. An edge ignores movement along itself, so the
    // right edge takes the 50 and drops the 30. The third case shows that a corner reaches at
    // least 10 pixels along the edge. The last two pull far too hard: the top stops after 346,
    // leaving 54 of height, and the left after 380, leaving 120 of width.
    const struct {
        const char* what;
        POINT taken;   // from the window's top-left corner
        POINT moved;   // by the mouse
        RECT expected; // the window's edges moved by
    } cases[] = {
        {"the right edge", {499, 200}, {50, 30}, {0, 0, 50, 0}},
        {"the bottom-left corner", {1, 399}, {-20, 30}, {-20, 0, 0, 30}},
        {"the bottom-left corner along the bottom edge", {10, 399}, {-20, 30}, {-20, 0, 0, 30}},
        {"the top edge", {250, 1}, {10, -15}, {0, -15, 0, 0}},
        {"the top edge past the least height", {250, 1}, {0, 1000}, {0, 400 - 19 - 19 - 8 - 8, 0, 0}},
        {"the left edge past the least width", {1, 200}, {1000, 0}, {500 - 120, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the window back, since each case measures its edges against `start`.
        MoveWindow(frame, start.left, start.top, start.right - start.left, start.bottom - start.top, TRUE);
        const POINT taken{start.left + c.taken.x, start.top + c.taken.y};
        const POINT to{taken.x + c.moved.x, taken.y + c.moved.y};
        display->steps.push_back([=] { plat_displayMouse(WM_MOUSEMOVE, to, MK_LBUTTON); });
        display->steps.push_back([=] { plat_displayMouse(WM_LBUTTONUP, to, 0); });
        plat_displayMouse(WM_LBUTTONDOWN, taken, MK_LBUTTON);
        pump();
        RECT after{};
        GetWindowRect(frame, &after);
        EXPECT_EQ(after.left - start.left, c.expected.left);
        EXPECT_EQ(after.top - start.top, c.expected.top);
        EXPECT_EQ(after.right - start.right, c.expected.right);
        EXPECT_EQ(after.bottom - start.bottom, c.expected.bottom);
        // Both steps used up means the press did start a sizing loop; a press that missed the edge
        // would leave them for the next case.
        EXPECT_TRUE(display->steps.empty());
    }
    // Maximised, the frame holds still.
    ShowWindow(frame, SW_SHOWMAXIMIZED);
    RECT maximised{};
    GetWindowRect(frame, &maximised);
    // The press is on the right edge, where it would start sizing at normal size.
    plat_displayMouse(WM_LBUTTONDOWN, POINT{maximised.right - 1, 300}, MK_LBUTTON);
    plat_displayMouse(WM_LBUTTONUP, POINT{maximised.right - 40, 300}, 0);
    pump();
    RECT after{};
    GetWindowRect(frame, &after);
    EXPECT_TRUE(EqualRect(&after, &maximised));
}

TEST_F(DisplayInput, TheLoopShowsWhatChangedAndWaitsUntilTheNextTimer)
{
    SetTimer(frame, 7, 250, nullptr);
    // A wait that ends with nothing to do. The loop must go back to waiting without showing the
    // screen again, which is the 0 in the sum of presents below.
    display->steps.push_back([] {});
    display->steps.push_back([this] {
        SetWindowText(frame, "KWB - other.kwb");
        PostMessage(frame, WM_COMMAND, 42, 0);
    });
    display->steps.push_back([] { PostQuitMessage(0); });
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0)) {
        if (msg.message == WM_TIMER) {
            // Stepping the clock by hand is the way time passes here; the fake's waits do not move
            // it. That is why each wait asks for the full 250 again.
            plat_advanceClock(250);
            continue;
        }
        DispatchMessage(&msg);
    }
    KillTimer(frame, 7);
    // Each wait lasts until the timer falls due; only the first screen and
    // the one after the repaint are shown.
    EXPECT_EQ(display->waits, (std::vector<uint64_t>{250, 250, 250}));
    EXPECT_EQ(display->presents, 1 + 0 + 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"command 42"}));
    ASSERT_EQ(display->lastFrame.size(), 1024u * 768u);
    // Row 100, column 200 in a frame 1024 pixels wide, compared with the same point by x and y.
    // The mask drops the top byte, which holds no colour.
    EXPECT_EQ(display->lastFrame[100 * 1024 + 200] & 0xFFFFFFu, plat_screenPixel(200, 100));
}

// Sizes heard by the maximised window, kept apart from `seen` because a second window procedure
// fills it.
std::vector<SIZE> maximisedSizes;

LRESULT CALLBACK maximisedProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SIZE && wParam == SIZE_MAXIMIZED)
        maximisedSizes.push_back(SIZE{LOWORD(lParam), HIWORD(lParam)});
    return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST_F(DisplayInput, TheScreenFollowsTheWindowAndAMaximisedWindowFillsIt)
{
    // Cleared here and again in each case, so that the size found at the end of the list was
    // caused by that case's resize.
    maximisedSizes.clear();
    HWND big = kwbtest::makeTestWindow("KWB - big", maximisedProc);
    ShowWindow(big, SW_SHOWMAXIMIZED);
    RECT before{};
    GetWindowRect(frame, &before);
    const struct {
        const char* what;
        SIZE window;
        SIZE screen;
    } cases[] = {
        {"larger", {1280, 900}, {1280, 900}},
        {"smaller", {800, 600}, {800, 600}},
        {"below the least", {300, 200}, {640, 480}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        maximisedSizes.clear();
        plat_displayResize(c.window.cx, c.window.cy);
        EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), c.screen.cx);
        EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), c.screen.cy);
        RECT area{};
        SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
        EXPECT_EQ(area.right, c.screen.cx);
        // The task bar takes 28 pixels at the bottom. For a window of 1280 by 900 the work area is
        // 1280 by 872.
        EXPECT_EQ(area.bottom, c.screen.cy - 28) << "the task bar stays below";
        RECT r{};
        GetWindowRect(big, &r);
        EXPECT_TRUE(EqualRect(&r, &area)) << "the maximised window fills the work area";
        EXPECT_TRUE(IsZoomed(big));
        ASSERT_FALSE(maximisedSizes.empty()) << "and hears its new size";
        RECT client{};
        GetClientRect(big, &client);
        EXPECT_EQ(maximisedSizes.back().cx, client.right);
        GetWindowRect(frame, &r);
        EXPECT_TRUE(EqualRect(&r, &before)) << "a window of its own size keeps its place";
        plat_composeScreen();
        // The last column of the last row must exist and the one after it must not, which shows
        // that the pixels were resized and not just the metrics.
        EXPECT_NE(plat_screenPixel(c.screen.cx - 1, c.screen.cy - 1), CLR_INVALID);
        EXPECT_EQ(plat_screenPixel(c.screen.cx, c.screen.cy - 1), CLR_INVALID);
    }
    // A size fixed by the setting stays, the window stretching it.
    setenv("KWB_SCREEN", "1024x768", 1);
    plat_displayResize(1500, 1000);
    unsetenv("KWB_SCREEN");
    // Still the width left by the last case, 640: with the setting present the resize to 1500 by
    // 1000 changes nothing, and the setting's own 1024 is not applied at this point either.
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
}

TEST(DisplayScale, TheSettingOrTheDisplaysDotsInQuartersAtLeastOne)
{
    // The display's value is rounded to quarters and kept between 1 and 4: 1.3 is 5.2 quarters and
    // gives 1.25, 0.8 gives 1, 9.0 gives 4. A setting counts if all of its text is a number in
    // range; "9", "0.5", "big" and "1.5x" are passed over and the display's value is used.
    const struct {
        const char* setting; // null: none
        double fromDisplay;
        double scale;
    } cases[] = {
        {nullptr, 1.0, 1.0}, {nullptr, 2.1, 2.0}, {nullptr, 1.3, 1.25}, {nullptr, 0.8, 1.0},
        {nullptr, 9.0, 4.0}, {"1.5", 1.0, 1.5},   {"2", 1.0, 2.0},      {"9", 1.3, 1.25},
        {"0.5", 2.0, 2.0},   {"big", 1.0, 1.0},   {"1.5x", 2.0, 2.0},
    };
    for (const auto& c : cases) {
        if (c.setting)
            setenv("KWB_SCALE", c.setting, 1);
        EXPECT_EQ(plat_displayScale(c.fromDisplay), c.scale) << (c.setting ? c.setting : "-") << " " << c.fromDisplay;
        // Removed after each case, or a setting would leak into later cases and tests.
        unsetenv("KWB_SCALE");
    }
}

TEST_F(DisplayInput, AMessageBoxIsADialogOnTheScreenThatKeysAndClicksAnswer)
{
    // The mnemonic case takes two waits: the key N alone leaves the box open and its text answers
    // it. In the case after it, Tab moves from Yes to No and Space presses that.
    struct Case {
        const char* what;
        UINT type;
        std::vector<std::function<void()>> person; // one a wait
        int expected;
    } cases[] = {
        {"Enter takes the default button", MB_YESNO, {[] { press(VK_RETURN); }}, IDYES},
        {"the second default", MB_YESNO | MB_DEFBUTTON2, {[] { press(VK_RETURN); }}, IDNO},
        {"Escape cancels", MB_OKCANCEL, {[] { press(VK_ESCAPE); }}, IDCANCEL},
        {"Escape on OK alone is OK", MB_OK, {[] { press(VK_ESCAPE); }}, IDOK},
        {"a button's mnemonic", MB_YESNOCANCEL, {[] { press('N'); }, [] { plat_displayText("n"); }}, IDNO},
        {"Tab to the next button and Space", MB_YESNOCANCEL, {[] { press(VK_TAB); }, [] { press(VK_SPACE); }}, IDNO},
    };
    for (const Case& c : cases) {
        std::string caption;
        // Runs inside the box's own loop, when the box is already the active window. Reading the
        // caption there shows that a real window is on the screen.
        display->steps.push_back([&] { caption = plat_windowText(GetActiveWindow()); });
        display->steps.insert(display->steps.end(), c.person.begin(), c.person.end());
        EXPECT_EQ(MessageBox(frame, "Do you really want to exit KWB ?", "KWB", c.type), c.expected) << c.what;
        EXPECT_EQ(caption, "KWB") << c.what;
        EXPECT_TRUE(display->steps.empty()) << c.what;
        // Steps left by a failed case would otherwise answer the next box.
        display->steps.clear();
    }
}

TEST_F(DisplayInput, ABoxWithoutCancelIgnoresEscapeUntilAButtonIsClicked)
{
    display->steps.push_back([] { press(VK_ESCAPE); });
    // Reached only if Escape did not close the box, since a wait takes one step. The button is
    // looked up here because the box does not exist until MessageBox runs.
    display->steps.push_back([] {
        HWND no = GetDlgItem(GetActiveWindow(), IDNO);
        RECT r;
        GetWindowRect(no, &r);
        click(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    });
    EXPECT_EQ(MessageBox(frame, "Save the changes?", "KWB", MB_YESNO), IDNO);
    // The owner is disabled while the box is up and has to be usable again afterwards.
    EXPECT_TRUE(IsWindowEnabled(frame));
}

TEST_F(DisplayInput, APopupMenuStandsAtTheCursorUntilTheChoiceOrEscape)
{
    // The menu belongs to no window, so the test destroys it itself.
    HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, 51, "&Edit");
    AppendMenu(menu, MF_STRING, 52, "&Delete");
    POINT at = client(200, 100);
    struct Case {
        const char* what;
        std::function<void()> person;
        BOOL expected;
    } cases[] = {
        {"a click on the second row",
         [at] {
             click(POINT{at.x + 20, at.y + 3 + kRow + 9});
         },
         52},
        {"Escape", [] { press(VK_ESCAPE); }, 0},
        {"a press off the menu",
         [at] {
             click(POINT{at.x - 50, at.y - 50});
         },
         0},
    };
    for (const Case& c : cases) {
        plat_displayMouse(WM_MOUSEMOVE, at, 0);
        display->steps.push_back(c.person);
        // With TPM_RETURNCMD the chosen id is the result itself, which is why the expected values
        // are 52 or 0, where 0 means that nothing was chosen.
        EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, at.x, at.y, 0, frame, nullptr), c.expected) << c.what;
        EXPECT_TRUE(display->steps.empty()) << c.what;
    }
    DestroyMenu(menu);
}

TEST_F(DisplayInput, APopupMenuCascadesAsTheMenuBarsDropDownsDo)
{
    HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, 51, "&Edit");
    HMENU sense = CreatePopupMenu();
    AppendMenu(sense, MF_STRING, 61, "&Refresh");
    AppendMenu(sense, MF_STRING, 62, "&Sense");
    AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sense), "Refresh and &Sense");
    POINT at = client(200, 100);
    // The popup is as wide as "Refresh and Sense" with its columns; the
    // submenu overlaps its right border, level with its second row.
    int right = at.x + 2 * 3 + 18 + shownWidth("Refresh and Sense") + 16;
    // The submenu's top is at at.y + kRow; its border, one row and 9 pixels more lead into its
    // second row, 62. Horizontally the point is 20 pixels inside the submenu, which starts 3
    // pixels before the popup's right edge.
    POINT second{right - 3 + 20, at.y + kRow + 3 + kRow + 9};
    struct Case {
        const char* what;
        std::function<void()> person;
        BOOL expected;
    } cases[] = {
        {"a click on the item and then on the submenu's second row",
         [at, second] {
             click(POINT{at.x + 20, at.y + 3 + kRow + 9});
             // The submenu has to be open before the second click is made, or that click would
             // fall off the popup and close it.
             pump();
             click(second);
         },
         62},
        {"Down twice, Right and Enter",
         [] {
             // The first Down selects 51, the second the item with the submenu. Right opens it
             // with its first row selected, so Enter gives 61. In the last case one Escape closes
             // the submenu and the next the popup.
             for (UINT vk : {VK_DOWN, VK_DOWN, VK_RIGHT, VK_RETURN})
                 press(vk);
         },
         61},
        {"Right, Escape twice",
         [] {
             for (UINT vk : {VK_DOWN, VK_DOWN, VK_RIGHT, VK_ESCAPE, VK_ESCAPE})
                 press(vk);
         },
         0},
    };
    for (const Case& c : cases) {
        plat_displayMouse(WM_MOUSEMOVE, at, 0);
        display->steps.push_back(c.person);
        EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, at.x, at.y, 0, frame, nullptr), c.expected) << c.what;
        EXPECT_TRUE(display->steps.empty()) << c.what;
    }
    DestroyMenu(menu);
}

TEST_F(DisplayInput, TheOpenDialogListsTheFolderFilesOfItsFilterAndTakesTheOneClicked)
{
    for (const char* name : {"b.kwb", "a.kwb", "notes.txt"})
        writeFile(documentsDir() + "/" + name, "x");
    char path[MAX_PATH] = "";
    OPENFILENAME ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = frame;
    // Pairs of a label and its patterns, each ended by a null; the literal's own terminator gives
    // the second null that ends the list. A semicolon separates the patterns of one pair.
    ofn.lpstrFilter = "Configuration files (*.kwb)\0*.kwb;*.kwr\0All files\0*.*\0";
    ofn.lpstrFile = path;
    ofn.nMaxFile = sizeof path;
    ofn.lpstrInitialDir = documentsDir().c_str();
    ofn.Flags = OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR;
    std::vector<std::string> listed;
    display->steps.push_back([&] {
        HWND list = GetDlgItem(GetActiveWindow(), 1120);
        listed = plat_listItems(list);
        RECT r;
        // Row 2 is b.kwb: the parent folder is row 0 and the files are sorted by name, not by the
        // order they were written in. The rectangle is in the list's client coordinates, hence the
        // conversion before the click.
        SendMessage(list, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&r));
        POINT p{r.left + 5, r.top + 5};
        ClientToScreen(list, &p);
        click(p);
    });
    display->steps.push_back([] { press(VK_RETURN); });
    ASSERT_EQ(GetOpenFileName(&ofn), TRUE);
    EXPECT_EQ(listed, (std::vector<std::string>{"[..]", "a.kwb", "b.kwb"}));
    EXPECT_EQ(std::string(path), documentsDir() + "/b.kwb");

    // The same structure serves again, now to show that Escape gives FALSE.
    display->steps.push_back([] { press(VK_ESCAPE); });
    EXPECT_EQ(GetOpenFileName(&ofn), FALSE);
}

TEST_F(DisplayInput, TheOpenDialogsFileTypeChoosesTheFilesListedAndTheTypeTakenIsGivenBack)
{
    for (const char* name : {"a.kwb", "notes.txt"})
        writeFile(documentsDir() + "/" + name, "x");
    char path[MAX_PATH] = "";
    OPENFILENAME ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = frame;
    ofn.lpstrFilter = "Configuration files (*.kwb)\0*.kwb\0All files\0*.*\0";
    // Counted from 1, so this starts with "All files". The dialog writes the type last chosen back
    // into the same field.
    ofn.nFilterIndex = 2;
    ofn.lpstrFile = path;
    ofn.nMaxFile = sizeof path;
    ofn.lpstrInitialDir = documentsDir().c_str();
    ofn.Flags = OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR;
    std::vector<std::string> all;
    std::vector<std::string> configurations;
    display->steps.push_back([&] {
        all = plat_listItems(GetDlgItem(GetActiveWindow(), 1120));
        // The type's label takes the person to its drop-down list.
        press('T', FALT);
    });
    // Up in the type list goes from the second entry to the first. The next step reads the list of
    // files afresh and finds notes.txt gone.
    display->steps.push_back([] { press(VK_UP); });
    display->steps.push_back([&] {
        configurations = plat_listItems(GetDlgItem(GetActiveWindow(), 1120));
        SetDlgItemText(GetActiveWindow(), 1152, "a.kwb");
        press(VK_RETURN);
    });
    ASSERT_EQ(GetOpenFileName(&ofn), TRUE);
    EXPECT_EQ(all, (std::vector<std::string>{"[..]", "a.kwb", "notes.txt"}));
    EXPECT_EQ(configurations, (std::vector<std::string>{"[..]", "a.kwb"}));
    EXPECT_EQ(ofn.nFilterIndex, 1u);
}

// The file dialogs' list of folders and files and their name field: a
// double click on a row, a name typed and Enter.
HWND fileList()
{
    return GetDlgItem(GetActiveWindow(), 1120);
}

// Two full clicks on one spot, with no double-click message made by hand: the platform has to
// recognise the pair itself. The row counts from 0, with "[..]" as row 0.
void doubleClickFileRow(int row)
{
    RECT r;
    SendMessage(fileList(), LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
    POINT p{r.left + 5, r.top + 5};
    ClientToScreen(fileList(), &p);
    click(p);
    click(p);
}

// Sets the text directly and then presses Enter, with the focus in the name field so that the name
// is what gets taken and not the list's selected row.
void typeFileName(const char* text)
{
    HWND name = GetDlgItem(GetActiveWindow(), 1152);
    SetFocus(name);
    SetWindowText(name, text);
    press(VK_RETURN);
}

TEST_F(DisplayInput, TheOpenDialogGoesIntoAFolderDoubleClickedOrTypedAndTakesAFileOfAnother)
{
    const std::string documents = documentsDir();
    for (const char* folder : {"/plans", "/archive", "/plans.kwb"})
        CreateDirectory((documents + folder).c_str(), nullptr);
    for (const char* name : {"/a.kwb", "/plans/c.kwb", "/plans/c.txt", "/archive/old.kwb"})
        writeFile(documents + name, "x");
    char path[MAX_PATH] = "";
    OPENFILENAME ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = frame;
    ofn.lpstrFilter = "Configuration files (*.kwb)\0*.kwb\0";
    ofn.lpstrFile = path;
    ofn.nMaxFile = sizeof path;
    ofn.lpstrInitialDir = documents.c_str();
    ofn.lpstrDefExt = "kwb";
    ofn.Flags = OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR;
    // The rows as they stood at the start of each step, one entry a step, so the folder reached by
    // the step before is checked together with its content.
    std::vector<std::vector<std::string>> listed;
    auto list = fileList;
    auto type = typeFileName;
    // The folders first, whatever the filter, and a folder named like a file
    // of it among them; a double click on "[plans]" goes into it.
    display->steps.push_back([&] {
        listed.push_back(plat_listItems(list()));
        // Rows at the top are "[..]", "[archive]", "[plans]", "[plans.kwb]", "a.kwb", so row 2 is
        // the plain plans folder.
        doubleClickFileRow(2);
    });
    // A relative path typed with the other separator goes there.
    display->steps.push_back([&] {
        listed.push_back(plat_listItems(list()));
        type("..\\archive");
    });
    // Up by the list's "[..]" and Enter, then a folder's name typed.
    display->steps.push_back([&] {
        listed.push_back(plat_listItems(list()));
        SetFocus(list());
        // Row 0 is "[..]". Selecting it by message and pressing Enter tests the list's keyboard
        // path, where the first step tested its mouse path.
        SendMessage(list(), LB_SETCURSEL, 0, 0);
        press(VK_RETURN);
    });
    display->steps.push_back([&] {
        listed.push_back(plat_listItems(list()));
        type("plans");
    });
    // A file's name without its extension is taken from the folder shown.
    display->steps.push_back([&] {
        listed.push_back(plat_listItems(list()));
        // The folder holds both c.kwb and c.txt; the default extension decides for c.kwb.
        type("c");
    });
    ASSERT_EQ(GetOpenFileName(&ofn), TRUE);
    const std::vector<std::string> top{"[..]", "[archive]", "[plans]", "[plans.kwb]", "a.kwb"};
    const std::vector<std::string> plans{"[..]", "c.kwb"};
    EXPECT_EQ(listed, (std::vector<std::vector<std::string>>{top, plans, {"[..]", "old.kwb"}, top, plans}));
    EXPECT_EQ(std::string(path), documents + "/plans/c.kwb");
}

TEST_F(DisplayInput, TheFolderChooserListsFoldersOnlyAndTakesTheOneListedOrTyped)
{
    const std::string documents = documentsDir();
    for (const char* folder : {"/reports", "/archive", "/reports/2026"})
        CreateDirectory((documents + folder).c_str(), nullptr);
    writeFile(documents + "/a.kwb", "x");
    BROWSEINFO info{};
    info.hwndOwner = frame;
    info.lpszTitle = "Choose the reports' folder";
    // No capture is possible in a plain callback, so the starting folder comes through lParam.
    // TRUE in BFFM_SETSELECTION says that the data is a path string and not an item list.
    info.lpfn = [](HWND chooser, UINT message, LPARAM, LPARAM data) {
        if (message == BFFM_INITIALIZED)
            SendMessage(chooser, BFFM_SETSELECTION, TRUE, data);
        return 0;
    };
    info.lParam = reinterpret_cast<LPARAM>(documents.c_str());
    // One run of the chooser. The item list belongs to the caller and is freed after its path has
    // been read; a null one means the person cancelled.
    auto chosen = [&]() -> std::string {
        LPITEMIDLIST item = SHBrowseForFolder(&info);
        if (!item)
            return "cancelled";
        char path[MAX_PATH];
        EXPECT_TRUE(SHGetPathFromIDList(item, path));
        CoTaskMemFree(item);
        return path;
    };
    std::vector<std::vector<std::string>> listed;
    // A double click on "[reports]" goes into it; OK with nothing typed
    // takes the folder listed.
    display->steps.push_back([&] {
        listed.push_back(plat_listItems(fileList()));
        doubleClickFileRow(2);
    });
    display->steps.push_back([&] {
        listed.push_back(plat_listItems(fileList()));
        // The empty name leaves the chooser with the folder it is showing, which is reports after
        // the double click.
        typeFileName("");
    });
    EXPECT_EQ(chosen(), documents + "/reports");
    EXPECT_EQ(listed, (std::vector<std::vector<std::string>>{{"[..]", "[archive]", "[reports]"}, {"[..]", "[2026]"}}));
    // A folder typed, relative to the one listed, is taken as it stands.
    display->steps.push_back([] { typeFileName("archive"); });
    EXPECT_EQ(chosen(), documents + "/archive");
    display->steps.push_back([] { press(VK_ESCAPE); });
    EXPECT_EQ(chosen(), "cancelled");
}

INT_PTR CALLBACK logonProc(HWND dlg, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_COMMAND && (LOWORD(wParam) == 7 || LOWORD(wParam) == IDCANCEL)) {
        // The field is read before EndDialog, while the dialog and its controls still exist.
        seen.push_back(plat_windowText(GetDlgItem(dlg, 5)));
        EndDialog(dlg, LOWORD(wParam));
    }
    // True for WM_INITDIALOG leaves the first focus to the dialog manager; the command it handles
    // is reported as unhandled, which does no harm here.
    return message == WM_INITDIALOG;
}

TEST_F(DisplayInput, AltWithAControlsMnemonicReachesItInADialog)
{
    HINSTANCE module = plat_moduleHandle("kwbdisplaytest");
    // The order of the controls counts: a label cannot take the focus, so its mnemonic goes to the
    // next control, the edit field with id 5. Moving the label away from the field would break
    // Alt+N.
    plat_registerDialog(module, PlatDialog{"LOGON",
                                           0,
                                           "Logon",
                                           DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                           10,
                                           10,
                                           160,
                                           60,
                                           {
                                               DlgPushButton("OK", IDOK, 100, 4, 50, 14),
                                               DlgLText("&Name", 4, 4, 24, 40, 8),
                                               DlgEditText(5, 50, 22, 60, 12, WS_TABSTOP),
                                               DlgPushButton("&Standalone", 7, 100, 40, 50, 14),
                                           }});
    // Alt+N puts the focus in the field after the label, where n and s are
    // typed as they are; Alt+S presses the button.
    std::function<void()> person[] = {
        [] { press('N', FALT); },
        [] { press('N'); },
        [] { plat_displayText("ns"); },
        [] { press('S', FALT); },
    };
    display->steps.assign(std::begin(person), std::end(person));
    EXPECT_EQ(DialogBoxParam(module, "LOGON", frame, logonProc, 0), 7);
    EXPECT_EQ(seen, (std::vector<std::string>{"ns"}));
}

TEST_F(DisplayInput, TheCursorSetIsTheOneTheDisplayShows)
{
    SetCursor(nullptr);
    // Starts from no cursor with the list emptied afterwards, so that both sets below are real
    // changes and nothing earlier is counted.
    display->cursors.clear();
    SetCursor(LoadCursor(nullptr, IDC_WAIT));
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    // 32514 is IDC_WAIT and 32512 is IDC_ARROW.
    EXPECT_EQ(display->cursors, (std::vector<WORD>{32514, 32512}));
}

TEST_F(DisplayInput, TheCursorOverASizingEdgeOrCornerShowsItsArrowsAndOverTheCaptionTheArrow)
{
    RECT r{};
    GetWindowRect(frame, &r);
    // 32644 is the west-east arrow, 32645 north-south, 32643 the diagonal for the bottom-left and
    // top-right corners, 32642 the one for the other two, and 32512 the plain arrow on the
    // caption. (10, 399) still counts as the corner, as it does for sizing.
    const struct {
        POINT at; // from the window's top-left corner
        WORD cursor;
    } cases[] = {
        {{499, 200}, 32644}, {{1, 200}, 32644}, {{250, 1}, 32645},  {{250, 399}, 32645},
        {{1, 399}, 32643},   {{499, 1}, 32643}, {{1, 1}, 32642},    {{499, 399}, 32642},
        {{250, 10}, 32512},  {{1, 200}, 32644}, {{10, 399}, 32643},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.at.x) + "," + std::to_string(c.at.y));
        plat_displayMouse(WM_MOUSEMOVE, POINT{r.left + c.at.x, r.top + c.at.y}, 0);
        EXPECT_EQ(GetCursor(), LoadCursor(nullptr, MAKEINTRESOURCE(c.cursor)));
    }
    // While the button holds an edge, its arrows stay whatever it passes.
    display->steps.push_back([&] {
        // Forty pixels outside the window, where nothing of the frame lies below the pointer; the
        // cursor must still be the edge's while the button is down.
        plat_displayMouse(WM_MOUSEMOVE, POINT{r.right + 40, r.top + 250}, MK_LBUTTON);
        EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_SIZEWE));
    });
    display->steps.push_back([&] { plat_displayMouse(WM_LBUTTONUP, POINT{r.right + 40, r.top + 250}, 0); });
    plat_displayMouse(WM_MOUSEMOVE, POINT{r.right - 1, r.top + 250}, 0);
    plat_displayMouse(WM_LBUTTONDOWN, POINT{r.right - 1, r.top + 250}, MK_LBUTTON);
    pump();
    EXPECT_TRUE(display->steps.empty());
}

// The display again, its busy watch waiting `delay` for input.
void reinstall(FakeDisplay*& display, int delay)
{
    plat_setBusyCursorDelay(std::chrono::milliseconds(delay));
    auto fake = std::make_unique<FakeDisplay>();
    display = fake.get();
    plat_setDisplay(std::move(fake));
}

TEST_F(DisplayInput, AStepThatTakesNoInputForAWhileShowsTheWaitCursorUntilItTakesInputAgain)
{
    reinstall(display, 20);
    SetCursor(nullptr);
    SetCursor(LoadCursor(nullptr, IDC_IBEAM));
    // The step takes no input: the watch's thread shows the wait cursor.
    ASSERT_TRUE(display->awaitBusy());
    display->cursors.clear();
    // Input taken: the program's cursor again, once.
    pump();
    pump();
    // 32513 is IDC_IBEAM, the cursor the program had set. The second pump shows that it is put
    // back once and not at each look for input.
    EXPECT_EQ(display->cursors, (std::vector<WORD>{32513}));
}

TEST_F(DisplayInput, AProgramWaitingForInputShowsNoWaitCursor)
{
    // A second's delay: a test program descheduled under load must not look
    // busy before it waits.
    reinstall(display, 1000);
    display->steps.push_back([this] {
        // Sleeping inside the wait for longer than the watch's delay: if waiting counted as being
        // busy, the wait cursor would appear after 1000 of these 1500 ms.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        PostMessage(frame, WM_COMMAND, 2602, 0);
    });
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_COMMAND));
    EXPECT_EQ(display->busyCount(), 0);
}

TEST_F(DisplayInput, TheWheelGoesToTheWindowUnderThePointerThatScrollsElseToTheFocus)
{
    HWND list = CreateWindowEx(0, "listbox", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 10, 10, 150, 100, frame, nullptr,
                               nullptr, nullptr);
    for (int i = 0; i < 50; ++i)
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("row"));
    HWND field =
        CreateWindowEx(0, "edit", "", WS_CHILD | WS_VISIBLE, 200, 10, 150, 24, frame, nullptr, nullptr, nullptr);
    SetFocus(field);
    pump();
    // The index of the first row shown. From 0 one notch down gives 3, for three lines a notch.
    auto top = [list] { return SendMessage(list, LB_GETTOPINDEX, 0, 0); };
    plat_displayWheel(-WHEEL_DELTA, client(50, 50), 0);
    pump();
    EXPECT_EQ(top(), 3) << "the list under the pointer, though the field has the focus";
    plat_displayWheel(-WHEEL_DELTA, client(300, 200), 0);
    pump();
    EXPECT_EQ(top(), 3) << "over the frame, which does not scroll: to the focus, which does not either";
    // The pointer stays over the bare frame in the next notch, so the list can be reached through
    // the focus alone. That notch goes up and brings the top row back to 0.
    SetFocus(list);
    plat_displayWheel(WHEEL_DELTA, client(300, 200), 0);
    pump();
    EXPECT_EQ(top(), 0) << "to the focus";
    plat_displayWheel(-WHEEL_DELTA, client(50, 50), MK_CONTROL);
    pump();
    EXPECT_EQ(top(), 0) << "Ctrl with the wheel scrolls nothing";
}

TEST_F(DisplayInput, TheScreenStaysLiveWhileAPrintJobPumpsAndItsAbortDialogsCancelEndsIt)
{
    // Has to be there before the device context is made, as the printer is found by the name in
    // this file.
    writeFile(root() + "/printers.txt", kwbtest::kTestPrinter);
    HINSTANCE module = plat_moduleHandle("displaytest");
    plat_registerDialog(module, PlatDialog{"ABORTING",
                                           0,
                                           "Printing",
                                           WS_POPUP | WS_CAPTION | WS_VISIBLE,
                                           0,
                                           0,
                                           120,
                                           50,
                                           {DlgPushButton("Cancel", IDCANCEL, 35, 30, 50, 14)}});
    // Static because the dialog and abort procedures are plain callbacks that can capture nothing.
    // Set to false on its own line, since a static's initial value is given just once, however
    // often the test runs in one process.
    static bool cancelled;
    cancelled = false;
    HWND abortDialog = CreateDialogParam(
        module, "ABORTING", frame,
        [](HWND, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
            if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL)
                cancelled = true;
            return message == WM_INITDIALOG || message == WM_COMMAND;
        },
        0);
    ASSERT_NE(abortDialog, nullptr);
    HDC printer = CreateDC("kwbspool", "Test Printer", nullptr, nullptr);
    ASSERT_NE(printer, nullptr);
    DOCINFO info{sizeof(DOCINFO), "Plan", nullptr, nullptr, 0};
    ASSERT_GT(StartDoc(printer, &info), 0);
    // Called while the job prints, and the one place where messages are pumped meanwhile.
    // Returning FALSE ends the job, so the click has to travel from the queue through the dialog
    // procedure to `cancelled` within this loop.
    SetAbortProc(printer, [](HDC, int) -> BOOL {
        MSG msg;
        while (!cancelled && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        return !cancelled;
    });
    // The person clicks Cancel once the second page has ended.
    int ended = 0;
    RECT cancel;
    GetWindowRect(GetDlgItem(abortDialog, IDCANCEL), &cancel);
    POINT at{(cancel.left + cancel.right) / 2, (cancel.top + cancel.bottom) / 2};
    // Runs at each poll for input. The count makes the click come after the second page, and the
    // flag stops it from being repeated once the dialog has heard it.
    display->whilePumped = [&] {
        if (ended == 2 && !cancelled) {
            plat_displayMouse(WM_LBUTTONDOWN, at, MK_LBUTTON);
            plat_displayMouse(WM_LBUTTONUP, at, 0);
        }
    };
    int presentsBefore = display->presents;
    // Pages 1 and 2 end normally. During the third the abort procedure pumps, the click is made
    // and the job ends, so a page call fails and `ended` stays at 2. The 24 is a bound that lets
    // the test fail instead of running on if Cancel has no effect.
    for (int page = 1; page <= 24; ++page) {
        if (StartPage(printer) <= 0 || EndPage(printer) <= 0)
            break;
        ++ended;
        // A page takes its time.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    EXPECT_EQ(ended, 2);
    EXPECT_GT(display->presents, presentsBefore) << "the screen was shown while the job ran";
    std::string manifest = readFile(plat_spoolFolder(printer) + "/manifest");
    // The spool's own record must agree with the loop: two whole pages, and a status that tells an
    // aborted job from a finished one.
    EXPECT_NE(manifest.find("pages=2\nstatus=aborted"), std::string::npos) << manifest;
    DeleteDC(printer);
    DestroyWindow(abortDialog);
}

} // namespace display_test
