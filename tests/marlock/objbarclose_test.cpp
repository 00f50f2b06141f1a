// The object bar after File > Close: the configuration's objects are gone,
// and so is the text of the last one the mouse was over.
#include "program_fixture.h"

#include <string>

#include <plat/wm.h>

#include "main/cmdids.h"
#include "main/mainlib.h"
#include "main/objbar.h"

namespace {

using marlocktest::ProgramTest;

class ObjBarClose : public ProgramTest {};

TEST_F(ObjBarClose, FileCloseEmptiesTheObjectBar)
{
    const std::string path = tempDir() + "/plan.kwb";
    writeFile(path, readFile(KWB_SAMPLE_FILE));
    std::string over;
    std::string closed;
    startStandalone();
    user.whenIdle([&] {
        // PROCA's header row in the display window.
        SendMessage(main_getHWndDisplay(), WM_MOUSEMOVE, 0, MAKELPARAM(68, 16));
        over = objbar_text();
        plat_userMenuCommand(marlock_state().mainWindow, IDM_FILE_CLOSE);
    });
    user.whenIdle([&] { closed = objbar_text(); });
    closeAndConfirm();
    EXPECT_EQ(run(path), 0);
    EXPECT_NE(over.find("PROCA"), std::string::npos) << over;
    EXPECT_EQ(closed, "");
}

} // namespace
