/*
 * Checks the in-memory trace by writing it to a file and parsing that file back into header counts
 * and timed entries. Options reach the trace through the private profile: a test writes a key and
 * has the options read again. Tests look at the last entries, since starting the library may have
 * recorded some of its own. Where times matter, a scripted user supplies a virtual clock, so that
 * elapsed milliseconds are exact. The profiling tests build on the same fixture and turn internal
 * failures into exceptions.
 */
#include "objs/imt.h"

#include <gtest/gtest.h>

#include "objs/profile.h"
#include "support/objs_start.h"

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "objs/op.h"
#include "objs/profiling.h"
#include "plat/windows.h"
#include "support/assert_hook.h"
#include "support/platform_root_fixture.h"
#include "support/scripted_user.h"

namespace {

// The text has the pattern's characters, where '9' stands for any digit.
bool matches(const std::string& text, const std::string& pattern)
{
    // Equal lengths are needed before the loop, which indexes both strings with the same position.
    if (text.size() != pattern.size())
        return false;
    // The cast matters: isdigit is undefined for negative values, which a plain char above 127 can
    // have.
    for (size_t i = 0; i < text.size(); ++i)
        if (pattern[i] == '9' ? !std::isdigit(static_cast<unsigned char>(text[i])) : text[i] != pattern[i])
            return false;
    return true;
}

// A count line: the label, then the count right-aligned in at least six places.
bool isCountLine(const std::string& line, const std::string& label)
{
    // Two characters for the colon and blank, six for the narrowest count, so a count of 5 has to
    // appear as five blanks and a digit.
    if (line.rfind(label + ": ", 0) != 0 || line.size() < label.size() + 2 + 6)
        return false;
    std::string count = line.substr(label.size() + 2);
    size_t digits = count.find_first_not_of(' ');
    // A count of nothing but blanks finds no first digit and fails; a blank or letter after the
    // first digit fails as well.
    return digits != std::string::npos && count.find_first_not_of("0123456789", digits) == std::string::npos;
}

// Milliseconds of the day of an entry's "HH:MM:SS.mmm: ".
long msOfDay(const std::string& entry)
{
    EXPECT_TRUE(matches(entry.substr(0, 14), "99:99:99.999: ")) << entry;
    // "00:01:01.234: " gives (0 * 60 + 1) * 60 + 1 = 61 seconds, which makes 61000 + 234 = 61234.
    return ((std::stol(entry.substr(0, 2)) * 60 + std::stol(entry.substr(3, 2))) * 60 + std::stol(entry.substr(6, 2))) *
               1000 +
           std::stol(entry.substr(9, 3));
}

// The trace file as imt_write writes it.
struct TraceFile {
    std::vector<std::string> header;  // the five header lines
    std::vector<std::string> entries; // "HH:MM:SS.mmm: text"
    // Taken from the last three header lines; they stay 0 if the header is incomplete.
    unsigned long written = 0, discarded = 0, bytes = 0;
};

class ImtTest : public kwbtest::PlatformRootTest {
protected:
    void SetUp() override
    {
        ASSERT_EQ(kwbtest::startObjs(), 1);
        // Brings the trace in line with this test's profile, so settings made by an earlier test
        // do not stay in force.
        imt_set_options();
    }

    // Writing the key alone changes nothing for the running trace; the options have to be read
    // again to take effect.
    static void setOption(const char* key, const char* value)
    {
        WritePrivateProfileString("qavtrace", key, value, getProfileName());
        imt_set_options();
    }

    TraceFile written()
    {
        std::string path = tempDir() + "/trace.txt";
        // Mode "w" replaces the file, so repeated calls within a test do not see their earlier
        // output.
        EXPECT_EQ(imt_write(path.c_str(), "w"), 0);
        std::string text = readFile(path);
        TraceFile t;
        size_t at = 0;
        // Splits at CR LF and fills the header until it has five lines; what follows goes to the
        // entries. An unfinished last line is not collected, which the check after the loop
        // reports.
        for (size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
            (t.header.size() < 5 ? t.header : t.entries).push_back(text.substr(at, end - at));
        EXPECT_EQ(at, text.size()) << "every line ends in CR LF";
        if (t.header.size() == 5) {
            // stoul skips the blanks that right-align the count behind the colon.
            t.written = std::stoul(t.header[2].substr(t.header[2].find(':') + 1));
            t.discarded = std::stoul(t.header[3].substr(t.header[3].find(':') + 1));
            t.bytes = std::stoul(t.header[4].substr(t.header[4].find(':') + 1));
        }
        return t;
    }

    // The texts of the entries, without their times.
    std::vector<std::string> texts()
    {
        std::vector<std::string> result;
        // The time prefix "HH:MM:SS.mmm: " is 14 characters long.
        for (const std::string& e : written().entries)
            result.push_back(e.substr(14));
        return result;
    }

    // Needs at least one entry in the trace, because back() of an empty vector is undefined.
    std::string lastText() { return texts().back(); }
};

TEST_F(ImtTest, FileHasHeaderAndTimedEntries)
{
    kwbtest::ScriptedUser user; // the virtual clock
    imt_trace("first");
    user.advanceClock(61234);
    imt_printf("second %d %.2f", 2, 0.5);
    TraceFile t = written();
    ASSERT_EQ(t.header.size(), 5u);
    EXPECT_EQ(t.header[0], "");
    EXPECT_TRUE(matches(t.header[1], "trace started on: 9999-99-99 99:99:99")) << t.header[1];
    EXPECT_TRUE(isCountLine(t.header[2], "number of trace entries written  ")) << t.header[2];
    EXPECT_TRUE(isCountLine(t.header[3], "number of trace entries discarded")) << t.header[3];
    EXPECT_TRUE(isCountLine(t.header[4], "number of bytes used by trace    ")) << t.header[4];
    // The written count includes entries that were discarded later, so the difference is what the
    // file still holds.
    EXPECT_EQ(t.written - t.discarded, t.entries.size());
    // An entry is charged its text plus 16 bytes: "first" counts 5 + 16 = 21. The 14 taken off is
    // the time prefix, which is not part of the stored text.
    unsigned long bytes = 0;
    for (const std::string& e : t.entries)
        bytes += e.size() - 14 + 16;
    EXPECT_EQ(t.bytes, bytes);

    ASSERT_GE(t.entries.size(), 2u);
    const std::string& a = t.entries[t.entries.size() - 2];
    const std::string& b = t.entries.back();
    EXPECT_EQ(a.substr(14), "first");
    EXPECT_EQ(b.substr(14), "second 2 0.50");
    // The day is added in case midnight falls between the entries. From 23:59:30.000 to
    // 00:00:31.234 the plain difference is 31234 - 86370000; with 86400000 added it is 61234.
    EXPECT_EQ((msOfDay(b) - msOfDay(a) + 86400000) % 86400000, 61234);
}

TEST_F(ImtTest, LimitOfOneKeepsOneEntryOf500)
{
    // One entry takes 500 + 16 = 516 bytes and fits; two would take 1032 and do not. Each new
    // entry therefore pushes out the one before, and the last one, of c's, remains.
    setOption("IMTCapLimit", "1");
    for (char c : std::string("abc"))
        imt_trace(std::string(500, c).c_str());
    TraceFile t = written();
    ASSERT_EQ(t.entries.size(), 1u);
    EXPECT_EQ(t.entries[0].substr(14), std::string(500, 'c'));
    EXPECT_EQ(t.bytes, 516u);
}

TEST_F(ImtTest, EntryLargerThanTheLimitIsDroppedEmptyingTheTrace)
{
    setOption("IMTCapLimit", "1");
    imt_trace("kept until the large one");
    // At 1100 + 16 = 1116 bytes this exceeds the whole limit. Making room discards the older entry
    // first, then the new one is dropped too, and both still count as written.
    imt_trace(std::string(1100, 'x').c_str());
    TraceFile t = written();
    EXPECT_TRUE(t.entries.empty());
    EXPECT_EQ(t.bytes, 0u);
    EXPECT_EQ(t.written, t.discarded);
}

TEST_F(ImtTest, LimitThatIsNoNumberRecordsNothing)
{
    setOption("IMTCapLimit", "lots");
    imt_trace("lost");
    EXPECT_TRUE(written().entries.empty());
    // The call returns the limit now in force and recording resumes at once, without the options
    // being read again.
    EXPECT_EQ(imt_setlim(IMT_DEFAULT_LIMIT), IMT_DEFAULT_LIMIT);
    imt_trace("kept");
    EXPECT_EQ(lastText(), "kept");
}

TEST_F(ImtTest, ObuTracePrefix)
{
    // The path is kept from behind the last src folder, whatever its case, lower-cased and with
    // backslashes. Without a src folder the whole name is used. The number is padded to six
    // digits, the line to four.
    struct Case {
        const char* source;
        const char* prefix;
    } cases[] = {
        {"C:\\proj\\src\\hi\\rhom\\rhom1.c", "(040000) hi\\rhom\\rhom1.c\\0093: "},
        {"/work/src/x/SRC/Objs/Imt.cpp", "(040000) objs\\imt.cpp\\0093: "},
        {"Plain.C", "(040000) plain.c\\0093: "},
    };
    for (const Case& c : cases) {
        obuTrace(40000, c.source, 93, "msg %ld %s", static_cast<LONG>(-5), "end");
        EXPECT_EQ(lastText(), std::string(c.prefix) + "msg -5 end") << c.source;
    }
}

TEST_F(ImtTest, ExcludedTraceNumbers)
{
    // Comma, blank and semicolon all separate numbers, and 0 is a number that can be excluded.
    setOption("excludeTID", "0, 17;40000");
    // 170 begins with the digits of the excluded 17, so it shows that whole numbers are compared.
    for (int32_t number : {0, 17, 40000, 18, 170})
        obuTrace(number, "src\\a.c", 1, "number %d", number);
    std::vector<std::string> all = texts();
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(all[all.size() - 2], "(000018) a.c\\0001: number 18");
    EXPECT_EQ(all.back(), "(000170) a.c\\0001: number 170");
}

TEST_F(ImtTest, AtMost256ExcludedNumbers)
{
    std::string value;
    // Lists 1 to 257, one more than can be held. Number 256 is the last to be excluded, and 257 is
    // traced in spite of being listed.
    for (int i = 1; i <= IMT_MAX_EXCLUDED + 1; ++i)
        value += std::to_string(i) + ",";
    setOption("excludeTID", value.c_str());
    obuTrace(IMT_MAX_EXCLUDED, "a.c", 1, "excluded");
    obuTrace(IMT_MAX_EXCLUDED + 1, "a.c", 1, "kept");
    EXPECT_EQ(lastText(), "(000257) a.c\\0001: kept");
}

TEST_F(ImtTest, FormattingIsBounded)
{
    std::string huge(5000, 'p');
    imt_printf("%s", huge.c_str());
    EXPECT_EQ(lastText(), huge.substr(0, IMT_PRINTF_MAX - 1));
    obuTrace(1, "a.c", 2, "%s", huge.c_str());
    // The bound applies to the formatted message alone; the prefix with number, file and line
    // comes on top of it.
    EXPECT_EQ(lastText(), "(000001) a.c\\0002: " + huge.substr(0, OBUTRACE_MAX - 1));
}

TEST_F(ImtTest, DisabledTraceRecordsAndWritesNothing)
{
    setOption("IMTDisabled", "yes");
    imt_trace("while disabled");
    std::string path = tempDir() + "/disabled.txt";
    // Writing while disabled counts as success, yet it creates no file.
    EXPECT_EQ(imt_write(path.c_str(), "w"), 0);
    EXPECT_FALSE(std::filesystem::exists(path));
    setOption("IMTDisabled", "no");
    imt_trace("enabled again");
    std::vector<std::string> all = texts();
    EXPECT_EQ(all.back(), "enabled again");
    // The size check comes first because the new entry may be the only one, and then there is none
    // before it to look at.
    EXPECT_TRUE(all.size() < 2 || all[all.size() - 2] != "while disabled");
}

TEST_F(ImtTest, ImmediateFileGetsEveryEntryAtOnce)
{
    std::string path = tempDir() + "/now.txt";
    setOption("IMTImmediate", path.c_str());
    imt_trace("at once");
    // The file is complete without a call of imt_write, and it holds bare entries without the
    // header.
    std::string text = readFile(path);
    // Switched off before the check, so that entries traced later do not go on to this file.
    setOption("IMTImmediate", "");
    EXPECT_TRUE(matches(text, "99:99:99.999: at once\r\n")) << text;
}

TEST_F(ImtTest, WriteOnCondition)
{
    std::string path = tempDir() + "/exit.txt";
    // The key is not set yet, so nothing is written, and that is not an error.
    EXPECT_EQ(imt_WriteOnCondition("IMTWriteOnExit", path.c_str(), "w"), 0);
    EXPECT_FALSE(std::filesystem::exists(path));
    WritePrivateProfileString("qavtrace", "IMTWriteOnExit", "true", getProfileName());
    // The options are not read again here: the condition is looked up in the profile during the
    // call.
    EXPECT_EQ(imt_WriteOnCondition("IMTWriteOnExit", path.c_str(), "w"), 0);
    EXPECT_TRUE(std::filesystem::exists(path));
    std::filesystem::remove(path);
    // A null key stands for no condition, so the trace is written regardless of the profile.
    EXPECT_EQ(imt_WriteOnCondition(nullptr, path.c_str(), "w"), 0);
    EXPECT_TRUE(std::filesystem::exists(path));
    // The folder does not exist, so the file cannot be opened and the call reports -1.
    EXPECT_EQ(imt_write((tempDir() + "/missing/t.txt").c_str(), "w"), -1);
}

TEST_F(ImtTest, HexDumpLayout)
{
    const char bytes[] = "xxxxxABCxxxxxxxxxxxxxxxxxxxx\x01yz";
    // Dumps 3 bytes from offset 5, which are A, B and C.
    imt_hdump(bytes, 5, 3);
    std::vector<std::string> all = texts();
    ASSERT_GE(all.size(), 5u);
    std::vector<std::string> dump(all.end() - 5, all.end());
    char title[64];
    // The title gives the address of the buffer itself, not of the first byte dumped.
    std::snprintf(title, sizeof title, "hexdump 3 = 0x3 bytes starting at 0x%08lX",
                  static_cast<unsigned long>(reinterpret_cast<uintptr_t>(bytes)));
    EXPECT_EQ(dump[0], title);
    EXPECT_EQ(dump[1], "");
    EXPECT_EQ(dump[2], "       00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F");
    // Bytes keep the column of their offset. Five unused columns of three characters give the 15
    // blanks before 41, and eight give the 24 after 43; the text part is padded likewise.
    EXPECT_EQ(dump[3], "       -----------------------------------------------");
    EXPECT_EQ(dump[4],
              "00000  " + std::string(15, ' ') + "41 42 43 " + std::string(24, ' ') + "  " + "     ABC        ");

    // Offsets 14 to 30 span two rows. The first has 14 * 3 = 42 blanks before its two bytes, and
    // the second holds 15 bytes.
    imt_hdump(bytes, 14, 17);
    all = texts();
    EXPECT_EQ(all[all.size() - 2], "00000  " + std::string(42, ' ') + "78 78   " + "              xx");
    EXPECT_EQ(all.back().substr(0, 7), "00010  ");
    // The text part starts at 7 + 16 * 3 + 2 = 57. The byte 0x01 is shown as a dot, and the blank
    // at the end is the unused sixteenth place.
    EXPECT_EQ(all.back().substr(57), "xxxxxxxxxxxx.yz ");
}

TEST_F(ImtTest, Timers)
{
    kwbtest::ScriptedUser user;
    user.advanceClock(500);
    DWORD tick = 0;
    // The start tick is both stored and returned.
    EXPECT_EQ(imt_timerstart(&tick), 500u);
    EXPECT_EQ(tick, 500u);
    user.advanceClock(250);
    EXPECT_EQ(imt_elapsed(tick), 250u);
}

class ProfilingTest : public ImtTest {
protected:
    void SetUp() override
    {
        ImtTest::SetUp();
        // The measurements outlive a test, so they are dropped before the first function is timed.
        profiling_resetAll();
        user_.advanceClock(1000); // a tick of 0 is refused
    }
    void TearDown() override { profiling_resetAll(); }

    // The clock moves by exactly ms between entry and exit, so totals can be compared for
    // equality.
    void timed(const char* name, uint64_t ms)
    {
        profiling_functionEntry(name);
        user_.advanceClock(ms);
        profiling_functionExit(name);
    }

    kwbtest::ScriptedUser user_;
    // Makes an internal failure throw, so the misuse tests can go on in the same process.
    kwbtest::ThrowingFatalEnd fatalEnd_;
};

TEST_F(ProfilingTest, CountsCallsAndTimes)
{
    // The shortest and longest calls are neither both first nor both last, so taking the first or
    // the last time as a bound would show.
    timed("load", 30);
    timed("load", 10);
    timed("load", 20);
    ProfilingResult r;
    ASSERT_TRUE(profiling_getResult("load", &r));
    EXPECT_EQ(r.calls, 3);
    EXPECT_EQ(r.totalMs, 60);
    EXPECT_EQ(r.minMs, 10);
    EXPECT_EQ(r.maxMs, 30);
    EXPECT_STREQ(r.name, "load");
    EXPECT_FALSE(profiling_getResult("save", &r));
    profiling_resetAll();
    EXPECT_FALSE(profiling_getResult("load", &r));
}

TEST_F(ProfilingTest, NestingAndMisuseAreInternalFailures)
{
    profiling_functionEntry("outer");
    // A function that has been entered cannot be entered again before its exit. The refused call
    // does not disturb the open one, which is left normally further down.
    EXPECT_INTERNAL_FAILURE(profiling_functionEntry("outer"));
    EXPECT_INTERNAL_FAILURE(profiling_functionExit("never"));
    // A different name may be nested inside the open one.
    timed("inner", 5);
    profiling_functionExit("outer");
    EXPECT_INTERNAL_FAILURE(profiling_functionExit("outer"));
    // The clock stands at 1000 from SetUp plus 5 from "inner". Adding 2^32 - 1005 brings it to
    // 2^32, which is 0 in a 32-bit tick.
    user_.advanceClock((1ull << 32) - 1005); // the tick wraps to 0
    EXPECT_INTERNAL_FAILURE(profiling_functionEntry("at zero"));
}

TEST_F(ProfilingTest, AllResultsInNameOrder)
{
    timed("b", 2);
    timed("a", 1);
    timed("c", 3);
    ProfilingResult* results = nullptr;
    ASSERT_EQ(profiling_getAllResults(&results), 3);
    EXPECT_STREQ(results[0].name, "a");
    EXPECT_STREQ(results[2].name, "c");
    EXPECT_EQ(results[2].totalMs, 3);
    // The distance between neighbours pins the size of a result record, 2068 bytes.
    EXPECT_EQ(reinterpret_cast<char*>(&results[1]) - reinterpret_cast<char*>(&results[0]), 2068);
    // The pointer still refers to the first array here, and asking again with it is refused.
    EXPECT_INTERNAL_FAILURE(profiling_getAllResults(&results));
    // The array belongs to the caller and has to be released through op_freeMem.
    op_freeMem(results);

    profiling_traceAllResults();
    std::vector<std::string> all = texts();
    ASSERT_GE(all.size(), 3u);
    EXPECT_EQ(all[all.size() - 3], "       1 calls,          1 ms elapsed,        1 ms min,        1 ms max, a");
    EXPECT_EQ(all.back(), "       1 calls,          3 ms elapsed,        3 ms min,        3 ms max, c");
}

} // namespace
