#include "reportjava.h"

#include <plat/kernel.h>
#include <plat/root.h>

#include "objs/fatal.h"
#include "objs/jvm.h"

namespace {

// Host paths may be longer than the system's own.
constexpr DWORD PROGRAM_PATH_SIZE = 4096;

void bindReportMethod(ReportJavaMethod* method)
{
    LOCALASSERT(jni_findClass(method->className, &method->cls));
    LOCALASSERT(jni_getStaticMethodID(method->cls, method->name, method->signature, &method->method));
}

} // namespace

JNIEnv* reportJava_prepare(ReportJavaMethod* first, ReportJavaMethod* second)
{
    LOCALASSERT(jvm_invoke());
    LOCALASSERT(jvm_checkThread());
    bindReportMethod(first);
    if (second)
        bindReportMethod(second);
    JNIEnv* env = jvm_getEnv();
    LOCALASSERT(env);
    return env;
}

jstring reportJava_string(JNIEnv* env, const std::string& text)
{
    jstring string = jni_newString(env, text);
    env->ExceptionClear();
    return string;
}

std::string reportJava_hostFolder(const char* folder)
{
    std::string host;
    return plat_mapPath(folder, host) ? host : std::string(folder);
}

std::string reportJava_programFolder()
{
    char file[PROGRAM_PATH_SIZE];
    DWORD length = GetModuleFileName(nullptr, file, sizeof file);
    LOCALASSERT(length > 0 && length < sizeof file);
    std::string path(file, length);
    // The system's form ends at a backslash, the host's at a slash.
    size_t separator = path.find_last_of("\\/");
    LOCALASSERT(separator != std::string::npos);
    return path.substr(0, separator + 1);
}
