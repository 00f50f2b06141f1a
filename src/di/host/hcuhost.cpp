#include "di/hcuhost.h"

#include "objs/undo.h"
#include "objs/vla.h"
#include "physrec.h"

void HCu_initializeDefCUADD(tagHCU* hostCu)
{
    LOCALASSERT(hostCu != nullptr && hostCu->hdr.type == TYPE_HCU);
    undo_save(&hostCu->hdr);
    hostCu->ulDefaultCuAddr = 255;
    hostCu->chCuAddrGiven = 'N';
    const tagVLA* attachments = hostCu->vlaHCuProcs;
    for (int32_t i = 0; attachments != nullptr && i < vla_size(attachments); ++i) {
        const auto* attachment = reinterpret_cast<const tagHCUPROC*>(vla_get(attachments, i));
        if (i == 0) {
            hostCu->ulDefaultCuAddr = attachment->ulCuAddr;
            hostCu->chCuAddrGiven = attachment->bCuAddrGiven == 0xE8 ? 'Y' : 'N';
        } else if (attachment->ulCuAddr != hostCu->ulDefaultCuAddr) {
            hostCu->ulDefaultCuAddr = 255;
            hostCu->chCuAddrGiven = 'N';
            return;
        }
    }
}
