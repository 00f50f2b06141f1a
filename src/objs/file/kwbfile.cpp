/*
 * Reads and writes compressed configuration files through static methods of a Java class, behind
 * functions shaped like the platform's file calls. kwbfile_open chooses openRead or openWrite, and
 * the handle Java answers is entered in g_open by added; the later calls refuse a handle that is
 * not there. Each of them gets its environment from javaEnv and passes the result through answer,
 * which turns an exception into -1. The compression setting, read from the profile once and then
 * cached, decides whether a created file is compressed.
 */
#include "objs/kwbfile.h"

#include <cstring>
#include <set>
#include <string>

#include <plat/kernel.h>
#include <plat/root.h>

#include "objs/fatal.h"
#include "objs/fmgmt.h"
#include "objs/jvm.h"
#include "objs/profile.h"

namespace {

constexpr char COMPRESSION_KEY[] = "FILE_COMPRESSION";

// The value in on counts once read is true. Zeroed, as at the start and after
// file_forgetCompression, the pair makes the next query read the profile again.
struct Compression {
    bool read;
    BOOL on;
};

Compression g_compression;

// The Java class and its methods, bound on first use for the process.
struct KwbFileClass {
    jclass cls;
    jmethodID openRead;
    jmethodID openWrite;
    jmethodID close;
    jmethodID read;
    jmethodID write;
    jmethodID getSize;
    jmethodID getPosition;
    jmethodID setPosition;
};

KwbFileClass g_java;
std::set<HFILE> g_open;

bool bindClass()
{
    // The signatures must match the Java class: handles and counts are int (I), sizes and
    // positions long (J), data a byte array ([B). A method that is not found under its signature
    // makes javaEnv's assertion fail.
    const struct {
        const char* name;
        const char* signature;
        jmethodID* method;
    } methods[] = {
        {"openRead", "(Ljava/lang/String;)I", &g_java.openRead},
        {"openWrite", "(Ljava/lang/String;Ljava/lang/String;)I", &g_java.openWrite},
        {"close", "(I)I", &g_java.close},
        {"read", "(I[B)I", &g_java.read},
        {"write", "(I[BI)I", &g_java.write},
        {"getSize", "(I)J", &g_java.getSize},
        {"getPosition", "(I)J", &g_java.getPosition},
        {"setPosition", "(IJ)J", &g_java.setPosition},
    };
    if (!jni_findClass("com/corvell/qav/file/KwbFile", &g_java.cls))
        return false;
    for (const auto& m : methods)
        if (!jni_getStaticMethodID(g_java.cls, m.name, m.signature, m.method))
            return false;
    return true;
}

// The environment for a Java call: the machine exists, this is its thread
// and the class is bound.
JNIEnv* javaEnv()
{
    // The order matters, since the class can be looked up only in a running machine. These calls
    // do the work and not just a check, so LOCALASSERT has to evaluate its argument in every
    // build.
    LOCALASSERT(jvm_invoke());
    LOCALASSERT(jvm_checkThread());
    LOCALASSERT(bindClass());
    return jvm_getEnv();
}

// Java reads a text in modified UTF-8: a name that is not UTF-8 within the
// basic plane would reach the file system as another name.
bool isJavaText(const std::string& text)
{
    size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        // The lead byte tells how many bytes follow: one for 0xC3, two for 0xE2. A four-byte lead
        // such as 0xF0, whose character lies beyond the basic plane, and a stray continuation byte
        // both give 0 and are refused.
        size_t follow = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : 0;
        if (follow == 0 || i + follow >= text.size())
            return false;
        // Keeps the lead byte's own bits, to which each following byte adds six: 0xC3 0xA9 gives
        // 0x03, then 0x03 << 6 | 0x29 = 0xE9.
        uint32_t value = c & (follow == 1 ? 0x1Fu : 0x0Fu);
        for (size_t k = 1; k <= follow; ++k) {
            unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            value = value << 6 | (next & 0x3Fu);
        }
        // The smallest value that needs this many bytes. A longer form than necessary is refused:
        // 0xC1 0x81 decodes to 0x41, below 0x80. Surrogate halves are refused as well.
        uint32_t least = follow == 1 ? 0x80 : 0x800;
        if (value < least || (value >= 0xD800 && value <= 0xDFFF))
            return false;
        i += follow + 1;
    }
    return true;
}

// Owns a Java string's local reference for the length of a scope. get() is null when the text is
// not fit for Java or the string could not be made, so callers test it before they pass it on.
class JavaString {
public:
    JavaString(JNIEnv* env, const std::string& text)
        : env_(env), string_(isJavaText(text) ? env->NewStringUTF(text.c_str()) : nullptr)
    {
        if (!string_)
            jni_isExceptionRaised();
    }
    ~JavaString()
    {
        if (string_)
            env_->DeleteLocalRef(string_);
    }
    // A copy would delete the same local reference a second time.
    JavaString(const JavaString&) = delete;
    JavaString& operator=(const JavaString&) = delete;
    jstring get() const { return string_; }

private:
    JNIEnv* env_;
    jstring string_;
};

// A Java call's answer, or -1 when it threw.
template <typename T> T answer(T result)
{
    // The Java call is the argument and has therefore finished before this check runs.
    return jni_isExceptionRaised() ? -1 : result;
}

// A handle the Java side answered: kept as open unless it is -1.
HFILE added(jint result)
{
    HFILE handle = answer(result);
    if (handle == HFILE_ERROR)
        return HFILE_ERROR;
    // A handle outside this range would not be recognised by kwbfile_isHandle, and the functions
    // of file.cpp would pass it to the platform.
    LOCALASSERT(handle >= KWBFILE_FIRST_HANDLE && handle <= KWBFILE_LAST_HANDLE);
    g_open.insert(handle);
    return handle;
}

// A container is a zip file: one that does not begin with the zip local-file
// signature would not open as one either, and is told so without starting
// the machine.
bool beginsAsContainer(const std::string& path)
{
    static const char signature[4] = {'P', 'K', 3, 4};
    OFSTRUCT info;
    // Uses the platform's calls directly: file_OpenFile would lead through kwbfile_open back to
    // this function.
    HFILE file = OpenFile(path.c_str(), &info, OF_READ);
    if (file == HFILE_ERROR)
        return false;
    char head[sizeof signature];
    UINT n = _lread(file, head, sizeof head);
    _lclose(file);
    // With a file shorter than the signature, or a failed read, n differs and the unfilled bytes
    // are not compared.
    return n == sizeof head && std::memcmp(head, signature, sizeof head) == 0;
}

HFILE openRead(LPCSTR name)
{
    std::string path;
    if (!plat_resolvePath(name, path) || !beginsAsContainer(path))
        return HFILE_ERROR;
    JNIEnv* env = javaEnv();
    JavaString javaPath(env, path);
    if (!javaPath.get())
        return HFILE_ERROR;
    return added(env->CallStaticIntMethod(g_java.cls, g_java.openRead, javaPath.get()));
}

// The last part of a path as the system writes it.
std::string fileNameOf(const std::string& path)
{
    // Without a separator find_last_of answers npos, and npos + 1 wraps to 0, which keeps the
    // whole text: "dir/a.b" gives "a.b", and so does "a.b".
    return path.substr(path.find_last_of("/\\") + 1);
}

HFILE openWrite(LPCSTR name)
{
    JNIEnv* env = javaEnv();
    std::string path;
    if (!plat_resolvePath(name, path))
        return HFILE_ERROR;
    LPCSTR saveName = fMgmt_getCFGNameForSave();
    // The inner name comes from the save name, or from the opened name when none is set. A known
    // extension is exchanged for the uncompressed one of the same production kind, and folders are
    // cut off.
    std::string inner = fileNameOf(fMgmt_adaptCFGFileExtension(saveName && *saveName ? saveName : name, FALSE));
    JavaString javaPath(env, path);
    JavaString javaInner(env, inner);
    if (!javaPath.get() || !javaInner.get())
        return HFILE_ERROR;
    return added(env->CallStaticIntMethod(g_java.cls, g_java.openWrite, javaPath.get(), javaInner.get()));
}

} // namespace

BOOL file_isCompressionOn()
{
    if (!g_compression.read) {
        g_compression.on = util_getPrivateProfileBool(COMPRESSION_KEY, FALSE);
        g_compression.read = true;
    }
    return g_compression.on;
}

void file_setCompression(BOOL on)
{
    // The negations reduce both sides to plain truth values, so 2 and TRUE count as equal, and an
    // unchanged setting is not written to the profile. The query also fills the cache, so read is
    // already true when on is assigned below.
    if (!on == !file_isCompressionOn())
        return;
    g_compression.on = on ? TRUE : FALSE;
    util_setPrivateProfileBool(COMPRESSION_KEY, g_compression.on);
}

void file_forgetCompression()
{
    g_compression = Compression{};
}

BOOL file_isCompressed(LPCSTR name)
{
    // Really opens the file: the signature would be the same for other zip files, so the Java side
    // has to accept it too.
    HFILE file = openRead(name);
    if (file == HFILE_ERROR)
        return FALSE;
    kwbfile_close(file);
    return TRUE;
}

HFILE kwbfile_open(LPCSTR name, UINT style)
{
    // With compression off the answer is HFILE_ERROR, which sends file_OpenFile on to the plain
    // open.
    if (style & OF_CREATE)
        return file_isCompressionOn() ? openWrite(name) : HFILE_ERROR;
    // Reading only: the other modes answer no open handle, or write.
    if ((style & ~OF_SHARE_EXCLUSIVE) != OF_READ)
        return HFILE_ERROR;
    return openRead(name);
}

BOOL kwbfile_isHandle(HFILE file)
{
    // The range test spares other handles the search in the set; within the range a handle counts
    // only between its open and its close.
    return file >= KWBFILE_FIRST_HANDLE && file <= KWBFILE_LAST_HANDLE && g_open.count(file) != 0;
}

UINT kwbfile_read(HFILE file, LPVOID buffer, UINT count)
{
    // Failure is -1 seen as unsigned, 0xFFFFFFFF. Counts above INT32_MAX are refused, so it cannot
    // be mistaken for a byte count, and the cast to jsize cannot turn negative.
    const UINT failed = static_cast<UINT>(HFILE_ERROR);
    if (!kwbfile_isHandle(file) || count > static_cast<UINT>(INT32_MAX))
        return failed;
    JNIEnv* env = javaEnv();
    jbyteArray array = env->NewByteArray(static_cast<jsize>(count));
    if (!array) {
        LOCALASSERT(!jni_isExceptionRaised());
        return failed;
    }
    jint n = answer(env->CallStaticIntMethod(g_java.cls, g_java.read, file, array));
    if (n > 0) {
        // Java may deliver fewer bytes than asked for, but more would overrun the caller's buffer
        // in the copy below.
        LOCALASSERT(static_cast<UINT>(n) <= count);
        env->GetByteArrayRegion(array, 0, n, static_cast<jbyte*>(buffer));
    }
    // Without this each call would leave a local reference behind until the thread returns to Java
    // or detaches.
    env->DeleteLocalRef(array);
    return n < 0 ? failed : static_cast<UINT>(n);
}

UINT kwbfile_write(HFILE file, LPCVOID buffer, UINT count)
{
    const UINT failed = static_cast<UINT>(HFILE_ERROR);
    if (!kwbfile_isHandle(file) || count > static_cast<UINT>(INT32_MAX))
        return failed;
    JNIEnv* env = javaEnv();
    jsize length = static_cast<jsize>(count);
    jbyteArray array = env->NewByteArray(length);
    if (!array) {
        LOCALASSERT(!jni_isExceptionRaised());
        return failed;
    }
    // Java sees the array and not the caller's memory, so the bytes must be copied in before the
    // call.
    env->SetByteArrayRegion(array, 0, length, static_cast<const jbyte*>(buffer));
    jint n = answer(env->CallStaticIntMethod(g_java.cls, g_java.write, file, array, length));
    env->DeleteLocalRef(array);
    return n < 0 ? failed : static_cast<UINT>(n);
}

HFILE kwbfile_close(HFILE file)
{
    if (!kwbfile_isHandle(file))
        return HFILE_ERROR;
    JNIEnv* env = javaEnv();
    // Forgotten before the call and whatever it answers: after a failed close the handle is no
    // longer accepted either.
    g_open.erase(file);
    return answer(env->CallStaticIntMethod(g_java.cls, g_java.close, file));
}

LONG kwbfile_getSize(HFILE file)
{
    if (!kwbfile_isHandle(file))
        return HFILE_ERROR;
    JNIEnv* env = javaEnv();
    // An exception gives -1, as an unknown handle does; io_openRead takes a negative size as
    // failure.
    return static_cast<LONG>(answer(env->CallStaticLongMethod(g_java.cls, g_java.getSize, file)));
}

LONG kwbfile_getPosition(HFILE file)
{
    if (!kwbfile_isHandle(file))
        return HFILE_ERROR;
    JNIEnv* env = javaEnv();
    return static_cast<LONG>(answer(env->CallStaticLongMethod(g_java.cls, g_java.getPosition, file)));
}

LONG kwbfile_setPosition(HFILE file, LONG position)
{
    if (!kwbfile_isHandle(file))
        return HFILE_ERROR;
    JNIEnv* env = javaEnv();
    // The cast to jlong is needed because the call takes variable arguments: nothing else would
    // widen position to the J of the method's signature.
    return static_cast<LONG>(
        answer(env->CallStaticLongMethod(g_java.cls, g_java.setPosition, file, static_cast<jlong>(position))));
}
