// A processor's partitions, channel subsystems and CHPIDs read again from
// the host, the maximum-values update, and the processor-level texts.
#include <cstring>

#include "hi/hchpid.h"
#include "hi/hifind.h"
#include "hi/hiframe.h"
#include "hi/hilink.h"
#include "hi/hirefresh.h"
#include "hi/hlinkloaded.h"
#include "hi/hobj.h"
#include "hi/hpart.h"
#include "hi/hproc.h"
#include "hi/lhcache.h"
#include "hi/procsupport.h"
#include "hi/rhcalls.h"
#include "hi/rhchpid.h"
#include "hi/rhiocp.h"
#include "hi/rhproc.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/oglobals.h"
#include "objs/vla.h"

namespace {

constexpr int32_t kReloadTrace = 41200;

tagHPROC* checkedProc(tagHPROC* proc)
{
    return reinterpret_cast<tagHPROC*>(HObj_check(proc, TYPE_HPROC));
}

template <typename Record> Record* nextSlot(LLCache* cache)
{
    ROItem* item = ll_newRecord(cache);
    LOCALASSERT(item != nullptr && cache->recordSize >= sizeof(Record));
    return static_cast<Record*>(item->lpLHObj);
}

// A partition hangs on its processor only where the type and model have a
// fixed hardware system area: one the host sends for another, or for a CSS
// the processor lacks, is its bad data. Not yet linked, it was made by this
// load and goes again.
int32_t linkPartition(tagHPART* part, tagHPROC* proc)
{
    if (vla_findObjIndex(proc->vlaHParts, reinterpret_cast<intptr_t>(part)) >= 0)
        return 0;
    bool fixed = false;
    int32_t rc = hiProcSupportsFixedHSA(proc->szProcUnit, proc->szProcModel, &fixed);
    if (rc == 0 && !fixed) {
        obuTrace(kReloadTrace, __FILE__, __LINE__, "partition %s of processor %s without a fixed system area",
                 part->szName, proc->szProcId);
        rc = static_cast<int32_t>(HI_RC_UNEXPECTED_OUTPUT);
    }
    if (rc == 0)
        rc = HObjs_link(part, proc);
    if (rc != 0)
        HPart_destroy(part);
    return rc;
}

std::string idOf(const char (&field)[9])
{
    return std::string(field, strnlen(field, 8));
}

} // namespace

int32_t hiHProc_reloadHParts(tagHPROC* proc)
{
    checkedProc(proc);
    uint32_t count = 0;
    int32_t rc = static_cast<int32_t>(rhPAI_all(proc->szProcId, &count));
    for (uint32_t i = 0; rc == 0 && i < count; ++i) {
        auto* record = nextSlot<LHPAI>(&lhPAICache);
        rc = rhPAI_next(record);
        tagHPART* part = nullptr;
        if (rc == 0)
            rc = HPart_updateFromLHPAI(&part, record);
        if (rc == 0)
            rc = linkPartition(part, proc);
    }
    LOCALASSERT(rhPAI_release() == 0);
    return rc;
}

namespace {

// The host's channel subsystems of the object, when it is a processor, each
// into a new cache slot and its host object; with `link` one not yet linked
// joins the processor. The first failing code, else 0.
int32_t readCss(void* hobj, bool link)
{
    uint32_t count = 0;
    int32_t rc = 0;
    if (HObj_check(hobj)->hdr.type == TYPE_HPROC) {
        auto* proc = static_cast<tagHPROC*>(hobj);
        rc = static_cast<int32_t>(rhCSS_all(proc->szProcId, &count));
        for (uint32_t i = 0; !rh_failed(rc) && i < count; ++i) {
            auto* record = nextSlot<LHCSSI>(&lhCSSCache);
            rc = rhCSS_next(record);
            tagHCS* css = nullptr;
            if (!rh_failed(rc))
                rc = HCS_updateFromLHCSS(&css, record);
            if (link && !rh_failed(rc) && vla_findObjIndex(proc->vlaHCSs, reinterpret_cast<intptr_t>(css)) < 0)
                rc = HObjs_link(css, proc);
        }
    }
    LOCALASSERT(rhCSS_release() == 0);
    return rc;
}

} // namespace

int32_t hiHProc_reloadCss(tagHPROC* proc)
{
    return readCss(proc, true);
}

int32_t hiRefreshCSS(void* hobj)
{
    return readCss(hobj, false);
}

int32_t HProc_refreshChpids(const char* procId)
{
    LOCALASSERT(procId != nullptr);
    uint32_t count = 0;
    int32_t rc = static_cast<int32_t>(rhCPI_all(procId, &count));
    for (uint32_t i = 0; rc == 0 && i < count; ++i) {
        auto* record = nextSlot<LHCPI>(&lhCPICache);
        uint32_t groups = 0;
        rhCPI_nextCPI(record, &groups);
        tagHCHPID* chpid = nullptr;
        rc = HChpid_updateFromLHCPI(&chpid, record);
    }
    rhCPI_release();
    return rc;
}

namespace {

union MaxOutRecord {
    LHPRI pri;
    LHPAI pai;
    LHCSSI css;
};

// The processor's container of the CSS id as HProc_getHCP finds it, or
// null where it has none of that id.
tagHCP* containerOf(tagHPROC* proc, uint32_t cssId)
{
    if (vla_size(proc->vlaHCSs) == 0)
        return reinterpret_cast<tagHCP*>(proc);
    for (int32_t i = 0, n = vla_size(proc->vlaHCSs); i < n; ++i)
        if (reinterpret_cast<tagHCS*>(vla_get(proc->vlaHCSs, i))->ulCssId == cssId)
            return reinterpret_cast<tagHCP*>(vla_get(proc->vlaHCSs, i));
    return nullptr;
}

// One returned record loaded; a record naming a processor or CSS the model
// lacks, or of a type the update does not return, is the host's fault.
int32_t loadMaxOutRecord(int32_t type, MaxOutRecord& record, OCL* added)
{
    switch (type) {
    case LHT_PRI: {
        tagHPROC* proc = hiHProc_find(idOf(record.pri.szProcId).c_str());
        if (proc == nullptr)
            return static_cast<int32_t>(HI_RC_UNEXPECTED_OBJECT_ID);
        return HProc_updateFromLHPRI(&proc, &record.pri);
    }
    case LHT_PAI: {
        const std::string procId = idOf(record.pai.szProcId);
        const auto cssId = static_cast<uint32_t>(record.pai.ulCssId);
        tagHPROC* proc = hiHProc_find(procId.c_str());
        if (proc == nullptr || containerOf(proc, cssId) == nullptr)
            return static_cast<int32_t>(HI_RC_UNEXPECTED_OBJECT_ID);
        tagHPART* part = hiHPart_find(procId.c_str(), cssId, idOf(record.pai.szName).c_str(),
                                      static_cast<uint32_t>(record.pai.ulImageNum));
        const bool isNew = part == nullptr;
        int32_t rc = HPart_updateFromLHPAI(&part, &record.pai);
        setChanged(1);
        if (rc == 0 && isNew) {
            rc = HPart_linkLoaded(part, &record.pai);
            *added = ocl_add(*added, reinterpret_cast<intptr_t>(part));
        }
        return rc;
    }
    case LHT_CSS: {
        tagHPROC* proc = hiHProc_find(idOf(record.css.szProcId).c_str());
        if (proc == nullptr)
            return static_cast<int32_t>(HI_RC_UNEXPECTED_OBJECT_ID);
        tagHCS* css = nullptr;
        for (int32_t i = 0, n = vla_size(proc->vlaHCSs); i < n && css == nullptr; ++i) {
            auto* candidate = reinterpret_cast<tagHCS*>(vla_get(proc->vlaHCSs, i));
            if (candidate->ulCssId == static_cast<uint32_t>(record.css.ulCssId))
                css = candidate;
        }
        const bool isNew = css == nullptr;
        int32_t rc = HCS_updateFromLHCSS(&css, &record.css);
        setChanged(1);
        if (rc == 0 && isNew) {
            rc = HCS_linkLoaded(css, &record.css);
            *added = ocl_add(*added, reinterpret_cast<intptr_t>(css));
        }
        return rc;
    }
    default:
        return static_cast<int32_t>(HI_RC_UNEXPECTED_OUTPUT);
    }
}

} // namespace

int32_t hiHProcMaxOut(OCL* added)
{
    LOCALASSERT(added != nullptr);
    int32_t rc = static_cast<int32_t>(rhPRI_maxout());
    MaxOutRecord record;
    while (rc == 0) {
        int32_t type = 0;
        std::memset(&record, 0, sizeof record);
        const int32_t next = rhCpy_next(&type, &record, sizeof record);
        if (next == -1)
            break;
        if (next == -2)
            continue;
        if (next != 0) {
            rc = next;
            break;
        }
        // What was loaded before a failing record stays in the unit; its
        // backout takes it back.
        rc = loadMaxOutRecord(type, record, added);
    }
    rhCpy_release();
    return rc;
}

int32_t HProc_getRUSK(const char* procId, uint8_t** text)
{
    const auto rc = static_cast<int32_t>(rhCPI_getRUSK(procId, text));
    rhCPI_release();
    return rc;
}

int32_t HProc_putRUSK(const char* procId, const uint8_t* input, uint8_t** output)
{
    return static_cast<int32_t>(rhCPI_putRUSK(procId, input, output));
}

int32_t HProc_getWWPN(const char* procId, uint8_t** text)
{
    const auto rc = static_cast<int32_t>(rhCPI_getWWPN(procId, text));
    rhCPI_release();
    return rc;
}

int32_t hi_create_rusk(const char* procId, const char* dataSetName, const char* title, int32_t optionA,
                       int32_t standAlone, int32_t returnText, uint8_t** text)
{
    return static_cast<int32_t>(rhOCI_createRUSK(procId, dataSetName, title, optionA, standAlone, returnText, text));
}

int32_t hi_create_io_statements(const char* name, const char* dataSetName, int32_t optionA, int32_t optionB,
                                int32_t returnText, uint32_t kind, uint8_t** text)
{
    return static_cast<int32_t>(rhVBI_createIO_statements(name, dataSetName, optionA, optionB, returnText, kind, text));
}

int32_t hi_migrate_io_statements(const char* dataSetName, const char* name, const char* oneCharacter,
                                 const char* secondName, const char* thirdName, int32_t optionA, int32_t optionB,
                                 uint32_t kind, const uint8_t* input, uint8_t** output)
{
    return static_cast<int32_t>(rhMGI_migrateIO_statements(dataSetName, name, oneCharacter, secondName, thirdName,
                                                           optionA, optionB, kind, input, output));
}
