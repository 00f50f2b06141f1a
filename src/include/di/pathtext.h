// Texts of a channel path.
#pragma once

struct tagPATH;

// The path's physical channel number as two hexadecimal digits, in a
// scratch string.
const char* path_szPhysicalNumber(const tagPATH* path);
