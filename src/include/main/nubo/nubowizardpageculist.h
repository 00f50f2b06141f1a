// The proposed control-unit list of the autoconfiguration wizard: the
// control units the host proposes for the controller being configured, with
// its switch ports; Include, Exclude and Edit recalculate the proposal on
// the host, Next asks for the device proposal, Cancel stops the
// controller's run and returns to the controller list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <plat/core.h>

#include "main/nubo/nuboproposaledit.h"
#include "main/nubo/nuboproposalpage.h"

struct s_NuboCu;

constexpr char NUBOCULIST_LIST_NAME[] = "Autoconfiguration Control Unit";

constexpr int NUBOCULIST_IDC_LIST = 2030;
constexpr int NUBOCULIST_IDC_TYPE = 2031;
constexpr int NUBOCULIST_IDC_SERIAL = 2032;
constexpr int NUBOCULIST_IDC_PORTS = 2033;
constexpr int NUBOCULIST_IDC_COLUMNS = 2034;
constexpr int NUBOCULIST_IDC_EDIT = 2035;
constexpr int NUBOCULIST_IDC_EXCLUDE = 2036;
constexpr int NUBOCULIST_IDC_INCLUDE = 2037;

constexpr char NUBOCUEDIT_DIALOG[] = "IDD_NUBO_CU_EDIT";
constexpr int32_t NUBOCUEDIT_HELP = 6064;
constexpr int NUBOCUEDIT_IDC_CUADD = 2040;
constexpr int NUBOCUEDIT_IDC_NUMBER = 2041;
constexpr int NUBOCUEDIT_IDC_TYPE = 2042;
constexpr int NUBOCUEDIT_IDC_SERIAL = 2043;
constexpr int NUBOCUEDIT_IDC_DEVICES = 2044;
constexpr int NUBOCUEDIT_IDC_LPAR_ACCESS = 2045;
constexpr int NUBOCUEDIT_IDC_DESCRIPTION = 2046;
constexpr int NUBOCUEDIT_IDC_NEW = 2047;

// Templates 2003, 2004 and the two edit dialogs.
void nubolist_registerTemplates(HINSTANCE module);

// The connected ports as the page shows them: "SS.PP  " each, in order.
std::string nuboCuList_portsText(const std::vector<s_NuboPort*>& ports);

class NuboWizardPageCuList : public NuboProposalPage {
public:
    NuboWizardPageCuList(const char* title, int32_t helpId, NuboWizard* wizard, int templateId);

private:
    Objects records() const override;
    char* includeFlag(const void* record) const override;
    int32_t acceptOnHost(const Objects& records, bool accept) override;
    void edit(const Objects& selected) override;
    void chooseColumns() override;
    void fillHeader(s_NuboController* controller) override;
    void bindControls() override;
    LRESULT proceed(s_NuboController* controller) override;
};

// "Edit Proposed Control Unit": the number, the LP group and the
// description of one proposed control unit, each change sent to the host
// on OK in that order and taken back in that order on Cancel.
class NuboCuEditDialog : public NuboProposalEditDialog {
public:
    NuboCuEditDialog(NuboWizard* wizard, s_NuboCu* cu);

    bool run(HWND parent);

private:
    void fillFields() override;
    bool readFirst() override;
    bool firstDiffers() const override;
    void rememberFirst() override;
    int32_t sendFirst(bool back) override;
    int32_t firstField() const override;
    std::string firstReversalFailure() const override;
    const char* recordGroup() const override;
    const char* recordDescription() const override;
    int32_t sendGroup(const std::string& group) override;
    int32_t sendDescription(const std::string& description) override;

    s_NuboCu* cu_;
    uint32_t newNumber_ = 0;
    uint32_t oldNumber_ = 0;
};
