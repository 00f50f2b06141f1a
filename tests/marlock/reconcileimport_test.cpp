// The reconciliation dialogs where the program brings them, logged on to
// the host on loopback with the road's UPKO: run 1 opens the road's
// production file, resynchronises it and makes the work UPKO ZAQWORK1 with
// its work file; another user then changes a device's VOLSER in that UPKO.
// Run 2 opens the work file: "VOLSER Reconciliation" offers the device, and
// << takes the UPKO's VOLSER into the file, which is saved. File > Import Data... of the
// bundled sample's exported processor and port tables, two processor
// descriptions and one port name changed, proposes them in "Proposed
// Description Updates" and "Proposed Port Name Updates"; >> and OK write
// them to the UPKO, and a second import of the same tables proposes
// nothing.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <plat/clock.h>
#include <plat/controls.h>
#include <plat/msgbox.h>

#include "hi/lhrec.h"
#include "hi/rhtrans.h"
#include "homstore.h"
#include "loopback_program.h"
#include "main/cmdids.h"
#include "main/filesync.h"
#include "main/host/reconcile.h"
#include "main/iemain.h"
#include "main/logon.h"
#include "main/upkocreate.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "support/assert_hook.h"

namespace reconcileimportprogram {
namespace {

namespace fs = std::filesystem;

constexpr char WORK_UPKO[] = "ZAQWORK1";
constexpr uint32_t CHANGED_DEVICE = 0x1000;
constexpr int32_t MSG_IMPORT_MAJOR_UPDATE = 5837;
constexpr int32_t MSG_IMPORT_SAVED = 5841;

class ReconcileImportProgram : public marlocktest::LoopbackProgramTest {
protected:
    void SetUp() override
    {
        LoopbackProgramTest::SetUp();
        const std::string command = std::string(KWB_UPKO) + " " + storeFile();
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        road_ = tempDir() + "/road.kwr";
        work_ = tempDir() + "/work.kwb";
        writeFile(road_, readFile(KWB_ROAD_FILE));
        writeTables();
    }

    // The export's tables of the bundled sample: PROCA's and PROCB's
    // descriptions and port 61.05's name given in the files.
    void writeTables()
    {
        const fs::path golden = fs::path(KWB_SAMPLE_FILE).parent_path().parent_path() / "tests/di/golden";
        std::string proc = readFile((golden / "PROC.txt").string());
        std::string port = readFile((golden / "PORT.txt").string());
        const auto replace = [](std::string& text, const std::string& from, const std::string& to) {
            const size_t at = text.find(from);
            ASSERT_NE(at, std::string::npos) << from;
            text.replace(at, from.size(), to);
        };
        replace(proc, "\"PROCA\",\"PROCA\",\"Corvell\",\"Primary\",\"CA\",\"\",\"\"",
                "\"PROCA\",\"PROCA\",\"Corvell\",\"Primary\",\"CA\",\"\",\"Planning processor A\"");
        replace(proc, "\"PROCB\",\"PROCB\",\"Corvell\",\"Primary\",\"CB\",\"\",\"\"",
                "\"PROCB\",\"PROCB\",\"Corvell\",\"Primary\",\"CB\",\"\",\"Planning processor B\"");
        replace(port, "\"61.05\",\"PORT:61.05\",\"LED\",\"\"", "\"61.05\",\"PORT:61.05\",\"LED\",\"TO PROCA\"");
        fs::create_directories(tempDir() + "/tables");
        writeFile(tempDir() + "/tables/PROC.txt", proc);
        writeFile(tempDir() + "/tables/PORT.txt", port);
        tables_ = tempDir() + "/tables/PROC.txt\n" + tempDir() + "/tables/PORT.txt";
    }

    void runToItsEnd(const std::string& file)
    {
        closeAndConfirm();
        int exitCode = -1;
        EXPECT_EQ(kwbtest::fatalEndOf([&] { exitCode = run(file); }), 0) << objs_lastInternalFailure();
        EXPECT_EQ(exitCode, 0) << host_->log();
        EXPECT_EQ(user.pending(), 0u);
        // The next run starts as a new process, on the virtual clock.
        startAsNewProcess();
        plat_useVirtualClock(0);
    }

    // File > Import Data... of the tables into the work file, closed first;
    // `reconcile` answers what the import proposes.
    void importTables(const std::function<void()>& reconcile)
    {
        user.whenIdle([this] { user.command(state().mainWindow, IDM_FILE_CLOSE); });
        user.whenIdle([this] { user.command(state().mainWindow, IDM_FILE_IMPORT_DATA); });
        user.answerBox(IDYES, {RingString(MSG_IMPORT_MAJOR_UPDATE), std::nullopt, std::nullopt});
        user.answerDialog(IEMAIN_FILE_TYPE_DIALOG, [](kwbtest::Dialog& d) { d.ok(); });
        user.answerFileDialog(kwbtest::FileAnswer::path(work_));
        user.answerDialog(IEMAIN_UPKO_DIALOG, [this](kwbtest::Dialog& d) {
            EXPECT_EQ(d.text(IEMAIN_IDC_UPKO_NAME), std::string("'") + WORK_UPKO + "'");
            if (!upkoPictured_)
                picture("CHOOSE_UPKO_TYPE");
            upkoPictured_ = true;
            d.ok();
        });
        user.answerFileDialog(kwbtest::FileAnswer::path(tables_));
        user.answerDialog(IEMAIN_OPTIONS_DIALOG, [](kwbtest::Dialog& d) { d.ok(); });
        reconcile();
        user.answerBox(IDOK, {RingString(MSG_IMPORT_SAVED), std::nullopt, std::nullopt});
    }

    // The rows the dialog's list shows.
    static size_t shown(kwbtest::Dialog& d)
    {
        return static_cast<size_t>(SendMessage(d.item(RECONCILE_IDC_LIST), LB_GETCOUNT, 0, 0));
    }
    // The UPKO's records of the type as the store holds them now.
    std::vector<HomRecord> records(const char* upko, const char* type)
    {
        HomStore store;
        std::string error;
        EXPECT_TRUE(store.load(storeFile(), error)) << error;
        std::vector<HomRecord> out;
        if (HomUpko* u = store.find(upko))
            for (const auto& [key, record] : u->families[type])
                out.push_back(record);
        return out;
    }
    std::string volserOf(uint32_t device)
    {
        for (const HomRecord& r : records(WORK_UPKO, "DVI ")) {
            LHDVI dvi{};
            rh2lh_DVI(r.data(), &dvi);
            if (static_cast<uint32_t>(dvi.ulDevId) >> 16 == device)
                return dvi.szVOLSER;
        }
        return "<none>";
    }
    // Another user's change: the device's VOLSER in the work UPKO.
    void changeVolser(uint32_t device, const char* volser)
    {
        HomStore store;
        std::string error;
        ASSERT_TRUE(store.load(storeFile(), error)) << error;
        HomUpko* upko = store.find(WORK_UPKO);
        ASSERT_NE(upko, nullptr);
        bool changed = false;
        for (auto& [key, record] : upko->families["DVI "]) {
            LHDVI dvi{};
            rh2lh_DVI(record.data(), &dvi);
            if (static_cast<uint32_t>(dvi.ulDevId) >> 16 != device)
                continue;
            std::snprintf(dvi.szVOLSER, sizeof dvi.szVOLSER, "%s", volser);
            lh2rh_DVI(&dvi, record.data());
            changed = true;
        }
        ASSERT_TRUE(changed);
        ASSERT_TRUE(store.save(storeFile(), error)) << error;
    }

    std::string road_;
    std::string work_;
    std::string tables_;
    // The gallery takes the UPKO question of the first import only.
    bool upkoPictured_ = false;
};

TEST_F(ReconcileImportProgram, AnOpenReconcilesTheVOLSERsAndAnImportProposesDescriptionsAndPortNames)
{
    // Run 1: the road's file resynchronised, the work UPKO and its file.
    logOn();
    user.answerDialog(FILESYNC_CONFIRM_RESYNC, [](kwbtest::Dialog& d) { d.click(FILESYNC_IDC_CONTINUE); });
    makeWork(WORK_UPKO, work_);
    runToItsEnd(road_);
    if (HasFailure())
        return;
    changeVolser(CHANGED_DEVICE, "NEW001");

    // Run 2: the work file opened, the UPKO's VOLSER taken and saved.
    logOn();
    size_t rows = 0;
    user.answerDialog(RECONCILE_VOLSERS_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "VOLSER Reconciliation");
        rows = shown(d);
        picture("VOLSER_RECONCILIATION-online");
        d.click(RECONCILE_IDC_RIGHT);
        d.ok();
    });
    // A minor edit, as the import's refusal of a file that is not yet
    // VOLSER-safe advises, and the file saved with its VOLSER-safe mark.
    user.whenIdle([this] { user.command(state().mainWindow, IDM_EDIT_TITLES); });
    user.answerDialog("TITLEDLG", [](kwbtest::Dialog& d) {
        d.setText(621, "Work plant");
        d.ok();
    });
    user.whenIdle([this] { user.command(state().mainWindow, IDM_FILE_SAVE); });
    std::vector<size_t> descriptions, portNames;
    const auto propose = [&] {
        user.answerDialog(RECONCILE_DESCRIPTIONS_DIALOG, [&](kwbtest::Dialog& d) {
            descriptions.push_back(shown(d));
            picture("RECONCILE_DESCRIPTIONS-online");
            d.click(RECONCILE_IDC_LEFT);
            d.ok();
        });
        user.answerDialog(RECONCILE_PORT_LABELS_DIALOG, [&](kwbtest::Dialog& d) {
            portNames.push_back(shown(d));
            picture("RECONCILE_PORT_LABELS-online");
            d.click(RECONCILE_IDC_LEFT);
            d.ok();
        });
    };
    importTables(propose);
    importTables([] {});
    runToItsEnd(work_);

    EXPECT_EQ(rows, 1u);
    EXPECT_EQ(volserOf(CHANGED_DEVICE), "NEW001") << "the UPKO's VOLSER kept";
    EXPECT_EQ(descriptions, std::vector<size_t>{2});
    EXPECT_EQ(portNames, std::vector<size_t>{1});
    std::vector<std::string> texts;
    for (const HomRecord& r : records(WORK_UPKO, "PRI ")) {
        LHPRI pri{};
        rh2lh_PRI(r.data(), &pri);
        texts.emplace_back(pri.szDescription);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Planning processor A", "Planning processor B"}));
    std::string name;
    for (const HomRecord& r : records(WORK_UPKO, "POI ")) {
        LHPOI poi{};
        rh2lh_POI(r.data(), &poi);
        if (poi.ulSwitchNum == 0x61 && poi.ulPortNum == 0x05)
            name = poi.szName;
    }
    EXPECT_EQ(name, "TO PROCA");
}

} // namespace
} // namespace reconcileimportprogram
