// The diagram's layout: the full rebuild after positions changed, the update
// after texts changed, and the connectivity marks and route cache. Stand-ins
// until the layout is built: each records its call in the call log.
#pragma once

void diagram_build();
void diagram_update();
void snake_clearCmInts();
