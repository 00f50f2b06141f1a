// The import's key index: model objects by table id and key text, each
// key's objects in the order filed (the order of their bucket's chain; the
// 20000 buckets are counted in the statistics file), filled table by table from the model (once per index
// lifetime) and by the creators of new objects; and the update register,
// which remembers which objects the table being applied has updated, and
// from which file and line. One index and one register at a time; every
// index operation but ieHashTbl_init needs the index (an internal failure
// otherwise).
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

constexpr uint32_t IEHASH_BUCKETS = 20000;

// One key of one object; the key text follows the entry.
// 24 bytes before the text: an import's index holds some hundred thousand.
struct ieHashEntry {
    ieHashEntry* sameKey; // the next of the same table id and key, in the order filed
    void* object;
    int32_t length;
    int16_t tableId; // 0 to IETABLE_COUNT - 1
    bool filed;      // false once removed
    const char* key() const { return reinterpret_cast<const char*>(this + 1); }
};

// The bucket of a key: h = table id OR length << 8, each byte i of the key
// XORed into byte i mod 4 of h, then h modulo 20000.
uint32_t ieHash_bucket(int32_t tableId, std::string_view key);

// Creates the index, empty and with no table filled; a second one is an
// internal failure.
void ieHashTbl_init();
// Frees the index and deletes the update register.
void ieHashTbl_terminate();
bool ieHashTbl_exists();
// Fills the table from the model unless it is filled already: every live
// object of its kind under its key, objects without a key skipped. The
// tables found through a parent (CCI, CDI, SI, UNIT) and those without keys
// are never filled. A table id outside 0-29 is an internal failure.
void ieHashTbl_populate(int32_t tableId);
void ieHashTbl_populateAll();
// Room for the keys of every table not filled yet, made at once, for a
// caller that fills them all: filled table by table, the index grew by
// doubling and filed its keys again at each step, in fresh memory each time.
void ieHashTbl_reserveForModel();
// Every object filed under the table, once for each key it is filed under,
// in the order filed.
void ieHashTbl_forEachObject(int32_t tableId, const std::function<void(void*)>& visit);
// True when the key of every host device a string holds names that string
// alone: the devices' table filled and none taken out since, no number
// filed twice, and no string filed under a text of a device key's form.
bool ieHashTbl_deviceKeysNameTheirStrings();
// Files the object under the key at the end of its chain; filing the same
// table id, key and object twice is an internal failure.
ieHashEntry* ieHashTbl_addEntry(int32_t tableId, std::string_view key, void* object);
// 1 when the entry was there and is taken out, 0 when there was none.
int32_t ieHashTbl_removeEntry(int32_t tableId, std::string_view key, const void* object);
// The entries of exactly this table id and key (case and leading zeros
// count), with *first (when given) the first of them, null when none; and
// the n-th of them in chain order (null beyond the last).
int32_t ieHashTbl_countEntries(int32_t tableId, std::string_view key, ieHashEntry** first = nullptr);
ieHashEntry* ieHashTbl_findEntry(int32_t tableId, std::string_view key, int32_t n);
// The entries filed under the table now, each object once for each key
// it is filed under.
int32_t ieHashTbl_entryCount(int32_t tableId);
// A number that is new whenever an entry of the table is filed or taken
// out, and in each new index; never 0.
uint64_t ieHashTbl_changeNumber(int32_t tableId);
// Files every patchport whose typed label differs from its PATCHPRT key a
// second time, under that label.
void ieHashTbl_addPatchportLabels();
// Writes "HASHTBL.TXT" in the per-user application folder: one line
// "bucket - chain length" per bucket in use. A file that cannot be made is
// a trace line; nothing else changes.
void ieHashTbl_writeStatistics();

// The objects the table's key names, with *first (when given) the first of
// them in chain order, null when there is none. CHPID, CU, DEVICE, DIR and
// PORT keys are compared in the width and case the index holds them in;
// DEVICE and STRING keys may name devices ("0A00-0000(OS1)"); CCI, CDI, SI
// and UNIT keys are found below their one parent. Tables without a lookup
// (TWILLINK, CONNECT, CUCHPID, DEVCU, DEVIMAGE, LOGLINK, UFINM, XBARCFG,
// TITLE) are internal failures.
int32_t ieHash_findObject(int32_t tableId, std::string_view key, void** first);
// The same, with *parent (when given) the one parent below which a CCI,
// CDI, SI or UNIT key was looked up, null when its first part names none
// or several, and for the other tables.
int32_t ieHash_findObjectAndParent(int32_t tableId, std::string_view key, void** first, void** parent);
// True when ieHash_findObject's answers for the table hang on nothing but
// the table's entries (and host data the import never changes, a device's
// OS definitions): they hold while its change number stands. The tables
// found below a parent, and STRING, whose keys may name a string through
// a device it holds, read more.
bool ieHash_answersFollowEntries(int32_t tableId);
// The same for a key whose first part the caller found to name `parent`
// alone in the table's parent table: CCI, CDI, SI and UNIT keys are looked
// up below it without asking for it again.
int32_t ieHash_findObjectBelow(int32_t tableId, std::string_view key, void* parent, void** first);
// Every object of the configuration that a key of the table can name and
// the tables hold records for, once for each key it has: those filed under
// it, for STRING also the strings named through a host device they hold,
// and for CCI, CDI, SI and UNIT the children of every such parent (the
// parent's table is filled first). CF and SCTC containers, and a switch's
// internal string's interfaces, have no records.
void ieHash_forEachNamed(int32_t tableId, const std::function<void(void*)>& visit);
int32_t findCuInt(std::string_view key, void** first);
int32_t findDevInt(std::string_view key, void** first);
int32_t findHosInt(std::string_view key, void** first);
int32_t findUnit(std::string_view key, void** first);
// The child keys those four keep per parent are built again when the
// parent's number of children changed; a parent relabelled, or one whose
// children were relabelled, needs them forgotten. The index's start and end
// forget them all.
void ieHash_forgetChildKeys();
// From the start of a reading to its end no object is made, taken out,
// moved or renamed, and the index does not change (a value that is no part
// of a key, such as a link's loss, may, and so may the remote-copy links
// of control units, which no key names and no key is made of): the child
// keys of a parent are checked against its children once, and the parent a
// key's first part names is looked up once for a run of keys under it (the
// tally asks every record's key again, the connection steps every side's,
// the remote-copy links every source interface's).
// Readings do not nest; forgetting the child keys inside one is an
// internal failure.
void ieHash_startReading();
void ieHash_endReading();
// The number of the reading in progress, new at each start, so that an
// answer about the configuration kept under it holds until the reading
// ends; 0 outside a reading.
uint32_t ieHash_readingNumber();

// The update register holds objects of every type code until its reset; an
// object marked again keeps its first mark. Asking the file or line of an
// object it does not hold is an internal failure.
void ieUpdated_mark(const void* object, int32_t fileIndex, int32_t line);
bool ieUpdated_contains(const void* object);
int32_t ieUpdated_file(const void* object);
int32_t ieUpdated_line(const void* object);
void ieUpdated_reset();
