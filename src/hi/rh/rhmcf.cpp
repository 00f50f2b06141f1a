#include "hi/rhmcf.h"

#include <cstring>
#include <string>

#include "objs/calllog.h"

namespace {
int32_t g_mcfEnabled = 0;
uint8_t g_token[18] = {};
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
    return g_token;
}

void rh_setPTOK(const uint8_t* token, uint16_t sequence)
{
    std::memcpy(g_token, token, 16);
    g_token[16] = static_cast<uint8_t>(sequence >> 8);
    g_token[17] = static_cast<uint8_t>(sequence & 0xFF);
}

void rh_setOldPTOK(const uint8_t* token)
{
    std::memcpy(g_oldToken, token, sizeof g_oldToken);
}

const uint8_t* rh_getOldPTOK()
{
    return g_oldToken;
}
