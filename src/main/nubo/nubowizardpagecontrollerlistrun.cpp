// What Next on the discovered controller list starts: the included
// controllers in the list's order or in NLT's, the attended start of the
// first one, and the unattended run over all of them, each controller in a
// unit of work of its own.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "di/gen.h"
#include "hi/hiframe.h"
#include "main/nubo/nubowizardpagecontrollerlist.h"
#include "main/uow.h"
#include "objs/imt.h"
#include "objs/profile.h"
#include "objs/status.h"

namespace {

void ctlSetFlag(char (&flag)[2], char value)
{
    flag[0] = value;
    flag[1] = '\0';
}

bool ctlIsNew(const s_NuboController* c)
{
    return c->isNew[0] == 'Y' || c->isNew[0] == 'y';
}

// Negative, 0 or positive as a sorts before, with or after b in EBCDIC.
int ctlCompareEbcdic(const char* a, const char* b)
{
    std::string x(a), y(b);
    hi_rhCvtASCIItoEBCDIC(x.data());
    hi_rhCvtASCIItoEBCDIC(y.data());
    // Unsigned bytes: the letters and digits lie above 0x80.
    const size_t n = std::min(x.size(), y.size());
    const int r = std::memcmp(x.data(), y.data(), n);
    if (r != 0)
        return r;
    return x.size() < y.size() ? -1 : x.size() > y.size() ? 1 : 0;
}

// The status line names the controller while the host works on it.
class CtlControllerStatus {
public:
    explicit CtlControllerStatus(const s_NuboController* c)
    {
        char text[128];
        std::snprintf(text, sizeof text, "Controller discovery in progress for %s, please wait...", c->serial);
        msgstack_pushMessage(text);
    }
    ~CtlControllerStatus() { end(); }
    CtlControllerStatus(const CtlControllerStatus&) = delete;
    CtlControllerStatus& operator=(const CtlControllerStatus&) = delete;
    void end()
    {
        if (shown_)
            msgstack_popMessage();
        shown_ = false;
    }

private:
    bool shown_ = true;
};

void ctlShowVhxFailure(const s_NuboController* c)
{
    char text[1024];
    std::snprintf(text, sizeof text,
                  "Autoconfiguration for controller %s failed in the VHX address space.\n"
                  "This requires a new fabric discovery before continuing with autoconfiguration.\n"
                  "When returning to the controller list, you can either leave the wizard (via Close/Cancel).\n"
                  "Or, you can use 'Back' to restart fabric discovery from the Options page.\n"
                  "This has the same effect as leaving and restarting the wizard: all status values are reset.\n"
                  "Either way, all definitions made earlier for other controllers are saved.",
                  c->serial);
    gen_messageError(text);
}

// The proposal in the controller's own unit of work; a failure backs it
// out and marks the controller.
int ctlPropose(NuboWizard& wizard, s_NuboController* c, CtlControllerStatus& status)
{
    wizard.startWork();
    const int result = wizard.proposeController(c);
    if (result == 0)
        return 0;
    status.end();
    wizard.backoutWork();
    ctlSetFlag(c->state, 'F');
    if (result == -2)
        ctlShowVhxFailure(c);
    return result;
}

// Devices and the apply for a controller whose proposal stands; false
// when it failed (the unit of work is backed out).
bool ctlProposeAndApply(NuboWizard& wizard, s_NuboController* c, CtlControllerStatus& status)
{
    bool failed = wizard.proposeDevices(c) != 0;
    if (!failed && !wizard.resyncOnExit() && wizard.applyController(c) != 0) {
        status.end();
        gen_messageError("error updating controller configuration based on returned HOM records, will resync on exit");
        wizard.setResyncOnExit(true);
        failed = true;
    }
    if (!failed)
        return true;
    status.end();
    wizard.backoutWork();
    ctlSetFlag(c->state, 'F');
    return false;
}

} // namespace

bool nuboctl_nltBefore(const s_NuboController* a, const s_NuboController* b)
{
    // Either case of the flag counts as new, as the list's New column shows
    // it; taken literally "y" would make the order inconsistent.
    if (ctlIsNew(a) != ctlIsNew(b))
        return ctlIsNew(a);
    const int type = ctlCompareEbcdic(a->type, b->type);
    if (type != 0)
        return type < 0;
    return ctlCompareEbcdic(a->serial, b->serial) < 0;
}

void nuboctl_sortNltOrder(std::vector<s_NuboController*>& controllers)
{
    std::stable_sort(controllers.begin(), controllers.end(), nuboctl_nltBefore);
    obuTrace(NUBOCTL_TRACE, __FILE_NAME__, __LINE__, "included controllers sorted in NLT-order:");
    for (size_t i = 0; i < controllers.size(); ++i)
        obuTrace(NUBOCTL_TRACE, __FILE_NAME__, __LINE__, "%3d: %s", static_cast<int>(i), controllers[i]->serial);
}

std::vector<s_NuboController*> nuboctl_takeIncluded(const std::vector<s_NuboController*>& order)
{
    std::vector<s_NuboController*> included;
    for (s_NuboController* c : order)
        if (std::strcmp(c->selected, "Y") == 0) {
            c->savedState = c->state[0];
            included.push_back(c);
        }
    if (GetProfileBoolean(PROFILE_TRACE_SECTION, NUBOCTL_KEY_NLT_SORT))
        nuboctl_sortNltOrder(included);
    return included;
}

int nuboctl_startAttended(NuboWizard& wizard, s_NuboController* controller)
{
    CtlControllerStatus status(controller);
    const int result = ctlPropose(wizard, controller, status);
    if (result != 0)
        return result;
    ctlSetFlag(controller->state, 'Y');
    wizard.setCurrentController(controller);
    return 0;
}

int nuboctl_runUnattended(NuboWizard& wizard, const std::vector<s_NuboController*>& included)
{
    int configured = 0;
    for (s_NuboController* c : included) {
        CtlControllerStatus status(c);
        if (ctlPropose(wizard, c, status) != 0 || !ctlProposeAndApply(wizard, c, status))
            return configured;
        status.end();
        // Counted even when its unit of work cannot be ended: the summary
        // shows what became of it.
        ++configured;
        if (!wizard.endWork(NUBOWIZ_UNDO_TEXT)) {
            gen_messageError("error (uow_end) on controller autoconfiguration");
            ctlSetFlag(c->state, 'F');
            return configured;
        }
        uow_commitMenuUOW();
        ctlSetFlag(c->state, 'Y');
    }
    return configured;
}
