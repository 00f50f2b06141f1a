// Printing the cable labels: two labels per cable end, seven by seven on a
// page, in a normal font set or, when a name does not fit, a small one.
#include <plat/gdi.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "graf/rptlab.h"
#include "graf/rptmain.h"

namespace {

// Runs one print job for the cable ends in rpt_lab_cableList. rpt_lab_printLabels makes both font
// sets in the shared g_fonts, picks a set for each end by measuring its names, works out each
// label's origin from a running position, and passes the names to rpt_lab_drawLabelText, which
// wraps what is too wide. The measuring and drawing helpers take their font by slot number, so the
// fonts must exist before the first of them is called and are deleted after the last label.
constexpr int32_t LABEL_COLUMNS = 7;
constexpr int32_t LABEL_ROWS = 7;
constexpr int32_t LABEL_WIDTH = 1440;
constexpr int32_t COLUMN_PITCH = 1575;
constexpr int32_t ROW_PITCH = 1911;
constexpr int32_t FIRST_X = 630;
constexpr int32_t FIRST_Y = 1305;
constexpr int32_t TEXT_START = 115;
constexpr int32_t TEXT_WIDTH = LABEL_WIDTH - TEXT_START;
constexpr int32_t RIGHT_INSET = 57;
// The normal set is kept up to 1325 - 103 = 1222. That is below the 1325 beyond which
// rpt_lab_drawLabelText wraps, so names that pass the fit test stay on one line.
constexpr int32_t FIT_LIMIT = TEXT_WIDTH - 103;
constexpr int32_t SECOND_LINE_INDENT = 172;
constexpr int32_t LAB_POINT_TWIPS = 20;

struct LabFontSpec {
    int32_t points;
    int32_t weight;
};
// Per set: the from-name, the to-name, the date and cable ID.
constexpr LabFontSpec FONT_SETS[2][3] = {
    {{9, FW_BOLD}, {9, FW_NORMAL}, {5, FW_NORMAL}},
    {{6, FW_BOLD}, {6, FW_NORMAL}, {4, FW_NORMAL}},
};
// Spacing after line 1 and line 2, per set.
constexpr int32_t SPACING[2][2] = {{80, 0}, {120, 120}};

// Set s occupies slots 3s to 3s + 2, in the order of FONT_SETS.
RptLabFont g_fonts[RPT_LAB_FONT_SLOTS];
int32_t g_raise = 0;

// Puts the old font back after measuring, so no label font is left selected when
// rpt_lab_clearFonts deletes it.
int32_t lab_width(HDC dc, int32_t slot, const std::string& text)
{
    HGDIOBJ old = SelectObject(dc, g_fonts[slot].font);
    SIZE size{};
    GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    return size.cx;
}

void lab_out(HDC dc, int32_t x, int32_t y, const std::string& text, int32_t slot)
{
    HGDIOBJ old = SelectObject(dc, g_fonts[slot].font);
    // Callers count y downwards; it is negated here, the one place where label text is drawn.
    TextOut(dc, x, -y, text.c_str(), static_cast<int>(text.size()));
    SelectObject(dc, old);
}

int32_t lab_lineHeight(int32_t slot)
{
    return g_fonts[slot].height + g_fonts[slot].externalLeading;
}

std::vector<std::string> lab_words(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// The characters of the word that fit into room, the hyphen and blank
// counted, less two so the break is not at the word's very end.
size_t lab_hyphenAt(HDC dc, int32_t slot, const std::string& word, int32_t room)
{
    // Room for the hyphen comes off first. If eight characters fit, the cut is after six; if two
    // or fewer fit, it is after one, so a non-empty word always gives up a character and the text
    // moves on.
    const int32_t left = room - lab_width(dc, slot, "- ");
    size_t fit = 0;
    while (fit < word.size() && lab_width(dc, slot, word.substr(0, fit + 1)) <= left)
        ++fit;
    return fit > 2 ? fit - 2 : std::min<size_t>(1, word.size());
}

// Fills one line with whole words of room, hyphenating a word that alone
// does not fit; the words left over.
std::string lab_fillLine(HDC dc, int32_t slot, std::vector<std::string>& words, int32_t room, bool cutWhenStillWide)
{
    std::string line;
    while (!words.empty()) {
        const std::string candidate = line.empty() ? words.front() : line + " " + words.front();
        if (lab_width(dc, slot, candidate) <= room) {
            line = candidate;
            words.erase(words.begin());
            continue;
        }
        const int32_t left = line.empty() ? room : room - lab_width(dc, slot, line + " ");
        // A word that would fit on a line of its own is left whole for the next line. Hyphenating
        // also stops when no width remains behind the text so far.
        if (lab_width(dc, slot, words.front()) <= room || left <= 0)
            break;
        const size_t at = lab_hyphenAt(dc, slot, words.front(), left);
        const std::string head = words.front().substr(0, at) + "-";
        // Even a one-character head can be too wide. With cutWhenStillWide it is then left off and
        // the word stays whole in words; without it the head goes on the line anyway.
        if (lab_width(dc, slot, line.empty() ? head : line + " " + head) > room && cutWhenStillWide)
            break;
        line = line.empty() ? head : line + " " + head;
        words.front() = words.front().substr(at);
        break;
    }
    return line;
}

} // namespace

RptLabFont* rpt_lab_fonts()
{
    return g_fonts;
}

void rpt_lab_createFontSet(HDC dc, int32_t set, int32_t firstSlot, int32_t count)
{
    for (int32_t i = 0; i < count && i < 3; ++i) {
        const LabFontSpec& spec = FONT_SETS[set][i];
        RptLabFont& slot = g_fonts[firstSlot + i];
        slot.font = CreateFont(-spec.points * LAB_POINT_TWIPS, 0, 0, 0, spec.weight, 0, 0, 0, ANSI_CHARSET,
                               OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Arial");
        HGDIOBJ old = SelectObject(dc, slot.font);
        TEXTMETRIC tm{};
        GetTextMetrics(dc, &tm);
        SelectObject(dc, old);
        slot.ascent = tm.tmAscent;
        slot.descent = tm.tmDescent;
        slot.averageWidth = tm.tmAveCharWidth;
        slot.height = tm.tmHeight;
        slot.externalLeading = tm.tmExternalLeading;
    }
    // The raise of the bold line comes from the last set made.
    g_raise = g_fonts[firstSlot].ascent - g_fonts[firstSlot + 1].ascent;
}

void rpt_lab_createFonts(HDC dc)
{
    // rpt_lab_createFontSet overwrites its slots without deleting what they hold, so old handles
    // have to go first.
    rpt_lab_clearFonts();
    rpt_lab_createFontSet(dc, 0, 0, 3);
    rpt_lab_createFontSet(dc, 1, 3, 3);
}

void rpt_lab_clearFonts()
{
    for (RptLabFont& slot : g_fonts) {
        if (slot.font != nullptr)
            DeleteObject(slot.font);
        slot = RptLabFont{};
    }
}

// Measures both names in both fonts because they change places between an end's two labels. One
// name above the limit moves both labels to the small set.
bool rpt_lab_fitsOnLabel(HDC dc, const void* cableEnd)
{
    const RptLabNames names = rpt_lab_names(cableEnd);
    return lab_width(dc, 0, names.upper) <= FIT_LIMIT && lab_width(dc, 1, names.end) <= FIT_LIMIT &&
           lab_width(dc, 0, names.end) <= FIT_LIMIT && lab_width(dc, 1, names.upper) <= FIT_LIMIT;
}

int32_t rpt_lab_drawLabelText(HDC dc, int32_t x, int32_t y, const std::string& text, int32_t slot, int32_t raise)
{
    if (lab_width(dc, slot, text) <= TEXT_WIDTH) {
        lab_out(dc, x, y - raise, text, slot);
        return lab_width(dc, slot, text);
    }
    std::vector<std::string> words = lab_words(text);
    const std::string first = lab_fillLine(dc, slot, words, TEXT_WIDTH, false);
    lab_out(dc, x, y - raise, first, slot);
    if (words.empty())
        return lab_width(dc, slot, first);
    // The second line is indented, so its room is 1325 - 172 = 1153. Words still left after it are
    // not drawn.
    const std::string second = lab_fillLine(dc, slot, words, TEXT_WIDTH - SECOND_LINE_INDENT, true);
    lab_out(dc, x + SECOND_LINE_INDENT, y - raise + lab_lineHeight(slot), second, slot);
    return lab_width(dc, slot, second);
}

bool rpt_lab_printLabels(HDC dc)
{
    rpt_lab_createFonts(dc);
    SYSTEMTIME now{};
    GetLocalTime(&now);
    char date[24];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", now.wYear, now.wMonth, now.wDay);
    const UINT oldAlign = GetTextAlign(dc);
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    OCL list = rpt_lab_cableList();
    // Counts labels on the current page, not cable ends. The first page has to be ready on entry,
    // since rpt_newPage is called here only when a 50th label is due.
    int32_t position = 0;
    bool ok = true;
    for (int32_t i = 0; ok && i < ocl_size(list); ++i) {
        const void* end = reinterpret_cast<const void*>(ocl_at(list, i));
        const RptLabNames names = rpt_lab_names(end);
        const int32_t set = rpt_lab_fitsOnLabel(dc, end) ? 0 : 1;
        const int32_t slot = set * 3;
        const std::string id = rpt_lab_cableId(end);
        for (int32_t label = 0; label < 2; ++label) {
            if (position == LABEL_COLUMNS * LABEL_ROWS) {
                if (!rpt_newPage(dc)) {
                    // Leaves both loops through ok instead of returning, so the fonts, the
                    // alignment and the cable list are still given back below.
                    ok = false;
                    break;
                }
                SetTextAlign(dc, TA_LEFT | TA_TOP);
                position = 0;
            }
            // Position 8 is column 1, row 1: x = 630 + 1575 = 2205 and y = 1305 + 1911 = 3216.
            const int32_t x = FIRST_X + COLUMN_PITCH * (position % LABEL_COLUMNS);
            int32_t y = FIRST_Y + ROW_PITCH * (position / LABEL_COLUMNS);
            ++position;
            const std::string& line1 = label == 0 ? names.upper : names.end;
            const std::string& line2 = label == 0 ? names.end : names.upper;
            rpt_lab_drawLabelText(dc, x + TEXT_START, y, line1, slot, g_raise);
            y += lab_lineHeight(slot) + SPACING[set][0];
            rpt_lab_drawLabelText(dc, x + TEXT_START, y, line2, slot + 1, 0);
            y += lab_lineHeight(slot + 1) + SPACING[set][1];
            if (lab_width(dc, slot + 2, date) + lab_width(dc, slot + 2, id) < TEXT_WIDTH)
                lab_out(dc, x + TEXT_START, y, date, slot + 2);
            // The ID is set from the right edge whatever its length. Left alignment must be back
            // before the next label's names are drawn.
            SetTextAlign(dc, TA_RIGHT | TA_TOP);
            lab_out(dc, x + LABEL_WIDTH - RIGHT_INSET, y, id, slot + 2);
            SetTextAlign(dc, TA_LEFT | TA_TOP);
        }
    }
    rpt_lab_clearFonts();
    SetTextAlign(dc, oldAlign);
    rpt_lab_freeCableList();
    return ok;
}
