// The dialog base class: a DialogException that closes the dialog and
// reaches the caller of doModal once the window is gone, Cancel renamed to
// Close after a commit, owner-drawn items with their greyed pass, item
// comparison by text or by pointer-sized data, help, host errors posted to
// the dialog, and re-centring where the last dialog stood.
#include "main/windialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "di/dierror.h"
#include "di/distart.h"
#include "framedlg_fixture.h"
#include "objs/oglobals.h"

namespace maintest {
namespace {

class ProbeDialog : public WinDialog {
public:
    explicit ProbeDialog(int32_t helpId = 4711) : WinDialog(helpId, 0) {}

    BOOL onInitDialog(HWND focus) override
    {
        if (init)
            init();
        return WinDialog::onInitDialog(focus);
    }
    void drawItem(HDC dc, const RECT&, int, int, ULONG_PTR) override
    {
        ++drawn;
        drawColour = GetTextColor(dc);
    }
    void drawItemGrayed(HDC dc, const RECT&, int, int, ULONG_PTR) override
    {
        ++grayed;
        grayColour = GetTextColor(dc);
    }

    std::function<void()> init;
    int drawn = 0;
    int grayed = 0;
    COLORREF drawColour = 0;
    COLORREF grayColour = 0;
};

class WinDialogTest : public FrameDialogTest {
protected:
    void TearDown() override
    {
        setInHouse(0);
        setGbHelpCalled(0);
        FrameDialogTest::TearDown();
    }
    // Runs the probe, acting on it while it is open.
    bool run(ProbeDialog& dialog, std::function<void(kwbtest::Dialog&)> act)
    {
        user.answerDialog(kProbeTemplate, std::move(act));
        return dialog.doModal(window(), kProbeTemplate);
    }
    // The help-was-called flag, cleared for the next call.
    static int32_t helpCalled()
    {
        const int32_t called = getGbHelpCalled();
        setGbHelpCalled(0);
        return called;
    }
    std::vector<std::string> helpLines()
    {
        std::vector<std::string> lines;
        for (const PlatLogEntry& e : plat_userLog())
            if (e.kind == PlatLogKind::Help)
                lines.push_back(e.text);
        return lines;
    }
};

TEST_F(WinDialogTest, AnExceptionInInitClosesTheDialogAndReachesTheCallerOnceTheWindowIsGone)
{
    for (const bool inHouse : {false, true}) {
        SCOPED_TRACE(inHouse ? "in-house" : "normal");
        setInHouse(inHouse ? 1 : 0);
        ProbeDialog dialog;
        HWND seen = nullptr;
        dialog.init = [&] {
            seen = dialog.getHwnd();
            throw DialogException("Restart failure");
        };
        if (inHouse)
            user.answerBox(IDOK, {"Dialog \"Patch Panel\" is coming down because of an unrecoverable "
                                  "error.\r\n\r\nReason: Restart failure",
                                  std::nullopt, std::nullopt});
        plat_clearUserLog();
        try {
            dialog.doModal(window(), kProbeTemplate);
            ADD_FAILURE() << "no exception";
        } catch (const DialogException& e) {
            EXPECT_EQ(e.getReason(), "Restart failure");
            EXPECT_FALSE(IsWindow(seen)) << "thrown after the window is gone";
        }
        EXPECT_EQ(dialog.getHwnd(), nullptr);
        bool boxShown = false;
        for (const PlatLogEntry& e : plat_userLog())
            boxShown |= e.kind == PlatLogKind::MessageBox;
        EXPECT_EQ(boxShown, inHouse);
    }
}

TEST_F(WinDialogTest, CancelToCloseTwiceRenamesCancelOnceAndTheDialogEndsWithTrue)
{
    ProbeDialog dialog;
    EXPECT_TRUE(run(dialog, [&](kwbtest::Dialog& d) {
        dialog.cancelToClose();
        dialog.cancelToClose();
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        EXPECT_EQ(dialog.getResult(), 1);
        d.cancel();
    }));
    ProbeDialog untouched;
    EXPECT_FALSE(run(untouched, [](kwbtest::Dialog& d) { d.cancel(); }));
}

TEST_F(WinDialogTest, OwnerDrawnItemsGoThroughBothSlotsAndAFocusActionDrawsNothing)
{
    ProbeDialog dialog;
    run(dialog, [&](kwbtest::Dialog& d) {
        const HDC dc = CreateCompatibleDC(nullptr);
        DRAWITEMSTRUCT item{ODT_LISTBOX, kDataList,          0, ODA_DRAWENTIRE, ODS_SELECTED, d.item(kDataList),
                            dc,          RECT{2, 3, 82, 19}, 7};
        SendMessage(d.hwnd(), WM_DRAWITEM, kDataList, reinterpret_cast<LPARAM>(&item));
        EXPECT_EQ(dialog.drawn, 1);
        EXPECT_EQ(dialog.grayed, 1);
        EXPECT_EQ(dialog.drawColour, GetSysColor(COLOR_HIGHLIGHTTEXT));
        EXPECT_EQ(dialog.grayColour, GetSysColor(COLOR_GRAYTEXT));
        const std::vector<PlatDrawRecord> records = plat_dcRecords(dc);
        ASSERT_FALSE(records.empty());
        EXPECT_EQ(records[0].op, PLAT_DRAW_RECTANGLE);
        EXPECT_EQ(records[0].brush.color, GetSysColor(COLOR_HIGHLIGHT));
        EXPECT_EQ(records[0].rect.left, 2);
        EXPECT_EQ(records[0].rect.bottom, 19);

        item.itemAction = ODA_FOCUS;
        const size_t before = plat_dcRecords(dc).size();
        SendMessage(d.hwnd(), WM_DRAWITEM, kDataList, reinterpret_cast<LPARAM>(&item));
        EXPECT_EQ(plat_dcRecords(dc).size(), before);
        EXPECT_EQ(dialog.drawn, 1);
        DeleteDC(dc);
        d.cancel();
    });
}

TEST_F(WinDialogTest, WithTheGreyTextColourUnusableTheGreyedPassGoesThroughTheGreyStringService)
{
    plat_userSetSysColor(COLOR_GRAYTEXT, RGB(0, 0, 0));
    ProbeDialog dialog;
    run(dialog, [&](kwbtest::Dialog& d) {
        const HDC dc = CreateCompatibleDC(nullptr);
        DRAWITEMSTRUCT item{ODT_LISTBOX, kDataList, 0, ODA_DRAWENTIRE, 0, d.item(kDataList), dc, RECT{0, 0, 80, 16}, 7};
        SendMessage(d.hwnd(), WM_DRAWITEM, kDataList, reinterpret_cast<LPARAM>(&item));
        EXPECT_EQ(dialog.grayed, 1);
        EXPECT_EQ(dialog.drawn, 1);
        EXPECT_EQ(plat_dcRecords(dc)[0].pen.color, GetSysColor(COLOR_WINDOW)) << "an unselected item";
        DeleteDC(dc);
        d.cancel();
    });
}

TEST_F(WinDialogTest, MeasureItemBeforeInitIsAnsweredWithTheCheckMarkHeight)
{
    MEASUREITEMSTRUCT item{ODT_LISTBOX, kDataList, 0, 50, 99, 0};
    EXPECT_EQ(WinDialog::dialogProc(window(), WM_MEASUREITEM, kDataList, reinterpret_cast<LPARAM>(&item)), 1);
    EXPECT_EQ(item.itemHeight, HIWORD(GetMenuCheckMarkDimensions()));
    EXPECT_EQ(item.itemWidth, 50u);
}

TEST_F(WinDialogTest, ItemsCompareByTextWithStringsAndBySignOfTheirDataWithout)
{
    ProbeDialog dialog;
    run(dialog, [&](kwbtest::Dialog& d) {
        struct Case {
            ULONG_PTR a, b;
            int expected;
        };
        const ULONG_PTR record = 0x7F0000001000u;
        const ULONG_PTR apart = ULONG_PTR{1} << 40;
        const Case cases[] = {
            {7, 3, 1},
            {3, 7, -1},
            {5, 5, 0},
            {record + apart, record, 1},
            {record, record + apart, -1},
            {ULONG_PTR{0x180000000u}, 0, 1}, // a 32-bit difference reads negative
        };
        for (const Case& c : cases)
            EXPECT_EQ(dialog.onCompareItem(kDataList, 0, c.a, 1, c.b), c.expected) << c.a << " against " << c.b;

        SendMessage(d.item(kStringList), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("beta"));
        SendMessage(d.item(kStringList), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("alpha"));
        const std::vector<std::string> items = d.items(kStringList);
        ASSERT_EQ(items.size(), 2u);
        const int first = lstrcmpA(items[0].c_str(), items[1].c_str());
        EXPECT_EQ(dialog.onCompareItem(kStringList, 0, 0, 1, 0), first);
        EXPECT_EQ(dialog.onCompareItem(kStringList, 1, 0, 0, 0), -first);
        EXPECT_NE(first, 0);
        d.cancel();
    });
}

TEST_F(WinDialogTest, HelpOpensTheControlsPopupWithAContextIdAndTheDialogsTopicElsewhere)
{
    ProbeDialog dialog(4711);
    run(dialog, [&](kwbtest::Dialog& d) {
        plat_clearUserLog();
        HELPINFO info{sizeof info, HELPINFO_WINDOW, kField, d.item(kField), 5200, POINT{}};
        SendMessage(d.hwnd(), WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
        EXPECT_EQ(helpCalled(), 1);
        d.key(VK_F1);
        EXPECT_EQ(helpCalled(), 1);
        d.click(617);
        EXPECT_EQ(helpCalled(), 1);
        const std::vector<std::string> lines = helpLines();
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_NE(lines[0].find("command 17 data " + std::to_string(kField) + "=5200"), std::string::npos) << lines[0];
        EXPECT_NE(lines[1].find("command 15 data 4711"), std::string::npos) << lines[1];
        EXPECT_NE(lines[2].find("command 15 data 4711"), std::string::npos) << lines[2];
        d.cancel();
    });
}

TEST_F(WinDialogTest, APostedHostErrorIsShownOnTheDialogOnceTheCurrentMessageIsDone)
{
    ProbeDialog dialog;
    constexpr uint32_t code = 0x80002717u;
    run(dialog, [&](kwbtest::Dialog& d) {
        diClearHIErrorLog();
        PostMessage(d.hwnd(), WM_SHOWHIERROR, 0, static_cast<LPARAM>(code));
        EXPECT_TRUE(diDisplayHIErrorLog().empty());
        user.answerBox(IDOK);
        plat_userPump();
        ASSERT_EQ(diDisplayHIErrorLog().size(), 1u);
        EXPECT_EQ(diDisplayHIErrorLog()[0].window, d.hwnd());
        EXPECT_EQ(diDisplayHIErrorLog()[0].code, code);
        d.cancel();
    });
}

TEST_F(WinDialogTest, ANextDialogOpensCentredWhereTheLastStoodInsideTheWorkArea)
{
    struct Case {
        POINT centre;
        POINT expected;
    };
    ProbeDialog first;
    SIZE size{};
    run(first, [&](kwbtest::Dialog& d) {
        RECT r;
        GetWindowRect(d.hwnd(), &r);
        size = SIZE{r.right - r.left, r.bottom - r.top};
        MoveWindow(d.hwnd(), 400 - size.cx / 2, 300 - size.cy / 2, size.cx, size.cy, FALSE);
        d.cancel();
    });
    EXPECT_EQ(first.getCentre().x, 400);
    EXPECT_EQ(first.getCentre().y, 300);

    ProbeDialog next;
    next.setCentre(first.getCentre().x, first.getCentre().y);
    run(next, [&](kwbtest::Dialog& d) {
        RECT r;
        GetWindowRect(d.hwnd(), &r);
        EXPECT_EQ((r.left + r.right) / 2, 400);
        EXPECT_EQ((r.top + r.bottom) / 2, 300);
        d.cancel();
    });

    RECT work{};
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    ProbeDialog nearCorner;
    nearCorner.setCentre(work.right - 5, work.bottom - 5);
    run(nearCorner, [&](kwbtest::Dialog& d) {
        RECT r;
        GetWindowRect(d.hwnd(), &r);
        EXPECT_LE(r.right, work.right);
        EXPECT_LE(r.bottom, work.bottom);
        EXPECT_EQ(r.right - r.left, size.cx) << "the size is kept";
        d.cancel();
    });
}

} // namespace
} // namespace maintest
