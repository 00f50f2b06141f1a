// Create Channel Subsystem in the program, logged on to the host on
// loopback with the road's UPKO over the bundled sample: Edit >
// Processor..., PROCB (channel subsystems 0 and 1), Edit..., Create...
// proposes id 2 from the processor's limitations; OK creates it in one unit
// "create Channel Subsystem", which Undo takes back.
#include <cstdint>
#include <cstring>
#include <string>

#include <plat/menu.h>

#include "main/cmdids.h"
#include "main/csdlgs.h"
#include "main/filmain.h"
#include "main/procdlg.h"
#include "objs/op.h"
#include "objs/records_host.h"
#include "resync_program.h"

namespace csscreateloop {
namespace {

constexpr char ROAD_UPKO[] = "ROAD.UPKO01";
constexpr int OBJECT_LIST_ROWS = 3000;

class CreateChannelSubsystemProgram : public marlocktest::ResyncProgramTest {
protected:
    // The ids of PROCB's channel subsystems, in the model's order.
    static std::string procbSubsystems()
    {
        std::string ids;
        for (tagHEADER* r : op_recordsOf(TYPE_HCS)) {
            const auto* css = reinterpret_cast<const tagHCS*>(r);
            if (css->lpHProc != nullptr && std::strcmp(css->lpHProc->szProcId, "PROCB") == 0)
                ids += std::to_string(css->ulCssId);
        }
        return ids;
    }
};

TEST_F(CreateChannelSubsystemProgram, ProcbIsOfferedId2AndOkCreatesItInOneUnitThatUndoTakesBack)
{
    openSampleOnline(ROAD_UPKO);
    user.whenIdle([&] {
        EXPECT_EQ(procbSubsystems(), "01");
        // The logon came from the test, not the menu: the menu follows.
        main_setMenuItems();
        plat_userMenuCommand(state().mainWindow, IDM_EDIT_PROCESSOR);
    });
    std::string proposed;
    user.answerDialog("OBJECT_LIST", [&](kwbtest::Dialog& list) {
        list.select(OBJECT_LIST_ROWS, 1);
        list.ok();
        list.cancel();
    });
    user.answerDialog(PROCDLG_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(PROCDLG_IDC_ID), "PROCB");
        d.click(PROCDLG_IDC_CS_CREATE);
        d.cancel();
    });
    user.answerDialog(CSDLGS_CREATE_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(CSDLGS_IDC_HEADING), "Channel subsystem on PROCB");
        proposed = d.text(CSDLGS_IDC_ID);
        d.ok();
    });
    // The unit's end: no resynchronisation (the sample's devices are not
    // the UPKO's).
    user.answerBox(IDNO);
    user.whenIdle([&] {
        EXPECT_EQ(procbSubsystems(), "012");
        EXPECT_EQ(undoText(), "Undo create Channel Subsystem\tAlt+Backspace");
        user.command(state().mainWindow, IDM_EDIT_UNDO);
    });
    user.answerBox(IDNO);
    user.whenIdle([&] { EXPECT_EQ(procbSubsystems(), "01"); });
    closeAndConfirm();
    int exitCode = -1;
    EXPECT_EQ(kwbtest::fatalEndOf([&] { exitCode = run(); }), 0) << objs_lastInternalFailure();
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_EQ(proposed, "2") << "the highest id + 1";
}

} // namespace
} // namespace csscreateloop
