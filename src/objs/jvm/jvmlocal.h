// What the Java virtual machine's source files share.
#pragma once

#include <jni.h>

#include <plat/core.h>

#include "objs/imt.h"

// One trace line of the machine and its callers, formatted like wsprintf,
// to the in-memory trace under the machine's trace number.
constexpr int32_t JVM_TRACE_NUMBER = 90000;
#define JVM_TRACE(...) obuTrace(JVM_TRACE_NUMBER, __FILE__, __LINE__, __VA_ARGS__)

// The settings ask for the machine's debug server ("JAVA_DEBUG").
bool jvm_debugOn();

// Binds java/lang/Throwable and java/lang/StackTraceElement with the methods
// that log an exception, once; true when bound. Never leaves an exception
// pending.
bool jni_bindThrowable(JNIEnv* env);
// Drops that binding with the machine it belongs to.
void jni_forgetThrowable(JNIEnv* env);
