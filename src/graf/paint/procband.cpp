/*
 * Supplies the visibility tests, row measure and text output for painting processors and their
 * partitions. ProcbandTextScope brackets a run of text output: it changes the DC and the global
 * scaling switch, and its destructor undoes both.
 */
#include "procband.h"

#include <algorithm>
#include <vector>

#include <plat/text.h>

#include "di/diview.h"
#include "di/machine.h"
#include "di/relsets.h"
#include "graf/drawtext.h"
#include "graf/graf.h"
#include "graf/machtbl.h"
#include "graf/pagetest.h"
#include "graf/paint.h"
#include "objs/oclcpp.h"

bool procband_selected(const DIAGPLACE& place)
{
    return (place.wMarks & 0x1) != 0;
}

bool procband_marksShown()
{
    return getGbPrintingWYSIWYG(0) != 0;
}

bool procband_inClip(const DIAGPLACE& place)
{
    const RECT clip = paint_getTrivClipRect();
    // Both comparisons are strict, so a box that only touches the clip's edge is outside.
    return place.rc.right > clip.left && place.rc.left < clip.right;
}

bool procband_processorsHidden()
{
    return getViewFlag(VIEWFLAG_PROCESSORS_HIDDEN) != 0;
}

bool procband_lparShown(const tagLPAR* lpar)
{
    return lpar->lVisible != 0 && lpar->place.rc.right != 0;
}

int32_t procband_shownCount(const std::vector<tagLPAR*>& lpars)
{
    return static_cast<int32_t>(std::count_if(lpars.begin(), lpars.end(), procband_lparShown));
}

uint32_t procband_lparCss(const tagLPAR* lpar)
{
    // A partition without a host yields 0, the same as a host whose number is 0.
    return lpar->lpHPart ? lpar->lpHPart->ulCssId : 0;
}

int32_t procband_partitionAreaBottom(const tagMACHINE* machine)
{
    // With top 100 the title row ends at 112; shown partitions ending at 124 and 136 raise the
    // result to 136.
    int32_t bottom = machine->place.rc.top + PROCBAND_ROW_HEIGHT;
    OclTemplate<tagLPAR> lpars(16);
    machine_lparSet(machine, lpars.getOclRef());
    for (int32_t i = 0; i < lpars.size(); ++i)
        if (procband_lparShown(lpars.at(i)))
            bottom = std::max(bottom, int32_t(lpars.at(i)->place.rc.bottom));
    return bottom;
}

void procband_textOut(HDC dc, int32_t x, int32_t y, const char* text)
{
    TextOut(dc, x, y, text, lstrlen(text));
    pagetest_markText(dc, text, x, y);
}

// SetTextAlign returns the previous alignment, which is what align_ keeps for the destructor.
ProcbandTextScope::ProcbandTextScope(HDC dc, UINT align)
    : dc_(dc), align_(SetTextAlign(dc, align)), optimal_(getGbOptimalScaling())
{
}

ProcbandTextScope::~ProcbandTextScope()
{
    setGbOptimalScaling(optimal_);
    if (font_)
        SelectObject(dc_, font_);
    SetTextAlign(dc_, align_);
}

void ProcbandTextScope::font(int32_t fontClass)
{
    HGDIOBJ old = drawtext_selectClassFont(fontClass, dc_);
    // Only the first call's old font is the DC's original; later calls return one selected by this
    // scope.
    if (!font_)
        font_ = old;
}

void ProcbandTextScope::suspendScalingIfEmpty(const char* text)
{
    // A switch that was already off when the scope began is left alone.
    if (optimal_ && !*text)
        setGbOptimalScaling(0);
}
