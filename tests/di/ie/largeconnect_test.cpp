// The large installation's connections as the export writes them, read
// back and resolved by the connection engine's first steps with the key
// index filled as the import driver fills it before CONNECT: valid data,
// so no record may be refused and every record makes its edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "di/ieerrmgr.h"
#include "di/iefiles.h"
#include "di/iehash.h"
#include "di/ieimport.h"
#include "di/ieprogress.h"
#include "di/impconn.h"
#include "di/tmgr.h"
#include "export_fixture.h"
#include "support/large_install.h"

namespace {

class LargeConnectExport : public kwbtest::ExportTest, public ::testing::WithParamInterface<int32_t> {
protected:
    // The number of refusals and the first few as the import lists them;
    // empty when there was none.
    static std::string refusals()
    {
        const int32_t count = ieErrMgr_count();
        std::string listed = count > 0 ? std::to_string(count) + " refused, first:\n" : "";
        for (int32_t i = 0; i < std::min(count, 5); ++i)
            listed += std::string(ieErrMgr_entry(i)) + "\n";
        return listed;
    }
};

TEST_P(LargeConnectExport, EveryExportedRecordResolvesToItsEdge)
{
    kwbtest::LargeInstallationOptions options;
    options.patchports = true;
    options.daisyChains = true;
    const kwbtest::LargeInstallation big = kwbtest::buildLargeInstallation(host, GetParam(), options);
    ASSERT_FALSE(big.cabinets.empty());
    ASSERT_EQ(exportQuiet({IETABLE_CONNECT}), 1);

    const std::string selection = std::string(kOut) + "\\CONNECT.txt" + '\0' + '\0';
    IECaptureFileNames(selection.c_str());
    ImportInit();
    CreateTablesFromInput(nullptr);
    const int32_t records = tmgr_recordCount(IETABLE_CONNECT);
    ieProgress_start("Processing records", 7 * records);
    // What the tables before CONNECT file, in the driver's order.
    for (int32_t table : {IETABLE_PROCESSOR, IETABLE_PARTITION, IETABLE_CHPID, IETABLE_SWITCH, IETABLE_PORT,
                          IETABLE_CONTROLLER, IETABLE_CU, IETABLE_DEVICE, IETABLE_STRING, IETABLE_XBAR, IETABLE_CABINET,
                          IETABLE_PANEL, IETABLE_PATCHPORT, IETABLE_CONVERTER, IETABLE_CABLE})
        ieHashTbl_populate(table);
    int32_t edges = 0;
    {
        ConnectionRun run(records);
        run.buildEdges();
        run.rejectSharedCables();
        run.matchConverters();
        edges = run.edges().count();
    }
    const std::string listed = refusals();
    ieProgress_end();
    ImportTerm();
    ieResetFileNames();

    EXPECT_GT(records, 2000 * GetParam());
    EXPECT_EQ(listed, "");
    EXPECT_EQ(edges, records);
}

// At factor 4 the devices pass 64K numbers, and the strings whose tags are
// device keys must still be found by them.
INSTANTIATE_TEST_SUITE_P(Factors, LargeConnectExport, ::testing::Values(1, 4));

} // namespace
