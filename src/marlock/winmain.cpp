// The program's start-up and its message loop.
#include "marlock.h"
#include "marlockres.h"

#include <cstdio>

#include <plat/controls.h>
#include <plat/ini.h>
#include <plat/res.h>
#include <plat/text.h>

#include "di/distart.h"
#include "graf/graf.h"
#include "hi/hiframe.h"
#include "main/cmdids.h"
#include "main/filmain.h"
#include "main/mainlib.h"
#include "main/mainstatus.h"
#include "marlock/startobjs.h"
#include "objs/fatal.h"
#include "objs/objs.h"
#include "objs/oglobals.h"
#include "objs/profile.h"
#include "objs/safestr.h"

namespace {

constexpr char kMainClass[] = "MARLOCK:MAIN";
constexpr char kObjBarClass[] = "MARLOCK:OBJBAR";
constexpr char kDisplayClass[] = "MARLOCK:DISPLAY";
constexpr DWORD kWindowPosSize = 64;

// Null until marlock_setStepObserver installs a function; while it is null, marlock_step does
// nothing.
MarlockStepObserver g_observer = nullptr;

// LoadString returns the number of characters copied, so a missing or empty string gives zero and
// fails the assertion. The load itself is the macro's argument, so LOCALASSERT has to evaluate it
// in every build.
void loadName(UINT id, LPSTR buffer, int size)
{
    LOCALASSERT(LoadString(marlock_state().instance, id, buffer, size) > 0);
}

bool registerClass(LPCSTR name, WNDPROC proc, HICON icon, LPCSTR menu, HBRUSH background)
{
    WNDCLASS wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = proc;
    wc.hInstance = marlock_state().instance;
    wc.hIcon = icon;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = background;
    wc.lpszMenuName = menu;
    wc.lpszClassName = name;
    return RegisterClass(&wc) != 0;
}

bool registerClasses()
{
    HINSTANCE program = marlock_state().instance;
    // The && chain stops at the first class that fails to register. A system colour goes into the
    // brush field as its index plus one, which keeps colour 0 apart from a null brush.
    return registerClass(kMainClass, marlock_mainWndProc, LoadIcon(program, "cmicon"), MARLOCK_MENU,
                         reinterpret_cast<HBRUSH>(static_cast<intptr_t>(COLOR_WINDOW + 1))) &&
           registerClass(kObjBarClass, marlock_objBarWndProc, nullptr, nullptr,
                         reinterpret_cast<HBRUSH>(static_cast<intptr_t>(COLOR_BTNFACE + 1))) &&
           registerClass(kDisplayClass, marlock_displayWndProc, nullptr, nullptr, GetStockObject(WHITE_BRUSH));
}

// The main window comes first because the object bar, the display and the status bar take it as
// their parent. Any window that cannot be created ends the sequence with false, and WinMain then
// returns before the message loop.
bool createWindows()
{
    MarlockState& s = marlock_state();
    // " - Untitled" takes 11 characters and the terminator one, so the 16 extra bytes hold them
    // after a name of up to MARLOCK_PROGNAME_SIZE characters.
    char title[MARLOCK_PROGNAME_SIZE + 16];
    wsprintf(title, "%s - Untitled", s.progName);
    s.mainWindow = CreateWindow(kMainClass, title, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, nullptr, nullptr, s.instance, nullptr);
    if (!s.mainWindow)
        return false;
    marlock_step("main window");
    s.accelerators = LoadAccelerators(s.instance, "CMAPP");
    marlock_step("CMAPP");
    // The object bar and the display are created with zero size; they get their place when WinMain
    // calls marlock_layoutWindows.
    s.objectBar =
        CreateWindow(kObjBarClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, s.mainWindow, nullptr, s.instance, nullptr);
    if (!s.objectBar)
        return false;
    marlock_step("object bar");
    s.display = CreateWindow(kDisplayClass, "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_HSCROLL | WS_VSCROLL, 0, 0, 0, 0,
                             s.mainWindow, nullptr, s.instance, nullptr);
    if (!s.display)
        return false;
    marlock_step("display");
    s.status = status_createStatusWindow(s.mainWindow);
    if (!s.status)
        return false;
    marlock_step("status bar");
    return true;
}

// Runs after createWindows, because the libraries take the main window at their start and the
// display, object bar and status handles afterwards. The handles are passed on only once the init
// calls have returned.
void startLibraries()
{
    MarlockState& s = marlock_state();
    marlock_startObjs(s.mainWindow);
    marlock_step("objs_Init");
    hi_Init(s.instance, s.mainWindow);
    marlock_step("hi_Init");
    di_Init(s.instance, s.mainWindow);
    marlock_step("di_Init");
    graf_Init(s.instance, s.mainWindow);
    main_Init(s.instance, s.mainWindow);
    marlock_step("main_Init");
    objs_checkVersion(OBJS_VERSION, OBJS_MINOR_VERSION);
    marlock_step("version");
    objs_setHWndDisplay(s.display);
    objs_setHwndStatus(s.status);
    di_setHwndStatus(s.status);
    graf_setHWndDisplay(s.display);
    graf_setHwndStatus(s.status);
    main_setHWndDisplay(s.display);
    main_setHwndObjBar(s.objectBar);
    main_setHwndStatus(s.status);
    marlock_step("windows handed over");
}

// WINDOWPOS moves the window only when its first number differs from its
// third, so the default leaves the system's placement.
void placeWindow()
{
    char text[kWindowPosSize];
    GetPrivateProfileString(getINISectionName(), "WINDOWPOS", "0,0,0,0", text, kWindowPosSize, getProfileName());
    int x = 0, y = 0, width = 0, height = 0;
    // Fewer than four readable numbers leave the window where it is. "10,20,640,480" moves it,
    // since 10 differs from 640; "0,0,0,0" does not.
    if (std::sscanf(text, "%d,%d,%d,%d", &x, &y, &width, &height) == 4 && x != width)
        MoveWindow(marlock_state().mainWindow, x, y, width, height, TRUE);
    marlock_step("WINDOWPOS");
}

int runLoop()
{
    MarlockState& s = marlock_state();
    MSG msg;
    // GetMessage returns zero for WM_QUIT, whose wParam becomes the program's exit code.
    while (GetMessage(&msg, nullptr, 0, 0)) {
        // A key that matches an accelerator has already been sent as a command, so it must not be
        // translated and dispatched a second time.
        if (!TranslateAccelerator(s.mainWindow, s.accelerators, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    return static_cast<int>(msg.wParam);
}

} // namespace

// The state is built on the first call, and every later call returns the same object.
MarlockState& marlock_state()
{
    static MarlockState s;
    return s;
}

void marlock_setStepObserver(MarlockStepObserver observer)
{
    g_observer = observer;
}

void marlock_step(const char* step)
{
    if (g_observer)
        g_observer(step);
}

void marlock_readTraceMask()
{
    // Eight hexadecimal digits and the terminator fit, which is a full 32-bit mask: "1F" gives 31.
    // Text without a hexadecimal number leaves the mask at 0.
    char text[9];
    GetPrivateProfileString(getINISectionName(), "KWBTRACE", "0", text, sizeof text, getProfileName());
    unsigned int mask = 0;
    std::sscanf(text, "%X", &mask);
    setGdwTraceClassesEnabled(mask);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int)
{
    MarlockState& s = marlock_state();
    // Set before anything else uses the state: loadName, registerClass and createWindows all read
    // the instance from there.
    s.instance = instance;
    setKWBMode(0);
    // Comes before the loadName calls, which look their strings up in this instance.
    marlockres_register(instance);
    loadName(IDS_APPNAME, s.caption, sizeof s.caption);
    loadName(IDS_PROGNAME, s.progName, sizeof s.progName);
    // The libraries' globals get their own copies of the names, before any library is started.
    safe_lstrcpy(oglobals_getAppName(), s.caption, OBJS_APP_NAME_SIZE);
    safe_lstrcpy(oglobals_getProgName(), s.progName, OBJS_PROG_NAME_SIZE);
    marlock_step("strings");
    if (!marlock_initLogonData(&s.logon, commandLine))
        return 0;
    if (!registerClasses())
        return 0;
    marlock_step("classes");
    if (!createWindows())
        return 0;
    startLibraries();
    // The display is created with both scroll bar styles, so the bars have to be hidden
    // explicitly.
    ShowScrollBar(s.display, SB_BOTH, FALSE);
    marlock_step("scroll bars hidden");
    main_initConfig();
    graf_InitPrinter();
    s.initialised = 1;
    marlock_step("initialised");
    marlock_readTraceMask();
    marlock_step("KWBTRACE");
    placeWindow();
    ShowWindow(s.mainWindow, SW_SHOWNORMAL);
    // The size messages of the creation came before the procedures took
    // messages, and showing sends none: the children are laid out here.
    marlock_layoutWindows(SIZE_RESTORED);
    UpdateWindow(s.mainWindow);
    marlock_step("shown");
    // Posted rather than sent, so the logon command is handled from the message loop, after
    // start-up is complete.
    PostMessage(s.mainWindow, WM_COMMAND, IDM_LOGON, 0);
    return runLoop();
}
