// The frame of the export: the table loop with its files and header
// records, the progress on the status line, the key index and made-up names
// that every table shares, the uniqueness and concatenator tests, and the
// messages listed at the end.
#include "di/export.h"

#include <algorithm>
#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <plat/text.h>

#include "di/exportnames.h"
#include "di/ieerrmgr.h"
#include "di/iefile.h"
#include "di/iegen.h"
#include "di/iehash.h"
#include "di/ieoptions.h"
#include "di/ieprogress.h"
#include "di/relsets.h"
#include "exportint.h"
#include "objs/addresstable.h"
#include "objs/fatal.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/status.h"
#include "objs/util.h"
#include "objs/utilwin.h"

namespace {

constexpr int32_t kExportWaitCursor = 32514;

// The configuration's connection chains, collected once per export for
// the CONNECT and LOGLINK tables.
std::unique_ptr<ExportChains>& exportChains()
{
    static std::unique_ptr<ExportChains> chains;
    return chains;
}

// The chains are in as many parts as the run makes.
int32_t exportConnectsPart(ieExportFile* file, size_t part, size_t /*parts*/)
{
    return export_connects(file, *exportChains(), part);
}

int32_t exportLogLinksPart(ieExportFile* file, size_t part, size_t /*parts*/)
{
    return export_logLinks(file, *exportChains(), part);
}

int32_t exportConnects(ieExportFile* file)
{
    return export_eachPart(file, &exportConnectsPart, exportChains()->parts.size());
}

int32_t exportLogLinks(ieExportFile* file)
{
    return export_eachPart(file, &exportLogLinksPart, exportChains()->parts.size());
}

void exportDeviceKeys()
{
    export_deviceKeys();
}

// By table id.
constexpr std::array<ExportTableRoutine, IETABLE_COUNT> kExportTableRoutines = {
    export_cabinets,    // CABINET
    export_cables,      // CABLE
    export_ccis,        // CCI
    export_twilLinks,   // TWILLINK
    export_cdis,        // CDI
    export_chpids,      // CHPID
    exportConnects,     // CONNECT
    export_controllers, // CONTRLLR
    export_converters,  // CONVERTR
    export_cus,         // CU
    export_cuChpids,    // CUCHPID
    export_devCus,      // DEVCU
    export_devices,     // DEVICE
    export_devImages,   // DEVIMAGE
    export_dirs,        // DIR
    exportLogLinks,     // LOGLINK
    export_panels,      // PANEL
    export_parts,       // PART
    export_patchports,  // PATCHPRT
    export_ports,       // PORT
    export_procs,       // PROC
    export_sis,         // SI
    export_strings,     // STRING
    export_ufiNames,    // UFINM
    export_units,       // UNIT
    export_xbars,       // XBAR
    export_xbarCfgs,    // XBARCFG
    export_xcis,        // XCI
    export_xcuis,       // XCUI
    export_title,       // TITLE
};

// An object's key in a table, and whether the key index holds it once (-1
// for not asked yet).
struct ExportKnownKey {
    IeKey key;
    int8_t unique = -1;
    // Whether it holds no quote, line end or zero (-1 for not asked yet).
    int8_t plain = -1;
};

// The keys made in this export, where each object's stands by table.
struct ExportKnownKeys {
    std::deque<ExportKnownKey> keys;
    std::array<AddressTable<ExportKnownKey*>, IETABLE_COUNT> at;
};

// Asked for every name a table or chain writes: held where no guard of a
// function's static is passed on the way. Each thread making tables keeps
// its own: a key depends on the model alone, which no table changes.
thread_local std::unique_ptr<ExportKnownKeys> t_exportKnownKeys;

// A string interface's key names its string by the string's tag; one
// outside any string has none.
IeKey exportMakeKey(int32_t tableId, const void* object)
{
    if (tableId != IETABLE_SI)
        return iegen_objectKey(tableId, object);
    const auto* hosInt = static_cast<const tagHOSINT*>(object);
    if (hosInt->lpHos == nullptr)
        return std::nullopt;
    return iegen_siKey(hosInt, export_stringTag(hosInt->lpHos));
}

ExportKnownKey& exportKnown(int32_t tableId, const void* object)
{
    LOCALASSERT(t_exportKnownKeys != nullptr && tableId >= 0 && tableId < IETABLE_COUNT);
    ExportKnownKeys& known = *t_exportKnownKeys;
    AddressTable<ExportKnownKey*>& at = known.at[static_cast<size_t>(tableId)];
    if (ExportKnownKey* const* made = at.find(object))
        return **made;
    // A deque's elements stay where they are as it grows.
    ExportKnownKey& made = known.keys.emplace_back(ExportKnownKey{exportMakeKey(tableId, object)});
    at.insert(object, &made);
    return made;
}

// The texts of keys found not unique, reported once each at the end.
std::unique_ptr<std::vector<std::string>>& exportNonUnique()
{
    static std::unique_ptr<std::vector<std::string>> collected;
    return collected;
}

std::string exportTablePath(int32_t tableId, LPCSTR path, int32_t fileNameMode)
{
    if (fileNameMode != 0)
        return path;
    return util_addFileToDir(path, export_tableFileName(tableId, ieGetUseFileTypeCSV() != FALSE).c_str());
}

int32_t exportOneTable(ExportTableRun& run, int32_t tableId, LPCSTR path, int32_t fileNameMode)
{
    ieProgress_start(("Collecting " + std::string(export_tableName(tableId)) + " records for export").c_str(), 1);
    ieExportFile file;
    if (!export_createFile(&file, exportTablePath(tableId, path, fileNameMode)))
        return 0;
    int32_t result = 1;
    if (ieGetFieldNames()) {
        char header[IE_LINE_BUFFER];
        const int32_t length = ieFormatHeader(header, tableId);
        result = export_writeLine(&file, std::string_view(header, static_cast<size_t>(length)));
    }
    if (result != 0)
        result = run.turn(tableId, &file, kExportTableRoutines[static_cast<size_t>(tableId)]);
    return export_closeFile(&file) != 0 ? result : 0;
}

// The interfaces' keys, indexed for this export alone (the import's index
// does not hold them): every table that names an interface tests its key's
// uniqueness there. The strings and converters are named first, in pool
// order, so that made-up names do not depend on the tables chosen and an
// import can make the same ones.
void exportIndexInterfaces()
{
    export_nameAll();
    for (const auto& [tableId, type] : {std::pair{IETABLE_CUINT, TYPE_CUINT}, std::pair{IETABLE_CDI, TYPE_DEVINT},
                                        std::pair{IETABLE_SI, TYPE_HOSINT}})
        op_forEachLive(op_getPoolHdr(type), [tableId](tagHEADER* object) {
            if (const IeKey& key = export_keyOf(tableId, object))
                ieHashTbl_addEntry(tableId, *key, object);
            return true;
        });
}

// Each distinct text once, in the order of the system's collation; the
// devices' first, as their keys were made before the tables.
void exportReportNonUnique()
{
    std::vector<std::string>& texts = *exportNonUnique();
    const std::vector<std::string>& devices = export_devicesNotUnique();
    texts.insert(texts.begin(), devices.begin(), devices.end());
    std::stable_sort(texts.begin(), texts.end(),
                     [](const std::string& a, const std::string& b) { return lstrcmp(a.c_str(), b.c_str()) < 0; });
    for (size_t i = 0; i < texts.size(); ++i)
        if (i == 0 || texts[i] != texts[i - 1])
            ieErrMgr_exportMessage(texts[i].c_str(), IEERR_ERROR);
}

} // namespace

std::string export_tableFileName(int32_t tableId, bool csv)
{
    return std::string(export_tableName(tableId)) + (csv ? ".csv" : ".txt");
}

int32_t runExport(LPCSTR path, int32_t /*reserved*/, OCL selection, int32_t fileNameMode)
{
    LOCALASSERT(path != nullptr && selection != nullptr && ocl_size(selection) == IETABLE_COUNT);
    msgstack_pushMessage("Preparing for export...");
    pushAndReplaceCursor(kExportWaitCursor);
    ieLoadCatalogue();
    export_resetNames();
    export_countHostDevices();
    export_beginKnownKeys();
    ieErrMgr_init();
    exportNonUnique() = std::make_unique<std::vector<std::string>>();
    export_forgetRefusals();
    exportChains() = std::make_unique<ExportChains>();
    exportChains()->starts = ocl_new(2048);
    export_openShelf();

    int32_t result = 1;
    {
        export_prepareLines(ieGetDelimiter());
        ExportTableRun run(selection, kExportTableRoutines.data(), ieGetDelimiter());
        if (export_beginDeviceTables(selection, run.parts()))
            run.makeAtTurn(IETABLE_DEVIMAGE);
        // The tables of many lines in as many parts as threads make tables.
        for (size_t part = 0; part < run.parts(); ++part)
            exportChains()->parts.emplace_back();
        for (const auto& [tableId, make] :
             {std::pair{IETABLE_CONNECT, &exportConnectsPart}, std::pair{IETABLE_LOGLINK, &exportLogLinksPart},
              std::pair{IETABLE_CUCHPID, &export_cuChpidsPart}, std::pair{IETABLE_DEVCU, &export_devCusPart},
              std::pair{IETABLE_DEVICE, &export_devicesPart}})
            run.split(tableId, make);
        bool devices = false;
        for (int32_t tableId : {IETABLE_DEVCU, IETABLE_DEVICE, IETABLE_DEVIMAGE})
            devices = devices || ocl_at(selection, tableId) != 0;
        // The devices' keys are made while the index and the names are.
        run.start(devices ? &exportDeviceKeys : nullptr);
        ieHashTbl_init();
        // Only the tables whose keys the export tests for uniqueness or makes
        // up names beside; the interfaces' keys follow. The devices are
        // counted by number instead, their table filled only where a string's
        // name needs it (export_nameAll).
        for (int32_t tableId : {IETABLE_STRING, IETABLE_CONVERTER, IETABLE_PATCHPORT})
            ieHashTbl_populate(tableId);
        exportIndexInterfaces();
        run.sharedMade(ExportTableRun::kIndex);
        // What the connection tables share is made while the workers begin
        // the others, here: the chains' starts (only those tables walk the
        // chains) are a list of the pools.
        if (ocl_at(selection, IETABLE_CONNECT) != 0 || ocl_at(selection, IETABLE_LOGLINK) != 0)
            iegen_collectChainStarts(&exportChains()->starts);
        exportChains()->nameable.assign(static_cast<size_t>(ocl_size(exportChains()->starts)), -1);
        exportChains()->tops.assign(exportChains()->nameable.size(), nullptr);
        run.sharedMade(ExportTableRun::kChains);
        run.awaitBefore();
        msgstack_popMessage();
        for (int32_t tableId = 0; tableId < IETABLE_COUNT && result != 0; ++tableId)
            if (ocl_at(selection, tableId) != 0)
                result = exportOneTable(run, tableId, path, fileNameMode);
    }
    if (result != 0) {
        exportReportNonUnique();
        if (getDebug())
            ieHashTbl_writeStatistics();
    }

    exportNonUnique().reset();
    export_endKnownKeys();
    export_freeNames();
    export_forgetRefusals();
    ocl_del(exportChains()->starts);
    exportChains().reset();
    export_endDeviceTables();
    export_closeShelf();
    ieProgress_end();
    ieHashTbl_terminate();
    ieErrMgr_displayExportMsgs();
    ieErrMgr_term();
    popCursor();
    return result;
}

bool export_isUnique(int32_t tableId, const std::string& key)
{
    if (ieHashTbl_countEntries(tableId, key) < 2)
        return true;
    export_listNotUnique(tableId, key);
    return false;
}

const IeKey& export_keyOf(int32_t tableId, const void* object)
{
    return exportKnown(tableId, object).key;
}

std::optional<ExportKeyText> export_keyTextOf(int32_t tableId, const void* object)
{
    ExportKnownKey& known = exportKnown(tableId, object);
    if (!known.key)
        return std::nullopt;
    if (known.plain < 0)
        known.plain = export_keyText(*known.key).plain ? 1 : 0;
    return ExportKeyText{*known.key, known.plain != 0};
}

bool export_keyIsUnique(int32_t tableId, const void* object)
{
    ExportKnownKey& known = exportKnown(tableId, object);
    LOCALASSERT(known.key.has_value());
    if (known.unique < 0)
        known.unique = ieHashTbl_countEntries(tableId, *known.key) < 2 ? 1 : 0;
    if (known.unique == 0)
        export_listNotUnique(tableId, *known.key);
    return known.unique != 0;
}

void export_checkUniqueOf(int32_t tableId, const void* object)
{
    if (!export_keyIsUnique(tableId, object))
        exportRecord_skip();
}

std::string export_notUniqueText(int32_t tableId, const std::string& key)
{
    return std::string(export_tableName(tableId)) + " '" + key + "' is not unique, so it has not been exported.";
}

void export_listNotUnique(int32_t tableId, const std::string& key)
{
    std::string text = export_notUniqueText(tableId, key);
    if (t_export.held != nullptr)
        export_note(ExportHeldNote::Kind::NotUnique, 0, std::move(text));
    else
        export_keepNotUnique(std::move(text));
}

void export_keepNotUnique(std::string text)
{
    LOCALASSERT(exportNonUnique() != nullptr);
    exportNonUnique()->push_back(std::move(text));
}

void export_beginKnownKeys()
{
    t_exportKnownKeys = std::make_unique<ExportKnownKeys>();
}

void export_endKnownKeys()
{
    t_exportKnownKeys.reset();
}

void export_checkUnique(int32_t tableId, const std::string& key)
{
    if (!export_isUnique(tableId, key))
        exportRecord_skip();
}

int32_t export_checkConcatenator(int32_t tableId, const std::string& key)
{
    const char joint = ieGetConcatenator();
    if (key.find(joint) == std::string::npos)
        return 1;
    export_message((std::string(export_tableName(tableId)) + " '" + key +
                    "' cannot be exported because the key contains the character you have chosen to build "
                    "compound keys with (" +
                    joint + ").")
                       .c_str(),
                   IEERR_ERROR);
    return 0;
}

void export_startProgress(int32_t tableId, int32_t steps)
{
    export_progressStart(("Exporting " + std::string(export_tableName(tableId)) + " records").c_str(), steps);
}

OCL export_allOf(OBJTYPEID type)
{
    OCL objects = ocl_new(64);
    obj_allSet(&objects, type);
    return objects;
}

int32_t export_eachObject(ieExportFile* file, int32_t tableId, OCL objects,
                          const std::function<bool(ieTableRecord*, const void*)>& fill)
{
    const int32_t count = ocl_size(objects);
    export_startProgress(tableId, count);
    int32_t result = 1;
    for (int32_t i = 0; i < count && result != 0; ++i) {
        export_progressStep();
        ieTableRecord* record = export_beginRecord(tableId);
        if (fill(record, reinterpret_cast<const void*>(ocl_at(objects, i))))
            result = export_writeRecord(file, record);
    }
    ocl_del(objects);
    return result;
}
