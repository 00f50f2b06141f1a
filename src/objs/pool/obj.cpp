/*
 * Answers for a pool record how large it is, whether it has user fields and where they lie,
 * through a table with one row per pool. The row is found by way of the record's block and its
 * pool's index, not by the record's type code. The table is built at compile time from
 * op_poolDescs, and a static_assert holds it to the layout that objUserFieldsOffset gives.
 */
#include "objs/obj.h"

#include <array>

#include "objs/fatal.h"
#include "objs/objlayout.h"
#include "objs/objtypes.h"
#include "objs/op.h"
#include "objs/psc.h"
#include "objs/pstring.h"

namespace {

uint32_t fixedSize(const tagHEADER* record)
{
    return record->block->recordSize;
}

uint32_t blockSize(const tagHEADER* record)
{
    return psc_size(reinterpret_cast<const tagPSC*>(record));
}

uint32_t stringSize(const tagHEADER* record)
{
    return string_size(reinterpret_cast<const tagPSTR*>(record));
}

// Fills the rows of types without user fields, so that asking for them ends in LocalAssertFail and
// yields no address. Ask obj_hasUserFields first.
tagPSTR** noUserFields(tagHEADER*)
{
    LocalAssertFail(__FILE_NAME__, __LINE__);
}

// The types whose callers may hand in a record of another kind check it.
template <OBJTYPEID Type, bool CheckType> tagPSTR** userFieldsOf(tagHEADER* record)
{
    if constexpr (CheckType)
        LOCALASSERT(record != nullptr && record->type == Type);
    return reinterpret_cast<tagPSTR**>(reinterpret_cast<uint8_t*>(record) + objUserFieldsOffset(Type));
}

constexpr ObjTypeOps opsOf(OBJTYPEID type)
{
    // Records of these two kinds work out their size one by one, from their own contents; the
    // other types share the recordSize of their block.
    if (pscIsClassCode(type))
        return {&blockSize, 0, &noUserFields};
    if (pstrIsClassCode(type))
        return {&stringSize, 0, &noUserFields};
    switch (type) {
    case TYPE_CONNECTOR:
        return {&fixedSize, 1, &userFieldsOf<TYPE_CONNECTOR, false>};
    case TYPE_CONTROLLER:
        return {&fixedSize, 1, &userFieldsOf<TYPE_CONTROLLER, false>};
    case TYPE_DIR:
        return {&fixedSize, 1, &userFieldsOf<TYPE_DIR, true>};
    case TYPE_HOS:
        return {&fixedSize, 1, &userFieldsOf<TYPE_HOS, false>};
    case TYPE_OLDPANEL:
        return {&fixedSize, 1, &userFieldsOf<TYPE_OLDPANEL, true>};
    case TYPE_SWITCH:
        return {&fixedSize, 1, &userFieldsOf<TYPE_SWITCH, false>};
    case TYPE_UNIT:
        return {&fixedSize, 1, &userFieldsOf<TYPE_UNIT, false>};
    case TYPE_CABINET:
        return {&fixedSize, 1, &userFieldsOf<TYPE_CABINET, true>};
    default:
        return {&fixedSize, 0, &noUserFields};
    }
}

constexpr std::array<ObjTypeOps, OBJ_POOL_COUNT> makeOps()
{
    std::array<ObjTypeOps, OBJ_POOL_COUNT> ops{};
    for (int i = 0; i < OBJ_POOL_COUNT; ++i)
        ops[i] = opsOf(op_poolDescs[i].type);
    return ops;
}

} // namespace

constexpr std::array<ObjTypeOps, OBJ_POOL_COUNT> objTypeOps = makeOps();

namespace {

constexpr bool userFieldsAgree()
{
    // Only presence is compared: offset 0 means no user fields. A type given an offset but no case
    // in opsOf, or the reverse, stops the build.
    for (int i = 0; i < OBJ_POOL_COUNT; ++i)
        if ((objTypeOps[i].hasUserFields != 0) != (objUserFieldsOffset(op_poolDescs[i].type) != 0))
            return false;
    return true;
}
static_assert(userFieldsAgree(), "user-field operations and layout must name the same types");

const ObjTypeOps& opsOfRecord(const tagHEADER* record)
{
    // Checked before the lookup reads through block, since a record without a block has no pool
    // and so no row.
    LOCALASSERT(record != nullptr && record->block != nullptr);
    return objTypeOps[record->block->pool->index];
}

} // namespace

uint32_t obj_size(const tagHEADER* record)
{
    return opsOfRecord(record).size(record);
}

int32_t obj_hasUserFields(const tagHEADER* record)
{
    return opsOfRecord(record).hasUserFields;
}

tagPSTR** obj_userFieldsPtr(tagHEADER* record)
{
    return opsOfRecord(record).userFields(record);
}
