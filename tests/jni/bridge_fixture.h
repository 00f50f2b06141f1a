// The Java bridge under test: the real machine, the bridge library it
// loaded, and the probe class of the test jar that calls the natives as the
// report layouter does. Each test runs inside one handle scope, as inside one
// layout call.
#pragma once

#include <jni.h>

#include <string>
#include <vector>

#include "jvm_fixture.h"

namespace kwbtest {

class BridgeTest : public JvmTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A Java string of UTF-8 or UTF-16 text, released after the test.
    jstring java(const std::string& utf8);
    jstring java16(const std::u16string& text);

    // Calls the probe's static method; a String result comes back as UTF-8
    // ("<null>" for null). A Java exception left pending fails the test.
    template <typename... Args> std::string text(const char* method, const char* signature, Args... args)
    {
        jobject result = env()->CallStaticObjectMethod(probe(), methodOf(method, signature), args...);
        return textOf(static_cast<jstring>(result));
    }
    template <typename... Args> jlong number(const char* method, const char* signature, Args... args)
    {
        jlong result = env()->CallStaticLongMethod(probe(), methodOf(method, signature), args...);
        expectNoException();
        return result;
    }
    template <typename... Args> void call(const char* method, const char* signature, Args... args)
    {
        env()->CallStaticVoidMethod(probe(), methodOf(method, signature), args...);
        expectNoException();
    }

    static JNIEnv* env() { return jvm_getEnv(); }

private:
    jclass probe();
    jmethodID methodOf(const char* method, const char* signature);
    std::string textOf(jstring result);
    void expectNoException();

    std::vector<jobject> strings_;
};

// What a file holds.
std::string fileText(const std::string& path);

} // namespace kwbtest
