// One host object changed or made through an update handle, for the
// create and update functions of the dialogs: the handle taken or sent, a
// failure shown over the owner.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "hi/hhobj.h"
#include "objs/fatal.h"
#include "objs/records.h"

// A working copy of the object, or null after showing the failure.
HHObj* hupdone_access(void* object, HWND owner);
// Sends the handle; the object that came back, which must be of the type,
// or null after showing the failure.
tagHOBJ* hupdone_send(HHObj* handle, OBJTYPEID type, HWND owner);
// The handle's LH record, which must be of the record type's size at least.
template <class LH> LH* hupdone_record(HHObj* handle)
{
    LOCALASSERT(handle != nullptr && handle->ulLHSize >= sizeof(LH));
    return static_cast<LH*>(handle->lpLHObj);
}
