#include "di/dirsoc.h"

#include "physrec.h"

bool dirSoc_isCUP(const tagDIRSOC* socket)
{
    PHYSREC_CHECK(socket, TYPE_DIRSOC);
    return (socket->wFlags & DIRSOC_CUP) != 0;
}

tagDIRLINK* dir_findInternalDirLink(const tagDIR* dir)
{
    PHYSREC_CHECK(dir, TYPE_DIR);
    for (int32_t i = 0; dir->vlaDirSocs != nullptr && i < vla_size(dir->vlaDirSocs); ++i) {
        auto* socket = reinterpret_cast<const tagDIRSOC*>(vla_get(dir->vlaDirSocs, i));
        if (dirSoc_isCUP(socket) && socket->lpDirPL != nullptr && socket->lpDirPL->type == TYPE_DIRLINK)
            return reinterpret_cast<tagDIRLINK*>(socket->lpDirPL);
    }
    return nullptr;
}
