// A stand-in JVM library for the tests of how the machine is started: its
// JNI_CreateJavaVM keeps what it was given, writes "fakejvm: created" to
// standard error and fails with JNI_ERR.
#pragma once

#include <jni.h>

struct FakeJvmCall {
    int calls;
    jint version;
    jboolean ignoreUnrecognized;
    // The options, each followed by "\n".
    const char* options;
};

// What the last call was given; exported as "fakejvm_lastCall".
typedef const FakeJvmCall* (*FakeJvmLastCallProc)();
