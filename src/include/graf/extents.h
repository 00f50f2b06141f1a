// The diagram's extents and page geometry as the layout sees them: whole
// pages while margins are in effect, the title's width, and the page geometry of the last
// build that tells whether a page change needs a rebuild. The page-break
// shifts are in graf/pagebreak.h.
#pragma once

#include <cstdint>

// Heights of the title and footnote blocks above and below the diagram.
constexpr int32_t TITLE_HEIGHT = 30;
constexpr int32_t FOOTNOTE_HEIGHT = 13;

// The printed footers' font height before it is fitted to the paper's
// width: 400 / print percent, 19 at most.
int32_t snk_printedFooterHeight();
// The footnote block below the diagram: on pages printed with the title and
// footers (not a report's) at least the three lines that the footers take at
// the page's bottom (the page label and the footers above it), so that no
// footer is printed over the diagram.
int32_t snk_footnoteHeight(bool pages);
// The title's top, centred in its block above the processor band; on pages
// it keeps below the first page's top margin, where the page begins, and
// where the title is printed the block's bottom, where the processor band
// begins, follows it.
int32_t snk_titleY(bool pages);
int32_t snk_titleBlockBottom(bool pages);

// Sets the diagram's width and height from the right-most x and the bottom
// y; a negative argument leaves that dimension. x left of the left margin or
// y above the top margin is an internal failure.
void snk_setExtents(int32_t x, int32_t y);
// Width of the widest of the chart title and the two footnotes.
int32_t snk_titleWidth();

struct PageParamsSnapshot {
    int32_t pageWidth = 0;
    int32_t pageHeight = 0;
    int32_t leftMargin = 0;
    int32_t rightMargin = 0;
    int32_t topMargin = 0;
    int32_t bottomMargin = 0;
    uint8_t marginsInEffect = 0;

    // The page geometry of the diagram's page parameters now.
    static PageParamsSnapshot capture();
    // Without margins in effect the page size does not matter.
    bool equals(const PageParamsSnapshot& other) const;
};

// Stores the geometry a build starts with.
void snk_storePageParams();
// Whether the page geometry differs from the one the last build stored.
bool snk_pageParamsChanged();
