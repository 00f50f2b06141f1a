// The physical mismatch resolution list over hand-made mismatch records:
// the rules that disable records, the rows it shows, the choice of a
// variant by a click on a cell, the cell colours, the columns, and OK with
// the master file's save copy around the apply (a stand-in answers for it).
#include "main/mismatch/mcflist.h"

#include <gtest/gtest.h>

#include <plat/controls.h>
#include <plat/driver.h>
#include <plat/fault.h>
#include <plat/gdi.h>
#include <plat/kernel.h>
#include <plat/root.h>
#include <plat/wm.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "../compare/compare_fixture.h"
#include "../compare/mismatch_records.h"
#include "files/dispatched_commands.h"
#include "files/filedlg_fixture.h"
#include "main/compare/list.h"
#include "main/compare/report.h"
#include "main/mismatch/resolution.h"
#include "main/objcatalogue.h"
#include "main/recordtype.h"
#include "objs/calllog.h"
#include "objs/fmgmt.h"
#include "objs/kwbfile.h"
#include "objs/profile.h"
#include "standin_answers.h"
#include "support/record_capture.h"

namespace maintest {
namespace {

// Allows each of the three verbs, so a record made with it is not held back by its own flags.
// Tests that want a refusal pass 0 or the flag of another verb.
constexpr uint8_t kAll = MISMATCH_RES_ADD | MISMATCH_RES_DELETE | MISMATCH_RES_MODIFY;
constexpr char kNoneResolvable[] =
    "Mismatches were found, but none are resolvable.\nThe resolution dialog therefore shows an empty list.\nTo "
    "display the differences, please select option 'Show full mismatch list'.\n";

// Builds a bare record by value, outside any list or ring. The parent is kept as a pointer only,
// so it must outlive the record made here.
s_mismatch make(uint8_t kind, uint8_t verb, const char* table, uint8_t flags, const s_mismatch* parent = nullptr)
{
    s_mismatch m{};
    m.kind = kind;
    m.verb = verb;
    m.table = table;
    m.name = "X";
    m.pmrStatus = flags;
    m.parent = parent;
    return m;
}

TEST(McfRulesTest, ResolvableAndSelectableFollowTheFlagsTheParentAndTheConnectionsTarget)
{
    // Two parents that differ only in their flags. They are declared before the cases because the
    // cases point to them.
    const s_mismatch yes = make(MISMATCH_OBJECT, MISMATCH_MODIFY, "CABINET", kAll);
    const s_mismatch no = make(MISMATCH_OBJECT, MISMATCH_MODIFY, "CABINET", 0);
    struct Case {
        const char* what;
        s_mismatch m;
        bool resolvable;
    };
    // Where a parent is given, its flags contradict the record's own, so only one of the two can
    // explain the answer. A modified attribute with all flags under a parent with none is
    // resolvable, so its own flags count; an added attribute with none under a parent with all is
    // resolvable too, so there the parent's count.
    const Case cases[] = {
        {"object with its verb's flag", make(MISMATCH_OBJECT, MISMATCH_ADD, "CABLE", MISMATCH_RES_ADD), true},
        {"object without it", make(MISMATCH_OBJECT, MISMATCH_ADD, "CABLE", MISMATCH_RES_DELETE), false},
        {"modified attribute: its own flag", make(MISMATCH_ATTRIBUTE, MISMATCH_MODIFY, "CABINET", kAll, &no), true},
        {"modified attribute without", make(MISMATCH_ATTRIBUTE, MISMATCH_MODIFY, "CABINET", 0, &yes), false},
        {"added attribute: the parent's", make(MISMATCH_ATTRIBUTE, MISMATCH_ADD, "CABINET", 0, &yes), true},
        {"connection attribute: the parent's", make(MISMATCH_ATTRIBUTE, MISMATCH_MODIFY, "connect", kAll, &no), false},
        {"sub-object: the parent's", make(MISMATCH_SUBOBJECT, MISMATCH_MODIFY, "PANEL", kAll, &no), false},
        {"member without a parent", make(MISMATCH_UFINAME, MISMATCH_ADD, "UFINM", kAll), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(IsResolvable(&c.m), c.resolvable);
    }

    // A string-interface or device-interface connection only when both
    // sides reach the same target.
    struct Selectable {
        const char* what;
        uint8_t verb;
        const char* source;
        const char* masterTargetType;
        const char* masterTarget;
        bool selectable;
    };
    const Selectable connections[] = {
        {"modified SI, same target", MISMATCH_MODIFY, "SI", "CCI", "CU1.A", true},
        {"modified SI, other target", MISMATCH_MODIFY, "SI", "CCI", "CU2.A", false},
        {"modified CDI, other type", MISMATCH_MODIFY, "CDI", "SI", "CU1.A", false},
        {"added SI", MISMATCH_ADD, "SI", "CCI", "CU1.A", false},
        {"modified CHPID, other target", MISMATCH_MODIFY, "CHPID", "CCI", "CU2.A", true},
    };
    for (const Selectable& c : connections) {
        SCOPED_TRACE(c.what);
        // All flags are set, so a refusal can only come from the rule about connections and their
        // targets.
        s_mismatch m = make(MISMATCH_OBJECT, c.verb, "CONNECT", kAll);
        m.sourceType = c.source;
        m.targetType = "CCI";
        m.target = "CU1.A";
        m.masterTargetType = c.masterTargetType;
        m.masterTarget = c.masterTarget;
        // The local side is CCI CU1.A in each case. A modified SI whose master side is CU2.A is
        // refused, while a CHPID with the same difference is accepted: the rule applies to the SI
        // and CDI sources.
        EXPECT_EQ(IsSelectable(&m), c.selectable);
    }
}

// Tests build records with object() and member(), may tie objects together with ring(), and then
// call run(), which opens the list and hands control to the test's function while the dialog is
// up. Choices are written into the records themselves, so they can be checked during the run as
// well as after it.
class McfListTest : public FileTest {
protected:
    using Selections = std::vector<int>;

    void SetUp() override
    {
        // The base goes first: the lines after it need its window and its folder.
        FileTest::SetUp();
        // The apply opens and closes the master through the main window.
        commands_.emplace(window());
        MCFExpandableListView::registerClass();
        MoveWindow(window(), 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), FALSE);
        // A folder of its own for the master, so that counting its entries later shows whether a
        // save copy was left behind.
        std::filesystem::create_directories(root() + "/mcf");
        master_ = root() + "/mcf/MASTER.KWB";
        writeFile(master_, kMasterBytes);
        calllog_clear();
    }
    void TearDown() override
    {
        plat_failFileCall(PlatFileCall::Open, 0, 0);
        // A null value removes the key from the profile. Two tests set it to "yes", and it would
        // otherwise carry over into the tests that rely on automatic disabling.
        WritePrivateProfileString(PROFILE_TRACE_SECTION, "McfNoAutoDisable", nullptr, getProfileName());
        if (collection_ != nullptr)
            ocl_del(collection_);
        // Released while the window it was made with still exists, so before the base tears down.
        commands_.reset();
        FileTest::TearDown();
    }

    // Starts a new group: the record becomes last_, and the member() calls that follow attach to
    // it until the next object(). The master variant is preselected.
    s_mismatch* object(uint8_t verb, const char* table, const char* name, uint8_t flags = kAll)
    {
        s_mismatch* m = records_.add(MISMATCH_OBJECT, verb, table, name);
        m->pmrStatus = flags;
        m->selection = MISMATCH_SEL_MASTER;
        last_ = m;
        return m;
    }
    // Adds a row to the latest object and takes over that object's table and name. An object must
    // therefore have been made first.
    s_mismatch* member(uint8_t kind, uint8_t verb, const char* column, const char* local, const char* master,
                       uint8_t flags = kAll)
    {
        s_mismatch* m = records_.add(kind, verb, last_->table, last_->name, last_);
        m->pmrStatus = flags;
        // An added column exists only on the new side and a deleted one only on the old side; a
        // modified one carries its name on both. "Type" of the new cable, for example, gets
        // newColumn and no oldColumn.
        if (verb != MISMATCH_ADD)
            m->oldColumn = column;
        if (verb != MISMATCH_DELETE)
            m->newColumn = column;
        m->newValue = local;
        m->oldValue = master;
        return m;
    }
    // Links the records in a circle through next: for a, b and c the links are a to b, b to c and
    // c back to a. Earlier links of the named records are overwritten; a record left out keeps its
    // old link.
    static void ring(std::initializer_list<s_mismatch*> members)
    {
        std::vector<s_mismatch*> v(members);
        for (size_t i = 0; i < v.size(); ++i)
            v[i]->next = v[(i + 1) % v.size()];
    }
    // Two connections selected together, each with a cable length; a
    // cabinet the resolution cannot change, in a ring with a second
    // cabinet; a new cable.
    void standardRecords()
    {
        // The order of the calls matters twice: each member belongs to the object made just before
        // it, and the list shows the objects in the order they were made.
        chpid10_ = object(MISMATCH_MODIFY, "CONNECT", "CHPID:P1.10");
        length10_ = member(MISMATCH_ATTRIBUTE, MISMATCH_MODIFY, "Length", "'20'", "'10'");
        chpid11_ = object(MISMATCH_MODIFY, "CONNECT", "CHPID:P1.11");
        length11_ = member(MISMATCH_ATTRIBUTE, MISMATCH_MODIFY, "Length", "'20'", "'10'");
        ring({chpid10_, chpid11_});
        // No flags at all, so this cabinet is disabled by itself. CAB02 below has all flags and
        // can be disabled only through the ring they share.
        cab01_ = object(MISMATCH_MODIFY, "CABINET", "CAB01", 0);
        comment01_ = member(MISMATCH_ATTRIBUTE, MISMATCH_MODIFY, "Comment", "'new'", "'old'", 0);
        cab02_ = object(MISMATCH_MODIFY, "CABINET", "CAB02");
        comment02_ = member(MISMATCH_ATTRIBUTE, MISMATCH_MODIFY, "Comment", "'new'", "'old'");
        ring({cab01_, cab02_});
        cable_ = object(MISMATCH_ADD, "CABLE", "C0999");
        type_ = member(MISMATCH_ATTRIBUTE, MISMATCH_ADD, "Type", "'SM'", nullptr);
    }
    // Collects the current records anew for each run, so records added since the last one are
    // included. The collection belongs to the fixture and holds plain pointers; freeing it does
    // not touch the records.
    OCL collection()
    {
        if (collection_ != nullptr)
            ocl_del(collection_);
        collection_ = ocl_new(16);
        records_.list()->rewind();
        // The result of ocl_add is stored back each time, because the call hands back the
        // collection to go on with.
        while (void* m = records_.list()->next())
            collection_ = ocl_add(collection_, reinterpret_cast<intptr_t>(m));
        return collection_;
    }
    // Runs the list over the records with `act` while it is open; the
    // outcome it left.
    int32_t run(std::function<void(kwbtest::Dialog&, MCFListDialog&)> act)
    {
        MCFListDialog dialog;
        // Registered before run(), which does not return until the dialog has ended. The function
        // passed in must therefore close the dialog itself, with Cancel, OK or Disable.
        user.answerDialog(MCFLIST_DIALOG, [&](kwbtest::Dialog& d) { act(d, dialog); });
        // As the resolution runs it: the apply's opens and closes stay local.
        const int32_t mode = getKWBMode();
        setKWBMode(KWBMODE_STANDALONE);
        dialog.run(window(), RecordType::find("MCF"), "Physical Mismatch Resolution", collection(), master_.c_str(),
                   "LOCAL.KWB", records_.list());
        setKWBMode(mode);
        // Each answer a test prepares must have been used. A box that was expected but did not
        // appear is caught here, without a check in the test itself.
        EXPECT_EQ(user.pending(), 0u);
        return mcf_getResolutionOutcome();
    }
    // The rows as their "Object" cells.
    static std::vector<std::string> rows(MCFListDialog& dialog) { return rows(dialog.getListView()); }
    // Takes the view directly, for the test that opens the list through its public entry and has
    // no dialog object at hand.
    static std::vector<std::string> rows(ListView* view)
    {
        std::vector<std::string> out;
        for (int row = 0; row < view->getItemCount(); ++row) {
            // The cell's text is not returned but left in the view's notify text, so it is copied
            // out before the next row is fetched.
            view->fetchCellText(row, 0);
            out.push_back(view->getNotifyText());
        }
        return out;
    }
    // Rows are found by the record pointer stored as their item data, so the result holds whatever
    // is open or hidden at the moment. A record without a row is reported as a failure, and 0 is
    // returned so that the test can go on.
    static int rowOf(MCFListDialog& dialog, const s_mismatch* m)
    {
        ListView* view = dialog.getListView();
        for (int row = 0; row < view->getItemCount(); ++row)
            if (view->getItemData(row) == reinterpret_cast<ListView::Item>(m))
                return row;
        ADD_FAILURE() << "no row of " << m->name;
        return 0;
    }
    // A click of the user into the row's cell of the column (a position).
    void clickCell(MCFListDialog& dialog, const s_mismatch* m, int column)
    {
        ListView* view = dialog.getListView();
        const int row = rowOf(dialog, m);
        // The middle of the cell, in coordinates of the list box. The column is its place on
        // screen, so it shifts when a column to its left is removed.
        const int x = view->getColumnX(column) + view->getColumnPixelWidth(column) / 2;
        // Counted from the first visible row. With row 5, top row 2 and a height of 16, y is 3 *
        // 16 + 8 = 56. Nothing is scrolled here, so the row must already be in view.
        const int y = (row - view->getTopIndex()) * view->getRowHeight() + view->getRowHeight() / 2;
        plat_userMouse(view->getListBox(), WM_LBUTTONDOWN, x, y, MK_LBUTTON);
        plat_userMouse(view->getListBox(), WM_LBUTTONUP, x, y, 0);
    }
    // Gives the choices as plain numbers, to compare several records at once: 1 is the local
    // variant and 2 the master's.
    Selections selections(std::initializer_list<const s_mismatch*> of) const
    {
        Selections out;
        for (const s_mismatch* m : of)
            out.push_back(m->selection);
        return out;
    }

    // Deliberately not a valid configuration. It can be copied and restored like any file, but
    // opening it for the apply fails.
    static constexpr char kMasterBytes[] = "the master's configuration\n";
    static constexpr int kObject = 0;
    static constexpr int kLocal = 2;
    static constexpr int kMaster = 3;

    comparetest::MismatchRecords records_;
    // Read anew at each run, so a test can point it to another file before calling run().
    std::string master_;
    s_mismatch* chpid10_ = nullptr;
    s_mismatch* length10_ = nullptr;
    s_mismatch* chpid11_ = nullptr;
    s_mismatch* length11_ = nullptr;
    s_mismatch* cab01_ = nullptr;
    s_mismatch* comment01_ = nullptr;
    s_mismatch* cab02_ = nullptr;
    s_mismatch* comment02_ = nullptr;
    s_mismatch* cable_ = nullptr;
    s_mismatch* type_ = nullptr;

private:
    std::optional<DispatchedCommands> commands_;
    OCL collection_ = nullptr;
    // Null until the first object() call; member() reads through it without a test.
    s_mismatch* last_ = nullptr;
};

TEST_F(McfListTest, OpensWithTheMasterChosenAndTheDisabledGroupsHiddenAndGroupsOpenIntoTheirMembers)
{
    standardRecords();
    // A modified port whose only attribute cannot be changed.
    s_mismatch* port = object(MISMATCH_MODIFY, "PORT", "SW1.04");
    // The port itself has all flags, but its only member has none. With nothing left that could be
    // changed, the whole group is disabled.
    member(MISMATCH_ATTRIBUTE, MISMATCH_MODIFY, "Name", "'A'", "'B'", 0);
    EXPECT_EQ(run([&](kwbtest::Dialog& d, MCFListDialog& dialog) {
                  EXPECT_EQ(d.caption(), "Physical Mismatch Resolution");
                  EXPECT_TRUE(d.checked(MCFLIST_IDC_MASTER));
                  EXPECT_FALSE(d.checked(MCFLIST_IDC_LOCAL));
                  // Three of six objects remain: CAB01 has no flags, CAB02 shares its ring, and
                  // the port has no member that can be changed.
                  EXPECT_EQ(rows(dialog), (std::vector<std::string>{"CHPID:P1.10", "CHPID:P1.11", "C0999"}));
                  d.click(MCFLIST_IDC_EXPAND_ALL);
                  EXPECT_EQ(rows(dialog), (std::vector<std::string>{"CHPID:P1.10", "   Length", "CHPID:P1.11",
                                                                    "   Length", "C0999", "Type"}));
                  // The full list opens again the rows by their numbers.
                  d.check(MCFLIST_IDC_FULL_LIST);
                  // Groups one to three were open before. In the full list the third group is
                  // CAB01, so that one opens, while C0999 has moved to fifth place and is closed.
                  EXPECT_EQ(rows(dialog),
                            (std::vector<std::string>{"CHPID:P1.10", "   Length", "CHPID:P1.11", "   Length", "CAB01",
                                                      "Comment / Comment", "CAB02", "C0999", "SW1.04"}));
                  d.click(MCFLIST_IDC_COLLAPSE_ALL);
                  EXPECT_EQ(rows(dialog), (std::vector<std::string>{"CHPID:P1.10", "CHPID:P1.11", "CAB01", "CAB02",
                                                                    "C0999", "SW1.04"}));
                  d.click(MCFLIST_IDC_CANCEL);
              }),
              MCF_OUTCOME_CANCEL);
    EXPECT_EQ(port->displayState, MISMATCH_DSTATE_DISABLE) << "its attribute rows are all disabled";
    EXPECT_EQ(cab02_->displayState, MISMATCH_DSTATE_DISABLE) << "in the ring of a disabled cabinet";
    EXPECT_EQ(comment02_->displayState, MISMATCH_DSTATE_DISABLE) << "the member of a disabled object";
    EXPECT_EQ(chpid10_->displayState, MISMATCH_DSTATE_DEFAULT);
    // Opening, expanding and switching the list must not alter a choice: the master variant is
    // still selected everywhere.
    for (const s_mismatch* m : {chpid10_, length10_, cable_, type_, cab01_})
        EXPECT_EQ(m->selection, MISMATCH_SEL_MASTER);
}

TEST_F(McfListTest, WithoutAutoDisableADisabledObjectLeavesItsRingAlone)
{
    // The key has to be in the profile before the list opens, because records are disabled at that
    // point.
    WritePrivateProfileString(PROFILE_TRACE_SECTION, "McfNoAutoDisable", "yes", getProfileName());
    standardRecords();
    run([&](kwbtest::Dialog& d, MCFListDialog& dialog) {
        // Compared with the test above, CAB02 is back: it has all flags itself, and its disabled
        // ring partner no longer counts.
        EXPECT_EQ(rows(dialog), (std::vector<std::string>{"CHPID:P1.10", "CHPID:P1.11", "CAB02", "C0999"}));
        d.click(MCFLIST_IDC_CANCEL);
    });
    EXPECT_EQ(cab01_->displayState, MISMATCH_DSTATE_DISABLE);
    EXPECT_EQ(cab02_->displayState, MISMATCH_DSTATE_DEFAULT);
}

TEST_F(McfListTest, AListOfDisabledRecordsOpensEmptyWarnsAndShowsThemGreyInTheFullList)
{
    object(MISMATCH_MODIFY, "CABINET", "CAB01", 0);
    member(MISMATCH_ATTRIBUTE, MISMATCH_MODIFY, "Comment", "'new'", "'old'", 0);
    // The flag allows an add but the record is a delete, so it is just as unresolvable as the
    // cabinet with no flags.
    object(MISMATCH_DELETE, "CABLE", "C0002", MISMATCH_RES_ADD);
    // Queued before the run because the warning comes while the list opens. Its text must match as
    // a whole.
    user.answerBox(IDOK, {kNoneResolvable, std::nullopt, std::nullopt});
    EXPECT_EQ(run([&](kwbtest::Dialog& d, MCFListDialog& dialog) {
                  EXPECT_TRUE(rows(dialog).empty());
                  // With no row to choose for, neither variant can be preselected.
                  EXPECT_FALSE(d.enabled(MCFLIST_IDC_LOCAL));
                  EXPECT_FALSE(d.enabled(MCFLIST_IDC_MASTER));
                  d.check(MCFLIST_IDC_FULL_LIST);
                  EXPECT_EQ(rows(dialog), (std::vector<std::string>{"CAB01", "C0002"}));
                  auto* view = static_cast<MCFExpandableListView*>(dialog.getListView());
                  HDC hdc = GetDC(view->getListBox());
                  kwbtest::RecordCapture capture;
                  // The row is drawn directly while the capture is on, so the records contain only
                  // this row's output. Row 0 is CAB01, a disabled object.
                  view->drawRow(hdc, 0, RECT{0, 0, 2000, view->getRowHeight()});
                  const auto records = capture.finish();
                  ReleaseDC(view->getListBox(), hdc);
                  int greyTexts = 0;
                  for (const PlatDrawRecord& r : records)
                      if (r.op == PLAT_DRAW_TEXT && r.textColor == GetSysColor(COLOR_GRAYTEXT))
                          ++greyTexts;
                  EXPECT_GE(greyTexts, 3) << "every cell but the object's";
                  // Disable ends the dialog like Cancel does, but leaves an outcome of its own.
                  d.click(MCFLIST_IDC_DISABLE);
              }),
              MCF_OUTCOME_DISABLE);
}

TEST_F(McfListTest, ACellClickChoosesForTheRowItsMembersAndItsRing)
{
    // Needed because the ring built below contains the disabled CAB01. With automatic disabling
    // on, the two connections would be disabled along with it.
    WritePrivateProfileString(PROFILE_TRACE_SECTION, "McfNoAutoDisable", "yes", getProfileName());
    standardRecords();
    // CAB02 still points to CAB01 from the standard ring. The link is cut so that CAB02 stands
    // alone and can serve as a row the click must not reach.
    cab02_->next = nullptr;
    ring({cab01_, chpid11_, chpid10_});
    run([&](kwbtest::Dialog& d, MCFListDialog& dialog) {
        // The full list brings the disabled cabinet into view and expanding shows the members;
        // both are clicked further down.
        d.check(MCFLIST_IDC_FULL_LIST);
        d.click(MCFLIST_IDC_EXPAND_ALL);
        clickCell(dialog, chpid10_, kLocal);
        EXPECT_EQ(selections({chpid10_, length10_, chpid11_, length11_, cab01_, comment01_}),
                  (Selections{1, 1, 1, 1, 1, 2}))
            << "the disabled cabinet's member cannot be resolved";
        // Outside the ring nothing moves: these records keep the master variant.
        EXPECT_EQ(selections({cable_, type_, cab02_}), (Selections{2, 2, 2}));

        // The object cell copies the row's choice to its ring, its members
        // keep theirs.
        chpid11_->selection = MISMATCH_SEL_MASTER;
        // The connection was set back to 2 by hand, while its ring partner still has 1. The click
        // carries the 2 round the ring and leaves both lengths at 1. CAB01 is in that ring too and
        // returns to 2, which the checks on it below start from.
        clickCell(dialog, chpid11_, kObject);
        EXPECT_EQ(selections({chpid10_, length10_, chpid11_, length11_}), (Selections{2, 1, 2, 1}));

        // A member's cell chooses for its group and the group's ring.
        clickCell(dialog, type_, kLocal);
        // The click was on the member, yet the cable itself follows. The cable is in no ring, so
        // it ends there.
        EXPECT_EQ(selections({type_, cable_}), (Selections{1, 1}));

        // Disabled rows: a member changes nothing, an object only its
        // resolvable members.
        clickCell(dialog, comment01_, kLocal);
        EXPECT_EQ(selections({comment01_, cab01_}), (Selections{2, 2}));
        clickCell(dialog, cab01_, kLocal);
        EXPECT_EQ(selections({cab01_, comment01_}), (Selections{2, 2})) << "its member cannot be resolved";
        d.click(MCFLIST_IDC_CANCEL);
    });
}

TEST_F(McfListTest, ADisabledObjectsClickChoosesOnlyForItsResolvableMembers)
{
    standardRecords();
    run([&](kwbtest::Dialog& d, MCFListDialog& dialog) {
        d.check(MCFLIST_IDC_FULL_LIST);
        d.click(MCFLIST_IDC_EXPAND_ALL);
        // The test depends on this state: CAB02 is disabled through its ring alone, while its
        // comment still has all flags.
        ASSERT_EQ(cab02_->displayState, MISMATCH_DSTATE_DISABLE);
        clickCell(dialog, cab02_, kLocal);
        // Only the comment takes the local variant. The cabinet that was clicked keeps 2, and so
        // does its ring partner.
        EXPECT_EQ(selections({cab02_, comment02_, cab01_}), (Selections{2, 1, 2}));
        EXPECT_EQ(comment02_->displayState, MISMATCH_DSTATE_DISABLE) << "and it stays grey";
        d.click(MCFLIST_IDC_CANCEL);
    });
}

TEST_F(McfListTest, PreselectingTheLocalVariantChoosesItWhereverItCanBeResolved)
{
    standardRecords();
    run([&](kwbtest::Dialog& d, MCFListDialog& dialog) {
        d.click(MCFLIST_IDC_LOCAL);
        // The flags decide here, not the disabled state. CAB01 and its comment have none and stay
        // at 2; CAB02 and its comment are disabled and hidden, but their own flags allow a change,
        // so they become 1.
        EXPECT_EQ(selections({chpid10_, length10_, cable_, type_, cab01_, comment01_, cab02_, comment02_}),
                  (Selections{1, 1, 1, 1, 2, 2, 1, 1}));
        auto* view = static_cast<MCFExpandableListView*>(dialog.getListView());
        HDC hdc = GetDC(view->getListBox());
        kwbtest::RecordCapture capture;
        view->drawRow(hdc, rowOf(dialog, cable_), RECT{0, 0, 2000, view->getRowHeight()});
        const auto records = capture.finish();
        ReleaseDC(view->getListBox(), hdc);
        std::vector<COLORREF> backs;
        for (const PlatDrawRecord& r : records)
            if (r.op == PLAT_DRAW_TEXT && r.text == "C0999")
                backs.push_back(r.bkColor);
        // Object, local and the selected column show the name.
        ASSERT_GE(backs.size(), 2u);
        // The texts are recorded in drawing order, so the first hit is the object cell and the
        // second the local one. Only the chosen variant's cell is highlighted.
        EXPECT_EQ(backs[0], GetSysColor(COLOR_WINDOW)) << "the object cell";
        EXPECT_EQ(backs[1], GetSysColor(COLOR_HIGHLIGHT)) << "the local cell, chosen";
        d.click(MCFLIST_IDC_MASTER);
        EXPECT_EQ(selections({chpid10_, cable_, type_}), (Selections{2, 2, 2}));
        d.doubleClick(OBJLIST_IDC_LIST, 0);
        EXPECT_TRUE(IsWindow(d.hwnd())) << "a double click ends nothing";
        d.click(MCFLIST_IDC_CANCEL);
    });
}

TEST_F(McfListTest, TheColumnsDialogOffersOnlyTheColumnsAfterTheFixedOnes)
{
    standardRecords();
    run([&](kwbtest::Dialog& d, MCFListDialog& dialog) {
        // The answer is registered before the button is clicked, because the click opens the
        // columns dialog and returns only when it has closed.
        user.answerDialog(MCFCOLS_DIALOG, [](kwbtest::Dialog& c) {
            // Columns 0 to 3 are fixed and not offered, so the first entry, "Selected", is column
            // 4.
            EXPECT_EQ(c.items(CHOOSECOLS_IDC_INCLUDE), (std::vector<std::string>{"Selected", "Comment", "#"}));
            EXPECT_TRUE(c.items(CHOOSECOLS_IDC_EXCLUDE).empty());
            c.select(CHOOSECOLS_IDC_INCLUDE, 0);
            c.click(CHOOSECOLS_IDC_REMOVE);
            c.ok();
        });
        d.click(OBJLIST_IDC_COLUMNS);
        FilterContext& context = dialog.getFilterContext();
        std::vector<int32_t> columns;
        for (int32_t i = 0; i < context.getColumnCount(); ++i)
            columns.push_back(context.getColumn(i));
        // Column 4 was removed and the others keep their numbers and order, which leaves six of
        // seven.
        EXPECT_EQ(columns, (std::vector<int32_t>{0, 1, 2, 3, 5, 6}));
        EXPECT_EQ(dialog.getListView()->getColumnCount(), 6);
        d.click(MCFLIST_IDC_CANCEL);
    });
}

TEST_F(McfListTest, OKKeepsTheAppliedMasterOrRestoresItByTheApplysOutcome)
{
    standardRecords();
    // A master that is no configuration cannot be opened for the apply: it
    // comes back as it was.
    EXPECT_EQ(run([&](kwbtest::Dialog& d, MCFListDialog&) {
                  // The open's own boxes, then the apply's.
                  user.answerBox(IDOK).answerBox(IDOK);
                  // Boxes are answered in the order they were queued: the first two with whatever
                  // text they show, the third only with this message. They are queued before the
                  // click on OK, which runs the whole apply before it returns.
                  user.answerBox(IDOK, {"can't load configuration " + master_, std::nullopt, std::nullopt});
                  d.click(MCFLIST_IDC_OK);
              }),
              MCF_OUTCOME_OPEN_FAILED);
    EXPECT_EQ(readFile(master_), kMasterBytes);
    // One entry in the folder means the save copy became the master again instead of being left
    // beside it.
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(root() + "/mcf"), std::filesystem::directory_iterator()), 1)
        << "the master and no copy";

    // Discarded: the master comes back and the list stays for another try;
    // accepted: the applied master stays, the copy goes.
    const std::string sample = readFile(KWB_SAMPLE_FILE);
    // The master is now a real configuration, so this time the apply gets as far as its summary.
    writeFile(master_, sample);
    EXPECT_EQ(run([&](kwbtest::Dialog& d, MCFListDialog& dialog) {
                  const std::vector<std::string> before = rows(dialog);
                  user.answerDialog(MCF_SUMMARY_DIALOG, [](kwbtest::Dialog& summary) {
                      EXPECT_EQ(summary.caption(), "Physical Mismatch Resolution, Summary");
                      summary.click(IDCANCEL);
                  });
                  // The summary is cancelled, and the dialog is still usable afterwards: the
                  // master has its old bytes and the list its old rows. A new answer must be
                  // prepared for the second OK, as the first one is used up.
                  d.click(MCFLIST_IDC_OK);
                  EXPECT_EQ(readFile(master_), sample);
                  EXPECT_EQ(rows(dialog), before);
                  user.answerDialog(MCF_SUMMARY_DIALOG, [](kwbtest::Dialog& summary) { summary.click(IDOK); });
                  d.click(MCFLIST_IDC_OK);
              }),
              MCF_OUTCOME_ACCEPTED);
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(root() + "/mcf"), std::filesystem::directory_iterator()), 1)
        << "the applied master and no copy";
    EXPECT_FALSE(fMgmt_getFilesOpen()) << "the apply's close saved it";
}

TEST_F(McfListTest, AMasterThatCannotBeReadEndsTheListBeforeAnythingIsApplied)
{
    standardRecords();
    master_ = root() + "/MISSING.KWB";
    EXPECT_EQ(run([&](kwbtest::Dialog& d, MCFListDialog&) {
                  // Copying the master is the first step after OK. When it fails the list ends at
                  // once, so this is the only box and no open is tried.
                  user.answerBox(IDOK, {"Error creating a save copy of MCF configuration file:\nCan't open file " +
                                            master_ + " for reading.",
                                        std::nullopt, std::nullopt});
                  d.click(MCFLIST_IDC_OK);
              }),
              MCF_OUTCOME_COPY_FAILED);
}

TEST_F(McfListTest, TheChangedSampleShowsAGroupPerResolvableObjectAndItsCableLengthTogether)
{
    // The export returns the text of its error, so an empty string means both folders were
    // written.
    ASSERT_EQ(comparetest::exportSampleAndChangedCopy(root()), "");
    KComp_Report* ctx = comparetest::newMismatchContext();
    void* result = nullptr;
    KComp_Compare(ctx, (root() + "\\old").c_str(), (root() + "\\new").c_str(), &result);
    auto* list = static_cast<KComp_List*>(result);
    ASSERT_NE(list, nullptr);
    OCL all = ocl_new(256);
    s_mismatch* connection = nullptr;
    list->rewind();
    // Each record goes into the collection, objects and members alike. The connection's object
    // record is remembered along the way because its cell is clicked later.
    while (auto* m = static_cast<s_mismatch*>(list->next())) {
        all = ocl_add(all, reinterpret_cast<intptr_t>(m));
        if (m->kind == MISMATCH_OBJECT && std::string(m->table) == "CONNECT")
            connection = m;
    }
    ASSERT_NE(connection, nullptr);
    user.answerDialog(MCFLIST_DIALOG, [&](kwbtest::Dialog& d) {
        // The public entry creates the dialog itself, so the view has to be found through the
        // list's window handle. The cast gives null if that window belongs to another kind of
        // control.
        auto* view = dynamic_cast<MCFExpandableListView*>(WinControl::fromHwnd(d.item(OBJLIST_IDC_LIST)));
        ASSERT_NE(view, nullptr);
        // The controller's only change, its serial number, cannot be resolved.
        EXPECT_EQ(rows(view), (std::vector<std::string>{"PROCB", "XBAR01", "CAB02", "DASD01.0.CA0.A", "CAB01P101.front",
                                                        "User Field 02", "Title and Footnotes"}));
        d.click(MCFLIST_IDC_EXPAND_ALL);
        int row = 0;
        // Searched after expanding, since opening the groups shifts the row numbers. The
        // connection is among the rows checked above, so the search ends.
        while (view->getItemData(row) != reinterpret_cast<ListView::Item>(connection))
            ++row;
        // Brings the row into view, because a click works only on visible rows. The height below
        // still subtracts the real top row, in case the list cannot scroll that far.
        view->setTopIndex(row);
        const int x = view->getColumnX(kLocal) + view->getColumnPixelWidth(kLocal) / 2;
        const int y = (row - view->getTopIndex()) * view->getRowHeight() + view->getRowHeight() / 2;
        plat_userMouse(view->getListBox(), WM_LBUTTONDOWN, x, y, MK_LBUTTON);
        plat_userMouse(view->getListBox(), WM_LBUTTONUP, x, y, 0);
        d.click(MCFLIST_IDC_CANCEL);
    });
    // The call returns 1 even though the list was cancelled; what the user decided is read
    // separately from the outcome.
    EXPECT_EQ(runMCFResolutionList(window(), all, master_.c_str(), "LOCAL.KWB", list), 1);
    EXPECT_EQ(mcf_getResolutionOutcome(), MCF_OUTCOME_CANCEL);
    // The connection and its attribute rows; nothing else.
    std::vector<std::string> local;
    // Cancelling does not undo choices: they sit in the records and can still be read after the
    // dialog is gone.
    for (int32_t i = 0; i < ocl_size(all); ++i) {
        const auto* m = reinterpret_cast<const s_mismatch*>(ocl_at(all, i));
        if (m->selection == MISMATCH_SEL_LOCAL)
            local.push_back(std::string(m->table) + " " + m->name +
                            (m->oldColumn ? std::string(" ") + m->oldColumn : ""));
    }
    EXPECT_EQ(local, (std::vector<std::string>{"CONNECT CAB01P101.front", "CONNECT CAB01P101.front Cable ID",
                                               "CONNECT CAB01P101.front Length"}));
    // The collection only points to the records, which belong to the comparison, so it is freed
    // first and the context last.
    ocl_del(all);
    KComp_Delete(ctx);
}

// Each file step of the copy, the restore and the delete failed in turn:
// the master's content is afterwards in the master's name, or in the copy
// when the restore could not put it back, and the step's box was shown.
TEST_F(McfListTest, AFailedFileStepLeavesTheMastersContentAndTellsIt)
{
    standardRecords();
    // One failing call with the text its box must contain and the outcome that run() must return.
    // inSummary decides when the failure is armed.
    struct Step {
        PlatFileCall call;
        uint32_t n;
        bool inSummary; // the step fails in the restore or the delete
        const char* box;
        int32_t outcome;
    };
    const Step steps[] = {
        {PlatFileCall::Open, 1, false, "Error creating a save copy of MCF configuration file:\nCan't open file", 8},
        {PlatFileCall::Create, 2, false, "Error creating a save copy of MCF configuration file:\nCan't open file", 8},
        {PlatFileCall::Write, 1, false, "Error creating a save copy of MCF configuration file:\nError writing", 8},
        {PlatFileCall::Flush, 1, false, "Error creating a save copy of MCF configuration file:\nError writing", 8},
        {PlatFileCall::Rename, 1, true, "An attempt was made to rename the saved master configuration file from", 8},
        {PlatFileCall::Delete, 1, true, "An attempt was made to delete the saved copy of the master configuration file",
         6},
    };
    const std::string folder = root() + "/copies";
    const std::string sample = readFile(KWB_SAMPLE_FILE);
    for (const Step& s : steps) {
        SCOPED_TRACE(static_cast<int>(s.call));
        // A fresh folder for each step. The failed rename leaves the master's content in a copy,
        // which would be counted again in the next step.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        master_ = folder + "/MASTER.kwb";
        writeFile(master_, sample);
        // The log is searched below for the step's box, so messages of the step before must not be
        // in it.
        plat_clearUserLog();
        EXPECT_EQ(run([&](kwbtest::Dialog& d, MCFListDialog&) {
                      // The restore and the delete begin only once the summary has been answered.
                      // Arming the failure inside that answer keeps the copy and the apply before
                      // it out of reach.
                      if (s.inSummary) {
                          user.answerDialog(MCF_SUMMARY_DIALOG, [&](kwbtest::Dialog& summary) {
                              plat_failFileCall(s.call, s.n, ERROR_ACCESS_DENIED);
                              // Cancel leads to the restore, which renames the copy back; OK keeps
                              // the applied master and deletes the copy.
                              summary.click(s.call == PlatFileCall::Rename ? IDCANCEL : IDOK);
                          });
                      } else {
                          plat_failFileCall(s.call, s.n, ERROR_ACCESS_DENIED);
                      }
                      user.answerBox(IDOK, {});
                      d.click(MCFLIST_IDC_OK);
                  }),
                  s.outcome);
        // Ends the failure before the test itself reads files in the folder.
        plat_failFileCall(s.call, 0, 0);
        std::string shown;
        for (const PlatLogEntry& e : user.log())
            if (e.kind == PlatLogKind::MessageBox)
                shown += e.text;
        // Only part of the text is compared, since the boxes go on with file names that differ
        // from run to run.
        EXPECT_NE(shown.find(s.box), std::string::npos) << shown;
        std::vector<std::string> original;
        for (const auto& e : std::filesystem::directory_iterator(folder))
            if (readFile(e.path().string()) == sample)
                original.push_back(e.path().string());
        // Here the applied master was accepted, so it need not equal the sample any more and the
        // copy that could not be deleted may still hold it. Only the master's presence is checked.
        if (s.call == PlatFileCall::Delete) {
            EXPECT_TRUE(std::filesystem::exists(master_));
            continue;
        }
        ASSERT_EQ(original.size(), 1u);
        // Both sides are true or both false: after a failed rename the content sits in the copy,
        // so the name differs from the master's; after the other failures the master itself still
        // has it.
        EXPECT_EQ(original[0] == master_, s.call != PlatFileCall::Rename) << original[0];
    }
}

TEST_F(McfListTest, TheCopyKeepsTheMastersTimesAndIsPutBackOverTheMasterAndItsTwin)
{
    FILETIME written{};
    {
        // Opened without sharing, so the handle has to be closed before SaveMCFCopy can open the
        // file.
        HANDLE h = CreateFile(master_.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        written.dwHighDateTime = 0x01D00000;
        // The access and the write time are set and the creation time is left. A fixed old value
        // shows that the copy's time was taken over and not given by its own creation.
        ASSERT_TRUE(SetFileTime(h, nullptr, &written, &written));
        CloseHandle(h);
    }
    std::string copy;
    ASSERT_EQ(SaveMCFCopy(master_, copy), 0);
    // The copy lies beside the master, so putting it back is a rename within one folder.
    EXPECT_EQ(std::filesystem::path(copy).parent_path(), std::filesystem::path(master_).parent_path());
    EXPECT_EQ(readFile(copy), kMasterBytes);
    HANDLE h = CreateFile(copy.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    FILETIME copied{};
    ASSERT_TRUE(GetFileTime(h, nullptr, nullptr, &copied));
    CloseHandle(h);
    EXPECT_EQ(copied.dwHighDateTime, written.dwHighDateTime);
    EXPECT_EQ(copied.dwLowDateTime, written.dwLowDateTime);

    // The apply's save wrote the master under its twin's name as well: the
    // copy becomes the master again and the twin goes.
    const bool compressed = file_isCompressionOn() != FALSE;
    // The two names differ only in their extension, one for each state of compression. The flag is
    // inverted for the first: with compression on, this name takes the uncompressed extension and
    // the other one the compressed.
    const std::string named = root() + "/TWIN" + fMgmt_getFileExtension(compressed ? FALSE : TRUE, FALSE, TRUE);
    const std::string other = root() + "/TWIN" + fMgmt_getFileExtension(compressed ? TRUE : FALSE, FALSE, TRUE);
    std::string twinCopy;
    writeFile(named, "applied");
    ASSERT_EQ(SaveMCFCopy(named, twinCopy), 0);
    // Both files now differ from the copy, which holds "applied". Reading that word after the
    // restore proves that the content came from the copy.
    writeFile(named, "applied again");
    writeFile(other, "applied again");
    EXPECT_EQ(RestoreMCFFromCopy(named, twinCopy), 0);
    EXPECT_EQ(readFile(named), "applied");
    EXPECT_FALSE(std::filesystem::exists(other));
    EXPECT_FALSE(std::filesystem::exists(twinCopy));
    // The copy made at the start is restored last. No twin was written for this master, so the
    // restore must also succeed without one.
    EXPECT_EQ(RestoreMCFFromCopy(master_, copy), 0);
    EXPECT_EQ(readFile(master_), kMasterBytes);
}

} // namespace
} // namespace maintest
