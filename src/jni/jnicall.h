// How every native runs: counted in the call log, and with no C++ exception
// ever unwinding into the machine's frames. An internal failure ends the
// program through LocalAssertFail; where a test's hook turns that into an
// exception instead, the Java caller gets java.lang.IllegalStateException
// with the failure's text and the native's neutral result (null, 0, false).
#pragma once

#include <jni.h>

#include <cstdint>
#include <type_traits>

enum JniNative {
    NATIVE_NODE_GETNAME,
    NATIVE_NODE_GETVALUE,
    NATIVE_NODE_ISLEAF,
    NATIVE_NODE_GETNUMBEROFCHILDREN,
    NATIVE_NODE_GETCHILD,
    NATIVE_NODE_GETNUMBEROFATTRIBUTES,
    NATIVE_NODE_GETATTRIBUTENAME,
    NATIVE_NODE_GETATTRIBUTEVALUE,
    NATIVE_IMT_TRACE,
    NATIVE_IMT_WRITE,
    NATIVE_IMT_WRITEONCONDITION,
    NATIVE_IMT_SETLIM,
    NATIVE_IMT_HDUMP,
    NATIVE_IMT_TIMERSTART,
    NATIVE_IMT_ELAPSED,
    NATIVE_PROFILE_READPROFILESTRING,
    NATIVE_PROFILE_WRITEPROFILESTRING,
    NATIVE_PROFILE_READPROFILESECTIONS,
    NATIVE_PROFILE_READPROFILEKEYS,
    NATIVE_COUNT
};

// The call log: how often each native ran since the log was cleared, by its
// Java name ("ReportNodeProxy.getName"); -1 for a name that is no native.
extern "C" int64_t qavjni_callCount(const char* native);
extern "C" void qavjni_clearCallLog();

void jnicall_count(JniNative native);
// Called inside a catch handler: throws the Java exception for what was
// caught. Throws nothing itself.
void jnicall_fail(JNIEnv* env) noexcept;

template <typename Body> auto jnicall_run(JNIEnv* env, JniNative native, Body body) -> decltype(body())
{
    using Result = decltype(body());
    jnicall_count(native);
    try {
        return body();
    } catch (...) {
        jnicall_fail(env);
    }
    if constexpr (!std::is_void_v<Result>)
        return Result{};
}
