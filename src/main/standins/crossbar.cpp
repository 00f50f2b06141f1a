// Stand-in of the crossbar switch dialogs that the object edit opens;
// building the real ones deletes it here.
#include "main/connect/crossbar.h"

#include <string>

#include "objs/calllog.h"
#include "objs/records.h"

int32_t crossbar_show(HWND /*parent*/, tagHEADER* switchOrInterface)
{
    calllog_record("crossbar_show(" + std::to_string(static_cast<int>(switchOrInterface->type)) + ")");
    return 0;
}

int32_t crossbar_editLink(HWND /*parent*/, tagLINK* link)
{
    calllog_record("crossbar_editLink(" + std::string(link->szName) + ")");
    return 0;
}
