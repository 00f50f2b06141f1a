// The "LP Groups" and "OS Groups" tabs of the autoconfiguration policy
// dialog and their add, copy and edit group dialog: the tab lists the
// host's groups of its kind and changes them on the host at once; the
// dialog names and describes a group and moves members between an
// unassigned and an assigned list. Both are written once per kind.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <plat/windows.h>

#include "main/nubo/nubogroups.h"
#include "main/wizard.h"

class ListView;
class NuboPolicySheet;

// The tabs' templates.
constexpr int NUBO_POLICYTAB_LPGROUP = 3001;
constexpr int NUBO_POLICYTAB_OSGROUP = 3002;
constexpr int32_t NUBO_LPGROUP_TAB_HELP = 6069;
constexpr int32_t NUBO_OSGROUP_TAB_HELP = 6071;
// The tabs' controls.
constexpr int NUBO_IDC_LPGROUP_LIST = 3005;
constexpr int NUBO_IDC_OSGROUP_LIST = 3006;
constexpr int NUBO_IDC_GROUP_ADD = 3007;
constexpr int NUBO_IDC_GROUP_COPY = 3009;
constexpr int NUBO_IDC_GROUP_DELETE = 3010;
constexpr int NUBO_IDC_GROUP_EDIT = 3011;

// The group dialogs.
inline constexpr char IDD_NUBO_POLICYTAB_LPGROUP_ADDUPD[] = "IDD_NUBO_POLICYTAB_LPGROUP_ADDUPD";
inline constexpr char IDD_NUBO_POLICYTAB_OSGROUP_ADDUPD[] = "IDD_NUBO_POLICYTAB_OSGROUP_ADDUPD";
constexpr int32_t NUBO_LPGROUP_DIALOG_HELP = 6070;
constexpr int32_t NUBO_OSGROUP_DIALOG_HELP = 6072;
constexpr int NUBO_IDC_LPGROUP_NAME = 3040;
constexpr int NUBO_IDC_LPGROUP_DESCRIPTION = 3041;
constexpr int NUBO_IDC_LPGROUP_PROCESSOR = 3042;
constexpr int NUBO_IDC_LPGROUP_UNASSIGNED = 3043;
constexpr int NUBO_IDC_LPGROUP_ASSIGNED = 3044;
constexpr int NUBO_IDC_OSGROUP_NAME = 3050;
constexpr int NUBO_IDC_OSGROUP_DESCRIPTION = 3051;
constexpr int NUBO_IDC_OSGROUP_UNASSIGNED = 3052;
constexpr int NUBO_IDC_OSGROUP_ASSIGNED = 3053;
constexpr int NUBO_IDC_GROUP_ASSIGN = 600;
constexpr int NUBO_IDC_GROUP_UNASSIGN = 628;
// Posted by the group dialog to itself to refill its two lists.
constexpr UINT NUBO_WM_REFILL = 1527;

// What a tab and its dialog show differently per kind.
struct NuboGroupLook {
    int tabTemplate;
    int32_t tabHelp;
    int listId;
    const char* columns[3];
    const char* listName;
    const char* deleteText;
    const char* dialogTemplate;
    int32_t dialogHelp;
    const char* captions[3]; // Add, Copy, Edit
    int nameId;
    int descriptionId;
    int unassignedId;
    int assignedId;
    int filterId; // 0: no processor filter
};

template <class Kind> struct NuboGroupUi {
    static const NuboGroupLook look;
    // A member's line in the dialog's lists.
    static std::string line(const typename Kind::Member* member);
    // The tab stops of the lists for `w`, the list's quarter "W" times 3.
    static std::vector<int> tabStops(int w);
    // Whether an unassigned member shows under the processor filter.
    static bool passes(const typename Kind::Member* member, const char* filter);
};

template <> const NuboGroupLook NuboGroupUi<NuboLpGroupKind>::look;
template <> const NuboGroupLook NuboGroupUi<NuboOsGroupKind>::look;
template <> std::string NuboGroupUi<NuboLpGroupKind>::line(const tagHPART* member);
template <> std::string NuboGroupUi<NuboOsGroupKind>::line(const tagHOPSYS* member);
template <> std::vector<int> NuboGroupUi<NuboLpGroupKind>::tabStops(int w);
template <> std::vector<int> NuboGroupUi<NuboOsGroupKind>::tabStops(int w);
template <> bool NuboGroupUi<NuboLpGroupKind>::passes(const tagHPART* member, const char* filter);
template <> bool NuboGroupUi<NuboOsGroupKind>::passes(const tagHOPSYS* member, const char* filter);

// What a tab hands to its group dialog.
template <class Kind> struct NuboGroupDialogData {
    using Group = typename Kind::Group;
    using Member = typename Kind::Member;

    NuboPolicySheet* sheet = nullptr;
    std::vector<Member*> candidates;
    typename NuboGroups<Kind>::GroupList* groups = nullptr;
    std::vector<Group*> selected;
    int command = 0; // NUBO_IDC_GROUP_ADD, _COPY or _EDIT
    Group* group = nullptr;
    char name[NUBO_GROUP_NAME_LEN + 1] = "";
    char description[NUBO_GROUP_DESCRIPTION_LEN + 1] = "";
    std::vector<Member*> members;
};

// The modal group dialog owned by the tab window.
template <class Kind> void runGroupDialog(HWND tab, NuboGroupDialogData<Kind>& data);

// What both tabs share: the sheet they belong to, and Cancel refused while
// the sheet would rather keep its changes.
class NuboPolicyTabGroup : public WizDialog {
public:
    NuboPolicyTabGroup(int32_t helpId, NuboPolicySheet* sheet);

    LRESULT onQueryCancel(PSHNOTIFY* notification) override;
    LRESULT onSetActive(PSHNOTIFY* notification) override;

protected:
    NuboPolicySheet* sheet;
};

template <class Kind> class NuboPolicyTabGroupOf : public NuboPolicyTabGroup {
public:
    using Groups = NuboGroups<Kind>;
    using Group = typename Kind::Group;
    using Member = typename Kind::Member;

    explicit NuboPolicyTabGroupOf(NuboPolicySheet* sheet);

    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    virtual LRESULT onListNotify(int notificationCode);

    const typename Groups::GroupList& getGroups() const { return groups; }

protected:
    ListView* listView = nullptr;
    typename Groups::GroupList groups;
    std::vector<Member*> candidates;

private:
    void fillList();
    void setButtonStates();
    std::vector<Group*> selectedGroups() const;
    void runDialog(int command);
    void deleteSelected();

    std::string cell_;
};

class NuboPolicyTabLpGroup : public NuboPolicyTabGroupOf<NuboLpGroupKind> {
public:
    explicit NuboPolicyTabLpGroup(NuboPolicySheet* sheet) : NuboPolicyTabGroupOf(sheet) {}
};

class NuboPolicyTabOsGroup : public NuboPolicyTabGroupOf<NuboOsGroupKind> {
public:
    explicit NuboPolicyTabOsGroup(NuboPolicySheet* sheet) : NuboPolicyTabGroupOf(sheet) {}
};

extern template class NuboPolicyTabGroupOf<NuboLpGroupKind>;
extern template class NuboPolicyTabGroupOf<NuboOsGroupKind>;

// The tabs' templates 3001 and 3002 and the two group dialogs.
void nubogroup_registerTemplates(HINSTANCE module);
