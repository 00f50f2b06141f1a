#include "hi/rhmcf.h"

#include <string>

#include "objs/calllog.h"

namespace {
int32_t g_mcfEnabled = 0;
const uint8_t g_nullToken[18] = {};
} // namespace

int32_t rh_getMCFenabled()
{
    return g_mcfEnabled;
}

int32_t rh_setMCFenabled(int32_t state)
{
    calllog_record("rh_setMCFenabled(" + std::to_string(state) + ")");
    g_mcfEnabled = state;
    return state;
}

const uint8_t* rh_getPTOK()
{
    return g_nullToken;
}
