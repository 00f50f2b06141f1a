// The discovery wizard's last page: the report of the run, which the user
// may save, and Accept or Reject of what was configured.
#pragma once

#include <cstdint>
#include <string>

#include "main/nubo/nubowizard.h"

// The controls of the summary page (2005).
constexpr int NUBOSUM_IDC_TEXT = 2070;
constexpr int NUBOSUM_IDC_SAVE = 2071;

class NuboWizardPageSummary : public NuboWizardPage {
public:
    using NuboWizardPage::NuboWizardPage;

    // The report in a fixed font.
    BOOL onInitDialog(HWND focusControl) override;
    // NUBOWIZ_WM_UPDATE builds the report and the sheet's Accept and Reject.
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // 2071 saves the report as shown.
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    // Cancel is labelled Reject: it asks, and rejects through Back; the
    // sheet is never cancelled from here.
    LRESULT onQueryCancel(PSHNOTIFY* notification) override;
    LRESULT onSetActive(PSHNOTIFY* notification) override;
    // Accept: the controller's unit of work ended, back to the controller list.
    LRESULT onWizNext(PSHNOTIFY* notification) override;
    // Reject: the controller's unit of work backed out, back to the list.
    LRESULT onWizBack(PSHNOTIFY* notification) override;

    const std::string& report() const { return text_; }

private:
    bool attended();
    void build();
    void save();

    std::string text_;
};
