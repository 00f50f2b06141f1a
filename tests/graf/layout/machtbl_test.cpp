/*
 * Checks the table of machines, partitions, CSSs and paths that go into the diagram, and the order
 * of the paths in it. MachineTable::get builds the table on first use and keeps it until reset, so
 * a test completes its model before it first asks for the table. The build also counts the
 * included paths in machtbl_nIncludedPaths.
 */
#include "graf/machtbl.h"

#include <gtest/gtest.h>

#include <vector>

#include "di/path.h"
#include "layout_fixture.h"

namespace {

class MachineTableTest : public kwbtest::LayoutModel {};

TEST_F(MachineTableTest, AHiddenProcessorIsInNoListAndItsPathsDoNotCount)
{
    tagHPROC* shownProc = host.proc("P1");
    tagMACHINE* shown = shownMachine(shownProc);
    tagPATH* a = pathOf(shownProc, 0x10);
    tagPATH* b = pathOf(shownProc, 0x11);
    tagHPROC* hiddenProc = host.proc("P2");
    tagMACHINE* hidden = shownMachine(hiddenProc);
    lpar(hiddenProc, "LP1");
    pathOf(hiddenProc, 0x20);
    // P2 has a partition and a path, so the empty lists and the count of 2 below follow from this
    // flag alone.
    hidden->lVisible = 0;

    MachineTable& table = MachineTable::get();
    EXPECT_EQ(table.machines(), std::vector<tagMACHINE*>{shown});
    EXPECT_EQ(table.pathsOfMachine(shown), (std::vector<tagPATH*>{a, b}));
    EXPECT_TRUE(table.pathsOfMachine(hidden).empty());
    EXPECT_TRUE(table.partitionsOfMachine(hidden).empty());
    EXPECT_EQ(machtbl_nIncludedPaths, 2);

    // Built once per reset: a change shows only after the next one.
    hidden->lVisible = 1;
    EXPECT_EQ(MachineTable::get().machines().size(), 1u);
    MachineTable::reset();
    EXPECT_EQ(MachineTable::get().machines().size(), 2u);
    // Two paths of P1 and one of P2. Carrying on from the earlier 2 would have given 5.
    EXPECT_EQ(machtbl_nIncludedPaths, 3) << "counted from 0 at every build";
}

TEST_F(MachineTableTest, PartitionsAreTakenOnlyWhenShown)
{
    tagHPROC* proc = host.proc("P1");
    tagMACHINE* m = shownMachine(proc);
    tagLPAR* shown = lpar(proc, "LP1");
    lpar(proc, "LP2")->lVisible = 0;
    std::vector<tagLPAR*> all;
    // The result is the number of partitions put into the vector, here one, as LP2 is not shown.
    EXPECT_EQ(MachineTable::get().allPartitions(m, all), 1);
    EXPECT_EQ(all, std::vector<tagLPAR*>{shown});
}

TEST_F(MachineTableTest, AMultiCssProcessorListsOnlyTheCssesWithPartitionsOrPaths)
{
    // CSS 0 qualifies by a partition alone and CSS 2 by a path alone; CSS 1 has neither and is
    // left out.
    tagHPROC* proc = multiCssProc("PX", {0, 1, 2});
    tagMACHINE* m = shownMachine(proc);
    tagLPAR* lp0 = lpar(proc, "LP0", 0);
    tagPATH* p2 = pathOf(proc, 0x20, 2);
    tagPCS* css0 = pcsOf(proc, 0);
    tagPCS* css2 = pcsOf(proc, 2);

    MachineTable& table = MachineTable::get();
    EXPECT_EQ(table.cssOfMachine(m), (std::vector<tagPCS*>{css0, css2}));
    EXPECT_EQ(table.partitionsOfCss(css0), std::vector<tagLPAR*>{lp0});
    EXPECT_EQ(table.pathsOfCss(css2), std::vector<tagPATH*>{p2});
    EXPECT_TRUE(table.pathsOfMachine(m).empty()) << "a multi-CSS processor's paths go by CSS";
    EXPECT_TRUE(table.spannedPathsOfMachine(m).empty()) << "only in the vertical view";
    std::vector<tagPATH*> paths;
    // Collecting all paths still finds the one under CSS 2, although the machine's own path list
    // is empty.
    EXPECT_EQ(table.allPaths(m, paths), 1);
}

TEST_F(MachineTableTest, ASpannedChpidIsDrawnOnceThroughItsFirstCss)
{
    vertical(true);
    tagHPROC* proc = multiCssProc("PX", {0, 1, 2, 3});
    tagMACHINE* m = shownMachine(proc);
    // Mask bits for CSSs 1 and 3 (the top bit is CSS 0).
    tagPATH* in1 = pathOf(proc, 0x30, 1, 0x30, CHPID_ACCESS_SPAN, 0x50);
    // The mask 0x50 is 0x40 for CSS 1 plus 0x10 for CSS 3. Both calls describe the same CHPID, but
    // they yield two records.
    tagPATH* in3 = pathOf(proc, 0x30, 3, 0x30, CHPID_ACCESS_SPAN, 0x50);
    ASSERT_NE(in1, in3);

    MachineTable& table = MachineTable::get();
    EXPECT_EQ(table.spannedPathsOfMachine(m), std::vector<tagPATH*>{in1});
    EXPECT_EQ(table.pathsOfCss(pcsOf(proc, 3)), std::vector<tagPATH*>{in3}) << "its CSS still lists it";
    // Both records are counted, although the CHPID is drawn once.
    EXPECT_EQ(machtbl_nIncludedPaths, 2);
    // The vector already holds in3, and the call adds in1 behind it, which makes 2.
    std::vector<tagPATH*> spanned{in3};
    EXPECT_EQ(table.appendSpannedPaths(m, spanned), 2);
}

TEST_F(MachineTableTest, TheVerticalViewOrdersPathsOfOneNumberByCss)
{
    vertical(true);
    tagHPROC* proc = multiCssProc("PX", {0, 1});
    tagMACHINE* m = shownMachine(proc);
    // The paths are added with the later CSS first, so the expected order cannot come from
    // insertion. The last argument is the number sorted by: 0x38 puts the path with CHPID 0x41 in
    // front.
    tagPATH* later = pathOf(proc, 0x40, 1, 0x40);
    tagPATH* other = pathOf(proc, 0x41, 0, 0x38);
    tagPATH* earlier = pathOf(proc, 0x40, 0, 0x40);
    EXPECT_EQ(MachineTable::get().spannedPathsOfMachine(m), (std::vector<tagPATH*>{other, earlier, later}));
    EXPECT_LT(machtbl_comparePathsVertical(intptr_t(earlier), intptr_t(later)), 0);
    EXPECT_EQ(machtbl_comparePathsHorizontal(intptr_t(earlier), intptr_t(later)), 0) << "a tie across the view";
}

TEST_F(MachineTableTest, APathWithoutANumberSortsByItsChpidAmongTheNumbers)
{
    tagHPROC* proc = host.proc("P1");
    tagMACHINE* m = shownMachine(proc);
    tagPATH* high = pathOf(proc, 0x01, 0, 0x30);
    // A number of -1 means none, and the CHPID 0x20 takes its place between the numbers 0x10 and
    // 0x30. The CHPIDs of the numbered paths, 0x01 and 0x02, play no part.
    tagPATH* unnumbered = pathOf(proc, 0x20, 0, -1);
    tagPATH* low = pathOf(proc, 0x02, 0, 0x10);
    ASSERT_TRUE(path_isNAPath(unnumbered));
    EXPECT_EQ(MachineTable::get().pathsOfMachine(m), (std::vector<tagPATH*>{low, unnumbered, high}));
}

TEST_F(MachineTableTest, APathLeftOutOfTheDiagramIsNotTaken)
{
    tagHPROC* proc = host.proc("P1");
    tagMACHINE* m = shownMachine(proc);
    tagPATH* lined = pathOf(proc, 0x10);
    pathOf(proc, 0x11);
    // Only this path gets the mark. It matters once the view flag below is set; without the flag,
    // unmarked paths are taken too, as in the tests above.
    lined->place.wMarks |= VIS_PATH_LINE;
    setViewFlag(VIEWFLAG_NOT_ALL_CHPIDS, 1);
    EXPECT_EQ(MachineTable::get().pathsOfMachine(m), std::vector<tagPATH*>{lined});
    EXPECT_EQ(machtbl_nIncludedPaths, 1);
}

TEST_F(MachineTableTest, AMultiCssPathWithoutItsCssRecordIsAnInternalFailure)
{
    tagHPROC* proc = host.proc("PX", true);
    host.cs(proc, 0);
    shownMachine(proc);
    // Adding the path raises nothing yet; the gap shows when the table is built and looks for the
    // path's CSS.
    pathOf(proc, 0x10, 0);
    // The CSS has no physical CSS bound to it.
    EXPECT_INTERNAL_FAILURE(MachineTable::get());
}

} // namespace
