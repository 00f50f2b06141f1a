// A string interface's Connect... in the program, logged on to the host on
// loopback with the road's UPKO over the bundled sample. With a second
// control unit in DASD07's segment, as a refresh would bring it, Standard
// on the device interface that DASD07-0's interface H0 is connected to
// asks which of the two units take the string's devices: 2000, which they
// are defined to, in Include, the new unit grey in Exclude; Cancel changes
// nothing. A new string made by Create > String... and connected Standard
// to DASD07's first device interface has its devices defined to control
// unit 2000, and the diagram draws its cable on from DASD07-0's interface,
// which that device interface holds already, to the new string.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <plat/gdi.h>
#include <plat/screen.h>

#include "di/find.h"
#include "di/hiterat.h"
#include "di/hos.h"
#include "di/objbar.h"
#include "di/objname.h"
#include "di/relsets.h"
#include "graf/bands.h"
#include "graf/connrows.h"
#include "graf/lanes.h"
#include "graf/zoom.h"
#include "main/cmdids.h"
#include "main/ctrl/devcre4.h"
#include "main/filmain.h"
#include "main/listbox.h"
#include "main/listview.h"
#include "main/objlistdlg.h"
#include "main/wincontrol.h"
#include "objs/comp.h"
#include "objs/msgcat.h"
#include "objs/oclcpp.h"
#include "objs/op.h"
#include "objs/vla.h"
#include "resync_program.h"
#include "support/sample_additions.h"

namespace strconnectloop {
namespace {

constexpr char ROAD_UPKO[] = "ROAD.UPKO01";

tagCONTROLLER* controllerNamed(const char* name)
{
    for (tagHEADER* record : op_recordsOf(TYPE_CONTROLLER))
        if (std::string(reinterpret_cast<tagCONTROLLER*>(record)->szName) == name)
            return reinterpret_cast<tagCONTROLLER*>(record);
    return nullptr;
}

tagDEVINT* firstDeviceInterfaceOf(const tagCONTROLLER* controller)
{
    OclTemplate<tagDEVINT> devInts(8);
    controller_devIntSet(controller, devInts.getOclRef());
    return devInts.size() > 0 ? devInts.at(0) : nullptr;
}

std::vector<tagHCU*> reachedThrough(const tagDEVINT* devInt)
{
    OclTemplate<tagHCU> reached(4);
    devInt_HCuComSet(devInt, reached.getOclRef());
    return reached.toVector();
}

std::string rowOf(const void* object, int32_t level, bool expandable, bool expanded)
{
    char text[RINGSTRING_SIZE] = {};
    listbox_buildListBoxString(text, sizeof text, object, level, expandable, expanded);
    return text;
}

class StringConnectProgram : public marlocktest::ResyncProgramTest {
protected:
    static HWND display() { return state().display; }
    // The object's context menu, opened by a click and a right click on it.
    void rightClick(const void* object)
    {
        const std::optional<POINT> p = diagramPoint(object);
        ASSERT_TRUE(p.has_value()) << "the diagram shows it";
        user.mouse(display(), WM_LBUTTONDOWN, p->x, p->y, MK_LBUTTON);
        user.mouse(display(), WM_LBUTTONUP, p->x, p->y);
        user.mouse(display(), WM_RBUTTONDOWN, p->x, p->y, MK_RBUTTON);
        user.mouse(display(), WM_RBUTTONUP, p->x, p->y);
    }
    // Of the pixels the display window shows of the line from one logical
    // point to another (straight across or down), how many there are and
    // how many of them are drawn, a pixel beside the line counting too.
    struct LineInk {
        int shown = 0;
        int drawn = 0;
    };
    static LineInk inkAlong(POINT from, POINT to)
    {
        HWND w = display();
        UpdateWindow(w);
        RECT client{};
        GetClientRect(w, &client);
        HDC dc = GetDC(w);
        paint_initDC(dc);
        POINT ends[2] = {from, to};
        LPtoDP(dc, ends, 2);
        ReleaseDC(w, dc);
        POINT origin{0, 0};
        MapWindowPoints(w, nullptr, &origin, 1);
        plat_composeScreen();
        const bool across = ends[0].y == ends[1].y;
        const LONG lo = across ? std::min(ends[0].x, ends[1].x) : std::min(ends[0].y, ends[1].y);
        const LONG hi = across ? std::max(ends[0].x, ends[1].x) : std::max(ends[0].y, ends[1].y);
        LineInk ink;
        // The ends meet the boxes and the other legs: only the run between.
        for (LONG at = lo + 2; at <= hi - 2; ++at) {
            const POINT p = across ? POINT{at, ends[0].y} : POINT{ends[0].x, at};
            if (p.x < 1 || p.y < 1 || p.x >= client.right - 1 || p.y >= client.bottom - 1)
                continue;
            ++ink.shown;
            bool drawn = false;
            for (int d = -1; d <= 1 && !drawn; ++d) {
                const POINT q = across ? POINT{p.x, p.y + d} : POINT{p.x + d, p.y};
                drawn = plat_screenPixel(origin.x + q.x, origin.y + q.y) != RGB(255, 255, 255);
            }
            ink.drawn += drawn ? 1 : 0;
        }
        return ink;
    }
};

TEST_F(StringConnectProgram, ADeviceInterfaceReachingTwoControlUnitsAsksWhichTakeTheDevices)
{
    openSampleOnline(ROAD_UPKO);
    tagHOSINT* hosInt = nullptr;
    tagDEVINT* devInt = nullptr;
    StoreNote* note = nullptr;
    user.whenIdle([&] {
        tagCONTROLLER* dasd07 = controllerNamed("DASD07");
        ASSERT_NE(dasd07, nullptr);
        devInt = firstDeviceInterfaceOf(dasd07);
        ASSERT_NE(devInt, nullptr);
        ASSERT_GT(vla_size(devInt->vlaHosInts), 0);
        hosInt = reinterpret_cast<tagHOSINT*>(vla_get(devInt->vlaHosInts, 0));
        const std::vector<tagHCU*> reached = reachedThrough(devInt);
        ASSERT_EQ(reached.size(), 1u) << "every segment of the sample holds one control unit";
        kwbtest::addControlUnitBeside(reached.front());
        note = comp_noteStore();
        rightClick(hosInt);
    });
    user.choosePopup(IDM_POPUP_HOSINT_CONNECT);
    std::string heading, text;
    std::vector<kwbtest::DrawnRow> include, exclude;
    user.answerDialog(DEVCRE4_SELECT_DEVICE_INTERFACE_DIALOG, [&](kwbtest::Dialog& d) {
        const std::vector<std::string> rows = d.items(DEVCRE4_IDC_TARGETS);
        const int at = d.selection(DEVCRE4_IDC_TARGETS);
        ASSERT_GE(at, 0);
        EXPECT_EQ(rows[static_cast<size_t>(at)], rowOf(devInt, 1, false, false)) << "its connected target";
        d.click(DEVCRE4_IDC_STANDARD);
        d.cancel();
    });
    user.answerDialog(DEVCRE4_REACHABLE_CUS_DIALOG, [&](kwbtest::Dialog& d) {
        heading = d.text(DEVCRE4_IDC_STRING);
        text = d.text(DEVCRE4_IDC_TEXT);
        include = d.drawnRows(DEVCRE4_IDC_INCLUDE);
        exclude = d.drawnRows(DEVCRE4_IDC_EXCLUDE);
        picture("REACHABLE_CONTROL_UNITS");
        d.cancel();
    });
    // No resynchronisation: the sample's devices are not the UPKO's.
    user.answerBox(IDNO);
    int32_t compared = -1;
    std::string interfaceName;
    user.whenIdle([&] {
        char name[RINGSTRING_SIZE] = {};
        objectBarText(hosInt, name, sizeof name, 0);
        interfaceName = name;
        compared = comp_compareWithNote(note);
    });
    closeAndConfirm();
    int exitCode = -1;
    EXPECT_EQ(kwbtest::fatalEndOf([&] { exitCode = run(); }), 0) << objs_lastInternalFailure();
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_EQ(heading, "DASD07-0");
    EXPECT_NE(text.find("reached by interface " + interfaceName + "."), std::string::npos) << text;
    ASSERT_EQ(include.size(), 1u);
    ASSERT_EQ(exclude.size(), 1u);
    EXPECT_EQ(include[0].text.substr(0, 8), "2000 in ") << "the string's devices are defined to it";
    EXPECT_FALSE(include[0].grey);
    EXPECT_EQ(exclude[0].text.substr(0, 8), "2001 in ");
    EXPECT_TRUE(exclude[0].grey) << "the host defines none of the string's devices to it";
    EXPECT_LE(compared, COMP_NODRAWOK) << "Cancel changed nothing";
}

TEST_F(StringConnectProgram, ANewStringConnectedStandardIsDefinedToTheUnitAndDrawnWithItsLine)
{
    openSampleOnline(ROAD_UPKO);
    user.whenIdle([&] {
        // The menu as it stands once logged on.
        main_setMenuItems();
        plat_userMenuCommand(state().mainWindow, IDM_CREATE_STRING);
    });
    kwbtest::answerNewDasd(user);
    user.answerBox(IDNO);
    tagHOS* made = nullptr;
    tagHOSINT* newInt = nullptr;
    tagCONTROLLER* dasd07 = nullptr;
    tagDEVINT* target = nullptr;
    user.whenIdle([&] {
        for (tagHEADER* record : op_recordsOf(TYPE_HOS))
            if (std::string(reinterpret_cast<tagHOS*>(record)->szName) == "NEWDASD")
                made = reinterpret_cast<tagHOS*>(record);
        ASSERT_NE(made, nullptr);
        newInt = reinterpret_cast<tagHOSINT*>(vla_get(made->vlaHosInts, 0));
        ASSERT_EQ(newInt->lpDevInt, nullptr);
        dasd07 = controllerNamed("DASD07");
        ASSERT_NE(dasd07, nullptr);
        target = firstDeviceInterfaceOf(dasd07);
        ASSERT_NE(target, nullptr);
        rightClick(newInt);
    });
    user.choosePopup(IDM_POPUP_HOSINT_CONNECT);
    user.answerDialog(DEVCRE4_SELECT_DEVICE_INTERFACE_DIALOG, [&](kwbtest::Dialog& d) {
        const std::vector<std::string> rows = d.items(DEVCRE4_IDC_TARGETS);
        const auto row = std::find(rows.begin(), rows.end(), rowOf(dasd07, 0, true, false));
        ASSERT_NE(row, rows.end());
        d.doubleClick(DEVCRE4_IDC_TARGETS, static_cast<int>(row - rows.begin()));
        d.select(DEVCRE4_IDC_TARGETS, rowOf(target, 1, false, false));
        d.click(DEVCRE4_IDC_STANDARD);
    });
    user.answerBox(IDNO);
    std::string undo, expectedUndo;
    // Locate > String... puts the string in the middle of the view.
    user.whenIdle([&] {
        undo = undoText();
        expectedUndo = "Undo connect of " + std::string(nameObjectBarTextPtr(newInt)) + "\tAlt+Backspace";
        plat_userMenuCommand(state().mainWindow, IDM_LOCATE_STRING);
    });
    user.answerDialog(OBJLIST_DIALOG, [&](kwbtest::Dialog& d) {
        auto* view = dynamic_cast<ListView*>(WinControl::fromHwnd(d.item(OBJLIST_IDC_LIST)));
        ASSERT_NE(view, nullptr);
        int row = -1;
        for (int i = 0; i < view->getItemCount(); ++i)
            if (reinterpret_cast<const void*>(view->getItemData(i)) == made)
                row = i;
        ASSERT_GE(row, 0) << "the list names the new string";
        d.select(OBJLIST_IDC_LIST, row);
        d.click(1);
    });
    user.answerBox(IDNO);
    bool connected = false;
    bool definedToTheReachedUnit = false;
    bool chained = false;
    LineInk up, across, down;
    user.whenIdle([&] {
        ASSERT_NE(made, nullptr);
        connected = newInt->lpDevInt == target;
        std::vector<tagHCU*> defined;
        if (const tagHDEV* first = hos_firstHDev(made))
            for (int32_t i = 0; i < vla_size(first->vlaHCus); ++i)
                defined.push_back(reinterpret_cast<tagHCU*>(vla_get(first->vlaHCus, i)));
        definedToTheReachedUnit = !defined.empty() && defined == reachedThrough(target);
        // The device interface holds String 2000-2017 already: the new
        // string's cable goes on from that string's interface, up to the
        // new string's lane, across and down to its interface.
        const tagHOSINT* previous = hosInt_prevHosIntOnCable(newInt);
        chained = previous != nullptr && previous->lpDevInt == target &&
                  (newInt->cm.wDrawFlags & HOSINT_LINKED_TO_PREVIOUS) != 0;
        tagCMINT& cm = newInt->cm;
        const int32_t lane = bands_stringLaneY(newInt);
        up = inkAlong(POINT{lineDstX(&cm), stringInterfaceRowY}, POINT{lineDstX(&cm), lane});
        across = inkAlong(POINT{lineDstX(&cm), lane}, POINT{lineSrcX(&cm), lane});
        down = inkAlong(POINT{lineSrcX(&cm), lane}, POINT{lineSrcX(&cm), stringInterfaceRowY});
    });
    closeAndConfirm();
    int exitCode = -1;
    EXPECT_EQ(kwbtest::fatalEndOf([&] { exitCode = run(); }), 0) << objs_lastInternalFailure();
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_TRUE(connected);
    EXPECT_TRUE(chained);
    EXPECT_EQ(undo, expectedUndo);
    EXPECT_TRUE(definedToTheReachedUnit) << "the devices went to the one unit the interface reaches";
    for (const auto& [leg, ink] : {std::pair{"up", up}, std::pair{"across", across}, std::pair{"down", down}}) {
        SCOPED_TRACE(leg);
        EXPECT_GT(ink.shown, 0) << "the display window shows the leg";
        EXPECT_EQ(ink.drawn, ink.shown);
    }
}

} // namespace
} // namespace strconnectloop
