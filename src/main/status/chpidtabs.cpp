// The CHPID and port detail tabs: how one system sees the channel path or
// port, with its own node and the node at the other end of its link.
#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include <vector>

#include "main/status/statusres.h"
#include "statustabs.h"

namespace {

PlatDialog chpidPageTemplate()
{
    std::vector<PlatDialogItem> items;
    status_addRows(items,
                   {{"Channel Path ID", CHPIDSTATUS_IDC_CHPID},
                    {"Channel Path Type", CHPIDSTATUS_IDC_TYPE},
                    {"Transmitter/Receiver Type", CHPIDSTATUS_IDC_TXRX},
                    {"UPKO Description", CHPIDSTATUS_IDC_DESCRIPTION},
                    {"Channel Path Status", CHPIDSTATUS_IDC_CONFIG},
                    {"Error Status", CHPIDSTATUS_IDC_ERROR}},
                   7, 12, 92, 120);
    status_addNodeRows(items, "Physical data", status_idRun(CHPIDSTATUS_IDC_NODE_FIRST), true, 228, 4, 226);
    status_addNodeRows(items, "Physical path to", status_idRun(CHPIDSTATUS_IDC_PATH_TO_FIRST), true, 228, 108, 226);
    return status_tabTemplate(CHPIDSTATUS_PAGE, "CHPID Status (System)", std::move(items));
}

PlatDialog portPageTemplate()
{
    std::vector<PlatDialogItem> items;
    status_addRows(items,
                   {{"Port number", PORTSTATUS_IDC_PORT},
                    {"Port address", PORTSTATUS_IDC_ADDRESS},
                    {"Name", PORTSTATUS_IDC_NAME},
                    {"Port type", PORTSTATUS_IDC_TYPE},
                    {"Switch device number", PORTSTATUS_IDC_SWITCH_DEVICE},
                    {"Transmitter/receiver type", PORTSTATUS_IDC_TXRX}},
                   7, 12, 92, 120);
    items.push_back(DlgLText("Status", -1, 7, 98, 92, 8));
    items.push_back(DlgComboBox(PORTSTATUS_IDC_STATUS, 101, 96, 120, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
    status_addNodeRows(items, "Physical data", status_idRun(PORTSTATUS_IDC_NODE_FIRST), true, 228, 4, 226);
    status_addNodeRows(items, "Physical path to", PORTSTATUS_IDC_PATH_TO, true, 228, 108, 226);
    return status_tabTemplate(PORTSTATUS_PAGE, "Port Status", std::move(items));
}

} // namespace

ChpidDetailTab::ChpidDetailTab(const HChpidStatusInfo& info) : DetailTab(CHPIDSTATUS_HELP), info_(info) {}

void ChpidDetailTab::fill()
{
    setText(CHPIDSTATUS_IDC_CHPID, status_number("%02.2lX", info_.chpid));
    setText(CHPIDSTATUS_IDC_TYPE, info_.getstrType());
    setText(CHPIDSTATUS_IDC_TXRX, info_.getstrTXRXType());
    setText(CHPIDSTATUS_IDC_DESCRIPTION, info_.description);
    setText(CHPIDSTATUS_IDC_CONFIG, info_.getConfigStatusString());
    setText(CHPIDSTATUS_IDC_ERROR, info_.getErrorStatusString());
    setNode(status_idRun(CHPIDSTATUS_IDC_NODE_FIRST), info_.physicalData, NodeTexts::nodeWithTag);
    setNode(status_idRun(CHPIDSTATUS_IDC_PATH_TO_FIRST), info_.physicalPathTo, NodeTexts::nodeWithTag);
}

PortDetailTab::PortDetailTab(const HPortStatusInfo& info) : DetailTab(PORTSTATUS_HELP), info_(info) {}

void PortDetailTab::fill()
{
    setText(PORTSTATUS_IDC_PORT, status_number("%02.2lX", info_.portNumber));
    setText(PORTSTATUS_IDC_ADDRESS, status_number("%02.2lX", info_.portAddress));
    setText(PORTSTATUS_IDC_NAME, info_.portName);
    setText(PORTSTATUS_IDC_TYPE, info_.getstrType());
    setText(PORTSTATUS_IDC_SWITCH_DEVICE, status_number("%04.4lX", info_.switchDevice >> 16));
    setText(PORTSTATUS_IDC_TXRX, info_.getstrTXRXType());
    setChoices(PORTSTATUS_IDC_STATUS, info_.getStatusStrings());
    setNode(status_idRun(PORTSTATUS_IDC_NODE_FIRST), info_.physicalData, NodeTexts::nodeWithTag);
    setNode(PORTSTATUS_IDC_PATH_TO, info_.physicalPathTo, NodeTexts::nodeWithTag);
}

void statustabs_registerChpidPortTemplates(HINSTANCE module)
{
    plat_registerDialog(module, chpidPageTemplate());
    plat_registerDialog(module, portPageTemplate());
}
