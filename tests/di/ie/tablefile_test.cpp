/*
 * Checks the way from the bytes of a table file to stored records and listed messages. Most tests
 * write files under C:\in, capture their names, run CreateTablesFromInput and then compare its
 * result, the records taken from the table stores and the entries of the message list. The column
 * tests go in lower down, by making one line current and calling ieReadField on it. The records,
 * messages, file names, options and armed file faults are shared by the whole process, so the
 * fixture clears them around each test, and tests with several cases end and begin the import
 * between them. The last group reads the same files on one thread and on several and expects the
 * same outcome down to the record bytes.
 */
#include "di/iefile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "di/fields.h"
#include "di/ieerrmgr.h"
#include "di/iefiles.h"
#include "di/ieimport.h"
#include "di/ieoptions.h"
#include "di/traccess.h"
#include "di_fixture.h"
#include "ierecords.h"
#include "objs/objs.h"
#include "objs/oglobals.h"
#include "objs/profile.h"
#include "objs/status.h"
#include "plat/controls.h"
#include "plat/fault.h"
#include "plat/root.h"
#include "support/host_model.h"
#include "support/test_window.h"

namespace {

// Builds the list that IECaptureFileNames takes: each name ends with a zero and one more zero ends
// the list. {"C:\in", "T.txt"} becomes C:\in, zero, T.txt, zero, zero, the folder first. A single
// name can be a full path instead.
std::string selectionOf(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += name + '\0';
    return text + '\0';
}

// The message part of an entry, after its file and line.
struct Entry {
    // The entry's first eight characters, such as QAV0250E.
    std::string number;
    int line;
    std::string text;
    // Lets whole lists of entries be compared at once, so a message too many fails a test as well
    // as a wrong one.
    bool operator==(const Entry&) const = default;
};

// Makes a failed comparison print readable entries. The test library finds it through the
// argument's type, so it has to stay in the namespace of Entry.
std::ostream& operator<<(std::ostream& out, const Entry& e)
{
    return out << e.number << " line " << e.line << ": " << e.text;
}

// A name the catalogue lacks fails the test here, but the negative index is still returned: the
// ASSERT macros cannot be used in a function that returns a value.
int32_t fieldIndex(const char* table, const char* field)
{
    const int32_t index = ieFindField(table, field);
    EXPECT_GE(index, 0) << table << " " << field;
    return index;
}

// Gives each test an empty import to read into. Its helpers write and capture files, run the
// import, and take the message list apart.
class TableFiles : public kwbtest::DiTest {
protected:
    void SetUp() override
    {
        kwbtest::DiTest::SetUp();
        // Some tests leave a tab as the delimiter, so the options are forgotten before and after
        // each test.
        ieForgetOptions();
        ImportInit();
        resetFaults();
    }
    void TearDown() override
    {
        // Faults go first, so that one still armed cannot strike during the rest of the cleaning
        // up.
        resetFaults();
        ImportTerm();
        ieResetFileNames();
        ieForgetOptions();
        kwbtest::DiTest::TearDown();
    }
    // Arms the fault of each kind at call number 0, which stands for none. A test that uses a
    // further kind of call needs that kind in this list too.
    static void resetFaults()
    {
        for (PlatFileCall kind : {PlatFileCall::Read, PlatFileCall::Open, PlatFileCall::Close, PlatFileCall::Create})
            plat_failFileCall(kind, 0, 0);
    }

    // Writes the files (name, bytes) into C:\in and captures them.
    void files(const std::vector<std::pair<std::string, std::string>>& contents)
    {
        // The folder comes first in the selection, then the bare names in the order given, which
        // is the order the import counts files in. The ASSERTs leave just this helper, so the
        // calling test goes on after a failure.
        std::vector<std::string> names{"C:\\in"};
        for (const auto& [name, bytes] : contents) {
            std::string host;
            ASSERT_TRUE(plat_mapPath(("C:\\in\\" + name).c_str(), host));
            std::filesystem::create_directories(std::filesystem::path(host).parent_path());
            // Binary mode keeps line ends exactly as the test wrote them. The stream is a
            // temporary, so the file is closed, and its bytes written out, before the next
            // statement.
            std::ofstream(host, std::ios::binary) << bytes;
            names.push_back(name);
        }
        ASSERT_EQ(IECaptureFileNames(selectionOf(names).c_str()), 1);
    }
    // Reads one file, T.txt, which each call writes anew. The tests here expect 2 when the import
    // was terminated, 1 when the last record of a file was refused, and 0 otherwise.
    int32_t import(const std::string& bytes, OCL filter = nullptr)
    {
        files({{"T.txt", bytes}});
        return CreateTablesFromInput(filter);
    }
    // A line made current in a captured file, for the column reader.
    void line(const std::string& text)
    {
        // Just the first call of a test needs to write the empty file. Nothing is cleared between
        // calls, so messages pile up and the column tests look at the last one.
        if (ieCountFileNames() == 0)
            files({{"T.txt", ""}});
        ieSetLine(text.c_str());
    }

    // Takes each entry apart by its " line #" mark, which is seven characters long: the line
    // number is read from the six characters after it, and the text begins two past the next ": ".
    // The search for that starts at the mark, so nothing in the file name before it can be taken
    // for it.
    static std::vector<Entry> entries()
    {
        std::vector<Entry> out;
        for (int32_t i = 0; i < ieErrMgr_count(); ++i) {
            const std::string entry = ieErrMgr_entry(i);
            const size_t hash = entry.find(" line #");
            const size_t colon = entry.find(": ", hash);
            out.push_back({entry.substr(0, 8), std::stoi(entry.substr(hash + 7, 6)), entry.substr(colon + 2)});
        }
        return out;
    }
    // The messages without number and line, for tests where the wording is what counts.
    static std::vector<std::string> texts()
    {
        std::vector<std::string> out;
        for (const Entry& e : entries())
            out.push_back(e.text);
        return out;
    }
    static ieTableRecord* record(int32_t table, int32_t index) { return tmgr_getRecord(table, index); }
};

// ---- Columns

struct ColumnCase {
    // One line as the column reader gets it, and either the columns it should give or the refusal
    // it should list.
    const char* line;
    std::vector<std::string> values; // empty: refused with `message`
    const char* message;
};

TEST_F(TableFiles, ColumnsAreSplitUnquotedAndTrimmed)
{
    // One character more than a column may hold.
    const std::string longColumn(256, 'x');
    // Quotes of either kind may enclose a column, and a doubled one stands for itself. White space
    // around a column goes, but the control character 1A stays. A delimiter at the very end opens
    // no further column: "  abc  ," gives one. Between two delimiters an empty column is read.
    const std::vector<ColumnCase> cases = {
        {"\"a\"\"b\"", {"a\"b"}, nullptr},
        {"'it''s'", {"it's"}, nullptr},
        {"'x,y',z", {"x,y", "z"}, nullptr},
        {"\"ab\"   ,next", {"ab", "next"}, nullptr},
        {"  abc  ,", {"abc"}, nullptr},
        {"a,,b", {"a", "", "b"}, nullptr},
        {"\x1A\r,b", {"\x1A", "b"}, nullptr},
        {"\"ab\"x", {}, "Column 2, beginning with 'ab', has extra input following the closing quote."},
        {"\"ab\"xy z,c", {}, "Column 2, beginning with 'ab', has extra input following the closing quote."},
        {"\"ab", {}, "Column 2, beginning with 'ab', is missing the correct closing quote."},
        {"'a\"b", {}, "Column 2, beginning with 'a\"b', is missing the correct closing quote."},
    };
    for (const ColumnCase& c : cases) {
        SCOPED_TRACE(c.line);
        line(c.line);
        std::vector<std::string> read;
        char buffer[IE_COLUMN_BUFFER];
        int32_t ok = 1;
        // Reads until the line is used up or a column is refused. Numbering starts at 2 because
        // column 1 of a real line is the table name, and the expected messages say "Column 2".
        while (!ieAtEndOfLine() && ok) {
            ok = ieReadField(buffer, sizeof buffer, 2 + static_cast<int32_t>(read.size()), 0, 1);
            if (ok)
                read.push_back(buffer);
        }
        if (c.message == nullptr) {
            EXPECT_TRUE(ok);
            EXPECT_EQ(read, c.values);
        } else {
            EXPECT_FALSE(ok);
            ASSERT_FALSE(texts().empty());
            EXPECT_EQ(texts().back(), std::string("Record not processed. ") + c.message);
        }
    }
    // The same limit in a later column: three short columns pass, and the fourth is refused under
    // its own number.
    line("a,b,c," + longColumn);
    char buffer[IE_COLUMN_BUFFER];
    for (int32_t column = 1; column <= 3; ++column)
        ASSERT_TRUE(ieReadField(buffer, sizeof buffer, column, 0, 1));
    EXPECT_FALSE(ieReadField(buffer, sizeof buffer, 4, 0, 1));
    // The message shortens a long text in its middle, so its start and its end are compared
    // separately.
    EXPECT_EQ(texts().back().rfind("Record not processed. Column 4, beginning with '", 0), 0u) << texts().back();
    EXPECT_TRUE(texts().back().ends_with(" contains more than 255 characters.")) << texts().back();
}

// A column reads up to 255 characters, a doubled quote counting as the one
// it stands for; a longer one is refused, its message showing the first 255
// (cut short in the middle: digits tell where the text shown ends).
TEST_F(TableFiles, TheColumnLimitCountsTheTextRead)
{
    // Digit i is i % 10, so the 255 characters of `most` end in 78901234. Had the message shown
    // one character more, it would end in 89012345, which the comparison of the last eight would
    // catch.
    std::string digits;
    while (digits.size() < 300)
        digits += static_cast<char>('0' + digits.size() % 10);
    const std::string most = digits.substr(0, 255);
    const std::string almost = digits.substr(0, 254);
    struct LimitCase {
        std::string line;
        std::string value; // empty: refused, showing `shown`
        std::string shown;
    };
    // With 254 digits, a doubled quote makes 255 characters and fits; with 255 digits it makes 256
    // and is refused. The last line also lacks its closing quote, but the length is what gets
    // reported, as the limit is passed before the line ends.
    const LimitCase cases[] = {
        {most, most, ""},
        {"\"" + most + "\",b", most, ""},
        {"\"" + almost + "\"\"\"", almost + "\"", ""},
        {digits.substr(0, 256), "", most},
        {"\"" + digits.substr(0, 256) + "\"", "", most},
        {"\"" + most + "\"\"\"", "", most},
        {"\"" + almost + "\"\"y\"", "", almost + "\""},
        {"\"" + almost + "\"\"y", "", almost + "\""},
    };
    for (const LimitCase& c : cases) {
        // Shows just the tail, where the cases differ. Each line has at least 255 characters, so
        // position 250 exists.
        SCOPED_TRACE(c.line.substr(250));
        line(c.line);
        char buffer[IE_COLUMN_BUFFER];
        const int32_t ok = ieReadField(buffer, sizeof buffer, 2, 0, 1);
        if (!c.value.empty()) {
            ASSERT_TRUE(ok);
            EXPECT_EQ(buffer, c.value);
            continue;
        }
        EXPECT_FALSE(ok);
        ASSERT_FALSE(texts().empty());
        const std::string message = texts().back();
        EXPECT_TRUE(message.starts_with("Record not processed. Column 2, beginning with '" + c.shown.substr(0, 9)))
            << message;
        // The end of the text shown tells where it was cut off, since the middle may be left out.
        EXPECT_TRUE(message.ends_with(c.shown.substr(c.shown.size() - 8) + "', contains more than 255 characters."))
            << message;
    }
}

TEST_F(TableFiles, ALineLosesOneLineEndAndATabDelimiterMakesACommaData)
{
    char buffer[IE_COLUMN_BUFFER];
    // After the closing quote nothing may be left over: a CR or LF still in the line would be
    // taken for extra input or hold up the end of the line.
    for (const char* text : {"\"q\"\r\n", "\"q\"\n"}) {
        line(text);
        ASSERT_TRUE(ieReadField(buffer, sizeof buffer, 2, 0, 1)) << text;
        EXPECT_STREQ(buffer, "q");
        EXPECT_TRUE(ieAtEndOfLine());
    }
    // Of the two CRs just the one before the LF belongs to the line end.
    line("a\r\r\n");
    ASSERT_TRUE(ieReadField(buffer, sizeof buffer, 2, 0, 1));
    EXPECT_STREQ(buffer, "a") << "the CR left is white space, trimmed";
    // Set after the comma cases, as it holds for the lines that follow; the fixture drops it
    // again.
    ieSetDelimiter('\t');
    line("a,b\tc");
    ASSERT_TRUE(ieReadField(buffer, sizeof buffer, 2, 0, 1));
    EXPECT_STREQ(buffer, "a,b");
    ASSERT_TRUE(ieReadField(buffer, sizeof buffer, 3, 0, 1));
    EXPECT_STREQ(buffer, "c");
}

// ---- Table names and headers

constexpr const char* kUnknownTable =
    "Import terminated. Table name '%s' in column 1 is not a recognized table name. Recognized table names are "
    "documented in chapter 'Importing and Exporting Data' of the User's Guide. Please verify that the input file "
    "was actually intended for data import.";

// Puts the name in by plain replacement, so a name with a percent sign could do no harm to the
// text.
std::string unknownTable(const std::string& name)
{
    std::string text = kUnknownTable;
    return text.replace(text.find("%s"), 2, name);
}

// The test is made a word or half word at a time: a quote, line end or
// zero is found wherever it lies, in texts shorter and longer than a word,
// among blanks, controls and bytes above 127 as among letters.
TEST(TextQuoting, AQuoteLineEndOrZeroIsFoundAtEveryPlace)
{
    // Lengths up to 25 go past three words of eight bytes with one byte over, so whole words and
    // the remainder are both met. A position equal to the length stands for a text without the
    // special character.
    for (const char filler : {'a', ' ', '!', '\t', '\xA2'})
        for (size_t length = 0; length <= 25; ++length)
            for (size_t at = 0; at <= length; ++at)
                for (const char special : {'"', '\r', '\n', '\0'}) {
                    std::string text(length, filler);
                    if (at < length)
                        text[at] = special;
                    const bool found = at < length;
                    // The plain form passes over a zero byte, while the form with <true> reports
                    // it like a quote or line end.
                    EXPECT_EQ(ieHoldsQuoteOrLineEnd(text), found && special != '\0') << filler << length << " " << at;
                    EXPECT_EQ(ieHoldsQuoteOrLineEnd<true>(text), found) << filler << length << " " << at;
                }
}

TEST_F(TableFiles, TableNamesAreFoundOrEndTheImport)
{
    EXPECT_EQ(import("CABINET,ID\n\n"), 2);
    EXPECT_EQ(entries(), (std::vector<Entry>{{"QAV0250E", 2,
                                              "Import terminated. Column 1 does not contain a table name: line 2 is "
                                              "empty."}}));
}

// Each line's first column names its table, however the lines before
// wrote theirs: the same name quoted, with blanks or in another case, and
// a longer name that begins with it.
TEST_F(TableFiles, EveryLineNamesItsOwnTable)
{
    EXPECT_EQ(import("CABLE,ID\nCABLE,C1\n CABLE,C2\n \"CABLE\" ,C3\n \"CABLE\"  ,C4\ncable,C5\nCABLE ,C6\n"
                     "CABINET,ID\nCABINET,K1\nCABLE,C7\nCABLE,X\nCABLE,C8\nCABLES,C9\n"),
              2);
    EXPECT_EQ(entries(), (std::vector<Entry>{{"QAV0250E", 13, unknownTable("CABLES")}}));
    std::vector<std::string> keys;
    for (int32_t i = 0; i < tmgr_recordCount(IETABLE_CABLE); ++i)
        keys.emplace_back(record(IETABLE_CABLE, i)->keyText);
    EXPECT_EQ(keys, (std::vector<std::string>{"C1", "C2", "C3", "C4", "C5", "C6", "C7", "X", "C8"}));
    ASSERT_EQ(tmgr_recordCount(IETABLE_CABINET), 1);
    EXPECT_STREQ(record(IETABLE_CABINET, 0)->keyText, "K1");
}

// A table found in one import is not found in the next, which leaves it
// out by its table filter.
TEST_F(TableFiles, TheNextImportsFilterHoldsFromItsFirstLine)
{
    EXPECT_EQ(import("CABLE,ID\nCABLE,C1\n"), 0);
    // Ending and starting the import empties its records and messages, but the table found by the
    // first reading must not be remembered past it.
    ImportTerm();
    ImportInit();
    OCL filter = ocl_new(IETABLE_COUNT);
    ieAddTableToFlagsOcl("CABINET", &filter);
    EXPECT_EQ(import("CABLE,ID\nCABLE,C1\n", filter), 2);
    ocl_delWithNoLogging(filter);
    EXPECT_EQ(entries(), (std::vector<Entry>{{"QAV0250E", 1, unknownTable("CABLE")}}));
}

// What a spreadsheet saving "CSV" writes: a byte-order mark first, another
// delimiter, trailing empty cells dropped, no line end after the last row.
TEST_F(TableFiles, WhatASpreadsheetWritesIsReadOrToldPlainly)
{
    // With ',' as the delimiter the whole of "CABLE;ID;Type" is column 1, hence an unknown table
    // and a hint at the other delimiter. In the case of dropped cells, "CABLE,C2,SMJ," draws no
    // message, since its last delimiter stands for an empty Length. A last row without a line end
    // is refused, leaving one cable.
    struct Case {
        const char* name;
        std::string bytes;
        int32_t result;
        int32_t cables;
        std::vector<Entry> entries;
    } cases[] = {
        {"a byte-order mark",
         "\xEF\xBB\xBF"
         "CABLE,ID\nCABLE,C1\n",
         0,
         1,
         {}},
        {"semicolons",
         "CABLE;ID;Type\n",
         2,
         0,
         {{"QAV0250E", 1,
           unknownTable("CABLE;ID;Type") + " The file seems to use ';' as its delimiter, the text file options ','."}}},
        {"tabs",
         "CABLE\tID\n",
         2,
         0,
         {{"QAV0250E", 1,
           unknownTable("CABLE\tID") + " The file seems to use a tab as its delimiter, the text file options ','."}}},
        {"trailing cells dropped",
         "CABLE,ID,Type,Length\nCABLE,C1,SMJ\nCABLE,C2,SMJ,\n",
         0,
         2,
         {{"QAV0252E", 2,
           "The record ends before these columns of its table's header, which were read as empty: 'Length'."}}},
        {"trailing cells dropped, one of them an unknown column",
         "CABLE,ID,Colour,Length\nCABLE,C1\n",
         0,
         1,
         {{"QAV0253I", 1,
           "Field name 'Colour' in column 3 is not a recognized field name. This column will be ignored."},
          {"QAV0252E", 2,
           "The record ends before these columns of its table's header, which were read as empty: column 3, "
           "'Length'."}}},
        {"no line end after the last row",
         "CABLE,ID,Length\nCABLE,C1,30\nCABLE,C2,30",
         1,
         1,
         {{"QAV0251E", 3, "Record not processed. The file ends inside this record: line 3 has no line end."}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh import for each case, so counts and messages are its own.
        ImportTerm();
        ImportInit();
        EXPECT_EQ(import(c.bytes), c.result);
        EXPECT_EQ(tmgr_recordCount(IETABLE_CABLE), c.cables);
        EXPECT_EQ(entries(), c.entries);
    }
}

TEST_F(TableFiles, ABadlyQuotedTableNameGivesBothMessages)
{
    // The column reader refuses the column first, then the import ends because without that column
    // the line's table is not known. The order of the two messages is part of what is checked.
    EXPECT_EQ(import("\"CABLE\n"), 2);
    EXPECT_EQ(texts(),
              (std::vector<std::string>{
                  "Record not processed. Column 1, beginning with 'CABLE', is missing the correct closing quote.",
                  "Import terminated. Column 1 does not contain a table name."}));
}

TEST_F(TableFiles, AnUnknownTableEndsTheImportWithItsHint)
{
    // A name that differs from a known one in a single letter is not matched to it.
    EXPECT_EQ(import("PROCX,ID\n"), 2);
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_EQ(texts()[0], unknownTable("PROCX"));
}

TEST_F(TableFiles, AnExclamationMarkAddsThePhysicalDescriptionHint)
{
    // The usual text comes first and the hint is added to it, so both are compared as one message.
    EXPECT_EQ(import("!CABLE,ID\n"), 2);
    EXPECT_EQ(texts()[0], unknownTable("!CABLE") +
                              " Please verify that the input file is not a Physical Description File for controllers "
                              "or strings (see User's Guide, Chapter 'Physical Description Files').");
}

TEST_F(TableFiles, TheFilterLeavesOtherTablesUnknown)
{
    OCL filter = ocl_new(IETABLE_COUNT);
    // The filter names the one table to be read. PROC is then reported like a name that does not
    // exist.
    ieAddTableToFlagsOcl("TWILLINK", &filter);
    EXPECT_EQ(import("PROC,ID\n", filter), 2);
    ocl_delWithNoLogging(filter);
    EXPECT_NE(std::string(ieErrMgr_entry(0)).find("Table name 'PROC' in column 1"), std::string::npos);
}

TEST_F(TableFiles, IgnoredTablesAreSkippedSilently)
{
    // The lines after XCUI, CUCHPID and DEVCU hold no valid field names, yet nothing is listed:
    // for these tables not even a header is looked at.
    EXPECT_EQ(import("XCI,Interface name\nXCI,a\nXCUI,x\nCUCHPID,1\nDEVCU,1\nDEVIMAGE,1\n"), 0);
    EXPECT_TRUE(entries().empty());
}

TEST_F(TableFiles, HeadersMapLegacyAndUnknownNames)
{
    // An unknown column is left out without shifting the others: "red" is dropped and "Big", under
    // the older name Label, still reaches Description. "ID" is the key in most headers but an
    // older name of ID-Suffix in DEVICE.
    EXPECT_EQ(import("CABINET,Short Name,Colour,Label\nCABINET,K1,red,Big\n"
                     "DEVICE,ID\nDEVICE,0B00-0001\n"),
              0);
    EXPECT_EQ(texts(), (std::vector<std::string>{
                           "The CABINET \"Short Name\" column will be interpreted as \"ID\"",
                           "Field name 'Colour' in column 3 is not a recognized field name. This column will be "
                           "ignored.",
                           "The CABINET \"Label\" column will be interpreted as \"Description\"",
                           "The DEVICE \"ID\" column will be interpreted as \"ID-Suffix\""}));
    ASSERT_EQ(tmgr_recordCount(IETABLE_CABINET), 1);
    const ieTableRecord* cabinet = record(IETABLE_CABINET, 0);
    EXPECT_STREQ(cabinet->keyText, "K1");
    EXPECT_STREQ(traccess_text(cabinet, fieldIndex("CABINET", "Description")), "Big");
    EXPECT_STREQ(traccess_text(record(IETABLE_DEVICE, 0), fieldIndex("DEVICE", "ID-Suffix")), "0B00-0001");
}

TEST_F(TableFiles, AHeaderWithoutTheKeyEndsTheImport)
{
    // Without a key no line of the table could be stored, so this ends the import at the header
    // rather than refusing record after record.
    EXPECT_EQ(import("CABLE,Type\n"), 2);
    EXPECT_EQ(texts(), (std::vector<std::string>{
                           "Import terminated. Required field 'ID' must be present in the field descriptions."}));
}

TEST_F(TableFiles, AnEmptyHeaderColumnEndsTheImport)
{
    // The table name counts as column 1 and ID as 2, so the gap is column 3.
    EXPECT_EQ(import("CABLE,ID,,Type\n"), 2);
    EXPECT_EQ(texts(), (std::vector<std::string>{"Import terminated. Column 3 does not contain a field name."}));
}

TEST_F(TableFiles, UserFieldColumnsWideHeadersAndASecondHeader)
{
    const std::string title(32, 't');
    // Ninety-nine columns of the same name: the data line leaves 98 of them empty and fills the
    // last, and that value is the one kept.
    std::string wide = "CABLE,ID";
    for (int i = 0; i < 99; ++i)
        wide += ",Comment";
    // In "ufi03=" followed by a title, the part before the equals sign chooses User field 3. B.txt
    // repeats the header of a table already headed by A.txt, so its line is stored as a record
    // whose key is "ID".
    files({{"A.txt",
            "PROC,ID,\"ufi03=" + title + "\"\nPROC,P1,floor\n" + wide + "\nCABLE,C1" + std::string(99, ',') + "last\n"},
           {"B.txt", "PROC,ID,ufi03=x\n"}});
    EXPECT_EQ(CreateTablesFromInput(nullptr), 0);
    ASSERT_EQ(tmgr_recordCount(IETABLE_PROCESSOR), 2) << "the second file's header is a data record";
    EXPECT_STREQ(record(IETABLE_PROCESSOR, 1)->keyText, "ID");
    EXPECT_STREQ(traccess_text(record(IETABLE_PROCESSOR, 0), fieldIndex("PROC", "User field 3")), "floor");
    ASSERT_EQ(tmgr_recordCount(IETABLE_CABLE), 1);
    EXPECT_STREQ(traccess_text(record(IETABLE_CABLE, 0), fieldIndex("CABLE", "Comment")), "last");
    EXPECT_TRUE(texts().empty());
}

// ---- Data records

TEST_F(TableFiles, MissingColumnsTakeDefaultsAndARefusalDropsTheRecord)
{
    EXPECT_EQ(import("PANEL,ID,Description,# of rows\nPANEL,P1\nPANEL\nPANEL,P2,d,x\nPANEL,P3,\"d\n"), 1);
    ASSERT_EQ(tmgr_recordCount(IETABLE_PANEL), 1);
    const ieTableRecord* panel = record(IETABLE_PANEL, 0);
    EXPECT_STREQ(panel->keyText, "P1");
    const int32_t rows = fieldIndex("PANEL", "# of rows");
    const int32_t columns = fieldIndex("PANEL", "# of columns");
    // A number that is absent takes its default of 1 and is marked as not given, whether its
    // header column had no cell or the header did not name it.
    EXPECT_EQ(traccess_int(panel, rows), 1);
    EXPECT_EQ(traccess_given(panel, rows), 0);
    EXPECT_EQ(traccess_int(panel, columns), 1) << "not named: called with presence 0";
    EXPECT_EQ(traccess_given(panel, fieldIndex("PANEL", "Naming format")), 0);
    // An absent text differs from an absent number: the empty text counts as given.
    EXPECT_EQ(traccess_given(panel, fieldIndex("PANEL", "Description")), 1);
    const std::vector<Entry> got = entries();
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0], (Entry{"QAV0252E", 2,
                             "The record ends before these columns of its table's header, which were read as empty: "
                             "'Description', '# of rows'."}));
    EXPECT_EQ(got[1], (Entry{"QAV0251E", 3, "Record not processed. Field ID is absent. This is a required field."}));
    // For this refusal just the line is checked here.
    EXPECT_EQ(got[2].line, 4);
    EXPECT_EQ(got[3], (Entry{"QAV0251E", 5,
                             "Record not processed. Column 3, beginning with 'd', is missing the correct closing "
                             "quote."}));
}

TEST_F(TableFiles, KeysOfDevicesAndReservedPartitionsAreAdjusted)
{
    kwbtest::HostModel model;
    // Puts device 0A00 into the model. The import turns "0A00" into "0A00-0000" and "0A00(OS1)"
    // into "0A00-0000(OS1)" because that device exists; 0B00 does not and keeps its key as
    // written.
    model.dev(0x0A000000);
    EXPECT_EQ(import("DEVICE,ID-Suffix\nDEVICE,0A00(OS1)\nDEVICE,0A00-0001\nDEVICE,0B00\nDEVICE,0A00\n"
                     "PART,ID,Number\nPART,P1.*,5\nPART,P1.A,1\n"),
              0);
    ASSERT_EQ(tmgr_recordCount(IETABLE_DEVICE), 4);
    std::vector<std::string> keys;
    for (int32_t i = 0; i < 4; ++i)
        keys.push_back(record(IETABLE_DEVICE, i)->keyText);
    EXPECT_EQ(keys, (std::vector<std::string>{"0A00-0000(OS1)", "0A00-0001", "0B00", "0A00-0000"}));
    // A reserved partition's key takes its number as well, so two "P1.*" lines with different
    // numbers would have different keys. A partition with a name of its own keeps its key.
    EXPECT_STREQ(record(IETABLE_PARTITION, 0)->keyText, "P1.* (5)");
    EXPECT_STREQ(record(IETABLE_PARTITION, 1)->keyText, "P1.A");
}

// ---- Header writer

TEST_F(TableFiles, HeadersAreWrittenAsTheReaderReadsThem)
{
    char buffer[IE_LINE_BUFFER];
    const int32_t length = ieFormatHeader(buffer, IETABLE_CABLE);
    // The returned length leaves out the closing zero.
    EXPECT_EQ(length, static_cast<int32_t>(std::strlen(buffer)));
    EXPECT_STREQ(buffer, "CABLE,\"ID\",\"Type\",\"Length\",\"Loss A\",\"Loss B\",\"Comment\"");
    // The three titles are an ordinary one, an empty one and one with quotes, which the header has
    // to double.
    lstrcpy(getSZUserFieldTitle(0), "Owner");
    lstrcpy(getSZUserFieldTitle(1), "");
    lstrcpy(getSZUserFieldTitle(2), "My \"big\" one");
    ieFormatHeader(buffer, IETABLE_CABINET);
    const std::string cabinet = buffer;
    // Fields that are import-only, such as the older name for ID, must not appear in a written
    // header.
    EXPECT_EQ(cabinet.find("Short Name"), std::string::npos);
    EXPECT_EQ(cabinet.find("Naming format"), std::string::npos);
    EXPECT_NE(cabinet.find(",\"ufi01=Owner\",\"ufi02=\",\"ufi03=My \"\"big\"\" one\","), std::string::npos) << cabinet;
    // Reading a line needs a captured file, and an empty one will do.
    files({{"T.txt", ""}});
    ieSetLine(cabinet.c_str());
    ASSERT_EQ(ieProcessRecord(0, 1), 0);
    ieTableDesc* table = ieFindTable("CABINET");
    // The table name is not in the map, so its size is the number of fields written: 35 less 7.
    EXPECT_EQ(table->columnMap.size(), 28u) << "35 fields, 7 of them import-only";
    // -1 would mark a column that was not recognized.
    EXPECT_EQ(std::count(table->columnMap.begin(), table->columnMap.end(), -1), 0);
    EXPECT_TRUE(texts().empty()) << "the title with quotes reads back as itself";
    ieSetDelimiter('\t');
    ieFormatHeader(buffer, IETABLE_CABLE);
    EXPECT_STREQ(buffer, "CABLE\t\"ID\"\t\"Type\"\t\"Length\"\t\"Loss A\"\t\"Loss B\"\t\"Comment\"");
}

// ---- Reading the files

TEST_F(TableFiles, TheLineLimitCountsTheLineFeedWithoutTheCarriageReturn)
{
    const std::string head = "CABLE,ID,Comment\n";
    for (const char* end : {"\n", "\r\n"}) {
        SCOPED_TRACE(end[0] == '\r' ? "CR LF" : "LF");
        // The text around the c's takes 11 characters: ten up to and including the opening quote,
        // and the closing quote. The line is thus 16381 long without its line end, the longest
        // that is still read.
        const std::string fits = "CABLE,C1,\"" + std::string(16381 - 11, 'c') + "\"";
        ASSERT_EQ(fits.size(), 16381u);
        ImportTerm();
        ImportInit();
        // The line itself passes the reader and its comment is then refused for its length, so the
        // result is 1 and not 2.
        EXPECT_EQ(import(head + fits + end), 1) << "read, its comment too long";
        EXPECT_EQ(texts().size(), 1u);
        ImportTerm();
        ImportInit();
        EXPECT_EQ(import(head + fits + "c" + end), 2);
        EXPECT_EQ(entries(),
                  (std::vector<Entry>{{"QAV0250E", 2, "Import terminated. Record length exceeds 16384 characters."}}));
    }
}

TEST_F(TableFiles, ALongThirdLineEndsTheImportAfterTheFirstTwo)
{
    EXPECT_EQ(import("CABLE,ID\nCABLE,C1\n" + std::string(20000, 'x') + "\nCABLE,C2\n"), 2);
    EXPECT_EQ(tmgr_recordCount(IETABLE_CABLE), 1);
    EXPECT_EQ(entries(),
              (std::vector<Entry>{{"QAV0250E", 3, "Import terminated. Record length exceeds 16384 characters."}}));
}

TEST_F(TableFiles, LineEndsDoNotChangeTheStoredRecords)
{
    const std::vector<std::string> lines = {"CABLE,ID,Type,Length,Loss A,Comment", "CABLE,\"C1\",smj,10,1.5,\"a,b\"",
                                            "CABLE,C2,MMT,,,\"x\"\"y\""};
    std::vector<std::vector<unsigned char>> stores;
    for (const char* end : {"\n", "\r\n"}) {
        ImportTerm();
        ImportInit();
        std::string bytes;
        for (const std::string& l : lines)
            bytes += l + end;
        EXPECT_EQ(import(bytes), 0);
        EXPECT_TRUE(entries().empty());
        std::vector<unsigned char> store;
        for (int32_t i = 0; i < tmgr_recordCount(IETABLE_CABLE); ++i) {
            // Copies the raw record, so a difference in a byte that no field accessor shows would
            // be found too.
            const auto* from = reinterpret_cast<const unsigned char*>(record(IETABLE_CABLE, i));
            store.insert(store.end(), from, from + sizeof(cabletd));
        }
        stores.push_back(store);
    }
    // Without this, two empty stores would compare as equal.
    ASSERT_EQ(stores[0].size(), 2 * sizeof(cabletd));
    EXPECT_EQ(stores[0], stores[1]);
}

// The file is read in chunks of 64 KiB: a line is read whole wherever a
// chunk ends in it, between its CR and LF or just after its LF.
TEST_F(TableFiles, ALineIsReadWholeWhereverTheFileIsCutIntoChunks)
{
    // Has to match the size the reader uses; with another value the lines would still read well
    // but the cut would not fall where the test wants it.
    constexpr int kChunk = 65536;
    const std::string head = "CABLE,ID,Comment\r\n";
    const std::string target = "CABLE,T,\"a,\"\"b\"\r\n";
    const int32_t comment = fieldIndex("CABLE", "Comment");
    // The target's LF 8, 2 and 1 bytes before the chunk's last byte, on it,
    // and 1, 2 and 8 bytes after it.
    for (const int shift : {-8, -2, -1, 0, 1, 2, 8}) {
        SCOPED_TRACE("the target's LF at the chunk's last byte " + std::to_string(shift));
        // Filler lines of 14 to 33 bytes, the last one (up to 45) making up
        // the rest before the target.
        std::string bytes = head;
        std::vector<std::string> comments;
        // Where the target has to begin for its LF to land on byte kChunk - 1 + shift. The target
        // is 17 bytes long, so for shift 0 it begins at 65519 and its LF is byte 65535, the last
        // of the first chunk. For shift 1 the chunk ends between CR and LF.
        const size_t before = static_cast<size_t>(kChunk - 1 + shift + 1) - target.size();
        while (bytes.size() < before) {
            const std::string id = "F" + std::to_string(comments.size() % 10);
            const size_t left = before - bytes.size();
            // A filler line is 13 bytes plus its comment. With 46 bytes left, the longest ordinary
            // filler of 33 leaves 13, so left - 13 does not fall below zero and the last line ends
            // exactly at the target.
            const size_t size = left <= 45 ? left - 13 : 1 + comments.size() % 20;
            comments.emplace_back(size, static_cast<char>('a' + comments.size() % 26));
            bytes += "CABLE," + id + ",\"" + comments.back() + "\"\r\n";
        }
        ASSERT_EQ(bytes.size(), before);
        ImportTerm();
        ImportInit();
        // The line after the target shows that the reading goes on at the right byte.
        EXPECT_EQ(import(bytes + target + "CABLE,U,u\r\n"), 0);
        EXPECT_TRUE(entries().empty());
        const auto fillers = static_cast<int32_t>(comments.size());
        ASSERT_EQ(tmgr_recordCount(IETABLE_CABLE), fillers + 2);
        // Checks each filler as well, since a byte lost or doubled at the cut could show in a
        // neighbouring line.
        for (int32_t i = 0; i < fillers; ++i)
            ASSERT_EQ(traccess_text(record(IETABLE_CABLE, i), comment), comments[static_cast<size_t>(i)]) << i;
        EXPECT_STREQ(record(IETABLE_CABLE, fillers)->keyText, "T");
        EXPECT_STREQ(traccess_text(record(IETABLE_CABLE, fillers), comment), "a,\"b");
        EXPECT_STREQ(record(IETABLE_CABLE, fillers + 1)->keyText, "U");
        EXPECT_STREQ(traccess_text(record(IETABLE_CABLE, fillers + 1), comment), "u");
    }
}

// Every text the status line was given, in order.
std::vector<std::string> g_shown;

// Stands in for the status bar's window procedure. The text is copied into a string, as the
// pointer in lParam need not hold after the message.
LRESULT CALLBACK recordStatus(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == SB_SETTEXT)
        g_shown.emplace_back(reinterpret_cast<LPCSTR>(lParam));
    return DefWindowProc(window, message, wParam, lParam);
}

TEST_F(TableFiles, TheStatusLineCountsEveryTenthLine)
{
    // With the header the file has 25 lines, so the count is shown at 10 and at 20.
    std::string bytes = "CABLE,ID\n";
    for (int i = 0; i < 24; ++i)
        bytes += "CABLE,C" + std::to_string(i) + "\n";
    HWND status = kwbtest::makeTestWindow("Status", &recordStatus);
    objs_setHwndStatus(status);
    msgstack_pushMessage("below");
    files({{"T.txt", bytes}});
    // Pushing "below" may already have reached the window, so recording starts afresh here.
    g_shown.clear();
    EXPECT_EQ(CreateTablesFromInput(nullptr), 0);
    // The reading puts its own message on top of the stack, replaces it as it counts and takes it
    // off at the end, which brings "below" back.
    EXPECT_EQ(g_shown, (std::vector<std::string>{"", "Reading (10 lines)...", "Reading (20 lines)...", "below"}));
    EXPECT_STREQ(msgstack_top(), "below") << "the reading's message is gone";
    msgstack_popMessage();
    objs_setHwndStatus(nullptr);
    DestroyWindow(status);
    EXPECT_EQ(tmgr_recordCount(IETABLE_CABLE), 24);
}

TEST_F(TableFiles, FileFaultsEndTheImportAndKeepWhatWasRead)
{
    files({{"missing-not.txt", "CABLE,ID\n"}});
    // Drops the file just captured; the next selection is a single full path to a file that does
    // not exist.
    ieResetFileNames();
    ASSERT_EQ(IECaptureFileNames(selectionOf({"C:\\in\\nothere.txt"}).c_str()), 1);
    EXPECT_EQ(CreateTablesFromInput(nullptr), 2);
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_EQ(texts()[0], "Import terminated. Error opening C:\\in\\nothere.txt.");

    struct Fault {
        PlatFileCall kind;
        // Which call of that kind fails, counted from 1. The first read brings the file's bytes,
        // so failing the second leaves the record already read.
        uint32_t n;
        const char* message;
    };
    for (const Fault& f : {Fault{PlatFileCall::Open, 1, "Error opening"}, Fault{PlatFileCall::Read, 2, "Error reading"},
                           Fault{PlatFileCall::Close, 1, "Error reading"}}) {
        ImportTerm();
        ImportInit();
        files({{"T.txt", "CABLE,ID\nCABLE,C1\n"}});
        // Armed after the files are written and captured, so that the reading's calls are the ones
        // meant to be hit.
        plat_failFileCall(f.kind, f.n, ERROR_ACCESS_DENIED);
        EXPECT_EQ(CreateTablesFromInput(nullptr), 2) << f.message;
        resetFaults();
        ASSERT_EQ(texts().size(), 1u);
        // Compares just the beginning, as further text may follow the file name.
        EXPECT_EQ(texts()[0].rfind(std::string("Import terminated. ") + f.message + " C:\\in\\T.txt.", 0), 0u)
            << texts()[0];
        // A file that did not open gives no record; a fault in the second read or in closing comes
        // after the one cable was read, and it stays.
        EXPECT_EQ(tmgr_recordCount(IETABLE_CABLE), f.kind == PlatFileCall::Open ? 0 : 1);
    }
}

// ---- Field checks

struct CheckCase {
    // One value for one field of one table, with what should be stored for it or the refusal it
    // should bring. The texts are plain pointers, so strings built at run time must be kept
    // elsewhere until run() is done.
    const char* table;
    const char* field;
    const char* value;  // the column as written in the file
    const char* stored; // text, or the number as text; null: refused
    // What traccess_given should tell: 1 for a value taken from the file, 0 where a default stands
    // in. It is not looked at for a refused value.
    int given;
    const char* message; // after "Record not processed. "
};

// The expected number as the C locale reads it.
float cNumber(const char* text)
{
    // from_chars pays no heed to the locale. strtof under a comma locale would stop at the point
    // in "12.5" and make the expected value wrong.
    float number = 0;
    std::from_chars(text, text + std::strlen(text), number);
    return number;
}

class FieldChecks : public TableFiles {
protected:
    // Builds a header and one data line for each case and imports them. For the Length of a cable
    // these are CABLE,"ID","Length" and CABLE,K,12345.
    void run(const std::vector<CheckCase>& cases)
    {
        for (const CheckCase& c : cases) {
            SCOPED_TRACE(std::string(c.table) + " " + c.field + " '" + c.value + "'");
            ImportTerm();
            ImportInit();
            const int32_t index = fieldIndex(c.table, c.field);
            const ieCatalogueField& row = ieCatalogue()[static_cast<size_t>(index)];
            std::string header = std::string(c.table);
            std::string data = std::string(c.table);
            // The table's key (and required fields) first, unless checked.
            for (const ieCatalogueField& other : ieCatalogue()) {
                if (other.tableId != row.tableId || &other == &row)
                    continue;
                // The record would be refused for a missing key or required field before the
                // tested value meant anything, so those columns are filled with something their
                // check accepts: 1 for a hexadecimal field, K for others.
                if (other.isKey() || lstrcmpi(other.kind, "Required") == 0) {
                    header += ",\"" + std::string(other.fieldName) + "\"";
                    data += other.check == IeCheck::Hex ? ",1" : ",K";
                }
            }
            header += ",\"" + std::string(c.field) + "\"";
            data += "," + std::string(c.value);
            const int32_t result = import(header + "\n" + data + "\n");
            // A refused value must drop the record, give result 1 and list this one message and no
            // other.
            if (c.stored == nullptr) {
                EXPECT_EQ(result, 1);
                EXPECT_EQ(tmgr_recordCount(row.tableId), 0);
                EXPECT_EQ(texts(), (std::vector<std::string>{std::string("Record not processed. ") + c.message}));
                continue;
            }
            EXPECT_EQ(result, 0);
            EXPECT_TRUE(texts().empty()) << (texts().empty() ? "" : texts()[0]);
            ASSERT_EQ(tmgr_recordCount(row.tableId), 1);
            const ieTableRecord* r = record(row.tableId, 0);
            switch (row.value) {
            case IeValue::Text:
                EXPECT_STREQ(traccess_text(r, index), c.stored);
                break;
            case IeValue::Int32:
                // The expected text of a hexadecimal field is itself hexadecimal: "FF" stands for
                // 255.
                EXPECT_EQ(traccess_int(r, index), std::stol(c.stored, nullptr, row.check == IeCheck::Hex ? 16 : 10));
                break;
            case IeValue::Real32:
                EXPECT_FLOAT_EQ(traccess_real(r, index), cNumber(c.stored));
                break;
            }
            EXPECT_EQ(traccess_given(r, index), c.given);
            // The key text keeps the spelling of the file, even where the number is stored without
            // it: "00FF" stays "00FF" beside the value 255.
            if (row.isKey()) {
                EXPECT_STREQ(r->keyText, c.value);
            }
        }
    }
};

TEST_F(FieldChecks, KindsAndTexts)
{
    // An empty required field is refused whether quoted or bare. An empty number takes its default
    // and is not given, while an empty text is stored as given. Five characters fit into Length
    // and six do not.
    run({
        {"CABLE", "ID", "\"\"", nullptr, 0, "Field ID is absent. This is a required field."},
        {"CABLE", "ID", "", nullptr, 0, "Field ID is absent. This is a required field."},
        {"PANEL", "# of rows", "", "1", 0, nullptr},
        {"CABLE", "Comment", "", "", 1, nullptr},
        {"CHPID", "Type", "", "", 1, nullptr},
        {"CABLE", "Length", "12345", "12345", 1, nullptr},
        {"CABLE", "Length", "123456", nullptr, 0,
         "Field Length contains too many characters: '123456'. The maximum length for this field is 5."},
    });
}

TEST_F(FieldChecks, Lists)
{
    const char* nine =
        "Field Type is invalid. Valid values are 'GFP', 'GPP', 'BFP', 'BPP', 'BDI', 'SMJ', 'SMT', 'MMJ', "
        "or 'MMT'.";
    // Lists are matched without regard to case and the value is stored as written, so "smj" stays
    // small. The same field name can have another list in another table: SI is good for CONNECT
    // and refused for LOGLINK.
    run({
        {"CABLE", "Type", "smj", "smj", 1, nullptr},
        {"CABLE", "Type", "XYZ", nullptr, 0, nine},
        {"CONNECT", "Source Type", "SI", "SI", 1, nullptr},
        {"LOGLINK", "Source Type", "SI", nullptr, 0,
         "Field Source Type is invalid. Valid values are 'CHPID', 'PORT', 'XCUI', 'CDI', 'CONVERTR', 'PATCHPRT', "
         "or 'CCI'."},
        {"PATCHPRT", "Position", "", "", 0, nullptr},
        {"PATCHPRT", "Position", "near device", "near device", 1, nullptr},
        {"PATCHPRT", "Position", "side", nullptr, 0,
         "Field Position is invalid. Valid values are '', 'Near processor', 'Above switch', 'Below switch', or "
         "'Near device'."},
        {"CONTRLLR", "Display class", "TAMBO ctc", "TAMBO ctc", 1, nullptr},
    });
}

TEST_F(FieldChecks, YesNo)
{
    const char* message = "Field Installed is invalid. Valid values are 'Yes', 'Y', 'No', 'N', '1' and '0'.";
    std::vector<CheckCase> cases;
    for (const char* yes : {"yes", "Y", "1", "yEs"})
        cases.push_back({"UNIT", "Installed", yes, "1", 1, nullptr});
    for (const char* no : {"NO", "n", "0"})
        cases.push_back({"UNIT", "Installed", no, "0", 1, nullptr});
    for (const char* bad : {"true", "2"})
        cases.push_back({"UNIT", "Installed", bad, nullptr, 0, message});
    // An empty cell is not a "No": it takes the default, which is yes here, and is not given.
    cases.push_back({"UNIT", "Installed", "", "1", 0, nullptr});
    run(cases);
    // The import skips CUCHPID lines; its handler refuses an empty yes/no
    // of an export-only field all the same.
    alignas(8) unsigned char scratch[IE_SCRATCH_RECORD_SIZE] = {};
    auto* cuchpid = reinterpret_cast<ieTableRecord*>(scratch);
    cuchpid->tableId = IETABLE_CUCHPID;
    // Calls the field's handler directly, since no line of this table would reach it. A 1 says it
    // refused the value.
    EXPECT_EQ(ieHandlerOf(fieldIndex("CUCHPID", "DLA Set"))(cuchpid, "", TRUE), 1);
    EXPECT_EQ(texts().back(), "Record not processed. Field DLA Set is invalid. Valid values are 'Yes', 'Y', 'No', 'N', "
                              "'1' and '0'.");
}

TEST_F(FieldChecks, Decimals)
{
    const std::string invalid =
        "Field # of Panel Spaces contains invalid data: '%'. Expecting a numeric value between 1 and 64.";
    const std::string unknown =
        "Field # of Panel Spaces contains unrecognizable data: '%'. Expecting a numeric value between 1 and 64.";
    // Puts the value in place of the percent sign in the expected message.
    auto with = [](std::string text, const char* value) { return text.replace(text.find('%'), 1, value); };
    // Owns the message texts that the cases point to. Pointers are taken just after the list is
    // full, since a growing vector moves its strings and would leave earlier pointers dangling.
    static std::vector<std::string> keep;
    keep.clear();
    std::vector<CheckCase> cases = {{"CABINET", "# of Panel Spaces", "007", "7", 1, nullptr},
                                    {"CABINET", "# of Panel Spaces", "64", "64", 1, nullptr},
                                    {"CABINET", "# of Panel Spaces", "1", "1", 1, nullptr}};
    // Digits alone, but out of range: "invalid data". The eleven-digit number is told the same
    // way, so it does not wrap round into the range.
    for (const char* v : {"65", "0", "99999999999"}) {
        keep.push_back(with(invalid, v));
    }
    // A sign, a point or a blank makes the value "unrecognizable data", even where its number
    // would lie in the range.
    for (const char* v : {"+5", "1.0", "6 4"})
        keep.push_back(with(unknown, v));
    // Has to follow the order in which the messages were added above, as the two lists are paired
    // by index.
    const char* values[] = {"65", "0", "99999999999", "+5", "1.0", "6 4"};
    for (size_t i = 0; i < keep.size(); ++i)
        cases.push_back({"CABINET", "# of Panel Spaces", values[i], nullptr, 0, keep[i].c_str()});
    run(cases);
}

TEST_F(FieldChecks, Hexadecimals)
{
    static std::vector<std::string> keep;
    keep.clear();
    std::vector<CheckCase> cases = {
        {"CU", "ID", "0", "0", 1, nullptr},     {"CU", "ID", "0000", "0", 1, nullptr},
        {"CU", "ID", "00FF", "FF", 1, nullptr}, {"CU", "ID", "ffff", "FFFF", 1, nullptr},
        {"CU", "ID", "00A0", "A0", 1, nullptr}, {"CHPID", "Physical number", "1FF", "1FF", 1, nullptr},
        {"DIR", "ID", "FF", "FF", 1, nullptr},  {"TWILLINK", "Target control unit", "FFFF", "FFFF", 1, nullptr},
    };
    // Adds the message and its case together. The case's message stays null for now, because a
    // later push_back could move the strings.
    auto refuse = [&](const char* table, const char* field, const char* value, const char* what, const char* high) {
        keep.push_back(std::string("Field ") + field + " contains " + what + ": '" + value +
                       "'. Expecting a hex value between 0 and " + high + ".");
        cases.push_back({table, field, value, nullptr, 0, nullptr});
    };
    refuse("CU", "ID", "10000", "invalid data", "FFFF");
    refuse("CU", "ID", "FFFFFFFF", "invalid data", "FFFF");
    // A wrong letter, a 0x prefix and nine digits are unrecognizable, while the eight digits of
    // FFFFFFFF are still read as a number and found too large.
    for (const char* v : {"G1", "0x1F", "123456789"})
        refuse("CU", "ID", v, "unrecognizable data", "FFFF");
    refuse("CHPID", "Physical number", "200", "invalid data", "1FF");
    refuse("DIR", "ID", "100", "invalid data", "FF");
    refuse("TWILLINK", "Source control unit", "10000", "invalid data", "FFFF");
    // The refused cases are the last ones in the list, as many as there are messages: with 8
    // accepted and 8 refused, message 0 belongs to case 8.
    for (size_t i = 0; i < keep.size(); ++i)
        cases[cases.size() - keep.size() + i].message = keep[i].c_str();
    run(cases);
}

TEST_F(FieldChecks, FloatsInAnyLocale)
{
    const char* range = "Field Loss A contains invalid data: '%s'. Expecting a floating point value between 0.000000 "
                        "and 9999.000000.";
    static std::vector<std::string> keep;
    keep.clear();
    // The upper bound itself is good, an exponent is allowed, and an empty cell gives 0 that is
    // not given.
    std::vector<CheckCase> cases = {
        {"CABLE", "Loss A", "12.5", "12.5", 1, nullptr}, {"CABLE", "Loss A", "1e3", "1000", 1, nullptr},
        {"CABLE", "Loss A", "0", "0", 1, nullptr},       {"CABLE", "Loss A", "9999", "9999", 1, nullptr},
        {"CABLE", "Loss A", "", "0", 0, nullptr},        {"LOGLINK", "Transmit Loss", "", "0", 0, nullptr}};
    for (const char* v : {"10000", "9999.5"}) {
        std::string text = range;
        keep.push_back(text.replace(text.find("%s"), 2, v));
        cases.push_back({"CABLE", "Loss A", v, nullptr, 0, nullptr});
    }
    // Words, hexadecimal floats and a decimal comma are not numbers here, whatever the locale.
    for (const char* v : {"abc", "nan", "inf", "0x1p3", "1,5"}) {
        keep.push_back(std::string("Field Loss A is invalid: '") + v +
                       "' cannot be converted to a floating point value.");
        cases.push_back({"CABLE", "Loss A", v, nullptr, 0, nullptr});
    }
    for (size_t i = 0; i < keep.size(); ++i)
        cases[cases.size() - keep.size() + i].message = keep[i].c_str();
    // In a file with ',' between columns the value has to be quoted to stay one column; the
    // message shows it without the quotes. The pointer is taken again because the string was
    // assigned anew.
    cases.back().value = "\"1,5\"";
    keep.back() = "Field Loss A is invalid: '1,5' cannot be converted to a floating point value.";
    cases.back().message = keep.back().c_str();
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied, because a later setlocale may overwrite the text the pointer leads to.
    const std::string saved = previous != nullptr ? previous : "C";
    // The locale may not be installed. The cases then run all the same, and the log says that the
    // comma was not tried.
    const bool comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    run(cases);
    // The locale belongs to the whole process, so it is put back before other tests run.
    std::setlocale(LC_NUMERIC, saved.c_str());
    if (!comma)
        GTEST_LOG_(INFO) << "no decimal-comma locale here: run in the C locale only";
}

TEST_F(FieldChecks, KeysWiderThanTheKeyText)
{
    const std::string title(65, 'T');
    // A title of 65 characters is stored with its key text cut to 48. The control unit's 50 digits
    // are refused for their length, although their value is just 1.
    EXPECT_EQ(import("TITLE,\"Title and Footnotes\"\nTITLE," + title + "\nCU,ID\nCU," + std::string(49, '0') + "1\n"),
              1);
    ASSERT_EQ(tmgr_recordCount(IETABLE_TITLE), 1);
    EXPECT_EQ(std::string(record(IETABLE_TITLE, 0)->keyText), title.substr(0, 48));
    EXPECT_EQ(tmgr_recordCount(IETABLE_CU), 0);
    // The list shortens the long word; its ends stand.
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_EQ(texts()[0].rfind("Record not processed. Field ID contains too many characters: '0000", 0), 0u);
    EXPECT_TRUE(texts()[0].ends_with("01'. The maximum length for this field is 48.")) << texts()[0];
}

// ---- The new user's file

TEST_F(TableFiles, TheFirstFileOfANewUser)
{
    // Five data lines, of which four are refused, each for a different reason and under its own
    // line number. A refusal does not stop the reading, so a new user sees all the faults of the
    // file in one import.
    EXPECT_EQ(import("CABLE,ID,Type,Length,Loss A\nCABLE,C1,smj,10,1.5\nCABLE,C2,XYZ,5,0\nCABLE,,SMJ,1,0\n"
                     "CABLE,\"C3\",SMJ,123456,0\nCABLE,C4,SMJ,5,10000\n"),
              1);
    EXPECT_EQ(entries(),
              (std::vector<Entry>{
                  {"QAV0251E", 3,
                   "Record not processed. Field Type is invalid. Valid values are 'GFP', 'GPP', 'BFP', 'BPP', 'BDI', "
                   "'SMJ', 'SMT', 'MMJ', or 'MMT'."},
                  {"QAV0251E", 4, "Record not processed. Field ID is absent. This is a required field."},
                  {"QAV0251E", 5,
                   "Record not processed. Field Length contains too many characters: '123456'. The maximum length "
                   "for this field is 5."},
                  {"QAV0251E", 6,
                   "Record not processed. Field Loss A contains invalid data: '10000'. Expecting a floating point "
                   "value between 0.000000 and 9999.000000."}}));
    ASSERT_EQ(tmgr_recordCount(IETABLE_CABLE), 1);
    EXPECT_STREQ(record(IETABLE_CABLE, 0)->keyText, "C1");
}

// ---- Files read on several threads

// All that a reading leaves: its result, the messages as listed, the
// status line's texts, each table's header and its records' bytes.
struct ReadLeft {
    // What CreateTablesFromInput returned.
    int32_t result = 0;
    std::vector<std::string> messages;
    std::vector<std::string> shown;
    std::vector<std::string> tables;
    bool operator==(const ReadLeft&) const = default;
};

// Files to be read together, in this order, and the result their reading in turn should give.
struct ReadCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;
    int32_t result;
    // A file call's fault, made before the reading.
    std::function<void()> before = {};
    // The stores' memory setting while the case is read; null for its default.
    const char* memoryMb = nullptr;
};

class ReadThreads : public TableFiles {
protected:
    // The thread count, the part size and the memory setting outlive a test, so they go back to
    // their defaults: 0 for the first two, no setting for the third.
    void TearDown() override
    {
        ieSetReadThreads(0);
        ieSetReadPartBytes(0);
        util_setPrivateProfileString("IEMEMORYMB", nullptr);
        TableFiles::TearDown();
    }

    // Reads a case from a clean start and gathers what it left. The records stay in the stores
    // afterwards, so a test can look at them after this returns.
    ReadLeft readOn(int32_t threads, const ReadCase& c, size_t partBytes = 0)
    {
        util_setPrivateProfileString("IEMEMORYMB", c.memoryMb);
        ImportTerm();
        ImportInit();
        ieResetFileNames();
        files(c.files);
        // Arms the case's fault after the files are written and captured, with the reading still
        // to come.
        if (c.before)
            c.before();
        ieSetReadThreads(threads);
        ieSetReadPartBytes(partBytes);
        HWND status = kwbtest::makeTestWindow("Status", &recordStatus);
        objs_setHwndStatus(status);
        g_shown.clear();
        ReadLeft left;
        left.result = CreateTablesFromInput(nullptr);
        // Cleared before the records are fetched, so a fault that the reading did not reach cannot
        // strike in the calls below.
        resetFaults();
        objs_setHwndStatus(nullptr);
        DestroyWindow(status);
        left.shown = g_shown;
        for (int32_t i = 0; i < ieErrMgr_count(); ++i)
            left.messages.emplace_back(ieErrMgr_entry(i));
        for (int32_t id = 0; id < IETABLE_COUNT; ++id) {
            const ieTableDesc* desc = ieGetTableDesc(id);
            // Where the header was found and how many columns it had, so a header taken from the
            // wrong file or line shows up even if the records agree.
            std::string table = std::string(desc->name) + " header " + std::to_string(desc->headerFile) + ":" +
                                std::to_string(desc->headerLine) + " of " + std::to_string(desc->columnMap.size());
            // The import skips the lines of these three tables, so just their headers are
            // compared.
            if (id != IETABLE_CUCHPID && id != IETABLE_DEVCU && id != IETABLE_DEVIMAGE)
                for (int32_t r = 0; r < tmgr_recordCount(id); ++r)
                    table.append(reinterpret_cast<const char*>(record(id, r)),
                                 static_cast<size_t>(ierec::kRecordSizes[static_cast<size_t>(id)]));
            left.tables.push_back(std::move(table));
        }
        return left;
    }

    // Each case read on 2 and 4 threads, its long files in parts of each
    // size (0: the reading's own), leaves what one thread leaves.
    void expectAsInTurn(const std::vector<ReadCase>& cases, std::initializer_list<size_t> partSizes)
    {
        for (const ReadCase& c : cases) {
            SCOPED_TRACE(c.name);
            // One thread with the reading's own part size is the measure for the other readings.
            // The expected result is checked on it alone, since the others have to equal it as a
            // whole.
            const ReadLeft inTurn = readOn(1, c);
            EXPECT_EQ(inTurn.result, c.result);
            for (int32_t threads : {2, 4})
                for (size_t partBytes : partSizes)
                    EXPECT_EQ(readOn(threads, c, partBytes), inTurn) << threads << " threads, parts of " << partBytes;
        }
    }
};

// A header and numbered rows: "CABLE", "ID" and 2 give CABLE,ID then CABLE,CA0 and CABLE,CA1.
std::string lines(const std::string& table, const std::string& header, int count)
{
    std::string text = table + "," + header + "\n";
    for (int i = 0; i < count; ++i)
        text += table + "," + table.substr(0, 2) + std::to_string(i) + "\n";
    return text;
}

// The files' records, messages, headers and status line as one thread
// reads them in turn, whatever thread reads a file and whether its
// reading ahead stands or the file is read again in its turn.
TEST_F(ReadThreads, FilesReadAheadLeaveWhatTheirReadingInTurnLeaves)
{
    kwbtest::HostModel host;
    // The device that lets the key "0A00" be completed in one of the cases.
    host.dev(0x0A000000);
    // Faults count calls across the files. Read in turn, a short file takes two reads, so the
    // third read is the first one of the second file. The cases ending in 2 also have files after
    // the one that stops, whose records must not be left behind when they were read ahead.
    const std::vector<ReadCase> cases = {
        {"a table a file, refused records, user fields",
         {{"A.txt", lines("CABLE", "ID", 15) + "CABLE,,x\nCABLE,C9,XYZ\n"},
          {"B.txt", "PROC,ID,ufi01=Floor\nPROC,P1,east\nPROC,P2\n"},
          {"C.txt", lines("CABINET", "ID", 12)},
          {"D.txt", "DIR,ID,ufi02=Row\nDIR,S1,r\n"}},
         1},
        {"a header from an earlier file",
         {{"A.txt", "CABLE,ID\nCABLE,C1\n"}, {"B.txt", "CABLE,C2\nCABLE,C3\n"}, {"C.txt", lines("PROC", "ID", 3)}},
         0},
        {"a second header of a table is a data record",
         {{"A.txt", lines("PROC", "ID", 2)}, {"B.txt", lines("PROC", "ID", 2)}},
         0},
        {"an unknown table ends the reading",
         {{"A.txt", lines("CABLE", "ID", 4)},
          {"B.txt", "CABLE,C7\nNOPE,x\nCABLE,C8\n"},
          {"C.txt", lines("PROC", "ID", 2)}},
         2},
        {"a header alone, its table's data in a file that ends the reading",
         {{"A.txt", "CABLE,ID,Type\n"}, {"B.txt", "CABLE,C1\nNOPE,x\n"}},
         2},
        {"a line too long ends the reading",
         {{"A.txt", lines("CABLE", "ID", 4)},
          {"B.txt", "CABLE," + std::string(20000, 'c') + "\n"},
          {"C.txt", lines("PROC", "ID", 2)}},
         2},
        {"a required field missing from a header",
         {{"A.txt", lines("CABLE", "ID", 4)}, {"B.txt", "PROC,Description\n"}, {"C.txt", lines("CABINET", "ID", 2)}},
         2},
        {"a device key completed from the host's model",
         {{"A.txt", lines("CABLE", "ID", 2)}, {"B.txt", "DEVICE,ID-Suffix\nDEVICE,0A00\nDEVICE,0B00-0001\n"}},
         0},
        {"a failed read in the second file",
         {{"A.txt", lines("CABLE", "ID", 3)}, {"B.txt", lines("PROC", "ID", 3)}, {"C.txt", lines("CABINET", "ID", 3)}},
         2,
         [] { plat_failFileCall(PlatFileCall::Read, 3, ERROR_ACCESS_DENIED); }},
        {"a failed close of the first file",
         {{"A.txt", lines("CABLE", "ID", 3)}, {"B.txt", lines("PROC", "ID", 3)}},
         2,
         [] { plat_failFileCall(PlatFileCall::Close, 1, ERROR_ACCESS_DENIED); }},
    };
    // Most lines here are about ten bytes, so a size of 1 asks for the smallest parts and 24 for
    // parts of a few lines.
    expectAsInTurn(cases, {0, 1, 24});
}

// A table's data lines alone, numbered from `from` on.
std::string rows(const std::string& table, int from, int count)
{
    // Continues what lines() began: after 300 lines of CABLE, rows from 300 on give CA300, CA301
    // and so forth without a second header.
    std::string text;
    for (int i = from; i < from + count; ++i)
        text += table + "," + table.substr(0, 2) + std::to_string(i) + "\n";
    return text;
}

// A long file read in parts on several threads leaves what its reading in
// turn leaves, whether each part stands or the file is read again in its
// turn from the first that does not.
TEST_F(ReadThreads, LongFilesReadInPartsLeaveWhatTheirReadingInTurnLeaves)
{
    kwbtest::HostModel host;
    host.dev(0x0A000000);
    // The header is 17 bytes long with its line feed, which is why a case below appends
    // devices.substr(17) to repeat the rows without it.
    std::string devices = "DEVICE,ID-Suffix\n";
    for (int i = 0; i < 300; ++i)
        devices += "DEVICE," + std::to_string(1000 + i) + "-0001\n";
    // The case with a record refused in the middle expects 0, since good lines follow it in the
    // same file; a refused last line gives 1. The last case sets a memory budget of 1 and reads
    // 9000 cables, so that the budget is passed while parts are being read.
    const std::vector<ReadCase> cases = {
        {"fixed and packed records over several pages",
         {{"A.txt", lines("CABLE", "ID", 1000)},
          {"B.txt", lines("CABINET", "ID", 40)},
          {"C.txt", lines("PROC", "ID", 3)}},
         0},
        {"a record refused in the middle",
         {{"A.txt", lines("CABLE", "ID", 300) + "CABLE,\n" + rows("CABLE", 300, 300)},
          {"B.txt", lines("PROC", "ID", 3)}},
         0},
        {"another table's run in the middle",
         {{"A.txt", lines("CABLE", "ID", 200) + lines("CABINET", "ID", 20) + rows("CABLE", 200, 200)},
          {"B.txt", lines("PROC", "ID", 3)}},
         0},
        {"another table's run in the middle, its lines again at the end",
         {{"A.txt",
           lines("CABLE", "ID", 200) + lines("CABINET", "ID", 20) + rows("CABLE", 200, 200) + rows("CABINET", 20, 20)},
          {"B.txt", lines("PROC", "ID", 3)}},
         0},
        {"lines late in a file of a table an earlier file headed",
         {{"A.txt", lines("CABINET", "ID", 5)}, {"B.txt", lines("CABLE", "ID", 300) + rows("CABINET", 5, 5)}},
         0},
        {"another table after the first",
         {{"A.txt", lines("CABLE", "ID", 200) + lines("CABINET", "ID", 30)}, {"B.txt", lines("PROC", "ID", 3)}},
         0},
        {"a byte-order mark before the first line",
         {{"A.txt", "\xEF\xBB\xBF" + lines("CABLE", "ID", 300)}, {"B.txt", lines("PROC", "ID", 3)}},
         0},
        {"a table headed by an earlier file",
         {{"A.txt", lines("CABLE", "ID", 2)}, {"B.txt", rows("CABLE", 2, 400)}, {"C.txt", lines("PROC", "ID", 3)}},
         0},
        {"a device key completed from the host's model late in the file",
         {{"A.txt", devices + "DEVICE,0A00\n" + devices.substr(17)}, {"B.txt", lines("PROC", "ID", 3)}},
         0},
        {"a line too long late in the file",
         {{"A.txt", lines("CABLE", "ID", 300) + "CABLE," + std::string(20000, 'c') + "\n" + rows("CABLE", 300, 50)},
          {"B.txt", lines("PROC", "ID", 3)}},
         2},
        {"an unknown table late in the file",
         {{"A.txt", lines("CABLE", "ID", 300) + "NOPE,x\n" + rows("CABLE", 300, 50)},
          {"B.txt", lines("PROC", "ID", 3)}},
         2},
        {"a last line without its line end",
         {{"A.txt", lines("PROC", "ID", 3)}, {"B.txt", lines("CABLE", "ID", 300) + "CABLE,Z1"}},
         1},
        {"lines of a table the import does not read",
         {{"A.txt", lines("CUCHPID", "ID", 300)}, {"B.txt", lines("CABLE", "ID", 300)}},
         0},
        {"the stores' budget passed in the middle of a file",
         {{"A.txt", lines("CABLE", "ID", 9000)}, {"B.txt", lines("PROC", "ID", 3)}},
         0,
         {},
         "1"},
    };
    // A header and 300 cables take 3499 bytes, so even parts of 2000 do not hold such a file in
    // one.
    expectAsInTurn(cases, {1, 100, 2000});
}

// A file read ahead whose table already has records from an earlier file
// is read again in its turn: the records follow those before them.
TEST_F(ReadThreads, ATableReadInTwoFilesKeepsItsRecordsInOrder)
{
    const ReadCase c{"", {{"A.txt", lines("CABLE", "ID", 40)}, {"B.txt", "CABLE,Z1\nCABLE,Z2\n"}}, 0};
    readOn(4, c);
    ASSERT_EQ(tmgr_recordCount(IETABLE_CABLE), 42);
    // Rows are numbered from 0, so CA39 is the last record of the first file, and the two of the
    // second file follow at 40 and 41.
    EXPECT_STREQ(record(IETABLE_CABLE, 39)->keyText, "CA39");
    EXPECT_STREQ(record(IETABLE_CABLE, 41)->keyText, "Z2");
    // Files are counted from 0, so 1 is B.txt: the record must carry the file it came from even if
    // it was read again.
    EXPECT_EQ(record(IETABLE_CABLE, 41)->fileIndex, 1);
}

} // namespace
