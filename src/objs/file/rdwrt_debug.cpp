#include "rdwrt_debug.h"

#include "boxtext.h"
#include "objs/lebytes.h"
#include "objs/oglobals.h"
#include "objs/savehdr.h"
#include "rdwrtbox.h"

void rdwrt_showDebug(LPCSTR firstLine, const uint8_t* header, size_t limit)
{
    BoxText text;
    text.add(firstLine);
    if (le_get32(header + SAVEHDR_OFF_GENPOISON) == 0) {
        text.add("No poison bits set.\r\n");
    } else {
        text.add("General poison bit is set.\r\nPoison details found:\r\n");
        char slot[POISON_TEXT_SIZE];
        for (int32_t n = 0; n < POISON_COUNT; ++n)
            if (poison_hasBit(header, 0, n))
                text.addf("          %s\r\n", poison_slotText(header, n, slot));
    }
    text.addf("Num versions in history:  %d\r\n", savehdr_historyCount(header));
    for (int32_t i = 0; i < SAVEHDR_HISTORY_SLOTS && text.length() < limit; ++i) {
        SaveHdrRelease r = savehdr_historyEntry(header, i);
        if (r.version > 0)
            text.addf("%d.%d.%s ", r.version, r.minor, getShortNameKWBMode(r.mode));
    }
    rdwrtbox_debug(text.text());
}
