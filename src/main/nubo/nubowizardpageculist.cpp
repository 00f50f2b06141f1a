/*
 * Lists the control units proposed for one controller and leads on to its devices. The base page
 * works with untyped record pointers; the overrides here supply them from the wizard and cast them
 * back to control units. Leaving the page forward requests the device proposal within the unit of
 * work already begun, and a failure there backs it out and returns to the controller list.
 */
#include "main/nubo/nubowizardpageculist.h"

#include <cstdio>

#include "main/nubo/nubocolumns.h"
#include "main/nubo/nubocontext.h"

namespace {

// The ids are taken by position, so their order has to match the members of Controls.
constexpr NuboProposalPage::Controls kCuListControls{
    NUBOCULIST_IDC_LIST,    NUBOCULIST_IDC_COLUMNS, NUBOCULIST_IDC_EDIT,  NUBOCULIST_IDC_EXCLUDE,
    NUBOCULIST_IDC_INCLUDE, NUBOCULIST_IDC_TYPE,    NUBOCULIST_IDC_SERIAL};

} // namespace

std::string nuboCuList_portsText(const std::vector<s_NuboPort*>& ports)
{
    // Each port adds seven characters, two of them trailing blanks: switch 0x1A with port 0x04
    // gives "1A.04  ". Without ports the text stays empty.
    std::string text;
    for (const s_NuboPort* port : ports) {
        char entry[16];
        // Both are one byte in value; the mask keeps a bad one to its two digits.
        std::snprintf(entry, sizeof entry, "%02X.%02X  ", static_cast<unsigned>(port->switchAddress) & 0xFFu,
                      static_cast<unsigned>(port->port) & 0xFFu);
        text += entry;
    }
    return text;
}

NuboWizardPageCuList::NuboWizardPageCuList(const char* title, int32_t helpId, NuboWizard* wizard, int templateId)
    : NuboProposalPage(title, helpId, wizard, templateId, NUBOCULIST_LIST_NAME, kCuListControls)
{
}

NuboProposalPage::Objects NuboWizardPageCuList::records() const
{
    const auto& cus = nuboWizard().cus(controller());
    return Objects(cus.begin(), cus.end());
}

char* NuboWizardPageCuList::includeFlag(const void* record) const
{
    // Points into the record itself, so a write through it changes the wizard's control unit.
    return static_cast<s_NuboCu*>(const_cast<void*>(record))->selected;
}

int32_t NuboWizardPageCuList::acceptOnHost(const Objects& records, bool accept)
{
    std::vector<s_NuboCu*> cus;
    for (const void* record : records)
        cus.push_back(static_cast<s_NuboCu*>(const_cast<void*>(record)));
    return nuboWizard().setCusAccepted(cus, accept);
}

void NuboWizardPageCuList::edit(const Objects& selected)
{
    // Of several selected rows the first alone is edited.
    if (selected.empty())
        return;
    NuboCuEditDialog dialog(&nuboWizard(), static_cast<s_NuboCu*>(const_cast<void*>(selected.front())));
    dialog.run(hwnd);
}

void NuboWizardPageCuList::chooseColumns()
{
    NuboColumnsCUList dialog;
    list().chooseColumns(dialog);
}

void NuboWizardPageCuList::bindControls()
{
    setFixedFont(NUBOCULIST_IDC_PORTS);
}

void NuboWizardPageCuList::fillHeader(s_NuboController* controller)
{
    SetDlgItemText(hwnd, NUBOCULIST_IDC_PORTS, nuboCuList_portsText(nuboWizard().ports(controller)).c_str());
}

LRESULT NuboWizardPageCuList::proceed(s_NuboController* controller)
{
    if (nuboWizard().proposeDevices(controller) == 0)
        return gotoPage(NUBOWIZ_DEVICE_LIST_PAGE);
    // The back-out comes before the return to the list, where another controller may be started in
    // a unit of work of its own. The 'F' replaces the 'Y' set when the proposal succeeded.
    nuboWizard().backoutWork();
    controller->state[0] = 'F';
    controller->state[1] = '\0';
    return gotoPage(NUBOWIZ_CONTROLLER_LIST_PAGE);
}
