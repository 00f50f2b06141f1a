// The mouse on the diagram under test: the bundled sample's plant built and
// laid out, fitted into a display window of 800 by 400 pixels with the
// object bar below it, and the dispatcher's state as in CommandTest.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include <plat/driver.h>
#include <plat/gdi.h>

#include "command_fixture.h"
#include "di/diview.h"
#include "graf/diagram.h"
#include "graf/graf.h"
#include "graf/zoom.h"
#include "hi/chpidtype.h"
#include "main/mainlib.h"
#include "main/mouse.h"
#include "objs/oglobals.h"
#include "sampleplant.h"

namespace maintest {

class DiagramTest : public CommandTest {
protected:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 400;
    static constexpr int kBarHeight = 20;

    void SetUp() override
    {
        CommandTest::SetUp();
        graf_Init(nullptr, window());
        [[maybe_unused]] static const bool registered = [] {
            WNDCLASS wc{};
            wc.lpfnWndProc = DefWindowProc;
            wc.lpszClassName = "KWBTEST:MOUSEDISPLAY";
            return RegisterClass(&wc) != 0;
        }();
        display_ = CreateWindow("KWBTEST:MOUSEDISPLAY", "", WS_CHILD | WS_VISIBLE, 0, 0, kWidth, kHeight, window(),
                                nullptr, nullptr, nullptr);
        objectBar_ = CreateWindow("KWBTEST:MOUSEDISPLAY", "", WS_CHILD | WS_VISIBLE, 0, kHeight, kWidth, kBarHeight,
                                  window(), nullptr, nullptr, nullptr);
        main_setHWndDisplay(display_);
        main_setHwndObjBar(objectBar_);
        graf_setHWndDisplay(display_);
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
        setNMachines(0);
        diagramView_initializeViewWithDefaults();
        chpidTypeSet_createBuiltIn();
        buildPlant();
        dropUnits();
        diagram_build();
        paint_ZoomFitWind();
        calllog_clear();
        plat_clearUserLog();
    }
    void TearDown() override
    {
        sel_clearSelections();
        // The machine list outlives the pools.
        dropUnits();
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
        setNMachines(0);
        dropUnits();
        graf_setHWndDisplay(nullptr);
        main_setHWndDisplay(nullptr);
        main_setHwndObjBar(nullptr);
        CommandTest::TearDown();
    }

    // The configuration the diagram shows: the bundled sample's plant.
    virtual void buildPlant() { plant_ = kwbplant::buildSamplePlant(); }

    // The device point of a diagram point at the present view, and back.
    POINT toDevice(POINT at) const { return mapped(at, &LPtoDP); }
    POINT toDiagram(POINT at) const { return mapped(at, &DPtoLP); }
    // The middle of the record's box, or of its top rows.
    POINT centreOf(const DIAGPLACE& place, int32_t topRows = 0) const
    {
        const RECT& rc = place.rc;
        const int32_t y = topRows ? rc.top + topRows / 2 : (rc.top + rc.bottom) / 2;
        return toDevice(POINT{(rc.left + rc.right) / 2, y});
    }
    // A point of the window with nothing of the diagram under it.
    POINT emptyPoint() const
    {
        for (int y = 2; y < kHeight; y += 7)
            for (int x = 2; x < kWidth; x += 7) {
                const POINT at = toDiagram(POINT{x, y});
                if (mouse_objectAt(at.x, at.y) == nullptr)
                    return POINT{x, y};
            }
        ADD_FAILURE() << "the window shows no empty space";
        return POINT{0, 0};
    }

    static LPARAM at(POINT p) { return MAKELPARAM(p.x, p.y); }
    static void click(POINT p, WPARAM keys = 0)
    {
        mouse_LBUTTONDOWN(keys, at(p));
        mouse_LBUTTONUP(keys, at(p));
    }
    static void rightClick(POINT p, WPARAM keys = 0)
    {
        mouse_RBUTTONDOWN(keys, at(p));
        mouse_RBUTTONUP(keys, at(p));
    }
    static size_t beeps()
    {
        return static_cast<size_t>(std::count_if(plat_userLog().begin(), plat_userLog().end(),
                                                 [](const PlatLogEntry& e) { return e.kind == PlatLogKind::Beep; }));
    }
    static bool selected(const void* record)
    {
        OCL set = getOCLSelected();
        return set && ocl_getIndex(set, reinterpret_cast<intptr_t>(record)) >= 0;
    }
    static int32_t selectedCount()
    {
        OCL set = getOCLSelected();
        return set ? ocl_size(set) : 0;
    }
    size_t calls(const std::string& line) const
    {
        const Lines& log = calllog_entries();
        return static_cast<size_t>(std::count(log.begin(), log.end(), line));
    }

    tagMACHINE* procA() const { return plant_.machines.at(0); }
    tagMACHINE* procB() const { return plant_.machines.at(1); }

    kwbplant::SamplePlant plant_;
    HWND display_ = nullptr;
    HWND objectBar_ = nullptr;

private:
    POINT mapped(POINT at, BOOL (*map)(HDC, LPPOINT, int)) const
    {
        HDC dc = GetDC(display_);
        paint_initDC(dc);
        map(dc, &at, 1);
        ReleaseDC(display_, dc);
        return at;
    }
};

} // namespace maintest
