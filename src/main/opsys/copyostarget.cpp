// The target pages of the OS configuration, EDT and esoteric-group copy
// wizards: the new object's name and what goes with it, refused before the
// summary when an object of that name exists (case-sensitive, trailing
// blanks removed first) or, for a group, when its token is not a positive
// number or another group of the EDT has it.
#include <cstring>
#include <string>

#include <plat/controls.h>
#include <plat/prsht.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/gen.h"
#include "hi/hedt.h"
#include "hi/hifind.h"
#include "hi/hopsys.h"
#include "main/opsys/moscfg.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oclcpp.h"
#include "objs/records_host.h"

#include "copyospages.h"
#include "opsysdlgs.h"

namespace {

constexpr char kOpsysExists[] = "The operating system configuration %s already exists. It is not possible to replace "
                                "an operating system configuration. Specify a different operating system "
                                "configuration name, then try again.";
constexpr char kEdtExists[] = "The specified eligible device table %s already exists. It is not possible to replace "
                              "an eligible device table. Specify a different eligible device table ID, then try "
                              "again.";
constexpr char kEsotericExists[] = "The specified esoteric device group %s already exists. It is not possible to "
                                   "replace an esoteric device group. Specify a different esoteric device group "
                                   "name, then try again.";
constexpr char kTokenNotPositive[] = "Required number must be greater than zero";
constexpr char kTokenTaken[] = "Same token value already assigned to esoteric %s";

template <size_t N> void copyText(char (&to)[N], const std::string& text)
{
    lstrcpyn(to, text.c_str(), static_cast<int>(N));
}

// Trailing white space goes before the name is compared.
template <size_t N> void trimTrailing(char (&text)[N])
{
    size_t n = std::strlen(text);
    while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\t'))
        text[--n] = '\0';
}

template <size_t N> void readField(HWND page, int id, char (&to)[N])
{
    GetDlgItemText(page, id, to, static_cast<int>(N));
}

std::string fieldOf(HWND page, int id)
{
    char text[64] = {};
    GetDlgItemText(page, id, text, sizeof text);
    return text;
}

} // namespace

CopyOSTargetPage::CopyOSTargetPage(const char* pageName, int32_t helpId, int nameId)
    : CopyWizardPage(pageName, helpId), nameId_(nameId)
{
}

LRESULT CopyOSTargetPage::onSetActive(PSHNOTIFY* notification)
{
    const LRESULT result = CopyWizardPage::onSetActive(notification);
    nameChanged();
    return result;
}

LRESULT CopyOSTargetPage::onCommand(int id, HWND /*controlWindow*/, int notificationCode)
{
    if (id == nameId_ && notificationCode == EN_CHANGE)
        nameChanged();
    return 0;
}

void CopyOSTargetPage::nameChanged()
{
    const std::string text = fieldOf(hwnd, nameId_);
    readName(text);
    PostMessage(GetParent(hwnd), PSM_SETWIZBUTTONS, 0,
                static_cast<LPARAM>(text.empty() ? PSWIZB_BACK : PSWIZB_BACK | PSWIZB_NEXT));
}

LRESULT CopyOSTargetPage::refuse(const std::string& text, int control)
{
    gen_messageError(text.c_str());
    gen_selectField(hwnd, control);
    return stayOnPage();
}

CopyOSWizardTarget::CopyOSWizardTarget()
    : CopyOSTargetPage("Specify Target Operating System Configuration", 6010, COPYOS_IDC_OS_NAME)
{
}

BOOL CopyOSWizardTarget::onInitDialog(HWND /*focusControl*/)
{
    opsysdlg_limit(hwnd, COPYOS_IDC_OS_NAME, MOSCFG_NAME_LENGTH);
    opsysdlg_limit(hwnd, COPYOS_IDC_OS_DESCRIPTION, MOSCFG_DESCRIPTION_LENGTH);
    SetDlgItemText(hwnd, COPYOS_IDC_OS_TYPE, moscfg_typeText(context_->osType));
    return TRUE;
}

void CopyOSWizardTarget::readName(const std::string& text)
{
    copyText(context_->osConfigName, text);
}

LRESULT CopyOSWizardTarget::onWizNext(PSHNOTIFY* /*notification*/)
{
    trimTrailing(context_->osConfigName);
    OclTemplate<tagHOPSYS> all(16);
    HOpsys_allSet(all.getOclRef());
    for (const tagHOPSYS* opsys : all.toVector())
        if (std::strcmp(opsys->szId, context_->osConfigName) == 0)
            return refuse(copywiz_format(kOpsysExists, context_->osConfigName), COPYOS_IDC_OS_NAME);
    readField(hwnd, COPYOS_IDC_OS_DESCRIPTION, context_->description);
    return 0;
}

CopyEDTWizardTarget::CopyEDTWizardTarget()
    : CopyOSTargetPage("Specify Target Eligible Device Table", 6012, COPYOS_IDC_EDT_ID)
{
}

BOOL CopyEDTWizardTarget::onInitDialog(HWND /*focusControl*/)
{
    const auto* source = reinterpret_cast<const tagHEDT*>(context_->source);
    moscfg_fillOsConfigCombo(hwnd, COPYOS_IDC_EDT_OPSYS, source->lpHOpsys != nullptr ? source->lpHOpsys->szId : "",
                             false);
    opsysdlg_limit(hwnd, COPYOS_IDC_EDT_ID, MOSCFG_EDT_ID_LENGTH);
    opsysdlg_limit(hwnd, COPYOS_IDC_EDT_DESCRIPTION, MOSCFG_DESCRIPTION_LENGTH);
    return TRUE;
}

void CopyEDTWizardTarget::readName(const std::string& text)
{
    copyText(context_->edtId, text);
}

LRESULT CopyEDTWizardTarget::onWizNext(PSHNOTIFY* /*notification*/)
{
    readField(hwnd, COPYOS_IDC_EDT_OPSYS, context_->osConfigName);
    trimTrailing(context_->edtId);
    if (const tagHOPSYS* opsys = hiHOpsys_find(context_->osConfigName)) {
        OclTemplate<tagHEDT> edts(8);
        hiHOpsys_HEDTSet(opsys, edts.getOclRef());
        for (const tagHEDT* edt : edts.toVector())
            if (std::strcmp(edt->szId, context_->edtId) == 0)
                return refuse(copywiz_format(kEdtExists, context_->edtId), COPYOS_IDC_EDT_ID);
    }
    readField(hwnd, COPYOS_IDC_EDT_DESCRIPTION, context_->edtDescription);
    return 0;
}

CopyEDGWizardTarget::CopyEDGWizardTarget()
    : CopyOSTargetPage("Specify Target Esoteric Device Group", 6014, COPYOS_IDC_EDG_NAME)
{
}

BOOL CopyEDGWizardTarget::onInitDialog(HWND /*focusControl*/)
{
    const auto* source = reinterpret_cast<const tagHESOTERIC*>(context_->source);
    const tagHEDT* edt = source->lpHEDT;
    const tagHOPSYS* opsys = edt != nullptr ? edt->lpHOpsys : nullptr;
    moscfg_fillOsConfigCombo(hwnd, COPYOS_IDC_EDG_OPSYS, opsys != nullptr ? opsys->szId : "", true);
    moscfg_fillEdtCombo(hwnd, COPYOS_IDC_EDG_OPSYS, COPYOS_IDC_EDG_EDT, edt != nullptr ? edt->szId : "");
    opsysdlg_limit(hwnd, COPYOS_IDC_EDG_NAME, MOSCFG_NAME_LENGTH);
    const LHEGI* record = opsysdlg_esotericRecord(source);
    CheckDlgButton(hwnd, COPYOS_IDC_EDG_VIO, record == nullptr || record->eVIO != 'N' ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

LRESULT CopyEDGWizardTarget::onCommand(int id, HWND controlWindow, int notificationCode)
{
    if (id == COPYOS_IDC_EDG_OPSYS && notificationCode == CBN_SELCHANGE) {
        readField(hwnd, COPYOS_IDC_EDG_OPSYS, context_->osConfigName);
        moscfg_fillEdtCombo(hwnd, COPYOS_IDC_EDG_OPSYS, COPYOS_IDC_EDG_EDT, "");
        SendDlgItemMessage(hwnd, COPYOS_IDC_EDG_EDT, CB_SETCURSEL, 0, 0);
        return 0;
    }
    return CopyOSTargetPage::onCommand(id, controlWindow, notificationCode);
}

void CopyEDGWizardTarget::readName(const std::string& text)
{
    copyText(context_->esotericName, text);
}

LRESULT CopyEDGWizardTarget::onWizNext(PSHNOTIFY* /*notification*/)
{
    CopyOSEDTEsotericContext& c = *context_;
    readField(hwnd, COPYOS_IDC_EDG_OPSYS, c.osConfigName);
    readField(hwnd, COPYOS_IDC_EDG_EDT, c.edtId);
    bool given = false;
    int32_t token = 0;
    if (!opsysdlg_parseToken(fieldOf(hwnd, COPYOS_IDC_EDG_TOKEN), &given, &token)) {
        gen_messageInfo(RingString(MSGID_ENTER_VALID_NUMERIC_TOKEN));
        gen_selectField(hwnd, COPYOS_IDC_EDG_TOKEN);
        return stayOnPage();
    }
    c.tokenGiven = given;
    c.token = token;
    c.vioEligible = IsDlgButtonChecked(hwnd, COPYOS_IDC_EDG_VIO) == BST_CHECKED;
    trimTrailing(c.esotericName);
    const tagHESOTERIC* clash = nullptr;
    if (const tagHEDT* edt = hiHEDT_find(c.osConfigName, c.edtId)) {
        OclTemplate<tagHESOTERIC> groups(8);
        hiHEDT_HEsotericSet(edt, groups.getOclRef());
        for (const tagHESOTERIC* group : groups.toVector()) {
            if (std::strcmp(group->szName, c.esotericName) == 0)
                return refuse(copywiz_format(kEsotericExists, c.esotericName), COPYOS_IDC_EDG_NAME);
            const LHEGI* record = c.tokenGiven ? opsysdlg_esotericRecord(group) : nullptr;
            if (record != nullptr && record->eTokenPresent == 'Y' && record->ulToken == c.token)
                clash = group;
        }
    }
    if (c.tokenGiven && c.token <= 0)
        return refuse(kTokenNotPositive, COPYOS_IDC_EDG_TOKEN);
    if (clash != nullptr)
        return refuse(copywiz_format(kTokenTaken, clash->szName), COPYOS_IDC_EDG_TOKEN);
    return 0;
}
