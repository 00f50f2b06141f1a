// A string's interfaces: their list text, NUMBER_OF_STRING_INTERFACES (how
// many, refused while a connected one would go) and ORDER_STRING_INTERFACES
// (the connections moved to other positions, each position keeping its
// label), each change in a unit of work of its own.
#include <cstdio>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/gen.h"
#include "di/hiterat.h"
#include "di/hos.h"
#include "di/objname.h"
#include "di/stringtp.h"
#include "main/ctrl/strdialogs.h"
#include "main/dlgtemplate.h"
#include "main/uow.h"
#include "main/windialog.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oclcpp.h"
#include "objs/recordcheck.h"
#include "objs/records_host.h"
#include "objs/vla.h"
#include "strsmall.h"
#include "typedcount.h"

namespace {

constexpr char kCountNotValid[] = "Number of string interfaces must be a valid integer greater than zero";
constexpr char kNotAllMoved[] =
    "Some String Interfaces have not been processed.\r\nMove all String Interfaces to the right column, or Cancel.";
constexpr char kOrderUnit[] = "changes to String Interface order";

// Wraps the buffer call below for the dialogs; text longer than the buffer is cut.
std::string hosIntText(const tagHOSINT* hosInt, uint16_t flags)
{
    char text[RINGSTRING_SIZE] = {};
    hosInt_listboxText(hosInt, text, sizeof text, flags);
    return text;
}

// Offers the counts the string type allows and takes a typed one as well, so the typed value is
// checked in full on OK. The dialog closes only when the unit of work has ended well; after a
// refusal it stays open for another try.
class HosIntCountDialog : public WinDialog {
public:
    explicit HosIntCountDialog(tagHOS* hos) : WinDialog(DEVCRE_HOSINT_COUNT_HELP, 1), hos_(hos) {}

protected:
    BOOL onInitDialog(HWND) override
    {
        SetDlgItemText(hwnd, DEVCRE_IDC_HI_HEADING, strsmall_name(hos_).c_str());
        OclTemplate<void> allowed(8);
        stringtp_getAllowedHosInts(hos_->lpStringType, allowed.getOclRef());
        for (int32_t i = 0; i < allowed.size(); ++i) {
            // The set holds plain numbers in its pointer slots, so the pointer value itself is the
            // count to show.
            const std::string text = std::to_string(reinterpret_cast<intptr_t>(allowed.at(i)));
            SendDlgItemMessage(hwnd, DEVCRE_IDC_HI_COUNT, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        }
        // Puts the present count in the edit part, whether or not it is among the allowed ones in
        // the list.
        SetDlgItemText(hwnd, DEVCRE_IDC_HI_COUNT, std::to_string(vla_size(hos_->vlaHosInts)).c_str());
        return TRUE;
    }
    LRESULT onOK() override
    {
        // The unit is open before the count is read, so the refusal path below has to back it out
        // before returning.
        if (!uow_start(__FILE_NAME__, __LINE__))
            return 0;
        const uint32_t count = typedcount_read(hwnd, DEVCRE_IDC_HI_COUNT);
        const std::string refusal = refusalOf(count);
        if (!refusal.empty()) {
            gen_messageWarning(refusal.c_str());
            uow_backout();
            return 0;
        }
        hos_changeNumberOfHosInts(hos_, static_cast<int32_t>(count), hwnd);
        uow_markForBuild();
        if (uow_end(RingString(MSGID_CHANGE_NUMBER_OF_STRING_INTERFACES)))
            EndDialog(hwnd, 1);
        return 0;
    }

private:
    // Gives the text of the first rule the count breaks, or an empty string when it may be
    // applied. The range is settled first, then the two-headed rule, and the connections last.
    std::string refusalOf(uint32_t count) const
    {
        char text[RINGSTRING_SIZE] = {};
        const auto maximum = static_cast<uint32_t>(stringtp_getMaxHosInts(hos_->lpStringType));
        if (count == 0)
            return kCountNotValid;
        if (count > maximum) {
            std::snprintf(text, sizeof text, RingString(MSGID_NUMBER_OF_STRING_INTERFACES_MAY),
                          static_cast<int>(maximum));
            return text;
        }
        if (hos_->lpStringType->lTwoHeaded != 0 && count < 2)
            return RingString(MSGID_NUMBER_OF_STRING_INTERFACES_MUST);
        const std::vector<tagHOSINT*> all = strsmall_interfaces(hos_);
        // Walks down over just the interfaces that would go. With 4 interfaces and a count of 2 it
        // looks at numbers 4 and 3; if both are connected, number 4 is named. A count equal to or
        // above the present one skips the loop, so growing is not refused here.
        for (size_t i = all.size(); i > count; --i) {
            if (all[i - 1]->lpDevInt == nullptr)
                continue;
            std::snprintf(text, sizeof text, RingString(MSGID_STRING_INTERFACE_NUMBER_IS_CONNECTED),
                          static_cast<int>(i), static_cast<int>(i));
            return text;
        }
        return {};
    }

    tagHOS* hos_;
};

// The two list boxes are the working state: each interface sits in exactly one of them, with its
// pointer as item data, and add and remove carry it across. The string itself is untouched until
// onOK hands the new list's order to the model.
class HosIntOrderDialog : public WinDialog {
public:
    // The starting order is copied before the dialog opens and stays fixed, because positionText
    // takes the position labels from it while the rows move about.
    explicit HosIntOrderDialog(tagHOS* hos)
        : WinDialog(DEVCRE_HOSINT_ORDER_HELP, 1), hos_(hos), start_(strsmall_interfaces(hos))
    {
    }
    // Tells a real change from a dialog closed by OK with nothing moved, which doModal's result
    // alone would not show.
    bool reordered() const { return reordered_; }

protected:
    BOOL onInitDialog(HWND) override
    {
        SetDlgItemText(hwnd, DEVCRE_IDC_HI_HEADING, strsmall_name(hos_).c_str());
        gen_cmdisable(hwnd, DEVCRE_IDC_HI_ADD);
        gen_cmdisable(hwnd, DEVCRE_IDC_HI_REMOVE);
        for (tagHOSINT* hosInt : start_)
            append(DEVCRE_IDC_HI_CURRENT, hosIntText(hosInt, HOSINT_TEXT_NAME | HOSINT_TEXT_CONNECTION), hosInt);
        // A string without interfaces leaves both buttons disabled.
        if (!start_.empty()) {
            SendDlgItemMessage(hwnd, DEVCRE_IDC_HI_CURRENT, LB_SETCURSEL, 0, 0);
            gen_cmenable(hwnd, DEVCRE_IDC_HI_ADD);
        }
        SetFocus(GetDlgItem(hwnd, DEVCRE_IDC_HI_CURRENT));
        // FALSE, by the WM_INITDIALOG convention, keeps the focus set above; TRUE would let
        // Windows choose the control.
        return FALSE;
    }
    // Returns 1 for what it handled and 0 for the rest. A double click moves the row the same way
    // as the button beside the list, but only when a row is selected.
    LRESULT onCommand(int id, HWND, int code) override
    {
        const bool list = id == DEVCRE_IDC_HI_CURRENT || id == DEVCRE_IDC_HI_NEW;
        if (list && code == LBN_SELCHANGE)
            selected(id);
        else if (list && code == LBN_DBLCLK && selection(id) >= 0)
            id == DEVCRE_IDC_HI_CURRENT ? add() : remove();
        else if (id == DEVCRE_IDC_HI_ADD && code == BN_CLICKED)
            add();
        else if (id == DEVCRE_IDC_HI_REMOVE && code == BN_CLICKED)
            remove();
        else
            return 0;
        return 1;
    }
    LRESULT onOK() override;

private:
    // LB_GETCURSEL gives LB_ERR, which is -1, when no row is selected; callers test for a negative
    // value.
    int selection(int id) const { return static_cast<int>(SendDlgItemMessage(hwnd, id, LB_GETCURSEL, 0, 0)); }
    int count(int id) const { return static_cast<int>(SendDlgItemMessage(hwnd, id, LB_GETCOUNT, 0, 0)); }
    tagHOSINT* at(int id, int row) const
    {
        return reinterpret_cast<tagHOSINT*>(SendDlgItemMessage(hwnd, id, LB_GETITEMDATA, static_cast<WPARAM>(row), 0));
    }
    // Returns the new item's row, which add and remove then select.
    int append(int id, const std::string& text, tagHOSINT* hosInt)
    {
        return static_cast<int>(gen_addListboxItemWithData(hwnd, id, text.c_str(), reinterpret_cast<LPARAM>(hosInt)));
    }
    // The label of the position at the start, with the connection that
    // moves there.
    std::string positionText(int position, const tagHOSINT* moved) const
    {
        // Joins two interfaces in one text. If the third interface is moved first, row 0 shows the
        // first one's name with the third one's connection.
        return hosIntText(start_[static_cast<size_t>(position)], HOSINT_TEXT_NAME) +
               hosIntText(moved, HOSINT_TEXT_CONNECTION);
    }
    // One list's selection enables its button; the other's goes.
    void selected(int id)
    {
        const int other = id == DEVCRE_IDC_HI_CURRENT ? DEVCRE_IDC_HI_NEW : DEVCRE_IDC_HI_CURRENT;
        // A row of -1 clears the selection. LB_SETCURSEL sends no LBN_SELCHANGE, so this does not
        // come back through onCommand.
        SendDlgItemMessage(hwnd, other, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        gen_cmenable(hwnd, id == DEVCRE_IDC_HI_CURRENT ? DEVCRE_IDC_HI_ADD : DEVCRE_IDC_HI_REMOVE);
        gen_cmdisable(hwnd, id == DEVCRE_IDC_HI_CURRENT ? DEVCRE_IDC_HI_REMOVE : DEVCRE_IDC_HI_ADD);
    }
    void add();
    void remove();

    tagHOS* hos_;
    std::vector<tagHOSINT*> start_;
    bool reordered_ = false;
};

// Moves the selected row to the end of the new list and leaves it selected there, so that a Remove
// can undo it at once.
void HosIntOrderDialog::add()
{
    const int row = selection(DEVCRE_IDC_HI_CURRENT);
    if (row < 0)
        return;
    // The pointer has to be fetched before the row is deleted, since the item data goes with the
    // row.
    tagHOSINT* hosInt = at(DEVCRE_IDC_HI_CURRENT, row);
    SendDlgItemMessage(hwnd, DEVCRE_IDC_HI_CURRENT, LB_DELETESTRING, static_cast<WPARAM>(row), 0);
    // The count before the append is the position the interface will take: with two rows there it
    // is 2, so the row gets the label of start_[2]. It stays below start_.size(), as the interface
    // being moved is not yet in the new list.
    const int added = append(DEVCRE_IDC_HI_NEW, positionText(count(DEVCRE_IDC_HI_NEW), hosInt), hosInt);
    SendDlgItemMessage(hwnd, DEVCRE_IDC_HI_NEW, LB_SETCURSEL, static_cast<WPARAM>(added), 0);
    selected(DEVCRE_IDC_HI_NEW);
}

// Takes a row back out of the new list and renumbers the ones after it, which have each moved up
// one position and would otherwise show the label of their old place.
void HosIntOrderDialog::remove()
{
    const int row = selection(DEVCRE_IDC_HI_NEW);
    if (row < 0)
        return;
    tagHOSINT* hosInt = at(DEVCRE_IDC_HI_NEW, row);
    SendDlgItemMessage(hwnd, DEVCRE_IDC_HI_NEW, LB_DELETESTRING, static_cast<WPARAM>(row), 0);
    // With rows 0 to 2 and row 1 removed, the former row 2 is now row 1 and is rebuilt with the
    // label of start_[1]. Each pass deletes one row and inserts one, so the count is the same at
    // every test.
    for (int later = row; later < count(DEVCRE_IDC_HI_NEW); ++later) {
        tagHOSINT* moved = at(DEVCRE_IDC_HI_NEW, later);
        // A list box has no message to change an item's text, so the row is replaced.
        SendDlgItemMessage(hwnd, DEVCRE_IDC_HI_NEW, LB_DELETESTRING, static_cast<WPARAM>(later), 0);
        SendDlgItemMessage(hwnd, DEVCRE_IDC_HI_NEW, LB_INSERTSTRING, static_cast<WPARAM>(later),
                           reinterpret_cast<LPARAM>(positionText(later, moved).c_str()));
        // The inserted row starts without its pointer; at() and onOK need it set again.
        SendDlgItemMessage(hwnd, DEVCRE_IDC_HI_NEW, LB_SETITEMDATA, static_cast<WPARAM>(later),
                           reinterpret_cast<LPARAM>(moved));
    }
    // The interface goes to the end of the current list, not back to its old place, and shows its
    // own name and connection again. The order of that list does not matter to onOK.
    const int added =
        append(DEVCRE_IDC_HI_CURRENT, hosIntText(hosInt, HOSINT_TEXT_NAME | HOSINT_TEXT_CONNECTION), hosInt);
    SendDlgItemMessage(hwnd, DEVCRE_IDC_HI_CURRENT, LB_SETCURSEL, static_cast<WPARAM>(added), 0);
    selected(DEVCRE_IDC_HI_CURRENT);
}

// Accepts all or nothing: no row moved closes without a unit of work, some moved is refused, and
// all moved is applied. An empty string has no rows to move and so takes the first way out.
LRESULT HosIntOrderDialog::onOK()
{
    const int moved = count(DEVCRE_IDC_HI_NEW);
    if (moved == 0) {
        EndDialog(hwnd, 1);
        return 0;
    }
    if (moved != static_cast<int>(start_.size())) {
        gen_messageError(kNotAllMoved);
        return 0;
    }
    if (!uow_start(__FILE_NAME__, __LINE__))
        return 0;
    OclTemplate<tagHOSINT> order(moved);
    // Row order is the new order, so the pointer in row 0 comes first in the set.
    for (int row = 0; row < moved; ++row)
        order.add(at(DEVCRE_IDC_HI_NEW, row));
    // On 0 the unit is backed out and the dialog stays open, with both lists as the user left
    // them.
    if (hos_reorderHosInts(hos_, order.getOcl()) == 0) {
        uow_backout();
        return 0;
    }
    uow_markForBuild();
    if (uow_end(kOrderUnit)) {
        // Set only after the unit has ended well, so the caller is not told of a reordering that
        // failed.
        reordered_ = true;
        EndDialog(hwnd, 1);
    }
    return 0;
}

PlatDialog countTemplate()
{
    // The heading is empty here and filled by onInitDialog; SS_NOPREFIX shows an ampersand in a
    // string's name as it is. CBS_DROPDOWN gives the combo box an edit field, which is why onOK
    // must check what was typed.
    return dlgtemplate_standard(
        DEVCRE_HOSINT_COUNT_DIALOG, "Number of String Interfaces", 200, 70,
        {
            DlgLText("", DEVCRE_IDC_HI_HEADING, 6, 6, 188, 8, SS_NOPREFIX),
            DlgLText("String &Interfaces:", -1, 6, 24, 70, 8),
            DlgComboBox(DEVCRE_IDC_HI_COUNT, 80, 22, 50, 80, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP),
        },
        DlgButtonRow{16, 48, 58, true});
}

PlatDialog orderTemplate()
{
    // LBS_NOTIFY is needed for the selection and double-click codes that onCommand acts on.
    // LBS_SORT must stay out: rows stand for positions, and sorting would break the link between
    // row and label.
    constexpr DWORD list = LBS_NOTIFY | WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP;
    return dlgtemplate_standard(DEVCRE_HOSINT_ORDER_DIALOG, "Order String Interfaces", 340, 140,
                                {
                                    DlgLText("", DEVCRE_IDC_HI_HEADING, 6, 6, 328, 8, SS_NOPREFIX),
                                    DlgLText("&Current order:", -1, 6, 20, 130, 8),
                                    DlgListBox(DEVCRE_IDC_HI_CURRENT, 6, 30, 136, 80, list),
                                    DlgPushButton("Add >>", DEVCRE_IDC_HI_ADD, 146, 48, 48, 14, WS_TABSTOP),
                                    DlgPushButton("<< Remove", DEVCRE_IDC_HI_REMOVE, 146, 68, 48, 14, WS_TABSTOP),
                                    DlgLText("&New order:", -1, 198, 20, 130, 8),
                                    DlgListBox(DEVCRE_IDC_HI_NEW, 198, 30, 136, 80, list),
                                },
                                DlgButtonRow{86, 118, 58, true});
}

} // namespace

void strints_registerTemplates(HINSTANCE module)
{
    plat_registerDialog(module, countTemplate());
    plat_registerDialog(module, orderTemplate());
}

int32_t devcre_changeHosIntCount(HWND owner, tagHOS* hos)
{
    RECORD_CHECK(hos, TYPE_HOS);
    HosIntCountDialog dialog(hos);
    return dialog.doModal(owner, DEVCRE_HOSINT_COUNT_DIALOG) ? 1 : 0;
}

int32_t devcre_orderHosInts(HWND owner, tagHOS* hos)
{
    RECORD_CHECK(hos, TYPE_HOS);
    HosIntOrderDialog dialog(hos);
    dialog.doModal(owner, DEVCRE_HOSINT_ORDER_DIALOG);
    // OK with nothing moved ends the dialog too, and changes nothing.
    return dialog.reordered() ? 1 : 0;
}

// Builds the text from the parts asked for by the flags. With both, a connected interface reads as
// its name, " on ", the controller's name and the reached numbers in brackets, as in "(0300
// 0301)"; an unconnected one ends in " Not connected".
char* hosInt_listboxText(const tagHOSINT* hosInt, char* buffer, size_t size, uint16_t flags)
{
    RECORD_CHECK(hosInt, TYPE_HOSINT);
    std::string text;
    if ((flags & HOSINT_TEXT_NAME) != 0) {
        char name[RINGSTRING_SIZE] = {};
        shortNameObjectBarText(hosInt, name, sizeof name);
        text += name;
    }
    if ((flags & HOSINT_TEXT_CONNECTION) != 0 && hosInt->lpDevInt == nullptr) {
        text += " Not connected";
    } else if ((flags & HOSINT_TEXT_CONNECTION) != 0) {
        char name[RINGSTRING_SIZE] = {};
        nameObjectBarText(devInt_getController(hosInt->lpDevInt), name, sizeof name);
        text += std::string(" on ") + name;
        OclTemplate<tagHCU> reached(8);
        devInt_HCuComSet(hosInt->lpDevInt, reached.getOclRef());
        std::string numbers;
        for (const tagHCU* hcu : reached.toVector()) {
            char number[16] = {};
            // At least four hexadecimal digits with leading zeros: 0x3A0 gives "03A0".
            std::snprintf(number, sizeof number, "%04lX", static_cast<unsigned long>(hcu->ulCuNumber));
            numbers += (numbers.empty() ? "" : " ") + std::string(number);
        }
        // With nothing reached, the brackets are left out altogether.
        if (!numbers.empty())
            text += " (" + numbers + ")";
    }
    // lstrcpyn cuts the text to size - 1 characters and ends it with a null. With a size of 0
    // there is no room even for that, so the buffer is left alone.
    if (size > 0)
        lstrcpyn(buffer, text.c_str(), static_cast<int>(size));
    return buffer;
}
