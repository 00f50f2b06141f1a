// The "Aggregate CHPIDs" wizard: the control-unit definitions of source
// CHPIDs moved onto one target CHPID of the same channel subsystem and
// switch. The summary page performs the aggregation in a unit of work and
// reports it; Back and Cancel undo it again, Finish keeps it.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include <plat/windows.h>

#include "main/explb.h"
#include "main/utilities/sumpage.h"
#include "main/wizard.h"
#include "objs/oclcpp.h"
#include "objs/records.h"

constexpr int CHPAGGR_WELCOME_PAGE = 122;
constexpr int CHPAGGR_TARGET_PAGE = 123;
constexpr int CHPAGGR_SUMMARY_PAGE = 125;
constexpr int32_t CHPAGGR_WELCOME_HELP = 5810;
constexpr int32_t CHPAGGR_TARGET_HELP = 5811;
constexpr int32_t CHPAGGR_SUMMARY_HELP = 5813;
constexpr char CHPAGGR_CAPTION[] = "Aggregate CHPIDs";
// The target page's list.
constexpr int CHPAGGR_IDC_TARGETS = 1029;
// The summary page: the report, its save button and the status line.
constexpr int CHPAGGR_IDC_REPORT = UTILSUM_IDC_REPORT;
constexpr int CHPAGGR_IDC_SAVE = UTILSUM_IDC_SAVE;
constexpr int CHPAGGR_IDC_STATUS = UTILSUM_IDC_STATUS;

// The expandable list's callbacks: the processors by id at the top, under
// each its channel paths whose CHPID is connected to a director port bound
// to the CHPID's host port, by channel subsystem and physical number.
int32_t chpaggr_childChpids(ExplbObject object, int32_t level, OCL* children);
void chpaggr_itemText(ExplbObject object, int32_t level, LPSTR buffer, int32_t size);
// The target list's order: channel-subsystem id, then physical-number
// text ("NA" as text); made once per path, not per comparison.
std::pair<int32_t, std::string> chpaggr_channelPathKey(const tagPATH* path);

class AggregateCHPIDsDialog2 : public WizDialog {
public:
    AggregateCHPIDsDialog2(tagHCHPID*& target, uint32_t& targetType);

    BOOL onInitDialog(HWND focusControl) override;
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT onDestroy() override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    LRESULT onSetActive(PSHNOTIFY* notification) override;
    LRESULT onWizNext(PSHNOTIFY* notification) override;
    LRESULT onWizBack(PSHNOTIFY* notification) override;

    bool hasEligibleChpids() const;

private:
    HWND list() const { return GetDlgItem(hwnd, CHPAGGR_IDC_TARGETS); }
    void freeList();

    tagHCHPID*& target_;
    uint32_t& targetType_;
    bool built_ = false;
    int32_t keyRow_ = -1;
};

class AggregateCHPIDsDialog4 : public UtilitySummaryPage {
public:
    AggregateCHPIDsDialog4(tagHCHPID*& target, OclTemplate<tagHCHPID>& chosen);

    LRESULT onSetActive(PSHNOTIFY* notification) override;

private:
    void perform() override;

    tagHCHPID*& target_;
    OclTemplate<tagHCHPID>& chosen_;
};

// 7102: the wizard over the main window.
int32_t runAggregateCHPIDsWizard(UINT id, int32_t* validate, int32_t* mayValidate);
// The wizard over the parent.
void chpaggr_runWizard(HWND parent);

void chpaggr_registerTemplates(HINSTANCE module);
