// Director sockets: finding them, their connection state and address text,
// and what the visualised switch configuration says of their ports.
#include "di/dirsoc.h"

#include <plat/text.h>

#include "cmrec.h"
#include "di/cmint.h"
#include "di/diupgrade.h"
#include "di/find.h"
#include "di/relsets.h"
#include "hi/portconfig.h"
#include "objs/imt.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "physrec.h"

namespace {

constexpr int32_t kSocketTrace = 1323;

tagDIRSOC* socketAt(const tagDIR* dir, int32_t index)
{
    auto* socket = reinterpret_cast<tagDIRSOC*>(vla_get(dir->vlaDirSocs, index));
    RECORD_CHECK(socket, TYPE_DIRSOC);
    return socket;
}

// Null means that the director has no configuration on display, which the callers read as no
// restriction and no dedication.
const tagPORTCONFIGSET* shownSet(const tagDIRSOC* socket)
{
    RECORD_CHECK(socket, TYPE_DIRSOC);
    RECORD_CHECK(socket->lpDir, TYPE_DIR);
    return socket->lpDir->lpVisPortConfigSet;
}

} // namespace

tagDIRSOC* dir_findDirSoc(const tagDIR* dir, int32_t portNumber)
{
    RECORD_CHECK(dir, TYPE_DIR);
    for (int32_t i = 0; i < physrec_count(dir->vlaDirSocs); ++i) {
        tagDIRSOC* socket = socketAt(dir, i);
        if (socket->lPortNum == portNumber)
            return socket;
    }
    return nullptr;
}

tagDIRSOC* dir_findCUPDirSoc(const tagDIR* dir)
{
    RECORD_CHECK(dir, TYPE_DIR);
    // The search runs from the last socket backwards, so if several carry the flag, the one with
    // the highest index wins.
    for (int32_t i = physrec_count(dir->vlaDirSocs) - 1; i >= 0; --i) {
        tagDIRSOC* socket = socketAt(dir, i);
        if (dirSoc_isCUP(socket))
            return socket;
    }
    return nullptr;
}

tagDIRLINK* dir_findInternalDirLink(const tagDIR* dir)
{
    const tagDIRSOC* socket = dir_findCUPDirSoc(dir);
    if (socket == nullptr || cmrec_type(socket->lpDirPL) != TYPE_DIRLINK)
        return nullptr;
    return cmrec_as<tagDIRLINK>(socket->lpDirPL);
}

bool dirSoc_isCUP(const tagDIRSOC* socket)
{
    RECORD_CHECK(socket, TYPE_DIRSOC);
    return (socket->wFlags & DIRSOC_CUP) != 0;
}

bool dirSoc_isNALink(const tagDIRSOC* socket)
{
    RECORD_CHECK(socket, TYPE_DIRSOC);
    // The flag alone is not enough: a flagged socket whose plug is now a director port is no
    // longer an NA link.
    return (socket->wFlags & DIRSOC_NA_LINK) != 0 && cmrec_type(socket->lpDirPL) == TYPE_DIRLINK;
}

// The socket must have a plug, and a link must have at least one cable end. Callers that may meet
// an empty link, such as the CUP socket's, have to count vlaSubs themselves.
bool dirSoc_isConnected(const tagDIRSOC* socket)
{
    RECORD_CHECK(socket, TYPE_DIRSOC);
    if (cmrec_type(socket->lpDirPL) == TYPE_DIRLINK) {
        LOCALASSERT(physrec_count(cmrec_as<tagDIRLINK>(socket->lpDirPL)->vlaSubs) > 0);
        return true;
    }
    RECORD_CHECK(socket->lpDirPL, TYPE_DIRPORT);
    return cmrec_as<tagDIRPORT>(socket->lpDirPL)->lpSuper != nullptr;
}

// A link counts as connected without a look at its cable ends, so unlike dirSoc_isConnected this
// accepts an empty one. For a director port the logical upper object decides, not lpSuper.
bool dirSoc_isLogicallyConnected(const tagDIRSOC* socket)
{
    RECORD_CHECK(socket, TYPE_DIRSOC);
    if (cmrec_type(socket->lpDirPL) == TYPE_DIRLINK)
        return true;
    RECORD_CHECK(socket->lpDirPL, TYPE_DIRPORT);
    return cmInt_logSuper(socket->lpDirPL) != nullptr;
}

const char* dirSoc_viewAddressStr(int32_t portNumber)
{
    // The buffer is shared by all calls, so the text must be copied before the next call
    // overwrites it.
    static char text[16];
    if (portNumber == -1)
        return lstrcpy(text, "NA");
    // Port 5 gives "05" and 26 gives "1A". Port 256 would give "100", whose length of 3 fails the
    // assertion.
    const int length = wsprintf(text, "%02lX", portNumber);
    LOCALASSERT(length == 2);
    return text;
}

tagDIRSOC* dirPL_dirSoc(const tagHEADER* plug)
{
    switch (cmrec_type(plug)) {
    case TYPE_DIRLINK:
        return cmrec_as<tagDIRLINK>(plug)->lpDirSoc;
    case TYPE_DIRPORT:
        return cmrec_as<tagDIRPORT>(plug)->lpDirSoc;
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

bool dirSoc_isBlocked(const tagDIRSOC* socket)
{
    const tagPORTCONFIGSET* set = shownSet(socket);
    if (set == nullptr)
        return false;
    // A file may hold a socket without a port address where nothing reaches
    // it (the read refuses one in use): no configuration blocks it.
    if (socket->lPortNum < 0 || socket->lPortNum >= PORTCONFIG_PORTS) {
        obuTrace(kSocketTrace, __FILE__, __LINE__, "socket of port number %ld has no port address, not blocked",
                 static_cast<long>(socket->lPortNum));
        return false;
    }
    return portConfigSet_isPortBlocked(set, socket->lPortNum);
}

// Null covers several cases: no configuration on display, no host port, no dedication, a partner
// port the host data lacks, or a partner without a director socket.
tagDIRSOC* dirSoc_getDedicatedDirSoc(const tagDIRSOC* socket)
{
    const tagPORTCONFIGSET* set = shownSet(socket);
    if (set == nullptr || socket->lpHPort == nullptr)
        return nullptr;
    // The set is asked by the host port's number, not by the socket's lPortNum, and the partner is
    // looked up among the same switch's host ports.
    const auto portNumber = static_cast<int32_t>(socket->lpHPort->ulPortNum);
    if (!portConfigSet_isPortDedicated(set, portNumber))
        return nullptr;
    const tagHPORT* partner =
        HPort_find(socket->lpDir->lpHSwitch, static_cast<uint32_t>(portConfigSet_getPortDedicated(set, portNumber)));
    return partner != nullptr ? partner->lpDirSoc : nullptr;
}

tagHEADER* dirPort_getDedicatedDirPL(const tagDIRPORT* port)
{
    RECORD_CHECK(port, TYPE_DIRPORT);
    const tagDIRSOC* partner = dirSoc_getDedicatedDirSoc(port->lpDirSoc);
    return partner != nullptr ? partner->lpDirPL : nullptr;
}

// The tests run in order of strength: blocking refuses outright, then dedication decides, then the
// CUP port is let through, and only then does the matrix entry of the pair count. Reordering them
// changes the answers.
bool dir_isConnectionPermitted(const tagHEADER* plugA, const tagHEADER* plugB, bool dedicatedRequired)
{
    const tagDIRSOC* a = dirPL_dirSoc(plugA);
    const tagDIRSOC* b = dirPL_dirSoc(plugB);
    RECORD_CHECK(a, TYPE_DIRSOC);
    RECORD_CHECK(b, TYPE_DIRSOC);
    // Only A's director is asked for its set, so both plugs must belong to the same one.
    LOCALASSERT(a->lpDir == b->lpDir);
    const tagPORTCONFIGSET* set = shownSet(a);
    if (set == nullptr)
        return true;
    // The port numbers index the set. dirSoc_isBlocked tolerates a number out of range, but here
    // it is an internal failure, though only when a configuration is on display.
    LOCALASSERT(a->lPortNum >= 0 && a->lPortNum < PORTCONFIG_PORTS);
    LOCALASSERT(b->lPortNum >= 0 && b->lPortNum < PORTCONFIG_PORTS);
    if (portConfigSet_isPortBlocked(set, a->lPortNum) || portConfigSet_isPortBlocked(set, b->lPortNum))
        return false;
    const bool aDedicated = portConfigSet_isPortDedicated(set, a->lPortNum);
    // Only A's own entry counts: B may be dedicated elsewhere.
    if (aDedicated && portConfigSet_getPortDedicated(set, a->lPortNum) == b->lPortNum)
        return true;
    // If A is still dedicated at this point, its partner is some port other than B.
    if (dedicatedRequired || aDedicated || portConfigSet_isPortDedicated(set, b->lPortNum))
        return false;
    // The CUP port is exempt from the prohibit entries of the matrix, but not from the blocking
    // and dedication tests above.
    const tagDIRSOC* cup = dir_findCUPDirSoc(a->lpDir);
    if (cup != nullptr && (cup->lPortNum == a->lPortNum || cup->lPortNum == b->lPortNum))
        return true;
    const uint32_t state = portConfigSet_getPortConnectionState(set, a->lPortNum, b->lPortNum);
    // 'P' prohibits the pair and 'D' defers to the set's default. A 'D' entry is refused when the
    // default is 'P' and permitted otherwise.
    return !(state == 'P' || (state == 'D' && portConfigSet_getDefConnectionState(set) == 'P'));
}

// A single reached socket with a port number outside the range makes the result false; sockets
// that nothing reaches may lack an address.
bool dir_reachedSocketsHaveAddresses()
{
    const uint32_t saved =
        diUpgrade_versionKey(static_cast<uint32_t>(getSavedVersion()), static_cast<uint32_t>(getSavedMinorVersion()));
    for (tagHEADER* record : op_recordsOf(TYPE_DIRSOC)) {
        const auto* socket = reinterpret_cast<const tagDIRSOC*>(record);
        if (socket->lPortNum >= 0 && socket->lPortNum < PORTCONFIG_PORTS)
            continue;
        // Data saved before this version key may still hold NA links, so those are let through.
        // From that version on they count like other sockets.
        if (saved < DIUPGRADE_NA_DIRLINKS_GONE && dirSoc_isNALink(socket))
            continue;
        // Not dirSoc_isConnected: a link without cable ends is no failure here.
        const tagHEADER* plug = socket->lpDirPL;
        const bool reached = cmrec_type(plug) == TYPE_DIRLINK
                                 ? physrec_count(cmrec_as<tagDIRLINK>(plug)->vlaSubs) > 0
                                 : cmrec_type(plug) == TYPE_DIRPORT && cmrec_as<tagDIRPORT>(plug)->lpSuper != nullptr;
        if (reached)
            return false;
    }
    return true;
}

// The first interface with an upper object decides alone. If it hangs on something other than a
// director link, or on a link whose socket is not the CUP, the result is null even when a later
// interface would lead to a director.
tagDIR* controller_findOwnerDir(const tagCONTROLLER* controller)
{
    OclTemplate<const tagCUINT> cuInts(8);
    controller_cuIntSet(controller, cuInts.getOclRef());
    for (int32_t i = 0; i < cuInts.size(); ++i) {
        const tagCUINT* cuInt = cuInts.at(i);
        if (cuInt->lpSuper == nullptr)
            continue;
        if (cmrec_type(cuInt->lpSuper) != TYPE_DIRLINK)
            return nullptr;
        const tagDIRSOC* socket = cmrec_as<tagDIRLINK>(cuInt->lpSuper)->lpDirSoc;
        return socket != nullptr && dirSoc_isCUP(socket) ? socket->lpDir : nullptr;
    }
    return nullptr;
}
