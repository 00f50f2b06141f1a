// The activity log: the host's records turned into lines (a table of field
// shapes and one of hostile layouts refused), the log read over loopback
// from the HOM server stand-in, the entry dialog's lines in their slots, and
// the entry offered when a configuration whose host unit was committed is
// closed.
#include <cstring>
#include <string>
#include <vector>

#include "di/upkosession.h"
#include "hi/rhali.h"
#include "hi/rhhrb.h"
#include "hi/rhomconv.h"
#include "main/actlog.h"
#include "main/filmain_files.h"
#include "mcf_fixture.h"
#include "objs/bebytes.h"
#include "objs/fmgmt.h"
#include "objs/lebytes.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "support/assert_hook.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Turns a null result into a word of its own, so that a refusal differs from an empty log, which
// is "". The text belongs to the caller and is freed once copied.
std::string logOf(const ActLogRecords& log)
{
    char* text = filedlg_logFromRecords(log);
    if (text == nullptr)
        return "(refused)";
    std::string result = text;
    op_freeMem(text);
    return result;
}

// The result points into the bytes without owning them. A temporary vector is good enough within
// one expression, since it lasts until logOf has returned.
ActLogRecords recordsOf(const Bytes& bytes, int64_t count, uint32_t recordLength, uint32_t fieldLength,
                        bool flagged = false)
{
    return ActLogRecords{bytes.data(), bytes.size(), count, recordLength, fieldLength, flagged};
}

Bytes bytesOf(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

TEST(ActLogFieldTest, EachRecordsFieldBecomesOneLine)
{
    struct Case {
        const char* what;
        std::string records;
        int64_t count;
        uint32_t recordLength;
        uint32_t fieldLength;
        bool flagged;
        std::string expected;
    };
    // Blanks, tabs and NULs at a field's end are cut, while a NUL inside becomes a blank. A
    // flagged field loses its first character, so "1HEADING" gives "HEADING". Strings with NULs
    // are built with their length, as a plain literal would end at the first one.
    const Case cases[] = {
        {"two records", "first   second  ", 2, 8, 8, false, "first\r\nsecond\r\n"},
        {"all blanks", "        ", 1, 8, 8, false, "\r\n"},
        {"flagged", "1HEADING", 1, 8, 8, true, "HEADING\r\n"},
        {"NULs inside", std::string("a\0b\0\0", 5), 1, 5, 5, false, "a b\r\n"},
        {"tabs at the end", "ab\t\t", 1, 4, 4, false, "ab\r\n"},
        {"a field shorter than its record", "abcdXXXX", 1, 8, 4, false, "abcd\r\n"},
        {"no records", "", 0, 72, 72, false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(logOf(recordsOf(bytesOf(c.records), c.count, c.recordLength, c.fieldLength, c.flagged)), c.expected)
            << c.what;
    // Eight characters and the closing NUL.
    char out[9];
    // Blank, tab and NUL count alike, which makes three after the "a".
    EXPECT_EQ(filedlg_countTrailingBlanks(std::string("a \t\0", 4).c_str(), 4), 3u);
    EXPECT_EQ(filedlg_copyLogField(out, "        ", 8, false), 0u);
    EXPECT_STREQ(out, "");
}

TEST(ActLogFieldTest, LayoutsThatDoNotHoldAreRefused)
{
    const Bytes two(2 * 72, 'x');
    // Two records of 72 are 144 bytes, so three would need 216. In the last two cases the lengths
    // are 0 and the product too, so the count itself has to be refused: 0x7FFFFFFF empty lines
    // still need two bytes each for their line ends, nearly 4 GB.
    const struct {
        const char* what;
        ActLogRecords log;
    } cases[] = {
        {"a negative count", recordsOf(two, -1, 72, 72)},
        {"a field longer than its record", recordsOf(two, 2, 72, 73)},
        {"records past the reply", recordsOf(two, 3, 72, 72)},
        {"a count past 32 bits", recordsOf(two, int64_t{1} << 33, 0, 0)},
        {"a block past 31 bits", recordsOf(Bytes(), 0x7FFFFFFF, 0, 0)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(logOf(c.log), "(refused)") << c.what;
    // 500 times 73, and one more.
    EXPECT_EQ(filedlg_entryBlockSize(500), 36501u);
    // The size for this count does not fit in 32 bits; 0 reports that, where a wrapped value would
    // pass for a small block.
    EXPECT_EQ(filedlg_entryBlockSize(0xFFFFFFFFu), 0u);
    // Shorter than the 32 bytes before a record's text, so it must be refused before its count and
    // width are used.
    const Bytes shortHeader(20, 0);
    EXPECT_EQ(filedlg_logFromTXTI(shortHeader.data(), shortHeader.size()), nullptr);
}

constexpr char kLogged[] = "USER1.UPKO07.WORK";

class ActLogTest : public maintest::McfTest {
protected:
    // A UPKO with activity logging, open in the session.
    void openLogged()
    {
        char volume[10] = "VOL001";
        ASSERT_TRUE(di_hiUPKODefine(volume, kLogged, 16, 1, 0));
        standIn().openSession(kLogged);
    }
    void append(const std::vector<std::string>& lines)
    {
        // Slots have a fixed width and are filled up with NULs; a line of full width has no
        // terminator. No line may be longer than ACTLOG_SLOT, as the copy does not cut it.
        std::vector<char> slots(lines.size() * ACTLOG_SLOT, 0);
        for (size_t i = 0; i < lines.size(); ++i)
            std::memcpy(slots.data() + i * ACTLOG_SLOT, lines[i].data(), lines[i].size());
        ASSERT_TRUE(di_hiAddActLog(static_cast<uint32_t>(lines.size()), slots.data()));
        // Forgets the requests made so far, so that a test sees just those that follow.
        host().server().clearLog();
    }
    // The log as read, "(none)" for no text.
    std::string readLog(uint32_t* code)
    {
        char* text = filedlg_getActivityLog(code);
        if (text == nullptr)
            return "(none)";
        std::string result = text;
        op_freeMem(text);
        return result;
    }
    // A TXTI record claiming `lines` lines of `width` bytes while holding
    // `held` of them.
    static HomRecord txti(uint32_t lines, uint32_t width, uint32_t held)
    {
        // The size follows from held, the header's count from lines, so a record can claim more
        // than it holds. The text starts at byte 32.
        HomRecord r = kwbtest::homRecord("TXTI", 32 + held * width);
        r[8] = 'F';
        r[9] = ' ';
        r[10] = 'N';
        le_put32(r.data() + 12, width);
        le_put32(r.data() + 16, lines);
        std::memset(r.data() + 32, 'a', held * width);
        return r;
    }
    int32_t appendRequests()
    {
        int32_t n = 0;
        for (const HomLoggedRequest& r : standIn().host().server().requests())
            n += r.function == HRB_APPEND_ACT ? 1 : 0;
        return n;
    }
};

TEST_F(ActLogTest, AnEmptyLogShowsAnEmptyControl)
{
    openLogged();
    // A value the call would not give, so the 0 below proves that the code was written.
    uint32_t code = 99;
    EXPECT_EQ(readLog(&code), "") << "reply code 8 counts as an empty log";
    EXPECT_EQ(code, 0u);

    char* text = filedlg_getActivityLog(&code);
    ASSERT_NE(text, nullptr);
    // The edit may put a larger block in place of the one passed in; the old address tells whether
    // it did.
    char* const block = text;
    std::string shown = "stale";
    user.answerDialog(ACTLOG_DIALOG, [&](kwbtest::Dialog& d) {
        shown = d.text(ACTLOG_IDC_EDIT);
        EXPECT_EQ(d.caption(), "Activity Log");
        d.ok();
    });
    EXPECT_LE(filedlg_editActivityLog(main_getMainHwnd(), &text), 1);
    EXPECT_EQ(shown, "");
    EXPECT_EQ(text, block) << "no lines need no larger block";
    op_freeMem(text);
    EXPECT_EQ(user.pending(), 0u);
}

TEST_F(ActLogTest, TheLogComesBackAsItsLinesAndTheEntryTakesSlotsOf72)
{
    openLogged();
    // An ordinary line, an empty one and one that fills its slot, which must come back without its
    // neighbour's text although no NUL ends it.
    append({"CU 1000 added", "", std::string(72, 'L')});
    uint32_t code = 0;
    const std::string expected = "CU 1000 added\r\n\r\n" + std::string(72, 'L') + "\r\n";
    EXPECT_EQ(readLog(&code), expected);

    char* text = filedlg_getActivityLog(&code);
    ASSERT_NE(text, nullptr);
    std::string shown;
    user.answerDialog(ACTLOG_DIALOG, [&](kwbtest::Dialog& d) {
        shown = d.text(ACTLOG_IDC_EDIT);
        // The 8 characters beyond 72 are dropped and do not run over into the next slot, so two
        // lines remain two.
        d.setText(ACTLOG_IDC_EDIT, std::string(80, 'x') + "\nshort");
        d.ok();
    });
    ASSERT_EQ(filedlg_editActivityLog(main_getMainHwnd(), &text), 2);
    EXPECT_NE(shown.find("CU 1000 added"), std::string::npos);
    EXPECT_EQ(std::string(text, ACTLOG_SLOT), std::string(72, 'x')) << "a line of 80 is cut to its first 72";
    EXPECT_STREQ(text + ACTLOG_SLOT, "short");
    op_freeMem(text);
}

TEST_F(ActLogTest, ManyLinesGrowTheBlockAndFewerFitTheEmptyOne)
{
    openLogged();
    // 500 lines need 36501 bytes and fit into the 36865 of the empty block; 600 need 43801, so the
    // block has to grow.
    for (const uint32_t lines : {500u, 600u}) {
        SCOPED_TRACE(lines);
        uint32_t code = 0;
        char* text = filedlg_getActivityLog(&code);
        ASSERT_NE(text, nullptr);
        char* const block = text;
        std::string typed;
        // The letter changes from line to line, so a slot that is shifted or repeated is noticed.
        // The break goes between lines, not after the last, or the count would be open to doubt.
        for (uint32_t i = 0; i < lines; ++i)
            typed += (i != 0 ? "\n" : "") + std::string(72, static_cast<char>('a' + i % 26));
        // Pasted: typing it key by key would only take long.
        user.answerDialog(ACTLOG_DIALOG, [&](kwbtest::Dialog& d) {
            SetWindowText(d.item(ACTLOG_IDC_EDIT), typed.c_str());
            d.ok();
        });
        ASSERT_EQ(filedlg_editActivityLog(main_getMainHwnd(), &text), static_cast<int32_t>(lines));
        if (lines == 500u) {
            EXPECT_EQ(text, block) << "36500 bytes fit in the empty block of 36865";
        }
        for (uint32_t i = 0; i < lines; ++i)
            ASSERT_EQ(std::string(text + i * ACTLOG_SLOT, ACTLOG_SLOT),
                      std::string(72, static_cast<char>('a' + i % 26)))
                << i;
        // Frees text and not block, since the edit may have replaced it.
        op_freeMem(text);
    }
}

TEST_F(ActLogTest, HostileLogRepliesAreRefusedWithTheHostError)
{
    kwbtest::ThrowingFatalEnd fatal;
    openLogged();
    // The record holds 144 bytes, so three lines of 72 are too many. 0x80000000 is negative when
    // signed, and 0x40000000 times 16 is 2 to the 34th, which is 0 in 32 bits and would pass a
    // check made in that width.
    const struct {
        const char* what;
        uint32_t lines;
        uint32_t width;
    } cases[] = {
        {"count times length beyond the reply", 3, 72},
        {"a negative count", 0x80000000u, 72},
        {"a count whose product wraps 32 bits", 0x40000000u, 16},
        {"a width past the reply", 1, 0x7FFFFFFFu},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Two good lines put into host form, then the header spoilt, as the
        // stand-in would not write it.
        HomRecord record = txti(2, 72, 2);
        ASSERT_EQ(rhomServeRecords(record.data(), static_cast<uint32_t>(record.size()), RHOM_TO_HOST), 0u);
        // After the conversion the fields are big-endian at the same offsets, hence be_put32 where
        // txti used le_put32.
        be_put32(record.data() + 12, c.width);
        be_put32(record.data() + 16, c.lines);
        HomCanned canned;
        canned.match.function = HRB_GETTEXT;
        canned.match.object = HRB_ACTLOG;
        // One reply for this pass; the next one cans its own.
        canned.uses = 1;
        canned.wire = record;
        canned.dataNr = 1;
        host().server().can(canned);
        // The boxes add up over the passes, so the check below is for one more than before.
        const size_t before = boxes().size();
        user.answerBox(IDOK);
        EXPECT_EQ(filmain_addActivityLogEntry(main_getMainHwnd()), 0);
        EXPECT_EQ(user.pending(), 0u) << "the host error is shown";
        EXPECT_EQ(boxes().size(), before + 1);
        EXPECT_EQ(appendRequests(), 0);
    }
}

TEST_F(ActLogTest, TheCloseAfterACommitAddsTheEntry)
{
    openLogged();
    if (savehdr_get() == nullptr)
        savehdr_initNew();
    const std::string plan = root() + "/cfg/plan.kwb";
    // Gives the plan a name but no open handle. The file does not exist yet, so finding it
    // afterwards shows that the close wrote it.
    fMgmt_setCFGFileData(plan.c_str(), HFILE_ERROR, FALSE);
    // This flag makes the close offer the entry. It outlives the close, so it is reset below for
    // the tests that follow.
    setHOMCommitSucceeded(1);
    user.answerDialog(ACTLOG_DIALOG, [](kwbtest::Dialog& d) {
        d.setText(ACTLOG_IDC_EDIT, "CHPIDs 40-4F added");
        d.ok();
    });
    main_saveAndCloseFiles(1);
    setHOMCommitSucceeded(0);
    EXPECT_TRUE(exists(plan)) << "the entry marks the configuration changed, so the close saves it";
    ASSERT_EQ(appendRequests(), 1);
    for (const HomLoggedRequest& r : host().server().requests())
        if (r.function == HRB_APPEND_ACT) {
            // The entry's text starts at byte 44 of the request's first record and is 18
            // characters long, up to byte 62.
            EXPECT_EQ(std::string(r.records[0].begin() + 44, r.records[0].begin() + 62), "CHPIDs 40-4F added");
        }
}

TEST_F(ActLogTest, AUPKOWithoutLoggingOffersNoEntry)
{
    // Opened without being defined with logging first, unlike in openLogged.
    standIn().openSession(kLogged);
    EXPECT_EQ(filmain_addActivityLogEntry(main_getMainHwnd()), 0);
    // No answer is queued and no request may be sent: the entry is turned down before either the
    // user or the host is asked.
    EXPECT_TRUE(host().server().requests().empty());
}

} // namespace
