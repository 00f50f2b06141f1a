// The UPKO details dialog: a UPKO's attributes, fresh from the host online
// or from the configuration's UPKO record standalone, with its description
// open to change online.
#pragma once

#include <plat/core.h>

#include "hi/hiupko.h"
#include "main/windialog.h"

constexpr char UPKODETAILS_DIALOG[] = "UPKO_DETAILS";
constexpr int UPKODETAILS_IDC_NAME = 3003;
constexpr int UPKODETAILS_IDC_DESCRIPTION_LABEL = 3022;
constexpr int UPKODETAILS_IDC_DESCRIPTION = 607;
constexpr int UPKODETAILS_IDC_VOLUME = 634;
constexpr int UPKODETAILS_IDC_TYPE = 3016;
constexpr int UPKODETAILS_IDC_CREATED = 3017;
constexpr int UPKODETAILS_IDC_UPDATED = 3018;
constexpr int UPKODETAILS_IDC_ALLOCATED = 3004;
constexpr int UPKODETAILS_IDC_USED = 3019;
constexpr int UPKODETAILS_IDC_LOGGING = 3020;
constexpr int UPKODETAILS_IDC_MODE = 3021;
constexpr int UPKODETAILS_IDC_MCF = 3025;
constexpr int UPKODETAILS_IDC_MUA = 3040;
constexpr int UPKODETAILS_IDC_BACKUP = 3023;
constexpr int UPKODETAILS_DESCRIPTION_MAX = 128;

class UPKODetailsDialog : public WinDialog {
public:
    explicit UPKODetailsDialog(HIUPKOINFO* info) : WinDialog(0, 0), info_(info) {}

    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onOK() override;

private:
    void showDescription();
    HIUPKOINFO* info_;
};

// True when the dialog ended with OK.
BOOL runUPKODetailsDialog(HWND parent, LPCSTR upkoName);

void upkodetails_registerTemplate(HINSTANCE module);
