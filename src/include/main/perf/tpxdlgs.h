// What a performance mapping asks the user: for a partition, the partition
// itself or the KRQ image in it and which category of the image's data
// (template 1217); for a CHPID, control unit or device, which of its
// partitions (1218); for a control unit with an SSID, its LCU or its SSID
// (418).
#pragma once

#include <string>
#include <vector>

#include "di/tpxres.h"
#include "main/windialog.h"
#include "objs/records_host.h"

constexpr int PARTPERF_DIALOG = 1217;
constexpr int PARTPERF_IDC_PARTITION = 1067;
constexpr int PARTPERF_IDC_BY_PARTITION = 1068;
constexpr int PARTPERF_IDC_BY_IMAGE = 1069;
constexpr int PARTPERF_IDC_CATEGORIES = 1070;
constexpr int32_t PARTPERF_HELP = 5985;

constexpr int PARTSEL_DIALOG = 1218;
constexpr int PARTSEL_IDC_PARTITIONS = 1071;
constexpr int PARTSEL_IDC_NAME = 1072;
constexpr int PARTSEL_IDC_KIND = 1073;
constexpr int32_t PARTSEL_HELP = 5986;

constexpr int SSIDLCU_DIALOG = 418;
constexpr int SSIDLCU_IDC_SSID = 3182;
constexpr int SSIDLCU_IDC_BY_LCU = 3185;
constexpr int SSIDLCU_IDC_BY_SSID = 3186;
constexpr int SSIDLCU_IDC_CU = 3187;
constexpr int32_t SSIDLCU_HELP = 5987;

// A row of a category list: its catalogue text (the type's name when the
// catalogue has none), indented by its level.
struct PartDlgListEntry {
    int32_t messageId;
    std::string text;
    int indent;
    const TpxResourceType* type;

    const std::string& getText();
};

class PartitionPerformanceDialog : public WinDialog {
public:
    enum Choice { partition = 0, image = 1, cancelled = 2 };

    explicit PartitionPerformanceDialog(tagHPART* part);
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    LRESULT onCancel() override;

    // The type of the row chosen under the current choice; null when
    // cancelled.
    const TpxResourceType* getSelectedResourceType() const;
    int getChoice() const { return choice_; }

private:
    void fillList();

    tagHPART* part_;
    int choice_ = partition;
    int rows_[2] = {0, 0};
};

class PartitionSelectionDialog : public WinDialog {
public:
    // With dropWithoutSystem the partitions without a system image are left
    // out.
    PartitionSelectionDialog(std::string objectName, int32_t objectType, std::vector<tagHPART*> candidates,
                             bool dropWithoutSystem);
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    LRESULT onCancel() override;

    void run(HWND owner);
    tagHPART* getSelectedPartition() const;
    bool isCancelled() const { return cancelled_; }

private:
    std::string objectName_;
    int32_t objectType_;
    std::vector<tagHPART*> candidates_;
    int selected_ = -1;
    bool cancelled_ = false;
};

class SSIDorLCUDialog : public WinDialog {
public:
    explicit SSIDorLCUDialog(tagHCU* cu);
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onOK() override;
    LRESULT onCancel() override;

    void run(HWND owner);
    bool isSSIDChosen() const { return ssidChosen_; }
    bool isCancelled() const { return cancelled_; }

private:
    tagHCU* cu_;
    bool ssidChosen_ = false;
    bool cancelled_ = false;
};
