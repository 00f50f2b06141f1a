// The discovery and autoconfiguration wizard: six pages over one discovery
// context. The wizard keeps the run's settings (in the settings file), the
// unit of work in which one controller is configured, whether
// autoconfiguration is possible at all, and at its end commits, closes the
// host's discovery session and resynchronises when asked to. Every page
// derives from NuboWizardPage, which carries the trace and resync check
// boxes and the sheet-button operations the pages steer by.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <plat/core.h>
#include <plat/gdi.h>
#include <plat/prsht.h>

#include "main/nubo/nubocontext.h"
#include "main/wizard.h"

// The pages' templates, in sheet order.
constexpr int NUBOWIZ_WELCOME_PAGE = 2000;
constexpr int NUBOWIZ_OPTIONS_PAGE = 2001;
constexpr int NUBOWIZ_CONTROLLER_LIST_PAGE = 2002;
constexpr int NUBOWIZ_CU_LIST_PAGE = 2003;
constexpr int NUBOWIZ_DEVICE_LIST_PAGE = 2004;
constexpr int NUBOWIZ_SUMMARY_PAGE = 2005;
constexpr int NUBOWIZ_PAGES = 6;

// The check boxes any page may carry.
constexpr int NUBOWIZ_IDC_RESYNC_ON_EXIT = 2081;
constexpr int NUBOWIZ_IDC_HOST_TRACE = 2083;

// Posted by a page to itself for its deferred build, refill or refresh.
constexpr UINT NUBOWIZ_WM_UPDATE = 1527;

// The settings of the program's section.
inline constexpr char NUBOWIZ_KEY_DISCOVER[] = "Autoconfiguration Discover";
inline constexpr char NUBOWIZ_KEY_DISCOVER_CU[] = "Autoconfiguration DiscoverCU";
inline constexpr char NUBOWIZ_KEY_PROPOSE[] = "Autoconfiguration Propose";
inline constexpr char NUBOWIZ_KEY_FULLMODE[] = "Autoconfiguration Fullmode";

// "Autoconfiguration Discover": new controllers only, all, the one holding a CU.
constexpr int NUBOWIZ_DISCOVER_NEW = 1;
constexpr int NUBOWIZ_DISCOVER_ALL = 2;
constexpr int NUBOWIZ_DISCOVER_CU = 3;
// "Autoconfiguration Propose".
constexpr int NUBOWIZ_ATTENDED = 1;
constexpr int NUBOWIZ_UNATTENDED = 2;
// "Autoconfiguration Fullmode".
constexpr int NUBOWIZ_FULLMODE_OFF = 1;
constexpr int NUBOWIZ_FULLMODE_ON = 2;

// Whether autoconfiguration is possible (availability()).
enum NuboAvailability : int {
    NUBO_AVAILABLE = 1,
    NUBO_PRODUCTION_FILE = 2,
    NUBO_PRODUCTION_UPKO = 3,
    NUBO_READ_ONLY = 4,
    NUBO_MULTI_USER = 5,
    NUBO_VHX_FAILURE = 6, // a new discovery is needed
};

// The trace number of the wizard's lines.
constexpr int32_t NUBOWIZ_TRACE_NUMBER = 120000;

// A page of the sheet: its template, the template's caption (the sheet's
// caption while it shows), its short name and its help topic.
struct NuboPageForm {
    int templateId;
    const char* caption;
    const char* title;
    int32_t helpId;
};
// The page at the index (0 to NUBOWIZ_PAGES - 1) in sheet order.
const NuboPageForm& nubowiz_pageForm(int index);

// The unit of work's text that configures one controller.
inline constexpr char NUBOWIZ_UNDO_TEXT[] = "autoconfigure selected controller(s)";

// Runs the wizard modally over the parent; the sheet's result.
INT_PTR runNuboWizard(HWND parent);
// Command 7206.
int32_t nubocmd_autoconfigure(UINT id, int32_t* validate, int32_t* mayValidate);
// Templates 2000, 2001 and 2005.
void nubowiz_registerTemplates(HINSTANCE module);

class NuboWizardPage;

class NuboWizard : public Wizard {
public:
    NuboWizard();
    // The end of the run: the pages deleted, the menu unit committed when a
    // controller was configured, the session terminated, the configuration
    // resynchronised (with resyncOnExit) or its diagram rebuilt.
    ~NuboWizard();

    INT_PTR run(HWND parent) { return Wizard::run(parent, false); }
    NuboContext& context() { return context_; }
    NuboWizardPage* page(int templateId) const;

    // The settings; each read or write is remembered.
    int discoverScope();
    void setDiscoverScope(int scope);
    // At most 7 characters read.
    std::string discoverCu();
    void setDiscoverCu(const char* cu);
    int proposeMode();
    void setProposeMode(int mode);
    int fullMode();
    void setFullMode(int mode);

    void updateAvailability();
    int availability() const { return availability_; }

    // 0 or -1: the discovery with the stored options.
    int discover();
    // 0, -1 or -2 (a new discovery is needed, availability 6).
    int proposeController(s_NuboController* controller);
    // 0; nothing with resyncOnExit, where the end resynchronises instead.
    int applyController(s_NuboController* controller);

    std::vector<s_NuboController*>& controllers() { return context_.controllers(); }
    std::vector<s_NuboCu*>& cus(s_NuboController* c) { return context_.cus(c); }
    std::vector<s_NuboDevice*>& devices(s_NuboController* c) { return context_.devices(c); }
    std::vector<s_NuboPort*>& ports(s_NuboController* c) { return context_.ports(c); }
    int setCusAccepted(const std::vector<s_NuboCu*>& cus, bool accept) { return context_.setCusAccepted(cus, accept); }
    int setDevicesAccepted(const std::vector<s_NuboDevice*>& devices, bool accept)
    {
        return context_.setDevicesAccepted(devices, accept);
    }
    int proposeDevices(s_NuboController* c) { return context_.proposeDevices(c); }

    // The controller in progress in attended mode, or none.
    s_NuboController* currentController() const { return currentController_; }
    void setCurrentController(s_NuboController* controller) { currentController_ = controller; }
    // The controllers as the controller list showed them at its last Next.
    const std::vector<s_NuboController*>& listOrder() const { return listOrder_; }
    void setListOrder(std::vector<s_NuboController*> order) { listOrder_ = std::move(order); }

    // Online, or a configuration file open.
    bool hasConfiguration() const;
    // One controller's unit of work: opened before its proposal, ended
    // with NUBOWIZ_UNDO_TEXT or backed out. endWork answers true when there
    // was none to end, else uow_end's result.
    void startWork();
    bool endWork(const char* text);
    void backoutWork();
    bool workOpen() const { return workOpen_; }
    // Yes/No, No the default: leave the page of the template?
    bool confirmLeave(int templateId);
    // Some discovered controller has state "Y".
    bool anyConfigured();
    bool vhxFailure() const { return vhxFailure_; }

    bool resyncOnExit() const { return context_.resyncOnExit(); }
    void setResyncOnExit(bool resync) { context_.setResyncOnExit(resync); }
    bool hostTrace() const { return context_.hostTrace(); }
    void setHostTrace(bool on) { context_.setHostTrace(on); }

    // For the summary: the policy lists, the groups read anew, the name.
    const std::vector<s_NuboPrfPolicy*>& explicitPolicies() { return context_.explicitPolicies(); }
    const std::vector<s_NuboPrfPolicy*>& defaultPolicies() { return context_.defaultPolicies(); }
    std::vector<s_NuboGroup*>& lpGroups() { return context_.loadGroups(NUBO_GROUP_LP); }
    std::vector<s_NuboGroup*>& osGroups() { return context_.loadGroups(NUBO_GROUP_OS); }
    const char* profileName() { return context_.profileName(); }

private:
    void end();

    std::unique_ptr<NuboWizardPage> pages_[NUBOWIZ_PAGES];
    int discoverScope_ = NUBOWIZ_DISCOVER_NEW;
    char discoverCu_[8] = "";
    int proposeMode_ = NUBOWIZ_ATTENDED;
    int fullMode_ = NUBOWIZ_FULLMODE_OFF;
    int availability_ = NUBO_AVAILABLE;
    NuboContext context_;
    s_NuboController* currentController_ = nullptr;
    bool workOpen_ = false;
    std::vector<s_NuboController*> listOrder_; // not owning
    bool vhxFailure_ = false;
};

// The base of the six pages. A page's Next and Back answer with the
// template of the page to show (gotoPage), -1 to stay (stayOnPage) or the
// sheet's own step back (goBack).
class NuboWizardPage : public WizDialog {
public:
    // title: the short page name, e.g. "Options".
    NuboWizardPage(const char* title, int32_t helpId, NuboWizard* wizard, int templateId);
    ~NuboWizardPage() override;

    // Check box 2083 shown only with [qavtrace] NuboShowTraceButton, 2081
    // only with NuboshowResyncOnExitButton.
    BOOL onInitDialog(HWND focusControl) override;
    // 2081 sets resyncOnExit, 2083 the host trace.
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    // The two boxes as the wizard stands, then the sheet's buttons by position.
    LRESULT onSetActive(PSHNOTIFY* notification) override;
    LRESULT onWizBack(PSHNOTIFY* notification) override;

    NuboWizard& nuboWizard() const { return *nuboWizard_; }
    const char* title() const { return title_; }
    int templateId() const { return templateId_; }

protected:
    // Answers of onWizNext / onWizBack: return what they return.
    LRESULT gotoPage(int templateId);
    LRESULT stayOnPage();
    LRESULT goBack();
    // "< &Back", "&Next >" and "Cancel", all three shown and enabled.
    void restoreSheetButtons();
    // id: ID_WIZBACK, ID_WIZNEXT or IDCANCEL.
    void setSheetButtonText(int id, const char* text);
    void showSheetButton(int id);
    void hideSheetButton(int id);
    void enableSheetButton(int id);
    void disableSheetButton(int id);
    // An 8-point "Courier New" for the control, else the default GUI font.
    void setFixedFont(int controlId);

private:
    NuboWizard* nuboWizard_;
    char title_[50] = "";
    int templateId_;
    HFONT fixedFont_ = nullptr;
};
