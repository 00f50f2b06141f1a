// The welcome page and the options page of the discovery wizard. The
// options live in the settings file between runs, except the CU number,
// which every run starts without.
#include "main/nubo/nubowizardpageoption.h"

#include <string>

#include <plat/controls.h>
#include <plat/prsht.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/genctl.h"
#include "di/gennum.h"
#include "di/genwin.h"
#include "hi/hiprompt.h"
#include "main/nubo/nubopolicy.h"
#include "main/windialog.h"
#include "objs/status.h"

namespace {

constexpr char kNuboDiscoveryStatus[] = "Fabric discovery in progress, please wait...";
// The text of the CU field that the host's prompt list is asked for.
constexpr int kNuboPromptQueryChars = 46;

bool nuboPromptFailed(int32_t rc)
{
    // The low 16 bits decide: 0x00040000 passes and 0x00040008 fails. A negative code such as -1
    // has them all set and fails too.
    return (static_cast<uint32_t>(rc) & 0xFFFFu) != 0;
}

std::string nuboColumn(const std::string& entry, size_t from, size_t chars)
{
    // substr throws when the start lies beyond the end, which happens for a trimmed entry that
    // lacks its later columns; such a column comes out empty.
    return from < entry.size() ? entry.substr(from, chars) : std::string();
}

} // namespace

LRESULT NuboWizardPageWelcome::onWizNext(PSHNOTIFY*)
{
    return gotoPage(NUBOWIZ_OPTIONS_PAGE);
}

// Cuts an entry into columns of 4, 10 and 32 characters and sets two blanks between them:
// "1234ABCDEFGHIJxyz" becomes "1234  ABCDEFGHIJ  xyz". The number has to stay in front, because
// the chosen line is later cut down to it.
std::string NuboWizardPageOption::promptLine(const char* entry)
{
    std::string text(entry);
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return nuboColumn(text, 0, 4) + "  " + nuboColumn(text, 4, 10) + "  " + nuboColumn(text, 14, 32);
}

BOOL NuboWizardPageOption::onInitDialog(HWND focusControl)
{
    // Holds for typed text alone; the longer lines of the list are not cut by it.
    SendDlgItemMessage(hwnd, NUBOOPT_IDC_CU, CB_LIMITTEXT, NUBOOPT_CU_CHARS, 0);
    nuboWizard().setDiscoverCu("");
    // The prompt lines are aligned with blanks, which needs characters of equal width.
    setFixedFont(NUBOOPT_IDC_CU);
    gen_preparePromptableCombo(hwnd, NUBOOPT_IDC_CU);
    return NuboWizardPage::onInitDialog(focusControl);
}

bool NuboWizardPageOption::checked(int id) const
{
    return IsDlgButtonChecked(hwnd, id) == BST_CHECKED;
}

LRESULT NuboWizardPageOption::onSetActive(PSHNOTIFY* notification)
{
    NuboWizard& wizard = nuboWizard();
    // New controllers is the choice for any scope other than the two tested below.
    int scopeButton = NUBOOPT_IDC_NEW;
    const int scope = wizard.discoverScope();
    if (scope == NUBOWIZ_DISCOVER_ALL)
        scopeButton = NUBOOPT_IDC_ALL;
    else if (scope == NUBOWIZ_DISCOVER_CU)
        scopeButton = NUBOOPT_IDC_CONTAINING_CU;
    // Clears every button in the id range and checks one, so the id of the All button has to lie
    // between the two bounds.
    CheckRadioButton(hwnd, NUBOOPT_IDC_NEW, NUBOOPT_IDC_CONTAINING_CU, scopeButton);
    EnableWindow(GetDlgItem(hwnd, NUBOOPT_IDC_CU), scopeButton == NUBOOPT_IDC_CONTAINING_CU);
    if (scopeButton == NUBOOPT_IDC_CONTAINING_CU)
        SetDlgItemText(hwnd, NUBOOPT_IDC_CU, wizard.discoverCu().c_str());
    // A mode that is neither on nor off leaves the check box as it is.
    const int full = wizard.fullMode();
    if (full == NUBOWIZ_FULLMODE_ON)
        CheckDlgButton(hwnd, NUBOOPT_IDC_FULLMODE, BST_CHECKED);
    else if (full == NUBOWIZ_FULLMODE_OFF)
        CheckDlgButton(hwnd, NUBOOPT_IDC_FULLMODE, BST_UNCHECKED);
    const LRESULT answer = NuboWizardPage::onSetActive(notification);
    // After the sheet's own buttons by position.
    PostMessage(hwnd, NUBOWIZ_WM_UPDATE, 0, 0);
    return answer;
}

LRESULT NuboWizardPageOption::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == NUBOWIZ_WM_UPDATE) {
        // Both buttons are offered whatever the options say; the CU number is not tested until
        // Next is pressed.
        PostMessage(GetParent(hwnd), PSM_SETWIZBUTTONS, 0, PSWIZB_BACK | PSWIZB_NEXT);
        return 0;
    }
    // Posted by onCommand after a choice. By now the combo box has put the whole line into its
    // field, so the number set here is not overwritten by it.
    if (message == WM_APP) {
        // The field shows the chosen entry's number alone.
        SetDlgItemText(hwnd, NUBOOPT_IDC_CU, chosenCu_);
        return 0;
    }
    return NuboWizardPage::handleMessage(message, wParam, lParam);
}

LRESULT NuboWizardPageOption::onCommand(int id, HWND controlWindow, int notificationCode)
{
    switch (id) {
    case NUBOOPT_IDC_POLICIES:
        if (notificationCode == BN_CLICKED)
            editNuboPolicies(hwnd);
        return 0;
    case NUBOOPT_IDC_NEW:
    case NUBOOPT_IDC_ALL:
    case NUBOOPT_IDC_CONTAINING_CU:
        // The CU field can be used with its own scope button alone, the same rule that onSetActive
        // applies.
        if (notificationCode == BN_CLICKED)
            EnableWindow(GetDlgItem(hwnd, NUBOOPT_IDC_CU), id == NUBOOPT_IDC_CONTAINING_CU);
        return 0;
    case NUBOOPT_IDC_CU:
        if (notificationCode == CBN_SELCHANGE || notificationCode == CBN_CLOSEUP) {
            const auto row = SendDlgItemMessage(hwnd, NUBOOPT_IDC_CU, CB_GETCURSEL, 0, 0);
            const auto length = SendDlgItemMessage(hwnd, NUBOOPT_IDC_CU, CB_GETLBTEXTLEN, row, 0);
            // Without a current row both calls return a negative value. The test has to come
            // before the length is used as a size.
            if (row >= 0 && length >= 0) {
                // One character more than the length, for the terminator that CB_GETLBTEXT writes.
                std::string line(static_cast<size_t>(length) + 1, '\0');
                SendDlgItemMessage(hwnd, NUBOOPT_IDC_CU, CB_GETLBTEXT, row, reinterpret_cast<LPARAM>(line.data()));
                // Cuts the line to the size of chosenCu_, terminator included; as the number leads
                // the line, it is what remains.
                lstrcpyn(chosenCu_, line.c_str(), sizeof chosenCu_);
                PostMessage(hwnd, WM_APP, 0, 0);
            }
        } else if (notificationCode == CBN_DROPDOWN) {
            // Filled anew at each opening, from the text then in the field.
            fillPromptList();
        }
        return 0;
    default:
        return NuboWizardPage::onCommand(id, controlWindow, notificationCode);
    }
}

void NuboWizardPageOption::fillPromptList()
{
    char typed[kNuboPromptQueryChars + 1] = "";
    GetDlgItemText(hwnd, NUBOOPT_IDC_CU, typed, sizeof typed);
    int32_t count = 0;
    const int32_t rc = hiCuNumCount_TapeDasd(typed, &count);
    // On a failed query the function returns before the list is cleared, so the former entries
    // stay. The error is posted and thus handled once this notification is done.
    if (nuboPromptFailed(rc)) {
        PostMessage(hwnd, WM_SHOWHIERROR, 0, static_cast<LPARAM>(rc));
        return;
    }
    gen_comboClearListbox(hwnd, NUBOOPT_IDC_CU);
    // The host's count only bounds the calls: the list ends where its
    // entries do.
    for (int32_t i = 0; i < count; ++i) {
        char entry[NUBOOPT_PROMPT_CHARS + 1] = "";
        if (nuboPromptFailed(hiNextCuNum_TapeDasd(entry, sizeof entry)))
            break;
        SendDlgItemMessage(hwnd, NUBOOPT_IDC_CU, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(promptLine(entry).c_str()));
    }
    gen_comboSelEditFieldInList(hwnd, NUBOOPT_IDC_CU);
}

// The wizard receives the CU text in the containing-CU scope alone; in the other scopes its former
// value stays. No validity check is made here: onWizNext does that beforehand, while onWizBack
// saves the field as it stands.
void NuboWizardPageOption::saveOptions()
{
    NuboWizard& wizard = nuboWizard();
    if (checked(NUBOOPT_IDC_ALL)) {
        wizard.setDiscoverScope(NUBOWIZ_DISCOVER_ALL);
    } else if (checked(NUBOOPT_IDC_CONTAINING_CU)) {
        wizard.setDiscoverScope(NUBOWIZ_DISCOVER_CU);
        char cu[NUBOOPT_CU_CHARS + 1] = "";
        GetDlgItemText(hwnd, NUBOOPT_IDC_CU, cu, sizeof cu);
        wizard.setDiscoverCu(cu);
    } else if (checked(NUBOOPT_IDC_NEW)) {
        wizard.setDiscoverScope(NUBOWIZ_DISCOVER_NEW);
    }
    wizard.setFullMode(checked(NUBOOPT_IDC_FULLMODE) ? NUBOWIZ_FULLMODE_ON : NUBOWIZ_FULLMODE_OFF);
}

LRESULT NuboWizardPageOption::onWizNext(PSHNOTIFY*)
{
    if (checked(NUBOOPT_IDC_CONTAINING_CU)) {
        int32_t valid = 0;
        int32_t empty = 0;
        // The value itself is dropped; the call serves to learn whether the field holds a hex
        // number. In the other scopes the field is disabled and not tested.
        gen_ulGetDlgItemHex(hwnd, NUBOOPT_IDC_CU, &valid, &empty);
        if (!valid || empty) {
            gen_invalidHexEditValue(hwnd, NUBOOPT_IDC_CU);
            return stayOnPage();
        }
    }
    // The options have to be in the wizard before discover() runs, since nothing is passed to it.
    saveOptions();
    msgstack_pushMessage(kNuboDiscoveryStatus);
    const int result = nuboWizard().discover();
    // Taken off before the result is tested, so the status line is restored on both ways out.
    msgstack_popMessage();
    if (result != 0)
        return stayOnPage();
    return gotoPage(NUBOWIZ_CONTROLLER_LIST_PAGE);
}

LRESULT NuboWizardPageOption::onWizBack(PSHNOTIFY* notification)
{
    // Kept on the way back too, so that onSetActive can show the same choices when the user
    // returns.
    saveOptions();
    return NuboWizardPage::onWizBack(notification);
}
