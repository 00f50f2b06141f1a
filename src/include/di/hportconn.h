// Host switch ports brought in line with the physical connections of their
// director sockets: what a port is connected to on the host and should not
// be is disconnected first, then what is missing is connected. Host errors
// stop the work and are shown once to the window.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "objs/records.h"

// Disconnects a host CHPID, control unit or chained host port from the
// port on the host; the host code, shown to nobody. Another object type is
// an internal failure.
int32_t HPort_disconnectHObj(tagHPORT* hport, void* hostObject);
int32_t HPort_connectHObj(tagHPORT* hport, void* hostObject);
// True when every needed disconnection, respectively connection, succeeded.
bool HPort_doDisconnects(tagHPORT* hport, HWND window);
bool HPort_doConnects(tagHPORT* hport, HWND window);
// The disconnections, then the connections when they succeeded.
bool HPort_setConnections(tagHPORT* hport, HWND window);
// Every host port the segment's director links and host control units
// reach, each once, until the first failure.
bool segment_updateHPortConnections(const tagSEGMENT* segment, HWND window);
// For a CU interface its segment, for a director port its socket's host
// port, for a crossbar port every segment below its switch; another cable
// end is an internal failure.
bool cmInt_updateHPortConnections(tagCMINT* cableEnd, HWND window);
