// Machines for the host processors a refresh added, found before anything
// else is bound to them.
#pragma once

#include <cstdint>

// Puts every added host processor, in record order, on the first machine
// holding another processor of its serial number, else of its network and
// CPC names, else on a new machine; a processor with partitions never
// joins a machine of the one-partition-per-view style. Then a machine of
// another style than the maker's that holds a processor with partitions
// takes the maker's style. *count is the number of added processors. 0 when
// the machine limit stopped it (the creator has told the user), else 1.
int32_t resync_assignProcessors(int32_t* count);
