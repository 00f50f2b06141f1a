// The records that are walked by offsets and lengths inside them: the
// parameter blocks of "OII ", the entries of "OUI ", the change log's
// embedded stream, and the channel-subsystem areas and device ranges of
// "LSCI" and "LSRI". Whatever the host puts in them, the walk stays inside
// the record.
#include <cstring>

#include "objs/fatal.h"
#include "objs/lebytes.h"
#include "objs/utilwin.h"
#include "plat/msgbox.h"
#include "plat/text.h"
#include "rhomrec.h"

namespace {

// "OII ": parameter blocks from 80 up to the record's length.
constexpr uint32_t OII_FIRST_BLOCK = 80;
constexpr uint32_t OII_BLOCK_HEAD = 24;

// Returns false when the block's values do not fit and the walk may not end
// there.
bool convertOIIValues(HOMConv& c, uint64_t block, uint64_t end, uint32_t declared)
{
    uint64_t value = block + OII_BLOCK_HEAD;
    uint32_t met = 0;
    while (value < end && c.ok()) {
        const bool headFits = value + 3 <= c.length();
        const uint8_t* head = c.record() + value;
        // The value's length in local form, read before it is converted.
        const uint32_t localWidth = !headFits     ? 0
                                    : c.toLocal() ? static_cast<uint32_t>(head[0] << 8 | head[1])
                                                  : le_get16(head);
        if (!headFits || value + 3 + localWidth > c.length()) {
            // A block cut short after its declared values ends the walk.
            return c.toLocal() && met >= declared;
        }
        c.i2(value);
        c.text(value + 3, localWidth);
        value += 3ull + localWidth;
        ++met;
    }
    return true;
}

// An "LSCI" that breaks its own layout. The workstation cannot go on with
// a proposal it cannot read: the error box, then the controlled end. The
// host's side refuses the request.
void badLSCI(HOMConv& c, LPCSTR detail)
{
    if (!c.serving()) {
        char text[512];
        wsprintf(text, "HOM record conversion (z-->i), record type LSCI:\n%s\naborting with controlled exit...",
                 detail);
        util_appMessageBox(text, MB_ICONERROR);
        LocalAssertFail(__FILE__, __LINE__);
    }
    c.fail(RHOM_CONV_BAD_DESCRIPTOR);
}

void badLSCIOffset(HOMConv& c, LPCSTR name, uint32_t value)
{
    char detail[256];
    wsprintf(detail, "%sbad offset %s = 0x%08lx (LSCILGTH = 0x%08lx).%s", "", name, value, c.length(), "");
    badLSCI(c, detail);
}

// A device-range list of an "LSCI" area: its length, then 6-byte items for
// as long as an item ends within it.
void convertLSCIDeviceRanges(HOMConv& c, uint64_t list)
{
    const uint64_t length = c.i4(list);
    if (!c.fits(list, length))
        return;
    for (uint64_t item = 4; item + 6 <= length && c.ok(); item += 6) {
        c.i2(list + item + 1);
        c.i2(list + item + 3);
    }
}

// An "LSCI" area needs its 36-byte head and its eight 12-byte entries.
constexpr uint32_t LSCI_AREA_SIZE = 36 + 8 * 12;
constexpr uint32_t LSCI_PARTITION_NAMES = 16 * 8;

} // namespace

void rhomConvOII(HOMConv& c)
{
    uint64_t block = OII_FIRST_BLOCK;
    while (block < c.length() && c.ok()) {
        if (!c.fits(block, OII_BLOCK_HEAD))
            return;
        c.text(block, 16);
        const uint16_t blockLength = c.i2(block + 20);
        const uint32_t declared = c.byte(block + 22);
        // A block must at least hold its head, or the walk would not move.
        if (blockLength < OII_BLOCK_HEAD) {
            c.fail(RHOM_CONV_BAD_LENGTH);
            return;
        }
        if (!convertOIIValues(c, block, block + blockLength, declared)) {
            c.fail(RHOM_CONV_BAD_LENGTH);
            return;
        }
        block += blockLength;
    }
}

void rhomConvOUI(HOMConv& c)
{
    static constexpr HOMField ENTRY[] = {T(0, 16), T(16, 8), I2(24),  T(28, 16), I4(44),   I2(52, 3),
                                         I2(60),   I2(62),   I4(64),  I2(68),    T(76, 8), I4(84),
                                         I4(92),   I4(104),  I4(108), T(112, 44)};
    constexpr uint32_t ENTRY_SIZE = 176;
    const uint32_t n = c.i4(76);
    for (uint32_t k = 0; k < n && c.fits(96 + static_cast<uint64_t>(k) * ENTRY_SIZE, ENTRY_SIZE); ++k) {
        const uint64_t entry = 96 + static_cast<uint64_t>(k) * ENTRY_SIZE;
        c.fields(entry, ENTRY);
        const uint8_t kind = c.byte(entry + 48);
        const uint64_t list = c.i4(entry + 88);
        const uint32_t strings = c.i4(entry + 96);
        if (kind != 6)
            continue;
        uint64_t at = list;
        for (uint32_t s = 0; s < strings && c.fits(at, 1); ++s) {
            const uint8_t width = c.byte(at);
            c.text(at + 1, width);
            at += 1ull + width;
        }
    }
}

void rhomConvCLGI(HOMConv& c)
{
    constexpr uint32_t EMBEDDED = 144;
    if (c.length() <= EMBEDDED)
        return;
    const uint32_t rc = rhomConvertStream(c.record() + EMBEDDED, c.length() - EMBEDDED, c.toLocal(), c.serving());
    c.fail(rc);
}

void rhomConvLSCI(HOMConv& c)
{
    static constexpr HOMField AREA_ENTRY[] = {T(1, 1), I2(5)};
    const uint32_t areas = c.i2(8);
    uint64_t area = 44;
    for (uint32_t a = 0; a < areas && c.ok(); ++a) {
        if (!c.fits(area, LSCI_AREA_SIZE))
            return;
        c.text(area, 4);
        if (c.toLocal() && std::memcmp(c.record() + area, "CSSA", 4) != 0) {
            char detail[256];
            wsprintf(detail, "%sLSCI_CSS_AREA #%lu: bad storage descriptor, expected CSSA.%s", "", a + 1, "");
            badLSCI(c, detail);
            return;
        }
        c.i4(area + 4);
        c.text(area + 8, 8);
        c.i2(area + 21);
        const uint32_t next = c.i4(area + 24);
        const uint32_t devices = c.i4(area + 28);
        const uint32_t partitions = c.i4(area + 32);
        if (c.toLocal()) {
            if (c.length() < 133 || next > c.length() - 133)
                return badLSCIOffset(c, "LSCI_CSS_NEXTOFS", next);
            if (c.length() < 11 || devices > c.length() - 11)
                return badLSCIOffset(c, "LSCI_CSS_DEVOFS", devices);
            // The names are read from the offset on: all 16 must lie inside.
            if (partitions >= c.length() || (partitions != 0 && c.length() - partitions < LSCI_PARTITION_NAMES))
                return badLSCIOffset(c, "LSCI_CSS_PARTOFS", partitions);
        }
        c.entries(area + 36, 12, 8, AREA_ENTRY);
        if (devices != 0)
            convertLSCIDeviceRanges(c, devices);
        if (partitions != 0)
            c.text(partitions, LSCI_PARTITION_NAMES);
        if (next == 0)
            return;
        area = next;
    }
}

void rhomConvLSRI(HOMConv& c)
{
    static constexpr HOMField RANGE[] = {I2(0, 4), T(12, 13), T(25, 13), T(40, 1), T(41, 1), T(48, 32), T(80, 8)};
    constexpr uint32_t RANGE_SIZE = 100;
    const uint32_t n = c.i2(80);
    for (uint32_t k = 0; k < n && c.fits(120 + static_cast<uint64_t>(k) * RANGE_SIZE, RANGE_SIZE); ++k) {
        const uint64_t range = 120 + static_cast<uint64_t>(k) * RANGE_SIZE;
        c.fields(range, RANGE);
        const uint32_t values = c.i4(range + 92);
        const uint32_t names = c.i4(range + 96);
        if (values != 0) {
            const uint64_t total = c.i2(values);
            const uint32_t items = c.i2(values + 2);
            if (!c.fits(values, total))
                return;
            uint64_t item = 4;
            for (uint32_t i = 0; i < items && item + 3 <= total && c.ok(); ++i) {
                const uint8_t width = c.byte(values + item + 1);
                if (width > 2 && c.fits(values + item, width) && item + width <= total)
                    c.text(values + item + 2, width - 2u);
                else if (width > 2)
                    c.fail(RHOM_CONV_BAD_LENGTH);
                item += width;
            }
        }
        if (names != 0)
            for (uint64_t name = names; name + 8 <= c.length() && c.byte(name) != 0 && c.ok(); name += 8)
                c.text(name, 8);
    }
}
