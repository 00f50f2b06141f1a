#include "runner_fixture.h"

#include <jvmti.h>

#include <plat/kernel.h>

#include "graf/reportoptions.h"
#include "graf/reports.h"

namespace kwbtest {

namespace {

jclass g_layouter = nullptr;
jclass g_splitter = nullptr;

jclass globalClass(const char* name)
{
    JNIEnv* env = jvm_getEnv();
    jclass local = env->FindClass(name);
    EXPECT_NE(local, nullptr) << name;
    if (!local) {
        env->ExceptionClear();
        return nullptr;
    }
    jclass global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return global;
}

std::string callText(jclass cls, const char* method)
{
    JNIEnv* env = jvm_getEnv();
    jmethodID id = env->GetStaticMethodID(cls, method, "()Ljava/lang/String;");
    auto text = static_cast<jstring>(env->CallStaticObjectMethod(cls, id));
    EXPECT_FALSE(env->ExceptionCheck());
    const char* chars = env->GetStringUTFChars(text, nullptr);
    std::string result = chars;
    env->ReleaseStringUTFChars(text, chars);
    env->DeleteLocalRef(text);
    return result;
}

} // namespace

void addJarToClassPath(const std::string& jar, bool first)
{
    jvmtiEnv* tools = nullptr;
    ASSERT_EQ(jvm_getJvm()->GetEnv(reinterpret_cast<void**>(&tools), JVMTI_VERSION_1_2), JNI_OK);
    jvmtiError error =
        first ? tools->AddToBootstrapClassLoaderSearch(jar.c_str()) : tools->AddToSystemClassLoaderSearch(jar.c_str());
    EXPECT_EQ(error, JVMTI_ERROR_NONE) << jar;
    tools->DisposeEnvironment();
}

void useRecordingLayouter()
{
    ASSERT_TRUE(jvm_invoke());
    if (!g_layouter) {
        addJarToClassPath(KWB_LAYOUTER_JAR);
        g_layouter = globalClass("com/corvell/qav/xml/ReportLayouter");
        g_splitter = globalClass("com/corvell/qav/xml/XmlSplitter");
    }
    ASSERT_NE(g_layouter, nullptr);
    ASSERT_NE(g_splitter, nullptr);
    recorderDo(g_layouter, "reset", "()V");
    recorderDo(g_splitter, "reset", "()V");
}

std::string layouterCalls()
{
    return callText(g_layouter, "calls");
}

std::string splitterCalls()
{
    return callText(g_splitter, "calls");
}

jclass recordingLayouter()
{
    return g_layouter;
}

jclass recordingSplitter()
{
    return g_splitter;
}

jmethodID staticMethodOf(jclass cls, const char* method, const char* signature)
{
    jmethodID id = jvm_getEnv()->GetStaticMethodID(cls, method, signature);
    EXPECT_NE(id, nullptr) << method;
    return id;
}

std::string programFolder()
{
    char file[4096];
    DWORD length = GetModuleFileName(nullptr, file, sizeof file);
    std::string path(file, length);
    return path.substr(0, path.find_last_of('/') + 1);
}

void ReportRunnerTest::SetUp()
{
    JvmTest::SetUp();
    reportOptions_resetForTest();
    reportOptions_createForTest();
    reports_resetForTest();
    useRecordingLayouter();
}

void ReportRunnerTest::TearDown()
{
    freeReportBatch();
    reportOptions_resetForTest();
    reports_resetForTest();
}

void ReportRunnerChildTest::SetUp()
{
    DeathTestRootTest::SetUp();
    startObjs();
    checkLeaksBeforeTheMachine();
    reportOptions_createForTest();
}

void ReportRunnerChildTest::TearDown()
{
    reportOptions_resetForTest();
    DeathTestRootTest::TearDown();
}

FixedTreeGenerator::FixedTreeGenerator(ReportLimiter* limiter, const char* reportName, int count)
    : ReportGenerator(limiter), reportName_(reportName), count_(count)
{
}

void FixedTreeGenerator::generate()
{
    result->reportName = reportName_;
    auto* root = new ReportNode(std::string(reportName_) + "-report", "");
    for (int i = 1; i <= count_; ++i)
        root->addChild("item", "item " + std::to_string(i), false)->addAttribute("n", std::to_string(i).c_str());
    result->root = root;
    result->objectCount = count_;
}

} // namespace kwbtest
