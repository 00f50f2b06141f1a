// The copy wizard's target pages, driven as the user drives them: which
// targets qualify, the checks of each page in order with their messages and
// the control they select, and what a change of target resets.
#include "main/copywiz/copytargets.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "copyproc_fixture.h"
#include "main/copywiz.h"
#include "main/copywiz/copychpids.h"

namespace maintest {
namespace {

class CopyTargetsTest : public CopyProcFixture {
protected:
    // The sheet of the source, past its overview, acted on and cancelled.
    void onSheet(tagHEADER* source, int pages, const std::function<void(kwbtest::Dialog&)>& act)
    {
        // The wizard is a member so that context() can reach it from within act. Each call
        // replaces it, which gives every round of a table test a fresh context.
        wizard_ = std::make_unique<CopyProcessorWizard>(source, pages);
        // The dialog to answer is taken from the wizard's first page, so the same helper serves
        // processor, channel subsystem and partition sources, whose overview pages differ.
        const int overview = static_cast<CopyWizardPage*>(wizard_->getPage(0))->getPageId();
        user.answerDialog(overview, [&](kwbtest::Dialog& sheet) {
            sheet.click(ID_WIZNEXT);
            user.pump();
            act(sheet);
            sheet.cancel();
        });
        wizard_->run(window());
    }
    // Valid only after onSheet has made a wizard. The reference belongs to that wizard and must
    // not be kept across another call of onSheet.
    CopyProcPartContext& context() { return wizard_->context(); }
    // Next is refused with the error text; the control has the focus.
    void refused(kwbtest::Dialog& sheet, const std::string& text, int control, UINT style = MB_OK | MB_ICONERROR)
    {
        // The answer must be waiting before Next is clicked, because the message box opens within
        // the click. The field between text and style is left open.
        user.answerBox(IDOK, {text, std::nullopt, style});
        sheet.click(ID_WIZNEXT);
        user.pump();
        const HWND focus = GetFocus();
        // A combo box passes the focus on to its edit field, so a child of the control counts as
        // the control itself.
        EXPECT_TRUE(focus == sheet.item(control) || IsChild(sheet.item(control), focus)) << "control " << control;
        EXPECT_TRUE(sheet.visible(control)) << "the page stays";
    }
    // Selects the field's text and deletes it.
    static void clear(kwbtest::Dialog& sheet, int id)
    {
        sheet.setText(id, "");
        sheet.key(VK_DELETE);
    }
    static std::string selected(kwbtest::Dialog& sheet, int id)
    {
        const int index = sheet.selection(id);
        // "(none)" keeps a list without a selection apart from one whose empty entry is selected.
        // The partition number list has such an empty entry, and the tests expect "" for it.
        return index < 0 ? std::string("(none)") : sheet.items(id)[static_cast<size_t>(index)];
    }

    std::unique_ptr<CopyProcessorWizard> wizard_;
};

TEST_F(CopyTargetsTest, WithoutAQualifyingXMPProcessorOnlyANewSMPProcessorIsOfferedAndNextGoesToItsPage)
{
    struct Case {
        const char* name;
        int32_t xmpPartitions;
        bool offered;
    };
    // X1 has two partitions and the source two more; the empty channel
    // subsystem 0 may be replaced, which frees none.
    const Case cases[] = {{"room", 60, true}, {"no room", 3, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The limits are set before the sheet opens, as the first page already shows which
        // processors qualify. X1 needs room for 4 partitions in all: 60 is enough, 3 is one short.
        limits("2964", "N30", {4, 2, k.xmpPartitions});
        onSheet(&p1->hdr, COPYPROC_PROCESSOR_PAGES, [&](kwbtest::Dialog& sheet) {
            EXPECT_EQ(sheet.visible(COPYTGT_IDC_NO_XMP), !k.offered);
            EXPECT_EQ(sheet.enabled(COPYTGT_IDC_INTO_CSS), k.offered);
            EXPECT_EQ(sheet.enabled(COPYTGT_IDC_PROCESSOR), k.offered);
            EXPECT_EQ(sheet.enabled(COPYTGT_IDC_PROCESSOR_LABEL), k.offered);
            EXPECT_EQ(sheet.checked(COPYTGT_IDC_INTO_SMP), !k.offered);
            EXPECT_EQ(sheet.items(COPYTGT_IDC_PROCESSOR),
                      k.offered ? std::vector<std::string>{"X1"} : std::vector<std::string>{});
            // With a qualifying processor the channel subsystem choice is preset, so the new SMP
            // processor has to be clicked. Without one it is already checked, and both rounds go
            // on from the same state.
            if (k.offered)
                sheet.click(COPYTGT_IDC_INTO_SMP);
            EXPECT_FALSE(sheet.enabled(COPYTGT_IDC_PROCESSOR)) << "the list goes with its choice";
            sheet.click(ID_WIZNEXT);
            EXPECT_TRUE(sheet.visible(COPYTGT_IDC_ID)) << "the target processor page";
            EXPECT_FALSE(context().targetIsXMPChannelSubsystem);
        });
    }
}

TEST_F(CopyTargetsTest, AnXMPProcessorWithAlternateProcessorsIsRefusedWithTheWarningAndThePageStays)
{
    // The alternate shares X1's machine, which is what makes it an alternate of X1. The view is
    // set back to X1 after the new processor has been made.
    changeModel([&] {
        tagHPROC* alternate = model.proc("X1B", true);
        HProc_bindToMachine(alternate, HProc_machine(x1));
        setCurrentView(x1);
    });
    onSheet(&p1->hdr, COPYPROC_PROCESSOR_PAGES, [&](kwbtest::Dialog& sheet) {
        ASSERT_TRUE(sheet.checked(COPYTGT_IDC_INTO_CSS));
        // The warning leaves the focus on Next, so Next is the control given here. As that button
        // is visible on any page, the check that the page has stayed is made separately, on its
        // processor list.
        refused(sheet,
                "Target processor X1 has at least one alternate processor assigned.\n"
                "Alternate processors are not allowed for a target processor.",
                ID_WIZNEXT, MB_OK | MB_ICONWARNING);
        EXPECT_TRUE(sheet.visible(COPYTGT_IDC_PROCESSOR));
        EXPECT_EQ(context().targetProcessor, nullptr) << "nothing stored";
    });
}

TEST_F(CopyTargetsTest, ChoosingANewSMPProcessorAfterAChannelSubsystemResetsWhatDependsOnTheTarget)
{
    // These are the type-models offered for a new processor. The SMP page of a channel subsystem
    // source needs them, since the type is chosen there and not taken from the source.
    answerPrompt({"6497-E10"});
    onSheet(&HCP_getHCS(HProc_getHCP(x1, 1))->hdr, COPYPROC_CSS_PAGES, [&](kwbtest::Dialog& sheet) {
        sheet.click(ID_WIZNEXT);
        sheet.select(COPYTGT_IDC_CSS_ID, "2");
        sheet.click(ID_WIZNEXT);
        CopyProcPartContext& c = context();
        // Reached after the channel subsystem page was left with id 2, so the target is stored and
        // the reset below has something to undo.
        ASSERT_EQ(c.targetCSSId, 2);
        // What the mapping and scenario pages would have chosen.
        std::strcpy(c.partitionMap[0].targetPartName, "NEW");
        c.partitionNamesReset = false;
        c.chpidMap[0].targetChpid = 0x22;
        c.chpidMapStale = false;
        c.scenario = COPYCTX_UPGRADE;
        sheet.click(ID_WIZBACK);
        sheet.click(ID_WIZBACK);
        // Two steps back lead to the page with the choice of target. The values survive that and
        // the click on the other choice; the reset comes with the Next that stores a different
        // target.
        EXPECT_EQ(c.chpidMap[0].targetChpid, 0x22) << "going back changes nothing";
        sheet.click(COPYTGT_IDC_INTO_SMP);
        sheet.click(ID_WIZNEXT);
        EXPECT_TRUE(sheet.visible(COPYTGT_IDC_ID));
        EXPECT_FALSE(c.targetIsXMPChannelSubsystem);
        EXPECT_EQ(c.targetProcessor, nullptr);
        EXPECT_EQ(c.targetCSSId, COPYCTX_NO_TARGET_CSS);
        // Partition names fall back to the source's, while CHPIDs lose their number with -1. The
        // two flags tell the later pages that their contents have to be built again, and the
        // scenario returns to Repeat.
        EXPECT_STREQ(c.partitionMap[0].targetPartName, c.partitionMap[0].sourcePartName);
        EXPECT_TRUE(c.partitionNamesReset);
        EXPECT_EQ(c.chpidMap[0].targetChpid, -1);
        EXPECT_TRUE(c.chpidMapStale);
        EXPECT_EQ(c.scenario, COPYCTX_REPEAT);
    });
}

TEST_F(CopyTargetsTest, TheTargetProcessorsChecksRefuseInOrderAndWhatPassesMapsEachChpidToItsOwnNumber)
{
    struct Case {
        const char* id;
        const char* serial;
        const char* refusal; // null: accepted
        int control;
        const char* shortName;
    };
    // The two serial numbers differ in their last four digits: 6497 is the type of the source and
    // passes, 6438 is refused. An empty serial number is accepted, as PROCC shows.
    const Case cases[] = {
        {"1BAD", "",
         "The Target Processor ID \"1BAD\" is invalid. Please, respecify it.\n"
         "Processor ID consists of 1 to 8 alphabetic, numeric and\n"
         "national (@,#,$) characters. The first character must be\n"
         "alphabetic (A-Z) or national character (@,#,$).",
         COPYTGT_IDC_ID, nullptr},
        {"X1", "",
         "The specified processor X1 already exists. It is not possible to replace a processor. "
         "Specify a different processor name, then try again.",
         COPYTGT_IDC_ID, nullptr},
        {"P9", "ABCDEF6438",
         "Invalid serial number ABCDEF6438 for the processor P9.\n"
         "The serial number must be 10 hexadecimal characters long,\n"
         "and it is a concatenation of the CPU Identification Number (6 digits) and the "
         "processor type (4 digits).",
         COPYTGT_IDC_SERIAL, nullptr},
        {"P9", "ABCDEF6497", nullptr, 0, "P9"},
        {"PROCC", "", nullptr, 0, "CC"},
    };
    onSheet(&p1->hdr, COPYPROC_PROCESSOR_PAGES, [&](kwbtest::Dialog& sheet) {
        sheet.click(COPYTGT_IDC_INTO_SMP);
        sheet.click(ID_WIZNEXT);
        EXPECT_EQ(sheet.text(COPYTGT_IDC_TYPE_MODEL), "6497-E10") << "the source's, fixed";
        EXPECT_FALSE(sheet.enabled(COPYTGT_IDC_TYPE_MODEL));
        EXPECT_FALSE(sheet.visible(COPYTGT_IDC_LEVEL));
        // Next is enabled or disabled while messages are handled, so the queue is emptied before
        // its state is read, and again after the fields of each case are filled.
        user.pump();
        EXPECT_FALSE(sheet.enabled(ID_WIZNEXT)) << "no id yet";
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(k.id) + " " + k.serial);
            sheet.setText(COPYTGT_IDC_ID, k.id);
            clear(sheet, COPYTGT_IDC_SERIAL);
            sheet.setText(COPYTGT_IDC_SERIAL, k.serial);
            // The short name is emptied for each case, so the one stored comes from the id: P9 is
            // taken as it is, and PROCC gives CC.
            clear(sheet, COPYTGT_IDC_SHORT_NAME);
            user.pump();
            if (k.refusal != nullptr) {
                refused(sheet, k.refusal, k.control);
                // A refusal leaves the sheet on this page, ready for the next case. An accepted
                // case moves on and has to return with Back at the end of the loop.
                continue;
            }
            sheet.click(ID_WIZNEXT);
            const CopyProcPartContext& c = context();
            EXPECT_STREQ(c.newProcessor.id, k.id);
            EXPECT_STREQ(c.newProcessor.shortName, k.shortName);
            EXPECT_STREQ(c.newProcessor.serialNumber, k.serial);
            EXPECT_STREQ(c.targetName, k.id);
            EXPECT_EQ(c.mappedChpidCount, 2);
            // P1's two CHPIDs keep their own numbers, since a new processor has none in use that
            // could be in the way.
            for (const CopyChpidMapEntry& entry : c.chpidMap)
                EXPECT_EQ(entry.targetChpid, entry.chpidNumber);
            sheet.click(ID_WIZBACK);
        }
    });
}

TEST_F(CopyTargetsTest, AChannelSubsystemsNewProcessorNeedsAKnownTypeModelALevelAndRoomForItsPartitions)
{
    answerPrompt({"6497-E10", "6499-E99", "2964-N30"});
    // One partition is allowed for this type at first, fewer than the two that X1's channel
    // subsystem 1 brings along. The refusal further down depends on it.
    limits("6497", "E10", {1, 0, 1});
    onSheet(&HCP_getHCS(HProc_getHCP(x1, 1))->hdr, COPYPROC_CSS_PAGES, [&](kwbtest::Dialog& sheet) {
        sheet.click(COPYTGT_IDC_INTO_SMP);
        sheet.click(ID_WIZNEXT);
        EXPECT_EQ(sheet.items(COPYTGT_IDC_TYPE_MODEL), (std::vector<std::string>{"6497-E10", "6499-E99"}))
            << "types of one channel subsystem only";
        sheet.setText(COPYTGT_IDC_ID, "P9");
        refused(sheet, "Select processor type", COPYTGT_IDC_TYPE_MODEL);
        // The field can be typed into as well as picked from, so a type outside the list reaches
        // the check and gets a message of its own, different from the one for an empty field.
        sheet.setText(COPYTGT_IDC_TYPE_MODEL, "ZZZZ-1");
        refused(sheet, "Processor type or model is invalid", COPYTGT_IDC_TYPE_MODEL);
        sheet.select(COPYTGT_IDC_TYPE_MODEL, "6499-E99");
        refused(sheet, "Select Support Level", COPYTGT_IDC_LEVEL);
        // Choosing this type also selects level L1. With 6499-E99 no level was selected, which led
        // to the refusal just before. With the level settled, the check of the partition count is
        // the next to refuse.
        sheet.select(COPYTGT_IDC_TYPE_MODEL, "6497-E10");
        EXPECT_EQ(selected(sheet, COPYTGT_IDC_LEVEL), "L1");
        refused(sheet,
                "ERROR: Can not copy 2 source partitions to the target processor type 6497-E10.\n"
                "Choose another target processor type/model",
                COPYTGT_IDC_TYPE_MODEL);
        // The limit is raised while the page is open, and the next click already passes. The check
        // therefore has to read the limits at each Next and may not keep those from when the page
        // was built.
        limits("6497", "E10", {1, 0, 15});
        sheet.click(ID_WIZNEXT);
        EXPECT_STREQ(context().newProcessor.type, "6497");
        EXPECT_STREQ(context().newProcessor.model, "E10");
        EXPECT_STREQ(context().newProcessor.supportLevel, "L1");
    });
}

TEST_F(CopyTargetsTest, TheTargetCSSListsTheIdsWithRoomForTheSourcesPartitions)
{
    struct Case {
        const char* name;
        int32_t partitions;
        bool reservedInCss0;
        std::vector<std::string> ids;
    };
    // X1: channel subsystems 0 and 1 (LX1, LX2); the source P1 has two
    // partitions.
    const Case cases[] = {
        {"room for new ones", 60, false, {"0", "2", "3"}},
        {"room only in place of the reserved one", 4, true, {"0"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The reserved partition stays in X1 for any round that follows, so the case that adds it
        // has to be the last.
        if (k.reservedInCss0)
            changeModel([&] { model.part(x1, "*", 0, 0); });
        limits("2964", "N30", {4, 2, k.partitions});
        onSheet(&p1->hdr, COPYPROC_PROCESSOR_PAGES, [&](kwbtest::Dialog& sheet) {
            sheet.click(ID_WIZNEXT);
            EXPECT_EQ(sheet.items(COPYTGT_IDC_CSS_ID), k.ids);
            EXPECT_EQ(selected(sheet, COPYTGT_IDC_CSS_ID), k.ids.front()) << "none chosen yet: the first";
            EXPECT_EQ(sheet.text(COPYTGT_IDC_TARGET_PROCESSOR), "X1");
            EXPECT_FALSE(sheet.enabled(COPYTGT_IDC_SET_DEVICES + 1)) << "an SMP source has one set";
        });
    }
}

TEST_F(CopyTargetsTest, EachSubchannelSetOverItsLimitIsToldOnceAndTheFirstIsSelected)
{
    onSheet(&HCP_getHCS(HProc_getHCP(x1, 1))->hdr, COPYPROC_CSS_PAGES, [&](kwbtest::Dialog& sheet) {
        sheet.click(ID_WIZNEXT);
        // The fields of the subchannel sets have consecutive control ids, so adding n gives the
        // field of set n. This XMP source shows sets 0 to 2 and hides the fourth.
        EXPECT_TRUE(sheet.visible(COPYTGT_IDC_SET_DEVICES + 2)) << "two more sets";
        EXPECT_FALSE(sheet.visible(COPYTGT_IDC_SET_DEVICES + 3));
        sheet.setText(COPYTGT_IDC_SET_DEVICES, "100");
        sheet.setText(COPYTGT_IDC_SET_DEVICES + 1, "70000");
        sheet.setText(COPYTGT_IDC_SET_DEVICES + 2, "-1");
        // Two boxes come from a single click on Next: this one for set 1, then the one refused()
        // waits for about set 2. The answers are queued in that order. The focus must end on set
        // 1, the first wrong field, although the last message was about set 2.
        user.answerBox(IDOK, {"The value 'Maximum number of devices in subchannel set 1' is invalid.\r\nRespecify.",
                              std::nullopt, MB_OK | MB_ICONINFORMATION});
        refused(sheet, "The value 'Maximum number of devices in subchannel set 2' is invalid.\r\nRespecify.",
                COPYTGT_IDC_SET_DEVICES + 1, MB_OK | MB_ICONINFORMATION);
        // 65280 is accepted where 70000 was not. The emptied field of set 2 is stored as 0, as is
        // the hidden fourth set. The target name "X1.0" is the processor and the channel subsystem
        // preselected on the page.
        sheet.setText(COPYTGT_IDC_SET_DEVICES + 1, "65280");
        clear(sheet, COPYTGT_IDC_SET_DEVICES + 2);
        sheet.click(ID_WIZNEXT);
        EXPECT_EQ(context().targetCSSMaxDevices, (std::array<int32_t, 4>{100, 65280, 0, 0}));
        EXPECT_STREQ(context().targetName, "X1.0");
    });
}

TEST_F(CopyTargetsTest, ThePartitionNumberFollowsTheUsersPickThenTheSourcesNumberThenNone)
{
    // CSS 2 is added with number 3 in use and 1 free, so that the user's pick can clash there
    // while the source's number does not. In CSS 1 it is the other way round, with 1 and 2 taken
    // and 3 free.
    changeModel([&] {
        HCS_bindToNewPCS(model.cs(x1, 2));
        model.part(x1, "LY3", 2, 3);
    });
    onSheet(&lp1->hdr, COPYPROC_PARTITION_PAGES, [&](kwbtest::Dialog& sheet) {
        EXPECT_EQ(sheet.items(COPYTGT_IDC_PART_PROCESSOR), (std::vector<std::string>{"P1", "X1"}));
        EXPECT_EQ(selected(sheet, COPYTGT_IDC_PART_CSS), "") << "an SMP processor has no CSS to choose";
        EXPECT_FALSE(sheet.enabled(COPYTGT_IDC_PART_CSS));
        sheet.select(COPYTGT_IDC_PART_PROCESSOR, "X1");
        EXPECT_EQ(sheet.items(COPYTGT_IDC_PART_CSS), (std::vector<std::string>{"0", "1", "2"}));
        EXPECT_EQ(selected(sheet, COPYTGT_IDC_PART_CSS), "0") << "the source's own";
        struct Step {
            int control;
            const char* pick;
            const char* number;
        };
        // The steps build on each other and cannot be reordered. The pick of 3 has to be
        // remembered while CSS 2 shows 1, because CSS 1 shows 3 again. The empty entry is a pick
        // too: back in CSS 0, where 1 is free, the field stays empty.
        const Step steps[] = {
            {0, nullptr, "1"},                   // the source's number, free in CSS 0
            {COPYTGT_IDC_PART_NUMBER, "3", "3"}, // the user's pick
            {COPYTGT_IDC_PART_CSS, "2", "1"},    // 3 is taken there: the source's
            {COPYTGT_IDC_PART_CSS, "1", "3"},    // the pick again
            {COPYTGT_IDC_PART_NUMBER, "", ""},   // none picked
            {COPYTGT_IDC_PART_CSS, "0", ""},     // stays none
        };
        for (const Step& s : steps) {
            // The first step has no control and only looks at what the page shows on its own.
            if (s.control != 0)
                sheet.select(s.control, s.pick);
            EXPECT_EQ(selected(sheet, COPYTGT_IDC_PART_NUMBER), s.number) << (s.pick ? s.pick : "start");
        }
    });
}

TEST_F(CopyTargetsTest, ThePartitionNameIsCheckedInOrderAndACSSWithoutNumbersStoresNone)
{
    // A partition with number 0 makes CSS 3 one without partition numbers, so the number field is
    // disabled there and the copy gets none.
    changeModel([&] {
        HCS_bindToNewPCS(model.cs(x1, 3));
        model.part(x1, "LZ", 3, 0);
    });
    struct Case {
        const char* name;
        const char* refusal;
    };
    // LX2 lies in CSS 1 while the target is CSS 3, and it is refused all the same: a partition
    // name may occur once in the whole processor, not once in each channel subsystem.
    const Case cases[] = {
        {"9AB", "The target partition ID \"9AB\" is invalid. Please, respecify it.\n"
                "Partition ID consists of 1 to 8 alphanumeric characters.\n"
                "The first character must be alphabetic (A-Z)."},
        {"*", "Copying to reserved partition is not allowed.\nPlease, respecify the target partition ID."},
        {"LX2", "The partition LX2 already exists in the target processor X1.\n"
                "It is not possible to replace a partition.\n"
                "Specify a different partition name, then try again."},
    };
    onSheet(&lp1->hdr, COPYPROC_PARTITION_PAGES, [&](kwbtest::Dialog& sheet) {
        EXPECT_FALSE(sheet.enabled(ID_WIZNEXT)) << "no name yet";
        sheet.select(COPYTGT_IDC_PART_PROCESSOR, "X1");
        sheet.select(COPYTGT_IDC_PART_CSS, "3");
        EXPECT_FALSE(sheet.enabled(COPYTGT_IDC_PART_NUMBER)) << "LZ has no number";
        for (const Case& k : cases) {
            SCOPED_TRACE(k.name);
            sheet.setText(COPYTGT_IDC_PART_NAME, k.name);
            user.pump();
            refused(sheet, k.refusal, COPYTGT_IDC_PART_NAME);
        }
        sheet.setText(COPYTGT_IDC_PART_NAME, "LPN");
        user.pump();
        sheet.click(ID_WIZNEXT);
        CopyProcPartContext& c = context();
        // The 'N' marks that no number was given, and the number is stored as 0. The user had no
        // chance to enter one, and Next does not ask for it.
        EXPECT_EQ(c.targetPartitionNumberGiven, 'N');
        EXPECT_EQ(c.targetPartitionNumber, 0);
        EXPECT_EQ(c.partitionTargetCSSId, 3);
        EXPECT_STREQ(c.targetName, "X1.3");
        EXPECT_TRUE(c.targetIsXMPChannelSubsystem);
        // Another target makes the CHPID mapping page start anew; the same
        // one keeps its mapping.
        EXPECT_EQ(c.chpidMap[0].targetChpid, 0x40) << "free in X1.3";
        // The typed text is read as hexadecimal, so "50" becomes 0x50. Going back and forth
        // without a change on the target page must leave this entry as it is.
        sheet.setText(COPYCHP_IDC_TARGET, "50");
        sheet.click(ID_WIZBACK);
        sheet.click(ID_WIZNEXT);
        EXPECT_EQ(c.chpidMap[0].targetChpid, 0x50);
        sheet.click(ID_WIZBACK);
        sheet.select(COPYTGT_IDC_PART_PROCESSOR, "P1");
        sheet.click(ID_WIZNEXT);
        // The move to P1 drops the typed 50 as well, since the mapping is built anew for another
        // target. The entry's own number is tried first, and as it cannot be used there, the CHPID
        // is left without one.
        EXPECT_EQ(c.chpidMap[0].targetChpid, -1) << "P1's own 40 is dedicated";
        EXPECT_STREQ(c.targetName, "P1");
    });
}

} // namespace
} // namespace maintest
