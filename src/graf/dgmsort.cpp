/*
 * Logs the build and init calls of the diagram sort and sorts nothing.
 */
#include "graf/dgmsort.h"

#include "objs/calllog.h"

void dgmsort_build()
{
    calllog_record("dgmsort_build");
}

void dgmSort_init()
{
    calllog_record("dgmSort_init");
}
