// The target processor page: the new processor's id, names, serial number
// and, for a channel subsystem copied into a new processor, its type-model
// and support level, checked before the wizard goes on.
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include <plat/controls.h>
#include <plat/prsht.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/dierror.h"
#include "di/gen.h"
#include "di/genwin.h"
#include "hi/hifind.h"
#include "hi/hproc.h"
#include "hi/procsupport.h"
#include "main/copywiz/copytargets.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/util.h"

namespace {

constexpr char kBlankIdProc[] = "The target processor ID may not be BLANK.";
constexpr char kInvalidIdProc[] = "The Target Processor ID \"%s\" is invalid. Please, respecify it.\n"
                                  "Processor ID consists of 1 to 8 alphabetic, numeric and\n"
                                  "national (@,#,$) characters. The first character must be\n"
                                  "alphabetic (A-Z) or national character (@,#,$).";
constexpr char kExistsProc[] = "The specified processor %s already exists. It is not possible to replace a processor. "
                               "Specify a different processor name, then try again.";
constexpr char kTooManyPartitionsProc[] = "ERROR: Can not copy %d source partitions to the target processor type %s.\n"
                                          "Choose another target processor type/model";
constexpr char kBadSerialProc[] = "Invalid serial number %s for the processor %s.\n"
                                  "The serial number must be 10 hexadecimal characters long,\n"
                                  "and it is a concatenation of the CPU Identification Number (6 digits) and the "
                                  "processor type (4 digits).";
constexpr int32_t PROCPAGE_MODE_BASIC = 1;
constexpr size_t PROCPAGE_SERIAL_DIGITS = 10;
constexpr size_t PROCPAGE_SERIAL_TYPE_AT = 6;
constexpr size_t PROCPAGE_TYPE_DIGITS = 4;

struct ProcPageLimit {
    int id;
    int chars;
};
constexpr ProcPageLimit kEditLimitsProc[] = {{COPYTGT_IDC_ID, 8},           {COPYTGT_IDC_SHORT_NAME, 2},
                                             {COPYTGT_IDC_DESCRIPTION, 32}, {COPYTGT_IDC_SERIAL, 10},
                                             {COPYTGT_IDC_CSS_COUNT, 1},    {COPYTGT_IDC_LOCAL_SYSTEM, 8}};
constexpr ProcPageLimit kComboLimitsProc[] = {
    {COPYTGT_IDC_TYPE_MODEL, 17}, {COPYTGT_IDC_NETWORK, 8}, {COPYTGT_IDC_CPC, 8}};

template <size_t N> void procPageRead(HWND page, int id, char (&to)[N], bool upper)
{
    GetDlgItemText(page, id, to, static_cast<int>(N));
    if (upper)
        CharUpper(to);
}

// Ten hexadecimal digits, the last four the type's first four characters.
bool procPageSerialFits(const char* serial, const char* type)
{
    if (std::strlen(serial) != PROCPAGE_SERIAL_DIGITS)
        return false;
    for (size_t i = 0; i < PROCPAGE_SERIAL_DIGITS; ++i)
        if (std::isxdigit(static_cast<unsigned char>(serial[i])) == 0)
            return false;
    return std::strlen(type) >= PROCPAGE_TYPE_DIGITS &&
           std::strncmp(serial + PROCPAGE_SERIAL_TYPE_AT, type, PROCPAGE_TYPE_DIGITS) == 0;
}

} // namespace

CopyProcWizardTargetProcessorPage::CopyProcWizardTargetProcessorPage()
    : CopyProcPartWizardPage("Specify Target Processor", 5999)
{
}

BOOL CopyProcWizardTargetProcessorPage::onInitDialog(HWND focusControl)
{
    for (const ProcPageLimit& l : kEditLimitsProc)
        SendDlgItemMessage(hwnd, l.id, EM_LIMITTEXT, static_cast<WPARAM>(l.chars), 0);
    for (const ProcPageLimit& l : kComboLimitsProc)
        SendDlgItemMessage(hwnd, l.id, CB_LIMITTEXT, static_cast<WPARAM>(l.chars), 0);
    if (context_->sourceIsChannelSubsystem)
        gen_preparePromptableCombo(hwnd, COPYTGT_IDC_TYPE_MODEL);
    gen_preparePromptableCombo(hwnd, COPYTGT_IDC_NETWORK);
    gen_preparePromptableCombo(hwnd, COPYTGT_IDC_CPC);
    return CopyProcPartWizardPage::onInitDialog(focusControl);
}

bool CopyProcWizardTargetProcessorPage::typeModelComplete() const
{
    return processor_.typeModel[0] != '\0' && processor_.type[0] != '\0' && processor_.model[0] != '\0';
}

void CopyProcWizardTargetProcessorPage::readTypeModel()
{
    char text[sizeof processor_.typeModel] = "";
    procPageRead(hwnd, COPYTGT_IDC_TYPE_MODEL, text, false);
    lstrcpyn(processor_.typeModel, text, sizeof processor_.typeModel);
    const LRESULT item = SendDlgItemMessage(hwnd, COPYTGT_IDC_TYPE_MODEL, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                            reinterpret_cast<LPARAM>(text));
    if (item == CB_ERR) {
        processor_.type[0] = processor_.model[0] = '\0';
        return;
    }
    CharUpper(processor_.typeModel);
    macproc_splitTypeModel(processor_.typeModel, processor_.type, processor_.model);
}

void CopyProcWizardTargetProcessorPage::fillSupportLevels()
{
    SendDlgItemMessage(hwnd, COPYTGT_IDC_LEVEL, CB_RESETCONTENT, 0, 0);
    if (typeModelComplete()) {
        macproc_fillSupportLevelCombo(processor_.type, processor_.model, hwnd, COPYTGT_IDC_LEVEL,
                                      processor_.supportLevel);
        gen_comboGetCurSelText(hwnd, COPYTGT_IDC_LEVEL, processor_.supportLevel,
                               static_cast<int32_t>(sizeof processor_.supportLevel));
    } else {
        SendDlgItemMessage(hwnd, COPYTGT_IDC_LEVEL, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(""));
        SendDlgItemMessage(hwnd, COPYTGT_IDC_LEVEL, CB_SETCURSEL, 0, 0);
        gen_showControl(hwnd, COPYTGT_IDC_LEVEL);
        EnableWindow(GetDlgItem(hwnd, COPYTGT_IDC_LEVEL), TRUE);
    }
    gen_showControl(hwnd, COPYTGT_IDC_LEVEL_LABEL);
}

LRESULT CopyProcWizardTargetProcessorPage::onSetActive(PSHNOTIFY* notification)
{
    processor_ = context_->newProcessor;
    SetDlgItemText(hwnd, COPYTGT_IDC_ID, processor_.id);
    SetDlgItemText(hwnd, COPYTGT_IDC_SHORT_NAME, processor_.shortName);
    SetDlgItemText(hwnd, COPYTGT_IDC_DESCRIPTION, processor_.description);
    SetDlgItemText(hwnd, COPYTGT_IDC_SERIAL, processor_.serialNumber);
    SetDlgItemText(hwnd, COPYTGT_IDC_MODE, processor_.configurationMode == PROCPAGE_MODE_BASIC ? "BASIC" : "LPAR");
    if (context_->sourceIsXMPProcessor) {
        SetDlgItemInt(hwnd, COPYTGT_IDC_CSS_COUNT, static_cast<UINT>(processor_.channelSubsystemCount), FALSE);
        if (processor_.channelSubsystemCount > 0)
            SetDlgItemText(hwnd, COPYTGT_IDC_CSS_CREATED, processor_.createdCSSText);
    } else {
        SetDlgItemText(hwnd, COPYTGT_IDC_CSS_COUNT, " ");
        EnableWindow(GetDlgItem(hwnd, COPYTGT_IDC_CSS_COUNT_LABEL), FALSE);
    }
    SendDlgItemMessage(hwnd, COPYTGT_IDC_TYPE_MODEL, CB_RESETCONTENT, 0, 0);
    if (context_->sourceIsChannelSubsystem) {
        macproc_fillTypeModelCombo(hwnd, COPYTGT_IDC_TYPE_MODEL, true, false);
        if (!typeModelComplete())
            SetDlgItemText(hwnd, COPYTGT_IDC_TYPE_MODEL, processor_.typeModel);
        else
            gen_comboSelText(hwnd, COPYTGT_IDC_TYPE_MODEL, processor_.typeModel);
        EnableWindow(GetDlgItem(hwnd, COPYTGT_IDC_TYPE_MODEL), TRUE);
        fillSupportLevels();
    } else {
        gen_comboSetEditControlText(hwnd, COPYTGT_IDC_TYPE_MODEL, processor_.typeModel);
        EnableWindow(GetDlgItem(hwnd, COPYTGT_IDC_TYPE_MODEL), FALSE);
        gen_hideControl(hwnd, COPYTGT_IDC_LEVEL_LABEL);
        gen_hideControl(hwnd, COPYTGT_IDC_LEVEL);
    }
    SetDlgItemText(hwnd, COPYTGT_IDC_NETWORK, processor_.networkName);
    SetDlgItemText(hwnd, COPYTGT_IDC_CPC, processor_.cpcName);
    SetDlgItemText(hwnd, COPYTGT_IDC_LOCAL_SYSTEM, processor_.localSystemName);
    SendDlgItemMessage(hwnd, COPYTGT_IDC_ID, EM_SETSEL, 0, -1);
    postSetFocus(COPYTGT_IDC_ID);
    PostMessage(hwnd, WM_COPYPAGE_ACTIVE, 0, 0);
    return CopyProcPartWizardPage::onSetActive(notification);
}

void CopyProcWizardTargetProcessorPage::onPageActive()
{
    setButtons(processor_.id[0] != '\0');
}

LRESULT CopyProcWizardTargetProcessorPage::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == MACPROC_WM_HOST_ERROR) {
        diDisplayHIError(hwnd, static_cast<uint32_t>(lParam));
        return 0;
    }
    return CopyProcPartWizardPage::handleMessage(message, wParam, lParam);
}

LRESULT CopyProcWizardTargetProcessorPage::onCommand(int id, HWND, int notificationCode)
{
    switch (id) {
    case COPYTGT_IDC_ID:
        if (notificationCode == EN_CHANGE) {
            procPageRead(hwnd, COPYTGT_IDC_ID, processor_.id, false);
            onPageActive();
        }
        return 1;
    case COPYTGT_IDC_TYPE_MODEL:
        if (notificationCode == CBN_KILLFOCUS) {
            const std::string before = processor_.typeModel;
            const bool wasComplete = typeModelComplete();
            readTypeModel();
            if (before != processor_.typeModel && (wasComplete || typeModelComplete())) {
                processor_.supportLevel[0] = '\0';
                fillSupportLevels();
            }
        } else if (notificationCode == CBN_SELENDOK) {
            const LRESULT item = SendDlgItemMessage(hwnd, id, CB_GETCURSEL, 0, 0);
            if (item == CB_ERR)
                return 1;
            char text[sizeof processor_.typeModel] = "";
            if (SendDlgItemMessage(hwnd, id, CB_GETLBTEXTLEN, static_cast<WPARAM>(item), 0) < LRESULT{sizeof text})
                SendDlgItemMessage(hwnd, id, CB_GETLBTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(text));
            CharUpper(text);
            if (std::strcmp(text, processor_.typeModel) != 0) {
                lstrcpyn(processor_.typeModel, text, sizeof processor_.typeModel);
                macproc_splitTypeModel(text, processor_.type, processor_.model);
                processor_.supportLevel[0] = '\0';
                fillSupportLevels();
            }
        }
        return 1;
    case COPYTGT_IDC_NETWORK:
    case COPYTGT_IDC_CPC:
        if (notificationCode == CBN_DROPDOWN) {
            readTypeModel();
            char typed[9] = "";
            procPageRead(hwnd, id, typed, false);
            char network[9] = "";
            procPageRead(hwnd, COPYTGT_IDC_NETWORK, network, true);
            const bool filled = id == COPYTGT_IDC_NETWORK
                                    ? macproc_fillNetworkCombo(processor_.type, processor_.model, "", hwnd, id)
                                    : macproc_fillSystemCombo(processor_.type, processor_.model, network, hwnd, id);
            SetDlgItemText(hwnd, id, typed);
            if (filled)
                gen_comboSelEditFieldInList(hwnd, id);
        }
        return 1;
    case COPYTGT_IDC_LEVEL:
        if (notificationCode == CBN_SELCHANGE)
            gen_comboGetCurSelText(hwnd, id, processor_.supportLevel,
                                   static_cast<int32_t>(sizeof processor_.supportLevel));
        return 1;
    default:
        return 0;
    }
}

void CopyProcWizardTargetProcessorPage::readFields()
{
    procPageRead(hwnd, COPYTGT_IDC_ID, processor_.id, false);
    procPageRead(hwnd, COPYTGT_IDC_DESCRIPTION, processor_.description, false);
    procPageRead(hwnd, COPYTGT_IDC_SERIAL, processor_.serialNumber, false);
    procPageRead(hwnd, COPYTGT_IDC_SHORT_NAME, processor_.shortName, false);
    if (context_->sourceIsChannelSubsystem) {
        readTypeModel();
        if (typeModelComplete())
            gen_comboGetCurSelText(hwnd, COPYTGT_IDC_LEVEL, processor_.supportLevel,
                                   static_cast<int32_t>(sizeof processor_.supportLevel));
        else
            processor_.supportLevel[0] = '\0';
    }
    procPageRead(hwnd, COPYTGT_IDC_NETWORK, processor_.networkName, true);
    procPageRead(hwnd, COPYTGT_IDC_CPC, processor_.cpcName, true);
    procPageRead(hwnd, COPYTGT_IDC_LOCAL_SYSTEM, processor_.localSystemName, true);
}

void CopyProcWizardTargetProcessorPage::refuse(const std::string& text, int control)
{
    gen_messageError(text.c_str());
    gen_selectField(hwnd, control);
}

bool CopyProcWizardTargetProcessorPage::check()
{
    CopyNewProcessor& p = processor_;
    if (p.id[0] == '\0') {
        refuse(kBlankIdProc, COPYTGT_IDC_ID);
        return false;
    }
    const std::string typed = p.id;
    if (!HProc_IdIsValid(p.id)) {
        refuse(copywiz_format(kInvalidIdProc, typed.c_str()), COPYTGT_IDC_ID);
        return false;
    }
    if (hiHProc_find(p.id) != nullptr) {
        refuse(copywiz_format(kExistsProc, p.id), COPYTGT_IDC_ID);
        return false;
    }
    if (p.shortName[0] == '\0')
        util_setDefaultAbbrev(p.shortName, p.id, static_cast<int32_t>(sizeof p.shortName));
    if (p.typeModel[0] == '\0') {
        refuse(RingString(MSGID_SELECT_PROCESSOR_TYPE), COPYTGT_IDC_TYPE_MODEL);
        return false;
    }
    if (p.type[0] == '\0' || p.model[0] == '\0') {
        refuse(RingString(MSGID_PROCESSOR_TYPE_OR_MODEL_IS), COPYTGT_IDC_TYPE_MODEL);
        return false;
    }
    if (context_->sourceIsChannelSubsystem) {
        if (p.supportLevel[0] == '\0') {
            refuse(RingString(MSGID_SELECT_SUPPORT_LEVEL), COPYTGT_IDC_LEVEL);
            return false;
        }
        int32_t maxParts = 0;
        if (hiProcTypeModelLimitations(p.type, p.model, p.supportLevel, nullptr, nullptr, nullptr, nullptr, nullptr,
                                       nullptr, &maxParts) == 0 &&
            maxParts < context_->partitionCount) {
            refuse(copywiz_format(kTooManyPartitionsProc, context_->partitionCount, p.typeModel),
                   COPYTGT_IDC_TYPE_MODEL);
            return false;
        }
    }
    if (p.serialNumber[0] != '\0' && !procPageSerialFits(p.serialNumber, p.type)) {
        refuse(copywiz_format(kBadSerialProc, p.serialNumber, p.id), COPYTGT_IDC_SERIAL);
        return false;
    }
    return true;
}

LRESULT CopyProcWizardTargetProcessorPage::onWizNext(PSHNOTIFY*)
{
    readFields();
    if (!check())
        return stayOnPage();
    CopyProcPartContext& c = *context_;
    c.newProcessor = processor_;
    lstrcpyn(c.targetName, processor_.id, sizeof c.targetName);
    c.targetChpidTable.clear();
    for (CopyChpidMapEntry& entry : c.chpidMap) {
        entry.targetChpid = entry.chpidNumber;
        entry.targetText[0] = '\0';
        entry.spanOptions.fill(0);
        entry.spanningMask = c.sourceIsXMPProcessor ? entry.sourceChpid->bCssMask : 0;
    }
    c.mappedChpidCount = c.chpidCount;
    return goToPage(COPYPROC_SCENARIO_PAGE);
}

LRESULT CopyProcWizardTargetProcessorPage::onWizBack(PSHNOTIFY*)
{
    readFields();
    context_->newProcessor = processor_;
    return goBack();
}
