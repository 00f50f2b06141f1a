// The configuration compare over the large installation's tables, exported
// in compare mode at factor 1 and 4 outside the timing, and a copy of them
// with the last value of every 100th data line of each table changed:
// - reading and sorting all 30 files of one side (MB/s);
// - the merge compare of every table with its copy (rows/s of both sides);
// - the text store's find-or-add, 10^6 calls per factor with 10% repeats;
// - the window writer's report of every single-table report over the two
//   sides, options 0, 1 and 4 (MB/s of both sides' tables);
// - what a user waits for: every report of the window mode against a copy
//   that also lacks every 1,000th data line, options 0, 1 and 4, the report
//   written to a file;
// - report 22 alone over 50,000 connections of which 5,000 run through
//   converters;
// - the automatic selection of physical mismatches: 10,000 added
//   connections on one chain of patch ports (one set), 100,000 on 10,000
//   chains of ten (10,000 sets), and report 22 of the mismatch-list mode
//   with its auto-select sets over the large installation against the copy
//   with 1% of its lines changed;
// - the apply of every mismatch of that list against the copy with 1% of
//   its lines changed to the installation, in one unit of work that is
//   backed out outside the timing;
// - the resolution list over that list's records: its fill as it opens
//   (the rules, the groups and the rows), and a click on the local cell of
//   a connection whose ring chooses its members with it;
// - the whole compare as the user starts it with nothing open, without the
//   dialogs, over the installation saved as a configuration file and its
//   copy with the changed tables imported: both files opened through the
//   main window's commands, exported and closed, every report compared,
//   the folders removed;
// - the whole resolution without the dialogs over the same two files, the
//   installation as the master: the compare of both, every local variant
//   applied to the master in one unit of work, the master saved by its
//   close.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sys/resource.h>

#include <algorithm>
#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <plat/driver.h>
#include <plat/wm.h>

#include "di/iehash.h"
#include "di/ieimport.h"
#include "di/ieoptions.h"
#include "di/import.h"
#include "exported_tables.h"
#include "main/command.h"
#include "main/compare/autosel.h"
#include "main/compare/expfile.h"
#include "main/compare/kwbcomp.h"
#include "main/compare/list.h"
#include "main/compare/listwriter.h"
#include "main/compare/report.h"
#include "main/compare/strbuf.h"
#include "main/compare/twilcheck.h"
#include "main/compare/writer.h"
#include "main/filmain.h"
#include "main/logon.h"
#include "main/mainlib.h"
#include "main/mismatch/apply.h"
#include "main/mismatch/mcflist.h"
#include "main/mismatch/resolution.h"
#include "main/objcatalogue.h"
#include "main/recordtype.h"
#include "main/uow.h"
#include "objs/fmgmt.h"
#include "objs/obugb.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/rdwrt.h"
#include "objs/savehdr.h"
#include "objs/undo.h"
#include "objs_main.h"
#include "support/main_menu.h"
#include "support/scripted_user.h"
#include "support/test_window.h"

namespace {

namespace fs = std::filesystem;

// The old side and the changed new side of a factor, in folders of their own.
struct Sides {
    std::string oldFolder;
    std::string newFolder;
    // The changed copy that also lacks every 1,000th data line.
    std::string thinnedFolder;
    int64_t bytes = 0;
    ~Sides()
    {
        for (const std::string& folder : {oldFolder, newFolder, thinnedFolder})
            if (!folder.empty())
                fs::remove_all(folder);
    }
};

// The last value of the line with one more character: a quoted value gets
// an "X" inside its quotes, any other a digit, an empty one "X" quoted.
std::string changeLastValue(std::string line)
{
    if (!line.empty() && line.back() == '"')
        line.insert(line.size() - 1, "X");
    else if (!line.empty() && line.back() == ',')
        line += "\"X\"";
    else
        line += "9";
    return line;
}

// Every 100th data line changed; with `dropEvery`, every such data line left out.
void writeChangedCopy(const std::string& from, const std::string& to, int64_t dropEvery = 0)
{
    for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::ofstream out(to + "/" + entry.path().filename().string(), std::ios::binary);
        int64_t number = 0;
        for (std::string line; std::getline(in, line); ++number) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (dropEvery > 0 && number > 0 && number % dropEvery == 0)
                continue;
            out << (number > 0 && number % 100 == 0 ? changeLastValue(line) : line) << "\r\n";
        }
    }
}

const Sides& sides(int64_t factor)
{
    static std::map<int64_t, std::unique_ptr<Sides>> made;
    std::unique_ptr<Sides>& s = made[factor];
    if (!s) {
        ieSetKWBComparing(TRUE);
        const std::string& exported = kwbbench::exportedTables(factor);
        ieSetKWBComparing(FALSE);
        s = std::make_unique<Sides>();
        s->oldFolder = kwbbench::newFolder();
        s->newFolder = kwbbench::newFolder();
        s->thinnedFolder = kwbbench::newFolder();
        fs::copy(exported, s->oldFolder);
        writeChangedCopy(exported, s->newFolder);
        writeChangedCopy(exported, s->thinnedFolder, 1000);
        s->bytes = kwbbench::folderBytes(s->oldFolder);
    }
    return *s;
}

std::vector<std::string> tableFiles(const std::string& folder)
{
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    return files;
}

// Every table of the folder that the compare knows, read and sorted.
std::vector<std::unique_ptr<KComp_ExpFileReader>> readSide(const std::string& folder)
{
    std::vector<std::unique_ptr<KComp_ExpFileReader>> lists;
    for (const std::string& file : tableFiles(folder)) {
        auto reader = std::make_unique<KComp_ExpFileReader>(nullptr);
        if (reader->open((folder + "/" + file).c_str()) == 0 && reader->read() == 0)
            lists.push_back(std::move(reader));
    }
    return lists;
}

class CountingWriter : public KComp_Writer {
public:
    void added(KComp_Report*, KComp_Record*) override { ++rows; }
    void deleted(KComp_Report*, KComp_Record*) override { ++rows; }
    void compared(KComp_Report*, KComp_Record*, KComp_Record*) override { rows += 2; }
    void comparedPart(KComp_Report*, KComp_Record*, KComp_Record*) override { rows += 2; }
    void beginReport(KComp_Report*, int32_t, const char*) override {}
    void endReport(KComp_Report*, int32_t, const char*) override {}
    int32_t writeTitle(KComp_Report*) override { return 0; }
    int32_t writeSummary(KComp_Report*) override { return 0; }
    void* getOutput() override { return nullptr; }
    int64_t rows = 0;
};

void BM_ReadSide(benchmark::State& state)
{
    const Sides& s = sides(state.range(0));
    size_t tables = 0;
    for (auto _ : state) {
        tables = readSide(s.oldFolder).size();
        benchmark::DoNotOptimize(tables);
    }
    state.SetBytesProcessed(state.iterations() * s.bytes);
    state.counters["bytes"] = static_cast<double>(s.bytes);
    state.counters["tables"] = static_cast<double>(tables);
}
BENCHMARK(BM_ReadSide)->ArgName("factor")->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_CompareWith(benchmark::State& state)
{
    const Sides& s = sides(state.range(0));
    const auto oldSide = readSide(s.oldFolder);
    const auto newSide = readSide(s.newFolder);
    KComp_Report ctx(0);
    CountingWriter writer;
    ctx.setWriter(&writer);
    for (int32_t option = 0; option < KCOMP_NUM_OPTIONS; ++option)
        ctx.SetOption(option, 1);
    int64_t rows = 0;
    for (auto _ : state) {
        writer.rows = 0;
        for (size_t i = 0; i < oldSide.size() && i < newSide.size(); ++i)
            oldSide[i]->compareWith(*newSide[i], &ctx, 1);
        rows = writer.rows;
    }
    state.SetItemsProcessed(state.iterations() * rows);
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_CompareWith)->ArgName("factor")->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_FindOrAdd(benchmark::State& state)
{
    const size_t calls = static_cast<size_t>(state.range(0)) * 1000000;
    std::vector<std::string> texts(calls);
    for (size_t i = 0; i < calls; ++i)
        texts[i] = "PROC" + std::to_string(i % 10 == 9 ? i / 2 - i / 20 : i) + ".CHPID";
    uint32_t hits = 0;
    for (auto _ : state) {
        KComp_StringBuffer strings;
        strings.init(1024);
        for (const std::string& text : texts)
            benchmark::DoNotOptimize(strings.findOrAdd(text));
        hits = strings.hits();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(calls));
    state.counters["hits"] = hits;
}
BENCHMARK(BM_FindOrAdd)->ArgName("factor")->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

// One window-mode compare of the chosen reports with options 0, 1 and 4;
// the report's length, its text written to `writeTo` when one is named.
int64_t compareReports(const std::vector<int32_t>& reports, const std::string& oldFolder, const std::string& newFolder,
                       const std::string& writeTo = "")
{
    KComp_Report* ctx = KComp_New(KCOMP_MODE_WINDOW);
    for (int32_t report : reports)
        KComp_SelectReport(ctx, report);
    for (int32_t option : {0, 1, 4})
        KComp_SetOption(ctx, option, 1);
    void* result = nullptr;
    KComp_Compare(ctx, oldFolder.c_str(), newFolder.c_str(), &result);
    OBUGB* text = static_cast<OBUGB*>(result);
    if (!writeTo.empty())
        std::ofstream(writeTo, std::ios::binary).write(obuGbFirst(text), obuGbLength(text));
    const int64_t length = obuGbLength(text);
    KComp_Delete(ctx);
    return length;
}

std::vector<int32_t> everyReport()
{
    std::vector<int32_t> every(KCOMP_NUM_REPORTS);
    for (int32_t r = 0; r < KCOMP_NUM_REPORTS; ++r)
        every[r] = r;
    return every;
}

void BM_SingleTableReports(benchmark::State& state)
{
    const Sides& s = sides(state.range(0));
    int64_t reportBytes = 0;
    for (auto _ : state)
        reportBytes = compareReports({0, 1, 2, 3, 4, 6, 8, 9, 11, 19, 20, 21, 23}, s.oldFolder, s.newFolder);
    state.SetBytesProcessed(state.iterations() * 2 * s.bytes);
    state.counters["report_bytes"] = static_cast<double>(reportBytes);
}
BENCHMARK(BM_SingleTableReports)->ArgName("factor")->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_AllReports(benchmark::State& state)
{
    const Sides& s = sides(state.range(0));
    const std::string report = s.oldFolder + "/../kwbcompare-report.txt";
    int64_t reportBytes = 0;
    for (auto _ : state)
        reportBytes = compareReports(everyReport(), s.oldFolder, s.thinnedFolder, report);
    fs::remove(report);
    state.SetBytesProcessed(state.iterations() * 2 * s.bytes);
    state.counters["report_bytes"] = static_cast<double>(reportBytes);
}
BENCHMARK(BM_AllReports)->ArgName("factor")->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

// The compare of the mismatch-list mode over every report, options 0, 1
// and 4; the context, which owns the list.
KComp_Report* mismatchList(const std::string& oldFolder, const std::string& newFolder, KComp_List** list)
{
    KComp_Report* ctx = KComp_New(KCOMP_MODE_MISMATCHES);
    for (int32_t r = 0; r < KCOMP_NUM_REPORTS; ++r)
        KComp_SelectReport(ctx, r);
    for (int32_t option : {0, 1, 4})
        KComp_SetOption(ctx, option, 1);
    void* result = nullptr;
    KComp_Compare(ctx, oldFolder.c_str(), newFolder.c_str(), &result);
    *list = static_cast<KComp_List*>(result);
    return ctx;
}

// The mismatch-list mode over every report of that mode against the copy
// with 1% of its lines changed: the records made, and the process's peak
// resident memory once the compare has run.
void BM_MismatchList(benchmark::State& state)
{
    const Sides& s = sides(state.range(0));
    uint32_t records = 0;
    for (auto _ : state) {
        KComp_List* list = nullptr;
        KComp_Report* ctx = mismatchList(s.oldFolder, s.thinnedFolder, &list);
        records = list->count();
        KComp_Delete(ctx);
    }
    struct rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    state.SetBytesProcessed(state.iterations() * 2 * s.bytes);
    state.counters["records"] = static_cast<double>(records);
    state.counters["records_per_s"] = benchmark::Counter(
        static_cast<double>(records) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_MismatchList)->ArgName("factor")->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

// Connections of 10 hops a path, each path through one converter (in
// and out), their cables and one logical link a path; the new side with
// every 100th cable 1 m longer.
struct Connections {
    std::string oldFolder;
    std::string newFolder;
    ~Connections()
    {
        for (const std::string& folder : {oldFolder, newFolder})
            if (!folder.empty())
                fs::remove_all(folder);
    }
};

void writeConnections(const std::string& folder, bool changed)
{
    std::ofstream connect(folder + "/CONNECT.txt", std::ios::binary);
    std::ofstream cable(folder + "/CABLE.txt", std::ios::binary);
    std::ofstream loglink(folder + "/LOGLINK.txt", std::ios::binary);
    connect << "CONNECT,\"Source\",\"Source Type\",\"Source Unique Key\",\"Target\",\"Target Type\",\"Target "
               "Unique Key\",\"LOGLINK Target Unique Key\",\"Sequence\",\"Cable ID\",\"Permanent\"\r\n";
    cable << "CABLE,\"ID\",\"Type\",\"Length\",\"Loss A\",\"Loss B\",\"Comment\"\r\n";
    loglink << "LOGLINK,\"Source\",\"Source Type\",\"Source Unique Key\",\"Target\",\"Target Type\",\"Target "
               "Unique Key\",\"Transmit Loss\",\"Receive Loss\"\r\n";
    int64_t cables = 0;
    for (int path = 0; path < 5000; ++path) {
        const std::string end = "CU:" + std::to_string(path);
        for (int hop = 0; hop < 10; ++hop) {
            const bool converter = hop == 5;
            std::string source = hop == 0 ? "CHPID:P" + std::to_string(path)
                                          : "PORT:" + std::to_string(path) + "." + std::to_string(hop);
            std::string sourceType = hop == 0 ? "CHPID" : "PORT";
            std::string target = hop == 9 ? end : "PORT:" + std::to_string(path) + "." + std::to_string(hop + 1);
            std::string targetType = hop == 9 ? "CU" : "PORT";
            if (converter) {
                target = "P->S #" + std::to_string(path) + ".in";
                targetType = "CONVERTR";
            } else if (hop == 6) {
                source = "P->S #" + std::to_string(path) + ".out";
                sourceType = "CONVERTR";
            }
            const std::string id = "C" + std::to_string(++cables);
            connect << "CONNECT,\"" << source << "\",\"" << sourceType << "\",\"K" << source << "\",\"" << target
                    << "\",\"" << targetType << "\",\"K" << target << "\",\"K" << end << "\",\"" << hop + 1 << "\",\""
                    << id << "\",\"N\"\r\n";
            cable << "CABLE,\"" << id << "\",\"SMJ\",\"" << (changed && cables % 100 == 0 ? 4 : 3)
                  << "\",\"0.5\",\"0.5\",\"\"\r\n";
        }
        loglink << "LOGLINK,\"CHPID:P" << path << "\",\"CHPID\",\"KCHPID:P" << path << "\",\"" << end << "\",\"CU\",\"K"
                << end << "\",\"1.5\",\"1.5\"\r\n";
    }
}

void BM_ConnectionsReport(benchmark::State& state)
{
    static Connections c;
    if (c.oldFolder.empty()) {
        c.oldFolder = kwbbench::newFolder();
        c.newFolder = kwbbench::newFolder();
        writeConnections(c.oldFolder, false);
        writeConnections(c.newFolder, true);
    }
    int64_t reportBytes = 0;
    for (auto _ : state)
        reportBytes = compareReports({22}, c.oldFolder, c.newFolder);
    state.SetItemsProcessed(state.iterations() * 50000);
    state.counters["report_bytes"] = static_cast<double>(reportBytes);
}
BENCHMARK(BM_ConnectionsReport)->Unit(benchmark::kMillisecond);

// `chains` chains of `links` patch ports each, from a channel down to a
// port, every connection of them added on the local side.
struct Cluster {
    std::deque<s_mismatch> records;
    KComp_List mismatches;
    KComp_RecList local{nullptr};
    KComp_RecList master{nullptr};
    std::deque<std::string> names;
};

void fillConnections(KComp_RecList& list, const std::vector<std::pair<std::string, std::string>>& rows)
{
    list.setNumColumns(3);
    list.setColumnName(0, "Source Unique Key");
    list.setColumnName(1, "Target Unique Key");
    list.setColumnName(2, "Permanent");
    for (const auto& [source, target] : rows) {
        auto row = std::make_unique<KComp_Record>(&list);
        row->setColumnValue(0, source.c_str());
        row->setColumnValue(1, target.c_str());
        row->setColumnValue(2, "No");
        list.addRecord(std::move(row));
    }
}

std::unique_ptr<Cluster> makeClusters(int chains, int links)
{
    auto c = std::make_unique<Cluster>();
    std::vector<std::pair<std::string, std::string>> rows;
    std::vector<std::pair<const char*, std::string>> sources;
    for (int chain = 0; chain < chains; ++chain) {
        const std::string p = "P" + std::to_string(chain) + "-";
        for (int link = 0; link < links; ++link) {
            const bool first = link == 0;
            const std::string sourceName =
                first ? "PROC.C" + std::to_string(chain) : p + std::to_string(link - 1) + ".back";
            const char* sourceType = first ? "CHPID" : "PATCHPRT";
            const std::string target =
                link + 1 == links ? "PORT:" + std::to_string(chain) : "PATCHPRT:" + p + std::to_string(link) + ".front";
            rows.emplace_back(std::string(sourceType) + ":" + sourceName, target);
            sources.emplace_back(sourceType, sourceName);
        }
    }
    uint32_t id = 0;
    for (const auto& [type, name] : sources) {
        s_mismatch& m = c->records.emplace_back();
        m.kind = MISMATCH_OBJECT;
        m.verb = MISMATCH_ADD;
        m.table = "CONNECT";
        m.sourceType = type;
        m.name = c->names.emplace_back(name).c_str();
        m.id = ++id;
        c->mismatches.append(&m);
    }
    fillConnections(c->local, rows);
    fillConnections(c->master, {});
    return c;
}

void runAutoSelect(benchmark::State& state, int chains, int links)
{
    const std::unique_ptr<Cluster> c = makeClusters(chains, links);
    int64_t sets = 0;
    for (auto _ : state) {
        AutoSelContext context(&c->mismatches, c->local, c->master);
        context.MakeChains();
        std::set<const AutoSelectSet*> distinct;
        for (const s_mismatch& m : c->records)
            distinct.insert(context.GetAutoSelectSet(&m));
        sets = static_cast<int64_t>(distinct.size());
    }
    state.SetItemsProcessed(state.iterations() * chains * links);
    state.counters["mismatches"] = static_cast<double>(chains * links);
    state.counters["sets"] = static_cast<double>(sets);
}

// One chain of 10^3 or 10^4 links.
void BM_AutoSelectOneCluster(benchmark::State& state)
{
    runAutoSelect(state, 1, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_AutoSelectOneCluster)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// 10^3 or 10^4 chains of 10 links.
void BM_AutoSelectSmallClusters(benchmark::State& state)
{
    runAutoSelect(state, static_cast<int>(state.range(0)), 10);
}
BENCHMARK(BM_AutoSelectSmallClusters)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Report 22 of the mismatch-list mode, which builds the auto-select sets.
void BM_AutoSelectReport(benchmark::State& state)
{
    const Sides& s = sides(state.range(0));
    uint32_t records = 0;
    int64_t ringed = 0;
    for (auto _ : state) {
        KComp_Report* ctx = KComp_New(KCOMP_MODE_MISMATCHES);
        KComp_SelectReport(ctx, 22);
        for (int32_t option : {0, 1, 4})
            KComp_SetOption(ctx, option, 1);
        void* result = nullptr;
        KComp_Compare(ctx, s.oldFolder.c_str(), s.newFolder.c_str(), &result);
        auto* list = static_cast<KComp_List*>(result);
        records = list->count();
        ringed = 0;
        for (KComp_List::Node* n = list->first(); n != nullptr; n = n->next)
            ringed += static_cast<const s_mismatch*>(n->element)->next != nullptr ? 1 : 0;
        state.counters["context"] = currentAutoSelContext() != nullptr ? 1 : 0;
        KComp_Delete(ctx);
    }
    state.counters["records"] = static_cast<double>(records);
    state.counters["ringed"] = static_cast<double>(ringed);
}
BENCHMARK(BM_AutoSelectReport)->ArgName("factor")->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

// Ends the unit in progress without keeping anything to undo; the next
// unit logs every record afresh.
void dropUnit()
{
    undo_freeMenu();
    if (!undo_inProgressIsEmpty()) {
        undo_moveInProgressToMenu();
        undo_freeMenu();
    }
    undo_chainSearchClear();
}

// The apply pass of the resolution over the installation itself as the
// master side: the key index filled, then every mismatch with its local
// variant chosen, in list order. The resolutions the pass leaves, by code.
void BM_ApplyMismatches(benchmark::State& state)
{
    const Sides& s = sides(state.range(0));
    KComp_List* list = nullptr;
    KComp_Report* ctx = mismatchList(s.oldFolder, s.newFolder, &list);
    int64_t byResolution[7] = {};
    for (auto _ : state) {
        state.PauseTiming();
        dropUnit();
        undo_startFunctionUOW(__FILE_NAME__, __LINE__);
        state.ResumeTiming();
        ImportInit();
        ieHashTbl_populateAll();
        for (KComp_List::Node* n = list->first(); n != nullptr; n = n->next) {
            auto* m = static_cast<s_mismatch*>(n->element);
            m->resolution = MISMATCH_RESOLUTION_INITIAL;
            m->selection = MISMATCH_SEL_LOCAL;
            mcf_applyMismatch(m);
        }
        ImportTerm();
        state.PauseTiming();
        undo_redoInProgressPrivate();
        dropUnit();
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
        state.ResumeTiming();
    }
    for (KComp_List::Node* n = list->first(); n != nullptr; n = n->next)
        ++byResolution[static_cast<const s_mismatch*>(n->element)->resolution % 7];
    state.counters["mismatches"] = static_cast<double>(list->count());
    state.counters["succeeded"] = static_cast<double>(byResolution[MISMATCH_RESOLUTION_SUCCEEDED]);
    state.counters["implicit"] = static_cast<double>(byResolution[MISMATCH_RESOLUTION_IMPLICIT]);
    state.counters["failed"] = static_cast<double>(byResolution[MISMATCH_RESOLUTION_FAILED]);
    state.counters["not_attempted"] = static_cast<double>(byResolution[MISMATCH_RESOLUTION_NOT_ATTEMPTED]);
    state.counters["not_implemented"] = static_cast<double>(byResolution[MISMATCH_RESOLUTION_NOT_IMPLEMENTED]);
    KComp_Delete(ctx);
}
BENCHMARK(BM_ApplyMismatches)->ArgName("factor")->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

// The whole list's apply in its phases: the connections' pre-steps, the
// cloud made by the connect engine, every mismatch, the post-step; in one
// unit that is backed out outside the timing.
void BM_ApplyList(benchmark::State& state)
{
    const Sides& s = sides(state.range(0));
    KComp_List* list = nullptr;
    KComp_Report* ctx = mismatchList(s.oldFolder, s.newFolder, &list);
    int64_t connects = 0;
    for (KComp_List::Node* n = list->first(); n != nullptr; n = n->next)
        connects += std::string(static_cast<s_mismatch*>(n->element)->table) == "CONNECT" ? 1 : 0;
    for (auto _ : state) {
        state.PauseTiming();
        dropUnit();
        undo_startFunctionUOW(__FILE_NAME__, __LINE__);
        for (KComp_List::Node* n = list->first(); n != nullptr; n = n->next) {
            auto* m = static_cast<s_mismatch*>(n->element);
            m->resolution = MISMATCH_RESOLUTION_INITIAL;
            m->selection = MISMATCH_SEL_LOCAL;
        }
        state.ResumeTiming();
        setInMcfMismatchResolution(1);
        ImportInit();
        ieHashTbl_populateAll();
        mcf_applyList(list);
        ImportTerm();
        setInMcfMismatchResolution(0);
        state.PauseTiming();
        undo_redoInProgressPrivate();
        dropUnit();
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
        state.ResumeTiming();
    }
    state.counters["mismatches"] = static_cast<double>(list->count());
    state.counters["connect_mismatches"] = static_cast<double>(connects);
    KComp_Delete(ctx);
}
BENCHMARK(BM_ApplyList)->ArgName("factor")->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

// The resolution list open over the records of the mismatch list against
// the copy with 1% of its lines changed, `measure` run inside it.
template <class Measure> void inResolutionList(benchmark::State& state, Measure measure)
{
    const Sides& s = sides(state.range(0));
    KComp_List* list = nullptr;
    KComp_Report* ctx = mismatchList(s.oldFolder, s.newFolder, &list);
    OCL records = ocl_new(256);
    for (KComp_List::Node* n = list->first(); n != nullptr; n = n->next)
        records = ocl_add(records, reinterpret_cast<intptr_t>(n->element));
    ObjectListCatalogue::find("MCF");
    MCFExpandableListView::registerClass();
    MCFListDialog dialog;
    kwbtest::ScriptedUser user;
    user.answerDialog(MCFLIST_DIALOG, [&](kwbtest::Dialog& d) {
        measure(dialog);
        state.counters["records"] = static_cast<double>(ocl_size(records));
        state.counters["rows"] = static_cast<double>(dialog.getListView()->getItemCount());
        d.click(MCFLIST_IDC_CANCEL);
    });
    const std::string master = s.oldFolder + "/MASTER.KWB";
    dialog.run(nullptr, RecordType::find("MCF"), "Physical Mismatch Resolution", records, master.c_str(), "LOCAL.KWB",
               list);
    ocl_del(records);
    KComp_Delete(ctx);
}

void BM_ResolutionListFill(benchmark::State& state)
{
    inResolutionList(state, [&](MCFListDialog& dialog) {
        for (auto _ : state)
            dialog.fillList(false, McfPreselect::master);
    });
}
BENCHMARK(BM_ResolutionListFill)->ArgName("factor")->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

// Clicks on the local and the master cell of the shown row with the
// largest ring, in turn (against the 1% copy the shown connections are
// rings of their own; the larger rings are of records that cannot be
// resolved, which the list hides).
void BM_ResolutionListRingClick(benchmark::State& state)
{
    inResolutionList(state, [&](MCFListDialog& dialog) {
        ListView* view = dialog.getListView();
        int row = -1;
        int64_t ring = 0;
        for (int r = 0; r < view->getItemCount(); ++r) {
            const auto* m = reinterpret_cast<const s_mismatch*>(view->getItemData(r));
            if (m->next == nullptr)
                continue;
            int64_t members = 1;
            for (const s_mismatch* at = m->next; at != m && members < 1000000; at = at->next)
                ++members;
            if (members > ring) {
                ring = members;
                row = r;
            }
        }
        state.counters["ring"] = static_cast<double>(ring);
        if (row < 0) {
            state.SkipWithError("no ring among the rows");
            return;
        }
        view->setTopIndex(row);
        const int y = (row - view->getTopIndex()) * view->getRowHeight() + view->getRowHeight() / 2;
        bool local = true;
        for (auto _ : state) {
            const int column = local ? MCFLIST_FIELD_LOCAL : MCFLIST_FIELD_MASTER;
            const int x = view->getColumnX(column) + view->getColumnPixelWidth(column) / 2;
            plat_userMouse(view->getListBox(), WM_LBUTTONDOWN, x, y, MK_LBUTTON);
            plat_userMouse(view->getListBox(), WM_LBUTTONUP, x, y, 0);
            local = !local;
        }
        // The last click's choice, as the row's record holds it.
        const auto* head = reinterpret_cast<const s_mismatch*>(view->getItemData(row));
        state.counters["local_chosen_last"] = (head->selection == MISMATCH_SEL_LOCAL) == !local ? 1 : 0;
    });
}
BENCHMARK(BM_ResolutionListRingClick)->ArgName("factor")->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

// The installation of a factor saved as a configuration file, and its copy
// with the changed tables of `sides` imported into it.
struct ConfigFiles {
    std::string folder;
    std::string original;
    std::string changed;
    int32_t importMessages = 0;
    ~ConfigFiles()
    {
        if (!folder.empty())
            fs::remove_all(folder);
    }
};

bool saveModel(const std::string& path)
{
    if (savehdr_get() == nullptr)
        savehdr_initNew();
    uint32_t bytes = 0;
    return rdwrt_saveFile(path.c_str(), FALSE, nullptr, nullptr, &bytes) != FALSE;
}

const ConfigFiles& configFiles(int64_t factor)
{
    static std::map<int64_t, std::unique_ptr<ConfigFiles>> made;
    // Once the main library had the store, no unit is in progress; the
    // builder starts from the null unit it leaves.
    static bool handedOver = false;
    std::unique_ptr<ConfigFiles>& f = made[factor];
    if (!f) {
        if (handedOver)
            undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
        const Sides& s = sides(factor);
        // Built afresh, its lists outside the pools (the controllers
        // without a subsystem among them) made anew: the apply cases before
        // leave records there that their replayed units took.
        kwbbench::forgetInstallation();
        rdwrt_init();
        kwbbench::useInstallation(factor);
        f = std::make_unique<ConfigFiles>();
        f->folder = kwbbench::newFolder();
        f->original = f->folder + "/large.kwb";
        f->changed = f->folder + "/changed.kwb";
        saveModel(f->original);
        kwbbench::readTables(s.newFolder);
        int32_t unplaced = 0;
        import_physical(false, &unplaced);
        f->importMessages = ieErrMgr_count();
        kwbbench::endImport();
        saveModel(f->changed);
        // The store handed to the main library empty, as the program's is
        // before an open (its close then empties it again); the
        // installation is built anew when asked for again.
        savehdr_term();
        kwbbench::forgetInstallation();
        kwbtest::restartLargeInstallationPools(true);
        dropUnit();
        op_freePools();
        main_initConfig();
        handedOver = true;
    }
    return *f;
}

LRESULT CALLBACK dispatchingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && lParam == 0) {
        main_command(LOWORD(wParam));
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// The program's main window as the file commands need it: the logon record
// made, the main library started over the window with its menu bar, and
// the export's messages counted instead of shown.
HWND mainWindow()
{
    static HWND window = nullptr;
    if (window == nullptr) {
        // The logon record the file commands read, as a logon cancelled
        // before any window leaves it.
        static LogonData logon;
        login(nullptr, &logon);
        window = kwbtest::makeTestWindow("Main", dispatchingProc);
        SetMenu(window, kwbtest::makeMainMenuBar());
        main_Init(nullptr, window);
    }
    ieErrMgr_setExportSink(kwbbench::countExportMessage);
    setKWBMode(KWBMODE_STANDALONE);
    return window;
}

// Every table of the export but the three that no report reads.
void flagTables(CompareTableList& tables)
{
    for (CompareTableFlag& table : tables)
        table.exportFlag = table.name != "CUCHPID" && table.name != "DEVCU" && table.name != "DEVIMAGE" ? 1 : 0;
}

void BM_CompareRun(benchmark::State& state)
{
    HWND window = mainWindow();
    const ConfigFiles& files = configFiles(state.range(0));
    int64_t reportBytes = 0;
    for (auto _ : state) {
        CompareWorkArea work;
        CompareTableList tables;
        kwbcomp_initWorkArea(work, tables);
        flagTables(tables);
        work.newFile = files.changed;
        work.oldFile = files.original;
        if (kwbcomp_prepareFolders(work) != 0 || !kwbcomp_exportBoth(window, work, tables)) {
            state.SkipWithError("the files were not exported");
            break;
        }
        reportBytes = compareReports(everyReport(), work.oldFolder, work.newFolder);
        kwbcomp_cleanup(work, tables);
    }
    state.counters["file_bytes"] = static_cast<double>(fs::file_size(files.original));
    state.counters["report_bytes"] = static_cast<double>(reportBytes);
    state.counters["open_after"] = fMgmt_CFGFileIsOpen() ? 1 : 0;
}
BENCHMARK(BM_CompareRun)->ArgName("factor")->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ResolutionRun(benchmark::State& state)
{
    HWND window = mainWindow();
    const ConfigFiles& files = configFiles(state.range(0));
    const std::string master = files.folder + "/master.kwb";
    int64_t byResolution[7] = {};
    uint32_t mismatches = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::copy_file(files.original, master, fs::copy_options::overwrite_existing);
        state.ResumeTiming();
        KComp_Report* ctx = KComp_New(KCOMP_MODE_MISMATCHES);
        KComp_List* list = nullptr;
        std::string upko;
        if (mcf_compareWithMaster(ctx, &list, files.changed.c_str(), master.c_str(), upko) != 0) {
            state.SkipWithError("the files were not compared");
            KComp_Delete(ctx);
            break;
        }
        for (KComp_List::Node* n = list->first(); n != nullptr; n = n->next)
            static_cast<s_mismatch*>(n->element)->selection = MISMATCH_SEL_LOCAL;
        if (kwbcomp_cfgLoad(window, master, nullptr) == 0) {
            state.SkipWithError("the master was not opened");
            KComp_Delete(ctx);
            break;
        }
        uow_start(__FILE_NAME__, __LINE__);
        mcf_applyPass(list);
        KComp_RemoveInvalidTwilLinks();
        uow_end("MCF apply mismatches");
        kwbcomp_cfgClose(window, master);
        state.PauseTiming();
        mismatches = list->count();
        std::fill(std::begin(byResolution), std::end(byResolution), 0);
        for (KComp_List::Node* n = list->first(); n != nullptr; n = n->next)
            ++byResolution[static_cast<const s_mismatch*>(n->element)->resolution % 7];
        KComp_Delete(ctx);
        state.ResumeTiming();
    }
    state.counters["mismatches"] = static_cast<double>(mismatches);
    state.counters["succeeded"] = static_cast<double>(byResolution[MISMATCH_RESOLUTION_SUCCEEDED]);
    state.counters["implicit"] = static_cast<double>(byResolution[MISMATCH_RESOLUTION_IMPLICIT]);
    state.counters["failed"] = static_cast<double>(byResolution[MISMATCH_RESOLUTION_FAILED]);
    state.counters["not_attempted"] = static_cast<double>(byResolution[MISMATCH_RESOLUTION_NOT_ATTEMPTED]);
    state.counters["import_messages"] = static_cast<double>(files.importMessages);
}
BENCHMARK(BM_ResolutionRun)->ArgName("factor")->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

KWB_OBJS_BENCHMARK_MAIN()
