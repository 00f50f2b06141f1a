// The configuration's life in the user-interface library: the empty
// configuration at start and after every close, the refresh after a load,
// the menu state and the save header's flags and markers (opening, saving
// and closing: main/filmain_files.h).
#pragma once

#include <cstdint>

#include <plat/core.h>

struct tagHCHPID;

// Resets everything the configuration owns to the empty configuration: no
// file, unchanged, unsaved, writable, master configuration file sharing off,
// no selection; the menu recomputed. Painting is forbidden meanwhile.
void main_initConfig();
// After a configuration was read or imported: the caches, the host's
// sensed data (online), the initial view, the diagram rebuilt and fitted.
void filmain_refreshAfterLoad();
bool filmain_filesOpen();
// A live host processor is a multi-channel-subsystem processor.
bool filmain_anyXMPProcessor();

// Recomputes the enabled, grey and checked state and the texts of every
// item of the main window's menu.
void main_setMenuItems();
// The steps of main_setMenuItems, on the main window's menu.
void filmain_setSelectionMenuItems(HMENU menu);
void filmain_setNamedViewMenu(HMENU menu, bool enabled);
void filmain_setMatrixSetMenu(HMENU menu, bool enabled);
void filmain_setTolvarMenuItem(HMENU menu);
void filmain_setNltReportMenuItems(HMENU menu);
void filmain_setMCFMenuItems(HMENU menu);
void filmain_setRuskExportMenuItem(HMENU menu);
void filmain_setConfigPackageMenuItem(HMENU menu);
void filmain_setPorvaneMenuItem(HMENU menu);
void filmain_setAutoconfigMenuItem(HMENU menu);
// The Edit menu's popup right after IDM_EDIT_SELECTED ("Edit selected CHPID"): greyed,
// or filled with one item per channel subsystem the CHPID spans.
void filmain_grayChpidPopup(HMENU menu);
void filmain_fillSpannedChpidPopup(HMENU menu, tagHCHPID* chpid);
void filmain_enableItem(HMENU menu, UINT id, bool enabled);
// The position of the item in the drop-down, searched up to position 999;
// -1 when it is not there.
int32_t filmain_positionOf(HMENU dropDown, UINT id);
// Standalone, or no operating mode chosen yet.
bool filmain_noHostSession();
// For tests: the next main_setMenuItems is the process's first again.
void filmain_forgetMenuInitialised();

// Brings the save header up to date before a file is written: the
// needs-refreshing flags and the feature markers that the content asks for.
void filmain_setSaveHeaderFlags(int32_t production);
// Sets the markers of the features this configuration uses; never clears one.
void filmain_setFeatureMarkers(int32_t production);
// More console entries than an older release can read.
bool filmain_consListTooLarge();
bool filmain_hasPeerCFChpid();
