#include "hi/rhmcf.h"

#include <cstring>
#include <string>

#include "objs/calllog.h"

namespace {
int32_t g_mcfEnabled = 0;
const uint8_t g_nullToken[18] = {};
uint8_t g_oldToken[18] = {};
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

void rh_setOldPTOK(const uint8_t* token)
{
    std::memcpy(g_oldToken, token, sizeof g_oldToken);
}

const uint8_t* rh_getOldPTOK()
{
    return g_oldToken;
}
