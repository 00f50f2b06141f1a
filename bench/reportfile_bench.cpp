// Report files written by the system's Java layouter: a switch report tree
// of about 10^5 nodes and one of 4 x 10^5, as XML and as CSV. Beside the
// time: the Java heap's peak, the process's peak memory, the share of the
// time the native walk alone takes (the probe class walking the same tree),
// and a check that each reader of the bridge runs at most once per node or
// attribute.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include <plat/root.h>

#include "graf/reportlayouter.h"
#include "graf/reportnode.h"
#include "helpers/probe_class.h"
#include "jnicall.h"
#include "objs/handles.h"
#include "objs/jvm.h"
#include "objs_main.h"

namespace {

constexpr int kPorts = 8;
// A switch with its name, notes, ports and their ports.
constexpr int kNodesPerSwitch = 4 + kPorts;

// Builds the tree by whole switches, so integer division drops the remainder: 100000 / 12 gives
// 8333 switches, and with the root and its title 8333 * 12 + 2 = 99998 nodes. Callers that need
// the exact size count the tree instead of using the requested number.
std::unique_ptr<ReportNode> switchReport(int64_t nodes)
{
    std::unique_ptr<ReportNode> root(new ReportNode("switch-report", ""));
    root->addAttribute("field-delimiter", ",");
    root->addChild("title", "Switch Report", false);
    for (int64_t s = 0; s < nodes / kNodesPerSwitch; ++s) {
        ReportNode* sw = root->addChild("switch", "", false);
        sw->addAttribute("id", std::to_string(s).c_str());
        sw->addAttribute("is-lurke", false);
        sw->addChild("name", "SW" + std::to_string(s), false);
        sw->addChild("notes", "", false);
        ReportNode* ports = sw->addChild("ports", "", false);
        for (int p = 0; p < kPorts; ++p)
            ports->addChild("port", std::to_string(p), false)->addAttribute("is-managed", p % 2 == 0);
    }
    return root;
}

// Counts the node itself plus its subtree by recursion. Attributes are added to what *attributes
// already holds, so the caller must set it to zero first; node must not be null.
int64_t countOf(const ReportNode* node, int64_t* attributes)
{
    int64_t n = 1;
    *attributes += static_cast<int64_t>(node->attributeNames.size());
    for (const ReportNode* child : node->children)
        n += countOf(child, attributes);
    return n;
}

// Compares the call totals of one layout with the sizes of the tree. The log must therefore hold
// that layout's calls alone: cleared before it and checked before anything else walks the tree.
bool eachReaderAtMostOncePerItem(int64_t nodes, int64_t attributes)
{
    for (const char* reader :
         {"getName", "getValue", "isLeaf", "getNumberOfChildren", "getNumberOfAttributes", "getChild"})
        if (qavjni_callCount((std::string("ReportNodeProxy.") + reader).c_str()) > nodes)
            return false;
    return qavjni_callCount("ReportNodeProxy.getAttributeName") <= attributes &&
           qavjni_callCount("ReportNodeProxy.getAttributeValue") <= attributes;
}

void BM_ReportFile(benchmark::State& state)
{
    if (!jvm_invoke()) {
        state.SkipWithError("no Java machine");
        return;
    }
    JNIEnv* env = jvm_getEnv();
    // Static, so both classes are looked up on the first run and shared by the later argument
    // sets.
    static jclass probe = probe_loadClass(env, KWB_PROBE_JAR);
    static jclass check = probe_loadClass(env, KWB_XMLCHECK_JAR, "com.corvell.qav.xmlcheck.XmlCheck");
    if (!probe || !check) {
        state.SkipWithError("a test jar's class is missing");
        return;
    }
    jmethodID count = env->GetStaticMethodID(probe, "count", "(I)J");
    jmethodID peakHeap = env->GetStaticMethodID(check, "peakHeapBytes", "()J");
    const bool csv = state.range(1) != 0;
    std::unique_ptr<ReportNode> root = switchReport(state.range(0));
    int64_t attributes = 0;
    const int64_t nodes = countOf(root.get(), &attributes);
    std::filesystem::create_directories(plat_getDriveRoot('c') + "/bench");
    // The value is dropped here; the peak reported comes from the call after the loop.
    env->CallStaticLongMethod(check, peakHeap);
    bool sound = true;
    double walkSeconds = 0;
    double totalSeconds = 0;
    for (auto _ : state) {
        // The limits hold for one layout, so counts left from the previous iteration would break
        // them.
        qavjni_clearCallLog();
        auto start = std::chrono::steady_clock::now();
        // The layout stands left of && so that it still runs, and is timed, after an earlier
        // iteration has failed.
        sound = ReportLayouter().layoutReport(root.get(), "C:\\bench\\", "switch", csv) && sound;
        auto laidOut = std::chrono::steady_clock::now();
        // Has to come before the probe's walk, which reads the same tree.
        sound = sound && eachReaderAtMostOncePerItem(nodes, attributes);
        objs_handleScopeOpen();
        env->CallStaticLongMethod(probe, count, objs_handleOf(root.get()));
        objs_handleScopeClose();
        auto walked = std::chrono::steady_clock::now();
        totalSeconds += std::chrono::duration<double>(laidOut - start).count();
        walkSeconds += std::chrono::duration<double>(walked - laidOut).count();
    }
    if (!sound || env->ExceptionCheck())
        state.SkipWithError("the layout failed or called a reader too often");
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["nodes"] = static_cast<double>(nodes);
    // The benchmark's own time spans the whole loop body, the probe's walk included; this is the
    // layout alone, averaged per iteration.
    state.counters["layout_ms"] = totalSeconds * 1000.0 / static_cast<double>(state.iterations());
    // The walk is timed separately, after the layout, and set against it: 20 ms of walking beside
    // 80 ms of layout gives 0.25.
    state.counters["native_walk_share"] = totalSeconds > 0 ? walkSeconds / totalSeconds : 0;
    // ru_maxrss is in KiB on Linux and is the highest value since the process started, so a later
    // argument set never shows less than an earlier one.
    state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.counters["jvm_heap_peak_mb"] =
        static_cast<double>(env->CallStaticLongMethod(check, peakHeap)) / (1024.0 * 1024.0);
}
// Arguments: nodes, CSV.
BENCHMARK(BM_ReportFile)
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Args({400000, 0})
    ->Args({400000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

KWB_OBJS_BENCHMARK_MAIN()
