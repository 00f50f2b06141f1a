// The templates of the autoconfiguration wizard's proposed control-unit and
// device lists and of their edit dialogs.
#include <initializer_list>
#include <utility>
#include <vector>

#include <plat/controls.h>
#include <plat/res.h>

#include "main/dlgtemplate.h"
#include "main/nubo/nubowizardpageculist.h"
#include "main/nubo/nubowizardpagedevicelist.h"
#include "main/nubo/nubowizres.h"

namespace nubolistres {

// The header's labels and values.
constexpr int LABEL_X = 7;
constexpr int LABEL_CX = 96;
constexpr int VALUE_X = 106;
constexpr int VALUE_CX = 200;
// The list takes the page's width, its buttons in a row under it on the
// right, so that the columns up to the LP and OS access show.
constexpr int LIST_X = 7;
// The page's width less the same margin on both sides.
constexpr int LIST_CX = NUBOWIZ_PAGE_CX - 2 * LIST_X;
constexpr int BUTTON_CX = 54;
constexpr int BUTTON_CY = 14;
// One button and the gap of 4 to the next, 58 in all.
constexpr int BUTTON_STEP = BUTTON_CX + 4;
// Left of the buttons' row: the object count.
constexpr int COUNT_CX = LIST_CX - 4 * BUTTON_STEP;

constexpr DWORD LIST_STYLE = WS_BORDER | WS_TABSTOP;
// The ports can be scrolled and selected but not typed over.
constexpr DWORD PORTS_STYLE = ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER;
constexpr DWORD FIELD = ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER;
// CBS_DROPDOWN keeps the edit field open, so a name can be typed as well as picked from the list.
constexpr DWORD GROUP_COMBO = CBS_DROPDOWN | CBS_SORT | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP;

// Adds the two rows that both list pages share, at heights 7 and 19; each page places its own
// items below them. The labels have the id -1 because nothing addresses them, while the empty
// values are filled in through their ids.
void header(std::vector<PlatDialogItem>& items, int typeId, int serialId)
{
    items.push_back(DlgLText("Controller Type:", -1, LABEL_X, 7, LABEL_CX, 8));
    items.push_back(DlgLText("", typeId, VALUE_X, 7, VALUE_CX, 8));
    items.push_back(DlgLText("Controller Serial Number:", -1, LABEL_X, 19, LABEL_CX, 8));
    items.push_back(DlgLText("", serialId, VALUE_X, 19, VALUE_CX, 8));
}

// Columns..., Edit..., Exclude... and Include... in a row ending at the
// list's right edge, from the first id on, with the object count to their
// left.
void buttons(std::vector<PlatDialogItem>& items, int y, int firstId)
{
    int id = firstId;
    // The added 4 takes back the gap after the last button. The fourth starts 174 further right
    // and is 54 wide, which together make up the 228 left after the correction, so it ends exactly
    // at the list's right edge.
    int x = LIST_X + LIST_CX - 4 * BUTTON_STEP + 4;
    for (const char* text : {"&Columns...", "&Edit...", "E&xclude...", "&Include..."}) {
        // Ids are handed out by counting up, so the order of the captions fixes which id each
        // button gets.
        items.push_back(DlgPushButton(text, id++, x, y, BUTTON_CX, BUTTON_CY, WS_TABSTOP));
        x += BUTTON_STEP;
    }
    // Three units down centres the text, 8 high, on the buttons, 14 high.
    items.push_back(DlgLText("", NUBOPROPOSAL_IDC_COUNT, LIST_X, y + 3, COUNT_CX, 8));
}

// Holds the ids to the counting in buttons(): Edit must be the second and Include the fourth.
// Renumbering them apart from the captions stops the build instead of swapping commands.
static_assert(NUBOCULIST_IDC_EDIT == NUBOCULIST_IDC_COLUMNS + 1 &&
              NUBOCULIST_IDC_INCLUDE == NUBOCULIST_IDC_COLUMNS + 3);
static_assert(NUBODEVLIST_IDC_EDIT == NUBODEVLIST_IDC_COLUMNS + 1 &&
              NUBODEVLIST_IDC_INCLUDE == NUBODEVLIST_IDC_COLUMNS + 3);

// From top to bottom the ports field takes 30 to 52, the list 58 to 208, the buttons 212 to 226
// and the check box 232 to 242. A change in one height means moving everything under it.
PlatDialog cuListTemplate()
{
    std::vector<PlatDialogItem> items;
    header(items, NUBOCULIST_IDC_TYPE, NUBOCULIST_IDC_SERIAL);
    items.push_back(DlgLText("Connected Switch Ports:", -1, LABEL_X, 31, LABEL_CX, 8));
    items.push_back(DlgEditText(NUBOCULIST_IDC_PORTS, VALUE_X, 30, NUBOWIZ_PAGE_CX - VALUE_X - 7, 22, PORTS_STYLE));
    // The list is created by its window class name, so that class must be registered before the
    // page is opened.
    items.push_back(DlgControl("", NUBOCULIST_IDC_LIST, "NuboCuListView", LIST_STYLE, LIST_X, 58, LIST_CX, 150));
    buttons(items, 212, NUBOCULIST_IDC_COLUMNS);
    items.push_back(DlgAutoCheckBox("NLT &Trace", NUBOWIZ_IDC_HOST_TRACE, LIST_X, 232, 80, 10, WS_TABSTOP));
    return nubowiz_pageTemplate(NUBOWIZ_CU_LIST_PAGE, std::move(items));
}

// Has no row for the ports, so the list moves up to 34 and the buttons to 188. The note fits
// between them and the check box, which stands at the same height as on the control-unit page.
PlatDialog deviceListTemplate()
{
    std::vector<PlatDialogItem> items;
    header(items, NUBODEVLIST_IDC_TYPE, NUBODEVLIST_IDC_SERIAL);
    items.push_back(DlgControl("", NUBODEVLIST_IDC_LIST, "NuboDeviceListView", LIST_STYLE, LIST_X, 34, LIST_CX, 150));
    buttons(items, 188, NUBODEVLIST_IDC_COLUMNS);
    // The note ends with a line break: two lines.
    items.push_back(DlgLText("", NUBOPROPOSAL_IDC_NOTE, LIST_X, 208, LIST_CX, 18));
    items.push_back(DlgAutoCheckBox("NLT &Trace", NUBOWIZ_IDC_HOST_TRACE, LIST_X, 232, 80, 10, WS_TABSTOP));
    return nubowiz_pageTemplate(NUBOWIZ_DEVICE_LIST_PAGE, std::move(items));
}

// A label with its value, one row of an edit dialog.
constexpr int EDIT_LABEL_CX = 80;
constexpr int EDIT_VALUE_X = 92;
constexpr int EDIT_VALUE_CX = 180;
constexpr int EDIT_ROW = 14;

// The height inside value counts from the top of its row, not of the dialog; editItems adds the
// row's position.
struct EditRow {
    const char* label;
    PlatDialogItem value;
};

// Rows start at 7 and follow every 14 units: 7, 21, 35 and so on. Each label is added directly
// before its value, and that order matters: a label's access key moves the focus to the control
// that follows it, and the tab order is the order of the items.
std::vector<PlatDialogItem> editItems(std::initializer_list<EditRow> rows)
{
    std::vector<PlatDialogItem> items;
    int y = 7;
    for (const EditRow& row : rows) {
        items.push_back(DlgLText(row.label, -1, 7, y + 2, EDIT_LABEL_CX, 8));
        // A copy is needed because the elements of an initializer list are constant.
        PlatDialogItem value = row.value;
        // A shown value stands on its label's line, a field a little above.
        value.y = static_cast<short>(value.y + y);
        items.push_back(value);
        y += EDIT_ROW;
    }
    return items;
}

// SS_NOPREFIX shows an ampersand in a value as it is instead of underlining the next character.
// The height of 2 matches the offset editItems gives the label.
PlatDialogItem shown(int id)
{
    return DlgLText("", id, EDIT_VALUE_X, 2, EDIT_VALUE_CX, 10, SS_NOPREFIX);
}

// Eight rows, the last starting at 105, leave room for the buttons at 128. The 80 given as height
// of the access box includes its dropped-down list.
PlatDialog cuEditTemplate()
{
    return dlgtemplate_standard(
        NUBOCUEDIT_DIALOG, "Edit Proposed Control Unit", 280, 152,
        editItems({
            {"CUADD:", shown(NUBOCUEDIT_IDC_CUADD)},
            {"Control &Unit Number:",
             DlgEditText(NUBOCUEDIT_IDC_NUMBER, EDIT_VALUE_X, 0, 30, 12, FIELD | ES_UPPERCASE)},
            {"Type:", shown(NUBOCUEDIT_IDC_TYPE)},
            {"Serial Number:", shown(NUBOCUEDIT_IDC_SERIAL)},
            {"# Devices:", shown(NUBOCUEDIT_IDC_DEVICES)},
            {"LPAR &Access:", DlgComboBox(NUBOCUEDIT_IDC_LPAR_ACCESS, EDIT_VALUE_X, 0, EDIT_VALUE_CX, 80, GROUP_COMBO)},
            {"&Description:", DlgEditText(NUBOCUEDIT_IDC_DESCRIPTION, EDIT_VALUE_X, 0, EDIT_VALUE_CX, 12, FIELD)},
            {"New:", shown(NUBOCUEDIT_IDC_NEW)},
        }),
        DlgButtonRow{60, 128, 60, true});
}

// One row more than the control-unit dialog, so the height and the position of the buttons are
// each larger by one row of 14: 166 against 152, and 142 against 128.
PlatDialog deviceEditTemplate()
{
    return dlgtemplate_standard(
        NUBODEVEDIT_DIALOG, "Edit Proposed Devices", 280, 166,
        editItems({
            {"Device Number:", shown(NUBODEVEDIT_IDC_NUMBER)},
            {"# De&vices:", DlgEditText(NUBODEVEDIT_IDC_COUNT, EDIT_VALUE_X, 0, 24, 12, FIELD | ES_UPPERCASE)},
            {"Type:", shown(NUBODEVEDIT_IDC_TYPE)},
            {"SCHS:", shown(NUBODEVEDIT_IDC_SCHS)},
            {"CU Number:", shown(NUBODEVEDIT_IDC_CU_NUMBER)},
            {"UA Range:", shown(NUBODEVEDIT_IDC_UA_RANGE)},
            {"OS &Access:", DlgComboBox(NUBODEVEDIT_IDC_OS_ACCESS, EDIT_VALUE_X, 0, EDIT_VALUE_CX, 80, GROUP_COMBO)},
            {"&Description:", DlgEditText(NUBODEVEDIT_IDC_DESCRIPTION, EDIT_VALUE_X, 0, EDIT_VALUE_CX, 12, FIELD)},
            {"New:", shown(NUBODEVEDIT_IDC_NEW)},
        }),
        DlgButtonRow{60, 142, 60, true});
}

} // namespace nubolistres

// The templates are built when this is called, not at program start, so it must run before the
// first of these pages or dialogs is opened.
void nubolist_registerTemplates(HINSTANCE module)
{
    plat_registerDialog(module, nubolistres::cuListTemplate());
    plat_registerDialog(module, nubolistres::deviceListTemplate());
    plat_registerDialog(module, nubolistres::cuEditTemplate());
    plat_registerDialog(module, nubolistres::deviceEditTemplate());
}
