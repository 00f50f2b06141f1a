// The system's splitter on a host listing laid out as index file: one file
// per report element in the chosen folder, and a listing that names a
// report by a path of its own refused before any file is written.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "graf/reports.h"
#include "runner_fixture.h"

namespace kwbtest {
namespace {

using HostListingSplit = ReportRunnerChildTest;

std::string writeIndex(const std::string& document)
{
    std::ofstream(hostFolder() + "nlt-reports.xml", std::ios::binary) << document;
    return hostFolder();
}

TEST_F(HostListingSplit, EachReportElementBecomesAFileOfTheFolder)
{
    expectInChild([] {
        const std::string folder =
            writeIndex("<nlt-reports><nlt-edt-report><row><name>EDT1</name></row></nlt-edt-report></nlt-reports>");
        if (xmlNltWriteReport(REPORT_FOLDER, "nlt-reports.xml", false, ",") != 0)
            return std::string("the layout failed");
        return std::filesystem::exists(folder + "nlt-edt-report.xml") ? std::string()
                                                                      : std::string("no nlt-edt-report.xml");
    });
}

TEST_F(HostListingSplit, AReportNamedOutsideTheFolderIsRefusedAndNothingIsWritten)
{
    expectInChild([] {
        const std::string folder = writeIndex(
            "<nlt-reports><nlt-edt-report><row/></nlt-edt-report><a..b-report><row/></a..b-report></nlt-reports>");
        if (xmlNltWriteReport(REPORT_FOLDER, "nlt-reports.xml", false, ",") != 1)
            return std::string("the listing was laid out");
        std::string written;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().filename() != "nlt-reports.xml")
                written += entry.path().filename().string() + " ";
        return written.empty() ? std::string() : "written: " + written;
    });
}

} // namespace
} // namespace kwbtest
