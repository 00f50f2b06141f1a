// The elements of a read file's arrays, checked against their fields.
#pragma once

#include <cstddef>

// True when every array that a record's array field names holds what the
// field says: references to records in use of the field's element types (no
// null element), or plain values. Otherwise writes which record, field and
// element break the rule to why and returns false. References must have
// been resolved.
bool rdwrt_checkArrayElements(char* why, size_t size);
