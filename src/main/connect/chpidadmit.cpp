/*
 * Decides whether a CHPID may be linked to a control unit and which link address the link gets.
 * Both jobs start from the switch ports that the CHPID and the control unit side have in common.
 * The admission test also tries the other channel subsystems of a spanned CHPID and turns it down
 * when no port is found. The choice then narrows several ports to one, by an already defined route
 * or by asking the user, and encodes that port as a one-byte or two-byte address. Warnings appear
 * only where the caller asked for them, except for a missing switch address.
 */
#include "main/connect/chpidadmit.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "di/dlaformat.h"
#include "di/find.h"
#include "di/gen.h"
#include "di/hcuchpidlist.h"
#include "di/hiterat.h"
#include "di/objname.h"
#include "di/path.h"
#include "di/relsets.h"
#include "di/route.h"
#include "di/routesearch.h"
#include "hi/chpidtype.h"
#include "main/connect/conntexts.h"
#include "main/connect/linkaddress.h"
#include "main/connect/procconn.h"
#include "main/connect/rchpids.h"
#include "main/mainlib.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/obuhcp.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/recordcheck.h"

namespace {

// How far the search for a CHPID's link-address ports goes: directors
// chained, and the depth of its dynamic switch.
constexpr int32_t PORT_CHAIN_LIMIT = 2;
constexpr int32_t PORT_DEPTH_LIMIT = 2;

// The arguments must match the placeholders of the catalogue text for this id in number and type,
// because the compiler cannot check them. A result longer than RINGSTRING_SIZE - 1 characters is
// cut.
std::string admissionText(int32_t id, ...)
{
    const std::string format = RingString(id);
    char text[RINGSTRING_SIZE];
    va_list args;
    va_start(args, id);
    std::vsnprintf(text, sizeof text, format.c_str(), args);
    va_end(args);
    return text;
}

// The switch ports that can carry the CHPID's link address towards the
// lower end of its path: the CU interface's director links, else those of
// the control unit's segment.
std::vector<tagHPORT*> candidatePorts(const tagHCHPID* chpid, const tagHCU* cu, const tagCUINT* cuInt)
{
    RECORD_CHECK(cu, TYPE_HCU);
    OclTemplate<tagDIRLINK> links(8);
    // A given interface narrows the search to its own director links. Without one the whole
    // segment counts, and the control unit must then have a segment.
    if (cuInt != nullptr) {
        cuInt_dirLinkSet(cuInt, links.getOclRef());
    } else {
        const tagSEGMENT* segment = HCu_findSegment(cu);
        LOCALASSERT(segment != nullptr);
        segment_dirLinkSet(segment, links.getOclRef());
    }
    OclTemplate<tagHPORT> ports(8);
    HChpid_getDLAHPortSet(chpid, links.getOcl(), PORT_CHAIN_LIMIT, PORT_DEPTH_LIMIT, ports.getOclRef());
    return ports.toVector();
}

// A spanned CHPID whose own instance finds no port may reach the control
// unit through another of its channel subsystems.
std::vector<tagHPORT*> portsOfAnyInstance(tagHCHPID* chpid, const tagHCU* cu, const tagCUINT* cuInt)
{
    std::vector<tagHPORT*> ports = candidatePorts(chpid, cu, cuInt);
    // Only an empty result for a spanned CHPID leads to the search below. Otherwise the CHPID's
    // own ports stand, even if there are none.
    if (!ports.empty() || chpid->ulAccessMode != CHPID_ACCESS_SPAN)
        return ports;
    // The loop ends at the first channel subsystem that yields ports, so the results of different
    // instances are never merged.
    for (uint32_t css = 0; css < CSS_COUNT && ports.empty(); ++css) {
        if (css == chpid->ulCssId || !obuChpidIsSpannedInCSS(chpid, css))
            continue;
        if (const tagHCHPID* instance = rchpids_chpidInCss(chpid, css))
            ports = candidatePorts(instance, cu, cuInt);
    }
    return ports;
}

// The one candidate whose proposed route (through the interface, when
// given) is defined already, or null.
tagHPORT* onlyDefinedRoute(const tagHCHPID* chpid, const tagHCU* cu, const tagCUINT* cuInt,
                           const std::vector<tagHPORT*>& ports)
{
    tagHPORT* retained = nullptr;
    // The count tells one defined route from several. With defined routes through ports 4 and 9
    // the count is 2 and the result is null, so the last match is not taken by accident.
    int count = 0;
    for (tagHPORT* port : ports) {
        const std::unique_ptr<IRouteList> routes = HCuChpid_getProposedRoutes(chpid, cu, true, port->ulPortNum, false);
        // This has to come before the look at the first route, which could otherwise belong to
        // another interface and make the port count as defined.
        if (cuInt != nullptr)
            routes->keepRoutesThrough(cuInt);
        if (routes->size() > 0 && routes->at(0)->isDefined()) {
            retained = port;
            ++count;
        }
    }
    return count == 1 ? retained : nullptr;
}

} // namespace

// Returns an interface through which the CHPID already reaches the control unit when cuInt is not
// among those in use. Null means no conflict: there is no link yet, the link has no interfaces, or
// cuInt is one of them. With A and B in use, asking for B gives null and asking for C gives A.
const tagCUINT* rchpids_otherCuIntAccess(const tagHCHPID* chpid, const tagHCU* cu, const tagCUINT* cuInt)
{
    const tagHCUCHPID* link = HCuChpid_find(cu, chpid);
    if (link == nullptr)
        return nullptr;
    OclTemplate<tagCUINT> interfaces(4);
    HCuChpid_cuIntSet(link, interfaces.getOclRef());
    if (interfaces.size() == 0)
        return nullptr;
    for (int32_t i = 0; i < interfaces.size(); ++i)
        if (interfaces.at(i) == cuInt)
            return nullptr;
    return interfaces.at(0);
}

// Runs the tests in order and stops at the first refusal, so at most one of the two warnings here
// is shown. With warn false the same decision is made without them.
bool ReachableProcessorTab::canIncludeChpid(tagHCHPID* chpid, bool warn) const
{
    RECORD_CHECK(chpid, TYPE_HCHPID);
    if (cuInt_ != nullptr) {
        if (const tagCUINT* other = rchpids_otherCuIntAccess(chpid, cu_, cuInt_)) {
            if (warn)
                gen_messageWarning(admissionText(MSGID_THIS_CHPID_MAY_NOT_BE, static_cast<unsigned>(cu_->ulCuNumber),
                                                 conntexts_shortName(other).c_str())
                                       .c_str());
            return false;
        }
    }
    // Without a dynamic switch there is no link address to find, so the port tests do not apply.
    if (chpid->eDynamicSwIdPresent != 'Y')
        return true;
    const std::vector<tagHPORT*> ports = portsOfAnyInstance(chpid, cu_, cuInt_);
    if (ports.empty()) {
        if (warn)
            gen_messageWarning(
                admissionText(MSGID_THIS_CHPID_MAY_NOT_BE_5636, static_cast<unsigned>(chpid->ulDynamicSwId)).c_str());
        return false;
    }
    // Several ports leave the address open, so the CHPID is admitted here and the port is settled
    // later by rchpids_chooseLinkAddress. Only a single port can be checked now.
    if (ports.size() > 1)
        return true;
    return pcuhcu_isLinkAddressUsable(chpid, cuInt_, cu_, ports.front(), warn ? owner() : nullptr);
}

// Fills choice and returns true, or returns false when the port selection does not succeed or a
// needed switch address is missing. Callers must go by the result before reading choice, since
// hasLinkAddress is already set when the switch address turns out to be missing.
bool rchpids_chooseLinkAddress(HWND owner, tagHCHPID* chpid, const tagCUINT* cuInt, tagHCU* cu,
                               LinkAddressChoice& choice)
{
    LOCALASSERT(cu != nullptr);
    // From here on the ports, the routes and the selection all work on this one instance.
    chpid = rchpids_firstSpannedInstance(chpid);
    const std::vector<tagHPORT*> ports = candidatePorts(chpid, cu, cuInt);
    choice = LinkAddressChoice{};
    // No port is not a failure here: choice keeps its default values and the caller goes on.
    if (ports.empty())
        return true;
    tagHPORT* port = ports.size() == 1 ? ports.front() : nullptr;
    // An existing defined route spares the user the question, but only if exactly one port has it.
    // When HChpid_isLurke holds, this shortcut is skipped and several ports go straight to the
    // selection.
    if (port == nullptr && !HChpid_isLurke(chpid))
        port = onlyDefinedRoute(chpid, cu, cuInt, ports);
    if (port == nullptr) {
        OclTemplate<tagHPORT> offered(static_cast<int32_t>(ports.size()));
        for (tagHPORT* candidate : ports)
            offered.add(candidate);
        if (!pcuhcu_selectLinkAddress(owner, chpid, cuInt, cu, offered.getOcl(), &port))
            return false;
    }
    RECORD_CHECK(port, TYPE_HPORT);
    choice.hasLinkAddress = true;
    if (!HChpid_shouldUse2ByteDLA(chpid, port, cu)) {
        choice.linkAddress = port->ulPortNum;
        return true;
    }
    const tagHSWITCH* hswitch = port->lpHSwitch;
    RECORD_CHECK(hswitch, TYPE_HSWITCH);
    // A two-byte address has the switch address as its high byte, so it cannot be built without
    // one.
    if (hswitch->eSwitchAddrPresent != 'Y') {
        gen_messageWarning(
            conntexts_withTexts(CONNTEXTS_SWITCH_ADDRESS_MISSING, {conntexts_name(hswitch->lpDir)}).c_str());
        return false;
    }
    choice.twoByte = true;
    // The switch address goes into the high byte and the port into the low byte: switch address
    // 0x1A and port 0x05 give 0x1A05. The mask keeps a larger port number from spilling into the
    // switch part.
    choice.linkAddress = hswitch->ulSwitchAddr * 256 + (port->ulPortNum & 0xFF);
    return true;
}

void rchpids_defaultCuaddForMultipleCus(HCuChpidList& list, const tagCUINT* cuInt, tagHCP* hcp)
{
    std::vector<tagHCP*> hcps;
    list.getHCPs(hcps, cuInt);
    uint32_t highest = 0;
    for (tagHCP* other : hcps) {
        HCuProcEntry& entry = list.find(other);
        if (entry.cuAddrIsSet())
            highest = std::max(highest, entry.getCuAddr());
    }
    if (getMultiCus() == 0)
        return;
    HCuProcEntry& entry = list.find(hcp);
    // An address that is already set wins over the default.
    if (!entry.cuAddrIsSet())
        entry.setCuAddr(highest, true);
}
