// Stand-in until the proposed device list page is built: the page of
// template 2004 with the base behaviour only.
#pragma once

#include "main/nubo/nubowizardpageculist.h"

class NuboWizardPageDeviceList : public NuboWizardPage {
public:
    using NuboWizardPage::NuboWizardPage;
};
