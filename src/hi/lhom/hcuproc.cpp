#include "hi/hcuproc.h"

#include "hi/hobj.h"
#include "hi/hproc.h"

tagHCP* HCuProc_getHCP(tagHCUPROC* link)
{
    HObj_check(link, TYPE_HCUPROC);
    return HProc_getHCP(link->lpHProc, link->ulCssId);
}
