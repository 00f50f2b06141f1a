/*
 * Shows a controller's proposed records in a list and lets the user include, exclude or edit them
 * before moving on. onInitDialog finds the list control and stores it in list_, which the other
 * handlers use without a test, so it has to run first. onSetActive then fills the header fields
 * and the list, and posts NUBOWIZ_WM_UPDATE so that update() sets the buttons from the selection.
 * Cancelling runs through two handlers: onQueryCancel sets return_ and presses Next, and onWizNext
 * reads return_ to go to the controller list.
 */
#include "main/nubo/nuboproposalpage.h"

#include <cstdio>

#include <plat/prsht.h>

#include "di/dierror.h"
#include "main/nubo/nubocontext.h"
#include "main/wincontrol.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oglobals.h"

NuboProposalPage::NuboProposalPage(const char* title, int32_t helpId, NuboWizard* wizard, int templateId,
                                   const char* listName, Controls controls)
    : NuboWizardPage(title, helpId, wizard, templateId), listName_(listName), controls_(controls)
{
}

// Asserts that the wizard has a current controller, because the callers use the result without
// testing it.
s_NuboController* NuboProposalPage::controller() const
{
    s_NuboController* current = nuboWizard().currentController();
    if (current == nullptr)
        LocalAssertFail(__FILE_NAME__, __LINE__);
    return current;
}

BOOL NuboProposalPage::onInitDialog(HWND focusControl)
{
    // Called for its assertion alone; the result is dropped.
    controller();
    // The cast gives null when the window under this id is of another control class, so a wrong id
    // in controls_ shows up here and not at the first use of list_.
    list_ = dynamic_cast<HeaderListView*>(WinControl::fromHwnd(GetDlgItem(hwnd, controls_.list)));
    if (list_ == nullptr)
        LocalAssertFail(__FILE_NAME__, __LINE__);
    list_->init(listName_, records(), true);
    list_->repaint();
    bindControls();
    return NuboWizardPage::onInitDialog(focusControl);
}

LRESULT NuboProposalPage::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        return onCommand(LOWORD(wParam), reinterpret_cast<HWND>(lParam), HIWORD(wParam));
    case WM_SHOWHIERROR:
        diDisplayHIError(hwnd, static_cast<uint32_t>(lParam));
        return 0;
    case NUBOWIZ_WM_UPDATE:
        update();
        return 0;
    case WM_WIZSETFOCUS: {
        // The sheet's buttons are not the page's own controls.
        HWND control = GetDlgItem(hwnd, static_cast<int>(wParam));
        SetFocus(control != nullptr ? control : GetDlgItem(GetParent(hwnd), static_cast<int>(wParam)));
        return 0;
    }
    default:
        return NuboWizardPage::handleMessage(message, wParam, lParam);
    }
}

LRESULT NuboProposalPage::onCommand(int id, HWND controlWindow, int notificationCode)
{
    if (id == controls_.list) {
        if (notificationCode == HLVN_SELCHANGE) {
            update();
            return 0;
        }
        if (notificationCode == HLVN_DBLCLK)
            return 0;
        return NuboWizardPage::onCommand(id, controlWindow, notificationCode);
    }
    if (id == controls_.columns) {
        chooseColumns();
        list_->repaint();
    } else if (id == controls_.edit) {
        edit(list_->takeSelectedObjects(hwnd));
        // The dialog's changes came back from the host as new records.
        list_->setObjects(records());
    } else if (id == controls_.exclude || id == controls_.include) {
        // One branch serves both buttons: the id decides the direction, true for include and false
        // for exclude.
        setAccepted(id == controls_.include);
    } else {
        return NuboWizardPage::onCommand(id, controlWindow, notificationCode);
    }
    return 0;
}

// Without a host the flag is written straight into each record as a one-letter string, so
// includeFlag must point at two writable bytes or more. With a host the change goes through
// acceptOnHost: with three records selected and one already 'Y', an include sends two.
void NuboProposalPage::setAccepted(bool accept)
{
    const Objects selected = list_->takeSelectedObjects(hwnd);
    const char wanted = accept ? 'Y' : 'N';
    if (getRunningStandalone()) {
        for (const void* record : selected) {
            char* flag = includeFlag(record);
            flag[0] = wanted;
            flag[1] = '\0';
        }
    } else {
        // Only the records whose flag changes go to the host.
        Objects changing;
        for (const void* record : selected)
            if (includeFlag(record)[0] != wanted)
                changing.push_back(record);
        if (!changing.empty())
            acceptOnHost(changing, accept);
    }
    list_->repaint();
}

void NuboProposalPage::enable(int id, bool on) const
{
    EnableWindow(GetDlgItem(hwnd, id), on ? TRUE : FALSE);
}

// Include and exclude work on one or more records, edit on exactly one, so selecting a second row
// turns edit off again.
void NuboProposalPage::update()
{
    updateNote();
    const int selected = list_->getSelectionCount();
    enable(controls_.exclude, selected > 0);
    enable(controls_.include, selected > 0);
    enable(controls_.edit, selected == 1);
    PostMessage(GetParent(hwnd), PSM_SETWIZBUTTONS, 0, PSWIZB_NEXT);
}

// The answer is TRUE on both paths, which keeps the sheet open. When the user confirms, the work
// is backed out, the controller gets its saved state back, and leaving happens through the posted
// press of Next.
LRESULT NuboProposalPage::onQueryCancel(PSHNOTIFY*)
{
    s_NuboController* current = controller();
    if (nuboWizard().confirmLeave(templateId())) {
        nuboWizard().backoutWork();
        current->state[0] = current->savedState;
        current->state[1] = '\0';
        return_ = true;
        // After the sheet has its answer: Next then takes the way back.
        PostMessage(GetParent(hwnd), PSM_PRESSBUTTON, PSBTN_NEXT, 0);
    }
    setMessageResult(TRUE);
    return TRUE;
}

LRESULT NuboProposalPage::onSetActive(PSHNOTIFY* notification)
{
    s_NuboController* current = controller();
    char text[RINGSTRING_SIZE];
    std::snprintf(text, sizeof text, "%s - %s", current->type, current->model);
    SetDlgItemText(hwnd, controls_.type, text);
    SetDlgItemText(hwnd, controls_.serial, current->serial);
    fillHeader(current);
    const Objects shown = records();
    std::snprintf(text, sizeof text, RingString(MSGID_NUMBER_OF_OBJECTS_LISTED), static_cast<long>(shown.size()));
    SetDlgItemText(hwnd, NUBOPROPOSAL_IDC_COUNT, text);
    // Posted, not called: update() runs after this handler has given the list its objects, so it
    // counts the selection of the new contents.
    PostMessage(hwnd, NUBOWIZ_WM_UPDATE, 0, 0);
    list_->setObjects(shown);
    list_->refill();
    postSetFocus(ID_WIZNEXT);
    return NuboWizardPage::onSetActive(notification);
}

LRESULT NuboProposalPage::onWizNext(PSHNOTIFY*)
{
    if (return_) {
        // Reset before leaving, so that Next proceeds normally when the page is shown again.
        return_ = false;
        return gotoPage(NUBOWIZ_CONTROLLER_LIST_PAGE);
    }
    return proceed(controller());
}

LRESULT NuboProposalPage::onWizBack(PSHNOTIFY*)
{
    return goBack();
}
