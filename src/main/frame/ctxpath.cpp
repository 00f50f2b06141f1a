// The channel path's context menus: the plain one, and for a spanned CHPID
// in the vertical view one submenu item per channel subsystem.
#include <iterator>
#include <string>

#include <plat/menu.h>
#include <plat/text.h>

#include "ctxrows.h"
#include "di/find.h"
#include "di/machine.h"
#include "di/offending.h"
#include "hi/hchpid.h"
#include "main/cmdids.h"
#include "main/mouse.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/msgcat.h"
#include "objs/obuhcp.h"
#include "objs/oglobals.h"

namespace {

// The path's display flag that hides its connection.
constexpr uint16_t PATH_CONNECTION_HIDDEN = 0x100;
// The command ranges of the CSS submenus hold channel subsystems 0 to 3.
constexpr uint32_t kCssIds = 4;
// The mask is one byte wide: 0x80 >> css gives 0x80 for CSS 0 and 0x01 for CSS 7, so a larger
// count would only test zero.
constexpr uint32_t kCssMaskBits = 8;

// The plain menu is the CHPID item, the middle part, then the tail; the
// CSS variant puts submenus in place of the CHPID, CTC, status and
// performance items.
constexpr MenuRow kPathChpid[] = {{IDM_POPUP_CHPID, 5410, C::Always, C::HostChpid}};
constexpr MenuRow kPathMiddle[] = {
    {IDM_POPUP_CHPID_PARTS, 5411, C::Always, C::HostChpidCorvell},
    {IDM_POPUP_CHPID_EDIT, 5412, C::Always, C::HostChpid},
    kMenuSeparator,
    {IDM_POPUP_CHPID_CABLE, 5413, C::Always, C::CableEditable},
    {IDM_POPUP_CHPID_SHOW_CONNECTION, 5711, C::Always, C::ShowEnabled},
    {IDM_POPUP_CHPID_HIDE_CONNECTION, 5712, C::Always, C::HideEnabled},
};
// The separators here carry the condition of the rows they set off, so a path without a
// representative device shows only one, ahead of the status item. The two device status rows share
// one command, and their conditions exclude each other: the standalone text has no number, the
// online one is filled with it.
constexpr MenuRow kPathTail[] = {
    {0, 0, C::Device},
    {IDM_POPUP_CHPID_SCTC_DEVICES, 5414, C::Device},
    kMenuSeparator,
    {IDM_POPUP_CHPID_STATUS, 5415, C::Always, C::HostChpid},
    {0, 0, C::Device},
    {IDM_POPUP_CHPID_DEVICE_STATUS, 5416, C::DeviceStandalone},
    {IDM_POPUP_CHPID_DEVICE_STATUS, 5417, C::DeviceOnline, C::Always, Fill::Device},
    {0, 0, C::Device},
    {IDM_POPUP_CHPID_PERFORMANCE, 5418, C::Always, C::HostChpidPerformance},
    {0, 0, C::Spanned},
    {IDM_POPUP_CHPID_LOCATE_CABLE, 5407, C::Spanned, C::LocateCable},
    {IDM_POPUP_CHPID_LOCATE_LEFT, 5408, C::Spanned, C::LocateLeft},
    {IDM_POPUP_CHPID_LOCATE_RIGHT, 5409, C::Spanned, C::LocateRight},
};

// A null CHPID counts as not spanned, so callers may pass a lookup's result straight in.
bool isSpanned(const tagHCHPID* chpid)
{
    return chpid != nullptr && chpid->ulAccessMode == CHPID_ACCESS_SPAN;
}

// The channel subsystems of the CHPID's mask (CSS 0 the most significant
// bit) that the command ranges hold; a bit beyond them is left out.
template <class Visit> void forEachCss(tagHCHPID* chpid, Visit visit)
{
    // A mask of 0xA0 visits CSS 0 and 2. A mask of 0x88 visits CSS 0 and logs CSS 4, since a
    // command number built from 4 would run past its range of four.
    for (uint32_t css = 0; css < kCssMaskBits; ++css) {
        if (!(chpid->bCssMask & (0x80u >> css)))
            continue;
        if (css >= kCssIds) {
            imt_printf("context menu: CHPID %s spans channel subsystem %u, which has no commands",
                       HChpid_szChpid(chpid), css);
            continue;
        }
        visit(css);
    }
}

bool hasCables(const tagPATH* path)
{
    return path != nullptr && path->lConnCount > 0;
}

// Locate: the cabled instance when this one has no cable, the instances in
// the next lower and higher channel subsystems.
void judgeLocate(MenuFacts& facts, const tagPATH* path, tagHCHPID* chpid)
{
    bool cabledInstance = false;
    bool lower = false;
    bool higher = false;
    forEachCss(chpid, [&](uint32_t css) {
        if (css == chpid->ulCssId)
            return;
        // A mask bit alone is not enough: an instance must be found in that channel subsystem
        // before it counts for any of the three facts.
        const tagHCHPID* instance = HChpid_instanceInCSS(chpid, css);
        if (instance == nullptr)
            return;
        cabledInstance = cabledInstance || hasCables(instance->lpPath);
        lower = lower || css < chpid->ulCssId;
        higher = higher || css > chpid->ulCssId;
    });
    // With the path in CSS 1 and instances found in CSS 0, 1 and 2, both left and right hold.
    // Locating the cable holds only if one of the other two has a connection and this path has
    // none.
    facts.set(C::LocateCable, cabledInstance && !hasCables(path));
    facts.set(C::LocateLeft, lower);
    facts.set(C::LocateRight, higher);
}

MenuFacts pathFacts(tagPATH* path, bool cableEditable, bool performanceData)
{
    // The path must be a real path record with its machine set; the CHPID, in contrast, may be
    // null, and the facts built on it are then false.
    LOCALASSERT(path != nullptr && path->hdr.type == TYPE_PATH && path->lpMachine != nullptr);
    MenuFacts facts;
    tagHCHPID* chpid = path_findHChpid(path);
    const bool corvell = machine_CorvellActive(path->lpMachine);
    // Must come before ctxrows_setShowHide, which reads this fact back; set later, both show and
    // hide would stay grey.
    facts.set(C::CableEditable, cableEditable);
    facts.set(C::HostChpid, chpid != nullptr);
    facts.set(C::HostChpidCorvell, chpid != nullptr && corvell);
    facts.set(C::HostChpidPerformance, chpid != nullptr && performanceData);
    ctxrows_setShowHide(facts, (path->wFlags & PATH_CONNECTION_HIDDEN) != 0);
    ctxrows_setDevice(facts, chpid ? HChpid_findOffendingSCTCHDev(chpid) : nullptr);
    facts.set(C::Spanned, isSpanned(chpid));
    // For other paths the Locate facts keep their initial false, and the rows using them are not
    // shown anyway.
    if (isSpanned(chpid))
        judgeLocate(facts, path, chpid);
    return facts;
}

// A submenu appended this way belongs to the menu and is destroyed with it, so it must not be
// destroyed separately afterwards.
void appendPopup(HMENU menu, HMENU popup, int32_t text)
{
    AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), RingString(text));
}

// For popups not yet attached to a menu. Null handles are skipped, so a partly created set can be
// passed whole.
void destroyAll(std::initializer_list<HMENU> menus)
{
    for (HMENU m : menus)
        if (m)
            DestroyMenu(m);
}

} // namespace

// The path and its machine must be set. The CHPID is looked up last, only in the vertical view and
// for a machine that passes the test before it.
bool ctxpath_usesCssSubmenus(const tagPATH* path)
{
    return isVerticalViewMode() && machine_isXMP(path->lpMachine) && isSpanned(path_findHChpid(path));
}

void mouse_addPathItems(tagPATH* path, HMENU menu, bool cableEditable, bool performanceData)
{
    const MenuFacts facts = pathFacts(path, cableEditable, performanceData);
    ctxrows_append(menu, kPathChpid, facts);
    ctxrows_append(menu, kPathMiddle, facts);
    ctxrows_append(menu, kPathTail, facts);
}

// Needs a path with a CHPID, which ctxpath_usesCssSubmenus guarantees when it returns true. The
// order of items and separators follows the plain menu, but the Locate rows of the tail are not
// part of this variant.
void mouse_addPathItemsByCSS(tagPATH* path, HMENU menu, bool cableEditable, bool performanceData)
{
    const MenuFacts facts = pathFacts(path, cableEditable, performanceData);
    tagHCHPID* chpid = path_findHChpid(path);
    LOCALASSERT(chpid != nullptr);
    HMENU chpids = CreatePopupMenu();
    HMENU status = CreatePopupMenu();
    HMENU performance = CreatePopupMenu();
    // Checked before anything is appended, so a failure here leaves the caller's menu as it was.
    if (!chpids || !status || !performance) {
        destroyAll({chpids, status, performance});
        return;
    }
    // Created only when the first channel subsystem with a representative device is met, so that
    // no empty submenu appears when there is none.
    HMENU ctcDevices = nullptr;
    HMENU deviceStatus = nullptr;
    forEachCss(chpid, [&](uint32_t css) {
        char text[64];
        // The channel subsystem comes first in hexadecimal: for CSS 2 and a CHPID text of 1A the
        // item reads 2.1A.
        wsprintf(text, "%0.1X.%s", css, HChpid_szChpid(chpid));
        // The command number carries the channel subsystem as its offset from the range's first;
        // forEachCss passes at most 3, which keeps the sum within the range.
        AppendMenu(chpids, MF_STRING, IDM_POPUP_CHPID_CSS_FIRST + css, text);
        AppendMenu(status, MF_STRING, IDM_POPUP_CHPID_STATUS_CSS_FIRST + css, text);
        AppendMenu(performance, MF_STRING, IDM_POPUP_CHPID_PERFORMANCE_CSS_FIRST + css, text);
        tagHCHPID* instance = HChpid_instanceInCSS(chpid, css);
        const tagHDEV* device = instance ? HChpid_findOffendingSCTCHDev(instance) : nullptr;
        if (device == nullptr)
            return;
        if (!ctcDevices)
            ctcDevices = CreatePopupMenu();
        if (!deviceStatus)
            deviceStatus = CreatePopupMenu();
        if (!ctcDevices || !deviceStatus)
            return;
        AppendMenu(ctcDevices, MF_STRING, IDM_POPUP_CHPID_SCTC_DEVICES_CSS_FIRST + css, text);
        std::string withNumber = text;
        if (!getRunningStandalone()) {
            char number[64];
            // The device number is the upper half of ulDevId: 0x1A2B0000 gives 0x1A2B. Catalogue
            // text 5419 serves as the format.
            wsprintf(number, RingString(5419), device->ulDevId >> 16);
            withNumber += std::string(" ") + number;
        }
        AppendMenu(deviceStatus, MF_STRING, IDM_POPUP_CHPID_DEVICE_STATUS_CSS_FIRST + css, withNumber.c_str());
    });
    // The two device submenus appear together or not at all. When no device was found both are
    // null and this changes nothing.
    if (!ctcDevices || !deviceStatus) {
        destroyAll({ctcDevices, deviceStatus});
        ctcDevices = deviceStatus = nullptr;
    }
    appendPopup(menu, chpids, 5410);
    ctxrows_append(menu, kPathMiddle, facts);
    if (ctcDevices) {
        ctxrows_appendSeparator(menu);
        appendPopup(menu, ctcDevices, 5414);
    }
    ctxrows_appendSeparator(menu);
    appendPopup(menu, status, 5415);
    if (deviceStatus) {
        ctxrows_appendSeparator(menu);
        appendPopup(menu, deviceStatus, 5416);
        ctxrows_appendSeparator(menu);
    }
    appendPopup(menu, performance, 5418);
}

// The entries point at the constant tables themselves, which live as long as the program, so the
// list may be kept. All three parts carry the same menu name, as together they form one menu.
std::vector<CtxMenuTable> ctxpath_tables()
{
    return {
        CtxMenuTable{"CHPID", kPathChpid, std::size(kPathChpid)},
        CtxMenuTable{"CHPID", kPathMiddle, std::size(kPathMiddle)},
        CtxMenuTable{"CHPID", kPathTail, std::size(kPathTail)},
    };
}
