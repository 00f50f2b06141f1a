// The checks of a file being opened that may ask the user: foreign poisons
// and the extended IQD function.
#include "objs/rdwrt.h"

#include <iterator>

#include "boxtext.h"
#include "objs/msgcat.h"
#include "objs/oglobals.h"
#include "objs/savehdr.h"
#include "objs/utilwin.h"
#include "rdwrtbox.h"

namespace {

constexpr char kExtendedIQDWarning[] =
    "WARNING: The configuration contains IQD CHPIDs with extended IQD function.\r\n"
    "The connected NLT does not support these CHPIDs.\r\n"
    "Updates to these CHPIDs may lead to inconsistencies between the KWB configuration file and the UPKO. It is "
    "recommended to open the configuration with a newer version of NLT.";

// Poisons of the header that this release does not know. Most headers mark
// none, and a poison without a mark is not looked at.
struct ForeignPoisons {
    const uint8_t* header;
    uint16_t marks[POISON_ARRAY_SIZE / 2];
    bool kinds[5] = {};

    explicit ForeignPoisons(const uint8_t* h) : header(h)
    {
        for (uint32_t w = 0; w < std::size(marks); ++w) {
            marks[w] = poison_foreignMarks(header, w);
            for (int32_t n = 16 * static_cast<int32_t>(w); marks[w] != 0 && n < 16 * static_cast<int32_t>(w + 1); ++n)
                kinds[kindOf(n)] = true;
        }
    }

    int32_t kindOf(int32_t n) const { return (marks[n / 16] & 0x8000u >> n % 16) != 0 ? poison_getKind(header, n) : 0; }

    // Appends the file's text of each foreign poison of the kind, in format.
    void list(BoxText& text, int32_t kind, LPCSTR format) const
    {
        char slot[POISON_TEXT_SIZE];
        for (int32_t n = 0; n < POISON_COUNT; ++n)
            if (kindOf(n) == kind)
                text.addf(format, poison_slotText(header, n, slot));
    }
};

// Opens on continue, read-only on a read-only answer; false on close.
bool mayOpen(int32_t answer)
{
    if (answer == UTIL_CONTINUE_READONLY)
        setTreatPWSAsReadOnly(1);
    return answer != UTIL_CLOSE;
}

} // namespace

BOOL rdwrt_checkPoisons(const uint8_t* readHeader)
{
    ForeignPoisons foreign(readHeader);
    constexpr char kLine[] = "          %s\r\n";
    bool open = true;
    if (foreign.kinds[1]) {
        BoxText text;
        text.add(RingString(4747));
        foreign.list(text, 1, kLine);
        text.addf(RingString(4748), oglobals_getAppName());
        rdwrtbox_warn(text.text());
        return FALSE;
    }
    if (foreign.kinds[2]) {
        BoxText text;
        text.add(RingString(4747));
        foreign.list(text, 2, kLine);
        text.addf(RingString(4749), oglobals_getAppName());
        open = mayOpen(util_confirmContinue(nullptr, text.text(), UTIL_CONFIRM_READONLY));
    } else if (foreign.kinds[3]) {
        BoxText text;
        text.add(RingString(4750));
        foreign.list(text, 3, "\r\n          %s");
        open = mayOpen(util_confirmContinue(nullptr, text.text(), UTIL_CONFIRM_ALL));
    }
    if (open && foreign.kinds[4]) {
        BoxText text;
        char slot[POISON_TEXT_SIZE];
        for (int32_t n = 0; n < POISON_COUNT; ++n) {
            if (foreign.kindOf(n) != 4)
                continue;
            if (text.length() > 0)
                text.add("\r\n\r\n");
            text.add(poison_slotText(readHeader, n, slot));
        }
        util_confirmContinue(nullptr, text.text(), UTIL_CONFIRM_CONTINUE);
    }
    return open;
}

BOOL rdwrt_checkExtendedIQD()
{
    if (!savehdr_isPoisoned(POISON_EXTENDED_IQD) || getRunningStandalone() || getTreatPWSAsReadOnly() ||
        getConfigIsProd() || getNLTHandlesIQDx())
        return FALSE;
    return !mayOpen(util_confirmContinue(nullptr, kExtendedIQDWarning, UTIL_CONFIRM_ALL));
}
