/*
 * Asks the host which port ranges a switch has for a CHPID type, and finds the CHPID at the other
 * end of a switch port by way of its socket and path.
 */
#include "main/utilities/fcmigrports.h"

#include "di/cmint.h"
#include "di/find.h"
#include "hi/hiprompt.h"
#include "hi/rhcalls.h"
#include "main/utilities/utilres.h"
#include "objs/imt.h"
#include "objs/records.h"

namespace {

constexpr uint32_t FCMIGR_PORT_ADDRESSES = 256;

} // namespace

// Appends pairs of first address and port count without emptying ranges; after an error those
// already added stay there. A type without entries is a success that adds nothing.
int32_t fcmigr_portRanges(tagHSWITCH* hswitch, const char* chpidType,
                          std::vector<std::pair<uint32_t, uint32_t>>& ranges)
{
    int32_t count = 0;
    const int32_t asked = hiCPTypePortRangeCount(hswitch, chpidType, &count);
    if (asked == FCMIGR_NO_ENTRIES)
        return 0;
    if (rh_failed(asked))
        return asked;
    for (int32_t i = 0; i < count; ++i) {
        uint32_t first = 0;
        uint32_t ports = 0;
        if (const int32_t rc = hiNextCPTypePortRange(&first, &ports); rc != 0)
            return rc;
        // The host's numbers size nothing here unchecked.
        if (ports == 0 || first >= FCMIGR_PORT_ADDRESSES) {
            obuTrace(UTILITIES_TRACE_NUMBER, __FILE_NAME__, __LINE__,
                     "the %s port range of %lu ports from %lX on switch %02lX is ignored", chpidType, ports, first,
                     hswitch->ulSwitchNum);
            continue;
        }
        // first is below 256 here, so the subtraction cannot wrap: 32 ports from F0 are cut to 16.
        if (ports > FCMIGR_PORT_ADDRESSES - first) {
            obuTrace(UTILITIES_TRACE_NUMBER, __FILE_NAME__, __LINE__,
                     "the %s port range of %lu ports from %02lX on switch %02lX is cut at FF", chpidType, ports, first,
                     hswitch->ulSwitchNum);
            ports = FCMIGR_PORT_ADDRESSES - first;
        }
        ranges.emplace_back(first, ports);
    }
    return 0;
}

// Gives null unless the port's socket belongs to a director port with a path directly above it;
// the type test has to precede the cast to tagPATH.
tagHCHPID* fcmigr_chpidOfPort(const tagHPORT* port)
{
    const tagDIRSOC* socket = port->lpDirSoc;
    if (socket == nullptr || socket->lpDirPL == nullptr || socket->lpDirPL->type != TYPE_DIRPORT)
        return nullptr;
    const tagHEADER* upper = cmInt_logSuper(socket->lpDirPL);
    if (upper == nullptr || upper->type != TYPE_PATH)
        return nullptr;
    return path_findHChpid(reinterpret_cast<const tagPATH*>(upper));
}
