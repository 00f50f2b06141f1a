/*
 * Finds the diagram object under a point by testing horizontal bands from the processors down to
 * the strings. graph_identifyObject looks up a candidate by x and hands it to the hit function for
 * its kind; below the processor band, a null result lets the next candidate try. Cables are
 * followed through chains of connectors, upwards in chainHit and downwards in lineWalkHit,
 * comparing y with the place where a line begins or ends. Some boxes hold y values relative to a
 * row of the diagram, so the row has to be added before comparing.
 */
#include "graf/hittest.h"

#include <vector>

#include "di/cmint.h"
#include "di/machine.h"
#include "di/path.h"
#include "di/pcu.h"
#include "di/relsets.h"
#include "di/switch.h"
#include "graf/bands.h"
#include "graf/compress.h"
#include "graf/dgmfield.h"
#include "graf/dgmsort.h"
#include "graf/dirlayout.h"
#include "graf/drawtext.h"
#include "graf/graf.h"
#include "objs/fatal.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "procband.h"

namespace {

// The crossbar switch's port column at its right edge.
constexpr int32_t PORT_COLUMN_WIDTH = 12;
constexpr int32_t PORT_COLUMN_WIDTH_COMPRESSED = 6;

bool isKind(const tagHEADER* record, OBJTYPEID type)
{
    return record != nullptr && record->type == type;
}

// The record must have a place, because the pointer is followed unchecked; placed() is the test
// that tolerates a missing one.
const RECT& box(const tagHEADER* record)
{
    return dgm_place(record)->rc;
}

bool placed(const tagHEADER* record)
{
    const DIAGPLACE* place = dgm_place(record);
    return place != nullptr && dgm_isPlaced(*place);
}

// Ends included, as the sorted lists find.
bool holdsX(const tagHEADER* record, int32_t x)
{
    return box(record).left <= x && x <= box(record).right;
}

// With the ends left out, a point on the common edge of two touching boxes belongs to neither.
bool strictlyHoldsX(const tagHEADER* record, int32_t x)
{
    return box(record).left < x && x < box(record).right;
}

bool strictlyContains(const tagHEADER* record, int32_t x, int32_t y)
{
    return strictlyHoldsX(record, x) && box(record).top < y && y < box(record).bottom;
}

// A null array gives an empty list. The cast is unchecked, so the caller must name the type the
// array really holds; the pointers still belong to the records.
template <class T> std::vector<T*> membersOf(const tagVLA* array)
{
    std::vector<T*> members;
    for (int32_t i = 0; array != nullptr && i < vla_size(array); ++i)
        members.push_back(reinterpret_cast<T*>(vla_get(array, i)));
    return members;
}

// The line that ends at the record: a connector's own line to the one
// below it counts for the connector.
const LINEBLOCK* lineOf(const tagHEADER* record)
{
    return record->type == TYPE_CONNECTOR ? dgm_ownLine(record) : dgm_line(record);
}

int32_t pointCount(const LINEBLOCK* line)
{
    return line != nullptr ? line->lPointCount : 0;
}

// More than two points means the line has bends, so its far end may lie at another x than the
// record.
bool routed(const tagHEADER* record)
{
    return pointCount(lineOf(record)) > 2;
}

// Where the connection line below the object ends.
int32_t lineEnd(const tagHEADER* record)
{
    const LINEBLOCK* line = lineOf(record);
    const int32_t points = pointCount(line);
    switch (record->type) {
    // The second point counts only if another connector follows below; otherwise the connector
    // ends at the bottom of its own box.
    case TYPE_CONNECTOR:
        if (points > 1 &&
            isKind(record_as<const tagCONNECTOR>(const_cast<tagHEADER*>(record))->lpLower, TYPE_CONNECTOR))
            return line->aPoints[1].y;
        break;
    case TYPE_DIRLINK:
    case TYPE_PATH:
        if (points > 1)
            return line->aPoints[1].y;
        break;
    case TYPE_LINK:
        // A link's box is relative to the top of the crossbar ports: with the ports at 300 and a
        // bottom of 20, an unrouted line ends at 320.
        return points > 2 ? line->aPoints[points - 1].y : crossbarPortsTop() + box(record).bottom;
    default:
        break;
    }
    return box(record).bottom;
}

int32_t connectionHidden(const tagHEADER* record)
{
    switch (record->type) {
    case TYPE_CONNECTOR:
        return reinterpret_cast<const tagCONNECTOR*>(record)->lConnHidden;
    case TYPE_CUINT:
        return reinterpret_cast<const tagCUINT*>(record)->lConnHidden;
    case TYPE_DIRPORT:
        return reinterpret_cast<const tagDIRPORT*>(record)->lConnHidden;
    default:
        return 0;
    }
}

int32_t stubLength()
{
    // A stub unit of 2, the default from graf_Init, gives 2 * 4 + 8 = 16.
    return getGnStubUnit() * 4 + 8;
}

// The top of a hidden connection's stub above the interface.
int32_t stubTop(tagHEADER* interface)
{
    int32_t base = box(interface).top;
    switch (interface->type) {
    case TYPE_CUINT:
        base = cuInterfaceRowY;
        break;
    // The stub of a director port rises from the top of the director, not of the port. Without a
    // socket or director the port's own top serves.
    case TYPE_DIRPORT: {
        const tagDIRSOC* socket = record_as<tagDIRPORT>(interface)->lpDirSoc;
        if (socket != nullptr && socket->lpDir != nullptr)
            base = socket->lpDir->place.rc.top;
        break;
    }
    case TYPE_PORT:
        base = crossbarRowY;
        break;
    default:
        break;
    }
    return base - stubLength();
}

// Where the line above an interface begins. A drawn line decides first, then a hidden connection's
// stub, and last the end of the line of the object above; an object above that is not placed is
// replaced by the CU interface row.
int32_t lineTop(tagHEADER* interface)
{
    const LINEBLOCK* line = dgm_line(interface);
    if (pointCount(line) > 1)
        return line->aPoints[1].y;
    if (connectionHidden(interface))
        return stubTop(interface);
    tagHEADER* above = cmInt_superObj(interface);
    if (above == nullptr)
        return 0;
    if (!placed(above))
        return cuInterfaceRowY;
    return lineEnd(above);
}

// The stub top of a CU interface whose chain ends at another CU interface:
// above its own top for a hidden connection, else where the line of the
// first placed object of its chain begins.
int32_t cuToCuStubTop(tagHEADER* cuInt)
{
    if (connectionHidden(cuInt))
        return box(cuInt).top - stubLength();
    CmIntWalk walk("graph_identifyObject");
    for (tagHEADER* end = cuInt; end != nullptr; end = cmInt_superObj(end)) {
        walk.step();
        if (placed(end)) {
            const LINEBLOCK* line = dgm_line(end);
            return pointCount(line) > 1 ? line->aPoints[1].y : box(end).top;
        }
        // The climb passes through connectors alone. If it meets another kind that is not placed,
        // the interface's own top is used.
        if (end != cuInt && end->type != TYPE_CONNECTOR)
            break;
    }
    return box(cuInt).top;
}

// Walking upwards from a cable end: the element whose line is under the
// point.
tagHEADER* chainHit(tagHEADER* interface, int32_t x, int32_t y)
{
    const LINEBLOCK* line = dgm_line(interface);
    // With nothing above the port there is no chain to climb, so just its own line can be hit,
    // from the second point downwards.
    if (interface->type == TYPE_DIRPORT && cmInt_superObj(interface) == nullptr)
        return pointCount(line) > 1 && y >= line->aPoints[1].y ? interface : nullptr;
    // Between two CU interfaces the answer is the interface itself or nothing; connectors on the
    // way are not reported.
    if (interface->type == TYPE_CUINT && isKind(cmInt_logSuper(interface), TYPE_CUINT))
        return y >= cuToCuStubTop(interface) ? interface : nullptr;
    CmIntWalk walk("graph_identifyObject");
    for (tagHEADER* end = interface; cmInt_superObj(end) != nullptr;) {
        walk.step();
        tagHEADER* above = cmInt_superObj(end);
        // Lower elements are tested first, so y has to lie above the line of one element before
        // the next one up is considered.
        if (holdsX(end, x) && y >= lineTop(end))
            return end;
        if (above->type != TYPE_CONNECTOR)
            return nullptr;
        // A connector with nothing above it is the open end of the cable and is taken without a
        // further test of x or y.
        if (cmInt_superObj(above) == nullptr)
            return above;
        end = above;
    }
    return nullptr;
}

// The first object below a path, a director link or a connector.
tagHEADER* nextDown(tagHEADER* record)
{
    switch (record->type) {
    case TYPE_CONNECTOR:
        return record_as<tagCONNECTOR>(record)->lpLower;
    case TYPE_DIRLINK:
    case TYPE_PATH:
        // Just the first interface is followed, so a path or director link with several below it
        // is traced along one cable. Null means nothing is attached.
        return logcableSrc_getnSubCmInts(record) > 0 ? logcableSrc_getSubCmInt(record, 0) : nullptr;
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

// A linkage path without the cable: the end of its partner's chain below.
tagHEADER* linkageLineHit(tagPATH* path, tagPATH* owner, int32_t y)
{
    tagHEADER* last = record_header(owner);
    // Stopping at the first object that is not a connector also keeps nextDown from being called
    // with a kind it rejects.
    for (tagHEADER* next = nextDown(last); next != nullptr; next = nextDown(last)) {
        last = next;
        if (next->type != TYPE_CONNECTOR)
            break;
    }
    // When the end of the chain is not placed, its line cannot be measured. The owner then stands
    // in, or the path itself if the owner is not placed either.
    if (!placed(last))
        last = last->type == TYPE_PATH ? last
                                       : (placed(record_header(owner)) ? record_header(owner) : record_header(path));
    // The hit is reported as the path under the pointer, although the partner owns the cable that
    // was measured.
    return y <= lineEnd(last) ? record_header(path) : nullptr;
}

// Down the chain from a path or director link: the object whose line is
// under the point.
tagHEADER* lineWalkHit(tagHEADER* start, int32_t x, int32_t y)
{
    CmIntWalk walk("graph_identifyObject");
    for (tagHEADER* object = start; object != nullptr;) {
        walk.step();
        if (holdsX(object, x) && (y <= box(object).bottom || y <= lineEnd(object)))
            return object;
        // A bent line may continue at another x, so testing the objects below against this x would
        // give wrong hits.
        if (routed(object))
            return nullptr;
        object = nextDown(object);
        if (!isKind(object, TYPE_CONNECTOR))
            return nullptr;
    }
    return nullptr;
}

tagHEADER* pathLineHit(tagPATH* path, int32_t x, int32_t y)
{
    // Of two linkage paths just one may hold the connections. A path without any borrows the chain
    // of its partner; otherwise the path's own chain is walked.
    tagPATH* partner = path_otherLinkagePath(path);
    if (partner != nullptr && partner != path && path->lConnCount == 0 && partner->lConnCount > 0)
        return linkageLineHit(path, partner, y);
    return lineWalkHit(record_header(path), x, y);
}

bool insideEllipse(const RECT& rc, int32_t x, int32_t y)
{
    // Doubled coordinates avoid halving the centre, and 64 bits keep the squares from overflowing.
    // For a box from 0,0 to 10,6 the point 10,3 gives 100 / 100 + 0 = 1, so the edge counts as
    // inside.
    const int64_t a2 = static_cast<int64_t>(rc.right - rc.left);
    const int64_t b2 = static_cast<int64_t>(rc.bottom - rc.top);
    if (a2 <= 0 || b2 <= 0)
        return false;
    // (2x - l - r)^2 / (r - l)^2 + (2y - t - b)^2 / (b - t)^2 <= 1
    const int64_t dx = 2 * static_cast<int64_t>(x) - rc.left - rc.right;
    const int64_t dy = 2 * static_cast<int64_t>(y) - rc.top - rc.bottom;
    return static_cast<double>(dx * dx) / static_cast<double>(a2 * a2) +
               static_cast<double>(dy * dy) / static_cast<double>(b2 * b2) <=
           1.0;
}

tagHEADER* directorHit(tagDIR* dir, int32_t x, int32_t y)
{
    const RECT& rc = dir->place.rc;
    const int32_t p = dir_layout(dir).portLabelHeight;
    const bool inside = insideEllipse(rc, x, y);
    // When the port labels are too small to read, ports and links cannot be picked and the whole
    // ellipse stands for the director.
    if (inside && !drawtext_heightLegible(p))
        return record_header(dir);
    // The ring between the two ellipses is two label heights wide: with p = 10, a box from 0 to
    // 200 has an inner one from 20 to 180. A small director may have no inner ellipse, hence the
    // check of its sides.
    const RECT inner{rc.left + 2 * p, rc.top + 2 * p, rc.right - 2 * p, rc.bottom - 2 * p};
    if (inner.left < inner.right && inner.top < inner.bottom && insideEllipse(inner, x, y))
        return record_header(dir);
    const int32_t centreX = rc.left + (rc.right - rc.left) / 2;
    const bool upper = y < rc.top + (rc.bottom - rc.top) / 2;
    OclTemplate<tagHEADER> plugs(64);
    if (upper)
        dir_dirPortSet(dir, plugs.getOclRef());
    else
        dir_dirLinkSet(dir, plugs.getOclRef());
    const bool fromRight = x > centreX;
    for (int32_t n = 0; n < plugs.size(); ++n) {
        // On the right half the set is read backwards. Since the first match wins, this order
        // decides between plugs whose widened ranges overlap.
        tagHEADER* plug = plugs.at(fromRight ? plugs.size() - 1 - n : n);
        if (!placed(plug))
            continue;
        // A copy, because it is widened by p / 2 towards the centre: with p = 10, a right edge at
        // 40 left of the centre moves to 45.
        RECT range = box(plug);
        if (range.right <= centreX)
            range.right += p / 2;
        else
            range.left -= p / 2;
        if (inside) {
            if (range.left < x && x < range.right)
                return plug;
            continue;
        }
        // Outside the ellipse the point can only be on a cable, so the box is used unwidened:
        // ports are followed upwards and links downwards.
        if (!strictlyHoldsX(plug, x))
            continue;
        if (plug->type == TYPE_DIRPORT) {
            if (cmInt_superObj(plug) != nullptr)
                if (tagHEADER* hit = chainHit(plug, x, y))
                    return hit;
        } else if (tagHEADER* hit = lineWalkHit(plug, x, y)) {
            return hit;
        }
    }
    return inside ? record_header(dir) : nullptr;
}

tagHEADER* crossbarHit(tagSWITCH* crossbar, int32_t x, int32_t y)
{
    const RECT& rc = crossbar->place.rc;
    const int32_t portsTop = crossbarPortsTop();
    if (y < portsTop) {
        for (int32_t i = 0; i < crossbar->lLinkCount && i < SWITCH_MAX_LINKS; ++i) {
            tagLINK* link = crossbar->lpLinks[i];
            if (link == nullptr || !strictlyHoldsX(record_header(link), x))
                continue;
            // Above the crossbar row the point is on the cable of the link's first interface. The
            // first link that holds x settles the answer, even if that is null.
            if (y < crossbarRowY) {
                const int32_t heads = logcableSrc_getnSubCmInts(link);
                tagHEADER* first = heads > 0 ? logcableSrc_getSubCmInt(link, 0) : nullptr;
                return first != nullptr ? chainHit(first, x, y) : nullptr;
            }
            return record_header(link);
        }
    } else {
        const int32_t column = snk_compressed() ? PORT_COLUMN_WIDTH_COMPRESSED : PORT_COLUMN_WIDTH;
        if (x > rc.right - column) {
            for (int32_t i = 0; i < crossbar->lPortCount && i < SWITCH_MAX_PORTS; ++i) {
                tagPORT* port = crossbar->lpPorts[i];
                if (port == nullptr)
                    continue;
                const RECT& rows = port->cm.place.rc;
                // Port rows are stored relative to portsTop. With a right edge at 100 and the wide
                // column of 12, ports are tested for x above 88.
                if (portsTop + rows.top < y && y < portsTop + rows.bottom)
                    return record_header(port);
            }
        }
    }
    // Reached when no link or port matched; the box's bottom is measured from crossbarRowY.
    if (crossbarRowY < y && y <= crossbarRowY + rc.bottom)
        return record_header(crossbar);
    return nullptr;
}

// Where the device interface's line ends below the controller.
int32_t devIntLineEnd(const tagCONTROLLER* controller, const tagDEVINT* devInt)
{
    if (controller_integrated(controller))
        return deviceInterfaceRowY;
    const std::vector<tagHOSINT*> hosInts = membersOf<tagHOSINT>(devInt->vlaHosInts);
    // The first string interface stands for the rest; without one the line ends at the device
    // interface row.
    return hosInts.empty() ? deviceInterfaceRowY : bands_stringLaneY(hosInts.front());
}

tagHEADER* controllerHit(tagCONTROLLER* controller, int32_t x, int32_t y)
{
    const std::vector<tagSEGMENT*> segments = membersOf<tagSEGMENT>(controller->vlaSegments);
    if (y <= controllerTop) {
        OclTemplate<tagHEADER> cuInts(16);
        controller_cuIntSet(controller, cuInts.getOclRef());
        for (int32_t i = 0; i < cuInts.size(); ++i) {
            tagHEADER* cuInt = cuInts.at(i);
            if (!placed(cuInt) || !holdsX(cuInt, x))
                continue;
            // The first interface that holds x decides: above its row the cable is followed
            // upwards, from the row down to the controller the interface itself is hit.
            return y < cuInterfaceRowY ? chainHit(cuInt, x, y) : cuInt;
        }
        return nullptr;
    }
    if (y <= controllerBodyBottom()) {
        // Segments can be picked in the lowest row of the body, and just when there are at least
        // two; with a single one the controller answers.
        if (y >= controllerBodyBottom() - segmentRowHeight() && segments.size() > 1)
            for (tagSEGMENT* segment : segments)
                if (placed(record_header(segment)) && strictlyHoldsX(record_header(segment), x))
                    return record_header(segment);
        return record_header(controller);
    }
    OclTemplate<tagHEADER> devInts(16);
    controller_devIntSet(controller, devInts.getOclRef());
    tagHEADER* found = nullptr;
    for (int32_t i = 0; i < devInts.size(); ++i) {
        tagHEADER* devInt = devInts.at(i);
        // The loop runs on after a match, so where device interfaces overlap the last one wins.
        if (placed(devInt) && strictlyHoldsX(devInt, x) && devIntLineEnd(controller, record_as<tagDEVINT>(devInt)) > y)
            found = devInt;
    }
    // With at most one segment, a hit on a device interface line is reported as the controller.
    if (found != nullptr && segments.size() <= 1)
        return record_header(controller);
    return found;
}

tagHEADER* stringHit(tagHOS* hos, int32_t x, int32_t y)
{
    if (y <= stringBoxTop()) {
        for (tagHOSINT* hosInt : membersOf<tagHOSINT>(hos->vlaHosInts)) {
            if (!placed(record_header(hosInt)) || !strictlyHoldsX(record_header(hosInt), x))
                continue;
            // A connected interface starts at the lane of its band, an unconnected one at a fixed
            // height. The first interface that holds x decides, and above its lane nothing is hit.
            const int32_t lane = hosInt->lpDevInt != nullptr ? bands_stringLaneY(hosInt) : unconnectedStringIntY;
            return y > lane ? record_header(hosInt) : nullptr;
        }
        return nullptr;
    }
    if (y <= unitRowsTop())
        return record_header(hos);
    const int32_t rows = unitRowsTop();
    for (tagUNIT* unit : membersOf<tagUNIT>(hos->vlaUnits)) {
        const RECT& rc = unit->place.rc;
        // Unit boxes are relative to the top of the unit rows. Right and bottom edges are left
        // out, so of units at 0 to 10 and 10 to 20 the second one gets x = 10.
        if (rc.left <= x && x < rc.right && rows + rc.top <= y && y < rows + rc.bottom)
            return record_header(unit);
    }
    return nullptr;
}

tagHEADER* processorHit(int32_t x, int32_t y)
{
    tagMACHINE* machine = nullptr;
    for (int32_t i = 0; i < getNMachines() && machine == nullptr; ++i) {
        tagMACHINE* candidate = getLPMachine(i);
        if (candidate != nullptr && placed(record_header(candidate)) && holdsX(record_header(candidate), x))
            machine = candidate;
    }
    // Above the box, between the title and the band, lies nothing.
    if (machine == nullptr || y < machine->place.rc.top)
        return nullptr;
    if (y <= machine->place.rc.top + PROCESSOR_HEADER_HEIGHT)
        return record_header(machine);
    if (y < procband_partitionAreaBottom(machine)) {
        // Subsystems are tested before partitions, so where both cover the point the subsystem is
        // returned.
        if (machine_isXMP(machine)) {
            OclTemplate<tagHEADER> subsystems(8);
            machine_PCSSet(machine, subsystems.getOclRef());
            for (int32_t i = 0; i < subsystems.size(); ++i)
                if (placed(subsystems.at(i)) && strictlyContains(subsystems.at(i), x, y))
                    return subsystems.at(i);
        }
        OclTemplate<tagHEADER> lpars(16);
        machine_lparSet(machine, lpars.getOclRef());
        for (int32_t i = 0; i < lpars.size(); ++i)
            if (placed(lpars.at(i)) && strictlyContains(lpars.at(i), x, y))
                return lpars.at(i);
    } else if (tagHEADER* path = dgmsort_find(TYPE_PATH, x)) {
        return path;
    }
    // Any point under the header that matches nothing finer counts as the machine.
    return record_header(machine);
}

tagHEADER* elsewhereHit(int32_t x, int32_t y)
{
    OclTemplate<tagHEADER> cabinets(16);
    obj_allSet(cabinets.getOclRef(), TYPE_CABINET);
    for (int32_t i = 0; i < cabinets.size(); ++i) {
        const RECT& rc = box(cabinets.at(i));
        if (placed(cabinets.at(i)) && rc.left <= x && x <= rc.right && rc.top < y && y < rc.bottom)
            return cabinets.at(i);
    }
    // The sorted list finds a connector by x alone, so y is checked against its bottom before its
    // cable is followed upwards.
    tagHEADER* connector = dgmsort_findConnector(x);
    if (connector != nullptr && y < box(connector).bottom)
        return chainHit(connector, x, y);
    return nullptr;
}

} // namespace

// The bands overlap, so the order of the tests decides which object wins. The processor band is
// the exception: its answer is final, even when it is null.
tagHEADER* graph_identifyObject(int32_t x, int32_t y)
{
    // While an undo step is in progress or painting is not allowed, no object is reported and the
    // layout is not read.
    if (!undo_inProgressIsEmpty() || !getOKToPaint())
        return nullptr;
    if (y < processorTop - 2 * PROCESSOR_HEADER_HEIGHT)
        return nullptr;
    if (y <= processorBottom)
        return processorHit(x, y);
    // With diagonal lines the vertical test for paths stops at the top of the lane, since a
    // slanted line leaves the x of its path below that.
    if (y <= (gbDiagonalLines ? pathLaneTop : pathLaneBottom)) {
        if (tagHEADER* path = dgmsort_find(TYPE_PATH, x))
            if (tagHEADER* hit = pathLineHit(record_as<tagPATH>(path), x, y))
                return hit;
    }
    if (pathLaneTop < y && y < cuInterfaceRowY) {
        if (tagHEADER* dir = dgmsort_find(TYPE_DIR, x))
            if (tagHEADER* hit = directorHit(record_as<tagDIR>(dir), x, y))
                return hit;
        if (tagHEADER* crossbar = dgmsort_find(TYPE_SWITCH, x))
            if (tagHEADER* hit = crossbarHit(record_as<tagSWITCH>(crossbar), x, y))
                return hit;
    }
    // This range begins at the path lane because a controller's cables reach up there; directors
    // and crossbars were asked first and keep their hits.
    if (pathLaneTop < y && y < stringLanesBottom) {
        if (tagHEADER* controller = dgmsort_find(TYPE_CONTROLLER, x))
            if (tagHEADER* hit = controllerHit(record_as<tagCONTROLLER>(controller), x, y))
                return hit;
    }
    if (stringInterfaceRowY <= y && y < footerTop) {
        if (tagHEADER* hos = dgmsort_find(TYPE_HOS, x))
            if (tagHEADER* hit = stringHit(record_as<tagHOS>(hos), x, y))
                return hit;
    }
    return elsewhereHit(x, y);
}
