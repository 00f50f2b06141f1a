/*
 * Answers questions about director sockets and ports, such as which record holds the cable and
 * which link is a director's internal one.
 */
#include "di/dirsoc.h"

#include <plat/text.h>

#include "cmrec.h"
#include "physrec.h"

bool dirSoc_isCUP(const tagDIRSOC* socket)
{
    PHYSREC_CHECK(socket, TYPE_DIRSOC);
    return (socket->wFlags & DIRSOC_CUP) != 0;
}

// The text is in one static buffer that the next call overwrites. 10 gives 0A and -1 gives NA,
// while 256 would need three digits and fails the length check.
const char* dirSoc_viewAddressStr(int32_t portNumber)
{
    static char text[16];
    if (portNumber == -1)
        return lstrcpy(text, "NA");
    const int length = wsprintf(text, "%02lX", portNumber);
    LOCALASSERT(length == 2);
    return text;
}

tagHEADER* dirPort_getRealCableOwningDirPort(tagDIRPORT* port)
{
    PHYSREC_CHECK(port, TYPE_DIRPORT);
    tagHEADER* upper = port->lpSuper;
    // A connector with a cable of its own is the owner only while the port has no lpTamboLink.
    if (cmrec_type(upper) == TYPE_CONNECTOR && cmrec_as<tagCONNECTOR>(upper)->cm.lpCable != nullptr &&
        port->cm.lpTamboLink == nullptr)
        return upper;
    return cmrec_hdr(dirPort_getCableOwningDirPort(port));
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
