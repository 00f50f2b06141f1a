#include "graf/cmarks.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "di/chpidtambo.h"
#include "di/cmint.h"
#include "di/cuint.h"
#include "di/diview.h"
#include "di/hiterat.h"
#include "di/view.h"
#include "graf/attroutes.h"
#include "graf/cmreach.h"
#include "graf/dgmfield.h"
#include "graf/diagram.h"
#include "graf/graf.h"
#include "graf/routecache.h"
#include "objs/calllog.h"
#include "objs/fatal.h"
#include "objs/objtypes.h"
#include "objs/ocl.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/prefetch.h"
#include "objs/undo.h"
#include "objs/vla.h"

namespace {

constexpr const char* SOURCE = "snake9";

bool g_marksValid = false;
int64_t g_searches = 0;
int64_t g_modelChanges = 0;
// By the attachment or link alone, or by a managed pair's CHPID and control
// unit.
using RouteKey = RouteCache::Key;
// Each search with the channel path it starts from, none when it may start
// elsewhere (a managed CHPID floats to any switch; a CU-interface link is
// searched from its control unit).
RouteCache g_routeCache;
// The plant's regions as they were when the cached searches ran; none
// after a change that dropped every search, until the marks are computed.
std::optional<PlantRegions> g_regions;

bool g_fullRouteLists = false;

bool isLinkageRoute(IRoute& route)
{
    return route.size() == 2 && route.at(1)->type == TYPE_PATH;
}

// The records that one search's routes met: a table of open addressing,
// kept from one search to the next, so that a search's elements cost no
// allocation each.
class SeenRecords {
public:
    // Empty, with room for that many records.
    void reset(size_t records)
    {
        bits_ = 6;
        while ((size_t{1} << bits_) < 2 * records)
            ++bits_;
        slots_.assign(size_t{1} << bits_, nullptr);
    }
    // True when the record was not met yet.
    bool insert(const tagHEADER* record)
    {
        const size_t mask = slots_.size() - 1;
        for (size_t i = (reinterpret_cast<uintptr_t>(record) * 0x9E3779B97F4A7C15ULL) >> (64 - bits_);;
             i = (i + 1) & mask) {
            if (slots_[i] == record)
                return false;
            if (slots_[i] == nullptr) {
                slots_[i] = record;
                return true;
            }
        }
    }

private:
    std::vector<const tagHEADER*> slots_;
    int bits_ = 6;
};

// The routes that the marks need: marking an element again marks nothing
// more, so a route whose every element an earlier one holds is left out
// (routes through open crossbar cascades share nearly all their elements,
// and there are thousands of them); a linkage route marks the partner's end
// as well and stays. A single route with an element stays as it is.
std::unique_ptr<IRouteList> routesForMarks(std::unique_ptr<IRouteList> routes)
{
    if (g_fullRouteLists || (routes->size() == 1 && routes->at(0)->size() > 0))
        return routes;
    auto kept = std::make_unique<RouteList>();
    static SeenRecords seen;
    size_t elements = 0;
    for (int32_t r = 0; r < routes->size(); ++r)
        elements += static_cast<size_t>(routes->at(r)->size());
    seen.reset(elements);
    for (int32_t r = 0; r < routes->size(); ++r) {
        IRoute& route = *routes->at(r);
        bool adds = isLinkageRoute(route);
        for (int32_t e = 0; e < route.size(); ++e)
            adds = seen.insert(route.at(e)) || adds;
        if (!adds)
            continue;
        kept->appendEmpty();
        for (int32_t e = 0; e < route.size(); ++e)
            kept->push(route.at(e));
    }
    return kept;
}

// The marks and the table of attachments made with them, which holds lists
// of the cache: both go when a search may have gone.
void forgetMarks()
{
    g_marksValid = false;
    attroutes_forget();
}

template <class Search> IRouteList* cached(const RouteKey& key, const void* start, Search search)
{
    if (IRouteList* found = g_routeCache.find(key))
        return found;
    ++g_searches;
    std::unique_ptr<IRouteList> routes = search();
    if (!routes)
        return nullptr;
    return g_routeCache.add(key, routesForMarks(std::move(routes)), start);
}

// Drops the searches that the change reached; false when it may have
// reached any.
bool dropReachedSearches(const std::vector<const tagHEADER*>& changed)
{
    PlantRegions now = PlantRegions::ofStore();
    ReachedRegions reached;
    if (!plant_reachedRegions(*g_regions, now, changed, &reached))
        return false;
    g_routeCache.dropIf([&](const void* start) {
        return !start || reached.before.contains(g_regions->regionOf(start)) ||
               reached.now.contains(now.regionOf(start));
    });
    g_regions = std::move(now);
    return true;
}

std::unique_ptr<IRouteList> searchList(std::initializer_list<const void*> hostLinks)
{
    OCL list = ocl_new(static_cast<int32_t>(hostLinks.size()));
    for (const void* link : hostLinks)
        list = ocl_add(list, reinterpret_cast<intptr_t>(link));
    std::unique_ptr<IRouteList> routes = HCuChpids_getRoutes(list, nullptr);
    ocl_del(list);
    return routes;
}

void clearEndMarks(const tagHEADER* end)
{
    drawFlags2(end) &= static_cast<uint16_t>(~(CM_CONNECTED | CM_ROUTED));
}

// Whether something other than an open connector lies above the end. Unlike
// the logical upper object, the walk asks nothing of a pair whose chain
// loops back to its upper end: such an end is connected either way.
bool hasLogicalUpper(const tagHEADER* end)
{
    CmIntWalk walk("snk_connected");
    tagHEADER* upper = cmInt_superObj(end);
    while (upper && upper->type == TYPE_CONNECTOR) {
        walk.step();
        upper = cmInt_superObj(upper);
    }
    return upper != nullptr;
}

void resetConnectivityMarks()
{
    for (tagHEADER* record : op_recordsOf(TYPE_PATH))
        drawFlags(record) &= static_cast<uint16_t>(~(CM_PATH_UNUSED | CM_PATH_LINKAGE));
    for (tagHEADER* port : op_recordsOf(TYPE_PORT)) {
        clearEndMarks(port);
        if (hasLogicalUpper(port))
            drawFlags2(port) |= CM_CONNECTED;
    }
    for (tagHEADER* port : op_recordsOf(TYPE_DIRPORT)) {
        clearEndMarks(port);
        if (hasLogicalUpper(port))
            drawFlags2(port) |= CM_CONNECTED;
    }
    for (tagHEADER* record : op_recordsOf(TYPE_CUINT)) {
        clearEndMarks(record);
        tagHEADER* upper = cmInt_logSuper(record);
        if (!upper)
            continue;
        drawFlags2(record) |= CM_CONNECTED;
        // A file may cable a linkage to something else: that end marks no path.
        if (cuInt_onLinkageController(reinterpret_cast<const tagCUINT*>(record)) && upper->type == TYPE_PATH)
            drawFlags(upper) |= CM_PATH_LINKAGE;
    }
    for (tagHEADER* segment : op_recordsOf(TYPE_SEGMENT))
        drawFlags(segment) &= static_cast<uint16_t>(~CM_SEGMENT_UNROUTED_LINK);
}

tagHEADER* firstCableEnd(const tagPATH* path)
{
    return path->lConnCount > 0 ? path->lpSubs[0] : nullptr;
}

// A linkage route from one channel path to another: the CU interfaces
// below both paths' first cable ends.
void markLinkageEnds(const IRoute& route)
{
    tagHEADER* first = route.at(0);
    tagHEADER* second = route.at(1);
    if (first->type != TYPE_PATH)
        LocalAssertFail(SOURCE, __LINE__);
    tagHEADER* firstEnd = firstCableEnd(reinterpret_cast<tagPATH*>(first));
    tagHEADER* firstSub = firstEnd ? cmInt_logSub(firstEnd) : nullptr;
    if (!firstSub)
        return;
    tagHEADER* secondEnd = firstCableEnd(reinterpret_cast<tagPATH*>(second));
    tagHEADER* secondSub = secondEnd ? cmInt_logSub(secondEnd) : nullptr;
    for (tagHEADER* sub : {firstSub, secondSub}) {
        if (!sub)
            continue;
        if (sub->type != TYPE_CUINT)
            LocalAssertFail(SOURCE, __LINE__);
        drawFlags2(sub) |= CM_ROUTED;
    }
}

void markRouteEnds(IRouteList& routes)
{
    for (int32_t r = 0; r < routes.size(); ++r) {
        const IRoute& route = *routes.at(r);
        for (int32_t e = 0; e < route.size(); ++e) {
            tagHEADER* element = route.at(e);
            switch (element->type) {
            case TYPE_CUINT:
            case TYPE_DIRPORT:
            case TYPE_PORT:
                drawFlags2(element) |= CM_ROUTED;
                break;
            case TYPE_DIRLINK:
            case TYPE_LINK:
                break;
            case TYPE_PATH:
                if (e == 1)
                    markLinkageEnds(route);
                break;
            default:
                LocalAssertFail(SOURCE, __LINE__);
            }
        }
    }
}

// A cable end's first lines and, whatever its kind, the line where a
// director port holds its socket, which lies beyond them and is read next.
// A prefetch reads nothing the program sees, so the line is asked for by
// its address alone.
void prefetchCableEnd(const tagHEADER* end)
{
    if (!end)
        return;
    prefetch_record(end);
    prefetch_line(reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(end) + offsetof(tagDIRPORT, lpDirSoc)));
}

const tagHCHPID* chpidOf(const tagHEADER* attachment)
{
    const tagHCHPID* chpid = reinterpret_cast<const tagHCUCHPID*>(attachment)->lpHChpid;
    return chpid && chpid->hdr.type == TYPE_HCHPID ? chpid : nullptr;
}

const tagPATH* pathOf(const tagHEADER* attachment)
{
    const tagHCHPID* chpid = chpidOf(attachment);
    const tagPATH* path = chpid ? chpid->lpPath : nullptr;
    return path && path->hdr.type == TYPE_PATH ? path : nullptr;
}

const tagHEADER* firstEndOf(const tagHEADER* attachment)
{
    const tagPATH* path = pathOf(attachment);
    return path ? firstCableEnd(path) : nullptr;
}

// On a large installation the records a search starts from have left the
// cache since the last search from them, and each is found through the one
// before: the attachment, its CHPID, the CHPID's path, the path's first
// cable end and a director port's socket. The walk asks for them some
// attachments ahead, one step of the chain an attachment, so that each has
// come in when the next step reads it; and for the attachment's place in
// the route cache, which every attachment's search looks up first.
void prefetchSearchStarts(const std::vector<tagHEADER*>& attachments, size_t i)
{
    const auto ahead = [&](size_t n) { return i + n < attachments.size() ? attachments[i + n] : nullptr; };
    if (const tagHEADER* attachment = ahead(5)) {
        prefetch_record(attachment);
        prefetch_line(g_routeCache.homeOf({attachment, nullptr}));
    }
    if (const tagHEADER* attachment = ahead(4))
        prefetch_record(reinterpret_cast<const tagHCUCHPID*>(attachment)->lpHChpid);
    if (const tagHEADER* attachment = ahead(3))
        if (const tagHCHPID* chpid = chpidOf(attachment))
            prefetch_record(chpid->lpPath);
    if (const tagHEADER* attachment = ahead(2))
        prefetchCableEnd(firstEndOf(attachment));
    if (const tagHEADER* attachment = ahead(1))
        if (const tagHEADER* end = firstEndOf(attachment); end && end->type == TYPE_DIRPORT)
            prefetch_record(reinterpret_cast<const tagDIRPORT*>(end)->lpDirSoc);
}

void markDefinedLinkRoutes()
{
    attroutes_begin();
    const std::vector<tagHEADER*> attachments = op_recordsOf(TYPE_HCUCHPID);
    for (size_t i = 0; i < attachments.size(); ++i) {
        prefetchSearchStarts(attachments, i);
        const auto* attachment = reinterpret_cast<const tagHCUCHPID*>(attachments[i]);
        const bool inView = HChpid_inCurrentView(attachment->lpHChpid);
        IRouteList* routes = inView ? snk_cachedRoutes(attachment) : nullptr;
        attroutes_add(attachment, inView, routes);
        if (routes && routes->size() > 0)
            markRouteEnds(*routes);
    }
    attroutes_end();
}

// Quadratic in managed CHPIDs times managed control units per processor:
// any managed CHPID may float to any managed control unit.
void markManagedProcessorRoutes()
{
    for (tagHEADER* record : op_recordsOf(TYPE_HPROC)) {
        auto* proc = reinterpret_cast<tagHPROC*>(record);
        if (!HProc_inCurrentView(proc))
            continue;
        OCL chpids = ocl_new(16);
        OCL hostCus = ocl_new(16);
        HProc_getManagedHChpids(proc, &chpids);
        if (ocl_size(chpids) > 0)
            HProc_getManagedHCus(proc, &hostCus);
        for (int32_t i = 0; i < ocl_size(chpids); ++i) {
            const auto* chpid = reinterpret_cast<const tagHCHPID*>(ocl_at(chpids, i));
            // Only a Tambo CHPID floats; the search would refuse another.
            if (!HChpid_isTambo(chpid))
                continue;
            for (int32_t c = 0; c < ocl_size(hostCus); ++c)
                if (IRouteList* routes =
                        snk_cachedManagedRoutes(chpid, reinterpret_cast<const tagHCU*>(ocl_at(hostCus, c))))
                    markRouteEnds(*routes);
        }
        ocl_del(hostCus);
        ocl_del(chpids);
    }
}

void markCuLinkConnectivity()
{
    for (tagHEADER* record : op_recordsOf(TYPE_CUINTCU)) {
        IRouteList* routes = snk_cachedLinkRoutes(reinterpret_cast<const tagCUINTCU*>(record));
        if (routes && routes->size() > 0) {
            markRouteEnds(*routes);
            continue;
        }
        const tagCTRLUNIT* linked = reinterpret_cast<const tagCUINTCU*>(record)->lpCtrlunit;
        if (linked && linked->lpCtrlunitSegment)
            drawFlags(reinterpret_cast<tagHEADER*>(linked->lpCtrlunitSegment)) |= CM_SEGMENT_UNROUTED_LINK;
    }
}

} // namespace

void snk_setFullRouteListsForTest(bool full)
{
    g_fullRouteLists = full;
    snake_clearCmInts();
}

int64_t snk_routeSearchCount()
{
    return g_searches;
}

int64_t snk_cachedSearchCount()
{
    return static_cast<int64_t>(g_routeCache.size());
}

IRouteList* snk_cachedRoutes(const tagHCUCHPID* attachment)
{
    const void* start = attachment->lpHChpid ? attachment->lpHChpid->lpPath : nullptr;
    return cached({attachment, nullptr}, start, [&] {
        return g_fullRouteLists ? HCuChpid_getRoutes(attachment, nullptr) : HCuChpid_getRouteElements(attachment);
    });
}

IRouteList* snk_cachedManagedRoutes(const tagHCHPID* chpid, const tagHCU* hostCu)
{
    return cached({chpid, hostCu}, nullptr, [&] { return searchList({chpid, hostCu}); });
}

IRouteList* snk_cachedLinkRoutes(const tagCUINTCU* link)
{
    return cached({link, nullptr}, nullptr, [&] { return searchList({link}); });
}

void snk_clearRouteCache()
{
    attroutes_forget();
    g_routeCache.clear();
}

bool snk_connectivityMarksValid()
{
    return g_marksValid;
}

void snk_computeConnectivityMarks()
{
    if (g_marksValid)
        return;
    // Before any search of this model: the regions its searches walk.
    if (!g_regions && g_routeCache.empty())
        g_regions = PlantRegions::ofStore();
    resetConnectivityMarks();
    markDefinedLinkRoutes();
    markManagedProcessorRoutes();
    markCuLinkConnectivity();
    g_marksValid = true;
}

int64_t snk_modelChanges()
{
    return g_modelChanges;
}

void snake_clearCmInts()
{
    calllog_record("snake_clearCmInts");
    ++g_modelChanges;
    snk_clearRouteCache();
    g_regions.reset();
    vis_forgetKept();
    forgetMarks();
}

void snake_clearCmIntsOf(const UndoChanges& changes)
{
    if (changes.records.empty() && changes.data.empty()) {
        calllog_record("snake_clearCmInts");
        return;
    }
    if (!g_regions || !changes.data.empty() || !dropReachedSearches(changes.records)) {
        snake_clearCmInts();
        return;
    }
    calllog_record("snake_clearCmInts");
    ++g_modelChanges;
    vis_forgetKept();
    forgetMarks();
}

void snake_clearCmIntsAfterUnit()
{
    UndoChanges changes;
    if (undo_menuChanges(&changes))
        snake_clearCmIntsOf(changes);
    else
        snake_clearCmInts();
}

bool cm_connected(const tagHEADER* cableEnd)
{
    return (drawFlags2Of(cableEnd) & CM_CONNECTED) != 0;
}

bool cm_routed(const tagHEADER* cableEnd)
{
    return (drawFlags2Of(cableEnd) & CM_ROUTED) != 0;
}

namespace {

// What the reset and the passes write: the placement blocks of these kinds
// and the crop-shown mark of director ports.
constexpr OBJTYPEID VIS_WRITTEN_TYPES[] = {
    TYPE_HOS,    TYPE_HOSINT,  TYPE_CONTROLLER, TYPE_SEGMENT, TYPE_CA,   TYPE_CUINT,     TYPE_DA,
    TYPE_DEVINT, TYPE_MACHINE, TYPE_PCS,        TYPE_LPAR,    TYPE_PATH, TYPE_CONNECTOR, TYPE_DIR,
    TYPE_DIRSOC, TYPE_DIRLINK, TYPE_DIRPORT,    TYPE_SWITCH,  TYPE_PORT, TYPE_LINK,
};

constexpr int PLACE_WORDS = sizeof(DIAGPLACE) / sizeof(uint16_t);

// One 16-bit word of a placement block as the passes left it: the bits of
// the mask are theirs, the others belong to selection, lanes and painting.
struct KeptWord {
    uint16_t* word;
    uint16_t value;
    uint16_t mask;
};

struct KeptPlace {
    tagHEADER* record;
    DIAGPLACE place;
};

bool g_visKept = false;
int64_t g_visWholePasses = 0;
std::vector<int64_t> g_visInputs;
std::vector<KeptPlace> g_visBefore;
std::vector<KeptWord> g_visWords;
// Where each written kind's words end in g_visWords, in the kinds' order.
size_t g_visWordsEnd[std::size(VIS_WRITTEN_TYPES)] = {};
std::vector<std::pair<tagDIRPORT*, int32_t>> g_visConnShown;

uint16_t* placeWords(DIAGPLACE& place)
{
    return reinterpret_cast<uint16_t*>(&place);
}

bool anyProcessorSelected()
{
    OCL selected = getOCLSelected();
    for (int32_t i = 0; selected && i < ocl_size(selected); ++i)
        if (reinterpret_cast<const tagHEADER*>(ocl_at(selected, i))->type == TYPE_MACHINE)
            return true;
    return false;
}

// Everything outside the model's records that the passes read, and the
// records' own view marks (shown processors and partitions, included and
// excluded subsystems, the current view of each domain). The controllers'
// classes and the written pools' slot changes guard against a change that
// did not pass through a unit of work.
std::vector<int64_t> keepInputs(int32_t crop)
{
    std::vector<int64_t> inputs;
    // Records of pools made since hold none of the kept words.
    inputs.push_back(static_cast<int64_t>(op_poolsGeneration()));
    inputs.push_back(crop);
    for (int32_t flag = VIEWFLAG_FIRST; flag <= VIEWFLAG_LAST; ++flag)
        inputs.push_back(getViewFlag(flag));
    inputs.push_back(getWControllerClasses());
    inputs.push_back(anyProcessorSelected());
    for (tagHEADER* record : op_recordsOf(TYPE_MACHINE))
        inputs.push_back(reinterpret_cast<tagMACHINE*>(record)->lVisible);
    for (tagHEADER* record : op_recordsOf(TYPE_LPAR))
        inputs.push_back(reinterpret_cast<tagLPAR*>(record)->lVisible);
    for (tagHEADER* record : op_recordsOf(TYPE_SUBSYSTEM)) {
        const auto* subsystem = reinterpret_cast<tagSUBSYSTEM*>(record);
        inputs.push_back(subsystem->lInclude);
        inputs.push_back(subsystem->lExclude);
    }
    for (tagHEADER* record : op_recordsOf(TYPE_CONTROLLER))
        inputs.push_back(reinterpret_cast<tagCONTROLLER*>(record)->wClass);
    for (tagHEADER* record : op_recordsOf(TYPE_DOMAIN))
        inputs.push_back(reinterpret_cast<tagDOMAIN*>(record)->lCurrentView);
    for (OBJTYPEID type : VIS_WRITTEN_TYPES)
        inputs.push_back(static_cast<int64_t>(op_slotChanges(type)));
    return inputs;
}

// A cropped build, one with a crop argument or one in the show-or-hide
// state reads the selection and the marks that earlier builds left: its
// result is not kept.
bool keepableBuild(int32_t crop)
{
    return crop == 0 && getDiagramIsCropped() == 0 && getShowHide() == 0;
}

} // namespace

bool vis_keptMatches(int32_t crop)
{
    return g_visKept && keepableBuild(crop) && keepInputs(crop) == g_visInputs;
}

void vis_keepBegin()
{
    ++g_visWholePasses;
    g_visKept = false;
    g_visBefore.clear();
    for (OBJTYPEID type : VIS_WRITTEN_TYPES)
        for (tagHEADER* record : op_recordsOf(type))
            g_visBefore.push_back({record, *dgm_place(record)});
}

void vis_keepEnd(int32_t crop)
{
    g_visWords.clear();
    g_visConnShown.clear();
    if (!keepableBuild(crop)) {
        g_visBefore.clear();
        return;
    }
    size_t kind = 0;
    for (KeptPlace& image : g_visBefore) {
        while (kind < std::size(VIS_WRITTEN_TYPES) && image.record->type != VIS_WRITTEN_TYPES[kind])
            g_visWordsEnd[kind++] = g_visWords.size();
        LOCALASSERT(kind < std::size(VIS_WRITTEN_TYPES));
        uint16_t* now = placeWords(*dgm_place(image.record));
        const uint16_t* then = placeWords(image.place);
        for (int w = 0; w < PLACE_WORDS; ++w) {
            const uint16_t changed = now[w] ^ then[w];
            if (changed)
                g_visWords.push_back({&now[w], now[w], changed});
        }
        if (image.record->type == TYPE_DIRPORT) {
            auto* port = reinterpret_cast<tagDIRPORT*>(image.record);
            g_visConnShown.emplace_back(port, port->lConnShown);
        }
    }
    while (kind < std::size(VIS_WRITTEN_TYPES))
        g_visWordsEnd[kind++] = g_visWords.size();
    g_visBefore.clear();
    g_visBefore.shrink_to_fit();
    g_visInputs = keepInputs(crop);
    g_visKept = true;
}

void vis_restoreKeptOf(std::initializer_list<OBJTYPEID> types)
{
    for (OBJTYPEID type : types) {
        const size_t kind =
            static_cast<size_t>(std::find(std::begin(VIS_WRITTEN_TYPES), std::end(VIS_WRITTEN_TYPES), type) -
                                std::begin(VIS_WRITTEN_TYPES));
        LOCALASSERT(kind < std::size(VIS_WRITTEN_TYPES));
        const size_t first = kind == 0 ? 0 : g_visWordsEnd[kind - 1];
        for (size_t w = first; w < g_visWordsEnd[kind]; ++w) {
            const KeptWord& kept = g_visWords[w];
            *kept.word = static_cast<uint16_t>((*kept.word & ~kept.mask) | (kept.value & kept.mask));
        }
        if (type == TYPE_DIRPORT)
            for (const auto& [port, shown] : g_visConnShown)
                port->lConnShown = shown;
    }
}

void vis_forgetKept()
{
    g_visKept = false;
    g_visWords.clear();
    g_visWords.shrink_to_fit();
    g_visConnShown.clear();
    g_visInputs.clear();
}

int64_t vis_wholePassCount()
{
    return g_visWholePasses;
}
