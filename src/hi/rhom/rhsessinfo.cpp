// What the request library knows of the current session: its HSI record
// and whether it is valid. The session start and logoff keep them.
#include "hi/rhver.h"

#include "objs/lebytes.h"

namespace {

const uint8_t* g_hsi = nullptr;
int32_t g_valid = 0;

} // namespace

void rhSetSessionHSI(const uint8_t* hsi)
{
    g_hsi = hsi;
}

const uint8_t* rhGetSessionHSI()
{
    return g_hsi;
}

void rhSetSessionValid(int32_t valid)
{
    g_valid = valid;
}

int32_t rhSessionValid()
{
    return g_valid;
}

int32_t rh_HostIsHollo()
{
    const uint8_t* hsi = g_hsi;
    return hsi && hsi[0] == 'H' && le_get32(hsi + HSI_HOST_KIND) == HSI_HOST_HOLLO ? 1 : 0;
}
