// Binding Java classes and methods, and logging Java exceptions.
#include "objs/jvm.h"

#include <vector>

#include "jvmlocal.h"
#include "objs/cp1252.h"
#include "objs/fatal.h"

namespace {

// The longest part of one stack frame's text that is logged, in bytes. The exception's own text is
// passed on uncut.
constexpr jsize MAX_FRAME_TEXT = 1023;

// The two classes are held as global references, because a method ID stays good only while its
// class stays loaded. The IDs and references belong to one machine, so they have to be dropped
// before that machine ends.
struct ThrowableBinding {
    jclass throwable;
    jmethodID toString;
    jmethodID getStackTrace;
    jclass element;
    jmethodID elementToString;
    bool bound;
};

ThrowableBinding g_throwable;

// The environment comes from the thread that created the machine and is valid on that thread
// alone, so what goes through here has to run there, after jvm_invoke has stored it.
JNIEnv* requireEnv()
{
    JNIEnv* env = jvm_getEnv();
    LOCALASSERT(env != nullptr);
    return env;
}

// A global reference to the class, or null with no exception pending.
jclass globalClass(JNIEnv* env, const char* name)
{
    JniLocal<jclass> local(env, env->FindClass(name));
    if (!local.get()) {
        env->ExceptionClear();
        return nullptr;
    }
    return static_cast<jclass>(env->NewGlobalRef(local.get()));
}

// The text of a Java call's string result, or false when the call threw.
bool textOf(JNIEnv* env, jobject object, jmethodID toString, std::string& text)
{
    JniLocal<jstring> string(env, static_cast<jstring>(env->CallObjectMethod(object, toString)));
    // A call that threw and a toString that returned a null string both end here. The exception is
    // left pending for jni_isExceptionRaised to clear once the logging is over.
    if (env->ExceptionCheck() || !string.get())
        return false;
    const char* chars = env->GetStringUTFChars(string.get(), nullptr);
    if (!chars)
        return false;
    text = chars;
    env->ReleaseStringUTFChars(string.get(), chars);
    return true;
}

// The exception's text, then "at" and one line per frame of its stack. A
// call that throws ends the logging.
void logThrowable(JNIEnv* env, jthrowable thrown)
{
    std::string text;
    if (!textOf(env, thrown, g_throwable.toString, text))
        return;
    // The text goes through "%s" because an exception's message may itself contain percent signs.
    imt_printf("%s", text.c_str());
    JniLocal<jobjectArray> stack(env,
                                 static_cast<jobjectArray>(env->CallObjectMethod(thrown, g_throwable.getStackTrace)));
    if (env->ExceptionCheck() || !stack.get())
        return;
    jsize frames = env->GetArrayLength(stack.get());
    for (jsize i = 0; i < frames; ++i) {
        JniLocal<jobject> frame(env, env->GetObjectArrayElement(stack.get(), i));
        if (env->ExceptionCheck() || !textOf(env, frame.get(), g_throwable.elementToString, text))
            return;
        // Written once the first frame's text is in hand, so an exception with an empty stack logs
        // no lone "at".
        if (i == 0)
            imt_printf("at");
        imt_printf("        %s", text.substr(0, MAX_FRAME_TEXT).c_str());
    }
}

// The caller's variable serves as the cache: it must start out null, a bound ID is returned
// without a lookup, and a failed lookup leaves it null so that a later call tries again.
bool bindMethod(jclass cls, const char* name, const char* signature, jmethodID* method, bool isStatic)
{
    JNIEnv* env = requireEnv();
    if (*method)
        return true;
    const char* kind = isStatic ? "static method" : "method";
    *method = isStatic ? env->GetStaticMethodID(cls, name, signature) : env->GetMethodID(cls, name, signature);
    if (!*method) {
        JVM_TRACE("Failed to identify %s %s %s", kind, name, signature);
        // The failed lookup has left a Java exception pending. This call logs and clears it, and
        // its answer is not needed.
        jni_isExceptionRaised();
        return false;
    }
    JVM_TRACE("Identified %s %s %s", kind, name, signature);
    return true;
}

} // namespace

// Builds the binding in a local copy and sets `bound` only when the three method IDs were found. A
// failed attempt leaves the global empty, so the next call starts over.
bool jni_bindThrowable(JNIEnv* env)
{
    if (g_throwable.bound)
        return true;
    ThrowableBinding b{};
    b.throwable = globalClass(env, "java/lang/Throwable");
    b.element = globalClass(env, "java/lang/StackTraceElement");
    if (b.throwable && b.element) {
        b.toString = env->GetMethodID(b.throwable, "toString", "()Ljava/lang/String;");
        b.getStackTrace = env->GetMethodID(b.throwable, "getStackTrace", "()[Ljava/lang/StackTraceElement;");
        b.elementToString = env->GetMethodID(b.element, "toString", "()Ljava/lang/String;");
    }
    b.bound = b.toString && b.getStackTrace && b.elementToString;
    if (!b.bound) {
        env->ExceptionClear();
        // The incomplete binding is stored for a moment so that jni_forgetThrowable can delete
        // whichever of the two global references was made.
        g_throwable = b;
        jni_forgetThrowable(env);
        return false;
    }
    g_throwable = b;
    return true;
}

void jni_forgetThrowable(JNIEnv* env)
{
    if (g_throwable.throwable)
        env->DeleteGlobalRef(g_throwable.throwable);
    if (g_throwable.element)
        env->DeleteGlobalRef(g_throwable.element);
    // Clearing the record also resets `bound`, so the next exception or the next machine binds
    // afresh.
    g_throwable = ThrowableBinding{};
}

// The class is handed out as a global reference, which outlives the local one. The caller owns it
// and has to delete it, as loadBridgeLibrary does. As with methods, `*cls` must start out null,
// and a class already there is kept.
bool jni_findClass(const char* name, jclass* cls)
{
    JNIEnv* env = requireEnv();
    if (*cls)
        return true;
    JniLocal<jclass> local(env, env->FindClass(name));
    if (!local.get()) {
        JVM_TRACE("Failed to identify class %s", name);
        jni_isExceptionRaised();
        return false;
    }
    *cls = static_cast<jclass>(env->NewGlobalRef(local.get()));
    JVM_TRACE("Identified class %s", name);
    return true;
}

bool jni_getMethodID(jclass cls, const char* name, const char* signature, jmethodID* method)
{
    return bindMethod(cls, name, signature, method, false);
}

bool jni_getStaticMethodID(jclass cls, const char* name, const char* signature, jmethodID* method)
{
    return bindMethod(cls, name, signature, method, true);
}

bool jni_isExceptionRaised()
{
    JNIEnv* env = requireEnv();
    JniLocal<jthrowable> thrown(env, env->ExceptionOccurred());
    if (!thrown.get())
        return false;
    // Cleared before anything else, since looking up classes and calling methods is not allowed
    // while an exception is pending. The reference in `thrown` still leads to the exception
    // object.
    env->ExceptionClear();
    LOCALASSERT(jni_bindThrowable(env));
    logThrowable(env, thrown.get());
    // The logging stops at a call that throws and leaves that second exception pending, so it is
    // cleared too. The caller gets true for the first one.
    env->ExceptionClear();
    return true;
}

jstring jni_newString(JNIEnv* env, const std::string& text)
{
    // A report hands over a name and a value of a few characters for each
    // of its nodes: those are converted on the stack.
    constexpr size_t kOnStack = 256;
    jchar onStack[kOnStack];
    // A text of 256 characters still fits the stack array and leaves this vector empty; one of 257
    // gets a vector of 257. An empty text takes the stack array with a length of zero.
    std::vector<jchar> onHeap(text.size() > kOnStack ? text.size() : 0);
    jchar* chars = onHeap.empty() ? onStack : onHeap.data();
    for (size_t i = 0; i < text.size(); ++i)
        chars[i] = cp1252_toUtf16(static_cast<uint8_t>(text[i]));
    // Each byte of the code page becomes exactly one UTF-16 unit, so the byte count is also the
    // length of the Java string.
    return env->NewString(chars, static_cast<jsize>(text.size()));
}
