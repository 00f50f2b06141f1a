// The undo log. Every change of the model is made inside a unit of work,
// and every record is logged (undo_save) before its first change in the
// unit; records are created only through undo_saveNew. Applying a unit's log
// writes the logged bytes back, newest first, which returns the store to its
// state at the start of the unit: records made in the unit become free slots
// again, deleted ones come back with their contents, pools give back the
// blocks they gained.
//
// There are at most two units: the one in progress and the menu unit (the
// last completed one, which Undo applies). A null unit logs nothing and
// cannot be backed out. Logging or creating a record with no unit in
// progress is an internal failure.
#pragma once

#include <cstdint>
#include <vector>

#include "objs/objhdr.h"

struct UndoLog;

// What applying a log asks of the diagram.
constexpr int32_t UNDO_APPLIED = 0;
constexpr int32_t UNDO_APPLIED_UPDATE = 1; // a unit marked for update: update it
constexpr int32_t UNDO_APPLIED_BUILD = 2;  // a unit marked for build: rebuild it

// Units.

// Both slots empty; at library start-up.
void undo_initUOW();
// Starts the unit in progress (at most the menu unit may exist), with the
// current selection, the object to scroll to and the selection set logged.
// The creator is the starter's source file and line. Returns the log.
UndoLog* undo_startFunctionUOW(const char* creatorFile, int32_t creatorLine);
// The same for a null unit: nothing is logged.
UndoLog* undo_startFunctionUOWNull(const char* creatorFile, int32_t creatorLine);
// The unit in progress becomes the menu unit; the caller has freed the
// previous menu unit.
void undo_moveInProgressToMenu();
// Frees the menu unit's log without applying it.
void undo_freeMenu();
// Backs out the unit in progress / undoes the menu unit, freeing its log and
// emptying its slot; returns UNDO_APPLIED, UNDO_APPLIED_UPDATE or
// UNDO_APPLIED_BUILD.
int32_t undo_redoInProgressPrivate();
int32_t undo_redoMenuPrivate();
// 1 when the slot holds no log.
int32_t undo_inProgressIsEmpty();
int32_t undo_menuIsEmpty();
// 1 when the slot holds a null unit; an empty slot is an internal failure,
// as for the flag words below.
int32_t undo_inProgressIsNull();
int32_t undo_menuIsNull();
// The host update engine's state for the unit, stored here.
uint16_t undo_getInProgressFlags();
uint16_t undo_setInProgressFlags(uint16_t flags);
uint16_t undo_getMenuFlags();
uint16_t undo_setMenuFlags(uint16_t flags);
// 1 when the unit in progress changed only records that a production
// configuration file may take (variable-length arrays, size-class blocks,
// named views, matrix sets) besides raw data and lists.
int32_t undo_inProgressSaveableInProdFile();

// Logging. With a null unit in progress nothing is logged.

// Logs the record's current bytes unless it was logged in this unit already;
// call it before changing or deleting the record.
void undo_save(tagHEADER* record);
// Creates a record of the type (lowest free slot, cleared body, type code
// written), logged so that backing out frees its slot again. TYPE_DIRASSOC is
// an internal failure here.
tagHEADER* undo_saveNew(OBJTYPEID type);
// Creates a TYPE_DIRASSOC record without any logging.
tagHEADER* undo_newDirAssoc();
// Logs a copy of any memory range before it changes.
void undo_saveData(void* address, uint32_t length);
// Logs a text of the configuration's own (a title, a footnote, a user
// field's name) before it changes, as undo_saveData does. No record names it
// and no route search reads it, so the unit's changes leave it out.
void undo_saveText(char* text, uint32_t length);
// Log the string, controller and crossbar-switch orphan lists, which backing
// out rebuilds as they are now.
void undo_saveHosOrphans();
void undo_savePCuOrphans();
void undo_saveSwitchOrphans();
// Log the changed flag and the diagram-text (update) or diagram-position
// (build) flag, set both and the save-disabled word to 1, and mark the unit
// for an update or a rebuild of the diagram when it is applied.
void undo_markForUpdatePrivate();
void undo_markForBuildPrivate();

// What the menu unit changed: every record it logged (changed, made or
// deleted in it) and every other range of data it logged, the unit's own
// state (the selection, the changed and dirty words, lists and marks) and
// the texts logged as texts left out. False when there is no menu unit or it is a null unit, which logs
// nothing.
struct UndoChanges {
    std::vector<const tagHEADER*> records;
    std::vector<const void*> data;
};
bool undo_menuChanges(UndoChanges* changes);

// The records already logged in the unit. The unit-of-work bracket clears
// the set at the start and at the end of every unit.
int32_t undo_chainSearchInsertPointer(const void* record); // 1 when it was not in the set yet
void undo_chainSearchClear();

// Selection snapshots over the selected, committed and uncommitted sets. An
// empty removes the members one by one from the last to the first; a copy
// adds them from the last to the first.
void cleanCurrentSelections();
void cleanCommittedSelections();
void cleanUncommittedSelections();
// Empties the selected, the uncommitted and the committed set, in this order.
void setCleanSelections();
// The selection becomes both committed and uncommitted; returns the
// committed set's size.
int32_t saveCurrentSelections();
// The selection becomes the uncommitted set; returns its size.
int32_t saveCurrentSelectionsToUncommitted();
// Uncommitted becomes committed and the selection uncommitted; returns the
// committed set's size.
int32_t savePreviousSelections();
// Selected and uncommitted become the committed members still alive.
void restoreCommittedSelections();
// Selected and committed become the uncommitted members.
void restoreUncommittedSelections();
