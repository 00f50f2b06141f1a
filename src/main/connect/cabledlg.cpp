/*
 * Lets the user assign, redefine or remove the cable at one cable end. The dialog fills its fields
 * from the end's cable, or from the values of the last saved one, and picking an unused cable
 * fills them again. Nothing is written until OK: the input is checked first, then the end and the
 * cable are saved for undo and changed. The last values live in one shared variable that outlasts
 * the dialog. cabledlg_editCable can wrap the whole run in its own unit of work, which is backed
 * out when the dialog does not succeed.
 */
#include "main/connect/cabledlg.h"

#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/msgbox.h>
#include <plat/res.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/cable.h"
#include "di/cmint.h"
#include "di/gen.h"
#include "main/dlgtemplate.h"
#include "main/headerlistview.h"
#include "main/mainlib.h"
#include "main/uow.h"
#include "main/windialog.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/ocl.h"
#include "objs/oglobals.h"
#include "objs/undo.h"
#include "objs/util.h"
#include "objs/utilwin.h"

namespace {

constexpr char TYPE_MUST_BE_FIBER[] = "Cable type must be fiber.";
constexpr char TYPE_MAY_NOT_BE_FIBER[] = "Cable type may not be fiber.";
constexpr char ID_CANNOT_BE_BLANK[] =
    "Cable ID cannot be blank when a length, type, comment, or db Loss value has been "
    "specified.\r\n\r\nIf you wish to remove the cable assignment, click 'Clear'.";
// The limit is itself a legal loss; the message text and the range check both use this constant.
constexpr long ASSIGN_LOSS_LIMIT = 9999;
constexpr int32_t ASSIGN_WAIT_CURSOR = 32514;
constexpr int32_t ASSIGN_LIST_ROOM = 32;
// Kept cables of all three families.
constexpr uint32_t ASSIGN_KEPT_CABLES = CABLE_SET_KEPT | CABLE_SET_PARALLEL | CABLE_SET_JUMPERS | CABLE_SET_TRUNKS;
// Bit 0 of a cable end's flags prefers a trunk among the fibre types.
constexpr uint16_t CMINT_TRUNK_PREFERRED = 0x0001;
// The sort field of the label in the unused-cable list.
constexpr int32_t ASSIGN_LABEL_FIELD = 0;

// These sizes count the terminating zero, so 17 lets the user type 16 characters.
constexpr int ASSIGN_LABEL_SIZE = 17;
constexpr int ASSIGN_LENGTH_SIZE = 6;
constexpr int ASSIGN_COMMENT_SIZE = 33;
constexpr int ASSIGN_LOSS_SIZE = 256;

struct CableTypeEntry {
    int16_t code;
    const char* text;
};

// The code travels as the combo item's data and is how selectType finds an entry, so codes must be
// unique within a table while the order is free.
constexpr CableTypeEntry kFiberTypes[] = {
    {CABLE_MM_JUMPER, "Multi Mode Jumper"},
    {CABLE_SM_JUMPER, "Single Mode Jumper"},
    {CABLE_MM_TRUNK, "Multi Mode Trunk"},
    {CABLE_SM_TRUNK, "Single Mode Trunk"},
};
constexpr CableTypeEntry kParallelTypes[] = {
    {5, "Gray Full Pop"}, {6, "Gray Partial Pop"}, {7, "Blue Full Pop"}, {8, "Blue Partial Pop"}, {9, "Bidirectional"},
};
// Must be a code of kParallelTypes; otherwise selectType finds nothing and the box opens empty,
// which OK would take as a request to remove the cable.
constexpr int16_t DEFAULT_PARALLEL_TYPE = 7;

// Written on each OK that saves a cable, and read when a later dialog opens on an end without one.
CableRemembered g_remembered;

// The last active popup is the owner, so with the assign dialog open the message belongs to that
// dialog and not to the main window behind it.
void informCable(const std::string& text)
{
    int pressed = 0;
    gen_messageBox(&pressed, GetLastActivePopup(main_getMainHwnd()), text.c_str(), main_getCaption(),
                   MB_OK | MB_ICONINFORMATION);
}

std::string cableTypeListText(const tagCABLE* cable)
{
    char text[RINGSTRING_SIZE] = {};
    cable_listText(cable, text, sizeof text, CABLE_TEXT_TYPE);
    return text;
}

// Asks before a cable's length or type changes; true only for Yes.
bool confirmRedefinition(const std::string& label, const tagCABLE* cable)
{
    const std::string question = "Cable " + label + " is already defined as " + cable->szLength + " " +
                                 cableTypeListText(cable) +
                                 " cable.\r\n\r\nAre you sure you wish to change description of the existing cable?";
    int pressed = 0;
    // The second button, No, is the default, so a hasty Enter leaves the existing cable as it is.
    gen_messageBox(&pressed, GetLastActivePopup(main_getMainHwnd()), question.c_str(), main_getCaption(),
                   MB_YESNOCANCEL | MB_ICONERROR | MB_DEFBUTTON2);
    return pressed == IDYES;
}

// A cable whose non-empty length differs from the typed one, or whose type
// differs from the chosen one, is only redefined when the user agrees.
bool redefinitionAgreed(const std::string& label, const tagCABLE* cable, const std::string& length, int16_t type)
{
    // A cable stored without a length can be given one freely. With "50" stored, typing "50"
    // raises no question, but "60" or an emptied field does.
    const bool lengthChanges = cable->szLength[0] != '\0' && length != cable->szLength;
    if (!lengthChanges && cable->sCableType == type)
        return true;
    return confirmRedefinition(label, cable);
}

class AssignCableDialog : public WinDialog {
public:
    AssignCableDialog(tagCMINT* end, bool remember) : WinDialog(CABLEEDIT_HELP, 0), end_(end), remember_(remember) {}

protected:
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    LRESULT onOK() override;

private:
    bool serial() const { return cmInt_isSerial(end_); }
    // Interface type 5 is offered, and takes, the fibre types too.
    bool fiberOffered() const { return serial() || cmInt_isType(end_, INTTYPE_INTERNAL); }
    void fillTypes();
    bool selectType(int16_t code);
    int16_t selectedType() const;
    void showLosses(const tagCABLE* cable);
    void showCable(const tagCABLE* cable);
    void showRemembered();
    void setPermanenceBox();
    void loadUnusedCables();
    void takeSelectedCable();
    void clearListSelection();
    void typed(int id);
    void clear();
    std::string itemText(int id, int size) const;
    // The loss of the edit, or false after its message.
    bool readLoss(int id, const char* name, float& loss);
    void finish();
    void remember(const tagCABLE* cable);

    // Not owned; it must stay valid while the dialog runs.
    tagCMINT* end_;
    // Governs just the filling of the fields at the start; OK stores the values for next time
    // either way.
    bool remember_;
    // Null until the list is loaded, which onCommand uses as the sign that the dialog is still
    // being set up.
    ObjectListView<tagCABLE*>* list_ = nullptr;
    // The type shown once setup is over. OK compares against it to tell whether the user chose
    // another type without giving an ID.
    int16_t initialType_ = 0;
    // True while takeSelectedCable writes the fields, so that those changes are not mistaken for
    // typing.
    bool suppress_ = false;
};

// Offers one family of types and preselects a default. For fibre, bit 0 of the end's flags
// decides: 0x0003 gives the multi mode trunk, 0x0002 the multi mode jumper.
void AssignCableDialog::fillTypes()
{
    const bool fiber = fiberOffered();
    const CableTypeEntry* first = fiber ? kFiberTypes : kParallelTypes;
    const size_t count = fiber ? std::size(kFiberTypes) : std::size(kParallelTypes);
    for (size_t i = 0; i < count; ++i)
        gen_addComboItemWithData(hwnd, CABLEEDIT_IDC_TYPE, first[i].text, first[i].code);
    if (!fiber)
        selectType(DEFAULT_PARALLEL_TYPE);
    else
        selectType((end_->wCmIntFlags & CMINT_TRUNK_PREFERRED) != 0 ? CABLE_MM_TRUNK : CABLE_MM_JUMPER);
}

// When no item has the code, the current choice stays. onInitDialog leans on this: a cable type
// outside the offered family leaves the default of fillTypes in place. Setting the selection by
// message sends no CBN_SELCHANGE, so the list selection is not dropped.
bool AssignCableDialog::selectType(int16_t code)
{
    const auto count = static_cast<int>(SendDlgItemMessage(hwnd, CABLEEDIT_IDC_TYPE, CB_GETCOUNT, 0, 0));
    for (int i = count - 1; i >= 0; --i)
        if (SendDlgItemMessage(hwnd, CABLEEDIT_IDC_TYPE, CB_GETITEMDATA, i, 0) == code) {
            SendDlgItemMessage(hwnd, CABLEEDIT_IDC_TYPE, CB_SETCURSEL, i, 0);
            return true;
        }
    return false;
}

// Gives 0 when nothing is selected.
int16_t AssignCableDialog::selectedType() const
{
    LPARAM code = 0;
    if (gen_comboGetCurSelData(hwnd, CABLEEDIT_IDC_TYPE, &code) == 0)
        return 0;
    return static_cast<int16_t>(code);
}

// A null cable shows both losses as the "none" text. Ends that are not serial keep their fields
// empty, as losses do not apply to them.
void AssignCableDialog::showLosses(const tagCABLE* cable)
{
    if (!serial())
        return;
    SetDlgItemText(hwnd, CABLEEDIT_IDC_LOSS_A,
                   cable_lossText(cable != nullptr ? cable->fLossA : 0, RingString(MSGID_N)).c_str());
    SetDlgItemText(hwnd, CABLEEDIT_IDC_LOSS_B,
                   cable_lossText(cable != nullptr ? cable->fLossB : 0, RingString(MSGID_N)).c_str());
}

// The type is left to the caller, which follows up with selectType.
void AssignCableDialog::showCable(const tagCABLE* cable)
{
    SetDlgItemText(hwnd, CABLEEDIT_IDC_ID, cable->szName);
    SetDlgItemText(hwnd, CABLEEDIT_IDC_LENGTH, cable->szLength);
    SetDlgItemText(hwnd, CABLEEDIT_IDC_COMMENT, cable->szComment);
    showLosses(cable);
}

void AssignCableDialog::showRemembered()
{
    const CableRemembered& last = g_remembered;
    SetDlgItemText(hwnd, CABLEEDIT_IDC_ID, last.label.c_str());
    SetDlgItemText(hwnd, CABLEEDIT_IDC_LENGTH, last.length.c_str());
    SetDlgItemText(hwnd, CABLEEDIT_IDC_COMMENT, last.comment.c_str());
    selectType(last.type);
    // Typing replaces only what follows the last slash of a remembered ID.
    const size_t slash = last.label.rfind('/');
    // With "A/B/12" the last slash is at index 3, so characters 4 to 6 are selected and typing
    // replaces "12". An ID without a slash, or ending in one, gets no selection.
    if (slash != std::string::npos && slash + 1 < last.label.size())
        SendDlgItemMessage(hwnd, CABLEEDIT_IDC_ID, EM_SETSEL, slash + 1, static_cast<LPARAM>(last.label.size()));
}

void AssignCableDialog::setPermanenceBox()
{
    // The box shows the true state even where it is disabled below. finish reads it back
    // regardless, so a disabled box writes the same value again.
    CheckDlgButton(hwnd, CABLEEDIT_IDC_PERMANENT, cmInt_isConnectionPermanent(end_) ? BST_CHECKED : BST_UNCHECKED);
    const tagHEADER* upper = cmInt_superObj(end_);
    // The end may have no superior object, hence the null test before the converter check.
    if (!serial() || physObj_isConverter(end_) || (upper != nullptr && physObj_isConverter(upper)))
        EnableWindow(GetDlgItem(hwnd, CABLEEDIT_IDC_PERMANENT), FALSE);
}

void AssignCableDialog::loadUnusedCables()
{
    OCL set = ocl_new(ASSIGN_LIST_ROOM);
    const int32_t count = cable_getFilteredSet(ASSIGN_KEPT_CABLES, &set);
    std::vector<tagCABLE*> cables;
    cables.reserve(static_cast<size_t>(count));
    // The pointers are copied out before the set is deleted, and the list view works from the
    // vector.
    for (int32_t i = 0; i < count; ++i)
        cables.push_back(reinterpret_cast<tagCABLE*>(ocl_at(set, i)));
    ocl_del(set);
    auto* list = dynamic_cast<ObjectListView<tagCABLE*>*>(WinControl::fromHwnd(GetDlgItem(hwnd, CABLEEDIT_IDC_UNUSED)));
    if (list == nullptr)
        throw DialogException("the unused-cable list is not a cable list view");
    list->init(CABLEEDIT_LIST_NAME, cables, false);
    // Set last, so that notifications arriving while the list is being filled still find null and
    // go to the base class.
    list_ = list;
}

BOOL AssignCableDialog::onInitDialog(HWND focusControl)
{
    WinDialog::onInitDialog(focusControl);
    ScopedCursor wait(ASSIGN_WAIT_CURSOR);
    SendDlgItemMessage(hwnd, CABLEEDIT_IDC_ID, EM_LIMITTEXT, ASSIGN_LABEL_SIZE - 1, 0);
    SendDlgItemMessage(hwnd, CABLEEDIT_IDC_LENGTH, EM_LIMITTEXT, ASSIGN_LENGTH_SIZE - 1, 0);
    SendDlgItemMessage(hwnd, CABLEEDIT_IDC_LOSS_A, EM_LIMITTEXT, 8, 0);
    SendDlgItemMessage(hwnd, CABLEEDIT_IDC_LOSS_B, EM_LIMITTEXT, 8, 0);
    SendDlgItemMessage(hwnd, CABLEEDIT_IDC_COMMENT, EM_LIMITTEXT, ASSIGN_COMMENT_SIZE - 1, 0);
    SetFocus(GetDlgItem(hwnd, CABLEEDIT_IDC_ID));
    char connection[RINGSTRING_SIZE] = {};
    cable_connection(end_, connection, sizeof connection);
    SetDlgItemText(hwnd, CABLEEDIT_IDC_CONNECTION, connection);
    // The types must be in the box before a cable's or remembered type can be selected.
    fillTypes();
    if (!serial())
        for (int id :
             {CABLEEDIT_IDC_LOSS_A, CABLEEDIT_IDC_LOSS_B, CABLEEDIT_IDC_LOSS_A_LABEL, CABLEEDIT_IDC_LOSS_B_LABEL})
            EnableWindow(GetDlgItem(hwnd, id), FALSE);
    // A cable already on the end takes precedence over remembered values. Losses are not among the
    // remembered values, so without a cable they start as "none".
    if (const tagCABLE* cable = end_->lpCable) {
        if (getInHouse() != 0)
            LOCALASSERT(cable->sCableType != 0);
        showCable(cable);
        selectType(cable->sCableType);
    } else {
        if (remember_)
            showRemembered();
        showLosses(nullptr);
    }
    setPermanenceBox();
    // Has to follow the selections above, so that a type preset by the dialog does not count as
    // the user's choice.
    initialType_ = selectedType();
    loadUnusedCables();
    suppress_ = false;
    // FALSE keeps the focus on the ID field, where it was put above.
    return FALSE;
}

// If the list reports this change, takeSelectedCable finds no single row and returns, so the typed
// text survives.
void AssignCableDialog::clearListSelection()
{
    list_->selectObjects({});
}

void AssignCableDialog::takeSelectedCable()
{
    const std::vector<tagCABLE*> chosen = list_->getSelectedObjects();
    if (chosen.size() != 1)
        return;
    // Setting an edit's text sends EN_CHANGE at once. Without the flag, typed would clear the very
    // selection being shown.
    suppress_ = true;
    showCable(chosen.front());
    selectType(chosen.front()->sCableType);
    suppress_ = false;
}

// Once the user edits a field, the values no longer describe the selected row, so the selection
// goes. Just the ID field also scrolls the list.
void AssignCableDialog::typed(int id)
{
    if (suppress_)
        return;
    clearListSelection();
    if (id != CABLEEDIT_IDC_ID)
        return;
    const FilterContext& context = list_->getFilterContext();
    // The scroll is a binary search by label, which needs the labels to be the first sort key in
    // ascending order; under another order the list stays where it is.
    if (context.getColumnCount() > 0 && context.getSortField(0) == ASSIGN_LABEL_FIELD && context.isSortAscending(0))
        cable_scrollListToLabel(*list_, itemText(CABLEEDIT_IDC_ID, ASSIGN_LABEL_SIZE));
}

// Writes nothing to the end yet. Leaving the type without a selection is what makes a following OK
// disconnect the cable.
void AssignCableDialog::clear()
{
    for (int id : {CABLEEDIT_IDC_ID, CABLEEDIT_IDC_LENGTH, CABLEEDIT_IDC_COMMENT})
        SetDlgItemText(hwnd, id, "");
    showLosses(nullptr);
    SendDlgItemMessage(hwnd, CABLEEDIT_IDC_TYPE, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

LRESULT AssignCableDialog::onCommand(int id, HWND controlWindow, int notificationCode)
{
    // Filling the fields during setup also raises change notifications, and the handlers below
    // would use the list before it exists.
    if (list_ == nullptr)
        return WinDialog::onCommand(id, controlWindow, notificationCode);
    switch (id) {
    case CABLEEDIT_IDC_UNUSED:
        // A double-click is sent on as the OK command, so it passes through the same checks as the
        // button.
        if (notificationCode == HLVN_DBLCLK)
            SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        else if (notificationCode == HLVN_SELCHANGE)
            takeSelectedCable();
        return 1;
    case CABLEEDIT_IDC_TYPE:
        if (notificationCode == CBN_SELCHANGE && !suppress_)
            clearListSelection();
        return 1;
    case CABLEEDIT_IDC_ID:
    case CABLEEDIT_IDC_LENGTH:
    case CABLEEDIT_IDC_COMMENT:
        if (notificationCode == EN_CHANGE)
            typed(id);
        return 1;
    case CABLEEDIT_IDC_IDS_IN_USE:
        cable_runCableIDsInUseDialog(hwnd);
        return 1;
    case CABLEEDIT_IDC_CLEAR:
        clear();
        return 1;
    case CABLEEDIT_IDC_COLUMNS:
        list_->chooseColumns();
        return 1;
    default:
        return WinDialog::onCommand(id, controlWindow, notificationCode);
    }
}

// The size includes the terminating zero; longer text is cut to size - 1 characters.
std::string AssignCableDialog::itemText(int id, int size) const
{
    std::vector<char> text(static_cast<size_t>(size), '\0');
    GetDlgItemText(hwnd, id, text.data(), size);
    return text.data();
}

bool AssignCableDialog::readLoss(int id, const char* name, float& loss)
{
    return cable_readLossField(
        hwnd, id, RingString(MSGID_N),
        std::string(name) + " must be a value between 0 and " + std::to_string(ASSIGN_LOSS_LIMIT) + ".", loss);
}

// Shared end of the disconnect and the save route, so the permanence setting is stored in both.
void AssignCableDialog::finish()
{
    cmInt_setConnectionPermanent(end_, IsDlgButtonChecked(hwnd, CABLEEDIT_IDC_PERMANENT) == BST_CHECKED);
    result = 1;
    EndDialog(hwnd, 1);
}

void AssignCableDialog::remember(const tagCABLE* cable)
{
    g_remembered = CableRemembered{cable->szName, cable->szLength, cable->szComment, cable->sCableType};
}

// Checks come first and return 1 with the dialog still open, leaving the end and its cable
// untouched. From undo_save onwards there is no more early return.
LRESULT AssignCableDialog::onOK()
{
    // No type selected means that the cable is to be removed; the other fields are then not even
    // read, whatever they contain.
    if (SendDlgItemMessage(hwnd, CABLEEDIT_IDC_TYPE, CB_GETCURSEL, 0, 0) == CB_ERR) {
        cable_disconnect(end_);
        finish();
        return 1;
    }
    std::string length = itemText(CABLEEDIT_IDC_LENGTH, ASSIGN_LENGTH_SIZE);
    const std::string comment = itemText(CABLEEDIT_IDC_COMMENT, ASSIGN_COMMENT_SIZE);
    const int16_t type = selectedType();
    const bool fiber = cableType_isSerial(type);
    // A serial end takes fibre types alone. A parallel end takes the other types alone, unless its
    // interface type is also offered fibre, in which case both families pass.
    if ((fiber && !fiberOffered()) || (!fiber && serial())) {
        informCable(fiber ? TYPE_MAY_NOT_BE_FIBER : TYPE_MUST_BE_FIBER);
        SetFocus(GetDlgItem(hwnd, CABLEEDIT_IDC_TYPE));
        return 1;
    }
    float lossA = 0;
    float lossB = 0;
    // readLoss has already shown its message and selected the field. For ends that are not serial
    // both losses stay 0.
    if (serial() &&
        (!readLoss(CABLEEDIT_IDC_LOSS_A, "Loss A", lossA) || !readLoss(CABLEEDIT_IDC_LOSS_B, "Loss B", lossB)))
        return 1;
    const std::string label = trim(itemText(CABLEEDIT_IDC_ID, ASSIGN_LABEL_SIZE));
    tagCABLE* present = end_->lpCable;
    tagCABLE* reused = nullptr;
    // True for an end without a cable and for a changed ID; an unchanged ID goes to the next
    // branch.
    if (!label.empty() && (present == nullptr || label != present->szName)) {
        // A cable joins one connection at a time, so an ID in use at another connection is refused
        // and that connection is named.
        if (const tagCMINT* other = cable_findCableUsed(label.c_str(), end_)) {
            char connection[RINGSTRING_SIZE] = {};
            cable_connection(other, connection, sizeof connection);
            informCable("Cable " + label + " is already assigned to connection\r\n" + connection + ".");
            gen_selectField(hwnd, CABLEEDIT_IDC_ID);
            return 1;
        }
        // A cable known by this label is taken over instead of creating a second one with the same
        // name.
        reused = cable_findCableLIFO(label.c_str());
        if (reused != nullptr) {
            // A blank length means "as stored" here: with "50" on the cable it becomes "50", and a
            // redefinition question can then come from the type alone.
            if (length.empty())
                length = reused->szLength;
            if (!redefinitionAgreed(label, reused, length, type))
                return 1;
        }
    } else if (!label.empty()) {
        // present cannot be null here, since a non-empty label fails the first condition just when
        // the end has a cable of that name.
        if (!redefinitionAgreed(label, present, length, type))
            return 1;
    } else if (type != initialType_ || !length.empty() || !comment.empty() || lossA != 0 || lossB != 0) {
        // A blank ID passes when the type is as it was at the start and the other fields are
        // empty; then the permanence setting is all that finish changes.
        informCable(ID_CANNOT_BE_BLANK);
        gen_selectField(hwnd, CABLEEDIT_IDC_ID);
        return 1;
    }
    // The end is saved before its cable link can change, as undo needs the state from before.
    undo_save(&end_->hdr);
    if (reused != nullptr) {
        // The old cable has to leave the end before the found one is put on it.
        cable_disconnect(end_);
        cable_assign(reused, end_);
    }
    if (!label.empty()) {
        // Read again rather than taken from present, because the assignment above may have
        // replaced it. If the end has cable "A1" and the user types an unknown "A2", nothing was
        // reassigned, so the existing record is renamed to "A2" and no new cable is made.
        tagCABLE* cable = end_->lpCable;
        if (cable != nullptr) {
            undo_save(&cable->hdr);
            lstrcpyn(cable->szName, label.c_str(), sizeof cable->szName);
            lstrcpyn(cable->szLength, length.c_str(), sizeof cable->szLength);
            cable->sCableType = type;
        } else {
            cable = cable_saveNew(label.c_str(), type, length.c_str());
            cable_assign(cable, end_);
        }
        cable->fLossA = lossA;
        cable->fLossB = lossB;
        lstrcpyn(cable->szComment, comment.c_str(), sizeof cable->szComment);
        // Comes after the copies, so what is remembered is the text as it fits the cable's fields.
        remember(cable);
    }
    finish();
    return 1;
}

} // namespace

// A loss of 0 is shown as the given "none" text. A loss of 1.5 is first written as "1.500000",
// which util_trimTrail0 then edits in place. The longest float takes under 50 characters here, so
// the buffer is large enough.
std::string cable_lossText(float loss, const char* none)
{
    if (loss == 0)
        return none;
    char text[64] = {};
    std::snprintf(text, sizeof text, "%f", static_cast<double>(loss));
    util_trimTrail0(text);
    return text;
}

// Counterpart of cable_lossText: an empty field or the "none" text, in either case of letters,
// reads as 0, so an untouched field returns the value it showed. On false the message has been
// shown and the field selected, and loss may already hold the rejected number.
bool cable_readLossField(HWND dialog, int id, const char* none, const std::string& outOfRange, float& loss)
{
    loss = 0;
    char typed[ASSIGN_LOSS_SIZE] = {};
    GetDlgItemText(dialog, id, typed, sizeof typed);
    const std::string text = trimTrailing(typed);
    if (text.empty() || lstrcmpi(text.c_str(), none) == 0)
        return true;
    if (LPCSTR message = gen_validateFloat(text.c_str(), &loss)) {
        informCable(message);
        gen_selectField(dialog, id);
        return false;
    }
    // Both bounds are included: 0 and 9999 pass, 10000 does not.
    if (loss < 0 || loss > ASSIGN_LOSS_LIMIT) {
        informCable(outOfRange);
        gen_selectField(dialog, id);
        return false;
    }
    return true;
}

// The labels must ascend in lstrcmp order. For A1, B2, C3 and the text "B", the search tests B2
// and then A1 and returns row 1. "Z" lies past the end and gives the last row, 2.
int32_t cable_rowOfLabel(int32_t rows, const std::function<const char*(int32_t)>& labelAt, const std::string& label)
{
    // With no rows this returns 0 before labelAt is called.
    if (rows < 2 || label.empty())
        return 0;
    // The first row whose label is not less than the typed one.
    int32_t low = 0;
    int32_t high = rows;
    while (low < high) {
        const int32_t middle = low + (high - low) / 2;
        if (lstrcmp(labelAt(middle), label.c_str()) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low < rows ? low : rows - 1;
}

// A row without a cable is read as an empty label, so it sorts before typed text.
void cable_scrollListToLabel(ListView& list, const std::string& label)
{
    const int32_t row = cable_rowOfLabel(
        list.getItemCount(),
        [&](int32_t r) {
            const auto* cable = reinterpret_cast<const tagCABLE*>(list.getItemData(r));
            return cable != nullptr ? cable->szName : "";
        },
        label);
    list.setTopIndex(row);
}

// Refers to the live shared values, which change with the next cable saved.
const CableRemembered& cable_rememberedValues()
{
    return g_remembered;
}

void cable_forgetRememberedValues()
{
    g_remembered = CableRemembered{};
}

bool cable_runAssignCableDialog(HWND parent, void* cableEnd, bool remember)
{
    // The pointer arrives untyped, so this assertion must precede the cast to tagCMINT.
    LOCALASSERT(cmInt_isCableEnd(cableEnd));
    HeaderListView::registerWindowClasses();
    AssignCableDialog dialog(static_cast<tagCMINT*>(cableEnd), remember);
    return dialog.doModal(parent, CABLEEDIT_DIALOG);
}

// With ownUnit false the caller has to run and mark the unit of work itself. Otherwise the result
// is true just when the dialog succeeded and the unit ended well.
bool cabledlg_editCable(void* cableEnd, HWND parent, bool ownUnit)
{
    if (!ownUnit)
        return cable_runAssignCableDialog(parent, cableEnd, false);
    if (uow_start(__FILE_NAME__, __LINE__) == 0)
        return false;
    if (!cable_runAssignCableDialog(parent, cableEnd, false)) {
        // A unit was started above, so leaving without a change must back it out and not leave it
        // open.
        uow_backout();
        return false;
    }
    // The mark belongs before uow_end, which closes the unit under the given description.
    uow_markForUpdate();
    return uow_end(RingString(MSGID_CHANGE_TO_CABLE)) != 0;
}

// The two loss labels have IDs of their own, unlike the other fixed texts with -1, because
// onInitDialog disables them together with their fields.
void cabledlg_registerTemplates(HINSTANCE module)
{
    constexpr DWORD edit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
    plat_registerDialog(
        module,
        dlgtemplate_standard(
            CABLEEDIT_DIALOG, "Assign Cable", 300, 252,
            {
                DlgLText("Connection:", -1, 7, 7, 44, 8),
                DlgLText("", CABLEEDIT_IDC_CONNECTION, 54, 7, 239, 18, SS_NOPREFIX),
                DlgLText("&ID:", -1, 7, 32, 44, 8),
                DlgEditText(CABLEEDIT_IDC_ID, 54, 30, 80, 12, edit),
                DlgPushButton("C&lear", CABLEEDIT_IDC_CLEAR, 140, 29, 50, 14, WS_TABSTOP),
                DlgPushButton("&Cable ID's...", CABLEEDIT_IDC_IDS_IN_USE, 196, 29, 60, 14, WS_TABSTOP),
                DlgLText("&Type:", -1, 7, 50, 44, 8),
                DlgComboBox(CABLEEDIT_IDC_TYPE, 54, 48, 100, 90, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
                DlgLText("Le&ngth:", -1, 7, 68, 44, 8),
                DlgEditText(CABLEEDIT_IDC_LENGTH, 54, 66, 40, 12, edit),
                DlgLText("Co&mment:", -1, 7, 86, 44, 8),
                DlgEditText(CABLEEDIT_IDC_COMMENT, 54, 84, 160, 12, edit),
                DlgAutoCheckBox("Connection is &Permanent", CABLEEDIT_IDC_PERMANENT, 54, 102, 120, 10, WS_TABSTOP),
                DlgLText("db Loss &A:", CABLEEDIT_IDC_LOSS_A_LABEL, 7, 122, 44, 8),
                DlgEditText(CABLEEDIT_IDC_LOSS_A, 54, 120, 40, 12, edit),
                DlgLText("db Loss &B:", CABLEEDIT_IDC_LOSS_B_LABEL, 110, 122, 40, 8),
                DlgEditText(CABLEEDIT_IDC_LOSS_B, 152, 120, 40, 12, edit),
                DlgLText("&Unused cables:", -1, 7, 140, 80, 8),
                DlgControl("", CABLEEDIT_IDC_UNUSED, "CableListView", WS_BORDER | WS_TABSTOP, 7, 150, 286, 76),
                DlgPushButton("Co&lumns...", CABLEEDIT_IDC_COLUMNS, 243, 232, 50, 14, WS_TABSTOP),
            },
            DlgButtonRow{7, 232, 56, true}));
    // Registers the cable IDs template too, so a caller needs just this one function.
    cableids_registerTemplate(module);
}
