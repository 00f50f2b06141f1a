/*
 * Runs the table export on small models and compares the files it writes, byte for byte, and the
 * messages it lists with exact expectations. Most tests build a model, set options or plan a
 * failing file call, and then go through exportQuiet or exportShowing, which turn the table ids
 * into a selection and call runExport. The later ExportFields tests work one level lower and fill
 * single records for the writer by hand. Options, user field titles and planned file-call failures
 * belong to the process, so setting them comes before the export and the fixtures clear them
 * again. Where a test fails the n-th write, it relies on a small table being written with a single
 * call, so that n is also the position of the table.
 */
#include "di/export.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "di/cabinet.h"
#include "di/cable.h"
#include "di/connector.h"
#include "di/ieerrmgr.h"
#include "di/iefile.h"
#include "di/traccess.h"
#include "export_fixture.h"
#include "exportint.h"
#include "iecatalogue.h"
#include "objs/calllog.h"
#include "objs/status.h"
#include "objs/utilwin.h"
#include "plat/fault.h"
#include "support/assert_hook.h"
#include "support/status_line.h"
#include "textbuf.h"

namespace exporttest {

using kwbtest::ExportTest;

// The delimiter expected when a test sets none. Compare mode also comes back to it, even after
// another one was chosen.
constexpr char kComma = ',';

// The columns of a line joined by the delimiter; with CR LF after it.
std::string bare(const std::vector<std::string>& columns, char delimiter = kComma)
{
    // The delimiter is put before a column only once some text is there, so {"CABLE", "1"} gives
    // CABLE,1. An empty first column would lose its delimiter, which cannot happen here because a
    // line starts with its table name.
    std::string out;
    for (const std::string& column : columns)
        out += (out.empty() ? "" : std::string(1, delimiter)) + column;
    return out;
}
std::string line(const std::vector<std::string>& columns, char delimiter = kComma)
{
    return bare(columns, delimiter) + "\r\n";
}

// The 29 columns are 6 fixed ones, 20 user fields and 3 more. Only user field 1 has a title, as
// smallModel sets it, so the other 19 stop at the equals sign, as in ufi02=.
std::vector<std::string> cabinetHeader()
{
    std::vector<std::string> columns = {
        "CABINET", "\"ID\"", "\"Description\"", "\"Model\"", "\"Serial number\"", "\"Graphical Position\""};
    for (int i = 1; i <= 20; ++i)
        columns.push_back(formatString("\"ufi%02d=%s\"", i, i == 1 ? "Owner" : ""));
    for (const char* name : {"\"Container Type\"", "\"General Box Type\"", "\"Long Description\""})
        columns.push_back(name);
    return columns;
}

// The record that matches cabinetHeader column for column: 7 values up to user field 1, 19 empty
// user fields and 3 more, again 29. The description goes between the quotes as it stands, so a
// caller whose text holds a quote would have to double it first.
std::vector<std::string> cabinetRecord(const std::string& description)
{
    std::vector<std::string> columns = {"CABINET",     "\"CAB1\"", "\"" + description + "\"", "\"\"", "\"\"",
                                        "\"Central\"", "\"Ops\""};
    columns.insert(columns.end(), 19, "\"\"");
    for (const char* value : {"No", "\"\"", "\"\""})
        columns.push_back(value);
    return columns;
}

// The table name stands without quotes and the field names with them, the same form as in a
// record, where the table name is bare too.
const std::vector<std::string> kCableHeader = {"CABLE",      "\"ID\"",     "\"Type\"",   "\"Length\"",
                                               "\"Loss A\"", "\"Loss B\"", "\"Comment\""};

class Export : public ExportTest {
protected:
    // A failure planned for a call that never came would stay armed for the next test in this
    // process. Count 0 plans none, and this is done before the base class takes down the library.
    void TearDown() override
    {
        for (PlatFileCall kind : {PlatFileCall::Create, PlatFileCall::Write, PlatFileCall::Close})
            plat_failFileCall(kind, 0, 0);
        ExportTest::TearDown();
    }

    // User field 1 titled "Owner"; cabinet CAB1 of the Central position
    // with user field 1 "Ops"; cable C1, a single-mode jumper of length 10.
    tagCABINET* smallModel(const char* description = "Main room")
    {
        // Titles are the process's: an earlier test may have left some.
        for (int32_t i = 0; i < 20; ++i)
            lstrcpy(getSZUserFieldTitle(i), i == 0 ? "Owner" : "");
        // The last argument is the graphical position; 1 is the code that the export writes as
        // "Central".
        tagCABINET* cabinet = cabinet_create("CAB1", description, "", "", 1);
        setUserField(cabinet->lpUserFields, 0, "Ops");
        // The two values show the number format, 1.500 and 0.000, and the quotes in the comment
        // below have to come out doubled.
        tagCABLE* c1 = cable("C1", 1.5f, 0.0f);
        std::strcpy(c1->szComment, "Says \"hi\"");
        return cabinet;
    }
    // Cabinets of some 5 KB a line each, exported alone into kOut with the
    // file calls counted from there; the file's bytes.
    std::string wideCabinetsExported(int count)
    {
        // Each of the 20 user fields gets 254 characters, the longest that is exported without a
        // cut and a warning. That is 5,080 characters of text, and about 60 more for quotes and
        // delimiters.
        for (int i = 0; i < count; ++i) {
            tagCABINET* cabinet = cabinet_create(formatString("CAB%d", i).c_str(), "", "", "", 0);
            for (int32_t f = 0; f < 20; ++f)
                setUserField(cabinet->lpUserFields, f, std::string(254, static_cast<char>('a' + f)));
        }
        // Planning no failure still restarts the count, so plat_fileCallCount read after this
        // export covers its writes and no earlier ones. A caller has to read the count before it
        // plans the next failure.
        plat_failFileCall(PlatFileCall::Write, 0, 0);
        EXPECT_EQ(exportQuiet({IETABLE_CABINET}), 1);
        return bytes("CABINET.txt");
    }
    // The losses are set straight in the object, so that a test can give values the export must
    // refuse, such as NaN. The type is the one that comes out as SMJ, and the length is kept as
    // text.
    static tagCABLE* cable(const char* label, float lossA, float lossB)
    {
        tagCABLE* c = cable_saveNew(label, CABLE_SM_JUMPER, "10");
        c->fLossA = lossA;
        c->fLossB = lossB;
        return c;
    }
    // Splits at each CR LF and drops whatever follows the last one. The header is element 0 here,
    // so the first record is element 1, unlike in fileRecords, which leaves the header out. An
    // empty file gives no element.
    static std::vector<std::string> dataLines(const std::string& file)
    {
        std::vector<std::string> lines;
        size_t at = 0;
        for (size_t end; (end = file.find("\r\n", at)) != std::string::npos; at = end + 2)
            lines.push_back(file.substr(at, end - at));
        return lines;
    }
    // Every CR is followed by LF, every LF follows a CR, and the file ends
    // with a line end.
    static void expectOnlyLineEnds(const std::string& file)
    {
        // Both neighbours are checked for bounds first, so a CR as the last byte or an LF as the
        // first one is reported and not read past. An empty file fails at the last check, since it
        // has no line end.
        for (size_t i = 0; i < file.size(); ++i) {
            if (file[i] == '\r') {
                EXPECT_TRUE(i + 1 < file.size() && file[i + 1] == '\n') << "a CR alone at " << i;
            }
            if (file[i] == '\n') {
                EXPECT_TRUE(i > 0 && file[i - 1] == '\r') << "an LF alone at " << i;
            }
        }
        EXPECT_TRUE(file.size() >= 2 && file.substr(file.size() - 2) == "\r\n");
    }
};

TEST_F(Export, ASmallModelGivesExactlyTheseFiles)
{
    tagCABINET* cabinet = smallModel();
    // A line end inside a text would end the record for the reader.
    std::strcpy(cabinet->szComments, "one\r\ntwo");
    cabinet->lGeneralBox = 0;
    ASSERT_EQ(exportQuiet({IETABLE_CABINET, IETABLE_CABLE}), 1);
    std::vector<std::string> record = cabinetRecord("Main room");
    // CR and LF are each replaced by a blank, so the text comes out with two blanks between the
    // words and the record stays on one line.
    record.back() = "\"one  two\"";
    EXPECT_EQ(bytes("CABINET.txt"), line(cabinetHeader()) + line(record));
    EXPECT_EQ(bytes("CABLE.txt"), line(kCableHeader) + line({"CABLE", "\"C1\"", "\"SMJ\"", "\"10\"", "1.500", "0.000",
                                                             "\"Says \"\"hi\"\"\""}));
    expectOnlyLineEnds(bytes("CABINET.txt"));
    expectOnlyLineEnds(bytes("CABLE.txt"));
    // Counting the entries of the folder shows that the tables left out of the selection do not
    // even get an empty file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(hostPath(kOut)), {}), 2) << "only the two selected";
}

TEST_F(Export, ATabDelimiterSeparatesTheColumnsAndACommaInATextStays)
{
    smallModel("Main room, east");
    ASSERT_TRUE(ieSetDelimiter('\t'));
    ASSERT_EQ(exportQuiet({IETABLE_CABINET, IETABLE_CABLE}), 1);
    // Only the delimiter changes: names, quotes and number forms are those of the comma file. The
    // comma in the description is plain text inside its quotes.
    EXPECT_EQ(bytes("CABINET.txt"), line(cabinetHeader(), '\t') + line(cabinetRecord("Main room, east"), '\t'));
    EXPECT_EQ(bytes("CABLE.txt"),
              line(kCableHeader, '\t') +
                  line({"CABLE", "\"C1\"", "\"SMJ\"", "\"10\"", "1.500", "0.000", "\"Says \"\"hi\"\"\""}, '\t'));
}

TEST_F(Export, LossesOutsideTheRangeAreWrittenAsZeroWithOneWarningEach)
{
    // The last member holds both loss columns as they stand in the file, Loss A first.
    struct Case {
        const char* label;
        float lossA;
        float lossB;
        const char* written;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // 9999 is the last value accepted and 10000 is refused, as are a negative value and NaN. A
    // refused value is written as a bare 0, which tells it apart from a real zero, 0.000. In the
    // last case 0.0005 is in range and rounds up to 0.001.
    const Case cases[] = {
        {"C1", 12.25f, 10000.0f, "12.250,0"},
        {"C2", -1.0f, 9999.0f, "0,9999.000"},
        {"C3", nan, 0.0f, "0,0.000"},
        {"C4", 0.0f, 0.0005f, "0.000,0.001"},
    };
    for (const Case& c : cases)
        cable(c.label, c.lossA, c.lossB);
    std::vector<std::string> shown;
    ASSERT_EQ(exportShowing({IETABLE_CABLE}, shown), 1);
    const std::vector<std::string> lines = dataLines(bytes("CABLE.txt"));
    // One line more than there are cables, for the header. The loop below would index past the end
    // if a line were missing, hence the assertion.
    ASSERT_EQ(lines.size(), std::size(cases) + 1);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(lines[i + 1],
                  std::string("CABLE,\"") + cases[i].label + "\",\"SMJ\",\"10\"," + cases[i].written + ",\"\"");
    // readShown puts the number first and the severity letter after it, so QAV0262E and W run
    // together before the text.
    const std::string warning = "QAV0262EWField ";
    const std::string range = " is not within the range of 0 to 9999.";
    // Three warnings for four cables, in the order of the records: each names the refused column
    // alone, with the value in six decimals, and C4 gets none.
    EXPECT_EQ(shown,
              (std::vector<std::string>{
                  warning + "Loss B in CABLE 'C1' was exported as '0' because its current value (10000.000000)" + range,
                  warning + "Loss A in CABLE 'C2' was exported as '0' because its current value (-1.000000)" + range,
                  warning + "Loss A in CABLE 'C3' was exported as '0' because its current value (nan)" + range,
              }));
}

TEST_F(Export, NothingSelectedMakesNoFileAndSucceeds)
{
    // With objects in the model, it is the empty selection and not an empty model that leaves the
    // folder without files.
    smallModel();
    EXPECT_EQ(exportQuiet({}), 1);
    EXPECT_TRUE(std::filesystem::is_empty(hostPath(kOut)));
}

TEST_F(Export, AFolderThatDoesNotExistStopsAtTheFirstTable)
{
    smallModel();
    std::vector<std::string> shown;
    EXPECT_EQ(exportShowing({IETABLE_CABLE, IETABLE_PANEL}, shown, "D:\\nothere"), 0);
    // Two tables were selected but a single message comes: the first failed open ends the export,
    // so PANEL is never tried.
    EXPECT_EQ(shown, std::vector<std::string>{
                         "QAV0260ESError opening file D:\\nothere\\CABLE.txt. The folder D:\\nothere does not exist."});
    // The export does not make the missing folder itself.
    EXPECT_FALSE(std::filesystem::exists(hostPath("D:\\nothere")));
}

TEST_F(Export, AWriteTheSystemRefusesGivesTheSystemsReason)
{
    smallModel();
    plat_failFileCall(PlatFileCall::Write, 1, ERROR_WRITE_FAULT);
    std::vector<std::string> shown;
    EXPECT_EQ(exportShowing({IETABLE_CABINET}, shown), 0);
    // For this error the message carries the system's number and text, 29 being ERROR_WRITE_FAULT.
    // A full disk gets a sentence of its own without a number, as the tests below show.
    EXPECT_EQ(shown, std::vector<std::string>{"QAV0260ESError writing to file D:\\out\\CABINET.txt\n29: Write fault"});
}

TEST_F(Export, AWriteThatFailsInTheFifthTableLeavesFourCompleteFiles)
{
    smallModel();
    // The order of this list has no effect, because selectionOf turns it into flags by table id.
    // The export goes by id, which makes PANEL the fifth table.
    const std::initializer_list<int32_t> six = {IETABLE_CABINET,   IETABLE_CABLE, IETABLE_CUINT,
                                                IETABLE_CONVERTER, IETABLE_PANEL, IETABLE_PATCHPORT};
    std::filesystem::create_directories(hostPath("D:\\ref"));
    // The undisturbed run comes first, into another folder, and gives the contents that the four
    // finished files must have.
    ASSERT_EQ(exportQuiet(six, "D:\\ref"), 1);
    // The count starts here, so the writes of the reference run do not use it up. Each table takes
    // one write, so write 5 is the one for PANEL.
    plat_failFileCall(PlatFileCall::Write, 5, ERROR_DISK_FULL);
    std::vector<std::string> shown;
    EXPECT_EQ(exportShowing(six, shown), 0);
    EXPECT_EQ(shown, std::vector<std::string>{
                         "QAV0260ESError writing to file D:\\out\\PANEL.txt\nThe disk is probably full."});
    for (const char* name : {"CABINET.txt", "CABLE.txt", "CCI.txt", "CONVERTR.txt"})
        EXPECT_EQ(bytes(name), readFile(hostPath(std::string("D:\\ref\\") + name))) << name;
    EXPECT_EQ(bytes("PANEL.txt"), "") << "ends where the write failed";
    EXPECT_FALSE(exists("PATCHPRT.txt"));
}

TEST_F(Export, ALargeTableIsWrittenInBlocksAndEndsAtTheBlockThatFailed)
{
    const std::string whole = wideCabinetsExported(20);
    // The size has to lie between one and two blocks, or the expected count of two writes would
    // not hold. If the block size changes, these two assertions say so before the others fail.
    ASSERT_GT(whole.size(), EXPORT_BLOCK_SIZE);
    ASSERT_LT(whole.size(), 2 * EXPORT_BLOCK_SIZE);
    EXPECT_EQ(plat_fileCallCount(PlatFileCall::Write), 2u) << "one write per block, not per line";
    // The header and 20 cabinets.
    EXPECT_EQ(dataLines(whole).size(), 21u);

    // The first block gets through and the second is refused.
    plat_failFileCall(PlatFileCall::Write, 2, ERROR_DISK_FULL);
    std::vector<std::string> shown;
    EXPECT_EQ(exportShowing({IETABLE_CABINET}, shown), 0);
    // The file ends exactly at the block's end, which may be in the middle of a line; the export
    // does not take back the part of a record that was already written.
    EXPECT_EQ(bytes("CABINET.txt"), whole.substr(0, EXPORT_BLOCK_SIZE));
}

// Files of an earlier export, or any other bytes, under the tables' names:
// longer and shorter than the new ones, a byte, nothing.
TEST_F(Export, AnExportIntoAUsedFolderWritesTheFilesOfAnEmptyOne)
{
    smallModel();
    const std::initializer_list<int32_t> tables = {IETABLE_CABINET, IETABLE_CABLE, IETABLE_CUINT};
    const char* names[] = {"CABINET.txt", "CABLE.txt", "CCI.txt"};
    // The first is longer than the new files, so a file that was merely overwritten from its start
    // would keep an old tail.
    const std::string olds[] = {std::string(3 * EXPORT_BLOCK_SIZE, 'o'), "old\r\n", "o", ""};
    std::filesystem::create_directories(hostPath("D:\\ref"));
    // With the field names off and no object of that table, CCI.txt has nothing to write. Its old
    // bytes must then go without the help of a write.
    for (const BOOL fieldNames : {TRUE, FALSE}) {
        ASSERT_TRUE(ieSetFieldNames(fieldNames));
        ASSERT_EQ(exportQuiet(tables, "D:\\ref"), 1);
        for (const std::string& old : olds) {
            SCOPED_TRACE(testing::Message() << "names " << fieldNames << ", old size " << old.size());
            // The old bytes are put back before every run, since the run before has already
            // replaced them.
            for (const char* name : names)
                writeFile(outFile(name), old);
            ASSERT_EQ(exportQuiet(tables), 1);
            for (const char* name : names)
                EXPECT_EQ(bytes(name), readFile(hostPath(std::string("D:\\ref\\") + name))) << name;
        }
    }
    // A first write that fails leaves nothing of the old file either.
    ASSERT_TRUE(ieSetFieldNames(TRUE));
    writeFile(outFile("CABINET.txt"), olds[1]);
    plat_failFileCall(PlatFileCall::Write, 1, ERROR_DISK_FULL);
    std::vector<std::string> shown;
    EXPECT_EQ(exportShowing({IETABLE_CABINET}, shown), 0);
    EXPECT_EQ(bytes("CABINET.txt"), "");
}

// Killed at any write of a table of several blocks over an old file of old
// lines, the file holds the new bytes up to there, never old lines after
// them (at most the old first byte before the first write).
TEST_F(Export, AnExportKilledOverAnOldFileLeavesNoOldLinesBesideNewOnes)
{
    // Forty cabinets give at least three writes, so that there is a kill before the first block,
    // between blocks and at the last one. The count is taken now, before anything plans another
    // file call.
    const std::string whole = wideCabinetsExported(40);
    const uint32_t writes = plat_fileCallCount(PlatFileCall::Write);
    ASSERT_GE(writes, 3u);
    std::string old;
    // The old file is longer than the new one by at least a block, so old lines would be found
    // behind the new bytes wherever the export is killed.
    while (old.size() < whole.size() + EXPORT_BLOCK_SIZE)
        old += "OLD,\"line\"\r\n";
    for (uint32_t n = 1; n <= writes; ++n) {
        SCOPED_TRACE(testing::Message() << "killed at write " << n);
        writeFile(outFile("CABINET.txt"), old);
        // The child inherits the model and the started library as they are. The kill is planned in
        // the child alone, so the parent can go on to the next n.
        const pid_t child = ::fork();
        if (child == 0) {
            plat_killAtFileCall(PlatFileCall::Write, n);
            // If the kill does not come, the child ends with a normal exit code and the signal
            // check in the parent fails. _exit keeps the child from running on through the rest of
            // the test and the fixture.
            OCL selection = selectionOf({IETABLE_CABINET});
            ::_exit(runExport(kOut, 0, selection, 0) == 1 ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        const std::string left = bytes("CABINET.txt");
        // Killed at write n, the file holds n - 1 blocks: nothing for n = 1, two full blocks for n
        // = 3.
        EXPECT_TRUE(left == whole.substr(0, (n - 1) * EXPORT_BLOCK_SIZE) || (n == 1 && left == old.substr(0, 1)))
            << left.size() << " bytes";
    }
}

TEST_F(Export, FieldNamesOffLeaveATableWithoutObjectsEmptyAndOnGiveItsHeader)
{
    char header[IE_LINE_BUFFER];
    // The expected header is made by ieFormatHeader. Its length does not count a line end, so CR
    // LF is added in the comparison.
    const int32_t length = ieFormatHeader(header, IETABLE_CUINT);
    ASSERT_TRUE(ieSetFieldNames(FALSE));
    ASSERT_EQ(exportQuiet({IETABLE_CUINT}), 1);
    // A selected table still gets its file when there is neither a header nor a record to put in
    // it.
    EXPECT_EQ(bytes("CCI.txt"), "");
    ASSERT_TRUE(ieSetFieldNames(TRUE));
    ASSERT_EQ(exportQuiet({IETABLE_CUINT}), 1);
    EXPECT_EQ(bytes("CCI.txt"), std::string(header, static_cast<size_t>(length)) + "\r\n");
}

TEST_F(Export, CompareModeFixesTheFormsAndListsNoWarnings)
{
    // The model holds one case for each rule: a panel with a compound key, a loss out of range and
    // two converters of the same name.
    tagCABINET* cabinet = smallModel();
    cabinet_addPanel(cabinet, "A", 1, 1, "", "", true);
    cable("C2", 10000.0f, 0.0f);
    for (int i = 0; i < 2; ++i)
        std::strcpy(connector_saveNew(CONNECTOR_SERIAL_TO_PARALLEL)->szName, "CV");
    // Each option from here on is set to something compare mode must override: delimiter, field
    // names, concatenator and file type. The checks below expect the comma, the header line,
    // CAB1.A with a dot and the .txt files all the same.
    ASSERT_TRUE(ieSetDelimiter(';'));
    ASSERT_TRUE(ieSetFieldNames(FALSE));
    concatenator("-");
    ieSetUseFileTypeCSV(TRUE);
    ieSetKWBComparing(TRUE);
    std::vector<std::string> shown;
    ASSERT_EQ(exportShowing({IETABLE_CABLE, IETABLE_CONVERTER, IETABLE_PANEL}, shown), 1);
    EXPECT_EQ(shown, std::vector<std::string>{"QAV0261EECONVERTR 'CV' is not unique, so it has not been exported."})
        << "the loss warning is dropped, the error listed";
    EXPECT_EQ(dataLines(bytes("CABLE.txt"))[0], bare(kCableHeader));
    EXPECT_EQ(dataLines(bytes("CABLE.txt"))[2], "CABLE,\"C2\",\"SMJ\",\"10\",0,0.000,\"\"");
    EXPECT_EQ(dataLines(bytes("PANEL.txt"))[1], "PANEL,\"CAB1.A\",\"\",\"\",1,1,Yes");
    EXPECT_FALSE(exists("CABLE.csv"));
}

TEST_F(Export, TheCsvOptionNamesTheFilesCsv)
{
    smallModel();
    ieSetUseFileTypeCSV(TRUE);
    ASSERT_EQ(exportQuiet({IETABLE_CABLE}), 1);
    EXPECT_TRUE(exists("CABLE.csv"));
    // The option replaces the ending; it does not add a second file beside the .txt one.
    EXPECT_FALSE(exists("CABLE.txt"));
}

TEST_F(Export, AFileNameModeWritesEveryTableIntoThatOneFile)
{
    smallModel();
    // runExport is called directly because the fixture's helpers pass 0 as the last argument,
    // which makes the path a folder. With 1 the path is the file itself.
    OCL selection = selectionOf({IETABLE_CABINET, IETABLE_CABLE});
    EXPECT_EQ(runExport((std::string(kOut) + "\\one.txt").c_str(), 0, selection, 1), 1);
    ocl_del(selection);
    // Each table starts the file anew, so CABINET is written and then lost, and the header of
    // CABLE is at the front.
    EXPECT_EQ(bytes("one.txt").substr(0, 7), "CABLE,\"") << "the last table replaced the first";
    EXPECT_FALSE(exists("CABLE.txt"));
}

// Checks what the export shows while it runs and that it takes back everything it pushed, also
// when it stops early.
class ExportProgress : public Export {
protected:
    static std::vector<std::string> statusTexts()
    {
        // Keeps the entries that begin with "status " and cuts off these 7 characters. A cleared
        // status line therefore comes back as an empty string.
        std::vector<std::string> texts;
        for (const std::string& entry : calllog_entries())
            if (entry.rfind("status ", 0) == 0)
                texts.push_back(entry.substr(7));
        return texts;
    }
    // Nothing left pushed: the status stack is empty and so is the cursor
    // stack.
    static void expectBalanced()
    {
        // popCursor on an empty stack is an internal failure, so getting that failure proves the
        // stack is empty. If a cursor were left, the call would take it off and the check would
        // fail.
        EXPECT_EQ(msgstack_top(), nullptr);
        EXPECT_INTERNAL_FAILURE(popCursor());
    }
};

TEST_F(ExportProgress, TheStatusLineShowsEachTableAndEveryWholePercentage)
{
    smallModel();
    // An unlabelled cable is counted like the others. With C1 from smallModel there are three,
    // which gives steps of a third.
    cable("", 0.0f, 0.0f);
    cable("C3", 0.0f, 0.0f);
    // What building the model logged must not be mixed with the texts of the export.
    calllog_clear();
    {
        kwbtest::StatusLineInCallLog status;
        ASSERT_EQ(exportQuiet({IETABLE_CABINET, IETABLE_CABLE}), 1);
    }
    // The line goes blank after each stage, collecting and exporting being separate stages.
    // Percentages are cut, not rounded: two of three cables are 66.67 and show as 66.
    EXPECT_EQ(statusTexts(), (std::vector<std::string>{
                                 "Preparing for export...",
                                 "",
                                 "Collecting CABINET records for export...",
                                 "",
                                 "Exporting CABINET records...",
                                 "Exporting CABINET records (100% complete)",
                                 "",
                                 "Collecting CABLE records for export...",
                                 "",
                                 "Exporting CABLE records...",
                                 "Exporting CABLE records (33% complete)",
                                 "Exporting CABLE records (66% complete)",
                                 "Exporting CABLE records (100% complete)",
                                 "",
                             }));
    expectBalanced();
}

TEST_F(ExportProgress, AFailedWriteLeavesNothingPushed)
{
    smallModel();
    // Write 2 falls in CABLE, with PANEL still to come, so the export leaves from the middle of
    // its run and has to undo its pushes on that path too.
    plat_failFileCall(PlatFileCall::Write, 2, ERROR_DISK_FULL);
    std::vector<std::string> shown;
    EXPECT_EQ(exportShowing({IETABLE_CABINET, IETABLE_CABLE, IETABLE_PANEL}, shown), 0);
    expectBalanced();
}

TEST_F(Export, KeysFoundTwiceAreReportedOnceEachInCollationOrder)
{
    // ZZ is created before AA, so the expected order cannot come from the order of creation. CV
    // occurs once and must still be exported.
    for (const char* label : {"ZZ", "AA", "ZZ", "AA", "CV"})
        std::strcpy(connector_saveNew(CONNECTOR_PARALLEL_TO_SERIAL)->szName, label);
    // A panel of one row and one column in each cabinet gives one patch port each. Renaming both
    // to X.0 makes their keys equal although they belong to different cabinets.
    tagCABINET* one = cabinet_create("ONE", "", "", "", 0);
    tagCABINET* two = cabinet_create("TWO", "", "", "", 0);
    for (tagCABINET* cabinet : {one, two}) {
        cabinet_addPanel(cabinet, "A", 1, 1, "", "", true);
        std::strcpy(cabinet_getPatchport(cabinet, 0)->szName, "X.0");
    }
    std::vector<std::string> shown;
    ASSERT_EQ(exportShowing({IETABLE_CONVERTER, IETABLE_PATCHPORT}, shown), 1);
    // Six objects share three keys and give three messages. Reporting them does not make the
    // export fail, so its result is still 1.
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "QAV0261EECONVERTR 'AA' is not unique, so it has not been exported.",
                         "QAV0261EECONVERTR 'ZZ' is not unique, so it has not been exported.",
                         "QAV0261EEPATCHPRT 'X.0' is not unique, so it has not been exported.",
                     }));
    const std::vector<std::string> converters = dataLines(bytes("CONVERTR.txt"));
    ASSERT_EQ(converters.size(), 2u) << "the header and CV alone";
    EXPECT_EQ(converters[1].substr(0, 14), "CONVERTR,\"CV\",");
    // Neither of the two patch ports is written, not even the first one found, so the header
    // stands alone.
    EXPECT_EQ(dataLines(bytes("PATCHPRT.txt")).size(), 1u);

    // When the export stops early the keys found twice are not reported.
    plat_failFileCall(PlatFileCall::Write, 2, ERROR_DISK_FULL);
    ASSERT_EQ(exportShowing({IETABLE_CONVERTER, IETABLE_PATCHPORT}, shown), 0);
    // CONVERTR was finished before the failure and its double keys are still not listed, so the
    // report comes after the last table and not after each one.
    EXPECT_EQ(shown, std::vector<std::string>{
                         "QAV0260ESError writing to file D:\\out\\PATCHPRT.txt\nThe disk is probably full."});
}

TEST_F(Export, AUserFieldOf255CharactersIsCutTo254WithAWarning)
{
    tagCABINET* cabinet = cabinet_create("CAB1", "", "", "", 1);
    // The two lengths on either side of the limit: 255 loses one character and 254 stays whole, so
    // a single warning is due.
    setUserField(cabinet->lpUserFields, 0, std::string(255, 'a'));
    setUserField(cabinet->lpUserFields, 1, std::string(254, 'b'));
    std::vector<std::string> shown;
    ASSERT_EQ(exportShowing({IETABLE_CABINET}, shown), 1);
    EXPECT_EQ(shown, std::vector<std::string>{"QAV0262EWA user field longer than 254 characters was encountered. The "
                                              "field was truncated at 254 characters."});
    const std::string record = dataLines(bytes("CABINET.txt"))[1];
    // Looking for both fields with their quotes shows that the cut one is closed properly and that
    // the next column follows at once.
    EXPECT_NE(record.find(",\"" + std::string(254, 'a') + "\",\"" + std::string(254, 'b') + "\","), std::string::npos);
    EXPECT_EQ(record.find(std::string(255, 'a')), std::string::npos);
}

TEST_F(Export, CodesWithoutAWordLeaveTheirObjectOutWithAnError)
{
    // Position 7 and type 0 have no word to be written as. CAB2 and C2 have valid codes and show
    // that one bad object does not take the rest of its table with it.
    cabinet_create("CAB1", "", "", "", 1)->lGraphPos = 7;
    cabinet_create("CAB2", "", "", "", 2);
    cable("C1", 0.0f, 0.0f)->sCableType = 0;
    cable("C2", 0.0f, 0.0f);
    std::vector<std::string> shown;
    // Leaving an object out is listed as an error, but the export itself still succeeds.
    ASSERT_EQ(exportShowing({IETABLE_CABINET, IETABLE_CABLE}, shown), 1);
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "QAV0261EECABINET 'CAB1' has a Graphical Position that cannot be exported (7).",
                         "QAV0261EECABLE 'C1' has a Type that cannot be exported (0).",
                     }));
    EXPECT_EQ(dataLines(bytes("CABINET.txt")).size(), 2u);
    EXPECT_EQ(dataLines(bytes("CABINET.txt"))[1].substr(0, 15), "CABINET,\"CAB2\",");
    EXPECT_EQ(dataLines(bytes("CABLE.txt")),
              (std::vector<std::string>{bare(kCableHeader), "CABLE,\"C2\",\"SMJ\",\"10\",0.000,0.000,\"\""}));
}

// Every N-th write, and every N-th create, of a small export leaves the
// files before it complete, nothing after it, and the result 0.
TEST_F(Export, EveryFailingCreateOrWriteLeavesTheEarlierFilesComplete)
{
    tagCABINET* cabinet = smallModel();
    cabinet_addPanel(cabinet, "A", 1, 2, "", "", true);
    connector_saveNew(CONNECTOR_SERIAL_TO_PARALLEL);
    const std::initializer_list<int32_t> tables = {IETABLE_CABINET, IETABLE_CABLE, IETABLE_CONVERTER, IETABLE_PANEL,
                                                   IETABLE_PATCHPORT};
    const char* names[] = {"CABINET.txt", "CABLE.txt", "CONVERTR.txt", "PANEL.txt", "PATCHPRT.txt"};
    // Restarts the count, so that the number read below belongs to this one export.
    plat_failFileCall(PlatFileCall::Write, 0, 0);
    ASSERT_EQ(exportQuiet(tables, kOut), 1);
    const uint32_t writes = plat_fileCallCount(PlatFileCall::Write);
    // The loops below depend on this: write n belongs to file n, and the same bound serves for the
    // creates, one for each table.
    ASSERT_EQ(writes, std::size(names)) << "one block per small table";
    std::vector<std::string> reference;
    for (const char* name : names)
        reference.push_back(bytes(name));

    for (PlatFileCall kind : {PlatFileCall::Write, PlatFileCall::Create}) {
        for (uint32_t n = 1; n <= writes; ++n) {
            SCOPED_TRACE(testing::Message() << (kind == PlatFileCall::Write ? "write " : "create ") << n);
            // The folder is emptied for each round, or files of the round before would pass as
            // finished ones or appear as files that should not be there.
            std::filesystem::remove_all(hostPath(kOut));
            std::filesystem::create_directories(hostPath(kOut));
            plat_failFileCall(kind, n, ERROR_DISK_FULL);
            std::vector<std::string> shown;
            EXPECT_EQ(exportShowing(tables, shown), 0);
            // The plan is dropped before the files are looked at, and before the next round plans
            // its own.
            plat_failFileCall(kind, 0, 0);
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].substr(0, 9), "QAV0260ES");
            // For n = 3 the first two files must be complete. The third exists if its write failed
            // but not if its create did, and the last two must be absent.
            for (uint32_t i = 0; i + 1 < n; ++i)
                EXPECT_EQ(bytes(names[i]), reference[i]) << names[i];
            EXPECT_EQ(exists(names[n - 1]), kind == PlatFileCall::Write);
            for (uint32_t i = n; i < writes; ++i)
                EXPECT_FALSE(exists(names[i])) << names[i];
        }
    }
}

TEST_F(Export, AFailingCloseIsAFailedWrite)
{
    smallModel();
    // All writes succeed here and only the first close fails. The bytes cannot be counted on until
    // the close is through, so the message is that of a failed write and CABLE is not begun.
    plat_failFileCall(PlatFileCall::Close, 1, ERROR_DISK_FULL);
    std::vector<std::string> shown;
    EXPECT_EQ(exportShowing({IETABLE_CABINET, IETABLE_CABLE}, shown), 0);
    EXPECT_EQ(shown, std::vector<std::string>{
                         "QAV0260ESError writing to file D:\\out\\CABINET.txt\nThe disk is probably full."});
    EXPECT_FALSE(exists("CABLE.txt"));
}

TEST_F(Export, TwoProcessesWriteTheSameBytes)
{
    // In this style the child is not a plain fork: it starts the program again and comes to
    // EXPECT_EXIT by running this test from its beginning.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    constexpr char kTwinEnv[] = "KWBTEST_EXPORT_TWIN";
    tagCABINET* cabinet = smallModel();
    cabinet_addPanel(cabinet, "A", 2, 2, "", "", true);
    for (int i = 0; i < 3; ++i)
        connector_saveNew(i == 1 ? CONNECTOR_PARALLEL_TO_SERIAL : CONNECTOR_SERIAL_TO_PARALLEL);
    const std::initializer_list<int32_t> tables = {IETABLE_CABINET, IETABLE_CABLE, IETABLE_CONVERTER, IETABLE_PANEL,
                                                   IETABLE_PATCHPORT};
    // The child works out a path here as well, but under its own root. The folder that counts is
    // the one passed on in the environment.
    const std::string twin = hostPath("D:\\twin");
    std::filesystem::create_directories(twin);
    // The parent sets the variable. The child inherits it, finds it set and leaves it alone, and
    // so exports into the folder where the parent will look.
    if (std::getenv(kTwinEnv) == nullptr)
        setenv(kTwinEnv, twin.c_str(), 1);
    // The child runs the test afresh in a new process, with the model made
    // anew at other addresses, and exports into the parent's folder.
    EXPECT_EXIT(
        {
            OCL selection = selectionOf(tables);
            const int32_t result = runExport(std::getenv(kTwinEnv), 0, selection, 0);
            // The child ends without its fixture: its own root goes now.
            std::filesystem::remove_all(root());
            _exit(result == 1 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    // The value is copied before the variable is removed, since getenv's pointer need not hold
    // after that. Removing it keeps a repeated run of this test from using an old folder.
    const std::string into = std::getenv(kTwinEnv);
    unsetenv(kTwinEnv);
    ASSERT_EQ(exportQuiet(tables), 1);
    // Both sides come from separate processes, so output that depended on addresses or on the
    // order of pointers would differ here.
    for (const char* name : {"CABINET.txt", "CABLE.txt", "CONVERTR.txt", "PANEL.txt", "PATCHPRT.txt"})
        EXPECT_EQ(bytes(name), readFile(into + "/" + name)) << name;
}

// Tests the record setters and the writer without an export around them, so the fixture has to
// load the catalogue and start the message manager itself.
class ExportFields : public ExportTest {
protected:
    void SetUp() override
    {
        // The base class starts the library first, and the catalogue and the message manager come
        // after it. TearDown ends the manager before the library goes, in the reverse order.
        ExportTest::SetUp();
        ieLoadCatalogue();
        ieErrMgr_init();
    }
    void TearDown() override
    {
        ieErrMgr_term();
        ExportTest::TearDown();
    }
    // Reads the collected messages directly from the manager, in the order they were added,
    // without a dialog or a saved list.
    static std::vector<std::string> entries()
    {
        std::vector<std::string> texts;
        for (int32_t i = 0; i < ieErrMgr_count(); ++i)
            texts.emplace_back(ieErrMgr_entry(i));
        return texts;
    }
    // What the writer puts down for the record.
    static std::string written(const ieTableRecord* record)
    {
        // No header is written, so the result is the record's line alone. The file is closed
        // before it is read because writes go out in blocks. The writer returns 1 for a refused
        // record too; such a record shows only by the empty file.
        ieExportFile file;
        const std::string path = std::string(kOut) + "\\record.txt";
        EXPECT_TRUE(export_createFile(&file, path));
        EXPECT_EQ(export_writeRecord(&file, record), 1);
        EXPECT_EQ(export_closeFile(&file), 1);
        return readFile(hostPath(path));
    }
};

TEST_F(ExportFields, WhatDoesNotFitIsCutWrittenEmptyOrRefusesItsRecordOnce)
{
    using iecat::fieldIndex;
    const std::string long17(17, 'k');

    // Names may have 16 characters, so 17 are refused. The record is then out as a whole, and the
    // two further values that do not fit add no message of their own.
    ieTableRecord* patchport = export_beginRecord(IETABLE_PATCHPORT);
    EXPECT_FALSE(export_setKey(patchport, fieldIndex(IETABLE_PATCHPORT, "Name"), long17, long17));
    EXPECT_FALSE(export_setKey(patchport, fieldIndex(IETABLE_PATCHPORT, "Unique Key"),
                               "PATCHPRT:" + std::string(40, 'k'), long17));
    export_setContainer(patchport, fieldIndex(IETABLE_PATCHPORT, "Cabinet"), long17, long17);
    EXPECT_EQ(written(patchport), "") << "a refused record is not written";

    // An ordinary text that is too long does not cost the record: 40 characters are cut to 32 with
    // a warning. A code without a word, here position 3, does refuse it.
    ieTableRecord* cabinet = export_beginRecord(IETABLE_CABINET);
    EXPECT_TRUE(export_setKey(cabinet, fieldIndex(IETABLE_CABINET, "ID"), "CAB1", "CAB1"));
    export_setText(cabinet, fieldIndex(IETABLE_CABINET, "Description"), std::string(40, 'd'));
    EXPECT_EQ(std::string(traccess_text(cabinet, fieldIndex(IETABLE_CABINET, "Description"))), std::string(32, 'd'));
    EXPECT_FALSE(export_setWord(cabinet, fieldIndex(IETABLE_CABINET, "Graphical Position"), 3, "CAB1"));

    // A container of 33 characters is left empty with a warning, since a cut name would point to
    // something else. The record stays usable, so the value of 32 set afterwards is written.
    ieTableRecord* cu = export_beginRecord(IETABLE_CU);
    export_setContainer(cu, fieldIndex(IETABLE_CU, "Container"), std::string(33, 'c'), "0100");
    export_setText(cu, fieldIndex(IETABLE_CU, "Container"), std::string(32, 'c'));
    EXPECT_NE(written(cu).find(",\"" + std::string(32, 'c') + "\","), std::string::npos)
        << "a new record forgets the refusals of the one before";

    // Four messages for six values that did not fit or had no word, because the refused patch port
    // is reported once.
    EXPECT_EQ(entries(),
              (std::vector<std::string>{
                  "QAV0261EEPATCHPRT 'kkkkkkkkkkkkkkkkk' cannot be exported because its Name is longer than 16 "
                  "characters.",
                  "QAV0262EWA Description longer than 32 characters was encountered. The field was truncated at 32 "
                  "characters.",
                  "QAV0261EECABINET 'CAB1' has a Graphical Position that cannot be exported (3).",
                  "QAV0262EWField Container in CU '0100' was exported empty because its value is longer than 32 "
                  "characters.",
              }));
}

TEST_F(ExportFields, EveryFormatOfTheWriter)
{
    using iecat::fieldIndex;
    // Counts are written as signed decimals without quotes. The last field is a yes/no one and
    // takes 7 as Yes, so its value need not be 1. Texts that were not set are written as empty
    // quotes.
    ieTableRecord* panel = export_beginRecord(IETABLE_PANEL);
    export_setKey(panel, fieldIndex(IETABLE_PANEL, "ID"), "C.A", "C.A");
    traccess_setInt(panel, fieldIndex(IETABLE_PANEL, "# of rows"), -12);
    traccess_setInt(panel, fieldIndex(IETABLE_PANEL, "# of columns"), 99);
    traccess_setInt(panel, fieldIndex(IETABLE_PANEL, "Sequenced Row First"), 7);
    EXPECT_EQ(written(panel), "PANEL,\"C.A\",\"\",\"\",-12,99,Yes\r\n");

    // Control units are written in upper-case hexadecimal, without quotes or leading zeros. -1 is
    // taken as 32 bits without a sign and gives FFFFFFFF.
    ieTableRecord* twil = export_beginRecord(IETABLE_TWILLINK);
    traccess_setInt(twil, fieldIndex(IETABLE_TWILLINK, "Source control unit"), 0xabcd);
    traccess_setInt(twil, fieldIndex(IETABLE_TWILLINK, "Target control unit"), -1);
    EXPECT_EQ(written(twil), "TWILLINK,\"\",ABCD,FFFFFFFF,\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n");

    // The writer applies the range itself: 9999 passes and 9999.5 becomes 0, although neither
    // value came through an export of the model.
    ieTableRecord* cable = export_beginRecord(IETABLE_CABLE);
    export_setWord(cable, fieldIndex(IETABLE_CABLE, "Type"), CABLE_MM_TRUNK, "C");
    traccess_setReal(cable, fieldIndex(IETABLE_CABLE, "Loss A"), 9999.0f);
    traccess_setReal(cable, fieldIndex(IETABLE_CABLE, "Loss B"), 9999.5f);
    EXPECT_EQ(written(cable), "CABLE,\"\",\"MMT\",\"\",9999.000,0,\"\"\r\n");
}

TEST_F(ExportFields, AKeyHoldingTheConcatenatorIsRefused)
{
    // The result is 1 for a usable key and 0 for one that holds the concatenator, with one error
    // for each refusal.
    EXPECT_EQ(export_checkConcatenator(IETABLE_PROCESSOR, "P1"), 1);
    EXPECT_EQ(export_checkConcatenator(IETABLE_PROCESSOR, "P.1"), 0);
    // From here the dot is an ordinary character, so X.1 passes and X/1 is refused. The message
    // names the concatenator in force at that moment.
    concatenator("/");
    EXPECT_EQ(export_checkConcatenator(IETABLE_XBAR, "X.1"), 1);
    EXPECT_EQ(export_checkConcatenator(IETABLE_XBAR, "X/1"), 0);
    EXPECT_EQ(entries(), (std::vector<std::string>{
                             "QAV0261EEPROC 'P.1' cannot be exported because the key contains the character you have "
                             "chosen to build compound keys with (.).",
                             "QAV0261EEXBAR 'X/1' cannot be exported because the key contains the character you have "
                             "chosen to build compound keys with (/).",
                         }));
}

TEST_F(ExportFields, ASelectionOfAnotherLengthIsAnInternalFailure)
{
    // runExport is entered without a running message manager, as in the tests that go through the
    // dialog's path, so the one from SetUp is ended first.
    ieErrMgr_term();
    // The list holds a single flag where the export expects IETABLE_COUNT of them. It must stop
    // before it opens a file, which the empty folder shows.
    OCL selection = ocl_new(4);
    selection = ocl_add(selection, 1);
    EXPECT_INTERNAL_FAILURE(runExport(kOut, 0, selection, 0));
    ocl_del(selection);
    EXPECT_TRUE(std::filesystem::is_empty(hostPath(kOut)));
    // TearDown ends the manager, so it has to be running again by then.
    ieErrMgr_init();
}

} // namespace exporttest
