// The CHPID aggregation wizard in the program, logged on to the host on
// loopback with the road's UPKO over the bundled sample, the host naming
// PROCA.28 eligible for an aggregation onto PROCA.20: Utilities > Aggregate
// CHPIDs lists the CHPIDs on bound director ports, PROCA.20 as target
// offers PROCA's other CHPIDs of its director that serve control units,
// grey but for 28; with 28 chosen the summary aggregates and reports,
// Finish leaves the unit for Undo, and Undo takes it back.
#include <algorithm>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/prsht.h>

#include "di/find.h"
#include "di/objname.h"
#include "main/cmdids.h"
#include "main/utilities/chpaggr.h"
#include "main/utilities/getschps.h"
#include "objs/comp.h"
#include "objs/vla.h"
#include "resync_program.h"

namespace chpaggrloop {
namespace {

constexpr char ROAD_UPKO[] = "ROAD.UPKO01";

class AggregateChpidsProgram : public marlocktest::ResyncProgramTest {
protected:
    static std::vector<std::string> names(kwbtest::Dialog& sheet, int listId)
    {
        std::vector<std::string> listed;
        for (int i = 0, n = static_cast<int>(SendMessage(sheet.item(listId), LB_GETCOUNT, 0, 0)); i < n; ++i)
            listed.emplace_back(nameObjectBarTextPtr(reinterpret_cast<const void*>(sheet.itemData(listId, i))));
        return listed;
    }
    // The row of the target list that names the CHPID; -1 when none.
    static int targetRow(kwbtest::Dialog& sheet, const std::string& chpid)
    {
        const std::vector<std::string> rows = sheet.items(CHPAGGR_IDC_TARGETS);
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].find("\t" + chpid + " ") != std::string::npos)
                return static_cast<int>(i);
        return -1;
    }
};

TEST_F(AggregateChpidsProgram, PROCA28IsAggregatedWithPROCA20UntilUndo)
{
    host_->config("store=" + storeFile() + "\naggregation=PROCA,0,0x20,0,0x28\n");
    openSampleOnline(ROAD_UPKO);
    user.whenIdle([&] { plat_userMenuCommand(state().mainWindow, IDM_UTIL_AGGREGATE_CHPIDS); });
    std::vector<std::string> targets, candidates, greyed;
    std::string report;
    user.answerDialog(CHPAGGR_WELCOME_PAGE, [&](kwbtest::Dialog& sheet) {
        picture("CHPAGGR_WELCOME");
        sheet.click(ID_WIZNEXT);
        for (int row = static_cast<int>(sheet.items(CHPAGGR_IDC_TARGETS).size()) - 1; row >= 0; --row)
            sheet.doubleClick(CHPAGGR_IDC_TARGETS, row);
        targets = sheet.items(CHPAGGR_IDC_TARGETS);
        const int row = targetRow(sheet, "PROCA.20");
        if (row < 0) {
            sheet.cancel();
            FAIL() << ::testing::PrintToString(targets);
        }
        sheet.select(CHPAGGR_IDC_TARGETS, row);
        picture("CHPAGGR_TARGET");
        sheet.click(ID_WIZNEXT);
        user.pump();
        candidates = names(sheet, GETSCHPS_IDC_CANDIDATES);
        const std::vector<kwbtest::DrawnRow> rows =
            kwbtest::Dialog(GetParent(sheet.item(GETSCHPS_IDC_CANDIDATES))).drawnRows(GETSCHPS_IDC_CANDIDATES);
        for (size_t i = 0; i < rows.size() && i < candidates.size(); ++i)
            if (rows[i].grey)
                greyed.push_back(candidates[i]);
        const auto at = std::find(candidates.begin(), candidates.end(), "PROCA.28");
        ASSERT_NE(at, candidates.end());
        sheet.select(GETSCHPS_IDC_CANDIDATES, static_cast<int>(at - candidates.begin()));
        sheet.click(GETSCHPS_IDC_ADD);
        picture("CHPAGGR_SOURCES");
        sheet.click(ID_WIZNEXT);
        user.pump();
        report = sheet.text(CHPAGGR_IDC_REPORT);
        picture("CHPAGGR_SUMMARY");
        sheet.click(ID_WIZFINISH);
    });
    // The sample's devices are not the UPKO's: no resynchronisation, after
    // the aggregation nor after its undo.
    user.answerBox(IDNO);
    std::string undo;
    size_t linksAfter = 0;
    size_t linksUndone = 0;
    tagHCHPID* chpid28 = nullptr;
    user.whenIdle([&] {
        undo = undoText();
        for (tagHEADER* record : op_recordsOf(TYPE_HCHPID)) {
            auto* chpid = reinterpret_cast<tagHCHPID*>(record);
            if (std::string(nameObjectBarTextPtr(chpid)) == "PROCA.28")
                chpid28 = chpid;
        }
        ASSERT_NE(chpid28, nullptr);
        linksAfter = chpid28->vlaHCuChpids != nullptr ? static_cast<size_t>(vla_size(chpid28->vlaHCuChpids)) : 0;
        user.command(state().mainWindow, IDM_EDIT_UNDO);
    });
    user.answerBox(IDNO);
    user.whenIdle([&] {
        ASSERT_NE(chpid28, nullptr);
        linksUndone = chpid28->vlaHCuChpids != nullptr ? static_cast<size_t>(vla_size(chpid28->vlaHCuChpids)) : 0;
    });
    closeAndConfirm();
    int exitCode = -1;
    EXPECT_EQ(kwbtest::fatalEndOf([&] { exitCode = run(); }), 0) << objs_lastInternalFailure();
    EXPECT_EQ(exitCode, 0);
    for (const char* chpid : {"PROCA.20", "PROCA.2F", "PROCB.0.30", "PROCB.0.37", "PROCB.1.40", "PROCB.1.47"})
        EXPECT_TRUE(std::any_of(targets.begin(), targets.end(), [&](const std::string& row) {
            return row.find(chpid) != std::string::npos;
        })) << chpid;
    EXPECT_EQ(candidates, (std::vector<std::string>{"PROCA.22", "PROCA.24", "PROCA.26", "PROCA.28", "PROCA.2A",
                                                    "PROCA.2C", "PROCA.2E"}));
    EXPECT_EQ(std::find(greyed.begin(), greyed.end(), "PROCA.28"), greyed.end()) << "the host lists it";
    EXPECT_EQ(greyed.size(), candidates.size() - 1);
    EXPECT_NE(report.find("with PROCA.20:\r\n\r\n  PROCA.28\r\n"), std::string::npos) << report;
    // CU 1000 was 20's and 28's; 28's link goes.
    EXPECT_NE(report.find("CU 1000 (3990)                    PROCA.28     -----\r\n"), std::string::npos) << report;
    EXPECT_EQ(undo, "Undo CHPID aggregation\tAlt+Backspace");
    EXPECT_EQ(linksAfter, 0u) << "28's control units went to 20";
    EXPECT_GT(linksUndone, 0u) << "Undo gave them back";
}

} // namespace
} // namespace chpaggrloop
