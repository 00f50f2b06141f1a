// Stand-in until the proposed control-unit list page is built: the page of
// template 2003 with the base behaviour only.
#pragma once

#include <plat/core.h>

#include "main/nubo/nubowizard.h"

class NuboWizardPageCuList : public NuboWizardPage {
public:
    using NuboWizardPage::NuboWizardPage;
};

// Templates 2003 and 2004.
void nubolist_registerTemplates(HINSTANCE module);
