// ORDER_INTERFACES: a segment's interfaces moved, with their connections,
// to other positions. Each side's right list builds the new order: line k
// stands for position k, shown with that position's short name and the
// connection that will go there; positions keep their labels and SAIDs.
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/help.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "ctrlstruct.h"
#include "di/ctrlchange.h"
#include "di/gen.h"
#include "di/genctl.h"
#include "di/objname.h"
#include "di/phystext.h"
#include "main/dlgaccess.h"
#include "main/dlgtemplate.h"
#include "main/mainlib.h"
#include "main/pcuphys.h"
#include "main/windialog.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oclcpp.h"
#include "objs/records_phys.h"
#include "objs/vla.h"

namespace orderints {
namespace {

// In dialog units. It takes effect only because the lists carry LBS_USETABSTOPS.
constexpr int ORDER_TAB_STOPS[] = {40};

// One side's controls, its positions in adapter order and the text of an
// interface for the given list-box flags.
struct Side {
    // Control ids: the left list holds what is not yet placed, the right list the new order. Each
    // interface of the side is in exactly one of the two.
    int left;
    int right;
    int add;
    int remove;
    // Shown when OK is pressed with only some of the side's interfaces moved.
    int32_t partialMessage;
    // Filled when the dialog opens and not changed by moves: index k is the k-th position, and the
    // interface there gives that position's name. The records belong to the model, not to this
    // list.
    std::vector<tagHEADER*> positions;
    std::string (*text)(const tagHEADER* object, uint32_t flags);
};

// Gives the channel side the common signature that Side::text asks for. The cast holds because
// this side's positions come from vlaCuInts alone.
std::string cuIntText(const tagHEADER* object, uint32_t flags)
{
    char text[RINGSTRING_SIZE] = {};
    cuInt_listboxText(reinterpret_cast<const tagCUINT*>(object), text, sizeof text, flags);
    return text;
}

// The same for the device side, whose positions come from vlaDevInts.
std::string devIntText(const tagHEADER* object, uint32_t flags)
{
    char text[RINGSTRING_SIZE] = {};
    devInt_listboxText(reinterpret_cast<const tagDEVINT*>(object), text, sizeof text, flags);
    return text;
}

// The one open dialog's segment and sides.
struct OrderState {
    // Kept here and not passed along, because applyOrder is handed over as a plain function
    // pointer that receives just the dialog.
    tagSEGMENT* segment = nullptr;
    // Index 0 is the channel side and index 1 the device side; initialise and applyOrder rely on
    // this order.
    Side sides[2] = {
        {PCUPHYS_IDC_OI_CU_LEFT,
         PCUPHYS_IDC_OI_CU_RIGHT,
         PCUPHYS_IDC_OI_CU_ADD,
         PCUPHYS_IDC_OI_CU_REMOVE,
         MSGID_SOME_CHANNEL_INTERFACES_HAVE_NOT,
         {},
         cuIntText},
        {PCUPHYS_IDC_OI_DEV_LEFT,
         PCUPHYS_IDC_OI_DEV_RIGHT,
         PCUPHYS_IDC_OI_DEV_ADD,
         PCUPHYS_IDC_OI_DEV_REMOVE,
         MSGID_SOME_DEVICE_INTERFACES_HAVE_NOT,
         {},
         devIntText},
    };
};
OrderState g_order;

// Flattens the interfaces adapter by adapter into one run of positions. With two adapters of 2 and
// 3 interfaces, positions 0 and 1 belong to the first and 2 to 4 to the second.
template <class Adapter> std::vector<tagHEADER*> interfacesOf(const tagVLA* adapters, tagVLA* Adapter::*interfaces)
{
    std::vector<tagHEADER*> all;
    for (int32_t a = 0; a < vla_size(adapters); ++a) {
        const tagVLA* each = reinterpret_cast<Adapter*>(vla_get(adapters, a))->*interfaces;
        for (int32_t i = 0; i < vla_size(each); ++i)
            all.push_back(reinterpret_cast<tagHEADER*>(vla_get(each, i)));
    }
    return all;
}

LRESULT send(HWND dialog, int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return SendDlgItemMessage(dialog, id, message, wParam, lParam);
}

int32_t count(HWND dialog, int id)
{
    return static_cast<int32_t>(send(dialog, id, LB_GETCOUNT));
}

// The index must be a line that exists: for a bad one the list box returns LB_ERR, which would
// come back here as a pointer.
tagHEADER* objectAt(HWND dialog, int id, int32_t index)
{
    return reinterpret_cast<tagHEADER*>(send(dialog, id, LB_GETITEMDATA, static_cast<WPARAM>(index)));
}

void enable(HWND dialog, int id, bool on)
{
    EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE);
}

// Position k of the new order with the interface moved there.
std::string positionText(const Side& side, int32_t k, const tagHEADER* moved)
{
    // k must be below the number of positions. The name comes from the interface that holds
    // position k now, the connection from the one moved there.
    return side.text(side.positions[static_cast<size_t>(k)], LISTBOX_TEXT_NAME) + " " +
           side.text(moved, LISTBOX_TEXT_CONNECTION);
}

void addAndSelect(HWND dialog, int id, const std::string& text, tagHEADER* object)
{
    // The new line's index is taken from the list box, so the selection lands on the line just
    // added.
    const LRESULT index = gen_addListboxItemWithData(dialog, id, text.c_str(), reinterpret_cast<LPARAM>(object));
    send(dialog, id, LB_SETCURSEL, static_cast<WPARAM>(index));
}

void moveRight(HWND dialog, const Side& side)
{
    // LB_GETCURSEL gives LB_ERR, a negative value, when nothing is selected.
    const LRESULT selected = send(dialog, side.left, LB_GETCURSEL);
    if (selected < 0)
        return;
    // The record has to be read before the line is deleted, because its item data goes with it.
    tagHEADER* moved = objectAt(dialog, side.left, static_cast<int32_t>(selected));
    send(dialog, side.left, LB_DELETESTRING, static_cast<WPARAM>(selected));
    // The right list's length before the add is the position the new line takes: with one
    // interface already moved, the count is 1 and this one goes to position 1. It stays in range,
    // as the interface being moved was not yet counted on the right.
    addAndSelect(dialog, side.right, positionText(side, count(dialog, side.right), moved), moved);
    // Deleting the line left the left list without a selection, while the new line on the right is
    // selected, so only the way back is offered.
    enable(dialog, side.remove, true);
    enable(dialog, side.add, false);
}

// The interface goes back to the left list; the positions below it move up
// one and show their new position.
void moveLeft(HWND dialog, const Side& side)
{
    const LRESULT selected = send(dialog, side.right, LB_GETCURSEL);
    if (selected < 0)
        return;
    tagHEADER* moved = objectAt(dialog, side.right, static_cast<int32_t>(selected));
    send(dialog, side.right, LB_DELETESTRING, static_cast<WPARAM>(selected));
    for (int32_t k = static_cast<int32_t>(selected); k < count(dialog, side.right); ++k) {
        tagHEADER* below = objectAt(dialog, side.right, k);
        // A list box cannot change the text of a line in place, so the line is deleted and put
        // back at the same index.
        send(dialog, side.right, LB_DELETESTRING, static_cast<WPARAM>(k));
        const std::string text = positionText(side, k, below);
        send(dialog, side.right, LB_INSERTSTRING, static_cast<WPARAM>(k), reinterpret_cast<LPARAM>(text.c_str()));
        // The inserted line starts without the record, which objectAt and applyOrder need, so it
        // is attached again.
        send(dialog, side.right, LB_SETITEMDATA, static_cast<WPARAM>(k), reinterpret_cast<LPARAM>(below));
    }
    // On the left an interface shows its own name next to its connection, since it has no new
    // position. It is added as a new line and does not return to its old place.
    addAndSelect(dialog, side.left, side.text(moved, LISTBOX_TEXT_NAME | LISTBOX_TEXT_CONNECTION), moved);
    enable(dialog, side.add, true);
    enable(dialog, side.remove, false);
}

// A line selected in one list of the side: its button only.
void selected(HWND dialog, const Side& side, bool left)
{
    // Clearing the other list leaves one selection per side, so the enabled button is always the
    // one that fits it.
    send(dialog, left ? side.right : side.left, LB_SETCURSEL, static_cast<WPARAM>(-1));
    enable(dialog, side.add, left);
    enable(dialog, side.remove, !left);
}

void initialise(HWND dialog, tagSEGMENT* segment)
{
    g_order.segment = segment;
    // Both sides' positions must be in place before a line is moved, as positionText indexes them.
    g_order.sides[0].positions = interfacesOf<tagCA>(segment->vlaCAs, &tagCA::vlaCuInts);
    g_order.sides[1].positions = interfacesOf<tagDA>(segment->vlaDAs, &tagDA::vlaDevInts);
    char name[RINGSTRING_SIZE] = {};
    nameObjectBarText(segment, name, sizeof name);
    SetDlgItemText(dialog, PCUPHYS_IDC_OI_HEADING, name);
    for (const Side& side : g_order.sides) {
        // The tab stops are set before the lines are added, on both lists, so that the columns
        // line up on either side.
        for (int id : {side.left, side.right})
            send(dialog, id, LB_SETTABSTOPS, std::size(ORDER_TAB_STOPS), reinterpret_cast<LPARAM>(ORDER_TAB_STOPS));
        for (tagHEADER* each : side.positions)
            gen_addListboxItemWithData(dialog, side.left,
                                       side.text(each, LISTBOX_TEXT_NAME | LISTBOX_TEXT_CONNECTION).c_str(),
                                       reinterpret_cast<LPARAM>(each));
        if (!side.positions.empty())
            send(dialog, side.left, LB_SETCURSEL, 0);
        // LB_SETCURSEL sends no notification, so the buttons are set here to match the first
        // line's selection. A side without interfaces gets neither button.
        enable(dialog, side.add, !side.positions.empty());
        enable(dialog, side.remove, false);
    }
    SetFocus(GetDlgItem(dialog, PCUPHYS_IDC_OI_CU_LEFT));
}

// A side whose left list holds some but not all of its interfaces.
bool partial(HWND dialog, const Side& side)
{
    // With four interfaces, 4 on the left means untouched and 0 means fully ordered, both
    // accepted; 1 to 3 is partial. A side without interfaces is never partial.
    const int32_t left = count(dialog, side.left);
    return left > 0 && left < static_cast<int32_t>(side.positions.size());
}

// The right lists, top to bottom, as the new orders (empty where nothing
// was moved).
bool applyOrder(HWND dialog)
{
    // Thanks to the check in commit, each collection holds either all of its side's interfaces or
    // none. They need to last just for the call below.
    OclTemplate<tagHEADER> cuInts(8);
    OclTemplate<tagHEADER> devInts(8);
    for (int32_t k = 0; k < count(dialog, g_order.sides[0].right); ++k)
        cuInts.add(objectAt(dialog, g_order.sides[0].right, k));
    for (int32_t k = 0; k < count(dialog, g_order.sides[1].right); ++k)
        devInts.add(objectAt(dialog, g_order.sides[1].right, k));
    // A false result is passed on as a refusal, which keeps the dialog open.
    return segment_reorderInterfaces(g_order.segment, cuInts.getOcl(), devInts.getOcl());
}

void commit(HWND dialog)
{
    // Checked before the unit of work starts, so an unfinished order opens none. The first partial
    // side found is the one reported.
    for (const Side& side : g_order.sides)
        if (partial(dialog, side)) {
            gen_messageError(RingString(side.partialMessage));
            return;
        }
    ctrlstruct_commitInUnit(dialog, applyOrder, RingString(MSGID_CHANGES_TO_INTERFACE_ORDER));
}

// The side a control belongs to, and whether it is its left list or ">>".
const Side* sideOf(int id, bool& left)
{
    // left is written only on a match; the pointer returned refers to the static g_order and stays
    // valid.
    for (const Side& side : g_order.sides) {
        if (id == side.left || id == side.add) {
            left = true;
            return &side;
        }
        if (id == side.right || id == side.remove) {
            left = false;
            return &side;
        }
    }
    return nullptr;
}

// A list's selection or double click, or an arrow; false for other ids.
bool onCommand(HWND dialog, int id, int code)
{
    bool left = false;
    const Side* side = sideOf(id, left);
    if (side == nullptr)
        return false;
    // An arrow acts on any code, while a list acts only on a double click, whose first click has
    // already selected the line. Other list notifications are accepted without effect.
    const bool list = id == side->left || id == side->right;
    if (list && code == LBN_SELCHANGE)
        selected(dialog, *side, left);
    else if (!list || code == LBN_DBLCLK) {
        if (left)
            moveRight(dialog, *side);
        else
            moveLeft(dialog, *side);
    }
    return true;
}

PlatDialog orderTemplate()
{
    // The lists must not get LBS_SORT: a line's index on the right is its position, and sorting
    // would break that link.
    constexpr DWORD list = LBS_NOTIFY | LBS_USETABSTOPS | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
    return dlgtemplate_standard(PCUPHYS_ORDER_INTERFACES_DIALOG, "Order Controller Interfaces", 330, 214,
                                {
                                    DlgLText("", PCUPHYS_IDC_OI_HEADING, 6, 6, 250, 8, SS_NOPREFIX),
                                    DlgLText("&Channel interfaces:", -1, 6, 20, 120, 8),
                                    DlgLText("New c&hannel order:", -1, 164, 20, 120, 8),
                                    DlgListBox(PCUPHYS_IDC_OI_CU_LEFT, 6, 30, 120, 76, list),
                                    DlgPushButton(">>", PCUPHYS_IDC_OI_CU_ADD, 132, 50, 26, 14, WS_TABSTOP),
                                    DlgPushButton("<<", PCUPHYS_IDC_OI_CU_REMOVE, 132, 70, 26, 14, WS_TABSTOP),
                                    DlgListBox(PCUPHYS_IDC_OI_CU_RIGHT, 164, 30, 160, 76, list),
                                    DlgLText("&Device interfaces:", -1, 6, 112, 120, 8),
                                    DlgLText("New d&evice order:", -1, 164, 112, 120, 8),
                                    DlgListBox(PCUPHYS_IDC_OI_DEV_LEFT, 6, 122, 120, 68, list),
                                    DlgPushButton(">>", PCUPHYS_IDC_OI_DEV_ADD, 132, 138, 26, 14, WS_TABSTOP),
                                    DlgPushButton("<<", PCUPHYS_IDC_OI_DEV_REMOVE, 132, 158, 26, 14, WS_TABSTOP),
                                    DlgListBox(PCUPHYS_IDC_OI_DEV_RIGHT, 164, 122, 160, 68, list),
                                },
                                DlgButtonRow{6, 196, 56, true});
}

} // namespace
} // namespace orderints

INT_PTR pcuphys_orderInterfacesProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        if (dlg_mayOpen(dialog) == 0) {
            EndDialog(dialog, 0);
            return TRUE;
        }
        // lParam carries the segment whose interfaces are ordered.
        orderints::initialise(dialog, reinterpret_cast<tagSEGMENT*>(lParam));
        return FALSE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            orderints::commit(dialog);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, 0);
            return TRUE;
        case IDC_DIALOG_HELP:
            main_showHelp(HH_HELP_CONTEXT, PCUPHYS_ORDER_HELP);
            return TRUE;
        default:
            return orderints::onCommand(dialog, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
        }
    case WM_DESTROY:
        // Drops the record pointers with the dialog, so none are held after the model changes. The
        // control ids in each side stay for the next opening.
        for (auto& side : orderints::g_order.sides)
            side.positions.clear();
        return FALSE;
    default:
        return FALSE;
    }
}

void ctrlstruct_registerOrderTemplate(HINSTANCE module)
{
    plat_registerDialog(module, orderints::orderTemplate());
}
