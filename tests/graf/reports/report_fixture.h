// Tests of the printed reports: the paint fixture with the report printers
// listed, a scripted user, the clock at 2026-05-01 14:03 UTC, and the jobs
// read back through the spool view. Pages are recorded and spooled as op
// files and PDF only: a 600-dpi page's raster is not what these tests read.
#pragma once

#include <plat/fault.h>
#include <plat/print.h>

#include "graf/rptmain.h"
#include "paint_fixture.h"
#include "report_job.h"
#include "support/fixed_zone.h"
#include "support/scripted_user.h"
#include "support/spool_view.h"
#include "support/test_printer.h"

namespace kwbtest {

// 2026-05-01 14:03:00 UTC.
inline constexpr int64_t kReportClockMs = 1777644180000;
inline constexpr char kReportDateTime[] = "2026-05-01 14:03";

// A report font of `twips` (its em) as the 600-dpi test printers measure
// it, in twips: its metrics, or the width of a text.
struct ReportFontMeasure {
    const char* face = "Times New Roman";
    int twips = 200;
    int weight = FW_NORMAL;

    template <typename F> void inDc(F f) const
    {
        HDC dc = CreateCompatibleDC(nullptr);
        SetMapMode(dc, MM_ANISOTROPIC);
        SetWindowExtEx(dc, 1440, 1440, nullptr);
        SetViewportExtEx(dc, 600, 600, nullptr);
        HFONT font = CreateFont(-twips, 0, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, face);
        HGDIOBJ old = SelectObject(dc, font);
        f(dc);
        SelectObject(dc, old);
        DeleteObject(font);
        DeleteDC(dc);
    }
    TEXTMETRIC metrics() const
    {
        TEXTMETRIC tm{};
        inDc([&](HDC dc) { GetTextMetrics(dc, &tm); });
        return tm;
    }
    int32_t width(const std::string& text) const
    {
        SIZE size{};
        inDc([&](HDC dc) { GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size); });
        return size.cx;
    }
};

class ReportTest : public PaintTest {
protected:
    void SetUp() override
    {
        PaintTest::SetUp();
        writeFile(root() + "/printers.txt", kReportPrinters);
        plat_setSpoolPng(false);
        plat_setRaster(false);
        plat_setVirtualWallClock(kReportClockMs);
    }
    void TearDown() override
    {
        for (PlatPrintCall call : {PlatPrintCall::StartDoc, PlatPrintCall::StartPage, PlatPrintCall::EndPage,
                                   PlatPrintCall::EndDoc, PlatPrintCall::CreateDC})
            plat_failPrintCall(call, 0, 0);
        plat_setRaster(true);
        plat_setSpoolPng(true);
        PaintTest::TearDown();
    }
    SpoolJob lastJob() const { return spoolLastJob(root()); }

    FixedZone zone_{"UTC0"};
    ScriptedUser user_;
};

} // namespace kwbtest
