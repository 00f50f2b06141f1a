// The records whose repeating part a count or a length governs. Each count
// is read in local form whichever way the record goes, and every entry,
// line or text is converted only when it lies wholly inside the record.
#include "rhomrec.h"

namespace {

// Offsets in these layouts count from the start of an entry, not of the record.
constexpr HOMField NAME_AND_NUMBER[] = {T(0, 8), I4(8)};
constexpr HOMField NAME[] = {T(0, 8)};
constexpr HOMField NUMBER[] = {I4(0)};

// Each entry takes 12 bytes, an 8-byte name and a 4-byte number. For rhomConvCII with a count of
// 3, the entries start at 16, 28 and 40 and end before 52.
void namesAndNumbers(HOMConv& c, uint32_t countOffset, uint32_t first)
{
    const uint32_t n = c.i4(countOffset);
    c.entries(first, 12, n, NAME_AND_NUMBER);
}

void names(HOMConv& c, uint32_t countOffset, uint32_t first)
{
    const uint32_t n = c.i4(countOffset);
    c.entries(first, 8, n, NAME);
}

// A text whose length a field before it gives.
void countedText(HOMConv& c, uint32_t lengthOffset, bool twoBytes, uint32_t textOffset)
{
    const uint32_t length = twoBytes ? c.i2(lengthOffset) : c.i4(lengthOffset);
    c.text(textOffset, length);
}

// The query replies: a count and a table of entries of one layout.
template <uint32_t N>
void query(HOMConv& c, uint32_t countOffset, uint32_t first, uint32_t stride, const HOMField (&entry)[N])
{
    const uint32_t n = c.i4(countOffset);
    c.entries(first, stride, n, entry);
}

} // namespace

void rhomConvCII(HOMConv& c)
{
    namesAndNumbers(c, 12, 16);
}
void rhomConvCXI(HOMConv& c)
{
    namesAndNumbers(c, 24, 28);
}
void rhomConvCX2(HOMConv& c)
{
    namesAndNumbers(c, 128, 132);
}
void rhomConvPLI(HOMConv& c)
{
    names(c, 16, 20);
}
// Unlike in rhomConvPLI, the names do not follow the count directly but start at 124.
void rhomConvPL2(HOMConv& c)
{
    names(c, 16, 124);
}

void rhomConvDDI(HOMConv& c)
{
    const uint32_t n = c.i4(8);
    c.entries(16, 4, n, NUMBER);
}

void rhomConvALI(HOMConv& c)
{
    const uint32_t n = c.i4(40);
    // The loop ends as soon as a conversion fails, so a huge count does not run to its end. The
    // 64-bit factor keeps the offset from wrapping.
    for (uint32_t k = 0; k < n && c.ok(); ++k)
        c.text(44 + 72ull * k, 72);
}

void rhomConvCTP(HOMConv& c)
{
    static constexpr HOMField ENTRY[] = {I4(0), T(4, 8)};
    const uint32_t n = c.i4(16);
    c.entries(24, 12, n, ENTRY);
}

void rhomConvCTQ(HOMConv& c)
{
    // Two counts govern one run of numbers: 3 and 2 give five, at 80 to 96. The sum is widened
    // first so that it cannot wrap.
    const uint64_t n = static_cast<uint64_t>(c.i4(56)) + c.i4(60);
    for (uint64_t k = 0; k < n && c.ok(); ++k)
        c.i4(80 + 4 * k);
}

void rhomConvODI(HOMConv& c)
{
    // The bytes an entry does not list, here 23 and 88 to 91, stay as they came.
    static constexpr HOMField ENTRY[] = {T(0, 10), T(10, 8), T(18, 1, 5), T(24, 44), I4(68), T(72, 8, 2)};
    const uint32_t n = c.i4(72);
    c.entries(112, 92, n, ENTRY);
}

void rhomConvPRFI(HOMConv& c)
{
    // A single byte has no byte order to convert, and it limits the list to 255 texts.
    const uint8_t n = c.byte(312);
    for (uint32_t k = 0; k < n && c.ok(); ++k)
        c.text(328 + 16ull * k, 16);
}

void rhomConvSMI(HOMConv& c)
{
    static constexpr HOMField PAIR_OF_NUMBERS[] = {I4(0, 2)};
    static constexpr HOMField PAIR_OF_NAMES[] = {T(0, 8, 2)};
    static constexpr HOMField FLAGGED[] = {T(7, 1)};
    // The counts are stored in the reverse order of their tables: the one at 100 belongs to the
    // first table, the one at 92 to the last.
    const uint32_t items3 = c.i4(92);
    const uint32_t items2 = c.i4(96);
    const uint32_t items1 = c.i4(100);
    // Each table starts where the one before it ends. With items1 = 2 and items2 = 3, the second
    // starts at 104 + 16 = 120 and the third at 120 + 48 = 168.
    const uint64_t second = 104 + 8ull * items1;
    const uint64_t third = second + 16ull * items2;
    c.entries(104, 8, items1, PAIR_OF_NUMBERS);
    if (c.ok())
        c.entries(second, 16, items2, PAIR_OF_NAMES);
    if (c.ok())
        c.entries(third, 9, items3, FLAGGED);
}

void rhomConvTXTI(HOMConv& c)
{
    c.text(8, 2);
    // Binary lines keep their bytes; only the header fields are converted then.
    const bool binary = c.t1(10) == 'Y';
    const uint64_t width = c.i4(12);
    const uint64_t lines = c.i4(16);
    // The lines are converted as one text, for example 25 lines of 80 bytes as 2000 bytes from
    // offset 32. Both factors are 64 bits wide, so the product cannot wrap.
    if (!binary)
        c.text(32, width * lines);
}

void rhomConvMSI(HOMConv& c)
{
    countedText(c, 68, false, 72);
}

void rhomConvMTQ(HOMConv& c)
{
    if (!c.towardsHost()) {
        countedText(c, 16, false, 20);
        return;
    }
    // Towards the host only the length and the first 4 bytes of the text are converted; whatever
    // follows goes out unchanged.
    c.i4(16);
    c.text(20, 4);
}

void rhomConvEXI(HOMConv& c)
{
    countedText(c, 12, false, 48);
}
void rhomConvELP(HOMConv& c)
{
    countedText(c, 16, false, 20);
}
void rhomConvRWP(HOMConv& c)
{
    countedText(c, 12, false, 16);
}

// The count at 8 is missing from HEAD because query converts it while reading it; listing it there
// as well would convert it twice. The other query replies follow the same rule.
void rhomConvICHQ(HOMConv& c)
{
    static constexpr HOMField HEAD[] = {I4(12), T(16, 8)};
    static constexpr HOMField ENTRY[] = {I4(0, 6), T(24, 5), T(36, 26), I2(62), T(68, 26), I2(94), T(96, 32)};
    c.fields(0, HEAD);
    query(c, 8, 32, 144, ENTRY);
}

void rhomConvICUQ(HOMConv& c)
{
    static constexpr HOMField HEAD[] = {I4(12), T(16, 8)};
    static constexpr HOMField ENTRY[] = {I4(0, 4),  T(36, 26), I2(62),    T(68, 26), I2(94),
                                         T(96, 32), I4(128),   T(132, 8), T(140, 4), T(144, 32)};
    c.fields(0, HEAD);
    query(c, 8, 32, 192, ENTRY);
}

void rhomConvIDDQ(HOMConv& c)
{
    // These entries fill their 96 bytes up to the end, but bytes 8 to 11 are left alone.
    static constexpr HOMField HEAD[] = {I4(12), T(16, 8)};
    static constexpr HOMField ENTRY[] = {I4(0),  I4(4),    T(12, 26), I2(38),   T(40, 6),
                                         I4(48), T(52, 8), T(60, 4),  T(64, 32)};
    c.fields(0, HEAD);
    query(c, 8, 32, 96, ENTRY);
}

void rhomConvIDPQ(HOMConv& c)
{
    static constexpr HOMField HEAD[] = {T(12, 8)};
    static constexpr HOMField ENTRY[] = {I4(0), I4(4)};
    c.fields(0, HEAD);
    query(c, 8, 32, 8, ENTRY);
}

// The count is at 12 here, and the number at 8 is an ordinary field of HEAD; rhomConvIHQ has the
// same arrangement.
void rhomConvIDRQ(HOMConv& c)
{
    static constexpr HOMField HEAD[] = {I4(8), I4(16, 3), T(28, 4), T(32, 8, 3), I4(56)};
    static constexpr HOMField ENTRY[] = {T(0, 8), I4(8, 8), T(40, 8), I4(48, 3), T(64, 71)};
    c.fields(0, HEAD);
    query(c, 12, 80, 152, ENTRY);
}

void rhomConvIHQ(HOMConv& c)
{
    static constexpr HOMField HEAD[] = {I4(8), I4(16), T(32, 8, 3)};
    static constexpr HOMField ENTRY[] = {T(0, 8, 3), T(24, 4),  I4(28),  T(36, 26), I2(62),
                                         T(64, 8),   T(72, 44), I4(116), T(120, 16)};
    c.fields(0, HEAD);
    query(c, 12, 64, 144, ENTRY);
}

void rhomConvISEQ(HOMConv& c)
{
    static constexpr HOMField HEAD[] = {I4(12), T(16, 8)};
    // The text at 129 starts one byte after the 32-byte text ends, so byte 128 is passed over on
    // purpose of the layout and stays unconverted.
    static constexpr HOMField ENTRY[] = {I4(0, 5),  I4(24), I4(28),    T(36, 26), I2(62),
                                         T(68, 26), I2(94), T(96, 32), T(129, 7), I4(140)};
    c.fields(0, HEAD);
    query(c, 8, 32, 192, ENTRY);
}

void rhomConvISIQ(HOMConv& c)
{
    static constexpr HOMField HEAD[] = {I4(12), T(16, 8), I4(24)};
    // The listed fields end at 144 while the stride is 160, so the last 16 bytes of each entry are
    // not touched.
    static constexpr HOMField ENTRY[] = {I4(0, 6), T(24, 24), T(48, 32), T(84, 26), I2(110), T(116, 26), I2(142)};
    c.fields(0, HEAD);
    query(c, 8, 32, 160, ENTRY);
}
