// Stand-in until the discovered controller list page is built: the page of
// template 2002 with the base behaviour only.
#pragma once

#include <plat/core.h>

#include "main/nubo/nubowizard.h"

class NuboWizardPageControllerList : public NuboWizardPage {
public:
    explicit NuboWizardPageControllerList(NuboWizard* wizard);
};

void nuboControllerList_registerTemplate(HINSTANCE module);
