#include "hi/hdevproc.h"

#include "hi/hobj.h"
#include "hi/hproc.h"

tagHCP* HDevProc_getHCP(tagHDEVPROC* link)
{
    HObj_check(link, TYPE_HDEVPROC);
    return HProc_getHCP(link->lpHProc, link->ulCssId);
}
