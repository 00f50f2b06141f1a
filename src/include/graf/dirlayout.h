// The directors of the switch band: each sized by the sockets the diagram
// shows, its shown plugs laid out in two rows on its ellipse (director
// ports on the upper arc, director links on the lower), and every placed
// director moved down to the band once the band heights are known.
// Coordinates are relative to the ellipse's centre until that move.
// User-interface thread only, inside one diagram build.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "objs/records.h"

// Socket mark of the plugs of the centre group, whose labels are centred.
constexpr uint16_t DIRSOC_CENTRE_GROUP = 0x2000;

// Sizes every director; every build attempt, after the visibility pass
// and the layout parameters.
void snk_sizeDirectors();
// Sizes the director by its shown links or ports, whichever are more; a
// director without one is sized only when shown as a box (0x4), else its
// half-width and half-height become 0 and it is not placed.
void snk_sizeDirector(tagDIR* director);
// Half-width, half-height and plug pitch for n plug slots.
void snk_setDirectorSize(tagDIR* director, int32_t n);
// Lays out the shown plugs of a director whose left and right are set; the
// plugs of sockets not shown are cleared. The director widens where a
// group of plugs had to move past a page boundary.
void snk_layoutDirectorPorts(tagDIR* director);
// Move every placed director, its shown plugs and their attach points
// down by gnSwitchBandY, and place the plugs' labels.
void snk_shiftDirectors();
void snk_shiftDirector(tagDIR* director);
// Places the label of a director port or link from its socket's attach
// point, and the director's title offsets and port label height.
void dirPL_placeLabel(tagHEADER* plug);

// The layout's fields of a director and of a socket that the records'
// images have no room for. The next sizing clears them all.
struct DirLayout {
    int32_t plugPitch = 0;
    // The title's offsets from the box's left and top edges; the y offset
    // also bounds the title's height.
    int32_t titleX = 0;
    int32_t titleY = 0;
    // The port labels' height, also the inset of association lines.
    int32_t portLabelHeight = 0;
};
const DirLayout& dir_layout(const tagDIR* director);
// Sets the port labels' height outside a build, as diagrams built by hand
// need it.
void dir_setPortLabelHeight(const tagDIR* director, int32_t height);
// Where connection lines meet the ellipse (x is the socket's lHotX), and
// the x by which its label is aligned against the director's middle.
POINT dirSoc_attachPoint(const tagDIRSOC* socket);
int32_t dirSoc_labelX(const tagDIRSOC* socket);
