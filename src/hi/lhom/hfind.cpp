/*
 * Finds the host object that a binary key names. The type in the key picks the way: devices and
 * their two kinds of links go to the device index, other types to the lookup table if it is on, or
 * else to a scan of the records of that type.
 */
#include "hi/rhkey.h"

#include <cstring>
#include <string>

#include "hi/hifind.h"
#include "hi/hitable.h"
#include "hi/hobj.h"
#include "objs/fatal.h"
#include "objs/lebytes.h"
#include "objs/op.h"

namespace {

// Key numbers have their high byte first: 00 00 01 A0 reads as 0xA0010000 and is swapped to 0x1A0.
uint32_t beAt(const RHKey& key, uint32_t offset)
{
    return hiByteSwap32(le_get32(key.ab + offset));
}

// The text of a key slot; the key is zero-filled, so each slot ends in time.
std::string textAt(const RHKey& key, uint32_t offset, uint32_t chars)
{
    const char* text = reinterpret_cast<const char*>(key.ab + offset);
    return std::string(text, strnlen(text, chars));
}

struct PoolSearch {
    const RHKey* wanted;
    bool anyNumber; // a partition key with number 0
    tagHOBJ* found;
};

// Returns 1 to go on and 0 to stop at the first match.
int32_t matchKey(tagHEADER* record, void* data)
{
    auto* search = static_cast<PoolSearch*>(data);
    RHKey own;
    HObj_RHKeyOf(record, own);
    uint32_t compared = search->anyNumber ? RHKEY_PART_CSS : RHKEY_SIZE;
    if (std::memcmp(own.ab, search->wanted->ab, compared) != 0)
        return 1;
    search->found = reinterpret_cast<tagHOBJ*>(record);
    return 0;
}

} // namespace

tagHOBJ* HFind(const RHKey& key)
{
    uint32_t type = RHKey_type(key);
    LOCALASSERT(HObj_isHObjType(type));
    switch (type) {
    case TYPE_HDEV:
        return reinterpret_cast<tagHOBJ*>(hiHDev_find(beAt(key, 4)));
    case TYPE_HDEVOS:
        return reinterpret_cast<tagHOBJ*>(hiHDevOS_find(textAt(key, 8, 8).c_str(), beAt(key, 4)));
    case TYPE_HDEVPROC:
        return reinterpret_cast<tagHOBJ*>(hiHDevProc_find(textAt(key, 8, 8).c_str(), beAt(key, 4), beAt(key, 20)));
    default:
        break;
    }
    // When the table is on its answer is final; a miss is not followed by a scan.
    if (hitable_isOn())
        return hitable_find(key);
    bool anyNumber = type == TYPE_HPART && le_get32(key.ab + RHKEY_PART_NUMBER) == 0;
    PoolSearch search{&key, anyNumber, nullptr};
    op_forAllObjects(static_cast<OBJTYPEID>(type), matchKey, &search);
    return search.found;
}
