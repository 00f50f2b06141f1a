#include "di/matrixset.h"

#include <cstring>
#include <unordered_map>
#include <vector>

#include "di/dirpool.h"
#include "di/switch.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/op.h"
#include "objs/safestr.h"
#include "objs/set.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "plat/clock.h"

namespace {

constexpr int32_t kMatrixSetTrace = 1325;

intptr_t valueOf(const void* record)
{
    return reinterpret_cast<intptr_t>(record);
}

const tagMATRIXSET* checked(const tagMATRIXSET* set)
{
    LOCALASSERT(set != nullptr && set->hdr.type == TYPE_MATRIXSET);
    return set;
}

void newLists(tagMATRIXSET* set)
{
    set->vlaConfigs = vla_saveNew(0);
    set->vlaSwitches = vla_saveNew(0);
    set->vlaConfigIndexes = vla_saveNewLONG(0);
}

void destroyLists(tagMATRIXSET* set)
{
    vla_destroy(set->vlaConfigs);
    vla_destroy(set->vlaSwitches);
    vla_destroy(set->vlaConfigIndexes);
}

// Seconds of the runtime's clock.
int32_t now()
{
    return static_cast<int32_t>(plat_wallClockNow() / 1000);
}

// Where the switch stands in the set's switch list, -1 when absent. Its
// index stands at the same place of the index list.
int32_t positionOf(const tagMATRIXSET* set, const tagSWITCH* crossbar)
{
    LOCALASSERT(vla_size(set->vlaSwitches) == vla_size(set->vlaConfigIndexes));
    return vla_findObjIndex(set->vlaSwitches, valueOf(crossbar));
}

// The set's choices, looked up by director and by crossbar switch: built
// once per pass over the switches rather than searched for each switch.
class Choices {
public:
    explicit Choices(const tagMATRIXSET* set)
    {
        const int32_t configs = vla_size(set->vlaConfigs);
        for (int32_t i = 0; i < configs; ++i) {
            auto* config = reinterpret_cast<tagHSWITCHCONFIG*>(vla_get(set->vlaConfigs, i));
            // The first configuration whose host switch is bound to a director counts.
            if (config->lpHSwitch != nullptr && config->lpHSwitch->lpDir != nullptr)
                configs_.emplace(config->lpHSwitch->lpDir, config);
        }
        const int32_t switches = vla_size(set->vlaSwitches);
        LOCALASSERT(switches == vla_size(set->vlaConfigIndexes));
        for (int32_t i = 0; i < switches; ++i)
            indexes_.emplace(reinterpret_cast<const tagSWITCH*>(vla_get(set->vlaSwitches, i)),
                             static_cast<int32_t>(vla_get(set->vlaConfigIndexes, i)));
    }

    // The set's configuration for the director, null when none.
    tagHSWITCHCONFIG* configOf(const tagDIR* dir) const
    {
        auto found = configs_.find(dir);
        return found != configs_.end() ? found->second : nullptr;
    }
    // The set's index for the switch, -1 when it does not list it.
    int32_t indexOf(const tagSWITCH* crossbar) const
    {
        auto found = indexes_.find(crossbar);
        return found != indexes_.end() ? found->second : -1;
    }

private:
    std::unordered_map<const tagDIR*, tagHSWITCHCONFIG*> configs_;
    std::unordered_map<const tagSWITCH*, int32_t> indexes_;
};

// Every set, in pool order.
std::vector<tagMATRIXSET*> allSets()
{
    std::vector<tagMATRIXSET*> sets;
    for (tagHEADER* record : op_recordsOf(TYPE_MATRIXSET)) {
        LOCALASSERT(record->type == TYPE_MATRIXSET);
        sets.push_back(reinterpret_cast<tagMATRIXSET*>(record));
    }
    return sets;
}

// Calls visit with every record of the pool query in turn until it returns
// false; false then, else true.
template <typename Record, typename Visit> bool visitAll(int32_t (*query)(OCL*), OBJTYPEID type, Visit visit)
{
    OCL list = set_new(8);
    int32_t n = query(&list);
    bool through = true;
    for (int32_t i = 0; i < n && through; ++i) {
        auto* record = reinterpret_cast<Record*>(ocl_at(list, i));
        LOCALASSERT(record->hdr.type == type);
        through = visit(record);
    }
    ocl_del(list);
    return through;
}

// Every director, then every crossbar switch, until a visitor returns false.
template <typename OnDir, typename OnSwitch> bool visitSwitches(OnDir onDir, OnSwitch onSwitch)
{
    return visitAll<tagDIR>(dir_allSet, TYPE_DIR, onDir) && visitAll<tagSWITCH>(switch_allSet, TYPE_SWITCH, onSwitch);
}

} // namespace

tagMATRIXSET* matrixSet_saveNew(LPCSTR name)
{
    auto* set = reinterpret_cast<tagMATRIXSET*>(undo_saveNew(TYPE_MATRIXSET));
    LOCALASSERT(set != nullptr);
    safe_lstrcpyWithTrunc(set->szName, name, sizeof set->szName);
    newLists(set);
    return set;
}

void matrixSet_destroy(tagMATRIXSET* set)
{
    checked(set);
    undo_save(&set->hdr);
    destroyLists(set);
    op_delete(&set->hdr);
}

int32_t matrixSet_allSet(OCL* list)
{
    LOCALASSERT(list != nullptr && *list != nullptr);
    for (tagMATRIXSET* set : allSets())
        *list = ocl_add(*list, valueOf(set));
    return ocl_size(*list);
}

tagMATRIXSET* matrixSet_find(LPCSTR name)
{
    LOCALASSERT(name != nullptr);
    for (tagMATRIXSET* set : allSets()) {
        if (std::strcmp(set->szName, name) == 0)
            return set;
    }
    return nullptr;
}

bool matrixSet_isCurrent(const tagMATRIXSET* set)
{
    checked(set);
    const Choices choices(set);
    return visitSwitches([&](tagDIR* dir) { return choices.configOf(dir) == dir->lpVisConfig; },
                         [&](tagSWITCH* crossbar) { return choices.indexOf(crossbar) == crossbar->lShownConfig; });
}

void matrixSet_save(tagMATRIXSET* set)
{
    if (matrixSet_isCurrent(set))
        return;
    undo_save(&set->hdr);
    destroyLists(set);
    newLists(set);
    visitSwitches(
        [&](tagDIR* dir) {
            if (dir->lpVisConfig != nullptr)
                vla_append(set->vlaConfigs, valueOf(dir->lpVisConfig));
            return true;
        },
        [&](tagSWITCH* crossbar) {
            if (crossbar->lShownConfig != -1) {
                vla_append(set->vlaSwitches, valueOf(crossbar));
                vla_append(set->vlaConfigIndexes, crossbar->lShownConfig);
            }
            return true;
        });
    set->lTimeStamp = now();
}

void matrixSet_restore(tagMATRIXSET* set)
{
    checked(set);
    const Choices choices(set);
    // Only the time stamp is the set's own change.
    undo_save(&set->hdr);
    visitSwitches(
        [&](tagDIR* dir) {
            tagHSWITCHCONFIG* config = choices.configOf(dir);
            dir->lpVisConfig = config;
            dir->lpVisPortConfigSet = config != nullptr ? &config->portConfigSet : nullptr;
            return true;
        },
        [&](tagSWITCH* crossbar) {
            crossbar->lShownConfig = choices.indexOf(crossbar);
            return true;
        });
    set->lTimeStamp = now();
}

bool matrixSets_choicesAgree()
{
    for (const tagMATRIXSET* set : allSets()) {
        const int32_t switches = vla_size(set->vlaSwitches);
        bool agree = switches == vla_size(set->vlaConfigIndexes);
        for (int32_t i = 0; agree && i < switches; ++i) {
            const auto* crossbar = reinterpret_cast<const tagSWITCH*>(vla_get(set->vlaSwitches, i));
            const auto index = static_cast<int32_t>(vla_get(set->vlaConfigIndexes, i));
            agree = index >= 0 && index < crossbar->lConfigCount;
        }
        if (!agree) {
            obuTrace(kMatrixSetTrace, __FILE__, __LINE__, "matrix set %s: its crossbar choices do not agree",
                     set->szName);
            return false;
        }
    }
    return true;
}

void matrixSets_deleteXBarConfig(const tagSWITCH* crossbar, int32_t index)
{
    for (tagMATRIXSET* set : allSets()) {
        int32_t at = positionOf(set, crossbar);
        if (at < 0)
            continue;
        auto saved = static_cast<int32_t>(vla_get(set->vlaConfigIndexes, at));
        if (saved == index) {
            vla_remove(set->vlaSwitches, at);
            vla_remove(set->vlaConfigIndexes, at);
        } else if (saved > index) {
            vla_put(set->vlaConfigIndexes, at, saved - 1);
        }
    }
}
