// Loads the probe class (or another class) of a test jar, through a class loader whose parent
// has the system's jar: a global reference, or null when it cannot be
// loaded. The tests and the bridge's benchmark share it.
#pragma once

#include <jni.h>

#include <string>

inline jclass probe_loadClass(JNIEnv* env, const std::string& jar,
                              const char* className = "com.corvell.qav.probe.JniProbe")
{
    jclass urlClass = env->FindClass("java/net/URL");
    jmethodID urlNew = env->GetMethodID(urlClass, "<init>", "(Ljava/lang/String;)V");
    jstring location = env->NewStringUTF(("file:" + jar).c_str());
    jobject url = env->NewObject(urlClass, urlNew, location);
    jobjectArray urls = env->NewObjectArray(1, urlClass, url);
    jclass loaderClass = env->FindClass("java/net/URLClassLoader");
    jmethodID loaderNew = env->GetMethodID(loaderClass, "<init>", "([Ljava/net/URL;)V");
    jobject loader = env->NewObject(loaderClass, loaderNew, urls);
    jmethodID loadClass = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    jstring name = env->NewStringUTF(className);
    jobject probe = env->CallObjectMethod(loader, loadClass, name);
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        env->ExceptionClear();
    }
    jclass global = probe ? static_cast<jclass>(env->NewGlobalRef(probe)) : nullptr;
    for (jobject ref : {static_cast<jobject>(urlClass), static_cast<jobject>(location), url, static_cast<jobject>(urls),
                        static_cast<jobject>(loaderClass), loader, static_cast<jobject>(name), probe}) {
        if (ref)
            env->DeleteLocalRef(ref);
    }
    return global;
}
