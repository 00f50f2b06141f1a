/*
 * Lets the user put the ends of a connection chain into a new order by moving them one at a time
 * from a current list to a new list. The chain itself stays untouched while the dialog runs; the
 * new order grows in a second vector. OK is accepted once every end has been moved, and then one
 * unit of work stores the order through the caller's apply function and passes the old and new
 * sequences to cable_reorder. Channel paths and crossbar links share the dialog and differ in
 * record type and unit message.
 */
#include "main/connect/chainorder.h"

#include <algorithm>
#include <string>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/wm.h>

#include "di/cable.h"
#include "di/cmint.h"
#include "di/gen.h"
#include "di/objname.h"
#include "main/dgmopts.h"
#include "main/uow.h"
#include "main/windialog.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/records_phys.h"
#include "objs/undo.h"

namespace {

constexpr int32_t CHAINORDER_HELP = 5075;
constexpr char CHAINORDER_DIALOG[] = "REORDER";

// Keeps the two lists exclusive: a row is selected in one of them at most, and Add or Remove is
// enabled to match the side holding it.
class ChainOrderDialog : public WinDialog {
public:
    ChainOrderDialog(const void* owner, std::vector<void*> chain, const ChainOrder& order)
        : WinDialog(CHAINORDER_HELP, 1), owner_(owner), chain_(std::move(chain)), order_(order)
    {
    }

protected:
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND controlWindow, int code) override;
    LRESULT onOK() override;

private:
    static std::string text(const void* end)
    {
        char name[RINGSTRING_SIZE] = {};
        nameObjectBarText(end, name, sizeof name);
        return name;
    }
    int selection(int id) const { return static_cast<int>(SendDlgItemMessage(hwnd, id, LB_GETCURSEL, 0, 0)); }
    void selected(int id);
    void fillCurrent(const void* chosen);
    void fillNew(int select);
    void add();
    void remove();

    const void* owner_;
    // The original order. It is not changed after construction, since it fills the current list
    // and is the old sequence given to cable_reorder.
    std::vector<void*> chain_;
    // The new order so far. Row n of the new list shows element n, which remove() relies on.
    std::vector<void*> moved_;
    // A reference, so the ChainOrder must outlive the modal run; main_reorderConnections keeps it
    // in a local until the dialog returns.
    const ChainOrder& order_;
};

BOOL ChainOrderDialog::onInitDialog(HWND)
{
    SetWindowText(hwnd, RingStringFilled(order_.captionMessage, text(owner_).c_str()).c_str());
    for (int id : {DGMOPTS_IDC_CURRENT, DGMOPTS_IDC_NEW}) {
        int stop = order_.tabStop;
        // With a count of 1 the list box repeats the single distance, so 10 gives stops at 10, 20,
        // 30 and so on, in dialog units.
        SendDlgItemMessage(hwnd, id, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&stop));
    }
    fillCurrent(nullptr);
    // fillCurrent has selected the first row, so Add is usable at once while Remove has nothing to
    // act on. An empty chain leaves both disabled.
    gen_cmdisable(hwnd, DGMOPTS_IDC_REMOVE);
    if (chain_.empty())
        gen_cmdisable(hwnd, DGMOPTS_IDC_ADD);
    SetFocus(GetDlgItem(hwnd, DGMOPTS_IDC_CURRENT));
    return FALSE;
}

LRESULT ChainOrderDialog::onCommand(int id, HWND, int code)
{
    if ((id == DGMOPTS_IDC_CURRENT || id == DGMOPTS_IDC_NEW) && code == LBN_SELCHANGE)
        selected(id);
    else if ((id == DGMOPTS_IDC_CURRENT && code == LBN_DBLCLK) || (id == DGMOPTS_IDC_ADD && code == BN_CLICKED))
        add();
    else if ((id == DGMOPTS_IDC_NEW && code == LBN_DBLCLK) || (id == DGMOPTS_IDC_REMOVE && code == BN_CLICKED))
        remove();
    else
        return 0;
    return 1;
}

void ChainOrderDialog::selected(int id)
{
    const bool current = id == DGMOPTS_IDC_CURRENT;
    // Index -1 clears the other list's selection. LB_SETCURSEL sends no LBN_SELCHANGE, so this
    // does not call back into selected().
    SendDlgItemMessage(hwnd, current ? DGMOPTS_IDC_NEW : DGMOPTS_IDC_CURRENT, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    gen_cmenable(hwnd, current ? DGMOPTS_IDC_ADD : DGMOPTS_IDC_REMOVE);
    gen_cmdisable(hwnd, current ? DGMOPTS_IDC_REMOVE : DGMOPTS_IDC_ADD);
}

// The chain's ends not yet moved, in chain order, `chosen` (or else the
// first) selected.
void ChainOrderDialog::fillCurrent(const void* chosen)
{
    SendDlgItemMessage(hwnd, DGMOPTS_IDC_CURRENT, LB_RESETCONTENT, 0, 0);
    int select = 0;
    for (void* end : chain_) {
        // Ends are matched by pointer. With chain A, B, C, D and moved_ B, D the list shows A, C;
        // taking B back gives A, B, C with B selected at row 1.
        if (std::find(moved_.begin(), moved_.end(), end) != moved_.end())
            continue;
        const LRESULT row =
            gen_addListboxItemWithData(hwnd, DGMOPTS_IDC_CURRENT, text(end).c_str(), reinterpret_cast<LPARAM>(end));
        if (end == chosen)
            select = static_cast<int>(row);
    }
    SendDlgItemMessage(hwnd, DGMOPTS_IDC_CURRENT, LB_SETCURSEL, static_cast<WPARAM>(select), 0);
}

void ChainOrderDialog::fillNew(int select)
{
    SendDlgItemMessage(hwnd, DGMOPTS_IDC_NEW, LB_RESETCONTENT, 0, 0);
    for (void* end : moved_)
        gen_addListboxItemWithData(hwnd, DGMOPTS_IDC_NEW, text(end).c_str(), reinterpret_cast<LPARAM>(end));
    SendDlgItemMessage(hwnd, DGMOPTS_IDC_NEW, LB_SETCURSEL, static_cast<WPARAM>(select), 0);
}

void ChainOrderDialog::add()
{
    const int row = selection(DGMOPTS_IDC_CURRENT);
    if (row < 0)
        return;
    // The end has to be fetched before the row is deleted, because its pointer is stored as the
    // row's item data.
    moved_.push_back(reinterpret_cast<void*>(
        SendDlgItemMessage(hwnd, DGMOPTS_IDC_CURRENT, LB_GETITEMDATA, static_cast<WPARAM>(row), 0)));
    SendDlgItemMessage(hwnd, DGMOPTS_IDC_CURRENT, LB_DELETESTRING, static_cast<WPARAM>(row), 0);
    // The end just added is the last element, so its row is selected and Remove can take it
    // straight back. The current list has lost its selected row, hence Add goes off until another
    // is picked.
    fillNew(static_cast<int>(moved_.size()) - 1);
    gen_cmenable(hwnd, DGMOPTS_IDC_REMOVE);
    gen_cmdisable(hwnd, DGMOPTS_IDC_ADD);
}

void ChainOrderDialog::remove()
{
    const int row = selection(DGMOPTS_IDC_NEW);
    if (row < 0)
        return;
    void* end = moved_[static_cast<size_t>(row)];
    moved_.erase(moved_.begin() + row);
    // Rebuilding the current list puts the end back at its original place in the chain, not at the
    // bottom.
    fillCurrent(end);
    fillNew(-1);
    gen_cmenable(hwnd, DGMOPTS_IDC_ADD);
    gen_cmdisable(hwnd, DGMOPTS_IDC_REMOVE);
}

LRESULT ChainOrderDialog::onOK()
{
    if (chain_.empty()) {
        EndDialog(hwnd, 0);
        return 0;
    }
    // Partial orders are refused. Ends leave the current list when moved, so equal sizes mean that
    // the new order holds the same ends as the chain.
    if (moved_.size() != chain_.size()) {
        gen_messageError(RingString(MSGID_SOME_OBJECTS_HAVE_NOT_BEEN));
        return 0;
    }
    if (!uow_start(__FILE_NAME__, __LINE__))
        return 0;
    order_.apply(moved_);
    // The old and new arrays run in parallel over the same count, which the size check above has
    // established.
    cable_reorder(chain_.data(), moved_.data(), static_cast<int32_t>(moved_.size()));
    uow_markForBuild();
    // If the unit does not end successfully, the dialog stays open with the new list as the user
    // arranged it.
    if (uow_end(RingString(order_.unitMessage)))
        EndDialog(hwnd, 1);
    return 0;
}

// The heads of a channel path or crossbar link, lpSubs in both.
template <class T> ChainOrder sourceOrder(T* source, int32_t unitMessage)
{
    // The lambda holds the bare source pointer, so the record has to stay in place until the
    // dialog has ended.
    return ChainOrder{MSGID_BUILD_NEW_CONNECTION_ORDER_FOR_5742, unitMessage, 10,
                      [source](const std::vector<void*>& ends) {
                          // The record is saved for undo before its first slot is overwritten.
                          undo_save(&source->hdr);
                          // Slots are overwritten in place and the array is not resized. This fits
                          // because onOK passes exactly as many ends as were read from the source.
                          for (size_t i = 0; i < ends.size(); ++i)
                              source->lpSubs[i] = static_cast<tagHEADER*>(ends[i]);
                      }};
}

} // namespace

int32_t chainorder_run(HWND parent, const void* owner, std::vector<void*> chain, const ChainOrder& order)
{
    ChainOrderDialog dialog(owner, std::move(chain), order);
    return dialog.doModal(parent, CHAINORDER_DIALOG) ? 1 : 0;
}

int32_t main_reorderConnections(HWND parent, tagHEADER* linkOrPath)
{
    LOCALASSERT(linkOrPath != nullptr && (linkOrPath->type == TYPE_LINK || linkOrPath->type == TYPE_PATH));
    std::vector<void*> chain;
    for (int32_t i = 0; i < logcableSrc_getnSubCmInts(linkOrPath); ++i)
        chain.push_back(logcableSrc_getSubCmInt(linkOrPath, i));
    // Whatever is not a path is cast to a link, so the type assertion above is the precondition
    // for this choice.
    const ChainOrder order =
        linkOrPath->type == TYPE_PATH
            ? sourceOrder(reinterpret_cast<tagPATH*>(linkOrPath), MSGID_CHPID_CONNECTION_ORDERING)
            : sourceOrder(reinterpret_cast<tagLINK*>(linkOrPath), MSGID_SWITCH_PORT_CONNECTION_ORDERING);
    return chainorder_run(parent, linkOrPath, std::move(chain), order);
}
