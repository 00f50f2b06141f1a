// Stand-in of the discovered controller list page (template 2002): an empty
// page of the sheet's size that steps on in sheet order.
#include "main/nubo/nubowizardpagecontrollerlist.h"

#include <plat/res.h>

#include "main/nubo/nubowizres.h"

NuboWizardPageControllerList::NuboWizardPageControllerList(NuboWizard* wizard)
    : NuboWizardPage("Discovered Controller List", 6062, wizard, NUBOWIZ_CONTROLLER_LIST_PAGE)
{
}

void nuboControllerList_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, nubowiz_pageTemplate(NUBOWIZ_CONTROLLER_LIST_PAGE, {}));
}
