// The I/O subsystem wizard: a Create, Copy or Edit run of one storage
// subsystem as a property sheet of up to eight pages over one context.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <plat/core.h>

#include "main/iosub/subsystemwizardcontext.h"
#include "main/wizard.h"
#include "objs/records.h"

// The pages' templates, in sheet order.
constexpr int SUBSYSWIZ_OVERVIEW_PAGE = 12351;
constexpr int SUBSYSWIZ_ATTRIBUTES_PAGE = 12352;
constexpr int SUBSYSWIZ_CONTROL_UNITS_PAGE = 12353;
constexpr int SUBSYSWIZ_CU_SEGMENTS_PAGE = 12354;
constexpr int SUBSYSWIZ_STRINGS_PAGE = 12355;
constexpr int SUBSYSWIZ_DI_SI_PAGE = 12356;
constexpr int SUBSYSWIZ_CU_STRINGS_PAGE = 12357;
constexpr int SUBSYSWIZ_FINISH_PAGE = 12358;

// A Create run, standalone or online; its result is the sheet's.
int32_t SubsystemWizard_runCreate(HWND mainWindow);
// Refused standalone with QAV0212E (0, no sheet).
int32_t SubsystemWizard_runCopy(HWND mainWindow, tagCONTROLLER* controller);
int32_t SubsystemWizard_runEdit(HWND mainWindow, tagCONTROLLER* controller);

void subsystemwiz_registerTemplates(HINSTANCE module);

class SubsystemWizard : public Wizard {
public:
    // The controller a Copy or Edit starts from; null for a Create.
    SubsystemWizard(SubsystemWizardMode mode, tagCONTROLLER* controller);
    ~SubsystemWizard();

    INT_PTR run(HWND parent) { return Wizard::run(parent, false); }
    SubsystemWizardContext& context() { return *context_; }

private:
    std::vector<std::unique_ptr<WizDialog>> pages_;
    std::unique_ptr<SubsystemWizardContext> context_;
};
