// Paint tests: the view fixture with pools, a placed model built by hand and
// the paint driver run through the display window's paint.
#pragma once

#include <string>
#include <vector>

#include "draw_fixture.h"
#include "graf/bands.h"
#include "graf/painters.h"
#include "graf/pgparams.h"
#include "graf/zoom.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/undo.h"
#include "support/placed_model.h"
#include "support/record_capture.h"

namespace kwbtest {

class PaintTest : public GrafDrawTest {
protected:
    void SetUp() override
    {
        GrafDrawTest::SetUp();
        op_allocPools();
        undo_initUOW();
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
        // An internal failure of an earlier test leaves the fatal flag on.
        setFatalErr(0);
        setOKToPaint(1);
        setPositionDirty(0);
        setInCommand(0);
        setTextDirty(0);
        // The page parameters copy their borders into the settings when
        // first used; the tests' diagrams have none.
        PageParams::getInstance();
        setGBorderL(0);
        setGBorderT(0);
        setGBorderR(0);
        setGBorderB(0);
    }
    void TearDown() override
    {
        paint_painters() = PAINT_PAINTERS;
        if (undo_inProgressIsEmpty())
            undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
        PlacedModel::clearMachines();
        PlacedModel::closeUnit();
        op_freePools();
        bands_reset();
        setInCommand(0);
        GrafDrawTest::TearDown();
    }
    // Ends the model's unit and shows the whole diagram.
    void ready()
    {
        PlacedModel::closeUnit();
        paint_ZoomFitWind();
    }
    std::vector<PlatDrawRecord> paint()
    {
        InvalidateRect(display_, nullptr, FALSE);
        RecordCapture capture;
        paint_WM_PAINT();
        return capture.finish();
    }
    static std::vector<PlatDrawRecord> onWindow(const std::vector<PlatDrawRecord>& records, bool window)
    {
        std::vector<PlatDrawRecord> found;
        for (const PlatDrawRecord& r : records)
            if ((r.dcKind == PLAT_DC_WINDOW) == window)
                found.push_back(r);
        return found;
    }
};

} // namespace kwbtest
