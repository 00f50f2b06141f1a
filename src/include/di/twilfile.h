// The pieces of the remote-copy link files' import and export: the reader
// that joins continued lines into statements, the tokens and operands of
// both statement kinds, the application of one statement's links to the
// model, and the connections an export writes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <plat/core.h>

#include "objs/records.h"

class TWILConnection;

// Raised by the routines below once the message is recorded: a statement
// error skips the statement, a terminating error ends the import.
enum class ErrorCode : int32_t { Statement = 0, Terminating = 1 };

// Records the message (a line error or a terminating one) at the line and
// raises its code.
[[noreturn]] void ietwil_fail(ErrorCode code, const std::string& text, int32_t line);

// The reader takes its file in chunks of this many bytes, and gives lines
// of at most TWIL_LINE_PIECE characters, a longer line as several.
constexpr size_t TWIL_READ_CHUNK = 2048;
constexpr size_t TWIL_LINE_PIECE = 1023;

class TWILFileReader {
public:
    TWILFileReader() = default;
    ~TWILFileReader() { close(); }
    TWILFileReader(const TWILFileReader&) = delete;
    TWILFileReader& operator=(const TWILFileReader&) = delete;

    // Opens the one captured input file, the line number back at 0.
    void open();
    // The next line without its end (CR LF or LF) into `line`; false at the
    // end of the file. Counts the line first, also at the end.
    bool readLine(std::string& line);
    // The next statement: its lines trimmed, comments ("/" or "*" first)
    // skipped, a line ending in "-" continued by the next; empty at the end.
    std::string readStatement();
    void close();
    int32_t lineNumber() const { return line_; }

private:
    // The next byte, -1 at the end of the file.
    int nextByte();

    HANDLE file_ = nullptr;
    int32_t line_ = 0;
    char chunk_[TWIL_READ_CHUNK];
    size_t at_ = 0;
    size_t used_ = 0;
};

// One statement being parsed: its text, where its next token starts and
// the reader's line, where its messages go.
struct TWILStatement {
    std::string text;
    size_t position = 0;
    int32_t line = 0;
};

// The token at the position, which moves past it: a quoted string (to the
// same quote again, or the end), one of "(", ")", "," and "=", or a word;
// empty at the end.
std::string ietwil_nextToken(const std::string& text, size_t& position);
// Reads tokens up to and including the keyword (case ignored).
void ietwil_skipToKeyword(TWILStatement& statement, const char* keyword);
void ietwil_expectToken(const TWILStatement& statement, const std::string& token, const char* expected);
uint32_t ietwil_parseQuotedHex(const TWILStatement& statement, const std::string& token);
// One to eight hexadecimal digits.
uint32_t ietwil_parseHex(const TWILStatement& statement, const std::string& text);

// What one statement names: the device number (TWILSPAN commands only), the
// primary and secondary SSIDs and the links (SAID, link address, CUADD).
struct TWILCommand {
    bool devnGiven = false;
    uint32_t devn = 0;
    uint32_t primarySSID = 0;
    uint32_t secondarySSID = 0;
    std::vector<uint32_t> links;
};
TWILCommand ietwil_parseTWILSPAN(TWILStatement& statement);
// A statement whose first token is a SITE keyword and whose second is "=".
TWILCommand ietwil_parseSiteStatement(TWILStatement& statement);
bool ietwil_isSiteStatement(const std::string& text);

struct TWILCounts {
    int32_t processed = 0;
    int32_t created = 0;
    int32_t updated = 0;
};
// Creates or updates the links of the statement read up to the line.
void ietwil_applyLinks(const TWILCommand& command, int32_t line, TWILCounts& counts);
// The closing informational message at the line; `what` names the
// statements ("TWILSPAN commands").
void ietwil_reportSummary(const TWILCounts& counts, const char* what, int32_t line);

// The connections of the remote-copy connection list that an export can
// write (for a TWILSPAN file only those whose first link has a device
// number), by the texts of their primary and then secondary logical control
// units.
std::vector<const TWILConnection*> ietwil_collectConnections(bool forTWILSPAN);
bool ietwil_compareConnections(const TWILConnection* a, const TWILConnection* b);
// " X'nn'" of the one CUADD of a 6615 control unit; empty otherwise.
std::string ietwil_lssText(const tagHCU* hcu);
