// The diagram build: one call decides what is shown, places every object,
// widens the diagram to whole pages or to the title, routes the lines and
// hands a consistent picture to painting; and the small commands that
// repaint the diagram or show and hide connections. User-interface thread
// only; the build dispatches no messages.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <plat/core.h>

#include "graf/compress.h"
#include "graf/dgmsort.h"

struct tagHEADER;
struct UndoChanges;

// Builds the diagram; crop > 0 builds only the cropped selection, and
// withStrings > 0 places the strings. Refused, leaving positions dirty,
// while a unit of work has logged changes (unless printing) or painting is
// not allowed.
void collectDiagramObjects(int32_t crop, int32_t withStrings);
// The calls of the last build's steps, for tests; the call log shows the
// build as the one call it was asked as.
const std::vector<std::string>& diagram_lastBuildSteps();
// collectDiagramObjects(0, 1).
void diagram_build();
// How long each phase of the last build took, in seconds, for the layout
// benchmark; a phase that a compression retry runs again adds up.
struct DiagramPhaseTimes {
    double visibility = 0;
    double placement = 0;
    double lanes = 0;
    double vertical = 0;
    double lines = 0;
};
const DiagramPhaseTimes& diagram_lastPhaseTimes();
// Rebuilds when the page geometry changed since the last build, unless
// hidden connections are being shown.
void diagram_buildIfParamsHaveChanged();
// Stores the page-break preference and rebuilds if the pages changed.
void graf_setShowPageBreaks(int32_t on);
// Repaints without rebuilding.
void diagram_update();
// Show or hide the connections of the selection's objects that have them;
// the dispatcher rebuilds as positions become dirty. Both return 1.
int32_t showHiddenConnections();
int32_t hideSelectedConnections();

// The model changed: the connectivity marks, the route cache and the kept
// visibility go.
void snake_clearCmInts();
// The model changed by the records and data of a unit (made, undone or
// backed out): only the route searches that the change can reach go (all
// of them when it changed anything but the plant or logged raw data); the
// marks and the kept visibility go. A unit that changed no record and no
// data (a text, a named view) leaves all of them.
void snake_clearCmIntsOf(const UndoChanges& changes);
// At a unit's end, the unit now the menu unit: snake_clearCmIntsOf its
// changes, or snake_clearCmInts when it was a null unit.
void snake_clearCmIntsAfterUnit();
