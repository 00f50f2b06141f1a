// The poison table of this release and the poison marks of any header.
#include "objs/savehdr.h"

#include <algorithm>
#include <cstring>

#include <plat/text.h>

#include "objs/fatal.h"
#include "objs/lebytes.h"

namespace {

// A poison's number is its index in the table, and the bits and text slots in a header are found
// by that number, so existing entries must keep their places. The kind selects a row of
// kKindArrays, and the text is what savehdr_setPoison copies into the header.
struct PoisonSlot {
    int32_t kind;
    LPCSTR text;
};

// Slots 24 to 127 are empty: poisons this release does not know.
constexpr PoisonSlot kPoisons[] = {
    {1, "Support for enhanced device VOLSER"},
    {3, "Named views; using this version of KWB to update this configuration would cause all named views to be "
        "lost."},
    {1, "Support for groups of more than 6 patchports per shelf"},
    {3, "Named matrix sets; using this version of KWB to update this configuration would cause all named matrix "
        "sets to be lost."},
    {1, "Patch panels of varying sizes within a cabinet"},
    {1, "This KWR configuration contains too many console-eligible devices to be opened by an earlier release of "
        "KWB."},
    {1, "Cabinet IDs increased to 16 characters"},
    {1, "Support for 16K+ SCTC devices"},
    {1, "Support for peer CF connections"},
    {1, "Switches not using port FE as the control unit port"},
    {1, "Support for peer CF connections"},
    {1, "Dynamic CHPID Management"},
    {1, "Controller-to-controller connections"},
    {1, "Lurke CTC connections"},
    {1, "Support for minor upgrades that prevents it being opened by an earlier release of KWB 2.7. If you are "
        "using KWB 2.9, this KWB configuration file requires some minor upgrades that are only available using KWB "
        "2.9 Service Level 7 or later. Please ask your system administrator to upgrade your version of KWB."},
    {1, "PCHID and spanned CHPID support"},
    {1, "20 user fields format"},
    {1, "More than 160 TCP/IP stacks"},
    {1, "16-character device-OS parameter values"},
    {3, "HCA; with this version of KWB you cannot view/change HCA information of CHPIDs.  Note: After saving, this "
        "message gets lost."},
    {4, "Local system name; this version of KWB cannot show a processor's local sysname. You cannot edit a "
        "processor with local sysname."},
    {2, "Enhanced named views; this version of KWB cannot save or delete enhanced named views. It is possible to "
        "restore all named views but without the enhanced features."},
    {2, "TWIL usage of devices; this version of KWB cannot handle TWIL usage information of devices."},
    {2, "extended IQD function; this version of KWB cannot handle IQD CHPIDs with extended IQD function."},
};
// Currently 24. The functions below compare with this count, so an entry added at the end becomes
// known to them without further change.
constexpr int32_t kKnownPoisons = sizeof kPoisons / sizeof kPoisons[0];

// The bit arrays each kind sets: 1 alone, 1 and 2, 1 and 3, 4 alone.
constexpr uint32_t kKindArrays[5] = {0, 0x1, 0x3, 0x5, 0x8};

bool inRange(int32_t n)
{
    return n >= 0 && n < POISON_COUNT;
}

// Bit n of a 128-bit array: word n / 16, mask 0x8000 >> n % 16.
uint32_t wordOffset(uint32_t array, int32_t n)
{
    // Two bytes per word: n = 20 lies in word 1, 2 bytes into the array.
    return poisonArrayOffsets[array] + 2 * static_cast<uint32_t>(n / 16);
}

uint16_t maskOf(int32_t n)
{
    // Numbers run from the top bit down: n = 20 gives 0x8000 >> 4 = 0x0800.
    return static_cast<uint16_t>(0x8000u >> (n % 16));
}

} // namespace

BOOL poison_hasBit(const uint8_t* header, uint32_t a, int32_t n)
{
    LOCALASSERT(inRange(n) && a < 4);
    return (le_get16(header + wordOffset(a, n)) & maskOf(n)) != 0;
}

int32_t poison_getKind(const uint8_t* header, int32_t n)
{
    // Collects bit n of the four arrays into one value, array a becoming bit a: set in arrays 0
    // and 2 it gives 0x5, which is kind 3.
    uint32_t arrays = 0;
    for (uint32_t a = 0; a < 4; ++a)
        if (poison_hasBit(header, a, n))
            arrays |= 1u << a;
    // The combination must match a kind exactly. The answer 0 therefore covers both a poison that
    // is not marked and a combination that belongs to no kind, such as 0x2.
    for (int32_t kind = 1; kind <= 4; ++kind)
        if (arrays == kKindArrays[kind])
            return kind;
    return 0;
}

void poison_mark(uint8_t* header, int32_t n, int32_t kind)
{
    LOCALASSERT(inRange(n) && kind >= 1 && kind <= 4);
    // Bits are added and none is cleared, so kinds marked one after the other mix: 1 and then 4
    // leaves 0x9, for which poison_getKind answers 0.
    for (uint32_t a = 0; a < 4; ++a) {
        // The shift binds tighter than the &, so this tests bit a of the kind's set.
        if ((kKindArrays[kind] & 1u << a) == 0)
            continue;
        uint8_t* word = header + wordOffset(a, n);
        le_put16(word, static_cast<uint16_t>(le_get16(word) | maskOf(n)));
    }
}

uint16_t poison_foreignMarks(const uint8_t* header, uint32_t word)
{
    LOCALASSERT(word < POISON_ARRAY_SIZE / 2);
    // The known poisons come first, so in a word they are its top bits.
    const int32_t known = std::clamp(kKnownPoisons - static_cast<int32_t>(16 * word), 0, 16);
    // With 24 known poisons, known is 16 for word 0, 8 for word 1 and 0 from word 2 on. The arrays
    // are merged, so a bit set in one of them is enough to count.
    uint16_t marks = 0;
    for (uint32_t array : poisonArrayOffsets)
        marks |= le_get16(header + array + 2 * word);
    // The shift comes before the & here too: the mask is 0 when known is 16, 0x00FF when it is 8
    // and 0xFFFF when it is 0, which leaves the marks this release has no entry for.
    return static_cast<uint16_t>(marks & 0xFFFFu >> known);
}

BOOL poison_isKnown(int32_t n)
{
    return poison_getText(n) != nullptr;
}

LPCSTR poison_getText(int32_t n)
{
    // Numbers outside the table, negative ones included, are answered with null and not with an
    // assertion, so poison_isKnown can be asked about whatever number a caller has.
    return n >= 0 && n < kKnownPoisons ? kPoisons[n].text : nullptr;
}

LPSTR poison_slotText(const uint8_t* header, int32_t n, LPSTR out)
{
    LOCALASSERT(inRange(n));
    const char* slot = reinterpret_cast<const char*>(header + SAVEHDR_OFF_POISONTEXTS + POISON_TEXT_SIZE * n);
    // A slot without a null is cut after POISON_TEXT_SIZE - 1 characters, so the reading stays
    // within it. The caller's out must have room for POISON_TEXT_SIZE bytes.
    size_t len = strnlen(slot, POISON_TEXT_SIZE - 1);
    memcpy(out, slot, len);
    out[len] = '\0';
    return out;
}

void savehdr_setPoison(int32_t n)
{
    uint8_t* header = savehdr_get();
    LOCALASSERT(header != nullptr && inRange(n));
    // A number within the header's range but without an entry is ignored; this must come before
    // kPoisons[n] is used.
    if (n >= kKnownPoisons)
        return;
    poison_mark(header, n, kPoisons[n].kind);
    // The longest texts do not fit their slot: cut, never into the next slot.
    lstrcpyn(reinterpret_cast<char*>(header + SAVEHDR_OFF_POISONTEXTS + POISON_TEXT_SIZE * n), kPoisons[n].text,
             POISON_TEXT_SIZE);
}

void savehdr_clearPoisons(uint8_t* header)
{
    // Clears the marks of known and unknown poisons alike, but leaves the texts in their slots.
    for (uint32_t offset : poisonArrayOffsets)
        memset(header + offset, 0, POISON_ARRAY_SIZE);
}
