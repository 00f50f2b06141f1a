// The device, switch and control-unit detail tabs: one system's view of the
// UPKO data, the states, the node element, and for devices and switches
// the channel paths, which Test Paths asks about again.
#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include <vector>

#include "main/ctrl/devdialogs.h"
#include "main/status/statusres.h"
#include "objs/utilwin.h"
#include "statustabs.h"

namespace {

constexpr int32_t DEVTAB_WAIT_CURSOR = 32514;

void addChoice(std::vector<PlatDialogItem>& items, const char* label, int id, int x, int y, int labelWidth = 92,
               int width = 120)
{
    items.push_back(DlgLText(label, -1, x, y + 2, labelWidth, 8));
    items.push_back(DlgComboBox(id, x + labelWidth + 2, y, width, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
}

void addPaths(std::vector<PlatDialogItem>& items, int y)
{
    items.push_back(DlgGroupBox("Path availability", -1, 7, y, 214, 206 - y));
    items.push_back(DlgListBox(STATUS_IDC_PATHS, 13, y + 12, 140, 194 - y - 12 - 4,
                               LBS_NOTIFY | LBS_MULTIPLESEL | LBS_USETABSTOPS | LBS_NOINTEGRALHEIGHT | WS_VSCROLL |
                                   WS_BORDER | WS_TABSTOP));
    items.push_back(DlgPushButton("Test Paths", STATUS_IDC_TEST_PATHS, 159, y + 12, 56, 14, WS_TABSTOP));
}

void addLpes(std::vector<PlatDialogItem>& items, int totalId, int listId, int x, int y, int width)
{
    items.push_back(DlgGroupBox("Logical paths established (LPE)", -1, x, y, width, 46));
    status_addRows(items, {{"Total LPEs", totalId}}, x + 6, y + 12, 112, width - 126);
    addChoice(items, "CHPIDs with LPEs to this CU", listId, x + 6, y + 28, 112, width - 126);
}

PlatDialog devicePageTemplate()
{
    std::vector<PlatDialogItem> items;
    status_addRows(items, {{"Device number", DEVSTATUS_IDC_DEVICE}, {"Volume serial", DEVSTATUS_IDC_VOLSER}}, 7, 8, 92,
                   120);
    items.push_back(DlgGroupBox("UPKO data", -1, 7, 36, 214, 54));
    status_addRows(items,
                   {{"Group", DEVSTATUS_IDC_GROUP},
                    {"Type and Model", DEVSTATUS_IDC_TYPE_MODEL},
                    {"Description", DEVSTATUS_IDC_DESCRIPTION}},
                   13, 48, 86, 114);
    addChoice(items, "SCP Status", DEVSTATUS_IDC_SCP, 7, 96);
    addPaths(items, 114);
    status_addNodeRows(items, "Physical data", status_idRun(DEVSTATUS_IDC_NODE_FIRST), false, 228, 4, 226);
    return status_tabTemplate(DEVSTATUS_PAGE, "Device Status (System)", std::move(items));
}

PlatDialog switchPageTemplate()
{
    std::vector<PlatDialogItem> items;
    status_addRows(items,
                   {{"Switch device number", DIRSTATUS_IDC_DEVICE},
                    {"Switch ID", DIRSTATUS_IDC_SWITCH_ID},
                    {"Number of installed ports", DIRSTATUS_IDC_PORTS},
                    {"EC level", DIRSTATUS_IDC_EC_LEVEL},
                    {"UPKO Description", DIRSTATUS_IDC_DESCRIPTION},
                    {"Skelda Status", DIRSTATUS_IDC_SKELDA_STATUS}},
                   7, 4, 92, 120);
    addChoice(items, "SCP Status", DIRSTATUS_IDC_SCP, 7, 88);
    addPaths(items, 106);
    status_addNodeRows(items, "Physical data", DIRSTATUS_IDC_NODE, false, 228, 4, 226);
    addLpes(items, DIRSTATUS_IDC_TOTAL_LPES, DIRSTATUS_IDC_LPE_CHPIDS, 228, 108, 226);
    return status_tabTemplate(DIRSTATUS_PAGE, "Switch Status (System)", std::move(items));
}

PlatDialog cuPageTemplate()
{
    std::vector<PlatDialogItem> items;
    status_addRows(items, {{"Control unit number", CUSTATUS_IDC_CU}, {"Logical address", CUSTATUS_IDC_LOGICAL_ADDRESS}},
                   7, 8, 92, 120);
    items.push_back(DlgGroupBox("UPKO data", -1, 7, 36, 214, 54));
    status_addRows(items,
                   {{"Group", CUSTATUS_IDC_GROUP},
                    {"Type and Model", CUSTATUS_IDC_TYPE_MODEL},
                    {"Description", CUSTATUS_IDC_DESCRIPTION}},
                   13, 48, 86, 114);
    addLpes(items, CUSTATUS_IDC_TOTAL_LPES, CUSTATUS_IDC_LPE_CHPIDS, 7, 96, 214);
    status_addNodeRows(items, "Physical data", status_idRun(CUSTATUS_IDC_NODE_FIRST), false, 228, 4, 226);
    return status_tabTemplate(CUSTATUS_PAGE, "Control Unit Status (System)", std::move(items));
}

std::string groupText(uint32_t code)
{
    const char* text = devcre_enumValueText(code);
    return text != nullptr ? text : "";
}

} // namespace

DeviceDetailTab::DeviceDetailTab(HDevStatusInfo& info) : DetailTab(DEVSTATUS_HELP), info_(info) {}

void DeviceDetailTab::fill()
{
    ScopedCursor wait(DEVTAB_WAIT_CURSOR);
    setText(DEVSTATUS_IDC_DEVICE, status_number("%04.4lX", info_.deviceNumber >> 16));
    setText(DEVSTATUS_IDC_VOLSER, info_.volser);
    setText(DEVSTATUS_IDC_GROUP, groupText(info_.deviceGroup));
    setText(DEVSTATUS_IDC_TYPE_MODEL, status_typeModelText(info_.deviceType, info_.deviceModel));
    setText(DEVSTATUS_IDC_DESCRIPTION, info_.description);
    setChoices(DEVSTATUS_IDC_SCP, info_.getStateStrings());
    fillPathList(info_.paths);
    setNode(status_idRun(DEVSTATUS_IDC_NODE_FIRST), info_.physicalData, NodeTexts::element);
}

LRESULT DeviceDetailTab::onCommand(int id, HWND controlWindow, int notificationCode)
{
    if (id != STATUS_IDC_TEST_PATHS)
        return WinDialog::onCommand(id, controlWindow, notificationCode);
    onTestPaths(info_.deviceNumber, info_.applName, info_.paths);
    return 0;
}

DirDetailTab::DirDetailTab(HSwitchStatusInfo& info) : DetailTab(DIRSTATUS_HELP), info_(info) {}

void DirDetailTab::fill()
{
    setText(DIRSTATUS_IDC_DEVICE, status_number("%04.4lX", info_.switchDevice >> 16));
    setText(DIRSTATUS_IDC_SWITCH_ID, status_number("%02.2lX", info_.switchId));
    setText(DIRSTATUS_IDC_PORTS, std::to_string(info_.installedPorts));
    setText(DIRSTATUS_IDC_EC_LEVEL, info_.ecLevel);
    setText(DIRSTATUS_IDC_DESCRIPTION, info_.description);
    fillPathList(info_.paths);
    setNode(DIRSTATUS_IDC_NODE, info_.physicalData, NodeTexts::element);
    setLpeChpids(DIRSTATUS_IDC_TOTAL_LPES, DIRSTATUS_IDC_LPE_CHPIDS, info_.lpeChpids);
    setChoices(DIRSTATUS_IDC_SCP, info_.getSCPStateStrings());
    setText(DIRSTATUS_IDC_SKELDA_STATUS, info_.getOpStatusString());
}

LRESULT DirDetailTab::onCommand(int id, HWND controlWindow, int notificationCode)
{
    if (id != STATUS_IDC_TEST_PATHS)
        return WinDialog::onCommand(id, controlWindow, notificationCode);
    onTestPaths(info_.switchDevice, info_.applName, info_.paths);
    return 0;
}

CuDetailTab::CuDetailTab(const HCuStatusInfo& info) : DetailTab(CUSTATUS_HELP), info_(info) {}

void CuDetailTab::fill()
{
    setText(CUSTATUS_IDC_CU, status_number("%04.4lX", info_.cuNumber));
    setText(CUSTATUS_IDC_LOGICAL_ADDRESS, status_number("%02.2lX", info_.logicalAddress));
    setText(CUSTATUS_IDC_GROUP, groupText(info_.groupCode));
    setText(CUSTATUS_IDC_TYPE_MODEL, status_typeModelText(info_.type, info_.model));
    setText(CUSTATUS_IDC_DESCRIPTION, info_.description);
    setLpeChpids(CUSTATUS_IDC_TOTAL_LPES, CUSTATUS_IDC_LPE_CHPIDS, info_.logicalPaths);
    setNode(status_idRun(CUSTATUS_IDC_NODE_FIRST), info_.physicalData, NodeTexts::element);
}

void statustabs_registerDeviceTemplates(HINSTANCE module)
{
    plat_registerDialog(module, devicePageTemplate());
    plat_registerDialog(module, switchPageTemplate());
    plat_registerDialog(module, cuPageTemplate());
}
