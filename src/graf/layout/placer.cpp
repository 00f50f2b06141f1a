/*
 * Sorts the diagram's objects into units, sets the units and the processors side by side, and
 * gives the connecting lines their lanes. ObjectPlacer::group has to come first, since it builds
 * the machine table and the unit list that the placing calls walk with a running x. Centring then
 * moves boxes that already have edges, and finish assigns lanes from the positions that result.
 * The placer_ functions keep string facts found during grouping in file-level collections, which
 * exist between placer_newWorkCollections and placer_deleteWorkCollections.
 */
#include "graf/placer.h"

#include "di/diview.h"
#include "di/hos.h"
#include "di/path.h"
#include "di/pcuquery.h"
#include "graf/boxes.h"
#include "graf/connrows.h"
#include "graf/dirgroup.h"
#include "graf/graf.h"
#include "graf/lanepairs.h"
#include "graf/lanepasses.h"
#include "graf/lanes.h"
#include "graf/layparams.h"
#include "graf/logsub.h"
#include "graf/machtbl.h"
#include "graf/mc1.h"
#include "graf/pagebreak.h"
#include "graf/pgparams.h"
#include "graf/visibility.h"
#include "objs/addresstable.h"
#include "objs/fatal.h"
#include "objs/objtypes.h"
#include "objs/set.h"

tag_OCLObj* gStringRowStrings = nullptr;
tag_OCLObj* gPlacedControllerList = nullptr;
tag_OCLObj* gPlacedSwitchList = nullptr;
int32_t gnStringFloor = 0;

namespace {

// What gStringRowStrings holds, while the build's collections exist.
std::unique_ptr<SetCollector> g_rowStrings;

// What the grouping found of the strings for the string lanes: every kept
// controller's device interfaces one after another, and whether each row
// string is integrated.
struct StringFacts {
    struct Range {
        size_t first;
        size_t count;
    };
    // One flat array serves all kept controllers. Ranges hold indexes and not pointers, because
    // the array may reallocate as it grows.
    std::vector<tagDEVINT*> all;
    AddressTable<Range> devIntsOf;
    AddressTable<bool> integrated;
};
std::unique_ptr<StringFacts> g_stringFacts;

} // namespace

// Until this has run, the add and keep functions below do nothing and the lookups report nothing
// kept.
void placer_newWorkCollections()
{
    gStringRowStrings = set_new(128);
    g_rowStrings = std::make_unique<SetCollector>(&gStringRowStrings);
    g_stringFacts = std::make_unique<StringFacts>();
    gPlacedControllerList = set_new(128);
    gPlacedSwitchList = set_new(4);
}

void placer_deleteWorkCollections()
{
    // The collector was given the address of gStringRowStrings, so it goes before the set it
    // refers to is deleted.
    g_rowStrings.reset();
    g_stringFacts.reset();
    gStringRowStrings = ocl_del(gStringRowStrings);
    gPlacedControllerList = ocl_del(gPlacedControllerList);
    gPlacedSwitchList = ocl_del(gPlacedSwitchList);
}

void placer_addRowString(tagHOS* string)
{
    if (g_rowStrings)
        g_rowStrings->add(string);
}

bool placer_hasStrings(const tagDEVINT* devInt)
{
    return graf_countOf(devInt->vlaHosInts) > 0;
}

void placer_keepStringDevInts(const tagCONTROLLER* controller, const std::vector<tagDEVINT*>& devInts)
{
    // The first list kept for a controller stands; a later call for the same controller is
    // ignored, so its range is not appended twice.
    if (!g_stringFacts || g_stringFacts->devIntsOf.find(controller))
        return;
    std::vector<tagDEVINT*>& all = g_stringFacts->all;
    // The range is recorded before the append, while the array's size is still the index of the
    // first new element. With 5 elements present and 3 to add, it is {5, 3}.
    g_stringFacts->devIntsOf.insert(controller, {all.size(), devInts.size()});
    all.insert(all.end(), devInts.begin(), devInts.end());
}

bool placer_keptStringDevInts(const tagCONTROLLER* controller, std::vector<tagDEVINT*>& out)
{
    const StringFacts::Range* kept = g_stringFacts ? g_stringFacts->devIntsOf.find(controller) : nullptr;
    // False means nothing was kept, and out is left untouched; a kept but empty list returns true
    // and empties out.
    if (!kept)
        return false;
    const auto first = g_stringFacts->all.begin() + static_cast<std::ptrdiff_t>(kept->first);
    out.assign(first, first + static_cast<std::ptrdiff_t>(kept->count));
    return true;
}

void placer_keepIntegrated(const tagHOS* string, bool integrated)
{
    if (g_stringFacts)
        g_stringFacts->integrated.insert(string, integrated);
}

bool placer_integrated(const tagHOS* string)
{
    const bool* kept = g_stringFacts ? g_stringFacts->integrated.find(string) : nullptr;
    // A string without a kept answer is asked afresh, so the result does not depend on whether the
    // collections exist.
    return kept ? *kept : hos_integrated(string);
}

namespace {

std::unique_ptr<VisitedRegistry> g_registry;

int32_t processorGap()
{
    return 3 * layoutParams().gnChpidPitch;
}

std::vector<tagPATH*> pathsOf(const tagMACHINE* machine)
{
    std::vector<tagPATH*> paths;
    MachineTable::get().allPaths(machine, paths);
    return paths;
}

template <class T> std::vector<T*> allOfType(uint32_t type)
{
    return placer_collect<T>([&](OCL* list) { return snk_collectAllOfType(type, list); });
}

// The band a one-page-wide row is spread or centred in, from its first
// left edge: the diagram between the margins, or that edge's page column.
void bandAt(int32_t firstLeft, int32_t& lo, int32_t& hi)
{
    const PageParams& page = PageParams::getInstance();
    if (!page.marginsInEffect()) {
        lo = page.getLeftMargin();
        hi = getGlDiagramWidth() - page.getRightMargin();
        return;
    }
    const int32_t column = page.xToPageColumn(firstLeft);
    lo = page.pageColumnToX(column, 0);
    // One less than the next column's left edge, so the band stays inside its own page column.
    hi = page.pageColumnToX(column + 1, 0) - 1;
}

// How many page widths a row ending at lastRight moves right to stand in
// the middle of the diagram's page columns.
int32_t pageShift(int32_t lastRight)
{
    const PageParams& page = PageParams::getInstance();
    const int32_t width = page.getPageWidth();
    // Adding half a width rounds the row's extent to the nearest number of pages, and half of the
    // pages left over go to its left. With a page width of 1000, a left margin of 50, lastRight at
    // 1850 and 4 pages, the row counts as (1800 + 500) / 1000 = 2 pages and moves right by (4 - 2)
    // / 2 = 1.
    return (getGPagesX() - ((lastRight - page.getLeftMargin()) + width / 2) / width) / 2;
}

// Spreads or centres a row of boxes: their edges, a mover and the gap the
// spread must exceed. A box already in its place is not moved: a move walks
// everything the unit placed, and a row as wide as the diagram, the usual
// case, stays where it was placed.
template <class Left, class Right, class Move>
void spreadOrCentre(size_t n, Left leftOf, Right rightOf, Move move, int32_t minGap)
{
    const auto moveBy = [&](size_t i, int32_t dx) {
        if (dx != 0)
            move(i, dx);
    };
    // On a diagram several pages wide the row moves by whole page widths, which keeps each box at
    // the same offset within its page. A zero or negative shift leaves the row alone. The callers
    // make sure n is at least 1, as the first and last boxes are read unconditionally.
    if (getGPagesX() != 1) {
        const int32_t shift = pageShift(rightOf(n - 1));
        if (shift > 0)
            for (size_t i = 0; i < n; ++i)
                moveBy(i, shift * PageParams::getInstance().getPageWidth());
        return;
    }
    int32_t lo = 0;
    int32_t hi = 0;
    bandAt(leftOf(0), lo, hi);
    int32_t widths = 0;
    for (size_t i = 0; i < n; ++i)
        widths += rightOf(i) - leftOf(i);
    // There is one gap before each box and one after the last. In a band from 0 to 1000, boxes
    // 100, 200 and 100 wide leave 600 / 4 = 150, so their left edges become 150, 400 and 750.
    const int32_t gap = (hi - lo - widths) / (static_cast<int32_t>(n) + 1);
    if (gap > minGap) {
        for (size_t i = 0; i < n; ++i) {
            moveBy(i, lo + gap - leftOf(i));
            // Read after the move, so the next box is measured from this one's new right edge; the
            // mover has to update the edges that leftOf and rightOf return.
            lo = rightOf(i);
        }
        return;
    }
    // Too tight to spread: the row keeps its inner gaps and moves as one block. In a band from 0
    // to 1000, a row from 20 to 920 moves by (1000 - 900) / 2 - 20 = 30.
    const int32_t dx = ((hi - lo) - (rightOf(n - 1) - leftOf(0))) / 2 + lo - leftOf(0);
    for (size_t i = 0; i < n; ++i)
        moveBy(i, dx);
}

} // namespace

void placer_expectType(const void* record, uint32_t type, int line)
{
    if (!record || static_cast<const tagHEADER*>(record)->type != type)
        LocalAssertFail(PLACER_SOURCE, line);
}

VisitedRegistry& VisitedRegistry::instance()
{
    if (!g_registry)
        g_registry = std::make_unique<VisitedRegistry>();
    return *g_registry;
}

void VisitedRegistry::reset()
{
    g_registry.reset();
}

ObjectPlacer::ObjectPlacer()
{
    createLanePairLists();
}

ObjectPlacer::~ObjectPlacer()
{
    // Destroyed here by hand, because members otherwise outlive the destructor's body and the
    // units would still exist after the registry and the lane pair lists are gone.
    units_.clear();
    VisitedRegistry::reset();
    // The machine table stays: the vertical layout and the painters read
    // the one the grouping made, which the placement does not change.
    deleteLanePairLists();
}

void ObjectPlacer::addRootGroup(tagHEADER* object, std::vector<tagHEADER*>& pending, bool a, bool b)
{
    auto group = std::make_unique<DirectorGroup>();
    if (object->type == TYPE_DIR)
        group->addDirectorRoot(object, a, b);
    else if (object->type == TYPE_PATH)
        group->addPathRoot(object, a, b);
    else
        LocalAssertFail(PLACER_SOURCE, __LINE__);
    // A root that yields nothing, for instance because its objects already belong to another
    // group, makes no unit and passes on no pending directors.
    if (group->isEmpty())
        return;
    group->mergePendingDirectors(pending);
    units_.push_back(std::move(group));
}

void ObjectPlacer::group(bool cropped, bool withStrings)
{
    // Grouping starts from an empty registry and a new machine table; the table reference is
    // fetched after the reset, so that it refers to the new one.
    VisitedRegistry::reset();
    MachineTable::reset();
    MachineTable& table = MachineTable::get();

    std::vector<tagHEADER*> pending;
    for (tagMACHINE* machine : table.machines())
        for (tagPATH* path : pathsOf(machine))
            if (!VisitedRegistry::instance().takenCableSources.isTaken(path))
                addRootGroup(&path->hdr, pending, false, withStrings);
    // Directors met through chained ports become roots as they turn up.
    for (size_t i = 0; i < pending.size(); ++i)
        addRootGroup(pending[i], pending, cropped, withStrings);

    // Picks up directors that no path led to. Each gets its own pending list, drained before the
    // next director is tried.
    for (tagDIR* director : allOfType<tagDIR>(TYPE_DIR)) {
        std::vector<tagHEADER*> more;
        addRootGroup(&director->hdr, more, false, withStrings);
        for (size_t i = 0; i < more.size(); ++i)
            addRootGroup(more[i], more, cropped, withStrings);
    }

    // Everything connected to nothing placed before.
    auto rest = std::make_unique<DirectorGroup>();
    for (tagSWITCH* crossbar : allOfType<tagSWITCH>(TYPE_SWITCH))
        rest->addSwitchRoot(crossbar);
    // Linkage controllers get no root here. The flag tells finish to look for the path owning a
    // linkage cable, a search it otherwise skips.
    linkageControllers_ = false;
    for (tagCONTROLLER* controller : allOfType<tagCONTROLLER>(TYPE_CONTROLLER)) {
        if (controller_isLinkage(controller))
            linkageControllers_ = true;
        else
            rest->addControllerRoot(controller, cropped, withStrings);
    }
    if (!rest->isEmpty())
        units_.push_back(std::move(rest));

    if (!cropped) {
        auto orphans = std::make_unique<OrphanList>();
        if (!orphans->isEmpty())
            units_.push_back(std::move(orphans));
    }
}

void ObjectPlacer::placeObjects(int32_t& x)
{
    for (size_t i = 0; i < units_.size(); ++i) {
        // The wide gap stands between units, not before the first; each unit's place moves x on.
        if (i > 0)
            x += layoutParams().gnWideColumnGap;
        units_[i]->place(x);
    }
}

void ObjectPlacer::placeProcessors(int32_t& x)
{
    const std::vector<tagMACHINE*>& machines = MachineTable::get().machines();
    if (machines.empty())
        return;
    const bool hidden = getViewFlag(VIEWFLAG_PROCESSORS_HIDDEN) != 0;
    if (!hidden)
        graf_mc1_measureTexts();
    const int32_t levels = std::max(getGnStaggerLevels(), 1);
    for (size_t i = 0; i < machines.size(); ++i) {
        tagMACHINE* machine = machines[i];
        const std::vector<tagPATH*> paths = pathsOf(machine);
        if (!hidden) {
            if (i > 0)
                x += processorGap();
            // The shift past a page break is added before the machine is placed, so its box and
            // contents are laid out straight at the shifted x.
            x += snk_pageBreakShiftXOf(x, [&] { return x + graf_mc1_requiredWidth(machine); });
            x = graf_mc1_place(machine, x);
        }
        // Hidden processors' paths still lead their lines through connectors.
        int32_t level = 0;
        for (tagPATH* path : paths) {
            // Levels go round in turn and start again at 0 for each machine: with 3 levels, four
            // paths get 0, 1, 2, 0.
            assignRowsBelowSource(&path->hdr, level);
            level = (level + 1) % levels;
        }
    }
    x = machines.back()->place.rc.right;
}

void ObjectPlacer::centre()
{
    centreProcessors();
    centreUnits();
}

void ObjectPlacer::centreProcessors()
{
    const std::vector<tagMACHINE*>& machines = MachineTable::get().machines();
    if (machines.empty())
        return;
    // Both the spreading and the centring read the last machine's right edge, hence the check on
    // that record.
    placer_expectType(machines.back(), TYPE_MACHINE, __LINE__);
    spreadOrCentre(
        machines.size(), [&](size_t i) { return machines[i]->place.rc.left; },
        [&](size_t i) { return machines[i]->place.rc.right; },
        [&](size_t i, int32_t dx) { graf_mc1_offset(machines[i], dx); }, processorGap());
}

void ObjectPlacer::centreUnits()
{
    if (units_.empty())
        return;
    spreadOrCentre(
        units_.size(), [&](size_t i) { return units_[i]->left; }, [&](size_t i) { return units_[i]->right; },
        [&](size_t i, int32_t dx) { units_[i]->moveBy(dx); }, layoutParams().gnWideColumnGap);
}

void ObjectPlacer::finish()
{
    std::unique_ptr<MyLaneAssigner> assigner = newLaneAssigner();
    for (tagMACHINE* machine : MachineTable::get().machines())
        for (tagPATH* path : pathsOf(machine)) {
            // Drops the points of an earlier layout before the path may be skipped below, so a
            // path without a line keeps no stale one.
            path->line.lPointCount = 0;
            uint16_t& marks = path->place.wMarks;
            // With show-hide off, the hidden mark is cleared from the record itself, and the path
            // then counts as visible in the test that follows.
            if (!getShowHide())
                marks &= static_cast<uint16_t>(~VIS_PATH_HIDDEN);
            if (!(marks & VIS_PATH_LINE) || (marks & VIS_PATH_HIDDEN))
                continue;
            // The search goes down the path's cable to the controller.
            tagPATH* owning = linkageControllers_ ? path_getLinkageCableOwningPath(path) : nullptr;
            // A path without an owner gets a lane of its own. One owned by another path is paired
            // with that path, provided the owner was placed, which a nonzero right edge shows. A
            // path that is its own owner gets neither.
            if (!owning)
                assigner->addPath(path);
            else if (owning != path && owning->place.rc.right != 0)
                addLinkagePair(path, owning);
        }
    gnPathLaneCount = 0;
    gnWidestPathLine = 0;
    gnPathLaneCount = lanes_assignAndWrite(*assigner);
    assigner.reset();

    // Zeroed before the units finish, so that no count or width of an earlier layout reaches
    // layoutSwitchBand, which sizes its band from both.
    gnDirectorLinkLaneCount = 0;
    gnWidestDirectorLinkLine = 0;
    for (auto& unit : units_)
        unit->finish();
    // Comes last, after the linkage pairs have been added and the units have finished.
    runLanePasses();
}

std::unique_ptr<IObjectPlacer> newObjectPlacer()
{
    return std::make_unique<ObjectPlacer>();
}
