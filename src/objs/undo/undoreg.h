// The registry of active undo logs, with the checks of the automatic undo
// check that read it. Every check that shows boxes does so only while the
// automatic check is on; each box with Cancel lets the user turn it off.
#pragma once

#include <cstdint>

#include <plat/core.h>

struct UndoLog;

constexpr int32_t UNDOREG_ENTRIES = 12000;
constexpr int32_t UNDOREG_CREATOR_SIZE = 268;

// Enters the log with its creator text "file\line" in the entry after the
// one written last; that entry still active is an internal failure ("Undo
// log buffer wrap" and the list of active logs first).
void undoreg_register(const UndoLog* log, const char* creatorFile, int32_t creatorLine);
// Marks the log's entry inactive; a log not registered is an internal failure.
void undoreg_unregister(const UndoLog* log);
int32_t undoreg_activeCount();

// An unexpected number of active logs: shows the text and lists the active
// logs, then fails at the caller's place.
[[noreturn]] void undoreg_failCount(LPCSTR text, const char* file, int line);
// The newest active log must be the one being written (message 2604).
void undoreg_checkSequence(const UndoLog* writing);
// Logging asked of a null unit: names every other active log (message 2607)
// but the menu unit's and the redo log.
void undoreg_checkNullUse(const UndoLog* nullLog, const UndoLog* menuLog, const UndoLog* redoLog);

// Frees the registry; the next registration makes a new one.
void undoreg_free();
