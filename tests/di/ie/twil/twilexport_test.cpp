// The remote-copy connections exported: the TWILSPAN commands and site
// statements as written, which connections are written and in what order,
// the messages when nothing can be written or the file fails, the TWILLINK
// table alone, and a TWILSPAN file read back into the model it came from.
#include "di/ietwil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include <plat/fault.h>

#include "roundtrip_fixture.h"
#include "support/large_install.h"
#include "twil_fixture.h"

namespace {

// Sets up remote-copy links through the inherited pair, exports them, and compares the bytes
// written with literal text or with the table export's file. TwilExport works on the small model,
// where a failing export must also show its warning box. TwilLargeExport repeats the table
// comparison on a generated installation. The entry that lists exported files takes a plain
// function, so its lambdas gather into static storage, which has to be emptied or moved from
// between exports.
constexpr const char* kExported = "D:\\out\\LINKS.txt";

class TwilExport : public kwbtest::TwilTest {
protected:
    // The two links of the pair, both of device 0A00.
    void pairLinks()
    {
        // A link prints as SAID, link address and CUADD: SAID 1, 2F and 0 give 00012F00, and the
        // next link gives 00022F01. The differing CUADDs matter to the LSS test.
        link(said1, primary, secondary, 0x2F, 0, 0x0A00);
        link(said2, primary, secondary, 0x2F, 1, 0x0A00);
    }
    static std::string written() { return bytes("LINKS.txt"); }
    static std::vector<std::string>& listed()
    {
        static std::vector<std::string> entries;
        return entries;
    }
    // The export expected to refuse with the warning box.
    void expectRefused(bool (*entry)(LPCSTR), const std::string& warning)
    {
        // The answer is queued before the call, and nothing left pending afterwards proves that
        // the box was really shown. The entry returning false alone would not show that.
        user.answerBox(IDOK, {warning, {}, {}});
        EXPECT_FALSE(entry(kExported));
        EXPECT_EQ(user.pending(), 0u);
    }
};

TEST_F(TwilExport, ATwilspanCommandNamesTheDeviceBothSidesAndEveryLink)
{
    pairLinks();
    ASSERT_TRUE(ietwil_exportTWILSPAN(kExported));
    // The primary has no serial of its own here, so PRIM takes ABC12 from its controller, while
    // SEC prints the serial set on the control unit. Both links share one pair and device, so they
    // end up in one command.
    EXPECT_EQ(written(), "TWILSPAN -\r\n"
                         "  DEVN(X'0A00') -\r\n"
                         "  PRIM(X'1234' ABC12) -\r\n"
                         "  SEC(X'5678' XYZ99) -\r\n"
                         "  LINK(X'00012F00' -\r\n"
                         "       X'00022F01')\r\n");
}

TEST_F(TwilExport, AControlUnitOfType6615WithOneCUADDAddsItsLSS)
{
    tagHPROC* proc = host.proc("P1");
    std::strcpy(primary->szCuUnit, "6615");
    // The two paths of the primary carry addresses 0A and 255. The expected X'0A' shows that 255
    // does not count as a second CUADD.
    host.cuProc(primary, proc, 0)->ulCuAddr = 0x0A;
    host.cuProc(primary, proc, 1)->ulCuAddr = 255;
    // With the controller's serial emptied, PRIM has no serial to print and the LSS follows the
    // SSID directly.
    primaryController->szSerial[0] = '\0';
    std::strcpy(secondary->szCuUnit, "6615");
    pairLinks();
    ASSERT_TRUE(ietwil_exportTWILSPAN(kExported));
    const std::string text = written();
    EXPECT_NE(text.find("  PRIM(X'1234' X'0A') -\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  SEC(X'5678' XYZ99) -\r\n"), std::string::npos) << "two CUADDs give no LSS\n" << text;

    secondary->szCuSerial[0] = '\0';
    // The secondary's LSS comes from the CUADDs of the links to it. Setting the second link's
    // CUADD from 1 to 0 leaves the single value 0, so SEC gains X'00'.
    cuIntCu_setCUADD(cuIntCu_find(said2, secondary, 0x2F), 0);
    ASSERT_TRUE(ietwil_exportTWILSPAN(kExported));
    std::strcpy(primary->szCuUnit, "3990");
    ASSERT_TRUE(ietwil_exportTWILSPAN(kExported));
    EXPECT_NE(written().find("  PRIM(X'1234') -\r\n  SEC(X'5678' X'00') -\r\n"), std::string::npos)
        << "another type the SSID alone\n"
        << written();
}

TEST_F(TwilExport, SiteStatementsCarryFourLinksALine)
{
    // Nine links, 21 to 29, fill two lines of four and leave one for a third. A full line with
    // more to follow ends in a comma and the continuation hyphen. The device number of -1 does not
    // keep a link out of site statements.
    for (int32_t address = 0x21; address <= 0x29; ++address)
        link(said1, primary, secondary, address, 0, -1);
    ASSERT_TRUE(ietwil_exportOstrell(kExported));
    EXPECT_EQ(written(), "<SITE>='1234,5678,N,N,00012100,00012200,00012300,00012400,-\r\n"
                         "00012500,00012600,00012700,00012800,-\r\n"
                         "00012900'\r\n");
}

// The links are made in the order 1234 to 5678, 1000 to 5678, 1234 to 1000, so the sorted output
// cannot come from creation order. Number and SSID are equal in these control units, so the test
// does not tell which of the two is the sort key.
TEST_F(TwilExport, ConnectionsAreWrittenByTheirPrimaryThenSecondaryGroup)
{
    tagCONTROLLER* third = controller(subsystem());
    tagHCU* early = boundCu(segment(third, 0), 0x1000);
    tagCUINT* from = cuInt(segment(third, 0));
    from->lSAID = 9;
    link(said1, primary, secondary, 0x2F, 0, -1);
    link(from, early, secondary, 0x2F, 0, -1);
    link(said2, primary, early, 0x30, 0, -1);
    ASSERT_TRUE(ietwil_exportOstrell(kExported));
    EXPECT_EQ(written(), "<SITE>='1000,5678,N,N,00092F00'\r\n"
                         "<SITE>='1234,1000,N,N,00023000'\r\n"
                         "<SITE>='1234,5678,N,N,00012F00'\r\n");
}

TEST_F(TwilExport, WithoutAnEligibleConnectionNothingIsWritten)
{
    expectRefused(ietwil_exportOstrell,
                  "There are no TWIL connections eligible for export to Wenlock control statements.");
    // Without a device number the link can go into site statements alone;
    // without an SSID into neither.
    link(said1, primary, secondary, 0x2F, 0, -1);
    expectRefused(ietwil_exportTWILSPAN,
                  "There are no TWIL connections eligible for export to a TWILSPAN command file.");
    secondary->lSSID = -1;
    expectRefused(ietwil_exportOstrell,
                  "There are no TWIL connections eligible for export to Wenlock control statements.");
    // Refusal comes before any file is created, so no empty file remains.
    EXPECT_FALSE(exists("LINKS.txt"));
}

TEST_F(TwilExport, AFileThatCannotBeWrittenIsTold)
{
    // Eligible links must exist here, or the warning about missing connections would come up
    // before any file call.
    pairLinks();
    plat_failFileCall(PlatFileCall::Create, 1, ERROR_ACCESS_DENIED);
    expectRefused(ietwil_exportTWILSPAN, std::string("Error opening file '") + kExported + "' for output.");
    plat_failFileCall(PlatFileCall::Write, 1, ERROR_DISK_FULL);
    expectRefused(ietwil_exportOstrell, std::string("Error writing file '") + kExported + "'.");
    // A count of 0 disarms the failure, so that later file calls go through.
    plat_failFileCall(PlatFileCall::Write, 0, 0);
}

TEST_F(TwilExport, TheTwillinkTableAloneIsTheTableExportsFile)
{
    pairLinks();
    ieErrMgr_setExportSink([](LPCSTR entry) { listed().push_back(entry); });
    ASSERT_TRUE(ietwil_exportStandard(kExported));
    const std::string alone = written();
    // Moving the list out keeps the first export's entries and leaves the static list empty for
    // the second export.
    const std::vector<std::string> aloneListed = std::move(listed());
    ASSERT_EQ(exportQuiet({IETABLE_TWILLINK}), 1);
    ieErrMgr_setExportSink(nullptr);
    EXPECT_EQ(alone, bytes("TWILLINK.txt"));
    EXPECT_EQ(aloneListed, listed());
    EXPECT_EQ(aloneListed, std::vector<std::string>{});
    // The leading line end in the searched text means the row follows another line, the heading.
    EXPECT_NE(alone.find("\r\nTWILLINK,\"PRIME.CA.A\",1234,5678,\"2F\",\"00\""), std::string::npos) << alone;
}

// Read back into the model it came from, a TWILSPAN file changes nothing.
TEST_F(TwilExport, ATwilspanFileReadBackChangesNothing)
{
    // The file goes to kFile because that is the path the import frame captures.
    pairLinks();
    writeFile(hostPath(kFile), "");
    ASSERT_TRUE(ietwil_exportTWILSPAN(kFile));
    dropUnits();
    // The note is taken after the export and before the import, so the comparison checks the
    // stored records themselves and not just the changed flag. Both links match in source, CUADD
    // and device number, hence neither a created nor an updated count in the summary.
    StoreNote* note = comp_noteStore();
    bool changed = true;
    EXPECT_TRUE(importFile(ietwil_importTWILSPAN, &changed));
    EXPECT_FALSE(changed);
    EXPECT_EQ(shown, std::vector<std::string>{"Import successful.\r\n1 TWILSPAN commands command(s) processed\r\nNo "
                                              "changes to the KWB configuration were necessary."});
    EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
}

// The large installation with its remote-copy links: the TWILLINK file
// alone is the one the table export writes with that table alone.
class TwilLargeExport : public kwbtest::RoundTripTest {};

TEST_F(TwilLargeExport, TheTwillinkFileAloneIsTheTableExportsFile)
{
    kwbtest::LargeInstallationOptions options = kwbtest::everyTableOptions();
    options.remoteCopyLinks = true;
    const kwbtest::LargeInstallation built = kwbtest::buildLargeInstallation(host, 1, options);
    ASSERT_GT(built.remoteCopyLinks.size(), 8u);
    // A lambda without captures can still reach a static local. It outlives the test body, so it
    // is cleared before use.
    static std::vector<std::string> listed;
    listed.clear();
    ieErrMgr_setExportSink(+[](LPCSTR entry) { listed.emplace_back(entry); });
    ASSERT_TRUE(ietwil_exportStandard("D:\\out\\ALONE.txt"));
    ASSERT_EQ(exportQuiet({IETABLE_TWILLINK}), 1);
    ieErrMgr_setExportSink(nullptr);
    EXPECT_EQ(listed, std::vector<std::string>{});
    const std::string alone = bytes("ALONE.txt");
    // One heading line plus one row for each link.
    EXPECT_EQ(std::count(alone.begin(), alone.end(), '\n'),
              static_cast<std::ptrdiff_t>(built.remoteCopyLinks.size()) + 1);
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing both large files.
    EXPECT_TRUE(alone == bytes("TWILLINK.txt"));
}

} // namespace
