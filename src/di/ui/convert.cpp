#include "di/convert.h"

#include <cstring>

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
