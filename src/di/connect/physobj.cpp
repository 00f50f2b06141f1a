/*
 * Turns plain object handles into ConnectionInterface values and hands each request on to the
 * connection functions. Functions that take a tagHEADER go through interfaceOf, which insists on a
 * non-null object, while main_disconnectPathForDI builds its interface straight from the path.
 * Nothing is kept between calls.
 */
#include "di/physobj.h"

#include "connectrec.h"
#include "di/connect.h"
#include "objs/records.h"

using namespace connect_detail;

namespace {

ConnectionInterface interfaceOf(tagHEADER* object)
{
    LOCALASSERT(object != nullptr);
    return ConnectionInterface(reinterpret_cast<tagPHYSOBJ*>(object));
}

} // namespace

tagPHYSOBJ* physObj_getConnectedObj(tagHEADER* object)
{
    CONNECT_TRACE_OPERATION("physObj_getConnectedObj");
    return interfaceOf(object).getConnectedInterface().getObject();
}

bool physObj_disconnectCompletely(tagHEADER* object, HWND hwnd)
{
    CONNECT_TRACE_OPERATION("physObj_disconnectCompletely");
    // False and the caller's window go along here, where physObj_disconnectPhysically passes true
    // and no window.
    return disconnectAll(interfaceOf(object), false, hwnd);
}

void physObj_disconnectPhysically(tagHEADER* object)
{
    CONNECT_TRACE_OPERATION("physObj_disconnectPhysically");
    LOCALASSERT(disconnectAll(interfaceOf(object), true, nullptr));
}

void physObj_disconnectOnlyPhysically(tagHEADER* object)
{
    CONNECT_TRACE_OPERATION("physObj_disconnectOnlyPhysically");
    disconnectPhysically(interfaceOf(object));
}

void physObj_reconnectPhysically(tagHEADER* object, tagHEADER*)
{
    CONNECT_TRACE_OPERATION("physObj_reconnectPhysically");
    disconnectPhysically(interfaceOf(object));
}

int32_t main_disconnectPathForDI(void*, tagPATH* path)
{
    CONNECT_TRACE_OPERATION("main_disconnectPathForDI");
    disconnectPhysically(ConnectionInterface(path));
    return 1;
}
