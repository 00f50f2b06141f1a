// The counts, labels and SAIDs that segments, adapters and interfaces take
// from their controller type, through their position in it: the
// controller's index in its subsystem, the segment's in its controller, the
// adapter's in its segment. A record beyond what the type defines is legal
// and answers with the fallback named below.
//
// Lists that the functions add to are passed by address: adding may move
// the list, and its new handle is stored back.
#pragma once

#include <cstdint>

#include "objs/ocl.h"
#include "objs/records_phys.h"

// The allowed numbers of adapters (interfaces) of the record's type entry;
// {1} beyond the type. The number of values appended.
int32_t segment_getAllowedCAs(const tagSEGMENT* segment, OCL* list);
int32_t segment_getAllowedDAs(const tagSEGMENT* segment, OCL* list);
int32_t CA_getAllowedCuInts(const tagCA* ca, OCL* list);
int32_t DA_getAllowedDevInts(const tagDA* da, OCL* list);

// The default number of adapters of the segment's entry; 1 beyond the type.
int32_t segment_getDefaultCACount(const tagSEGMENT* segment);
int32_t segment_getDefaultDACount(const tagSEGMENT* segment);
// The default number of interfaces of the adapter's entry; 1 beyond the type.
int32_t CA_getDefaultCuIntCount(const tagCA* ca);
int32_t DA_getDefDevInts(const tagDA* da);

// The label of the n-th adapter (interface) from the type; the empty text
// beyond the type or at or above its maximum.
const char* segment_getCALabel(const tagSEGMENT* segment, int32_t n);
const char* segment_getDALabel(const tagSEGMENT* segment, int32_t n);
const char* CA_getCuIntLabel(const tagCA* ca, int32_t n);
const char* DA_getDevIntLabel(const tagDA* da, int32_t n);
// The SAID of the adapter's n-th CU interface; -1 where there is no label.
int32_t pcu_CA_getCuIntSAID(const tagCA* ca, int32_t n);

// 1 when the segment's channel adapters are implicit in its type and none
// of them holds more than one CU interface; 0 otherwise, also beyond the
// type.
int32_t segment_adaptersImplicit(const tagSEGMENT* segment);
// The same for its device adapters and device interfaces.
int32_t segment_deviceAdaptersImplicit(const tagSEGMENT* segment);
