// The configuration package list and its member dialogs over the HOM server
// stand-in, on the bundled sample with three OS configurations: the
// packages and members of one reply at every opening, a cut reply refused,
// the buttons by UPKO kind, create, edit and delete each one undoable unit
// (or none), the member filter that outlasts the dialog, the add candidates,
// members the model does not know, and a load of thousands of packages.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "di/distart.h"
#include "di/listrows.h"
#include "hi/rhali.h"
#include "hostdlg_fixture.h"
#include "main/cmdids.h"
#include "main/command.h"
#include "main/headerlistview.h"
#include "main/host/packageedit.h"
#include "main/host/packagelist.h"
#include "main/host/packagexmit.h"
#include "main/listview.h"
#include "main/mainlib.h"
#include "main/objcatalogue.h"
#include "main/wincontrol.h"
#include "objs/calllog.h"
#include "objs/globalflags.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oglobals.h"
#include "support/host_model.h"

namespace {

using maintest::HostDialogTest;

// The index of the global flag that makes deletions ask first. Tests that clear it rely on
// TearDown to set it to 1 again.
constexpr int32_t kConfirmOnDelete = 28;
constexpr char kDeleteQuestion[] = "Delete Configuration Package(s)?";

// Makes the eight-character name part of a store key: PKGA gets four blanks, and a longer name is
// cut to eight.
std::string padded(const std::string& text)
{
    std::string out = text.substr(0, 8);
    out.resize(8, ' ');
    return out;
}

std::string nameOf(const void* package)
{
    // The field is eight bytes wide and a full name leaves no room for a terminator, so the length
    // is bounded.
    const char* name = static_cast<const tagDPIRECORD*>(package)->szName;
    return std::string(name, strnlen(name, 8));
}

// What seed() writes for one package. The target may be left out of the initializer and then has
// the default; an empty string makes a package without a target.
struct Seeded {
    std::string name;
    std::vector<std::string> osConfigs;
    std::vector<std::string> processors;
    std::string target = "SYS1.UPKO05";
};

class PackageListTest : public HostDialogTest {
protected:
    void SetUp() override
    {
        HostDialogTest::SetUp();
        di_Init(plat_moduleHandle(nullptr), window());
        // The sample has to be open before the model is touched below.
        ASSERT_TRUE(openSample());
        // The preparation runs in a null unit, as setKind() does, so that tests can expect Undo to
        // be greyed until the dialogs commit something.
        uow_startNull(__FILE_NAME__, __LINE__);
        for (const char* id : {"OS1", "OS2", "OS3"})
            model_.opsys(id)->ulType = 1;
        uow_end("");
        // A work UPKO is the starting point because it allows changes; tests of other kinds call
        // setKind() themselves.
        setKind('W');
        PackageObjectsListDialog::setObjectFilterChoice(PACKAGEOBJECTS_IDC_ALL);
    }
    void TearDown() override
    {
        // The filter choice is static and outlives the dialog and the test: the production test
        // leaves it at processors only, which would hide OS members from the next test.
        PackageObjectsListDialog::setObjectFilterChoice(PACKAGEOBJECTS_IDC_ALL);
        setGlobalFlag(kConfirmOnDelete, 1);
        di_Init(plat_moduleHandle(nullptr), nullptr);
        HostDialogTest::TearDown();
    }
    // Changes the kind inside a unit of its own, and saves the object before altering it. Call it
    // before the list is opened, as the tests do, so that the buttons are set for the new kind.
    static void setKind(char kind)
    {
        uow_startNull(__FILE_NAME__, __LINE__);
        tagHUPKO* upko = objs_getHUPKOPtr();
        undo_save(&upko->hdr);
        upko->chType = kind;
        uow_end("");
    }
    // A reference into the server's own store: seeding through it sends no request and so does not
    // show in the counts of sent().
    HomUpko& store() { return *host().server().store().find(kUpko); }
    // Writes a package and its members straight into the store. Sizes are not checked: a name or
    // member must fit 8 characters and a target 37, or it runs into the next field.
    void seed(const Seeded& p)
    {
        HomRecord dpi = kwbtest::homRecord("DPI ", RH_DPI_SIZE);
        // The first eight bytes stay as homRecord() made them; everything behind them is blanked,
        // so fields not set here read as empty.
        std::memset(dpi.data() + 8, ' ', RH_DPI_SIZE - 8);
        std::memcpy(dpi.data() + 8, p.name.data(), p.name.size());
        std::memcpy(dpi.data() + 48, "PLAN1", 5);
        std::memcpy(dpi.data() + 64, p.target.data(), p.target.size());
        // The attended mark, the same byte the edit dialog sets to Y or N.
        dpi[172] = 'Y';
        store().families["DPI "]["DPI " + padded(p.name)] = dpi;
        // OS configurations are kept as DOI records and processors as DCI records, both with the
        // same layout: the member's name at 8 and its package's at 48.
        for (const auto& [type, names] : {std::pair{"DOI ", p.osConfigs}, std::pair{"DCI ", p.processors}}) {
            for (const std::string& member : names) {
                HomRecord r = kwbtest::homRecord(type, 80);
                std::memset(r.data() + 8, ' ', 72);
                std::memcpy(r.data() + 8, member.data(), member.size());
                std::memcpy(r.data() + 48, p.name.data(), p.name.size());
                // The key holds type, package and member, 4 + 8 + 8 characters, so OS1 may belong
                // to both PKGA and PKGB without one record replacing the other.
                store().families[type][type + padded(p.name) + padded(member)] = r;
            }
        }
    }
    // Counts the records of a type over all packages, not those of one.
    size_t stored(const char* type) { return store().families[type].size(); }

    // Opens the list from its menu entry; `act` sees it.
    void openList(std::function<void(kwbtest::Dialog&)> act)
    {
        // Queued first, because run() comes back after the list has closed. Each act therefore
        // ends by closing the dialog.
        user.answerDialog(PACKAGELIST_DIALOG, std::move(act));
        ObjectListCatalogue::run(window(), "Configuration Package", true);
    }
    static ListView& view(kwbtest::Dialog& d, int id)
    {
        auto* v = dynamic_cast<ListView*>(WinControl::fromHwnd(d.item(id)));
        EXPECT_NE(v, nullptr);
        return *v;
    }
    // The names in row order, read through the record pointer each row carries, so a comparison
    // with a list of names checks the sorting as well.
    static std::vector<std::string> packages(kwbtest::Dialog& d)
    {
        std::vector<std::string> names;
        ListView& v = view(d, OBJLIST_IDC_LIST);
        for (int row = 0; row < v.getItemCount(); ++row)
            names.push_back(nameOf(reinterpret_cast<const void*>(v.getItemData(row))));
        return names;
    }
    // The ID and Type columns of a member list's rows, in row order.
    static std::vector<std::string> members(kwbtest::Dialog& d)
    {
        std::vector<std::string> rows;
        auto& v = dynamic_cast<HeaderListView&>(view(d, PACKAGEOBJECTS_IDC_LIST));
        for (const void* object : v.getAllListed()) {
            const FilterContext& c = v.getFilterContext();
            std::string row;
            for (int column = 0; column < c.getColumnCount(); ++column)
                row += std::string(column > 0 ? " " : "") + objlist_cellText(c, object, column);
            rows.push_back(row);
        }
        return rows;
    }
    // The states come in the order of ids, so a whole group of buttons is compared at once.
    static std::vector<bool> enabled(kwbtest::Dialog& d, const std::vector<int>& ids)
    {
        std::vector<bool> states;
        for (int id : ids)
            states.push_back(d.enabled(id));
        return states;
    }
    // Add... in the list, the package created with its name and user.
    void create(kwbtest::Dialog& list, const char* name, const char* userId = "PLAN1")
    {
        // The answer must be waiting when Add is clicked, since the click opens the dialog and
        // returns once it has closed.
        user.answerDialog(PACKAGEDIT_DIALOG, [=](kwbtest::Dialog& e) {
            e.setText(PACKAGEDIT_IDC_NAME, name);
            e.setText(PACKAGEDIT_IDC_USER, userId);
            e.setText(PACKAGEDIT_IDC_UPKO, "'SYS1.UPKO05'");
            e.ok();
        });
        list.click(PACKAGELIST_IDC_ADD);
    }
    // The complete text of the Undo menu entry, with the tab and the shortcut, for a unit named by
    // this message.
    static std::string undoFor(int32_t message)
    {
        return std::string("Undo ") + RingString(message) + "\tAlt+Backspace";
    }

    kwbtest::HostModel model_;
};

TEST_F(PackageListTest, EveryOpeningReadsThePackagesWithTheirMembersInOneReply)
{
    // Seeded in reverse, while the list is expected in name order.
    seed({"PKGB", {"OS2"}, {}});
    seed({"PKGA", {"OS1"}, {"PROCA"}});
    openList([&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Configuration Packages");
        EXPECT_EQ(packages(d), (std::vector<std::string>{"PKGA", "PKGB"}));
        user.answerDialog(PACKAGEOBJECTS_DIALOG, [&](kwbtest::Dialog& m) {
            EXPECT_EQ(m.caption(), "Configuration Package Objects");
            EXPECT_EQ(m.text(PACKAGEOBJECTS_IDC_TEXT), "Configuration Package Objects of PKGA");
            // OS1 and PROCA: the members of PKGA alone, with OS2 of PKGB left out.
            EXPECT_EQ(members(m).size(), 2u);
            m.cancel();
        });
        d.select(OBJLIST_IDC_LIST, 0);
        d.click(PACKAGELIST_IDC_OBJECTS);
        d.cancel();
    });
    // Still one request after the member dialog was opened: it shows what the list's reply brought
    // and does not ask again.
    EXPECT_EQ(sent(HRB_GET, HRB_DPI), 1u);
    // Put into the store behind the list's back, so it can show up only if the second opening asks
    // the host again.
    seed({"PKGC", {}, {}});
    openList([&](kwbtest::Dialog& d) {
        EXPECT_EQ(packages(d).size(), 3u) << "read again";
        d.cancel();
    });
    EXPECT_EQ(sent(HRB_GET, HRB_DPI), 2u);

    // The Edit menu's entry opens the same list.
    user.answerDialog(PACKAGELIST_DIALOG, [](kwbtest::Dialog& d) { d.cancel(); });
    // The answer queued above serves this command, which opens the list by another way than the
    // catalogue.
    main_command(IDM_EDIT_CONFIG_PACKAGES);
}

TEST_F(PackageListTest, AReplyShorterThanItsRecordsIsRefusedAndTheListStaysEmpty)
{
    seed({"PKGA", {"OS1", "OS2"}, {"PROCA"}});
    HomFaults faults;
    faults.count = 1;
    // The cut falls 40 bytes behind the end of the first package record. That package would be
    // complete, but the list must not show part of a reply.
    faults.truncateTo = RH_DPI_SIZE + 40;
    host().server().setFaults(faults);
    user.answerBox(IDOK);
    openList([&](kwbtest::Dialog& d) {
        EXPECT_TRUE(packages(d).empty());
        EXPECT_TRUE(d.enabled(PACKAGELIST_IDC_ADD)) << "only Add is left";
        EXPECT_FALSE(d.enabled(PACKAGELIST_IDC_DELETE));
        d.cancel();
    });
}

// Objects and Transmit are for one selected package, and Transmit needs both members and a target:
// PKGB lacks the first and PKGC the second. Editing needs a work UPKO and one row, deleting at
// least one row, and adding no selection at all.
TEST_F(PackageListTest, TheButtonsFollowTheUpkoKindAndTheSelection)
{
    seed({"PKGA", {"OS1"}, {}});
    seed({"PKGB", {}, {}});
    seed({"PKGC", {"OS2"}, {}, ""});
    // The order must match the columns of the expected states in the table.
    const std::vector<int> ids{PACKAGELIST_IDC_EDIT, PACKAGELIST_IDC_ADD, PACKAGELIST_IDC_DELETE,
                               PACKAGELIST_IDC_OBJECTS, PACKAGELIST_IDC_TRANSMIT};
    const struct {
        const char* what;
        char kind;
        std::vector<int> rows;
        std::vector<bool> edit_add_delete_objects_transmit;
    } cases[] = {
        {"production, one with members and a target", 'P', {0}, {false, false, false, true, true}},
        {"production, one without members", 'P', {1}, {false, false, false, false, false}},
        {"production, one without a target", 'P', {2}, {false, false, false, true, false}},
        {"production, two", 'P', {0, 2}, {false, false, false, false, false}},
        {"work, one", 'W', {0}, {true, true, true, true, false}},
        {"work, two", 'W', {0, 1}, {false, true, true, false, false}},
        {"work, none", 'W', {}, {false, true, false, false, false}},
        {"neither", 'I', {0}, {false, false, false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setKind(c.kind);
        openList([&](kwbtest::Dialog& d) {
            for (size_t i = 0; i < c.rows.size(); ++i) {
                // The first row is selected plainly, which starts the selection; the others are
                // added to it with Ctrl.
                if (i == 0)
                    d.select(OBJLIST_IDC_LIST, c.rows[i]);
                else
                    d.ctrlSelect(OBJLIST_IDC_LIST, c.rows[i]);
            }
            EXPECT_EQ(enabled(d, ids), c.edit_add_delete_objects_transmit);
            d.cancel();
        });
    }
}

TEST_F(PackageListTest, ADoubleClickOnAPackageWithoutMembersOpensThemOnlyInAWorkUpko)
{
    seed({"PKGB", {}, {}});
    for (char kind : {'P', 'W'}) {
        SCOPED_TRACE(kind);
        setKind(kind);
        calllog_clear();
        openList([&](kwbtest::Dialog& d) {
            // An answer is queued for the work UPKO alone, as the production UPKO must open no
            // member dialog for an empty package.
            if (kind == 'W')
                user.answerDialog(PACKAGEOBJECTS_DIALOG, [](kwbtest::Dialog& m) {
                    EXPECT_TRUE(members(m).empty());
                    m.cancel();
                });
            d.doubleClick(OBJLIST_IDC_LIST, 0);
            // Nothing left waiting shows that, in the work UPKO, the double click did open the
            // member dialog.
            EXPECT_EQ(user.pending(), 0u);
            d.cancel();
        });
    }
}

TEST_F(PackageListTest, AddAndEditAreUndoableUnitsAndCancelOrNoChangeLeaveNoTrace)
{
    seed({"PKGB", {}, {}});
    host().server().clearLog();
    openList([&](kwbtest::Dialog& d) {
        // Cancel: no row, no request.
        user.answerDialog(PACKAGEDIT_DIALOG, [](kwbtest::Dialog& e) { e.cancel(); });
        d.click(PACKAGELIST_IDC_ADD);
        EXPECT_EQ(packages(d).size(), 1u);
        // The log was cleared after seeding, so this counts just what the cancelled dialog did.
        EXPECT_EQ(sent(HRB_ADD, HRB_DPI), 0u);
        EXPECT_TRUE(undoGreyed());
        // The host refuses naming the user field, which the dialog selects.
        user.answerDialog(PACKAGEDIT_DIALOG, [&](kwbtest::Dialog& e) {
            // The user is left blank on purpose: the dialog itself accepts that, and it is the
            // host that refuses it.
            e.setText(PACKAGEDIT_IDC_NAME, "PKG00");
            e.setText(PACKAGEDIT_IDC_UPKO, "'SYS1.UPKO05'");
            answerHostMessage();
            e.ok();
            EXPECT_EQ(focused(e), PACKAGEDIT_IDC_USER);
            e.cancel();
        });
        d.click(PACKAGELIST_IDC_ADD);
        EXPECT_EQ(packages(d).size(), 1u);
        // The refused add was backed out, so there is neither a row nor anything to undo.
        EXPECT_TRUE(undoGreyed());

        create(d, "PKG01");
        EXPECT_EQ(packages(d), (std::vector<std::string>{"PKG01", "PKGB"})) << "added and sorted";
        // Once a change is committed, closing the list no longer cancels it, and the button's text
        // says so.
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        EXPECT_EQ(undoText(), undoFor(MSGID_ADD_CONFIGURATION_PACKAGE));
        // An edit that changes nothing sends nothing and backs its unit out.
        d.select(OBJLIST_IDC_LIST, 0);
        host().server().clearLog();
        user.answerDialog(PACKAGEDIT_DIALOG, [](kwbtest::Dialog& e) { e.ok(); });
        d.click(PACKAGELIST_IDC_EDIT);
        EXPECT_EQ(sent(HRB_UPDATE, HRB_DPI), 0u);
        EXPECT_TRUE(undoGreyed()) << "the add was committed before the edit began";
        user.answerDialog(PACKAGEDIT_DIALOG, [](kwbtest::Dialog& e) {
            e.setText(PACKAGEDIT_IDC_USER, "PLAN2");
            e.setText(PACKAGEDIT_IDC_DESCRIPTION, "the new one");
            e.ok();
        });
        // The row is still selected after the edit that was backed out, so Edit can be clicked
        // again at once.
        d.click(PACKAGELIST_IDC_EDIT);
        EXPECT_EQ(sent(HRB_UPDATE, HRB_DPI), 1u);
        EXPECT_EQ(undoText(), undoFor(MSGID_CHANGES_TO_CONFIGURATION_PACKAGE_S));
        d.cancel();
    });
    // PKGB and PKG01: neither the cancelled nor the refused add left a record.
    EXPECT_EQ(stored("DPI "), 2u);
    // The user field is at 48 to 55, so PLAN2 is followed by three blanks.
    const HomRecord& edited = store().families["DPI "]["DPI PKG01   "];
    EXPECT_EQ(std::string(edited.begin() + 48, edited.begin() + 56), "PLAN2   ");
    EXPECT_EQ(getChanged(), 1) << "a work UPKO's configuration changed";
}

// Takes one selection through three attempts: answered No, refused by the host, and carried out.
// The rows may go only after the host has agreed.
TEST_F(PackageListTest, DeleteAsksSendsOneRequestForAllAndAFailureKeepsTheRows)
{
    seed({"PKGA", {"OS1"}, {"PROCA"}});
    seed({"PKGB", {"OS2"}, {}});
    seed({"PKGC", {}, {}});
    openList([&](kwbtest::Dialog& d) {
        // A package made in this run goes too (its record is the list's).
        create(d, "PKG01");
        d.select(OBJLIST_IDC_LIST, 0);
        d.ctrlSelect(OBJLIST_IDC_LIST, 1);
        user.answerBox(IDNO, box(kDeleteQuestion));
        d.click(PACKAGELIST_IDC_DELETE);
        EXPECT_EQ(packages(d).size(), 4u);

        // Set before the click, because the deletion is sent as soon as the question is answered
        // with Yes.
        failNext(HRB_DELETE);
        user.answerBox(IDYES, box(kDeleteQuestion));
        answerHostMessage();
        d.click(PACKAGELIST_IDC_DELETE);
        EXPECT_EQ(packages(d).size(), 4u);
        // The failed deletion is backed out, and the earlier add was committed before it, so it
        // cannot be undone any more either.
        EXPECT_TRUE(undoGreyed());

        host().server().clearLog();
        user.answerBox(IDYES, box(kDeleteQuestion));
        // Clicked without selecting again: rows 0 and 1 stay selected through both attempts that
        // kept them.
        d.click(PACKAGELIST_IDC_DELETE);
        EXPECT_EQ(packages(d), (std::vector<std::string>{"PKGB", "PKGC"}));
        // Two packages went in a single request.
        EXPECT_EQ(sent(HRB_DELETE, HRB_DPI), 1u);
        EXPECT_EQ(undoText(), undoFor(MSGID_DELETION_OF_CONFIGURATION_PACKAGE_S));

        // Without confirmations nothing is asked.
        setGlobalFlag(kConfirmOnDelete, 0);
        // Two rows are left, PKGB and PKGC, and row 1 is PKGC.
        d.select(OBJLIST_IDC_LIST, 1);
        d.click(PACKAGELIST_IDC_DELETE);
        EXPECT_EQ(packages(d), (std::vector<std::string>{"PKGB"}));
        d.cancel();
    });
    EXPECT_EQ(stored("DPI "), 1u);
    // PROCA of PKGA was the one processor member seeded, so no DCI record may remain.
    EXPECT_EQ(stored("DCI "), 0u) << "the members went with their package";
}

TEST_F(PackageListTest, AProductionUpkoShowsTheMembersOnlyAndTransmitsOutsideAnyUnit)
{
    seed({"PKGA", {"OS1", "OS2"}, {"PROCA"}});
    setKind('P');
    // Filled inside the transmit dialog and checked after the list has closed, so it has to live
    // outside both handlers.
    std::string space;
    openList([&](kwbtest::Dialog& d) {
        d.select(OBJLIST_IDC_LIST, 0);
        for (int filter : {PACKAGEOBJECTS_IDC_ALL, PACKAGEOBJECTS_IDC_OS_ONLY, PACKAGEOBJECTS_IDC_PROCESSORS_ONLY}) {
            SCOPED_TRACE(filter);
            user.answerDialog(PACKAGEOBJECTS_DIALOG, [&](kwbtest::Dialog& m) {
                m.click(filter);
                // A row is selected so that Remove is greyed because of the UPKO's kind and not
                // for want of a selection.
                m.select(PACKAGEOBJECTS_IDC_LIST, 0);
                EXPECT_EQ(enabled(m, {PACKAGEOBJECTS_IDC_ADD_OS, PACKAGEOBJECTS_IDC_ADD_PROCESSORS,
                                      PACKAGEOBJECTS_IDC_REMOVE}),
                          (std::vector<bool>{false, false, false}));
                m.cancel();
            });
            d.click(PACKAGELIST_IDC_OBJECTS);
        }
        // Drops the requests made so far, so that the list compared below holds those of the
        // transmission alone.
        host().server().clearLog();
        user.answerDialog(PACKAGETRANSMIT_DIALOG, [&](kwbtest::Dialog& t) {
            // Read before anything is typed: this is the value the dialog opened with.
            space = t.text(PACKAGETRANSMIT_IDC_SPACE);
            t.setText(PACKAGETRANSMIT_IDC_NODE, "NODEB");
            t.setText(PACKAGETRANSMIT_IDC_QUALIFIER, "PLAN1");
            t.ok();
        });
        d.click(PACKAGELIST_IDC_TRANSMIT);
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        d.cancel();
    });
    // The order matters: the query comes first, as its answer supplies the space shown in the
    // dialog, and the transmission follows on OK.
    EXPECT_EQ(requestedFunctions(), (std::vector<uint32_t>{HRB_QUERY, HRB_XMIT}));
    EXPECT_EQ(space, "24") << "the host's size of the package";
    EXPECT_EQ(stored("PXI "), 1u);
    // A transmission changes no configuration, so it leaves no unit to undo and does not mark the
    // UPKO as changed.
    EXPECT_TRUE(undoGreyed());
    EXPECT_EQ(getChanged(), 0);
}

TEST_F(PackageListTest, MembersAreAddedAndRemovedInUnitsAndTheFilterOutlastsTheDialog)
{
    seed({"PKGA", {"OS1"}, {"PROCA"}});
    seed({"PKGB", {"OS1", "OS2", "OS3"}, {}});
    openList([&](kwbtest::Dialog& d) {
        d.select(OBJLIST_IDC_LIST, 0);
        user.answerDialog(PACKAGEOBJECTS_DIALOG, [&](kwbtest::Dialog& m) {
            m.click(PACKAGEOBJECTS_IDC_OS_ONLY);
            // PROCA is a member too, but the filter hides it.
            EXPECT_EQ(members(m).size(), 1u);
            EXPECT_FALSE(m.enabled(PACKAGEOBJECTS_IDC_ADD_PROCESSORS));
            EXPECT_FALSE(m.enabled(PACKAGEOBJECTS_IDC_REMOVE)) << "nothing selected";
            // The candidates: every OS configuration but the member.
            user.answerDialog(PACKAGEADD_DIALOG, [&](kwbtest::Dialog& a) {
                EXPECT_EQ(a.caption(), "Add OS Config(s) to Configuration Package");
                EXPECT_EQ(a.text(PACKAGEOBJECTS_IDC_TEXT),
                          "Select one or more OS Config(s) to add to configuration package PKGA");
                // Three OS configurations less OS1, which PKGA already has, leave OS2 and OS3.
                EXPECT_EQ(members(a).size(), 2u);
                a.select(PACKAGEOBJECTS_IDC_LIST, 0);
                a.ctrlSelect(PACKAGEOBJECTS_IDC_LIST, 1);
                a.ok();
            });
            m.click(PACKAGEOBJECTS_IDC_ADD_OS);
            // OS1 and the two just added; the filter still hides PROCA.
            EXPECT_EQ(members(m).size(), 3u);
            EXPECT_EQ(undoText(), undoFor(MSGID_CONNECT_OBJECT_S_TO_CONFIGURATION));
            EXPECT_EQ(m.text(IDCANCEL), "Close");
            m.cancel();
        });
        d.click(PACKAGELIST_IDC_OBJECTS);
        // The list's own button changes as well, although the commit was made in the dialog above
        // it.
        EXPECT_EQ(d.text(IDCANCEL), "Close");

        // The next member dialog, of another package, starts filtered.
        d.select(OBJLIST_IDC_LIST, 1);
        user.answerDialog(PACKAGEOBJECTS_DIALOG, [&](kwbtest::Dialog& m) {
            EXPECT_TRUE(m.checked(PACKAGEOBJECTS_IDC_OS_ONLY));
            EXPECT_FALSE(m.enabled(PACKAGEOBJECTS_IDC_ADD_PROCESSORS));
            // A package holding every OS configuration has no candidates.
            user.answerDialog(PACKAGEADD_DIALOG, [&](kwbtest::Dialog& a) {
                EXPECT_TRUE(members(a).empty());
                user.answerBox(IDOK, box(RingString(MSGID_NO_ITEM_IS_SELECTED)));
                a.ok();
                // OK with nothing selected shows the box and keeps the dialog open, so it still
                // has to be cancelled.
                a.cancel();
            });
            m.click(PACKAGEOBJECTS_IDC_ADD_OS);
            // Removing every member keeps the package.
            for (int row = 0; row < 3; ++row)
                m.ctrlSelect(PACKAGEOBJECTS_IDC_LIST, row);
            user.answerBox(IDYES, box("Delete Configuration Package Object(s)?"));
            m.click(PACKAGEOBJECTS_IDC_REMOVE);
            EXPECT_TRUE(members(m).empty());
            EXPECT_EQ(undoText(), undoFor(MSGID_REMOVING_OF_CONFIGURATION_PACKAGE_OBJECT));
            m.cancel();
        });
        d.click(PACKAGELIST_IDC_OBJECTS);
        EXPECT_EQ(packages(d).size(), 2u);
        d.cancel();
    });
    // Still set after both dialogs have closed, because the choice belongs to the class and not to
    // a dialog.
    EXPECT_EQ(PackageObjectsListDialog::getObjectFilterChoice(), PACKAGEOBJECTS_IDC_OS_ONLY);
    // PKGA had one and gained two, and the three of PKGB are gone: 1 + 2 + 3 - 3 = 3.
    EXPECT_EQ(stored("DOI "), 3u) << "PKGA's three";
    EXPECT_EQ(stored("DPI "), 2u);
}

// A removal may cover members of which one has no object in the model. The known ones are sent and
// go; the unknown one stays both in the list and at the host.
TEST_F(PackageListTest, AMemberTheModelDoesNotKnowIsListedByItsHostNameAndNeverSent)
{
    seed({"PKGA", {"GHOST", "OS1"}, {"PROCA"}});
    openList([&](kwbtest::Dialog& d) {
        d.select(OBJLIST_IDC_LIST, 0);
        user.answerDialog(PACKAGEOBJECTS_DIALOG, [&](kwbtest::Dialog& m) {
            const std::vector<std::string> rows = members(m);
            ASSERT_EQ(rows.size(), 3u);
            // The row joins the ID GHOST with a type that says the member is not in this
            // configuration.
            EXPECT_NE(std::find(rows.begin(), rows.end(), "GHOST OS (not in this configuration)"), rows.end());
            for (int row = 0; row < 3; ++row)
                m.ctrlSelect(PACKAGEOBJECTS_IDC_LIST, row);
            // Cleared just before the removal, so that the single disconnect counted at the end
            // belongs to it.
            host().server().clearLog();
            user.answerBox(IDYES, box("Delete Configuration Package Object(s)?"));
            m.click(PACKAGEOBJECTS_IDC_REMOVE);
            // All three rows were selected, and OS1 and PROCA have gone.
            EXPECT_EQ(members(m), (std::vector<std::string>{"GHOST OS (not in this configuration)"}));
            m.cancel();
        });
        d.click(PACKAGELIST_IDC_OBJECTS);
        d.cancel();
    });
    // One request served an OS configuration and a processor together.
    ASSERT_EQ(sent(HRB_DISCONNECT, HRB_DPI), 1u);
    EXPECT_EQ(stored("DOI "), 1u) << "the host still holds the one it was never asked about";
    EXPECT_EQ(stored("DCI "), 0u);
}

// Checks by counts that neither loading nor deleting falls back to one request for each package.
TEST_F(PackageListTest, ThousandsOfPackagesLoadFromOneReplyAndHundredsGoInOneDeletion)
{
    for (int i = 0; i < 2000; ++i) {
        // Room for eight characters and the terminator; P%05d gives six, from P00000 to P01999.
        char name[9];
        std::snprintf(name, sizeof name, "P%05d", i);
        std::vector<std::string> os(8, "");
        for (int k = 0; k < 8; ++k)
            os[static_cast<size_t>(k)] = "X" + std::to_string(k);
        // Ten members for each package: the store ends up with 2000 DPI, 16000 DOI and 4000 DCI
        // records.
        seed({name, os, {"PROCA", "PROCB"}});
    }
    host().server().clearLog();
    // No question is asked, so no box answer has to be queued for the deletion.
    setGlobalFlag(kConfirmOnDelete, 0);
    openList([&](kwbtest::Dialog& d) {
        EXPECT_EQ(packages(d).size(), 2000u);
        d.select(OBJLIST_IDC_LIST, 0);
        // Together with row 0 this selects 500 rows, and 2000 - 500 leaves the 1500 expected
        // below.
        for (int row = 1; row < 500; ++row)
            d.ctrlSelect(OBJLIST_IDC_LIST, row);
        d.click(PACKAGELIST_IDC_DELETE);
        EXPECT_EQ(packages(d).size(), 1500u);
        d.cancel();
    });
    EXPECT_EQ(sent(HRB_GET, HRB_DPI), 1u);
    EXPECT_EQ(sent(HRB_DELETE, HRB_DPI), 1u);
    EXPECT_EQ(stored("DPI "), 1500u);
    // Two processors for each of the 1500 remaining packages; those of the 500 deleted ones went
    // with them.
    EXPECT_EQ(stored("DCI "), 3000u);
}

} // namespace
