/*
 * Finds controllers and answers what a controller is and what it is connected to. The
 * classification rests on the linkage flag, the class and the host CUs: a linkage controller joins
 * two paths, one per segment, while the container kinds are recognised by their control units.
 * Questions about connections walk segments, adapters and CU interfaces and look at the object
 * above an interface. Nothing here changes a controller record.
 */
#include "di/pcuquery.h"

#include "di/cmint.h"
#include "di/dirsoc.h"
#include "di/find.h"
#include "di/hiterat.h"
#include "di/relsets.h"
#include "hi/hsctc.h"
#include "objs/oclcpp.h"
#include "objs/op.h"
#include "objs/vla.h"
#include "physrec.h"

namespace {

constexpr uint16_t CLASS_COUPLING = 128;
constexpr uint32_t FLAG_YES = 'Y';

// The controller's first CU interface, in the order of controller_cuIntSet,
// that the test accepts. Walked in place: each interface sits in one
// adapter of one segment, so no set of them need be built, and an import
// and every connection's orphan-list upkeep ask this of one controller.
template <class Test> const tagCUINT* findCuInt(const tagCONTROLLER* controller, Test test)
{
    for (int32_t s = 0; s < physrec_count(controller->vlaSegments); ++s) {
        const auto* segment = reinterpret_cast<const tagSEGMENT*>(vla_get(controller->vlaSegments, s));
        for (int32_t a = 0; a < physrec_count(segment->vlaCAs); ++a) {
            const auto* ca = reinterpret_cast<const tagCA*>(vla_get(segment->vlaCAs, a));
            // The array checked once for its walk: every connection's
            // orphan-list upkeep asks this of one controller.
            for (const intptr_t element : vla_records(ca->vlaCuInts))
                if (const auto* cuInt = reinterpret_cast<const tagCUINT*>(element); test(cuInt))
                    return cuInt;
        }
    }
    return nullptr;
}

// The upper object of the controller's first CU interface that has one.
const tagHEADER* firstUpperObject(const tagCONTROLLER* controller)
{
    // Interfaces without an upper object are passed over, so null means that none of them is
    // connected.
    const tagCUINT* cuInt = findCuInt(controller, [](const tagCUINT* each) { return each->lpSuper != nullptr; });
    return cuInt != nullptr ? cuInt->lpSuper : nullptr;
}

int32_t devIntCount(const tagSEGMENT* segment)
{
    OclTemplate<tagDEVINT> devInts(8);
    // The list only serves the count and is dropped on return.
    return segment_devIntSet(segment, devInts.getOclRef());
}

} // namespace

int32_t controller_allSet(OCL* list)
{
    LOCALASSERT(list != nullptr && *list != nullptr && ocl_size(*list) == 0);
    for (tagHEADER* record : op_recordsOf(TYPE_CONTROLLER))
        *list = ocl_add(*list, reinterpret_cast<intptr_t>(record));
    return ocl_size(*list);
}

bool controller_isLinkage(const tagCONTROLLER* controller)
{
    RECORD_CHECK(controller, TYPE_CONTROLLER);
    return (controller->wFlags & CONTROLLER_LINKAGE) != 0;
}

bool controller_isPhysicalSCTC(const tagCONTROLLER* controller)
{
    // The flag and the class are both needed; the class alone does not make a linkage controller.
    return controller_isLinkage(controller) && controller->wClass == CONTROLLER_CLASS_SCTC;
}

void controller_getLinkagePaths(const tagCONTROLLER* controller, tagPATH* paths[2])
{
    RECORD_CHECK(controller, TYPE_CONTROLLER);
    // The result has one slot per segment, so a controller with any other number of segments must
    // not be passed.
    LOCALASSERT(vla_size(controller->vlaSegments) == 2);
    for (int32_t s = 0; s < 2; ++s) {
        // Cleared first, so each early continue leaves null and the caller can read both slots
        // without setting them beforehand.
        paths[s] = nullptr;
        const auto* segment = reinterpret_cast<const tagSEGMENT*>(vla_get(controller->vlaSegments, s));
        if (vla_size(segment->vlaCAs) == 0)
            continue;
        // Only the first interface of the first adapter counts as the segment's end of the link.
        const auto* ca = reinterpret_cast<const tagCA*>(vla_get(segment->vlaCAs, 0));
        if (vla_size(ca->vlaCuInts) == 0)
            continue;
        const tagHEADER* upper = cmInt_superObj(reinterpret_cast<const tagCUINT*>(vla_get(ca->vlaCuInts, 0)));
        tagHEADER* source = upper != nullptr ? cableSrc_logSuper(upper) : nullptr;
        // A cable may start at something other than a path, and the slot then stays null.
        if (source != nullptr && source->type == TYPE_PATH)
            paths[s] = reinterpret_cast<tagPATH*>(source);
    }
}

bool controller_isPhysicalCF(const tagCONTROLLER* controller)
{
    // Must come before controller_getLinkagePaths, which asserts two segments.
    if (!controller_isLinkage(controller) || controller->wClass != CLASS_COUPLING)
        return false;
    tagPATH* paths[2];
    controller_getLinkagePaths(controller, paths);
    for (const tagPATH* path : paths) {
        const tagHCHPID* chpid = path != nullptr ? path_findHChpid(path) : nullptr;
        // An end without a path or CHPID says nothing against coupling, so a controller with both
        // ends open is still a CF.
        if (chpid == nullptr)
            continue;
        // Channel-to-channel and Tambo CHPID types make it a CTC link.
        switch (chpid->ulType) {
        case 3:
        case 4:
        case 5:
        case 14:
        case 15:
            return false;
        default:
            break;
        }
    }
    return true;
}

bool controller_isCFContainer(const tagCONTROLLER* controller)
{
    RECORD_CHECK(controller, TYPE_CONTROLLER);
    if (vla_size(controller->vlaSegments) == 0)
        return false;
    const auto* segment = reinterpret_cast<const tagSEGMENT*>(vla_get(controller->vlaSegments, 0));
    if (vla_size(segment->vlaCtrlunits) == 0)
        return false;
    // The first unit of the first segment speaks for the whole controller; later units are not
    // read.
    const tagHCU* cu = reinterpret_cast<const tagCTRLUNIT*>(vla_get(segment->vlaCtrlunits, 0))->lpHCu;
    return cu != nullptr && cu->eCFFlag == FLAG_YES;
}

bool controller_isSCTCContainer(const tagCONTROLLER* controller)
{
    if (controller_isLinkage(controller))
        return false;
    // Walked in place and left at the first unit that is not CTC: placing
    // each new host CU asks this of every controller of its serial, and a
    // set of all their units made the placement quadratic.
    bool any = false;
    for (int32_t s = 0; s < physrec_count(controller->vlaSegments); ++s) {
        const auto* segment = reinterpret_cast<const tagSEGMENT*>(vla_get(controller->vlaSegments, s));
        RECORD_CHECK(segment, TYPE_SEGMENT);
        for (int32_t u = 0; u < physrec_count(segment->vlaCtrlunits); ++u) {
            const auto* unit = reinterpret_cast<const tagCTRLUNIT*>(vla_get(segment->vlaCtrlunits, u));
            RECORD_CHECK(unit, TYPE_CTRLUNIT);
            // Each unit must have a host CU here, unlike in controller_isCFContainer, which
            // accepts a unit without one.
            RECORD_CHECK(unit->lpHCu, TYPE_HCU);
            if (!HCu_isCTC(unit->lpHCu))
                return false;
            any = true;
        }
    }
    // Stays false when no segment has a unit, so an empty controller is no container.
    return any;
}

bool controller_supportsInclExcl(const tagCONTROLLER* controller)
{
    return !controller_isPhysicalSCTC(controller) && !controller_isSCTCContainer(controller) &&
           !controller_isCFContainer(controller);
}

tagHSWITCH* controller_findInternalHSwitch(const tagCONTROLLER* controller)
{
    const tagHEADER* upper = firstUpperObject(controller);
    // Only the first connected interface is considered. If its upper object is not a director
    // link, later interfaces are not tried.
    if (upper == nullptr || upper->type != TYPE_DIRLINK)
        return nullptr;
    const tagDIRSOC* socket = reinterpret_cast<const tagDIRLINK*>(upper)->lpDirSoc;
    // The null test protects dirSoc_isCUP and the read of lpDir. A director reached through a
    // socket that is not a CUP does not count as internal.
    if (socket == nullptr || !dirSoc_isCUP(socket) || socket->lpDir == nullptr)
        return nullptr;
    // May be null when the director has no host switch; controller_isInternalDirectorCU then
    // answers false.
    return socket->lpDir->lpHSwitch;
}

bool controller_isInternalDirectorCU(const tagCONTROLLER* controller)
{
    return controller_findInternalHSwitch(controller) != nullptr;
}

tagSWITCH* pcu_switch(const tagCONTROLLER* controller)
{
    OclTemplate<tagCUINT> cuInts(8);
    controller_cuIntSet(controller, cuInts.getOclRef());
    for (int32_t i = 0; i < cuInts.size(); ++i) {
        const tagHEADER* upper = cuInts.at(i)->lpSuper;
        if (upper != nullptr && upper->type == TYPE_LINK)
            return reinterpret_cast<const tagLINK*>(upper)->lpSwitch;
    }
    return nullptr;
}

bool segment_hasConnectedDevInts(const tagSEGMENT* segment)
{
    OclTemplate<tagDEVINT> devInts(8);
    segment_devIntSet(segment, devInts.getOclRef());
    for (int32_t i = 0; i < devInts.size(); ++i) {
        // Created anew for each interface, so strings found for one do not count for the next.
        OclTemplate<tagHOS> strings(4);
        if (devInt_hosSet(devInts.at(i), strings.getOclRef()) > 0)
            return true;
    }
    return false;
}

// True when two segments with at least two device interfaces each serve host CUs whose first
// devices carry the same number. One host CU without devices makes it false.
bool controller_segmentsShareDeviceRange(const tagCONTROLLER* controller)
{
    RECORD_CHECK(controller, TYPE_CONTROLLER);
    if (vla_size(controller->vlaSegments) != 2)
        return false;
    for (int32_t s = 0; s < 2; ++s) {
        if (devIntCount(reinterpret_cast<const tagSEGMENT*>(vla_get(controller->vlaSegments, s))) < 2)
            return false;
    }
    OclTemplate<tagHCU> cus(4);
    controller_HCuSet(controller, cus.getOclRef());
    bool first = true;
    uint32_t number = 0;
    for (int32_t i = 0; i < cus.size(); ++i) {
        const tagVLA* devices = cus.at(i)->vlaHDevs;
        if (devices == nullptr || vla_size(devices) == 0)
            return false;
        // The device number is in the upper 16 bits: an id of 0x0A800001 gives 0x0A80. Only the
        // first device of each host CU is compared.
        const uint32_t deviceNumber = reinterpret_cast<const tagHDEV*>(vla_get(devices, 0))->ulDevId >> 16;
        // The first host CU has nothing to compare with and only sets the number for those after
        // it.
        if (!first && deviceNumber != number)
            return false;
        first = false;
        number = deviceNumber;
    }
    return true;
}

int32_t controller_countConnectedCuInts(const tagCONTROLLER* controller)
{
    RECORD_CHECK(controller, TYPE_CONTROLLER);
    int32_t connected = 0;
    // Returning false each time keeps findCuInt going to the last interface; its own result is not
    // used.
    findCuInt(controller, [&connected](const tagCUINT* cuInt) {
        if (cmInt_logSuper(cuInt) != nullptr)
            ++connected;
        return false;
    });
    return connected;
}

// Reads the record pool block by block. Unlike controller_allSet it accepts a list that already
// has entries, which then count in the result.
int32_t pcu_controllerAllSet(OCL* list)
{
    const PoolHdr* pool = op_getPoolHdr(TYPE_CONTROLLER);
    for (int32_t b = 0; b < pool->blockCount; ++b) {
        PoolBlock* block = pool->blocks[b];
        // The slots start directly behind the block header. A byte pointer is used because the
        // step is recordSize, which comes from the block and not from a C++ type.
        auto* slot = reinterpret_cast<uint8_t*>(block + 1);
        // lastSlot is the address of the last slot itself, not one past it, hence the comparison
        // with <=.
        for (; slot <= reinterpret_cast<uint8_t*>(block->lastSlot); slot += block->recordSize) {
            // Slots that do not carry the controller type are skipped.
            if (reinterpret_cast<const tagHEADER*>(slot)->type == TYPE_CONTROLLER)
                *list = ocl_add(*list, reinterpret_cast<intptr_t>(slot));
        }
    }
    return ocl_size(*list);
}
