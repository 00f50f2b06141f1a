/*
 * Checks the exception classes: their names, severities, texts, locations and copies, and what
 * they log. Log output goes through the global exceptionLogHook, which the HookedLog fixture
 * points at captureLog so that the tests can read it from `logged`. Constructing an exception
 * already logs a trace, so the hook must be in place before the object is made. Without a hook,
 * the exception block goes to standard error and the trace is dropped.
 */
#include "iexception.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Indexed by the hook's kind argument: 0 receives the exception block, 1 the debug trace.
std::string logged[2];

// Appends, so a block logged in several calls is put together in order. One call contributes at
// most 1023 characters; vsnprintf cuts the rest.
void captureLog(int kind, const char* format, ...)
{
    char line[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    logged[kind] += line;
}

// Sets the hook for one test and puts the process's hook back.
class HookedLog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The strings are global and would otherwise still hold the output of an earlier test.
        logged[0].clear();
        logged[1].clear();
        kept_ = exceptionLogHook;
        exceptionLogHook = captureLog;
    }
    void TearDown() override { exceptionLogHook = kept_; }

private:
    ExceptionLogFn kept_ = nullptr;
};

TEST(ExceptionClasses, NamesSeveritiesAndGroups)
{
    struct Case {
        // A reference, because a copy into an IException would slice off the derived part. The
        // exceptions are therefore named objects that outlive the table.
        const IException& e;
        const char* name;
        int severity;
    };
    const IOException io("t", 1);
    const UnknownHostException host("t", 1);
    const InterruptedException interrupted("t", 1);
    const IllegalArgumentException illegal("t", 1);
    // These two classes take the severity as their third argument; the four above are given none
    // and bring their own.
    const IOutOfMemory memory("t", 1, 0);
    const IDecimalDataError decimal("t", 1, 1);
    const Case cases[] = {
        {io, "IOException", 1},
        {host, "UnknownHostException", 1},
        {interrupted, "InterruptedException", 1},
        {illegal, "IllegalArgumentException", 0},
        {memory, "IOutOfMemory", 0},
        {decimal, "IDecimalDataError", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(c.e.className(), c.name);
        EXPECT_EQ(c.e.severity(), c.severity);
        // Severity 1 means recoverable, 0 unrecoverable.
        EXPECT_EQ(c.e.isRecoverable(), c.severity == 1);
        EXPECT_STREQ(c.e.errorCodeGroup(), "Other Error Group");
    }
    EXPECT_NE(dynamic_cast<const IResourceExhausted*>(&memory), nullptr);
}

TEST(ExceptionClasses, CaughtByClassWithTheirData)
{
    try {
        // Handlers are tried in order, so the first one would catch this if the class derived from
        // IOException.
        throw IllegalArgumentException("bad", 7);
    } catch (const IOException&) {
        FAIL() << "caught by the wrong class";
    } catch (const IException& e) {
        EXPECT_STREQ(e.className(), "IllegalArgumentException");
        EXPECT_STREQ(e.text(), "bad");
        EXPECT_EQ(e.errorId(), 7);
    }
}

TEST(ExceptionText, AppendAndSet)
{
    // A null text stays null and does not become an empty string.
    IException none(nullptr, 1, 1);
    EXPECT_EQ(none.text(), nullptr);
    // The first append to a missing text adds no newline; only the second puts one between the
    // parts.
    none.appendText("first");
    EXPECT_STREQ(none.text(), "first");
    none.appendText("second");
    EXPECT_STREQ(none.text(), "first\nsecond");
    none.setText("only");
    EXPECT_STREQ(none.text(), "only");
}

TEST(ExceptionLocations, SixthIsDropped)
{
    IException e("t", 1, 1);
    for (int i = 1; i <= 6; ++i)
        e.addLocation({"f.cpp", "C::op", i});
    EXPECT_EQ(e.locationCount(), 5);
    EXPECT_EQ(e.location(4).lineNumber, 5);
}

TEST(ExceptionCopy, SameDataOwnText)
{
    IOException source("text", 4);
    source.addLocation({"a.cpp", "A::a", 10});
    source.setErrorCodeGroup("Group");
    const IOException copy(source);
    // Changed after the copy was made: the copy must keep "text" in storage of its own, while
    // time, id, group and locations carry over.
    source.setText("changed");
    EXPECT_STREQ(copy.text(), "text");
    EXPECT_NE(copy.text(), source.text());
    EXPECT_EQ(copy.exceptionTime(), source.exceptionTime());
    EXPECT_EQ(copy.errorId(), 4);
    EXPECT_EQ(copy.severity(), 1);
    EXPECT_STREQ(copy.errorCodeGroup(), "Group");
    EXPECT_STREQ(copy.className(), "IOException");
    ASSERT_EQ(copy.locationCount(), 1);
    EXPECT_STREQ(copy.location(0).functionName, "A::a");
}

class LongName : public IException {
public:
    LongName() : IException(nullptr, 0, 0) { setClassName(std::string(100, 'N').c_str()); }
};

TEST(ExceptionClasses, LongClassNameIsCutTo79)
{
    EXPECT_EQ(std::strlen(LongName().className()), 79u);
}

TEST_F(HookedLog, BlockThroughTheHook)
{
    IOException e("went wrong", 3);
    e.addLocation({"s.cpp", "SocketImpl::send", 42});
    // Discards anything logged so far, so that the block is known to begin with the output of
    // logExceptionData().
    logged[0].clear();
    e.logExceptionData();
    const std::string& block = logged[0];
    // Searching backwards from position 0 matches only a prefix. The time itself varies, so the
    // block is checked in two pieces, before and after it.
    EXPECT_EQ(block.rfind("\nIOException exception thrown.\n  Time of exception: ", 0), 0u) << block;
    EXPECT_NE(block.find("\n  Function: SocketImpl::send\n  File: s.cpp\n  Line: 42\n"
                         "  Error Id is 3\n  Error Code group is Other Error Group\n"
                         "  Exception text is:\n    went wrong\n\n"),
              std::string::npos)
        << block;
}

TEST_F(HookedLog, NoTextLineWithoutText)
{
    IException e(nullptr, 2, 1);
    e.logExceptionData();
    EXPECT_EQ(logged[0].find("Exception text is"), std::string::npos);
    // The empty line that closes the block follows the group line directly when there is no text.
    EXPECT_NE(logged[0].find("  Error Code group is Other Error Group\n\n"), std::string::npos);
}

TEST_F(HookedLog, DebugTraceNamesTheOperation)
{
    const IException e("t", 1, 1);
    EXPECT_NE(logged[1].find("IException::dbgTrace: IException::IException/"), std::string::npos) << logged[1];
    EXPECT_NE(logged[1].find("ulexlocClCount = 0\n"), std::string::npos);
    // Construction writes to the trace only; the exception block waits for logExceptionData().
    EXPECT_TRUE(logged[0].empty());
}

TEST(ExceptionLog, WithoutHookToStandardErrorOnly)
{
    // A conversation constructed earlier in the process installed one.
    const ExceptionLogFn kept = exceptionLogHook;
    // Cleared before the exception is constructed, since the constructor logs too, and put back
    // below for the tests that follow.
    exceptionLogHook = nullptr;
    ::testing::internal::CaptureStderr();
    IOException e("to stderr", 1);
    e.logExceptionData();
    const std::string err = ::testing::internal::GetCapturedStderr();
    exceptionLogHook = kept;
    EXPECT_NE(err.find("IOException exception thrown."), std::string::npos);
    EXPECT_EQ(err.find("dbgTrace"), std::string::npos);
}

TEST(FailureText, FormatArgumentAndSystemError)
{
    char buffer[256];
    // Without an argument the format is taken literally, so the "%s" survives.
    EXPECT_STREQ(IException::buildFailureText(buffer, "plain %s", nullptr, 0), "plain %s");
    EXPECT_STREQ(IException::buildFailureText(buffer, "A send(%.128s) call failed", "x", 0), "A send(x) call failed");
    // A non-zero error number appends " : " and the system's text for it; 0 appends nothing.
    const std::string withError = IException::buildFailureText(buffer, "A send(%.128s) call failed", "x", ECONNRESET);
    EXPECT_EQ(withError, std::string("A send(x) call failed : ") + std::strerror(ECONNRESET));
    const std::string longArgument(300, 'a');
    // The precision in the format cuts the 300 characters to 128.
    EXPECT_EQ(std::strlen(IException::buildFailureText(buffer, "%.128s", longArgument.c_str(), 0)), 128u);
    // Here the buffer is the limit: 300 characters plus an error text end at 255, which leaves the
    // last of the 256 bytes for the terminator.
    EXPECT_EQ(std::strlen(IException::buildFailureText(buffer, longArgument.c_str(), nullptr, EPIPE)), 255u);
}

} // namespace
