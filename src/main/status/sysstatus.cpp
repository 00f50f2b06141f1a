// System Status: the Skelda status of the system image that runs on a host
// processor or partition, read from the hosts before the dialog opens.
#include "main/status/sysstatus.h"

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include <string>
#include <vector>

#include "di/gen.h"
#include "di/nodedesc.h"
#include "di/osystem.h"
#include "main/dlgtemplate.h"
#include "main/status/statusres.h"
#include "statusdlgs.h"
#include "statustabs.h"

namespace {

constexpr char NO_STATUS[] = "Status is not available for this object.";

PlatDialog systemStatusTemplate()
{
    std::vector<PlatDialogItem> items;
    items.push_back(DlgGroupBox("Host", -1, 6, 4, 250, 118));
    status_addRows(items,
                   {{"System", SYSSTATUS_IDC_SYSTEM},
                    {"Clowder", SYSSTATUS_IDC_CLOWDER},
                    {"Sarnet Name", SYSSTATUS_IDC_SARNET_NAME},
                    {"Skelda release", SYSSTATUS_IDC_RELEASE},
                    {"Image name", SYSSTATUS_IDC_IMAGE},
                    {"OS Config", SYSSTATUS_IDC_OS_CONFIG},
                    {"EDT", SYSSTATUS_IDC_EDT}},
                   12, 16, 78, 156);
    items.push_back(DlgGroupBox("UPKO data", -1, 6, 126, 250, 66));
    status_addRows(items,
                   {{"Active UPKO Name", SYSSTATUS_IDC_ACTIVE_UPKO}, {"Activation status", SYSSTATUS_IDC_ACTIVATION}},
                   12, 138, 78, 156);
    items.push_back(DlgLText("Skelda Status", -1, 12, 168, 78, 8));
    items.push_back(
        DlgComboBox(SYSSTATUS_IDC_SKELDA_STATUS, 92, 166, 156, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
    status_addNodeRows(items, "Physical data", status_idRun(SYSSTATUS_IDC_VALIDITY), false, 262, 4, 250);
    items.push_back(DlgDefPushButton("OK", IDOK, 302, 178, 50, 14, WS_TABSTOP));
    items.push_back(DlgPushButton("Cancel", IDCANCEL, 356, 178, 50, 14, WS_TABSTOP));
    items.push_back(DlgPushButton("&Help", IDC_DIALOG_HELP, 410, 178, 50, 14, WS_TABSTOP));
    return PlatDialog{nullptr, SYSSTATUS_DIALOG, "System Status",  DLGTEMPLATE_STYLE,    0, 0, 518,
                      198,     std::move(items), DLGTEMPLATE_FONT, DLGTEMPLATE_FONT_SIZE};
}

} // namespace

void sysstatus_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, systemStatusTemplate());
}

SystemStatusDialog::SystemStatusDialog() : WinDialog(SYSSTATUS_HELP, 0) {}

INT_PTR SystemStatusDialog::run(HWND parent, int templateId, tagHEADER* hpp)
{
    hpp_ = hpp;
    image_ = OSystem::find(hpp);
    if (image_ == nullptr) {
        gen_messageWarning(NO_STATUS);
        return -1;
    }
    infos_.clear();
    if (!image_->getStatusInfo(parent, {image_}, infos_) || infos_.empty())
        return -1;
    doModal(parent, templateId);
    return getResult();
}

const char* SystemStatusDialog::activationText(const OSystemStatusInfo& info)
{
    switch (info.activationStatus) {
    case 1:
        return "In sync with hardware";
    case 2:
        return "Out of sync with hardware";
    case 3:
        return "No valid hardware token exists";
    default:
        return "Invalid value returned from the host";
    }
}

BOOL SystemStatusDialog::onInitDialog(HWND focusControl)
{
    const OSystemStatusInfo& info = infos_.front();
    const OSystem& s = *image_;
    const auto put = [this](int id, const std::string& text) { SetDlgItemText(hwnd, id, text.c_str()); };
    put(SYSSTATUS_IDC_SYSTEM, s.systemName);
    put(SYSSTATUS_IDC_CLOWDER, s.clowderName);
    put(SYSSTATUS_IDC_SARNET_NAME, s.applName);
    put(SYSSTATUS_IDC_RELEASE, s.skeldaRelease);
    put(SYSSTATUS_IDC_IMAGE, s.getSystemMode() == "LPAR" ? s.processorId + "." + s.partitionId : s.processorId);
    put(SYSSTATUS_IDC_OS_CONFIG, s.osConfig);
    put(SYSSTATUS_IDC_EDT, s.edt);
    put(SYSSTATUS_IDC_ACTIVE_UPKO, s.activeUpkoName);
    put(SYSSTATUS_IDC_ACTIVATION, activationText(info));
    HWND states = GetDlgItem(hwnd, SYSSTATUS_IDC_SKELDA_STATUS);
    for (const std::string& text : info.getStatusStrings(s.primary))
        SendMessage(states, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    SendMessage(states, CB_SETCURSEL, 0, 0);
    const std::array<std::string, 6> node = status_nodeTexts(info.physicalData, NodeTexts::node);
    const NodeIds nodeIds = status_idRun(SYSSTATUS_IDC_VALIDITY);
    for (size_t k = 0; k < node.size(); ++k)
        put(nodeIds[k], node[k]);
    return WinDialog::onInitDialog(focusControl);
}
