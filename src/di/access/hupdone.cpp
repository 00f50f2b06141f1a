#include "hupdone.h"

#include "di/dierror.h"
#include "di/hostupd.h"
#include "hi/rhcalls.h"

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
    LOCALASSERT(object != nullptr && object->hdr.type == type);
    return object;
}
