#include "objs/jvm.h"

#include <gtest/gtest.h>

#include "objs/imt.h"

#include <cstdlib>
#include <thread>

#include "helpers/fakejvm.h"
#include "jvm_fixture.h"
#include "objs/oglobals.h"
#include "objs/profile.h"
#include "plat/ini.h"
#include "plat/kernel.h"

namespace {

using kwbtest::JvmTest;
using kwbtest::libraryFolder;
using kwbtest::stderrOf;
using kwbtest::traceOf;

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

std::string threeOptions(const std::string& heap)
{
    return "-Djava.class.path=" + libraryFolder() + "qavjava.jar\n" + "-Djava.library.path=" + libraryFolder() + "\n" +
           "-Xmx" + heap + "\n";
}

// Suites run in the order of their first test: the ones that need the
// machine not to exist yet come first, so that a run of the whole binary
// reaches them too.

// The stand-in JVM library: the options the machine would get, the box and
// the traces around a start, without a machine.
class JvmStart : public JvmTest {
protected:
    void SetUp() override
    {
        JvmTest::SetUp();
        // A skip returns from here with fake_ and lastCall_ still null, but TearDown runs all the
        // same.
        SKIP_WHEN_THE_MACHINE_EXISTS();
        // A library once loaded is kept for later starts. Without this call the JVM_LIBRARY
        // setting on the next line would not be looked at.
        jvm_forgetLibrary();
        util_setPrivateProfileString("JVM_LIBRARY", KWB_FAKEJVM);
        // The test takes a handle of its own to the library that jvm_invoke will load, to read
        // from it the record of the last call.
        HMODULE fake = LoadLibrary(KWB_FAKEJVM);
        ASSERT_NE(fake, nullptr);
        lastCall_ = reinterpret_cast<FakeJvmLastCallProc>(GetProcAddress(fake, "fakejvm_lastCall"));
        ASSERT_NE(lastCall_, nullptr);
        fake_ = fake;
    }
    void TearDown() override
    {
        // A test skipped because the machine exists also comes through here, and a running machine
        // must keep its library.
        if (!jvm_getJvm())
            jvm_forgetLibrary();
        if (fake_)
            FreeLibrary(fake_);
        JvmTest::TearDown();
    }
    // Needs a SetUp that ran to its end, since lastCall_ is null before that.
    const FakeJvmCall& lastCall() const { return *lastCall_(); }

private:
    HMODULE fake_ = nullptr;
    FakeJvmLastCallProc lastCall_ = nullptr;
};

TEST_F(JvmStart, WithoutDebugTheMachineGetsThreeOptionsAndJniVersion14)
{
    // Starts as true, so that the false expected below can only come from jvm_invoke.
    bool started = true;
    std::string err;
    std::string numbered;
    std::string trace = traceOf([&] { started = jvm_invoke(); }, nullptr, &err, &numbered);

    EXPECT_FALSE(started);
    EXPECT_EQ(jvm_getJvm(), nullptr);
    EXPECT_EQ(lastCall().version, JNI_VERSION_1_4);
    EXPECT_EQ(lastCall().ignoreUnrecognized, JNI_TRUE);
    EXPECT_EQ(lastCall().options, threeOptions("64m"));
    // The address differs from run to run, so the expected text stops after its 0x.
    EXPECT_TRUE(contains(trace, std::string("Path of JVM DLL: ") + KWB_FAKEJVM +
                                    "\n"
                                    "Successfully loaded JVM DLL.\n"
                                    "Address of JNI_CreateJavaVM in JVM DLL: 0x"))
        << trace;
    EXPECT_TRUE(contains(trace, "JVM is not yet started.\n"
                                "Start JVM with the following options:\n"
                                "  0: -Djava.class.path=" +
                                    libraryFolder() + "qavjava.jar\n" + "  1: -Djava.library.path=" + libraryFolder() +
                                    "\n" + "  2: -Xmx64m\n" + "Failed to create the JVM, return code -1.\n"))
        << trace;
    EXPECT_FALSE(contains(trace + err, "JAVA_DEBUG")) << trace;
    // Numbered traces of the in-memory trace, not lines on the console.
    EXPECT_TRUE(contains(numbered, "(090000) objs\\jvm\\jvm.cpp\\")) << numbered;
    EXPECT_TRUE(contains(err, "fakejvm: created")) << err;
    EXPECT_FALSE(contains(err, "JVM")) << err;
}

TEST_F(JvmStart, TheMachinesTracesCanBeExcludedByTheirNumber)
{
    // The number is the one that stands as (090000) in front of the machine's traces. The trace
    // takes up the changed profile when imt_set_options is called.
    WritePrivateProfileString("qavtrace", "excludeTID", "90000", getProfileName());
    imt_set_options();
    std::string trace = traceOf([] { jvm_invoke(); });
    // A null value removes the key. The second imt_set_options makes the trace take that up, so
    // that the exclusion ends with this test.
    WritePrivateProfileString("qavtrace", "excludeTID", nullptr, getProfileName());
    imt_set_options();
    EXPECT_EQ(trace, "");
}

TEST_F(JvmStart, TheHeapLimitComesFromTheSettingsCutTo255Characters)
{
    // The value is 300 characters long, of which the first 255 must reach the -Xmx option. An
    // empty value counts as no setting and gives the default of 64m.
    const std::string longValue(300, '1');
    const struct {
        std::string value;
        std::string heap;
    } cases[] = {
        {"256m", "256m"},
        {"", "64m"},
        {longValue, longValue.substr(0, 255)},
    };
    for (const auto& c : cases) {
        util_setPrivateProfileString("MAX_JVM_HEAP", c.value.c_str());
        stderrOf([] { jvm_invoke(); });
        EXPECT_EQ(lastCall().options, threeOptions(c.heap)) << c.value;
    }
}

TEST_F(JvmStart, WithJavaDebugSevenOptionsOnLoopbackAndTheBoxComesFirst)
{
    util_setPrivateProfileString("JAVA_DEBUG", "yes");
    std::string err;
    std::string trace = traceOf([] { jvm_invoke(); }, nullptr, &err);

    // Four debug options follow the usual three, which is why the trace below numbers them from 3
    // to 6.
    EXPECT_EQ(lastCall().options, threeOptions("64m") +
                                      "-Djava.compiler=NONE\n-Xdebug\n-Xnoagent\n"
                                      "-Xrunjdwp:transport=dt_socket,server=y,address=127.0.0.1:8000\n");
    EXPECT_TRUE(contains(trace, "  3: -Djava.compiler=NONE\n  4: -Xdebug\n  5: -Xnoagent\n"
                                "  6: -Xrunjdwp:transport=dt_socket,server=y,address=127.0.0.1:8000\n"))
        << trace;
    // With nobody to answer, the box is echoed with its caption.
    const std::string box = "[" + std::string(oglobals_getAppName()) +
                            "] KWB is running in JAVA_DEBUG mode.\n"
                            "The Java Virtual Machine is going to be launched.\n"
                            "After pressing OK, start the remote Java debugger to connect to port 8000.\n"
                            "Execution of KWB will block in the meantime.\n";
    size_t boxAt = err.find(box);
    ASSERT_NE(boxAt, std::string::npos) << err;
    EXPECT_LT(boxAt, err.find("fakejvm: created")) << err;
}

TEST_F(JvmStart, AFailedStartIsTriedAgainWithTheLibraryKept)
{
    std::string first = traceOf([] { EXPECT_FALSE(jvm_invoke()); });
    // Copied before the second start, because lastCall() refers to a record that the next call
    // changes.
    int calls = lastCall().calls;
    std::string second = traceOf([] { EXPECT_FALSE(jvm_invoke()); });

    EXPECT_EQ(lastCall().calls, calls + 1);
    EXPECT_TRUE(contains(first, "Path of JVM DLL:")) << first;
    // The path is traced when the library is loaded, so its absence shows that the second start
    // used the library already held.
    EXPECT_FALSE(contains(second, "Path of JVM DLL:")) << second;
    EXPECT_TRUE(contains(second, "JVM is not yet started.\n")) << second;
}

TEST_F(JvmStart, AJvmLibraryThatIsMissingOrHasNoEntryIsAnInternalFailure)
{
    const std::string missing = root() + "/none/libjvm.so";
    // A library that loads but does not export JNI_CreateJavaVM, so the trace gets one step
    // further than for the missing file.
    const std::string noEntry = libraryFolder() + "libkwbplat.so";
    const struct {
        std::string library;
        std::string trace;
    } cases[] = {
        {missing, "Path of JVM DLL: " + missing + "\nFailed to load JVM DLL.\nGetLastError: 126\nmessage: "},
        {noEntry, "Path of JVM DLL: " + noEntry + "\nSuccessfully loaded JVM DLL.\n"},
    };
    for (const auto& c : cases) {
        util_setPrivateProfileString("JVM_LIBRARY", c.library.c_str());
        int fatal = 0;
        std::string trace = traceOf([] { jvm_invoke(); }, &fatal);
        EXPECT_EQ(fatal, FATALEND_ASSERT) << c.library;
        EXPECT_TRUE(contains(trace, c.trace)) << trace;
        // Both failures must happen before the start reaches the point where it lists its options.
        EXPECT_FALSE(contains(trace, "JVM is not yet started.")) << trace;
    }
}

class JvmUnstarted : public JvmTest {};

// Before the machine exists nothing is bound and the helpers refuse to run.
TEST_F(JvmUnstarted, BeforeTheMachineStartsThereIsNoEnvironmentAndTheHelpersFail)
{
    SKIP_WHEN_THE_MACHINE_EXISTS();
    EXPECT_EQ(jvm_getJvm(), nullptr);
    EXPECT_EQ(jvm_getEnv(), nullptr);
    EXPECT_FALSE(jvm_checkThread());
    // Null is enough for the calls below, as they have to fail for want of a machine.
    jclass cls = nullptr;
    jmethodID method = nullptr;
    EXPECT_INTERNAL_FAILURE(jni_findClass("java/lang/String", &cls));
    EXPECT_INTERNAL_FAILURE(jni_getMethodID(cls, "length", "()I", &method));
    EXPECT_INTERNAL_FAILURE(jni_getStaticMethodID(cls, "valueOf", "(I)Ljava/lang/String;", &method));
    EXPECT_INTERNAL_FAILURE(jni_isExceptionRaised());
}

// Sets JAVA_HOME for one test and puts the process's value back.
class JavaHome {
public:
    explicit JavaHome(const std::string& value)
    {
        const char* old = std::getenv("JAVA_HOME");
        // Remembers whether the variable was set at all, since old_ is empty both for an unset and
        // for an empty one.
        hadOld_ = old != nullptr;
        // Copied into a string because the pointer from getenv may become invalid once the
        // variable is changed.
        old_ = old ? old : "";
        SetEnvironmentVariable("JAVA_HOME", value.c_str());
    }
    // A null value removes the variable, so one that was unset before is unset again and not left
    // empty.
    ~JavaHome() { SetEnvironmentVariable("JAVA_HOME", hadOld_ ? old_.c_str() : nullptr); }

private:
    bool hadOld_;
    std::string old_;
};

TEST_F(JvmUnstarted, TheJvmLibraryIsTheSettingElseTheRuntimeOfJavaHomeElseAnInstalledOne)
{
    const std::string runtime = tempDir() + "/jdk";
    // An empty file will do, since the path is looked up here and the library is not loaded.
    writeFile(runtime + "/lib/server/libjvm.so", "");
    {
        JavaHome home(runtime);
        EXPECT_EQ(jvm_libraryPath(), runtime + "/lib/server/libjvm.so");
        util_setPrivateProfileString("JVM_LIBRARY", "/opt/jdk/lib/server/libjvm.so");
        EXPECT_EQ(jvm_libraryPath(), "/opt/jdk/lib/server/libjvm.so");
        // An empty setting counts as none, so that the lookup below gets as far as JAVA_HOME.
        util_setPrivateProfileString("JVM_LIBRARY", "");
    }
    // This folder was never created. The lookup must pass over it and give a path outside the
    // test's folder.
    JavaHome empty(tempDir() + "/nojdk");
    std::string found = jvm_libraryPath();
    EXPECT_EQ(found.find(tempDir()), std::string::npos) << found;
    EXPECT_TRUE(found.ends_with("/lib/server/libjvm.so")) << found;
}

// The real machine.
class Jvm : public JvmTest {};

TEST_F(Jvm, TheMachineStartsWithThreeOptionsAndLoadsTheBridgeLibrary)
{
    // The traces of a start can be seen just once in a process, by the test that causes it.
    SKIP_WHEN_THE_MACHINE_EXISTS();
    bool started = false;
    std::string trace = traceOf([&] { started = jvm_invoke(); });

    ASSERT_TRUE(started) << trace;
    EXPECT_NE(jvm_getJvm(), nullptr);
    EXPECT_NE(jvm_getEnv(), nullptr);
    EXPECT_TRUE(jvm_checkThread());
    EXPECT_TRUE(contains(trace, "Start JVM with the following options:\n"
                                "  0: -Djava.class.path=" +
                                    libraryFolder() + "qavjava.jar\n" + "  1: -Djava.library.path=" + libraryFolder() +
                                    "\n" + "  2: -Xmx64m\n"))
        << trace;
    EXPECT_TRUE(contains(trace, "JVM successfully created.\n")) << trace;
    EXPECT_TRUE(contains(trace, "Identified class com/corvell/qav/util/LibraryLoader\n"
                                "Identified static method loadLibrary ()Z\n"
                                "JVM successfully loaded qavjni.dll.\n"))
        << trace;
    // GetModuleHandle loads nothing itself, so a handle shows that the start brought the bridge
    // library into the process.
    EXPECT_NE(GetModuleHandle("QAVJNI"), nullptr);
}

TEST_F(Jvm, ASecondInvokeCreatesNothing)
{
    ASSERT_TRUE(jvm_invoke());
    JavaVM* machine = jvm_getJvm();
    bool again = false;
    std::string trace = traceOf([&] { again = jvm_invoke(); });

    EXPECT_TRUE(again);
    EXPECT_EQ(jvm_getJvm(), machine);
    EXPECT_EQ(trace, "");
}

TEST_F(Jvm, AClassIsLookedUpOnceAndAMissingOneLeavesNoExceptionPending)
{
    ASSERT_TRUE(jvm_invoke());
    jclass cls = nullptr;
    std::string first = traceOf([&] { EXPECT_TRUE(jni_findClass("java/lang/String", &cls)); });
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(first, "Identified class java/lang/String\n");

    jclass cached = cls;
    // A jclass variable that is already set counts as looked up: the call succeeds without using
    // the name, even though no class java/lang/Nothing exists. A variable must therefore be null
    // before its first lookup and serve one class.
    std::string second = traceOf([&] { EXPECT_TRUE(jni_findClass("java/lang/Nothing", &cls)); });
    EXPECT_EQ(cls, cached);
    EXPECT_EQ(second, "");

    jclass missing = nullptr;
    std::string failed = traceOf([&] { EXPECT_FALSE(jni_findClass("com/corvell/qav/Nothing", &missing)); });
    EXPECT_EQ(missing, nullptr);
    // Compared by its beginning, as stack frames may follow the exception's text.
    EXPECT_TRUE(failed.starts_with("Failed to identify class com/corvell/qav/Nothing\n"
                                   "java.lang.NoClassDefFoundError: com/corvell/qav/Nothing\n"))
        << failed;
    // With an exception pending, most further JNI calls are not allowed, so the helper has to
    // clear the one its failed lookup raised.
    EXPECT_FALSE(jvm_getEnv()->ExceptionCheck());
}

TEST_F(Jvm, MethodsAreBoundOnceWithTheirKindInTheTrace)
{
    ASSERT_TRUE(jvm_invoke());
    jclass string = nullptr;
    stderrOf([&] { jni_findClass("java/lang/String", &string); });
    ASSERT_NE(string, nullptr);
    const struct {
        const char* name;
        const char* signature;
        bool isStatic;
        bool found;
        const char* trace;
    } cases[] = {
        {"length", "()I", false, true, "Identified method length ()I\n"},
        {"valueOf", "(I)Ljava/lang/String;", true, true, "Identified static method valueOf (I)Ljava/lang/String;\n"},
        {"lengthOf", "()I", false, false, "Failed to identify method lengthOf ()I\n"},
        {"length", "()I", true, false, "Failed to identify static method length ()I\n"},
    };
    for (const auto& c : cases) {
        // Fresh for each case, since a method ID left from the case before would count as already
        // bound.
        jmethodID method = nullptr;
        auto bind = [&] {
            return c.isStatic ? jni_getStaticMethodID(string, c.name, c.signature, &method)
                              : jni_getMethodID(string, c.name, c.signature, &method);
        };
        bool found = false;
        std::string trace = traceOf([&] { found = bind(); });
        EXPECT_EQ(found, c.found) << c.name;
        EXPECT_EQ(method != nullptr, c.found) << c.name;
        EXPECT_TRUE(trace.starts_with(c.trace)) << trace;
        EXPECT_FALSE(jvm_getEnv()->ExceptionCheck()) << c.name;
        if (found) {
            // The second call finds method set and must succeed without another lookup, which
            // would have left a trace.
            EXPECT_EQ(traceOf([&] { EXPECT_TRUE(bind()); }), "") << c.name;
        }
    }
}

TEST_F(Jvm, APendingExceptionIsClearedAndTracedWithItsFrames)
{
    ASSERT_TRUE(jvm_invoke());
    JNIEnv* env = jvm_getEnv();
    EXPECT_FALSE(jni_isExceptionRaised());

    jclass integer = nullptr;
    jmethodID parseInt = nullptr;
    stderrOf([&] {
        jni_findClass("java/lang/Integer", &integer);
        jni_getStaticMethodID(integer, "parseInt", "(Ljava/lang/String;)I", &parseInt);
    });
    ASSERT_NE(parseInt, nullptr);
    jstring text = env->NewStringUTF("x");
    // Integer.parseInt throws on "x". The call returns with the exception pending, which is the
    // state the helper is meant to find.
    env->CallStaticIntMethod(integer, parseInt, text);
    // DeleteLocalRef is one of the few JNI functions that may be called while an exception is
    // pending.
    env->DeleteLocalRef(text);
    ASSERT_TRUE(env->ExceptionCheck());

    bool raised = false;
    std::string trace = traceOf([&] { raised = jni_isExceptionRaised(); });
    EXPECT_TRUE(raised);
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_TRUE(trace.starts_with("java.lang.NumberFormatException: For input string: \"x\"\n"
                                  "at\n"
                                  "        java.base/java.lang.NumberFormatException.forInputString("))
        << trace;
    EXPECT_TRUE(contains(trace, "\n        java.base/java.lang.Integer.parseInt(")) << trace;
    // The call above cleared the exception, so asking again finds nothing.
    EXPECT_FALSE(jni_isExceptionRaised());
}

TEST_F(Jvm, ACallFromAnotherThreadFailsTheThreadCheck)
{
    ASSERT_TRUE(jvm_invoke());
    // Starts as true so that the false must come from the other thread. The join comes before the
    // value is read, so the two threads do not race for it.
    bool otherThread = true;
    std::thread([&] { otherThread = jvm_checkThread(); }).join();
    EXPECT_FALSE(otherThread);
    EXPECT_TRUE(jvm_checkThread());
}

// Destroying ends the process's machine for good, so it runs in a child.
TEST_F(Jvm, DestroyingForgetsTheMachine)
{
    // The child starts the test program anew instead of continuing a fork, which would keep just
    // the calling thread of a process that may already run a machine.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The second jvm_destroy meets no machine and must still return, or the exit with code 0 is
    // not reached. That code needs both a start that worked and a machine, environment and thread
    // check that are all gone afterwards.
    EXPECT_EXIT(
        {
            bool started = jvm_invoke();
            jvm_destroy();
            bool forgotten = !jvm_getJvm() && !jvm_getEnv() && !jvm_checkThread();
            jvm_destroy();
            std::exit(started && forgotten ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
