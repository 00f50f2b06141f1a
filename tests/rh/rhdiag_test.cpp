// The call layer's diagnostics: the record-size report and its failure,
// and the string converters between ASCII and EBCDIC.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <plat/root.h>
#include <plat/shell.h>

#include "callpath_fixture.h"
#include "hi/rhdiag.h"
#include "hi/rhomconv.h"
#include "support/fake_host.h"

namespace kwbtest {
namespace {

std::string reportPath()
{
    char folder[MAX_PATH] = {};
    GetTempPath(sizeof folder, folder);
    // The folder from GetTempPath ends in a separator, so the file name follows directly.
    return std::string(folder) + RH_OBJSIZES_FILE;
}

class Diagnostics : public CallPathTest {};

TEST_F(Diagnostics, TheSizeReportListsHostAndLocalSizesInItsOrder)
{
    dumpHOMObjSizes();
    // Opened as binary, since text mode could turn CR LF into LF and hide the line ends that are
    // checked next.
    std::ifstream in(reportPath(), std::ios::binary);
    std::string report((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A text file of the platform: lines end in CR LF.
    ASSERT_NE(report.find("\r\n"), std::string::npos);
    // With the carriage returns gone the expected texts below can use plain line feeds.
    std::erase(report, '\r');
    // Finding the text at position 0 makes this a test of how the report starts; the date behind
    // it is left open.
    ASSERT_EQ(report.rfind("HOM Object sizes as of ", 0), 0u) << report;
    // The leading line feed ties each text to the start of a line, and texts of several lines also
    // fix their order. The 64 bytes of CII are 16 plus 4 entries of 12.
    for (const char* line : {"\n2.6 = Our compiled-in major.minor HOM version\nIOI 720 \nPRI 220 \n",
                             "\nCII 64 (for 4 elements)\n", "\nDVF 88 \n\nLH (local HOM) object sizes:\n",
                             "\nLHIOI 368 \nLHPRI 216 \n", "\nLHODI 14940 \n", "\nLHCX2 196 (for 4 elements)\n"})
        EXPECT_NE(report.find(line), std::string::npos) << line;
    EXPECT_NE(report.find(" = Our compiled-in major.minor KWB version\n"), std::string::npos);
}

TEST_F(Diagnostics, AReportThatCannotBeWrittenIsTraced)
{
    // A folder in the place of the report file makes creating the file fail.
    std::filesystem::create_directories(reportPath());
    dumpHOMObjSizes();
    EXPECT_NE(trace().find("dumpHOMObjSizes: cannot create"), std::string::npos);
    // The folder has to go, or it would block later reports.
    std::filesystem::remove(reportPath());
}

TEST_F(Diagnostics, TheReleaseFreesTheKeptReplyOfEachFamilyInItsOrder)
{
    FakeHost host;
    rh_installHostCalls(&host);
    rh_release();
    // The host is a local object, so it is taken out again before it ends.
    rh_installHostCalls(nullptr);
    EXPECT_EQ(host.log(), (std::vector<std::string>{"rhDVI_release()", "rhGGI_release()", "rhPOI_release()"}));
}

TEST_F(Diagnostics, TextsConvertToEBCDICAndBackInPlace)
{
    char text[] = "ABC 123";
    // EXPECT_EQ on two char pointers compares addresses, which proves that the converter returns
    // the buffer it was given.
    EXPECT_EQ(rhCvtASCIItoEBCDIC(text), text);
    EXPECT_EQ(std::string(text), "\xC1\xC2\xC3\x40\xF1\xF2\xF3");
    EXPECT_EQ(rhCvtEBCDICtoASCII(text), text);
    EXPECT_EQ(std::string(text), "ABC 123");
}

} // namespace
} // namespace kwbtest
