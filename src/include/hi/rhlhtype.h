// The LH record types of the host's record codes: each type's size and the
// host-object type whose record it describes. The converters of the request
// library use them; the host-object library sizes its caches with them.
#pragma once

#include <cstdint>

#include "hi/lhrec.h"

struct RHLHTYPEROW {
    char code[5];      // the host's 4-character record code
    int32_t size;      // bytes of the LH record; 0 where the size depends on the record or none is fixed
    uint32_t hostType; // the host-object type described, 0 for none
    char cache[4];     // the typed local cache that holds it, empty for none
};

// Rows 1 to LHT_COUNT; another number gives null.
const RHLHTYPEROW* rhLHTypeRow(uint32_t type);
// The LH type of a 4-character record code; LHT_NONE for an unknown code.
uint32_t rhLHTypeOfHOMRec(const char* code);
// A host text of `n` characters as the LH text of n + 1 bytes: the
// characters, trailing blanks made zeros, and a terminating zero.
void rh_hostTextToLH(char* local, const char* host, uint32_t n);
