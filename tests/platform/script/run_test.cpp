// The program's entry, the end of the session on SIGTERM and scripted runs
// of a whole program, with the small windowed program as the child.
#include "plat/windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "plat/entry.h"
#include "support/platform_root_fixture.h"
#ifdef KWB_XPROBE
#include "platform/helpers/xcursor_probe.h"
#endif

extern char** environ;

namespace {

// A child process with its standard output on a pipe.
class Child {
public:
    Child(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv = {})
    {
        int fds[2];
        if (::pipe(fds) != 0)
            throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        // posix_spawn wants writable char pointers, so the arguments are copied. The pointers are
        // taken only when the vector is complete, since growing it could move the strings, and
        // both vectors have to live until the spawn.
        std::vector<std::string> strings = args;
        std::vector<char*> argv;
        for (std::string& s : strings)
            argv.push_back(s.data());
        argv.push_back(nullptr);
        // The extra entries come first and the inherited ones follow. Inherited variables that
        // start with KWB_UI_ are dropped, so a script set for the test process does not drive the
        // child; a test that wants one passes it in extraEnv.
        std::vector<std::string> envStrings = extraEnv;
        for (char** e = environ; *e; ++e)
            if (std::string(*e).rfind("KWB_UI_", 0) != 0)
                envStrings.push_back(*e);
        std::vector<char*> envp;
        for (std::string& s : envStrings)
            envp.push_back(s.data());
        envp.push_back(nullptr);
        int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        // Only the read end is kept. With the parent's write end closed, a read sees the end of
        // the output once the child has gone, and does not block for ever.
        out_ = fds[0];
        if (rc != 0)
            throw std::runtime_error("posix_spawn");
    }
    ~Child()
    {
        // A child that was not waited for, as after a failed ASSERT, is killed and reaped here, so
        // that no process outlives its test.
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(out_);
    }
    pid_t pid() const { return pid_; }
    // The next line of its output ("" at the end, or when nothing came for
    // `quietMs`).
    std::string readLine(int quietMs = -1)
    {
        std::string line;
        char c;
        // The time limit holds for each byte and not for the whole line; -1 waits without limit.
        // Reading byte by byte takes nothing beyond the line end, so the next call starts at the
        // next line. The line end is consumed but not returned, and a line cut short by the limit
        // comes back as far as it got.
        pollfd p{out_, POLLIN, 0};
        while (::poll(&p, 1, quietMs) == 1 && ::read(out_, &c, 1) == 1 && c != '\n')
            line += c;
        return line;
    }
    int wait()
    {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        // The process is reaped and its number may be given to another one, so the destructor must
        // not signal it any more.
        pid_ = -1;
        // Folds both ways of ending into one number, as a shell does: exit code 3 gives 3, an end
        // by SIGTERM (15) gives 143. A test that expects 0 thus fails on a crash too.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
};

std::string gotLine;

// Stands in for the program's WinMain. It keeps a copy of the command line and returns 7 only when
// it got an instance and no previous one, so the one expected exit code checks those arguments as
// well.
int WINAPI recordLine(HINSTANCE instance, HINSTANCE previous, LPSTR line, int)
{
    gotLine = line;
    return instance && !previous ? 7 : 1;
}

// The program's name is left out of the line, and blanks or quotes inside an argument are passed
// on untouched: "my plan.kwb" gets no quotes added. KWB_UI_SCRIPT is removed first, because this
// runs the entry in the test process itself, where an inherited script would take part.
TEST(Entry, JoinsTheArgumentsWithSingleBlanksAsGiven)
{
    struct Case {
        std::vector<std::string> args;
        const char* line;
    } cases[] = {
        {{"prog", "my plan.kwb"}, "my plan.kwb"},
        {{"prog"}, ""},
        {{"prog", "DEST=SYSA", "ID=USER1", "\"quoted\""}, "DEST=SYSA ID=USER1 \"quoted\""},
    };
    ::unsetenv("KWB_UI_SCRIPT");
    for (Case& c : cases) {
        std::vector<char*> argv;
        for (std::string& s : c.args)
            argv.push_back(s.data());
        argv.push_back(nullptr);
        EXPECT_EQ(plat_winMainEntry(static_cast<int>(c.args.size()), argv.data(), recordLine), 7);
        EXPECT_EQ(gotLine, c.line);
    }
    // The entry took SIGTERM over; the test process ends on it as before.
    std::signal(SIGTERM, SIG_DFL);
}

TEST(Entry, WipedArgumentsLeaveNoByteOfThePasswordInTheCommandLine)
{
    Child child({KWB_WINAPP, "wipe", "PASSWORD=secret42"});
    std::string shown = child.readLine();
    // The program's name has to be there: it shows that a command line was really read, without
    // which the two absences below would prove nothing.
    EXPECT_NE(shown.find("kwbwinapp"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("secret42"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("PASSWORD"), std::string::npos) << shown;
    EXPECT_EQ(child.readLine(), "0") << "the joined line is wiped too";
    EXPECT_EQ(child.wait(), 0);
}

TEST(EndSession, SigtermAsksTheMainWindowThroughTheLoop)
{
    Child child({KWB_WINAPP, "endsession", "0", "1"});
    // The signal may be sent only after this line, when the child has reported that it is up. The
    // two arguments come back in turn as the answers to the two queries: the first lets the
    // program go on, the second ends it.
    ASSERT_EQ(child.readLine(), "ready");
    ::kill(child.pid(), SIGTERM);
    EXPECT_EQ(child.readLine(), "query 0");
    EXPECT_EQ(child.readLine(), "endsession 0");
    // It goes on, and the next signal asks again.
    ::kill(child.pid(), SIGTERM);
    EXPECT_EQ(child.readLine(), "query 1");
    EXPECT_EQ(child.readLine(), "endsession 1");
    // An empty line here is the end of the output: nothing may follow the second answer.
    EXPECT_EQ(child.readLine(), "");
    EXPECT_EQ(child.wait(), 0);
}

// An X server of the test's own, where the X tools are installed: Xvfb
// names the display it took on a pipe.
class VirtualDesktop {
public:
    VirtualDesktop()
    {
        const char* path = std::getenv("PATH");
        std::string program;
        // The search goes through PATH by hand, because posix_spawn takes a path and does not
        // search. Each round tries the part before the first colon and keeps the rest: "/a:/b"
        // tries /a/Xvfb, then /b/Xvfb, and then stops on the empty rest.
        for (std::string dirs = path ? path : ""; !dirs.empty();) {
            const size_t colon = dirs.find(':');
            const std::string candidate = dirs.substr(0, colon) + "/Xvfb";
            dirs = colon == std::string::npos ? "" : dirs.substr(colon + 1);
            if (::access(candidate.c_str(), X_OK) == 0) {
                program = candidate;
                break;
            }
        }
        int fds[2];
        // Leaving early keeps the display name empty, which the tests take as the sign to skip or
        // to leave out their desktop case.
        if (program.empty() || ::pipe(fds) != 0)
            return;
        // The server inherits the pipe's write end under the same number, so that number can be
        // handed over as an argument.
        const std::string fd = std::to_string(fds[1]);
        std::vector<std::string> strings = {program, "-displayfd",  fd,          "-screen",
                                            "0",     "1024x768x24", "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (std::string& s : strings)
            argv.push_back(s.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        if (rc != 0) {
            // Tells the destructor that there is no process to end.
            pid_ = -1;
            ::close(fds[0]);
            return;
        }
        // The number and its line end come in two writes: the pipe is closed
        // only after the line end, or the server's second write fails and
        // ends it.
        pollfd p{fds[0], POLLIN, 0};
        std::string number;
        // Starts as something other than a line end, so that a pipe that closes or stays silent at
        // once is not taken for a finished number.
        char c = 0;
        while (number.size() < 8 && ::poll(&p, 1, 10000) == 1 && ::read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        // Only a number finished by its line end counts: "99" and a line end give ":99", while
        // digits cut off by the ten-second limit give no display.
        if (c == '\n' && !number.empty())
            display_ = ":" + number;
        ::close(fds[0]);
    }
    ~VirtualDesktop()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    // A copy would signal and reap the same server a second time.
    VirtualDesktop(const VirtualDesktop&) = delete;
    VirtualDesktop& operator=(const VirtualDesktop&) = delete;
    // ":N", or "" when there is none.
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

TEST(EndSession, SigtermEndsTheSessionWaitingOnTheDesktop)
{
    // Declared before the child and so destroyed after it: the display is still there when the
    // child is ended.
    const VirtualDesktop desktop;
    if (desktop.display().empty())
        GTEST_SKIP() << "no X server can be started (Xvfb)";
    // The desktop's libraries keep what they allocate for the whole run.
    Child child({KWB_WINAPP, "endsession", "0", "1"},
                {"DISPLAY=" + desktop.display(), "KWB_DISPLAY=sdl", "LSAN_OPTIONS=detect_leaks=0"});
    // A limit on each wait, so that a signal the loop misses shows up as a wrong line and does not
    // hang the test.
    constexpr int quietMs = 10000;
    ASSERT_EQ(child.readLine(quietMs), "ready");
    // Each signal reaches the loop while it waits idle for the desktop's
    // events, where it went unseen.
    for (const char* answer : {"0", "1"}) {
        // Gives the loop time to become idle again. A signal sent at once could reach it while it
        // is still busy and would not test the idle wait.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        ::kill(child.pid(), SIGTERM);
        EXPECT_EQ(child.readLine(quietMs), std::string("query ") + answer);
        EXPECT_EQ(child.readLine(quietMs), std::string("endsession ") + answer);
    }
    EXPECT_EQ(child.readLine(quietMs), "");
    EXPECT_EQ(child.wait(), 0);
}

// The files a running process has mapped, as it lists them.
std::string mappedFiles(pid_t pid)
{
    std::string maps;
    // The kernel makes this text as it is read and gives no size beforehand, so it is read in
    // pieces up to the end. A process that has gone gives an empty text.
    if (FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/maps").c_str(), "r")) {
        char buf[4096];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
            maps.append(buf, n);
        std::fclose(f);
    }
    return maps;
}

// The desktop's libraries cost every process's start several milliseconds:
// a program loads them when its window opens, and one that opens none
// (headless, a tool) never does. So with cairo, which only a print job's
// PDF needs: this program prints nothing.
TEST(EndSession, TheDesktopsLibrariesAreLoadedOnlyWhenAWindowOpens)
{
    const VirtualDesktop desktop;
    struct Case {
        const char* what;
        std::vector<std::string> env;
        bool window;
    };
    // The headless case runs on every machine; the other one joins only where an X server could be
    // started.
    std::vector<Case> cases = {{"headless", {"KWB_DISPLAY=none"}, false}};
    if (!desktop.display().empty())
        cases.push_back({"on the desktop", {"DISPLAY=" + desktop.display(), "KWB_DISPLAY=sdl"}, true});
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.env.push_back("LSAN_OPTIONS=detect_leaks=0");
        Child child({KWB_WINAPP, "endsession", "1"}, c.env);
        constexpr int quietMs = 10000;
        ASSERT_EQ(child.readLine(quietMs), "ready");
        // Read between "ready" and the signal, while the process is surely alive and has opened
        // its window if it opens one.
        const std::string maps = mappedFiles(child.pid());
        // The platform library is loaded in both cases. Finding it shows that the list was read;
        // with an empty list every check for an absent library would pass.
        ASSERT_NE(maps.find("libkwbplat.so"), std::string::npos);
        EXPECT_EQ(maps.find("/libkwbdisplay.so") != std::string::npos, c.window);
        EXPECT_EQ(maps.find("/libSDL2") != std::string::npos, c.window);
        EXPECT_EQ(maps.find("/libcairo"), std::string::npos);
        EXPECT_EQ(maps.find("/libkwbpdf.so"), std::string::npos);
        ::kill(child.pid(), SIGTERM);
        EXPECT_EQ(child.readLine(quietMs), "query 1");
        EXPECT_EQ(child.readLine(quietMs), "endsession 1");
        EXPECT_EQ(child.wait(), 0);
    }
}

#ifdef KWB_XPROBE
TEST(BusyCursor, ALongStepShowsTheWaitCursorOnTheDesktopUntilTheLoopTakesInputAgain)
{
    const VirtualDesktop desktop;
    if (desktop.display().empty())
        GTEST_SKIP() << "no X server can be started (Xvfb)";
    Child child({KWB_WINAPP, "busy"},
                {"DISPLAY=" + desktop.display(), "KWB_DISPLAY=sdl", "KWB_SCALE=1", "LSAN_OPTIONS=detect_leaks=0"});
    constexpr int quietMs = 10000;
    ASSERT_EQ(child.readLine(quietMs), "ready");
    // The program's window fills the middle of the desktop; its arrow is
    // the cursor there, and the wait cursor is whatever the desktop's theme
    // draws for it.
    const auto cursor = [&] { return kwbtest::xcursorAt(desktop.display(), 512, 384); };
    // Taken before the "busy" line is read, as the picture to compare with. An empty result means
    // that no cursor could be read and would make the comparison below worthless.
    const std::vector<uint32_t> arrow = cursor();
    ASSERT_FALSE(arrow.empty());
    ASSERT_EQ(child.readLine(quietMs), "busy");
    // The step takes four seconds; the wait cursor comes half a second in.
    bool waiting = false;
    std::string line;
    // Looks at the cursor again and again until it differs from the arrow. The short read serves
    // as the pause of 50 ms between two looks, and it also ends the loop when the step finishes
    // without a wait cursor, as the line is then no longer empty.
    while (!waiting && line.empty()) {
        const std::vector<uint32_t> now = cursor();
        waiting = !now.empty() && now != arrow;
        if (!waiting)
            line = child.readLine(50);
    }
    EXPECT_TRUE(waiting);
    // The loop may have read the closing line already; only otherwise is it still to come.
    if (line.empty())
        line = child.readLine(quietMs);
    ASSERT_EQ(line, "done");
    bool back = false;
    // The arrow need not be back at the moment of "done", so it gets up to 100 tries with 20 ms
    // between them, about two seconds.
    for (int i = 0; i < 100 && !back; ++i) {
        back = cursor() == arrow;
        if (!back)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(back);
    EXPECT_EQ(child.wait(), 0);
}
#endif

// The whole program under a script, every line kind once.
const char* const kScript = R"(# a whole run
key Ctrl+O
dialog OPENDLG
    expect 401 "plan"
    set 401 "my \"big\" plan"
    check 402 on
    expect 402 on
    select 403 "beta"
    select 403 0
    key Tab
    clock 10
    click 1
box OK "Opened."
snapshot title
menu 103
popup 301
clock 15000
snapshot status
snapshot menu
close
box YES "Exit the program?"
)";

// Each test writes a script, runs the program under it as a child process and compares the exit
// code and the transcript. Script and transcript lie in the fixture's temporary directory and keep
// their names, so a later run in the same test uses the same two paths, and transcript() has to be
// read before the next run.
class ScriptedRun : public kwbtest::PlatformRootTest {
protected:
    std::string scriptPath() const { return tempDir() + "/run.script"; }
    std::string transcriptPath() const { return tempDir() + "/run.transcript"; }

    // Runs the program under `script`; returns its exit code.
    int runWith(const std::string& script)
    {
        writeFile(scriptPath(), script);
        Child child({KWB_WINAPP}, {"KWB_UI_SCRIPT=" + scriptPath(), "KWB_UI_TRANSCRIPT=" + transcriptPath()});
        return child.wait();
    }
    std::vector<std::string> transcript() const
    {
        std::vector<std::string> lines;
        std::string all = readFile(transcriptPath());
        // Takes only lines that have their line end: "a", "b" and an unfinished "c" give two
        // entries. An empty transcript gives an empty list, so callers check for that before they
        // use back().
        for (size_t at = 0, nl; (nl = all.find('\n', at)) != std::string::npos; at = nl + 1)
            lines.push_back(all.substr(at, nl - at));
        return lines;
    }
    static std::string without(const std::string& text, const std::string& line)
    {
        std::string s = text;
        // Removes the first occurrence only. The line must be in the text: with no match the
        // position is npos, and erase throws.
        s.erase(s.find(line), line.size());
        return s;
    }
};

TEST_F(ScriptedRun, AWholeRunGivesItsTranscriptInOrderOnTheVirtualClock)
{
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(runWith(kScript), 0);
    // The 15-second timer fired without a real wait.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    // The list mixes two sources in one order: the script's steps as they are carried out, and
    // what the program did in answer, such as opened dialogs, status texts and notes. A snapshot's
    // lines are indented below it, and a menu entry is numbered by its path, so 1.0 is the first
    // entry of the second menu.
    EXPECT_EQ(transcript(), (std::vector<std::string>{
                                "key Ctrl+O",
                                "dialog OPENDLG \"Open\" opened",
                                "expect 401 \"plan\"",
                                "set 401 \"my \\\"big\\\" plan\"",
                                "check 402 on",
                                "expect 402 on",
                                "select 403 \"beta\"",
                                "select 403 0",
                                "key Tab",
                                "clock 10",
                                "click 1",
                                "dialog OPENDLG ended 1",
                                "box \"Opened.\" caption \"App\" style 0x40 -> OK",
                                "snapshot title",
                                "  title \"App - opened\"",
                                "menu 103",
                                "  menu 0 301 \"&One\"",
                                "  menu 1 302 \"&Two\"",
                                "popup -> 301",
                                "status 0 \"one\"",
                                "clock 15000",
                                "status 0 \"tick\"",
                                "note the timer fired",
                                "snapshot status",
                                "  status 0 \"tick\"",
                                "snapshot menu",
                                "  menu 0 -1 \"&File\" popup",
                                "  menu 0.0 101 \"&Open...\\tCtrl+O\"",
                                "  menu 1 -1 \"&Edit\" popup",
                                "  menu 1.0 201 \"&Greyed\" grey",
                                "  menu 1.1 103 \"&Popup\" checked",
                                "close",
                                "box \"Exit the program?\" caption \"App\" style 0x24 -> YES",
                                "exit 0",
                            }));
}

TEST_F(ScriptedRun, MouseAndScrollLinesActOnTheLargestChild)
{
    // Positions are relative to the child window and may be negative: the drag ends at -30, left
    // of it. The last two lines only let the program end normally, since closing it brings up a
    // question.
    EXPECT_EQ(runWith("mouse left 10,20 ctrl\n"
                      "mouse drag 5,6 -30,40\n"
                      "mouse double 7,8\n"
                      "mouse right 9,9 shift\n"
                      "scroll down\n"
                      "scroll up\n"
                      "scroll right\n"
                      "scroll left\n"
                      "close\n"
                      "box YES\n"),
              0);
    std::vector<std::string> lines = transcript();
    // Status and box lines are taken out, so that the comparison below holds only the input steps
    // and what the child noted of them.
    lines.erase(
        std::remove_if(lines.begin(), lines.end(),
                       [](const std::string& l) { return l.rfind("status ", 0) == 0 || l.rfind("box ", 0) == 0; }),
        lines.end());
    // One script line becomes several messages. A drag is down, move and up, with the button's bit
    // 0x1 only on the move. A double click is a whole click followed by the double message and one
    // more release. The ctrl and shift words appear as 0x8 and 0x4 on both the press and the
    // release.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "mouse left 10,20 ctrl",
                         "note left down 10,20 keys 0x8",
                         "note left up 10,20 keys 0x8",
                         "mouse drag 5,6 -30,40",
                         "note left down 5,6 keys 0x0",
                         "note move -30,40 keys 0x1",
                         "note left up -30,40 keys 0x0",
                         "mouse double 7,8",
                         "note left down 7,8 keys 0x0",
                         "note left up 7,8 keys 0x0",
                         "note left double 7,8 keys 0x0",
                         "note left up 7,8 keys 0x0",
                         "mouse right 9,9 shift",
                         "note right down 9,9 keys 0x4",
                         "note right up 9,9 keys 0x4",
                         // A page each way, as a click beside the thumb.
                         "scroll down",
                         "note vertical scroll 3",
                         "scroll up",
                         "note vertical scroll 2",
                         "scroll right",
                         "note horizontal scroll 3",
                         "scroll left",
                         "note horizontal scroll 2",
                         "close",
                         "exit 0",
                     }));
}

TEST_F(ScriptedRun, AWaitTheScriptDoesNotExpectEndsTheRunWithCode3)
{
    struct Case {
        const char* what;
        std::string script;
        std::string lastLine;
    } cases[] = {
        {"one line short", without(kScript, "box YES \"Exit the program?\"\n"),
         "unscripted: message box \"Exit the program?\" (caption \"App\", style 0x24)"},
        {"a greyed menu item", without(kScript, "menu 103\npopup 301\n").insert(0, "menu 201\n"),
         "script line 1: menu command 201 of KWBAPP:MAIN \"App - Untitled\" is not enabled"},
        {"an expected text that differs",
         std::string(kScript).replace(std::string(kScript).find("\"plan\""), 6, "\"x\""),
         "script line 4: control 401 shows \"plan\", not \"x\""},
        {"a box where a dialog comes", "key Ctrl+O\nbox OK\n", "unscripted: dialog OPENDLG (caption \"Open\")"},
        {"a check box expected on before it is",
         std::string(kScript).replace(std::string(kScript).find("    check 402 on\n"), 0, "    expect 402 on\n"),
         "script line 6: control 402 is off, not on"},
    };
    for (const Case& c : cases) {
        // Code 3 keeps these runs apart from a normal end with 0.
        EXPECT_EQ(runWith(c.script), 3) << c.what;
        std::vector<std::string> lines = transcript();
        ASSERT_FALSE(lines.empty()) << c.what;
        EXPECT_EQ(lines.back(), c.lastLine) << c.what;
    }
}

TEST_F(ScriptedRun, FileDialogLinesAnswerAndTheTranscriptShowsTitleAndAnswer)
{
    // The two answers show both outcomes: a path reaches the program as given, and a cancel
    // reaches it as no choice.
    EXPECT_EQ(runWith("key Ctrl+I\nfile open \"/w/x.kwb\"\nkey Ctrl+I\nfile cancel\nclose\nbox YES\n"), 0);
    EXPECT_EQ(transcript(), (std::vector<std::string>{
                                "key Ctrl+I",
                                "file open \"Import\" -> \"/w/x.kwb\"",
                                "status 0 \"/w/x.kwb\"",
                                "key Ctrl+I",
                                "file open \"Import\" -> cancel",
                                "status 0 \"not chosen\"",
                                "close",
                                "box \"Exit the program?\" caption \"App\" style 0x24 -> YES",
                                "exit 0",
                            }));
    // A save line does not answer an open dialog, so the run ends just as it does below with no
    // line at all.
    EXPECT_EQ(runWith("key Ctrl+I\nfile save \"x.kwb\"\n"), 3);
    EXPECT_EQ(transcript().back(), "unscripted: file dialog \"Import\"");
    EXPECT_EQ(runWith("key Ctrl+I\n"), 3);
    EXPECT_EQ(transcript().back(), "unscripted: file dialog \"Import\"");
    EXPECT_EQ(runWith("file open\n"), 3); // a line it cannot read
}

TEST_F(ScriptedRun, ABoxAndAFileDialogArePicturedOnTheirFacesBeforeTheyAreAnswered)
{
    // An indented screen line below an answer makes the box or file dialog really open. That is
    // why the transcript now has opened and ended lines for PLAT_OPEN and PLAT_MESSAGEBOX, which
    // the same answers without a picture do not leave.
    EXPECT_EQ(runWith("key Ctrl+I\n"
                      "file open \"/w/x.kwb\"\n"
                      "    screen open\n"
                      "close\n"
                      "box YES \"Exit the program?\"\n"
                      "    screen exit\n"),
              0);
    EXPECT_EQ(transcript(), (std::vector<std::string>{
                                "key Ctrl+I",
                                "dialog PLAT_OPEN \"Import\" opened",
                                "screen open",
                                "note screen: open.png",
                                "dialog PLAT_OPEN ended 2",
                                "file open \"Import\" -> \"/w/x.kwb\"",
                                "status 0 \"/w/x.kwb\"",
                                "close",
                                "dialog PLAT_MESSAGEBOX \"App\" opened",
                                "screen exit",
                                "note screen: exit.png",
                                "dialog PLAT_MESSAGEBOX ended 6",
                                "box \"Exit the program?\" caption \"App\" style 0x24 -> YES",
                                "exit 0",
                            }));
    // The pictures are named after the word in the script and lie in the same directory as the
    // transcript.
    for (const char* picture : {"/open.png", "/exit.png"})
        EXPECT_EQ(::access((tempDir() + picture).c_str(), F_OK), 0) << picture;
}

TEST_F(ScriptedRun, AListsRowsAreExpectedByNumberAndAPictureNeedsItsDialogInFront)
{
    const std::string open = "key Ctrl+O\ndialog OPENDLG\n";
    const std::string end = "    click 2\nclose\nbox YES\n";
    // Rows count from 0. The list holds "alpha" and "beta", so row 2 is already past the end and
    // is reported with the number of rows.
    struct Case {
        const char* what;
        std::string actions;
        int code;
        std::string lastLine;
    } cases[] = {
        {"rows as listed", "    expect 403 row 0 \"alpha\"\n    expect 403 row 1 \"beta\"\n", 0, "exit 0"},
        {"a row that differs", "    expect 403 row 1 \"gamma\"\n", 3,
         "script line 3: control 403 row 1 shows \"beta\", not \"gamma\""},
        {"a row past the last", "    expect 403 row 2 \"beta\"\n", 3,
         "script line 3: control 403 row 2 is not there: the control has 2 rows"},
        {"the dialog in front", "    screen front\n", 0, "exit 0"},
        {"a row Ctrl+clicked and one double-clicked", "    select 403 1 ctrl\n    select 403 0 double\n", 0, "exit 0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(runWith(open + c.actions + end), c.code) << c.what;
        std::vector<std::string> lines = transcript();
        ASSERT_FALSE(lines.empty()) << c.what;
        EXPECT_EQ(lines.back(), c.lastLine) << c.what;
    }
}

TEST_F(ScriptedRun, AWizardAndTheColourDialogAreDrivenByDialogLines)
{
    // Both pages have a control 401. The text set on the first page must not show on the second,
    // which therefore expects an empty one.
    writeFile(scriptPath(), "dialog WIZPAGE1\n"
                            "    set 401 \"alpha\"\n"
                            "    click 12324\n"
                            "dialog WIZPAGE2\n"
                            "    expect 401 \"\"\n"
                            "    click 12325\n"
                            "dialog CHOOSE_COLOR\n"
                            "    color 255,255,0\n");
    // Started directly and not through runWith, which passes the program no argument to choose the
    // wizard.
    Child child({KWB_WINAPP, "wizard"}, {"KWB_UI_SCRIPT=" + scriptPath(), "KWB_UI_TRANSCRIPT=" + transcriptPath()});
    EXPECT_EQ(child.wait(), 0);
    // The second page is noted as a change of page and not as a new dialog, so the end is reported
    // under the first page's name. The colour comes back with red in the lowest byte: 255,255,0 is
    // 0x00FFFF.
    EXPECT_EQ(transcript(), (std::vector<std::string>{
                                "dialog WIZPAGE1 \"Setup\" opened",
                                "set 401 \"alpha\"",
                                "click 12324",
                                "page WIZPAGE2",
                                "expect 401 \"\"",
                                "click 12325",
                                "dialog WIZPAGE1 ended 1",
                                "note wizard 1",
                                "dialog CHOOSE_COLOR \"Color\" opened",
                                "color 255,255,0",
                                "dialog CHOOSE_COLOR ended 1",
                                "note color 1 0x00FFFF",
                                "exit 0",
                            }));
}

TEST_F(ScriptedRun, AScriptItCannotReadEndsBeforeTheProgramStarts)
{
    // The whole script is read before anything runs. In the box case the first two lines are good
    // and only the third is wrong, yet no step of it may be carried out.
    struct Case {
        const char* what;
        std::string script;
    } cases[] = {
        {"an unknown step", "dance\n"},
        {"a text without its closing quote", "dialog X\n    set 1 \"open\n"},
        {"an action outside a dialog", "click 1\n"},
        {"an unknown key", "key Ctrl+Whatever\n"},
        {"an unknown button", "box MAYBE\n"},
        {"an unknown mouse action", "mouse middle 1,1\n"},
        {"a mouse point without its comma", "mouse left 10\n"},
        {"a scroll without its way", "scroll\n"},
        {"a scroll of no way", "scroll back\n"},
        {"an action other than a picture on a box", "close\nbox YES\n    click 1\n"},
        {"a row without its text", "dialog X\n    expect 1 row 0\n"},
        {"a row selected a third way", "dialog X\n    select 1 0 triple\n"},
    };
    for (const Case& c : cases) {
        // The cases share one path, so a transcript left there would hide the result. Its absence
        // after the run is what shows that the program never started, as the exit code 3 is the
        // same as for a script that fails midway.
        std::remove(transcriptPath().c_str());
        EXPECT_EQ(runWith(c.script), 3) << c.what;
        EXPECT_NE(::access(transcriptPath().c_str(), F_OK), 0) << c.what;
    }
}

} // namespace
