#include "graf/diagram.h"

#include "graf/calllog.h"

void diagram_build()
{
    calllog_record("diagram_build");
}

void diagram_update()
{
    calllog_record("diagram_update");
}

void snake_clearCmInts()
{
    calllog_record("snake_clearCmInts");
}
