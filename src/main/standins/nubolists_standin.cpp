// Stand-in of the proposed control-unit and device list pages (templates
// 2003 and 2004): empty pages of the sheet's size that step on in sheet
// order.
#include <plat/res.h>

#include "main/nubo/nubowizardpageculist.h"
#include "main/nubo/nubowizres.h"

void nubolist_registerTemplates(HINSTANCE module)
{
    for (int id : {NUBOWIZ_CU_LIST_PAGE, NUBOWIZ_DEVICE_LIST_PAGE})
        plat_registerDialog(module, nubowiz_pageTemplate(id, {}));
}
