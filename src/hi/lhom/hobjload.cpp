#include "hi/hobjload.h"

#include "hi/hiframe.h"
#include "hi/histate.h"
#include "hi/hitable.h"
#include "hi/hobj.h"
#include "hi/rhkey.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/ocl.h"
#include "objs/undo.h"

namespace {

constexpr int32_t kLoadTrace = 41200;

// A record the host sent that the model cannot take: traced, nothing kept.
int32_t refused(const HObjLoader& loader, const char* why)
{
    obuTrace(kLoadTrace, __FILE__, __LINE__, "host record of type %ld refused: %s", static_cast<long>(loader.lhType),
             why);
    return static_cast<int32_t>(HI_RC_UNEXPECTED_OUTPUT);
}

// Null where a whole reload meets an object it already made: the host sent
// the same object twice.
tagHOBJ* findOrCreate(const HObjLoader& loader, const void* record)
{
    RHKey key;
    LHObj_RHKeyOf(record, loader.lhType, key);
    LOCALASSERT(RHKey_type(key) == loader.type);
    const HISTATE state = hi_getHostState();
    const bool reloading = loader.reloadedWhole && state == HISTATE_REFRESH;
    if (!reloading || getAutoValidate()) {
        if (tagHOBJ* found = HFind(key)) {
            if (reloading)
                return nullptr;
            undo_save(&found->hdr);
            return found;
        }
    }
    tagHOBJ* created = loader.saveNew(record);
    HObj_check(created, loader.type);
    if (state == HISTATE_REFRESH || state == HISTATE_IMPLIED)
        created->wStatus |= HOBJS_ADDED | HOBJS_ADD_PENDING_DI_ACK;
    if (hitable_isOn() && hitable_hasTableFor(loader.type) && (!loader.reloadedWhole || getAutoValidate()))
        hitable_add(created, &key);
    return created;
}

} // namespace

int32_t HObj_updateFromLH(tagHOBJ** object, const HObjLoader& loader, const void* record)
{
    LOCALASSERT(object != nullptr && record != nullptr);
    if (*object != nullptr) {
        HObj_check(*object, loader.type);
        undo_save(&(*object)->hdr);
    } else if (tagHOBJ* found = findOrCreate(loader, record)) {
        *object = found;
    } else {
        return refused(loader, "the same object twice in a reload");
    }
    // The host answers a change with the object's own record.
    if (loader.namesMatch != nullptr && !loader.namesMatch(*object, record))
        return refused(loader, "another object's name");
    loader.copy(*object, record);
    if (hi_getHostState() == HISTATE_REFRESH)
        (*object)->wStatus &= static_cast<uint16_t>(~HOBJS_STATUS_UNKNOWN);
    return 0;
}
