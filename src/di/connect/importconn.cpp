/*
 * Makes, cuts and looks up connections for an import, where objects arrive with names from a table
 * file. Connecting tries three ways in turn: through a patchport, between two paths, and between
 * two ordinary ends, with the lower one put first. Disconnecting takes the logical connection
 * apart first and then releases a cable that is left at a patchport. The two owner lookups return
 * the record at which the attributes or the fiber link of a connection are kept, or null if there
 * is none.
 */
#include "di/importconn.h"

#include <cstring>

#include "connectrec.h"
#include "di/cmint.h"
#include "di/connect.h"
#include "di/cuint.h"
#include "di/dirsoc.h"
#include "di/find.h"
#include "di/import.h"
#include "di/objname.h"
#include "di/path.h"
#include "di/pcu.h"
#include "di/tambolink.h"
#include "hi/chpidtype.h"
#include "objs/oglobals.h"
#include "objs/undo.h"
#include "objs/vla.h"

using namespace connect_detail;

namespace {

// The serial channel-to-channel class a linkage of two non-coupling paths
// gets in an import.
constexpr uint16_t kSctcLinkageClass = 256;

bool isImportPatchportSide(const ConnectionInterface& ci)
{
    return ci.isPatchport() && physObj_isPatchport(ci.getObject());
}

// The clearing of a hint pair that mcf_disconnect sets for one call.
struct HintScope {
    // Runs on every way out of the call, so that its hints cannot steer a later cut.
    ~HintScope() { mcfDisconnectHints() = {}; }
};

// For a connector the hint is the side opposite to the one given: side 0 yields 1 and any other
// value yields 0. Without an object the result is a null interface.
ConnectionInterface hintOf(tagPHYSOBJ* object, int32_t side)
{
    if (object == nullptr)
        return {};
    if (object->hdr.type == TYPE_CONNECTOR)
        return {object, side == 0 ? 1 : 0};
    return ConnectionInterface(object);
}

tagPATH* importPath(const ConnectionInterface& ci)
{
    return reinterpret_cast<tagPATH*>(ci.getObject());
}

bool connectPaths(const ConnectionInterface& ci1, const ConnectionInterface& ci2, std::string& errorText)
{
    char text[RINGSTRING_SIZE] = "";
    const bool done = connectLinkage(ci1, ci2, false, nullptr, text);
    errorText = text;
    const tagHCHPID* chpid = path_findHChpid(importPath(ci2));
    // The class is set only when the linkage was made and the second path has a host CHPID that is
    // neither a coupling sender nor a coupling receiver. Without a CHPID the controller keeps its
    // class.
    if (done && chpid != nullptr && !HChpid_isCFreceiverType(chpid) && !HChpid_isCFsenderType(chpid)) {
        tagCONTROLLER* controller = path_getLinkageController(importPath(ci2));
        LOCALASSERT(controller != nullptr);
        // The save must come before the assignment, so that undo has the old class to go back to.
        undo_save(hdrOf(controller));
        controller->wClass = kSctcLinkageClass;
        setSCTCChanged(1);
    }
    return done;
}

// Only a director socket with a host port is noted; every other end is passed over without an
// error.
void recordChangedPort(const ConnectionInterface& ci)
{
    if (ci.getObjectType() != TYPE_DIRSOC)
        return;
    tagHPORT* port = reinterpret_cast<tagDIRSOC*>(ci.getObject())->lpHPort;
    if (port != nullptr)
        import_addPortLinkCandidate(port);
}

// Null passes through, while any other record has to be a cable end before the cast.
tagCMINT* cableEndOf(void* record)
{
    LOCALASSERT(record == nullptr || cmInt_isCableEnd(record));
    return static_cast<tagCMINT*>(record);
}

// The owner below a path: for the path that owns its linkage cable, the
// highest patchport above its linkage CU interface (or that interface).
tagCMINT* pathAttributeOwner(tagPATH* path)
{
    // This has to come first: without connections there is no first sub object to read.
    if (path->lConnCount == 0)
        return nullptr;
    tagHEADER* first = path->lpSubs[0];
    const tagPATH* owner = path_getLinkageCableOwningPath(path);
    // Without a linkage owner, the path's own first sub object counts. If the other path owns the
    // cable, the search goes down from that path's first sub object to its logical end.
    if (owner == nullptr)
        return cableEndOf(first);
    if (owner != path)
        return cableEndOf(cmInt_logSub(owner->lpSubs[0]));
    tagHEADER* reached = cmInt_logSub(first);
    LOCALASSERT(reached != nullptr && reached->type == TYPE_CUINT);
    // The climb stops at the first object that is not a patchport or at the end of the chain. With
    // patchports P1 and P2 above the interface, and the path above P2, the result is P2; with
    // none, it is the interface.
    for (tagHEADER* above = cmInt_superObj(reached); above != nullptr && physObj_isPatchport(above);
         above = cmInt_superObj(above))
        reached = above;
    return cableEndOf(reached);
}

tagCMINT* devIntAttributeOwner(const tagDEVINT* devInt)
{
    if (vla_size(devInt->vlaHosInts) == 0)
        return nullptr;
    const tagSEGMENT* segment = devInt->lpDevIntDA != nullptr ? devInt->lpDevIntDA->lpDASegment : nullptr;
    // A device interface whose segment belongs to an integrated controller has no owner, even if
    // host interfaces exist.
    if (segment != nullptr && controller_integrated(segment->lpController))
        return nullptr;
    return cableEndOf(reinterpret_cast<void*>(vla_get(devInt->vlaHosInts, 0)));
}

} // namespace

bool mcf_isPatchportSide(const char* name, const char* suffix)
{
    const size_t length = std::strlen(name);
    const size_t suffixLength = std::strlen(suffix);
    // The length test guards the pointer arithmetic, which would otherwise start before the name.
    // For "P12.back" and ".back" the lengths are 8 and 5, so the comparison starts at offset 3 and
    // matches. Upper and lower case count as different.
    return length >= suffixLength && std::strcmp(name + length - suffixLength, suffix) == 0;
}

// The name matters only for a patchport, where it selects side 1 for back and side 0 for front.
// Connectors of another kind have no interface here, and the remaining types are taken as they
// are.
std::optional<ConnectionInterface> ciFromObjectAndName(tagPHYSOBJ* object, const char* name)
{
    switch (object->hdr.type) {
    case TYPE_CONNECTOR:
        if (reinterpret_cast<tagCONNECTOR*>(object)->wKind != CONNECTOR_PATCHPORT)
            return std::nullopt;
        // The name comes from a table file: without a side suffix there is
        // no interface, and the caller reports the record.
        if (mcf_isPatchportSide(name, ".back"))
            return ConnectionInterface(object, 1);
        if (mcf_isPatchportSide(name, ".front"))
            return ConnectionInterface(object, 0);
        return std::nullopt;
    case TYPE_CUINT:
    case TYPE_DIRLINK:
    case TYPE_DIRPORT:
    case TYPE_DIRSOC:
    case TYPE_LINK:
    case TYPE_PATH:
    case TYPE_PORT:
        return ConnectionInterface(object);
    default:
        // Callers have to hold back other object types: they end in this assertion, not in an
        // empty result.
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

// Returns whether the connection was made, with errorText set from the text of the routine that
// was used. The patchport case is tested first, since an open chain has no proper end yet that
// could be connected logically.
bool connectForImport(const ConnectionInterface& ci1, const ConnectionInterface& ci2, int32_t position,
                      std::string& errorText)
{
    CONNECT_TRACE("connectForImport: %s to %s", ciTraceText(ci1).c_str(), ciTraceText(ci2).c_str());
    errorText.clear();
    char text[RINGSTRING_SIZE] = "";
    if (isImportPatchportSide(ci1.getDestinationInterface()) || isImportPatchportSide(ci2.getDestinationInterface())) {
        const bool firstIsPatchport = isImportPatchportSide(ci1);
        LOCALASSERT(firstIsPatchport || isImportPatchportSide(ci2));
        // If both interfaces are patchports, ci1 takes the patchport role and ci2 is the target.
        const ConnectionInterface& patchport = firstIsPatchport ? ci1 : ci2;
        const ConnectionInterface& target = firstIsPatchport ? ci2 : ci1;
        const bool done = doConnectPatchport(patchport, target, false, nullptr, text);
        errorText = text;
        // Joining two pieces of one chain: the second piece must face down.
        if (done && isImportPatchportSide(ci1) && isImportPatchportSide(ci2) &&
            isImportPatchportSide(ci1.getDestinationInterface()) &&
            isImportPatchportSide(ci2.getDestinationInterface()) && isFacingUp(ci2))
            patchportSegmentReverse(patchportOf(ci2));
        return done;
    }
    // From here on the ends of the chains count, not the interfaces given, which may be patchports
    // in between.
    const ConnectionInterface d1 = ci1.getDestinationInterface();
    const ConnectionInterface d2 = ci2.getDestinationInterface();
    if (d1.getObjectType() == TYPE_PATH && d2.getObjectType() == TYPE_PATH)
        return connectPaths(d1, d2, errorText);
    // The ports are noted before the attempt, so they stay candidates even if the connection
    // fails.
    recordChangedPort(d1);
    recordChangedPort(d2);
    const OBJTYPEID t1 = d1.getObjectType();
    const OBJTYPEID t2 = d2.getObjectType();
    // Puts the lower end first: a path and a CU interface are swapped, as are a path and a
    // director socket. Two director sockets or two CU interfaces keep their order.
    const bool swap = !(t1 == TYPE_CUINT && t2 == TYPE_CUINT) &&
                      (t2 == TYPE_CUINT || t2 == TYPE_PORT || (t2 == TYPE_DIRSOC && t1 == TYPE_PATH));
    const bool done = doConnectPhysically(swap ? d2 : d1, swap ? d1 : d2, position, false, nullptr, text);
    errorText = text;
    return done;
}

void disconnectForImport(const ConnectionInterface& ci)
{
    CONNECT_TRACE_OPERATION("disconnectForImport");
    LOCALASSERT(ci.isConnected());
    // The neighbour is kept from before the cut, because the last step may need its patchport
    // side.
    const ConnectionInterface conn = ci.getConnectedInterface();
    setConnectionPermanent(ci, false);
    const ConnectionInterface dest = ci.getDestinationInterface();
    // A patchport at either end means the chain is open, so there is no logical connection to cut
    // and only the cable below is released.
    if (!isImportPatchportSide(dest) && !isImportPatchportSide(conn.getDestinationInterface())) {
        if (dest.isParallel() || ci.getLogicalConnection().isParallel()) {
            // Each turn cuts at one newly computed position, until no logical partner is left for
            // the end of the chain.
            while (dest.hasLogicalConnection()) {
                const std::vector<ConnectionInterface> positions = getDisconnectPositions(dest);
                LOCALASSERT(positions.size() == 1);
                disconnectPhysically(positions[0]);
            }
        } else {
            disconnectPhysically(ci);
        }
    }
    // The logical cut can leave the cable in place at a patchport, and this releases it. The side
    // is ci if that is a patchport, otherwise the old neighbour.
    if (ci.isConnected()) {
        const ConnectionInterface& side = ci.isPatchport() ? ci : conn;
        LOCALASSERT(isImportPatchportSide(side));
        LOCALASSERT(disconnectPatchport(side, nullptr));
    }
}

// Returns 0 if the object ends up disconnected or was so already, and -1 if the name yields no
// interface or the connection is still there afterwards.
int32_t mcf_disconnect(const char* name, int32_t, tagPHYSOBJ* object, tagPHYSOBJ* hint1Object, int32_t hint1Side,
                       tagPHYSOBJ* hint2Object, int32_t hint2Side)
{
    CONNECT_TRACE_OPERATION("mcf_disconnect");
    const std::optional<ConnectionInterface> ci = ciFromObjectAndName(object, name);
    // A converter has no interface of its own in the name lookup, so it is reported as done with
    // nothing cut.
    if (!ci)
        return physObj_isConverter(object) ? 0 : -1;
    if (!ci->isConnected())
        return 0;
    HintScope scope;
    mcfDisconnectHints() = {hintOf(hint1Object, hint1Side), hintOf(hint2Object, hint2Side)};
    disconnectForImport(*ci);
    return ci->isConnected() ? -1 : 0;
}

// Finds the record that carries the attributes of the object's connection. Null means that the
// object is not connected or that its type has none.
tagCMINT* mcf_getConnectAttributeOwner(const char* name, int32_t, tagPHYSOBJ* object)
{
    if (object->hdr.type == TYPE_DIRSOC) {
        const std::optional<ConnectionInterface> ci = ciFromObjectAndName(object, name);
        if (!ci || ci->getConnectionObject() == nullptr)
            return nullptr;
        // A socket is replaced by its connection object, and the switch then works on the type of
        // that object.
        object = ci->getConnectionObject();
    }
    switch (object->hdr.type) {
    case TYPE_CUINT: {
        auto* cuInt = reinterpret_cast<tagCUINT*>(object);
        return cuInt->lpSuper != nullptr ? cableEndOf(cuInt_getCableOwningCmInt(cuInt)) : nullptr;
    }
    case TYPE_DEVINT:
        return devIntAttributeOwner(reinterpret_cast<tagDEVINT*>(object));
    case TYPE_DIRLINK: {
        const tagVLA* subs = reinterpret_cast<tagDIRLINK*>(object)->vlaSubs;
        return vla_size(subs) > 0 ? cableEndOf(reinterpret_cast<void*>(vla_get(subs, 0))) : nullptr;
    }
    case TYPE_DIRPORT: {
        auto* port = reinterpret_cast<tagDIRPORT*>(object);
        if (port->lpSuper == nullptr)
            return nullptr;
        // If the port itself owns the cable, its own record is the answer, otherwise the object
        // above it.
        return dirPort_getCableOwningDirPort(port) == port ? &port->cm : cableEndOf(port->lpSuper);
    }
    case TYPE_HOSINT:
        return reinterpret_cast<tagHOSINT*>(object)->lpDevInt != nullptr ? cableEndOf(object) : nullptr;
    case TYPE_LINK: {
        const auto* link = reinterpret_cast<tagLINK*>(object);
        return link->lSubCount > 0 ? cableEndOf(link->lpSubs[0]) : nullptr;
    }
    case TYPE_PATH:
        return pathAttributeOwner(reinterpret_cast<tagPATH*>(object));
    case TYPE_CONNECTOR:
        return cableEndOf(object);
    case TYPE_PORT:
        return reinterpret_cast<tagPORT*>(object)->lpSuper != nullptr ? cableEndOf(object) : nullptr;
    default:
        return nullptr;
    }
}

// The caller must pass a cable end. Null is an ordinary answer for an interface that is not
// serial, an unexpected type or a link without an owner, and each case leaves its own trace line.
tagCMINT* mcf_getFiberLinkOwner(tagCMINT* cableEnd)
{
    static const char* const kTag = "mcf_getFiberLinkOwner";
    LOCALASSERT(cableEnd != nullptr && cmInt_isCableEnd(cableEnd));
    if (!cmInt_isSerial(cableEnd)) {
        CONNECT_TRACE("%s: interface type of %s is not serial", kTag, nameObjectBarTextPtr(cableEnd));
        return nullptr;
    }
    tagCMINT* owner = nullptr;
    switch (cableEnd->hdr.type) {
    case TYPE_CONNECTOR: {
        auto* connector = reinterpret_cast<tagCONNECTOR*>(cableEnd);
        if (connector->wKind == CONNECTOR_PATCHPORT) {
            // A patchport is asked from side 0, whichever side the caller came from.
            owner = ConnectionInterface(reinterpret_cast<tagPHYSOBJ*>(connector), 0).getTamboLinkCmInt();
            break;
        }
        if (connector->wKind == CONNECTOR_SERIAL_TO_PARALLEL) {
            // A serial-to-parallel converter is its own owner; no lookup along the chain is made.
            owner = cableEnd;
            break;
        }
        CONNECT_TRACE("%s: unexpected type %d of %s", kTag, cableEnd->hdr.type, nameObjectBarTextPtr(cableEnd));
        return nullptr;
    }
    case TYPE_CUINT:
    case TYPE_DIRPORT:
        owner = ConnectionInterface(reinterpret_cast<tagPHYSOBJ*>(cableEnd)).getTamboLinkCmInt();
        break;
    default:
        CONNECT_TRACE("%s: unexpected type %d of %s", kTag, cableEnd->hdr.type, nameObjectBarTextPtr(cableEnd));
        return nullptr;
    }
    if (owner != nullptr) {
        CONNECT_TRACE("%s: %s --> %s", kTag, nameObjectBarTextPtr(cableEnd), nameObjectBarTextPtr(owner));
    } else {
        CONNECT_TRACE("%s: no link owner found for %s", kTag, nameObjectBarTextPtr(cableEnd));
    }
    return owner;
}
