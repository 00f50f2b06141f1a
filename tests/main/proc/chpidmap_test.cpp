// The CHPID to channel mapping: a run of CHPIDs mapped from a channel, the
// range refused past channel 1FF, the channels and CHPIDs a mapping frees,
// OK refusing an incomplete table and committing a complete one to the
// processor's view in one unit, and Cancel.
#include "main/chpidmap.h"

#include <gtest/gtest.h>

#include <string>

#include "delete_fixture.h"
#include "di/view.h"
#include "hi/hproc.h"
#include "main/windialog.h"
#include "objs/msgcat.h"

namespace {

// Each test queues its dialog script and box answers first and then calls run(), which opens the
// dialog the script works on. The results are read from alChpidMap in the processor's view and
// from the text of the Undo menu item.
class ChannelMappingTest : public maintest::DeleteTest {
protected:
    void SetUp() override
    {
        DeleteTest::SetUp();
        owner_ = kwbtest::makeTestWindow("Owner");
        machine_ = machine_saveNew(MACHINE_STYLE_CORVELL, "M1");
        proc_ = model.proc("P1");
        HProc_bindToMachine(proc_, machine_);
        // Every CHPID on the channel of its own number.
        for (int32_t i = 0; i < 256; ++i)
            view()->alChpidMap[i] = i;
        // The setup's own units are dropped here, so the Undo text a test reads tells what the
        // dialog did and not how the model was made.
        dropUnits();
    }
    void TearDown() override
    {
        // An answer still queued means that an expected dialog or box did not open, and this fails
        // the test.
        EXPECT_EQ(user.pending(), 0u);
        dropUnits();
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
        // Machines go from the last index down until the count is zero, so no index has to be
        // adjusted after a removal.
        while (getNMachines() > 0)
            removeLPMachine(getLPMachine(getNMachines() - 1));
        DestroyWindow(owner_);
        DeleteTest::TearDown();
    }
    tagVIEW* view() const { return HProc_view(proc_); }
    int32_t run() { return macproc_runChannelMapping(owner_, machine_, proc_); }
    // Selects the CHPIDs first to first + count - 1 and the channel, and
    // maps them.
    static void map(kwbtest::Dialog& d, int first, int count, int channel)
    {
        // Index -1 addresses the whole multiple-selection list, so this clears it. Without it a
        // second call would map the CHPIDs of the first one again.
        SendMessage(d.item(CHPIDMAP_IDC_CHPIDS), LB_SETSEL, FALSE, -1);
        for (int i = first; i < first + count; ++i)
            SendMessage(d.item(CHPIDMAP_IDC_CHPIDS), LB_SETSEL, TRUE, i);
        d.select(CHPIDMAP_IDC_CHANNELS, channel);
        d.click(CHPIDMAP_IDC_MAP);
    }
    static std::string unmappedWarning(int chpid)
    {
        char text[512] = {};
        wsprintf(text, RingString(3241), chpid);
        return text;
    }
    std::string undoText() const
    {
        // The menu texts are brought up to date before the Undo item is read.
        main_setMenuItems();
        return text(IDM_EDIT_UNDO);
    }

    kwbtest::HostModel model;
    HWND owner_ = nullptr;
    tagMACHINE* machine_ = nullptr;
    tagHPROC* proc_ = nullptr;
};

TEST_F(ChannelMappingTest, ARunPastChannel1FFIsRefusedAndOneEndingThereIsMapped)
{
    user.answerDialog(CHPIDMAP_DIALOG,
                      [](kwbtest::Dialog& d) {
                          EXPECT_EQ(d.text(CHPIDMAP_IDC_PROCESSOR), "P1");
                          EXPECT_EQ(d.items(CHPIDMAP_IDC_CHPIDS).size(), 256u);
                          EXPECT_EQ(d.items(CHPIDMAP_IDC_CHANNELS).size(), 512u);
                          EXPECT_EQ(d.items(CHPIDMAP_IDC_CHANNELS)[0x100], "100\tunmapped");
                          // 16 CHPIDs from channel 1F5 would end at 1F5 + F = 204, past 1FF, so
                          // the whole run is refused with message 3240 and not cut short.
                          map(d, 0, 16, 0x1F5);
                          EXPECT_EQ(d.items(CHPIDMAP_IDC_CHPIDS)[0], "00\t00") << "nothing changed";
                          // From 1F0 the run ends at 1F0 + F = 1FF, the last channel, and is
                          // accepted.
                          map(d, 0, 16, 0x1F0);
                          EXPECT_EQ(d.items(CHPIDMAP_IDC_CHPIDS)[0], "00\t1F0");
                          EXPECT_EQ(d.items(CHPIDMAP_IDC_CHPIDS)[15], "0F\t1FF");
                          EXPECT_EQ(d.items(CHPIDMAP_IDC_CHANNELS)[0x1FF], "1FF\t0F");
                          EXPECT_EQ(d.items(CHPIDMAP_IDC_CHANNELS)[0], "00\tunmapped") << "the old channel is free";
                          // The item data of a CHPID row holds its channel number: CHPID 01 is on
                          // 1F0 + 1.
                          EXPECT_EQ(d.itemData(CHPIDMAP_IDC_CHPIDS, 1), 0x1F1);
                          d.click(IDOK);
                      })
        .answerBox(IDOK, {RingString(3240), std::nullopt, std::nullopt});
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(view()->alChpidMap[0], 0x1F0);
    EXPECT_EQ(view()->alChpidMap[15], 0x1FF);
    // CHPID 10, the first one after the run, keeps the channel of its own number.
    EXPECT_EQ(view()->alChpidMap[16], 16);
    EXPECT_EQ(undoText(), "Undo changes to Processor P1\tAlt+Backspace");
}

TEST_F(ChannelMappingTest, TakingAnotherCHPIDsChannelLeavesItUnmappedAndOKNamesTheLowest)
{
    user.answerDialog(CHPIDMAP_DIALOG,
                      [](kwbtest::Dialog& d) {
                          // CHPID 03 takes channel 07 from CHPID 07, which leaves that CHPID
                          // unmapped and channel 03 free. The next call does the same to CHPID 20,
                          // so OK meets two unmapped CHPIDs and names 07.
                          map(d, 3, 1, 7);
                          map(d, 9, 1, 0x20);
                          EXPECT_EQ(d.items(CHPIDMAP_IDC_CHPIDS)[7], "07\tunmapped");
                          EXPECT_EQ(d.items(CHPIDMAP_IDC_CHANNELS)[3], "03\tunmapped");
                          d.click(IDOK);
                          // The refused OK leaves the dialog open, so Help and Cancel can still be
                          // used.
                          d.click(IDC_DIALOG_HELP);
                          d.click(IDCANCEL);
                      })
        .answerBox(IDOK, {unmappedWarning(7), std::nullopt, MB_OK | MB_ICONEXCLAMATION});
    const std::string before = undoText();
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(view()->alChpidMap[3], 3) << "Cancel keeps the table";
    EXPECT_EQ(view()->alChpidMap[7], 7);
    EXPECT_EQ(undoText(), before);
    EXPECT_EQ(user.log(PlatLogKind::Help).size(), 1u);
}

// A channel number the file holds outside 000 to 1FF is taken as unmapped.
TEST_F(ChannelMappingTest, AChannelOutOfRangeCountsAsUnmapped)
{
    // The value is put straight into the view's table, as no channel row of the dialog could give
    // it.
    view()->alChpidMap[0x42] = 0x7FFF;
    user.answerDialog(CHPIDMAP_DIALOG,
                      [](kwbtest::Dialog& d) {
                          EXPECT_EQ(d.items(CHPIDMAP_IDC_CHPIDS)[0x42], "42\tunmapped");
                          d.click(IDOK);
                          d.click(IDCANCEL);
                      })
        .answerBox(IDOK, {unmappedWarning(0x42), std::nullopt, std::nullopt});
    EXPECT_EQ(run(), 0);
}

} // namespace
