// The "LP Groups" and "OS Groups" tabs of the policy dialog and their group
// dialog on the bundled sample, logged on to the HOM server stand-in whose
// UPKO holds the sample's partitions and OS configurations: the tab's rows
// and buttons, Add with the processor filter, Copy and Edit, the deletion
// that stops at a refusal, and the OS kind's lines.
#include "main/nubo/nubogrouptab.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/prsht.h>
#include <plat/wm.h>

#include "di/distart.h"
#include "hi/hopsys.h"
#include "hi/hpart.h"
#include "hostdlg_fixture.h"
#include "main/listview.h"
#include "main/nubo/nubopolicy.h"
#include "main/uow.h"
#include "main/wincontrol.h"
#include "objs/fmgmt.h"
#include "objs/oclcpp.h"
#include "support/host_model.h"

namespace maintest {
namespace {

using Texts = std::vector<std::string>;
using LpGroups = NuboGroups<NuboLpGroupKind>;
using OsGroups = NuboGroups<NuboOsGroupKind>;

// The tab buttons of a tabbed sheet, one after the other from this id.
constexpr int kFirstTab = 0x7E00;

class NuboGroupTabTest : public HostDialogTest {
protected:
    void SetUp() override
    {
        HostDialogTest::SetUp();
        // The test window is registered here and taken back in TearDown before the base class runs
        // its own, so the registration does not outlast the fixture.
        di_Init(plat_moduleHandle(nullptr), window());
        ASSERT_TRUE(openSample());
        fMgmt_setUPKOName(kUpko);
        // The host's UPKO has the sample's partitions and OS configurations.
        for (tagHPART* part : NuboLpGroupKind::all()) {
            // The name goes to offset 8 and the processor to 16, both as 8-byte text; the number
            // ulCssId goes in binary to bytes 84 to 87, inside the 96 of the record.
            HomRecord r = kwbtest::homRecord("PAI ", 96);
            put(r, 8, part->szName);
            put(r, 16, part->lpHProc->szProcId);
            le_put32(r.data() + 84, part->ulCssId);
            host().put(r);
        }
        // This adds nothing for the bundled sample, which has no OS configuration; the OS test
        // puts its own records on the host with the same layout.
        for (tagHOPSYS* opsys : NuboOsGroupKind::all()) {
            HomRecord r = kwbtest::homRecord("OSI ", 76);
            put(r, 8, opsys->szId);
            host().put(r);
        }
        uow_start(__FILE_NAME__, __LINE__);
        // Clearing the log last keeps the requests of the setup out of what a test reads from it.
        host().server().clearLog();
    }
    void TearDown() override
    {
        // Ends the unit of work that SetUp started, while the UPKO name is still set; fMgmt_reset
        // comes after it.
        uow_backout();
        fMgmt_reset();
        di_Init(plat_moduleHandle(nullptr), nullptr);
        HostDialogTest::TearDown();
    }
    static void put(HomRecord& r, size_t at, const char* text)
    {
        // The field is filled with 8 blanks first and the text is copied without its ending null,
        // so "PRODA" becomes "PRODA" and three blanks. The text may have 8 characters at most, or
        // it runs into the next field.
        std::memset(r.data() + at, ' ', 8);
        std::memcpy(r.data() + at, text, std::strlen(text));
    }

    // The policy dialog at the tab titled `tab`, `act` answering it; the
    // sheet's changed flag afterwards.
    bool runSheet(const std::string& tab, const std::function<void(kwbtest::Dialog&)>& act)
    {
        // The answer has to be registered before sheet.run, which returns only when the sheet has
        // closed; `act` runs inside that call and must itself end the dialog.
        user.answerDialog(kwbtest::DialogMatch::withCaption("Autoconfiguration Policies"), [&](kwbtest::Dialog& d) {
            // Tab buttons have consecutive ids, so the loop ends at the first id without a window.
            // The distance from kFirstTab is the tab's index: a match at 0x7E02 selects index 2.
            // If no title matches, no tab is selected and `act` sees the one the sheet opened
            // with.
            for (int id = kFirstTab; GetDlgItem(d.hwnd(), id) != nullptr; ++id)
                if (kwbtest::ScriptedUser::text(GetDlgItem(d.hwnd(), id)) == tab)
                    SendMessage(d.hwnd(), PSM_SETCURSEL, static_cast<WPARAM>(id - kFirstTab), 0);
            act(d);
        });
        NuboPolicySheet sheet;
        sheet.run(window());
        return sheet.isChanged();
    }
    static ListView* view(kwbtest::Dialog& d, int id)
    {
        // The cast gives null when the control is no ListView; the callers here use the result
        // without a check, so the id has to be that of the list on the tab shown.
        return dynamic_cast<ListView*>(WinControl::fromHwnd(d.item(id)));
    }
    // Every row of the tab's list, its cells joined by "|".
    static Texts rows(kwbtest::Dialog& d, int id)
    {
        ListView& list = *view(d, id);
        Texts out;
        for (int row = 0; row < list.getItemCount(); ++row) {
            std::string text;
            for (int column = 0; column < list.getColumnCount(); ++column) {
                // The text is fetched into the list and read from there, so each cell is copied
                // before the next is fetched. An empty cell still gets its bar: a group with only
                // a name reads "G2||".
                list.fetchCellText(row, column);
                text += (column == 0 ? "" : "|") + std::string(list.getNotifyText());
            }
            out.push_back(text);
        }
        return out;
    }
    // The rows picked as the user picks them, the first alone, the others
    // added with Ctrl.
    static void pick(kwbtest::Dialog& d, int id, const std::vector<int>& picked)
    {
        // Row numbers count from 0. The first click carries no key and so replaces an earlier
        // selection; an empty `picked` clicks nothing and leaves the selection as it was.
        for (size_t k = 0; k < picked.size(); ++k)
            plat_userSelectItem(view(d, id)->getListBox(), picked[k], k == 0 ? 0 : MK_CONTROL);
    }
    // The buttons Delete, Copy and Edit: which are enabled.
    static std::string buttons(kwbtest::Dialog& d)
    {
        // One digit per button in the order Delete, Copy, Edit: "100" means that only Delete can
        // be pressed.
        std::string out;
        for (int id : {NUBO_IDC_GROUP_DELETE, NUBO_IDC_GROUP_COPY, NUBO_IDC_GROUP_EDIT})
            out += d.enabled(id) ? "1" : "0";
        return out;
    }
    // The names of the groups the host has, each with its members' texts.
    template <class Groups> static Texts hostGroups()
    {
        // The groups are loaded anew, not taken from the tab. The check is an EXPECT because an
        // ASSERT cannot be used in a function that returns a value.
        typename Groups::GroupList groups;
        EXPECT_EQ(Groups::loadGroups(groups), 0);
        Texts out;
        for (const auto& g : groups)
            out.push_back(std::string(g->name) + "|" + g->description + "|" + Groups::memberColumn(*g));
        return out;
    }
    static tagHPART* part(const char* name)
    {
        // The pointer belongs to the model, so a change made through it shows in the dialogs. The
        // name must match exactly; without a match the test is marked failed and the caller gets
        // null.
        for (tagHPART* p : NuboLpGroupKind::all())
            if (std::strcmp(p->szName, name) == 0)
                return p;
        ADD_FAILURE() << "the sample has no partition " << name;
        return nullptr;
    }
    // The processor filter typed and left.
    void filter(kwbtest::Dialog& g, const char* text)
    {
        // Setting the text does not tell the dialog that the user has left the field, so the
        // notification is sent by hand to make the filter act. The pump then handles whatever is
        // still queued before the lists are read.
        SetWindowText(g.item(NUBO_IDC_LPGROUP_PROCESSOR), text);
        SendMessage(g.hwnd(), WM_COMMAND, MAKEWPARAM(NUBO_IDC_LPGROUP_PROCESSOR, CBN_KILLFOCUS),
                    reinterpret_cast<LPARAM>(g.item(NUBO_IDC_LPGROUP_PROCESSOR)));
        user.pump();
    }
    // The first texts of the lines of a list box (up to the first tab).
    static Texts firstColumns(kwbtest::Dialog& d, int id)
    {
        Texts out;
        for (const std::string& line : d.items(id))
            out.push_back(line.substr(0, line.find('\t')));
        return out;
    }
};

TEST_F(NuboGroupTabTest, TheTabListsTheHostsGroupsAndItsButtonsFollowTheSelection)
{
    // The groups are made out of name order on purpose: the tab must sort them, so LPG2, made
    // first, is row 1. A member reads as processor, number and partition, as in "PROCA.0.PRODA".
    ASSERT_EQ(LpGroups::addGroup("LPG2", "second", {part("PRODA")}), 0);
    ASSERT_EQ(LpGroups::addGroup("LPG1", "first", {}), 0);
    ASSERT_EQ(LpGroups::addGroup("LPG3", "third", {part("PRODB"), part("PRODC")}), 0);
    runSheet("LP Groups", [&](kwbtest::Dialog& d) {
        ListView& list = *view(d, NUBO_IDC_LPGROUP_LIST);
        ASSERT_EQ(list.getColumnCount(), 3);
        EXPECT_EQ(list.getColumnTitle(2), "Assigned Logical Partitions");
        EXPECT_EQ(rows(d, NUBO_IDC_LPGROUP_LIST),
                  (Texts{"LPG1|first|", "LPG2|second|PROCA.0.PRODA", "LPG3|third|PROCB.0.PRODB PROCB.1.PRODC"}));
        EXPECT_TRUE(d.enabled(NUBO_IDC_GROUP_ADD));
        EXPECT_EQ(buttons(d), "000");
        pick(d, NUBO_IDC_LPGROUP_LIST, {1});
        EXPECT_EQ(buttons(d), "111");
        pick(d, NUBO_IDC_LPGROUP_LIST, {1, 2});
        EXPECT_EQ(buttons(d), "100") << "two groups: Delete only";
        // A double click edits the first of the selected groups.
        user.answerDialog(IDD_NUBO_POLICYTAB_LPGROUP_ADDUPD, [](kwbtest::Dialog& g) {
            EXPECT_EQ(g.caption(), "Edit LP Group");
            EXPECT_EQ(g.text(NUBO_IDC_LPGROUP_NAME), "LPG2");
            g.cancel();
        });
        // The list reports a double click to its parent, so the message goes there. The answer for
        // the group dialog is registered first because SendMessage does not return until that
        // dialog is closed.
        SendMessage(GetParent(d.item(NUBO_IDC_LPGROUP_LIST)), WM_COMMAND,
                    MAKEWPARAM(NUBO_IDC_LPGROUP_LIST, HLVN_DBLCLK), reinterpret_cast<LPARAM>(&list));
        d.ok();
    });
}

TEST_F(NuboGroupTabTest, AnAddShowsThePartitionsTheFilterLetsThroughAndMakesTheGroupWithItsMembers)
{
    // Only the model is changed, not the host's record: the dialog takes usage and description
    // from the model.
    lstrcpy(part("PRODA")->szUsage, "CF");
    lstrcpy(part("PRODA")->szDescription, "the production image of A");
    const bool changed = runSheet("LP Groups", [&](kwbtest::Dialog& d) {
        user.answerDialog(IDD_NUBO_POLICYTAB_LPGROUP_ADDUPD, [&](kwbtest::Dialog& g) {
            EXPECT_EQ(g.caption(), "Add LP Group");
            EXPECT_EQ(g.text(NUBO_IDC_LPGROUP_NAME), "");
            EXPECT_EQ(g.text(NUBO_IDC_LPGROUP_PROCESSOR), "*");
            const Texts all = g.items(NUBO_IDC_LPGROUP_UNASSIGNED);
            // The size is asserted because the next line reads an element by index. The 7
            // partitions are 3 of PROCA and 4 of PROCB, which the filters below show separately.
            ASSERT_EQ(all.size(), 7u);
            // The description column is 32 wide: the 25 characters are cut to 16, "..." makes 19,
            // and 13 blanks fill the rest.
            EXPECT_EQ(all[1], "PROCA   \t0 \tPRODA   \tCF    \tthe production i..." + std::string(13, ' '));
            EXPECT_FALSE(g.enabled(NUBO_IDC_GROUP_ASSIGN)) << "nothing selected to add";
            EXPECT_FALSE(g.enabled(NUBO_IDC_GROUP_UNASSIGN));
            dropDown(g, NUBO_IDC_LPGROUP_PROCESSOR);
            EXPECT_EQ(g.items(NUBO_IDC_LPGROUP_PROCESSOR), (Texts{"*", "PROCA", "PROCB"}));
            // The lower case is deliberate: the filter must find PROCB whatever the case typed.
            filter(g, "procb");
            EXPECT_EQ(firstColumns(g, NUBO_IDC_LPGROUP_UNASSIGNED), Texts(4, "PROCB   "));
            g.select(NUBO_IDC_LPGROUP_UNASSIGNED, 2);
            EXPECT_TRUE(g.enabled(NUBO_IDC_GROUP_ASSIGN));
            g.click(NUBO_IDC_GROUP_ASSIGN);
            user.pump();
            EXPECT_EQ(g.items(NUBO_IDC_LPGROUP_ASSIGNED).size(), 1u);
            EXPECT_EQ(g.items(NUBO_IDC_LPGROUP_UNASSIGNED).size(), 3u);
            // The assigned partitions show whatever the filter.
            filter(g, "PROCA");
            EXPECT_EQ(firstColumns(g, NUBO_IDC_LPGROUP_UNASSIGNED), Texts(3, "PROCA   "));
            EXPECT_EQ(firstColumns(g, NUBO_IDC_LPGROUP_ASSIGNED), Texts{"PROCB   "});
            // An emptied filter counts as "*": all 7 partitions less the assigned one leave 6.
            filter(g, "");
            EXPECT_EQ(g.items(NUBO_IDC_LPGROUP_UNASSIGNED).size(), 6u);
            // The first OK is refused because the name is still empty. The dialog stays open, so
            // the same script can fill in the fields and press OK again.
            user.answerBox(IDOK, box("Invalid value. Reenter."));
            g.ok();
            g.setText(NUBO_IDC_LPGROUP_NAME, "NEWLP");
            g.setText(NUBO_IDC_LPGROUP_DESCRIPTION, "made here");
            g.ok();
        });
        d.click(NUBO_IDC_GROUP_ADD);
        EXPECT_EQ(rows(d, NUBO_IDC_LPGROUP_LIST), Texts{"NEWLP|made here|PROCB.1.PRODC"});
        // Cancel asks first now that the host has a change; No stays.
        user.answerBox(IDNO, box("Discard policy changes and leave dialog?"));
        d.cancel();
        EXPECT_TRUE(IsWindow(d.hwnd()));
        user.answerBox(IDYES, box("Discard policy changes and leave dialog?"));
        d.cancel();
    });
    // Even after the discard is confirmed the sheet reports a change and the host still has the
    // group: running the sheet does not back out by itself. The unit of work started in SetUp is
    // still open, and TearDown backs it out.
    EXPECT_TRUE(changed);
    EXPECT_EQ(hostGroups<LpGroups>(), Texts{"NEWLP|made here|PROCB.1.PRODC"});
}

TEST_F(NuboGroupTabTest, CopyTakesTheGroupsDescriptionAndMembersAndEditKeepsItsName)
{
    ASSERT_EQ(LpGroups::addGroup("LPG3", "third", {part("PRODB"), part("PRODC")}), 0);
    runSheet("LP Groups", [&](kwbtest::Dialog& d) {
        pick(d, NUBO_IDC_LPGROUP_LIST, {0});
        user.answerDialog(IDD_NUBO_POLICYTAB_LPGROUP_ADDUPD, [&](kwbtest::Dialog& g) {
            EXPECT_EQ(g.caption(), "Copy LP Group");
            EXPECT_EQ(g.text(NUBO_IDC_LPGROUP_NAME), "");
            EXPECT_TRUE(g.enabled(NUBO_IDC_LPGROUP_NAME));
            EXPECT_EQ(g.text(NUBO_IDC_LPGROUP_DESCRIPTION), "third");
            EXPECT_EQ(g.items(NUBO_IDC_LPGROUP_ASSIGNED).size(), 2u);
            g.setText(NUBO_IDC_LPGROUP_NAME, "LPG4");
            g.ok();
        });
        d.click(NUBO_IDC_GROUP_COPY);
        EXPECT_EQ(rows(d, NUBO_IDC_LPGROUP_LIST),
                  (Texts{"LPG3|third|PROCB.0.PRODB PROCB.1.PRODC", "LPG4|third|PROCB.0.PRODB PROCB.1.PRODC"}));
        pick(d, NUBO_IDC_LPGROUP_LIST, {1});
        user.answerDialog(IDD_NUBO_POLICYTAB_LPGROUP_ADDUPD, [&](kwbtest::Dialog& g) {
            EXPECT_EQ(g.caption(), "Edit LP Group");
            EXPECT_EQ(g.text(NUBO_IDC_LPGROUP_NAME), "LPG4");
            EXPECT_FALSE(g.enabled(NUBO_IDC_LPGROUP_NAME));
            g.setText(NUBO_IDC_LPGROUP_DESCRIPTION, "edited");
            g.select(NUBO_IDC_LPGROUP_ASSIGNED, 0);
            g.click(NUBO_IDC_GROUP_UNASSIGN);
            user.pump();
            EXPECT_EQ(firstColumns(g, NUBO_IDC_LPGROUP_ASSIGNED).size(), 1u);
            // Refused: the dialog stays, at the description.
            failNext(HRB_UPDATE);
            answerHostMessage();
            g.ok();
            EXPECT_EQ(focused(g), NUBO_IDC_LPGROUP_DESCRIPTION);
            // The refusal was used up by the first OK, so this one goes through and closes the
            // dialog.
            g.ok();
        });
        d.click(NUBO_IDC_GROUP_EDIT);
        // A cancelled edit asks nothing of the host.
        host().server().clearLog();
        user.answerDialog(IDD_NUBO_POLICYTAB_LPGROUP_ADDUPD, [](kwbtest::Dialog& g) {
            g.setText(NUBO_IDC_LPGROUP_DESCRIPTION, "not kept");
            g.cancel();
        });
        pick(d, NUBO_IDC_LPGROUP_LIST, {1});
        d.click(NUBO_IDC_GROUP_EDIT);
        // The log was cleared before the dialog opened, so this covers the opening as well as
        // Cancel.
        EXPECT_TRUE(requestedFunctions().empty());
        d.ok();
    });
    EXPECT_EQ(hostGroups<LpGroups>(), (Texts{"LPG3|third|PROCB.0.PRODB PROCB.1.PRODC", "LPG4|edited|PROCB.1.PRODC"}));
}

TEST_F(NuboGroupTabTest, ADeletionStopsAtTheFirstGroupTheHostKeeps)
{
    for (const char* name : {"G1", "G2", "G3"})
        ASSERT_EQ(LpGroups::addGroup(name, "", {}), 0);
    runSheet("LP Groups", [&](kwbtest::Dialog& d) {
        pick(d, NUBO_IDC_LPGROUP_LIST, {0, 1, 2});
        user.answerBox(IDYES, box("Delete LP group(s)?"));
        // The 1 lets one deletion pass before the refusal: G1 is deleted, G2 is refused and G3 is
        // not tried, so two rows stay.
        failNext(HRB_DELETE, 1);
        answerHostMessage();
        d.click(NUBO_IDC_GROUP_DELETE);
        EXPECT_EQ(rows(d, NUBO_IDC_LPGROUP_LIST), (Texts{"G2||", "G3||"}));
        // The list is filled again after the deletion and has no selection, although G2 and G3
        // were selected before.
        EXPECT_EQ(buttons(d), "000");
        d.ok();
    });
    EXPECT_EQ(hostGroups<LpGroups>(), (Texts{"G2||", "G3||"}));
}

// As every list of multiple selection: more than 512 selected groups are
// told, and the first 512 deleted.
TEST_F(NuboGroupTabTest, MoreThan512SelectedGroupsAreToldAndTheFirst512Deleted)
{
    // The names run from G1000 to G1519, all of one length, so name order is number order. The
    // first 512 end at G1511, which leaves 8 groups beginning with G1512.
    constexpr int groups = 520;
    for (int i = 0; i < groups; ++i)
        ASSERT_EQ(LpGroups::addGroup(("G" + std::to_string(1000 + i)).c_str(), "", {}), 0);
    runSheet("LP Groups", [&](kwbtest::Dialog& d) {
        // The index -1 selects every line. A list box does not notify its parent of a selection
        // made by message, so HLVN_SELCHANGE is sent by hand for the tab to take note of it.
        SendMessage(view(d, NUBO_IDC_LPGROUP_LIST)->getListBox(), LB_SETSEL, TRUE, -1);
        SendMessage(GetParent(d.item(NUBO_IDC_LPGROUP_LIST)), WM_COMMAND,
                    MAKEWPARAM(NUBO_IDC_LPGROUP_LIST, HLVN_SELCHANGE), 0);
        // The answers stand in the order of the boxes: the notice about the limit comes before the
        // question.
        user.answerBox(IDOK, {"Too many items selected.", std::string(""), std::nullopt});
        user.answerBox(IDYES, box("Delete LP group(s)?"));
        d.click(NUBO_IDC_GROUP_DELETE);
        const Texts left = rows(d, NUBO_IDC_LPGROUP_LIST);
        ASSERT_EQ(left.size(), static_cast<size_t>(groups - 512));
        EXPECT_EQ(left.front(), "G1512||");
        d.ok();
    });
    EXPECT_EQ(hostGroups<LpGroups>().size(), static_cast<size_t>(groups - 512));
}

TEST_F(NuboGroupTabTest, TheOsTabListsOsConfigurationsWithTheirTypesAndNoFilter)
{
    // The sample has no OS configuration: two of them, in the model and on
    // the host.
    kwbtest::HostModel model;
    tagHOPSYS* mvs = model.opsys("MVS1");
    // The type decides the middle column of the lines below: 1 shows as "KRQ" and 2 as "Hollo".
    mvs->ulType = 1;
    lstrcpy(mvs->szDescription, "the first of the systems we run");
    tagHOPSYS* vm = model.opsys("VM1");
    vm->ulType = 2;
    // SetUp copied the model to the host before these two existed, so their records are added
    // here.
    for (tagHOPSYS* opsys : {mvs, vm}) {
        HomRecord r = kwbtest::homRecord("OSI ", 76);
        put(r, 8, opsys->szId);
        host().put(r);
    }
    runSheet("OS Groups", [&](kwbtest::Dialog& d) {
        EXPECT_EQ(view(d, NUBO_IDC_OSGROUP_LIST)->getColumnTitle(0), "OS Group Name");
        EXPECT_TRUE(rows(d, NUBO_IDC_OSGROUP_LIST).empty());
        user.answerDialog(IDD_NUBO_POLICYTAB_OSGROUP_ADDUPD, [&](kwbtest::Dialog& g) {
            EXPECT_EQ(g.caption(), "Add OS Group");
            EXPECT_EQ(GetDlgItem(g.hwnd(), NUBO_IDC_LPGROUP_PROCESSOR), nullptr) << "no processor filter";
            EXPECT_EQ(g.items(NUBO_IDC_OSGROUP_UNASSIGNED),
                      (Texts{"MVS1    \tKRQ   \tthe first of the systems..." + std::string(5, ' '),
                             "VM1     \tHollo \t" + std::string(32, ' ')}));
            g.doubleClick(NUBO_IDC_OSGROUP_UNASSIGNED, 1);
            user.pump();
            EXPECT_EQ(firstColumns(g, NUBO_IDC_OSGROUP_ASSIGNED), Texts{"VM1     "});
            g.setText(NUBO_IDC_OSGROUP_NAME, "OSG1");
            g.ok();
        });
        d.click(NUBO_IDC_GROUP_ADD);
        // An OS member shows by its id alone, with no processor before it; the empty middle cell
        // is the description, which was not filled in.
        EXPECT_EQ(rows(d, NUBO_IDC_OSGROUP_LIST), Texts{"OSG1||VM1"});
        d.ok();
    });
    EXPECT_EQ(hostGroups<OsGroups>(), Texts{"OSG1||VM1"});
}

} // namespace
} // namespace maintest
