// The Assign Partitions dialog against the HOM server stand-in in-process:
// the items and texts of its lists across channel subsystems, the moves and
// button states, the refusals of OK with the lists kept, the CTC and
// coupling checks, the mode change of a CHPID that spans, the order of the
// host requests and connection calls, the unit of work of its own or the
// caller's, a host failure at every request backed out, a cable and a
// coupling connection moved to the instance in the lowest new channel
// subsystem, and a coupling partner the host no longer has.
#include "main/assignparts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <plat/controls.h>
#include <plat/msgbox.h>
#include <plat/wm.h>

#include "di/bind.h"
#include "di/conintf.h"
#include "di/connect.h"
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
#include "hi/hilink.h"
#include "hi/hpart.h"
#include "hi/rhhrb.h"
#include "hi/rhkey.h"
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
#include "support/cf_disconnect.h"
#include "support/fake_host.h"
#include "support/host_model.h"
#include "support/host_session.h"
#include "support/imt_text.h"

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
    // A run whose apply fails under the script, in the dialog's own unit or
    // in the caller's, which backs it out: the store as before, no unit
    // left open.
    void expectBackedOut(tagHCHPID* c, int32_t ownUnit, const std::function<void()>& script)
    {
        expectStoreUnchanged([&] {
            if (!ownUnit) {
                ASSERT_TRUE(uow_start(__FILE_NAME__, __LINE__));
            }
            script();
            EXPECT_EQ(run(c, ownUnit), 0);
            if (!ownUnit)
                uow_backout();
        });
        EXPECT_TRUE(undo_inProgressIsEmpty()) << "no unit left open";
    }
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

// The reserved names are never offered; a name of the full eight
// characters keeps them all behind its channel subsystem.
TEST_F(AssignPartsTest, ReservedPartitionsAreNeverOfferedAndAFullNameFillsItsItem)
{
    for (const bool xmp : {true, false}) {
        SCOPED_TRACE(xmp ? "XMP" : "SMP");
        proc(xmp);
        model.part(proc_, "*       ", 0, 3);
        model.part(proc_, "\xFFRESVD", 0, 4);
        model.part(proc_, "LONGNAM8", 0, 5);
        tagHCHPID* ch = chpid(0x20, CHPID_ACCESS_SHR, {0}, {});
        ready();
        user.answerDialog(ASSIGNPARTS_DIALOG, [&](kwbtest::Dialog& d) {
            EXPECT_EQ(items(d, ASSIGNPARTS_IDC_UNASSIGNED),
                      xmp ? Strings({"0.TESTB", "0.LONGNAM8", "1.PRODC", "1.TESTC"}) : Strings({"TESTB", "LONGNAM8"}));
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
        failEachOf(functions, [&](size_t) { expectBackedOut(c, ownUnit, [&] { span(true); }); });
    }
}

// A CHPID cabled to a control unit's interface that leaves the channel
// subsystem of the instance holding the cable: the cable moves to the
// instance in the lowest new channel subsystem before the old one goes.
TEST_F(AssignPartsTest, ACableOfAnInstanceThatGoesMovesToTheInstanceInTheLowestNewChannelSubsystem)
{
    proc();
    tagSUBSYSTYPE* type = subsystp_saveNew();
    std::strcpy(type->szUnitType, "3990");
    std::strcpy(type->szDevType, "3390-A");
    type->wClass = 1;
    tagCONTROLLER* controller = controller_createInSubsystem(subsystem_saveNew(type), "C", "S");
    tagCA* adapter = CA_addToSegment(segment_createInController(controller, "SEG"), "CA");
    struct Case {
        const char* name;
        tagHCHPID* first;     // the dialog's CHPID
        tagHCHPID* cabled;    // the instance with the cable
        Strings out, in;      // access items moved
        int32_t asked;        // the question answered Yes
        uint32_t cableEndsIn; // the channel subsystem of the instance that has it after OK
        tagCUINT* cuInt = nullptr;
    };
    // Shared CHPID 20 of CSS 0 moved to CSS 1; CHPID 30 spanned over CSS 0
    // and 1, its CSS-1 instance cabled, kept in CSS 0 alone.
    tagHCHPID* shared = chpid(0x20, CHPID_ACCESS_SHR, {0}, {});
    tagHCHPID* span0 = chpid(0x30, CHPID_ACCESS_SPAN, {1}, {}, kSpannable, 0, 0xC0);
    tagHCHPID* span1 = chpid(0x30, CHPID_ACCESS_SPAN, {3}, {}, kSpannable, 1, 0xC0);
    span0->ulSpannedCount = span1->ulSpannedCount = 2;
    Case cases[] = {
        {"shared CHPID moved to CSS 1",
         shared,
         shared,
         {"0.PRODB"},
         {"1.PRODC"},
         MSGID_NO_PARTITION_OF_CHANNEL_SUBSYSTEM,
         1},
        {"spanned CHPID kept in CSS 0", span0, span1, {"1.TESTC"}, {}, MSGID_YOU_SPECIFIED_SPANNED_AS_CHPID, 0},
    };
    for (Case& t : cases) {
        t.cuInt = cuInt_addToCA(adapter, t.first == shared ? "A" : "B", 0, INTTYPE_SERIAL);
        connectObjs(reinterpret_cast<tagHEADER*>(t.cuInt), &t.cabled->lpPath->hdr);
        ASSERT_TRUE(ConnectionInterface(t.cabled->lpPath).isConnected()) << t.name;
    }
    ready();
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        const uint32_t number = t.first->ulChpid;
        user.answerDialog(ASSIGNPARTS_DIALOG, [&](kwbtest::Dialog& d) {
            for (const std::string& item : t.out) {
                d.select(ASSIGNPARTS_IDC_ACCESS, item);
                d.click(ASSIGNPARTS_IDC_REMOVE_ACCESS);
            }
            for (const std::string& item : t.in) {
                d.select(ASSIGNPARTS_IDC_UNASSIGNED, item);
                d.click(ASSIGNPARTS_IDC_ADD_ACCESS);
            }
            user.answerBox(IDYES, t.asked == MSGID_NO_PARTITION_OF_CHANNEL_SUBSYSTEM ? kwbtest::BoxMatch{}
                                                                                     : box(RingString(t.asked)));
            d.ok();
        });
        ASSERT_EQ(run(t.first), 1);
        RHKey key;
        RHKey_chpid(key, proc_->szProcId, number, t.cableEndsIn);
        auto* holder = reinterpret_cast<tagHCHPID*>(HFind(key));
        ASSERT_NE(holder, nullptr);
        ASSERT_NE(holder->lpPath, nullptr);
        EXPECT_TRUE(ConnectionInterface(holder->lpPath).getLogicalConnection() == ConnectionInterface(t.cuInt))
            << "the cable on the instance that stays";
        RHKey_chpid(key, proc_->szProcId, number, 1 - t.cableEndsIn);
        EXPECT_EQ(HFind(key), nullptr) << "the old instance went";
    }
}

// P2's CF sender CHPID 20 coupled to its receiver 21 of channel subsystem
// 0, the host's side of the coupling at the call seam: the pair has no
// coupling control units, so a disconnect implies no deletion. The calls
// there and the requests that reach the stand-in server are kept in one
// log, in order.
class CoupledAssignPartsTest : public AssignPartsTest {
protected:
    void SetUp() override
    {
        AssignPartsTest::SetUp();
        proc();
        // The type that the linkage controller of a joined pair takes.
        subsystp_createDefault();
        fake.cfDisconnectInModel = kwbtest::unlinkCFPartners;
        fake.cfConnectInModel = [](const HiCFSide& source, const HiCFSide& destination) {
            return HObjs_link(source.chpid, destination.chpid);
        };
        fake.onCall = [this](const std::string& call) {
            calls_.emplace_back(host().server().requests().size(), call.substr(0, call.find('(')));
        };
        scope_ = std::make_unique<kwbtest::FakeHostScope>(fake);
    }
    void TearDown() override
    {
        scope_.reset();
        AssignPartsTest::TearDown();
    }
    // CHPID 20 (the sender), spanned or shared over the channel subsystems
    // with the access partitions of each (indexes of parts_; an empty list:
    // no instance there), coupled in channel subsystem `coupledIn` to the
    // shared receiver 21. The instance of the lowest channel subsystem.
    tagHCHPID* coupledSender(const std::vector<std::vector<size_t>>& access, uint32_t coupledIn)
    {
        uint8_t mask = 0;
        for (uint32_t css = 0; css < access.size(); ++css)
            mask |= access[css].empty() ? 0 : static_cast<uint8_t>(0x80u >> css);
        const auto count = static_cast<uint32_t>(std::popcount(mask));
        for (uint32_t css = 0; css < access.size(); ++css)
            if (!access[css].empty())
                chpid(0x20, count > 1 ? CHPID_ACCESS_SPAN : CHPID_ACCESS_SHR, access[css], {}, kwbtest::CHPID_CFS, css,
                      count > 1 ? mask : 0)
                    ->ulSpannedCount = count > 1 ? count : 0;
        receiver_ = chpid(0x21, CHPID_ACCESS_SHR, {1}, {}, kwbtest::CHPID_CFR);
        sender(coupledIn)->lpHChpidCF = receiver_;
        receiver_->lpHChpidCF = sender(coupledIn);
        for (uint32_t css = 0; css < access.size(); ++css)
            if (tagHCHPID* first = sender(css))
                return first;
        return nullptr;
    }
    // The sender's record of the channel subsystem, found by key.
    tagHCHPID* sender(uint32_t css) const
    {
        RHKey key;
        RHKey_chpid(key, proc_->szProcId, 0x20, css);
        return reinterpret_cast<tagHCHPID*>(HFind(key));
    }
    // The built model is the user's; the logs start empty.
    void readyLogged()
    {
        ready();
        clearLogs();
    }
    void clearLogs()
    {
        host().server().clearLog();
        fake.clearLog();
        calls_.clear();
    }
    // The coupling calls (without their arguments) and the host's changes
    // ("request F/O", its queries left out) since the logs were cleared, in
    // order.
    std::vector<std::string> order()
    {
        std::vector<std::string> out;
        const std::vector<HomLoggedRequest>& requests = host().server().requests();
        size_t next = 0;
        for (size_t i = 0; i <= requests.size(); ++i) {
            for (; next < calls_.size() && calls_[next].first == i; ++next)
                out.push_back(calls_[next].second);
            if (i < requests.size() && requests[i].object != HRB_UPKO && requests[i].function != HRB_QUERY)
                out.push_back(request(requests[i].function, requests[i].object));
        }
        return out;
    }
    static std::string request(uint32_t function, uint32_t object)
    {
        return "request " + std::to_string(function) + "/" + std::to_string(object);
    }
    // Moves access partitions by their item texts: out of the list, then
    // into it.
    static void moveAccess(kwbtest::Dialog& d, const Strings& out, const Strings& in)
    {
        for (const std::string& item : out) {
            d.select(ASSIGNPARTS_IDC_ACCESS, item);
            d.click(ASSIGNPARTS_IDC_REMOVE_ACCESS);
        }
        for (const std::string& item : in) {
            d.select(ASSIGNPARTS_IDC_UNASSIGNED, item);
            d.click(ASSIGNPARTS_IDC_ADD_ACCESS);
        }
    }

    kwbtest::FakeHost fake;
    tagHCHPID* receiver_ = nullptr;

private:
    std::unique_ptr<kwbtest::FakeHostScope> scope_;
    // Each coupling call with the number of host requests before it.
    std::vector<std::pair<size_t, std::string>> calls_;
};

// A partner whose record says it spans channel subsystems 0 and 1 while
// the host has its instance in 1 alone: the connection cannot be made again
// where it was broken off, and the apply is backed out with its reason.
TEST_F(CoupledAssignPartsTest, APartnerInstanceTheHostNoLongerHasFailsTheApplyAndIsBackedOut)
{
    tagHCHPID* first = chpid(0x20, CHPID_ACCESS_SHR, {0}, {}, kwbtest::CHPID_CFS);
    tagHCHPID* partner = chpid(0x21, CHPID_ACCESS_SPAN, {2}, {}, kwbtest::CHPID_CFR, 1, 0xC0);
    first->lpHChpidCF = partner;
    partner->lpHChpidCF = first;
    readyLogged();
    expectStoreUnchanged([&] {
        user.answerDialog(ASSIGNPARTS_DIALOG, [&](kwbtest::Dialog& d) {
            moveAccess(d, {}, {"1.PRODC"});
            user.answerBox(IDYES, box(RingString(MSGID_REMOVING_LAST_OR_ADDING_FIRST)));
            user.answerBox(IDYES, box(RingString(MSGID_YOU_SPECIFIED_SHARED_AS_CHPID)));
            user.answerBox(IDOK,
                           kwbtest::BoxMatch{"The coupling partner P2.0.21 of the CHPID is no longer defined. The "
                                             "partition assignments were not changed.",
                                             std::nullopt, MB_OK | MB_ICONERROR});
            d.ok();
            EXPECT_EQ(user.pending(), 0u) << "the reason shown";
            EXPECT_EQ(items(d, ASSIGNPARTS_IDC_ACCESS), Strings({"0.PRODB", "1.PRODC"})) << "the lists kept";
            d.cancel();
        });
        EXPECT_EQ(run(first), 0);
    });
    EXPECT_TRUE(undo_inProgressIsEmpty()) << "no unit left open";
    EXPECT_NE(kwbtest::imtText().find("coupling partner P2.0.21 not found"), std::string::npos);
    EXPECT_EQ(order(), (Strings{"hiCFDisconnect", request(HRB_SET, HRB_CHPID)})) << "no connect tried";
}

// A change of the coupled sender's channel subsystems.
struct CouplingMove {
    const char* name;
    std::vector<std::vector<size_t>> access; // per channel subsystem
    uint32_t coupledIn;
    Strings out, in;            // the access items moved
    std::vector<int32_t> asked; // the questions answered Yes, in order
    uint32_t madeIn;            // the instance coupled after OK
    bool deletes;               // an instance goes
};

class CouplingMoveTest : public CoupledAssignPartsTest, public testing::WithParamInterface<CouplingMove> {
protected:
    // The dialog's script: the partitions moved, the questions answered
    // Yes, OK; failing, the error shown and the dialog cancelled.
    void moveOnOK(bool failing = false)
    {
        const CouplingMove& t = GetParam();
        user.answerDialog(ASSIGNPARTS_DIALOG, [&, failing](kwbtest::Dialog& d) {
            moveAccess(d, t.out, t.in);
            for (int32_t id : t.asked)
                user.answerBox(IDYES, id == MSGID_NO_PARTITION_OF_CHANNEL_SUBSYSTEM ? kwbtest::BoxMatch{}
                                                                                    : box(RingString(id)));
            // The host's error, in a box with the coupling's host side at
            // the call seam; a second box would find nothing scripted.
            if (failing)
                user.answerBox(IDOK);
            d.ok();
            if (failing) {
                EXPECT_EQ(user.pending(), 0u) << "the host error shown";
                d.cancel();
            }
        });
    }
};

// The connection is broken off the old instance before anything reaches
// the host, the lists are set, the instances no longer used go, and the
// connection is made again on the instance in the lowest new channel
// subsystem: the one that stays, or the one the CHPID moves to.
TEST_P(CouplingMoveTest, TheCouplingIsBrokenFirstAndMadeAgainOnTheInstanceInTheLowestNewChannelSubsystem)
{
    const CouplingMove& t = GetParam();
    tagHCHPID* first = coupledSender(t.access, t.coupledIn);
    readyLogged();
    moveOnOK();
    ASSERT_EQ(run(first), 1);
    tagHCHPID* coupled = sender(t.madeIn);
    ASSERT_NE(coupled, nullptr);
    EXPECT_EQ(coupled->lpHChpidCF, receiver_);
    EXPECT_EQ(receiver_->lpHChpidCF, coupled);
    Strings expected = {"hiCFDisconnect", request(HRB_SET, HRB_CHPID)};
    if (t.deletes)
        expected.push_back("hiDel");
    expected.push_back("HiCFConnectionInfo_connect");
    EXPECT_EQ(order(), expected);
    // The sender is the request's source; neither end has a control unit
    // or devices to keep.
    EXPECT_EQ(fake.logOf({"HiCFConnectionInfo_connect"}),
              Strings{"HiCFConnectionInfo_connect(0x20,0x21,0x0,0xFFFF,0x0,0x0,0xFFFF,0x0,0x0)"});
    EXPECT_EQ(undoText(), "Undo changes to Partition assignments\tAlt+Backspace");
}

// Every host request and every call of the coupling's host side fails in
// turn: the apply is backed out, by the dialog in its own unit or by the
// caller in the caller's, and the error is shown once.
TEST_P(CouplingMoveTest, AFailureAtEveryRequestOrCouplingCallIsBackedOut)
{
    tagHCHPID* first = coupledSender(GetParam().access, GetParam().coupledIn);
    readyLogged();
    // A good run, backed out by its caller: the requests and calls that
    // the rounds fail.
    ASSERT_TRUE(uow_start(__FILE_NAME__, __LINE__));
    moveOnOK();
    ASSERT_EQ(run(first, 0), 1);
    uow_backout();
    // The host's changes; the read of the processors' support levels,
    // which the host layer answers with its defaults when it fails, is
    // left out.
    std::vector<uint32_t> functions = requestedFunctions();
    std::erase(functions, HRB_QUERY);
    Strings couplingCalls;
    for (const std::string& line : fake.logOf({"hiCFDisconnect", "hiDel", "HiCFConnectionInfo_connect"}))
        couplingCalls.push_back(line.substr(0, line.find('(')));
    ASSERT_FALSE(functions.empty());
    ASSERT_FALSE(couplingCalls.empty());
    for (int32_t ownUnit : {1, 0}) {
        SCOPED_TRACE(ownUnit ? "own unit" : "caller's unit");
        auto round = [&] { expectBackedOut(first, ownUnit, [&] { moveOnOK(true); }); };
        failEachOf(functions, [&](size_t) { round(); });
        for (size_t k = 0; k < couplingCalls.size(); ++k) {
            const std::string& name = couplingCalls[k];
            SCOPED_TRACE(name);
            diClearHIErrorLog();
            const auto before = std::count(couplingCalls.begin(), couplingCalls.begin() + static_cast<long>(k), name);
            fake.script(name, fake.calls(name) + static_cast<int32_t>(before) + 1, kwbtest::FakeHost::kAbsent);
            round();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Moves, CouplingMoveTest,
    testing::Values(CouplingMove{"SharedInCss0SpannedIntoCss1",
                                 {{0}, {}},
                                 0,
                                 {},
                                 {"1.PRODC"},
                                 {MSGID_REMOVING_LAST_OR_ADDING_FIRST, MSGID_YOU_SPECIFIED_SHARED_AS_CHPID},
                                 0,
                                 false},
                    CouplingMove{"SpannedMovedIntoCss1Alone",
                                 {{0}, {2}},
                                 0,
                                 {"0.PRODB"},
                                 {},
                                 {MSGID_NO_PARTITION_OF_CHANNEL_SUBSYSTEM, MSGID_REMOVING_LAST_OR_ADDING_FIRST,
                                  MSGID_YOU_SPECIFIED_SPANNED_AS_CHPID},
                                 1,
                                 true},
                    CouplingMove{"SpannedCoupledInCss1KeptInCss0Alone",
                                 {{0}, {2}},
                                 1,
                                 {"1.PRODC"},
                                 {},
                                 {MSGID_REMOVING_LAST_OR_ADDING_FIRST, MSGID_YOU_SPECIFIED_SPANNED_AS_CHPID},
                                 0,
                                 true}),
    [](const testing::TestParamInfo<CouplingMove>& info) { return std::string(info.param.name); });

} // namespace
} // namespace maintest
