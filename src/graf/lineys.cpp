/*
 * Notes each call in the call log and does nothing else.
 */
#include "graf/lineys.h"

#include "objs/calllog.h"

void resolveLineYs()
{
    calllog_record("resolveLineYs");
}
