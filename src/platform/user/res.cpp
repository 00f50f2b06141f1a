// The resource registry: module handles and the resources of each module.
#include "plat/res.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <deque>
#include <map>
#include <memory>

#include "dc.h"
#include "namekey.h"
#include "plat/controls.h"
#include "resources.h"

namespace plat {

namespace {

// Stores the strings, dialogs, menus, accelerators and images of each module and hands them out
// again through the Load functions. Registering goes through module, which creates the module's
// record on demand; looking up starts with findModule, which does not. Both sides turn a name or
// number into the same text key with collate_nameKey, and a null module handle stands for the
// program. The Dlg and Menu helpers at the end only build the values that are registered here.
struct Module {
    std::string name;
    std::map<UINT, std::string> strings;
    std::map<std::string, DialogTemplate> dialogs;
    std::map<std::string, PlatMenu> menus;
    std::map<std::string, PlatAccelTable> accelerators;
    // Tables already created by LoadAccelerators, so that repeated loads share one handle.
    std::map<std::string, HACCEL> loadedAccelerators;
    // A deque because adding at its end leaves the existing strings in place; menu items hold
    // pointers into them.
    std::deque<std::string> menuTexts; // owned copies of the menu templates' texts
    // One handle per registered image, handed out by every load.
    std::map<std::string, std::unique_ptr<HICON__>> icons;
    std::map<std::string, std::unique_ptr<HICON__>> bitmaps;
    std::map<std::string, PlatImage> pictures; // bitmaps with pixels
};

struct Registry {
    // Entries are not removed, not even by plat_unregisterResources, so a module handle and its
    // name stay valid.
    std::map<std::string, std::unique_ptr<HINSTANCE__>> handles; // by module name
    std::map<HINSTANCE, Module> modules;
};

// Built on first use, so code that registers resources during static initialization finds it
// ready.
Registry& registry()
{
    static Registry r;
    return r;
}

std::string lower(std::string s)
{
    // The cast matters: tolower is undefined for negative values, which a plain char may hold.
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool endsWith(const std::string& s, const char* tail)
{
    size_t n = std::strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// "QAVOBJS.DLL", "libqavobjs.so", "C:\x\qavobjs.dll" -> "qavobjs".
std::string moduleKey(const char* name)
{
    std::string s = lower(name);
    size_t slash = s.find_last_of("/\\");
    if (slash != std::string::npos)
        s = s.substr(slash + 1);
    for (const char* ext : {".dll", ".exe"})
        if (endsWith(s, ext))
            s.resize(s.size() - std::strlen(ext));
    // The "lib" prefix is dropped only along with ".so": "libfoo.so" becomes "foo", but
    // "libfoo.dll" becomes "libfoo".
    if (endsWith(s, ".so")) {
        s.resize(s.size() - 3);
        if (s.rfind("lib", 0) == 0)
            s = s.substr(3);
    }
    return s;
}

HINSTANCE programHandle()
{
    return plat_moduleHandle(nullptr);
}

// Returns the module's record, creating an empty one if there is none. Use findModule where a
// lookup must not leave a record behind.
Module& module(HINSTANCE h)
{
    if (!h)
        h = programHandle();
    Module& m = registry().modules[h];
    if (m.name.empty())
        if (const char* n = plat_moduleName(h))
            m.name = n;
    return m;
}

// Null when nothing was registered for the module. The pointer holds until the module is
// unregistered, as map entries do not move.
const Module* findModule(HINSTANCE h)
{
    if (!h)
        h = programHandle();
    auto it = registry().modules.find(h);
    return it == registry().modules.end() ? nullptr : &it->second;
}

// A name wins over the number: "Main" with id 7 gives "MAIN", a null name with id 7 gives "#7".
std::string keyOf(const char* name, UINT id)
{
    return name ? collate_nameKey(name) : collate_nameKey(MAKEINTRESOURCE(id));
}

PlatDialogItem item(const char* text, int id, const char* cls, DWORD style, DWORD notStyle, int x, int y, int cx,
                    int cy)
{
    // Cleared last, so notStyle can take away the defaults too, and a bit given in both style and
    // notStyle ends up off.
    DWORD s = (WS_CHILD | WS_VISIBLE | style) & ~notStyle;
    return PlatDialogItem{
        cls, text, id, static_cast<short>(x), static_cast<short>(y), static_cast<short>(cx), static_cast<short>(cy),
        s,   0};
}

} // namespace

// The result points into the registry: registering the same key again overwrites the template in
// place, and unregistering the module ends it.
const DialogTemplate* res_findDialog(HINSTANCE h, LPCSTR name)
{
    const Module* m = findModule(h);
    if (!m || !name)
        return nullptr;
    auto it = m->dialogs.find(collate_nameKey(name));
    return it == m->dialogs.end() ? nullptr : &it->second;
}

std::string res_describe(LPCSTR name)
{
    return name ? collate_nameKey(name) : "(null)";
}

} // namespace plat

using namespace plat;

// An unknown name is not an error: it gets a new handle, which later calls return for every
// spelling that moduleKey maps to the same key.
HINSTANCE plat_moduleHandle(const char* name)
{
    std::string key = name ? moduleKey(name) : std::string();
    auto& handles = registry().handles;
    auto it = handles.find(key);
    if (it == handles.end())
        it = handles.emplace(key, std::make_unique<HINSTANCE__>()).first;
    return it->second.get();
}

// Searches by handle, the reverse of the map's order, and returns null for a handle that was not
// made here.
const char* plat_moduleName(HINSTANCE h)
{
    for (auto& [name, handle] : registry().handles)
        if (handle.get() == h)
            return name.c_str();
    return nullptr;
}

void plat_registerStrings(HINSTANCE h, const PlatString* table, size_t count)
{
    Module& m = module(h);
    // A later entry with the same id replaces the earlier one. Null text is stored as an empty
    // string, since std::string cannot be built from null.
    for (size_t i = 0; i < count; ++i)
        m.strings[table[i].id] = table[i].text ? table[i].text : "";
}

int LoadString(HINSTANCE h, UINT id, LPSTR buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    // Ended before the lookup, so the caller has an empty string even when the id is not found.
    buffer[0] = '\0';
    const Module* m = findModule(h);
    auto it = m ? m->strings.find(id) : std::map<UINT, std::string>::const_iterator{};
    // The null test must come first: without a module the iterator belongs to no map and may not
    // be compared.
    if (!m || it == m->strings.end()) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return 0;
    }
    // Cuts the text to leave room for the terminator: a text of 8 characters in a buffer of 5
    // gives 4 characters and returns 4.
    size_t n = std::min(it->second.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, it->second.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

void plat_registerDialog(HINSTANCE h, const PlatDialog& d)
{
    DialogTemplate t{d.name ? d.name : "",
                     d.name ? 0 : d.id,
                     d.caption ? d.caption : "",
                     d.style,
                     d.exStyle,
                     d.x,
                     d.y,
                     d.cx,
                     d.cy,
                     {}};
    for (const PlatDialogItem& i : d.items)
        t.items.push_back(DialogItemTemplate{i.className ? i.className : "", i.text ? i.text : "", i.id, i.x, i.y, i.cx,
                                             i.cy, i.style, i.exStyle});
    // Replaces a template already registered under the same name or number.
    module(h).dialogs[keyOf(d.name, d.id)] = std::move(t);
}

std::vector<PlatDialogInfo> plat_dialogTemplates()
{
    // The platform's own templates are made as its dialogs are shown; these
    // stand for them, shown or not. The print, page-setup and colour dialogs
    // run on their callers' templates, listed with the callers'.
    std::vector<PlatDialogInfo> out{
        {"kwbplat", kMessageBoxTemplate, "(message box)"},
        {"kwbplat", kOpenTemplate, "Open"},
        {"kwbplat", kSaveTemplate, "Save As"},
        {"kwbplat", kFolderTemplate, "Browse for Folder"},
    };
    const HINSTANCE platform = plat_moduleHandle("kwbplat");
    for (const auto& [handle, m] : registry().modules) {
        // The fixed entries above already stand for the platform's dialogs, so its registered
        // templates would list them twice.
        if (handle == platform)
            continue;
        const std::string name = m.name.empty() ? "program" : m.name;
        // Lists the name as it was registered, not the upper-case key.
        for (const auto& [key, t] : m.dialogs)
            out.push_back(PlatDialogInfo{name, t.name.empty() ? "#" + std::to_string(t.id) : t.name, t.caption});
    }
    // Names sort as text, so "#10" comes before "#9".
    std::sort(out.begin(), out.end(), [](const PlatDialogInfo& a, const PlatDialogInfo& b) {
        return a.module != b.module ? a.module < b.module : a.name < b.name;
    });
    return out;
}

namespace {

// Points each text, down through the submenus, at a copy in the pool, so the caller's strings may
// go away after registering. Null texts, as separators have, stay null.
void ownTexts(std::vector<PlatMenuItem>& items, std::deque<std::string>& pool)
{
    for (PlatMenuItem& i : items) {
        if (i.text)
            i.text = pool.emplace_back(i.text).c_str();
        ownTexts(i.items, pool);
    }
}

} // namespace

void plat_registerMenu(HINSTANCE h, const PlatMenu& menu)
{
    Module& m = module(h);
    PlatMenu copy = menu;
    // The map key carries the name from here on; keeping the pointer would tie the copy to the
    // caller's string. The key below is therefore made from the original menu.
    copy.name = nullptr;
    ownTexts(copy.items, m.menuTexts);
    m.menus[keyOf(menu.name, menu.id)] = std::move(copy);
}

void plat_registerAccelerators(HINSTANCE h, const PlatAccelTable& table)
{
    Module& m = module(h);
    std::string key = keyOf(table.name, table.id);
    m.accelerators[key] = table;
    // The cached table was built from the old entries. Dropping it makes the next load build a new
    // one, and handles loaded earlier end here.
    if (auto it = m.loadedAccelerators.find(key); it != m.loadedAccelerators.end()) {
        DestroyAcceleratorTable(it->second);
        m.loadedAccelerators.erase(it);
    }
}

void plat_registerIcon(HINSTANCE h, const char* name, UINT id)
{
    // Registering the same key again frees the earlier handle, so one loaded before must not be
    // used afterwards.
    module(h).icons[keyOf(name, id)] = std::make_unique<HICON__>();
}

void plat_registerBitmap(HINSTANCE h, const char* name, UINT id)
{
    module(h).bitmaps[keyOf(name, id)] = std::make_unique<HICON__>();
}

namespace {

// The member pointer picks the map, so icons and bare bitmaps share one lookup and one error.
HICON__* findImage(HINSTANCE h, LPCSTR name, std::map<std::string, std::unique_ptr<HICON__>> Module::*images)
{
    if (const Module* m = name ? findModule(h) : nullptr) {
        auto it = (m->*images).find(collate_nameKey(name));
        if (it != (m->*images).end())
            return it->second.get();
    }
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
}

} // namespace

HICON LoadIcon(HINSTANCE h, LPCSTR name)
{
    static HICON__ application;
    // Only the address matters: IDI_APPLICATION is a number in pointer form, and the one static
    // object answers each such load.
    if (!h && name == IDI_APPLICATION)
        return &application;
    return findImage(h, name, &Module::icons);
}

namespace {

// Sets no error when nothing is found, because LoadBitmap still goes on to the handles without
// pixels.
const PlatImage* findPicture(HINSTANCE h, LPCSTR name)
{
    if (const Module* m = name ? findModule(h) : nullptr) {
        auto it = m->pictures.find(collate_nameKey(name));
        if (it != m->pictures.end())
            return &it->second;
    }
    return nullptr;
}

// The picture at width x height, nearest neighbour from the top left.
HBITMAP bitmapOf(const PlatImage& image, int width, int height, bool transparent)
{
    // A size of zero takes the picture's own, for width and height separately.
    width = width > 0 ? width : image.width;
    height = height > 0 ? height : image.height;
    std::vector<COLORREF> pixels;
    pixels.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
    // With transparent set, the top left pixel names the colour that is replaced by the window
    // colour.
    const COLORREF key = image.pixels.front();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Multiplies before dividing: 4 columns drawn as 2 take columns 0 and 2, and 2 drawn
            // as 4 take 0, 0, 1, 1.
            size_t sx = static_cast<size_t>(x) * image.width / width;
            size_t sy = static_cast<size_t>(y) * image.height / height;
            COLORREF c = image.pixels[sy * image.width + sx];
            pixels.push_back(transparent && c == key ? GetSysColor(COLOR_WINDOW) : c);
        }
    return gdi_bitmapOf(width, height, pixels);
}

} // namespace

void plat_registerBitmap(HINSTANCE h, const char* name, UINT id, PlatImage image)
{
    // bitmapOf indexes the pixels by width and height without checking, so an image whose pixel
    // count does not match is turned away here and nothing is registered.
    if (!surface_fits(image.width, image.height) ||
        image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height))
        return;
    plat_registerBitmap(h, name, id);
    module(h).pictures[keyOf(name, id)] = std::move(image);
}

HBITMAP LoadBitmap(HINSTANCE h, LPCSTR name)
{
    if (!h && name == MAKEINTRESOURCE(OBM_CHECK))
        return gdi_checkMark();
    // A picture is built into a bitmap on each load, while a bitmap registered without pixels
    // returns its one shared handle.
    if (const PlatImage* image = findPicture(h, name))
        return bitmapOf(*image, 0, 0, false);
    return findImage(h, name, &Module::bitmaps);
}

HANDLE LoadImage(HINSTANCE h, LPCSTR name, UINT type, int width, int height, UINT flags)
{
    const PlatImage* image = type == IMAGE_BITMAP ? findPicture(h, name) : nullptr;
    // Only bitmaps registered with pixels load here; icons and bare bitmap handles fail with the
    // same error as an unknown name.
    if (!image || width < 0 || height < 0) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    return bitmapOf(*image, width, height, (flags & LR_LOADTRANSPARENT) != 0);
}

void plat_unregisterResources(HINSTANCE h)
{
    auto it = registry().modules.find(h ? h : programHandle());
    if (it == registry().modules.end())
        return;
    // The map holds plain accelerator handles, so they must be destroyed before the record goes;
    // icon and bitmap handles are freed with it.
    for (auto& [key, table] : it->second.loadedAccelerators)
        DestroyAcceleratorTable(table);
    registry().modules.erase(it);
}

namespace {

// Menu texts are copied when a menu is built, so the template's strings are
// only read here.
bool appendItems(HMENU menu, const std::vector<PlatMenuItem>& items)
{
    for (const PlatMenuItem& i : items) {
        if (i.flags & MF_POPUP) {
            HMENU sub = CreatePopupMenu();
            // The submenu is filled before it is attached. Until AppendMenu succeeds it has no
            // parent to destroy it, so a failure must do that here.
            if (!appendItems(sub, i.items) || !AppendMenu(menu, i.flags, reinterpret_cast<UINT_PTR>(sub), i.text)) {
                DestroyMenu(sub);
                return false;
            }
        } else if (!AppendMenu(menu, i.flags, i.id, i.text)) {
            return false;
        }
    }
    return true;
}

} // namespace

HMENU LoadMenu(HINSTANCE h, LPCSTR name)
{
    const Module* m = findModule(h);
    auto it = m && name ? m->menus.find(collate_nameKey(name)) : std::map<std::string, PlatMenu>::const_iterator{};
    if (!m || !name || it == m->menus.end()) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    // Each load builds a new menu, which the caller owns unless it is attached to a window.
    HMENU menu = CreateMenu();
    if (!appendItems(menu, it->second.items)) {
        // Takes the submenus already attached along with it.
        DestroyMenu(menu);
        return nullptr;
    }
    return menu;
}

HACCEL LoadAccelerators(HINSTANCE h, LPCSTR name)
{
    // Checked before module is called, which would otherwise create a record for a module that has
    // none.
    if (!name || !findModule(h)) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    Module& m = module(h);
    std::string key = collate_nameKey(name);
    // The same handle goes to every caller until the table is registered again or the module is
    // unregistered.
    if (auto loaded = m.loadedAccelerators.find(key); loaded != m.loadedAccelerators.end())
        return loaded->second;
    auto it = m.accelerators.find(key);
    if (it == m.accelerators.end()) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    const std::vector<ACCEL>& e = it->second.entries;
    HACCEL table = CreateAcceleratorTable(e.data(), static_cast<int>(e.size()));
    m.loadedAccelerators[key] = table;
    return table;
}

// Adds only the child and visible styles, so the caller gives the full control style. This is the
// one helper that sets an extended style.
PlatDialogItem DlgControl(const char* text, int id, const char* className, DWORD style, int x, int y, int cx, int cy,
                          DWORD exStyle)
{
    PlatDialogItem i = item(text, id, className, style, 0, x, y, cx, cy);
    i.exStyle = exStyle;
    return i;
}

// Starts a new group by default; pass WS_GROUP in notStyle to keep the text in the group before
// it.
PlatDialogItem DlgLText(const char* text, int id, int x, int y, int cx, int cy, DWORD style, DWORD notStyle)
{
    return item(text, id, WC_STATIC, SS_LEFT | WS_GROUP | style, notStyle, x, y, cx, cy);
}

PlatDialogItem DlgRText(const char* text, int id, int x, int y, int cx, int cy, DWORD style, DWORD notStyle)
{
    return item(text, id, WC_STATIC, SS_RIGHT | WS_GROUP | style, notStyle, x, y, cx, cy);
}

PlatDialogItem DlgCText(const char* text, int id, int x, int y, int cx, int cy, DWORD style, DWORD notStyle)
{
    return item(text, id, WC_STATIC, SS_CENTER | WS_GROUP | style, notStyle, x, y, cx, cy);
}

PlatDialogItem DlgPushButton(const char* text, int id, int x, int y, int cx, int cy, DWORD style, DWORD notStyle)
{
    return item(text, id, WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP | style, notStyle, x, y, cx, cy);
}

PlatDialogItem DlgDefPushButton(const char* text, int id, int x, int y, int cx, int cy, DWORD style, DWORD notStyle)
{
    return item(text, id, WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP | style, notStyle, x, y, cx, cy);
}

PlatDialogItem DlgCheckBox(const char* text, int id, int x, int y, int cx, int cy, DWORD style, DWORD notStyle)
{
    return item(text, id, WC_BUTTON, BS_CHECKBOX | WS_TABSTOP | style, notStyle, x, y, cx, cy);
}

PlatDialogItem DlgAutoCheckBox(const char* text, int id, int x, int y, int cx, int cy, DWORD style, DWORD notStyle)
{
    return item(text, id, WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP | style, notStyle, x, y, cx, cy);
}

// Has no tab stop by default, unlike the push buttons and check boxes: add WS_TABSTOP in style
// where one is wanted.
PlatDialogItem DlgRadioButton(const char* text, int id, int x, int y, int cx, int cy, DWORD style, DWORD notStyle)
{
    return item(text, id, WC_BUTTON, BS_RADIOBUTTON | style, notStyle, x, y, cx, cy);
}

PlatDialogItem DlgAutoRadioButton(const char* text, int id, int x, int y, int cx, int cy, DWORD style, DWORD notStyle)
{
    return item(text, id, WC_BUTTON, BS_AUTORADIOBUTTON | style, notStyle, x, y, cx, cy);
}

PlatDialogItem DlgGroupBox(const char* text, int id, int x, int y, int cx, int cy, DWORD style, DWORD notStyle)
{
    return item(text, id, WC_BUTTON, BS_GROUPBOX | style, notStyle, x, y, cx, cy);
}

// An edit control takes no text here; its template text is empty.
PlatDialogItem DlgEditText(int id, int x, int y, int cx, int cy, DWORD style, DWORD notStyle)
{
    return item("", id, WC_EDIT, ES_LEFT | WS_BORDER | WS_TABSTOP | style, notStyle, x, y, cx, cy);
}

PlatDialogItem DlgListBox(int id, int x, int y, int cx, int cy, DWORD style, DWORD notStyle)
{
    return item("", id, WC_LISTBOX, LBS_NOTIFY | WS_BORDER | style, notStyle, x, y, cx, cy);
}

// CBS_DROPDOWNLIST (3) covers the bits of CBS_SIMPLE (1) and CBS_DROPDOWN (2), so the test notices
// whichever kind is given. Without one the box becomes CBS_SIMPLE.
PlatDialogItem DlgComboBox(int id, int x, int y, int cx, int cy, DWORD style, DWORD notStyle)
{
    // The kind given replaces the default one: or-ed into CBS_SIMPLE, a
    // drop-down would become a drop-down list.
    const DWORD kind = (style & CBS_DROPDOWNLIST) != 0 ? 0 : CBS_SIMPLE;
    return item("", id, WC_COMBOBOX, kind | WS_TABSTOP | style, notStyle, x, y, cx, cy);
}

PlatMenuItem MenuItem(const char* text, UINT id, UINT flags)
{
    return PlatMenuItem{text, id, flags, {}};
}

PlatMenuItem MenuSeparator()
{
    return PlatMenuItem{nullptr, 0, MF_SEPARATOR, {}};
}

// MF_POPUP is what makes appendItems descend into the items. The id stays 0 because the submenu's
// handle takes its place when the menu is built.
PlatMenuItem MenuPopup(const char* text, std::vector<PlatMenuItem> items, UINT flags)
{
    return PlatMenuItem{text, 0, flags | MF_POPUP, std::move(items)};
}
