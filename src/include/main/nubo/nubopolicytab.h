// The profile-options tab of the policy dialog: a row of controls per
// keyword of the NLT profile (its name, a help button, its value, its
// description and NLT's explanation), the keywords read when the tab is
// first shown and every changed one written when the user leaves the tab.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "main/nubo/nuboprofile.h"
#include "main/wizard.h"

class NuboPolicySheet;

// The controls of template 3000: the profile data set's name, and the
// templates of a row's controls, hidden once the rows are built.
constexpr int NUBO_POLICY_IDC_PROFILE = 3012;
// The rows' scroll bar, shown while they do not all fit the tab.
constexpr int NUBO_POLICY_IDC_SCROLL = 3013;
constexpr int NUBO_POLICY_IDC_KEYWORD = 3020;
constexpr int NUBO_POLICY_IDC_DESCRIPTION = 3021;
constexpr int NUBO_POLICY_IDC_HELP = 3022;
constexpr int NUBO_POLICY_IDC_EXPLANATION = 3023;
constexpr int NUBO_POLICY_IDC_COMBO = 3024;
constexpr int NUBO_POLICY_IDC_EDIT = 3025;
constexpr int NUBO_POLICY_IDC_RADIO = 3026;
// The first id of the rows' controls.
constexpr int NUBO_POLICY_FIRST_ROW_ID = 3030;

class NuboPolicyTabPolicy : public WizDialog {
public:
    explicit NuboPolicyTabPolicy(NuboPolicySheet* sheet);
    ~NuboPolicyTabPolicy() override;

    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT onKillActive(PSHNOTIFY* notification) override;
    LRESULT onQueryCancel(PSHNOTIFY* notification) override;
    LRESULT onSetActive(PSHNOTIFY* notification) override;

    // The keywords: from the host (the profile's name into the header line
    // first), or the samples standalone. 0 when the list was filled, -1
    // otherwise (nothing shown).
    int32_t loadPolicies();
    int32_t loadPoliciesFromHost();
    int32_t loadSamplePolicies();
    // Empty when the host cannot give it; asked again next time then.
    std::string getProfileDataSetName();
    // The names of the LP or OS groups on the host into the keyword's value
    // list.
    void loadGroupNames(s_NuboProfile& keyword);
    // The edited value and description from the keyword's row.
    void readRow(s_NuboProfile& keyword);
    bool hasPendingChanges();
    // Every changed keyword, in order, up to the first the host refuses
    // (shown, and given in *failed): 0, or -1.
    int32_t writeChanges(s_NuboProfile** failed);
    // The values and descriptions as read, for every keyword the host now
    // holds otherwise; a refusal is shown and the rest still written. 0, or
    // -1 when any write failed.
    int32_t revertChanges();

    // Which control of its row a control is.
    enum class RowPart { none, description, help, keyword, explanation, value };
    void buildRows();
    // The keyword whose row holds the control and the part it plays; null
    // (part none) outside every row.
    s_NuboProfile* findRowControl(int id, RowPart* part);
    void showRows();
    void showValue(s_NuboProfile& keyword);

    const std::vector<s_NuboProfile>& keywords() const { return policies; }
    int rowIdsEnd() const { return endRowId; }

private:
    std::string controlText(int id, size_t chars) const;
    // The rows that fit the tab below the headings; of the others, those
    // before the first shown and past the foot are hidden until the bar
    // scrolls them in.
    int visibleRows() const;
    void scrollRowsTo(int first);
    void placeRows();

    std::vector<s_NuboProfile> policies;
    int firstRowId = NUBO_POLICY_FIRST_ROW_ID;
    int endRowId = NUBO_POLICY_FIRST_ROW_ID;
    int firstShown = 0; // the first row shown
    std::string profileName;
    NuboPolicySheet* sheet;
};
