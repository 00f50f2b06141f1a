// The credentials of the performance data server, asked of the user: the
// password lives only in the dialog until the client has its copy, and is
// wiped there and in the edit control.
#include "main/perf/tpxcred.h"

#include <string.h>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include <vector>

#include "di/gen.h"
#include "main/dlgtemplate.h"
#include "main/logon.h"
#include "main/mainlib.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "perfdlgs.h"

namespace {

constexpr int TPXCRED_USER_LIMIT = 8;
constexpr int TPXCRED_PASSWORD_LIMIT = 100;

std::function<void(const TpxUsernamePasswordDlg&)>& afterTakeProbe()
{
    static std::function<void(const TpxUsernamePasswordDlg&)> probe;
    return probe;
}

void wipe(std::string& text)
{
    ::explicit_bzero(text.data(), text.size());
    text.clear();
}

// At most `limit` characters of the field.
std::string fieldText(HWND dialog, int id, int limit)
{
    std::vector<char> text(static_cast<size_t>(limit) + 1, '\0');
    GetDlgItemText(dialog, id, text.data(), limit + 1);
    std::string value(text.data());
    ::explicit_bzero(text.data(), text.size());
    return value;
}

PlatDialog credentialsTemplate()
{
    return PlatDialog{
        nullptr,
        static_cast<UINT>(TPXCRED_DIALOG),
        "Username and Password",
        DLGTEMPLATE_STYLE,
        0,
        0,
        232,
        94,
        {
            DlgLText("Enter username and password for the TPX Distributed Data Server (WBR):", -1, 7, 7, 218, 18),
            DlgLText("&Username:", -1, 7, 32, 50, 8),
            DlgEditText(TPXCRED_IDC_USER, 60, 30, 80, 12, ES_UPPERCASE | ES_AUTOHSCROLL | WS_TABSTOP),
            DlgLText("&Password:", -1, 7, 50, 50, 8),
            DlgEditText(TPXCRED_IDC_PASSWORD, 60, 48, 165, 12, ES_PASSWORD | ES_AUTOHSCROLL | WS_TABSTOP),
            DlgDefPushButton("OK", IDOK, 63, 72, 50, 14, WS_TABSTOP),
            DlgPushButton("Cancel", IDCANCEL, 118, 72, 50, 14, WS_TABSTOP),
            DlgPushButton("&Help", IDC_DIALOG_HELP, 173, 72, 50, 14, WS_TABSTOP),
        },
        DLGTEMPLATE_FONT,
        DLGTEMPLATE_FONT_SIZE};
}

} // namespace

TpxUsernamePasswordDlg::TpxUsernamePasswordDlg() : WinDialog(TPXCRED_HELP, 0) {}

TpxUsernamePasswordDlg::~TpxUsernamePasswordDlg()
{
    wipe(password_);
}

BOOL TpxUsernamePasswordDlg::onInitDialog(HWND focusControl)
{
    WinDialog::onInitDialog(focusControl);
    SendDlgItemMessage(hwnd, TPXCRED_IDC_USER, EM_LIMITTEXT, TPXCRED_USER_LIMIT, 0);
    SendDlgItemMessage(hwnd, TPXCRED_IDC_PASSWORD, EM_LIMITTEXT, TPXCRED_PASSWORD_LIMIT, 0);
    const char* user = login_getUserName();
    SetDlgItemText(hwnd, TPXCRED_IDC_USER, user != nullptr ? user : "");
    SetDlgItemText(hwnd, TPXCRED_IDC_PASSWORD, "");
    const bool named = user != nullptr && user[0] != '\0';
    SetFocus(GetDlgItem(hwnd, named ? TPXCRED_IDC_PASSWORD : TPXCRED_IDC_USER));
    return FALSE;
}

LRESULT TpxUsernamePasswordDlg::onOK()
{
    user_ = fieldText(hwnd, TPXCRED_IDC_USER, TPXCRED_USER_LIMIT);
    if (user_.empty()) {
        gen_messageError(RingString(MSGID_ENTER_USER_NAME));
        SendDlgItemMessage(hwnd, TPXCRED_IDC_USER, EM_SETSEL, 0, -1);
        SetFocus(GetDlgItem(hwnd, TPXCRED_IDC_USER));
        return 1;
    }
    password_ = fieldText(hwnd, TPXCRED_IDC_PASSWORD, TPXCRED_PASSWORD_LIMIT);
    // The control keeps no copy once the dialog has it.
    SetDlgItemText(hwnd, TPXCRED_IDC_PASSWORD, "");
    result = IDOK;
    return WinDialog::onOK();
}

LRESULT TpxUsernamePasswordDlg::onCancel()
{
    cancelled_ = true;
    result = IDCANCEL;
    return WinDialog::onCancel();
}

std::pair<std::string, std::string>* TpxUsernamePasswordDlg::takeCredentials()
{
    auto* credentials = new std::pair<std::string, std::string>(user_, password_);
    wipe(password_);
    if (afterTakeProbe())
        afterTakeProbe()(*this);
    return credentials;
}

void TpxUsernamePasswordDlg::setAfterTakeProbe(std::function<void(const TpxUsernamePasswordDlg&)> probe)
{
    afterTakeProbe() = std::move(probe);
}

std::pair<std::string, std::string>* TpxUsernamePasswordQuery::query()
{
    if (!first_)
        MessageBeep(0);
    TpxUsernamePasswordDlg dialog;
    dialog.doModal(GetLastActivePopup(main_getMainHwnd()), TPXCRED_DIALOG);
    if (dialog.isCancelled() || dialog.getResult() != IDOK)
        return nullptr;
    first_ = false;
    return dialog.takeCredentials();
}

void tpxcred_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, credentialsTemplate());
}
