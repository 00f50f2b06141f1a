// The painting order lists of the diagram, one sorted list per record type.
// Stand-ins until they are built: each records its call in the call log.
#pragma once

// Rebuilds the lists after a build.
void dgmsort_build();
// Frees the lists.
void dgmSort_init();
