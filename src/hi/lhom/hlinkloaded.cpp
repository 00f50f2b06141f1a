#include "hi/hlinkloaded.h"

#include <cstring>
#include <utility>

#include "hi/hdevostemp.h"
#include "hi/hifind.h"
#include "hi/hilink.h"
#include "hi/hobj.h"
#include "hi/rhcalls.h"
#include "objs/fatal.h"

namespace {

uint32_t asU32(int32_t value)
{
    return static_cast<uint32_t>(value);
}

// The texts of a host record end within their fields.
template <size_t N> struct RecordText {
    char text[N + 1] = {};
    explicit RecordText(const char (&field)[N]) { std::memcpy(text, field, strnlen(field, N)); }
};

// Links the loaded object with each partner in turn; nothing is linked when
// the record names a partner that the model lacks.
int32_t linkAll(void* loaded, std::initializer_list<void*> partners)
{
    HObj_check(loaded);
    for (void* partner : partners) {
        if (partner == nullptr)
            return RH_RC_BAD_HOST_DATA;
    }
    // The first refused link ends it: the others stay unmade.
    for (void* partner : partners)
        if (const int32_t rc = HObjs_link(loaded, partner))
            return rc;
    return 0;
}

tagHPROC* procOf(const char (&procId)[9])
{
    return hiHProc_find(RecordText(procId).text);
}

// The two partners that a link record names, null where the model lacks one.
using Partners = std::pair<void*, void*>;

Partners partnersOf(const LHCHI* record)
{
    const RecordText procId(record->szProcId);
    return {hiHChpid_find(procId.text, asU32(record->ulCssId), asU32(record->ulChpid)),
            hiHPart_find(procId.text, asU32(record->ulCssId), RecordText(record->szPartName).text, 0)};
}

Partners partnersOf(const LHCOI* record)
{
    return {hiHChpid_find(RecordText(record->szProcId).text, asU32(record->ulCssId), asU32(record->ulChpid)),
            hiHCu_find(asU32(record->ulCuNumber))};
}

Partners partnersOf(const LHCAI* record)
{
    return {procOf(record->szProcId), hiHCu_find(asU32(record->ulCuNumber))};
}

Partners partnersOf(const LHDAI* record)
{
    return {procOf(record->szProcId), hiHDev_find(asU32(record->ulDevId))};
}

Partners partnersOf(const LHODI* record)
{
    return {hiHOpsys_find(RecordText(record->szOpsysId).text), hiHDev_find(asU32(record->ulDevId))};
}

// Records that hang on one owner name it twice.
Partners ownerOf(void* owner)
{
    return {owner, owner};
}

tagHOPSYS* opsysOf(const LHEDI* record)
{
    return hiHOpsys_find(RecordText(record->szOpsysId).text);
}

tagHSWITCH* switchOf(const LHPOI* record)
{
    return hiHSwitch_find(asU32(record->ulSwitchNum));
}

tagHEDT* edtOf(const LHEGI* record)
{
    return hiHEDT_find(RecordText(record->szOpsysId).text, RecordText(record->szEDTId).text);
}

} // namespace

int32_t HChpidPart_linkLoaded(tagHCHPIDPART* access, const LHCHI* record)
{
    HObj_check(access, TYPE_HCHPIDPART);
    const Partners p = partnersOf(record);
    return linkAll(access, {p.first, p.second});
}

int32_t HChpid_linkLoaded(tagHCHPID* chpid, const LHCPI* record)
{
    HObj_check(chpid, TYPE_HCHPID);
    return linkAll(chpid, {procOf(record->szProcId)});
}

int32_t HSwitchConfig_linkLoaded(tagHSWITCHCONFIG* config, const LHSCI* record)
{
    HObj_check(config, TYPE_HSWITCHCONFIG);
    return linkAll(config, {hiHSwitch_find(asU32(record->ulSwitchNum))});
}

int32_t HPort_linkLoaded(tagHPORT* port, const LHPOI* record)
{
    HObj_check(port, TYPE_HPORT);
    return linkAll(port, {switchOf(record)});
}

int32_t HPart_linkLoaded(tagHPART* part, const LHPAI* record)
{
    HObj_check(part, TYPE_HPART);
    return linkAll(part, {procOf(record->szProcId)});
}

int32_t HEDT_linkLoaded(tagHEDT* edt, const LHEDI* record)
{
    HObj_check(edt, TYPE_HEDT);
    return linkAll(edt, {opsysOf(record)});
}

int32_t HEsoteric_linkLoaded(tagHESOTERIC* esoteric, const LHEGI* record)
{
    HObj_check(esoteric, TYPE_HESOTERIC);
    return linkAll(esoteric, {edtOf(record)});
}

int32_t HCuProc_linkLoaded(tagHCUPROC* attachment, const LHCAI* record)
{
    HObj_check(attachment, TYPE_HCUPROC);
    const Partners p = partnersOf(record);
    return linkAll(attachment, {p.first, p.second});
}

int32_t HCuChpid_linkLoaded(tagHCUCHPID* connection, const LHCOI* record)
{
    HObj_check(connection, TYPE_HCUCHPID);
    const Partners p = partnersOf(record);
    return linkAll(connection, {p.first, p.second});
}

bool LHObj_partnersKnown(const void* record, int32_t lhType)
{
    LOCALASSERT(record != nullptr);
    Partners p{};
    switch (lhType) {
    case LHT_CHI:
        p = partnersOf(static_cast<const LHCHI*>(record));
        break;
    case LHT_COI:
        p = partnersOf(static_cast<const LHCOI*>(record));
        break;
    case LHT_CAI:
        p = partnersOf(static_cast<const LHCAI*>(record));
        break;
    case LHT_DAI:
        p = partnersOf(static_cast<const LHDAI*>(record));
        break;
    case LHT_ODI:
        p = partnersOf(static_cast<const LHODI*>(record));
        break;
    case LHT_EDI:
        p = ownerOf(opsysOf(static_cast<const LHEDI*>(record)));
        break;
    case LHT_EGI:
        p = ownerOf(edtOf(static_cast<const LHEGI*>(record)));
        break;
    case LHT_POI:
        p = ownerOf(switchOf(static_cast<const LHPOI*>(record)));
        break;
    default:
        LOCALASSERT(false);
    }
    return p.first != nullptr && p.second != nullptr;
}

int32_t HDevProc_linkLoaded(tagHDEVPROC* attachment, const LHDAI* record)
{
    HObj_check(attachment, TYPE_HDEVPROC);
    const Partners p = partnersOf(record);
    return linkAll(attachment, {p.first, p.second});
}

int32_t HCS_linkLoaded(tagHCS* css, const LHCSSI* record)
{
    HObj_check(css, TYPE_HCS);
    return linkAll(css, {procOf(record->szProcId)});
}

int32_t HDevOS_linkLoaded(tagHDEVOS* link, const LHODI* record)
{
    HObj_check(link, TYPE_HDEVOS);
    const auto [opsys, device] = partnersOf(record);
    if (opsys == nullptr || device == nullptr)
        return RH_RC_BAD_HOST_DATA;
    HDevOSAttrs attrs;
    HDevOSTemp_attrsFromLHODI(record, &attrs);
    tagHDEVOSTEMP* temp = HDevOSTemp_find(&attrs);
    LOCALASSERT(temp != nullptr);
    return linkAll(link, {opsys, device, temp});
}
