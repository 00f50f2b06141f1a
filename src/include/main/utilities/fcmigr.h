// The "Convert Tambo Port to FC Port" wizard: a group of Tambo ports of a
// switch gives way to an FC port card. The group's first port stays,
// connected to a CHPID that becomes FCV; the other ports are uninstalled
// and their connections move to other ports of the switch, for which room
// may be made by aggregating CHPIDs onto the target and disconnecting some
// of them. The summary page performs it all in one unit of work and
// reports it; Back and Cancel undo it again, Finish keeps it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <plat/windows.h>

#include "di/portmove.h"
#include "main/utilities/fcmigrrpt.h"
#include "main/utilities/sumpage.h"
#include "main/utilities/tmplrows.h"
#include "main/wizard.h"
#include "objs/oclcpp.h"
#include "objs/records.h"

constexpr int FCMIGR_WELCOME_PAGE = 127;
constexpr int FCMIGR_GROUP_PAGE = 128;
constexpr int FCMIGR_SUMMARY_PAGE = 130;
constexpr int FCMIGR_DISCONNECT_PAGE = 131;
constexpr int32_t FCMIGR_WELCOME_HELP = 5820;
constexpr int32_t FCMIGR_GROUP_HELP = 5821;
constexpr int32_t FCMIGR_DISCONNECT_HELP = 5823;
constexpr int32_t FCMIGR_SUMMARY_HELP = 5825;
// The port-group page: the groups and the heading over their CHPIDs.
constexpr int FCMIGR_IDC_GROUPS = 1002;
constexpr int FCMIGR_IDC_CHPID_COLUMN = 1051;
// The disconnect page: the instruction, the row templates (CHPID, port,
// check box; 1050 a second row's CHPID, for the row height), the frame
// of the rows and their scroll bar. Row i's controls are 1070 + 3i + 0..2.
constexpr int FCMIGR_IDC_INSTRUCTION = 1045;
constexpr int FCMIGR_IDC_ROW_CHPID = 1047;
constexpr int FCMIGR_IDC_ROW_PORT = 1048;
constexpr int FCMIGR_IDC_ROW_CHECK = 1049;
constexpr int FCMIGR_IDC_NEXT_ROW = 1050;
constexpr int FCMIGR_IDC_FRAME = 1046;
constexpr int FCMIGR_IDC_SCROLL = 1019;
constexpr int FCMIGR_IDC_FIRST_ROW = 1070;
// The summary page: the text, its save button and the status line.
constexpr int FCMIGR_IDC_REPORT = UTILSUM_IDC_REPORT;
constexpr int FCMIGR_IDC_SAVE = UTILSUM_IDC_SAVE;
constexpr int FCMIGR_IDC_STATUS = UTILSUM_IDC_STATUS;
constexpr int32_t FCMIGR_CAPACITY = 32;

// What the pages choose and share.
struct FCMigrationState {
    // The CHPID on the group's first port, which becomes FCV.
    tagHCHPID* target = nullptr;
    tagDIRSOC* firstSocket = nullptr;
    tagDIR* director = nullptr;
    // The group's other installed sockets: they are uninstalled.
    std::vector<tagDIRSOC*> displaced;
    // The eligibility query's target type.
    uint32_t queryType = FCMIGR_FCV;
    // Aggregated with the target; may stay empty.
    OclTemplate<tagHCHPID> chosen{FCMIGR_CAPACITY};
    // Sockets of chosen CHPIDs that are disconnected from the switch.
    std::vector<tagDIRSOC*> disconnect;
    // A pair per displaced socket in use and not disconnected.
    DirSocPairSet pairs;
    bool moveNames = true;
};

// A group of ports the host lets become an FC port: its first host port and
// its size.
struct FCMigrationGroup {
    tagHPORT* first = nullptr;
    uint32_t size = 0;
};

class FCMigrationDialog2 : public WizDialog {
public:
    explicit FCMigrationDialog2(FCMigrationState& state);

    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    void drawItem(HDC dc, const RECT& itemRect, int controlId, int itemId, ULONG_PTR itemData) override;
    void drawItemGrayed(HDC dc, const RECT& itemRect, int controlId, int itemId, ULONG_PTR itemData) override;
    int onCompareItem(int controlId, int itemId1, ULONG_PTR itemData1, int itemId2, ULONG_PTR itemData2) override;
    LRESULT onSetActive(PSHNOTIFY* notification) override;
    LRESULT onWizNext(PSHNOTIFY* notification) override;
    LRESULT onWizBack(PSHNOTIFY* notification) override;

    // The host's convertible groups and the FCV-eligible CHPIDs of their
    // channel subsystems; a host's code on failure.
    int32_t collectPortGroups();
    const std::vector<FCMigrationGroup>& groups() const { return groups_; }
    bool isEligible(const tagHCHPID* chpid) const;
    // "1A.(10-13)".
    static std::string groupText(const FCMigrationGroup& group);

private:
    void drawGroup(HDC dc, const RECT& itemRect, ULONG_PTR itemData, bool grayed) const;
    // The reason a further port of the group cannot give way, or empty.
    static std::string displacedProblem(const tagDIRSOC* socket);
    void forget();

    FCMigrationState& state_;
    std::vector<FCMigrationGroup> groups_;
    std::vector<tagHCHPID*> eligible_;
    bool initialised_ = false;
    int chpidColumn_ = 0;
};

class FCMigrationDialog4 : public WizDialog {
public:
    explicit FCMigrationDialog4(FCMigrationState& state);

    BOOL onInitDialog(HWND focusControl) override;
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    LRESULT onSetActive(PSHNOTIFY* notification) override;
    LRESULT onWizNext(PSHNOTIFY* notification) override;
    LRESULT onWizBack(PSHNOTIFY* notification) override;

    int32_t needed() const { return needed_; }
    int32_t freePorts() const { return free_; }

private:
    // needed and free from the director's ports and the displaced ones;
    // false (and Back) when too few ports can be made free.
    bool count();
    void fillRows();
    void onScroll(int code, int position);
    tagDIRSOC* socketOfRow(int row) const;

    FCMigrationState& state_;
    std::string instruction_;
    int32_t needed_ = 0;
    int32_t free_ = 0;
    TemplateRows rows_;
    bool needsInit_ = true;
};

class FCMigrationDialog6 : public UtilitySummaryPage {
public:
    explicit FCMigrationDialog6(FCMigrationState& state);

    LRESULT onSetActive(PSHNOTIFY* notification) override;

private:
    void perform() override;
    // The five steps in order, stopping at the first that fails.
    bool runSteps();

    FCMigrationState& state_;
};

// The conversion's steps, each inside the caller's unit of work; false
// after a host or model error, which has been shown.
// The CHPID of the given type, its other attributes as they are; nothing is
// sent when it has that type already.
bool fcmigr_setChpidType(tagHCHPID* chpid, uint32_t type, HWND window);
// Each socket, a director port, disconnected completely.
bool fcmigr_disconnectChpids(const std::vector<tagDIRSOC*>& sockets, HWND window);
// The sockets' host ports uninstalled in one group.
bool fcmigr_uninstallPorts(const std::vector<tagDIRSOC*>& sockets, HWND window);

// 7103: the wizard over the main window.
int32_t runFCMigrationWizard(UINT id, int32_t* validate, int32_t* mayValidate);
// The wizard over the parent.
void fcmigr_runWizard(HWND parent);

void fcmigr_registerTemplates(HINSTANCE module);
void fcmigr_registerDisconnectTemplate(HINSTANCE module);
void fcmigr_registerSummaryTemplate(HINSTANCE module);
