// The report option file: what each key reads as, what is written back and
// in which order, the limitation lists' syntax, the user fields, and files
// no program wrote.
#include "graf/reportoptions.h"

#include <plat/ini.h>

#include "reportopt_fixture.h"

namespace {

using kwbtest::ReportOptionsFileTest;

// Writes option files byte for byte, reads them into ReportOptions records and checks the fields,
// the return values and the lines written back. summary() folds a record into one string, so that
// a table row can state a whole outcome, and writtenSection() builds the lines expected of a
// write. readFromFile returns the number of limitation lists with a syntax problem. The user
// fields are read by a call of their own and live in two places, the record's userFields and the
// mask behind getGnReportSet, so tests check or set both.
const std::vector<std::string> kAllFields = {"1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10",
                                             "11", "12", "13", "14", "15", "16", "17", "18", "19", "20"};

// What every report switch and the output, scope and limits say.
std::string summary(const ReportOptions& o)
{
    std::string s =
        o.title + "|" + o.note1 + "|" + o.note2 + "|" + std::to_string(o.output) + "|" + std::to_string(o.scope) + "|";
    // The flags stand in the order of the file's keys, so a position in this string is the same as
    // in the switches argument of writtenSection.
    for (bool flag : {o.titlePage, o.processor, o.chpid, o.ctc, o.fiber, o.usedCables, o.unusedCables, o.switchReport,
                      o.controllerReport, o.stringReport, o.crossbarReport, o.cabinetFront, o.cabinetBack, o.index})
        s += flag ? 'Y' : 'N';
    s += '|';
    for (bool flag : {o.switchDiagram, o.controllerDiagram, o.stringDiagram, o.crossbarDiagram})
        s += flag ? 'Y' : 'N';
    s += '|';
    // A letter for each kind in the order of the enumeration: n for not limited, L for limited.
    for (int32_t kind = 0; kind < LIMIT_KIND_COUNT; ++kind)
        s += o.notLimited[kind] ? 'n' : 'L';
    return s;
}

// No notes, output 2 (printer), scope 1 (Visible), every report and diagram on and none of the
// five kinds limited.
constexpr char kDefaults[] = "Untitle|||2|1|YYYYYYYYYYYYYY|YYYY|nnnnn";

TEST_F(ReportOptionsFileTest, AnEmptyOrMissingSectionGivesTheDefaults)
{
    const struct {
        const char* what;
        const char* file; // null: no file at all
    } cases[] = {
        {"no file", nullptr},
        {"another section only", "[Other]\r\nTitle=Elsewhere\r\nScope=All\r\n"},
        {"an empty section", "[Reports]\r\n"},
    };
    for (const auto& c : cases) {
        // The file of the case before would otherwise still be there for a case that wants none.
        std::remove(file_.c_str());
        if (c.file != nullptr)
            writeFile(file_, c.file);
        ReportOptions options;
        // These differ from the defaults, so the read has to set them back even when it finds no
        // section.
        options.output = REPORT_OUTPUT_XML;
        options.scope = REPORT_SCOPE_LIMITED;
        EXPECT_EQ(options.readFromFile("Reports", file_.c_str()), 0) << c.what;
        EXPECT_EQ(summary(options), kDefaults) << c.what;
        options.readUserFields("Reports", file_.c_str());
        // All 32 bits are set, although only 20 fields are listed. The mask is signed, and the
        // cast lets it compare with the unsigned constant.
        EXPECT_EQ(static_cast<uint32_t>(getGnReportSet()), 0xFFFFFFFFu) << c.what;
        EXPECT_EQ(options.userFields, kAllFields) << c.what;
        for (int32_t kind = 0; kind < LIMIT_KIND_COUNT; ++kind)
            EXPECT_TRUE(options.limitNames[kind].empty()) << c.what;
    }
}

TEST_F(ReportOptionsFileTest, EachKeyReadsAsItsValueSays)
{
    // A value that begins with a question mark counts as missing: "?x" gives the default title,
    // while an empty "Title=" gives an empty one. In the switch row CHPID is empty and CTC is
    // "no", so with Processor=N positions two to four read NNN, and Index=x makes the last one N.
    const struct {
        const char* lines;
        const char* expected; // the summary after reading, from a record of CSV output and scope All
    } cases[] = {
        {"Title=?x\r\nNote1=?n\r\nNote2=two\r\n", "Untitle||two|2|1|YYYYYYYYYYYYYY|YYYY|nnnnn"},
        {"Title=\r\nOutput=XML\r\nScope=Selected\r\n", "|||0|2|YYYYYYYYYYYYYY|NNNN|nnnnn"},
        // Words compare exactly: another letter case or an unknown word
        // keeps the value, without a message.
        {"Output=xml\r\nScope=visible\r\n", "Untitle|||1|0|YYYYYYYYYYYYYY|NNNN|nnnnn"},
        {"Output=HTML\r\nScope=Everything\r\n", "Untitle|||1|0|YYYYYYYYYYYYYY|NNNN|nnnnn"},
        {"Output=?\r\nScope=?\r\n", kDefaults},
        // Yes or no: missing, "Y" and "yes" are true; "N", "" and others false.
        {"TitlePage=yes\r\nProcessor=N\r\nCHPID=\r\nCTC=no\r\nFiber=y\r\nIndex=x\r\n",
         "Untitle|||2|1|YNNNYYYYYYYYYN|YYYY|nnnnn"},
        {"StringDiagram=N\r\nCrossbarDiagram=\r\n", "Untitle|||2|1|YYYYYYYYYYYYYY|YYNN|nnnnn"},
        // Diagram switches are off outside printed output, and in scope
        // Limited whatever the file says.
        {"Output=PRINTER\r\nScope=Limited\r\nSwitchDiagram=Y\r\n", "Untitle|||2|3|YYYYYYYYYYYYYY|NNNN|nnnnn"},
        {"Output=CSV\r\nScope=All\r\nSwitchDiagram=Y\r\n", "Untitle|||1|0|YYYYYYYYYYYYYY|NNNN|nnnnn"},
    };
    for (const auto& c : cases) {
        writeSection(c.lines);
        ReportOptions options;
        // CSV and All differ from the defaults, which keeps two outcomes apart: a missing key
        // gives printer and Visible (2|1), an unknown word leaves the record as it was (1|0).
        options.output = REPORT_OUTPUT_CSV;
        options.scope = REPORT_SCOPE_ALL;
        EXPECT_EQ(options.readFromFile("Reports", file_.c_str()), 0) << c.lines;
        EXPECT_EQ(summary(options), c.expected) << c.lines;
    }
}

TEST_F(ReportOptionsFileTest, TitlesAndNotesAreCutAt64Characters)
{
    const std::string long70(70, 'T');
    writeSection("Title=" + long70 + "\r\nNote1=" + long70 + "\r\n");
    ReportOptions options;
    options.readFromFile("Reports", file_.c_str());
    EXPECT_EQ(options.title, std::string(64, 'T'));
    EXPECT_EQ(options.note1, std::string(64, 'T'));
}

// The lines writeToFile gives: the texts, the limit keys, the 14 report
// switches as "Y" and "N" in file order, then the diagram keys and the
// user fields.
std::vector<std::string> writtenSection(std::vector<std::string> head, const char* switches,
                                        const std::vector<std::string>& tail)
{
    // The order is part of what is tested, and switches must hold one character for each of the 14
    // keys, as it is indexed in step with them.
    const char* keys[] = {"TitlePage",    "Processor",      "CHPID",
                          "CTC",          "Fiber",          "UsedCables",
                          "UnusedCables", "SwitchReport",   "ControllerReport",
                          "StringReport", "CrossbarReport", "CabinetFront",
                          "CabinetBack",  "Index"};
    head.insert(head.begin(), "[Reports]");
    for (size_t i = 0; i < std::size(keys); ++i)
        head.push_back(std::string(keys[i]) + "=" + switches[i]);
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

TEST_F(ReportOptionsFileTest, PrintedVisibleScopeWritesTheDiagramKeysInFileOrder)
{
    ReportOptions options;
    // No file exists yet, so both reads just fill the record with defaults.
    options.readFromFile("Reports", file_.c_str());
    options.readUserFields("Reports", file_.c_str());
    options.title = "Plant A";
    options.note2 = "second";
    options.ctc = false;
    options.stringDiagram = false;
    // The stale key is missing from the expected lines: a write replaces the whole section and
    // does not merge into it.
    writeFile(file_, "[Reports]\r\nStale=1\r\n");
    options.writeToFile("Reports", file_.c_str());
    EXPECT_EQ(fileLines(),
              writtenSection({"Title=Plant A", "Note1=", "Note2=second", "Output=PRINTER", "Scope=Visible"},
                             "YYYNYYYYYYYYYY",
                             {"SwitchDiagram=Y", "ControllerDiagram=Y", "StringDiagram=N", "CrossbarDiagram=Y",
                              "UserFields=1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20"}));
}

TEST_F(ReportOptionsFileTest, LimitedScopeWritesTheFiveLimitKeysAndNoDiagramKeys)
{
    writeSection("Output=PRINTER\r\nScope=Limited\r\nSwitchDiagram=Y\r\nLimitSwitch=*\r\n"
                 "LimitController=\"C1\",\"C 2\"\r\nLimitCabinet=-\r\n");
    ReportOptions options;
    ASSERT_EQ(options.readFromFile("Reports", file_.c_str()), 0);
    // The file says Y, but scope Limited overrides it.
    EXPECT_FALSE(options.switchDiagram);
    EXPECT_EQ(options.limitNames[LIMIT_CONTROLLERS], (std::vector<std::string>{"C1", "C 2"}));
    options.unusedCables = false;
    // Bits 0 and 2 stand for fields 1 and 3. The record never read any user fields, so the written
    // line comes from the mask.
    setGnReportSet(0x5);
    options.writeToFile("Reports", file_.c_str());
    // Nothing was listed yet, so no director is left out of "all".
    EXPECT_EQ(fileLines(), writtenSection({"Title=Untitle", "Note1=", "Note2=", "Output=PRINTER", "Scope=Limited",
                                           "LimitProcessor=-", "LimitSwitch=*", "LimitController=\"C1\",\"C 2\"",
                                           "LimitCabinet=-", "LimitCrossbar=-"},
                                          "YYYYYYNYYYYYYY", {"UserFields=1, 3"}));
}

// One value of a limit key and what readLimitList must make of it. After a syntax problem the kind
// counts as not limited and names found before the problem are dropped too, so a half-read list
// never limits a report.
struct ListCase {
    const char* value; // null: the key is missing
    bool ok;
    bool notLimited;
    bool selectAll;
    std::vector<std::string> names;
};

TEST_F(ReportOptionsFileTest, LimitationListValuesAsTheFileHoldsThem)
{
    // Inside quotes a doubled quote stands for one and a comma is part of the name, so "say ""x"""
    // reads as say "x" and "a,b" stays one name. A leading minus decides alone, whatever follows
    // it.
    const ListCase cases[] = {
        {nullptr, true, true, false, {}},
        {"", true, true, false, {}},
        {"-", true, true, false, {}},
        {"-\"a\"", true, true, false, {}},
        {"*", true, false, true, {}},
        {"\"SW1\"", true, false, false, {"SW1"}},
        {"\"SW1\",\"SW 2\",\"SW3\"", true, false, false, {"SW1", "SW 2", "SW3"}},
        {"\"a\" , \"b\"", true, false, false, {"a", "b"}},
        // As written for names holding a comma or a quote.
        {"\"a,b\"", true, false, false, {"a,b"}},
        {"\"say \"\"x\"\"\"", true, false, false, {"say \"x\""}},
        // Written by hand without quotes: the whole value is one name.
        {"a,b", true, false, false, {"a,b"}},
        {"?x", true, false, false, {"?x"}},
        // Syntax problems: text after a closing quote, a quote not closed.
        {"\"a\"x,\"b\"", false, true, false, {}},
        {"\"a\",\"b\"c", false, true, false, {}},
        {"\"a", false, true, false, {}},
        {"\"a\",\"b", false, true, false, {}},
    };
    for (const ListCase& c : cases) {
        if (c.value == nullptr)
            writeSection("Title=t\r\n");
        else
            writeSection(std::string("LimitSwitch=") + c.value + "\r\n");
        ReportOptions options;
        // The first case expects the opposite of all three start values, so a reader that left an
        // output argument untouched would fail there.
        std::vector<std::string> names = {"left over"};
        bool notLimited = false;
        bool selectAll = true;
        const char* what = c.value ? c.value : "(missing)";
        EXPECT_EQ(options.readLimitList("Reports", file_.c_str(), names, "LimitSwitch", notLimited, selectAll), c.ok)
            << what;
        EXPECT_EQ(notLimited, c.notLimited) << what;
        EXPECT_EQ(selectAll, c.selectAll) << what;
        EXPECT_EQ(names, c.names) << what;
    }
}

TEST_F(ReportOptionsFileTest, NamesWithCommasAndQuotesSurviveAWriteAndARead)
{
    const std::vector<std::string> names = {"a,b", "say \"x\"", " padded", "'single'", "?odd", "plain"};
    // Six names of a total of nine: with a total of six the result would be a star and no name
    // would be tested.
    const std::string value = ReportOptions::formatLimitList(false, names, 9);
    EXPECT_EQ(value, "\"a,b\",\"say \"\"x\"\"\",\" padded\",\"'single'\",\"?odd\",\"plain\"");
    WritePrivateProfileString("Reports", "LimitCabinet", value.c_str(), file_.c_str());
    ReportOptions options;
    std::vector<std::string> read;
    bool notLimited = true;
    bool selectAll = true;
    // A plain profile read would take off the first and the last quote, which belong to two
    // different names, so the list has to come back through its own reader.
    ASSERT_TRUE(options.readLimitList("Reports", file_.c_str(), read, "LimitCabinet", notLimited, selectAll));
    EXPECT_FALSE(notLimited);
    // Blanks around a name are not kept.
    EXPECT_EQ(read, (std::vector<std::string>{"a,b", "say \"x\"", "padded", "'single'", "?odd", "plain"}));
}

TEST_F(ReportOptionsFileTest, ALimitListIsWrittenAsAllNoneOrItsNames)
{
    // A star needs as many names as there are objects. Not limited wins over any names, and a
    // limited kind without names is written like one that is not limited.
    const struct {
        bool notLimited;
        std::vector<std::string> names;
        int32_t total;
        const char* expected;
    } cases[] = {
        {false, {"a", "b", "c"}, 3, "*"},
        {false, {"a", "c"}, 3, "\"a\",\"c\""},
        {false, {}, 3, "-"},
        {true, {"a", "b", "c"}, 3, "-"},
        {true, {"a"}, 3, "-"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReportOptions::formatLimitList(c.notLimited, c.names, c.total), c.expected) << c.expected;
}

TEST_F(ReportOptionsFileTest, SyntaxProblemsLeaveTheirKindsUnlimitedAndTheOtherKeysTaken)
{
    writeSection("Title=Kept\r\nScope=Limited\r\nLimitController=\"C1\"x\r\nLimitSwitch=\"S1\"\r\n");
    ReportOptions options;
    // One refused list counts as one problem, and the keys around it are taken all the same.
    EXPECT_EQ(options.readFromFile("Reports", file_.c_str()), 1);
    EXPECT_EQ(options.title, "Kept");
    EXPECT_EQ(options.scope, REPORT_SCOPE_LIMITED);
    EXPECT_TRUE(options.notLimited[LIMIT_CONTROLLERS]);
    EXPECT_TRUE(options.limitNames[LIMIT_CONTROLLERS].empty());
    EXPECT_FALSE(options.notLimited[LIMIT_SWITCHES]);
    EXPECT_EQ(options.limitNames[LIMIT_SWITCHES], std::vector<std::string>{"S1"});

    // The same record is read again, and the count starts anew: an unclosed quote and text after a
    // closing one make two. Scope is missing here, so it falls back to Visible, yet the cabinet
    // list is still read.
    writeSection("LimitProcessor=\"P1\r\nLimitCrossbar=\"X\" y\r\nLimitCabinet=\"C\"\r\n");
    EXPECT_EQ(options.readFromFile("Reports", file_.c_str()), 2);
    EXPECT_TRUE(options.notLimited[LIMIT_PROCESSORS]);
    EXPECT_TRUE(options.notLimited[LIMIT_CROSSBARS]);
    EXPECT_EQ(options.limitNames[LIMIT_CABINETS], std::vector<std::string>{"C"});
}

TEST_F(ReportOptionsFileTest, UserFieldsChooseTheIndexCategories)
{
    // Field n sets bit (n - 1) % 32: 20 gives 0x80000, 33 wraps to bit 0, and 32 and 64 share bit
    // 31. Empty entries are skipped, reading stops at the first character that is no digit, and an
    // entry that yields no positive number counts as 1. The list keeps the unwrapped number and
    // its duplicates, as in "x,-3". Nine digits are still read, giving bit 30 for 999999999, while
    // ten count as 1.
    const struct {
        const char* value; // null: missing
        uint32_t mask;
        std::vector<std::string> fields;
    } cases[] = {
        {nullptr, 0xFFFFFFFFu, kAllFields},
        {"", 0xFFFFFFFFu, kAllFields},
        {"1, 3, 20", 0x80005u, {"1", "3", "20"}},
        {"0,3", 0x5u, {"1", "3"}},
        {"1,,3", 0x5u, {"1", "3"}},
        {",,2", 0x2u, {"2"}},
        {"2,", 0x2u, {"2"}},
        {"33", 0x1u, {"33"}},
        {"32,64", 0x80000000u, {"32", "64"}},
        {" 4x", 0x8u, {"4"}},
        {"x,-3", 0x1u, {"1", "1"}},
        // More digits than are read: counted as 1, never overflowing.
        {"999999999", 1u << ((999999999 - 1) % 32), {"999999999"}},
        {"1234567890,5", 0x11u, {"1", "5"}},
        {"99999999999999999999", 0x1u, {"1"}},
    };
    for (const auto& c : cases) {
        writeSection(c.value ? std::string("UserFields=") + c.value + "\r\n" : std::string("Title=t\r\n"));
        ReportOptions options;
        // Bit 6 is in no expected mask except the full one, so a read that added to the old mask
        // instead of replacing it would show.
        setGnReportSet(0x40);
        options.readUserFields("Reports", file_.c_str());
        const char* what = c.value ? c.value : "(missing)";
        EXPECT_EQ(static_cast<uint32_t>(getGnReportSet()), c.mask) << what;
        EXPECT_EQ(options.userFields, c.fields) << what;
    }
}

TEST_F(ReportOptionsFileTest, UncheckingEveryFieldWritesAnEmptyValueThatReadsBackAsAll)
{
    ReportOptions options;
    setGnReportSet(0);
    options.rebuildUserFields();
    options.writeUserFields("Reports", file_.c_str());
    EXPECT_EQ(fileLines(), (std::vector<std::string>{"[Reports]", "UserFields="}));
    options.readUserFields("Reports", file_.c_str());
    // An empty value means all fields, so a mask of 0 does not survive a write and a read.
    EXPECT_EQ(options.userFields, kAllFields);

    // Bits 19, 1 and 20. The last would be field 21, beyond the 20 that are listed, so it is not
    // written and is gone after the read.
    setGnReportSet(static_cast<int32_t>(0x80000 | 0x2 | 0x100000));
    options.rebuildUserFields();
    options.writeUserFields("Reports", file_.c_str());
    EXPECT_EQ(fileLines(), (std::vector<std::string>{"[Reports]", "UserFields=2, 20"}));
    options.readUserFields("Reports", file_.c_str());
    EXPECT_EQ(static_cast<uint32_t>(getGnReportSet()), 0x80002u);
}

template <size_t N> std::string bytesOf(const char (&text)[N])
{
    // The length is given because a string built from the pointer alone would end at the first
    // NUL. N also counts the terminating one, which is left out.
    return std::string(text, N - 1);
}

// Files no program wrote: each read ends with the defaults, or with the
// limitation list refused, and the other keys still taken.
TEST_F(ReportOptionsFileTest, HugeAndBrokenFilesEndInDefaultsOrASyntaxProblem)
{
    std::string manyKeys = "[Reports]\r\n";
    for (int i = 0; i < 100000; ++i)
        manyKeys += "Key" + std::to_string(i) + "=value\r\n";
    // The title stands behind all the other keys, so it is found only if the whole section is
    // searched.
    manyKeys += "Title=Last\r\n";

    const std::string hugeValue(20u << 20, 'x');
    // A value cut at its NUL is judged by what is left: "Li" is an unknown scope word, so the
    // scope stays Visible. A list of 20 MiB is refused with or without quotes, and the title is
    // taken whether it stands before or after it.
    const struct {
        std::string what;
        std::string bytes;
        int32_t problems;
        std::string title;
        std::vector<std::string> switches;
    } cases[] = {
        {"10^5 keys", manyKeys, 0, "Last", {}},
        {"a 20 MiB switch list", "[Reports]\r\nTitle=Big\r\nLimitSwitch=\"" + hugeValue + "\"\r\n", 1, "Big", {}},
        {"a 20 MiB unquoted list", "[Reports]\r\nLimitSwitch=" + hugeValue + "\r\nTitle=Big\r\n", 1, "Big", {}},
        // A value ends at its first NUL.
        {"NUL bytes", bytesOf("[Reports]\r\nTitle=A\0B\r\nLimitSwitch=\"S\0\"\r\nScope=Li\0mited\r\n"), 0, "A", {"S"}},
        {"lines without '='", "[Reports]\r\nTitle\r\nScope\r\nLimitSwitch\r\n=\r\n", 0, "Untitle", {}},
        {"a header without ']'", "[Reports\r\nTitle=Lost\r\n", 0, "Untitle", {}},
        {"binary noise", std::string(4096, '\xff') + "\r\n[Reports]\r\n\x01\x02=\x03\r\n", 0, "Untitle", {}},
    };
    for (const auto& c : cases) {
        writeFile(file_, c.bytes);
        ReportOptions options;
        EXPECT_EQ(options.readFromFile("Reports", file_.c_str()), c.problems) << c.what;
        EXPECT_EQ(options.title, c.title) << c.what;
        EXPECT_EQ(options.scope, REPORT_SCOPE_VISIBLE) << c.what;
        EXPECT_EQ(options.limitNames[LIMIT_SWITCHES], c.switches) << c.what;
        // In these files a kind is limited exactly when names were read, for a refused list as
        // well as for a missing key.
        EXPECT_EQ(options.notLimited[LIMIT_SWITCHES], c.switches.empty()) << c.what;
        options.readUserFields("Reports", file_.c_str());
        // None of the files holds a readable UserFields key, so all 20 fields are chosen.
        EXPECT_EQ(options.userFields, kAllFields) << c.what;
    }
}

TEST_F(ReportOptionsFileTest, AListOfAMegabyteIsReadWhole)
{
    std::vector<std::string> names;
    // Quoted and joined by commas, the names make 838,889 characters. That is far more than a
    // small fixed buffer holds and still below the 20 MiB that are refused above.
    for (int i = 0; i < 50000; ++i)
        names.push_back("DIRECTOR-" + std::to_string(i));
    // A total of 0 differs from the number of names, so they are written out and not as a star.
    WritePrivateProfileString("Reports", "LimitSwitch", ReportOptions::formatLimitList(false, names, 0).c_str(),
                              file_.c_str());
    ReportOptions options;
    std::vector<std::string> read;
    bool notLimited = true;
    bool selectAll = false;
    ASSERT_TRUE(options.readLimitList("Reports", file_.c_str(), read, "LimitSwitch", notLimited, selectAll));
    // Compares order and number as well, so a list cut short anywhere would fail.
    EXPECT_EQ(read, names);
}

} // namespace
