// Resources: string tables, dialog templates, menus and accelerator tables,
// written as C++ data beside the sources of each library and registered with
// the platform at the library's start-up against its module handle.
//
// Keying: every resource is registered and found under (module handle, kind,
// name or number). Names compare ignoring case; "#123" and
// MAKEINTRESOURCE(123) both name number 123. A null module handle stands for
// the program itself and is the same module as plat_moduleHandle(nullptr).
// Module handles come from plat_moduleHandle: one handle per module name for
// the life of the process, so the module loader hands out the same values.
// Registering a resource again under the same key replaces it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "plat/menu.h"
#include "plat/wm.h"

// The handle of module `name` ("qavobjs", "QAVOBJS.DLL", "libqavobjs.so" and
// a path to any of them are one module); null gives the program's handle.
HINSTANCE plat_moduleHandle(const char* name);
// The module's name as plat_moduleHandle keeps it ("" for the program), or
// null for a value that is no module handle.
const char* plat_moduleName(HINSTANCE module);

// String tables.
struct PlatString {
    UINT id;
    const char* text;
};
void plat_registerStrings(HINSTANCE module, const PlatString* table, size_t count);
template <size_t N> void plat_registerStrings(HINSTANCE module, const PlatString (&table)[N])
{
    plat_registerStrings(module, table, N);
}
// Copies the text (cut to size - 1 characters) and returns its length, or 0
// with an empty buffer when the module has no string `id`.
int LoadString(HINSTANCE module, UINT id, LPSTR buffer, int size);

// Dialog templates. Positions and sizes are dialog units; the dialog's size
// is its client area. Every control is a child window; WS_CHILD is added.
struct PlatDialogItem {
    const char* className;
    const char* text;
    int id;
    short x, y, cx, cy;
    DWORD style;
    DWORD exStyle = 0;
};

struct PlatDialog {
    const char* name; // null for a template known by number
    UINT id;
    const char* caption;
    DWORD style;
    short x, y, cx, cy;
    std::vector<PlatDialogItem> items;
    const char* fontName = nullptr; // with DS_SETFONT; every font is the built-in one
    WORD fontSize = 0;
    DWORD exStyle = 0;
};
void plat_registerDialog(HINSTANCE module, const PlatDialog& dialog);

// A dialog template as a list of them shows it: the module that registered
// it ("program" for the program itself), its name ("#123" for one known by
// number) and its caption.
struct PlatDialogInfo {
    std::string module;
    std::string name;
    std::string caption;
};
// Every dialog template the program's libraries registered, with the
// platform's own dialogs that stand for the system's (the message box, the
// open and save dialogs and the folder chooser) under their PLAT_ names;
// sorted by module and name. The print, page-setup and colour dialogs are
// listed by their callers' templates.
std::vector<PlatDialogInfo> plat_dialogTemplates();

// Control statements in the manner of resource scripts: each gives its
// class, the default styles of the statement and WS_CHILD | WS_VISIBLE;
// `style` is added, `notStyle` taken away (as "NOT WS_VISIBLE").
PlatDialogItem DlgControl(const char* text, int id, const char* className, DWORD style, int x, int y, int cx, int cy,
                          DWORD exStyle = 0);
PlatDialogItem DlgLText(const char* text, int id, int x, int y, int cx, int cy, DWORD style = 0, DWORD notStyle = 0);
PlatDialogItem DlgRText(const char* text, int id, int x, int y, int cx, int cy, DWORD style = 0, DWORD notStyle = 0);
PlatDialogItem DlgCText(const char* text, int id, int x, int y, int cx, int cy, DWORD style = 0, DWORD notStyle = 0);
PlatDialogItem DlgPushButton(const char* text, int id, int x, int y, int cx, int cy, DWORD style = 0,
                             DWORD notStyle = 0);
PlatDialogItem DlgDefPushButton(const char* text, int id, int x, int y, int cx, int cy, DWORD style = 0,
                                DWORD notStyle = 0);
PlatDialogItem DlgCheckBox(const char* text, int id, int x, int y, int cx, int cy, DWORD style = 0, DWORD notStyle = 0);
PlatDialogItem DlgAutoCheckBox(const char* text, int id, int x, int y, int cx, int cy, DWORD style = 0,
                               DWORD notStyle = 0);
PlatDialogItem DlgRadioButton(const char* text, int id, int x, int y, int cx, int cy, DWORD style = 0,
                              DWORD notStyle = 0);
PlatDialogItem DlgAutoRadioButton(const char* text, int id, int x, int y, int cx, int cy, DWORD style = 0,
                                  DWORD notStyle = 0);
PlatDialogItem DlgGroupBox(const char* text, int id, int x, int y, int cx, int cy, DWORD style = 0, DWORD notStyle = 0);
PlatDialogItem DlgEditText(int id, int x, int y, int cx, int cy, DWORD style = 0, DWORD notStyle = 0);
PlatDialogItem DlgListBox(int id, int x, int y, int cx, int cy, DWORD style = 0, DWORD notStyle = 0);
PlatDialogItem DlgComboBox(int id, int x, int y, int cx, int cy, DWORD style = 0, DWORD notStyle = 0);

// Menu templates: a drop-down is an item with MF_POPUP and its own items; a
// separator is an item with MF_SEPARATOR and no text.
struct PlatMenuItem {
    const char* text;
    UINT id;
    UINT flags = 0;
    std::vector<PlatMenuItem> items;
};
struct PlatMenu {
    const char* name; // null for a menu known by number
    UINT id;
    std::vector<PlatMenuItem> items;
};
void plat_registerMenu(HINSTANCE module, const PlatMenu& menu);
PlatMenuItem MenuItem(const char* text, UINT id, UINT flags = 0);
PlatMenuItem MenuSeparator();
PlatMenuItem MenuPopup(const char* text, std::vector<PlatMenuItem> items, UINT flags = 0);
// A new menu built from the template, or null when there is none.
HMENU LoadMenu(HINSTANCE module, LPCSTR name);

// Accelerator tables.
struct PlatAccelTable {
    const char* name; // null for a table known by number
    UINT id;
    std::vector<ACCEL> entries;
};
void plat_registerAccelerators(HINSTANCE module, const PlatAccelTable& table);
// The table of the resource (the same handle on every call), or null.
HACCEL LoadAccelerators(HINSTANCE module, LPCSTR name);

// Icons and bitmaps by name or number. They hold no pixels yet: a load
// gives the image's one handle (the same on every call), null for a name
// that is not registered. LoadIcon with a null module gives the system's
// IDI_APPLICATION.
#define IDI_APPLICATION MAKEINTRESOURCE(32512)
void plat_registerIcon(HINSTANCE module, const char* name, UINT id = 0);
void plat_registerBitmap(HINSTANCE module, const char* name, UINT id = 0);
HICON LoadIcon(HINSTANCE module, LPCSTR name);
// A bitmap registered with pixels (below) loads as a new GDI bitmap of its
// own, for the caller to delete; one registered without loads as its one
// handle. LoadBitmap(NULL, MAKEINTRESOURCE(OBM_CHECK)) is the system's check
// mark at the size GetMenuCheckMarkDimensions gives, black on white.
HBITMAP LoadBitmap(HINSTANCE module, LPCSTR name);

// A bitmap with pixels: width x height colours, row by row from the top.
// An image whose pixels do not match its size, or beyond the surface bounds
// of plat/gdi.h, is not registered.
struct PlatImage {
    int width;
    int height;
    std::vector<COLORREF> pixels;
};
void plat_registerBitmap(HINSTANCE module, const char* name, UINT id, PlatImage image);
#define OBM_CHECK 32760
#define IMAGE_BITMAP 0
#define LR_DEFAULTCOLOR 0x0000
#define LR_LOADTRANSPARENT 0x0020
// A registered bitmap with pixels at width x height (0: its own), nearest
// neighbour from the top left; with LR_LOADTRANSPARENT every pixel of the
// top-left pixel's colour becomes the window colour (COLOR_WINDOW).
HANDLE LoadImage(HINSTANCE module, LPCSTR name, UINT type, int width, int height, UINT flags);

// Forgets every resource of a module (when a library is unloaded).
void plat_unregisterResources(HINSTANCE module);
