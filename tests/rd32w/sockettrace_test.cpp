#include "sockettrace.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "plat/root.h"
#include "support/platform_root_fixture.h"

namespace {

// The trace environment as a test sets it, cleared again afterwards; the
// trace file lies under the platform root.
class Trace : public kwbtest::PlatformRootTest {
protected:
    void SetUp() override
    {
        clearEnvironment();
        std::filesystem::create_directories(plat_getDriveRoot('c'));
        // The name is taken in capitals.
        setenv("TAVRO_TRACE-FILE", " c:\\trace.txt ", 1);
        file = plat_getDriveRoot('c') + "/TRACE.TXT";
    }
    void TearDown() override
    {
        traceOff();
        clearEnvironment();
    }
    static void clearEnvironment()
    {
        for (const char* name : {"TAVRO TRACETO", "TAVRO_TRACETO", "TAVRO TRACE-FILE", "TAVRO_TRACE-FILE"})
            unsetenv(name);
    }
    static void traceTo(const char* value)
    {
        setenv("TAVRO_TRACETO", value, 1);
        traceSetDestination(nullptr);
    }
    // The trace file's lines without their line ends, time lines left out.
    std::vector<std::string> fileLines() const
    {
        std::vector<std::string> lines;
        if (!std::filesystem::exists(file))
            return lines;
        std::string text = readFile(file);
        for (size_t at = 0; at < text.size();) {
            size_t end = text.find('\n', at);
            if (end == std::string::npos)
                end = text.size();
            std::string line = text.substr(at, end - at);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (line.find("TRC  : Time is: ") == std::string::npos)
                lines.push_back(line);
            at = end + 1;
        }
        return lines;
    }

    std::string file;
};

// The line's prefix: counter, process, thread slot, indentation and kind.
std::string prefixOf(const std::string& line, char kind)
{
    const size_t at = line.find(std::string(" ") + kind);
    return at == std::string::npos ? line : line.substr(0, at + 2);
}

unsigned long counterOf(const std::string& line)
{
    return std::stoul(line.substr(0, 7));
}

TEST_F(Trace, DestinationFromTheEnvironment)
{
    // Standard output in small letters with blanks around: destination 2,
    // the trace file.
    traceTo(" stdout ");
    ASSERT_TRUE(traceIsOn());
    ::testing::internal::CaptureStdout();
    traceText("to the file");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    ASSERT_EQ(fileLines().size(), 1u);
    EXPECT_TRUE(fileLines()[0].ends_with(" >to the file")) << fileLines()[0];

    // Any other word of three letters or more: destination 1, standard output.
    traceTo("file");
    ASSERT_TRUE(traceIsOn());
    ::testing::internal::CaptureStdout();
    traceText("to standard output");
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find(" >to standard output\n"), std::string::npos) << out;
    EXPECT_EQ(fileLines().size(), 1u);

    // Two letters leave tracing off.
    traceTo("ab");
    EXPECT_FALSE(traceIsOn());
    ::testing::internal::CaptureStdout();
    traceText("nowhere");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(fileLines().size(), 1u);
}

TEST_F(Trace, SetDestinationKeepsWhatTheEnvironmentNames)
{
    setenv("TAVRO TRACETO", "ab", 1);
    traceSetDestination("stdout");
    EXPECT_FALSE(traceIsOn());
    EXPECT_EQ(std::getenv("TAVRO_TRACETO"), nullptr);
    unsetenv("TAVRO TRACETO");
    traceSetDestination("stdout");
    EXPECT_TRUE(traceIsOn());
    ASSERT_NE(std::getenv("TAVRO_TRACETO"), nullptr);
    EXPECT_STREQ(std::getenv("TAVRO_TRACETO"), "stdout");
}

TEST_F(Trace, TwoLineTextIsOneCall)
{
    traceTo("stdout");
    traceText("first\nsecond");
    traceText("third");
    const std::vector<std::string> lines = fileLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[0].ends_with(" >first"));
    EXPECT_TRUE(lines[1].ends_with(" >second"));
    EXPECT_EQ(prefixOf(lines[0], '>'), prefixOf(lines[1], '>'));
    EXPECT_EQ(counterOf(lines[2]), counterOf(lines[0]) + 1);
}

TEST_F(Trace, FunctionsNestWithIndentation)
{
    traceTo("stdout");
    {
        TraceFunction outer("outer", 5);
        traceText("inside");
    }
    {
        TraceFunction off(nullptr);
    }
    const std::vector<std::string> lines = fileLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[0].ends_with(" +outer(5)")) << lines[0];
    EXPECT_TRUE(lines[1].ends_with("   >inside")) << lines[1];
    EXPECT_TRUE(lines[2].ends_with(" -outer")) << lines[2];
    // Entry and exit stand at the same depth, the text inside two deeper.
    EXPECT_EQ(prefixOf(lines[0], '+').size(), prefixOf(lines[2], '-').size());
    EXPECT_EQ(prefixOf(lines[1], '>').size(), prefixOf(lines[0], '+').size() + 2);
}

// The dump's text as written: the line contents joined again.
std::string dumpText(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line.substr(prefixOf(line, '>').size()) + "\n";
    return text;
}

TEST_F(Trace, DumpOfBytes)
{
    traceTo("stdout");
    unsigned char bytes[17];
    for (int i = 0; i < 17; ++i)
        bytes[i] = static_cast<unsigned char>(i);
    traceDump(7, "packet", 17, bytes);
    EXPECT_EQ(dumpText(fileLines()), "(7) dump 'packet' 17 bytes\n00010203  04050607  08090A0B  0C0D0E0F\n10\n");
}

TEST_F(Trace, LargeDumpIsCutAtItsTextSize)
{
    traceTo("stdout");
    const std::vector<unsigned char> bytes(1000, 0xAB);
    traceDump(1, "big", 1000, bytes.data());
    const std::string text = dumpText(fileLines());
    // 1024 characters of the dump, "..." and the final line end.
    EXPECT_EQ(text.size(), 1024u + 3 + 1);
    EXPECT_TRUE(text.starts_with("(1) dump 'big' 1000 bytes\nABABABAB  ABABABAB"));
    EXPECT_TRUE(text.ends_with("...\n"));
}

} // namespace
