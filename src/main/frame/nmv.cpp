/*
 * Runs the dialogs that restore, save and delete named views, and keeps the special views up to
 * date. List boxes carry record pointers as item data, set by nmv_fillViewList and read back when
 * the user confirms. Changes to records are bracketed by a unit of work, and a dialog closes with
 * 1 only after the unit has ended successfully. A cropped diagram is saved from the previous
 * view's settings plus the present selection, with zoom and page position passed through the
 * namedView values that nmv_keepCurrentZoom sets beforehand.
 */
#include "main/nmv.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <plat/clock.h>
#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/msgbox.h>

#include "cmdviews.h"
#include "di/diview.h"
#include "di/gen.h"
#include "di/namedview.h"
#include "di/sort.h"
#include "graf/graf.h"
#include "graf/zoom.h"
#include "main/mainlib.h"
#include "main/uow.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oglobals.h"
#include "objs/records.h"
#include "objs/undo.h"
#include "objs/utilwin.h"
#include "objs/vla.h"

namespace {

constexpr int32_t MSG_ONE_VIEW = 7722;
constexpr int32_t MSG_VIEWS = 7723;
constexpr int32_t MSG_DELETION = 7724;
constexpr int32_t MSG_ENTER_NAME = 7725;
constexpr int32_t MSG_OVERWRITE = 7726;
constexpr int32_t MSG_CREATED = 7727;
constexpr int32_t MSG_CHANGED = 7728;
constexpr DWORD HELP_RESTORE = 5610;
constexpr DWORD HELP_SAVE = 5611;
constexpr DWORD HELP_DELETE = 5612;
// The previous-view refresh is no change the user could undo or read.
constexpr char SPECIAL_UNIT[] = "    ";

void nmvError(int32_t id)
{
    util_appMessageBox(RingString(id), MB_OK | MB_ICONERROR);
}

void showTopic(DWORD topic)
{
    main_showHelp(MAIN_HELP_TOPIC, topic);
}

// Works only for lists filled by nmv_fillViewList, which stores the record pointer with each row.
tagNAMEDVIEW* listView(HWND list, LRESULT index)
{
    return reinterpret_cast<tagNAMEDVIEW*>(SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(index), 0));
}

// The user's views, most recently used first.
std::vector<tagNAMEDVIEW*> viewsByUse()
{
    // The list's address is passed for filling, and the handle is read again for the sort and the
    // copy. Freeing the list leaves the records alone, so the returned pointers hold until a view
    // is destroyed.
    OCL list = ocl_new(1);
    const int32_t n = namedView_allUserViews(&list);
    sort_namedViewsMRU(list);
    std::vector<tagNAMEDVIEW*> views;
    for (int32_t i = 0; i < n; ++i)
        views.push_back(reinterpret_cast<tagNAMEDVIEW*>(ocl_at(list, i)));
    ocl_del(list);
    return views;
}

// The array takes the other's values; a missing source leaves it empty.
void copyArray(tagVLA*& to, const tagVLA* from)
{
    // The parameter is a reference to the record's field, so a newly made array is stored there.
    // The target is emptied before the source is read, so the two must not be the same array.
    if (to == nullptr)
        to = vla_saveNew(0);
    else
        vla_removeAll(to);
    for (int32_t i = 0, n = from ? vla_size(from) : 0; i < n; ++i)
        vla_append(to, vla_get(from, i));
}

// Sends an edit control message; the save dialog's name field is a combo box and is selected with
// CB_SETEDITSEL instead.
void selectName(HWND window)
{
    SendDlgItemMessage(window, NMV_IDC_NAME, EM_SETSEL, 0, -1);
    SetFocus(GetDlgItem(window, NMV_IDC_NAME));
}

void restoreChosen(HWND dialog)
{
    HWND list = GetDlgItem(dialog, NMV_IDC_LIST);
    const LRESULT at = SendMessage(list, LB_GETCURSEL, 0, 0);
    // With nothing selected the dialog stays open, so the user can choose and try again.
    if (at == LB_ERR) {
        nmvError(MSGID_NO_ITEM_IS_SELECTED);
        return;
    }
    command_showNamedView(listView(list, at));
    EndDialog(dialog, 1);
}

// Carries the caller's result pointer into the save dialog, which is started without a parameter.
// It is set only while that dialog runs, so two save dialogs must not be nested.
tagNAMEDVIEW** g_createdView = nullptr;

void saveChosen(HWND dialog)
{
    // Must come before the saving, because nmv_saveCroppedView reads its zoom and page values from
    // where this puts them.
    nmv_keepCurrentZoom();
    char name[NMV_NAME_LENGTH + 1] = "";
    GetDlgItemText(dialog, NMV_IDC_NAME, name, sizeof name);
    if (name[0] == '\0') {
        nmvError(MSG_ENTER_NAME);
        SendDlgItemMessage(dialog, NMV_IDC_NAME, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
        SetFocus(GetDlgItem(dialog, NMV_IDC_NAME));
        return;
    }
    tagNAMEDVIEW* view = namedView_find(name);
    // The question is asked before the unit starts, so a refusal returns to the dialog with no
    // unit open.
    if (view != nullptr && MessageBox(dialog, RingStringFilled(MSG_OVERWRITE, name).c_str(), main_getCaption(),
                                      MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    uow_start(__FILE_NAME__, __LINE__);
    // created stays null when an existing view is overwritten. It later picks the message text and
    // tells the caller whether a new record came into being.
    tagNAMEDVIEW* created = view == nullptr ? namedView_saveNew(name) : nullptr;
    if (created != nullptr)
        view = created;
    if (getDiagramIsCropped())
        nmv_saveCroppedView(view);
    else
        namedView_saveView(view);
    // If the unit fails, the dialog stays open and the caller's pointer remains null.
    if (uow_end(RingString(created ? MSG_CREATED : MSG_CHANGED))) {
        *g_createdView = created;
        EndDialog(dialog, 1);
    }
}

INT_PTR CALLBACK saveDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/)
{
    if (message == WM_INITDIALOG) {
        HWND combo = GetDlgItem(dialog, NMV_IDC_NAME);
        SendMessage(combo, CB_LIMITTEXT, NMV_NAME_LENGTH, 0);
        const std::vector<tagNAMEDVIEW*> views = viewsByUse();
        for (tagNAMEDVIEW* view : views)
            SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(view->szName));
        // The first entry is preselected, so pressing OK at once offers to overwrite that view.
        if (!views.empty())
            SendMessage(combo, CB_SETCURSEL, 0, 0);
        return TRUE;
    }
    if (message != WM_COMMAND)
        return FALSE;
    switch (LOWORD(wParam)) {
    case IDOK:
        saveChosen(dialog);
        break;
    case IDCANCEL:
        EndDialog(dialog, 0);
        break;
    case IDHELP:
        showTopic(HELP_SAVE);
        break;
    default:
        break;
    }
    return TRUE;
}

void deleteChosen(HWND dialog)
{
    HWND list = GetDlgItem(dialog, NMV_IDC_LIST);
    const LRESULT count = SendMessage(list, LB_GETSELCOUNT, 0, 0);
    // A list box without multiple selection answers LB_ERR, which is negative, so the test covers
    // that as well as an empty selection.
    if (count <= 0) {
        nmvError(MSGID_NO_ITEM_IS_SELECTED);
        return;
    }
    std::vector<int> chosen(static_cast<size_t>(count));
    SendMessage(list, LB_GETSELITEMS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(chosen.data()));
    // Rows are turned into record pointers before anything is destroyed, so the deletion no longer
    // depends on list positions.
    std::vector<tagNAMEDVIEW*> views;
    for (int at : chosen)
        views.push_back(listView(list, at));
    // A single view is named in the question, several are described in general; the same wording
    // goes into the unit's text.
    const std::string what =
        views.size() == 1 ? RingStringFilled(MSG_ONE_VIEW, views.front()->szName) : RingString(MSG_VIEWS);
    if (!gen_confirmDelete(dialog, what.c_str()))
        return;
    // One unit covers all the chosen views, so they are deleted as a single change.
    uow_start(__FILE_NAME__, __LINE__);
    for (tagNAMEDVIEW* view : views)
        namedView_destroy(view);
    if (uow_end(RingStringFilled(MSG_DELETION, what.c_str()).c_str()))
        EndDialog(dialog, 1);
}

// The restore and delete dialogs: the list of views, where a double click
// acts as OK.
template <void (*chosen)(HWND), DWORD topic>
INT_PTR CALLBACK viewListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/)
{
    if (message == WM_INITDIALOG) {
        nmv_fillViewList(dialog);
        return TRUE;
    }
    if (message != WM_COMMAND)
        return FALSE;
    const int id = LOWORD(wParam);
    // A list box reports a double click in the high word of wParam. The handler and help topic are
    // template arguments, so each dialog gets its own procedure without shared state.
    if (id == IDOK || (id == NMV_IDC_LIST && HIWORD(wParam) == LBN_DBLCLK))
        chosen(dialog);
    else if (id == IDCANCEL)
        EndDialog(dialog, 0);
    else if (id == IDHELP)
        showTopic(topic);
    return TRUE;
}

} // namespace

// Only the value 1 passed to EndDialog counts as success; cancelling gives 0 and a dialog that
// cannot be created gives -1, both false.
bool nmv_restoreNamedView(HWND owner)
{
    return DialogBox(main_getModule(), NMV_RESTORE_DIALOG, owner, viewListDlgProc<restoreChosen, HELP_RESTORE>) == 1;
}

// True with a null *createdView means an existing view was overwritten.
bool nmv_saveNamedView(HWND owner, tagNAMEDVIEW** createdView)
{
    *createdView = nullptr;
    g_createdView = createdView;
    const bool saved = DialogBox(main_getModule(), NMV_SAVE_DIALOG, owner, saveDlgProc) == 1;
    // Cleared so that no pointer to the caller's variable outlives the call.
    g_createdView = nullptr;
    return saved;
}

bool nmv_deleteNamedViews(HWND owner)
{
    return DialogBox(main_getModule(), NMV_DELETE_DIALOG, owner, viewListDlgProc<deleteChosen, HELP_DELETE>) == 1;
}

// Adds to the list without emptying it, so it is meant for a fresh dialog; a second call would
// double the rows.
void nmv_fillViewList(HWND dialog)
{
    HWND list = GetDlgItem(dialog, NMV_IDC_LIST);
    OCL views = ocl_new(1);
    for (int32_t i = 0, n = namedView_allUserViews(&views); i < n; ++i) {
        auto* view = reinterpret_cast<tagNAMEDVIEW*>(ocl_at(views, i));
        // A sorted list box may place the row elsewhere than at i, so the data is attached at the
        // index it returns.
        const LRESULT at = SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(view->szName));
        SendMessage(list, LB_SETITEMDATA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(view));
    }
    ocl_del(views);
}

void nmv_saveSpecialView(HWND window, LPCSTR name)
{
    if (name == nullptr || name[0] == '\0') {
        nmvError(MSG_ENTER_NAME);
        selectName(window);
        return;
    }
    // A missing view is created inside the unit, so its creation and its saving belong together.
    tagNAMEDVIEW* view = findSpecialView(name);
    // A named view is read by no route search.
    uow_startNullKeepingRoutes(__FILE_NAME__, __LINE__);
    if (view == nullptr)
        view = namedView_saveNew(name);
    namedView_saveView(view);
    // A null unit has no text to show.
    if (uow_end("") && window != main_getMainHwnd())
        EndDialog(window, 1);
}

void nmv_keepCurrentZoom()
{
    namedView_setFitZoom(graf_getFitZoom());
    namedView_setScxPage(graf_getScxPage());
    namedView_setScyPage(graf_getScyPage());
}

void nmv_applySavedZoom()
{
    // A view saved without its zoom keeps the fitted diagram.
    if (namedView_getFitZoom() == 0)
        return;
    graf_setCenter(namedView_getFitZoom(), namedView_getScxPage(), namedView_getScyPage());
}

// Must be called within an open unit and after nmv_keepCurrentZoom.
void nmv_saveCroppedView(tagNAMEDVIEW* view)
{
    const tagNAMEDVIEW* previous = findSpecialView(getPreviousViewName());
    // Comes before the first change to the record, so that its old contents are what is kept for
    // undo.
    undo_save(&view->hdr);
    // Without a previous view these settings keep their old values, while the four arrays below
    // are emptied.
    if (previous != nullptr) {
        view->wCtrlClasses = previous->wCtrlClasses;
        std::memcpy(view->alViewFlags, previous->alViewFlags, sizeof view->alViewFlags);
        view->lViewFlag1006 = previous->lViewFlag1006;
        view->lViewFlag1007 = previous->lViewFlag1007;
    }
    copyArray(view->vlaSubsExcept1, previous ? previous->vlaSubsExcept1 : nullptr);
    copyArray(view->vlaSubsExcept2, previous ? previous->vlaSubsExcept2 : nullptr);
    copyArray(view->vlaMachines, previous ? previous->vlaMachines : nullptr);
    copyArray(view->vlaLpars, previous ? previous->vlaLpars : nullptr);
    // The comparison is exact, including upper and lower case.
    view->lInitial = std::strcmp(view->szName, getInitialViewName()) == 0 ? 1 : 0;
    view->lPrevious = 0;
    // Dividing first makes the value fit 32 bits: 1,700,000,000,000 becomes 1,700,000,000, below
    // the limit of 2,147,483,647.
    view->lLastUse = static_cast<int32_t>(plat_wallClockNow() / 1000);
    view->lExplicitLists = 1;
    view->lZoom = namedView_getFitZoom();
    view->lHPage = namedView_getScxPage();
    view->lVPage = namedView_getScyPage();
    view->lExplicit2 = 1;
    // The crop's base: the selection the previous view kept.
    copyArray(view->vlaExplicit2, previous ? previous->vlaExplicit1 : nullptr);
    OCL selection = ocl_new(1);
    diagramView_getSelectedObjects(&selection);
    // The selection comes as an OCL, which copyArray cannot read, so the same empty-or-create step
    // is repeated here.
    if (view->vlaExplicit1 == nullptr)
        view->vlaExplicit1 = vla_saveNew(0);
    else
        vla_removeAll(view->vlaExplicit1);
    for (int32_t i = 0, n = ocl_size(selection); i < n; ++i)
        vla_append(view->vlaExplicit1, ocl_at(selection, i));
    ocl_del(selection);
}

void nmv_restoreViewSelection(tagNAMEDVIEW* view)
{
    // The record keeps no flag of its own: a cropped view painted only the
    // selected cables.
    setGbPaintSelectedCablesOnly(view->lExplicit2 ? 1 : 0);
    OCL selection = ocl_new(1);
    // A view without this array passes on an empty list, which replaces the current selection too.
    if (view->vlaExplicit1 != nullptr)
        vla_copyToOcl(view->vlaExplicit1, &selection);
    diagramView_setSelectedObjects(selection);
    ocl_del(selection);
}

void nmv_updatePreviousView()
{
    tagNAMEDVIEW* view = findSpecialView(getPreviousViewName());
    if (view == nullptr)
        return;
    uow_startNull(__FILE_NAME__, __LINE__);
    // Saving comes first, so that nothing it may put into the group cleared below survives.
    namedView_saveView(view);
    // The previous view is a plain view: its cropped-state group is cleared.
    for (tagVLA** array : {&view->vlaExplicit1, &view->vlaExplicit2}) {
        // The pointer is set to null after the array is destroyed, which is the state that makes
        // copyArray create a new one.
        if (*array != nullptr)
            vla_destroy(*array);
        *array = nullptr;
    }
    view->lExplicitLists = 0;
    view->lZoom = view->lHPage = view->lVPage = 0;
    view->lExplicit2 = 0;
    uow_end(SPECIAL_UNIT);
}
