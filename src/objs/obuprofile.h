// The settings the display names and model checks read, in one place until
// the settings file of the program is built: the file is "QAVKWB.INI" as the
// profile functions find a bare name.
#pragma once

#include <cstdint>

// The value of a key of a section, or def.
void obuProfileString(const char* section, const char* key, const char* def, char* out, uint32_t size);
// A boolean key: true for "yes", "true" or "1" (any case).
bool obuProfileBool(const char* section, const char* key);
