#include "di/physobj.h"

#include "objs/records.h"
#include "physrec.h"

void physObj_disconnectPhysically(tagHEADER* object)
{
    PHYSREC_CHECK(object, TYPE_PATH);
    const auto* path = reinterpret_cast<const tagPATH*>(object);
    LOCALASSERT(path->lConnCount == 0);
}
