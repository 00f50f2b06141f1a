/*
 * Logs the requests to size and shift directors and moves nothing.
 */
#include "graf/dirlayout.h"

#include "objs/calllog.h"

void snk_sizeDirectors()
{
    calllog_record("snk_sizeDirectors");
}

void snk_shiftDirectors()
{
    calllog_record("snk_shiftDirectors");
}
