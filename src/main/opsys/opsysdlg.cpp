/*
 * Runs the create and edit dialogs through one dialog procedure and gives them their common
 * services. opsysdlg_run passes the caller's OpsysDialog as the init parameter; the procedure
 * keeps its address in the window and calls back into it for filling, OK and Help. An OK handler
 * reads its fields with the helpers here and hands its change to opsysdlg_commit, which alone ends
 * the dialog with IDOK. That result is what opsysdlg_run reports as true.
 */
#include "opsysdlgs.h"

#include <charconv>
#include <cstdint>
#include <string>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/wm.h>

#include "di/gen.h"
#include "hi/hiframe.h"
#include "hi/lhobj.h"
#include "main/dlgaccess.h"
#include "main/mainlib.h"
#include "main/opsys/moscfg.h"
#include "main/uow.h"
#include "main/windialog.h"
#include "objs/msgcat.h"
#include "objs/records_host.h"

namespace {

INT_PTR CALLBACK opsysdlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Still null for messages that arrive before WM_INITDIALOG, so it is used only in the command
    // branch. It points to the OpsysDialog of the opsysdlg_run caller, which outlives the modal
    // dialog.
    const auto* kind = reinterpret_cast<const OpsysDialog*>(GetWindowLongPtr(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtr(dialog, DWLP_USER, lParam);
        // A refused dialog ends with 0 before `init` has run, so to the caller it looks cancelled.
        if (!dlg_mayOpen(dialog)) {
            EndDialog(dialog, 0);
            return TRUE;
        }
        reinterpret_cast<const OpsysDialog*>(lParam)->init(dialog);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            kind->ok(dialog);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, 0);
            return TRUE;
        case IDC_DIALOG_HELP:
            main_showHelp(MAIN_HELP_TOPIC, kind->help);
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

// The cast is unchecked: LH must be the record type that belongs to `type`, as the three callers
// below pair them.
template <class LH> const LH* opsysdlgRecordOf(const void* object, uint32_t type)
{
    void* record = nullptr;
    if (HObj_getLHObj(object, &record, lh_cacheOfHObjType(type)) != 0)
        return nullptr;
    return static_cast<const LH*>(record);
}

} // namespace

const LHOSI* opsysdlg_opsysRecord(const tagHOPSYS* opsys)
{
    return opsysdlgRecordOf<LHOSI>(opsys, TYPE_HOPSYS);
}

const LHEDI* opsysdlg_edtRecord(const tagHEDT* edt)
{
    return opsysdlgRecordOf<LHEDI>(edt, TYPE_HEDT);
}

const LHEGI* opsysdlg_esotericRecord(const tagHESOTERIC* esoteric)
{
    return opsysdlgRecordOf<LHEGI>(esoteric, TYPE_HESOTERIC);
}

bool opsysdlg_drSiteKnown()
{
    // A zero answer from hi_rhomSupports is the one that means supported.
    return hi_rhomSupports(MOSCFG_DR_SITE_LEVEL) == 0;
}

void opsysdlg_limit(HWND dialog, int id, int32_t length)
{
    SendDlgItemMessage(dialog, id, EM_LIMITTEXT, static_cast<WPARAM>(length), 0);
}

std::string opsysdlg_fieldText(HWND dialog, int id)
{
    // Room for 63 characters and the terminator.
    char text[64] = {};
    gen_GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

bool opsysdlg_parseToken(const std::string& text, bool* given, int32_t* token)
{
    *given = !text.empty();
    *token = 0;
    if (text.empty())
        return true;
    // "+12" is read as 12, while "+" and "+-5" keep their plus sign and are refused by from_chars.
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars takes a minus sign only.
    if (*first == '+' && last - first > 1 && first[1] != '-')
        ++first;
    int32_t value = 0;
    const auto [end, error] = std::from_chars(first, last, value, 10);
    // Both tests are needed: "2147483648" fails as out of range, whereas "12a" parses as 12 but
    // stops before the "a". On failure *given stays true and *token stays 0.
    if (error != std::errc{} || end != last)
        return false;
    *token = value;
    return true;
}

bool opsysdlg_readToken(HWND dialog, int32_t message, bool* given, int32_t* token)
{
    if (opsysdlg_parseToken(opsysdlg_fieldText(dialog, MOSCFG_IDC_TOKEN), given, token))
        return true;
    // The box beeps before it shows.
    gen_messageInfo(RingString(message));
    SetFocus(GetDlgItem(dialog, MOSCFG_IDC_TOKEN));
    return false;
}

bool opsysdlg_run(HWND owner, const char* name, const OpsysDialog& dialog)
{
    // Cancel gives 0 and a dialog that could not be created gives -1, so both come out as false.
    return DialogBoxParam(main_getModule(), name, owner, opsysdlgProc, reinterpret_cast<LPARAM>(&dialog)) == IDOK;
}

void opsysdlg_commit(HWND dialog, const VALUETEXT* fields, int32_t count, int32_t undoMessage,
                     const std::function<std::optional<std::string>()>& change)
{
    // The unit must be open before `change` runs, so that a refused change can be backed out as a
    // whole. Each path closes it exactly once, by uow_backout or by uow_end.
    uow_start(__FILE_NAME__, __LINE__);
    const std::optional<std::string> name = change();
    if (!name) {
        gen_focusOnFieldInError(dialog, fields, count);
        uow_backout();
        return;
    }
    // If the unit cannot be ended, the dialog stays open with its input intact.
    if (uow_end(RingStringFilled(undoMessage, name->c_str()).c_str()))
        EndDialog(dialog, IDOK);
}
