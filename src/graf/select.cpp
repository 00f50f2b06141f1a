#include "graf/select.h"

#include <string>

#include "graf/calllog.h"

void sel_setCurSel(tagHEADER* object, int32_t flags)
{
    calllog_record(std::string("sel_setCurSel(") + (object ? "object" : "null") + ", " + std::to_string(flags) + ")");
}
