// Stand-ins of the controller structure dialogs still to be built: the
// interfaces' order, the labels, the control units' arrangement and the
// grouping; building the real ones deletes them here.
#include "main/pcuphys.h"

#include <string>

#include <plat/dlg.h>
#include <plat/res.h>

#include "di/objname.h"
#include "main/dlgtemplate.h"
#include "objs/calllog.h"
#include "objs/records_phys.h"
#include "standin_answers.h"

namespace {

bool g_arrangeCommitted = false;
bool g_groupCommitted = false;
// Shared by the interface order dialog and both label edits, so these three cannot be given
// different answers at the same time.
bool g_doorsCommitted = false;

// Common body of the three dialog procedures. On WM_INITDIALOG it logs the procedure's name with
// the record passed in lParam and ends the dialog; for other messages it returns FALSE, which
// leaves them to the default handling.
INT_PTR endAtOnce(const char* name, HWND dialog, UINT message, LPARAM lParam, bool committed)
{
    if (message != WM_INITDIALOG)
        return FALSE;
    // lParam must be null or point to a record that begins with tagHEADER; null is logged as
    // "none".
    const auto* record = reinterpret_cast<const tagHEADER*>(lParam);
    calllog_record(std::string(name) + "(" + (record != nullptr ? nameObjectBarTextPtr(record) : "none") + ")");
    // Ending a modal dialog during its initialisation closes it before it is shown, so the caller
    // gets 1 or 0 without user input.
    EndDialog(dialog, committed ? 1 : 0);
    return TRUE;
}

} // namespace

INT_PTR pcuphys2_arrangeControlUnitsProc(HWND dialog, UINT message, WPARAM /*wParam*/, LPARAM lParam)
{
    return endAtOnce("pcuphys2_arrangeControlUnitsProc", dialog, message, lParam, g_arrangeCommitted);
}

INT_PTR pcuphys_orderInterfacesProc(HWND dialog, UINT message, WPARAM /*wParam*/, LPARAM lParam)
{
    return endAtOnce("pcuphys_orderInterfacesProc", dialog, message, lParam, g_doorsCommitted);
}

// Unlike the dialog procedures, the two label edits open no window: they log the object's name and
// return the answer directly.
bool pcuphys_editAdapterLabel(HWND /*parent*/, tagHEADER* adapterOrDevInt)
{
    calllog_record(std::string("pcuphys_editAdapterLabel(") + nameObjectBarTextPtr(adapterOrDevInt) + ")");
    return g_doorsCommitted;
}

bool pcuphys_editCuInterfaceLabel(HWND /*parent*/, tagCUINT* cuInt)
{
    calllog_record(std::string("pcuphys_editCuInterfaceLabel(") + nameObjectBarTextPtr(cuInt) + ")");
    return g_doorsCommitted;
}

INT_PTR pcuphys2_groupControllersProc(HWND dialog, UINT message, WPARAM /*wParam*/, LPARAM lParam)
{
    return endAtOnce("pcuphys2_groupControllersProc", dialog, message, lParam, g_groupCommitted);
}

// Must run before any of the three dialogs is opened: without its template a dialog is not
// created, so its procedure would get no WM_INITDIALOG and would log nothing.
void pcuphys2_registerTemplates(HINSTANCE module)
{
    plat_registerDialog(module, dlgtemplate_standard(PCUPHYS_ARRANGE_CONTROL_UNITS_DIALOG,
                                                     "Arrange Control Units and Connections", 200, 60, {},
                                                     DlgButtonRow{20, 40, 60, true}));
    plat_registerDialog(module, dlgtemplate_standard(PCUPHYS_ORDER_INTERFACES_DIALOG, "Order Controller Interfaces",
                                                     200, 60, {}, DlgButtonRow{20, 40, 60, true}));
    plat_registerDialog(module, dlgtemplate_standard(PCUPHYS_GROUP_CONTROLLERS_DIALOG, "Group Controllers", 200, 60, {},
                                                     DlgButtonRow{20, 40, 60, true}));
}

// Replaces all three answers at once, so a call meant to change one must repeat the values of the
// others.
void standins_setPcuphysAnswer(bool arrangeCommitted, bool groupCommitted, bool doorsCommitted)
{
    g_arrangeCommitted = arrangeCommitted;
    g_groupCommitted = groupCommitted;
    g_doorsCommitted = doorsCommitted;
}
