// The diagram's layout: the full rebuild after positions changed, the update
// after texts changed, the connectivity marks and route cache, the crop to
// the selection and the zoom to an object. Stand-ins until the layout is
// built: each records its call in the call log.
#pragma once

#include <cstdint>

#include <plat/core.h>

struct tagHEADER;

// Rebuilding lays out every position anew: positions are no longer dirty.
// diagram_build builds as collectDiagramObjects(0, 1).
void collectDiagramObjects(int32_t crop, int32_t withStrings);
void diagram_build();
void diagram_update();
void snake_clearCmInts();
// Tells the user, once, that horizontal compression was switched on.
void snk_tellUSerIfCompressActivated();
// Whether the diagram is compressed horizontally: a plain setting until the
// layout uses it.
BOOL snk_compressed();
void snk_setCompressed(BOOL on);
void crop2();
void paint_zoomToObj(tagHEADER* object);
// Frees the diagram's per-type sorted lists.
void dgmSort_init();
