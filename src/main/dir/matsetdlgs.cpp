// Matrix sets: restoring one (from the menu or from a list), deleting some
// and saving the current choices under a name, with the View menu's
// commands that open them.
#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/msgbox.h>
#include <plat/res.h>
#include <plat/wm.h>

#include <string>
#include <vector>

#include "di/dircfgr.h"
#include "di/gen.h"
#include "di/matrixset.h"
#include "di/sort.h"
#include "graf/diagram.h"
#include "graf/zoom.h"
#include "main/dir/matsets.h"
#include "main/dlgtemplate.h"
#include "main/filmain.h"
#include "main/mainlib.h"
#include "main/uow.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/ocl.h"
#include "objs/utilwin.h"

void matsetchoose_registerTemplate(HINSTANCE module);

namespace {

constexpr int32_t HELP_RESTORE = 5711;
constexpr int32_t HELP_SAVE = 5712;
constexpr int32_t HELP_DELETE = 5713;

// Every set, most recently used first.
std::vector<tagMATRIXSET*> setsByUse()
{
    OCL list = ocl_new(1);
    const int32_t n = matrixSet_allSet(&list);
    sort_matrixSetsMRU(list);
    std::vector<tagMATRIXSET*> sets;
    for (int32_t i = 0; i < n; ++i)
        sets.push_back(reinterpret_cast<tagMATRIXSET*>(ocl_at(list, i)));
    ocl_del(list);
    return sets;
}

void noItemSelected()
{
    util_appMessageBox(RingString(MSGID_NO_ITEM_IS_SELECTED), MB_OK | MB_ICONERROR);
}

// The selection argument is 0 for a list that holds one choice and LBS_EXTENDEDSEL for several. It
// has to agree with the several flag the dialog's constructor gives MatrixSetDialog, because
// chosen() picks its list box messages by that flag. LBS_NOTIFY is what makes the box report the
// double click that onCommand waits for.
PlatDialog listTemplate(const char* name, const char* caption, DWORD selection)
{
    return dlgtemplate_standard(
        name, caption, 200, 100,
        {
            DlgLText("&Matrix sets:", -1, 8, 6, 120, 8),
            DlgListBox(MATSET_IDC_LIST, 8, 16, 126, 78, LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP | selection),
        },
        DlgButtonRow{142, 8, 18, false});
}

// There is no CBS_SORT here, so the drop-down keeps the order in which onInitDialog adds the
// names, most recently used first. The lists of the other two dialogs sort by name instead.
PlatDialog saveTemplate()
{
    return dlgtemplate_standard(
        MATSET_SAVE_DIALOG, "Save Matrix Set", 200, 100,
        {
            DlgLText("&Matrix set name:", -1, 8, 6, 120, 8),
            DlgComboBox(MATSET_IDC_NAME, 8, 16, 126, 78, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP),
        },
        DlgButtonRow{142, 8, 18, false});
}

} // namespace

// Has to run before one of these dialogs is opened, since each run() asks for its template by
// name.
void matset_registerTemplates(HINSTANCE module)
{
    matsetchoose_registerTemplate(module);
    plat_registerDialog(module, listTemplate(MATSET_RESTORE_DIALOG, "Restore a Matrix Set", 0));
    plat_registerDialog(module, listTemplate(MATSET_DELETE_DIALOG, "Delete One or More Matrix Sets", LBS_EXTENDEDSEL));
    plat_registerDialog(module, saveTemplate());
}

// Restores the set inside a unit of work and redraws only when the picture can have changed. A set
// that was already current, with no switch matrix read again, leaves the diagram and its zoom
// alone; in the other cases the diagram is rebuilt and fitted to the window.
void main_restoreMatrixSet(HWND owner, tagMATRIXSET* set)
{
    // Asked before the restore, because afterwards the answer would no longer tell what was
    // current until now.
    const bool wasCurrent = matrixSet_isCurrent(set);
    // The set's new time stamp and the switches' re-read matrices are
    // recorded for the file, not offered to Undo.
    uow_startNull(__FILE_NAME__, __LINE__);
    matrixSet_restore(set);
    const bool reread = dircfgr_refreshVisualizedConfigs(owner) != FALSE;
    uow_end("");
    if (wasCurrent && !reread)
        return;
    diagram_build();
    paint_ZoomFitWind();
}

MatrixSetDialog::MatrixSetDialog(int32_t helpId, bool several) : WinDialog(helpId, 0), several_(several) {}

BOOL MatrixSetDialog::onInitDialog(HWND focusControl)
{
    const HWND list = GetDlgItem(hwnd, MATSET_IDC_LIST);
    for (tagMATRIXSET* set : setsByUse()) {
        // The box sorts, so a name lands where its spelling puts it and not at the end. The
        // returned position is used at once to tie the record to its entry; a later insertion may
        // shift that position, but the item data moves with its entry.
        const LRESULT at = SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(set->szName));
        SendMessage(list, LB_SETITEMDATA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(set));
    }
    return WinDialog::onInitDialog(focusControl);
}

LRESULT MatrixSetDialog::onCommand(int id, HWND controlWindow, int notificationCode)
{
    if (id == MATSET_IDC_LIST && notificationCode == LBN_DBLCLK)
        return onOK();
    return WinDialog::onCommand(id, controlWindow, notificationCode);
}

// Returns the records behind the selected entries, and tells the user itself when there are none,
// so callers just stop on an empty result. The pointers are those stored as item data and are not
// owned by the vector.
std::vector<tagMATRIXSET*> MatrixSetDialog::chosen()
{
    const HWND list = GetDlgItem(hwnd, MATSET_IDC_LIST);
    std::vector<tagMATRIXSET*> sets;
    const auto setAt = [list](LRESULT at) {
        return reinterpret_cast<tagMATRIXSET*>(SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(at), 0));
    };
    if (!several_) {
        // A single-selection box answers LB_GETCURSEL with LB_ERR when nothing is selected.
        const LRESULT at = SendMessage(list, LB_GETCURSEL, 0, 0);
        if (at != LB_ERR)
            sets.push_back(setAt(at));
    } else {
        const LRESULT count = SendMessage(list, LB_GETSELCOUNT, 0, 0);
        // The buffer is sized from the count, and an error or zero count gives an empty one. With
        // entries 1 and 4 selected the count is 2 and items becomes {1, 4}.
        std::vector<int> items(count > 0 ? static_cast<size_t>(count) : 0);
        if (!items.empty())
            SendMessage(list, LB_GETSELITEMS, items.size(), reinterpret_cast<LPARAM>(items.data()));
        for (int at : items)
            sets.push_back(setAt(at));
    }
    if (sets.empty())
        noItemSelected();
    return sets;
}

RestoreMatrixSetDialog::RestoreMatrixSetDialog() : MatrixSetDialog(HELP_RESTORE, false) {}

bool RestoreMatrixSetDialog::run(HWND owner)
{
    return doModal(owner, MATSET_RESTORE_DIALOG);
}

// Returning without EndDialog keeps the dialog open, so the user can choose again after the
// message.
LRESULT RestoreMatrixSetDialog::onOK()
{
    const std::vector<tagMATRIXSET*> sets = chosen();
    if (sets.empty())
        return 0;
    // Runs while the dialog still exists, as its window serves as the owner for the restore.
    main_restoreMatrixSet(hwnd, sets.front());
    EndDialog(hwnd, 1);
    return 0;
}

DeleteMatrixSetDialog::DeleteMatrixSetDialog() : MatrixSetDialog(HELP_DELETE, true) {}

bool DeleteMatrixSetDialog::run(HWND owner)
{
    return doModal(owner, MATSET_DELETE_DIALOG);
}

// Asks once for the whole selection and then deletes it in one unit of work, so several sets make
// one step. The dialog stays open when the user declines or when uow_end does not succeed.
LRESULT DeleteMatrixSetDialog::onOK()
{
    const std::vector<tagMATRIXSET*> sets = chosen();
    if (sets.empty())
        return 0;
    // Built before anything is destroyed, since the text takes the name out of the record. One
    // selected set is called by its name, two or more by the general plural text; the same words
    // serve the question and the unit of work's title.
    const std::string what =
        sets.size() == 1 ? RingStringFilled(MSGID_MATRIX_SET, sets.front()->szName) : RingString(MSGID_MATRIX_SETS);
    if (!gen_confirmDelete(hwnd, what.c_str()))
        return 0;
    uow_start(__FILE_NAME__, __LINE__);
    for (tagMATRIXSET* set : sets)
        matrixSet_destroy(set);
    if (uow_end(RingStringFilled(MSGID_DELETION_OF, what.c_str()).c_str()))
        EndDialog(hwnd, 1);
    return 0;
}

SaveMatrixSetDialog::SaveMatrixSetDialog() : WinDialog(HELP_SAVE, 0) {}

bool SaveMatrixSetDialog::run(HWND owner, tagMATRIXSET** created)
{
    // The caller's pointer must be valid, as it is written at once. Clearing it first means that
    // cancelling, or overwriting an existing set, leaves null there; only a newly made set is
    // reported.
    created_ = created;
    *created_ = nullptr;
    return doModal(owner, MATSET_SAVE_DIALOG);
}

BOOL SaveMatrixSetDialog::onInitDialog(HWND focusControl)
{
    const HWND combo = GetDlgItem(hwnd, MATSET_IDC_NAME);
    // Matches the buffer in onOK, which has room for this many characters and the terminating
    // null.
    SendMessage(combo, CB_LIMITTEXT, MATSET_NAME_LENGTH, 0);
    const std::vector<tagMATRIXSET*> sets = setsByUse();
    for (tagMATRIXSET* set : sets)
        SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(set->szName));
    // Offers the most recently used name, so pressing OK straight away leads to the overwrite
    // question for that set.
    if (!sets.empty())
        SetWindowText(combo, sets.front()->szName);
    return WinDialog::onInitDialog(focusControl);
}

void SaveMatrixSetDialog::selectName()
{
    // Start 0 and end -1 select the whole text, so that typing replaces the name.
    SendDlgItemMessage(hwnd, MATSET_IDC_NAME, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
    SetFocus(GetDlgItem(hwnd, MATSET_IDC_NAME));
}

// An empty name or a refused overwrite leaves the dialog open with nothing changed. Otherwise the
// current choices go into a new set or into the existing one of that name, and the dialog closes
// once the unit of work has ended well.
LRESULT SaveMatrixSetDialog::onOK()
{
    char name[MATSET_NAME_LENGTH + 1] = "";
    GetDlgItemText(hwnd, MATSET_IDC_NAME, name, sizeof name);
    if (name[0] == '\0') {
        util_appMessageBox(RingString(MSGID_ENTER_MATRIX_SET_NAME), MB_OK | MB_ICONERROR);
        selectName();
        return 0;
    }
    tagMATRIXSET* set = matrixSet_find(name);
    if (set != nullptr) {
        const std::string question = RingStringFilled(MSGID_DO_YOU_WANT_TO_OVERWRITE, name);
        if (MessageBox(hwnd, question.c_str(), main_getCaption(), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return 0;
        // The set already holds the current choices, so no unit of work is started. The dialog
        // still ends with 1, as after a save.
        if (matrixSet_isCurrent(set)) {
            EndDialog(hwnd, 1);
            return 0;
        }
    }
    uow_start(__FILE_NAME__, __LINE__);
    // Null when an existing set is overwritten. That one pointer then decides which record is
    // saved, which title the unit of work gets and what the caller receives.
    tagMATRIXSET* made = set == nullptr ? matrixSet_saveNew(name) : nullptr;
    matrixSet_save(made != nullptr ? made : set);
    if (uow_end(RingString(made != nullptr ? MSGID_CREATION_OF_MATRIX_SET : MSGID_CHANGE_TO_MATRIX_SET))) {
        *created_ = made;
        EndDialog(hwnd, 1);
    }
    return 0;
}

bool main_saveMatrixSet(HWND owner, tagMATRIXSET** created)
{
    SaveMatrixSetDialog dialog;
    return dialog.run(owner, created);
}

bool main_chooseMatrixSet(HWND owner)
{
    RestoreMatrixSetDialog dialog;
    return dialog.run(owner);
}

bool main_deleteMatrixSets(HWND owner)
{
    DeleteMatrixSetDialog dialog;
    return dialog.run(owner);
}

int32_t matsetcmd_visualizedMatrices(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    main_defineMatrixSet(main_getMainHwnd());
    return 1;
}

int32_t matsetcmd_saveMatrixSet(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    tagMATRIXSET* created = nullptr;
    // The menu is refreshed only after a dialog that ended with success, because a new or newly
    // used set can change the entries it offers.
    if (main_saveMatrixSet(main_getMainHwnd(), &created))
        main_setMenuItems();
    return 1;
}

int32_t matsetcmd_deleteMatrixSets(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    if (main_deleteMatrixSets(main_getMainHwnd()))
        main_setMenuItems();
    return 1;
}

int32_t matsetcmd_moreMatrixSets(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    if (main_chooseMatrixSet(main_getMainHwnd()))
        main_setMenuItems();
    return 1;
}
