// The reader of exported table files: the fixtures of data/, long lines,
// read failures at every call, and the bundled sample's whole export.
#include "main/compare/expfile.h"

#include <filesystem>
#include <fstream>

#include "compare_fixture.h"
#include "main/compare/tableinfo.h"
#include "plat/fault.h"

namespace {

using CompareReader = comparetest::CompareTest;

std::string replaceFile(std::string text, const std::string& file)
{
    const std::string mark = "<file>";
    for (size_t at; (at = text.find(mark)) != std::string::npos;)
        text.replace(at, mark.size(), file);
    return text;
}

// Copies the list into plain strings in its own order, one entry per column of the table, so a
// whole result can be compared at once. An empty list gives no rows.
std::vector<std::vector<std::string>> rowsOf(const KComp_RecList& list)
{
    std::vector<std::vector<std::string>> rows;
    for (uint32_t i = 0; i < list.numRecords(); ++i) {
        std::vector<std::string> values;
        for (uint32_t c = 0; c < list.numColumns(); ++c)
            values.push_back(list.getRecord(i)->getColumnValue(c));
        rows.push_back(values);
    }
    return rows;
}

// Runs each fixture through open, read and close, and checks the result, the traced messages and
// the rows together. A failed read must still leave the rows it took in before the bad line.
TEST_F(CompareReader, EachFixtureReadsToItsRowsOrFailsWithItsMessages)
{
    const struct {
        const char* file;
        int32_t result;
        std::vector<std::string> messages;
        std::vector<std::vector<std::string>> rows;
    } cases[] = {
        {"badheader.txt",
         -1,
         {"KComp_ExpFileReader::readhdr: <file>: expected column-0 name = ID, actual = Name",
          "KComp_ExpFileReader::readhdr: missing header line in exported file?"},
         {}},
        {"othertable.txt",
         -1,
         {"error on line 3 of file <file>: expected table name UFINM, found PROC"},
         {{"ufi01", "Location"}}},
        {"quotes.txt", 0, {}, {{"ufi01", "a\"b\"c"}, {"ufi02", ""}}},
        {"unquotedempty.txt",
         -1,
         {"error on line 3 of file <file>: expected field separator \",\", found \"\"y\"\""},
         {{"ufi01", "x"}}},
        {"number.txt", 0, {}, {{"ufi01", "12.5"}}},
        {"letters.txt", -1, {"error on line 2 of file <file>: expected field separator \",\", found \".\""}, {}},
        {"skipped.txt", 0, {}, {{"ufi01", ""}, {"ufi02", "Floor"}}},
        {"extra.txt",
         0,
         {"KComp_Record::setColumnValue: index 2 out of bounds, number of columns is 2",
          "KComp_Record::setColumnValue: index 3 out of bounds, number of columns is 2"},
         {{"ufi01", "Location"}}},
        // Was the end of the file: the rest of the table lost and the
        // report "successfully written". Now a read error.
        {"missingquote.txt", -1, {"missing closing quote on line 3 of file <file>"}, {{"ufi01", "Location"}}},
        {"lfonly.txt", 0, {}, {{"ufi01", "Location"}, {"ufi02", "Floor"}}},
        {"none.txt", -1, {"can't open <file>"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = dataFile(c.file);
        KComp_ExpFileReader reader(nullptr);
        const int32_t opened = reader.open(path.c_str());
        // read runs only after a successful open; otherwise open's own result is compared, as for
        // none.txt. The close below must give 0 in that case as well.
        EXPECT_EQ(opened == 0 ? reader.read() : opened, c.result);
        std::vector<std::string> messages;
        for (const std::string& m : c.messages)
            messages.push_back(replaceFile(m, path));
        // Each case expects its own messages alone, which works because traced() hands over what
        // has gathered since it was last called.
        EXPECT_EQ(traced(), messages);
        EXPECT_EQ(rowsOf(reader), c.rows);
        EXPECT_EQ(reader.close(), 0);
    }
}

// Checks the order of the rows, the refusal of a search by a column the list is not sorted by, and
// the compound flag, which depends on the table: CU's ID is without it, while CHPID's ID and key
// carry it.
TEST_F(CompareReader, RowsComeInKeyOrderWithEqualKeysInFileOrderAndCompoundKeysMarked)
{
    KComp_ExpFileReader reader(nullptr);
    ASSERT_EQ(reader.open(dataFile("equalkeys.txt").c_str()), 0);
    ASSERT_EQ(reader.read(), 0);
    std::vector<std::string> order;
    for (const auto& row : rowsOf(reader))
        order.push_back(row[0] + " " + row[3]);
    EXPECT_EQ(order, (std::vector<std::string>{"10 zeroth", "1000 first", "2000 second", "2000 third"}));
    EXPECT_STREQ(reader.getTableName(), "CU");
    // The length is that of the longest value in the column: "zeroth" and "second" have 6
    // characters, "first" and "third" have 5.
    EXPECT_EQ(reader.capColumnLength(3), 6);
    EXPECT_EQ(reader.getColumnFlags(0, KCOMP_COL_COMPOUND), 0);
    uint32_t index = 0;
    // The rows happen to stand in ascending ID order here, but find still refuses with -1 and a
    // message.
    EXPECT_EQ(reader.find(0, "1000", index), -1);
    EXPECT_EQ(traced(), std::vector<std::string>{"record list (CU) is not sorted by column \"ID\""});

    KComp_ExpFileReader chpids(nullptr);
    writeFile(root() + "/chpid.txt", "CHPID,\"ID\",\"Unique Key\",\"Description\"\r\nCHPID,\"P1.10\",\"K1\",\"\"\r\n");
    ASSERT_EQ(chpids.open((root() + "/chpid.txt").c_str()), 0);
    ASSERT_EQ(chpids.read(), 0);
    // Column numbers leave out the leading table name, so 0 is "ID", 1 is "Unique Key" and 2 is
    // "Description".
    EXPECT_EQ(chpids.getColumnFlags(0, KCOMP_COL_COMPOUND), 1);
    EXPECT_EQ(chpids.getColumnFlags(1, KCOMP_COL_COMPOUND), 1);
    EXPECT_EQ(chpids.getColumnFlags(2, KCOMP_COL_COMPOUND), 0);
}

// Tries lengths on both sides of the limit: 16381 characters are read whole, 16382 are an error.
// The line end is not counted, as CR LF is added after the line is measured.
TEST_F(CompareReader, LinesAreReadWholeUpToTheTableImportsLimit)
{
    const struct {
        size_t length;
        int32_t result;
        size_t rows;
    } cases[] = {{5000, 0, 2}, {16381, 0, 2}, {16382, -1, 0}, {16384, -1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string head = "UFINM,\"ufi02\",\"";
        // The head takes 15 characters and the closing quote one, so a length of 5000 leaves 4984
        // for the value.
        const std::string line = head + std::string(c.length - head.size() - 1, 'x') + "\"";
        ASSERT_EQ(line.size(), c.length);
        const std::string path = root() + "/long.txt";
        writeFile(path,
                  "UFINM,\"ID\",\"UFI Name\"\r\nUFINM,\"ufi01\",\"a\"\r\n" + line + "\r\nUFINM,\"ufi03\",\"b\"\r\n");
        KComp_ExpFileReader reader(nullptr);
        ASSERT_EQ(reader.open(path.c_str()), 0);
        EXPECT_EQ(reader.read(), c.result);
        if (c.result == 0) {
            EXPECT_EQ(traced(), std::vector<std::string>{});
            ASSERT_EQ(reader.numRecords(), 3u);
            // The long value must arrive uncut, which the column's greatest length shows without
            // comparing the text.
            EXPECT_EQ(reader.capColumnLength(1), static_cast<int64_t>(c.length - head.size() - 1));
        } else {
            EXPECT_EQ(traced(), std::vector<std::string>{"error on line 3 of file " + path +
                                                         ": a line holds at most 16381 characters"});
            EXPECT_EQ(reader.numRecords(), 1u);
        }
    }
}

// A first pass without failures counts the read calls; then the file is read once for each of
// them, with that call made to fail.
TEST_F(CompareReader, AReadFailureAtEveryCallIsAnErrorAndLeavesNothingOpen)
{
    // Lines longer than the stream's buffer: a read call for each of them.
    std::string text = "UFINM,\"ID\",\"UFI Name\"\r\n";
    for (int i = 1; i < 40; ++i)
        text +=
            "UFINM,\"ufi" + std::to_string(i) + "\",\"" + std::string(9000, 'a' + static_cast<char>(i % 26)) + "\"\r\n";
    const std::string path = root() + "/forty.txt";
    writeFile(path, text);
    // Number 0 arms no failure, so the pass below succeeds and its calls are merely counted.
    plat_failFileCall(PlatFileCall::Read, 0, 0);
    {
        KComp_ExpFileReader reader(nullptr);
        ASSERT_EQ(reader.open(path.c_str()), 0);
        ASSERT_EQ(reader.read(), 0);
        ASSERT_EQ(reader.numRecords(), 39u);
    }
    // Taken after the block has destroyed the reader, so the count covers its whole life.
    const uint32_t calls = plat_fileCallCount(PlatFileCall::Read);
    // The header and 39 rows make 40 lines; fewer calls would mean the loop below misses failures
    // between lines.
    EXPECT_GE(calls, 40u);
    // Drops whatever the counting pass traced, so the first failing pass sees only its own
    // messages.
    traced();
    for (uint32_t n = 1; n <= calls; ++n) {
        SCOPED_TRACE(n);
        plat_failFileCall(PlatFileCall::Read, n, ERROR_WRITE_FAULT);
        KComp_ExpFileReader reader(nullptr);
        ASSERT_EQ(reader.open(path.c_str()), 0);
        // Holds up to the last counted call: a failed read must not pass for the end of the file.
        EXPECT_EQ(reader.read(), -1);
        const std::vector<std::string> messages = traced();
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.front(), "error reading file " + path);
    }
    // Disarms the failure, which is set outside the reader and would outlive this test.
    plat_failFileCall(PlatFileCall::Read, 0, 0);
}

// Compares each exported file with an independent count of its lines, and checks that its records
// come in key order.
TEST_F(CompareReader, EveryTableOfTheSamplesExportIsReadUnderItsLowerCaseName)
{
    const std::string folder = root() + "/new";
    ASSERT_EQ(comparetest::exportSample(folder), "");
    size_t files = 0;
    size_t lines = 0;
    std::vector<std::string> unknown;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        std::ifstream in(entry.path(), std::ios::binary);
        size_t dataLines = 0;
        // Counts blank lines in the total but not as data.
        for (std::string line; std::getline(in, line); ++lines)
            dataLines += line.empty() ? 0 : 1;
        // The header is a line but not a record.
        --dataLines;
        ++files;
        // Keeps the case of the exported name, which the table lookup and the name check use; only
        // the path to open is lowered.
        std::string table = name.substr(0, name.find('.'));
        std::string lower = name;
        for (char& ch : lower)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        SCOPED_TRACE(name);
        KComp_ExpFileReader reader(nullptr);
        // The compare names its files as the system did: folder, backslash, lower case.
        ASSERT_EQ(reader.open((folder + "\\" + lower).c_str()), 0);
        if (KComp_TableInfo::findTable(table.c_str()) == nullptr) {
            // Exported for the import only: the compare has no such table.
            EXPECT_EQ(reader.read(), -1);
            // Also empties the trace, so the next file starts without these messages.
            EXPECT_FALSE(traced().empty());
            unknown.push_back(table);
            continue;
        }
        EXPECT_EQ(reader.read(), 0);
        EXPECT_EQ(traced(), std::vector<std::string>{});
        EXPECT_STREQ(reader.getTableName(), table.c_str());
        EXPECT_EQ(reader.numRecords(), dataLines);
        // Starting at 1 skips lists of one record or none; equal neighbours are allowed.
        for (uint32_t i = 1; i < reader.numRecords(); ++i)
            ASSERT_LE(reader.getRecord(i - 1)->compareKey(*reader.getRecord(i)), 0);
    }
    EXPECT_EQ(files, 30u);
    EXPECT_EQ(lines, 3745u);
    // A directory is listed in no fixed order, so the names are sorted before they are compared.
    std::sort(unknown.begin(), unknown.end());
    EXPECT_EQ(unknown, (std::vector<std::string>{"CUCHPID", "DEVCU", "DEVIMAGE"}));
}

} // namespace
