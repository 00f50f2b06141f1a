// The patchport matrix on the bundled sample, standalone: CAB01's panel P1,
// whose first eight patchports carry PROCA's cables to director 61, and a
// second panel P2 of 1 x 3 added to CAB01. The chains of a cabled patchport
// (and of one whose link runs through a second patchport), the cell size
// every panel of a cabinet shares, the order of the selection in each
// sequencing and view, the chains kept by a measure pass, and the drawing
// records of a cell in each view.
#include "main/cabinet/ppmatrix.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "di/cabinet.h"
#include "di/conintf.h"
#include "di/connect.h"
#include "di/connector.h"
#include "di/panel.h"
#include "hostdlg_fixture.h"
#include "main/connect/tambolink.h"
#include "main/mainlib.h"
#include "main/uow.h"
#include "support/memory_dc.h"

namespace maintest {
namespace {

using Strings = std::vector<std::string>;

class PatchportMatrixTest : public HostDialogTest {
protected:
    PatchportMatrixTest() : HostDialogTest(DialogConfig::standalone) {}
    void SetUp() override
    {
        HostDialogTest::SetUp();
        uow_startNull(__FILE_NAME__, __LINE__);
        ASSERT_TRUE(kwbtest::readSampleFile());
        cab01 = cabinet_find("CAB01");
        ASSERT_NE(cab01, nullptr);
        p1 = cabinet_getPanel(cab01, 0);
        p2 = cabinet_addPanel(cab01, "P2", 1, 3, CABINET_BUILTIN_FORMATS[0], "", false);
        uow_end("");
        dropUnits();
        PatchportMatrix::registerClass();
        hwnd = CreateWindowEx(0, PPMATRIX_CLASS, "", WS_CHILD | WS_VISIBLE, 0, 0, 600, 400, window(), nullptr,
                              main_getModule(), nullptr);
        matrix = dynamic_cast<PatchportMatrix*>(WinControl::fromHwnd(hwnd));
        ASSERT_NE(matrix, nullptr);
    }
    void TearDown() override
    {
        if (IsWindow(hwnd))
            DestroyWindow(hwnd);
        PatchportMatrix::setFrontView(true);
        PatchportMatrix::setShowOtherSide(true);
        PatchportMatrix::setShowEntireLink(true);
        PatchportMatrix::setShowCables(true);
        PatchportMatrix::setChainCache(true);
        HostDialogTest::TearDown();
    }
    static Strings texts(const PatchportChain& chain)
    {
        Strings out;
        for (size_t i = 0; i < chain.size(); ++i)
            out.push_back(i % 2 == 1 ? tambolink_objectRowText(chain[i])
                                     : tambolink_cableRowText(reinterpret_cast<const tagCMINT*>(chain[i])));
        return out;
    }
    static Strings labels(const std::vector<tagCONNECTOR*>& patchports)
    {
        Strings out;
        for (const tagCONNECTOR* pp : patchports)
            out.push_back(patchport_szLabel(pp));
        return out;
    }

    // P201's back put into P101's link below P101: P101's lower chain then
    // runs cable, P201, cable, director port.
    void insertP201BelowP101()
    {
        tagCONNECTOR* p101 = panel_getPatchport(p1, 0, 0);
        tagCONNECTOR* p201 = panel_getPatchport(p2, 0, 0);
        uow_startNull(__FILE_NAME__, __LINE__);
        connectPatchport(ConnectionInterface(reinterpret_cast<tagPHYSOBJ*>(p201), 1),
                         ConnectionInterface(reinterpret_cast<tagPHYSOBJ*>(p101), 0));
        uow_end("");
        dropUnits();
    }
    // The texts drawn in the cell of (row, column), top to bottom, and the
    // dotted lines drawn over it.
    struct Drawn {
        Strings texts;
        int dottedLines = 0;
    };
    Drawn drawCell(int row, int column, bool selected = false)
    {
        kwbtest::MemoryDc memory(matrix->getColumnWidth(), matrix->getRowHeight());
        const RECT cell{0, 0, matrix->getColumnWidth(), matrix->getRowHeight()};
        matrix->paintCell(memory.dc(), cell, row, column, selected, false);
        std::vector<PlatDrawRecord> records = plat_dcRecords(memory.dc());
        std::stable_sort(records.begin(), records.end(),
                         [](const PlatDrawRecord& a, const PlatDrawRecord& b) { return a.rect.top < b.rect.top; });
        Drawn drawn;
        for (const PlatDrawRecord& r : records) {
            if (r.op == PLAT_DRAW_TEXT)
                drawn.texts.push_back(r.text);
            if (r.op == PLAT_DRAW_LINE && r.pen.style == PS_DOT)
                ++drawn.dottedLines;
        }
        return drawn;
    }
    // An object's text up to its first blank; a cable's whole.
    static std::string stem(const std::string& text)
    {
        return text.rfind(' ', 0) == 0 ? text : text.substr(0, text.find(' '));
    }
    static Strings stems(const Strings& texts)
    {
        Strings out;
        for (const std::string& text : texts)
            out.push_back(stem(text));
        return out;
    }

    tagCABINET* cab01 = nullptr;
    tagPANEL* p1 = nullptr;
    tagPANEL* p2 = nullptr;
    HWND hwnd = nullptr;
    PatchportMatrix* matrix = nullptr;
};

TEST_F(PatchportMatrixTest, ACabledPatchportsChainsRunToTheEndsOfItsConnection)
{
    PatchportChain upper;
    PatchportChain lower;
    PatchportMatrix::getChains(panel_getPatchport(p1, 0, 0), upper, lower);
    ASSERT_EQ(upper.size(), 2u);
    ASSERT_EQ(lower.size(), 2u);
    EXPECT_EQ(texts(upper)[0], "C0001");
    EXPECT_EQ(texts(upper)[1].rfind("PROCA.20", 0), 0u) << texts(upper)[1];
    EXPECT_EQ(texts(lower)[0], "C0002");
    EXPECT_EQ(texts(lower)[1].rfind("SWCH_61.00", 0), 0u) << texts(lower)[1];
    PatchportMatrix::getChains(panel_getPatchport(p1, 1, 0), upper, lower);
    EXPECT_TRUE(upper.empty()) << "a free patchport";
    EXPECT_TRUE(lower.empty());
}

// Both panels have cells of one size, which switching keeps; the measure
// pass's kept chains give the sizes an uncached pass gives.
TEST_F(PatchportMatrixTest, EveryPanelOfTheCabinetSharesOneCellSize)
{
    matrix->setPanel(p1);
    const int width = matrix->getColumnWidth();
    const int height = matrix->getRowHeight();
    EXPECT_EQ(matrix->getRowCount(), 2);
    EXPECT_EQ(matrix->getColumnCount(), 8);
    matrix->setPanel(p2);
    EXPECT_EQ(matrix->getColumnCount(), 3);
    EXPECT_EQ(matrix->getColumnWidth(), width);
    EXPECT_EQ(matrix->getRowHeight(), height);
    PatchportMatrix::setChainCache(false);
    matrix->measure();
    EXPECT_EQ(matrix->getColumnWidth(), width);
    EXPECT_EQ(matrix->getRowHeight(), height);
    PatchportMatrix::setShowEntireLink(false);
    PatchportMatrix::setShowCables(false);
    matrix->measure();
    EXPECT_LT(matrix->getRowHeight(), height) << "the cable lines keep only their gap";
}

// P1 sequences row first, P2 column first; cells (0,0), (0,1) and (1,0) of
// P1, (0,0) and (0,2) of P2 selected as displayed.
TEST_F(PatchportMatrixTest, TheSelectionFollowsThePanelsSequenceInEveryView)
{
    struct Case {
        const char* what;
        bool secondPanel;
        bool back;
        bool reverseBack;
        Strings order;
    };
    const Case cases[] = {
        {"row first", false, false, false, {"CAB01P101", "CAB01P102", "CAB01P109"}},
        {"row first, back not mirrored", false, true, false, {"CAB01P101", "CAB01P102", "CAB01P109"}},
        {"row first mirrored", false, true, true, {"CAB01P107", "CAB01P108", "CAB01P116"}},
        {"column first", true, false, false, {"CAB01P201", "CAB01P203"}},
        {"column first mirrored", true, true, true, {"CAB01P201", "CAB01P203"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PatchportMatrix::setFrontView(!c.back);
        matrix->setReverseBack(c.reverseBack);
        matrix->setPanel(c.secondPanel ? p2 : p1);
        matrix->clearSelection();
        if (c.secondPanel) {
            matrix->setCell(0, 0, true);
            matrix->setCell(0, 2, true);
        } else {
            matrix->setCell(0, 0, true);
            matrix->setCell(0, 1, true);
            matrix->setCell(1, 0, true);
        }
        std::vector<tagCONNECTOR*> selected;
        matrix->getSelectedPatchports(selected);
        EXPECT_EQ(labels(selected), c.order);
    }
}

TEST_F(PatchportMatrixTest, ACellShowsTheChainsOfTheSidesItShows)
{
    struct Case {
        const char* what;
        bool back;
        bool otherSide;
        int row;
        Strings texts;
    };
    const Case cases[] = {
        {"cabled, both sides", false, true, 0, {"PROCA.20", "C0001", "CAB01P101", "C0002", "SWCH_61.00", "F"}},
        {"cabled, front only", false, false, 0, {"CAB01P101", "C0002", "SWCH_61.00", "F"}},
        {"cabled, back only", true, false, 0, {"PROCA.20", "B", "C0001", "CAB01P101"}},
        {"free, front", false, true, 1, {"CAB01P109", "F"}},
        {"free, back", true, true, 1, {"B", "CAB01P109"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PatchportMatrix::setFrontView(!c.back);
        PatchportMatrix::setShowOtherSide(c.otherSide);
        matrix->setPanel(p1);
        const Drawn drawn = drawCell(c.row, 0);
        EXPECT_EQ(stems(drawn.texts), c.texts);
        EXPECT_EQ(drawn.dottedLines, 0);
    }
}

TEST_F(PatchportMatrixTest, APatchportNotInstalledIsCrossedOutAndKeepsItsChains)
{
    panel_getPatchport(p1, 0, 0)->wFlags |= CONNECTOR_NOT_INSTALLED;
    matrix->setPanel(p1);
    const Drawn drawn = drawCell(0, 0);
    EXPECT_EQ(drawn.dottedLines, 2);
    EXPECT_EQ(stems(drawn.texts), (Strings{"PROCA.20", "C0001", "CAB01P101", "C0002", "SWCH_61.00", "F"}));
    panel_getPatchport(p1, 0, 0)->wFlags &= static_cast<uint16_t>(~CONNECTOR_NOT_INSTALLED);
}

// The link of P101 runs through P201 (the new connection has no cable):
// entire link off shows the first cable and P201 only; cables off keeps the
// objects and a gap per cable.
TEST_F(PatchportMatrixTest, TheSettingsCutTheChainsDrawnAndTheCellSize)
{
    insertP201BelowP101();
    PatchportChain upper;
    PatchportChain lower;
    PatchportMatrix::getChains(panel_getPatchport(p1, 0, 0), upper, lower);
    ASSERT_EQ(lower.size(), 4u);
    EXPECT_EQ(stems(texts(lower))[1], "CAB01P201");
    EXPECT_EQ(stems(texts(lower))[3], "SWCH_61.00");
    struct Case {
        const char* what;
        bool entireLink;
        bool cables;
        Strings texts;
    };
    const Case cases[] = {
        {"everything",
         true,
         true,
         {"PROCA.20", "C0001", "CAB01P101", " - - - ", "CAB01P201", "C0002", "SWCH_61.00", "F"}},
        {"first cable only", false, true, {"PROCA.20", "C0001", "CAB01P101", " - - - ", "CAB01P201", "F"}},
        {"no cables", true, false, {"PROCA.20", "CAB01P101", "CAB01P201", "SWCH_61.00", "F"}},
    };
    int everythingHeight = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PatchportMatrix::setShowEntireLink(c.entireLink);
        PatchportMatrix::setShowCables(c.cables);
        matrix->setPanel(p1);
        const Drawn drawn = drawCell(0, 0);
        EXPECT_EQ(stems(drawn.texts), c.texts);
        if (everythingHeight == 0)
            everythingHeight = matrix->getRowHeight();
        else
            EXPECT_LT(matrix->getRowHeight(), everythingHeight);
    }
}

} // namespace
} // namespace maintest
