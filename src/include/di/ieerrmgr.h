// The message manager of the import and the export: every message of one
// run goes into one message list, tagged with its message number and
// severity (and, on import, the file and line that caused it), is shown at
// the end, and after an import decides with the user whether the changes
// stay. During mismatch resolution the import's messages go to the trace
// instead. Calling any of it without a list, or creating a second one, is
// an internal failure.
#pragma once

#include <string>
#include <vector>

#include <cstdint>

#include <plat/core.h>

#include "di/tmgr.h"

// Severity indexes; the letters S, E, W and I.
constexpr int32_t IEERR_SEVERE = 0;
constexpr int32_t IEERR_ERROR = 1;
constexpr int32_t IEERR_WARNING = 2;
constexpr int32_t IEERR_INFORMATIONAL = 3;

void ieErrMgr_init();
void ieErrMgr_term();

// Import messages: "Import terminated. " (severe, the import cannot go
// on), "Record not processed. " (error), a warning (a field not taken) or
// an informational, each at its file and line; the record forms take them
// from the record's header. Errors and warnings mean the import was taken
// in part.
void ieErrMgr_lineSevere(LPCSTR text, int32_t fileIndex, int32_t line);
void ieErrMgr_lineError(LPCSTR text, int32_t fileIndex, int32_t line);
// Without a record nothing is added.
void ieErrMgr_recordError(LPCSTR text, const ieTableRecord* record);
void ieErrMgr_lineWarning(LPCSTR text, int32_t fileIndex, int32_t line);
// "<field name> not processed. <text>".
void ieErrMgr_fieldWarning(LPCSTR fieldName, LPCSTR text, const ieTableRecord* record);
void ieErrMgr_lineInformational(LPCSTR text, int32_t fileIndex, int32_t line);
void ieErrMgr_informational(LPCSTR text, const ieTableRecord* record);

// The import messages of a thread that reads a file ahead of its turn are
// held (null: added at once), and added in its turn as if met then.
struct ieHeldMessage {
    LPCSTR caller;
    int32_t severity;
    std::string text;
    int32_t fileIndex;
    int32_t line;
};
void ieErrMgr_holdInto(std::vector<ieHeldMessage>* held);
void ieErrMgr_tellHeld(const std::vector<ieHeldMessage>& held);

// An export message of the severity index; in compare mode warnings and
// informationals are dropped.
void ieErrMgr_exportMessage(LPCSTR text, int32_t severity);

// Shows the list when it holds a message, then the abort notice after a
// severe message, or else, when the import was taken in part, asks whether
// to keep the changes. Returns 1.
int32_t ieErrMgr_display();
// False after a severe message or when the user did not keep the changes.
int32_t ieErrMgr_canContinue();
// Shows the list when it holds a message, or, with a sink set, hands the
// sink every entry as stored instead. Returns 1.
int32_t ieErrMgr_displayExportMsgs();
// A program without windows lists the export's messages itself (null: the
// list is shown again).
using IeMessageSink = void (*)(LPCSTR entry);
void ieErrMgr_setExportSink(IeMessageSink sink);

// In mismatch resolution, where messages are only traced: the last one
// since the previous call, empty when none came.
std::string ieErrMgr_takeMismatchText();

// The entries of the list as stored, for a caller without a window.
int32_t ieErrMgr_count();
LPCSTR ieErrMgr_entry(int32_t index);
