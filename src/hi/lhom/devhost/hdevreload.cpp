/*
 * Reads several devices from the host again and hands the reply on to update the local objects. A
 * null list stands for all devices throughout: it goes to the host as a null id list and makes the
 * unlinking collect every HDEV itself. If links were asked for, the old ones are dropped between
 * the successful read and the processing of the reply.
 */
#include <algorithm>
#include <cstring>
#include <vector>

#include "hi/hdev.h"
#include "hi/hdevhost.h"
#include "hi/hdevothers.h"
#include "hi/hiframe.h"
#include "hi/hiimpupd.h"
#include "hi/histatusshown.h"
#include "hi/hobj.h"
#include "hi/lhreply.h"
#include "hi/rhcalls.h"
#include "hi/rhcui.h"
#include "hi/rhdvi.h"
#include "hi/rhhrb.h"
#include "objs/fatal.h"
#include "objs/undo.h"

namespace hdevreload {
namespace {

constexpr size_t CII_HEAD = 16;
constexpr size_t CII_ENTRY = 16;

// The CII list of every device of the list.
std::vector<uint8_t> idList(OCL devices)
{
    const auto n = static_cast<uint32_t>(ocl_size(devices));
    // Six devices need 16 + 16 * 6 = 112 bytes; the maximum keeps a short list from being smaller
    // than the struct it is accessed through.
    std::vector<uint8_t> bytes(std::max(CII_HEAD + CII_ENTRY * n, sizeof(LHCII)), 0);
    auto* list = reinterpret_cast<LHCII*>(bytes.data());
    std::memcpy(list->szType, "CII", 4);
    list->lObjCode = HRB_DEV;
    list->ulCount = n;
    for (uint32_t i = 0; i < n; ++i)
        set_LHCII_OBJ_NR(list, i, HDevOthersList::deviceAt(devices, static_cast<int32_t>(i))->ulDevId);
    return bytes;
}

void unlinkAll(OCL devices)
{
    if (devices != nullptr) {
        hiHDevs_unlinkForReload(devices);
        return;
    }
    OCL every = ocl_new(64);
    HDev_allSet(&every);
    hiHDevs_unlinkForReload(every);
    ocl_del(every);
}

} // namespace
} // namespace hdevreload

void hiHDevs_unlinkForReload(OCL devices)
{
    for (int32_t i = 0, n = ocl_size(devices); i < n; ++i) {
        auto* device = reinterpret_cast<tagHDEV*>(HObj_check(reinterpret_cast<void*>(ocl_at(devices, i)), TYPE_HDEV));
        // Saved before the two calls below change the device, so that undo has the earlier state.
        undo_save(&device->hdr);
        HDev_unlinkAllHCus(device);
        HDev_disconnectAllHParts(device);
    }
}

int32_t hiHDev_reloadMultiple(OCL devices, const char* statusText, uint32_t withAttachments, uint32_t withLinks)
{
    using namespace hdevreload;
    LOCALASSERT(withAttachments == 0);
    // An empty list means no device, unlike null, and returns before the host is asked.
    if (devices != nullptr && ocl_size(devices) == 0)
        return 0;
    std::vector<uint8_t> ids = devices != nullptr ? idList(devices) : std::vector<uint8_t>{};
    rhCtxt* ctxt = nullptr;
    uint32_t rc = 0;
    {
        // The block limits the life of this object to the host read.
        const HIStatusShown shown(statusText);
        rc = rhDVI_getMultiple(&ctxt, devices != nullptr ? reinterpret_cast<const LHCII*>(ids.data()) : nullptr, 0,
                               withLinks);
    }
    HIRHReplyLoader reply(ctxt);
    if (rh_failed(static_cast<int32_t>(rc)))
        return static_cast<int32_t>(rc);
    // Only now: a refused read must leave the links the host still has.
    if (withLinks != 0)
        unlinkAll(devices);
    return hiImpUpd_processReply(ctxt, reply.judge(static_cast<int32_t>(rc), LHT_DVI,
                                                   devices != nullptr ? static_cast<size_t>(ocl_size(devices)) : 0));
}
