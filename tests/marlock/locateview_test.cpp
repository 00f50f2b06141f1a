// Locate on the bundled sample: the object found is wholly in the display
// window afterwards, also when the first view hid it and the diagram had to
// be built again to show it.
#include "program_fixture.h"

#include <string>
#include <vector>

#include <plat/gdi.h>
#include <plat/wm.h>

#include "graf/bands.h"
#include "graf/dgmfield.h"
#include "graf/zoom.h"
#include "main/cmdids.h"
#include "main/mainlib.h"
#include "main/objcatalogue.h"
#include "objs/oclcpp.h"
#include "objs/op.h"
#include "objs/records.h"

namespace {

using marlocktest::ProgramTest;

class LocateView : public ProgramTest {};

struct Seen {
    std::string name;
    bool placedBefore = false;
    bool inside = false;
    // Drawn after the locate: an object that another one stands for (a
    // linkage controller, a director's device) is not.
    bool drawn = false;
    std::string where;
};

// The object's box in the display window's pixels against its client area.
Seen locateAndLook(tagHEADER* object, const std::string& name)
{
    Seen seen;
    seen.name = name;
    seen.placedBefore = dgm_isPlaced(*dgm_place(object));
    OclTemplate<tagHEADER> one(1);
    one.add(object);
    locateObjects(main_getMainHwnd(), one.getOcl());
    seen.drawn = dgm_isPlaced(*dgm_place(object));
    HWND display = main_getHWndDisplay();
    // The layout keeps a box's left and right; its rows are the band's.
    const RECT& box = dgm_place(object)->rc;
    const bool controller = object->type == TYPE_CONTROLLER;
    POINT corners[2] = {{box.left, controller ? cuInterfaceRowY : stringInterfaceRowY},
                        {box.right, controller ? controllerBodyBottom() : unitRowsTop()}};
    HDC dc = GetDC(display);
    paint_initDC(dc);
    LPtoDP(dc, corners, 2);
    ReleaseDC(display, dc);
    RECT client{};
    GetClientRect(display, &client);
    seen.inside = corners[0].x >= client.left && corners[0].y >= client.top && corners[1].x <= client.right &&
                  corners[1].y <= client.bottom;
    seen.where = "box " + std::to_string(corners[0].x) + "," + std::to_string(corners[0].y) + " to " +
                 std::to_string(corners[1].x) + "," + std::to_string(corners[1].y) + " in " +
                 std::to_string(client.right) + " x " + std::to_string(client.bottom);
    return seen;
}

TEST_F(LocateView, EachControllerAndStringIsWhollyInTheWindowAfterLocate)
{
    const std::string path = tempDir() + "/plan.kwb";
    writeFile(path, readFile(KWB_SAMPLE_FILE));
    std::vector<Seen> seen;
    startStandalone();
    user.whenIdle([&] {
        for (tagHEADER* record : op_recordsOf(TYPE_CONTROLLER))
            seen.push_back(locateAndLook(record, reinterpret_cast<tagCONTROLLER*>(record)->szName));
        int32_t string = 0;
        for (tagHEADER* record : op_recordsOf(TYPE_HOS))
            seen.push_back(locateAndLook(record, "string " + std::to_string(string++)));
        plat_userMenuCommand(marlock_state().mainWindow, IDM_FILE_CLOSE);
    });
    closeAndConfirm();
    EXPECT_EQ(run(path), 0);
    ASSERT_FALSE(seen.empty());
    bool someHidden = false;
    for (const Seen& s : seen) {
        if (!s.drawn)
            continue;
        someHidden = someHidden || !s.placedBefore;
        EXPECT_TRUE(s.inside) << s.name << (s.placedBefore ? "" : " (hidden by the view before)") << ": " << s.where;
    }
    EXPECT_TRUE(someHidden) << "the sample's first view hides a controller";
}

} // namespace
