// The rows of the Reachable CHPIDs page's two lists: one item per CHPID,
// its columns on one line, then the partitions that may use it and the
// control units (with their devices) it serves or would serve. Heights are
// measured by the drawing routine itself, drawing nothing.
#include <algorithm>
#include <string>

#include <plat/controls.h>
#include <plat/gdi.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/devrnge.h"
#include "di/hcuchpidlist.h"
#include "di/hitext.h"
#include "di/sort.h"
#include "hi/hienum.h"
#include "main/connect/chpidadmit.h"
#include "main/connect/conntexts.h"
#include "main/connect/procconn.h"
#include "main/connect/rchpids.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oclcpp.h"
#include "objs/recordcheck.h"
#include "objs/vla.h"

namespace {

// The host enumeration of a CHPID's operation mode.
constexpr uint32_t ROWS_CHPID_RECORD = 18;
constexpr uint32_t ROWS_MODE_KEY = 52;
constexpr char ROWS_FLAG_SET = 'Y';
// The heading controls the columns are taken from, CHPID to DLA.
constexpr int kColumnHeadings[RCHPIDS_ROW_COLUMNS] = {
    RCHPIDS_IDC_COL_CHPID, RCHPIDS_IDC_COL_TYPE,   RCHPIDS_IDC_COL_MODE,
    RCHPIDS_IDC_COL_PORT,  RCHPIDS_IDC_COL_SWITCH, RCHPIDS_IDC_COL_DLA,
};

// A host record's missing array holds nothing.
int32_t rowsSizeOf(const tagVLA* array)
{
    return array != nullptr ? vla_size(array) : 0;
}

// The CHPID of a list item: the data, or none for an empty one.
tagHCHPID* rowsChpidOf(ULONG_PTR itemData)
{
    return reinterpret_cast<tagHCHPID*>(itemData);
}

} // namespace

// Number hexadecimal 100, unit U and model M give "CU 0100 (U-M)"; with an empty model the result
// is "CU 0100 (U)".
std::string rchpids_cuText(const tagHCU* cu)
{
    std::string text = conntexts_hex("CU %04.4X (", cu->ulCuNumber) + cu->szCuUnit;
    if (cu->szCuModel[0] != '\0')
        text += std::string("-") + cu->szCuModel;
    return text + ")";
}

std::string rchpids_deviceRangesText(const tagHCU* cu)
{
    // The extra place keeps the requested capacity above zero for a control unit without devices.
    OclTemplate<tagHDEV> devices(rowsSizeOf(cu->vlaHDevs) + 1);
    for (int32_t i = 0, n = rowsSizeOf(cu->vlaHDevs); i < n; ++i)
        devices.add(reinterpret_cast<tagHDEV*>(vla_get(cu->vlaHDevs, i)));
    if (devices.size() == 0)
        return "";
    // Sorting comes before collectRanges so that neighbouring ids stand next to each other when
    // the ranges are formed.
    sort_HDevSetById(devices.getOcl());
    DeviceRangeList ranges;
    ranges.collectRanges(devices, nullptr);
    std::string text = "Devices ";
    for (int32_t r = 0; r < ranges.rangeCount(); ++r) {
        const tagHDEV* first = ranges.getHDev(r, 0);
        if (r > 0)
            text += ", ";
        // The device number is the upper half of the id. A range of 16 devices whose first id is
        // hexadecimal 01000002 reads "0100,16(U)", where U is the unit of that first device.
        text += conntexts_hex("%04.4X", first->ulDevId >> 16) + "," + std::to_string(ranges.countHDevsInRange(r)) +
                "(" + first->szDevUnit + ")";
    }
    return text;
}

bool rchpids_cuNumberLess(const tagHCU* a, const tagHCU* b)
{
    return a->ulCuNumber < b->ulCuNumber;
}

// Despite its name this is a less-than test, as the sort requires. It dereferences the partition
// of both links, so links without one have to be removed beforehand.
bool rchpids_partitionNameCompare(const tagHCHPIDPART* a, const tagHCHPIDPART* b)
{
    return lstrcmp(a->lpHPart->szName, b->lpHPart->szName) < 0;
}

std::string rchpids_partitionNames(const tagHCHPID* chpid, uint32_t kind)
{
    std::vector<const tagHCHPIDPART*> links;
    for (int32_t i = 0, n = rowsSizeOf(chpid->vlaHChpidParts); i < n; ++i) {
        const auto* link = reinterpret_cast<const tagHCHPIDPART*>(vla_get(chpid->vlaHChpidParts, i));
        // Dropped before sorting, because the comparison reads the partition's name.
        if (link->lpHPart != nullptr)
            links.push_back(link);
    }
    std::stable_sort(links.begin(), links.end(), rchpids_partitionNameCompare);
    std::string names;
    // The kind is filtered after sorting, so the names come out in order, separated by single
    // blanks. No match gives an empty string.
    for (const tagHCHPIDPART* link : links)
        if (link->ulLinkType == kind)
            names += (names.empty() ? "" : " ") + std::string(link->lpHPart->szName);
    return names;
}

void ReachableProcessorTab::initLayout()
{
    // Created before the measuring call below, which receives it through layout_. The page owns
    // the font until onDestroy.
    layout_.font = chpidrows_createFont();
    const HWND connected = GetDlgItem(hwnd, RCHPIDS_IDC_CONNECTED);
    // Both lists use these edges, although they are taken relative to the Connected list. That
    // works because addColumnHeadings places the headings alike over both.
    for (int i = 0; i < RCHPIDS_ROW_COLUMNS; ++i)
        layout_.columns[i] = chpidrows_edgeInList(hwnd, kColumnHeadings[i], connected, false);
    layout_.deviceCountRight = chpidrows_edgeInList(hwnd, RCHPIDS_IDC_COL_DEVICES, connected, true);
    // The first ten characters: without the sample's trailing blank.
    chpidrows_measure(hwnd, connected, layout_.columns[0], "CU AAAA ()", layout_);
}

LRESULT ReachableProcessorTab::onDestroy()
{
    if (layout_.font != nullptr)
        DeleteObject(layout_.font);
    // A null font keeps a second call from deleting it again and makes drawChpidItem leave the
    // device context's own font in place.
    layout_.font = nullptr;
    return 0;
}

// The same CHPID gives different control units in each list. Say the page is for A and B, and the
// CHPID serves A and C. Without a source interface Reachable gives C, while Connected gives A, C
// and then B.
std::vector<tagHCU*> ReachableProcessorTab::collectShownCus(tagHCHPID* chpid, int listId) const
{
    std::vector<tagHCU*> shown;
    for (int32_t i = 0, n = rowsSizeOf(chpid->vlaHCuChpids); i < n; ++i) {
        tagHCU* cu = reinterpret_cast<const tagHCUCHPID*>(vla_get(chpid->vlaHCuChpids, i))->lpHCu;
        if (cu == nullptr)
            continue;
        const bool selected = std::find(cus_.begin(), cus_.end(), cu) != cus_.end();
        // Reachable: what else the CHPID serves; a selected control unit
        // only when it already comes through another interface.
        if (listId == RCHPIDS_IDC_REACHABLE && selected &&
            !(cuInt_ != nullptr && rchpids_otherCuIntAccess(chpid, cu_, cuInt_) != nullptr))
            continue;
        shown.push_back(cu);
    }
    // Connected: what it will serve.
    if (listId == RCHPIDS_IDC_CONNECTED)
        for (tagHCU* cu : cus_)
            if (std::find(shown.begin(), shown.end(), cu) == shown.end())
                shown.push_back(cu);
    return shown;
}

// Adds up the devices of the units collectShownCus returns, so the figure depends on the list. If
// A and B have 16 devices and C has 8, the CHPID in that example counts 8 in Reachable and 40 in
// Connected. A device attached to two of the units is counted twice.
int ReachableProcessorTab::deviceCount(tagHCHPID* chpid, int listId) const
{
    int count = 0;
    for (const tagHCU* cu : collectShownCus(chpid, listId))
        count += rowsSizeOf(cu->vlaHDevs);
    return count;
}

int ReachableProcessorTab::drawPartitionLines(HDC dc, tagHCHPID* chpid, const RECT& itemRect, int y,
                                              bool measureOnly) const
{
    return chpidrows_drawPartitionLines(dc, layout_, chpid, itemRect, y, measureOnly);
}

int ReachableProcessorTab::drawCuLines(HDC dc, const std::vector<tagHCU*>& cus, const RECT& itemRect, int y, int bottom,
                                       bool measureOnly) const
{
    return chpidrows_drawCuLines(dc, layout_, cus, itemRect, y, bottom, MSGID_MORE_CONTROL_UNITS_5638, measureOnly);
}

int ReachableProcessorTab::drawChpidItem(HDC dc, tagHCHPID* chpid, const RECT& itemRect, int listId,
                                         bool measureOnly) const
{
    RECORD_CHECK(chpid, TYPE_HCHPID);
    // The former font is kept and selected again at the end, since the device context belongs to
    // the caller.
    const HGDIOBJ previous = layout_.font != nullptr ? SelectObject(dc, layout_.font) : nullptr;
    int y = itemRect.top;
    // The column line is skipped when measuring because it adds one lineHeight whatever it
    // contains.
    if (!measureOnly) {
        const std::string dynamicSwitch =
            chpid->eDynamicSwIdPresent == ROWS_FLAG_SET ? conntexts_hex("%2.2X", chpid->ulDynamicSwId) : "";
        std::string port = chpidrows_portText(chpid);
        // A spanned instance without a port text of its own shows that of the first instance.
        if (port.empty() && chpid->ulAccessMode == CHPID_ACCESS_SPAN) {
            const tagHCHPID* first = rchpids_firstSpannedInstance(chpid);
            if (first != chpid)
                port = chpidrows_portText(first);
        }
        std::string marker;
        const HCuChpidEntry* entry = nullptr;
        // Only Connected rows have to have an entry in the pending list. It supplies the asterisk
        // and the link address, which Reachable rows go without.
        if (listId == RCHPIDS_IDC_CONNECTED) {
            entry = list_->find(chpid);
            LOCALASSERT(entry != nullptr);
            marker = entry->hasNoPhysRoute(cu_) ? "*" : "";
        }
        const char* mode = hiEnum_uLongToString(ROWS_CHPID_RECORD, ROWS_MODE_KEY, chpid->ulAccessMode);
        // Every column starts with a tab, the first included, so each value begins at its own
        // stop. An empty value keeps its tab, or the columns after it would move left.
        std::string row = "\t" + conntexts_hex("%2.2X", chpid->ulChpid) + marker + "\t" + HChpid_szType(chpid) + "\t" +
                          (mode != nullptr ? mode : "") + "\t" + port + "\t" + dynamicSwitch;
        // Link address hexadecimal 1A is written "1A" in one-byte form and "001A" in two-byte
        // form.
        if (entry != nullptr && entry->hasLinkAddress())
            row += conntexts_hex(entry->isTwoByte() ? "\t%4.4X" : "\t%2.2X", entry->getLinkAddress());
        INT stops[RCHPIDS_ROW_COLUMNS];
        for (int i = 0; i < RCHPIDS_ROW_COLUMNS; ++i)
            stops[i] = itemRect.left + layout_.columns[i];
        TabbedTextOut(dc, itemRect.left, y, row.c_str(), static_cast<int>(row.size()), RCHPIDS_ROW_COLUMNS, stops,
                      itemRect.left);
        const std::string count = std::to_string(deviceCount(chpid, listId));
        // The count is right-aligned and therefore cannot be part of the tabbed text. The old
        // alignment is restored because the detail lines below use the same device context.
        const UINT align = SetTextAlign(dc, TA_RIGHT);
        TextOut(dc, itemRect.left + layout_.deviceCountRight, y, count.c_str(), static_cast<int>(count.size()));
        SetTextAlign(dc, align);
    }
    y += layout_.lineHeight;
    const PageSettings& settings = rchpids_pageSettings();
    std::vector<tagHCU*> shown;
    // The control units are collected and sorted only if they are to be shown; otherwise the list
    // stays empty.
    if (settings.showCus) {
        shown = collectShownCus(chpid, listId);
        std::stable_sort(shown.begin(), shown.end(), rchpids_cuNumberLess);
    }
    y += chpidrows_drawDetails(dc, layout_, chpid, shown,
                               {settings.showPartitions, settings.showCus, MSGID_MORE_CONTROL_UNITS_5638}, itemRect, y,
                               GetDlgItem(hwnd, listId), measureOnly);
    if (previous != nullptr)
        SelectObject(dc, previous);
    // This height is what onMeasureItem reports, so measuring and drawing must advance y alike.
    return y - itemRect.top;
}

void ReachableProcessorTab::onMeasureItem(int controlId, int, ULONG_PTR itemData, UINT&, UINT& itemHeight)
{
    tagHCHPID* chpid = rowsChpidOf(itemData);
    // An item without a CHPID keeps the height the caller passed in.
    if (chpid == nullptr)
        return;
    const HDC dc = GetDC(hwnd);
    // The box starts at 0 with no height of its own, so the value returned is the height the row
    // needs.
    const RECT box{0, 0, layout_.itemWidth, 0};
    itemHeight = static_cast<UINT>(drawChpidItem(dc, chpid, box, controlId, true));
    ReleaseDC(hwnd, dc);
}

// Both passes come here for a row, and it is drawn in the one whose grayed value equals refused.
// Connected rows are never refused and so appear in the normal pass.
void ReachableProcessorTab::drawRow(HDC dc, const RECT& itemRect, int controlId, ULONG_PTR itemData, bool grayed) const
{
    tagHCHPID* chpid = rowsChpidOf(itemData);
    if (chpid == nullptr)
        return;
    // A reachable CHPID that cannot be added comes in the grey pass.
    const bool refused = controlId == RCHPIDS_IDC_REACHABLE && !canIncludeChpid(chpid, false);
    if (refused == grayed)
        drawChpidItem(dc, chpid, itemRect, controlId, false);
}

void ReachableProcessorTab::drawItem(HDC dc, const RECT& itemRect, int controlId, int, ULONG_PTR itemData)
{
    drawRow(dc, itemRect, controlId, itemData, false);
}

void ReachableProcessorTab::drawItemGrayed(HDC dc, const RECT& itemRect, int controlId, int, ULONG_PTR itemData)
{
    drawRow(dc, itemRect, controlId, itemData, true);
}

// The list box calls this while a row is being inserted, so a changed sort setting takes effect
// only when the list is filled again.
int ReachableProcessorTab::onCompareItem(int controlId, int, ULONG_PTR itemData1, int, ULONG_PTR itemData2)
{
    tagHCHPID* a = rowsChpidOf(itemData1);
    tagHCHPID* b = rowsChpidOf(itemData2);
    // An item without CHPID sorts last.
    if (a == nullptr || b == nullptr)
        return a == b ? 0 : (a == nullptr ? 1 : -1);
    // Only the Reachable list can be ordered by device count, smallest first. Equal counts fall
    // through to the CHPID number: with 8 devices each, 1A comes before 20.
    if (controlId == RCHPIDS_IDC_REACHABLE && !rchpids_pageSettings().sortByChpid) {
        const int countA = deviceCount(a, controlId);
        const int countB = deviceCount(b, controlId);
        if (countA != countB)
            return countA < countB ? -1 : 1;
    }
    return a->ulChpid == b->ulChpid ? 0 : (a->ulChpid < b->ulChpid ? -1 : 1);
}
