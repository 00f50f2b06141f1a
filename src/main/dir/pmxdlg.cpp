// The port matrix editor's frame: its template, opening on the edit session,
// the notifications of its five controls and the selection rules between
// them, the buttons, the port tips, deactivation and the splitter's mouse.
// Its editing commands are in pmxedit.cpp.
#include "main/dir/portmatrixdlg.h"

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>

#include <algorithm>
#include <cstdio>

#include "di/dircfg.h"
#include "di/dirsoc.h"
#include "di/objbar.h"
#include "dirsmall.h"
#include "hi/hswitch.h"
#include "main/connect/portcells.h"
#include "main/dir/dcfgdraw.h"
#include "main/dlgtemplate.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/recordcheck.h"
#include "objs/records_dir.h"
#include "objs/records_host.h"
#include "objs/utilwin.h"

namespace {

// The switch number is printed as at least two upper-case hexadecimal digits, so 10 shows as 0A.
// The l in the format is why the caller casts the number to unsigned long.
constexpr char PMX_CAPTION[] = "Edit Port Matrix %s for Switch %2.2lX";

// The five matrix controls are named by window class, so pmxdlg_registerWindowClasses has to run
// before the dialog is created.
PlatDialog portMatrixTemplate()
{
    // Only the first radio button of each set carries this style. WS_GROUP there marks where the
    // set starts, which is what lets the arrow keys move within one set.
    constexpr DWORD group = WS_GROUP | WS_TABSTOP;
    std::vector<PlatDialogItem> items{
        DlgLText("Description:", -1, 6, 6, 44, 8),
        DlgLText("", PMX_IDC_DESCRIPTION, 52, 6, 150, 8),
        DlgLText("Default connection state:", -1, 208, 6, 88, 8),
        DlgLText("", PMX_IDC_DEFAULT_STATE, 298, 6, 44, 8),
        DlgControl("", PMX_IDC_ATTR_HEADER, PORTCELLS_ATTR_LEGEND_CLASS, 0, 22, 20, 120, 18),
        DlgControl("", PMX_IDC_STRIP, PORTCELLS_LEGEND_CLASS, 0, 146, 20, 190, 18),
        DlgControl("", PMX_IDC_NUMBERS, PORTCELLS_NUMBERS_CLASS, 0, 6, 40, 14, 210),
        DlgControl("", PMX_IDC_ATTRIBUTES, PORTCELLS_ATTRIBUTES_CLASS, WS_TABSTOP, 22, 40, 120, 210),
        DlgControl("", PMX_IDC_MATRIX, PORTCELLS_MATRIX_CLASS, WS_TABSTOP, 146, 40, 190, 210),
        DlgPushButton("&Edit Port...", PMX_IDC_EDIT_PORT, 344, 20, 70, 14, WS_TABSTOP),
        DlgPushButton("&Allow", PMX_IDC_ALLOW, 344, 38, 70, 14, WS_TABSTOP),
        DlgPushButton("&Prohibit", PMX_IDC_PROHIBIT, 344, 54, 70, 14, WS_TABSTOP),
        DlgPushButton("&Default", PMX_IDC_DEFAULT, 344, 70, 70, 14, WS_TABSTOP),
        DlgGroupBox("Show", PMX_IDC_FILTER_GROUP, 340, 88, 78, 82),
        DlgRadioButton("A&ll Ports", PMX_IDC_FILTER_ALL, 346, 98, 66, 10, group),
        DlgRadioButton("&Connected", PMX_IDC_FILTER_CONNECTED, 346, 110, 66, 10),
        DlgRadioButton("Dia&gram", PMX_IDC_FILTER_DIAGRAM, 346, 122, 66, 10),
        DlgRadioButton("Exception&s", PMX_IDC_FILTER_EXCEPTIONS, 346, 134, 66, 10),
        DlgPushButton("Sho&w Related", PMX_IDC_RELATED, 346, 150, 66, 14, WS_TABSTOP),
        DlgGroupBox("Sort by", PMX_IDC_SORT_GROUP, 340, 174, 78, 48),
        DlgRadioButton("Port add&ress", PMX_IDC_SORT_ADDRESS, 346, 184, 66, 10, group),
        DlgRadioButton("Port na&me", PMX_IDC_SORT_NAME, 346, 196, 66, 10),
        DlgRadioButton("Connec&tion text", PMX_IDC_SORT_CONNECTION, 346, 208, 70, 10),
        DlgGroupBox("View", PMX_IDC_VIEW_GROUP, 340, 226, 78, 36),
        DlgRadioButton("CHPIDs on t&op", PMX_IDC_VIEW_CHANNEL, 346, 236, 66, 10, group),
        DlgRadioButton("S&ymmetrical", PMX_IDC_VIEW_SYMMETRICAL, 346, 248, 66, 10),
        DlgAutoCheckBox("Expanded colum&ns", PMX_IDC_EXPANDED, 340, 266, 78, 10, WS_TABSTOP),
        DlgDefPushButton("Save and E&xit", IDOK, 6, 282, 60, 14, WS_TABSTOP),
        DlgPushButton("Sa&ve As...", PMX_IDC_SAVE_AS, 70, 282, 56, 14, WS_TABSTOP),
        DlgPushButton("Act&ivate", PMX_IDC_ACTIVATE, 130, 282, 56, 14, WS_TABSTOP),
        DlgPushButton("De&fault Port Names", PMX_IDC_DEFAULT_NAMES, 190, 282, 80, 14, WS_TABSTOP),
        DlgPushButton("Cancel", IDCANCEL, 274, 282, 56, 14, WS_TABSTOP),
        DlgPushButton("&Help", PMX_IDC_HELP, 334, 282, 56, 14, WS_TABSTOP),
    };
    return PlatDialog{PMX_DIALOG,
                      0,
                      "Edit Port Matrix",
                      DLGTEMPLATE_STYLE,
                      0,
                      0,
                      424,
                      302,
                      std::move(items),
                      DLGTEMPLATE_FONT,
                      DLGTEMPLATE_FONT_SIZE};
}

// The state is a character code. A value other than the three trips the assertion and otherwise
// shows as empty text.
const char* pmxDefaultStateText(uint32_t state)
{
    switch (state) {
    case 'A':
        return "Allowed";
    case 'N':
        return "None";
    case 'P':
        return "Prohibited";
    default:
        LOCALASSERT(!"a default connection state is A, N or P");
        return "";
    }
}

// Gets the C++ object behind a dialog control. The dynamic_cast gives null if the window belongs
// to another class, so a template and a type that disagree show up here. The dialog does not own
// the result.
template <typename Control> Control* pmxControl(HWND dialog, int id)
{
    auto* control = dynamic_cast<Control*>(WinControl::fromHwnd(GetDlgItem(dialog, id)));
    // The template makes all five.
    LOCALASSERT(control != nullptr);
    return control;
}

void pmxEnable(HWND dialog, int id, bool on)
{
    EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE);
}

} // namespace

void pmxdlg_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, portMatrixTemplate());
}

// Called on every opening of the editor, so the same class names are handed to registerWindowClass
// again the second time.
void pmxdlg_registerWindowClasses()
{
    WinControl::registerWindowClass(PORTCELLS_ATTRIBUTES_CLASS, &PortAttributes::create);
    WinControl::registerWindowClass(PORTCELLS_ATTR_LEGEND_CLASS, &PortAttrLegend::create);
    WinControl::registerWindowClass(PORTCELLS_NUMBERS_CLASS, &PortNumberLegend::create);
    WinControl::registerWindowClass(PORTCELLS_MATRIX_CLASS, &PortMatrix::create);
    WinControl::registerWindowClass(PORTCELLS_LEGEND_CLASS, &MatrixLegend::create);
}

bool main_editPortMatrix(HWND owner, tagHSWITCHCONFIG* config)
{
    RECORD_CHECK(config, TYPE_HSWITCHCONFIG);
    pmxdlg_registerWindowClasses();
    PortMatrixDialog dialog(config);
    return dialog.run(owner);
}

PortMatrixDialog::PortMatrixDialog(tagHSWITCHCONFIG* config) : WinDialog(PMX_HELP, 0), config_(config) {}

PortMatrixDialog::~PortMatrixDialog() = default;

bool PortMatrixDialog::run(HWND owner)
{
    return doModal(owner, PMX_DIALOG);
}

BOOL PortMatrixDialog::onInitDialog(HWND focusControl)
{
    // Ends the dialog with 0 if the edit session does not start. The controls are then never
    // looked up, and initialised_ stays false for onDestroy to see.
    if (!initialise()) {
        EndDialog(hwnd, 0);
        return FALSE;
    }
    return WinDialog::onInitDialog(focusControl);
}

// Builds the dialog's state in an order that matters: the edit session, then the controls, the
// measurements and settings, the cell sizes and scroll links, and last the filter that fills the
// lists. It returns false only when the session cannot be started.
bool PortMatrixDialog::initialise()
{
    ScopedCursor wait(PMX_WAIT_CURSOR);
    if (dircfg_startEdit(config_, hwnd) == 0)
        return false;
    editing_ = true;
    tagHSWITCH* hswitch = config_->lpHSwitch;
    matrix_.setDir(hswitch->lpDir);
    char caption[128] = {};
    std::snprintf(caption, sizeof caption, PMX_CAPTION, HSwitchConfig_getTaggedId(config_),
                  static_cast<unsigned long>(hswitch->ulSwitchNum));
    SetWindowText(hwnd, caption);
    SetDlgItemText(hwnd, PMX_IDC_DESCRIPTION, config_->szDescription);
    SetDlgItemText(hwnd, PMX_IDC_DEFAULT_STATE, pmxDefaultStateText(dircfg_getDefConnectionState()));

    // Everything below works through these pointers, so they are fetched first.
    findControls();
    const HDC dc = GetDC(hwnd);
    dcfg_createDrawingResources(dc);
    // The column widths must be known before getTotalWidth is used for the attribute list's cell
    // size further down.
    PortAttributes::computeColumnWidths(dc);
    ReleaseDC(hwnd, dc);
    measureGeometry();
    // The filter, sorting, view, column mode and saved width and position are all applied below,
    // so the settings are read before them.
    readSettings();
    measureColumnHeaders();
    // Sized for all candidate ports, whatever the filter then leaves.
    fitToPorts(static_cast<int>(pmxaxes_candidates().size()));

    const int columnWidth = dcfg_getMetric(DCFG_METRIC_COLUMN_WIDTH);
    const int rowHeight = dcfg_getMetric(DCFG_METRIC_ROW_HEIGHT);
    RECT client{};
    // The matrix shares its column width with the strip and its row height with the attribute and
    // number lists. Differing values would put cells and their labels out of line.
    matrixControl_->setCellSize(columnWidth, rowHeight, false);
    GetClientRect(strip_->getHwnd(), &client);
    // The strip is one row as tall as its window. The lower bound of 1 here, and in the two calls
    // below, keeps a cell from having no size when the window or the columns measure 0.
    strip_->setCellSize(columnWidth, std::max<int>(client.bottom, 1), false);
    strip_->linkHorizontalScroll(*matrixControl_);
    attributes_->setCellSize(std::max(PortAttributes::getTotalWidth(), 1), rowHeight, false);
    attributes_->linkVerticalScroll(*matrixControl_);
    GetClientRect(numbers_->getHwnd(), &client);
    numbers_->setCellSize(std::max<int>(client.right, 1), rowHeight, false);
    // Linked to the attribute list, which is itself linked to the matrix, so the three form a
    // chain for vertical scrolling.
    numbers_->linkVerticalScroll(*attributes_);
    applyStripHeight();

    CheckDlgButton(hwnd, PMX_IDC_EXPANDED, expanded_ ? BST_CHECKED : BST_UNCHECKED);
    CheckRadioButton(hwnd, PMX_IDC_SORT_ADDRESS, PMX_IDC_SORT_NAME, sort_);
    CheckRadioButton(hwnd, PMX_IDC_VIEW_CHANNEL, PMX_IDC_VIEW_SYMMETRICAL, view_);
    // Cleared before the first filter and before updateButtons, which keeps the related button
    // enabled while this is set.
    related_ = false;
    applyFilter(filter_);
    setAttributeWidth(savedWidth_);
    // Scrolls by sending the message a scroll bar would send. The position travels in the upper 16
    // bits of wParam, hence the cast to WORD. It comes after the width is set, as the position
    // refers to a list of that width.
    SendMessage(attributes_->getHwnd(), WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(savedPosition_)), 0);
    // No port has the number -1, so the first hot cell counts as a change and gets its tip.
    stripTipPort_ = -1;
    numbersTipPort_ = -1;
    updateStripTip();
    updateNumbersTip();
    updateButtons();
    initialised_ = true;
    return true;
}

void PortMatrixDialog::findControls()
{
    matrixControl_ = pmxControl<PortMatrix>(hwnd, PMX_IDC_MATRIX);
    strip_ = pmxControl<MatrixLegend>(hwnd, PMX_IDC_STRIP);
    attributes_ = pmxControl<PortAttributes>(hwnd, PMX_IDC_ATTRIBUTES);
    header_ = pmxControl<PortAttrLegend>(hwnd, PMX_IDC_ATTR_HEADER);
    numbers_ = pmxControl<PortNumberLegend>(hwnd, PMX_IDC_NUMBERS);
    // The control gets the address of the dialog's own matrix_, the same object that initialise()
    // has pointed at the director, so both see one matrix.
    matrixControl_->setConnectionMatrix(&matrix_);
}

LRESULT PortMatrixDialog::onDestroy()
{
    hideTips();
    // A dialog that gave up while opening holds no usable settings, and writing them would replace
    // the stored ones.
    if (initialised_)
        writeSettings();
    dcfg_releaseDrawingResources();
    return WinDialog::onDestroy();
}

// Has to follow each change of selection. Port buttons depend on selected attribute rows or strip
// columns, cell buttons on selected matrix cells. Saving under OK is off while the configuration
// is active, and Default is off when the default state is 'N'.
void PortMatrixDialog::updateButtons()
{
    const bool portsSelected = !selectedRowPorts(*attributes_).empty() || !selectedStripPorts().empty();
    pmxEnable(hwnd, PMX_IDC_EDIT_PORT, portsSelected);
    // Stays enabled without a selection while related ports are shown, so the button can still be
    // pressed in that state.
    pmxEnable(hwnd, PMX_IDC_RELATED, portsSelected || related_);
    const bool cellsSelected = matrixControl_->collectSelectedCells() > 0;
    pmxEnable(hwnd, PMX_IDC_ALLOW, cellsSelected);
    pmxEnable(hwnd, PMX_IDC_PROHIBIT, cellsSelected);
    pmxEnable(hwnd, PMX_IDC_DEFAULT, cellsSelected && dircfg_getDefConnectionState() != 'N');
    pmxEnable(hwnd, IDOK, !HSwitchConfig_isActive(config_));
}

PortList PortMatrixDialog::selectedRowPorts(MatrixList& list)
{
    PortList ports;
    // Collecting comes first, because getSelectedCell indexes the cells it gathered. The object of
    // column 0 is the row's port number.
    const int n = list.collectSelectedCells();
    for (int i = 0; i < n; ++i)
        ports.push_back(static_cast<int32_t>(list.getCellObject(list.getSelectedCell(i).row, 0)));
    return ports;
}

PortList PortMatrixDialog::selectedStripPorts()
{
    PortList ports;
    const int n = strip_->collectSelectedCells();
    // The strip has a single row, so a selected cell's column alone gives the port.
    for (int i = 0; i < n; ++i)
        ports.push_back(static_cast<int32_t>(strip_->getCellObject(0, strip_->getSelectedCell(i).column)));
    return ports;
}

// Goes by control id and leaves out the attribute header, which is not one of the lists with a
// selection.
void PortMatrixDialog::clearSelectionsBut(int keep)
{
    for (MatrixList* list : std::initializer_list<MatrixList*>{matrixControl_, attributes_, numbers_, strip_})
        if (GetDlgCtrlID(list->getHwnd()) != keep)
            list->clearSelection();
}

// Mirrors the selected rows into the matrix and the number list. The other lists are cleared first
// and then filled again, so rows that were deselected disappear there too. With rows 2 and 5
// selected, exactly these two end up marked in all three.
void PortMatrixDialog::onAttributeSelection()
{
    clearSelectionsBut(PMX_IDC_ATTRIBUTES);
    for (int row = 0; row < attributes_->getRowCount(); ++row)
        if (attributes_->isCellSelected(row, 0)) {
            matrixControl_->selectRow(row, true);
            numbers_->selectRow(row, true);
        }
}

// Marks whole matrix columns. Attribute rows and numbers are cleared and stay so, which means the
// selected ports come from either the rows or the strip, not from both.
void PortMatrixDialog::onStripSelection()
{
    clearSelectionsBut(PMX_IDC_STRIP);
    for (int column = 0; column < strip_->getColumnCount(); ++column)
        if (strip_->isCellSelected(0, column))
            matrixControl_->selectColumn(column, true);
    updateStripTip();
}

void PortMatrixDialog::onNumberSelection()
{
    clearSelectionsBut(PMX_IDC_NUMBERS);
    for (int row = 0; row < numbers_->getRowCount(); ++row)
        if (numbers_->isCellSelected(row, 0)) {
            matrixControl_->selectRow(row, true);
            attributes_->selectRow(row, true);
        }
}

void PortMatrixDialog::onControlNotification(int id, int code)
{
    if (code == MATLIST_DOUBLE_CLICK) {
        // Posted and not called directly, so the control finishes its own mouse handling before a
        // command edits ports or changes cells. The toggle id has no button in the template and is
        // reached this way.
        PostMessage(hwnd, WM_COMMAND, id == PMX_IDC_MATRIX ? PMX_IDC_TOGGLE : PMX_IDC_EDIT_PORT, 0);
        return;
    }
    if (code == MATLIST_SELECTION_CHANGED) {
        switch (id) {
        case PMX_IDC_MATRIX:
            clearSelectionsBut(PMX_IDC_MATRIX);
            break;
        case PMX_IDC_ATTRIBUTES:
            onAttributeSelection();
            break;
        case PMX_IDC_STRIP:
            onStripSelection();
            break;
        // onCommand passes on only four ids, so what is left here is the number list.
        default:
            onNumberSelection();
            break;
        }
        // Comes after the handlers above, since it reads the selections they have just brought
        // into line.
        updateButtons();
        return;
    }
    if (code == MATLIST_SCROLLED_HORIZONTALLY && id == PMX_IDC_ATTRIBUTES) {
        // The header has no scrolling of its own and is shifted by the attribute list's origin to
        // stay above its columns.
        header_->setOffset(attributes_->getViewportOrigin().x);
        return;
    }
    if (code == MATLIST_HOT_CELL_CHANGED && id == PMX_IDC_STRIP)
        updateStripTip();
    if (code == MATLIST_HOT_CELL_CHANGED && id == PMX_IDC_NUMBERS)
        updateNumbersTip();
}

LRESULT PortMatrixDialog::onCommand(int id, HWND controlWindow, int notificationCode)
{
    switch (id) {
    case PMX_IDC_MATRIX:
    case PMX_IDC_ATTRIBUTES:
    case PMX_IDC_STRIP:
    case PMX_IDC_NUMBERS:
        // A command without a control window did not come from a control, so its code is no list
        // notification and is dropped.
        if (controlWindow != nullptr)
            onControlNotification(id, notificationCode);
        return 0;
    case PMX_IDC_FILTER_ALL:
    case PMX_IDC_FILTER_CONNECTED:
    case PMX_IDC_FILTER_DIAGRAM:
    case PMX_IDC_FILTER_EXCEPTIONS:
        // The radio button's id itself serves as the filter value. Sorting and view below work the
        // same way, so the ids are also the values pmxaxes_filter and pmxaxes_sort switch on.
        applyFilter(id);
        return 0;
    case PMX_IDC_RELATED:
        showRelated();
        return 0;
    case PMX_IDC_SORT_ADDRESS:
    case PMX_IDC_SORT_NAME:
    case PMX_IDC_SORT_CONNECTION:
        chooseSort(id);
        return 0;
    case PMX_IDC_VIEW_CHANNEL:
    case PMX_IDC_VIEW_SYMMETRICAL:
        chooseView(id);
        return 0;
    case PMX_IDC_EXPANDED:
        toggleExpandedColumns();
        return 0;
    case PMX_IDC_ALLOW:
        changeSelectedPairs('A');
        return 0;
    case PMX_IDC_PROHIBIT:
        changeSelectedPairs('P');
        return 0;
    case PMX_IDC_DEFAULT:
        changeSelectedPairs('D');
        return 0;
    case PMX_IDC_TOGGLE:
        changeSelectedPairs(PMX_TOGGLE);
        return 0;
    case PMX_IDC_EDIT_PORT:
        editSelectedPorts();
        return 0;
    case PMX_IDC_DEFAULT_NAMES:
        setDefaultPortNames();
        return 0;
    case PMX_IDC_SAVE_AS:
        saveAs();
        return 0;
    case PMX_IDC_ACTIVATE:
        activate();
        return 0;
    default:
        // IDOK, IDCANCEL and the help button have no case above and are left to the base class.
        return WinDialog::onCommand(id, controlWindow, notificationCode);
    }
}

// Builds up to three lines: the name if there is one, the connection or a text saying there is
// none, and a dedicated partner reached through a chained director. For a named port with all
// three this reads "Name = ...", the connection text, then "Dedicated to ...".
std::string PortMatrixDialog::portTipText(int32_t port) const
{
    std::string text;
    const char* name = dircfg_getPortName(port);
    if (name != nullptr && *name != '\0')
        text = std::string("Name = ") + name + "\n";
    const tagDIRSOC* socket = dircfg_getPortDirSoc(port);
    if (socket == nullptr || !dirSoc_isConnected(socket))
        text += RingString(MSGID_NOT_CONNECTED_5329);
    else
        text += portcell_connectionText(port);
    if (socket == nullptr || socket->lpDirPL == nullptr || socket->lpDirPL->type != TYPE_DIRPORT)
        return text;
    // Follows the link to the port at its other end, takes the socket there and asks which socket
    // is dedicated to it. What is plugged into that one is the partner named in the tip. Each step
    // that finds nothing ends with the text gathered so far.
    const tagDIRPORT* chained = dirPort_findChainedDirPort(reinterpret_cast<const tagDIRPORT*>(socket->lpDirPL));
    if (chained == nullptr)
        return text;
    const tagDIRSOC* dedicated = dirSoc_getDedicatedDirSoc(dirPL_dirSoc(reinterpret_cast<const tagHEADER*>(chained)));
    if (dedicated == nullptr || !dirSoc_isLogicallyConnected(dedicated) || dedicated->lpDirPL == nullptr)
        return text;
    char partner[512] = {};
    connectionText(dedicated->lpDirPL, partner, sizeof partner);
    return text + "\nDedicated to " + partner;
}

void PortMatrixDialog::updateStripTip()
{
    const MatrixCell hot = strip_->getHotCell();
    if (hot.row < 0 || hot.column < 0) {
        stripTip_.hide();
        stripTipPort_ = -1;
        return;
    }
    const auto port = static_cast<int32_t>(strip_->getCellObject(0, hot.column));
    // The hot cell may be reported again for the same port; leaving here avoids building and
    // placing the same tip twice.
    if (port == stripTipPort_)
        return;
    stripTipPort_ = port;
    RECT client{};
    GetClientRect(strip_->getHwnd(), &client);
    const int width = strip_->getColumnWidth();
    // Centred under the column and moved by the scroll origin. With columns 20 wide, column 3 and
    // an origin of -40, x is 60 + 10 - 40 = 30. The point is in client coordinates until
    // ClientToScreen converts it.
    POINT at{width * hot.column + width / 2 + strip_->getViewportOrigin().x, client.bottom};
    ClientToScreen(strip_->getHwnd(), &at);
    stripTip_.show(portTipText(port), at.x, at.y);
}

void PortMatrixDialog::updateNumbersTip()
{
    const MatrixCell hot = numbers_->getHotCell();
    if (hot.row < 0 || hot.column < 0) {
        numbersTip_.hide();
        numbersTipPort_ = -1;
        return;
    }
    const auto port = static_cast<int32_t>(numbers_->getCellObject(hot.row, 0));
    if (port == numbersTipPort_)
        return;
    numbersTipPort_ = port;
    RECT client{};
    GetClientRect(numbers_->getHwnd(), &client);
    const int height = numbers_->getRowHeight();
    // Placed a little below the hot row. With rows 10 high, row 3 and an origin of -10, y is 30 -
    // 10 + 14 = 34, while the row itself ends at 30. Multiplying by 14 before dividing by 10 keeps
    // the fraction that integer division would lose.
    POINT at{client.right / 2, height * hot.row + numbers_->getViewportOrigin().y + height * 14 / 10};
    ClientToScreen(numbers_->getHwnd(), &at);
    numbersTip_.show(portTipText(port), at.x, at.y);
}

void PortMatrixDialog::hideTips()
{
    stripTip_.hide();
    numbersTip_.hide();
}

// Takes what concerns the splitter and passes everything else on, including button presses that
// miss it. Returning TRUE marks a message as dealt with.
LRESULT PortMatrixDialog::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Holds a position only for the mouse messages; the other cases do not use it.
    const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
    case WM_SETCURSOR:
        // wParam is the window under the pointer, so child controls keep their own cursors.
        if (reinterpret_cast<HWND>(wParam) == hwnd && LOWORD(lParam) == HTCLIENT) {
            POINT pointer{};
            // For this message lParam carries a hit-test code and not a position, so the pointer
            // has to be asked for.
            GetCursorPos(&pointer);
            ScreenToClient(hwnd, &pointer);
            if (dragging_ || PtInRect(&splitter_, pointer)) {
                SetCursor(LoadCursor(nullptr, IDC_SIZEWE));
                // A dialog procedure hands back its result through DWLP_MSGRESULT. TRUE there
                // stops further processing, which would otherwise set the normal cursor again.
                SetWindowLongPtr(hwnd, DWLP_MSGRESULT, TRUE);
                return TRUE;
            }
        }
        break;
    case WM_LBUTTONDOWN:
        if (onSplitterButtonDown(at, wParam))
            return TRUE;
        break;
    case WM_MOUSEMOVE:
        // WM_SETCURSOR is not sent while the mouse is captured, so the cursor is set here as well.
        // During a drag it keeps its shape even when the pointer has left the splitter.
        if (dragging_ || PtInRect(&splitter_, at))
            SetCursor(LoadCursor(nullptr, IDC_SIZEWE));
        if (dragging_) {
            onSplitterMove(at);
            return TRUE;
        }
        break;
    case WM_LBUTTONUP:
        if (dragging_) {
            onSplitterButtonUp();
            return TRUE;
        }
        break;
    case WM_ACTIVATE:
        // Activation messages can arrive before findControls has run, hence the test for null. The
        // tips are placed in screen coordinates and would otherwise stay up while another window
        // is in use.
        if (LOWORD(wParam) == WA_INACTIVE && matrixControl_ != nullptr) {
            SendMessage(matrixControl_->getHwnd(), WM_MOUSELEFT, 0, 0);
            hideTips();
        }
        break;
    default:
        break;
    }
    return WinDialog::handleMessage(message, wParam, lParam);
}
