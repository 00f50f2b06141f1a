// The statement reader and the two statement grammars of the remote-copy
// link files: continued lines, comments, line pieces, line ends, tokens,
// operands and their statement errors.
#include "di/twilfile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <plat/fault.h>

#include "twil_fixture.h"

namespace {

// Tests the layers below the import separately: lines, statements joined from lines, tokens, and
// the two grammars that turn a statement into a TWILCommand. Reader tests run inside importText or
// importFile, which write or name the file and keep the messages, while the grammar tests go
// through parseError, which builds a statement by hand. A statement error is thrown as an
// ErrorCode after its message has been recorded, so both are checked. An empty string marks the
// end for statements and tokens alike, and the loops here rely on it.
class TwilReader : public kwbtest::TwilTest {
protected:
    // The statements of the file, read in an import frame; the messages
    // are kept.
    std::vector<std::string> statements(const std::string& bytes)
    {
        std::vector<std::string> read;
        // The entry parameter is a plain function pointer, so the lambda can capture nothing and
        // hands its results over through collected().
        importText(
            [](bool*) {
                TWILFileReader reader;
                reader.open();
                for (std::string s = reader.readStatement(); !s.empty(); s = reader.readStatement())
                    collected().push_back(s + "@" + std::to_string(reader.lineNumber()));
                return true;
            },
            bytes);
        // Swapping with the empty local hands out the texts and also clears the static list for
        // the next call in the same test.
        read.swap(collected());
        return read;
    }
    static std::vector<std::string>& collected()
    {
        static std::vector<std::string> texts;
        return texts;
    }
    // The statement parsed by the routine in an import frame; the message
    // of its statement error, empty when it parsed.
    template <class Parse> std::string parseError(const std::string& text, Parse parse)
    {
        const ImportFrame frame;
        std::string error;
        TWILStatement statement{text, 0, 7};
        try {
            parse(statement);
        } catch (ErrorCode code) {
            EXPECT_EQ(code, ErrorCode::Statement);
            // One error must leave one entry, no more, in the list.
            EXPECT_EQ(ieErrMgr_count(), 1);
            const std::string entry = ieErrMgr_entry(0);
            // 22 is the length of "Record not processed. " with its final blank, so the rest is
            // the bare reason.
            error = entry.substr(entry.find("Record not processed. ") + 22);
            EXPECT_NE(entry.find("line #000007"), std::string::npos) << entry;
        }
        return error;
    }
}; // namespace

TEST_F(TwilReader, ContinuedLinesMakeOneStatementAndCommentsAreSkipped)
{
    const std::string file = "* heading\r\n"
                             "TWILSPAN -\r\n"
                             "  DEVN(X'0A00') -\r\n"
                             "* inside the command\r\n"
                             "  PRIM(X'1234') -\r\n"
                             "/ also a comment\r\n"
                             "  SEC(X'5678') -\r\n"
                             "  LINK(X'00012F00')\r\n"
                             "\r\n"
                             "   \r\n"
                             "* between\r\n"
                             "  SECOND  \r\n"
                             "THIRD -\r\n"
                             "\r\n"
                             "FOURTH-\r\n"
                             "PART";
    EXPECT_EQ(statements(file), (std::vector<std::string>{
                                    "TWILSPAN DEVN(X'0A00') PRIM(X'1234') SEC(X'5678') LINK(X'00012F00')@8",
                                    "SECOND@12",
                                    "THIRD @14",
                                    "FOURTHPART@16",
                                }))
        << "a blank line after a continued line ends its statement; nothing is put between the pieces";
    EXPECT_EQ(statements("ONE\nTWO -\nTHREE\n"), (std::vector<std::string>{"ONE@1", "TWO THREE@3"}))
        << "LF alone ends a line as CR LF does";
    EXPECT_EQ(statements("* only comments\r\n/ and more\r\n"), std::vector<std::string>{});
}

TEST_F(TwilReader, LongLinesAreReadInPiecesOf1023Characters)
{
    // The 1100 characters split into 1023, A and 1022 b, and 77, the remaining 76 b and C. As
    // neither piece ends in a hyphen, each becomes a statement of its own.
    const std::string longLine = "A" + std::string(1098, 'b') + "C";
    EXPECT_EQ(statements(longLine + "\r\n" + std::string(1023, 'x') + "\r\n" + std::string(1022, 'y') + "\r\nEND"),
              (std::vector<std::string>{"A" + std::string(1022, 'b') + "@1", std::string(76, 'b') + "C@2",
                                        std::string(1023, 'x') + "@3", std::string(1022, 'y') + "@5", "END@6"}))
        << "1100 characters are two lines; 1023 leave their line end as an empty line of its own";
}

TEST_F(TwilReader, ALineNumberCountsEveryAttemptAndTheEndOfTheFile)
{
    importText(
        [](bool*) {
            TWILFileReader reader;
            reader.open();
            std::string line;
            EXPECT_TRUE(reader.readLine(line));
            EXPECT_EQ(line, "one");
            EXPECT_TRUE(reader.readLine(line));
            EXPECT_EQ(line, "two\rthree") << "a CR alone is data";
            EXPECT_FALSE(reader.readLine(line));
            // Two lines were read, and the third attempt, which finds the end of the file, is
            // counted as well. The summary's line number in the import tests comes from this.
            EXPECT_EQ(reader.lineNumber(), 3);
            // Opening starts the count again, so a reader can be used for a second pass over the
            // file.
            reader.open();
            EXPECT_EQ(reader.lineNumber(), 0) << "opened again";
            return true;
        },
        "one\r\ntwo\rthree");
}

TEST_F(TwilReader, AReadErrorEndsTheImportAtItsLine)
{
    // Two lines fill the first chunk exactly: the third needs the second read.
    const std::string comment = "*" + std::string(TWIL_READ_CHUNK / 2 - 3, 'c') + "\r\n";
    writeFile(hostPath(kFile), comment + comment + "TWILSPAN\r\n");
    bool changed = true;
    // The failure is armed from inside the frame, just before the entry runs, so file calls made
    // while writing the file or starting the frame do not use up the count.
    EXPECT_FALSE(importFile(ietwil_importTWILSPAN, &changed,
                            [] { plat_failFileCall(PlatFileCall::Read, 2, ERROR_WRITE_FAULT); }));
    plat_failFileCall(PlatFileCall::Read, 0, 0);
    EXPECT_FALSE(changed);
    EXPECT_EQ(shown, std::vector<std::string>{"Import terminated. Error reading file"});
    // The failed attempt counts as a line, so the error is placed at 3 although just two lines
    // were read.
    EXPECT_EQ(shownLines, std::vector<int32_t>{3});
}

TEST_F(TwilReader, AFileThatCannotBeOpenedEndsTheImportAtLineZero)
{
    for (bool (*entry)(bool*) : {ietwil_importTWILSPAN, ietwil_importOstrell}) {
        bool changed = true;
        EXPECT_FALSE(importFile(entry, &changed));
        EXPECT_FALSE(changed);
        EXPECT_EQ(shown, std::vector<std::string>{std::string("Import terminated. Error opening ") + kFile + "."});
        EXPECT_EQ(shownLines, std::vector<int32_t>{0});
    }
}

TEST_F(TwilReader, TokensAreQuotedStringsSingleCharactersOrWords)
{
    const std::string text = "  link(X'00012F00'  \"a b\"=,word'open";
    std::vector<std::string> tokens;
    size_t at = 0;
    // The position is passed by reference and moves past each token, so the loop ends once nothing
    // but the end of the text remains.
    for (std::string t = ietwil_nextToken(text, at); !t.empty(); t = ietwil_nextToken(text, at))
        tokens.push_back(t);
    // Quotes stay part of their token, which lets the grammar tell '00012F00' from a bare word. A
    // quote also ends the word before it, as in word'open, and one that is never closed takes the
    // rest of the text.
    EXPECT_EQ(tokens, (std::vector<std::string>{"link", "(", "X", "'00012F00'", "\"a b\"", "=", ",", "word", "'open"}));
    EXPECT_EQ(at, text.size());
}

TEST_F(TwilReader, ATwilspanCommandGivesItsOperandsInAnyCase)
{
    TWILCommand command;
    // Words before and between the key words are passed over, and so is whatever follows the SSID
    // up to the closing bracket, here ABC12 and X'05'. That lets the parser take the serial and
    // LSS which the export writes. Links may be separated by a line feed as well as by blanks.
    EXPECT_EQ(parseError("x twilspan other devn(x'0a00') prim(x'1234' ABC12 X'05') sec(X\"5678\") "
                         "link(X'00012F00' x'00010001'\n X'ffffffff') tail",
                         [&](TWILStatement& s) { command = ietwil_parseTWILSPAN(s); }),
              "");
    EXPECT_TRUE(command.devnGiven);
    EXPECT_EQ(command.devn, 0x0A00u);
    EXPECT_EQ(command.primarySSID, 0x1234u);
    EXPECT_EQ(command.secondarySSID, 0x5678u);
    // FFFFFFFF must come through whole, so link values are held unsigned in all 32 bits.
    EXPECT_EQ(command.links, (std::vector<uint32_t>{0x00012F00u, 0x00010001u, 0xFFFFFFFFu}));
}

TEST_F(TwilReader, EachWrongOperandGivesItsStatementError)
{
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"DEVN(X'0A00')", "Key word 'TWILSPAN' was not found"},
        {"TWILSPAN DEVN(X'0A00') PRIM(X'1234') LINK(X'00012F00')", "Key word 'SEC' was not found"},
        {"TWILSPAN DEVN X'0A00'", "Found 'X' when expecting '('"},
        {"TWILSPAN DEVN(Y'0A00')", "Found 'Y' when expecting 'X'"},
        {"TWILSPAN DEVN(X 0A00)", "Found '0A00' when expecting a quoted string"},
        {"TWILSPAN DEVN(X'')", "Found '''' when expecting a quoted string"},
        {"TWILSPAN DEVN(X'0A00", "Found ''0A00' when expecting a quoted string"},
        {"TWILSPAN DEVN(X'G1')", "Found 'G1' when expecting a hex number"},
        {"TWILSPAN DEVN(X'-1')", "Found '-1' when expecting a hex number"},
        {"TWILSPAN DEVN(X'123456789')", "Found '123456789' when expecting a hex number"},
        {"TWILSPAN DEVN(X'0A00'", "Found '' when expecting ')'"},
        {"TWILSPAN DEVN(X'0A00') PRIM(X'1234' ABC12", "Found '' when expecting ')'"},
        {"TWILSPAN DEVN(X'0A00') PRIM(X'1234') SEC(X'5678') LINK(X'00012F00',X'00022F01')",
         "Found ',' when expecting ')'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseError(c.text, [](TWILStatement& s) { ietwil_parseTWILSPAN(s); }), c.error) << c.text;
}

TEST_F(TwilReader, ASiteStatementGivesItsSSIDsAndLinks)
{
    const struct {
        const char* text;
        uint32_t primary;
        uint32_t secondary;
        std::vector<uint32_t> links;
    } cases[] = {
        {"SITE1='AAAA,BBBB,N,N,00012F00'", 0xAAAA, 0xBBBB, {0x00012F00}},
        {"site1pdas = 'AAAA,BBBB,N,N,00012F00,00022F01' more", 0xBBBB, 0xAAAA, {0x00012F00, 0x00022F01}},
        {"SITE2PDAS=\"AAAA , BBBB,Y,Y,1,2 3\"", 0xBBBB, 0xAAAA, {1, 2}},
        {"SITE2='AAAA,BBBB,N,N,=skipped 1'", 0xAAAA, 0xBBBB, {1}},
    };
    for (const auto& c : cases) {
        TWILCommand command;
        EXPECT_EQ(parseError(c.text, [&](TWILStatement& s) { command = ietwil_parseSiteStatement(s); }), "") << c.text;
        EXPECT_FALSE(command.devnGiven);
        EXPECT_EQ(command.primarySSID, c.primary) << c.text;
        EXPECT_EQ(command.secondarySSID, c.secondary) << c.text;
        EXPECT_EQ(command.links, c.links) << c.text;
    }
    // The key word is taken in any case and with a blank before the equals sign. SITE3 is no known
    // key word, and without the equals sign the line is no site statement, so such lines are
    // passed over and not reported as errors.
    EXPECT_TRUE(ietwil_isSiteStatement("Site2Pdas ='x'"));
    EXPECT_FALSE(ietwil_isSiteStatement("SITE3='AAAA'"));
    EXPECT_FALSE(ietwil_isSiteStatement("SITE1 'AAAA'"));
}

TEST_F(TwilReader, AShortSiteStatementGivesItsStatementError)
{
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"SITE1='AAAA,BBBB,N,N'", "Found '' when expecting ','"},
        {"SITE1='AAAA,BBBB,N,N,'", "Found '' when expecting a hex number"},
        {"SITE1=AAAA", "Found 'AAAA' when expecting a quoted string"},
        {"SITE1='AAAA BBBB'", "Found 'BBBB' when expecting ','"},
        {"SITE1='ZZZZ,BBBB'", "Found 'ZZZZ' when expecting a hex number"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseError(c.text, [](TWILStatement& s) { ietwil_parseSiteStatement(s); }), c.error) << c.text;
}

} // namespace
