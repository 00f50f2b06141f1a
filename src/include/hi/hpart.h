// Host partitions: the relations that the host-object core reads.
#pragma once

#include "objs/obuhcp.h"
#include "objs/ocl.h"
#include "objs/records.h"

int32_t HPart_allSet(OCL* set);
// The partitions of the container's processor that carry the container's
// CSS id, in list order; the list's size.
int32_t HCP_HPartSet(tagHCP* container, OCL* set);
// The container of the partition's processor and CSS id.
tagHCP* HPart_getHCP(tagHPART* part);

// A partition named "*" is reserved; the host knows it under a substitute
// name of four characters: 0xFF, 0xFF, '0' and the first character of its
// number in lower-case hexadecimal.
bool HPart_isReserved(const tagHPART* part);
constexpr uint32_t HPART_SUBSTITUTE_SIZE = 5;
void HPart_substituteName(const tagHPART* part, char (&name)[HPART_SUBSTITUTE_SIZE]);
