/*
 * Lists the device ranges proposed for a controller and, on leaving forward, applies the proposal
 * to the configuration. Like the control unit list it hands untyped records to the base page and
 * casts them back in its overrides. The apply is skipped when a resync on exit is already due;
 * when it fails, the unit of work is backed out and the controller list shows again.
 */
#include "main/nubo/nubowizardpagedevicelist.h"

#include <algorithm>

#include "di/gen.h"
#include "main/nubo/nubocolumns.h"
#include "main/nubo/nubocontext.h"
#include "objs/utilwin.h"

namespace {

// Filled by position, in the same order as the control unit list's table.
constexpr NuboProposalPage::Controls kDeviceListControls{
    NUBODEVLIST_IDC_LIST,    NUBODEVLIST_IDC_COLUMNS, NUBODEVLIST_IDC_EDIT,  NUBODEVLIST_IDC_EXCLUDE,
    NUBODEVLIST_IDC_INCLUDE, NUBODEVLIST_IDC_TYPE,    NUBODEVLIST_IDC_SERIAL};
constexpr int32_t DEVLIST_WAIT_CURSOR = 32514;
constexpr char kSchsNote[] = "* SCHS values could not be assigned according to policy.\n";
constexpr char kApplyFailed[] = "error updating controller configuration based on returned HOM records";

} // namespace

NuboWizardPageDeviceList::NuboWizardPageDeviceList(const char* title, int32_t helpId, NuboWizard* wizard,
                                                   int templateId)
    : NuboProposalPage(title, helpId, wizard, templateId, NUBODEVLIST_LIST_NAME, kDeviceListControls)
{
}

NuboProposalPage::Objects NuboWizardPageDeviceList::records() const
{
    const auto& devices = nuboWizard().devices(controller());
    return Objects(devices.begin(), devices.end());
}

char* NuboWizardPageDeviceList::includeFlag(const void* record) const
{
    return static_cast<s_NuboDevice*>(const_cast<void*>(record))->selected;
}

int32_t NuboWizardPageDeviceList::acceptOnHost(const Objects& records, bool accept)
{
    std::vector<s_NuboDevice*> ranges;
    for (const void* record : records)
        ranges.push_back(static_cast<s_NuboDevice*>(const_cast<void*>(record)));
    return nuboWizard().setDevicesAccepted(ranges, accept);
}

void NuboWizardPageDeviceList::edit(const Objects& selected)
{
    if (selected.empty())
        return;
    NuboDeviceEditDialog dialog(&nuboWizard(), static_cast<s_NuboDevice*>(const_cast<void*>(selected.front())));
    dialog.run(hwnd);
}

void NuboWizardPageDeviceList::chooseColumns()
{
    NuboColumnsDeviceList dialog;
    list().chooseColumns(dialog);
}

void NuboWizardPageDeviceList::updateNote()
{
    // Looks at all listed ranges, included or not, so one changed range is enough to show the
    // note.
    const Objects listed = list().getAllListed();
    const bool unassigned = std::any_of(listed.begin(), listed.end(), [](const void* record) {
        return static_cast<const s_NuboDevice*>(record)->subchannelSetChanged != 0;
    });
    // The field is written either way; the bare line break replaces a note that no longer holds.
    SetDlgItemText(hwnd, NUBOPROPOSAL_IDC_NOTE, unassigned ? kSchsNote : "\n");
}

LRESULT NuboWizardPageDeviceList::proceed(s_NuboController* controller)
{
    if (!nuboWizard().resyncOnExit()) {
        // Lives to the end of this block, so it covers the apply and its failure path.
        ScopedCursor wait(DEVLIST_WAIT_CURSOR);
        if (nuboWizard().applyController(controller) != 0) {
            // Backed out before the controller is marked 'F', so the list does not show a failed
            // controller whose changes are still pending.
            nuboWizard().backoutWork();
            gen_messageError(kApplyFailed);
            controller->state[0] = 'F';
            controller->state[1] = '\0';
            return gotoPage(NUBOWIZ_CONTROLLER_LIST_PAGE);
        }
    }
    return gotoPage(NUBOWIZ_SUMMARY_PAGE);
}
