// The import driver's pass over all tables in their fixed order, each under
// its own progress message, and the binding of the host objects that a
// refresh from the UPKO has just added.
#include "di/import.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "di/bind.h"
#include "di/dircup.h"
#include "di/exportnames.h"
#include "di/ie.h"
#include "di/ieerrmgr.h"
#include "di/iefiles.h"
#include "di/iehash.h"
#include "di/ieprogress.h"
#include "di/impconn.h"
#include "di/import2.h"
#include "di/iocluster.h"
#include "di/join2.h"
#include "di/loglink.h"
#include "di/newdel.h"
#include "di/procassign.h"
#include "di/resyncsets.h"
#include "di/tmgr.h"
#include "di/twillink.h"
#include "di/view.h"
#include "objs/fatal.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/recordset.h"
#include "textbuf.h"

namespace {

// The steps after the binding; the PROC step comes first and is the only
// one that needs the out count.
struct ImportStep {
    int32_t tableId;
    int32_t weight;
    void (*apply)();
};

template <int32_t Table> void importGeneric()
{
    import_applyTable(Table);
}

// A string key may name one of its devices; an unlabelled string, and an
// unlabelled converter, is named by what the export made up for it.
void importStrings()
{
    ieHashTbl_populate(IETABLE_DEVICE);
    ieHashTbl_populate(IETABLE_STRING);
    export_fileMadeUpNames(IETABLE_STRING);
    import_applyTable(IETABLE_STRING);
}

void importConverters()
{
    ieHashTbl_populate(IETABLE_CONVERTER);
    export_fileMadeUpNames(IETABLE_CONVERTER);
    import_applyTable(IETABLE_CONVERTER);
}

constexpr std::array<ImportStep, 23> kImportSteps = {{
    {IETABLE_PARTITION, 1, importGeneric<IETABLE_PARTITION>},
    {IETABLE_CHPID, 2, import_applyChpidTable},
    {IETABLE_SWITCH, 1, importGeneric<IETABLE_SWITCH>},
    {IETABLE_PORT, 1, importGeneric<IETABLE_PORT>},
    {IETABLE_CONTROLLER, 1, importGeneric<IETABLE_CONTROLLER>},
    {IETABLE_CUINT, 1, importGeneric<IETABLE_CUINT>},
    {IETABLE_CDI, 1, importGeneric<IETABLE_CDI>},
    {IETABLE_CU, 1, importGeneric<IETABLE_CU>},
    {IETABLE_STRING, 1, importStrings},
    {IETABLE_SI, 1, importGeneric<IETABLE_SI>},
    {IETABLE_UNIT, 1, importGeneric<IETABLE_UNIT>},
    {IETABLE_DEVICE, 1, importGeneric<IETABLE_DEVICE>},
    {IETABLE_XBAR, 1, importGeneric<IETABLE_XBAR>},
    {IETABLE_XBARCFG, 1, import_applyXbarcfgTable},
    // Twice: a cabinet may name another that a later record makes.
    {IETABLE_CABINET, 1, importGeneric<IETABLE_CABINET>},
    {IETABLE_CABINET, 1, importGeneric<IETABLE_CABINET>},
    {IETABLE_PANEL, 1, importGeneric<IETABLE_PANEL>},
    {IETABLE_PATCHPORT, 1, importGeneric<IETABLE_PATCHPORT>},
    {IETABLE_CONVERTER, 1, importConverters},
    {IETABLE_CABLE, 1, importGeneric<IETABLE_CABLE>},
    {IETABLE_CONNECT, 7, import_applyConnectTable},
    {IETABLE_LOGLINK, 1, import_applyLoglinkTable},
    {IETABLE_TWILLINK, 1, import_applyTwillinkTable},
}};

void importStartProgress(int32_t tableId, int32_t weight)
{
    ieProgress_start(formatString("Processing %s records", ieGetTableDesc(tableId)->name).c_str(),
                     weight * tmgr_recordCount(tableId));
}

// Each pass takes what it binds out of the list.
template <class Bind> void importBindPass(std::vector<void*>& added, OBJTYPEID type, Bind bind)
{
    std::erase_if(added, [&](void* object) { return static_cast<tagHEADER*>(object)->type == type && bind(object); });
}

bool importBindPart(void* object, bool currentOnly)
{
    auto* part = static_cast<tagHPART*>(object);
    if (part->lpLpar != nullptr)
        return true;
    tagVIEW* view = currentOnly ? HPart_findCurrentView(part) : HPart_view(part);
    if (view == nullptr)
        return false;
    HPart_bindToNewLpar(part, view);
    return true;
}

bool importBindChpid(void* object, bool currentOnly)
{
    auto* chpid = static_cast<tagHCHPID*>(object);
    if (chpid->lpPath != nullptr)
        return true;
    if (currentOnly && HChpid_findCurrentView(chpid) == nullptr)
        return false;
    tagMACHINE* machine = HChpid_machine(chpid);
    if (machine == nullptr)
        return false;
    HChpid_bindToMachine(chpid, machine, true);
    return true;
}

// Partitions and CHPIDs of current views first, so that the others find
// the paths those made; then the switches, which get a director each, and
// their ports.
void importBindAddedHostObjects()
{
    std::vector<void*> added = resync_addedHObjs();
    importBindPass(added, TYPE_HPART, [](void* o) { return importBindPart(o, true); });
    importBindPass(added, TYPE_HCHPID, [](void* o) { return importBindChpid(o, true); });
    importBindPass(added, TYPE_HPART, [](void* o) { return importBindPart(o, false); });
    importBindPass(added, TYPE_HCHPID, [](void* o) { return importBindChpid(o, false); });
    importBindPass(added, TYPE_HSWITCH, [](void* o) {
        auto* hswitch = static_cast<tagHSWITCH*>(o);
        if (hswitch->lpDir == nullptr)
            HSwitch_joinToDir(hswitch, dir_saveNew());
        return true;
    });
    importBindPass(added, TYPE_HPORT, [](void* o) {
        auto* port = static_cast<tagHPORT*>(o);
        if (port->lpDirSoc == nullptr && port->lpHSwitch != nullptr && port->lpHSwitch->lpDir != nullptr)
            HPort_bindToDir(port, port->lpHSwitch->lpDir);
        return true;
    });
    HProc_reevaluateAllIOClusters();
    dir_reevaluateAllCUPs();
}

// The tables delete nothing: what the configuration holds beyond the
// records of a table is left as it was, and said once for the table, at
// its first record, or at its header when the planner deleted every row.
void importTellUnnamed()
{
    // The tables of relations (connections, links, configurations) name
    // no objects of their own.
    constexpr int32_t kRelations[] = {IETABLE_XBARCFG, IETABLE_CONNECT, IETABLE_LOGLINK, IETABLE_TWILLINK};
    std::vector<int32_t> tables = {IETABLE_PROCESSOR};
    for (const ImportStep& step : kImportSteps)
        if (std::find(tables.begin(), tables.end(), step.tableId) == tables.end() &&
            std::find(std::begin(kRelations), std::end(kRelations), step.tableId) == std::end(kRelations))
            tables.push_back(step.tableId);
    // A set of records rather than a node set or a sorted list: a table may
    // have a record for each of some hundred thousand objects, which its
    // records and the index name mostly in the order of their pool.
    RecordSet named(SlotClearing::ShrinkWhenSparse);
    for (int32_t table : tables) {
        const ieTableDesc* desc = ieGetTableDesc(table);
        if (desc->headerLine == 0)
            continue;
        const int32_t records = tmgr_recordCount(table);
        named.clear();
        // Where the table's step answered a key and what the answer hangs
        // on stands, the answer is taken as it was; the others asked again.
        const std::span<const ImportKeptAnswer> kept = import_keptAnswers(table);
        int32_t distinct = 0;
        const auto name = [&](const void* object) { distinct += named.insert(object) ? 1 : 0; };
        ieHash_startReading();
        for (int32_t i = 0; i < records; ++i) {
            if (!kept.empty() && kept[static_cast<size_t>(i)].count >= 0) {
                if (kept[static_cast<size_t>(i)].count > 0)
                    name(kept[static_cast<size_t>(i)].first);
                continue;
            }
            void* object = nullptr;
            if (ieHash_findObject(table, tmgr_getKey(table, i), &object) > 0)
                name(object);
        }
        ieHash_endReading();
        // Where every answer is an object filed under the table, as many
        // objects named as there are entries leave none unnamed, and the
        // walk of every entry is spared. The walk files the table first;
        // so does this, after the lookups, as they found it.
        if (ieHash_answersFollowEntries(table)) {
            ieHashTbl_populate(table);
            if (distinct == ieHashTbl_entryCount(table))
                continue;
        }
        std::vector<const void*> left;
        ieHash_forEachNamed(table, [&](void* object) {
            if (!named.contains(object))
                left.push_back(object);
        });
        std::sort(left.begin(), left.end());
        const auto unnamed = std::unique(left.begin(), left.end()) - left.begin();
        if (unnamed == 0)
            continue;
        const std::string text =
            formatString("%d objects of the configuration have no record in the %s table and were left unchanged.",
                         static_cast<int>(unnamed), desc->name);
        if (records > 0)
            ieErrMgr_informational(text.c_str(), tmgr_getRecord(table, 0));
        else
            ieErrMgr_lineInformational(text.c_str(), desc->headerFile, desc->headerLine);
    }
}

// Host objects come only from the UPKO: into a configuration without any,
// the records of their tables find nothing to update, which is said once.
void importTellNoHostObjects()
{
    if (op_countObjs(TYPE_HPROC) != 0 || op_countObjs(TYPE_HCU) != 0 || op_countObjs(TYPE_HDEV) != 0)
        return;
    for (int32_t table :
         {IETABLE_PROCESSOR, IETABLE_PARTITION, IETABLE_CHPID, IETABLE_SWITCH, IETABLE_CU, IETABLE_DEVICE}) {
        if (tmgr_recordCount(table) == 0)
            continue;
        ieErrMgr_informational("The configuration holds no host objects: processors, partitions, channel paths, "
                               "switches, control units and devices come only from the UPKO, not from the tables.",
                               tmgr_getRecord(table, 0));
        return;
    }
}

} // namespace

void import_physical(bool afterHostAdditions, int32_t* unplaced)
{
    LOCALASSERT(unplaced != nullptr);
    *unplaced = 0;
    if (afterHostAdditions && resync_assignProcessors(unplaced) == 0) {
        // The machine limit stopped the placing: nothing is applied, and the
        // caller backs out what the placing did.
        ieErrMgr_lineSevere("The processors added by the host could not be placed on machines.", 0, 0);
        return;
    }
    // The steps fill every table of the index.
    ieHashTbl_reserveForModel();
    importStartProgress(IETABLE_PROCESSOR, 4);
    import_applyProcTable(unplaced);
    ieProgress_end();
    if (afterHostAdditions)
        importBindAddedHostObjects();
    for (const ImportStep& step : kImportSteps) {
        importStartProgress(step.tableId, step.weight);
        step.apply();
        ieProgress_end();
    }
    importTellUnnamed();
    if (!afterHostAdditions)
        importTellNoHostObjects();
    if (getDebug())
        ieHashTbl_writeStatistics();
}
