/*
 * Collects what the machine boxes show: the visible machines, their current-view partitions, their
 * shown paths and, for multi-CSS machines, the CSSs these belong to. The first get() builds one
 * shared table, which later calls return until reset() drops it. addMachine() filters and sorts
 * the relation lists and files the records under a CSS or under the machine itself, and
 * allPartitions() and allPaths() flatten both groups into one vector. View mode and visibility are
 * read while building, so a change to either shows up only after a reset().
 */
#include "graf/machtbl.h"

#include <unordered_map>
#include <unordered_set>

#include "di/find.h"
#include "di/machine.h"
#include "di/path.h"
#include "di/relsets.h"
#include "di/view.h"
#include "graf/visibility.h"
#include "hi/hproc.h"
#include "objs/fatal.h"
#include "objs/obuhcp.h"
#include "objs/ocl.h"
#include "objs/oglobals.h"

// Shown paths over all machines in the table, one per path even where a path also goes into the
// spanned list. build() restarts it at 0, while reset() leaves it alone.
int32_t machtbl_nIncludedPaths = 0;

namespace {

constexpr const char* MACHTBL_SOURCE = "machtbl";

std::unique_ptr<MachineTable> g_table;

// The records a relation iterator (optionally sorted) gives, the list freed.
template <class T, class Fill> std::vector<T*> listOf(Fill fill, OCLCOMPARE order = nullptr)
{
    OCL list = ocl_new(16);
    fill(&list);
    if (order)
        ocl_sort(list, order);
    std::vector<T*> records;
    for (int32_t i = 0, n = ocl_size(list); i < n; ++i)
        records.push_back(reinterpret_cast<T*>(ocl_at(list, i)));
    ocl_del(list);
    return records;
}

bool taken(const tagLPAR* lpar)
{
    return view_filterCurrentView(lpar->lpView) != nullptr && lpar->lVisible != 0;
}

const tagPATH* pathOf(intptr_t value)
{
    return reinterpret_cast<const tagPATH*>(value);
}

// NA paths sort by the number of their CHPID, the others by physical path number. An NA path
// without a CHPID gets 0.
int32_t sortKey(const tagPATH* path)
{
    if (!path_isNAPath(path))
        return path_physicalNumber(path);
    const tagHCHPID* chpid = path_findHChpid(path);
    return chpid ? int32_t(chpid->ulChpid) : 0;
}

// The CHPID's own CSS wins; the number noted in the path serves only when no CHPID is found.
int32_t cssNumber(const tagPATH* path)
{
    const tagHCHPID* chpid = path_findHChpid(path);
    return chpid ? int32_t(chpid->ulCssId) : path->lCssId;
}

// The physical CSSs of a multi-CSS processor's paths: through the CSS host
// record of a path's CSS number on the processor's first current host
// processor, looked up once per CSS number.
class PathCsss {
public:
    explicit PathCsss(const tagMACHINE* machine) : proc_(machine_firstCurrentHProc(machine))
    {
        if (!proc_)
            LocalAssertFail(MACHTBL_SOURCE, __LINE__);
    }
    tagPCS* of(const tagPATH* path)
    {
        // operator[] puts in a null entry for a new number, so null means the lookup is still to
        // do. As css is a reference, the assignment below fills the map entry itself.
        tagPCS*& css = byNumber_[path->lCssId];
        if (css)
            return css;
        tagHCP* hcp = HProc_getHCP(proc_, uint32_t(path->lCssId));
        if (!hcp || HCP_isHProc(hcp))
            LocalAssertFail(MACHTBL_SOURCE, __LINE__);
        css = reinterpret_cast<tagHCS*>(hcp)->lpPcs;
        if (!css)
            LocalAssertFail(MACHTBL_SOURCE, __LINE__);
        return css;
    }

private:
    tagHPROC* proc_;
    std::unordered_map<int32_t, tagPCS*> byNumber_;
};

// A spanned CHPID is drawn once in the vertical view: through its instance
// in the first CSS of its mask (the mask's top bit is CSS 0).
bool firstSpannedInstance(const tagHCHPID* chpid)
{
    if (!chpid || chpid->ulAccessMode != CHPID_ACCESS_SPAN)
        return true;
    // With mask 0x60 (0110 0000) the first set bit is met at css = 1, so the instance in CSS 1 is
    // drawn and the one in CSS 2 is not. An empty mask draws none.
    for (uint32_t css = 0; css < 8; ++css)
        if (chpid->bCssMask & (0x80u >> css))
            return css == chpid->ulCssId;
    return false;
}

} // namespace

int32_t machtbl_comparePathsHorizontal(intptr_t a, intptr_t b)
{
    return sortKey(pathOf(a)) - sortKey(pathOf(b));
}

// Paths of equal number in different CSSs would tie in the horizontal order; the CSS number
// settles them here.
int32_t machtbl_comparePathsVertical(intptr_t a, intptr_t b)
{
    const int32_t byNumber = machtbl_comparePathsHorizontal(a, b);
    return byNumber != 0 ? byNumber : cssNumber(pathOf(a)) - cssNumber(pathOf(b));
}

MachineTable& MachineTable::get()
{
    if (!g_table) {
        // Kept only once whole.
        std::unique_ptr<MachineTable> table(new MachineTable);
        table->build();
        g_table = std::move(table);
    }
    return *g_table;
}

// References returned by get(), and vectors reached through them, dangle after this call.
void MachineTable::reset()
{
    g_table.reset();
}

void MachineTable::build()
{
    machtbl_nIncludedPaths = 0;
    for (int32_t i = 0, n = getNMachines(); i < n; ++i) {
        tagMACHINE* machine = getLPMachine(i);
        if (machine && machine->lVisible)
            addMachine(machine);
    }
}

void MachineTable::addMachine(tagMACHINE* machine)
{
    machines_.push_back(machine);
    const bool xmp = machine_isXMP(machine);
    // CSSs with at least one taken partition or shown path; the others get no entry in
    // cssOfMachine_.
    std::unordered_set<const tagPCS*> used;
    std::vector<tagPCS*> csss;

    if (xmp) {
        csss = listOf<tagPCS>([&](OCL* list) { machine_PCSSet(machine, list); });
        for (tagPCS* css : csss) {
            for (tagLPAR* lpar : listOf<tagLPAR>([&](OCL* list) { PCS_lparSet(css, list); })) {
                if (!taken(lpar))
                    continue;
                partitionsOfCss_[css].push_back(lpar);
                used.insert(css);
            }
        }
    } else {
        for (tagLPAR* lpar : listOf<tagLPAR>([&](OCL* list) { machine_lparSet(machine, list); }))
            if (taken(lpar))
                partitionsOfMachine_[machine].push_back(lpar);
    }

    const bool vertical = isVerticalViewMode() != FALSE;
    const auto paths = listOf<tagPATH>([&](OCL* list) { machine_pathSet(machine, list); },
                                       vertical ? machtbl_comparePathsVertical : machtbl_comparePathsHorizontal);
    std::unique_ptr<PathCsss> pathCsss(xmp ? new PathCsss(machine) : nullptr);
    for (tagPATH* path : paths) {
        if (!included_pathShown(path))
            continue;
        if (xmp) {
            tagPCS* css = pathCsss->of(path);
            pathsOfCss_[css].push_back(path);
            used.insert(css);
            // Paths of CHPIDs that are not spanned pass this test too, so the list holds what the
            // vertical view draws, with the repeats of spanned CHPIDs left out.
            if (vertical && firstSpannedInstance(path_findHChpid(path)))
                spannedPathsOfMachine_[machine].push_back(path);
        } else {
            pathsOfMachine_[machine].push_back(path);
        }
        ++machtbl_nIncludedPaths;
    }

    // Walking csss rather than the set keeps the order machine_PCSSet gave, which a hash set does
    // not preserve.
    for (tagPCS* css : csss)
        if (used.count(css))
            cssOfMachine_[machine].push_back(css);
}

// Appends to out and returns its whole size, so the result is the number of partitions only if out
// came in empty. addMachine() files partitions either by CSS or by machine, so one of the two
// parts adds nothing.
int32_t MachineTable::allPartitions(const tagMACHINE* machine, std::vector<tagLPAR*>& out)
{
    for (tagPCS* css : cssOfMachine(machine)) {
        const auto& lpars = partitionsOfCss(css);
        out.insert(out.end(), lpars.begin(), lpars.end());
    }
    const auto& own = partitionsOfMachine(machine);
    out.insert(out.end(), own.begin(), own.end());
    return int32_t(out.size());
}

int32_t MachineTable::allPaths(const tagMACHINE* machine, std::vector<tagPATH*>& out)
{
    for (tagPCS* css : cssOfMachine(machine)) {
        const auto& paths = pathsOfCss(css);
        out.insert(out.end(), paths.begin(), paths.end());
    }
    const auto& own = pathsOfMachine(machine);
    out.insert(out.end(), own.begin(), own.end());
    return int32_t(out.size());
}

// The list is filled only for a multi-CSS machine whose table was built in the vertical view. The
// result is again the size of out, not the number added.
int32_t MachineTable::appendSpannedPaths(const tagMACHINE* machine, std::vector<tagPATH*>& out)
{
    const auto& paths = spannedPathsOfMachine(machine);
    out.insert(out.end(), paths.begin(), paths.end());
    return int32_t(out.size());
}
