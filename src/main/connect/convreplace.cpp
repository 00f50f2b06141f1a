/*
 * Replaces a converter in use by another of the same kind, either picked from the unused ones or
 * newly created. Both ways meet in replaceBy, which does the exchange in one unit of work and
 * closes the dialog. The caller's pointer is switched to the replacement only when that has
 * succeeded. Connections are moved by converter_replace; the dialog itself handles the choice, the
 * undo copy and the selection.
 */
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/connector.h"
#include "di/gen.h"
#include "di/objbar.h"
#include "graf/select.h"
#include "main/connect/convertr.h"
#include "main/dlgtemplate.h"
#include "main/uow.h"
#include "main/windialog.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/records.h"
#include "objs/undo.h"

namespace {

constexpr int32_t REPLACE_ACCESS_KIND = 1;

// There may be no selection list at all, hence the null test; a negative index means that the
// converter is not in the list.
bool isSelected(const tagCONNECTOR* converter)
{
    OCL selected = getOCLSelected();
    return selected != nullptr && ocl_getIndex(selected, reinterpret_cast<intptr_t>(converter)) >= 0;
}

class ReplaceConverterDialog : public WinDialog {
public:
    explicit ReplaceConverterDialog(tagCONNECTOR* converter)
        : WinDialog(CVTR_REPLACE_HELP, REPLACE_ACCESS_KIND), converter_(converter)
    {
    }
    // Stays null unless replaceBy has completed, so the caller can tell a replacement from a
    // cancel.
    tagCONNECTOR* replacement() const { return replacement_; }

protected:
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    LRESULT onOK() override;

private:
    void replaceBy(tagCONNECTOR* chosen);
    void create();

    tagCONNECTOR* converter_;
    tagCONNECTOR* replacement_ = nullptr;
};

BOOL ReplaceConverterDialog::onInitDialog(HWND focusControl)
{
    WinDialog::onInitDialog(focusControl);
    convertr_showEnds(hwnd, converter_);
    for (tagHEADER* record : op_recordsOf(TYPE_CONNECTOR)) {
        auto* candidate = reinterpret_cast<tagCONNECTOR*>(record);
        // Keeps only unused converters of the same kind. For a used parallel to serial converter,
        // an unused serial to parallel one is skipped, and so is a parallel to serial one already
        // in a cable.
        if (candidate == converter_ || candidate->wKind != converter_->wKind || ConnectorUsedIs(candidate))
            continue;
        char text[RINGSTRING_SIZE] = {};
        fullObjectBarText(candidate, text, sizeof text);
        gen_addListboxItemWithData(hwnd, CVTR_IDC_AVAILABLE, text, reinterpret_cast<LPARAM>(candidate));
    }
    // With an empty list OK has nothing to act on and is disabled; the Create button remains as
    // the way to a replacement.
    if (SendDlgItemMessage(hwnd, CVTR_IDC_AVAILABLE, LB_GETCOUNT, 0, 0) <= 0)
        EnableWindow(GetDlgItem(hwnd, IDOK), FALSE);
    SetFocus(GetDlgItem(hwnd, CVTR_IDC_AVAILABLE));
    return FALSE;
}

void ReplaceConverterDialog::replaceBy(tagCONNECTOR* chosen)
{
    if (!uow_start(__FILE_NAME__, __LINE__))
        return;
    // The undo copy is taken while the old converter still has its connections, so it must come
    // before converter_replace.
    undo_save(&converter_->cm.hdr);
    // The old converter is taken out of the selection before it loses its place; sel_unSelectObj
    // is called only if it is really selected.
    if (isSelected(converter_))
        sel_unSelectObj(&converter_->cm.hdr);
    converter_replace(chosen, converter_);
    uow_markForBuild();
    if (!uow_end(RingString(MSGID_CHANGES_TO_CONVERTER)))
        return;
    replacement_ = chosen;
    result = 1;
    EndDialog(hwnd, 1);
}

void ReplaceConverterDialog::create()
{
    // Passed in as the model, so the create dialog offers just this kind, and overwritten with the
    // new record on success. Creating and replacing are two separate units of work, the first
    // being finished before the second starts.
    tagCONNECTOR* made = converter_;
    if (convertr_runCreateConverterDialog(hwnd, &made))
        replaceBy(made);
}

LRESULT ReplaceConverterDialog::onOK()
{
    LPARAM chosen = 0;
    // Without a selected entry nothing happens and the dialog stays open.
    if (gen_listboxGetCurSelData(hwnd, CVTR_IDC_AVAILABLE, &chosen) != 0 && chosen != 0)
        replaceBy(reinterpret_cast<tagCONNECTOR*>(chosen));
    return 1;
}

LRESULT ReplaceConverterDialog::onCommand(int id, HWND controlWindow, int notificationCode)
{
    switch (id) {
    case CVTR_IDC_AVAILABLE:
        // A double click on an entry does the same as OK.
        if (notificationCode == LBN_DBLCLK)
            onOK();
        return 1;
    case CVTR_IDC_CREATE:
        create();
        return 1;
    default:
        return WinDialog::onCommand(id, controlWindow, notificationCode);
    }
}

} // namespace

// Needs a converter in use. On success *converter points to the replacement; on cancel or failure
// it keeps the old value.
bool convertr_runReplaceConverterDialog(HWND parent, tagCONNECTOR** converter)
{
    LOCALASSERT(converter != nullptr && ConnectorUsedIs(*converter));
    ReplaceConverterDialog dialog(*converter);
    if (!dialog.doModal(parent, CVTR_REPLACE_DIALOG) || dialog.replacement() == nullptr)
        return false;
    *converter = dialog.replacement();
    return true;
}

void convertr_registerReplaceTemplate(HINSTANCE module)
{
    // LBS_NOTIFY is required for the double click message handled in onCommand. LBS_SORT orders
    // entries by text, which is harmless because each carries its converter as item data.
    constexpr DWORD list = LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
    plat_registerDialog(module,
                        dlgtemplate_standard(CVTR_REPLACE_DIALOG, "Replace Converter", 240, 170,
                                             {
                                                 DlgLText("Choose a converter to use between:", -1, 7, 7, 226, 8),
                                                 DlgLText("", CVTR_IDC_UPPER_END, 14, 19, 219, 8, SS_NOPREFIX),
                                                 DlgLText("and", -1, 7, 31, 30, 8),
                                                 DlgLText("", CVTR_IDC_LOWER_END, 14, 43, 219, 8, SS_NOPREFIX),
                                                 DlgLText("Available con&verters:", -1, 7, 59, 160, 8),
                                                 DlgListBox(CVTR_IDC_AVAILABLE, 7, 69, 170, 74, list),
                                                 DlgPushButton("&Create", CVTR_IDC_CREATE, 183, 69, 50, 14, WS_TABSTOP),
                                             },
                                             DlgButtonRow{20, 150, 56, true}));
}
