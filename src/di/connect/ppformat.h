// The patchport naming format: the small language from which a patchport's
// label is computed. Proxies between "%" characters stand for the cabinet's
// name, the panel and the patchport's numbers; "\" escapes, "{ }" comments,
// widths, conversions and qualifiers shape them. Two dialects: the one of
// cabinets and panels, and the older one of the legacy panels with shelves,
// groups and channels.
#pragma once

#include <cstdint>
#include <string>

// Longest label a format may produce.
constexpr int32_t PPFORMAT_MAX_LABEL = 16;
// The catalogue's "Patchport naming format must be provided".
constexpr int32_t PPFORMAT_MSG_MISSING = 7392;

enum class PPDialect { Cabinet, Legacy };

// Where the label is computed. A cabinet place without a panel (worstCase)
// numbers with the largest values a panel can have, for validation.
struct PPPlace {
    PPDialect dialect = PPDialect::Cabinet;
    const char* name = "";    // NAME and CABINET: the cabinet's ID, a legacy panel's short name
    bool worstCase = false;   // cabinets: no panel
    const char* panelId = ""; // cabinets: PANEL
    int32_t row = 0;          // cabinets: the patchport at (row, column) of a panel of
    int32_t column = 0;       // rows × columns, the panelIndex-th of panelCount panels,
    int32_t rows = 0;         // the widest of maxColumns columns, all of totalRows rows,
    int32_t columns = 0;      // those before it of rowsBefore rows
    int32_t panelIndex = 0;
    int32_t panelCount = 0;
    int32_t maxColumns = 0;
    int32_t totalRows = 0;
    int32_t rowsBefore = 0;
    int32_t shelf = 0; // legacy: shelf, group and channel of a panel of
    int32_t group = 0; // shelves × groups × channels
    int32_t channel = 0;
    int32_t shelves = 0;
    int32_t groups = 0;
    int32_t channels = 0;
};

// A refused format: the formatter's text and the offset in the format at
// which it stopped.
struct PPError {
    std::string text;
    int32_t position = 0;
};

// The label (at most 16 characters) into label; false with the error filled
// in when the format is refused.
bool ppformat_format(const char* format, const PPPlace& place, char (&label)[PPFORMAT_MAX_LABEL + 1], PPError* error);

// The same without the limit of 16: the label a format stored unchecked
// (as a damaged file holds it) gives, for a caller that reports what does
// not fit.
bool ppformat_formatAnyLength(const char* format, const PPPlace& place, std::string* label, PPError* error);

// The first proxy text of the format ("%" to "%", both included, escapes and
// comments skipped) that contains "PANEL"; empty when there is none.
std::string ppformat_findPanelProxy(const char* format);
