// The Java layouter's walk of report trees through the bridge: a tree of
// 299,593 nodes (a root and six levels of fan-out 8, three attributes a
// node), and four of them under one root, each walked fully by the tests'
// probe class. Every native is counted to run once per node or attribute,
// and the handle table is empty once the layout's scope has closed. Run it
// with JAVA_TOOL_OPTIONS=-Xcheck:jni to have the machine watch the local
// references.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <memory>

#include "graf/reportnode.h"
#include "helpers/probe_class.h"
#include "jnicall.h"
#include "objs/handles.h"
#include "objs/jvm.h"
#include "objs_main.h"

namespace {

constexpr int kLevels = 6;
constexpr int kFanOut = 8;
constexpr int kAttributes = 3;

void grow(ReportNode* node, int levels)
{
    for (int a = 0; a < kAttributes; ++a)
        node->addAttribute("attr-" + std::to_string(a), "value");
    if (levels == 0)
        return;
    for (int i = 0; i < kFanOut; ++i)
        grow(node->addNumberChild("node", i, "%04X"), levels - 1);
}

std::unique_ptr<ReportNode> makeTree(int trees)
{
    std::unique_ptr<ReportNode> root(new ReportNode("report", ""));
    if (trees == 1) {
        grow(root.get(), kLevels);
        return root;
    }
    for (int t = 0; t < trees; ++t)
        grow(root->addChild("tree", "", false), kLevels);
    return root;
}

int64_t nodesOf(const ReportNode* node)
{
    int64_t n = 1;
    for (const ReportNode* child : node->children)
        n += nodesOf(child);
    return n;
}

jlong heapUsed(JNIEnv* env)
{
    jclass runtimeClass = env->FindClass("java/lang/Runtime");
    jmethodID getRuntime = env->GetStaticMethodID(runtimeClass, "getRuntime", "()Ljava/lang/Runtime;");
    jmethodID total = env->GetMethodID(runtimeClass, "totalMemory", "()J");
    jmethodID free = env->GetMethodID(runtimeClass, "freeMemory", "()J");
    jobject runtime = env->CallStaticObjectMethod(runtimeClass, getRuntime);
    env->ExceptionCheck();
    jlong used = env->CallLongMethod(runtime, total);
    env->ExceptionCheck();
    used -= env->CallLongMethod(runtime, free);
    env->ExceptionCheck();
    env->DeleteLocalRef(runtime);
    env->DeleteLocalRef(runtimeClass);
    return used;
}

void BM_ProbeWalk(benchmark::State& state)
{
    if (!jvm_invoke()) {
        state.SkipWithError("no Java machine");
        return;
    }
    JNIEnv* env = jvm_getEnv();
    static jclass probe = probe_loadClass(env, KWB_PROBE_JAR);
    jmethodID count = env->GetStaticMethodID(probe, "count", "(I)J");
    std::unique_ptr<ReportNode> root = makeTree(static_cast<int>(state.range(0)));
    const int64_t nodes = nodesOf(root.get());
    // Every node has its attributes but the root that gathers several trees.
    const int64_t attributes = (state.range(0) == 1 ? nodes : nodes - 1) * kAttributes;
    int64_t walked = 0;
    bool countsRight = true;
    bool tableEmpty = true;
    for (auto _ : state) {
        qavjni_clearCallLog();
        objs_handleScopeOpen();
        walked = env->CallStaticLongMethod(probe, count, objs_handleOf(root.get()));
        if (env->ExceptionCheck()) {
            env->ExceptionDescribe();
            env->ExceptionClear();
            state.SkipWithError("the walk threw");
            objs_handleScopeClose();
            return;
        }
        objs_handleScopeClose();
        countsRight = countsRight && qavjni_callCount("ReportNodeProxy.getName") == nodes &&
                      qavjni_callCount("ReportNodeProxy.getValue") == nodes &&
                      qavjni_callCount("ReportNodeProxy.isLeaf") == nodes &&
                      qavjni_callCount("ReportNodeProxy.getNumberOfChildren") == nodes &&
                      qavjni_callCount("ReportNodeProxy.getNumberOfAttributes") == nodes &&
                      qavjni_callCount("ReportNodeProxy.getChild") == nodes - 1 &&
                      qavjni_callCount("ReportNodeProxy.getAttributeName") == attributes &&
                      qavjni_callCount("ReportNodeProxy.getAttributeValue") == attributes;
        tableEmpty = tableEmpty && objs_handleCount() == 0;
    }
    if (walked != nodes || !countsRight || !tableEmpty)
        state.SkipWithError("the walk missed nodes, called a native too often or left handles behind");
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["nodes"] = static_cast<double>(nodes);
    state.counters["ns_per_node"] = benchmark::Counter(
        static_cast<double>(nodes), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.counters["jvm_heap_used_mb"] = static_cast<double>(heapUsed(env)) / (1024.0 * 1024.0);
}
BENCHMARK(BM_ProbeWalk)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

KWB_OBJS_BENCHMARK_MAIN()
