// Text forms of raw bytes for traces and dumps.
#pragma once

#include <cstdint>

// The bytes as a quoted text (a byte that is not printable shows as "."),
// then " = X'" and the bytes as two hexadecimal digits each, separated by
// blanks, and "'": the bytes A, B, 1 give "AB." = X'41 42 01'. out must hold
// 9 + 4 x length bytes. Returns out.
char* obuStrHex(char* out, const void* data, uint32_t length);
