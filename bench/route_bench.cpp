// The route queries, the CU-CHPID collection and the connection matrix over
// the large installation at N and 4N (factor 1 and 4). Each per-call
// benchmark cycles over a sample of its kind; a sweep is one iteration.
// Fabrics keep their size as the installation grows, so a per-call figure
// should stay flat and a sweep grow about 4 times.
//
// The kinds are told apart by the routes each attachment has when the
// installation is built. A few things the generator does not make are added
// beside it: attachments without link address through dedicated ports,
// CU-interface links, managed CHPIDs for floating routes, a segment of 32
// target interfaces behind the ring for proposals, an extra fibre-channel
// ring of 8 directors, and one director carrying 1k, 10k and 50k links for
// the matrix.
//
// The chained-director case: fully meshed fibre-channel fabrics of 6, 12 and
// 24 directors (every two chained once), a CHPID entering the first and its
// CU behind the last, and a CU on a director the fabric does not reach. The
// peak memory counter is the process's: run one case alone
// (--benchmark_filter) to read its own.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "di/bind.h"
#include "di/cmatrix.h"
#include "di/cmint.h"
#include "di/dirchain.h"
#include "di/dirsoc.h"
#include "di/find.h"
#include "di/join.h"
#include "di/join2.h"
#include "di/newdel.h"
#include "di/path.h"
#include "di/route.h"
#include "di/routecollect.h"
#include "di/routesearch.h"
#include "di/subsystp.h"
#include "hi/chpidtype.h"
#include "hi/hchpid.h"
#include "hi/hobj.h"
#include "hi/portconfig.h"
#include "objs/vla.h"
#include "support/large_install.h"
#include "support/objs_start.h"
#include "support/platform_root.h"

#include "alloc_count.h"

namespace {

enum Kind {
    DIRECT,
    ONE_DIRECTOR_DEDICATED,
    ONE_DIRECTOR_DYNAMIC,
    ONE_DIRECTOR_NO_ROUTE,
    CHAINED_TWO_BYTE,
    LURKE_ROUTED,
    LURKE_NO_ROUTE,
    LURKE_RING8,
    PARALLEL_DEPTH_1, // to 6
    KIND_COUNT = PARALLEL_DEPTH_1 + 6,
};

const char* kindName(int kind)
{
    static const char* names[] = {"Direct",         "OneDirDedicated", "OneDirDynamic",  "OneDirNoRoute(widened)",
                                  "ChainedTwoByte", "LurkeRouted",     "LurkeNoRoute",   "LurkeRing8",
                                  "ParallelDepth1", "ParallelDepth2",  "ParallelDepth3", "ParallelDepth4",
                                  "ParallelDepth5", "ParallelDepth6"};
    return names[kind];
}

constexpr size_t kSample = 256;
constexpr uint32_t kMatrixSwitch = 0x80;
constexpr uint32_t kRingSwitch = 0x90;
constexpr uint32_t kMeshSwitch = 0xA0;

// A fully meshed fabric: the attachment with a route to the last director,
// and one of the same CHPID to a director outside the fabric.
struct Mesh {
    tagHCUCHPID* reachable = nullptr;
    tagHCUCHPID* unreachable = nullptr;
};

tagDIRPORT* portAt(const tagDIR* dir, int32_t number)
{
    tagDIRSOC* socket = dir_findDirSoc(dir, number);
    dirSoc_setGender(socket, TYPE_DIRPORT);
    return reinterpret_cast<tagDIRPORT*>(socket->lpDirPL);
}

tagDIRLINK* linkAt(const tagDIR* dir, int32_t number)
{
    tagDIRSOC* socket = dir_findDirSoc(dir, number);
    dirSoc_setGender(socket, TYPE_DIRLINK);
    return reinterpret_cast<tagDIRLINK*>(socket->lpDirPL);
}

template <class T> std::vector<T*> all(OBJTYPEID type)
{
    OCL list = ocl_new(1024);
    HObj_allSet(type, &list);
    std::vector<T*> records;
    for (int32_t i = 0; i < ocl_size(list); ++i)
        records.push_back(reinterpret_cast<T*>(ocl_at(list, i)));
    ocl_del(list);
    return records;
}

struct Installation {
    int64_t factor = 0;
    kwbtest::HostModel host;
    kwbtest::LargeInstallation model;
    std::array<std::vector<tagHCUCHPID*>, KIND_COUNT> kinds;
    std::vector<tagHCU*> cus;
    std::vector<tagHCHPID*> chpids;
    std::vector<tagHCHPID*> freeChpids;
    std::vector<tagCUINTCU*> cuIntLinks;
    std::vector<std::pair<tagHCHPID*, tagHCU*>> floating;
    tagHCHPID* proposer = nullptr;
    tagHCU* proposalCu = nullptr;
    int32_t proposalTargets = 0;
    tagDIR* matrixDir = nullptr;
    std::vector<tagHCHPID*> matrixChpids;
    std::vector<std::pair<tagHCU*, int32_t>> matrixCus; // with their link port
    int32_t matrixLinks = 0;
    uint32_t nextCu = 0x100000;
    tagSUBSYSTEM* subsystem = nullptr;
    std::map<int64_t, Mesh> meshes;
    uint32_t nextMeshSwitch = kMeshSwitch;

    void build();
    void classify();
    void addDedicated();
    void addCuIntLinks();
    void addFloating();
    void addProposals();
    void addRing8();
    tagHCHPID* takeFreeChpid(uint32_t type, uint32_t dynamicSwitch);
    tagDIR* director(uint32_t number, const char* type);
    tagSEGMENT* segment(int32_t cuInts, int32_t cus, std::vector<tagHCU*>* made);
    void growMatrixLinks(int32_t links);
    const Mesh& mesh(int64_t directors);
};

Installation& installation(int64_t factor)
{
    static std::unique_ptr<Installation> current;
    if (current != nullptr && current->factor == factor)
        return *current;
    const bool built = current != nullptr;
    current.reset();
    kwbtest::restartLargeInstallationPools(built);
    current = std::make_unique<Installation>();
    current->factor = factor;
    current->build();
    return *current;
}

void Installation::build()
{
    model = kwbtest::buildLargeInstallation(host, static_cast<int32_t>(factor));
    cus = all<tagHCU>(TYPE_HCU);
    chpids = all<tagHCHPID>(TYPE_HCHPID);
    for (tagHCHPID* chpid : chpids)
        if (chpid->lpPath != nullptr && logcableSrc_getnSubCmInts(chpid->lpPath) == 0)
            freeChpids.push_back(chpid);
    tagSUBSYSTYPE* type = subsystp_saveNew();
    std::strcpy(type->szUnitType, "3990");
    subsystem = subsystem_saveNew(type);
    classify();
    addDedicated();
    addCuIntLinks();
    addFloating();
    addProposals();
    addRing8();
}

// The crossbar switches below the path, each hanging below the first link
// of the one above.
int32_t cascadeDepth(const tagPATH* path)
{
    int32_t depth = 0;
    const tagHEADER* below = cableSrc_subObj(path, 0) != nullptr ? cableSrc_logSub(path, 0) : nullptr;
    while (below != nullptr && below->type == TYPE_PORT) {
        ++depth;
        const tagLINK* link = reinterpret_cast<const tagPORT*>(below)->lpSwitch->lpLinks[0];
        below = cableSrc_subObj(link, 0) != nullptr ? cableSrc_logSub(link, 0) : nullptr;
    }
    return depth;
}

// The generator gives the Tambo half two-byte link addresses (switch
// address and port), which the Tambo searcher takes as a port number and so
// never matches: those attachments have no route. A sample of the ones
// whose CU hangs on the CHPID's own director gets the one-byte address of
// that port, to measure the routed one-director case.
void Installation::classify()
{
    for (tagHCUCHPID* a : all<tagHCUCHPID>(TYPE_HCUCHPID)) {
        const tagHCHPID* chpid = a->lpHChpid;
        const tagDIRPORT* entry = chpid->lpPath != nullptr ? path_findFirstDirPort(chpid->lpPath) : nullptr;
        const bool tambo = chpid->ulType == 17 && entry != nullptr;
        if (tambo && a->eDLA2ByteFlg == 'Y' && a->ulDLA >> 8 == entry->lpDirSoc->lpDir->lpHSwitch->ulSwitchNum &&
            kinds[ONE_DIRECTOR_DYNAMIC].size() < kSample) {
            a->ulDLA &= 0xFF;
            a->eDLA2ByteFlg = 'N';
        }
        int kind = -1;
        if (chpid->ulType == 1) {
            // Told by the cascade's depth: listing the routes of a deep
            // cascade takes long.
            const int32_t depth = cascadeDepth(chpid->lpPath);
            kind = depth >= 1 && depth <= 6 && HCuChpid_hasARoute(a) ? PARALLEL_DEPTH_1 + depth - 1 : -1;
            if (kind >= 0 && kinds[static_cast<size_t>(kind)].size() < kSample)
                kinds[static_cast<size_t>(kind)].push_back(a);
            continue;
        }
        std::unique_ptr<IRouteList> routes = HCuChpid_getRoutes(a, nullptr);
        const int32_t hops = routes->size() > 0 ? (routes->at(0)->size() - 2) / 2 : -1;
        if (HChpid_isLurke(chpid))
            kind = hops < 0 ? LURKE_NO_ROUTE : LURKE_ROUTED;
        else if (hops == 0)
            kind = DIRECT;
        else if (tambo && a->eDLA2ByteFlg == 'Y')
            kind = CHAINED_TWO_BYTE;
        else if (tambo && hops == 1)
            kind = ONE_DIRECTOR_DYNAMIC;
        else if (tambo && hops < 0)
            kind = ONE_DIRECTOR_NO_ROUTE;
        if (kind >= 0 && kinds[static_cast<size_t>(kind)].size() < kSample)
            kinds[static_cast<size_t>(kind)].push_back(a);
    }
}

tagHCHPID* Installation::takeFreeChpid(uint32_t type, uint32_t dynamicSwitch)
{
    if (freeChpids.empty())
        return nullptr;
    tagHCHPID* chpid = freeChpids.back();
    freeChpids.pop_back();
    chpid->ulType = type;
    chpid->eDynamicSwIdPresent = dynamicSwitch != 0 ? 'Y' : 'N';
    chpid->ulDynamicSwId = dynamicSwitch;
    return chpid;
}

tagDIR* Installation::director(uint32_t number, const char* type)
{
    tagHSWITCH* sw = host.hswitch(number);
    std::strcpy(sw->ulSwitchUnit, type);
    tagDIR* dir = dir_saveNew();
    HSwitch_joinToDir(sw, dir);
    for (uint32_t p = 0; p < CMATRIX_PORTS; ++p) {
        tagHPORT* port = host.port(sw, p);
        port->eInstalled = 'Y';
        HPort_bindToDir(port, dir);
    }
    return dir;
}

// A segment of a new controller with the CU interfaces and host CUs.
tagSEGMENT* Installation::segment(int32_t cuInts, int32_t count, std::vector<tagHCU*>* made)
{
    tagCONTROLLER* c = controller_createInSubsystem(subsystem, "B", "");
    tagSEGMENT* s = segment_createInController(c, "S");
    tagCA* ca = CA_addToSegment(s, "A");
    for (int32_t i = 0; i < cuInts; ++i)
        cuInt_addToCA(ca, "I", -1, INTTYPE_SERIAL);
    for (int32_t u = 0; u < count; ++u) {
        tagHCU* cu = host.cu(nextCu++, "3990");
        HCu_joinToSegment(cu, s);
        made->push_back(cu);
    }
    return s;
}

tagCUINT* cuIntOf(const tagSEGMENT* s, int32_t index)
{
    const auto* ca = reinterpret_cast<const tagCA*>(vla_get(s->vlaCAs, 0));
    return reinterpret_cast<tagCUINT*>(vla_get(ca->vlaCuInts, index));
}

// Attachments without link address of CHPIDs whose entry port is dedicated
// to the link of the CU's segment, on the first director.
void Installation::addDedicated()
{
    tagDIR* dir = model.fabrics[0][0];
    tagHSWITCHCONFIG* config = host.switchConfig(dir->lpHSwitch, "BASE");
    std::fill(std::begin(config->portConfigSet.alPartners), std::end(config->portConfigSet.alPartners), -1);
    portConfigSet_setDefConnectionState(&config->portConfigSet, 'A');
    dir->lpVisConfig = config;
    dir->lpVisPortConfigSet = &config->portConfigSet;
    for (int32_t port = 0x04, link = 0xA0; port < 0xA0 && link < 0xFE; ++port, ++link) {
        tagDIRSOC* linkSocket = dir_findDirSoc(dir, link);
        if (linkSocket->lpDirPL->type != TYPE_DIRLINK)
            continue;
        tagHEADER* lower = cmInt_logSub(cableSrc_subObj(linkSocket->lpDirPL, 0));
        const tagHEADER* upper = cmInt_logSuper(dir_findDirSoc(dir, port)->lpDirPL);
        if (lower == nullptr || lower->type != TYPE_CUINT || upper == nullptr || upper->type != TYPE_PATH)
            continue;
        tagHCHPID* chpid = path_findHChpid(reinterpret_cast<const tagPATH*>(upper));
        const tagSEGMENT* s = cuInt_findSegment(reinterpret_cast<const tagCUINT*>(lower));
        portConfigSet_setPortDedicated(&config->portConfigSet, port, true, link);
        for (int32_t u = 0; u < vla_size(s->vlaCtrlunits); ++u) {
            tagHCU* cu = reinterpret_cast<const tagCTRLUNIT*>(vla_get(s->vlaCtrlunits, u))->lpHCu;
            bool linked = false;
            for (int32_t k = 0; k < vla_size(cu->vlaHCuChpids) && !linked; ++k)
                linked = reinterpret_cast<const tagHCUCHPID*>(vla_get(cu->vlaHCuChpids, k))->lpHChpid == chpid;
            if (linked)
                continue;
            tagHCUCHPID* a = host.cuChpid(cu, chpid);
            a->eDLAFlg = 'N';
            if (kinds[ONE_DIRECTOR_DEDICATED].size() < kSample)
                kinds[ONE_DIRECTOR_DEDICATED].push_back(a);
            break;
        }
    }
}

// CU-interface links from a segment's interface to a CU of another segment
// on the same director, addressed by that CU's link port.
void Installation::addCuIntLinks()
{
    const std::vector<tagHCUCHPID*>& routed = kinds[ONE_DIRECTOR_DYNAMIC];
    for (size_t i = 0; i + 1 < routed.size() && cuIntLinks.size() < kSample; ++i) {
        std::unique_ptr<IRouteList> from = HCuChpid_getRoutes(routed[i], nullptr);
        std::unique_ptr<IRouteList> to = HCuChpid_getRoutes(routed[i + 1], nullptr);
        const IRoute* a = from->at(0);
        const IRoute* b = to->at(0);
        if (dirPL_dirSoc(a->at(2))->lpDir != dirPL_dirSoc(b->at(2))->lpDir || a->at(3) == b->at(3))
            continue;
        tagCUINTCU* link = cuIntCu_create(reinterpret_cast<tagCUINT*>(a->at(3)), routed[i + 1]->lpHCu->lpCtrlunit);
        link->lDLA = dirPL_dirSoc(b->at(2))->lPortNum;
        cuIntLinks.push_back(link);
    }
}

// Fibre-channel CHPIDs made managed towards the CUs they are attached to.
void Installation::addFloating()
{
    for (tagHCUCHPID* a : kinds[LURKE_ROUTED])
        if (floating.size() < kSample)
            floating.emplace_back(a->lpHChpid, a->lpHCu);
}

// A CU with 32 target interfaces on the last director of the first ring;
// the proposing CHPID enters the first director, so that proposals go
// through the ring's 16 chained ports.
void Installation::addProposals()
{
    const std::vector<tagDIR*>& ring = model.fabrics[0];
    std::vector<tagHCU*> made;
    tagSEGMENT* s = segment(32, 1, &made);
    proposalCu = made.front();
    int32_t next = 0;
    for (tagDIR* dir : ring)
        for (int32_t p = 0xA0; p < 0xFE && next < 32; ++p) {
            tagDIRSOC* socket = dir_findDirSoc(dir, p);
            if (socket->lpDirPL->type == TYPE_DIRPORT && !dirSoc_isConnected(socket))
                kwbtest::hangBelow(linkAt(dir, p), cuIntOf(s, next++));
        }
    proposalTargets = next;
    proposer = kinds[ONE_DIRECTOR_DYNAMIC].front()->lpHChpid;
}

// A fibre-channel ring of 8 directors like the generator's rings of 4: the
// CHPIDs enter the first, the CUs hang on the one opposite.
void Installation::addRing8()
{
    std::vector<tagDIR*> ring;
    for (uint32_t i = 0; i < 8; ++i)
        ring.push_back(director(kRingSwitch + i, "6512"));
    for (size_t i = 0; i < ring.size(); ++i)
        for (int32_t p = 0; p < 2; ++p)
            kwbtest::chainPorts(portAt(ring[(i + 1) % ring.size()], p + 2), portAt(ring[i], p));
    for (int32_t k = 0; k < 16; ++k) {
        tagHCHPID* chpid = takeFreeChpid(14, kRingSwitch + 4);
        if (chpid == nullptr)
            break;
        kwbtest::hangBelow(chpid->lpPath, portAt(ring[0], 0x10 + k));
        std::vector<tagHCU*> made;
        tagSEGMENT* s = segment(1, 1, &made);
        kwbtest::hangBelow(linkAt(ring[4], 0xA0 + k), cuIntOf(s, 0));
        tagHCUCHPID* a = host.cuChpid(made.front(), chpid);
        a->eDLAFlg = 'Y';
        a->ulDLA = static_cast<uint32_t>(0xA0 + k);
        a->eDLA2ByteFlg = 'N';
        kinds[LURKE_RING8].push_back(a);
    }
}

// Built when first asked for: n directors, port 0x20 + j of each chained
// to director j; the CU behind link 0xA0 of the last, named by that address
// and the CHPID's dynamic switch; the outside director answers to a switch
// address the fabric does not hold.
const Mesh& Installation::mesh(int64_t directors)
{
    auto [at, added] = meshes.try_emplace(directors);
    if (!added)
        return at->second;
    std::vector<tagDIR*> dirs;
    for (int64_t d = 0; d < directors; ++d)
        dirs.push_back(director(nextMeshSwitch++, "6512"));
    for (size_t a = 0; a < dirs.size(); ++a)
        for (size_t b = a + 1; b < dirs.size(); ++b)
            kwbtest::chainPorts(portAt(dirs[a], static_cast<int32_t>(0x20 + b)),
                                portAt(dirs[b], static_cast<int32_t>(0x20 + a)));
    tagDIR* last = dirs.back();
    tagHCHPID* chpid = takeFreeChpid(14, last->lpHSwitch->ulSwitchNum);
    if (chpid == nullptr)
        return at->second;
    kwbtest::hangBelow(chpid->lpPath, portAt(dirs.front(), 0x10));
    std::vector<tagHCU*> made;
    kwbtest::hangBelow(linkAt(last, 0xA0), cuIntOf(segment(1, 1, &made), 0));
    Mesh& mesh = at->second;
    mesh.reachable = host.cuChpid(made.back(), chpid);
    mesh.reachable->eDLAFlg = 'Y';
    mesh.reachable->ulDLA = 0xA0;
    mesh.reachable->eDLA2ByteFlg = 'N';
    tagDIR* outside = director(nextMeshSwitch++, "6512");
    outside->lpHSwitch->eSwitchAddrPresent = 'Y';
    outside->lpHSwitch->ulSwitchAddr = outside->lpHSwitch->ulSwitchNum;
    kwbtest::hangBelow(linkAt(outside, 0xA0), cuIntOf(segment(1, 1, &made), 0));
    mesh.unreachable = host.cuChpid(made.back(), chpid);
    mesh.unreachable->eDLAFlg = 'Y';
    mesh.unreachable->ulDLA = (outside->lpHSwitch->ulSwitchAddr << 8) | 0xA0;
    mesh.unreachable->eDLA2ByteFlg = 'Y';
    // The chaining was cached before the mesh was there.
    dir_clearPortPortCache();
    return mesh;
}

// The matrix director: CHPIDs on ports 00-9B naming it as dynamic switch,
// a segment of four CUs on each link port 9C-FF; links added pairwise.
void Installation::growMatrixLinks(int32_t links)
{
    if (matrixDir == nullptr) {
        matrixDir = director(kMatrixSwitch, "9032");
        for (int32_t p = 0; p < 0x9C; ++p) {
            tagHCHPID* chpid = takeFreeChpid(17, kMatrixSwitch);
            if (chpid == nullptr)
                break;
            kwbtest::hangBelow(chpid->lpPath, portAt(matrixDir, p));
            matrixChpids.push_back(chpid);
        }
        for (int32_t p = 0x9C; p < CMATRIX_PORTS; ++p) {
            std::vector<tagHCU*> made;
            tagSEGMENT* s = segment(1, 4, &made);
            kwbtest::hangBelow(linkAt(matrixDir, p), cuIntOf(s, 0));
            for (tagHCU* cu : made)
                matrixCus.emplace_back(cu, p);
        }
    }
    const auto cuCount = static_cast<int32_t>(matrixCus.size());
    while (matrixLinks < links && matrixLinks < cuCount * static_cast<int32_t>(matrixChpids.size())) {
        const auto& [cu, port] = matrixCus[static_cast<size_t>(matrixLinks % cuCount)];
        tagHCUCHPID* a = host.cuChpid(cu, matrixChpids[static_cast<size_t>(matrixLinks / cuCount)]);
        a->eDLAFlg = 'Y';
        a->ulDLA = static_cast<uint32_t>(port);
        a->eDLA2ByteFlg = 'N';
        ++matrixLinks;
    }
}

// One call per iteration, cycling over the sample.
template <class Item, class Call> void perCall(benchmark::State& state, const std::vector<Item>& sample, Call call)
{
    if (sample.empty()) {
        state.SkipWithError("no such case in the installation");
        return;
    }
    size_t next = 0;
    int64_t answers = 0;
    for (auto _ : state) {
        answers += call(sample[next]);
        next = next + 1 == sample.size() ? 0 : next + 1;
    }
    state.counters["sample"] = static_cast<double>(sample.size());
    state.counters["answer/call"] = static_cast<double>(answers) / static_cast<double>(state.iterations());
}

void BM_GetRoutes(benchmark::State& state, int kind)
{
    Installation& i = installation(state.range(0));
    perCall(state, i.kinds[static_cast<size_t>(kind)],
            [](const tagHCUCHPID* a) { return HCuChpid_getRoutes(a, nullptr)->size(); });
}

void BM_HasARoute(benchmark::State& state, int kind)
{
    Installation& i = installation(state.range(0));
    perCall(state, i.kinds[static_cast<size_t>(kind)], [](const tagHCUCHPID* a) { return HCuChpid_hasARoute(a); });
}

void BM_FirstQueryAfterCacheClear(benchmark::State& state)
{
    Installation& i = installation(state.range(0));
    const std::vector<tagHCUCHPID*>& sample = i.kinds[CHAINED_TWO_BYTE];
    size_t next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        dir_clearPortPortCache();
        state.ResumeTiming();
        benchmark::DoNotOptimize(HCuChpid_getRoutes(sample[next], nullptr)->size());
        next = (next + 1) % sample.size();
    }
}

void BM_IsPermitted(benchmark::State& state)
{
    Installation& i = installation(state.range(0));
    perCall(state, i.kinds[ONE_DIRECTOR_DYNAMIC], [](const tagHCUCHPID* a) { return HCuChpid_isPermitted(a); });
}

void BM_ProposedRoutes(benchmark::State& state)
{
    Installation& i = installation(state.range(0));
    std::vector<int> once = {0};
    perCall(state, once,
            [&i](int) { return HCuChpid_getProposedRoutes(i.proposer, i.proposalCu, false, 0, false)->size(); });
    state.counters["targets"] = i.proposalTargets;
}

void BM_CuIntCuHasARoute(benchmark::State& state)
{
    Installation& i = installation(state.range(0));
    perCall(state, i.cuIntLinks, [](const tagCUINTCU* link) { return cuIntCu_hasARoute(link) ? 1 : 0; });
}

void BM_HasAFloatingRoute(benchmark::State& state)
{
    Installation& i = installation(state.range(0));
    for (auto& [chpid, cu] : i.floating)
        chpid->eManaged = 'Y';
    perCall(state, i.floating, [](const std::pair<tagHCHPID*, tagHCU*>& pair) {
        return HChpidCu_hasAFloatingRoute(pair.first, pair.second) ? 1 : 0;
    });
    for (auto& [chpid, cu] : i.floating)
        chpid->eManaged = 'N';
}

// The matrix's input: one director's collection and its routes through it.
void BM_DirCollect(benchmark::State& state)
{
    Installation& i = installation(state.range(0));
    const tagDIR* dir = i.model.fabrics[static_cast<size_t>(state.range(1))][1];
    int32_t size = 0;
    for (auto _ : state) {
        OCL list = ocl_new(64);
        size = dir_collectHCuChpids(dir, &list, false, false);
        ocl_del(list);
    }
    state.counters["entries"] = size;
}

void BM_DirCollectionRoutes(benchmark::State& state)
{
    Installation& i = installation(state.range(0));
    const tagDIR* dir = i.model.fabrics[static_cast<size_t>(state.range(1))][1];
    OCL list = ocl_new(64);
    const int32_t size = dir_collectHCuChpids(dir, &list, false, false);
    int32_t routes = 0;
    for (auto _ : state)
        routes = HCuChpids_getRoutes(list, dir)->size();
    ocl_del(list);
    state.counters["entries"] = size;
    state.counters["routes"] = routes;
}

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Arguments: the installation's factor, the directors of the mesh, and the
// query: 0 lists the routes, 1 asks whether one exists, 2 asks it of the CU
// outside the fabric.
void BM_ChainedDirectors(benchmark::State& state)
{
    Installation& i = installation(state.range(0));
    const Mesh& mesh = i.mesh(state.range(1));
    const tagHCUCHPID* a = state.range(2) == 2 ? mesh.unreachable : mesh.reachable;
    if (a == nullptr) {
        state.SkipWithError("no free CHPID for the mesh");
        return;
    }
    int64_t answer = 0;
    for (auto _ : state)
        answer = state.range(2) == 0 ? HCuChpid_getRoutes(a, nullptr)->size() : HCuChpid_hasARoute(a);
    state.counters[state.range(2) == 0 ? "routes" : "found"] = static_cast<double>(answer);
    state.counters["peakMB"] = peakMegabytes();
}

template <class Item, class Query> void sweep(benchmark::State& state, const std::vector<Item*>& items, Query query)
{
    int32_t answers = 0;
    for (auto _ : state) {
        answers = 0;
        for (const Item* item : items)
            answers += query(item);
    }
    state.counters["items"] = static_cast<double>(items.size());
    state.counters["answers"] = answers;
}

void BM_SweepHCuMissing(benchmark::State& state)
{
    Installation& i = installation(state.range(0));
    sweep(state, i.cus, HCu_hasMissingRoutes);
}

void BM_SweepHCuUnpermitted(benchmark::State& state)
{
    Installation& i = installation(state.range(0));
    sweep(state, i.cus, HCu_hasUnpermittedRoutes);
}

void BM_SweepHChpidMissing(benchmark::State& state)
{
    Installation& i = installation(state.range(0));
    sweep(state, i.chpids, HChpid_hasMissingRoutes);
}

void BM_FullRouteLists(benchmark::State& state)
{
    installation(state.range(0));
    const std::vector<tagHCUCHPID*> attachments = all<tagHCUCHPID>(TYPE_HCUCHPID);
    int64_t routes = 0;
    int64_t allocations = 0;
    for (auto _ : state) {
        const int64_t before = kwbbench::heapAllocations();
        routes = 0;
        for (const tagHCUCHPID* a : attachments)
            routes += HCuChpid_getRoutes(a, nullptr)->size();
        allocations = kwbbench::heapAllocations() - before;
    }
    state.counters["attachments"] = static_cast<double>(attachments.size());
    state.counters["routes"] = static_cast<double>(routes);
    state.counters["allocations"] = static_cast<double>(allocations);
}

void BM_MatrixInit(benchmark::State& state)
{
    Installation& i = installation(state.range(0));
    i.growMatrixLinks(static_cast<int32_t>(state.range(1)));
    ConnectionMatrix matrix(false, true);
    for (auto _ : state) {
        matrix.setDir(nullptr);
        matrix.setDir(i.matrixDir);
    }
    state.counters["links"] = i.matrixLinks;
}

void BM_MatrixSetDirty(benchmark::State& state)
{
    Installation& i = installation(state.range(0));
    i.growMatrixLinks(50000);
    ConnectionMatrix matrix(false, true);
    matrix.setDir(i.matrixDir);
    int32_t a = 0;
    for (auto _ : state) {
        matrix.setDirty(a, 0x9C + a % 100);
        a = (a + 1) % 0x9C;
    }
}

void BM_MatrixImpliedClosure(benchmark::State& state)
{
    Installation& i = installation(state.range(0));
    i.growMatrixLinks(50000);
    ConnectionMatrix matrix(false, true);
    matrix.setDir(i.matrixDir);
    OCL given = ocl_add(ocl_new(1), reinterpret_cast<intptr_t>(matrix.getDirSoc(0)));
    int32_t count = 0;
    for (auto _ : state) {
        OCL out = ocl_new(256);
        count = cMatrix_impliedDirSocSet(&matrix, given, &out);
        ocl_del(out);
    }
    ocl_del(given);
    state.counters["sockets"] = count;
}

void BM_MatrixAfterCacheClear(benchmark::State& state)
{
    Installation& i = installation(state.range(0));
    ConnectionMatrix matrix(false, true);
    for (auto _ : state) {
        state.PauseTiming();
        matrix.setDir(nullptr);
        dir_clearPortPortCache();
        state.ResumeTiming();
        matrix.setDir(i.model.fabrics[static_cast<size_t>(state.range(1))][1]);
    }
}

} // namespace

int main(int argc, char** argv)
{
    kwbtest::PlatformRoot root;
    kwbtest::startObjs();
    // By size first, so that each installation is built once; the matrix
    // director grows last.
    for (int64_t factor : {1, 4}) {
        for (int kind = 0; kind < KIND_COUNT; ++kind) {
            benchmark::RegisterBenchmark((std::string("BM_GetRoutes/") + kindName(kind)).c_str(), BM_GetRoutes, kind)
                ->Arg(factor)
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark((std::string("BM_HasARoute/") + kindName(kind)).c_str(), BM_HasARoute, kind)
                ->Arg(factor)
                ->Unit(benchmark::kMicrosecond);
        }
        benchmark::RegisterBenchmark("BM_FirstQueryAfterCacheClear", BM_FirstQueryAfterCacheClear)
            ->Arg(factor)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_IsPermitted", BM_IsPermitted)->Arg(factor)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_ProposedRoutes", BM_ProposedRoutes)
            ->Arg(factor)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_CuIntCuHasARoute", BM_CuIntCuHasARoute)
            ->Arg(factor)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_HasAFloatingRoute", BM_HasAFloatingRoute)
            ->Arg(factor)
            ->Unit(benchmark::kMicrosecond);
        // Of a director of a Tambo fabric (0) and of a fibre-channel one (1).
        for (int64_t fabric : {0, 1}) {
            benchmark::RegisterBenchmark("BM_DirCollect", BM_DirCollect)
                ->Args({factor, fabric})
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark("BM_DirCollectionRoutes", BM_DirCollectionRoutes)
                ->Args({factor, fabric})
                ->Unit(benchmark::kMillisecond);
        }
        benchmark::RegisterBenchmark("BM_SweepHCuMissing", BM_SweepHCuMissing)
            ->Arg(factor)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_SweepHCuUnpermitted", BM_SweepHCuUnpermitted)
            ->Arg(factor)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_SweepHChpidMissing", BM_SweepHChpidMissing)
            ->Arg(factor)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_FullRouteLists", BM_FullRouteLists)
            ->Arg(factor)
            ->Unit(benchmark::kMillisecond);
        for (int64_t fabric : {0, 1})
            benchmark::RegisterBenchmark("BM_MatrixAfterCacheClear", BM_MatrixAfterCacheClear)
                ->Args({factor, fabric})
                ->Unit(benchmark::kMillisecond);
        for (int64_t links : {1000, 10000, 50000})
            benchmark::RegisterBenchmark("BM_MatrixInit", BM_MatrixInit)
                ->Args({factor, links})
                ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_MatrixSetDirty", BM_MatrixSetDirty)
            ->Arg(factor)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_MatrixImpliedClosure", BM_MatrixImpliedClosure)
            ->Arg(factor)
            ->Unit(benchmark::kMicrosecond);
        // Last of the size: the meshes' directors are left out of the figures above.
        if (factor == 1) {
            for (int64_t directors : {6, 12, 24})
                for (int64_t query : {0, 1, 2})
                    benchmark::RegisterBenchmark("BM_ChainedDirectors", BM_ChainedDirectors)
                        ->Args({factor, directors, query})
                        ->Unit(benchmark::kMicrosecond);
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
