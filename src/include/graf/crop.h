// Cropping the diagram to the selection and what is related to it. So far
// a recording stand-in for the one-object report pages.
#pragma once

#include <cstdint>

// Narrows the diagram to the selection, marking it with the mode; does not
// rebuild. Always null. The stand-in records "crop <mode>" in the call log.
void* crop(int32_t mode);
