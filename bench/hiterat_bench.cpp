// The host-object iterators over the large installation at N and 4N (factor
// 1 and 4), made a partitioned one first: every processor in LPAR mode with
// four partitions in each channel subsystem, every (shared) CHPID with one
// of them on its access list and the other three as candidates, every
// device attached to the channel subsystem of its first CU's first CHPID.
// Then the CHPIDs of each director with the directors chained to it, the
// physical devices of every channel subsystem over all attachments, and the
// images of every device. The sets test membership by a search of their
// array, so a figure per element that grows from N to 4N would show that
// the answers outgrow it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "bench_sizes.h"
#include "di/hchpidattr.h"
#include "di/hiterat.h"
#include "installation.h"
#include "objs/obuhcp.h"
#include "objs/op.h"
#include "objs/set.h"
#include "objs/vla.h"
#include "support/objs_start.h"
#include "support/platform_root.h"

namespace {

using kwbbench::Installation;

constexpr uint32_t kLparMode = 2;
constexpr uint32_t kPartsPerCss = 4;
constexpr uint32_t kCandidateList = 1, kAccessList = 2;

template <class T> std::vector<T*> recordsOf(OBJTYPEID type)
{
    std::vector<T*> out;
    for (tagHEADER* record : op_recordsOf(type))
        out.push_back(reinterpret_cast<T*>(record));
    return out;
}

void partition(Installation& i)
{
    for (tagHPROC* proc : recordsOf<tagHPROC>(TYPE_HPROC)) {
        proc->ulConfigMode = kLparMode;
        for (uint32_t css = 0; css < 4; ++css)
            for (uint32_t n = 1; n <= kPartsPerCss; ++n) {
                char name[16];
                std::snprintf(name, sizeof name, "L%X%X", css, n);
                i.host.part(proc, name, css, n);
            }
    }
    for (tagHCHPID* chpid : recordsOf<tagHCHPID>(TYPE_HCHPID)) {
        uint32_t n = 0;
        for (int32_t p = 0; p < vla_size(chpid->lpChpidProc->vlaHParts); ++p) {
            auto* part = reinterpret_cast<tagHPART*>(vla_get(chpid->lpChpidProc->vlaHParts, p));
            if (part->ulCssId != chpid->ulCssId)
                continue;
            i.host.chpidPart(chpid, part, n++ == chpid->ulChpid % kPartsPerCss ? kAccessList : kCandidateList);
        }
    }
    for (tagHDEV* dev : recordsOf<tagHDEV>(TYPE_HDEV)) {
        const auto* cu = reinterpret_cast<const tagHCU*>(vla_get(dev->vlaHCus, 0));
        if (vla_size(cu->vlaHCuChpids) == 0)
            continue;
        const tagHCHPID* chpid = reinterpret_cast<const tagHCUCHPID*>(vla_get(cu->vlaHCuChpids, 0))->lpHChpid;
        i.host.devProc(dev, chpid->lpChpidProc, chpid->ulCssId);
    }
}

// The installation of the factor, partitioned once: a new one has no
// partitions yet.
Installation& installation(int64_t factor)
{
    Installation& i = kwbbench::installation(factor);
    const std::vector<tagHPROC*> procs = recordsOf<tagHPROC>(TYPE_HPROC);
    if (!procs.empty() && vla_size(procs.front()->vlaHParts) == 0)
        partition(i);
    return i;
}

void BM_DirHChpidSet(benchmark::State& state)
{
    const Installation& i = installation(state.range(0));
    int64_t found = 0;
    for (auto _ : state) {
        found = 0;
        for (const tagDIR* dir : i.model.directors) {
            OCL set = set_new(8);
            found += dir_HChpidSet(dir, &set);
            ocl_del(set);
        }
    }
    state.counters["found"] = static_cast<double>(found);
    state.SetItemsProcessed(state.iterations() * found);
}

void BM_HCPDeviceSet(benchmark::State& state)
{
    installation(state.range(0));
    std::vector<tagHCP*> containers = recordsOf<tagHCP>(TYPE_HCS);
    int64_t found = 0;
    for (auto _ : state) {
        found = 0;
        for (tagHCP* hcp : containers) {
            OCL list = ocl_new(8);
            found += HCP_deviceSet(hcp, &list);
            ocl_del(list);
        }
    }
    state.counters["found"] = static_cast<double>(found);
    state.SetItemsProcessed(state.iterations() * found);
}

void BM_HDevImageAllSet(benchmark::State& state)
{
    installation(state.range(0));
    const std::vector<tagHDEV*> devices = recordsOf<tagHDEV>(TYPE_HDEV);
    int64_t found = 0;
    for (auto _ : state) {
        found = 0;
        for (const tagHDEV* dev : devices) {
            OCL images = ocl_new(8);
            OCL kinds = ocl_new(8);
            HDev_imageAllSet(dev, &images, &kinds);
            found += ocl_size(images);
            ocl_del(images);
            ocl_del(kinds);
        }
    }
    state.counters["devices"] = static_cast<double>(devices.size());
    state.counters["images"] = static_cast<double>(found);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(devices.size()));
}

} // namespace

int main(int argc, char** argv)
{
    kwbtest::PlatformRoot root;
    kwbtest::startObjs();
    // By size first, so that each installation is built once.
    for (int64_t factor : bench_sizes({1, 4})) {
        benchmark::RegisterBenchmark("BM_DirHChpidSet", BM_DirHChpidSet)->Arg(factor)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_HCPDeviceSet", BM_HCPDeviceSet)->Arg(factor)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_HDevImageAllSet", BM_HDevImageAllSet)
            ->Arg(factor)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
