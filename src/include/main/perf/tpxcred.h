// The user name and password the performance data server asks for: the
// query the client calls when the server refuses a request, and its dialog
// "Username and Password" (template 3020).
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "di/tpxclient.h"
#include "main/windialog.h"

constexpr int TPXCRED_DIALOG = 3020;
constexpr int TPXCRED_IDC_USER = 3018;
constexpr int TPXCRED_IDC_PASSWORD = 3019;
constexpr int32_t TPXCRED_HELP = 5988;

class TpxUsernamePasswordDlg : public WinDialog {
public:
    TpxUsernamePasswordDlg();
    ~TpxUsernamePasswordDlg() override;

    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onOK() override;
    LRESULT onCancel() override;

    bool isCancelled() const { return cancelled_; }
    // The pair of what was entered, for the client, which wipes it; the
    // dialog's own copy of the password is wiped here.
    std::pair<std::string, std::string>* takeCredentials();
    const std::string& password() const { return password_; }

    // Tests: sees the dialog right after its credentials were taken.
    static void setAfterTakeProbe(std::function<void(const TpxUsernamePasswordDlg&)> probe);

private:
    std::string user_;
    std::string password_;
    bool cancelled_ = false;
};

class TpxUsernamePasswordQuery : public UsernamePasswordQuery {
public:
    // Beeps from the second question on; null when the user cancelled.
    std::pair<std::string, std::string>* query() override;

private:
    bool first_ = true;
};
