#include "hi/hsctc.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "hi/hchpid.h"
#include "hi/hcu.h"
#include "hi/hdev.h"
#include "hi/hifind.h"
#include "hi/hiimpupd.h"
#include "hi/hilink.h"
#include "hi/hiuow.h"
#include "hi/hobj.h"
#include "hi/lhreply.h"
#include "hi/rhcalls.h"
#include "hi/rhchpid.h"
#include "hi/rhctxt.h"
#include "objs/fatal.h"
#include "objs/safestr.h"

namespace hsctcimages {
namespace {

struct ChpidEnd {
    const tagHCHPID* chpid;
    const tagHPROC* proc;
};

ChpidEnd checkedEnd(const tagHCHPID* chpid)
{
    HObj_check(chpid, TYPE_HCHPID);
    const auto* proc = reinterpret_cast<const tagHPROC*>(HObj_check(chpid->lpChpidProc, TYPE_HPROC));
    return {chpid, proc};
}

template <size_t N> void putText(char (&field)[N], const char* text)
{
    safe_lstrcpyWithTrunc(field, text, static_cast<int32_t>(N));
}

LHCTC imageRecord(const ChpidEnd& first, int32_t linkAddress, int32_t twoByte, const ChpidEnd& second,
                  const tagSCTCIMAGEHCU& image, const char* serial)
{
    LHCTC r{};
    r.lField0 = static_cast<int32_t>(first.chpid->ulChpid);
    putText(r.szField4, first.proc->szProcId);
    r.alField24[0] = static_cast<int32_t>(image.ulCuNumber);
    r.alField24[1] = static_cast<int32_t>(first.chpid->ulCssId);
    r.alField24[2] = static_cast<int32_t>(image.ulFirstDevNumber);
    putText(r.szField36, serial);
    r.lField80 = static_cast<int32_t>(second.chpid->ulChpid);
    putText(r.szField84, second.proc->szProcId);
    const auto* partition = reinterpret_cast<const tagHPART*>(image.lpImage);
    const bool isPartition = partition != nullptr && partition->hdr.type == TYPE_HPART;
    if (isPartition)
        putText(r.szField93, partition->szName);
    r.alField104[1] = static_cast<int32_t>(isPartition ? partition->ulCssId : second.chpid->ulCssId);
    // The link address means something only behind a dynamic switch.
    if (first.chpid->eDynamicSwIdPresent == 'Y') {
        r.alField160[0] = linkAddress;
        r.alField160[1] = twoByte != 0 ? 'Y' : 'N';
        r.alField160[2] = static_cast<int32_t>(second.chpid->ulDynamicSwId);
    }
    r.alField160[3] = image.lDevCount > 0 ? image.lDevCount : image.lUnitAddrCount;
    if (image.lDevCount > 0) {
        putText(r.szField176, image.szDevType);
        r.lField192 = image.lDevCount;
    }
    return r;
}

// The keys of the reply's records of one LH type.
std::vector<uint32_t> keysOf(rhCtxt* ctxt, int32_t lhType)
{
    std::vector<uint32_t> keys;
    rhCtxt_seekToFirst(ctxt);
    int32_t type = 0;
    while (rhCtxt_nextLHObj(ctxt, &type) != 0) {
        uint32_t size = 0;
        const void* record = rhCtxt_LHObj(ctxt, &size);
        if (type != lhType || record == nullptr || size < sizeof(uint32_t))
            continue;
        // Both records start with their key: the device id, the CU number.
        uint32_t key = 0;
        std::memcpy(&key, record, sizeof key);
        keys.push_back(key);
    }
    return keys;
}

// Appended once, whatever the reply repeats.
void appendUnbound(OCL* list, void* object, bool bound)
{
    if (list == nullptr || object == nullptr || bound || ocl_getIndex(*list, reinterpret_cast<intptr_t>(object)) >= 0)
        return;
    *list = ocl_add(*list, reinterpret_cast<intptr_t>(object));
}

// The port through which the partner's side reaches the new units.
tagHPORT* partnerPort(tagHCHPID* second)
{
    if (second->lpHPort == nullptr && second->ulAccessMode == CHPID_ACCESS_SPAN)
        return HChpid_firstSpannedInstance(second)->lpHPort;
    return second->lpHPort;
}

int32_t linkToPort(tagHCHPID* first, tagHPORT* port, const std::vector<tagHCU*>& named)
{
    if (port == nullptr)
        return 0;
    OCL cus = ocl_new(8);
    HChpid_HCuSet(first, &cus);
    int32_t rc = 0;
    for (int32_t i = 0, n = ocl_size(cus); i < n && rc == 0; ++i) {
        auto* cu = reinterpret_cast<tagHCU*>(HObj_check(reinterpret_cast<void*>(ocl_at(cus, i)), TYPE_HCU));
        // Linking is idempotent, so a unit on two of the CHPID's links is no matter.
        if (std::find(named.begin(), named.end(), cu) != named.end())
            rc = HObjs_link(cu, port);
    }
    ocl_del(cus);
    return rc;
}

} // namespace
} // namespace hsctcimages

int32_t hiSCTC_addImageHCusOnHost(tagHCHPID* chpid, int32_t linkAddress, int32_t twoByte, tagHCHPID* partner,
                                  const tagSCTCIMAGEHCU* images, int32_t count, const char* serial, OCL* newCus,
                                  OCL* newDevices)
{
    using namespace hsctcimages;
    const ChpidEnd first = checkedEnd(chpid);
    const ChpidEnd second = checkedEnd(partner);
    LOCALASSERT(newCus == nullptr || *newCus != nullptr);
    LOCALASSERT(newDevices == nullptr || *newDevices != nullptr);
    // The host's request takes no more images than this.
    LOCALASSERT(images != nullptr && count > 0 && count <= SCTC_MAX_IMAGE_HCU_SPECS);
    std::vector<LHCTC> records;
    for (int32_t i = 0; i < count; ++i)
        records.push_back(imageRecord(first, linkAddress, twoByte, second, images[i], serial != nullptr ? serial : ""));

    if (const auto opened = static_cast<int32_t>(hiUOWBeginHOMUpdate()); rh_failed(opened))
        return opened;
    rhCtxt* ctxt = nullptr;
    const auto rc = static_cast<int32_t>(rhCTC_setCTC(&ctxt, records.data(), static_cast<uint32_t>(count)));
    HIRHReplyLoader reply(ctxt);
    if (rh_failed(rc))
        return rc;

    // The reply brings the existing devices' partitions again.
    const std::vector<uint32_t> devIds = keysOf(ctxt, LHT_DVI);
    for (uint32_t id : devIds)
        if (tagHDEV* device = hiHDev_find(id))
            HDev_disconnectAllHParts(device);
    // The host names each image's unit, but a short answer is no fault here:
    // the caller learns what was made from its lists.
    const int32_t judged = reply.judge(rc, LHT_CUI, 0);
    if (rh_failed(judged))
        return judged;

    std::vector<tagHCU*> named;
    for (uint32_t number : keysOf(ctxt, LHT_CUI))
        if (tagHCU* cu = hiHCu_find(number)) {
            named.push_back(cu);
            appendUnbound(newCus, cu, cu->lpCtrlunit != nullptr);
        }
    if (const int32_t linked = linkToPort(chpid, partnerPort(partner), named))
        return linked;
    for (uint32_t id : devIds) {
        tagHDEV* device = hiHDev_find(id);
        appendUnbound(newDevices, device, device != nullptr && device->lpDevice != nullptr);
    }
    // Last: the records named above are read from the context until here.
    return hiImpUpd_processReply(ctxt, judged);
}
