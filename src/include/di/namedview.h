// Named views of the diagram: saved snapshots of the view settings (and of
// the selection) under a name. Two are special: the initial view the
// diagram starts in and the previous view, the state before the last view
// change. Names compare exactly.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "objs/ocl.h"
#include "objs/records.h"

LPCSTR getInitialViewName();
LPCSTR getPreviousViewName();

// A new view through the undo log, the name cut at 32 characters, with its
// six arrays empty.
tagNAMEDVIEW* namedView_saveNew(LPCSTR name);
// Logged for undo unless it is the previous view; the arrays go with it.
void namedView_destroy(tagNAMEDVIEW* view);
// Append every view (every user view: neither initial nor previous), in
// pool order, to the list, which must exist; the list's size afterwards.
// Adding may move the list: its handle comes back in *list.
int32_t namedView_allSet(OCL* list);
int32_t namedView_allUserViews(OCL* list);
// The first user view of the name, or null.
tagNAMEDVIEW* namedView_find(LPCSTR name);
// For the initial or the previous view's name the first view marked so;
// null for any other name, even when a user view has it.
tagNAMEDVIEW* findSpecialView(LPCSTR name);

// Saves the current settings, zoom, scroll position and selection into the
// view, logged for undo. The view must be the user view of its name or a
// special view; saved under a special name it becomes that special view.
void namedView_saveView(tagNAMEDVIEW* view);
// Applies the view's settings; 1 when the diagram must be rebuilt. The
// initial view leaves zoom, scroll position and selection as they are.
// A clowder limit without system status data is dropped (with a warning
// unless standalone).
int32_t namedView_restoreView(tagNAMEDVIEW* view);
// The initial view, made when there is none, saved with the current
// settings.
tagNAMEDVIEW* namedView_saveInitialView();
// Restores the initial view when there is one (its result), else sets the
// default settings and gives 0.
int32_t namedView_restoreInitialView();
