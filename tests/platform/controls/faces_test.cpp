// The faces of the standard buttons and the status window's part borders,
// as the screen shows them.
#include "plat/screen.h"

#include <gtest/gtest.h>

#include <string>

#include "plat/controls.h"
#include "plat/windows.h"
#include "support/ink.h"
#include "support/platform_root_fixture.h"
#include "support/scripted_user.h"
#include "support/test_window.h"

namespace {

// The tests share one pattern: make a control as a child of host, put it in a state, call
// plat_composeScreen, then compare screen pixels with system colours. The pixels come from the
// composed screen, so a change made after the last compose is not in what at() reads.
class Faces : public kwbtest::PlatformRootTest {
protected:
    kwbtest::ScriptedUser user;
    HWND host = nullptr;

    void SetUp() override
    {
        host = kwbtest::makeTestWindow("Faces");
        ASSERT_TRUE(host);
        // The size matters to the tests that use (300, 200) as a sample of the bare host: that
        // point has to lie inside the window and clear of the children.
        MoveWindow(host, 0, 0, 600, 400, TRUE);
    }

    // Takes the rectangle by its edges in host coordinates and turns it into the position and size
    // CreateWindow wants: {20, 20, 120, 44} gives a control 100 wide and 24 high.
    HWND child(const char* cls, const char* text, DWORD style, RECT r) const
    {
        return CreateWindow(cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                            host, nullptr, nullptr, nullptr);
    }

    // The screen's pixel at (x, y) of a window's client area.
    static COLORREF at(HWND w, int x, int y)
    {
        POINT p{x, y};
        // The lookup is by place, not by window: if another window covers this point, its pixel is
        // the one returned. The overlap tests below depend on that.
        ClientToScreen(w, &p);
        return plat_screenPixel(p.x, p.y);
    }

    // The pixels a black text inks.
    static int inkOf(HWND w, const RECT& r)
    {
        // Right and bottom are exclusive, as usual for a RECT. Each inked pixel adds one, so
        // callers compare with 0 and need not know the glyph shapes.
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += kwbtest::inked(at(w, x, y));
        return n;
    }

    // Counts only exact matches of the system colour within the half-open rectangle, so a blended
    // or nearby shade adds nothing.
    static int count(HWND w, const RECT& r, int sysColor)
    {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += at(w, x, y) == GetSysColor(sysColor);
        return n;
    }
};

TEST_F(Faces, PushButtonsShowTheirEdgeTheDefaultFrameAndThePressedShadow)
{
    // The colours are kept as COLOR_ indices and looked up with GetSysColor when compared, so the
    // table holds for whatever palette is in force.
    struct Case {
        const char* what;
        DWORD style;
        bool pushed;
        int corner; // (0, 0)
        int inner;  // (1, 1)
        int far;    // (w - 2, h - 2)
    } cases[] = {
        {"push button", BS_PUSHBUTTON, false, COLOR_3DLIGHT, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW},
        {"default", BS_DEFPUSHBUTTON, false, COLOR_WINDOWFRAME, COLOR_3DLIGHT, COLOR_3DDKSHADOW},
        {"pressed", BS_PUSHBUTTON, true, COLOR_WINDOWFRAME, COLOR_BTNSHADOW, COLOR_BTNSHADOW},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND b = child("BUTTON", "Cancel", c.style, RECT{20, 20, 120, 44});
        // BM_SETSTATE sets the pressed look directly, with no mouse involved. It has to come
        // before the compose for the screen to show it.
        if (c.pushed)
            SendMessage(b, BM_SETSTATE, TRUE, 0);
        plat_composeScreen();
        EXPECT_EQ(at(b, 0, 0), GetSysColor(c.corner));
        EXPECT_EQ(at(b, 1, 1), GetSysColor(c.inner));
        // The button is 100 by 24, so (w - 2, h - 2) is (98, 22), one pixel in from the
        // bottom-right corner.
        EXPECT_EQ(at(b, 98, 22), GetSysColor(c.far));
        EXPECT_EQ(at(b, 5, 12), GetSysColor(COLOR_BTNFACE)) << "the face";
        EXPECT_GT(inkOf(b, RECT{20, 4, 80, 20}), 0) << "the label in the middle";
        // The strip starts at 3 to leave out the edge pixels and stops at 16, short of where the
        // centred label begins.
        EXPECT_EQ(count(b, RECT{3, 3, 16, 21}, COLOR_BTNTEXT), 0) << "nothing at the sides";
        // The next case puts its button at the same place, so this one has to go first or the two
        // would overlap.
        DestroyWindow(b);
    }
}

TEST_F(Faces, AFocusedPushButtonShowsItsFocusRectangleDottedFromEachCorner)
{
    // Even and odd sides: the dots of each side start at its top or left end.
    const SIZE sizes[] = {{100, 24}, {101, 25}};
    for (const SIZE& size : sizes) {
        SCOPED_TRACE(std::to_string(size.cx) + " x " + std::to_string(size.cy));
        HWND b = child("BUTTON", "OK", BS_PUSHBUTTON, RECT{20, 20, 20 + size.cx, 20 + size.cy});
        // The focus rectangle is drawn for the button that has the focus, so the focus is set
        // before the screen is composed.
        SetFocus(b);
        plat_composeScreen();
        // Inside the black frame and the raised edge.
        const RECT focus{4, 4, size.cx - 4, size.cy - 4};
        int wrong = 0;
        for (int y = focus.top; y < focus.bottom; ++y)
            for (int x = focus.left; x < focus.right; ++x) {
                bool row = y == focus.top || y == focus.bottom - 1;
                bool column = x == focus.left || x == focus.right - 1;
                // Just the one-pixel outline is checked; what lies inside it, the label included,
                // is passed over.
                if (!row && !column)
                    continue;
                // A corner belongs to a row and a column, and is dotted if either side puts a dot
                // there. At 100 by 24 the top-right corner is 91 pixels along the row, which is
                // odd, but 0 down its column, so it is a dot. The bottom-right corner is 91 along
                // and 15 down, both odd, so it shows the face.
                bool dot = (row && (x - focus.left) % 2 == 0) || (column && (y - focus.top) % 2 == 0);
                // Gaps are checked as well as dots, so a solid line fails too. Mismatches are
                // summed to give one failure per size instead of one per pixel.
                wrong += at(b, x, y) != GetSysColor(dot ? COLOR_BTNTEXT : COLOR_BTNFACE);
            }
        EXPECT_EQ(wrong, 0);
        DestroyWindow(b);
    }
}

TEST_F(Faces, CheckBoxesAndRadioButtonsShowTheirMarkAsChecked)
{
    struct Case {
        DWORD style;
        UINT check;
        int size;    // of the mark
        RECT inside; // the mark's inside, from its top-left corner
        // 0 marks a case that expects no tick or dot, and the test below branches on it.
        int ink;     // of the tick or dot
    } cases[] = {
        {BS_AUTOCHECKBOX, BST_UNCHECKED, 13, {2, 2, 11, 11}, 0},
        {BS_AUTOCHECKBOX, BST_CHECKED, 13, {2, 2, 11, 11}, COLOR_WINDOWTEXT},
        {BS_AUTO3STATE, BST_INDETERMINATE, 13, {2, 2, 11, 11}, COLOR_BTNSHADOW},
        {BS_AUTORADIOBUTTON, BST_UNCHECKED, 12, {4, 4, 8, 8}, 0},
        {BS_AUTORADIOBUTTON, BST_CHECKED, 12, {4, 4, 8, 8}, COLOR_WINDOWTEXT},
    };
    constexpr int kHeight = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.style) + " checked " + std::to_string(c.check));
        HWND b = child("BUTTON", "Full Diagram", c.style, RECT{20, 20, 200, 20 + kHeight});
        SendMessage(b, BM_SETCHECK, c.check, 0);
        plat_composeScreen();
        // The mark is centred in the height: a 13-pixel box starts at (20 - 13) / 2 = 3 and a
        // 12-pixel circle at 4. It sits at the left edge, so the inside moves down only, and {2,
        // 2, 11, 11} becomes {2, 5, 11, 14}.
        const int top = (kHeight - c.size) / 2;
        RECT inside = c.inside;
        OffsetRect(&inside, 0, top);
        // Both possible mark colours are added up, so an empty mark must show neither the checked
        // nor the indeterminate one.
        const int ink = count(b, inside, COLOR_WINDOWTEXT) + count(b, inside, COLOR_BTNSHADOW);
        if (c.ink) {
            EXPECT_GT(count(b, inside, c.ink), 0) << "the mark";
        } else {
            EXPECT_EQ(ink, 0) << "an empty mark";
            EXPECT_EQ(at(b, inside.left + 2, inside.top + 2), GetSysColor(COLOR_WINDOW));
        }
        // A sunken rim: the shadow on its top-left side.
        EXPECT_EQ(at(b, c.size / 2, top), GetSysColor(COLOR_BTNSHADOW));
        // Four pixels separate the mark from the label, so the label is looked for from c.size + 4
        // on.
        EXPECT_EQ(count(b, RECT{c.size, 0, c.size + 4, kHeight}, COLOR_BTNTEXT), 0) << "the gap";
        EXPECT_GT(inkOf(b, RECT{c.size + 4, 0, 180, kHeight}), 0) << "the label";
        DestroyWindow(b);
    }
}

TEST_F(Faces, AGroupBoxFramesTheControlsBeneathItWithoutHidingThem)
{
    // As in a dialog template: the group box first, so on top of its radio
    // buttons, with a parent that is not the button face.
    HWND group = child("BUTTON", "Format", BS_GROUPBOX, RECT{10, 10, 210, 110});
    HWND radio = child("BUTTON", "One Page", BS_AUTORADIOBUTTON, RECT{20, 40, 150, 60});
    SendMessage(radio, BM_SETCHECK, BST_CHECKED, 0);
    plat_composeScreen();
    // The 12-pixel mark starts at row 4 and its dot covers columns 4 to 7 and rows 8 to 11, so (5,
    // 9) is within it. The point also lies under the group box, which would hide it if it painted
    // its inside.
    EXPECT_EQ(at(radio, 5, 9), GetSysColor(COLOR_WINDOWTEXT)) << "the radio button's dot shows";
    EXPECT_GT(inkOf(radio, RECT{16, 0, 130, 20}), 0) << "and its label";
    // (180, 80) is inside the group box but right of the radio button, which ends at 150; (300,
    // 200) is outside both.
    EXPECT_EQ(at(host, 180, 80), at(host, 300, 200)) << "the host shows inside the frame";
    // The etched frame: shadow, then highlight inside it.
    const int middle = 60;
    EXPECT_EQ(at(group, 0, middle), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(at(group, 1, middle), GetSysColor(COLOR_BTNHIGHLIGHT));
    // The box is 200 by 100. The shadow outline runs from 0 to 198 across and to 98 down, with the
    // highlight one pixel further right and down, hence 199 and 99 at the far sides.
    EXPECT_EQ(at(group, 198, middle), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(at(group, 100, 98), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(at(group, 100, 99), GetSysColor(COLOR_BTNHIGHLIGHT));
    // The top line of the frame runs through the middle of the label's height, not along the
    // window's top edge.
    const int line = PLAT_FONT_CY / 2;
    // The label is measured, not assumed, so the expected gap follows the width of the font.
    HDC measure = CreateCompatibleDC(nullptr);
    SIZE label{};
    GetTextExtentPoint32(measure, "Format", 6, &label);
    DeleteDC(measure);
    EXPECT_EQ(at(group, 150, line), GetSysColor(COLOR_BTNSHADOW)) << "the top line beyond the label";
    // The text starts at 8 and the gap leaves two pixels on either side of it, so one row of
    // pixels from 6 to label.cx + 10 must hold no shadow.
    EXPECT_EQ(count(group, RECT{6, line, 8 + label.cx + 2, line + 1}, COLOR_BTNSHADOW), 0) << "broken by the label";
    EXPECT_GT(inkOf(group, RECT{8, 0, 8 + label.cx, PLAT_FONT_CY}), 0) << "the label";
}

TEST_F(Faces, AStaticFrameIsItsOutlineAndTheControlsInsideItShow)
{
    // Made first, so on top of the text inside it, as in a template.
    HWND etched = child(WC_STATIC, "", SS_ETCHEDFRAME, RECT{10, 10, 210, 110});
    HWND black = child(WC_STATIC, "", SS_BLACKFRAME, RECT{300, 10, 400, 60});
    HWND text = child(WC_STATIC, "Inside", 0, RECT{20, 40, 150, 60});
    plat_composeScreen();
    EXPECT_GT(inkOf(text, RECT{0, 0, 130, 20}), 0) << "the text inside shows";
    // The same two sample points as for the group box: one inside the etched frame and right of
    // the text, one clear of the three controls.
    EXPECT_EQ(at(host, 180, 80), at(host, 300, 200)) << "the host shows inside the frame";
    EXPECT_EQ(at(etched, 0, 50), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(at(etched, 1, 50), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(at(etched, 100, 98), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(at(etched, 100, 99), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(at(black, 0, 20), GetSysColor(COLOR_WINDOWFRAME));
    // (50, 20) in the black frame is well away from its outline, so it must match the bare host.
    EXPECT_EQ(at(black, 50, 20), at(host, 300, 200)) << "a frame is not filled";
}

TEST_F(Faces, StatusPartsShowTheBorderOfTheirTypeOnTheirRectangle)
{
    struct Case {
        const char* what;
        UINT type;
        int topLeft; // 0: no border, the face
        int bottomRight;
    } cases[] = {
        {"sunken", 0, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT},
        {"pop-out", SBT_POPOUT, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW},
        {"none", SBT_NOBORDERS, COLOR_BTNFACE, COLOR_BTNFACE},
    };
    // The empty rectangle is enough because a status window works out its own place and height
    // within its parent.
    HWND status = child(STATUSCLASSNAME, "", 0, RECT{0, 0, 0, 0});
    // These are the right edges of the three parts; -1 carries the last one to the window's right
    // end. The middle part, index 1, is the one tested.
    INT edges[] = {200, 320, -1};
    SendMessage(status, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(edges));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The low byte of wParam is the part and the bits above it the border type. Each message
        // replaces the type, so one status window serves the three cases.
        SendMessage(status, SB_SETTEXT, 1 | c.type, reinterpret_cast<LPARAM>("Standalone"));
        plat_composeScreen();
        RECT r;
        SendMessage(status, SB_GETRECT, 1, reinterpret_cast<LPARAM>(&r));
        // The part before ends at 200 and a two-pixel gap follows, so this one starts at 202.
        // Pixel r.left - 1, checked below, falls in that gap.
        EXPECT_EQ(r.left, 202);
        EXPECT_EQ(r.right, 320);
        EXPECT_EQ(at(status, r.left, r.top), GetSysColor(c.topLeft));
        // One row above the last, because the bottom row belongs to the bottom-right border.
        EXPECT_EQ(at(status, r.left, r.bottom - 2), GetSysColor(c.topLeft));
        EXPECT_EQ(at(status, r.right - 1, r.bottom - 1), GetSysColor(c.bottomRight));
        EXPECT_EQ(at(status, r.left - 1, r.top + 2), GetSysColor(COLOR_BTNFACE)) << "the gap before it";
        // The rectangle is drawn in by one pixel a side to keep the border out of the ink count.
        EXPECT_GT(inkOf(status, RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}), 0);
    }
}

} // namespace
