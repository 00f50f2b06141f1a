// "Update CHPID Access and Candidate Lists" against the HOM server stand-in
// in-process: the CHPIDs a partition may join and their cells, the moves
// of the three buttons, the rules checked before anything is sent, the
// last partition of a channel subsystem on a spanned CHPID, the request
// shapes with and without the one request of a partition, and a host
// failure at every request backed out by the caller.
#include "main/partlists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/msgbox.h>
#include <plat/wm.h>

#include "di/bind.h"
#include "di/find.h"
#include "di/hitext.h"
#include "di/join2.h"
#include "di/machine.h"
#include "di/newdel.h"
#include "di/objname.h"
#include "di/subsystp.h"
#include "di/view.h"
#include "hi/hchpid.h"
#include "hi/hifind.h"
#include "hi/hiframe.h"
#include "hi/hilink.h"
#include "hi/hpart.h"
#include "hi/hproc.h"
#include "hi/rhhrb.h"
#include "hostdlg_fixture.h"
#include "main/assignparts.h"
#include "main/listview.h"
#include "main/uow.h"
#include "objs/calllog.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/obuhcp.h"
#include "objs/oclcpp.h"
#include "objs/undo.h"
#include "support/cf_disconnect.h"
#include "support/fake_host.h"
#include "support/host_model.h"
#include "support/host_session.h"

namespace maintest {
namespace {

using Strings = std::vector<std::string>;

constexpr uint32_t kListsType = 26;
// One bit of the host's features; withoutOneRequest passes the complement, 0xFFFFFBFF, so that
// this bit alone is off.
constexpr uint32_t kFeature25 = 0x400;

// One processor, P2, with two partitions in each of two channel subsystems. A test adds its
// CHPIDs, calls ready, queues what the user will answer and then calls run. Answers have to be
// queued beforehand, because the dialog runs inside the call that opens it.
class PartListsTest : public HostDialogTest {
protected:
    void SetUp() override
    {
        HostDialogTest::SetUp();
        hifind_resetLookupTables();
        uow_startNull(__FILE_NAME__, __LINE__);
        proc_ = model.proc("P2", true);
        std::vector<tagHCS*> csses{model.cs(proc_, 0), model.cs(proc_, 1)};
        // The tests name partitions by their index here: 0 and 1 are LPA and LPB in CSS 0, 2 and 3
        // are LPC and LPD in CSS 1. A new partition belongs at the end, or the indexes in the
        // tests shift.
        parts_ = {model.part(proc_, "LPA", 0, 1), model.part(proc_, "LPB", 0, 2), model.part(proc_, "LPC", 1, 1),
                  model.part(proc_, "LPD", 1, 2)};
        for (tagHCS* cs : csses)
            HCS_bindToNewPCS(cs);
        HProc_bindToMachine(proc_, machine_saveNew(MACHINE_STYLE_CORVELL, "M2"));
        setCurrentView(proc_);
    }
    void TearDown() override
    {
        dropUnits();
        hifind_resetLookupTables();
        HostDialogTest::TearDown();
    }
    // Closes the building phase. The unit open since SetUp ends, a second one marked for build
    // runs, and both are dropped. The logs are cleared last, so that the checks count only what
    // the dialog asks of the host. Hand-built objects belong before this call.
    void ready()
    {
        uow_end("");
        dropUnits();
        uow_start(__FILE_NAME__, __LINE__);
        uow_markForBuild();
        uow_end("layout");
        dropUnits();
        hifind_resetLookupTables();
        host().server().clearLog();
        calllog_clear();
        diClearHIErrorLog();
    }
    tagHPART* part(size_t i) const { return parts_.at(i); }
    tagHCP* css(uint32_t id) const { return HProc_getHCP(proc_, id); }
    // access and candidate hold indexes into parts_, so {1}, {0} puts LPB in the access list (2
    // below) and LPA in the candidate list (1 below). Inside this helper css is the number of the
    // channel subsystem and hides the method of the same name.
    tagHCHPID* chpid(uint32_t number, uint32_t mode, std::vector<size_t> access, std::vector<size_t> candidate,
                     uint32_t css = 0, uint8_t mask = 0, bool managed = false, uint32_t type = kListsType)
    {
        tagHCHPID* c = model.chpid(proc_, number, css, type, mode, mask, managed);
        for (size_t i : access)
            model.chpidPart(c, part(i), 2);
        for (size_t i : candidate)
            model.chpidPart(c, part(i), 1);
        HChpid_bindToMachine(c, HChpid_machine(c), false);
        return c;
    }
    // A CHPID spanned into CSS 0 and 1, its instances with these lists.
    tagHCHPID* spanned(uint32_t number, std::vector<size_t> access0, std::vector<size_t> access1,
                       uint32_t type = kListsType)
    {
        // The mask has one bit per channel subsystem from the top, 0x80 for CSS 0 and 0x40 for CSS
        // 1, hence 0xC0 on both instances. They share the number but are two objects, and both
        // carry the span count of 2. CSS 0's instance is returned; HChpid_instanceInCSS finds the
        // other.
        tagHCHPID* c = chpid(number, CHPID_ACCESS_SPAN, access0, {}, 0, 0xC0, false, type);
        tagHCHPID* second = chpid(number, CHPID_ACCESS_SPAN, access1, {}, 1, 0xC0, false, type);
        c->ulSpannedCount = second->ulSpannedCount = 2;
        return c;
    }
    // The dialog for a partition inside a unit of the test, which ends it
    // after OK and backs it out otherwise.
    bool run(tagHPART* p, bool keep = true)
    {
        // With keep false even an accepted dialog is backed out, so that a test can measure a good
        // run and start again from the same store.
        EXPECT_TRUE(uow_start(__FILE_NAME__, __LINE__));
        const bool ok = macpart_updateChpidAccessCandLists(window(), css(p->ulCssId), p);
        // Taken before the unit ends, as ending it or backing it out may ask the host for more,
        // which does not belong to the dialog's requests.
        functions_ = requestedFunctions();
        if (ok && keep)
            EXPECT_TRUE(uow_end("lists"));
        else
            uow_backout();
        return ok;
    }
    static ListView* view(kwbtest::Dialog& d)
    {
        return dynamic_cast<ListView*>(WinControl::fromHwnd(d.item(PARTLISTS_IDC_LIST)));
    }
    static Strings row(kwbtest::Dialog& d, int r)
    {
        Strings cells;
        for (int column = 0; column < 5; ++column) {
            // fetchCellText leaves its text in the list, where getNotifyText reads it, so a cell
            // is copied into a string before the next one is fetched. Columns 3 and 4 are the
            // access and the candidate list, the two that the buttons change.
            view(d)->fetchCellText(r, column);
            cells.emplace_back(view(d)->getNotifyText());
        }
        return cells;
    }
    // The cells after the CHPID's, whose text is its path's name.
    static Strings rowTail(kwbtest::Dialog& d, int r)
    {
        Strings cells = row(d, r);
        cells.erase(cells.begin());
        return cells;
    }
    static kwbtest::BoxMatch info(const std::string& text)
    {
        return kwbtest::BoxMatch{text, std::nullopt, MB_OK | MB_ICONINFORMATION};
    }
    static kwbtest::BoxMatch warning(const std::string& text)
    {
        return kwbtest::BoxMatch{text, std::nullopt, MB_OKCANCEL | MB_ICONEXCLAMATION};
    }
    // The names come in the order of the set, and the tests compare that order too: LPA added to a
    // CHPID that had LPB reads LPB, LPA.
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
    // A host with every feature but the one request of a partition.
    void withoutOneRequest() { session_.start(2, 7, ~kFeature25); }

    kwbtest::HostModel model;
    kwbtest::HostSession session_;
    // The requests of the last run, before its unit ended.
    std::vector<uint32_t> functions_;
    tagHPROC* proc_ = nullptr;
    std::vector<tagHPART*> parts_;
};

// Five CHPIDs leave two rows. 20 has mode 1, 40 is managed and 18 belongs to CSS 1, so 10 and 30
// remain, in the order of their numbers although 30 was made first.
TEST_F(PartListsTest, TheSharedUnmanagedChpidsOfTheCssAreListedByNumberWithThePartitionsCells)
{
    tagHCHPID* c30 = chpid(0x30, CHPID_ACCESS_SHR, {0}, {});
    chpid(0x10, CHPID_ACCESS_SHR, {1}, {0});
    chpid(0x20, 1, {0}, {});
    chpid(0x40, CHPID_ACCESS_SHR, {0}, {}, 0, 0, true);
    chpid(0x18, CHPID_ACCESS_SHR, {2}, {}, 1);
    ready();
    user.answerDialog(PARTLISTS_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Update CHPID Access and Candidate Lists");
        EXPECT_EQ(d.text(PARTLISTS_IDC_PROMPT), "Select CHPID(s) that should be granted access to partition LPA.");
        ListView* list = view(d);
        ASSERT_NE(list, nullptr);
        const Strings titles{"CHPID", "Type", "Mode", "Access List", "Candidate List"};
        const int widths[] = {75, 36, 36, 60, 70};
        ASSERT_EQ(list->getColumnCount(), 5);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(list->getColumnTitle(i), titles[static_cast<size_t>(i)]);
            EXPECT_EQ(list->getColumnWidth(i), widths[i]);
        }
        ASSERT_EQ(list->getItemCount(), 2) << "neither dedicated, managed nor of the other CSS";
        EXPECT_EQ(list->getSelectionCount(), 2) << "every row selected";
        EXPECT_EQ(rowTail(d, 0), (Strings{HChpid_szType(c30), "SHR", "No", "Yes"})) << "10: LPA a candidate";
        EXPECT_EQ(rowTail(d, 1), (Strings{HChpid_szType(c30), "SHR", "Yes", "No"}));
        EXPECT_EQ(row(d, 1)[0], nameObjectBarTextPtr(HChpid_findPath(c30, HChpid_machine(c30))));
        EXPECT_TRUE(d.enabled(PARTLISTS_IDC_ACCESS));
        d.cancel();
    });
    expectStoreUnchanged([&] { EXPECT_FALSE(run(part(0))); });
    EXPECT_EQ(sent(HRB_SET), 0u);
}

// No answer is queued, so the dialog has to end by itself. The result is OK with nothing changed,
// so run ends its unit and does not back it out.
TEST_F(PartListsTest, WithoutAChpidToListTheDialogEndsAtOnceWithOK)
{
    chpid(0x20, 1, {0}, {});
    chpid(0x40, CHPID_ACCESS_SHR, {0}, {}, 0, 0, true);
    ready();
    EXPECT_TRUE(run(part(0)));
    EXPECT_EQ(sent(HRB_SET), 0u);
}

// Row 0 is CHPID 10 with LPA as a candidate, row 1 is CHPID 30 with LPA in the access list.
TEST_F(PartListsTest, TheButtonsMoveTheSelectedRowsAndNeedARowAndAHostAtLevel24)
{
    tagHCHPID* c10 = chpid(0x10, CHPID_ACCESS_SHR, {1}, {0});
    chpid(0x30, CHPID_ACCESS_SHR, {0}, {});
    ready();
    user.answerDialog(PARTLISTS_DIALOG, [&](kwbtest::Dialog& d) {
        view(d)->selectRows({0});
        d.click(PARTLISTS_IDC_ACCESS);
        EXPECT_EQ(rowTail(d, 0), (Strings{HChpid_szType(c10), "SHR", "Yes", "No"})) << "moved, not doubled";
        view(d)->selectRows({0, 1});
        d.click(PARTLISTS_IDC_CANDIDATE);
        EXPECT_EQ(row(d, 1)[3], "No");
        EXPECT_EQ(row(d, 1)[4], "Yes");
        // The selection outlasts a click, so Exclude works on the two rows chosen for the button
        // before.
        d.click(PARTLISTS_IDC_EXCLUDE);
        EXPECT_EQ(row(d, 0)[3] + row(d, 0)[4], "NoNo");
        view(d)->selectRows({});
        user.answerBox(IDOK,
                       kwbtest::BoxMatch{RingString(MSGID_NO_ITEM_IS_SELECTED), std::nullopt, MB_OK | MB_ICONHAND});
        d.click(PARTLISTS_IDC_EXCLUDE);
        d.cancel();
    });
    EXPECT_FALSE(run(part(0)));

    // A second session, for a host without this function. The first run was cancelled, so the
    // lists are again as built and row 0 has LPA as a candidate, which the check after the three
    // clicks relies on.
    kwbtest::HostSession old;
    old.start(1, 0, 0);
    user.answerDialog(PARTLISTS_DIALOG, [&](kwbtest::Dialog& d) {
        std::string text = RingString(MSGID_FUNCTION_IN_KWB_THAT_YOU);
        // Fills the message as the dialog is expected to show it. Without a %s in the catalog text
        // find would give npos, and replace would throw.
        text.replace(text.find("%s"), 2, ASSIGNPARTS_HOST_FIX_REPORT);
        for (int id : {PARTLISTS_IDC_ACCESS, PARTLISTS_IDC_CANDIDATE, PARTLISTS_IDC_EXCLUDE}) {
            user.answerBox(IDOK, kwbtest::BoxMatch{text, std::nullopt, MB_OK | MB_ICONEXCLAMATION});
            d.click(id);
        }
        EXPECT_EQ(row(d, 0)[4], "Yes") << "nothing moved";
        d.cancel();
    });
    EXPECT_FALSE(run(part(0)));
}

// The rules are checked for every CHPID before anything is sent; a refusal
// keeps the dialog with the lists as the user left them.
TEST_F(PartListsTest, TheRulesRefuseBeforeAnyRequestAndKeepTheDialog)
{
    tagHCHPID* rec = chpid(0x50, 2, {0}, {});
    tagHCHPID* recOther = chpid(0x51, 2, {1}, {});
    chpid(0x52, CHPID_ACCESS_SHR, {0}, {});
    ready();
    struct Case {
        const char* what;
        std::vector<int> rows;
        int button;
        std::string message;
    };
    // The rows are 50, 51 and 52. The first case gives LPA access to 51, which LPB already has, so
    // two partitions would hold a CHPID that allows one. The second takes LPA off 52 and leaves
    // both its lists empty; the message names it by processor, channel subsystem and number,
    // P2.0.52.
    const Case cases[] = {
        {"a second access partition on a reconfigurable CHPID",
         {1},
         PARTLISTS_IDC_ACCESS,
         RingString(MSGID_RECONFIGURABLE_CHPID_CANNOT_HAVE_MORE)},
        {"the only partition of a CHPID excluded",
         {2},
         PARTLISTS_IDC_EXCLUDE,
         RingStringFilled(MSGID_AT_LEAST_ONE_PARTITION_MUST_3286, "P2.0.52")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        user.answerDialog(PARTLISTS_DIALOG, [&](kwbtest::Dialog& d) {
            view(d)->selectRows(c.rows);
            d.click(c.button);
            // Queued only after the button: the click moves the row without objection, and the
            // rule speaks when OK is pressed.
            user.answerBox(IDOK, info(c.message));
            d.ok();
            EXPECT_EQ(sent(HRB_SET), 0u) << "nothing sent";
            d.cancel();
        });
        expectStoreUnchanged([&] { EXPECT_FALSE(run(part(0))); });
    }
    // A move from the access to the candidate list of a reconfigurable
    // CHPID passes.
    user.answerDialog(PARTLISTS_DIALOG, [&](kwbtest::Dialog& d) {
        // LPA leaves the access list of 50 empty but stays on it as a candidate, so the CHPID
        // still has a partition and the rule of the second case holds.
        view(d)->selectRows({0});
        d.click(PARTLISTS_IDC_CANDIDATE);
        d.ok();
    });
    EXPECT_TRUE(run(part(0)));
    EXPECT_EQ(names(rec, true), Strings{});
    EXPECT_EQ(names(rec, false), Strings{"LPA"});
    EXPECT_EQ(names(recOther, true), Strings{"LPB"}) << "untouched";
}

TEST_F(PartListsTest, TheLastPartitionOfACssOnASpannedChpidAsksAndTakesTheChpidOutOfThatCss)
{
    tagHCHPID* c = spanned(0x60, {0}, {2});
    tagHCHPID* second = HChpid_instanceInCSS(c, 1);
    ASSERT_NE(second, nullptr);
    ready();
    const std::string question =
        "Removing partition LPC from the access/candidate list of CHPID P2.1.60 leaves partitions from only one "
        "channel subsystem assigned. The CHPID mode will be changed from 'SPAN' to 'SHR'.";
    user.answerDialog(PARTLISTS_DIALOG, [&](kwbtest::Dialog& d) {
        // No row is selected by hand: the dialog for LPC lists one CHPID and opens with it
        // selected. LPC is alone on CSS 1's instance, so excluding it empties that side.
        d.click(PARTLISTS_IDC_EXCLUDE);
        user.answerBox(IDCANCEL, warning(question));
        d.ok();
        EXPECT_EQ(sent(HRB_SET), 0u);
        EXPECT_EQ(row(d, 0)[3], "No") << "the lists as the user left them";
        d.cancel();
    });
    expectStoreUnchanged([&] { EXPECT_FALSE(run(part(2))); });

    user.answerDialog(PARTLISTS_DIALOG, [&](kwbtest::Dialog& d) {
        d.click(PARTLISTS_IDC_EXCLUDE);
        user.answerBox(IDOK, warning(question));
        d.ok();
    });
    EXPECT_TRUE(run(part(2)));
    EXPECT_EQ(c->bCssMask, 0x80) << "CSS 0's instance spans CSS 1 no more";
    EXPECT_EQ(c->ulAccessMode, CHPID_ACCESS_SHR);
    EXPECT_EQ(names(c, true), Strings{"LPA"});
    EXPECT_EQ(second->lpPath, nullptr) << "CSS 1's instance lost its path";
}

// A coupling connection of the instance that leaves is a second question,
// asked before anything is sent.
TEST_F(PartListsTest, ACouplingConnectionOfTheLeavingInstanceIsAskedAboutToo)
{
    tagHCHPID* c = spanned(0x60, {0}, {2});
    tagHCHPID* second = HChpid_instanceInCSS(c, 1);
    tagHCHPID* partner = chpid(0x70, CHPID_ACCESS_SHR, {1}, {});
    // Both ends are set by hand, since each CHPID of a connection points to its partner.
    second->lpHChpidCF = partner;
    partner->lpHChpidCF = second;
    ready();
    user.answerDialog(PARTLISTS_DIALOG, [&](kwbtest::Dialog& d) {
        d.click(PARTLISTS_IDC_EXCLUDE);
        user.answerBox(IDOK, warning("Removing partition LPC from the access/candidate list of CHPID P2.1.60 leaves "
                                     "partitions from only one channel subsystem assigned. The CHPID mode will be "
                                     "changed from 'SPAN' to 'SHR'."));
        // Boxes are answered in the order they are queued, so this is the second one. Accepting
        // the first has sent nothing yet, and cancelling here drops the whole change.
        user.answerBox(IDCANCEL, warning("Removing the last partition LPC of channel subsystem 1 impacts CF "
                                         "connection (P2.1.60 <--> P2.0.70). The CF connection will be modified "
                                         "accordingly."));
        d.ok();
        EXPECT_EQ(sent(HRB_SET), 0u);
        d.cancel();
    });
    expectStoreUnchanged([&] { EXPECT_FALSE(run(part(2))); });
    EXPECT_EQ(second->lpHChpidCF, partner) << "the connection stands";
}

// Accepted, the connection is broken first, the lists are updated, the
// instance leaves channel subsystem 1, and the connection is made again on
// the instance in the lowest channel subsystem that stays.
TEST_F(PartListsTest, AnAcceptedCouplingChangeMakesTheConnectionAgainOnTheInstanceThatStays)
{
    tagHCHPID* c = spanned(0x60, {0}, {2}, kwbtest::CHPID_CFS);
    tagHCHPID* second = HChpid_instanceInCSS(c, 1);
    // Unlike in the test before, the connection is really made again here, so the two ends are
    // given the coupling types CHPID_CFS and CHPID_CFR in place of the default one.
    tagHCHPID* partner = chpid(0x70, CHPID_ACCESS_SHR, {1}, {}, 0, 0, false, kwbtest::CHPID_CFR);
    second->lpHChpidCF = partner;
    partner->lpHChpidCF = second;
    // The type that the linkage controller of a joined pair takes.
    subsystp_createDefault();
    ready();
    // The host's side of the coupling connection, at the call seam; the
    // pair has no coupling control units, so the disconnect implies no
    // deletion.
    kwbtest::FakeHost fake;
    fake.cfDisconnectInModel = kwbtest::unlinkCFPartners;
    fake.cfConnectInModel = [](const HiCFSide& source, const HiCFSide& destination) {
        return HObjs_link(source.chpid, destination.chpid);
    };
    // Installed after ready, so the fake's log holds only calls from the run below and can be
    // compared as a whole.
    kwbtest::FakeHostScope scope(fake);
    user.answerDialog(PARTLISTS_DIALOG, [&](kwbtest::Dialog& d) {
        d.click(PARTLISTS_IDC_EXCLUDE);
        user.answerBox(IDOK);
        user.answerBox(IDOK, warning("Removing the last partition LPC of channel subsystem 1 impacts CF "
                                     "connection (P2.1.60 <--> P2.0.70). The CF connection will be modified "
                                     "accordingly."));
        d.ok();
    });
    ASSERT_TRUE(run(part(2)));
    EXPECT_EQ(c->lpHChpidCF, partner) << "made again on CSS 0's instance";
    EXPECT_EQ(partner->lpHChpidCF, c);
    EXPECT_EQ(second->lpHChpidCF, nullptr);
    // Broken first, the instance of CSS 1 deleted after the update, made
    // again last, the sender (CSS 0's 60) as the source.
    EXPECT_EQ(fake.log(), (Strings{"hiCFDisconnect(0x60,0x70)", "hiDel(1,0x0)",
                                   "HiCFConnectionInfo_connect(0x60,0x70,0x0,0xFFFF,0x0,0x0,0xFFFF,0x0,0x0)"}));
    // The fake's log does not show the update of the lists, so it is looked for among the requests
    // that run kept.
    EXPECT_NE(std::find(functions_.begin(), functions_.end(), HRB_SET), functions_.end()) << "the lists' update";
}

// With the host's one request for a partition every change goes in it;
// without, one request per CHPID: the added access, the added candidate,
// then the removals.
TEST_F(PartListsTest, TheHostsFeatureChoosesOneRequestOrOnePerChpid)
{
    // LPA is not on 10, is a candidate on 20 and has access on 30 and 40. Access on rows 0 and 1
    // and Exclude on row 2 change three CHPIDs; 40 is left alone and costs no request, hence three
    // requests and not four.
    tagHCHPID* add = chpid(0x10, CHPID_ACCESS_SHR, {1}, {});
    tagHCHPID* move = chpid(0x20, CHPID_ACCESS_SHR, {1}, {0});
    tagHCHPID* off = chpid(0x30, CHPID_ACCESS_SHR, {0, 1}, {});
    tagHCHPID* kept = chpid(0x40, CHPID_ACCESS_SHR, {0, 1}, {});
    ready();
    // The host with the feature comes first, since withoutOneRequest starts a session that nothing
    // in this loop undoes.
    for (const bool one : {true, false}) {
        SCOPED_TRACE(one ? "one request" : "one per CHPID");
        if (!one)
            withoutOneRequest();
        host().server().clearLog();
        user.answerDialog(PARTLISTS_DIALOG, [&](kwbtest::Dialog& d) {
            view(d)->selectRows({0, 1});
            d.click(PARTLISTS_IDC_ACCESS);
            view(d)->selectRows({2});
            d.click(PARTLISTS_IDC_EXCLUDE);
            d.ok();
        });
        // The unit is handled here and not by run, because the lists have to be read while it is
        // still open. The backout at the end gives the second round the same lists to start from.
        ASSERT_TRUE(uow_start(__FILE_NAME__, __LINE__));
        EXPECT_TRUE(macpart_updateChpidAccessCandLists(window(), css(0), part(0)));
        EXPECT_EQ(sent(HRB_SET), one ? 1u : 3u);
        EXPECT_EQ(names(add, true), (Strings{"LPB", "LPA"}));
        EXPECT_EQ(names(move, true), (Strings{"LPB", "LPA"}));
        EXPECT_EQ(names(move, false), Strings{});
        EXPECT_EQ(names(off, true), Strings{"LPB"});
        EXPECT_EQ(names(kept, true), (Strings{"LPA", "LPB"})) << "a CHPID the partition stays on keeps it";
        uow_backout();
    }
}

TEST_F(PartListsTest, AHostFailureAtEveryRequestIsBackedOutByTheCaller)
{
    chpid(0x10, CHPID_ACCESS_SHR, {1}, {});
    chpid(0x30, CHPID_ACCESS_SHR, {0, 1}, {});
    ready();
    // Queues one dialog and returns; the dialog runs later, inside run. So failing is captured by
    // value, as the parameter is gone by then. LPA is added to 10 and taken off 30, so two CHPIDs
    // change.
    auto change = [&](bool failing) {
        user.answerDialog(PARTLISTS_DIALOG, [&, failing](kwbtest::Dialog& d) {
            view(d)->selectRows({0});
            d.click(PARTLISTS_IDC_ACCESS);
            view(d)->selectRows({1});
            d.click(PARTLISTS_IDC_EXCLUDE);
            d.ok();
            // No cancel follows, as it does after a refusal by the rules: a failed update is
            // expected to end the dialog with false.
            if (failing) {
                EXPECT_EQ(diDisplayHIErrorLog().size(), 1u) << "the host error shown once";
            }
        });
    };
    for (const bool one : {true, false}) {
        SCOPED_TRACE(one ? "one request" : "one per CHPID");
        if (!one)
            withoutOneRequest();
        host().server().clearLog();
        change(false);
        // A good run comes first, to learn which requests there are. With keep false it is backed
        // out, so that the failing runs start from the same store.
        ASSERT_TRUE(run(part(0), false));
        // A copy, since the failing runs below overwrite functions_.
        const std::vector<uint32_t> functions = functions_;
        ASSERT_FALSE(functions.empty());
        failEachOf(functions, [&](size_t) {
            expectStoreUnchanged([&] {
                change(true);
                EXPECT_FALSE(run(part(0)));
            });
            EXPECT_TRUE(undo_inProgressIsEmpty()) << "no unit left open";
        });
    }
}

} // namespace
} // namespace maintest
