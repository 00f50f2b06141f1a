// The Operations menu's work with the Skelda hosts: the registry of system
// images refreshed, the focus host (the image whose view of the live status
// the diagram shows) chosen and kept in status-bar field 3, the active
// clowder's name in field 2, the diagram status and the switch
// configurations refreshed, sensing run as one Undo step, and sensed data
// cleared. The registry, the diagram status and the sensing themselves are
// the data interface's.
#pragma once

#include <cstdint>
#include <string>

#include <plat/core.h>
#include <plat/wm.h>

class OSystem;

// The status-bar fields these keep.
constexpr int32_t SKELDA_FIELD_CLOWDER = 2;
constexpr int32_t SKELDA_FIELD_FOCUS_HOST = 3;
constexpr int32_t SKELDA_FIELD_STATUS_TIME = 4;

// Refreshes the registry; a refresh that dropped the focus host empties
// field 3 and clears the diagram status. Field 2 names the active clowder.
void skelda_refreshSystemImages(HWND owner, bool withEntityHosts, bool reportEntityErrors);
// With the entity hosts' data missing, refreshes the registry asking them
// (errors shown); whether the data is there afterwards.
bool skelda_ensureEntityHostData(HWND owner);

// Makes the image (null: none) the focus host, its display name in field 3;
// the present focus host again changes nothing.
void skelda_setFocusHost(const OSystem* image);
void skelda_clearFocusHost();
// Empties status-bar fields 2 and 4.
void skelda_clearStatusFields();
void skelda_showActiveClowder();
// The focus host's display name under the naming setting; empty for none.
std::string skelda_focusHostName(const OSystem* image);

// The Operations commands, each over `owner`.
bool skelda_chooseFocusHost(HWND owner);
bool skelda_nextFocusHost(HWND owner);
void skelda_refreshStatus(HWND owner);
void skelda_refreshSwitchConfigs(HWND owner);
void skelda_refreshAll(HWND owner);
int skelda_senseAll(HWND owner);
int skelda_senseVisible(HWND owner);
int skelda_senseSelected(HWND owner);
// The sense commands' body: exactly one flag set. 0 when nothing was
// sensed (no entity-host data, a refused unit, or the run's own 0).
int skelda_senseObjects(HWND owner, bool all, bool visible, bool selected);
bool skelda_clearSensingData(HWND owner);
// False: the window ends only through Close.
bool skelda_runCommandDialog(HWND owner);
INT_PTR CALLBACK skelda_preferencesDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
