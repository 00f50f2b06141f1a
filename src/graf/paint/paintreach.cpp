#include "graf/paintreach.h"

#include <algorithm>
#include <array>
#include <climits>
#include <numeric>

#include "di/hos.h"
#include "di/pcuquery.h"
#include "graf/boxes.h"
#include "graf/connrows.h"
#include "graf/lanes.h"
#include "graf/machtbl.h"
#include "graf/paint.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/prefetch.h"
#include "objs/records.h"
#include "objs/vla.h"

namespace {

constexpr const char* PAINTREACH_SOURCE = "graf_paintreach";
// Around every x a painter draws at: pen widths, arrow heads, terminators
// and the drop shadows two units to the right.
constexpr int32_t REACH_MARGIN = 16;

struct Reach {
    int32_t left = INT32_MAX;
    int32_t right = INT32_MIN;

    void add(int32_t x)
    {
        left = std::min(left, x);
        right = std::max(right, x);
    }
    void addRange(int32_t from, int32_t to)
    {
        add(from);
        add(to);
    }
    // A box counts only once placed: an unplaced one is drawn nowhere.
    void addPlaced(const RECT& box)
    {
        if (box.right != 0)
            addRange(box.left, box.right);
    }
    void addLine(const LINEBLOCK& line)
    {
        const int32_t count = std::clamp(line.lPointCount, 0, 6);
        for (int32_t i = 0; i < count; ++i)
            add(line.aPoints[i].x);
    }
    // The cable end's box (its hot x lies inside) and its routed line.
    void addCableEnd(const tagCMINT& end)
    {
        addRange(end.place.rc.left, end.place.rc.right);
        addLine(end.line);
    }
    bool empty() const { return left > right; }
};

constexpr Reach EVERYWHERE{INT32_MIN / 2, INT32_MAX / 2};

template <class T, class Visit> void forEachOf(const tagVLA* array, uint32_t type, Visit visit)
{
    graf_forEachOf<T>(array, type, PAINTREACH_SOURCE, visit);
}

template <class T> std::vector<T*> recordsOf(int32_t (*fill)(OCL*))
{
    OCL set = ocl_new(64);
    fill(&set);
    std::vector<T*> records;
    records.reserve(size_t(ocl_size(set)));
    for (int32_t i = 0; i < ocl_size(set); ++i)
        records.push_back(reinterpret_cast<T*>(ocl_at(set, i)));
    ocl_del(set);
    return records;
}

// The processor box holds its partitions, interior and outline; its paths
// add their routed lines.
Reach machineReach(tagMACHINE* machine)
{
    Reach reach;
    reach.addRange(machine->place.rc.left, machine->place.rc.right);
    std::vector<tagPATH*> paths;
    MachineTable::get().allPaths(machine, paths);
    for (const tagPATH* path : paths) {
        reach.addPlaced(path->place.rc);
        reach.addLine(path->line);
    }
    return reach;
}

// The director's ellipse with its associations, and every socket's line:
// a port's from its hot x up, a link's routed down.
Reach directorReach(tagDIR* director)
{
    Reach reach;
    if (!director->place.rc.right)
        return reach;
    reach.addRange(director->place.rc.left, director->place.rc.right);
    forEachOf<tagDIRSOC>(director->vlaDirSocs, TYPE_DIRSOC, [&](tagDIRSOC* socket) {
        const tagHEADER* plug = socket->lpDirPL;
        if (!plug)
            return;
        if (plug->type == TYPE_DIRPORT) {
            // A port without a connection draws no line, and its hot x is 0.
            const auto* port = reinterpret_cast<const tagDIRPORT*>(plug);
            if (!port->lConnHidden && !port->lpSuper)
                return;
            reach.add(socket->lHotX);
            reach.addCableEnd(port->cm);
        } else if (plug->type == TYPE_DIRLINK) {
            const auto* link = reinterpret_cast<const tagDIRLINK*>(plug);
            reach.addPlaced(link->place.rc);
            reach.addLine(link->line);
        }
    });
    return reach;
}

bool inCommunicationGroup(const tagCONTROLLER* controller)
{
    const tagSUBSYSTEM* subsystem = controller->lpSubsystem;
    return subsystem && subsystem->lpSubsysType && subsystem->lpSubsysType->lComGroup;
}

// A communication group is painted as one with its links between the
// controllers and clears their marks afterwards: it is always walked.
Reach controllerReach(tagCONTROLLER* controller)
{
    if (inCommunicationGroup(controller))
        return EVERYWHERE;
    Reach reach;
    if (!controller->place.rc.right)
        return reach;
    reach.addRange(controller->place.rc.left, controller->place.rc.right);
    forEachOf<tagSEGMENT>(controller->vlaSegments, TYPE_SEGMENT, [&](tagSEGMENT* segment) {
        forEachOf<tagCA>(segment->vlaCAs, TYPE_CA, [&](tagCA* adapter) {
            forEachOf<tagCUINT>(adapter->vlaCuInts, TYPE_CUINT, [&](tagCUINT* cuInt) { reach.addCableEnd(cuInt->cm); });
        });
    });
    return reach;
}

// The string's box and units; each interface its line from the device
// interface's drop through the lane and on down the chain.
Reach stringReach(tagHOS* hos)
{
    Reach reach;
    reach.addPlaced(hos->place.rc);
    forEachOf<tagUNIT>(hos->vlaUnits, TYPE_UNIT, [&](tagUNIT* unit) { reach.addPlaced(unit->place.rc); });
    forEachOf<tagHOSINT>(hos->vlaHosInts, TYPE_HOSINT, [&](tagHOSINT* hosInt) {
        tagCMINT& end = hosInt->cm;
        reach.addPlaced(end.place.rc);
        if (end.wDrawFlags & HOSINT_NO_PARTNER)
            return;
        reach.addCableEnd(end);
        reach.add(lineDstX(&end));
        reach.add(lineSrcX(&end));
        if (chainEndX(&end) != 0 || (end.wDrawFlags & HOSINT_NEXT_NOT_PLACED))
            reach.add(chainEndX(&end));
    });
    return reach;
}

// The connector's shape, its line down and the line up from its hot x.
Reach connectorReach(tagCONNECTOR* connector)
{
    Reach reach;
    reach.addPlaced(connector->cm.place.rc);
    reach.addLine(connector->ownLine);
    if (connector->lpUpper)
        reach.addCableEnd(connector->cm);
    return reach;
}

Reach cabinetReach(tagCABINET* cabinet)
{
    Reach reach;
    reach.addPlaced(cabinet->place.rc);
    return reach;
}

// One kind's records in walk order with the x range of each, searched by a
// tree of the greatest right end over the records sorted by left end.
class ReachIndex {
public:
    void assign(std::vector<tagHEADER*> records, const std::vector<Reach>& reaches)
    {
        records_ = std::move(records);
        order_.clear();
        for (uint32_t i = 0; i < reaches.size(); ++i)
            if (!reaches[i].empty())
                order_.push_back(i);
        std::stable_sort(order_.begin(), order_.end(),
                         [&](uint32_t a, uint32_t b) { return reaches[a].left < reaches[b].left; });
        lefts_.resize(order_.size());
        leaves_ = 1;
        while (leaves_ < order_.size())
            leaves_ *= 2;
        rights_.assign(2 * leaves_, INT32_MIN);
        for (size_t k = 0; k < order_.size(); ++k) {
            lefts_[k] = reaches[order_[k]].left - REACH_MARGIN;
            rights_[leaves_ + k] = reaches[order_[k]].right + REACH_MARGIN;
        }
        for (size_t node = leaves_ - 1; node >= 1; --node)
            rights_[node] = std::max(rights_[2 * node], rights_[2 * node + 1]);
    }

    void find(int32_t left, int32_t right, std::vector<tagHEADER*>& out) const
    {
        const size_t count = size_t(std::upper_bound(lefts_.begin(), lefts_.end(), right) - lefts_.begin());
        std::vector<uint32_t> hits;
        collect(1, 0, leaves_, count, left, hits);
        std::sort(hits.begin(), hits.end());
        out.clear();
        out.reserve(hits.size());
        for (uint32_t i : hits)
            out.push_back(records_[i]);
    }

private:
    void collect(size_t node, size_t from, size_t to, size_t count, int32_t left, std::vector<uint32_t>& hits) const
    {
        if (from >= count || rights_[node] < left)
            return;
        if (to - from == 1) {
            hits.push_back(order_[from]);
            return;
        }
        const size_t middle = from + (to - from) / 2;
        collect(2 * node, from, middle, count, left, hits);
        collect(2 * node + 1, middle, to, count, left, hits);
    }

    std::vector<tagHEADER*> records_;
    std::vector<uint32_t> order_;
    std::vector<int32_t> lefts_;
    std::vector<int32_t> rights_;
    size_t leaves_ = 1;
};

struct Indexes {
    bool built = false;
    uint64_t pools = 0;
    std::array<ReachIndex, PAINTREACH_KINDS> kinds;
};

Indexes& indexes()
{
    static Indexes all;
    return all;
}

// The arrays a kind's reach walks first, fetched ahead of the walk in
// stages (the record, its arrays' records, their blocks, the first records
// they hold), each as far ahead as the lines it reads have come in: the
// index is made last in a build, and on a large installation every one of
// them has left the cache and is a miss that waits for the one before it.
template <class T> struct Ahead {
    static constexpr std::array<tagVLA * T::*, 0> arrays{};
};
template <> struct Ahead<tagHOS> {
    static constexpr std::array<tagVLA * tagHOS::*, 2> arrays{&tagHOS::vlaUnits, &tagHOS::vlaHosInts};
};
template <> struct Ahead<tagCONTROLLER> {
    static constexpr std::array<tagVLA * tagCONTROLLER::*, 1> arrays{&tagCONTROLLER::vlaSegments};
};
template <> struct Ahead<tagDIR> {
    static constexpr std::array<tagVLA * tagDIR::*, 1> arrays{&tagDIR::vlaDirSocs};
};

template <class T> void fetchAhead(const std::vector<T*>& records, size_t i)
{
    constexpr size_t STEP = 4;
    constexpr size_t ELEMENTS = 4;
    if (i + 4 * STEP >= records.size())
        return;
    prefetch_record(records[i + 4 * STEP]);
    for (tagVLA* T::*array : Ahead<T>::arrays) {
        prefetch_line(records[i + 3 * STEP]->*array);
        if (const tagVLA* listed = records[i + 2 * STEP]->*array)
            prefetch_line(listed->lpPsc);
        const std::span<const intptr_t> elements = vla_records(records[i + STEP]->*array);
        for (size_t e = 0; e < std::min(elements.size(), ELEMENTS); ++e)
            prefetch_record(reinterpret_cast<const void*>(elements[e]));
    }
}

template <class T> void indexKind(PaintReachKind kind, const std::vector<T*>& records, Reach (*reachOf)(T*))
{
    std::vector<tagHEADER*> headers;
    std::vector<Reach> reaches;
    headers.reserve(records.size());
    reaches.reserve(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        fetchAhead(records, i);
        headers.push_back(reinterpret_cast<tagHEADER*>(records[i]));
        reaches.push_back(reachOf(records[i]));
    }
    indexes().kinds[kind].assign(std::move(headers), reaches);
}

std::vector<tagMACHINE*> allMachines()
{
    std::vector<tagMACHINE*> machines;
    for (int32_t i = 0; i < getNMachines(); ++i)
        machines.push_back(getLPMachine(i));
    return machines;
}

template <class T> std::vector<T*> poolRecords(OBJTYPEID type)
{
    std::vector<T*> records;
    for (tagHEADER* record : op_recordsOf(type))
        records.push_back(reinterpret_cast<T*>(record));
    return records;
}

} // namespace

void paintreach_build()
{
    paintreach_clear();
    indexKind(PAINTREACH_MACHINES, allMachines(), machineReach);
    indexKind(PAINTREACH_DIRECTORS, poolRecords<tagDIR>(TYPE_DIR), directorReach);
    indexKind(PAINTREACH_CONTROLLERS, recordsOf<tagCONTROLLER>(pcu_controllerAllSet), controllerReach);
    indexKind(PAINTREACH_STRINGS, recordsOf<tagHOS>(hos_hosAllSet), stringReach);
    indexKind(PAINTREACH_CONNECTORS, poolRecords<tagCONNECTOR>(TYPE_CONNECTOR), connectorReach);
    indexKind(PAINTREACH_CABINETS, poolRecords<tagCABINET>(TYPE_CABINET), cabinetReach);
    Indexes& all = indexes();
    all.built = true;
    all.pools = op_poolsGeneration();
}

void paintreach_clear()
{
    Indexes& all = indexes();
    all.built = false;
    for (ReachIndex& index : all.kinds)
        index = ReachIndex{};
}

bool paintreach_find(PaintReachKind kind, std::vector<tagHEADER*>& out)
{
    const Indexes& all = indexes();
    if (!all.built || all.pools != op_poolsGeneration() || kind < 0 || kind >= PAINTREACH_KINDS)
        return false;
    const RECT clip = paint_getTrivClipRect();
    all.kinds[kind].find(clip.left, clip.right, out);
    return true;
}
