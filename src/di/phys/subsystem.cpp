/*
 * Orders a subsystem's controllers by a key taken from the first host string of each, and sets its
 * include and exclude fields after a type check.
 */
#include "di/subsystem.h"

#include <map>

#include "di/hosdev.h"
#include "di/relsets.h"
#include "physrec.h"

namespace {

// Without a string the key is 0xFFFFFFFF, the largest value, so such a controller sorts behind the
// others.
uint32_t orderKey(const tagCONTROLLER* controller)
{
    OCL strings = ocl_new(4);
    controller_hosSet(controller, &strings);
    uint32_t key =
        ocl_size(strings) > 0 ? hos_lowestDevId(reinterpret_cast<const tagHOS*>(ocl_at(strings, 0))) : 0xFFFFFFFFu;
    ocl_del(strings);
    return key;
}

} // namespace

void subsystem_sortControllers(tagSUBSYSTEM* subsystem)
{
    RECORD_CHECK(subsystem, TYPE_SUBSYSTEM);
    // Keys are worked out once up front, since a key costs a set collection and the sort compares
    // many pairs.
    std::map<const tagCONTROLLER*, uint32_t> keys;
    for (int32_t i = 0; i < vla_size(subsystem->vlaControllers); ++i) {
        const auto* controller = reinterpret_cast<const tagCONTROLLER*>(vla_get(subsystem->vlaControllers, i));
        keys[controller] = orderKey(controller);
    }
    physrec_stableSortVla<tagCONTROLLER>(
        subsystem->vlaControllers,
        [&keys](const tagCONTROLLER* a, const tagCONTROLLER* b) { return keys[a] < keys[b]; });
}

tagSUBSYSTEM* pcu_setbIncl(tagSUBSYSTEM* subsystem, int32_t value)
{
    RECORD_CHECK(subsystem, TYPE_SUBSYSTEM);
    subsystem->lInclude = value;
    return subsystem;
}

tagSUBSYSTEM* pcu_setbExcl(tagSUBSYSTEM* subsystem, int32_t value)
{
    RECORD_CHECK(subsystem, TYPE_SUBSYSTEM);
    subsystem->lExclude = value;
    return subsystem;
}
