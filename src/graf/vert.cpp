#include "graf/vert.h"

#include "objs/calllog.h"

void vert_freeLanes()
{
    calllog_record("vert_freeLanes");
}
