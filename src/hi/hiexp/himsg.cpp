#include "hi/himsg.h"

#include <string>

#include "objs/calllog.h"

namespace {

std::string& errorField()
{
    static std::string field = "NOTSET";
    return field;
}

} // namespace

LPCSTR hiGetErrFieldStr()
{
    return errorField().c_str();
}

void hiSetErrFieldStr(LPCSTR field)
{
    errorField() = field;
}

void setHideInternalHOMMsg(int32_t hide)
{
    calllog_record("setHideInternalHOMMsg(" + std::to_string(hide) + ")");
}
