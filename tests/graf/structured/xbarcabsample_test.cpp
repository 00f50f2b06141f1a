// The crossbar switch and cabinet files of the bundled sample and of the
// large installation with patchports, laid out by the system's layouter in
// a death test's child and read back by python3: one "crossbar-switch" per
// switch, one "cabinet" per cabinet and one "patchport" per patchport of an
// installed panel; a configuration without cabinets writes the header
// alone.
#include <string>

#include "di/cabinet.h"
#include "di/panel.h"
#include "di/switch.h"
#include "graf/reportoptions.h"
#include "graf/reports.h"
#include "hi/chpidtype.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "runner_fixture.h"
#include "support/large_install.h"

namespace kwbtest {
namespace {

// The arguments after the file name are element names, each counted at any depth. The slice [:1]
// shows the tag of the root's first child and prints "[]" instead of failing when the root is
// empty. A cabinet file with one cabinet and 48 patchports would print "cabinet-report ['title'] 1
// 48".
constexpr char COUNT_ELEMENTS[] = "import sys, xml.etree.ElementTree as E\n"
                                  "r = E.parse(sys.argv[1]).getroot()\n"
                                  "print(r.tag, [c.tag for c in r][:1], *(len(list(r.iter(n))) for n in "
                                  "sys.argv[2:]))\n";

// Both files in the output kind, with the counts the runners gave.
std::string writeBoth(int32_t output, int32_t* switches, int32_t* cabinets)
{
    // The runners take no arguments and read these shared options, so scope and output kind have
    // to be set before either of them runs.
    ReportOptions& options = reports_generationOptions();
    options.scope = REPORT_SCOPE_ALL;
    options.output = output;
    *switches = runCrossbarSwitchReport();
    *cabinets = runCabinetReport();
    // One layout call handles both reports, so it has to follow the second run. The answer is
    // empty on success, which lets callers use it as their complaint.
    return layoutReportBatch(REPORT_FOLDER) ? "the layout failed\n" : "";
}

// The patchports of the installed panels of every cabinet.
int32_t installedPatchports()
{
    // Counts from the records alone, independent of the report, to give the tests a number to
    // compare the file with. Panels that are not installed add nothing, just as they have no
    // patchports in the file.
    OclTemplate<tagCABINET> cabinets(16);
    cabinet_allSet(cabinets.getOclRef());
    int32_t count = 0;
    for (const tagCABINET* cabinet : cabinets.toVector())
        for (int32_t p = 0; p < cabinet_getPanelCount(cabinet); ++p)
            if (panel_isInstalled(cabinet_getPanel(cabinet, p)))
                count += panel_getPatchportCount(cabinet_getPanel(cabinet, p));
    return count;
}

std::string counted(const std::string& file, const std::string& elements)
{
    // The element names are separated by blanks and become separate arguments of the script, so
    // "cabinet patchport" yields two counts in that order.
    return pythonOutput(COUNT_ELEMENTS, hostFolder() + file + " " + elements);
}

using XbarCabSample = ReportRunnerChildTest;

TEST_F(XbarCabSample, TheSampleFilesHoldItsCrossbarSwitchAndItsCabinetWithEveryPatchport)
{
    expectInChild([] {
        std::string complaint = loadSampleFile();
        int32_t switches = 0;
        int32_t cabinets = 0;
        // The reports run only after the sample has loaded. Otherwise the load complaint is kept
        // and returned below.
        if (complaint.empty())
            complaint = writeBoth(REPORT_OUTPUT_XML, &switches, &cabinets);
        if (!complaint.empty())
            return complaint;
        // Each expectLine gives a text that is empty when its values agree, so joining them
        // reports every mismatch at once. The counts are built here without a newline, while the
        // texts from Python end with the one that print adds.
        return expectLine("counts", std::to_string(switches) + " " + std::to_string(cabinets), "1 1") +
               expectLine("crossbar", counted("crossbar-switch-report.xml", "crossbar-switch"),
                          "crossbar-switch-report ['title'] 1\n") +
               expectLine("cabinet", counted("cabinet-report.xml", "cabinet patchport"),
                          "cabinet-report ['title'] 1 " + std::to_string(installedPatchports()) + "\n");
    });
}

TEST_F(XbarCabSample, TheSampleFilesReadAsCsv)
{
    expectInChild([] {
        setCsvDelimiter(",");
        std::string complaint = loadSampleFile();
        int32_t switches = 0;
        int32_t cabinets = 0;
        if (complaint.empty())
            complaint = writeBoth(REPORT_OUTPUT_CSV, &switches, &cabinets);
        if (!complaint.empty())
            return complaint;
        // The delimiter follows the path as a quoted second argument and must match the one set
        // above, or the rows would be split in the wrong places.
        return expectLine("crossbar", pythonOutput(READ_CSV, hostFolder() + "crossbar-switch-report.csv \",\""),
                          "True\n") +
               expectLine("cabinet", pythonOutput(READ_CSV, hostFolder() + "cabinet-report.csv \",\""), "True\n");
    });
}

TEST_F(XbarCabSample, WithoutCabinetsTheCabinetFileHoldsTheHeaderAlone)
{
    expectInChild([] {
        // No file is loaded here, so the pools, the mode and the built-in CHPID types are set up
        // by hand. Nothing is built on top of them, which leaves a configuration without switches
        // and cabinets.
        kwbtest::restartLargeInstallationPools(false);
        setKWBMode(KWBMODE_STANDALONE);
        chpidTypeSet_createBuiltIn();
        int32_t switches = 0;
        int32_t cabinets = 0;
        const std::string complaint = writeBoth(REPORT_OUTPUT_XML, &switches, &cabinets);
        if (!complaint.empty())
            return complaint;
        // A count of zero must still give a file that can be parsed, with the title as its first
        // child.
        return expectLine("counts", std::to_string(switches) + " " + std::to_string(cabinets), "0 0") +
               expectLine("cabinet", counted("cabinet-report.xml", "cabinet panel"), "cabinet-report ['title'] 0 0\n");
    });
}

TEST_F(XbarCabSample, TheLargeInstallationsFilesHoldEverySwitchCabinetAndPatchport)
{
    expectInChild([] {
        kwbtest::restartLargeInstallationPools(false);
        setKWBMode(KWBMODE_STANDALONE);
        chpidTypeSet_createBuiltIn();
        HostModel host;
        LargeInstallationOptions options;
        // Set before the installation is built, because the builder takes the options as an
        // argument.
        options.patchports = true;
        const LargeInstallation large = buildLargeInstallation(host, 1, options);
        int32_t switches = 0;
        int32_t cabinets = 0;
        const std::string complaint = writeBoth(REPORT_OUTPUT_XML, &switches, &cabinets);
        if (!complaint.empty())
            return complaint;
        // The number of switches comes from the records themselves, as the crossbar report has to
        // match whatever the builder created.
        OclTemplate<tagSWITCH> built(64);
        switch_allSet(built.getOclRef());
        // The last term guards the cabinet checks. With no cabinets built, the report and the
        // records would agree at zero and prove nothing.
        return expectLine("switches", std::to_string(switches), std::to_string(built.size())) +
               expectLine("cabinets", std::to_string(cabinets), std::to_string(large.cabinets.size())) +
               expectLine("crossbar", counted("crossbar-switch-report.xml", "crossbar-switch"),
                          "crossbar-switch-report ['title'] " + std::to_string(built.size()) + "\n") +
               expectLine("cabinet", counted("cabinet-report.xml", "cabinet patchport"),
                          "cabinet-report ['title'] " + std::to_string(large.cabinets.size()) + " " +
                              std::to_string(installedPatchports()) + "\n") +
               (large.cabinets.empty() ? "no cabinets built\n" : "");
    });
}

} // namespace
} // namespace kwbtest
