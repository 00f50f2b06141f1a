// Channel subsystems made and changed for the dialogs.
#include "di/bind.h"
#include "di/hprocupd.h"
#include "hi/hproc.h"
#include "hi/lhrec.h"
#include "hostrecs.h"
#include "hupdone.h"
#include "objs/recordcheck.h"
#include "objs/undo.h"

tagHCS* HCS_addToHProc(tagHPROC* proc, uint32_t cssId, const char* description, int32_t maxDevs0, int32_t maxDevs1,
                       int32_t maxDevs2, int32_t maxDevs3, HWND owner)
{
    RECORD_CHECK(proc, TYPE_HPROC);
    HHObj* handle = nullptr;
    // The call hands the new record's handle back through handle, so it must come before the fill
    // and the send, which both work on that handle.
    HCS_accessAsNew(cssId, proc->szProcId, &handle);
    hostrecs_fillCSSI(hupdone_record<LHCSSI>(handle), cssId, description, maxDevs0, maxDevs1, maxDevs2, maxDevs3);
    auto* css = reinterpret_cast<tagHCS*>(hupdone_send(handle, TYPE_HCS, owner));
    // Without a record back from the send there is nothing to bind, and the caller gets null.
    if (css == nullptr)
        return nullptr;
    HCS_bindToNewPCS(css);
    return css;
}

bool HCS_update(tagHCS* css, const char* description, int32_t maxDevs0, int32_t maxDevs1, int32_t maxDevs2,
                int32_t maxDevs3, HWND owner)
{
    RECORD_CHECK(css, TYPE_HCS);
    // Saved before anything is requested, since the record sent back is this same one, changed in
    // place, and its old values would be gone.
    undo_save(&css->hdr);
    HHObj* handle = hupdone_access(css, owner);
    if (handle == nullptr)
        return false;
    hostrecs_fillCSSI(hupdone_record<LHCSSI>(handle), css->ulCssId, description, maxDevs0, maxDevs1, maxDevs2,
                      maxDevs3);
    tagHOBJ* back = hupdone_send(handle, TYPE_HCS, owner);
    if (back == nullptr)
        return false;
    LOCALASSERT(back == reinterpret_cast<tagHOBJ*>(css));
    return true;
}
