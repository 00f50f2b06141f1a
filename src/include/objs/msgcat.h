// The message catalogue and the scratch strings: every user-visible text of
// the system is a numbered text of the catalogue, fetched into a buffer of
// a ring that callers also format into.
#pragma once

#include <cstdint>
#include <string>

#include "plat/core.h"

constexpr int32_t RINGSTRING_COUNT = 1024;
constexpr int32_t RINGSTRING_SIZE = 2048;

// The next buffer of the ring: empty for id 0, else the catalogue's text of
// that id (cut to RINGSTRING_SIZE - 1 characters), or "-message #<id>- text
// missing" when the catalogue has no text for it. A buffer stays valid for
// RINGSTRING_COUNT - 1 further calls; a caller that keeps a text copies it.
LPSTR RingString(int32_t id);
// A thread other than the user interface's that formats texts (the export's
// workers) takes a ring of its own for them (true), until it gives it back
// (false); every other thread shares the one ring.
void objs_ownRingStrings(bool own);
// The catalogue's text of `id` with its one %s filled by `value`.
std::string RingStringFilled(int32_t id, const char* value);

// Registers the whole catalogue as the string table of `module`. Every
// library that carries the catalogue calls it once at its start-up.
void msgcat_registerStrings(HINSTANCE module);
