/*
 * Checks the global settings of the diagram: the values graf_Init gives them, what
 * graf_InitPrinter derives from the paper, and what a few getters and setters answer. The settings
 * last for the whole process, so a test first puts them into a known state, often a deliberately
 * wrong one, and the printer tests put the paper and page geometry back afterwards.
 */
#include "graf/graf.h"

#include <gtest/gtest.h>

#include <optional>

#include "graf/pgparams.h"
#include "objs/calllog.h"
#include "objs/oglobals.h"
#include "support/objs_start_fixture.h"

namespace {

TEST(GrafInit, GivesEverySettingItsStartValue)
{
    // These settings get values other than their start values, so a setting that graf_Init forgets
    // to write fails in the table below.
    setGBorderL(7);
    setGbPrinting(1);
    setGbReportDrawing(1);
    setFitZoom(0);
    setGbSelectCables(0);
    setGbOptimalScaling(1);
    // These four are already at the 0 expected later: graf_Init must not give them a size, which
    // is the job of graf_InitPrinter.
    setGlDiagramWidth(0);
    setGlDiagramHt(0);
    setGPagesX(0);
    setGPagesY(0);
    EXPECT_EQ(graf_Init(nullptr, nullptr), 1);

    // Going through getter pointers lets one loop check the whole table, and the name tells which
    // setting failed.
    struct Case {
        const char* name;
        int32_t (*get)();
        int32_t expected;
    };
    const Case cases[] = {
        {"paper width", getGPaperWidth, 266},
        {"paper length", getGPaperLength, 202},
        {"border top", getGBorderT, 0},
        {"border left", getGBorderL, 0},
        {"border right", getGBorderR, 0},
        {"border bottom", getGBorderB, 0},
        {"stagger", getGnStaggerLevels, 4},
        {"stub unit", getGnStubUnit, 2},
        {"title block", getGnTitleBlockHt, 30},
        {"footer block", getGnFooterBlockHt, 13},
        {"report unit", getGnReportUnit, 576},
        {"report kinds", getGnReportKinds, -1},
        {"report option", getGnReportOption, 1},
        {"report set", getGnReportSet, 0},
        {"select cables", getGbSelectCables, 1},
        {"fit zoom", getFitZoom, 1},
        {"printing", getGbPrinting, 0},
        {"report drawing", getGbReportDrawing, 0},
        {"optimal scaling", getGbOptimalScaling, 0},
        // The diagram and its pages come with the printer.
        {"diagram width", getGlDiagramWidth, 0},
        {"diagram height", getGlDiagramHt, 0},
        {"pages across", getGPagesX, 0},
        {"pages down", getGPagesY, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.get(), c.expected) << c.name;
    // Compared by content, so it does not matter whether both getters return the same buffer.
    EXPECT_STREQ(graf_getAppName(), oglobals_getAppName());
    EXPECT_STREQ(graf_getProgName(), oglobals_getProgName());
}

// The printer's paper and page geometry last for the process: later tests
// find the page they started with.
class GrafPrinterStart : public kwbtest::ObjsStartedTest {
protected:
    void SetUp() override
    {
        kwbtest::ObjsStartedTest::SetUp();
        paperWidth_ = getGPaperWidth();
        paperLength_ = getGPaperLength();
        // Copies the whole page object, not single fields, so whatever the printer start changes
        // in it can be undone. The optional lets the copy wait until the base fixture has run.
        page_.emplace(PageParams::getInstance());
    }
    void TearDown() override
    {
        setGPaperWidth(paperWidth_);
        setGPaperLength(paperLength_);
        // Assigns into the shared instance, so references to it held elsewhere see the old
        // geometry again.
        PageParams::getInstance() = *page_;
        kwbtest::ObjsStartedTest::TearDown();
    }
    int32_t paperWidth_ = 0;
    int32_t paperLength_ = 0;
    std::optional<PageParams> page_;
};

TEST_F(GrafPrinterStart, MakesTheDiagramOnePageOfPaper)
{
    graf_Init(nullptr, nullptr);
    // Cleared so that the 1 expected below can come only from graf_InitPrinter. The call log is
    // emptied for the same reason, after graf_Init has run.
    setPositionDirty(0);
    calllog_clear();
    graf_InitPrinter();
    EXPECT_EQ(getGPagesX(), 1);
    EXPECT_EQ(getGPagesY(), 1);
    // The diagram is compared with the paper as it stands after the call, since the printer start
    // may set the paper too.
    EXPECT_EQ(getGlDiagramWidth(), getGPaperWidth());
    EXPECT_EQ(getGlDiagramHt(), getGPaperLength());
    EXPECT_EQ(getPositionDirty(), 1);
    EXPECT_EQ(calllog_entries(), std::vector<std::string>{"graf_InitPrinter"});
}

TEST(GrafSettings, WysiwygWarningsApplyToLinesAlwaysAndToBoxesOnTheScreen)
{
    // With argument 1 the answer is true even while printing. With argument 0 it follows the
    // printing flag: false while it is 1 and true once it is 0.
    setGbPrinting(1);
    EXPECT_TRUE(getGbPrintingWYSIWYG(1));
    EXPECT_FALSE(getGbPrintingWYSIWYG(0));
    setGbPrinting(0);
    EXPECT_TRUE(getGbPrintingWYSIWYG(0));
}

TEST(GrafSettings, SettersStoreAndReturnTheirArgument)
{
    EXPECT_EQ(setGnPrintPct(55), 55);
    EXPECT_EQ(getGnPrintPct(), 55);
    EXPECT_EQ(graf_setGdwTraceClassesEnabled(0x1F), 0x1Fu);
    EXPECT_EQ(graf_getGdwTraceClassesEnabled(), 0x1Fu);
    // The trace mask is global, so it goes back to 0 to keep tracing off in later tests.
    graf_setGdwTraceClassesEnabled(0);
}

} // namespace
