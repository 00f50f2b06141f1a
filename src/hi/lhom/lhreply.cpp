#include "hi/lhreply.h"

#include <iterator>

#include "hi/hchpid.h"
#include "hi/hcu.h"
#include "hi/hcuproc.h"
#include "hi/hdev.h"
#include "hi/hdevproc.h"
#include "hi/hedt.h"
#include "hi/hiframe.h"
#include "hi/hilink.h"
#include "hi/hlinkloaded.h"
#include "hi/hobj.h"
#include "hi/hopsys.h"
#include "hi/hpart.h"
#include "hi/hport.h"
#include "hi/hproc.h"
#include "hi/hswitch.h"
#include "hi/lhrec.h"
#include "hi/portconfig.h"
#include "hi/rhcalls.h"
#include "hi/rhkey.h"
#include "objs/fatal.h"
#include "objs/undo.h"

namespace {

// The record types loaded, in the order that lets each find what it hangs
// on: processors before their CSSs, partitions and CHPIDs, those before the
// CHPID-partition links, control units before their CHPID links and
// attachments, devices before their attachments and OS links, OS
// configurations before their EDTs, those before their esoterics, switches
// before their ports and configurations, configurations before their port
// configurations.
constexpr int32_t kPasses[] = {LHT_PRI, LHT_CSS, LHT_PAI, LHT_CPI, LHT_CHI, LHT_CUI, LHT_COI, LHT_CAI, LHT_DVI,
                               LHT_DAI, LHT_OSI, LHT_EDI, LHT_EGI, LHT_ODI, LHT_SWI, LHT_POI, LHT_SCI, LHT_PCI};

bool isLoaded(int32_t type)
{
    for (int32_t pass : kPasses) {
        if (pass == type)
            return true;
    }
    return false;
}

// A link record whose partner the model lacks is refused before anything
// is made of it.
int32_t refusedLink(int32_t type, const void* record)
{
    return LHObj_partnersKnown(record, type) ? 0 : RH_RC_BAD_HOST_DATA;
}

// A UPKO configuration whose switch the model lacks is refused before it is
// made; a new one is linked to its switch.
int32_t loadSwitchConfig(const LHSCI* record)
{
    RHKey key;
    RHKey_switch(key, static_cast<uint32_t>(record->ulSwitchNum));
    tagHOBJ* hswitch = HFind(key);
    if (hswitch == nullptr)
        return RH_RC_BAD_HOST_DATA;
    tagHSWITCHCONFIG* config = nullptr;
    if (const int32_t rc = HSwitchConfig_updateFromLHSCI(&config, record))
        return rc;
    return config->lpHSwitch == nullptr ? HObjs_link(hswitch, config) : 0;
}

// One port's record applied to its configuration's set; the set's other
// ports keep what they have.
int32_t loadPortConfig(const LHPCI* record)
{
    RHKey key;
    RHKey_switchConfig(key, static_cast<uint32_t>(record->lField4), record->szConfigId, HSWITCHCONFIG_IN_UPKO);
    auto* config = reinterpret_cast<tagHSWITCHCONFIG*>(HFind(key));
    if (config == nullptr)
        return RH_RC_BAD_HOST_DATA;
    undo_save(&config->hdr);
    return portConfigSet_applyLHPCI(&config->portConfigSet, record) ? 0 : RH_RC_BAD_HOST_DATA;
}

} // namespace

int32_t LHOBJ_loadRecord(int32_t type, const void* record)
{
    LOCALASSERT(record != nullptr);
    switch (type) {
    case LHT_PRI: {
        tagHPROC* proc = nullptr;
        return HProc_updateFromLHPRI(&proc, static_cast<const LHPRI*>(record));
    }
    case LHT_CSS: {
        tagHCS* css = nullptr;
        const auto* r = static_cast<const LHCSSI*>(record);
        HCS_updateFromLHCSS(&css, r);
        return css->lpHProc == nullptr ? HCS_linkLoaded(css, r) : 0;
    }
    case LHT_PAI: {
        tagHPART* part = nullptr;
        const auto* r = static_cast<const LHPAI*>(record);
        HPart_updateFromLHPAI(&part, r);
        return part->lpHProc == nullptr ? HPart_linkLoaded(part, r) : 0;
    }
    case LHT_CPI: {
        tagHCHPID* chpid = nullptr;
        const auto* r = static_cast<const LHCPI*>(record);
        HChpid_updateFromLHCPI(&chpid, r);
        return chpid->lpChpidProc == nullptr ? HChpid_linkLoaded(chpid, r) : 0;
    }
    case LHT_CHI: {
        if (const int32_t rc = refusedLink(type, record))
            return rc;
        tagHCHPIDPART* link = nullptr;
        const auto* r = static_cast<const LHCHI*>(record);
        HChpidPart_updateFromLHCHI(&link, r, nullptr);
        return link->lpHChpid == nullptr ? HChpidPart_linkLoaded(link, r) : 0;
    }
    case LHT_CUI: {
        tagHCU* cu = nullptr;
        return HCu_updateFromLHCUI(&cu, static_cast<const LHCUI*>(record));
    }
    case LHT_COI:
        return HCuChpid_loadAndLink(static_cast<const LHCOI*>(record));
    case LHT_CAI: {
        if (const int32_t rc = refusedLink(type, record))
            return rc;
        tagHCUPROC* attachment = nullptr;
        const auto* r = static_cast<const LHCAI*>(record);
        if (const int32_t rc = HCuProc_updateFromLHCAI(&attachment, r))
            return rc;
        return attachment->lpHCu == nullptr ? HCuProc_linkLoaded(attachment, r) : 0;
    }
    case LHT_DVI: {
        tagHDEV* device = nullptr;
        return HDev_updateFromLHDVI(&device, static_cast<const LHDVI*>(record));
    }
    case LHT_DAI: {
        if (const int32_t rc = refusedLink(type, record))
            return rc;
        tagHDEVPROC* attachment = nullptr;
        const auto* r = static_cast<const LHDAI*>(record);
        HDevProc_updateFromLHDAI(&attachment, r);
        return attachment->lpHDev == nullptr ? HDevProc_linkLoaded(attachment, r) : 0;
    }
    case LHT_OSI: {
        tagHOPSYS* opsys = nullptr;
        return HOpsys_updateFromLHOSI(&opsys, static_cast<const LHOSI*>(record));
    }
    case LHT_EDI: {
        if (const int32_t rc = refusedLink(type, record))
            return rc;
        tagHEDT* edt = nullptr;
        const auto* r = static_cast<const LHEDI*>(record);
        HEDT_updateFromLHEDI(&edt, r);
        return edt->lpHOpsys == nullptr ? HEDT_linkLoaded(edt, r) : 0;
    }
    case LHT_EGI: {
        if (const int32_t rc = refusedLink(type, record))
            return rc;
        tagHESOTERIC* esoteric = nullptr;
        const auto* r = static_cast<const LHEGI*>(record);
        HEsoteric_updateFromLHEGI(&esoteric, r);
        return esoteric->lpHEDT == nullptr ? HEsoteric_linkLoaded(esoteric, r) : 0;
    }
    case LHT_ODI:
        return HDevOS_loadAndLink(static_cast<const LHODI*>(record));
    case LHT_SWI: {
        tagHSWITCH* hswitch = nullptr;
        return HSwitch_updateFromLHSWI(&hswitch, static_cast<const LHSWI*>(record));
    }
    case LHT_POI: {
        if (const int32_t rc = refusedLink(type, record))
            return rc;
        tagHPORT* port = nullptr;
        const auto* r = static_cast<const LHPOI*>(record);
        HPort_updateFromLHPOI(&port, r);
        return port->lpHSwitch == nullptr ? HPort_linkLoaded(port, r) : 0;
    }
    case LHT_SCI:
        return loadSwitchConfig(static_cast<const LHSCI*>(record));
    case LHT_PCI:
        return loadPortConfig(static_cast<const LHPCI*>(record));
    default:
        return 0;
    }
}

int32_t LHOBJ_loadReply(rhCtxt* ctxt, uint32_t (&counts)[LH_TYPE_COUNT + 1])
{
    for (uint32_t& c : counts)
        c = 0;
    if (ctxt == nullptr)
        return 0;
    // One pass per loaded type, then one that counts the rest.
    for (size_t pass = 0; pass <= std::size(kPasses); ++pass) {
        rhCtxt_seekToFirst(ctxt);
        int32_t type = 0;
        while (rhCtxt_nextLHObj(ctxt, &type) != 0) {
            const bool counting = pass == std::size(kPasses);
            if (type < 1 || type > LH_TYPE_COUNT || (counting ? isLoaded(type) : type != kPasses[pass]))
                continue;
            ++counts[type];
            uint32_t size = 0;
            if (!counting) {
                if (const int32_t rc = LHOBJ_loadRecord(type, rhCtxt_LHObj(ctxt, &size)))
                    return rc;
            }
        }
    }
    return 0;
}

int32_t LHOBJ_loadCopyResult(uint32_t hobjType)
{
    // Only the OS configurations of a generation are loaded from it yet.
    LOCALASSERT(hobjType == TYPE_HOPSYS);
    LHOSI record{};
    for (;;) {
        int32_t type = 0;
        const int32_t next = rhCpy_next(&type, &record, sizeof record);
        if (next == -1)
            return 0;
        if (next != 0 || type != LHT_OSI)
            continue;
        if (const int32_t rc = LHOBJ_loadRecord(LHT_OSI, &record))
            return rc;
    }
}

uint32_t HIRHReplyLoader::count(int32_t lhType) const
{
    LOCALASSERT(lhType >= 1 && lhType <= LH_TYPE_COUNT);
    return counts_[lhType];
}

int32_t HIRHReplyLoader::judge(int32_t rc, int32_t lhType, size_t sent)
{
    if (rh_failed(rc))
        return rc;
    if (const int32_t loaded = load())
        return loaded;
    if (count(lhType) < sent)
        return static_cast<int32_t>(HI_RC_UNEXPECTED_NUMOF_OBJECTS);
    if (count(LHT_IDI) > 0)
        rc |= static_cast<int32_t>(HI_RC_IMPLIED_CHANGES);
    return rc;
}
