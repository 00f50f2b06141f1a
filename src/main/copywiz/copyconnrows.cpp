// What both connection pages share: the free slots of a switch's ports or
// a segment's interfaces, and which CHPID entries a page lists.
#include <algorithm>

#include <plat/controls.h>
#include <plat/wm.h>

#include "di/cmint.h"
#include "di/cuint.h"
#include "di/objbar.h"
#include "di/relsets.h"
#include "main/copywiz/copycncts.h"
#include "objs/msgcat.h"
#include "objs/oclcpp.h"
#include "objs/records.h"

// Ignores a slot that is out of range or already free, so a repeated return cannot count it twice
// in count_.
void CopyFreeSlots::giveBack(int slot)
{
    if (slot < 0 || slot >= size() || free_[static_cast<size_t>(slot)])
        return;
    free_[static_cast<size_t>(slot)] = true;
    ++count_;
    lowest_ = std::min(lowest_, slot);
}

// Keeps lowest_ on the lowest free slot, or on size() when none is left. The forward search runs
// only while count_ is above zero, so it ends on a free slot.
void CopyFreeSlots::take(int slot)
{
    if (!isFree(slot))
        return;
    free_[static_cast<size_t>(slot)] = false;
    --count_;
    if (count_ == 0) {
        lowest_ = size();
    } else if (slot == lowest_) {
        while (lowest_ < size() && !free_[static_cast<size_t>(lowest_)])
            ++lowest_;
    }
}

// The new slot is added as taken and then freed through giveBack, which keeps the count and
// lowest_ in step. With three slots all taken, lowest_ moves from 3 to 4 and giveBack brings it
// back to 3, the new slot.
void CopyFreeSlots::append()
{
    const bool noneFree = count_ == 0;
    free_.push_back(false);
    if (noneFree)
        lowest_ = size();
    giveBack(size() - 1);
}

LRESULT CopyConnectionPage::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_VSCROLL)
        return CopyProcPartScrollableWizardPage::handleMessage(message, wParam, lParam);
    // SB_ENDSCROLL only reports that scrolling has ended, so it moves no rows.
    if (LOWORD(wParam) != SB_ENDSCROLL) {
        activeControlId = 0;
        scrollRows(LOWORD(wParam), HIWORD(wParam));
    }
    return 0;
}

int CopyConnectionPage::mostEntries() const
{
    return context_->sourceIsXMPProcessor ? 1024 : 256;
}

LRESULT CopyConnectionPage::addItem(HWND box, const std::string& text, LPARAM data)
{
    // A sorted box may insert the string anywhere, so the data is attached at the index the
    // message returns.
    const LRESULT at = SendMessage(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    SendMessage(box, CB_SETITEMDATA, static_cast<WPARAM>(at), data);
    return at;
}

void CopyConnectionPage::addSelected(HWND box, const std::string& text, LPARAM data)
{
    SendMessage(box, CB_SETCURSEL, static_cast<WPARAM>(addItem(box, text, data)), 0);
}

namespace copyconnrows {

// Bits of the channel subsystems below the given one (bit 7 is CSS 0).
uint8_t cssBitsBelow(int32_t css)
{
    // For css 2 the shift gives 0x3FC0, whose low byte 0xC0 holds CSS 0 and CSS 1. Zero or a
    // negative css gives no bits, 8 or more gives all eight.
    return css <= 0 ? 0 : static_cast<uint8_t>(0xFF00u >> std::min<int32_t>(css, 8));
}

// A segment can give the entry an interface: a free one, or room for one.
bool segmentHasRoom(const tagCUINT* cuInt)
{
    const tagSEGMENT* segment = cuInt_getSegment(cuInt);
    if (segment == nullptr)
        return false;
    OclTemplate<tagCUINT> interfaces(COPYCNC_INTERFACES);
    const int32_t count = segment_cuIntSet(segment, interfaces.getOclRef());
    // A set that is not full has room for a new interface; a full one needs an existing interface
    // that is free.
    if (count < COPYCNC_INTERFACES)
        return true;
    const std::vector<tagCUINT*> all = interfaces.toVector();
    return std::any_of(all.begin(), all.end(), CopyProcWizardAssignControllerCncts::isFreeInterface);
}

bool qualifies(const CopyProcPartContext& c, const CopyChpidMapEntry& entry, uint8_t targetBit)
{
    // A spanned CHPID has an entry in several subsystems, and only the lowest one is listed. With
    // mask 0xC0, the entry of CSS 0 passes and that of CSS 1 fails on bit 0x80.
    if (c.sourceIsXMPProcessor)
        return (entry.spanningMask & cssBitsBelow(entry.cssId)) == 0;
    const size_t number = static_cast<size_t>(entry.targetChpid);
    if (c.sourceIsPartition && number < c.targetChpidTable.size() && c.targetChpidTable[number] != nullptr) {
        const tagHCHPID* existing = c.targetChpidTable[number];
        char text[RINGSTRING_SIZE] = "";
        connectionText(existing, text, sizeof text);
        // A CHPID that already exists in the target qualifies only if it has no connection text
        // and lies in no subsystem but the target one.
        return text[0] == '\0' && (existing->bCssMask & static_cast<uint8_t>(~targetBit)) == 0;
    }
    return targetBit == 0 || (entry.spanningMask & static_cast<uint8_t>(~targetBit)) == 0;
}

} // namespace copyconnrows

using namespace copyconnrows;

// Returns indices into chpidMap, so they hold only until that map is rebuilt or reordered.
std::vector<int> copycnc_listedEntries(const CopyProcPartContext& context, bool controllerPage)
{
    const uint8_t targetBit = context.targetCSSBit();
    std::vector<int> listed;
    for (size_t i = 0; i < context.chpidMap.size(); ++i) {
        const CopyChpidMapEntry& entry = context.chpidMap[i];
        if (entry.targetChpid < 0 ||
            (controllerPage ? entry.controllerInterface == nullptr : entry.sourcePort == nullptr))
            continue;
        if (!qualifies(context, entry, targetBit))
            continue;
        // Comes last because it collects the interfaces of a whole segment, which the cheaper
        // tests may spare.
        if (controllerPage && !segmentHasRoom(entry.controllerInterface))
            continue;
        listed.push_back(static_cast<int>(i));
    }
    return listed;
}
