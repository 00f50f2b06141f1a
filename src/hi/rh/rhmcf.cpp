#include "hi/rhmcf.h"

#include <cstring>
#include <string>

#include "objs/calllog.h"
#include "objs/imt.h"
#include "objs/objs.h"
#include "objs/obuupko.h"
#include "plat/msgbox.h"

namespace {
constexpr int32_t TRACE_MCF = 70000;
int32_t g_mcfEnabled = 0;
uint8_t g_token[18] = {};
uint8_t g_oldToken[18] = {};
uint8_t g_noOldToken[18] = {};

void stopBox(const char* text)
{
    MessageBox(objs_getMainHwnd(), text, "rhmcf", MB_ICONSTOP);
}
} // namespace

int32_t rh_getMCFenabled()
{
    return g_mcfEnabled;
}

int32_t rh_setMCFenabled(int32_t state)
{
    calllog_record("rh_setMCFenabled(" + std::to_string(state) + ")");
    if (state < 0 || state > 2) {
        const std::string text = "rh_setMCFenabled: unknown state: " + std::to_string(state);
        stopBox(text.c_str());
        state = 2;
    }
    if (state == g_mcfEnabled)
        obuTrace(TRACE_MCF, __FILE__, __LINE__, "%s: state is already '%s'", "rh_setMCFenabled",
                 state == 0 ? "disabled" : "enabled");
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

void rh_clearPTOK()
{
    std::memset(g_token, 0, sizeof g_token);
}

void rh_PTOKincrement()
{
    if (++g_token[16] == 0)
        ++g_token[17];
}

int32_t rh_isNullToken(const uint8_t* token)
{
    return obuIsNullToken(token) ? 1 : 0;
}

const uint8_t* rh_getNoOldPTOK()
{
    std::memset(g_noOldToken, 0xFF, sizeof g_noOldToken);
    return g_noOldToken;
}

void rh_setOldPTOK(const uint8_t* token)
{
    std::memcpy(g_oldToken, token, sizeof g_oldToken);
}

const uint8_t* rh_getOldPTOK()
{
    return g_oldToken;
}
