// The Assign Partitions dialog against the HOM server stand-in in-process:
// the items and texts of its lists across channel subsystems, the moves and
// button states, the refusals of OK with the lists kept, the CTC and
// coupling checks, the mode change of a CHPID that spans, the order of the
// host requests and connection calls, the unit of work of its own or the
// caller's, and a host failure at every request backed out.
#include "main/assignparts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/msgbox.h>
#include <plat/wm.h>

#include "di/bind.h"
#include "di/join.h"
#include "di/join2.h"
#include "di/machine.h"
#include "di/newdel.h"
#include "di/path.h"
#include "di/sctc.h"
#include "di/subsystp.h"
#include "di/view.h"
#include "hi/hchpid.h"
#include "hi/hifind.h"
#include "hi/hiframe.h"
#include "hi/hpart.h"
#include "hi/rhhrb.h"
#include "hostdlg_fixture.h"
#include "main/cmdids.h"
#include "main/command.h"
#include "main/filmain.h"
#include "main/uow.h"
#include "objs/calllog.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/obuhcp.h"
#include "objs/oclcpp.h"
#include "objs/undo.h"
#include "standin_answers.h"
#include "support/host_model.h"
#include "support/host_session.h"

namespace maintest {
namespace {

// A type that may span (not one of the types bound to one channel
// subsystem).
constexpr uint32_t kSpannable = 26;
constexpr uint32_t kCNC = 3;

class AssignPartsTest : public HostDialogTest {
protected:
    void SetUp() override
    {
        HostDialogTest::SetUp();
        hifind_resetLookupTables();
        // The model is built as a refresh loads it, outside the undo.
        uow_startNull(__FILE_NAME__, __LINE__);
    }
    // The model built: the user's turn.
    void ready()
    {
        uow_end("");
        dropUnits();
        hifind_resetLookupTables();
        host().server().clearLog();
        calllog_clear();
    }
    void TearDown() override
    {
        dropUnits();
        hifind_resetLookupTables();
        HostDialogTest::TearDown();
    }

    // P2 with channel subsystems 0 to `count` - 1; PRODB and TESTB in CSS 0,
    // PRODC and TESTC in CSS 1, the reserved "*" in CSS 0.
    tagHPROC* proc(bool xmp = true, uint32_t count = 2)
    {
        proc_ = model.proc("P2", xmp);
        std::vector<tagHCS*> csses;
        for (uint32_t css = 0; css < (xmp ? count : 0); ++css)
            csses.push_back(model.cs(proc_, css));
        parts_ = {model.part(proc_, "PRODB", 0, 1), model.part(proc_, "TESTB", 0, 2)};
        if (xmp) {
            parts_.push_back(model.part(proc_, "PRODC", 1, 1));
            parts_.push_back(model.part(proc_, "TESTC", 1, 2));
        }
        model.part(proc_, "*", 0, 0);
        for (tagHCS* cs : csses)
            HCS_bindToNewPCS(cs);
        HProc_bindToMachine(proc_, machine_saveNew(MACHINE_STYLE_CORVELL, "M2"));
        setCurrentView(proc_);
        return proc_;
    }
    tagHPART* part(size_t i) const { return parts_.at(i); }
    // A CHPID of P2 with access and candidate partitions (indexes of
    // parts_).
    tagHCHPID* chpid(uint32_t number, uint32_t mode, std::vector<size_t> access, std::vector<size_t> candidate,
                     uint32_t type = kSpannable, uint32_t css = 0, uint8_t mask = 0)
    {
        tagHCHPID* c = model.chpid(proc_, number, css, type, mode, mask);
        for (size_t i : access)
            model.chpidPart(c, part(i), 2);
        for (size_t i : candidate)
            model.chpidPart(c, part(i), 1);
        HChpid_bindToMachine(c, HChpid_machine(c), false);
        return c;
    }
    int32_t run(tagHCHPID* c, int32_t ownUnit = 1) { return main_runDlgAssignPartitions(1, &c, ownUnit, window()); }
    static std::vector<std::string> items(kwbtest::Dialog& d, int id) { return d.items(id); }
    static bool enabled(kwbtest::Dialog& d, int id) { return IsWindowEnabled(d.item(id)) != FALSE; }
    static std::vector<std::string> names(tagHCHPID* c, bool access)
    {
        OclTemplate<tagHPART> set(4);
        if (access)
            HChpid_accessHPartSet(c, set.getOclRef());
        else
            HChpid_candidateHPartSet(c, set.getOclRef());
        std::vector<std::string> out;
        for (tagHPART* p : set.toVector())
            out.emplace_back(p->szName);
        return out;
    }

    kwbtest::HostModel model;
    tagHPROC* proc_ = nullptr;
    std::vector<tagHPART*> parts_;
};

using Strings = std::vector<std::string>;

TEST_F(AssignPartsTest, AnXMPSharedChpidListsEveryChannelSubsystemsPartitionsAndCancelChangesNothing)
{
    proc();
    tagHCHPID* c = chpid(0x20, 3, {0}, {1});
    ready();
    expectStoreUnchanged([&] {
        user.answerDialog(ASSIGNPARTS_DIALOG, [&](kwbtest::Dialog& d) {
            EXPECT_EQ(items(d, ASSIGNPARTS_IDC_ACCESS), Strings({"0.PRODB"}));
            EXPECT_EQ(items(d, ASSIGNPARTS_IDC_CANDIDATE), Strings({"0.TESTB"}));
            EXPECT_EQ(items(d, ASSIGNPARTS_IDC_UNASSIGNED), Strings({"1.PRODC", "1.TESTC"})) << "never \"*\"";
            EXPECT_EQ(d.text(ASSIGNPARTS_IDC_MODE), "Current CHPID Mode is 'Shared'.");
            EXPECT_EQ(d.text(ASSIGNPARTS_IDC_NOT_SHOWN),
                      "All eligible partitions of all defined channel subsystems are shown.");
            d.cancel();
        });
        EXPECT_EQ(run(c), 0);
    });
    EXPECT_EQ(sent(0), 0u);
}

TEST_F(AssignPartsTest, ASharedChpidGivenAPartitionOfAnotherChannelSubsystemBecomesSpannedAfterYes)
{
    proc();
    tagHCHPID* c = chpid(0x20, 3, {0}, {1});
    ready();
    user.answerDialog(ASSIGNPARTS_DIALOG, [&](kwbtest::Dialog& d) {
        d.select(ASSIGNPARTS_IDC_UNASSIGNED, "1.PRODC");
        d.click(ASSIGNPARTS_IDC_ADD_ACCESS);
        EXPECT_EQ(items(d, ASSIGNPARTS_IDC_ACCESS), Strings({"0.PRODB", "1.PRODC"}));
        EXPECT_EQ(SendMessage(d.item(ASSIGNPARTS_IDC_ACCESS), LB_GETSEL, 1, 0), 1) << "selected in its target";
        EXPECT_EQ(SendMessage(d.item(ASSIGNPARTS_IDC_ACCESS), LB_GETSEL, 0, 0), 0);
        EXPECT_TRUE(enabled(d, ASSIGNPARTS_IDC_REMOVE_ACCESS));
        EXPECT_FALSE(enabled(d, ASSIGNPARTS_IDC_ADD_ACCESS));
        user.answerBox(IDYES, box(RingString(MSGID_YOU_SPECIFIED_SHARED_AS_CHPID)));
        d.ok();
    });
    EXPECT_EQ(run(c), 1);
    EXPECT_EQ(c->ulAccessMode, CHPID_ACCESS_SPAN);
    EXPECT_EQ(c->bCssMask, 0xC0);
    tagHCHPID* instance = HChpid_instanceInCSS(c, 1);
    ASSERT_NE(instance, nullptr);
    EXPECT_NE(instance, c);
    EXPECT_EQ(sent(HRB_SET, HRB_CHPID), 1u) << "the lists go to the host in one request";
    EXPECT_EQ(names(c, true), Strings({"PRODB"}));
    EXPECT_EQ(names(instance, true), Strings({"PRODC"}));
    EXPECT_EQ(undoText(), "Undo changes to Partition assignments\tAlt+Backspace");
    EXPECT_TRUE(undo_inProgressIsEmpty());
}

TEST_F(AssignPartsTest, TheModeLineAndTheLeftOutLineFollowTheModeTypeAndProcessor)
{
    const struct {
        bool xmp;
        uint32_t mode;
        uint32_t type;
        const char* modeText;
        const char* leftOut;
        Strings unassigned;
    } cases[] = {
        {true, 1, kSpannable, "Current CHPID Mode is 'Dedicated'.", "", {"0.TESTB"}},
        {true, 2, kSpannable, "Current CHPID Mode is 'Reconfigurable'.", "", {"0.TESTB"}},
        {true,
         3,
         kSpannable,
         "Current CHPID Mode is 'Shared'.",
         "All eligible partitions of all defined channel subsystems are shown.",
         {"0.TESTB", "1.PRODC", "1.TESTC"}},
        {true,
         3,
         kCNC,
         "Current CHPID Mode is 'Shared'.",
         "CHPID type under focus can not be defined as spanned CHPID.",
         {"0.TESTB"}},
        {false, 3, kSpannable, "Current CHPID Mode is 'Shared'.", "", {"TESTB"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.modeText + std::string(" ") + std::to_string(c.type) + (c.xmp ? " XMP" : " SMP"));
        proc(c.xmp);
        tagHCHPID* ch = chpid(0x20, c.mode, {0}, {}, c.type);
        ready();
        user.answerDialog(ASSIGNPARTS_DIALOG, [&](kwbtest::Dialog& d) {
            EXPECT_EQ(d.text(ASSIGNPARTS_IDC_MODE), c.modeText);
            EXPECT_EQ(d.text(ASSIGNPARTS_IDC_NOT_SHOWN), c.leftOut);
            EXPECT_EQ(items(d, ASSIGNPARTS_IDC_UNASSIGNED), c.unassigned);
            EXPECT_EQ(enabled(d, ASSIGNPARTS_IDC_ADD_CANDIDATE), c.mode != 1) << "a dedicated CHPID has no candidates";
            d.cancel();
        });
        EXPECT_EQ(run(ch), 0);
        main_initConfig();
        uow_startNull(__FILE_NAME__, __LINE__);
    }
}

TEST_F(AssignPartsTest, AChannelSubsystemWithAnUnrelatedChpidOfTheSameNumberIsLeftOutAndNamed)
{
    proc(true, 4);
    model.part(proc_, "PRODD", 2, 1);
    model.part(proc_, "PRODE", 3, 1);
    tagHCHPID* c = chpid(0x20, 3, {0}, {});
    chpid(0x20, 1, {}, {}, kSpannable, 2);
    chpid(0x20, 3, {}, {}, kSpannable, 3);
    ready();
    user.answerDialog(ASSIGNPARTS_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(ASSIGNPARTS_IDC_NOT_SHOWN),
                  "Partitions of channel subsystem(s) 2, 3 not shown as other CHPID(s) having the same ID are defined "
                  "in those channel subsystem(s).");
        EXPECT_EQ(items(d, ASSIGNPARTS_IDC_UNASSIGNED), Strings({"0.TESTB", "1.PRODC", "1.TESTC"}));
        d.cancel();
    });
    EXPECT_EQ(run(c), 0);
}

TEST_F(AssignPartsTest, ASelectionClearsTheOtherListsAndADoubleClickMovesAsItsButton)
{
    proc();
    tagHCHPID* c = chpid(0x20, 3, {0}, {1});
    ready();
    user.answerDialog(ASSIGNPARTS_DIALOG, [&](kwbtest::Dialog& d) {
        d.select(ASSIGNPARTS_IDC_UNASSIGNED, 0);
        EXPECT_EQ(SendMessage(d.item(ASSIGNPARTS_IDC_ACCESS), LB_GETSELCOUNT, 0, 0), 0);
        EXPECT_EQ(SendMessage(d.item(ASSIGNPARTS_IDC_CANDIDATE), LB_GETSELCOUNT, 0, 0), 0);
        EXPECT_TRUE(enabled(d, ASSIGNPARTS_IDC_ADD_ACCESS));
        EXPECT_TRUE(enabled(d, ASSIGNPARTS_IDC_ADD_CANDIDATE));
        EXPECT_FALSE(enabled(d, ASSIGNPARTS_IDC_REMOVE_ACCESS));
        EXPECT_FALSE(enabled(d, ASSIGNPARTS_IDC_REMOVE_CANDIDATE));
        d.select(ASSIGNPARTS_IDC_ACCESS, 0);
        EXPECT_EQ(SendMessage(d.item(ASSIGNPARTS_IDC_UNASSIGNED), LB_GETSELCOUNT, 0, 0), 0);
        EXPECT_TRUE(enabled(d, ASSIGNPARTS_IDC_REMOVE_ACCESS));
        EXPECT_FALSE(enabled(d, ASSIGNPARTS_IDC_ADD_ACCESS));
        // 622 acts as 3002, 3000 as 3003, 3001 as 3005.
        d.doubleClick(ASSIGNPARTS_IDC_UNASSIGNED, 0);
        EXPECT_EQ(items(d, ASSIGNPARTS_IDC_ACCESS), Strings({"0.PRODB", "1.PRODC"}));
        d.doubleClick(ASSIGNPARTS_IDC_ACCESS, 0);
        EXPECT_EQ(items(d, ASSIGNPARTS_IDC_ACCESS), Strings({"1.PRODC"}));
        d.doubleClick(ASSIGNPARTS_IDC_CANDIDATE, 0);
        EXPECT_TRUE(items(d, ASSIGNPARTS_IDC_CANDIDATE).empty());
        EXPECT_EQ(items(d, ASSIGNPARTS_IDC_UNASSIGNED), Strings({"1.TESTC", "0.PRODB", "0.TESTB"}));
        d.cancel();
    });
    EXPECT_EQ(run(c), 0);
}

// Each refusal keeps the dialog open with the user's lists as they were.
TEST_F(AssignPartsTest, OKIsRefusedWithTheRulesMessageAndTheListsKept)
{
    const struct {
        const char* what;
        uint32_t mode;
        std::vector<size_t> access;
        std::vector<size_t> candidate;
        std::vector<int> removals; // buttons pressed after selecting the list's first item
        int32_t message;
        int button;
    } cases[] = {
        {"both lists empty",
         3,
         {0},
         {1},
         {ASSIGNPARTS_IDC_REMOVE_ACCESS, ASSIGNPARTS_IDC_REMOVE_CANDIDATE},
         MSGID_AT_LEAST_ONE_PARTITION_MUST,
         IDOK},
        {"dedicated with a candidate", 1, {0}, {1}, {}, MSGID_ONE_PARTITION_MUST_BE_ASSIGNED, IDOK},
        {"dedicated with two", 1, {0, 1}, {}, {}, MSGID_ONE_PARTITION_MUST_BE_ASSIGNED, IDOK},
        {"reconfigurable with two", 2, {0, 1}, {}, {}, MSGID_RECONFIGURABLE_CHPID_CANNOT_HAVE_MORE, IDOK},
        {"no partition of the own CSS",
         3,
         {0, 2},
         {},
         {ASSIGNPARTS_IDC_REMOVE_ACCESS},
         MSGID_NO_PARTITION_OF_CHANNEL_SUBSYSTEM,
         IDNO},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        proc();
        tagHCHPID* ch = chpid(0x20, c.mode, c.access, c.candidate, kSpannable, 0,
                              c.access.size() + c.candidate.size() > 0 && c.access.back() == 2 ? 0xC0 : 0);
        if (c.access.back() == 2) {
            ch->ulAccessMode = CHPID_ACCESS_SPAN;
            ch->ulSpannedCount = 2;
            tagHCHPID* second = chpid(0x20, CHPID_ACCESS_SPAN, {}, {}, kSpannable, 1, 0xC0);
            second->ulSpannedCount = 2;
        }
        ready();
        expectStoreUnchanged([&] {
            user.answerDialog(ASSIGNPARTS_DIALOG, [&](kwbtest::Dialog& d) {
                for (int button : c.removals) {
                    const int list =
                        button == ASSIGNPARTS_IDC_REMOVE_ACCESS ? ASSIGNPARTS_IDC_ACCESS : ASSIGNPARTS_IDC_CANDIDATE;
                    d.select(list, 0);
                    d.click(button);
                }
                const Strings access = items(d, ASSIGNPARTS_IDC_ACCESS);
                const Strings candidate = items(d, ASSIGNPARTS_IDC_CANDIDATE);
                std::string text = RingString(c.message);
                if (c.message == MSGID_NO_PARTITION_OF_CHANNEL_SUBSYSTEM)
                    text.clear();
                user.answerBox(c.button, text.empty() ? kwbtest::BoxMatch{} : box(text));
                d.ok();
                EXPECT_EQ(items(d, ASSIGNPARTS_IDC_ACCESS), access);
                EXPECT_EQ(items(d, ASSIGNPARTS_IDC_CANDIDATE), candidate);
                d.cancel();
            });
            EXPECT_EQ(run(ch), 0);
        });
        EXPECT_EQ(sent(HRB_SET), 0u);
        main_initConfig();
        uow_startNull(__FILE_NAME__, __LINE__);
    }
}

TEST_F(AssignPartsTest, AReconfigurableChpidTakesOneAccessAndSeveralCandidatePartitions)
{
    proc();
    model.part(proc_, "TESTX", 0, 3);
    tagHCHPID* c = chpid(0x20, 2, {0}, {1});
    ready();
    user.answerDialog(ASSIGNPARTS_DIALOG, [&](kwbtest::Dialog& d) {
        d.select(ASSIGNPARTS_IDC_UNASSIGNED, "0.TESTX");
        d.click(ASSIGNPARTS_IDC_ADD_CANDIDATE);
        d.ok();
    });
    EXPECT_EQ(run(c), 1);
    EXPECT_EQ(names(c, false).size(), 2u);
}

TEST_F(AssignPartsTest, AHostWithoutTheFeatureLevelRefusesOKWithTheUpdateWarning)
{
    proc();
    tagHCHPID* c = chpid(0x20, 3, {0}, {1});
    ready();
    kwbtest::HostSession old;
    old.start(1, 0, 0);
    ASSERT_NE(hi_rhomSupports(ASSIGNPARTS_HOST_LEVEL), 0);
    user.answerDialog(ASSIGNPARTS_DIALOG, [&](kwbtest::Dialog& d) {
        std::string text = RingString(MSGID_FUNCTION_IN_KWB_THAT_YOU);
        text.replace(text.find("%s"), 2, " (OA20484)");
        user.answerBox(IDOK, kwbtest::BoxMatch{text, std::nullopt, MB_OK | MB_ICONEXCLAMATION});
        d.ok();
        d.cancel();
    });
    EXPECT_EQ(run(c), 0);
    EXPECT_EQ(main_showHostUpdateRequired(3096, nullptr, ""), 0) << "no box for another message";
}

TEST_F(AssignPartsTest, InTheCallersUnitTheDialogEndsNothingAndTheCallersBackoutRestoresTheStore)
{
    proc();
    tagHCHPID* c = chpid(0x20, 3, {0}, {1});
    ready();
    // Laid out as after a load, so that the backout's rebuild moves no
    // channel subsystem box that was never placed.
    uow_start(__FILE_NAME__, __LINE__);
    uow_markForBuild();
    uow_end("layout");
    dropUnits();
    const std::string before = undoText();
    expectStoreUnchanged([&] {
        ASSERT_TRUE(uow_start(__FILE_NAME__, __LINE__));
        user.answerDialog(ASSIGNPARTS_DIALOG, [&](kwbtest::Dialog& d) {
            d.select(ASSIGNPARTS_IDC_UNASSIGNED, "1.PRODC");
            d.click(ASSIGNPARTS_IDC_ADD_ACCESS);
            user.answerBox(IDYES, box(RingString(MSGID_YOU_SPECIFIED_SHARED_AS_CHPID)));
            d.ok();
        });
        EXPECT_EQ(run(c, 0), 1);
        EXPECT_EQ(c->ulAccessMode, CHPID_ACCESS_SPAN);
        EXPECT_FALSE(undo_inProgressIsEmpty()) << "the unit is still the caller's";
        uow_backout();
    });
    EXPECT_EQ(undoText(), before);
}

TEST_F(AssignPartsTest, NoToTheModeChangeChangesNothing)
{
    proc();
    tagHCHPID* c = chpid(0x20, 3, {0}, {1});
    ready();
    expectStoreUnchanged([&] {
        user.answerDialog(ASSIGNPARTS_DIALOG, [&](kwbtest::Dialog& d) {
            d.select(ASSIGNPARTS_IDC_UNASSIGNED, "1.PRODC");
            d.click(ASSIGNPARTS_IDC_ADD_ACCESS);
            user.answerBox(IDNO, box(RingString(MSGID_YOU_SPECIFIED_SHARED_AS_CHPID)));
            d.ok();
            d.cancel();
        });
        EXPECT_EQ(run(c), 0);
    });
    EXPECT_EQ(sent(HRB_SET), 0u);
}

TEST_F(AssignPartsTest, ASpannedChpidLeftWithOneChannelSubsystemBecomesSharedAfterYes)
{
    proc();
    tagHCHPID* c = chpid(0x20, CHPID_ACCESS_SPAN, {0}, {}, kSpannable, 0, 0xC0);
    tagHCHPID* second = chpid(0x20, CHPID_ACCESS_SPAN, {2}, {}, kSpannable, 1, 0xC0);
    c->ulSpannedCount = second->ulSpannedCount = 2;
    ready();
    user.answerDialog(ASSIGNPARTS_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(items(d, ASSIGNPARTS_IDC_ACCESS), Strings({"0.PRODB", "1.PRODC"}));
        d.select(ASSIGNPARTS_IDC_ACCESS, "1.PRODC");
        d.click(ASSIGNPARTS_IDC_REMOVE_ACCESS);
        user.answerBox(IDYES, box(RingString(MSGID_YOU_SPECIFIED_SPANNED_AS_CHPID)));
        d.ok();
    });
    EXPECT_EQ(run(c), 1);
    EXPECT_EQ(c->ulAccessMode, CHPID_ACCESS_SHR);
    EXPECT_EQ(c->bCssMask, 0);
    EXPECT_NE(HChpid_instanceInCSS(c, 1), second) << "the instance in CSS 1 went";
    EXPECT_EQ(sent(HRB_SET, HRB_CHPID), 1u);
}

TEST_F(AssignPartsTest, ChpidsHaveTheSameAssignmentsWhenModeTypeMaskAndListsAgree)
{
    proc();
    tagHCHPID* a = chpid(0x20, 3, {0}, {1});
    tagHCHPID* same = chpid(0x21, 3, {0}, {1});
    tagHCHPID* otherAccess = chpid(0x22, 3, {1}, {1});
    tagHCHPID* otherMode = chpid(0x23, 2, {0}, {1});
    tagHCHPID* s1 = chpid(0x30, CHPID_ACCESS_SPAN, {0}, {}, kSpannable, 0, 0xC0);
    chpid(0x30, CHPID_ACCESS_SPAN, {2}, {}, kSpannable, 1, 0xC0);
    tagHCHPID* s2 = chpid(0x31, CHPID_ACCESS_SPAN, {0}, {}, kSpannable, 0, 0xC0);
    chpid(0x31, CHPID_ACCESS_SPAN, {3}, {}, kSpannable, 1, 0xC0);
    tagHCHPID* s3 = chpid(0x32, CHPID_ACCESS_SPAN, {0}, {}, kSpannable, 0, 0xC0);
    chpid(0x32, CHPID_ACCESS_SPAN, {2}, {}, kSpannable, 1, 0xC0);
    ready();
    const struct {
        std::vector<tagHCHPID*> group;
        int32_t same;
    } cases[] = {
        {{a, same}, 1}, {{a}, 1}, {{a, otherAccess}, 0}, {{a, otherMode}, 0}, {{s1, s3}, 1}, {{s1, s2}, 0},
    };
    for (const auto& c : cases) {
        std::vector<tagHCHPID*> group = c.group;
        EXPECT_EQ(chpid_haveSameAssignments(group.data(), static_cast<int32_t>(group.size())), c.same)
            << std::hex << group.back()->ulChpid;
    }
}

// A host failure at any request of the apply: the unit of work its own or
// the caller's is backed out, the store as before OK, the error shown once.
// P2's shared CNC CHPID 40, which PRODB and TESTB use, in a serial CTC
// connection with its dedicated CTC CHPID 41: each side addressing the other
// through a CTC control unit.
class CtcAssignPartsTest : public AssignPartsTest {
protected:
    tagHCHPID* ctcConnectedCnc(bool xmp)
    {
        proc(xmp);
        tagHCHPID* cnc = chpid(0x40, 3, {0, 1}, {}, kCNC);
        tagHCHPID* ctc = chpid(0x41, 1, {0}, {}, 4);
        subsystp_createDefault();
        EXPECT_TRUE(path_connectSCTCPath(ctc->lpPath, cnc->lpPath));
        tagSUBSYSTYPE* type = subsystp_saveNew();
        std::strcpy(type->szUnitType, "SCTC");
        tagSEGMENT* segment =
            segment_createInController(controller_createInSubsystem(subsystem_saveNew(type), "C", "S"), "SEG");
        uint32_t number = 0x4000;
        for (tagHCHPID* side : {ctc, cnc}) {
            tagHCU* cu = model.cu(number++, "SCTC");
            HCu_bindToCtrlUnit(cu, ctrlunit_createInSegment(segment));
            model.cuProc(cu, proc_, 0)->ulCuAddr = 0;
            model.cuChpid(cu, side);
        }
        ready();
        SCTC_init();
        EXPECT_TRUE(bChpidParticipatesInCTCConnection(cnc));
        return cnc;
    }
    void TearDown() override
    {
        SCTC_init();
        AssignPartsTest::TearDown();
    }
    // OK with TESTB taken out of the CNC CHPID's access list: refused with
    // the text, before any request reaches the host.
    void expectRefusal(tagHCHPID* cnc, const std::string& text)
    {
        user.answerDialog(ASSIGNPARTS_DIALOG, [&](kwbtest::Dialog& d) {
            d.select(ASSIGNPARTS_IDC_ACCESS, xmpItem_ ? "0.TESTB" : "TESTB");
            d.click(ASSIGNPARTS_IDC_REMOVE_ACCESS);
            user.answerBox(IDOK, box(text));
            d.ok();
            EXPECT_EQ(items(d, ASSIGNPARTS_IDC_UNASSIGNED), Strings{xmpItem_ ? "0.TESTB" : "TESTB"})
                << "the lists kept";
            d.cancel();
        });
        expectStoreUnchanged([&] { EXPECT_EQ(run(cnc), 0); });
        EXPECT_EQ(requestedFunctions(), std::vector<uint32_t>{}) << "nothing asked of the host";
    }
    bool xmpItem_ = true;
};

TEST_F(CtcAssignPartsTest, RemovingAPartitionACtcConnectionNeedsIsRefusedOnAnXmpProcessorWithItsChannelSubsystem)
{
    tagHCHPID* cnc = ctcConnectedCnc(true);
    expectRefusal(cnc,
                  "Removing access to partition TESTB of channel subsystem 0 of CHPID P2.0.40 effects at least one "
                  "CTC connection. Modify the CTC connection(s) using the 'CTC Connections' dialog first before "
                  "you remove access to the selected partition.");
}

TEST_F(CtcAssignPartsTest, RemovingAPartitionACtcConnectionNeedsIsRefusedOnAProcessorOfOneChannelSubsystem)
{
    xmpItem_ = false;
    tagHCHPID* cnc = ctcConnectedCnc(false);
    expectRefusal(cnc, "Removing access to partition TESTB of CHPID P2.40 effects at least one CTC connection. Modify "
                       "the CTC connection(s) using the 'CTC Connections' dialog first before you remove access to the "
                       "selected partition.");
}

// P2's shared CHPID 20 of channel subsystem 0, coupled to its CHPID 21,
// with the coupling facility's partition PRODB in its access list.
TEST_F(AssignPartsTest, AChannelSubsystemChangeOfACoupledChpidIsRefusedWhereItMovesTheCfPartitionElseAsked)
{
    proc();
    std::strcpy(part(0)->szUsage, "CF");
    tagHCHPID* c = chpid(0x20, 3, {0}, {});
    tagHCHPID* partner = chpid(0x21, 3, {1}, {});
    c->lpHChpidCF = partner;
    partner->lpHChpidCF = c;
    ready();
    struct Case {
        const char* name;
        bool keepsProdb; // the CF partition stays in the lists
    };
    for (const Case& t : {Case{"the CF partition left behind", false}, Case{"the CF partition kept", true}}) {
        SCOPED_TRACE(t.name);
        host().server().clearLog();
        user.answerDialog(ASSIGNPARTS_DIALOG, [&](kwbtest::Dialog& d) {
            if (!t.keepsProdb) {
                d.select(ASSIGNPARTS_IDC_ACCESS, "0.PRODB");
                d.click(ASSIGNPARTS_IDC_REMOVE_ACCESS);
            }
            d.select(ASSIGNPARTS_IDC_UNASSIGNED, "1.PRODC");
            d.click(ASSIGNPARTS_IDC_ADD_ACCESS);
            if (t.keepsProdb) {
                user.answerBox(IDNO, kwbtest::BoxMatch{RingString(MSGID_REMOVING_LAST_OR_ADDING_FIRST), std::nullopt,
                                                       MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2});
            } else {
                // Channel subsystem 0 left without partitions: asked first.
                user.answerBox(IDYES);
            }
            d.ok();
            d.cancel();
        });
        diClearHIErrorLog();
        expectStoreUnchanged([&] { EXPECT_EQ(run(c), 0); });
        EXPECT_EQ(requestedFunctions(), std::vector<uint32_t>{}) << "nothing asked of the host";
        // The refusal is shown as the host's message TXWG484 would be.
        const std::vector<DiHIErrorCall>& shown = diDisplayHIErrorLog();
        ASSERT_EQ(shown.size(), t.keepsProdb ? 0u : 1u);
        if (!t.keepsProdb) {
            EXPECT_EQ(shown[0].code, 20484u);
        }
    }
}

TEST_F(AssignPartsTest, AHostFailureAtEveryRequestOfTheApplyIsBackedOut)
{
    proc();
    tagHCHPID* c = chpid(0x20, 3, {0}, {1});
    ready();
    auto span = [&](bool failing) {
        user.answerDialog(ASSIGNPARTS_DIALOG, [&, failing](kwbtest::Dialog& d) {
            d.select(ASSIGNPARTS_IDC_UNASSIGNED, "1.PRODC");
            d.click(ASSIGNPARTS_IDC_ADD_ACCESS);
            user.answerBox(IDYES, box(RingString(MSGID_YOU_SPECIFIED_SHARED_AS_CHPID)));
            d.ok();
            if (failing) {
                EXPECT_EQ(diDisplayHIErrorLog().size(), 1u) << "the host error shown once";
                d.cancel();
            }
        });
    };
    // The requests of a good run, backed out by its caller as each failed
    // run is, once a first one has opened the host's change.
    for (int round = 0; round < 2; ++round) {
        host().server().clearLog();
        ASSERT_TRUE(uow_start(__FILE_NAME__, __LINE__));
        span(false);
        ASSERT_EQ(run(c, 0), 1);
        uow_backout();
    }
    const std::vector<uint32_t> functions = requestedFunctions();
    ASSERT_FALSE(functions.empty());
    for (int32_t ownUnit : {1, 0}) {
        SCOPED_TRACE(ownUnit ? "own unit" : "caller's unit");
        failEachOf(functions, [&](size_t) {
            expectStoreUnchanged([&] {
                if (!ownUnit) {
                    ASSERT_TRUE(uow_start(__FILE_NAME__, __LINE__));
                }
                span(true);
                EXPECT_EQ(run(c, ownUnit), 0);
                if (!ownUnit)
                    uow_backout();
            });
            EXPECT_TRUE(undo_inProgressIsEmpty()) << "no unit left open";
        });
    }
}

} // namespace
} // namespace maintest
