// The panel dialogs of the cabinet view: new panels for a cabinet or
// general box ("ADD_PANELS", then "ENTER_PANEL_IDS" for their ids and
// descriptions), and the attributes of one panel ("PANEL_ATTRIBUTES"); each
// centred on the screen point it is given.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <plat/windows.h>

#include "main/windialog.h"
#include "objs/records.h"

constexpr char PANELDLGS_ADD_DIALOG[] = "ADD_PANELS";
constexpr char PANELDLGS_ENTER_IDS_DIALOG[] = "ENTER_PANEL_IDS";
constexpr char PANELDLGS_ATTRIBUTES_DIALOG[] = "PANEL_ATTRIBUTES";
constexpr int32_t PANELDLGS_ADD_HELP = 5332;
constexpr int32_t PANELDLGS_ENTER_IDS_HELP = 5331;
constexpr int32_t PANELDLGS_ATTRIBUTES_HELP = 5330;

// The title of Add Panels and Enter Panel IDs.
constexpr int PANELDLGS_IDC_TITLE = 631;
// Add Panels (rows and columns also Panel Attributes').
constexpr int PANELDLGS_IDC_COUNT = 1000;
constexpr int PANELDLGS_IDC_ROWS = 1001;
constexpr int PANELDLGS_IDC_COLUMNS = 1002;
constexpr int PANELDLGS_IDC_ADD_FORMAT = 3053;
constexpr int PANELDLGS_IDC_ADD_ROW_FIRST = 1003;
constexpr int PANELDLGS_IDC_ADD_COLUMN_FIRST = 1004;
// Enter Panel IDs: the templates of the entry rows, the frame of the entry
// area and its scroll bar; row i's id edit is FIRST_ID + 2i, its
// description edit FIRST_ID + 2i + 1.
constexpr int PANELDLGS_IDC_ID_TEMPLATE = 3006;
constexpr int PANELDLGS_IDC_SECOND_ID_TEMPLATE = 3010;
constexpr int PANELDLGS_IDC_DESCRIPTION_TEMPLATE = 1005;
constexpr int PANELDLGS_IDC_ENTRY_FRAME = 1007;
constexpr int PANELDLGS_IDC_SCROLL = 1019;
constexpr int PANELDLGS_IDC_FIRST_ID = 3030;
// Panel Attributes.
constexpr int PANELDLGS_IDC_PANEL_ID = 1012;
constexpr int PANELDLGS_IDC_PANEL_DESCRIPTION = 3007;
constexpr int PANELDLGS_IDC_ROW_FIRST = 1015;
constexpr int PANELDLGS_IDC_COLUMN_FIRST = 1016;
constexpr int PANELDLGS_IDC_FORMAT = 1019;

// True when panels were added. A cabinet that has 100 already is told so.
bool main_addPanels(HWND parent, tagCABINET* cabinet, int x, int y);
// True when the panel was changed.
bool main_editPanelAttributes(HWND parent, tagPANEL* panel, int x, int y);

void paneldlgs_registerTemplates(HINSTANCE module);

// New panels of one size, sequence and format for the cabinet; Enter Panel
// IDs names them nested in its OK.
class AddPanelsDialog : public WinDialog {
public:
    AddPanelsDialog() : WinDialog(PANELDLGS_ADD_HELP, 0) {}
    bool run(HWND parent, tagCABINET* cabinet);

protected:
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onOK() override;

private:
    tagCABINET* cabinet_ = nullptr;
};

// An id and a description for each new panel, in as many entry rows as the
// area holds, the rows cloned from the template's at run time and scrolled
// over the panels; true when the panels were added, in one unit of work.
class EnterPanelIdsDialog : public WinDialog {
public:
    EnterPanelIdsDialog() : WinDialog(PANELDLGS_ENTER_IDS_HELP, 1) {}
    bool run(HWND parent, tagCABINET* cabinet, int32_t count, int32_t rows, int32_t columns, bool rowFirst,
             const std::string& format);

protected:
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT onOK() override;

private:
    HWND idEdit(int row) const { return GetDlgItem(hwnd, PANELDLGS_IDC_FIRST_ID + 2 * row); }
    HWND descriptionEdit(int row) const { return GetDlgItem(hwnd, PANELDLGS_IDC_FIRST_ID + 1 + 2 * row); }
    // Between the visible rows and the texts of their panels.
    void saveRows();
    void loadRows();
    void scrollTo(int position);
    // The panel's row brought into view and focused.
    void scrollToRow(int panel);
    void onScroll(UINT code, int thumb);

    tagCABINET* cabinet_ = nullptr;
    int32_t count_ = 0;
    int32_t rows_ = 0;
    int32_t columns_ = 0;
    bool rowFirst_ = true;
    std::string format_;
    int rowPitch_ = 0;
    int firstRowTop_ = 0;
    int firstVisible_ = 0;
    int visibleRows_ = 0;
    HWND scrollBar_ = nullptr;
    std::vector<std::string> ids_;
    std::vector<std::string> descriptions_;
};

class PanelAttributesDialog : public WinDialog {
public:
    PanelAttributesDialog() : WinDialog(PANELDLGS_ATTRIBUTES_HELP, 1) {}
    // The record must be a panel.
    bool run(HWND parent, tagPANEL* panel);
    // The id (as typed) may name the panel: not blank, no other panel's of
    // its cabinet; a refusal is told.
    static bool checkPanelId(const tagPANEL* panel, const char* id);

protected:
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onOK() override;

private:
    tagPANEL* panel_ = nullptr;
};
