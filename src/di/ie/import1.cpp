/*
 * Applies imported records to the configuration one table at a time: each record's key is looked
 * up, an object is created where none is found, and the object is then updated, with failures
 * reported on the record. import_init opens the state that import_terminate closes, and the passes
 * of import_applyTable run between them, using the create and update routines in the table's row.
 * Meanwhile ports, host CUs and trunk cables are gathered in sets for later steps. The lookup
 * answers of a pass are kept and handed out again for as long as the table's entries stay
 * unchanged.
 */
#include "di/import.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include <plat/clock.h>

#include "di/bind.h"
#include "di/cable.h"
#include "di/ieerrmgr.h"
#include "di/iefiles.h"
#include "di/iegen.h"
#include "di/iehash.h"
#include "di/ieprogress.h"
#include "di/impconn.h"
#include "di/import2.h"
#include "di/traccess.h"
#include "hi/hobj.h"
#include "objs/fatal.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/pstring.h"
#include "objs/undo.h"
#include "textbuf.h"

namespace {

// A row with this parent is searched without resolving a parent object first, even where its keys
// may be compound, as for CABLE.
constexpr int32_t NONE = IMPORT_NO_PARENT;

// The rows in table-id order; the appliers of the tables fill in the
// create and update routines.
std::array<ieImportTableDesc, IETABLE_COUNT> g_importTables = {{
    {IETABLE_CABINET, NONE, 1, import_createCabinet, import_updateCabinet},
    {IETABLE_CABLE, NONE, 1, import_createCable, import_updateCable},
    {IETABLE_CUINT, IETABLE_CONTROLLER, 1, import_createCci, import_updateCci},
    {IETABLE_TWILLINK, NONE, 0, nullptr, nullptr},
    {IETABLE_CDI, IETABLE_CONTROLLER, 1, import_createCdi, import_updateCdi},
    {IETABLE_CHPID, IETABLE_PROCESSOR, 1, import_createChpid, import_updateChpid},
    {IETABLE_CONNECT, NONE, 1, nullptr, nullptr},
    {IETABLE_CONTROLLER, NONE, 0, import_createController, import_updateController},
    {IETABLE_CONVERTER, NONE, 1, import_createConverter, import_updateConverter},
    {IETABLE_CU, NONE, 0, import_createCu, import_updateCu},
    {IETABLE_CUCHPID, NONE, 1, nullptr, nullptr},
    {IETABLE_DEVCU, NONE, 1, nullptr, nullptr},
    {IETABLE_DEVICE, NONE, 1, import_createDevice, import_updateDevice},
    {IETABLE_DEVIMAGE, NONE, 1, nullptr, nullptr},
    {IETABLE_SWITCH, NONE, 0, import_createDir, import_updateDir},
    {IETABLE_LOGLINK, NONE, 1, nullptr, nullptr},
    {IETABLE_PANEL, IETABLE_CABINET, 1, import_createPanel, import_updatePanel},
    {IETABLE_PARTITION, IETABLE_PROCESSOR, 1, import_createPart, import_updatePart},
    {IETABLE_PATCHPORT, NONE, 1, import_createPatchport, import_updatePatchport},
    {IETABLE_PORT, IETABLE_SWITCH, 1, import_createPort, import_updatePort},
    {IETABLE_PROCESSOR, NONE, 0, import_createProc, import_updateProc},
    {IETABLE_SI, IETABLE_STRING, 1, import_createSi, import_updateSi},
    {IETABLE_STRING, NONE, 0, import_createString, import_updateString},
    {IETABLE_UFINM, NONE, 1, nullptr, nullptr},
    {IETABLE_UNIT, IETABLE_STRING, 1, import_createUnit, import_updateUnit},
    {IETABLE_XBAR, NONE, 0, import_createXbar, import_updateXbar},
    {IETABLE_XBARCFG, NONE, 1, nullptr, nullptr},
    {IETABLE_XBARPORT, IETABLE_XBAR, 1, nullptr, nullptr},
    {IETABLE_XCUI, IETABLE_XBAR, 1, nullptr, nullptr},
    {IETABLE_TITLE, NONE, 1, nullptr, nullptr},
}};

// Objects in the order they joined, each once.
template <class T> class ImportSet {
public:
    void add(T* object)
    {
        if (members_.insert(object).second)
            order_.push_back(object);
    }
    void remove(const T* object)
    {
        // The vector is searched just for a pointer that was a member, so the find cannot miss and
        // erase gets a valid position.
        if (members_.erase(const_cast<T*>(object)) != 0)
            order_.erase(std::find(order_.begin(), order_.end(), object));
    }
    const std::vector<T*>& members() const { return order_; }

private:
    std::unordered_set<T*> members_;
    std::vector<T*> order_;
};

// A table's answers from its last pass, and the change number they hold
// for (0: none).
struct ImportKept {
    uint64_t change = 0;
    std::vector<ImportKeptAnswer> answers;
};

// Lives from import_init to import_terminate; a null state means that no import runs, and the
// functions that may be called outside one test for that. The sets hold plain pointers and own
// nothing.
struct ImportState {
    ImportSet<tagHPORT> portLinkCandidates;
    ImportSet<tagHCU> serialCandidates;
    ImportSet<tagCABLE> takenOutTrunks;
    bool oldCabinetFormat = false;
    std::array<ImportKept, IETABLE_COUNT> kept;
};

std::unique_ptr<ImportState>& importState()
{
    static std::unique_ptr<ImportState> state;
    return state;
}

// The display class, integrated state and interface type that the first
// host CU is to supply; not logged, as they live only within one import.
void importClearMarks()
{
    op_forEachLive(op_getPoolHdr(TYPE_CONTROLLER), [](tagHEADER* object) {
        auto* controller = reinterpret_cast<tagCONTROLLER*>(object);
        controller->wClass &= static_cast<uint16_t>(~(CONTROLLER_CLASS_PENDING | CONTROLLER_INTEGRATED_PENDING));
        return true;
    });
    op_forEachLive(op_getPoolHdr(TYPE_CUINT), [](tagHEADER* object) {
        reinterpret_cast<tagCUINT*>(object)->cm.wCmIntFlags &= static_cast<uint16_t>(~CUINT_TYPE_PENDING);
        return true;
    });
}

const char* importTableName(int32_t tableId)
{
    const ieTableDesc* desc = ieGetTableDesc(tableId);
    LOCALASSERT(desc != nullptr);
    return desc->name;
}

// Adding may replace the list, so the caller must go on with *list. Entries already in it stay and
// count in the result.
template <class T> int32_t importAppendTo(OCL* list, const std::vector<T*>& members)
{
    LOCALASSERT(list != nullptr && *list != nullptr);
    for (T* member : members)
        *list = ocl_add(*list, reinterpret_cast<intptr_t>(member));
    return ocl_size(*list);
}

// The table whose "User field 1" to "User field 20" apply to the object.
int32_t importUserFieldTable(const void* object)
{
    switch (static_cast<const tagHEADER*>(object)->type) {
    case TYPE_VIEW:
        return IETABLE_PROCESSOR;
    case TYPE_LPAR:
        return IETABLE_PARTITION;
    // Type and table names cross here: a TYPE_DIR object is a SWITCH row, while a TYPE_SWITCH
    // object further down is an XBAR row.
    case TYPE_DIR:
        return IETABLE_SWITCH;
    case TYPE_CONTROLLER:
        return IETABLE_CONTROLLER;
    case TYPE_HOS:
        return IETABLE_STRING;
    case TYPE_UNIT:
        return IETABLE_UNIT;
    case TYPE_SWITCH:
        return IETABLE_XBAR;
    case TYPE_CABINET:
        return IETABLE_CABINET;
    case TYPE_CONNECTOR:
        return IETABLE_CONVERTER;
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
        return -1;
    }
}

// The catalogue indexes of a table's twenty user fields, found once.
const std::array<int32_t, 20>& importUserFields(int32_t tableId)
{
    // Kept for the life of the process, not of one import. Slot 0 holds the index of 'User field
    // 1', and -1 marks a field that the catalogue lacks, so a separate flag tells a searched table
    // from one not yet asked.
    static std::array<std::array<int32_t, 20>, IETABLE_COUNT> fields{};
    static std::array<bool, IETABLE_COUNT> found{};
    auto& row = fields[static_cast<size_t>(tableId)];
    if (!found[static_cast<size_t>(tableId)]) {
        row.fill(-1);
        const auto catalogue = ieCatalogue();
        for (size_t i = 0; i < catalogue.size(); ++i)
            for (int32_t j = 0; j < 20; ++j)
                if (catalogue[i].tableId == tableId &&
                    ie_sameText(catalogue[i].fieldName, formatString("User field %d", j + 1).c_str()))
                    row[static_cast<size_t>(j)] = static_cast<int32_t>(i);
        found[static_cast<size_t>(tableId)] = true;
    }
    return row;
}

// A null text reads as empty, so an unset field equals an empty value and import_applyUserFields
// leaves it alone.
const char* importUserText(const tagHEADER* text)
{
    return text != nullptr ? string_text(reinterpret_cast<const tagPSTR*>(text)) : "";
}

} // namespace

// Indexes by table id instead of searching, which is why the rows must stand in id order.
ieImportTableDesc& import_tableDesc(int32_t tableId)
{
    LOCALASSERT(tableId >= 0 && tableId < IETABLE_COUNT);
    return g_importTables[static_cast<size_t>(tableId)];
}

void import_init()
{
    importClearMarks();
    LOCALASSERT(importState() == nullptr);
    importState() = std::make_unique<ImportState>();
    // One stamp serves the whole import; import_terminate reads it back to recognize the trunks
    // that were not connected again.
    objs_setImportTime(static_cast<int32_t>(plat_wallClockNow() / 1000));
}

void import_terminate()
{
    importClearMarks();
    std::vector<tagCABLE*> trunks;
    // Copied out before the state goes. With the state gone, a call of import_forgetCable during
    // the deletions below finds nothing to do, and the loop runs over its own list.
    if (importState() != nullptr)
        trunks = importState()->takenOutTrunks.members();
    importState().reset();
    DisconnectList::destroyInstance();
    // A trunk cable taken out and not connected again keeps the import's
    // stamp; one the CABLE table made in the same second was never taken out.
    const int32_t importTime = objs_getImportTime();
    // The header type is tested first, as the cable type and stamp mean something just while the
    // object is still a cable.
    for (tagCABLE* cable : trunks)
        if (cable->hdr.type == TYPE_CABLE &&
            (cable->sCableType == CABLE_MM_TRUNK || cable->sCableType == CABLE_SM_TRUNK) &&
            cable->lTimeStamp == importTime)
            cable_delete(cable);
    objs_setImportTime(0);
}

namespace {

// Counts passes across imports and is not set back at the start of one, so a stored number tells
// whether something stems from the current pass. It is 0 before the first.
uint32_t g_applyPass = 0;

} // namespace

uint32_t import_applyPass()
{
    return g_applyPass;
}

namespace {

// The answers of the table's pass are kept for the tally of objects
// without a record, which asks every record's key again, where they can
// hold until then.
ImportKept* importKeptFor(int32_t tableId)
{
    return importState() != nullptr && ieHash_answersFollowEntries(tableId)
               ? &importState()->kept[static_cast<size_t>(tableId)]
               : nullptr;
}

// Checks the form of the key, then finds the parent, then the object. There are three outcomes:
// failed 1 with null after a message, failed 0 with the object, and failed 0 with null when the
// object is missing but not required. The last is what makes import_applyTable create one. The
// answer and below pointers may be null.
void* importFind(int32_t tableId, LPCSTR key, const ieTableRecord* record, bool required, int32_t* failed,
                 ImportKeptAnswer* answer, void** below)
{
    LOCALASSERT(failed != nullptr && key != nullptr);
    *failed = 1;
    if (below != nullptr)
        *below = nullptr;
    const ieImportTableDesc& desc = import_tableDesc(tableId);
    const char joint = ieGetConcatenator();
    // With '.' as the concatenator, a CONTROLLER key 'A.1' is refused: a table with simple keys
    // cannot have the character in them, or compound keys built on them could not be taken apart.
    if (desc.compoundKey == 0 && std::strchr(key, joint) != nullptr) {
        ieErrMgr_recordError(formatString("Key '%s' cannot be interpreted because the key itself contains the "
                                          "character you have chosen to build compound keys with (%c).",
                                          key, joint)
                                 .c_str(),
                             record);
        return nullptr;
    }
    void* parent = nullptr;
    if (desc.parentTableId != IMPORT_NO_PARENT) {
        const char* parentName = importTableName(desc.parentTableId);
        const std::string parentKey = ie_extractParentKey(key);
        if (parentKey.empty()) {
            ieErrMgr_recordError(
                formatString("The key for the %s identifier could not be determined from '%s'.", parentName, key)
                    .c_str(),
                record);
            return nullptr;
        }
        const int32_t parents = ieHash_findObject(desc.parentTableId, parentKey, &parent);
        // An ambiguous parent ends the search, even if a single object below one of the candidates
        // would fit.
        if (parents > 1) {
            ieErrMgr_recordError(formatString("The configuration contains more than one %s object which matches '%s'.",
                                              parentName, parentKey.c_str())
                                     .c_str(),
                                 record);
            return nullptr;
        }
        if (parents == 0) {
            ieErrMgr_recordError(
                formatString("A %s object with the identifier '%s' does not exist.", parentName, parentKey.c_str())
                    .c_str(),
                record);
            return nullptr;
        }
    }
    // Handed out before the object itself is looked for, so the caller gets the parent even when
    // the object is missing. It stays null for a table without a parent.
    if (below != nullptr)
        *below = parent;
    void* object = nullptr;
    const int32_t found = parent != nullptr ? ieHash_findObjectBelow(tableId, key, parent, &object)
                                            : ieHash_findObject(tableId, key, &object);
    // Stored before the count is judged, so a missing key (0) and an ambiguous one (2 or more) are
    // kept too. A record that failed earlier leaves its slot as the pass initialized it.
    if (answer != nullptr)
        *answer = {found, object};
    const char* name = importTableName(tableId);
    if (found >= 2) {
        ieErrMgr_recordError(
            formatString("The configuration contains more than one %s object which matches '%s'.", name, key).c_str(),
            record);
        return nullptr;
    }
    if (found == 0 && required) {
        ieErrMgr_recordError(formatString("A %s object with the identifier '%s' does not exist.", name, key).c_str(),
                             record);
        return nullptr;
    }
    *failed = 0;
    return found == 0 ? nullptr : object;
}

} // namespace

void import_applyTable(int32_t tableId)
{
    const ieImportTableDesc& desc = import_tableDesc(tableId);
    // Tables whose row has no create and update routines, such as CONNECT, cannot go through here.
    LOCALASSERT(desc.tableId == tableId && desc.create != nullptr && desc.update != nullptr);
    ++g_applyPass;
    // Must come before the lookups and before the change number is read: entries added by the
    // filling could otherwise look like changes made by the records.
    ieHashTbl_populate(tableId);
    // The marks hold for one pass, so another table's pass may update the same object, while a
    // second record of this pass that names it is refused.
    ieUpdated_reset();
    const int32_t count = tmgr_recordCount(tableId);
    ImportKept* kept = importKeptFor(tableId);
    // Compared again after the last record: with 7 before and 7 after, the answers are kept; if a
    // create moves it to 8, they are not.
    const uint64_t change = ieHashTbl_changeNumber(tableId);
    if (kept != nullptr) {
        // No answers are valid while the pass runs, so 0 stands until its end. The slots are laid
        // out up front, so the address handed to importFind stays good and slot i belongs to
        // record i.
        kept->change = 0;
        kept->answers.assign(static_cast<size_t>(count), {});
    }
    for (int32_t i = 0; i < count; ++i) {
        const ieTableRecord* record = tmgr_getRecord(tableId, i);
        int32_t failed = 1;
        void* object = importFind(tableId, record->keyText, record, false, &failed,
                                  kept != nullptr ? &kept->answers[static_cast<size_t>(i)] : nullptr, nullptr);
        if (failed == 0) {
            if (object != nullptr && ieUpdated_contains(object)) {
                import_refuseUpdatedAgain(object, record);
            } else {
                if (object == nullptr)
                    object = desc.create(record);
                if (object != nullptr) {
                    // Marked with the record's file and line, which import_refuseUpdatedAgain
                    // prints when a later record names the object. When create gives null, the
                    // record ends without mark or update.
                    ieUpdated_mark(object, record->fileIndex, record->lineNumber);
                    desc.update(object, record);
                }
            }
        }
        ieProgress_step();
    }
    // A record that made or took out an entry may have changed what an
    // earlier key names.
    if (kept != nullptr && ieHashTbl_changeNumber(tableId) == change)
        kept->change = change;
}

// Element i answers record i, and an empty result means that nothing kept can be used. The span
// points into the import state, so it is good until the next pass over the table or
// import_terminate.
std::span<const ImportKeptAnswer> import_keptAnswers(int32_t tableId)
{
    LOCALASSERT(tableId >= 0 && tableId < IETABLE_COUNT);
    if (importState() == nullptr || !ieHashTbl_exists())
        return {};
    const ImportKept& kept = importState()->kept[static_cast<size_t>(tableId)];
    // The entries may have changed after the pass as well, for instance through the appliers of
    // later tables, and the size must still match the record count because the answers go by
    // index.
    if (kept.change == 0 || kept.change != ieHashTbl_changeNumber(tableId) ||
        kept.answers.size() != static_cast<size_t>(tmgr_recordCount(tableId)))
        return {};
    return kept.answers;
}

// With required false, null and failed 0 means that there is no such object. sideLookup asks with
// required true and needs the parent for its refusals.
void* import_findObjectWithMsg(int32_t tableId, LPCSTR key, const ieTableRecord* record, bool required, int32_t* failed,
                               void** parent)
{
    return importFind(tableId, key, record, required, failed, nullptr, parent);
}

void import_refuseUpdatedAgain(const void* object, const ieTableRecord* record)
{
    const std::string file = iegen_displayFileName(ieGetFileName(ieUpdated_file(object)));
    ieErrMgr_recordError(formatString("This object was already updated from file %s line #%6.6ld.", file.c_str(),
                                      static_cast<long>(ieUpdated_line(object)))
                             .c_str(),
                         record);
}

void import_applyUserFields(void* object, tagHEADER** userTexts, const ieTableRecord* record)
{
    LOCALASSERT(object != nullptr && userTexts != nullptr && record != nullptr);
    const std::array<int32_t, 20>& fields = importUserFields(importUserFieldTable(object));
    for (size_t j = 0; j < fields.size(); ++j) {
        // A field that the catalogue lacks or the record does not give keeps its text, while one
        // given as empty clears it below.
        if (fields[j] < 0 || traccess_given(record, fields[j]) == 0)
            continue;
        const char* value = traccess_text(record, fields[j]);
        if (std::strcmp(importUserText(userTexts[j]), value) == 0)
            continue;
        // Saved before the slot changes, so that undo can bring back the old pointer; an unchanged
        // text has been skipped above and leaves no undo entry.
        undo_save(static_cast<tagHEADER*>(object));
        if (userTexts[j] != nullptr) {
            auto* old = reinterpret_cast<tagPSTR*>(userTexts[j]);
            string_saveAndDelete(&old);
            userTexts[j] = nullptr;
        }
        if (value[0] != '\0')
            userTexts[j] = reinterpret_cast<tagHEADER*>(string_saveAndAddCut(value));
    }
}

void import_addPortLinkCandidate(tagHPORT* port)
{
    // Outside an import (a mismatch resolution) nobody reads the set.
    if (importState() != nullptr && !HObj_isDeleted(port))
        importState()->portLinkCandidates.add(port);
}

void import_addSerialCandidate(tagHCU* hcu)
{
    if (importState() != nullptr && !HObj_isDeleted(hcu))
        importState()->serialCandidates.add(hcu);
}

// Unlike the add functions, this needs a running import.
int32_t import_getPortLinkCandidates(OCL* list)
{
    LOCALASSERT(importState() != nullptr);
    return importAppendTo(list, importState()->portLinkCandidates.members());
}

int32_t import_getSerialCandidates(OCL* list)
{
    LOCALASSERT(importState() != nullptr);
    return importAppendTo(list, importState()->serialCandidates.members());
}

// Outside an import the answer is false, and each import starts with false.
bool import_getOldCabinetFormat()
{
    return importState() != nullptr && importState()->oldCabinetFormat;
}

void import_setOldCabinetFormat(bool oldFormat)
{
    LOCALASSERT(importState() != nullptr);
    importState()->oldCabinetFormat = oldFormat;
}

// The cable is just noted here; import_terminate decides by its type and stamp whether it is
// deleted.
void import_addTakenOutTrunk(tagCABLE* cable)
{
    if (importState() != nullptr)
        importState()->takenOutTrunks.add(cable);
}

// A cable deleted during the import has to be taken out here, because import_terminate reads its
// header through the stored pointer. For a cable not in the set nothing happens.
void import_forgetCable(const tagCABLE* cable)
{
    if (importState() != nullptr)
        importState()->takenOutTrunks.remove(cable);
}
