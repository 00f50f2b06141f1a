// The create and edit dialog of a configuration package: the package record
// filled from the fields and sent as an add or an update, the target UPKO
// name checked and completed when the field is left, the volume only for an
// unattended package, and the field the host names on a refusal selected.
#include "main/host/packageedit.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/gen.h"
#include "di/genctl.h"
#include "di/hiwrap.h"
#include "hi/himsg.h"
#include "main/logon.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/obuupko.h"
#include "objs/utilwin.h"
#include "packagefields.h"
#include "stmtfiles.h"

namespace {

// Runs a modal dialog over a tagDPIRECORD that the caller reaches through record_. onInitDialog
// fills the controls from the caller's record. onOK rebuilds working_ from the controls, compares
// it with that record when editing, and sends it to the host. The caller's side is written only
// after the host accepts. EndDialog gets 1 for an accepted request and 0 for an edit without
// changes. checkUpkoName needs no dialog object, so the focus handling in packagefields.cpp calls
// it as well as onOK.
constexpr int32_t PACKAGEDIT_EDIT_HELP = 6041;
constexpr int32_t PACKAGEDIT_ADD_HELP = 6042;
constexpr int32_t PACKAGEDIT_WAIT_CURSOR = 32514;
// A quoted data-set name holds at most this many characters between its
// apostrophes.
constexpr size_t PACKAGEDIT_DATA_SET_MAX = 35;

// The first qualifier (up to the first period) names the user, in any case.
bool qualifiedBy(const std::string& name, const std::string& user)
{
    // A name without a period is compared whole, because find then returns npos and substr takes
    // everything.
    const std::string first = name.substr(0, name.find('.'));
    // The size test must come first: std::equal reads user for as long as first lasts. With user
    // USERA, "usera.cntl" matches and "USERAB.CNTL" does not.
    return first.size() == user.size() &&
           std::equal(first.begin(), first.end(), user.begin(),
                      [](unsigned char a, unsigned char b) { return std::toupper(a) == std::toupper(b); });
}

// The order of the items matters. A label's access key moves to the control after it, and the
// WS_GROUP on Attended and the next one on the UPKO field enclose the two radio buttons. The name
// edit field and the name text share one place; the text starts hidden and onInitDialog swaps them
// for an edit.
PlatDialog packageEditTemplate()
{
    constexpr int labelX = 8, labelW = 72, fieldX = 84, fieldH = 12, buttonW = 50, buttonH = 14;
    return PlatDialog{
        PACKAGEDIT_DIALOG,
        0,
        "Create Configuration Package",
        DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
        0,
        0,
        262,
        174,
        {
            DlgLText("&Name:", PACKAGEDIT_IDC_NAME_LABEL, labelX, 10, labelW, 8),
            DlgEditText(PACKAGEDIT_IDC_NAME, fieldX, 8, 60, fieldH, ES_AUTOHSCROLL | WS_TABSTOP),
            DlgLText("", PACKAGEDIT_IDC_NAME_TEXT, fieldX, 10, 60, 8, 0, WS_VISIBLE),
            DlgLText("&Description:", -1, labelX, 26, labelW, 8),
            DlgEditText(PACKAGEDIT_IDC_DESCRIPTION, fieldX, 24, 170, fieldH, ES_AUTOHSCROLL | WS_TABSTOP),
            DlgLText("&User ID:", -1, labelX, 42, labelW, 8),
            DlgEditText(PACKAGEDIT_IDC_USER, fieldX, 40, 60, fieldH, ES_AUTOHSCROLL | WS_TABSTOP),
            DlgLText("N&ode ID:", -1, labelX, 58, labelW, 8),
            DlgEditText(PACKAGEDIT_IDC_NODE, fieldX, 56, 60, fieldH, ES_AUTOHSCROLL | WS_TABSTOP),
            DlgGroupBox("Operating System Status", -1, labelX, 74, 246, 36),
            DlgAutoRadioButton("&Attended", PACKAGEDIT_IDC_ATTENDED, labelX + 8, 86, 100, 10, WS_GROUP | WS_TABSTOP),
            DlgAutoRadioButton("Una&ttended (KRQ only)", PACKAGEDIT_IDC_UNATTENDED, labelX + 8, 97, 120, 10),
            DlgLText("Target &UPKO Name:", -1, labelX, 120, labelW, 8),
            DlgEditText(PACKAGEDIT_IDC_UPKO, fieldX, 118, 170, fieldH, ES_AUTOHSCROLL | WS_GROUP | WS_TABSTOP),
            DlgLText("Target &Volume:", PACKAGEDIT_IDC_VOLUME_LABEL, labelX, 136, labelW, 8),
            DlgEditText(PACKAGEDIT_IDC_VOLUME, fieldX, 134, 50, fieldH, ES_AUTOHSCROLL | WS_TABSTOP),
            DlgDefPushButton("OK", IDOK, 40, 154, buttonW, buttonH, WS_GROUP | WS_TABSTOP),
            DlgPushButton("Cancel", IDCANCEL, 106, 154, buttonW, buttonH, WS_TABSTOP),
            DlgPushButton("&Help", IDC_DIALOG_HELP, 172, 154, buttonW, buttonH, WS_TABSTOP),
        },
        "MS Sans Serif",
        8};
}

} // namespace

void packageedit_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, packageEditTemplate());
}

// Keeps the address of the caller's pointer, not a copy, so that pointer and its record must
// outlive the dialog. An add needs a readable record too, since updateVolumeField takes the volume
// from it.
AddOrEditPackageDialog::AddOrEditPackageDialog(uint8_t** record, bool edit)
    : WinDialog(edit ? PACKAGEDIT_EDIT_HELP : PACKAGEDIT_ADD_HELP, 0), record_(record), edit_(edit)
{
    LOCALASSERT(record != nullptr && *record != nullptr);
    if (edit)
        std::memcpy(&working_, *record, sizeof working_);
}

// Gives a view into the caller's memory. Until onOK succeeds it still holds the values from before
// the dialog, which isChanged depends on.
const tagDPIRECORD& AddOrEditPackageDialog::callers() const
{
    return *reinterpret_cast<const tagDPIRECORD*>(*record_);
}

BOOL AddOrEditPackageDialog::onInitDialog(HWND)
{
    const ScopedCursor wait(PACKAGEDIT_WAIT_CURSOR);
    // Each limit is the full field width with nothing kept back for a terminating zero, since
    // package_text also reads a field that is filled to its end.
    const struct {
        int id;
        size_t limit;
    } limits[] = {
        {PACKAGEDIT_IDC_DESCRIPTION, sizeof working_.szDescription},
        {PACKAGEDIT_IDC_USER, sizeof working_.szUser},
        {PACKAGEDIT_IDC_NODE, sizeof working_.szNode},
        {PACKAGEDIT_IDC_UPKO, sizeof working_.szUpkoName},
        {PACKAGEDIT_IDC_VOLUME, sizeof working_.szVolume},
    };
    // EM_LIMITTEXT restricts what the user enters, not what SetDlgItemText writes, so
    // checkUpkoName can still lengthen a name past it and has to test the length itself.
    for (const auto& l : limits)
        SendDlgItemMessage(hwnd, l.id, EM_LIMITTEXT, l.limit, 0);
    if (edit_) {
        const tagDPIRECORD& p = callers();
        SetWindowText(hwnd, "Edit Configuration Package");
        // The name is fixed once the package exists. onOK reads it back from the static text that
        // replaces this field.
        EnableWindow(GetDlgItem(hwnd, PACKAGEDIT_IDC_NAME), FALSE);
        ShowWindow(GetDlgItem(hwnd, PACKAGEDIT_IDC_NAME), SW_HIDE);
        SetDlgItemText(hwnd, PACKAGEDIT_IDC_NAME_TEXT, package_text(p.szName).c_str());
        ShowWindow(GetDlgItem(hwnd, PACKAGEDIT_IDC_NAME_TEXT), SW_SHOW);
        SetDlgItemText(hwnd, PACKAGEDIT_IDC_NAME_LABEL, "Name:");
        SetDlgItemText(hwnd, PACKAGEDIT_IDC_DESCRIPTION, package_text(p.szDescription).c_str());
        SetDlgItemText(hwnd, PACKAGEDIT_IDC_USER, package_text(p.szUser).c_str());
        SetDlgItemText(hwnd, PACKAGEDIT_IDC_NODE, package_text(p.szNode).c_str());
        const std::string target = package_text(p.szUpkoName);
        // The record holds the name without apostrophes, so SYS1.CNTL is shown as 'SYS1.CNTL'.
        // Shown bare, it would look unqualified to checkUpkoName, which would put the user's name
        // in front.
        if (!target.empty())
            SetDlgItemText(hwnd, PACKAGEDIT_IDC_UPKO,
                           (isHolloUpkoName(target.c_str()) ? stmt_holloShown(target) : "'" + target + "'").c_str());
        // Any value other than 'Y' is shown as unattended.
        CheckRadioButton(hwnd, PACKAGEDIT_IDC_ATTENDED, PACKAGEDIT_IDC_UNATTENDED,
                         p.chAttended == 'Y' ? PACKAGEDIT_IDC_ATTENDED : PACKAGEDIT_IDC_UNATTENDED);
    } else {
        SendDlgItemMessage(hwnd, PACKAGEDIT_IDC_NAME, EM_LIMITTEXT, sizeof working_.szName, 0);
        CheckRadioButton(hwnd, PACKAGEDIT_IDC_ATTENDED, PACKAGEDIT_IDC_UNATTENDED, PACKAGEDIT_IDC_ATTENDED);
    }
    // Must follow CheckRadioButton, because the state of the volume field is taken from the
    // buttons.
    updateVolumeField();
    return TRUE;
}

// Clearing the field for an attended package is what makes onOK send an empty volume. For an
// unattended one the text comes from the caller's record each time, so it replaces whatever was
// typed before the click.
void AddOrEditPackageDialog::updateVolumeField()
{
    HWND volume = GetDlgItem(hwnd, PACKAGEDIT_IDC_VOLUME);
    if (IsDlgButtonChecked(hwnd, PACKAGEDIT_IDC_ATTENDED) == BST_CHECKED) {
        SetWindowText(volume, "");
        EnableWindow(volume, FALSE);
        // The label drops its access key while its field is disabled.
        SetDlgItemText(hwnd, PACKAGEDIT_IDC_VOLUME_LABEL, "Target Volume:");
        return;
    }
    EnableWindow(volume, TRUE);
    SetWindowText(volume, package_text(callers().szVolume).c_str());
    SetDlgItemText(hwnd, PACKAGEDIT_IDC_VOLUME_LABEL, "Target &Volume:");
}

LRESULT AddOrEditPackageDialog::onCommand(int id, HWND controlWindow, int notificationCode)
{
    if ((id == PACKAGEDIT_IDC_ATTENDED || id == PACKAGEDIT_IDC_UNATTENDED) && notificationCode == BN_CLICKED) {
        updateVolumeField();
        return 1;
    }
    // The result of the check is not needed here: it has already shown its warning and selected
    // the field, and onOK runs it again before sending.
    if (id == PACKAGEDIT_IDC_UPKO && notificationCode == EN_KILLFOCUS) {
        package_checkUpkoNameOnLeave(hwnd, PACKAGEDIT_IDC_UPKO);
        return 1;
    }
    return WinDialog::onCommand(id, controlWindow, notificationCode);
}

// Completes the name in the control and returns whether it may be used. Text that already starts
// with an apostrophe is left as it is, so a second run, on OK after leaving the field, adds no
// second qualifier. An empty name passes; onOK refuses it.
bool AddOrEditPackageDialog::checkUpkoName(HWND dialog, int controlId)
{
    std::string text = package_trimmed(package_field(dialog, controlId));
    if (isHolloUpkoName(text.c_str())) {
        char error[OBU_HOLLO_ERROR_MAX] = {};
        if (ValidateHolloFilename(text.c_str(), error) != 0) {
            gen_messageWarning(error);
            package_selectField(dialog, controlId);
            return false;
        }
        text = stmt_holloShown(stmt_holloColumns(text));
    } else if (!text.empty() && text[0] != '\'') {
        // Without a logged-on user name the text is only quoted. With user USERA, "pack.cntl"
        // becomes 'USERA.pack.cntl', while "usera.cntl" only gains its apostrophes.
        const std::string user = login_getUserName() != nullptr ? login_getUserName() : "";
        if (!user.empty() && !qualifiedBy(text, user))
            text = user + "." + text;
        text = "'" + text + "'";
    }
    // Written before the length test, so that the user sees the completed name the warning is
    // about.
    SetDlgItemText(dialog, controlId, text.c_str());
    // The 2 stands for the apostrophes: 37 characters pass and 38 are refused.
    if (text.size() <= PACKAGEDIT_DATA_SET_MAX + 2)
        return true;
    MessageBeep(MB_OK);
    char message[RINGSTRING_SIZE];
    // The catalog text serves as the format. The cast is needed because a variadic call does not
    // convert size_t to the int expected there.
    std::snprintf(message, sizeof message, RingString(MSGID_DATASET_NAME_INCLUDING_QUALIFIER_MAY),
                  static_cast<int>(PACKAGEDIT_DATA_SET_MAX));
    gen_messageWarning(message);
    package_selectField(dialog, controlId);
    return false;
}

// Compares texts rather than bytes, so a field padded with blanks equals the same text padded with
// zeros; onOK itself pads the UPKO name with blanks. It has a meaning only after onOK has filled
// working_.
bool AddOrEditPackageDialog::isChanged() const
{
    const tagDPIRECORD& p = callers();
    return package_text(working_.szName) != package_text(p.szName) ||
           package_text(working_.szDescription) != package_text(p.szDescription) ||
           package_text(working_.szUser) != package_text(p.szUser) ||
           package_text(working_.szNode) != package_text(p.szNode) ||
           package_text(working_.szUpkoName) != package_text(p.szUpkoName) ||
           package_text(working_.szVolume) != package_text(p.szVolume) || working_.chAttended != p.chAttended;
}

// Each path returns 1. Whether the dialog closes depends only on EndDialog, so after a refusal it
// stays open with the typed values.
LRESULT AddOrEditPackageDialog::onOK()
{
    if (!checkUpkoName(hwnd, PACKAGEDIT_IDC_UPKO))
        return 1;
    // Each attempt starts from zeros, so nothing remains from one the host refused.
    working_ = tagDPIRECORD{};
    const std::string name = edit_ ? package_field(hwnd, PACKAGEDIT_IDC_NAME_TEXT)
                                   : package_trimmed(package_field(hwnd, PACKAGEDIT_IDC_NAME));
    if (name.empty()) {
        gen_messageError(RingString(MSGID_INPUT_REQUIRED));
        package_selectField(hwnd, PACKAGEDIT_IDC_NAME);
        return 1;
    }
    package_putText(working_.szName, name, 0);
    package_putText(working_.szDescription, package_field(hwnd, PACKAGEDIT_IDC_DESCRIPTION), 0);
    package_putText(working_.szUser, package_trimmed(package_field(hwnd, PACKAGEDIT_IDC_USER)), 0);
    package_putText(working_.szNode, package_trimmed(package_field(hwnd, PACKAGEDIT_IDC_NODE)), 0);
    std::string target = package_trimmed(package_field(hwnd, PACKAGEDIT_IDC_UPKO));
    // Drops each apostrophe, so 'USERA.CNTL' is sent as USERA.CNTL. A field with nothing but
    // apostrophes passes checkUpkoName and is caught by the empty test below.
    target.erase(std::remove(target.begin(), target.end(), '\''), target.end());
    if (isHolloUpkoName(target.c_str()))
        target = stmt_holloColumns(target);
    if (target.empty()) {
        gen_messageError(RingString(MSGID_INPUT_REQUIRED));
        package_selectField(hwnd, PACKAGEDIT_IDC_UPKO);
        return 1;
    }
    package_putText(working_.szUpkoName, target, ' ');
    package_putText(working_.szVolume, package_trimmed(package_field(hwnd, PACKAGEDIT_IDC_VOLUME)), 0);
    working_.chAttended = IsDlgButtonChecked(hwnd, PACKAGEDIT_IDC_ATTENDED) == BST_CHECKED ? 'Y' : 'N';
    // Ends with the same 0 as a cancel, which makes the caller back out its unit of work without a
    // request to the host.
    if (edit_ && !isChanged()) {
        EndDialog(hwnd, 0);
        return 1;
    }
    // A separate pointer, because the request may point it at another record.
    uint8_t* sent = reinterpret_cast<uint8_t*>(&working_);
    if (!di_hiDPI_AddOrUpdate(&sent, edit_ ? 1 : 0)) {
        focusErrorField();
        return 1;
    }
    // An edit overwrites the caller's block in place, so pointers to it held elsewhere stay valid.
    // An add hands over the pointer the request left in sent.
    if (edit_)
        std::memcpy(*record_, &working_, sizeof working_);
    else
        *record_ = sent;
    EndDialog(hwnd, 1);
    return 1;
}

// Matches by prefix. A field name that fits no case leads to the UPKO name.
void AddOrEditPackageDialog::focusErrorField()
{
    const std::string field = hiGetErrFieldStr();
    // rfind with position 0 tries only the start of the string, which makes it a "begins with"
    // test.
    const auto begins = [&field](const char* prefix) { return field.rfind(prefix, 0) == 0; };
    int id = PACKAGEDIT_IDC_UPKO;
    // During an edit the name field is hidden and disabled and cannot take the focus, so a refused
    // name also falls to the UPKO field.
    if (!edit_ && (begins("DPINAME") || begins("DPIDPID")))
        id = PACKAGEDIT_IDC_NAME;
    else if (begins("DPIDESC"))
        id = PACKAGEDIT_IDC_DESCRIPTION;
    else if (begins("DPITUSER"))
        id = PACKAGEDIT_IDC_USER;
    else if (begins("DPITNODE"))
        id = PACKAGEDIT_IDC_NODE;
    else if (begins("DPITVOL"))
        id = PACKAGEDIT_IDC_VOLUME;
    package_selectField(hwnd, id);
}
