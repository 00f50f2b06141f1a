// The package peer as a program, serving on loopback under a configuration
// file, against a conversation of the test.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "support/platform_root.h"
#include "yc1.h"
#include "ycrypt.h"
#include "ypkgs.h"

extern char** environ;

namespace {

// kwbypeer started with its arguments; standard output stays open to the
// end (the peer prints the messages it is sent), standard error goes to a
// log file.
class PeerProcess {
public:
    PeerProcess(const std::vector<std::string>& args, const std::string& logFile) : logFile_(logFile)
    {
        int output[2];
        if (::pipe(output) != 0) {
            ADD_FAILURE() << "no pipe";
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, output[0]);
        posix_spawn_file_actions_addclose(&actions, output[1]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        std::vector<char*> argv{const_cast<char*>(KWB_YPEER)};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        const int failed = ::posix_spawn(&pid_, KWB_YPEER, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(output[1]);
        output_ = output[0];
        if (failed) {
            pid_ = -1;
            ADD_FAILURE() << "kwbypeer did not start";
            return;
        }
        port_ = std::atoi(line().c_str());
    }
    ~PeerProcess()
    {
        if (pid_ > 0 && !waitExit(0)) {
            ::kill(pid_, SIGKILL);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
        if (output_ >= 0)
            ::close(output_);
    }

    int port() const { return port_; }
    // The next line of its output, waiting at most ten seconds.
    std::string line()
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (pending_.find('\n') == std::string::npos && std::chrono::steady_clock::now() < until) {
            pollfd wait{output_, POLLIN, 0};
            if (::poll(&wait, 1, 100) <= 0)
                continue;
            char bytes[256];
            const ssize_t got = ::read(output_, bytes, sizeof bytes);
            if (got <= 0)
                break;
            pending_.append(bytes, static_cast<size_t>(got));
        }
        const size_t end = pending_.find('\n');
        std::string first = pending_.substr(0, end);
        pending_.erase(0, end == std::string::npos ? pending_.size() : end + 1);
        return first;
    }
    bool running()
    {
        int status = 0;
        return pid_ > 0 && ::waitpid(pid_, &status, WNOHANG) == 0;
    }
    // Waits at most `seconds` for the end; false while it still runs.
    bool waitExit(int seconds)
    {
        for (int i = 0; pid_ > 0 && i <= seconds * 100; ++i) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                return true;
            }
            if (i < seconds * 100)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return pid_ <= 0;
    }
    int exitCode() const { return exitCode_; }
    std::string log() const
    {
        std::ifstream in(logFile_);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    pid_t pid_ = -1;
    int output_ = -1;
    int port_ = 0;
    int exitCode_ = -2;
    std::string pending_;
    std::string logFile_;
};

std::string debugReply(t_yc1& conv, uint32_t request, const std::string& args)
{
    int32_t result = -1;
    uint32_t length = 0, reserved = 0;
    uint8_t* bytes = nullptr;
    const int32_t rc =
        conv.snd_dbg(request, args.data(), static_cast<uint32_t>(args.size()), &result, &length, &bytes, &reserved);
    std::string text = rc ? "rc " + std::to_string(rc) : bytes ? std::string(reinterpret_cast<char*>(bytes)) : "";
    std::free(bytes);
    return text;
}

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
