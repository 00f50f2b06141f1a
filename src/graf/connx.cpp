/*
 * Notes in the call log that connector x coordinates were asked for and changes none.
 */
#include "graf/connx.h"

#include "objs/calllog.h"

void adjustConnectorXCoords()
{
    calllog_record("adjustConnectorXCoords");
}
