#include "di/hostupd.h"

#include <cstdio>

#include "di/resync.h"
#include "hi/hiaccess.h"
#include "hi/hicopy.h"
#include "hi/hiframe.h"
#include "hi/hiimpupd.h"
#include "hi/hobj.h"
#include "hi/rhcalls.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/op.h"

namespace hostupd {
namespace {

constexpr int32_t kUpdateTrace = 1327;

HuCleanup g_cleanup = nullptr;

bool implied(int32_t rc)
{
    return (static_cast<uint32_t>(rc) & HI_RC_IMPLIED_CHANGES) != 0;
}

void checkHandle(const HHObj* handle)
{
    LOCALASSERT(handle != nullptr && HObj_isHObjType(handle->wType));
}

// One-entry lists, deleted on every way out.
class OneList {
public:
    OneList() : list_(ocl_new(1)) {}
    explicit OneList(const void* entry) : list_(ocl_add(ocl_new(1), reinterpret_cast<intptr_t>(entry))) {}
    ~OneList() { ocl_del(list_); }
    OneList(const OneList&) = delete;
    OneList& operator=(const OneList&) = delete;
    OCL get() const { return list_; }
    OCL* handle() { return &list_; }
    template <class T> T* at(int32_t i) const { return reinterpret_cast<T*>(ocl_at(list_, i)); }

private:
    OCL list_;
};

int32_t badOutput(const char* what)
{
    obuTrace(kUpdateTrace, __FILE__, __LINE__, "host update output refused: %s", what);
    return RH_RC_BAD_HOST_DATA;
}

// The local side of the host's implied changes: the physical counterparts
// of what it deleted removed, the ports it added acknowledged, the change
// cleaned up. An addition the update cannot take in drops the change for
// the caller's backout; a failing clean-up ends the program. Deletions are
// processed for every sending, a switch's too: the clean-up refuses any
// deletion left unacknowledged, and a host may imply some.
int32_t completeImplied()
{
    resync_processDeletions(nullptr);
    if (!resync_clearAddedHPorts()) {
        hiImpUpdate_drop();
        return RH_RC_BAD_HOST_DATA;
    }
    const int32_t rc = g_cleanup != nullptr ? g_cleanup() : hiImpUpdate_cleanup();
    if (rh_failed(rc))
        hiDisplayHIRCAndDie(rc);
    return rc;
}

// A sending's code, its implied changes completed when it carries some.
int32_t completed(int32_t rc)
{
    if (rh_failed(rc) || !implied(rc))
        return rc;
    return completeImplied();
}

// The objects a handle stands for: its ranged device set, or itself.
int32_t objectsOf(const HHObj* handle)
{
    return handle->oclHObjSet != nullptr ? ocl_size(handle->oclHObjSet) : 1;
}

bool holds(OCL list, const void* object)
{
    for (int32_t i = 0; i < ocl_size(list); ++i)
        if (reinterpret_cast<const void*>(ocl_at(list, i)) == object)
            return true;
    return false;
}

// The host hands back one object per object sent; an update gives back
// its own object (a range its first), an add the one it made.
int32_t handBack(OCL out, tagHOBJ* own, int32_t expected, tagHOBJ** object)
{
    if (ocl_size(out) != expected)
        return badOutput("another number of objects");
    for (int32_t i = 0; i < expected; ++i) {
        const auto* header = reinterpret_cast<const tagHEADER*>(ocl_at(out, i));
        if (header == nullptr || !HObj_isHObjType(header->type))
            return badOutput("an object of another type");
    }
    if (own != nullptr && !holds(out, own))
        return badOutput("another object");
    *object = own != nullptr ? own : reinterpret_cast<tagHOBJ*>(ocl_at(out, 0));
    return 0;
}

} // namespace
} // namespace hostupd

HuCleanup hu_setCleanupForTest(HuCleanup cleanup)
{
    const HuCleanup previous = hostupd::g_cleanup;
    hostupd::g_cleanup = cleanup;
    return previous;
}

int32_t hu_accessForUpdate(tagHOBJ* object, HHObj** handle)
{
    LOCALASSERT(object != nullptr && HObj_isHObjType(object->hdr.type) && handle != nullptr);
    hostupd::OneList objects(object);
    hostupd::OneList handles;
    const int32_t rc = hiAccessForUpdate(objects.get(), handles.handle());
    if (rh_failed(rc))
        return rc;
    LOCALASSERT(ocl_size(handles.get()) == 1);
    HHObj* made = handles.at<HHObj>(0);
    hostupd::checkHandle(made);
    *handle = made;
    return rc;
}

int32_t hu_updateHObj(HHObj* handle, tagHOBJ** object)
{
    hostupd::checkHandle(handle);
    LOCALASSERT(object != nullptr);
    // The sending frees the handle.
    tagHOBJ* own = handle->lpHObj;
    const int32_t expected = hostupd::objectsOf(handle);
    hostupd::OneList sent(handle);
    hostupd::OneList out;
    const int32_t rc = hostupd::completed(hiUpdate(sent.get(), out.handle()));
    if (rh_failed(rc))
        return rc;
    const int32_t handed = hostupd::handBack(out.get(), own, expected, object);
    return handed != 0 ? handed : rc;
}

int32_t hu_updateHSwitch(HHObj* handle, tagHSWITCH** hswitch, tagHCU** hcu, tagHDEV** hdev)
{
    hostupd::checkHandle(handle);
    LOCALASSERT(hswitch != nullptr && hcu != nullptr && hdev != nullptr);
    hostupd::OneList sent(handle);
    hostupd::OneList out;
    const int32_t rc = hostupd::completed(hiUpdate(sent.get(), out.handle()));
    if (rh_failed(rc))
        return rc;
    const int32_t n = ocl_size(out.get());
    for (int32_t i = 0; i < n; ++i) {
        const auto* header = out.at<tagHEADER>(i);
        if (header == nullptr ||
            (header->type != TYPE_HSWITCH && header->type != TYPE_HCU && header->type != TYPE_HDEV))
            return hostupd::badOutput("an object of another type with a switch");
    }
    for (int32_t i = 0; i < n; ++i) {
        switch (out.at<tagHEADER>(i)->type) {
        case TYPE_HSWITCH:
            *hswitch = out.at<tagHSWITCH>(i);
            break;
        case TYPE_HCU:
            *hcu = out.at<tagHCU>(i);
            break;
        default:
            *hdev = out.at<tagHDEV>(i);
            break;
        }
    }
    return rc;
}

int32_t hu_copyHObj(HHObj* handle, tagHOBJ** copy, void* source, int32_t scan, int32_t chpidCount,
                    const ChpidMapEntry* chpids, int32_t partCount, const PartitionMapEntry* parts, int32_t repeat)
{
    hostupd::checkHandle(handle);
    LOCALASSERT(copy != nullptr);
    uint8_t* mapping = copymap_new(scan, chpidCount, chpids, partCount, parts);
    tagHOBJ* made = nullptr;
    const int32_t sent = hiCopy(handle, &made, source, mapping, repeat);
    op_freeMem(mapping);
    const int32_t rc = hostupd::completed(sent);
    if (rh_failed(rc))
        return rc;
    LOCALASSERT(made != nullptr && HObj_isHObjType(made->hdr.type));
    *copy = made;
    return rc;
}

int32_t hu_completeImplied(int32_t rc, const char* what)
{
    if (!rh_failed(rc) && hostupd::implied(rc))
        obuTrace(hostupd::kUpdateTrace, __FILE__, __LINE__, "implied changes after %s completed", what);
    return hostupd::completed(rc);
}

int32_t hu_NuboDefineCUs(void* unused, OCL* loaded, OCL* triples)
{
    tagHCU* last = nullptr;
    return hostupd::completed(hi_NuboDefineCUs(unused, &last, loaded, triples));
}

int32_t hu_NuboDefineDevices(OCL* loaded, OCL* triples)
{
    return hostupd::completed(hi_NuboDefineDevices(loaded, triples));
}
