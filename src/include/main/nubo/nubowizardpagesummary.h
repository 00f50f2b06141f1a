// The discovery wizard's last page: the report of the run, which the user
// may save, and Accept or Reject of what was configured.
#pragma once

#include <cstdint>
#include <string>

#include "main/nubo/nubowizard.h"

// The controls of the summary page (2005).
constexpr int NUBOSUM_IDC_TEXT = 2070;
constexpr int NUBOSUM_IDC_SAVE = 2071;

class NuboWizardPageSummary : public NuboWizardPage {
public:
    using NuboWizardPage::NuboWizardPage;
};
