// The summary page: the run's report, built anew at every activation, saved
// as shown; Accept keeps what was configured, Reject backs it out, and both
// return to the controller list.
#include "main/nubo/nubowizardpagesummary.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <plat/controls.h>
#include <plat/prsht.h>
#include <plat/wm.h>

#include "di/gen.h"
#include "di/msgsave.h"
#include "di/nubo.h"
#include "main/nubo/nubosummaryreport.h"
#include "main/uow.h"
#include "objs/imt.h"
#include "objs/ocl.h"

namespace {

constexpr char kNuboEndFailed[] = "error (uow_end) on controller autoconfiguration";

void nuboSetFlag(char* flag, const char* value)
{
    std::memcpy(flag, value, 2);
}

bool nuboFlagIs(const char* flag, const char* value)
{
    return std::strcmp(flag, value) == 0;
}

// The moves were for this report only.
void nuboReleaseMoves(s_NuboController& controller)
{
    if (controller.moves == nullptr)
        return;
    Nubo_RecordDeleteEntries(controller.moves);
    controller.moves = ocl_del(controller.moves);
}

} // namespace

bool NuboWizardPageSummary::attended()
{
    return nuboWizard().proposeMode() == NUBOWIZ_ATTENDED;
}

BOOL NuboWizardPageSummary::onInitDialog(HWND focusControl)
{
    setFixedFont(NUBOSUM_IDC_TEXT);
    return NuboWizardPage::onInitDialog(focusControl);
}

LRESULT NuboWizardPageSummary::onSetActive(PSHNOTIFY* notification)
{
    text_.clear();
    const LRESULT answer = NuboWizardPage::onSetActive(notification);
    // After the sheet's own buttons by position.
    PostMessage(hwnd, NUBOWIZ_WM_UPDATE, 0, 0);
    return answer;
}

LRESULT NuboWizardPageSummary::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == NUBOWIZ_WM_UPDATE) {
        build();
        return 0;
    }
    return NuboWizardPage::handleMessage(message, wParam, lParam);
}

void NuboWizardPageSummary::build()
{
    const bool byUser = attended();
    SendMessage(GetParent(hwnd), PSM_SETWIZBUTTONS, 0, PSWIZB_NEXT);
    hideSheetButton(ID_WIZBACK);
    setSheetButtonText(ID_WIZNEXT, "&Accept");
    setSheetButtonText(IDCANCEL, "&Reject");
    if (!byUser)
        disableSheetButton(IDCANCEL);
    text_ = nubosummary_report(nuboWizard(), byUser);
    SetDlgItemText(hwnd, NUBOSUM_IDC_TEXT, text_.c_str());
    UpdateWindow(hwnd);
    SetFocus(GetDlgItem(GetParent(hwnd), ID_WIZNEXT));
}

LRESULT NuboWizardPageSummary::onCommand(int id, HWND controlWindow, int notificationCode)
{
    if (id == NUBOSUM_IDC_SAVE && notificationCode == BN_CLICKED) {
        save();
        return 0;
    }
    return NuboWizardPage::onCommand(id, controlWindow, notificationCode);
}

void NuboWizardPageSummary::save()
{
    const int length = std::max(GetWindowTextLength(GetDlgItem(hwnd, NUBOSUM_IDC_TEXT)), 0);
    std::string shown(static_cast<size_t>(length) + 1, '\0');
    GetDlgItemText(hwnd, NUBOSUM_IDC_TEXT, shown.data(), static_cast<int>(shown.size()));
    shown.resize(std::strlen(shown.c_str()));
    // Its own line ends, as shown.
    SavedMessageListString().saveText(hwnd, shown.c_str());
}

LRESULT NuboWizardPageSummary::onQueryCancel(PSHNOTIFY*)
{
    if (attended() && nuboWizard().confirmLeave(NUBOWIZ_SUMMARY_PAGE))
        PostMessage(GetParent(hwnd), PSM_PRESSBUTTON, PSBTN_BACK, 0);
    setMessageResult(1);
    return 1;
}

LRESULT NuboWizardPageSummary::onWizNext(PSHNOTIFY*)
{
    NuboWizard& wizard = nuboWizard();
    if (!attended()) {
        // The controller list ended each controller's unit of work.
        for (s_NuboController* c : wizard.controllers()) {
            if (!nuboFlagIs(c->selected, "Y"))
                continue;
            nuboSetFlag(c->selected, nuboFlagIs(c->state, "Y") ? "N" : "Y");
            nuboReleaseMoves(*c);
        }
        return gotoPage(NUBOWIZ_CONTROLLER_LIST_PAGE);
    }
    s_NuboController* current = wizard.currentController();
    if (current == nullptr) {
        obuTrace(NUBOWIZ_TRACE_NUMBER, __FILE_NAME__, __LINE__, "summary accepted without a controller in progress");
        return gotoPage(NUBOWIZ_CONTROLLER_LIST_PAGE);
    }
    if (!wizard.endWork(NUBOWIZ_UNDO_TEXT)) {
        gen_messageError(kNuboEndFailed);
        nuboSetFlag(current->state, "F");
    }
    const bool configured = nuboFlagIs(current->state, "Y");
    // Done: no Undo takes one controller's configuration back.
    if (configured)
        uow_commitMenuUOW();
    // A controller not done stays included for another attempt.
    nuboSetFlag(current->selected, configured ? "N" : "Y");
    nuboReleaseMoves(*current);
    return gotoPage(NUBOWIZ_CONTROLLER_LIST_PAGE);
}

LRESULT NuboWizardPageSummary::onWizBack(PSHNOTIFY*)
{
    NuboWizard& wizard = nuboWizard();
    wizard.backoutWork();
    if (attended()) {
        if (s_NuboController* current = wizard.currentController()) {
            nuboSetFlag(current->selected, "Y");
            current->state[0] = current->savedState;
            current->state[1] = '\0';
            nuboReleaseMoves(*current);
        }
    } else {
        for (s_NuboController* c : wizard.controllers())
            if (nuboFlagIs(c->selected, "Y"))
                nuboReleaseMoves(*c);
    }
    return gotoPage(NUBOWIZ_CONTROLLER_LIST_PAGE);
}
