// Making objects visible in the diagram: the view flags changed where an
// object is hidden, the objects selected and scrolled to. A stand-in until
// the layout's visibility commands are built: it records each call in the
// call log with the number of objects and answers as set.
#pragma once

#include "objs/ocl.h"

// True when the visibility changed so that the diagram must be rebuilt.
bool graf_makeVisibleAndSelect(OCL objects);
// The stand-in's answer from now on (false at start).
void graf_setMakeVisibleAnswer(bool rebuild);
