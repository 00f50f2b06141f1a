// The host reports' hand-over to the Java splitter.
#include "graf/reportlayouter.h"

#include <string>

#include "graf/reports.h"
#include "objs/fatal.h"
#include "objs/jvm.h"
#include "reportjava.h"

namespace {

// The signature names four strings and a boolean with no return value. It has to agree with the
// argument list in layoutReport, which the variadic JNI call cannot check.
ReportJavaMethod g_splitReport{"com/corvell/qav/xml/XmlSplitter", "layoutReport",
                               "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Z)V"};

// The splitter reads the delimiter as XML text: the characters that XML
// would take for markup, and the tab, come escaped.
std::string delimiterText(const char* delimiter)
{
    LOCALASSERT(delimiter);
    // The first character alone decides. A text such as "<x" comes back as "&lt;", while one that
    // starts with another character is returned whole, and an empty one stays empty.
    switch (delimiter[0]) {
    case '\t':
        return "&#9;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    case '&':
        return "&amp;";
    default:
        return delimiter;
    }
}

} // namespace

bool XmlSplitter::layoutReport(const char* folder, const char* fileName, const char* delimiter, bool csv)
{
    // The method is prepared first, because the call below needs both the environment and the
    // class and method held in g_splitReport.
    JNIEnv* env = reportJava_prepare(&g_splitReport);
    JniLocal<jstring> javaFolder(env, reportJava_string(env, reportJava_hostFolder(folder)));
    JniLocal<jstring> javaFile(env, reportJava_string(env, fileName));
    JniLocal<jstring> javaDelimiter(env, reportJava_string(env, delimiterText(delimiter)));
    JniLocal<jstring> javaProgram(env, reportJava_string(env, reportJava_programFolder()));
    // The Java side takes the file before the folder, the reverse of this method's parameters. As
    // the first four are strings alike, a swap would still fit the signature.
    env->CallStaticVoidMethod(g_splitReport.cls, g_splitReport.method, javaFile.get(), javaFolder.get(),
                              javaProgram.get(), javaDelimiter.get(),
                              static_cast<jboolean>(csv ? JNI_TRUE : JNI_FALSE));
    // The Java method returns nothing, so a raised exception is the sign of failure.
    return !jni_isExceptionRaised();
}

// Turns the result into a return code, 0 for success and 1 for failure. Note that csv and
// delimiter stand in the opposite order to layoutReport.
int xmlNltWriteReport(const char* folder, const char* fileName, bool csv, const char* delimiter)
{
    return XmlSplitter().layoutReport(folder, fileName, delimiter, csv) ? 0 : 1;
}
