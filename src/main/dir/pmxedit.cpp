// The port matrix editor's editing commands: the pair states (Allow,
// Prohibit, Default and the toggle of a double click), the port edits,
// proposed port names, Save As, Activate, and the two ways out: storing
// the working copy, or discarding it after asking.
#include <plat/controls.h>
#include <plat/msgbox.h>
#include <plat/wm.h>

#include <vector>

#include "di/bitmatrix.h"
#include "di/dircfg.h"
#include "di/distart.h"
#include "di/gen.h"
#include "hi/hswitch.h"
#include "main/connect/portcells.h"
#include "main/dir/dcfgdlgs.h"
#include "main/dir/portmatrixdlg.h"
#include "main/uow.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"

namespace {

constexpr char PMX_LOSE_CHANGES[] =
    "You are about to lose the changes you have made to this switch configuration. Is this what you want?\n\n"
    "Click Yes to discard your changes.\nClick No to continue editing this switch configuration.";

} // namespace

uint32_t pmx_toggledState(uint32_t defaultState, uint32_t state)
{
    // Under a default the toggle runs through the other two states and back
    // to the default; with none ('N') it alternates between allowed and
    // prohibited.
    switch (defaultState) {
    case 'A':
        return state == 'A' ? 'D' : state == 'P' ? 'A' : 'P';
    case 'P':
        return state == 'A' ? 'P' : state == 'P' ? 'D' : 'A';
    default:
        return state == 'A' ? 'P' : 'A';
    }
}

void pmx_changePairs(const std::vector<intptr_t>& cells, uint32_t state, ConnectionMatrix& matrix)
{
    const uint32_t defaultState = dircfg_getDefConnectionState();
    BitMatrix done(CMATRIX_PORTS, CMATRIX_PORTS);
    for (const intptr_t cell : cells) {
        const auto value = static_cast<uint32_t>(cell);
        const auto row = static_cast<int32_t>(value & 0xFFFF);
        const auto column = static_cast<int32_t>(value >> 16);
        // A pair is one state both ways: its mirror cell changes nothing more.
        if (done.test(column, row))
            continue;
        done.set(row, column, true);
        const uint32_t next =
            state == PMX_TOGGLE ? pmx_toggledState(defaultState, dircfg_getPortConnectionState(row, column)) : state;
        dircfg_setPortConnectionState(row, column, next);
        matrix.setDirty(row, column);
    }
}

void PortMatrixDialog::changeSelectedPairs(uint32_t state)
{
    const int n = matrixControl_->collectSelectedCells();
    if (n == 0)
        return;
    std::vector<intptr_t> cells;
    cells.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const MatrixCell cell = matrixControl_->getSelectedCell(i);
        cells.push_back(matrixControl_->getCellObject(cell.row, cell.column));
    }
    pmx_changePairs(cells, state, matrix_);
    InvalidateRect(matrixControl_->getHwnd(), nullptr, FALSE);
}

void PortMatrixDialog::portsChanged()
{
    matrix_.invalidate();
    InvalidateRect(attributes_->getHwnd(), nullptr, FALSE);
    InvalidateRect(matrixControl_->getHwnd(), nullptr, FALSE);
}

void PortMatrixDialog::editSelectedPorts()
{
    PortList ports = selectedRowPorts(*attributes_);
    if (ports.empty())
        ports = selectedStripPorts();
    for (size_t i = 0; i < ports.size(); ++i) {
        EditPortConfigDialog dialog;
        if (!dialog.run(hwnd, ports[i], i > 0))
            return;
        portsChanged();
    }
}

void PortMatrixDialog::setDefaultPortNames()
{
    OclTemplate<void> ports(attributes_->getRowCount() + 1);
    for (int row = 0; row < attributes_->getRowCount(); ++row)
        ports.add(reinterpret_cast<void*>(attributes_->getCellObject(row, 0)));
    dircfg_setDefaultPortNames(hwnd, ports.getOcl(), getGszHelpFileName());
    portsChanged();
}

void PortMatrixDialog::saveAs()
{
    SaveDircfgAsDialog dialog;
    if (dialog.run(hwnd, config_->lpHSwitch, config_->ulLocation))
        cancelToClose();
}

void PortMatrixDialog::activate()
{
    // The switch takes the matrix at once: no unit of work, and the session
    // goes on.
    dircfg_activate(hwnd);
}

void PortMatrixDialog::setControlsRedraw(bool on)
{
    for (const int id : {PMX_IDC_MATRIX, PMX_IDC_STRIP, PMX_IDC_ATTRIBUTES, PMX_IDC_ATTR_HEADER, PMX_IDC_NUMBERS}) {
        const HWND control = GetDlgItem(hwnd, id);
        SendMessage(control, WM_SETREDRAW, on ? TRUE : FALSE, 0);
        if (on)
            InvalidateRect(control, nullptr, TRUE);
    }
}

LRESULT PortMatrixDialog::onOK()
{
    // The switch's active matrix is not stored from here (the button is
    // disabled for it).
    if (HSwitchConfig_isActive(config_))
        return 0;
    setControlsRedraw(false);
    const bool inUpko = config_->ulLocation == HSWITCHCONFIG_IN_UPKO;
    if (!inUpko || uow_start(__FILE_NAME__, __LINE__)) {
        if (dircfg_endEdit(hwnd) != 0) {
            editing_ = false;
            // The session is closed either way: a unit the configuration
            // refuses at its end is backed out, and the editor ends without
            // having saved.
            const bool ended = !inUpko || uow_end(RingString(MSGID_EDIT_SWITCH_CONFIGURATION_3602)) != 0;
            EndDialog(hwnd, ended ? 1 : result);
            return 0;
        }
        if (inUpko)
            uow_backout();
    }
    setControlsRedraw(true);
    return 0;
}

LRESULT PortMatrixDialog::onCancel()
{
    if (editing_ && dircfg_workAreaHasChanged()) {
        int pressed = 0;
        gen_messageBox(&pressed, hwnd, PMX_LOSE_CHANGES, oglobals_getAppName(), MB_YESNO | MB_ICONQUESTION);
        if (pressed != IDYES)
            return 0;
    }
    if (editing_)
        dircfg_cancelEdit();
    editing_ = false;
    // After a Save As the editor ends as having saved.
    EndDialog(hwnd, result);
    return 0;
}
