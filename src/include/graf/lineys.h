// The line y resolution: after the vertical layout, every stored line's end
// y values come from its records' rows and every middle point's lane number
// becomes its lane's y; the connectors and cabinets get their y too.
#pragma once

#include <cstdint>

#include "objs/records.h"

void resolveLineYs();
// The y at which a line meets the record, by the record's kind.
int32_t lineEndY(const tagHEADER* record);
// The line of the record to its far end; a connector's lower line starts at
// the connector's bottom.
void resolveLine(const tagHEADER* record, LINEBLOCK& line, bool connectorLowerLine = false);
void resolveLinkLine(tagLINK* link);
