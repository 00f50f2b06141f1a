/*
 * Works out what must be switched on for a list of diagram objects to appear, and selects each one
 * or what stands for it. graf_makeVisibleAndSelect runs one Walk with one shared MakeVisibleState.
 * Walk::object dispatches on the record type, and the handlers follow cables, paths and control
 * units, gathering processors, partitions, subsystems and flags in the state, which is applied
 * once at the end. A few changes go straight to the view and are followed by diagram_build, so
 * placement may differ after them. The handlers' calls form no cycle, so a walk ends.
 */
#include "graf/makevis.h"

#include "di/cmint.h"
#include "di/cuint.h"
#include "di/diview.h"
#include "di/find.h"
#include "di/hchpidattr.h"
#include "di/hiterat.h"
#include "di/hos.h"
#include "di/machine.h"
#include "di/path.h"
#include "di/pcuquery.h"
#include "di/relsets.h"
#include "di/routecollect.h"
#include "di/sctc.h"
#include "di/switch.h"
#include "graf/cmarks.h"
#include "graf/dgmfield.h"
#include "graf/diagram.h"
#include "graf/select.h"
#include "hi/chpidtype.h"
#include "hi/hchpid.h"
#include "hi/hcu.h"
#include "hi/hcuproc.h"
#include "hi/hsctc.h"
#include "objs/fatal.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/set.h"
#include "objs/vla.h"

namespace {

// A managed CHPID's indicator: its control units are those it manages.
constexpr uint32_t MANAGED = 'Y';
// The partitions that can use a path: its access and candidate lists.
constexpr uint16_t USING_PARTITIONS = 240;

// Visits the entries in order. A null array counts as empty, so callers can hand over a record's
// vla field untested. The cast to T is unchecked: T must match what the array holds.
template <class T, class Visit> void eachOf(const tagVLA* array, Visit visit)
{
    for (int32_t i = 0; array != nullptr && i < vla_size(array); ++i)
        visit(reinterpret_cast<T*>(vla_get(array, i)));
}

template <class T> T* firstOf(const tagVLA* array)
{
    return array != nullptr && vla_size(array) > 0 ? reinterpret_cast<T*>(vla_get(array, 0)) : nullptr;
}

// A record without a place counts as not placed, just like one whose place is unused. The answer
// can change with the next diagram_build.
bool placed(const void* record)
{
    const DIAGPLACE* place = dgm_place(static_cast<const tagHEADER*>(record));
    return place != nullptr && dgm_isPlaced(*place);
}

// Physically connected but on no logical route.
bool physicalOnly(const void* cableEnd)
{
    const auto* end = static_cast<const tagHEADER*>(cableEnd);
    return cm_connected(end) && !cm_routed(end);
}

// The immediate changes: made at once and shown by a rebuild of their own.
void setFlagAtOnce(int32_t code, int32_t value)
{
    setViewFlag(code, value);
    // The build follows the flag because it brings the new setting into the diagram. Code that
    // still has to decide something tests placed after this call, as the object may have come into
    // view with this alone.
    diagram_build();
}

void showProcessorsAtOnce()
{
    // Testing first keeps a list of many partitions or paths from rebuilding each time: after the
    // first one the flag is 0 and later calls do nothing.
    if (getViewFlag(VIEWFLAG_PROCESSORS_HIDDEN) != 0)
        setFlagAtOnce(VIEWFLAG_PROCESSORS_HIDDEN, 0);
}

tagDIR* directorOf(const tagHSWITCH* hostSwitch)
{
    // Callers pass the result of a find call straight in, so this also covers a host switch that
    // was not found.
    LOCALASSERT(hostSwitch != nullptr && hostSwitch->lpDir != nullptr);
    return hostSwitch->lpDir;
}

tagSEGMENT* segmentOfDevInt(const tagDEVINT* devInt)
{
    return devInt != nullptr && devInt->lpDevIntDA != nullptr ? devInt->lpDevIntDA->lpDASegment : nullptr;
}

// One object's walk: what it collects goes into the state, and what must
// change at once changes at once.
class Walk {
public:
    explicit Walk(MakeVisibleState& state) : state_(state) {}

    // True when the object needs a change; selects it, or what stands for it.
    bool object(tagHEADER* given);

private:
    bool controllerSide(tagHEADER* object, tagCONTROLLER* controller, tagHEADER*& selected);
    bool director(tagDIR* dir);
    bool stringSide(tagHEADER* object, tagHOS* hos, tagHEADER*& selected);
    bool connector(tagCONNECTOR* connector);
    bool cuIntCuLink(const tagCUINTCU* link);

    void cableEnd(tagHEADER* end);
    void path(tagPATH* path);
    void pathProcessor(tagPATH* path);
    int32_t pathSegments(tagPATH* path, OclTemplate<tagSEGMENT>& out);
    bool pathToUnroutedEnds(tagPATH* path);
    void controller(tagCONTROLLER* controller);
    void subsystemOf(const tagCONTROLLER* controller);
    void directorContents(tagDIR* dir);
    void directorLink(tagDIRLINK* link);
    void directorPort(tagDIRPORT* port);
    void crossbar(tagSWITCH* crossbar);
    bool crossbarUsed(const tagSWITCH* crossbar) const;
    void hostCuChpidList(OCL list);
    void hostChpid(const tagHCHPID* chpid);
    void hostCu(const tagHCU* hostCu);

    // Borrowed from the caller and shared by all objects of one request, so it must outlive the
    // walk.
    MakeVisibleState& state_;
};

bool Walk::object(tagHEADER* given)
{
    // May be replaced twice before the dispatch: an unplaced integrated string by a segment, then
    // an adapter by its segment. The switch below therefore has no cases for TYPE_CA and TYPE_DA.
    tagHEADER* object = given;
    if (object->type == TYPE_HOS && !placed(object)) {
        // An integrated string is drawn as its controller's segment.
        auto* hos = record_as<tagHOS>(object);
        // If the string has no first interface, or that interface leads to no segment, the string
        // itself stays the object and is handled under TYPE_HOS.
        tagHOSINT* first = firstOf<tagHOSINT>(hos->vlaHosInts);
        if (hos_integrated(hos) && first != nullptr)
            if (tagSEGMENT* segment = segmentOfDevInt(first->lpDevInt))
                object = record_header(segment);
    }
    if (object->type == TYPE_CA)
        object = record_header(record_as<tagCA>(object)->lpCASegment);
    else if (object->type == TYPE_DA)
        object = record_header(record_as<tagDA>(object)->lpDASegment);
    LOCALASSERT(object != nullptr);

    // Starts as the object itself. Handlers that take it by reference replace it when something
    // else is drawn in its place, such as the director for an internal director's control unit.
    tagHEADER* selected = object;
    bool changed = false;
    switch (object->type) {
    case TYPE_CONNECTOR:
        changed = connector(record_as<tagCONNECTOR>(object));
        break;
    // Selected like the rest, but it asks for no change of the view.
    case TYPE_PCS:
        break;
    case TYPE_CUINT:
        changed = controllerSide(object, cuInt_getController(record_as<tagCUINT>(object)), selected);
        break;
    case TYPE_DEVINT:
        changed = controllerSide(object, devInt_getController(record_as<tagDEVINT>(object)), selected);
        break;
    case TYPE_SEGMENT:
        changed = controllerSide(object, record_as<tagSEGMENT>(object)->lpController, selected);
        break;
    case TYPE_CONTROLLER:
        changed = controllerSide(object, record_as<tagCONTROLLER>(object), selected);
        break;
    case TYPE_DIR:
        changed = director(record_as<tagDIR>(object));
        break;
    case TYPE_DIRLINK:
        changed = !placed(object);
        if (changed)
            directorLink(record_as<tagDIRLINK>(object));
        break;
    case TYPE_DIRPORT:
        changed = !placed(object);
        if (changed)
            directorPort(record_as<tagDIRPORT>(object));
        break;
    case TYPE_HOS:
        changed = stringSide(object, record_as<tagHOS>(object), selected);
        break;
    case TYPE_HOSINT:
        changed = stringSide(object, record_as<tagHOSINT>(object)->lpHos, selected);
        break;
    case TYPE_UNIT:
        changed = stringSide(object, record_as<tagUNIT>(object)->lpHos, selected);
        break;
    case TYPE_SWITCH:
    case TYPE_PORT:
    case TYPE_LINK: {
        // Ports and links are judged by their switch: its placement decides whether anything is
        // needed, and it is what gets selected.
        tagSWITCH* sw = object->type == TYPE_SWITCH ? record_as<tagSWITCH>(object)
                        : object->type == TYPE_PORT ? record_as<tagPORT>(object)->lpSwitch
                                                    : record_as<tagLINK>(object)->lpSwitch;
        LOCALASSERT(sw != nullptr);
        changed = !placed(sw);
        if (changed)
            crossbar(sw);
        selected = record_header(sw);
        break;
    }
    case TYPE_LPAR:
        // Comes before the placement test on purpose. If the processors were merely hidden, the
        // rebuild can place the partition, and then nothing more is collected for it.
        showProcessorsAtOnce();
        changed = !placed(object);
        if (changed) {
            state_.addPartition(record_as<tagLPAR>(object));
            state_.addProcessor(lpar_machine(record_as<tagLPAR>(object)));
        }
        break;
    case TYPE_MACHINE:
        showProcessorsAtOnce();
        changed = !placed(object);
        if (changed)
            state_.addProcessor(record_as<tagMACHINE>(object));
        break;
    case TYPE_PATH:
        showProcessorsAtOnce();
        changed = !placed(object);
        if (changed)
            path(record_as<tagPATH>(object));
        break;
    case TYPE_CABINET:
        changed = !placed(object);
        if (changed)
            state_.setFlag(VIEWFLAG_BOXES, true);
        break;
    case TYPE_CUINTCU:
        changed = cuIntCuLink(record_as<tagCUINTCU>(object));
        selected = record_header(record_as<tagCUINTCU>(object)->lpCuInt);
        break;
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
    // Runs for unchanged objects too, so an object already in view still ends up selected although
    // the function returns false.
    sel_selectObj(selected, 0);
    return changed;
}

bool Walk::controllerSide(tagHEADER* object, tagCONTROLLER* ctrl, tagHEADER*& selected)
{
    LOCALASSERT(ctrl != nullptr);
    // An internal director's control unit is drawn as the director, so the selection moves there
    // and the director's own rules decide.
    if (controller_isInternalDirectorCU(ctrl)) {
        tagDIR* dir = directorOf(controller_findInternalHSwitch(ctrl));
        selected = record_header(dir);
        return director(dir);
    }
    // Such a controller cannot be switched on through its subsystem, and subsystemOf would assert.
    // It is brought in through its class and its linkage paths instead.
    if (!controller_supportsInclExcl(ctrl)) {
        bool changed = false;
        tagPATH* paths[2];
        controller_getLinkagePaths(ctrl, paths);
        // The class bit is added to those already set and built at once, so the path tests below
        // see a diagram that includes the class. With the bit already set there is no rebuild and
        // no change to report.
        if ((getWControllerClasses() & CTRLCLASS_CTC) == 0) {
            setWControllerClasses(static_cast<uint16_t>(getWControllerClasses() | CTRLCLASS_CTC));
            diagram_build();
            changed = true;
        }
        showProcessorsAtOnce();
        // Either entry may be null. Paths already placed are skipped, so with the class on and
        // both paths in view the result is false.
        for (tagPATH* linkagePath : paths) {
            if (linkagePath != nullptr && !placed(linkagePath)) {
                path(linkagePath);
                changed = true;
            }
        }
        return changed;
    }
    // Tests the interface, segment or controller that was asked for, not the controller in
    // general: an unplaced interface on a placed controller still leads to a walk.
    if (placed(object))
        return false;
    controller(ctrl);
    return true;
}

bool Walk::director(tagDIR* dir)
{
    // Being placed is not enough: a director with a half width of 0 is treated as not shown, and
    // its contents are walked.
    if (placed(dir) && dir->lHalfWidth != 0)
        return false;
    directorContents(dir);
    return true;
}

bool Walk::stringSide(tagHEADER* object, tagHOS* hos, tagHEADER*& selected)
{
    LOCALASSERT(hos != nullptr);
    // Units skip these checks and go straight to the placement of their string.
    if (object->type != TYPE_UNIT) {
        LOCALASSERT(!hos_isSCTCContainer(hos) && !hos_isCFContainer(hos));
        if (hos_isInternalDirectorDevice(hos)) {
            tagDIR* dir = directorOf(hos_findInternalHSwitch(hos));
            selected = record_header(dir);
            return director(dir);
        }
    }
    if (placed(hos))
        return false;
    // For a string in the orphan set the flag for unconnected objects is what counts, so its
    // interfaces are not walked. The flag waits in the state until apply.
    OCL orphans = getOCLHosOrphans();
    if (orphans != nullptr && set_in(orphans, reinterpret_cast<intptr_t>(hos))) {
        state_.setFlag(VIEWFLAG_UNCONNECTED, true);
        return true;
    }
    // The string is reached through its controllers, so the controller behind each connected
    // interface is collected. Interfaces without a device interface are passed over.
    eachOf<tagHOSINT>(hos->vlaHosInts, [this](tagHOSINT* hosInt) {
        if (hosInt->lpDevInt != nullptr)
            controller(devInt_getController(hosInt->lpDevInt));
    });
    return true;
}

bool Walk::connector(tagCONNECTOR* conn)
{
    if (placed(conn))
        return false;
    tagHEADER* upper = cmInt_logSuper(conn);
    tagHEADER* lower = cmInt_logSub(conn);
    if (conn->wKind == CONNECTOR_PATCHPORT && getViewFlag(VIEWFLAG_PATCHPORTS) == 0)
        setFlagAtOnce(VIEWFLAG_PATCHPORTS, 1);
    // Tested again because turning patch ports on may have placed the connector already. If not,
    // both ends are walked, and a missing end is skipped. The result is true either way, since the
    // connector was not in view at the start.
    if (!placed(conn)) {
        for (tagHEADER* end : {upper, lower})
            if (end != nullptr)
                cableEnd(end);
    }
    return true;
}

bool Walk::cuIntCuLink(const tagCUINTCU* link)
{
    LOCALASSERT(link->lpCuInt != nullptr && link->lpCtrlunit != nullptr);
    bool changed = false;
    // Both sides of the link are looked at: the controller that owns the interface and the one
    // found for the host's control unit. Either may be null, and the two may be the same, which
    // the state's sets absorb.
    for (const tagCONTROLLER* ctrl :
         {cuInt_getController(link->lpCuInt), HCu_findController(link->lpCtrlunit->lpHCu)}) {
        if (ctrl != nullptr && !placed(ctrl) && controller_supportsInclExcl(ctrl)) {
            subsystemOf(ctrl);
            changed = true;
        }
    }
    return changed;
}

void Walk::cableEnd(tagHEADER* end)
{
    switch (end->type) {
    case TYPE_CUINT: {
        tagCONTROLLER* ctrl = cuInt_getController(record_as<tagCUINT>(end));
        // An interface that is cabled but not routed needs the physical-only flag as well as its
        // controller. Internal directors are exempt from the flag.
        if (physicalOnly(end) && !controller_isInternalDirectorCU(ctrl))
            state_.setFlag(VIEWFLAG_PHYSICAL_ONLY, true);
        controller(ctrl);
        break;
    }
    // The descent stops here. directorLink calls cableEnd for its lower ends, so going back into
    // directorLink from here would make the two recursive.
    case TYPE_DIRLINK:
        break;
    case TYPE_DIRPORT:
        directorPort(record_as<tagDIRPORT>(end));
        break;
    case TYPE_LINK:
        crossbar(record_as<tagLINK>(end)->lpSwitch);
        break;
    case TYPE_PATH:
        path(record_as<tagPATH>(end));
        break;
    case TYPE_PORT:
        if (physicalOnly(end))
            state_.setFlag(VIEWFLAG_PHYSICAL_ONLY, true);
        crossbar(record_as<tagPORT>(end)->lpSwitch);
        break;
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

void Walk::path(tagPATH* p)
{
    // The flag goes off in the state, not at once. The path's own processor is collected next in
    // every case; the steps after it look for what lies at the other end.
    state_.setFlag(VIEWFLAG_PROCESSORS_HIDDEN, false);
    pathProcessor(p);
    bool found = false;

    // The first three searches all run, since a path can match more than one. The last two steps
    // are fallbacks, each tried just when nothing before it succeeded.
    OclTemplate<tagSEGMENT> segments(8);
    if (pathSegments(p, segments) > 0) {
        for (tagSEGMENT* segment : segments.toVector())
            if (controller_supportsInclExcl(segment->lpController))
                subsystemOf(segment->lpController);
        found = true;
    }
    // A CF partner counts as found even if the first cable has no lower end or ends on something
    // other than a control unit interface; in that case no controller is added.
    if (path_otherCFPath(p) != nullptr) {
        tagHEADER* below = cableSrc_logSub(p, 0);
        if (below != nullptr && below->type == TYPE_CUINT)
            controller(cuInt_getController(record_as<tagCUINT>(below)));
        found = true;
    }
    // The partners' processors are needed too, because the connection runs from one path to
    // another and both sides must be in the diagram.
    OclTemplate<tagPATH> partners(4);
    if (SCTC_getOtherSCTCPaths(p, partners.getOclRef()) > 0) {
        state_.addClasses(CTRLCLASS_CTC);
        for (tagPATH* partner : partners.toVector())
            pathProcessor(partner);
        found = true;
    }
    if (!found)
        found = pathToUnroutedEnds(p);
    // Nothing hangs below the path, so it can appear only if CHPIDs of that kind are not left out.
    // Clearing the flag here makes apply turn it off in the view.
    if (!found)
        state_.setFlag(VIEWFLAG_NOT_ALL_CHPIDS, false);
}

// The ends of the path's cables that are physically there but on no route.
bool Walk::pathToUnroutedEnds(tagPATH* p)
{
    bool found = false;
    for (int32_t i = 0; i < logcableSrc_getnSubCmInts(p); ++i) {
        tagHEADER* lower = cableSrc_logSub(p, i);
        // Routed ends are left alone because this search is for cables without a route. A path
        // whose lower ends are all routed or missing returns false and goes on to the last
        // fallback.
        if (lower == nullptr || cm_routed(lower))
            continue;
        if (lower->type == TYPE_CUINT)
            if (tagCONTROLLER* ctrl = cuInt_getController(record_as<tagCUINT>(lower)))
                state_.addSubsystem(ctrl->lpSubsystem);
        // Set for each unrouted end, whatever its type. Just the subsystem above depends on the
        // end being a control unit interface with a controller.
        state_.setFlag(VIEWFLAG_PHYSICAL_ONLY, true);
        found = true;
    }
    return found;
}

void Walk::pathProcessor(tagPATH* p)
{
    // A processor without its partitions would not be enough for the path, so the partitions that
    // can use it are added along with the machine.
    state_.addProcessor(path_machine(p));
    OclTemplate<tagLPAR> lpars(8);
    path_lparSet(p, lpars.getOclRef(), USING_PARTITIONS);
    for (tagLPAR* lpar : lpars.toVector())
        state_.addPartition(lpar);
}

int32_t Walk::pathSegments(tagPATH* p, OclTemplate<tagSEGMENT>& out)
{
    OclTemplate<tagHCHPID> chpids(4);
    path_HChpidSet(p, chpids.getOclRef());
    for (tagHCHPID* chpid : chpids.toVector()) {
        OclTemplate<tagHCU> hostCus(8);
        // For a managed CHPID the control units come from a separate query, as the ordinary set is
        // used for the unmanaged ones.
        if (chpid->eManaged == MANAGED)
            HChpid_getManagedHCus(chpid, hostCus.getOclRef());
        else
            HChpid_HCuSet(chpid, hostCus.getOclRef());
        for (tagHCU* hcu : hostCus.toVector()) {
            tagSEGMENT* segment = hcu->lpCtrlunit != nullptr ? hcu->lpCtrlunit->lpCtrlunitSegment : nullptr;
            if (segment == nullptr || segment->lpController == nullptr)
                continue;
            // CF and SCTC containers are left out because path follows those connections in steps
            // of its own. A path that leads to nothing else yields 0 here.
            if (controller_isCFContainer(segment->lpController) || controller_isSCTCContainer(segment->lpController))
                continue;
            *out.getOclRef() = set_add(out.getOcl(), reinterpret_cast<intptr_t>(segment));
        }
    }
    // This is the size of the whole output list, so the caller must pass it in empty for the count
    // to mean this path alone.
    return out.size();
}

void Walk::subsystemOf(const tagCONTROLLER* ctrl)
{
    // Callers with a controller of unknown kind test this first. Walk::controller does not, so the
    // same precondition holds for its callers.
    LOCALASSERT(controller_supportsInclExcl(ctrl));
    state_.addSubsystem(ctrl->lpSubsystem);
}

void Walk::controller(tagCONTROLLER* ctrl)
{
    LOCALASSERT(ctrl != nullptr);
    subsystemOf(ctrl);
    // The processors of a physical CF are found through its two linkage paths, so the walk over
    // segments and control units is skipped.
    if (controller_isPhysicalCF(ctrl)) {
        tagPATH* paths[2];
        controller_getLinkagePaths(ctrl, paths);
        for (tagPATH* linkagePath : paths)
            if (linkagePath != nullptr && !placed(linkagePath))
                pathProcessor(linkagePath);
        return;
    }
    eachOf<tagSEGMENT>(ctrl->vlaSegments, [this](tagSEGMENT* segment) {
        eachOf<tagCTRLUNIT>(segment->vlaCtrlunits, [this](tagCTRLUNIT* unit) {
            if (unit->lpHCu == nullptr)
                return;
            // Ordinary and managed CHPIDs are gathered in one list and treated alike. For paths
            // already placed nothing is added.
            OclTemplate<tagHCHPID> chpids(8);
            HCu_HChpidSet(unit->lpHCu, chpids.getOclRef());
            HCu_getManagedHChpids(unit->lpHCu, chpids.getOclRef());
            for (tagHCHPID* chpid : chpids.toVector())
                if (chpid->lpPath != nullptr && !placed(chpid->lpPath))
                    pathProcessor(chpid->lpPath);
        });
    });
}

// Walks what is plugged into the sockets. A link counts as found even if none of its cables leads
// anywhere, whereas a port counts only when connected. With neither, the director is unconnected
// and needs that flag to appear.
void Walk::directorContents(tagDIR* dir)
{
    bool found = false;
    eachOf<tagDIRSOC>(dir->vlaDirSocs, [&](tagDIRSOC* socket) {
        tagHEADER* plug = socket->lpDirPL;
        if (plug == nullptr)
            return;
        if (plug->type == TYPE_DIRLINK) {
            directorLink(record_as<tagDIRLINK>(plug));
            found = true;
        } else if (plug->type == TYPE_DIRPORT) {
            if (cm_connected(plug)) {
                directorPort(record_as<tagDIRPORT>(plug));
                found = true;
            }
        } else {
            LocalAssertFail(__FILE_NAME__, __LINE__);
        }
    });
    if (!found)
        state_.setFlag(VIEWFLAG_UNCONNECTED, true);
}

void Walk::directorLink(tagDIRLINK* link)
{
    for (int32_t i = 0; i < logcableSrc_getnSubCmInts(link); ++i)
        if (tagHEADER* lower = cableSrc_logSub(link, i))
            cableEnd(lower);
}

void Walk::directorPort(tagDIRPORT* port)
{
    if (physicalOnly(port))
        state_.setFlag(VIEWFLAG_PHYSICAL_ONLY, true);
    // A path above the port brings in its own processor and control units, so the host links are
    // not collected. For any other upper end, or none, they are the way to find both sides.
    tagHEADER* upper = cmInt_logSuper(port);
    if (upper != nullptr && upper->type == TYPE_PATH) {
        path(record_as<tagPATH>(upper));
        return;
    }
    OclTemplate<tagHEADER> hostLinks(8);
    dirPL_collectHCuChpids(record_header(port), hostLinks.getOclRef(), false);
    hostCuChpidList(hostLinks.getOcl());
}

void Walk::crossbar(tagSWITCH* sw)
{
    LOCALASSERT(sw != nullptr);
    // Three cases in this order: an orphan needs the unconnected flag, an unused switch the
    // physical-only flag, and a switch in use the controllers behind it.
    OCL orphans = getOCLSwitchOrphans();
    if (orphans != nullptr && set_in(orphans, reinterpret_cast<intptr_t>(sw))) {
        // Unlike the string orphans, this is built at once. The state's own copy of the flag stays
        // off, which does no harm because apply does not write an unset flag of this kind.
        setFlagAtOnce(VIEWFLAG_UNCONNECTED, 1);
        return;
    }
    if (!crossbarUsed(sw)) {
        state_.setFlag(VIEWFLAG_PHYSICAL_ONLY, true);
        return;
    }
    OclTemplate<tagSEGMENT> segments(8);
    switch_segmentSet(sw, segments.getOclRef());
    for (tagSEGMENT* segment : segments.toVector())
        controller(segment->lpController);
}

// A port both cabled and routed, or a link with a routed cable end below.
bool Walk::crossbarUsed(const tagSWITCH* sw) const
{
    // Ports are tried first, then links, and the first hit ends the search. Empty slots in either
    // table are skipped.
    for (int32_t i = 0; i < sw->lPortCount; ++i) {
        const auto* port = reinterpret_cast<const tagHEADER*>(sw->lpPorts[i]);
        if (port != nullptr && cm_connected(port) && cm_routed(port))
            return true;
    }
    for (int32_t i = 0; i < sw->lLinkCount; ++i) {
        const tagLINK* link = sw->lpLinks[i];
        for (int32_t e = 0; link != nullptr && e < logcableSrc_getnSubCmInts(link); ++e) {
            const tagHEADER* lower = cableSrc_logSub(link, e);
            if (lower != nullptr && cm_routed(lower))
                return true;
        }
    }
    return false;
}

void Walk::hostCuChpidList(OCL list)
{
    // Entries are single records or pairs, so the index can move by two. With a CHPID, its CU and
    // an HCUCHPID, n is 3: i = 0 takes the first two and leaves i at 1, and the loop step brings
    // it to 2 for the last.
    const int32_t n = ocl_size(list);
    for (int32_t i = 0; i < n; ++i) {
        auto* entry = reinterpret_cast<tagHEADER*>(ocl_at(list, i));
        switch (entry->type) {
        case TYPE_HCHPID: {
            // A managed pair: the CHPID and the CU after it.
            LOCALASSERT(i + 1 < n);
            hostChpid(record_as<tagHCHPID>(entry));
            auto* next = reinterpret_cast<tagHEADER*>(ocl_at(list, ++i));
            LOCALASSERT(next->type == TYPE_HCU);
            hostCu(record_as<tagHCU>(next));
            break;
        }
        case TYPE_HCUCHPID:
            hostChpid(record_as<tagHCUCHPID>(entry)->lpHChpid);
            hostCu(record_as<tagHCUCHPID>(entry)->lpHCu);
            break;
        case TYPE_CUINTCU: {
            const auto* link = record_as<tagCUINTCU>(entry);
            // The interface's controller and the host control unit are handled separately, since
            // either can be missing.
            const tagCONTROLLER* ctrl = cuInt_getController(link->lpCuInt);
            if (ctrl != nullptr && controller_supportsInclExcl(ctrl))
                subsystemOf(ctrl);
            if (link->lpCtrlunit != nullptr)
                hostCu(link->lpCtrlunit->lpHCu);
            break;
        }
        default:
            LocalAssertFail(__FILE_NAME__, __LINE__);
        }
    }
}

void Walk::hostChpid(const tagHCHPID* chpid)
{
    if (chpid != nullptr && chpid->lpPath != nullptr)
        pathProcessor(chpid->lpPath);
}

void Walk::hostCu(const tagHCU* hcu)
{
    if (hcu == nullptr)
        return;
    // A control unit with an ordinary controller is shown through its subsystem, and that settles
    // it. Those left over matter just when they are CTCs, which have no such subsystem to switch
    // on.
    const tagCONTROLLER* ctrl = HCu_findController(hcu);
    if (ctrl != nullptr && controller_supportsInclExcl(ctrl)) {
        subsystemOf(ctrl);
        return;
    }
    if (!HCu_isCTC(hcu))
        return;
    // For a CTC the other processors are what must be shown, so each processor link is searched
    // for CHPIDs whose type can take part in an SCTC connection. The class is added once after
    // them, even if none was found.
    eachOf<tagHCUPROC>(hcu->vlaHCuProcs, [this](tagHCUPROC* link) {
        OclTemplate<tagHCHPID> chpids(16);
        HCP_HChpidSet(HCuProc_getHCP(link), chpids.getOclRef());
        for (tagHCHPID* chpid : chpids.toVector())
            if (HChpidtype_canParticipateInSCTC(chpid->ulType))
                hostChpid(chpid);
    });
    state_.addClasses(CTRLCLASS_CTC);
}

} // namespace

int32_t graf_makeVisibleAndSelect(OCL objects)
{
    if (objects == nullptr)
        return 0;
    MakeVisibleState state;
    Walk walk(state);
    bool changed = false;
    // The |= form evaluates the call each time, so later objects are still walked and selected
    // after an earlier one has reported a change.
    for (int32_t i = 0; i < ocl_size(objects); ++i)
        changed |= walk.object(reinterpret_cast<tagHEADER*>(ocl_at(objects, i)));
    if (!changed)
        return 0;
    // This writes the collected settings but calls no diagram_build. The return value of 1 tells
    // the caller that something changed; 0 covers both a null list and objects already in view.
    state.apply();
    return 1;
}
