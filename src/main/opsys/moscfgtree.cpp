// The tree of "OS_CONFIG": the configurations sorted by name, each with its
// EDTs sorted by id, each EDT with its esoteric groups sorted by name; the
// rows' tabbed texts, drawn by the dialog at the tab stops of their kind.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include <plat/controls.h>
#include <plat/gdi.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/genwin.h"
#include "graf/ownrtext.h"
#include "hi/hedt.h"
#include "hi/hopsys.h"
#include "main/explb.h"
#include "main/opsys/moscfg.h"
#include "objs/oclcpp.h"
#include "objs/records_host.h"

#include "opsysdlgs.h"

namespace {

// At most 80 characters of a row are drawn.
constexpr int32_t kRowTextSize = 81;
// The tab stops of a configuration's row, in pixels.
constexpr INT kOpsysStops[] = {10, 110, 150, 185, 280};

// The list box whose row is being drawn; the drawing routine has no other
// way to it.
HWND g_drawnList = nullptr;

// Takes the vector by value, so the sort reorders a private copy of the pointers and not the
// caller's set. The list handle is written back after each ocl_add, because the add answers the
// list to go on with.
template <class T> void sortedInto(std::vector<T*> records, const char* (*key)(const T*), OCL* children)
{
    // lstrcmp orders by the user's locale rather than by byte values, so the order may differ from
    // a strcmp sort of the same names.
    std::sort(records.begin(), records.end(), [key](const T* a, const T* b) { return lstrcmp(key(a), key(b)) < 0; });
    for (T* record : records)
        *children = ocl_add(*children, reinterpret_cast<ExplbObject>(record));
}

const char* opsysKey(const tagHOPSYS* opsys)
{
    return opsys->szId;
}

const char* edtKey(const tagHEDT* edt)
{
    return edt->szId;
}

const char* esotericKey(const tagHESOTERIC* esoteric)
{
    return esoteric->szName;
}

// Gives the tree its next level on demand: object 0 is the root and yields the configurations, a
// configuration yields its EDTs, an EDT its esoteric groups. An esoteric group matches no branch
// and so adds nothing, which makes it a leaf.
int32_t treeChildren(ExplbObject object, int32_t /*level*/, OCL* children)
{
    // The list may already hold entries, and the answer counts only those added here: with 3
    // before and 5 after, it is 2.
    const int32_t before = ocl_size(*children);
    if (object == 0) {
        OclTemplate<tagHOPSYS> all(16);
        HOpsys_allSet(all.getOclRef());
        sortedInto(all.toVector(), opsysKey, children);
    } else if (moscfg_kindOf(object) == TYPE_HOPSYS) {
        OclTemplate<tagHEDT> edts(8);
        hiHOpsys_HEDTSet(reinterpret_cast<const tagHOPSYS*>(object), edts.getOclRef());
        sortedInto(edts.toVector(), edtKey, children);
    } else if (moscfg_kindOf(object) == TYPE_HEDT) {
        OclTemplate<tagHESOTERIC> esoterics(8);
        hiHEDT_HEsotericSet(reinterpret_cast<const tagHEDT*>(object), esoterics.getOclRef());
        sortedInto(esoterics.toVector(), esotericKey, children);
    }
    return ocl_size(*children) - before;
}

void treeText(ExplbObject object, int32_t /*level*/, LPSTR buffer, int32_t size)
{
    const auto n = static_cast<size_t>(size);
    switch (moscfg_kindOf(object)) {
    case TYPE_HOPSYS: {
        const auto* opsys = reinterpret_cast<const tagHOPSYS*>(object);
        const LHOSI* record = opsysdlg_opsysRecord(opsys);
        // Without a host record the flag column is three blanks and the site is empty, but the
        // tabs stay, so the description keeps its column.
        const bool generated = record != nullptr && record->szGenerated[0] == 'Y';
        std::snprintf(buffer, n, "%s\t%s\t%s\t%s\t%s", opsys->szId, moscfg_typeText(opsys->ulType),
                      generated ? "Gen" : "   ", record != nullptr ? record->szDRSite : "", opsys->szDescription);
        return;
    }
    case TYPE_HEDT: {
        const auto* edt = reinterpret_cast<const tagHEDT*>(object);
        std::snprintf(buffer, n, "%s\t%s", edt->szId, edt->szDescription);
        return;
    }
    case TYPE_HESOTERIC:
        std::snprintf(buffer, n, "%s", reinterpret_cast<const tagHESOTERIC*>(object)->szName);
        return;
    // An object of another kind, or none, still leaves a terminated string for the caller to draw.
    default:
        buffer[0] = '\0';
        return;
    }
}

void drawTreeRow(HDC dc, int32_t x, int32_t y, LPARAM data)
{
    const auto* item = reinterpret_cast<const ExplbItem*>(data);
    char text[kRowTextSize] = {};
    int32_t length = explb_itemText(g_drawnList, item, text, sizeof text);
    // Empty last columns leave tabs at the end, which are dropped before drawing: an EDT part
    // "01\t" without description ends as "01".
    while (length > 0 && text[length - 1] == '\t')
        --length;
    if (moscfg_kindOf(item->object) == TYPE_HOPSYS) {
        TabbedTextOut(dc, x, y, text, length, static_cast<int>(std::size(kOpsysStops)), kOpsysStops, x);
        return;
    }
    // EDT and esoteric rows take their stops from the width of a "W" in the current font. With a
    // width of 8 the stops are 8, 16 and 40 for an EDT, and 8, 16 and 24 for an esoteric group.
    // Passing x as the tab origin makes them count from the row's own left edge.
    SIZE w{};
    GetTextExtentPoint32(dc, "W", 1, &w);
    const INT last = moscfg_kindOf(item->object) == TYPE_HEDT ? 5 : 3;
    const INT stops[] = {w.cx, 2 * w.cx, last * w.cx};
    TabbedTextOut(dc, x, y, text, length, 3, stops, x);
}

} // namespace

// Reads the type through tagHEADER, so a non-zero object must point to a live record that begins
// with that header. Zero is answered without touching memory.
OBJTYPEID moscfg_kindOf(ExplbObject object)
{
    return object != 0 ? reinterpret_cast<const tagHEADER*>(object)->type : TYPE_FREE;
}

void moscfgtree_init(HWND list)
{
    gen_prepareCustomizedListbox(list);
    // The 0 is the root object, for which treeChildren delivers the configurations.
    explb_init(list, 0, treeChildren, treeText);
}

UINT moscfgtree_rowHeight()
{
    return HIWORD(GetMenuCheckMarkDimensions());
}

// An empty list box reports itemID as -1, hence the signed test before the item data is used.
void moscfgtree_drawItem(const DRAWITEMSTRUCT& item)
{
    // A focus change alone changes nothing drawn.
    if (item.itemAction == ODA_FOCUS || static_cast<int>(item.itemID) < 0 || item.itemData == 0)
        return;
    // Set only around the draw call, since the one LPARAM that reaches drawTreeRow already carries
    // the item. A draw started from within another would clear it for the outer one.
    g_drawnList = item.hwndItem;
    ownrtext_drawItem(&item, static_cast<LPARAM>(item.itemData), drawTreeRow);
    g_drawnList = nullptr;
}

// Searches just the rows now in the list box. If none holds the object, the selection stays as it
// was; a failed LB_GETCOUNT is negative and ends the loop at once.
void moscfgtree_select(HWND list, ExplbObject object)
{
    const auto rows = static_cast<int32_t>(SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int32_t row = 0; row < rows; ++row)
        if (explb_getItemObject(list, row) == object) {
            SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
            return;
        }
}
