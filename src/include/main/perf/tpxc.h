// The performance data of configuration objects: the pages of the
// performance data server opened in the user's browser, for the resource
// that an object maps to, or the server's root page.
#pragma once

#include <plat/core.h>

// Not standalone, a configuration open and the hosts' system-status data
// there: the performance commands may be enabled.
bool tpxc_isPerformanceDataAvailable();
// Opens the metrics page of the object's resource (a host processor,
// partition, CHPID, control unit or device), or without an object the root
// page; the browser launch's result, or null when nothing was opened (the
// mapping told the user why, or the user cancelled, or performance data is
// not available).
HINSTANCE tpxc_showPerformanceData(HWND owner, void* object);
// Forgets the server's resources and the client with its credentials, after
// the system images were refreshed.
void tpxc_reset();
