// Control texts and the numbers typed into them: the readers report valid
// and empty through out-flags and show nothing; the reporters show the
// message and put the focus on the control.
#pragma once

#include <cstdint>
#include <string>

#include <plat/core.h>

#include "di/convert.h"

// The control's text without leading and trailing blanks, cut to size - 1
// characters; its length.
int32_t gen_GetDlgItemText(HWND dialog, int32_t id, LPSTR buffer, int32_t size);
// The control's text, at most 1535 characters.
std::string gen_GetDlgItemString(HWND dialog, int32_t id);
void gen_SetDlgItemString(HWND dialog, int32_t id, const std::string& text);

// Decimal digits only; above 2147483647 the value is 2147483647 (valid).
uint32_t gen_ulGetDlgItemDecimal(HWND dialog, int32_t id, int32_t* valid, int32_t* empty);
// One to eight hexadecimal digits, any case; FFFFFFFF is invalid.
uint32_t gen_ulGetDlgItemHex(HWND dialog, int32_t id, int32_t* valid, int32_t* empty);
// The upper-cased text looked up in the table; an empty text is valid 0.
uint32_t gen_ulGetDlgItemLookup(HWND dialog, int32_t id, const VALUETEXT* table, int32_t count, int32_t* valid,
                                int32_t* empty);

// "Invalid value. Reenter.": an edit control's text is selected; the
// control gets the focus.
void gen_invalidEditValue(HWND dialog, int32_t id);
void gen_invalidComboValue(HWND dialog, int32_t id);
// Only hexadecimal data is valid.
void gen_invalidHexEditValue(HWND dialog, int32_t id);
// Focuses the control that the table gives for the host field named in
// error by the last host message; 1 when there was one.
int32_t gen_focusOnFieldInError(HWND dialog, const VALUETEXT* table, int32_t count);
