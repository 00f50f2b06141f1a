// What the Java virtual machine's source files share.
#pragma once

#include <jni.h>

#include <plat/core.h>

// One trace line of the machine and its callers, formatted like wsprintf.
// Until the in-memory trace is linked here, lines go to standard error.
void jvm_traceLine(LPCSTR format, ...);

// The settings ask for the machine's debug server ("JAVA_DEBUG").
bool jvm_debugOn();

// Binds java/lang/Throwable and java/lang/StackTraceElement with the methods
// that log an exception, once; true when bound. Never leaves an exception
// pending.
bool jni_bindThrowable(JNIEnv* env);
// Drops that binding with the machine it belongs to.
void jni_forgetThrowable(JNIEnv* env);
