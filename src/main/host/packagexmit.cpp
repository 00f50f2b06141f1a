// The transmit dialogs of a configuration package: the transmit record
// filled from the fields, the descriptors proposed from the package's
// target UPKO name, the attended target derived for the target user, the
// import job of an unattended transmit with its route line for the target
// node, and the field the host names on a refusal selected in the dialog
// that owns it. Both save their job control lines at every OK.
#include "main/host/packagexmit.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/gen.h"
#include "di/genctl.h"
#include "di/hiwrap.h"
#include "hi/himsg.h"
#include "hi/rhver.h"
#include "main/host/packageedit.h"
#include "main/logon.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/obuupko.h"
#include "objs/utilwin.h"
#include "packagefields.h"
#include "stmtfiles.h"

namespace {

constexpr int32_t TRANSMIT_HELP = 6046;
constexpr int32_t TRANSMIT_EXPORT_HELP = 6047;
constexpr int32_t TRANSMIT_WAIT_CURSOR = 32514;
constexpr char TRANSMIT_PROGRAM[] = "TXWJXMIT";
constexpr char TRANSMIT_ROUTE[] = "ROUTE";

bool xmitBeginsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

std::string xmitWithoutBlanks(std::string text)
{
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}

std::string xmitInCapitals(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

std::string xmitRouteLine(const std::string& node)
{
    return std::string("/*") + TRANSMIT_ROUTE + "    XEQ " + node;
}

// The import job's default: the job card, then the route to the target node.
std::string xmitImportJob(const std::string& node)
{
    return "//JOBNAME  JOB (ACCOUNT),'NAME',CLASS=CLASS,REGION=0M,\n"
           "//             MSGCLASS=MSGCLASS,MSGLEVEL=(1,1),NOTIFY=USER,\n"
           "//             USER=USERNAME\n" +
           xmitRouteLine(node) + "\n";
}

// The first word of a hypervisor file identification: its file name.
std::string xmitHolloFileName(const std::string& columns)
{
    const std::string shown = stmt_holloShown(columns);
    return shown.substr(0, shown.find(' '));
}

// The descriptors proposed for the package's target UPKO name.
std::pair<std::string, std::string> xmitDescriptorsOf(const tagDPIRECORD& package)
{
    const std::string target = package_text(package.szUpkoName);
    if (isHolloUpkoName(target.c_str()))
        return {package_text(package.szUser), xmitHolloFileName(target)};
    const size_t upko = target.find(".UPKO");
    if (upko == std::string::npos)
        return {target, ""};
    const size_t from = upko + 1;
    const size_t to = target.find('.', from);
    return {target.substr(0, upko), target.substr(from, to == std::string::npos ? std::string::npos : to - from)};
}

// The target UPKO name of an attended transmit: the package's, its first
// qualifier naming the target user.
std::string xmitAttendedTarget(const tagDPIRECORD& package, const std::string& user)
{
    std::string target = package_text(package.szUpkoName);
    if (isHolloUpkoName(target.c_str()))
        return stmt_holloShown(target);
    const size_t period = target.find('.');
    if (period != std::string::npos && target.substr(0, period) != user)
        target = user + target.substr(period);
    return target.empty() ? target : "'" + target + "'";
}

void xmitRefuseTooLong(HWND dialog, int id)
{
    MessageBeep(MB_OK);
    char message[RINGSTRING_SIZE];
    std::snprintf(message, sizeof message, RingString(MSGID_DATASET_NAME_INCLUDING_QUALIFIER_MAY),
                  static_cast<int>(sizeof tagPXIRECORD::szTargetUpko));
    gen_messageWarning(message);
    package_selectField(dialog, id);
}

// The job control lines of the dialog's view into the nine lines of a
// record, each blank-padded.
void xmitPutJob(const JCLCardEditDialog& dialog, char (&job)[JCL_TRANSMIT_LINES][JCL_LINE_LENGTH])
{
    for (int line = 0; line < JCL_TRANSMIT_LINES; ++line) {
        char text[JCL_LINE_LENGTH + 1] = {};
        dialog.getView()->getLine(line, text, sizeof text);
        package_putText(job[line], text, ' ');
    }
}

void xmitLimit(HWND dialog, int id, size_t characters)
{
    SendDlgItemMessage(dialog, id, EM_LIMITTEXT, characters, 0);
}

void xmitSetText(HWND dialog, int id, const std::string& text)
{
    SetDlgItemText(dialog, id, text.c_str());
}

constexpr int XMIT_LABEL_X = 8, XMIT_LABEL_W = 80, XMIT_FIELD_X = 92, XMIT_FIELD_H = 12;

// Both dialogs: the package's name and description on top, the dialog's
// own fields, OK, Cancel and Help on the right.
PlatDialog xmitTemplate(const char* name, const char* caption, short height, std::vector<PlatDialogItem> fields)
{
    constexpr int buttonX = 290, buttonW = 50, buttonH = 14;
    PlatDialog d{name,
                 0,
                 caption,
                 DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                 0,
                 0,
                 346,
                 height,
                 {
                     DlgLText("Package Name:", -1, XMIT_LABEL_X, 8, XMIT_LABEL_W, 8),
                     DlgLText("", PACKAGETRANSMIT_IDC_NAME, XMIT_FIELD_X, 8, 60, 8),
                     DlgLText("Description:", -1, XMIT_LABEL_X, 20, XMIT_LABEL_W, 8),
                     DlgLText("", PACKAGETRANSMIT_IDC_DESCRIPTION, XMIT_FIELD_X, 20, 180, 8),
                 },
                 "MS Sans Serif",
                 8};
    d.items.insert(d.items.end(), fields.begin(), fields.end());
    d.items.push_back(DlgDefPushButton("OK", IDOK, buttonX, 8, buttonW, buttonH, WS_GROUP | WS_TABSTOP));
    d.items.push_back(DlgPushButton("Cancel", IDCANCEL, buttonX, 26, buttonW, buttonH, WS_TABSTOP));
    d.items.push_back(DlgPushButton("&Help", IDC_DIALOG_HELP, buttonX, 44, buttonW, buttonH, WS_TABSTOP));
    return d;
}

PlatDialogItem xmitField(int id, int x, int y, int width)
{
    return DlgEditText(id, x, y, width, XMIT_FIELD_H, ES_AUTOHSCROLL | WS_TABSTOP);
}

PlatDialog xmitTransmitTemplate()
{
    constexpr int labelX = XMIT_LABEL_X, labelW = XMIT_LABEL_W, fieldX = XMIT_FIELD_X, rightX = 152;
    constexpr int rightFieldX = 226;
    return xmitTemplate(
        PACKAGETRANSMIT_DIALOG, "Transmit Configuration Package", 236,
        {
            DlgLText("&High Level Qualifier:", -1, labelX, 36, labelW, 8),
            xmitField(PACKAGETRANSMIT_IDC_QUALIFIER, fieldX, 34, 50),
            DlgLText("&Volume:", -1, rightX, 36, 70, 8),
            xmitField(PACKAGETRANSMIT_IDC_VOLUME, rightFieldX, 34, 50),
            DlgLText("S&pace:", -1, labelX, 52, labelW, 8),
            xmitField(PACKAGETRANSMIT_IDC_SPACE, fieldX, 50, 50),
            DlgLText("(4K blocks)", -1, rightX, 52, 70, 8),
            DlgLText("Descriptor Field &1:", -1, labelX, 68, labelW, 8),
            xmitField(PACKAGETRANSMIT_IDC_DESCRIPTOR1, fieldX, 66, 50),
            DlgLText("Descriptor Field &2:", -1, rightX, 68, 70, 8),
            xmitField(PACKAGETRANSMIT_IDC_DESCRIPTOR2, rightFieldX, 66, 50),
            DlgLText("Target &User ID:", -1, labelX, 84, labelW, 8),
            xmitField(PACKAGETRANSMIT_IDC_USER, fieldX, 82, 50),
            DlgLText("Target N&ode ID:", -1, rightX, 84, 70, 8),
            xmitField(PACKAGETRANSMIT_IDC_NODE, rightFieldX, 82, 50),
            DlgGroupBox("Operating System Status", -1, labelX, 100, 270, 26),
            DlgAutoRadioButton("&Attended", PACKAGETRANSMIT_IDC_ATTENDED, labelX + 8, 111, 90, 10,
                               WS_GROUP | WS_TABSTOP),
            DlgAutoRadioButton("Una&ttended (KRQ only)", PACKAGETRANSMIT_IDC_UNATTENDED, rightX, 111, 120, 10),
            DlgLText("&Specify or revise the job control statements for the transmit job:",
                     PACKAGETRANSMIT_IDC_JOB_LABEL, labelX, 134, 270, 8),
            DlgControl("", JCL_EDIT_ID, "JCLTransmitEditView", WS_BORDER | WS_GROUP | WS_TABSTOP, labelX, 146, 270, 84),
        });
}

PlatDialog xmitTransmitExportTemplate()
{
    constexpr int labelX = XMIT_LABEL_X, labelW = XMIT_LABEL_W, fieldX = XMIT_FIELD_X;
    return xmitTemplate(
        PACKAGETRANSMIT_EXPORT_DIALOG, "Specify Import JCL", 232,
        {
            DlgLText("User ID:", -1, labelX, 32, labelW, 8),
            DlgLText("", PACKAGETRANSMIT_IDC_EXPORT_USER, fieldX, 32, 50, 8),
            DlgLText("Node:", -1, 152, 32, 30, 8),
            DlgLText("", PACKAGETRANSMIT_IDC_EXPORT_NODE, 184, 32, 50, 8),
            DlgLText("&Target UPKO Name:", -1, labelX, 48, labelW, 8),
            xmitField(PACKAGETRANSMIT_IDC_TARGET, fieldX, 46, 186),
            DlgLText("&Volume serial number:", -1, labelX, 64, labelW, 8),
            xmitField(PACKAGETRANSMIT_IDC_VOLUME, fieldX, 62, 50),
            DlgLText("(If UPKO does not exist on the non-SMS managed target node)", -1, fieldX, 77, 240, 8),
            DlgGroupBox("Replace Target UPKO (if already exists)", -1, labelX, 90, 270, 26),
            DlgAutoRadioButton("&Yes", PACKAGETRANSMIT_IDC_REPLACE_YES, labelX + 8, 101, 60, 10, WS_GROUP | WS_TABSTOP),
            DlgAutoRadioButton("&No", PACKAGETRANSMIT_IDC_REPLACE_NO, 92, 101, 60, 10),
            DlgLText("&Specify or revise the job control statements for importing the UPKO on an KRQ system:", -1,
                     labelX, 124, 330, 8),
            DlgControl("", JCL_EDIT_ID, "JCLTransmitEditView", WS_BORDER | WS_GROUP | WS_TABSTOP, labelX, 136, 270, 84),
        });
}

} // namespace

void packagexmit_registerTemplates(HINSTANCE module)
{
    plat_registerDialog(module, xmitTransmitTemplate());
    plat_registerDialog(module, xmitTransmitExportTemplate());
}

TransmitPackageDialog::TransmitPackageDialog(const char* cardName, const char* defaultText, uint8_t* record,
                                             uint32_t size)
    : JCLCardEditDialog(TRANSMIT_HELP, cardName, defaultText), record_(reinterpret_cast<tagDPIRECORD*>(record)),
      size_(size)
{
    LOCALASSERT(record != nullptr);
}

BOOL TransmitPackageDialog::onInitDialog(HWND focusControl)
{
    const ScopedCursor wait(TRANSMIT_WAIT_CURSOR);
    JCLCardEditDialog::onInitDialog(focusControl);
    if (rh_HostIsHollo()) {
        ShowWindow(GetDlgItem(hwnd, JCL_EDIT_ID), SW_HIDE);
        ShowWindow(GetDlgItem(hwnd, PACKAGETRANSMIT_IDC_JOB_LABEL), SW_HIDE);
    }
    xmitLimit(hwnd, PACKAGETRANSMIT_IDC_QUALIFIER, sizeof pxi_.szQualifier);
    xmitLimit(hwnd, PACKAGETRANSMIT_IDC_VOLUME, sizeof pxi_.szVolume);
    xmitLimit(hwnd, PACKAGETRANSMIT_IDC_SPACE, sizeof pxi_.szSpace);
    xmitLimit(hwnd, PACKAGETRANSMIT_IDC_DESCRIPTOR1, sizeof pxi_.szDescriptor1);
    xmitLimit(hwnd, PACKAGETRANSMIT_IDC_DESCRIPTOR2, sizeof pxi_.szDescriptor2);
    xmitLimit(hwnd, PACKAGETRANSMIT_IDC_USER, sizeof pxi_.szTargetUser);
    xmitLimit(hwnd, PACKAGETRANSMIT_IDC_NODE, sizeof pxi_.szTargetNode);
    xmitSetText(hwnd, PACKAGETRANSMIT_IDC_NAME, package_text(record_->szName));
    xmitSetText(hwnd, PACKAGETRANSMIT_IDC_DESCRIPTION, package_text(record_->szDescription));
    xmitSetText(hwnd, PACKAGETRANSMIT_IDC_QUALIFIER, login_getUserName() != nullptr ? login_getUserName() : "");
    xmitSetText(hwnd, PACKAGETRANSMIT_IDC_SPACE, std::to_string(size_));
    const auto [descriptor1, descriptor2] = xmitDescriptorsOf(*record_);
    xmitSetText(hwnd, PACKAGETRANSMIT_IDC_DESCRIPTOR1, descriptor1);
    xmitSetText(hwnd, PACKAGETRANSMIT_IDC_DESCRIPTOR2, descriptor2);
    xmitSetText(hwnd, PACKAGETRANSMIT_IDC_USER, package_text(record_->szUser));
    xmitSetText(hwnd, PACKAGETRANSMIT_IDC_NODE, package_text(record_->szNode));
    CheckRadioButton(hwnd, PACKAGETRANSMIT_IDC_ATTENDED, PACKAGETRANSMIT_IDC_UNATTENDED,
                     record_->chAttended == 'Y' ? PACKAGETRANSMIT_IDC_ATTENDED : PACKAGETRANSMIT_IDC_UNATTENDED);
    return TRUE;
}

LRESULT TransmitPackageDialog::onOK()
{
    getView()->saveToProfile();
    std::memset(&pxi_, ' ', sizeof pxi_);
    package_putText(pxi_.szPackage, package_field(hwnd, PACKAGETRANSMIT_IDC_NAME), ' ');
    package_putText(pxi_.szDescription, package_field(hwnd, PACKAGETRANSMIT_IDC_DESCRIPTION), ' ');
    const struct {
        int id;
        char* field;
        size_t width;
        bool required;
    } fields[] = {
        {PACKAGETRANSMIT_IDC_QUALIFIER, pxi_.szQualifier, sizeof pxi_.szQualifier, true},
        {PACKAGETRANSMIT_IDC_VOLUME, pxi_.szVolume, sizeof pxi_.szVolume, false},
        {PACKAGETRANSMIT_IDC_SPACE, pxi_.szSpace, sizeof pxi_.szSpace, true},
        {PACKAGETRANSMIT_IDC_DESCRIPTOR1, pxi_.szDescriptor1, sizeof pxi_.szDescriptor1, true},
        {PACKAGETRANSMIT_IDC_DESCRIPTOR2, pxi_.szDescriptor2, sizeof pxi_.szDescriptor2, true},
        {PACKAGETRANSMIT_IDC_USER, pxi_.szTargetUser, sizeof pxi_.szTargetUser, true},
        {PACKAGETRANSMIT_IDC_NODE, pxi_.szTargetNode, sizeof pxi_.szTargetNode, true},
    };
    package_putText(pxi_.szProgram, TRANSMIT_PROGRAM, ' ');
    xmitPutJob(*this, pxi_.achTransmitJob);
    for (const auto& f : fields) {
        const std::string text = package_trimmed(package_field(hwnd, f.id));
        if (f.required && text.empty()) {
            gen_messageError(RingString(MSGID_INPUT_REQUIRED));
            package_selectField(hwnd, f.id);
            return 1;
        }
        package_putText(f.field, f.width, text, ' ');
    }
    const bool attended = IsDlgButtonChecked(hwnd, PACKAGETRANSMIT_IDC_ATTENDED) == BST_CHECKED;
    pxi_.chStatus = attended ? '1' : '2';
    if (!attended) {
        JCLTransmitEditView::registerClass();
        const std::string node = package_trimmed(package_field(hwnd, PACKAGETRANSMIT_IDC_NODE));
        const std::string job = xmitImportJob(node);
        TransmitPackageDialogExport import(PACKAGETRANSMIT_EXPORT_CARD, job.c_str(), &pxi_, record_);
        if (import.doModal(hwnd, PACKAGETRANSMIT_EXPORT_DIALOG)) {
            EndDialog(hwnd, 1);
            return 1;
        }
        if (import.hasFailed())
            focusErrorField();
        return 1;
    }
    const std::string target =
        xmitAttendedTarget(*record_, xmitWithoutBlanks(package_field(hwnd, PACKAGETRANSMIT_IDC_USER)));
    // The field holds 44 characters: a longer name is refused, never cut.
    if (target.size() > sizeof pxi_.szTargetUpko) {
        xmitRefuseTooLong(hwnd, PACKAGETRANSMIT_IDC_USER);
        return 1;
    }
    package_putText(pxi_.szTargetUpko, target, ' ');
    if (!di_hiPXI_Transmit(reinterpret_cast<const uint8_t*>(&pxi_), reinterpret_cast<uint8_t*>(record_))) {
        focusErrorField();
        return 1;
    }
    EndDialog(hwnd, 1);
    return 1;
}

void TransmitPackageDialog::focusErrorField()
{
    const std::string field = hiGetErrFieldStr();
    const struct {
        const char* prefix;
        int id;
    } owners[] = {
        {"PXITHLQ", PACKAGETRANSMIT_IDC_QUALIFIER},   {"PXIPXID", PACKAGETRANSMIT_IDC_QUALIFIER},
        {"PXIVOL", PACKAGETRANSMIT_IDC_VOLUME},       {"PXISPAC", PACKAGETRANSMIT_IDC_SPACE},
        {"PXIDSC1", PACKAGETRANSMIT_IDC_DESCRIPTOR1}, {"PXIDSC2", PACKAGETRANSMIT_IDC_DESCRIPTOR2},
        {"PXITUSER", PACKAGETRANSMIT_IDC_USER},       {"PXITNODE", PACKAGETRANSMIT_IDC_NODE},
    };
    int id = PACKAGETRANSMIT_IDC_QUALIFIER;
    for (const auto& o : owners)
        if (xmitBeginsWith(field, o.prefix)) {
            id = o.id;
            break;
        }
    package_selectField(hwnd, id);
}

TransmitPackageDialogExport::TransmitPackageDialogExport(const char* cardName, const char* defaultText,
                                                         tagPXIRECORD* pxi, tagDPIRECORD* record)
    : JCLCardEditDialog(TRANSMIT_EXPORT_HELP, cardName, defaultText), pxi_(pxi), record_(record)
{
    LOCALASSERT(pxi != nullptr);
    LOCALASSERT(record != nullptr);
}

BOOL TransmitPackageDialogExport::onInitDialog(HWND focusControl)
{
    const ScopedCursor wait(TRANSMIT_WAIT_CURSOR);
    JCLCardEditDialog::onInitDialog(focusControl);
    xmitLimit(hwnd, PACKAGETRANSMIT_IDC_VOLUME, sizeof pxi_->szTargetVolume);
    xmitSetText(hwnd, PACKAGETRANSMIT_IDC_NAME, package_text(record_->szName));
    xmitSetText(hwnd, PACKAGETRANSMIT_IDC_DESCRIPTION, package_text(record_->szDescription));
    const std::string node = package_text(pxi_->szTargetNode);
    xmitSetText(hwnd, PACKAGETRANSMIT_IDC_EXPORT_USER, package_text(pxi_->szTargetUser));
    xmitSetText(hwnd, PACKAGETRANSMIT_IDC_EXPORT_NODE, node);
    // Lines restored from the profile may route to an earlier node.
    for (int line = 0; line < JCL_TRANSMIT_LINES; ++line) {
        char text[JCL_LINE_LENGTH + 1] = {};
        getView()->getLine(line, text, sizeof text);
        const std::string capitals = xmitInCapitals(text);
        if (capitals.find("/*") != std::string::npos && capitals.find(TRANSMIT_ROUTE) != std::string::npos)
            getView()->setLine(line, xmitRouteLine(node).c_str());
    }
    xmitSetText(hwnd, PACKAGETRANSMIT_IDC_VOLUME, package_text(record_->szVolume));
    const std::string target = package_text(record_->szUpkoName);
    if (!target.empty())
        xmitSetText(hwnd, PACKAGETRANSMIT_IDC_TARGET,
                    isHolloUpkoName(target.c_str()) ? stmt_holloShown(target) : "'" + target + "'");
    CheckRadioButton(hwnd, PACKAGETRANSMIT_IDC_REPLACE_YES, PACKAGETRANSMIT_IDC_REPLACE_NO,
                     PACKAGETRANSMIT_IDC_REPLACE_NO);
    return TRUE;
}

LRESULT TransmitPackageDialogExport::onCommand(int id, HWND controlWindow, int notificationCode)
{
    if (id == PACKAGETRANSMIT_IDC_TARGET && notificationCode == EN_KILLFOCUS) {
        package_checkUpkoNameOnLeave(hwnd, PACKAGETRANSMIT_IDC_TARGET);
        return 1;
    }
    return JCLCardEditDialog::onCommand(id, controlWindow, notificationCode);
}

LRESULT TransmitPackageDialogExport::onOK()
{
    if (!AddOrEditPackageDialog::checkUpkoName(hwnd, PACKAGETRANSMIT_IDC_TARGET))
        return 1;
    getView()->saveToProfile();
    std::string target = package_trimmed(package_field(hwnd, PACKAGETRANSMIT_IDC_TARGET));
    target = target.substr(0, sizeof pxi_->szTargetUpko);
    if (isHolloUpkoName(target.c_str()))
        target = stmt_holloShown(stmt_holloColumns(target));
    package_putText(pxi_->szTargetUpko, target, ' ');
    package_putText(pxi_->szTargetVolume, "", ' ');
    if (target.empty()) {
        gen_messageError(RingString(MSGID_INPUT_REQUIRED));
        package_selectField(hwnd, PACKAGETRANSMIT_IDC_TARGET);
        return 1;
    }
    package_putText(pxi_->szTargetVolume, package_trimmed(package_field(hwnd, PACKAGETRANSMIT_IDC_VOLUME)), ' ');
    pxi_->chReplace = IsDlgButtonChecked(hwnd, PACKAGETRANSMIT_IDC_REPLACE_YES) == BST_CHECKED ? 'Y' : 'N';
    xmitPutJob(*this, pxi_->achImportJob);
    if (!di_hiPXI_Transmit(reinterpret_cast<const uint8_t*>(pxi_), reinterpret_cast<uint8_t*>(record_))) {
        failed_ = true;
        if (focusErrorField())
            return 1;
        EndDialog(hwnd, 0);
        return 1;
    }
    EndDialog(hwnd, 1);
    return 1;
}

bool TransmitPackageDialogExport::focusErrorField()
{
    const std::string field = hiGetErrFieldStr();
    if (xmitBeginsWith(field, "PXITUPKO")) {
        package_selectField(hwnd, PACKAGETRANSMIT_IDC_TARGET);
        return true;
    }
    if (xmitBeginsWith(field, "PXITVOL")) {
        package_selectField(hwnd, PACKAGETRANSMIT_IDC_VOLUME);
        return true;
    }
    return false;
}
