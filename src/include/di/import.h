// The import driver: the generic loop that applies one table's records to
// the model, the key lookup with its messages, the user fields, and the
// import's state from import_init to import_terminate (the candidate sets
// that the discrepancy lists read, the import time, the import marks).
#pragma once

#include <cstdint>
#include <span>

#include "di/tmgr.h"
#include "objs/ocl.h"
#include "objs/records.h"

// A table's parent id when it has none.
constexpr int32_t IMPORT_NO_PARENT = IETABLE_COUNT;

// How the driver applies one table. The create routine makes the object a
// record names when the lookup found none, or reports why it cannot and
// gives none; the update routine applies the record's fields.
struct ieImportTableDesc {
    int32_t tableId;       // the row's index
    int32_t parentTableId; // the table of the objects that contain this one's
    int32_t compoundKey;   // 1: the keys may hold the concatenator
    void* (*create)(const ieTableRecord* record);
    void (*update)(void* object, const ieTableRecord* record);
};
// The row of the table (0-29); the appliers of the tables fill in their
// routines.
ieImportTableDesc& import_tableDesc(int32_t tableId);

// Starts the import's state: the import marks cleared (without undo), the
// candidate sets made (twice without import_terminate is an internal
// failure), the import time set, the old cabinet format off.
void import_init();
// Ends it: the marks cleared, the sets and the disconnect list freed, the
// trunk cables that the import took out of their connections and left
// unconnected deleted, the import time 0.
void import_terminate();

// Applies every table in the fixed order, each under the progress message
// "Processing <table> records" with its weight times its record count.
// After host additions the added processors are placed on machines first
// (*unplaced their number, less those the PROC records group; a placing
// that fails is a severe message and nothing is applied) and the added
// partitions, CHPIDs, switches and ports are bound after the PROC step;
// otherwise *unplaced is 0. A null out parameter is an internal failure.
void import_physical(bool afterHostAdditions, int32_t* unplaced);

// Every record of the table in input order: the object its key names,
// created when missing, marked in the update register and updated; a
// record of an object that an earlier record updated is refused. A row
// whose id is not its index, or without both routines, is an internal
// failure.
void import_applyTable(int32_t tableId);
// The number of import_applyTable's passes so far: what an applier keeps
// for the records of one pass holds while the number is the same.
uint32_t import_applyPass();
// What the lookup of a record's key answered: the number of objects it
// names and the first; a count below 0 where the record was refused
// before its key was looked up.
struct ImportKeptAnswer {
    int32_t count = -1;
    void* first = nullptr;
};
// The answers of import_applyTable's last pass over the table, one per
// record, while they still hold: the table's answers follow its entries
// (ieHash_answersFollowEntries) and its change number is the one the pass
// began and ended with. Empty otherwise, and outside an import.
std::span<const ImportKeptAnswer> import_keptAnswers(int32_t tableId);
// The object the key names (null when none, and not required), *failed 0;
// or, with the refusal reported at the record's file and line, null and
// *failed 1: a concatenator in a single-part key, a parent missing or not
// unique, several objects, none when required. *parent (when given) is the
// one object the key's first part names in the table's parent table, null
// when the table has none or the refusal came before.
void* import_findObjectWithMsg(int32_t tableId, LPCSTR key, const ieTableRecord* record, bool required, int32_t* failed,
                               void** parent = nullptr);
// Refuses the record of an object that an earlier record updated: "This
// object was already updated from file <file> line #<line>." with the
// earlier record's file and line from the update register.
void import_refuseUpdatedAgain(const void* object, const ieTableRecord* record);
// Sets the object's twenty user texts from the record's given user fields:
// an empty value clears, an equal one changes nothing; each change logged.
// The object's kind chooses the table (processor view, partition,
// director, controller, string, unit, crossbar, cabinet, converter); any
// other is an internal failure.
void import_applyUserFields(void* object, tagHEADER** userTexts, const ieTableRecord* record);

// The candidate sets: a member is held once, an object marked deleted on
// the host is not added; outside an import nothing is held. The getters
// append the members to the list (which must be given) and return its size.
void import_addPortLinkCandidate(tagHPORT* port);
void import_addSerialCandidate(tagHCU* hcu);
int32_t import_getPortLinkCandidates(OCL* list);
int32_t import_getSerialCandidates(OCL* list);

bool import_getOldCabinetFormat();
void import_setOldCabinetFormat(bool oldFormat);

// The cable disconnect during an import hands over each trunk cable it
// takes out; the end of the import deletes those still unconnected. A cable
// deleted meanwhile leaves the set.
void import_addTakenOutTrunk(tagCABLE* cable);
void import_forgetCable(const tagCABLE* cable);
