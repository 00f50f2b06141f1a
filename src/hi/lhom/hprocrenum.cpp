// The CHPID renumbering of a processor type, model or support-level change:
// the host proposes new ids, the user may change them, and once the
// processor update went through the model's CHPIDs take them.
#include <algorithm>
#include <cstring>
#include <vector>

#include "hi/hifind.h"
#include "hi/hiframe.h"
#include "hi/hobj.h"
#include "hi/hproc.h"
#include "hi/lhcache.h"
#include "hi/procsupport.h"
#include "hi/rhproc.h"
#include "lhtext.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/undo.h"

namespace {

constexpr int32_t kRenumberTrace = 41200;

// The CHPID records of the last type-change query, kept until the cleanup.
struct Pending {
    bool exists = false;
    std::vector<LHCPI> records;
};

Pending& pending()
{
    static Pending p;
    return p;
}

// The proposed new id of a CHPID record and its side character.
int32_t& proposedId(LHCPI& record)
{
    return record.lField72;
}
char sideOf(const LHCPI& record)
{
    return static_cast<char>(record.lField76);
}

tagHCHPID* findChpid(const LHCPI& record, int32_t id)
{
    char procId[9] = {};
    std::memcpy(procId, record.szProcId, strnlen(record.szProcId, 8));
    return hiHChpid_find(procId, static_cast<uint32_t>(record.ulCssId), static_cast<uint32_t>(id));
}

// The pending records were each found when the host proposed them.
tagHCHPID* chpidOf(const LHCPI& record, int32_t id)
{
    tagHCHPID* chpid = findChpid(record, id);
    LOCALASSERT(chpid != nullptr);
    return chpid;
}

} // namespace

int32_t HProc_getChpidChangesForTypeChange(tagHPROC* proc, const char* newType, const char* newModel,
                                           const char* newSupportLevel, OCL* entries)
{
    LOCALASSERT(!pending().exists);
    LOCALASSERT(entries != nullptr);
    ocl_size(*entries);
    HObj_check(proc, TYPE_HPROC);
    LHPRI record{};
    copyLHText(record.szProcId, proc->szProcId);
    record.ulConfigMode = static_cast<int32_t>(proc->ulConfigMode);
    putLHText(record.szProcUnit, newType);
    putLHText(record.szProcModel, newModel);
    putLHText(record.szSupportLevel, newSupportLevel);
    if (const int32_t rc =
            hiSupportLevelToECLevel(record.szProcUnit, record.szProcModel, record.szSupportLevel, record.szECLevel))
        return rc;
    uint32_t count = 0;
    const uint32_t rc = rhPRI_updateTypeGetDflt(&record, &count);
    if (rc == 0 && count > 0) {
        // Every CHPID is found before anything is kept: one the model lacks
        // makes the host's proposal bad data.
        std::vector<LHCPI> records(count);
        std::vector<tagHCHPID*> chpids;
        for (LHCPI& cpi : records) {
            rhPRI_nextCPI(&cpi);
            chpids.push_back(findChpid(cpi, cpi.ulChpid));
        }
        if (std::find(chpids.begin(), chpids.end(), nullptr) != chpids.end()) {
            obuTrace(kRenumberTrace, __FILE__, __LINE__, "a type change proposing ids for a CHPID of %s not held",
                     proc->szProcId);
            rhPRI_release();
            return static_cast<int32_t>(HI_RC_UNEXPECTED_OBJECT_ID);
        }
        pending().exists = true;
        pending().records = std::move(records);
        for (uint32_t i = 0; i < count; ++i) {
            LHCPI& cpi = pending().records[i];
            tagHCHPID* chpid = chpids[i];
            auto* entry = static_cast<HChpidRenumberEntry*>(op_allocMem(sizeof(HChpidRenumberEntry)));
            entry->chpid = chpid;
            entry->side = sideOf(cpi);
            entry->oldId = static_cast<int32_t>(chpid->ulChpid);
            entry->newId = proposedId(cpi);
            *entries = ocl_add(*entries, reinterpret_cast<intptr_t>(entry));
        }
    }
    // A failed request stays the answer; the release's code only follows a
    // success.
    const int32_t released = rhPRI_release();
    return rc != 0 ? static_cast<int32_t>(rc) : released;
}

int32_t HProc_saveNewHChpidIndices(OCL entries)
{
    const int32_t n = ocl_size(entries);
    if (n == 0)
        return 0;
    // The pending records are the host's: where they disagree with the
    // entries nothing is renumbered.
    bool agree = pending().exists && static_cast<size_t>(n) == pending().records.size();
    for (int32_t i = 0; i < n && agree; ++i) {
        const auto* entry = reinterpret_cast<const HChpidRenumberEntry*>(ocl_at(entries, i));
        HObj_check(entry->chpid, TYPE_HCHPID);
        agree = static_cast<int32_t>(entry->chpid->ulChpid) == entry->oldId &&
                pending().records[static_cast<size_t>(i)].ulChpid == entry->oldId;
    }
    if (!agree) {
        HProc_updateCleanup();
        return static_cast<int32_t>(HI_RC_UNEXPECTED_OBJECT_ID);
    }
    for (int32_t i = 0; i < n; ++i)
        pending().records[static_cast<size_t>(i)].ulNewChpid =
            reinterpret_cast<const HChpidRenumberEntry*>(ocl_at(entries, i))->newId;
    return 0;
}

const LHCPI* HProc_pendingChpidRecords(uint32_t* count)
{
    LOCALASSERT(count != nullptr);
    *count = static_cast<uint32_t>(pending().records.size());
    return pending().records.empty() ? nullptr : pending().records.data();
}

void HChpids_applyRenumbering()
{
    struct Move {
        tagHCHPID* chpid;
        uint32_t newId;
    };
    std::vector<Move> moves;
    // Every CHPID is found by its old id before any takes a new one, so that
    // two that exchange ids never meet a half-renumbered model.
    for (const LHCPI& record : pending().records)
        if (record.ulChpid != record.ulNewChpid)
            moves.push_back({chpidOf(record, record.ulChpid), static_cast<uint32_t>(record.ulNewChpid)});
    for (const Move& move : moves) {
        undo_save(&move.chpid->hdr);
        move.chpid->ulChpid = move.newId;
    }
    lh_clearCaches();
}

void HProc_updateCleanup()
{
    pending() = Pending();
}
