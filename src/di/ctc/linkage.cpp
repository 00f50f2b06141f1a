// Channel-to-channel connections: two serial paths cabled to each other are
// kept as a linkage controller whose two CU interfaces hang one below each
// path, so that both keep the downward links every path has.

#include "connectrec.h"
#include "di/cmint.h"
#include "di/connect.h"
#include "di/deleters.h"
#include "di/find.h"
#include "di/newdel.h"
#include "di/path.h"
#include "di/pcuquery.h"
#include "di/tambolink.h"
#include "hi/chpidtype.h"
#include "objs/undo.h"
#include "objs/vla.h"

using namespace connect_detail;

namespace {

// The controller class of a linkage the engine makes: the coupling kind
// (the import raises it to the serial channel-to-channel kind).
constexpr uint16_t kLinkageClass = 128;
// Stands in for the type when the path has no CHPID, so that connectLinkage can still choose its
// refusal text.
constexpr uint32_t kNoChpidType = 99999999;

// The cast is unchecked, so the assertion must come first; callers may pass path interfaces only.
tagPATH* pathOf(const ConnectionInterface& ci)
{
    LOCALASSERT(ci.getObjectType() == TYPE_PATH);
    return reinterpret_cast<tagPATH*>(ci.getObject());
}

// The CU interfaces of the controller in segment order.
std::vector<tagCUINT*> cuIntsOf(const tagCONTROLLER* controller)
{
    std::vector<tagCUINT*> cuInts;
    for (int32_t s = 0; s < vla_size(controller->vlaSegments); ++s) {
        const auto* segment = reinterpret_cast<const tagSEGMENT*>(vla_get(controller->vlaSegments, s));
        for (int32_t a = 0; a < vla_size(segment->vlaCAs); ++a) {
            const auto* ca = reinterpret_cast<const tagCA*>(vla_get(segment->vlaCAs, a));
            for (int32_t i = 0; i < vla_size(ca->vlaCuInts); ++i)
                cuInts.push_back(reinterpret_cast<tagCUINT*>(vla_get(ca->vlaCuInts, i)));
        }
    }
    // Callers rely on the positions: index 1 goes below the path that gets the controller, index 0
    // is the end that leads on to the partner or to a patchport.
    LOCALASSERT(cuInts.size() == 2);
    return cuInts;
}

} // namespace

// Runs the refusal checks in order, then puts a controller below the first path and joins its open
// end to the second side. With checkOnly set it stops after the checks, which change nothing.
bool connectLinkage(const ConnectionInterface& ci1, const ConnectionInterface& ci2, bool checkOnly, HWND hwnd,
                    ConnectErrorText errorText)
{
    // Both targets are read before the controller is inserted, because the insertion rearranges
    // the chain they are derived from. Later, tA == ci1 tells that no patchport hung below the
    // first path.
    const ConnectionInterface tA = ci1.getTargetInterface();
    const ConnectionInterface tB = ci2.getTargetInterface();
    const tagHCHPID* chpid = path_findHChpid(pathOf(ci1));
    // The first path's CHPID type picks the text for both "already connected" refusals, also when
    // it is the second interface that is taken.
    const uint32_t chpidType = chpid != nullptr ? chpid->ulType : kNoChpidType;
    const int32_t connectedText = HChpidtype_canParticipateInSCTC(chpidType) ? 7396 : 7343;
    if (ci1.hasLogicalConnection())
        return refuse(hwnd, errorText, [&] { return formatMessage(connectedText, ci1.getShortName().c_str()); });
    if (ci2.hasLogicalConnection())
        return refuse(hwnd, errorText, [&] { return formatMessage(connectedText, ci2.getShortName().c_str()); });
    if (ci1 == ci2)
        return refuse(hwnd, errorText, [&] { return ci1.getShortName() + " may not connect to itself."; });
    if (!ci1.isSerial() || !ci2.isSerial())
        return refuse(hwnd, errorText, [] { return formatMessage(7348); });
    if (checkOnly)
        return true;

    CONNECT_TRACE("connectLinkage: %s to %s", ciTraceText(ci1).c_str(), ciTraceText(ci2).c_str());
    // The controller must exist before getLinkageCuInt can find its first CU interface.
    insertLinkageController(ci1);
    tagCUINT* first = getLinkageCuInt(pathOf(ci1));
    // Without patchports the first CU interface is the open end; else the
    // open end of the chain, now turned over below it.
    tagHEADER* lower = tA == ci1 ? hdrOf(first) : connectionObject(tA);
    connectObjs(lower, connectionObject(tB));
    tamboLink_build(&first->cm);
    return true;
}

bool canConnectPaths(tagPATH* path1, tagPATH* path2, HWND hwnd)
{
    return connectLinkage(ConnectionInterface(path1), ConnectionInterface(path2), true, hwnd, nullptr);
}

// A refusal is an assertion failure here, so callers ask canConnectPaths beforehand.
void connectPaths(tagPATH* path1, tagPATH* path2)
{
    LOCALASSERT(connectLinkage(ConnectionInterface(path1), ConnectionInterface(path2), false, nullptr, nullptr));
}

tagCUINT* getLinkageCuInt(const tagPATH* path)
{
    const tagCONTROLLER* controller = path_getLinkageController(path);
    return controller != nullptr ? cuIntsOf(controller)[0] : nullptr;
}

// Places a controller directly below a path that has neither a logical connection nor a controller
// yet. A patchport already hanging there is moved: path to patchport becomes path to cuInts[1],
// with cuInts[0] leading on to the patchport.
void insertLinkageController(const ConnectionInterface& ciPath)
{
    tagPATH* path = pathOf(ciPath);
    LOCALASSERT(!ciPath.hasLogicalConnection() && path_getLinkageController(path) == nullptr);
    tagCONNECTOR* patchport = nullptr;
    KeptConnection kept;
    // Permanence and cable are kept before the link is cut, since they are put back on cuInts[0]
    // once the patchport hangs there.
    if (ciPath.isConnected()) {
        tagPHYSOBJ* top = ciPath.getConnectedPhysObj();
        LOCALASSERT(top != nullptr && physObj_isPatchport(top));
        patchport = reinterpret_cast<tagCONNECTOR*>(top);
        kept.takeFrom(ciPath, &patchport->cm);
        disconnectObjs(hdrOf(patchport), hdrOf(path));
        // The patchport was below the path and will be above a CU interface, so its segment has to
        // face the other way.
        patchportSegmentReverse(patchport);
    }
    tagCONTROLLER* controller = subsystem_createLinkageController();
    LOCALASSERT(controller != nullptr && controller->hdr.type == TYPE_CONTROLLER);
    // Saved before the flag and class are changed.
    undo_save(hdrOf(controller));
    controller->wFlags |= CONTROLLER_LINKAGE;
    controller->wClass = kLinkageClass;
    const std::vector<tagCUINT*> cuInts = cuIntsOf(controller);
    connectObjs(hdrOf(cuInts[1]), hdrOf(path));
    if (patchport != nullptr) {
        connectObjs(hdrOf(cuInts[0]), hdrOf(patchport));
        cmInt_setConnectionPermanent(cuInts[0], kept.permanent);
        cuInts[0]->cm.lpCable = kept.cable;
    }
}

// Reverses insertLinkageController: a patchport goes back directly below the path, with its
// permanence and cable, and the controller is deleted.
void removeLinkageController(const ConnectionInterface& ciPath)
{
    tagPATH* path = pathOf(ciPath);
    tagCONTROLLER* controller = path_getLinkageController(path);
    LOCALASSERT(controller != nullptr);
    tagCUINT* first = cuIntsOf(controller)[0];
    tagCONNECTOR* connector = nullptr;
    KeptConnection kept;
    // Anything still above the first CU interface must be a patchport. A direct link to the
    // partner path has to be cut beforehand, as disconnectLinkage does.
    if (first->lpSuper != nullptr) {
        LOCALASSERT(physObj_isPatchport(first->lpSuper));
        connector = reinterpret_cast<tagCONNECTOR*>(first->lpSuper);
        kept.takeFrom(ciPath, &first->cm);
        disconnectObjs(hdrOf(first), hdrOf(connector));
        patchportSegmentReverse(connector);
    }
    disconnectObjs(logcableSrc_getSubCmInt(path, 0), hdrOf(path));
    // Both CU interfaces are detached by now; the controller takes them with it, so first must not
    // be used after this.
    LOCALASSERT(controller_delete(nullptr, controller));
    if (connector != nullptr) {
        connectObjs(hdrOf(connector), hdrOf(path));
        setConnectionPermanent(ciPath, kept.permanent);
        undo_save(hdrOf(connector));
        connector->cm.lpCable = kept.cable;
    }
}

// Undoes connectLinkage, starting from either end: cuts the chain, destroys the tambo link, then
// removes the controller at the destination path.
void disconnectLinkage(const ConnectionInterface& ci)
{
    CONNECT_TRACE_OPERATION("disconnectLinkage");
    CONNECT_TRACE("disconnectLinkage: %s", ciTraceText(ci).c_str());
    const ConnectionInterface dest = ci.getDestinationInterface();
    const ConnectionInterface logical = ci.getLogicalConnection();
    LOCALASSERT(dest.getObjectType() == TYPE_PATH && dest.isSerial());
    LOCALASSERT(logical.getObjectType() == TYPE_PATH && logical.isSerial());
    tagCUINT* linkageCu = getLinkageCuInt(pathOf(dest));
    LOCALASSERT(linkageCu != nullptr);
    // Starting at the destination path itself, the cut is made at the controller's first CU
    // interface; from another interface it is made at that interface's own object.
    tagHEADER* cut = ci == dest ? hdrOf(linkageCu) : connectionObject(ci);
    LOCALASSERT(cut != nullptr && cmInt_isCableEnd(cut));
    disconnectObjs(cut, cmInt_superObj(cut));
    // Must precede the removal of the controller, because the link hangs on a CU interface that
    // belongs to it.
    tamboLink_destroy(&linkageCu->cm);
    removeLinkageController(dest);
}
