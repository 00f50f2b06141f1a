/*
 * Derives a controller's class, integrated flag and default interface types from its host control
 * units, and answers questions about its adapters. The walks go from the controller to its
 * segments and from there to control units or adapters. Where one host CU has to stand for many,
 * the public functions take the lowest number, while setting the integrated flag takes the first
 * in order. Changes to a controller are preceded by physrec_save.
 */
#include "di/pcu.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "di/cmint.h"
#include "objs/msgcat.h"
#include "physrec.h"

namespace {

bool isSet(uint32_t flag)
{
    return flag == 'Y';
}

bool isDasdOrTape(const tagHCU* cu)
{
    return isSet(cu->eDASDFlag) || isSet(cu->eCuGTapeFlag);
}

// The host CU of the first physical control unit of the first segment that
// has one.
const tagHCU* firstHCu(const tagCONTROLLER* controller)
{
    for (int32_t s = 0; s < vla_size(controller->vlaSegments); ++s) {
        const auto* segment = reinterpret_cast<const tagSEGMENT*>(vla_get(controller->vlaSegments, s));
        // Only the first unit is looked at, so the result is null when that unit has no host CU,
        // even if a later one does.
        if (vla_size(segment->vlaCtrlunits) > 0)
            return reinterpret_cast<const tagCTRLUNIT*>(vla_get(segment->vlaCtrlunits, 0))->lpHCu;
    }
    return nullptr;
}

// True when some adapter of some segment holds more than one interface.
template <class Adapter>
bool someAdapterHoldsMore(const tagCONTROLLER* controller, tagVLA* tagSEGMENT::*adapters, tagVLA* Adapter::*interfaces)
{
    for (int32_t s = 0; s < vla_size(controller->vlaSegments); ++s) {
        const auto* segment = reinterpret_cast<const tagSEGMENT*>(vla_get(controller->vlaSegments, s));
        for (int32_t a = 0; a < vla_size(segment->*adapters); ++a) {
            // Counts per adapter: two adapters with one interface each do not make this true. The
            // member pointers let the same walk serve both kinds of adapter.
            if (vla_size(reinterpret_cast<const Adapter*>(vla_get(segment->*adapters, a))->*interfaces) > 1)
                return true;
        }
    }
    return false;
}

} // namespace

bool controller_integrated(const tagCONTROLLER* controller)
{
    RECORD_CHECK(controller, TYPE_CONTROLLER);
    return (controller->wFlags & CONTROLLER_INTEGRATED) != 0;
}

void controller_setControllerClass(tagCONTROLLER* controller, const tagSUBSYSTYPE* type, const tagHCU* hostCu)
{
    RECORD_CHECK(controller, TYPE_CONTROLLER);
    RECORD_CHECK(type, TYPE_SUBSYSTYPE);
    RECORD_CHECK(hostCu, TYPE_HCU);
    // Only the type named Default takes its class from the host CU; for other types the controller
    // keeps the class it has.
    if (std::strcmp(type->szUnitType, "Default") != 0)
        return;
    const uint32_t flags[] = {hostCu->eDASDFlag,        hostCu->eCuGTapeFlag, hostCu->eCuGClusterFlag,
                              hostCu->eCuGUnitFlag,     hostCu->eCuGCommFlag, hostCu->eCuGMicroFlag,
                              hostCu->eCuGGraphicsFlag, hostCu->eCuGOtherFlag};
    int32_t index = 7;
    // Searches from the end, so the later flag wins. With eDASDFlag (0) and eCuGCommFlag (4) both
    // set, index 4 gives class 1 << 4 = 16. With no flag set, index 7 stays and gives 128.
    for (int32_t i = 7; i >= 0; --i) {
        if (isSet(flags[i])) {
            index = i;
            break;
        }
    }
    physrec_save(controller);
    controller->wClass = static_cast<uint16_t>(1u << index);
}

void controller_setIntegrated(tagCONTROLLER* controller, const tagHCU* hostCu)
{
    RECORD_CHECK(controller, TYPE_CONTROLLER);
    LOCALASSERT(hostCu == nullptr || hostCu->hdr.type == TYPE_HCU);
    const tagSUBSYSTYPE* type = controller->lpSubsystem != nullptr ? controller->lpSubsystem->lpSubsysType : nullptr;
    bool integrated;
    // A value given by the subsystem type beats anything derived from the host CU.
    if (type != nullptr && type->lIntegratedGiven != 0) {
        integrated = type->lIntegrated != 0;
    } else {
        const tagHCU* cu = hostCu != nullptr ? hostCu : firstHCu(controller);
        // No host CU counts as integrated; only a DASD or tape unit makes the controller not
        // integrated.
        integrated = cu == nullptr || !isDasdOrTape(cu);
    }
    physrec_save(controller);
    if (integrated)
        controller->wFlags |= CONTROLLER_INTEGRATED;
    else
        controller->wFlags &= static_cast<uint16_t>(~CONTROLLER_INTEGRATED);
}

int32_t pcu_HCu_getDefaultInterfaceType(const tagHCU* hostCu)
{
    // The order of the tests decides: a DASD or tape unit is serial even if its unit name is in
    // the list below.
    if (hostCu == nullptr || isDasdOrTape(hostCu))
        return INTTYPE_SERIAL;
    for (const char* internal : {"IQD", "OSC", "OSM", "OSN", "OSX", "YNK"}) {
        if (std::strcmp(hostCu->szCuUnit, internal) == 0)
            return INTTYPE_INTERNAL;
    }
    // What is left is parallel unless the host CU is flagged as other.
    return isSet(hostCu->eCuGOtherFlag) ? INTTYPE_SERIAL : INTTYPE_PARALLEL;
}

const tagHCU* segment_firstHCu(const tagSEGMENT* segment)
{
    RECORD_CHECK(segment, TYPE_SEGMENT);
    const tagHCU* lowest = nullptr;
    for (int32_t i = 0; i < vla_size(segment->vlaCtrlunits); ++i) {
        const tagHCU* cu = reinterpret_cast<const tagCTRLUNIT*>(vla_get(segment->vlaCtrlunits, i))->lpHCu;
        // Units without a host CU are skipped. On equal numbers the earlier unit stays.
        if (cu != nullptr && (lowest == nullptr || cu->ulCuNumber < lowest->ulCuNumber))
            lowest = cu;
    }
    return lowest;
}

const tagHCU* controller_firstHCu(const tagCONTROLLER* controller)
{
    RECORD_CHECK(controller, TYPE_CONTROLLER);
    const tagHCU* lowest = nullptr;
    for (int32_t s = 0; s < vla_size(controller->vlaSegments); ++s) {
        const tagHCU* cu = segment_firstHCu(reinterpret_cast<const tagSEGMENT*>(vla_get(controller->vlaSegments, s)));
        if (cu != nullptr && (lowest == nullptr || cu->ulCuNumber < lowest->ulCuNumber))
            lowest = cu;
    }
    return lowest;
}

const char* segment_szCUNUM(const tagSEGMENT* segment)
{
    LPSTR text = RingString(0);
    const tagHCU* first = segment_firstHCu(segment);
    if (first != nullptr) {
        std::snprintf(text, RINGSTRING_SIZE, "%.4X%s", static_cast<unsigned>(first->ulCuNumber),
                      vla_size(segment->vlaCtrlunits) > 1 ? "+" : "");
    }
    return text;
}

int32_t segment_getDefaultCUINTType(const tagSEGMENT* segment)
{
    // A segment without host CUs passes null on, which gives serial.
    return pcu_HCu_getDefaultInterfaceType(segment_firstHCu(segment));
}

bool controller_canOrderAdaptersBySegment(const tagCONTROLLER* controller)
{
    RECORD_CHECK(controller, TYPE_CONTROLLER);
    RECORD_CHECK(controller->lpSubsystem, TYPE_SUBSYSTEM);
    // Needs a subsystem with a type; controller_setIntegrated, by contrast, copes with either
    // missing.
    return controller->lpSubsystem->lpSubsysType->lCanGroupAdapters != 0;
}

bool controller_hasVisibleCAs(const tagCONTROLLER* controller)
{
    RECORD_CHECK(controller, TYPE_CONTROLLER);
    return someAdapterHoldsMore(controller, &tagSEGMENT::vlaCAs, &tagCA::vlaCuInts);
}

bool controller_hasVisibleDAs(const tagCONTROLLER* controller)
{
    RECORD_CHECK(controller, TYPE_CONTROLLER);
    return someAdapterHoldsMore(controller, &tagSEGMENT::vlaDAs, &tagDA::vlaDevInts);
}

bool segment_hasMultipleDevInts(const tagSEGMENT* segment)
{
    RECORD_CHECK(segment, TYPE_SEGMENT);
    int32_t total = 0;
    for (int32_t a = 0; a < vla_size(segment->vlaDAs); ++a)
        total += vla_size(reinterpret_cast<const tagDA*>(vla_get(segment->vlaDAs, a))->vlaDevInts);
    // The sum runs over all adapters, so two adapters with one interface each give true, where
    // controller_hasVisibleDAs would say false.
    return total > 1;
}
