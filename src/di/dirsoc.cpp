#include "di/dirsoc.h"

#include "physrec.h"

bool dirSoc_isCUP(const tagDIRSOC* socket)
{
    PHYSREC_CHECK(socket, TYPE_DIRSOC);
    return (socket->wFlags & DIRSOC_CUP) != 0;
}
