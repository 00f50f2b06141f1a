#include "objs/thorntree.h"

#include "filedlg.h"
#include "objs/fatal.h"
#include "objs/ocl.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/profile.h"
#include "objs/undocheck.h"

namespace {

constexpr DWORD PATH_SIZE = 260;
constexpr LPCSTR STREAM_DIR_KEY = "THRN_STREAMDIR";
constexpr LPCSTR CURRENT_FOLDER = "?";
constexpr LPCSTR STREAM_FILTER = "HOM Stream (*.IOS)\0*.IOS\0All files (*.*)\0*.*\0";

struct Stream {
    LPSTR path = nullptr;
    BOOL allowed = FALSE;
    BOOL toDisk = FALSE;
    HFILE write = 0;
    HFILE read = 0;
};

Stream g_stream;
char g_folder[PATH_SIZE];
bool g_folderRead = false;

// Items of the menu in order; id 0 is a separator.
struct MenuItem {
    UINT id;
    LPCSTR text;
    UINT (*state)();
};

UINT checkedIf(int32_t on)
{
    return on ? MF_CHECKED : MF_UNCHECKED;
}

UINT grayedUnless(int32_t on)
{
    return on ? MF_ENABLED : MF_GRAYED;
}

UINT enabled()
{
    return MF_ENABLED;
}

UINT grayed()
{
    return MF_GRAYED;
}

const MenuItem kItems[] = {
    {IDM_THRN_CAPTURE, "&Capture HOM Stream", &enabled},
    {IDM_THRN_END_CAPTURE, "&End Capture of HOM Stream", &grayed},
    {IDM_THRN_OPEN, "&Open HOM Stream", &enabled},
    {IDM_THRN_CLOSE, "&Close HOM Stream", &grayed},
    {0, nullptr, nullptr},
    {IDM_THRN_AUTO_VALIDATE, "&Auto Validate\tCtrl+Shift+A",
     [] { return checkedIf(getAutoValidate()) | grayedUnless(getDebug()); }},
    {IDM_THRN_VALIDATE, "&Validate\tCtrl+A", &enabled},
    {IDM_THRN_UNDO_DOUBLE_CHECKING, "Undo Double Chec&king\tCtrl+Shift+7",
     [] { return checkedIf(getAutoUndoDoubleCheck()) | grayedUnless(getDebug()); }},
    {IDM_THRN_UNDO_CHECKING, "&Undo Checking\tCtrl+Shift+U",
     [] { return checkedIf(getAutoUndoCheck()) | grayedUnless(getDebug()); }},
    {IDM_THRN_DEBUGGING, "&Debugging\tCtrl+Shift+R", [] { return checkedIf(getDebug()); }},
    {0, nullptr, nullptr},
    {IDM_THRN_TAKE_NOTE, "Take &note\tCtrl+Shift+N", &enabled},
    {IDM_THRN_CHECK_NOTE, "Chec&k note\tCtrl+Shift+K", &enabled},
    {IDM_THRN_AUTO_LOG_CHECKING, "&Auto Log checking\tCtrl+Shift+P",
     [] { return checkedIf(getAutoCheck()) | MF_GRAYED; }},
    {IDM_THRN_LOG_CHECKING, "&Log Checking\tCtrl+Shift+M", &grayed},
    {0, nullptr, nullptr},
    {IDM_THRN_USER_TEST, "User-defined &Test\tCtrl+Shift+T", &enabled},
    {IDM_THRN_MULTI_CUS, "Allow multiple cus in connect", [] { return checkedIf(getMultiCus()); }},
    {IDM_THRN_CREATE_SUBSYSTEM, "Create Subsystem...", [] { return grayedUnless(getMultiCus()); }},
};

HMENU buildMenu()
{
    HMENU menu = CreatePopupMenu();
    for (const MenuItem& item : kItems) {
        if (item.id == 0)
            AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
        else
            AppendMenu(menu, MF_STRING | item.state(), item.id, item.text);
    }
    return menu;
}

// States of the four stream items (capture, end capture, open, close).
struct StreamItems {
    bool enabled[4];
};
constexpr StreamItems CAPTURE_STARTED = {{false, true, false, false}};
constexpr StreamItems STREAM_ENDED = {{true, false, true, false}};
constexpr StreamItems REPLAY_OPENED = {{false, false, false, true}};

void showStreamItems(const StreamItems& items)
{
    HMENU menu = objs_getThorntreeMenu();
    for (UINT i = 0; i < 4; ++i)
        EnableMenuItem(menu, IDM_THRN_CAPTURE + i, MF_BYCOMMAND | (items.enabled[i] ? MF_ENABLED : MF_GRAYED));
}

void closeRead()
{
    if (g_stream.read != 0 && g_stream.read != HFILE_ERROR)
        _lclose(g_stream.read);
    g_stream.read = 0;
}

void endStream()
{
    g_stream.allowed = FALSE;
    g_stream.toDisk = FALSE;
    closeRead();
}

void startStream(BOOL toDisk)
{
    g_stream.allowed = TRUE;
    g_stream.toDisk = toDisk;
    g_stream.write = 0;
    closeRead();
}

LPCSTR initialFolder()
{
    if (!g_folderRead) {
        GetPrivateProfileString(getINISectionName(), STREAM_DIR_KEY, CURRENT_FOLDER, g_folder, PATH_SIZE,
                                getProfileName());
        g_folderRead = true;
    }
    return lstrcmp(g_folder, CURRENT_FOLDER) == 0 ? nullptr : g_folder;
}

// The capture file's drive and folder, kept for the next dialogs.
void rememberFolder()
{
    int end = 0;
    for (int i = 0; g_stream.path[i] != '\0'; ++i) {
        if (g_stream.path[i] == '\\' || g_stream.path[i] == '/')
            end = i + 1;
    }
    if (end == 0)
        return;
    lstrcpyn(g_folder, g_stream.path, end + 1);
    g_folderRead = true;
    WritePrivateProfileString(getINISectionName(), STREAM_DIR_KEY, g_folder, getProfileName());
}

BOOL chooseStream(HWND window, BOOL save, LPCSTR title)
{
    FileDialog dialog{save, title, STREAM_FILTER, "IOS", initialFolder(), TRUE, save, save, TRUE};
    g_stream.path[0] = '\0';
    return filedlg_choose(window, dialog, g_stream.path, PATH_SIZE);
}

void captureStream(HWND window)
{
    HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    BOOL chosen = chooseStream(window, TRUE, "INHOUSE: Capture HOM Stream As");
    SetCursor(previous);
    if (!chosen)
        return;
    showStreamItems(CAPTURE_STARTED);
    startStream(TRUE);
}

void endCapture()
{
    showStreamItems(STREAM_ENDED);
    rememberFolder();
    endStream();
}

void openStream(HWND window)
{
    if (!chooseStream(window, FALSE, "INHOUSE: Open HOM Stream"))
        return;
    showStreamItems(REPLAY_OPENED);
    startStream(FALSE);
}

} // namespace

void objs_thorntree_menu(HWND window)
{
    LOCALASSERT(getInHouse());
    HMENU bar = GetMenu(window);
    LOCALASSERT(bar != nullptr);
    HMENU menu = objs_getThorntreeMenu();
    if (menu == nullptr) {
        g_stream = Stream{};
        g_folderRead = false;
        g_stream.path = static_cast<LPSTR>(op_allocMem(PATH_SIZE));
        objs_setThorntreeMenu(buildMenu());
        AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(objs_getThorntreeMenu()), "&Inhouse");
    } else {
        endStream();
        op_freeMem(g_stream.path);
        g_stream.path = nullptr;
        // The menu stands tenth on the bar; found by its handle, so that a
        // bar with fewer menus loses the right one.
        for (int i = GetMenuItemCount(bar) - 1; i >= 0; --i) {
            if (GetSubMenu(bar, i) == menu)
                DeleteMenu(bar, static_cast<UINT>(i), MF_BYPOSITION);
        }
        objs_setThorntreeMenu(nullptr);
    }
    DrawMenuBar(window);
}

int32_t objs_thorntree_menuCommand(HWND window, UINT id)
{
    LOCALASSERT(getInHouse());
    switch (id) {
    case IDM_THRN_CAPTURE:
        captureStream(window);
        return 1;
    case IDM_THRN_END_CAPTURE:
        endCapture();
        return 1;
    case IDM_THRN_OPEN:
        openStream(window);
        return 1;
    case IDM_THRN_CLOSE:
        objs_thorntree_close();
        return 1;
    default:
        return 0;
    }
}

BOOL objs_thorntree_getHOMStreamsAllowed()
{
    return getInHouse() && objs_getThorntreeMenu() != nullptr && g_stream.allowed;
}

BOOL objs_thorntree_getHOMStreamRedirectedToDisk()
{
    LOCALASSERT(getInHouse());
    return g_stream.toDisk;
}

HFILE objs_thorntree_getWriteBuffer()
{
    LOCALASSERT(getInHouse() && g_stream.path != nullptr);
    if (g_stream.write == 0) {
        g_stream.write = _lcreat(g_stream.path, 0);
    } else {
        g_stream.write = _lopen(g_stream.path, OF_WRITE);
        if (g_stream.write != HFILE_ERROR)
            _llseek(g_stream.write, 0, FILE_END);
    }
    return g_stream.write;
}

HFILE objs_thorntree_getReadBuffer()
{
    LOCALASSERT(getInHouse() && g_stream.path != nullptr);
    if (g_stream.read == 0)
        g_stream.read = _lopen(g_stream.path, OF_READ);
    return g_stream.read;
}

void objs_thorntree_close()
{
    LOCALASSERT(getInHouse());
    showStreamItems(STREAM_ENDED);
    endStream();
}

BOOL objs_thorntree_writeRecord(const void* bytes, uint32_t length)
{
    HFILE file = objs_thorntree_getWriteBuffer();
    if (file == HFILE_ERROR)
        return FALSE;
    BYTE head[4] = {static_cast<BYTE>(length), static_cast<BYTE>(length >> 8), static_cast<BYTE>(length >> 16),
                    static_cast<BYTE>(length >> 24)};
    BOOL written = _lwrite(file, reinterpret_cast<LPCSTR>(head), sizeof head) == sizeof head &&
                   _lwrite(file, static_cast<LPCSTR>(bytes), length) == length;
    _lclose(file);
    return written;
}

int32_t objs_thorntree_readRecord(void* buffer, uint32_t size)
{
    HFILE file = objs_thorntree_getReadBuffer();
    BYTE head[4];
    if (file != HFILE_ERROR && _lread(file, head, sizeof head) == sizeof head) {
        uint32_t length = head[0] | uint32_t{head[1]} << 8 | uint32_t{head[2]} << 16 | uint32_t{head[3]} << 24;
        // The length comes from a file: one that the buffer cannot take ends
        // the replay like the end of the file.
        if (length <= size && length <= INT32_MAX && _lread(file, buffer, length) == length)
            return static_cast<int32_t>(length);
    }
    objs_thorntree_close();
    return -1;
}
