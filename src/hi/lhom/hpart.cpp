#include "hi/hpart.h"

#include <cstdio>
#include <cstring>

#include "hi/hchpid.h"
#include "hi/hhobj.h"
#include "hi/hobj.h"
#include "hi/hobjload.h"
#include "hi/hproc.h"
#include "hostname.h"
#include "lhtext.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/kwbctype.h"
#include "objs/vla.h"

namespace {

constexpr uint32_t PART_NUMBER_GIVEN = 'Y';
constexpr uint32_t LINK_CANDIDATE = 1;
constexpr uint32_t LINK_ACCESS = 2;
constexpr uint32_t ALL_PART_NUMBERS = 0x7FFFFFFF;
constexpr int32_t TRACE_PART_NUMBER = 10000;

tagHPART* checkedPart(const void* part)
{
    return reinterpret_cast<tagHPART*>(HObj_check(part, TYPE_HPART));
}

tagHPART* partAt(const tagVLA* list, int32_t index)
{
    return checkedPart(reinterpret_cast<void*>(vla_get(list, index)));
}

tagHOBJ* saveNewPart(const void* record)
{
    const auto* r = static_cast<const LHPAI*>(record);
    return reinterpret_cast<tagHOBJ*>(HPart_saveNew(r->szProcId, static_cast<uint32_t>(r->ulCssId), r->szName));
}

void copyPart(tagHOBJ* object, const void* lh)
{
    auto* p = reinterpret_cast<tagHPART*>(object);
    const auto* r = static_cast<const LHPAI*>(lh);
    copyLHText(p->szName, r->szName);
    p->eImageNumPresent = static_cast<uint32_t>(r->eImageNumPresent);
    p->ulImageNum = static_cast<uint32_t>(r->ulImageNum);
    copyLHText(p->szUsage, r->szUsage);
    copyLHText(p->szDescription, r->szDescription);
}

constexpr HObjLoader kPartLoader = {TYPE_HPART, LHT_PAI, saveNewPart, copyPart};

// Appends the partitions of the CHPID's links of the type, in link order;
// the number of such links.
int32_t collectParts(tagHCHPID* chpid, uint32_t linkType, OCL* set)
{
    HObj_check(chpid, TYPE_HCHPID);
    int32_t found = 0;
    for (int32_t i = 0, n = vla_size(chpid->vlaHChpidParts); i < n; ++i) {
        auto* link = reinterpret_cast<tagHCHPIDPART*>(
            HObj_check(reinterpret_cast<void*>(vla_get(chpid->vlaHChpidParts, i)), TYPE_HCHPIDPART));
        if (link->ulLinkType != linkType)
            continue;
        ++found;
        if (set != nullptr)
            *set = ocl_add(*set, reinterpret_cast<intptr_t>(checkedPart(link->lpHPart)));
    }
    return found;
}

// The same over the CHPID and then its instance in every other channel
// subsystem of its mask.
int32_t collectPartsAllInstances(tagHCHPID* chpid, uint32_t linkType, OCL* set)
{
    int32_t found = collectParts(chpid, linkType, set);
    for (uint32_t css = 0; css < CSS_COUNT; ++css) {
        if (css == chpid->ulCssId || (chpid->bCssMask & (0x80u >> css)) == 0)
            continue;
        tagHCHPID* instance = HChpid_instanceInCSS(chpid, css);
        if (instance != nullptr && instance != chpid)
            found += collectParts(instance, linkType, set);
    }
    return found;
}

int32_t setSize(tagHCHPID* chpid, uint32_t linkType, OCL* set, bool allInstances)
{
    LOCALASSERT(set != nullptr);
    ocl_size(*set);
    if (allInstances)
        collectPartsAllInstances(chpid, linkType, set);
    else
        collectParts(chpid, linkType, set);
    return ocl_size(*set);
}

// Appends the CHPIDs of the partition's links of the type, in link order.
void collectPartChpids(tagHPART* part, uint32_t linkType, OCL* set)
{
    LOCALASSERT(set != nullptr);
    ocl_size(*set);
    for (int32_t i = 0, n = vla_size(checkedPart(part)->vlaHChpidParts); i < n; ++i) {
        auto* link = reinterpret_cast<tagHCHPIDPART*>(
            HObj_check(reinterpret_cast<void*>(vla_get(part->vlaHChpidParts, i)), TYPE_HCHPIDPART));
        if (link->ulLinkType == linkType)
            *set = ocl_add(*set, reinterpret_cast<intptr_t>(HObj_check(link->lpHChpid, TYPE_HCHPID)));
    }
}

} // namespace

int32_t HPart_candidateHChpidSet(tagHPART* part, OCL* set)
{
    collectPartChpids(part, LINK_CANDIDATE, set);
    return ocl_size(*set);
}

int32_t HPart_accessHChpidSet(tagHPART* part, OCL* set)
{
    collectPartChpids(part, LINK_ACCESS, set);
    return 0;
}

int32_t HPart_accessAsNew(const char* partName, const char* procId, uint32_t cssId, HHObj** out)
{
    LOCALASSERT(partName != nullptr && procId != nullptr && out != nullptr);
    HHObj* handle = HHObj_create(TYPE_HPART, sizeof(LHPAI));
    auto* record = static_cast<LHPAI*>(handle->lpLHObj);
    std::snprintf(record->szName, sizeof record->szName, "%s", partName);
    std::snprintf(record->szProcId, sizeof record->szProcId, "%s", procId);
    record->ulCssId = static_cast<int32_t>(cssId);
    *out = handle;
    return 0;
}

tagHPART* HPart_saveNew(const char*, uint32_t cssId, const char* partName)
{
    LOCALASSERT(partName != nullptr);
    auto* part = reinterpret_cast<tagHPART*>(HObj_saveNew(TYPE_HPART));
    std::snprintf(part->szName, sizeof part->szName, "%s", partName);
    part->ulCssId = cssId;
    return part;
}

int32_t HPart_updateFromLHPAI(tagHPART** part, const LHPAI* record)
{
    LOCALASSERT(part != nullptr && record != nullptr);
    auto* object = reinterpret_cast<tagHOBJ*>(*part);
    const int32_t rc = HObj_updateFromLH(&object, kPartLoader, record);
    *part = reinterpret_cast<tagHPART*>(object);
    return rc;
}

int32_t HPart_destroy(tagHPART* part)
{
    if (part == nullptr)
        return 0;
    checkedPart(part);
    return HObj_destroy(part);
}

int32_t HProc_HPartSet(tagHPROC* proc, OCL* set)
{
    LOCALASSERT(set != nullptr);
    return vla_copyToOcl(reinterpret_cast<tagHPROC*>(HObj_check(proc, TYPE_HPROC))->vlaHParts, set);
}

int32_t HCS_HPartCount(tagHCS* css)
{
    HObj_check(css, TYPE_HCS);
    tagHPROC* proc = reinterpret_cast<tagHPROC*>(HObj_check(css->lpHProc, TYPE_HPROC));
    int32_t count = 0;
    for (int32_t i = 0, n = vla_size(proc->vlaHParts); i < n; ++i)
        count += partAt(proc->vlaHParts, i)->ulCssId == css->ulCssId ? 1 : 0;
    return count;
}

int32_t HChpid_candidateHPartSet(tagHCHPID* chpid, OCL* set)
{
    return setSize(chpid, LINK_CANDIDATE, set, false);
}
int32_t HChpid_accessHPartSet(tagHCHPID* chpid, OCL* set)
{
    return setSize(chpid, LINK_ACCESS, set, false);
}
int32_t HChpid_candidateHPartCount(tagHCHPID* chpid)
{
    return collectParts(chpid, LINK_CANDIDATE, nullptr);
}
int32_t HChpid_accessHPartCount(tagHCHPID* chpid)
{
    return collectParts(chpid, LINK_ACCESS, nullptr);
}
int32_t HChpid_candidateHPartSetAllInstances(tagHCHPID* chpid, OCL* set)
{
    return setSize(chpid, LINK_CANDIDATE, set, true);
}
int32_t HChpid_accessHPartSetAllInstances(tagHCHPID* chpid, OCL* set)
{
    return setSize(chpid, LINK_ACCESS, set, true);
}
int32_t HChpid_candidateHPartCountAllInstances(tagHCHPID* chpid)
{
    return collectPartsAllInstances(chpid, LINK_CANDIDATE, nullptr);
}
int32_t HChpid_accessHPartCountAllInstances(tagHCHPID* chpid)
{
    return collectPartsAllInstances(chpid, LINK_ACCESS, nullptr);
}

uint32_t HCP_getFreePartNumsMask(tagHCP* container, tagHPART* partitionToReplace)
{
    const uint32_t cssId = HCP_getCSId(container);
    const bool oneCss = !HCP_isHProc(container);
    tagHPROC* proc = HCP_getHProc(container);
    uint32_t mask = ALL_PART_NUMBERS;
    for (int32_t i = 0, n = vla_size(proc->vlaHParts); i < n; ++i) {
        tagHPART* part = partAt(proc->vlaHParts, i);
        if (oneCss && part->ulCssId != cssId)
            continue;
        if (part->eImageNumPresent != PART_NUMBER_GIVEN)
            return 1;
        // The number came from the host: one outside 1..15 holds none of
        // the numbers a user may choose, so it frees or takes nothing.
        if (part->ulImageNum < 1 || part->ulImageNum > 15) {
            obuTrace(TRACE_PART_NUMBER, __FILE__, __LINE__, "partition %s: number %lu outside 1..15 passed over",
                     part->szName, static_cast<unsigned long>(part->ulImageNum));
            continue;
        }
        if (!HPart_isAllowedForReplacement(part, partitionToReplace))
            mask &= ~(1u << part->ulImageNum);
    }
    return mask;
}

bool HPart_isAllowedForReplacement(const tagHPART* part, const tagHPART* candidate)
{
    return HPart_isReserved(part) && part != candidate;
}

bool HPart_IdIsValid(char* text)
{
    LOCALASSERT(text != nullptr);
    return hiNameIsValid(text, false);
}

bool HPart_IdIsInvalid(const char* text)
{
    LOCALASSERT(text != nullptr);
    if (text[0] == '\0' || std::strcmp(text, "*") == 0)
        return false;
    if (kwb_isdigit(text[0]))
        return true;
    for (const char* c = text; *c != '\0'; ++c) {
        const bool national = *c == '@' || *c == '#' || *c == '$';
        if (!national && (kwb_ispunct(*c) || kwb_iscntrl(*c) || kwb_isspace(*c)))
            return true;
    }
    return false;
}

int32_t HPart_allSet(OCL* set)
{
    return HObj_allSet(TYPE_HPART, set);
}

int32_t HCP_HPartSet(tagHCP* container, OCL* set)
{
    LOCALASSERT(set != nullptr);
    uint32_t cssId = HCP_getCSId(container);
    tagHPROC* proc = HCP_getHProc(container);
    for (int32_t i = 0, n = vla_size(proc->vlaHParts); i < n; ++i) {
        auto* part =
            reinterpret_cast<tagHPART*>(HObj_check(reinterpret_cast<void*>(vla_get(proc->vlaHParts, i)), TYPE_HPART));
        if (part->ulCssId == cssId)
            *set = ocl_add(*set, reinterpret_cast<intptr_t>(part));
    }
    return ocl_size(*set);
}

tagHCP* HPart_getHCP(tagHPART* part)
{
    HObj_check(part, TYPE_HPART);
    return HProc_getHCP(part->lpHProc, part->ulCssId);
}

bool HPart_isReserved(const tagHPART* part)
{
    HObj_check(part, TYPE_HPART);
    return std::strcmp(part->szName, "*") == 0;
}

void HPart_substituteName(const tagHPART* part, char (&name)[HPART_SUBSTITUTE_SIZE])
{
    HObj_check(part, TYPE_HPART);
    HPart_substituteNameOf(part->ulImageNum, name);
}

void HPart_substituteNameOf(uint32_t imageNum, char (&name)[HPART_SUBSTITUTE_SIZE])
{
    char digits[9];
    std::snprintf(digits, sizeof digits, "%x", imageNum);
    name[0] = '\xFF';
    name[1] = '\xFF';
    name[2] = '0';
    name[3] = digits[0];
    name[4] = '\0';
}
