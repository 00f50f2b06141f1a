// The proposed device list of the autoconfiguration wizard: the device
// ranges the host proposes for the accepted control units of the controller
// being configured; Include, Exclude and Edit recalculate the proposal on
// the host, Next applies the proposal to the configuration and goes on to
// the summary, Cancel stops the controller's run.
#pragma once

#include <cstdint>
#include <string>

#include "main/nubo/nuboproposaledit.h"
#include "main/nubo/nuboproposalpage.h"

struct s_NuboDevice;

constexpr char NUBODEVLIST_LIST_NAME[] = "Autoconfiguration Device";

constexpr int NUBODEVLIST_IDC_LIST = 2050;
constexpr int NUBODEVLIST_IDC_TYPE = 2051;
constexpr int NUBODEVLIST_IDC_SERIAL = 2052;
constexpr int NUBODEVLIST_IDC_COLUMNS = 2053;
constexpr int NUBODEVLIST_IDC_EDIT = 2054;
constexpr int NUBODEVLIST_IDC_EXCLUDE = 2055;
constexpr int NUBODEVLIST_IDC_INCLUDE = 2056;

constexpr char NUBODEVEDIT_DIALOG[] = "IDD_NUBO_DEVICE_EDIT";
constexpr int32_t NUBODEVEDIT_HELP = 6066;
constexpr int NUBODEVEDIT_IDC_NUMBER = 2060;
constexpr int NUBODEVEDIT_IDC_COUNT = 2061;
constexpr int NUBODEVEDIT_IDC_TYPE = 2062;
constexpr int NUBODEVEDIT_IDC_SCHS = 2063;
constexpr int NUBODEVEDIT_IDC_CU_NUMBER = 2064;
constexpr int NUBODEVEDIT_IDC_UA_RANGE = 2065;
constexpr int NUBODEVEDIT_IDC_OS_ACCESS = 2066;
constexpr int NUBODEVEDIT_IDC_DESCRIPTION = 2067;
constexpr int NUBODEVEDIT_IDC_NEW = 2068;

class NuboWizardPageDeviceList : public NuboProposalPage {
public:
    NuboWizardPageDeviceList(const char* title, int32_t helpId, NuboWizard* wizard, int templateId);

private:
    Objects records() const override;
    char* includeFlag(const void* record) const override;
    int32_t acceptOnHost(const Objects& records, bool accept) override;
    void edit(const Objects& selected) override;
    void chooseColumns() override;
    void updateNote() override;
    LRESULT proceed(s_NuboController* controller) override;
};

// "Edit Proposed Devices": the device count, the OS group and the
// description of one proposed range, each change sent to the host on OK in
// that order and taken back in that order on Cancel.
class NuboDeviceEditDialog : public NuboProposalEditDialog {
public:
    NuboDeviceEditDialog(NuboWizard* wizard, s_NuboDevice* range);

    bool run(HWND parent);

private:
    void fillFields() override;
    bool readFirst() override;
    bool checkFirst() override;
    bool firstDiffers() const override;
    void rememberFirst() override;
    int32_t sendFirst(bool back) override;
    int32_t firstField() const override;
    std::string firstReversalFailure() const override;
    const char* recordGroup() const override;
    const char* recordDescription() const override;
    int32_t sendGroup(const std::string& group) override;
    int32_t sendDescription(const std::string& description) override;

    s_NuboDevice* range_;
    uint32_t newCount_ = 0;
    uint32_t oldCount_ = 0;
};
