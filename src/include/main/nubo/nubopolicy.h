// The policy dialog: the autoconfiguration policies (the NLT profile's
// keywords) and the LP and OS groups they name, as three tabs of one sheet
// that runs in a unit of work of its own. Group changes travel in the
// unit's host change; keyword changes reach the host when the user leaves
// the profile-options tab or presses OK, and a discarded dialog writes the
// keywords back as they were read.
#pragma once

#include <cstdint>
#include <vector>

#include <plat/core.h>

#include "main/status/statussheet.h"

// The tabs' templates.
constexpr int NUBO_POLICYTAB_POLICY = 3000;

class NuboPolicyTabPolicy;
class NuboPolicyTabLpGroup;
class NuboPolicyTabOsGroup;

class NuboPolicySheet : public StatusPage {
public:
    NuboPolicySheet();
    ~NuboPolicySheet();

    // Builds the tabs, shows the sheet over the owner from the profile
    // options and destroys the tabs: positive after OK, 0 after Cancel, -1
    // when the sheet cannot be shown.
    INT_PTR run(HWND owner);

    bool isChanged() const { return changed != 0; }
    // After each successful change on the host; the flag only ever goes
    // from 0 to 1.
    void setChanged(int flag);
    // Whether the dialog may end without keeping its changes: asked only
    // when something changed or is about to; Yes writes the keywords back.
    bool queryDiscard(HWND window);

private:
    std::vector<WizDialog*> pages;
    int changed = 0;
    NuboPolicyTabPolicy* policyTab = nullptr;
    NuboPolicyTabLpGroup* lpGroupTab = nullptr;
    NuboPolicyTabOsGroup* osGroupTab = nullptr;
};

// The whole dialog in its own unit of work, ended as "edit autoconfiguration
// policies" after OK and backed out after Cancel.
int32_t editNuboPolicies(HWND owner);

void nubopolicy_registerTemplates(HINSTANCE module);
