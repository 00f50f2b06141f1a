/*
 * Runs the dialog that shows a crossbar switch's configurations and lets the user add, rename,
 * delete or choose the default one. One unit of work is opened when the dialog starts and stays
 * open throughout, so edits go into the model at once and are kept by OK or taken back by Cancel.
 * The shown configuration, the grid geometry and the changed flag live in the shared view returned
 * by crossbr1_matrixView, not in the dialog object. After an edit, showConfigs refills the
 * controls from the model and has the grid repainted.
 */
#include <string>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/gen.h"
#include "di/objbar.h"
#include "di/switch.h"
#include "main/connect/crossbar.h"
#include "main/connect/xbarmatrix.h"
#include "main/uow.h"
#include "main/windialog.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/recordcheck.h"
#include "objs/records.h"

namespace {

constexpr int kConfigNameLimit = 31;

// 1070 and the other header items in dialog coordinates; the grid ends
// half a line spacing right of the last line.
int32_t gridWidth(HWND dialog, HWND matrix)
{
    RECT control;
    GetWindowRect(matrix, &control);
    RECT last;
    GetWindowRect(GetDlgItem(dialog, CROSSBAR_IDC_HEADER_LINE + 6), &last);
    RECT before;
    GetWindowRect(GetDlgItem(dialog, CROSSBAR_IDC_HEADER_LINE + 5), &before);
    // The rectangles are in screen coordinates, so the differences do not depend on where the
    // dialog stands. With the control at 100 and the last two lines at 440 and 500, the width is
    // 400 + 60 / 2 = 430.
    return (last.left - control.left) + (last.left - before.left) / 2;
}

// NEWCBARCONFIG, adding a configuration or renaming the shown one.
class ConfigNameDialog : public WinDialog {
public:
    ConfigNameDialog(tagSWITCH* crossbar, int32_t& shown, bool rename)
        : WinDialog(0, 0), crossbar_(crossbar), shown_(shown), rename_(rename)
    {
    }

protected:
    BOOL onInitDialog(HWND) override
    {
        SendDlgItemMessage(hwnd, CROSSBAR_IDC_LABEL, EM_LIMITTEXT, kConfigNameLimit, 0);
        if (rename_)
            SetDlgItemText(hwnd, CROSSBAR_IDC_LABEL, swConfig_getName(crossbar_, shown_));
        return TRUE;
    }
    LRESULT onOK() override
    {
        char name[kConfigNameLimit + 1] = {};
        GetDlgItemText(hwnd, CROSSBAR_IDC_LABEL, name, sizeof name);
        if (name[0] == '\0')
            return refuse(rename_ ? MSGID_CROSSBAR_CONFIGURATION_HAS_NO_NAME_5754
                                  : MSGID_CROSSBAR_CONFIGURATION_HAS_NO_NAME);
        // An unchanged name ends with 0, so the caller does not count it as a change. This must
        // come before the search below, which also visits the shown configuration and would refuse
        // its own name as a duplicate.
        if (rename_ && lstrcmp(name, swConfig_getName(crossbar_, shown_)) == 0) {
            EndDialog(hwnd, 0);
            return 1;
        }
        for (int32_t i = 0; i < switch_getConfigCount(crossbar_); ++i)
            if (lstrcmp(name, swConfig_getName(crossbar_, i)) == 0)
                return refuse(rename_ ? MSGID_CONFIGURATION_NAME_IS_ALREADY_IN_5755
                                      : MSGID_CONFIGURATION_NAME_IS_ALREADY_IN);
        if (rename_)
            swConfig_setName(crossbar_, shown_, name);
        else
            shown_ = switch_addConfig(crossbar_, name);
        EndDialog(hwnd, 1);
        return 1;
    }

private:
    LRESULT refuse(int32_t message)
    {
        // Returning without EndDialog keeps the dialog open, with the field ready for another
        // name.
        gen_messageInfo(RingString(message));
        gen_selectField(hwnd, CROSSBAR_IDC_LABEL);
        return 1;
    }

    tagSWITCH* crossbar_;
    // Refers to the config field of the shared view: read when renaming, overwritten when adding.
    int32_t& shown_;
    bool rename_;
};

class CrossbarConfigsDialog : public WinDialog {
public:
    explicit CrossbarConfigsDialog(tagSWITCH* crossbar) : WinDialog(CROSSBAR_CONFIGS_HELP, 1), crossbar_(crossbar) {}

protected:
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND controlWindow, int code) override;
    LRESULT onOK() override;
    LRESULT onCancel() override;

private:
    CrossbarMatrixView& view() const { return crossbr1_matrixView(); }
    HWND matrix() const { return GetDlgItem(hwnd, CROSSBAR_IDC_PORTS); }
    void showConfigs();
    void showDefault();
    void add();
    void remove();

    tagSWITCH* crossbar_;
};

BOOL CrossbarConfigsDialog::onInitDialog(HWND)
{
    CrossbarMatrixView& v = view();
    // The view outlives single runs of the dialog, so it is reset before use; otherwise the
    // changed flag or geometry of an earlier switch would carry over.
    v = CrossbarMatrixView{};
    // Without its unit the dialog cannot keep or take back anything.
    if (!uow_start(__FILE_NAME__, __LINE__)) {
        EndDialog(hwnd, 0);
        return TRUE;
    }
    v.crossbar = crossbar_;
    char name[RINGSTRING_SIZE] = {};
    fullObjectBarText(crossbar_, name, sizeof name);
    SetDlgItemText(hwnd, CROSSBAR_IDC_TITLE, name);
    // Negative means none. The choice falls from the visualized configuration to the default and
    // then to index 0: with -1 and 2 the dialog opens on 2, with -1 and -1 on 0.
    v.config = switch_getVisualizedConfig(crossbar_);
    if (v.config < 0)
        v.config = switch_getDefaultConfig(crossbar_);
    if (v.config < 0)
        v.config = 0;
    RECT client;
    GetClientRect(matrix(), &client);
    // client.bottom is the full height, since a client rectangle starts at 0. The scroll ranges
    // below come from this geometry, so it has to be worked out first.
    v.geometry = crossbr1_matrixGeometry(crossbar_, gridWidth(hwnd, matrix()), client.bottom);
    SetScrollRange(matrix(), SB_HORZ, 0, v.geometry.hScrollMax, FALSE);
    SetScrollRange(matrix(), SB_VERT, 0, v.geometry.vScrollMax, FALSE);
    // Done after gridWidth, which needs just the positions of the lines, and before the port
    // labels are shown, so that it cannot hide anything that call makes visible.
    for (int32_t line = 0; line < CROSSBAR_HEADER_SLOTS - 1; ++line)
        ShowWindow(GetDlgItem(hwnd, CROSSBAR_IDC_HEADER_LINE + line), SW_HIDE);
    crossbr1_showPortLabels(hwnd, v);
    showConfigs();
    return TRUE;
}

void CrossbarConfigsDialog::showDefault()
{
    const int32_t config = switch_getDefaultConfig(crossbar_);
    SetDlgItemText(hwnd, CROSSBAR_IDC_DEFAULT_NAME,
                   config >= 0 ? swConfig_getName(crossbar_, config) : RingString(MSGID_NO_DEFAULT));
}

void CrossbarConfigsDialog::showConfigs()
{
    SendDlgItemMessage(hwnd, CROSSBAR_IDC_CONFIG_LIST, CB_RESETCONTENT, 0, 0);
    for (int32_t i = 0; i < switch_getConfigCount(crossbar_); ++i)
        gen_addComboItemWithData(hwnd, CROSSBAR_IDC_CONFIG_LIST, swConfig_getName(crossbar_, i), i);
    showDefault();
    // The configuration index is used as the row number, which requires the rows to stand in
    // configuration order. CB_SETCURSEL sends no CBN_SELCHANGE, so calling showConfigs from that
    // notification does not loop.
    SendDlgItemMessage(hwnd, CROSSBAR_IDC_CONFIG_LIST, CB_SETCURSEL, static_cast<WPARAM>(view().config), 0);
    // The last remaining configuration cannot be deleted from here, which is why remove() can go
    // to index 0 afterwards.
    EnableWindow(GetDlgItem(hwnd, CROSSBAR_IDC_CONFIG_DELETE), switch_getConfigCount(crossbar_) > 1 ? TRUE : FALSE);
    InvalidateRect(matrix(), nullptr, TRUE);
}

void CrossbarConfigsDialog::add()
{
    if (switch_getConfigCount(crossbar_) >= SWITCH_MAX_CONFIGS) {
        char text[RINGSTRING_SIZE] = {};
        wsprintf(text, RingString(MSGID_NAMED_CONFIGURATIONS_ARE_SUPPORTED), SWITCH_MAX_CONFIGS);
        gen_messageError(text);
        return;
    }
    // Passing view().config by reference lets a successful add switch the display to the new
    // entry; a cancelled one leaves it as it was.
    ConfigNameDialog dialog(crossbar_, view().config, false);
    if (!dialog.doModal(hwnd, CROSSBAR_CONFIG_NAME_DIALOG))
        return;
    view().changed = true;
    showConfigs();
}

void CrossbarConfigsDialog::remove()
{
    const std::string name = std::string("crossbar configuration ") + swConfig_getName(crossbar_, view().config);
    if (gen_confirmDelete(hwnd, name.c_str()) == 0)
        return;
    switch_deleteConfig(crossbar_, view().config);
    view().changed = true;
    // The old index may now lie past the end or name a different configuration, so the display
    // goes back to the first.
    view().config = 0;
    showConfigs();
}

LRESULT CrossbarConfigsDialog::onCommand(int id, HWND, int code)
{
    switch (id) {
    case CROSSBAR_IDC_CONFIG_ADD:
        add();
        return 1;
    case CROSSBAR_IDC_CONFIG_DELETE:
        remove();
        return 1;
    case CROSSBAR_IDC_CONFIG_RENAME: {
        ConfigNameDialog dialog(crossbar_, view().config, true);
        if (dialog.doModal(hwnd, CROSSBAR_CONFIG_NAME_DIALOG)) {
            view().changed = true;
            showConfigs();
        }
        return 1;
    }
    case CROSSBAR_IDC_CONFIG_LIST: {
        LPARAM config = 0;
        // The index is taken from the row's item data. Other notifications of the combo are
        // consumed without effect.
        if (code == CBN_SELCHANGE && gen_comboGetCurSelData(hwnd, CROSSBAR_IDC_CONFIG_LIST, &config)) {
            view().config = static_cast<int32_t>(config);
            showConfigs();
        }
        return 1;
    }
    case CROSSBAR_IDC_DEFAULT_SET:
        // Choosing the present default again leaves the changed flag alone, so OK can still close
        // without a build.
        if (switch_getDefaultConfig(crossbar_) != view().config) {
            switch_setDefaultConfig(crossbar_, view().config);
            view().changed = true;
            showDefault();
        }
        return 1;
    default:
        return 0;
    }
}

LRESULT CrossbarConfigsDialog::onOK()
{
    if (!view().changed) {
        // Nothing was edited, but the unit opened at the start must still be closed.
        uow_backout();
        EndDialog(hwnd, 0);
        return 1;
    }
    uow_markForBuild();
    if (uow_end(RingStringFilled(MSGID_CHANGES_TO_CONFIGURATIONS_FOR_CROSSBAR, crossbar_->szName).c_str())) {
        EndDialog(hwnd, IDOK);
        return 1;
    }
    // Refused and backed out: what is shown is the model as it stands now.
    view().changed = false;
    // The dialog stays open and further edits need a unit of work, so a new one takes the place of
    // the one that has ended.
    uow_start(__FILE_NAME__, __LINE__);
    showConfigs();
    return 1;
}

LRESULT CrossbarConfigsDialog::onCancel()
{
    uow_backout();
    EndDialog(hwnd, 0);
    return 1;
}

} // namespace

int32_t crossbr_runConfigs(tagSWITCH* crossbar, HWND parent)
{
    RECORD_CHECK(crossbar, TYPE_SWITCH);
    // The window class has to exist before the dialog is created, as the creation of a dialog
    // fails when a control's class is unknown.
    crossbr1_registerMatrixClass();
    CrossbarConfigsDialog dialog(crossbar);
    const bool kept = dialog.doModal(parent, CROSSBAR_CONFIGS_DIALOG);
    // Clears the shared view so that it does not go on pointing at this switch once the dialog is
    // gone.
    crossbr1_matrixView() = CrossbarMatrixView{};
    return kept ? IDOK : 0;
}
