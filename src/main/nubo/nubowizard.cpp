// The discovery wizard's run: its pages, its settings, whether it may
// configure at all, one controller's unit of work and the end of the run.
#include "main/nubo/nubowizard.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <plat/msgbox.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/gen.h"
#include "hi/rhioi.h"
#include "main/filesync.h"
#include "main/filmain.h"
#include "main/headerlistview.h"
#include "main/mainlib.h"
#include "main/nubo/nubowizardpagecontrollerlist.h"
#include "main/nubo/nubowizardpageculist.h"
#include "main/nubo/nubowizardpagedevicelist.h"
#include "main/nubo/nubowizardpageoption.h"
#include "main/nubo/nubowizardpagesummary.h"
#include "main/uow.h"
#include "objs/fatal.h"
#include "objs/fmgmt.h"
#include "objs/imt.h"
#include "objs/oglobals.h"
#include "objs/profile.h"
#include "objs/pstring.h"
#include "objs/records_host.h"

namespace {

constexpr char kNuboWizCaption[] = "Autoconfiguration";
constexpr char kNuboResyncWarning[] = "UPKO may be changed, press OK to resynchronize now...";
constexpr char kNuboConfigured[] = "Y";
constexpr int kNuboDiscoverCuRead = 7;

constexpr NuboPageForm kNuboPageForms[NUBOWIZ_PAGES] = {
    {NUBOWIZ_WELCOME_PAGE, "Autoconfiguration - Welcome", "Welcome", 6060},
    {NUBOWIZ_OPTIONS_PAGE, "Autoconfiguration - Options", "Options", 6061},
    {NUBOWIZ_CONTROLLER_LIST_PAGE, "Autoconfiguration - Discovered Controller List", "Discovered Controller List",
     6062},
    {NUBOWIZ_CU_LIST_PAGE, "Autoconfiguration - Proposed Control Unit List", "Proposed Control Unit List", 6063},
    {NUBOWIZ_DEVICE_LIST_PAGE, "Autoconfiguration - Proposed Device List", "Proposed Device List", 6065},
    {NUBOWIZ_SUMMARY_PAGE, "Autoconfiguration - Summary", "Summary", 6067},
};

template <class Page> std::unique_ptr<NuboWizardPage> makeNuboPage(NuboWizard* wizard, const NuboPageForm& form)
{
    return std::make_unique<Page>(form.title, form.helpId, wizard, form.templateId);
}

} // namespace

const NuboPageForm& nubowiz_pageForm(int index)
{
    LOCALASSERT(index >= 0 && index < NUBOWIZ_PAGES);
    return kNuboPageForms[index];
}

namespace {

std::unique_ptr<NuboWizardPage> makeNuboPage(NuboWizard* wizard, int index)
{
    const NuboPageForm& form = nubowiz_pageForm(index);
    switch (form.templateId) {
    case NUBOWIZ_WELCOME_PAGE:
        return makeNuboPage<NuboWizardPageWelcome>(wizard, form);
    case NUBOWIZ_OPTIONS_PAGE:
        return makeNuboPage<NuboWizardPageOption>(wizard, form);
    case NUBOWIZ_CONTROLLER_LIST_PAGE:
        // It knows its own form.
        return std::make_unique<NuboWizardPageControllerList>(wizard);
    case NUBOWIZ_CU_LIST_PAGE:
        return makeNuboPage<NuboWizardPageCuList>(wizard, form);
    case NUBOWIZ_DEVICE_LIST_PAGE:
        return makeNuboPage<NuboWizardPageDeviceList>(wizard, form);
    default:
        return makeNuboPage<NuboWizardPageSummary>(wizard, form);
    }
}

void traceNuboDisabled(const char* reason)
{
    obuTrace(NUBOWIZ_TRACE_NUMBER, __FILE_NAME__, __LINE__, "%s: %s", "autoconfiguration disabled", reason);
}

// Marks the system as running autoconfiguration while the sheet runs.
struct NuboInAutoconfig {
    NuboInAutoconfig() { setInAutoconfig(1); }
    ~NuboInAutoconfig() { setInAutoconfig(0); }
    NuboInAutoconfig(const NuboInAutoconfig&) = delete;
    NuboInAutoconfig& operator=(const NuboInAutoconfig&) = delete;
};

} // namespace

NuboWizard::NuboWizard() : Wizard(kNuboWizCaption, NUBOWIZ_PAGES)
{
    // What is configured here cannot be undone as one step with the last
    // change before it.
    uow_commitMenuUOW();
    for (int i = 0; i < NUBOWIZ_PAGES; ++i) {
        pages_[i] = makeNuboPage(this, i);
        const NuboPageForm& form = nubowiz_pageForm(i);
        addTitledPage(form.templateId, pages_[i].get(), form.caption, true);
    }
}

NuboWizard::~NuboWizard()
{
    end();
}

void NuboWizard::end()
{
    for (auto& page : pages_)
        page.reset();
    // A sheet closed with a controller half configured leaves nothing of it.
    backoutWork();
    const bool configured = anyConfigured();
    if (configured)
        uow_commitMenuUOW();
    context_.terminate();
    if (!getRunningStandalone() && configured) {
        if (resyncOnExit()) {
            gen_messageWarning(kNuboResyncWarning);
            const bool trace = hostTrace();
            setHostTrace(false);
            filesync_resyncInUnit();
            setHostTrace(trace);
        } else {
            // The main window rebuilds the diagram after the command.
            setPositionDirty(1);
        }
    }
    listOrder_.clear();
}

NuboWizardPage* NuboWizard::page(int templateId) const
{
    for (const auto& p : pages_)
        if (p && p->templateId() == templateId)
            return p.get();
    return nullptr;
}

int NuboWizard::discoverScope()
{
    discoverScope_ = util_getPrivateProfileInt(NUBOWIZ_KEY_DISCOVER, NUBOWIZ_DISCOVER_NEW);
    return discoverScope_;
}

void NuboWizard::setDiscoverScope(int scope)
{
    util_setPrivateProfileInt(NUBOWIZ_KEY_DISCOVER, scope);
    discoverScope_ = scope;
}

std::string NuboWizard::discoverCu()
{
    lstrcpyn(discoverCu_, util_getPrivateProfileString(NUBOWIZ_KEY_DISCOVER_CU, ""), kNuboDiscoverCuRead + 1);
    return discoverCu_;
}

void NuboWizard::setDiscoverCu(const char* cu)
{
    util_setPrivateProfileString(NUBOWIZ_KEY_DISCOVER_CU, cu);
    lstrcpyn(discoverCu_, cu, kNuboDiscoverCuRead + 1);
}

int NuboWizard::proposeMode()
{
    proposeMode_ = util_getPrivateProfileInt(NUBOWIZ_KEY_PROPOSE, NUBOWIZ_ATTENDED);
    return proposeMode_;
}

void NuboWizard::setProposeMode(int mode)
{
    util_setPrivateProfileInt(NUBOWIZ_KEY_PROPOSE, mode);
    proposeMode_ = mode;
}

int NuboWizard::fullMode()
{
    fullMode_ = util_getPrivateProfileInt(NUBOWIZ_KEY_FULLMODE, NUBOWIZ_FULLMODE_OFF);
    return fullMode_;
}

void NuboWizard::setFullMode(int mode)
{
    util_setPrivateProfileInt(NUBOWIZ_KEY_FULLMODE, mode);
    fullMode_ = mode;
}

void NuboWizard::updateAvailability()
{
    if (GetProfileBoolean(PROFILE_TRACE_SECTION, "EnableNubo")) {
        availability_ = NUBO_AVAILABLE;
        return;
    }
    if (vhxFailure_) {
        availability_ = NUBO_VHX_FAILURE;
        return;
    }
    availability_ = NUBO_AVAILABLE;
    if (getRunningStandalone() || !filmain_filesOpen())
        return;
    const tagHUPKO* upko = objs_getHUPKOPtr();
    if (getConfigIsProd()) {
        availability_ = NUBO_PRODUCTION_FILE;
        traceNuboDisabled("production configuration file");
    } else if (upko != nullptr && upko->chType == 'P') {
        availability_ = NUBO_PRODUCTION_UPKO;
        traceNuboDisabled("production UPKO");
    } else if (getTreatPWSAsReadOnly()) {
        availability_ = NUBO_READ_ONLY;
        traceNuboDisabled("read-only mode");
    } else if (rhIOI_isMuaEnabled(fMgmt_getUPKOName())) {
        availability_ = NUBO_MULTI_USER;
        traceNuboDisabled("MUA mode");
    }
}

int NuboWizard::discover()
{
    int scope = NUBO_SCOPE_NEW;
    unsigned int cu = 0;
    switch (discoverScope()) {
    case NUBOWIZ_DISCOVER_ALL:
        scope = NUBO_SCOPE_ALL;
        break;
    case NUBOWIZ_DISCOVER_CU:
        scope = NUBO_SCOPE_CU;
        cu = aToUnsignedLong(discoverCu().c_str());
        break;
    default:
        break;
    }
    vhxFailure_ = false;
    updateAvailability();
    return context_.discover(scope, cu);
}

int NuboWizard::proposeController(s_NuboController* controller)
{
    const int result = context_.proposeController(controller, fullMode() == NUBOWIZ_FULLMODE_ON);
    if (result == -2) {
        vhxFailure_ = true;
        updateAvailability();
    }
    return result;
}

int NuboWizard::applyController(s_NuboController* controller)
{
    if (resyncOnExit())
        return 0;
    return context_.applyController(controller);
}

bool NuboWizard::hasConfiguration() const
{
    return !getRunningStandalone() || filmain_filesOpen();
}

void NuboWizard::startWork()
{
    if (!hasConfiguration())
        return;
    // One controller at a time: a second start keeps the unit in progress.
    if (workOpen_) {
        obuTrace(NUBOWIZ_TRACE_NUMBER, __FILE_NAME__, __LINE__, "unit of work already open");
        return;
    }
    uow_start(__FILE_NAME__, __LINE__);
    workOpen_ = true;
}

bool NuboWizard::endWork(const char* text)
{
    if (!hasConfiguration() || !workOpen_)
        return true;
    workOpen_ = false;
    return uow_end(text) != 0;
}

void NuboWizard::backoutWork()
{
    if (!hasConfiguration() || !workOpen_)
        return;
    workOpen_ = false;
    uow_backout();
}

bool NuboWizard::confirmLeave(int templateId)
{
    std::string question;
    if (templateId == NUBOWIZ_SUMMARY_PAGE) {
        question = "Reject and return to controller list?";
    } else if (templateId == NUBOWIZ_CONTROLLER_LIST_PAGE) {
        question = "Leave autoconfiguration wizard?";
    } else if (currentController_ == nullptr) {
        // Nothing in progress to stop.
        obuTrace(NUBOWIZ_TRACE_NUMBER, __FILE_NAME__, __LINE__, "no controller in progress on page %d", templateId);
        return true;
    } else {
        question = std::string("Stop configuration of controller ") + currentController_->serial +
                   " and return to controller list?";
    }
    int pressed = 0;
    gen_messageBox(&pressed, GetLastActivePopup(main_getMainHwnd()), question.c_str(), main_getCaption(),
                   MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2);
    return pressed == IDYES;
}

bool NuboWizard::anyConfigured()
{
    const auto& all = context_.controllers();
    return std::any_of(all.begin(), all.end(), [](const s_NuboController* c) {
        return c != nullptr && std::strcmp(c->state, kNuboConfigured) == 0;
    });
}

INT_PTR runNuboWizard(HWND parent)
{
    HeaderListView::registerWindowClasses();
    NuboWizard wizard;
    NuboInAutoconfig marked;
    return wizard.run(parent);
}

int32_t nubocmd_autoconfigure(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    runNuboWizard(main_getMainHwnd());
    return 1;
}
