// Object collection lists: working lists of record pointers.
#pragma once

#include <cstdint>

// Automatic validation: every count change of a size-class block (and every
// addition to a list) moves it to new memory, so stale handles show up.
// Off at start.
int32_t getAutoValidate();
int32_t setAutoValidate(int32_t on);
