// The controller connection page: each listed new CHPID gets an interface
// of its source's controller segment, by default the lowest free one or a
// new one the copy makes when none is free; the user may choose another
// free interface, a new one, or none.
#include <algorithm>
#include <cstdint>

#include <plat/controls.h>
#include <plat/prsht.h>
#include <plat/wm.h>

#include "di/cmint.h"
#include "di/cuint.h"
#include "di/genctl.h"
#include "di/objbar.h"
#include "di/objname.h"
#include "di/pcu.h"
#include "di/relsets.h"
#include "main/copywiz/copycncts.h"
#include "objs/msgcat.h"
#include "objs/oclcpp.h"
#include "objs/records.h"

namespace copycontrollers {

// onInitDialog loads this text once and hides it; onSetActive brings it up only when no row is
// left to show.
constexpr char kControllerNoEntries[] =
    "The source configuration does not contain CHPIDs directly connected to controllers, or you did not select any "
    "of those CHPIDs to be copied. Therefore, you can not establish such connections in the target configuration. "
    "Use 'Next' to continue copying.";
constexpr char kNewInterface[] = "NEW INT";

// An element is one of three things in a single integer: 0 for no interface, a number from 1 to
// COPYCNC_INTERFACES for one the copy still has to make, or the address of an existing tagCUINT.
// This test must come before a cast to a pointer, because a small number is not an address.
bool isNewInterface(intptr_t element)
{
    return element >= 1 && element <= COPYCNC_INTERFACES;
}

// Both the interface's own name and, where lpCuIntCA is set, the name held there must be empty. An
// interface with an empty szName but a named lpCuIntCA still counts as named and gets its own line
// in the list.
bool isUnnamed(const tagCUINT* cuInt)
{
    return cuInt->szName[0] == '\0' && (cuInt->lpCuIntCA == nullptr || cuInt->lpCuIntCA->szName[0] == '\0');
}

// The letter carries its leading blank so that interfaceText can append it directly: type 2 gives
// "NEW INT S", and an unlisted type leaves plain "NEW INT".
const char* typeLetter(int32_t type)
{
    switch (type) {
    case 1:
        return " P";
    case 2:
        return " S";
    case 4:
        return " I";
    case 5:
        return " O";
    default:
        return "";
    }
}

} // namespace copycontrollers

using namespace copycontrollers;

// The new element's number is its position plus one, so with three interfaces in the table the
// first new one is element 4 at index 3. Numbers therefore cannot repeat within a segment, and
// onSetActive can find a number again by growing a rebuilt table to the same length.
bool CopyControllerRow::addNewInterface()
{
    if (countNow() >= COPYCNC_INTERFACES)
        return false;
    // elements and free grow together, since an index into one is used for the other. Callers look
    // for a free slot right after this call, so the appended slot has to count as free.
    elements.push_back(static_cast<intptr_t>(countNow() + 1));
    free.append();
    return true;
}

// The order of the three control ids fixes the column numbers used below: 0 is the target CHPID, 1
// the controller and 2 the interface box, the only column onCommand handles here.
CopyProcWizardAssignControllerCncts::CopyProcWizardAssignControllerCncts()
    : CopyConnectionPage("Assign Controller Interfaces", 6005,
                         CopyRowGrid{3,
                                     2,
                                     {COPYCNC_IDC_CU_TARGET, COPYCNC_IDC_CU_CONTROLLER, COPYCNC_IDC_CU_INTERFACE},
                                     COPYCNC_IDC_CU_INTERFACE,
                                     COPYCNC_IDC_CU_HEADER,
                                     COPYCNC_IDC_CU_NO_ENTRIES})
{
}

BOOL CopyProcWizardAssignControllerCncts::onInitDialog(HWND focusControl)
{
    // The header controls are numbered in pairs, two for each column, so column 2 is measured from
    // COPYCNC_IDC_CU_HEADERS + 4 and + 5. Renumbering them breaks the offsets.
    for (int column = 0; column < 3; ++column)
        setGroupOffset(column,
                       columnGroupOffset(COPYCNC_IDC_CU_HEADERS + 2 * column, COPYCNC_IDC_CU_HEADERS + 2 * column + 1));
    const BOOL result = CopyConnectionPage::onInitDialog(focusControl);
    SetDlgItemText(hwnd, COPYCNC_IDC_CU_NO_ENTRIES, kControllerNoEntries);
    gen_hideControl(hwnd, COPYCNC_IDC_CU_NO_ENTRIES);
    return result;
}

// An interface is free as long as cmInt_logSuper finds nothing for it. Choices made on this page
// do not show up here; they are tracked in the row's free slots.
bool CopyProcWizardAssignControllerCncts::isFreeInterface(const tagCUINT* cuInt)
{
    return cmInt_logSuper(cuInt) == nullptr;
}

std::string CopyProcWizardAssignControllerCncts::interfaceText(const tagSEGMENT* segment, intptr_t element)
{
    // The order of the tests matters: 0 and the numbers of new interfaces must be dealt with
    // before the element is cast to a pointer and read.
    if (element == 0)
        return std::string();
    if (isNewInterface(element))
        return std::string(kNewInterface) + typeLetter(segment_getDefaultCUINTType(segment));
    char text[RINGSTRING_SIZE] = "";
    objectBarText(reinterpret_cast<const tagCUINT*>(element), text, sizeof text, OBJBAR_ATTRIBUTES);
    return text;
}

// Builds one table row for each distinct controller segment and points every listed entry at its
// row. Entries on the same segment share the row, so an interface taken by one is no longer
// offered to the others.
void CopyProcWizardAssignControllerCncts::buildSegmentTable()
{
    segments_.clear();
    std::vector<tagSEGMENT*> order;
    for (int entry : rows_) {
        tagSEGMENT* segment = cuInt_getSegment(context_->chpidMap[static_cast<size_t>(entry)].controllerInterface);
        if (std::find(order.begin(), order.end(), segment) == order.end())
            order.push_back(segment);
    }
    // The vector gets its full size before any address is taken, because candidateGroup points
    // into it. Adding or removing segments while the page is active would leave those pointers
    // dangling.
    segments_.resize(order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        CopyControllerRow& row = segments_[i];
        row.segment = order[i];
        OclTemplate<tagCUINT> interfaces(COPYCNC_INTERFACES);
        segment_cuIntSet(row.segment, interfaces.getOclRef());
        std::vector<tagCUINT*> all = interfaces.toVector();
        // The list is cut to COPYCNC_INTERFACES so that the position numbers of new interfaces
        // stay in the range isNewInterface accepts.
        all.resize(std::min<size_t>(all.size(), COPYCNC_INTERFACES));
        row.countAtStart = static_cast<int>(all.size());
        // The slots start out taken and only unconnected interfaces are given back. With three
        // interfaces of which only the middle one is unconnected, index 1 is free and freeAtStart
        // becomes 1.
        row.free = CopyFreeSlots(row.countAtStart);
        for (size_t k = 0; k < all.size(); ++k) {
            row.elements.push_back(reinterpret_cast<intptr_t>(all[k]));
            if (isFreeInterface(all[k]))
                row.free.giveBack(static_cast<int>(k));
        }
        row.freeAtStart = row.free.count();
    }
    for (int entry : rows_) {
        CopyChpidMapEntry& e = context_->chpidMap[static_cast<size_t>(entry)];
        const tagSEGMENT* segment = cuInt_getSegment(e.controllerInterface);
        // The search result is dereferenced without a check for the end, which holds because
        // segments_ was built from the same rows_ just above.
        e.candidateGroup = &*std::find_if(segments_.begin(), segments_.end(),
                                          [segment](const CopyControllerRow& r) { return r.segment == segment; });
        // -1 means that the entry holds no slot yet; onSetActive sets the index once it has found
        // the entry's earlier or default interface.
        e.candidateIndex = -1;
    }
}

// Rebuilds the choices of one row from the slots free at this moment: existing free interfaces, a
// blank item for none, and then either the interface the row holds or, if there is nothing else to
// offer, a new one.
void CopyProcWizardAssignControllerCncts::fillInterfaceList(int row)
{
    CopyChpidMapEntry& entry = entryAt(row);
    CopyControllerRow& segment = *entry.candidateGroup;
    const HWND box = rowControl(2, row);
    SendMessage(box, CB_RESETCONTENT, 0, 0);
    // candidateIndex decides whether the row holds something. A targetInterface that was not found
    // in the table has index -1 and is treated as none.
    const intptr_t current = entry.candidateIndex >= 0 ? entry.targetInterface : 0;
    // Unnamed free interfaces are alike: one of them stands for all.
    bool unnamedOffered =
        current != 0 && !isNewInterface(current) && isUnnamed(reinterpret_cast<const tagCUINT*>(current));
    int items = 0;
    for (int k = 0; k < segment.countNow(); ++k) {
        const intptr_t element = segment.elements[static_cast<size_t>(k)];
        // New interfaces are left out here even when free, since they are offered only if the row
        // holds nothing and no existing interface is available.
        if (!segment.free.isFree(k) || isNewInterface(element))
            continue;
        if (isUnnamed(reinterpret_cast<const tagCUINT*>(element))) {
            if (unnamedOffered)
                continue;
            unnamedOffered = true;
        }
        // The item carries the slot index shifted by COPYCNC_ITEM_BASE, so chooseInterface can get
        // the index back and tell it from the blank item's -1.
        addItem(box, interfaceText(segment.segment, element), COPYCNC_ITEM_BASE + k);
        ++items;
    }
    LRESULT selected = addItem(box, "", -1);
    if (current != 0) {
        // The row's own interface is marked as taken, so the loop above skipped it and it has to
        // be added separately.
        selected = addItem(box, interfaceText(segment.segment, current), COPYCNC_ITEM_BASE + entry.candidateIndex);
    } else if (items == 0) {
        // Reuse a new slot that another row gave back before making one more. With two existing
        // interfaces, both taken, k stops at 2, addNewInterface appends element 3 at index 2, and
        // the same k then names it. At the limit nothing is added and only the blank item remains.
        int k = 0;
        while (k < segment.countNow() &&
               !(segment.free.isFree(k) && isNewInterface(segment.elements[static_cast<size_t>(k)])))
            ++k;
        if (k < segment.countNow() || segment.addNewInterface())
            addItem(box, interfaceText(segment.segment, segment.elements[static_cast<size_t>(k)]),
                    COPYCNC_ITEM_BASE + k);
    }
    // The box shows what the row holds until the user chooses.
    SendMessage(box, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

// Moves the row from its old slot to the chosen one, keeping the segment's free slots,
// candidateIndex and targetInterface in step.
void CopyProcWizardAssignControllerCncts::chooseInterface(int row, HWND box)
{
    CopyChpidMapEntry& entry = entryAt(row);
    CopyControllerRow& segment = *entry.candidateGroup;
    const LRESULT item = SendMessage(box, CB_GETCURSEL, 0, 0);
    if (item == CB_ERR)
        return;
    const auto data = static_cast<int>(SendMessage(box, CB_GETITEMDATA, static_cast<WPARAM>(item), 0));
    const int index = data >= COPYCNC_ITEM_BASE ? data - COPYCNC_ITEM_BASE : -1;
    // onCommand calls this for both CBN_SELENDOK and CBN_CLOSEUP. The second call finds the index
    // unchanged and stops here, so no slot is given back or taken twice.
    if (index == entry.candidateIndex || index >= segment.countNow())
        return;
    if (entry.candidateIndex >= 0)
        segment.free.giveBack(entry.candidateIndex);
    if (index >= 0)
        segment.free.take(index);
    entry.candidateIndex = index;
    entry.targetInterface = index >= 0 ? segment.elements[static_cast<size_t>(index)] : 0;
}

// Rebuilds the page on each visit: list the entries, build the segment table, claim earlier
// choices, hand out defaults, then fill the rows.
LRESULT CopyProcWizardAssignControllerCncts::onSetActive(PSHNOTIFY* notification)
{
    CopyProcPartContext& c = *context_;
    // The entries are cut to what the grid can hold before the hidden ones are sorted out, so
    // hidden entries count towards that limit too.
    rows_ = copycnc_listedEntries(c, true);
    rows_.resize(std::min<size_t>(rows_.size(), static_cast<size_t>(mostEntries())));
    // Channel paths whose interfaces the copy makes itself take part in
    // the counts but are not shown.
    std::stable_partition(rows_.begin(), rows_.end(), [&c](int entry) {
        return c.chpidMap[static_cast<size_t>(entry)].noControllerAssignment == 0;
    });
    // After the partition the visible entries come first, so grid row n is rows_[n] for every n
    // below shown_.
    shown_ = static_cast<int>(std::count_if(rows_.begin(), rows_.end(), [&c](int entry) {
        return c.chpidMap[static_cast<size_t>(entry)].noControllerAssignment == 0;
    }));
    if (!rows_.empty())
        buildSegmentTable();
    // Earlier choices are claimed for all rows before any default is given. In a single pass, a
    // default for an early row could take an interface that a later row already holds.
    for (int row = 0; row < static_cast<int>(rows_.size()); ++row) {
        CopyChpidMapEntry& entry = entryAt(row);
        if (entry.targetInterface == 0)
            continue;
        CopyControllerRow& segment = *entry.candidateGroup;
        // The rebuilt table contains existing interfaces only, so it must grow until the
        // remembered number fits. For element 5 with three existing interfaces, elements 4 and 5
        // are added, and 5 is found at index 4.
        if (isNewInterface(entry.targetInterface))
            while (segment.countNow() < entry.targetInterface && segment.addNewInterface()) {
            }
        const auto at = std::find(segment.elements.begin(), segment.elements.end(), entry.targetInterface);
        if (at == segment.elements.end())
            continue;
        entry.candidateIndex = static_cast<int32_t>(at - segment.elements.begin());
        segment.free.take(entry.candidateIndex);
    }
    for (int row = 0; row < static_cast<int>(rows_.size()); ++row) {
        CopyChpidMapEntry& entry = entryAt(row);
        // An entry gets a default only once. Without this flag, a row the user had set to none
        // would be given an interface again on the next visit.
        if (entry.controllerDefaultDone != 0)
            continue;
        CopyControllerRow& segment = *entry.candidateGroup;
        // lowest() is reached only when a slot is free or one has just been added. If neither is
        // possible the entry stays without an interface, but its default still counts as done.
        if (segment.free.count() > 0 || segment.addNewInterface()) {
            const int index = segment.free.lowest();
            entry.targetInterface = segment.elements[static_cast<size_t>(index)];
            entry.candidateIndex = index;
            segment.free.take(index);
        }
        entry.controllerDefaultDone = 1;
    }
    setEntryCount(shown_);
    if (shown_ == 0) {
        showNoEntries();
    } else {
        gen_hideControl(hwnd, COPYCNC_IDC_CU_NO_ENTRIES);
        createRows();
        for (int row = 0; row < shown_; ++row) {
            const CopyChpidMapEntry& entry = entryAt(row);
            SetWindowText(rowControl(0, row), targetChpidText(entry).c_str());
            char name[RINGSTRING_SIZE] = "";
            nameObjectBarText(entry.candidateGroup->segment, name, sizeof name);
            SetWindowText(rowControl(1, row), name);
            const HWND box = rowControl(2, row);
            SendMessage(box, CB_RESETCONTENT, 0, 0);
            // For now the box holds only the row's current item; fillInterfaceList adds the
            // alternatives when the user enters the box, because they depend on what the other
            // rows hold by then.
            addSelected(box, interfaceText(entry.candidateGroup->segment, entry.targetInterface),
                        entry.candidateIndex >= 0 ? COPYCNC_ITEM_BASE + entry.candidateIndex : -1);
            EnableWindow(box, TRUE);
        }
        setUpScrollBar();
        showVisibleRows();
    }
    activeControlId = 0;
    PostMessage(hwnd, WM_COPYPAGE_ACTIVE, 0, 0);
    if (shown_ > 0)
        postSetFocus(COPYCNC_IDC_CU_INTERFACE);
    return CopyConnectionPage::onSetActive(notification);
}

LRESULT CopyProcWizardAssignControllerCncts::onCommand(int id, HWND controlWindow, int notificationCode)
{
    int column = 0;
    const int row = entryOfControl(id, &column);
    if (row < 0 || row >= shown_ || column != 2)
        return CopyConnectionPage::onCommand(id, controlWindow, notificationCode);
    switch (notificationCode) {
    case CBN_SETFOCUS:
    case CBN_DROPDOWN:
        // Getting the focus and dropping down both arrive here. The list is filled on the first of
        // them only, so that an open box is not reset under the user; entering another row's box
        // makes this one refill later.
        if (activeControlId == id)
            return 1;
        fillInterfaceList(row);
        activeControlId = id;
        setFocusControlId(id);
        return 1;
    case CBN_CLOSEUP:
    case CBN_SELENDOK:
        chooseInterface(row, controlWindow);
        return 1;
    case CBN_KILLFOCUS:
        if (activeControlId == id && wizardButtonWithFocus(controlWindow) != 0)
            activeControlId = 0;
        return 1;
    default:
        return CopyConnectionPage::onCommand(id, controlWindow, notificationCode);
    }
}

// Ends the visit but keeps targetInterface and controllerDefaultDone in the map entries, from
// which onSetActive restores the choices.
void CopyProcWizardAssignControllerCncts::leave()
{
    leaveGrid();
    setEntryCount(0);
    for (int entry : rows_) {
        CopyChpidMapEntry& e = context_->chpidMap[static_cast<size_t>(entry)];
        // These pointers lead into segments_, so they are dropped before it is cleared; rows_ is
        // still needed to reach the entries and goes after that.
        e.candidateGroup = nullptr;
        e.candidateIndex = -1;
    }
    segments_.clear();
    rows_.clear();
    shown_ = 0;
}

LRESULT CopyProcWizardAssignControllerCncts::onWizNext(PSHNOTIFY*)
{
    leave();
    return goToPage(COPYWIZ_SUMMARY_PAGE);
}

LRESULT CopyProcWizardAssignControllerCncts::onWizBack(PSHNOTIFY*)
{
    leave();
    return goBack();
}
