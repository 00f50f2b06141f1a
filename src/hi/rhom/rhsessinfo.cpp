// What the request library knows of the current session: its HSI record
// and whether it is valid. The session start and logoff keep them.
#include "hi/rhver.h"

#include <cstring>

#include "hi/rhsession.h"
#include "objs/fatal.h"
#include "objs/lebytes.h"

namespace {

// The session's own copy, all zero without a session.
uint8_t g_record[HSI_SIZE] = {};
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

uint8_t* rh_getGlpHSI()
{
    return g_record;
}

uint32_t rh_sizeofHSI()
{
    return HSI_SIZE;
}

void rhStoreSessionHSI(const uint8_t* hsi)
{
    LOCALASSERT(g_record[0] == 0);
    std::memcpy(g_record, hsi, HSI_SIZE);
    g_hsi = g_record;
    g_valid = 1;
}

void rhClearSessionHSI()
{
    std::memset(g_record, 0, HSI_SIZE);
    g_hsi = nullptr;
    g_valid = 0;
}

int32_t rhValidHOMSession()
{
    const uint8_t* hsi = g_hsi;
    if (!hsi || hsi[0] == 0)
        return 0;
    LOCALASSERT(hsi[0] == 'H');
    return 1;
}
