// The target type page: a new SMP processor, or a new channel subsystem of
// an XMP processor that has room for the source's partitions.
#include <cstring>

#include <plat/controls.h>
#include <plat/prsht.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/genctl.h"
#include "hi/hifind.h"
#include "main/copywiz/copytargets.h"
#include "objs/fatal.h"

CopyProcWizardTargetSelectionPage::CopyProcWizardTargetSelectionPage()
    : CopyProcPartWizardPage("Specify Target Type", 5998)
{
}

// Fills the processor list once when the dialog is created. The preselection comes from the
// context, so it survives if the wizard already has a target.
BOOL CopyProcWizardTargetSelectionPage::onInitDialog(HWND focusControl)
{
    gen_hideControl(hwnd, COPYTGT_IDC_NO_XMP);
    const std::vector<tagHPROC*> targets = copytgt_xmpTargets(*context_);
    // Each entry carries its processor record as item data, which onWizNext reads back as a
    // pointer. The records therefore have to stay in place while the page exists.
    for (tagHPROC* proc : targets)
        gen_addComboItemWithData(hwnd, COPYTGT_IDC_PROCESSOR, proc->szProcId, reinterpret_cast<LPARAM>(proc));
    xmpProcessorCount_ = static_cast<int>(targets.size());
    const char* wanted = context_->targetProcessorId;
    // With no target chosen yet, a channel subsystem defaults to a copy within its own processor.
    // A source of another kind leaves the name empty.
    if (wanted[0] == '\0' && context_->sourceIsChannelSubsystem)
        wanted = context_->sourceProcessor->szProcId;
    // A processor that is not in the list, such as one copytgt_xmpTargets left out, falls back to
    // the first entry, so Next finds a selection whenever the list has entries.
    if (gen_comboSelText(hwnd, COPYTGT_IDC_PROCESSOR, wanted) == 0 && xmpProcessorCount_ > 0)
        SendDlgItemMessage(hwnd, COPYTGT_IDC_PROCESSOR, CB_SETCURSEL, 0, 0);
    return CopyProcPartWizardPage::onInitDialog(focusControl);
}

void CopyProcWizardTargetSelectionPage::showChoice()
{
    CheckRadioButton(hwnd, COPYTGT_IDC_INTO_SMP, COPYTGT_IDC_INTO_CSS,
                     intoChannelSubsystem_ ? COPYTGT_IDC_INTO_CSS : COPYTGT_IDC_INTO_SMP);
    EnableWindow(GetDlgItem(hwnd, COPYTGT_IDC_PROCESSOR), intoChannelSubsystem_);
}

LRESULT CopyProcWizardTargetSelectionPage::onSetActive(PSHNOTIFY* notification)
{
    // Starts again from the stored choice, which drops a radio button click that was not confirmed
    // with Next.
    intoChannelSubsystem_ = context_->targetIsXMPChannelSubsystem;
    if (xmpProcessorCount_ == 0) {
        // Without an XMP processor only SMP remains possible. This has to come before showChoice,
        // which would otherwise enable the processor box again.
        intoChannelSubsystem_ = false;
        chosenProcessorId_[0] = '\0';
        for (int id : {COPYTGT_IDC_INTO_CSS, COPYTGT_IDC_PROCESSOR, COPYTGT_IDC_PROCESSOR_LABEL})
            EnableWindow(GetDlgItem(hwnd, id), FALSE);
        EnableWindow(GetDlgItem(hwnd, COPYTGT_IDC_INTO_SMP), TRUE);
        gen_showControl(hwnd, COPYTGT_IDC_NO_XMP);
    }
    showChoice();
    PostMessage(hwnd, WM_COPYPAGE_ACTIVE, 0, 0);
    return CopyProcPartWizardPage::onSetActive(notification);
}

LRESULT CopyProcWizardTargetSelectionPage::onCommand(int id, HWND, int notificationCode)
{
    if ((id == COPYTGT_IDC_INTO_SMP || id == COPYTGT_IDC_INTO_CSS) &&
        (notificationCode == BN_CLICKED || notificationCode == BN_DOUBLECLICKED)) {
        const bool into = id == COPYTGT_IDC_INTO_CSS;
        // Clicks change only the page's own state; the context stays as it is until storeChoice
        // runs on Next.
        if (into != intoChannelSubsystem_) {
            intoChannelSubsystem_ = into;
            showChoice();
        }
        return 1;
    }
    return 0;
}

void CopyProcWizardTargetSelectionPage::storeChoice()
{
    CopyProcPartContext& c = *context_;
    // The processor counts only for a channel subsystem. Going from SMP to SMP is no change,
    // whereas going from processor A to processor B is one.
    const bool changed = intoChannelSubsystem_ != c.targetIsXMPChannelSubsystem ||
                         (intoChannelSubsystem_ && std::strcmp(chosenProcessorId_, c.targetProcessorId) != 0);
    // An unchanged choice returns here, so going Back and Next again keeps what later pages have
    // put into the context.
    if (!changed)
        return;
    if (!intoChannelSubsystem_) {
        c.targetIsXMPChannelSubsystem = false;
        c.targetProcessor = nullptr;
        c.targetProcessorId[0] = '\0';
        c.loadNewProcessorDefaults();
        c.resetTargetCSS();
    } else {
        // Tests the old target type, so it must come before the flag is set below. A move from one
        // XMP processor to another skips the defaults.
        if (!c.targetIsXMPChannelSubsystem)
            c.loadNewProcessorDefaults();
        c.targetIsXMPChannelSubsystem = true;
        lstrcpyn(c.targetProcessorId, chosenProcessorId_, sizeof c.targetProcessorId);
        c.targetProcessor = hiHProc_find(chosenProcessorId_);
        c.loadTargetLimits();
    }
    // Names, CHPID targets and scenario were made for the previous target and are discarded for
    // either new type.
    c.resetPartitionNames();
    c.chpidMapStale = true;
    c.clearChpidTargets();
    c.resetScenario();
}

LRESULT CopyProcWizardTargetSelectionPage::onWizNext(PSHNOTIFY*)
{
    intoChannelSubsystem_ = IsDlgButtonChecked(hwnd, COPYTGT_IDC_INTO_CSS) == BST_CHECKED;
    if (intoChannelSubsystem_) {
        LPARAM data = 0;
        const bool selected = gen_comboGetCurSelData(hwnd, COPYTGT_IDC_PROCESSOR, &data) == 1;
        const auto* proc = reinterpret_cast<const tagHPROC*>(data);
        LOCALASSERT(selected && proc != nullptr && proc->hdr.type == TYPE_HPROC);
        lstrcpyn(chosenProcessorId_, proc->szProcId, sizeof chosenProcessorId_);
        // A refusal returns before storeChoice, leaving the context untouched.
        if (copytgt_refuseAlternates(hwnd, proc))
            return stayOnPage();
    }
    storeChoice();
    return goToPage(intoChannelSubsystem_ ? COPYPROC_TARGET_CSS_PAGE : COPYPROC_TARGET_PROCESSOR_PAGE);
}

LRESULT CopyProcWizardTargetSelectionPage::onWizBack(PSHNOTIFY*)
{
    return goBack();
}
