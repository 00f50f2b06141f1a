/*
 * Keeps the pairs of cable ends that need a connecting lane, in two parallel lists per lane
 * family, and walks daisy chains to find such pairs. createLanePairLists has to run before a pair
 * is added. routeDaisyChain hands neighbouring shown ends to registerPair, which picks the family
 * from the two end types. The lane passes then make one family current and have its lists packed
 * into lanes. A separate table holds the slot number of a crossbar link, from which the x of its
 * vertical run is computed.
 */
#include "graf/lanepairs.h"

#include <algorithm>
#include <unordered_map>

#include "di/cmint.h"
#include "di/cuint.h"
#include "di/diview.h"
#include "graf/dgmfield.h"
#include "graf/lanes.h"
#include "graf/layparams.h"
#include "graf/machtbl.h"
#include "graf/visibility.h"
#include "objs/fatal.h"

namespace {

constexpr int32_t FAMILIES = 4;

// Entry i of sources belongs to entry i of targets. append adds to both lists together, so
// lanePairs_count can look at sources alone.
struct PairLists {
    OCL sources;
    OCL targets;
};
PairLists g_lists[FAMILIES] = {};
LanePairFamily g_current = LanePairFamily::CuChain;
// Emptied by createLanePairLists but not by deleteLanePairLists, so slots outlast the pair lists
// of their layout.
std::unordered_map<const tagLINK*, int32_t> g_slots;

PairLists& lists(LanePairFamily family)
{
    const auto i = static_cast<int32_t>(family);
    LOCALASSERT(i >= 0 && i < FAMILIES);
    return g_lists[i];
}

bool isCableEnd(const void* record)
{
    return record != nullptr && cmInt_isCableEnd(record);
}

void append(LanePairFamily family, void* a, void* b)
{
    PairLists& l = lists(family);
    LOCALASSERT(l.sources != nullptr && l.targets != nullptr);
    // The handle that ocl_add returns replaces the stored one; the old handle must not be used
    // afterwards.
    l.sources = ocl_add(l.sources, reinterpret_cast<intptr_t>(a));
    l.targets = ocl_add(l.targets, reinterpret_cast<intptr_t>(b));
}

// b's extents take the span of both boxes.
void spanBoth(void* a, void* b)
{
    DIAGPLACE& pb = *dgm_place(static_cast<tagHEADER*>(b));
    const DIAGPLACE& pa = *dgm_place(static_cast<tagHEADER*>(a));
    // Works from the boxes, not from earlier extents, so a later pair with the same b replaces its
    // span. With a at 10..20 and b at 40..50, b's extents become 10..50 and a's stay as they were.
    extentLeft(pb) = std::min(pa.rc.left, pb.rc.left);
    extentRight(pb) = std::max(pa.rc.right, pb.rc.right);
}

} // namespace

void createLanePairLists()
{
    deleteLanePairLists();
    const int32_t room = std::max(machtbl_nIncludedPaths, 1);
    for (PairLists& l : g_lists) {
        l.sources = ocl_new(room);
        l.targets = ocl_new(room);
    }
    g_current = LanePairFamily::CuChain;
    g_slots.clear();
}

void deleteLanePairLists()
{
    for (int32_t i = 0; i < FAMILIES; ++i)
        lanePairs_deleteFamily(static_cast<LanePairFamily>(i));
}

void lanePairs_deleteFamily(LanePairFamily family)
{
    PairLists& l = lists(family);
    if (l.sources != nullptr)
        ocl_del(l.sources);
    if (l.targets != nullptr)
        ocl_del(l.targets);
    // Null handles make a second delete harmless and let lanePairs_count report 0, while append
    // fails its assertion until the lists are created again.
    l = {};
}

OCL lanePairs_sources(LanePairFamily family)
{
    return lists(family).sources;
}

OCL lanePairs_targets(LanePairFamily family)
{
    return lists(family).targets;
}

int32_t lanePairs_count(LanePairFamily family)
{
    const PairLists& l = lists(family);
    return l.sources != nullptr ? ocl_size(l.sources) : 0;
}

void lanePairs_setCurrent(LanePairFamily family)
{
    // Called only for its range assertion, so a bad family fails here and not at a later use.
    lists(family);
    g_current = family;
}

LanePairFamily lanePairs_current()
{
    return g_current;
}

void addCuChainPair(void* a, void* b)
{
    if (!isCableEnd(a) || !isCableEnd(b))
        LocalAssertFail("pllanes1", __LINE__);
    append(LanePairFamily::CuChain, a, b);
    spanBoth(a, b);
}

void addCrossbarPortPair(void* a, void* b)
{
    if (!isCableEnd(a) || b == nullptr)
        LocalAssertFail("pllanes1", __LINE__);
    append(LanePairFamily::CrossbarPort, a, b);
    // A link gets its extents from the link routing in the lane passes, so here only an end with a
    // box of its own is spanned.
    if (static_cast<tagHEADER*>(b)->type != TYPE_LINK)
        spanBoth(a, b);
}

void addDirectorPortPair(void* a, void* b)
{
    if (!isCableEnd(a) || b == nullptr)
        LocalAssertFail("pllanes1", __LINE__);
    append(LanePairFamily::DirectorPort, a, b);
}

void addLinkagePair(tagPATH* pathA, tagPATH* pathB)
{
    // A path without connections leaves a null end here, which the check below rejects, so both
    // paths need at least one.
    tagHEADER* a = pathA->lConnCount > 0 ? cmInt_logSub(pathA->lpSubs[0]) : nullptr;
    tagHEADER* b = pathB->lConnCount > 0 ? cmInt_logSub(pathB->lpSubs[0]) : nullptr;
    if (!isCableEnd(a) || !isCableEnd(b))
        LocalAssertFail("pllanes1", __LINE__);
    auto takePathSpan = [](tagHEADER* end, const tagPATH* path) {
        RECT& box = dgm_place(end)->rc;
        box.left = path->place.lLeftX;
        box.right = path->place.lRightX;
    };
    // The ends must carry the spans of their paths before spanBoth, which reads these boxes.
    takePathSpan(a, pathA);
    takePathSpan(b, pathB);
    append(LanePairFamily::Linkage, a, b);
    spanBoth(a, b);
}

// A link seen for the first time gets slot 0. The reference stays valid while other links are
// added, until the table is cleared.
int32_t& crossbarLinkSlot(const tagLINK* link)
{
    return g_slots[link];
}

int32_t crossbarLink_slotX(const tagLINK* link)
{
    const LayoutParams& p = layoutParams();
    const tagSWITCH* sw = link->lpSwitch;
    LOCALASSERT(sw != nullptr);
    // With a switch edge at 100, an offset of 10 and a pitch of 5, slot 2 lies at 120.
    return sw->place.rc.right + p.gnLaneOffset + p.gnLanePitch * crossbarLinkSlot(link);
}

namespace {

void registerPair(tagHEADER* e, tagHEADER* l)
{
    tagHEADER* E = cmInt_daisyCmInt(e, 1);
    tagHEADER* L = cmInt_daisyCmInt(l, 1);
    const OBJTYPEID te = e->type;
    const OBJTYPEID tl = l->type;
    auto bad = [] { LocalAssertFail("pllanes1", __LINE__); };
    if (te != TYPE_CUINT && te != TYPE_PORT && te != TYPE_DIRPORT)
        bad();
    if (tl != TYPE_CUINT && tl != TYPE_PORT && tl != TYPE_DIRPORT)
        bad();
    // Two director ports in a row form no pair; only the chain end x of the earlier one is reset.
    if (te == TYPE_DIRPORT && tl == TYPE_DIRPORT) {
        chainEndX(reinterpret_cast<tagCMINT*>(e)) = 0;
        return;
    }
    if (te == TYPE_DIRPORT || tl == TYPE_DIRPORT) {
        // The later end goes in as source and the earlier one as target, so spanBoth widens the
        // earlier end.
        addDirectorPortPair(L, E);
    } else if (te == TYPE_CUINT && tl == TYPE_CUINT) {
        addCuChainPair(L, E);
    } else {
        addCrossbarPortPair(L, E);
    }
    chainEndX(reinterpret_cast<tagCMINT*>(E)) = 0;
}

} // namespace

// Pairs neighbouring shown entries and returns the first shown list entry itself, not its resolved
// end. With entries 1, 3 and 4 shown, it registers 1 with 3 and 3 with 4, and returns entry 1. The
// last shown end keeps its hot x as chain end. Each call adds the pairs again, so a chain should
// be walked once per layout; null means nothing is shown.
tagHEADER* routeDaisyChain(tagHEADER* const* list, int32_t count)
{
    int32_t first = -1;
    tagHEADER* earlier = nullptr;
    for (int32_t i = 0; i < count; ++i) {
        tagHEADER* r = cmInt_logSubOrPatchport(list[i]);
        if (r == nullptr || !included_lowerEndShown(r))
            continue;
        if (earlier == nullptr)
            first = i;
        else
            registerPair(earlier, r);
        earlier = r;
    }
    if (earlier == nullptr)
        return nullptr;
    chainEndX(reinterpret_cast<tagCMINT*>(earlier)) = cmInt_hotX(earlier);
    return list[first];
}

namespace {

bool counts(const tagHEADER* r)
{
    switch (r->type) {
    case TYPE_CONNECTOR:
        if (reinterpret_cast<const tagCONNECTOR*>(r)->wKind != CONNECTOR_PATCHPORT)
            LocalAssertFail("pllanes1", __LINE__);
        return getViewFlag(VIEWFLAG_PHYSICAL_ONLY) != 0;
    case TYPE_CUINT: {
        const tagCONTROLLER* controller = cuInt_getController(reinterpret_cast<const tagCUINT*>(r));
        return controller != nullptr && included_isIncluded(controller);
    }
    case TYPE_DIRPORT: {
        const tagDIRSOC* socket = reinterpret_cast<const tagDIRPORT*>(r)->lpDirSoc;
        return socket != nullptr && socket->lpDir != nullptr && included_directorShown(socket->lpDir);
    }
    case TYPE_PORT: {
        const tagSWITCH* sw = reinterpret_cast<const tagPORT*>(r)->lpSwitch;
        return sw != nullptr && included_boxShown(&sw->hdr);
    }
    default:
        LocalAssertFail("pllanes1", __LINE__);
    }
}

} // namespace

// Looks for the first end that counts and climbs through the connectors directly above it,
// returning the topmost. Unlike routeDaisyChain it registers no pairs, so it can be called
// repeatedly on one chain.
tagHEADER* firstVisCuIPort(tagHEADER* const* list, int32_t count)
{
    for (int32_t i = 0; i < count; ++i) {
        tagHEADER* r = cmInt_logSubOrPatchport(list[i]);
        if (r == nullptr || !counts(r))
            continue;
        tagHEADER* top = r;
        CmIntWalk walk("firstVisCuIPort");
        for (tagHEADER* up = cmInt_superObj(top); up != nullptr && up->type == TYPE_CONNECTOR;
             up = cmInt_superObj(up)) {
            walk.step();
            top = up;
        }
        return top;
    }
    return nullptr;
}
