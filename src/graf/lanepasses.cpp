/*
 * Logs each request to run the lane passes and assigns nothing.
 */
#include "graf/lanepasses.h"

#include "objs/calllog.h"

void runLanePasses()
{
    calllog_record("runLanePasses");
}
