/*
 * Keeps a call counter for each native and turns a C++ exception caught at the JNI boundary into a
 * pending Java exception. The counters and the name table are both indexed by JniNative, so a
 * lookup by Java name finds the counter that jnicall_count raised. jnicall_run counts before it
 * runs the body, so a call that fails is counted too.
 */
#include "jnicall.h"

#include <cstring>
#include <exception>
#include <string>

#include "jnitext.h"
#include "objs/fatal.h"

namespace {

// The order must follow JniNative entry for entry; a name out of place would report another
// native's count.
constexpr const char* kNativeNames[NATIVE_COUNT] = {
    "ReportNodeProxy.getName",
    "ReportNodeProxy.getValue",
    "ReportNodeProxy.isLeaf",
    "ReportNodeProxy.getNumberOfChildren",
    "ReportNodeProxy.getChild",
    "ReportNodeProxy.getNumberOfAttributes",
    "ReportNodeProxy.getAttributeName",
    "ReportNodeProxy.getAttributeValue",
    "IMT.trace",
    "IMT.write",
    "IMT.writeOnCondition",
    "IMT.setlim",
    "IMT.hdump",
    "IMT.timerstart",
    "IMT.elapsed",
    "Profile.readProfileString",
    "Profile.writeProfileString",
    "Profile.readProfileSections",
    "Profile.readProfileKeys",
};

int64_t g_callLog[NATIVE_COUNT];

} // namespace

int64_t qavjni_callCount(const char* native)
{
    for (int i = 0; i < NATIVE_COUNT; ++i) {
        if (std::strcmp(kNativeNames[i], native) == 0)
            return g_callLog[i];
    }
    return -1;
}

void qavjni_clearCallLog()
{
    for (int64_t& count : g_callLog)
        count = 0;
}

void jnicall_count(JniNative native)
{
    ++g_callLog[native];
}

void jnicall_fail(JNIEnv* env) noexcept
{
    char text[600] = "internal failure ";
    try {
        // Rethrows the exception being handled so that its type picks the text below.
        throw;
    } catch (const std::exception& e) {
        // The prefix takes 17 characters, so at most 582 characters of the failure's text are
        // added and the terminator still fits.
        std::strncat(text, e.what(), sizeof text - std::strlen(text) - 1);
    } catch (...) {
        std::strncat(text, objs_lastInternalFailure(), sizeof text - std::strlen(text) - 1);
    }
    // The failure replaces whatever the machine had pending. The message is
    // made as every other text is, not from the machine's UTF-8 form.
    env->ExceptionClear();
    // Each step runs only if the one before succeeded; a failed one leaves its own Java exception
    // pending instead.
    jclass illegalState = env->FindClass("java/lang/IllegalStateException");
    jmethodID create = illegalState ? env->GetMethodID(illegalState, "<init>", "(Ljava/lang/String;)V") : nullptr;
    jstring message = create ? jnitext_newString(env, text) : nullptr;
    jobject thrown = message ? env->NewObject(illegalState, create, message) : nullptr;
    if (thrown)
        env->Throw(static_cast<jthrowable>(thrown));
    for (jobject ref : {static_cast<jobject>(illegalState), static_cast<jobject>(message), thrown}) {
        if (ref)
            env->DeleteLocalRef(ref);
    }
}
