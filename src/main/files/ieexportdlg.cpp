// Export Data: the tables to export and the folder ("EXPORT_DATA"), kept in
// the settings file, then the text-file options and the export itself. The
// tables of the user-field names and of the diagram's titles are never
// offered, kept or exported here.
#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/kernel.h>
#include <plat/msgbox.h>
#include <plat/res.h>
#include <plat/wm.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "di/export.h"
#include "di/gen.h"
#include "di/ie.h"
#include "main/iemain.h"
#include "main/syserr.h"
#include "main/windialog.h"
#include "objs/oglobals.h"
#include "objs/profile.h"

namespace {

constexpr char KEY_FOLDER[] = "EXPORTDIR";
constexpr char KEY_ENABLE[] = "EXPORT_ENABLE_%s";
constexpr char MSG_DEVICE_ONLY[] = "Please avoid entering device names that are not followed by a root level directory "
                                   "(e.g. use 'C:\\' rather than 'C:', and 'C:\\DIR' rather than 'C:DIR').";
constexpr char MSG_ENTER_FOLDER[] = "Enter a directory name.";
constexpr char MSG_REPLACE_FILES[] = "This directory already contains some files.\n\nIf the files in the directory "
                                     "have the same name as files in the Export list box, they will be replaced. Do "
                                     "you still want to replace these files?";
constexpr char MSG_EXPORT_DONE[] = "Export complete";
constexpr char MSG_EXPORT_FAILED[] = "Export unsuccessful. One or more files may have been created.";

// A drive letter with no root folder after it names the drive's current
// folder, which this program cannot know.
bool namesDeviceOnly(const std::string& folder)
{
    // With "C:" the colon is at 1 and nothing follows it, so the answer is true. With "C:DIR" the
    // next character is D, also true, and with "C:\DIR" it is a backslash, so false. A path
    // without a colon is never device-only.
    const size_t colon = folder.find(':');
    return colon != std::string::npos && (colon + 1 >= folder.size() || folder[colon + 1] != '\\');
}

// Filling the lists and storing the choices both ask this, so a table named here gets neither a
// row nor a settings entry. The comparison is case-sensitive.
bool neverExported(const char* table)
{
    return std::strcmp(table, "UFINM") == 0 || std::strcmp(table, "TITLE") == 0;
}

std::string enableKey(const char* table)
{
    // The fixed part of the key takes 14 characters, which leaves 49 for the table's name before
    // the terminating null. A longer name is cut, and two names alike up to there would share one
    // entry.
    char key[64];
    std::snprintf(key, sizeof key, KEY_ENABLE, table);
    return key;
}

bool fileExists(const std::string& path)
{
    return GetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The lists `enabled` and `tables` are parallel: the same index means the same table in both. The
// dialog borrows them and the folder buffer from its caller, so they must outlive it, and it
// writes to the flags and the buffer only in onOK, once every check has passed.
class ExportTablesDialog : public WinDialog {
public:
    ExportTablesDialog(OCL enabled, OCL tables, char* folder, int32_t size)
        : WinDialog(IEMAIN_EXPORT_HELP, 0), enabled_(enabled), tables_(tables), folder_(folder), size_(size)
    {
    }

    BOOL onInitDialog(HWND focusControl) override
    {
        // The limit leaves room for the terminating null when the field is read back. It holds for
        // typing only, not for text set by the program, so startFolder cuts its own result to the
        // same length.
        SendDlgItemMessage(hwnd, IEMAIN_IDC_FOLDER, EM_LIMITTEXT, IEMAIN_FOLDER_SIZE - 1, 0);
        SetDlgItemText(hwnd, IEMAIN_IDC_FOLDER, startFolder().c_str());
        // Painting is off while the rows go in, so that the boxes do not repaint for each one; it
        // has to be turned on again below.
        for (int id : {IEMAIN_IDC_EXPORT_LIST, IEMAIN_IDC_SKIP_LIST})
            SendDlgItemMessage(hwnd, id, WM_SETREDRAW, FALSE, 0);
        for (int32_t i = 0; i < ocl_size(tables_); ++i) {
            const char* table = tableName(i);
            if (neverExported(table))
                continue;
            const int list =
                storedChoice(table, ocl_at(enabled_, i) != 0) ? IEMAIN_IDC_EXPORT_LIST : IEMAIN_IDC_SKIP_LIST;
            const LRESULT at = SendDlgItemMessage(hwnd, list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(table));
            // The row carries its table's index, because row numbers differ from it once a table
            // is skipped or moved. With tables A, TITLE, B all in one box, B may stand in row 1
            // but still carries 2.
            SendDlgItemMessage(hwnd, list, LB_SETITEMDATA, static_cast<WPARAM>(at), i);
        }
        for (int id : {IEMAIN_IDC_EXPORT_LIST, IEMAIN_IDC_SKIP_LIST})
            SendDlgItemMessage(hwnd, id, WM_SETREDRAW, TRUE, 0);
        setButtonStates();
        return WinDialog::onInitDialog(focusControl);
    }

    LRESULT onCommand(int id, HWND control, int code) override
    {
        switch (id) {
        case IEMAIN_IDC_EXPORT_LIST:
        case IEMAIN_IDC_SKIP_LIST: {
            // Selecting in one box clears the other, so the selected rows lie on one side at a
            // time. A double-click moves rows straight away, without the buttons.
            const int other = id == IEMAIN_IDC_EXPORT_LIST ? IEMAIN_IDC_SKIP_LIST : IEMAIN_IDC_EXPORT_LIST;
            if (code == LBN_SELCHANGE)
                gen_listboxClearSelections(hwnd, other);
            else if (code == LBN_DBLCLK)
                gen_dualListBoxes_transferSelections(hwnd, id, other, 1);
            setButtonStates();
            return 0;
        }
        case IEMAIN_IDC_ADD:
        case IEMAIN_IDC_REMOVE:
            if (code == BN_CLICKED) {
                if (id == IEMAIN_IDC_ADD)
                    gen_dualListBoxes_transferSelections(hwnd, IEMAIN_IDC_SKIP_LIST, IEMAIN_IDC_EXPORT_LIST, 1);
                else
                    gen_dualListBoxes_transferSelections(hwnd, IEMAIN_IDC_EXPORT_LIST, IEMAIN_IDC_SKIP_LIST, 1);
                setButtonStates();
            }
            return 0;
        default:
            return WinDialog::onCommand(id, control, code);
        }
    }

    LRESULT onOK() override
    {
        // Returning without EndDialog keeps the dialog open for a correction, with the focus on
        // the folder. Nothing is stored until the folder is accepted and any replacement
        // confirmed.
        std::string folder;
        if (!folderTaken(folder)) {
            SetFocus(GetDlgItem(hwnd, IEMAIN_IDC_FOLDER));
            return 0;
        }
        if (replacesFiles(folder)) {
            // Starting from Cancel means that a message box that sets no answer counts as a
            // refusal.
            int pressed = IDCANCEL;
            gen_messageBox(&pressed, hwnd, MSG_REPLACE_FILES, oglobals_getAppName(), MB_OKCANCEL | MB_DEFBUTTON2);
            if (pressed != IDOK) {
                SetFocus(GetDlgItem(hwnd, IEMAIN_IDC_FOLDER));
                return 0;
            }
        }
        // Clearing every flag first also turns off the tables that have no row, whatever the
        // caller passed for them.
        for (int32_t i = 0; i < ocl_size(enabled_); ++i)
            ocl_put(enabled_, i, 0);
        int32_t count = 0;
        for (int32_t data : listed(IEMAIN_IDC_EXPORT_LIST)) {
            ocl_put(enabled_, data, 1);
            ++count;
        }
        // folderTaken has already refused a folder that does not fit, so nothing is cut here.
        std::snprintf(folder_, static_cast<size_t>(size_), "%s", folder.c_str());
        util_setPrivateProfileString(KEY_FOLDER, folder_);
        // This reads the flags just set, so it must come after the loops above.
        for (int32_t i = 0; i < ocl_size(tables_); ++i)
            if (!neverExported(tableName(i)))
                util_setPrivateProfileString(enableKey(tableName(i)).c_str(), ocl_at(enabled_, i) != 0 ? "Y" : "N");
        // OK with an empty Export box still stores the folder and the choices, but ends with 0, so
        // the caller does not go on to export.
        EndDialog(hwnd, count > 0 ? 1 : 0);
        return 0;
    }

private:
    const char* tableName(int32_t index) const { return reinterpret_cast<const char*>(ocl_at(tables_, index)); }

    static bool storedChoice(const char* table, bool byDefault)
    {
        // A missing entry comes back as "?", which is neither letter and so falls through to the
        // default. Only the first character counts.
        const char* kept = util_getPrivateProfileString(enableKey(table).c_str(), "?");
        switch (kept[0]) {
        case 'Y':
        case 'y':
            return true;
        case 'N':
        case 'n':
            return false;
        default:
            return byDefault;
        }
    }

    static std::string startFolder()
    {
        std::string folder = util_getPrivateProfileString(KEY_FOLDER, "?");
        if (folder == "?" || folder.empty() || namesDeviceOnly(folder)) {
            char current[IEMAIN_FOLDER_SIZE] = {};
            // The call returns 0 on failure and the needed size when the buffer is too small. In
            // both cases the field starts empty, and OK then asks for a name.
            const DWORD n = GetCurrentDirectory(sizeof current, current);
            folder = n > 0 && n < sizeof current ? current : "";
        }
        return folder.substr(0, IEMAIN_FOLDER_SIZE - 1);
    }

    void setButtonStates() const
    {
        gen_dualListBoxes_setButtonStates(hwnd, IEMAIN_IDC_ADD, IEMAIN_IDC_REMOVE, IEMAIN_IDC_EXPORT_LIST,
                                          IEMAIN_IDC_SKIP_LIST);
    }

    // Returns table indexes, not row numbers. Should the count fail, it is negative and the result
    // is empty.
    std::vector<int32_t> listed(int id) const
    {
        std::vector<int32_t> data;
        const LRESULT count = SendDlgItemMessage(hwnd, id, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i)
            data.push_back(
                static_cast<int32_t>(SendDlgItemMessage(hwnd, id, LB_GETITEMDATA, static_cast<WPARAM>(i), 0)));
        return data;
    }

    // The folder as typed, trimmed and ending with a separator, when it
    // names one that can be searched.
    bool folderTaken(std::string& folder) const
    {
        char typed[IEMAIN_FOLDER_SIZE] = {};
        GetDlgItemText(hwnd, IEMAIN_IDC_FOLDER, typed, sizeof typed);
        folder = typed;
        // For text that is all blanks the first erase removes everything; the second then finds
        // nothing, and npos + 1 wraps to 0, which is harmless on an empty string.
        folder.erase(0, folder.find_first_not_of(" \t\r\n"));
        folder.erase(folder.find_last_not_of(" \t\r\n") + 1);
        // This must come before the separator is added: "C:" would otherwise turn into "C:\" and
        // pass.
        if (namesDeviceOnly(folder)) {
            gen_messageInfo(MSG_DEVICE_ONLY);
            return false;
        }
        if (folder.empty()) {
            gen_messageInfo(MSG_ENTER_FOLDER);
            return false;
        }
        if (folder.back() != '\\' && folder.back() != '/')
            folder += '\\';
        // The added separator can make a typed name too long. With a size of 10, nine characters
        // without a final separator become ten and are refused, as the null needs the last place.
        if (folder.size() >= static_cast<size_t>(size_)) {
            gen_messageInfo(filmain_systemErrorText(ERROR_FILENAME_EXCED_RANGE));
            return false;
        }
        WIN32_FIND_DATA found = {};
        // Only whether the search can start matters; the entry found is not used.
        const HANDLE find = FindFirstFile((folder + "*.*").c_str(), &found);
        if (find == INVALID_HANDLE_VALUE) {
            gen_messageInfo(filmain_systemErrorText(static_cast<int32_t>(GetLastError())));
            return false;
        }
        FindClose(find);
        return true;
    }

    // Whether a file the export would write is there already; the file type
    // is chosen after this dialog, so both are looked for.
    bool replacesFiles(const std::string& folder) const
    {
        // File names are appended directly, so the folder must already end with a separator, as
        // folderTaken leaves it. The first match is enough to ask the question.
        for (int32_t data : listed(IEMAIN_IDC_EXPORT_LIST))
            for (bool csv : {false, true})
                if (fileExists(folder + export_tableFileName(data, csv)))
                    return true;
        return false;
    }

    OCL enabled_;
    OCL tables_;
    char* folder_;
    int32_t size_;
};

PlatDialog exportTemplate()
{
    // The order of the controls matters: a label's underlined letter moves the focus to the next
    // control that can take it, so each label stands just before its box or field.
    return PlatDialog{
        IEMAIN_EXPORT_DIALOG,
        0,
        "Export Data",
        DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
        0,
        0,
        260,
        170,
        {
            DlgLText("&Export:", -1, 6, 4, 90, 8),
            DlgListBox(IEMAIN_IDC_EXPORT_LIST, 6, 14, 90, 110, LBS_NOTIFY | LBS_EXTENDEDSEL | WS_VSCROLL | WS_TABSTOP),
            DlgPushButton("&Add >>", IEMAIN_IDC_ADD, 102, 40, 56, 14, WS_TABSTOP),
            DlgPushButton("<< &Remove", IEMAIN_IDC_REMOVE, 102, 60, 56, 14, WS_TABSTOP),
            DlgLText("Do &not export:", -1, 164, 4, 90, 8),
            DlgListBox(IEMAIN_IDC_SKIP_LIST, 164, 14, 90, 110, LBS_NOTIFY | LBS_EXTENDEDSEL | WS_VSCROLL | WS_TABSTOP),
            DlgLText("&Directory:", -1, 6, 130, 40, 8),
            DlgEditText(IEMAIN_IDC_FOLDER, 48, 128, 206, 12, ES_AUTOHSCROLL | WS_TABSTOP),
            DlgDefPushButton("OK", IDOK, 40, 150, 50, 14, WS_TABSTOP),
            DlgPushButton("Cancel", IDCANCEL, 104, 150, 50, 14, WS_TABSTOP),
            DlgPushButton("&Help", IDC_DIALOG_HELP, 168, 150, 50, 14, WS_TABSTOP),
        },
        "MS Sans Serif",
        8,
    };
}

} // namespace

BOOL iemain_chooseExportTables(HWND owner, char* folder, int32_t size, OCL* enabled)
{
    OCL tables = ocl_new(ocl_size(*enabled));
    ieGetTableNames(&tables);
    BOOL chosen = FALSE;
    // The dialog uses one index for both lists, so with differing sizes it is not shown and the
    // answer is FALSE.
    if (ocl_size(tables) == ocl_size(*enabled)) {
        ExportTablesDialog dialog(*enabled, tables, folder, size);
        chosen = dialog.doModal(owner, IEMAIN_EXPORT_DIALOG) ? TRUE : FALSE;
    }
    // The dialog keeps using this list while it runs, so it is freed only after the dialog has
    // gone.
    ocl_del(tables);
    return chosen;
}

void iemain_runExport(HWND owner)
{
    OCL enabled = ocl_new(10);
    ieGetTableExportEnabledDefaults(&enabled);
    char folder[IEMAIN_FOLDER_SIZE] = {};
    // The text-file options are asked for only once tables and a folder are chosen. If either step
    // is declined, nothing is exported and no message appears, but the flags are still freed
    // below.
    if (iemain_chooseExportTables(owner, folder, sizeof folder, &enabled) && iemain_textFileOptions(owner, 0))
        gen_messageInfo(runExport(folder, 0, enabled, 0) != 0 ? MSG_EXPORT_DONE : MSG_EXPORT_FAILED);
    ocl_del(enabled);
}

void iemain_registerExportTemplate(HINSTANCE module)
{
    plat_registerDialog(module, exportTemplate());
}
