// Start-up of the bridge library that the Java classes call back into; the
// machine loads it through com.corvell.qav.util.LibraryLoader.
#include <jni.h>

#include "objs/objs.h"
#include "objs/oglobals.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM*, void*)
{
    objs_checkVersion(OBJS_VERSION, OBJS_MINOR_VERSION);
    return JNI_VERSION_1_4;
}
