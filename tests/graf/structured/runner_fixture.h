// Structured report runner tests: the real machine with the recording
// layouter and splitter of the test jar found under the system's class
// names, default generation options, and an empty queue before and after.
// Test generators build fixed trees through the runner frame.
#pragma once

#include <jni.h>

#include <functional>
#include <string>

#include "graf/reportgenerator.h"
#include "graf/reportnode.h"
#include "jvm_fixture.h"
#include "support/death_root.h"

namespace kwbtest {

// The report folder of the tests, and where it lies on this machine.
inline constexpr char REPORT_FOLDER[] = "C:\\reports\\";
std::string hostFolder();

// Searches a test jar after the system's jar (or, with `first`, before it):
// for the rest of the process.
void addJarToClassPath(const std::string& jar, bool first = false);
// Defines a class of a test jar into the system class loader, ahead of a
// class of that name in the system's jar (which must not be loaded yet).
void defineClassFromJar(const char* jar, const char* name);

// Starts the machine and finds the recording layouter and splitter (the
// test jar added on first use in the process), both with nothing recorded.
void useRecordingLayouter();
// What the recording layouter (splitter) was called with since then.
std::string layouterCalls();
std::string splitterCalls();
jclass recordingLayouter();
jclass recordingSplitter();
jmethodID staticMethodOf(jclass cls, const char* method, const char* signature);
// Calls a static void method of a recording class.
template <typename... Args> void recorderDo(jclass cls, const char* method, const char* signature, Args... args)
{
    JNIEnv* env = jvm_getEnv();
    env->CallStaticVoidMethod(cls, staticMethodOf(cls, method, signature), args...);
    EXPECT_FALSE(env->ExceptionCheck()) << method;
}
// The program folder as the layouter receives it.
std::string programFolder();

// What python3 prints for a script given as text, with the arguments.
std::string pythonOutput(const std::string& script, const std::string& args);
// A script for pythonOutput: "True" when the CSV file (argument 1, with the
// separator of argument 2) has, below its blank line, a header and at least
// one row, and no empty row.
inline constexpr char READ_CSV[] = "import sys, csv\n"
                                   "f = open(sys.argv[1], newline='', encoding='utf-8')\n"
                                   "rows = list(csv.reader(f, delimiter=sys.argv[2]))\n"
                                   "rows = rows[rows.index([]) + 1:]\n"
                                   "print(len(rows) > 1 and all(len(r) > 0 for r in rows))\n";
// Empty when what was found is what was expected, else a line that says
// what and both.
std::string expectLine(const std::string& what, const std::string& found, const std::string& expected);
// Runs the check in a death test's child, with the report folder made; a
// non-empty answer is the child's complaint.
void expectInChild(const std::function<std::string()>& check);

// Reads the bundled sample into fresh pools, standalone; a non-empty answer
// says what failed.
std::string loadSampleFile();

// Default generation options, an empty queue before and after.
class ReportRunnerTest : public JvmTest {
protected:
    void SetUp() override;
    void TearDown() override;
};

// For tests whose statements run in a death test's child, which starts the
// machine afresh: the child works in the parent's platform root.
class ReportRunnerChildTest : public DeathTestRootTest {
protected:
    void SetUp() override;
    void TearDown() override;
};

// A report of a fixed tree: root "<name>-report" with `count` children
// "item" of the value "item N" and attribute "n".
class FixedTreeGenerator : public ReportGenerator {
public:
    FixedTreeGenerator(ReportLimiter* limiter, const char* reportName, int count);
    void generate();

private:
    const char* reportName_;
    int count_;
};

} // namespace kwbtest
