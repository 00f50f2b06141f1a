// Every structured report as CSV, laid out by the system's layouter in a
// death test's child and read back by python3's csv: the report header
// first, then the column row of the report's definition, the same for the
// sample as for a configuration without objects, and a row per innermost
// repeated element carrying the values above it.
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

// The files the dialog's eleven reports write.
constexpr const char* FILES[] = {"proc-summary",    "chpid",  "ctc",     "fiber-link", "controller",  "string",
                                 "crossbar-switch", "switch", "cabinet", "used-cable", "unused-cable"};

// Per file: its column row, and whether the header comes first and every
// row has as many fields.
constexpr char READ_FILES[] = "import sys, csv\n"
                              "for name in sys.argv[2:]:\n"
                              "    rows = list(csv.reader(open(sys.argv[1] + name + '-report.csv', newline='',\n"
                              "                                encoding='utf-8')))\n"
                              "    blank = rows.index([])\n"
                              "    columns = rows[blank + 1]\n"
                              "    print(name, rows[0][0] == 'title', all(len(r) == 2 for r in rows[:blank]),\n"
                              "          all(len(r) == len(columns) for r in rows[blank + 2:]), '|'.join(columns))\n";

std::string writeAll()
{
    ReportOptions& options = reports_generationOptions();
    options.scope = REPORT_SCOPE_ALL;
    options.output = REPORT_OUTPUT_CSV;
    setCsvDelimiter(",");
    runProcessorSummaryReport();
    runChpidReport();
    runCtcReport();
    runFiberLinkReport();
    runControllerReport();
    runStringReport();
    runCrossbarSwitchReport();
    runSwitchReport();
    runCabinetReport();
    runUsedCableReport();
    runUnusedCableReport();
    if (layoutReportBatch(REPORT_FOLDER))
        return "the layout failed";
    std::string names;
    for (const char* name : FILES)
        names += std::string(" ") + name;
    return pythonOutput(READ_FILES, hostFolder() + names);
}

// Every element the generators write stands in the definition, whose
// columns a configuration without objects writes alone: the sample's
// files, and the large installation's with serial CTC connections, have
// the same column rows.
using CsvSample = ReportRunnerChildTest;

TEST_F(CsvSample, TheSamplesReportsHaveTheColumnsOfTheirDefinitionsAlone)
{
    expectInChild([] {
        const std::string empty = writeAll();
        std::string complaint = loadSampleFile();
        if (!complaint.empty())
            return complaint;
        const std::string sample = writeAll();
        if (sample != empty)
            complaint += "sample:\n" + sample + "empty:\n" + empty;
        if (empty.find(" False") != std::string::npos)
            complaint += "a header or a row of the wrong width:\n" + empty;
        return complaint;
    });
}

TEST_F(CsvSample, TheLargeInstallationsReportsHaveTheColumnsOfTheirDefinitionsAlone)
{
    expectInChild([] {
        restartLargeInstallationPools(false);
        setKWBMode(KWBMODE_STANDALONE);
        chpidTypeSet_createBuiltIn();
        const std::string empty = writeAll();
        HostModel host;
        const LargeInstallation large = buildLargeInstallation(host, 1, {.patchports = true, .volsers = true});
        addSerialCtcPairs(host, large.controllers[0], 4, true);
        PlacedModel::closeUnit();
        SCTC_init();
        const std::string installation = writeAll();
        return installation == empty ? std::string() : "installation:\n" + installation + "empty:\n" + empty;
    });
}

// The sample's CHPID file: a row per cable of a CHPID's link, each with its
// processor's and its CHPID's values, as many as the XML file has cables.
TEST_F(CsvSample, TheChpidFileHasARowPerCableWithItsProcessorAndChpid)
{
    expectInChild([] {
        std::string complaint = loadSampleFile();
        if (!complaint.empty())
            return complaint;
        ReportOptions& options = reports_generationOptions();
        options.scope = REPORT_SCOPE_ALL;
        options.output = REPORT_OUTPUT_XML;
        runChpidReport();
        if (layoutReportBatch(REPORT_FOLDER))
            return std::string("the XML layout failed");
        options.output = REPORT_OUTPUT_CSV;
        setCsvDelimiter(",");
        runChpidReport();
        if (layoutReportBatch(REPORT_FOLDER))
            return std::string("the CSV layout failed");
        const std::string found = pythonOutput(
            "import sys, csv, xml.etree.ElementTree as E\n"
            "r = E.parse(sys.argv[1] + 'chpid-report.xml').getroot()\n"
            "rows = list(csv.reader(open(sys.argv[1] + 'chpid-report.csv', newline='', encoding='utf-8')))\n"
            "rows = rows[rows.index([]) + 1:]\n"
            "c = rows[0]\n"
            "for p in r.findall('processor'):\n"
            "    pid = p.find('id').text\n"
            "    xml = sorted(x.find('id').text + '/' + k.find('id').text for x in p.iter('chpid')\n"
            "                 for l in x.findall('link') for k in l.findall('cable'))\n"
            "    def at(w, path):\n"
            "        return w[c.index(path)] or w[c.index('channel-subsystems/css/' + path)]\n"
            "    csv_ = sorted(at(w, 'chpids/chpid/id') + '/' + at(w, 'chpids/chpid/link/cable/id')\n"
            "                  for w in rows[1:] if w[c.index('id')] == pid and at(w, 'chpids/chpid/link/cable/id'))\n"
            "    print(pid, len(xml) > 0, xml == csv_)\n",
            hostFolder());
        return found == "PROCA True True\nPROCB True True\n" ? std::string() : "read [" + found + "]\n";
    });
}

} // namespace
} // namespace kwbtest
