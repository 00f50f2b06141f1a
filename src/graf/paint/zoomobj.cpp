// Zooming to one object: the object that stands for it, the point of its
// band the view centres on, and the width the view shows.
#include "graf/zoom.h"

#include <algorithm>

#include "di/cmint.h"
#include "di/cuint.h"
#include "di/dirsoc.h"
#include "di/diview.h"
#include "di/find.h"
#include "di/hos.h"
#include "di/path.h"
#include "di/pcu.h"
#include "di/pcuquery.h"
#include "di/relsets.h"
#include "graf/bands.h"
#include "graf/dgmfield.h"
#include "graf/diagram.h"
#include "graf/graf.h"
#include "graf/hittest.h"
#include "graf/makevis.h"
#include "hi/hchpid.h"
#include "objs/fatal.h"
#include "objs/obuhcp.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/records.h"
#include "objs/vla.h"
#include "procband.h"

namespace {

// The width the view shows of an object outside the controller and string
// bands.
constexpr int32_t WANTED_WIDTH = 300;
// The layout's margin around a band.
constexpr int32_t BAND_MARGIN = 14;

template <class T> T* firstOf(const tagVLA* array)
{
    return array != nullptr && vla_size(array) > 0 ? reinterpret_cast<T*>(vla_get(array, 0)) : nullptr;
}

// Needs a record that has a place; isPlaced copes with one that has none.
const RECT& boxOf(tagHEADER* record)
{
    return dgm_place(record)->rc;
}

bool isPlaced(tagHEADER* record)
{
    const DIAGPLACE* place = dgm_place(record);
    return place != nullptr && dgm_isPlaced(*place);
}

int32_t middle(int32_t a, int32_t b)
{
    // Halving the distance avoids forming a + b, and the bounds may come in either order. An odd
    // distance rounds towards a, so 10 and 15 give 12.
    return a + (b - a) / 2;
}

tagCONTROLLER* controllerOfSegment(tagSEGMENT* segment)
{
    return segment != nullptr ? segment->lpController : nullptr;
}

tagDIR* directorOf(tagHSWITCH* hostSwitch)
{
    return hostSwitch != nullptr ? hostSwitch->lpDir : nullptr;
}

// The director whose device the string is, or null.
tagHEADER* directorDevice(const tagHOS* hos)
{
    if (hos->vlaHosInts == nullptr || !hos_isInternalDirectorDevice(hos))
        return nullptr;
    return record_header(directorOf(hos_findInternalHSwitch(hos)));
}

// What stands for a string the diagram does not place: the controller of
// an integrated string's first interface, the director of an internal
// director device.
tagHEADER* stringStandIn(tagHOS* hos)
{
    // Only the first interface is followed. A null link on the way to its controller, or a
    // controller that is not integrated, falls through to the director check.
    if (tagHOSINT* hosInt = firstOf<tagHOSINT>(hos->vlaHosInts)) {
        tagDEVINT* devInt = hosInt->lpDevInt;
        tagCONTROLLER* controller = devInt != nullptr && devInt->lpDevIntDA != nullptr
                                        ? controllerOfSegment(devInt->lpDevIntDA->lpDASegment)
                                        : nullptr;
        if (controller != nullptr && controller_integrated(controller))
            return record_header(controller);
    }
    return directorDevice(hos);
}

tagHEADER* redirect(tagHEADER* object)
{
    if (isPlaced(object))
        return nullptr;
    if (object->type == TYPE_HOS)
        return stringStandIn(record_as<tagHOS>(object));
    if (object->type == TYPE_UNIT) {
        tagHOS* hos = record_as<tagUNIT>(object)->lpHos;
        return hos != nullptr ? stringStandIn(hos) : nullptr;
    }
    return nullptr;
}

// In the vertical view a spanned CHPID is drawn at its first instance.
tagHEADER* drawnPath(tagHEADER* object)
{
    if (object->type != TYPE_PATH || !isVerticalViewMode())
        return object;
    tagHCHPID* chpid = path_findHChpid(record_as<tagPATH>(object));
    if (chpid == nullptr || chpid->ulAccessMode != CHPID_ACCESS_SPAN)
        return object;
    // A first instance without a path leaves the object as it was.
    tagHCHPID* first = HChpid_firstSpannedInstance(chpid);
    return first != nullptr && first->lpPath != nullptr ? record_header(first->lpPath) : object;
}

struct Target {
    // The cases of targetOf settle y; paint_zoomToObj fills in x from across at the end and, for a
    // band view, replaces y as well.
    POINT point{0, 0};
    // The object whose horizontal extent gives x.
    tagHEADER* across = nullptr;
    // The view shows the controller and string bands.
    bool bandView = false;
};

int32_t machineRowMiddle(const tagMACHINE* machine)
{
    return middle(procband_partitionAreaBottom(machine), processorBottom);
}

// A controller's interfaces and segments: the middle of its interface rows.
void controllerPart(Target& target, tagCONTROLLER* controller)
{
    target.across = record_header(controller);
    target.point.y = middle(controllerTop, deviceInterfaceRowY);
    // A linkage controller gets the plain wanted width instead of the band view.
    target.bandView = !controller_isLinkage(controller);
}

// The point the view centres on; null when the object passes to another.
tagHEADER* targetOf(tagHEADER* object, Target& target)
{
    // Set anew on each hop, so the last object of the chain supplies x unless its case chooses
    // another. bandView needs no such reset, because it is set only in cases that end the chain.
    target.across = object;
    switch (object->type) {
    case TYPE_CUINTCU:
        // A hop can lead to further hops: the interface goes to the TYPE_CUINT case, which may
        // itself pass on to a path.
        return record_header(record_as<tagCUINTCU>(object)->lpCuInt);
    case TYPE_CA:
        return record_header(record_as<tagCA>(object)->lpCASegment);
    case TYPE_DA:
        return record_header(record_as<tagDA>(object)->lpDASegment);
    case TYPE_CONNECTOR: {
        auto* connector = record_as<tagCONNECTOR>(object);
        // A connector that is not placed borrows the box of its panel's cabinet for both
        // coordinates.
        if (!isPlaced(object) && connector->lpPanel != nullptr && connector->lpPanel->lpCabinet != nullptr)
            target.across = record_header(connector->lpPanel->lpCabinet);
        const RECT& rc = boxOf(target.across);
        target.point.y = middle(rc.top, rc.bottom);
        return nullptr;
    }
    case TYPE_CABINET:
    case TYPE_DIR: {
        const RECT& rc = boxOf(object);
        target.point.y = middle(rc.top, rc.bottom);
        return nullptr;
    }
    case TYPE_DIRPORT:
    case TYPE_DIRLINK: {
        tagDIRSOC* socket = dirPL_dirSoc(object);
        LOCALASSERT(socket != nullptr && socket->lpDir != nullptr);
        return record_header(socket->lpDir);
    }
    case TYPE_PORT:
        return record_header(record_as<tagPORT>(object)->lpSwitch);
    case TYPE_LINK:
        return record_header(record_as<tagLINK>(object)->lpSwitch);
    case TYPE_SWITCH:
        // The bottom of the switch's box counts from crossbarRowY, so the row's position is added
        // to it.
        target.point.y = middle(crossbarPortsTop(), crossbarRowY + boxOf(object).bottom);
        return nullptr;
    case TYPE_MACHINE:
        target.point.y = machineRowMiddle(record_as<tagMACHINE>(object));
        return nullptr;
    case TYPE_PATH: {
        tagMACHINE* machine = record_as<tagPATH>(object)->lpMachine;
        LOCALASSERT(machine != nullptr);
        target.point.y = machineRowMiddle(machine);
        return nullptr;
    }
    case TYPE_PCS: {
        tagHCS* hcs = record_as<tagPCS>(object)->lpHCs;
        LOCALASSERT(hcs != nullptr && hcs->lpHProc != nullptr && hcs->lpHProc->lpView != nullptr);
        tagDOMAIN* domain = hcs->lpHProc->lpView->lpDomain;
        LOCALASSERT(domain != nullptr && domain->lpMachine != nullptr);
        target.point.y = machineRowMiddle(domain->lpMachine);
        return nullptr;
    }
    case TYPE_LPAR:
        target.point.y = boxOf(object).top;
        return nullptr;
    case TYPE_CONTROLLER: {
        auto* controller = record_as<tagCONTROLLER>(object);
        // Tested first: the controller of an internal director is located by the director's own
        // box, in the TYPE_DIR case.
        if (controller_isInternalDirectorCU(controller))
            return record_header(directorOf(controller_findInternalHSwitch(controller)));
        if (controller_isLinkage(controller)) {
            // A linkage controller is located through its first path, with x from the path's box
            // and y from the row of the path's machine, so it must have at least one path.
            OclTemplate<tagPATH> paths(2);
            controller_pathSet(controller, paths.getOclRef());
            tagPATH* path = paths.size() > 0 ? paths.at(0) : nullptr;
            LOCALASSERT(path != nullptr && path->lpMachine != nullptr);
            target.across = record_header(path);
            target.point.y = machineRowMiddle(path->lpMachine);
            return nullptr;
        }
        // Because bandView is set, paint_zoomToObj later puts the band's middle in place of this
        // y.
        target.point.y = middle(controllerTop, controllerBodyBottom());
        target.bandView = true;
        return nullptr;
    }
    case TYPE_SEGMENT:
        controllerPart(target, record_as<tagSEGMENT>(object)->lpController);
        return nullptr;
    case TYPE_DEVINT: {
        tagDA* da = record_as<tagDEVINT>(object)->lpDevIntDA;
        LOCALASSERT(da != nullptr);
        controllerPart(target, controllerOfSegment(da->lpDASegment));
        return nullptr;
    }
    case TYPE_CUINT: {
        tagCONTROLLER* controller = cuInt_getController(record_as<tagCUINT>(object));
        LOCALASSERT(controller != nullptr);
        // An interface of this class is shown at its path. As a side effect the class's bit is
        // switched on in the global mask if it was off.
        if (controller->wClass == CONTROLLER_CLASS_SCTC) {
            if (!(getWControllerClasses() & CONTROLLER_CLASS_SCTC))
                setWControllerClasses(static_cast<uint16_t>(getWControllerClasses() | CONTROLLER_CLASS_SCTC));
            tagHEADER* path = cmInt_logSuper(object);
            LOCALASSERT(path != nullptr && path->type == TYPE_PATH);
            return path;
        }
        controllerPart(target, controller);
        return nullptr;
    }
    case TYPE_HOS:
    case TYPE_HOSINT: {
        tagHOS* hos = object->type == TYPE_HOS ? record_as<tagHOS>(object) : record_as<tagHOSINT>(object)->lpHos;
        LOCALASSERT(hos != nullptr);
        // Tried before bandView is set, since the flag would otherwise survive the hop to the
        // director.
        if (tagHEADER* dir = directorDevice(hos))
            return dir;
        target.across = record_header(hos);
        target.point.y = middle(stringBoxTop(), unitRowsTop());
        target.bandView = true;
        return nullptr;
    }
    case TYPE_UNIT: {
        const RECT& rc = boxOf(object);
        // A unit's box is relative to the top of the unit rows: a box from 10 to 30 with the rows
        // starting at 500 centres on 520.
        target.point.y = middle(rc.top, rc.bottom) + unitRowsTop();
        return nullptr;
    }
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

} // namespace

void paint_zoomToObj(tagHEADER* object)
{
    if (object == nullptr)
        return;
    if (tagHEADER* standIn = redirect(object)) {
        paint_zoomToObj(standIn);
        return;
    }
    object = drawnPath(object);
    OclTemplate<tagHEADER> shown(1);
    shown.add(object);
    // The rebuild has to come before targetOf, which reads boxes and row positions.
    if (graf_makeVisibleAndSelect(shown.getOcl()))
        diagram_build();
    Target target;
    // Follows the hops until a case has settled the point and returns null.
    for (tagHEADER* next = targetOf(object, target); next != nullptr; next = targetOf(next, target))
        ;
    const RECT& across = boxOf(target.across);
    target.point.x = middle(across.left, across.right);

    RECT client{0, 0, 0, 0};
    GetClientRect(graf_getHWndDisplay(), &client);
    const int64_t clientWidth = client.right - client.left;
    const int64_t clientHeight = client.bottom - client.top;
    // The height is a divisor below, so a window without height ends the zoom here, after the
    // object has been made visible and selected.
    if (clientHeight <= 0)
        return;
    bool widthBound = false;
    const int64_t fit = paint_fitZoom(&widthBound);
    // The width the window would show at a zoom of 1000, derived from the side that limits the
    // fit. If that is the width, a fit of 250 and a diagram 4800 wide give 1200. Otherwise a
    // height of 4000 gives 1000, which a client of 1600 by 800 widens to 2000.
    const int64_t viewWidth =
        widthBound ? fit * getGlDiagramWidth() / 1000 : fit * getGlDiagramHt() / 1000 * clientWidth / clientHeight;
    int64_t wanted = WANTED_WIDTH;
    if (target.bandView) {
        // From the controllers' interface row, so that a controller's whole
        // box shows above its strings (the string lanes start below it).
        const int32_t r = cuInterfaceRowY - BAND_MARGIN / 2;
        const int32_t p = unitRowsTop() + BAND_MARGIN + BAND_MARGIN / 2;
        // The band from r to p is to fill the client's height, so the wanted width follows from
        // the client's proportions. With r at 100, p at 500 and a client of 1600 by 800 it is 800,
        // and y becomes 300.
        wanted = clientWidth * (p - r) / clientHeight;
        target.point.y = (r + p) / 2;
    }
    // Catches a band whose bottom is not below its top and a client without width, because the
    // value is the next divisor.
    if (wanted <= 0)
        wanted = WANTED_WIDTH;
    // Zoom and shown width are inversely proportional: a view of 1200 units at 1000 shows 1500 at
    // 800. The cap also keeps the 64-bit quotient within the 32-bit cast, and paint_ZoomTo still
    // raises a factor below the fit zoom.
    const int64_t factor = std::min<int64_t>(viewWidth * 1000 / wanted, paint_getMaxZoomFactor());
    paint_ZoomTo(static_cast<int32_t>(std::max<int64_t>(factor, 1)), target.point);
}
