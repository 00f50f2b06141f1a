// Stand-in of the interface selection dialogs' base; building the real one
// deletes it here.
#include "main/selectintf.h"

#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/gdi.h>

#include "di/conntype.h"
#include "di/genwin.h"
#include "main/explb.h"
#include "objs/calllog.h"
#include "objs/fatal.h"

namespace {

// The dialog whose list the expandable list box's callbacks fill.
SelectInterfaceDialog* g_selectIntfCurrent = nullptr;

std::vector<InterfaceContainer*> selectIntf_containers(const SelectInterfaceDialog& d)
{
    std::vector<InterfaceContainer*> out;
    for (OBJTYPEID type : ConnectableObjTypeTable::getConnectableObjTypes()) {
        if (d.getShownTypes().count(type) != 0)
            ConnectableObjTypeTable::getContainerFactory(type).getContainers(out);
    }
    return out;
}

std::vector<ConnectionInterface*> selectIntf_accepted(SelectInterfaceDialog& d, InterfaceContainer* container)
{
    std::vector<ConnectionInterface*> all;
    container->getInterfaces(all);
    std::vector<ConnectionInterface*> accepted;
    for (ConnectionInterface* ci : all) {
        if (d.acceptsInterface(*ci))
            accepted.push_back(ci);
    }
    return accepted;
}

int32_t selectIntf_children(ExplbObject object, int32_t level, OCL* children)
{
    LOCALASSERT(g_selectIntfCurrent != nullptr);
    SelectInterfaceDialog& d = *g_selectIntfCurrent;
    int32_t count = 0;
    if (level == -1) {
        for (InterfaceContainer* container : selectIntf_containers(d)) {
            if (selectIntf_accepted(d, container).empty())
                continue;
            *children = ocl_add(*children, reinterpret_cast<intptr_t>(container));
            ++count;
        }
        return count;
    }
    if (level == 0) {
        for (ConnectionInterface* ci : selectIntf_accepted(d, reinterpret_cast<InterfaceContainer*>(object))) {
            *children = ocl_add(*children, reinterpret_cast<intptr_t>(ci));
            ++count;
        }
        return count;
    }
    LOCALASSERT(level == 1);
    return 0;
}

void selectIntf_text(ExplbObject object, int32_t level, LPSTR buffer, int32_t size)
{
    LOCALASSERT(g_selectIntfCurrent != nullptr && size > 0);
    std::string text;
    if (level == 0)
        text = reinterpret_cast<InterfaceContainer*>(object)->getName();
    else if (level == 1)
        text = g_selectIntfCurrent->getInterfaceSpanText(*reinterpret_cast<ConnectionInterface*>(object));
    else
        LocalAssertFail(__FILE_NAME__, __LINE__);
    lstrcpyn(buffer, text.c_str(), size);
}

void selectIntf_drawRow(HWND list, HDC dc, const RECT& r, ULONG_PTR data)
{
    char text[257] = {};
    explb_itemText(list, reinterpret_cast<const ExplbItem*>(data), text, sizeof text);
    static const INT tab = [dc] {
        SIZE size{};
        GetTextExtentPoint32(dc, "+ ", 2, &size);
        return static_cast<INT>(size.cx);
    }();
    const INT stops[] = {tab, 2 * tab};
    TabbedTextOut(dc, r.left, r.top, text, lstrlen(text), 2, stops, r.left);
}

} // namespace

SelectInterfaceDialog::SelectInterfaceDialog(int32_t helpId) : WizDialog(helpId) {}

BOOL SelectInterfaceDialog::onInitDialog(HWND /*focusControl*/)
{
    calllog_record("SelectInterfaceDialog " + std::to_string(helpId));
    list = GetDlgItem(hwnd, SELECTINTF_IDC_LIST);
    gen_prepareCustomizedListbox(list);
    g_selectIntfCurrent = this;
    explb_init(list, 0, selectIntf_children, selectIntf_text);
    onSelectionChanged();
    return TRUE;
}

LRESULT SelectInterfaceDialog::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == EXPLB_KEYDOWN || message == EXPLB_KEYUP) {
        g_selectIntfCurrent = this;
        const LRESULT value = message == EXPLB_KEYDOWN ? explb_canExpandKey(list, wParam, &expanderState)
                                                       : explb_onExpandKey(list, wParam, expanderState);
        setMessageResult(value);
        return 1;
    }
    return WizDialog::handleMessage(message, wParam, lParam);
}

LRESULT SelectInterfaceDialog::onDestroy()
{
    ConnectableObjTypeTable::resetFactories();
    explb_free(list);
    if (g_selectIntfCurrent == this)
        g_selectIntfCurrent = nullptr;
    return 0;
}

LRESULT SelectInterfaceDialog::onCommand(int id, HWND /*controlWindow*/, int notificationCode)
{
    if (id == SELECTINTF_IDC_LIST && notificationCode == LBN_SELCHANGE) {
        onSelectionChanged();
        return 1;
    }
    if (id == SELECTINTF_IDC_LIST && notificationCode == LBN_DBLCLK) {
        g_selectIntfCurrent = this;
        explb_toggle(list, -1);
        if (!getSelectedInterface().isNull())
            onChoose();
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
    if (itemId < 0 || item == nullptr)
        return;
    if (item->level == 1 && !isEligible(*reinterpret_cast<ConnectionInterface*>(item->object), nullptr))
        return;
    selectIntf_drawRow(list, dc, itemRect, itemData);
}

void SelectInterfaceDialog::drawItemGrayed(HDC dc, const RECT& itemRect, int /*controlId*/, int itemId,
                                           ULONG_PTR itemData)
{
    const auto* item = reinterpret_cast<const ExplbItem*>(itemData);
    if (itemId < 0 || item == nullptr || item->level != 1 ||
        isEligible(*reinterpret_cast<ConnectionInterface*>(item->object), nullptr))
        return;
    selectIntf_drawRow(list, dc, itemRect, itemData);
}

std::string SelectInterfaceDialog::getInterfaceText(const ConnectionInterface& ci)
{
    return ci.getName();
}

std::string SelectInterfaceDialog::getInterfaceSpanText(const ConnectionInterface& ci)
{
    return ci.getSpanName();
}

ConnectionInterface SelectInterfaceDialog::getSelectedInterface() const
{
    const int32_t row = explb_getCurSel(list);
    if (row < 0 || explb_getItemLevel(list, row) != 1)
        return {};
    return *reinterpret_cast<ConnectionInterface*>(explb_getItemObject(list, row));
}

void SelectInterfaceDialog::selectInterface(const ConnectionInterface& ci)
{
    g_selectIntfCurrent = this;
    if (ci.isNull()) {
        SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        return;
    }
    InterfaceContainer* container = ConnectableObjTypeTable::getContainerFactory(ci.getObjectType()).findContainer(ci);
    const auto rows = static_cast<int32_t>(SendMessage(list, LB_GETCOUNT, 0, 0));
    int32_t found = -1;
    for (int32_t row = 0; row < rows && container != nullptr; ++row) {
        if (explb_getItemLevel(list, row) == 0 &&
            explb_getItemObject(list, row) == reinterpret_cast<ExplbObject>(container)) {
            found = row;
            break;
        }
    }
    if (found < 0)
        return;
    if (explb_isExpanded(list, found) == 0)
        explb_toggle(list, found);
    const auto expanded = static_cast<int32_t>(SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int32_t row = found + 1; row < expanded && explb_getItemLevel(list, row) == 1; ++row) {
        if (*reinterpret_cast<ConnectionInterface*>(explb_getItemObject(list, row)) == ci) {
            SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
            break;
        }
    }
    onSelectionChanged();
}
