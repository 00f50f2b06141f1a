/*
 * Edits a proposal's first value, group and description, and sends only what changed, one step at
 * a time in that order. OK reads and checks the fields, then takes each step through differs,
 * remember and send; if a step fails the dialog stays open with the earlier steps applied.
 * applied_ and the remembered old values last across several tries, so Cancel can send back what
 * was there before the first one. The group list is fetched when it is first dropped down, and a
 * chosen item is cut back to its name by a posted message.
 */
#include "main/nubo/nuboproposaledit.h"

#include <cstdio>
#include <cstring>

#include <plat/controls.h>
#include <plat/text.h>

#include "di/gen.h"
#include "di/genctl.h"
#include "di/gennum.h"
#include "di/genwin.h"
#include "hi/hiprompt.h"
#include "hi/rhcalls.h"
#include "main/fixedfont.h"

namespace {

// A group's record in the host's list: its name, then its description.
constexpr uint32_t NUBOEDIT_GROUP_RECORD_CHARS = NUBOEDIT_GROUP_CHARS + NUBOEDIT_DESCRIPTION_CHARS;

// The list item of a group record: the name's 8 characters, two blanks and
// the description.
std::string nuboGroupItem(const char* record)
{
    // The name is filled up to 8 characters so that the descriptions line up in the fixed font.
    // "GRP1    Main" becomes "GRP1", four blanks, two more blanks and "Main".
    std::string name(record, strnlen(record, NUBOEDIT_GROUP_CHARS));
    name.resize(NUBOEDIT_GROUP_CHARS, ' ');
    // The record has to be terminated. One no longer than a name has no description, and the test
    // keeps the pointer from going past its end.
    const size_t length = std::strlen(record);
    const std::string description = length > NUBOEDIT_GROUP_CHARS ? record + NUBOEDIT_GROUP_CHARS : "";
    std::string item = name + "  " + description;
    item.erase(item.find_last_not_of(' ') + 1);
    return item;
}

std::string nuboTrimmed(std::string text)
{
    // A text of blanks only has no first character to start from and is returned as empty, which
    // readFields then treats as no entry.
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

NuboProposalEditDialog::NuboProposalEditDialog(NuboWizard* wizard, int32_t helpId, int groupField, int descriptionField,
                                               NuboGroupKind kind, const char* groupLabel)
    : WinDialog(helpId, 0), wizard_(wizard), groupField_(groupField), descriptionField_(descriptionField), kind_(kind),
      groupLabel_(groupLabel)
{
}

BOOL NuboProposalEditDialog::onInitDialog(HWND focusControl)
{
    WinDialog::onInitDialog(focusControl);
    fillFields();
    SetDlgItemText(hwnd, groupField_, recordGroup());
    SetDlgItemText(hwnd, descriptionField_, recordDescription());
    SendDlgItemMessage(hwnd, groupField_, CB_LIMITTEXT, NUBOEDIT_GROUP_CHARS, 0);
    SendDlgItemMessage(hwnd, descriptionField_, EM_LIMITTEXT, NUBOEDIT_DESCRIPTION_CHARS, 0);
    fixedFont_ = fixedfont_create();
    // The columns built by nuboGroupItem need a fixed font. If none could be made, the stock font
    // is used and the list still works, only less evenly.
    SendDlgItemMessage(hwnd, groupField_, WM_SETFONT,
                       reinterpret_cast<WPARAM>(fixedFont_ != nullptr ? fixedFont_ : GetStockObject(DEFAULT_GUI_FONT)),
                       FALSE);
    gen_preparePromptableCombo(hwnd, groupField_);
    return TRUE;
}

NuboProposalEditDialog::~NuboProposalEditDialog()
{
    // Only a font made by this dialog is held in fixedFont_; the stock font used in its place is
    // never stored there and so is not deleted.
    if (fixedFont_ != nullptr)
        DeleteObject(fixedFont_);
}

LRESULT NuboProposalEditDialog::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == NUBOEDIT_WM_TAKE_GROUP) {
        takeGroup();
        return 0;
    }
    return WinDialog::handleMessage(message, wParam, lParam);
}

LRESULT NuboProposalEditDialog::onCommand(int id, HWND controlWindow, int notificationCode)
{
    if (id == groupField_) {
        if (notificationCode == CBN_DROPDOWN)
            fillGroups();
        else if (notificationCode == CBN_SELCHANGE || notificationCode == CBN_CLOSEUP)
            // After the combo box has put the whole item into its field.
            PostMessage(hwnd, NUBOEDIT_WM_TAKE_GROUP, 0, 0);
        return 0;
    }
    return WinDialog::onCommand(id, controlWindow, notificationCode);
}

void NuboProposalEditDialog::fillGroups()
{
    // Each opening of the list comes through here, but once a fill has succeeded the items stay
    // for the life of the dialog.
    if (groupsFilled_)
        return;
    int32_t count = 0;
    const int32_t rc = kind_ == NuboGroupKind::Lp ? hiLpGroupCount(&count) : hiOsGroupCount(&count);
    if (rh_failed(rc)) {
        // A box now would stand over the open list.
        PostMessage(hwnd, WM_SHOWHIERROR, 0, static_cast<LPARAM>(static_cast<uint32_t>(rc)));
        return;
    }
    // The host layer counted the records its reply holds.
    for (int32_t i = 0; i < count; ++i) {
        char record[NUBOEDIT_GROUP_RECORD_CHARS + 1] = {};
        const int32_t read = hiNextLpOsGroup(record, sizeof record);
        if (rh_failed(read)) {
            // What came is kept; the list is read again at the next drop-down.
            PostMessage(hwnd, WM_SHOWHIERROR, 0, static_cast<LPARAM>(static_cast<uint32_t>(read)));
            // The items are taken out again so that the next fill does not add the first names a
            // second time.
            gen_comboClearListbox(hwnd, groupField_);
            return;
        }
        // The item's text is a temporary that lasts until the end of this statement. That is
        // enough because SendDlgItemMessage returns only after the message has been handled.
        SendDlgItemMessage(hwnd, groupField_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(nuboGroupItem(record).c_str()));
    }
    // Set only after the last counted record, so any earlier return leaves the next drop-down free
    // to ask the host again.
    groupsFilled_ = true;
    gen_comboSelEditFieldInList(hwnd, groupField_);
}

void NuboProposalEditDialog::takeGroup()
{
    // Room for a record, the two blanks nuboGroupItem puts between name and description, and the
    // end.
    char item[NUBOEDIT_GROUP_RECORD_CHARS + 3] = {};
    std::string name;
    // The name is taken from the selected list item, not from the field. CBN_SELCHANGE and
    // CBN_CLOSEUP can both post the message for one choice, and the second run gives the same
    // name.
    if (gen_comboGetCurSelText(hwnd, groupField_, item, sizeof item) != 0)
        name = nuboTrimmed(std::string(item, strnlen(item, NUBOEDIT_GROUP_CHARS)));
    SetDlgItemText(hwnd, groupField_, name.c_str());
}

std::string NuboProposalEditDialog::fieldText(int id, int32_t chars) const
{
    // The buffer is sized for a description, the longest text read here, so chars must not be
    // larger than NUBOEDIT_DESCRIPTION_CHARS.
    char text[NUBOEDIT_DESCRIPTION_CHARS + 1] = {};
    gen_GetDlgItemText(hwnd, id, text, chars + 1);
    return nuboTrimmed(text);
}

const char* NuboProposalEditDialog::newText(const char* flag)
{
    // Only the first character counts, in either case; an empty flag gives "No".
    return (flag[0] == 'Y' || flag[0] == 'y') ? "Yes" : "No";
}

bool NuboProposalEditDialog::readFields()
{
    if (!readFirst())
        return false;
    const std::string group = fieldText(groupField_, NUBOEDIT_GROUP_CHARS);
    if (group.empty()) {
        gen_invalidComboValue(hwnd, groupField_);
        return false;
    }
    if (!checkFirst())
        return false;
    // The new values are stored only after all checks have passed, so a refused entry leaves those
    // of the last good reading in place.
    newGroup_ = group;
    newDescription_ = fieldText(descriptionField_, NUBOEDIT_DESCRIPTION_CHARS);
    return true;
}

bool NuboProposalEditDialog::differs(int32_t step) const
{
    // A change of case alone is none.
    switch (step) {
    case First:
        return firstDiffers();
    case Group:
        return lstrcmpi(newGroup_.c_str(), recordGroup()) != 0;
    default:
        return lstrcmpi(newDescription_.c_str(), recordDescription()) != 0;
    }
}

// Has to run before the step's send, while the record still holds the old value; onCancel sends
// back what is stored here.
void NuboProposalEditDialog::remember(int32_t step)
{
    switch (step) {
    case First:
        rememberFirst();
        break;
    case Group:
        oldGroup_ = recordGroup();
        break;
    default:
        oldDescription_ = recordDescription();
        break;
    }
}

int32_t NuboProposalEditDialog::send(int32_t step, bool back)
{
    switch (step) {
    case First:
        return sendFirst(back);
    case Group:
        return sendGroup(back ? oldGroup_ : newGroup_);
    default:
        return sendDescription(back ? oldDescription_ : newDescription_);
    }
}

int32_t NuboProposalEditDialog::fieldOf(int32_t step) const
{
    switch (step) {
    case First:
        return firstField();
    case Group:
        return groupField_;
    default:
        return descriptionField_;
    }
}

std::string NuboProposalEditDialog::reversalFailure(int32_t step) const
{
    if (step == First)
        return firstReversalFailure();
    const bool group = step == Group;
    // Names the value the user wanted back and the one the record holds now, so the user knows
    // what to set by hand. A longer text is cut to fit the buffer.
    char text[256];
    std::snprintf(text, sizeof text, "cannot reverse change of %s (%s --> %s),\nplease adjust manually later",
                  group ? groupLabel_ : "description", (group ? oldGroup_ : oldDescription_).c_str(),
                  group ? recordGroup() : recordDescription());
    return text;
}

LRESULT NuboProposalEditDialog::onOK()
{
    if (!readFields())
        return 0;
    // If the first OK changes group A to B and then fails at the description, the dialog stays
    // open. A second OK with group C finds applied_ set and keeps A as the old group, so Cancel
    // goes back to A and not to B.
    for (int32_t step = First; step < Steps; ++step) {
        if (!differs(step))
            continue;
        // The value before the edit, not one an earlier OK applied.
        if (!applied_[step])
            remember(step);
        // Steps already sent are not undone here: the user can correct the field and press OK
        // again, or press Cancel to take them back.
        if (send(step, false) != 0) {
            SetFocus(GetDlgItem(hwnd, fieldOf(step)));
            return 0;
        }
        applied_[step] = true;
    }
    return WinDialog::onOK();
}

LRESULT NuboProposalEditDialog::onCancel()
{
    // Only steps that were sent successfully are reversed. A failed reversal is reported and the
    // others are still tried; the dialog closes in either case.
    for (int32_t step = First; step < Steps; ++step)
        if (applied_[step] && send(step, true) != 0)
            gen_messageError(reversalFailure(step).c_str());
    return WinDialog::onCancel();
}
