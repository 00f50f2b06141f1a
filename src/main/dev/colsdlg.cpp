// "Show Parameters/Features as Columns": which OS parameters of a kind the
// device view shows, at most five and at least one, in the order chosen.
#include "devdlgs.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/gen.h"
#include "di/pattern.h"
#include "main/dev/devfltr.h"
#include "main/dev/devparms.h"
#include "main/dlgtemplate.h"
#include "main/windialog.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/recordcheck.h"
#include "objs/records_host.h"
#include "objs/safestr.h"

namespace {

// The item data of a column whose name is not among the available ones.
constexpr LPARAM NO_ENTRY = -1;

PlatDialog columnsTemplate()
{
    constexpr DWORD list = LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
    return dlgtemplate_standard(DEVFLTR_COLUMNS_DIALOG, "Show Parameters/Features as Columns", 262, 166,
                                {
                                    DlgLText("&Exclude", -1, 6, 6, 90, 8),
                                    DlgListBox(DEVFLTR_IDC_EXCLUDE, 6, 16, 90, 104, list),
                                    DlgPushButton("&Add >>", DEVFLTR_IDC_ADD, 106, 40, 50, 14, WS_TABSTOP),
                                    DlgPushButton("<< &Remove", DEVFLTR_IDC_REMOVE, 106, 60, 50, 14, WS_TABSTOP),
                                    DlgLText("&Include", -1, 166, 6, 90, 8),
                                    DlgListBox(DEVFLTR_IDC_INCLUDE, 166, 16, 90, 104, list),
                                    DlgLText("", DEVFLTR_IDC_ENTRY, 6, 126, 250, 8),
                                },
                                DlgButtonRow{48, 144, 58, true});
}

class ShowColumnsDialog : public WinDialog {
public:
    ShowColumnsDialog(DeviceFilter* filter, int kind, const std::vector<std::string>& entries)
        : WinDialog(DEVFLTR_COLUMNS_HELP, 1), filter_(filter), kind_(kind), entries_(entries)
    {
    }

private:
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    LRESULT onOK() override;

    void selected(int list);
    void showState();
    void add();
    void remove();
    int count(int list) const;
    // The list's selection: its index, item data and text; false with none.
    bool selection(int list, LRESULT& index, LPARAM& data, std::string& text) const;
    void insert(int list, const std::string& text, LPARAM data);

    DeviceFilter* filter_;
    int kind_;
    const std::vector<std::string>& entries_;
};

BOOL ShowColumnsDialog::onInitDialog(HWND focusControl)
{
    std::vector<std::string> columns;
    for (int c = 0; c < filter_->columnCount[kind_]; ++c)
        columns.emplace_back(filter_->columnName[kind_][c]);
    for (const std::string& column : columns) {
        LPARAM data = NO_ENTRY;
        for (size_t e = 0; e < entries_.size() && data == NO_ENTRY; ++e)
            if (devparms_entryName(entries_[e]) == column)
                data = static_cast<LPARAM>(e);
        gen_addListboxItemWithData(hwnd, DEVFLTR_IDC_INCLUDE, column.c_str(), data);
    }
    for (size_t e = 0; e < entries_.size(); ++e) {
        const std::string name = devparms_entryName(entries_[e]);
        if (!name.empty() && std::find(columns.begin(), columns.end(), name) == columns.end())
            gen_addListboxItemWithData(hwnd, DEVFLTR_IDC_EXCLUDE, name.c_str(), static_cast<LPARAM>(e));
    }
    showState();
    return WinDialog::onInitDialog(focusControl);
}

int ShowColumnsDialog::count(int list) const
{
    return static_cast<int>(SendDlgItemMessage(hwnd, list, LB_GETCOUNT, 0, 0));
}

bool ShowColumnsDialog::selection(int list, LRESULT& index, LPARAM& data, std::string& text) const
{
    index = SendDlgItemMessage(hwnd, list, LB_GETCURSEL, 0, 0);
    if (index == LB_ERR)
        return false;
    data = SendDlgItemMessage(hwnd, list, LB_GETITEMDATA, static_cast<WPARAM>(index), 0);
    const auto length = SendDlgItemMessage(hwnd, list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    text.assign(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
    SendDlgItemMessage(hwnd, list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(std::strlen(text.c_str()));
    return true;
}

void ShowColumnsDialog::insert(int list, const std::string& text, LPARAM data)
{
    const LRESULT at = gen_addListboxItemWithData(hwnd, list, text.c_str(), data);
    SendDlgItemMessage(hwnd, list, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
}

// The full entry of the selection, and the buttons it allows.
void ShowColumnsDialog::showState()
{
    std::string shown;
    for (int list : {DEVFLTR_IDC_EXCLUDE, DEVFLTR_IDC_INCLUDE}) {
        LRESULT index = 0;
        LPARAM data = NO_ENTRY;
        std::string text;
        if (selection(list, index, data, text))
            shown =
                data >= 0 && static_cast<size_t>(data) < entries_.size() ? entries_[static_cast<size_t>(data)] : text;
    }
    SetDlgItemText(hwnd, DEVFLTR_IDC_ENTRY, shown.c_str());
    for (auto [button, list] :
         {std::pair{DEVFLTR_IDC_ADD, DEVFLTR_IDC_EXCLUDE}, {DEVFLTR_IDC_REMOVE, DEVFLTR_IDC_INCLUDE}})
        if (SendDlgItemMessage(hwnd, list, LB_GETCURSEL, 0, 0) != LB_ERR)
            gen_cmenable(hwnd, button);
        else
            gen_cmdisable(hwnd, button);
}

void ShowColumnsDialog::selected(int list)
{
    const int other = list == DEVFLTR_IDC_EXCLUDE ? DEVFLTR_IDC_INCLUDE : DEVFLTR_IDC_EXCLUDE;
    SendDlgItemMessage(hwnd, other, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    showState();
}

void ShowColumnsDialog::add()
{
    LRESULT index = 0;
    LPARAM data = NO_ENTRY;
    std::string text;
    if (!selection(DEVFLTR_IDC_EXCLUDE, index, data, text))
        return;
    if (count(DEVFLTR_IDC_INCLUDE) >= DEVFLTR_MAX_COLUMNS) {
        char message[RINGSTRING_SIZE] = {};
        std::snprintf(message, sizeof message, RingString(MSGID_NO_MORE_THAN_PARAMETERS_MAY), DEVFLTR_MAX_COLUMNS);
        gen_messageWarning(message);
        return;
    }
    SendDlgItemMessage(hwnd, DEVFLTR_IDC_EXCLUDE, LB_DELETESTRING, static_cast<WPARAM>(index), 0);
    insert(DEVFLTR_IDC_INCLUDE, text, data);
    selected(DEVFLTR_IDC_INCLUDE);
}

void ShowColumnsDialog::remove()
{
    LRESULT index = 0;
    LPARAM data = NO_ENTRY;
    std::string text;
    if (!selection(DEVFLTR_IDC_INCLUDE, index, data, text))
        return;
    if (count(DEVFLTR_IDC_INCLUDE) <= 1) {
        gen_messageWarning(RingString(MSGID_AT_LEAST_ONE_PARAMETER_MUST));
        return;
    }
    SendDlgItemMessage(hwnd, DEVFLTR_IDC_INCLUDE, LB_DELETESTRING, static_cast<WPARAM>(index), 0);
    if (data != NO_ENTRY) {
        insert(DEVFLTR_IDC_EXCLUDE, text, data);
        selected(DEVFLTR_IDC_EXCLUDE);
        return;
    }
    showState();
}

LRESULT ShowColumnsDialog::onCommand(int id, HWND controlWindow, int notificationCode)
{
    switch (id) {
    case DEVFLTR_IDC_EXCLUDE:
    case DEVFLTR_IDC_INCLUDE:
        if (notificationCode == LBN_SELCHANGE)
            selected(id);
        else if (notificationCode == LBN_DBLCLK)
            id == DEVFLTR_IDC_EXCLUDE ? add() : remove();
        return 0;
    case DEVFLTR_IDC_ADD:
        add();
        return 0;
    case DEVFLTR_IDC_REMOVE:
        remove();
        return 0;
    default:
        return WinDialog::onCommand(id, controlWindow, notificationCode);
    }
}

// Each value text stays with its column name; a new column has none.
LRESULT ShowColumnsDialog::onOK()
{
    char names[DEVFLTR_MAX_COLUMNS][11] = {};
    char values[DEVFLTR_MAX_COLUMNS][17] = {};
    const int n = std::min(count(DEVFLTR_IDC_INCLUDE), DEVFLTR_MAX_COLUMNS);
    for (int i = 0; i < n; ++i) {
        char text[RINGSTRING_SIZE] = {};
        if (SendDlgItemMessage(hwnd, DEVFLTR_IDC_INCLUDE, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0) <
            static_cast<LRESULT>(sizeof text))
            SendDlgItemMessage(hwnd, DEVFLTR_IDC_INCLUDE, LB_GETTEXT, static_cast<WPARAM>(i),
                               reinterpret_cast<LPARAM>(text));
        safe_lstrcpyWithTrunc(names[i], text, sizeof names[i]);
        for (int c = 0; c < filter_->columnCount[kind_]; ++c)
            if (std::strcmp(filter_->columnName[kind_][c], names[i]) == 0)
                safe_lstrcpyWithTrunc(values[i], filter_->columnValueText[kind_][c], sizeof values[i]);
    }
    for (int c = 0; c < DEVFLTR_MAX_COLUMNS; ++c) {
        pattern_free(&filter_->columnValuePattern[kind_][c]);
        std::memcpy(filter_->columnName[kind_][c], names[c], sizeof names[c]);
        std::memcpy(filter_->columnValueText[kind_][c], values[c], sizeof values[c]);
    }
    filter_->columnCount[kind_] = n;
    EndDialog(hwnd, IDOK);
    return 0;
}

} // namespace

void colsdlg_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, columnsTemplate());
}

bool devfltr_editColumns(HWND owner, tagHOPSYS* opsys, DeviceFilter* filter)
{
    LOCALASSERT(filter != nullptr && filter->parameterMode);
    RECORD_CHECK(opsys, TYPE_HOPSYS);
    const int kind = devfltr_kindIndex(filter, static_cast<int32_t>(opsys->ulType));
    const std::vector<std::string>& entries = devparms_namesOf(owner, opsys);
    if (entries.empty())
        return false;
    ShowColumnsDialog dialog(filter, kind, entries);
    return dialog.doModal(owner, DEVFLTR_COLUMNS_DIALOG);
}
