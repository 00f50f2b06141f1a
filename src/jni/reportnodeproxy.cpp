// The natives of com.corvell.qav.report.ReportNodeProxy: read access to the
// report-node tree that a layout call hands to the Java side by handle. An
// unknown handle and an index outside the node's lists are internal
// failures; nothing is read before they are checked.
#include <jni.h>

#include "graf/reportnode.h"
#include "jnicall.h"
#include "jnitext.h"
#include "objs/fatal.h"
#include "objs/handles.h"

namespace {

// Turns the handle from Java into the node it stands for. The handle table gives back an untyped
// pointer, and the check covers null alone, so the cast relies on the handle having been issued
// for a ReportNode. The reference points at the live node, not at a copy.
const ReportNode& nodeOf(jint handle)
{
    const void* node = objs_pointerOf(handle);
    LOCALASSERT(node);
    return *static_cast<const ReportNode*>(node);
}

// Bounds check shared by the children and both attribute lists. The sign is tested before the cast
// to size_t, so the unsigned comparison sees no negative index. With three entries, 0 to 2 pass
// while -1 and 3 fail; an empty list refuses every index. The result refers into the list, so the
// node must stay alive while it is used.
template <typename List> const auto& entryAt(const List& list, jint index)
{
    LOCALASSERT(index >= 0 && static_cast<size_t>(index) < list.size());
    return list[static_cast<size_t>(index)];
}

} // namespace

extern "C" JNIEXPORT jstring JNICALL Java_com_corvell_qav_report_ReportNodeProxy_getName(JNIEnv* env, jclass, jint node)
{
    // nodeOf runs inside the body, so a failure it throws is caught by jnicall_run and Java gets
    // null with the exception pending.
    return jnicall_run(env, NATIVE_NODE_GETNAME, [&] { return jnitext_newString(env, nodeOf(node).name); });
}

extern "C" JNIEXPORT jstring JNICALL Java_com_corvell_qav_report_ReportNodeProxy_getValue(JNIEnv* env, jclass,
                                                                                          jint node)
{
    return jnicall_run(env, NATIVE_NODE_GETVALUE, [&] { return jnitext_newString(env, nodeOf(node).value); });
}

extern "C" JNIEXPORT jboolean JNICALL Java_com_corvell_qav_report_ReportNodeProxy_isLeaf(JNIEnv* env, jclass, jint node)
{
    // Children alone decide: a node that has attributes but no children is still a leaf.
    return jnicall_run(env, NATIVE_NODE_ISLEAF,
                       [&] { return static_cast<jboolean>(nodeOf(node).children.empty() ? JNI_TRUE : JNI_FALSE); });
}

extern "C" JNIEXPORT jint JNICALL Java_com_corvell_qav_report_ReportNodeProxy_getNumberOfChildren(JNIEnv* env, jclass,
                                                                                                  jint node)
{
    return jnicall_run(env, NATIVE_NODE_GETNUMBEROFCHILDREN,
                       [&] { return static_cast<jint>(nodeOf(node).children.size()); });
}

extern "C" JNIEXPORT jint JNICALL Java_com_corvell_qav_report_ReportNodeProxy_getChild(JNIEnv* env, jclass, jint node,
                                                                                       jint index)
{
    // The child goes out as a handle, not an address, and Java passes it back as the node of later
    // calls.
    return jnicall_run(env, NATIVE_NODE_GETCHILD,
                       [&] { return static_cast<jint>(objs_handleOf(entryAt(nodeOf(node).children, index))); });
}

extern "C" JNIEXPORT jint JNICALL Java_com_corvell_qav_report_ReportNodeProxy_getNumberOfAttributes(JNIEnv* env, jclass,
                                                                                                    jint node)
{
    // Counts the names; the values are kept in a list of their own.
    return jnicall_run(env, NATIVE_NODE_GETNUMBEROFATTRIBUTES,
                       [&] { return static_cast<jint>(nodeOf(node).attributeNames.size()); });
}

extern "C" JNIEXPORT jstring JNICALL Java_com_corvell_qav_report_ReportNodeProxy_getAttributeName(JNIEnv* env, jclass,
                                                                                                  jint node, jint index)
{
    return jnicall_run(env, NATIVE_NODE_GETATTRIBUTENAME,
                       [&] { return jnitext_newString(env, entryAt(nodeOf(node).attributeNames, index)); });
}

extern "C" JNIEXPORT jstring JNICALL Java_com_corvell_qav_report_ReportNodeProxy_getAttributeValue(JNIEnv* env, jclass,
                                                                                                   jint node,
                                                                                                   jint index)
{
    // The same index pairs a value with its name, but it is checked here against the list of
    // values, not the list of names.
    return jnicall_run(env, NATIVE_NODE_GETATTRIBUTEVALUE,
                       [&] { return jnitext_newString(env, entryAt(nodeOf(node).attributeValues, index)); });
}
