// The export of the configuration as table files: one file per selected
// table, written in table-id order, one record per object. Each table's
// exporter collects its objects, fills one table record per object through
// the setters below and writes it with export_writeRecord; the frame
// (runExport) makes the files, writes the header records, shows the
// progress and lists the messages at the end. Every state of an export
// lives from the start of runExport to its end.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <plat/core.h>

#include "di/tmgr.h"
#include "objs/addresstable.h"
#include "objs/ocl.h"
#include "objs/records.h"
#include "objs/spacebuf.h"

// Writes the selected tables (a list of exactly 30 flags in table-id order)
// into the folder, as "<table>.txt" (".csv" with that option, never in
// compare mode); with fileNameMode non-zero the path is the one file that
// every selected table replaces in turn. 1 when every selected table was
// written, 0 after a file could not be made or written (files written
// before stay). `reserved` is not used.
int32_t runExport(LPCSTR path, int32_t reserved, OCL selection, int32_t fileNameMode);
// The name runExport gives the table's file in the folder: "<table>.txt",
// or "<table>.csv" with the comma-separated type.
std::string export_tableFileName(int32_t tableId, bool csv);
// The threads the next exports make their tables on, 1 for the calling
// one alone; 0 (the default) for the machine's cores, at most 4.
void export_setTableThreads(int32_t threads);

// A table file being written: its bytes go out in blocks of
// EXPORT_BLOCK_SIZE, one write call per block.
constexpr size_t EXPORT_BLOCK_SIZE = 65536;
struct ExportHeldLines;
// The room of a file's bytes not written yet. Past a few blocks (a table
// held until its turn) it is taken in huge pages: a fault per 4 KiB page
// costs more on a virtual machine than filling the page.
class ExportRoom {
public:
    ExportRoom() = default;
    ExportRoom(ExportRoom&& other) noexcept;
    ExportRoom& operator=(ExportRoom&& other) noexcept;
    ExportRoom(const ExportRoom&) = delete;
    ExportRoom& operator=(const ExportRoom&) = delete;
    ~ExportRoom();

    char* data() { return data_; }
    const char* data() const { return data_; }
    size_t size() const { return size_; }
    // Room for at least this many bytes, the first `kept` kept.
    void grow(size_t bytes, size_t kept);

private:
    void release();

    std::unique_ptr<char[]> small_;
    char* data_ = nullptr;
    size_t size_ = 0;
    bool paged_ = false;
};
struct ieExportFile {
    HANDLE handle = nullptr;
    std::string path;
    // Room for the bytes not written yet, of which the first `used` are
    // there (less than a block between records): lines are written into
    // it through a pointer.
    ExportRoom pending;
    size_t used = 0;
    // The delimiter of the export, taken as the file is made.
    char delimiter = ',';
    // A write failed and was reported: nothing more is written.
    bool failed = false;
    // The first byte is still the old file's: nothing was written over it.
    bool oldByte = false;
    // Set for a table made before its turn: its lines stay pending, each
    // noted there, until the table's file is made.
    ExportHeldLines* held = nullptr;
};

// Appends the line and CR LF. 0 once a block was written short, with the
// severe message "Error writing to file ..." recorded the first time.
int32_t export_writeLine(ieExportFile* file, std::string_view line);
// Writes the record in its table's field formats, the import-only fields
// left out; a record that a setter or a uniqueness test refused is not
// written (1). 0 for a write failure.
int32_t export_writeRecord(ieExportFile* file, const ieTableRecord* record);

// The scratch record of the export, cleared and given its table id; the
// refusals of the record before are forgotten.
ieTableRecord* export_beginRecord(int32_t tableId);

// The setters of the fields (catalogue indexes) for values from the model,
// which are checked against the fields' widths here and nowhere else:
// A key or reference that does not fit refuses the record, with the error
// "<table> '<name>' cannot be exported because its <field> is longer than
// <width> characters." once per record; false then.
bool export_setKey(ieTableRecord* record, int32_t field, std::string_view key, std::string_view name);
// The same test of a key that the record names without holding it in the
// field (the key of an object in its own table): the record is refused, with
// the error of that field, when the key does not fit it.
bool export_keyFits(int32_t field, std::string_view key, std::string_view name);
// A descriptive text is cut to the field's width, with a warning.
void export_setText(ieTableRecord* record, int32_t field, std::string_view text);
// A container reference that does not fit is written empty, with a warning
// naming the record by its key (unless the record is refused already).
void export_setContainer(ieTableRecord* record, int32_t field, std::string_view text, std::string_view name);
// The word of the field's vocabulary for the code; a code that no word
// stands for refuses the record with the error "<table> '<name>' has a
// <field> that cannot be exported (<code>)."; false then.
bool export_setWord(ieTableRecord* record, int32_t field, int32_t code, std::string_view name);
// The object's 20 user fields into the table's "User field 1" to "User
// field 20".
void export_setUserFields(ieTableRecord* record, tagHEADER* const userFields[20]);

// Losses are written within 0 to EXPORT_LOSS_LIMIT, else as 0.
constexpr float EXPORT_LOSS_LIMIT = 9999.0f;
// A loss outside that range (or not a number) is told: "Field <field> in
// <where> was exported as '0' because its current value (...) is not within
// the range of 0 to 9999."
void export_warnLoss(const char* field, const std::string& where, float loss);
// The loss is within that range.
bool export_lossFits(float loss);

// Adds "<table> '<key>' is not unique, so it has not been exported." to the
// messages reported at the end, and refuses the record, when the key index
// holds two or more objects under the key for the table.
void export_checkUnique(int32_t tableId, const std::string& key);
// The same test without a record: false, with the message added, when the
// key is not unique.
bool export_isUnique(int32_t tableId, const std::string& key);
// 1 when the key does not hold the concatenator; else the error "... the
// key contains the character you have chosen to build compound keys with
// (<c>)." and 0.
int32_t export_checkConcatenator(int32_t tableId, const std::string& key);
// The text to write for a user field (a saved string, or null): its first
// 254 characters, with a warning when it is longer.
std::string export_userField(const tagHEADER* userField);

// The common shape of a table exporter: "Exporting <table> records" over
// the objects (a list that it frees), one progress step each; fill sets up
// the record of an object and answers false to leave the object out. 1 when
// every record written was written whole.
int32_t export_eachObject(ieExportFile* file, int32_t tableId, OCL objects,
                          const std::function<bool(ieTableRecord*, const void*)>& fill);

// The table exporters of the cabling plant.
int32_t export_cabinets(ieExportFile* file);
int32_t export_cables(ieExportFile* file);
int32_t export_converters(ieExportFile* file);
int32_t export_panels(ieExportFile* file);
int32_t export_patchports(ieExportFile* file);

// The table exporters of the processor side as the host defines it, and of
// the crossbar switches.
int32_t export_procs(ieExportFile* file);
int32_t export_parts(ieExportFile* file);
int32_t export_chpids(ieExportFile* file);
int32_t export_dirs(ieExportFile* file);
int32_t export_ports(ieExportFile* file);
int32_t export_xbars(ieExportFile* file);
int32_t export_xbarCfgs(ieExportFile* file);
int32_t export_xcis(ieExportFile* file);
int32_t export_xcuis(ieExportFile* file);

// The table exporters of the controllers, control units, strings and
// devices.
int32_t export_controllers(ieExportFile* file);
int32_t export_ccis(ieExportFile* file);
int32_t export_cdis(ieExportFile* file);
int32_t export_cus(ieExportFile* file);
int32_t export_cuChpids(ieExportFile* file);
int32_t export_twilLinks(ieExportFile* file);
int32_t export_strings(ieExportFile* file);
int32_t export_units(ieExportFile* file);
int32_t export_sis(ieExportFile* file);
int32_t export_devices(ieExportFile* file);
int32_t export_devCus(ieExportFile* file);
int32_t export_devImages(ieExportFile* file);

// The export's connection chains: their starts (iegen_collectChainStarts),
// the caller's, and for each whether every hop could be named by keys that
// are unique, as the CONNECT table found it (-1 before), which the LOGLINK
// table needs too.
// The chains' ends are named once each: an end is met by the hops above
// and below it and by its chain's LOGLINK record.
// The texts are carved from the chains' names.
struct ExportNamedEnd {
    int32_t tableId = -1;
    // Empty with `named` false when the end has no key.
    std::string_view key;
    bool named = false;
    // Its table tests its keys and found this one not unique.
    bool notUnique = false;
    // The end as a record names it from a side: its table's name, ":" and
    // the text, the key with the side's suffix, which begins at `textAt`;
    // kept for the suffix last asked. The lower side, the upper side of a
    // hop, and the upper side of a chain each have their own.
    struct Sided {
        bool made = false;
        const char* suffix = nullptr;
        std::string_view unique;
        size_t textAt = 0;
        // The texts hold no quote, line end or zero.
        bool plain = false;
    };
    Sided sides[3];
};
// The ends that one part of the chains named, made on one thread.
struct ExportChainEnds {
    ExportChainEnds() { spacebuf_new(&names); }
    ~ExportChainEnds() { spacebuf_delete(&names); }
    ExportChainEnds(const ExportChainEnds&) = delete;
    ExportChainEnds& operator=(const ExportChainEnds&) = delete;

    // The ends named, found by address; a deque's elements stay where they
    // are as it grows.
    std::deque<ExportNamedEnd> named;
    AddressTable<ExportNamedEnd*> ends;
    // The ends' texts, freed with the chains: some ten thousand ends are
    // named, each from two or three sides.
    spacebuf* names = nullptr;
};
struct ExportChains {
    OCL starts = nullptr;
    std::vector<int8_t> nameable;
    // Each chain's top as the CONNECT table walked it, where `nameable` is
    // known.
    std::vector<const tagHEADER*> tops;
    // The chains in this many parts of about as many chains each, in list
    // order, which threads may make at once: each part names its ends
    // itself.
    std::deque<ExportChainEnds> parts;
};
// The connection tables over one part of the chains, in list order: a
// CONNECT record per hop, numbered from 1 at the bottom, and a LOGLINK
// record per chain.
int32_t export_connects(ieExportFile* file, ExportChains& chains, size_t part);
int32_t export_logLinks(ieExportFile* file, ExportChains& chains, size_t part);

// The names of the 20 user fields, and the diagram title with its footnotes.
int32_t export_ufiNames(ieExportFile* file);
int32_t export_title(ieExportFile* file);
