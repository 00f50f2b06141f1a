// What the export's modules share among themselves: the refusal state of
// the record being filled, and the making and closing of table files.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "di/export.h"

#include "../iecatalogue.h"
#include "di/iefile.h"
#include "di/iegen.h"
#include "di/ieprogress.h"
#include "objs/op.h"
#include "objs/prefetch.h"
#include "objs/records_store.h"

// What was found of the record being filled, a table record or a line:
// asked for every line written.
struct ExportRecordState {
    // A key the record needs is not unique.
    bool skipped = false;
    // A field refused the record; its error is listed.
    bool refused = false;
};

// The lines of a table made before its turn, where each ends in its file's
// pending bytes and how many progress steps were made before it, and what
// its records told (messages, refusals, keys not unique, its progress),
// each after the lines kept before it: at the table's turn they are
// written, listed and shown in that order, as if made then.
struct ExportHeldNote {
    enum class Kind : uint8_t { Message, Refusal, NotUnique, Progress, Advance };
    Kind kind;
    // The severity of a message, the total of a progress, the steps of an
    // advance.
    int32_t value;
    uint32_t line;
    uint32_t steps;
    std::string text;
};
struct ExportHeldLines {
    ieExportFile file;
    std::vector<uint32_t> ends;
    std::vector<uint32_t> steps;
    std::vector<ExportHeldNote> notes;
    // The progress steps made so far, and the table's answer: 0 ends the
    // export at its turn too, once its lines are written.
    uint32_t step = 0;
    int32_t result = 1;
    // Made ahead of its turn by the table run; made again at its turn when
    // its making met what only the calling thread may do at the table's
    // turn: a trace, a list of the pools (on a worker), a made-up name,
    // whose number depends on the order (alone: once no worker runs).
    bool ahead = false;
    bool again = false;
    bool alone = false;
    // The notes from this one on are given out even after a write failed
    // (what the table tells whatever it wrote).
    size_t toldAnyway = SIZE_MAX;
    uint32_t toldAnywaySteps = 0;
};

// What each thread making tables holds: the record being filled, and the
// held table its records go to (none when they go to their file).
struct ExportThreadState {
    ExportRecordState record;
    ExportHeldLines* held = nullptr;
    // A worker of the table run: the pools' lists are the calling thread's.
    bool worker = false;
};
extern thread_local ExportThreadState t_export;

// A record begins: nothing skipped or refused yet (export_beginRecord does
// it for a table record).
inline void exportRecord_begin()
{
    t_export.record = ExportRecordState{};
}
// A key the record needs is not unique: the record is not written.
inline void exportRecord_skip()
{
    t_export.record.skipped = true;
}
// The record was skipped or refused since export_beginRecord.
inline bool exportRecord_withheld()
{
    return t_export.record.skipped || t_export.record.refused;
}

using ExportTableRoutine = int32_t (*)(ieExportFile*);
// One part of a table's records, of this many (ExportTableRun::parts).
using ExportPartRoutine = int32_t (*)(ieExportFile*, size_t part, size_t parts);

// The items a part takes of a table's, from first to end: the parts take
// about as many each, in order.
struct ExportPart {
    size_t first;
    size_t end;
};
inline ExportPart export_partOf(size_t count, size_t part, size_t parts)
{
    return ExportPart{count * part / parts, count * (part + 1) / parts};
}
// The table whole: its parts one after another, until one answers 0.
inline int32_t export_eachPart(ieExportFile* file, ExportPartRoutine make, size_t parts)
{
    int32_t result = 1;
    for (size_t part = 0; part < parts && result != 0; ++part)
        result = make(file, part, parts);
    return result;
}

// The block of an array that a walk reads soon, fetched ahead: its header
// and first elements. Nothing for no array.
inline void export_fetchArray(const tagVLA* array)
{
    if (array != nullptr)
        prefetch_record(array->lpPsc);
}

// The tables of one export, made on worker threads ahead of their turns
// where the machine has more than one core (as many threads as it has, at
// most 4, the calling one among them), else each at its turn as it comes.
// Ended, its workers stopped, with the object.
class ExportTableRun {
public:
    ExportTableRun(OCL selection, const ExportTableRoutine* routines, char delimiter);
    ~ExportTableRun();
    ExportTableRun(const ExportTableRun&) = delete;
    ExportTableRun& operator=(const ExportTableRun&) = delete;

    // Workers may have begun tables (the index and the names are made):
    // a name is made from then on only once no worker runs.
    bool tablesBegun() const;
    // The workers begin, the first free one with the work before the tables
    // (the devices' keys; none for null), which reads the model alone. The
    // tables wait until the calling thread tells what they read made: the
    // key index and the names (kIndex), the connection chains' starts
    // (kChains); those of devices until the work before is done (kDevices).
    void start(void (*before)());
    static constexpr uint32_t kChains = 1;
    static constexpr uint32_t kDevices = 2;
    static constexpr uint32_t kIndex = 4;
    void sharedMade(uint32_t what);
    // The table is made at its turn alone, from what another table's
    // making kept for it.
    void makeAtTurn(int32_t tableId);
    // The parts a table of many lines is made in: one per thread. Before
    // start, the table is made in them, its lines and what it tells those
    // of each part in turn, as one walk makes them.
    size_t parts() const;
    void split(int32_t tableId, ExportPartRoutine makePart);
    // Returns once the work before the tables is done (here, when no worker
    // took it), making tables ahead meanwhile; what ended it early is met
    // here, before the first table's turn, as on one thread.
    void awaitBefore();
    // The table's records into its file at its turn: made now, or the held
    // table a thread made written out; what its making met (an internal
    // failure) met here.
    int32_t turn(int32_t tableId, ieExportFile* file, ExportTableRoutine make);
    // No worker makes a table any more; the tables not made yet are made
    // at their turns.
    void stopWorkers();

    static ExportTableRun* current_;

private:
    struct Shared;
    // Of the jobs, a table's or one of its parts', in table order.
    bool ready(size_t at) const;
    // The job after this one (all for none) that the calling thread makes
    // ahead now, if any.
    std::optional<size_t> nextAhead(std::optional<size_t> after) const;
    // The job a worker makes next, if any.
    std::optional<size_t> nextForWorker() const;
    void makeAhead(size_t at, std::unique_lock<std::mutex>& lock);
    void makeBefore(std::unique_lock<std::mutex>& lock);
    void work();

    std::unique_ptr<Shared> shared_;
    void (*before_)() = nullptr;
};
// False on a thread making a table ahead of its turn, which is then made
// again at its turn: a made-up name's number depends on the tables before.
// Else true, once no worker makes tables any more.
bool export_mayMakeNames();
// False on a worker, the table then made again at its turn: the pools'
// lists are made on the calling thread alone.
bool export_mayMakeLists();

// The records filled from here on go to the held table (null: to their
// file), until the next call.
void export_holdInto(ExportHeldLines* held);
// A note of the held table the records go to.
void export_note(ExportHeldNote::Kind kind, int32_t value, std::string text);
// An export message of a record: listed, or kept with the held table.
void export_message(const char* text, int32_t severity);
// The progress of a table: shown, or kept with the held table.
void export_progressStart(const char* text, int32_t total);
void export_progressAdvance(int32_t steps);
inline void export_progressStep()
{
    if (ExportHeldLines* held = t_export.held) [[unlikely]]
        ++held->step;
    else
        ieProgress_step();
}
// What the table tells from here on is told even after one of its writes
// failed.
void export_tellAnyway();
// A held table at its turn: its lines written, what it told listed and its
// progress shown in the order they came; the table's answer, or 0 once a
// write failed (what came after the failing line is not listed).
int32_t export_writeHeld(ieExportFile* file, const ExportHeldLines& held);

// The record being filled is not written; its first refusal is listed,
// unless the export listed the same text before.
void export_refuse(const std::string& error);
// The refusal listed, unless the export listed the same text before.
void export_listRefusal(const std::string& error);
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

// The table's name, as the catalogue gives it: the table descriptors are
// filled again as each file's header is written, while workers make lines.
std::string_view export_tableName(int32_t tableId);

// The empty fields the lines of the delimiter reach over, made before
// threads write lines.
void export_prepareLines(char delimiter);
// From the open to the close, the tables' large rooms given back are kept
// for those that grow later; the close gives them back to the system.
void export_openShelf();
void export_closeShelf();

// The most bytes a line of the table takes, CR LF included: what a line
// reserves before it writes its fields.
size_t export_lineRoom(int32_t tableId);

// An object's key in the table (a string interface's too), made once per
// export: the tables and the connection chains name the same interfaces,
// CHPIDs, ports and patchports again and again.
const IeKey& export_keyOf(int32_t tableId, const void* object);
// The same with its plain test, made once; none when it has no key.
std::optional<ExportKeyText> export_keyTextOf(int32_t tableId, const void* object);
// The keys made on this thread, from the first call to the second.
void export_beginKnownKeys();
void export_endKnownKeys();
// As export_isUnique and export_checkUnique of the object's key, which it
// must have: the index asked once per object.
bool export_keyIsUnique(int32_t tableId, const void* object);
void export_checkUniqueOf(int32_t tableId, const void* object);

// The key found not unique is told of at the end of the export, in this
// text.
void export_listNotUnique(int32_t tableId, const std::string& key);
std::string export_notUniqueText(int32_t tableId, const std::string& key);
// The same of its whole text, as export_listNotUnique makes it.
void export_keepNotUnique(std::string text);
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

// The device tables the selection (of 30 flags) writes, in this many parts
// of the devices; ended with the export. True when DEVCU's or DEVICE's walk
// makes DEVIMAGE's lines too: DEVIMAGE then writes them at its turn.
bool export_beginDeviceTables(OCL selection, size_t parts);
// One part of the devices' DEVCU or DEVICE records, and of the CUs' CUCHPID
// records.
int32_t export_devCusPart(ieExportFile* file, size_t part, size_t parts);
int32_t export_devicesPart(ieExportFile* file, size_t part, size_t parts);
int32_t export_cuChpidsPart(ieExportFile* file, size_t part, size_t parts);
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
        export_progressStep();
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
