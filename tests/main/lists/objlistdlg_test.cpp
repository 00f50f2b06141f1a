// The object list dialog over cabinets: its templates and buttons as it
// opens, its growth to the screen, the count and Refresh across full and
// partial reloads, the rows an update keeps, the buttons that follow the
// selection, Copy, Delete, Port Names, OK and its double click, Use filter
// and Filter, a header click, Save As, and what it stores when it closes.
#include "objlist_fixture.h"

#include <fstream>
#include <sstream>
#include <string>

#include <plat/ini.h>

#include "di/sctc.h"
#include "di/sctctable.h"
#include "listroom.h"
#include "main/querydlg.h"
#include "main/savedlist.h"
#include "objs/calllog.h"
#include "objs/msgcat.h"
#include "objs/profile.h"
#include "standin_answers.h"

namespace maintest {
namespace {

// What the actions saw and answer.
struct ObjlistActions {
    std::vector<std::vector<void*>> edited;
    bool changes = false;
    bool locates = true;
};
ObjlistActions* gObjlistActions = nullptr;

std::vector<void*> objlistObjects(OCL list)
{
    std::vector<void*> out;
    for (int32_t i = 0; i < ocl_size(list); ++i)
        out.push_back(reinterpret_cast<void*>(ocl_at(list, i)));
    return out;
}

bool objlistEdit(HWND, OCL selected, int32_t* cancel)
{
    EXPECT_EQ(*cancel, 0);
    gObjlistActions->edited.push_back(objlistObjects(selected));
    return gObjlistActions->changes;
}

bool objlistLocate(HWND, OCL selected)
{
    gObjlistActions->edited.push_back(objlistObjects(selected));
    return gObjlistActions->locates;
}

class ObjectListDialogTest : public ObjectListTest {
protected:
    void SetUp() override
    {
        ObjectListTest::SetUp();
        gObjlistActions = &actions;
        for (const char* id : {"C3", "C1", "C5", "C2", "C4"})
            cabinets.push_back(cabinetNamed(id));
        dropUnits();
    }
    void TearDown() override
    {
        gObjlistActions = nullptr;
        WritePrivateProfileString(getINISectionName(), "Cabinet columns", nullptr, getProfileName());
        WritePrivateProfileString(getINISectionName(), "Cabinet field widths", nullptr, getProfileName());
        WritePrivateProfileString(getINISectionName(), "Use Cabinet filter", nullptr, getProfileName());
        WritePrivateProfileString(getINISectionName(), "Cabinet filter 0", nullptr, getProfileName());
        ObjectListTest::TearDown();
    }
    bool edit(const char* title, Act act) { return run("Cabinet", title, objlistEdit, nullptr, std::move(act)); }
    bool locate(Act act)
    {
        return run("Cabinet", "Locate One or More Cabinets", nullptr, objlistLocate, std::move(act));
    }
    // Deletes the cabinet in a unit of its own, as an edit elsewhere would.
    static void deleteInUnit(tagCABINET* cabinet)
    {
        uow_start(__FILE_NAME__, __LINE__);
        ASSERT_TRUE(delete_deleteOne(&cabinet->hdr));
        uow_end("deleted");
    }
    // More cabinets, in a unit of their own, until there are `count`.
    void addCabinets(size_t count)
    {
        uow_start(__FILE_NAME__, __LINE__);
        while (cabinets.size() < count)
            cabinets.push_back(cabinetNamed(("D" + std::to_string(cabinets.size())).c_str()));
        uow_end("created");
    }
    static std::string profile(const char* key)
    {
        char text[2048] = {};
        GetPrivateProfileString(getINISectionName(), key, "", text, sizeof text, getProfileName());
        return text;
    }

    ObjlistActions actions;
    std::vector<tagCABINET*> cabinets;
    kwbtest::HostModel model;
};

TEST_F(ObjectListDialogTest, OpensWithTheTitleItsCountAndTheButtonsOfItsList)
{
    struct Case {
        const char* title;
        bool editing;
        bool remove, copy, portNames;
    } cases[] = {
        {"Edit a Cabinet", true, true, false, false},
        {"Edit a Processor", true, true, true, false},
        {"Edit a Partition", true, true, true, false},
        {"Edit a Switch", true, true, true, true},
        {"Edit a Port", true, false, false, false},
        {"Edit a Patchport", true, false, false, false},
        {"Edit a General Box Port", true, false, false, false},
        {"edit a switch", true, true, false, false},
        {"Locate One or More Cabinets", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        auto act = [&](kwbtest::Dialog& d, ObjectListDialog& dialog) {
            EXPECT_EQ(d.caption(), c.title);
            EXPECT_EQ(d.text(OBJLIST_IDC_COUNT), "Number of objects listed: 5");
            EXPECT_EQ(column(dialog, 0), (Names{"C1", "C2", "C3", "C4", "C5"}));
            EXPECT_FALSE(d.enabled(OBJLIST_IDC_REFRESH));
            EXPECT_FALSE(d.checked(OBJLIST_IDC_USE_FILTER));
            EXPECT_EQ(d.visible(OBJLIST_IDC_DELETE), c.remove);
            EXPECT_EQ(d.visible(OBJLIST_IDC_COPY), c.copy);
            EXPECT_EQ(d.visible(OBJLIST_IDC_PORT_NAMES), c.portNames);
            for (int id :
                 {IDOK, IDCANCEL, IDC_DIALOG_HELP, OBJLIST_IDC_COLUMNS, OBJLIST_IDC_FILTER, OBJLIST_IDC_SAVE_AS})
                EXPECT_TRUE(d.visible(id)) << id;
            // Nothing selected yet.
            EXPECT_FALSE(d.enabled(IDOK));
            d.cancel();
        };
        EXPECT_FALSE(c.editing ? edit(c.title, act) : locate(act));
    }
}

TEST_F(ObjectListDialogTest, WithoutAnActionTheListClosesAndHasNeitherOKNorCopyDeletePortNamesOrRefresh)
{
    WritePrivateProfileString(getINISectionName(), "Use Cabinet filter", "Y", getProfileName());
    EXPECT_FALSE(run("Cabinet", "Cabinets", nullptr, nullptr, [&](kwbtest::Dialog& d, ObjectListDialog& dialog) {
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        for (int id : {IDOK, OBJLIST_IDC_COPY, OBJLIST_IDC_DELETE, OBJLIST_IDC_PORT_NAMES, OBJLIST_IDC_REFRESH})
            EXPECT_FALSE(exists(d, id)) << id;
        EXPECT_TRUE(d.checked(OBJLIST_IDC_USE_FILTER));
        // A double click asks for OK, which lists without an action ignore.
        plat_userDoubleClickItem(d.item(OBJLIST_IDC_LIST), 1);
        EXPECT_TRUE(actions.edited.empty());
        EXPECT_EQ(dialog.getListView()->getItemCount(), 5);
        d.cancel();
    }));
}

TEST_F(ObjectListDialogTest, FillsItsHeightAndGrowsToShowItsObjectsAndTwoRowsMoreInWholeRowsAndNeverShrinks)
{
    RECT listBefore{}, okBefore{};
    LONG dialogHeight = 0;
    auto opened = [&] {
        ListRoom room;
        EXPECT_FALSE(edit("Edit a Cabinet", [&](kwbtest::Dialog& d, ObjectListDialog&) {
            room = listRoom(d.hwnd());
            RECT placed{};
            GetWindowRect(d.hwnd(), &placed);
            dialogHeight = placed.bottom - placed.top;
            d.cancel();
        }));
        return room;
    };
    // Few objects: the list keeps the whole height the template gives it.
    const ListRoom few = opened();
    ASSERT_GT(few.rowHeight, 0);
    const int templateRows = few.height / few.rowHeight;
    EXPECT_GT(templateRows, 7);
    EXPECT_EQ(few.top, 0);
    EXPECT_LT(few.below, few.rowHeight);

    // A main window smaller than the dialog leaves it as its template made it.
    MoveWindow(window(), 0, 0, 100, 100, FALSE);
    ObjectListDialog plain(OBJLIST_HELP, new ListCache);
    user.answerDialog(OBJLIST_DIALOG, [&](kwbtest::Dialog& d) {
        listBefore = plain.getListView()->getWindowRect();
        okBefore = plain.getDlgItemRect(IDOK);
        d.cancel();
    });
    plain.setUp(window(), RecordType::find("Cabinet"), "Edit a Cabinet", objlistEdit, nullptr);

    // A wider main window moves the buttons right by what the list grows.
    MoveWindow(window(), 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), FALSE);
    POINT origin{0, 0};
    ClientToScreen(window(), &origin);
    EXPECT_FALSE(edit("Edit a Cabinet", [&](kwbtest::Dialog& d, ObjectListDialog& dialog) {
        const RECT list = dialog.getListView()->getWindowRect();
        const RECT ok = dialog.getDlgItemRect(IDOK);
        EXPECT_GT(list.right - list.left, listBefore.right - listBefore.left);
        EXPECT_EQ(ok.left - okBefore.left, (list.right - list.left) - (listBefore.right - listBefore.left));
        EXPECT_EQ(ok.top, okBefore.top);
        // It grows where it opened, at the main window's client origin, and
        // stays inside the main window.
        RECT placed{};
        GetWindowRect(d.hwnd(), &placed);
        EXPECT_EQ(placed.left, origin.x);
        EXPECT_EQ(placed.top, origin.y);
        EXPECT_LE(placed.right, GetSystemMetrics(SM_CXSCREEN));
        d.cancel();
    }));

    // One object more than the template shows: the list grows to the
    // objects and two rows more.
    addCabinets(static_cast<size_t>(templateRows) + 1);
    const ListRoom grown = opened();
    EXPECT_EQ(grown.height, (templateRows + 3) * grown.rowHeight);
    EXPECT_LT(grown.below, grown.rowHeight);

    // More objects than the screen has room for: grown where it opened, the
    // dialog stops short of the screen's bottom by the check mark and less
    // than a row.
    addCabinets(100);
    const ListRoom full = opened();
    EXPECT_GT(full.height, grown.height);
    EXPECT_EQ(full.height % full.rowHeight, 0);
    EXPECT_LT(full.below, full.rowHeight);
    const LONG room = GetSystemMetrics(SM_CYSCREEN) - (origin.y + dialogHeight) - HIWORD(GetMenuCheckMarkDimensions());
    EXPECT_GE(room, 0);
    EXPECT_LT(room, full.rowHeight);
}

TEST_F(ObjectListDialogTest, AnEditListTheFrameworkRefusesEndsAtOnceWithNothingAndALocateListOpens)
{
    dlg_setRefuseOpen(true);
    ObjectListDialog refused(OBJLIST_HELP, new ListCache);
    EXPECT_FALSE(refused.setUp(window(), RecordType::find("Cabinet"), "Edit a Cabinet", objlistEdit, nullptr));
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_FALSE(locate([](kwbtest::Dialog& d, ObjectListDialog&) { d.cancel(); }));
}

TEST_F(ObjectListDialogTest, AnUpdateDropsFreedAndDroppedRowsAppendsNewOnesAndEnablesRefresh)
{
    EXPECT_FALSE(locate([&](kwbtest::Dialog& d, ObjectListDialog& dialog) {
        ASSERT_EQ(column(dialog, 0), (Names{"C1", "C2", "C3", "C4", "C5"}));
        tagCABINET* c1 = cabinets[1];
        tagCABINET* c5 = cabinets[2];
        deleteInUnit(cabinets[3]); // C2
        // A freed row shows nothing until the update takes it away, in a
        // list that only locates as well.
        EXPECT_EQ(column(dialog, 0), (Names{"C1", "", "C3", "C4", "C5"}));
        OCL drop = listOf({c1, c5});
        dialog.updateObjects(nullptr, drop);
        ocl_del(drop);
        uow_startNull(__FILE_NAME__, __LINE__);
        tagCABINET* c0 = cabinetNamed("C0");
        dropUnits();
        OCL added = listOf({c0});
        dialog.updateObjects(added, nullptr);
        ocl_del(added);
        EXPECT_EQ(column(dialog, 0), (Names{"C3", "C4", "C0"}));
        EXPECT_EQ(d.text(OBJLIST_IDC_COUNT), "Number of objects listed: 3");
        EXPECT_TRUE(d.enabled(OBJLIST_IDC_REFRESH));
        EXPECT_EQ(dialog.getListView()->getSortColumn(), -1);
        // The cache holds what the rows show, in their order.
        ASSERT_EQ(dialog.getListCache().getCount(), 3);
        EXPECT_EQ(dialog.getListCache().getObject(2), c0);

        // Refresh reads every cabinet again, sorted, and waits for the next update.
        d.click(OBJLIST_IDC_REFRESH);
        EXPECT_EQ(column(dialog, 0), (Names{"C0", "C1", "C3", "C4", "C5"}));
        EXPECT_EQ(d.text(OBJLIST_IDC_COUNT), "Number of objects listed: 5");
        EXPECT_FALSE(d.enabled(OBJLIST_IDC_REFRESH));
        EXPECT_EQ(dialog.getListView()->getSortColumn(), 0);
        d.cancel();
    }));
}

// Rows of connection lists are numbers; their cells are left empty here,
// as no connection stands behind them.
class ObjlistBlankCells : public ObjectListDialog {
public:
    ObjlistBlankCells() : ObjectListDialog(OBJLIST_HELP, new ListCache) {}
    void handleListViewNotification(int code) override
    {
        if (code == HLVN_GETTEXT)
            getListView()->setNotifyText("");
        else
            ObjectListDialog::handleListViewNotification(code);
    }
};

TEST_F(ObjectListDialogTest, AnUpdateOfRowNumbersReadsNoRecordAtTheirAddresses)
{
    SCTC_init();
    SCTCList::instance().open();
    ObjlistBlankCells dialog;
    user.answerDialog(OBJLIST_DIALOG, [&](kwbtest::Dialog& d) {
        OCL rows = listOf({reinterpret_cast<void*>(1), reinterpret_cast<void*>(2)});
        dialog.updateObjects(rows, nullptr);
        ocl_del(rows);
        dialog.updateObjects(nullptr, nullptr);
        EXPECT_EQ(dialog.getListView()->getItemCount(), 2);
        EXPECT_EQ(d.text(OBJLIST_IDC_COUNT), "Number of objects listed: 2");
        d.cancel();
    });
    EXPECT_FALSE(dialog.setUp(window(), RecordType::find("C2C Connection"),
                              "Locate One or More CHPID-to-CHPID Connections", nullptr, objlistLocate));
    SCTCList::instance().close();
    SCTC_init();
}

TEST_F(ObjectListDialogTest, TheButtonsFollowTheSelection)
{
    hostWithCopy(true);
    EXPECT_FALSE(edit("Edit a Processor", [&](kwbtest::Dialog& d, ObjectListDialog&) {
        auto states = [&] {
            std::string s;
            for (int id : {IDOK, OBJLIST_IDC_DELETE, OBJLIST_IDC_COPY, OBJLIST_IDC_PORT_NAMES})
                s += d.enabled(id) ? '1' : '0';
            return s;
        };
        EXPECT_EQ(states(), "0000");
        click(d, {1});
        EXPECT_EQ(states(), "1111");
        click(d, {3});
        EXPECT_EQ(states(), "0101") << "two rows: no OK with an edit, no Copy";
        click(d, {1, 3});
        EXPECT_EQ(states(), "0000");
        d.cancel();
    }));
    // A locate list keeps OK for several rows; a host without level 22
    // never enables Copy, and neither does a standalone session.
    EXPECT_FALSE(locate([&](kwbtest::Dialog& d, ObjectListDialog&) {
        click(d, {0, 4});
        EXPECT_TRUE(d.enabled(IDOK));
        d.cancel();
    }));
    for (bool copyLevel : {false, true}) {
        hostWithCopy(copyLevel);
        if (copyLevel)
            setKWBMode(KWBMODE_STANDALONE);
        EXPECT_FALSE(edit("Edit a Processor", [&](kwbtest::Dialog& d, ObjectListDialog&) {
            click(d, {2});
            EXPECT_TRUE(d.enabled(IDOK));
            EXPECT_FALSE(d.enabled(OBJLIST_IDC_COPY));
            d.cancel();
        }));
    }
}

TEST_F(ObjectListDialogTest, APartitionNamedStarCannotBeCopied)
{
    hostWithCopy(true);
    uow_startNull(__FILE_NAME__, __LINE__);
    tagHPROC* proc = model.proc("P1");
    tagHPART* star = model.part(proc, "*", 0, 0);
    tagHPART* named = model.part(proc, "LP1", 0, 1);
    dropUnits();
    EXPECT_FALSE(
        run("Partition", "Edit a Partition", objlistEdit, nullptr, [&](kwbtest::Dialog& d, ObjectListDialog& dialog) {
            OCL parts = listOf({star, named});
            dialog.updateObjects(parts, nullptr);
            ocl_del(parts);
            click(d, {0});
            EXPECT_FALSE(d.enabled(OBJLIST_IDC_COPY));
            click(d, {0, 1});
            EXPECT_TRUE(d.enabled(OBJLIST_IDC_COPY));
            d.cancel();
        }));
}

TEST_F(ObjectListDialogTest, CopyWantsOneRowRefusesSwitchesAndRunsTheWizardOfAPartitionOrProcessor)
{
    hostWithCopy(true);
    uow_startNull(__FILE_NAME__, __LINE__);
    tagHPROC* proc = model.proc("P1");
    tagHPART* part = model.part(proc, "LP1", 0, 1);
    tagHPART* other = model.part(proc, "LP2", 0, 2);
    tagHSWITCH* hswitch = model.hswitch(0x61);
    dropUnits();
    // The wizards open on their overviews; cancelled, nothing was copied.
    std::vector<int> sheets;
    const auto cancelWizard = [&](int overview) {
        user.answerDialog(overview, [&sheets, overview](kwbtest::Dialog& sheet) {
            sheets.push_back(overview);
            sheet.cancel();
        });
    };
    auto copy = [&](const char* kind, const char* title, std::initializer_list<void*> objects,
                    std::function<void(kwbtest::Dialog&, ObjectListDialog&)> act) {
        return run(kind, title, objlistEdit, nullptr, [&](kwbtest::Dialog& d, ObjectListDialog& dialog) {
            OCL listed = listOf(objects);
            dialog.updateObjects(listed, nullptr);
            ocl_del(listed);
            act(d, dialog);
            d.cancel();
        });
    };
    EXPECT_FALSE(
        copy("Partition", "Edit a Partition", {part, other}, [&](kwbtest::Dialog& d, ObjectListDialog& dialog) {
            user.answerBox(IDOK, {RingString(2014), std::nullopt, std::nullopt});
            click(d, {0, 1});
            // Copy is disabled for two rows; the command refuses them itself.
            dialog.onCommand(OBJLIST_IDC_COPY, nullptr, BN_CLICKED);
            click(d, {1});
            cancelWizard(COPYPROC_PARTITION_OVERVIEW_PAGE);
            d.click(OBJLIST_IDC_COPY);
            EXPECT_EQ(d.text(IDCANCEL), "Cancel") << "nothing copied";
            // The list is read anew and waits for Refresh.
            EXPECT_TRUE(d.enabled(OBJLIST_IDC_REFRESH));
        }));
    EXPECT_FALSE(copy("Switch", "Edit a Switch", {hswitch}, [&](kwbtest::Dialog& d, ObjectListDialog& dialog) {
        user.answerBox(IDOK, {std::string("Copy Switch function is not implemented yet"), std::nullopt, std::nullopt});
        click(d, {0});
        // The switch list never enables Copy.
        EXPECT_FALSE(d.enabled(OBJLIST_IDC_COPY));
        dialog.onCommand(OBJLIST_IDC_COPY, nullptr, BN_CLICKED);
        EXPECT_EQ(d.text(IDCANCEL), "Cancel");
    }));
    EXPECT_FALSE(copy("Processor", "Edit a Processor", {proc}, [&](kwbtest::Dialog& d, ObjectListDialog&) {
        click(d, {0});
        cancelWizard(COPYPROC_SMP_OVERVIEW_PAGE);
        d.click(OBJLIST_IDC_COPY);
    }));
    EXPECT_EQ(sheets, (std::vector<int>{COPYPROC_PARTITION_OVERVIEW_PAGE, COPYPROC_SMP_OVERVIEW_PAGE}));
}

TEST_F(ObjectListDialogTest, DeleteTakesTheSelectedObjectsAndTheirRowsAndCancelReadsClose)
{
    setGlobalFlag(28, 0);
    EXPECT_TRUE(edit("Edit a Cabinet", [&](kwbtest::Dialog& d, ObjectListDialog& dialog) {
        click(d, {0, 2});
        d.click(OBJLIST_IDC_DELETE);
        EXPECT_EQ(column(dialog, 0), (Names{"C2", "C4", "C5"}));
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        EXPECT_EQ(d.text(OBJLIST_IDC_COUNT), "Number of objects listed: 3");
        EXPECT_FALSE(d.enabled(OBJLIST_IDC_DELETE));
        d.cancel();
    }));
    EXPECT_EQ(cabinets[1]->hdr.type, TYPE_FREE);
    EXPECT_EQ(cabinets[0]->hdr.type, TYPE_FREE);
    EXPECT_EQ(cabinets[3]->hdr.type, TYPE_CABINET);
}

TEST_F(ObjectListDialogTest, PortNamesStandaloneOnlyBeepsAndOtherwiseAsksBeforeKeepingTheNames)
{
    uow_startNull(__FILE_NAME__, __LINE__);
    tagHSWITCH* hswitch = model.hswitch(0x61);
    for (uint32_t number : {0x04u, 0x05u})
        model.port(hswitch, number)->eInstalled = 'Y';
    dropUnits();
    auto portNames = [&](kwbtest::Dialog& d, ObjectListDialog& dialog) {
        OCL switches = listOf({hswitch});
        dialog.updateObjects(switches, nullptr);
        ocl_del(switches);
        click(d, {0});
        d.click(OBJLIST_IDC_PORT_NAMES);
    };

    setKWBMode(KWBMODE_STANDALONE);
    EXPECT_FALSE(
        run("Switch", "Edit a Switch", objlistEdit, nullptr, [&](kwbtest::Dialog& d, ObjectListDialog& dialog) {
            user.answerBox(IDOK, {RingString(3872), std::nullopt, std::nullopt});
            portNames(d, dialog);
            d.cancel();
        }));
    EXPECT_EQ(user.log(PlatLogKind::Beep).size(), 1u);

    setKWBMode(KWBMODE_NORMAL);
    char question[RINGSTRING_SIZE];
    std::snprintf(question, sizeof question, RingString(3627), 2, 1);
    for (int answer : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(answer);
        const bool closed =
            run("Switch", "Edit a Switch", objlistEdit, nullptr, [&](kwbtest::Dialog& d, ObjectListDialog& dialog) {
                user.answerBox(answer, {question, std::nullopt, MB_OKCANCEL | MB_ICONINFORMATION});
                portNames(d, dialog);
                EXPECT_EQ(d.text(IDCANCEL), answer == IDOK ? "Close" : "Cancel");
                d.cancel();
            });
        EXPECT_EQ(closed, answer == IDOK);
        EXPECT_TRUE(undo_inProgressIsEmpty());
    }
}

TEST_F(ObjectListDialogTest, OKEditsTheSelectionAndADoubleClickDoesTheSame)
{
    setDiagramIsCropped(1);
    setGbPaintSelectedCablesOnly(1);
    actions.changes = true;
    EXPECT_TRUE(edit("Edit a Cabinet", [&](kwbtest::Dialog& d, ObjectListDialog& dialog) {
        click(d, {1});
        d.ok();
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        // Changed: the rows were updated, the dialog stays.
        EXPECT_TRUE(d.enabled(OBJLIST_IDC_REFRESH));
        d.doubleClick(OBJLIST_IDC_LIST, 3);
        EXPECT_EQ(column(dialog, 0).size(), 5u);
        d.cancel();
    }));
    // The double click selects the row it lands on (C4) alone and edits it.
    EXPECT_EQ(actions.edited, (std::vector<std::vector<void*>>{{cabinets[3]}, {cabinets[4]}}));
    EXPECT_FALSE(getDiagramIsCropped());
    EXPECT_FALSE(getGbPaintSelectedCablesOnly());
}

// The cabinet view's own tests end a list of cabinets through its Locate.
TEST_F(ObjectListDialogTest, ALocateThatLocatedEndsItsList)
{
    actions.locates = false;
    user.answerDialog(OBJLIST_DIALOG, [&](kwbtest::Dialog& d) {
        click(d, {0});
        d.ok();
        EXPECT_EQ(user.pending(), 0u);
        actions.locates = true;
        d.doubleClick(OBJLIST_IDC_LIST, 4);
    });
    ObjectListDialog dialog(OBJLIST_HELP, new ListCache);
    EXPECT_FALSE(dialog.setUp(window(), RecordType::find("Cabinet"), "Locate", nullptr, objlistLocate));
    EXPECT_EQ(actions.edited.size(), 2u);
}

TEST_F(ObjectListDialogTest, UseFilterAndFilterReloadThroughTheQuery)
{
    // ID = "C[12]*"-like: the IDs below C3.
    WritePrivateProfileString(getINISectionName(), "Cabinet filter 0", "(0,<,\"C3\")", getProfileName());
    EXPECT_FALSE(edit("Edit a Cabinet", [&](kwbtest::Dialog& d, ObjectListDialog& dialog) {
        d.click(OBJLIST_IDC_USE_FILTER);
        EXPECT_TRUE(d.checked(OBJLIST_IDC_USE_FILTER));
        EXPECT_EQ(column(dialog, 0), (Names{"C1", "C2"}));
        EXPECT_EQ(d.text(OBJLIST_IDC_COUNT), "Number of objects listed: 2");
        d.click(OBJLIST_IDC_USE_FILTER);
        EXPECT_FALSE(d.checked(OBJLIST_IDC_USE_FILTER));
        EXPECT_EQ(d.text(OBJLIST_IDC_COUNT), "Number of objects listed: 5");

        // The query confirmed turns the filter on.
        user.answerDialog(QUERYDLG_DIALOG, [](kwbtest::Dialog& q) { q.ok(); });
        d.click(OBJLIST_IDC_FILTER);
        EXPECT_TRUE(d.checked(OBJLIST_IDC_USE_FILTER));
        EXPECT_EQ(d.text(OBJLIST_IDC_COUNT), "Number of objects listed: 2");
        EXPECT_FALSE(d.enabled(OBJLIST_IDC_REFRESH));
        d.cancel();
    }));
    EXPECT_EQ(profile("Use Cabinet filter"), "Y");
}

TEST_F(ObjectListDialogTest, AHeaderClickSortsTheRowsKeepsTheSelectionAndTheCount)
{
    EXPECT_FALSE(locate([&](kwbtest::Dialog& d, ObjectListDialog& dialog) {
        ListView* view = dialog.getListView();
        click(d, {1});
        const int x = view->getColumnX(0) + view->getColumnPixelWidth(0) / 2;
        const int y = view->getHeaderHeight() / 2;
        plat_userMouse(view->getHwnd(), WM_LBUTTONDOWN, x, y, MK_LBUTTON);
        plat_userMouse(view->getHwnd(), WM_LBUTTONUP, x, y, 0);
        EXPECT_EQ(column(dialog, 0), (Names{"C5", "C4", "C3", "C2", "C1"}));
        EXPECT_EQ(view->getSelectedIndexVector(), (std::vector<int>{3}));
        EXPECT_FALSE(view->isSortAscending());
        EXPECT_EQ(d.text(OBJLIST_IDC_COUNT), "Number of objects listed: 5");
        EXPECT_TRUE(d.enabled(IDOK));
        d.cancel();
    }));
}

TEST_F(ObjectListDialogTest, SaveAsWritesTheListedRowsAndClosingKeepsTheColumns)
{
    savedlist_resetRun();
    const std::string path = root() + "/cabinets.txt";
    WritePrivateProfileString(getINISectionName(), "Cabinet columns", "(0,0,d),(1,1,a)", getProfileName());
    EXPECT_FALSE(locate([&](kwbtest::Dialog& d, ObjectListDialog& dialog) {
        ASSERT_EQ(dialog.getListView()->getColumnCount(), 2);
        dialog.getListView()->setColumnPixelWidth(1, dialog.getListView()->unitsToPixels(123));
        user.answerDialog(TEXTOPTS_DIALOG, [](kwbtest::Dialog& o) {
            o.click(TEXTOPTS_IDC_COMMAS);
            o.check(TEXTOPTS_IDC_COLUMN_NAMES, false);
            o.ok();
        });
        user.answerFileDialog(kwbtest::FileAnswer::path(path));
        d.click(OBJLIST_IDC_SAVE_AS);
        d.cancel();
    }));
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string rows = R"("C5","")"
                             "\r\n"
                             R"("C4","")"
                             "\r\n"
                             R"("C3","")"
                             "\r\n"
                             R"("C2","")"
                             "\r\n"
                             R"("C1","")"
                             "\r\n";
    EXPECT_EQ(text.str().substr(0, rows.size()), rows);
    EXPECT_EQ(profile("Cabinet columns").substr(0, 7), "(0,0,d)");
    EXPECT_NE(profile("Cabinet field widths").find("123"), std::string::npos) << profile("Cabinet field widths");
    savedlist_resetRun();
}

} // namespace
} // namespace maintest
