#include "di/hcuhost.h"

#include <vector>

#include "di/dierror.h"
#include "hi/hilink.h"
#include "hi/rhcalls.h"
#include "objs/set.h"
#include "physrec.h"

int32_t HCu_removeHDevs(tagHCU* hostCu, OCL devices, HWND window)
{
    PHYSREC_CHECK(hostCu, TYPE_HCU);
    std::vector<uint32_t> kept;
    std::vector<tagHDEV*> leaving;
    for (int32_t i = 0; i < physrec_count(hostCu->vlaHDevs); ++i) {
        auto* hdev = reinterpret_cast<tagHDEV*>(vla_get(hostCu->vlaHDevs, i));
        if (set_in(devices, reinterpret_cast<intptr_t>(hdev)))
            leaving.push_back(hdev);
        else
            kept.push_back(hdev->ulDevId);
    }
    const int32_t code = rhCUI_setDevices(hostCu->ulCuNumber, kept);
    if (rh_failed(code)) {
        diDisplayHIError(window, static_cast<uint32_t>(code));
        return 0;
    }
    for (tagHDEV* hdev : leaving)
        HObjs_unlink(hostCu, hdev);
    return 1;
}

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
