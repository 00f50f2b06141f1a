#include "main/skelda.h"

#include <string>

#include "objs/calllog.h"

void skelda_clearFocusHost()
{
    calllog_record("skelda_clearFocusHost");
}

void skelda_clearStatusFields()
{
    calllog_record("skelda_clearStatusFields");
}

void skelda_retrieveSensedData(HWND owner, BOOL sense, BOOL quiet)
{
    calllog_record(std::string("skelda_retrieveSensedData(") + (owner ? "window" : "null") + ", " +
                   std::to_string(sense) + ", " + std::to_string(quiet) + ")");
}
