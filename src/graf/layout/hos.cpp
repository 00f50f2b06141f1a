/*
 * Places one string from a given x: its interfaces side by side, its units below them from y 0,
 * then its box and centre line. graf_hos_place picks one of three layouts by the string's type,
 * and each ends in finishString, which may move the finished string past a page boundary through
 * graf_hos_offset. The x returned is the string's right edge, from which a caller can go on. The
 * layouts also raise the shared gnStringFloor to the lowest unit they placed.
 */
#include "graf/hos.h"

#include <algorithm>
#include <vector>

#include "di/hos.h"
#include "di/stringtp.h"
#include "graf/boxes.h"
#include "graf/compress.h"
#include "graf/dgmfield.h"
#include "graf/hosvlsr.h"
#include "graf/layparams.h"
#include "graf/pagebreak.h"
#include "graf/placer.h"
#include "objs/fatal.h"
#include "objs/vla.h"

namespace {

constexpr const char* HOS_SOURCE = "graf_hos";
// Four labels to a VOLSER row, 32 to a column.
constexpr int32_t LABELS_PER_ROW = 4;
constexpr int32_t LABELS_PER_COLUMN = 32;

// Collects pointers to the records themselves, in the order they are visited, so that the layouts
// can index and split them; changes through them reach the records.
template <class T> std::vector<T*> elementsOf(const tagVLA* array, uint32_t type)
{
    std::vector<T*> records;
    graf_forEachOf<T>(array, type, HOS_SOURCE, [&](T* record) { records.push_back(record); });
    return records;
}

std::vector<tagHOSINT*> hosInterfaces(const tagHOS* hos)
{
    return elementsOf<tagHOSINT>(hos->vlaHosInts, TYPE_HOSINT);
}

std::vector<tagUNIT*> hosUnits(const tagHOS* hos)
{
    return elementsOf<tagUNIT>(hos->vlaUnits, TYPE_UNIT);
}

int32_t interfacePitch()
{
    return layoutParams().gnInterfacePitch;
}

// Gives the interface an equal share of the row, at least one pitch, and half as much again when
// compressed: a row of 100 for 3 with a pitch of 20 gives 33, compressed 49. The count must not be
// 0. The right edge returned is the next interface's left.
int32_t graf_hos_placeInterface(tagHOSINT* hosInt, int32_t x, bool last, int32_t rowWidth, int32_t count)
{
    int32_t width = std::max(rowWidth / count, interfacePitch());
    if (snk_compressed())
        width = width * 3 / 2;
    RECT& box = dgmRect(hosInt->cm.place);
    box.left = x;
    box.right = x + width;
    graf_setLastInRow(hosInt, last);
    return box.right;
}

int32_t graf_hos_placeUnit(tagUNIT* unit, int32_t x1, int32_t x2, int32_t top)
{
    // A unit without labels still gets one row, and five labels take two. Beyond 32 the height
    // stays at eight rows, since graf_hos_interfaceWidth makes room for further label columns in
    // the width.
    const int32_t labels = std::clamp(hosvlsr_keptUnitLabels(unit), 1, LABELS_PER_COLUMN);
    const int32_t rows = (labels - 1) / LABELS_PER_ROW + 1;
    unit->place.rc = RECT{x1, top, x2, top + rows * layoutParams().gnVolserRowHeight};
    return unit->place.rc.bottom;
}

int32_t graf_hos_placeUnit6649(tagUNIT* unit, int32_t left, int32_t right, int32_t y)
{
    // A unit of two devices takes the left half of the string.
    if (graf_countOf(unit->vlaDevices) == 2)
        right = left + (right - left) / 2;
    unit->place.rc = RECT{left, y, right, y + layoutParams().gnVolserRowHeight};
    return unit->place.rc.bottom;
}

// Units stacked in one column from y 0; the bottom of the last.
int32_t stackUnits(const std::vector<tagUNIT*>& units, size_t from, size_t to, int32_t left, int32_t right)
{
    int32_t bottom = 0;
    for (size_t u = from; u < to; ++u)
        bottom = graf_hos_placeUnit(units[u], left, right, bottom);
    return bottom;
}

// The floor is shared by the strings placed, so a short string must not lower what a taller one
// has set.
void raiseStringFloor(int32_t bottom)
{
    gnStringFloor = std::max(gnStringFloor, bottom);
}

// The two edges are absolute x values, which graf_hos_offset has to move along with a two-headed
// string.
void setLayout(tagHOS* hos, int32_t firstHalfUnits, int32_t firstHalfRight, int32_t secondHalfLeft)
{
    hos->alLayout[HOS_LAYOUT_FIRST_HALF_UNITS] = firstHalfUnits;
    hos->alLayout[HOS_LAYOUT_FIRST_HALF_RIGHT] = firstHalfRight;
    hos->alLayout[HOS_LAYOUT_SECOND_HALF_LEFT] = secondHalfLeft;
}

// The line x, then the whole string moved past a page boundary it would
// cross; the x after it.
int32_t finishString(tagHOS* hos)
{
    RECT& box = dgmRect(hos->place);
    // The line has to be set before the page break test, because graf_hos_offset adds its shift to
    // it.
    lineX(hos->place) = graf_rectMidX(box);
    if (const int32_t shift = snk_pageBreakShiftX(box.left, box.right))
        return graf_hos_offset(hos, shift);
    return box.right;
}

// Fills the string's box row by row, so its left and right must be set before the call. The number
// of columns must not be 0.
void placeUnitRows(tagHOS* hos, const std::vector<tagUNIT*>& units, int32_t columns)
{
    if (units.empty())
        return;
    const RECT& box = dgmRect(hos->place);
    const int32_t columnWidth = (box.right - box.left) / columns;
    int32_t top = 0;
    for (size_t first = 0; first < units.size(); first += size_t(columns)) {
        const size_t end = std::min(units.size(), first + size_t(columns));
        int32_t bottom = top;
        for (size_t u = first; u < end; ++u) {
            const int32_t k = int32_t(u - first);
            const int32_t left = box.left + k * columnWidth;
            // The last column takes what the division left over: a box 100 wide in 3 columns has
            // units at 0 to 33, 33 to 66 and 66 to 100.
            const int32_t right = k == columns - 1 ? box.right : left + columnWidth;
            bottom = std::max(bottom, graf_hos_placeUnit(units[u], left, right, top));
        }
        // A row is as high as its highest unit.
        for (size_t u = first; u < end; ++u)
            units[u]->place.rc.bottom = bottom;
        top = bottom;
    }
    raiseStringFloor(top);
}

int32_t placePlain(tagHOS* hos, int32_t x)
{
    const std::vector<tagHOSINT*> hosInts = hosInterfaces(hos);
    const int32_t n = int32_t(hosInts.size());
    const int32_t columns = stringtp_getColumns(hos->lpStringType);
    const int32_t rowWidth = graf_hos_interfaceWidth(hos, columns);
    const int32_t start = x;
    for (int32_t i = 0; i < n; ++i)
        x = graf_hos_placeInterface(hosInts[size_t(i)], x, i == n - 1, rowWidth, n);
    // The box follows the interfaces as placed, not rowWidth: the minimum pitch, compression or
    // rounding can make the two differ.
    dgmRect(hos->place).left = start;
    dgmRect(hos->place).right = x;
    graf_tracePlacement(HOS_SOURCE, __LINE__, "Placing hos %s at x=%d", hos, start);
    setLayout(hos, 0, 0, 0);
    placeUnitRows(hos, hosUnits(hos), columns);
    return finishString(hos);
}

// Places two separate halves with a gap of one pitch between them, each with its own interfaces
// and a stack of units. Each half is given the full row width of one column.
int32_t graf_hos_placeTwoHeaded(tagHOS* hos, int32_t x)
{
    const std::vector<tagHOSINT*> hosInts = hosInterfaces(hos);
    const std::vector<tagUNIT*> units = hosUnits(hos);
    const int32_t n = int32_t(hosInts.size());
    // An odd unit goes to the first half, while an odd interface goes to the second: 5 units split
    // 3 and 2, 5 interfaces 2 and 3.
    const int32_t firstUnits = (int32_t(units.size()) + 1) / 2;
    const int32_t rowWidth = graf_hos_interfaceWidth(hos, 1);
    const int32_t h = n / 2;
    const int32_t start = x;
    for (int32_t i = 0; i < h; ++i)
        x = graf_hos_placeInterface(hosInts[size_t(i)], x, i == h - 1, rowWidth, h);
    const int32_t firstRight = x;
    dgmRect(hos->place).left = start;
    graf_tracePlacement(HOS_SOURCE, __LINE__, "Placing 2-headed hos %s at x=%d", hos, start);
    raiseStringFloor(stackUnits(units, 0, size_t(firstUnits), start, firstRight));

    x += interfacePitch();
    const int32_t secondLeft = x;
    for (int32_t i = h; i < n; ++i)
        x = graf_hos_placeInterface(hosInts[size_t(i)], x, i == n - 1, rowWidth, n - h);
    // The right edge is known only after the second half; finishString needs both edges for the
    // centre line and the page break test.
    dgmRect(hos->place).right = x;
    raiseStringFloor(stackUnits(units, size_t(firstUnits), units.size(), secondLeft, x));
    setLayout(hos, firstUnits, firstRight, secondLeft);
    return finishString(hos);
}

int32_t graf_hos_place6649Style(tagHOS* hos, int32_t x)
{
    const std::vector<tagHOSINT*> hosInts = hosInterfaces(hos);
    const int32_t n = int32_t(hosInts.size());
    const int32_t rowWidth = graf_hos_interfaceWidth(hos, 1);
    const int32_t start = x;
    for (int32_t i = 0; i < n; ++i) {
        tagHOSINT* hosInt = hosInts[size_t(i)];
        x = graf_hos_placeInterface(hosInt, x, i == n - 1, rowWidth, n);
        // One or two interfaces are drawn twice as wide.
        if (n <= 2) {
            RECT& box = dgmRect(hosInt->cm.place);
            const int32_t width = box.right - box.left;
            box.right += width;
            // x moves on by the same amount, so that the next interface starts at the widened
            // edge. Two interfaces of 60 become 120 each and the string 240 wide.
            x += width;
        }
    }
    dgmRect(hos->place).left = start;
    dgmRect(hos->place).right = x;
    graf_tracePlacement(HOS_SOURCE, __LINE__, "Placing 6649 style hos %s at x=%d", hos, start);
    setLayout(hos, 0, 0, 0);
    int32_t y = 0;
    // Each unit starts at the bottom of the one before, and the last bottom becomes the string's
    // floor.
    for (tagUNIT* unit : hosUnits(hos))
        y = graf_hos_placeUnit6649(unit, start, x, y);
    raiseStringFloor(y);
    return finishString(hos);
}

} // namespace

// The width of a row of that many unit columns: two pitches each, plus 0.8 of that for every
// started 32 labels of the unit with the most. With a pitch of 10, no labels give 20 per column
// and 33 labels give 20 + 32 = 52.
int32_t graf_hos_interfaceWidth(const tagHOS* hos, int32_t columns)
{
    const int32_t labels = hosvlsr_maxUnitLabels(hos);
    const int32_t labelColumns = labels == 0 ? 0 : (labels - 1) / LABELS_PER_COLUMN + 1;
    const int32_t cell = 2 * interfacePitch();
    return columns * (cell + int32_t(0.8 * labelColumns * cell));
}

int32_t graf_hos_place(tagHOS* hos, int32_t x)
{
    if (!hos || hos->hdr.type != TYPE_HOS || !hos->lpStringType || hos_isInternalDirectorDevice(hos))
        LocalAssertFail(HOS_SOURCE, __LINE__);
    // Two heads are tested first, so a two-headed string gets that layout even if hos_is6649 holds
    // for it as well.
    if (hos->lpStringType->lTwoHeaded)
        return graf_hos_placeTwoHeaded(hos, x);
    if (hos_is6649(hos))
        return graf_hos_place6649Style(hos, x);
    return placePlain(hos, x);
}

// Moves a placed string sideways with all that was laid out in absolute x: box, head edges, line,
// interfaces and units. Heights stay, so gnStringFloor needs no change. Returns the new right
// edge, or 0 for a string not placed, which is left alone.
int32_t graf_hos_offset(tagHOS* hos, int32_t dx)
{
    if (!hos || hos->hdr.type != TYPE_HOS)
        LocalAssertFail(HOS_SOURCE, __LINE__);
    RECT& box = dgmRect(hos->place);
    if (!dgm_isPlaced(hos->place))
        return 0;
    graf_tracePlacement(HOS_SOURCE, __LINE__, "Offsetting hos %s at x=%d by %d", hos, box.left, dx);
    box.left += dx;
    box.right += dx;
    // The head edges stay 0 on a string of one head.
    if (hos->lpStringType && hos->lpStringType->lTwoHeaded) {
        hos->alLayout[HOS_LAYOUT_FIRST_HALF_RIGHT] += dx;
        hos->alLayout[HOS_LAYOUT_SECOND_HALF_LEFT] += dx;
    }
    lineX(hos->place) += dx;
    for (tagHOSINT* hosInt : hosInterfaces(hos)) {
        dgmRect(hosInt->cm.place).left += dx;
        dgmRect(hosInt->cm.place).right += dx;
    }
    for (tagUNIT* unit : hosUnits(hos)) {
        unit->place.rc.left += dx;
        unit->place.rc.right += dx;
    }
    return box.right;
}
