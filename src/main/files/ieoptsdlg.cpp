// The text-file options of the table export and import: the field
// delimiter, the separator of compound keys and, for an export, the field-name
// row and the ".csv" type. The choices hold for the rest of the run.
#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include <string>

#include "di/gen.h"
#include "di/ieoptions.h"
#include "main/iemain.h"
#include "main/windialog.h"
#include "objs/utilwin.h"

namespace {

constexpr char MSG_ENTER_DELIMITER[] = "Please enter a delimiter";
constexpr char MSG_ENTER_SEPARATOR[] = "Please enter a key separator";
constexpr char MSG_NO_PARENTHESIS[] = "The key separator may not be '(' or ')'";
constexpr char MSG_SPLITS_FIELDS[] = "Quotes, apostrophes and blanks cannot separate fields or keys.  Please choose "
                                     "a different delimiter or key separator.";
constexpr char MSG_SAME_CHARACTER[] = "The delimiter and key separator must not match.  Please choose a different "
                                      "delimiter or key separator.";
constexpr char CSV_TYPE[] = "(file type *.csv)";

struct TextFileChoice {
    int delimiterButton = IEMAIN_IDC_OTHER;
    char otherDelimiter = ',';
    int separatorButton = IEMAIN_IDC_DOTS;
    char otherSeparator = 0;
};

TextFileChoice g_choice;

constexpr int DELIMITER_BUTTONS[] = {IEMAIN_IDC_COMMAS, IEMAIN_IDC_TABS, IEMAIN_IDC_OTHER};
constexpr int SEPARATOR_BUTTONS[] = {IEMAIN_IDC_DOTS, IEMAIN_IDC_SLASHES, IEMAIN_IDC_BACKSLASHES, IEMAIN_IDC_COLONS,
                                     IEMAIN_IDC_OTHER_SEPARATOR_BUTTON};
constexpr char SEPARATORS[] = {'.', '/', '\\', ':'};

// The library would split its own files wrongly on these.
bool splitsFields(char c)
{
    return c == '"' || c == '\'' || c == ' ';
}

class TextFileOptionsDialog : public WinDialog {
public:
    explicit TextFileOptionsDialog(int32_t import) : WinDialog(IEMAIN_OPTIONS_HELP, 0), import_(import != 0) {}

    BOOL onInitDialog(HWND focusControl) override
    {
        CheckDlgButton(hwnd, IEMAIN_IDC_FIELD_NAMES, BST_CHECKED);
        if (import_)
            EnableWindow(GetDlgItem(hwnd, IEMAIN_IDC_FIELD_NAMES), FALSE);
        SetDlgItemText(hwnd, IEMAIN_IDC_COMMAS, (std::string("&Commas ") + (import_ ? "" : CSV_TYPE)).c_str());
        SendDlgItemMessage(hwnd, IEMAIN_IDC_OTHER_DELIMITER, EM_LIMITTEXT, 1, 0);
        SendDlgItemMessage(hwnd, IEMAIN_IDC_OTHER_SEPARATOR, EM_LIMITTEXT, 1, 0);
        CheckRadioButton(hwnd, IEMAIN_IDC_COMMAS, IEMAIN_IDC_OTHER, g_choice.delimiterButton);
        if (g_choice.delimiterButton == IEMAIN_IDC_OTHER)
            SetDlgItemText(hwnd, IEMAIN_IDC_OTHER_DELIMITER, std::string(1, g_choice.otherDelimiter).c_str());
        checkSeparator(g_choice.separatorButton);
        if (g_choice.separatorButton == IEMAIN_IDC_OTHER_SEPARATOR_BUTTON && g_choice.otherSeparator != 0)
            SetDlgItemText(hwnd, IEMAIN_IDC_OTHER_SEPARATOR, std::string(1, g_choice.otherSeparator).c_str());
        util_centerWindow(hwnd);
        return WinDialog::onInitDialog(focusControl);
    }

    LRESULT onCommand(int id, HWND control, int code) override
    {
        switch (id) {
        case IEMAIN_IDC_OTHER_DELIMITER:
            if (code == EN_CHANGE && GetWindowTextLength(control) > 0)
                CheckRadioButton(hwnd, IEMAIN_IDC_COMMAS, IEMAIN_IDC_OTHER, IEMAIN_IDC_OTHER);
            return 0;
        case IEMAIN_IDC_OTHER_SEPARATOR:
            if (code == EN_CHANGE && GetWindowTextLength(control) > 0)
                checkSeparator(IEMAIN_IDC_OTHER_SEPARATOR_BUTTON);
            return 0;
        case IEMAIN_IDC_DOTS:
        case IEMAIN_IDC_SLASHES:
        case IEMAIN_IDC_BACKSLASHES:
        case IEMAIN_IDC_COLONS:
            if (code == BN_CLICKED)
                SetDlgItemText(hwnd, IEMAIN_IDC_OTHER_SEPARATOR, "");
            return 0;
        case IEMAIN_IDC_OTHER:
        case IEMAIN_IDC_OTHER_SEPARATOR_BUTTON:
            if (code == BN_CLICKED)
                SetFocus(
                    GetDlgItem(hwnd, id == IEMAIN_IDC_OTHER ? IEMAIN_IDC_OTHER_DELIMITER : IEMAIN_IDC_OTHER_SEPARATOR));
            return 0;
        default:
            return WinDialog::onCommand(id, control, code);
        }
    }

    LRESULT onOK() override
    {
        g_choice.delimiterButton = checkedOf(DELIMITER_BUTTONS, IEMAIN_IDC_OTHER);
        g_choice.separatorButton = checkedOf(SEPARATOR_BUTTONS, IEMAIN_IDC_OTHER_SEPARATOR_BUTTON);
        const char delimiterTyped = typed(IEMAIN_IDC_OTHER_DELIMITER);
        const char separatorTyped = typed(IEMAIN_IDC_OTHER_SEPARATOR);
        if (g_choice.delimiterButton == IEMAIN_IDC_OTHER && delimiterTyped == 0)
            return refuse(MSG_ENTER_DELIMITER, IEMAIN_IDC_OTHER_DELIMITER);
        if (g_choice.separatorButton == IEMAIN_IDC_OTHER_SEPARATOR_BUTTON) {
            if (separatorTyped == 0)
                return refuse(MSG_ENTER_SEPARATOR, IEMAIN_IDC_OTHER_SEPARATOR);
            if (separatorTyped == '(' || separatorTyped == ')')
                return refuse(MSG_NO_PARENTHESIS, IEMAIN_IDC_OTHER_SEPARATOR);
        }
        if (delimiterTyped != 0)
            g_choice.otherDelimiter = delimiterTyped;
        if (separatorTyped != 0)
            g_choice.otherSeparator = separatorTyped;
        const char delimiter = g_choice.delimiterButton == IEMAIN_IDC_COMMAS ? ','
                               : g_choice.delimiterButton == IEMAIN_IDC_TABS ? '\t'
                                                                             : g_choice.otherDelimiter;
        const char separator = g_choice.separatorButton == IEMAIN_IDC_OTHER_SEPARATOR_BUTTON
                                   ? g_choice.otherSeparator
                                   : SEPARATORS[g_choice.separatorButton - IEMAIN_IDC_DOTS];
        if (splitsFields(delimiter))
            return refuse(MSG_SPLITS_FIELDS, IEMAIN_IDC_OTHER_DELIMITER);
        if (splitsFields(separator))
            return refuse(MSG_SPLITS_FIELDS, IEMAIN_IDC_OTHER_SEPARATOR);
        if (delimiter == separator) {
            gen_messageInfo(MSG_SAME_CHARACTER);
            return 0;
        }
        apply(delimiter, separator);
        EndDialog(hwnd, IDOK);
        return 0;
    }

private:
    void checkSeparator(int id) { CheckRadioButton(hwnd, IEMAIN_IDC_DOTS, IEMAIN_IDC_OTHER_SEPARATOR_BUTTON, id); }

    template <size_t N> int checkedOf(const int (&buttons)[N], int otherwise) const
    {
        for (int id : buttons)
            if (IsDlgButtonChecked(hwnd, id) == BST_CHECKED)
                return id;
        return otherwise;
    }

    char typed(int id) const
    {
        char text[4] = {};
        GetDlgItemText(hwnd, id, text, sizeof text);
        return text[0];
    }

    LRESULT refuse(const char* text, int focus)
    {
        gen_messageInfo(text);
        SetFocus(GetDlgItem(hwnd, focus));
        return 0;
    }

    void apply(char delimiter, char separator) const
    {
        // The library refuses a delimiter equal to the separator in force,
        // so a swap of the two goes through a separator of neither.
        if (delimiter == ieGetConcatenator())
            ieSetConcatenator('\x01');
        ieSetDelimiter(delimiter);
        ieSetConcatenator(separator);
        if (import_)
            return;
        ieSetUseFileTypeCSV(g_choice.delimiterButton == IEMAIN_IDC_COMMAS ? TRUE : FALSE);
        ieSetFieldNames(IsDlgButtonChecked(hwnd, IEMAIN_IDC_FIELD_NAMES) == BST_CHECKED ? TRUE : FALSE);
    }

    bool import_;
};

PlatDialog optionsTemplate()
{
    return PlatDialog{
        IEMAIN_OPTIONS_DIALOG,
        0,
        "Text File Options",
        DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
        0,
        0,
        240,
        176,
        {
            DlgGroupBox("Separate fields with", -1, 6, 4, 228, 52),
            DlgAutoRadioButton("&Commas %s", IEMAIN_IDC_COMMAS, 12, 14, 150, 10, WS_GROUP | WS_TABSTOP),
            DlgAutoRadioButton("&Tabs", IEMAIN_IDC_TABS, 12, 26, 120, 10),
            DlgAutoRadioButton("&Other:", IEMAIN_IDC_OTHER, 12, 38, 40, 10),
            DlgEditText(IEMAIN_IDC_OTHER_DELIMITER, 54, 37, 16, 12, ES_AUTOHSCROLL | WS_TABSTOP),
            DlgAutoCheckBox("&First row contains field names", IEMAIN_IDC_FIELD_NAMES, 12, 60, 160, 10,
                            WS_GROUP | WS_TABSTOP),
            DlgGroupBox("Build compound keys with", -1, 6, 74, 228, 76),
            DlgAutoRadioButton("&Dots", IEMAIN_IDC_DOTS, 12, 84, 120, 10, WS_GROUP | WS_TABSTOP),
            DlgAutoRadioButton("&Slashes", IEMAIN_IDC_SLASHES, 12, 96, 120, 10),
            DlgAutoRadioButton("&Backslashes", IEMAIN_IDC_BACKSLASHES, 12, 108, 120, 10),
            DlgAutoRadioButton("Co&lons", IEMAIN_IDC_COLONS, 12, 120, 120, 10),
            DlgAutoRadioButton("Othe&r:", IEMAIN_IDC_OTHER_SEPARATOR_BUTTON, 12, 132, 40, 10),
            DlgEditText(IEMAIN_IDC_OTHER_SEPARATOR, 54, 131, 16, 12, ES_AUTOHSCROLL | WS_TABSTOP),
            DlgDefPushButton("OK", IDOK, 32, 156, 50, 14, WS_GROUP | WS_TABSTOP),
            DlgPushButton("Cancel", IDCANCEL, 96, 156, 50, 14, WS_TABSTOP),
            DlgPushButton("&Help", IDC_DIALOG_HELP, 160, 156, 50, 14, WS_TABSTOP),
        },
        "MS Sans Serif",
        8,
    };
}

} // namespace

BOOL iemain_textFileOptions(HWND owner, int32_t import)
{
    TextFileOptionsDialog dialog(import);
    return dialog.doModal(owner, IEMAIN_OPTIONS_DIALOG) ? TRUE : FALSE;
}

int iemain_rememberedDelimiterButton()
{
    return g_choice.delimiterButton;
}

void iemain_forgetTextFileOptions()
{
    g_choice = TextFileChoice{};
}

void iemain_registerOptionsTemplate(HINSTANCE module)
{
    plat_registerDialog(module, optionsTemplate());
}
