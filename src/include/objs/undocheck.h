// The automatic undo check, an in-house test: after every completed unit of
// work the user interface undoes the unit on a copy of its log, compares the
// store with a note taken before the unit, redoes the unit and, with the
// double check on, compares the result with a note taken after it. It calls
// the four parts in order, only while the menu unit exists and is not a null
// unit, repainting between them as the apply results ask.
//
// The undo logs in existence (the messages call them LPUs) are registered
// with their starters' source file and line, so that the undo module can
// check how many are active and which one is being written.
#pragma once

#include <cstdint>

int32_t getAutoUndoCheck();
int32_t setAutoUndoCheck(int32_t on);
int32_t getAutoUndoDoubleCheck();
int32_t setAutoUndoDoubleCheck(int32_t on);
// Set by the user interface while a check runs; the fatal paths mention it.
int32_t getAutoUndoCheckInProgress();
int32_t setAutoUndoCheckInProgress(int32_t on);

// 1 when the note of the store after the previous unit exists.
int32_t undo_autoUndoCheck_ready();
// Builds the redo of the menu unit and undoes the unit on a copy of its log
// (the blocks it added stay allocated for the redo); returns the apply
// result (undo.h). The fatal-error flag stays set until
// undo_autoUndoCheck_part3.
int32_t undo_autoUndoCheck_part1();
// Compares the store with the note before the unit (message 2600 when the
// model differs), then redoes the unit; returns the redo's apply result.
int32_t undo_autoUndoCheck_part2();
// With the double check on, compares the store with the state after the
// unit (messages 2601 and 2602).
void undo_autoUndoCheck_part3();
// Notes the store for the next unit's check.
void undo_autoUndoCheck_part4();
// Frees the note for the next check.
void undo_autoUndoCheck_reset();
// Frees the note for the next check and, with the check on, takes it anew
// (when the menu unit is committed to the host).
void undo_takeFinalNotePrivate();

// In in-house mode: drops the note for the next check and frees the
// registry of logs; otherwise nothing.
void undoLog_delete();
