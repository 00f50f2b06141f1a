// What each kind of object allows: deletion, disconnection, editing of its
// cable, editing of its fibre link.
#include "di/cmint.h"
#include "di/conintf.h"
#include "di/dirsoc.h"
#include "di/panel.h"
#include "di/pcu.h"
#include "di/pcuquery.h"
#include "main/delete.h"
#include "objs/ocl.h"
#include "objs/oglobals.h"
#include "objs/records_dir.h"
#include "objs/vla.h"

namespace {

// A socket flagged so carries neither a disconnectable port nor an
// editable cable.
constexpr uint16_t SOCKET_FLAG_FIXED = 4;

// A plug without a socket counts as fixed, so code behind a negated call can rely on a socket
// being there. Flags of 6 contain the bit 4 and are fixed; flags of 3 are not.
bool socketFixed(const tagHEADER* plug)
{
    const tagDIRSOC* socket = dirPL_dirSoc(plug);
    return socket == nullptr || (socket->wFlags & SOCKET_FLAG_FIXED) != 0;
}

// The cast is unchecked and drops const: the type code must have been matched first, and the
// functions here only read through the result.
template <typename T> T* record(const tagHEADER* object)
{
    return reinterpret_cast<T*>(const_cast<tagHEADER*>(object));
}

bool devIntCabled(const tagDEVINT* devInt)
{
    return devInt != nullptr && vla_size(devInt->vlaHosInts) > 0;
}

// One device adapter in the segment, one interface in the adapter, that
// interface cabled, and the controller not integrated.
bool segmentChainCabled(const tagSEGMENT* segment)
{
    // Tests the links from the top down, and each count before element 0 is fetched. With exactly
    // one adapter and one interface, the segment stands for a single interface; with two of
    // either, it would be unclear whose cable is meant.
    if (segment == nullptr || segment->lpController == nullptr || controller_integrated(segment->lpController))
        return false;
    if (vla_size(segment->vlaDAs) != 1)
        return false;
    const auto* da = reinterpret_cast<const tagDA*>(vla_get(segment->vlaDAs, 0));
    if (da == nullptr || vla_size(da->vlaDevInts) != 1)
        return false;
    return devIntCabled(reinterpret_cast<const tagDEVINT*>(vla_get(da->vlaDevInts, 0)));
}

bool controllerChainCabled(const tagCONTROLLER* controller)
{
    // Adds the controller's level to the chain: two segments already rule it out, even if only one
    // of them is cabled.
    if (vla_size(controller->vlaSegments) != 1)
        return false;
    return segmentChainCabled(reinterpret_cast<const tagSEGMENT*>(vla_get(controller->vlaSegments, 0)));
}

bool dirPortHasFiberLink(const tagDIRPORT* port)
{
    // The link may be held at either end of a chain, so the port's own socket is asked first and
    // then that of the port it is chained to.
    if (ConnectionInterface(port->lpDirSoc).getTamboLink() != nullptr)
        return true;
    const tagDIRPORT* chained = dirPort_findChainedDirPort(port);
    return chained != nullptr && ConnectionInterface(chained->lpDirSoc).getTamboLink() != nullptr;
}

// Holds for an empty selection too, so a caller that needs at least one object has to test for
// that itself.
template <typename Test> bool everySelected(Test test)
{
    OCL selected = getOCLSelected();
    const int32_t count = selected ? ocl_size(selected) : 0;
    for (int32_t i = 0; i < count; ++i)
        if (!test(reinterpret_cast<const tagHEADER*>(ocl_at(selected, i))))
            return false;
    return true;
}

} // namespace

// Judges the kind alone, apart from controllers, where a physical SCTC is refused. A type let in
// here also needs its case in delete_deleteOne, which otherwise ends in an assertion.
bool delete_isDeletable(const tagHEADER* object)
{
    switch (object->type) {
    case TYPE_CONTROLLER:
        return !controller_isPhysicalSCTC(record<tagCONTROLLER>(object));
    case TYPE_DIR:
    case TYPE_HOS:
    case TYPE_MACHINE:
    case TYPE_SWITCH:
    case TYPE_UNIT:
    case TYPE_CABINET:
        return true;
    default:
        return false;
    }
}

bool delete_canDisconnect(const tagHEADER* object)
{
    switch (object->type) {
    case TYPE_CUINT:
    case TYPE_HOSINT:
    case TYPE_PORT:
        // Disconnection asks for the logical superior, whereas editing the cable below asks
        // cmInt_superObj; the two are separate questions and not interchangeable.
        return cmInt_logSuper(object) != nullptr;
    case TYPE_DIRPORT:
        // The fixed test comes first because it also rules out a null socket before the connection
        // is looked up.
        return !socketFixed(object) && dirSoc_isLogicallyConnected(dirPL_dirSoc(object));
    default:
        return false;
    }
}

bool delete_hasEditableCable(const tagHEADER* object)
{
    switch (object->type) {
    case TYPE_CONNECTOR:
    case TYPE_CUINT:
    case TYPE_HOSINT:
    case TYPE_PORT:
        return cmInt_superObj(object) != nullptr;
    case TYPE_CONTROLLER:
        return !controller_integrated(record<tagCONTROLLER>(object)) &&
               controllerChainCabled(record<tagCONTROLLER>(object));
    case TYPE_SEGMENT: {
        const auto* segment = record<tagSEGMENT>(object);
        // Looks upwards as well as down: the segment must be its controller's only one, and the
        // chain below it must lead to one cabled interface.
        return segment->lpController != nullptr && vla_size(segment->lpController->vlaSegments) == 1 &&
               segmentChainCabled(segment);
    }
    case TYPE_DA: {
        const tagSEGMENT* segment = record<tagDA>(object)->lpDASegment;
        // An adapter qualifies only if it is the sole one in its segment and that segment the sole
        // one in its controller, so the same cable is reached from each of these levels.
        return segment != nullptr && vla_size(segment->vlaDAs) == 1 && segment->lpController != nullptr &&
               vla_size(segment->lpController->vlaSegments) == 1 && segmentChainCabled(segment);
    }
    case TYPE_DEVINT: {
        const auto* devInt = record<tagDEVINT>(object);
        const tagDA* da = devInt->lpDevIntDA;
        const tagSEGMENT* segment = da ? da->lpDASegment : nullptr;
        // An interface names its own cables, so its neighbours are not counted: it qualifies even
        // in an adapter with several interfaces, provided its controller is known and not
        // integrated.
        return devIntCabled(devInt) && segment != nullptr && segment->lpController != nullptr &&
               !controller_integrated(segment->lpController);
    }
    case TYPE_DIRLINK:
        return !socketFixed(object) && vla_size(record<tagDIRLINK>(object)->vlaSubs) > 0;
    case TYPE_DIRPORT:
        return !socketFixed(object) && record<tagDIRPORT>(object)->lpSuper != nullptr;
    case TYPE_LINK:
        return record<tagLINK>(object)->lSubCount != 0;
    case TYPE_PATH:
        return record<tagPATH>(object)->lConnCount != 0;
    default:
        return false;
    }
}

bool delete_hasFiberLink(const tagHEADER* object)
{
    switch (object->type) {
    case TYPE_CONNECTOR: {
        const auto* connector = record<tagCONNECTOR>(object);
        // A converter holds its fibre link as a cable end; one that turns
        // parallel into serial never has one.
        if (connector->wKind == CONNECTOR_PARALLEL_TO_SERIAL)
            return false;
        if (connector->wKind == CONNECTOR_SERIAL_TO_PARALLEL)
            return connector->cm.lpTamboLink != nullptr;
        // Connectors that are neither kind of converter are treated as patchports, which have
        // their own lookup for the link.
        return patchport_getTamboLink(connector) != nullptr;
    }
    case TYPE_CUINT:
        return conintf_cuIntTamboLink(record<tagCUINT>(object)) != nullptr;
    case TYPE_DIRPORT:
        return !socketFixed(object) && dirPortHasFiberLink(record<tagDIRPORT>(object));
    default:
        return false;
    }
}

bool delete_allSelectedDeletable()
{
    OCL selected = getOCLSelected();
    // The size is tested here because everySelected accepts an empty list, which would otherwise
    // pass as deletable.
    return selected != nullptr && ocl_size(selected) > 0 && everySelected(delete_isDeletable);
}

bool delete_allSelectedDisconnectable()
{
    // True for an empty selection, unlike the deletable test; delete_deleteSelection has already
    // returned in that case.
    return everySelected(delete_canDisconnect);
}
