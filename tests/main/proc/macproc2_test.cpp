// The pieces of the processor's hand-overs to Tolvar and Porvane: deck files
// read as 80-column card images, the deck and listing in the host's text
// form, names completed with a folder, and the tools' start from their
// registry values with the file names as arguments of their own.
#include "main/macproc2.h"

#include <gtest/gtest.h>

#include <plat/fault.h>
#include <plat/kernel.h>
#include <plat/registry.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "hi/rhtxti.h"
#include "main_fixture.h"
#include "objs/op.h"
#include "objs/profile.h"
#include "support/platform_root_fixture.h"
#include "tool_registry.h"

namespace maintest {
namespace {

// The text may hold at most 80 characters: the pad count is an unsigned difference, so a longer
// one would wrap to a huge value. "A" becomes A and 79 blanks.
std::string card(const std::string& text)
{
    return text + std::string(MACPROC_CARD_COLUMNS - text.size(), ' ');
}

class ToolHandOverTest : public kwbtest::PlatformRootTest {
protected:
    // The cards of a deck file holding `bytes`, read until the end or an error.
    std::vector<std::string> readCards(const std::string& bytes)
    {
        const std::string path = root() + "/deck.rusk";
        writeFile(path, bytes);
        FILE* file = std::fopen(path.c_str(), "rb");
        EXPECT_NE(file, nullptr);
        // Starting with room for a single card makes the second card of a deck already take the
        // path that enlarges the buffer. The buffer, position and capacity go in by address
        // because the reader updates them between calls.
        uint32_t capacity = MACPROC_CARD_COLUMNS; // grows from one card
        auto* buffer = static_cast<uint8_t*>(op_allocMem(capacity));
        uint32_t position = 0;
        int32_t rc = 0;
        // A result of 0 means one more card was stored and position moved on by 80, so the body
        // has nothing to do.
        while ((rc = macproc_readCardImage(file, &buffer, &position, &capacity)) == 0) {
        }
        // The loop also ends on a read error, which gives -2, so the end of the file has to be
        // told apart from it here.
        EXPECT_EQ(rc, -1);
        std::fclose(file);
        std::vector<std::string> cards;
        // Position counts the bytes filled, not the cards, and stays 0 for an empty file, which
        // then yields an empty list.
        for (uint32_t at = 0; at < position; at += MACPROC_CARD_COLUMNS)
            cards.emplace_back(reinterpret_cast<const char*>(buffer) + at, MACPROC_CARD_COLUMNS);
        op_freeMem(buffer);
        return cards;
    }
};

TEST_F(ToolHandOverTest, DeckLinesBecomeCardsOfEightyColumns)
{
    // Twenty columns too many: they have to be dropped, not carried over into a card of their own.
    const std::string longLine(100, 'L');
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> cards;
    };
    // In the mixed case the line feed ends A, CR LF ends an empty line, a lone CR ends B, the next
    // CR ends another empty line and the last line feed ends C, which makes five cards. A line end
    // closes a line and does not open a new one, so a final CR LF adds no blank card.
    const std::vector<Case> cases = {
        {"CR LF lines, the last one ended", "ID MSG1\r\nCHPID PATH=10\r\n", {card("ID MSG1"), card("CHPID PATH=10")}},
        {"a last line without a line end", "A\r\nB", {card("A"), card("B")}},
        {"a long line cut at column 80", longLine + "\r\nC\r\n", {longLine.substr(0, 80), card("C")}},
        {"line feeds only, as written on Linux", "A\nB\n" + longLine, {card("A"), card("B"), longLine.substr(0, 80)}},
        {"a lone CR ends a line and keeps the next one's first character",
         "AB\rCD\r\nEF",
         {card("AB"), card("CD"), card("EF")}},
        {"mixed line ends with empty lines", "A\n\r\nB\r\rC\n", {card("A"), card(""), card("B"), card(""), card("C")}},
        {"an empty line in the middle", "A\r\n\r\nB\r\n", {card("A"), card(""), card("B")}},
        {"an empty file", "", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readCards(c.bytes), c.cards) << c.what;
}

// 2000 cards take 160000 bytes, while the buffer starts at 80, so it has to grow with the earlier
// cards kept.
TEST_F(ToolHandOverTest, ManyCardsGrowTheBufferAndKeepEveryLine)
{
    std::string bytes;
    for (int i = 0; i < 2000; ++i)
        bytes += "CARD " + std::to_string(i) + "\r\n";
    const std::vector<std::string> cards = readCards(bytes);
    // This one stops the test on failure, since front() and back() need a list that is not empty.
    ASSERT_EQ(cards.size(), 2000u);
    EXPECT_EQ(cards.front(), card("CARD 0"));
    EXPECT_EQ(cards.back(), card("CARD 1999"));
}

TEST_F(ToolHandOverTest, AReadErrorIsNotALine)
{
    // A folder opens as a stream on this system but gives a read error.
    writeFile(root() + "/folder/inside", "");
    // On Linux fopen accepts a folder for reading and the error comes with the first read, which
    // is the moment wanted here.
    FILE* file = std::fopen((root() + "/folder").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    // No buffer and no capacity is a valid start too: the reader has to cope with a null pointer
    // and a size of 0.
    uint32_t capacity = 0;
    uint8_t* buffer = nullptr;
    uint32_t position = 0;
    // -2 keeps a failed read apart from the -1 of a normal end, so that a deck cut short by an
    // error is not taken for a complete one.
    EXPECT_EQ(macproc_readCardImage(file, &buffer, &position, &capacity), -2);
    EXPECT_EQ(position, 0u);
    std::fclose(file);
    op_freeMem(buffer);
}

TEST_F(ToolHandOverTest, ADeckIsAFixedTextOfEightyByteRecords)
{
    const std::string cards = card("ONE") + card("TWO");
    uint8_t* deck = macproc_buildDeck(reinterpret_cast<const uint8_t*>(cards.data()), 2);
    const auto* head = reinterpret_cast<const LHTXTI*>(deck);
    // The type field of a deck stays four zero bytes. They are compared as a string of explicit
    // length because a plain C string would end at the first one.
    EXPECT_EQ(std::string(head->szType, 4), std::string(4, '\0'));
    // The length counts the 32-byte header as well as the records: 32 + 2 * 80 = 192.
    EXPECT_EQ(head->ulLength, 32u + 160u);
    EXPECT_EQ(head->cRecFormat, 'F');
    EXPECT_EQ(head->cAsa, 0);
    EXPECT_EQ(head->ulLineLen, 80u);
    EXPECT_EQ(head->ulLines, 2u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(deck) + 32, 160), cards);
    // A deck can be shown like a listing. As cAsa is 0 the first column belongs to the text, the
    // padding blanks go, and CR LF stands between the lines but not after the last.
    EXPECT_EQ(macproc_listingText(deck, MACPROC_LISTING_MAX_LINES), "ONE\r\nTWO");
    op_freeMem(deck);
}

// A listing text of records of `width` bytes, with carriage control when asked.
std::vector<uint8_t> listing(const std::vector<std::string>& records, uint32_t width, bool carriageControl)
{
    // The zero fill matters: a record shorter than the width is followed by zero bytes, which the
    // listing functions have to treat as blanks at the end of a line.
    std::vector<uint8_t> text(TXTI_HEADER + records.size() * width, 0);
    auto* head = reinterpret_cast<LHTXTI*>(text.data());
    head->ulLength = static_cast<uint32_t>(text.size());
    head->cRecFormat = 'F';
    head->cAsa = carriageControl ? 'Y' : 0;
    head->ulLineLen = width;
    head->ulLines = static_cast<uint32_t>(records.size());
    // A record longer than the width is cut, so that it can't run into the next one or past the
    // end of the text.
    for (size_t i = 0; i < records.size(); ++i)
        std::memcpy(text.data() + TXTI_HEADER + i * width, records[i].data(),
                    std::min<size_t>(width, records[i].size()));
    return text;
}

TEST_F(ToolHandOverTest, ListingLinesDropCarriageControlAndTrailingBlanks)
{
    // The first record fills its 16 bytes exactly. The second has a zero byte between A and B and
    // more after them, and its explicit length of 6 keeps those in the string.
    const std::vector<uint8_t> withControl = listing({"1IOCP LISTING  \t", std::string("0A\0B\0\0", 6), " "}, 16, true);
    // The control characters 1 and 0 are gone, the inner zero byte shows as a blank, and blanks,
    // tab and zero bytes at the end are dropped. The third record becomes an empty line, which is
    // why the text ends in CR LF.
    EXPECT_EQ(macproc_listingText(withControl.data(), MACPROC_LISTING_MAX_LINES), "IOCP LISTING\r\nA B\r\n");
    // Without carriage control the leading 1 is part of the text and must stay.
    const std::vector<uint8_t> plain = listing({"1IOCP"}, 8, false);
    EXPECT_EQ(macproc_listingLine(plain.data(), 0), "1IOCP");
}

TEST_F(ToolHandOverTest, ALongListingStopsAtItsLimitWithAnEllipsis)
{
    const std::vector<uint8_t> text = listing({"A", "B", "C", "D"}, 4, false);
    // The ellipsis takes a line of its own after the last line shown. It appears as soon as the
    // count of lines reaches the limit, so four lines with a limit of 4 still get it and a limit
    // of 5 is the first without.
    EXPECT_EQ(macproc_listingText(text.data(), 3), "A\r\nB\r\nC\r\n...");
    EXPECT_EQ(macproc_listingText(text.data(), 4), "A\r\nB\r\nC\r\nD\r\n...") << "the limit reached";
    EXPECT_EQ(macproc_listingText(text.data(), 5), "A\r\nB\r\nC\r\nD");
}

TEST_F(ToolHandOverTest, AListingWhoseHeaderPromisesMoreThanItsLengthShowsNothing)
{
    std::vector<uint8_t> text = listing({"A", "B"}, 4, false);
    // The count is chosen so that 0x40000000 records of 4 bytes make 2 to the power of 32, which
    // is 0 in 32-bit arithmetic. A length check that multiplies in 32 bits would accept this
    // header and read far past the 40 bytes there are.
    reinterpret_cast<LHTXTI*>(text.data())->ulLines = 0x40000000u;
    EXPECT_EQ(macproc_textRecords(text.data()), 0u);
    EXPECT_EQ(macproc_listingText(text.data(), MACPROC_LISTING_MAX_LINES), "");
}

TEST_F(ToolHandOverTest, ANameWithoutAFolderIsPutInOne)
{
    char current[MAX_PATH + 1] = {};
    ASSERT_GT(GetCurrentDirectory(sizeof current, current), 0u);
    const std::string here = current;
    // The separator is taken from the current folder itself, because the platform layer may give
    // it with either kind of slash.
    const char separator = here.find('\\') != std::string::npos ? '\\' : '/';
    EXPECT_EQ(macproc_makeAbsolutePath("p1.rusk"), here + separator + "p1.rusk");
    // A name that already has a drive and folder comes back unchanged.
    EXPECT_EQ(macproc_makeAbsolutePath("C:\\decks\\p1.rusk"), "C:\\decks\\p1.rusk");
    EXPECT_EQ(macproc_placeInFolder("p1.csv", "C:\\fcp"), "C:\\fcp\\p1.csv");
    // A folder that ends in a backslash must not get a second one.
    EXPECT_EQ(macproc_placeInFolder("p1.csv", "C:\\fcp\\"), "C:\\fcp\\p1.csv");
    // The name's own folder wins over the one offered.
    EXPECT_EQ(macproc_placeInFolder("D:\\x\\p1.csv", "C:\\fcp"), "D:\\x\\p1.csv");
}

TEST_F(ToolHandOverTest, TolvarsValuesComeFromTheMachineElseTheUser)
{
    std::string startUp, startIn;
    EXPECT_FALSE(macproc_readToolStart(MacprocTool::Tolvar, startUp, startIn)) << "no key";
    setToolValues(HKEY_CURRENT_USER, "Tolvar", {{"StartUp", "tolvar-user"}, {"StartIn", "C:\\user"}});
    ASSERT_TRUE(macproc_readToolStart(MacprocTool::Tolvar, startUp, startIn));
    EXPECT_EQ(startUp, "tolvar-user");
    EXPECT_EQ(startIn, "C:\\user");
    // The user's key is still there, so this shows the order of the search: the machine's values
    // are taken first and the user's serve when those are missing.
    setToolValues(HKEY_LOCAL_MACHINE, "Tolvar", {{"StartUp", "tolvar-machine"}, {"StartIn", "C:\\machine"}});
    ASSERT_TRUE(macproc_readToolStart(MacprocTool::Tolvar, startUp, startIn));
    EXPECT_EQ(startUp, "tolvar-machine");
}

TEST_F(ToolHandOverTest, PorvanesValuesComeFromTheUserOnlyAndBothMustBeThere)
{
    std::string startUp, startIn;
    // Both values are present here, so it is the place of the key that makes the read fail, not a
    // gap in it.
    setToolValues(HKEY_LOCAL_MACHINE, "Porvane", {{"StartUp", "porvane"}, {"StartIn", "C:\\"}});
    EXPECT_FALSE(macproc_readToolStart(MacprocTool::Porvane, startUp, startIn)) << "the machine's key is not read";
    setToolValues(HKEY_CURRENT_USER, "Porvane", {{"StartUp", "porvane"}});
    EXPECT_FALSE(macproc_readToolStart(MacprocTool::Porvane, startUp, startIn)) << "no StartIn";
    // This call adds StartIn beside the StartUp set before. The read succeeds because the key now
    // holds the pair.
    setToolValues(HKEY_CURRENT_USER, "Porvane", {{"StartIn", "C:\\"}});
    EXPECT_TRUE(macproc_readToolStart(MacprocTool::Porvane, startUp, startIn));
}

// The list is shared by the process hook and the tests, so it outlives a single test.
// StartedPrograms empties it when it is made, and one must exist for starts to be recorded.
std::vector<std::vector<std::string>>& startedPrograms()
{
    static std::vector<std::vector<std::string>> started;
    return started;
}

// Records the argument list of each program start for as long as the object lives, then puts back
// the hook that was set before.
class StartedPrograms {
public:
    StartedPrograms()
        : kept_(plat_setProcessHook([](const std::vector<std::string>& argv) { startedPrograms().push_back(argv); }))
    {
        // Starts recorded by an earlier test must not count in this one.
        startedPrograms().clear();
    }
    ~StartedPrograms() { plat_setProcessHook(kept_); }
    // A copy would put the kept hook back a second time, possibly over a newer one, so copying is
    // ruled out.
    StartedPrograms(const StartedPrograms&) = delete;
    StartedPrograms& operator=(const StartedPrograms&) = delete;

private:
    PlatProcessHook kept_;
};

TEST_F(ToolHandOverTest, TheToolGetsTheFileNamesAsArgumentsOfTheirOwn)
{
    StartedPrograms started;
    DWORD error = 0;
    // A name that a shell or a quoted command line would have split or run.
    const std::string odd = root() + "/in \"x\" ; rm -rf $HOME.rusk";
    // The command from the registry is split at blanks with quotes respected, so "deck in" stays
    // one argument. The file names are added after that and are not split or unquoted.
    ASSERT_TRUE(macproc_startTool("true --mode \"deck in\"", root(), {odd, root() + "/out.rusk"}, &error)) << error;
    ASSERT_EQ(startedPrograms().size(), 1u);
    // Five arguments: three from the command and one for each file, with the quotes, the semicolon
    // and the dollar sign of the odd name untouched.
    EXPECT_EQ(startedPrograms()[0], (std::vector<std::string>{"true", "--mode", "deck in", odd, root() + "/out.rusk"}));
}

TEST_F(ToolHandOverTest, AToolThatCannotBeStartedGivesTheSystemsError)
{
    DWORD error = 0;
    EXPECT_FALSE(macproc_startTool("no-such-tolvar-program", root(), {"in.rusk"}, &error));
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(macproc_startTool("true", root() + "/no-such-folder", {"in.rusk"}, &error));
    EXPECT_NE(error, 0u);
    // A command of blanks alone names no program, so the start is refused.
    EXPECT_FALSE(macproc_startTool("   ", root(), {"in.rusk"}, &error)) << "an empty command";
}

class ListingDialogTest : public MainLibTest {};

TEST_F(ListingDialogTest, TheListingShowsItsLinesUpToTheLimitAndSavesThemAll)
{
    // One record more than the dialog shows. Each starts with its carriage control character, a 1
    // or a blank, which takes part in the width of 8 but not in the text.
    std::vector<std::string> records(MACPROC_LISTING_MAX_LINES + 1, " LINE");
    records.front() = "1FIRST";
    records.back() = " LAST";
    const std::vector<uint8_t> text = listing(records, 8, true);
    const std::string saved = root() + "/listing.txt";
    // This runs while macproc_showListing has its dialog open. The answers have to be queued
    // before that call, since it returns only after the dialog has ended.
    user.answerDialog(MACPROC_LISTING_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Assembler Listing");
        const std::string shown = d.text(MACPROC_IDC_LISTING_TEXT);
        // FIRST, CR LF and LINE make 11 characters; at the end LINE, CR LF and the dots make 9.
        EXPECT_EQ(shown.substr(0, 11), "FIRST\r\nLINE");
        EXPECT_EQ(shown.substr(shown.size() - 9), "LINE\r\n...") << "the 30001st line is not shown";
        d.click(MACPROC_IDC_LISTING_SAVE_AS);
        d.cancel();
    });
    user.answerFileDialog(kwbtest::FileAnswer::path(saved));
    EXPECT_EQ(macproc_showListing(window(), text.data()), 0);
    // Nothing pending means each queued answer was asked for, so the dialog and the file question
    // really came up.
    EXPECT_EQ(user.pending(), 0u);
    const std::string file = readFile(saved);
    EXPECT_EQ(file.substr(0, 7), "FIRST\r\n") << "written as text";
    // The saved file ends its last line with CR LF too, unlike the text in the dialog, and has no
    // ellipsis.
    EXPECT_EQ(file.substr(file.size() - 6), "LAST\r\n") << "every line saved";
}

TEST_F(ListingDialogTest, AFileThatCannotBeWrittenIsToldAndTheListingStaysOpen)
{
    const std::vector<uint8_t> text = listing({" ERROR"}, 8, true);
    user.answerDialog(MACPROC_LISTING_DIALOG, [&](kwbtest::Dialog& d) {
        // The first click meets the folder and brings the error box, the second meets the
        // cancelled file dialog. The answers queued below are used in that order, and neither may
        // close the listing.
        d.click(MACPROC_IDC_LISTING_SAVE_AS);
        d.click(MACPROC_IDC_LISTING_SAVE_AS);
        EXPECT_EQ(d.text(MACPROC_IDC_LISTING_TEXT), "ERROR") << "still open";
        d.cancel();
    });
    // A folder of that name takes the file's place.
    const std::string unwritable = root() + "/taken.txt";
    writeFile(unwritable + "/inside", "");
    user.answerFileDialog(kwbtest::FileAnswer::path(unwritable));
    user.answerBox(IDOK, kwbtest::BoxMatch{"can't open file " + unwritable, std::nullopt, std::nullopt});
    user.answerFileDialog(kwbtest::FileAnswer::cancel());
    EXPECT_EQ(macproc_showListing(window(), text.data()), 0);
    EXPECT_EQ(user.pending(), 0u);
}

class DeckFileTest : public MainLibTest {
protected:
    // Matches a box by its text alone; the two open fields accept whatever the box has there.
    kwbtest::BoxMatch box(const std::string& text) { return kwbtest::BoxMatch{text, std::nullopt, std::nullopt}; }
};

TEST_F(DeckFileTest, ADeckWrittenForTheToolIsReadBackAsTheSameDeck)
{
    const std::string cards = card("ID MSG1='TOLVAR'") + card("CHPID PATH=(CSS(0),10),TYPE=FC");
    uint8_t* deck = macproc_buildDeck(reinterpret_cast<const uint8_t*>(cards.data()), 2);
    const std::string path = root() + "/p1.rusk";
    ASSERT_TRUE(macproc_writeRecords(path, deck));
    EXPECT_EQ(readFile(path), cards.substr(0, 80) + "\r\n" + cards.substr(80) + "\r\n") << "CR LF after each record";
    uint8_t* back = macproc_readDeckFile(path);
    ASSERT_NE(back, nullptr);
    // Header and records are compared together, 32 + 160 bytes, so reading has to rebuild the
    // header from the line count alone.
    EXPECT_EQ(std::memcmp(back, deck, 32 + 160), 0);
    op_freeMem(back);
    op_freeMem(deck);
    EXPECT_EQ(user.pending(), 0u);
}

TEST_F(DeckFileTest, AFailedWriteLeavesTheOldFileWholeAndNoTemporaryFile)
{
    const std::string path = root() + "/decks/p1.rusk";
    const std::string cards = card("ID MSG1='NEW'") + card("CHPID PATH=10");
    uint8_t* deck = macproc_buildDeck(reinterpret_cast<const uint8_t*>(cards.data()), 2);
    // Each record takes two writes, the card and its line end, so the fourth write is the line end
    // of the second record. Flush, close and rename come after the last of them.
    const struct {
        const char* step;
        PlatFileCall call;
        uint32_t n;
        std::string told;
    } cases[] = {
        {"the first record", PlatFileCall::Write, 1, "error (fwrite==0) writing to file " + path},
        {"the second record's line end", PlatFileCall::Write, 4, "error (fputs(\"\\r\\n\")) writing to file " + path},
        {"the flush", PlatFileCall::Flush, 1, "error closing file " + path},
        {"the close", PlatFileCall::Close, 1, "error closing file " + path},
        {"the rename onto the name", PlatFileCall::Rename, 1, "can't open file " + path},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        // The old content is put in place again for each step, so that one case can't hide the
        // damage of another.
        writeFile(path, "OLD DECK\r\n");
        user.answerBox(IDOK, box(c.told));
        plat_failFileCall(c.call, c.n, ERROR_DISK_FULL);
        EXPECT_FALSE(macproc_writeRecords(path, deck));
        // A count of 0 switches the failure off, which the checks below and the final good write
        // need.
        plat_failFileCall(c.call, 0, 0);
        EXPECT_EQ(user.pending(), 0u);
        // The old text can survive a failure this late only if the records go to another file
        // first, which takes over the name at the very end.
        EXPECT_EQ(readFile(path), "OLD DECK\r\n");
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(root() + "/decks"))
            names.push_back(entry.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{"p1.rusk"}) << "no temporary file is left";
    }
    // The same deck still writes correctly, so the failures left neither the deck nor the folder
    // in a bad state.
    ASSERT_TRUE(macproc_writeRecords(path, deck));
    EXPECT_EQ(readFile(path), cards.substr(0, 80) + "\r\n" + cards.substr(80) + "\r\n");
    op_freeMem(deck);
}

TEST_F(DeckFileTest, FilesThatCannotBeOpenedAreToldByName)
{
    const std::string missing = root() + "/missing.rusk";
    const std::string folder = root() + "/folder.rusk";
    // A folder that bears the file's name can't be opened for writing, whatever rights the test
    // runs with.
    writeFile(folder + "/inside", "");
    user.answerBox(IDOK, box("can't open file " + missing));
    EXPECT_EQ(macproc_readDeckFile(missing), nullptr);
    const std::vector<uint8_t> text = listing({"A"}, 4, false);
    user.answerBox(IDOK, box("can't open file " + folder));
    EXPECT_FALSE(macproc_writeRecords(folder, text.data()));
    user.answerBox(IDOK, box("can't open file " + folder));
    EXPECT_FALSE(macproc_checkWritable(folder));
    EXPECT_EQ(user.pending(), 0u);
}

TEST_F(DeckFileTest, TheWritableCheckLeavesNoNewFileAndKeepsAnOldOneWhole)
{
    const std::string fresh = root() + "/fresh.rusk";
    ASSERT_TRUE(macproc_checkWritable(fresh));
    // The file did not exist before the check, so it must not exist after it either.
    EXPECT_EQ(GetFileAttributes(fresh.c_str()), INVALID_FILE_ATTRIBUTES);
    const std::string old = root() + "/old.rusk";
    writeFile(old, "OLD DECK\r\n");
    ASSERT_TRUE(macproc_checkWritable(old));
    EXPECT_EQ(readFile(old), "OLD DECK\r\n");
}

class ToolLaunchTest : public DeckFileTest {
protected:
    std::string file(const char* name)
    {
        const std::string path = root() + "/" + name;
        writeFile(path, "DECK\r\n");
        return path;
    }
    // As a member it is made anew for each test, so recording begins with an empty list and the
    // former hook is back afterwards.
    StartedPrograms started;
};

TEST_F(ToolLaunchTest, TolvarWithoutAnOutputNameWorksOnItsInputAfterTheReplaceQuestion)
{
    setToolValues(HKEY_LOCAL_MACHINE, "Tolvar", {{"StartUp", "true --plan"}, {"StartIn", root()}});
    const std::string input = file("p1.rusk");
    const std::string question = input + " already exists.\nDo you want to replace it? ";
    // Cancel is the default button, so pressing Enter by habit does not replace the deck.
    user.answerBox(IDCANCEL, kwbtest::BoxMatch{question, std::nullopt, MB_OKCANCEL | MB_DEFBUTTON2 | MB_ICONQUESTION});
    EXPECT_FALSE(macproc_launchTolvar(input, ""));
    EXPECT_TRUE(startedPrograms().empty());
    EXPECT_STREQ(util_getPrivateProfileString("tolvarloadfile", ""), "") << "nothing remembered";
    user.answerBox(IDOK, box(question));
    ASSERT_TRUE(macproc_launchTolvar(input, ""));
    ASSERT_EQ(startedPrograms().size(), 1u);
    // With no output name the input is passed twice, once to read and once to write, which is why
    // the replace question names it.
    EXPECT_EQ(startedPrograms()[0], (std::vector<std::string>{"true", "--plan", input, input}));
    EXPECT_EQ(std::string(util_getPrivateProfileString("tolvarloadfile", "")), input);
    EXPECT_EQ(std::string(util_getPrivateProfileString("tolvarsavefile", "")), input);
    EXPECT_EQ(user.pending(), 0u);
}

TEST_F(ToolLaunchTest, TolvarsRefusalsAreToldAndWithoutItsValuesNothingStarts)
{
    const std::string missing = root() + "/missing.rusk";
    user.answerBox(IDOK, box("Please provide an input filename for the Tolvar"));
    EXPECT_FALSE(macproc_launchTolvar("", ""));
    user.answerBox(IDOK, box("can't open Input RUSK File for Tolvar: " + missing));
    EXPECT_FALSE(macproc_launchTolvar(missing, ""));
    // The input exists and the output does not, so the launch gets as far as the registry values
    // and gives up there quietly.
    EXPECT_FALSE(macproc_launchTolvar(file("p1.rusk"), root() + "/out.rusk")) << "no registry values, no box";
    EXPECT_TRUE(startedPrograms().empty());
    EXPECT_EQ(user.pending(), 0u);
}

TEST_F(ToolLaunchTest, PorvaneStartsOnItsDataOrTellsTheSystemsError)
{
    const std::string input = file("p1.csv");
    setToolValues(HKEY_CURRENT_USER, "Porvane", {{"StartUp", "true"}, {"StartIn", root()}});
    ASSERT_TRUE(macproc_launchPorvane(input));
    EXPECT_EQ(startedPrograms().back(), (std::vector<std::string>{"true", input}));
    EXPECT_EQ(std::string(util_getPrivateProfileString("wwpnloadfile", "")), input);
    // StartIn stays from the first call, so the start itself is reached and fails; code 2 is the
    // system's file not found.
    setToolValues(HKEY_CURRENT_USER, "Porvane", {{"StartUp", "no-such-porvane"}});
    user.answerBox(IDOK, box("launching WWPN via CreateProcess failed with error code 2"));
    EXPECT_FALSE(macproc_launchPorvane(input));
    // StartUp still names a program that does not exist, yet the box is about the input: the file
    // is checked before the start is tried.
    const std::string missing = root() + "/missing.csv";
    user.answerBox(IDOK, box("can't open Input FCP Data File for WWPN: " + missing));
    EXPECT_FALSE(macproc_launchPorvane(missing));
    EXPECT_EQ(user.pending(), 0u);
}

} // namespace
} // namespace maintest
