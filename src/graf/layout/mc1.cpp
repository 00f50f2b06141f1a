/*
 * Works out the horizontal place of a machine's box and of the paths, partitions and CSS boxes in
 * it. graf_mc1_measureTexts() must run first: it sets the label widths that the placing functions
 * read and forgets the old page marks. graf_mc1_place() then lays a machine out from a given x by
 * one of three schemes and returns its right edge. Partitions and CSS boxes stand to the right of
 * the paths, and a piece that would cross a page boundary moves to the next page.
 * graf_mc1_offset() shifts a placed machine without testing the page boundaries again.
 */
#include "graf/mc1.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include <plat/gdi.h>
#include <plat/wm.h>

#include "di/machine.h"
#include "graf/dgmfield.h"
#include "graf/drawtext.h"
#include "graf/graf.h"
#include "graf/layparams.h"
#include "graf/machpaint.h"
#include "graf/machtbl.h"
#include "graf/pagebreak.h"
#include "objs/fatal.h"
#include "objs/globalflags.h"
#include "objs/oglobals.h"

namespace {

constexpr const char* MC1_SOURCE = "graf_mc1";
constexpr int32_t PREF_PROCESSOR_DESCRIPTION = 4;
constexpr int32_t PREF_PARTITION_DESCRIPTION = 5;
constexpr int32_t LABEL_FONT = 8;
constexpr int32_t DESCRIPTION_FONT = 4;

// Widths shared by all machines: the widest text found plus margins, and one path pitch more for
// the two labels. They are zero until graf_mc1_measureTexts() has run.
struct LabelWidths {
    int32_t machineLabel = 0;
    int32_t partitionLabel = 0;
    int32_t cssBox = 0;
};
LabelWidths g_widths;

// Page marks of machines and CSSs, keyed by record address; a path keeps its own in lLayoutMark.
// The map does not own the records and is emptied at each measuring.
std::unordered_map<const tagHEADER*, int32_t> g_pageMoved;

void setPageMoved(void* record, int32_t moved)
{
    auto* header = static_cast<tagHEADER*>(record);
    if (header->type == TYPE_PATH)
        reinterpret_cast<tagPATH*>(header)->lLayoutMark = moved;
    else
        g_pageMoved[header] = moved;
}

tagMACHINE* checked(tagMACHINE* machine)
{
    if (!machine || machine->hdr.type != TYPE_MACHINE)
        LocalAssertFail(MC1_SOURCE, __LINE__);
    return machine;
}

tagMACHINE* checkedXmp(tagMACHINE* machine)
{
    if (!machine_isXMP(checked(machine)))
        LocalAssertFail(MC1_SOURCE, __LINE__);
    return machine;
}

int32_t pitch()
{
    return layoutParams().gnChpidPitch;
}

// Spans are moved right past a page boundary they would cross.
int32_t shiftOf(int32_t left, int32_t right)
{
    return snk_pageBreakShiftX(left, right);
}

void setSpan(DIAGPLACE& place, int32_t left, int32_t right)
{
    dgmRect(place).left = left;
    dgmRect(place).right = right;
}

// A box whose line and texts sit half a path pitch left of its right edge.
void setBox(DIAGPLACE& place, int32_t left, int32_t right)
{
    setSpan(place, left, right);
    // With a pitch of 10 and a right edge of 130 the line stands at 125.
    lineX(place) = right - pitch() / 2;
}

void placePartitions(const std::vector<tagLPAR*>& lpars, int32_t left, int32_t right)
{
    for (tagLPAR* lpar : lpars)
        setBox(lpar->place, left, right);
}

// The paths side by side from x, one pitch each; returns their right end.
int32_t placePaths(const std::vector<tagPATH*>& paths, int32_t x)
{
    const int32_t p = pitch();
    for (tagPATH* path : paths) {
        path->lLayoutMark = 0;
        // A path moves whole and the ones after it follow, since x itself moves. With pitch 10 and
        // no page break, three paths from x = 0 take 0..10, 10..20 and 20..30, and 30 is returned.
        if (const int32_t shift = shiftOf(x, x + p)) {
            x += shift;
            path->lLayoutMark = 1;
        }
        setSpan(path->place, x, x + p);
        extentLeft(path->place) = x;
        extentRight(path->place) = x + p;
        lineX(path->place) = x + p / 2;
        x += p;
    }
    return x;
}

int32_t placeSingle(tagMACHINE* machine, int32_t x)
{
    MachineTable& table = MachineTable::get();
    const int32_t left = x;
    int32_t e = placePaths(table.pathsOfMachine(machine), x);
    const auto& lpars = table.partitionsOfMachine(machine);
    const int32_t p = lpars.empty() ? 0 : g_widths.partitionLabel;
    const int32_t m = g_widths.machineLabel;
    int32_t moved = 0;
    // The part right of the paths must hold the partition column and also bring the box up to its
    // label width. With m = 130, p = 80 and paths from 0 to 30 it is max(80, 100) = 100 wide and
    // the box ends at 130; with paths up to 80 it is max(80, 50) = 80 wide and the box ends at
    // 160.
    x = e + std::max(p, m - (e - left));
    // After a move this part stands on the next page, where the width of the paths no longer
    // helps, so it must hold the full label width by itself.
    if (const int32_t shift = shiftOf(e, x)) {
        e += shift;
        x = e + std::max(m, p);
        moved = 1;
    }
    setPageMoved(machine, moved);
    setBox(machine->place, left, x);
    if (p > 0)
        placePartitions(lpars, e, x);
    return x;
}

int32_t placeXmp(tagMACHINE* machine, int32_t x)
{
    MachineTable& table = MachineTable::get();
    const int32_t left = x;
    const int32_t p = g_widths.partitionLabel;
    const int32_t c = g_widths.cssBox;
    for (tagPCS* css : table.cssOfMachine(machine)) {
        // Two paths of pitch 10 from x = 0, with p = 80 and c = 24, give paths up to 20,
        // partitions 20..100 and a CSS box 100..124; the next CSS starts at 124.
        x = placePaths(table.pathsOfCss(css), x);
        int32_t e = x;
        int32_t moved = 0;
        const auto& lpars = table.partitionsOfCss(css);
        if (!lpars.empty()) {
            x = e + p;
            // Partition column and CSS box are tested as one span, so they move to the next page
            // together.
            if (const int32_t shift = shiftOf(e, x + c)) {
                e += shift;
                x = e + p;
                moved = 1;
            }
            placePartitions(lpars, e, x);
        } else {
            // Without partitions the CSS box follows the paths directly and moves alone; the page
            // mark stays 0.
            x += shiftOf(x, x + c);
        }
        setPageMoved(css, moved);
        setSpan(css->place, x, x + c);
        x += c;
    }
    x = placePaths(table.pathsOfMachine(machine), x);
    int32_t right = std::max(x, left + g_widths.machineLabel);
    // The machine's texts sit at the right end of the box, so the label width measured back from
    // there is what gets tested.
    right += shiftOf(right - g_widths.machineLabel, right);
    setPageMoved(machine, 0);
    setBox(machine->place, left, right);

    // Room left over goes to the last CSS: its box moves to the right edge
    // and its partitions widen to follow it.
    const auto& csss = table.cssOfMachine(machine);
    // Stretching makes sense only where a CSS is the rightmost thing in the box.
    if (csss.empty() || !table.pathsOfMachine(machine).empty())
        return right;
    tagPCS* last = csss.back();
    const int32_t lastRight = dgmRect(last->place).right;
    const auto& lpars = table.partitionsOfCss(last);
    const int32_t span = c + (lpars.empty() ? 0 : p);
    // The boxes stay where they are if the CSS box at the right edge, together with its partition
    // column, would cross a page boundary.
    if (lastRight < right && shiftOf(right - span, right) == 0) {
        // Partitions 20..100, a CSS box 100..124 and a right edge of 130 give d = 6, hence
        // partitions 20..106 and a CSS box 106..130.
        const int32_t d = right - lastRight;
        dgmRect(last->place).left += d;
        dgmRect(last->place).right += d;
        for (tagLPAR* lpar : lpars) {
            dgmRect(lpar->place).right += d;
            lineX(lpar->place) += d;
        }
    }
    return right;
}

// The partition column's width in the vertical view: widened so that the
// box is at least as wide as its label; whether it was.
int32_t verticalColumnWidth(int32_t pathsWidth, bool& widened)
{
    const int32_t p = g_widths.partitionLabel;
    const int32_t c = g_widths.cssBox;
    // With paths 20 wide, p = 80, c = 24 and a label of 130 the sum 124 falls short, so the column
    // becomes 130 - 24 - 20 = 86.
    widened = pathsWidth + p + c < g_widths.machineLabel;
    return widened ? g_widths.machineLabel - c - pathsWidth : p;
}

int32_t placeXmpVertical(tagMACHINE* machine, int32_t x)
{
    MachineTable& table = MachineTable::get();
    const int32_t left = x;
    const int32_t c = g_widths.cssBox;
    int32_t e = placePaths(table.spannedPathsOfMachine(machine), x);
    bool widened = false;
    const int32_t p = verticalColumnWidth(e - left, widened);
    std::vector<tagLPAR*> lpars;
    int32_t moved = 0;
    if (table.allPartitions(machine, lpars) > 0) {
        // The assignment x = e + p already takes in the column; clearing the flag keeps it from
        // being added a second time further down.
        widened = false;
        x = e + p;
        if (const int32_t shift = shiftOf(e, x + c)) {
            e += shift;
            x = e + p;
            moved = 1;
        }
        placePartitions(lpars, e, x);
    } else {
        x = e + shiftOf(e, e + c);
    }
    const auto& csss = table.cssOfMachine(machine);
    // Without partitions the column's room is still left free where the box needs it to reach its
    // label width, or where there is no CSS.
    if (csss.empty() || widened)
        x += p;
    // Every CSS box shares the one x range beside the partition column.
    for (tagPCS* css : csss) {
        setPageMoved(css, moved);
        setSpan(css->place, x, x + c);
    }
    const int32_t right = placePaths(table.pathsOfMachine(machine), x + c);
    setPageMoved(machine, 0);
    setBox(machine->place, left, right);
    return right;
}

void offsetSpan(DIAGPLACE& place, int32_t dx)
{
    dgmRect(place).left += dx;
    dgmRect(place).right += dx;
}

} // namespace

void graf_mc1_measureTexts()
{
    g_pageMoved.clear();
    // The maxima grow in a local, so g_widths keeps the earlier values until margins and pitch
    // have been added as well.
    LabelWidths widths;
    HWND window = graf_getHWndDisplay();
    HDC dc = GetDC(window);
    // The saved state undoes the mapping change before the window's DC is given back.
    const int32_t saved = SaveDC(dc);
    drawtext_setMetricMapping(dc);
    MachineTable& table = MachineTable::get();
    const bool machineDescriptions = getGlobalFlag(PREF_PROCESSOR_DESCRIPTION) != 0;
    const bool partitionDescriptions = getGlobalFlag(PREF_PARTITION_DESCRIPTION) != 0;
    for (tagMACHINE* machine : table.machines()) {
        HFONT label = drawtext_createFont(dc, LABEL_FONT);
        HFONT description = drawtext_createFont(dc, DESCRIPTION_FONT);
        int32_t w = drawtext_textWidth(dc, label, machine_displayName(machine));
        if (machineDescriptions)
            w = std::max(w, drawtext_textWidth(dc, description, machine_description(machine)));
        widths.machineLabel = std::max(widths.machineLabel, w);
        std::vector<tagLPAR*> lpars;
        table.allPartitions(machine, lpars);
        for (const tagLPAR* lpar : lpars) {
            w = drawtext_textWidth(dc, label, lpar_displayName(lpar));
            if (partitionDescriptions)
                w = std::max(w, drawtext_textWidth(dc, description, lpar_szPartitionDescription(lpar)));
            widths.partitionLabel = std::max(widths.partitionLabel, w);
        }
        widths.cssBox = layoutParams().gnPartitionRowHeight;
        DeleteObject(label);
        DeleteObject(description);
    }
    RestoreDC(dc, saved);
    ReleaseDC(window, dc);
    // A fifth more, for the box's margins.
    for (int32_t* w : {&widths.machineLabel, &widths.partitionLabel, &widths.cssBox})
        *w += *w / 5;
    // The pitch comes after the margin: a text of 100 with pitch 10 gives 100 + 20 + 10 = 130.
    widths.machineLabel += pitch();
    widths.partitionLabel += pitch();
    g_widths = widths;
}

int32_t graf_mc1_machineLabelWidth()
{
    return g_widths.machineLabel;
}

int32_t graf_mc1_partitionLabelWidth()
{
    return g_widths.partitionLabel;
}

int32_t graf_mc1_cssBoxWidth()
{
    return g_widths.cssBox;
}

int32_t graf_mc1_requiredWidth(tagMACHINE* machine)
{
    checked(machine);
    MachineTable& table = MachineTable::get();
    std::vector<tagPATH*> paths;
    // Reckoned from counts alone, without page shifts and with a partition column for each CSS,
    // even one that has no partitions. Four paths of pitch 10 and two CSSs with a box of 24 and a
    // label of 80 give 40 + 208 = 248.
    const int32_t width = table.allPaths(machine, paths) * pitch() +
                          int32_t(table.cssOfMachine(machine).size()) * (g_widths.cssBox + g_widths.partitionLabel) +
                          (table.partitionsOfMachine(machine).empty() ? 0 : g_widths.partitionLabel);
    return std::max(width, g_widths.machineLabel);
}

int32_t graf_mc1_place(tagMACHINE* machine, int32_t x)
{
    // A machine that is not multi-CSS is laid out the same way in both view modes.
    if (!machine_isXMP(checked(machine)))
        return placeSingle(machine, x);
    return isVerticalViewMode() ? placeXmpVertical(machine, x) : placeXmp(machine, x);
}

// Repeats the steps of placeXmpVertical() to find the left edge of the partition column, so the
// two must change together. It reads the places of the spanned paths, so the machine must already
// be placed, and x must be its left edge.
int32_t graf_mc1_partitionColumnX(tagMACHINE* machine, int32_t x)
{
    checkedXmp(machine);
    MachineTable& table = MachineTable::get();
    const auto& spanned = table.spannedPathsOfMachine(machine);
    int32_t s = spanned.empty() ? x : dgmRect(spanned.back()->place).right;
    bool widened = false;
    const int32_t p = verticalColumnWidth(s - x, widened);
    std::vector<tagLPAR*> lpars;
    if (table.allPartitions(machine, lpars) > 0)
        s += shiftOf(s, s + p + g_widths.cssBox);
    return s;
}

void graf_mc1_offset(tagMACHINE* machine, int32_t dx)
{
    checked(machine);
    MachineTable& table = MachineTable::get();
    offsetSpan(machine->place, dx);
    lineX(machine->place) += dx;
    for (tagPCS* css : table.cssOfMachine(machine))
        offsetSpan(css->place, dx);
    std::vector<tagLPAR*> lpars;
    table.allPartitions(machine, lpars);
    for (tagLPAR* lpar : lpars) {
        offsetSpan(lpar->place, dx);
        lineX(lpar->place) += dx;
    }
    std::vector<tagPATH*> paths;
    // placeXmpVertical() places the spanned list and not the per-CSS paths, so only that list may
    // be moved here.
    if (machine_isXMP(machine) && isVerticalViewMode())
        table.appendSpannedPaths(machine, paths);
    else
        table.allPaths(machine, paths);
    for (tagPATH* path : paths) {
        offsetSpan(path->place, dx);
        extentLeft(path->place) += dx;
        extentRight(path->place) += dx;
        lineX(path->place) += dx;
    }
}

int32_t graf_mc1_pageMoved(const tagHEADER* record)
{
    if (record->type == TYPE_PATH)
        return reinterpret_cast<const tagPATH*>(record)->lLayoutMark;
    const auto found = g_pageMoved.find(record);
    // A record without a mark counts as not moved.
    return found == g_pageMoved.end() ? 0 : found->second;
}
