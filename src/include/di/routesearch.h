// Route searchers: one searcher is made for one logical connection (a
// CU-CHPID attachment, a CU-interface link or a managed CHPID towards a
// control unit), run once and deleted. A searcher appends its routes after
// those already in the list and never touches the earlier ones.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

#include "di/route.h"
#include "objs/addresstable.h"
#include "objs/ocl.h"
#include "objs/records.h"

// A link address of all bits set: none given.
constexpr uint32_t ROUTE_NO_LINK_ADDRESS = 0xFFFFFFFF;
// The most routes one search through chained fibre-channel directors lists;
// those with the fewest hops are kept.
constexpr size_t ROUTE_MAX_FABRIC_ROUTES = 1024;

class BaseRouteSearcher {
public:
    virtual ~BaseRouteSearcher() = default;
    // Appends the routes found; with a record, keeps only those of this run
    // that pass through it. The list's search start is 0 again afterwards.
    void getRoutes(RouteList* list, const void* through);
    // Whether a route exists; no list of the caller's is touched.
    bool hasARoute();
    // Appends routes that together hold every element of the routes that
    // getRoutes appends, with the same first two elements and the same routes
    // of two elements; for callers that only mark what lies on some route.
    void getRouteElements(RouteList* list);
    // Adds what the routes that getRoutes appends give the selection marks;
    // a searcher that shares subtrees gives each entry element once per
    // target and permission, the others one group per route.
    void getRouteMarks(RouteMarks* marks);

    // The first object the start (a channel path or CU interface) reaches
    // through its cable: a spanned CHPID's uncabled path goes through its
    // first instance's cable, a linkage controller's interface leads to the
    // channel path beyond the linkage. Null when there is none.
    static tagHEADER* getFirstHop(const tagHEADER* start);
    // The objects at which a route to the control unit may end, each with
    // the director socket through which it is reached (parallel sequences):
    // for a CTC control unit and a source CHPID the partner channel paths on
    // its host ports, else the segment's CU interfaces that head their
    // director link. The number of targets.
    static int32_t collectRouteTargets(const tagHCU* hostCu, const tagHCHPID* source, std::vector<tagDIRSOC*>* sockets,
                                       std::vector<tagHEADER*>* targets);

protected:
    virtual void search(RouteList* list) = 0;

    bool stopAtFirst = false;
    bool found = false;
    // What the routes of this run must pass through (RouteList::throughObject);
    // null when all are kept. A searcher with a cap counts only those.
    const void* mustPass = nullptr;
    // Set by getRouteElements: a searcher may then share what it found below
    // an object between the routes that reach it.
    bool elementsOnly = false;
    // Set by getRouteMarks: a searcher that shares subtrees adds its marks
    // here instead of appending routes.
    RouteMarks* marksOut = nullptr;
};

class ParallelRouteSearcher final : public BaseRouteSearcher {
public:
    explicit ParallelRouteSearcher(const tagHCUCHPID* attachment);
    ParallelRouteSearcher(const tagHCHPID* chpid, const tagHCU* hostCu);

protected:
    void search(RouteList* list) override;

private:
    // What the search found below one object: kept for the elements only
    // while no port or switch held by an enclosing step blocked it, and used
    // again where none of the ports and switches it checked is held.
    // What the routes found below an object give the marks: each entry
    // element with its route's target and whether the route's hops below
    // are permitted, the hops below of routes so permitted, and each target
    // so reached. The hop entered at the object is below when the object
    // was on the route as the subtree started. Gathered with repeats while
    // the subtree is searched, each list sorted and made unique after.
    struct SubtreeMarks {
        std::vector<std::tuple<tagHEADER*, tagHEADER*, bool>> entries;
        std::vector<std::pair<tagHEADER*, tagHEADER*>> hops;
        std::vector<std::pair<tagHEADER*, bool>> ends;
        bool ownsEntryHop = false;
        void tidy();
    };
    // The numbers a search gave the ports and crossbar switches it met, as
    // bits: what a subtree checked is merged into the one around it and
    // tested against those held in a few words, not as sorted lists of
    // records.
    struct Numbers {
        std::vector<uint64_t> words;
        bool has(uint32_t number) const
        {
            return number / 64 < words.size() && ((words[number / 64] >> (number % 64)) & 1) != 0;
        }
        void add(uint32_t number)
        {
            if (number / 64 >= words.size())
                words.resize(number / 64 + 1);
            words[number / 64] |= uint64_t{1} << (number % 64);
        }
        void remove(uint32_t number) { words[number / 64] &= ~(uint64_t{1} << (number % 64)); }
        void addAll(const Numbers& other)
        {
            if (other.words.size() > words.size())
                words.resize(other.words.size());
            for (size_t i = 0; i < other.words.size(); ++i)
                words[i] |= other.words[i];
        }
        bool meets(const Numbers& other) const
        {
            for (size_t i = 0, n = std::min(words.size(), other.words.size()); i < n; ++i)
                if ((words[i] & other.words[i]) != 0)
                    return true;
            return false;
        }
    };
    struct Subtree {
        bool result = false;
        SubtreeMarks marks;
        // The ports and switches whose being held would have changed what
        // the subtree found.
        Numbers checked;
    };
    struct Frame {
        size_t depth = 0;
        bool blocked = false;
        Subtree tree;
    };

    bool followObject(Route* route, tagHEADER* object, bool widen);
    bool followOnce(Route* route, tagHEADER* object, bool widen);
    bool followShared(Route* route, tagHEADER* object, bool widen);
    bool usable(const Subtree& tree) const;
    void noteChecked(const Subtree& tree);
    bool sharing() const { return elementsOnly || marksOut != nullptr; }
    void recordFound(const Route& route, const Subtree* tree, tagHEADER* object);
    void recordMarks(const Route& route, const Subtree* tree, tagHEADER* object);
    void appendMarks(const Route& route);
    void blockedFrom(size_t level);
    uint32_t numberOf(const void* item);
    bool take(uint32_t number);
    void appendElementRoutes();
    // Whether a sub followed was other than a CU interface, into `widens`
    // when given: only then can a widened search find more.
    bool followCableSource(Route* route, tagHEADER* source, bool widen, bool* widens);
    bool followDirectorPlug(Route* route, tagHEADER* plug, bool widen);
    bool followCrossbarPort(Route* route, tagPORT* port, bool widen);
    bool followDirectorPort(Route* route, tagDIRPORT* port, bool widen);
    // The crossbar's links whose bits are set in `links`, in link order.
    bool followLinks(Route* route, const tagSWITCH* crossbar, uint32_t links, bool widen);
    uint32_t definedLinks(uint32_t number, const tagPORT* port);
    const std::vector<tagDIRLINK*>& segmentDirLinks();

    tagPATH* startPath_;
    tagSEGMENT* segment_;
    RouteList* list_ = nullptr;
    // The number given to each port and switch met, those held, and for
    // each number the frames open when it was last taken.
    AddressTable<uint32_t> numbers_;
    Numbers held_;
    std::vector<size_t> heldAt_;
    // By a port's number, a bit for each link of its crossbar that the
    // shown configuration connects it to: read at the port's first visit,
    // as a full search visits a port once for every way to it and the
    // model stands still while it runs.
    std::vector<std::optional<uint32_t>> definedLinks_;
    int32_t chainedDepth_ = 0;
    std::vector<Frame> frames_;
    std::map<std::tuple<const tagHEADER*, bool, int32_t>, Subtree> shared_;
    std::vector<tagHEADER*> elements_;
    // The elements_ already listed.
    AddressTable<bool> elementSet_;
    std::vector<tagHEADER*> firstHops_;
    SubtreeMarks marks_;
    std::vector<tagDIRLINK*> segmentDirLinks_;
    bool segmentDirLinksLoaded_ = false;
};

class TamboRouteSearcher final : public BaseRouteSearcher {
public:
    TamboRouteSearcher(tagHEADER* start, const tagHCU* hostCu, uint32_t linkAddress, tagDIR* dynamicDir);

protected:
    void search(RouteList* list) override;

private:
    void searchFromDirector(const tagDIRSOC* entry, RouteList* list);
    void tryDefined(const tagDIRSOC* entry, RouteList* list);
    void followDirector(const tagHEADER* previous, const tagDIRSOC* entry, int32_t depth, RouteList* list);
    void matchCuInterface(const tagHEADER* previous, const tagCUINT* cuInt, RouteList* list);
    void matchChannelPath(const tagHEADER* previous, const tagPATH* path, RouteList* list);
    void proposeRoutesToTargets(const tagDIRSOC* entry, RouteList* list);
    void proposeThroughDynamicSwitch(const tagDIRSOC* entry, const std::vector<tagDIRSOC*>& sockets,
                                     const std::vector<tagHEADER*>& targets, RouteList* list);
    void proposeWithoutDynamicSwitch(const tagDIRSOC* entry, const std::vector<tagDIRSOC*>& sockets,
                                     const std::vector<tagHEADER*>& targets, RouteList* list);
    // Appends a proposed route of the elements; false in the existence test.
    bool propose(std::initializer_list<const void*> elements, tagDIR* dynamicDir, RouteList* list);

    tagHEADER* start_;
    const tagHCU* hostCu_;
    tagSEGMENT* segment_;
    uint32_t linkAddress_;
    tagDIR* dynamicDir_;
};

class FloatingTamboRouteSearcher final : public BaseRouteSearcher {
public:
    FloatingTamboRouteSearcher(const tagHCHPID* chpid, const tagHCU* hostCu);

protected:
    void search(RouteList* list) override;

private:
    void followDynamicSwitch(Route* route, const tagHSWITCH* dynamicSwitch, bool chainedEntry,
                             const tagSEGMENT* segment, bool permittedOnly);

    const tagHCHPID* chpid_;
    const tagHCU* hostCu_;
    RouteList* list_ = nullptr;
};

class LurkeRouteSearcher final : public BaseRouteSearcher {
public:
    explicit LurkeRouteSearcher(const tagHCUCHPID* attachment);
    LurkeRouteSearcher(tagHEADER* start, const tagHCHPID* chpid, const tagHCU* hostCu, uint32_t linkAddress,
                       bool twoByte);

protected:
    void search(RouteList* list) override;

private:
    bool matchDirectConnection(const tagHEADER* first);
    bool switchMatchesLinkAddress(const tagDIR* dir) const;
    void mapFabric(const tagDIR* entryDir);
    void followFabric(Route* route, const tagHEADER* previous, const tagDIRSOC* socket,
                      std::set<const tagDIR*>* visited, bool permittedOnly, size_t hopsLeft);

    const tagHCHPID* chpid_;
    tagHEADER* start_;
    const tagHCU* hostCu_;
    uint32_t linkAddress_;
    bool twoByte_;
    std::vector<tagDIRSOC*> targetSockets_;
    std::vector<tagHEADER*> targets_;
    std::set<const tagDIR*> targetDirs_;
    RouteList* list_ = nullptr;
    // The directors the entry reaches, with the directors chained to each,
    // and their hop counts to the nearest target director (only those that
    // reach one).
    std::map<const tagDIR*, std::vector<const tagDIR*>> fabric_;
    std::map<const tagDIR*, size_t> hopsToTarget_;
    size_t routesListed_ = 0;
};

// The searcher for each kind of connection; the caller runs and deletes it.
std::unique_ptr<BaseRouteSearcher> HCuChpid_createRouteSearcher(const tagHCUCHPID* attachment);
// The searcher of the attachment's control unit and link address as if the
// attachment used another CHPID (a spanned CHPID's instance); the
// attachment itself is not changed.
std::unique_ptr<BaseRouteSearcher> HCuChpid_createRouteSearcherVia(const tagHCUCHPID* attachment,
                                                                   const tagHCHPID* chpid);
std::unique_ptr<BaseRouteSearcher> cuIntCu_createRouteSearcher(const tagCUINTCU* link);
std::unique_ptr<BaseRouteSearcher> HChpidCu_createFloatingRouteSearcher(const tagHCHPID* chpid, const tagHCU* hostCu);

// The routes that could carry a connection not yet defined; each new list
// belongs to the caller.
std::unique_ptr<IRouteList> HCuChpid_getProposedRoutes(const tagHCHPID* chpid, const tagHCU* hostCu,
                                                       bool useLinkAddress, uint32_t linkAddress, bool twoByte);
std::unique_ptr<IRouteList> cuIntCu_getProposedRoutes(const tagCUINT* cuInt, const tagHCU* hostCu, int32_t linkAddress,
                                                      const tagDIR* dir);
