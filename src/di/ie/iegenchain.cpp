#include "di/iegen.h"

#include "di/cmint.h"
#include "di/dirsoc.h"
#include "di/hos.h"
#include "di/path.h"
#include "di/relsets.h"
#include "objs/fatal.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/vla.h"

namespace {

uint16_t kindOf(const void* object)
{
    return static_cast<const tagHEADER*>(object)->type;
}

bool isPatchport(const void* object)
{
    return kindOf(object) == TYPE_CONNECTOR && static_cast<const tagCONNECTOR*>(object)->wKind == CONNECTOR_PATCHPORT;
}

bool hasHostChpid(const tagPATH* path)
{
    return path->vlaPathHChpids != nullptr && vla_size(path->vlaPathHChpids) > 0;
}

// Down through patchports to the end that closes the chain: a converter or
// the first cable end that is no connector; a patchport with nothing below
// closes it itself.
tagHEADER* walkDown(tagHEADER* end)
{
    CmIntWalk walk("iegen_chainBottom");
    while (end != nullptr && isPatchport(end)) {
        walk.step();
        tagHEADER* below = static_cast<const tagCONNECTOR*>(static_cast<void*>(end))->lpLower;
        if (below == nullptr)
            return end;
        end = below;
    }
    if (end != nullptr)
        LOCALASSERT(kindOf(end) == TYPE_CONNECTOR || kindOf(end) == TYPE_CUINT || kindOf(end) == TYPE_DIRPORT ||
                    kindOf(end) == TYPE_HOSINT || kindOf(end) == TYPE_PORT);
    return end;
}

tagHEADER* serialToParallelBottom(const void* converter)
{
    tagHEADER* upper = cableSrc_logSuper(converter);
    if (upper == nullptr)
        return nullptr;
    LOCALASSERT(kindOf(upper) == TYPE_PATH || kindOf(upper) == TYPE_LINK || kindOf(upper) == TYPE_DIRLINK ||
                kindOf(upper) == TYPE_CONNECTOR);
    const int32_t count = logcableSrc_getnSubCmInts(upper);
    if (count <= 0)
        return nullptr;
    tagHEADER* last = logcableSrc_getSubCmInt(upper, count - 1);
    LOCALASSERT(last != nullptr &&
                (kindOf(last) == TYPE_HOSINT || kindOf(last) == TYPE_PORT || kindOf(last) == TYPE_DIRPORT ||
                 kindOf(last) == TYPE_CUINT || kindOf(last) == TYPE_CONNECTOR));
    return cmInt_logSub(last);
}

// The upper object of the lower end of the linkage cable.
tagHEADER* linkageUpper(const tagPATH* path)
{
    tagHEADER* lower = iegen_linkageLowerEnd(path);
    return lower != nullptr ? cmInt_superObj(lower) : nullptr;
}

void addIf(OCL* list, const void* object)
{
    if (object != nullptr)
        *list = ocl_add(*list, reinterpret_cast<intptr_t>(object));
}

} // namespace

tagHEADER* iegen_chainBottom(const void* source)
{
    tagHEADER* start = nullptr;
    switch (kindOf(source)) {
    case TYPE_CONNECTOR: {
        const uint16_t kind = static_cast<const tagCONNECTOR*>(source)->wKind;
        if (kind == CONNECTOR_SERIAL_TO_PARALLEL)
            return serialToParallelBottom(source);
        LOCALASSERT(kind == CONNECTOR_PARALLEL_TO_SERIAL);
        return cmInt_logSub(source);
    }
    case TYPE_DEVINT: {
        const tagVLA* strings = static_cast<const tagDEVINT*>(source)->vlaHosInts;
        if (strings == nullptr || vla_size(strings) == 0)
            return nullptr;
        start = reinterpret_cast<tagHEADER*>(vla_get(strings, vla_size(strings) - 1));
        break;
    }
    default: {
        const int32_t count = logcableSrc_getnSubCmInts(source);
        if (count <= 0)
            return nullptr;
        const bool fromFirst =
            kindOf(source) == TYPE_DIRLINK ||
            (kindOf(source) == TYPE_PATH && static_cast<const tagPATH*>(source)->lInterfaceType == INTTYPE_SERIAL);
        start = logcableSrc_getSubCmInt(source, fromFirst ? 0 : count - 1);
        break;
    }
    }
    return walkDown(start);
}

namespace {

// The start of the chain each kind of object gives, as the walk over every
// pool takes it: a source its chain's bottom end, a linkage's lower path, a
// director port or CU interface chained below another itself; null for an
// object that starts none. The same answers serve the walk and the search
// from a target upwards, so the two never differ on a start.
tagHEADER* pathStart(tagHEADER* object)
{
    auto* path = reinterpret_cast<tagPATH*>(object);
    if (!hasHostChpid(path))
        return nullptr;
    const tagPATH* partner = path_otherLinkagePath(path);
    if (partner == nullptr)
        return iegen_chainBottom(path);
    return hasHostChpid(partner) && path_getLinkageCableOwningPath(path) != path ? object : nullptr;
}

tagHEADER* dirLinkStart(tagHEADER* object)
{
    auto* link = reinterpret_cast<tagDIRLINK*>(object);
    if (link->lpDirSoc != nullptr && dir_findInternalDirLink(link->lpDirSoc->lpDir) == link)
        return nullptr;
    tagHEADER* bottom = iegen_chainBottom(link);
    // Outside in-house mode a link nobody cabled simply has no chain.
    if (getInHouse())
        LOCALASSERT(bottom != nullptr);
    return bottom;
}

tagHEADER* linkStart(tagHEADER* object)
{
    return iegen_chainBottom(object);
}

tagHEADER* devIntStart(tagHEADER* object)
{
    return devInt_onInternalDirController(reinterpret_cast<tagDEVINT*>(object)) ? nullptr : iegen_chainBottom(object);
}

tagHEADER* dirPortStart(tagHEADER* object)
{
    auto* port = reinterpret_cast<tagDIRPORT*>(object);
    return port->cm.lpCable != nullptr && dirPort_findChainedDirPort(port) != nullptr ? object : nullptr;
}

tagHEADER* cuIntStart(tagHEADER* object)
{
    const auto* cuInt = reinterpret_cast<const tagCUINT*>(object);
    const tagHEADER* upper = cmInt_logSuper(cuInt);
    return cuInt->cm.lpCable != nullptr && upper != nullptr && upper->type == TYPE_CUINT ? object : nullptr;
}

tagHEADER* connectorStart(tagHEADER* object)
{
    const auto* connector = reinterpret_cast<const tagCONNECTOR*>(object);
    if (connector->wKind != CONNECTOR_PATCHPORT)
        return iegen_chainBottom(connector);
    return connector->lpUpper == nullptr && connector->lpLower != nullptr ? cmInt_logSubOrPatchport(connector)
                                                                          : nullptr;
}

tagHEADER* chainStartOf(tagHEADER* object)
{
    switch (object->type) {
    case TYPE_PATH:
        return pathStart(object);
    case TYPE_DIRLINK:
        return dirLinkStart(object);
    case TYPE_LINK:
        return linkStart(object);
    case TYPE_DEVINT:
        return devIntStart(object);
    case TYPE_DIRPORT:
        return dirPortStart(object);
    case TYPE_CUINT:
        return cuIntStart(object);
    case TYPE_CONNECTOR:
        return connectorStart(object);
    default:
        return nullptr;
    }
}

// In pool order; the kind's answer called directly, not through the
// dispatch on every record.
template <tagHEADER* (*Start)(tagHEADER*)> void collectStarts(OBJTYPEID type, OCL* list)
{
    for (tagHEADER* record : op_recordsOf(type))
        addIf(list, Start(record));
}

// Far more than any chain's height; a climb that goes on leaves the answer
// to the walk over every pool.
constexpr int32_t kClimbLimit = 64;

} // namespace

void iegen_collectChainStarts(OCL* list)
{
    collectStarts<pathStart>(TYPE_PATH, list);
    collectStarts<dirLinkStart>(TYPE_DIRLINK, list);
    collectStarts<linkStart>(TYPE_LINK, list);
    collectStarts<devIntStart>(TYPE_DEVINT, list);
    collectStarts<dirPortStart>(TYPE_DIRPORT, list);
    collectStarts<cuIntStart>(TYPE_CUINT, list);
    collectStarts<connectorStart>(TYPE_CONNECTOR, list);
}

bool iegen_startsChainFromAbove(const void* object)
{
    auto* target = const_cast<tagHEADER*>(static_cast<const tagHEADER*>(object));
    if (chainStartOf(target) == target)
        return true;
    // Every source whose chain ends at the target lies above it in the
    // usual shapes: each object met on the way up is asked as the walk
    // asks it.
    const tagHEADER* at = target;
    for (int32_t step = 0; step < kClimbLimit; ++step) {
        tagHEADER* above = cmInt_superObj(at);
        if (above == nullptr)
            return false;
        if (chainStartOf(above) == target)
            return true;
        at = above;
    }
    return false;
}

tagHEADER* iegen_upperEnd(const void* end, const void* start)
{
    switch (kindOf(end)) {
    case TYPE_CONNECTOR: {
        const uint16_t kind = static_cast<const tagCONNECTOR*>(end)->wKind;
        if (kind == CONNECTOR_PATCHPORT)
            return cmInt_superObj(end);
        if (end != start && (kind == CONNECTOR_SERIAL_TO_PARALLEL ||
                             (kind == CONNECTOR_PARALLEL_TO_SERIAL && cmInt_logSub(end) == start)))
            return nullptr;
        [[fallthrough]];
    }
    case TYPE_CUINT:
    case TYPE_HOSINT:
    case TYPE_PORT: {
        // Daisy chains of parallel and string cables go up along the cable;
        // the first element's end hangs from the source itself.
        const bool daisy = kindOf(end) == TYPE_HOSINT || cmInt_isParallel(end);
        tagHEADER* previous = cmInt_prevCmIntOnCable(end, 1);
        if (daisy && previous != nullptr)
            return previous;
        // The upper interface of a linkage pair is the top of its chain.
        if (kindOf(end) == TYPE_CUINT && end != start && !daisy)
            return nullptr;
        return cmInt_superObj(end);
    }
    case TYPE_DIRPORT:
        return end == start ? cmInt_superObj(end) : nullptr;
    case TYPE_PATH:
        return end == start ? linkageUpper(static_cast<const tagPATH*>(end)) : nullptr;
    default:
        return nullptr;
    }
}

tagHEADER* iegen_chainNext(const void* end, const void* start)
{
    tagHEADER* next = iegen_upperEnd(end, start);
    return next != nullptr && iegen_upperEnd(next, start) != nullptr ? next : nullptr;
}

tagHEADER* iegen_chainTop(const void* start)
{
    CmIntWalk walk("iegen_chainTop");
    const void* end = start;
    for (const void* next; (next = iegen_chainNext(end, start)) != nullptr; end = next)
        walk.step();
    return iegen_upperEnd(end, start);
}

tagHEADER* iegen_linkageLowerEnd(const tagPATH* path)
{
    const tagPATH* owner = path_getLinkageCableOwningPath(path);
    if (owner == nullptr || logcableSrc_getnSubCmInts(owner) <= 0)
        return nullptr;
    return cmInt_logSub(logcableSrc_getSubCmInt(owner, 0));
}
