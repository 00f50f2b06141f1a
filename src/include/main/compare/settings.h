// The compare's settings: keys of section "qavtrace" of the settings file.
#pragma once

#include <cstdint>
#include <string>

// The value as it stands, however long; empty when the key is missing.
std::string KComp_TraceSetting(const char* key);
// The value's leading decimal number (0 when it has none, bounded so that
// it cannot overflow); `def` when the key gives no text.
int32_t KComp_TraceInt(const char* key, int32_t def);
