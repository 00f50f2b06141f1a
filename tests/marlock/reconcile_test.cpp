// The reconciliation dialogs in the program's window on a copy of the
// bundled sample, standalone, each over a list of the sample's own objects
// with a proposed value beside the UPKO's (what an import of changed tables
// or an open against a UPKO with other VOLSERs brings): every template
// shown, the proposed values taken and the list applied.
#include <string>
#include <vector>

#include "discrepancylist.h"
#include "main/host/reconcile.h"
#include "program_fixture.h"

namespace reconcileprogram {
namespace {

// The rows applied by each OK.
class AppliedList : public DiscrepancyList {
public:
    bool resolve(HWND) override
    {
        applied += static_cast<int>(countObjects() - static_cast<int32_t>(getResolvedCount()));
        advanceResolved();
        return true;
    }
    int applied = 0;
};

struct Shown {
    const char* name;
    int32_t help;
    std::vector<std::vector<std::string>> rows; // object text, proposed, UPKO's
};

class ReconcileProgram : public marlocktest::ProgramTest {};

TEST_F(ReconcileProgram, EveryReconciliationShowsItsRowsAndTakesTheProposedValues)
{
    const std::string path = tempDir() + "/plan.kwb";
    writeFile(path, readFile(KWB_SAMPLE_FILE));
    startStandalone();
    const Shown shown[] = {
        {RECONCILE_DESCRIPTIONS_DIALOG,
         5581,
         {{"PROCA", "Planning processor A", "Processor A"}, {"PROCB", "Planning processor B", "Processor B"}}},
        {RECONCILE_SERIAL_NUMBERS_DIALOG, 5582, {{"DASD07", "0000012345", "0000054321"}}},
        {RECONCILE_IMPORTED_VOLSERS_DIALOG, 5583, {{"1000\t3390-9\tSER01", "VOL100", "VOL001"}}},
        {RECONCILE_PORT_LABELS_DIALOG, 5584, {{"Port 61.05", "TO PROCA 2A", "PROCA 2A"}}},
        {RECONCILE_PORT_LINKS_DIALOG, 5585, {{"Port 61.06", "CHPID PROCA.2B", "(none)"}}},
        {RECONCILE_VOLSERS_DIALOG, 5580, {{"1000\t3390-9\tSER01", "PWS001", "UPK001"}}},
    };
    std::vector<int> applied;
    user.whenIdle([&] {
        for (const Shown& s : shown) {
            AppliedList list;
            for (const auto& r : s.rows) {
                const int32_t row = list.addObject(nullptr);
                list.setObjectText(row, r[0].c_str());
                list.setColumnText(row, 0, r[1].c_str());
                list.setColumnText(row, 1, r[2].c_str());
            }
            int32_t processed = 0;
            reconcile_runDialog(state().mainWindow, &list, s.name, s.help, s.help == 5580 ? &processed : nullptr);
            applied.push_back(list.applied);
        }
    });
    for (const Shown& s : shown)
        user.answerDialog(s.name, [name = s.name](kwbtest::Dialog& d) {
            picture(name);
            d.click(RECONCILE_IDC_LEFT);
            d.ok();
        });
    closeAndConfirm();
    EXPECT_EQ(run(path), 0);
    EXPECT_EQ(applied, (std::vector<int>{2, 1, 1, 1, 1, 1}));
}

} // namespace
} // namespace reconcileprogram
