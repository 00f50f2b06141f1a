// CABINET_OR_GENERALBOX: the cabinet view. Every change made from it is a
// unit of work of its own; after the first, Cancel reads Close and the view
// ends non-zero so that its caller refreshes. "&Locate" ends it with 0 and
// leaves the located flag set for the list it was opened from.
#include "main/cabinet/cabview.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/ini.h>
#include <plat/msgbox.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/cabinet.h"
#include "di/cmint.h"
#include "di/connect.h"
#include "di/connector.h"
#include "di/gen.h"
#include "di/panel.h"
#include "graf/diagram.h"
#include "main/cabinet/cabdlgs.h"
#include "main/cabinet/paneldlgs.h"
#include "main/cabinet/ppattrs.h"
#include "main/cabinet/ppmatrix.h"
#include "main/cabinet/pptargets.h"
#include "main/connect/tambolink.h"
#include "main/dlgtemplate.h"
#include "main/mainlib.h"
#include "main/objcatalogue.h"
#include "main/uow.h"
#include "main/userflds.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oclcpp.h"
#include "objs/profile.h"
#include "objs/recordcheck.h"
#include "objs/utilwin.h"

namespace {

constexpr int32_t kCabviewWaitCursor = 32514;
constexpr int32_t kCabviewAccessKind = 1;
// The plural twin of "This disconnect involves removing one or more %s ...".
constexpr char kCabviewFiberLinkPlural[] =
    "At least one of the disconnect operations involves removing one or more %s from a "
    "complete Fiber link. Is this what you want?";
constexpr char kCabviewNotLocatable[] =
    "Patchport or general box port %s is not used in any visible connection, so it may not be located on the diagram";

// Kept outside the dialog object, because main_showCabinet and main_showPatchport destroy theirs
// on return while the caller still has to ask wasLocated.
bool g_cabviewLocated = false;

// The controls that keep their distance to the dialog's right edge.
const int kCabviewRightControls[] = {CABVIEW_IDC_EDIT,
                                     CABVIEW_IDC_INFO,
                                     CABVIEW_IDC_PANELS_LABEL,
                                     CABVIEW_IDC_PANELS,
                                     CABVIEW_IDC_PANEL_ATTRIBUTES,
                                     CABVIEW_IDC_ADD_PANELS,
                                     CABVIEW_IDC_REMOVE_PANEL,
                                     CABVIEW_IDC_MOVE_UP,
                                     CABVIEW_IDC_MOVE_DOWN,
                                     CABVIEW_IDC_DETAIL_GROUP,
                                     CABVIEW_IDC_SHOW_OTHER_SIDE,
                                     CABVIEW_IDC_SHOW_ENTIRE_LINK,
                                     CABVIEW_IDC_SHOW_CABLES,
                                     CABVIEW_IDC_CONNECT,
                                     CABVIEW_IDC_DISCONNECT,
                                     CABVIEW_IDC_ATTRIBUTES,
                                     CABVIEW_IDC_FIBER_LINK,
                                     CABVIEW_IDC_LOCATE,
                                     IDOK,
                                     IDCANCEL,
                                     IDC_DIALOG_HELP};

// The text with its marks ("%s", "%d") replaced by the values in turn, the
// last value standing for every mark left: labels, ids and kind texts are
// never read as formats.
std::string cabviewFilled(const std::string& text, std::initializer_list<std::string> values, const char* mark = "%s")
{
    // Worked on as a copy, so the texts with marks that the dialog keeps can be filled again for
    // the next panel. "Panel size is %d X %d" with "4" and "12" gives "Panel size is 4 X 12".
    std::string out = text;
    auto value = values.begin();
    for (size_t at = out.find(mark); at != std::string::npos && value != values.end();) {
        out.replace(at, 2, *value);
        // The search goes on behind the inserted value, so a "%s" inside a panel's id or
        // description is left as text and cannot cause an endless loop.
        at = out.find(mark, at + value->size());
        if (value + 1 != values.end())
            ++value;
    }
    return out;
}

std::string cabviewFilled(int32_t id, const std::string& value)
{
    return cabviewFilled(RingString(id), {value});
}

std::string cabviewText(HWND dialog, int id)
{
    const HWND control = GetDlgItem(dialog, id);
    // One character more than the length leaves room for the terminator; an empty or absent
    // control gives a buffer of one zero and so an empty result.
    std::string text(static_cast<size_t>(std::max(GetWindowTextLength(control), 0)) + 1, '\0');
    GetWindowText(control, text.data(), static_cast<int>(text.size()));
    // GetWindowTextLength may report more than the text really has, so the string is cut at the
    // terminator that was written.
    text.resize(text.find('\0'));
    return text;
}

// GetWindowRect answers in screen coordinates, but MoveWindow places a child in its parent's
// client coordinates, so cabviewGrow and cabviewShift both start from this converted rectangle.
RECT cabviewChildRect(HWND dialog, int id)
{
    RECT r{};
    const HWND control = GetDlgItem(dialog, id);
    GetWindowRect(control, &r);
    // The rectangle is passed as its two corner points, hence the count of 2.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// The top left corner stays in place and the size changes by dx and dy.
void cabviewGrow(HWND dialog, int id, int dx, int dy)
{
    const RECT r = cabviewChildRect(dialog, id);
    MoveWindow(GetDlgItem(dialog, id), r.left, r.top, r.right - r.left + dx, r.bottom - r.top + dy, TRUE);
}

// Moves the control sideways by dx and keeps its size and height on the dialog.
void cabviewShift(HWND dialog, int id, int dx)
{
    const RECT r = cabviewChildRect(dialog, id);
    MoveWindow(GetDlgItem(dialog, id), r.left + dx, r.top, r.right - r.left, r.bottom - r.top, TRUE);
}

void cabviewEnable(HWND dialog, int id, bool on)
{
    EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE);
}

bool cabviewNotInstalled(const tagCONNECTOR* patchport)
{
    return (patchport->wFlags & CONNECTOR_NOT_INSTALLED) != 0;
}

// In screen coordinates; the dialogs opened from here are given this point as their position.
POINT cabviewMouse()
{
    POINT at{};
    GetCursorPos(&at);
    return at;
}

// This is the smallest layout: fitToMainWindow widens the matrix and moves the right column from
// here. Model and comments share one place, and showHeader shows one of the two. SS_NOPREFIX keeps
// an ampersand in a record's text from being taken as a mnemonic.
PlatDialog cabviewTemplate()
{
    // Left edge of the column with the panel list and the patchport buttons, in dialog units; the
    // controls there are placed relative to it.
    constexpr int kRight = 340;
    return dlgtemplate_standard(
        CABVIEW_DIALOG, "Cabinet", 460, 300,
        {
            DlgLText("ID:", CABVIEW_IDC_NAME_LABEL, 7, 7, 64, 8),
            DlgLText("", CABVIEW_IDC_NAME, 74, 7, 180, 8, SS_NOPREFIX),
            DlgLText("Description", CABVIEW_IDC_DESCRIPTION_LABEL, 7, 19, 64, 8),
            DlgLText("", CABVIEW_IDC_DESCRIPTION, 74, 19, 180, 8, SS_NOPREFIX),
            DlgLText("Model:", CABVIEW_IDC_MODEL_LABEL, 7, 31, 64, 8),
            DlgLText("", CABVIEW_IDC_MODEL, 74, 31, 250, 8, SS_NOPREFIX),
            DlgLText("", CABVIEW_IDC_COMMENTS, 74, 31, 250, 8, SS_NOPREFIX),
            DlgLText("Serial Number:", CABVIEW_IDC_SERIAL_LABEL, 7, 43, 64, 8),
            DlgLText("", CABVIEW_IDC_SERIAL, 74, 43, 180, 8, SS_NOPREFIX),
            DlgLText("Graphical Position:", CABVIEW_IDC_POSITION_LABEL, 7, 55, 64, 8),
            DlgLText("", CABVIEW_IDC_POSITION, 74, 55, 180, 8, SS_NOPREFIX),
            DlgPushButton("In&fo...", CABVIEW_IDC_INFO, kRight, 7, 55, 14, WS_TABSTOP),
            DlgPushButton("&Edit...", CABVIEW_IDC_EDIT, kRight, 24, 55, 14, WS_TABSTOP),
            DlgGroupBox("Patchports for panel %s %s", CABVIEW_IDC_MATRIX_GROUP, 7, 70, 326, 223),
            DlgAutoRadioButton("&Front", CABVIEW_IDC_FRONT, 14, 82, 40, 10, WS_GROUP | WS_TABSTOP),
            DlgAutoRadioButton("&Back", CABVIEW_IDC_BACK, 58, 82, 40, 10),
            DlgLText("Panel size is %d X %d", CABVIEW_IDC_SIZE, 106, 83, 90, 8),
            DlgLText("Patchports are sequenced %s first", CABVIEW_IDC_SEQUENCE, 198, 83, 130, 8),
            DlgControl("", CABVIEW_IDC_MATRIX, PPMATRIX_CLASS, WS_TABSTOP | WS_GROUP | WS_BORDER, 14, 96, 312, 190),
            DlgLText("Panels", CABVIEW_IDC_PANELS_LABEL, kRight, 70, 50, 8),
            DlgListBox(CABVIEW_IDC_PANELS, kRight, 80, 50, 82, LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP),
            DlgPushButton("A&ttributes...", CABVIEW_IDC_PANEL_ATTRIBUTES, kRight + 56, 80, 57, 14, WS_TABSTOP),
            DlgPushButton("&Add...", CABVIEW_IDC_ADD_PANELS, kRight + 56, 97, 57, 14, WS_TABSTOP),
            DlgPushButton("&Remove", CABVIEW_IDC_REMOVE_PANEL, kRight + 56, 114, 57, 14, WS_TABSTOP),
            DlgPushButton("Move &Up", CABVIEW_IDC_MOVE_UP, kRight + 56, 131, 57, 14, WS_TABSTOP),
            DlgPushButton("Move &Down", CABVIEW_IDC_MOVE_DOWN, kRight + 56, 148, 57, 14, WS_TABSTOP),
            DlgGroupBox("Patchport detail", CABVIEW_IDC_DETAIL_GROUP, kRight, 170, 113, 123),
            DlgAutoCheckBox("Show &Back", CABVIEW_IDC_SHOW_OTHER_SIDE, kRight + 6, 182, 100, 10, WS_TABSTOP),
            DlgAutoCheckBox("Show E&ntire Link", CABVIEW_IDC_SHOW_ENTIRE_LINK, kRight + 6, 195, 100, 10, WS_TABSTOP),
            DlgAutoCheckBox("Show C&ables", CABVIEW_IDC_SHOW_CABLES, kRight + 6, 208, 100, 10, WS_TABSTOP),
            DlgPushButton("&Connect...", CABVIEW_IDC_CONNECT, kRight + 6, 224, 49, 14, WS_TABSTOP),
            DlgPushButton("&Disconnect", CABVIEW_IDC_DISCONNECT, kRight + 58, 224, 49, 14, WS_TABSTOP),
            DlgPushButton("&Attributes...", CABVIEW_IDC_ATTRIBUTES, kRight + 6, 242, 49, 14, WS_TABSTOP),
            DlgPushButton("Link...", CABVIEW_IDC_FIBER_LINK, kRight + 58, 242, 49, 14, WS_TABSTOP),
            DlgPushButton("&Locate", CABVIEW_IDC_LOCATE, kRight + 6, 260, 49, 14, WS_TABSTOP),
        },
        DlgButtonRow{kRight + 62, 7, 17, false});
}

} // namespace

CabinetDialog::CabinetDialog() : WinDialog(CABVIEW_HELP, kCabviewAccessKind) {}

// Valid after a view has ended; onInitDialog clears the flag, so the answer concerns the view
// opened last.
bool CabinetDialog::wasLocated()
{
    return g_cabviewLocated;
}

bool CabinetDialog::run(HWND parent, tagCABINET* shown)
{
    RECORD_CHECK(shown, TYPE_CABINET);
    record_ = shown;
    // The template contains a control of this window class, so the class has to exist before
    // doModal creates the dialog.
    PatchportMatrix::registerClass();
    return doModal(parent, CABVIEW_DIALOG);
}

// Opens the cabinet that holds the patchport's panel, with that panel shown and the patchport
// selected. The patchport must belong to a panel.
bool CabinetDialog::runForPatchport(HWND parent, tagCONNECTOR* patchport)
{
    RECORD_CHECK(patchport, TYPE_CONNECTOR);
    RECORD_CHECK(patchport->lpPanel, TYPE_PANEL);
    // Set before run, because onInitDialog reads it while doModal is still in progress.
    startPatchport_ = patchport;
    return run(parent, patchport->lpPanel->lpCabinet);
}

const char* CabinetDialog::kindText(bool plural) const
{
    if (generalBox())
        return plural ? "General Box ports" : "General Box port";
    return plural ? "patchports" : "patchport";
}

// Puts the wording for the record's kind into the controls, marks included. It has to run before
// onInitDialog reads the texts with marks back, and before updateControls fills them.
void CabinetDialog::setKindTexts()
{
    const bool box = generalBox();
    SetWindowText(hwnd, box ? "General Box" : "Cabinet");
    SetDlgItemText(hwnd, CABVIEW_IDC_NAME_LABEL, box ? "Name:" : "ID:");
    SetDlgItemText(hwnd, CABVIEW_IDC_MODEL_LABEL, box ? "Comments:" : "Model:");
    SetDlgItemText(hwnd, CABVIEW_IDC_SERIAL_LABEL, box ? "" : "Serial Number:");
    // This title has no marks, so for a general box the panel's id and description do not appear
    // in it; a cabinet keeps the template's title.
    if (box)
        SetDlgItemText(hwnd, CABVIEW_IDC_MATRIX_GROUP, "Ports:");
    SetDlgItemText(hwnd, CABVIEW_IDC_SEQUENCE,
                   box ? "Ports are sequenced %s first" : "Patchports are sequenced %s first");
    SetDlgItemText(hwnd, CABVIEW_IDC_DETAIL_GROUP, box ? "Port detail" : "Patchport detail");
    SetDlgItemText(hwnd, CABVIEW_IDC_DESCRIPTION_LABEL, "Description");
    SetDlgItemText(hwnd, CABVIEW_IDC_POSITION_LABEL, "Graphical Position:");
    SetDlgItemText(hwnd, CABVIEW_IDC_SIZE, "Panel size is %d X %d");
    SetDlgItemText(hwnd, CABVIEW_IDC_PANELS_LABEL, "Panels");
}

// The order matters: the texts are set and read back, the size is fitted, the list is filled and a
// panel thereby selected, and then showPanel can put that panel into the matrix. updateControls
// comes last, as it depends on the panel, the side and the selection.
BOOL CabinetDialog::onInitDialog(HWND)
{
    ScopedCursor wait(kCabviewWaitCursor);
    RECORD_CHECK(record_, TYPE_CABINET);
    setKindTexts();
    g_cabviewLocated = false;
    // The matrix window was created with the dialog from its class name, so the object behind it
    // is looked up here; the methods below use it without a further test.
    matrix_ = dynamic_cast<PatchportMatrix*>(WinControl::fromHwnd(GetDlgItem(hwnd, CABVIEW_IDC_MATRIX)));
    LOCALASSERT(matrix_ != nullptr);
    fitToMainWindow();
    // The side and the three show settings are held by PatchportMatrix for all views, so a new
    // view opens as the previous one was left.
    const bool front = PatchportMatrix::isFrontView();
    CheckRadioButton(hwnd, CABVIEW_IDC_FRONT, CABVIEW_IDC_BACK, front ? CABVIEW_IDC_FRONT : CABVIEW_IDC_BACK);
    CheckDlgButton(hwnd, CABVIEW_IDC_SHOW_OTHER_SIDE, PatchportMatrix::isShowOtherSide() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(hwnd, CABVIEW_IDC_SHOW_ENTIRE_LINK,
                   PatchportMatrix::isShowEntireLink() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(hwnd, CABVIEW_IDC_SHOW_CABLES, PatchportMatrix::isShowCables() ? BST_CHECKED : BST_UNCHECKED);
    side_ = front ? 0 : 1;
    // Saved with their marks, because updateControls overwrites the controls with filled texts and
    // needs the patterns again for the next panel.
    panelTitle_ = cabviewText(hwnd, CABVIEW_IDC_MATRIX_GROUP);
    sizeText_ = cabviewText(hwnd, CABVIEW_IDC_SIZE);
    sequenceText_ = cabviewText(hwnd, CABVIEW_IDC_SEQUENCE);
    showHeader();
    // Without a starting patchport the first panel is selected, if there is one.
    fillPanelList(startPatchport_ != nullptr ? startPatchport_->lpPanel : nullptr);
    char reverse[8] = {};
    GetPrivateProfileString(getINISectionName(), CABVIEW_REVERSE_BACK_KEY, "N", reverse, sizeof reverse,
                            getProfileName());
    // Exactly one letter, "Y" or "y", turns the setting on; "Yes" does not, nor does a missing
    // key, which reads as "N".
    reverseBack_ = (reverse[0] == 'Y' || reverse[0] == 'y') && reverse[1] == '\0';
    // Set before showPanel, which asks the matrix whether its columns are mirrored.
    matrix_->setReverseBack(reverseBack_);
    showPanel(startPatchport_);
    // Stores the starting patchport's selection, made by showPanel, in selection_.
    rememberSelection();
    updateControls();
    SetFocus(matrix_->getHwnd());
    // FALSE tells the dialog manager that the focus has been set here; with TRUE it would move the
    // focus to its own first choice.
    return FALSE;
}

// Enlarges the dialog towards the right and bottom edges of the main window, bounded by the
// screen. It does not move the top left corner, nor does it make the dialog smaller.
void CabinetDialog::fitToMainWindow()
{
    RECT main{};
    GetWindowRect(main_getMainHwnd(), &main);
    const RECT dialog = getWindowRect();
    // With a screen 1920 wide, the main window ending at 1000 and a check mark 15 wide, the limit
    // is 985; a dialog ending at 800 then grows by 185.
    const int right =
        std::min(GetSystemMetrics(SM_CXSCREEN), static_cast<int>(main.right)) - GetSystemMetrics(SM_CXMENUCHECK);
    const int bottom =
        std::min(GetSystemMetrics(SM_CYSCREEN), static_cast<int>(main.bottom)) - GetSystemMetrics(SM_CYMENUCHECK);
    // A dialog that already reaches past the limit gets 0 here and keeps its width.
    const int dx = std::max(0, right - static_cast<int>(dialog.right));
    const int dy = std::max(0, bottom - static_cast<int>(dialog.bottom));
    if (dx == 0 && dy == 0)
        return;
    moveWindow(dialog.left, dialog.top, dialog.right - dialog.left + dx, dialog.bottom - dialog.top + dy);
    cabviewGrow(hwnd, CABVIEW_IDC_MATRIX_GROUP, dx, dy);
    // These controls follow the right edge but keep their height on the dialog, so dy is not
    // applied to them.
    for (const int id : kCabviewRightControls)
        cabviewShift(hwnd, id, dx);
    // The matrix grows by the same amounts as the group box around it and so keeps its margins.
    cabviewGrow(hwnd, CABVIEW_IDC_MATRIX, dx, dy);
}

// Called at the start and again after an edit of the record, since the header controls hold copies
// of its texts.
void CabinetDialog::showHeader()
{
    SetDlgItemText(hwnd, CABVIEW_IDC_NAME, record_->szId);
    SetDlgItemText(hwnd, CABVIEW_IDC_DESCRIPTION, record_->szDescription);
    const bool box = generalBox();
    // The two controls lie on top of each other, so exactly one of them may be visible.
    ShowWindow(GetDlgItem(hwnd, CABVIEW_IDC_MODEL), box ? SW_HIDE : SW_SHOW);
    ShowWindow(GetDlgItem(hwnd, CABVIEW_IDC_COMMENTS), box ? SW_SHOW : SW_HIDE);
    if (box) {
        SetDlgItemText(hwnd, CABVIEW_IDC_COMMENTS, record_->szComments);
        // A general box keeps its type where a cabinet keeps its description.
        SetDlgItemText(hwnd, CABVIEW_IDC_SERIAL, record_->szDescription);
    } else {
        SetDlgItemText(hwnd, CABVIEW_IDC_MODEL, record_->szModel);
        SetDlgItemText(hwnd, CABVIEW_IDC_SERIAL, record_->szSerial);
    }
    // A stored position outside the suggested list is shown as an empty text instead of being
    // looked up.
    const int32_t position = record_->lGraphPos;
    SetDlgItemText(hwnd, CABVIEW_IDC_POSITION,
                   position >= 0 && position < cabinet_countSuggPos() ? cabinet_getSuggPosText(position) : "");
}

// The panel is taken from the item data that fillPanelList attaches to each entry; null when the
// list has no selection.
tagPANEL* CabinetDialog::selectedPanel() const
{
    const HWND list = GetDlgItem(hwnd, CABVIEW_IDC_PANELS);
    const auto index = static_cast<int>(SendMessage(list, LB_GETCURSEL, 0, 0));
    // LB_GETCURSEL answers LB_ERR, which is -1, without a selection.
    if (index < 0)
        return nullptr;
    return reinterpret_cast<tagPANEL*>(SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(index), 0));
}

// Rebuilds the list from the cabinet and chooses the selection in this order: the panel asked for,
// the one selected before, and last the entry now at the old index. It does not touch the matrix,
// so callers follow it with showPanel when the selected panel may have changed.
void CabinetDialog::fillPanelList(tagPANEL* select)
{
    const HWND list = GetDlgItem(hwnd, CABVIEW_IDC_PANELS);
    // Drawing is off while the list is refilled; the InvalidateRect at the end is needed because
    // switching it on again does not repaint the entries.
    SendMessage(list, WM_SETREDRAW, FALSE, 0);
    const auto previousIndex = static_cast<int>(SendMessage(list, LB_GETCURSEL, 0, 0));
    // Read before the reset, which loses the selection. After a removal this pointer is just
    // compared and not followed, so it may refer to a panel that has left the cabinet.
    tagPANEL* previous = selectedPanel();
    const auto top = static_cast<int>(SendMessage(list, LB_GETTOPINDEX, 0, 0));
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    int selectIndex = -1;
    int previousAt = -1;
    for (int32_t i = 0; i < cabinet_getPanelCount(record_); ++i) {
        tagPANEL* panel = cabinet_getPanel(record_, i);
        RECORD_CHECK(panel, TYPE_PANEL);
        const auto index = static_cast<int>(SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(panel->szId)));
        // Uses the index the list box returned, so the panel stays attached to its own entry
        // wherever that was put.
        SendMessage(list, LB_SETITEMDATA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(panel));
        if (panel == select)
            selectIndex = index;
        if (panel == previous)
            previousAt = index;
    }
    const int count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    // With the last of five panels removed, the old index 4 is clamped to 3, the new last entry.
    // An old index of -1 becomes 0, so a first filling selects the first panel. An empty list
    // keeps -1.
    int chosen = selectIndex >= 0 ? selectIndex : previousAt;
    if (chosen < 0 && count > 0)
        chosen = std::clamp(previousIndex, 0, count - 1);
    // An index of -1 clears the selection. The list box sends no LBN_SELCHANGE for a selection
    // made by message, so onCommand does not react to it.
    SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
    // A panel asked for is scrolled to the top; otherwise the list keeps its former scroll
    // position.
    SendMessage(list, LB_SETTOPINDEX, static_cast<WPARAM>(selectIndex >= 0 ? selectIndex : std::max(top, 0)), 0);
    SendMessage(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

// Puts the selected panel into the matrix, scrolls it and, when a patchport of that panel is
// given, selects its cell and brings it into view. Afterwards the patchports in selection_ are
// selected again. Callers run updateControls next, as the texts and buttons are not changed here.
void CabinetDialog::showPanel(tagCONNECTOR* patchport)
{
    ScopedCursor wait(kCabviewWaitCursor);
    tagPANEL* panel = selectedPanel();
    int row = 0;
    // Compared before setPanel, after which both would be the same panel. A change to another
    // panel starts from the column now at the left edge, while showing the same panel again starts
    // from column 0.
    int column = panel == matrix_->getPanel() ? 0 : matrix_->getFirstVisibleColumn();
    matrix_->setPanel(panel);
    // A patchport of some other panel has no cell in this grid and is ignored.
    if (patchport != nullptr && patchport->lpPanel == panel) {
        row = patchport_getRowInPanel(patchport);
        column = patchport_getColumnInPanel(patchport);
        if (matrix_->isMirrored()) {
            const int columns = matrix_->getColumnCount();
            // Mirrored columns count from the right: with 24 columns, column 3 stands in cell 20,
            // since 24 - 3 - 1 is 20.
            const int cell = columns - column - 1;
            matrix_->setCell(row, cell, true);
            column = std::max(0, columns - column - matrix_->getVisibleColumnCount() - 1);
            matrix_->scrollToRow(row);
            matrix_->scrollToColumn(column);
            // Where the grid counts its visible columns otherwise, the cell
            // is still brought into view.
            matrix_->ensureVisible(row, cell);
            column = matrix_->getFirstVisibleColumn();
        } else {
            matrix_->setCell(row, column, true);
        }
    }
    // The test keeps the limits below from becoming -1 for an empty grid. The column carried over
    // from a wider panel may not exist here: column 30 becomes 23 in a panel of 24 columns.
    if (matrix_->getRowCount() > 0 && matrix_->getColumnCount() > 0) {
        matrix_->scrollToRow(std::min(row, matrix_->getRowCount() - 1));
        matrix_->scrollToColumn(std::min(column, matrix_->getColumnCount() - 1));
        if (patchport != nullptr && patchport->lpPanel == panel) {
            const int c = patchport_getColumnInPanel(patchport);
            matrix_->ensureVisible(row, matrix_->isMirrored() ? matrix_->getColumnCount() - c - 1 : c);
        }
    }
    // Matching is by pointer, so patchports in selection_ that belong to another panel simply find
    // no cell.
    for (int r = 0; r < matrix_->getRowCount(); ++r)
        for (int c = 0; c < matrix_->getColumnCount(); ++c)
            if (std::find(selection_.begin(), selection_.end(),
                          reinterpret_cast<tagCONNECTOR*>(matrix_->getCellObject(r, c))) != selection_.end())
                matrix_->setCell(r, c, true);
}

// Must follow each change of the selection that showPanel is to restore later; the matrix's
// selection notification calls it for those made by the user.
void CabinetDialog::rememberSelection()
{
    matrix_->getSelectedPatchports(selection_);
}

// Returns a list of its own, so loops over it are not disturbed when refresh updates the matrix in
// between.
std::vector<tagCONNECTOR*> CabinetDialog::selectedPatchports() const
{
    std::vector<tagCONNECTOR*> selected;
    matrix_->getSelectedPatchports(selected);
    return selected;
}

// A connection belongs to one side of a patchport, so the questions and changes made from this
// view go through the side now shown: 0 for the front, 1 for the back.
ConnectionInterface CabinetDialog::sideInterface(tagCONNECTOR* patchport) const
{
    return ConnectionInterface(reinterpret_cast<tagPHYSOBJ*>(patchport), side_);
}

std::vector<ConnectionInterface> CabinetDialog::sideInterfaces(const std::vector<tagCONNECTOR*>& patchports) const
{
    std::vector<ConnectionInterface> sides;
    sides.reserve(patchports.size());
    for (tagCONNECTOR* patchport : patchports)
        sides.push_back(sideInterface(patchport));
    return sides;
}

// Brings the buttons and texts into line with the selected panel, the side and the selected
// patchports. It also computes mayConnect_ and mayDisconnect_, and onConnect relies on the first,
// so it has to run after each change of these.
void CabinetDialog::updateControls()
{
    ScopedCursor wait(kCabviewWaitCursor);
    cabviewEnable(hwnd, CABVIEW_IDC_ADD_PANELS, true);
    // Off until the loop below has found a connected patchport.
    cabviewEnable(hwnd, CABVIEW_IDC_LOCATE, false);
    const HWND list = GetDlgItem(hwnd, CABVIEW_IDC_PANELS);
    tagPANEL* panel = selectedPanel();
    const int index = static_cast<int>(SendMessage(list, LB_GETCURSEL, 0, 0));
    const int count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    cabviewEnable(hwnd, CABVIEW_IDC_MATRIX, panel != nullptr);
    cabviewEnable(hwnd, CABVIEW_IDC_PANEL_ATTRIBUTES, panel != nullptr);
    cabviewEnable(hwnd, CABVIEW_IDC_REMOVE_PANEL, panel != nullptr);
    // The first panel cannot go up nor the last one down; with a single panel both buttons are
    // off.
    cabviewEnable(hwnd, CABVIEW_IDC_MOVE_UP, panel != nullptr && index > 0);
    cabviewEnable(hwnd, CABVIEW_IDC_MOVE_DOWN, panel != nullptr && index < count - 1);
    if (panel != nullptr) {
        const int top = static_cast<int>(SendMessage(list, LB_GETTOPINDEX, 0, 0));
        RECT client{};
        GetClientRect(list, &client);
        // At least 1, because the next line divides by it.
        const int lineHeight = std::max(1, static_cast<int>(SendMessage(list, LB_GETITEMHEIGHT, 0, 0)));
        const int visible = std::max(1, static_cast<int>(client.bottom) / lineHeight);
        // Scrolls just far enough to show the selected entry: with 8 visible lines from 0 and
        // entry 10 selected, the new top is 10 - 8 + 1 = 3, which makes entry 10 the last line.
        if (index < top)
            SendMessage(list, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
        else if (index >= top + visible)
            SendMessage(list, LB_SETTOPINDEX, static_cast<WPARAM>(index - visible + 1), 0);
        // An empty description is left out together with its quotation marks.
        const std::string description =
            panel->szDescription[0] != '\0' ? std::string("\"") + panel->szDescription + "\"" : std::string();
        // Filled from the saved pattern and not from the control, whose marks are gone after the
        // first filling.
        SetDlgItemText(hwnd, CABVIEW_IDC_MATRIX_GROUP, cabviewFilled(panelTitle_, {panel->szId, description}).c_str());
        SetDlgItemText(
            hwnd, CABVIEW_IDC_SIZE,
            cabviewFilled(sizeText_,
                          {std::to_string(panel_getRowCount(panel)), std::to_string(panel_getColumnCount(panel))}, "%d")
                .c_str());
        SetDlgItemText(hwnd, CABVIEW_IDC_SEQUENCE,
                       cabviewFilled(sequenceText_, {panel_isSequencedRowFirst(panel) ? "row" : "column"}).c_str());
    } else {
        for (const int id : {CABVIEW_IDC_MATRIX_GROUP, CABVIEW_IDC_SIZE, CABVIEW_IDC_SEQUENCE})
            SetDlgItemText(hwnd, id, "");
    }
    // The check box names the side that is not shown, so its text changes with the view.
    SetDlgItemText(hwnd, CABVIEW_IDC_SHOW_OTHER_SIDE,
                   RingString(PatchportMatrix::isFrontView() ? MSGID_SHOW_BACK : MSGID_SHOW_FRONT));
    const std::vector<tagCONNECTOR*> selected = selectedPatchports();
    // Connecting needs every selected patchport to be installed and free on this side, whereas
    // disconnecting needs just one that is connected. One free and one connected patchport
    // together thus allow Disconnect but not Connect.
    mayConnect_ = !selected.empty();
    mayDisconnect_ = false;
    bool fiberLink = false;
    for (tagCONNECTOR* patchport : selected) {
        const ConnectionInterface ci = sideInterface(patchport);
        const bool connected = ci.isConnected();
        if (cabviewNotInstalled(patchport) || connected)
            mayConnect_ = false;
        mayDisconnect_ = mayDisconnect_ || connected;
        fiberLink = fiberLink || ci.getTamboLink() != nullptr;
    }
    cabviewEnable(hwnd, CABVIEW_IDC_ATTRIBUTES, !selected.empty());
    cabviewEnable(hwnd, CABVIEW_IDC_CONNECT, mayConnect_);
    cabviewEnable(hwnd, CABVIEW_IDC_DISCONNECT, mayDisconnect_);
    // Being connected is enough to offer Locate; whether the diagram can show the patchports is
    // tested in onLocate.
    if (mayDisconnect_)
        cabviewEnable(hwnd, CABVIEW_IDC_LOCATE, true);
    SetDlgItemText(hwnd, CABVIEW_IDC_FIBER_LINK, fiberLink ? "Fiber Link..." : "Link...");
    cabviewEnable(hwnd, CABVIEW_IDC_FIBER_LINK, fiberLink);
}

// For changes to connections or patchports, which leave the panel list and the header as they are.
// Changes to panels go through fillPanelList instead.
void CabinetDialog::refresh()
{
    changed_ = true;
    cancelToClose();
    matrix_->measure();
    updateControls();
}

// Answers 1 for the view's own controls and leaves the others, such as OK and Cancel, to
// WinDialog.
LRESULT CabinetDialog::onCommand(int id, HWND, int notificationCode)
{
    switch (id) {
    case CABVIEW_IDC_INFO:
        if (userflds_editUserData(hwnd, record_->lpUserFields, &record_->hdr) != 0) {
            changed_ = true;
            cancelToClose();
        }
        return 1;
    case CABVIEW_IDC_EDIT:
        if (main_editCabinet(hwnd, record_)) {
            changed_ = true;
            cancelToClose();
            // The edit may have changed any of the texts copied into the header.
            showHeader();
            matrix_->measure();
        }
        return 1;
    case CABVIEW_IDC_PANELS:
        if (notificationCode == LBN_SELCHANGE) {
            // Choosing the panel already shown does nothing, so its scroll position is kept.
            if (selectedPanel() != matrix_->getPanel()) {
                showPanel(nullptr);
                updateControls();
            }
        } else if (notificationCode == LBN_DBLCLK) {
            onPanelAttributes();
        }
        return 1;
    case CABVIEW_IDC_PANEL_ATTRIBUTES:
        onPanelAttributes();
        return 1;
    case CABVIEW_IDC_ADD_PANELS:
        onAddPanels();
        return 1;
    case CABVIEW_IDC_REMOVE_PANEL:
        onRemovePanel();
        return 1;
    case CABVIEW_IDC_MOVE_UP:
    case CABVIEW_IDC_MOVE_DOWN:
        onMovePanel(id == CABVIEW_IDC_MOVE_UP);
        return 1;
    case CABVIEW_IDC_FRONT:
    case CABVIEW_IDC_BACK:
        onViewChanged();
        return 1;
    case CABVIEW_IDC_SHOW_OTHER_SIDE:
    case CABVIEW_IDC_SHOW_ENTIRE_LINK:
    case CABVIEW_IDC_SHOW_CABLES:
        onShowSetting(id);
        return 1;
    case CABVIEW_IDC_MATRIX:
        // A double click connects without going through the Connect button, so it gets here even
        // while that button is disabled; onConnect makes its own tests for this reason.
        if (notificationCode == MATLIST_DOUBLE_CLICK) {
            onConnect();
        } else if (notificationCode == MATLIST_SELECTION_CHANGED) {
            // Stored first, so that a later showPanel restores this selection.
            rememberSelection();
            updateControls();
        }
        return 1;
    case CABVIEW_IDC_CONNECT:
        onConnect();
        return 1;
    case CABVIEW_IDC_DISCONNECT:
        onDisconnect();
        return 1;
    case CABVIEW_IDC_ATTRIBUTES:
        onPatchportAttributes();
        return 1;
    case CABVIEW_IDC_FIBER_LINK:
        onFiberLink();
        return 1;
    case CABVIEW_IDC_LOCATE:
        onLocate();
        return 1;
    default:
        return WinDialog::onCommand(id, nullptr, notificationCode);
    }
}

void CabinetDialog::onPanelAttributes()
{
    tagPANEL* panel = selectedPanel();
    if (panel == nullptr)
        return;
    const POINT at = cabviewMouse();
    if (!main_editPanelAttributes(hwnd, panel, at.x, at.y))
        return;
    changed_ = true;
    cancelToClose();
    // The panel stays selected while the list takes over an id that may have changed.
    fillPanelList(nullptr);
    // The matrix still has the old size at this point. A different number of rows or columns needs
    // the grid set up again; otherwise measuring it is enough and keeps the scroll position.
    if (panel_getRowCount(panel) != matrix_->getRowCount() || panel_getColumnCount(panel) != matrix_->getColumnCount())
        showPanel(nullptr);
    else
        matrix_->measure();
    updateControls();
}

void CabinetDialog::onAddPanels()
{
    const POINT at = cabviewMouse();
    if (!main_addPanels(hwnd, record_, at.x, at.y))
        return;
    changed_ = true;
    cancelToClose();
    fillPanelList(nullptr);
    // The selection stays on the panel shown before, so this applies when the cabinet had no panel
    // and the first new one has just been selected.
    if (selectedPanel() != matrix_->getPanel())
        showPanel(nullptr);
    updateControls();
}

// A panel with patchports still to be disconnected is refused before the question is asked. The
// view is updated after the unit of work has ended successfully, otherwise list and matrix stay as
// they are.
void CabinetDialog::onRemovePanel()
{
    tagPANEL* panel = selectedPanel();
    if (panel == nullptr)
        return;
    if (panel_countPatchportsToDisconnect(panel, 0, 0) != 0) {
        util_appMessageBox(cabviewFilled(MSGID_PANEL_TO_BE_DELETED_HAS, kindText(true)).c_str(), MB_OK | MB_ICONERROR);
        return;
    }
    if (gen_confirmDelete(hwnd, cabviewFilled(MSGID_PANEL, panel->szId).c_str()) != 1)
        return;
    if (!uow_start(__FILE_NAME__, __LINE__))
        return;
    panel_removeFromCabinet(panel);
    if (!uow_end(RingString(MSGID_DELETION_OF_PANEL)))
        return;
    changed_ = true;
    cancelToClose();
    // The removed panel is no longer found, so the entry that moved to its index is selected, or
    // the new last one. The matrix still refers to the removed panel until showPanel replaces it,
    // so that call is made without a test.
    fillPanelList(nullptr);
    showPanel(nullptr);
    updateControls();
}

void CabinetDialog::onMovePanel(bool up)
{
    tagPANEL* panel = selectedPanel();
    // The panel is tested first, so no unit of work is opened when there is nothing to move.
    if (panel == nullptr || !uow_start(__FILE_NAME__, __LINE__))
        return;
    if (up)
        panel_moveUp(panel);
    else
        panel_moveDown(panel);
    if (!uow_end(RingString(MSGID_CHANGES_TO_PANEL_ORDER)))
        return;
    changed_ = true;
    cancelToClose();
    // The moved panel is named so that the selection goes with it and repeated presses keep moving
    // the same panel.
    fillPanelList(panel);
    matrix_->measure();
    updateControls();
}

// Changes the side for both this dialog, in side_, and the matrix, in its front view setting; the
// two must agree, or the buttons would act on a side other than the one shown.
void CabinetDialog::onViewChanged()
{
    const int side = IsDlgButtonChecked(hwnd, CABVIEW_IDC_FRONT) == BST_CHECKED ? 0 : 1;
    if (side == side_)
        return;
    // Read before the change, because showPanel scrolls the matrix. In a mirrored grid the right
    // edge of the old view comes to lie at the left, so the new column is worked out from it.
    const int firstRow = matrix_->getFirstVisibleRow();
    const int rightEdge = matrix_->getFirstVisibleColumn() + matrix_->getVisibleColumnCount();
    side_ = side;
    PatchportMatrix::setFrontView(side == 0);
    // When the back is not mirrored, the cells stay where they are and just their contents change.
    if (!reverseBack_) {
        matrix_->measure();
    } else {
        showPanel(nullptr);
        if (matrix_->getRowCount() > 0 && matrix_->getColumnCount() > 0) {
            matrix_->scrollToRow(firstRow);
            matrix_->scrollToColumn(std::max(0, matrix_->getColumnCount() - rightEdge - 1));
        }
    }
    updateControls();
}

// The setting goes to PatchportMatrix and so also applies to views opened later. The cells are
// measured again because their contents change with it.
void CabinetDialog::onShowSetting(int id)
{
    const bool on = IsDlgButtonChecked(hwnd, id) == BST_CHECKED;
    if (id == CABVIEW_IDC_SHOW_OTHER_SIDE)
        PatchportMatrix::setShowOtherSide(on);
    else if (id == CABVIEW_IDC_SHOW_ENTIRE_LINK)
        PatchportMatrix::setShowEntireLink(on);
    else
        PatchportMatrix::setShowCables(on);
    matrix_->measure();
    updateControls();
}

// True when each patchport is the direct successor of the one before it in the panel's own
// numbering order. The list's order counts, a single patchport qualifies, and an empty list does
// not.
bool CabinetDialog::areConsecutive(const std::vector<tagCONNECTOR*>& patchports)
{
    if (patchports.empty())
        return false;
    const tagPANEL* panel = patchports.front()->lpPanel;
    const int rows = panel_getRowCount(panel);
    const int columns = panel_getColumnCount(panel);
    const bool rowFirst = panel_isSequencedRowFirst(panel);
    for (size_t i = 1; i < patchports.size(); ++i) {
        // Starts at the previous patchport and steps to the cell that follows it. In a row-first
        // panel of 2 rows and 12 columns, row 0, column 11 is followed by row 1, column 0.
        int row = patchport_getRowInPanel(patchports[i - 1]);
        int column = patchport_getColumnInPanel(patchports[i - 1]);
        if (rowFirst) {
            if (++column == columns) {
                column = 0;
                ++row;
            }
        } else if (++row == rows) {
            row = 0;
            ++column;
        }
        // The bounds are tested first, since the step from the panel's last cell leads outside it.
        // A patchport of another panel fails the comparison, as the cell is looked up in the first
        // one's panel.
        if (row >= rows || column >= columns || panel_getPatchport(panel, row, column) != patchports[i])
            return false;
    }
    return true;
}

void CabinetDialog::onConnect()
{
    const std::vector<tagCONNECTOR*> selected = selectedPatchports();
    if (selected.empty()) {
        gen_messageWarning(RingString(MSGID_NO_ITEM_IS_SELECTED));
        return;
    }
    const bool several = selected.size() > 1;
    // Tested before mayConnect_, which is false for this reason too but would lead to the message
    // about existing connections.
    if (std::any_of(selected.begin(), selected.end(), cabviewNotInstalled)) {
        gen_messageWarning(
            cabviewFilled(several ? MSGID_NOT_ALL_OF_SELECTED_ARE : MSGID_SELECTED_IS_NOT_INSTALLED, kindText(several))
                .c_str());
        return;
    }
    if (!mayConnect_) {
        gen_messageWarning(
            cabviewFilled(several ? MSGID_ONE_OR_MORE_OF_SELECTED : MSGID_SELECTED_IS_ALREADY_CONNECTED_ON,
                          kindText(several))
                .c_str());
        return;
    }
    // The first dialog is offered the whole selection. If it neither handled all of it nor was
    // cancelled, each remaining patchport gets a dialog of its own: with three selected, the
    // second run is given the second one alone.
    for (size_t i = 0; i < selected.size(); ++i) {
        SelectPatchportTargetsDialog targets;
        bool all = false;
        bool cancelled = false;
        const int made = i == 0
                             ? targets.run(hwnd, sideInterfaces(selected), areConsecutive(selected), &all, &cancelled)
                             : targets.run(hwnd, {sideInterface(selected[i])}, false, &all, &cancelled);
        // Refreshed after each dialog that made connections, so the matrix is up to date behind
        // the next one.
        if (made != 0)
            refresh();
        if (all || cancelled)
            break;
    }
}

bool CabinetDialog::ask(const std::string& question) const
{
    MessageBeep(MB_ICONQUESTION);
    return MessageBox(hwnd, question.c_str(), main_getCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// Unconnected patchports in the selection are passed over, and the rest are disconnected in one
// unit of work, all of them or none.
void CabinetDialog::onDisconnect()
{
    const std::vector<tagCONNECTOR*> selected = selectedPatchports();
    if (selected.empty()) {
        gen_messageWarning(RingString(MSGID_NO_ITEM_IS_SELECTED));
        return;
    }
    const bool several = selected.size() > 1;
    std::vector<ConnectionInterface> connected;
    for (tagCONNECTOR* patchport : selected)
        if (sideInterface(patchport).isConnected())
            connected.push_back(sideInterface(patchport));
    if (connected.empty()) {
        gen_messageWarning(
            cabviewFilled(several ? MSGID_NONE_OF_SELECTED_IS_CONNECTED : MSGID_SELECTED_IS_NOT_CONNECTED_ON,
                          kindText(several))
                .c_str());
        return;
    }
    // One question covers the whole selection, however many of its connections are marked
    // permanent; No ends the operation.
    if (std::any_of(connected.begin(), connected.end(),
                    [](const ConnectionInterface& ci) { return ci.isPermanentlyConnected(); }) &&
        !ask(cabviewFilled(several ? MSGID_AT_LEAST_ONE_OF_SELECTED : MSGID_SELECTED_IS_MARKED_AS_PERMANENTLY,
                           kindText(several))))
        return;
    // With a logical connection on both sides of a patchport, the patchport is a link in a longer
    // chain, which the disconnection would break, so this is confirmed separately.
    const bool breaksLink = std::any_of(selected.begin(), selected.end(), [this](tagCONNECTOR* patchport) {
        const ConnectionInterface ci = sideInterface(patchport);
        return ci.hasLogicalConnection() && ci.getOtherSideOfPatchport().hasLogicalConnection();
    });
    if (breaksLink && !ask(several ? cabviewFilled(kCabviewFiberLinkPlural, {kindText(true)})
                                   : cabviewFilled(MSGID_THIS_DISCONNECT_INVOLVES_REMOVING_ONE, kindText(false))))
        return;
    ScopedCursor wait(kCabviewWaitCursor);
    // Started after the last question, so an answer of No leaves nothing to back out.
    if (!uow_start(__FILE_NAME__, __LINE__))
        return;
    for (const ConnectionInterface& ci : connected) {
        if (!disconnectPatchport(ci, hwnd)) {
            // A failure part way through also undoes the disconnections already made in this loop.
            uow_backout();
            return;
        }
    }
    uow_markForBuild();
    if (uow_end(RingString(generalBox() ? MSGID_DISCONNECT_GENERAL_BOX_PORTS : MSGID_DISCONNECT_PATCHPORTS)))
        refresh();
}

// Works like onConnect: the first dialog gets the whole selection, and unless it was applied to
// all or cancelled, the others follow one by one.
void CabinetDialog::onPatchportAttributes()
{
    const std::vector<tagCONNECTOR*> selected = selectedPatchports();
    if (selected.empty())
        return;
    POINT at = cabviewMouse();
    for (size_t k = 0; k < selected.size(); ++k) {
        PatchportAttributesDialog attributes;
        attributes.setCentre(at.x, at.y);
        const PatchportAttributesOutcome outcome =
            k == 0 ? attributes.run(hwnd, selected) : attributes.run(hwnd, {selected[k]});
        // The centre is carried over, so the next dialog opens where the user left this one.
        at = attributes.getCentre();
        if (outcome.changed)
            refresh();
        if (outcome.appliedToAll || outcome.cancelled)
            break;
    }
}

// Opens the link dialog for each selected patchport that has a link, one after the other, until
// one of them ends without success.
void CabinetDialog::onFiberLink()
{
    for (tagCONNECTOR* patchport : selectedPatchports()) {
        tagTAMBOLINK* link = patchport_getTamboLink(patchport);
        if (link == nullptr)
            continue;
        if (!tambolink_runTamboLinkDialog(hwnd, link))
            return;
        refresh();
    }
}

void CabinetDialog::onLocate()
{
    const std::vector<tagCONNECTOR*> selected = selectedPatchports();
    // Changes made in this view are brought into the diagram before anything is looked for in it.
    if (changed_)
        diagram_build();
    for (tagCONNECTOR* patchport : selected) {
        // A patchport with neither a superior nor a subordinate logical connection cannot be
        // located. The first such one is named and the view stays open, with nothing located for
        // the others either.
        if (cmInt_logSuper(patchport) == nullptr && cmInt_logSub(patchport) == nullptr) {
            util_appMessageBox(cabviewFilled(kCabviewNotLocatable, {patchport_szLabel(patchport)}).c_str(),
                               MB_OK | MB_ICONERROR);
            return;
        }
    }
    if (selected.empty())
        return;
    OclTemplate<tagCONNECTOR> objects(32);
    for (tagCONNECTOR* patchport : selected)
        objects.add(patchport);
    locateObjects(hwnd, objects.getOcl());
    // Set just before the view closes, so it stays false on each path that returns early.
    g_cabviewLocated = true;
    EndDialog(hwnd, 0);
}

bool main_showCabinet(HWND parent, tagCABINET* record)
{
    CabinetDialog dialog;
    return dialog.run(parent, record);
}

bool main_showPatchport(HWND parent, tagCONNECTOR* patchport)
{
    CabinetDialog dialog;
    return dialog.runForPatchport(parent, patchport);
}

void cabview_registerTemplate(HINSTANCE module)
{
    // Has to be done before a view is opened, since run refers to the template by its dialog id.
    plat_registerDialog(module, cabviewTemplate());
}
