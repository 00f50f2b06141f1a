// The machine itself: loading the JVM library, creating the machine and
// having it load the bridge library.
#include "objs/jvm.h"

#include <plat/kernel.h>
#include <plat/msgbox.h>

#include "jvmlocal.h"
#include "objs/fatal.h"
#include "objsbox.h"

namespace {

// The signature under which JNI_CreateJavaVM is called after it has been looked up by name.
typedef jint(JNICALL* CreateJavaVMProc)(JavaVM** jvm, void** env, void* args);

constexpr char JAVA_DEBUG_TEXT[] = "KWB is running in JAVA_DEBUG mode.\n"
                                   "The Java Virtual Machine is going to be launched.\n"
                                   "After pressing OK, start the remote Java debugger to connect to port 8000.\n"
                                   "Execution of KWB will block in the meantime.";

// `library` and `create` are set together by loadLibrary and outlast the machine until
// jvm_forgetLibrary. `jvm`, `env` and `thread` are set together by jvm_invoke and cleared by
// jvm_destroy.
struct Jvm {
    HMODULE library;
    CreateJavaVMProc create;
    JavaVM* jvm;
    JNIEnv* env;
    DWORD thread;
};

Jvm g_jvm;

// Loads the JVM library on first need; it stays loaded for the process.
void loadLibrary()
{
    if (g_jvm.create)
        return;
    std::string path = jvm_libraryPath();
    JVM_TRACE("Path of JVM DLL: %s", path.c_str());
    HMODULE library = LoadLibrary(path.c_str());
    if (!library) {
        // Read before the first trace line, because calls made in between could replace the error
        // code.
        DWORD error = GetLastError();
        JVM_TRACE("Failed to load JVM DLL.");
        JVM_TRACE("GetLastError: %d", static_cast<int>(error));
        char message[256];
        DWORD n = FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, message,
                                sizeof message, nullptr);
        // System messages end in a line break, which would split the trace line: "Not found.\r\n"
        // goes from 12 characters to 10. When no text was found, n is 0 and the buffer is not
        // read.
        while (n > 0 && (message[n - 1] == '\r' || message[n - 1] == '\n'))
            message[--n] = '\0';
        if (n > 0)
            JVM_TRACE("message: %s", message);
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
    JVM_TRACE("Successfully loaded JVM DLL.");
    FARPROC create = GetProcAddress(library, "JNI_CreateJavaVM");
    JVM_TRACE("Address of JNI_CreateJavaVM in JVM DLL: 0x%p", reinterpret_cast<void*>(create));
    if (!create) {
        FreeLibrary(library);
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
    // The globals are written only once both the library and its entry point are there, so
    // `create` being set means that both are usable.
    g_jvm.library = library;
    g_jvm.create = reinterpret_cast<CreateJavaVMProc>(create);
}

// The Java side loads qavjni, which its classes call back into.
void loadBridgeLibrary()
{
    jclass loader = nullptr;
    jmethodID load = nullptr;
    LOCALASSERT(jni_findClass("com/corvell/qav/util/LibraryLoader", &loader) &&
                jni_getStaticMethodID(loader, "loadLibrary", "()Z", &load));
    jboolean answer = g_jvm.env->CallStaticBooleanMethod(loader, load);
    // The exception is asked for first, because the answer of a call that threw means nothing.
    // Asking also logs and clears it before the next JNI work.
    bool loaded = !jni_isExceptionRaised() && answer;
    g_jvm.env->DeleteGlobalRef(loader);
    JVM_TRACE(loaded ? "JVM successfully loaded qavjni.dll." : "JVM failed to load qavjni.dll.");
    LOCALASSERT(loaded);
}

} // namespace

// Starts the machine once; later calls return true at once. When creation fails nothing but the
// loaded library is kept, so a later call reads the options and tries again.
bool jvm_invoke()
{
    if (g_jvm.jvm)
        return true;
    loadLibrary();
    JVM_TRACE("JVM is not yet started.");
    std::vector<std::string> options = jvm_options();
    JVM_TRACE("Start JVM with the following options:");
    std::vector<JavaVMOption> vmOptions(options.size());
    for (size_t i = 0; i < options.size(); ++i) {
        JVM_TRACE("  %d: %s", static_cast<int>(i), options[i].c_str());
        // The machine's options point into these strings, so `options` must stay alive and
        // unchanged until the create call has returned.
        vmOptions[i].optionString = options[i].data();
        vmOptions[i].extraInfo = nullptr;
    }
    // Shown before the machine is created, since the text tells the user to attach the debugger
    // after pressing OK and that KWB blocks meanwhile.
    if (jvm_debugOn()) {
        MessageBeep(MB_ICONWARNING);
        objsbox_warn(nullptr, JAVA_DEBUG_TEXT);
    }
    JavaVMInitArgs args;
    args.version = JNI_VERSION_1_4;
    args.nOptions = static_cast<jint>(vmOptions.size());
    args.options = vmOptions.data();
    // Options starting with -X that this machine does not know are skipped instead of making the
    // start fail.
    args.ignoreUnrecognized = JNI_TRUE;
    JavaVM* jvm = nullptr;
    JNIEnv* env = nullptr;
    jint result = g_jvm.create(&jvm, reinterpret_cast<void**>(&env), &args);
    if (result != JNI_OK) {
        JVM_TRACE("Failed to create the JVM, return code %d.", static_cast<int>(result));
        return false;
    }
    JVM_TRACE("JVM successfully created.");
    // Stored before the two steps below, because jni_findClass and its fellows fetch the
    // environment through jvm_getEnv.
    g_jvm.jvm = jvm;
    g_jvm.env = env;
    g_jvm.thread = GetCurrentThreadId();
    LOCALASSERT(jni_bindThrowable(env));
    loadBridgeLibrary();
    return true;
}

JNIEnv* jvm_getEnv()
{
    return g_jvm.env;
}

JavaVM* jvm_getJvm()
{
    return g_jvm.jvm;
}

// True only on the thread that created the machine, where the stored environment may be used.
// Without a machine it is false on any thread.
bool jvm_checkThread()
{
    return g_jvm.jvm && GetCurrentThreadId() == g_jvm.thread;
}

void jvm_destroy()
{
    if (!g_jvm.jvm)
        return;
    // The global references are deleted through the environment, so this has to come before the
    // machine is destroyed.
    jni_forgetThrowable(g_jvm.env);
    g_jvm.jvm->DestroyJavaVM();
    g_jvm.jvm = nullptr;
    g_jvm.env = nullptr;
    g_jvm.thread = 0;
}

void jvm_forgetLibrary()
{
    // The machine runs on the library's code, so jvm_destroy has to come first. Without a loaded
    // library the rest just clears two null pointers again.
    LOCALASSERT(!g_jvm.jvm);
    if (g_jvm.library)
        FreeLibrary(g_jvm.library);
    g_jvm.library = nullptr;
    g_jvm.create = nullptr;
}
