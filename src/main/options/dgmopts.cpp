/*
 * Runs the modal dialogs for diagram and program options: text detail, preferences, warning
 * colours, file compression, interface selection, processor order and chart titles. A menu handler
 * opens a dialog by its template, and the dialog procedure fills the controls at WM_INITDIALOG and
 * stores them on OK. Plain settings are written straight to their setters, some of them marking
 * text or positions dirty, whereas processor order and chart titles are changed inside a unit of
 * work and their dialog stays open if the unit does not end successfully. Colours take effect as
 * soon as they are picked, so Cancel has to put back the values kept in g_colors.
 */
#include "main/dgmopts.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include <plat/colordlg.h>
#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/gdi.h>
#include <plat/msgbox.h>
#include <plat/wm.h>

#include "di/distart.h"
#include "di/objname.h"
#include "di/viswarn.h"
#include "graf/diagram.h"
#include "graf/zoom.h"
#include "main/cmdids.h"
#include "main/filmain.h"
#include "main/mainlib.h"
#include "main/uow.h"
#include "objs/globalflags.h"
#include "objs/kwbfile.h"
#include "objs/msgcat.h"
#include "objs/oglobals.h"
#include "objs/undo.h"
#include "objs/utilwin.h"

namespace {

// Numbers of texts that RingString fetches from the message catalogue.
constexpr int32_t MSG_ORDER_CAPTION = 5870;
constexpr int32_t MSG_ORDER_CHANGED = 5871;
// HTML Help: open at a context number.
constexpr UINT HELP_CONTEXT = 15;
constexpr DWORD HELP_ORDER = 5075;
constexpr DWORD HELP_PREFERENCES = 5080;
constexpr DWORD HELP_TEXT_DETAIL = 5091;
constexpr DWORD HELP_COLORS = 5335;
// Sizes the array of kept colours, so it follows the table when entries are added.
constexpr int COLOR_ENTRIES = static_cast<int>(std::size(DGMOPTS_COLOR_ENTRIES));
// The PREF_ values are the numbers by which getGlobalFlag and setGlobalFlag know each setting, so
// they can't be renumbered here alone.
constexpr int32_t PREF_BY_SEGMENT = 20;
constexpr int32_t PREF_PENTAGON = 22;
constexpr int32_t PREF_EDIT_CABLE = 30;
constexpr int32_t PREF_DIAGONAL = 33;
// Also serves as a limit in textDetailOk, where preferences up to this number mark the diagram
// text dirty.
constexpr int32_t PREF_VOLSERS = 16;
constexpr int32_t PREF_CABLE_DESCRIPTION = 17;
constexpr size_t PROCESSOR_TEXT_SIZE = 256;

void help(DWORD topic)
{
    main_showHelp(HELP_CONTEXT, topic);
}

bool checked(HWND dialog, int id)
{
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

// A pair of radio buttons from a setting.
void choose(HWND dialog, int onButton, int offButton, bool on)
{
    CheckRadioButton(dialog, onButton, offButton, on ? onButton : offButton);
}

void enable(HWND dialog, int id, bool on)
{
    EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE);
}

LRESULT listCount(HWND list)
{
    return SendMessage(list, LB_GETCOUNT, 0, 0);
}

// The item data is the processor pointer stored by appendProcessor. The index must be a real one,
// since LB_ERR would come back as a pointer too.
tagMACHINE* listProcessor(HWND list, LRESULT index)
{
    return reinterpret_cast<tagMACHINE*>(SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(index), 0));
}

// Compares pointers and not texts, so two processors shown with the same name are still told
// apart.
bool listHolds(HWND list, const tagMACHINE* processor)
{
    for (LRESULT i = 0, n = listCount(list); i < n; ++i)
        if (listProcessor(list, i) == processor)
            return true;
    return false;
}

LRESULT appendProcessor(HWND list, tagMACHINE* processor)
{
    char text[PROCESSOR_TEXT_SIZE];
    nameObjectBarText(processor, text, sizeof text);
    // The index returned by LB_ADDSTRING is where the text really landed, and the pointer is
    // attached to that very item.
    LRESULT at = SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    SendMessage(list, LB_SETITEMDATA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(processor));
    return at;
}

// At most one of the two lists has a selection, and the buttons follow it: a selection in the
// current list allows Add, one in the new list allows Remove. Clearing with -1 sends no
// LBN_SELCHANGE, so the two handlers don't set each other off.
void reorderSelectCurrent(HWND dialog)
{
    SendDlgItemMessage(dialog, DGMOPTS_IDC_NEW, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    enable(dialog, DGMOPTS_IDC_ADD, true);
    enable(dialog, DGMOPTS_IDC_REMOVE, false);
}

void reorderSelectNew(HWND dialog)
{
    SendDlgItemMessage(dialog, DGMOPTS_IDC_CURRENT, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    enable(dialog, DGMOPTS_IDC_ADD, false);
    enable(dialog, DGMOPTS_IDC_REMOVE, true);
}

void reorderInitialise(HWND dialog)
{
    HWND current = GetDlgItem(dialog, DGMOPTS_IDC_CURRENT);
    reorderFillCurrentList(dialog, current, GetDlgItem(dialog, DGMOPTS_IDC_NEW), nullptr);
    enable(dialog, DGMOPTS_IDC_REMOVE, false);
    SetWindowText(dialog, RingString(MSG_ORDER_CAPTION));
    // The filled list has its first processor selected, so Add can work at once unless there are
    // no processors.
    enable(dialog, DGMOPTS_IDC_ADD, listCount(current) > 0);
    SetFocus(current);
}

void reorderAdd(HWND dialog)
{
    HWND current = GetDlgItem(dialog, DGMOPTS_IDC_CURRENT);
    HWND added = GetDlgItem(dialog, DGMOPTS_IDC_NEW);
    LRESULT at = SendMessage(current, LB_GETCURSEL, 0, 0);
    if (at == LB_ERR)
        return;
    // The pointer is fetched before the item is deleted, as its item data goes with it.
    tagMACHINE* processor = listProcessor(current, at);
    SendMessage(current, LB_DELETESTRING, static_cast<WPARAM>(at), 0);
    // The moved processor is selected in the new list. Selecting from code sends no notification,
    // so the buttons are switched by hand below.
    SendMessage(added, LB_SETCURSEL, static_cast<WPARAM>(appendProcessor(added, processor)), 0);
    enable(dialog, DGMOPTS_IDC_REMOVE, true);
    enable(dialog, DGMOPTS_IDC_ADD, false);
}

void reorderRemove(HWND dialog)
{
    HWND current = GetDlgItem(dialog, DGMOPTS_IDC_CURRENT);
    HWND added = GetDlgItem(dialog, DGMOPTS_IDC_NEW);
    LRESULT at = SendMessage(added, LB_GETCURSEL, 0, 0);
    if (at == LB_ERR)
        return;
    tagMACHINE* processor = listProcessor(added, at);
    SendMessage(added, LB_DELETESTRING, static_cast<WPARAM>(at), 0);
    // The current list is filled again from the configuration rather than appended to, which puts
    // the processor back among the others by its configured position. The item must already be out
    // of the new list, or the fill would skip it.
    reorderFillCurrentList(dialog, current, added, processor);
    enable(dialog, DGMOPTS_IDC_ADD, true);
    enable(dialog, DGMOPTS_IDC_REMOVE, false);
    SendMessage(added, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

// Stores the new order as one unit of work. It insists on an empty current list, because then the
// new list holds every processor and its positions are a complete numbering from 0.
void reorderOk(HWND dialog)
{
    if (listCount(GetDlgItem(dialog, DGMOPTS_IDC_CURRENT)) > 0) {
        MessageBox(dialog, DGMOPTS_UNPLACED, main_getCaption(), MB_OK | MB_ICONERROR);
        return;
    }
    HWND added = GetDlgItem(dialog, DGMOPTS_IDC_NEW);
    uow_start(__FILE_NAME__, __LINE__);
    // The pointers come from the list items and not from the table being overwritten, so no
    // processor is lost while slots are reassigned. If the new list reads C, A, B, then C goes to
    // slot 0, A to 1 and B to 2.
    for (LRESULT i = 0, n = listCount(added); i < n; ++i)
        setLPMachine(listProcessor(added, i), static_cast<int32_t>(i));
    uow_markForBuild();
    // If the unit does not end successfully the dialog stays open with the chosen order still in
    // its list.
    if (uow_end(RingString(MSG_ORDER_CHANGED)))
        EndDialog(dialog, 1);
}

constexpr int32_t MSG_CHANGE_TITLE = 5872;
constexpr int32_t MSG_CHANGE_FOOTNOTES = 5873;
constexpr int32_t MSG_CHANGE_TITLE_AND_FOOTNOTES = 5874;

// Ties an edit control to the getter and setter of its text. The order in the table counts:
// titlesOk takes entry 0 as the title and entries 1 and 2 as footnotes.
struct ChartText {
    int control;
    LPCSTR (*get)();
    LPCSTR (*set)(LPCSTR);
};
const ChartText kChartTexts[] = {
    {DGMOPTS_IDC_TITLE, &getChartTitle, &setChartTitle},
    {DGMOPTS_IDC_FOOT1, &getChartFoot1, &setChartFoot1},
    {DGMOPTS_IDC_FOOT2, &getChartFoot2, &setChartFoot2},
};

void titlesInitialise(HWND dialog)
{
    for (const ChartText& t : kChartTexts) {
        // The limit matches the buffers in titlesOk, which have room for DGMOPTS_TITLE_MAX
        // characters and the terminator.
        SendDlgItemMessage(dialog, t.control, EM_LIMITTEXT, DGMOPTS_TITLE_MAX, 0);
        SetDlgItemText(dialog, t.control, t.get());
    }
}

void titlesOk(HWND dialog)
{
    // All three texts are read and compared before anything is written. The getters return the
    // stored texts themselves, so a comparison after the first set would no longer see the old
    // value.
    char texts[3][DGMOPTS_TITLE_MAX + 1];
    bool changed[3];
    for (int i = 0; i < 3; ++i) {
        GetDlgItemText(dialog, kChartTexts[i].control, texts[i], sizeof texts[i]);
        changed[i] = std::strcmp(texts[i], kChartTexts[i].get()) != 0;
    }
    const bool title = changed[0];
    const bool footnotes = changed[1] || changed[2];
    // Unchanged texts end the dialog with 0, so no empty unit of work is made and dgmopts_titles
    // does not mark the positions dirty.
    if (!title && !footnotes) {
        EndDialog(dialog, 0);
        return;
    }
    uow_start(__FILE_NAME__, __LINE__);
    // All three texts are logged and set even if just one differs. Each old text has to be logged
    // before its setter overwrites it.
    for (int i = 0; i < 3; ++i) {
        // The stored texts are the getters' buffers: logged whole for Undo.
        undo_saveText(const_cast<char*>(kChartTexts[i].get()), OBJS_CHART_TEXT_MAX + 1);
        kChartTexts[i].set(texts[i]);
    }
    // The texts stand on the diagram and mark the file changed: Undo must
    // redraw them and take the change back too. A read-only configuration
    // never looks changed; its unit is refused at the end.
    if (!getTreatPWSAsReadOnly())
        uow_markForUpdate();
    // Names the unit by what changed. With a new title and a new second footnote both flags are
    // true and message 5874 is used; with the footnote alone it is 5873.
    const int32_t message = title && footnotes ? MSG_CHANGE_TITLE_AND_FOOTNOTES
                            : title            ? MSG_CHANGE_TITLE
                                               : MSG_CHANGE_FOOTNOTES;
    if (uow_end(RingString(message)))
        EndDialog(dialog, 1);
}

void preferencesInitialise(HWND dialog)
{
    CheckRadioButton(dialog, DGMOPTS_IDC_HORIZONTAL, DGMOPTS_IDC_VERTICAL,
                     isVerticalViewMode() ? DGMOPTS_IDC_VERTICAL : DGMOPTS_IDC_HORIZONTAL);
    choose(dialog, DGMOPTS_IDC_BY_SEGMENT, DGMOPTS_IDC_BY_ADAPTER, getGlobalFlag(PREF_BY_SEGMENT) != 0);
    CheckRadioButton(dialog, DGMOPTS_IDC_HEXAGON, DGMOPTS_IDC_PENTAGON,
                     getGlobalFlag(PREF_PENTAGON) ? DGMOPTS_IDC_PENTAGON : DGMOPTS_IDC_HEXAGON);
    // Off Windows NT the diagonal choice is disabled and straight is shown, whatever the stored
    // flag says.
    if (bWindowsNT()) {
        CheckRadioButton(dialog, DGMOPTS_IDC_STRAIGHT, DGMOPTS_IDC_DIAGONAL,
                         getGlobalFlag(PREF_DIAGONAL) ? DGMOPTS_IDC_DIAGONAL : DGMOPTS_IDC_STRAIGHT);
    } else {
        enable(dialog, DGMOPTS_IDC_DIAGONAL, false);
        CheckRadioButton(dialog, DGMOPTS_IDC_STRAIGHT, DGMOPTS_IDC_DIAGONAL, DGMOPTS_IDC_STRAIGHT);
    }
    CheckDlgButton(dialog, DGMOPTS_IDC_COMPRESS, snk_compressed() ? BST_CHECKED : BST_UNCHECKED);
    SendDlgItemMessage(dialog, DGMOPTS_IDC_MAX_ZOOM, TBM_SETRANGE, TRUE,
                       MAKELPARAM(DGMOPTS_ZOOM_MIN, DGMOPTS_ZOOM_MAX));
    SendDlgItemMessage(dialog, DGMOPTS_IDC_MAX_ZOOM, TBM_SETPOS, TRUE, paint_getMaxZoomFactor());
}

// Stores a changed preference; a change moves the diagram's positions.
void storeFlag(int32_t flag, bool on)
{
    // The flag is reduced to true or false before comparing, so a stored value other than 1 still
    // counts as on. An unchanged setting leaves the positions clean.
    if ((getGlobalFlag(flag) != 0) != on) {
        setGlobalFlag(flag, on ? 1 : 0);
        setPositionDirty(1);
    }
}

// Compares each layout setting with its stored value and marks positions dirty only for real
// differences. Nothing is stored before OK, so Cancel has nothing to undo.
void preferencesOk(HWND dialog)
{
    const bool vertical = checked(dialog, DGMOPTS_IDC_VERTICAL);
    if ((isVerticalViewMode() != FALSE) != vertical) {
        setVerticalViewMode(vertical ? TRUE : FALSE);
        setPositionDirty(1);
    }
    storeFlag(PREF_BY_SEGMENT, checked(dialog, DGMOPTS_IDC_BY_SEGMENT));
    storeFlag(PREF_PENTAGON, checked(dialog, DGMOPTS_IDC_PENTAGON));
    // Where the button is disabled it does not speak for the user, so the stored flag is left as
    // it is.
    if (bWindowsNT())
        storeFlag(PREF_DIAGONAL, checked(dialog, DGMOPTS_IDC_DIAGONAL));
    const bool compress = checked(dialog, DGMOPTS_IDC_COMPRESS);
    if ((snk_compressed() != FALSE) != compress) {
        snk_setCompressed(compress ? TRUE : FALSE);
        setPositionDirty(1);
    }
    LRESULT zoom = SendDlgItemMessage(dialog, DGMOPTS_IDC_MAX_ZOOM, TBM_GETPOS, 0, 0);
    // Clamped to the same limits as the slider's range. A change of zoom alone does not mark the
    // positions dirty.
    paint_setMaxZoomFactor(static_cast<int32_t>(std::clamp<LRESULT>(zoom, DGMOPTS_ZOOM_MIN, DGMOPTS_ZOOM_MAX)));
    main_setMenuItems();
    EndDialog(dialog, 1);
}

void textDetailInitialise(HWND dialog)
{
    for (const DgmoptsTextDetail& t : DGMOPTS_TEXT_DETAILS)
        CheckDlgButton(dialog, t.control, getGlobalFlag(t.preference) ? BST_CHECKED : BST_UNCHECKED);
}

void textDetailOk(HWND dialog)
{
    for (const DgmoptsTextDetail& t : DGMOPTS_TEXT_DETAILS) {
        // Entries that already agree are skipped, since the toggle below would turn them the wrong
        // way.
        if (checked(dialog, t.control) == (getGlobalFlag(t.preference) != 0))
            continue;
        toggleGlobalFlag(t.preference);
        // What has to be redone depends on the number: up to 15 only the text is marked, 16 marks
        // text and positions, 17 only positions, and higher ones mark neither.
        if (t.preference <= PREF_VOLSERS)
            setTextDirty(1);
        if (t.preference == PREF_VOLSERS || t.preference == PREF_CABLE_DESCRIPTION)
            setPositionDirty(1);
    }
    EndDialog(dialog, 1);
}

// The colour dialog's state while it is open.
struct ColorsState {
    // Brush last handed out for a colour sample. It is owned here and must outlive the message
    // that returned it, because the system paints with it afterwards.
    HBRUSH brush = nullptr;
    // Colours as they were when the dialog opened, in the order of DGMOPTS_COLOR_ENTRIES, for
    // Cancel to restore.
    COLORREF kept[COLOR_ENTRIES] = {};
};
ColorsState g_colors;

// Takes ownership of the new brush and deletes the one before, so at most one exists at a time.
// Null just frees the current one.
void replaceBrush(HBRUSH brush)
{
    if (g_colors.brush)
        DeleteObject(g_colors.brush);
    g_colors.brush = brush;
}

void colorsInitialise(HWND dialog)
{
    replaceBrush(CreateSolidBrush(RGB(0, 0, 0)));
    const uint32_t options = getVisWarnOptions(0);
    for (int i = 0; i < COLOR_ENTRIES; ++i) {
        const DgmoptsColorEntry& e = DGMOPTS_COLOR_ENTRIES[i];
        if (e.check && (options & e.bit))
            CheckDlgButton(dialog, e.check, BST_CHECKED);
        // Kept before any button can be pressed, since a picked colour goes straight into the live
        // setting.
        g_colors.kept[i] = getVisWarnColorForWarning(e.bit);
    }
}

// Stores the check boxes only, as the colours are already in place. An entry without a check box
// always has its bit set, and bits that belong to no entry keep their value. Options of 5 with the
// box for bit 4 cleared become 5 & ~4 = 1.
void colorsOk(HWND dialog)
{
    uint32_t options = getVisWarnOptions(0);
    for (const DgmoptsColorEntry& e : DGMOPTS_COLOR_ENTRIES) {
        if (e.check && !checked(dialog, e.check))
            options &= ~e.bit;
        else
            options |= e.bit;
    }
    setVisWarnOptions(options);
    setTextDirty(1);
    EndDialog(dialog, 1);
}

// Writes back all kept colours, which also undoes the button for the default colours. The options
// need no restoring because they are not touched before OK.
void colorsCancel(HWND dialog)
{
    for (int i = 0; i < COLOR_ENTRIES; ++i)
        setVisWarnColorForWarning(DGMOPTS_COLOR_ENTRIES[i].bit, g_colors.kept[i]);
    EndDialog(dialog, 0);
}

// A sample is painted in its entry's current colour.
INT_PTR colorsSample(HDC dc, HWND control)
{
    const int id = GetDlgCtrlID(control);
    for (const DgmoptsColorEntry& e : DGMOPTS_COLOR_ENTRIES) {
        if (e.sample != id)
            continue;
        const COLORREF color = getVisWarnColorForWarning(e.bit);
        replaceBrush(CreateSolidBrush(color));
        // Text and background get the same colour as the brush, so any text in the sample
        // disappears into a plain patch.
        SetTextColor(dc, color);
        SetBkColor(dc, color);
        return reinterpret_cast<INT_PTR>(g_colors.brush);
    }
    // No brush for other static controls, which leaves them to the default painting.
    return FALSE;
}

// Returns true when the command was dealt with. Colour buttons are looked up in the table first,
// and the fixed ids follow in the switch.
bool colorsCommand(HWND dialog, int id)
{
    for (const DgmoptsColorEntry& e : DGMOPTS_COLOR_ENTRIES) {
        if (e.button == id) {
            // The old colour goes in and comes back if the user cancels, so the result can be
            // stored without a test. Repainting the dialog makes colorsSample show it.
            setVisWarnColorForWarning(e.bit, chooseColor(dialog, getVisWarnColorForWarning(e.bit)));
            InvalidateRect(dialog, nullptr, TRUE);
            return true;
        }
    }
    switch (id) {
    case DGMOPTS_IDC_DEFAULT_COLORS:
        for (const DgmoptsColorEntry& e : DGMOPTS_COLOR_ENTRIES)
            setVisWarnColorForWarning(e.bit, getVisWarnDefaultColorForWarning(e.bit));
        InvalidateRect(dialog, nullptr, TRUE);
        return true;
    case IDOK:
        colorsOk(dialog);
        return true;
    case IDCANCEL:
        colorsCancel(dialog);
        return true;
    case DGMOPTS_IDC_HELP:
        help(HELP_COLORS);
        return true;
    default:
        return false;
    }
}

// The dialogs whose OK only stores: a pair of radio buttons for one setting.
struct RadioSetting {
    int onButton;
    int offButton;
    bool (*get)();
    void (*set)(bool on);
};
const RadioSetting kInterfaceSelection{DGMOPTS_IDC_EDIT_CABLE, DGMOPTS_IDC_EDIT_CONTAINER,
                                       [] { return getGlobalFlag(PREF_EDIT_CABLE) != 0; },
                                       [](bool on) { setGlobalFlag(PREF_EDIT_CABLE, on ? 1 : 0); }};
const RadioSetting kFileCompression{DGMOPTS_IDC_COMPRESS_FILES, DGMOPTS_IDC_PLAIN_FILES,
                                    [] { return file_isCompressionOn() != FALSE; },
                                    [](bool on) { file_setCompression(on ? TRUE : FALSE); }};

// Shared by the interface selection and file compression dialogs. The setting is read once when
// the dialog opens and written on OK whether or not it changed; Cancel writes nothing.
INT_PTR radioDlgProc(const RadioSetting& setting, HWND dialog, UINT message, WPARAM wParam)
{
    switch (message) {
    case WM_INITDIALOG:
        choose(dialog, setting.onButton, setting.offButton, setting.get());
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            setting.set(checked(dialog, setting.onButton));
            EndDialog(dialog, 1);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, 0);
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

} // namespace

INT_PTR preferencesDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        preferencesInitialise(dialog);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            preferencesOk(dialog);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, 0);
            return TRUE;
        case DGMOPTS_IDC_HELP:
            // Owned by the dialog, and not counted as a help call.
            kwbHelp(dialog, getGszHelpFileName(), HELP_CONTEXT, HELP_PREFERENCES);
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

// Returns the chosen colour, or the given one when the dialog is cancelled or fails, so a caller
// never needs to tell the cases apart.
COLORREF chooseColor(HWND owner, COLORREF color)
{
    // The common dialog requires room for exactly 16 custom colours.
    COLORREF custom[16] = {};
    CHOOSECOLOR cc = {};
    cc.lStructSize = sizeof cc;
    cc.hwndOwner = owner;
    cc.hInstance = main_getModule();
    cc.rgbResult = color;
    // The custom colours live only for the call.
    cc.lpCustColors = custom;
    // CC_RGBINIT makes the dialog start at the colour passed in. CC_ENABLETEMPLATE makes it take
    // the named template from hInstance, so that module has to contain it.
    cc.Flags = CC_RGBINIT | CC_PREVENTFULLOPEN | CC_ENABLETEMPLATE;
    cc.lpTemplateName = DGMOPTS_CHOOSE_COLOR_DIALOG;
    const COLORREF chosen = ChooseColor(&cc) ? cc.rgbResult : color;
    InvalidateRect(owner, nullptr, TRUE);
    return chosen;
}

INT_PTR colorsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        colorsInitialise(dialog);
        return TRUE;
    case WM_CTLCOLORSTATIC:
        // For this message the dialog procedure's own result is the brush, so it is returned as it
        // is and not as TRUE.
        return colorsSample(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_COMMAND:
        return colorsCommand(dialog, LOWORD(wParam)) ? TRUE : FALSE;
    case WM_DESTROY:
        // Frees the last sample brush on every way out of the dialog, whether by OK or Cancel.
        replaceBrush(nullptr);
        return FALSE;
    default:
        return FALSE;
    }
}

INT_PTR textDetailDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        textDetailInitialise(dialog);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            textDetailOk(dialog);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, 0);
            return TRUE;
        case DGMOPTS_IDC_HELP:
            help(HELP_TEXT_DETAIL);
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

INT_PTR interfaceSelectionDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    return radioDlgProc(kInterfaceSelection, dialog, message, wParam);
}

INT_PTR fileCompressionDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    return radioDlgProc(kFileCompression, dialog, message, wParam);
}

// Serves several menu commands by looking up the dialog for the id. An id that is not in the table
// opens nothing, and the result is 1 either way.
int32_t dgmopts_options(UINT id, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    struct Option {
        UINT id;
        const char* dialog;
        DLGPROC proc;
    };
    static const Option kOptions[] = {
        {IDM_VIEW_TEXT_DETAIL, DGMOPTS_TEXT_DETAIL_DIALOG, textDetailDlgProc},
        {IDM_VIEW_PREFERENCES, DGMOPTS_PREFERENCES_DIALOG, preferencesDlgProc},
        {IDM_VIEW_COLORS, DGMOPTS_COLORS_DIALOG, colorsDlgProc},
        {IDM_OPTIONS_FILE_COMPRESSION, DGMOPTS_FILE_COMPRESSION_DIALOG, fileCompressionDlgProc},
        {IDM_OPTIONS_INTERFACE_SELECTION, DGMOPTS_INTERFACE_SELECTION_DIALOG, interfaceSelectionDlgProc},
    };
    for (const Option& o : kOptions)
        if (o.id == id)
            DialogBox(main_getModule(), o.dialog, main_getMainHwnd(), o.proc);
    return 1;
}

// Lists every processor of the configuration that is not in newList, in configured order, and
// selects selectProcessor or else the first one. With processors A, B, C and B already in the new
// list, the result is A, C, and asking for C selects index 1.
void reorderFillCurrentList(HWND /*dialog*/, HWND currentList, HWND newList, tagMACHINE* selectProcessor)
{
    // Redrawing is off while the list is emptied and filled, to avoid flicker. It has to be
    // switched on again before the InvalidateRect at the end can show the result.
    SendMessage(currentList, WM_SETREDRAW, FALSE, 0);
    SendMessage(currentList, LB_RESETCONTENT, 0, 0);
    LRESULT selected = 0;
    for (int32_t i = 0; i < getNMachines(); ++i) {
        tagMACHINE* processor = getLPMachine(i);
        if (listHolds(newList, processor))
            continue;
        LRESULT at = appendProcessor(currentList, processor);
        if (processor == selectProcessor)
            selected = at;
    }
    // Index 0 stands when the wanted processor is null or not listed. In an empty list the message
    // simply selects nothing.
    SendMessage(currentList, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
    SendMessage(currentList, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(currentList, nullptr, TRUE);
}

INT_PTR reorderDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        reorderInitialise(dialog);
        return FALSE; // the focus is set
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        // A double click does the same as the button beside the list: it moves the processor over
        // to the other one.
        case DGMOPTS_IDC_CURRENT:
            if (HIWORD(wParam) == LBN_SELCHANGE)
                reorderSelectCurrent(dialog);
            else if (HIWORD(wParam) == LBN_DBLCLK)
                reorderAdd(dialog);
            return TRUE;
        case DGMOPTS_IDC_NEW:
            if (HIWORD(wParam) == LBN_SELCHANGE)
                reorderSelectNew(dialog);
            else if (HIWORD(wParam) == LBN_DBLCLK)
                reorderRemove(dialog);
            return TRUE;
        case DGMOPTS_IDC_ADD:
            reorderAdd(dialog);
            return TRUE;
        case DGMOPTS_IDC_REMOVE:
            reorderRemove(dialog);
            return TRUE;
        case IDOK:
            reorderOk(dialog);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, 0);
            return TRUE;
        case DGMOPTS_IDC_HELP:
            help(HELP_ORDER);
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

INT_PTR titlesDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        titlesInitialise(dialog);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            titlesOk(dialog);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, 0);
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

// The result of the dialog is not needed, because reorderOk has already stored the order in its
// own unit of work.
int32_t dgmopts_order(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    DialogBox(main_getModule(), DGMOPTS_ORDER_DIALOG, main_getMainHwnd(), reorderDlgProc);
    return 1;
}

int32_t dgmopts_titles(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    // The dialog ends with 0 on Cancel and when no text differs. After a stored change it ends
    // with 1, and the positions are marked dirty.
    if (DialogBox(main_getModule(), DGMOPTS_TITLES_DIALOG, main_getMainHwnd(), titlesDlgProc) != 0)
        setPositionDirty(1);
    return 1;
}
