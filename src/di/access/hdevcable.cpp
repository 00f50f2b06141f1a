// Strings cabled to the segments of their devices' control units: on the
// device interface where the string's control units already meet another
// string (a daisy chain), else on the least-used one, the segment grown by
// the next adapter or interface count its controller type allows when every
// interface is in use.
#include <vector>

#include "di/ctrlchange.h"
#include "di/find.h"
#include "di/hdevstring.h"
#include "di/hiterat.h"
#include "di/hos.h"
#include "di/join.h"
#include "di/pcuquery.h"
#include "di/stringtp.h"
#include "di/subsystp.h"
#include "hi/hirefresh.h"
#include "hi/hsctc.h"
#include "hi/sta.h"
#include "objs/imt.h"
#include "objs/oclcpp.h"
#include "objs/recordcheck.h"
#include "objs/status.h"
#include "physrec.h"

namespace hdevcable {
namespace {

constexpr int32_t kCableTrace = 1327;
constexpr const char* kLinkTitle = "UPKO resynchronization: Device to CU connection";
constexpr uint32_t kLinkStep = 250;

template <class T> T* elementOf(const tagVLA* array, int32_t i)
{
    return reinterpret_cast<T*>(vla_get(array, i));
}

template <class T> int32_t indexIn(const tagVLA* array, const T* element)
{
    for (int32_t i = 0; i < physrec_count(array); ++i)
        if (elementOf<T>(array, i) == element)
            return i;
    return -1;
}

// The segment's device interfaces, adapter by adapter.
std::vector<tagDEVINT*> devIntsOf(const tagSEGMENT* segment)
{
    std::vector<tagDEVINT*> devInts;
    for (int32_t a = 0; a < physrec_count(segment->vlaDAs); ++a) {
        const tagDA* da = elementOf<tagDA>(segment->vlaDAs, a);
        for (int32_t k = 0; k < physrec_count(da->vlaDevInts); ++k)
            devInts.push_back(elementOf<tagDEVINT>(da->vlaDevInts, k));
    }
    return devInts;
}

// The first device interface carrying another string that a host CU of
// this string is logically attached to as well.
tagDEVINT* devIntSharedWith(const tagSEGMENT* segment, const tagHOS* hos)
{
    OclTemplate<tagHCU> ours(8);
    hos_HCuLogicalSet(hos, ours.getOclRef());
    for (tagDEVINT* devInt : devIntsOf(segment)) {
        for (int32_t i = 0; i < physrec_count(devInt->vlaHosInts); ++i) {
            const tagHOS* other = elementOf<tagHOSINT>(devInt->vlaHosInts, i)->lpHos;
            if (other == hos)
                continue;
            OclTemplate<tagHCU> theirs(8);
            hos_HCuLogicalSet(other, theirs.getOclRef());
            for (int32_t k = 0; k < ours.size(); ++k)
                if (set_in(theirs.getOcl(), reinterpret_cast<intptr_t>(ours.at(k))) != 0)
                    return devInt;
        }
    }
    return nullptr;
}

// Of the fewest string interfaces, the earlier on a tie; null without any.
tagDEVINT* leastUsedDevInt(const tagSEGMENT* segment)
{
    tagDEVINT* least = nullptr;
    for (tagDEVINT* devInt : devIntsOf(segment))
        if (least == nullptr || physrec_count(devInt->vlaHosInts) < physrec_count(least->vlaHosInts))
            least = devInt;
    return least;
}

// The first allowed count above the present one; 0 when none is.
int32_t nextAllowed(OCL allowed, int32_t present)
{
    for (int32_t i = 0; i < ocl_size(allowed); ++i)
        if (static_cast<int32_t>(ocl_at(allowed, i)) > present)
            return static_cast<int32_t>(ocl_at(allowed, i));
    return 0;
}

// One more device interface on the first adapter whose type allows it,
// else one more adapter; nothing when the type allows neither.
void growSegment(tagSEGMENT* segment)
{
    const tagCONTROLLER* controller = segment->lpController;
    const tagSUBSYSTEM* subsystem = controller != nullptr ? controller->lpSubsystem : nullptr;
    const tagSUBSYSTYPE* type = subsystem != nullptr ? subsystem->lpSubsysType : nullptr;
    const int32_t c = subsystem != nullptr ? indexIn(subsystem->vlaControllers, controller) : -1;
    const int32_t s = controller != nullptr ? indexIn(controller->vlaSegments, segment) : -1;
    if (type == nullptr || c < 0 || s < 0) {
        obuTrace(kCableTrace, __FILE__, __LINE__, "segment %s: no controller type to grow by", segment->szName);
        return;
    }
    if (!subsystp_DAsAreImplicit(type, c, s)) {
        for (int32_t a = 0; a < physrec_count(segment->vlaDAs); ++a) {
            tagDA* da = elementOf<tagDA>(segment->vlaDAs, a);
            OclTemplate<void> allowed(8);
            subsystp_getAllowedDevInts(type, c, s, a, allowed.getOclRef());
            if (const int32_t count = nextAllowed(allowed.getOcl(), physrec_count(da->vlaDevInts))) {
                DA_changeInterfaceNumber(da, count, nullptr);
                return;
            }
        }
    }
    OclTemplate<void> allowed(8);
    subsystp_getAllowedDAs(type, c, s, allowed.getOclRef());
    if (const int32_t count = nextAllowed(allowed.getOcl(), physrec_count(segment->vlaDAs)))
        segment_changeAdapterNumbers(segment, physrec_count(segment->vlaCAs), count, nullptr);
}

tagHOSINT* freeHosInt(tagHOS* hos)
{
    for (int32_t i = 0; i < physrec_count(hos->vlaHosInts); ++i)
        if (tagHOSINT* hosInt = elementOf<tagHOSINT>(hos->vlaHosInts, i); hosInt->lpDevInt == nullptr)
            return hosInt;
    return hosInt_addToHos(hos, stringtp_getHosIntLabel(hos->lpStringType, physrec_count(hos->vlaHosInts)));
}

void connectLink(tagHDEV* hdev, tagHCU* hcu)
{
    RECORD_CHECK(hdev, TYPE_HDEV);
    RECORD_CHECK(hcu, TYPE_HCU);
    if (hdev->eCFFlag == 'Y' || HDev_isSCTC(hdev))
        return;
    tagHOS* hos = HDev_findHos(hdev);
    tagSEGMENT* segment = hcu->lpCtrlunit != nullptr ? hcu->lpCtrlunit->lpCtrlunitSegment : nullptr;
    if (hos == nullptr || segment == nullptr) {
        obuTrace(kCableTrace, __FILE__, __LINE__, "device %04lX to CU %04lX not cabled: %s",
                 static_cast<unsigned long>(hdev->ulDevId >> 16), static_cast<unsigned long>(hcu->ulCuNumber),
                 hos == nullptr ? "the device has no string" : "the CU has no controller");
        return;
    }
    if (segment->lpController == nullptr || !controller_isInternalDirectorCU(segment->lpController))
        hos_connectToSegment(hos, segment, hcu);
}

void connectTriple(const HObjLinkTriple* link)
{
    connectLink(static_cast<tagHDEV*>(link->first), static_cast<tagHCU*>(link->second));
}

} // namespace
} // namespace hdevcable

void hos_connectToSegment(tagHOS* hos, tagSEGMENT* segment, tagHCU* hostCu)
{
    RECORD_CHECK(hos, TYPE_HOS);
    RECORD_CHECK(segment, TYPE_SEGMENT);
    if (hostCu != nullptr) {
        OclTemplate<tagHCU> reached(8);
        hos_HCuComSet(hos, reached.getOclRef());
        if (set_in(reached.getOcl(), reinterpret_cast<intptr_t>(hostCu)) != 0)
            return;
    }
    tagDEVINT* devInt = hdevcable::devIntSharedWith(segment, hos);
    if (devInt == nullptr) {
        devInt = hdevcable::leastUsedDevInt(segment);
        if (devInt == nullptr || physrec_count(devInt->vlaHosInts) > 0) {
            hdevcable::growSegment(segment);
            devInt = hdevcable::leastUsedDevInt(segment);
        }
    }
    if (devInt == nullptr) {
        obuTrace(hdevcable::kCableTrace, __FILE__, __LINE__, "segment %s has no device interface for a string",
                 segment->szName);
        return;
    }
    hosInt_physConnect(hdevcable::freeHosInt(hos), devInt);
}

void resync_connectNewHDevHCuLinks()
{
    STA* links = nullptr;
    const int32_t count = hiNewHDevHCuLinkSet(&links);
    if (count == 0)
        return;
    startProgressIndicator(hdevcable::kLinkTitle, static_cast<uint32_t>(count), PROGRESS_COUNT, hdevcable::kLinkStep);
    for (int32_t i = 0; i < count; ++i) {
        hdevcable::connectTriple(static_cast<const HObjLinkTriple*>(sta_at(links, static_cast<uint32_t>(i))));
        updateProgressIndicator(static_cast<uint32_t>(i + 1));
    }
    endProgressIndicator();
}

void resync_connectListedHDevHCuLinks(OCL triples)
{
    for (int32_t i = 0; i < ocl_size(triples); ++i)
        hdevcable::connectTriple(reinterpret_cast<const HObjLinkTriple*>(ocl_at(triples, i)));
}
