/*
 * Lets the user create a converter record from a kind, a label and a serial number. The dialog
 * fills its kind list on opening, checks the fields on OK and then saves the record inside one
 * unit of work. The new record reaches the caller only after that unit has ended successfully. The
 * label check is shared with the edit dialog, and the registration function here also registers
 * the other converter templates.
 */
#include <string>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/msgbox.h>
#include <plat/res.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/cmint.h"
#include "di/connector.h"
#include "di/gen.h"
#include "main/connect/convertr.h"
#include "main/dlgtemplate.h"
#include "main/mainlib.h"
#include "main/uow.h"
#include "main/windialog.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/op.h"
#include "objs/records.h"

namespace {

// 16 characters plus the terminating null. The edit fields are limited to one less than this, so
// fieldText never cuts off what was typed.
constexpr int CONVERTER_TEXT_SIZE = 17;
constexpr int32_t CVTR_ACCESS_KIND = 1;

// Takes the last active popup as owner, so the box appears above the open dialog rather than
// behind it.
void converterError(int32_t message)
{
    int pressed = 0;
    gen_messageBox(&pressed, GetLastActivePopup(main_getMainHwnd()), RingString(message), main_getCaption(),
                   MB_OK | MB_ICONERROR);
}

// Modal dialog that borrows the given converter merely to fix the kind; null leaves the choice to
// the user.
class CreateConverterDialog : public WinDialog {
public:
    explicit CreateConverterDialog(const tagCONNECTOR* given)
        : WinDialog(CVTR_CREATE_HELP, CVTR_ACCESS_KIND), given_(given)
    {
    }
    // Null until onOK has ended its unit of work, which is how the caller recognises a cancelled
    // dialog.
    tagCONNECTOR* created() const { return created_; }

protected:
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onOK() override;

private:
    void addKind(uint16_t kind);
    std::string fieldText(int id) const;

    const tagCONNECTOR* given_;
    tagCONNECTOR* created_ = nullptr;
};

// Stores the kind as item data next to its text, so onOK reads back the number and does not depend
// on the wording or the position in the list.
void CreateConverterDialog::addKind(uint16_t kind)
{
    char text[32] = {};
    ConverterTypeText(kind, text);
    gen_addComboItemWithData(hwnd, CVTR_IDC_KIND, text, kind);
}

BOOL CreateConverterDialog::onInitDialog(HWND focusControl)
{
    WinDialog::onInitDialog(focusControl);
    // A given converter limits the list to its own kind, so a replacement made through this dialog
    // always matches the one it replaces.
    if (given_ != nullptr) {
        addKind(given_->wKind);
    } else {
        addKind(CONNECTOR_PARALLEL_TO_SERIAL);
        addKind(CONNECTOR_SERIAL_TO_PARALLEL);
    }
    SendDlgItemMessage(hwnd, CVTR_IDC_KIND, CB_SETCURSEL, 0, 0);
    for (int id : {CVTR_IDC_LABEL, CVTR_IDC_SERIAL})
        SendDlgItemMessage(hwnd, id, EM_LIMITTEXT, CONVERTER_TEXT_SIZE - 1, 0);
    SetFocus(GetDlgItem(hwnd, CVTR_IDC_KIND));
    // FALSE tells the dialog manager that the focus has been set here and must not be moved to the
    // default control.
    return FALSE;
}

std::string CreateConverterDialog::fieldText(int id) const
{
    char text[CONVERTER_TEXT_SIZE] = {};
    GetDlgItemText(hwnd, id, text, sizeof text);
    return text;
}

LRESULT CreateConverterDialog::onOK()
{
    const std::string label = fieldText(CVTR_IDC_LABEL);
    const std::string serial = fieldText(CVTR_IDC_SERIAL);
    // Either field is enough: a serial number without a label passes, and the uniqueness test
    // below is then skipped, so several converters may have an empty label.
    if (label.empty() && serial.empty()) {
        converterError(MSGID_NEW_CONVERTER_MUST_HAVE_LABEL);
        gen_selectField(hwnd, CVTR_IDC_LABEL);
        return 1;
    }
    if (!label.empty() && !convertr_isLabelUnique(label.c_str(), nullptr)) {
        converterError(MSGID_CONVERTER_LABEL_ALREADY_IN_USE);
        gen_selectField(hwnd, CVTR_IDC_LABEL);
        return 1;
    }
    LPARAM kind = 0;
    gen_comboGetCurSelData(hwnd, CVTR_IDC_KIND, &kind);
    // Every failure path returns without EndDialog, so the dialog stays open with the entered
    // values.
    if (!uow_start(__FILE_NAME__, __LINE__))
        return 1;
    // The record is created and filled between uow_start and uow_end, so that it belongs to the
    // unit of work.
    tagCONNECTOR* converter = connector_saveNew(static_cast<uint16_t>(kind));
    lstrcpyn(converter->szName, label.c_str(), sizeof converter->szName);
    lstrcpyn(converter->szSerial, serial.c_str(), sizeof converter->szSerial);
    if (!uow_end(RingString(MSGID_CONVERTER_CREATE)))
        return 1;
    created_ = converter;
    result = 1;
    EndDialog(hwnd, 1);
    return 1;
}

} // namespace

// Compares against all connector records, with case respected by lstrcmp. The except argument lets
// a converter keep its own label while being edited; null excludes nothing.
bool convertr_isLabelUnique(const char* label, const tagCONNECTOR* except)
{
    for (tagHEADER* record : op_recordsOf(TYPE_CONNECTOR)) {
        const auto* connector = reinterpret_cast<const tagCONNECTOR*>(record);
        if (connector != except && lstrcmp(connector->szName, label) == 0)
            return false;
    }
    return true;
}

// On entry *converter is the model for the kind or null; on success it is overwritten with the new
// record, otherwise it is left alone. The pointer itself may be null if the caller needs no
// result.
bool convertr_runCreateConverterDialog(HWND parent, tagCONNECTOR** converter)
{
    CreateConverterDialog dialog(converter != nullptr ? *converter : nullptr);
    if (!dialog.doModal(parent, CVTR_CREATE_DIALOG) || dialog.created() == nullptr)
        return false;
    if (converter != nullptr)
        *converter = dialog.created();
    return true;
}

void convertr_registerTemplates(HINSTANCE module)
{
    convertr_registerConverterTemplate(module);
    convertr_registerEditTemplate(module);
    convertr_registerReplaceTemplate(module);
    constexpr DWORD edit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
    plat_registerDialog(module, dlgtemplate_standard(CVTR_CREATE_DIALOG, "Create Converter", 200, 92,
                                                     {
                                                         DlgLText("&Type:", -1, 7, 9, 50, 8),
                                                         DlgComboBox(CVTR_IDC_KIND, 60, 7, 100, 60,
                                                                     CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
                                                         DlgLText("&Label:", -1, 7, 29, 50, 8),
                                                         DlgEditText(CVTR_IDC_LABEL, 60, 27, 80, 12, edit),
                                                         DlgLText("&Serial No.:", -1, 7, 49, 50, 8),
                                                         DlgEditText(CVTR_IDC_SERIAL, 60, 47, 80, 12, edit),
                                                     },
                                                     DlgButtonRow{19, 70, 56, true}));
}
