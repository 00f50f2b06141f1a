// The text report: the golden report of one table, wrapping cells, the
// column widths from the settings, and what the options and the user-field
// titles make of a row.
#include "main/compare/txtwriter.h"

#include "compare_fixture.h"
#include "main/compare/report.h"
#include "main/compare/winwriter.h"
#include "objs/obugb.h"
#include "objs/profile.h"
#include "plat/clock.h"
#include "plat/ini.h"
#include "support/fixed_zone.h"

namespace {

using CompareTextReport = comparetest::CompareTest;
using comparetest::fillList;

// 2024-05-01 10:00:00 UTC.
constexpr int64_t kNow = 1714557600000;

// Runs the whole compare through the KComp_ functions on two directories of exported files and
// compares the text with a stored report. Any change of layout, wording or line ends shows here
// and needs the golden files to change with it.
TEST_F(CompareTextReport, TheUserFieldNameReportIsTheGoldenTextByteForByte)
{
    const struct {
        const char* golden;
        std::vector<int32_t> options;
    } cases[] = {{"ufinm-all.txt", {0, 1, 2, 3, 4, 5}}, {"ufinm-added-deleted.txt", {0, 1}}};
    // Zone and wall clock are pinned before the first report is made, so that a time taken from
    // them comes out the same on every machine and every run.
    kwbtest::FixedZone zone("UTC0");
    plat_setVirtualWallClock(kNow);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        KComp_Report* ctx = KComp_New(KCOMP_MODE_WINDOW);
        ASSERT_NE(ctx, nullptr);
        KComp_SetOldConfigName(ctx, "old");
        KComp_SetNewConfigName(ctx, "new");
        KComp_SetOldConfigTime(ctx, "Mon 2024-04-29 08:15:00 (day-of-year=120)");
        KComp_SetNewConfigTime(ctx, "Tue 2024-04-30 09:30:00 (day-of-year=121)");
        // The report number 21 is also the zero-based place of UFINM in the table catalogue. The
        // other tests here pass the same number along with UFINM lists.
        KComp_SelectReport(ctx, 21);
        for (int32_t option : c.options)
            KComp_SetOption(ctx, option, 1);
        void* result = nullptr;
        EXPECT_EQ(KComp_Compare(ctx, dataFile("ufinm\\old").c_str(), dataFile("ufinm\\new").c_str(), &result), 0);
        // The result handed back is the writer's own output object, so it is compared by address.
        EXPECT_EQ(result, ctx->getWriter()->getOutput());
        EXPECT_EQ(comparetest::reportText(ctx), readFile(dataFile(c.golden)));
        // Each round has its own report object, so the options of the first case cannot carry over
        // into the second.
        KComp_Delete(ctx);
    }
    EXPECT_EQ(traced(), std::vector<std::string>{});
}

// A window report of one pair of lists whose compared columns are all but
// the key.
class OneTable {
public:
    // The report gets a pointer to the member writer, which is already built at this point because
    // it is declared first.
    OneTable() : ctx(KCOMP_MODE_WINDOW), oldList(nullptr), newList(nullptr) { ctx.setWriter(&writer); }
    // Fills and sorts both lists, selects the columns and options, then compares. It has to return
    // void for the ASSERT macros, and a failing one leaves only this method: the calling test goes
    // on and sees it as missing lines.
    void compare(const std::vector<std::string>& oldColumns, const std::vector<std::vector<std::string>>& oldRows,
                 const std::vector<std::string>& newColumns, const std::vector<std::vector<std::string>>& newRows,
                 std::vector<int32_t> options)
    {
        fillList(oldList, "UFINM", oldColumns, oldRows);
        fillList(newList, "UFINM", newColumns, newRows);
        // Both lists are put in key order before they are compared, so the rows of a case need not
        // be given sorted.
        oldList.sortByKey();
        newList.sortByKey();
        // The pointers are taken from oldList, which as a member outlives this call. Columns found
        // only in the new list are not selected.
        std::vector<const char*> names;
        for (uint32_t i = 0; i < oldList.numColumns(); ++i)
            names.push_back(oldList.getColumnName(i));
        ASSERT_EQ(ctx.setReportColumns(21, oldList, names), 0);
        for (int32_t option : options)
            ctx.SetOption(option, 1);
        ASSERT_EQ(oldList.compareWith(newList, &ctx, KCOMP_COMPARE_ROWS), 0);
    }
    std::vector<std::string> lines() { return comparetest::reportLines(&ctx); }

    // The order of the members matters: they are destroyed from the last to the first, so the
    // lists and the report go before the writer that the report points to.
    KComp_WinWriter writer;
    KComp_Report ctx;
    KComp_RecList oldList;
    KComp_RecList newList;
};

// The first line of a cell holds 30 characters. Each further line loses two to the continuation
// indent and holds 28, so 70 characters split into 30, 28 and 12.
TEST_F(CompareTextReport, ALongCellWrapsWithTheContinuationIndentAndEachColumnKeepsItsOwnRest)
{
    const std::string seventy = std::string(30, 'a') + std::string(28, 'b') + std::string(12, 'c');
    OneTable added;
    added.compare({"ID", "UFI Name"}, {}, {"ID", "UFI Name"}, {{"K", seventy}}, {0});
    const std::string blank20(22, ' ');
    // The rule of 113 dashes comes from cells of 20, 30, 30 and 22 characters with a blank on
    // either side, 110 in all, plus the three inner bars. The shorter rule leaves out the key
    // cell: 32 + 32 + 24 + 2 = 90.
    EXPECT_EQ(added.lines(), (std::vector<std::string>{
                                 "|" + std::string(113, '-') + "|",
                                 "| K                    | Added                          |                            "
                                 "    |                        |",
                                 "|                      |" + std::string(90, '-') + "|",
                                 "|                      | " + std::string(30, 'a') +
                                     " |                                | UFI Name               |",
                                 "|                      |   " + std::string(28, 'b') +
                                     " |                                |                        |",
                                 "|                      |   " + std::string(12, 'c') + std::string(16, ' ') +
                                     " |                                |                        |",
                             }));

    // The old text has 40 characters and the new one 59, so they need two and three lines. A
    // shared wrap position would lose or repeat text in one of the two.
    const std::string fortyOld = std::string(30, 'o') + std::string(10, 'p');
    const std::string fortyNew = std::string(30, 'n') + std::string(28, 'm') + "z";
    OneTable both;
    both.compare({"ID", "UFI Name"}, {{"K", fortyOld}}, {"ID", "UFI Name"}, {{"K", fortyNew}}, {4});
    const std::vector<std::string> lines = both.lines();
    // Rule, key line and rule come first, then three lines for the longer cell. The lines are
    // indexed below, hence the fatal check.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[3], "|                      | " + std::string(30, 'n') + " | " + std::string(30, 'o') +
                            " | UFI Name               |");
    EXPECT_EQ(lines[4], "|                      |   " + std::string(28, 'm') + " |   " + std::string(10, 'p') +
                            std::string(18, ' ') + " |                        |");
    // The old text is used up by now: its cell is plain blanks across the full 32 characters,
    // while the new text goes on after its indent.
    EXPECT_EQ(lines[5], "|                      |   z" + std::string(27, ' ') + " |" + std::string(32, ' ') +
                            "|                        |");
}

// A column must be at least one character wider than the continuation indent, or a wrapped line
// would have no room for text. With the default indent of 2 a width of 2 becomes 3; with an indent
// of 25 the columns of 20 and 22 become 26, while those of 30 pass.
TEST_F(CompareTextReport, ATooNarrowColumnIsReportedAndWidenedAndANegativeIndentIsNone)
{
    const struct {
        const char* key;
        const char* value;
        size_t column;
        int32_t width;
        int32_t indent;
        std::vector<std::string> messages;
    } cases[] = {
        {"kcomp_cwidth1", "2", 1, 3, 2, {"KComp_TxtWriter::KComp_TxtWriter: width for output column 1 too small: 2"}},
        {"kcomp_cwidth3", "2000", 3, 2000, 2, {}},
        {"kcomp_cntindent", "-5", 0, 20, 0, {}},
        {"kcomp_cntindent",
         "25",
         0,
         26,
         25,
         {"KComp_TxtWriter::KComp_TxtWriter: width for output column 0 too small: 20",
          "KComp_TxtWriter::KComp_TxtWriter: width for output column 3 too small: 22"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        // The setting has to be written before the writer is constructed, because the constructor
        // reads it and issues the messages.
        WritePrivateProfileString(PROFILE_TRACE_SECTION, c.key, c.value, getProfileName());
        KComp_WinWriter writer;
        EXPECT_EQ(writer.width(c.column), c.width);
        EXPECT_EQ(writer.contIndent(), c.indent);
        EXPECT_EQ(traced(), c.messages);
        // Deleting the key lets the next case start from the defaults again; otherwise the narrow
        // width would add its message there.
        WritePrivateProfileString(PROFILE_TRACE_SECTION, c.key, nullptr, getProfileName());
    }
}

// Row K differs in its footnote only and row U not at all. Option 4 writes modified rows and 5
// adds their equal columns; 2 writes unchanged rows and 3 adds their columns. An equal column
// shows its value once, with "(same)" in place of the old one.
TEST_F(CompareTextReport, TheOptionsDecideWhichColumnsOfAPairAreWritten)
{
    const std::vector<std::string> columns = {"ID", "Title", "Footnote"};
    const std::vector<std::vector<std::string>> oldRows = {{"K", "same", "old"}, {"U", "u", "u"}};
    const std::vector<std::vector<std::string>> newRows = {{"K", "same", "new"}, {"U", "u", "u"}};
    const struct {
        std::vector<int32_t> options;
        std::vector<std::string> cells;
    } cases[] = {
        {{4}, {"K Modified Modified", "new old Footnote"}},
        {{4, 5}, {"K Modified Modified", "same (same) Title", "new old Footnote"}},
        {{2}, {"U Unchanged Unchanged"}},
        {{2, 3}, {"U Unchanged Unchanged", "u (same) Title", "u (same) Footnote"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.options));
        OneTable table;
        table.compare(columns, oldRows, columns, newRows, c.options);
        // The cells of the table lines, without rules.
        std::vector<std::string> cells;
        for (const std::string& line : table.lines()) {
            if (line.find("---") != std::string::npos)
                continue;
            std::string words;
            // Starts behind the leading bar and takes the text up to each next bar. Cells are
            // trimmed and joined with one blank, and empty ones drop out, so the key line of K
            // becomes "K Modified Modified".
            for (size_t at = 1, end; (end = line.find('|', at)) != std::string::npos; at = end + 1) {
                const std::string piece = line.substr(at, end - at);
                const size_t first = piece.find_first_not_of(' ');
                // A cell of blanks only has no first character; without this check substr would be
                // called with npos and throw.
                if (first != std::string::npos)
                    words += (words.empty() ? "" : " ") + piece.substr(first, piece.find_last_not_of(' ') - first + 1);
            }
            cells.push_back(words);
        }
        EXPECT_EQ(cells, c.cells);
    }
}

// The part before the equals sign identifies the user field, so the two columns are still taken as
// a pair although their titles differ. Values and titles both come in the order new, then old:
// "Ann" before "Anna" and "Owner" before "Eigner".
TEST_F(CompareTextReport, AUserFieldWhoseTitlesDifferIsLabelledWithTheNewThenTheOldTitle)
{
    OneTable table;
    table.compare({"ID", "ufi01=Eigner"}, {{"P1", "Anna"}}, {"ID", "ufi01=Owner"}, {{"P1", "Ann"}}, {4});
    const std::vector<std::string> lines = table.lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[3], "|                      | Ann                            | Anna                           | "
                        "Owner / Eigner         |");
}

// Each line is written with 1001 characters but stored with 1002, since "\n" becomes "\r\n". The
// whole report is 3,006,000 bytes, so the buffer has to grow many times.
TEST_F(CompareTextReport, TheWindowWritersBufferGrowsToHoldTheWholeReport)
{
    KComp_WinWriter writer;
    const std::string line = std::string(1000, 'x') + "\n";
    for (int i = 0; i < 3000; ++i)
        writer.write(line);
    OBUGB* text = static_cast<OBUGB*>(writer.getOutput());
    EXPECT_EQ(obuGbLength(text), 3000u * 1002u);
    // Looks at the last line, which begins at 2999 * 1002. An offset that slipped during growth or
    // line end conversion would show here.
    EXPECT_EQ(std::string(obuGbFirst(text) + 2999 * 1002, 1002), std::string(1000, 'x') + "\r\n");
}

} // namespace
