// The list of coupling-facility connections ("Coupling Facility
// Connections"): a row per logical connection (its CF sender CHPID) and per
// physical coupling linkage without one (a channel path), with Create,
// Delete and the linkage's fibre link. Opened from the Edit menu, or for a
// path, a control unit or a device with the connection that involves it
// selected.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "main/objlistdlg.h"
#include "objs/records.h"

constexpr int CFLIST_DIALOG = 904;
constexpr int32_t CFLIST_HELP = 5540;
constexpr int CFLIST_IDC_CREATE = 3002;
constexpr int CFLIST_IDC_DELETE = 605;
constexpr int CFLIST_IDC_FIBER_LINK = 606;
// The list's name as its record type and its settings know it.
constexpr char CFLIST_RECORD_TYPE[] = "Coupling Facility Connection";
// The undo text of a deletion.
constexpr char CFLIST_DELETE_UNDO[] = "delete CF connection";

class EditCFConnectionsDialog : public ObjectListDialog {
public:
    EditCFConnectionsDialog();

    // Runs the list; at most one of the objects is given, and its
    // connection is selected. True when the dialog ended non-zero.
    bool run(HWND parent, tagPATH* path, tagHCU* cu, tagHDEV* device);

    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;

    // Selects the first row that involves the filter object; none when no
    // row does.
    void selectFilterRow();

private:
    bool involvesFilterObject(const void* row) const;
    void deleteConnections();
    void editFiberLink();
    void createConnection();

    tagPATH* path_ = nullptr;
    tagHCU* cu_ = nullptr;
    tagHDEV* device_ = nullptr;
};

void cflist_registerTemplate(HINSTANCE module);

// The list opened for one object; 1 when it ended non-zero, else 0.
int32_t cfdlgs_editConnectionsOfPath(HWND window, tagPATH* path);
int32_t cfdlgs_editConnectionsOfCu(HWND window, tagHCU* cu);
int32_t cfdlgs_editConnectionsOfDevice(HWND window, tagHDEV* device);
