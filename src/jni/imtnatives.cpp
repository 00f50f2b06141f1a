// The natives of com.corvell.qav.util.IMT: the Java layouter's entries join
// the program's own in-memory trace.
#include <jni.h>

#include <algorithm>
#include <cstdint>

#include "graf/reportnode.h"
#include "jnicall.h"
#include "jnitext.h"
#include "objs/handles.h"
#include "objs/imt.h"

namespace {

// The tick as Java's long: the 32-bit count extended with zeros, never
// negative.
jlong tickAsLong(DWORD tick)
{
    return static_cast<jlong>(static_cast<uint32_t>(tick));
}

// A dump names a live node and a range inside it; the range is cut to the
// node's bytes. Anything else is refused and reads nothing: an address from
// the Java side would let it read anywhere.
void dumpNode(jint handle, jint offset, jint length)
{
    const void* node = objs_pointerOf(handle);
    constexpr jlong size = sizeof(ReportNode);
    if (!node || offset < 0 || offset >= size || length < 0) {
        imt_printf("hdump refused: %08X", static_cast<unsigned>(handle));
        return;
    }
    jlong end = std::min<jlong>(jlong{offset} + length, size);
    imt_hdump(node, static_cast<uint32_t>(offset), static_cast<uint32_t>(end - offset));
}

} // namespace

extern "C" JNIEXPORT void JNICALL Java_com_corvell_qav_util_IMT_trace(JNIEnv* env, jclass, jstring text)
{
    jnicall_run(env, NATIVE_IMT_TRACE, [&] { imt_trace(jnitext_required(env, text).c_str()); });
}

extern "C" JNIEXPORT jint JNICALL Java_com_corvell_qav_util_IMT_write(JNIEnv* env, jclass, jstring file, jstring mode)
{
    return jnicall_run(env, NATIVE_IMT_WRITE, [&] {
        std::string path = jnitext_required(env, file);
        return static_cast<jint>(imt_write(path.c_str(), jnitext_required(env, mode).c_str()));
    });
}

extern "C" JNIEXPORT void JNICALL Java_com_corvell_qav_util_IMT_writeOnCondition(JNIEnv* env, jclass, jstring key,
                                                                                 jstring file, jstring mode)
{
    jnicall_run(env, NATIVE_IMT_WRITEONCONDITION, [&] {
        // Without a key the trace is written unconditionally.
        std::string condition = key ? jnitext_required(env, key) : std::string();
        std::string path = jnitext_required(env, file);
        imt_WriteOnCondition(key ? condition.c_str() : nullptr, path.c_str(), jnitext_required(env, mode).c_str());
    });
}

extern "C" JNIEXPORT void JNICALL Java_com_corvell_qav_util_IMT_setlim(JNIEnv* env, jclass, jint limit)
{
    jnicall_run(env, NATIVE_IMT_SETLIM, [&] { imt_setlim(limit); });
}

extern "C" JNIEXPORT void JNICALL Java_com_corvell_qav_util_IMT_hdump(JNIEnv* env, jclass, jint address, jint offset,
                                                                      jint length)
{
    jnicall_run(env, NATIVE_IMT_HDUMP, [&] { dumpNode(address, offset, length); });
}

extern "C" JNIEXPORT jlong JNICALL Java_com_corvell_qav_util_IMT_timerstart(JNIEnv* env, jclass)
{
    return jnicall_run(env, NATIVE_IMT_TIMERSTART, [&] {
        DWORD tick = 0;
        return tickAsLong(imt_timerstart(&tick));
    });
}

extern "C" JNIEXPORT jlong JNICALL Java_com_corvell_qav_util_IMT_elapsed(JNIEnv* env, jclass, jlong start)
{
    return jnicall_run(env, NATIVE_IMT_ELAPSED,
                       [&] { return tickAsLong(imt_elapsed(static_cast<DWORD>(start & 0xFFFFFFFF))); });
}
