/*
 * Decides whether link addresses on a CHPID take one byte or two, and formats them as hex text.
 * The existing links show the format in use through their flags, with the first link standing for
 * all of them. For a new link, that evidence is weighed together with the switch and the director
 * the port belongs to.
 */
#include "di/dlaformat.h"

#include <cstdio>

#include "di/find.h"
#include "hi/chpidtype.h"
#include "hi/hchpid.h"
#include "hi/hproc.h"
#include "hi/hswitch.h"
#include "objs/fatal.h"
#include "objs/obuhcp.h"
#include "objs/vla.h"
#include "physrec.h"

namespace {

const tagHCUCHPID* firstLink(const tagHCHPID* chpid)
{
    RECORD_CHECK(chpid, TYPE_HCHPID);
    if (vla_size(chpid->vlaHCuChpids) == 0)
        return nullptr;
    return reinterpret_cast<const tagHCUCHPID*>(vla_get(chpid->vlaHCuChpids, 0));
}

bool instanceNeeds2Bytes(tagHCHPID* instance, const tagHPORT* port, const tagHCU* cu)
{
    // Finds the first link that does not belong to the given control unit, so that unit's own
    // links can't decide its format. With a null cu, the first link of all is taken.
    const tagHCUCHPID* first = nullptr;
    for (int32_t i = 0; i < vla_size(instance->vlaHCuChpids) && first == nullptr; ++i) {
        const auto* link = reinterpret_cast<const tagHCUCHPID*>(vla_get(instance->vlaHCuChpids, i));
        if (cu == nullptr || link->lpHCu != cu)
            first = link;
    }
    const tagHSWITCH* sw = port->lpHSwitch;
    // With no other link to go by, a cascading processor and a switch with an address already call
    // for two bytes.
    if (first == nullptr && HProc_supportsCascading(instance->lpChpidProc) && sw != nullptr && HSwitch_isLurke(sw) &&
        sw->eSwitchAddrPresent == 'Y')
        return true;
    if (first != nullptr && first->eDLA2ByteFlg == 'Y')
        return true;
    const tagDIRSOC* entered = HChpid_getConnectedDirSoc(instance);
    LOCALASSERT(entered != nullptr);
    // The last test compares directors: one byte is enough only if the port lies on the director
    // that the CHPID enters. A port without a socket gives null here and so differs from any real
    // director.
    const tagDIR* portDir = port->lpDirSoc != nullptr ? port->lpDirSoc->lpDir : nullptr;
    return portDir != entered->lpDir;
}

} // namespace

bool HChpid_shouldUse2ByteDLA(tagHCHPID* chpid, const tagHPORT* port, const tagHCU* cu)
{
    RECORD_CHECK(chpid, TYPE_HCHPID);
    RECORD_CHECK(port, TYPE_HPORT);
    if (!HChpid_isLurke(chpid))
        return false;
    if (chpid->ulAccessMode != CHPID_ACCESS_SPAN)
        return instanceNeeds2Bytes(chpid, port, cu);
    // A spanned CHPID has an instance in each of its channel subsystems, and a single instance
    // needing two bytes settles it for the whole CHPID.
    for (uint32_t css = 0; css < CSS_COUNT; ++css) {
        if (!obuChpidIsSpannedInCSS(chpid, css))
            continue;
        tagHCHPID* instance = HChpid_instanceInCSS(chpid, css);
        if (instance != nullptr && instanceNeeds2Bytes(instance, port, cu))
            return true;
    }
    return false;
}

bool hasLinkAddresses(const tagHCHPID* chpid)
{
    const tagHCUCHPID* first = firstLink(chpid);
    return first != nullptr && first->eDLAFlg == 'Y';
}

// False also when there is no link address at all, so this and HChpid_uses2ByteDLAs can both be
// false but not both true.
bool HChpid_uses1ByteDLAs(const tagHCHPID* chpid)
{
    return hasLinkAddresses(chpid) && firstLink(chpid)->eDLA2ByteFlg != 'Y';
}

bool HChpid_uses2ByteDLAs(const tagHCHPID* chpid)
{
    return hasLinkAddresses(chpid) && firstLink(chpid)->eDLA2ByteFlg == 'Y';
}

std::string HCuChpid_getDLAString(const tagHCUCHPID* link)
{
    RECORD_CHECK(link, TYPE_HCUCHPID);
    if (link->eDLAFlg != 'Y')
        return {};
    char text[16];
    // The precision pads with zeros: 0xA becomes 0A in the short form and 000A in the long one.
    // Larger values are not cut off.
    std::snprintf(text, sizeof text, link->eDLA2ByteFlg == 'Y' ? "%4.4X" : "%2.2X", link->ulDLA);
    return text;
}
