/*
 * Builds a diagram by hand: it sets the global band positions and creates records with their
 * boxes, lines and links already filled in, so that no layout has to run. Each record comes from
 * undo_saveNew, gets its box through place() and, where it has a line, its points through
 * setLine(). The band positions must stand before records are placed from them, since a later
 * resize() moves the bands but not the records. CU interfaces are also remembered in cuInts_,
 * which patchEveryCuInterface() walks afterwards, so the interfaces have to exist before it is
 * called.
 */
#include "support/placed_model.h"

#include <algorithm>

#include <plat/text.h>

#include "di/cable.h"
#include "di/cmint.h"
#include "graf/bands.h"
#include "graf/drawtext.h"
#include "graf/graf.h"
#include "objs/oglobals.h"
#include "objs/undo.h"
#include "objs/vla.h"

namespace kwbtest {

namespace {

// The font class heights every build gives classes 0 to 14.
constexpr int32_t CLASS_HEIGHTS[DRAWTEXT_CLASSES] = {8, 5, 5, 5, 5, 8, 3, 5, 8, 4, 8, 4, 5, 4, 8};
constexpr int32_t TITLE_HEIGHT = 30;
constexpr int32_t FOOTER_HEIGHT = 13;

} // namespace

// The reset comes before resize(), which writes the band positions anew; in the other order the
// reset could undo them. The class heights are set last, the same value for both height arguments.
PlacedModel::PlacedModel(int32_t width, int32_t height) : width_(width), height_(height)
{
    bands_reset();
    resize(width, height);
    for (int32_t c = 0; c < DRAWTEXT_CLASSES; ++c)
        drawtext_setClassHeights(c, CLASS_HEIGHTS[c], CLASS_HEIGHTS[c]);
}

// The bands stack down the height as a build stacks them: the processors,
// the lanes, the switches and the crossbars share the part above the
// controllers, the strings lie below them.
void PlacedModel::resize(int32_t width, int32_t height)
{
    // At height 600 the diagram ends at 587 and the CU interface row lies at 587 - 34 - 557 / 4 =
    // 414. That leaves 384 above it: processors to 126, path lanes 127 to 221, director port lanes
    // 222 to 270, switch band 318, crossbars 366. Below it come the controllers from 423, the
    // device interfaces at 448 and the string interfaces at 482. For a small height the row is
    // held at least 8 below the title, so the part above never turns negative.
    width_ = width;
    height_ = height;
    setGlDiagramWidth(width);
    setGlDiagramHt(height);
    const int32_t top = TITLE_HEIGHT;
    diagramBottom = height - FOOTER_HEIGHT;
    cuInterfaceRowY = std::max(diagramBottom - 34 - (diagramBottom - top) / 4, top + 8);
    const int32_t upper = cuInterfaceRowY - top;
    titleY = 0;
    processorTop = top;
    processorBottom = top + upper / 4;
    pathLaneTop = processorBottom + 1;
    pathLaneBottom = top + upper / 2 - 1;
    directorPortLaneTop = top + upper / 2;
    directorPortLaneBottom = top + upper * 5 / 8;
    gnSwitchBandY = top + upper * 3 / 4;
    crossbarRowY = top + upper * 7 / 8;
    controllerTop = cuInterfaceRowY + 9;
    deviceInterfaceRowY = cuInterfaceRowY + 34;
    stringInterfaceRowY = deviceInterfaceRowY + (diagramBottom - deviceInterfaceRowY) / 4;
    footerTop = diagramBottom;
    controllerLanesTop = (crossbarRowY + cuInterfaceRowY) / 2;
    stringLanesBottom = stringInterfaceRowY - 1;
    unconnectedStringIntY = stringInterfaceRowY - 4;
    // One lane set of four lanes between the controllers and the strings.
    stringLaneCount[0] = 4;
    // Lanes 5 apart, the first 5 below the device interface row: 453, 458, 463 and 468 at height
    // 600, where the string interfaces start at 482.
    for (int32_t lane = 0; lane < stringLaneCount[0]; ++lane)
        stringLaneY[0][lane] = deviceInterfaceRowY + 5 + 5 * lane;
}

// T and type must name the same record kind: the cast is unchecked, and the record has to begin as
// a tagPHYSOBJ does, because place() writes through that type.
template <class T> T* PlacedModel::make(OBJTYPEID type, const RECT& box)
{
    T* record = reinterpret_cast<T*>(undo_saveNew(type));
    place(record, box);
    return record;
}

// Text is centred on the box: left 10 and right 34 give 22. Code that changes rc later has to
// renew the derived x values itself, as the cabinet widening does.
void PlacedModel::place(void* record, const RECT& box)
{
    DIAGPLACE& p = reinterpret_cast<tagPHYSOBJ*>(record)->place;
    p.rc = box;
    p.lTextX = (box.left + box.right) / 2;
    p.lLeftX = box.left;
    p.lRightX = box.right;
}

// Replaces the line from its first point; points after the sixth are dropped, and an empty list
// leaves a line of no points.
void PlacedModel::setLine(LINEBLOCK& line, std::initializer_list<POINT> points)
{
    line.lPointCount = 0;
    for (const POINT& p : points)
        if (line.lPointCount < 6)
            line.aPoints[line.lPointCount++] = p;
}

tagMACHINE* PlacedModel::machine(const RECT& box)
{
    auto* m = make<tagMACHINE>(TYPE_MACHINE, box);
    // The old count is the new machine's index, so machines are numbered from left to right when
    // they are made in that order.
    const int32_t n = getNMachines();
    setNMachines(n + 1);
    setLPMachine(m, n);
    return m;
}

tagPATH* PlacedModel::path(const RECT& box, std::initializer_list<POINT> line)
{
    auto* p = make<tagPATH>(TYPE_PATH, box);
    setLine(p->line, line);
    return p;
}

tagCONNECTOR* PlacedModel::connector(const RECT& box, uint16_t kind, std::initializer_list<POINT> line)
{
    auto* c = make<tagCONNECTOR>(TYPE_CONNECTOR, box);
    c->wKind = kind;
    setLine(c->cm.line, line);
    return c;
}

tagDIR* PlacedModel::director(const RECT& box)
{
    auto* d = make<tagDIR>(TYPE_DIR, box);
    // As the program makes directors: with a socket array, which the
    // selection's walks read.
    d->vlaDirSocs = vla_saveNew(0);
    d->lHalfWidth = (box.right - box.left) / 2;
    d->lHalfHeight = (box.bottom - box.top) / 2;
    return d;
}

// The socket sits on the director's top edge, 4 wide around x and 4 high, and the port shares its
// box. Socket and port point at each other; the caller gets the socket and reaches the port
// through lpDirPL.
tagDIRSOC* PlacedModel::directorPort(tagDIR* dir, int32_t x, std::initializer_list<POINT> line)
{
    auto* socket = make<tagDIRSOC>(TYPE_DIRSOC, RECT{x - 2, dir->place.rc.top, x + 2, dir->place.rc.top + 4});
    socket->lpDir = dir;
    socket->lHotX = x;
    auto* port = make<tagDIRPORT>(TYPE_DIRPORT, socket->place.rc);
    port->lpDirSoc = socket;
    setLine(port->cm.line, line);
    socket->lpDirPL = &port->cm.hdr;
    return socket;
}

// The counterpart on the bottom edge: lpDirPL leads to a link record here and to a port record in
// directorPort(), so a reader has to tell the two apart before casting.
tagDIRSOC* PlacedModel::directorLink(tagDIR* dir, int32_t x, std::initializer_list<POINT> line)
{
    auto* socket = make<tagDIRSOC>(TYPE_DIRSOC, RECT{x - 2, dir->place.rc.bottom - 4, x + 2, dir->place.rc.bottom});
    socket->lpDir = dir;
    socket->lHotX = x;
    auto* link = make<tagDIRLINK>(TYPE_DIRLINK, socket->place.rc);
    link->lpDirSoc = socket;
    setLine(link->line, line);
    socket->lpDirPL = &link->hdr;
    return socket;
}

tagSWITCH* PlacedModel::crossbar(const RECT& box)
{
    return make<tagSWITCH>(TYPE_SWITCH, box);
}

tagCABINET* PlacedModel::cabinet(const RECT& box)
{
    return make<tagCABINET>(TYPE_CABINET, box);
}

tagCONTROLLER* PlacedModel::controller(const RECT& box)
{
    return make<tagCONTROLLER>(TYPE_CONTROLLER, box);
}

// Each call makes a segment and an adapter of its own for the one interface, so three calls on a
// controller give it three segments. The chain is linked both ways, from controller down to
// interface and back up, so that walks from either end find it.
tagCUINT* PlacedModel::cuInterface(tagCONTROLLER* controller, const RECT& box, int32_t interfaceType,
                                   std::initializer_list<POINT> line)
{
    auto* segment = make<tagSEGMENT>(TYPE_SEGMENT, controller->place.rc);
    segment->lpController = controller;
    if (!controller->vlaSegments)
        controller->vlaSegments = vla_saveNew(1);
    vla_append(controller->vlaSegments, reinterpret_cast<intptr_t>(segment));
    auto* adapter = make<tagCA>(TYPE_CA, box);
    adapter->lpCASegment = segment;
    segment->vlaCAs = vla_saveNew(1);
    vla_append(segment->vlaCAs, reinterpret_cast<intptr_t>(adapter));
    // Every array a segment of the model has, as its creator makes them.
    segment->vlaDAs = vla_saveNew(0);
    segment->vlaCtrlunits = vla_saveNew(0);
    auto* c = make<tagCUINT>(TYPE_CUINT, box);
    c->lpCuIntCA = adapter;
    adapter->vlaCuInts = vla_saveNew(1);
    vla_append(adapter->vlaCuInts, reinterpret_cast<intptr_t>(c));
    c->cm.lInterfaceType = interfaceType;
    setLine(c->cm.line, line);
    cuInts_.push_back(c);
    return c;
}

// A machine reaches its processor through domain and view, and view 0 is the current one because
// it is the sole view here. A further call on the same machine appends another domain and leaves
// the first as it is.
tagHPROC* PlacedModel::hostProcessor(tagMACHINE* machine, bool multipleCss)
{
    auto* processor = reinterpret_cast<tagHPROC*>(undo_saveNew(TYPE_HPROC));
    processor->eMultiCSS = multipleCss ? 'Y' : 'N';
    auto* view = reinterpret_cast<tagVIEW*>(undo_saveNew(TYPE_VIEW));
    view->lpHProc = processor;
    auto* domain = reinterpret_cast<tagDOMAIN*>(undo_saveNew(TYPE_DOMAIN));
    domain->lpMachine = machine;
    domain->vlaViews = vla_saveNew(1);
    vla_append(domain->vlaViews, reinterpret_cast<intptr_t>(view));
    domain->lCurrentView = 0;
    if (!machine->vlaDomains)
        machine->vlaDomains = vla_saveNew(1);
    vla_append(machine->vlaDomains, reinterpret_cast<intptr_t>(domain));
    return processor;
}

// cableEnd must point to a record that starts with its tagCMINT, such as a CU interface or a
// connector; the void pointer hides a wrong type from the compiler.
tagCABLE* PlacedModel::cable(void* cableEnd, const char* label, const char* length)
{
    tagCABLE* c = cable_saveNew(label, CABLE_MM_JUMPER, length);
    static_cast<tagCMINT*>(cableEnd)->lpCable = c;
    return c;
}

void PlacedModel::patchEveryCuInterface(int32_t every)
{
    constexpr int32_t perCabinet = 16;
    const int32_t top = gnSwitchBandY + 30;
    const int32_t bottom = cuInterfaceRowY - 10;
    const int32_t y = (top + bottom) / 2;
    char label[16];
    int32_t patched = 0;
    tagCABINET* box = nullptr;
    // Steps through the interfaces in the order they were made. An `every` of 0 or less counts as
    // 1, as a step of 0 would never end the loop.
    for (size_t i = 0; i < cuInts_.size(); i += static_cast<size_t>(std::max(every, 1))) {
        tagCUINT* end = cuInts_[i];
        const int32_t x = (end->cm.place.rc.left + end->cm.place.rc.right) / 2;
        tagCONNECTOR* patchport =
            connector(RECT{x - 3, y - 3, x + 3, y + 3}, CONNECTOR_PATCHPORT, {{x, gnSwitchBandY + 20}, {x, y - 3}});
        // The patchport takes the middle of the route: its own line leads on down to the CU
        // interface row, and it and the interface point at each other as lower and upper end.
        patchport->cm.lInterfaceType = end->cm.lInterfaceType;
        setLine(patchport->ownLine, {{x, y + 3}, {x, cuInterfaceRowY}});
        patchport->lpLower = &end->cm.hdr;
        end->lpSuper = &patchport->cm.hdr;
        wsprintf(label, "P%05d", patched);
        // Two cables per patched interface: the first carries "P00000" below the patchport, the
        // second "00000" above it, the same text without its first letter.
        cable(end, label, "25");
        cable(patchport, label + 1, "100");
        // Patched interfaces 0 to 15 share a cabinet and number 16 opens the next. It starts with
        // no width and grows to each new patchport, with its text centred again every time, which
        // relies on the interfaces running from left to right.
        if (patched % perCabinet == 0)
            box = cabinet(RECT{x - 5, top, x - 5, bottom});
        box->place.rc.right = x + 5;
        box->place.lTextX = (box->place.rc.left + x + 5) / 2;
        ++patched;
    }
}

tagHOS* PlacedModel::string(const RECT& box)
{
    return make<tagHOS>(TYPE_HOS, box);
}

tagUNIT* PlacedModel::unit(const RECT& box)
{
    return make<tagUNIT>(TYPE_UNIT, box);
}

void PlacedModel::placeLargeInstallation(int32_t machines, int32_t chpids, int32_t directors, int32_t ports,
                                         int32_t cus, int32_t devices)
{
    constexpr int32_t pathPitch = 12;
    constexpr int32_t cuPitch = 30;
    constexpr int32_t unitWidth = 14;
    constexpr int32_t unitsPerString = 16;
    // The widest row decides, with 50 free on either side: 100 CUs at a pitch of 30 give 3,000 +
    // 100. The director term, ports / 2 + 20, equals the pitch used below, dirWidth + 10; change
    // one and the other has to follow.
    const int32_t width = std::max({chpids * pathPitch, directors * (ports / 2 + 20), cus * cuPitch,
                                    devices / unitsPerString * (unitsPerString / 4 * unitWidth + 10)}) +
                          100;
    resize(width, std::max(height_, 600));
    // Both lower limits guard small input: no machines does not divide by zero, and fewer CHPIDs
    // than machines still gives each machine the width of one path.
    const int32_t perMachine = std::max(chpids / std::max(machines, 1), 1);
    for (int32_t m = 0; m < machines; ++m) {
        const int32_t left = 50 + m * perMachine * pathPitch;
        machine(RECT{left, processorTop, left + perMachine * pathPitch, processorBottom});
    }
    for (int32_t i = 0; i < chpids; ++i) {
        const int32_t x = 50 + i * pathPitch;
        path(RECT{x, processorBottom - 10, x + pathPitch - 2, processorBottom},
             {{x + 5, processorBottom}, {x + 5, directorPortLaneTop}, {x + 5, gnSwitchBandY}});
    }
    const int32_t dirWidth = ports / 2 + 10;
    for (int32_t d = 0; d < directors; ++d) {
        const int32_t left = 50 + d * (dirWidth + 10);
        tagDIR* dir = director(RECT{left, gnSwitchBandY - 20, left + dirWidth, gnSwitchBandY + 20});
        for (int32_t p = 0; p < ports; ++p) {
            // Ports 2n and 2n + 1 share an x, the even one on the top edge and the odd one on the
            // bottom. With 256 ports a director is 138 wide and its ports run from left + 5 to
            // left + 132.
            const int32_t x = left + 5 + p / 2;
            if (p % 2 == 0)
                directorPort(dir, x, {{x, gnSwitchBandY - 20}, {x, directorPortLaneTop}});
            else
                directorLink(dir, x, {{x, gnSwitchBandY + 20}, {x, cuInterfaceRowY}});
        }
    }
    // The controllers of one subsystem and the strings of one type of four
    // columns, as the painters find them in a configuration.
    auto* subsystem = reinterpret_cast<tagSUBSYSTEM*>(undo_saveNew(TYPE_SUBSYSTEM));
    subsystem->lpSubsysType = reinterpret_cast<tagSUBSYSTYPE*>(undo_saveNew(TYPE_SUBSYSTYPE));
    subsystem->vlaControllers = vla_saveNew(cus);
    auto* stringType = reinterpret_cast<tagSTRINGTYPE*>(undo_saveNew(TYPE_STRINGTYPE));
    stringType->lColumns = 4;
    for (int32_t c = 0; c < cus; ++c) {
        // Controllers 24 wide at a pitch of 30 leave a gap of 6, and the one interface of each is
        // as wide as its controller.
        const int32_t left = 50 + c * cuPitch;
        tagCONTROLLER* cu = controller(RECT{left, controllerTop, left + 24, deviceInterfaceRowY});
        cu->lpSubsystem = subsystem;
        vla_append(subsystem->vlaControllers, reinterpret_cast<intptr_t>(cu));
        cuInterface(cu, RECT{left, cuInterfaceRowY, left + 24, controllerTop}, 2,
                    {{left + 12, cuInterfaceRowY}, {left + 12, crossbarRowY}, {left + 12, gnSwitchBandY + 20}});
    }
    // Rounded up so that a remainder gets a string: 40 devices make 3 strings of 16, 16 and 8
    // units, the unit loop stopping at the device count.
    const int32_t strings = (devices + unitsPerString - 1) / unitsPerString;
    for (int32_t s = 0; s < strings; ++s) {
        const int32_t left = 50 + s * (unitsPerString / 4 * unitWidth + 10);
        tagHOS* hos =
            string(RECT{left, stringInterfaceRowY, left + unitsPerString / 4 * unitWidth, diagramBottom - 20});
        hos->lpStringType = stringType;
        hos->vlaUnits = vla_saveNew(unitsPerString);
        for (int32_t u = 0; u < unitsPerString && s * unitsPerString + u < devices; ++u) {
            // Four columns, filled row by row: unit 5 stands in column 1 of row 1, at left + 14
            // and y 12. The x is a diagram position, the y is not.
            const int32_t x = left + (u % 4) * unitWidth;
            // Unit rows count from the top of the string's unit area.
            const int32_t y = (u / 4) * 12;
            tagUNIT* placedUnit = unit(RECT{x, y, x + unitWidth, y + 12});
            placedUnit->lpHos = hos;
            // `devices` counts units here: each gets a device array, but no device record is put
            // into it.
            placedUnit->vlaDevices = vla_saveNew(1);
            vla_append(hos->vlaUnits, reinterpret_cast<intptr_t>(placedUnit));
        }
    }
}

// Moves the changes in progress to the undo menu and then frees the menu. The move is skipped when
// nothing is in progress, so it can be called with no changes made.
void PlacedModel::closeUnit()
{
    undo_freeMenu();
    if (!undo_inProgressIsEmpty())
        undo_moveInProgressToMenu();
    undo_freeMenu();
}

// Takes the last machine each time, so the indexes of those still to go do not shift; the loop
// ends because each removal lowers the count.
void PlacedModel::clearMachines()
{
    while (getNMachines() > 0)
        removeLPMachine(getLPMachine(getNMachines() - 1));
}

} // namespace kwbtest
