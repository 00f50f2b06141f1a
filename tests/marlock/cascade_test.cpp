// A named view saved and restored through the menu's cascade, as a person
// works it with the keys: View, then "Restore Named View" and its first
// view.
#include "program_fixture.h"

#include <plat/controls.h>
#include <plat/driver.h>
#include <plat/menu.h>
#include <plat/screen.h>

#include "graf/zoom.h"

namespace {

using marlocktest::ProgramTest;

struct View {
    int32_t zoom;
    int across;
    int down;
};

View shown()
{
    HWND display = marlock_state().display;
    return View{getZoomFactor(), GetScrollPos(display, SB_HORZ), GetScrollPos(display, SB_VERT)};
}

class Cascade : public ProgramTest {};

TEST_F(Cascade, ANamedViewSavedIsRestoredFromItsSubmenu)
{
    const std::string path = tempDir() + "/plan.kwb";
    writeFile(path, readFile(KWB_SAMPLE_FILE));
    startStandalone();
    View saved{};
    // Zoomed in twice: the view saved as "Top half".
    user.whenIdle([] {
        MarlockState& s = state();
        for (int step = 0; step < 2; ++step)
            plat_userMenuCommand(s.mainWindow, 3203);
    });
    user.whenIdle([] { plat_userMenuCommand(state().mainWindow, 3402); });
    user.answerDialog("SAVE_NAMED_VIEW", [](kwbtest::Dialog& d) {
        d.setText(3000, "Top half");
        d.ok();
    });
    // Then somewhere else: zoomed in once more, at the bottom.
    user.whenIdle([&] {
        saved = shown();
        plat_userMenuCommand(state().mainWindow, 3203);
    });
    user.whenIdle([] { plat_userScroll(state().display, SB_VERT, SB_BOTTOM, 0); });
    // View, R (the first of the two Restore items), Right opens its submenu
    // with the first view selected, Enter chooses it.
    user.whenIdle([&] {
        EXPECT_NE(shown().zoom, saved.zoom) << "the view moved away from the one saved";
        HWND frame = state().mainWindow;
        ASSERT_TRUE(plat_userOpenMenu(frame, plat_menuTitlePosition(frame, "View")));
        for (UINT vk : {static_cast<UINT>('R'), static_cast<UINT>(VK_RIGHT), static_cast<UINT>(VK_RETURN)})
            plat_userKey(frame, vk);
    });
    // The view restored centres on the point it kept, which may land a
    // line of the scroll bars beside where it stood.
    user.whenIdle([&] {
        View now = shown();
        EXPECT_EQ(now.zoom, saved.zoom);
        EXPECT_NEAR(now.across, saved.across, 1);
        EXPECT_NEAR(now.down, saved.down, 1);
        EXPECT_EQ(GetMenuState(GetMenu(state().mainWindow), 3101, MF_BYCOMMAND) & MF_GRAYED, 0u)
            << "Previous View leads back to where it was";
    });
    closeAndConfirm();
    EXPECT_EQ(run(path), 0);
}

} // namespace
