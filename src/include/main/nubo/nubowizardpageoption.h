// The discovery wizard's first two pages: the welcome text, and the options
// of the discovery (its scope, the exhaustive search) with the policies,
// whose Next runs the discovery.
#pragma once

#include <cstdint>
#include <string>

#include "main/nubo/nubowizard.h"

// The controls of the options page (2001).
constexpr int NUBOOPT_IDC_POLICIES_LABEL = 2010;
constexpr int NUBOOPT_IDC_POLICIES = 2011;
constexpr int NUBOOPT_IDC_NEW = 2012;
constexpr int NUBOOPT_IDC_ALL = 2013;
constexpr int NUBOOPT_IDC_CONTAINING_CU = 2014;
constexpr int NUBOOPT_IDC_CU = 2015;
constexpr int NUBOOPT_IDC_FULLMODE = 2017;
// The characters the CU field takes, and those of a prompt entry read.
constexpr int NUBOOPT_CU_CHARS = 4;
constexpr int NUBOOPT_PROMPT_CHARS = 47;

class NuboWizardPageWelcome : public NuboWizardPage {
public:
    using NuboWizardPage::NuboWizardPage;

    LRESULT onWizNext(PSHNOTIFY* notification) override;
};

class NuboWizardPageOption : public NuboWizardPage {
public:
    using NuboWizardPage::NuboWizardPage;

    BOOL onInitDialog(HWND focusControl) override;
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    LRESULT onSetActive(PSHNOTIFY* notification) override;
    LRESULT onWizNext(PSHNOTIFY* notification) override;
    LRESULT onWizBack(PSHNOTIFY* notification) override;

    // The prompt list's line of a host entry: its CU number, then its two
    // further columns, two blanks apart.
    static std::string promptLine(const char* entry);

private:
    void fillPromptList();
    void saveOptions();
    bool checked(int id) const;

    char chosenCu_[NUBOOPT_CU_CHARS + 1] = "";
};
