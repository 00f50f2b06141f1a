#include "di/convert.h"

#include <cstring>

#include "objs/imt.h"

namespace {

constexpr int32_t kConvertTrace = 1319;

} // namespace

int32_t convert_ulValue2szValue(const VALUETEXT* table, int32_t count, uint32_t value, LPSTR text)
{
    for (int32_t i = 0; i < count; ++i) {
        if (table[i].ulValue != value)
            continue;
        const size_t length = strnlen(table[i].szText, sizeof table[i].szText - 1);
        std::memcpy(text, table[i].szText, length);
        text[length] = '\0';
        return static_cast<int32_t>(length);
    }
    // The value is a host record's field: one the table lacks shows nothing.
    obuTrace(kConvertTrace, __FILE__, __LINE__, "value %lu has no text in the table",
             static_cast<unsigned long>(value));
    return 0;
}

int32_t convert_szValue2ulValue(const VALUETEXT* table, int32_t count, LPCSTR text, uint32_t* value)
{
    for (int32_t i = 0; i < count; ++i) {
        if (std::strncmp(table[i].szText, text, sizeof table[i].szText) == 0 &&
            std::strlen(text) < sizeof table[i].szText) {
            *value = table[i].ulValue;
            return 1;
        }
    }
    return 0;
}
