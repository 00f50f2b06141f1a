// The table appliers of the import, record by record through the generic
// apply loop as the import applies a table:
// - CCI and CDI records that fill one controller of one segment with 64 and
//   256 interfaces in adapters of 16 (each record's position searched
//   among 32 × 16 names, each lookup below the one controller), and the
//   records of a later import that find those interfaces again;
// - UNIT and DEVICE records for 4096 and 16384 devices in 256 and 1024
//   strings of four units of four devices, each device put into its unit
//   by its container.
// - the first three steps of the connection engine over the CONNECT
//   records that the export writes for the large installation with
//   patchports and daisy chains, at factor 1 and 4 (node-set inserts and
//   lookups, the sort by cable, the walk for converter ends);
// - the whole engine over the same records, each run connecting all of
//   them anew, with the share of its time spent in connectForImport;
// - the engine in mismatch resolution over a cloud of 10^4 of them at
//   factor 4, traced (members per second).
// Each run builds its model afresh and applies its records once; the rates
// are records per second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <optional>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "di/export.h"
#include "di/hos.h"
#include "di/ie.h"
#include "di/ieerrmgr.h"
#include "di/iefiles.h"
#include "di/iehash.h"
#include "di/ieimport.h"
#include "di/ieprogress.h"
#include "di/impconn.h"
#include "di/import.h"
#include "di/importconn.h"
#include "di/join.h"
#include "di/join2.h"
#include "di/mcfcloud.h"
#include "di/mcfconnect.h"
#include "di/mismatch.h"
#include "di/newdel.h"
#include "di/stringtp.h"
#include "di/subsystp.h"
#include "di/tmgr.h"
#include "di/traccess.h"
#include "hi/hdev.h"
#include "ie/import_record.h"
#include "installation.h"
#include "objs/ocl.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "objs_main.h"
#include "subsystp_builder.h"
#include "support/pools_fixture.h"

namespace {

constexpr int32_t kPerAdapter = 16;
constexpr int32_t kUnitsPerString = 4;
constexpr int32_t kDevicesPerUnit = 4;

void startImport()
{
    const std::string selection = std::string("D:\\data\\TABLES.txt") + '\0' + '\0';
    IECaptureFileNames(selection.c_str());
    ImportInit();
    ieProgress_start("Processing records", 1000);
}

// A fresh store in a unit of work that logs nothing, and an import started
// over it.
void freshImport()
{
    kwbtest::PoolsTest::dropUnits();
    op_freePools();
    op_allocPools();
    undo_initUOW();
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    startImport();
}

void endImport()
{
    ieProgress_end();
    ImportTerm();
    ieResetFileNames();
}

void addRecord(int32_t table, const std::string& key, int32_t line, const kwbtest::ImportFields& fields = {})
{
    kwbtest::addImportRecord(table, key.c_str(), line, fields);
}

// A type of one controller of one segment whose adapters the interface
// records name by number.
tagSUBSYSTYPE* numberedType()
{
    tagSUBSYSTYPE* type = subsystp_saveNew();
    kwbtest::SubsysTypeBuilder builder(type);
    builder.controller("").segment("").ca("").cuInt("").da("").devInt("");
    // Every adapter beyond the type is read like the last: up to 16
    // interfaces, one made by default.
    type->aCAs[0].lCount = kPerAdapter;
    type->aDAs[0].lCount = kPerAdapter;
    return type;
}

int32_t countInterfaces(const tagVLA* adapters, tagVLA* tagCA::*cuInts, tagVLA* tagDA::*devInts)
{
    int32_t count = 0;
    for (int32_t a = 0; adapters != nullptr && a < vla_size(adapters); ++a) {
        auto* adapter = reinterpret_cast<void*>(vla_get(adapters, a));
        const tagVLA* interfaces =
            cuInts != nullptr ? static_cast<tagCA*>(adapter)->*cuInts : static_cast<tagDA*>(adapter)->*devInts;
        count += interfaces != nullptr ? vla_size(interfaces) : 0;
    }
    return count;
}

// Mode 0: every record makes its interface. Mode 1: a later import's
// records of the same interfaces, each found below the full controller.
void BM_InterfaceRecords(benchmark::State& state)
{
    const auto table = static_cast<int32_t>(state.range(0));
    const auto interfaces = static_cast<int32_t>(state.range(1));
    const bool existing = state.range(2) != 0;
    int32_t made = 0;
    for (auto _ : state) {
        state.PauseTiming();
        freshImport();
        tagCONTROLLER* controller = controller_createInSubsystem(subsystem_saveNew(numberedType()), "CTRL", "");
        tagSEGMENT* segment = segment_createInController(controller, "");
        for (int32_t round = existing ? 0 : 1; round < 2; ++round) {
            if (round == 1 && existing) {
                endImport();
                startImport();
            }
            for (int32_t i = 0; i < interfaces; ++i)
                addRecord(table, "CTRL." + std::to_string(i / kPerAdapter) + "." + std::to_string(i % kPerAdapter),
                          i + 1);
            tmgrEndLoading();
            ieHashTbl_populate(IETABLE_CONTROLLER);
            if (round == 0) {
                import_applyTable(table);
                continue;
            }
            state.ResumeTiming();
            import_applyTable(table);
            state.PauseTiming();
        }
        made = table == IETABLE_CUINT ? countInterfaces(segment->vlaCAs, &tagCA::vlaCuInts, nullptr)
                                      : countInterfaces(segment->vlaDAs, nullptr, &tagDA::vlaDevInts);
        endImport();
        state.ResumeTiming();
    }
    if (made != interfaces)
        state.SkipWithError(("made " + std::to_string(made) + " interfaces").c_str());
    state.SetItemsProcessed(state.iterations() * interfaces);
}
void interfaceCases(benchmark::internal::Benchmark* b)
{
    for (int64_t existing : {0, 1})
        for (int64_t table : {IETABLE_CUINT, IETABLE_CDI})
            for (int64_t interfaces : {64, 256})
                b->Args({table, interfaces, existing});
}
BENCHMARK(BM_InterfaceRecords)
    ->ArgNames({"table", "interfaces", "existing"})
    ->Apply(interfaceCases)
    ->Unit(benchmark::kMillisecond);

// A string type of four units of four devices.
tagSTRINGTYPE* unitType()
{
    tagSTRINGTYPE* type = stringtp_saveNew();
    std::strcpy(type->szUnitType, "3390");
    type->lUnitCount = kUnitsPerString;
    type->lDefaultUnits = 1;
    for (int32_t u = 0; u < kUnitsPerString; ++u)
        type->aUnits[u].lDevices = kDevicesPerUnit;
    type->lIntCount = 1;
    type->aInts[0].lAllowed = 1;
    return type;
}

std::string hex4(int32_t number)
{
    char text[12];
    std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(number));
    return text;
}

// The UNIT records make units 1 to 3 of each string, the DEVICE records put
// every device into its unit.
void BM_UnitAndDeviceRecords(benchmark::State& state)
{
    const auto devices = static_cast<int32_t>(state.range(0));
    const int32_t strings = devices / (kUnitsPerString * kDevicesPerUnit);
    int32_t bound = 0;
    for (auto _ : state) {
        state.PauseTiming();
        freshImport();
        tagSTRINGTYPE* type = unitType();
        std::vector<tagHDEV*> hostDevices;
        for (int32_t s = 0; s < strings; ++s)
            hos_create(type, ("S" + std::to_string(s)).c_str());
        for (int32_t d = 0; d < devices; ++d)
            hostDevices.push_back(HDev_saveNew(static_cast<uint32_t>(d) << 16));
        int32_t line = 1;
        for (int32_t s = 0; s < strings; ++s)
            for (int32_t u = 1; u < kUnitsPerString; ++u)
                addRecord(IETABLE_UNIT, "S" + std::to_string(s) + "." + std::to_string(u), line++);
        for (int32_t d = 0; d < devices; ++d) {
            const int32_t unit = d / kDevicesPerUnit;
            const std::string container =
                "S" + std::to_string(unit / kUnitsPerString) + "." + std::to_string(unit % kUnitsPerString);
            addRecord(IETABLE_DEVICE, hex4(d) + "-0000", line++, {{"Container", container.c_str()}});
        }
        tmgrEndLoading();
        ieHashTbl_populate(IETABLE_DEVICE);
        ieHashTbl_populate(IETABLE_STRING);
        state.ResumeTiming();
        import_applyTable(IETABLE_UNIT);
        import_applyTable(IETABLE_DEVICE);
        state.PauseTiming();
        bound = 0;
        for (const tagHDEV* hdev : hostDevices)
            bound += hdev->lpDevice != nullptr;
        endImport();
        state.ResumeTiming();
    }
    if (bound != devices)
        state.SkipWithError(("bound " + std::to_string(bound) + " devices").c_str());
    state.SetItemsProcessed(state.iterations() * (devices + strings * (kUnitsPerString - 1)));
}
BENCHMARK(BM_UnitAndDeviceRecords)->ArgName("devices")->Arg(4096)->Arg(16384)->Unit(benchmark::kMillisecond);

// The large installation at the factor, its CONNECT table written by the
// export and read back into the record store of an import started over
// it, the sides' tables filed; the import ended and the file removed at
// the end.
class ExportedConnects {
public:
    explicit ExportedConnects(int64_t factor)
    {
        // The installation allocates the pools it builds in; the first
        // time, the pools of the benchmarks before go.
        static bool handedOver = false;
        if (!handedOver) {
            kwbtest::PoolsTest::dropUnits();
            op_freePools();
            handedOver = true;
        }
        kwbbench::installation(factor, {true, true, false, false});
        char folderName[] = "/tmp/kwbconnectXXXXXX";
        folder_ = mkdtemp(folderName) != nullptr ? folderName : "/tmp";
        OCL selection = ocl_new(IETABLE_COUNT);
        for (int32_t id = 0; id < IETABLE_COUNT; ++id)
            selection = ocl_add(selection, id == IETABLE_CONNECT ? 1 : 0);
        exported_ = runExport(folder_.c_str(), 0, selection, 0) != 0;
        ocl_del(selection);
        const std::string file = folder_ + "/CONNECT.txt" + '\0' + '\0';
        IECaptureFileNames(file.c_str());
        ImportInit();
        CreateTablesFromInput(nullptr);
        records_ = tmgr_recordCount(IETABLE_CONNECT);
        ieProgress_start("Processing records", 7 * records_);
        for (int32_t table : {IETABLE_CONTROLLER, IETABLE_CUINT, IETABLE_CDI, IETABLE_PROCESSOR, IETABLE_CHPID,
                              IETABLE_CONVERTER, IETABLE_CABINET, IETABLE_PATCHPORT, IETABLE_SWITCH, IETABLE_PORT,
                              IETABLE_DEVICE, IETABLE_STRING, IETABLE_SI, IETABLE_XBAR, IETABLE_CABLE})
            ieHashTbl_populate(table);
    }
    ~ExportedConnects()
    {
        endImport();
        std::remove((folder_ + "/CONNECT.txt").c_str());
        rmdir(folder_.c_str());
    }
    ExportedConnects(const ExportedConnects&) = delete;
    ExportedConnects& operator=(const ExportedConnects&) = delete;
    int32_t records() const { return records_; }
    // The reason to skip the benchmark, or null.
    const char* failure() const { return !exported_ || records_ == 0 ? "no CONNECT records" : nullptr; }

private:
    std::string folder_;
    bool exported_ = false;
    int32_t records_ = 0;
};

// Steps 1 to 3 over the exported table, each run afresh.
void BM_ConnectSteps(benchmark::State& state)
{
    const ExportedConnects table(state.range(0));
    const int32_t records = table.records();
    int32_t edges = 0;
    for (auto _ : state) {
        ConnectionRun run(records);
        run.buildEdges();
        run.rejectSharedCables();
        run.matchConverters();
        edges = run.edges().count();
        state.PauseTiming();
        ieErrMgr_term();
        ieErrMgr_init();
        state.ResumeTiming();
    }
    state.counters["records"] = records;
    state.counters["edges"] = edges;
    state.SetItemsProcessed(state.iterations() * records);
    if (table.failure() != nullptr)
        state.SkipWithError(table.failure());
}
BENCHMARK(BM_ConnectSteps)->ArgName("factor")->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

// The time spent in connectForImport while the engine runs: this program's
// definition comes first in the symbol lookup, so the library's calls come
// here and are timed around the library's own definition.
double g_connectSeconds = 0;
int64_t g_connectCalls = 0;

} // namespace

bool connectForImport(const ConnectionInterface& ci1, const ConnectionInterface& ci2, int32_t position,
                      std::string& errorText)
{
    using Connect = bool (*)(const ConnectionInterface&, const ConnectionInterface&, int32_t, std::string&);
    static const auto library = reinterpret_cast<Connect>(
        dlsym(RTLD_NEXT, "_Z16connectForImportRK19ConnectionInterfaceS1_iRNSt7__cxx1112basic_stringIcSt11char_"
                         "traitsIcESaIcEEE"));
    if (library == nullptr)
        std::abort();
    const auto start = std::chrono::steady_clock::now();
    const bool done = library(ci1, ci2, position, errorText);
    g_connectSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++g_connectCalls;
    return done;
}

namespace {

// Frees every interface that a CONNECT record names, so that the table
// finds nothing connected as it asks.
void freeRecordedSides(int32_t records)
{
    ConnectionRun sides(records);
    sides.buildEdges();
    for (int32_t i = 0; i < sides.edges().count(); ++i) {
        for (const ConnectionNode* node : {&sides.edges().at(i)->source, &sides.edges().at(i)->target}) {
            if (node->object != nullptr && node->object->hdr.type == TYPE_HOSINT) {
                if (reinterpret_cast<tagHOSINT*>(node->object)->lpDevInt != nullptr)
                    hosInt_detach(reinterpret_cast<tagHOSINT*>(node->object));
            } else if (!node->interface.isNull() && node->interface.isConnected()) {
                disconnectForImport(node->interface);
            }
        }
    }
    DisconnectList::destroyInstance();
}

// The whole engine over the exported table. Before each run every
// interface the table names is freed in a unit of work, which is backed
// out after the run, so that each run connects the whole table again.
void BM_ConnectTable(benchmark::State& state)
{
    const ExportedConnects table(state.range(0));
    const int32_t records = table.records();
    double engineSeconds = 0;
    g_connectSeconds = 0;
    g_connectCalls = 0;
    int32_t messages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        kwbtest::PoolsTest::dropUnits();
        undo_startFunctionUOW(__FILE_NAME__, __LINE__);
        freeRecordedSides(records);
        ieErrMgr_term();
        ieErrMgr_init();
        ieProgress_start("Processing CONNECT records", 7 * records);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        import_applyConnectTable();
        engineSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        messages = ieErrMgr_count();
        undo_redoInProgressPrivate();
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
        state.ResumeTiming();
    }
    state.counters["records"] = records;
    state.counters["messages"] = messages;
    state.counters["connects"] = static_cast<double>(g_connectCalls) / static_cast<double>(state.iterations());
    state.counters["connect_share"] = engineSeconds > 0 ? g_connectSeconds / engineSeconds : 0;
    state.SetItemsProcessed(state.iterations() * records);
    if (table.failure() != nullptr)
        state.SkipWithError(table.failure());
}
BENCHMARK(BM_ConnectTable)->ArgName("factor")->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

// Mismatch resolution: a connection cloud of 10^4 members from the exported
// table at factor 4, made by mcf_connect with every line traced. Before each
// run every other member whose target is a serial interface has that
// connection cut in the run's unit of work, so that the run connects those
// again and finds the rest standing as asked; the unit is backed out after
// the run. The rate is members per second.
void BM_McfConnect(benchmark::State& state)
{
    constexpr int32_t kMembers = 10000;
    const ExportedConnects table(4);
    const int32_t members = std::min(table.records(), kMembers);
    const struct {
        int32_t source = ieFindField("CONNECT", "Source");
        int32_t sourceType = ieFindField("CONNECT", "Source Type");
        int32_t target = ieFindField("CONNECT", "Target");
        int32_t targetType = ieFindField("CONNECT", "Target Type");
    } f;
    std::vector<std::string> texts;
    texts.reserve(static_cast<size_t>(4 * members));
    std::vector<s_mismatch> mismatches(static_cast<size_t>(members));
    std::vector<ConnectionInterface> cut; // connected now
    setInMcfMismatchResolution(1);
    ieHashTbl_populateAll();
    auto* cloud = new McfConnectionCloud();
    for (int32_t i = 0; i < members; ++i) {
        const ieTableRecord* record = tmgr_getRecord(IETABLE_CONNECT, i);
        for (int32_t field : {f.source, f.sourceType, f.target, f.targetType})
            texts.emplace_back(traccess_text(record, field));
        const std::string* t = &texts[texts.size() - 4];
        s_mismatch& m = mismatches[static_cast<size_t>(i)];
        m.table = "CONNECT";
        m.name = t[0].c_str();
        m.sourceType = t[1].c_str();
        m.target = t[2].c_str();
        m.targetType = t[3].c_str();
        cloud->appendConnection(
            new McfConnectionCloudMbr(t[0].c_str(), t[1].c_str(), t[2].c_str(), t[3].c_str(), &m, 0));
        // String and device interfaces have no connection interface.
        tagPHYSOBJ* object = i % 2 == 0 ? mcf_getConnectionInterface(t[2].c_str(), t[3].c_str(), "Target") : nullptr;
        const std::optional<ConnectionInterface> end =
            object != nullptr && object->hdr.type != TYPE_HOSINT && object->hdr.type != TYPE_DEVINT
                ? ciFromObjectAndName(object, t[2].c_str())
                : std::nullopt;
        if (end && end->isSerial() && end->isConnected())
            cut.push_back(*end);
    }
    McfConnectionCloud::setConnects(cloud);
    g_connectSeconds = 0;
    g_connectCalls = 0;
    double engineSeconds = 0;
    int32_t reconnected = 0;
    for (auto _ : state) {
        state.PauseTiming();
        kwbtest::PoolsTest::dropUnits();
        undo_startFunctionUOW(__FILE_NAME__, __LINE__);
        for (const ConnectionInterface& end : cut)
            disconnectForImport(end);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        mcf_connect();
        engineSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        reconnected = static_cast<int32_t>(
            std::count_if(cut.begin(), cut.end(), [](const ConnectionInterface& end) { return end.isConnected(); }));
        undo_redoInProgressPrivate();
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
        state.ResumeTiming();
    }
    McfConnectionCloud::delConnects();
    setInMcfMismatchResolution(0);
    state.counters["members"] = members;
    state.counters["cut"] = static_cast<double>(cut.size());
    state.counters["reconnected"] = reconnected;
    state.counters["connect_share"] = engineSeconds > 0 ? g_connectSeconds / engineSeconds : 0;
    state.SetItemsProcessed(state.iterations() * members);
    if (table.failure() != nullptr || members < kMembers)
        state.SkipWithError("fewer CONNECT records than members");
}
BENCHMARK(BM_McfConnect)->Unit(benchmark::kMillisecond);

} // namespace

KWB_OBJS_BENCHMARK_MAIN()
