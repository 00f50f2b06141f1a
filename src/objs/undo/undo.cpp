#include "objs/undo.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "objs/fatal.h"
#include "objs/obj.h"
#include "objs/objtypes.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/psc.h"
#include "objs/recordset.h"
#include "objs/undocheck.h"
#include "undolog.h"
#include "undoreg.h"

namespace {

struct Unit {
    UndoLog* log = nullptr;
    uint16_t flags = 0;
};

Unit g_inProgress;
Unit g_menu;
// The records the unit in progress has logged already.
RecordSet g_chainSearch;

// Before a unit starts and after the unit in progress became the menu unit:
// at most the menu unit's log is active.
void checkNoUnitInProgress()
{
    int32_t active = undoreg_activeCount();
    if (!(active == 0 || (active == 1 && g_menu.log != nullptr)))
        undoreg_failCount("Expected 0 or 1 active LPUs", __FILE_NAME__, __LINE__);
}

// The log that logging goes to: that of the unit in progress, or null for a
// null unit.
UndoLog* loggingLog()
{
    int32_t active = undoreg_activeCount();
    bool valid = (active == 1 || active == 2) && (active == 1 || g_menu.log != nullptr) && g_inProgress.log != nullptr;
    if (!valid)
        undoreg_failCount("Expected 1 or 2 active LPUs", __FILE_NAME__, __LINE__);
    if (!g_inProgress.log->isNull)
        return g_inProgress.log;
    if (getAutoUndoCheck())
        undoreg_checkNullUse(g_inProgress.log, g_menu.log, undocheck_redoLog());
    return nullptr;
}

// At the first touch of a pool in a unit its state is logged, so that
// backing out restores its blocks' free counts and its block count.
void touchPool(UndoLog* log, const PoolHdr* pool)
{
    if (log->count[pool->index] == 0)
        undolog_pushPoolState(log, pool);
}

UndoLog* startUnit(bool isNull, const char* creatorFile, int32_t creatorLine)
{
    checkNoUnitInProgress();
    g_inProgress.log = undolog_new(isNull, creatorFile, creatorLine);
    g_inProgress.flags = 0;
    if (!isNull)
        undolog_pushSelectionState(g_inProgress.log);
    return g_inProgress.log;
}

int32_t applyUnit(Unit& unit)
{
    LOCALASSERT(unit.log != nullptr);
    UndoLog* log = unit.log;
    unit = Unit{};
    return undolog_apply(log, true);
}

Unit& withLog(Unit& unit)
{
    LOCALASSERT(unit.log != nullptr);
    return unit;
}

tagHEADER* newRecord(PoolHdr* pool, OBJTYPEID type)
{
    tagHEADER* record = op_allocObject(pool);
    std::memset(record + 1, 0, pool->recordSize - sizeof(tagHEADER));
    record->type = type;
    return record;
}

// A size-class block is saved whole, past its count: elements appended in
// the unit write there, and backing out must give those bytes back too, or
// the store is no longer the same bit for bit. Saving the whole slot also
// lets a redo of the unit take the appended elements.
uint32_t savedLength(const tagHEADER* record, const PoolHdr& pool)
{
    return pscIsClassCode(record->type) ? pool.recordSize : obj_size(record);
}

void logList(intptr_t mark)
{
    if (UndoLog* log = loggingLog())
        undolog_pushListOnce(log, mark);
}

void markFor(intptr_t mark, int32_t* (*dirtyFlag)(), int32_t (*setDirty)(int32_t))
{
    UndoLog* log = loggingLog();
    if (log != nullptr) {
        for (int32_t* word : {oglobals_changedAddr(), dirtyFlag()})
            undolog_push(log, UNDO_DATA_CHAIN, reinterpret_cast<intptr_t>(word), word, sizeof *word, UNDO_KIND_DATA);
    }
    // A read-only configuration's unit is refused at its end and backed out:
    // it must not look changed meanwhile.
    if (!getTreatPWSAsReadOnly())
        setChanged(1);
    setDirty(1);
    setSaveDisabled(1);
    if (log != nullptr)
        undolog_push(log, UNDO_DATA_CHAIN, mark, nullptr, 0, UNDO_KIND_DATA);
}

void saveRaw(void* address, uint32_t length, uint16_t kind)
{
    LOCALASSERT(address != nullptr);
    if (UndoLog* log = loggingLog())
        undolog_push(log, UNDO_DATA_CHAIN, reinterpret_cast<intptr_t>(address), address, length, kind);
}

} // namespace

UndoLog* undounit_menu()
{
    return g_menu.log;
}

void undo_initUOW()
{
    g_inProgress = Unit{};
    g_menu = Unit{};
}

UndoLog* undo_startFunctionUOW(const char* creatorFile, int32_t creatorLine)
{
    return startUnit(false, creatorFile, creatorLine);
}

UndoLog* undo_startFunctionUOWNull(const char* creatorFile, int32_t creatorLine)
{
    return startUnit(true, creatorFile, creatorLine);
}

void undo_moveInProgressToMenu()
{
    LOCALASSERT(g_inProgress.log != nullptr);
    // A menu unit still there would be lost with its log.
    LOCALASSERT(g_menu.log == nullptr);
    g_menu = g_inProgress;
    g_inProgress = Unit{};
    checkNoUnitInProgress();
}

void undo_freeMenu()
{
    if (g_menu.log != nullptr)
        undolog_free(g_menu.log);
    g_menu = Unit{};
}

int32_t undo_redoInProgressPrivate()
{
    return applyUnit(g_inProgress);
}

int32_t undo_redoMenuPrivate()
{
    return applyUnit(g_menu);
}

int32_t undo_inProgressIsEmpty()
{
    return g_inProgress.log == nullptr;
}

int32_t undo_menuIsEmpty()
{
    return g_menu.log == nullptr;
}

int32_t undo_inProgressIsNull()
{
    return withLog(g_inProgress).log->isNull;
}

int32_t undo_menuIsNull()
{
    return withLog(g_menu).log->isNull;
}

uint16_t undo_getInProgressFlags()
{
    return withLog(g_inProgress).flags;
}

uint16_t undo_setInProgressFlags(uint16_t flags)
{
    return withLog(g_inProgress).flags = flags;
}

uint16_t undo_getMenuFlags()
{
    return withLog(g_menu).flags;
}

uint16_t undo_setMenuFlags(uint16_t flags)
{
    return withLog(g_menu).flags = flags;
}

int32_t undo_inProgressSaveableInProdFile()
{
    const UndoLog* log = withLog(g_inProgress).log;
    for (int32_t chain = 0; chain < OBJ_POOL_COUNT; ++chain) {
        if (log->count[chain] == 0)
            continue;
        OBJTYPEID type = op_typeOfPoolIndex(chain);
        if (type != TYPE_VLA && type != TYPE_NAMEDVIEW && type != TYPE_MATRIXSET && !pscIsClassCode(type))
            return 0;
    }
    return 1;
}

void undo_save(tagHEADER* record)
{
    LOCALASSERT(record != nullptr && record->block != nullptr);
    UndoLog* log = loggingLog();
    if (log == nullptr)
        return;
    const PoolHdr* pool = record->block->pool;
    touchPool(log, pool);
    if (!g_chainSearch.insert(record))
        return;
    undolog_push(log, pool->index, reinterpret_cast<intptr_t>(record), record, savedLength(record, *pool),
                 UNDO_KIND_DATA);
}

tagHEADER* undo_saveNew(OBJTYPEID type)
{
    LOCALASSERT(type != TYPE_DIRASSOC);
    UndoLog* log = loggingLog();
    PoolHdr* pool = op_getPoolHdr(type);
    if (log == nullptr)
        return newRecord(pool, type);
    touchPool(log, pool);
    tagHEADER* record = newRecord(pool, type);
    // Backing out writes a header of zeros: a free slot.
    constexpr tagHEADER freeSlot{};
    undolog_push(log, pool->index, reinterpret_cast<intptr_t>(record), &freeSlot, sizeof freeSlot, UNDO_KIND_DATA);
    g_chainSearch.insert(record);
    return record;
}

tagHEADER* undo_newDirAssoc()
{
    return newRecord(op_getPoolHdr(TYPE_DIRASSOC), TYPE_DIRASSOC);
}

void undo_saveData(void* address, uint32_t length)
{
    saveRaw(address, length, UNDO_KIND_DATA);
}

void undo_saveText(char* text, uint32_t length)
{
    saveRaw(text, length, UNDO_KIND_TEXT);
}

void undo_saveHosOrphans()
{
    logList(UNDO_MARK_HOSORPHANS);
}

void undo_savePCuOrphans()
{
    logList(UNDO_MARK_PCUORPHANS);
}

void undo_saveSwitchOrphans()
{
    logList(UNDO_MARK_SWITCHORPHANS);
}

void undo_markForUpdatePrivate()
{
    markFor(UNDO_MARK_UPDATE, &oglobals_textDirtyAddr, &setTextDirty);
}

void undo_markForBuildPrivate()
{
    markFor(UNDO_MARK_BUILD, &oglobals_positionDirtyAddr, &setPositionDirty);
}

bool undo_menuChanges(UndoChanges* changes)
{
    changes->records.clear();
    changes->data.clear();
    if (g_menu.log == nullptr || g_menu.log->isNull)
        return false;
    const intptr_t unitState[] = {
        reinterpret_cast<intptr_t>(oglobals_curSelectionAddr()),  reinterpret_cast<intptr_t>(oglobals_gotoObjectAddr()),
        reinterpret_cast<intptr_t>(oglobals_changedAddr()),       reinterpret_cast<intptr_t>(oglobals_textDirtyAddr()),
        reinterpret_cast<intptr_t>(oglobals_positionDirtyAddr()),
    };
    undolog_forEachEntry(g_menu.log, [&](int chain, const UndoEntry& entry) {
        if (entry.kind != UNDO_KIND_DATA || entry.isMark())
            return;
        if (chain != UNDO_DATA_CHAIN)
            changes->records.push_back(reinterpret_cast<const tagHEADER*>(entry.address));
        else if (std::find(std::begin(unitState), std::end(unitState), entry.address) == std::end(unitState))
            changes->data.push_back(reinterpret_cast<const void*>(entry.address));
    });
    return true;
}

int32_t undo_chainSearchInsertPointer(const void* record)
{
    return g_chainSearch.insert(record) ? 1 : 0;
}

void undo_chainSearchClear()
{
    g_chainSearch.clear();
}
