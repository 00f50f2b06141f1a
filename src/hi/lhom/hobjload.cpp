#include "hi/hobjload.h"

#include "hi/histate.h"
#include "hi/hitable.h"
#include "hi/hobj.h"
#include "hi/rhkey.h"
#include "objs/fatal.h"
#include "objs/ocl.h"
#include "objs/undo.h"

namespace {

tagHOBJ* findOrCreate(const HObjLoader& loader, const void* record)
{
    RHKey key;
    LHObj_RHKeyOf(record, loader.lhType, key);
    LOCALASSERT(RHKey_type(key) == loader.type);
    const HISTATE state = hi_getHostState();
    const bool reloading = loader.reloadedWhole && state == HISTATE_REFRESH;
    if (!reloading || getAutoValidate()) {
        if (tagHOBJ* found = HFind(key)) {
            LOCALASSERT(!reloading);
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
    } else {
        *object = findOrCreate(loader, record);
    }
    LOCALASSERT(loader.namesMatch == nullptr || loader.namesMatch(*object, record));
    loader.copy(*object, record);
    if (hi_getHostState() == HISTATE_REFRESH)
        (*object)->wStatus &= static_cast<uint16_t>(~HOBJS_STATUS_UNKNOWN);
    return 0;
}
