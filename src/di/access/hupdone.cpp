/*
 * Wraps taking and sending an update handle, so that callers need to test only for null: a failed
 * host call has by then gone through diHISucceeded with the owner window.
 */
#include "hupdone.h"

#include "di/dierror.h"
#include "di/hostupd.h"
#include "hi/rhcalls.h"
#include "objs/recordcheck.h"

HHObj* hupdone_access(void* object, HWND owner)
{
    HHObj* handle = nullptr;
    if (!diHISucceeded(owner, hu_accessForUpdate(static_cast<tagHOBJ*>(object), &handle)))
        return nullptr;
    LOCALASSERT(handle != nullptr);
    return handle;
}

tagHOBJ* hupdone_send(HHObj* handle, OBJTYPEID type, HWND owner)
{
    tagHOBJ* object = nullptr;
    if (!diHISucceeded(owner, hu_updateHObj(handle, &object)))
        return nullptr;
    RECORD_CHECK(object, type);
    return object;
}
