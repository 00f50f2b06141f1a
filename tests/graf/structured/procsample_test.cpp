// The processor summary and CHPID reports of the bundled sample, laid out by
// the system's layouter in a death test's child as XML and as CSV, read back
// by python3: one "processor" per processor, one "chpid" per channel path,
// and one CSV row per processor under the header row; the controller and
// string reports likewise, one "controller" and one "string" per reported
// object.
#include <string>

#include "graf/reportnode.h"
#include "graf/reportoptions.h"
#include "graf/reports.h"
#include "hi/chpidtype.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "runner_fixture.h"
#include "support/large_install.h"

namespace kwbtest {
namespace {

// Each test loads or builds a configuration in a child process, sets the generation options, runs
// two report generators and then lays out the pending batch, so that python3 can count elements or
// rows in the written files. The options must be set before the generators run, and the layout
// must finish before a file is read. Expected numbers come from the loaded model, the generators'
// return values or the pending report trees. Steps pass on a complaint text in which empty means
// success, and the checks' texts are concatenated, so one run can show both files' mismatches.
constexpr char COUNT_XML[] = "import sys, xml.etree.ElementTree as E\n"
                             "r = E.parse(sys.argv[1]).getroot()\n"
                             "print(r.tag, len(r.findall('processor')), len(list(r.iter('chpid'))))\n";
// The rows up to the first blank line are skipped, because csv.reader yields an empty list for a
// blank line; without one, index raises and the script prints nothing. The next row is the header,
// which locates the "id" column. The ids go through a set, so rows PROCA, PROCA, PROCB print "2
// ['PROCA', 'PROCB']".
constexpr char COUNT_CSV[] = "import sys, csv\n"
                             "f = open(sys.argv[1], newline='', encoding='utf-8')\n"
                             "rows = list(csv.reader(f, delimiter=sys.argv[2]))\n"
                             "rows = rows[rows.index([]) + 1:]\n"
                             "ids = sorted({r[rows[0].index('id')] for r in rows[1:]})\n"
                             "print(len(ids), ids)\n";

// Both reports in the output kind; the complaint, or empty.
std::string writeBoth(int32_t output)
{
    // This is a reference to the options the generators read, so both runs below see the scope and
    // output set here.
    ReportOptions& options = reports_generationOptions();
    options.scope = REPORT_SCOPE_ALL;
    options.output = output;
    const int32_t processors = runProcessorSummaryReport();
    const int32_t withPaths = runChpidReport();
    // Both generators return the number of processors they reported. The counts are checked before
    // the layout, so a wrong count is reported as such and not as a broken file.
    if (processors != 2 || withPaths != 2)
        return "counted " + std::to_string(processors) + " and " + std::to_string(withPaths) + " processors\n";
    // One call lays out both pending reports; a nonzero result means failure, hence the message on
    // true.
    return layoutReportBatch(REPORT_FOLDER) ? "the layout failed\n" : "";
}

// Counts the node itself and then its whole subtree by recursion, so a match nested inside another
// match counts too. That is the same set python's iter() visits, which makes the two counts
// comparable. The node must not be null.
int64_t elementsNamed(const ReportNode* node, const std::string& name)
{
    int64_t n = node->name == name ? 1 : 0;
    for (const ReportNode* child : node->children)
        n += elementsNamed(child, name);
    return n;
}

using ProcSample = ReportRunnerChildTest;

TEST_F(ProcSample, BothReportsOfTheSampleAsXmlHoldEachProcessorAndEachChannelPath)
{
    expectInChild([] {
        std::string complaint = loadSampleFile();
        // The reports are not run when the load failed, so the load's own complaint is the one
        // returned.
        complaint += complaint.empty() ? writeBoth(REPORT_OUTPUT_XML) : "";
        if (!complaint.empty())
            return complaint;
        // Counted from the model after the load: both reports must hold one "chpid" element per
        // TYPE_PATH object.
        const std::string paths = std::to_string(op_countObjs(TYPE_PATH));
        // The script prints the root tag, the processors directly under the root and the channel
        // paths at any depth, in that order.
        return expectLine("summary", pythonOutput(COUNT_XML, hostFolder() + "proc-summary-report.xml"),
                          "processor-summary-report 2 " + paths + "\n") +
               expectLine("chpids", pythonOutput(COUNT_XML, hostFolder() + "chpid-report.xml"),
                          "chpid-connection-report 2 " + paths + "\n");
    });
}

TEST_F(ProcSample, BothReportsOfTheSampleAsCsvHoldEachProcessorInTheirRows)
{
    expectInChild([] {
        // The delimiter is set before the reports run and must equal the one handed to the script
        // below; with another one the header row would not split and "id" would not be found.
        setCsvDelimiter(";");
        std::string complaint = loadSampleFile();
        complaint += complaint.empty() ? writeBoth(REPORT_OUTPUT_CSV) : "";
        if (!complaint.empty())
            return complaint;
        const std::string rows = "2 ['PROCA', 'PROCB']\n";
        // The delimiter is the script's second argument. It is quoted because a bare semicolon
        // would end a shell command.
        return expectLine("summary", pythonOutput(COUNT_CSV, hostFolder() + "proc-summary-report.csv \";\""), rows) +
               expectLine("chpids", pythonOutput(COUNT_CSV, hostFolder() + "chpid-report.csv \";\""), rows);
    });
}

TEST_F(ProcSample, TheLargeInstallationsReportsAreWellFormedWithEveryProcessorAndChannelPathOfTheTree)
{
    expectInChild([] {
        kwbtest::restartLargeInstallationPools(false);
        setKWBMode(KWBMODE_STANDALONE);
        chpidTypeSet_createBuiltIn();
        HostModel host;
        const LargeInstallation large = buildLargeInstallation(host, 1);
        // The output kind is not set here, so the test relies on the options starting out as XML,
        // the format it reads back.
        reports_generationOptions().scope = REPORT_SCOPE_ALL;
        runProcessorSummaryReport();
        runChpidReport();
        std::string expected;
        // The counts are taken from the trees while the reports are still pending, before the
        // layout. Each line is put in front of the earlier ones, which reverses the list: with
        // "chpid" at its head and "proc-summary" behind it, the text starts with the
        // "proc-summary" line, matching the order in which the files are read below.
        for (const GeneratedReport* report = reports_pending(); report != nullptr; report = report->next)
            expected = std::string(report->reportName) + " " +
                       std::to_string(elementsNamed(report->root, "processor")) + " " +
                       std::to_string(elementsNamed(report->root, "chpid")) + "\n" + expected;
        if (layoutReportBatch(REPORT_FOLDER))
            return std::string("the layout failed\n");
        // The report name is passed in and printed back, so that a line of output equals a line
        // built from the tree.
        const std::string script = "import sys, xml.etree.ElementTree as E\n"
                                   "r = E.parse(sys.argv[1]).getroot()\n"
                                   "print(sys.argv[2], len(list(r.iter('processor'))), len(list(r.iter('chpid'))))\n";
        const std::string found = pythonOutput(script, hostFolder() + "proc-summary-report.xml proc-summary") +
                                  pythonOutput(script, hostFolder() + "chpid-report.xml chpid");
        // Tree and file would also agree on an installation that was built too small, so the
        // number of machines is checked separately.
        return expectLine("large", found, expected) +
               (large.machines.size() == 2 ? "" : "built " + std::to_string(large.machines.size()) + " machines\n");
    });
}

using PcuHosSample = ReportRunnerChildTest;

// findall with a plain tag matches direct children of the root, so elements of the same name
// further down are not counted.
constexpr char COUNT_TOP[] = "import sys, xml.etree.ElementTree as E\n"
                             "r = E.parse(sys.argv[1]).getroot()\n"
                             "print(r.tag, len(r.findall(sys.argv[2])))\n";

// The controller and string files in the output kind; their counts.
std::string writeControllersAndStrings(int32_t output, int32_t* controllers, int32_t* strings)
{
    ReportOptions& options = reports_generationOptions();
    options.scope = REPORT_SCOPE_ALL;
    options.output = output;
    *controllers = runControllerReport();
    *strings = runStringReport();
    // A count of zero is a complaint, because an empty report would otherwise match its empty
    // file.
    if (*controllers <= 0 || *strings <= 0)
        return "counted " + std::to_string(*controllers) + " controllers, " + std::to_string(*strings) + " strings\n";
    return layoutReportBatch(REPORT_FOLDER) ? "the layout failed\n" : "";
}

// The sample loaded and both files written; the complaint, or empty.
std::string writeSampleControllersAndStrings(int32_t output, int32_t* controllers, int32_t* strings)
{
    const std::string complaint = loadSampleFile();
    // When the load fails, the two counts keep the values the caller gave them.
    return complaint.empty() ? writeControllersAndStrings(output, controllers, strings) : complaint;
}

// Whether the XML files hold as many top-level objects as were counted.
std::string countsInXml(int32_t controllers, int32_t strings)
{
    return expectLine("controllers", pythonOutput(COUNT_TOP, hostFolder() + "controller-report.xml controller"),
                      "controller-report " + std::to_string(controllers) + "\n") +
           expectLine("strings", pythonOutput(COUNT_TOP, hostFolder() + "string-report.xml string"),
                      "string-report " + std::to_string(strings) + "\n");
}

TEST_F(PcuHosSample, TheControllerAndStringFilesOfTheSampleHoldEachReportedObject)
{
    expectInChild([] {
        int32_t controllers = 0;
        int32_t strings = 0;
        const std::string complaint = writeSampleControllersAndStrings(REPORT_OUTPUT_XML, &controllers, &strings);
        if (!complaint.empty())
            return complaint;
        return countsInXml(controllers, strings);
    });
}

TEST_F(PcuHosSample, TheControllerAndStringFilesOfTheSampleReadAsCsv)
{
    expectInChild([] {
        setCsvDelimiter(",");
        int32_t controllers = 0;
        int32_t strings = 0;
        const std::string complaint = writeSampleControllersAndStrings(REPORT_OUTPUT_CSV, &controllers, &strings);
        if (!complaint.empty())
            return complaint;
        // The counts are not compared with the CSV rows; they serve the check for more than zero
        // made while writing.
        return expectLine("controllers", pythonOutput(READ_CSV, hostFolder() + "controller-report.csv \",\""),
                          "True\n") +
               expectLine("strings", pythonOutput(READ_CSV, hostFolder() + "string-report.csv \",\""), "True\n");
    });
}

TEST_F(PcuHosSample, TheLargeInstallationsControllerAndStringFilesAreWellFormedWithEveryObject)
{
    expectInChild([] {
        kwbtest::restartLargeInstallationPools(false);
        setKWBMode(KWBMODE_STANDALONE);
        chpidTypeSet_createBuiltIn();
        HostModel host;
        const LargeInstallation large = buildLargeInstallation(host, 1);
        reports_generationOptions().scope = REPORT_SCOPE_ALL;
        const int32_t controllers = runControllerReport();
        const int32_t strings = runStringReport();
        if (layoutReportBatch(REPORT_FOLDER))
            return std::string("the layout failed\n");
        // The controllers are checked twice, file against generator and generator against the
        // built model; the strings are checked against the generator's count.
        return countsInXml(controllers, strings) +
               expectLine("built", std::to_string(controllers), std::to_string(large.controllers.size()));
    });
}

} // namespace
} // namespace kwbtest
