/*
 * Checks how wide a processor box becomes and where its paths, partitions and CSS boxes land in
 * the diagram. A layout test builds model records, calls graf_mc1_measureTexts so that the label
 * and CSS widths exist, places the machine at a given x and reads rectangles and text positions
 * back. Expected label widths are measured here through GDI in the same mapping and face instead
 * of being written as constants, because text extents depend on the display. Preferences and the
 * view direction are shared global state, so a test sets them before it measures.
 */
#include "graf/mc1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include <plat/gdi.h>

#include "graf/dgmfield.h"
#include "graf/machpaint.h"
#include "layout_fixture.h"
#include "support/memory_dc.h"
#include "support/system_images.h"

namespace {

constexpr int32_t PREF_PROCESSOR_DESCRIPTION = 4;
constexpr int32_t SYSTEM_NAME_IN_DIAGRAM = 32;

// The width of a text in the layout's metric mapping (1000 units to 200 mm
// of the display), measured in the diagram's face.
int32_t measured(const std::string& text, int32_t height)
{
    // 2000 over 254 is 200 mm over the 25.4 mm of an inch, both times ten, so a value of 96 gives
    // 755 after integer division. The smaller axis serves for both extents.
    const int scale = std::min(2000 * getGlcxInchX10() / 254, 2000 * getGlcyInchX10() / 254);
    kwbtest::MemoryDc memory(1, 1);
    HDC dc = memory.dc();
    SetMapMode(dc, MM_ISOTROPIC);
    // In MM_ISOTROPIC the window extent has to be set before the viewport extent, because GDI fits
    // the viewport to the window's proportions at the second call.
    SetWindowExtEx(dc, 1000, 1000, nullptr);
    SetViewportExtEx(dc, scale, scale, nullptr);
    HFONT font = CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size);
    // A font must not be deleted while it is selected into a device context, so the old one goes
    // back first.
    SelectObject(dc, old);
    DeleteObject(font);
    return size.cx;
}

// Adds a fifth as margin, rounded down by integer division, and then the pitch: a text 52 wide at
// pitch 10 gives 52 + 10 + 10 = 72.
int32_t boxed(int32_t width, int32_t pitch)
{
    return width + width / 5 + pitch;
}

class ProcessorBoxTest : public kwbtest::LayoutModel {
protected:
    // Both flags are global and would carry over into the next test, so descriptions go off and
    // system names on again before the base class cleans up.
    void TearDown() override
    {
        setGlobalFlag(PREF_PROCESSOR_DESCRIPTION, 0);
        setGlobalFlag(SYSTEM_NAME_IN_DIAGRAM, 1);
        LayoutModel::TearDown();
    }
    tagHPROC* processor(const char* id)
    {
        tagHPROC* proc = host.proc(id);
        std::strcpy(proc->szProcUnit, "2064");
        std::strcpy(proc->szProcModel, "1C7");
        return proc;
    }
    static int32_t pitch() { return layoutParams().gnChpidPitch; }
    static const RECT& box(const void* record) { return dgm_place(static_cast<const tagHEADER*>(record))->rc; }
    static int32_t textX(void* record) { return dgm_place(static_cast<tagHEADER*>(record))->lTextX; }
    static int32_t pageBoundary() { return PageParams::getInstance().pageColumnToX(1, 0); }
};

TEST_F(ProcessorBoxTest, WithoutProcessorsTheLabelsAreOnePitchAndNoCssBox)
{
    for (bool inVertical : {false, true}) {
        vertical(inVertical);
        MachineTable::reset();
        graf_mc1_measureTexts();
        // With no machine to measure, only the bare pitch is left: 10 in the horizontal view and
        // 12 in the vertical one.
        EXPECT_EQ(graf_mc1_machineLabelWidth(), inVertical ? 12 : 10);
        EXPECT_EQ(graf_mc1_partitionLabelWidth(), inVertical ? 12 : 10);
        EXPECT_EQ(graf_mc1_cssBoxWidth(), 0);
    }
}

TEST_F(ProcessorBoxTest, LabelWidthsComeFromTheWidestMeasuredText)
{
    tagHPROC* proc = processor("PROC1");
    std::strcpy(proc->szLocation, "A rather long processor location");
    tagMACHINE* m = shownMachine(proc);
    tagLPAR* shortName = lpar(proc, "LP1");
    tagLPAR* cluster = clusterLpar(proc, "CLUSTERX");
    cluster->lVisible = 1;
    const std::string label = machine_displayName(m);
    ASSERT_EQ(label, "PROC1 2064-1C7");
    // The cluster's name has to be the longer one, otherwise the partition width below would not
    // show which of the two texts was picked.
    ASSERT_GT(std::strlen(lpar_displayName(cluster)), std::strlen(lpar_displayName(shortName)));

    struct Case {
        int32_t descriptions;
        int32_t machineWidth;
    };
    // The label is measured at height 8 and the location at height 4, so a long location widens
    // the box only if its smaller text is still the wider one.
    const Case cases[] = {
        {0, measured(label, 8)},
        {1, std::max(measured(label, 8), measured(proc->szLocation, 4))},
    };
    for (const Case& c : cases) {
        setGlobalFlag(PREF_PROCESSOR_DESCRIPTION, c.descriptions);
        graf_mc1_measureTexts();
        EXPECT_EQ(graf_mc1_machineLabelWidth(), boxed(c.machineWidth, 10)) << "descriptions " << c.descriptions;
        EXPECT_EQ(graf_mc1_partitionLabelWidth(), boxed(measured("CLUSTERX", 8), 10)) << "the cluster's name";
        // A CSS box is 12 plus its fifth, 12 + 2 = 14, without the pitch that the two label widths
        // include.
        EXPECT_EQ(graf_mc1_cssBoxWidth(), 12 + 12 / 5);
    }
}

TEST_F(ProcessorBoxTest, WithoutSystemNamesTheIdentifierIsMeasuredEvenWhenOneIsSet)
{
    tagHPROC* proc = processor("PROC1");
    tagMACHINE* m = shownMachine(proc);
    // System names have eight characters at most: eight wide ones.
    kwbtest::SystemImages images(std::vector<kwbtest::ImageFacts>{{.system = "WWWWWWWW", .processor = "PROC1"}});
    graf_mc1_measureTexts();
    const int32_t withName = graf_mc1_machineLabelWidth();
    EXPECT_EQ(withName, boxed(measured(machine_displayName(m), 8), 10));
    setGlobalFlag(SYSTEM_NAME_IN_DIAGRAM, 0);
    // The getters return what the last measure found, so the changed flag shows only after
    // measuring again.
    graf_mc1_measureTexts();
    EXPECT_EQ(graf_mc1_machineLabelWidth(), boxed(measured("PROC1 2064-1C7", 8), 10));
    EXPECT_LT(graf_mc1_machineLabelWidth(), withName);
}

TEST_F(ProcessorBoxTest, ASingleCssProcessorWithoutPartitionsIsAtLeastItsLabelWide)
{
    tagHPROC* proc = processor("PROC1");
    tagMACHINE* m = shownMachine(proc);
    tagPATH* a = pathOf(proc, 0x10);
    tagPATH* b = pathOf(proc, 0x11);
    graf_mc1_measureTexts();
    const int32_t label = graf_mc1_machineLabelWidth();
    // Two paths take 20 units at pitch 10. The label must exceed that, or it would not be what
    // decides the width.
    ASSERT_GT(label, 2 * pitch());
    EXPECT_EQ(graf_mc1_requiredWidth(m), label);

    const int32_t right = graf_mc1_place(m, 100);
    EXPECT_EQ(right, 100 + label);
    EXPECT_EQ(box(m).left, 100);
    EXPECT_EQ(box(m).right, right);
    // The text x lies half a pitch inside the right edge, 5 units here. For path b that is 120 - 5
    // = 115.
    EXPECT_EQ(box(m).right - textX(m), pitch() / 2);
    EXPECT_EQ(box(a).left, 100);
    EXPECT_EQ(box(b).left, 110);
    EXPECT_EQ(box(b).right, 120);
    EXPECT_EQ(textX(b), 115);
    EXPECT_EQ(graf_mc1_pageMoved(reinterpret_cast<tagHEADER*>(m)), 0);

    graf_mc1_offset(m, 7);
    EXPECT_EQ(box(m).left, 107);
    EXPECT_EQ(box(m).right, right + 7);
    EXPECT_EQ(textX(m), right + 7 - pitch() / 2);
    EXPECT_EQ(box(b).left, 117);
    EXPECT_EQ(dgm_place(reinterpret_cast<tagHEADER*>(b))->lRightX, 127);
    EXPECT_EQ(textX(b), 122);
}

TEST_F(ProcessorBoxTest, APartitionColumnPushedToTheNextPageLeavesThePaths)
{
    showPageBreaks(true);
    tagHPROC* proc = processor("PROC1");
    tagMACHINE* m = shownMachine(proc);
    tagPATH* a = pathOf(proc, 0x10);
    tagPATH* b = pathOf(proc, 0x11);
    tagLPAR* lp = lpar(proc, "LP1");
    graf_mc1_measureTexts();
    // The two paths need 20 of the 25 units left and end 5 before the boundary, so they fit while
    // the label-wide partition column does not.
    const int32_t x = pageBoundary() - 25;
    const int32_t right = graf_mc1_place(m, x);

    EXPECT_EQ(box(a).left, x) << "the paths stay";
    EXPECT_EQ(box(b).right, x + 20);
    EXPECT_EQ(a->lLayoutMark, 0);
    EXPECT_EQ(graf_mc1_pageMoved(reinterpret_cast<tagHEADER*>(m)), 1);
    EXPECT_EQ(box(lp).left, pageBoundary() + 1);
    // The machine label has to fit into the pushed column as well, so the wider of the two labels
    // sets the right edge.
    EXPECT_EQ(right, pageBoundary() + 1 + std::max(graf_mc1_machineLabelWidth(), graf_mc1_partitionLabelWidth()));
    EXPECT_EQ(box(lp).right, right);
    EXPECT_EQ(box(m).left, x);

    // The next measure starts without the mark.
    graf_mc1_measureTexts();
    EXPECT_EQ(graf_mc1_pageMoved(reinterpret_cast<tagHEADER*>(m)), 0);
}

TEST_F(ProcessorBoxTest, AMultiCssBoxWiderThanItsContentsWidensItsLastCss)
{
    tagHPROC* proc = multiCssProc("PROC1", {0, 1});
    std::strcpy(proc->szProcUnit, "2064");
    std::strcpy(proc->szProcModel, "1C7");
    // System names have eight characters at most: eight wide ones.
    kwbtest::SystemImages images(std::vector<kwbtest::ImageFacts>{{.system = "WWWWWWWW", .processor = "PROC1"}});
    tagMACHINE* m = shownMachine(proc);
    tagPATH* p0 = pathOf(proc, 0x10, 0);
    tagPATH* p1 = pathOf(proc, 0x11, 1);
    tagLPAR* lp1 = lpar(proc, "LP1", 1);
    graf_mc1_measureTexts();
    const int32_t p = graf_mc1_partitionLabelWidth();
    const int32_t c = graf_mc1_cssBoxWidth();
    const int32_t label = graf_mc1_machineLabelWidth();
    // The contents are two paths, two CSS boxes and one partition column. CSS 0 has no partition,
    // so p counts once.
    ASSERT_GT(label, 2 * pitch() + 2 * c + p) << "the label is the widest part";
    EXPECT_EQ(graf_mc1_requiredWidth(m), label);

    const int32_t right = graf_mc1_place(m, 100);
    EXPECT_EQ(right, 100 + label);
    tagPCS* css0 = pcsOf(proc, 0);
    tagPCS* css1 = pcsOf(proc, 1);
    EXPECT_EQ(box(p0).left, 100);
    // The order is path, CSS box, path, partition, CSS box. If c is 14, CSS 0 spans 110 to 124,
    // the second path starts at 124 and the partition at 134.
    EXPECT_EQ(box(css0).left, 110);
    EXPECT_EQ(box(css0).right, 110 + c);
    EXPECT_EQ(box(p1).left, 110 + c);
    // The last CSS box moves to the right edge; its partition keeps its left.
    EXPECT_EQ(box(css1).right, right);
    EXPECT_EQ(box(css1).left, right - c);
    EXPECT_EQ(box(lp1).left, 120 + c);
    EXPECT_EQ(box(lp1).right, right - c);
    EXPECT_EQ(textX(lp1), right - c - pitch() / 2);
}

TEST_F(ProcessorBoxTest, TheVerticalViewSharesOneCssColumnBesideThePartitions)
{
    vertical(true);
    tagHPROC* proc = multiCssProc("PROC1", {0, 1});
    tagMACHINE* m = shownMachine(proc);
    tagPATH* p0 = pathOf(proc, 0x10, 0);
    tagPATH* p1 = pathOf(proc, 0x11, 1);
    tagLPAR* lp0 = lpar(proc, "LP0", 0);
    tagLPAR* lp1 = lpar(proc, "LP1", 1);
    graf_mc1_measureTexts();
    const int32_t right = graf_mc1_place(m, 100);

    EXPECT_EQ(box(p0).left, 100);
    EXPECT_EQ(box(p1).left, 112);
    // At the vertical pitch of 12 the two paths fill 100 to 124, and the partitions of both CSSs
    // start there.
    const int32_t column = graf_mc1_partitionColumnX(m, 100);
    EXPECT_EQ(column, 124);
    EXPECT_EQ(box(lp0).left, column);
    EXPECT_EQ(box(lp1).left, column);
    EXPECT_EQ(box(lp0).right, box(pcsOf(proc, 0)).left);
    for (uint32_t css : {0u, 1u}) {
        EXPECT_EQ(box(pcsOf(proc, css)).left, box(lp0).right);
        EXPECT_EQ(box(pcsOf(proc, css)).right, right);
    }
    // P2 is given neither paths nor partitions and is never placed; asking for its column is a
    // failure, not some default x.
    EXPECT_INTERNAL_FAILURE(graf_mc1_partitionColumnX(shownMachine(processor("P2")), 0));
}

TEST_F(ProcessorBoxTest, ARecordThatIsNoProcessorIsAnInternalFailure)
{
    tagHPROC* proc = processor("PROC1");
    shownMachine(proc);
    tagLPAR* lp = lpar(proc, "LP1");
    // The cast gets a partition past the compiler, so graf_mc1_place has to tell from the record
    // itself that it was not handed a machine.
    EXPECT_INTERNAL_FAILURE(graf_mc1_place(reinterpret_cast<tagMACHINE*>(lp), 0));
}

} // namespace
