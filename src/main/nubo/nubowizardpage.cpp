// What every page of the discovery wizard shares: the trace and resync
// check boxes and the sheet's buttons, which the pages relabel, hide and
// restore as they steer the run.
#include <plat/controls.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "main/fixedfont.h"
#include "main/nubo/nubowizard.h"
#include "objs/profile.h"

namespace {

void showNuboBox(HWND page, int id, const char* switchName)
{
    if (HWND box = GetDlgItem(page, id))
        ShowWindow(box, GetProfileBoolean(PROFILE_TRACE_SECTION, switchName) ? SW_SHOW : SW_HIDE);
}

} // namespace

NuboWizardPage::NuboWizardPage(const char* title, int32_t helpId, NuboWizard* wizard, int templateId)
    : WizDialog(helpId), nuboWizard_(wizard), templateId_(templateId)
{
    lstrcpyn(title_, title, sizeof title_);
}

NuboWizardPage::~NuboWizardPage()
{
    if (fixedFont_ != nullptr)
        DeleteObject(fixedFont_);
}

BOOL NuboWizardPage::onInitDialog(HWND focusControl)
{
    WizDialog::onInitDialog(focusControl);
    showNuboBox(hwnd, NUBOWIZ_IDC_HOST_TRACE, "NuboShowTraceButton");
    showNuboBox(hwnd, NUBOWIZ_IDC_RESYNC_ON_EXIT, "NuboshowResyncOnExitButton");
    return TRUE;
}

LRESULT NuboWizardPage::onCommand(int id, HWND controlWindow, int notificationCode)
{
    if (id == NUBOWIZ_IDC_RESYNC_ON_EXIT) {
        nuboWizard_->setResyncOnExit(IsDlgButtonChecked(hwnd, id) == BST_CHECKED);
        return 0;
    }
    if (id == NUBOWIZ_IDC_HOST_TRACE) {
        nuboWizard_->setHostTrace(IsDlgButtonChecked(hwnd, id) == BST_CHECKED);
        return 0;
    }
    return WizDialog::onCommand(id, controlWindow, notificationCode);
}

LRESULT NuboWizardPage::onSetActive(PSHNOTIFY* notification)
{
    CheckDlgButton(hwnd, NUBOWIZ_IDC_HOST_TRACE, nuboWizard_->hostTrace() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(hwnd, NUBOWIZ_IDC_RESYNC_ON_EXIT, nuboWizard_->resyncOnExit() ? BST_CHECKED : BST_UNCHECKED);
    return WizDialog::onSetActive(notification);
}

LRESULT NuboWizardPage::onWizBack(PSHNOTIFY*)
{
    return goBack();
}

LRESULT NuboWizardPage::gotoPage(int templateId)
{
    restoreSheetButtons();
    setMessageResult(templateId);
    return 1;
}

LRESULT NuboWizardPage::stayOnPage()
{
    setMessageResult(-1);
    return 1;
}

LRESULT NuboWizardPage::goBack()
{
    restoreSheetButtons();
    setMessageResult(0);
    return 1;
}

void NuboWizardPage::restoreSheetButtons()
{
    setSheetButtonText(ID_WIZBACK, "< &Back");
    setSheetButtonText(ID_WIZNEXT, "&Next >");
    setSheetButtonText(IDCANCEL, "Cancel");
    for (int id : {ID_WIZBACK, ID_WIZNEXT, IDCANCEL}) {
        showSheetButton(id);
        enableSheetButton(id);
    }
}

void NuboWizardPage::setSheetButtonText(int id, const char* text)
{
    SetDlgItemText(GetParent(hwnd), id, text);
}

void NuboWizardPage::showSheetButton(int id)
{
    ShowWindow(GetDlgItem(GetParent(hwnd), id), SW_SHOW);
}

void NuboWizardPage::hideSheetButton(int id)
{
    ShowWindow(GetDlgItem(GetParent(hwnd), id), SW_HIDE);
}

void NuboWizardPage::enableSheetButton(int id)
{
    EnableWindow(GetDlgItem(GetParent(hwnd), id), TRUE);
}

void NuboWizardPage::disableSheetButton(int id)
{
    EnableWindow(GetDlgItem(GetParent(hwnd), id), FALSE);
}

void NuboWizardPage::setFixedFont(int controlId)
{
    if (fixedFont_ == nullptr)
        fixedFont_ = fixedfont_create();
    HGDIOBJ font = fixedFont_ != nullptr ? fixedFont_ : GetStockObject(DEFAULT_GUI_FONT);
    SendDlgItemMessage(hwnd, controlId, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}
