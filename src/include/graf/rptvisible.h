// The visible marks of the diagram brought up to date for a printed report
// of scope Visible: the diagram rebuilt with the paper, its borders and the
// processors-hidden flag as they were, which the build may change.
// User-interface thread only.
#pragma once

void rpt_rebuildVisibleMarks();
