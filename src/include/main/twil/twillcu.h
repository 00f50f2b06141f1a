// The create wizard's pages that choose the source and the target
// subsystem from the logical control units of the configuration, both
// filtered by one DASD-only choice that the two pages, and every run of
// the wizard in the program's life, share.
#pragma once

#include <cstdint>
#include <string>

#include "di/lcuinfo.h"
#include "main/twil/twilpaths.h"
#include "main/wizard.h"

class ListView;

constexpr int TWILLCU_IDC_HEADING = 631;
constexpr int TWILLCU_IDC_LIST = 1037;
constexpr int TWILLCU_IDC_DASD_ONLY = 1038;
constexpr int TWILLCU_IDC_ALL = 1039;
constexpr int TWILLCU_IDC_AMBIGUOUS = 1040;

// Unknown SSID first, then SSID ascending, the device text, the number of
// the first CU; below zero when first goes before second.
int compareLCUs(const LCUInfo& first, const LCUInfo& second);

class LCUListDialog : public WizDialog {
public:
    LCUListDialog(int32_t helpId, TWILWizardData* data) : WizDialog(helpId), data_(data) {}

    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    LRESULT onSetActive(PSHNOTIFY* notification) override;

protected:
    // The chosen row's group; null without a selection.
    const LCUInfo* selected() const;
    // Message 2011 and the page stays.
    LRESULT refuseWithoutSelection();

    TWILWizardData* data_;

private:
    ListView* list() const;
    void buildColumns();
    void fill();
    std::string cellText(const LCUInfo& group, int column) const;

    bool filledDasdOnly_ = false;
    std::string cell_;
};

class CreateTWILDlg1 : public LCUListDialog {
public:
    explicit CreateTWILDlg1(TWILWizardData* data);
    LRESULT onWizNext(PSHNOTIFY* notification) override;
};

class CreateTWILDlg2 : public LCUListDialog {
public:
    explicit CreateTWILDlg2(TWILWizardData* data);
    LRESULT onSetActive(PSHNOTIFY* notification) override;
    LRESULT onWizNext(PSHNOTIFY* notification) override;
};

void twillcu_registerTemplates(HINSTANCE module);
