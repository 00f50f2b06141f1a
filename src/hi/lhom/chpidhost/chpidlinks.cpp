/*
 * Gives the CHPID host operations type-checked access to objects held in lists, builds records for
 * the host, and maintains the model's partition links. Links come in two steps: partitionLink()
 * prepares a record for a partition, and fillPartitionLinks() loads those that fit a given CHPID
 * instance into the model.
 */
#include "chpidlinks.h"

#include <cstring>

#include "hi/hchpid.h"
#include "hi/hilink.h"
#include "hi/hiuow.h"
#include "hi/hobj.h"
#include "hi/rhhrb.h"
#include "lhtext.h"
#include "objs/fatal.h"
#include "objs/lebytes.h"
#include "objs/vla.h"

namespace {

// The first path entry of a list record: its code, then its number at
// ulKeyNr.
constexpr uint32_t CX2_PATH_CODE = 28;
constexpr uint32_t CX2_LISTED_ENTRIES = 4;

} // namespace

namespace chpidhost {

tagHCHPID* chpidAt(OCL list, int32_t i)
{
    return reinterpret_cast<tagHCHPID*>(HObj_check(reinterpret_cast<void*>(ocl_at(list, i)), TYPE_HCHPID));
}

tagHPART* partitionAt(OCL list, int32_t i)
{
    return reinterpret_cast<tagHPART*>(HObj_check(reinterpret_cast<void*>(ocl_at(list, i)), TYPE_HPART));
}

const tagHPROC* procOf(const tagHCHPID* chpid)
{
    return reinterpret_cast<const tagHPROC*>(
        HObj_check(reinterpret_cast<const tagHCHPID*>(HObj_check(chpid, TYPE_HCHPID))->lpChpidProc, TYPE_HPROC));
}

PartitionLink partitionLink(uint32_t chpidId, tagHPART* partition, uint32_t linkType)
{
    HObj_check(partition, TYPE_HPART);
    const auto* proc = reinterpret_cast<const tagHPROC*>(HObj_check(partition->lpHProc, TYPE_HPROC));
    PartitionLink link{{}, partition};
    link.record.ulChpid = static_cast<int32_t>(chpidId);
    copyLHText(link.record.szProcId, proc->szProcId);
    copyLHText(link.record.szPartName, partition->szName);
    link.record.ulLinkType = static_cast<int32_t>(linkType);
    link.record.ulCssId = static_cast<int32_t>(partition->ulCssId);
    return link;
}

ChpidList::ChpidList(const char* procId, uint32_t cssId, const std::vector<uint32_t>& chpidIds)
{
    // The structure already holds four entries, so only ids beyond them add space: six ids add
    // two, three add none. The zero-filled words keep the record aligned for uint32_t and leave
    // unset fields at zero.
    const size_t extra = chpidIds.size() > CX2_LISTED_ENTRIES ? chpidIds.size() - CX2_LISTED_ENTRIES : 0;
    words_.assign((sizeof(LHCX2) + extra * sizeof(LHCX2ENTRY)) / sizeof(uint32_t), 0);
    auto* list = reinterpret_cast<LHCX2*>(words_.data());
    std::memcpy(list->szType, "CX2", 3);
    list->lObjCode = HRB_CHPID;
    putLHText(list->szKey, procId);
    le_put32(reinterpret_cast<uint8_t*>(list) + CX2_PATH_CODE, HRB_CSS);
    list->ulKeyNr = cssId;
    list->ulCount = static_cast<uint32_t>(chpidIds.size());
    for (size_t i = 0; i < chpidIds.size(); ++i)
        list->aEntries[i].ulNr = chpidIds[i];
}

void clearPartitionLinks(tagHCHPID* instance)
{
    HObj_check(instance, TYPE_HCHPID);
    // Unlinking shrinks the array, so index 0 is taken each time until it is empty. Both ends are
    // unlinked before the link is destroyed, as they refer to it.
    while (vla_size(instance->vlaHChpidParts) > 0) {
        auto* link = reinterpret_cast<tagHCHPIDPART*>(
            HObj_check(reinterpret_cast<void*>(vla_get(instance->vlaHChpidParts, 0)), TYPE_HCHPIDPART));
        HObjs_unlink(link, link->lpHPart);
        HObjs_unlink(link, instance);
        HChpidPart_destroy(link);
    }
}

// The links may cover several CSSs; those of another CSS than the instance's are skipped, and the
// id in the record copy is replaced by the instance's. On a failing code the links joined so far
// stay in place.
int32_t fillPartitionLinks(tagHCHPID* instance, const std::vector<PartitionLink>& links)
{
    HObj_check(instance, TYPE_HCHPID);
    for (const PartitionLink& link : links) {
        if (link.partition->ulCssId != instance->ulCssId)
            continue;
        LHCHI record = link.record;
        record.ulChpid = static_cast<int32_t>(instance->ulChpid);
        if (const int32_t rc = HChpidPart_loadAndLink(&record, instance, link.partition))
            return rc;
    }
    return 0;
}

int32_t beginChange()
{
    return static_cast<int32_t>(hiUOWBeginHOMUpdate());
}

} // namespace chpidhost
