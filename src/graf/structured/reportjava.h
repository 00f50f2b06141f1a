// What the layouter and the splitter share of their calls into Java: the
// machine made sure of, static methods bound once per process, strings
// made from the system's texts and the local references released.
#pragma once

#include <jni.h>

#include <string>

// A static method of a class of the system's jar, bound on first use and
// kept for the life of the process.
struct ReportJavaMethod {
    const char* className;
    const char* name;
    const char* signature;
    jclass cls = nullptr;
    jmethodID method = nullptr;
};

// The machine's environment, once the machine exists, the call comes on its
// thread and each method is bound; anything else is an internal failure.
JNIEnv* reportJava_prepare(ReportJavaMethod* first, ReportJavaMethod* second = nullptr);

// A Java string of the text through the single-byte table; a pending Java
// exception is cleared afterwards (the string is then null).
jstring reportJava_string(JNIEnv* env, const std::string& text);
// The host path of a folder in the system's form ("C:\reports\"); a path
// the platform refuses is passed on as given, for Java to fail on.
std::string reportJava_hostFolder(const char* folder);
// The running program's folder with its separator; a path that cannot be
// had, or holds no separator, is an internal failure.
std::string reportJava_programFolder();
