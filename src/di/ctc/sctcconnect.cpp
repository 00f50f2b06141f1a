/*
 * Decides whether two CHPIDs may be joined in a CTC connection, giving 1 for yes and 0 for no.
 * SCTC_canConnectChpids asks its questions in a fixed order: do the types fit, is there a direct
 * connection, and do both ends meet through switches. The later tests rely on the earlier ones,
 * which return before a missing attachment on the first CHPID could reach them. Refusals go
 * through one Refusal object, which shows the reason only when there is a window, so the same
 * tests serve callers with and without a user.
 */
#include <cstdio>

#include "di/cmint.h"
#include "di/dirchain.h"
#include "di/distart.h"
#include "di/dlaformat.h"
#include "di/gen.h"
#include "di/objbar.h"
#include "di/objname.h"
#include "di/path.h"
#include "di/relsets.h"
#include "di/sctc.h"
#include "hi/chpidtype.h"
#include "hi/hchpid.h"
#include "objs/msgcat.h"
#include "objs/op.h"
#include "plat/msgbox.h"

namespace {

// Both numbers are looked up with RingString. The second text also serves as a format pattern and
// receives one unsigned long, the dynamic switch number.
constexpr int32_t kMsgSameDynSwitch = 7383;
constexpr int32_t kMsgNoRouteThroughDynSwitch = 7386;
constexpr int32_t kDlaChainLimit = 3;
constexpr int32_t kDlaDepthLimit = 2;

bool connCabled(const tagHCHPID* chpid)
{
    return chpid->lpPath != nullptr && chpid->lpPath->lConnCount > 0;
}

// What the CHPID's first cable end leads to; a spanned CHPID without cable takes its
// first cabled instance in CSS order, which then stands in for it.
tagHEADER* connAttachment(tagHCHPID** chpid)
{
    // Only the first cable end is looked at, and lpSubs[0] may be read only after connCabled has
    // found a path with at least one connection.
    if (connCabled(*chpid))
        return cmInt_logSub((*chpid)->lpPath->lpSubs[0]);
    if ((*chpid)->ulAccessMode != CHPID_ACCESS_SPAN)
        return nullptr;
    for (uint32_t css = 0; css < 8; ++css) {
        tagHCHPID* instance = HChpid_instanceInCSS(*chpid, css);
        if (instance != nullptr && connCabled(instance)) {
            *chpid = instance;
            return cmInt_logSub(instance->lpPath->lpSubs[0]);
        }
    }
    return nullptr;
}

bool connIs(const tagHEADER* object, OBJTYPEID type)
{
    // Null counts as "not of this type", so callers can test an attachment that was not found
    // without a check of their own.
    return object != nullptr && object->type == type;
}

// The beep and the stop box of the program owned by the window.
void connStopBox(HWND window, LPCSTR text)
{
    int pressed = 0;
    gen_messageBox(&pressed, window, text, di_caption(), MB_OK | MB_ICONSTOP);
}

// Both reporting methods return 0, so a failed test can report and leave in one return statement.
// Without a window the answer is the same but nothing is shown.
class Refusal {
public:
    explicit Refusal(HWND window) : window_(window) {}
    int32_t error(LPCSTR text) const
    {
        if (window_ != nullptr)
            gen_messageError(text);
        return 0;
    }
    int32_t stop(LPCSTR text) const
    {
        if (window_ != nullptr)
            connStopBox(window_, text);
        return 0;
    }
    // The conversions in the pattern must match the values passed, because a pattern fetched at
    // run time is beyond the compiler's checks. Text longer than RINGSTRING_SIZE - 1 characters is
    // cut.
    template <class... A> LPCSTR format(LPCSTR pattern, A... values) const
    {
        LPSTR text = RingString(0);
        std::snprintf(text, RINGSTRING_SIZE, pattern, values...);
        return text;
    }

private:
    HWND window_;
};

// The cast is unchecked, so the caller must already know that the header is a TYPE_DIRPORT. A port
// without a socket gives null.
tagDIR* connDirOf(const tagHEADER* dirPort)
{
    const auto* port = reinterpret_cast<const tagDIRPORT*>(dirPort);
    return port->lpDirSoc == nullptr ? nullptr : port->lpDirSoc->lpDir;
}

// The CHPID's links to the host port of the director port need two-byte
// link addresses, and that port's switch has no switch address to give.
bool connLacksSwitchAddress(tagHCHPID* chpid, const tagHEADER* dirPort, const tagHSWITCH** sw)
{
    const auto* port = reinterpret_cast<const tagDIRPORT*>(dirPort);
    const tagHPORT* hostPort = port->lpDirSoc != nullptr ? port->lpDirSoc->lpHPort : nullptr;
    if (hostPort == nullptr || hostPort->lpHSwitch == nullptr || !HChpid_shouldUse2ByteDLA(chpid, hostPort, nullptr))
        return false;
    *sw = hostPort->lpHSwitch;
    return (*sw)->eSwitchAddrPresent != 'Y';
}

} // namespace

// The search runs once from each side, since a route one way does not prove the other. After a
// failed first direction the second search is skipped, but its lists are still created and
// deleted.
bool SCTC_chpidsReachEachOther(const tagHCHPID* x, const tagHCHPID* y)
{
    bool reach = true;
    for (const auto& [from, to] : {std::pair{x, y}, std::pair{y, x}}) {
        OCL targets = ocl_new(8);
        OCL ports = ocl_new(8);
        path_dirPortSet(to->lpPath, &targets);
        reach = reach && HChpid_getDLAHPortSet(from, targets, kDlaChainLimit, kDlaDepthLimit, &ports) > 0;
        ocl_del(targets);
        ocl_del(ports);
    }
    return reach;
}

int32_t SCTC_canConnectChpids(tagHCHPID* x, tagHCHPID* y, HWND window)
{
    // Object-bar texts are one line; the messages hold two of them.
    char textX[256];
    char textY[256];
    objectBarText(x, textX, sizeof textX, 1);
    objectBarText(y, textY, sizeof textY, 1);
    const Refusal refuse(window);
    if (!HChpid_canTalkToCTC(x, y))
        return refuse.error(
            refuse.format("A CHPID of type %s cannot connect to a CHPID of type %s in a CTC connection.",
                          chpidtype_ultoa(x->ulType), chpidtype_ultoa(y->ulType)));
    if (x->lpPath != nullptr && path_otherSCTCPath(x->lpPath) == y->lpPath)
        return 1;
    // Copies are passed because connAttachment may replace them with a cabled instance. The
    // original x and y stay as given for the messages and the access mode tests.
    tagHCHPID* placeX = x;
    tagHCHPID* placeY = y;
    const tagHEADER* atX = connAttachment(&placeX);
    const tagHEADER* atY = connAttachment(&placeY);
    if (atX != nullptr && atY != nullptr && (connIs(atX, TYPE_CUINT) || connIs(atY, TYPE_CUINT)) &&
        bChpidsPtPConnected(x, y))
        return 1;
    if (atX == nullptr) {
        if (x->lpPath == y->lpPath)
            return refuse.stop(refuse.format("CHPID %s may not connect directly to itself.", textX));
        if (atY != nullptr)
            return refuse.stop(
                refuse.format("CHPID %s is already physically connected; it may not be directly connected to CHPID %s.",
                              textY, textX));
        // Neither CHPID has a cable, so nothing stands in the way of a direct connection.
        return 1;
    }
    // A spanned CHPID may be cabled through a different instance than the one passed in, so the
    // first instances are compared too before the direct connection is ruled out.
    if (connIs(atX, TYPE_CUINT) && connIs(atY, TYPE_CUINT) &&
        (x->ulAccessMode == CHPID_ACCESS_SPAN || y->ulAccessMode == CHPID_ACCESS_SPAN) &&
        bChpidInstancePtPConnected(HChpid_firstSpannedInstance(x), HChpid_firstSpannedInstance(y)))
        return 1;
    // atX is known to be set here, but atY can still be null; connIs then fails and the refusal
    // names y.
    if (!connIs(atX, TYPE_DIRPORT))
        return refuse.stop(refuse.format("CHPID %s is not connected to a switch port.", textX));
    if (!connIs(atY, TYPE_DIRPORT))
        return refuse.stop(refuse.format("CHPID %s is not connected to a switch port.", textY));
    // Lurke CHPIDs are not held to a common dynamic switch number. Here it is enough that the
    // director of y's port is in the set gathered from the director of x's port.
    if (HChpid_isLurke(placeX)) {
        OCL fabric = ocl_new(8);
        dir_dirSet(connDirOf(atX), &fabric);
        const bool together = ocl_getIndex(fabric, reinterpret_cast<intptr_t>(connDirOf(atY))) >= 0;
        ocl_del(fabric);
        if (!together)
            return refuse.error(refuse.format("%s is not connected to the same set of switches as %s.", textX, textY));
        // Only a user can be asked to give the switch an address; a caller
        // without window goes on.
        if (window == nullptr)
            return 1;
        // Each CHPID is paired with the port of the other one, because the link address it uses
        // leads to the far end.
        for (const auto& [from, at] : {std::pair{placeX, atY}, std::pair{placeY, atX}}) {
            const tagHSWITCH* sw = nullptr;
            if (connLacksSwitchAddress(from, at, &sw)) {
                char dirText[256];
                nameObjectBarText(sw->lpDir, dirText, sizeof dirText);
                return refuse.error(refuse.format(
                    "%s must be given a switch address before this connection can be completed.", dirText));
            }
        }
        return 1;
    }
    // Other CHPIDs must both name a dynamic switch, and the same one: 5 on one side and 6 on the
    // other is refused. This comes before the route search so that the message below can quote x's
    // number for both.
    if (x->eDynamicSwIdPresent == 'N' || y->eDynamicSwIdPresent == 'N' || x->ulDynamicSwId != y->ulDynamicSwId)
        return refuse.error(RingString(kMsgSameDynSwitch));
    if (!SCTC_chpidsReachEachOther(x, y))
        return refuse.stop(
            refuse.format(RingString(kMsgNoRouteThroughDynSwitch), static_cast<unsigned long>(x->ulDynamicSwId)));
    return 1;
}
