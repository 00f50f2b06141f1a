// Physical connections: the rules that decide whether two logical ends may
// be joined, and the serial branch that joins them through the open ends of
// their patchport chains.

#include <strings.h>

#include "connectrec.h"
#include "di/cmint.h"
#include "di/connect.h"
#include "di/conntype.h"
#include "di/dirchain.h"
#include "di/dirsoc.h"
#include "di/find.h"
#include "di/tambolink.h"
#include "objs/undo.h"

using namespace connect_detail;

namespace {

const tagHSWITCH* hostSwitchOf(const ConnectionInterface& ciDirSoc)
{
    const tagDIR* dir = reinterpret_cast<const tagDIRSOC*>(ciDirSoc.getObject())->lpDir;
    return dir == nullptr ? nullptr : dir->lpHSwitch;
}

// A null switch matches no type, so a port whose switch is not known belongs to neither family,
// and the rules built on the families let it pass.
bool switchTypeIs(const tagHSWITCH* sw, const char* type)
{
    return sw != nullptr && strcasecmp(sw->ulSwitchUnit, type) == 0;
}
bool isFiconFamily(const tagHSWITCH* sw)
{
    return switchTypeIs(sw, "6512") || switchTypeIs(sw, "FCS");
}
bool isEsconFamily(const tagHSWITCH* sw)
{
    return switchTypeIs(sw, "6535") || switchTypeIs(sw, "6536");
}

bool inRange(uint32_t code, uint32_t low, uint32_t high)
{
    return code >= low && code <= high;
}

// Whether a CHPID of the type code may be cabled to a port of the switch.
bool chpidFitsSwitch(uint32_t code, const tagHSWITCH* sw)
{
    // This is a refusal list: 12, 13, 14 and 16 fall between the ranges and pass, as do 0, 31, 32
    // and codes from 35 up, so a new code is accepted until it is added here.
    if (isFiconFamily(sw))
        return !(inRange(code, 1, 11) || code == 15 || inRange(code, 17, 30) || code == 33 || code == 34);
    if (isEsconFamily(sw)) {
        // Code 15 is decided by type and model together: a 6535 of model "5" takes it, a 6535 of
        // another model or a 6536 does not. It must be settled here, because the list below does
        // not name 15.
        if (code == 15)
            return switchTypeIs(sw, "6535") && std::string(sw->ulSwitchModel) == "5";
        const bool refused = code == 1 || code == 2 || code == 6 || code == 7 || code == 8 || code == 10 ||
                             code == 11 || code == 14 || inRange(code, 17, 30) || code == 33 || code == 34;
        return !refused;
    }
    return true;
}

tagHEADER* plugOf(const ConnectionInterface& ciDirSoc)
{
    return reinterpret_cast<const tagDIRSOC*>(ciDirSoc.getObject())->lpDirPL;
}

// The cable end that carries a connection, with its permanence and cable
// taken off for a re-plug and given back afterwards.
struct CarriedConnection {
    tagCMINT* end = nullptr;
    bool permanent = false;
    tagCABLE* cable = nullptr;

    // Permanence and cable are copied first and then cleared, because after a reversal another
    // object can be the carrier and the old one must not keep them. The undo copy is made before
    // the first change.
    void takeFrom(tagCMINT* carrier)
    {
        end = carrier;
        permanent = cmInt_isConnectionPermanent(carrier);
        cable = carrier->lpCable;
        undo_save(hdrOf(carrier));
        cmInt_setConnectionPermanent(carrier, false);
        carrier->lpCable = nullptr;
    }
    // The carrier must be looked up after the re-plug: when a director plug turns from lower to
    // upper end, the values move from the plug to the patchport below it.
    static void giveTo(tagCMINT* carrier, const CarriedConnection& taken)
    {
        undo_save(hdrOf(carrier));
        cmInt_setConnectionPermanent(carrier, taken.permanent);
        carrier->lpCable = taken.cable;
    }
};

// The cable end that carries the connection between an end (a CU interface
// or a director plug) and the patchport side on it: the patchport when it
// hangs below the end, else the end. Taken by the direction: while the
// chain is open, the end's connection interface names the end itself as the
// cable owner even where the patchport below it holds the cable.
tagCMINT* carrierOf(tagHEADER* end, const ConnectionInterface& side)
{
    // The answer holds for the present plugging only, so callers ask again after each reconnect.
    tagCONNECTOR* patchport = patchportOf(side);
    if (patchport->lpUpper == end)
        return &patchport->cm;
    LOCALASSERT(patchport->lpLower == end);
    return reinterpret_cast<tagCMINT*>(end);
}

tagCMINT* cmIntOf(tagHEADER* object)
{
    LOCALASSERT(object != nullptr && cmInt_isCableEnd(object));
    return reinterpret_cast<tagCMINT*>(object);
}

} // namespace

std::string interfaceTypeName(int32_t type)
{
    switch (type) {
    case 1:
        return "parallel";
    case 2:
        return "serial";
    case 4:
        return "IOC";
    case 5:
        return "YNK";
    default:
        return "";
    }
}

// Types 0 and 3 are in range yet pair with nothing, not even themselves. 1 and 2 may be mixed, so
// parallel against serial passes this test; 4 joins 4 and 5 joins 5, while 4 with 5 gives false.
bool interfaceTypesCanConnect(int32_t type1, int32_t type2)
{
    auto in = [](int32_t t) { return t >= 0 && t < 6; };
    if (!in(type1) || !in(type2))
        return false;
    const bool channel1 = type1 == 1 || type1 == 2;
    const bool channel2 = type2 == 1 || type2 == 2;
    return (channel1 && channel2) || (type1 == type2 && (type1 == 4 || type1 == 5));
}

// ci1 is the lower end and ci2 the upper one. The first refusal ends the call, and type and switch
// rules come before those on existing connections. checkOnly takes the same path, so a check and a
// real connect share their rules, apart from the one on a lower end connected elsewhere.
bool doConnectPhysically(const ConnectionInterface& ci1, const ConnectionInterface& ci2, int32_t position,
                         bool checkOnly, HWND hwnd, ConnectErrorText errorText)
{
    const int32_t type1 = ci1.getInterfaceType();
    const int32_t type2 = ci2.getInterfaceType();
    if (!interfaceTypesCanConnect(type1, type2))
        return refuse(hwnd, errorText, [&] {
            return formatMessage(7346, interfaceTypeName(type1).c_str(), interfaceTypeName(type2).c_str());
        });
    if (!ConnectableObjTypeTable::canConnect(ci1.getObjectType(), ci2.getObjectType()))
        return refuse(hwnd, errorText, [&] {
            return formatMessage(7347, ConnectableObjTypeTable::getName(ci2.getObjectType()).c_str(),
                                 ConnectableObjTypeTable::getName(ci1.getObjectType()).c_str());
        });
    if (ci2.getObjectType() == TYPE_CUINT) {
        LOCALASSERT(ci1.getObjectType() == TYPE_CUINT);
        if (!ci1.isSerial() || !ci2.isSerial())
            return refuse(hwnd, errorText, [] {
                return std::string("Both interfaces must be serial in a controller-to-controller "
                                   "connection.");
            });
    }
    // The refusal needs one switch of each family. Two of the same family pass, and so does a pair
    // in which a switch is missing or of neither family.
    if (ci1.getObjectType() == TYPE_DIRSOC && ci2.getObjectType() == TYPE_DIRSOC) {
        const tagHSWITCH* sw1 = hostSwitchOf(ci1);
        const tagHSWITCH* sw2 = hostSwitchOf(ci2);
        if ((isFiconFamily(sw1) && isEsconFamily(sw2)) || (isEsconFamily(sw1) && isFiconFamily(sw2)))
            return refuse(hwnd, errorText,
                          [] { return std::string("The selected switch ports can not be connected to each other."); });
    }
    if (ci2.getObjectType() == TYPE_PATH && ci1.getObjectType() == TYPE_DIRSOC) {
        const tagHCHPID* chpid = path_findHChpid(reinterpret_cast<const tagPATH*>(ci2.getObject()));
        if (chpid != nullptr && !chpidFitsSwitch(chpid->ulType, hostSwitchOf(ci1)))
            return refuse(hwnd, errorText, [] {
                return std::string("The selected CHPID can not connect to the selected switch port.");
            });
    }
    if (ci1 == ci2)
        return refuse(hwnd, errorText, [&] { return formatMessage(7345, ci1.getShortName().c_str()); });
    // Connecting an end to what it already reaches is no change (the serial
    // branch says so); a lower end connected elsewhere is refused, except
    // by the check, whose callers disconnect it before they connect.
    if (!checkOnly && ci1.hasLogicalConnection() && !(ci1.getLogicalConnection() == ci2))
        return refuse(hwnd, errorText, [&] { return formatMessage(7343, ci1.getShortName().c_str()); });
    if (!ci1.isParallel() && !ci2.isParallel())
        return connectSerial(ci1, ci2, checkOnly, hwnd, errorText);
    return connectParallel(ci1, ci2, position, checkOnly, hwnd, errorText);
}

bool canConnectPhysically(const ConnectionInterface& ci1, const ConnectionInterface& ci2, HWND hwnd)
{
    return doConnectPhysically(ci1, ci2, 0, true, hwnd, nullptr);
}

void connectPhysically(const ConnectionInterface& ci1, const ConnectionInterface& ci2)
{
    LOCALASSERT(doConnectPhysically(ci1, ci2, -1, false, nullptr, nullptr));
}

bool cmInt_connectPhysically(tagCMINT* cmInt, tagPHYSOBJ* object, int32_t position, HWND hwnd)
{
    const ConnectionInterface lower(reinterpret_cast<tagPHYSOBJ*>(cmInt));
    const ConnectionInterface upper(object);
    return doConnectPhysically(lower, upper, position, false, hwnd, nullptr);
}

// A pair that is already joined must be accepted before the test for a busy upper end, which would
// otherwise refuse it. Nothing is changed before the checkOnly return, so new side effects belong
// after it.
bool connectSerial(const ConnectionInterface& ci1, const ConnectionInterface& ci2, bool checkOnly, HWND hwnd,
                   ConnectErrorText errorText)
{
    const OBJTYPEID lowerType = ci1.getObjectType();
    const OBJTYPEID upperType = ci2.getObjectType();
    LOCALASSERT(lowerType == TYPE_CUINT || lowerType == TYPE_PORT || lowerType == TYPE_DIRSOC);
    LOCALASSERT(upperType == TYPE_PATH || upperType == TYPE_LINK || upperType == TYPE_DIRSOC ||
                upperType == TYPE_CUINT);
    if (ci1.getLogicalConnection() == ci2)
        return true;
    if (ci2.hasLogicalConnection())
        return refuse(hwnd, errorText, [&] { return formatMessage(7343, ci2.getShortName().c_str()); });
    if (ci1 == ci2)
        return refuse(hwnd, errorText, [&] { return formatMessage(7345, ci1.getShortName().c_str()); });
    if (checkOnly)
        return true;
    // A director port above another one becomes a chained DIRPORT, above any other lower end a
    // DIRLINK. This comes before the target interfaces are read, because it can unplug and
    // reconnect the patchport chain on the socket.
    if (upperType == TYPE_DIRSOC) {
        LOCALASSERT(plugOf(ci2) != nullptr && plugOf(ci2)->type == TYPE_DIRPORT);
        if (lowerType == TYPE_DIRSOC) {
            ciDirSoc_setGender(ci2, TYPE_DIRPORT, true);
            dir_clearPortPortCache();
        } else {
            ciDirSoc_setGender(ci2, TYPE_DIRLINK, false);
        }
    }
    const ConnectionInterface tA = ci1.getTargetInterface();
    const ConnectionInterface tB = ci2.getTargetInterface();
    // tB was read before this reversal and is used after it; the reversal plugs the same chain
    // side back into the same CU interface.
    if (upperType == TYPE_CUINT)
        reverseCuIntChain(ci2);
    // The object at the open upper end decides, not the type of ci2. With a DIRPORT or CU
    // interface there, both ends record an upward connection to each other; with anything else, tB
    // records tA downwards.
    const OBJTYPEID upperObject = connectionObject(tB)->type;
    if (upperObject == TYPE_DIRPORT || upperObject == TYPE_CUINT)
        setUpwardsConnection(tB, tA);
    else
        setDownwardsConnection(tB, tA);
    setUpwardsConnection(tA, tB);
    tamboLink_build(cmIntOf(connectionObject(ci1)));
    return true;
}

// The plug has three states: DIRLINK, DIRPORT chained above a patchport, and DIRPORT unchained. In
// the first two it is the upper end of its segment, in the third the lower one. A connected chain
// is unplugged without its cable data, the kind is changed, the segment is turned if the plug
// changes ends, and everything is put back. The socket must carry no logical connection.
void ciDirSoc_setGender(const ConnectionInterface& ciDirSoc, OBJTYPEID kind, bool chained)
{
    auto* socket = reinterpret_cast<tagDIRSOC*>(ciDirSoc.getObject());
    tagHEADER* plug = socket->lpDirPL;
    LOCALASSERT(plug != nullptr);
    const OBJTYPEID oldKind = plug->type;
    CONNECT_TRACE("ciDirSoc_setGender: %s from %d to %d, chained %d", ciTraceText(ciDirSoc).c_str(), oldKind, kind,
                  chained ? 1 : 0);
    LOCALASSERT(!ciDirSoc.hasLogicalConnection());
    bool wasChained = false;
    // A DIRPORT is chained when the patchport named by its lpSuper has this plug as lpUpper. An
    // open DIRPORT therefore counts as unchained.
    if (oldKind == TYPE_DIRPORT) {
        const tagHEADER* link = reinterpret_cast<tagDIRPORT*>(plug)->lpSuper;
        wasChained = link != nullptr && link->type == TYPE_CONNECTOR &&
                     reinterpret_cast<const tagCONNECTOR*>(link)->lpUpper == plug;
    } else {
        LOCALASSERT(oldKind == TYPE_DIRLINK);
    }
    LOCALASSERT(kind == TYPE_DIRPORT || (kind == TYPE_DIRLINK && !chained));
    if (kind == oldKind && chained == wasChained)
        return;
    // From DIRLINK to chained DIRPORT both values are true and the segment stays as it is; from
    // unchained DIRPORT to DIRLINK they go from false to true and it is reversed.
    const bool wasUp = oldKind == TYPE_DIRLINK || wasChained;
    const bool nowUp = kind == TYPE_DIRLINK || chained;
    const bool connected = ciDirSoc.isConnected();
    ConnectionInterface side;
    CarriedConnection carried;
    if (connected) {
        side = ciDirSoc.getConnectedInterface();
        LOCALASSERT(side.isPatchport());
        tagCMINT* carrier = carrierOf(plug, side);
        LOCALASSERT(carrier->hdr.type == (wasUp ? TYPE_CONNECTOR : TYPE_DIRPORT));
        carried.takeFrom(carrier);
        LOCALASSERT(disconnectPatchport(side, nullptr));
    }
    if (kind != oldKind)
        dirSoc_setGender(socket, kind);
    if (!connected)
        return;
    if (wasUp != nowUp) {
        CONNECT_TRACE("ciDirSoc_setGender: reversing the segment at %s", ciTraceText(side).c_str());
        patchportSegmentReverse(patchportOf(side));
    }
    if (nowUp)
        connectObjs(side, ciDirSoc);
    else
        connectObjs(ciDirSoc, side);
    // The plug is read from the socket again, because the local plug dates from before the gender
    // change.
    tagCMINT* carrier = carrierOf(socket->lpDirPL, side);
    LOCALASSERT(carrier->hdr.type == (nowUp ? TYPE_CONNECTOR : TYPE_DIRPORT));
    CarriedConnection::giveTo(carrier, carried);
}

void reverseCuIntChain(const ConnectionInterface& ciCuInt)
{
    LOCALASSERT(ciCuInt.getObjectType() == TYPE_CUINT && !ciCuInt.hasLogicalConnection());
    if (!ciCuInt.isConnected())
        return;
    tagHEADER* cuInt = connectionObject(ciCuInt);
    const ConnectionInterface side = ciCuInt.getConnectedInterface();
    LOCALASSERT(side.isPatchport());
    // This must be read while the side is still plugged in. True means the CU interface is the
    // upper end now and becomes the lower one, so it goes first to connectObjs below.
    const bool below = patchportOf(side)->lpUpper == cuInt;
    CarriedConnection carried;
    carried.takeFrom(carrierOf(cuInt, side));
    LOCALASSERT(disconnectPatchport(side, nullptr));
    patchportSegmentReverse(patchportOf(side));
    if (below)
        connectObjs(ciCuInt, side);
    else
        connectObjs(side, ciCuInt);
    CarriedConnection::giveTo(carrierOf(cuInt, side), carried);
}
