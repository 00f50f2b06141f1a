// The activity log of a UPKO with activity logging: the host's log read
// into one text (records of the host's reply, each ended by CR LF), and the
// dialog "ACT_LOGGING" that shows it and takes the lines of a new entry.
#pragma once

#include <cstdint>

#include <plat/core.h>

constexpr char ACTLOG_DIALOG[] = "ACT_LOGGING";
constexpr int ACTLOG_IDC_EDIT = 611;
constexpr int ACTLOG_IDC_LABEL = 3037;
constexpr int ACTLOG_IDC_HELP = 617;
constexpr uint32_t ACTLOG_HELP_ID = 5056;
// One line of an entry: a slot of 72 bytes, ended by a NUL when shorter.
constexpr uint32_t ACTLOG_SLOT = 72;
// The block of an empty log, and the text it can hold.
constexpr uint32_t ACTLOG_EMPTY_BLOCK = 36865;

// How the host's reply lays out the log: `count` records of `recordLength`
// bytes from `records` (`size` bytes received), each holding its text field
// of `fieldLength` bytes at its start; `flagged` ('Y') when the field begins
// with a control character that is not text.
struct ActLogRecords {
    const uint8_t* records;
    uint64_t size;
    int64_t count;
    uint32_t recordLength;
    uint32_t fieldLength;
    bool flagged;
};

// The blanks, tabs and NULs at the end of the field.
uint32_t filedlg_countTrailingBlanks(const char* field, uint32_t length);
// The field's text into `out` (length + 1 bytes): one character later and
// shorter by one when flagged, without its trailing blanks, NULs inside
// made blanks, NUL-terminated. Returns the characters copied.
uint32_t filedlg_copyLogField(char* out, const char* field, uint32_t length, bool flagged);
// The log text of the records in a block from op_allocMem; null when the
// layout does not hold within what was received (a negative count, a field
// longer than its record, records past the reply, a size past 32 bits).
char* filedlg_logFromRecords(const ActLogRecords& log);
// The log of the reply's text record ("TXTI", `size` bytes received), as
// the host request library lays out the activity log.
char* filedlg_logFromTXTI(const uint8_t* txti, uint64_t size);

// The UPKO's log: a block the caller frees with op_freeMem (ACTLOG_EMPTY_BLOCK
// bytes and empty for an empty log), or null, with the host's code in
// *hostCode when the host failed or sent a log that cannot be read.
char* filedlg_getActivityLog(uint32_t* hostCode);
// The dialog on the log text: the number of lines of the entry, in slots of
// ACTLOG_SLOT bytes from the start of *text, which is replaced by a larger
// block when its lines need more room.
int32_t filedlg_editActivityLog(HWND owner, char** text);
// After a host commit: the log shown with the dialog and the entry given
// to the host, when the UPKO keeps a log. The result of the adding, 0 when
// nothing was added.
int32_t filmain_addActivityLogEntry(HWND owner);
// The block the dialog's lines need: 73 bytes a line and a NUL; 0 when that
// does not fit in 32 bits.
uint32_t filedlg_entryBlockSize(uint32_t lines);
// The width in pixels of the text in the window's font.
int32_t filedlg_textWidth(HWND window, const char* text);
// Registers the dialog's template with the library's module.
void actlog_registerTemplate(HINSTANCE module);
