// The CTC file of the large installation with serial CTC connections added,
// laid out by the system's layouter in a death test's child and read back
// by python3: one "ctc-connection" per connection the report counted.
#include <string>

#include "di/sctc.h"
#include "graf/reportoptions.h"
#include "graf/reports.h"
#include "hi/chpidtype.h"
#include "objs/oglobals.h"
#include "runner_fixture.h"
#include "support/large_install.h"
#include "support/placed_model.h"

namespace kwbtest {
namespace {

constexpr char COUNT_CONNECTIONS[] = "import sys, xml.etree.ElementTree as E\n"
                                     "r = E.parse(sys.argv[1]).getroot()\n"
                                     "print(r.tag, len(r.findall('ctc-connection')))\n";

using CtcSample = ReportRunnerChildTest;

TEST_F(CtcSample, TheLargeInstallationsCtcFileHoldsEveryAddedConnection)
{
    expectInChild([] {
        constexpr int32_t kConnections = 150;
        restartLargeInstallationPools(false);
        setKWBMode(KWBMODE_STANDALONE);
        chpidTypeSet_createBuiltIn();
        HostModel host;
        const LargeInstallation large = buildLargeInstallation(host, 1);
        addSerialCtcPairs(host, large.controllers[0], kConnections, true);
        PlacedModel::closeUnit();
        SCTC_init();
        ReportOptions& options = reports_generationOptions();
        options.scope = REPORT_SCOPE_ALL;
        options.output = REPORT_OUTPUT_XML;
        const int32_t counted = runCtcReport();
        if (counted != kConnections)
            return "counted " + std::to_string(counted) + " connections\n";
        if (layoutReportBatch(REPORT_FOLDER))
            return std::string("the layout failed\n");
        const std::string found = pythonOutput(COUNT_CONNECTIONS, hostFolder() + "ctc-report.xml");
        const std::string expected = "ctc-connection-report " + std::to_string(kConnections) + "\n";
        return found == expected ? std::string() : "read [" + found + "], expected [" + expected + "]\n";
    });
}

} // namespace
} // namespace kwbtest
