// The report compares that fold child tables into their parents, split the
// cabinets from the general boxes, and copy between cables, connections and
// logical links; the names of converter ports.
#include <filesystem>
#include <map>

#include "compare_fixture.h"
#include "main/compare/report.h"
#include "main/compare/tableinfo.h"
#include "main/compare/winwriter.h"

namespace {

using CompareFoldedReports = comparetest::CompareTest;
using FoldedReport = comparetest::FixtureFolderTest;
using comparetest::fillList;
using comparetest::rowLine;
using comparetest::tableText;
using comparetest::Values;

TEST_F(FoldedReport, AControllersInterfacesAreComparedAsChildRowsUnderIt)
{
    write("old", "CONTRLLR", {{{"Label", "DASD01"}}, {{"Label", "DASD02"}}});
    write("new", "CONTRLLR", {{{"Label", "DASD01"}}, {{"Label", "DASD02"}}});
    write("old", "CCI",
          {{{"Interface name", "DASD01.A"}, {"Interface type", "ESCON"}},
           {{"Interface name", "DASD01.B"}, {"Interface type", "ESCON"}}});
    write("new", "CCI",
          {{{"Interface name", "DASD01.C"}, {"Interface type", "FICON"}},
           {{"Interface name", "DASD01.A"}, {"Interface type", "FICON"}}});
    write("old", "CDI", {});
    write("new", "CDI", {});
    KComp_Report* ctx = run({5}, {0, 1, 4});
    EXPECT_STREQ(ctx->getReportStatus(5), "successfully written");
    const std::string corner = comparetest::cornerRule();
    const std::string rule = comparetest::ruleLine();
    const std::string sub = comparetest::subRule();
    // A controller without interfaces has the empty "CCI" on both sides.
    EXPECT_EQ(comparetest::tableOf(ctx), (std::vector<std::string>{
                                             corner,
                                             rowLine("Controller Label", "New Data", "Old Data", "Description"),
                                             rule,
                                             rowLine("DASD01", "Modified", "Modified", ""),
                                             sub,
                                             rowLine("", "DASD01.A", "(same)", "Channel Interface ID"),
                                             rowLine("", "FICON", "ESCON", "Channel Interface Type"),
                                             sub,
                                             rowLine("", "", "DASD01.B", "Channel Interface ID"),
                                             rowLine("", "", "ESCON", "Channel Interface Type"),
                                             sub,
                                             rowLine("", "DASD01.C", "", "Channel Interface ID"),
                                             rowLine("", "FICON", "", "Channel Interface Type"),
                                             corner,
                                         }));
    KComp_Delete(ctx);
    traced();
}

TEST_F(FoldedReport, AnInterfaceOfAControllerItsSideLacksFailsTheReportBeforeItsHeading)
{
    write("old", "CONTRLLR", {{{"Label", "C1"}}});
    write("new", "CONTRLLR", {{{"Label", "C1"}}});
    write("old", "CCI", {});
    write("new", "CCI", {{{"Interface name", "C9.A"}}});
    write("old", "CDI", {});
    write("new", "CDI", {});
    KComp_Report* ctx = run({5}, {0, 1, 4});
    EXPECT_EQ(std::string(ctx->getReportStatus(5)),
              "failed: required record with Label=C9 not found in file " + root() + "\\new\\contrllr.txt");
    EXPECT_EQ(comparetest::tableOf(ctx), std::vector<std::string>{});
    KComp_Delete(ctx);

    // An old crossbar table without a column the report renames.
    std::string xbar = tableText("XBAR", {});
    xbar.replace(xbar.find(",\"# of Control Unit Interfaces\""), 31, "");
    std::filesystem::create_directories(root() + "/old");
    writeFile(root() + "/old/XBAR.txt", xbar);
    write("new", "XBAR", {});
    ctx = run({10}, {0, 1});
    EXPECT_STREQ(ctx->getReportStatus(10),
                 "failed: required column \"# of Control Unit Interfaces\" not found in list XBAR");
    KComp_Delete(ctx);
    traced();
}

TEST_F(FoldedReport, CabinetsAndGeneralBoxesWithTheirPanelsAndPortsGoToTheirOwnReports)
{
    for (const char* side : {"old", "new"}) {
        const bool isNew = std::string(side) == "new";
        write(side, "CABINET",
              isNew ? std::vector<Values>{{{"ID", "CAB01"}, {"Container Type", "No"}},
                                          {{"ID", "GB01"}, {"Container Type", "Yes"}}}
                    : std::vector<Values>{});
        write(side, "PANEL",
              isNew ? std::vector<Values>{{{"ID", "CAB01.P1"}}, {{"ID", "GB01.P1"}}, {{"ID", "CAB010.P1"}}}
                    : std::vector<Values>{});
        write(side, "PATCHPRT",
              isNew ? std::vector<Values>{{{"Name", "CAB01.P1.1"}, {"Cabinet", "CAB01"}},
                                          {{"Name", "GB01.P1.1"}, {"Cabinet", "GB01"}}}
                    : std::vector<Values>{});
    }
    const struct {
        int32_t report;
        std::vector<std::string> added;
    } cases[] = {
        {12, {"CAB01"}}, {13, {"CAB01.P1", "CAB010.P1"}}, {14, {"CAB01.P1.1"}},
        {15, {"GB01"}},  {16, {"GB01.P1", "CAB010.P1"}},  {17, {"GB01.P1.1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        KComp_Report* ctx = run({c.report}, {0, 1});
        EXPECT_STREQ(ctx->getReportStatus(c.report), "successfully written");
        std::vector<std::string> added;
        for (const std::string& line : comparetest::tableOf(ctx))
            if (line.find("| Added ") != std::string::npos)
                added.push_back(line.substr(2, line.find(' ', 2) - 2));
        std::sort(added.begin(), added.end());
        std::vector<std::string> expected = c.added;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(added, expected);
        KComp_Delete(ctx);
    }
    traced();
}

TEST_F(CompareFoldedReports, ACellOfABadChildListSaysSoAndTheRowsOtherColumnsStillAppear)
{
    KComp_WinWriter writer;
    KComp_Report ctx(KCOMP_MODE_WINDOW);
    ctx.setWriter(&writer);
    ctx.SetOption(0, 1);
    KComp_RecList oldList(&writer);
    KComp_RecList newList(&writer);
    fillList(oldList, "CONTRLLR", {"Label", "CCI", "Serial number"}, {});
    fillList(newList, "CONTRLLR", {"Label", "CCI", "Serial number"}, {{"C1", "\x02Interface name\x04\x02X", "13-1"}});
    ASSERT_EQ(ctx.setReportColumns(5, oldList, {"Label", "CCI", "Serial number"}), 0);
    ASSERT_EQ(oldList.compareWith(newList, &ctx, KCOMP_COMPARE_ROWS), 0);
    const std::vector<std::string> lines = comparetest::reportLines(&ctx);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[3], "bad-format exception");
    EXPECT_EQ(lines[4], rowLine("", "13-1", "", "Serial number"));
    traced();
}

TEST_F(CompareFoldedReports, ACableTakesTheLastConnectionThatNamesItAndOneNamedByNoneIsUnused)
{
    KComp_Report ctx(KCOMP_MODE_WINDOW);
    KComp_RecList cables(nullptr);
    KComp_RecList connections(nullptr);
    fillList(cables, "CABLE", {"ID", "Used / Unused", "Source", "Source Type", "Target", "Target Type", "Permanent"},
             {{"C2"}, {"C1"}, {"C3"}});
    fillList(connections, "CONNECT", {"Source", "Source Type", "Target", "Target Type", "Cable ID", "Permanent"},
             {{"A", "CHPID", "B", "PORT", "C1", "Y"},
              {"D", "PORT", "E", "CU", "", "N"},
              {"F", "PORT", "G", "CU", "C1", "N"},
              {"H", "CHPID", "I", "CU", "C2", "Y"}});
    ASSERT_EQ(ctx.addConnectionsToCables(18, cables, connections), 0);
    std::vector<std::string> rows;
    for (uint32_t i = 0; i < cables.numRecords(); ++i) {
        std::string text;
        for (uint32_t c = 0; c < cables.numColumns(); ++c)
            text += std::string(c > 0 ? " " : "") + cables.getRecord(i)->getColumnValue(c);
        rows.push_back(text);
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"C1 used F PORT G CU N", "C2 used H CHPID I CU Y", "C3 unused     "}));
    EXPECT_EQ(traced(), std::vector<std::string>{});
}

TEST_F(CompareFoldedReports, AConnectionTakesItsCablesAttributesAndItsLinksLosses)
{
    KComp_Report ctx(KCOMP_MODE_WINDOW);
    KComp_RecList connections(nullptr);
    KComp_RecList cables(nullptr);
    KComp_RecList links(nullptr);
    const std::vector<std::string> columns = {
        "Source",        "Cable ID",    "LOGLINK Target Unique Key", "Type", "Length", "Loss A", "Loss B", "Comment",
        "Transmit Loss", "Receive Loss"};
    fillList(connections, "CONNECT", columns, {{"A", "C1", "K1"}, {"B", "", ""}, {"C", "C9", "K9"}});
    fillList(cables, "CABLE", {"ID", "Type", "Length", "Loss A", "Loss B", "Comment"},
             {{"C1", "SMJ", "3", "0.5", "0.6", "spare"}});
    fillList(links, "LOGLINK", {"Target Unique Key", "Transmit Loss", "Receive Loss"},
             {{"K1", "1.5", "1.6"}, {"", "2", "3"}});
    ASSERT_EQ(ctx.addCablesToConnections(22, connections, cables), 0);
    ASSERT_EQ(ctx.addLinkLosses(22, connections, links), 0);
    std::vector<std::string> rows;
    for (uint32_t i = 0; i < connections.numRecords(); ++i) {
        std::string text;
        for (uint32_t c = 3; c < connections.numColumns(); ++c)
            text += std::string(c > 3 ? "," : "") + connections.getRecord(i)->getColumnValue(c);
        rows.push_back(text);
    }
    // The empty link key finds the link of the empty key.
    EXPECT_EQ(rows, (std::vector<std::string>{"SMJ,3,0.5,0.6,spare,1.5,1.6", ",,,,,2,3", ",,,,,,"}));
}

TEST_F(CompareFoldedReports, ConverterPortsAreNamedAfterWhatFeedsThem)
{
    KComp_Report ctx(KCOMP_MODE_WINDOW);
    KComp_RecList connections(nullptr);
    fillList(connections, "CONNECT",
             {"Source", "Source Type", "Source Unique Key", "Target", "Target Type", "Target Unique Key",
              "LOGLINK Target Unique Key"},
             {{"P->S #3.out", "CONVERTR", "U1", "PORT:D1.05", "PORT", "U2", "U9"},
              {"CHPID:P1.10", "CHPID", "U3", "P->S #3.in", "CONVERTR", "U4", "U4"},
              // An S->P port keeps its name before ".in" is added.
              {"S->P #4.out", "CONVERTR", "U5", "CU:1000", "CU", "U6", ""},
              {"CHPID:P1.11", "CHPID", "U7", "S->P #4.out.in", "CONVERTR", "U8", "U0"}});
    ASSERT_EQ(ctx.nameConverterPorts(22, connections), 0);
    std::vector<std::string> rows;
    for (uint32_t i = 0; i < connections.numRecords(); ++i) {
        std::string text;
        for (uint32_t c = 0; c < connections.numColumns(); ++c)
            text += std::string(c > 0 ? "|" : "") + connections.getRecord(i)->getColumnValue(c);
        rows.push_back(text);
    }
    EXPECT_EQ(
        rows,
        (std::vector<std::string>{
            "CHPID:P1.10|CHPID|U3|P->S #3.in <from CHPID:P1.10>|CONVERTR|U4 <from CHPID:P1.10>|U4 <from CHPID:P1.10>",
            "CHPID:P1.11|CHPID|U7|S->P #4.out.in <from CHPID:P1.11>|CONVERTR|U8 <from CHPID:P1.11>|U0",
            "P->S #3.out <from CHPID:P1.10>|CONVERTR|U1 <from CHPID:P1.10>|PORT:D1.05|PORT|U2|U9",
            "S->P #4.out <from CHPID:P1.11>|CONVERTR|U5 <from CHPID:P1.11>|CU:1000|CU|U6|",
        }));
}

TEST_F(CompareFoldedReports, TheSampleComparedWithItselfHasNoRowsInAnyReportOfTheWindowMode)
{
    const std::string folder = root() + "/sample";
    ASSERT_EQ(comparetest::exportSample(folder), "");
    KComp_Report* ctx = KComp_New(KCOMP_MODE_WINDOW);
    for (int32_t report = 0; report < KCOMP_NUM_REPORTS; ++report)
        KComp_SelectReport(ctx, report);
    for (int32_t option : {0, 1, 4})
        KComp_SetOption(ctx, option, 1);
    void* result = nullptr;
    KComp_Compare(ctx, folder.c_str(), folder.c_str(), &result);
    for (int32_t report = 0; report < KCOMP_NUM_REPORTS; ++report)
        EXPECT_STREQ(ctx->getReportStatus(report), "successfully written") << report;
    EXPECT_EQ(comparetest::tableOf(ctx).size(), 24u * 3);
    KComp_Delete(ctx);
    EXPECT_EQ(traced(), std::vector<std::string>{});
}

} // namespace
