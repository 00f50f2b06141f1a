// What the processor and channel-path painters share: the clip and mark
// tests of the processor band and the grid measures of a processor box.
#pragma once

#include <cstdint>
#include <vector>

#include <plat/gdi.h>

#include "objs/records.h"

inline constexpr int32_t PROCBAND_ROW_HEIGHT = 12;
inline constexpr int32_t PROCBAND_PATH_WIDTH_VERTICAL = 12;
inline constexpr int32_t PROCBAND_PATH_WIDTH_HORIZONTAL = 10;
// The selector of the partitions a channel path is used by (and of the paths
// a partition uses), and the font class of the paths' and partitions' numbers.
inline constexpr uint16_t PROCBAND_PATH_USES_SELECTOR = 48;
inline constexpr int32_t PROCBAND_NUMBER_FONT_CLASS = 1;

// Bit 0x1 of the record's marks.
bool procband_selected(const DIAGPLACE& place);
// The mark fill is drawn: on the screen, never on paper.
bool procband_marksShown();
// The box meets the paint's clip horizontally: its right edge right of the
// clip's left edge, its left edge left of the clip's right edge.
bool procband_inClip(const DIAGPLACE& place);
// Processors are hidden by the view (view flag 1005).
bool procband_processorsHidden();
// The y below the processor's last partition row: the lowest bottom of its
// shown partitions, or the bottom of the title row without any.
int32_t procband_partitionAreaBottom(const tagMACHINE* machine);
// The partition's channel-subsystem number, from its host partition.
uint32_t procband_lparCss(const tagLPAR* lpar);
// The partition has a row in the diagram.
bool procband_lparShown(const tagLPAR* lpar);
// How many of the partitions have a row.
int32_t procband_shownCount(const std::vector<tagLPAR*>& lpars);

// Writes the text at x, y in the DC's font and alignment and, while
// printing, clears the empty-page state when the text lies on the page.
void procband_textOut(HDC dc, int32_t x, int32_t y, const char* text);
// Keeps the DC's text alignment and font and the optimal-scaling switch,
// and puts them back when it goes.
class ProcbandTextScope {
public:
    ProcbandTextScope(HDC dc, UINT align);
    ~ProcbandTextScope();
    ProcbandTextScope(const ProcbandTextScope&) = delete;
    ProcbandTextScope& operator=(const ProcbandTextScope&) = delete;
    // Selects the font class's font.
    void font(int32_t fontClass);
    // Optimal scaling measures no empty text: it is switched off while the
    // text is empty, until the scope ends.
    void suspendScalingIfEmpty(const char* text);

private:
    HDC dc_;
    UINT align_;
    HGDIOBJ font_ = nullptr;
    int32_t optimal_;
};
