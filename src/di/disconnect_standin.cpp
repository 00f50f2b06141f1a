// Stand-in for the complete disconnection until the connect engine's
// disconnection is built: with no host definitions to remove it is the
// physical one.
#include "di/physobj.h"

bool physObj_disconnectCompletely(tagHEADER* object, HWND)
{
    physObj_disconnectPhysically(object);
    return true;
}
