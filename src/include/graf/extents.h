// The diagram's extents and page geometry as the layout sees them: whole
// pages while margins are in effect, the title's width, and the page geometry of the last
// build that tells whether a page change needs a rebuild. The page-break
// shifts are in graf/pagebreak.h.
#pragma once

#include <cstdint>

// Heights of the title and footnote blocks above and below the diagram.
constexpr int32_t TITLE_HEIGHT = 30;
constexpr int32_t FOOTNOTE_HEIGHT = 13;

#include <cstdint>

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
