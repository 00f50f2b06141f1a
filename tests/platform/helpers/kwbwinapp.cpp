// A small windowed program for the tests of the program entry, the end of
// the session and scripted runs. What it does depends on its command line:
//   echo ...             prints the command line it got as "[line]"
//   wipe ...             wipes the arguments, then prints what the system
//                        shows as its command line (NULs as '.') and the
//                        length of the line it got
//   endsession A B ...   a main window that answers each WM_QUERYENDSESSION
//                        with the next answer, reporting on standard output
//   wizard               a two-page wizard, then the colour dialog, each
//                        result as a transcript note
//   (anything else)      the scripted application: main window with menu,
//                        accelerators, status bar, a dialog, boxes, a popup
//                        menu, an open dialog (Ctrl+I), a 15-second timer
//                        and a large child with scroll bars that notes its
//                        mouse buttons and scroll requests
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "plat/driver.h"
#include "plat/entry.h"
#include "plat/windows.h"

namespace {

// Commands that reach appProc as WM_COMMAND. kGreyed and kTwo have no case of their own there, so
// choosing "Two" changes nothing.
constexpr UINT kOpen = 101;
constexpr UINT kPopup = 103;
constexpr UINT kImport = 104;
constexpr UINT kGreyed = 201;
constexpr UINT kOne = 301;
constexpr UINT kTwo = 302;
// Control ids inside OPENDLG; the two wizard pages use kName again for their edit field.
constexpr int kName = 401;
constexpr int kKeep = 402;
constexpr int kKind = 403;

// Null until appMain has created the bar, which happens after the main window is made, so appProc
// must not use it in WM_CREATE.
HWND status = nullptr;
// The words after "endsession", stored before the window exists; asked is the index of the next
// one and goes on counting past the end.
std::vector<std::string> answers;
size_t asked = 0;

// The flush matters when standard output is a pipe: without it a reader waiting for "ready" would
// see nothing until the buffer filled or the program ended.
void say(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

LRESULT CALLBACK endSessionProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_QUERYENDSESSION: {
        // With "endsession 0 1" the first query is refused, the second agreed to, and later ones
        // fall back to "1". Only the exact word "1" agrees; another word refuses.
        std::string a = asked < answers.size() ? answers[asked] : "1";
        ++asked;
        say("query " + a);
        return a == "1";
    }
    case WM_ENDSESSION:
        // wParam tells whether the session really ends: nonzero if it does, zero if the end was
        // called off.
        say("endsession " + std::to_string(wParam));
        return 0;
    case WM_TIMER:
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

INT_PTR CALLBACK openProc(HWND dlg, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        SetDlgItemText(dlg, kName, "plan");
        SendDlgItemMessage(dlg, kKind, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("alpha"));
        SendDlgItemMessage(dlg, kKind, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("beta"));
        // TRUE leaves it to the dialog manager to set the first focus.
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            // The button's id becomes the result of DialogBox, which appProc compares with IDOK.
            EndDialog(dlg, LOWORD(wParam));
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

LRESULT CALLBACK appProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        // With no timer procedure given, the ticks arrive here as WM_TIMER through the message
        // loop.
        SetTimer(hwnd, 1, 15000, nullptr);
        return 0;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case kOpen:
            // DialogBox runs its own loop until openProc ends the dialog, so the title and the box
            // follow only after OK; Cancel leaves both out.
            if (DialogBox(nullptr, "OPENDLG", hwnd, openProc) == IDOK) {
                SetWindowText(hwnd, "App - opened");
                MessageBox(hwnd, "Opened.", "App", MB_OK | MB_ICONINFORMATION);
            }
            return 0;
        case kPopup: {
            HMENU popup = CreatePopupMenu();
            AppendMenu(popup, MF_STRING, kOne, "&One");
            AppendMenu(popup, MF_STRING, kTwo, "&Two");
            // Without TPM_RETURNCMD the choice is not returned here: it comes to this window as a
            // WM_COMMAND of its own, so "One" is handled by the kOne case below. The point is in
            // screen coordinates.
            TrackPopupMenu(popup, TPM_LEFTALIGN, 10, 10, 0, hwnd, nullptr);
            // The popup belongs to no window's menu, so nothing else would free it.
            DestroyMenu(popup);
            return 0;
        }
        case kImport: {
            // The empty text means that the dialog starts with no file name; on success the chosen
            // path is written here.
            char path[MAX_PATH] = "";
            OPENFILENAME ofn{};
            ofn.lStructSize = sizeof ofn;
            ofn.hwndOwner = hwnd;
            // The filter is a list of pairs that ends in two NULs: the one written out and the one
            // the literal adds itself.
            ofn.lpstrFilter = "Work Files (*.kwb)\0*.kwb\0";
            ofn.lpstrFile = path;
            ofn.nMaxFile = sizeof path;
            ofn.lpstrTitle = "Import";
            // Keeps the current directory as it was, whichever folder the user browses to.
            ofn.Flags = OFN_NOCHANGEDIR;
            BOOL chosen = GetOpenFileName(&ofn);
            SendMessage(status, SB_SETTEXT, 0, reinterpret_cast<LPARAM>(chosen ? path : "not chosen"));
            return 0;
        }
        case kOne:
            SendMessage(status, SB_SETTEXT, 0, reinterpret_cast<LPARAM>("one"));
            return 0;
        default:
            return 0;
        }
    case WM_TIMER:
        SendMessage(status, SB_SETTEXT, 0, reinterpret_cast<LPARAM>("tick"));
        plat_transcriptNote("the timer fired");
        return 0;
    // Returning 0 without DefWindowProc keeps the window open when the answer is No; the default
    // handling would destroy it.
    case WM_CLOSE:
        if (MessageBox(hwnd, "Exit the program?", "App", MB_YESNO | MB_ICONQUESTION) == IDYES)
            DestroyWindow(hwnd);
        return 0;
    case WM_DESTROY:
        // Makes GetMessage return 0, which ends runLoop with exit code 0.
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

// The page's record carries its buttons.
INT_PTR CALLBACK wizardPageProc(HWND page, UINT message, WPARAM, LPARAM lParam)
{
    // At this point lParam is the page's PROPSHEETPAGE, whose own lParam holds the button flags
    // set by runWizard. They are kept with the page because later messages do not bring that
    // record.
    if (message == WM_INITDIALOG) {
        SetWindowLongPtr(page, DWLP_USER, reinterpret_cast<PROPSHEETPAGE*>(lParam)->lParam);
        return TRUE;
    }
    // Sent whenever a page becomes the current one, so going back to the first page sets its
    // buttons again. The request is posted, so it is handled after this notification has returned.
    if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == PSN_SETACTIVE)
        PostMessage(GetParent(page), PSM_SETWIZBUTTONS, 0, GetWindowLongPtr(page, DWLP_USER));
    return FALSE;
}

// Registers the templates first, because the sheet and the colour dialog look them up by name.
// Both dialogs are modal, so the wizard's note comes before the colour's.
int runWizard()
{
    for (const char* name : {"WIZPAGE1", "WIZPAGE2"})
        plat_registerDialog(nullptr,
                            PlatDialog{name, 0, name, WS_CHILD, 0, 0, 150, 60, {DlgEditText(kName, 5, 5, 100, 12)}});
    plat_registerDialog(nullptr, PlatDialog{"CHOOSE_COLOR",
                                            0,
                                            "Color",
                                            DS_MODALFRAME | WS_POPUP | WS_CAPTION,
                                            0,
                                            0,
                                            120,
                                            40,
                                            {DlgDefPushButton("OK", IDOK, 5, 20, 50, 14),
                                             DlgPushButton("Cancel", IDCANCEL, 60, 20, 50, 14)}});
    PROPSHEETPAGE pages[2] = {};
    const char* names[] = {"WIZPAGE1", "WIZPAGE2"};
    // The first page can only go on; the last can go back or finish.
    const LPARAM buttons[] = {PSWIZB_NEXT, PSWIZB_BACK | PSWIZB_FINISH};
    for (int i = 0; i < 2; ++i) {
        pages[i].dwSize = sizeof pages[i];
        pages[i].pszTemplate = names[i];
        pages[i].pfnDlgProc = wizardPageProc;
        pages[i].lParam = buttons[i];
    }
    PROPSHEETHEADER header{};
    header.dwSize = sizeof header;
    // PSH_PROPSHEETPAGE says that ppsp is an array of page records; without it the same field
    // would be read as page handles.
    header.dwFlags = PSH_PROPSHEETPAGE | PSH_WIZARD | PSH_NOAPPLYNOW;
    header.pszCaption = "Setup";
    header.nPages = 2;
    header.ppsp = pages;
    plat_transcriptNote(("wizard " + std::to_string(PropertySheet(&header))).c_str());
    COLORREF custom[16] = {};
    CHOOSECOLOR cc{};
    cc.lStructSize = sizeof cc;
    cc.lpCustColors = custom;
    // CC_RGBINIT starts from rgbResult, which is zero here and so black. CC_ENABLETEMPLATE makes
    // the dialog use the template named below.
    cc.Flags = CC_RGBINIT | CC_PREVENTFULLOPEN | CC_ENABLETEMPLATE;
    cc.lpTemplateName = "CHOOSE_COLOR";
    BOOL ok = ChooseColor(&cc);
    char chosen[32];
    // A COLORREF has red in its lowest byte, so pure red accepted with OK reads "color 1
    // 0x0000FF".
    std::snprintf(chosen, sizeof chosen, "color %d 0x%06X", ok, static_cast<unsigned>(cc.rgbResult));
    plat_transcriptNote(chosen);
    return 0;
}

// The names given here are the ones appMain and appProc look up later, so this must run before the
// main window is created and the accelerators are loaded.
void registerResources()
{
    // The text after the tab merely shows the shortcut; the key itself works through the
    // accelerator table below.
    plat_registerMenu(nullptr, PlatMenu{"APPMENU",
                                        0,
                                        {MenuPopup("&File", {MenuItem("&Open...\tCtrl+O", kOpen)}),
                                         MenuPopup("&Edit", {MenuItem("&Greyed", kGreyed, MF_GRAYED),
                                                             MenuItem("&Popup", kPopup, MF_CHECKED)})}});
    // With FVIRTKEY the letters are virtual-key codes, so Ctrl+O gives kOpen whatever the state of
    // Caps Lock.
    plat_registerAccelerators(
        nullptr,
        PlatAccelTable{"APPKEYS", 0, {{FVIRTKEY | FCONTROL, 'O', kOpen}, {FVIRTKEY | FCONTROL, 'I', kImport}}});
    plat_registerDialog(nullptr, PlatDialog{"OPENDLG",
                                            0,
                                            "Open",
                                            DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
                                            10,
                                            10,
                                            160,
                                            90,
                                            {
                                                DlgEditText(kName, 5, 5, 100, 12),
                                                DlgAutoCheckBox("&Keep", kKeep, 5, 20, 80, 10),
                                                DlgListBox(kKind, 5, 32, 80, 30, LBS_NOTIFY | WS_TABSTOP),
                                                DlgDefPushButton("OK", IDOK, 30, 70, 50, 14),
                                                DlgPushButton("Cancel", IDCANCEL, 90, 70, 50, 14),
                                            }});
}

int runLoop(HWND main, HACCEL accelerators)
{
    MSG msg;
    // The null window takes the messages of all windows of this thread, those of the children
    // included. WM_QUIT ends the loop.
    while (GetMessage(&msg, nullptr, 0, 0)) {
        // A key that was translated has already become a command, so it must not be dispatched as
        // well. The modes without accelerators pass null and skip the step.
        if (!accelerators || !TranslateAccelerator(main, accelerators, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    // msg still holds WM_QUIT, whose wParam is the code given to PostQuitMessage.
    return static_cast<int>(msg.wParam);
}

// Each button message as a transcript note: its name, point and keys. A
// button down captures the mouse until its button-up, as a diagram does.
// Each scroll request as a note of its bar and code.
LRESULT CALLBACK mouseChildProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_VSCROLL || message == WM_HSCROLL) {
        char note[48];
        // The low word is the scroll code and the high word, a thumb position, is dropped: one
        // line down reads "vertical scroll 1".
        std::snprintf(note, sizeof note, "%s scroll %u", message == WM_VSCROLL ? "vertical" : "horizontal",
                      static_cast<unsigned>(LOWORD(wParam)));
        plat_transcriptNote(note);
        return 0;
    }
    const char* name = nullptr;
    // With the capture held, moves and the button-up come here even when the pointer has left the
    // child.
    if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN)
        SetCapture(hwnd);
    else if (message == WM_LBUTTONUP || message == WM_RBUTTONUP)
        ReleaseCapture();
    switch (message) {
    case WM_LBUTTONDOWN:
        name = "left down";
        break;
    case WM_LBUTTONUP:
        name = "left up";
        break;
    // Comes in place of the second button-down, and only because the class has CS_DBLCLKS.
    case WM_LBUTTONDBLCLK:
        name = "left double";
        break;
    case WM_RBUTTONDOWN:
        name = "right down";
        break;
    case WM_RBUTTONUP:
        name = "right up";
        break;
    case WM_MOUSEMOVE:
        name = "move";
        break;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    char note[96];
    // The macros keep the sign, since a captured pointer left of or above the child has negative
    // coordinates. A plain press gives for example "left down 12,30 keys 0x1".
    std::snprintf(note, sizeof note, "%s %d,%d keys 0x%X", name, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam),
                  static_cast<unsigned>(wParam));
    plat_transcriptNote(note);
    return 0;
}

// A long step that takes no input, begun from the loop: the wait cursor
// shows while it works and goes when the loop takes input again.
LRESULT CALLBACK busyProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    if (message != WM_TIMER)
        return DefWindowProc(hwnd, message, wParam, lParam);
    // A timer repeats until it is killed. The first has a period of one second, so left running it
    // would start the long step again.
    KillTimer(hwnd, wParam);
    if (wParam == 1) {
        say("busy");
        // Blocks the thread that runs the loop, so no message is handled between "busy" and
        // "done".
        std::this_thread::sleep_for(std::chrono::seconds(4));
        say("done");
        // The loop is free for three seconds; then this second timer takes the other branch, which
        // closes the window and ends the program.
        SetTimer(hwnd, 2, 3000, nullptr);
    } else {
        DestroyWindow(hwnd);
    }
    return 0;
}

// Registers the class and creates its window in one go, so each mode needs a class name of its
// own. A null menu gives a window without one.
HWND mainWindow(const char* className, WNDPROC proc, const char* menu)
{
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = proc;
    wc.lpszClassName = className;
    wc.lpszMenuName = menu;
    RegisterClass(&wc);
    return CreateWindow(className, "App - Untitled", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
}

// The first three modes match by prefix, "busy" and "wizard" by the whole line; everything else,
// an empty line included, runs the scripted application.
int WINAPI appMain(HINSTANCE, HINSTANCE, LPSTR line, int)
{
    std::string cmd = line;
    if (cmd.rfind("echo", 0) == 0) {
        say("[" + cmd + "]");
        return 0;
    }
    if (cmd.rfind("wipe", 0) == 0) {
        // Must come before the read below: on Linux /proc/self/cmdline shows the argument memory
        // as it is at that moment.
        plat_wipeArguments();
        std::ifstream in("/proc/self/cmdline", std::ios::binary);
        std::string shown((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (char& c : shown)
            c = c ? c : '.';
        say(shown);
        // Measures the line that was passed in, not cmd, which is a copy made before the wipe.
        say(std::to_string(std::strlen(line)));
        return 0;
    }
    if (cmd.rfind("endsession", 0) == 0) {
        // Skips the ten letters of "endsession"; the rest is split at white space.
        std::istringstream words(cmd.substr(10));
        for (std::string w; words >> w;)
            answers.push_back(w);
        HWND main = mainWindow("KWBAPP:ENDSESSION", endSessionProc, nullptr);
        // A timer on the real clock keeps the loop waiting.
        SetTimer(main, 1, 60000, nullptr);
        // Printed once the window and its timer exist, so whoever waits for this line can count on
        // both.
        say("ready");
        return runLoop(main, nullptr);
    }
    if (cmd == "busy") {
        HWND main = mainWindow("KWBAPP:BUSY", busyProc, nullptr);
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
        say("ready");
        // Started after "ready", so the long step begins about a second after that line.
        SetTimer(main, 1, 1000, nullptr);
        return runLoop(main, nullptr);
    }
    if (cmd == "wizard")
        return runWizard();
    registerResources();
    HWND main = mainWindow("KWBAPP:MAIN", appProc, "APPMENU");
    // From here on the handlers of commands and timer ticks have a status bar to write to.
    status = CreateStatusWindow(WS_CHILD | WS_VISIBLE, "Ready", main, 1);
    WNDCLASS child{};
    child.style = CS_DBLCLKS;
    child.lpfnWndProc = mouseChildProc;
    child.lpszClassName = "KWBAPP:MOUSE";
    RegisterClass(&child);
    CreateWindow("KWBAPP:MOUSE", "", WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, 0, 0, 400, 300, main, nullptr,
                 nullptr, nullptr);
    // Accelerators are translated for the main window, so Ctrl+O works while a child has the focus
    // too.
    return runLoop(main, LoadAccelerators(nullptr, "APPKEYS"));
}

} // namespace

int main(int argc, char** argv)
{
    return plat_winMainEntry(argc, argv, appMain);
}
