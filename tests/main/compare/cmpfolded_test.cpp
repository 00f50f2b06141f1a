// The report compares that fold child tables into their parents, split the
// cabinets from the general boxes, and copy between cables, connections and
// logical links; the names of converter ports.
#include <cstdio>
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

// An interface belongs to the controller named before the dot in its name, so all three names here
// fold under DASD01. Child rows pair up by interface name and not by position: A stands first in
// the old table and second in the new one, yet is reported once, with "(same)" for its name and
// FICON against ESCON for its type. B exists on the old side only and C on the new side only, so
// each fills just one data column.
TEST_F(FoldedReport, AControllersInterfacesAreComparedAsChildRowsUnderIt)
{
    // DASD02 has no interfaces and is equal on both sides, so it must leave no row at all in the
    // expected table. DASD01's own columns are equal too; its "Modified" comes from its interfaces
    // alone.
    write("old", "CONTRLLR", {{{"Label", "DASD01"}}, {{"Label", "DASD02"}}});
    write("new", "CONTRLLR", {{{"Label", "DASD01"}}, {{"Label", "DASD02"}}});
    write("old", "CCI",
          {{{"Interface name", "DASD01.A"}, {"Interface type", "ESCON"}},
           {{"Interface name", "DASD01.B"}, {"Interface type", "ESCON"}}});
    write("new", "CCI",
          {{{"Interface name", "DASD01.C"}, {"Interface type", "FICON"}},
           {{"Interface name", "DASD01.A"}, {"Interface type", "FICON"}}});
    // CDI gets no rows on either side, so the child rows below can come from CCI only.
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

// Two ways for a report to fail while it prepares its lists: a child whose parent is absent on its
// own side, and a table that lacks a needed column. In both the reason ends up in the report's
// status.
TEST_F(FoldedReport, AnInterfaceOfAControllerItsSideLacksFailsTheReportBeforeItsHeading)
{
    write("old", "CONTRLLR", {{{"Label", "C1"}}});
    write("new", "CONTRLLR", {{{"Label", "C1"}}});
    write("old", "CCI", {});
    // The parent is taken from the part before the dot: "C9.A" asks for a controller C9, while the
    // new side has only C1. The old side has no interfaces, so the failure can only come from the
    // new folder, and the message must name that folder's file.
    write("new", "CCI", {{{"Interface name", "C9.A"}}});
    write("old", "CDI", {});
    write("new", "CDI", {});
    KComp_Report* ctx = run({5}, {0, 1, 4});
    EXPECT_EQ(std::string(ctx->getReportStatus(5)),
              "failed: required record with Label=C9 not found in file " + root() + "\\new\\contrllr.txt");
    // No line of the table may have been written, not even the heading. A report that began its
    // output before folding would leave a headed table without an end.
    EXPECT_EQ(comparetest::tableOf(ctx), std::vector<std::string>{});
    KComp_Delete(ctx);

    // An old crossbar table without a column the report renames.
    std::string xbar = tableText("XBAR", {});
    // The 31 characters are the comma, the two quotes and the 28 characters of the column name, so
    // the heading line stays well formed with one column fewer. If the name or its quoting changes
    // in the fixture, find returns npos and replace throws std::out_of_range, which stops the test
    // instead of letting it run on an unchanged table.
    xbar.replace(xbar.find(",\"# of Control Unit Interfaces\""), 31, "");
    std::filesystem::create_directories(root() + "/old");
    writeFile(root() + "/old/XBAR.txt", xbar);
    // The new table is complete, so the missing column is the old side's. The expected message
    // names the list but not the side. The test writes no XCI or XCUI, and the status must still
    // be about the column.
    write("new", "XBAR", {});
    ctx = run({10}, {0, 1});
    EXPECT_STREQ(ctx->getReportStatus(10),
                 "failed: required column \"# of Control Unit Interfaces\" not found in list XBAR");
    KComp_Delete(ctx);
    traced();
}

// CABINET holds both kinds, told apart by "Container Type": "No" is a cabinet, "Yes" a general
// box. Panels find their container by the part of their ID before the dot, ports by their
// "Cabinet" column. Reports 12 to 14 show the cabinet side and 15 to 17 the general box side of
// the same three tables.
TEST_F(FoldedReport, CabinetsAndGeneralBoxesWithTheirPanelsAndPortsGoToTheirOwnReports)
{
    for (const char* side : {"old", "new"}) {
        const bool isNew = std::string(side) == "new";
        // The old side gets the same tables without rows, so whatever a report keeps of the new
        // side shows up as "Added" and the list of added names shows exactly what the split let
        // through.
        write(side, "CABINET",
              isNew ? std::vector<Values>{{{"ID", "CAB01"}, {"Container Type", "No"}},
                                          {{"ID", "GB01"}, {"Container Type", "Yes"}}}
                    : std::vector<Values>{});
        // CAB010 is in no CABINET row, and its name begins with CAB01. Its panel is expected in
        // both panel reports, 13 and 16: the split drops only panels known to belong to the other
        // kind. Matching by mere prefix would take it for a panel of CAB01 and lose it from report
        // 16.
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
        // Both lists are sorted, so this test checks which rows appear and not their order; the
        // exact tables of the next test cover the order.
        std::sort(added.begin(), added.end());
        std::vector<std::string> expected = c.added;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(added, expected);
        KComp_Delete(ctx);
    }
    traced();
}

// Each folded, split or copying report against its fixture tables: the
// exact table, child rows under their parents with their own labels, the
// renamed headings, what cables and connections copy from each other.
TEST_F(FoldedReport, EachWritesItsFixtureTablesAsItsExactTable)
{
    using comparetest::cell;
    using comparetest::joined;
    using comparetest::Lines;
    const std::string corner = comparetest::cornerRule();
    const std::string rule = comparetest::ruleLine();
    const std::string sub = comparetest::subRule();
    // One input table with its rows for both sides. A column left out of a row is expected to
    // appear as an empty value, as the Deleted and Added records below show.
    struct Table {
        const char* name;
        std::vector<Values> oldRows;
        std::vector<Values> newRows;
    };
    // Used for both sides alike: the cabinets only steer the split of panels and ports and are not
    // themselves compared in the cases that use them.
    const std::vector<Values> cabinets = {{{"ID", "CAB01"}, {"Container Type", "No"}},
                                          {{"ID", "GB01"}, {"Container Type", "Yes"}}};
    // Shared by reports 13 and 16, each of which must show its own kind only: CAB01.P1 and
    // CAB01.P2 in 13, GB01.P1 in 16. The unchanged "# of rows" and "Sequenced Row First" of
    // CAB01.P1 must not appear, whereas the added CAB01.P2 lists its columns even where they are
    // empty.
    const Table panels{"PANEL",
                       {{{"ID", "CAB01.P1"},
                         {"Description", "front"},
                         {"Naming format", "F1"},
                         {"# of rows", "2"},
                         {"# of columns", "8"},
                         {"Sequenced Row First", "Yes"}},
                        {{"ID", "GB01.P1"}, {"Description", "box"}}},
                       {{{"ID", "CAB01.P1"},
                         {"Description", "front left"},
                         {"Naming format", "F2"},
                         {"# of rows", "2"},
                         {"# of columns", "4"},
                         {"Sequenced Row First", "Yes"}},
                        {{"ID", "CAB01.P2"}, {"# of rows", "1"}, {"# of columns", "1"}},
                        {{"ID", "GB01.P1"}, {"Description", "box 2"}}}};
    // Shared by reports 14 and 17. These names have no dot, so only the "Cabinet" column can
    // assign them. GB01P102 is missing on the new side and gives report 17 its Deleted record,
    // whose "Cabinet" value GB01 comes out under the label "General Box".
    const Table ports{"PATCHPRT",
                      {{{"Name", "CAB01P101"}, {"Cabinet", "CAB01"}, {"Installed", "Yes"}, {"Position", "Above"}},
                       {{"Name", "GB01P101"}, {"Cabinet", "GB01"}, {"Installed", "Yes"}},
                       {{"Name", "GB01P102"}, {"Cabinet", "GB01"}, {"Installed", "Yes"}}},
                      {{{"Name", "CAB01P101"},
                        {"Cabinet", "CAB01"},
                        {"Explicit Label", "trunk 1"},
                        {"Installed", "No"},
                        {"Position", "Above"}},
                       {{"Name", "GB01P101"}, {"Cabinet", "GB01"}, {"Installed", "No"}}}};
    // First hop of a path through a converter: the channel enters at "P->S #3.in", and connectB
    // leaves at "P->S #3.out". Both hops carry the link key K1, so both take their losses from the
    // one LOGLINK row K1. That is why the change from 1.250 to 1.500 is expected under each of
    // them, while the equal "Receive Loss" appears under neither.
    const Values connectA = {{"Source", "CHPID:P1.10"},
                             {"Source Type", "CHPID"},
                             {"Source Unique Key", "U1"},
                             {"Target", "P->S #3.in"},
                             {"Target Type", "CONVERTR"},
                             {"Target Unique Key", "U2"},
                             {"LOGLINK Target Unique Key", "K1"},
                             {"Sequence", "1"},
                             {"Cable ID", "C1"}};
    Values connectB = {{"Source", "P->S #3.out"},
                       {"Source Type", "CONVERTR"},
                       {"Source Unique Key", "U3"},
                       {"Target", "CUINT:D1.A"},
                       {"Target Type", "CUINT"},
                       {"Target Unique Key", "U4"},
                       {"LOGLINK Target Unique Key", "K1"},
                       {"Sequence", "2"}};
    Values connectBCabled = connectB;
    // The copy differs from connectB in its cable alone. Cable ID, Type, Length and Loss A in the
    // second record of report 22 therefore all stem from this one entry, the last three by way of
    // cable C2.
    connectBCabled["Cable ID"] = "C2";
    // Each case holds the report number, its input tables and the full expected table. In a
    // Modified record only differing columns are listed; an Added or Deleted one lists its columns
    // including the empty ones. A first column longer than 20 characters wraps: "P->S #3.out <from
    // CH" fills the cell exactly, and the rest, "PID:P1.10>", follows on the next line, indented
    // by two blanks.
    const struct {
        int32_t report;
        std::vector<Table> tables;
        Lines expected;
    } cases[] = {
        {7,
         {{"STRING",
           {{{"Tag", "DASD01-0"}, {"UPKO device type", "3390"}, {"Label", "S0"}, {"Installed", "Yes"}},
            {{"Tag", "TSTR01"}, {"UPKO device type", "3490"}}},
           {{{"Tag", "DASD01-0"}, {"UPKO device type", "3390-3"}, {"Label", "S0"}, {"Installed", "No"}}}},
          {"SI",
           {{{"Interface name", "DASD01-0.H0"}}, {{"Interface name", "TSTR01.H0"}}},
           {{{"Interface name", "DASD01-0.H1"}}, {{"Interface name", "DASD01-0.H0"}}}}},
         joined({{corner, rowLine("String", "New Data", "Old Data", "Description"), rule,
                  rowLine("DASD01-0", "Modified", "Modified", ""), sub, rowLine("", "3390-3", "3390", "Device Type"),
                  rowLine("", "No", "Yes", "Installed"), sub, rowLine("", "DASD01-0.H1", "", "String Interface Name"),
                  rule, rowLine("TSTR01", "", "Deleted", ""), sub, rowLine("", "", "3490", "Device Type"),
                  rowLine("", "", "", "Label"), rowLine("", "", "", "Installed"), rowLine("", "", "", "PDF AbbrevId"),
                  rowLine("", "", "", "PDF Name")},
                 comparetest::userFieldRows(false, {}),
                 {sub, rowLine("", "", "TSTR01.H0", "String Interface Name"), corner}})},
        {10,
         {{"XBAR",
           {{{"Label", "XBAR01"},
             {"# of Channel Interfaces", "4"},
             {"# of Control Unit Interfaces", "4"},
             {"Serial number", "X1"},
             {"Short name", "XB1"},
             {"Default XBARCFG", "CFG1"}}},
           {{{"Label", "XBAR01"},
             {"# of Channel Interfaces", "8"},
             {"# of Control Unit Interfaces", "4"},
             {"Serial number", "X2"},
             {"Short name", "XB1"},
             {"Default XBARCFG", "CFG2"}}}},
          {"XCI",
           {{{"Interface name", "XBAR01.1"}}, {{"Interface name", "XBAR01.2"}}},
           {{{"Interface name", "XBAR01.3"}}, {{"Interface name", "XBAR01.1"}}}},
          {"XCUI", {{{"Interface name", "XBAR01.A"}}}, {{{"Interface name", "XBAR01.A"}}}}},
         {corner, rowLine("Label", "New Data", "Old Data", "Description"), rule,
          rowLine("XBAR01", "Modified", "Modified", ""), sub, rowLine("", "X2", "X1", "Serial number"),
          rowLine("", "CFG2", "CFG1", "Default XBARCFG"), rowLine("", "8", "4", "# Channel Interfaces"), sub,
          rowLine("", "", "XBAR01.2", "Channel Interface Name"), sub,
          rowLine("", "XBAR01.3", "", "Channel Interface Name"), corner}},
        {13,
         {{"CABINET", cabinets, cabinets}, panels},
         {corner, rowLine("Panel ID", "New Data", "Old Data", "Description"), rule,
          rowLine("CAB01.P1", "Modified", "Modified", ""), sub, rowLine("", "F2", "F1", "Naming format"),
          rowLine("", "front left", "front", "Description"), rowLine("", "4", "8", "# of columns"), rule,
          rowLine("CAB01.P2", "Added", "", ""), sub, rowLine("", "", "", "Naming format"),
          rowLine("", "", "", "Description"), rowLine("", "", "", "Sequenced Row First"),
          rowLine("", "1", "", "# of rows"), rowLine("", "1", "", "# of columns"), corner}},
        {16,
         {{"CABINET", cabinets, cabinets}, panels},
         {corner, rowLine("ID", "New Data", "Old Data", "Description"), rule,
          rowLine("GB01.P1", "Modified", "Modified", ""), sub, rowLine("", "box 2", "box", "Description"), corner}},
        {14,
         {{"CABINET", cabinets, cabinets}, ports},
         {corner, rowLine("Patchport Name", "New Data", "Old Data", "Description"), rule,
          rowLine("CAB01P101", "Modified", "Modified", ""), sub, rowLine("", "trunk 1", "", "Explicit Label"),
          rowLine("", "No", "Yes", "Installed"), corner}},
        // The ports' cabinet is shown as their general box.
        {17,
         {{"CABINET", cabinets, cabinets}, ports},
         {corner, rowLine("Port ID", "New Data", "Old Data", "Description"), rule,
          rowLine("GB01P101", "Modified", "Modified", ""), sub, rowLine("", "No", "Yes", "Installed"), rule,
          rowLine("GB01P102", "", "Deleted", ""), sub, rowLine("", "", "GB01", "General Box"),
          rowLine("", "", "", "Explicit Label"), rowLine("", "", "Yes", "Installed"), rowLine("", "", "", "Position"),
          corner}},
        // C2 is cabled on the new side only, C3 nowhere.
        {18,
         {{"CABLE",
           {{{"ID", "C1"}, {"Type", "MMJ"}, {"Length", "3"}, {"Loss A", "0.000"}, {"Loss B", "0.000"}},
            {{"ID", "C2"}, {"Type", "MMJ"}, {"Length", "10"}}},
           {{{"ID", "C1"}, {"Type", "MMJ"}, {"Length", "5"}, {"Loss A", "0.500"}, {"Loss B", "0.000"}},
            {{"ID", "C2"}, {"Type", "MMJ"}, {"Length", "10"}},
            {{"ID", "C3"}, {"Type", "SMJ"}, {"Length", "1"}}}},
          {"CONNECT",
           {{{"Source", "CHPID:P1.20"},
             {"Source Type", "CHPID"},
             {"Target", "PATCHPRT:CAB01P101"},
             {"Target Type", "PATCHPRT"},
             {"Cable ID", "C1"},
             {"Permanent", "No"}}},
           {{{"Source", "CHPID:P1.20"},
             {"Source Type", "CHPID"},
             {"Target", "PATCHPRT:CAB01P101"},
             {"Target Type", "PATCHPRT"},
             {"Cable ID", "C1"},
             {"Permanent", "No"}},
            {{"Source", "CHPID:P1.21"},
             {"Source Type", "CHPID"},
             {"Target", "PORT:61.05"},
             {"Target Type", "PORT"},
             {"Cable ID", "C2"},
             {"Permanent", "Yes"}}}}},
         {corner,
          rowLine("Cable", "New Data", "Old Data", "Description"),
          rule,
          rowLine("C1", "Modified", "Modified", ""),
          sub,
          rowLine("", "5", "3", "Length"),
          rowLine("", "0.500", "0.000", "dB Loss A"),
          rule,
          rowLine("C2", "Modified", "Modified", ""),
          sub,
          rowLine("", "used", "unused", "Used / Unused"),
          rowLine("", "CHPID:P1.21", "", "Source"),
          rowLine("", "CHPID", "", "Source Type"),
          rowLine("", "PORT:61.05", "", "Target"),
          rowLine("", "PORT", "", "Target Type"),
          rowLine("", "Yes", "", "Permanent"),
          rule,
          rowLine("C3", "Added", "", ""),
          sub,
          rowLine("", "SMJ", "", "Type"),
          rowLine("", "1", "", "Length"),
          rowLine("", "", "", "dB Loss A"),
          rowLine("", "", "", "dB Loss B"),
          rowLine("", "unused", "", "Used / Unused"),
          rowLine("", "", "", "Comment"),
          rowLine("", "", "", "Source"),
          rowLine("", "", "", "Source Type"),
          rowLine("", "", "", "Target"),
          rowLine("", "", "", "Target Type"),
          rowLine("", "", "", "Permanent"),
          corner}},
        // The port behind the converter is named after the CHPID that
        // feeds it on both sides, so the two connections pair up; the new
        // side cables it and its link loses more.
        {22,
         {{"CONNECT", {connectA, connectB}, {connectA, connectBCabled}},
          {"CABLE",
           {{{"ID", "C1"}, {"Type", "MMJ"}, {"Length", "3"}}},
           {{{"ID", "C1"}, {"Type", "MMJ"}, {"Length", "5"}},
            {{"ID", "C2"}, {"Type", "SMJ"}, {"Length", "2"}, {"Loss A", "0.000"}}}},
          {"LOGLINK",
           {{{"Target Unique Key", "K1"}, {"Transmit Loss", "1.250"}, {"Receive Loss", "0.750"}}},
           {{{"Target Unique Key", "K1"}, {"Transmit Loss", "1.500"}, {"Receive Loss", "0.750"}}}}},
         {corner, rowLine("Physical connections", "New Data", "Old Data", "Description"), rule,
          rowLine("CHPID:P1.10", "Modified", "Modified", ""), sub, rowLine("", "5", "3", "Length"),
          rowLine("", "1.500", "1.250", "Transmit Loss"), rule,
          "|" + cell("P->S #3.out <from CH", 20) + cell("Modified", 30) + cell("Modified", 30) + cell("", 22),
          "|" + cell("  PID:P1.10>", 20) + cell("", 30) + cell("", 30) + cell("", 22), sub,
          rowLine("", "C2", "", "Cable ID"), rowLine("", "SMJ", "", "Type"), rowLine("", "2", "", "Length"),
          rowLine("", "0.000", "", "Loss A"), rowLine("", "1.500", "1.250", "Transmit Loss"), corner}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        // The cases share one root folder, so the tables of the case before must go first;
        // otherwise a report could read rows that its own case doesn't list. On the first pass the
        // folders may not exist, which remove_all accepts.
        std::filesystem::remove_all(root() + "/old");
        std::filesystem::remove_all(root() + "/new");
        for (const Table& t : c.tables) {
            write("old", t.name, t.oldRows);
            write("new", t.name, t.newRows);
        }
        KComp_Report* ctx = run({c.report}, {0, 1, 4});
        EXPECT_STREQ(ctx->getReportStatus(c.report), "successfully written");
        EXPECT_EQ(comparetest::tableOf(ctx), c.expected);
        KComp_Delete(ctx);
    }
    EXPECT_EQ(traced(), std::vector<std::string>{});
}

// A controller of 2,000 channel interfaces folds them all into its cell,
// longer than any fixed buffer of 64 KiB would hold.
TEST_F(CompareFoldedReports, AControllerOfTwoThousandInterfacesFoldsThemAll)
{
    KComp_Report ctx(KCOMP_MODE_WINDOW);
    KComp_RecList controllers(nullptr);
    KComp_RecList interfaces(nullptr);
    // The row gives only the label; the "CCI" cell at index 1 starts empty and is the one the fold
    // must fill.
    fillList(controllers, "CONTRLLR", {"Label", "CCI"}, {{"DASD01"}});
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < 2000; ++i) {
        char name[64];
        // Each name is 7 + 25 + 4 = 36 characters long, which fits the 64 byte buffer. With the 5
        // of "FICON" that makes 41 per interface, or 82,000 for all 2,000 before any separators,
        // so the cell must exceed the 65,536 checked below.
        std::snprintf(name, sizeof name, "DASD01.interface-of-a-long-name-%04d", i);
        rows.push_back({name, "", "FICON"});
    }
    fillList(interfaces, "CCI", {"Interface name", "Unique Key", "Interface type"}, rows);
    // The rule ties the child's "Interface name" to the parent's "Label". With the form
    // NameAndType the folded list keeps the name as column 0 and the type as column 1; the "Unique
    // Key" that stands between them in the child table is left out.
    const KComp_Report::FoldRule cci{"cci.txt", "contrllr.txt",   KComp_FoldForm::NameAndType,
                                     "Label",   "Interface name", true};
    ASSERT_EQ(ctx.fold(5, controllers, 1, interfaces, cci, "new"), 0);
    const std::string value = controllers.getRecord(0)->getColumnValue(1);
    EXPECT_GT(value.size(), 65536u);
    // Reading the cell back proves that it is still a well-formed list and not merely long. The
    // count is asserted because the lines below fetch record 1999, the last one, where a cut-off
    // cell would show first.
    KComp_RecList folded(nullptr, value.c_str());
    ASSERT_EQ(folded.numRecords(), 2000u);
    EXPECT_STREQ(folded.getRecord(1999)->getColumnValue(0), "DASD01.interface-of-a-long-name-1999");
    EXPECT_STREQ(folded.getRecord(1999)->getColumnValue(1), "FICON");
    EXPECT_STREQ(folded.getColumnName(1), "Channel Interface Type");
}

// The child cell is parsed only when its row is reported. If that fails, the message takes the
// place of the child rows and the record goes on with its next column.
TEST_F(CompareFoldedReports, ACellOfABadChildListSaysSoAndTheRowsOtherColumnsStillAppear)
{
    // The report and both lists are given this writer's address. Declared first, it is destroyed
    // last and outlives them.
    KComp_WinWriter writer;
    KComp_Report ctx(KCOMP_MODE_WINDOW);
    ctx.setWriter(&writer);
    ctx.SetOption(0, 1);
    KComp_RecList oldList(&writer);
    KComp_RecList newList(&writer);
    // The old list has the columns but no rows, so C1 is an added record and each of its reported
    // columns is written, the bad cell among them. The bad cell stands before "Serial number" on
    // purpose: a record abandoned at the failure would lack the 13-1 line.
    fillList(oldList, "CONTRLLR", {"Label", "CCI", "Serial number"}, {});
    fillList(newList, "CONTRLLR", {"Label", "CCI", "Serial number"}, {{"C1", "\x02Interface name\x04\x02X", "13-1"}});
    // The report must know its columns before the comparison starts, since compareWith hands it
    // the rows to write as they are found.
    ASSERT_EQ(ctx.setReportColumns(5, oldList, {"Label", "CCI", "Serial number"}), 0);
    ASSERT_EQ(oldList.compareWith(newList, &ctx, KCOMP_COMPARE_ROWS), 0);
    const std::vector<std::string> lines = comparetest::reportLines(&ctx);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[3], "bad-format exception");
    EXPECT_EQ(lines[4], rowLine("", "13-1", "", "Serial number"));
    traced();
}

// Cables are matched to connections by "Cable ID". A connection without a cable ID is passed over,
// and a cable that no connection names is marked "unused" and keeps its other columns empty.
TEST_F(CompareFoldedReports, ACableTakesTheLastConnectionThatNamesItAndOneNamedByNoneIsUnused)
{
    KComp_Report ctx(KCOMP_MODE_WINDOW);
    KComp_RecList cables(nullptr);
    KComp_RecList connections(nullptr);
    // The IDs are given out of order; the result is expected sorted by ID, so callers can't rely
    // on the positions the cables had before the call.
    fillList(cables, "CABLE", {"ID", "Used / Unused", "Source", "Source Type", "Target", "Target Type", "Permanent"},
             {{"C2"}, {"C1"}, {"C3"}});
    // C1 is named twice. The later row, F to G, must win over A to B in every copied column,
    // "Permanent" included, so the values of two connections never mix in one cable.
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
    // The blanks after "unused" are the separators of the five empty columns from "Source" to
    // "Permanent".
    EXPECT_EQ(rows, (std::vector<std::string>{"C1 used F PORT G CU N", "C2 used H CHPID I CU Y", "C3 unused     "}));
    EXPECT_EQ(traced(), std::vector<std::string>{});
}

// The two calls fill different columns of the same rows: the first looks up "Cable ID" among the
// cables, the second "LOGLINK Target Unique Key" among the links. A key that isn't found is no
// error: C names cable C9 and link K9, both calls still return 0, and its columns stay empty.
TEST_F(CompareFoldedReports, AConnectionTakesItsCablesAttributesAndItsLinksLosses)
{
    KComp_Report ctx(KCOMP_MODE_WINDOW);
    KComp_RecList connections(nullptr);
    KComp_RecList cables(nullptr);
    KComp_RecList links(nullptr);
    // The list already has the columns to be filled, after the three that identify the connection
    // and its keys. The loop below starts at column 3 to compare just the filled ones.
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

// A converter's output is matched to the connection that ends at its input, and both ends get "
// <from ...>" with that connection's source. For a P->S port ".out" becomes ".in": "P->S #3.out"
// looks for "P->S #3.in" and finds CHPID:P1.10. For an S->P port ".in" is appended, so "S->P
// #4.out" looks for "S->P #4.out.in" and finds CHPID:P1.11.
TEST_F(CompareFoldedReports, ConverterPortsAreNamedAfterWhatFeedsThem)
{
    KComp_Report ctx(KCOMP_MODE_WINDOW);
    KComp_RecList connections(nullptr);
    // The feeding connection of #3 stands after the one it feeds, so the naming can't depend on
    // the order of the rows.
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
    // The unique key beside a renamed port takes the same suffix. The link key follows only in the
    // row where it equals the target's unique key, U4 with U4; U0 beside U8 stays as it is. The
    // rows come back ordered by source, not in the order they were given.
    EXPECT_EQ(
        rows,
        (std::vector<std::string>{
            "CHPID:P1.10|CHPID|U3|P->S #3.in <from CHPID:P1.10>|CONVERTR|U4 <from CHPID:P1.10>|U4 <from CHPID:P1.10>",
            "CHPID:P1.11|CHPID|U7|S->P #4.out.in <from CHPID:P1.11>|CONVERTR|U8 <from CHPID:P1.11>|U0",
            "P->S #3.out <from CHPID:P1.10>|CONVERTR|U1 <from CHPID:P1.10>|PORT:D1.05|PORT|U2|U9",
            "S->P #4.out <from CHPID:P1.11>|CONVERTR|U5 <from CHPID:P1.11>|CU:1000|CU|U6|",
        }));
}

// Runs all reports over one folder as both old and new side, through the C functions. Any row at
// all would mean that a report treats its two sides differently, for instance by folding or
// renaming only one of them.
TEST_F(CompareFoldedReports, TheSampleComparedWithItselfHasNoRowsInAnyReportOfTheWindowMode)
{
    const std::string folder = root() + "/sample";
    // An empty string means the export worked; otherwise the assertion prints the text returned
    // and ends the test before anything is compared.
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
    // A table without rows has three lines, the heading between two rulings, so 24 reports give
    // 72. A single stray record in any of them raises the count. The 24 is written out, so a
    // change of KCOMP_NUM_REPORTS needs a change here too.
    EXPECT_EQ(comparetest::tableOf(ctx).size(), 24u * 3);
    KComp_Delete(ctx);
    EXPECT_EQ(traced(), std::vector<std::string>{});
}

} // namespace
