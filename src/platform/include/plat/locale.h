// The user's locale, of which the system reads the list separator. The
// platform's user has one locale; a test sets its list separator.
#pragma once

#include "plat/core.h"

typedef DWORD LCID;
typedef DWORD LCTYPE;

#define LOCALE_USER_DEFAULT 0x0400u
#define LOCALE_SYSTEM_DEFAULT 0x0800u
#define LOCALE_SLIST 0x0000000Cu

// The value of `type` for the locale into `data` (with its NUL) and its
// length with the NUL; with a size of 0 only the length needed. 0 for an
// unknown locale or type (ERROR_INVALID_PARAMETER) and for a buffer too
// small (ERROR_INSUFFICIENT_BUFFER).
int GetLocaleInfo(LCID locale, LCTYPE type, LPSTR data, int size);

// The user's list separator (default ","), as the locale settings give it.
void plat_setLocaleListSeparator(const char* separator);
