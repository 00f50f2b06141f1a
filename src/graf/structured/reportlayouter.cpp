#include "graf/reportlayouter.h"

#include "objs/handles.h"
#include "objs/jvm.h"
#include "reportjava.h"

namespace {

ReportJavaMethod g_newProxy{"com/corvell/qav/report/ReportNodeProxy", "newProxy",
                            "(I)Lcom/corvell/qav/report/ReportNode;"};
ReportJavaMethod g_layoutReport{
    "com/corvell/qav/xml/ReportLayouter", "layoutReport",
    "(Lcom/corvell/qav/report/ReportNode;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Z)V"};

// The tree's handles live exactly as long as the call, whatever ends it.
class LayoutHandleScope {
public:
    LayoutHandleScope() { objs_handleScopeOpen(); }
    ~LayoutHandleScope() { objs_handleScopeClose(); }
    LayoutHandleScope(const LayoutHandleScope&) = delete;
    LayoutHandleScope& operator=(const LayoutHandleScope&) = delete;
};

} // namespace

bool ReportLayouter::layoutReport(ReportNode* root, const char* folder, const char* reportName, bool csv)
{
    JNIEnv* env = reportJava_prepare(&g_newProxy, &g_layoutReport);
    JniLocal<jstring> javaFolder(env, reportJava_string(env, reportJava_hostFolder(folder)));
    JniLocal<jstring> javaName(env, reportJava_string(env, reportName));
    JniLocal<jstring> javaProgram(env, reportJava_string(env, reportJava_programFolder()));

    LayoutHandleScope scope;
    jint handle = objs_handleOf(root);
    JniLocal<jobject> proxy(env, env->CallStaticObjectMethod(g_newProxy.cls, g_newProxy.method, handle));
    if (jni_isExceptionRaised() || !proxy.get())
        return false;
    env->CallStaticVoidMethod(g_layoutReport.cls, g_layoutReport.method, proxy.get(), javaFolder.get(), javaName.get(),
                              javaProgram.get(), static_cast<jboolean>(csv ? JNI_TRUE : JNI_FALSE));
    return !jni_isExceptionRaised();
}
