// Processor and channel-path painting tests: the bound model of the layout
// tests, placed by hand (the processor band's boxes as a build leaves
// them), painted into a memory DC mapped one unit to one pixel with the
// pens and fonts of a pass, and the drawing records collected.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "graf/bands.h"
#include "graf/draw.h"
#include "graf/drawtext.h"
#include "graf/paint.h"
#include "graf/painters.h"
#include "layout_fixture.h"
#include "support/assert_hook.h"
#include "support/memory_dc.h"
#include "support/placed_model.h"
#include "support/record_capture.h"

namespace kwbtest {

class ProcessorPaintTest : public LayoutModel {
protected:
    static constexpr int32_t kBandBottom = 100;
    static constexpr int32_t kTop = 20;

    void SetUp() override
    {
        LayoutModel::SetUp();
        setGbHaveMonochromePrinter(0);
        // The legibility probe maps by the diagram's size.
        setGlDiagramWidth(2000);
        setGlDiagramHt(1500);
        processorBottom = kBandBottom;
        gnUnit = 5;
        for (int32_t c = 0; c < DRAWTEXT_CLASSES; ++c)
            drawtext_setClassHeights(c, 8, 8);
        draw_preparePens(memory_.dc());
        paint_createPassObjects();
        drawtext_initFonts(memory_.dc(), 2000);
        paint_setTrivClipRect(0, 0, 600, 400);
    }
    void TearDown() override
    {
        drawtext_destroyFonts();
        draw_deletePens();
        paint_deletePassObjects();
        setGbPrinting(0);
        setGbSkipShadow(0);
        setGbSkipInteriors(0);
        setGbSelectCables(0);
        setGbOptimalScaling(0);
        bands_reset();
        drawtext_clearClassHeights();
        LayoutModel::TearDown();
    }

    static void place(void* record, const RECT& box) { PlacedModel::place(record, box); }

    template <class Paint> std::vector<PlatDrawRecord> capture(Paint paint)
    {
        RecordCapture records;
        paint(memory_.dc());
        std::vector<PlatDrawRecord> all = records.finish();
        // The legibility probe draws on DCs of its own.
        std::erase_if(all, [this](const PlatDrawRecord& r) { return r.dc != memory_.dc(); });
        return all;
    }
    static std::vector<PlatDrawRecord> ofOp(const std::vector<PlatDrawRecord>& records, PlatDrawOp op)
    {
        std::vector<PlatDrawRecord> found;
        std::copy_if(records.begin(), records.end(), std::back_inserter(found),
                     [op](const PlatDrawRecord& r) { return r.op == op; });
        return found;
    }
    // The lines in diagram units, as "x1,y1-x2,y2".
    static std::vector<std::string> linesOf(const std::vector<PlatDrawRecord>& records)
    {
        std::vector<std::string> out;
        const int32_t s = 1 << draw_shift();
        for (const PlatDrawRecord& r : ofOp(records, PLAT_DRAW_LINE))
            out.push_back(std::to_string(r.rect.left / s) + "," + std::to_string(r.rect.top / s) + "-" +
                          std::to_string(r.rect.right / s) + "," + std::to_string(r.rect.bottom / s));
        return out;
    }
    static std::vector<std::string> textsOf(const std::vector<PlatDrawRecord>& records)
    {
        std::vector<std::string> out;
        for (const PlatDrawRecord& r : ofOp(records, PLAT_DRAW_TEXT))
            out.push_back(r.text);
        return out;
    }
    static bool has(const std::vector<std::string>& list, const std::string& item)
    {
        return std::find(list.begin(), list.end(), item) != list.end();
    }

    MemoryDc memory_{600, 400};
    ThrowingFatalEnd fatalEnd_;
};

} // namespace kwbtest
