// The one Java virtual machine of the process: found and created on first
// need, used only from the thread that created it, with small helpers to
// bind classes and methods and to log Java exceptions.
//
// The JVM library is the settings value "JVM_LIBRARY" of the program's
// section (a path of libjvm.so) when given, else "lib/server/libjvm.so" of
// the first runtime that has it of: JAVA_HOME, Debian's default runtime and
// the runtimes installed under /usr/lib/jvm. The machine gets qavjava.jar
// and the library path from this library's folder, the heap limit from
// "MAX_JVM_HEAP" (default "64m") and, when "JAVA_DEBUG" is on, a debug
// server on the loopback port 8000.
#pragma once

#include <jni.h>

#include <string>
#include <vector>

#include <plat/core.h>

// The file the machine is loaded from, chosen as above.
std::string jvm_libraryPath();
// The options given to the machine, in their order.
std::vector<std::string> jvm_options();

// Creates the machine when there is none yet; true when it exists afterwards.
// A JVM library that cannot be loaded or has no JNI_CreateJavaVM, and a
// bridge library that the machine cannot load, are internal failures.
bool jvm_invoke();
// The environment of the creating thread and the machine; null before
// creation (neither creates it).
JNIEnv* jvm_getEnv();
JavaVM* jvm_getJvm();
// The calling thread is the one that created the machine.
bool jvm_checkThread();
// Destroys the machine when there is one and forgets it.
void jvm_destroy();
// Lets go of the JVM library while no machine exists, so that the next
// jvm_invoke looks for it again, as a new process does (tests).
void jvm_forgetLibrary();

// A local reference released when it goes out of scope, so that the calls
// of the creating thread, which never returns to Java, do not pile them up.
template <typename T> class JniLocal {
public:
    JniLocal(JNIEnv* env, T ref) : env_(env), ref_(ref) {}
    ~JniLocal()
    {
        if (ref_)
            env_->DeleteLocalRef(ref_);
    }
    JniLocal(const JniLocal&) = delete;
    JniLocal& operator=(const JniLocal&) = delete;
    T get() const { return ref_; }

private:
    JNIEnv* env_;
    T ref_;
};

// Binding with a cache of the caller's: when *cls (*method) is still null,
// looks it up and stores it; true when it is known. A class is kept as a
// global reference. A failed lookup leaves no Java exception pending.
bool jni_findClass(const char* name, jclass* cls);
bool jni_getMethodID(jclass cls, const char* name, const char* signature, jmethodID* method);
bool jni_getStaticMethodID(jclass cls, const char* name, const char* signature, jmethodID* method);
// True when a Java exception is pending: it is cleared and written to the
// trace with its stack.
bool jni_isExceptionRaised();
// A new Java string of a single-byte text, through the code-page table
// (objs/cp1252.h), never the machine's UTF-8 form; null with the machine's
// exception pending when it could not be made.
jstring jni_newString(JNIEnv* env, const std::string& text);
