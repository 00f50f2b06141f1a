#include "graf/vert.h"

#include "graf/calllog.h"

void vert_freeLanes()
{
    calllog_record("vert_freeLanes");
}
