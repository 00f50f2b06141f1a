// The show, hide and include commands over the view settings that the
// diagram (crop, connected and highlighted objects) and the view dialogs
// use to change many settings at once. The selection marks they read are
// the diagram's (the mark word of each placed record).
#pragma once

#include <cstdint>

#include "objs/records.h"

// Clowder limit off; with the flag every class and every kind of object
// shown and processors too, without it none of them and processors hidden
// (whether all CHPIDs are shown stays as it is).
void setIncludeFlags(int32_t on);
void setIncludeFlagsToYes();
void setIncludeFlagsToNo();

// With the flag every machine and partition becomes visible; without it
// only the selected ones and the machines of selected partitions stay.
void includeProcessors(int32_t on);
void showProcessors();
void hideProcessors();

// Every controller that takes exceptions gets the include (on) or exclude
// mark through its subsystem; the number of controllers.
int32_t includeControllers(int32_t on);
void showControllers();
void hideControllers();

// Every subsystem's include mark becomes the flag; the number of subsystems.
int32_t includeSubsystems(int32_t on);
void showSubsystems();
void hideSubsystems();

void showAllObjects();
void hideAllObjects();

// Whether a segment of the controller carries the selection mark or a CU
// interface of its channel adapters the mark of a selected connection.
bool controller_partMarkedBySelection(const tagCONTROLLER* controller);

// Only the processors of selected channel paths and the controllers marked
// by the selection stay; 1 when a controller itself was marked.
int32_t excludeUnrelatedObjects();
void hideUnrelatedObjects();
void showRelatedObjectsOnly();
void showProcessorsOnPaths();
int32_t showControllersOnPaths();

void hidePhysicalOnlyObjects();
void hideCabinets();
void hideConverters();
