/*
 * Answers a single locale query, the list separator, from a process-wide string that
 * plat_setLocaleListSeparator replaces.
 */
#include "plat/locale.h"

#include <cstring>
#include <string>

namespace {

constexpr char DEFAULT_LIST_SEPARATOR[] = ",";
// The list separator of the user's locale settings holds at most three
// characters.
constexpr size_t LIST_SEPARATOR_MAX = 3;

std::string g_listSeparator = DEFAULT_LIST_SEPARATOR;

} // namespace

int GetLocaleInfo(LCID locale, LCTYPE type, LPSTR data, int size)
{
    if ((locale != LOCALE_USER_DEFAULT && locale != LOCALE_SYSTEM_DEFAULT) || type != LOCALE_SLIST || size < 0 ||
        (size > 0 && !data)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // The count includes the terminator, so the default "," needs 2. Size 0 asks for this number
    // and leaves `data` alone.
    const int needed = static_cast<int>(g_listSeparator.size()) + 1;
    if (size == 0)
        return needed;
    if (size < needed) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::memcpy(data, g_listSeparator.c_str(), static_cast<size_t>(needed));
    return needed;
}

void plat_setLocaleListSeparator(const char* separator)
{
    // Null brings back the default; a longer text is cut, so ";;;;" is kept as ";;;".
    g_listSeparator = separator ? std::string(separator).substr(0, LIST_SEPARATOR_MAX) : DEFAULT_LIST_SEPARATOR;
}
