/*
 * Gathers controllers and strings that are cabled together into one group and places it along x as
 * a unit. Construction finds a root subsystem, then walks from controllers to their strings and
 * from strings back to further controllers until nothing new turns up. Placing sets the
 * controllers and the strings as two rows from a common start, and advances the caller's x past
 * the longer one. Strings without a connection form a simpler group of their own, shown only in
 * the view that asks for them.
 */
#include "graf/logsub.h"

#include <algorithm>

#include "di/diview.h"
#include "di/hos.h"
#include "di/pcu.h"
#include "di/relsets.h"
#include "graf/boxes.h"
#include "graf/connrows.h"
#include "graf/graf.h"
#include "graf/hos.h"
#include "graf/layparams.h"
#include "graf/pcu.h"
#include "graf/placer.h"
#include "graf/visibility.h"
#include "objs/objtypes.h"
#include "objs/oglobals.h"
#include "objs/set.h"

namespace {

// Returns excluded controllers too; callers filter them with included_isIncluded.
std::vector<tagCONTROLLER*> controllersOf(const tagSUBSYSTEM* subsystem)
{
    std::vector<tagCONTROLLER*> controllers;
    graf_forEachOf<tagCONTROLLER>(subsystem->vlaControllers, TYPE_CONTROLLER, PLACER_SOURCE,
                                  [&](tagCONTROLLER* c) { controllers.push_back(c); });
    return controllers;
}

std::vector<tagHOS*> stringsOf(const tagCONTROLLER* controller)
{
    return placer_collect<tagHOS>([&](OCL* list) { return controller_hosSet(controller, list); });
}

bool inRow(const tagHOS* string)
{
    return (string->place.wMarks & STRING_IN_ROW) != 0;
}

// Controllers of one subsystem are joined edge to edge unless its type
// cables them together by communicators.
bool communicates(const tagCONTROLLER* controller)
{
    const tagSUBSYSTYPE* type = controller->lpSubsystem ? controller->lpSubsystem->lpSubsysType : nullptr;
    return type && type->lComGroup != 0;
}

} // namespace

// The first interface that leads to an included controller decides, so for a string shared by
// several subsystems the answer depends on the interface order.
tagSUBSYSTEM* subsystemOfString(const tagHOS* string)
{
    for (int32_t i = 0; i < graf_countOf(string->vlaHosInts); ++i) {
        auto* hosInt = graf_elementOf<tagHOSINT>(string->vlaHosInts, i, TYPE_HOSINT, PLACER_SOURCE);
        if (!hosInt->lpDevInt)
            continue;
        tagCONTROLLER* controller = devInt_getController(hosInt->lpDevInt);
        if (included_isIncluded(controller))
            return controller->lpSubsystem;
    }
    // Only strings of included controllers are asked for: none is a fault.
    LocalAssertFail(PLACER_SOURCE, __LINE__);
}

// Follows the first string of the first included controller that has any to that string's
// subsystem, and repeats. If A's string leads to B and B's leads back to B, the result is B. A
// subsystem without strings is its own root.
tagSUBSYSTEM* findRootSubsystem(tagSUBSYSTEM* subsystem)
{
    AddressTable<bool, 16> visited;
    tagSUBSYSTEM* current = subsystem;
    tagSUBSYSTEM* previous = nullptr;
    while (current != previous) {
        previous = current;
        // Stops a cycle: if A leads to B and B back to A, the second insert of A fails and A is
        // returned.
        if (!visited.insert(current))
            break;
        for (tagCONTROLLER* c : controllersOf(current)) {
            if (!included_isIncluded(c))
                continue;
            const std::vector<tagHOS*> strings = stringsOf(c);
            if (!strings.empty()) {
                current = subsystemOfString(strings.front());
                break;
            }
        }
    }
    return current;
}

// The type check rejects a bad root before the walk starts. Both sets live only for this walk and
// are shared by all its recursive calls.
LogicalSubsystem::LogicalSubsystem(tagSUBSYSTEM* subsystem, bool a, bool b)
{
    tagSUBSYSTEM* start = findRootSubsystem(subsystem);
    placer_expectType(start, TYPE_SUBSYSTEM, __LINE__);
    SubsystemSet visited;
    StringSet seen;
    gather(start, visited, seen, a, b);
}

// Calls itself through markRowString, and entering the subsystem in visited first is what ends
// that recursion. When a is true and b false, only the controllers are gathered.
void LogicalSubsystem::gather(tagSUBSYSTEM* subsystem, SubsystemSet& visited, StringSet& seen, bool a, bool b)
{
    if (!visited.insert(subsystem))
        return;
    // Strings before this index were added by outer calls; this call marks from here on.
    const size_t firstNew = strings_.size();
    std::vector<tagDEVINT*> withStrings;
    for (tagCONTROLLER* c : controllersOf(subsystem)) {
        if (!included_isIncluded(c))
            continue;
        VisitedRegistry::instance().placedControllers.insert(c);
        controllers_.push_back(c);
        // The list is extended only when one already exists, and ocl_add's result replaces the old
        // handle.
        if (gPlacedControllerList)
            gPlacedControllerList = ocl_add(gPlacedControllerList, reinterpret_cast<intptr_t>(c));
        if (a && !b)
            continue;
        withStrings.clear();
        for (tagDEVINT* devInt : placer_collect<tagDEVINT>([&](OCL* list) { return controller_devIntSet(c, list); })) {
            if (placer_hasStrings(devInt))
                withStrings.push_back(devInt);
            graf_forEachOf<tagHOSINT>(devInt->vlaHosInts, TYPE_HOSINT, PLACER_SOURCE, [&](tagHOSINT* hosInt) {
                // A string reached through several interfaces or controllers enters the list once,
                // when the insert into seen succeeds.
                if (hosInt->lpHos && seen.insert(hosInt->lpHos))
                    strings_.push_back(hosInt->lpHos);
            });
        }
        placer_keepStringDevInts(c, withStrings);
    }
    // Strings met while marking join the walk: index, not iterator.
    for (size_t i = firstNew; i < strings_.size(); ++i)
        markRowString(strings_[i], visited, seen);
}

// Decides whether a string belongs in the row, then pulls in the subsystems of its included
// owners. The string is passed as a pointer by value, so growth of strings_ during the recursion
// does not disturb it.
void LogicalSubsystem::markRowString(tagHOS* string, SubsystemSet& visited, StringSet& seen)
{
    const std::vector<tagCONTROLLER*> owners =
        placer_collect<tagCONTROLLER>([&](OCL* list) { return hos_controllerSet(string, list); });
    // A string with two owners stays in the row even if one of them is integrated; a single
    // integrated owner takes it out.
    const bool integrated = owners.size() == 1 && controller_integrated(owners.front());
    placer_keepIntegrated(string, integrated);
    string->place.wMarks |= STRING_IN_ROW;
    if (integrated)
        string->place.wMarks &= static_cast<uint16_t>(~STRING_IN_ROW);
    if (inRow(string))
        placer_addRowString(string);
    for (tagCONTROLLER* c : owners)
        if (included_isIncluded(c))
            gather(c->lpSubsystem, visited, seen, true, true);
}

// x is a running position: it comes in as the free left edge and leaves as the group's right edge.
void LogicalSubsystem::place(int32_t& x)
{
    const LayoutParams& p = layoutParams();
    left = x;
    int32_t start = x;
    const tagHOS* aligned = nullptr;
    if (!controllers_.empty() && !strings_.empty()) {
        auto found = std::find_if(strings_.begin(), strings_.end(), inRow);
        if (found != strings_.end()) {
            aligned = *found;
            // Trial placement to find a common start. If at x = 100 the controller's left lands on
            // 110 and the string's on 125, both rows start at 125. Both are placed again below,
            // which replaces these positions.
            graf_pcu_place(controllers_.front(), start);
            graf_hos_place(*found, start);
            start = std::max(controllers_.front()->place.rc.left, (*found)->place.rc.left);
        }
    }
    x = start;
    // At least one level, as the value is a divisor in the modulo below.
    const int32_t levels = std::max(getGnStaggerLevels(), 1);
    for (size_t i = 0; i < controllers_.size(); ++i) {
        tagCONTROLLER* c = controllers_[i];
        // The first controller gets no gap; later ones get one at a change of subsystem or when
        // their type communicates.
        if (i > 0 && (c->lpSubsystem != controllers_[i - 1]->lpSubsystem || communicates(c)))
            x += p.gnColumnGap;
        x = graf_pcu_place(c, x);
        if (i == 0)
            left = c->place.rc.left;
        // Restarts for each controller. With two levels its interfaces take 0, 1, 0, 1, so
        // neighbours get different rows.
        int32_t level = 0;
        for (tagCUINT* cuInt : placer_collect<tagCUINT>([&](OCL* list) { return controller_cuIntSet(c, list); })) {
            if (!getShowHide())
                cuInt->lConnHidden = 0;
            assignRowsAboveEnd(&cuInt->cm.hdr, level);
            level = (level + 1) % levels;
        }
    }
    const int32_t controllersEnd = x;
    // The string row goes back to the common start instead of following the controllers.
    x = start;
    for (tagHOS* string : strings_) {
        if (!inRow(string))
            continue;
        // The aligned string sits at the start itself, so it gets no gap before it.
        if (string != aligned)
            x += p.gnColumnGap;
        x = graf_hos_place(string, x);
    }
    x = std::max(controllersEnd, x);
    right = x;
}

// Shifts every gathered string, including those outside the row, then hands the same distance to
// the base class.
void LogicalSubsystem::moveBy(int32_t dx)
{
    for (tagCONTROLLER* c : controllers_)
        graf_pcu_offset(c, dx);
    for (tagHOS* string : strings_)
        graf_hos_offset(string, dx);
    Moveable::moveBy(dx);
}

// Without the view flag the list stays empty, and place then leaves x unchanged with left and
// right both equal to it.
OrphanList::OrphanList()
{
    if (!getViewFlag(VIEWFLAG_UNCONNECTED))
        return;
    OCL orphans = getOCLHosOrphans();
    for (int32_t i = 0; orphans && i < ocl_size(orphans); ++i) {
        auto* string = reinterpret_cast<tagHOS*>(ocl_at(orphans, i));
        if (hos_isCFContainer(string) || hos_isSCTCContainer(string))
            continue;
        strings_.push_back(string);
        placer_addRowString(string);
    }
}

void OrphanList::place(int32_t& x)
{
    left = x;
    for (size_t i = 0; i < strings_.size(); ++i) {
        if (i > 0)
            x += layoutParams().gnColumnGap;
        x = graf_hos_place(strings_[i], x);
        // The first string may land to the right of the x it was given, so the group's left edge
        // is read from its rectangle.
        if (i == 0)
            left = strings_[i]->place.rc.left;
    }
    right = x;
}

void OrphanList::moveBy(int32_t dx)
{
    for (tagHOS* string : strings_)
        graf_hos_offset(string, dx);
    Moveable::moveBy(dx);
}
