// Named views of the diagram: the user's own, and the initial view that a
// loaded configuration starts in.
#pragma once

#include <cstdint>

#include "objs/ocl.h"

// Appends every named view the user saved (neither the initial nor the
// previous view), in pool order, to the list, which must exist; the list's
// size afterwards (its handle comes back in *list).
int32_t namedView_allUserViews(OCL* list);
// Restores the initial named view. Stand-in until the view restore is
// built: records its call in the call log.
void namedView_restoreInitialView();
