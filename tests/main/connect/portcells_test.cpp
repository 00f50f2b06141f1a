// The port matrix's cell controls, checked as drawing records: the pair's
// symbols by their facts, letters and colours, the empty grid, the two
// legends, the attribute columns and their header, and the matrix's tip on
// the virtual clock; on the small connection model with CFG1 of director 1A
// open for editing.
#include "main/connect/portcells.h"

#include <gtest/gtest.h>

#include <plat/driver.h>
#include <plat/menu.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "dcfgdlg_fixture.h"
#include "di/cmatrix.h"
#include "main/dir/dcfgdraw.h"
#include "support/memory_dc.h"
#include "support/virtual_clock.h"

namespace maintest {
namespace {

using CellRecords = std::vector<PlatDrawRecord>;

// The pen colour expected wherever an unblocked case below carries the permitted fact. Cases
// without that fact expect kSymbolBlack, or the highlight text colour when selected.
constexpr COLORREF kPermittedGreen = RGB(0, 255, 0);
constexpr COLORREF kSymbolBlack = RGB(0, 0, 0);
// A 30 by 30 cell at the origin, so its centre is 15,15. symbolBox and the band positions 9, 13,
// 17 and 21 in the symbol test are worked out from that centre and have to change with this size.
constexpr RECT kPairCell{0, 0, 30, 30};

// Filters by drawing operation and keeps the recording order. The tests depend on that order when
// they take the first fill as the background and later fills as what was drawn over it.
CellRecords recordsOfOp(const CellRecords& records, PlatDrawOp op)
{
    CellRecords out;
    std::copy_if(records.begin(), records.end(), std::back_inserter(out),
                 [op](const PlatDrawRecord& r) { return r.op == op; });
    return out;
}

// RECT is a plain Windows structure without an equality operator, so the four edges are compared
// one by one.
bool sameCellRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Turns a rectangle into text such as "0,0,30,30". A failed comparison then prints readable edges,
// and lists of rectangles can be sorted and compared as strings.
std::string cellRectText(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

std::vector<std::string> cellRects(const CellRecords& records)
{
    std::vector<std::string> out;
    for (const PlatDrawRecord& r : records)
        out.push_back(cellRectText(r.rect));
    return out;
}

// The focus frame's runs: dotted and inverting.
CellRecords focusFrameRuns(const CellRecords& records)
{
    CellRecords out;
    // All three conditions are needed: an outline drawn as a polyline with a plain pen, or without
    // inversion, is not taken for the focus frame.
    std::copy_if(records.begin(), records.end(), std::back_inserter(out), [](const PlatDrawRecord& r) {
        return r.op == PLAT_DRAW_POLYLINE && r.rop2 == R2_NOT && r.pen.style == PS_DOT;
    });
    return out;
}

// The pixel box of the focus frame: its horizontal runs give the left and
// right edges and the top and bottom rows.
RECT focusFrameBounds(const CellRecords& records)
{
    // Starts inside out, so the first horizontal run sets all four edges. If no run is found the
    // extreme values stay, and a comparison with a real box fails visibly.
    RECT b{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (const PlatDrawRecord& r : focusFrameRuns(records)) {
        // Vertical runs are skipped; the horizontal ones already span the full width and give the
        // top and bottom rows.
        if (r.rect.top != r.rect.bottom)
            continue;
        b.left = std::min(b.left, r.rect.left);
        b.right = std::max(b.right, r.rect.right);
        b.top = std::min(b.top, r.rect.top);
        // A run in pixel row y covers y up to y + 1, so the exclusive bottom is one more than the
        // row: a lowest run in row 27 gives a bottom of 28.
        b.bottom = std::max(b.bottom, r.rect.top + 1);
    }
    return b;
}

// Gives the tests a director open for editing, fresh drawing resources and the five registered
// control classes. Cells are painted straight into a memory DC through recordsOf; a window is made
// only where a control object is needed, and TearDown destroys it.
class PortCellsTest : public SwitchConfigDialogTest {
protected:
    void SetUp() override
    {
        // The base comes first because the director that the matrix is bound to below belongs to
        // its model.
        SwitchConfigDialogTest::SetUp();
        dcfg_createDrawingResources(memory.dc());
        // The widths are kept in the class, not in a control, so those measured by an earlier test
        // would otherwise still be in force here.
        PortAttributes::forgetColumnWidths();
        matrix.setDir(model.dir1A);
        // The braced list takes a single element type, so the create functions must all share one
        // signature. A control class added here has to follow it.
        for (auto [name, factory] : {std::pair{PORTCELLS_MATRIX_CLASS, &PortMatrix::create},
                                     std::pair{PORTCELLS_LEGEND_CLASS, &MatrixLegend::create},
                                     std::pair{PORTCELLS_ATTRIBUTES_CLASS, &PortAttributes::create},
                                     std::pair{PORTCELLS_NUMBERS_CLASS, &PortNumberLegend::create},
                                     std::pair{PORTCELLS_ATTR_LEGEND_CLASS, &PortAttrLegend::create}})
            WinControl::registerWindowClass(name, factory);
    }
    void TearDown() override
    {
        // The windows go first, while the drawing resources and the base fixture's parent window
        // still exist; the rest is undone in the reverse order of SetUp.
        for (HWND w : made_)
            DestroyWindow(w);
        PortAttributes::forgetColumnWidths();
        dcfg_releaseDrawingResources();
        SwitchConfigDialogTest::TearDown();
    }
    // Creates a visible child of the fixture's window and returns the control object behind the
    // handle. The class name must be the one registered for Control in SetUp, since the cast
    // relies on it. The fixture keeps the handle and destroys the window, so a test must not do
    // so.
    template <typename Control> Control& make(const char* className, int width, int height)
    {
        const HWND w = CreateWindowEx(0, className, "", WS_CHILD | WS_VISIBLE, 10, 10, width, height, window(), nullptr,
                                      main_getModule(), nullptr);
        made_.push_back(w);
        return *dynamic_cast<Control*>(WinControl::fromHwnd(w));
    }
    // What painting one cell records on a fresh memory DC.
    template <typename Paint> CellRecords recordsOf(Paint paint)
    {
        // A new DC for each call means the records hold what this one paint drew and nothing from
        // an earlier cell. They are copied into the result before the DC goes away.
        kwbtest::MemoryDc dc(100, 100);
        paint(dc.dc());
        return plat_dcRecords(dc.dc());
    }
    // The symbols are sized by the letter width of the current drawing resources, so this is
    // meaningful only after SetUp has created them.
    static int symbolSize() { return dcfg_getMetric(DCFG_METRIC_LETTER_WIDTH); }
    // The symbol's box in kPairCell, inflated.
    static RECT symbolBox(int by)
    {
        // Half the size is rounded down, so an odd symbol has its extra pixel at the right and
        // bottom. With a size of 13 and an inflation of 3 the box runs from 15 - 6 - 3 = 6 to 15 -
        // 6 + 13 + 3 = 25, which is 19 pixels or 13 + 2 * 3.
        const int s = symbolSize();
        return RECT{15 - s / 2 - by, 15 - s / 2 - by, 15 - s / 2 + s + by, 15 - s / 2 + s + by};
    }

    // Used for creating the resources and measuring text; the painting under test goes to the DCs
    // of recordsOf instead.
    kwbtest::MemoryDc memory{64, 64};
    // SetUp binds it to director 1A. The pair tests read facts and letters through it, and the tip
    // fixture hands its address to the grid, so it must outlive the grid's use of it.
    ConnectionMatrix matrix{true, true};

private:
    // Handles from make, destroyed in TearDown.
    std::vector<HWND> made_;
};

TEST_F(PortCellsTest, ThePairsSymbolsFollowItsFacts)
{
    // How the ring is expected to be interrupted: hash means two vertical and two horizontal bands
    // across it, cross means one of each, and whole means no band at all.
    enum class Ring { none, whole, hash, cross };
    enum class Square { none, whole, cross };
    struct Case {
        const char* what;
        PortPairFacts facts;
        bool selected;
        Ring ring;
        Square square;
        COLORREF symbol;
    };
    // Facts not named in an initializer are false, so each set states exactly what its case turns
    // on. The designators must keep the order in which PortPairFacts declares its members.
    PortPairFacts dynamicOnRoute{.dynamicHop = true, .permitted = true, .onDefinedRoute = true};
    PortPairFacts dynamicManaged{.dynamicHop = true, .managedOnly = true, .onDefinedRoute = true};
    PortPairFacts dynamicOffRoute{.dynamicHop = true};
    PortPairFacts dedicatedOnRoute{.dedicatedHop = true, .permitted = true, .onDefinedRoute = true};
    PortPairFacts dedicatedOffRoute{.dedicatedHop = true, .permitted = true};
    // Used with the selection on and with the permitted fact set, so the grey symbol expected for
    // it shows that blocking outranks both the highlight colour and the green.
    PortPairFacts blockedDynamic{.dynamicHop = true, .permitted = true, .onDefinedRoute = true, .blocked = true};
    const COLORREF highlightText = GetSysColor(COLOR_HIGHLIGHTTEXT);
    const Case cases[] = {
        {"dynamic, also unmanaged", dynamicOnRoute, false, Ring::whole, Square::none, kPermittedGreen},
        {"dynamic, managed only", dynamicManaged, false, Ring::hash, Square::none, kSymbolBlack},
        {"dynamic, managed only, selected", dynamicManaged, true, Ring::hash, Square::none, highlightText},
        {"dynamic, off route", dynamicOffRoute, false, Ring::cross, Square::none, kSymbolBlack},
        {"dedicated hop", dedicatedOnRoute, false, Ring::none, Square::whole, kPermittedGreen},
        {"dedicated hop, off route", dedicatedOffRoute, false, Ring::none, Square::cross, kPermittedGreen},
        {"blocked", blockedDynamic, true, Ring::whole, Square::none, GetSysColor(COLOR_GRAYTEXT)},
    };
    // The ring's box is three pixels larger than the symbol on each side, the hop square's two.
    // The dedication square of the next test is not inflated.
    const RECT ringBox = symbolBox(3);
    const RECT squareBox = symbolBox(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CellRecords records =
            recordsOf([&](HDC dc) { portmatrix_paintPair(dc, kPairCell, c.facts, 0, c.selected, false); });
        const CellRecords fills = recordsOfOp(records, PLAT_DRAW_FILL);
        ASSERT_FALSE(fills.empty());
        EXPECT_TRUE(sameCellRect(fills[0].rect, kPairCell)) << "the background first";
        EXPECT_EQ(fills[0].brush.patterned, c.facts.blocked);
        // A blocked cell has a patterned background, so a plain system colour is expected of the
        // unblocked cells alone.
        if (!c.facts.blocked) {
            EXPECT_EQ(fills[0].color, GetSysColor(c.selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
        }
        const CellRecords rings = recordsOfOp(records, PLAT_DRAW_ELLIPSE);
        const CellRecords squares = recordsOfOp(records, PLAT_DRAW_RECTANGLE);
        // Assertions rather than expectations, because the shape is indexed below and must exist.
        ASSERT_EQ(rings.size(), c.ring == Ring::none ? 0u : 1u);
        ASSERT_EQ(squares.size(), c.square == Square::none ? 0u : 1u);
        const CellRecords& shape = rings.empty() ? squares : rings;
        ASSERT_EQ(shape.size(), 1u);
        EXPECT_TRUE(sameCellRect(shape[0].rect, rings.empty() ? squareBox : ringBox)) << cellRectText(shape[0].rect);
        EXPECT_EQ(shape[0].pen.width, 2);
        EXPECT_EQ(shape[0].pen.color, c.symbol);
        // The null brush leaves the inside of the shape alone, so the background and a letter's
        // place are not painted over.
        EXPECT_TRUE(shape[0].brush.null);
        // The cuts: bands of the background after the background itself.
        std::vector<std::string> bands = cellRects(CellRecords(fills.begin() + 1, fills.end()));
        // The order in which the bands are drawn does not matter, so both lists are sorted as text
        // before they are compared.
        std::sort(bands.begin(), bands.end());
        std::vector<std::string> expected;
        const RECT box = shape[0].rect;
        // The bands run two pixels past the shape's box at both ends, which takes them across the
        // whole two-pixel outline.
        const RECT cutBox{box.left - 2, box.top - 2, box.right + 2, box.bottom + 2};
        // The hash bands are two pixels wide and lie evenly about the centre: 9 to 11 is 15 - 6 to
        // 15 - 4, and 19 to 21 is 15 + 4 to 15 + 6. The cross below uses one four-pixel band, 13
        // to 17, in each direction. With neither, the expected list stays empty and any band is a
        // failure.
        if (c.ring == Ring::hash)
            expected = {
                cellRectText({9, cutBox.top, 11, cutBox.bottom}), cellRectText({19, cutBox.top, 21, cutBox.bottom}),
                cellRectText({cutBox.left, 9, cutBox.right, 11}), cellRectText({cutBox.left, 19, cutBox.right, 21})};
        if (c.ring == Ring::cross || c.square == Square::cross)
            expected = {cellRectText({13, cutBox.top, 17, cutBox.bottom}),
                        cellRectText({cutBox.left, 13, cutBox.right, 17})};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(bands, expected);
        // A cut looks like a gap only when it repeats the cell's own background. In the selected
        // managed-only case the bands must therefore have the highlight colour, not the window
        // colour.
        for (auto it = fills.begin() + 1; it != fills.end(); ++it) {
            EXPECT_EQ(it->brush.patterned, c.facts.blocked) << "cut in the background";
            EXPECT_EQ(it->color, fills[0].color);
        }
    }
}

TEST_F(PortCellsTest, ADedicationIsAFilledSquareAndTheLettersColourFollowsSelectionDedicationAndBlocking)
{
    // The letter and square members are system colour indexes, resolved with GetSysColor when
    // compared. The square can be -1 because COLOR_ indexes start at 0.
    struct Case {
        bool selected;
        bool dedicated;
        bool blocked;
        int letter;
        int square; // -1 none
    };
    // A dedication swaps the letter with its surroundings: unselected it is highlight text on a
    // window text square, selected the reverse. Blocking turns the letter grey, but with a
    // dedication it is the square that turns grey and the letter keeps the highlight text colour.
    const Case cases[] = {
        {false, false, false, COLOR_WINDOWTEXT, -1},
        {true, false, false, COLOR_HIGHLIGHTTEXT, -1},
        {false, true, false, COLOR_HIGHLIGHTTEXT, COLOR_WINDOWTEXT},
        {true, true, false, COLOR_WINDOWTEXT, COLOR_HIGHLIGHTTEXT},
        {false, false, true, COLOR_GRAYTEXT, -1},
        {false, true, true, COLOR_HIGHLIGHTTEXT, COLOR_GRAYTEXT},
    };
    for (const Case& c : cases) {
        // The trace shows the three flags as digits, for example "010" for a pair that is
        // dedicated only.
        SCOPED_TRACE(std::to_string(c.selected) + std::to_string(c.dedicated) + std::to_string(c.blocked));
        const PortPairFacts facts{.dedicated = c.dedicated, .blocked = c.blocked};
        const CellRecords records =
            recordsOf([&](HDC dc) { portmatrix_paintPair(dc, kPairCell, facts, 'A', c.selected, false); });
        const CellRecords texts = recordsOfOp(records, PLAT_DRAW_TEXT);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, "A");
        EXPECT_EQ(texts[0].color, GetSysColor(c.letter));
        EXPECT_EQ(texts[0].bkMode, TRANSPARENT);
        EXPECT_EQ(texts[0].font.weight, FW_BOLD);
        const CellRecords fills = recordsOfOp(records, PLAT_DRAW_FILL);
        // The first fill is the background; a dedication adds a second one on top, and no other
        // fill is allowed.
        ASSERT_EQ(fills.size(), c.square < 0 ? 1u : 2u);
        if (c.square >= 0) {
            EXPECT_TRUE(sameCellRect(fills[1].rect, symbolBox(0)));
            EXPECT_EQ(fills[1].color, GetSysColor(c.square));
        }
    }
    // No letter, no text; grid lines at the right and bottom edges.
    const CellRecords plain = recordsOf([&](HDC dc) { portmatrix_paintPair(dc, kPairCell, {}, 0, true, false); });
    EXPECT_TRUE(recordsOfOp(plain, PLAT_DRAW_TEXT).empty());
    const CellRecords lines = recordsOfOp(plain, PLAT_DRAW_LINE);
    // The lines occupy the cell's last pixel column and row, 29 of 0 to 29, so neighbouring cells
    // do not draw over one another's lines.
    EXPECT_EQ(cellRects(lines), (std::vector<std::string>{"29,0,29,30", "0,29,30,29"}));
    for (const PlatDrawRecord& l : lines)
        EXPECT_EQ(l.pen.color, GetSysColor(COLOR_HIGHLIGHTTEXT));
    // The focus frame one pixel inside at the top left, two at the bottom right.
    const CellRecords focused = recordsOf([&](HDC dc) { portmatrix_paintPair(dc, kPairCell, {}, 0, false, true); });
    // Column and row 29 belong to the grid lines, which is why the frame ends at 28 here, while in
    // an empty grid, which has no such lines, it reaches 29.
    EXPECT_EQ(cellRectText(focusFrameBounds(focused)), "1,1,28,28");
}

TEST_F(PortCellsTest, ThePairsFactsAndLetterComeFromTheWorkingCopy)
{
    // Nothing is saved here: the state, dedication and block are set in the configuration open for
    // editing, and the matrix has to reflect them at once.
    dircfg_setPortConnectionState(0x05, 0x07, 'P');
    dircfg_setPortDedicated(0x05, true, 0x07);
    dircfg_setPortBlocked(0x09, true);
    EXPECT_EQ(portmatrix_pairLetter(matrix, 0x05, 0x07), 'P');
    // The value 0 is what portmatrix_paintPair takes as "draw no text", so the default state
    // leaves the cell without a letter.
    EXPECT_EQ(portmatrix_pairLetter(matrix, 0x05, 0x08), 0) << "the default shows no letter";
    // A port paired with itself gives a slash instead of a connection state, except in the
    // fibre-channel case at the end.
    EXPECT_EQ(portmatrix_pairLetter(matrix, 0x05, 0x05), '/');
    EXPECT_TRUE(portmatrix_pairFacts(matrix, 0x05, 0x07).dedicated);
    EXPECT_TRUE(portmatrix_pairFacts(matrix, 0x07, 0x05).dedicated) << "a dedication binds both ports";
    EXPECT_FALSE(portmatrix_pairFacts(matrix, 0x05, 0x06).dedicated);
    // Blocking belongs to one port but shows in pairs on either side of it, whether port 09 is
    // given first or second.
    EXPECT_TRUE(portmatrix_pairFacts(matrix, 0x09, 0x05).blocked);
    EXPECT_TRUE(portmatrix_pairFacts(matrix, 0x05, 0x09).blocked);
    EXPECT_FALSE(portmatrix_pairFacts(matrix, 0x05, 0x06).blocked);
    // A fibre-channel director shows the diagonal's state.
    std::strcpy(model.dir1A->lpHSwitch->ulSwitchUnit, "6512");
    // With the unit type changed, the state stored for the port with itself comes through where
    // the slash stood before.
    dircfg_setPortConnectionState(0x05, 0x05, 'A');
    EXPECT_EQ(portmatrix_pairLetter(matrix, 0x05, 0x05), 'A');
    std::strcpy(model.dir1A->lpHSwitch->ulSwitchUnit, "9032");
}

TEST_F(PortCellsTest, AnEmptyGridOutlinesTheCellAndDrawsOnlyTheFocusFrame)
{
    // None of the four controls is given dimensions, so the cell 0,0 painted below does not exist
    // in any of them and takes the empty-grid path.
    PortMatrix& grid = make<PortMatrix>(PORTCELLS_MATRIX_CLASS, 100, 100);
    MatrixLegend& legend = make<MatrixLegend>(PORTCELLS_LEGEND_CLASS, 100, 40);
    PortAttributes& attributes = make<PortAttributes>(PORTCELLS_ATTRIBUTES_CLASS, 100, 40);
    PortNumberLegend& numbers = make<PortNumberLegend>(PORTCELLS_NUMBERS_CLASS, 40, 100);
    // The list type is spelled out because the four pointers have different types; naming the
    // common base lets one loop call paintCell on them all.
    for (MatrixList* list : std::initializer_list<MatrixList*>{&grid, &legend, &attributes, &numbers}) {
        const CellRecords records = recordsOf([&](HDC dc) { list->paintCell(dc, kPairCell, 0, 0, false, true); });
        const CellRecords frames = recordsOfOp(records, PLAT_DRAW_RECTANGLE);
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_TRUE(sameCellRect(frames[0].rect, kPairCell));
        EXPECT_EQ(frames[0].pen.color, GetSysColor(COLOR_WINDOW));
        EXPECT_EQ(cellRectText(focusFrameBounds(records)), "1,1,29,29");
        // One outline plus the runs of the focus frame accounts for every record, so a background
        // fill, text or grid line would make the count too high.
        EXPECT_EQ(records.size(), 1 + focusFrameRuns(records).size()) << "nothing else";
    }
}

TEST_F(PortCellsTest, TheLegendsShowTheAddressAndTheStripItsShortConnectionText)
{
    // The connection is added to the model first, since the strip's second line is looked up from
    // it. The check below makes sure the text is not empty, as the test would otherwise have
    // nothing to find.
    changeModel([&] { model.ctcPair(true); });
    char shortText[64] = {};
    dircfg_getPortShortConnectionText(0x05, shortText, sizeof shortText);
    ASSERT_STRNE(shortText, "") << "port 05 is cabled to CHPID 30";
    MatrixLegend& strip = make<MatrixLegend>(PORTCELLS_LEGEND_CLASS, 200, 40);
    // One row of two columns: port 05 with a connection and port 09 without one.
    strip.setDimensions(1, 2);
    strip.setCellObject(0, 0, 0x05);
    strip.setCellObject(0, 1, 0x09);
    const RECT cell{0, 0, 60, 30};
    const CellRecords top = recordsOf([&](HDC dc) { strip.paintCell(dc, cell, 0, 0, false, false); });
    const CellRecords texts = recordsOfOp(top, PLAT_DRAW_TEXT);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "05");
    EXPECT_EQ(texts[0].rect.top, 0);
    // The tolerance of one pixel allows for a text whose width is odd and cannot be centred
    // exactly in 60 pixels.
    EXPECT_NEAR((texts[0].rect.left + texts[0].rect.right) / 2.0, 30, 1) << "centred";
    EXPECT_EQ(texts[1].text, shortText);
    EXPECT_EQ(texts[1].rect.top, texts[0].rect.bottom) << "one line lower";
    // The strip draws a line at the cell's right edge and none at the bottom; the column of port
    // numbers further down does the opposite.
    EXPECT_EQ(cellRects(recordsOfOp(top, PLAT_DRAW_LINE)), std::vector<std::string>{"59,0,59,30"});
    const CellRecords unconnected = recordsOf([&](HDC dc) { strip.paintCell(dc, cell, 0, 1, false, false); });
    EXPECT_EQ(recordsOfOp(unconnected, PLAT_DRAW_TEXT).size(), 1u) << "nothing for an empty text";

    PortNumberLegend& numbers = make<PortNumberLegend>(PORTCELLS_NUMBERS_CLASS, 40, 200);
    numbers.setDimensions(1, 1);
    numbers.setCellObject(0, 0, 0x3A);
    const CellRecords number = recordsOf([&](HDC dc) { numbers.paintCell(dc, RECT{0, 0, 40, 20}, 0, 0, true, false); });
    const CellRecords numberTexts = recordsOfOp(number, PLAT_DRAW_TEXT);
    ASSERT_EQ(numberTexts.size(), 1u);
    EXPECT_EQ(numberTexts[0].text, "3A");
    EXPECT_EQ(numberTexts[0].color, GetSysColor(COLOR_HIGHLIGHTTEXT));
    EXPECT_NEAR((numberTexts[0].rect.left + numberTexts[0].rect.right) / 2.0, 20, 1);
    EXPECT_NEAR((numberTexts[0].rect.top + numberTexts[0].rect.bottom) / 2.0, 10, 1);
    EXPECT_EQ(cellRects(recordsOfOp(number, PLAT_DRAW_LINE)), std::vector<std::string>{"0,19,40,19"});
    // Too narrow: the text starts at the cell's left edge.
    const CellRecords narrow = recordsOf([&](HDC dc) { numbers.paintCell(dc, RECT{0, 0, 4, 4}, 0, 0, false, false); });
    // Plain centring would start a 12-pixel text in this 4-pixel cell at (4 - 12) / 2 = -4 and
    // lose its first digit, so the start must stop at 0 in both directions.
    EXPECT_EQ(recordsOfOp(narrow, PLAT_DRAW_TEXT)[0].rect.left, 0);
    EXPECT_EQ(recordsOfOp(narrow, PLAT_DRAW_TEXT)[0].rect.top, 0);
}

TEST_F(PortCellsTest, TheAttributeColumnsAreMeasuredOnceFromTheirHeadersAndMinimumWidths)
{
    const HDC dc = memory.dc();
    // Measures with the font chosen by the given function and puts the DC's own font back, so one
    // measurement does not affect the next.
    const auto width = [dc](void (*select)(HDC), const char* text) {
        select(dc);
        SIZE size{};
        GetTextExtentPoint32(dc, text, static_cast<int>(std::strlen(text)), &size);
        dcfg_restoreFont(dc);
        return static_cast<int>(size.cx);
    };
    const int blank = width(dcfg_selectAttributeFont, " ");
    const int letter = width(dcfg_selectAttributeFont, "X");
    PortAttributes::computeColumnWidths(dc);
    const struct {
        const char* header;
        int characters;
    } columns[] = {{"Name", 24}, {"Blkd", 1}, {"Ded", 2}, {"Connected to", 30}};
    int total = 0;
    for (int c = 0; c < 4; ++c) {
        // A column takes the larger of its header and its minimum number of characters, with a
        // blank on either side of both. With a blank of 4 and a letter of 8, "Name" needs at least
        // 2 * 4 + 24 * 8 = 200, while "Ded" needs 24 and a header 22 pixels wide wins with 30.
        const int expected = std::max(width(dcfg_selectLegendFont, columns[c].header) + 2 * blank,
                                      2 * blank + columns[c].characters * letter);
        EXPECT_EQ(PortAttributes::getColumnWidth(c), expected) << columns[c].header;
        EXPECT_STREQ(PortAttrLegend::getColumnName(c), columns[c].header);
        total += expected;
    }
    EXPECT_EQ(PortAttributes::getTotalWidth(), total);
    EXPECT_EQ(PortAttributes::getMargin(), blank);
    // Larger fonts later change nothing.
    const HFONT big = CreateFont(40, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
    const HGDIOBJ old = SelectObject(dc, big);
    // The resources are created again while the large font is selected. The assertion that follows
    // proves the attribute font really changed; without it the equal total below would say
    // nothing.
    dcfg_createDrawingResources(dc);
    ASSERT_NE(width(dcfg_selectAttributeFont, "X"), letter);
    PortAttributes::computeColumnWidths(dc);
    EXPECT_EQ(PortAttributes::getTotalWidth(), total);
    // The old font is selected back first because GDI does not delete a font that is still
    // selected into a DC.
    SelectObject(dc, old);
    DeleteObject(big);
}

TEST_F(PortCellsTest, TheAttributeCellShowsNameBlockedPartnerAndConnectionInItsColumns)
{
    dircfg_setPortName(0x05, "Tape one");
    dircfg_setPortBlocked(0x05, true);
    dircfg_setPortDedicated(0x05, true, 0x0A);
    EXPECT_EQ(PortAttributes::getAttributeText(0, 0x05), "Tape one");
    EXPECT_EQ(PortAttributes::getAttributeText(1, 0x05), "B");
    EXPECT_EQ(PortAttributes::getAttributeText(2, 0x05), "0A");
    EXPECT_EQ(PortAttributes::getAttributeText(3, 0x3F), portcell_connectionText(0x3F));
    // Starts at column 1: blocked, partner and connection are empty for port 09, and its name is
    // left out of the check.
    for (int c = 1; c < 4; ++c)
        EXPECT_EQ(PortAttributes::getAttributeText(c, 0x09), "") << c;

    PortAttributes& grid = make<PortAttributes>(PORTCELLS_ATTRIBUTES_CLASS, 300, 100);
    grid.setDimensions(1, 1);
    grid.setCellObject(0, 0, 0x05);
    // Clears port 05 again. The dedication in particular has to go, because a dedication binds
    // both ports and 0A is given to 3F just below.
    dircfg_setPortName(0x05, "");
    dircfg_setPortDedicated(0x05, false, -1);
    dircfg_setPortBlocked(0x05, false);
    dircfg_setPortName(0x3F, "Chain");
    dircfg_setPortBlocked(0x3F, true);
    dircfg_setPortDedicated(0x3F, true, 0x0A);
    // Replaces port 05 in the only cell with 3F, which has a name, a block and a partner but no
    // connection, so one column stays empty.
    grid.setCellObject(0, 0, 0x3F);
    PortAttributes::computeColumnWidths(memory.dc());
    const int total = PortAttributes::getTotalWidth();
    // Exactly as wide as the four columns together, so the last column's line falls on the cell's
    // right edge.
    const RECT cell{0, 0, total, dcfg_getMetric(DCFG_METRIC_ROW_HEIGHT)};
    const CellRecords records = recordsOf([&](HDC dc) { grid.paintCell(dc, cell, 0, 0, false, false); });
    EXPECT_TRUE(recordsOfOp(records, PLAT_DRAW_FILL)[0].brush.patterned) << "a blocked port";
    const CellRecords texts = recordsOfOp(records, PLAT_DRAW_TEXT);
    ASSERT_EQ(texts.size(), 3u) << "no connection text: nothing drawn for it";
    const CellRecords lines = recordsOfOp(records, PLAT_DRAW_LINE);
    // One line at the right of each of the four columns, also the empty one, and then the bottom
    // line.
    ASSERT_EQ(lines.size(), 5u);
    int left = 0;
    for (int c = 0; c < 4; ++c) {
        if (c < 3) {
            EXPECT_EQ(texts[c].text, PortAttributes::getAttributeText(c, 0x3F));
            EXPECT_EQ(texts[c].rect.left, left + PortAttributes::getMargin()) << c;
        }
        // Moved on before the line is checked: the line stands on the last pixel of its column,
        // one before the next column starts. A first column 200 wide has it at 199.
        left += PortAttributes::getColumnWidth(c);
        EXPECT_EQ(cellRectText(lines[c].rect), cellRectText({left - 1, cell.top, left - 1, cell.bottom})) << c;
    }
    EXPECT_EQ(cellRectText(lines[4].rect), cellRectText({0, cell.bottom - 1, total - 1, cell.bottom - 1}));
}

TEST_F(PortCellsTest, TheAttributeHeaderShiftsByTheOffsetAndRepaintsErased)
{
    PortAttrLegend& header = make<PortAttrLegend>(PORTCELLS_ATTR_LEGEND_CLASS, 300, 20);
    PortAttributes::computeColumnWidths(memory.dc());
    // Paints what is outstanding from the creation, so the update rectangle found below comes from
    // setOffset alone.
    UpdateWindow(header.getHwnd());
    header.setOffset(-40);
    RECT update{};
    ASSERT_TRUE(GetUpdateRect(header.getHwnd(), &update, FALSE));
    EXPECT_EQ(cellRectText(update), "0,0,300,20") << "the whole header";
    UpdateWindow(header.getHwnd());
    const CellRecords texts = recordsOfOp(plat_paintRecords(header.getHwnd()), PLAT_DRAW_TEXT);
    ASSERT_EQ(texts.size(), 4u);
    int left = PortAttributes::getMargin();
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(texts[c].text, PortAttrLegend::getColumnName(c));
        // The text keeps its unscrolled logical position and the shift shows only in device
        // coordinates. With a margin of 4 the first header is at 4 logically and at 4 - 40 = -36
        // on the device.
        EXPECT_EQ(texts[c].rect.left, left);
        EXPECT_EQ(texts[c].deviceRect.left, left - 40);
        left += PortAttributes::getColumnWidth(c);
    }
}

// Adds a two by two grid and a virtual clock. Tests move the mouse with move and let time pass
// with rest, so no real waiting is involved.
class PortMatrixTipTest : public PortCellsTest {
protected:
    void SetUp() override
    {
        PortCellsTest::SetUp();
        grid = &make<PortMatrix>(PORTCELLS_MATRIX_CLASS, 200, 200);
        grid->setConnectionMatrix(&matrix);
        grid->setCellSize(20, 20, false);
        // The four cells of 20 pixels cover 40 by 40 of the 200 by 200 window; the remainder has
        // no cell. A cell's object holds the column port in the high word and the row port in the
        // low one, so row 1, column 0 is 0x00060009.
        grid->setDimensions(2, 2);
        // Rows 3F, 09; columns 06, 3F; none of them with a connection text.
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c)
                grid->setCellObject(r, c, (static_cast<intptr_t>(c == 0 ? 0x06 : 0x3F) << 16) | (r == 0 ? 0x3F : 0x09));
    }
    void move(int x, int y) { user.mouse(grid->getHwnd(), WM_MOUSEMOVE, x, y); }
    // The tip's own timer shows it at the platform's shortest interval.
    void rest(uint64_t ms = PORTMATRIX_TIP_DELAY_MS)
    {
        // Two timers run one after the other, the matrix's delay and then the tip's own, so the
        // clock goes past the sum of both before the messages are pumped.
        user.advanceClock(ms + USER_TIMER_MINIMUM);
        user.pump();
    }
    bool shown() const { return IsWindowVisible(grid->getTip().getHwnd()) != FALSE; }
    // The low word of the check mark dimensions is the width. Half of it, rounded down, is how far
    // the mouse may wander before the tip goes.
    static int halfCheck() { return LOWORD(GetMenuCheckMarkDimensions()) / 2; }

    kwbtest::VirtualClock clock;
    PortMatrix* grid = nullptr;
};

TEST_F(PortMatrixTipTest, TheTipNamesTheColumnPortThenTheRowPort150MsAfterTheMouseRests)
{
    // With cells of 20 pixels, x = 25 is column 1 and y = 5 is row 0.
    move(25, 5);
    // One millisecond short of the delay; the rest call below then takes the clock past it.
    user.advanceClock(149);
    EXPECT_FALSE(shown());
    EXPECT_EQ(grid->getTipCell(), (MatrixCell{-1, -1}));
    rest();
    ASSERT_TRUE(shown());
    const TipWindow& tip = grid->getTip();
    ASSERT_EQ(tip.lineCount(), 2);
    EXPECT_EQ(tip.line(0), "3F - (not connected)") << "the column port first";
    EXPECT_EQ(tip.line(1), "3F - (not connected)");
    EXPECT_EQ(grid->getTipCell(), (MatrixCell{0, 1}));
    // Row 09 is not connected.
    move(5, 25);
    rest();
    ASSERT_TRUE(shown());
    // This cell settles the order of the lines: its column port is 06 and its row port 09, whereas
    // the first cell has 3F on both sides.
    EXPECT_EQ(tip.line(0), "06 - (not connected)");
    EXPECT_EQ(tip.line(1), "09 - (not connected)");
    // The tip stands at the column's centre, two thirds of a cursor below.
    RECT frame{};
    GetWindowRect(tip.getHwnd(), &frame);
    // The middle of column 0 is x = 10, wherever in the column the mouse is. With a cursor 32
    // pixels high the top is 25 + 32 * 2 / 3 = 46. The point is then taken to screen coordinates,
    // as GetWindowRect reports those.
    POINT at{10, 25 + GetSystemMetrics(SM_CYCURSOR) * 2 / 3};
    ClientToScreen(grid->getHwnd(), &at);
    EXPECT_NEAR((frame.left + frame.right) / 2.0, at.x, 1);
    EXPECT_EQ(frame.top, at.y);
}

TEST_F(PortMatrixTipTest, SmallMovesInTheCellKeepTheTipOtherCellsReplaceItAndItHidesItself)
{
    move(5, 5);
    rest();
    ASSERT_TRUE(shown());
    move(5 + halfCheck(), 5);
    EXPECT_TRUE(shown()) << "within half a check mark";
    // The distance counts from where the mouse rested. With a check mark 16 pixels wide, x = 13
    // still keeps the tip and x = 14 hides it, although both lie in column 0.
    move(5 + halfCheck() + 1, 5);
    EXPECT_FALSE(shown()) << "farther, even in the same cell";
    rest();
    EXPECT_FALSE(shown()) << "the cell's tip was shown once";
    move(25, 5);
    EXPECT_FALSE(shown()) << "another cell";
    rest();
    EXPECT_TRUE(shown());
    EXPECT_EQ(grid->getTipCell(), (MatrixCell{0, 1}));
    rest(PORTMATRIX_TIP_HIDE_MS);
    EXPECT_FALSE(shown()) << "gone by itself";

    // The first cell may show its tip again, since another cell was visited in between.
    move(5, 5);
    rest();
    ASSERT_TRUE(shown());
    // When the mouse leaves the window the tip goes at once and the remembered cell is reset,
    // without waiting for a timer.
    SendMessage(grid->getHwnd(), WM_MOUSELEFT, 0, 0);
    EXPECT_FALSE(shown());
    EXPECT_EQ(grid->getTipCell(), (MatrixCell{-1, -1}));
    move(100, 100);
    rest();
    EXPECT_FALSE(shown()) << "no cell under the mouse";
}

} // namespace
} // namespace maintest
