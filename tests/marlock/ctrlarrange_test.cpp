// The controller structure in the program on a copy of the bundled sample,
// as a planner reaches it: DASD01's context menu Edit..., Arrange...,
// Arrange Control Units... moves CU 1100 to the first segment with one undo
// entry "Controller rearrangement", which Undo takes back (and pictures
// the adapter count of its first segment, whose adapters the gallery's
// files make implicit); Edit..., Group...
// shows DASD01's subsystem (its description given a count of controllers,
// which the sample's lacks: without one Group... is disabled).
#include "program_fixture.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include <plat/wm.h>

#include "main/cmdids.h"
#include "main/ctrl/ctrledit.h"
#include "main/pcuphys.h"
#include "objs/op.h"
#include "objs/records_host.h"
#include "objs/records_phys.h"
#include "objs/vla.h"

namespace {

using marlocktest::ProgramTest;

class ControllerArrangeProgram : public ProgramTest {
protected:
    static tagCONTROLLER* dasd01()
    {
        for (tagHEADER* r : op_recordsOf(TYPE_CONTROLLER))
            if (std::strcmp(reinterpret_cast<tagCONTROLLER*>(r)->szName, "DASD01") == 0)
                return reinterpret_cast<tagCONTROLLER*>(r);
        return nullptr;
    }
    // The number of the segment of DASD01 that holds CU 1100.
    static int32_t segmentOf1100()
    {
        const tagCONTROLLER* controller = dasd01();
        for (int32_t s = 0; s < vla_size(controller->vlaSegments); ++s) {
            const auto* segment = reinterpret_cast<const tagSEGMENT*>(vla_get(controller->vlaSegments, s));
            for (int32_t u = 0; u < vla_size(segment->vlaCtrlunits); ++u)
                if (reinterpret_cast<const tagCTRLUNIT*>(vla_get(segment->vlaCtrlunits, u))->lpHCu->ulCuNumber ==
                    0x1100)
                    return s;
        }
        return -1;
    }
};

TEST_F(ControllerArrangeProgram, Dasd01sControlUnit1100MovesToTheFirstSegmentAndUndoTakesItBack)
{
    const std::string path = tempDir() + "/plan.kwb";
    writeFile(path, readFile(KWB_SAMPLE_FILE));
    startStandalone();
    user.whenIdle([&] {
        ASSERT_NE(dasd01(), nullptr);
        EXPECT_EQ(segmentOf1100(), 1);
        const std::optional<POINT> at = diagramPoint(dasd01());
        ASSERT_TRUE(at.has_value()) << "DASD01 is on the diagram";
        user.mouse(state().display, WM_RBUTTONDOWN, at->x, at->y, MK_RBUTTON);
        user.mouse(state().display, WM_RBUTTONUP, at->x, at->y);
    });
    user.choosePopup(IDM_POPUP_PCU_EDIT);
    user.answerDialog(PCUHCU_EDIT_CONTROLLER_DIALOG, [&](kwbtest::Dialog& d) {
        d.click(PCUHCU_IDC_CTRL_ARRANGE);
        d.cancel();
    });
    user.answerDialog(PCUPHYS_ARRANGE_CONTROLLER_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.items(PCUPHYS_IDC_STRUCTURE).front(), "DASD01");
        d.select(PCUPHYS_IDC_STRUCTURE, 1);
        d.click(PCUPHYS_IDC_ADAPTER_COUNT);
        d.select(PCUPHYS_IDC_STRUCTURE, 0);
        d.click(PCUPHYS_IDC_ARRANGE_CUS);
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        d.cancel();
    });
    user.answerDialog(PCUPHYS_NUMBER_OF_ADAPTERS_DIALOG, [&](kwbtest::Dialog& d) {
        picture("NUMBER_OF_ADAPTERS");
        d.cancel();
    });
    user.answerDialog(PCUPHYS_ARRANGE_CONTROL_UNITS_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.items(PCUPHYS_IDC_AU_UNITS_1), std::vector<std::string>{"1100"});
        d.select(PCUPHYS_IDC_AU_UNITS_1, 0);
        d.click(PCUPHYS_IDC_AU_UNITS_LEFT);
        d.ok();
    });
    user.whenIdle([&] {
        EXPECT_EQ(segmentOf1100(), 0);
        EXPECT_EQ(undoText(), "Undo Controller rearrangement\tAlt+Backspace");
        user.command(state().mainWindow, IDM_EDIT_UNDO);
    });
    user.whenIdle([&] {
        EXPECT_EQ(segmentOf1100(), 1);
        dasd01()->lpSubsystem->lpSubsysType->lCtrlCount = 8;
        const std::optional<POINT> at = diagramPoint(dasd01());
        ASSERT_TRUE(at.has_value());
        user.mouse(state().display, WM_RBUTTONDOWN, at->x, at->y, MK_RBUTTON);
        user.mouse(state().display, WM_RBUTTONUP, at->x, at->y);
    });
    user.choosePopup(IDM_POPUP_PCU_EDIT);
    user.answerDialog(PCUHCU_EDIT_CONTROLLER_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_TRUE(d.enabled(PCUHCU_IDC_CTRL_GROUP));
        d.click(PCUHCU_IDC_CTRL_GROUP);
        d.cancel();
    });
    user.answerDialog(PCUPHYS_GROUP_CONTROLLERS_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.items(PCUPHYS_IDC_GC_MEMBERS),
                  (std::vector<std::string>{"DASD01", "DASD02", "DASD03", "DASD04", "DASD05", "DASD06"}));
        d.select(PCUPHYS_IDC_GC_MEMBERS, 1);
        d.click(PCUPHYS_IDC_GC_REMOVE);
        picture("GROUP_CONTROLLERS");
        d.cancel();
    });
    closeAndConfirm();
    EXPECT_EQ(run(path), 0);
}

} // namespace
