#include "hi/rhhrb.h"

#include <cstring>

#include "objs/fatal.h"
#include "objs/lebytes.h"
#include "objs/oglobals.h"

namespace {

constexpr char HRB_EYE_CATCHER[] = "HRB ";

// In-house mode is read once: the walk of a reply is a hot loop.
bool inHouseOnce()
{
    static const bool inHouse = getInHouse() != 0;
    return inHouse;
}

} // namespace

void rhInitHRB(uint8_t* hrb, uint32_t function, uint32_t objectCode)
{
    std::memset(hrb, 0, HRB_SIZE);
    std::memcpy(hrb + HRB_ID, HRB_EYE_CATCHER, 4);
    le_put32(hrb + HRB_LENGTH, HRB_SIZE);
    le_put32(hrb + HRB_FUNCTION, function);
    le_put32(hrb + HRB_OBJ_CODE, objectCode);
}

void rhCopyBlankPadded(char* field, const char* text, uint32_t width)
{
    uint32_t i = 0;
    for (; i < width && text[i] != '\0'; ++i)
        field[i] = text[i];
    for (; i < width; ++i)
        field[i] = ' ';
}

int32_t rhMemEqual(const void* a, const void* b, uint32_t n)
{
    return std::memcmp(a, b, n) == 0 ? 1 : 0;
}

void rhTerminateField(char* field, uint32_t width)
{
    field[width] = '\0';
    for (uint32_t i = width; i > 0 && field[i - 1] == ' '; --i)
        field[i - 1] = '\0';
}

void rhTrimTrailingBlanks(char* text)
{
    for (size_t i = std::strlen(text); i > 0 && text[i - 1] == ' '; --i)
        text[i - 1] = '\0';
}

int32_t rhHOMRecTypeIs(const uint8_t* record, const char* type)
{
    return rhMemEqual(record + HOMREC_TYPE, type, 4);
}

uint32_t rhHOMRecLength(const uint8_t* record)
{
    return le_get32(record + HOMREC_LENGTH);
}

uint8_t* rhNextHOMRec(uint8_t* record)
{
    const int32_t length = le_getI32(record + HOMREC_LENGTH);
    if (inHouseOnce())
        LOCALASSERT(length > 0);
    return record + length;
}

uint8_t* rhCheckHOMRec(uint8_t* record)
{
    LOCALASSERT(le_getI32(record + HOMREC_LENGTH) > 0);
    return record;
}
