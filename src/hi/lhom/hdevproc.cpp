/*
 * Manages attachment records, each of which ties a device to a processor under one ulCssId. They
 * are created or refreshed from LHDAI records through a loader, read in detail through lhDAICache,
 * and listed by device, by container or all together. Ghosts are attachments whose container is
 * not among those HDev_HCPAccessibleThruHCusSet gives for the device; they are first collected and
 * then unlinked and destroyed.
 */
#include "hi/hdevproc.h"

#include "hi/hdev.h"
#include "hi/hilink.h"
#include "hi/hobj.h"
#include "hi/hobjload.h"
#include "hi/hproc.h"
#include "hi/lhcache.h"
#include "hi/lhobj.h"
#include "objs/fatal.h"
#include "objs/vla.h"

namespace {

// The lite data of an attachment has been read from the host.
constexpr uint32_t kLiteDataRead = 1;

tagHOBJ* createAttachment(const void*)
{
    return reinterpret_cast<tagHOBJ*>(HDevProc_create());
}

// Fills in only what the record itself holds; links to the device and the processor are not made
// here.
void copyAttachment(tagHOBJ* object, const void* lh)
{
    auto* attachment = reinterpret_cast<tagHDEVPROC*>(object);
    const auto* record = static_cast<const LHDAI*>(lh);
    attachment->ulCssId = static_cast<uint32_t>(record->ulCssId);
    attachment->ulUnitAddr = static_cast<uint32_t>(record->alField16[0]);
    attachment->ulLiteData = kLiteDataRead;
}

// The array holds plain integers, so each entry is cast back to a pointer and its type checked
// before use.
const tagHDEVPROC* attachmentAt(const tagVLA* attachments, int32_t i)
{
    return reinterpret_cast<const tagHDEVPROC*>(
        HObj_check(reinterpret_cast<void*>(vla_get(attachments, i)), TYPE_HDEVPROC));
}

// Gives the shared update code the record types and the two steps special to attachments: making
// one and copying into it.
constexpr HObjLoader kAttachmentLoader = {TYPE_HDEVPROC, LHT_DAI, createAttachment, copyAttachment};

} // namespace

tagHDEVPROC* HDevProc_create()
{
    return reinterpret_cast<tagHDEVPROC*>(HObj_saveNew(TYPE_HDEVPROC));
}

int32_t HDevProc_updateFromLHDAI(tagHDEVPROC** attachment, const LHDAI* record)
{
    return HObj_updateFromLH(reinterpret_cast<tagHOBJ**>(attachment), kAttachmentLoader, record);
}

// The container is not stored in the attachment; it is worked out from the linked processor and
// ulCssId.
tagHCP* HDevProc_getHCP(tagHDEVPROC* link)
{
    HObj_check(link, TYPE_HDEVPROC);
    return HProc_getHCP(link->lpHProc, link->ulCssId);
}

// Clears the result before the read, so on a failing return code the caller sees zeros and not old
// values.
int32_t HDevProc_getData(tagHDEVPROC* attachment, HDevProcData* data)
{
    HObj_check(attachment, TYPE_HDEVPROC);
    LOCALASSERT(data != nullptr);
    *data = HDevProcData{};
    void* found = nullptr;
    if (const int32_t rc = HObj_getLHObj(attachment, &found, &lhDAICache))
        return rc;
    // The initialisers follow the field order of HDevProcData, not that of the record:
    // alField16[4] comes last, after ulSCHS.
    const auto* record = static_cast<const LHDAI*>(found);
    *data = HDevProcData{static_cast<uint32_t>(record->alField16[0]), static_cast<uint32_t>(record->alField16[1]),
                         static_cast<uint32_t>(record->alField16[2]), static_cast<uint32_t>(record->alField16[3]),
                         static_cast<uint32_t>(record->lField40),     static_cast<uint32_t>(record->lField44),
                         static_cast<uint32_t>(record->ulSCHS),       static_cast<uint32_t>(record->alField16[4])};
    return 0;
}

// Null counts as already destroyed and gives 0.
int32_t HDevProc_destroy(tagHDEVPROC* attachment)
{
    if (attachment == nullptr)
        return 0;
    return HObj_destroy(HObj_check(attachment, TYPE_HDEVPROC));
}

int32_t HDevProc_allSet(OCL* set)
{
    return HObj_collectLive(TYPE_HDEVPROC, set, [](const tagHEADER*) { return true; });
}

// The processor keeps attachments for all its ulCssId values in two arrays, so both are walked and
// filtered. Matches are added to what the list already holds, and the returned size covers both.
int32_t HCP_HDevProcSet(tagHCP* container, OCL* list)
{
    LOCALASSERT(list != nullptr);
    // The result is not needed; the call checks that the caller's list is alive, even when nothing
    // gets added.
    ocl_size(*list);
    const tagHPROC* proc = HCP_getHProc(container);
    const uint32_t cssId = HCP_getCSId(container);
    for (const tagVLA* attachments : {proc->vlaHDevProcs, proc->vlaHDevProcs2}) {
        for (int32_t i = 0, n = vla_size(attachments); i < n; ++i) {
            const auto* a = attachmentAt(attachments, i);
            if (a->ulCssId == cssId)
                *list = ocl_add(*list, reinterpret_cast<intptr_t>(a));
        }
    }
    return ocl_size(*list);
}

int32_t hiHDev_HDevProcSet(const tagHDEV* device, OCL* list)
{
    LOCALASSERT(list != nullptr);
    ocl_size(*list);
    const tagVLA* attachments = reinterpret_cast<const tagHDEV*>(HObj_check(device, TYPE_HDEV))->vlaHDevProcs;
    for (int32_t i = 0, n = vla_size(attachments); i < n; ++i)
        *list = ocl_add(*list, reinterpret_cast<intptr_t>(attachmentAt(attachments, i)));
    return ocl_size(*list);
}

// Null for devices means all devices. If a device has attachments to containers A and B but
// reached holds only A, the attachment to B is a ghost.
int32_t HDevProc_ghostSet(OCL devices, OCL* ghosts)
{
    LOCALASSERT(ghosts != nullptr && *ghosts != nullptr);
    OCL all = nullptr;
    if (devices == nullptr) {
        all = ocl_new(0);
        HDev_allSet(&all);
        devices = all;
    }
    for (int32_t i = 0, n = ocl_size(devices); i < n; ++i) {
        const auto* device =
            reinterpret_cast<const tagHDEV*>(HObj_check(reinterpret_cast<void*>(ocl_at(devices, i)), TYPE_HDEV));
        OCL reached = ocl_new(0);
        HDev_HCPAccessibleThruHCusSet(device, &reached);
        for (int32_t j = 0, m = vla_size(device->vlaHDevProcs); j < m; ++j) {
            // The const is dropped only because HDevProc_getHCP takes a plain pointer; the
            // attachment is not changed here.
            auto* attachment = const_cast<tagHDEVPROC*>(attachmentAt(device->vlaHDevProcs, j));
            tagHCP* container = HDevProc_getHCP(attachment);
            LOCALASSERT(container != nullptr);
            // A negative index means that the container is not in the list.
            if (ocl_getIndex(reached, reinterpret_cast<intptr_t>(container)) < 0)
                *ghosts = ocl_add(*ghosts, reinterpret_cast<intptr_t>(attachment));
        }
        ocl_del(reached);
    }
    // Only the list made here is deleted; one passed in stays with the caller.
    if (all != nullptr)
        ocl_del(all);
    return ocl_size(*ghosts);
}

// Unlike HDevProc_ghostSet, this does not accept null, so a caller cannot delete across all
// devices by leaving the list out.
int32_t HDevSet_deleteGhostHDevProcs(OCL devices)
{
    LOCALASSERT(devices != nullptr);
    OCL ghosts = ocl_new(0);
    // The ghosts are gathered before any is removed, because unlinking changes the device arrays
    // that the search walks.
    HDevProc_ghostSet(devices, &ghosts);
    for (int32_t i = 0, n = ocl_size(ghosts); i < n; ++i) {
        void* ghost = reinterpret_cast<void*>(ocl_at(ghosts, i));
        HObj_unlinkAll(ghost);
        HObj_destroy(ghost);
    }
    ocl_del(ghosts);
    return 0;
}
