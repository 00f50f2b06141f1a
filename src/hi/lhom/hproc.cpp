/*
 * Holds the processor objects of the model: loads them from LHPRI host records, writes them back
 * into such records, creates new ones through the host and answers what a processor supports.
 * Creation runs as a host update whose reply is loaded into the model, after which the new object
 * is looked up by its id. Capability questions go to the host where possible and otherwise fall
 * back on what the object itself shows. The OXIM answer is kept on the processor with a flag
 * telling whether it is known, and loading a changed type, model or support level clears that
 * flag.
 */
#include "hi/hproc.h"

#include <cstdio>
#include <cstring>

#include "hi/hhobj.h"
#include "hi/hifind.h"
#include "hi/hiframe.h"
#include "hi/hiimpupd.h"
#include "hi/hiuow.h"
#include "hi/hobj.h"
#include "hi/hobjload.h"
#include "hi/lhreply.h"
#include "hi/procsupport.h"
#include "hi/rhproc.h"
#include "hostname.h"
#include "lhtext.h"
#include "objs/fatal.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/undo.h"
#include "objs/vla.h"

namespace {

// Compared with the whole eMultiCSS value, which copyProc widens from the record's indicator.
constexpr uint32_t MULTI_CSS = 'Y';

const tagHPROC* checkedProc(const tagHPROC* proc)
{
    return reinterpret_cast<const tagHPROC*>(HObj_check(proc, TYPE_HPROC));
}

tagHOBJ* saveNewProc(const void* record)
{
    return reinterpret_cast<tagHOBJ*>(HProc_saveNew(static_cast<const LHPRI*>(record)->szProcId));
}

// The OXIM fields are not part of the record and stay as they are; HProc_updateFromLHPRI decides
// beforehand whether they still hold.
void copyProc(tagHOBJ* object, const void* lh)
{
    auto* p = reinterpret_cast<tagHPROC*>(object);
    const auto* r = static_cast<const LHPRI*>(lh);
    copyLHText(p->szProcId, r->szProcId);
    p->ulConfigMode = static_cast<uint32_t>(r->ulConfigMode);
    copyLHText(p->szProcUnit, r->szProcUnit);
    copyLHText(p->szProcModel, r->szProcModel);
    copyLHText(p->szSupportLevel, r->szSupportLevel);
    // The host's description is the model's location; HProc_toLHPRI maps it back the same way.
    copyLHText(p->szLocation, r->szDescription);
    copyLHText(p->szSerial, r->szSerial);
    copyLHText(p->szNetwork, r->szNetwork);
    copyLHText(p->szSystem, r->szSystem);
    p->eMultiCSS = static_cast<uint32_t>(r->lXMP188); // the multi-CSS indicator
    copyLHText(p->szLocalSystem, r->szLocalSystem);
}

constexpr HObjLoader kProcLoader = {TYPE_HPROC, LHT_PRI, saveNewProc, copyProc};

// The comparison stops at the field size, so a text filling its field without a terminator is not
// read past its end.
bool sameText(const char* a, const char* b, size_t size)
{
    return std::strncmp(a, b, size) == 0;
}

} // namespace

int32_t HProc_accessAsNew(const char* procId, HHObj** out)
{
    LOCALASSERT(procId != nullptr && out != nullptr);
    HHObj* handle = HHObj_create(TYPE_HPROC, sizeof(LHPRI));
    putLHText(static_cast<LHPRI*>(handle->lpLHObj)->szProcId, procId);
    *out = handle;
    return 0;
}

tagHPROC* HProc_saveNew(const char* procId)
{
    LOCALASSERT(procId != nullptr);
    auto* proc = reinterpret_cast<tagHPROC*>(HObj_saveNew(TYPE_HPROC));
    putLHText(proc->szProcId, procId);
    return proc;
}

int32_t HProc_updateFromLHPRI(tagHPROC** proc, const LHPRI* record)
{
    LOCALASSERT(proc != nullptr && record != nullptr);
    // This must run before the load, because copyProc overwrites the old texts and the difference
    // could no longer be seen. A null *proc names no existing object, so there is no earlier
    // answer to invalidate.
    if (tagHPROC* named = *proc) {
        checkedProc(named);
        if (!sameText(named->szProcUnit, record->szProcUnit, sizeof named->szProcUnit) ||
            !sameText(named->szProcModel, record->szProcModel, sizeof named->szProcModel) ||
            !sameText(named->szSupportLevel, record->szSupportLevel, sizeof named->szSupportLevel))
            named->ulOXIMKnown = 0;
    }
    // The loader works on a generic pointer, which is then handed back to the caller whatever the
    // return code is.
    auto* object = reinterpret_cast<tagHOBJ*>(*proc);
    const int32_t rc = HObj_updateFromLH(&object, kProcLoader, record);
    *proc = reinterpret_cast<tagHPROC*>(object);
    return rc;
}

int32_t HProc_destroy(tagHPROC* proc)
{
    if (proc == nullptr)
        return 0;
    checkedProc(proc);
    // Every relation and list must be empty: the generic destroy asserts it.
    return HObj_destroy(proc);
}

// The id is written both as current and as new id, so the record by itself asks for no renaming.
// The multi-CSS indicator and the number of channel subsystems are not set here.
void HProc_toLHPRI(LHPRI* record, const tagHPROC* proc)
{
    LOCALASSERT(record != nullptr);
    checkedProc(proc);
    copyLHText(record->szProcId, proc->szProcId);
    record->ulConfigMode = static_cast<int32_t>(proc->ulConfigMode);
    copyLHText(record->szProcUnit, proc->szProcUnit);
    copyLHText(record->szProcModel, proc->szProcModel);
    copyLHText(record->szDescription, proc->szLocation);
    copyLHText(record->szSerial, proc->szSerial);
    copyLHText(record->szNetwork, proc->szNetwork);
    copyLHText(record->szSystem, proc->szSystem);
    copyLHText(record->szLocalSystem, proc->szLocalSystem);
    copyLHText(record->szNewProcId, proc->szProcId);
    // Standalone, the record's EC level is left untouched. Otherwise a failed translation is
    // displayed and ends the run, since this function has no return code to pass it on.
    if (getRunningStandalone())
        return;
    if (const int32_t rc =
            hiSupportLevelToECLevel(proc->szProcUnit, proc->szProcModel, proc->szSupportLevel, record->szECLevel))
        hiDisplayHIRCAndDie(rc);
}

int32_t HProc_HChpidSet(tagHPROC* proc, OCL* set)
{
    LOCALASSERT(set != nullptr);
    return vla_copyToOcl(checkedProc(proc)->vlaHChpids, set);
}

int32_t HProc_getNumberOfCSs(const tagHPROC* proc)
{
    return vla_size(checkedProc(proc)->vlaHCSs);
}

// Takes the first entry without searching, so the result is the lowest id only while vlaHCSs is in
// ascending order. A processor without channel subsystems gives 0, which a caller cannot tell from
// a real id 0.
uint32_t HProc_getLowestCSId(const tagHPROC* proc)
{
    if (HProc_getNumberOfCSs(proc) == 0)
        return 0;
    return reinterpret_cast<const tagHCS*>(HObj_check(reinterpret_cast<void*>(vla_get(proc->vlaHCSs, 0)), TYPE_HCS))
        ->ulCssId;
}

bool HProc_IdIsValid(char* text)
{
    LOCALASSERT(text != nullptr);
    return hiNameIsValid(text, true);
}

// Stores the host's answer on the processor. If the query fails, the answer is marked unknown and
// HProc_supportsOXIM judges by the CHPIDs instead.
int32_t HProc_updateOXIMFlag(tagHPROC* proc)
{
    checkedProc(proc);
    bool supports = false;
    const int32_t rc = hiProcSupportsOXIM(proc->szProcUnit, proc->szProcModel, proc->szSupportLevel, &supports);
    // The undo copy has to be taken before the two fields change, or a backout would restore the
    // new values.
    undo_save(&proc->hdr);
    proc->ulOXIM = supports ? 1 : 0;
    proc->ulOXIMKnown = rc == 0 ? 1 : 0;
    return rc;
}

// Adds a processor at the host and returns the model object made from the reply. A nonzero code
// need not mean failure: when rh_failed does not hold, the code is returned together with a valid
// *out. On the failing paths *out is null.
int32_t HProc_create(const char* procId, const char* description, const char* serial, const char* type,
                     const char* model, const char* supportLevel, uint32_t configMode, uint32_t numberOfCSs,
                     const char* networkName, const char* cpcName, const char* localSystemName, tagHPROC** out)
{
    LOCALASSERT(procId != nullptr && out != nullptr);
    *out = nullptr;
    // Zeroed so that fields not set below, such as the EC level when its translation is skipped,
    // go to the host as zeros.
    LHPRI record{};
    // Translated before the update begins, so a type, model or support level that cannot be
    // translated returns with no unit of work started by this call.
    if (!getRunningStandalone() && type != nullptr && type[0] != '\0') {
        if (const int32_t rc = hiSupportLevelToECLevel(type, model != nullptr ? model : "",
                                                       supportLevel != nullptr ? supportLevel : "", record.szECLevel))
            return rc;
    }
    if (const int32_t rc = static_cast<int32_t>(hiUOWBeginHOMUpdate()))
        return rc;
    putLHText(record.szProcId, procId);
    putLHText(record.szNewProcId, procId);
    putLHText(record.szDescription, description);
    putLHText(record.szSerial, serial);
    putLHText(record.szProcUnit, type);
    putLHText(record.szProcModel, model);
    putLHText(record.szSupportLevel, supportLevel);
    record.ulConfigMode = static_cast<int32_t>(configMode);
    record.ulNumCSS = static_cast<int32_t>(numberOfCSs);
    putLHText(record.szNetwork, networkName);
    putLHText(record.szSystem, cpcName);
    putLHText(record.szLocalSystem, localSystemName);
    rhCtxt* ctxt = nullptr;
    int32_t rc = static_cast<int32_t>(rhPRI_add(&ctxt, &record));
    HIRHReplyLoader reply(ctxt);
    if (rc != 0)
        return rc;
    // The reply must be loaded before the lookup below, which searches the model and not the
    // reply.
    if (const int32_t loaded = reply.load())
        return loaded;
    // The host's answer must hold the one processor that was added.
    tagHPROC* proc = reply.count(LHT_PRI) == 1 ? hiHProc_find(record.szProcId) : nullptr;
    if (proc == nullptr)
        return static_cast<int32_t>(HI_RC_UNEXPECTED_NUMOF_OBJECTS);
    // At this point rc is 0, so the result is exactly the implied-changes code, which goes into
    // the reply processing.
    if (reply.count(LHT_IDI) > 0)
        rc |= static_cast<int32_t>(HI_RC_IMPLIED_CHANGES);
    rc = hiImpUpd_processReply(ctxt, rc);
    // Tests for failure and not for nonzero, so that a code that only reports something does not
    // discard the new processor.
    if (rh_failed(rc))
        return rc;
    *out = proc;
    if (const int32_t oxim = HProc_updateOXIMFlag(proc)) {
        *out = nullptr;
        return oxim;
    }
    return rc;
}

bool HProc_isXMP(const tagHPROC* proc)
{
    return checkedProc(proc)->eMultiCSS == MULTI_CSS;
}

// A processor without channel subsystems is its own container, and cssId is then ignored.
// Otherwise the id must belong to one of its channel subsystems: an unknown id ends in the
// assertion, not in a null result.
tagHCP* HProc_getHCP(tagHPROC* proc, uint32_t cssId)
{
    if (vla_size(checkedProc(proc)->vlaHCSs) == 0)
        return reinterpret_cast<tagHCP*>(proc);
    for (int32_t i = 0, n = vla_size(proc->vlaHCSs); i < n; ++i) {
        auto* cs = reinterpret_cast<tagHCS*>(HObj_check(reinterpret_cast<void*>(vla_get(proc->vlaHCSs, i)), TYPE_HCS));
        if (cs->ulCssId == cssId)
            return reinterpret_cast<tagHCP*>(cs);
    }
    LocalAssertFail(__FILE_NAME__, __LINE__);
}

int32_t HProc_allSet(OCL* set)
{
    return HObj_allSet(TYPE_HPROC, set);
}

int32_t HProc_HCSSet(tagHPROC* proc, OCL* set)
{
    LOCALASSERT(set != nullptr);
    return vla_copyToOcl(checkedProc(proc)->vlaHCSs, set);
}

int32_t HCS_allSet(OCL* set)
{
    return HObj_allSet(TYPE_HCS, set);
}

// Gathers the containers of CHPIDs and partitions: a multi-CSS processor is represented by its
// channel subsystems and any other by itself. The choice rests on the multi-CSS indicator, whereas
// HProc_getHCP goes by whether the list is empty.
int32_t HCP_allSet(OCL* set)
{
    LOCALASSERT(set != nullptr);
    ocl_size(*set);
    for (tagHEADER* record : op_recordsOf(TYPE_HPROC)) {
        auto* proc = reinterpret_cast<tagHPROC*>(record);
        if (HProc_isXMP(proc))
            HProc_HCSSet(proc, set);
        else
            *set = ocl_add(*set, reinterpret_cast<intptr_t>(proc));
    }
    return ocl_size(*set);
}

void HProc_sortHCSs(OCL list)
{
    ocl_sort(list, [](intptr_t a, intptr_t b) -> int32_t {
        const uint32_t x = reinterpret_cast<const tagHCS*>(HObj_check(reinterpret_cast<void*>(a), TYPE_HCS))->ulCssId;
        const uint32_t y = reinterpret_cast<const tagHCS*>(HObj_check(reinterpret_cast<void*>(b), TYPE_HCS))->ulCssId;
        // Compared and not subtracted, because the ids are unsigned and a large difference would
        // change sign as int32_t. Ids 1 and 3 give -1, equal ids 0.
        return x > y ? 1 : (x < y ? -1 : 0);
    });
}

namespace {

// The support level at which a standalone 6436 takes OSD priority queuing.
// The host's table holds it; until its text is known no level matches, so
// such a processor answers false.
constexpr const char* kOSDPRIOLevel6436 = "";

// Only the low halfword decides: 0x00040000 counts as success, 0x00040008 as failure.
bool succeeded(int32_t rc)
{
    return (rc & 0xFFFF) == 0;
}

using SupportQuery = int32_t (*)(const char*, const char*, const char*, bool*);

// The query's answer for the processor's type, model and support level, or
// the fallback when the query fails. Without a host conversation (not yet
// logged on) it could only fail, and its failure must not reach the user.
bool askHost(const tagHPROC* proc, SupportQuery query, bool fallback)
{
    bool supports = false;
    if (getRunningStandalone() != 1 && getConvHandle() == nullptr)
        return fallback;
    if (!succeeded(query(proc->szProcUnit, proc->szProcModel, proc->szSupportLevel, &supports)))
        return fallback;
    return supports;
}

} // namespace

// Never asks the host: it uses the stored answer if known, and otherwise takes a CHPID with access
// mode 3 or 4 as proof of support. With no such CHPID, or no list at all, the answer is false.
bool HProc_supportsOXIM(const tagHPROC* proc)
{
    HObj_check(proc, TYPE_HPROC);
    if (proc->ulOXIMKnown != 0)
        return proc->ulOXIM != 0;
    for (int32_t i = 0; proc->vlaHChpids != nullptr && i < vla_size(proc->vlaHChpids); ++i) {
        const auto* chpid = reinterpret_cast<const tagHCHPID*>(vla_get(proc->vlaHChpids, i));
        if (chpid->ulAccessMode == 3 || chpid->ulAccessMode == 4)
            return true;
    }
    return false;
}

// When the host gives no answer, a multi-CSS processor or one of the three listed types is taken
// to support cascading.
bool HProc_supportsCascading(const tagHPROC* proc)
{
    HObj_check(proc, TYPE_HPROC);
    bool fallback = HProc_isXMP(proc);
    for (const char* type : {"6427", "6429", "6436"})
        fallback = fallback || std::strcmp(proc->szProcUnit, type) == 0;
    return askHost(proc, hiProcSupportsCascading, fallback);
}

// Without an answer the support is assumed, unlike the PCHID and OSD priority queries, which then
// answer false.
bool HProc_supportsFCTC(const tagHPROC* proc)
{
    HObj_check(proc, TYPE_HPROC);
    return askHost(proc, hiProcSupportsFCTC, true);
}

bool HProc_supportsPCHID(const tagHPROC* proc)
{
    HObj_check(proc, TYPE_HPROC);
    // Standalone, the multi-CSS indicator settles the question and no query is made.
    if (getRunningStandalone() == 1)
        return HProc_isXMP(proc);
    return askHost(proc, hiProcSupportsPCHID, false);
}

bool HProc_supportsOSDPRIO(const tagHPROC* proc)
{
    HObj_check(proc, TYPE_HPROC);
    if (getRunningStandalone() == 1) {
        if (std::strcmp(proc->szProcUnit, "6436") == 0)
            return kOSDPRIOLevel6436[0] != '\0' && std::strcmp(proc->szSupportLevel, kOSDPRIOLevel6436) == 0;
        return HProc_isXMP(proc);
    }
    // Reached only when not standalone, so askHost queries only if a conversation exists.
    return askHost(proc, hiProcSupportsOSDPRIO, false);
}
