// The policy dialog: its three tabs on one sheet, the question before its
// changes are discarded, and the unit of work around it.
#include "main/nubo/nubopolicy.h"

#include <plat/msgbox.h>

#include "main/listview.h"
#include "main/mainlib.h"
#include "main/nubo/nubogrouptab.h"
#include "main/nubo/nubopolicytab.h"
#include "main/uow.h"

namespace {

constexpr char kNuboPolicyCaption[] = "Autoconfiguration Policies";
constexpr int kNuboPolicyPages = 64;
constexpr char kNuboPolicyTitle[] = "Profile Options";

// The unit ends only after OK; a failure on the way out backs it out.
class NuboPolicyUnit {
public:
    NuboPolicyUnit() { uow_start(__FILE__, __LINE__); }
    ~NuboPolicyUnit()
    {
        // Reached without end() when the dialog was cancelled, failed or was left by an exception.
        if (!ended_)
            uow_backout();
    }
    NuboPolicyUnit(const NuboPolicyUnit&) = delete;
    NuboPolicyUnit& operator=(const NuboPolicyUnit&) = delete;
    void end()
    {
        // Set before the unit is ended, so that the destructor does not back out a unit whose
        // ending has begun.
        ended_ = true;
        uow_end("edit autoconfiguration policies");
    }

private:
    bool ended_ = false;
};

} // namespace

NuboPolicySheet::NuboPolicySheet() : StatusPage(kNuboPolicyCaption, kNuboPolicyPages) {}

// After a normal run the list is already empty. It still holds pages only if run was left early.
NuboPolicySheet::~NuboPolicySheet()
{
    for (WizDialog* page : pages)
        page->deleteThis(1);
}

// Creates the tabs, runs the sheet and deletes the tabs again. Each page enters the list before it
// is added to the sheet, so the destructor can find it if a later step throws.
INT_PTR NuboPolicySheet::run(HWND owner)
{
    policyTab = new NuboPolicyTabPolicy(this);
    pages.push_back(policyTab);
    addTitledPage(NUBO_POLICYTAB_POLICY, policyTab, kNuboPolicyTitle, true);
    lpGroupTab = new NuboPolicyTabLpGroup(this);
    pages.push_back(lpGroupTab);
    addTitledPage(NUBO_POLICYTAB_LPGROUP, lpGroupTab, "LP Groups", true);
    osGroupTab = new NuboPolicyTabOsGroup(this);
    pages.push_back(osGroupTab);
    addTitledPage(NUBO_POLICYTAB_OSGROUP, osGroupTab, "OS Groups", true);
    ListView::registerClass();
    const INT_PTR result = runFromPage(owner, kNuboPolicyTitle);
    for (WizDialog* page : pages)
        page->deleteThis(1);
    // Emptying the list keeps the destructor from deleting the pages twice, and the null pointers
    // are what queryDiscard tests for.
    pages.clear();
    policyTab = nullptr;
    lpGroupTab = nullptr;
    osGroupTab = nullptr;
    return result;
}

// A zero is ignored: once a change is recorded, no tab can take the mark back.
void NuboPolicySheet::setChanged(int flag)
{
    if (flag != 0)
        changed = 1;
}

// True means the sheet may close. The question is asked only if a change was recorded or the
// policy tab has edits pending, and No is the default button.
bool NuboPolicySheet::queryDiscard(HWND window)
{
    if (changed == 0 && (policyTab == nullptr || !policyTab->hasPendingChanges()))
        return true;
    if (MessageBox(window, "Discard policy changes and leave dialog?", main_getCaption(),
                   MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
        return false;
    if (changed == 1 && policyTab != nullptr)
        policyTab->revertChanges();
    return true;
}

int32_t editNuboPolicies(HWND owner)
{
    // The unit is declared after the sheet and so is destroyed first: a backout runs while the
    // sheet still exists.
    NuboPolicySheet sheet;
    NuboPolicyUnit unit;
    const INT_PTR result = sheet.run(owner);
    // Only a positive result keeps the changes; with 0 or a negative one the unit's destructor
    // backs them out.
    if (result > 0)
        unit.end();
    return static_cast<int32_t>(result);
}
