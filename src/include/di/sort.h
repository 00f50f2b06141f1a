// Sorting collections of records in place.
#pragma once

#include "objs/ocl.h"

// Ascending host-device identifier (unsigned); null entries last.
void sort_HDevSetById(OCL list);
// Ascending control-unit number.
void sort_HCuSetById(OCL list);
// Ascending channel-path number.
void sort_pathSetByID(OCL list);
// Ascending port number, sockets without one last.
void sort_dirSocsByNumber(OCL list);
// Newest time stamp first.
void sort_cableLIFOSet(OCL list);
// Most recently used first.
void sort_namedViewsMRU(OCL list);
void sort_matrixSetsMRU(OCL list);
