/*
 * Maps type codes to pool indexes and back, and gives pool names and the largest record size, from
 * op_poolDescs. The map from code to index is built at compile time, and static_asserts check the
 * descriptions behind it. A description that breaks a rule stops the build, which leaves the
 * functions only their argument ranges to check.
 */
#include "objs/objtypes.h"

#include <array>
#include <cstddef>

#include "objs/fatal.h"

namespace {

constexpr int32_t NO_POOL = -1;

// Type code to pool index; NO_POOL for codes without a pool, and also for
// codes that two descriptions would claim (caught below).
constexpr std::array<int32_t, OBJTYPE_LAST + 1> makePoolIndexByType()
{
    std::array<int32_t, OBJTYPE_LAST + 1> index{};
    index.fill(NO_POOL);
    for (int32_t i = 0; i < OBJ_POOL_COUNT; ++i) {
        uint32_t type = op_poolDescs[i].type;
        // Such a code would index outside the map or below its first type. The pool keeps its
        // index and name, but no lookup by type leads to it.
        if (type < OBJTYPE_FIRST || type > OBJTYPE_LAST)
            continue;
        // A second claim turns the entry into -2, and a third leaves it so, since -2 is not
        // NO_POOL. Both marks are negative, so the check below refuses missing and doubled codes
        // alike.
        index[type] = index[type] == NO_POOL ? i : -2;
    }
    return index;
}

constexpr std::array<int32_t, OBJTYPE_LAST + 1> poolIndexByType = makePoolIndexByType();

constexpr bool everyTypeHasOnePool()
{
    for (uint32_t t = OBJTYPE_FIRST; t <= OBJTYPE_LAST; ++t)
        if (poolIndexByType[t] < 0)
            return false;
    return true;
}
static_assert(everyTypeHasOnePool(), "each type code 2 to 80 must have exactly one pool");

constexpr bool poolNamesFit()
{
    for (const PoolDesc& d : op_poolDescs) {
        std::size_t n = 0;
        while (d.poolName[n])
            ++n;
        // 15 characters leave one byte for the terminating zero.
        if (n > 15)
            return false;
    }
    return true;
}
static_assert(poolNamesFit(), "pool names are kept in 16-byte fields");

constexpr bool userFieldsFit()
{
    for (const PoolDesc& d : op_poolDescs) {
        uint32_t at = objUserFieldsOffset(d.type);
        if (at && at + OBJ_USER_FIELD_COUNT * sizeof(void*) > d.recordSize)
            return false;
    }
    return true;
}
static_assert(userFieldsFit(), "the user-field area must lie inside the record");

constexpr uint32_t computeMaxRecordSize()
{
    uint32_t most = 0;
    for (const PoolDesc& d : op_poolDescs)
        most = d.recordSize > most ? d.recordSize : most;
    return most;
}

} // namespace

int32_t op_poolIndexOfType(OBJTYPEID type)
{
    LOCALASSERT(type >= OBJTYPE_FIRST && type <= OBJTYPE_LAST);
    return poolIndexByType[type];
}

OBJTYPEID op_typeOfPoolIndex(int32_t index)
{
    LOCALASSERT(index >= 0 && index < OBJ_POOL_COUNT);
    return op_poolDescs[index].type;
}

const char* op_poolName(int32_t index)
{
    LOCALASSERT(index >= 0 && index < OBJ_POOL_COUNT);
    return op_poolDescs[index].poolName;
}

uint32_t op_maxRecordSize()
{
    static constexpr uint32_t most = computeMaxRecordSize();
    return most;
}
