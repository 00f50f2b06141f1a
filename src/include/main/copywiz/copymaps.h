// The pages of the processor copy wizard that name the source's partitions
// in the target processor and choose the copy's scenario.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "main/copywiz/copyprocwiz.h"

// Map partitions: the instruction, the column headers with the source's and
// the target's names, a row's label and edit (16 each) and the hint.
constexpr int COPYMAP_IDC_TEXT = 2036;
constexpr int COPYMAP_IDC_SOURCE_HEADER = 2037;
constexpr int COPYMAP_IDC_SOURCE_NAME = 2038;
constexpr int COPYMAP_IDC_TARGET_HEADER = 2039;
constexpr int COPYMAP_IDC_TARGET_NAME = 2040;
constexpr int COPYMAP_IDC_SOURCE_HEADER2 = 2041;
constexpr int COPYMAP_IDC_SOURCE_NAME2 = 2042;
constexpr int COPYMAP_IDC_TARGET_HEADER2 = 2043;
constexpr int COPYMAP_IDC_TARGET_NAME2 = 2044;
constexpr int COPYMAP_IDC_EDIT = 2045;
constexpr int COPYMAP_IDC_LABEL = 2061;
constexpr int COPYMAP_IDC_HINT = 2077;
constexpr int COPYMAP_ROWS = 16;
// Scenario.
constexpr int COPYMAP_IDC_REPEAT = 2855;
constexpr int COPYMAP_IDC_UPGRADE = 2856;
constexpr int COPYMAP_IDC_SCENARIO_TEXT = 2857;

class CopyProcWizardMapPartitionsPage : public CopyProcPartWizardPage {
public:
    CopyProcWizardMapPartitionsPage();
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    LRESULT onSetActive(PSHNOTIFY* notification) override;
    LRESULT onWizNext(PSHNOTIFY* notification) override;
    LRESULT onWizBack(PSHNOTIFY* notification) override;

    bool isHintShown() const { return hintShown_; }
    bool needsAttention() const { return needsAttention_; }

private:
    void onPageActive() override;
    void readEdits();
    // The first row whose name is refused, with its message; -1 when all
    // pass.
    int refusedRow(std::string& message);
    // No partition of the target processor has the name; an empty name and
    // "*" always pass.
    bool uniqueInTarget(const std::string& name) const;
    void storeNames();

    int count_ = 0;
    std::string prefix_;
    std::array<std::string, COPYMAP_ROWS> names_;
    bool needsAttention_ = false;
    bool hintShown_ = false;
};

class CopyProcWizardSelectScenarioPage : public CopyProcPartWizardPage {
public:
    CopyProcWizardSelectScenarioPage();
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    LRESULT onSetActive(PSHNOTIFY* notification) override;
    LRESULT onWizNext(PSHNOTIFY* notification) override;
    LRESULT onWizBack(PSHNOTIFY* notification) override;

private:
    void showScenario();

    int32_t scenario_ = COPYCTX_REPEAT;
};
