#include "di/viswarn.h"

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
