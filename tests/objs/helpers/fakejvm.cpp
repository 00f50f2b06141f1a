#include "fakejvm.h"

#include <cstdio>
#include <string>

namespace {

FakeJvmCall g_call;
std::string g_options;

} // namespace

extern "C" JNIEXPORT jint JNICALL JNI_CreateJavaVM(JavaVM**, void**, void* initArgs)
{
    const JavaVMInitArgs* args = static_cast<const JavaVMInitArgs*>(initArgs);
    g_options.clear();
    for (jint i = 0; i < args->nOptions; ++i)
        g_options += std::string(args->options[i].optionString) + "\n";
    ++g_call.calls;
    g_call.version = args->version;
    g_call.ignoreUnrecognized = args->ignoreUnrecognized;
    g_call.options = g_options.c_str();
    std::fputs("fakejvm: created\n", stderr);
    return JNI_ERR;
}

extern "C" JNIEXPORT const FakeJvmCall* fakejvm_lastCall()
{
    return &g_call;
}
