// The director a host switch belongs to, as the host and column texts name it.
#pragma once

#include "objs/recordcheck.h"
#include "objs/records_dir.h"
#include "objs/records_host.h"

inline const tagDIR* switchDirectorOf(const tagHSWITCH* hswitch)
{
    RECORD_CHECK(hswitch->lpDir, TYPE_DIR);
    return hswitch->lpDir;
}
