// The runners, the pending list and its layout through the recording
// layouter of the test jar.
#include <dlfcn.h>

#include <csignal>
#include <new>
#include <random>
#include <set>
#include <sstream>

#include <plat/ini.h>
#include <plat/root.h>

#include "graf/graf.h"
#include "graf/reportlayouter.h"
#include "graf/reportoptions.h"
#include "graf/reports.h"
#include "objs/calllog.h"
#include "objs/handles.h"
#include "objs/profile.h"
#include "runner_fixture.h"
#include "support/status_line.h"

namespace kwbtest {
namespace {

// The calls' first lines, without the trees below them.
std::vector<std::string> callLines(const std::string& calls)
{
    // The recorder indents tree lines by at least two spaces, so what remains is one line per call
    // plus notes such as "threw in ctc". An empty recording gives no lines.
    std::vector<std::string> lines;
    std::istringstream in(calls);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("  ", 0) != 0)
            lines.push_back(line);
    return lines;
}

int countOf(const std::string& text, const std::string& part)
{
    int count = 0;
    // The search goes on one character after each hit, so overlapping hits count too: "aa" is
    // found twice in "aaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Builds the lines that the recording layouter is expected to write, so that the tests compare
// whole calls.
class ReportRunner : public ReportRunnerTest {
protected:
    std::string call(const std::string& name, bool csv, bool node = true) const
    {
        // call("chpid", true) gives chpid, the two folders, csv=true and node, joined by bars. The
        // folder is the host's form of REPORT_FOLDER, since that is what reaches Java.
        return name + "|" + hostFolder() + "|" + programFolder() + "|csv=" + (csv ? "true" : "false") + "|" +
               (node ? "node" : "no node");
    }
    // A batch closes with one more call that has an empty name and no tree. Its CSV flag is false
    // even when the reports are written as CSV.
    std::string endOfBatch() const { return call("", false, false); }
};

TEST_F(ReportRunner, TwoReportsAreLaidOutNewestFirstThenTheEndOfTheBatch)
{
    // The 0 is a count of objects, not a status: the report is queued all the same.
    EXPECT_EQ(runFiberLinkReport(), 0);
    EXPECT_EQ(runSwitchReport(), 0);
    // The batch answers true when something failed, so false is the good result here.
    // ReportLayouter::layoutReport answers the other way round.
    EXPECT_FALSE(layoutReportBatch(REPORT_FOLDER));
    // The calls and each tree's root; the switch report's header below its
    // root is left out here.
    std::string calls;
    // The root is indented by two spaces and its children by four, so dropping lines with four
    // keeps each call and its root.
    std::istringstream lines(layouterCalls());
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("    ", 0) != 0)
            calls += line + "\n";
    EXPECT_EQ(calls, call("switch", false) +
                         "\n  switch-report @xmlns:xsi=http://www.w3.org/2001/XMLSchema-instance "
                         "@xsi:noNamespaceSchemaLocation=./switch.xsd\n" +
                         call("fiber-link", false) +
                         "\n  fiber-link-report @xmlns:xsi=http://www.w3.org/2001/XMLSchema-instance "
                         "@xsi:noNamespaceSchemaLocation=./fiber-link.xsd\n" +
                         endOfBatch() + "\n");
    // A finished batch leaves no report in the queue and no native handle that Java could still
    // use.
    EXPECT_EQ(reports_pending(), nullptr);
    EXPECT_EQ(objs_handleCount(), 0u);
}

TEST_F(ReportRunner, AllElevenRunnersQueueTheirReportsUnusedCablesFirst)
{
    // The two cable reports share root and schema, so only the name tells them apart.
    struct Runner {
        int32_t (*run)();
        const char* name;
        const char* root;
        const char* schema;
    };
    // The dialog's order.
    const Runner runners[] = {
        {runProcessorSummaryReport, "proc-summary", "processor-summary-report", "./processor.xsd"},
        {runChpidReport, "chpid", "chpid-connection-report", "./chpid.xsd"},
        {runCtcReport, "ctc", "ctc-connection-report", "./ctc.xsd"},
        {runFiberLinkReport, "fiber-link", "fiber-link-report", "./fiber-link.xsd"},
        {runControllerReport, "controller", "controller-report", "./controller.xsd"},
        {runStringReport, "string", "string-report", "./string.xsd"},
        {runCrossbarSwitchReport, "crossbar-switch", "crossbar-switch-report", "./crossbar-switch.xsd"},
        {runSwitchReport, "switch", "switch-report", "./switch.xsd"},
        {runCabinetReport, "cabinet", "cabinet-report", "./cabinet.xsd"},
        {runUsedCableReport, "used-cable", "cable-report", "./cable.xsd"},
        {runUnusedCableReport, "unused-cable", "cable-report", "./cable.xsd"},
    };
    for (const Runner& runner : runners)
        EXPECT_EQ(runner.run(), 0) << runner.name;
    std::vector<std::string> expected;
    const GeneratedReport* report = reports_pending();
    // New reports go to the head of the list, so it is walked against the table from index 10 down
    // to 0. The list must end exactly where the table does, which the null check after the loop
    // confirms.
    for (size_t i = std::size(runners); i-- > 0; report = report->next) {
        ASSERT_NE(report, nullptr);
        EXPECT_STREQ(report->reportName, runners[i].name);
        EXPECT_EQ(report->root->name, runners[i].root);
        // Index 1 is the schema location; the xsi namespace comes before it as index 0.
        EXPECT_EQ(report->root->attributeValues.at(1), runners[i].schema);
        expected.push_back(call(runners[i].name, false));
    }
    EXPECT_EQ(report, nullptr);
    expected.push_back(endOfBatch());

    EXPECT_FALSE(layoutReportBatch(REPORT_FOLDER));
    EXPECT_EQ(callLines(layouterCalls()), expected);
    EXPECT_EQ(reports_pending(), nullptr);
}

TEST_F(ReportRunner, TheStatusLineCountsTheReportsWhileTheyAreWritten)
{
    runChpidReport();
    runCtcReport();
    // Drops what the runners logged, so the log holds just the entries of the batch.
    calllog_clear();
    {
        // Status texts go to the call log only while this object lives, hence the inner block
        // around the batch.
        StatusLineInCallLog status;
        EXPECT_FALSE(layoutReportBatch(REPORT_FOLDER));
    }
    std::vector<std::string> shown;
    for (const std::string& line : calllog_entries())
        if (line.rfind("status ", 0) == 0)
            shown.push_back(line);
    // The total counts the reports without the closing call. The last entry, an empty text, clears
    // the status line.
    EXPECT_EQ(shown,
              (std::vector<std::string>{"status Writing report 1 of 2", "status Writing report 2 of 2", "status "}));
    // The log is shared by the process, so it is left empty for the next test.
    calllog_clear();
}

TEST_F(ReportRunner, AReportWithoutObjectsAnswersZeroAndIsStillLaidOut)
{
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_EQ((runReport<ReportLimiter, FixedTreeGenerator>("chpid", 2)), 2);
    EXPECT_EQ((runReport<ReportLimiter, FixedTreeGenerator>("switch", 0)), 0);
    EXPECT_FALSE(layoutReportBatch(REPORT_FOLDER));
    // The report with a count of 0 arrives as a bare root, and ahead of the other because it was
    // queued later.
    EXPECT_EQ(layouterCalls(), call("switch", false) + "\n  switch-report\n" + call("chpid", false) +
                                   "\n  chpid-report\n    item @n=1 = item 1\n    item @n=2 = item 2\n" + endOfBatch() +
                                   "\n");
}

TEST_F(ReportRunner, TheOutputKindSetsTheCsvFlagOfEveryReportButTheEndOfTheBatch)
{
    for (int32_t output : {REPORT_OUTPUT_XML, REPORT_OUTPUT_CSV}) {
        SCOPED_TRACE(output);
        // Both passes share one test, so the calls of the first must be forgotten by hand. The
        // queue needs no such step, as each batch empties it.
        recorderDo(recordingLayouter(), "reset", "()V");
        reportOptions_generationOptions()->output = output;
        runChpidReport();
        runCtcReport();
        EXPECT_FALSE(layoutReportBatch(REPORT_FOLDER));
        const bool csv = output == REPORT_OUTPUT_CSV;
        // The closing call stays at csv=false in both passes.
        EXPECT_EQ(callLines(layouterCalls()),
                  (std::vector<std::string>{call("ctc", csv), call("chpid", csv), endOfBatch()}));
    }
}

TEST_F(ReportRunner, AThrowingLayoutFailsTheBatchWhileTheOtherReportsAreStillLaidOut)
{
    runChpidReport();
    runCtcReport();
    runSwitchReport();
    // Calls are counted from 1 in layout order: switch is 1, ctc is 2, chpid is 3 and the closing
    // call is 4. The failure therefore hits ctc in the middle of the batch.
    recorderDo(recordingLayouter(), "failCall", "(I)V", 2);
    std::string trace = traceOf([&] { EXPECT_TRUE(layoutReportBatch(REPORT_FOLDER)); });
    // The failing call leaves its "threw in" line in place of the usual one, and the calls after
    // it still come.
    EXPECT_EQ(callLines(layouterCalls()),
              (std::vector<std::string>{call("switch", false), "threw in ctc", call("chpid", false), endOfBatch()}));
    // The trace must hold the exception with its message and then the Java stack, down to the
    // method that threw.
    EXPECT_NE(trace.find("java.lang.IllegalArgumentException: told to fail in ctc\nat\n"), std::string::npos) << trace;
    EXPECT_NE(trace.find("com.corvell.qav.xml.ReportLayouter.layoutReport(ReportLayouter.java:"), std::string::npos)
        << trace;
    // An exception left pending would spoil the next JNI call, so the batch has to clear it after
    // tracing it.
    EXPECT_FALSE(jvm_getEnv()->ExceptionCheck());
    EXPECT_EQ(reports_pending(), nullptr);
}

TEST_F(ReportRunner, AFailingEndOfTheBatchFailsItToo)
{
    runChpidReport();
    // With a single report queued, the second call is the closing one. Its name is empty, so the
    // recorded line ends right after "threw in ".
    recorderDo(recordingLayouter(), "failCall", "(I)V", 2);
    traceOf([&] { EXPECT_TRUE(layoutReportBatch(REPORT_FOLDER)); });
    EXPECT_EQ(callLines(layouterCalls()), (std::vector<std::string>{call("chpid", false), "threw in "}));
}

TEST_F(ReportRunner, AHandleKeptByJavaIsRefusedInTheNextCallAndNoneOutlivesItsCall)
{
    auto* first = new ReportNode("first-report", "");
    auto* second = new ReportNode("second-report", "");
    ReportLayouter layouter;
    // Makes the Java side hold on to the root of the next call beyond that call, which the handle
    // must not allow.
    recorderDo(recordingLayouter(), "keepNextRoot", "()V");
    // Here true means that the report was laid out. The handle count is back at 0 although Java
    // still holds its object.
    EXPECT_TRUE(layouter.layoutReport(first, REPORT_FOLDER, "first", false));
    EXPECT_EQ(objs_handleCount(), 0u);
    EXPECT_TRUE(layouter.layoutReport(second, REPORT_FOLDER, "second", false));
    EXPECT_EQ(objs_handleCount(), 0u);
    // The line about the kept root comes before the second call's own line: the old root is tried
    // during that call and refused, even though a new handle is in use by then.
    EXPECT_EQ(callLines(layouterCalls()),
              (std::vector<std::string>{call("first", false), "kept root: refused (java.lang.IllegalStateException)",
                                        call("second", false)}));
    // Calling the layouter directly leaves the trees with the caller; only queued reports are
    // deleted by the batch.
    delete first;
    delete second;
}

TEST_F(ReportRunner, TextsReachJavaThroughTheSingleByteTable)
{
    auto* root = new ReportNode("r", "");
    // The bytes FC, DF and 80 must arrive as U+00FC, U+00DF and U+20AC. The last one tells the
    // table from plain Latin-1, where 80 is a control character. The folder is also mapped from
    // the C: drive to the host's path.
    EXPECT_TRUE(ReportLayouter().layoutReport(root, "C:\\Berichte f\xFCr \x80\\", "gr\xFC\xDF", false));
    delete root;
    EXPECT_EQ(callLines(layouterCalls()).at(0), "gr\u00FC\u00DF|" + plat_getDriveRoot('c') +
                                                    "/Berichte f\u00FCr \u20AC/|" + programFolder() +
                                                    "|csv=false|node");
}

TEST_F(ReportRunner, ABatchAgainstALayouterFailingAtRandomAlwaysEndsEmptyAndReportsEveryFailure)
{
    int32_t (*const runners[])() = {runProcessorSummaryReport, runChpidReport,      runCtcReport,
                                    runFiberLinkReport,        runControllerReport, runStringReport,
                                    runCrossbarSwitchReport,   runSwitchReport,     runCabinetReport,
                                    runUsedCableReport,        runUnusedCableReport};
    int failingRuns = 0;
    // The seeds are fixed, so a failing run can be repeated, and the scoped trace names its seed.
    for (int64_t seed = 1; seed <= 100; ++seed) {
        SCOPED_TRACE(seed);
        recorderDo(recordingLayouter(), "reset", "()V");
        recorderDo(recordingLayouter(), "failAtRandom", "(J)V", static_cast<jlong>(seed));
        for (auto run : runners)
            run();
        bool failed = true;
        traceOf([&] { failed = layoutReportBatch(REPORT_FOLDER); });
        std::vector<std::string> lines = callLines(layouterCalls());
        // Eleven reports and the closing call make twelve, and each call leaves one line whether
        // it throws or not. Fewer lines would mean that a failure had stopped the batch.
        ASSERT_EQ(lines.size(), 12u);
        int threw = 0;
        for (const std::string& line : lines)
            threw += line.rfind("threw in ", 0) == 0;
        // Checked both ways: one throw is enough to fail the batch, and without a throw it must
        // not fail.
        EXPECT_EQ(failed, threw > 0);
        // All twelve calls pass with a chance of (2/3)^12, about 0.8 percent, so around 99 of 100
        // runs should fail. The bound of 50 below is loose and catches a recorder that has stopped
        // throwing.
        failingRuns += failed;
        EXPECT_EQ(reports_pending(), nullptr);
        EXPECT_EQ(objs_handleCount(), 0u);
        EXPECT_FALSE(jvm_getEnv()->ExceptionCheck());
    }
    // A third of the calls throw: nearly every run of twelve calls fails.
    EXPECT_GT(failingRuns, 50);
}

TEST_F(ReportRunner, FreeingTheBatchDeletesEveryQueuedReport)
{
    runChpidReport();
    runCtcReport();
    freeReportBatch();
    EXPECT_EQ(reports_pending(), nullptr);
    // An empty queue is no failure, and the closing call is made even then.
    EXPECT_FALSE(layoutReportBatch(REPORT_FOLDER));
    EXPECT_EQ(callLines(layouterCalls()), std::vector<std::string>{endOfBatch()});
}

TEST_F(ReportRunner, RunnersAndTheBatchNeedTheGenerationOptions)
{
    // Takes away the options that SetUp made, so each call below has to stop with an internal
    // failure instead of going on without them.
    reportOptions_resetForTest();
    EXPECT_INTERNAL_FAILURE(runSwitchReport());
    EXPECT_INTERNAL_FAILURE(layoutReportBatch(REPORT_FOLDER));
    EXPECT_INTERNAL_FAILURE(setCsvDelimiter(";"));
    EXPECT_INTERNAL_FAILURE(saveUserFieldSelection("Report", getProfileName()));
}

TEST_F(ReportRunner, TheCsvDelimiterGoesToTheGenerationOptionsWithTheDoubleQuote)
{
    ReportOptions& options = *reportOptions_generationOptions();
    // Starts from a different qualifier, so the double quote found later must come from
    // setCsvDelimiter.
    options.textQualifier[0] = '\'';
    setCsvDelimiter(";");
    EXPECT_STREQ(options.fieldDelimiter, ";");
    EXPECT_STREQ(options.textQualifier, "\"");
}

TEST_F(ReportRunner, TheUserFieldSelectionIsWrittenFromTheIndexMask)
{
    // 0x12 has bits 1 and 4 set. The profile counts fields from 1, so the text is "2, 5".
    setGnReportSet(0x12);
    saveUserFieldSelection("Report", getProfileName());
    // The mask is global state and is put back before the checks, so that it does not reach other
    // tests.
    setGnReportSet(0);
    char value[64] = {};
    // The default "?" would show that the entry was not written at all.
    GetPrivateProfileString("Report", "UserFields", "?", value, sizeof value, getProfileName());
    EXPECT_STREQ(value, "2, 5");
}

// A death test's child starts the machine afresh and runs this test alone:
// there the lookups are counted from the process's start.
using ReportRunnerChild = ReportRunnerChildTest;

TEST_F(ReportRunnerChild, TheClassesAndMethodsAreLookedUpOncePerProcess)
{
    // The child's result is its exit code, since expectations that fail inside it do not reach the
    // parent. The line end or space that closes each searched text keeps longer names from
    // matching.
    EXPECT_EXIT(
        {
            ThrowingFatalEnd fatalEnd;
            useRecordingLayouter();
            std::string trace = traceOf([] {
                // Two batches of one report each make four layout calls, so the lookups had a
                // chance to happen twice.
                for (int batch = 0; batch < 2; ++batch) {
                    runChpidReport();
                    layoutReportBatch(REPORT_FOLDER);
                }
            });
            bool once = countOf(trace, "Identified class com/corvell/qav/report/ReportNodeProxy\n") == 1 &&
                        countOf(trace, "Identified class com/corvell/qav/xml/ReportLayouter\n") == 1 &&
                        countOf(trace, "Identified static method newProxy ") == 1 &&
                        countOf(trace, "Identified static method layoutReport ") == 1;
            std::exit(once && callLines(layouterCalls()).size() == 4 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(ReportRunnerChild, AProxyFactoryAnsweringNullFailsTheReportWithoutALayoutCall)
{
    // With the jar in the bootstrap search, its classes win because a class loader asks its parent
    // first. It is added before anything loads the proxy class, as a loaded class would not be
    // replaced. The report must then fail before Java's layouter is called, and without leaving a
    // handle.
    EXPECT_EXIT(
        {
            ThrowingFatalEnd fatalEnd;
            ASSERT_TRUE(jvm_invoke());
            // Searched before the system's jar, in this child alone.
            addJarToClassPath(KWB_NULLPROXY_JAR, true);
            useRecordingLayouter();
            auto* root = new ReportNode("r", "");
            bool laidOut = ReportLayouter().layoutReport(root, REPORT_FOLDER, "r", false);
            delete root;
            std::exit(!laidOut && layouterCalls().empty() && objs_handleCount() == 0 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// A layouter class without the method the runner looks up.
TEST_F(ReportRunnerChild, AMissingMethodIsAnInternalFailure)
{
    // useRecordingLayouter is not called here: it would define the same class name again, which
    // the loader refuses. The fatal end is caught in this child, so it can check that even this
    // way out empties the queue and releases the handles.
    EXPECT_EXIT(
        {
            ThrowingFatalEnd fatalEnd;
            ASSERT_TRUE(jvm_invoke());
            defineClassFromJar(KWB_NOMETHOD_JAR, "com/corvell/qav/xml/ReportLayouter");
            runChpidReport();
            int kind = fatalEndOf([] { layoutReportBatch(REPORT_FOLDER); });
            std::exit(kind == FATALEND_ASSERT && !reports_pending() && objs_handleCount() == 0 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    // Without ThrowingFatalEnd the real ending runs: the process aborts and prints its message.
    // The null root and empty name have the form of the closing call, so the lookup fails without
    // any report.
    EXPECT_EXIT(
        {
            ASSERT_TRUE(jvm_invoke());
            defineClassFromJar(KWB_NOMETHOD_JAR, "com/corvell/qav/xml/ReportLayouter");
            ReportLayouter().layoutReport(nullptr, REPORT_FOLDER, "", false);
        },
        testing::KilledBySignal(SIGABRT), "Controlled Exit");
}

// A library that exports its own operator new would replace it for the whole process, including
// code that has nothing to do with it.
TEST(GrafAllocation, TheGlobalOperatorNewIsTheStandardLibrarys)
{
    Dl_info info{};
    // The typed pointer selects the plain overload that takes a size; dladdr then names the
    // library in which that address lies.
    void* (*globalNew)(std::size_t) = &::operator new;
    ASSERT_NE(dladdr(reinterpret_cast<void*>(globalNew), &info), 0);
    const std::string library = info.dli_fname;
    EXPECT_EQ(library.find("libqav"), std::string::npos) << library;
    EXPECT_EQ(library.find("libkwb"), std::string::npos) << library;
#if !defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer brings its own operator new, so the library's name is only checked without
    // it.
    EXPECT_NE(library.find("libstdc++"), std::string::npos) << library;
#endif
}

} // namespace
} // namespace kwbtest
