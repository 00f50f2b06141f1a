#include "ylog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "yestk.h"

namespace {

// A log writing into memory, with a call-back that records every message.
class LogFixture : public ::testing::Test {
protected:
    struct Seen {
        uint32_t messageClass;
        std::string function;
        std::string text;
    };

    void TearDown() override { closeFile(); }

    t_ylog& open(const char* prefixTemplate = "")
    {
        file_ = open_memstream(&buffer_, &length_);
        log_ = std::make_unique<t_ylog>(file_, false, prefixTemplate);
        log_->setCallback(record, &seen_);
        return *log_;
    }

    std::string output()
    {
        fflush(file_);
        return std::string(buffer_, length_);
    }

    void closeFile()
    {
        log_.reset();
        if (file_)
            fclose(file_);
        file_ = nullptr;
        free(buffer_);
        buffer_ = nullptr;
    }

    static void record(void* userData, t_ylog*, uint32_t messageClass, const char* function, const char*, int32_t,
                       const char* format, va_list args)
    {
        char text[512];
        vsnprintf(text, sizeof text, format, args);
        static_cast<std::vector<Seen>*>(userData)->push_back({messageClass, function ? function : "", text});
    }

    std::vector<Seen> seen_;
    std::unique_ptr<t_ylog> log_;
    FILE* file_ = nullptr;
    char* buffer_ = nullptr;
    size_t length_ = 0;
};

TEST_F(LogFixture, DefaultMaskLettersFilterTheFileButNotTheCallback)
{
    t_ylog& log = open();
    log.setMaskLetters("EFIX");
    log.write(ylogException, "f", "s.cpp", 1, "x%d", 1);
    log.information("f", "s.cpp", 2, "i%d", 2);
    log.error("f", "s.cpp", 3, "e%d", 3);
    log.spare("f", "s.cpp", 4, "f%d", 4);
    log.credential("f", "s.cpp", 5, "c%d", 5);
    log.debug("f", "s.cpp", 6, "d%d", 6);
    log.exceptionDebug("f", "s.cpp", 7, "m%d", 7);
    EXPECT_EQ(output(), "x1\ni2\ne3\nf4\n");
    ASSERT_EQ(seen_.size(), 7u);
    const uint32_t classes[] = {ylogException,  ylogInformation, ylogError,         ylogSpare,
                                ylogCredential, ylogDebug,       ylogExceptionDebug};
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(seen_[i].messageClass, classes[i]);
    EXPECT_EQ(seen_[4].text, "c5");
}

TEST_F(LogFixture, SkipCountDropsOnlyMessagesThatPassTheMask)
{
    t_ylog& log = open();
    log.setMask(ylogError);
    log.setSkipCount(2);
    log.debug("f", "s", 1, "filtered");
    log.error("f", "s", 1, "one");
    log.debug("f", "s", 1, "filtered");
    log.error("f", "s", 1, "two");
    EXPECT_EQ(log.getSkipCount(), 0);
    log.error("f", "s", 1, "three");
    EXPECT_EQ(output(), "three\n");
    EXPECT_EQ(seen_.size(), 5u);
}

TEST_F(LogFixture, WriteCountsTheLineWithPrefixAndNewline)
{
    t_ylog& log = open("[$c] ");
    EXPECT_EQ(log.error("ab(x)", "s", 1, "%s", "hello"), 11);
    log.setMask(0);
    EXPECT_EQ(log.error("ab(x)", "s", 1, "%s", "gone"), 0);
    EXPECT_EQ(output(), "[ab] hello\n");
}

TEST_F(LogFixture, LongMessagesAreWrittenWhole)
{
    t_ylog& log = open();
    const std::string text(600, 'q');
    log.error("f", "s", 1, "%s", text.c_str());
    EXPECT_EQ(output(), text + "\n");
}

TEST(Log, WithoutAFileOnlyTheCallbackSeesMessages)
{
    int calls = 0;
    t_ylog log(nullptr, false);
    log.setCallback([](void* n, t_ylog*, uint32_t, const char*, const char*, int32_t, const char*,
                       va_list) { ++*static_cast<int*>(n); },
                    &calls);
    EXPECT_EQ(log.error("f", "s", 1, "x"), 0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log.getFile(), nullptr);
}

struct PrefixCase {
    const char* prefixTemplate;
    const char* function;
    const char* expected;
};

const PrefixCase prefixCases[] = {
    {"$-10c|", "t_yc1::sndp(int)", "t_yc1::sndp|"},
    {"$-15c|", "t_yc1::sndp(int)", "t_yc1::sndp    |"},
    {"$15c|", "t_yc1::sndp(int)", "    t_yc1::sndp|"},
    {"$-4c|$4c|$+4c|", "f(x)", "f   |f   |   f|"},
    {"$p|$C|$f", "g(a, b) const", "(a, b)|g(a, b) const|src.cpp"},
    {"$p|$c|", "plain", "|plain|"},
    {"$c|$C|$p|", nullptr, "|||"},
    {"100%% %d $z $", "f", "100% %d $z "},
    {"a$-12", "f", "a"},
    {"$c:", "op%s%n(x)", "op%s%n:"},
};

TEST_F(LogFixture, PrefixCodes)
{
    for (const PrefixCase& c : prefixCases) {
        closeFile();
        t_ylog& log = open(c.prefixTemplate);
        log.error(c.function, "src.cpp", 1, "m");
        EXPECT_EQ(output(), std::string(c.expected) + "m\n") << c.prefixTemplate;
    }
}

TEST_F(LogFixture, DefaultPrefixIsDateTimeAndFunction)
{
    t_ylog& log = open(t_ylog::defaultPrefix);
    log.information("t_yc0::close()", "s", 1, "closing connection");
    EXPECT_TRUE(std::regex_match(output(),
                                 std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d -- t_yc0::close: closing connection\n)")))
        << output();
}

struct LetterCase {
    const char* letters;
    uint32_t mask;
};

TEST(Log, MaskLetters)
{
    const LetterCase cases[] = {
        {"", 0},
        {"xyz", ylogException},
        {"EFIX", ylogException | ylogInformation | ylogError | ylogSpare},
        {"cdm", ylogCredential | ylogDebug | ylogExceptionDebug},
    };
    t_ylog log(nullptr, false);
    EXPECT_EQ(log.getMask(), 0xFFFFFFFFu);
    for (const LetterCase& c : cases) {
        log.setMaskLetters(c.letters);
        EXPECT_EQ(log.getMask(), c.mask) << c.letters;
    }
    EXPECT_TRUE(log.isEnabled(ylogDebug));
    EXPECT_FALSE(log.isEnabled(ylogError));
}

TEST(ErrorStack, RecordsFollowOldestFirst)
{
    t_yestk stack;
    stack.push(100, 101, "t_yc0::rcv", "yc0.cpp", 7, "yc0.cpp 1.0", "timeout during %s", "receive");
    stack.push(300, 305, "t_yc1::rcvp", "yc1.cpp", 9, "yc1.cpp 1.0", "lost package %u", 4u);
    const t_yerr* first = stack.first();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->prev, nullptr);
    EXPECT_EQ(first->layer, 100);
    EXPECT_EQ(first->code, 101);
    EXPECT_STREQ(first->functionName, "t_yc0::rcv");
    EXPECT_STREQ(first->sourceFile, "yc0.cpp");
    EXPECT_STREQ(first->module, "yc0.cpp 1.0");
    EXPECT_EQ(first->line, 7);
    EXPECT_STREQ(first->message, "timeout during receive");
    const t_yerr* second = first->next;
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->prev, first);
    EXPECT_EQ(second->next, nullptr);
    EXPECT_EQ(second->code, 305);
    EXPECT_STREQ(second->message, "lost package 4");
}

TEST(ErrorStack, ClearAndPushStartsAgain)
{
    t_yestk stack;
    stack.push(300, 301, "a", "f", 1, "m", "old");
    stack.clearAndPush(100, 100, "b", "f", 2, "m", "new");
    ASSERT_NE(stack.first(), nullptr);
    EXPECT_STREQ(stack.first()->message, "new");
    EXPECT_EQ(stack.first()->next, nullptr);
    stack.push(300, 302, "c", "f", 3, "m", "after");
    EXPECT_STREQ(stack.first()->next->message, "after");
    stack.clear();
    EXPECT_EQ(stack.first(), nullptr);
}

TEST(ErrorStack, LongTextsAreCutTo255)
{
    t_yestk stack;
    const std::string text(400, 'w');
    stack.push(100, 100, text.c_str(), text.c_str(), 1, text.c_str(), "%s", text.c_str());
    const t_yerr* r = stack.first();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(std::string(r->message), text.substr(0, 255));
    EXPECT_EQ(std::string(r->functionName), text.substr(0, 255));
    EXPECT_EQ(std::string(r->sourceFile).size(), 255u);
    EXPECT_EQ(std::string(r->module).size(), 255u);
}

} // namespace
