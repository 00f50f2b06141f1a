// The configuration and EDT combo boxes of the copy wizards.
#include <cstring>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/wm.h>

#include "hi/hifind.h"
#include "hi/hopsys.h"
#include "main/opsys/moscfg.h"
#include "objs/fatal.h"
#include "objs/oclcpp.h"
#include "objs/records_host.h"

namespace {

// CB_ADDSTRING answers the row where the text landed, which in a sorted combo need not be the last
// one, or a negative error code, so the selection uses that answer and skips a failed add. The
// match with `select` is case-sensitive; null or empty preselects nothing.
void addComboText(HWND dialog, int32_t comboId, const char* text, const char* select)
{
    const LRESULT index = SendDlgItemMessage(dialog, comboId, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    if (index >= 0 && select != nullptr && select[0] != '\0' && std::strcmp(text, select) == 0)
        SendDlgItemMessage(dialog, comboId, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

} // namespace

void moscfg_fillOsConfigCombo(HWND dialog, int32_t comboId, const char* select, bool withEdtsOnly)
{
    SendDlgItemMessage(dialog, comboId, CB_RESETCONTENT, 0, 0);
    OclTemplate<tagHOPSYS> all(16);
    HOpsys_allSet(all.getOclRef());
    for (const tagHOPSYS* opsys : all.toVector()) {
        if (opsys->ulType == MOSCFG_TYPE_HOLLO)
            continue;
        // Costs one EDT lookup per configuration, so it is done only when the caller asks for it.
        if (withEdtsOnly) {
            OclTemplate<tagHEDT> edts(8);
            hiHOpsys_HEDTSet(opsys, edts.getOclRef());
            if (edts.size() == 0)
                continue;
        }
        addComboText(dialog, comboId, opsys->szId, select);
    }
}

void moscfg_fillEdtCombo(HWND dialog, int32_t opsysComboId, int32_t edtComboId, const char* select)
{
    SendDlgItemMessage(dialog, edtComboId, CB_RESETCONTENT, 0, 0);
    char name[16] = {};
    GetDlgItemText(dialog, opsysComboId, name, sizeof name);
    const tagHOPSYS* opsys = hiHOpsys_find(name);
    // The configuration combo must already hold the name of an existing configuration when this is
    // called.
    LOCALASSERT(opsys != nullptr);
    OclTemplate<tagHEDT> edts(8);
    hiHOpsys_HEDTSet(opsys, edts.getOclRef());
    if (edts.size() == 0) {
        // Posted, not sent: the dialog handles it from its message loop after this function has
        // returned, with the EDT combo left empty.
        PostMessage(dialog, WM_APP, 0, reinterpret_cast<LPARAM>(MOSCFG_NO_EDT_DEFINED));
        return;
    }
    for (const tagHEDT* edt : edts.toVector())
        addComboText(dialog, edtComboId, edt->szId, select);
}
