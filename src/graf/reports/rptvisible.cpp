// The diagram rebuilt for the visible marks of a printed report.
#include "graf/rptvisible.h"

#include "di/diview.h"
#include "graf/diagram.h"
#include "graf/graf.h"

// Paper size, borders and the hidden-processors flag are read before diagram_build and written
// back after it, so the caller keeps its values whatever the build sets. A further value to be
// kept needs both steps, on either side of the build.
void rpt_rebuildVisibleMarks()
{
    const int32_t paperLength = getGPaperLength();
    const int32_t paperWidth = getGPaperWidth();
    const int32_t top = getGBorderT();
    const int32_t left = getGBorderL();
    const int32_t right = getGBorderR();
    const int32_t bottom = getGBorderB();
    const int32_t processorsHidden = getViewFlag(VIEWFLAG_PROCESSORS_HIDDEN);
    diagram_build();
    setGPaperLength(paperLength);
    setGPaperWidth(paperWidth);
    setGBorderT(top);
    setGBorderL(left);
    setGBorderR(right);
    setGBorderB(bottom);
    setViewFlag(VIEWFLAG_PROCESSORS_HIDDEN, processorsHidden);
}
