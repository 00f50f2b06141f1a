// The source and target pages of the create wizard: the logical control
// units of the configuration, DASD ones only or all, sorted by SSID.
#include "main/twil/twillcu.h"

#include <algorithm>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/prsht.h>
#include <plat/res.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/find.h"
#include "di/gen.h"
#include "di/genwin.h"
#include "main/listview.h"
#include "main/twil/twilwiz.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/records.h"

namespace {

constexpr int32_t TWIL_SOURCE_HELP = 5912;
constexpr int32_t TWIL_TARGET_HELP = 5913;
// compareLCUs takes this value as "no SSID" and puts such a group first. Compared as a plain
// unsigned number it would be the largest value and sort last.
constexpr uint32_t TWIL_NO_SSID = 0xFFFFFFFFu;

// Shared by both pages and by every run: the planner's last choice holds
// until the program ends.
bool g_dasdOnly = true;

struct LcuColumn {
    const char* title;
    int width;
};

// The position in this array is the column index that the list view hands back when it asks for a
// cell, so the order must match the case numbers in cellText.
constexpr LcuColumn kColumns[] = {
    {"SSID", 40},
    {"Devices", 150},
    {"Control unit(s)", 120},
    {"Controller(s)", 120},
};

// The flag is cleared before the call, so a caller can pass one variable for several groups, as
// compareLCUs does, without a true left over from the group before.
uint32_t ssidOf(const LCUInfo& group, bool& ambiguous)
{
    ambiguous = false;
    return group.getSSID(ambiguous);
}

// A group without control units yields 0, which keeps front() from being called on an empty
// container; such a group ties with one whose first unit has number 0.
uint32_t firstCuNumber(const LCUInfo& group)
{
    return group.getCus().empty() ? 0 : group.getCus().front()->ulCuNumber;
}

// Joins the controllers' names in the order in which the control units first mention them. Units
// on A, A and B give "A, B"; a unit without a controller adds nothing. Repeats are recognized by
// pointer, so two distinct controllers with the same name are both listed.
std::string controllerNames(const LCUInfo& group)
{
    std::vector<const tagCONTROLLER*> seen;
    std::string names;
    for (const tagHCU* cu : group.getCus()) {
        const tagCONTROLLER* controller = HCu_findController(cu);
        if (controller == nullptr || std::find(seen.begin(), seen.end(), controller) != seen.end())
            continue;
        seen.push_back(controller);
        if (!names.empty())
            names += ", ";
        names += controller->szName;
    }
    return names;
}

} // namespace

// Orders by SSID, then by device text, then by the number of the first control unit, and returns a
// negative, zero or positive value. Groups with SSIDs 0x10 and 0x20 are decided by the first step;
// two groups without an SSID go on to their device texts.
int compareLCUs(const LCUInfo& first, const LCUInfo& second)
{
    bool ambiguous = false;
    const uint32_t a = ssidOf(first, ambiguous);
    const uint32_t b = ssidOf(second, ambiguous);
    if (a != b) {
        // The values differ here, so at most one of them is the "no SSID" value and the order of
        // these two tests does not matter.
        if (a == TWIL_NO_SSID)
            return -1;
        if (b == TWIL_NO_SSID)
            return 1;
        return a < b ? -1 : 1;
    }
    if (const int devices = lstrcmpA(first.getDeviceText().c_str(), second.getDeviceText().c_str()); devices != 0)
        return devices;
    const uint32_t x = firstCuNumber(first);
    const uint32_t y = firstCuNumber(second);
    // Compared instead of subtracted: the numbers are unsigned, and 1 - 2 would wrap to a large
    // value instead of going negative.
    return x < y ? -1 : (x > y ? 1 : 0);
}

// The columns must exist before the rows are filled in. The fill also records the filter it used,
// so the first onSetActive does not fill the list again unless the filter has changed in between.
BOOL LCUListDialog::onInitDialog(HWND focusControl)
{
    WizDialog::onInitDialog(focusControl);
    CheckRadioButton(hwnd, TWILLCU_IDC_DASD_ONLY, TWILLCU_IDC_ALL,
                     g_dasdOnly ? TWILLCU_IDC_DASD_ONLY : TWILLCU_IDC_ALL);
    buildColumns();
    fill();
    return TRUE;
}

// Throws instead of returning null, so callers use the result unchecked. The cast yields null both
// for a missing window object and for one of another class.
ListView* LCUListDialog::list() const
{
    auto* view = dynamic_cast<ListView*>(WinControl::fromHwnd(GetDlgItem(hwnd, TWILLCU_IDC_LIST)));
    if (view == nullptr)
        throw DialogException("the subsystem list is not a list view");
    return view;
}

void LCUListDialog::buildColumns()
{
    ListView* view = list();
    // Old columns go first, so that building again cannot add a second set beside them.
    view->removeAllColumns();
    for (const LcuColumn& column : kColumns)
        view->addColumn(column.title, column.width, DT_LEFT);
    view->setHeaderButtons(false);
    gen_addScreenReaderHint(hwnd, RingString(MSGID_LIST_INCLUDES_COLUMNS_SSID_DEVICES));
}

// Rebuilds the rows under the current filter. The rows hold pointers to the groups of LCUInfoList,
// not copies, so those groups must outlive the rows that show them.
void LCUListDialog::fill()
{
    ListView* view = list();
    ListViewQuietRows quiet(*view);
    view->removeAllItems();
    const LCUInfoList& groups = LCUInfoList::getInstance();
    std::vector<const LCUInfo*> shown;
    for (int32_t i = 0; i < groups.size(); ++i)
        if (!g_dasdOnly || groups.at(i)->isDASD())
            shown.push_back(groups.at(i));
    // The sort is stable: groups that compare equal keep their order from LCUInfoList, so the same
    // filter gives the same sequence again.
    std::stable_sort(shown.begin(), shown.end(),
                     [](const LCUInfo* a, const LCUInfo* b) { return compareLCUs(*a, *b) < 0; });
    // Hidden first and shown again by the first ambiguous row, so the note disappears when a
    // change of filter removes the last such group.
    ShowWindow(GetDlgItem(hwnd, TWILLCU_IDC_AMBIGUOUS), SW_HIDE);
    for (const LCUInfo* group : shown) {
        view->addItem(reinterpret_cast<ListView::Item>(group), false);
        bool ambiguous = false;
        group->getSSID(ambiguous);
        if (ambiguous)
            ShowWindow(GetDlgItem(hwnd, TWILLCU_IDC_AMBIGUOUS), SW_SHOW);
    }
    // Remembered so that onSetActive can tell whether these rows still match the shared filter.
    filledDasdOnly_ = g_dasdOnly;
}

std::string LCUListDialog::cellText(const LCUInfo& group, int column) const
{
    switch (column) {
    case 0:
        return group.getSSIDText();
    case 1:
        return group.getDeviceText();
    case 2:
        return group.getCuText();
    case 3:
        return controllerNames(group);
    default:
        return {};
    }
}

LRESULT LCUListDialog::onCommand(int id, HWND controlWindow, int notificationCode)
{
    if (id == TWILLCU_IDC_LIST) {
        ListView* view = list();
        if (notificationCode == HLVN_GETTEXT) {
            // The text is kept in a member because the pointer passed on must outlive this call; a
            // local string would be gone on return. It holds until the next cell is asked for.
            cell_ = cellText(*reinterpret_cast<const LCUInfo*>(view->getNotifyItem()), view->getNotifyColumn());
            view->setNotifyText(cell_.c_str());
            return 1;
        }
        if (notificationCode == HLVN_DBLCLK) {
            // Pressing Next through the sheet takes the same path as the button, with its checks
            // in onWizNext. The message is posted, so this notification is finished before the
            // page can change.
            PostMessage(GetParent(hwnd), PSM_PRESSBUTTON, PSBTN_NEXT, 0);
            return 1;
        }
        return WizDialog::onCommand(id, controlWindow, notificationCode);
    }
    if ((id == TWILLCU_IDC_DASD_ONLY || id == TWILLCU_IDC_ALL) && notificationCode == BN_CLICKED) {
        g_dasdOnly = id == TWILLCU_IDC_DASD_ONLY;
        fill();
        return 1;
    }
    return WizDialog::onCommand(id, controlWindow, notificationCode);
}

// The other page may have switched the filter since this one was filled. If the source page was
// filled with DASD only and the planner picks all subsystems on the target page, going Back
// refills the source page. With the filter unchanged the rows, and with them the selection, are
// left alone.
LRESULT LCUListDialog::onSetActive(PSHNOTIFY* notification)
{
    if (filledDasdOnly_ != g_dasdOnly) {
        CheckRadioButton(hwnd, TWILLCU_IDC_DASD_ONLY, TWILLCU_IDC_ALL,
                         g_dasdOnly ? TWILLCU_IDC_DASD_ONLY : TWILLCU_IDC_ALL);
        fill();
    }
    return WizDialog::onSetActive(notification);
}

// Gives the first selected row's group, or null with no selection. The pointer still belongs to
// LCUInfoList; the pages assign the group's value into the wizard data.
const LCUInfo* LCUListDialog::selected() const
{
    ListView* view = list();
    const std::vector<int> rows = view->getSelectedIndexVector();
    return rows.empty() ? nullptr : reinterpret_cast<const LCUInfo*>(view->getItemData(rows.front()));
}

LRESULT LCUListDialog::refuseWithoutSelection()
{
    gen_messageError(RingString(MSGID_NO_ITEM_IS_SELECTED));
    // A result of -1 to the Next notification keeps the wizard on this page; the return value of 1
    // just says that the message was handled.
    setMessageResult(-1);
    return 1;
}

CreateTWILDlg1::CreateTWILDlg1(TWILWizardData* data) : LCUListDialog(TWIL_SOURCE_HELP, data) {}

LRESULT CreateTWILDlg1::onWizNext(PSHNOTIFY*)
{
    const LCUInfo* group = selected();
    if (group == nullptr)
        return refuseWithoutSelection();
    data_->source = *group;
    // The planner may come Back and choose another source, so nothing of the earlier group's
    // interfaces may stay in the list.
    data_->sourceInterfaces.clear();
    data_->source.getCuInts(data_->sourceInterfaces);
    setMessageResult(0);
    return 1;
}

CreateTWILDlg2::CreateTWILDlg2(TWILWizardData* data) : LCUListDialog(TWIL_TARGET_HELP, data) {}

LRESULT CreateTWILDlg2::onSetActive(PSHNOTIFY* notification)
{
    // Built on each activation, since the source can have changed after a step Back.
    const std::string heading =
        "Specify the secondary (target) subsystem to be connected to " + data_->source.getText() + ".";
    SetDlgItemText(hwnd, TWILLCU_IDC_HEADING, heading.c_str());
    return LCUListDialog::onSetActive(notification);
}

LRESULT CreateTWILDlg2::onWizNext(PSHNOTIFY*)
{
    const LCUInfo* group = selected();
    if (group == nullptr)
        return refuseWithoutSelection();
    data_->target = *group;
    data_->targetInterfaces.clear();
    data_->target.getCuInts(data_->targetInterfaces);
    // Needs the source from the first page as well as the target and its interfaces stored just
    // above, so it runs last. An empty reachableSources afterwards refuses the step.
    data_->computePaths();
    if (data_->reachableSources.empty()) {
        gen_messageError("The selected target subsystem is not physically reachable by the source subsystem.\r\n\r\n"
                         "Please select another target subsystem, or click \"Back\" to select another source "
                         "subsystem.");
        setMessageResult(-1);
        return 1;
    }
    // A null connection marks a new one: the links page then proposes values instead of reading
    // them from existing links, and Finish deletes none.
    data_->connection = nullptr;
    setMessageResult(0);
    return 1;
}

namespace {

// Both pages share this layout. The source page passes -1 as heading id because its text is fixed;
// the target page needs a real id so that onSetActive can replace the heading with one naming the
// source.
PlatDialog lcuPage(int id, const char* heading, int headingId)
{
    return twil_pageTemplate(
        id, "Create TWIL Connection",
        {
            DlgLText(heading, headingId, 7, 7, 392, 18),
            DlgGroupBox("Filter", -1, 7, 26, 392, 26),
            DlgAutoRadioButton("&DASD Only", TWILLCU_IDC_DASD_ONLY, 16, 37, 90, 10, WS_GROUP | WS_TABSTOP),
            DlgAutoRadioButton("&All subsystems", TWILLCU_IDC_ALL, 120, 37, 90, 10),
            DlgControl("", TWILLCU_IDC_LIST, "ListView", WS_BORDER | WS_TABSTOP, 7, 58, 392, 120),
            DlgLText("*SSID is ambiguous (some control units in the LCU have a different SSID)", TWILLCU_IDC_AMBIGUOUS,
                     7, 172, 306, 10),
        });
}

} // namespace

void twillcu_registerTemplates(HINSTANCE module)
{
    plat_registerDialog(module, lcuPage(TWIL_SOURCE_PAGE, "Specify the primary (source) subsystem", -1));
    plat_registerDialog(module,
                        lcuPage(TWIL_TARGET_PAGE, "Specify the secondary (target) subsystem", TWILLCU_IDC_HEADING));
}
