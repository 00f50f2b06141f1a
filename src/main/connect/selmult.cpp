// The base of the multiple connect's dialogs: the candidate list 622 and
// the source list 623, the pairing commands, the grey pass of the
// candidates no source may take, and the running dialog's pending table.
#include "main/connect/selmult.h"

#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/gdi.h>
#include <plat/wm.h>

#include "di/conntype.h"
#include "di/genwin.h"
#include "di/objbar.h"
#include "main/connect/selectintf.h"
#include "main/explb.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"

namespace {

// The dialog whose list the candidate callbacks fill.
SelectMultInterfaceDialog* g_currentMultiple = nullptr;

constexpr uint16_t SELMULT_SOURCE_TEXT = OBJBAR_QUALIFIED | OBJBAR_ATTRIBUTES;

} // namespace

// Answers null except between a successful onInitDialog and the end of onDestroy.
SelectMultInterfaceDialog* SelectMultInterfaceDialog::current()
{
    return g_currentMultiple;
}

BOOL SelectMultInterfaceDialog::onInitDialog(HWND /*focusControl*/)
{
    // Two at a time would fill one's list from the other's table.
    LOCALASSERT(g_currentMultiple == nullptr);
    sourceList = GetDlgItem(hwnd, SELMULT_IDC_SOURCES);
    list = GetDlgItem(hwnd, SELECTINTF_IDC_LIST);
    gen_prepareCustomizedListbox(list);
    // Set before explb_init, so that the callbacks handed over there can find this dialog through
    // current().
    g_currentMultiple = this;
    explb_init(list, 0, multtarg_enumCandidates, multtarg_candidateText);
    updateControls();
    return TRUE;
}

LRESULT SelectMultInterfaceDialog::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The expand keys are answered before the general handling. The list's reply travels through
    // setMessageResult, while the 1 returned here only says that the message was handled.
    if (LRESULT value = 0; selectintf_answerExpandKey(list, message, wParam, &expanderState, &value)) {
        setMessageResult(value);
        return 1;
    }
    return WizDialog::handleMessage(message, wParam, lParam);
}

LRESULT SelectMultInterfaceDialog::onDestroy()
{
    // A dialog refused at its opening holds nothing of the running one's.
    if (g_currentMultiple != this)
        return 0;
    // The pending entries point into the containers the reset frees: the
    // table goes first, on every way out.
    clearTable();
    ConnectableObjTypeTable::resetFactories();
    explb_free(list);
    // Dropped last, so current() still answers while the factories are reset and the list is
    // freed.
    g_currentMultiple = nullptr;
    return 0;
}

LRESULT SelectMultInterfaceDialog::onCommand(int id, HWND /*controlWindow*/, int notificationCode)
{
    if ((id == SELECTINTF_IDC_LIST || id == SELMULT_IDC_SOURCES) && notificationCode == LBN_SELCHANGE) {
        updateControls();
        return 1;
    }
    if (id == SELECTINTF_IDC_LIST && notificationCode == LBN_DBLCLK) {
        g_currentMultiple = this;
        explb_toggle(list, -1);
        // Only a row at level 1 yields an interface; a double click on any other row stops at the
        // toggle.
        if (getSelectedInterfacePtr() != nullptr) {
            assignTarget();
            updateControls();
        }
        return 1;
    }
    if (id == SELMULT_IDC_SOURCES && notificationCode == LBN_DBLCLK) {
        g_currentMultiple = this;
        unassignTarget();
        updateControls();
        return 1;
    }
    if (id == SELMULT_IDC_ASSIGN || id == SELMULT_IDC_UNASSIGN) {
        if (id == SELMULT_IDC_ASSIGN)
            assignTarget();
        else
            unassignTarget();
        updateControls();
        return 1;
    }
    if (id == SELECTINTF_IDC_CHOOSE) {
        connectPhysicalOnly();
        return 1;
    }
    return 0;
}

LRESULT SelectMultInterfaceDialog::onCancel()
{
    // onDestroy clears the table again, which does no harm to an empty one.
    clearTable();
    EndDialog(hwnd, 0);
    return 1;
}

// Both containers are emptied together because a source's position in the list is also the index
// of its pending entry.
void SelectMultInterfaceDialog::clearTable()
{
    table.clear();
    sourceObjects.clear();
}

bool SelectMultInterfaceDialog::rowIsEligible(ULONG_PTR itemData, int32_t itemId)
{
    // The object is read as a ConnectionInterface without a check, which holds for rows at level 1
    // only. Both drawing methods therefore test the level before they call this.
    const auto* item = reinterpret_cast<const ExplbItem*>(itemData);
    return isEligible(*reinterpret_cast<ConnectionInterface*>(item->object), itemId, nullptr);
}

void SelectMultInterfaceDialog::drawItem(HDC dc, const RECT& itemRect, int /*controlId*/, int itemId,
                                         ULONG_PTR itemData)
{
    const auto* item = reinterpret_cast<const ExplbItem*>(itemData);
    if (itemId < 0 || item == nullptr)
        return;
    // Candidates that are not eligible are left to drawItemGrayed, which tests the exact opposite.
    // Between them a valid row is painted by one pass only, and rows of other levels are painted
    // here.
    if (item->level == 1 && !rowIsEligible(itemData, itemId))
        return;
    drawCandidate(dc, itemRect, itemData);
}

void SelectMultInterfaceDialog::drawItemGrayed(HDC dc, const RECT& itemRect, int /*controlId*/, int itemId,
                                               ULONG_PTR itemData)
{
    const auto* item = reinterpret_cast<const ExplbItem*>(itemData);
    if (itemId < 0 || item == nullptr || item->level != 1 || rowIsEligible(itemData, itemId))
        return;
    drawCandidate(dc, itemRect, itemData);
}

void SelectMultInterfaceDialog::drawCandidate(HDC dc, const RECT& itemRect, ULONG_PTR itemData)
{
    selectintf_drawRow(list, dc, itemRect, itemData);
}

// Gives a copy, or a default interface when no candidate row is selected, so callers need no null
// test. getSelectedInterfacePtr gives the list's own object instead, which stays valid only as
// long as its container.
ConnectionInterface SelectMultInterfaceDialog::getSelectedInterface() const
{
    const ConnectionInterface* selected = getSelectedInterfacePtr();
    return selected != nullptr ? *selected : ConnectionInterface();
}

ConnectionInterface* SelectMultInterfaceDialog::getSelectedInterfacePtr() const
{
    const int32_t row = explb_getCurSel(list);
    if (row < 0 || explb_getItemLevel(list, row) != 1)
        return nullptr;
    return reinterpret_cast<ConnectionInterface*>(explb_getItemObject(list, row));
}

bool SelectMultInterfaceDialog::hasAcceptedInterface(InterfaceContainer* container)
{
    return selectintf_acceptsSome(container, [this](const ConnectionInterface& ci) { return acceptsInterface(ci); });
}

int32_t SelectMultInterfaceDialog::selectedSource() const
{
    const auto row = static_cast<int32_t>(SendMessage(sourceList, LB_GETCURSEL, 0, 0));
    // LB_GETCURSEL answers -1 without a selection. A row past the sources is turned into -1 as
    // well, so a result of 0 or more can be used as an index.
    return row >= 0 && row < getSourceCount() ? row : -1;
}

const void* SelectMultInterfaceDialog::getSourceShownObject(int32_t i) const
{
    tagHEADER* object = getSourceObject(i);
    // A TYPE_HPORT source is shown by the object two links above it. The row's item data still
    // holds the source itself.
    if (object->type == TYPE_HPORT)
        return reinterpret_cast<const tagHPORT*>(object)->lpDirSoc->lpDirPL;
    return object;
}

void SelectMultInterfaceDialog::fillSourceList()
{
    // The heading's subclass fills it before the lists are set up.
    sourceList = GetDlgItem(hwnd, SELMULT_IDC_SOURCES);
    // Resetting the content loses selection and scroll position, so both are read first and put
    // back at the end. Without a selection the saved value is -1, which LB_SETCURSEL takes as
    // "select nothing".
    const auto selected = SendMessage(sourceList, LB_GETCURSEL, 0, 0);
    const auto top = SendMessage(sourceList, LB_GETTOPINDEX, 0, 0);
    SendMessage(sourceList, WM_SETREDRAW, FALSE, 0);
    SendMessage(sourceList, LB_RESETCONTENT, 0, 0);
    for (int32_t i = 0; i < getSourceCount(); ++i) {
        char text[RINGSTRING_SIZE] = {};
        objectBarText(getSourceShownObject(i), text, sizeof text, SELMULT_SOURCE_TEXT);
        std::string row = text;
        // Row i, source i and entry i belong together, and at() throws if the table is shorter
        // than the source list. The list box must keep the order of insertion, since
        // selectedSource uses its row as the source index.
        const MultTargetEntry& entry = table.at(static_cast<size_t>(i));
        // A source with a pending target reads "A  -  B", and "A  -  B  *" when the entry is
        // marked as existing.
        if (entry.isSet())
            row += "  -  " + entry.target().getShortName() + (entry.existing ? "  *" : "");
        const auto at = SendMessage(sourceList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
        SendMessage(sourceList, LB_SETITEMDATA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(getSourceObject(i)));
    }
    SendMessage(sourceList, WM_SETREDRAW, TRUE, 0);
    SendMessage(sourceList, LB_SETTOPINDEX, static_cast<WPARAM>(top), 0);
    SendMessage(sourceList, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
    // Nothing was painted while redrawing was off, so the whole list is invalidated once.
    InvalidateRect(sourceList, nullptr, TRUE);
}
