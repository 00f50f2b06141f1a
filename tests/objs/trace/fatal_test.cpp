/*
 * Provokes the program's fatal exits in death-test children, then checks from the parent what the
 * child left behind: its stderr text, its exit status and the files in a shared folder. The
 * fixture maps that folder to drive E: and sets fixed program names, so dump and message texts can
 * be compared literally. Steps ahead of a death test have to tolerate being done twice, once in
 * the parent and once in the child. Where the process has to survive the assertion, a hook throws
 * instead. The tests of the trace file follow the same scheme, with the child working inside the
 * shared folder.
 */
#include "objs/fatal.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include <plat/root.h>
#include <plat/windows.h>

#include "objs/imt.h"
#include "objs/oglobals.h"
#include "objs/profile.h"
#include "objs/status.h"
#include "support/assert_hook.h"
#include "support/death_root.h"
#include "support/objs_start.h"
#include "support/platform_root.h"
#include "support/test_window.h"

namespace {

constexpr char LOGOFF_ENV[] = "KWBTEST_LOGOFF_LOG";

// Does nothing and returns, which leaves it to the code that called the hook to end the process.
void returningHook(FATALEND, const char*, int) {}

// The error dump goes to E:\dump\ of the shared root; the session library's
// stand-in records its calls there.
class FatalExits : public kwbtest::DeathTestRootTest {
protected:
    void SetUp() override
    {
        DeathTestRootTest::SetUp();
        shared_ = shared();
        // An existing folder is no error here, so the child can repeat this after the parent.
        std::filesystem::create_directories(shared_ + "/dump");
        setenv(LOGOFF_ENV, logoffLog().c_str(), 1);
        plat_setDriveRoot('E', shared_);
        // The blanks around the path are deliberate: the tests expect E:\dump\KWBERR.LOG, so the
        // setting has to be trimmed before use.
        kwbtest::startObjsWithErrLogDir(" E:\\dump ");
        mode_ = getKWBMode();
        // The names live in global buffers that are overwritten in place, hence the copies taken
        // before the fixed names go in.
        lstrcpy(appName_, oglobals_getAppName());
        lstrcpy(progName_, oglobals_getProgName());
        lstrcpy(oglobals_getAppName(), "Kestrel Workbench");
        lstrcpy(oglobals_getProgName(), "KWB");
        setKWBMode(KWBMODE_NORMAL);
    }
    void TearDown() override
    {
        // Mode and names are globals of the process and would otherwise carry over into the next
        // test.
        setKWBMode(mode_);
        lstrcpy(oglobals_getAppName(), appName_);
        lstrcpy(oglobals_getProgName(), progName_);
        unsetenv(LOGOFF_ENV);
        DeathTestRootTest::TearDown();
    }

    std::string dumpFile() const { return shared_ + "/dump/KWBERR.LOG"; }
    std::string logoffLog() const { return shared_ + "/logoff.txt"; }
    std::string traceFile() const { return shared_ + "/KWB.TRC"; }
    // A missing file reads as empty text, so "no logoff was made" can be compared like any other
    // expected content.
    std::string readIfThere(const std::string& path) const
    {
        return std::filesystem::exists(path) ? readFile(path) : std::string();
    }
    // Trace calls work in the current folder, which only a child may change.
    void enterShared() const { ASSERT_EQ(::chdir(shared_.c_str()), 0); }

    std::string shared_;
    int32_t mode_ = 0;
    // Sized like the global buffers they copy, so lstrcpy fits in both directions.
    char appName_[OBJS_APP_NAME_SIZE];
    char progName_[OBJS_PROG_NAME_SIZE];
};

TEST_F(FatalExits, AnAssertionDumpsTracesShowsTheExitCodeAndAborts)
{
    // The trace entry is made inside the child because the in-memory trace that the dump appends
    // belongs to the process that dies. In the pattern, four backslashes in the source stand for
    // one in the message.
    EXPECT_EXIT(
        {
            imt_trace("last step before the failure");
            LocalAssertFail("objs.c", 12);
        },
        ::testing::KilledBySignal(SIGABRT),
        "\\[Kestrel Workbench\\] QAV0000T Controlled Exit\\..*\"185\\.4550\\.1\\\\objs\\.c\\\\12\"\\..*"
        "may be in file E:\\\\dump\\\\KWBERR\\.LOG, if present\\.");
    std::string dump = readFile(dumpFile());
    // rfind with position 0 tests for a prefix. The prefix stops at TIME=' because what follows
    // changes from run to run.
    EXPECT_EQ(dump.rfind("STARTDUMP\r\n;STACK TRACE DUMP\r\n;objs.c\\12\r\n"
                         ";Revision/feature set designation 185.4550.NORMAL\r\n"
                         "APPNAME=Kestrel Workbench PROGNAME=KWB\r\nVERSION=185.4550 TIME='",
                         0),
              0u)
        << dump;
    // The trace text is searched for from this position on, which proves that it follows the
    // ENDDUMP line and is not part of the dump block.
    size_t end = dump.find("EXECUTIONMODE=1\r\nUPKONAME= PWSFILE=\r\nENDDUMP\r\n\r\n\r\n");
    ASSERT_NE(end, std::string::npos) << dump;
    EXPECT_NE(dump.find("last step before the failure", end), std::string::npos) << dump;
}

// A death test's child runs the test from its start, so these prepare
// nothing that a later child would undo.
TEST_F(FatalExits, AFileThatIsNoDumpIsLeftAloneButStillNamed)
{
    // Parent and child both write this same text, so the repeat changes nothing.
    writeFile(dumpFile(), "my own notes\n");
    EXPECT_EXIT(LocalAssertFail("objs.c", 12), ::testing::KilledBySignal(SIGABRT),
                "may be in file E:\\\\dump\\\\KWBERR\\.LOG, if present");
    // The dump was neither appended to the foreign file nor written over it, although the message
    // still names the file.
    EXPECT_EQ(readFile(dumpFile()), "my own notes\n");
}

TEST_F(FatalExits, WithoutAnErrorLogFolderTheDumpGoesToTheUsersOwnFolder)
{
    // Never beside the libraries, which may be shared or read-only.
    for (LPCSTR setting : {"", "nofolder"}) {
        // Replaces the folder set in SetUp: first with an empty setting, then with a text that is
        // not a usable folder.
        kwbtest::startObjsWithErrLogDir(setting);
        char own[MAX_PATH];
        ASSERT_TRUE(getUserSpecificApplicationDirectory(own, TRUE));
        // dumpStack returns the name of the file it used and does not end the process, so no child
        // is needed. The folder comes with its trailing separator, as the file name is appended
        // directly.
        EXPECT_EQ(std::string(dumpStack("why")), std::string(own) + "KWBERR.LOG") << setting;
    }
}

TEST_F(FatalExits, SuccessiveDumpsAccumulate)
{
    EXPECT_DEATH(LocalAssertFail("a.c", 1), "a\\.c\\\\1");
    EXPECT_DEATH(LocalAssertFail("b.c", 2), "b\\.c\\\\2");
    std::string dump = readFile(dumpFile());
    // The first dump still starts the file, so the second child added to it instead of replacing
    // it.
    EXPECT_EQ(dump.rfind("STARTDUMP\r\n;STACK TRACE DUMP\r\n;a.c\\1\r\n", 0), 0u) << dump;
    EXPECT_NE(dump.find("STARTDUMP\r\n;STACK TRACE DUMP\r\n;b.c\\2\r\n"), std::string::npos) << dump;
}

TEST_F(FatalExits, TheHostSessionIsLoggedOffOnceOnlyWithBothHandles)
{
    struct Case {
        bool conversation;
        bool module;
        // The whole expected content of the logoff record. A second logoff would add a line and
        // fail the comparison; 0x4d2 is the conversation handle set in the child.
        const char* calls;
    } cases[] = {
        {true, true, "rh0_logoff 0x4d2\n"},
        {false, true, ""},
        {true, false, ""},
    };
    plat_addModuleFolder(KWB_TESTLIB_DIR);
    for (const Case& c : cases) {
        // Without this the line recorded by the first case would still be there when the later
        // cases expect none.
        std::filesystem::remove(logoffLog());
        // The empty pattern accepts whatever the child prints. If the module cannot be loaded, the
        // child leaves with code 3 before the assertion, and the first case then finds no logoff
        // line.
        EXPECT_DEATH(
            {
                setConvHandle(c.conversation ? reinterpret_cast<HANDLE>(0x4d2) : nullptr);
                objs_setQAVRHOMWInst(c.module ? LoadLibrary(FATAL_SESSION_MODULE) : nullptr);
                if (c.module && !objs_getQAVRHOMWInst())
                    std::exit(3);
                LocalAssertFail("objs.c", 12);
            },
            "");
        EXPECT_EQ(readIfThere(logoffLog()), c.calls) << c.conversation << c.module;
    }
}

TEST_F(FatalExits, InHouseAMissingLogoffIsShown)
{
    // Both handles are set, so the logoff is attempted and fails at finding the function. The
    // pattern also fixes the order: the in-house note comes after the exit text.
    EXPECT_EXIT(
        {
            // The session library found has no logoff.
            plat_addModuleFolder(KWB_NOLOGOFF_DIR);
            setInHouse(1);
            setConvHandle(reinterpret_cast<HANDLE>(0x4d2));
            objs_setQAVRHOMWInst(plat_moduleHandle("qavobjs"));
            LocalAssertFail("objs.c", 12);
        },
        ::testing::KilledBySignal(SIGABRT), "Controlled Exit.*in-house msg: assert couldn't load rh0_logoff function");
}

TEST_F(FatalExits, OutOfMemoryShowsItsTextAndAborts)
{
    EXPECT_EXIT(fatalErrOutOfMemory(), ::testing::KilledBySignal(SIGABRT),
                "\\[Kestrel Workbench\\] Fatal Error:\r\n\r\nOut of memory\\.\r\n\r\nThere is not enough memory");
    // Unlike an assertion, running out of memory ends the program without writing a dump.
    EXPECT_FALSE(std::filesystem::exists(dumpFile()));
}

TEST_F(FatalExits, AHookThatReturnsDoesNotLetTheProgramGoOn)
{
    EXPECT_EXIT(
        {
            objs_setFatalEndHook(&returningHook);
            LocalAssertFail("x.cpp", 1);
        },
        ::testing::KilledBySignal(SIGABRT), "x\\.cpp\\\\1");
    // The hook is set again because the first one was set in another child and ended with it.
    EXPECT_EXIT(
        {
            objs_setFatalEndHook(&returningHook);
            fatalErrOutOfMemory();
        },
        ::testing::KilledBySignal(SIGABRT), "Out of memory");
}

TEST_F(FatalExits, TheThrowingHookStopsBeforeAnythingIsWritten)
{
    kwbtest::ThrowingFatalEnd throwing;
    try {
        LocalAssertFail("op.cpp", 77);
        // Reached if the hook did not throw; without it a plain return would pass unnoticed.
        FAIL() << "LocalAssertFail returned";
    } catch (const kwbtest::FatalEnd& end) {
        EXPECT_EQ(end.kind, FATALEND_ASSERT);
        EXPECT_EQ(end.file, "op.cpp");
        EXPECT_EQ(end.line, 77);
    }
    // The flag is already set when the hook throws. As this process lives on, it has to be cleared
    // by hand for the tests that follow.
    EXPECT_EQ(getFatalErr(), 1);
    setFatalErr(0);
    EXPECT_FALSE(std::filesystem::exists(dumpFile()));
}

LRESULT CALLBACK reportClose(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Written to stderr because that is the stream a death test matches. The flag is read while
    // WM_CLOSE is being handled, which shows that it was set before the window was told to close.
    if (message == WM_CLOSE)
        std::fprintf(stderr, "closing, cannot continue %d\n", static_cast<int>(getCannotContinue()));
    return DefWindowProc(window, message, wParam, lParam);
}

TEST_F(FatalExits, TheImmediateExitClosesTheMainWindowAndExitsWithZero)
{
    // The main window is created in the child, so the process that exits is the one that owns it.
    EXPECT_EXIT(
        {
            kwbtest::startObjs(kwbtest::makeTestWindow("Main", &reportClose));
            cleanupAndExitImmediately();
        },
        ::testing::ExitedWithCode(0), "closing, cannot continue 1");
}

TEST_F(FatalExits, TheTraceFileStartsAfreshInEachProcess)
{
    // One call shows that the leftover file is replaced; two calls show that the second adds a
    // line without starting the file again.
    for (int calls = 1; calls <= 2; ++calls) {
        EXPECT_EXIT(
            {
                enterShared();
                writeFile(traceFile(), "Error old.c 1: TC=2 from an earlier run\n");
                TRACEFUNC("layout.c", 10, TC_SNAKE1, "placed 3 boxes");
                if (calls == 2)
                    TRACEFUNC("status.c", 20, 0x40, "ready");
                std::exit(0);
            },
            ::testing::ExitedWithCode(0), "");
        std::string trace = readFile(traceFile());
        std::string header = "Error MARLOCK\\MARLOCK.C 1: Trace created with version 185.4550.1 at ";
        ASSERT_EQ(trace.rfind(header, 0), 0u) << trace;
        size_t dateEnd = trace.find("\r\n");
        // The date takes ten characters, then the header line ends.
        EXPECT_EQ(dateEnd, header.size() + 10) << trace;
        // TC_SNAKE1 is traced by its name, while class 0x40 below appears as its hexadecimal
        // value, TC=40.
        std::string expected =
            "Error Ignore the \"Error\" on each line, it is a requirement of the formatting tool.\r\n"
            "Error layout.c 10: TC_SNAKE1 placed 3 boxes\r\n";
        if (calls == 2)
            expected += "Error status.c 20: TC=40 ready\r\n";
        EXPECT_EQ(trace.substr(dateEnd + 2), expected);
    }
}

// Progress texts go to the trace file while their class is enabled.
TEST_F(FatalExits, ProgressTextsAreTracedUnderTheirClass)
{
    // The class is enabled after the indicator has started, so the starting text "Reading 0" is
    // not traced. The update to 10 of 200 is, as 5 percent.
    EXPECT_EXIT(
        {
            enterShared();
            startProgressIndicator("Reading", 200, PROGRESS_PERCENT, 5);
            objs_setGdwTraceClassesEnabled(2);
            updateProgressIndicator(10);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    std::string trace = readFile(traceFile());
    EXPECT_NE(trace.find(": TC=2 Msg: Reading 10 (5% complete)\r\n"), std::string::npos) << trace;
    EXPECT_EQ(trace.find("Reading 0"), std::string::npos) << "not while the class was off: " << trace;
}

TEST_F(FatalExits, AnUnwritableTraceFileIsNotedOnceAndIgnored)
{
    // Opening a folder for writing fails, which gives a dependable error without touching
    // permissions.
    std::filesystem::create_directories(traceFile()); // a folder where the file should be
    EXPECT_EXIT(
        {
            enterShared();
            TRACEFUNC("a.c", 1, 2, "first");
            TRACEFUNC("a.c", 2, 2, "second");
            imt_write("imt.txt", "w");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    std::string imt = readFile(shared_ + "/imt.txt");
    size_t note = imt.find("KWB.TRC cannot be written");
    ASSERT_NE(note, std::string::npos) << imt;
    // Searching on from just behind the first note proves that the second failed call added no
    // other.
    EXPECT_EQ(imt.find("KWB.TRC cannot be written", note + 1), std::string::npos) << imt;
}

TEST(TraceString, FormatsAsWsprintfAndStopsAt1024)
{
    EXPECT_STREQ(TRACESTRING("%s %d %lX", "moved", -3, 0xBEEFu), "moved -3 BEEF");
    std::string longText(3000, 'x');
    // The limit includes the terminating null, so 3000 characters are cut to TRACE_MAX - 1.
    EXPECT_EQ(std::string(TRACESTRING("%s", longText.c_str())), std::string(TRACE_MAX - 1, 'x'));
}

} // namespace
