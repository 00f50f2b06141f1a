#include "main/fltdlgs.h"

#include "objs/calllog.h"

void fltdlgs_updateActiveList()
{
    calllog_record("fltdlgs_updateActiveList");
}
