/*
 * Runs each test against one Java machine and one probe class that both stay for the whole
 * process, while the call log, the handle scope and the strings start afresh. Set-up starts the
 * machine before it loads the probe, and tear-down closes the scope before it drops the strings.
 * Calls from a test find a static probe method by name and signature, and then check for a pending
 * exception before the result is used.
 */
#include "bridge_fixture.h"

#include <fstream>
#include <iterator>

#include "helpers/probe_class.h"
#include "jnicall.h"
#include "objs/handles.h"

namespace kwbtest {

namespace {

// The probe class, loaded once for the process.
jclass g_probe = nullptr;

} // namespace

void BridgeTest::SetUp()
{
    JvmTest::SetUp();
    ASSERT_TRUE(jvm_invoke());
    if (!g_probe)
        g_probe = probe_loadClass(env(), KWB_PROBE_JAR);
    ASSERT_NE(g_probe, nullptr);
    qavjni_clearCallLog();
    objs_handleScopeOpen();
}

void BridgeTest::TearDown()
{
    objs_handleScopeClose();
    // The test is not itself called from Java, so no returning native frame would release these
    // local references.
    for (jobject ref : strings_)
        env()->DeleteLocalRef(ref);
    strings_.clear();
    JvmTest::TearDown();
}

jstring BridgeTest::java(const std::string& utf8)
{
    jstring s = env()->NewStringUTF(utf8.c_str());
    strings_.push_back(s);
    return s;
}

jstring BridgeTest::java16(const std::u16string& text)
{
    // UTF-16 goes in as it is, without the conversion that the UTF-8 form needs.
    jstring s = env()->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
    strings_.push_back(s);
    return s;
}

jclass BridgeTest::probe()
{
    return g_probe;
}

jmethodID BridgeTest::methodOf(const char* method, const char* signature)
{
    jmethodID id = env()->GetStaticMethodID(g_probe, method, signature);
    EXPECT_NE(id, nullptr) << method << signature;
    return id;
}

void BridgeTest::expectNoException()
{
    if (!env()->ExceptionCheck())
        return;
    // The description needs the exception still pending, so clearing comes second. Left pending,
    // it would disturb the JNI calls that follow.
    env()->ExceptionDescribe();
    env()->ExceptionClear();
    ADD_FAILURE() << "a Java exception reached the test";
}

std::string BridgeTest::textOf(jstring result)
{
    expectNoException();
    if (!result)
        return "<null>";
    const char* chars = env()->GetStringUTFChars(result, nullptr);
    // The text is copied here because the characters are gone after the release.
    std::string text = chars;
    env()->ReleaseStringUTFChars(result, chars);
    env()->DeleteLocalRef(result);
    return text;
}

std::string fileText(const std::string& path)
{
    // Binary mode keeps each \r\n as two bytes. A file that cannot be opened reads as an empty
    // string.
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace kwbtest
