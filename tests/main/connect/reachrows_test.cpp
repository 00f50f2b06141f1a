// The rows of the Reachable CHPIDs page on the bundled sample with the fake
// host at the call seam: PROCA's page for control unit 1000 (DASD01), its
// row texts and columns, the heights measured as drawn, the partition and
// control-unit lines with the more-control-units line, the control units
// each list shows under a CHPID, and the device-count sort.
#include "main/connect/procconn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/gdi.h>
#include <plat/prsht.h>

#include "di/hitext.h"
#include "hi/hienum.h"
#include "objs/vla.h"
#include "procconn_fixture.h"
#include "support/memory_dc.h"

namespace maintest {
namespace reachrows {
namespace {

using Texts = std::vector<std::string>;

// Opens the connections sheet for a set of control units and hands its first processor page to the
// test while the sheet is up. Lists and drawing are then read from that live page, since the
// column positions are compared with the page's own headings.
class ReachRowsTest : public ProcConnTest {
protected:
    void TearDown() override
    {
        // The page settings outlive a single sheet, so a test that turns on partitions or control
        // units would change the row heights of the next one.
        rchpids_pageSettings() = PageSettings{};
        ProcConnTest::TearDown();
    }
    // The sheet for the control units on its first processor page; `act`
    // gets the page and its dialog.
    void onFirstPage(const std::vector<tagHCU*>& cus, std::function<void(ReachableProcessorTab&, kwbtest::Dialog&)> act)
    {
        begin();
        ProcChpidConnectionsSheet sheet(rchpids_maxPageCount() + 1);
        // Registered before run(), because run() stays in the sheet until it is closed and the
        // callback has to work from inside. A failed ASSERT in act leaves just act, so the cancel
        // that ends the sheet still follows.
        user.answerDialog(RCHPIDS_SUMMARY_PAGE, [&](kwbtest::Dialog& d) {
            // Brings the processor page to the front first; a property sheet normally creates a
            // page's window when the page is first shown, and the test needs that window.
            SendMessage(d.hwnd(), PSM_SETCURSEL, 0, 0);
            auto* tab = dynamic_cast<ReachableProcessorTab*>(sheet.getPage(0));
            ASSERT_NE(tab, nullptr);
            kwbtest::Dialog page(tab->getHwnd());
            act(*tab, page);
            d.cancel();
        });
        sheet.run(window(), cus, &context);
    }
    static std::vector<tagHCHPID*> listed(kwbtest::Dialog& page, int listId)
    {
        std::vector<tagHCHPID*> chpids;
        for (int i = 0, n = static_cast<int>(SendMessage(page.item(listId), LB_GETCOUNT, 0, 0)); i < n; ++i)
            chpids.push_back(reinterpret_cast<tagHCHPID*>(page.itemData(listId, i)));
        return chpids;
    }
    // The last argument true asks for the height without drawing; the width of 300 has to match
    // the drawing it is compared with.
    static int measure(ReachableProcessorTab& tab, tagHCHPID* c, int listId)
    {
        kwbtest::MemoryDc memory(600, 400);
        return tab.drawChpidItem(memory.dc(), c, RECT{0, 0, 300, 0}, listId, true);
    }
    // Keeps the order of drawing, which lets a test find a label and take the next entry as its
    // value.
    static Texts textsDrawn(HDC dc)
    {
        Texts texts;
        for (const PlatDrawRecord& r : plat_dcRecords(dc))
            if (r.op == PLAT_DRAW_TEXT)
                texts.push_back(r.text);
        return texts;
    }
};

TEST_F(ReachRowsTest, AConnectedRowShowsTheChpidsColumnsAndItsLinkAddressWithTheDeviceCountAtTheRight)
{
    tagHCHPID* c20 = chpid("PROCA", 0x20);
    onFirstPage({cu(0x1000)}, [&](ReachableProcessorTab& tab, kwbtest::Dialog& page) {
        const std::string mode = hiEnum_uLongToString(18, 52, c20->ulAccessMode);
        const std::string row = "\t20\t" + std::string(HChpid_szType(c20)) + "\t" + mode + "\t61.00\t61";
        const std::vector<tagHCHPID*> connected = listed(page, RCHPIDS_IDC_CONNECTED);
        // Position of the row in the list; if c20 were not there it would equal the size, and the
        // assertion below would stop the test before the row is read.
        const auto at = std::find(connected.begin(), connected.end(), c20) - connected.begin();
        ASSERT_LT(static_cast<size_t>(at), connected.size());
        EXPECT_EQ(page.drawnRows(RCHPIDS_IDC_CONNECTED).at(static_cast<size_t>(at)).text, row + "\t6118");

        kwbtest::MemoryDc memory(600, 400);
        // The device count is drawn right-aligned, so the drawing has to change the context's
        // alignment and put the old one back for whatever is drawn next.
        const UINT before = GetTextAlign(memory.dc());
        tab.drawChpidItem(memory.dc(), c20, RECT{0, 0, 300, 40}, RCHPIDS_IDC_CONNECTED, false);
        EXPECT_EQ(GetTextAlign(memory.dc()), before) << "the alignment is restored";
        const std::string count = std::to_string(tab.deviceCount(c20, RCHPIDS_IDC_CONNECTED));
        RECT heading{};
        // GetWindowRect gives screen coordinates, while the row is drawn in the list's client
        // area, so the edge is converted before the comparison.
        GetWindowRect(page.item(RCHPIDS_IDC_COL_DEVICES), &heading);
        POINT right{heading.right, heading.top};
        ScreenToClient(page.item(RCHPIDS_IDC_CONNECTED), &right);
        // Without this flag the loop would pass silently if no right-aligned count were drawn.
        bool drawn = false;
        for (const PlatDrawRecord& r : plat_dcRecords(memory.dc()))
            if (r.op == PLAT_DRAW_TEXT && r.text == count && (r.textAlign & TA_RIGHT) != 0) {
                drawn = true;
                EXPECT_EQ(r.rect.right, right.x) << "at the Device count column's right edge";
            }
        EXPECT_TRUE(drawn) << "device count " << count;
    });
}

TEST_F(ReachRowsTest, TheColumnsOfARowStartAtTheirHeadings)
{
    tagHCHPID* c20 = chpid("PROCA", 0x20);
    onFirstPage({cu(0x1000)}, [&](ReachableProcessorTab& tab, kwbtest::Dialog& page) {
        kwbtest::MemoryDc memory(600, 400);
        tab.drawChpidItem(memory.dc(), c20, RECT{0, 0, 300, 40}, RCHPIDS_IDC_CONNECTED, false);
        // The row's runs: number, type, mode, port, dynamic switch, link
        // address; the device count, right-aligned, after them.
        std::vector<LONG> lefts;
        for (const PlatDrawRecord& r : plat_dcRecords(memory.dc()))
            if (r.op == PLAT_DRAW_TEXT && (r.textAlign & TA_RIGHT) == 0)
                lefts.push_back(r.rect.left);
        const int headings[] = {RCHPIDS_IDC_COL_CHPID, RCHPIDS_IDC_COL_TYPE,   RCHPIDS_IDC_COL_MODE,
                                RCHPIDS_IDC_COL_PORT,  RCHPIDS_IDC_COL_SWITCH, RCHPIDS_IDC_COL_DLA};
        // Checked with ASSERT because the loop indexes lefts by the headings; a column that drew
        // no text would shift the ones after it.
        ASSERT_EQ(lefts.size(), std::size(headings));
        for (size_t i = 0; i < std::size(headings); ++i) {
            RECT heading{};
            GetWindowRect(page.item(headings[i]), &heading);
            POINT left{heading.left, heading.top};
            ScreenToClient(page.item(RCHPIDS_IDC_CONNECTED), &left);
            EXPECT_EQ(lefts[i], left.x) << "column " << i;
        }
    });
}

TEST_F(ReachRowsTest, PartitionLinesNameTheAccessAndCandidatePartitionsSortedAndLeaveAnEmptyOneOut)
{
    tagHCHPID* c20 = chpid("PROCA", 0x20);
    std::vector<std::string> access;
    // Takes the names in link order, unsorted, so that the last name still belongs to the last
    // link.
    for (int32_t i = 0; i < vla_size(c20->vlaHChpidParts); ++i)
        access.emplace_back(reinterpret_cast<const tagHCHPIDPART*>(vla_get(c20->vlaHChpidParts, i))->lpHPart->szName);
    // With one partition, taking the last away would leave no access line to compare.
    ASSERT_GT(access.size(), 1u);
    // The last partition becomes a candidate only, ahead of the others.
    auto* last = reinterpret_cast<tagHCHPIDPART*>(vla_get(c20->vlaHChpidParts, vla_size(c20->vlaHChpidParts) - 1));
    const std::string candidate = access.back();
    // Works on its own copy, so access keeps its link order for pop_back(). B and A give the text
    // A B.
    auto line = [](std::vector<std::string> names) {
        std::sort(names.begin(), names.end());
        std::string text;
        for (const std::string& name : names)
            text += (text.empty() ? "" : " ") + name;
        return text;
    };
    const std::string allLine = line(access);
    access.pop_back();
    const std::string accessLine = line(access);
    rchpids_pageSettings().showPartitions = true;
    onFirstPage({cu(0x1000)}, [&](ReachableProcessorTab& tab, kwbtest::Dialog&) {
        for (bool withCandidate : {false, true}) {
            SCOPED_TRACE(withCandidate ? "a candidate" : "no candidate");
            // In this test link type 2 puts the partition on the access line and 1 on the
            // candidate line.
            last->ulLinkType = withCandidate ? 1 : 2;
            kwbtest::MemoryDc memory(600, 400);
            tab.drawChpidItem(memory.dc(), c20, RECT{0, 0, 600, 0}, RCHPIDS_IDC_CONNECTED, false);
            const Texts texts = textsDrawn(memory.dc());
            const auto at = std::find(texts.begin(), texts.end(), "Access:");
            ASSERT_NE(at, texts.end());
            ASSERT_NE(at + 1, texts.end());
            EXPECT_EQ(*(at + 1), withCandidate ? accessLine : allLine);
            const auto candidates = std::find(texts.begin(), texts.end(), "Candidate:");
            EXPECT_EQ(candidates != texts.end(), withCandidate);
            if (withCandidate && candidates != texts.end() && candidates + 1 != texts.end()) {
                EXPECT_EQ(*(candidates + 1), candidate);
            }
        }
        // The link belongs to the model and not to the page, so it is set back to access.
        last->ulLinkType = 2;
    });
}

TEST_F(ReachRowsTest, ReachableLeavesTheSelectedControlUnitsOutAndConnectedAddsThem)
{
    tagHCU* unit = cu(0x1000);
    onFirstPage({unit}, [&](ReachableProcessorTab& tab, kwbtest::Dialog& page) {
        // An empty list would let this loop pass without a check, which the assertion after it
        // rules out.
        for (tagHCHPID* c : listed(page, RCHPIDS_IDC_REACHABLE)) {
            const std::vector<tagHCU*> shown = tab.collectShownCus(c, RCHPIDS_IDC_REACHABLE);
            EXPECT_EQ(std::find(shown.begin(), shown.end(), unit), shown.end());
        }
        const std::vector<tagHCHPID*> reachable = listed(page, RCHPIDS_IDC_REACHABLE);
        ASSERT_FALSE(reachable.empty());
        // A CHPID from the reachable list is asked about as if it were in the connected one: the
        // list id decides whether the selected unit is added. The device count then rises by
        // exactly the unit's devices.
        tagHCHPID* added = reachable.front();
        const int before = tab.deviceCount(added, RCHPIDS_IDC_REACHABLE);
        const std::vector<tagHCU*> after = tab.collectShownCus(added, RCHPIDS_IDC_CONNECTED);
        EXPECT_EQ(after.back(), unit) << "the selected control unit follows the linked ones";
        EXPECT_EQ(tab.deviceCount(added, RCHPIDS_IDC_CONNECTED), before + vla_size(unit->vlaHDevs));
    });
}

TEST_F(ReachRowsTest, HeightsAreOneLineWithoutExtraLinesAndMeasuredAsDrawn)
{
    tagHCHPID* c20 = chpid("PROCA", 0x20);
    onFirstPage({cu(0x1000)}, [&](ReachableProcessorTab& tab, kwbtest::Dialog& page) {
        const int line = measure(tab, c20, RCHPIDS_IDC_CONNECTED);
        EXPECT_GT(line, 0);
        // Partitions shown without partition links: the spacing alone.
        rchpids_pageSettings().showPartitions = true;
        // Taken away for one measurement and put back before the rows are compared, so the model
        // is whole again.
        tagVLA* links = c20->vlaHChpidParts;
        c20->vlaHChpidParts = nullptr;
        // Integer arithmetic: a line of 16 gives 16 + 64 / 10 = 22.
        EXPECT_EQ(measure(tab, c20, RCHPIDS_IDC_CONNECTED), line + line * 4 / 10);
        c20->vlaHChpidParts = links;
        rchpids_pageSettings().showCus = true;
        // Rows grow with their partitions and control units, so the measured height has to match
        // the drawn one for each CHPID in both lists; otherwise rows would overlap or leave gaps.
        for (int listId : {RCHPIDS_IDC_REACHABLE, RCHPIDS_IDC_CONNECTED})
            for (tagHCHPID* c : listed(page, listId)) {
                kwbtest::MemoryDc memory(600, 800);
                RECT box{0, 0, 300, 0};
                EXPECT_EQ(tab.drawChpidItem(memory.dc(), c, box, listId, false), measure(tab, c, listId)) << c->ulChpid;
            }
    });
}

TEST_F(ReachRowsTest, ControlUnitLinesNameTheUnitAndItsDeviceRangesAndStopWhereTwoLinesRemain)
{
    tagHCU* unit = cu(0x1000);
    EXPECT_EQ(rchpids_cuText(unit), "CU 1000 (3990)");
    // rfind with position 0 can match at the start alone, so this is a prefix test.
    EXPECT_EQ(rchpids_deviceRangesText(unit).rfind("Devices 1000,", 0), 0u) << rchpids_deviceRangesText(unit);
    onFirstPage({unit}, [&](ReachableProcessorTab& tab, kwbtest::Dialog&) {
        // The same unit thirty times makes each entry equally high, so a limit of six heights
        // holds a few and leaves the rest over.
        const std::vector<tagHCU*> thirty(30, unit);
        kwbtest::MemoryDc memory(600, 800);
        const int one = tab.drawCuLines(memory.dc(), {unit}, RECT{0, 0, 300, 0}, 0, 1000, true);
        const int limit = 6 * one;
        tab.drawCuLines(memory.dc(), thirty, RECT{0, 0, 300, 0}, 0, limit, false);
        const Texts texts = textsDrawn(memory.dc());
        const auto cuLines = std::count(texts.begin(), texts.end(), "CU 1000 (3990)");
        EXPECT_GT(cuLines, 0);
        EXPECT_LT(cuLines, 30);
        // Drawn units and the number in the last line have to add up to 30: with 4 drawn it reads
        // "+ 26 more control units...".
        EXPECT_EQ(texts.back(), "+ " + std::to_string(30 - cuLines) + " more control units...");
    });
}

TEST_F(ReachRowsTest, ByDeviceCountTheReachableListRisesWithTiesByChpid)
{
    onFirstPage({cu(0x1000)}, [&](ReachableProcessorTab& tab, kwbtest::Dialog& page) {
        page.click(RCHPIDS_IDC_BY_DEVICES);
        const std::vector<tagHCHPID*> rows = listed(page, RCHPIDS_IDC_REACHABLE);
        ASSERT_GT(rows.size(), 1u);
        for (size_t i = 1; i < rows.size(); ++i) {
            const int a = tab.deviceCount(rows[i - 1], RCHPIDS_IDC_REACHABLE);
            const int b = tab.deviceCount(rows[i], RCHPIDS_IDC_REACHABLE);
            // A lower count goes first; at equal counts the CHPID number has to rise strictly, so
            // 20 before 20 would fail.
            EXPECT_TRUE(a < b || (a == b && rows[i - 1]->ulChpid < rows[i]->ulChpid))
                << rows[i - 1]->ulChpid << " before " << rows[i]->ulChpid;
        }
        page.click(RCHPIDS_IDC_BY_CHPID);
        const std::vector<tagHCHPID*> byChpid = listed(page, RCHPIDS_IDC_REACHABLE);
        EXPECT_TRUE(std::is_sorted(byChpid.begin(), byChpid.end(),
                                   [](const tagHCHPID* a, const tagHCHPID* b) { return a->ulChpid < b->ulChpid; }));
    });
}

} // namespace
} // namespace reachrows
} // namespace maintest
