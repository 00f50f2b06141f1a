// The dispatcher's restoring of views and matrix sets from the menu: the
// previous view, the named views listed at the end of "Restore Named View"
// (most recently used first) and the matrix sets at the end of "Restore
// Matrix Set".
#pragma once

#include <cstdint>

struct tagNAMEDVIEW;

// A click on the diagram's origin clears the selection and refreshes the
// menu states.
void command_clickTheOrigin();
void command_restorePreviousView();
// The n-th named view, or matrix set, of the menu; nothing when there are
// not that many.
void command_restoreNamedView(int32_t n);
void command_restoreMatrixSet(int32_t n);
// Keeps the current display as the previous view and shows the view (cropped
// again when it was saved cropped).
void command_showNamedView(tagNAMEDVIEW* view);
