// The menu items of the selected object: Delete, Edit, Edit cable, Locate,
// and the popup of a spanned CHPID's channel subsystems.
#include <cstring>

#include <plat/menu.h>
#include <plat/text.h>

#include "di/find.h"
#include "di/iocluster.h"
#include "di/objname.h"
#include "di/path.h"
#include "hi/hchpid.h"
#include "main/cmdids.h"
#include "main/delete.h"
#include "main/filmain.h"
#include "main/mainlib.h"
#include "objs/msgcat.h"
#include "objs/obuhcp.h"
#include "objs/oglobals.h"
#include "objs/records.h"

namespace {

// Messages 4705 to 4709 and 4713 are used as formats filled with g_name; 4710, 4712, 4714 and 4715
// are shown as they stand. A changed catalog text must keep to its kind.
constexpr int32_t MSG_DELETE_ONE = 4705;
constexpr int32_t MSG_DISCONNECT_ONE = 4706;
constexpr int32_t MSG_DELETE_MANY = 4707;
constexpr int32_t MSG_DISCONNECT_MANY = 4708;
constexpr int32_t MSG_EDIT_CABLE_ON = 4709;
constexpr int32_t MSG_EDIT_CABLE = 4710;
constexpr int32_t MSG_EDIT_CLUSTER_PARTITION = 4712;
constexpr int32_t MSG_EDIT_ONE = 4713;
constexpr int32_t MSG_LOCATE_MANY = 4714;
constexpr int32_t MSG_EDIT_MANY = 4715;
// One item for each bit of the 8-bit subsystem mask, with consecutive ids from
// IDM_EDIT_SELECTED_CSS0.
constexpr int32_t CSS_ITEMS = 8;

// The object-bar text of the selection, which the item texts are made of.
char g_name[RINGSTRING_SIZE];

// ModifyMenu takes the item's state from its flags as well as its text, and no grey flag is
// passed, so the enabling must come second. The id is passed twice to keep it unchanged.
void setItem(HMENU menu, UINT id, LPCSTR text, bool enabled)
{
    ModifyMenu(menu, id, MF_BYCOMMAND | MF_STRING, id, text);
    filmain_enableItem(menu, id, enabled);
}

// Needs g_name to describe the current selection already.
void setItemWithName(HMENU menu, UINT id, int32_t message, bool enabled)
{
    char text[RINGSTRING_SIZE];
    wsprintf(text, RingString(message), g_name);
    setItem(menu, id, text, enabled);
}

// The popup of channel subsystems is expected directly after this item, so its users add one to
// the result. A negative result means the item is not in the menu.
int32_t editSelectedPosition(HMENU edit)
{
    return filmain_positionOf(edit, IDM_EDIT_SELECTED);
}

// The host CHPID of a channel path in the vertical view when it is spanned.
tagHCHPID* spannedChpidOf(tagHEADER* selection)
{
    // The type check must precede the cast below, since only a TYPE_PATH header may be read as a
    // tagPATH.
    if (!isVerticalViewMode() || selection->type != TYPE_PATH)
        return nullptr;
    tagHCHPID* chpid = path_findHChpid(reinterpret_cast<tagPATH*>(selection));
    return chpid && chpid->ulAccessMode == CHPID_ACCESS_SPAN ? chpid : nullptr;
}

} // namespace

void filmain_grayChpidPopup(HMENU menu)
{
    HMENU edit = GetSubMenu(menu, MAINMENU_EDIT);
    const int32_t position = editSelectedPosition(edit);
    if (position >= 0)
        EnableMenuItem(edit, static_cast<UINT>(position + 1), MF_BYPOSITION | MF_GRAYED);
}

// Lists one item per channel subsystem that the spanned CHPID belongs to. The popup is greyed
// first and comes on again only if something was added.
void filmain_fillSpannedChpidPopup(HMENU menu, tagHCHPID* chpid)
{
    HMENU edit = GetSubMenu(menu, MAINMENU_EDIT);
    const int32_t position = editSelectedPosition(edit);
    if (position < 0)
        return;
    const UINT popupPosition = static_cast<UINT>(position + 1);
    EnableMenuItem(edit, popupPosition, MF_BYPOSITION | MF_GRAYED);
    HMENU popup = GetSubMenu(edit, static_cast<int>(popupPosition));
    if (!popup)
        return;
    for (UINT id = IDM_EDIT_SELECTED_CSS0; id < IDM_EDIT_SELECTED_CSS0 + CSS_ITEMS; ++id)
        DeleteMenu(popup, id, MF_BYCOMMAND);
    // A CHPID that is not spanned gets an empty mask, hence no items and a popup that stays grey.
    const uint8_t mask = chpid->ulAccessMode == CHPID_ACCESS_SPAN ? chpid->bCssMask : 0;
    int32_t added = 0;
    for (int32_t css = 0; css < CSS_ITEMS; ++css) {
        // Subsystem 0 is the highest bit: a mask of 0xA0, binary 10100000, gives subsystems 0 and
        // 2.
        if ((mask >> (7 - css) & 1) == 0)
            continue;
        char text[64];
        int length = wsprintf(text, "%s.%0.1X.%s", chpid->lpChpidProc->szProcId, css, HChpid_szChpid(chpid));
        // The key hint marks the subsystem whose instance is the very CHPID passed in. The length
        // returned by wsprintf excludes the terminator, so the copy starts on it and extends the
        // text.
        if (HChpid_instanceInCSS(chpid, static_cast<uint32_t>(css)) == chpid)
            lstrcpy(text + length, "\t(F9)");
        // The id comes from the subsystem number, not the place in the popup: with subsystems 0
        // and 2 the second item has the id CSS0 + 2.
        AppendMenu(popup, MF_STRING, IDM_EDIT_SELECTED_CSS0 + static_cast<UINT>(css), text);
        ++added;
    }
    // The popup takes over from the plain edit item, so the two are switched together.
    if (added) {
        filmain_enableItem(menu, IDM_EDIT_SELECTED, false);
        EnableMenuItem(edit, popupPosition, MF_BYPOSITION | MF_ENABLED);
    }
}

// Sets texts and states from the current selection. The order matters because g_name is shared:
// Delete and Edit cable use the object-bar text, and a spanned CHPID then replaces it before
// Locate is built.
void filmain_setSelectionMenuItems(HMENU menu)
{
    tagHEADER* selection = getCurSelection();
    if (!selection) {
        setItem(menu, IDM_EDIT_SELECTED, "Edit selected object...\tF9", false);
        setItem(menu, IDM_EDIT_SELECTED_CABLE, "Edit cable on selected interface...\tF5", false);
        setItem(menu, IDM_EDIT_DELETE, "Delete selected object\tDel", false);
        setItem(menu, IDM_LOCATE_SELECTED, "Selected object\tF8", false);
        filmain_grayChpidPopup(menu);
        return;
    }
    nameObjectBarText(selection, g_name, sizeof g_name);
    OCL selected = getOCLSelected();
    const int32_t count = selected ? ocl_size(selected) : 0;
    // The greyed default is set first and overwritten when the selection qualifies. Deleting takes
    // precedence when both tests would succeed.
    setItem(menu, IDM_EDIT_DELETE, "Delete selected object\tDel", false);
    if (delete_allSelectedDeletable())
        setItemWithName(menu, IDM_EDIT_DELETE, count == 1 ? MSG_DELETE_ONE : MSG_DELETE_MANY, true);
    else if (delete_allSelectedDisconnectable())
        setItemWithName(menu, IDM_EDIT_DELETE, count == 1 ? MSG_DISCONNECT_ONE : MSG_DISCONNECT_MANY, true);
    if (count <= 1 && delete_hasEditableCable(selection))
        setItemWithName(menu, IDM_EDIT_SELECTED_CABLE, MSG_EDIT_CABLE_ON, true);
    else
        setItem(menu, IDM_EDIT_SELECTED_CABLE, RingString(MSG_EDIT_CABLE), false);
    // Locate and Edit act on one object, so a multiple selection greys both and ends here.
    if (count > 1) {
        setItem(menu, IDM_LOCATE_SELECTED, RingString(MSG_LOCATE_MANY), false);
        setItem(menu, IDM_EDIT_SELECTED, RingString(MSG_EDIT_MANY), false);
        filmain_grayChpidPopup(menu);
        return;
    }
    tagHCHPID* spanned = spannedChpidOf(selection);
    if (spanned) {
        // The path's physical number is appended after a dot at the returned length, so that the
        // name tells the selected path apart from others on the same CHPID.
        const int length = spanCHPIDtext_vertical(spanned, g_name, sizeof g_name);
        wsprintf(g_name + length, ".%s", path_szPhysicalNumber(reinterpret_cast<tagPATH*>(selection)));
    }
    char locate[RINGSTRING_SIZE];
    wsprintf(locate, "%s\tF8", g_name);
    setItem(menu, IDM_LOCATE_SELECTED, locate, true);
    // The type is tested before the cast to tagLPAR. An I/O cluster partition gets its own text
    // and cannot be edited from here.
    if (selection->type == TYPE_LPAR && lpar_isIOCluster(reinterpret_cast<tagLPAR*>(selection))) {
        setItem(menu, IDM_EDIT_SELECTED, RingString(MSG_EDIT_CLUSTER_PARTITION), false);
    } else if (spanned) {
        filmain_fillSpannedChpidPopup(menu, spanned);
    } else {
        filmain_grayChpidPopup(menu);
        setItemWithName(menu, IDM_EDIT_SELECTED, MSG_EDIT_ONE, true);
    }
}
