// The remote-copy connection list and the import and export wizard on a
// copy of the bundled sample: the buttons by selection, Enter and a double
// click editing the first selected connection, Delete of several in one
// unit, Refresh, Create growing the list; the wizard's first run, its pages
// and settings, the export of a connection and its import back in one
// unit, an import without changes, and the refusals that keep its last page;
// import files cut off, with an over-long operand, a folder's name and 10^4
// statements, and an export to a folder that does not exist; the browse
// dialogs; the Wenlock control statements exported and imported back.
#include "main/twil/twillist.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/driver.h>
#include <plat/msgbox.h>
#include <plat/prsht.h>
#include <plat/wm.h>

#include "di/distart.h"
#include "di/ieerrmgr.h"
#include "di/msglist.h"
#include "di/twilconn.h"
#include "main/listview.h"
#include "main/twil/twilimpexp.h"
#include "main/twil/twillcu.h"
#include "main/twil/twilpairs.h"
#include "main/twil/twilwiz.h"
#include "objs/op.h"
#include "objs/profile.h"
#include "twil_fixture.h"
#include "unit_log.h"

namespace maintest {
namespace {

kwbtest::BoxMatch boxOf(const std::string& text, UINT style)
{
    return kwbtest::BoxMatch{text, std::nullopt, style};
}

// CU 1000's connections to CUs 1200, 1300 and 1400, a link each; the CUs
// carry SSIDs of their numbers, DASD01's A the SAID 0001.
class TwilListTest : public TwilTest {
protected:
    void SetUp() override
    {
        TwilTest::SetUp();
        for (uint32_t number : {0x1000u, 0x1200u, 0x1300u, 0x1400u})
            sampleCu(number)->lSSID = static_cast<int32_t>(number);
        sampleInterface("DASD01", 0, 0)->lSAID = 1;
    }
    void TearDown() override
    {
        TWILConnectionList::deleteInstance();
        LCUInfoList::deleteInstance();
        TwilTest::TearDown();
    }
    void connectThree()
    {
        for (uint32_t target : {0x1200u, 0x1300u, 0x1400u})
            link(sampleInterface("DASD01", 0, 0), sampleCu(0x1000), sampleCu(target), 0x1A);
    }
    static ListView* view(kwbtest::Dialog& d)
    {
        return dynamic_cast<ListView*>(WinControl::fromHwnd(d.item(OBJLIST_IDC_LIST)));
    }
    static void select(kwbtest::Dialog& d, std::vector<int> rows)
    {
        view(d)->selectRows(rows);
        SendMessage(d.hwnd(), WM_COMMAND, MAKEWPARAM(OBJLIST_IDC_LIST, HLVN_SELCHANGE),
                    reinterpret_cast<LPARAM>(view(d)));
    }
    // Runs the list from the Edit menu's way in, the act on it.
    bool runList(std::function<void(kwbtest::Dialog&)> act)
    {
        user.answerDialog(TWILLIST_DIALOG, [&](kwbtest::Dialog& d) { act(d); });
        EditTWILConnectionsDialog dialog;
        return dialog.run(window());
    }

    UnitLog unitLog;
};

TEST_F(TwilListTest, TheButtonsFollowTheSelectionAndEnterOrADoubleClickEditsTheFirstSelected)
{
    connectThree();
    ready();
    int edits = 0;
    const bool changed = runList([&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "TWIL Connections");
        EXPECT_EQ(view(d)->getItemCount(), 3);
        EXPECT_EQ(d.text(OBJLIST_IDC_COUNT), "Number of connections listed: 3");
        struct Case {
            std::vector<int> rows;
            bool edit;
            bool remove;
        };
        for (const Case& c : {Case{{}, false, false}, Case{{1}, true, true}, Case{{0, 2}, false, true}}) {
            select(d, c.rows);
            EXPECT_EQ(d.enabled(TWILLIST_IDC_EDIT), c.edit) << c.rows.size();
            EXPECT_EQ(d.enabled(TWILLIST_IDC_DELETE), c.remove) << c.rows.size();
        }
        // Two selected: Enter still edits the first of them.
        const auto* first = reinterpret_cast<const TWILConnection*>(view(d)->getItemData(0));
        user.answerDialog(TWIL_EDIT_PAIRS_PAGE, [&](kwbtest::Dialog& sheet) {
            user.pump();
            ++edits;
            EXPECT_EQ(sheet.text(TWILPAIRS_IDC_TARGET_TEXT), first->getSecondary().getText());
            sheet.cancel();
        });
        SendMessage(d.hwnd(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        user.answerDialog(TWIL_EDIT_PAIRS_PAGE, [&](kwbtest::Dialog& sheet) {
            ++edits;
            sheet.cancel();
        });
        plat_userDoubleClickItem(view(d)->getListBox(), 1);
        user.pump();
        EXPECT_EQ(d.text(IDCANCEL), "Cancel") << "nothing was changed";
        SendMessage(d.hwnd(), WM_COMMAND, MAKEWPARAM(OBJLIST_IDC_REFRESH, BN_CLICKED), 0);
        EXPECT_FALSE(d.enabled(OBJLIST_IDC_REFRESH));
        EXPECT_EQ(view(d)->getItemCount(), 3);
        d.cancel();
    });
    EXPECT_FALSE(changed);
    EXPECT_EQ(edits, 2);
}

TEST_F(TwilListTest, DeletingThreeConnectionsIsOneUnitAndCancelReadsClose)
{
    connectThree();
    ready();
    unitLog.mark();
    const bool changed = runList([&](kwbtest::Dialog& d) {
        user.answerBox(IDNO, boxOf("Delete TWIL connection?", MB_YESNOCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON2));
        select(d, {0, 1, 2});
        d.click(TWILLIST_IDC_DELETE);
        EXPECT_EQ(allLinks().size(), 3u) << "No deletes nothing";
        user.answerBox(IDYES, boxOf("Delete TWIL connection?", MB_YESNOCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON2));
        d.click(TWILLIST_IDC_DELETE);
        EXPECT_EQ(view(d)->getItemCount(), 0);
        EXPECT_EQ(d.text(OBJLIST_IDC_COUNT), "Number of connections listed: 0");
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        EXPECT_FALSE(d.enabled(TWILLIST_IDC_DELETE));
        d.cancel();
    });
    EXPECT_TRUE(changed);
    EXPECT_TRUE(allLinks().empty());
    EXPECT_EQ(unitLog.units(), (std::vector<std::string>{"start", "end 'delete TWIL connection'"}));
}

// A configuration open read-only refuses the units: what was written is
// backed out, and the rows, which the deletion of a link freed, are listed
// again from the connections that stand; until then they draw empty.
TEST_F(TwilListTest, RefusedUnitsListTheConnectionsAgainAndFreedRowsDrawEmpty)
{
    connectThree();
    link(sampleInterface("DASD01", 0, 1), sampleCu(0x1000), sampleCu(0x1200), 0x1A);
    ready();
    const kwbtest::BoxMatch refused =
        boxOf("QAV0214E This configuration is open in Read-Only mode. Updates are not allowed.", MB_OK | MB_ICONERROR);
    // The rows that are entries of the connection list as it stands.
    const auto standing = [](kwbtest::Dialog& d) {
        const TWILConnectionList* connections = TWILConnectionList::getInstance();
        std::set<const void*> entries;
        for (int32_t i = 0; i < connections->size(); ++i)
            entries.insert(connections->at(i));
        int rows = 0;
        for (int r = 0; r < view(d)->getItemCount(); ++r)
            rows += static_cast<int>(entries.count(reinterpret_cast<const void*>(view(d)->getItemData(r))));
        return rows;
    };
    const auto cellText = [](kwbtest::Dialog& d) {
        view(d)->fetchCellText(0, 0);
        return std::string(view(d)->getNotifyText());
    };
    runList([&](kwbtest::Dialog& d) {
        ASSERT_EQ(view(d)->getItemCount(), 3);
        setTreatPWSAsReadOnly(1);
        select(d, {0});
        user.answerBox(IDYES, boxOf("Delete TWIL connection?", MB_YESNOCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON2));
        user.answerBox(IDOK, refused);
        d.click(TWILLIST_IDC_DELETE);
        EXPECT_EQ(allLinks().size(), 4u);
        EXPECT_EQ(view(d)->getItemCount(), 3);
        EXPECT_EQ(standing(d), 3) << "listed again";
        // CU 1000's connection to CU 1200 edited: its second row taken
        // away, Finish refused, the wizard cancelled.
        int row = 0;
        while (row < view(d)->getItemCount() &&
               reinterpret_cast<const TWILConnection*>(view(d)->getItemData(row))->getLinks().size() != 2)
            ++row;
        select(d, {row});
        user.answerDialog(TWIL_EDIT_PAIRS_PAGE, [&](kwbtest::Dialog& sheet) {
            user.pump();
            sheet.click(TWILPAIRS_IDC_LESS);
            sheet.click(ID_WIZNEXT);
            user.pump();
            user.answerBox(IDOK, refused);
            sheet.click(ID_WIZFINISH);
            EXPECT_EQ(cellText(d), "") << "a freed row";
            sheet.cancel();
        });
        d.click(TWILLIST_IDC_EDIT);
        setTreatPWSAsReadOnly(0);
        EXPECT_EQ(allLinks().size(), 4u);
        EXPECT_EQ(standing(d), 3);
        EXPECT_NE(cellText(d), "");
        d.cancel();
    });
    setTreatPWSAsReadOnly(0);
}

TEST_F(TwilListTest, CreateOfANewPairGrowsTheListByOne)
{
    connectThree();
    ready();
    runList([&](kwbtest::Dialog& d) {
        user.answerDialog(TWIL_SOURCE_PAGE, [&](kwbtest::Dialog& sheet) {
            ListView* lcus = dynamic_cast<ListView*>(WinControl::fromHwnd(sheet.item(TWILLCU_IDC_LIST)));
            const auto row = [&](const char* cu) {
                for (int r = 0; r < lcus->getItemCount(); ++r) {
                    lcus->fetchCellText(r, 2);
                    if (std::string(lcus->getNotifyText()).rfind(cu, 0) == 0)
                        return r;
                }
                return -1;
            };
            sheet.select(TWILLCU_IDC_LIST, row("1000"));
            sheet.click(ID_WIZNEXT);
            sheet.select(TWILLCU_IDC_LIST, row("1100"));
            sheet.click(ID_WIZNEXT);
            user.pump();
            sheet.select(twilpairs_sourceId(0), 0);
            sheet.click(ID_WIZNEXT);
            user.pump();
            sheet.click(ID_WIZFINISH);
        });
        d.click(TWILLIST_IDC_CREATE);
        EXPECT_EQ(view(d)->getItemCount(), 4);
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        d.cancel();
    });
}

// The import and export wizard, as at the program's start, its settings
// in a fresh profile.
class TwilImpExpTest : public TwilListTest {
protected:
    void SetUp() override
    {
        TwilListTest::SetUp();
        twil_importExportData() = TWILImpExpData{};
        // The import's messages are owned by the main window, as the
        // program starts the data-interface library on it.
        di_Init(plat_moduleHandle(nullptr), window());
        for (const char* key :
             {"IETWILOPER", "IETWILFORMAT", "TWILIMPORTFILE0", "TWILEXPORTFILE0", "TWILIMPORTFILE1", "TWILEXPORTFILE1"})
            util_setPrivateProfileString(key, "");
    }
    void TearDown() override
    {
        twil_importExportData() = TWILImpExpData{};
        di_Init(plat_moduleHandle(nullptr), nullptr);
        di_Term();
        TwilListTest::TearDown();
    }
    // The import's message list answered; its entries kept.
    void answerMessages(std::vector<std::string>* entries)
    {
        user.answerDialog(DI_DLG_MESSAGE_LIST, [entries](kwbtest::Dialog& d) {
            for (int32_t i = 0; i < ieErrMgr_count(); ++i)
                entries->push_back(ieErrMgr_entry(i));
            d.ok();
        });
    }
    std::string path(const char* name) const { return root() + "/" + name; }
    // Runs the wizard; the act on its first page.
    bool runWizard(std::function<void(kwbtest::Dialog&)> act)
    {
        user.answerDialog(TWILIE_OPERATION_PAGE, [&](kwbtest::Dialog& sheet) { act(sheet); });
        return twil_runImportExportWizard(window());
    }
};

TEST_F(TwilImpExpTest, AnExportWritesTheConnectionAndAnImportBringsItBackInOneUnit)
{
    cuIntCu_setDEVN(link(sampleInterface("DASD01", 0, 0), sampleCu(0x1000), sampleCu(0x1200), 0x1A), 0x1005);
    ready();
    const std::string file = path("twil.txt");
    // First run: import and TWILSPAN commands, no file name.
    bool imported = runWizard([&](kwbtest::Dialog& sheet) {
        EXPECT_TRUE(sheet.checked(TWILIE_IDC_IMPORT));
        sheet.click(ID_WIZNEXT);
        EXPECT_EQ(sheet.text(TWILIE_IDC_HEADING), "What is the format of the text file you are importing?");
        EXPECT_TRUE(sheet.checked(TWILIE_IDC_TWILSPAN));
        sheet.click(ID_WIZNEXT);
        EXPECT_EQ(sheet.text(TWILIE_IDC_HEADING), "Choose the text file you want to import from")
            << "the options page is passed over";
        EXPECT_EQ(sheet.text(TWILIE_IDC_FILE), "");
        sheet.click(ID_WIZBACK);
        EXPECT_TRUE(sheet.checked(TWILIE_IDC_TWILSPAN)) << "Back lands on the format page";
        sheet.click(ID_WIZBACK);
        sheet.check(TWILIE_IDC_EXPORT);
        sheet.click(ID_WIZNEXT);
        EXPECT_EQ(sheet.text(TWILIE_IDC_HEADING),
                  "What format should be used to create the text file you are exporting?");
        sheet.click(ID_WIZNEXT);
        EXPECT_EQ(sheet.text(TWILIE_IDC_HEADING), "Choose the text file you want to export to");
        user.answerBox(IDOK, boxOf("Enter or select a file name first.", MB_OK | MB_ICONWARNING));
        sheet.click(ID_WIZFINISH);
        EXPECT_EQ(util_getPrivateProfileInt("IETWILOPER", 0), 0) << "nothing written before a Finish";
        sheet.setText(TWILIE_IDC_FILE, file);
        user.answerBox(IDOK, boxOf("Export complete", MB_OK | MB_ICONINFORMATION));
        sheet.click(ID_WIZFINISH);
    });
    EXPECT_FALSE(imported) << "an export imports nothing";
    EXPECT_EQ(util_getPrivateProfileInt("IETWILOPER", 0), TWILIE_IDC_EXPORT);
    EXPECT_EQ(util_getPrivateProfileInt("IETWILFORMAT", 0), TWILIE_IDC_TWILSPAN);
    EXPECT_EQ(std::string(util_getPrivateProfileString("TWILEXPORTFILE0", "")), file);
    const std::string statements = readFile(file);
    EXPECT_NE(statements.find("TWILSPAN"), std::string::npos) << statements;
    EXPECT_NE(statements.find("X'1000'"), std::string::npos) << statements;
    EXPECT_NE(statements.find("X'1200'"), std::string::npos) << statements;

    uow_startNull(__FILE_NAME__, __LINE__);
    cuIntCu_delete(allLinks().front());
    ready();
    unitLog.mark();
    std::vector<std::string> messages;
    imported = runWizard([&](kwbtest::Dialog& sheet) {
        EXPECT_TRUE(sheet.checked(TWILIE_IDC_EXPORT)) << "the last run's operation";
        sheet.check(TWILIE_IDC_IMPORT);
        sheet.click(ID_WIZNEXT);
        sheet.click(ID_WIZNEXT);
        EXPECT_EQ(sheet.text(TWILIE_IDC_FILE), "") << "no import file used yet";
        sheet.setText(TWILIE_IDC_FILE, file);
        answerMessages(&messages);
        sheet.click(ID_WIZFINISH);
    });
    EXPECT_TRUE(imported) << (messages.empty() ? "" : messages.front());
    EXPECT_EQ(allLinks().size(), 1u);
    EXPECT_EQ(unitLog.units(), (std::vector<std::string>{"start", "end 'import TWIL connections'"}));
}

TEST_F(TwilImpExpTest, AnImportWithoutChangesReportsNoImportAndAnUnreadableFileKeepsThePage)
{
    ready();
    const std::string empty = path("empty.txt");
    writeFile(empty, "* nothing here\r\n");
    unitLog.mark();
    std::vector<std::string> missing;
    std::vector<std::string> nothing;
    const bool imported = runWizard([&](kwbtest::Dialog& sheet) {
        sheet.click(ID_WIZNEXT);
        sheet.click(ID_WIZNEXT);
        sheet.setText(TWILIE_IDC_FILE, path("missing.txt"));
        answerMessages(&missing);
        sheet.click(ID_WIZFINISH);
        EXPECT_EQ(sheet.text(TWILIE_IDC_HEADING), "Choose the text file you want to import from") << "kept";
        sheet.setText(TWILIE_IDC_FILE, empty);
        answerMessages(&nothing);
        sheet.click(ID_WIZFINISH);
    });
    EXPECT_FALSE(imported);
    EXPECT_FALSE(missing.empty()) << "the unreadable file is told";
    ASSERT_EQ(nothing.size(), 1u);
    EXPECT_NE(nothing.front().find("No TWILSPAN commands were processed."), std::string::npos) << nothing.front();
    EXPECT_TRUE(allLinks().empty());
    for (const std::string& unit : unitLog.units())
        EXPECT_NE(unit.rfind("end", 0), 0u) << "no undo entry: " << unit;
}

// Import files that cannot be taken whole, and one of 10^4 statements:
// each import ends in its messages with no undo entry and the model as it
// was, or in one unit that holds the link once; an export to a file that
// cannot be written says so after the exporter's own message.
TEST_F(TwilImpExpTest, FaultyAndLargeImportFilesEndInTheirMessagesAndAnUnwritableExportIsUnsuccessful)
{
    cuIntCu_setDEVN(link(sampleInterface("DASD01", 0, 0), sampleCu(0x1000), sampleCu(0x1200), 0x1A), 0x1005);
    ready();
    const std::string exported = path("twil.txt");
    runWizard([&](kwbtest::Dialog& sheet) {
        sheet.check(TWILIE_IDC_EXPORT);
        sheet.click(ID_WIZNEXT);
        sheet.click(ID_WIZNEXT);
        sheet.setText(TWILIE_IDC_FILE, exported);
        user.answerBox(IDOK, boxOf("Export complete", MB_OK | MB_ICONINFORMATION));
        sheet.click(ID_WIZFINISH);
    });
    const std::string statement = readFile(exported);
    ASSERT_NE(statement.find("TWILSPAN"), std::string::npos) << statement;
    uow_startNull(__FILE_NAME__, __LINE__);
    cuIntCu_delete(allLinks().front());
    ready();

    std::string many;
    for (int i = 0; i < 10000; ++i)
        many += statement;
    const std::string cut = statement.substr(0, statement.find("LINK(") + 7);
    std::string longField = statement;
    longField.replace(longField.find("DEVN(X'1005')"), 13, "DEVN(X'" + std::string(300, '1') + "')");
    writeFile(path("in.txt"), "");
    struct Case {
        const char* name;
        std::string file;
        std::string text;
        // The first message's text (with a link imported, that of every
        // statement after the first), and the count of messages.
        const char* message;
        size_t messages;
    };
    const Case cases[] = {
        {"cut off inside a statement", path("in.txt"), cut, "Record not processed. Found '''", 2},
        {"an operand of 300 digits", path("in.txt"), longField, "Record not processed. Found '1111111111...", 2},
        {"a folder's name", root(), "", "Error opening", 1},
        {"10^4 statements of one link", path("in.txt"), many, "was already encountered at line 000005", 10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.text.empty())
            writeFile(c.file, c.text);
        const bool kept = !c.text.empty() && c.messages > 2;
        unitLog.mark();
        std::vector<std::string> messages;
        const bool imported = runWizard([&](kwbtest::Dialog& sheet) {
            sheet.check(TWILIE_IDC_IMPORT);
            sheet.click(ID_WIZNEXT);
            sheet.click(ID_WIZNEXT);
            sheet.setText(TWILIE_IDC_FILE, c.file);
            answerMessages(&messages);
            if (kept)
                user.answerBox(IDYES, boxOf("Do you want to keep the imported changes?", MB_YESNO | MB_ICONWARNING));
            sheet.click(ID_WIZFINISH);
            // A file that cannot be read keeps the page.
            if (c.text.empty()) {
                EXPECT_EQ(sheet.text(TWILIE_IDC_HEADING), "Choose the text file you want to import from");
                sheet.cancel();
            }
        });
        EXPECT_EQ(imported, kept);
        EXPECT_EQ(allLinks().size(), kept ? 1u : 0u);
        const std::vector<std::string> units = kept ? std::vector<std::string>{"start", "end 'import TWIL connections'"}
                                                    : std::vector<std::string>{"start", "backout"};
        EXPECT_EQ(unitLog.units(), units);
        ASSERT_EQ(messages.size(), c.messages) << ::testing::PrintToString(messages);
        EXPECT_NE(messages.front().find(c.message), std::string::npos) << messages.front();
        if (kept) {
            EXPECT_EQ(std::count_if(messages.begin(), messages.end(),
                                    [&](const std::string& m) { return m.find(c.message) != std::string::npos; }),
                      9999)
                << "each repeated statement told, then the summary: " << messages.back();
        } else if (c.messages > 1) {
            EXPECT_NE(messages.back().find("No TWILSPAN commands were processed."), std::string::npos);
        }
    }
    // The imported link exported to a folder that does not exist.
    std::vector<std::string> boxes;
    runWizard([&](kwbtest::Dialog& sheet) {
        sheet.check(TWILIE_IDC_EXPORT);
        sheet.click(ID_WIZNEXT);
        sheet.click(ID_WIZNEXT);
        sheet.setText(TWILIE_IDC_FILE, path("no such folder/twil.txt"));
        user.answerStrayBoxes(&boxes);
        sheet.click(ID_WIZFINISH);
        user.answerStrayBoxes(nullptr);
        sheet.cancel();
    });
    ASSERT_EQ(boxes.size(), 2u) << ::testing::PrintToString(boxes);
    EXPECT_EQ(boxes.front(), "Lattimer: Error opening file '" + path("no such folder/twil.txt") + "' for output.");
    EXPECT_EQ(boxes.back(), "Lattimer: Export unsuccessful");
}

// Browse... on the file page: the title by operation, the three filters,
// "txt" added to a name typed without one; the chosen name lands in the
// field, and a name past the settings' limit is not taken.
TEST_F(TwilImpExpTest, BrowseOffersTheFileTypesUnderTheOperationsTitleAndTakesNoNameTooLong)
{
    struct Seen {
        std::string title;
        std::vector<std::pair<std::string, std::string>> filters;
        std::string extension;
    };
    std::vector<Seen> seen;
    const auto inspect = [&](const PlatWait& wait) { seen.push_back({wait.caption, wait.filters, wait.defaultExt}); };
    const std::string chosen = path("chosen.txt");
    // The open dialog takes only a file that exists.
    writeFile(chosen, "");
    const std::string tooLong = root() + "/" + std::string(260, 'n') + ".txt";
    std::string field;
    std::string kept;
    runWizard([&](kwbtest::Dialog& sheet) {
        sheet.click(ID_WIZNEXT);
        sheet.click(ID_WIZNEXT);
        user.answerFileDialog(kwbtest::FileAnswer::path(chosen), inspect);
        sheet.click(TWILIE_IDC_BROWSE);
        field = sheet.text(TWILIE_IDC_FILE);
        sheet.click(ID_WIZBACK);
        sheet.click(ID_WIZBACK);
        sheet.check(TWILIE_IDC_EXPORT);
        sheet.click(ID_WIZNEXT);
        sheet.click(ID_WIZNEXT);
        sheet.setText(TWILIE_IDC_FILE, chosen);
        // A name past the settings' 259 characters does not fit the
        // dialog's buffer: it hands back none.
        user.answerFileDialog(kwbtest::FileAnswer::path(tooLong), inspect);
        sheet.click(TWILIE_IDC_BROWSE);
        kept = sheet.text(TWILIE_IDC_FILE);
        sheet.cancel();
    });
    const std::vector<std::pair<std::string, std::string>> filters = {
        {"Text delimited (*.txt)", "*.txt"}, {"Comma delimited (*.csv)", "*.csv"}, {"All files (*.*)", "*.*"}};
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].title, "Choose Import File for TWIL Connections");
    EXPECT_EQ(seen[1].title, "Choose Export File for TWIL Connections");
    for (const Seen& s : seen) {
        EXPECT_EQ(s.filters, filters);
        EXPECT_EQ(s.extension, "txt");
    }
    EXPECT_EQ(field, chosen);
    EXPECT_EQ(kept, chosen) << "the name past the limit is not taken";
}

// The Wenlock control statements: the connection exported in that format
// with the site left for the planner to name, named, and imported back in
// one unit; the settings keep the format and the file of the pair.
TEST_F(TwilImpExpTest, TheWenlockFormatExportsTheConnectionThatImportsBackOnceItsSiteIsNamed)
{
    cuIntCu_setDEVN(link(sampleInterface("DASD01", 0, 0), sampleCu(0x1000), sampleCu(0x1200), 0x1A), 0x1005);
    ready();
    const std::string file = path("wenlock.txt");
    runWizard([&](kwbtest::Dialog& sheet) {
        sheet.check(TWILIE_IDC_EXPORT);
        sheet.click(ID_WIZNEXT);
        sheet.check(TWILIE_IDC_WENLOCK);
        sheet.click(ID_WIZNEXT);
        sheet.setText(TWILIE_IDC_FILE, file);
        user.answerBox(IDOK, boxOf("Export complete", MB_OK | MB_ICONINFORMATION));
        sheet.click(ID_WIZFINISH);
    });
    EXPECT_EQ(util_getPrivateProfileInt("IETWILFORMAT", 0), TWILIE_IDC_WENLOCK);
    EXPECT_EQ(std::string(util_getPrivateProfileString("TWILEXPORTFILE1", "")), file);
    const std::string statements = readFile(file);
    EXPECT_EQ(statements.find("TWILSPAN"), std::string::npos) << statements;
    // The site is the planner's to name.
    EXPECT_EQ(statements, "<SITE>='1000,1200,N,N,00011A00'\r\n");
    writeFile(file, "SITE1" + statements.substr(6));

    uow_startNull(__FILE_NAME__, __LINE__);
    cuIntCu_delete(allLinks().front());
    ready();
    unitLog.mark();
    std::vector<std::string> messages;
    const bool imported = runWizard([&](kwbtest::Dialog& sheet) {
        sheet.check(TWILIE_IDC_IMPORT);
        sheet.click(ID_WIZNEXT);
        EXPECT_TRUE(sheet.checked(TWILIE_IDC_WENLOCK)) << "the last run's format";
        sheet.click(ID_WIZNEXT);
        sheet.setText(TWILIE_IDC_FILE, file);
        answerMessages(&messages);
        sheet.click(ID_WIZFINISH);
    });
    EXPECT_TRUE(imported) << ::testing::PrintToString(messages);
    ASSERT_EQ(allLinks().size(), 1u);
    EXPECT_EQ(unitLog.units(), (std::vector<std::string>{"start", "end 'import TWIL connections'"}));
}

} // namespace
} // namespace maintest
