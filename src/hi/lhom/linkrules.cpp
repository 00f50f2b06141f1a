/*
 * Ranks the host object types and holds the constant table that says, for a linkable pair, which
 * fields a link sets. A pair has to be put in linkRank order before linkRule_find can match it;
 * linkRules hands out the whole table for a walk over it. Both tables are built at compile time
 * and stay unchanged, so the pointers returned remain valid for the whole run and need no release.
 */
#include "linkrules.h"

#include <cstddef>
#include <iterator>

#include "objs/records.h"

namespace {

// The position gives the rank, so moving an entry can change which type of a pair comes first. The
// affected rows of kRules must then swap their two types and their LINKF_MEMBER_FIRST flag to
// match.
constexpr uint32_t kRankOrder[] = {
    TYPE_HPROC,  TYPE_HCS,        TYPE_HPART,      TYPE_HCHPIDPART, TYPE_HCHPID, TYPE_HSWITCH, TYPE_HSWITCHCONFIG,
    TYPE_HPORT,  TYPE_HCUCHPID,   TYPE_HCUPROC,    TYPE_HCU,        TYPE_HOPSYS, TYPE_HEDT,    TYPE_HESOTERIC,
    TYPE_HDEVOS, TYPE_HDEVOSTEMP, TYPE_HDEVOSPARM, TYPE_HDEVPROC,   TYPE_HDEV,
};

// A field's offset in its record; every host record is smaller than 64 KiB.
#define F(record, field) static_cast<uint16_t>(offsetof(record, field))
// Zero could not mark an absent field, being the offset of a record's first member. In a record
// below 64 KiB no field can start at 0xFFFF.
constexpr uint16_t NONE = LINK_NO_FIELD;

// Reference links: member's reference, owner's array, its continuation.
constexpr LinkRule ref(uint32_t first, uint32_t second, uint8_t flags, uint16_t reference, uint16_t array,
                       uint16_t continuation = NONE, uint16_t cssId = NONE)
{
    return {first, second, LINK_REFERENCE, flags, reference, array, continuation, NONE, cssId};
}

// Neither side of a set link has a reference field, so ref stays NONE; both arrays are needed to
// make or undo it.
constexpr LinkRule set(uint32_t first, uint32_t second, uint8_t flags, uint16_t array, uint16_t continuation,
                       uint16_t otherArray)
{
    return {first, second, LINK_SET, flags, NONE, array, continuation, otherArray, NONE};
}

// Rows name their types in rank order, whichever of the two is the member. TYPE_HCUPROC has rank
// 10 and TYPE_HCU 11, so that row starts with the member and carries LINKF_MEMBER_FIRST.
constexpr LinkRule kRules[] = {
    ref(TYPE_HPROC, TYPE_HCHPID, LINKF_XMP_CSS, F(tagHCHPID, lpChpidProc), F(tagHPROC, vlaHChpids), NONE,
        F(tagHCHPID, ulCssId)),
    ref(TYPE_HPROC, TYPE_HCUPROC, LINKF_XMP_CSS, F(tagHCUPROC, lpHProc), F(tagHPROC, vlaHCuProcs), NONE,
        F(tagHCUPROC, ulCssId)),
    ref(TYPE_HPROC, TYPE_HDEVPROC, LINKF_XMP_CSS, F(tagHDEVPROC, lpHProc), F(tagHPROC, vlaHDevProcs),
        F(tagHPROC, vlaHDevProcs2), F(tagHDEVPROC, ulCssId)),
    ref(TYPE_HPROC, TYPE_HPART, LINKF_XMP_CSS | LINKF_UNIQUE, F(tagHPART, lpHProc), F(tagHPROC, vlaHParts), NONE,
        F(tagHPART, ulCssId)),
    ref(TYPE_HPROC, TYPE_HCS, LINKF_UNIQUE | LINKF_SORT_CSS, F(tagHCS, lpHProc), F(tagHPROC, vlaHCSs)),
    ref(TYPE_HPART, TYPE_HCHPIDPART, 0, F(tagHCHPIDPART, lpHPart), F(tagHPART, vlaHChpidParts)),
    set(TYPE_HPART, TYPE_HDEV, 0, F(tagHPART, vlaHDevs), F(tagHPART, vlaHDevs2), F(tagHDEV, vlaHParts)),
    ref(TYPE_HCHPIDPART, TYPE_HCHPID, LINKF_MEMBER_FIRST, F(tagHCHPIDPART, lpHChpid), F(tagHCHPID, vlaHChpidParts)),
    {TYPE_HCHPID, TYPE_HCHPID, LINK_PARTNERS, LINKF_CF_TYPES, F(tagHCHPID, lpHChpidCF), NONE, NONE, NONE, NONE},
    ref(TYPE_HCHPID, TYPE_HPORT, LINKF_MEMBER_FIRST, F(tagHCHPID, lpHPort), F(tagHPORT, vlaHChpids)),
    ref(TYPE_HCHPID, TYPE_HCUCHPID, 0, F(tagHCUCHPID, lpHChpid), F(tagHCHPID, vlaHCuChpids)),
    {TYPE_HCHPID, TYPE_HDEV, LINK_CF_DEVICE, 0, NONE, F(tagHCHPID, vlaCFHDevs), NONE, NONE, NONE},
    ref(TYPE_HSWITCH, TYPE_HPORT, 0, F(tagHPORT, lpHSwitch), F(tagHSWITCH, vlaHPorts)),
    ref(TYPE_HSWITCH, TYPE_HSWITCHCONFIG, 0, F(tagHSWITCHCONFIG, lpHSwitch), F(tagHSWITCH, vlaHSwitchConfigs)),
    {TYPE_HPORT, TYPE_HPORT, LINK_PARTNERS, 0, F(tagHPORT, lpHPortPartner), NONE, NONE, NONE, NONE},
    set(TYPE_HPORT, TYPE_HCU, LINKF_PROBE_FIRST, F(tagHPORT, vlaHCus), NONE, F(tagHCU, vlaHPorts)),
    ref(TYPE_HCUCHPID, TYPE_HCU, LINKF_MEMBER_FIRST, F(tagHCUCHPID, lpHCu), F(tagHCU, vlaHCuChpids)),
    ref(TYPE_HCUPROC, TYPE_HCU, LINKF_MEMBER_FIRST, F(tagHCUPROC, lpHCu), F(tagHCU, vlaHCuProcs)),
    set(TYPE_HCU, TYPE_HDEV, 0, F(tagHCU, vlaHDevs), NONE, F(tagHDEV, vlaHCus)),
    ref(TYPE_HOPSYS, TYPE_HEDT, 0, F(tagHEDT, lpHOpsys), F(tagHOPSYS, vlaHEDTs)),
    ref(TYPE_HOPSYS, TYPE_HDEVOS, 0, F(tagHDEVOS, lpHOpsys), F(tagHOPSYS, vlaHDevOSs), F(tagHOPSYS, vlaHDevOSs2)),
    ref(TYPE_HEDT, TYPE_HESOTERIC, 0, F(tagHESOTERIC, lpHEDT), F(tagHEDT, vlaHEsoterics)),
    set(TYPE_HESOTERIC, TYPE_HDEV, 0, F(tagHESOTERIC, vlaHDevs), F(tagHESOTERIC, vlaHDevs2), F(tagHDEV, vlaHEsoterics)),
    ref(TYPE_HDEVOS, TYPE_HDEV, LINKF_MEMBER_FIRST | LINKF_DEVOS_REPAIR, F(tagHDEVOS, lpHDev),
        F(tagHDEV, vlaDevOpsysLinks)),
    {TYPE_HDEVOS, TYPE_HDEVOSTEMP, LINK_TEMPLATE_COUNT, 0, F(tagHDEVOS, lpHDevOSTemp), NONE, NONE, NONE, NONE},
    {TYPE_HDEVOSTEMP, TYPE_HDEVOSPARM, LINK_TEMPLATE_PARM, 0, NONE, F(tagHDEVOSTEMP, vlaHDevOSParms), NONE, NONE, NONE},
    ref(TYPE_HDEVPROC, TYPE_HDEV, LINKF_MEMBER_FIRST, F(tagHDEVPROC, lpHDev), F(tagHDEV, vlaHDevProcs)),
};
// Adding or dropping a row stops the build until this number is changed too.
static_assert(std::size(kRules) == 27);

#undef F

} // namespace

// The index is raised by one to keep 0 free for unranked types: TYPE_HPROC at index 0 gives 1,
// TYPE_HDEV at index 18 gives 19.
uint32_t linkRank(uint32_t type)
{
    for (size_t i = 0; i < std::size(kRankOrder); ++i) {
        if (kRankOrder[i] == type)
            return static_cast<uint32_t>(i + 1);
    }
    return 0;
}

// The swapped pair is not tried: TYPE_HPART with TYPE_HDEV finds a rule, TYPE_HDEV with TYPE_HPART
// gives null.
const LinkRule* linkRule_find(uint32_t firstType, uint32_t secondType)
{
    for (const LinkRule& rule : kRules) {
        if (rule.firstType == firstType && rule.secondType == secondType)
            return &rule;
    }
    return nullptr;
}

const LinkRule* linkRules(uint32_t* count)
{
    *count = static_cast<uint32_t>(std::size(kRules));
    return kRules;
}
