// The compare's output window: the report in a fixed font, which Save As
// writes byte for byte.
#include <string>
#include <utility>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/gdi.h>
#include <plat/help.h>
#include <plat/kernel.h>
#include <plat/res.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/distart.h"
#include "di/gen.h"
#include "main/compare/kwbcomp.h"
#include "main/filedlg.h"
#include "main/fixedfont.h"
#include "main/mainlib.h"
#include "main/windialog.h"
#include "objs/obugb.h"
#include "objs/utilwin.h"

namespace {

constexpr int32_t kOutputWaitCursor = 32514;
constexpr char kCannotOpen[] = "Can't open file %s";
constexpr char kWriteFailed[] = "Error writing to file %s";
constexpr char kCannotClose[] = "Can't close file %s";

// One open output window: its kind, its report and the font made for it.
struct OutputWindow {
    const CompareTextWindow* kind = nullptr;
    OBUGB* report = nullptr;
    HFONT font = nullptr;
};

const CompareTextWindow kOutputKind{KWBCOMP_OUTPUT_DIALOG, KWBCOMP_IDC_SAVE_AS, KWBCOMP_HELP_OUTPUT, 1, 0};

OutputWindow* windowOf(HWND dialog)
{
    return reinterpret_cast<OutputWindow*>(GetWindowLongPtr(dialog, DWLP_USER));
}

void initOutputWindow(HWND dialog, OutputWindow* window)
{
    SetWindowLongPtr(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(window));
    window->font = fixedfont_create();
    HGDIOBJ font = window->font != nullptr ? window->font : GetStockObject(DEFAULT_GUI_FONT);
    SendDlgItemMessage(dialog, KWBCOMP_IDC_OUTPUT, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    {
        ScopedCursor wait(kOutputWaitCursor);
        SetDlgItemText(dialog, KWBCOMP_IDC_OUTPUT, obuGbFirst(window->report));
    }
    util_centerWindow(dialog);
    SetFocus(GetDlgItem(dialog, KWBCOMP_IDC_OUTPUT));
}

void deleteFont(OutputWindow* window)
{
    if (window == nullptr || window->font == nullptr)
        return;
    DeleteObject(window->font);
    window->font = nullptr;
}

// The report's bytes as they stand; the message of the step that failed,
// or null.
const char* writeReport(const char* path, const OBUGB* report, const char* text)
{
    HANDLE file = CreateFile(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return kCannotOpen;
    const DWORD length = obuGbLength(report);
    DWORD written = 0;
    const bool complete = WriteFile(file, text, length, &written, nullptr) && written == length;
    if (!CloseHandle(file) && complete)
        return kCannotClose;
    return complete ? nullptr : kWriteFailed;
}

void saveReportAs(HWND dialog)
{
    const OutputWindow* window = windowOf(dialog);
    char path[FILEDLG_NAME_SIZE] = "";
    if (!filedlg_chooseFile(path, window->kind->saveId, 0))
        return;
    const char* failure = nullptr;
    {
        ScopedCursor wait(kOutputWaitCursor);
        failure = writeReport(path, window->report, obuGbFirst(window->report));
    }
    if (failure == nullptr)
        return;
    char text[WSPRINTF_MAX];
    wsprintf(text, failure, path);
    gen_messageError(text);
}

} // namespace

INT_PTR CALLBACK kwbcomp_outputDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        initOutputWindow(dialog, reinterpret_cast<OutputWindow*>(lParam));
        return FALSE;
    case WM_COMMAND: {
        const OutputWindow* window = windowOf(dialog);
        const int id = LOWORD(wParam);
        if (id == IDCANCEL || id == IDOK) {
            const INT_PTR result = id == IDOK ? window->kind->okResult : window->kind->cancelResult;
            deleteFont(windowOf(dialog));
            EndDialog(dialog, result);
            return TRUE;
        }
        if (id == window->kind->saveId) {
            saveReportAs(dialog);
            return TRUE;
        }
        if (id == IDC_DIALOG_HELP) {
            kwbHelp(dialog, getGszHelpFileName(), HH_HELP_CONTEXT, window->kind->helpId);
            return TRUE;
        }
        return FALSE;
    }
    case WM_DESTROY:
        // Closed another way than by its buttons.
        deleteFont(windowOf(dialog));
        return FALSE;
    default:
        return FALSE;
    }
}

INT_PTR kwbcomp_showTextWindow(HWND owner, OBUGB* report, const CompareTextWindow& kind)
{
    OutputWindow window;
    window.kind = &kind;
    window.report = report;
    return DialogBoxParam(main_getModule(), kind.templateName, owner, &kwbcomp_outputDialogProc,
                          reinterpret_cast<LPARAM>(&window));
}

INT_PTR kwbcomp_showOutput(HWND owner, OBUGB* report)
{
    return kwbcomp_showTextWindow(owner, report, kOutputKind);
}

PlatDialog kwbcomp_textWindowTemplate(const char* name, const char* caption, std::vector<PlatDialogItem> buttons)
{
    buttons.insert(buttons.begin(), DlgEditText(KWBCOMP_IDC_OUTPUT, 6, 6, 428, 234,
                                                ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL |
                                                    WS_VSCROLL | WS_HSCROLL | WS_TABSTOP));
    return PlatDialog{name,
                      0,
                      caption,
                      DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                      0,
                      0,
                      440,
                      270,
                      std::move(buttons),
                      "MS Sans Serif",
                      8};
}

void kwbcomp_registerOutputTemplate(HINSTANCE module)
{
    plat_registerDialog(module, kwbcomp_textWindowTemplate(
                                    KWBCOMP_OUTPUT_DIALOG, "KWB Compare Reports, Output",
                                    {
                                        DlgPushButton("Save &As...", KWBCOMP_IDC_SAVE_AS, 134, 248, 50, 14, WS_TABSTOP),
                                        DlgDefPushButton("Close", IDCANCEL, 194, 248, 50, 14, WS_TABSTOP),
                                        DlgPushButton("&Help", IDC_DIALOG_HELP, 254, 248, 50, 14, WS_TABSTOP),
                                    }));
}
