/*
 * Answers what a controller type allows, presets or names for a segment or adapter of the
 * configuration. Each query first turns the record into a TypePosition, its indexes within the
 * lists of its parents, and then asks the subsystp functions with that position. A record without
 * a place in a type gets a fixed answer instead: 1 for lists and counts, "" for labels, -1 for a
 * SAID and 0 for the implicit tests. Nothing is cached, so answers follow the present order of the
 * records.
 */
#include "di/pcutype.h"

#include "di/subsystp.h"
#include "objs/vla.h"
#include "physrec.h"
#include "subsystp_index.h"

namespace {

// A record's place in its controller type; type is null when the record
// hangs in no typed subsystem. The adapter index a is -1 for a segment.
struct TypePosition {
    // Set only when the indexes that go with it were found, so a non-null type vouches for them
    // and the queries test the type alone before passing them on.
    const tagSUBSYSTYPE* type = nullptr;
    int32_t c = -1, s = -1, a = -1;
};

TypePosition positionOf(const tagSEGMENT* segment)
{
    TypePosition at;
    const tagCONTROLLER* controller = segment->lpController;
    if (controller == nullptr || controller->lpSubsystem == nullptr)
        return at;
    // The position is the record's rank in its parent's list: the second segment of the first
    // controller has c 0 and s 1. Moving a record within its list therefore changes which part of
    // the type it is matched with.
    at.c = vla_findObjIndex(controller->lpSubsystem->vlaControllers, reinterpret_cast<intptr_t>(controller));
    at.s = vla_findObjIndex(controller->vlaSegments, reinterpret_cast<intptr_t>(segment));
    if (at.c >= 0 && at.s >= 0)
        at.type = controller->lpSubsystem->lpSubsysType;
    return at;
}

TypePosition positionOf(const tagCA* ca)
{
    RECORD_CHECK(ca, TYPE_CA);
    if (ca->lpCASegment == nullptr)
        return {};
    TypePosition at = positionOf(ca->lpCASegment);
    at.a = vla_findObjIndex(ca->lpCASegment->vlaCAs, reinterpret_cast<intptr_t>(ca));
    // An adapter that points to a segment whose list does not hold it has no position, even if the
    // segment itself has one.
    if (at.a < 0)
        at.type = nullptr;
    return at;
}

TypePosition positionOf(const tagDA* da)
{
    RECORD_CHECK(da, TYPE_DA);
    if (da->lpDASegment == nullptr)
        return {};
    TypePosition at = positionOf(da->lpDASegment);
    at.a = vla_findObjIndex(da->lpDASegment->vlaDAs, reinterpret_cast<intptr_t>(da));
    if (at.a < 0)
        at.type = nullptr;
    return at;
}

// The segment queries enter here to have their argument checked; the adapter overloads check the
// adapter and call positionOf for its segment directly.
TypePosition checkedPositionOf(const tagSEGMENT* segment)
{
    RECORD_CHECK(segment, TYPE_SEGMENT);
    return positionOf(segment);
}

int32_t appendOne(OCL* list)
{
    *list = ocl_add(*list, 1);
    return 1;
}

// Being in a typed subsystem is not enough, as the configuration can hold records the type does
// not describe; a negative index marks those and leads to the fixed answer. The null test must
// come first, since the type is passed on.
bool segmentInType(const TypePosition& at)
{
    return at.type != nullptr && subsystp_segmentIndex(at.type, at.c, at.s) >= 0;
}

bool caInType(const TypePosition& at)
{
    return at.type != nullptr && subsystp_caIndex(at.type, at.c, at.s, at.a) >= 0;
}

bool daInType(const TypePosition& at)
{
    return at.type != nullptr && subsystp_daIndex(at.type, at.c, at.s, at.a) >= 0;
}

} // namespace

int32_t segment_getAllowedCAs(const tagSEGMENT* segment, OCL* list)
{
    TypePosition at = checkedPositionOf(segment);
    return segmentInType(at) ? subsystp_getAllowedCAs(at.type, at.c, at.s, list) : appendOne(list);
}

int32_t segment_getAllowedDAs(const tagSEGMENT* segment, OCL* list)
{
    TypePosition at = checkedPositionOf(segment);
    return segmentInType(at) ? subsystp_getAllowedDAs(at.type, at.c, at.s, list) : appendOne(list);
}

int32_t CA_getAllowedCuInts(const tagCA* ca, OCL* list)
{
    TypePosition at = positionOf(ca);
    return caInType(at) ? subsystp_getAllowedCuInts(at.type, at.c, at.s, at.a, list) : appendOne(list);
}

int32_t DA_getAllowedDevInts(const tagDA* da, OCL* list)
{
    TypePosition at = positionOf(da);
    return daInType(at) ? subsystp_getAllowedDevInts(at.type, at.c, at.s, at.a, list) : appendOne(list);
}

int32_t segment_getDefaultCACount(const tagSEGMENT* segment)
{
    TypePosition at = checkedPositionOf(segment);
    return segmentInType(at) ? subsystp_getDefCAs(at.type, at.c, at.s) : 1;
}

int32_t segment_getDefaultDACount(const tagSEGMENT* segment)
{
    TypePosition at = checkedPositionOf(segment);
    return segmentInType(at) ? subsystp_getDefDAs(at.type, at.c, at.s) : 1;
}

int32_t CA_getDefaultCuIntCount(const tagCA* ca)
{
    TypePosition at = positionOf(ca);
    return caInType(at) ? subsystp_getDefCuInts(at.type, at.c, at.s, at.a) : 1;
}

int32_t DA_getDefDevInts(const tagDA* da)
{
    TypePosition at = positionOf(da);
    return daInType(at) ? subsystp_getDefDevInts(at.type, at.c, at.s, at.a) : 1;
}

// The type's own lookups answer "" (and SAID -1) beyond it, given a place.

const char* segment_getCALabel(const tagSEGMENT* segment, int32_t n)
{
    TypePosition at = checkedPositionOf(segment);
    return at.type != nullptr ? subsystp_getCALabel(at.type, at.c, at.s, n) : "";
}

const char* segment_getDALabel(const tagSEGMENT* segment, int32_t n)
{
    TypePosition at = checkedPositionOf(segment);
    return at.type != nullptr ? subsystp_getDALabel(at.type, at.c, at.s, n) : "";
}

const char* CA_getCuIntLabel(const tagCA* ca, int32_t n)
{
    TypePosition at = positionOf(ca);
    return at.type != nullptr ? subsystp_getCuIntLabel(at.type, at.c, at.s, at.a, n) : "";
}

const char* DA_getDevIntLabel(const tagDA* da, int32_t n)
{
    TypePosition at = positionOf(da);
    return at.type != nullptr ? subsystp_getDevIntLabel(at.type, at.c, at.s, at.a, n) : "";
}

int32_t pcu_CA_getCuIntSAID(const tagCA* ca, int32_t n)
{
    TypePosition at = positionOf(ca);
    return at.type != nullptr ? subsystp_getCuIntSAID(at.type, at.c, at.s, at.a, n) : -1;
}

namespace {

// No adapter of the list holds more than one interface.
template <typename Adapter, tagVLA* Adapter::*interfaces> bool oneInterfaceEach(tagVLA* adapters)
{
    // An adapter without interfaces passes as well, and so does an empty list. Counts of 1, 0 and
    // 1 give true; 1 and 2 give false at the second adapter.
    for (int32_t a = 0; a < physrec_count(adapters); ++a)
        if (physrec_count(reinterpret_cast<const Adapter*>(vla_get(adapters, a))->*interfaces) > 1)
            return false;
    return true;
}

} // namespace

int32_t segment_adaptersImplicit(const tagSEGMENT* segment)
{
    TypePosition at = checkedPositionOf(segment);
    // The type alone does not decide: a second interface on one of the segment's adapters turns
    // the answer to 0. The segment's own list is read here, so the result can change as interfaces
    // are added or removed.
    return at.type != nullptr && subsystp_CAsAreImplicit(at.type, at.c, at.s) &&
                   oneInterfaceEach<tagCA, &tagCA::vlaCuInts>(segment->vlaCAs)
               ? 1
               : 0;
}

int32_t segment_deviceAdaptersImplicit(const tagSEGMENT* segment)
{
    TypePosition at = checkedPositionOf(segment);
    // The same two conditions for device adapters; the type is tested for null before it is asked,
    // and the adapters are counted only if it says yes.
    return at.type != nullptr && subsystp_DAsAreImplicit(at.type, at.c, at.s) &&
                   oneInterfaceEach<tagDA, &tagDA::vlaDevInts>(segment->vlaDAs)
               ? 1
               : 0;
}
