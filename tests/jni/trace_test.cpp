// The trace natives: the layouter's entries join the program's in-memory
// trace, which it can write, limit and time against.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "bridge_fixture.h"
#include "graf/reportnode.h"
#include "jnicall.h"
#include "objs/handles.h"
#include "objs/imt.h"
#include "objs/oglobals.h"
#include "objs/profile.h"
#include "plat/clock.h"
#include "plat/ini.h"

namespace {

using kwbtest::BridgeTest;
using kwbtest::fileText;
using kwbtest::traceOf;

constexpr char TEXT_TO_TEXT[] = "(Ljava/lang/String;)Ljava/lang/String;";
constexpr char IMT_WRITE[] = "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;";
constexpr char IMT_WRITE_ON_CONDITION[] = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;";
// The handle, the offset of the first byte and the number of bytes.
constexpr char IMT_HDUMP[] = "(III)V";

class TraceNatives : public BridgeTest {
protected:
    std::string file(const std::string& name) const { return tempDir() + "/" + name; }
};

TEST_F(TraceNatives, ATracedTextIsWrittenWithTheProgramsOwnEntries)
{
    EXPECT_EQ(text("trace", TEXT_TO_TEXT, java("t1")), "traced");
    const std::string out = file("imt.txt");
    EXPECT_EQ(text("write", IMT_WRITE, java(out), java("w")), "0");
    std::string written = fileText(out);
    // An entry's text follows a prefix that ends in a colon and a space, and the line closes with
    // \r\n.
    EXPECT_NE(written.find(": t1\r\n"), std::string::npos) << written;
    // The file ends in the text just traced, so that entry is the newest and writing adds nothing
    // after it.
    EXPECT_EQ(written.substr(written.size() - 4), "t1\r\n");

    // The directory does not exist, so the file cannot be made and the result is -1.
    EXPECT_EQ(text("write", IMT_WRITE, java(file("none/imt.txt")), java("w")), "-1");
    WritePrivateProfileString("qavtrace", "IMTDisabled", "1", getProfileName());
    // The profile alone changes nothing: the trace takes the setting over in this call. With the
    // trace disabled, the path that failed before now answers 0.
    imt_set_options();
    EXPECT_EQ(text("write", IMT_WRITE, java(file("none/imt.txt")), java("w")), "0");
    // A null value deletes the key. The options are read again after it, so that later tests have
    // the trace enabled.
    WritePrivateProfileString("qavtrace", "IMTDisabled", nullptr, getProfileName());
    imt_set_options();
}

TEST_F(TraceNatives, WritingOnConditionFollowsTheKeyOfTheTraceSection)
{
    // Without a key the trace is written unconditionally. With one it takes the setting "true":
    // both "false" and an absent key prevent the file.
    const struct {
        const char* setting; // null: absent
        bool withKey;
        bool written;
    } cases[] = {
        {nullptr, false, true},
        {nullptr, true, false},
        {"false", true, false},
        {"true", true, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        // A null setting deletes the key, so a row does not depend on what an earlier one left.
        WritePrivateProfileString("qavtrace", "LayoutTrace", c.setting, getProfileName());
        // Every case has a file name of its own, so a file written before cannot pass for this
        // one's.
        const std::string out = file("cond" + std::to_string(n++) + ".txt");
        jstring key = c.withKey ? java("LayoutTrace") : nullptr;
        EXPECT_EQ(text("writeOnCondition", IMT_WRITE_ON_CONDITION, key, java(out), java("w")), "done");
        EXPECT_EQ(std::filesystem::exists(out), c.written) << (c.setting ? c.setting : "absent") << c.withKey;
    }
}

TEST_F(TraceNatives, ANullTextIsRefusedAsAnInternalFailure)
{
    const std::string out = file("imt.txt");
    const std::string refused = "refused: internal failure jnitext.cpp\\";
    EXPECT_TRUE(text("trace", TEXT_TO_TEXT, nullptr).starts_with(refused));
    EXPECT_TRUE(text("write", IMT_WRITE, nullptr, java("w")).starts_with(refused));
    EXPECT_TRUE(text("write", IMT_WRITE, java(out), nullptr).starts_with(refused));
    // A null key is permitted and means no condition, so the refusal here is for the null path.
    EXPECT_TRUE(text("writeOnCondition", IMT_WRITE_ON_CONDITION, nullptr, nullptr, java("w")).starts_with(refused));
    EXPECT_FALSE(std::filesystem::exists(out));
}

TEST_F(TraceNatives, TheLimitReachesTheTrace)
{
    // The limit is set through Java while the entries below come straight from the program, which
    // shows that both work on one trace.
    call("setlim", "(I)V", 64);
    const std::string line(1000, 'z');
    for (int i = 0; i < 100; ++i)
        imt_trace(line.c_str());
    const std::string out = file("imt.txt");
    ASSERT_EQ(imt_write(out.c_str(), "w"), 0);
    std::string written = fileText(out);
    imt_setlim(IMT_DEFAULT_LIMIT);
    // 100 entries of 1016 bytes do not fit 64 units of 1024 bytes.
    EXPECT_EQ(written.find("discarded:      0"), std::string::npos) << written.substr(0, 300);
    // The log counts the call that came from Java. Restoring the limit directly does not pass
    // through the native.
    EXPECT_EQ(qavjni_callCount("IMT.setlim"), 1);
}

TEST_F(TraceNatives, TimersAreUnsigned32BitCountsAcrossTheWrap)
{
    // 512 ticks past 0xFFFFFF00 the 32-bit clock stands at 0x100, and the unsigned difference is
    // 0x200, again 512.
    plat_useVirtualClock(0xFFFFFF00u);
    const jlong start = number("timerstart", "()J");
    plat_advanceClock(512);
    const jlong elapsed = number("elapsed", "(J)J", start);
    plat_useRealClock();
    // The start must arrive as a positive long. Widened with its sign it would be -256.
    EXPECT_EQ(start, 4294967040LL);
    EXPECT_EQ(elapsed, 512);
}

TEST_F(TraceNatives, ADumpIsOfALiveNodeCutToItsBytesAndAnythingElseIsRefused)
{
    std::unique_ptr<ReportNode> node(new ReportNode("n", "v"));
    const int32_t h = objs_handleOf(node.get());
    // 12345 was not handed out as a handle, and the trace shows it in hexadecimal as 3039.
    std::string refused = traceOf([&] { call("hdump", IMT_HDUMP, 12345, 0, 16); });
    EXPECT_EQ(refused, "hdump refused: 00003039\n");
    // An offset before the node, an offset just past its last byte and a negative length. The
    // refusal names the handle in each case.
    for (auto args : {std::pair{-1, 4}, std::pair{static_cast<int>(sizeof(ReportNode)), 4}, std::pair{0, -1}}) {
        std::string trace = traceOf([&] { call("hdump", IMT_HDUMP, h, args.first, args.second); });
        char expected[40];
        std::snprintf(expected, sizeof expected, "hdump refused: %08X\n", static_cast<unsigned>(h));
        EXPECT_EQ(trace, expected) << args.first << " " << args.second;
    }

    // A megabyte is asked for, but the dump stops at the size of the node.
    std::string dump = traceOf([&] { call("hdump", IMT_HDUMP, h, 0, 1 << 20); });
    const size_t size = sizeof(ReportNode);
    EXPECT_EQ(dump.rfind("hexdump " + std::to_string(size) + " = 0x", 0), 0u) << dump;
    // The title, a blank line, the column heads and their rule, then the data.
    size_t lines = std::count(dump.begin(), dump.end(), '\n');
    // A data line shows 16 bytes and the last may be partly filled: 100 bytes would take (100 +
    // 15) / 16 = 7 lines, and 11 with the heading.
    EXPECT_EQ(lines, 4 + (size + 15) / 16) << dump;
}

} // namespace
