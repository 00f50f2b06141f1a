/*
 * Carries out the dialogue that defines devices to OS configurations. Getting the attributes opens
 * a connection by allocating the one shared LHODI record; connecting sends that record for whole
 * sets of configurations and devices; ending frees it. The record must be open before a connect
 * and closed before the next get. The model is brought in line by a separate update that does not
 * call the host, whereas disconnecting asks the host first and then removes the links from the
 * model.
 */
#include <cstring>
#include <string>
#include <vector>

#include "hi/hifind.h"
#include "hi/hiframe.h"
#include "hi/hilink.h"
#include "hi/hiuow.h"
#include "hi/hobj.h"
#include "hi/hopsys.h"
#include "hi/hopsyshost.h"
#include "hi/lhcache.h"
#include "hi/lhobj.h"
#include "hi/rhcalls.h"
#include "hi/rhopsys.h"
#include "hi/rhver.h"
#include "objs/fatal.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "setmember.h"

namespace {

// Sets of more than one member may touch a console from this level on.
constexpr int32_t LEVEL_CONSOLE_RANGES = 14;

// The record of the open connection; null when none is open.
LHODI* g_connection = nullptr;

// The entry count comes from the host: it must fit the record before the
// attributes are read from it.
void cacheDefinition(const LHODI* record)
{
    if (lhODICache.initialised)
        lh_addLHODI(record);
}

// Without a host, the record is built from the link in the model. Both a work file and a pair that
// is not defined yet give RH_RC_STANDALONE, as there is nothing to start from.
int32_t startStandalone(const tagHOPSYS* opsys, const tagHDEV* hdev, HDevOSAttrs* attrs)
{
    // A work file keeps no definitions of its own to start from.
    if (!getConfigIsProd())
        return RH_RC_STANDALONE;
    const tagHDEVOS* link = hiHDevOS_find(opsys->szId, hdev->ulDevId);
    if (link == nullptr)
        return RH_RC_STANDALONE;
    HDevOS_toLHODI(g_connection, link);
    return HDevOSTemp_checkedAttrsFromLHODI(g_connection, attrs);
}

// A definition goes into the cache only after both the request and the check of its record
// returned zero, so a record that cannot be turned into attributes is not kept.
int32_t startOnline(const tagHOPSYS* opsys, const tagHDEV* hdev, HDevOSAttrs* attrs)
{
    int32_t rc = rhODI_getlink(opsys->szId, hdev->ulDevId, 1, g_connection);
    if (rc != 0)
        return rc;
    rc = HDevOSTemp_checkedAttrsFromLHODI(g_connection, attrs);
    if (rc == 0)
        cacheDefinition(g_connection);
    return rc;
}

std::vector<std::string> opsysIdsOf(OCL opsyss)
{
    std::vector<std::string> ids;
    for (int32_t i = 0, n = ocl_size(opsyss); i < n; ++i)
        ids.emplace_back(setMemberOf<tagHOPSYS>(opsyss, i, TYPE_HOPSYS)->szId);
    return ids;
}

std::vector<uint32_t> devIdsOf(OCL hdevs)
{
    std::vector<uint32_t> ids;
    for (int32_t i = 0, n = ocl_size(hdevs); i < n; ++i)
        ids.push_back(setMemberOf<tagHDEV>(hdevs, i, TYPE_HDEV)->ulDevId);
    return ids;
}

// Below the level, only one device and one configuration may be sent when
// any pair of the sets is defined with a console.
bool touchesConsoleUnsupported(OCL opsyss, OCL hdevs)
{
    // A single pair passes at any level. Otherwise the search covers each pair: 2 configurations
    // and 3 devices take up to 6 lookups, ending at the first console.
    if (rhomSupports(LEVEL_CONSOLE_RANGES) || (ocl_size(opsyss) <= 1 && ocl_size(hdevs) <= 1))
        return false;
    for (int32_t i = 0, n = ocl_size(opsyss); i < n; ++i)
        for (int32_t k = 0, m = ocl_size(hdevs); k < m; ++k) {
            const tagHDEVOS* link = hiHDevOS_find(setMemberOf<tagHOPSYS>(opsyss, i, TYPE_HOPSYS)->szId,
                                                  setMemberOf<tagHDEV>(hdevs, k, TYPE_HDEV)->ulDevId);
            if (link != nullptr && link->eConsole == 'Y')
                return true;
        }
    return false;
}

// Compares the configuration object itself and not its id, walking the device's own links; null
// means that the pair is not defined in the model.
tagHDEVOS* linkTo(const tagHDEV* hdev, const tagHOPSYS* opsys)
{
    for (int32_t i = 0, n = vla_size(hdev->vlaDevOpsysLinks); i < n; ++i) {
        auto* link = reinterpret_cast<tagHDEVOS*>(
            HObj_check(reinterpret_cast<void*>(vla_get(hdev->vlaDevOpsysLinks, i)), TYPE_HDEVOS));
        if (link->lpHOpsys == opsys)
            return link;
    }
    return nullptr;
}

// Brings one pair of the model to the wanted attributes. A missing link is created and takes all
// of attrs; an existing one starts from its present template, so parameters not marked for update
// keep their names and values.
void updateLink(tagHDEV* hdev, tagHOPSYS* opsys, const HDevOSAttrs* attrs, uint32_t schs)
{
    HDevOSAttrs work;
    tagHDEVOS* link = linkTo(hdev, opsys);
    const bool isNew = link == nullptr;
    if (isNew) {
        // The merge does not set every field, so the work set starts cleared; the search for a
        // template would otherwise see leftover bytes.
        std::memset(&work, 0, sizeof work);
        HDevOSAttrs_merge(&work, attrs, 0);
        link = HDevOS_create();
        link->eConsole = 'N';
    } else {
        HDevOS_attrsFromTemplate(link, &work);
        HDevOSAttrs_merge(&work, attrs, 1);
    }
    // Set after the merge, so that schs wins over whatever the template or attrs brought along.
    work.ulSCHS = schs;
    tagHDEVOSTEMP* temp = HDevOSTemp_find(&work);
    if (temp == nullptr)
        temp = HDevOSTemp_create(&work);
    // Nothing changes for a link that already has the matching template, so no undo records are
    // written for it.
    if (temp == link->lpHDevOSTemp)
        return;
    // The three objects are saved before the first link or unlink touches them, so that undo gets
    // their earlier state.
    undo_save(&link->hdr);
    undo_save(&hdev->hdr);
    undo_save(&opsys->hdr);
    if (isNew) {
        LOCALASSERT(HObjs_link(link, hdev) == 0);
        LOCALASSERT(HObjs_link(link, opsys) == 0);
    } else if (link->lpHDevOSTemp != nullptr) {
        LOCALASSERT(HObjs_unlink(link, link->lpHDevOSTemp) == 0);
    }
    LOCALASSERT(HObjs_link(link, temp) == 0);
}

} // namespace

// On success the record stays allocated for the connect that follows, and the caller must end the
// connection. On a nonzero result it is already freed here, so another attempt may start at once.
int32_t HOpsys_getHDevConnectionAttrsOnHost(tagHOPSYS* opsys, tagHDEV* hdev, HDevOSAttrs* attrs)
{
    HObj_check(opsys, TYPE_HOPSYS);
    HObj_check(hdev, TYPE_HDEV);
    LOCALASSERT(attrs != nullptr && g_connection == nullptr);
    g_connection = static_cast<LHODI*>(op_allocMem(sizeof(LHODI)));
    std::memset(g_connection, 0, sizeof *g_connection);
    const int32_t rc = getRunningStandalone() ? startStandalone(opsys, hdev, attrs) : startOnline(opsys, hdev, attrs);
    if (rc != 0)
        HOpsys_endHDevConnection();
    return rc;
}

// Sends the attributes for the full range of pairs. The connection stays open whatever the result,
// so ending it remains the caller's task.
int32_t HOpsysSet_connectHDevSetOnHost(OCL opsyss, OCL hdevs, HDevOSAttrs* attrs, uint32_t schs)
{
    LOCALASSERT(attrs != nullptr && g_connection != nullptr);
    LOCALASSERT(ocl_size(opsyss) > 0 && ocl_size(hdevs) > 0);
    const auto* first = setMemberOf<tagHOPSYS>(opsyss, 0, TYPE_HOPSYS);
    // The record was opened for one configuration, and the set must begin with that same one.
    LOCALASSERT(strncmp(first->szId, g_connection->szOpsysId, sizeof g_connection->szOpsysId) == 0);
    g_connection->ulDevId = static_cast<int32_t>(setMemberOf<tagHDEV>(hdevs, 0, TYPE_HDEV)->ulDevId);
    // Decided before the unit of work is begun, so an unsupported range does not start one.
    if (touchesConsoleUnsupported(opsyss, hdevs))
        return RH_RC_NOT_SUPPORTED;
    g_connection->ulSCHS = static_cast<int32_t>(schs);
    if (const auto rc = static_cast<int32_t>(hiUOWBeginHOMUpdate()))
        return rc;
    HDevOSAttrs_toLHODI(g_connection, attrs);
    const auto rc = static_cast<int32_t>(rhODI_putlinkRange(opsysIdsOf(opsyss), devIdsOf(hdevs), g_connection));
    // Not every nonzero code is a failure: other codes go on to the reading back and are returned
    // at the end. On failure the position of the parameter at fault is handed to the caller
    // through attrs.
    if (rh_failed(rc)) {
        attrs->ulErrorParm = static_cast<uint32_t>(g_connection->ulErrorParm);
        return rc;
    }
    // Reads the attributes back from the record after the request, so the caller and the cache get
    // the definition as the record now holds it.
    if (const int32_t filled = HDevOSTemp_checkedAttrsFromLHODI(g_connection, attrs))
        return filled;
    cacheDefinition(g_connection);
    return rc;
}

// Applies attrs to each pair in the model; 2 configurations and 3 devices give 6 calls of
// updateLink. The last two parameters are unused and the result is 0.
int32_t HOpsysSet_hiUpdateHDevConnectionsOnHost(OCL opsyss, OCL hdevs, HDevOSAttrs* attrs, uint32_t schs, int32_t, HWND)
{
    LOCALASSERT(attrs != nullptr);
    for (int32_t i = 0, n = ocl_size(opsyss); i < n; ++i)
        for (int32_t k = 0, m = ocl_size(hdevs); k < m; ++k)
            updateLink(setMemberOf<tagHDEV>(hdevs, k, TYPE_HDEV), setMemberOf<tagHOPSYS>(opsyss, i, TYPE_HOPSYS), attrs,
                       schs);
    return 0;
}

// May be called with no connection open, and repeatedly, since the pointer is cleared after the
// record is freed.
void HOpsys_endHDevConnection()
{
    if (g_connection != nullptr)
        op_freeMem(g_connection);
    g_connection = nullptr;
}

bool HOpsys_hDevConnectionOpen()
{
    return g_connection != nullptr;
}

// The model is changed only once the host has not failed the request, so a refusal leaves links
// and esoterics as they were.
int32_t HOpsysSet_disconnectHDevSetOnHost(OCL opsyss, OCL hdevs)
{
    ocl_size(opsyss);
    ocl_size(hdevs);
    if (const auto rc = static_cast<int32_t>(hiUOWBeginHOMUpdate()))
        return rc;
    const auto rc = static_cast<int32_t>(rhODI_disconRange(opsysIdsOf(opsyss), devIdsOf(hdevs)));
    if (rh_failed(rc))
        return rc;
    for (int32_t k = 0, m = ocl_size(hdevs); k < m; ++k) {
        auto* hdev = setMemberOf<tagHDEV>(hdevs, k, TYPE_HDEV);
        for (int32_t i = 0, n = ocl_size(opsyss); i < n; ++i) {
            auto* opsys = setMemberOf<tagHOPSYS>(opsyss, i, TYPE_HOPSYS);
            tagHDEVOS* link = hiHDevOS_find(opsys->szId, hdev->ulDevId);
            if (link == nullptr)
                continue;
            // The device leaves the esoterics of this configuration along with its definition;
            // those of other configurations keep it. A pair without a link is passed over and
            // loses nothing.
            HDev_leaveHEsoterics(hdev, opsys);
            // All of the link's ties are undone before it is destroyed, so that no object goes on
            // pointing at it.
            HObj_unlinkAll(link);
            HDevOS_destroy(link);
        }
    }
    return rc;
}
