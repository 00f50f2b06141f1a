// The scenario page: Repeat keeps the physical connections with the source
// and offers connections for the new CHPIDs on the next pages; Upgrade
// moves the source's connections to the mapped CHPIDs and goes straight to
// the summary.
#include <plat/controls.h>
#include <plat/wm.h>

#include "main/copywiz/copymaps.h"

CopyProcWizardSelectScenarioPage::CopyProcWizardSelectScenarioPage()
    : CopyProcPartWizardPage("Repeat or Upgrade?", 6003)
{
}

BOOL CopyProcWizardSelectScenarioPage::onInitDialog(HWND focusControl)
{
    scenario_ = context_->scenario;
    return CopyProcPartWizardPage::onInitDialog(focusControl);
}

void CopyProcWizardSelectScenarioPage::showScenario()
{
    CheckRadioButton(hwnd, COPYMAP_IDC_REPEAT, COPYMAP_IDC_UPGRADE,
                     scenario_ == COPYCTX_UPGRADE ? COPYMAP_IDC_UPGRADE : COPYMAP_IDC_REPEAT);
}

LRESULT CopyProcWizardSelectScenarioPage::onSetActive(PSHNOTIFY* notification)
{
    scenario_ = context_->scenario;
    showScenario();
    PostMessage(hwnd, WM_COPYPAGE_ACTIVE, 0, 0);
    return CopyProcPartWizardPage::onSetActive(notification);
}

LRESULT CopyProcWizardSelectScenarioPage::onCommand(int id, HWND controlWindow, int notificationCode)
{
    if ((id == COPYMAP_IDC_REPEAT || id == COPYMAP_IDC_UPGRADE) &&
        (notificationCode == BN_CLICKED || notificationCode == BN_DOUBLECLICKED)) {
        scenario_ = id == COPYMAP_IDC_UPGRADE ? COPYCTX_UPGRADE : COPYCTX_REPEAT;
        showScenario();
        return 1;
    }
    return CopyProcPartWizardPage::onCommand(id, controlWindow, notificationCode);
}

LRESULT CopyProcWizardSelectScenarioPage::onWizNext(PSHNOTIFY*)
{
    context_->chooseScenario(scenario_);
    return goToPage(scenario_ == COPYCTX_UPGRADE ? COPYWIZ_SUMMARY_PAGE : COPYPROC_SWITCHES_PAGE);
}

LRESULT CopyProcWizardSelectScenarioPage::onWizBack(PSHNOTIFY*)
{
    context_->scenario = scenario_;
    return goBack();
}
