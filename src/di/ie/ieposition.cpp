#include "di/ieposition.h"

#include <algorithm>
#include <string>

#include "di/ctrlchange.h"
#include "di/hos.h"
#include "di/ieoptions.h"
#include "di/stringtp.h"
#include "di/subsystp.h"
#include "objs/fatal.h"
#include "objs/vla.h"
#include "physrec.h"
#include "textbuf.h"

namespace {

// The positions a CCI or CDI name may denote within a segment, and an SI
// name within a string.
constexpr int32_t kAdapterPositions = 32;
constexpr int32_t kInterfacePositions = 16;
constexpr int32_t kStringInterfacePositions = 64;

// How the type names one side's adapters and interfaces.
struct PlacedCtrlSide {
    bool (*implicit)(const tagSUBSYSTYPE*, int32_t, int32_t);
    int32_t (*maxAdapters)(const tagSUBSYSTYPE*, int32_t, int32_t);
    const char* (*adapterLabel)(const tagSUBSYSTYPE*, int32_t, int32_t, int32_t);
    int32_t (*maxInterfaces)(const tagSUBSYSTYPE*, int32_t, int32_t, int32_t);
    const char* (*interfaceLabel)(const tagSUBSYSTYPE*, int32_t, int32_t, int32_t, int32_t);
};

const PlacedCtrlSide kChannelSide = {subsystp_CAsAreImplicit, subsystp_getMaxCAs, subsystp_getCALabel,
                                     subsystp_getMaxCuInts, subsystp_getCuIntLabel};
const PlacedCtrlSide kDeviceSide = {subsystp_DAsAreImplicit, subsystp_getMaxDAs, subsystp_getDALabel,
                                    subsystp_getMaxDevInts, subsystp_getDevIntLabel};

template <class T> T* positionAt(const tagVLA* array, int32_t index)
{
    return reinterpret_cast<T*>(vla_get(array, index));
}

// Makes the adapter and its interface at the position, as many as are
// missing up to them, and appends every interface made.
template <class Adapter>
void* growTo(tagSEGMENT* segment, bool deviceSide, tagVLA* Adapter::*interfaces,
             bool (*changeInterfaces)(Adapter*, int32_t, HWND), const CtrlPosition& at, std::vector<void*>& made)
{
    tagVLA* tagSEGMENT::*adapters = deviceSide ? &tagSEGMENT::vlaDAs : &tagSEGMENT::vlaCAs;
    const int32_t oldAdapters = physrec_count(segment->*adapters);
    const int32_t oldInterfaces =
        at.adapter < oldAdapters ? physrec_count(positionAt<Adapter>(segment->*adapters, at.adapter)->*interfaces) : 0;
    if (oldAdapters < at.adapter + 1) {
        const int32_t cas = deviceSide ? physrec_count(segment->vlaCAs) : at.adapter + 1;
        const int32_t das = deviceSide ? at.adapter + 1 : physrec_count(segment->vlaDAs);
        segment_changeAdapterNumbers(segment, cas, das, nullptr);
    }
    LOCALASSERT(physrec_count(segment->*adapters) > at.adapter);
    auto* adapter = positionAt<Adapter>(segment->*adapters, at.adapter);
    if (physrec_count(adapter->*interfaces) < at.interface + 1)
        changeInterfaces(adapter, at.interface + 1, nullptr);
    LOCALASSERT(physrec_count(adapter->*interfaces) > at.interface);
    // An adapter's new interfaces are appended to it, and new adapters to
    // the segment.
    const auto collect = [&made](const tagVLA* list, int32_t from) {
        for (int32_t i = from; i < physrec_count(list); ++i)
            made.push_back(reinterpret_cast<void*>(vla_get(list, i)));
    };
    if (at.adapter < oldAdapters)
        collect(adapter->*interfaces, oldInterfaces);
    for (int32_t a = oldAdapters; a < physrec_count(segment->*adapters); ++a)
        collect(positionAt<Adapter>(segment->*adapters, a)->*interfaces, 0);
    return reinterpret_cast<void*>(vla_get(adapter->*interfaces, at.interface));
}

} // namespace

CtrlPosition ctrl_keyPosition(const tagCONTROLLER* controller, bool deviceSide, const std::string& key)
{
    const PlacedCtrlSide& side = deviceSide ? kDeviceSide : kChannelSide;
    const tagSUBSYSTEM* subsystem = controller->lpSubsystem;
    RECORD_CHECK(subsystem, TYPE_SUBSYSTEM);
    const tagSUBSYSTYPE* type = subsystem->lpSubsysType;
    RECORD_CHECK(type, TYPE_SUBSYSTYPE);
    const int32_t k = vla_findObjIndex(subsystem->vlaControllers, reinterpret_cast<intptr_t>(controller));
    LOCALASSERT(k >= 0);
    const std::string joint(1, ieGetConcatenator());
    const int32_t segments = physrec_count(controller->vlaSegments);
    // A name of a segment the controller lacks denotes no position: the
    // segments are not grown here.
    const int32_t searched = std::min(subsystp_getMaxSegments(type, k), segments);
    for (int32_t i = 0; i < searched; ++i) {
        std::string segmentName = fieldText(controller->szName);
        if (segments > 1)
            segmentName += joint + subsystp_getSegmentLabel(type, k, i);
        // Every name of the segment starts with its name, and every name of
        // an adapter with its short name and the joint: only a key that does
        // can name one of their positions.
        if (!key.starts_with(segmentName))
            continue;
        const bool implicit = side.implicit(type, k, i);
        const int32_t adapters = side.maxAdapters(type, k, i);
        for (int32_t j = 0; j < kAdapterPositions; ++j) {
            const char* adapterLabel = j < adapters ? side.adapterLabel(type, k, i, j) : "";
            const std::string shortName =
                implicit ? segmentName
                         : segmentName + joint + (adapterLabel[0] != '\0' ? adapterLabel : std::to_string(j));
            const int32_t interfaces = j < adapters ? side.maxInterfaces(type, k, i, j) : 0;
            const bool single = implicit ? adapters == 1 : side.maxInterfaces(type, k, i, j) == 1;
            if (shortName == key && single)
                return {i, j, 0};
            if (!key.starts_with(shortName + joint))
                continue;
            for (int32_t x = 0; x < (implicit ? 1 : kInterfacePositions); ++x) {
                const char* label = x < interfaces ? side.interfaceLabel(type, k, i, j, x) : "";
                const std::string name =
                    shortName + joint + (label[0] != '\0' ? label : std::to_string(implicit ? j : x));
                if (name == key)
                    return {i, j, x};
            }
        }
    }
    return {};
}

void* ctrl_growToPosition(tagCONTROLLER* controller, bool deviceSide, const CtrlPosition& at, std::vector<void*>& made)
{
    LOCALASSERT(at.segment >= 0 && at.segment < physrec_count(controller->vlaSegments));
    auto* segment = positionAt<tagSEGMENT>(controller->vlaSegments, at.segment);
    return deviceSide ? growTo(segment, true, &tagDA::vlaDevInts, DA_changeInterfaceNumber, at, made)
                      : growTo(segment, false, &tagCA::vlaCuInts, CA_changeInterfaceNumber, at, made);
}

int32_t hos_keyPosition(const tagHOS* hos, const std::string& stringKey, const std::string& key)
{
    const int32_t labelled = stringtp_getMaxHosInts(hos->lpStringType);
    for (int32_t i = 0; i < kStringInterfacePositions; ++i) {
        const char* label = i < labelled ? stringtp_getHosIntLabel(hos->lpStringType, i) : "";
        if (stringKey + ieGetConcatenator() + (label[0] != '\0' ? label : std::to_string(i)) == key)
            return i;
    }
    return -1;
}
