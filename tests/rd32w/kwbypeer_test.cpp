// The package peer as a program, serving on loopback under a configuration
// file, against a conversation of the test.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "support/platform_root.h"
#include "tool_process.h"
#include "yc1.h"
#include "ycrypt.h"
#include "ypkgs.h"

namespace {

using kwbtest::debugReply;

// kwbypeer started with its arguments.
struct PeerProcess : kwbtest::ToolProcess {
    PeerProcess(const std::vector<std::string>& args, const std::string& logFile)
        : ToolProcess(KWB_YPEER, args, logFile)
    {
    }
};

TEST(PeerProgram, ServesUnderItsConfigurationAndRefusesWhatItDoesNotAllow)
{
    kwbtest::PlatformRoot root;
    // The requester reads its key once per process: the same key as the
    // other tests that send debug requests.
    const uint32_t key[8] = {0x7A6B5C4Du, 0x3E2F1001u, 0, 0, 0, 0, 0, 0};
    char keyText[t_crypt::keyTextSize];
    t_crypt(key).keyText(keyText);
    // The requester's key from the user's application-data folder, the
    // server's from its configured key file.
    kwbtest::PlatformRoot::writeFile(root.appDataDir() + "/dbg.key", std::string(keyText) + "\n");
    kwbtest::PlatformRoot::writeFile(root.path() + "/served.key", std::string(keyText) + "\n");
    kwbtest::PlatformRoot::writeFile(root.path() + "/debug/notes.txt", "first line\n");
    const std::string cfgFile = root.path() + "/serving.ini";
    kwbtest::PlatformRoot::writeFile(cfgFile, "[serving]\r\ndebugKeyFile=" + root.path() +
                                                  "/served.key\r\ndebugFolder=" + root.path() + "/debug\r\n");
    const std::string made = root.path() + "/made-by-peer";

    PeerProcess peer({"--serve", cfgFile, "--accept-timeout", "20"}, root.path() + "/peer.log");
    ASSERT_GT(peer.port(), 0) << peer.log();
    {
        t_ylog quiet(nullptr, false);
        t_yc1 conv(&quiet);
        conv.setReceiveTimeout(10);
        conv.setSendTimeout(10);
        // The peer listens on the loopback address that the platform prefers.
        char loopback[16];
        ASSERT_EQ(conv.call(conv.loopbackText(loopback), peer.port()), 0);

        EXPECT_EQ(conv.snd_msg("first message"), 0);
        EXPECT_EQ(peer.line(), "first message");
        // A request under another key is dropped without a reply: the first
        // reply is that of the request under the key.
        uint32_t otherKey[8];
        std::memcpy(otherKey, key, sizeof otherKey);
        otherKey[7] ^= 1;
        t_ypkg_dbg dropped(8);
        dropped.setKey(otherKey);
        dropped.setRequest(ydbgEcho);
        std::memcpy(dropped.data(), "dropped", 8);
        dropped.exp();
        EXPECT_EQ(conv.sndp(dropped, false), 0);
        EXPECT_EQ(debugReply(conv, ydbgEcho, std::string("abc", 4)), "echo: abc");
        // Both are acknowledged, and neither does anything.
        EXPECT_EQ(conv.snd_exit(7), 0);
        EXPECT_EQ(conv.snd_syscmd(("touch " + made).c_str()), 0);
        const struct {
            std::string args;
            bool opens;
        } opens[] = {
            {std::string("notes.txt\0r", 11), true},
            {std::string("notes.txt\0w", 11), false},
            {std::string("/etc/passwd\0r", 13), false},
            {std::string("../served.key\0r", 15), false},
        };
        for (const auto& o : opens) {
            SCOPED_TRACE(o.args);
            const std::string reply = debugReply(conv, ydbgFopen, o.args);
            if (o.opens)
                EXPECT_NE(reply, "fopen --> 00000000");
            else
                EXPECT_EQ(reply, "fopen --> 00000000");
            EXPECT_EQ(reply.rfind("fopen --> ", 0), 0u) << reply;
        }
        // The loop serves on after the refusals.
        EXPECT_EQ(conv.snd_msg("still there"), 0);
        EXPECT_EQ(peer.line(), "still there");
        EXPECT_TRUE(peer.running());
    }
    // The conversation's end ends the serving and the program, with its own
    // code rather than the exit request's.
    ASSERT_TRUE(peer.waitExit(10)) << peer.log();
    EXPECT_EQ(peer.exitCode(), 0) << peer.log();
    EXPECT_FALSE(std::ifstream(made).good());
    const std::string log = peer.log();
    EXPECT_NE(log.find("exit request refused"), std::string::npos) << log;
    EXPECT_NE(log.find("system command refused"), std::string::npos) << log;
}

// With the switches on, the program's exit request ends it with its code.
TEST(PeerProgram, AnAllowedExitRequestEndsTheProgramWithItsCode)
{
    kwbtest::PlatformRoot root;
    const std::string cfgFile = root.path() + "/serving.ini";
    kwbtest::PlatformRoot::writeFile(cfgFile, "[serving]\r\nallowExit=1\r\n");
    PeerProcess peer({"--serve", cfgFile, "--accept-timeout", "20"}, root.path() + "/peer.log");
    ASSERT_GT(peer.port(), 0) << peer.log();
    {
        t_ylog quiet(nullptr, false);
        t_yc1 conv(&quiet);
        conv.setReceiveTimeout(10);
        conv.setSendTimeout(10);
        // The peer listens on the loopback address that the platform prefers.
        char loopback[16];
        ASSERT_EQ(conv.call(conv.loopbackText(loopback), peer.port()), 0);
        // The peer ends before it can acknowledge.
        conv.snd_exit(7);
    }
    ASSERT_TRUE(peer.waitExit(10)) << peer.log();
    EXPECT_EQ(peer.exitCode(), 7);
}

TEST(PeerProgram, RefusesAConfigurationWithABadSwitch)
{
    kwbtest::PlatformRoot root;
    const std::string cfgFile = root.path() + "/serving.ini";
    kwbtest::PlatformRoot::writeFile(cfgFile, "[serving]\r\nallowSysCmd=yes\r\n");
    PeerProcess peer({"--serve", cfgFile}, root.path() + "/peer.log");
    ASSERT_TRUE(peer.waitExit(10));
    EXPECT_EQ(peer.exitCode(), 2);
    EXPECT_NE(peer.log().find("allowSysCmd must be 0 or 1, not yes"), std::string::npos) << peer.log();
}

} // namespace
