// The device view on a dialog of its own: list 622 under the headers 881
// and 882, the columns built for each mode with their positions computed
// from the list font's widths of "0", " ", "M" and "W", and the rows of
// devices, ranges and device-OS definitions painted into a memory DC.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/gdi.h>
#include <plat/res.h>

#include "devfltr_fixture.h"
#include "di/genwin.h"
#include "di/hdevosocl.h"
#include "hi/hopsys.h"
#include "main/dev/devview.h"
#include "main/dlgtemplate.h"
#include "main/mainlib.h"
#include "objs/oclcpp.h"
#include "support/memory_dc.h"

namespace maintest {
namespace {

// Registration and creation must use the same name, as CreateDialog finds the template by it.
constexpr char kViewDialog[] = "DEVVIEW_TEST";

void registerViewTemplate()
{
    // The initialiser of a function-local static runs once in the process, so the template is
    // registered a single time although SetUp calls this for each test.
    static const bool once = [] {
        plat_registerDialog(main_getModule(),
                            PlatDialog{kViewDialog,
                                       0,
                                       "Devices",
                                       DLGTEMPLATE_STYLE,
                                       0,
                                       0,
                                       300,
                                       160,
                                       {
                                           DlgLText("Device", DEVVIEW_IDC_NUMBER, 8, 6, 20, 8),
                                           DlgLText("Type", DEVVIEW_IDC_TYPE, 40, 6, 20, 8),
                                           DlgListBox(DEVVIEW_IDC_LIST, 6, 16, 200, 120,
                                                      LBS_OWNERDRAWFIXED | LBS_EXTENDEDSEL | WS_VSCROLL | WS_BORDER),
                                       },
                                       DLGTEMPLATE_FONT,
                                       DLGTEMPLATE_FONT_SIZE});
        return true;
    }();
    (void)once;
}

// Handles nothing but the start, where TRUE leaves the initial focus to the system. What happens
// to the controls in these tests therefore comes from the view functions called directly.
INT_PTR CALLBACK plainProc(HWND, UINT message, WPARAM, LPARAM)
{
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

// Pixel widths of single characters in the list's font. The expected column positions are computed
// from them, so the tests hold for whatever font the platform supplies.
struct Widths {
    int zero, blank, m, w;
};

// Gives each test a fresh dialog, measured font widths, one OS configuration and an attribute
// record. Tests call the view on it and compare window positions or recorded drawings with values
// worked out from the widths.
class DeviceViewTest : public DevFilterTest {
protected:
    void SetUp() override
    {
        DevFilterTest::SetUp();
        registerViewTemplate();
        // A modeless dialog returns at once, so the tests can work on its controls without running
        // a message loop for it.
        dialog = CreateDialog(main_getModule(), kViewDialog, window(), plainProc);
        ASSERT_NE(dialog, nullptr);
        HWND list = GetDlgItem(dialog, DEVVIEW_IDC_LIST);
        HDC dc = GetDC(list);
        // A new DC carries the system's default font, so the list's own font must be selected
        // before measuring. The previous one is put back before the DC is released.
        const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(list, WM_GETFONT, 0, 0)));
        widths = Widths{extent(dc, "0"), extent(dc, " "), extent(dc, "M"), extent(dc, "W")};
        SelectObject(dc, previous);
        ReleaseDC(list, dc);
        build([&](kwbtest::HostModel& m) {
            opsys = m.opsys("OS1");
            // The kind decides which attribute columns apply; this one starts with DYNAMIC and
            // OFFLINE.
            opsys->ulType = DEVFLTR_KIND_KRQ;
        });
        devview_initAttributes(&attributes, 1, 0);
    }
    void TearDown() override
    {
        // The dialog goes before the base class cleans up, since it was created with the fixture's
        // window as its parent. The null check covers a SetUp that stopped early.
        if (dialog != nullptr)
            DestroyWindow(dialog);
        DevFilterTest::TearDown();
    }
    static int extent(HDC dc, const char* text)
    {
        SIZE size{};
        GetTextExtentPoint32(dc, text, static_cast<int>(std::strlen(text)), &size);
        return size.cx;
    }
    // Window rectangles come in screen coordinates. They are converted to the dialog's, so that
    // they can be compared with origin() plus a column position.
    RECT rect(HWND control) const
    {
        RECT r{};
        GetWindowRect(control, &r);
        gen_rcScreenToClient(dialog, &r);
        return r;
    }
    RECT rect(int id) const { return rect(GetDlgItem(dialog, id)); }
    // The list's client origin in the dialog.
    POINT origin() const
    {
        // Column positions count from inside the list's border, so the client corner is mapped
        // through the screen and not the window's left edge.
        POINT p{0, 0};
        ClientToScreen(GetDlgItem(dialog, DEVVIEW_IDC_LIST), &p);
        ScreenToClient(dialog, &p);
        return p;
    }
    struct Header {
        std::string text;
        RECT rect;
    };
    // The headers the view made, left to right.
    std::vector<Header> headers() const
    {
        std::vector<Header> found;
        // All headers made by the view share one control ID, and GetDlgItem would find just one of
        // them, so the children are walked instead.
        for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
            if (GetDlgCtrlID(child) == DEVVIEW_IDC_HEADER)
                found.push_back({kwbtest::ScriptedUser::text(child), rect(child)});
        // Child windows come in z-order, which says nothing about their place on the screen.
        std::sort(found.begin(), found.end(),
                  [](const Header& a, const Header& b) { return a.rect.left < b.rect.left; });
        return found;
    }
    int listWidth() const { return static_cast<int>(rect(DEVVIEW_IDC_LIST).right - rect(DEVVIEW_IDC_LIST).left); }
    // A text's drawings at x (relative to the row) in the records.
    static std::vector<std::string> textsAt(const std::vector<PlatDrawRecord>& records, int x)
    {
        std::vector<std::string> texts;
        // The left edge must match exactly; text drawn one pixel off is not found and gives an
        // empty result.
        for (const PlatDrawRecord& r : records)
            if (r.op == PLAT_DRAW_TEXT && r.rect.left == x)
                texts.push_back(r.text);
        return texts;
    }
    static std::vector<std::string> texts(const std::vector<PlatDrawRecord>& records)
    {
        std::vector<std::string> all;
        for (const PlatDrawRecord& r : records)
            if (r.op == PLAT_DRAW_TEXT)
                all.push_back(r.text);
        return all;
    }
    // What a painter draws at (0, 0) in the list's font.
    template <class Paint> std::vector<PlatDrawRecord> painted(Paint paint)
    {
        kwbtest::MemoryDc memory(400, 20);
        HWND list = GetDlgItem(dialog, DEVVIEW_IDC_LIST);
        // The view places tabs by the widths of the font in the DC. Without the list's font the
        // positions would not agree with those measured in SetUp.
        SelectObject(memory.dc(), reinterpret_cast<HGDIOBJ>(SendMessage(list, WM_GETFONT, 0, 0)));
        paint(memory.dc());
        // The records are fetched while the memory DC still exists; it ends with this function.
        return plat_dcRecords(memory.dc());
    }
    // A range of devices of the type defined to OS1 with the parameters,
    // the device at `odd` with OFFLINE "YES" instead.
    std::vector<tagHDEV*> definedRange(uint32_t first, int count, const char* type, int odd = -1, uint32_t oddSchs = 0)
    {
        std::vector<tagHDEV*> devices;
        build([&](kwbtest::HostModel& m) {
            for (int i = 0; i < count; ++i) {
                tagHDEV* d = m.dev((first + static_cast<uint32_t>(i)) << 16, type);
                fill(d->szDevModel, "A");
                // With the default of -1 no index is the odd one, and all devices get the same
                // definition in set 0.
                const bool other = i == odd;
                m.devOS(d, opsys,
                        kwbtest::HostModel::attrs(type, "A", {{"DYNAMIC", "YES"}, {"OFFLINE", other ? "YES" : "NO"}},
                                                  other ? oddSchs : 0));
                devices.push_back(d);
            }
        });
        return devices;
    }
    // The definitions of OS1 sorted by device number, owned by the test.
    OCL sortedDefinitions()
    {
        OCL list = ocl_new(32);
        hiHOpsys_HDevOSSet(opsys, &list);
        // Looking up a device number and comparing the devices that follow it both work on the
        // sorted order, so the list is sorted before it is handed out.
        HDevOSOcl_sort(list);
        // Ownership stays with the fixture, whose destructor frees the lists; a test must not
        // delete the one it gets.
        owned.push_back(list);
        return list;
    }
    void TearDownLists()
    {
        for (OCL l : owned)
            ocl_del(l);
        owned.clear();
    }
    ~DeviceViewTest() override { TearDownLists(); }

    HWND dialog = nullptr;
    Widths widths{};
    tagHOPSYS* opsys = nullptr;
    DeviceFilter attributes{};
    // A zeroed view is one that has made no headers yet, the state the first devview_resize starts
    // from.
    DeviceView view{};
    std::vector<OCL> owned;
};

TEST_F(DeviceViewTest, TheAttributeRecordStartsWithEachKindsTwoColumns)
{
    DeviceFilter f;
    // A non-zero pattern is laid down first, so that a field the initialisation should clear
    // cannot look right by chance.
    std::memset(&f, 0x5A, sizeof f);
    devview_initAttributes(&f, 1, 1);
    EXPECT_EQ(f.inUse, 0);
    EXPECT_EQ(f.osDefinitionMode, 1);
    // A plain copy is enough, since the column functions are asked about the kind and the stored
    // configuration must keep its own.
    tagHOPSYS hollo = *opsys;
    hollo.ulType = DEVFLTR_KIND_HOLLO;
    ASSERT_EQ(devview_getColumnCount(&f, opsys), 2);
    EXPECT_STREQ(devview_getColumnName(&f, opsys, 0), "DYNAMIC");
    EXPECT_STREQ(devview_getColumnName(&f, opsys, 1), "OFFLINE");
    EXPECT_STREQ(devview_getColumnName(&f, &hollo, 0), "OFFLINE");
    EXPECT_STREQ(devview_getColumnName(&f, &hollo, 1), "UIRATE");
    // A kind the host may send that has no columns of its own takes the
    // first kind's instead of ending the program.
    tagHOPSYS other = *opsys;
    other.ulType = 7;
    EXPECT_EQ(devview_getColumnCount(&f, &other), 2);
    EXPECT_STREQ(devview_getColumnName(&f, &other, 0), "DYNAMIC");
}

TEST_F(DeviceViewTest, TheNumberAndTypeColumnsFollowTheFontWithAndWithoutPrefixAndOsColumn)
{
    // Taken before the first resize, because the view widens these two controls and the template's
    // widths are the lower limits in the checks below.
    const int headerWidth881 = static_cast<int>(rect(DEVVIEW_IDC_NUMBER).right - rect(DEVVIEW_IDC_NUMBER).left);
    const int headerWidth882 = static_cast<int>(rect(DEVVIEW_IDC_TYPE).right - rect(DEVVIEW_IDC_TYPE).left);
    struct Case {
        int32_t prefix;
        int32_t osColumn;
    };
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{1, 1}}) {
        SCOPED_TRACE(testing::Message() << "prefix " << c.prefix << " OS " << c.osColumn);
        view = DeviceView{};
        EXPECT_EQ(devview_resize(&view, dialog, DEVVIEW_MODE_DESCRIPTION, c.prefix, c.osColumn, nullptr, nullptr, 1),
                  0);
        // A row starts one W in when it has a prefix and one blank in otherwise.
        const int numberX = c.prefix ? widths.w : widths.blank;
        // Room for five digits, plus a W with a prefix, but no less than the template's header. If
        // a digit is 6 wide, a W 10 and the header 30, the column is 40 with a prefix and 30
        // without.
        const int numberWidth = std::max(5 * widths.zero + (c.prefix ? widths.w : 0), headerWidth881);
        EXPECT_EQ(view.numberX, numberX);
        EXPECT_EQ(rect(DEVVIEW_IDC_NUMBER).left, origin().x + numberX);
        EXPECT_EQ(rect(DEVVIEW_IDC_NUMBER).right - rect(DEVVIEW_IDC_NUMBER).left, numberWidth);
        const int typeX = numberX + numberWidth;
        const int typeWidth = std::max(12 * widths.zero, headerWidth882);
        EXPECT_EQ(view.typeX, typeX);
        EXPECT_EQ(rect(DEVVIEW_IDC_TYPE).left, origin().x + typeX);
        // The first column made by the view begins three W after the type column, whether it is
        // the OS column or the mode's own.
        const int firstColumn = typeX + typeWidth + 3 * widths.w;
        const std::vector<Header> made = headers();
        ASSERT_EQ(made.size(), c.osColumn ? 2u : 1u);
        if (c.osColumn) {
            EXPECT_EQ(made[0].text, "OS ");
            EXPECT_EQ(view.osX, firstColumn);
            EXPECT_EQ(made[0].rect.left, origin().x + firstColumn);
            EXPECT_EQ(made[1].rect.left, made[0].rect.right) << "moved right by the OS header";
        } else {
            EXPECT_EQ(made[0].rect.left, origin().x + firstColumn);
        }
        EXPECT_EQ(made.back().text, "Description ");
        EXPECT_EQ(made.back().rect.top, rect(DEVVIEW_IDC_NUMBER).top) << "the template's top";
        EXPECT_EQ(made.back().rect.bottom - made.back().rect.top,
                  rect(DEVVIEW_IDC_NUMBER).bottom - rect(DEVVIEW_IDC_NUMBER).top);
        // Resizing the template headers back is not the view's business;
        // the next case starts from what this one left, as a reopened
        // dialog would not: put them back.
        MoveWindow(GetDlgItem(dialog, DEVVIEW_IDC_NUMBER), rect(DEVVIEW_IDC_NUMBER).left, rect(DEVVIEW_IDC_NUMBER).top,
                   headerWidth881, rect(DEVVIEW_IDC_NUMBER).bottom - rect(DEVVIEW_IDC_NUMBER).top, FALSE);
        MoveWindow(GetDlgItem(dialog, DEVVIEW_IDC_TYPE), rect(DEVVIEW_IDC_TYPE).left, rect(DEVVIEW_IDC_TYPE).top,
                   headerWidth882, rect(DEVVIEW_IDC_TYPE).bottom - rect(DEVVIEW_IDC_TYPE).top, FALSE);
        devview_build(&view, DEVVIEW_MODE_CONTROL_UNITS, nullptr, nullptr);
        EXPECT_EQ(headers().size(), c.osColumn ? 2u : 1u) << "a rebuild destroys the headers it made";
        EXPECT_EQ(headers().back().text, "Control Units ");
        // The next case starts with a zeroed view that knows nothing of these windows. Left alive,
        // they would be counted among its headers. There is no OS header when that column is off.
        for (HWND header : {view.osHeader, view.headers[0]})
            if (header != nullptr)
                DestroyWindow(header);
    }
}

TEST_F(DeviceViewTest, LongParameterColumnsWidenTheListAndAnotherModeNarrowsItBack)
{
    const int before = listWidth();
    // Index 0 is the entry for the kind of this configuration. Three names, each of nine W and a
    // digit, are long enough to push the columns past the list's width.
    attributes.columnCount[0] = 3;
    for (int i = 0; i < 3; ++i)
        std::snprintf(attributes.columnName[0][i], sizeof attributes.columnName[0][i], "WWWWWWWWW%d", i);
    const int32_t grown = devview_resize(&view, dialog, DEVVIEW_MODE_PARAMETERS, 0, 0, &attributes, opsys, 1);
    const std::vector<Header> made = headers();
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(made[0].text, "WWWWWWWWW0 ");
    // Each column starts where the one before it ends. Its width is that of 17 M or of its header,
    // whichever is larger.
    int end = view.columnX[0];
    for (int i = 0; i < 3; ++i) {
        const int width = std::max(17 * widths.m, static_cast<int>(made[static_cast<size_t>(i)].rect.right -
                                                                   made[static_cast<size_t>(i)].rect.left));
        EXPECT_EQ(view.columnX[i], end);
        end += width;
    }
    ASSERT_GT(end, view.baseWidth);
    // The list grows by exactly what does not fit: with a base width of 200 and columns ending at
    // 260 the result is 60.
    EXPECT_EQ(grown, end - view.baseWidth);
    EXPECT_EQ(listWidth(), before + grown);
    // The return value is the change in width, so going back to a mode that fits gives the same
    // amount with a minus sign.
    EXPECT_EQ(devview_build(&view, DEVVIEW_MODE_CONTROL_UNITS, nullptr, nullptr), -grown);
    EXPECT_EQ(listWidth(), before);
}

TEST_F(DeviceViewTest, SerialAndVolserFitANarrowListWithoutWidening)
{
    // A result of 0 means that the list kept its width.
    EXPECT_EQ(devview_resize(&view, dialog, DEVVIEW_MODE_SERIAL, 0, 0, nullptr, nullptr, 1), 0);
    const std::vector<Header> made = headers();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0].text, "Serial Number ");
    EXPECT_EQ(made[1].text, "VOLSER");
    const int serialWidth = static_cast<int>(made[0].rect.right - made[0].rect.left);
    EXPECT_EQ(view.columnX[1], view.columnX[0] + std::max(11 * widths.m, serialWidth));
    // A reopening keeps the mode and width the view had.
    EXPECT_EQ(devview_resize(&view, dialog, DEVVIEW_MODE_DESCRIPTION, 0, 0, nullptr, nullptr, 0), 0);
    EXPECT_EQ(view.mode, DEVVIEW_MODE_SERIAL);
}

TEST_F(DeviceViewTest, ARangeRowShowsItsCountAfterThePrefixAndTheTypeAndSubchannelSetColumns)
{
    const std::vector<tagHDEV*> range = definedRange(0x0A00, 16, "6639A");
    devview_resize(&view, dialog, DEVVIEW_MODE_DESCRIPTION, 1, 1, nullptr, nullptr, 1);
    // The painter receives the address of this record through its LPARAM, so the record has to
    // live until painting is done.
    const DevViewRangeRow row{&view, range[0], "+\t", 16};
    const auto records = painted([&](HDC dc) { devview_paintRangeRow(dc, 0, 0, reinterpret_cast<LPARAM>(&row)); });
    EXPECT_EQ(textsAt(records, widths.w), std::vector<std::string>{"0A00,16"}) << "one tab of W after the prefix";
    EXPECT_EQ(textsAt(records, view.typeX), std::vector<std::string>{"6639A-A"});
    bool mark = false;
    // The OS column holds a bitmap and no text, so it is looked for as a blit at that column's
    // position.
    for (const PlatDrawRecord& r : records)
        mark = mark || (r.op == PLAT_DRAW_BLIT && r.rect.left == view.osX);
    EXPECT_TRUE(mark) << "the device is defined to an OS configuration";

    // A type text passed in replaces the device's own 6639A-A. It is split at the semicolon:
    // 6639-A goes to the type column and 1* to the tab stop at twice that position.
    const auto typed = painted([&](HDC dc) { devview_paintRow(&view, dc, 0, 0, range[1], "\t", 0, "6639-A;1*"); });
    EXPECT_EQ(textsAt(typed, view.typeX), std::vector<std::string>{"6639-A"});
    EXPECT_EQ(textsAt(typed, 2 * view.typeX), std::vector<std::string>{"1*"});
    EXPECT_EQ(textsAt(typed, widths.w), std::vector<std::string>{"0A01"}) << "no count for 0";
}

TEST_F(DeviceViewTest, ADefinitionRowMarksWhatTheRangesOtherDevicesHaveDifferently)
{
    // The device at index 4, 0A04, has OFFLINE "YES" and subchannel set 1, while the other fifteen
    // have "NO" and set 0.
    const std::vector<tagHDEV*> range = definedRange(0x0A00, 16, "6639A", 4, 1);
    const std::vector<tagHDEV*> plain = definedRange(0x0B00, 2, "3390");
    // Collected after both ranges exist, as the list is a snapshot of the definitions present at
    // that moment.
    const OCL sorted = sortedDefinitions();
    devview_resize(&view, dialog, DEVVIEW_MODE_PARAMETERS, 1, 0, &attributes, opsys, 1);
    // The search takes the bare device number, hence the shift, and returns an index into the same
    // sorted list.
    const auto definitionOf = [&](tagHDEV* d) {
        return reinterpret_cast<tagHDEVOS*>(ocl_at(sorted, HDevOSOcl_find(sorted, d->ulDevId >> 16)));
    };
    struct Case {
        const char* what;
        tagHDEV* device;
        int32_t count;
        std::string set;
        std::string dynamic;
        std::string offline;
    };
    // From 0A00 a count of 16 takes in 0A04, so set and OFFLINE get a star while DYNAMIC, equal
    // everywhere, does not. A count of 4 ends at 0A03 and gives no star. A count of 0 shows 0A04
    // by itself with its own values. The 3390 devices draw no subchannel set at all.
    for (const Case& c : {Case{"the fifth device differs", range[0], 16, "0*", "YES", "NO*"},
                          Case{"the first four agree", range[0], 4, "0", "YES", "NO"},
                          Case{"the odd device alone", range[4], 0, "1", "YES", "YES"},
                          Case{"no alternate sets", plain[0], 2, "", "YES", "NO"}}) {
        SCOPED_TRACE(c.what);
        const DevViewOsRow row{&view, &attributes, definitionOf(c.device), "\t", c.count, sorted, c.device};
        const auto records = painted([&](HDC dc) { devview_paintOsRow(dc, 0, 0, reinterpret_cast<LPARAM>(&row)); });
        const std::string type = c.device == plain[0] ? "3390-A" : "6639A-A";
        EXPECT_EQ(textsAt(records, view.typeX), std::vector<std::string>{type});
        EXPECT_EQ(textsAt(records, 2 * view.typeX),
                  c.set.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.set});
        EXPECT_EQ(textsAt(records, view.columnX[0]), std::vector<std::string>{c.dynamic});
        EXPECT_EQ(textsAt(records, view.columnX[1]), std::vector<std::string>{c.offline});
    }
}

TEST_F(DeviceViewTest, PlainRowsShowTheModesColumnAndGroupLinesTheirNumbers)
{
    tagHDEV* device = nullptr;
    build([&](kwbtest::HostModel& m) {
        device = m.dev(0x0C00 << 16, "3390");
        fill(device->szSerial, "SER01");
        fill(device->szVOLSER, "VOL001");
        // The device hangs on two control units, whose numbers the column joins with a comma.
        ASSERT_EQ(HObjs_link(m.cu(0x0110), device), 0);
        ASSERT_EQ(HObjs_link(m.cu(0x0200), device), 0);
    });
    const DevViewPlainRow row{&view, device};
    devview_resize(&view, dialog, DEVVIEW_MODE_CONTROL_UNITS, 0, 0, nullptr, nullptr, 1);
    EXPECT_EQ(textsAt(painted([&](HDC dc) { devview_paintPlainRow(dc, 0, 0, reinterpret_cast<LPARAM>(&row)); }),
                      view.columnX[0]),
              std::vector<std::string>{"0110,0200"});
    // The same row record is painted again after the rebuild; it points at the view, so the new
    // mode and positions apply without making another one.
    devview_build(&view, DEVVIEW_MODE_SERIAL, nullptr, nullptr);
    const auto serial = painted([&](HDC dc) { devview_paintPlainRow(dc, 0, 0, reinterpret_cast<LPARAM>(&row)); });
    EXPECT_EQ(textsAt(serial, view.columnX[0]), std::vector<std::string>{"SER01"});
    EXPECT_EQ(textsAt(serial, view.columnX[1]), std::vector<std::string>{"VOL001"});
    // No prefix was asked for, so the number starts one blank in.
    EXPECT_EQ(textsAt(serial, widths.blank), std::vector<std::string>{"0C00"});

    const uint32_t numbers[] = {0x0101, 0x0102};
    // The character picks the label, N for Group and Y for Mult, and the count says how many of
    // the numbers are printed, each with four hexadecimal digits.
    const DevViewGroup group{'N', numbers, 2};
    EXPECT_EQ(texts(painted([&](HDC dc) { devview_paintGroupLine(dc, 0, 0, &group); })),
              std::vector<std::string>{"   Group 0101 0102"});
    const DevViewGroup mult{'Y', numbers, 1};
    EXPECT_EQ(texts(painted([&](HDC dc) { devview_paintGroupLine(dc, 0, 0, &mult); })),
              std::vector<std::string>{"   Mult 0101"});
}

TEST_F(DeviceViewTest, ASelectedContinuationRowStandsForTheObjectAboveIt)
{
    HWND list = GetDlgItem(dialog, DEVVIEW_IDC_LIST);
    // A zero marks a continuation row of the nearest object above it: rows 0 and 1 belong to
    // 0x1000, rows 2 and 3 to 0x2000. The values are invented and point at nothing, so the
    // function may pass them on but not follow them.
    const intptr_t objects[] = {0x1000, 0, 0x2000, 0};
    for (intptr_t object : objects) {
        const LRESULT at = SendMessage(list, LB_ADDSTRING, 0, 0);
        // The index returned by the insertion is used, so the data goes to the row just added.
        SendMessage(list, LB_SETITEMDATA, static_cast<WPARAM>(at), object);
    }
    // Row 1 is selected without its object's first row and must still yield 0x1000. Rows 2 and 3
    // both lead to 0x2000, which may appear just once.
    SendMessage(list, LB_SETSEL, TRUE, 1);
    SendMessage(list, LB_SETSEL, TRUE, 2);
    SendMessage(list, LB_SETSEL, TRUE, 3);
    OCL set = ocl_new(4);
    devview_collectSelected(dialog, &set);
    EXPECT_EQ(ocl_records<void>(set),
              (std::vector<void*>{reinterpret_cast<void*>(0x1000), reinterpret_cast<void*>(0x2000)}))
        << "each object once";
    ocl_del(set);
}

} // namespace
} // namespace maintest
