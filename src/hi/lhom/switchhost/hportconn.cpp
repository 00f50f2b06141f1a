/*
 * Connects and disconnects switch ports, with another port or with a channel path, on the host and
 * then in the object model. The four public functions differ in the host request and the link
 * function they pass down. Two helpers check the object types and wrap the request in a lambda,
 * and changeConnection runs the common sequence.
 */
#include "hi/hilink.h"
#include "hi/hiuow.h"
#include "hi/hobj.h"
#include "hi/hswitchhost.h"
#include "hi/rhcalls.h"
#include "hi/rhchpid.h"
#include "hi/rhswitch.h"

namespace {

typedef int32_t (*ModelChange)(void* a, void* b);

// The port must already belong to a switch, as the type check is applied to its switch pointer.
const tagHSWITCH* switchOf(const tagHPORT* port)
{
    return reinterpret_cast<const tagHSWITCH*>(HObj_check(port->lpHSwitch, TYPE_HSWITCH));
}

// The host is asked first; the model follows only a request it accepted,
// keeping the status flags of the host's answer.
template <typename Request> int32_t changeConnection(void* a, void* b, Request request, ModelChange change)
{
    // The unit of work has to be open before the host is asked; if it can't be opened, neither
    // host nor model is touched.
    const auto begun = static_cast<int32_t>(hiUOWBeginHOMUpdate());
    if (rh_failed(begun))
        return begun;
    const auto rc = static_cast<int32_t>(request());
    if (rh_failed(rc))
        return rc;
    // Any non-zero result of the model change is returned, not just a failing one; on zero the
    // caller gets the host's own code, which can be non-zero without being a failure.
    if (const int32_t changed = change(a, b))
        return changed;
    return rc;
}

typedef uint32_t (*PortPairRequest)(uint32_t, uint32_t, uint32_t, uint32_t);
typedef uint32_t (*ChpidPortRequest)(uint32_t, uint32_t, const char*, uint32_t, uint32_t);

int32_t changePortPair(tagHPORT* port, tagHPORT* partner, PortPairRequest request, ModelChange change)
{
    HObj_check(port, TYPE_HPORT);
    HObj_check(partner, TYPE_HPORT);
    return changeConnection(
        port, partner,
        [&] {
            return request(switchOf(port)->ulSwitchNum, port->ulPortNum, switchOf(partner)->ulSwitchNum,
                           partner->ulPortNum);
        },
        change);
}

int32_t changeChpidPort(tagHPORT* port, tagHCHPID* chpid, ChpidPortRequest request, ModelChange change)
{
    HObj_check(port, TYPE_HPORT);
    HObj_check(chpid, TYPE_HCHPID);
    // A channel path is named to the host by processor id, subsystem id and number, so its
    // processor is looked up before the unit of work begins.
    const auto* proc = reinterpret_cast<const tagHPROC*>(HObj_check(chpid->lpChpidProc, TYPE_HPROC));
    return changeConnection(
        port, chpid,
        [&] {
            return request(switchOf(port)->ulSwitchNum, port->ulPortNum, proc->szProcId, chpid->ulCssId,
                           chpid->ulChpid);
        },
        change);
}

} // namespace

int32_t HPort_connectHPortOnHost(tagHPORT* port, tagHPORT* partner)
{
    return changePortPair(port, partner, rhPOI_connect, HObjs_link);
}

int32_t HPort_disconnectHPortOnHost(tagHPORT* port, tagHPORT* partner)
{
    return changePortPair(port, partner, rhPOI_disconnect, HObjs_unlink);
}

int32_t HPort_connectHChpidOnHost(tagHPORT* port, tagHCHPID* chpid)
{
    return changeChpidPort(port, chpid, rhCPI_connectPort, HObjs_link);
}

int32_t HPort_disconnectHChpidOnHost(tagHPORT* port, tagHCHPID* chpid)
{
    return changeChpidPort(port, chpid, rhCPI_disconPort, HObjs_unlink);
}
