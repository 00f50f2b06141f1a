/*
 * Each function only records a line in the call log; the flag setter adds its argument, so force 1
 * gives "viswarn_setViswarnFlags(1)".
 */
#include "di/viswarn.h"

#include <string>

#include "objs/calllog.h"

void viswarn_markForPaint()
{
    calllog_record("viswarn_markForPaint");
}

void diagramView_adjustActiveClowderFlags()
{
    calllog_record("diagramView_adjustActiveClowderFlags");
}

void diUpgradeDefCUADDs()
{
    calllog_record("diUpgradeDefCUADDs");
}

void viswarn_setViswarnFlags(int32_t force)
{
    calllog_record("viswarn_setViswarnFlags(" + std::to_string(force) + ")");
}
