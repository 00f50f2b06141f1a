// Host partitions: their records, the name rules, the free partition
// numbers of a container and the partition lists of CHPIDs.
#pragma once

#include <cstdint>

#include "hi/lhrec.h"
#include "objs/obuhcp.h"
#include "objs/ocl.h"
#include "objs/records.h"

struct HHObj;

// An update handle with a zeroed LHPAI holding the key; nothing is created.
int32_t HPart_accessAsNew(const char* partName, const char* procId, uint32_t cssId, HHObj** out);
// The processor comes by linking.
tagHPART* HPart_saveNew(const char* procId, uint32_t cssId, const char* partName);
int32_t HPart_updateFromLHPAI(tagHPART** part, const LHPAI* record);
// The binding, the processor and every link list must be gone.
int32_t HPart_destroy(tagHPART* part);
int32_t HProc_HPartSet(tagHPROC* proc, OCL* set);
// The partitions of the processor that carry the CSS's id.
int32_t HCS_HPartCount(tagHCS* css);
// The partitions of the CHPID's candidate-list and access-list links in
// link order, the list's size; the counts of such links. The AllInstances
// forms go on with the instances of a spanned CHPID in the other channel
// subsystems of its mask, CSS 0 first.
int32_t HChpid_candidateHPartSet(tagHCHPID* chpid, OCL* set);
int32_t HChpid_accessHPartSet(tagHCHPID* chpid, OCL* set);
int32_t HChpid_candidateHPartCount(tagHCHPID* chpid);
int32_t HChpid_accessHPartCount(tagHCHPID* chpid);
int32_t HChpid_candidateHPartSetAllInstances(tagHCHPID* chpid, OCL* set);
int32_t HChpid_accessHPartSetAllInstances(tagHCHPID* chpid, OCL* set);
int32_t HChpid_candidateHPartCountAllInstances(tagHCHPID* chpid);
int32_t HChpid_accessHPartCountAllInstances(tagHCHPID* chpid);
// The CHPIDs of the partition's candidate-list resp. access-list links, in
// the order of its link list. The candidate form returns the list's size;
// the access form returns 0, which its callers rely on.
int32_t HPart_candidateHChpidSet(tagHPART* part, OCL* set);
int32_t HPart_accessHChpidSet(tagHPART* part, OCL* set);
// Bit n set for each free partition number n (bits 0 to 30 to start with);
// a reserved partition other than partitionToReplace leaves its number
// free. 1 when a partition of the container has no number.
uint32_t HCP_getFreePartNumsMask(tagHCP* container, tagHPART* partitionToReplace);
// The partition is the reserved placeholder and not the candidate itself.
bool HPart_isAllowedForReplacement(const tagHPART* part, const tagHPART* candidate);
// Letters and digits, no digit first, or "*"; upper-cases in place.
bool HPart_IdIsValid(char* text);
// A digit first, or a punctuation, control or blank character other than
// '@', '#' and '$'; the empty text and "*" are not invalid.
bool HPart_IdIsInvalid(const char* text);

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
// The same name for a partition numbered `imageNum` that is not made yet
// (the partition dialog adds a reserved partition under it).
void HPart_substituteNameOf(uint32_t imageNum, char (&name)[HPART_SUBSTITUTE_SIZE]);
