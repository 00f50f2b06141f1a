// The switch files of the large installation, laid out by the system's
// layouter in a death test's child and read back by python3: one "switch"
// per director, one "port" per director port joined to something and per
// link leading somewhere, and the CSV read by python's csv.
#include <string>

#include "di/cmint.h"
#include "di/relsets.h"
#include "graf/reportoptions.h"
#include "graf/reports.h"
#include "hi/chpidtype.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "runner_fixture.h"
#include "support/large_install.h"

namespace kwbtest {
namespace {

constexpr char COUNT_SWITCHES[] =
    "import sys, xml.etree.ElementTree as E\n"
    "r = E.parse(sys.argv[1]).getroot()\n"
    "ports = sum(len(s.findall(k + '/port')) for s in r.findall('switch')\n"
    "            for k in ('processor-ports', 'controller-ports', 'inter-switch-ports'))\n"
    "print(r.tag, len(r.findall('switch')), ports)\n";
constexpr char SWITCH_CSV_ROWS[] = "import sys, csv\n"
                                   "f = open(sys.argv[1], newline='', encoding='utf-8')\n"
                                   "rows = list(csv.reader(f, delimiter=sys.argv[2]))\n"
                                   "rows = rows[rows.index([]) + 1:]\n"
                                   "ids = {r[rows[0].index('id')] for r in rows[1:]}\n"
                                   "print(len(ids), all(len(r) == len(rows[0]) for r in rows))\n";

// The ports the report shows of the installation's directors: those joined
// to something, and the links of sockets not left out that lead somewhere.
int64_t switchReportedPorts(const LargeInstallation& large)
{
    int64_t ports = 0;
    for (const tagDIR* director : large.directors) {
        OclTemplate<tagDIRPORT> dirPorts(256);
        dir_dirPortSet(director, dirPorts.getOclRef());
        for (const tagDIRPORT* port : dirPorts.toVector())
            ports += port->lpSuper != nullptr ? 1 : 0;
        OclTemplate<tagDIRLINK> links(256);
        dir_dirLinkSet(director, links.getOclRef());
        for (const tagDIRLINK* link : links.toVector())
            ports += (link->lpDirSoc->wFlags & 0x20) == 0 && logcableSrc_getnSubCmInts(link) > 0 ? 1 : 0;
    }
    return ports;
}

using SwitchSample = ReportRunnerChildTest;

TEST_F(SwitchSample, TheLargeInstallationsSwitchFilesHoldEveryDirectorAndEveryPortInUse)
{
    expectInChild([] {
        restartLargeInstallationPools(false);
        setKWBMode(KWBMODE_STANDALONE);
        chpidTypeSet_createBuiltIn();
        HostModel host;
        const LargeInstallation large = buildLargeInstallation(host, 1);
        ReportOptions& options = reports_generationOptions();
        options.scope = REPORT_SCOPE_ALL;
        options.output = REPORT_OUTPUT_XML;
        const int32_t counted = runSwitchReport();
        if (counted != static_cast<int32_t>(large.directors.size()) || counted != 8)
            return "counted " + std::to_string(counted) + " directors of " + std::to_string(large.directors.size()) +
                   "\n";
        if (layoutReportBatch(REPORT_FOLDER))
            return std::string("the XML layout failed\n");
        options.output = REPORT_OUTPUT_CSV;
        setCsvDelimiter(",");
        runSwitchReport();
        if (layoutReportBatch(REPORT_FOLDER))
            return std::string("the CSV layout failed\n");
        const std::string found = pythonOutput(COUNT_SWITCHES, hostFolder() + "switch-report.xml") +
                                  pythonOutput(SWITCH_CSV_ROWS, hostFolder() + "switch-report.csv \",\"");
        const std::string expected = "switch-report 8 " + std::to_string(switchReportedPorts(large)) + "\n8 True\n";
        return found == expected ? std::string() : "read [" + found + "], expected [" + expected + "]\n";
    });
}

} // namespace
} // namespace kwbtest
