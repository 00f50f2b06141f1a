/*
 * Reads, refreshes and updates switch configurations and their port configurations. Records come
 * from the saved caches in production mode and from the host otherwise, though the port
 * configuration refresh uses the cache only when also running standalone, and the port
 * configuration update always asks the host. RecordList tells the two sources apart: it borrows
 * cached records but owns copies of host records. The query functions pass both kinds through the
 * same callbacks, so filtering and copying are done in one place.
 */
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "hi/hilink.h"
#include "hi/histatusshown.h"
#include "hi/hiuow.h"
#include "hi/hobj.h"
#include "hi/hswitch.h"
#include "hi/hswitchhost.h"
#include "hi/lhcache.h"
#include "hi/lhobj.h"
#include "hi/portconfig.h"
#include "hi/rhcalls.h"
#include "hi/rhswitch.h"
#include "objs/fatal.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/undo.h"
#include "objs/vla.h"

namespace {

constexpr int32_t MSG_REFRESHING_CONFIGS = 3623;
constexpr int32_t CONFIG_LIST_CAPACITY = 32;
constexpr int32_t PORT_CONFIG_LIST_CAPACITY = 256;

// Widens the number to pointer size so that it can travel through a callback's void* argument; the
// callbacks narrow it back to 32 bits.
uintptr_t asArg(uint32_t number)
{
    return static_cast<uintptr_t>(number);
}

// Compares at most the width of the id field, so a field filled to its end without a terminator
// isn't read past. An id longer than the field matches on its leading characters.
bool sameId(const char* a, const char* b)
{
    return std::strncmp(a, b, sizeof LHSCI::szId) == 0;
}

// A list of records: the cache's own, or copies that the list owns.
class RecordList {
public:
    RecordList(int32_t capacity, bool owned) : list_(ocl_new(capacity)), owned_(owned) {}
    ~RecordList()
    {
        // Borrowed records belong to the cache and must outlive this list, so just the list itself
        // is deleted for them.
        if (owned_)
            for (int32_t i = 0, n = ocl_size(list_); i < n; ++i)
                op_freeMem(reinterpret_cast<void*>(ocl_at(list_, i)));
        ocl_del(list_);
    }
    // A copied list would free the same records twice.
    RecordList(const RecordList&) = delete;
    RecordList& operator=(const RecordList&) = delete;

    template <typename Record> void addCopy(const Record& record)
    {
        // In a borrowing list the copy would never be freed.
        LOCALASSERT(owned_);
        void* copy = op_allocMem(sizeof record);
        std::memcpy(copy, &record, sizeof record);
        // The returned handle must be stored, as adding can give back a different list; for the
        // same reason list() hands callbacks the address of the handle.
        list_ = ocl_add(list_, reinterpret_cast<intptr_t>(copy));
    }
    OCL* list() { return &list_; }
    OCL get() const { return list_; }

private:
    OCL list_;
    bool owned_;
};

// Reads the family's records one by one into copies, the reply released on
// every path: the code of the get all or of the failing next.
template <typename Record, typename Next>
int32_t readAll(uint32_t allRc, uint32_t n, Next next, int32_t (*release)(), RecordList& out)
{
    // A failed get all returns at once, without a release. After that, records read before a
    // failing next stay in out, so a caller can still use them along with the failing code. With
    // no records the code of the get all is returned.
    int32_t rc = static_cast<int32_t>(allRc);
    if (rh_failed(rc))
        return rc;
    for (uint32_t i = 0; i < n; ++i) {
        Record record{};
        rc = next(&record);
        if (rh_failed(rc))
            break;
        out.addCopy(record);
    }
    release();
    return rc;
}

int32_t readConfigs(uint32_t switchNum, RecordList& out)
{
    uint32_t n = 0;
    const uint32_t all = rhSCI_all(switchNum, &n);
    return readAll<LHSCI>(all, n, rhSCI_next, rhSCI_release, out);
}

int32_t readPortConfigs(uint32_t switchNum, LPCSTR id, RecordList& out)
{
    uint32_t n = 0;
    const uint32_t all = rhPCI_all(switchNum, id, &n);
    return readAll<LHPCI>(all, n, rhPCI_next, rhPCI_release, out);
}

// A switch gets its configuration array with its first configuration.
int32_t configCount(const tagHSWITCH* hswitch)
{
    return hswitch->vlaHSwitchConfigs == nullptr ? 0 : vla_size(hswitch->vlaHSwitchConfigs);
}

// Builds the id, a tab and the description, so CFG1 with Night becomes CFG1, tab, Night. The text
// is allocated here and left to the owner of the list. The precision of one less than the field
// width stops the read even if a field has no terminator.
void appendDescrip(OCL* list, const LHSCI& record)
{
    // Bounded by the fields' widths: a cached record comes from a file.
    auto* text = static_cast<char*>(op_allocMem(HSWITCH_CONFIG_DESCRIP_SIZE));
    std::snprintf(text, HSWITCH_CONFIG_DESCRIP_SIZE, "%.*s\t%.*s", static_cast<int>(sizeof record.szId - 1),
                  record.szId, static_cast<int>(sizeof record.szDescription - 1), record.szDescription);
    *list = ocl_add(*list, reinterpret_cast<intptr_t>(text));
}

} // namespace

int32_t HSwitchConfig_refreshPortConfigsOnHost(tagHSWITCHCONFIG* config)
{
    HObj_check(config, TYPE_HSWITCHCONFIG);
    const auto* hswitch = reinterpret_cast<const tagHSWITCH*>(HObj_check(config->lpHSwitch, TYPE_HSWITCH));
    undo_save(&config->hdr);
    // Here the records are the cache's own, so the list must not free them.
    if (getConfigIsProd() && getRunningStandalone()) {
        LOCALASSERT(objs_getDircfgsNeedRefreshing());
        RecordList cached(PORT_CONFIG_LIST_CAPACITY, false);
        lh_forAllCachedRecords(&lhPCICache, true, addLHPCIToOcl_callback, cached.list(),
                               reinterpret_cast<void*>(asArg(hswitch->ulSwitchNum)), config->szId);
        return HSwitchConfig_updateFromLHPCIs(&config, cached.get());
    }
    RecordList copies(PORT_CONFIG_LIST_CAPACITY, true);
    const int32_t rc = readPortConfigs(hswitch->ulSwitchNum, config->szId, copies);
    if (rh_failed(rc))
        return rc;
    const int32_t loaded = HSwitchConfig_updateFromLHPCIs(&config, copies.get());
    // A failed load takes precedence; otherwise the host's code is passed on, which may carry more
    // than plain success.
    return rh_failed(loaded) ? loaded : rc;
}

// Reads the current records, picks out those that the set changes, sends them as one range and
// reloads the configuration from the full current list. If the third of three records changes, the
// range has one element, its answer goes back into the third record, and all three are loaded.
int32_t HSwitchConfig_updatePortConfigsOnHost(tagHSWITCHCONFIG* config, const tagPORTCONFIGSET* set)
{
    HObj_check(config, TYPE_HSWITCHCONFIG);
    LOCALASSERT(set != nullptr);
    const auto* hswitch = reinterpret_cast<const tagHSWITCH*>(HObj_check(config->lpHSwitch, TYPE_HSWITCH));
    if (const uint32_t rc = hiUOWBeginHOMUpdate(); rh_failed(static_cast<int32_t>(rc)))
        return static_cast<int32_t>(rc);
    undo_save(&config->hdr);
    RecordList current(PORT_CONFIG_LIST_CAPACITY, true);
    if (const int32_t rc = readPortConfigs(hswitch->ulSwitchNum, config->szId, current); rh_failed(rc))
        return rc;

    // The changed records point into the current ones: the host's answers
    // are written back there, so the reload holds what the host now has.
    RecordList changed(PORT_CONFIG_LIST_CAPACITY, false);
    portConfigSet_collectChangedLHPCIs(set, current.get(), changed.list());
    std::vector<LHPCI> range;
    for (int32_t i = 0, n = ocl_size(changed.get()); i < n; ++i)
        range.push_back(*reinterpret_cast<const LHPCI*>(ocl_at(changed.get(), i)));
    const auto rc = static_cast<int32_t>(rhPCI_updateRange(range));
    if (rh_failed(rc))
        return rc;
    // range[i] was copied from changed entry i, so the same index leads back to the right current
    // record.
    for (size_t i = 0; i < range.size(); ++i)
        *reinterpret_cast<LHPCI*>(ocl_at(changed.get(), static_cast<int32_t>(i))) = range[i];
    const int32_t loaded = HSwitchConfig_updateFromLHPCIs(&config, current.get());
    return rh_failed(loaded) ? loaded : rc;
}

// Brings the switch's configurations in line with the records found. If the switch has A and B and
// the records are B and C, both start as candidates for removal; B is updated and struck off, C is
// created and linked, and A is left over and destroyed. An error returns before the removal, so an
// incomplete refresh destroys nothing.
int32_t HSwitch_refreshSwitchConfigsOnHost(tagHSWITCH* hswitch)
{
    HObj_check(hswitch, TYPE_HSWITCH);
    undo_save(&hswitch->hdr);
    const HIStatusShown shown(MSG_REFRESHING_CONFIGS, hswitch->ulSwitchNum);

    std::map<std::string, tagHSWITCHCONFIG*> known;
    std::set<tagHSWITCHCONFIG*> candidates;
    for (int32_t i = 0, n = configCount(hswitch); i < n; ++i) {
        auto* config = reinterpret_cast<tagHSWITCHCONFIG*>(vla_get(hswitch->vlaHSwitchConfigs, i));
        // Configurations kept elsewhere are neither matched by id nor made candidates, so this
        // refresh doesn't remove them.
        if (config->ulLocation != HSWITCHCONFIG_IN_UPKO)
            continue;
        known[config->szId] = config;
        candidates.insert(config);
    }

    const bool production = getConfigIsProd() != 0;
    // Owns its records just when they are copies from the host; the cache callback adds bare
    // pointers.
    RecordList records(CONFIG_LIST_CAPACITY, !production);
    if (production) {
        LOCALASSERT(objs_getDircfgsNeedRefreshing());
        lh_forAllCachedRecords(&lhSCICache, true, addLHSCIToOcl_callback, records.list(),
                               reinterpret_cast<void*>(asArg(hswitch->ulSwitchNum)), nullptr);
    } else if (const int32_t rc = readConfigs(hswitch->ulSwitchNum, records); rh_failed(rc)) {
        return rc;
    }

    for (int32_t i = 0, n = ocl_size(records.get()); i < n; ++i) {
        const auto* record = reinterpret_cast<const LHSCI*>(ocl_at(records.get(), i));
        tagHSWITCHCONFIG* config = nullptr;
        const auto found = known.find(record->szId);
        if (found != known.end()) {
            config = found->second;
            candidates.erase(config);
        }
        if (const int32_t rc = HSwitchConfig_updateFromLHSCI(&config, record); rh_failed(rc))
            return rc;
        // A configuration created by the update may already have its switch; it is linked here
        // only if not.
        if (found == known.end() && config->lpHSwitch == nullptr) {
            if (const int32_t rc = HObjs_link(hswitch, config); rh_failed(rc))
                return rc;
        }
        if (const int32_t rc = HSwitchConfig_refreshPortConfigs(config); rh_failed(rc))
            return rc;
    }
    // Whatever the UPKO no longer holds goes, in the order the switch had it.
    for (int32_t i = configCount(hswitch) - 1; i >= 0; --i) {
        auto* config = reinterpret_cast<tagHSWITCHCONFIG*>(vla_get(hswitch->vlaHSwitchConfigs, i));
        if (candidates.count(config) != 0)
            hiHObj_isolateLogicallyAndDestroy(config);
    }
    return 0;
}

// Appends one text for each configuration of the switch to the caller's list. Outside production
// mode a failing read still delivers the texts of the records read before it, together with the
// failing code.
int32_t hiHSwitch_getConfigDescrips(const tagHSWITCH* hswitch, OCL* list)
{
    HObj_check(hswitch, TYPE_HSWITCH);
    LOCALASSERT(list != nullptr);
    ocl_size(*list); // proves that the list exists
    if (getConfigIsProd()) {
        lh_forAllCachedRecords(&lhSCICache, true, hiHSwitch_getConfigDescrips_callback,
                               const_cast<tagHSWITCH*>(hswitch), list, nullptr);
        return 0;
    }
    RecordList records(CONFIG_LIST_CAPACITY, true);
    const int32_t rc = readConfigs(hswitch->ulSwitchNum, records);
    for (int32_t i = 0, n = ocl_size(records.get()); i < n; ++i)
        hiHSwitch_getConfigDescrips_callback(reinterpret_cast<void*>(ocl_at(records.get(), i)),
                                             const_cast<tagHSWITCH*>(hswitch), list, nullptr);
    return rc;
}

// Outside production mode the host is asked directly. In production mode the callback yields a
// pointer into the cache, and the record is copied out so that the caller doesn't depend on the
// cache.
int32_t hiGetLHSCI(uint32_t switchNum, LPCSTR id, LHSCI* out)
{
    LOCALASSERT(id != nullptr && id[0] != '\0' && out != nullptr);
    if (!getConfigIsProd())
        return rhSCI_get(switchNum, id, out);
    const LHSCI* found = nullptr;
    lh_forAllCachedRecords(&lhSCICache, true, hiGetLHSCI_callback, reinterpret_cast<void*>(asArg(switchNum)),
                           const_cast<char*>(id), &found);
    // A production file keeps no switch configurations in its saved caches:
    // the user learns the operation is not for production files.
    if (found == nullptr)
        return RH_RC_PROD_FILE;
    std::memcpy(out, found, sizeof *out);
    return 0;
}

// The callback adds fresh copies in both modes, so the caller's entries outlast the temporary host
// records, which are freed on return.
int32_t hiHSwitch_getLHPCIs(const tagHSWITCH* hswitch, LPCSTR id, OCL* list)
{
    HObj_check(hswitch, TYPE_HSWITCH);
    LOCALASSERT(id != nullptr && list != nullptr);
    ocl_size(*list); // proves that the list exists
    if (getConfigIsProd()) {
        lh_forAllCachedRecords(&lhPCICache, true, hiHSwitch_getLHPCIs_callback, const_cast<tagHSWITCH*>(hswitch),
                               const_cast<char*>(id), list);
        return 0;
    }
    RecordList copies(PORT_CONFIG_LIST_CAPACITY, true);
    const int32_t rc = readPortConfigs(hswitch->ulSwitchNum, id, copies);
    for (int32_t i = 0, n = ocl_size(copies.get()); i < n; ++i)
        hiHSwitch_getLHPCIs_callback(reinterpret_cast<void*>(ocl_at(copies.get(), i)), const_cast<tagHSWITCH*>(hswitch),
                                     const_cast<char*>(id), list);
    return rc;
}

int32_t hiHSwitch_getConfigDescrips_callback(void* record, void* hswitch, void* list, void*)
{
    const auto* r = static_cast<const LHSCI*>(record);
    if (static_cast<uint32_t>(r->ulSwitchNum) == static_cast<const tagHSWITCH*>(hswitch)->ulSwitchNum)
        appendDescrip(static_cast<OCL*>(list), *r);
    return 1;
}

// Returns 1 for a record that doesn't match and 0 once a match is stored. The assert holds that a
// second match never replaces the first.
int32_t hiGetLHSCI_callback(void* record, void* switchNum, void* id, void* found)
{
    const auto* r = static_cast<const LHSCI*>(record);
    if (static_cast<uint32_t>(r->ulSwitchNum) != static_cast<uint32_t>(reinterpret_cast<uintptr_t>(switchNum)) ||
        !sameId(r->szId, static_cast<const char*>(id)))
        return 1;
    auto** out = static_cast<const LHSCI**>(found);
    LOCALASSERT(*out == nullptr);
    *out = r;
    return 0;
}

// The switch number is compared with lField4, and the configuration id must match as well. The
// list receives a copy that its owner has to free, unlike addLHSCIToOcl_callback, which adds the
// record itself.
int32_t hiHSwitch_getLHPCIs_callback(void* record, void* hswitch, void* id, void* list)
{
    const auto* r = static_cast<const LHPCI*>(record);
    if (static_cast<uint32_t>(r->lField4) == static_cast<const tagHSWITCH*>(hswitch)->ulSwitchNum &&
        sameId(r->szConfigId, static_cast<const char*>(id))) {
        void* copy = op_allocMem(sizeof(LHPCI));
        std::memcpy(copy, r, sizeof(LHPCI));
        OCL* target = static_cast<OCL*>(list);
        *target = ocl_add(*target, reinterpret_cast<intptr_t>(copy));
    }
    return 1;
}

// Adds the pointer without copying, so the receiving list must be one that doesn't own its
// records.
int32_t addLHSCIToOcl_callback(void* record, void* list, void* switchNum, void*)
{
    const auto* r = static_cast<const LHSCI*>(record);
    if (static_cast<uint32_t>(r->ulSwitchNum) == static_cast<uint32_t>(reinterpret_cast<uintptr_t>(switchNum))) {
        OCL* target = static_cast<OCL*>(list);
        *target = ocl_add(*target, reinterpret_cast<intptr_t>(record));
    }
    return 1;
}
