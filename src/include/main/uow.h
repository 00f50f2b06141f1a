// Units of work: every change of the configuration runs between uow_start
// (or uow_startNull, for work that must not become undoable) and uow_end or
// uow_backout. The last unit that ended is the menu unit that Edit > Undo
// (IDM_EDIT_UNDO) offers; its host updates stay uncommitted until the next
// unit ends or the user undoes it.
#pragma once

#include <cstdint>

// The in-memory trace number of the unit-of-work lines.
constexpr int32_t UOW_TRACE_NUMBER = 100000;

// Opens an undoable unit; the caller's source file and line name it. Returns 1.
int32_t uow_start(const char* file, int32_t line);
void uow_startNull(const char* file, int32_t line);
// A null unit for work that changes only records no route search reads
// (named views, device templates): its end keeps the diagram's searches,
// where another null unit's end drops them all, not knowing what it changed.
void uow_startNullKeepingRoutes(const char* file, int32_t line);
// Ends the unit with its description for the Undo item: 1 when it ended,
// 0 when the configuration refused it and it was backed out.
int32_t uow_end(const char* description);
int32_t uow_endWork(const char* description);
// Throws the unit in progress away.
void uow_backout();
// Commits the unit kept for the Undo menu.
void uow_commitMenuUOW();
// Undo: backs the menu unit out on the host and in the model.
void uow_backoutMenuUOW();
// Backs out both units locally, without the host (a fatal state).
void uow_emergencyBackoutInProgressAndMenu();
// The unit's end, backout or undo rebuilds (updates) the diagram.
void uow_markForBuild();
void uow_markForUpdate();
// 1 when the latest unit ended successfully.
int32_t uow_hasEnded();
// Sets the Undo item to "Can't Undo", greyed.
void uow_setCantUndo();
