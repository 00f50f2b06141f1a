// The lane tables of the diagram's vertical layout.
#pragma once

// Frees the lane tables. Stand-in until the diagram layout is built: records
// its call in the call log.
void vert_freeLanes();
