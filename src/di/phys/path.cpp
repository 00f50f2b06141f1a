/*
 * Answers questions about a channel path and changes it: interface type, host CHPID, partitions,
 * link-address ports reached through directors, and the path at the other end of a linkage
 * controller. Questions about cabling start at lpSubs, whose first entry is read only once
 * lConnCount is known not to be zero. For a type change the path_canChangeTo functions decide, and
 * the path_changeTypeTo functions assert that decision, set the type and, for serial and parallel,
 * adapt converters and Tambo links. Linkage queries go down with linkageCuInt and come back up
 * with pathAbove.
 */
#include "di/path.h"

#include <plat/text.h>

#include "cmrec.h"
#include "di/cmint.h"
#include "di/cmtype.h"
#include "di/connect.h"
#include "di/cuint.h"
#include "di/dirchain.h"
#include "di/dirsoc.h"
#include "di/diview.h"
#include "di/find.h"
#include "di/hiterat.h"
#include "di/machine.h"
#include "di/pcuquery.h"
#include "di/relsets.h"
#include "di/switch.h"
#include "di/tambolink.h"
#include "di/view.h"
#include "hi/chpidtype.h"
#include "objs/msgcat.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/set.h"
#include "physrec.h"

namespace {

// CHPID type codes of the host's CHPID type table.
constexpr uint32_t CHPID_BL = 1;
constexpr uint32_t CHPID_CTC = 4;
constexpr uint32_t CHPID_CVC = 5;
constexpr uint32_t CHPID_CBY = 9;
constexpr uint32_t CHPID_FCV = 15;

// Host records hold yes and no as characters, so such a field must be compared with these values
// and not tested as a boolean.
constexpr uint32_t HOST_YES = 'Y';
constexpr uint32_t HOST_NO = 'N';
constexpr uint32_t CONFIG_MODE_BASIC = 1;
constexpr uint32_t CHPIDPART_CANDIDATE = 1;
constexpr uint32_t CHPIDPART_ACCESS = 2;
// Only the CHPIDs of visible partitions are shown.
constexpr int32_t VIEWFLAG_VISIBLE_PARTITIONS_ONLY = 1002;

// The CU interface of a linkage controller that ends the path's first
// chain; null otherwise.
tagCUINT* linkageCuInt(const tagPATH* path)
{
    RECORD_CHECK(path, TYPE_PATH);
    // Guards the read of lpSubs[0] below; a path without connections has no first chain.
    if (path->lConnCount == 0)
        return nullptr;
    tagHEADER* end = cmInt_logSub(path->lpSubs[0]);
    if (cmrec_type(end) != TYPE_CUINT)
        return nullptr;
    auto* cuInt = cmrec_as<tagCUINT>(end);
    return cuInt_onLinkageController(cuInt) ? cuInt : nullptr;
}

// The logical interface below the path's connection.
tagHEADER* connectionBelow(const tagPATH* path)
{
    // Needs lConnCount above zero; the callers test that first.
    return cmInt_logSub(path->lpSubs[0]);
}

bool isDirPort(const tagHEADER* object)
{
    return cmrec_type(object) == TYPE_DIRPORT;
}

// A serial path may become parallel unless a permanent connection, an open
// patchport run or a parallel interface hangs below one of its cable ends,
// or its connection is a director port or a linkage controller.
bool serialMayBecomeParallel(const tagPATH* path)
{
    const tagHEADER* head = path->lpSubs[0];
    if (isDirPort(head))
        return false;
    // Only a patchport at the head calls for a look at each cable end. With another kind of object
    // the tests behind this block, on the first connection alone, decide.
    if (physObj_isPatchport(head)) {
        for (int32_t i = 0; i < path->lConnCount; ++i) {
            const tagHEADER* end = path->lpSubs[i];
            if (cmInt_isConnectionPermanent(end))
                return false;
            // A patchport as the next object down is one with nothing below.
            if (physObj_isPatchport(cmInt_logSubOrPatchport(end)))
                return false;
            const tagHEADER* logical = cmInt_logSub(end);
            // An end with no logical interface below it is no obstacle; only a parallel one is.
            if (logical != nullptr && cmInt_isParallel(logical))
                return false;
        }
    }
    // Last checks on the first connection: a linkage controller or a director port below it keeps
    // the path serial.
    const tagHEADER* below = connectionBelow(path);
    if (cmrec_type(below) == TYPE_CUINT && cuInt_onLinkageController(cmrec_as<tagCUINT>(below)))
        return false;
    return !isDirPort(below);
}

// One connection can always be adapted. With several, a single serial interface below any of them
// refuses the change, while ends with nothing below are ignored. Needs lConnCount above zero.
bool parallelMayBecomeSerial(const tagPATH* path)
{
    if (path->lConnCount == 1)
        return true;
    for (int32_t i = 0; i < path->lConnCount; ++i) {
        const tagHEADER* logical = cmInt_logSub(path->lpSubs[i]);
        if (logical != nullptr && cmInt_isSerial(logical))
            return false;
    }
    return true;
}

void setPathType(tagPATH* path, int32_t type)
{
    // The save comes before the write; the other way round physrec_save would be handed the record
    // already changed.
    physrec_save(path);
    path->lInterfaceType = type;
}

// The search for link-address ports from one entry port of a director.
struct DLASearch {
    // The CHPID supplies the dynamic switch number that isDynamicSwitch compares with each
    // director on the way.
    const tagHCHPID* chpid;
    OCL targets;
    // Both limits compare with a depth that starts at 1 for the director next to the path.
    // chainLimit applies to every director, depthLimit only to the dynamic switch.
    int32_t chainLimit;
    int32_t depthLimit;
    // Points at the caller's list, so the const methods can still replace that list when it grows.
    OCL* ports;

    bool isTarget(const tagHEADER* plug) const { return set_in(targets, reinterpret_cast<intptr_t>(plug)) != 0; }
    bool isDynamicSwitch(const tagDIR* dir) const
    {
        // All three must hold: the CHPID names a dynamic switch, the director has a host switch,
        // and the numbers agree. The null test has to come before the number is read.
        return chpid->eDynamicSwIdPresent == HOST_YES && dir->lpHSwitch != nullptr &&
               dir->lpHSwitch->ulSwitchNum == chpid->ulDynamicSwId;
    }
    void addHPort(const tagHEADER* plug) const
    {
        const tagDIRSOC* socket = dirPL_dirSoc(plug);
        // A socket without a host port adds nothing, though search still counts its plug as a hit.
        if (socket->lpHPort != nullptr)
            *ports = set_add(*ports, reinterpret_cast<intptr_t>(socket->lpHPort));
    }

    // Whether a target is reached from the entry port at the depth; the
    // chain limit bounds the walk, so loops of chained directors end.
    bool search(const tagDIRPORT* entry, int32_t depth) const
    {
        // With chainLimit 1 only the first director is looked at: the call for a chained one
        // arrives with depth 2 and returns false before it reads anything.
        if (depth > chainLimit)
            return false;
        const tagDIR* dir = dirPL_dirSoc(reinterpret_cast<const tagHEADER*>(entry))->lpDir;
        const bool dynamic = isDynamicSwitch(dir);
        // The dynamic switch lies too deep, so nothing behind it is searched either.
        if (dynamic && depth > depthLimit)
            return false;
        OclTemplate<tagHEADER> plugs(32);
        dir_dirPLSet(dir, plugs.getOclRef());
        bool found = false;
        // Does not stop at the first hit, because each plug that leads to a target may add a port
        // of its own.
        for (int32_t i = 0; i < plugs.size(); ++i) {
            const tagHEADER* plug = plugs.at(i);
            bool hit = isTarget(plug);
            // The entry port is not followed, as that would lead back out the way the walk came
            // in. It can still be a target itself.
            if (!hit && cmrec_type(plug) == TYPE_DIRPORT && plug != reinterpret_cast<const tagHEADER*>(entry)) {
                const tagDIRPORT* chained = dirPort_findChainedDirPort(cmrec_as<tagDIRPORT>(plug));
                // A chained port is the entry port of the next director. If the targets hang on
                // that director, the plug here counts as a hit too, as it leads there.
                hit = chained != nullptr && search(chained, depth + 1);
            }
            if (hit) {
                found = true;
                // Ports are taken from the dynamic switch alone. If the path enters director A and
                // the targets hang on a chained dynamic director B, the target ports on B are
                // added and the port on A that leads there is not.
                if (dynamic)
                    addHPort(plug);
            }
        }
        return found;
    }
};

// A Lurke CHPID reaches every target in the fabric of its director.
void addFabricHPorts(const DLASearch& search)
{
    // The const_cast is needed because the search holds the CHPID as const while this call takes a
    // non-const pointer.
    const tagDIRSOC* socket = HChpid_getConnectedDirSoc(const_cast<tagHCHPID*>(search.chpid));
    if (socket == nullptr)
        return;
    OclTemplate<tagDIR> dirs(8);
    dir_dirSet(socket->lpDir, dirs.getOclRef());
    // Neither limit nor the dynamic switch number matters here; it is enough that the target's
    // director is among those dir_dirSet gave.
    for (int32_t i = 0; i < ocl_size(search.targets); ++i) {
        const auto* target = reinterpret_cast<const tagHEADER*>(ocl_at(search.targets, i));
        if (set_in(dirs.getOcl(), reinterpret_cast<intptr_t>(dirPL_dirSoc(target)->lpDir)) != 0)
            search.addHPort(target);
    }
}

// Controllers whose CU interfaces a copied CHPID must not be cabled to.
bool isRepeatableController(const tagCONTROLLER* controller)
{
    // The null test must stay first, since the classification calls behind it read the controller.
    return controller != nullptr && !controller_isLinkage(controller) && !controller_isPhysicalCF(controller) &&
           !controller_isPhysicalSCTC(controller) && !controller_isCFContainer(controller) &&
           !controller_isSCTCContainer(controller);
}

// Through a crossbar port: the CU interface of a defined link that lies in
// a segment of one of the CHPID's control units.
tagCUINT* repeatableThroughCrossbar(const tagHCHPID* chpid, const tagPORT* port)
{
    // First step: gather the segments of the CHPID's control units, which decide below whether an
    // interface belongs to this CHPID.
    OclTemplate<tagSEGMENT> segments(8);
    for (int32_t i = 0; i < vla_size(chpid->vlaHCuChpids); ++i) {
        const auto* link = reinterpret_cast<const tagHCUCHPID*>(vla_get(chpid->vlaHCuChpids, i));
        // A host CU without a physical control unit has no segment to match.
        if (link->lpHCu == nullptr || link->lpHCu->lpCtrlunit == nullptr)
            continue;
        tagSEGMENT* segment = HCu_findSegment(link->lpHCu);
        if (segment != nullptr)
            *segments.getOclRef() = set_add(segments.getOcl(), reinterpret_cast<intptr_t>(segment));
    }
    // Without a segment no interface could match, so the links need not be read.
    if (segments.size() == 0)
        return nullptr;
    OclTemplate<tagLINK> links(8);
    port_definedLinkSet(port, links.getOclRef());
    for (int32_t l = 0; l < links.size(); ++l) {
        const tagLINK* link = links.at(l);
        for (int32_t m = 0; m < link->lSubCount; ++m) {
            tagHEADER* member = link->lpSubs[m];
            const OBJTYPEID type = cmrec_type(member);
            // Within a link the first port, director port or CU interface decides. A port or
            // director port ends the look at this link, other kinds of member are passed over, and
            // the next link is tried.
            if (type == TYPE_PORT || type == TYPE_DIRPORT)
                break;
            if (type == TYPE_CUINT) {
                auto* cuInt = cmrec_as<tagCUINT>(member);
                if (set_in(segments.getOcl(), reinterpret_cast<intptr_t>(cuInt_getSegment(cuInt))) != 0)
                    return cuInt;
                // The interface belongs to a segment outside the set; the rest of this link is not
                // searched.
                break;
            }
        }
    }
    return nullptr;
}

tagPATH* pathAbove(const tagCUINT* cuInt)
{
    // Climbs from the interface through its upper object to the source of the cable. The result is
    // null when there is no interface or when the source is not a path.
    tagHEADER* source = cuInt != nullptr ? cableSrc_logSuper(cuInt->lpSuper) : nullptr;
    return cmrec_type(source) == TYPE_PATH ? cmrec_as<tagPATH>(source) : nullptr;
}

} // namespace

tagMACHINE* path_machine(const tagPATH* path)
{
    RECORD_CHECK(path, TYPE_PATH);
    return path->lpMachine;
}

bool path_isSerial(const tagPATH* path)
{
    RECORD_CHECK(path, TYPE_PATH);
    return path->lInterfaceType == INTTYPE_SERIAL;
}

bool path_isParallel(const tagPATH* path)
{
    RECORD_CHECK(path, TYPE_PATH);
    return path->lInterfaceType == INTTYPE_PARALLEL;
}

bool path_isNAPath(const tagPATH* path)
{
    RECORD_CHECK(path, TYPE_PATH);
    // A negative number marks a path without a physical number, which path_szPhysicalNumber shows
    // as NA.
    return path->lNumber < 0;
}

int32_t path_physicalNumber(const tagPATH* path)
{
    RECORD_CHECK(path, TYPE_PATH);
    return path->lNumber;
}

const char* path_szPhysicalNumber(const tagPATH* path)
{
    LPSTR text = RingString(0);
    if (path_isNAPath(path))
        lstrcpy(text, "NA");
    else
        wsprintf(text, "%02.2X", static_cast<unsigned>(path->lNumber));
    return text;
}

uint32_t path_HChpidType(const tagPATH* path)
{
    const tagHCHPID* chpid = path_findHChpid(path);
    // 0 stands for a path without a host CHPID.
    return chpid != nullptr ? chpid->ulType : 0;
}

int32_t path_RUSKCHPIDForLpar(const tagPATH* path, const tagLPAR* lpar)
{
    const tagHPROC* proc = lpar_findHProc(lpar);
    const tagHCHPID* chpid = proc != nullptr ? path_findHChpidForHProc(path, proc) : nullptr;
    // None is -1 and not 0, because 0 would read as CHPID 00. path_szRUSKCHPIDForLpar relies on
    // this and shows negative numbers as NA.
    return chpid != nullptr ? static_cast<int32_t>(chpid->ulChpid) : -1;
}

const char* path_szRUSKCHPIDForLpar(const tagPATH* path, const tagLPAR* lpar)
{
    LPSTR text = RingString(0);
    const int32_t number = path_RUSKCHPIDForLpar(path, lpar);
    if (number < 0)
        lstrcpy(text, "NA");
    else
        wsprintf(text, "%2.2X", static_cast<unsigned>(number));
    return text;
}

bool path_lparIsConnectSetMember(const tagPATH* path, const tagLPAR* lpar)
{
    OclTemplate<tagLPAR> lpars(8);
    // Shared candidates count as members here; dedicated and reconfigurable candidates, which
    // path_onVisiblePartition also asks for, do not.
    path_lparSet(path, lpars.getOclRef(), HCHPIDPART_ACCESS | HCHPIDPART_CANDIDATE_SHARED);
    return set_in(lpars.getOcl(), reinterpret_cast<intptr_t>(lpar)) != 0;
}

bool path_onVisiblePartition(const tagPATH* path)
{
    const tagMACHINE* machine = path_machine(path);
    if (machine == nullptr || machine->lVisible == 0)
        return false;
    // With the view flag off, a visible machine is enough and the partitions are not asked.
    if (getViewFlag(VIEWFLAG_VISIBLE_PARTITIONS_ONLY) == 0)
        return true;
    const tagHPROC* proc = machine_firstCurrentHProc(machine);
    const tagHCHPID* chpid = path_findHChpid(path);
    // A processor in basic mode shows its path without asking the partitions. A managed CHPID is
    // the exception and goes on to the partition check.
    if (proc != nullptr && proc->ulConfigMode == CONFIG_MODE_BASIC && (chpid == nullptr || chpid->eManaged != HOST_YES))
        return true;
    OclTemplate<tagLPAR> lpars(8);
    path_lparSet(path, lpars.getOclRef(),
                 HCHPIDPART_ACCESS | HCHPIDPART_CANDIDATE_SHARED | HCHPIDPART_CANDIDATE_RECONFIG |
                     HCHPIDPART_CANDIDATE_DEDICATED);
    for (int32_t i = 0; i < lpars.size(); ++i) {
        if (lpars.at(i)->lVisible != 0)
            return true;
    }
    // Reached when no partition of the path is visible, and also when the path has no partitions
    // at all.
    return false;
}

int16_t path_PATypeToLpar(const tagPATH* path, const tagLPAR* lpar)
{
    const tagMACHINE* machine = path_machine(path);
    // Tested before the MDF mode, so it decides when both are active. The answer comes from the
    // link type between CHPID and partition, which can be access or candidate.
    if (machine_CorvellActive(machine)) {
        const tagHCHPID* chpid = path_findHChpid(path);
        if (chpid == nullptr || lpar->lpHPart == nullptr)
            return PATYPE_NONE;
        const tagHCHPIDPART* part = HChpid_findHChpidPartForHPart(chpid, lpar->lpHPart);
        if (part == nullptr)
            return PATYPE_NONE;
        switch (part->ulLinkType) {
        case CHPIDPART_ACCESS:
            return PATYPE_ACCESS;
        case CHPIDPART_CANDIDATE:
            return PATYPE_CANDIDATE;
        default:
            LocalAssertFail(__FILE_NAME__, __LINE__);
        }
    }
    if (machine_MDFActive(machine)) {
        const tagHPROC* proc = lpar_findHProc(lpar);
        // This mode knows no candidates: a CHPID on the partition's processor means access, none
        // means no relation.
        return proc != nullptr && path_findHChpidForHProc(path, proc) != nullptr ? PATYPE_ACCESS : PATYPE_NONE;
    }
    // Neither mode is active, which callers must rule out beforehand.
    LocalAssertFail(__FILE_NAME__, __LINE__);
}

bool path_isType(const tagPATH* path, int32_t type)
{
    RECORD_CHECK(path, TYPE_PATH);
    return path->lInterfaceType == type;
}

bool path_acceptsConverters(const tagPATH* path)
{
    return path_isParallel(path) || path_isSerial(path);
}

bool path_requiresConverters(const tagPATH* path)
{
    OclTemplate<tagHCHPID> chpids(4);
    path_HChpidSet(path, chpids.getOclRef());
    // Without this test a path with no CHPIDs would pass the loop and count as requiring
    // converters.
    if (chpids.size() == 0)
        return false;
    for (int32_t i = 0; i < chpids.size(); ++i) {
        // One CHPID that can do without a converter settles it for the whole path.
        if (!HChpid_requiresConverter(chpids.at(i)))
            return false;
    }
    return true;
}

bool HChpid_acceptsConverters(const tagHCHPID* chpid)
{
    LOCALASSERT(chpid != nullptr);
    // Accepting is wider than requiring: type BL may have a converter but does not need one, while
    // CVC and CBY do both.
    return chpid->ulType == CHPID_BL || HChpid_requiresConverter(chpid);
}

bool HChpid_requiresConverter(const tagHCHPID* chpid)
{
    LOCALASSERT(chpid != nullptr);
    return chpid->ulType == CHPID_CVC || chpid->ulType == CHPID_CBY;
}

bool path_canChangeToParallel(const tagPATH* path, HWND window)
{
    RECORD_CHECK(path, TYPE_PATH);
    switch (path->lInterfaceType) {
    case INTTYPE_PARALLEL:
        return true;
    case INTTYPE_SERIAL:
        // The order matters. The count test protects the reads of lpSubs, and
        // cmInt_refuseTypeChange is called only when the change is not possible; its result is
        // then the answer.
        return path->lConnCount == 0 || serialMayBecomeParallel(path) || cmInt_refuseTypeChange(path, window);
    case INTTYPE_IOC:
    case INTTYPE_INTERNAL:
        // These types have no converter rule, so only a path without connections passes directly.
        return path->lConnCount == 0 || cmInt_refuseTypeChange(path, window);
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

bool path_canChangeToSerial(const tagPATH* path, HWND window)
{
    RECORD_CHECK(path, TYPE_PATH);
    switch (path->lInterfaceType) {
    case INTTYPE_PARALLEL:
        return path->lConnCount == 0 || parallelMayBecomeSerial(path) || cmInt_refuseTypeChange(path, window);
    case INTTYPE_SERIAL:
        return true;
    case INTTYPE_IOC:
    case INTTYPE_INTERNAL:
        return path->lConnCount == 0 || cmInt_refuseTypeChange(path, window);
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

bool path_canChangeToOther(const tagPATH* path, HWND window)
{
    RECORD_CHECK(path, TYPE_PATH);
    return path->lConnCount == 0 || cmInt_refuseTypeChange(path, window);
}

// The result tells whether the first connection was adapted, not whether the type changed: a path
// without connections becomes serial and still returns false.
bool path_changeTypeToSerial(tagPATH* path)
{
    LOCALASSERT(path_canChangeToSerial(path, nullptr));
    if (path_isSerial(path))
        return false;
    setPathType(path, INTTYPE_SERIAL);
    if (path->lConnCount == 0)
        return false;
    // A chain that ends at an open patchport has no interface to adapt.
    tagHEADER* below = connectionBelow(path);
    if (below == nullptr)
        return false;
    // A parallel interface stays as it is and gets a converter. Any other needs none now, so the
    // converter left from the parallel path goes and the Tambo link is built.
    if (cmInt_isParallel(below)) {
        cmInt_addConverter(below, CONNECTOR_SERIAL_TO_PARALLEL);
    } else {
        removeConverterAbove(below, CONNECTOR_PARALLEL_TO_SERIAL);
        tamboLink_build(reinterpret_cast<tagCMINT*>(below));
    }
    return true;
}

bool path_changeTypeToParallel(tagPATH* path)
{
    LOCALASSERT(path_canChangeToParallel(path, nullptr));
    if (path_isParallel(path))
        return false;
    setPathType(path, INTTYPE_PARALLEL);
    if (path->lConnCount == 0)
        return false;
    tagHEADER* below = connectionBelow(path);
    // An open patchport run, which path_changeTypeToSerial lets through, has been refused by
    // serialMayBecomeParallel, so an interface is expected here.
    LOCALASSERT(below != nullptr);
    if (cmInt_isParallel(below)) {
        removeConverterAbove(below, CONNECTOR_SERIAL_TO_PARALLEL);
    } else {
        // Undoes the serial branch of path_changeTypeToSerial: first the Tambo link goes, then the
        // converter comes in.
        tamboLink_destroy(reinterpret_cast<tagCMINT*>(below));
        cmInt_addConverter(path->lpSubs[0], CONNECTOR_PARALLEL_TO_SERIAL);
    }
    return true;
}

int32_t path_changeTypeToOther(tagPATH* path, int32_t type)
{
    LOCALASSERT(path_canChangeToOther(path, nullptr));
    // An unchanged type is not written, which spares the save. No converter or Tambo link is
    // touched, and the result is 0 in either case.
    if (path->lInterfaceType != type)
        setPathType(path, type);
    return 0;
}

// Adds to the ports already in the caller's list and returns the size of the whole list, so a
// caller that wants only new ports must pass an empty one. Without a dynamic switch the list stays
// as it was.
int32_t HChpid_getDLAHPortSet(const tagHCHPID* chpid, OCL targets, int32_t chainLimit, int32_t depthLimit, OCL* ports)
{
    LOCALASSERT(chpid != nullptr && ports != nullptr && *ports != nullptr);
    const DLASearch search{chpid, targets, chainLimit, depthLimit, ports};
    if (chpid->eDynamicSwIdPresent == HOST_NO)
        return ocl_size(*ports);
    if (HChpid_isLurke(chpid)) {
        addFabricHPorts(search);
    } else if (chpid->lpPath != nullptr) {
        OclTemplate<tagDIRPORT> entries(4);
        path_dirPortSet(chpid->lpPath, entries.getOclRef());
        // The result of each search is not needed, because the ports collect in the shared list.
        for (int32_t i = 0; i < entries.size(); ++i)
            search.search(entries.at(i), 1);
    }
    return ocl_size(*ports);
}

tagCUINT* path_getRepeatableExtCUINT(const tagHCHPID* chpid)
{
    LOCALASSERT(chpid != nullptr);
    // These types never yield an interface, whatever the path is cabled to.
    if (HChpid_isCFsenderType(chpid) || HChpid_isCFreceiverType(chpid) || chpid->ulType == CHPID_CTC ||
        chpid->ulType == CHPID_CVC || chpid->ulType == CHPID_FCV)
        return nullptr;
    const tagPATH* path = chpid->lpPath;
    if (path == nullptr)
        return nullptr;
    for (int32_t i = 0; i < path->lConnCount; ++i) {
        tagHEADER* below = cmInt_logSub(path->lpSubs[i]);
        // The first connection that leads to a director port, a CU interface or a crossbar port
        // decides, even when the answer is null. Only connections that lead elsewhere let the loop
        // go on.
        switch (cmrec_type(below)) {
        case TYPE_DIRPORT:
            return nullptr;
        case TYPE_CUINT: {
            auto* cuInt = cmrec_as<tagCUINT>(below);
            return isRepeatableController(cuInt_getController(cuInt)) ? cuInt : nullptr;
        }
        case TYPE_PORT:
            return repeatableThroughCrossbar(chpid, cmrec_as<tagPORT>(below));
        default:
            break;
        }
    }
    return nullptr;
}

tagCONTROLLER* path_getLinkageController(const tagPATH* path)
{
    tagCUINT* cuInt = linkageCuInt(path);
    return cuInt != nullptr ? cuInt_getController(cuInt) : nullptr;
}

tagPATH* path_otherLinkagePath(const tagPATH* path)
{
    tagCUINT* cuInt = linkageCuInt(path);
    return cuInt != nullptr ? pathAbove(cuInt_getOtherLinkageCuInt(cuInt)) : nullptr;
}

tagPATH* path_otherCFPath(const tagPATH* path)
{
    const tagCONTROLLER* controller = path_getLinkageController(path);
    return controller != nullptr && controller_isPhysicalCF(controller) ? path_otherLinkagePath(path) : nullptr;
}

// Takes the first interface of the controller, in segment and adapter order, that has a path above
// it. The order depends on the controller alone, so the paths at both ends of the link get the
// same owner.
tagPATH* path_getLinkageCableOwningPath(const tagPATH* path)
{
    tagCUINT* cuInt = linkageCuInt(path);
    if (cuInt == nullptr)
        return nullptr;
    const tagCONTROLLER* controller = cuInt_getController(cuInt);
    for (int32_t s = 0; s < vla_size(controller->vlaSegments); ++s) {
        const auto* segment = reinterpret_cast<const tagSEGMENT*>(vla_get(controller->vlaSegments, s));
        for (int32_t a = 0; a < vla_size(segment->vlaCAs); ++a) {
            const auto* ca = reinterpret_cast<const tagCA*>(vla_get(segment->vlaCAs, a));
            for (int32_t i = 0; i < vla_size(ca->vlaCuInts); ++i) {
                if (tagPATH* above = pathAbove(reinterpret_cast<const tagCUINT*>(vla_get(ca->vlaCuInts, i))))
                    return above;
            }
        }
    }
    return nullptr;
}

tagPATH* path_otherSCTCPath(const tagPATH* path)
{
    const tagCONTROLLER* controller = path_getLinkageController(path);
    return controller != nullptr && controller_isPhysicalSCTC(controller) ? path_otherLinkagePath(path) : nullptr;
}

// The other path goes first in both calls; the check and the connection must keep the same order.
// When the check fails nothing is changed.
bool path_connectCFPath(tagPATH* path, tagPATH* other)
{
    if (!canConnectPaths(other, path, nullptr))
        return false;
    connectPaths(other, path);
    return true;
}

bool path_connectSCTCPath(tagPATH* path, tagPATH* other)
{
    if (!path_connectCFPath(path, other))
        return false;
    // Can be asked only after the connection, as the controller is found through the path's
    // cabling. The class written here is what controller_isPhysicalSCTC tests, so
    // path_otherSCTCPath depends on it.
    tagCONTROLLER* controller = path_getLinkageController(path);
    LOCALASSERT(controller != nullptr);
    physrec_save(controller);
    controller->wClass = CONTROLLER_CLASS_SCTC;
    setSCTCChanged(1);
    return true;
}
