// What the export's modules share among themselves: the refusal state of
// the record being filled, and the making and closing of table files.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "di/export.h"

#include "di/iefile.h"
#include "di/iegen.h"
#include "di/ieprogress.h"
#include "iecatalogue.h"
#include "objs/op.h"

// What was found of the record being filled, a table record or a line:
// asked for every line written.
struct ExportRecordState {
    // A key the record needs is not unique.
    bool skipped = false;
    // A field refused the record; its error is listed.
    bool refused = false;
};
extern ExportRecordState g_exportRecordState;

// A record begins: nothing skipped or refused yet (export_beginRecord does
// it for a table record).
inline void exportRecord_begin()
{
    g_exportRecordState = ExportRecordState{};
}
// A key the record needs is not unique: the record is not written.
inline void exportRecord_skip()
{
    g_exportRecordState.skipped = true;
}
// The record was skipped or refused since export_beginRecord.
inline bool exportRecord_withheld()
{
    return g_exportRecordState.skipped || g_exportRecordState.refused;
}

// The lines of a table made before its turn, where each ends in its file's
// pending bytes and at which progress step it was made, and the messages
// its records gave, each after the lines kept before it: at the table's
// turn they are written and listed in that order, as if made then.
struct ExportHeldMessage {
    size_t line;
    std::string text;
    int32_t severity;
};
struct ExportHeldLines {
    ieExportFile file;
    std::vector<uint32_t> ends;
    std::vector<uint32_t> steps;
    std::vector<ExportHeldMessage> messages;
    // The progress step being made; the step whose records failed, which
    // ends the table at its turn too (none while UINT32_MAX).
    uint32_t step = 0;
    uint32_t stop = UINT32_MAX;
};
// The held table whose records are being filled: the messages go there.
extern ExportHeldLines* g_exportHeldMessages;
// An export message of a record: listed, or kept with the held table.
void export_message(const char* text, int32_t severity);

// The record being filled is not written; its first refusal is listed,
// unless the export listed the same text before.
void export_refuse(const std::string& error);
// The text before its first zero, which ends a field's text.
std::string_view export_upToZero(std::string_view text);
// What a text field takes of a text: up to its first zero and, told with a
// warning, no more than its width.
std::string_view export_fittedText(int32_t field, std::string_view text);
// The text, up to its first zero, when it fits the field; else empty, told
// with a warning unless the record is withheld.
std::string_view export_fittedContainer(int32_t field, std::string_view text, std::string_view name);
// The vocabulary field's word for the code; null, the record refused, when
// it has none.
const char* export_wordOf(int32_t field, int32_t code, std::string_view name);

struct ExportEmpties;

// A key with what the line writer tests of it, made once where the key is
// made: many lines name the same device, CHPID or connection end.
struct ExportKeyText {
    std::string_view text;
    // It holds no quote, line end or zero.
    bool plain = false;
};
inline ExportKeyText export_keyText(std::string_view key)
{
    return ExportKeyText{key, !ieHoldsQuoteOrLineEnd<true>(key)};
}

// A record written straight into the file's pending bytes without a table
// record, for the tables of many records: its fields given in the table's
// order, each checked as the record's setters check it; a field not given
// is written empty (0, "No"). Dropped unless written. Hidden: its calls stay
// inside the library, direct and open to inlining, for every field of the
// large tables.
class [[gnu::visibility("hidden")]] ExportLine
{
public:
    ExportLine(ieExportFile * file, int32_t tableId);
    ExportLine(const ExportLine&) = delete;
    ExportLine& operator=(const ExportLine&) = delete;

    // As export_setKey, export_setText, export_setContainer and
    // export_setWord; false when the line is refused.
    bool key(int32_t field, std::string_view key, std::string_view name);
    bool key(int32_t field, ExportKeyText key, std::string_view name);
    void text(int32_t field, std::string_view text);
    void container(int32_t field, std::string_view text, std::string_view name);
    bool word(int32_t field, int32_t code, std::string_view name);
    // A decimal, hex or yes/no field, and a real one.
    void number(int32_t field, int32_t value);
    void real(int32_t field, float value);
    // As export_setUserFields: the table's 20 user fields, the next ones.
    void userFields(tagHEADER* const userFields[20]);
    // As export_writeRecord: 1 when written or withheld, 0 after a write
    // failed.
    int32_t write();

private:
    // The fields before this one written empty.
    void reach(int32_t field);
    void quoted(int32_t field, std::string_view text);
    // The fields before this one written empty and the text as it is, in
    // quotes, when it fits its width and holds no zero, quote or line end
    // (most texts); else false, the text not written.
    bool plain(int32_t field, std::string_view text);
    // The same of a text known to hold none of them.
    bool plainKnown(int32_t field, std::string_view text);

    ieExportFile* file_;
    int32_t tableId_;
    const ExportEmpties* empties_;
    // Where the next byte goes, in the room the line reserved for its
    // longest form: the file's bytes count it only once it is written.
    char* out_;
    int32_t next_;
    int32_t end_;
    char delimiter_;
    bool done_ = false;
};

// The most bytes a line of the table takes, CR LF included: what a line
// reserves before it writes its fields.
size_t export_lineRoom(int32_t tableId);

// An object's key in the table (a string interface's too), made once per
// export: the tables and the connection chains name the same interfaces,
// CHPIDs, ports and patchports again and again.
const IeKey& export_keyOf(int32_t tableId, const void* object);
// The same with its plain test, made once; none when it has no key.
std::optional<ExportKeyText> export_keyTextOf(int32_t tableId, const void* object);
// As export_isUnique and export_checkUnique of the object's key, which it
// must have: the index asked once per object.
bool export_keyIsUnique(int32_t tableId, const void* object);
void export_checkUniqueOf(int32_t tableId, const void* object);

// The key found not unique is told of at the end of the export.
void export_listNotUnique(int32_t tableId, const std::string& key);
// Each export lists a refusal text once, however many records it refuses.
void export_forgetRefusals();

// Appends the bytes, lines already ended, as export_writeLine does.
int32_t export_writeBytes(ieExportFile* file, std::string_view bytes);

// Creates (truncating) the file; false, with the severe message "Error
// opening file <path>." recorded, when it cannot be made.
bool export_createFile(ieExportFile* file, const std::string& path);
// Writes what is pending and closes the file; 0 after a write or the close
// failed, with the severe write message recorded (once per file).
int32_t export_closeFile(ieExportFile* file);

// A test's answer for the object last asked: a table walks its objects in
// runs of one owner (a string's units, a controller's interfaces and CUs),
// and each test walks the owner.
template <class T> class ExportLastAnswer {
public:
    explicit ExportLastAnswer(bool (*test)(const T*)) : test_(test) {}

    bool of(const T* object)
    {
        if (!known_ || object != object_) {
            answer_ = test_(object);
            object_ = object;
            known_ = true;
        }
        return answer_;
    }

private:
    bool (*test_)(const T*);
    bool known_ = false;
    const T* object_ = nullptr;
    bool answer_ = false;
};

// The unit's key, its string named by the string's tag.
std::string export_unitKey(const tagUNIT* unit);

// The device tables the selection (of 30 flags) writes, from one pass over
// the host devices at the first one's turn; ended with the export.
void export_beginDeviceTables(OCL selection);
void export_endDeviceTables();

// The first of the string's host devices in the order of hos_HDevSet; null
// for none.
const tagHDEV* export_firstHDev(const tagHOS* hos);

// Every object of the type, in pool order.
OCL export_allOf(OBJTYPEID type);
// "Exporting <table> records", for this many steps.
void export_startProgress(int32_t tableId, int32_t steps);
// As export_eachObject over every object of the type in pool order, each
// filled into a line (written when fill answers true) instead of a record.
template <class T, class Fill> int32_t export_eachLine(ieExportFile* file, int32_t tableId, OBJTYPEID type, Fill fill)
{
    export_startProgress(tableId, op_countObjs(type));
    int32_t result = 1;
    op_forEachLive(op_getPoolHdr(type), [&](tagHEADER* object) {
        ieProgress_step();
        ExportLine line(file, tableId);
        if (fill(line, reinterpret_cast<const T*>(object)))
            result = line.write();
        return result != 0;
    });
    return result;
}
// A fill routine of export_eachObject over objects of one record type.
template <class T>
std::function<bool(ieTableRecord*, const void*)> export_filler(bool (*fill)(ieTableRecord*, const T*))
{
    return [fill](ieTableRecord* record, const void* object) { return fill(record, static_cast<const T*>(object)); };
}

// Each table's fields as a range of the catalogue, which groups them.
struct ExportFieldRange {
    int32_t first = 0;
    int32_t end = 0;
};

constexpr std::array<ExportFieldRange, IETABLE_COUNT> exportFieldRanges()
{
    std::array<ExportFieldRange, IETABLE_COUNT> ranges{};
    for (size_t i = iecat::kCatalogue.size(); i-- > 0;) {
        ExportFieldRange& range = ranges[static_cast<size_t>(iecat::kCatalogue[i].tableId)];
        if (range.end == 0)
            range.end = static_cast<int32_t>(i) + 1;
        range.first = static_cast<int32_t>(i);
    }
    return ranges;
}

inline constexpr std::array<ExportFieldRange, IETABLE_COUNT> kExportFieldRanges = exportFieldRanges();
