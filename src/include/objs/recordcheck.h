// The check every record module makes of a record argument: one that is
// missing or of another type is an internal failure, reported at the
// caller's line.
#pragma once

#include "objs/fatal.h"
#include "objs/objhdr.h"

#define RECORD_CHECK(record, code)                                                                                     \
    LOCALASSERT((record) != nullptr && reinterpret_cast<const tagHEADER*>(record)->type == (code))
