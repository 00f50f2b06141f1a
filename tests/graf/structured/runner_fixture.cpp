/*
 * Gives the structured report tests their surroundings: Java classes that record how they are
 * called, clean options and queue around a test, and helpers for checks in child processes.
 * useRecordingLayouter starts the machine, defines the recording classes once per process and
 * keeps them in two global references. The functions that read a recording or hand out a class use
 * those references, so they need that call first. Checks that run in a child report through a
 * text, where an empty one means success.
 */
#include "runner_fixture.h"

#include <jvmti.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <plat/kernel.h>
#include <plat/root.h>

#include "graf/reportoptions.h"
#include "graf/reports.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/rdwrt.h"
#include "objs/undo.h"

namespace kwbtest {

namespace {

// Both stay null until the first useRecordingLayouter and then live as long as the process. They
// also mark that the classes are defined, which a class loader accepts just once per name.
jclass g_layouter = nullptr;
jclass g_splitter = nullptr;

// Turns the local reference of FindClass into a global one, which stays valid across tests. A
// failed lookup leaves a Java exception pending, and it is cleared because further JNI calls are
// not allowed while one is.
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
    // The characters belong to the JVM until they are released, so they are copied first.
    std::string result = chars;
    env->ReleaseStringUTFChars(text, chars);
    env->DeleteLocalRef(text);
    return result;
}

} // namespace

std::string hostFolder()
{
    return plat_getDriveRoot('c') + "/reports/";
}

void addJarToClassPath(const std::string& jar, bool first)
{
    // The tool environment is needed for this one call; the extended search path outlasts its
    // disposal.
    jvmtiEnv* tools = nullptr;
    ASSERT_EQ(jvm_getJvm()->GetEnv(reinterpret_cast<void**>(&tools), JVMTI_VERSION_1_2), JNI_OK);
    jvmtiError error =
        first ? tools->AddToBootstrapClassLoaderSearch(jar.c_str()) : tools->AddToSystemClassLoaderSearch(jar.c_str());
    EXPECT_EQ(error, JVMTI_ERROR_NONE) << jar;
    tools->DisposeEnvironment();
}

// The system's jar holds the real classes of these names, which the system
// class loader would find first: the recording ones are defined into it
// before anything loads the real ones.
void defineClassFromJar(const char* jar, const char* name)
{
    JNIEnv* env = jvm_getEnv();
    jclass jarFile = env->FindClass("java/util/jar/JarFile");
    jstring path = env->NewStringUTF(jar);
    jobject file = env->NewObject(jarFile, env->GetMethodID(jarFile, "<init>", "(Ljava/lang/String;)V"), path);
    // The name is in JNI form with slashes, which is also how a jar names its entries: a/b/C
    // becomes a/b/C.class.
    std::string entryName = std::string(name) + ".class";
    jstring entryText = env->NewStringUTF(entryName.c_str());
    jobject entry = env->CallObjectMethod(
        file, env->GetMethodID(jarFile, "getJarEntry", "(Ljava/lang/String;)Ljava/util/jar/JarEntry;"), entryText);
    jobject stream = env->CallObjectMethod(
        file, env->GetMethodID(jarFile, "getInputStream", "(Ljava/util/zip/ZipEntry;)Ljava/io/InputStream;"), entry);
    jclass inputStream = env->FindClass("java/io/InputStream");
    auto bytes =
        static_cast<jbyteArray>(env->CallObjectMethod(stream, env->GetMethodID(inputStream, "readAllBytes", "()[B")));
    ASSERT_FALSE(env->ExceptionCheck()) << name;
    env->CallVoidMethod(file, env->GetMethodID(jarFile, "close", "()V"));
    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    jobject loader = env->CallStaticObjectMethod(
        loaderClass, env->GetStaticMethodID(loaderClass, "getSystemClassLoader", "()Ljava/lang/ClassLoader;"));
    jbyte* data = env->GetByteArrayElements(bytes, nullptr);
    // Defining the class with the system class loader binds the name there, so later lookups
    // through that loader get this class.
    jclass defined = env->DefineClass(name, loader, data, env->GetArrayLength(bytes));
    // The bytes were only read, so JNI_ABORT frees the buffer without copying it back.
    env->ReleaseByteArrayElements(bytes, data, JNI_ABORT);
    EXPECT_NE(defined, nullptr) << name;
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        env->ExceptionClear();
    }
    // Native code that does not return to Java keeps its local references until they are deleted.
    for (jobject local :
         {static_cast<jobject>(jarFile), static_cast<jobject>(path), file, static_cast<jobject>(entryText), entry,
          stream, static_cast<jobject>(inputStream), static_cast<jobject>(bytes), static_cast<jobject>(loaderClass),
          loader, static_cast<jobject>(defined)})
        env->DeleteLocalRef(local);
}

void useRecordingLayouter()
{
    ASSERT_TRUE(jvm_invoke());
    if (!g_layouter) {
        addJarToClassPath(KWB_LAYOUTER_JAR);
        // Both definitions must precede globalClass, whose FindClass would otherwise load the
        // classes of the system's jar.
        defineClassFromJar(KWB_LAYOUTER_JAR, "com/corvell/qav/xml/ReportLayouter");
        defineClassFromJar(KWB_LAYOUTER_JAR, "com/corvell/qav/xml/XmlSplitter");
        g_layouter = globalClass("com/corvell/qav/xml/ReportLayouter");
        g_splitter = globalClass("com/corvell/qav/xml/XmlSplitter");
    }
    ASSERT_NE(g_layouter, nullptr);
    ASSERT_NE(g_splitter, nullptr);
    // The recording lives in static state of the Java classes, so calls of an earlier test would
    // show up in the next one.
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
    // Keeps the trailing slash: /a/bin/tests gives /a/bin/. Without a slash, npos + 1 wraps to 0
    // and the result is empty.
    return path.substr(0, path.find_last_of('/') + 1);
}

std::string pythonOutput(const std::string& script, const std::string& args)
{
    // The script lies beside the report folder but is reached through it, so that folder must
    // exist.
    const std::string path = hostFolder() + "../check.py";
    // The temporary stream closes at the end of this statement, so the script is complete before
    // python3 reads it.
    std::ofstream(path, std::ios::binary) << script;
    // The shell splits the arguments, so a caller quotes a separator such as a semicolon.
    const std::string command = "python3 " + path + " " + args;
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    // An int keeps EOF apart from the byte 0xFF. Without a pipe the output stays empty.
    for (int c; pipe && (c = fgetc(pipe)) != EOF;)
        output += static_cast<char>(c);
    if (pipe)
        pclose(pipe);
    return output;
}

std::string expectLine(const std::string& what, const std::string& found, const std::string& expected)
{
    // Answers can be joined, as a mismatch ends its own line: rows, 2 and 3 give "rows: [2],
    // expected [3]".
    return found == expected ? "" : what + ": [" + found + "], expected [" + expected + "]\n";
}

void expectInChild(const std::function<std::string()>& check)
{
    // The empty pattern accepts whatever the child prints, so the exit code alone decides; the
    // printed complaint is there for the failure message.
    EXPECT_EXIT(
        {
            std::filesystem::create_directories(hostFolder());
            const std::string complaint = check();
            std::fprintf(stderr, "%s", complaint.c_str());
            std::exit(complaint.empty() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

std::string loadSampleFile()
{
    op_allocPools();
    undo_initUOW();
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    rdwrt_init();
    setKWBMode(KWBMODE_STANDALONE);
    OFSTRUCT info;
    HFILE file = OpenFile(KWB_SAMPLE_FILE, &info, OF_READ);
    if (file == HFILE_ERROR)
        return "the sample does not open\n";
    uint32_t bytes = 0;
    const BOOL read = rdwrt_readFile(file, "sample.kwb", &bytes);
    // Closed before the result is looked at, so a failed read does not leave the file open.
    _lclose(file);
    return read ? "" : "the sample does not read\n";
}

void ReportRunnerTest::SetUp()
{
    JvmTest::SetUp();
    // Reset comes before create, so options changed by an earlier test do not carry over.
    reportOptions_resetForTest();
    reportOptions_createForTest();
    reports_resetForTest();
    useRecordingLayouter();
}

void ReportRunnerTest::TearDown()
{
    // Deletes reports that a test queued but did not lay out.
    freeReportBatch();
    reportOptions_resetForTest();
    reports_resetForTest();
}

void ReportRunnerChildTest::SetUp()
{
    DeathTestRootTest::SetUp();
    // The machine is not started here: each test does that inside its child.
    startObjs();
    checkLeaksBeforeTheMachine();
    reportOptions_createForTest();
}

void ReportRunnerChildTest::TearDown()
{
    reportOptions_resetForTest();
    DeathTestRootTest::TearDown();
}

// The name is kept as a pointer, so it must outlive the generator; the tests pass literals.
FixedTreeGenerator::FixedTreeGenerator(ReportLimiter* limiter, const char* reportName, int count)
    : ReportGenerator(limiter), reportName_(reportName), count_(count)
{
}

void FixedTreeGenerator::generate()
{
    result->reportName = reportName_;
    auto* root = new ReportNode(std::string(reportName_) + "-report", "");
    // A count of 2 gives the items 1 and 2, a count of 0 leaves the root alone.
    for (int i = 1; i <= count_; ++i)
        root->addChild("item", "item " + std::to_string(i), false)->addAttribute("n", std::to_string(i).c_str());
    result->root = root;
    // This is the number that runReport answers to its caller.
    result->objectCount = count_;
}

} // namespace kwbtest
