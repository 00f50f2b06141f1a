// Numbered global flags: the user's preferences 0 to 999, kept as "GPREF<n>"
// in the program section of the settings file. A flag is read from the file
// again only once this process has written a profile file or forgotten the
// settings file (profile_forget): a diagram build and its paint ask for
// some flags for every box and text. Another program's edit of the file
// shows after this process's next profile write.
#pragma once

#include <cstdint>

#include <plat/core.h>

constexpr int32_t GLOBALFLAG_COUNT = 1000;

// The flag's value, or its built-in default when the key is missing; a text
// that is not a number reads as 0. A flag number outside 0 to 999 is an
// internal failure.
int32_t getGlobalFlag(int32_t flag);
// The same with the given default in place of the built-in one.
int32_t getGlobalFlagWithDefault(int32_t flag, int32_t def);
// Writes the value as "%d"; returns the profile write's result.
BOOL setGlobalFlag(int32_t flag, int32_t value);
// Sets the flag to the logical negation of its value.
void toggleGlobalFlag(int32_t flag);
// The built-in defaults: 1 for flags 4 to 15, 17, 28 and 32, else 0.
void globalflags_setupDefaultIniValues();
// Drops the values read so far.
void globalflags_forgetKept();
