#include "main/recordtype.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include <plat/text.h>

#include "di/columns.h"
#include "di/dienum.h"
#include "di/objbar.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/oglobals.h"
#include "objs/util.h"

namespace {

constexpr int32_t kUserFields = 20;
constexpr double kNotAvailable = 999999;

const char* scratchCopy(const char* text, size_t length)
{
    LPSTR out = RingString(0);
    length = std::min<size_t>(length, RINGSTRING_SIZE - 1);
    std::memcpy(out, text, length);
    out[length] = '\0';
    return out;
}

template <class T> T readAs(const uint8_t* at)
{
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

} // namespace

int32_t RecordField::getUserFieldIndex() const
{
    LOCALASSERT(isUserField());
    size_t length = std::strlen(storedName);
    LOCALASSERT(length >= 2);
    // The number ends the name: read from the second-to-last character past
    // blanks, so that "User field 1" and "User field 12" both parse.
    const char* at = storedName + length - 2;
    while (*at == ' ')
        ++at;
    int32_t number = 0;
    for (; *at >= '0' && *at <= '9'; ++at)
        number = number * 10 + (*at - '0');
    LOCALASSERT(*at == '\0' && number >= 1 && number <= kUserFields);
    return number - 1;
}

const char* RecordField::getName() const
{
    return isUserField() ? getSZUserFieldTitle(getUserFieldIndex()) : storedName;
}

const uint8_t* RecordField::member(const void* object) const
{
    LOCALASSERT(object != nullptr && binding.width > 0);
    // A pooled record is checked to be of the struct the binding reads.
    if (binding.recordType != TYPE_FREE)
        LOCALASSERT(static_cast<const tagHEADER*>(object)->type == binding.recordType);
    return static_cast<const uint8_t*>(object) + binding.offset;
}

// Read through the member's size: a text without its terminator (a damaged
// record) ends at the member's end.
const char* RecordField::storedText(const void* object) const
{
    const char* text = reinterpret_cast<const char*>(member(object));
    if (sources & FS_FIXEDTEXT) {
        std::string trimmed = getHOMText(text, binding.width);
        return scratchCopy(trimmed.data(), trimmed.size());
    }
    return scratchCopy(text, strnlen(text, binding.width));
}

const char* RecordField::getTextValue(const void* object) const
{
    if (isUserField())
        return columns_getUserFieldTextValue(object, getUserFieldIndex());
    if (sources & FS_CONNTEXT) {
        LPSTR out = RingString(0);
        connectionText(object, out, RINGSTRING_SIZE);
        return out;
    }
    if (sources & FS_COMPTEXT)
        return columns_getNonstandardTextValue(getRecordType()->getName(), storedName, object);
    switch (kind) {
    case FieldKind::Text:
        return storedText(object);
    case FieldKind::YesNo:
        return getBoolValue(object) == 1 ? "Yes" : "No";
    case FieldKind::Integer: {
        double value = getNumericValue(object);
        if (value == kNotAvailable)
            return "n/a";
        LPSTR out = RingString(0);
        std::snprintf(out, RINGSTRING_SIZE, "%d", static_cast<int32_t>(value));
        return out;
    }
    case FieldKind::Real: {
        LPSTR out = RingString(0);
        std::snprintf(out, RINGSTRING_SIZE, "%6.3f", static_cast<double>(static_cast<float>(getNumericValue(object))));
        return out;
    }
    case FieldKind::Enumeration: {
        auto value = static_cast<int64_t>(getNumericValue(object));
        if (ownValueCount <= 0)
            return diEnum_uLongToString(enumKey.type, enumKey.field, static_cast<uint32_t>(value));
        for (int32_t i = 0; i < ownValueCount; ++i) {
            if (ownValues[i].value == value)
                return ownValues[i].text;
        }
        return "";
    }
    }
    LocalAssertFail(__FILE_NAME__, __LINE__);
}

int32_t RecordField::getBoolValue(const void* object) const
{
    if (sources & FS_COMPUTED)
        return columns_getNonstandardBoolValue(getRecordType()->getName(), storedName, object);
    LOCALASSERT(kind == FieldKind::YesNo);
    const uint8_t* at = member(object);
    bool yes = (sources & FS_WORD) ? readAs<uint32_t>(at) == 'Y' : (readAs<uint16_t>(at) & mask) != 0;
    if (sources & FS_INVERTED)
        yes = !yes;
    return yes ? 1 : 0;
}

double RecordField::getNumericValue(const void* object) const
{
    if (sources & FS_COMPUTED)
        return columns_getNonstandardNumericValue(getRecordType()->getName(), storedName, object);
    const uint8_t* at = member(object);
    switch (kind) {
    case FieldKind::Integer:
    case FieldKind::Enumeration:
        if (sources & FS_WORD)
            return readAs<uint32_t>(at);
        if (sources & FS_UNSIGNED16)
            return readAs<uint16_t>(at);
        LOCALASSERT(binding.width >= sizeof(int32_t));
        return readAs<int32_t>(at);
    case FieldKind::Real:
        return readAs<float>(at);
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

int32_t RecordField::getEnumCount() const
{
    LOCALASSERT(kind == FieldKind::Enumeration);
    if (ownValueCount > 0)
        return ownValueCount;
    return static_cast<int32_t>(diEnum_getValueCount(enumKey.type, enumKey.field));
}

const char* RecordField::getEnumText(int32_t index) const
{
    LOCALASSERT(kind == FieldKind::Enumeration);
    if (ownValueCount > 0) {
        LOCALASSERT(index >= 0 && index < ownValueCount);
        return ownValues[index].text;
    }
    LOCALASSERT(index >= 0);
    return diEnum_getStringByIndex(enumKey.type, enumKey.field, static_cast<uint32_t>(index));
}

const RecordType* RecordField::getRecordType() const
{
    if (owner == nullptr) {
        for (int32_t t = 0; t < RecordType::getCount(); ++t) {
            const RecordType* type = RecordType::at(t);
            for (int32_t f = 0; f < type->fieldCount; ++f)
                type->fields[f].owner = type;
        }
    }
    LOCALASSERT(owner != nullptr);
    return owner;
}
