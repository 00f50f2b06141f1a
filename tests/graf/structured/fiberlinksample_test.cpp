// The fibre link files of the large installation, laid out by the system's
// layouter in a death test's child and read back by python3: one
// "fiber-link" per serial link in the switch section, where its chained
// director ports meet it, and the CSV read by python's csv.
#include <string>

#include "graf/reportoptions.h"
#include "graf/reports.h"
#include "hi/chpidtype.h"
#include "objs/op.h"
#include "runner_fixture.h"
#include "support/large_install.h"

namespace kwbtest {
namespace {

// Prints the root's tag and the number of links per section on one line, such as
// "fiber-link-report 0 12 0 0" for twelve links in the switch section.
constexpr char COUNT_LINKS[] =
    "import sys, xml.etree.ElementTree as E\n"
    "r = E.parse(sys.argv[1]).getroot()\n"
    "print(r.tag, *(len(r.findall(s + '/fiber-link')) for s in\n"
    "      ('chpid-section', 'switch-section', 'controller-section', 'converter-section')))\n";
// The empty row ends the report header, so the table starts right after it. Printed are the first
// column's name, the number of rows below the column row, and whether all rows are equally wide.
constexpr char LINK_CSV_ROWS[] = "import sys, csv\n"
                                 "f = open(sys.argv[1], newline='', encoding='utf-8')\n"
                                 "rows = list(csv.reader(f, delimiter=sys.argv[2]))\n"
                                 "rows = rows[rows.index([]) + 1:]\n"
                                 "print(rows[0][0], len(rows) - 1, all(len(r) == len(rows[0]) for r in rows))\n";

using FiberLinkSample = ReportRunnerChildTest;

TEST_F(FiberLinkSample, TheLargeInstallationsFiberLinkFilesHoldEverySerialLinkOfItsDirectorPorts)
{
    // The child answers with a text: empty means success, anything else is the complaint.
    expectInChild([] {
        restartLargeInstallationPools(false);
        setKWBMode(KWBMODE_STANDALONE);
        chpidTypeSet_createBuiltIn();
        HostModel host;
        buildLargeInstallation(host, 1);
        int32_t held = 0;
        for (tagHEADER* record : op_recordsOf(TYPE_DIRPORT))
            held += reinterpret_cast<tagDIRPORT*>(record)->cm.lpTamboLink != nullptr ? 1 : 0;
        // The expected count rests on each link being held by a director port. With no links at
        // all, the comparisons below would prove nothing.
        if (held == 0 || held != static_cast<int32_t>(op_recordsOf(TYPE_TAMBOLINK).size()))
            return std::string("the installation's links are not all held by director ports\n");
        ReportOptions& options = reports_generationOptions();
        options.scope = REPORT_SCOPE_ALL;
        options.output = REPORT_OUTPUT_XML;
        const int32_t counted = runFiberLinkReport();
        // Checked before any layout, so a wrong count is told apart from a wrong file.
        if (counted != held)
            return "counted " + std::to_string(counted) + " links of " + std::to_string(held) + "\n";
        if (layoutReportBatch(REPORT_FOLDER))
            return std::string("the XML layout failed\n");
        // The options are held by reference, so this changes the output of the next run, which has
        // to be made anew for CSV.
        options.output = REPORT_OUTPUT_CSV;
        setCsvDelimiter(",");
        runFiberLinkReport();
        if (layoutReportBatch(REPORT_FOLDER))
            return std::string("the CSV layout failed\n");
        // The delimiter is appended to the file name and reaches the script as its second
        // argument.
        const std::string found = pythonOutput(COUNT_LINKS, hostFolder() + "fiber-link-report.xml") +
                                  pythonOutput(LINK_CSV_ROWS, hostFolder() + "fiber-link-report.csv \",\"");
        // With 12 links the two lines read "fiber-link-report 0 12 0 0" and "section 12 True".
        const std::string expected =
            "fiber-link-report 0 " + std::to_string(held) + " 0 0\nsection " + std::to_string(held) + " True\n";
        return found == expected ? std::string() : "read [" + found + "], expected [" + expected + "]\n";
    });
}

} // namespace
} // namespace kwbtest
