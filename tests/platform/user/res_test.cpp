/*
 * Registers strings, dialogs, menus, accelerator tables, icons and bitmaps under module handles
 * and checks what the Windows loading calls then find. plat_moduleHandle turns a module name into
 * the handle that the registering and the loading calls share; the null module stands for the
 * program. The Templates fixture registers its resources before each of its tests, and the test
 * that opens a dialog hands over the user's answer first, because the opening call is modal. The
 * last test loads a menu into a window and reads it back as rows of text.
 */
#include "plat/windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/platform_root_fixture.h"
#include "support/scripted_user.h"
#include "support/test_window.h"

namespace {

// Number 2000 stands in both tables with different texts, so a lookup that ignored the module
// would show. 2007 belongs to the program alone and 2011 to the library alone.
const PlatString kProgramStrings[] = {{2000, "Lattimer"}, {2007, "KWB"}};
const PlatString kLibraryStrings[] = {{2011, "Invalid value. Reenter."}, {2000, "not the program's"}};

TEST(ModuleHandles, OneHandlePerModuleName)
{
    HINSTANCE objs = plat_moduleHandle("qavobjs");
    EXPECT_NE(objs, nullptr);
    // Letter case, a "lib" prefix, the extension and a leading folder with either kind of slash
    // make no difference to which module is meant.
    for (const char* alias :
         {"QAVOBJS", "QAVOBJS.DLL", "libqavobjs.so", "C:\\KWB\\qavobjs.dll", "/opt/kwb/libqavobjs.so"})
        EXPECT_EQ(plat_moduleHandle(alias), objs) << alias;
    EXPECT_NE(plat_moduleHandle("qavdi"), objs);
    EXPECT_NE(plat_moduleHandle(nullptr), nullptr);
    EXPECT_STREQ(plat_moduleName(objs), "qavobjs");
    EXPECT_STREQ(plat_moduleName(plat_moduleHandle(nullptr)), "");
    int local = 0;
    EXPECT_EQ(plat_moduleName(reinterpret_cast<HINSTANCE>(&local)), nullptr);
}

TEST(LoadString, FindsEachModulesOwnTexts)
{
    HINSTANCE lib = plat_moduleHandle("restest");
    plat_registerStrings(nullptr, kProgramStrings);
    plat_registerStrings(lib, kLibraryStrings);
    struct Case {
        HINSTANCE module;
        UINT id;
        // The size counts the terminator, the returned length does not. Size 8 for "Invalid value.
        // Reenter." leaves room for 7 characters and the null, so the text is "Invalid" and the
        // result 7.
        int size;
        int length;
        const char* text;
    } cases[] = {
        {nullptr, 2000, 64, 8, "Lattimer"},
        {plat_moduleHandle(nullptr), 2007, 64, 3, "KWB"}, // the null handle is the program
        {lib, 2000, 64, 17, "not the program's"},
        {lib, 2011, 8, 7, "Invalid"}, // cut to the buffer
        {lib, 2007, 64, 0, ""},       // another module's string
        {lib, 9999, 64, 0, ""},
        {plat_moduleHandle("unregistered"), 2000, 64, 0, ""},
    };
    for (const Case& c : cases) {
        // Filled beforehand, so that the rows of length 0 prove that a failed load writes an empty
        // string and does not leave the buffer as it was.
        char buf[64] = "garbage";
        EXPECT_EQ(LoadString(c.module, c.id, buf, c.size), c.length) << c.id;
        EXPECT_STREQ(buf, c.text) << c.id;
    }
    plat_unregisterResources(lib);
    char buf[64];
    EXPECT_EQ(LoadString(lib, 2011, buf, sizeof buf), 0);
}

constexpr int kPartName = 1001;
constexpr int kPartList = 1002;

// The code given to EndDialog becomes the result of DialogBoxParam. Answering TRUE to
// WM_INITDIALOG leaves the first focus to the dialog manager.
INT_PTR CALLBACK readBackProc(HWND dlg, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK)
        EndDialog(dlg, IDOK);
    return message == WM_INITDIALOG || message == WM_COMMAND;
}

class Templates : public kwbtest::PlatformRootTest {
protected:
    kwbtest::ScriptedUser user;
    HWND owner = kwbtest::makeTestWindow();
    HINSTANCE lib = plat_moduleHandle("restemplates");

    void SetUp() override
    {
        // With a null name the template is known by its number alone, and the list of templates
        // shows it as "#1207". The last argument of the list box takes WS_VISIBLE away from its
        // styles, so the control is made but stays hidden.
        plat_registerDialog(lib, PlatDialog{nullptr,
                                            1207,
                                            "Create Partition",
                                            DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION,
                                            0,
                                            0,
                                            200,
                                            100,
                                            {
                                                DlgLText("&Name:", -1, 5, 5, 40, 8),
                                                DlgEditText(kPartName, 50, 4, 60, 12, ES_UPPERCASE),
                                                DlgListBox(kPartList, 5, 20, 100, 50, 0, WS_VISIBLE),
                                                DlgDefPushButton("OK", IDOK, 75, 80, 50, 14),
                                            }});
        plat_registerMenu(lib, PlatMenu{"CMMENU",
                                        0,
                                        {
                                            MenuPopup("&File", {MenuItem("&Open...", 1101), MenuSeparator(),
                                                                MenuItem("Re&fresh Configuration", 1206, MF_GRAYED)}),
                                            MenuPopup("&View", {MenuItem("Stat&us Bar", 3702, MF_CHECKED)}),
                                        }});
        // F9 stands in the table twice, with commands 2301 and 2303, to show which entry answers
        // the key. The order of the entries therefore matters here.
        plat_registerAccelerators(
            lib, PlatAccelTable{
                     "CMAPP", 0, {{FVIRTKEY, VK_F9, 2301}, {FVIRTKEY | FCONTROL, 'F', 6103}, {FVIRTKEY, VK_F9, 2303}}});
    }
};

TEST_F(Templates, DialogByNumberBuildsItsControls)
{
    for (LPCSTR name : {MAKEINTRESOURCE(1207), static_cast<LPCSTR>("#1207")}) {
        // The answer has to be in place before DialogBoxParam, which returns only when the dialog
        // has ended; the checks run while it is open.
        user.answerDialog(1207, [](kwbtest::Dialog& d) {
            EXPECT_EQ(d.caption(), "Create Partition");
            // The template's x, y, cx and cy, each in dialog units.
            RECT units{50, 4, 60, 12};
            // MapDialogRect scales left and right by the horizontal unit and top and bottom by the
            // vertical one, so a width held in right comes out as a width and is added to left
            // afterwards. With base units of 8 by 16, {50, 4, 60, 12} would become {100, 8, 120,
            // 24} and the expected rectangle {100, 8, 220, 32}.
            MapDialogRect(d.hwnd(), &units);
            RECT expected{units.left, units.top, units.left + units.right, units.top + units.bottom};
            RECT r;
            // This rectangle is in screen coordinates; it is moved by the screen position of the
            // client area's corner before the two are compared.
            GetWindowRect(d.item(kPartName), &r);
            POINT origin{0, 0};
            ClientToScreen(d.hwnd(), &origin);
            OffsetRect(&r, -origin.x, -origin.y);
            EXPECT_TRUE(EqualRect(&r, &expected)) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
            char cls[32];
            GetClassName(d.item(kPartList), cls, sizeof cls);
            EXPECT_STREQ(cls, "ListBox");
            EXPECT_FALSE(d.visible(kPartList)) << "NOT WS_VISIBLE in the template";
            EXPECT_EQ(GetWindowLong(d.item(kPartName), GWL_STYLE) & (ES_UPPERCASE | WS_TABSTOP | WS_CHILD),
                      static_cast<LONG>(ES_UPPERCASE | WS_TABSTOP | WS_CHILD));
            d.ok();
        });
        EXPECT_EQ(DialogBoxParam(lib, name, owner, readBackProc, 0), IDOK);
    }
    // -1 tells that no dialog was made, which keeps it apart from the IDOK that readBackProc ends
    // with.
    EXPECT_EQ(DialogBoxParam(lib, "NO_SUCH_DIALOG", owner, readBackProc, 0), -1);
    EXPECT_EQ(DialogBoxParam(nullptr, MAKEINTRESOURCE(1207), owner, readBackProc, 0), -1)
        << "the program has no template 1207";
}

TEST_F(Templates, TheListOfTemplatesNamesEachByModuleWithThePlatformsOwnDialogs)
{
    plat_registerDialog(lib, PlatDialog{"ABOUT", 0, "About", WS_POPUP, 0, 0, 10, 10, {}});
    // The platform's templates are made as its dialogs are shown: they stand
    // in the list once each under their own names, shown or not.
    plat_registerDialog(plat_moduleHandle("kwbplat"),
                        PlatDialog{"PLAT_OPEN", 0, "File Open", WS_POPUP, 0, 0, 1, 1, {}});
    std::vector<std::string> listed;
    // Other tests of the same process may have registered templates too, so the list is cut down
    // to the two modules this test knows.
    for (const PlatDialogInfo& t : plat_dialogTemplates())
        if (t.module == "restemplates" || t.module == "kwbplat")
            listed.push_back(t.module + " " + t.name + " \"" + t.caption + "\"");
    // The order is by module, then by name, with '#' before the letters. PLAT_OPEN appears once
    // and with the caption "Open", not with the "File Open" registered above.
    EXPECT_EQ(listed, (std::vector<std::string>{
                          "kwbplat PLAT_FOLDER \"Browse for Folder\"",
                          "kwbplat PLAT_MESSAGEBOX \"(message box)\"",
                          "kwbplat PLAT_OPEN \"Open\"",
                          "kwbplat PLAT_SAVE \"Save As\"",
                          "restemplates #1207 \"Create Partition\"",
                          "restemplates ABOUT \"About\"",
                      }));
}

TEST_F(Templates, MenuAndAcceleratorsLoadWithTheirStates)
{
    HMENU menu = LoadMenu(lib, "cmmenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(GetMenuItemCount(menu), 2);
    char text[64];
    GetMenuString(menu, 0, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "&File");
    // For a popup the state carries the number of its items in the second byte: two commands and
    // the separator make 3, so 3 << 8 is 0x300 beside MF_POPUP.
    EXPECT_EQ(GetMenuState(menu, 0, MF_BYPOSITION), MF_POPUP | (3u << 8));
    // A search by command goes down into the popups: 1206 is an item of "&File", not of the bar.
    EXPECT_EQ(GetMenuState(menu, 1206, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED));
    EXPECT_EQ(GetMenuState(menu, 3702, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED));
    EXPECT_EQ(GetMenuState(GetSubMenu(menu, 0), 1, MF_BYPOSITION), static_cast<UINT>(MF_SEPARATOR));
    EXPECT_EQ(LoadMenu(lib, "OTHER"), nullptr);
    DestroyMenu(menu);

    HACCEL accel = LoadAccelerators(lib, "CMAPP");
    ASSERT_NE(accel, nullptr);
    EXPECT_EQ(LoadAccelerators(lib, "cmapp"), accel) << "one table per resource";
    ACCEL entries[4];
    ASSERT_EQ(CopyAcceleratorTable(accel, entries, 4), 3);
    EXPECT_EQ(entries[1].cmd, 6103);
    MSG f9{owner, WM_KEYDOWN, VK_F9, 0, 0, {}};
    std::vector<WPARAM> commands;
    // The vector's address must be stored before the new procedure is set, since that procedure
    // follows it on WM_COMMAND.
    SetWindowLongPtr(owner, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&commands));
    SetWindowLongPtr(owner, GWLP_WNDPROC,
                     reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
                         if (m == WM_COMMAND)
                             reinterpret_cast<std::vector<WPARAM>*>(GetWindowLongPtr(h, GWLP_USERDATA))->push_back(w);
                         return DefWindowProc(h, m, w, l);
                     }));
    EXPECT_EQ(TranslateAccelerator(owner, accel, &f9), 1);
    // The low word is the command, and the 1 in the high word marks it as coming from an
    // accelerator; a menu choice has 0 there.
    EXPECT_EQ(commands, (std::vector<WPARAM>{MAKEWPARAM(2301, 1)})) << "the first entry for a key wins";
}

} // namespace

namespace {

TEST(LoadImages, RegisteredIconsAndBitmapsByNameOrNumber)
{
    HINSTANCE lib = plat_moduleHandle("imagetest");
    plat_registerIcon(lib, "cmicon");
    plat_registerBitmap(lib, nullptr, 301);
    plat_registerBitmap(lib, "TOOLBAR");
    HICON icon = LoadIcon(lib, "CMICON");
    EXPECT_NE(icon, nullptr);
    EXPECT_EQ(LoadIcon(lib, "cmicon"), icon);
    HBITMAP numbered = LoadBitmap(lib, MAKEINTRESOURCE(301));
    EXPECT_NE(numbered, nullptr);
    EXPECT_EQ(LoadBitmap(lib, "#301"), numbered);
    EXPECT_NE(LoadBitmap(lib, "toolbar"), numbered);
    EXPECT_EQ(LoadIcon(lib, "TOOLBAR"), nullptr); // a bitmap is no icon
    EXPECT_EQ(LoadBitmap(lib, "missing"), nullptr);
    // Read straight after the failed LoadBitmap, before another call can change the last error.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
    EXPECT_EQ(LoadIcon(nullptr, "cmicon"), nullptr); // another module's
    // The null module also gives the system's stock icons, which need no registration.
    EXPECT_NE(LoadIcon(nullptr, IDI_APPLICATION), nullptr);
    plat_unregisterResources(lib);
    EXPECT_EQ(LoadIcon(lib, "cmicon"), nullptr);
}

} // namespace

namespace {

TEST(MenuSnapshot, RowsOfEveryItemAsAuthored)
{
    kwbtest::PlatformRoot root;
    kwbtest::ScriptedUser user;
    HINSTANCE lib = plat_moduleHandle("snaptest");
    std::vector<PlatMenuItem> bar;
    for (const char* name : {"&File", "&Edit", "&View", "&Locate", "&Create", "&Operations", "&Utilities", "O&ptions"})
        bar.push_back(MenuPopup(name, {MenuItem("&Item", 1)}));
    // Replaces the plain "&File" with one that has a separator, a grey item and a nested popup.
    // The quotes and the tab in the nested text test the escaping.
    bar[0] = MenuPopup("&File", {MenuItem("&Open...", 1101), MenuSeparator(),
                                 MenuItem("Re&fresh Configuration", 1206, MF_GRAYED),
                                 MenuPopup("&Recent", {MenuItem("a \"b\"\tc", 1301, MF_CHECKED)})});
    bar.push_back(MenuPopup("&Help", {MenuItem("&Index\tF1", 9101)}));
    plat_registerMenu(lib, PlatMenu{"SNAPMENU", 0, bar});
    HWND window = kwbtest::makeTestWindow("Snapshot");
    SetMenu(window, LoadMenu(lib, "SNAPMENU"));

    std::vector<PlatMenuRow> rows = kwbtest::ScriptedUser::menuSnapshot(window);
    std::vector<std::string> lines;
    for (const PlatMenuRow& r : rows)
        lines.push_back(plat_describeMenuRow(r));
    // Nine popups on the bar, the one item inside "&Recent", four entries in "&File", one item in
    // each of the seven popups from "&Edit" to "O&ptions", and one in "&Help": 22 rows.
    ASSERT_EQ(lines.size(), 9u + 1 + 4 + 7 + 1);
    // Each row gives the path of positions, the command, the text and the states. A popup has -1
    // for its command and a separator 0. The children of a popup come before its next neighbour,
    // so "0.3.0" precedes "1".
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 7),
              (std::vector<std::string>{"0 -1 \"&File\" popup", "0.0 1101 \"&Open...\"", "0.1 0 \"\"",
                                        "0.2 1206 \"Re&fresh Configuration\" grey", "0.3 -1 \"&Recent\" popup",
                                        "0.3.0 1301 \"a \\\"b\\\"\\tc\" checked", "1 -1 \"&Edit\" popup"}));
    EXPECT_EQ(lines.back(), "8.0 9101 \"&Index\\tF1\"");
    EXPECT_EQ(rows[4].path, (std::vector<int>{0, 3}));
    EXPECT_TRUE(rows[4].popup);
    EXPECT_EQ(rows[4].id, -1);
    EXPECT_TRUE(plat_menuSnapshot(nullptr).empty());
    plat_unregisterResources(lib);
}

} // namespace
