// The diagram status token: a status written into a host object by a live
// status query counts only while the object's token equals the current one,
// so a new token makes every shown status stale at once.
#pragma once

#include <cstdint>

// Bits of an object's status state: the focus host was not asked (it
// cannot use the object), or it gave no answer.
constexpr uint16_t DIAGSTAT_UNDEFINED = 0x1;
constexpr uint16_t DIAGSTAT_NOT_RESPONDING = 0x2;

int32_t diagramStatus_getToken();
// Starts a new token (a refresh of the live status does before it asks the
// host) and returns it.
int32_t diagramStatus_newToken();
