// What opening a configuration or building a new one needs besides the
// file: the physical description files, and the warnings about content that
// the host's configuration component does not fully support.
#pragma once

#include <cstdint>

// Controller then string descriptions, each under its status-line text;
// false (strings not loaded) when the controller load fails.
bool filmain_loadPhysicalDescriptions();
// On a writable work file online, with a host lacking the support of
// directors with several internal control units while the configuration
// has one: a beep and the warning.
void filmain_warnMultipleDirCUs();
// The warning about IQD channel paths on a 6452 processor when the host
// component cannot handle the extended IQD function; 1 when it was shown.
// `resyncDone`: a resynchronisation ran; `newLoad`: a configuration was
// just built from a UPKO.
int32_t filmain_warnExtendedIQD(int32_t resyncDone, int32_t newLoad);
