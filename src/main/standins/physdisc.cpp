/*
 * Logs the object's type, then does the real disconnect through physObj_disconnectCompletely and
 * returns its result.
 */
#include "di/physobj.h"
#include "main/delstandins.h"
#include "objs/calllog.h"

bool main_disconnectPhysObj(HWND window, tagHEADER* object)
{
    calllog_record("main_disconnectPhysObj " + std::to_string(object->type));
    return physObj_disconnectCompletely(object, window);
}
