// A laid-out configuration printed over its page grid to the virtual
// printer, read back from the spool and the job's PDF.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "di/diview.h"
#include "di/join.h"
#include "di/newdel.h"
#include "di/stringtp.h"
#include "graf/bands.h"
#include "graf/compress.h"
#include "graf/diagram.h"
#include "graf/extents.h"
#include "graf/print.h"
#include "graf/printer.h"
#include "objs/ocl.h"
#include "objs/oglobals.h"
#include "objs/undo.h"
#include "print_fixture.h"
#include "support/pdf_read.h"

namespace {

using kwbtest::Dialog;

class PrintJobTest : public kwbtest::PrintFixture {
protected:
    void SetUp() override
    {
        PrintFixture::SetUp();
        kwbtest::PlacedModel::closeUnit();
    }
    void TearDown() override
    {
        setViewFlag(VIEWFLAG_UNCONNECTED, 0);
        if (OCL orphans = getOCLHosOrphans()) {
            setOCLHosOrphans(nullptr);
            ocl_del(orphans);
        }
        snk_resetCompressionForTest();
        PrintFixture::TearDown();
    }
    // Strings of 32 interfaces each that hang on no processor, shown as
    // unconnected objects: a row of them at least `width` units wide.
    static std::vector<tagHOS*> orphanRow(int32_t width)
    {
        constexpr int32_t INTERFACES = 32;
        constexpr int32_t PITCH = 12;
        std::vector<tagHOS*> strings;
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
        tagSTRINGTYPE* type = stringtp_saveNew();
        for (int32_t placed = 0; placed < width; placed += INTERFACES * PITCH) {
            tagHOS* hos = hos_saveNew(type);
            for (int32_t i = 0; i < INTERFACES; ++i)
                hosInt_addToHos(hos, "H");
            addOCLHosOrphans(&hos->hdr);
            strings.push_back(hos);
        }
        kwbtest::PlacedModel::closeUnit();
        setViewFlag(VIEWFLAG_UNCONNECTED, 1);
        return strings;
    }
    static bool meets(const RECT& a, const RECT& b)
    {
        return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    }
};

TEST_F(PrintJobTest, LaidOutConfigurationPrintsItsPageGridAtHalfScale)
{
    const std::vector<tagHOS*> strings = orphanRow(1500);
    diagram_build();
    kwbtest::RecordCapture capture;
    kwbtest::ScriptedUser user;
    user.answerDialog(PRINT_DLG_TEMPLATE, [](Dialog& d) {
        d.setText(PRINT_IDC_SCALE, "50");
        d.ok();
    });
    cm_printScale();
    const std::vector<PlatDrawRecord> records = capture.finish();

    // The scale stays, and with it the grid the job printed.
    const PageParams& page = PageParams::getInstance();
    ASSERT_EQ(page.getScale(), 50.0);
    const int32_t across = getGPagesX();
    const int32_t down = getGPagesY();
    const int pages = across * down;
    ASSERT_GT(across, 1);
    EXPECT_NE(manifest().find("pages=" + std::to_string(pages) + "\nstatus=done"), std::string::npos) << manifest();
    EXPECT_EQ(kwbtest::pdfInfo(lastJob() + "/job.pdf").pages, pages);
    std::vector<std::string> labels;
    for (int32_t row = 1; row <= down; ++row)
        for (int32_t column = 1; column <= across; ++column)
            labels.push_back("[" + std::to_string(row) + "/" + std::to_string(column) + "]");
    EXPECT_EQ(pageLabels(pages), labels);

    // Each printed page by its label, and where on the sheet it was drawn on.
    std::map<int, std::pair<int32_t, int32_t>> cellOfPage;
    std::map<int, std::vector<RECT>> drawnOnPage;
    for (const PlatDrawRecord& r : records) {
        if (r.dcKind != PLAT_DC_PRINTER)
            continue;
        int row = 0;
        int column = 0;
        if (r.op == PLAT_DRAW_TEXT && std::sscanf(r.text.c_str(), "[%d/%d]", &row, &column) == 2)
            cellOfPage[r.page] = {row - 1, column - 1};
        else
            drawnOnPage[r.page].push_back(r.deviceRect);
    }
    ASSERT_EQ(cellOfPage.size(), size_t(pages));
    int pagesWithStrings = 0;
    HDC sheet = graf_createPrinterDC();
    for (const auto& [index, cell] : cellOfPage) {
        const int32_t left = page.getLeftMargin() + cell.second * page.getPageWidth();
        const int32_t top = page.getTopMargin() + cell.first * page.getPageHeight();
        const RECT area{left, top, left + page.getPageWidth(), top + page.getPageHeight()};
        // The page's diagram units on the sheet, as the job maps them.
        page.preparePrinterDC(sheet, 0, 0);
        SetWindowOrgEx(sheet, left, top, nullptr);
        bool any = false;
        for (const tagHOS* hos : strings) {
            // A string's box gives its columns; its band gives the rows.
            const RECT box{hos->place.rc.left, 0, hos->place.rc.right, getGlDiagramHt()};
            if (!meets(box, area))
                continue;
            any = true;
            POINT corners[2] = {{std::max(box.left, area.left), area.top},
                                {std::min(box.right, area.right), area.bottom}};
            LPtoDP(sheet, corners, 2);
            const RECT onSheet{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
            bool drawn = false;
            for (const RECT& r : drawnOnPage[index])
                drawn = drawn || meets(r, onSheet);
            EXPECT_TRUE(drawn) << "string at " << box.left << "," << box.top << " on page [" << cell.first + 1 << "/"
                               << cell.second + 1 << "]";
        }
        pagesWithStrings += any ? 1 : 0;
    }
    DeleteDC(sheet);
    EXPECT_GT(pagesWithStrings, 1);
}

TEST_F(PrintJobTest, FitToOnePageLowersTheScaleInHalfStepsUntilOnePageHoldsIt)
{
    orphanRow(1500);
    diagram_build();
    PageParams& page = PageParams::getInstance();
    ASSERT_GT(getGPagesX(), 1);
    print_fitToOnePage();
    const double scale = page.getScale();
    EXPECT_EQ(getGPagesX(), 1);
    EXPECT_EQ(getGPagesY(), 1);
    EXPECT_GT(scale, 0.1);
    // Half a step more no longer fits.
    page.setScale(scale + 0.5);
    diagram_buildIfParamsHaveChanged();
    EXPECT_GT(getGPagesX() * getGPagesY(), 1) << scale;
}

// At the small scale of one page the printed title and footers are large
// beside the diagram: the title stays below the top margin and above the
// processors, and the three footer lines at the page's bottom below the
// lowest strings.
TEST_F(PrintJobTest, OnOnePageTheTitleAndTheFootersKeepClearOfTheDiagram)
{
    PageParams& page = PageParams::getInstance();
    page.setMargins(RECT{1000, 1000, 1000, 1000});
    orphanRow(3000);
    diagram_build();
    print_fitToOnePage();
    ASSERT_EQ(getGPagesY(), 1);
    ASSERT_LT(page.getScale(), 50.0);
    EXPECT_GE(titleY, page.getTopMargin());
    EXPECT_GE(processorTop, titleY + TITLE_HEIGHT / 2);
    EXPECT_LE(diagramBottom + 3 * snk_printedFooterHeight(), page.getTopMargin() + page.getPageHeight());
}

} // namespace
