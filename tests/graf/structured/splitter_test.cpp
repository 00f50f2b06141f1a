// The host reports' hand-over to the recording splitter of the test jar.
#include <plat/root.h>

#include "graf/reportlayouter.h"
#include "graf/reports.h"
#include "objs/handles.h"
#include "runner_fixture.h"

namespace kwbtest {
namespace {

using HostReportSplitter = ReportRunnerTest;

TEST_F(HostReportSplitter, TheFileNameComesFirstAndTheDelimiterXmlEscaped)
{
    // Each delimiter is paired with the text that has to reach the splitter. The markup characters
    // and the tab arrive as entities, while comma and semicolon pass unchanged.
    const struct {
        const char* delimiter;
        const char* text;
    } cases[] = {{"<", "&lt;"}, {"\t", "&#9;"}, {">", "&gt;"}, {"&", "&amp;"}, {",", ","}, {";", ";"}};
    std::string expected;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(xmlNltWriteReport("C:\\host\\", "nlt-reports.xml", true, c.delimiter), 0);
        expected +=
            "nlt-reports.xml|" + plat_getDriveRoot('c') + "/host/|" + programFolder() + "|" + c.text + "|csv=true\n";
    }
    EXPECT_TRUE(XmlSplitter().layoutReport("C:\\host\\", "nlt-reports.xml", ",", false));
    expected += "nlt-reports.xml|" + plat_getDriveRoot('c') + "/host/|" + programFolder() + "|,|csv=false\n";
    // The recorder is read once, after all the calls, so the comparison also checks their order.
    EXPECT_EQ(splitterCalls(), expected);
}

TEST_F(HostReportSplitter, AThrowingSplitterAnswersOneWithTheExceptionTracedAndCleared)
{
    // "()V" is the JNI signature of a method without arguments or result. The failure is used up
    // by one call, as the last call of this test succeeds.
    recorderDo(recordingSplitter(), "failNextCall", "()V");
    int answer = 0;
    std::string trace = traceOf([&] { answer = xmlNltWriteReport("C:\\host\\", "nlt-reports.xml", false, ","); });
    EXPECT_EQ(answer, 1);
    EXPECT_NE(trace.find("java.lang.IllegalStateException: told to fail on nlt-reports.xml\nat\n"), std::string::npos)
        << trace;
    // A pending Java exception would make most further JNI calls invalid, so it must be gone
    // before the next report.
    EXPECT_FALSE(jvm_getEnv()->ExceptionCheck());
    EXPECT_EQ(splitterCalls(), "");
    EXPECT_EQ(xmlNltWriteReport("C:\\host\\", "nlt-reports.xml", false, ","), 0);
}

} // namespace
} // namespace kwbtest
