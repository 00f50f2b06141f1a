// The natives of com.corvell.qav.util.Profile: settings files named by the
// Java caller, read and written with the platform's private-profile
// functions. Reads go through one scratch buffer of the ring, so longer
// values and name lists are cut.
#include "profilenatives.h"

#include <jni.h>

#include <cstring>
#include <vector>

#include "jnicall.h"
#include "jnitext.h"
#include "objs/msgcat.h"
#include "plat/ini.h"

namespace {

constexpr char kStringClass[] = "java/lang/String";
const char* g_nameClass = kStringClass;

// The names of a list as GetPrivateProfileString gives it: each ended by a
// NUL, within the `length` characters it reported.
std::vector<const char*> namesOf(const char* list, DWORD length)
{
    std::vector<const char*> names;
    for (DWORD at = 0; at < length && list[at];) {
        names.push_back(list + at);
        at += static_cast<DWORD>(std::strlen(list + at)) + 1;
    }
    return names;
}

// A Java array of the names. On a Java exception the array is given up and
// the exception stays pending for the caller. Each string's reference goes
// once it is stored: a list may hold a thousand names, and a native frame
// is promised only sixteen references.
jobjectArray nameArray(JNIEnv* env, const char* list, DWORD length)
{
    std::vector<const char*> names = namesOf(list, length);
    jclass stringClass = env->FindClass(g_nameClass);
    if (!stringClass)
        return nullptr;
    jobjectArray array = env->NewObjectArray(static_cast<jsize>(names.size()), stringClass, nullptr);
    env->DeleteLocalRef(stringClass);
    if (env->ExceptionCheck() || !array)
        return nullptr;
    for (size_t i = 0; i < names.size(); ++i) {
        jstring name = jnitext_newString(env, names[i]);
        if (env->ExceptionCheck()) {
            env->DeleteLocalRef(array);
            return nullptr;
        }
        env->SetObjectArrayElement(array, static_cast<jsize>(i), name);
        env->DeleteLocalRef(name);
        if (env->ExceptionCheck()) {
            env->DeleteLocalRef(array);
            return nullptr;
        }
    }
    return array;
}

// The names of the sections (null section) or of the section's keys.
jobjectArray readNames(JNIEnv* env, jstring file, const std::string* section)
{
    std::string path = jnitext_required(env, file);
    LPSTR buffer = RingString(0);
    DWORD length = GetPrivateProfileString(section ? section->c_str() : nullptr, nullptr, "", buffer, RINGSTRING_SIZE,
                                           path.c_str());
    return nameArray(env, buffer, length);
}

} // namespace

void qavjni_setNameClass(const char* name)
{
    g_nameClass = name ? name : kStringClass;
}

extern "C" JNIEXPORT jstring JNICALL Java_com_corvell_qav_util_Profile_readProfileString(JNIEnv* env, jclass,
                                                                                         jstring file, jstring section,
                                                                                         jstring key)
{
    return jnicall_run(env, NATIVE_PROFILE_READPROFILESTRING, [&]() -> jstring {
        std::string path = jnitext_required(env, file);
        std::string sectionName = jnitext_required(env, section);
        std::string keyName = jnitext_required(env, key);
        LPSTR buffer = RingString(0);
        DWORD length =
            GetPrivateProfileString(sectionName.c_str(), keyName.c_str(), "", buffer, RINGSTRING_SIZE, path.c_str());
        // An empty value is no value.
        return length == 0 ? nullptr : jnitext_newString(env, std::string(buffer, length));
    });
}

extern "C" JNIEXPORT jboolean JNICALL Java_com_corvell_qav_util_Profile_writeProfileString(JNIEnv* env, jclass,
                                                                                           jstring file,
                                                                                           jstring section, jstring key,
                                                                                           jstring value)
{
    return jnicall_run(env, NATIVE_PROFILE_WRITEPROFILESTRING, [&] {
        std::string path = jnitext_required(env, file);
        std::string sectionName = jnitext_required(env, section);
        std::string keyName = jnitext_required(env, key);
        std::string text = jnitext_required(env, value);
        BOOL written = WritePrivateProfileString(sectionName.c_str(), keyName.c_str(), text.c_str(), path.c_str());
        return static_cast<jboolean>(written ? JNI_TRUE : JNI_FALSE);
    });
}

extern "C" JNIEXPORT jobjectArray JNICALL Java_com_corvell_qav_util_Profile_readProfileSections(JNIEnv* env, jclass,
                                                                                                jstring file)
{
    return jnicall_run(env, NATIVE_PROFILE_READPROFILESECTIONS, [&] { return readNames(env, file, nullptr); });
}

extern "C" JNIEXPORT jobjectArray JNICALL Java_com_corvell_qav_util_Profile_readProfileKeys(JNIEnv* env, jclass,
                                                                                            jstring file,
                                                                                            jstring section)
{
    return jnicall_run(env, NATIVE_PROFILE_READPROFILEKEYS, [&] {
        std::string sectionName = jnitext_required(env, section);
        return readNames(env, file, &sectionName);
    });
}
