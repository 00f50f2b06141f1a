/*
 * Writes the connector row requests to the call log as a record type and a level; no row is
 * assigned.
 */
#include "graf/connrows.h"

#include <string>

#include "objs/calllog.h"

void resetConnectorRows() {}

void assignRowsAboveEnd(tagHEADER* end, int32_t level)
{
    // The type is read unchecked, so end must not be null.
    calllog_record("assignRowsAboveEnd(" + std::to_string(end->type) + ", " + std::to_string(level) + ")");
}

void assignRowsBelowSource(tagHEADER* source, int32_t level)
{
    calllog_record("assignRowsBelowSource(" + std::to_string(source->type) + ", " + std::to_string(level) + ")");
}
