/*
 * Keeps a switch's port settings in a tagPORTCONFIGSET and translates them to and from two record
 * forms, LHPCI and ISCI. Each port has a blocked bit, a partner entry and two rows of bits, allow
 * and prohibit, from which the state towards every other port is read as 'A', 'P' or 'D'. Applying
 * a record checks its port numbers before changing the set; writing goes the other way, updating
 * existing records in place. Partners are kept in both directions, while the rows of two ports may
 * be set singly.
 */
#include "hi/portconfig.h"

#include <bitset>
#include <cstring>

#include "hi/hifind.h"
#include "hi/hswitch.h"
#include "hi/lhrec.h"
#include "objs/fatal.h"
#include "objs/lebytes.h"

namespace {

// The port picks a word and a bit counted from the lowest: port 37 is bit 5 of word 1. Eight words
// of 32 bits cover 256 ports.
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

bool isPort(int32_t port)
{
    return port >= 0 && port < PORTCONFIG_PORTS;
}

void checkPort(int32_t port)
{
    LOCALASSERT(isPort(port));
}

// Breaks the pair the port is in, when it is in one.
void releasePair(tagPORTCONFIGSET* set, int32_t port)
{
    const int32_t partner = set->alPartners[port];
    if (partner == -1)
        return;
    // The stored partner may itself be out of range, so it is tested before it serves as an index.
    if (isPort(partner))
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

// Both -1 and 0 count as no partner, so a table of partners that is still all zero shows no
// dedicated port.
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

// Keeps partners mutual by breaking old pairs first. With pairs 4-7 and 9-12, dedicating 4 to 9
// sets the entries of 7 and 12 to -1 and then points 4 and 9 at each other. The partner is looked
// at only when dedicated is true, so it may hold anything otherwise.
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

// Reads row a only. 'D' means that neither bit is set; it is not resolved to the set's default
// state here, which is left to the caller.
uint32_t portConfigSet_getPortConnectionState(const tagPORTCONFIGSET* set, int32_t a, int32_t b)
{
    LOCALASSERT(set != nullptr);
    checkPort(a);
    checkPort(b);
    if (bitOf(set->aulAllow[a], b))
        return 'A';
    return bitOf(set->aulProhibit[a], b) ? 'P' : 'D';
}

// Writes both rows, so the state reads the same from either port.
void portConfigSet_setPortConnectionState(tagPORTCONFIGSET* set, int32_t a, int32_t b, uint32_t state)
{
    LOCALASSERT(set != nullptr);
    checkPort(a);
    checkPort(b);
    portConfigSet_setRowState(set, b, a, state);
    portConfigSet_setRowState(set, a, b, state);
}

// Changes one direction only, as a record describes just its own port's row. Both bits are written
// each time, so at most one of them is set; a state other than 'A' or 'P', such as the 0 of an
// empty entry, clears both and reads back as 'D'.
void portConfigSet_setRowState(tagPORTCONFIGSET* set, int32_t a, int32_t b, uint32_t state)
{
    LOCALASSERT(set != nullptr);
    checkPort(a);
    checkPort(b);
    setBit(set->aulAllow[a], b, state == 'A');
    setBit(set->aulProhibit[a], b, state == 'P');
}

// The LHPCI fields, each an int: port, switch number, the 'Y'/'N' blocked
// and dedicated flags, and the partner.
namespace {

template <class R> auto& lhpciPort(R* r)
{
    return r->lField0;
}

template <class R> auto& lhpciSwitch(R* r)
{
    return r->lField4;
}

template <class R> auto& lhpciBlocked(R* r)
{
    return r->lField20;
}

template <class R> auto& lhpciDedicated(R* r)
{
    return r->lField24;
}

template <class R> auto& lhpciPartner(R* r)
{
    return r->lField28;
}

} // namespace

// Returns false with the set untouched when the record does not name usable port numbers, because
// the checks precede the first write. A partner out of range is accepted when the record is not
// dedicated, since it is then not used.
bool portConfigSet_applyLHPCI(tagPORTCONFIGSET* set, const LHPCI* record)
{
    LOCALASSERT(set != nullptr && record != nullptr);
    const int32_t port = lhpciPort(record);
    const int32_t partner = lhpciPartner(record);
    const bool dedicated = lhpciDedicated(record) == 'Y';
    // The record is the host's or the file's: it must name ports.
    if (!isPort(port) || (dedicated && !isPort(partner)))
        return false;
    portConfigSet_setPortBlocked(set, port, lhpciBlocked(record) == 'Y');
    portConfigSet_setPortDedicated(set, port, dedicated, partner);
    for (int32_t j = 0; j < PORTCONFIG_PORTS; ++j)
        portConfigSet_setRowState(set, port, j, static_cast<uint32_t>(record->alPorts[j]));
    return true;
}

// Later records win where two disagree: if port 4's record dedicates it to 7 and port 7's record,
// applied afterwards, says it is not dedicated, the pair is broken again.
bool portConfigSet_loadLHPCIs(tagPORTCONFIGSET* set, OCL records)
{
    LOCALASSERT(set != nullptr);
    for (int32_t& partner : set->alPartners)
        partner = -1;
    bool all = true;
    // The apply stands to the left of &&, so a refused record does not keep the following ones
    // from being applied.
    for (int32_t i = 0, n = ocl_size(records); i < n; ++i)
        all = portConfigSet_applyLHPCI(set, reinterpret_cast<const LHPCI*>(ocl_at(records, i))) && all;
    return all;
}

namespace {

// Stores the value, telling whether it differed.
bool store(int32_t& field, int32_t value)
{
    const bool differs = field != value;
    field = value;
    return differs;
}

bool onLurkeSwitch(const LHPCI* record)
{
    const tagHSWITCH* hswitch = hiHSwitch_find(static_cast<uint32_t>(lhpciSwitch(record)));
    return hswitch != nullptr && HSwitch_isLurke(hswitch);
}

// Updates the record from the set and tells whether any field differed. Each store stands to the
// left of ||, so it is carried out even when a change was already seen.
bool writeLHPCI(const tagPORTCONFIGSET* set, LHPCI* record)
{
    const int32_t port = lhpciPort(record);
    if (!isPort(port))
        return false;
    bool changed = store(lhpciBlocked(record), portConfigSet_isPortBlocked(set, port) ? 'Y' : 'N');
    if (portConfigSet_isPortDedicated(set, port)) {
        changed = store(lhpciDedicated(record), 'Y') || changed;
        changed = store(lhpciPartner(record), portConfigSet_getPortDedicated(set, port)) || changed;
    } else {
        // The partner field keeps its old value here; only the flag says that it does not count.
        changed = store(lhpciDedicated(record), 'N') || changed;
    }
    // A port's pair with itself is the UPKO's own but on a fibre-channel switch.
    const bool ownPairToo = onLurkeSwitch(record);
    for (int32_t j = 0; j < PORTCONFIG_PORTS; ++j) {
        if (j == port && !ownPairToo)
            continue;
        const uint32_t state = portConfigSet_getPortConnectionState(set, port, j);
        LOCALASSERT(state == 'A' || state == 'P' || state == 'D');
        int32_t& entry = record->alPorts[j];
        // An entry of 0 already means the default, so writing 'D' over it would report a change
        // where there is none. With state 'D', 0 stays 0, whereas an entry of 'P' becomes 'D' and
        // counts as changed.
        if (state != 'D' || entry != 0)
            changed = store(entry, static_cast<int32_t>(state)) || changed;
    }
    return changed;
}

} // namespace

// All records are updated in place, even when changed is null. The list gets the same pointers and
// no copies, so the records must outlive it.
void portConfigSet_collectChangedLHPCIs(const tagPORTCONFIGSET* set, OCL records, OCL* changed)
{
    LOCALASSERT(set != nullptr);
    for (int32_t i = 0, n = ocl_size(records); i < n; ++i) {
        auto* record = reinterpret_cast<LHPCI*>(ocl_at(records, i));
        // The list returned by ocl_add is stored back, as adding may give a different one.
        if (writeLHPCI(set, record) && changed != nullptr)
            *changed = ocl_add(*changed, reinterpret_cast<intptr_t>(record));
    }
}

namespace {

// Here bits count from the highest of each byte, unlike in the set's rows: port 10 is mask 0x20 of
// byte 1.
bool prohibitBit(const uint8_t* record, int32_t port)
{
    return (record[ISCI_PROHIBIT + port / 8] & (0x80U >> (port % 8))) != 0;
}

void setProhibitBit(uint8_t* record, int32_t port, bool on)
{
    const auto mask = static_cast<uint8_t>(0x80U >> (port % 8));
    uint8_t& byte = record[ISCI_PROHIBIT + port / 8];
    byte = static_cast<uint8_t>(on ? byte | mask : byte & ~mask);
}

void setFlag(uint8_t* record, uint32_t flag, bool on)
{
    const uint32_t flags = le_get32(record + ISCI_FLAGS);
    le_put32(record + ISCI_FLAGS, on ? flags | flag : flags & ~flag);
}

} // namespace

// The record has one bit per pair, so each state becomes 'P' or 'A' and no 'D' remains in this
// port's row.
bool portConfigSet_applyISCI(tagPORTCONFIGSET* set, const uint8_t* record)
{
    LOCALASSERT(set != nullptr && record != nullptr);
    const int32_t port = le_getI32(record + ISCI_PORT);
    const int32_t partner = le_getI32(record + ISCI_PARTNER);
    const uint32_t flags = le_get32(record + ISCI_FLAGS);
    const bool dedicated = (flags & ISCI_DEDICATED) != 0;
    // The record is the switch's: it must name ports.
    if (!isPort(port) || (dedicated && !isPort(partner)))
        return false;
    portConfigSet_setPortBlocked(set, port, (flags & ISCI_BLOCKED) != 0);
    portConfigSet_setPortDedicated(set, port, dedicated, partner);
    for (int32_t j = 0; j < PORTCONFIG_PORTS; ++j)
        portConfigSet_setRowState(set, port, j, prohibitBit(record, j) ? 'P' : 'A');
    return true;
}

namespace {

// The ports whose pairs the set decides: usable, and not the record at
// position 254, which the switch keeps for itself.
std::bitset<PORTCONFIG_PORTS> settablePorts(const uint8_t* records, int32_t count)
{
    std::bitset<PORTCONFIG_PORTS> marked;
    for (int32_t i = 0; i < count; ++i) {
        const uint8_t* record = records + static_cast<size_t>(i) * ISCI_SIZE;
        const int32_t port = le_getI32(record + ISCI_PORT);
        // The test is on the position i, not on the port number held in the record.
        if ((le_get32(record + ISCI_FLAGS) & ISCI_UNUSABLE) == 0 && i != 254 && isPort(port))
            marked.set(static_cast<size_t>(port));
    }
    return marked;
}

// The flags and the partner are written for any valid port, but the pair bits only where both
// ports are marked. The other bits, the port's own included, stay as the switch gave them.
void writeISCI(const tagPORTCONFIGSET* set, uint8_t* record, const std::bitset<PORTCONFIG_PORTS>& marked)
{
    const int32_t port = le_getI32(record + ISCI_PORT);
    if (!isPort(port))
        return;
    setFlag(record, ISCI_BLOCKED, portConfigSet_isPortBlocked(set, port));
    const bool dedicated = portConfigSet_isPortDedicated(set, port);
    setFlag(record, ISCI_DEDICATED, dedicated);
    // Without a dedicated partner the field is set to 0, not to the set's -1.
    le_put32(record + ISCI_PARTNER, dedicated ? static_cast<uint32_t>(portConfigSet_getPortDedicated(set, port)) : 0);
    if (!marked.test(static_cast<size_t>(port)))
        return;
    for (int32_t j = 0; j < PORTCONFIG_PORTS; ++j) {
        if (j == port || !marked.test(static_cast<size_t>(j)))
            continue;
        const uint32_t state = portConfigSet_getPortConnectionState(set, port, j);
        // One bit cannot express the default, so the set must have settled every marked pair
        // before it is written.
        LOCALASSERT(state != 'D');
        setProhibitBit(record, j, state == 'P');
    }
}

void writeName(uint8_t* record, const std::vector<std::string>& names)
{
    const int32_t port = le_getI32(record + ISCI_PORT);
    if (!isPort(port) || static_cast<size_t>(port) >= names.size())
        return;
    char* field = reinterpret_cast<char*>(record + ISCI_NAME);
    const std::string& name = names[static_cast<size_t>(port)];
    // The field is filled with blanks and has no closing zero. A longer name is cut at
    // ISCI_NAME_SIZE, an empty one leaves only blanks, and a port beyond the end of the names
    // keeps its old text.
    std::memset(field, ' ', ISCI_NAME_SIZE);
    std::memcpy(field, name.data(), std::min<size_t>(name.size(), ISCI_NAME_SIZE));
}

} // namespace

// Set and names are independent: a null set leaves the settings alone, and an empty list of names
// leaves the names alone.
void portConfigSet_toISCIs(uint8_t* records, int32_t count, const tagPORTCONFIGSET* set,
                           const std::vector<std::string>& names)
{
    LOCALASSERT(count >= 0 && (records != nullptr || count == 0));
    if (set != nullptr) {
        // The marks need all records, as writing one port's row asks whether each other port is
        // marked too.
        const std::bitset<PORTCONFIG_PORTS> marked = settablePorts(records, count);
        for (int32_t i = 0; i < count; ++i)
            writeISCI(set, records + static_cast<size_t>(i) * ISCI_SIZE, marked);
    }
    if (!names.empty())
        for (int32_t i = 0; i < count; ++i)
            writeName(records + static_cast<size_t>(i) * ISCI_SIZE, names);
}
