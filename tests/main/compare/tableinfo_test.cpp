// The table catalogue as the compare knows the exported tables.
#include "main/compare/tableinfo.h"

#include <cstring>

#include "compare_fixture.h"

namespace {

using CompareTableInfo = comparetest::CompareTest;

// One expected catalogue entry. The compound key columns are compared as a whole list, so their
// order matters too, and a column without a display name of its own is expected to have "" there.
struct TableCase {
    const char* name;
    int32_t columns;
    uint8_t object;
    std::vector<int32_t> compoundKeys;
    // A few columns by index: name, flags and display name.
    std::vector<std::tuple<uint32_t, const char*, uint8_t, const char*>> spots;
};

// The cases stand in byte order of the table names, and the catalogue must have the same order,
// because both are walked with one index. A new table therefore has to go in at its sorted place
// in both.
TEST_F(CompareTableInfo, EveryTableHasThePlannedColumnsInByteOrderOfItsName)
{
    const TableCase cases[] = {
        {"CABINET", 28, 7, {}, {{0, "ID", 0, ""}, {5, "User field 1", 7, ""}, {25, "Container Type", 7, ""}}},
        {"CABLE", 6, 7, {}, {{3, "Loss A", 4, "dB Loss A"}, {4, "Loss B", 4, "dB Loss B"}, {5, "Comment", 4, ""}}},
        {"CCI",
         3,
         7,
         {0, 1},
         {{0, "Interface name", 0, "Channel Interface ID"}, {2, "Interface type", 4, "Channel Interface Type"}}},
        {"CDI", 2, 3, {0, 1}, {{0, "Interface name", 0, "Device Interface ID"}}},
        {"CHPID", 15, 4, {0, 1}, {{7, "Interface type", 4, ""}, {11, "HCA ID", 0, "HCA adapter ID"}}},
        {"CONNECT", 10, 7, {0, 2, 3, 5, 6}, {{3, "Target", 4, ""}, {9, "Permanent", 4, ""}}},
        {"CONTRLLR", 30, 4, {}, {{3, "UPKO control unit type", 0, ""}, {29, "User field 20", 4, ""}}},
        {"CONVERTR", 25, 7, {1}, {{2, "Type", 7, ""}, {24, "User field 20", 7, ""}}},
        {"CU", 6, 4, {}, {{5, "SSID", 4, ""}}},
        {"DEVICE", 6, 0, {1}, {{0, "ID-Suffix", 0, ""}, {4, "VOLSER", 0, ""}}},
        {"DIR", 26, 4, {}, {{5, "String Label", 0, ""}, {6, "User field 1", 4, ""}}},
        {"LOGLINK", 8, 7, {0, 2, 3, 5}, {{6, "Transmit Loss", 4, ""}, {7, "Receive Loss", 4, ""}}},
        {"PANEL", 6, 7, {0}, {{5, "Sequenced Row First", 7, ""}}},
        {"PART", 24, 4, {0}, {{3, "Usage", 0, ""}, {4, "User field 1", 4, ""}}},
        {"PATCHPRT", 6, 7, {1}, {{2, "Cabinet", 0, ""}, {3, "Explicit Label", 7, ""}}},
        {"PORT", 4, 4, {0, 1}, {{2, "Interface type", 4, ""}, {3, "Name", 0, ""}}},
        {"PROC",
         33,
         4,
         {},
         {{4, "Short name", 4, ""}, {12, "User field 1", 4, ""}, {32, "Local sysname", 0, "Local system name"}}},
        {"SI", 2, 3, {0, 1}, {{0, "Interface name", 0, "String Interface Name"}}},
        {"STRING", 26, 4, {}, {{1, "UPKO device type", 0, ""}, {25, "User field 20", 4, ""}}},
        {"TITLE", 4, 4, {}, {{0, "Title and Footnotes", 0, ""}, {3, "Footnote 2", 4, ""}}},
        {"TWILLINK", 10, 7, {}, {{0, "Source interface", 0, ""}, {9, "Link", 4, ""}}},
        {"UFINM", 2, 7, {}, {{1, "UFI Name", 4, ""}}},
        {"UNIT", 24, 4, {0}, {{1, "Serial number", 4, ""}, {23, "User field 20", 4, ""}}},
        {"XBAR",
         26,
         7,
         {5},
         {{1, "# of Channel Interfaces", 0, "# Channel Interfaces"},
          {2, "# of Control Unit Interfaces", 0, "# CU Interfaces"}}},
        {"XBARCFG", 33, 7, {}, {{1, "Row 1 Channel Int.", 4, ""}, {32, "Row 32 Channel Int.", 4, ""}}},
        {"XCI", 2, 3, {0, 1}, {{0, "Interface name", 0, "Channel Interface Name"}}},
        {"XCUI", 2, 3, {0, 1}, {{0, "Interface name", 0, "CU Interface Name"}}},
    };
    const std::vector<KComp_TableDesc>& tables = KComp_TableInfo::tables();
    // The sizes must agree before the loop, as a longer catalogue would run past the end of cases.
    ASSERT_EQ(tables.size(), std::size(cases));
    for (size_t i = 0; i < tables.size(); ++i) {
        const TableCase& c = cases[i];
        SCOPED_TRACE(c.name);
        const KComp_TableDesc* desc = KComp_TableInfo::findTable(c.name);
        // The addresses are compared: the lookup must return the catalogue's own entry, not a copy
        // or a neighbour.
        ASSERT_EQ(desc, &tables[i]);
        EXPECT_EQ(KComp_TableInfo::numColumns(*desc), c.columns);
        EXPECT_EQ(desc->pmrObjectStatus, c.object);
        EXPECT_EQ(desc->compoundKeyColumns, c.compoundKeys);
        for (const auto& [index, name, flags, display] : c.spots) {
            EXPECT_STREQ(desc->columns[index].name, name);
            EXPECT_EQ(desc->columns[index].pmrAttribStatus, flags);
            EXPECT_STREQ(desc->columns[index].displayName, display);
        }
        // Columns named "Row n ..." carry their own index.
        if (std::strcmp(c.name, "XBARCFG") == 0) {
            // Column 0 is no row column, so column n carries the text for row n, from "Row 1
            // Channel Int." up to row 32.
            for (uint32_t n = 1; n < 33; ++n)
                EXPECT_EQ(desc->columns[n].name, "Row " + std::to_string(n) + " Channel Int.");
        }
    }
    EXPECT_EQ(traced(), std::vector<std::string>{});
}

// "GeneralBox" is a second name for the cabinets: the description found under it still calls
// itself CABINET. It has no entry of its own in the catalogue.
TEST_F(CompareTableInfo, GeneralBoxFindsTheCabinetsAndNamesOutsideTheCatalogueFindNothingSilently)
{
    const KComp_TableDesc* box = KComp_TableInfo::findTable("GeneralBox");
    ASSERT_NE(box, nullptr);
    EXPECT_STREQ(box->name, "CABINET");
    // The remembered description does not answer for another name.
    EXPECT_STREQ(KComp_TableInfo::findTable("CABLE")->name, "CABLE");
    // The failing names fall at different places of the sorted catalogue: "AAA" before the first
    // entry, "ZZZ" after the last, "CABLEX" between CABLE and CCI. "proc" shows that case counts.
    EXPECT_EQ(KComp_TableInfo::findTable("AAA"), nullptr);
    EXPECT_EQ(KComp_TableInfo::findTable("ZZZ"), nullptr);
    EXPECT_EQ(KComp_TableInfo::findTable("CABLEX"), nullptr);
    EXPECT_EQ(KComp_TableInfo::findTable("proc"), nullptr);
    // The table lookup itself reports nothing. The messages of the column lookups are their own.
    EXPECT_EQ(traced(), std::vector<std::string>{});
}

// PROC has 33 columns, so 32 is the last valid index and 33 the first to be refused. The message
// names the valid range, which a change in the number of columns would alter.
TEST_F(CompareTableInfo, LookupsOfColumnsAnswerAndReportAsPlanned)
{
    EXPECT_STREQ(KComp_TableInfo::getColumnName("PROC", 32), "Local sysname");
    EXPECT_EQ(KComp_TableInfo::getColumnName("PROC", 33), nullptr);
    EXPECT_EQ(KComp_TableInfo::getColumnName("AAA", 0), nullptr);
    // Reading the trace also empties it: the check further down expects only the message that came
    // after this one.
    EXPECT_EQ(traced(), (std::vector<std::string>{
                            "KComp_TableInfo::getColumnName: table PROC: invalid column index 33, valid are 0..32",
                            "KComp_TableInfo::getColumnName: table name AAA not found",
                        }));

    // The start value 5 is neither an answer nor the failure value, so each later value shows that
    // the call really wrote it.
    int32_t index = 5;
    EXPECT_EQ(KComp_TableInfo::getColumnIndex("PROC", "Model", index), 0);
    EXPECT_EQ(index, 7);
    // "Local system name" is the display name of column 32, not its column name. The lookup
    // returns -1 and sets the index to 999999, so a caller that ignores the result holds an index
    // no table has.
    EXPECT_EQ(KComp_TableInfo::getColumnIndex("PROC", "Local system name", index), -1);
    EXPECT_EQ(index, 999999);
    EXPECT_EQ(KComp_TableInfo::getColumnIndex("ZZZ", "ID", index), -1);
    EXPECT_EQ(index, 999999);
    // Only the unknown table was reported. The unknown column of PROC failed without a message.
    EXPECT_EQ(traced(), std::vector<std::string>{"KComp_TableInfo::getColumnIndex: table name ZZZ not found"});

    // The compound key columns of CONNECT are 0, 2, 3, 5 and 6. So 4 lies between key columns, 7
    // just behind them, and -1 is no column; these three answer 0.
    const struct {
        int32_t column;
        int32_t compound;
    } keys[] = {{0, 1}, {2, 1}, {4, 0}, {6, 1}, {7, 0}, {-1, 0}};
    for (const auto& k : keys)
        EXPECT_EQ(KComp_TableInfo::hasCompoundKeys("CONNECT", k.column), k.compound) << k.column;
    // This number is separate from the size of the catalogue, which has 27 descriptions. A change
    // to one does not carry over to the other.
    EXPECT_EQ(KComp_TableInfo::numExportFiles(), 30);
}

// The two name lookups run in opposite directions: GetTableAttribName turns a display name into
// the column name, getColumnAttribName a column name into the display name. Where no separate
// display name exists, both hand back the name they were given.
TEST_F(CompareTableInfo, DisplayNamesAndResolutionFlagsAreLookedUpByTheirOwnNames)
{
    EXPECT_STREQ(KComp_TableInfo::GetTableAttribName("PROC", "Local system name"), "Local sysname");
    EXPECT_STREQ(KComp_TableInfo::GetTableAttribName("PROC", "Model"), "Model");
    // With an unknown table the given name comes back as well, so the caller still has a text to
    // show; the trace at the end has the message.
    EXPECT_STREQ(KComp_TableInfo::GetTableAttribName("AAA", "Model"), "Model");
    EXPECT_STREQ(KComp_TableInfo::getColumnAttribName("CABLE", "Loss A"), "dB Loss A");
    EXPECT_STREQ(KComp_TableInfo::getColumnAttribName("CABLE", "Length"), "Length");
    // Display names are not column names.
    EXPECT_EQ(KComp_TableInfo::getPmrAttribStatus("CABLE", "dB Loss A"), 0);
    // A status of 0 is ambiguous: an unknown column answers 0, and so do known ones whose flags
    // are 0, such as the ID of CABINET.
    EXPECT_EQ(KComp_TableInfo::getPmrAttribStatus("CABLE", "Loss A"), 4);
    EXPECT_EQ(KComp_TableInfo::getPmrAttribStatus("CABINET", "Description"), 7);
    EXPECT_EQ(KComp_TableInfo::getPmrObjectStatus("DEVICE"), 0);
    EXPECT_EQ(KComp_TableInfo::getPmrObjectStatus("CDI"), 3);
    EXPECT_EQ(traced(), std::vector<std::string>{"KComp_TableInfo::GetTableAttribName: table name AAA not found"});
}

} // namespace
