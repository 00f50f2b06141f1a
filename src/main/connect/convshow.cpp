/*
 * Shows one converter's kind, ends, position, label and serial number, and leads on to the dialogs
 * that edit it, replace it or change its fiber link. The dialog itself writes nothing to the
 * model. Each button runs a further dialog and, when that reports success, the texts are read
 * again from the record and cancelToClose is called. A converter that ConnectorUsedIs rejects
 * skips this display and goes straight to the edit dialog.
 */
#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/cmint.h"
#include "di/connector.h"
#include "main/connect/convertr.h"
#include "main/connect/tambolink.h"
#include "main/dlgtemplate.h"
#include "main/windialog.h"
#include "objs/recordcheck.h"
#include "objs/records.h"

namespace {

class ConverterDialog : public WinDialog {
public:
    explicit ConverterDialog(tagCONNECTOR* converter) : WinDialog(CVTR_HELP, 0), converter_(converter) {}

protected:
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;

private:
    void showConverter();

    // Not fixed for the dialog's lifetime: the replace dialog receives its address and may point
    // it at another record, so read it afresh and keep no copy across that call.
    tagCONNECTOR* converter_;
};

void ConverterDialog::showConverter()
{
    char kind[32] = {};
    ConverterTypeText(converter_->wKind, kind);
    SetDlgItemText(hwnd, CVTR_IDC_KIND_TEXT, kind);
    convertr_showEnds(hwnd, converter_);
    // The position comes from one neighbouring end: what lies above the converter when
    // ConverterIsBelow is nonzero, otherwise what lies below its lpLower.
    const void* nearEnd =
        ConverterIsBelow(converter_) != 0 ? cmInt_logSuper(converter_) : cmInt_logSub(converter_->lpLower);
    SetDlgItemText(hwnd, CVTR_IDC_POSITION, convertr_positionText(nearEnd));
    EnableWindow(GetDlgItem(hwnd, CVTR_IDC_FIBER_LINK), convertr_hasFiberLink(converter_) ? TRUE : FALSE);
    convertr_showLabelAndSerial(hwnd, converter_);
}

BOOL ConverterDialog::onInitDialog(HWND focusControl)
{
    WinDialog::onInitDialog(focusControl);
    showConverter();
    result = 0;
    SetFocus(GetDlgItem(hwnd, IDOK));
    // FALSE tells the dialog manager that the focus has been set here; TRUE would move it to the
    // default control.
    return FALSE;
}

LRESULT ConverterDialog::onCommand(int id, HWND controlWindow, int notificationCode)
{
    switch (id) {
    case CVTR_IDC_EDIT:
        if (convertr_runEditConverterDialog(hwnd, converter_)) {
            showConverter();
            cancelToClose();
        }
        return 1;
    case CVTR_IDC_FIBER_LINK:
        // The link test is repeated here and guards the use of lpTamboLink. Afterwards the two end
        // texts are refreshed, not the whole display.
        if (convertr_hasFiberLink(converter_) && tambolink_runTamboLinkDialog(hwnd, converter_->cm.lpTamboLink)) {
            convertr_showEnds(hwnd, converter_);
            cancelToClose();
        }
        return 1;
    case CVTR_IDC_REPLACE:
        if (convertr_runReplaceConverterDialog(hwnd, &converter_)) {
            // A full refresh is needed because converter_ may now be a different record, with its
            // own kind, position and fiber link state.
            showConverter();
            cancelToClose();
        }
        return 1;
    default:
        return WinDialog::onCommand(id, controlWindow, notificationCode);
    }
}

} // namespace

bool convertr_runConverterDialog(HWND parent, tagCONNECTOR* converter)
{
    RECORD_CHECK(converter, TYPE_CONNECTOR);
    if (!ConnectorUsedIs(converter))
        return convertr_runEditConverterDialog(parent, converter);
    ConverterDialog dialog(converter);
    return dialog.doModal(parent, CVTR_DIALOG);
}

void convertr_registerConverterTemplate(HINSTANCE module)
{
    // Fixed captions have id -1 as no code addresses them. SS_NOPREFIX makes an ampersand in a
    // label or serial number show as typed instead of underlining the next letter. Values start at
    // x 50 and the wide ones end at 50 + 183 = 233, leaving the same margin of 7 as on the left of
    // the 240 wide dialog.
    plat_registerDialog(module, dlgtemplate_standard(
                                    CVTR_DIALOG, "Converter", 240, 136,
                                    {
                                        DlgLText("", CVTR_IDC_KIND_TEXT, 7, 7, 226, 8),
                                        DlgLText("Between", -1, 7, 21, 40, 8),
                                        DlgLText("", CVTR_IDC_UPPER_END, 50, 21, 183, 8, SS_NOPREFIX),
                                        DlgLText("and", -1, 7, 33, 40, 8),
                                        DlgLText("", CVTR_IDC_LOWER_END, 50, 33, 183, 8, SS_NOPREFIX),
                                        DlgLText("Label:", -1, 7, 51, 40, 8),
                                        DlgLText("", CVTR_IDC_LABEL, 50, 51, 110, 8, SS_NOPREFIX),
                                        DlgLText("Serial No.:", -1, 7, 63, 40, 8),
                                        DlgLText("", CVTR_IDC_SERIAL, 50, 63, 110, 8, SS_NOPREFIX),
                                        DlgLText("Position:", -1, 7, 75, 40, 8),
                                        DlgLText("", CVTR_IDC_POSITION, 50, 75, 110, 8, SS_NOPREFIX),
                                        DlgPushButton("Fiber &Link...", CVTR_IDC_FIBER_LINK, 7, 92, 60, 14, WS_TABSTOP),
                                        DlgPushButton("&Edit...", CVTR_IDC_EDIT, 73, 92, 50, 14, WS_TABSTOP),
                                        DlgPushButton("&Replace...", CVTR_IDC_REPLACE, 129, 92, 50, 14, WS_TABSTOP),
                                    },
                                    DlgButtonRow{20, 114, 56, true}));
}
