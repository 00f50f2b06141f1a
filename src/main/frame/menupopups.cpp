// The View menu's popups of the named views and the matrix sets, most
// recently used first.
#include <plat/menu.h>
#include <plat/text.h>

#include "di/matrixset.h"
#include "di/namedview.h"
#include "di/sort.h"
#include "main/cmdids.h"
#include "main/filmain.h"
#include "main/mainlib.h"
#include "objs/fatal.h"
#include "objs/ocl.h"
#include "objs/records.h"

namespace {

constexpr int32_t LIST_CAPACITY = 32;

// Holds all that differs between the two popups, so that fillPopup can serve both. Collected
// entries are integers that carry record pointers, and name casts them back, so the collect and
// name of one scheme must agree on the record type.
struct PopupScheme {
    UINT nextItem;  // the popup stands just before it
    UINT firstItem; // the numbered items' ids follow on
    int32_t items;
    UINT moreItem;
    LPCSTR moreText;
    UINT deleteItem;
    LPCSTR firstAccelerator;
    int32_t (*collect)(OCL* list);
    void (*sort)(OCL list);
    LPCSTR (*name)(intptr_t entry);
};

const PopupScheme kNamedViews{
    IDM_VIEW_SAVE_NAMED_VIEW,
    IDM_VIEW_NAMED_VIEW_FIRST,
    IDM_VIEW_NAMED_VIEW_LAST - IDM_VIEW_NAMED_VIEW_FIRST + 1,
    IDM_VIEW_MORE_NAMED_VIEWS,
    "&More Named Views...",
    IDM_VIEW_DELETE_NAMED_VIEW,
    "\tF3",
    namedView_allUserViews,
    sort_namedViewsMRU,
    [](intptr_t entry) -> LPCSTR { return reinterpret_cast<const tagNAMEDVIEW*>(entry)->szName; }};
const PopupScheme kMatrixSets{
    IDM_VIEW_SAVE_MATRIX_SET,
    IDM_VIEW_MATRIX_SET_FIRST,
    IDM_VIEW_MATRIX_SET_LAST - IDM_VIEW_MATRIX_SET_FIRST + 1,
    IDM_VIEW_MORE_MATRIX_SETS,
    "&More Matrix Sets...",
    IDM_VIEW_DELETE_MATRIX_SET,
    "",
    matrixSet_allSet,
    sort_matrixSetsMRU,
    [](intptr_t entry) -> LPCSTR { return reinterpret_cast<const tagMATRIXSET*>(entry)->szName; }};

// Rebuilds one popup: the old items go first, the popup and the delete item are greyed, and only a
// non-empty list turns them on again. With enabled false it stops after the greying, so no stale
// names stay behind.
void fillPopup(HMENU menu, const PopupScheme& scheme, bool enabled)
{
    HMENU view = GetSubMenu(menu, MAINMENU_VIEW);
    LOCALASSERT(view != nullptr);
    // The popup is found through its neighbour: with nextItem at position 7 the popup is taken
    // from position 6. Moving either of them in the View menu alone breaks this.
    const int32_t position = filmain_positionOf(view, scheme.nextItem);
    LOCALASSERT(position > 0);
    const UINT popupPosition = static_cast<UINT>(position - 1);
    HMENU popup = GetSubMenu(view, static_cast<int>(popupPosition));
    LOCALASSERT(popup != nullptr);

    DeleteMenu(popup, scheme.moreItem, MF_BYCOMMAND);
    // The number of items filled in last time is not kept, so the whole id range is deleted;
    // DeleteMenu simply fails for an absent id.
    for (int32_t k = 0; k < scheme.items; ++k)
        DeleteMenu(popup, scheme.firstItem + static_cast<UINT>(k), MF_BYCOMMAND);
    EnableMenuItem(view, popupPosition, MF_BYPOSITION | MF_GRAYED);
    filmain_enableItem(menu, scheme.deleteItem, false);
    if (!enabled)
        return;

    OCL list = ocl_new(LIST_CAPACITY);
    const int32_t size = scheme.collect(&list);
    scheme.sort(list);
    // Ids follow the sorted order, so firstItem + k stands for entry k as the list was at this
    // filling. Inserting at position k puts the numbered items ahead of whatever else the popup
    // holds.
    for (int32_t k = 0; k < scheme.items && k < size; ++k) {
        char text[64];
        wsprintf(text, "&%d %s%s", k + 1, scheme.name(ocl_at(list, k)), k == 0 ? scheme.firstAccelerator : "");
        InsertMenu(popup, static_cast<UINT>(k), MF_BYPOSITION | MF_STRING, scheme.firstItem + static_cast<UINT>(k),
                   text);
    }
    // If a scheme had 9 items and 12 entries were found, 9 would be numbered and this one would
    // land at position 9, right behind them.
    if (size > scheme.items)
        InsertMenu(popup, static_cast<UINT>(scheme.items), MF_BYPOSITION | MF_STRING, scheme.moreItem, scheme.moreText);
    if (size > 0) {
        EnableMenuItem(view, popupPosition, MF_BYPOSITION | MF_ENABLED);
        filmain_enableItem(menu, scheme.deleteItem, true);
    }
    list = ocl_del(list);
}

} // namespace

void filmain_setNamedViewMenu(HMENU menu, bool enabled)
{
    fillPopup(menu, kNamedViews, enabled);
}

void filmain_setMatrixSetMenu(HMENU menu, bool enabled)
{
    fillPopup(menu, kMatrixSets, enabled);
}
