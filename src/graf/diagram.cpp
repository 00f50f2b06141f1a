#include "graf/diagram.h"

#include <string>

#include "objs/calllog.h"
#include "objs/oglobals.h"

void collectDiagramObjects(int32_t crop, int32_t withStrings)
{
    calllog_record("collectDiagramObjects(" + std::to_string(crop) + ", " + std::to_string(withStrings) + ")");
    setPositionDirty(0);
}

void diagram_build()
{
    calllog_record("diagram_build");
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

void crop2()
{
    calllog_record("crop2");
}

void paint_zoomToObj(tagHEADER* object)
{
    calllog_record(std::string("paint_zoomToObj(") + (object ? "object" : "null") + ")");
}

void dgmSort_init()
{
    calllog_record("dgmSort_init");
}
