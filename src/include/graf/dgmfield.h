// The diagram fields of the model's records under the names the layout,
// the painters and the layout dump use: every drawable record begins its
// image with the diagram placement block, and the records that own a
// connection line hold a line block.
//
//   dgmRect      place.rc        the box; right edge 0: not shown or not placed
//   lineX        place.lTextX    x of the record's line and texts
//   extentLeft   place.lLeftX    leftmost x with the connection line
//   extentRight  place.lRightX   rightmost x with the connection line
//   drawFlags    place.wMarks    the layout's and painting's marks (0x1 selected)
//   drawFlags2   working memory  the connectivity marks of cable ends; never saved
#pragma once

#include <cstdint>

#include "objs/records.h"

// Whether records of the type are drawable, with a placement block.
bool dgm_hasPlacement(uint32_t type);
// The placement block of a record of a drawable type, else null.
DIAGPLACE* dgm_place(tagHEADER* record);
const DIAGPLACE* dgm_place(const tagHEADER* record);
// The line block of a record that owns a connection line, else null: the
// line above a cable end, a channel path's, a director link's and a crossbar
// link's line.
const LINEBLOCK* dgm_line(const tagHEADER* record);
// A connector's own line to its lower neighbour, else null.
const LINEBLOCK* dgm_ownLine(const tagHEADER* record);

inline RECT& dgmRect(DIAGPLACE& place)
{
    return place.rc;
}
inline int32_t& lineX(DIAGPLACE& place)
{
    return place.lTextX;
}
inline int32_t& extentLeft(DIAGPLACE& place)
{
    return place.lLeftX;
}
inline int32_t& extentRight(DIAGPLACE& place)
{
    return place.lRightX;
}
inline uint16_t& drawFlags(DIAGPLACE& place)
{
    return place.wMarks;
}
inline uint16_t& drawFlags(tagHEADER* record)
{
    return dgm_place(record)->wMarks;
}
// The second flag word of a record, kept beside the pools (zero until set):
// the records' images have no room for it and it is never saved. The
// record is a pooled one; the reference holds until the next call.
uint16_t& drawFlags2(const tagHEADER* record);
uint16_t drawFlags2Of(const tagHEADER* record);
// Forgets every second flag word, as after the pools were emptied.
void dgm_clearDrawFlags2();

// Whether the layout placed the record.
inline bool dgm_isPlaced(const DIAGPLACE& place)
{
    return place.rc.right != 0;
}
