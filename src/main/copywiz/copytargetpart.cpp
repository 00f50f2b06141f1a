// The target partition page: the processor and channel subsystem a
// partition is copied into, its new name, description and number.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <plat/controls.h>
#include <plat/prsht.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/gen.h"
#include "di/hproccopy.h"
#include "hi/hpart.h"
#include "hi/hproc.h"
#include "main/copywiz/copytargets.h"
#include "objs/fatal.h"
#include "objs/oclcpp.h"

namespace {

constexpr char kBlankNamePart[] = "The target partition ID may not be BLANK.";
constexpr char kInvalidNamePart[] = "The target partition ID \"%s\" is invalid. Please, respecify it.\n"
                                    "Partition ID consists of 1 to 8 alphanumeric characters.\n"
                                    "The first character must be alphabetic (A-Z).";
constexpr char kReservedNamePart[] = "Copying to reserved partition is not allowed.\n"
                                     "Please, respecify the target partition ID.";
constexpr char kNameExistsPart[] = "The partition %s already exists in the target processor %s.\n"
                                   "It is not possible to replace a partition.\n"
                                   "Specify a different partition name, then try again.";
constexpr int32_t kHighestNumberPart = 15;

} // namespace

CopyProcWizardTargetPartitionPage::CopyProcWizardTargetPartitionPage()
    : CopyProcPartWizardPage("Specify Target Partition", 6008)
{
}

BOOL CopyProcWizardTargetPartitionPage::onInitDialog(HWND focusControl)
{
    SendDlgItemMessage(hwnd, COPYTGT_IDC_PART_NAME, EM_LIMITTEXT, 8, 0);
    SendDlgItemMessage(hwnd, COPYTGT_IDC_PART_DESCRIPTION, EM_LIMITTEXT, 32, 0);
    SetDlgItemText(hwnd, COPYTGT_IDC_PART_NAME, context_->targetPartitionName);
    SetDlgItemText(hwnd, COPYTGT_IDC_PART_USAGE, context_->targetPartitionUsage);
    userPartitionNumber_ = -1;
    const std::vector<tagHPROC*> targets = copytgt_partitionTargets(*context_);
    for (tagHPROC* proc : targets)
        gen_addComboItemWithData(hwnd, COPYTGT_IDC_PART_PROCESSOR, proc->szProcId, reinterpret_cast<LPARAM>(proc));
    processorCount_ = static_cast<int>(targets.size());
    if (processorCount_ == 0)
        gen_showControl(hwnd, COPYTGT_IDC_NO_PROCESSOR);
    else
        gen_hideControl(hwnd, COPYTGT_IDC_NO_PROCESSOR);
    return CopyProcPartWizardPage::onInitDialog(focusControl);
}

LRESULT CopyProcWizardTargetPartitionPage::onSetActive(PSHNOTIFY* notification)
{
    const CopyProcPartContext& c = *context_;
    if (processorCount_ > 0) {
        targetProcessor_ = c.partitionTargetProcessor;
        lstrcpyn(processorId_, c.partitionTargetProcessorId, sizeof processorId_);
        cssId_ = c.partitionTargetCSSId;
        targetHCP_ = c.partitionTargetHCP;
        lstrcpyn(partitionName_, c.targetPartitionName, sizeof partitionName_);
        lstrcpyn(description_, c.targetPartitionDescription, sizeof description_);
        numberGiven_ = c.targetPartitionNumberGiven;
        partitionNumber_ = c.targetPartitionNumber;
        SetDlgItemText(hwnd, COPYTGT_IDC_PART_NAME, partitionName_);
        SetDlgItemText(hwnd, COPYTGT_IDC_PART_DESCRIPTION, description_);
        if (targetProcessor_ == nullptr) {
            if (gen_comboSelText(hwnd, COPYTGT_IDC_PART_PROCESSOR, c.sourceProcessor->szProcId) == 0)
                SendDlgItemMessage(hwnd, COPYTGT_IDC_PART_PROCESSOR, CB_SETCURSEL, 0, 0);
        } else {
            gen_comboSelText(hwnd, COPYTGT_IDC_PART_PROCESSOR, processorId_);
        }
        processorChanged();
    } else {
        for (int id = COPYTGT_IDC_PART_PROCESSOR; id <= COPYTGT_IDC_PART_NUMBER; ++id)
            EnableWindow(GetDlgItem(hwnd, id), FALSE);
    }
    PostMessage(hwnd, WM_COPYPAGE_ACTIVE, 0, 0);
    return CopyProcPartWizardPage::onSetActive(notification);
}

void CopyProcWizardTargetPartitionPage::onPageActive()
{
    setButtons(partitionName_[0] != '\0' && processorCount_ > 0);
}

void CopyProcWizardTargetPartitionPage::processorChanged()
{
    LPARAM data = 0;
    const bool selected = gen_comboGetCurSelData(hwnd, COPYTGT_IDC_PART_PROCESSOR, &data) == 1;
    auto* proc = reinterpret_cast<tagHPROC*>(data);
    char text[9] = "";
    gen_comboGetCurSelText(hwnd, COPYTGT_IDC_PART_PROCESSOR, text, sizeof text);
    LOCALASSERT(selected && proc != nullptr && proc->hdr.type == TYPE_HPROC && std::strcmp(proc->szProcId, text) == 0);
    if (proc == targetProcessor_)
        return;
    targetProcessor_ = proc;
    lstrcpyn(processorId_, proc->szProcId, sizeof processorId_);
    fillCSSList();
}

void CopyProcWizardTargetPartitionPage::fillCSSList()
{
    const HWND list = GetDlgItem(hwnd, COPYTGT_IDC_PART_CSS);
    SendMessage(list, CB_RESETCONTENT, 0, 0);
    if (!HProc_isXMP(targetProcessor_)) {
        SendMessage(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(""));
        SendMessage(list, CB_SETCURSEL, 0, 0);
        EnableWindow(list, FALSE);
        cssId_ = 0;
        targetHCP_ = reinterpret_cast<tagHCP*>(targetProcessor_);
        fillNumbers();
        return;
    }
    std::vector<int32_t> ids;
    for (tagHCS* css : copytgt_channelSubsystemsOf(targetProcessor_))
        if (static_cast<int32_t>(copytgt_partitionsOf(reinterpret_cast<tagHCP*>(css)).size()) <
                COPYTGT_CSS_PARTITIONS ||
            HCS_hasHPartForReplacement(css, context_->sourcePartition))
            ids.push_back(static_cast<int32_t>(css->ulCssId));
    LOCALASSERT(!ids.empty());
    std::sort(ids.begin(), ids.end());
    const auto listed = [&ids](int32_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
    cssId_ = listed(context_->sourceCSSId) ? context_->sourceCSSId : listed(cssId_) ? cssId_ : ids.front();
    for (size_t i = 0; i < ids.size(); ++i) {
        char text[4];
        std::snprintf(text, sizeof text, "%d", static_cast<int>(ids[i] % 10));
        SendMessage(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        if (ids[i] == cssId_)
            SendMessage(list, CB_SETCURSEL, i, 0);
    }
    EnableWindow(list, TRUE);
    targetHCP_ = HProc_getHCP(targetProcessor_, static_cast<uint32_t>(cssId_));
    fillNumbers();
}

void CopyProcWizardTargetPartitionPage::fillNumbers()
{
    const HWND list = GetDlgItem(hwnd, COPYTGT_IDC_PART_NUMBER);
    SendMessage(list, CB_RESETCONTENT, 0, 0);
    SendMessage(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(""));
    const uint32_t mask = HCP_getFreePartNumsMask(targetHCP_, context_->sourcePartition);
    if (mask <= 1) {
        numberGiven_ = 'N';
        partitionNumber_ = 0;
        SendMessage(list, CB_SETCURSEL, 0, 0);
        EnableWindow(list, FALSE);
        return;
    }
    const auto isFree = [mask](int32_t n) { return n > 0 && n <= kHighestNumberPart && ((mask >> n) & 1u) != 0; };
    int32_t preferred = 0;
    if (userPartitionNumber_ != 0) {
        if (isFree(userPartitionNumber_))
            preferred = userPartitionNumber_;
        else if (isFree(context_->sourcePartitionNumber))
            preferred = context_->sourcePartitionNumber;
    }
    int selected = 0;
    for (int32_t n = 1; n <= kHighestNumberPart; ++n) {
        if (!isFree(n))
            continue;
        char text[4];
        std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(n));
        const auto index = static_cast<int>(SendMessage(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
        if (n == preferred)
            selected = index;
    }
    SendMessage(list, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
    EnableWindow(list, TRUE);
    numberGiven_ = 'Y';
    partitionNumber_ = preferred;
}

LRESULT CopyProcWizardTargetPartitionPage::onCommand(int id, HWND, int notificationCode)
{
    switch (id) {
    case COPYTGT_IDC_PART_PROCESSOR:
        if (notificationCode == CBN_SELCHANGE)
            processorChanged();
        return 1;
    case COPYTGT_IDC_PART_CSS:
        if (notificationCode == CBN_SELCHANGE && HProc_isXMP(targetProcessor_)) {
            char text[4] = "";
            gen_comboGetCurSelText(hwnd, id, text, sizeof text);
            const auto chosen = static_cast<int32_t>(std::strtol(text, nullptr, 10));
            if (chosen != cssId_) {
                cssId_ = chosen;
                targetHCP_ = HProc_getHCP(targetProcessor_, static_cast<uint32_t>(cssId_));
                fillNumbers();
            }
        }
        return 1;
    case COPYTGT_IDC_PART_NUMBER:
        if (notificationCode == CBN_SELCHANGE) {
            char text[4] = "";
            gen_comboGetCurSelText(hwnd, id, text, sizeof text);
            const auto chosen = static_cast<int32_t>(std::strtol(text, nullptr, 16));
            if (chosen != partitionNumber_)
                userPartitionNumber_ = chosen;
            partitionNumber_ = chosen;
        }
        return 1;
    case COPYTGT_IDC_PART_NAME:
        if (notificationCode == EN_CHANGE) {
            GetDlgItemText(hwnd, id, partitionName_, sizeof partitionName_);
            onPageActive();
        }
        return 1;
    default:
        return 0;
    }
}

void CopyProcWizardTargetPartitionPage::readFields()
{
    GetDlgItemText(hwnd, COPYTGT_IDC_PART_NAME, partitionName_, sizeof partitionName_);
    GetDlgItemText(hwnd, COPYTGT_IDC_PART_DESCRIPTION, description_, sizeof description_);
}

bool CopyProcWizardTargetPartitionPage::checkName()
{
    const auto refuse = [this](const std::string& text) {
        gen_messageError(text.c_str());
        gen_selectEdit(hwnd, COPYTGT_IDC_PART_NAME);
        return false;
    };
    if (partitionName_[0] == '\0')
        return refuse(kBlankNamePart);
    const std::string typed = partitionName_;
    if (!HPart_IdIsValid(partitionName_))
        return refuse(copywiz_format(kInvalidNamePart, typed.c_str()));
    if (partitionName_[0] == '*')
        return refuse(kReservedNamePart);
    for (const tagHPART* part : copytgt_processorPartitions(targetProcessor_))
        if (std::strcmp(part->szName, partitionName_) == 0)
            return refuse(copywiz_format(kNameExistsPart, partitionName_, processorId_));
    return true;
}

void CopyProcWizardTargetPartitionPage::store()
{
    CopyProcPartContext& c = *context_;
    if (c.partitionTargetHCP != targetHCP_) {
        c.chpidMapStale = true;
        c.clearChpidTargets();
    }
    c.partitionTargetProcessor = targetProcessor_;
    lstrcpyn(c.partitionTargetProcessorId, processorId_, sizeof c.partitionTargetProcessorId);
    c.partitionTargetCSSId = cssId_;
    c.partitionTargetHCP = targetHCP_;
    lstrcpyn(c.targetPartitionName, partitionName_, sizeof c.targetPartitionName);
    lstrcpyn(c.targetPartitionDescription, description_, sizeof c.targetPartitionDescription);
    c.targetPartitionNumberGiven = numberGiven_;
    c.targetPartitionNumber = partitionNumber_;
    c.targetIsXMPChannelSubsystem = HProc_isXMP(targetProcessor_);
    if (c.targetIsXMPChannelSubsystem)
        std::snprintf(c.targetName, sizeof c.targetName, "%s.%d", processorId_, static_cast<int>(cssId_ % 10));
    else
        lstrcpyn(c.targetName, processorId_, sizeof c.targetName);
}

LRESULT CopyProcWizardTargetPartitionPage::onWizNext(PSHNOTIFY*)
{
    readFields();
    if (copytgt_refuseAlternates(hwnd, targetProcessor_) || !checkName())
        return stayOnPage();
    store();
    return goToPage(COPYPROC_MAP_CHPIDS_PAGE);
}

LRESULT CopyProcWizardTargetPartitionPage::onWizBack(PSHNOTIFY*)
{
    if (processorCount_ > 0) {
        readFields();
        store();
    }
    return goBack();
}
