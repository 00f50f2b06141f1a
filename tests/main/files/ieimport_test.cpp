// Import Data from the menu to the saved file, driven through its dialogs:
// the opening question, the choice of an existing or a new target file, the
// files the import refuses, the tables read and applied and the result
// saved or the target closed without them; online against the HOM server
// stand-in the UPKO of the file and the resynchronisation that precedes the
// tables when the file is not in step with its UPKO.
#include "mcf_fixture.h"

#include <plat/root.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>

#include "di/cable.h"
#include "di/distart.h"
#include "di/find.h"
#include "di/ieerrmgr.h"
#include "di/iefiles.h"
#include "di/ieoptions.h"
#include "di/msglist.h"
#include "hi/hihostcalls.h"
#include "hi/rhcalls.h"
#include "main/cmdids.h"
#include "main/filsave.h"
#include "main/host/reconcile.h"
#include "main/iemain.h"
#include "main/importtarget.h"
#include "main/windialog.h"
#include "objs/lebytes.h"
#include "objs/msgcat.h"
#include "objs/oglobals.h"
#include "plat/fault.h"
#include "support/child_program.h"
#include "support/file_records.h"
#include "upkolist_script.h"

namespace ieimporttest {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using maintest::kMcfUpko;
using maintest::Token;

constexpr char kCabinets[] = "CABINET,ID,Description\nCABINET,\"CAB1\",\"Main room\"\n";
constexpr char kTables[] = "C:\\IN\\CAB.txt";
constexpr char kAbortNotice[] = "One or more severe errors were detected.  The Import operation will be aborted.";
constexpr char kKeepQuestion[] = "Do you want to keep the imported changes?";

class ImportDataTest : public maintest::McfTest {
protected:
    void SetUp() override
    {
        McfTest::SetUp();
        // The import's messages are owned by the main window, as the
        // program starts the data-interface library on it.
        di_Init(plat_moduleHandle(nullptr), window());
        forgetChoices();
        plat_setDriveRoot('C', root() + "/drive_c");
        ASSERT_TRUE(CreateDirectory(plat_getDriveRoot('C').c_str(), nullptr));
        ASSERT_TRUE(CreateDirectory("C:\\IN", nullptr));
        // The configuration files' folder as a drive.
        plat_setDriveRoot('D', root() + "/cfg");
    }
    void TearDown() override
    {
        plat_failFileCall(PlatFileCall::Rename, 0, 0);
        setChanged(0);
        if (fMgmt_getFilesOpen())
            CloseFiles(0);
        forgetChoices();
        di_Init(plat_moduleHandle(nullptr), nullptr);
        di_Term();
        McfTest::TearDown();
    }
    static void forgetChoices()
    {
        iemain_forgetTextFileOptions();
        iemain_forgetImportFolder();
        ieForgetOptions();
    }

    void tables(const std::string& bytes)
    {
        std::string host;
        ASSERT_TRUE(plat_mapPath(kTables, host));
        writeFile(host, bytes);
    }
    void answerQuestion(int answer)
    {
        user.answerBox(answer, kwbtest::BoxMatch{RingString(5837), std::nullopt, MB_YESNO | MB_ICONSTOP});
    }
    void chooseExisting(const std::string& path)
    {
        user.answerDialog(IEMAIN_FILE_TYPE_DIALOG, [](kwbtest::Dialog& d) { d.ok(); });
        user.answerFileDialog(kwbtest::FileAnswer::path(path), [](const PlatWait& w) {
            EXPECT_FALSE(w.save);
            EXPECT_EQ(w.caption, "File Open");
        });
    }
    // Standalone, "plan.kwb" chosen as the target of an import of these
    // tables; the file as it was.
    struct Target {
        std::string path;
        std::string before;
    };
    Target standaloneTarget(const std::string& bytes)
    {
        setKWBMode(KWBMODE_STANDALONE);
        Target target;
        target.path = writeConfig("plan.kwb", token(-1));
        target.before = readFile(target.path);
        tables(bytes);
        answerQuestion(IDYES);
        chooseExisting(target.path);
        return target;
    }
    // The import files and the options; `meanwhile` runs as the options
    // are taken.
    void chooseTables(std::function<void()> meanwhile = {})
    {
        user.answerFileDialog(kwbtest::FileAnswer::help());
        user.answerFileDialog(kwbtest::FileAnswer::path(kTables), [](const PlatWait& w) {
            EXPECT_EQ(w.caption, "Choose Import Files");
            EXPECT_EQ(w.flags & (OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST | OFN_EXPLORER),
                      OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST | OFN_EXPLORER);
            EXPECT_EQ(w.defaultExt, "txt");
            ASSERT_FALSE(w.filters.empty());
            EXPECT_EQ(w.filters.front().second, "*.txt");
        });
        user.answerDialog(IEMAIN_OPTIONS_DIALOG, [meanwhile](kwbtest::Dialog& d) {
            EXPECT_FALSE(d.enabled(IEMAIN_IDC_FIELD_NAMES)) << "an import reads the names it finds";
            if (meanwhile)
                meanwhile();
            d.ok();
        });
    }
    void expectSaved()
    {
        user.answerBox(IDOK, kwbtest::BoxMatch{RingString(5841), std::nullopt, MB_OK | MB_ICONINFORMATION});
    }
    void run()
    {
        main_command(IDM_FILE_IMPORT_DATA);
        EXPECT_EQ(user.pending(), 0u);
    }
    // The lines of the chain's steps in the call log.
    static Lines steps()
    {
        Lines seen;
        for (const std::string& line : calllog_entries())
            if (line.rfind("iemain_applyImport: ", 0) == 0)
                seen.push_back(line.substr(20));
        return seen;
    }
    // Import Data of the chosen files into an existing file, saved.
    // `reconcile`, when given, answers the reconciliation dialogs the
    // import's discrepancies bring.
    void importInto(const std::string& path, const std::string& files, std::function<void()> reconcile = {})
    {
        answerQuestion(IDYES);
        chooseExisting(path);
        user.answerFileDialog(kwbtest::FileAnswer::path(files));
        user.answerDialog(IEMAIN_OPTIONS_DIALOG, [](kwbtest::Dialog& d) { d.ok(); });
        if (reconcile)
            reconcile();
        expectSaved();
        run();
    }
    // A configuration's own tables imported into a copy of it change
    // nothing: the saved file is the one a plain open and save of the copy
    // writes (which adds the physical descriptions the open loads), but for
    // the save header's stamp. The copy stays at `plan`, closed; `chosen`
    // names the tables as the import was given them.
    void expectOwnTablesChangeNothing(const std::string& plan, const std::string& original, const fs::path& tables,
                                      std::string& chosen, std::function<void()> reconcile = {});
    // The serial numbers the tables propose against the UPKO's, the UPKO's
    // kept; the number of rows proposed.
    void keepUpkoSerials(size_t* proposed)
    {
        user.answerDialog(RECONCILE_SERIAL_NUMBERS_DIALOG, [proposed](kwbtest::Dialog& d) {
            *proposed = static_cast<size_t>(SendMessage(d.item(RECONCILE_IDC_LIST), LB_GETCOUNT, 0, 0));
            d.click(RECONCILE_IDC_RIGHT);
            d.ok();
        });
    }
    // The message list of the import answered; its entries kept.
    void answerMessages(Lines* entries)
    {
        user.answerDialog(DI_DLG_MESSAGE_LIST, [entries](kwbtest::Dialog& d) {
            for (int32_t i = 0; i < ieErrMgr_count(); ++i)
                entries->push_back(ieErrMgr_entry(i));
            d.ok();
        });
    }
    // A file of the UPKO whose time stamp is one tick off the UPKO's.
    std::string writeOutOfStep(const std::string& name)
    {
        const Token kept = stamp_;
        stamp_[15] ^= 1;
        const std::string path = writeConfig(name, token(-1));
        stamp_ = kept;
        return path;
    }
};

TEST_F(ImportDataTest, NoToTheOpeningQuestionEndsTheCommand)
{
    answerQuestion(IDNO);
    run();
    EXPECT_FALSE(fMgmt_getFilesOpen());
    EXPECT_EQ(boxes().size(), 1u);
}

TEST_F(ImportDataTest, StandaloneWithoutReplayOnlyAnExistingFileIsOffered)
{
    for (int32_t mode : {KWBMODE_STANDALONE, KWBMODE_NORMAL}) {
        SCOPED_TRACE(mode);
        setKWBMode(mode);
        answerQuestion(IDYES);
        user.answerDialog(IEMAIN_FILE_TYPE_DIALOG, [mode](kwbtest::Dialog& d) {
            EXPECT_EQ(d.caption(), "Choose KWB file for Import");
            EXPECT_TRUE(d.checked(IEMAIN_IDC_EXISTING_FILE));
            EXPECT_FALSE(d.checked(IEMAIN_IDC_NEW_FILE));
            EXPECT_EQ(d.enabled(IEMAIN_IDC_NEW_FILE), mode != KWBMODE_STANDALONE);
            d.click(IDC_DIALOG_HELP);
            d.cancel();
        });
        run();
        EXPECT_FALSE(fMgmt_getFilesOpen());
        ASSERT_FALSE(user.log(PlatLogKind::Help).empty());
        EXPECT_NE(user.log(PlatLogKind::Help).back().find("command 15 data 5591"), std::string::npos);
    }
}

TEST_F(ImportDataTest, AnImportIntoAnExistingFileIsSavedAndTheFolderKept)
{
    const auto [plan, before] = standaloneTarget(kCabinets);
    chooseTables();
    expectSaved();
    run();
    EXPECT_TRUE(fMgmt_CFGFileIsOpen()) << "the imported configuration stays open";
    EXPECT_EQ(op_countObjs(TYPE_CABINET), 1);
    EXPECT_EQ(getChanged(), 0);
    EXPECT_NE(readFile(plan), before) << "saved";
    EXPECT_EQ(setting("IMPORTDIR"), "C:\\IN");
    EXPECT_EQ(user.log(PlatLogKind::Help).size(), 1u) << "the files dialog's help";
    EXPECT_EQ(steps(), (Lines{"import_physical"})) << "no resynchronisation standalone";

    // With the imported file open the command is grey.
    HMENU file = GetSubMenu(GetMenu(window()), MAINMENU_FILE);
    AppendMenu(file, MF_STRING, IDM_FILE_IMPORT_DATA, "I&mport Data...");
    main_setMenuItems();
    EXPECT_TRUE(user.menuState(window(), IDM_FILE_IMPORT_DATA) & MF_GRAYED);
}

TEST_F(ImportDataTest, AFailedSaveIsToldWithTheStopIcon)
{
    const auto [plan, before] = standaloneTarget(kCabinets);
    // The save puts its new file in place by a rename.
    chooseTables([] { plat_failFileCall(PlatFileCall::Rename, 1, ERROR_ACCESS_DENIED); });
    user.answerBox(IDOK);
    user.answerBox(IDOK, kwbtest::BoxMatch{RingString(5842), std::nullopt, MB_OK | MB_ICONSTOP});
    run();
    EXPECT_EQ(readFile(plan), before);
    EXPECT_EQ(getChanged(), 1) << "the import is kept for another save";
    EXPECT_EQ(op_countObjs(TYPE_CABINET), 1);
}

TEST_F(ImportDataTest, InHouseAConfigurationThatFailsItsChecksIsSavedWhenTheUserSaysSo)
{
    const auto [plan, before] = standaloneTarget(kCabinets);
    // A cable that no end holds and that is not kept as disconnected, in the
    // configuration the tables go into. In-house from here on: at the
    // configuration's reset in-house the lists earlier tests of the process
    // left would be reported.
    chooseTables([] {
        cable_saveNew("C7", CABLE_MM_JUMPER, "3");
        setInHouse(1);
    });
    user.answerBox(IDOK, kwbtest::BoxMatch{std::nullopt, std::nullopt, std::nullopt});
    user.answerBox(IDYES, kwbtest::BoxMatch{"Do you still want to save the config?", std::nullopt, MB_YESNO});
    expectSaved();
    // Without the dispatcher, whose in-house validation would follow.
    iemain_runImport(window());
    setInHouse(0);
    EXPECT_EQ(user.pending(), 0u);
    ASSERT_EQ(boxes().size(), 4u);
    EXPECT_NE(boxes()[1].find("Cable C7"), std::string::npos) << boxes()[1];
    EXPECT_NE(readFile(plan), before);
    EXPECT_EQ(op_countObjs(TYPE_CABINET), 1);
}

TEST_F(ImportDataTest, AChoiceOfFilesTooLongForItsBufferOrOfTooManyFilesIsNotTaken)
{
    setKWBMode(KWBMODE_STANDALONE);
    util_setPrivateProfileString("IMPORTDIR", "C:\\IN");
    // Names of the folder "C:\IN", each as long as `width` characters.
    const auto names = [](int count, size_t width) {
        std::string chosen;
        for (int i = 0; i < count; ++i) {
            std::string name = "T" + std::to_string(100 + i);
            name += std::string(width - name.size() - 4, 'x') + ".txt";
            std::string host;
            EXPECT_TRUE(plat_mapPath(("C:\\IN\\" + name).c_str(), host));
            writeFile(host, "CABINET,ID\n");
            chosen += (chosen.empty() ? "" : "\n") + name;
        }
        return chosen;
    };
    const std::string tooLong = names(20, 40);
    const std::string tooMany = names(IE_MAX_FILES + 1, 8);
    for (bool fits : {false, true}) {
        SCOPED_TRACE(fits ? "33 files" : "780 bytes");
        const std::string plan = writeConfig("plan.kwb", token(-1));
        answerQuestion(IDYES);
        chooseExisting(plan);
        user.answerFileDialog(kwbtest::FileAnswer::path(fits ? tooMany : tooLong));
        if (fits) {
            user.answerBox(IDOK);
            user.answerFileDialog(kwbtest::FileAnswer::cancel());
        } else {
            user.answerBox(IDOK, kwbtest::BoxMatch{"Common Dialog error selecting file (0x3003)", std::nullopt,
                                                   MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL, nullptr});
        }
        run();
        EXPECT_FALSE(fMgmt_getFilesOpen());
        EXPECT_EQ(setting("IMPORTDIR"), "C:\\IN");
    }
}

TEST_F(ImportDataTest, AFileThatCannotTakeAnImportIsRefusedClosedAndAnotherAskedFor)
{
    struct Case {
        const char* name;
        bool online;
        bool volserSafe;
        int32_t version;
        int32_t refusal;
        UINT icon;
    };
    const Case cases[] = {
        {"older release", false, true, 120, 4669, MB_ICONINFORMATION},
        {"not VOLSER-safe, a VOLSER host", true, false, OBJS_VERSION, 4673, MB_ICONSTOP},
        {"production", true, true, OBJS_VERSION, 4670, MB_ICONINFORMATION},
    };
    RHHostCalls* previous = rh_installHostCalls(&hi_hostCalls());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setKWBMode(KWBMODE_NORMAL);
        std::string plan = writeConfig("plan.kwb", token(-1), 'N', c.volserSafe);
        if (c.refusal == 4670) {
            plan = writeProduction(plan);
        } else {
            std::string image = readFile(plan);
            le_put32(reinterpret_cast<uint8_t*>(image.data()) + SAVEHDR_OFF_VERSION, static_cast<uint32_t>(c.version));
            writeFile(plan, image);
        }
        const std::string before = readFile(plan);
        setKWBMode(c.online ? KWBMODE_NORMAL : KWBMODE_STANDALONE);
        answerQuestion(IDYES);
        chooseExisting(plan);
        user.answerBox(IDOK, kwbtest::BoxMatch{RingString(c.refusal), std::nullopt, MB_OK | c.icon});
        user.answerFileDialog(kwbtest::FileAnswer::cancel());
        user.answerDialog(IEMAIN_FILE_TYPE_DIALOG, [](kwbtest::Dialog& d) { d.cancel(); });
        run();
        EXPECT_FALSE(fMgmt_getFilesOpen());
        EXPECT_EQ(readFile(plan), before);
    }
    rh_installHostCalls(previous);
}

TEST_F(ImportDataTest, HostileTablesEndInTheReadersMessagesAndTheTargetIsClosedUnchanged)
{
    // After the reader's messages: the import ended, the changes not kept
    // when the user is asked, or a column left out and the rest saved.
    enum class Outcome { Aborted, NotKept, Saved };
    struct Case {
        const char* name;
        std::string bytes;
        std::string message; // a part of one entry
        Outcome outcome;
    };
    const Case cases[] = {
        {"bad quoting", "\"CABLE\n", "is missing the correct closing quote", Outcome::Aborted},
        {"over-long record", "CABLE,ID\nCABLE,C1\n" + std::string(20000, 'x') + "\n",
         "Record length exceeds 16384 characters.", Outcome::Aborted},
        {"unknown table", "PROCX,ID\n", "PROCX", Outcome::Aborted},
        {"no key field", "CABLE,Type\n", "Required field 'ID' must be present", Outcome::Aborted},
        {"value out of range", "CABINET,ID,# of Panel Spaces\nCABINET,\"K1\",65\n",
         "Expecting a numeric value between 1 and 64.", Outcome::NotKept},
        {"unknown field", "CABINET,ID,Colour\nCABINET,\"K1\",red\n", "is not a recognized field name", Outcome::Saved},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [plan, before] = standaloneTarget(c.bytes);
        chooseTables();
        Lines entries;
        answerMessages(&entries);
        if (c.outcome == Outcome::Aborted)
            user.answerBox(IDOK, kwbtest::BoxMatch{kAbortNotice, std::nullopt, std::nullopt});
        else if (c.outcome == Outcome::NotKept)
            user.answerBox(IDNO, kwbtest::BoxMatch{kKeepQuestion, std::nullopt, std::nullopt});
        else
            expectSaved();
        run();
        bool told = false;
        for (const std::string& entry : entries)
            told = told || entry.find(c.message) != std::string::npos;
        EXPECT_TRUE(told) << (entries.empty() ? "no message" : entries.front());
        EXPECT_EQ(getChanged(), 0);
        EXPECT_EQ(getOKToPaint(), 1);
        if (c.outcome == Outcome::Saved) {
            EXPECT_EQ(op_countObjs(TYPE_CABINET), 1);
            EXPECT_NE(readFile(plan), before);
            CloseFiles(0);
            continue;
        }
        EXPECT_FALSE(fMgmt_getFilesOpen());
        EXPECT_EQ(readFile(plan), before);
        EXPECT_EQ(op_countObjs(TYPE_CABINET), 0);
    }
}

// Import Data of the sample tells in its message list what a planner's
// files meet: a table whose rows were all deleted names the count it left
// unchanged at its header (the relation tables name no objects of their
// own), a byte-order mark is read past, a ';' file is told its delimiter
// and an empty line its number.
TEST_F(ImportDataTest, TheSamplesImportTellsWhatItsFilesLeaveOutAndWhyTheyCannotBeRead)
{
    setKWBMode(KWBMODE_STANDALONE);
    main_initConfig();
    const std::string plan = root() + "/cfg/sample.kwb";
    const fs::path golden = fs::path(KWB_SAMPLE_FILE).parent_path().parent_path() / "tests/di/golden";
    const auto header = [&golden](const std::string& name) {
        const std::string text = readFile((golden / name).string());
        return text.substr(0, text.find("\r\n") + 2);
    };
    const auto counted = [](int records, const std::string& table) {
        return std::to_string(records) + " objects of the configuration have no record in the " + table +
               " table and were left unchanged.";
    };
    enum class Outcome { Aborted, NotKept, Saved };
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files; // name, bytes
        Lines told;                                             // each a part of one entry
        Lines notTold;
        Outcome outcome;
    };
    std::vector<Case> cases;
    // Every row deleted of the sample's own tables, which hold one record
    // per object.
    Case emptied{"only headers", {}, {}, {}, Outcome::Saved};
    for (const char* table : {"PROC", "PART", "CHPID", "DIR", "PORT", "CONTRLLR", "CCI", "CDI", "CU", "STRING", "SI",
                              "UNIT", "DEVICE", "XBAR", "CABINET", "PANEL", "PATCHPRT", "CABLE"}) {
        const std::string name = std::string(table) + ".txt";
        const std::string all = readFile((golden / name).string());
        const int records = static_cast<int>(std::count(all.begin(), all.end(), '\n')) - 1;
        ASSERT_GT(records, 0) << name;
        emptied.files.emplace_back(name, header(name));
        emptied.told.push_back(name + " line #000001: " + counted(records, table));
    }
    for (const char* relation : {"XBARCFG", "CONNECT", "LOGLINK"}) {
        const std::string name = std::string(relation) + ".txt";
        emptied.files.emplace_back(name, header(name));
        emptied.notTold.push_back(std::string("in the ") + relation + " table");
    }
    cases.push_back(emptied);
    // Every third row of DEVICE deleted, STRING whole: only the rows
    // deleted are told, found among those kept; also where each deleted row
    // is replaced by the row before it, so that the table has as many
    // records as the configuration has devices.
    for (const bool twice : {false, true}) {
        Case thinned{twice ? "some rows deleted, others twice" : "some rows deleted",
                     {{"STRING.txt", readFile((golden / "STRING.txt").string())}},
                     {},
                     {"in the STRING table"},
                     // The rows twice are refused, and the changes not kept.
                     twice ? Outcome::NotKept : Outcome::Saved};
        std::istringstream all(readFile((golden / "DEVICE.txt").string()));
        std::string kept;
        std::string before;
        int dropped = 0;
        int row = 0;
        for (std::string line; std::getline(all, line); ++row) {
            if (row > 0 && row % 3 == 0) {
                ++dropped;
                if (twice)
                    kept += before + "\n";
            } else {
                kept += line + "\n";
                before = line;
            }
        }
        ASSERT_GT(dropped, 100);
        thinned.files.emplace_back("DEVICE.txt", kept);
        thinned.told.push_back("DEVICE.txt line #000002: " + counted(dropped, "DEVICE"));
        cases.push_back(thinned);
    }
    cases.push_back({"byte-order mark",
                     {{"CABINET.txt", "\xEF\xBB\xBF" + header("CABINET.txt")}},
                     {"CABINET.txt line #000001: " + counted(1, "CABINET")},
                     {"Import terminated"},
                     Outcome::Saved});
    cases.push_back({"semicolons",
                     {{"CABINET.txt", "CABINET;ID\r\nCABINET;\"K1\"\r\n"}},
                     {"The file seems to use"},
                     {},
                     Outcome::Aborted});
    cases.push_back({"empty line",
                     {{"CABINET.txt", header("CABINET.txt") + "\r\n"}},
                     {"CABINET.txt line #000002: Import terminated. Column 1 does not contain a table name: line 2 "
                      "is empty."},
                     {},
                     Outcome::Aborted});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(plan, readFile(KWB_SAMPLE_FILE));
        std::string chosen;
        for (const auto& [name, bytes] : c.files) {
            std::string host;
            ASSERT_TRUE(plat_mapPath(("C:\\IN\\" + name).c_str(), host));
            writeFile(host, bytes);
            chosen += (chosen.empty() ? "" : "\n") + ("C:\\IN\\" + name);
        }
        answerQuestion(IDYES);
        chooseExisting(plan);
        user.answerFileDialog(kwbtest::FileAnswer::path(chosen));
        user.answerDialog(IEMAIN_OPTIONS_DIALOG, [](kwbtest::Dialog& d) { d.ok(); });
        Lines entries;
        answerMessages(&entries);
        if (c.outcome == Outcome::Aborted)
            user.answerBox(IDOK, kwbtest::BoxMatch{kAbortNotice, std::nullopt, std::nullopt});
        else if (c.outcome == Outcome::NotKept)
            user.answerBox(IDNO, kwbtest::BoxMatch{kKeepQuestion, std::nullopt, std::nullopt});
        else
            expectSaved();
        run();
        std::string all;
        for (const std::string& entry : entries)
            all += entry + "\n";
        for (const std::string& part : c.told)
            EXPECT_NE(all.find(part), std::string::npos) << part << "\nin\n" << all;
        for (const std::string& part : c.notTold)
            EXPECT_EQ(all.find(part), std::string::npos) << part << "\nin\n" << all;
        if (fMgmt_getFilesOpen())
            CloseFiles(0);
    }
}

void ImportDataTest::expectOwnTablesChangeNothing(const std::string& plan, const std::string& original,
                                                  const fs::path& tables, std::string& chosen,
                                                  std::function<void()> reconcile)
{
    writeFile(plan, original);
    // The reference: the copy read as the import reads its target, and saved.
    ASSERT_TRUE(filmain_openCFGFile(plan.c_str()));
    ASSERT_EQ(filmain_reopenCFGFileForUpdate(), 1);
    ASSERT_EQ(main_openForImport(), 1);
    setChanged(1);
    ASSERT_EQ(filmain_save(), 1);
    CloseFiles(0);
    const std::string reference = readFile(plan);
    writeFile(plan, original);

    chosen.clear();
    for (const auto& entry : fs::directory_iterator(tables)) {
        if (entry.path().extension() != ".txt")
            continue;
        const std::string name = "C:\\IN\\" + entry.path().filename().string();
        std::string host;
        ASSERT_TRUE(plat_mapPath(name.c_str(), host));
        writeFile(host, readFile(entry.path().string()));
        chosen += (chosen.empty() ? "" : "\n") + name;
    }
    importInto(plan, chosen, reconcile);
    const std::vector<kwbtest::FileRecord> before = kwbtest::recordsOfFile(reference);
    const std::string saved = readFile(plan);
    const std::vector<kwbtest::FileRecord> after = kwbtest::recordsOfFile(saved);
    ASSERT_GE(before.size(), 2u);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_TRUE(saved.substr(after[1].at) == reference.substr(before[1].at)) << "the records behind the save header";
    CloseFiles(0);
}

// The sample's own tables (the export's golden set): its host CUs carry no
// serial, which must not empty its controllers' serials.
TEST_F(ImportDataTest, TheSamplesOwnTablesImportedSaveTheSampleAsItWas)
{
    setKWBMode(KWBMODE_STANDALONE);
    // The configuration the close frees is this test's own.
    main_initConfig();
    const std::string plan = root() + "/cfg/sample.kwb";
    const fs::path golden = fs::path(KWB_SAMPLE_FILE).parent_path().parent_path() / "tests/di/golden";
    std::string chosen;
    size_t proposed = 0;
    expectOwnTablesChangeNothing(plan, readFile(KWB_SAMPLE_FILE), golden, chosen, [&] { keepUpkoSerials(&proposed); });
    if (HasFatalFailure())
        return;

    // Host CUs that carry a serial give it to their controllers.
    ASSERT_TRUE(filmain_openCFGFile(plan.c_str()));
    ASSERT_EQ(filmain_reopenCFGFileForUpdate(), 1);
    ASSERT_EQ(main_openForImport(), 1);
    for (tagHEADER* record : op_recordsOf(TYPE_HCU))
        lstrcpy(reinterpret_cast<tagHCU*>(record)->szCuSerial, "X9");
    setChanged(1);
    ASSERT_EQ(filmain_save(), 1);
    CloseFiles(0);
    // The tables' serials against the UPKO's: the UPKO's are kept.
    EXPECT_GT(proposed, 0u);
    proposed = 0;
    importInto(plan, chosen, [&] { keepUpkoSerials(&proposed); });
    EXPECT_GT(proposed, 0u);
    ASSERT_GT(op_countObjs(TYPE_HCU), 0);
    for (tagHEADER* record : op_recordsOf(TYPE_HCU))
        EXPECT_STREQ(HCu_findController(reinterpret_cast<tagHCU*>(record))->szSerial, "X9");
}

// The large installation's own tables, the file written by the tests'
// builder and its tables by the table tool, each in a process of its own;
// the saved file's export is the first one byte for byte.
TEST_F(ImportDataTest, TheLargeInstallationsOwnTablesImportedSaveItAsItWas)
{
    setKWBMode(KWBMODE_STANDALONE);
    main_initConfig();
    const std::string made = root() + "/large-made.kwb";
    const std::string first = root() + "/large-tables";
    const std::string again = root() + "/large-again";
    ASSERT_EQ(kwbtest::runChild({KWB_LARGEFILE, made, "1"}), 0);
    ASSERT_EQ(kwbtest::runChild({KWB_KWBTABLES, "export", made, first}), 0);
    const std::string plan = root() + "/cfg/large.kwb";
    std::string chosen;
    expectOwnTablesChangeNothing(plan, readFile(made), first, chosen);
    if (HasFatalFailure())
        return;
    ASSERT_EQ(kwbtest::runChild({KWB_KWBTABLES, "export", plan, again}), 0);
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(first)) {
        ++files;
        EXPECT_TRUE(readFile(entry.path().string()) == readFile(again + "/" + entry.path().filename().string()))
            << entry.path().filename();
    }
    EXPECT_EQ(files, 30u);
}

TEST_F(ImportDataTest, OnlineAFileOutOfStepWithItsUPKOIsResynchronisedBeforeTheTablesApply)
{
    struct Case {
        const char* name;
        bool outOfStep;
        bool kept; // else a record is refused and the changes are not kept
        Lines steps;
    };
    const Case cases[] = {
        {"in step", false, true, {"import_physical"}},
        {"out of step",
         true,
         true,
         {"filesync_start", "import_physical", "filesync_confirmMachines", "filesync_finish"}},
        {"out of step, not kept", true, false, {"filesync_start", "import_physical", "filesync_abort"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plat_clearUserLog();
        const std::string plan = c.outOfStep ? writeOutOfStep("plan.kwb") : writeConfig("plan.kwb", token(-1));
        const std::string before = readFile(plan);
        tables(c.kept ? kCabinets : "CABINET,ID,# of Panel Spaces\nCABINET,\"K1\",65\n");
        answerQuestion(IDYES);
        chooseExisting("D:\\plan.kwb");
        user.answerDialog(IEMAIN_UPKO_DIALOG, [](kwbtest::Dialog& d) {
            EXPECT_EQ(d.caption(), "Choose UPKO");
            EXPECT_EQ(d.text(IEMAIN_IDC_UPKO_OF_FILE), "plan.kwb is associated with the following UPKO:");
            EXPECT_EQ(d.text(IEMAIN_IDC_UPKO_NAME), "'" + std::string(kMcfUpko) + "'");
            EXPECT_TRUE(d.checked(IEMAIN_IDC_USE_UPKO));
            d.click(IDC_DIALOG_HELP);
            d.ok();
        });
        chooseTables();
        Lines entries;
        if (c.kept) {
            expectSaved();
        } else {
            answerMessages(&entries);
            user.answerBox(IDNO, kwbtest::BoxMatch{kKeepQuestion, std::nullopt, std::nullopt});
        }
        calllog_clear();
        run();
        EXPECT_EQ(steps(), c.steps);
        EXPECT_EQ(getResyncInProgress(), 0);
        const Lines help = user.log(PlatLogKind::Help);
        EXPECT_EQ(
            std::count_if(help.begin(), help.end(),
                          [](const std::string& h) { return h.find("command 15 data 5592") != std::string::npos; }),
            1);
        EXPECT_EQ(
            std::count_if(help.begin(), help.end(),
                          [](const std::string& h) { return h.find("command 15 data 5594") != std::string::npos; }),
            1);
        if (!c.kept) {
            EXPECT_FALSE(fMgmt_getFilesOpen());
            EXPECT_EQ(readFile(plan), before);
            continue;
        }
        EXPECT_EQ(op_countObjs(TYPE_CABINET), 1);
        EXPECT_STREQ(fMgmt_getUPKOName(), kMcfUpko);
        setChanged(0);
        CloseFiles(0);
    }
}

TEST_F(ImportDataTest, AnotherUPKOChosenForTheFileHasItsSessionOpenedAndKept)
{
    constexpr char kOther[] = "USER1.UPKO02.WORK";
    host().server().store().define(kOther);
    writeConfig("plan.kwb", token(-1));
    tables(kCabinets);
    answerQuestion(IDYES);
    chooseExisting("D:\\plan.kwb");
    user.answerDialog(IEMAIN_UPKO_DIALOG, [](kwbtest::Dialog& d) {
        d.click(IEMAIN_IDC_OTHER_UPKO);
        d.ok();
    });
    maintest::scriptUPKOChoice(user, UPKOLIST_ALTERNATE_DIALOG, kOther);
    chooseTables();
    expectSaved();
    run();
    EXPECT_STREQ(fMgmt_getUPKOName(), kOther) << "its session is the configuration's";
    EXPECT_EQ(op_countObjs(TYPE_CABINET), 1);
}

TEST_F(ImportDataTest, AnMCFTheFileIsNotInStepWithStopsTheImportBeforeItsFilesAreAsked)
{
    putMCF(writeConfig("master.kwb", token(3)), token(3));
    const std::string plan = writeConfig("plan.kwb", token(-1));
    const std::string before = readFile(plan);
    answerQuestion(IDYES);
    chooseExisting("D:\\plan.kwb");
    user.answerDialog(IEMAIN_UPKO_DIALOG, [](kwbtest::Dialog& d) { d.ok(); });
    user.answerBox(IDOK, kwbtest::BoxMatch{"Your configuration was previously disabled for MCF sharing.\n\nA Master "
                                           "Configuration File now exists for the associated UPKO.\nPlease open your "
                                           "configuration regularly first to trigger MCF mismatch resolution.\nOnly "
                                           "after mismatches are resolved, Data Import into the consolidated "
                                           "configuration is supported.",
                                           std::nullopt, MB_OK | MB_ICONEXCLAMATION});
    run();
    EXPECT_FALSE(fMgmt_getFilesOpen());
    EXPECT_EQ(readFile(plan), before);
    EXPECT_TRUE(steps().empty());
}

TEST_F(ImportDataTest, ANewFileIsBuiltFromTheChosenUPKOAndImportedInto)
{
    const std::string plan = root() + "/cfg/new.kwb";
    tables(kCabinets);
    answerQuestion(IDYES);
    user.answerDialog(IEMAIN_FILE_TYPE_DIALOG, [](kwbtest::Dialog& d) {
        d.click(IEMAIN_IDC_NEW_FILE);
        d.ok();
    });
    user.answerFileDialog(kwbtest::FileAnswer::path(plan), [](const PlatWait& w) {
        EXPECT_TRUE(w.save);
        EXPECT_EQ(w.caption, "New");
    });
    maintest::scriptUPKOChoice(user, UPKOLIST_ALTERNATE_DIALOG, kMcfUpko);
    chooseTables();
    expectSaved();
    calllog_clear();
    run();
    EXPECT_EQ(steps(), (Lines{"filesync_start", "import_physical", "filesync_confirmMachines", "filesync_finish"}));
    EXPECT_EQ(op_countObjs(TYPE_CABINET), 1);
    EXPECT_EQ(getUPKOLoad(), 0) << "the load ends with the import";
    EXPECT_TRUE(exists(plan));
    EXPECT_STREQ(objs_getHUPKOPtr()->szUpkoName, kMcfUpko);
}

TEST_F(ImportDataTest, AFileSharingTheUPKOsMCFKeepsSharingItAfterTheRead)
{
    setKWBMode(KWBMODE_STANDALONE);
    for (int32_t count : {-1, 3}) {
        SCOPED_TRACE(count);
        const std::string plan = writeConfig("plan.kwb", token(count));
        ASSERT_TRUE(filmain_openCFGFile(plan.c_str()));
        ASSERT_EQ(main_openForImport(), 1);
        EXPECT_EQ(rh_getMCFenabled(), count < 0 ? 0 : 1);
        setChanged(0);
        CloseFiles(0);
    }
}

} // namespace ieimporttest
