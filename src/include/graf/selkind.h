// The marking routine of each kind of selectable record. For now each
// routine marks the record's own bits and, with select cables on, only the
// walks of channel paths, directors and their plugs, controllers and
// segments (their interfaces and routes) and CU, director and crossbar
// ports (the chain above); the walks of the other kinds come with the
// per-kind marking.
#pragma once

#include <cstdint>

struct tagHEADER;

typedef void (*SelectMarker)(tagHEADER* record, bool on);

// The routine of the record type; a type that has none is an internal
// failure.
SelectMarker select_markerFor(uint32_t type);
