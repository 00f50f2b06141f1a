/*
 * Answers what a connection point is connected to, and by which cable, from the pointers in the
 * physical records. A ConnectionInterface pairs an object with an index, which tells the two sides
 * of a patchport apart. getConnectedInterface makes one step along the chain,
 * getDestinationInterface repeats it through patchports, and the logical and target queries build
 * on both. getConnectionCmInt finds the cable end that stands for the connection, from which the
 * cable, permanence and tambo link are read. Converters are skipped and plugs are represented by
 * their sockets.
 */
#include "di/conintf.h"

#include "di/cmint.h"
#include "di/connector.h"
#include "di/cuint.h"
#include "di/dirsoc.h"
#include "di/objbar.h"
#include "di/path.h"
#include "di/pcuquery.h"
#include "objs/msgcat.h"
#include "objs/vla.h"

namespace {

// The object-bar formats of the short, full and span names.
constexpr uint16_t NAME_SHORT = 3;
constexpr uint16_t NAME_FULL = 19;
constexpr uint16_t NAME_SPAN = 531;

template <class T> tagPHYSOBJ* phys(T* record)
{
    return reinterpret_cast<tagPHYSOBJ*>(record);
}

// An unchecked cast: callers test the record's type beforehand.
template <class T> T* as(tagPHYSOBJ* object)
{
    return reinterpret_cast<T*>(object);
}

// Reads the header directly, so null must be ruled out first.
OBJTYPEID typeOf(const void* object)
{
    return static_cast<const tagHEADER*>(object)->type;
}

// Converters share the connector type but have no sides here, so one that reaches this point fails
// the assertion.
tagCONNECTOR* patchport(tagPHYSOBJ* object)
{
    auto* connector = as<tagCONNECTOR>(object);
    LOCALASSERT(connector->wKind == CONNECTOR_PATCHPORT);
    return connector;
}

// With SUB_IS_BACK the back faces down, else the front.
int downSide(const tagCONNECTOR* patchport)
{
    // Side 0 is the front and side 1 the back.
    return (patchport->wOrientation & SUB_IS_BACK) != 0 ? 1 : 0;
}

int upSide(const tagCONNECTOR* patchport)
{
    return 1 - downSide(patchport);
}

// A patchport side must be 0 or 1.
bool facesDown(const tagCONNECTOR* patchport, int32_t side)
{
    LOCALASSERT(side == 0 || side == 1);
    return side == downSide(patchport);
}

// Plugs of either type give their socket; anything else is an internal failure.
tagPHYSOBJ* socketOf(void* plug)
{
    switch (typeOf(plug)) {
    case TYPE_DIRLINK:
        return phys(static_cast<tagDIRLINK*>(plug)->lpDirSoc);
    case TYPE_DIRPORT:
        return phys(static_cast<tagDIRPORT*>(plug)->lpDirSoc);
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

// A source can have several chains; the queries here follow the first one only.
tagPHYSOBJ* firstHead(tagPHYSOBJ* source)
{
    return logcableSrc_getnSubCmInts(source) > 0 ? phys(logcableSrc_getSubCmInt(source, 0)) : nullptr;
}

tagPHYSOBJ* firstLinked(const tagDIRLINK* link)
{
    return vla_size(link->vlaSubs) > 0 ? reinterpret_cast<tagPHYSOBJ*>(vla_get(link->vlaSubs, 0)) : nullptr;
}

// Accepts null, which the callers pass on for an open end.
bool isConverter(const void* object)
{
    return object != nullptr && typeOf(object) == TYPE_CONNECTOR &&
           static_cast<const tagCONNECTOR*>(object)->wKind != CONNECTOR_PATCHPORT;
}

// The interface of the object a cable end hangs from, seen from below.
ConnectionInterface interfaceOfSuperObj(tagPHYSOBJ* object)
{
    // A converter is no connection point of its own, so the object beyond it is taken. Just one is
    // skipped: a second in a row would fail in patchport.
    if (isConverter(object))
        object = phys(as<tagCONNECTOR>(object)->lpUpper);
    if (object == nullptr)
        return {};
    switch (typeOf(object)) {
    case TYPE_CONNECTOR:
        // What hangs from a patchport is plugged into the side that faces down.
        return {object, downSide(patchport(object))};
    case TYPE_CUINT:
    case TYPE_LINK:
    case TYPE_PATH:
    case TYPE_PORT:
        return ConnectionInterface(object);
    case TYPE_DIRLINK:
    case TYPE_DIRPORT:
        return ConnectionInterface(socketOf(object));
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

// A linkage controller passes a connection on: from one segment's CU
// interface to what stands above the other segment's first one.
ConnectionInterface throughLinkage(tagCUINT* cuInt)
{
    // The controller must have this segment at position 0 or 1, and 1 - own picks the other: from
    // segment 0 the path leads to segment 1, and back.
    const tagCONTROLLER* controller = cuInt_getController(cuInt);
    const int32_t own = vla_findObjIndex(controller->vlaSegments, reinterpret_cast<intptr_t>(cuInt_getSegment(cuInt)));
    LOCALASSERT(own == 0 || own == 1);
    const auto* other = reinterpret_cast<const tagSEGMENT*>(vla_get(controller->vlaSegments, 1 - own));
    const auto* ca = reinterpret_cast<const tagCA*>(vla_get(other->vlaCAs, 0));
    const auto* first = reinterpret_cast<const tagCUINT*>(vla_get(ca->vlaCuInts, 0));
    return interfaceOfSuperObj(phys(first->lpSuper));
}

// The interface of an object that hangs below, seen from above.
ConnectionInterface interfaceOfSubObj(tagPHYSOBJ* object)
{
    // Mirrors interfaceOfSuperObj, going down past a converter instead of up.
    if (isConverter(object))
        object = phys(as<tagCONNECTOR>(object)->lpLower);
    if (object == nullptr)
        return {};
    switch (typeOf(object)) {
    case TYPE_CONNECTOR:
        return {object, upSide(patchport(object))};
    case TYPE_LINK:
    case TYPE_PATH:
    case TYPE_PORT:
        return ConnectionInterface(object);
    case TYPE_DIRLINK:
    case TYPE_DIRPORT:
        return ConnectionInterface(socketOf(object));
    case TYPE_CUINT:
        // A CU interface on a linkage controller is not an end point; the connection continues
        // beyond the controller.
        if (cuInt_onLinkageController(as<tagCUINT>(object)))
            return throughLinkage(as<tagCUINT>(object));
        return ConnectionInterface(object);
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

// A cable end that a connection's cable or serial link is read from.
tagCMINT* checkedCmInt(tagCMINT* cableEnd)
{
    // Null is a failure too, so callers that may have no cable end must test for it. The type is
    // read through the cable end's own address, which works because the cable end starts its
    // record.
    LOCALASSERT(cableEnd != nullptr);
    switch (typeOf(cableEnd)) {
    case TYPE_HOSINT:
    case TYPE_PORT:
    case TYPE_DIRPORT:
    case TYPE_CUINT:
    case TYPE_CONNECTOR:
        return cableEnd;
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

tagHEADER* plugOf(tagPHYSOBJ* socket)
{
    // The plug is a DIRLINK or a DIRPORT, or null when the socket is empty.
    return as<tagDIRSOC>(socket)->lpDirPL;
}

} // namespace

bool ConnectionInterface::isSerial() const
{
    return getInterfaceType() == INTTYPE_SERIAL;
}

bool ConnectionInterface::isParallel() const
{
    return getInterfaceType() == INTTYPE_PARALLEL;
}

// True when a path stands at each end. Asked on a patchport side, one end is found through the
// connection and the other through the patchport itself.
bool ConnectionInterface::isChannelToChannel() const
{
    return getLogicalConnection().getObjectType() == TYPE_PATH &&
           getDestinationInterface().getObjectType() == TYPE_PATH;
}

OBJTYPEID ConnectionInterface::getObjectType() const
{
    return isNull() ? static_cast<OBJTYPEID>(0) : typeOf(object_);
}

// Only CU interfaces and paths store their type; for the other objects it follows from the kind.
// Null gives 0.
int32_t ConnectionInterface::getInterfaceType() const
{
    if (isNull())
        return 0;
    switch (typeOf(object_)) {
    case TYPE_CONNECTOR:
    case TYPE_DIRSOC:
        return INTTYPE_SERIAL;
    case TYPE_LINK:
    case TYPE_PORT:
        return INTTYPE_PARALLEL;
    case TYPE_CUINT:
        return as<tagCUINT>(object_)->cm.lInterfaceType;
    case TYPE_PATH:
        return as<tagPATH>(object_)->lInterfaceType;
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

namespace {

std::string barText(const tagPHYSOBJ* object, uint16_t flags)
{
    if (object == nullptr)
        return {};
    // The text is built in a shared ring buffer, and the return copies it into a string of its
    // own.
    LPSTR text = RingString(0);
    objectBarText(object, text, RINGSTRING_SIZE, flags);
    return text;
}

} // namespace

std::string ConnectionInterface::getShortName() const
{
    return barText(object_, NAME_SHORT);
}

std::string ConnectionInterface::getName() const
{
    return barText(object_, NAME_FULL);
}

std::string ConnectionInterface::getSpanName() const
{
    return barText(object_, NAME_SPAN);
}

// The thing the connection point belongs to, such as a cabinet, controller, switch or machine. A
// patchport without a panel has none.
tagPHYSOBJ* ConnectionInterface::getContainerObject() const
{
    if (isNull())
        return nullptr;
    switch (typeOf(object_)) {
    case TYPE_CONNECTOR: {
        const tagPANEL* panel = as<tagCONNECTOR>(object_)->lpPanel;
        return panel != nullptr ? phys(panel->lpCabinet) : nullptr;
    }
    case TYPE_CUINT:
        return phys(cuInt_getController(as<tagCUINT>(object_)));
    case TYPE_DIRSOC:
        return phys(as<tagDIRSOC>(object_)->lpDir);
    case TYPE_LINK:
        return phys(as<tagLINK>(object_)->lpSwitch);
    case TYPE_PATH:
        return phys(path_machine(as<tagPATH>(object_)));
    case TYPE_PORT:
        return phys(as<tagPORT>(object_)->lpSwitch);
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

// A socket is replaced by its plug, since the plug takes part in the chain.
tagPHYSOBJ* ConnectionInterface::getConnectionObject() const
{
    if (!isNull() && typeOf(object_) == TYPE_DIRSOC)
        return phys(plugOf(object_));
    return object_;
}

// Tells whether the object is a source, with chains below it. A socket counts as one only while a
// DIRLINK is plugged in; an empty socket does not.
bool ConnectionInterface::isLogSuper() const
{
    if (isNull())
        return false;
    switch (typeOf(object_)) {
    case TYPE_PATH:
    case TYPE_LINK:
        return true;
    case TYPE_DIRSOC: {
        const tagHEADER* plug = plugOf(object_);
        return plug != nullptr && plug->type == TYPE_DIRLINK;
    }
    case TYPE_CONNECTOR:
    case TYPE_CUINT:
    case TYPE_PORT:
        return false;
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

ConnectionInterface ConnectionInterface::getOtherSideOfPatchport() const
{
    if (!isPatchport())
        return {};
    return {object_, index_ == 0 ? 1 : 0};
}

// One step to the neighbour. Paths, LINKs and DIRLINK sockets look down to their first chain; CU
// interfaces, PORTs and DIRPORT sockets look up; a patchport looks in the direction of the side
// asked about. An open end gives the null interface.
ConnectionInterface ConnectionInterface::getConnectedInterface() const
{
    if (isNull())
        return {};
    ConnectionInterface above;
    switch (typeOf(object_)) {
    case TYPE_CONNECTOR: {
        tagCONNECTOR* p = patchport(object_);
        return facesDown(p, index_) ? interfaceOfSubObj(phys(p->lpLower)) : interfaceOfSuperObj(phys(p->lpUpper));
    }
    case TYPE_CUINT:
        above = interfaceOfSuperObj(phys(as<tagCUINT>(object_)->lpSuper));
        break;
    case TYPE_DIRSOC: {
        tagHEADER* plug = plugOf(object_);
        // A socket must have a plug before it can be asked for its neighbour.
        LOCALASSERT(plug != nullptr);
        if (plug->type == TYPE_DIRLINK) {
            tagPHYSOBJ* first = firstLinked(reinterpret_cast<tagDIRLINK*>(plug));
            return first != nullptr ? interfaceOfSubObj(first) : ConnectionInterface();
        }
        LOCALASSERT(plug->type == TYPE_DIRPORT);
        above = interfaceOfSuperObj(phys(reinterpret_cast<tagDIRPORT*>(plug)->lpSuper));
        break;
    }
    case TYPE_LINK:
    case TYPE_PATH: {
        tagPHYSOBJ* head = firstHead(object_);
        return head != nullptr ? interfaceOfSubObj(head) : ConnectionInterface();
    }
    case TYPE_PORT:
        return interfaceOfSuperObj(phys(as<tagPORT>(object_)->lpSuper));
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
    // A patchport above is reached by the side whose connection leads back here.
    if (above.isPatchport() && above.getConnectedInterface() != *this) {
        // The first guess was the side facing down. The test cannot recurse further, because a
        // patchport's own step returns before reaching it.
        above = above.getOtherSideOfPatchport();
        LOCALASSERT(above.getConnectedInterface() == *this);
    }
    return above;
}

ConnectionInterface ConnectionInterface::getDestinationInterface() const
{
    // A damaged file can make patchports a cycle: the walk is bounded.
    CmIntWalk walk("getDestinationInterface");
    // Anything but a patchport is its own destination and is returned unchanged. If patchport A
    // leads from side 0 through side 1 to side 0 of B, and side 1 of B is open, the result is side
    // 0 of B. A patchport as result thus means that the chain ends open.
    ConnectionInterface d = *this;
    while (d.isPatchport()) {
        const ConnectionInterface through = d.getOtherSideOfPatchport();
        const ConnectionInterface next = through.getConnectedInterface();
        if (next.isNull())
            break;
        walk.step();
        d = next;
    }
    return d;
}

// The real object at the far end, or null when nothing is connected or the chain stops at a
// patchport.
ConnectionInterface ConnectionInterface::getLogicalConnection() const
{
    const ConnectionInterface d = getConnectedInterface().getDestinationInterface();
    return d.isPatchport() ? ConnectionInterface() : d;
}

// The place where the next cable would go: this interface itself if it is unconnected, or the open
// side of the last patchport. A complete connection has no such place and gives null.
ConnectionInterface ConnectionInterface::getTargetInterface() const
{
    const ConnectionInterface d = getConnectedInterface().getDestinationInterface();
    if (d.isNull())
        return *this;
    if (d.isPatchport())
        return d.getOtherSideOfPatchport();
    return {};
}

// The raw neighbour from the record. Unlike getConnectedInterface it does not skip converters,
// replace plugs by sockets or pass through a linkage controller.
tagPHYSOBJ* ConnectionInterface::getConnectedPhysObj() const
{
    if (isNull())
        return nullptr;
    switch (typeOf(object_)) {
    case TYPE_CONNECTOR: {
        tagCONNECTOR* p = patchport(object_);
        return phys(facesDown(p, index_) ? p->lpLower : p->lpUpper);
    }
    case TYPE_CUINT:
        return phys(as<tagCUINT>(object_)->lpSuper);
    case TYPE_PORT:
        return phys(as<tagPORT>(object_)->lpSuper);
    case TYPE_DIRSOC: {
        tagHEADER* plug = plugOf(object_);
        LOCALASSERT(plug != nullptr);
        if (plug->type == TYPE_DIRLINK)
            return firstLinked(reinterpret_cast<tagDIRLINK*>(plug));
        LOCALASSERT(plug->type == TYPE_DIRPORT);
        return phys(reinterpret_cast<tagDIRPORT*>(plug)->lpSuper);
    }
    case TYPE_LINK:
    case TYPE_PATH:
        return firstHead(object_);
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

// Picks the record that carries the connection's cable. As a cable belongs to its lower end,
// sources pass the question to the other side, while lower objects mostly answer with themselves.
tagCMINT* ConnectionInterface::getConnectionCmInt() const
{
    if (!isConnected())
        return nullptr;
    switch (typeOf(object_)) {
    case TYPE_CONNECTOR: {
        tagCONNECTOR* p = patchport(object_);
        // The up side hangs from its upper object by the patchport's own cable.
        return facesDown(p, index_) ? reinterpret_cast<tagCMINT*>(p->lpLower) : &p->cm;
    }
    case TYPE_CUINT: {
        auto* cuInt = as<tagCUINT>(object_);
        // An interface with its own tambo link speaks for itself; otherwise the one that owns the
        // cable is looked up.
        if (cuInt->cm.lpTamboLink != nullptr)
            return &cuInt->cm;
        return reinterpret_cast<tagCMINT*>(cuInt_getCableOwningCmInt(cuInt));
    }
    case TYPE_DIRSOC: {
        tagHEADER* plug = plugOf(object_);
        if (plug->type == TYPE_DIRLINK)
            return getConnectedInterface().getConnectionCmInt();
        LOCALASSERT(plug->type == TYPE_DIRPORT);
        auto* port = reinterpret_cast<tagDIRPORT*>(plug);
        // A DIRPORT without a tambo link that is chained to another leaves the answer to the
        // object above it.
        if (port->cm.lpTamboLink == nullptr && dirPort_findChainedDirPort(port) != nullptr)
            return reinterpret_cast<tagCMINT*>(port->lpSuper);
        return &port->cm;
    }
    case TYPE_LINK:
        return getConnectedInterface().getConnectionCmInt();
    case TYPE_PATH: {
        const ConnectionInterface other = getConnectedInterface();
        // Two connected paths would pass the question back and forth without end, so the path that
        // owns the linkage cable is found and its first chain head taken.
        if (other.getObjectType() != TYPE_PATH)
            return other.getConnectionCmInt();
        tagPATH* owner = path_getLinkageCableOwningPath(as<tagPATH>(object_));
        return reinterpret_cast<tagCMINT*>(firstHead(phys(owner)));
    }
    case TYPE_PORT:
        return &as<tagPORT>(object_)->cm;
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

// The object's own cable end, whichever record carries the cable. Paths and LINKs have none and
// give null.
tagCMINT* ConnectionInterface::getOwnCmInt() const
{
    if (!isConnected())
        return nullptr;
    switch (typeOf(object_)) {
    case TYPE_CONNECTOR:
    case TYPE_CUINT:
    case TYPE_PORT:
        return reinterpret_cast<tagCMINT*>(object_);
    case TYPE_DIRSOC:
        return reinterpret_cast<tagCMINT*>(plugOf(object_));
    case TYPE_LINK:
    case TYPE_PATH:
        return nullptr;
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

// Unconnected interfaces give false. For a connected one a cable end must be found, or
// checkedCmInt fails.
bool ConnectionInterface::isPermanentlyConnected() const
{
    if (!isConnected())
        return false;
    return cmInt_isConnectionPermanent(checkedCmInt(getConnectionCmInt()));
}

tagCABLE* ConnectionInterface::getConnectionCable() const
{
    if (!isConnected())
        return nullptr;
    return checkedCmInt(getConnectionCmInt())->lpCable;
}

// The tambo link can sit on another record than the cable. Starting from a patchport, its owner is
// searched below; otherwise it is a converter directly above the cable end, or the cable end
// itself.
tagCMINT* ConnectionInterface::getTamboLinkCmInt() const
{
    if (!isConnected())
        return nullptr;
    tagCMINT* cableEnd = getConnectionCmInt();
    if (cableEnd == nullptr)
        return nullptr;
    if (typeOf(cableEnd) == TYPE_CONNECTOR)
        return reinterpret_cast<tagCMINT*>(cmInt_tamboLinkOwnerBelow(cableEnd));
    tagHEADER* upper = cmInt_superObj(cableEnd);
    return isConverter(upper) ? reinterpret_cast<tagCMINT*>(upper) : cableEnd;
}

tagTAMBOLINK* ConnectionInterface::getTamboLink() const
{
    tagCMINT* cableEnd = getTamboLinkCmInt();
    return cableEnd != nullptr ? checkedCmInt(cableEnd)->lpTamboLink : nullptr;
}

// Starts from the CU interface that owns the cable, and gives null if there is none.
tagTAMBOLINK* conintf_cuIntTamboLink(tagCUINT* cuInt)
{
    tagCUINT* owning = cuInt_getCableOwningCuInt(cuInt);
    return owning != nullptr ? ConnectionInterface(owning).getTamboLink() : nullptr;
}

// Looks only at the first object below a path. With sameKind 1 the connector must be of the given
// kind, with 0 of a different one; other values give 0. For example, a patchport head asked for
// with CONNECTOR_PATCHPORT is found with 1 and rejected with 0. Whenever the result is 0, the out
// pointer is null.
int ConnectionInterface::hasConnectedConnector(tagCONNECTOR** out, unsigned short kind, int sameKind) const
{
    *out = nullptr;
    if (isNull() || typeOf(object_) != TYPE_PATH || (sameKind != 0 && sameKind != 1))
        return 0;
    tagPHYSOBJ* head = firstHead(object_);
    if (head == nullptr || typeOf(head) != TYPE_CONNECTOR)
        return 0;
    auto* connector = as<tagCONNECTOR>(head);
    if ((connector->wKind == kind) != (sameKind == 1))
        return 0;
    *out = connector;
    return 1;
}
