// Named views of the diagram: saved snapshots of the view settings under a
// name. Two are special: the initial view the diagram starts in and the
// previous view, the state before the last view change.
// Partial: restoring a view is a stand-in until the view settings are built;
// it records its call ("namedView_restoreView(<name>)") in the call log and
// answers the result set for it (1 at start: the diagram must be rebuilt).
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "objs/ocl.h"
#include "objs/records.h"

LPCSTR getInitialViewName();
LPCSTR getPreviousViewName();

// Appends every user view (neither initial nor previous), in pool order, to
// the list, which must exist; the list's size afterwards. Adding may move
// the list: its handle comes back in *list.
int32_t namedView_allUserViews(OCL* list);
// For the initial or the previous view's name the first view marked so;
// null for any other name, even when a user view has it.
tagNAMEDVIEW* findSpecialView(LPCSTR name);

// Applies the view's settings to the diagram view; 1 when the diagram must
// be rebuilt.
int32_t namedView_restoreView(tagNAMEDVIEW* view);
void namedView_setRestoreStandInResult(int32_t changed);
// Restores the initial named view. Stand-in until the view restore is
// built: records its call in the call log.
void namedView_restoreInitialView();
// Saves the current view settings as the initial view, which a file saved
// now opens in. Stand-in until the view settings are built: records its
// call in the call log.
void namedView_saveInitialView();
