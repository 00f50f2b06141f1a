// A count as the user types it into a dialog's field.
#pragma once

#include <cstdint>

#include <plat/core.h>

// The decimal number typed (blanks around it allowed), UINT32_MAX when it
// is larger; 0 for anything else.
uint32_t typedcount_parse(const char* text);
// The same for the text of the dialog's control, read cut to 16 characters.
uint32_t typedcount_read(HWND dialog, int id);
