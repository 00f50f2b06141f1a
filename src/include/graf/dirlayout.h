// The directors' sizes and their move down to the switch band. Stand-ins
// until the director layout is built: each records its call in the call log.
#pragma once

void snk_sizeDirectors();
void snk_shiftDirectors();
