// The diagram status token: a status written into a host object by a live
// status query counts only while the object's token equals the current one,
// so a new token makes every shown status stale at once.
#pragma once

#include <cstdint>

int32_t diagramStatus_getToken();
// Starts a new token (a refresh of the live status does before it asks the
// host) and returns it.
int32_t diagramStatus_newToken();
