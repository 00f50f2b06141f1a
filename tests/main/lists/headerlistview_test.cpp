// The object list views over pooled devices: the window classes and their
// record types, columns from the filter context, cells answered by the view,
// the rows kept across setObjects, header clicks that sort, selection, and
// what the view stores when its window goes.
#include "main/headerlistview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "headerlist_fixture.h"
#include "support/assert_hook.h"
#include "support/record_capture.h"

namespace maintest {
namespace {

using Names = std::vector<std::string>;

TEST_F(HeaderListViewTest, EachWindowClassListsItsRecordTypeAndAStrangeClassIsAnInternalFailure)
{
    const std::pair<const char*, const char*> cases[] = {
        {"ProcessorListView", "Processor"},
        {"CHPIDListView", "CHPID in processor"},
        {"CHPIDFullListView", "CHPID"},
        {"CableListView", "Assign Cable"},
        {"CFListView", "Coupling Facility Connection"},
        {"TWILListView", "TWIL Connection"},
        {"CSSListView", "Channel Subsystem"},
        {"NuboDeviceListView", "Autoconfiguration Device"},
    };
    for (const auto& [className, typeName] : cases) {
        HWND w = makeWindow(className);
        ASSERT_NE(w, nullptr) << className;
        EXPECT_NE(dynamic_cast<HeaderListView*>(WinControl::fromHwnd(w)), nullptr) << className;
        EXPECT_STREQ(HeaderListView::recordTypeOfWindow(w)->getName(), typeName);
        DestroyWindow(w);
    }
    // host_ is a window of the fixture's own parent class, for which no record type is registered.
    kwbtest::ThrowingFatalEnd throwing;
    EXPECT_INTERNAL_FAILURE(HeaderListView::recordTypeOfWindow(host_));
}

TEST_F(HeaderListViewTest, ASecondRegistrationRegistersNothing)
{
    // SetUp has registered the classes already. With one of them taken away, a second call that
    // did register would bring it back, and GetClassInfo would find it.
    ASSERT_TRUE(UnregisterClass("PortListView", main_getModule()));
    HeaderListView::registerWindowClasses();
    WNDCLASS wc{};
    EXPECT_FALSE(GetClassInfo(main_getModule(), "PortListView", &wc));
    // Back for the tests after this one: the factory is still known.
    wc.style = CS_DBLCLKS;
    // Only the window class was removed, so it is enough to register it again with the shared
    // window procedure. The expectation at the end shows that this procedure still creates the
    // port view for the class name.
    wc.lpfnWndProc = WinControl::windowProc;
    wc.hInstance = main_getModule();
    wc.lpszClassName = "PortListView";
    ASSERT_TRUE(RegisterClass(&wc));
    EXPECT_NE(dynamic_cast<ObjectListView<tagHPORT*>*>(WinControl::fromHwnd(makeWindow("PortListView"))), nullptr);
}

TEST_F(HeaderListViewTest, InitBuildsTheContextsColumnsAndTheViewAnswersItsCells)
{
    tagHDEV* b = device("Bay 2", "S2");
    tagHDEV* a = device("Bay 1", "S1");
    auto* view = deviceView();
    // The objects go in as b, a and come out as a, b, because the stored context sorts by
    // description.
    view->init("Devs", {b, a}, true);
    ASSERT_EQ(view->getColumnCount(), 2);
    EXPECT_EQ(view->getColumnTitle(0), "Description");
    EXPECT_EQ(view->getColumnTitle(1), "Serial number");
    EXPECT_EQ(column(view, 0), (Names{"Bay 1", "Bay 2"}));
    EXPECT_EQ(column(view, 1), (Names{"S1", "S2"}));
    EXPECT_EQ(view->getSortColumn(), 0);
    EXPECT_TRUE(view->isSortAscending());
    EXPECT_TRUE(heard.codes.empty());
    EXPECT_EQ(view->indexOf(a), 0);
    EXPECT_EQ(view->indexOf(b), 1);

    // A record whose type is 0 keeps its row, but its cells are answered as empty texts instead of
    // from its fields. The row of the other device is not affected.
    a->hdr.type = static_cast<OBJTYPEID>(0); // freed
    EXPECT_EQ(cell(view, 0, 0), "");
    EXPECT_EQ(cell(view, 0, 1), "");
    EXPECT_EQ(cell(view, 1, 0), "Bay 2");
    a->hdr.type = TYPE_HDEV;
}

TEST_F(HeaderListViewTest, NumericColumnsDrawTheirTextsRightAligned)
{
    // Switch fields: 3 the serial number (text), 4 the installed ports (integer).
    WritePrivateProfileString(getINISectionName(), "Switches columns", "(3,0,a),(4,1,a)", getProfileName());
    // Only the serial number is filled in. The zeroed record has 0 installed ports, so the row
    // draws the texts "1" and "0".
    tagHEADER* sw = op_allocObject(op_getPoolHdr(TYPE_HSWITCH));
    std::memset(reinterpret_cast<char*>(sw) + sizeof(tagHEADER), 0, sizeof(tagHSWITCH) - sizeof(tagHEADER));
    sw->type = TYPE_HSWITCH;
    std::strcpy(record_as<tagHSWITCH>(sw)->ulSwitchSerial, "1");
    auto* view = dynamic_cast<HeaderListView*>(WinControl::fromHwnd(makeWindow("DirectorListView")));
    view->init("Switches", {sw}, false);
    ASSERT_EQ(view->getColumnTitle(1), "Installed ports");
    HDC hdc = GetDC(view->getListBox());
    // Reaches from the left edge to the right end of the second column, so that one drawRow call
    // paints both cells.
    const RECT rect{0, 0, view->getColumnX(1) + view->getColumnPixelWidth(1), view->getRowHeight()};
    kwbtest::RecordCapture capture;
    view->drawRow(hdc, 0, rect);
    const auto records = capture.finish();
    ReleaseDC(view->getListBox(), hdc);
    // Left edges of the drawn texts in drawing order, which is column order here. With the second
    // column at 100 and 80 wide, the number has to start beyond 140, while a left-aligned one
    // would start near 100.
    std::vector<int> lefts;
    for (const auto& r : records)
        if (r.op == PLAT_DRAW_TEXT)
            lefts.push_back(r.rect.left);
    ASSERT_EQ(lefts.size(), 2u);
    EXPECT_EQ(lefts[0], view->getCellMargin());
    // Both texts are one character wide: the number stands at its column's right end.
    EXPECT_GT(lefts[1], view->getColumnX(1) + view->getColumnPixelWidth(1) / 2);
}

TEST_F(HeaderListViewTest, SetObjectsKeepsTheRowsThatStayAddsNewOnesLastAndClearsTheIndicator)
{
    tagHDEV* a = device("A", "1");
    tagHDEV* b = device("B", "2");
    tagHDEV* c = device("C", "3");
    auto* view = deviceView();
    view->init("Devs", {a, b, c}, true);
    ASSERT_EQ(view->getSortColumn(), 0);

    // The same three objects in reverse order: the rows stay where they were, and the sort column
    // becomes -1 because the list no longer counts as sorted.
    view->setObjects({c, b, a});
    EXPECT_EQ(column(view, 0), (Names{"A", "B", "C"}));
    EXPECT_EQ(view->getSortColumn(), -1);

    // The description would come first in a sorted list, so finding the device at row 2 shows that
    // new rows are appended and not sorted in. Device b is missing from the new set and loses its
    // row.
    tagHDEV* d = device("0 first by name", "4");
    view->setObjects({d, c, a});
    EXPECT_EQ(column(view, 0), (Names{"A", "C", "0 first by name"}));
    EXPECT_EQ(view->indexOf(d), 2);
    EXPECT_EQ(view->indexOf(b), -1);
    EXPECT_EQ(view->getListCache().getCount(), 3);
    // The objects come back in row order, a, c, d, and not in the order d, c, a in which they were
    // passed.
    EXPECT_EQ(view->getAllObjects(), (std::vector<tagHDEV*>{a, c, d}));

    view->setObjects({});
    EXPECT_EQ(view->getItemCount(), 0);
    EXPECT_EQ(view->getListCache().getCount(), 0);
    EXPECT_EQ(view->indexOf(a), -1);
}

TEST_F(HeaderListViewTest, HeaderClicksRefillSwitchOrChangeTheSortAndTellOnlyOfMovedSelections)
{
    tagHDEV* a = device("A", "3");
    tagHDEV* b = device("B", "1");
    tagHDEV* c = device("C", "2");
    auto* view = deviceView();
    // Starting empty makes all three objects new to setObjects, which gives a list that is
    // unsorted although its context names a primary key.
    view->init("Devs", {}, true);
    view->setObjects({c, a, b}); // new rows: unsorted, in the given order
    ASSERT_EQ(column(view, 0), (Names{"C", "A", "B"}));

    clickHeader(view, 0); // the primary key of an unsorted list: only refilled
    EXPECT_EQ(column(view, 0), (Names{"A", "B", "C"}));
    EXPECT_EQ(view->getSortColumn(), 0);
    EXPECT_TRUE(view->isSortAscending());

    clickHeader(view, 0); // sorted: the direction switches
    EXPECT_EQ(column(view, 0), (Names{"C", "B", "A"}));
    EXPECT_FALSE(view->isSortAscending());

    // The rows now read C, B, A, so the selection is on rows 0 and 2. Sorting by serial number
    // gives B (1), C (2), A (3), which moves it to rows 1 and 2. The selection follows the
    // objects, and getSelectedObjects returns them in the new row order, c before a.
    view->selectObjects({a, c});
    clickHeader(view, 1); // another column: primary, ascending
    EXPECT_EQ(column(view, 1), (Names{"1", "2", "3"}));
    EXPECT_EQ(view->getSortColumn(), 1);
    EXPECT_TRUE(view->isSortAscending());
    EXPECT_EQ(view->getSelectedObjects(), (std::vector<tagHDEV*>{c, a}));
    EXPECT_TRUE(GetFocus() == view->getHwnd() || IsChild(view->getHwnd(), GetFocus()));

    int selChanges = 0;
    // Column clicks and text requests are dealt with inside the view and must not reach the
    // parent. The single selection change counted here covers selectObjects and the third click
    // together.
    for (int code : heard.codes) {
        EXPECT_NE(code, HLVN_COLUMNCLICK);
        EXPECT_NE(code, HLVN_GETTEXT);
        selChanges += code == HLVN_SELCHANGE;
    }
    // The two clicks before the selection told nothing.
    EXPECT_EQ(selChanges, 1);
}

TEST_F(HeaderListViewTest, SelectObjectsSkipsObjectsWithoutARow)
{
    tagHDEV* a = device("A", "1");
    tagHDEV* b = device("B", "2");
    tagHDEV* outside = device("X", "9");
    auto* view = deviceView();
    view->init("Devs", {a, b}, true);
    // The device without a row is passed over and does not end the loop: a, named after it, is
    // still selected. The result is in row order, not in the order asked for.
    view->selectObjects({b, outside, a});
    EXPECT_EQ(view->getSelectedObjects(), (std::vector<tagHDEV*>{a, b}));
}

TEST_F(HeaderListViewTest, DestroyingTheWindowSavesWidthsAndContextUnderTheListName)
{
    tagHDEV* a = device("A", "1");
    auto* view = deviceView();
    view->init("Devs", {a}, false);
    // Set in pixels but expected back as 33, since the profile holds widths in the view's own
    // units.
    view->setColumnPixelWidth(1, view->unitsToPixels(33));
    // Makes the serial number the primary key and moves the description to second place, so the
    // ranks in the stored context change from 0,1 to 1,0.
    clickHeader(view, 1);
    // The view writes its settings while its window is destroyed, so the profile can be read only
    // after this call.
    DestroyWindow(view->getHwnd());
    EXPECT_EQ(profile("Devs columns"), "(3,1,a),(5,0,a)");
    // One width per field of the type, as the filter context keeps them,
    // not the plain view's one per column.
    const std::string widths = profile("Devs field widths");
    const RecordType* type = RecordType::find("Device");
    // A list of n widths has n - 1 commas.
    EXPECT_EQ(static_cast<int32_t>(std::count(widths.begin(), widths.end(), ',')), type->getFieldCount() - 1);
    // The commas on both sides keep 33 from matching inside a longer number such as 133.
    EXPECT_NE(widths.find(",33,"), std::string::npos);
}

} // namespace
} // namespace maintest
