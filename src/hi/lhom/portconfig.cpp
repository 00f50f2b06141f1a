#include "hi/portconfig.h"

#include "objs/fatal.h"

namespace {

void checkPort(int32_t port)
{
    LOCALASSERT(port >= 0 && port < PORTCONFIG_PORTS);
}

bool bitOf(const uint32_t (&row)[8], int32_t port)
{
    return (row[port / 32] >> (port % 32) & 1U) != 0;
}

void setBit(uint32_t (&row)[8], int32_t port, bool on)
{
    const uint32_t mask = 1U << (port % 32);
    if (on)
        row[port / 32] |= mask;
    else
        row[port / 32] &= ~mask;
}

void setRowState(tagPORTCONFIGSET* set, int32_t a, int32_t b, uint32_t state)
{
    setBit(set->aulAllow[a], b, state == 'A');
    setBit(set->aulProhibit[a], b, state == 'P');
}

// Breaks the pair the port is in, when it is in one.
void releasePair(tagPORTCONFIGSET* set, int32_t port)
{
    const int32_t partner = set->alPartners[port];
    if (partner == -1)
        return;
    if (partner >= 0 && partner < PORTCONFIG_PORTS)
        set->alPartners[partner] = -1;
    set->alPartners[port] = -1;
}

} // namespace

uint32_t portConfigSet_getDefConnectionState(const tagPORTCONFIGSET* set)
{
    return set->ulDefaultState;
}

void portConfigSet_setDefConnectionState(tagPORTCONFIGSET* set, uint32_t state)
{
    set->ulDefaultState = state;
}

bool portConfigSet_isPortBlocked(const tagPORTCONFIGSET* set, int32_t port)
{
    LOCALASSERT(set != nullptr);
    checkPort(port);
    return bitOf(set->aulBlocked, port);
}

void portConfigSet_setPortBlocked(tagPORTCONFIGSET* set, int32_t port, bool blocked)
{
    LOCALASSERT(set != nullptr);
    checkPort(port);
    setBit(set->aulBlocked, port, blocked);
}

bool portConfigSet_isPortDedicated(const tagPORTCONFIGSET* set, int32_t port)
{
    const int32_t partner = portConfigSet_getPortDedicated(set, port);
    return partner != -1 && partner != 0;
}

int32_t portConfigSet_getPortDedicated(const tagPORTCONFIGSET* set, int32_t port)
{
    LOCALASSERT(set != nullptr);
    checkPort(port);
    return set->alPartners[port];
}

void portConfigSet_setPortDedicated(tagPORTCONFIGSET* set, int32_t port, bool dedicated, int32_t partner)
{
    checkPort(port);
    releasePair(set, port);
    if (!dedicated)
        return;
    checkPort(partner);
    releasePair(set, partner);
    set->alPartners[port] = partner;
    set->alPartners[partner] = port;
}

uint32_t portConfigSet_getPortConnectionState(const tagPORTCONFIGSET* set, int32_t a, int32_t b)
{
    LOCALASSERT(set != nullptr);
    checkPort(a);
    checkPort(b);
    if (bitOf(set->aulAllow[a], b))
        return 'A';
    return bitOf(set->aulProhibit[a], b) ? 'P' : 'D';
}

void portConfigSet_setPortConnectionState(tagPORTCONFIGSET* set, int32_t a, int32_t b, uint32_t state)
{
    LOCALASSERT(set != nullptr);
    checkPort(a);
    checkPort(b);
    setRowState(set, b, a, state);
    setRowState(set, a, b, state);
}
