/*
 * Keeps a sorted list of generics, each with the device-OS definitions that belong to it, and
 * answers queries from it. Loading reads the generics from the host into a cache, copies them into
 * the list, sorts it and then assigns the definitions by binary search. Queries share one global
 * selection: a select call sets it and genericList_next uses it up, so two walks cannot overlap.
 * The hi_rhGGI calls answer from this list in the production configuration and pass through to the
 * host otherwise.
 */
#include "hi/genericlist.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <plat/clock.h>

#include "hi/hdev.h"
#include "hi/hifind.h"
#include "hi/hiframe.h"
#include "hi/hobj.h"
#include "hi/lhcache.h"
#include "hi/lhobj.h"
#include "hi/rhcalls.h"
#include "hi/rhdvi.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/msgcat.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/safestr.h"
#include "objs/status.h"

namespace {

constexpr int32_t MEMBERS_CAPACITY = 5;
constexpr int32_t kProgressMsg = 6942;
constexpr int32_t kFetchingMsg = 6943;
constexpr int32_t kPostProcessingMsg = 6944;
// An OS configuration of this type code keeps no generics.
constexpr uint32_t kOpsysWithoutGenerics = 2;

// Null means that no list exists. The list owns its entries and their member lists, but not the
// definitions those refer to.
OCL g_genericEntries = nullptr;

// The one selection in progress. A cursor of -1 means nothing is selected, an empty opsysId means
// a walk over all entries, and a non-empty edtId asks for EDT entries in place of whole-OS ones.
struct Query {
    int32_t cursor = -1;
    int32_t remaining = 0;
    char opsysId[9] = {};
    char edtId[3] = {};
} g_query;

GenericListEntry* genericEntryAt(int32_t index)
{
    return reinterpret_cast<GenericListEntry*>(ocl_at(g_genericEntries, index));
}

// Fields of a record are compared within their width: one from a file need
// not hold its terminator.
int fieldCompare(const char* a, const char* b, size_t width)
{
    return std::strncmp(a, b, width);
}

// Orders by OS, then generic, then EDT. An empty EDT id compares lowest, so a generic's entries
// run whole OS, 01, 02; genericList_select and genericList_next rely on this.
int keyCompare(const LHGGI& a, const LHGGI& b)
{
    if (int c = fieldCompare(a.szOpsysId, b.szOpsysId, sizeof a.szOpsysId))
        return c;
    if (int c = fieldCompare(a.szName, b.szName, sizeof a.szName))
        return c;
    return fieldCompare(a.szEDTId, b.szEDTId, sizeof a.szEDTId);
}

// An entry with an empty EDT id stands for its generic in the OS configuration as a whole.
bool isWholeOS(const GenericListEntry* entry)
{
    return entry->ggi.szEDTId[0] == '\0';
}

bool ofOpsys(const GenericListEntry* entry, const char* opsysId)
{
    return fieldCompare(entry->ggi.szOpsysId, opsysId, sizeof entry->ggi.szOpsysId) == 0;
}

// The entry of the OS configuration, generic and EDT (empty: the whole-OS
// entry), or null; the list is sorted.
GenericListEntry* findEntry(const char* opsysId, const char* name, const char* edtId)
{
    LHGGI key{};
    safe_lstrcpy(key.szOpsysId, opsysId, sizeof key.szOpsysId);
    safe_lstrcpy(key.szName, name, sizeof key.szName);
    safe_lstrcpy(key.szEDTId, edtId, sizeof key.szEDTId);
    // Finds the first entry not below the key. With four entries and the key at index 2, mid 2
    // sets high to 2, mid 0 + 2 / 2 = 1 sets low to 2, and the loop ends there. Without a list the
    // size is 0 and the result is null.
    int32_t low = 0;
    int32_t high = genericList_size();
    while (low < high) {
        const int32_t mid = low + (high - low) / 2;
        if (keyCompare(genericEntryAt(mid)->ggi, key) < 0)
            low = mid + 1;
        else
            high = mid;
    }
    if (low < genericList_size() && keyCompare(genericEntryAt(low)->ggi, key) == 0)
        return genericEntryAt(low);
    return nullptr;
}

// The entry must take over the list that ocl_add returns.
void addMember(GenericListEntry* entry, tagHDEVOS* definition)
{
    entry->oclHDevOSs = ocl_add(entry->oclHDevOSs, reinterpret_cast<intptr_t>(definition));
}

std::string withText(int32_t message, const char* text)
{
    char line[256];
    // A longer text is cut to 255 characters; a null text goes in as an empty one.
    std::snprintf(line, sizeof line, RingString(message), text != nullptr ? text : "");
    return line;
}

// The assignment's progress: a new line after a second or ten percent more.
class Progress {
public:
    Progress(const char* text, int32_t total) : text_(text != nullptr ? text : ""), total_(total) {}
    ~Progress()
    {
        // Popped only if at() has pushed a line, which keeps the message stack balanced when there
        // was nothing to assign.
        if (shown_)
            msgstack_popMessage();
    }
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;
    void at(int32_t done)
    {
        // A total of 0 counts as finished and avoids the division. The factor 100.0 makes the
        // product a double, so it cannot overflow an integer.
        const double percent = total_ > 0 ? 100.0 * done / total_ : 100.0;
        const DWORD now = GetTickCount();
        // The first call always shows a line. After 40 percent was shown half a second ago, 45 is
        // skipped and 50 is shown. The unsigned subtraction stays right when the tick count wraps
        // to 0.
        if (shown_ && now - lastTick_ <= 1000 && percent - lastPercent_ < 10.0)
            return;
        char line[256];
        std::snprintf(line, sizeof line, RingString(kProgressMsg), text_.c_str(), percent);
        if (shown_)
            msgstack_replaceTopMessage(line);
        else
            msgstack_pushMessage(line);
        shown_ = true;
        lastTick_ = now;
        lastPercent_ = percent;
    }

private:
    std::string text_;
    int32_t total_;
    bool shown_ = false;
    DWORD lastTick_ = 0;
    double lastPercent_ = 0.0;
};

// Carries the running count and the error through op_forAllObjects, as the callback's own return
// value does not hold the error code.
struct Assignment {
    Progress* progress;
    int32_t done = 0;
    int32_t rc = 0;
};

int32_t refusedGenerics(const char* what, const char* opsysId, const char* name)
{
    // The precisions bound the output to 8 characters, so an id that fills its field is not read
    // past that.
    obuTrace(10000, __FILE__, __LINE__, "generic list refused: %s (OS %.8s, generic %.8s)", what, opsysId, name);
    return static_cast<int32_t>(HI_RC_UNEXPECTED_OBJECT_ID);
}

// Puts one definition under its generic's whole-OS entry and under those of the device's EDTs that
// have an entry. Returns 1 normally, and 0 with rc set when the definition cannot be placed.
int32_t assignOne(tagHEADER* record, void* data)
{
    auto* work = static_cast<Assignment*>(data);
    auto* definition = reinterpret_cast<tagHDEVOS*>(HObj_check(record, TYPE_HDEVOS));
    work->progress->at(++work->done);
    if (definition->lpHOpsys == nullptr || definition->lpHDev == nullptr || definition->lpHDevOSTemp == nullptr) {
        work->rc = refusedGenerics("a device-OS definition without its OS, device or template", "", "");
        return 0;
    }
    const auto* opsys = reinterpret_cast<const tagHOPSYS*>(HObj_check(definition->lpHOpsys, TYPE_HOPSYS));
    HObj_check(definition->lpHDev, TYPE_HDEV);
    const auto* temp = reinterpret_cast<const tagHDEVOSTEMP*>(HObj_check(definition->lpHDevOSTemp, TYPE_HDEVOSTEMP));
    // Has to come before the lookup, where a missing entry is an error: this OS type is expected
    // to have none.
    if (opsys->ulType == kOpsysWithoutGenerics)
        return 1;
    GenericListEntry* whole = findEntry(opsys->szId, temp->szGenericId, "");
    if (whole == nullptr) {
        work->rc =
            refusedGenerics("a device-OS definition of a generic the list lacks", opsys->szId, temp->szGenericId);
        return 0;
    }
    addMember(whole, definition);
    OCL edts = ocl_new(4);
    HDev_HEDTSet(definition->lpHDev, opsys, &edts);
    for (int32_t i = 0; i < ocl_size(edts); ++i) {
        const auto* edt = reinterpret_cast<const tagHEDT*>(ocl_at(edts, i));
        // Unlike the whole-OS entry, an EDT entry may be missing; the definition is then just not
        // listed for that EDT.
        if (GenericListEntry* ofEdt = findEntry(opsys->szId, temp->szGenericId, edt->szId))
            addMember(ofEdt, definition);
    }
    ocl_del(edts);
    return 1;
}

struct Copying {
    int32_t rc = 0;
};

} // namespace

void genericList_create(int32_t capacity)
{
    // An existing list must be released first, since it would otherwise be overwritten here with
    // all its entries.
    LOCALASSERT(g_genericEntries == nullptr);
    g_genericEntries = ocl_new(std::max(1, capacity));
    g_query = Query{};
}

bool genericList_exists()
{
    return g_genericEntries != nullptr;
}

// Gives 0 when there is no list, which lets findEntry run without a check of its own.
int32_t genericList_size()
{
    return genericList_exists() ? ocl_size(g_genericEntries) : 0;
}

// Callback for the cache walk; a is the Copying that receives the error, and may be null. Returns
// 1 when the record was added and 0 for a duplicate.
int32_t copyOneCacheElementToGenericList(void* record, void* a, void*, void*)
{
    LOCALASSERT(record != nullptr && genericList_exists());
    const auto* ggi = static_cast<const LHGGI*>(record);
    // Compared one by one, because the list is not sorted until all records are in and findEntry
    // cannot be used yet.
    for (int32_t i = 0, n = ocl_size(g_genericEntries); i < n; ++i) {
        if (keyCompare(genericEntryAt(i)->ggi, *ggi) == 0) {
            // Two records of one generic: the list could not tell them apart.
            obuTrace(10000, __FILE__, __LINE__, "generic list refused: generic %.8s of OS %.8s EDT %.2s twice",
                     ggi->szName, ggi->szOpsysId, ggi->szEDTId);
            if (a != nullptr)
                static_cast<Copying*>(a)->rc = static_cast<int32_t>(HI_RC_UNEXPECTED_NUMOF_OBJECTS);
            return 0;
        }
    }
    auto* entry = static_cast<GenericListEntry*>(op_allocMem(sizeof(GenericListEntry)));
    std::memcpy(&entry->ggi, ggi, sizeof entry->ggi);
    // The texts end within their fields, whatever the record held.
    entry->ggi.szName[sizeof entry->ggi.szName - 1] = '\0';
    entry->ggi.szOpsysId[sizeof entry->ggi.szOpsysId - 1] = '\0';
    entry->ggi.szEDTId[sizeof entry->ggi.szEDTId - 1] = '\0';
    // Created here for each entry, so that addMember and the release can count on a list being
    // there.
    entry->oclHDevOSs = ocl_new(MEMBERS_CAPACITY);
    g_genericEntries = ocl_add(g_genericEntries, reinterpret_cast<intptr_t>(entry));
    return 1;
}

// May be called without a list. It also drops the selection, whose cursor would otherwise point
// into entries that are gone.
void hiGenericGroups_release()
{
    g_query = Query{};
    if (g_genericEntries == nullptr)
        return;
    for (int32_t i = 0, n = ocl_size(g_genericEntries); i < n; ++i) {
        GenericListEntry* entry = genericEntryAt(i);
        // The member list goes before the entry that holds its handle; the definitions in it are
        // left alone.
        ocl_del(entry->oclHDevOSs);
        op_freeMem(entry);
    }
    g_genericEntries = ocl_del(g_genericEntries);
}

void genericList_fillCache()
{
    if (!genericList_exists())
        return;
    // Uses the shared selection, so a walk in progress elsewhere is lost.
    for (int32_t i = 0, n = genericList_selectAll(); i < n; ++i)
        lh_addLHGGI(&genericList_next()->ggi);
}

// Needs the list complete and sorted, because assignOne looks up its entries by binary search.
// Returns 0 or the error that assignOne left.
int32_t genericList_assignHDevOSs(const char* text)
{
    LOCALASSERT(genericList_exists());
    const auto total = op_countObjs(TYPE_HDEVOS);
    Progress progress(text, total);
    Assignment work{&progress};
    op_forAllObjects(TYPE_HDEVOS, assignOne, &work);
    return work.rc;
}

// Expects a filled LHGGI cache and no existing list. After an error the list stays as far as it
// was built, until hiGenericGroups_release.
int32_t genericList_buildFromCache(const char* text)
{
    genericList_create(ll_countUsed(&lhGGICache));
    Copying copying;
    lh_forAllCachedRecords(&lhGGICache, true, copyOneCacheElementToGenericList, &copying, nullptr, nullptr);
    if (copying.rc != 0)
        return copying.rc;
    std::vector<GenericListEntry*> entries;
    for (int32_t i = 0, n = ocl_size(g_genericEntries); i < n; ++i)
        entries.push_back(genericEntryAt(i));
    // Sorted in a vector of pointers and then written back over the same slots, so the entries
    // themselves do not move.
    std::sort(entries.begin(), entries.end(),
              [](const GenericListEntry* a, const GenericListEntry* b) { return keyCompare(a->ggi, b->ggi) < 0; });
    for (int32_t i = 0; i < static_cast<int32_t>(entries.size()); ++i)
        ocl_put(g_genericEntries, i, reinterpret_cast<intptr_t>(entries[static_cast<size_t>(i)]));
    return genericList_assignHDevOSs(text);
}

int32_t genericList_selectAll()
{
    LOCALASSERT(genericList_exists());
    // The reset leaves opsysId empty, which is what makes genericList_next step through every
    // entry, EDT ones included.
    g_query = Query{};
    g_query.cursor = 0;
    g_query.remaining = genericList_size();
    return g_query.remaining;
}

// Selects the generics of one OS and returns their number, not the number of entries: whole OS, 01
// and 02 of one generic plus whole OS and 01 of another give 2. For an unknown OS it returns 0 and
// the cursor stays at -1.
int32_t genericList_select(const char* opsysId, const char* edtId)
{
    LOCALASSERT(genericList_exists() && opsysId != nullptr && opsysId[0] != '\0');
    g_query = Query{};
    safe_lstrcpy(g_query.opsysId, opsysId, sizeof g_query.opsysId);
    safe_lstrcpy(g_query.edtId, edtId != nullptr ? edtId : "", sizeof g_query.edtId);
    const int32_t n = genericList_size();
    int32_t first = 0;
    // The entries of one OS lie together, so the scan can stop at the first that is not below the
    // id, and the test after it tells whether the OS was found.
    while (first < n && fieldCompare(genericEntryAt(first)->ggi.szOpsysId, g_query.opsysId, sizeof g_query.opsysId) < 0)
        ++first;
    if (first == n || !ofOpsys(genericEntryAt(first), g_query.opsysId))
        return 0;
    // Sorting puts a generic's whole-OS entry before its EDT entries.
    LOCALASSERT(isWholeOS(genericEntryAt(first)));
    g_query.cursor = first;
    for (int32_t i = first; i < n && ofOpsys(genericEntryAt(i), g_query.opsysId); ++i)
        g_query.remaining += isWholeOS(genericEntryAt(i)) ? 1 : 0;
    LOCALASSERT(g_query.remaining >= 1);
    return g_query.remaining;
}

// Returns the next entry of the selection and may be called only as often as the select call's
// count allows. If an EDT was chosen but the generic has no entry for it, the whole-OS entry is
// returned instead.
const GenericListEntry* genericList_next()
{
    LOCALASSERT(genericList_exists() && g_query.cursor >= 0 && g_query.remaining > 0);
    --g_query.remaining;
    const int32_t n = genericList_size();
    if (g_query.opsysId[0] != '\0') {
        // Skips the EDT entries left over from the previous generic, so that each generic is
        // returned once.
        while (g_query.cursor < n && !isWholeOS(genericEntryAt(g_query.cursor)))
            ++g_query.cursor;
        LOCALASSERT(g_query.cursor < n && ofOpsys(genericEntryAt(g_query.cursor), g_query.opsysId));
    }
    LOCALASSERT(g_query.cursor < n);
    const GenericListEntry* entry = genericEntryAt(g_query.cursor++);
    if (g_query.edtId[0] != '\0') {
        // With entries whole, 01, 02 at indexes 0 to 2 and EDT 02 chosen, the cursor is 1 here,
        // moves to 2 where the match lies, and ends at 3, the next generic.
        if (const GenericListEntry* ofEdt = findEntry(g_query.opsysId, entry->ggi.szName, g_query.edtId)) {
            entry = ofEdt;
            // Past the EDT entry: the next whole-OS entry lies beyond it.
            while (g_query.cursor < n && genericEntryAt(g_query.cursor) != ofEdt)
                ++g_query.cursor;
            ++g_query.cursor;
        }
    }
    return entry;
}

// Fetches all generics and builds the list from them. The cache serves only as a stage in between:
// the entries hold copies of its records, so it can be freed as soon as the list is built.
int32_t hiGenericGroups_load(const char* text)
{
    msgstack_pushMessage(withText(kFetchingMsg, text).c_str());
    uint32_t count = 0;
    int32_t rc = rhGGI_all(nullptr, nullptr, &count);
    if (!rh_failed(rc)) {
        lh_createGGICache();
        for (uint32_t i = 0; i < count && !rh_failed(rc); ++i) {
            LHGGI record{};
            if (rc = rhGGI_next(&record); !rh_failed(rc))
                lh_addLHGGI(&record);
        }
        // Built only if every record was read; a failed read leaves no partial list.
        if (!rh_failed(rc))
            rc = genericList_buildFromCache(withText(kPostProcessingMsg, text).c_str());
        lh_freeGGICache();
    }
    // Like the message pop, this runs whether or not the fetch succeeded.
    rhGGI_release();
    msgstack_popMessage();
    return rc;
}

// In the production configuration a missing list or an empty OS id gives a count of 0 and no
// error, and no selection is made.
int32_t hi_rhGGI_all(const char* opsysId, const char* edtId, uint32_t* count)
{
    LOCALASSERT(count != nullptr);
    if (!getConfigIsProd())
        return rhGGI_all(opsysId, edtId, count);
    *count = genericList_exists() && opsysId != nullptr && opsysId[0] != '\0'
                 ? static_cast<uint32_t>(genericList_select(opsysId, edtId))
                 : 0;
    return 0;
}

int32_t hi_rhGGI_next(LHGGI* record)
{
    LOCALASSERT(record != nullptr);
    if (!getConfigIsProd())
        return rhGGI_next(record);
    // Needs a selection with entries left, so callers must keep to the count from hi_rhGGI_all.
    std::memcpy(record, &genericList_next()->ggi, sizeof *record);
    return 0;
}

int32_t hi_rhGGI_release()
{
    return rhGGI_release();
}

// Appends to the caller's list the definitions of a generic for the whole OS; the record's EDT id
// plays no part in either branch. After an error, those appended before it stay in the list.
int32_t hi_generic_HDevOSSet(const LHGGI* generic, OCL* hdevOSs)
{
    LOCALASSERT(generic != nullptr && hdevOSs != nullptr);
    char opsysId[sizeof generic->szOpsysId];
    char name[sizeof generic->szName];
    safe_lstrcpy(opsysId, generic->szOpsysId, sizeof opsysId);
    safe_lstrcpy(name, generic->szName, sizeof name);
    int32_t rc = 0;
    if (getConfigIsProd()) {
        // A generic that is not in the list appends nothing and is no error here.
        if (const GenericListEntry* whole = findEntry(opsysId, name, ""))
            for (int32_t i = 0; i < ocl_size(whole->oclHDevOSs); ++i)
                *hdevOSs = ocl_add(*hdevOSs, ocl_at(whole->oclHDevOSs, i));
    } else {
        uint32_t count = 0;
        rc = static_cast<int32_t>(rhDVI_allOSGG(opsysId, name, &count));
        for (uint32_t i = 0; i < count && !rh_failed(rc); ++i) {
            LHDVI record{};
            if (rc = rhDVI_next(&record); rh_failed(rc))
                break;
            // Added before the lookup, so that hiHDevOS_find already sees what the record brings
            // in.
            lh_addLHDVI(&record);
            tagHDEVOS* definition = hiHDevOS_find(opsysId, static_cast<uint32_t>(record.ulDevId));
            if (definition == nullptr) {
                rc = refusedGenerics("a device of the generic without its device-OS definition", opsysId, name);
                break;
            }
            *hdevOSs = ocl_add(*hdevOSs, reinterpret_cast<intptr_t>(definition));
        }
    }
    // Called on every path, also when the loop broke off or the answer came from the list.
    rhDVI_release();
    return rc;
}
