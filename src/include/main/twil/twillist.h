// The list of remote-copy (TWIL) connections ("TWIL Connections"): a row per
// pair of logical control units with links, from which connections are
// edited, created, deleted, imported and exported.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "di/twilconn.h"
#include "main/objlistdlg.h"

constexpr int TWILLIST_DIALOG = 905;
constexpr int32_t TWILLIST_HELP = 5910;
constexpr int TWILLIST_IDC_EDIT = 3018;
constexpr int TWILLIST_IDC_CREATE = 3002;
constexpr int TWILLIST_IDC_DELETE = 605;
constexpr int TWILLIST_IDC_IMPORT_EXPORT = 606;
constexpr char TWILLIST_RECORD_TYPE[] = "TWIL Connection";

class EditTWILConnectionsDialog : public ObjectListDialog {
public:
    EditTWILConnectionsDialog();

    // Runs the list; true when it ended non-zero (something was changed).
    bool run(HWND parent);

    BOOL onInitDialog(HWND focusControl) override;
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    void handleListViewNotification(int code) override;
    void reloadObjects() override;
    void showCount() override;

private:
    // The rows are the connection list's entries: deleting a link frees
    // them all, also while a wizard or a refusal's box stands over the list.
    bool rowsStand() const { return listed_ == TWILConnectionList::freedCount(); }
    void relistWhenFreed();
    void updateButtons();
    void editConnection();
    void createConnections();
    void deleteConnections();
    void importExport();
    // The connection list read again from the links, the rows anew.
    void changed();

    uint64_t listed_ = 0;
};

void twillist_registerTemplate(HINSTANCE module);
