// Message boxes and beeps.
#include "plat/msgbox.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "display_backend.h"
#include "plat/controls.h"
#include "plat/dlg.h"
#include "plat/res.h"
#include "plat/text.h"
#include "resources.h"
#include "transcript.h"
#include "user.h"
#include "wnd.h"

using namespace plat;

namespace {

// Each button: its id, its name in scripts and transcripts, and its label
// on a box on the screen.
struct ButtonName {
    int id;
    const char* name;
    const char* label;
};
// Every id that buttonsOf can return needs a row here, because msgbox_runDialog reads the label
// from findButton without a null check.
const ButtonName kButtonNames[] = {
    {IDOK, "OK", "OK"},           {IDCANCEL, "CANCEL", "Cancel"},         {IDABORT, "ABORT", "&Abort"},
    {IDRETRY, "RETRY", "&Retry"}, {IDIGNORE, "IGNORE", "&Ignore"},        {IDYES, "YES", "&Yes"},
    {IDNO, "NO", "&No"},          {IDTRYAGAIN, "TRYAGAIN", "&Try Again"}, {IDCONTINUE, "CONTINUE", "&Continue"},
};

// Gives the buttons in the order they stand on the box, left to right, which is also the order the
// default-button index counts in. An empty list marks a type with no known button set, and both
// callers turn that into a result of 0.
std::vector<int> buttonsOf(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OK:
        return {IDOK};
    case MB_OKCANCEL:
        return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
        return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
        return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
        return {IDYES, IDNO};
    case MB_RETRYCANCEL:
        return {IDRETRY, IDCANCEL};
    case MB_CANCELTRYCONTINUE:
        return {IDCANCEL, IDTRYAGAIN, IDCONTINUE};
    default:
        return {};
    }
}

const ButtonName* findButton(int id)
{
    for (const ButtonName& b : kButtonNames)
        if (b.id == id)
            return &b;
    return nullptr;
}

// Picks the button named by the MB_DEFBUTTON bits; the list must not be empty. MB_YESNO |
// MB_DEFBUTTON2 has 0x100 in the mask, so the index is 1 and the result IDNO. MB_YESNO |
// MB_DEFBUTTON3 gives index 2, past the two buttons, and falls back to IDYES.
int defaultButton(const std::vector<int>& buttons, UINT type)
{
    size_t index = (type & MB_DEFMASK) >> 8;
    return buttons[index < buttons.size() ? index : 0];
}

// The box's text in lines of at most kBoxColumns characters, broken at
// spaces where it can be.
constexpr size_t kBoxColumns = 64;
std::vector<std::string> boxLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    // The comparison is <= so that empty text still gives one empty line, and text ending in a
    // newline gives an empty last line.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        while (line.size() > kBoxColumns) {
            // The search starts at index kBoxColumns itself, since a space there still leaves a
            // full line of 64 characters before it. A run of 70 characters without a space is cut
            // hard into 64 and 6; a space at index 0 is treated the same way, because cutting
            // there would add an empty line.
            size_t cut = line.rfind(' ', kBoxColumns);
            cut = cut == std::string::npos || cut == 0 ? kBoxColumns : cut;
            lines.push_back(line.substr(0, cut));
            // The space at the break is dropped, but after a hard cut the next character belongs
            // to the text and stays.
            line.erase(0, line[cut] == ' ' ? cut + 1 : cut);
        }
        lines.push_back(line);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return lines;
}

// What boxProc needs to know of the box. It lives on the stack of msgbox_runDialog, which outlasts
// the modal dialog that points to it.
struct BoxRun {
    std::vector<int> buttons;
    int defButton;
};

// Stores the BoxRun at WM_INITDIALOG and ends the dialog with the id of the button pressed, but
// only when that button is on the box.
INT_PTR CALLBACK boxProc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        SetWindowLongPtr(dlg, DWLP_USER, lParam);
        auto* run = reinterpret_cast<BoxRun*>(lParam);
        SetFocus(GetDlgItem(dlg, run->defButton));
        // FALSE keeps the dialog manager from moving the focus away from the default button set
        // above.
        return FALSE;
    }
    if (message != WM_COMMAND)
        return FALSE;
    auto* run = reinterpret_cast<BoxRun*>(GetWindowLongPtr(dlg, DWLP_USER));
    int id = LOWORD(wParam);
    // The pointer is null until WM_INITDIALOG has stored it.
    if (!run)
        return FALSE;
    // Escape and the close box answer Cancel, or OK on a box with OK alone;
    // on a box without either they do nothing.
    if (id == IDCANCEL && std::find(run->buttons.begin(), run->buttons.end(), IDCANCEL) == run->buttons.end())
        id = run->buttons == std::vector<int>{IDOK} ? IDOK : 0;
    if (std::find(run->buttons.begin(), run->buttons.end(), id) != run->buttons.end())
        EndDialog(dlg, id);
    return TRUE;
}

} // namespace

namespace plat {

// Builds a dialog template sized to the text and runs it modally, in dialog units: 4 across for a
// character and 8 down for a line. For "Save?" with Yes and No, the text is 20 wide and the
// buttons 2 * 50 + 6 = 106, so the box is 120 by 43 and the buttons start at x = 7 and x = 63.
INT_PTR msgbox_runDialog(const PlatWait& wait)
{
    constexpr short kMargin = 7;
    constexpr short kButtonW = 50;
    constexpr short kButtonH = 14;
    constexpr short kGap = 6;
    BoxRun run{buttonsOf(wait.style), 0};
    if (run.buttons.empty())
        return 0;
    run.defButton = defaultButton(run.buttons, wait.style);
    std::vector<std::string> lines = boxLines(wait.text);
    size_t widest = 0;
    for (const std::string& l : lines)
        widest = std::max(widest, l.size());
    auto count = static_cast<short>(run.buttons.size());
    auto textW = static_cast<short>(widest * 4);
    auto buttonsW = static_cast<short>(count * kButtonW + (count - 1) * kGap);
    short cx = static_cast<short>(std::max(textW, buttonsW) + 2 * kMargin);
    auto textBottom = static_cast<short>(kMargin + lines.size() * 8);
    short cy = static_cast<short>(textBottom + kMargin + kButtonH + kMargin);
    PlatDialog box{kMessageBoxTemplate,
                   0,
                   wait.caption.c_str(),
                   DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                   0,
                   0,
                   cx,
                   cy,
                   {}};
    // SS_NOPREFIX keeps an ampersand in the message as a plain character instead of an underline
    // mark.
    for (size_t i = 0; i < lines.size(); ++i)
        box.items.push_back(
            DlgLText(lines[i].c_str(), -1, kMargin, static_cast<short>(kMargin + i * 8), textW, 8, SS_NOPREFIX));
    auto x = static_cast<short>((cx - buttonsW) / 2);
    for (int b : run.buttons) {
        const char* label = findButton(b)->label;
        box.items.push_back(b == run.defButton ? DlgDefPushButton(label, b, x, textBottom + kMargin, kButtonW, kButtonH)
                                               : DlgPushButton(label, b, x, textBottom + kMargin, kButtonW, kButtonH));
        x = static_cast<short>(x + kButtonW + kGap);
    }
    HINSTANCE platform = plat_moduleHandle("kwbplat");
    plat_registerDialog(platform, box);
    INT_PTR answer = DialogBoxParam(platform, kMessageBoxTemplate, wait.hwnd, boxProc, reinterpret_cast<LPARAM>(&run));
    // DialogBoxParam reports failure as 0 or -1; both become 0, which MessageBox takes as a box
    // that could not be shown.
    return answer > 0 ? answer : 0;
}

} // namespace plat

const char* plat_buttonName(int button)
{
    const ButtonName* b = findButton(button);
    return b ? b->name : "?";
}

// Ignores case, so "yes" finds IDYES. The result 0 means no such name, as no button has that id.
int plat_buttonId(const char* name)
{
    for (const ButtonName& b : kButtonNames)
        if (lstrcmpi(b.name, name) == 0)
            return b.id;
    return 0;
}

// Asks for an answer through user_wait, checks that it is one of the box's buttons, then logs it
// and writes it to the transcript. A box that gets no answer takes its default button.
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    std::vector<int> buttons = buttonsOf(type);
    if (buttons.empty()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    int defButton = defaultButton(buttons, type);
    PlatWait wait{PlatWaitKind::MessageBox, owner, text ? text : "", caption ? caption : "Error", type, "", 0, nullptr};
    INT_PTR answer = defButton;
    {
        // The modal scope covers just the wait and the check of its answer; it has ended before
        // the final log and transcript lines are written.
        ModalScope modal(wnd_root(owner));
        if (!user_wait(wait, answer)) {
            answer = defButton;
            // With no user to see the box, its text goes to stderr so that the message is not
            // lost.
            if (!plat_hasUser())
                std::fprintf(stderr, "[%s] %s\n", wait.caption.c_str(), wait.text.c_str());
        } else if (answer == 0) {
            // The user's answer 0: the box could not be shown.
            plat_logUser(PlatLogKind::MessageBox, plat_describeWait(wait) + " -> not shown");
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return 0;
        } else if (std::find(buttons.begin(), buttons.end(), answer) == buttons.end()) {
            plat_fail("button " + std::to_string(answer) + " is not on the " + plat_describeWait(wait));
            // Where plat_fail returns, the caller still gets a button that is on its box.
            answer = defButton;
        }
    }
    plat_logUser(PlatLogKind::MessageBox, plat_describeWait(wait) + " -> " + std::to_string(answer));
    // The longest result, "0xFFFFFFFF", takes 10 characters and the terminator, so 16 bytes are
    // enough.
    char style[16];
    std::snprintf(style, sizeof style, "0x%02X", type);
    transcript_line("box " + plat_quote(wait.text) + " caption " + plat_quote(wait.caption) + " style " + style +
                    " -> " + plat_buttonName(static_cast<int>(answer)));
    return static_cast<int>(answer);
}

// The log line carries the beep type, while the transcript line leaves it out.
BOOL MessageBeep(UINT type)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "beep 0x%X", type);
    plat_logUser(PlatLogKind::Beep, buf);
    transcript_line("beep");
    return TRUE;
}
