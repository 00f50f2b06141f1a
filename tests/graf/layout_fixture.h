// Layout tests on a bound model: processors with their channel subsystems,
// partitions and paths, and directors with their sockets, built through the
// binders; the diagram's view flags cleared, the layout parameters of a
// normal build and the machine table rebuilt for each test.
#pragma once

#include <cstring>

#include "../di/phys_model.h"
#include "di/bind.h"
#include "di/diview.h"
#include "di/view.h"
#include "graf/graf.h"
#include "graf/layparams.h"
#include "graf/machtbl.h"
#include "graf/pgparams.h"
#include "graf/visibility.h"
#include "hi/hproc.h"
#include "objs/globalflags.h"
#include "objs/oglobals.h"
#include "support/objs_start.h"
#include "support/test_window.h"

namespace kwbtest {

class LayoutModel : public PhysModelTest {
protected:
    static constexpr int32_t PREF_PAGE_BREAKS = 27;

    void SetUp() override
    {
        // The settings and the page parameters as the program starts them.
        startObjs();
        main_ = makeTestWindow();
        graf_Init(nullptr, main_);
        graf_setHWndDisplay(main_);
        PhysModelTest::SetUp();
        vertical_ = isVerticalViewMode();
        for (int32_t flag = VIEWFLAG_FIRST; flag <= VIEWFLAG_LAST; ++flag)
            setViewFlag(flag, 0);
        setVerticalViewMode(FALSE);
        showPageBreaks(false);
        layparams_assign(false);
        MachineTable::reset();
    }
    void TearDown() override
    {
        MachineTable::reset();
        setVerticalViewMode(vertical_);
        showPageBreaks(false);
        PhysModelTest::TearDown();
        graf_setHWndDisplay(nullptr);
        DestroyWindow(main_);
    }
    // Margins in effect (page breaks shown) or not; the borders are 0.
    static void showPageBreaks(bool on)
    {
        PageParams& page = PageParams::getInstance();
        setGBorderL(0);
        setGBorderT(0);
        setGBorderR(0);
        setGBorderB(0);
        setGlobalFlag(PREF_PAGE_BREAKS, on ? 1 : 0);
        page.recalculate();
    }
    static void vertical(bool on)
    {
        setVerticalViewMode(on ? TRUE : FALSE);
        layparams_assign(false);
    }

    // A shown machine of its own for the processor, in its current view.
    static tagMACHINE* shownMachine(tagHPROC* proc)
    {
        tagMACHINE* m = machine(MACHINE_STYLE_CORVELL, {proc});
        setCurrentView(proc);
        m->lVisible = 1;
        return m;
    }
    // A shown partition of the processor in the CSS.
    tagLPAR* lpar(tagHPROC* proc, const char* name, uint32_t css = 0)
    {
        tagLPAR* l = HPart_bindToNewLpar(host.part(proc, name, css, nextImage_++), HProc_view(proc));
        l->lVisible = 1;
        return l;
    }
    // The path of a CHPID of the processor; physical number `number`, none
    // (-1, a path of the CHPID's own) or the binder's.
    tagPATH* pathOf(tagHPROC* proc, uint32_t chpid, uint32_t css = 0, int32_t number = -2, uint32_t mode = 1,
                    uint8_t mask = 0)
    {
        tagHCHPID* c = host.chpid(proc, chpid, css, 17, mode, mask);
        tagPATH* p = path(c, number == -1);
        if (number != -2)
            p->lNumber = number;
        return p;
    }
    // A processor of the CSSs, each bound to a physical CSS.
    tagHPROC* multiCssProc(const char* id, std::initializer_list<uint32_t> csss)
    {
        tagHPROC* proc = host.proc(id, true);
        for (uint32_t css : csss)
            HCS_bindToNewPCS(host.cs(proc, css));
        return proc;
    }
    static tagPCS* pcsOf(tagHPROC* proc, uint32_t css)
    {
        return reinterpret_cast<tagHCS*>(HProc_getHCP(proc, css))->lpPcs;
    }

private:
    HWND main_ = nullptr;
    BOOL vertical_ = FALSE;
    uint32_t nextImage_ = 1;
};

} // namespace kwbtest
