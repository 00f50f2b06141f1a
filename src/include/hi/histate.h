// The host-interface library's shared state that the host-object code reads:
// the host state and the set of host objects that the current host change
// has marked new or deleted.
#pragma once

#include <cstdint>

#include "hi/sta.h"

enum HISTATE : int32_t {
    HISTATE_IDLE = 1,          // updates, deletes, copies and discovery may start
    HISTATE_REFRESH = 2,       // a refresh from the host is running
    HISTATE_REFRESH_ABORT = 3, // a refresh is being abandoned
    HISTATE_IMPLIED = 4,       // a local delete or an implied change is being applied
};

HISTATE hi_getHostState();
void hi_setHostState(HISTATE state);

// Absent (null) between host changes; a sending operation creates it with
// room for 8 entries, growing by 2, not owning its objects.
extern STA* GstaHiUpdates;
constexpr uint32_t HI_UPDATES_CAPACITY = 8;
constexpr float HI_UPDATES_GROWTH = 2.0f;

// The host devices whose device type changed during the current command:
// created by hi_Init, processed at the end of every successful update and
// emptied on backout.
extern STA* GstaHiDevTypeChanges;
// Created empty by hi_Init (it must not exist yet) and emptied by a backout.
void hi_newDevTypeChanges();
void hi_emptyDevTypeChanges();

// Set when a host change is opened; cleared by hi_Init and by a successful
// commit or backout.
int32_t hi_getDataSetUpdated();
void hi_setDataSetUpdated(int32_t updated);
