// The consistency check: every finding is a warning box for the developer
// or an internal failure; nothing in the model changes.
#include "hi/hicheck.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include <plat/kernel.h>
#include <plat/msgbox.h>
#include <plat/wm.h>

#include "hi/chpidtype.h"
#include "hi/hchpid.h"
#include "hi/hcuproc.h"
#include "hi/hdev.h"
#include "hi/hdevproc.h"
#include "hi/hidump.h"
#include "hi/hiframe.h"
#include "hi/histate.h"
#include "hi/hobj.h"
#include "hi/hport.h"
#include "hi/hproc.h"
#include "hi/hsctc.h"
#include "hidumpfile.h"
#include "objs/obuhcp.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/status.h"
#include "objs/vla.h"

namespace {

// From this many devices on hiCheck skips its checks: 199 are checked, 200 only with HICHECKHUGE
// set.
constexpr int32_t kHugeDeviceCount = 200;
// Files of format 100 minor 90 and later keep device-OS templates.
constexpr int64_t kTemplateFormat = (100LL << 16) | 90;

bool envSet(const char* name)
{
    // Only the variable's presence counts; setting it to 0 turns the option on as well.
    return std::getenv(name) != nullptr;
}

// A developer's break: the debugger stops here when one is attached; a
// user's run only leaves a trace line.
void debugBreak(int line)
{
    hidump_trace(line, "hiCheck: debugger break");
    DebugBreak();
}

void box(const char* text, const char* caption)
{
    // MessageBox returns 0 when it cannot show the box, which counts as an internal failure. With
    // the last active popup as owner, the box appears above an open dialog.
    LOCALASSERT(MessageBox(GetLastActivePopup(hi_mainWindow()), text, caption, MB_OK | MB_ICONWARNING) != 0);
}

// The caller passes its own __LINE__, so the trace names the check that failed and not this
// helper.
void warn(const char* text, int line)
{
    box(text, "HICHECK Warning");
    debugBreak(line);
}

// Scoped list, freed on every path.
struct List {
    OCL ocl = ocl_new(0);
    ~List() { ocl_del(ocl); }
    int32_t size() const { return ocl_size(ocl); }
    template <typename T> T* at(int32_t i) const { return reinterpret_cast<T*>(ocl_at(ocl, i)); }
};

template <typename T> T* linkAt(const tagVLA* array, int32_t i)
{
    return reinterpret_cast<T*>(vla_get(array, i));
}

// A null array counts as empty, so loops bounded by this never read through a null pointer.
int32_t sizeOf(const tagVLA* array)
{
    return array ? vla_size(array) : 0;
}

void checkGhosts()
{
    List ghosts;
    const int32_t devGhosts = HDevProc_ghostSet(nullptr, &ghosts.ocl);
    // Both calls fill the same list, and the second result is taken as its running total: with 2
    // device ghosts and a result of 5 there are 3 HCuProc ghosts. Giving each call its own list
    // would break the subtraction.
    const int32_t cuGhosts = HCuProc_ghostSet(nullptr, &ghosts.ocl) - devGhosts;
    if (devGhosts > 0)
        warn("There are HDevProc ghost objects.", __LINE__);
    if (cuGhosts > 0)
        warn("There are HCuProc ghost objects.", __LINE__);
}

bool hasDevOSFor(const tagHDEV* device, const tagHOPSYS* opsys)
{
    for (int32_t i = 0; i < sizeOf(device->vlaDevOpsysLinks); ++i) {
        auto* link = static_cast<tagHDEVOS*>(
            static_cast<void*>(HObj_check(linkAt<void>(device->vlaDevOpsysLinks, i), TYPE_HDEVOS)));
        if (link->lpHOpsys == opsys)
            return true;
    }
    return false;
}

void checkMissingDevOSs()
{
    // Gaps are counted over all devices and reported once: two devices that each lack three
    // operating systems make missing 6 and show one box.
    int32_t missing = 0;
    for (tagHEADER* record : op_recordsOf(TYPE_HDEV)) {
        auto* device = reinterpret_cast<const tagHDEV*>(record);
        List opsyses;
        HDev_HOpsysSetViaHEsoterics(device, &opsyses.ocl);
        for (int32_t i = 0; i < opsyses.size(); ++i) {
            if (!hasDevOSFor(device, opsyses.at<tagHOPSYS>(i)))
                ++missing;
        }
    }
    if (missing > 0)
        warn("There are missing HDevOSs.", __LINE__);
}

// One pool's objects: the pending status bits, then anything but INIT
// alone names the object and leaves the pool.
int32_t checkPoolStatus(PoolHdr* pool, void*)
{
    const OBJTYPEID type = op_getPoolHdrType(pool);
    if (!HObj_isHObjType(type))
        return 1;
    static const struct {
        uint16_t bit;
        const char* text;
    } kPending[] = {
        {HOBJS_ADDED, "HObj has status HOBJS_ADDED"},
        {HOBJS_ADD_PENDING_DI_ACK, "HObj has status HOBJS_ADD_PENDING_DI_ACK"},
        {HOBJS_DELETED, "HObj has status HOBJS_DELETED"},
        {HOBJS_DELETE_PENDING_DI_ACK, "HObj has status HOBJS_DELETE_PENDING_DI_ACK"},
    };
    op_forEachLive(pool, [type](tagHEADER* record) {
        const tagHOBJ* object = HObj_check(record);
        // An object can carry several pending bits and gets a box for each, before the box that
        // identifies it.
        for (const auto& pending : kPending) {
            if (object->wStatus & pending.bit)
                box(pending.text, "AutoDebug Warning");
        }
        // The whole word is compared, so a bit absent from kPending is reported too.
        if (object->wStatus != HOBJS_INIT) {
            box(HObj_identText(object), "Offending local UPKO object");
            debugBreak(__LINE__);
            return false;
        }
        // Reached only by objects with INIT alone; an SCTC attachment must then carry its lite
        // data.
        if (type == TYPE_HDEVPROC) {
            auto* attachment = reinterpret_cast<const tagHDEVPROC*>(object);
            LOCALASSERT(!HDevProc_pertainsToSCTC(attachment) || attachment->ulLiteData != 0);
        }
        return true;
    });
    return 1;
}

bool sameText(const char* a, const char* b, size_t size)
{
    return std::strncmp(a, b, size) == 0;
}

// Parameters are compared by position, so the same ones in another order make a different
// template. Texts are compared up to their terminator or the full field size, whichever comes
// first.
bool sameTemplate(const tagHDEVOSTEMP* a, const tagHDEVOSTEMP* b)
{
    if (!sameText(a->szDevUnit, b->szDevUnit, sizeof a->szDevUnit) ||
        !sameText(a->szDevModel, b->szDevModel, sizeof a->szDevModel) ||
        !sameText(a->szGenericId, b->szGenericId, sizeof a->szGenericId))
        return false;
    const int32_t count = sizeOf(a->vlaHDevOSParms);
    if (count != sizeOf(b->vlaHDevOSParms))
        return false;
    for (int32_t i = 0; i < count; ++i) {
        auto* pa = linkAt<tagHDEVOSPARM>(a->vlaHDevOSParms, i);
        auto* pb = linkAt<tagHDEVOSPARM>(b->vlaHDevOSParms, i);
        HObj_check(pa, TYPE_HDEVOSPARM);
        HObj_check(pb, TYPE_HDEVOSPARM);
        if (!sameText(pa->szParmName, pb->szParmName, sizeof pa->szParmName) ||
            !sameText(pa->szParmValue, pb->szParmValue, sizeof pa->szParmValue))
            return false;
    }
    return true;
}

void checkTemplates()
{
    // Version and minor form one number with the version in the upper bits: 100 and 90 give 100 *
    // 65536 + 90 = 6553690. One comparison orders both as long as a minor stays below 65536.
    // FORCETEMPLATECHECK runs the check whatever the format.
    const int64_t format = (static_cast<int64_t>(getSavedVersion()) << 16) | getSavedMinorVersion();
    if (format <= kTemplateFormat && !envSet("FORCETEMPLATECHECK"))
        return;
    struct Use {
        const tagHDEVOSTEMP* temp;
        uint32_t count;
    };
    // One row per template, to recount the links that use it. The recount must equal the stored
    // ulRefCount, so a template without links must hold 0.
    std::vector<Use> table;
    for (tagHEADER* record : op_recordsOf(TYPE_HDEVOSTEMP))
        table.push_back({reinterpret_cast<const tagHDEVOSTEMP*>(record), 0});
    for (tagHEADER* record : op_recordsOf(TYPE_HDEVOS)) {
        const tagHDEVOSTEMP* temp = reinterpret_cast<const tagHDEVOS*>(record)->lpHDevOSTemp;
        HObj_check(temp, TYPE_HDEVOSTEMP);
        bool found = false;
        for (Use& use : table) {
            if (use.temp == temp) {
                ++use.count;
                found = true;
            }
        }
        LOCALASSERT(found);
    }
    for (size_t i = 0; i < table.size(); ++i) {
        LOCALASSERT(table[i].count == table[i].temp->ulRefCount);
        // Each pair is looked at once. Equal checksums alone are allowed; the check fails only
        // when units, models, generic ids and parameters match as well.
        for (size_t j = i + 1; j < table.size(); ++j) {
            if (table[j].temp->ulChecksum == table[i].temp->ulChecksum)
                LOCALASSERT(!sameTemplate(table[i].temp, table[j].temp));
        }
    }
}

} // namespace

// The result is 0 whatever the warnings were, so it tells a caller nothing of the findings; those
// show as boxes or failed assertions.
int32_t hiCheck()
{
    msgstack_pushMessage("AutoValidate: Validating local UPKO...");
    if (envSet("HICHECKHUGE") || op_countObjs(TYPE_HDEV) < kHugeDeviceCount) {
        checkGhosts();
        checkMissingDevOSs();
        if (GstaHiUpdates != nullptr)
            warn("GstaHiUpdates is not NULL as it should be.", __LINE__);
        LOCALASSERT(op_forAllPoolHdrs(checkPoolStatus, nullptr) != 0);
        hiCheckDupHCuProcs();
        hiCheckCFChpidDevs();
        checkTemplates();
    }
    msgstack_popMessage();
    return 0;
}

void hiCheckDupHCuProcs()
{
    List containers;
    HCP_allSet(&containers.ocl);
    for (int32_t c = 0; c < containers.size(); ++c) {
        List attachments;
        HCP_HCuProcSet(containers.at<tagHCP>(c), &attachments.ocl);
        // The list starts empty for each container, as an HCu may be attached to several
        // containers but only once to each. Four attachments take six comparisons.
        std::vector<const tagHCU*> seen;
        for (int32_t i = 0; i < attachments.size(); ++i) {
            auto* attachment = reinterpret_cast<const tagHCUPROC*>(HObj_check(attachments.at<void>(i), TYPE_HCUPROC));
            const tagHCU* cu = attachment->lpHCu;
            HObj_check(cu, TYPE_HCU);
            for (const tagHCU* other : seen)
                LOCALASSERT(other != cu);
            seen.push_back(cu);
        }
    }
}

void hiCheckCFChpidDevs()
{
    List chpids;
    HChpid_allSet(&chpids.ocl);
    for (int32_t c = 0; c < chpids.size(); ++c) {
        auto* chpid = chpids.at<const tagHCHPID>(c);
        if (!HChpid_isCFsenderType(chpid))
            continue;
        for (int32_t i = 0; i < sizeOf(chpid->vlaCFHDevs); ++i) {
            auto* device = reinterpret_cast<const tagHDEV*>(HObj_check(linkAt<void>(chpid->vlaCFHDevs, i), TYPE_HDEV));
            // Either the CF flag or the placeholder status is enough for a device on a CF sender's
            // list.
            LOCALASSERT(device->eCFFlag == 'Y' || (device->wStatus & HOBJS_CF_PLACEHOLDER) != 0);
        }
    }
}

// Tests one direction: every container the device reaches through its HCus must have one of its
// attachments. An attachment to some other container is not reported, and a device with no
// attachments passes.
void hiCheckHDevProcsExist(const tagHDEV* device)
{
    HObj_check(device, TYPE_HDEV);
    const int32_t attachments = sizeOf(device->vlaHDevProcs);
    if (attachments == 0)
        return;
    List containers;
    HDev_HCPAccessibleThruHCusSet(device, &containers.ocl);
    for (int32_t c = 0; c < containers.size(); ++c) {
        bool found = false;
        for (int32_t i = 0; i < attachments && !found; ++i)
            found = HDevProc_getHCP(linkAt<tagHDEVPROC>(device->vlaHDevProcs, i)) == containers.at<tagHCP>(c);
        LOCALASSERT(found);
    }
}

// The tie between an HChpid and an HPort is stored at both ends, so each end is tested in its own
// pass. A pass stops at its first mismatch, so at most two boxes appear.
void warnIfHChpidHPortsNotRecip()
{
    List chpids;
    HChpid_allSet(&chpids.ocl);
    for (int32_t c = 0; c < chpids.size(); ++c) {
        auto* chpid = chpids.at<const tagHCHPID>(c);
        if (chpid->lpHPort == nullptr)
            continue;
        if (vla_findObjIndex(chpid->lpHPort->vlaHChpids, reinterpret_cast<intptr_t>(chpid)) < 0) {
            warn("An HChpid is linked to an HPort which is not linked back to the same HChpid.", __LINE__);
            // Leaves only the first pass; the ports are still examined.
            break;
        }
    }
    List ports;
    HPort_allSet(&ports.ocl);
    for (int32_t p = 0; p < ports.size(); ++p) {
        auto* port = ports.at<const tagHPORT>(p);
        for (int32_t i = 0; i < sizeOf(port->vlaHChpids); ++i) {
            // An HChpid with a null lpHPort that a port still lists is caught here, as the first
            // pass skips it.
            if (linkAt<tagHCHPID>(port->vlaHChpids, i)->lpHPort != port) {
                warn("An HPort is linked to an HChpid which is not linked back to the same HPort.", __LINE__);
                return;
            }
        }
    }
}
