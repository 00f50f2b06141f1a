/*
 * Shows connectable objects in an expandable list, with containers at level 0 and their interfaces
 * at level 1, and turns the selected row back into an interface. The list box fetches children and
 * texts through plain functions, which find the dialog through one global pointer, so only one
 * such dialog can be open at a time. acceptsInterface decides which interfaces become rows, while
 * isEligible decides whether a row is drawn normally or grayed. Rows hold pointers to containers
 * and interfaces, not copies.
 */
#include "main/connect/selectintf.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/gdi.h>

#include "di/conntype.h"
#include "di/genwin.h"
#include "di/ifcontainer.h"
#include "di/machine.h"
#include "hi/hproc.h"
#include "main/explb.h"
#include "objs/fatal.h"

namespace {

// The dialog whose list the expandable list box's callbacks fill.
SelectInterfaceDialog* g_currentSelection = nullptr;

// The returned function holds a reference to the dialog, so it must not be kept longer than the
// dialog lives.
SelectintfAccepts accepts(SelectInterfaceDialog& d)
{
    return [&d](const ConnectionInterface& ci) { return d.acceptsInterface(ci); };
}

// The level is that of the parent being opened. Level -1 is the root and yields containers, level
// 0 is a container and yields its accepted interfaces, and level 1 has no children, so 0 is
// returned.
int32_t selectIntf_children(ExplbObject object, int32_t level, OCL* children)
{
    LOCALASSERT(g_currentSelection != nullptr);
    SelectInterfaceDialog& d = *g_currentSelection;
    std::vector<intptr_t> items;
    if (level == -1) {
        for (InterfaceContainer* container : selectintf_listedContainers(d.getShownTypes(), accepts(d)))
            items.push_back(reinterpret_cast<intptr_t>(container));
    } else if (level == 0) {
        for (ConnectionInterface* ci :
             selectintf_acceptedInterfaces(reinterpret_cast<InterfaceContainer*>(object), accepts(d)))
            items.push_back(reinterpret_cast<intptr_t>(ci));
    } else {
        LOCALASSERT(level == 1);
    }
    // ocl_add returns the list to go on with, so its result has to be stored back for the caller.
    for (intptr_t item : items)
        *children = ocl_add(*children, item);
    return static_cast<int32_t>(items.size());
}

void selectIntf_text(ExplbObject object, int32_t level, LPSTR buffer, int32_t size)
{
    LOCALASSERT(g_currentSelection != nullptr && size > 0);
    std::string text;
    if (level == 0)
        text = reinterpret_cast<InterfaceContainer*>(object)->getName();
    else if (level == 1)
        text = g_currentSelection->getInterfaceSpanText(*reinterpret_cast<ConnectionInterface*>(object));
    else
        LocalAssertFail(__FILE_NAME__, __LINE__);
    // Copies at most size - 1 characters and adds the terminator, which is why size must be above
    // zero. Longer texts are cut.
    lstrcpyn(buffer, text.c_str(), size);
}

// For a path that its processor's container does not hold: the container
// named for its first current processor, or for that processor's channel
// subsystem on a processor of several.
InterfaceContainer* selectIntf_processorContainer(SelectInterfaceDialog& d, const ConnectionInterface& ci)
{
    // The object is cast without a check, so the caller has to make sure that the interface is a
    // path.
    const auto* path = reinterpret_cast<const tagPATH*>(ci.getObject());
    const tagHPROC* proc = path->lpMachine != nullptr ? machine_firstCurrentHProc(path->lpMachine) : nullptr;
    if (proc == nullptr)
        return nullptr;
    const std::string procName = proc->szProcId;
    std::vector<InterfaceContainer*> containers;
    ConnectableObjTypeTable::getContainerFactory(TYPE_PATH).getContainers(containers);
    for (InterfaceContainer* container : containers) {
        // Containers without an accepted interface have no row in the list, so finding one of them
        // would be of no use.
        if (!selectintf_acceptsSome(container, accepts(d)))
            continue;
        const std::string name = container->getName();
        // A name such as "P1.2" is split at its first dot into the processor P1 and the channel
        // subsystem 2. A name without a dot is compared by its beginning alone.
        const size_t dot = name.find('.');
        if (dot == std::string::npos) {
            if (name.rfind(procName, 0) == 0)
                return container;
            continue;
        }
        if (name.substr(0, dot) != procName)
            continue;
        // On a processor with several channel subsystems the part after the dot must be the path's
        // own: with lCssId 2, "P1.2" fits and "P1.1" does not. On other processors that part is
        // ignored.
        if (!HProc_isXMP(proc) || name.substr(dot + 1) == std::to_string(path->lCssId))
            return container;
    }
    return nullptr;
}

} // namespace

// A container without interfaces gives false and is therefore not listed.
bool selectintf_acceptsSome(InterfaceContainer* container, const SelectintfAccepts& accepts)
{
    std::vector<ConnectionInterface*> all;
    container->getInterfaces(all);
    return std::any_of(all.begin(), all.end(), [&](const ConnectionInterface* ci) { return accepts(*ci); });
}

// Keeps the container's order and returns its own pointers, which become the objects of the level
// 1 rows.
std::vector<ConnectionInterface*> selectintf_acceptedInterfaces(InterfaceContainer* container,
                                                                const SelectintfAccepts& accepts)
{
    std::vector<ConnectionInterface*> all;
    container->getInterfaces(all);
    std::vector<ConnectionInterface*> accepted;
    std::copy_if(all.begin(), all.end(), std::back_inserter(accepted),
                 [&](const ConnectionInterface* ci) { return accepts(*ci); });
    return accepted;
}

std::vector<InterfaceContainer*> selectintf_listedContainers(const std::set<OBJTYPEID>& shown,
                                                             const SelectintfAccepts& accepts)
{
    std::vector<InterfaceContainer*> out;
    // The order of the list comes from the type table and then from each factory. The set passed
    // in only filters and has no influence on the order.
    for (OBJTYPEID type : ConnectableObjTypeTable::getConnectableObjTypes()) {
        if (shown.count(type) == 0)
            continue;
        std::vector<InterfaceContainer*> containers;
        ConnectableObjTypeTable::getContainerFactory(type).getContainers(containers);
        for (InterfaceContainer* container : containers) {
            if (selectintf_acceptsSome(container, accepts))
                out.push_back(container);
        }
    }
    return out;
}

void selectintf_drawRow(HWND list, HDC dc, const RECT& r, ULONG_PTR data)
{
    // Room for 256 characters and the terminator.
    char text[257] = {};
    explb_itemText(list, reinterpret_cast<const ExplbItem*>(data), text, sizeof text);
    // Measured once for the process, as every list of the family shares it.
    static const INT tab = [dc] {
        SIZE size{};
        GetTextExtentPoint32(dc, "+ ", 2, &size);
        return static_cast<INT>(size.cx);
    }();
    // If "+ " is 10 pixels wide, the stops lie at 10 and 20, one step for each level.
    const INT stops[] = {tab, 2 * tab};
    TabbedTextOut(dc, r.left, r.top, text, lstrlen(text), 2, stops, r.left);
}

// The state written on key down is needed again on key up, so the caller must pass the same
// variable both times. For any other message the function returns false and leaves the value
// alone.
bool selectintf_answerExpandKey(HWND list, UINT message, WPARAM key, int32_t* state, LRESULT* value)
{
    if (message == EXPLB_KEYDOWN)
        *value = explb_canExpandKey(list, key, state);
    else if (message == EXPLB_KEYUP)
        *value = explb_onExpandKey(list, key, *state);
    else
        return false;
    return true;
}

SelectInterfaceDialog::SelectInterfaceDialog(int32_t helpId) : WizDialog(helpId) {}

// Null while no such dialog is open.
SelectInterfaceDialog* SelectInterfaceDialog::current()
{
    return g_currentSelection;
}

BOOL SelectInterfaceDialog::onInitDialog(HWND /*focusControl*/)
{
    // Two at a time would fill one's list from the other's callbacks.
    LOCALASSERT(g_currentSelection == nullptr);
    list = GetDlgItem(hwnd, SELECTINTF_IDC_LIST);
    gen_prepareCustomizedListbox(list);
    // Must be set before explb_init, whose callbacks assert it.
    g_currentSelection = this;
    explb_init(list, 0, selectIntf_children, selectIntf_text);
    // Brings whatever depends on the selection into line before the user has clicked anything.
    onSelectionChanged();
    return TRUE;
}

LRESULT SelectInterfaceDialog::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // expanderState is a member because it has to last from the key-down message to the key-up
    // message. The answer goes out through the message result, and messages not handled here go to
    // the base class.
    if (LRESULT value = 0; selectintf_answerExpandKey(list, message, wParam, &expanderState, &value)) {
        setMessageResult(value);
        return 1;
    }
    return WizDialog::handleMessage(message, wParam, lParam);
}

LRESULT SelectInterfaceDialog::onDestroy()
{
    // A dialog refused at its opening holds nothing of the open one's.
    if (g_currentSelection != this)
        return 0;
    ConnectableObjTypeTable::resetFactories();
    explb_free(list);
    // Until this is cleared, the assertion in onInitDialog refuses the next dialog.
    g_currentSelection = nullptr;
    return 0;
}

LRESULT SelectInterfaceDialog::onCommand(int id, HWND /*controlWindow*/, int notificationCode)
{
    if (id == SELECTINTF_IDC_LIST && notificationCode == LBN_SELCHANGE) {
        onSelectionChanged();
        return 1;
    }
    if (id == SELECTINTF_IDC_LIST && notificationCode == LBN_DBLCLK) {
        explb_toggle(list, -1);
        // A double click on a container ends with the toggle, since getSelectedInterface is null
        // for its row. On an interface it goes on to press a button.
        if (!getSelectedInterface().isNull()) {
            HWND standard = GetDlgItem(hwnd, SELECTINTF_IDC_STANDARD);
            // The standard button is preferred, but not every dialog has one and it may be
            // disabled. In both cases the double click chooses instead.
            const int button =
                standard != nullptr && IsWindowEnabled(standard) ? SELECTINTF_IDC_STANDARD : SELECTINTF_IDC_CHOOSE;
            // Sent as a command so that the double click takes the same path as a real click on
            // the button.
            SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
        }
        return 1;
    }
    if (id == SELECTINTF_IDC_CHOOSE) {
        onChoose();
        return 1;
    }
    return 0;
}

void SelectInterfaceDialog::drawItem(HDC dc, const RECT& itemRect, int /*controlId*/, int itemId, ULONG_PTR itemData)
{
    const auto* item = reinterpret_cast<const ExplbItem*>(itemData);
    // A list box without items can ask for item -1 to be drawn, for instance to show the focus.
    if (itemId < 0 || item == nullptr)
        return;
    // Ineligible interfaces are left to drawItemGrayed. Container rows are not tested and appear
    // here.
    if (item->level == 1 && !isEligible(*reinterpret_cast<ConnectionInterface*>(item->object), nullptr))
        return;
    selectintf_drawRow(list, dc, itemRect, itemData);
}

void SelectInterfaceDialog::drawItemGrayed(HDC dc, const RECT& itemRect, int /*controlId*/, int itemId,
                                           ULONG_PTR itemData)
{
    const auto* item = reinterpret_cast<const ExplbItem*>(itemData);
    // The exact counterpart of the test in drawItem, so a row is drawn by one of the two and not
    // by both. Change them together.
    if (itemId < 0 || item == nullptr || item->level != 1 ||
        isEligible(*reinterpret_cast<ConnectionInterface*>(item->object), nullptr))
        return;
    selectintf_drawRow(list, dc, itemRect, itemData);
}

bool SelectInterfaceDialog::acceptsInterface(const ConnectionInterface& /*ci*/)
{
    // With no interface refused, a container is left out of the list only when it has none.
    return true;
}

std::string SelectInterfaceDialog::getInterfaceText(const ConnectionInterface& ci)
{
    return ci.getName();
}

std::string SelectInterfaceDialog::getInterfaceSpanText(const ConnectionInterface& ci)
{
    return ci.getSpanName();
}

// Gives a null interface when nothing is selected or a container row is, so callers test isNull.
// The level has to be checked before the cast, because a container row holds another type.
ConnectionInterface SelectInterfaceDialog::getSelectedInterface() const
{
    const int32_t row = explb_getCurSel(list);
    if (row < 0 || explb_getItemLevel(list, row) != 1)
        return {};
    return *reinterpret_cast<ConnectionInterface*>(explb_getItemObject(list, row));
}

bool SelectInterfaceDialog::rowEligible(int32_t row)
{
    if (row < 0 || explb_getItemLevel(list, row) != 1)
        return false;
    return isEligible(*reinterpret_cast<ConnectionInterface*>(explb_getItemObject(list, row)), nullptr);
}

// Returns -1 if the factory knows no container for the interface or the container has no row. Rows
// are matched by pointer, so the factory must return the same object that the list was filled
// with.
int32_t SelectInterfaceDialog::containerRow(const ConnectionInterface& ci) const
{
    InterfaceContainer* container = ConnectableObjTypeTable::getContainerFactory(ci.getObjectType()).findContainer(ci);
    const auto rows = static_cast<int32_t>(SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int32_t row = 0; row < rows && container != nullptr; ++row) {
        // The level is tested first because objects at level 1 are interfaces, not containers.
        if (explb_getItemLevel(list, row) == 0 &&
            explb_getItemObject(list, row) == reinterpret_cast<ExplbObject>(container))
            return row;
    }
    return -1;
}

void SelectInterfaceDialog::selectInterface(const ConnectionInterface& ci)
{
    if (ci.isNull()) {
        SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        return;
    }
    int32_t found = containerRow(ci);
    // A path whose own container has no row gets a second try through the container named after
    // its processor.
    if (found < 0 && ci.getObjectType() == TYPE_PATH) {
        const InterfaceContainer* container = selectIntf_processorContainer(*this, ci);
        const auto rows = static_cast<int32_t>(SendMessage(list, LB_GETCOUNT, 0, 0));
        for (int32_t row = 0; row < rows && container != nullptr && found < 0; ++row) {
            if (explb_getItemLevel(list, row) == 0 &&
                explb_getItemObject(list, row) == reinterpret_cast<ExplbObject>(container))
                found = row;
        }
    }
    // Without a container row the present selection is left alone.
    if (found < 0)
        return;
    // Interface rows are in the list only while their container is expanded. The test is needed
    // because a toggle would close a container that is already open.
    if (explb_isExpanded(list, found) == 0)
        explb_toggle(list, found);
    // Counted again, as expanding has added rows.
    const auto expanded = static_cast<int32_t>(SendMessage(list, LB_GETCOUNT, 0, 0));
    // Interface rows follow their container directly. For a container at row 3 with two
    // interfaces, rows 4 and 5 are compared and the container at row 6 ends the search.
    for (int32_t row = found + 1; row < expanded && explb_getItemLevel(list, row) == 1; ++row) {
        // Compared by value, since the caller's interface is usually a different object from the
        // one in the row.
        if (*reinterpret_cast<ConnectionInterface*>(explb_getItemObject(list, row)) == ci) {
            SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
            break;
        }
    }
    // LB_SETCURSEL sends no LBN_SELCHANGE, so the update is called directly. It also runs when the
    // container was found but the interface was not.
    onSelectionChanged();
}
