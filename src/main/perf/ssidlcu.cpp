// Specify TPX Resource Type: a control unit with an SSID is browsed as its
// logical control unit or as its subsystem.
#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include <cstdio>

#include "main/dlgtemplate.h"
#include "main/perf/tpxdlgs.h"
#include "perfdlgs.h"

namespace {

PlatDialog ssidLcuTemplate()
{
    return PlatDialog{
        nullptr,
        static_cast<UINT>(SSIDLCU_DIALOG),
        "Specify TPX Resource Type",
        DLGTEMPLATE_STYLE,
        0,
        0,
        232,
        124,
        {
            DlgLText("Control Unit:", -1, 7, 9, 50, 8),
            DlgLText("WWWW", SSIDLCU_IDC_CU, 60, 9, 40, 8),
            DlgLText("SSID:", -1, 110, 9, 30, 8),
            DlgLText("XXXX", SSIDLCU_IDC_SSID, 142, 9, 40, 8),
            DlgLText("The selected control unit corresponds to an TPX LCU and SSID. Which kind of performance "
                     "information do you like to browse?",
                     -1, 7, 24, 218, 26),
            DlgAutoRadioButton("&Logical Control Unit (LCU)", SSIDLCU_IDC_BY_LCU, 13, 56, 200, 10,
                               WS_GROUP | WS_TABSTOP),
            DlgAutoRadioButton("&Subsystem ID (SSID)", SSIDLCU_IDC_BY_SSID, 13, 70, 200, 10),
            DlgDefPushButton("OK", IDOK, 63, 103, 50, 14, WS_TABSTOP | WS_GROUP),
            DlgPushButton("Cancel", IDCANCEL, 118, 103, 50, 14, WS_TABSTOP),
            DlgPushButton("Help", IDC_DIALOG_HELP, 173, 103, 50, 14, WS_TABSTOP),
        },
        DLGTEMPLATE_FONT,
        DLGTEMPLATE_FONT_SIZE};
}

} // namespace

SSIDorLCUDialog::SSIDorLCUDialog(tagHCU* cu) : WinDialog(SSIDLCU_HELP, 0), cu_(cu) {}

void SSIDorLCUDialog::run(HWND owner)
{
    ssidChosen_ = false;
    cancelled_ = false;
    result = IDOK;
    doModal(owner, SSIDLCU_DIALOG);
}

BOOL SSIDorLCUDialog::onInitDialog(HWND focusControl)
{
    WinDialog::onInitDialog(focusControl);
    char text[16];
    std::snprintf(text, sizeof text, "%4.4lX", static_cast<unsigned long>(cu_->ulCuNumber));
    SetDlgItemText(hwnd, SSIDLCU_IDC_CU, text);
    std::snprintf(text, sizeof text, "%4.4X", static_cast<unsigned>(cu_->lSSID));
    SetDlgItemText(hwnd, SSIDLCU_IDC_SSID, text);
    CheckRadioButton(hwnd, SSIDLCU_IDC_BY_LCU, SSIDLCU_IDC_BY_SSID, SSIDLCU_IDC_BY_LCU);
    return TRUE;
}

LRESULT SSIDorLCUDialog::onOK()
{
    ssidChosen_ = IsDlgButtonChecked(hwnd, SSIDLCU_IDC_BY_SSID) == BST_CHECKED;
    cancelled_ = false;
    return WinDialog::onOK();
}

LRESULT SSIDorLCUDialog::onCancel()
{
    cancelled_ = true;
    result = 0;
    return WinDialog::onCancel();
}

void ssidlcu_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, ssidLcuTemplate());
}
