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

// The record's key, of the loader's family.
RHKey keyOf(const HObjLoader& loader, const void* record)
{
    RHKey key;
    LHObj_RHKeyOf(record, loader.lhType, key);
    LOCALASSERT(RHKey_type(key) == loader.type);
    return key;
}

// A new object of the record: marked new during a refresh or an implied
// change, entered in its key table while the tables are on.
tagHOBJ* created(const HObjLoader& loader, const void* record, RHKey& key)
{
    const HISTATE state = hi_getHostState();
    tagHOBJ* made = loader.saveNew(record);
    HObj_check(made, loader.type);
    if (state == HISTATE_REFRESH || state == HISTATE_IMPLIED)
        made->wStatus |= HOBJS_ADDED | HOBJS_ADD_PENDING_DI_ACK;
    if (hitable_isOn() && hitable_hasTableFor(loader.type) && (!loader.reloadedWhole || getAutoValidate()))
        hitable_add(made, &key);
    return made;
}

// The record's fields copied into the object; false for a record that names
// another object.
bool copied(tagHOBJ* object, const HObjLoader& loader, const void* record)
{
    // The host answers a change with the object's own record.
    if (loader.namesMatch != nullptr && !loader.namesMatch(object, record))
        return false;
    loader.copy(object, record);
    if (hi_getHostState() == HISTATE_REFRESH)
        object->wStatus &= static_cast<uint16_t>(~HOBJS_STATUS_UNKNOWN);
    return true;
}

// Null where a whole reload meets an object it already made: the host sent
// the same object twice.
tagHOBJ* findOrCreate(const HObjLoader& loader, const void* record)
{
    RHKey key = keyOf(loader, record);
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
    return created(loader, record, key);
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
    return copied(*object, loader, record) ? 0 : refused(loader, "another object's name");
}

tagHOBJ* HObj_createFromLH(const HObjLoader& loader, const void* record)
{
    LOCALASSERT(record != nullptr);
    RHKey key = keyOf(loader, record);
    tagHOBJ* object = created(loader, record, key);
    // Made from the record, it carries the record's name.
    copied(object, loader, record);
    return object;
}
