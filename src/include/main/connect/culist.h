// The Control Unit List (402): the host control units of a controller or
// of one of its segments, the hub from which they are created, edited,
// deleted, added to a switch's internal controller, their devices edited,
// their CHPID connections defined (several alike) and their status and
// performance data looked at.
#pragma once

#include <cstdint>
#include <vector>

#include <plat/core.h>

#include "main/windialog.h"
#include "objs/records.h"

template <class T> class ObjectListView;

constexpr int CULIST_DIALOG = 402;
constexpr int32_t CULIST_HELP = 5349;
// The name the settings file keeps the list's columns, sort and filter by.
constexpr char CULIST_LIST_NAME[] = "Control Unit List (ListBox)";

constexpr int CULIST_IDC_HEADING = 3131;
constexpr int CULIST_IDC_LIST = 3129;
constexpr int CULIST_IDC_EDIT = 3090;
constexpr int CULIST_IDC_CREATE = 3091;
constexpr int CULIST_IDC_DELETE = 3092;
constexpr int CULIST_IDC_ADD_EXISTING = 3093;
constexpr int CULIST_IDC_DEVICES = 3095;
constexpr int CULIST_IDC_CONNECTIONS = 3096;
constexpr int CULIST_IDC_STATUS = 3127;
constexpr int CULIST_IDC_PERFORMANCE = 3184;
constexpr int CULIST_IDC_COLUMNS = 3185;
constexpr int CULIST_IDC_NO_ROUTE = 3123;

constexpr char CULIST_CONNECTIONS[] = "&Connections...";
constexpr char CULIST_CONNECT_ALIKE[] = "&Connect alike...";

class ControlUnitListDialog : public WinDialog {
public:
    // The segment's control units (its controller's), or without a segment
    // the controller's.
    ControlUnitListDialog(tagCONTROLLER* controller, tagSEGMENT* segment);

    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;

    // What the list shows: the segment's host control units, else the
    // controller's, in their order.
    virtual std::vector<tagHCU*> getControlUnits();
    // The footnote and the buttons for the selection and the controller.
    virtual void updateControls();

private:
    bool controllerExists() const;
    void enable(int id, bool on) const;
    // The selected control units; empty after the message that none is.
    std::vector<tagHCU*> selectedOrComplain() const;
    void preselect(const std::vector<tagHCU*>& cus);
    // After a change: the list reloaded, the buttons, Cancel reads Close.
    void changed();
    void edit();
    void create();
    void deleteSelected();
    void addExisting();
    void editDevices();
    void editConnections();
    void showStatus();
    void showPerformance();

    tagCONTROLLER* controller_;
    tagSEGMENT* segment_;
    tagSUBSYSTEM* subsystem_;
    ObjectListView<tagHCU*>* list_ = nullptr;
};

// Runs 402 on the controller: true when something changed while it was
// open (it also ends so by itself when the controller vanished).
bool pcuhcu_listControlUnits(HWND parent, tagCONTROLLER* controller);
// Runs 402 on the segment.
void pcuhcu_listSegmentControlUnits(HWND parent, tagSEGMENT* segment);

void culist_registerTemplate(HINSTANCE module);
