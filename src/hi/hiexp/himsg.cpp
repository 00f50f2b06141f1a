#include "hi/himsg.h"

#include <string>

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
