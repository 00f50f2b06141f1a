// The live status the diagram shows: one process-wide diagram status token,
// and per host object the status bits of the query that last wrote them,
// stamped with the token of that query. A status counts only while its
// stamp equals the current token, so a new token makes every shown status
// stale at once.
// Partial: until the status queries are built the status bits live in a
// table beside the host records, written through diagstat_setStatus.
#pragma once

#include <cstdint>

#include "objs/records.h"

// Bits of an object's status state: the focus host was not asked (it
// cannot use the object), or it gave no answer.
constexpr uint16_t DIAGSTAT_UNDEFINED = 0x1;
constexpr uint16_t DIAGSTAT_NOT_RESPONDING = 0x2;

int32_t diagramStatus_getToken();
// Starts a new token (a refresh of the live status does before it asks the
// host) and returns it.
int32_t diagramStatus_newToken();

// The status bits of the visual warnings.
constexpr uint16_t DIAGSTAT_ACTIVE = 0x10;
constexpr uint16_t DIAGSTAT_INACTIVE = 0x20;
constexpr uint16_t DIAGSTAT_ERROR = 0x40;
constexpr uint16_t DIAGSTAT_UNKNOWN = 0x80;
constexpr uint16_t DIAGSTAT_BITS = 0xF0;

// Starts a configuration at token 1 with every host CHPID, switch, device
// and string at token 0, so that no status survives from an earlier one.
void diagramStatus_init();
// Whether the diagram's live status is refreshed by itself: the setting
// "AUTOOPSREFRESH", read once, on only when it begins with "Y".
bool diagramStatus_getAutoRefresh();
// Keeps the choice and writes it to the settings file at once.
void diagramStatus_setAutoRefresh(bool on);
// Forgets the setting read so far, as a new process has none (tests).
void diagramStatus_forgetAutoRefresh();
// Records the host object's status bits (of DIAGSTAT_BITS) under the
// current token.
void diagstat_setStatus(const void* hostObject, uint16_t bits);
// The host object's status bits while they belong to the current token,
// else 0.
uint16_t diagstat_currentStatus(const void* hostObject);

// Each adds the current status bits of the object's host objects (the host
// CHPID of the path in the current view, the director's host switch, the
// controller's host CUs, the unit's host devices), masked by the visual
// warning options, to the object's visual-warning mask. A record of another
// type is an internal failure.
void diagstat_markPath(tagPATH* path);
void diagstat_markDirector(tagDIR* dir);
void diagstat_markController(tagCONTROLLER* controller);
void diagstat_markUnit(tagUNIT* unit);
