// The templates of the group tabs (3001, 3002) and of the two group
// dialogs, built once from what the kinds show differently.
#include <plat/controls.h>
#include <plat/res.h>

#include <string>
#include <utility>
#include <vector>

#include "main/dlgtemplate.h"
#include "main/nubo/nubogrouptab.h"

namespace {

// The size of the profile-options tab, the sheet's largest.
constexpr short TAB_CX = 660;
constexpr short TAB_CY = 222;
constexpr short DIALOG_CX = 520;
constexpr short DIALOG_CY = 240;
constexpr int BOX_CX = 225;
constexpr int LIST_CX = 213;

// The dialog's texts of a kind: the name's label, the two boxes and the
// column labels of each list at their x within the list, each over its
// column's tab stop ("CSS" a little left of its narrow column, so that it
// shows whole).
struct GroupTexts {
    const char* nameLabel;
    const char* unassignedBox;
    const char* assignedBox;
    std::vector<std::pair<const char*, int>> unassignedColumns;
    std::vector<std::pair<const char*, int>> assignedColumns;
};

// Made on first use: the templates are registered while libraries start.
const GroupTexts& lpTexts()
{
    static const GroupTexts texts = {
        "LP &Group Name:",
        "Unassigned Partitions",
        "Assigned Partitions",
        {{"&Processor", 0}, {"CSS", 44}, {"Partition", 60}, {"Usage", 108}, {"Description", 138}},
        {{"Pro&cessor", 0}, {"CSS", 44}, {"Partition", 60}, {"Usage", 108}, {"Description", 138}},
    };
    return texts;
}

const GroupTexts& osTexts()
{
    static const GroupTexts texts = {
        "OS &Group Name:",
        "Unassigned OS Configurations",
        "Assigned OS Configurations",
        {{"&OS Configuration", 0}, {"Type", 48}, {"Description", 66}},
        {{"OS &Configuration", 0}, {"Type", 48}, {"Description", 66}},
    };
    return texts;
}

PlatDialog tabTemplate(const NuboGroupLook& look, const char* caption)
{
    std::vector<PlatDialogItem> items = {
        DlgControl("", look.listId, "ListView", WS_BORDER | WS_TABSTOP, 7, 7, TAB_CX - 14, TAB_CY - 36),
    };
    const std::pair<const char*, int> buttons[] = {{"&Delete", NUBO_IDC_GROUP_DELETE},
                                                   {"&Add", NUBO_IDC_GROUP_ADD},
                                                   {"&Copy", NUBO_IDC_GROUP_COPY},
                                                   {"&Edit", NUBO_IDC_GROUP_EDIT}};
    int x = 7;
    for (const auto& [text, id] : buttons) {
        items.push_back(DlgPushButton(text, id, x, TAB_CY - 22, 50, 14, WS_TABSTOP));
        x += 56;
    }
    return PlatDialog{nullptr,
                      static_cast<UINT>(look.tabTemplate),
                      caption,
                      WS_CHILD | DS_SETFONT,
                      0,
                      0,
                      TAB_CX,
                      TAB_CY,
                      std::move(items),
                      DLGTEMPLATE_FONT,
                      DLGTEMPLATE_FONT_SIZE};
}

void addList(std::vector<PlatDialogItem>& items, const char* box, int listId,
             const std::vector<std::pair<const char*, int>>& columns, int x, int top)
{
    constexpr DWORD LIST =
        LBS_SORT | LBS_EXTENDEDSEL | LBS_USETABSTOPS | LBS_NOTIFY | WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP;
    constexpr int BOX_BOTTOM = 206;
    items.push_back(DlgGroupBox(box, -1, x, 42, BOX_CX, BOX_BOTTOM - 42));
    // Each label as wide as its column, up to the next label, on two lines
    // where its column is narrower than its text.
    for (size_t k = 0; k < columns.size(); ++k) {
        const int at = columns[k].second;
        const int width = k + 1 < columns.size() ? columns[k + 1].second - at : LIST_CX - at;
        items.push_back(DlgLText(columns[k].first, -1, x + 6 + at, top, width, 16));
    }
    items.push_back(DlgListBox(listId, x + 6, top + 18, LIST_CX, BOX_BOTTOM - 6 - top - 18, LIST));
}

PlatDialog dialogTemplate(const NuboGroupLook& look, const GroupTexts& texts)
{
    constexpr DWORD FIELD = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
    std::vector<PlatDialogItem> items = {
        DlgLText(texts.nameLabel, -1, 7, 9, 62, 8),
        DlgEditText(look.nameId, 72, 7, 50, 12, FIELD | ES_UPPERCASE),
        DlgLText("&Description:", -1, 7, 25, 62, 8),
        DlgEditText(look.descriptionId, 72, 23, 150, 12, FIELD),
    };
    int top = 54;
    if (look.filterId != 0) {
        items.push_back(DlgLText("Processor &ID", -1, 13, 56, 50, 8));
        items.push_back(DlgComboBox(look.filterId, 66, 54, 60, 80,
                                    CBS_DROPDOWN | CBS_SORT | CBS_UPPERCASE | WS_VSCROLL | WS_TABSTOP));
        top = 72;
    }
    constexpr int left = 7;
    constexpr int right = left + BOX_CX + 56;
    addList(items, texts.unassignedBox, look.unassignedId, texts.unassignedColumns, left, top);
    items.push_back(DlgPushButton("&Add >>", NUBO_IDC_GROUP_ASSIGN, left + BOX_CX + 6, 110, 44, 14, WS_TABSTOP));
    items.push_back(DlgPushButton("<< &Remove", NUBO_IDC_GROUP_UNASSIGN, left + BOX_CX + 6, 130, 44, 14, WS_TABSTOP));
    addList(items, texts.assignedBox, look.assignedId, texts.assignedColumns, right, top);
    return dlgtemplate_standard(look.dialogTemplate, look.captions[0], DIALOG_CX, DIALOG_CY, std::move(items),
                                DlgButtonRow{DIALOG_CX / 2 - 81, DIALOG_CY - 22, 56, true});
}

} // namespace

void nubogroup_registerTemplates(HINSTANCE module)
{
    plat_registerDialog(module,
                        tabTemplate(NuboGroupUi<NuboLpGroupKind>::look, "Autoconfigration Policies - LP Groups"));
    plat_registerDialog(module,
                        tabTemplate(NuboGroupUi<NuboOsGroupKind>::look, "Autoconfigration Policies - OS Groups"));
    plat_registerDialog(module, dialogTemplate(NuboGroupUi<NuboLpGroupKind>::look, lpTexts()));
    plat_registerDialog(module, dialogTemplate(NuboGroupUi<NuboOsGroupKind>::look, osTexts()));
}
