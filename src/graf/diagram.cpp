/*
 * Logs the diagram's build, update, crop and zoom calls, with two effects beside the log.
 * Collecting objects and building both clear the position-dirty flag, and the compressed setting
 * is held in one variable for later queries. A build also sums the records of the pools and writes
 * the total to the transcript.
 */
#include "graf/diagram.h"

#include <string>

#include <plat/driver.h>

#include "objs/calllog.h"
#include "objs/objtypes.h"
#include "objs/oglobals.h"
#include "objs/op.h"

void collectDiagramObjects(int32_t crop, int32_t withStrings)
{
    calllog_record("collectDiagramObjects(" + std::to_string(crop) + ", " + std::to_string(withStrings) + ")");
    setPositionDirty(0);
}

void diagram_build()
{
    calllog_record("diagram_build");
    // Until the layout places them, every record of the model counts as placed.
    int32_t records = 0;
    for (int32_t p = 0; p < OBJ_POOL_COUNT; ++p)
        records += op_countObjs(op_typeOfPoolIndex(p));
    plat_transcriptNote(("diagram: " + std::to_string(records) + " records placed").c_str());
    setPositionDirty(0);
}

void diagram_update()
{
    calllog_record("diagram_update");
}

void snake_clearCmInts()
{
    calllog_record("snake_clearCmInts");
}

void snk_tellUSerIfCompressActivated()
{
    calllog_record("snk_tellUSerIfCompressActivated");
}

namespace {
BOOL g_compressed = FALSE;
} // namespace

BOOL snk_compressed()
{
    return g_compressed;
}

void snk_setCompressed(BOOL on)
{
    calllog_record(std::string("snk_setCompressed(") + (on ? "1" : "0") + ")");
    // Kept as given, not reduced to 0 or 1: a value of 2 is logged as 1, but snk_compressed
    // returns 2.
    g_compressed = on;
}

void crop2()
{
    calllog_record("crop2");
}

void paint_zoomToObj(tagHEADER* object)
{
    // The pointer is only tested, so null is accepted here.
    calllog_record(std::string("paint_zoomToObj(") + (object ? "object" : "null") + ")");
}

void dgmSort_init()
{
    calllog_record("dgmSort_init");
}
