// Drawing tests of the graphics library: a started library, a memory DC
// mapped as a test asks, and the records of what the primitives drew.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "graf/draw.h"
#include "graf/paint.h"
#include "support/assert_hook.h"
#include "support/memory_dc.h"
#include "view_fixture.h"

namespace kwbtest {

class GrafDrawTest : public GrafViewTest {
protected:
    void SetUp() override
    {
        GrafViewTest::SetUp();
        // A printer chosen by an earlier test may be a monochrome one.
        setGbHaveMonochromePrinter(0);
    }
    void TearDown() override
    {
        draw_deletePens();
        paint_deletePassObjects();
        draw_setWindowsNTForTest(-1);
        setGbReportDrawing(0);
        GrafViewTest::TearDown();
    }

    // Anisotropic: `window` units across `viewport` pixels on both axes.
    static void mapUnits(HDC dc, int window, int viewport, POINT origin = {0, 0})
    {
        SetMapMode(dc, MM_ANISOTROPIC);
        SetWindowExtEx(dc, window, window, nullptr);
        SetViewportExtEx(dc, viewport, viewport, nullptr);
        SetWindowOrgEx(dc, origin.x, origin.y, nullptr);
    }

    static std::vector<PlatDrawRecord> ofOp(const std::vector<PlatDrawRecord>& records, PlatDrawOp op)
    {
        std::vector<PlatDrawRecord> found;
        for (const PlatDrawRecord& r : records)
            if (r.op == op)
                found.push_back(r);
        return found;
    }

    ThrowingFatalEnd fatalEnd_;
};

// A line record's ends as "x1,y1-x2,y2".
inline std::string lineText(const PlatDrawRecord& r)
{
    return std::to_string(r.rect.left) + "," + std::to_string(r.rect.top) + "-" + std::to_string(r.rect.right) + "," +
           std::to_string(r.rect.bottom);
}

} // namespace kwbtest
