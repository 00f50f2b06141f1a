// The discovered controller list page: the header of the discovery's
// options, the list with Include and Exclude, the column choice, and the
// page update that decides which sheet buttons the user may press.
#include "main/nubo/nubowizardpagecontrollerlist.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/prsht.h>

#include "main/filtercontext.h"
#include "main/nubo/nubocolumns.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/profile.h"
#include "objs/pstring.h"

namespace {

// An exact match on "Y": an empty flag, "N" or a small "y" is not included. nuboctl_takeIncluded
// makes the same test, so Next is offered for just the records it will then take; change both
// together.
bool ctlIsIncluded(const s_NuboController* c)
{
    return std::strcmp(c->selected, "Y") == 0;
}

} // namespace

std::string nuboctl_scopeText(int scope, const std::string& discoverCu)
{
    switch (scope) {
    case NUBOWIZ_DISCOVER_ALL:
        return "All controllers";
    case NUBOWIZ_DISCOVER_CU: {
        char text[64];
        // At least four hex digits with leading zeros, so a CU value of 0x1A0 reads "Controller
        // containing CU 01A0".
        std::snprintf(text, sizeof text, "Controller containing CU %04lX",
                      static_cast<unsigned long>(aToUnsignedLong(discoverCu.c_str())));
        return text;
    }
    case NUBOWIZ_DISCOVER_NEW:
        return "New controllers only";
    default:
        return "unknown discovery value";
    }
}

const char* nuboctl_fullModeText(int fullMode)
{
    switch (fullMode) {
    case NUBOWIZ_FULLMODE_ON:
        return "Yes";
    case NUBOWIZ_FULLMODE_OFF:
        return "No";
    default:
        return "unknown fullmode value";
    }
}

std::string nuboctl_hintText(int availability, bool anyIncluded)
{
    // Null until a case sets it. The cases that leave it null return before the text is put
    // together, and a new case that breaks without a reason would append a null pointer to a
    // std::string.
    const char* reason = nullptr;
    switch (availability) {
    case NUBO_AVAILABLE:
        // The empty text is of use too: updatePage writes it to the hint field and so wipes the
        // hint of an earlier state.
        return anyIncluded ? "" : "To enable button Next, include at least one controller\n";
    case NUBO_PRODUCTION_FILE:
        reason = "on a production configuration";
        break;
    case NUBO_PRODUCTION_UPKO:
        reason = "on a production UPKO";
        break;
    case NUBO_READ_ONLY:
        reason = "on a read-only configuration";
        break;
    case NUBO_MULTI_USER:
        reason = "with UPKO enabled for multi-user access";
        break;
    case NUBO_VHX_FAILURE:
        return "VHX error requires new fabric discovery";
    default:
        return "";
    }
    return std::string("Autoconfiguration not possible ") + reason;
}

// Works on the stored list state, not on a list window: it loads the context, changes its sort
// fields and saves it under the same section and file. onInitDialog calls it ahead of the list's
// init, which goes by the same list name.
void nuboctl_prepareListState(LPCSTR section, LPCSTR file)
{
    FilterContext context;
    context.init(RecordType::find(NUBOCTL_LIST_NAME), section, file, NUBOCTL_LIST_NAME);
    // A negative index means that the context does not have the column; its sort keys then stay as
    // they were stored.
    if (context.indexOfColumn(NUBOCTL_FIELD_NEW) >= 0) {
        // Twice: a New key that led keeps its direction, another one leads
        // descending, so that new controllers come first.
        context.sortByField(NUBOCTL_FIELD_NEW);
        context.sortByField(NUBOCTL_FIELD_NEW);
    }
    if (context.indexOfColumn(NUBOCTL_FIELD_INCLUDE) >= 0)
        context.moveSortFieldToEnd(NUBOCTL_FIELD_INCLUDE);
    context.save(section, file);
}

NuboWizardPageControllerList::NuboWizardPageControllerList(NuboWizard* wizard)
    : NuboWizardPage("Discovered Controller List", NUBOCTL_HELP, wizard, NUBOWIZ_CONTROLLER_LIST_PAGE)
{
    // Its template's list view, however the wizard is run.
    HeaderListView::registerWindowClasses();
}

BOOL NuboWizardPageControllerList::onInitDialog(HWND focusControl)
{
    // The cast gives null when the control is missing or of another list type. The other handlers
    // use list_ without a test, so it has to be set here first.
    list_ = dynamic_cast<ObjectListView<s_NuboController*>*>(WinControl::fromHwnd(GetDlgItem(hwnd, NUBOCTL_IDC_LIST)));
    LOCALASSERT(list_ != nullptr);
    nuboctl_prepareListState(getINISectionName(), getProfileName());
    list_->init(NUBOCTL_LIST_NAME, nuboWizard().controllers(), true);
    // Nothing is selected yet. updatePage enables both buttons once rows are selected and the
    // configuration allows a change.
    EnableWindow(GetDlgItem(hwnd, NUBOCTL_IDC_EXCLUDE), FALSE);
    EnableWindow(GetDlgItem(hwnd, NUBOCTL_IDC_INCLUDE), FALSE);
    list_->repaint();
    // updatePage reads the wizard's availability without asking for a new one, so it is brought up
    // to date here, before the first update message can arrive.
    nuboWizard().updateAvailability();
    return NuboWizardPage::onInitDialog(focusControl);
}

LRESULT NuboWizardPageControllerList::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Posted by onSetActive, so it is handled after the sheet has finished activating the page.
    if (message == NUBOWIZ_WM_UPDATE) {
        updatePage();
        return 1;
    }
    return NuboWizardPage::handleMessage(message, wParam, lParam);
}

LRESULT NuboWizardPageControllerList::onCommand(int id, HWND controlWindow, int notificationCode)
{
    switch (id) {
    case NUBOCTL_IDC_LIST:
        // Exclude and Include depend on the selected rows, so a changed selection has to run
        // through updatePage.
        if (notificationCode == HLVN_SELCHANGE) {
            updatePage();
            return 1;
        }
        // A double click counts as handled and does nothing; the base class does not see it.
        if (notificationCode == HLVN_DBLCLK)
            return 1;
        break;
    case NUBOCTL_IDC_COLUMNS: {
        NuboColumnsControllerList dialog;
        list_->chooseColumns(dialog);
        list_->repaint();
        return 1;
    }
    case NUBOCTL_IDC_EXCLUDE:
        setIncluded("N");
        return 1;
    case NUBOCTL_IDC_INCLUDE:
        setIncluded("Y");
        return 1;
    default:
        break;
    }
    return NuboWizardPage::onCommand(id, controlWindow, notificationCode);
}

// Writes "Y" or "N" into the records of the highlighted rows, with no call to the host from here,
// unlike the accept calls of the control unit and device lists. The flags take effect when Next
// collects the included controllers.
void NuboWizardPageControllerList::setIncluded(const char* flag)
{
    for (s_NuboController* c : list_->getSelectedObjects())
        std::snprintf(c->selected, sizeof c->selected, "%s", flag);
    list_->repaint();
    // The change may have included the first controller or excluded the last one, which switches
    // Next and the hint.
    updatePage();
}

LRESULT NuboWizardPageControllerList::onQueryCancel(PSHNOTIFY*)
{
    // Before any proposal nothing is owed to the host: Cancel goes at once.
    const bool leave =
        !nuboWizard().context().proposeIssued() || nuboWizard().confirmLeave(NUBOWIZ_CONTROLLER_LIST_PAGE);
    // For a cancel query TRUE keeps the wizard open and FALSE lets it close. That answer travels
    // as the message result; the 1 returned below just says that the notification was handled.
    setMessageResult(leave ? FALSE : TRUE);
    return 1;
}

void NuboWizardPageControllerList::fillHeader()
{
    NuboWizard& wizard = nuboWizard();
    SetDlgItemText(hwnd, NUBOCTL_IDC_SCOPE, nuboctl_scopeText(wizard.discoverScope(), wizard.discoverCu()).c_str());
    SetDlgItemText(hwnd, NUBOCTL_IDC_FULLMODE, nuboctl_fullModeText(wizard.fullMode()));
    // With a mode that is neither of the two, both radio buttons keep the state they have.
    const int mode = wizard.proposeMode();
    if (mode == NUBOWIZ_ATTENDED || mode == NUBOWIZ_UNATTENDED) {
        CheckDlgButton(hwnd, NUBOCTL_IDC_ATTENDED, mode == NUBOWIZ_ATTENDED ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(hwnd, NUBOCTL_IDC_UNATTENDED, mode == NUBOWIZ_UNATTENDED ? BST_CHECKED : BST_UNCHECKED);
    }
    char count[RINGSTRING_SIZE];
    // The catalogue text is itself the format, so it has to take exactly one long.
    std::snprintf(count, sizeof count, RingString(MSGID_NUMBER_OF_OBJECTS_LISTED),
                  static_cast<long>(wizard.controllers().size()));
    SetDlgItemText(hwnd, NUBOCTL_IDC_COUNT, count);
}

LRESULT NuboWizardPageControllerList::onSetActive(PSHNOTIFY* notification)
{
    fillHeader();
    // A discovery repeated from the options page may have replaced them.
    list_->setObjects(nuboWizard().controllers());
    list_->refill();
    const LRESULT result = NuboWizardPage::onSetActive(notification);
    // Behind the sheet's own activation, whose buttons the update replaces.
    PostMessage(hwnd, NUBOWIZ_WM_UPDATE, 0, 0);
    return result;
}

// The one place that derives the buttons and the hint from the wizard's state. Call it after each
// change of the selection, the include flags, the availability or the proposals.
void NuboWizardPageControllerList::updatePage()
{
    NuboWizard& wizard = nuboWizard();
    const int availability = wizard.availability();
    const std::vector<s_NuboController*> all = list_->getAllObjects();
    // Two notions of selected meet here: the record's selected flag is the inclusion, taken over
    // the whole list, while getSelectedObjects gives the highlighted rows. A row can be either
    // without the other.
    const bool anyIncluded = std::any_of(all.begin(), all.end(), ctlIsIncluded);
    const bool anySelected = !list_->getSelectedObjects().empty();
    const bool mayChange = availability == NUBO_AVAILABLE && anySelected;
    EnableWindow(GetDlgItem(hwnd, NUBOCTL_IDC_EXCLUDE), mayChange);
    EnableWindow(GetDlgItem(hwnd, NUBOCTL_IDC_INCLUDE), mayChange);
    SetDlgItemText(hwnd, NUBOCTL_IDC_HINT, nuboctl_hintText(availability, anyIncluded).c_str());
    // Back leads to a new discovery: only before the first proposal, or
    // when a VHX failure demands one.
    const bool back = !wizard.context().proposeIssued() || availability == NUBO_VHX_FAILURE;
    const bool next = availability == NUBO_AVAILABLE && anyIncluded;
    // Before any proposal, with the configuration available and one controller included, both
    // flags are set. After a proposal, with none included and no VHX failure, the value is 0 and
    // both buttons are disabled.
    const DWORD buttons = (back ? PSWIZB_BACK : 0) | (next ? PSWIZB_NEXT : 0);
    SendMessage(GetParent(hwnd), PSM_SETWIZBUTTONS, 0, static_cast<LPARAM>(buttons));
    // Nothing on this page turns the caption back: after a configured controller it stays Close.
    if (wizard.anyConfigured())
        setSheetButtonText(IDCANCEL, RingString(MSGID_CLOSE));
}

// With neither button checked the wizard keeps its mode. Both ways off the page come through here,
// so that fillHeader can show the choice again.
void NuboWizardPageControllerList::storeProposeMode()
{
    if (IsDlgButtonChecked(hwnd, NUBOCTL_IDC_ATTENDED) == BST_CHECKED)
        nuboWizard().setProposeMode(NUBOWIZ_ATTENDED);
    else if (IsDlgButtonChecked(hwnd, NUBOCTL_IDC_UNATTENDED) == BST_CHECKED)
        nuboWizard().setProposeMode(NUBOWIZ_UNATTENDED);
}

void NuboWizardPageControllerList::refreshList()
{
    list_->setObjects(nuboWizard().controllers());
    list_->refill();
}

LRESULT NuboWizardPageControllerList::onWizBack(PSHNOTIFY*)
{
    storeProposeMode();
    return goBack();
}

LRESULT NuboWizardPageControllerList::onWizNext(PSHNOTIFY*)
{
    NuboWizard& wizard = nuboWizard();
    storeProposeMode();
    // Cleared before the start, since nuboctl_startAttended sets the current controller only when
    // its proposal succeeds; a failure thus leaves none.
    wizard.setCurrentController(nullptr);
    const std::vector<s_NuboController*> order = list_->getAllObjects();
    wizard.setListOrder(order);
    // Besides filtering, this keeps each included controller's state in savedState and may sort
    // them into NLT order. It has to come before a run that overwrites the states.
    const std::vector<s_NuboController*> included = nuboctl_takeIncluded(order);
    if (wizard.proposeMode() == NUBOWIZ_UNATTENDED) {
        // The run ends at the first failure and returns the number configured up to then. With
        // three included and the second one's proposal failing it returns 1 and the summary
        // follows; with the first failing it returns 0 and the page stays.
        const int configured = nuboctl_runUnattended(wizard, included);
        refreshList();
        updatePage();
        return configured > 0 ? gotoPage(NUBOWIZ_SUMMARY_PAGE) : stayOnPage();
    }
    // Next is offered only with a controller included; a page driven past
    // that stays.
    if (!included.empty() && nuboctl_startAttended(wizard, included.front()) == 0)
        return gotoPage(NUBOWIZ_CU_LIST_PAGE);
    // The failed start has marked the controller's state 'F'; the list has to be filled again to
    // show it, and the buttons and hint derived anew.
    refreshList();
    updatePage();
    return stayOnPage();
}
