#include "rdwrt_userfields.h"

#include <cstring>

#include "objs/fieldtab.h"
#include "objs/lebytes.h"
#include "objs/objhdr.h"

namespace {

// Today's user fields: 20 references, then 80 reserved bytes.
constexpr uint32_t kUserFieldBytes = 160;

// The image offset of a type's user fields, 0 when it has none.
uint32_t userFieldsAt(uint32_t type)
{
    const RecTable* t = fieldtab_get(type);
    if (t == nullptr)
        return 0;
    for (uint32_t i = 0; i < t->fieldCount; ++i)
        if (t->fields[i].kind == RFK_USERFIELDS)
            return t->fields[i].imgOff;
    return 0;
}

uint32_t growth(int32_t oldCount)
{
    return kUserFieldBytes - 4 * static_cast<uint32_t>(oldCount);
}

} // namespace

bool rdwrt_hasOldUserFields(int32_t savedVersion)
{
    return savedVersion < 145 || (savedVersion >= 155 && savedVersion <= 174);
}

uint32_t rdwrt_oldImageSize(uint32_t type, int32_t oldCount)
{
    uint32_t size = fieldtab_imageSize(type);
    return userFieldsAt(type) != 0 ? size - growth(oldCount) : size;
}

uint32_t rdwrt_convertUserFields(uint8_t* image, uint32_t length, uint32_t capacity, int32_t oldCount)
{
    if (length < OBJHDR_IMAGE_SIZE)
        return length;
    uint32_t at = userFieldsAt(le_get32(image));
    uint32_t old = at + 4 * static_cast<uint32_t>(oldCount);
    if (at == 0 || length < old || length > capacity || growth(oldCount) > capacity - length)
        return length;
    memmove(image + at + kUserFieldBytes, image + old, length - old);
    memset(image + old, 0, growth(oldCount));
    return length + growth(oldCount);
}
