// The live status the diagram shows: one process-wide diagram status token,
// and per host CHPID, switch, string and device the token of the status
// last written into its record. A status counts only while its token equals
// the current token, so a new token makes every shown status stale at once.
// The refresh keeps the shown status current; the status-warning functions
// turn it into the bits the diagram paints.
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
constexpr uint16_t VW_STATUS_ACTIVE = 0x10;
constexpr uint16_t VW_STATUS_INACTIVE = 0x20;
constexpr uint16_t VW_STATUS_ERROR = 0x40;
constexpr uint16_t VW_STATUS_UNKNOWN = 0x80;
constexpr uint16_t VW_STATUS_BITS = 0xF0;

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

// After every build of the diagram, and when the user asks (force). With
// the automatic refresh on and a focus host set, a shown CHPID, switch or
// string without the current token has the shown objects stamped and the
// focus host asked about them (CHPIDs, switches, then devices); forced, it
// is asked in any case. Without the automatic refresh a change of what is
// shown makes the shown status stale instead, as does a failed set
// refresh (status-bar field 4 then empty, else the time of the answer).
// A forced refresh needs a focus host with a host processor or partition.
void diagramStatus_refresh(bool force);
// Makes every status stale and refreshes as after a build (the focus host
// was removed, or changed without the automatic refresh).
void diagramStatus_clear();

// The status bits of the device's status (its token is its callers' to
// check): unknown when it was not asked or gave no answer, else those of
// its SCP state, active when no bit of the state table is set.
uint16_t HDev_statusWarnings(const tagHDEV* hdev);
// Each adds the status bits of the object's current status, masked by the
// visual-warning options, to its visual-warning mask: the path's host
// CHPID in the current view with its representative serial-CTC devices,
// the director's host switch, the devices of the controller's strings, the
// unit's devices. A status of an older token adds nothing; a record of
// another type is an internal failure.
void path_setStatusWarnings(tagPATH* path);
void dir_setStatusWarnings(tagDIR* dir);
void controller_setStatusWarnings(tagCONTROLLER* controller);
void unit_setStatusWarnings(tagUNIT* unit);
