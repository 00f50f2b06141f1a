// Assign Partitions in the program, logged on to the host on loopback with
// the road's UPKO over the bundled sample: a right click on PROCB.30 in the
// diagram, its "&Partitions..." item, the dialog with PROCB's partitions of
// both channel subsystems as "0." and "1." items in the lists the CHPID's
// access and candidate lists put them in, and Cancel changing nothing; the
// CHPID moved to the other channel subsystem with its cable.
#include <algorithm>
#include <string>
#include <vector>

#include <plat/gdi.h>
#include <plat/menu.h>
#include <plat/msgbox.h>

#include "di/conintf.h"
#include "graf/hittest.h"
#include "graf/zoom.h"
#include "hi/hchpid.h"
#include "hi/hifind.h"
#include "hi/hpart.h"
#include "hi/rhkey.h"
#include "main/assignparts.h"
#include "main/cmdids.h"
#include "objs/oclcpp.h"
#include "resync_program.h"

namespace assignpartsloop {
namespace {

using Strings = std::vector<std::string>;

// The middle of the hits of the object on the display window's client
// area; (-1, -1) when the diagram shows it nowhere.
POINT pointOf(const void* wanted)
{
    const HWND display = marlock_state().display;
    RECT r;
    GetClientRect(display, &r);
    HDC dc = GetDC(display);
    paint_initDC(dc);
    RECT hits{r.right, r.bottom, -1, -1};
    for (LONG y = 1; y < r.bottom; y += 2)
        for (LONG x = 1; x < r.right; x += 2) {
            POINT at{x, y};
            DPtoLP(dc, &at, 1);
            if (graph_identifyObject(at.x, at.y) == wanted)
                hits = RECT{std::min(hits.left, x), std::min(hits.top, y), std::max(hits.right, x),
                            std::max(hits.bottom, y)};
        }
    ReleaseDC(display, dc);
    return hits.right < 0 ? POINT{-1, -1} : POINT{(hits.left + hits.right) / 2, (hits.top + hits.bottom) / 2};
}

// The names of the CHPID's access partitions.
Strings accessNames(tagHCHPID* chpid)
{
    OclTemplate<tagHPART> parts(4);
    HChpid_accessHPartSet(chpid, parts.getOclRef());
    Strings names;
    for (const tagHPART* part : parts.toVector())
        names.emplace_back(part->szName);
    return names;
}

class AssignPartitionsProgram : public marlocktest::ResyncProgramTest {
protected:
    static tagHCHPID* chpid0()
    {
        RHKey key;
        RHKey_chpid(key, "PROCB", 0x30, 0);
        return reinterpret_cast<tagHCHPID*>(HFind(key));
    }
};

TEST_F(AssignPartitionsProgram, ProcbsChpidListsThePartitionsOfBothChannelSubsystemsAndCancelChangesNothing)
{
    openSampleOnline("ROAD.UPKO01");
    tagHCHPID* chpid = nullptr;
    std::string undoBefore;
    user.whenIdle([&] {
        undoBefore = undoText();
        RHKey key;
        RHKey_chpid(key, "PROCB", 0x30, 0);
        chpid = reinterpret_cast<tagHCHPID*>(HFind(key));
        ASSERT_NE(chpid, nullptr);
        ASSERT_EQ(accessNames(chpid), (Strings{"PRODB", "TESTB"}));
        const POINT at = pointOf(chpid->lpPath);
        ASSERT_GE(at.x, 0) << "PROCB.30 is on the diagram";
        user.mouse(state().display, WM_RBUTTONDOWN, at.x, at.y, MK_RBUTTON);
        user.mouse(state().display, WM_RBUTTONUP, at.x, at.y);
    });
    user.choosePopup(IDM_POPUP_CHPID_PARTS);
    user.answerDialog(ASSIGNPARTS_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.items(ASSIGNPARTS_IDC_ACCESS), (Strings{"0.PRODB", "0.TESTB"}));
        EXPECT_EQ(d.items(ASSIGNPARTS_IDC_CANDIDATE), Strings{});
        EXPECT_EQ(d.items(ASSIGNPARTS_IDC_UNASSIGNED), (Strings{"1.PRODC", "1.TESTC"}));
        EXPECT_EQ(d.text(ASSIGNPARTS_IDC_MODE), "Current CHPID Mode is 'Shared'.");
        d.cancel();
    });
    // No resynchronisation after the command: the sample's devices are not
    // the UPKO's.
    user.answerBox(IDNO);
    user.whenIdle([&] {
        EXPECT_EQ(accessNames(chpid), (Strings{"PRODB", "TESTB"})) << "Cancel changed nothing";
        EXPECT_EQ(undoText(), undoBefore) << "no unit ended";
    });
    closeAndConfirm();
    EXPECT_EQ(run(), 0);
}

// PROCB.30 given channel subsystem 1's partition alone stays shared and
// moves there: its cable goes to the new instance before the old one is
// deleted.
TEST_F(AssignPartitionsProgram, ProcbsChpidMovedToTheOtherChannelSubsystemTakesItsCableAlong)
{
    openSampleOnline("ROAD.UPKO01");
    user.whenIdle([&] {
        tagHCHPID* chpid = chpid0();
        ASSERT_NE(chpid, nullptr);
        ASSERT_TRUE(ConnectionInterface(chpid->lpPath).isConnected()) << "PROCB.30 is cabled";
        const POINT at = pointOf(chpid->lpPath);
        ASSERT_GE(at.x, 0);
        user.mouse(state().display, WM_RBUTTONDOWN, at.x, at.y, MK_RBUTTON);
        user.mouse(state().display, WM_RBUTTONUP, at.x, at.y);
    });
    user.choosePopup(IDM_POPUP_CHPID_PARTS);
    user.answerDialog(ASSIGNPARTS_DIALOG, [&](kwbtest::Dialog& d) {
        for (const char* item : {"0.PRODB", "0.TESTB"}) {
            d.select(ASSIGNPARTS_IDC_ACCESS, item);
            d.click(ASSIGNPARTS_IDC_REMOVE_ACCESS);
        }
        d.select(ASSIGNPARTS_IDC_UNASSIGNED, "1.PRODC");
        d.click(ASSIGNPARTS_IDC_ADD_ACCESS);
        d.ok();
    });
    // No partition of channel subsystem 0 is left: asked first.
    user.answerBox(IDYES, kwbtest::BoxMatch{"No partition of channel subsystem 0 is selected for the CHPID's access or "
                                            "candidate list. Press 'Yes' if this is what you want, and press 'No' "
                                            "otherwise.",
                                            std::nullopt, std::nullopt});
    user.answerBox(IDNO);
    user.whenIdle([&] {
        EXPECT_EQ(chpid0(), nullptr) << "PROCB.0.30 went";
        RHKey key;
        RHKey_chpid(key, "PROCB", 0x30, 1);
        auto* moved = reinterpret_cast<tagHCHPID*>(HFind(key));
        ASSERT_NE(moved, nullptr);
        EXPECT_EQ(accessNames(moved), Strings{"PRODC"});
        ASSERT_NE(moved->lpPath, nullptr);
        EXPECT_TRUE(ConnectionInterface(moved->lpPath).isConnected()) << "the cable came along";
        EXPECT_EQ(undoText(), "Undo changes to Partition assignments\tAlt+Backspace");
    });
    closeAndConfirm();
    EXPECT_EQ(run(), 0);
}

} // namespace
} // namespace assignpartsloop
