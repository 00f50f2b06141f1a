/*
 * Takes one host object through an update by wrapping it in one-element lists: hu_accessForUpdate
 * fetches a changeable copy, and hu_updateHObj sends that copy back and answers the updated
 * object.
 */
#include "di/huupdate.h"

#include "di/resync.h"
#include "hi/hhobj.h"
#include "hi/hiaccess.h"
#include "hi/rhcalls.h"
#include "objs/fatal.h"
#include "objs/ocl.h"

namespace {

constexpr int32_t HU_IMPLIED = 0x800000;

} // namespace

int32_t hu_accessForUpdate(void* hobj, HHObj** copy)
{
    LOCALASSERT(hobj != nullptr && copy != nullptr);
    OCL objects = ocl_add(ocl_new(1), reinterpret_cast<intptr_t>(hobj));
    OCL copies = ocl_new(1);
    const int32_t rc = hiAccessForUpdate(objects, &copies);
    if (!rh_failed(rc)) {
        LOCALASSERT(ocl_size(copies) == 1);
        *copy = reinterpret_cast<HHObj*>(ocl_at(copies, 0));
    }
    ocl_del(copies);
    ocl_del(objects);
    return rc;
}

int32_t hu_updateHObj(HHObj* copy, tagHOBJ** hobj)
{
    LOCALASSERT(copy != nullptr && hobj != nullptr);
    OCL copies = ocl_add(ocl_new(1), reinterpret_cast<intptr_t>(copy));
    OCL updated = ocl_new(1);
    int32_t rc = hiUpdate(copies, &updated);
    // The copy is used up whether the update succeeded or failed, so the caller must not touch it
    // afterwards.
    HHObj_destroy(copy);
    if (!rh_failed(rc)) {
        // A successful code can still carry this bit, and the deletions are then processed before
        // the result is read.
        if ((rc & HU_IMPLIED) != 0)
            resync_processDeletions(nullptr);
        if (ocl_size(updated) == 1)
            *hobj = reinterpret_cast<tagHOBJ*>(ocl_at(updated, 0));
        else
            rc = RH_RC_BAD_HOST_DATA;
    }
    ocl_del(updated);
    ocl_del(copies);
    return rc;
}
