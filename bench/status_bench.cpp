// The diagram refresh of the device status over every device of the large
// installation at N and 4N (factor 1 and 4), made one of BASIC-mode
// processors with every device attached to the processor of its first
// control unit's first CHPID; the focus host is the image of the first
// processor. Against the fake host of the call seam, which answers the one
// request with an entry per device asked, at N and 4N; and against the HOM
// server stand-in through the real call layer at N. Per run: the time, the
// reach decisions computed (`HDev_imageAllSet` calls) and the bytes of the
// requests sent.
//
// Sensing all objects of the same installation across 8 systems (image k on
// processor k modulo the processors): against the fake host of the seam,
// which answers every asked object with a valid descriptor, at N and 4N;
// and against the HOM server stand-in through the real call layer,
// answering from its sense lines, at N. Per run: the time, the requests and the `HDev_imageAllSet` calls.
//
// The refresh of the diagram's live status over the same installation with
// every machine, path, director, controller and string shown, at N and 4N:
// in check mode (automatic refresh on, everything current, so every
// collector looks at every shown object and nobody is asked), and in mark
// mode (forced: every shown object stamped and gathered, and the fake host
// of the seam asked about the CHPIDs, switches and devices). Counted: the
// shown paths, directors and strings and the devices gathered.
//
// The remote-copy connection list rebuilt over 10^4 links between the
// installation's logical control units at N.
#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bench_sizes.h"
#include "di/cuint.h"
#include "di/devops.h"
#include "di/diagstat.h"
#include "di/find.h"
#include "di/hchpidattr.h"
#include "di/join2.h"
#include "di/newdel.h"
#include "di/sense.h"
#include "di/twilconn.h"
#include "hi/hihostcalls.h"
#include "hi/rhhrb.h"
#include "homstatus.h"
#include "installation.h"
#include "objs/op.h"
#include "objs/vla.h"
#include "standin_host.h"
#include "support/fake_host.h"
#include "support/host_session.h"
#include "support/objs_start.h"
#include "support/platform_root.h"
#include "support/status_query_records.h"
#include "support/system_images.h"

namespace {

using kwbbench::Installation;

const kwbtest::PlatformRoot* g_root = nullptr;

// Given to the processors in installation() and to the images in focusImage() and senseImages(),
// so that an image and its processor agree on the mode.
constexpr uint32_t kBasicMode = 1;
constexpr char kFocusAppl[] = "APPLF";

// Collects the pool anew on each call, so the refresh benchmarks take it once, ahead of their
// loops.
std::vector<tagHDEV*> devicesOf()
{
    std::vector<tagHDEV*> out;
    for (tagHEADER* record : op_recordsOf(TYPE_HDEV))
        out.push_back(reinterpret_cast<tagHDEV*>(record));
    return out;
}

// The installation of the factor, its devices attached once.
Installation& installation(int64_t factor)
{
    Installation& i = kwbbench::installation(factor);
    for (tagHEADER* record : op_recordsOf(TYPE_HPROC))
        reinterpret_cast<tagHPROC*>(record)->ulConfigMode = kBasicMode;
    for (tagHDEV* dev : devicesOf()) {
        // A device that already has a processor is left alone, so calling this again for an
        // installation already prepared adds no second attachment.
        if (dev->vlaHDevProcs != nullptr && vla_size(dev->vlaHDevProcs) > 0)
            continue;
        const auto* cu = reinterpret_cast<const tagHCU*>(vla_get(dev->vlaHCus, 0));
        if (cu->vlaHCuChpids == nullptr || vla_size(cu->vlaHCuChpids) == 0)
            continue;
        // The attachment follows the first control unit's first CHPID: its processor and its
        // channel subsystem become the device's. Devices whose control unit has no CHPID stay
        // unattached, and reachedNumbers leaves them out.
        const tagHCHPID* chpid = reinterpret_cast<const tagHCUCHPID*>(vla_get(cu->vlaHCuChpids, 0))->lpHChpid;
        i.host.devProc(dev, chpid->lpChpidProc, chpid->ulCssId);
    }
    return i;
}

// The first processor of the pool, so the installation must be built before this is called.
// focusImage and reachedNumbers both use it, which keeps the focus host and the set of reached
// devices in step.
const tagHPROC* focusProcessor()
{
    return reinterpret_cast<const tagHPROC*>(op_recordsOf(TYPE_HPROC).front());
}

// The registry of one image, the focus host, on the first processor.
std::unique_ptr<kwbtest::SystemImages> focusImage()
{
    kwbtest::ImageFacts facts;
    facts.system = "SYSF";
    facts.appl = kFocusAppl;
    facts.processor = focusProcessor()->szProcId;
    facts.mode = kBasicMode;
    // The registry comes first, because findSarnetAppl has to find the image in it. The caller
    // keeps the returned object for as long as the focus host is in use.
    auto images = std::make_unique<kwbtest::SystemImages>(std::vector<kwbtest::ImageFacts>{facts});
    OSystem::setFocusHost(OSystem::findSarnetAppl(kFocusAppl));
    return images;
}

// The numbers of the devices the focus host reaches, each once.
std::set<uint32_t> reachedNumbers(const std::vector<tagHDEV*>& devices)
{
    // A set, because a device may be attached to the processor more than once and several devices
    // may share a number; the host is given one entry per number.
    std::set<uint32_t> numbers;
    for (const tagHDEV* dev : devices)
        for (int32_t k = 0; dev->vlaHDevProcs != nullptr && k < vla_size(dev->vlaHDevProcs); ++k)
            if (reinterpret_cast<const tagHDEVPROC*>(vla_get(dev->vlaHDevProcs, k))->lpHProc == focusProcessor())
                numbers.insert(HDev_numberKey(dev));
    return numbers;
}

// Decisions and bytes are sums over all iterations and are divided by their count. The answered
// devices, those with wStatusState 0, are read once, as the last iteration left them.
void report(benchmark::State& state, const std::vector<tagHDEV*>& devices, size_t asked, int64_t decisions,
            int64_t bytes)
{
    const double runs = static_cast<double>(state.iterations());
    size_t answered = 0;
    for (const tagHDEV* dev : devices)
        answered += dev->wStatusState == 0 ? 1 : 0;
    state.counters["answered"] = static_cast<double>(answered);
    state.counters["devices"] = static_cast<double>(devices.size());
    state.counters["asked"] = static_cast<double>(asked);
    state.counters["imageAllSet"] = static_cast<double>(decisions) / runs;
    state.counters["requestBytes"] = static_cast<double>(bytes) / runs;
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(devices.size()));
}

void BM_DevSetRefreshSeam(benchmark::State& state)
{
    installation(state.range(0));
    std::vector<tagHDEV*> devices = devicesOf();
    kwbtest::FakeHost host;
    // The previous calls are kept and put back at the end, because host is a local object and must
    // not stay installed after this function returns.
    RHHostCalls* previous = rh_installHostCalls(&host);
    kwbtest::HostSession session;
    session.start(2, 7, 0x801);
    const auto images = focusImage();
    const std::set<uint32_t> reached = reachedNumbers(devices);
    std::vector<kwbtest::DeviceEntry> entries;
    for (uint32_t key : reached)
        entries.push_back({.key = key, .scpState = 1u << 26});
    // The answer is built once, ahead of the loop, so that composing it is not timed.
    const std::vector<uint8_t> record = kwbtest::iddqRecord(kFocusAppl, entries);
    int64_t decisions = 0, bytes = 0;
    for (auto _ : state) {
        // One reply is queued for the one request of a refresh. The request log is emptied so that
        // the byte count below covers this iteration alone.
        host.homReplies.push_back({{record}, 0});
        host.homRequests.clear();
        // The counter runs on through the process, so only the difference belongs to this refresh.
        const int64_t before = HDev_imageAllSetCalls();
        if (!HDevSet_refreshDiagramStatus(devices))
            state.SkipWithError("the refresh failed");
        decisions += HDev_imageAllSetCalls() - before;
        for (const std::vector<uint8_t>& request : host.homRequests)
            bytes += static_cast<int64_t>(request.size());
    }
    report(state, devices, reached.size(), decisions, bytes);
    kwbtest::HostSession::end();
    rh_installHostCalls(previous);
}

void BM_DevSetRefreshStandIn(benchmark::State& state)
{
    installation(state.range(0));
    std::vector<tagHDEV*> devices = devicesOf();
    const std::set<uint32_t> reached = reachedNumbers(devices);
    kwbtest::StandInHost stand;
    rh_installHostCalls(&hi_hostCalls());
    const auto images = focusImage();
    const std::string file = g_root->tempDir() + "/kwbhom_status_bench.txt";
    {
        // The inner scope closes the stream, so the whole table is on file before the server is
        // pointed at it.
        std::ofstream table(file);
        // The device number is the upper half of the key and is written in hex: key 0x1A000000
        // becomes 0x1a00.
        for (uint32_t key : reached)
            table << "device " << kFocusAppl << " 0x" << std::hex << (key >> 16) << " 0x4000000 0\n";
    }
    stand.server().settings().statusFile = file;
    int64_t decisions = 0, bytes = 0;
    for (auto _ : state) {
        // Emptied for each iteration, since the loop below adds up every request in the log.
        stand.server().clearLog();
        const int64_t before = HDev_imageAllSetCalls();
        if (!HDevSet_refreshDiagramStatus(devices))
            state.SkipWithError("the refresh failed");
        decisions += HDev_imageAllSetCalls() - before;
        for (const HomLoggedRequest& request : stand.server().requests())
            bytes += request.inputLength;
    }
    report(state, devices, reached.size(), decisions, bytes);
}

constexpr size_t kSenseSystems = 8;

std::vector<tagHPROC*> processorsOf()
{
    std::vector<tagHPROC*> out;
    for (tagHEADER* record : op_recordsOf(TYPE_HPROC))
        out.push_back(reinterpret_cast<tagHPROC*>(record));
    return out;
}

// The cast is unchecked, so Record must be the struct that belongs to the type passed with it.
template <class Record> std::vector<Record*> recordsOf(OBJTYPEID type)
{
    std::vector<Record*> out;
    for (tagHEADER* record : op_recordsOf(type))
        out.push_back(reinterpret_cast<Record*>(record));
    return out;
}

// An image sits either on a partition, which leads to its processor, or directly on a processor.
// An image with neither gives null. The image must be registered, since the result of
// findSarnetAppl is used at once.
const tagHPROC* processorOfImage(const std::string& appl)
{
    const tagHEADER* hpp = OSystem::findSarnetAppl(appl)->getHPP();
    if (hpp != nullptr && hpp->type == TYPE_HPART)
        return reinterpret_cast<const tagHPART*>(hpp)->lpHProc;
    return reinterpret_cast<const tagHPROC*>(hpp);
}

std::string applOf(size_t k)
{
    return "APPL" + std::to_string(k);
}

// The eight images, k on processor k modulo the processors.
std::unique_ptr<kwbtest::SystemImages> senseImages()
{
    const std::vector<tagHPROC*> procs = processorsOf();
    std::vector<kwbtest::ImageFacts> facts;
    for (size_t k = 0; k < kSenseSystems; ++k) {
        kwbtest::ImageFacts f;
        f.system = "SYS" + std::to_string(k);
        f.appl = applOf(k);
        // With three processors, images 0, 3 and 6 would share the first one. There must be at
        // least one processor.
        f.processor = procs[k % procs.size()]->szProcId;
        f.mode = kBasicMode;
        facts.push_back(f);
    }
    return std::make_unique<kwbtest::SystemImages>(facts);
}

// The ports are not listed separately; the answers supply them for each switch.
SenseObjects allObjects()
{
    SenseObjects objects;
    objects.processors = recordsOf<tagHPROC>(TYPE_HPROC);
    objects.chpids = recordsOf<tagHCHPID>(TYPE_HCHPID);
    objects.switches = recordsOf<tagHSWITCH>(TYPE_HSWITCH);
    objects.cus = recordsOf<tagHCU>(TYPE_HCU);
    objects.devices = recordsOf<tagHDEV>(TYPE_HDEV);
    return objects;
}

// The first byte is not zero, which is what reportSensing looks for in a device; bytes 4 to 29 are
// filled with the letter S and the others stay zero.
kwbtest::NodeBytes sensedDescriptor()
{
    kwbtest::NodeBytes d{};
    d[0] = 0xC0;
    std::memset(d.data() + 4, 'S', 26);
    return d;
}

// What the fake host answers a sensing request: every asked object, and
// every CHPID and port of the asked hosts, reported with a valid descriptor.
std::vector<std::vector<uint8_t>> seamAnswer(const std::vector<uint8_t>& request)
{
    const uint8_t* hrb = request.data() + IOBUF_HRB_OFFSET;
    // The object code in the request block selects the branch below, and with it the kind of
    // record sent back.
    const uint32_t object = le_get32(hrb + HRB_OBJ_CODE);
    std::vector<HomRecord> records;
    // Walks the input records by the length each one holds at offset 4, which includes its own
    // 8-byte head: a record of 24 bytes at offset at is followed by the next at at + 24. The loop
    // condition makes sure that the length can be read.
    for (size_t at = IOBUF_RECORDS_OFFSET; at + 8 <= request.size();) {
        const uint32_t length = le_get32(request.data() + at + 4);
        // A length under 8 could stop the walk from advancing, with 0 repeating forever, and one
        // past the end would copy bytes outside the request.
        if (length < 8 || at + length > request.size())
            break;
        records.emplace_back(request.begin() + static_cast<std::ptrdiff_t>(at),
                             request.begin() + static_cast<std::ptrdiff_t>(at + length));
        at += length;
    }
    const kwbtest::NodeBytes d = sensedDescriptor();
    // Switches are asked for by device number, so a switch request's list is read in the same way
    // as a device request's.
    const HomQueryLists lists = homQueryLists(object == HRB_SWITCH ? HRB_DEV : object, records);
    // The switch, port and device answers are made in the name of the first host asked; without a
    // scope the name is empty.
    const std::string appl = lists.scope.empty() ? "" : lists.scope[0];
    std::vector<std::vector<uint8_t>> out;
    if (object == HRB_SCOPE_OBJ) {
        // The record holds four entries.
        std::vector<kwbtest::EntityEntry> entries;
        // Names APPL0 to APPL3, each one reporting itself.
        for (size_t k = 0; k < 4; ++k) {
            kwbtest::EntityEntry e;
            e.image.appl = applOf(k);
            e.image.descriptor = d;
            e.reporter = e.image.appl;
            entries.push_back(e);
        }
        out.push_back(kwbtest::ihqRecord("PLEX1", "SYS0", entries));
    } else if (object == HRB_CHPID) {
        // One record per host asked. Hosts on the same processor get the same CHPIDs, and only
        // those of channel subsystem 0 are reported.
        for (const std::string& host : lists.scope) {
            const tagHPROC* proc = processorOfImage(host);
            std::vector<kwbtest::ChpidEntry> entries;
            for (const tagHCHPID* chpid : recordsOf<tagHCHPID>(TYPE_HCHPID))
                if (chpid->lpChpidProc == proc && chpid->ulCssId == 0)
                    entries.push_back({.chpid = chpid->ulChpid, .physicalData = d, .physicalPathTo = d});
            out.push_back(kwbtest::ichqRecord(host, entries));
        }
    } else if (object == HRB_SWITCH) {
        std::vector<kwbtest::SwitchEntry> entries;
        for (const uint32_t key : lists.objects)
            entries.push_back({.key = key, .physicalData = d});
        out.push_back(kwbtest::iseqRecord(appl, entries));
    } else if (object == HRB_PORT) {
        // A port request names its switch in the object path of the request block, not in the list
        // of objects. If sense_findSwitch finds no such switch, the record goes out without
        // entries.
        const uint32_t key = le_get32(hrb + HRB_OBJ_PATH + HRB_PATH_NR);
        std::vector<kwbtest::PortEntry> entries;
        if (const tagHSWITCH* hswitch = sense_findSwitch(key, appl))
            for (int32_t i = 0; i < vla_size(hswitch->vlaHPorts); ++i) {
                const auto* port = reinterpret_cast<const tagHPORT*>(vla_get(hswitch->vlaHPorts, i));
                // The port number serves as the address too.
                entries.push_back({.port = port->ulPortNum,
                                   .address = port->ulPortNum,
                                   .name = "SENSED",
                                   .physicalData = d,
                                   .physicalPathTo = d});
            }
        out.push_back(kwbtest::isiqRecord(appl, key, entries));
    } else if (object == HRB_PCU) {
        // This record is filled by hand: a head of 32 bytes, then 192 bytes per control unit, with
        // the number at the start of the entry and the descriptor 32 bytes into it. Entry 2 thus
        // starts at 32 + 384 = 416 and its descriptor at 448.
        std::vector<uint8_t> r = kwbtest::queryRecord("ICUQ", "", 192, lists.objects.size(), -1);
        for (size_t k = 0; k < lists.objects.size(); ++k) {
            le_put32(r.data() + 32 + 192 * k, lists.objects[k]);
            std::memcpy(r.data() + 32 + 192 * k + 32, d.data(), d.size());
        }
        out.push_back(r);
    } else if (object == HRB_DEV) {
        std::vector<kwbtest::DeviceEntry> entries;
        for (const uint32_t key : lists.objects)
            entries.push_back({.key = key, .volser = "VOL001", .physicalData = d});
        out.push_back(kwbtest::iddqRecord(appl, entries));
    }
    // An object code that matches none of the branches gives an empty answer.
    return out;
}

// Requests and decisions are averages per iteration. The sensed devices are counted once, from the
// descriptors left by the last iteration.
void reportSensing(benchmark::State& state, const SenseObjects& objects, int total, int64_t requests, int64_t decisions)
{
    const double runs = static_cast<double>(state.iterations());
    size_t sensedDevices = 0;
    for (const tagHDEV* dev : objects.devices)
        sensedDevices += dev->abNodeDescriptor[0] != 0 ? 1 : 0;
    state.counters["objects"] = total;
    state.counters["sensedDevices"] = static_cast<double>(sensedDevices);
    state.counters["requests"] = static_cast<double>(requests) / runs;
    state.counters["imageAllSet"] = static_cast<double>(decisions) / runs;
    state.SetItemsProcessed(state.iterations() * total);
}

void BM_SenseAllSeam(benchmark::State& state)
{
    installation(state.range(0));
    kwbtest::FakeHost host;
    // Put back at the end, as host lives only as long as this function.
    RHHostCalls* previous = rh_installHostCalls(&host);
    kwbtest::HostSession session;
    session.start(2, 7, 0x801);
    const auto images = senseImages();
    const SenseObjects objects = allObjects();
    // The number and content of the requests are not known beforehand, so each reply is made and
    // queued when its call arrives, from the request logged last. The rfind test accepts only
    // calls whose text begins with that name. All this happens within sense_objects, so the time
    // measured includes composing the answers.
    host.onCall = [&host](const std::string& call) {
        if (call.rfind("rhCallHOMWithOutput(", 0) == 0 && !host.homRequests.empty())
            host.homReplies.push_back({seamAnswer(host.homRequests.back()), 0});
    };
    int total = 0;
    int64_t requests = 0, decisions = 0;
    for (auto _ : state) {
        // Drops what the iteration before had sensed, so each one starts from the same state and
        // the final device count reflects one run.
        sense_clear();
        host.homRequests.clear();
        const int64_t before = HDev_imageAllSetCalls();
        if (sense_objects(nullptr, objects, &total) != 1)
            state.SkipWithError("the run failed");
        decisions += HDev_imageAllSetCalls() - before;
        requests += static_cast<int64_t>(host.homRequests.size());
    }
    reportSensing(state, objects, total, requests, decisions);
    // Removed first, so that a call made while the session ends is not answered as a sensing
    // request.
    host.onCall = nullptr;
    kwbtest::HostSession::end();
    rh_installHostCalls(previous);
}

// The stand-in's sense lines: every object of the installation reported to
// every system (the control units to the first alone).
std::string senseTable()
{
    // The descriptor as 64 hex digits, 32 bytes: the same first byte as in sensedDescriptor, then
    // 26 filled bytes from byte 4 on and two zero bytes.
    const std::string d = "C0000000" + std::string(52, '5') + "0000";
    std::string lines;
    for (size_t k = 0; k < kSenseSystems; ++k) {
        const std::string appl = applOf(k);
        // The processor decides which CHPIDs and switches this system reports, so the images must
        // be registered before the table is made.
        const tagHPROC* proc = processorOfImage(appl);
        lines += "sense " + appl + " processor P " + d + "\n";
        for (const tagHCHPID* chpid : recordsOf<tagHCHPID>(TYPE_HCHPID))
            if (chpid->lpChpidProc == proc && chpid->ulCssId == 0)
                lines += "sense " + appl + " chpid " + std::to_string(chpid->ulChpid) + " " + d + " " + d + "\n";
        // A system reports a switch only if its processor has a device for it. That device's
        // number names the switch, and its ports are written as number/port.
        for (const tagHSWITCH* hswitch : recordsOf<tagHSWITCH>(TYPE_HSWITCH))
            if (const tagHDEV* device = HSwitch_findHDevForImage(hswitch, proc)) {
                // Decimal, as are the other numbers in the sense lines: id 0x1A000000 is written
                // as 6656.
                const std::string key = std::to_string(device->ulDevId >> 16);
                lines += "sense " + appl + " switch " + key + " " + d + "\n";
                for (int32_t i = 0; i < vla_size(hswitch->vlaHPorts); ++i) {
                    const auto* port = reinterpret_cast<const tagHPORT*>(vla_get(hswitch->vlaHPorts, i));
                    lines += "sense " + appl + " port " + key + "/" + std::to_string(port->ulPortNum) + " " + d + " " +
                             d + " SENSED\n";
                }
            }
        // Each device gets a line for every system, eight in all, whether or not the system's
        // processor reaches it, so these lines grow with devices times systems.
        for (const tagHDEV* dev : recordsOf<tagHDEV>(TYPE_HDEV))
            lines += "sense " + appl + " device " + std::to_string(dev->ulDevId >> 16) + " " + d + " VOL001\n";
    }
    for (const tagHCU* cu : recordsOf<tagHCU>(TYPE_HCU))
        lines += "sense " + applOf(0) + " cu " + std::to_string(cu->ulCuNumber) + " " + d + "\n";
    return lines;
}

// Through the real call layer against the stand-in in-process, answering
// from its sense lines.
void BM_SenseAllStandIn(benchmark::State& state)
{
    installation(state.range(0));
    kwbtest::StandInHost stand;
    rh_installHostCalls(&hi_hostCalls());
    const auto images = senseImages();
    const std::string file = g_root->tempDir() + "/kwbhom_sense_bench.txt";
    // Written only after senseImages, because senseTable looks up each system's processor through
    // the registered images.
    kwbtest::PlatformRoot::writeFile(file, senseTable());
    stand.server().settings().statusFile = file;
    // The pointers are gathered once, ahead of the loop, and the same set is sensed in every
    // iteration.
    const SenseObjects objects = allObjects();
    int total = 0;
    int64_t requests = 0, decisions = 0;
    for (auto _ : state) {
        // Both are emptied for each iteration: the sensed data so that the work is repeated in
        // full, the log so that its size is the number of requests of this run.
        sense_clear();
        stand.server().clearLog();
        const int64_t before = HDev_imageAllSetCalls();
        if (sense_objects(nullptr, objects, &total) != 1)
            state.SkipWithError("the run failed");
        decisions += HDev_imageAllSetCalls() - before;
        requests += static_cast<int64_t>(stand.server().requests().size());
    }
    reportSensing(state, objects, total, requests, decisions);
}

// Every machine, path, director, controller and string shown, every
// CHPID, switch and string stamped with the current token; the shown
// paths, directors and strings.
struct Shown {
    int64_t paths = 0, directors = 0, strings = 0;
};

// A record counts as shown once its place has a rectangle that is not empty; here all get the same
// 10 by 10 one. Returns how many records there were.
template <class Record> int64_t showAll(OBJTYPEID type)
{
    int64_t count = 0;
    for (Record* record : recordsOf<Record>(type)) {
        record->place.rc = RECT{0, 0, 10, 10};
        ++count;
    }
    return count;
}

// The stamp is the token of this moment. Once the token moves on, these records no longer count as
// current, so a benchmark that needs them current has to stamp them again.
template <class Record> void stampAll(OBJTYPEID type)
{
    for (Record* record : recordsOf<Record>(type))
        record->lStatusToken = diagramStatus_getToken();
}

// Leaves two things behind in the records: rectangles, which make the collectors look at them, and
// stamps, which make their status current. Machines and controllers are shown but not counted.
Shown showEverything()
{
    Shown shown;
    showAll<tagMACHINE>(TYPE_MACHINE);
    showAll<tagCONTROLLER>(TYPE_CONTROLLER);
    shown.paths = showAll<tagPATH>(TYPE_PATH);
    shown.directors = showAll<tagDIR>(TYPE_DIR);
    shown.strings = showAll<tagHOS>(TYPE_HOS);
    stampAll<tagHCHPID>(TYPE_HCHPID);
    stampAll<tagHSWITCH>(TYPE_HSWITCH);
    stampAll<tagHOS>(TYPE_HOS);
    return shown;
}

void reportShown(benchmark::State& state, const Shown& shown)
{
    state.counters["paths"] = static_cast<double>(shown.paths);
    state.counters["directors"] = static_cast<double>(shown.directors);
    state.counters["strings"] = static_cast<double>(shown.strings);
    state.counters["devices"] = static_cast<double>(devicesOf().size());
}

void BM_DiagramRefreshCheck(benchmark::State& state)
{
    installation(state.range(0));
    const Shown shown = showEverything();
    const auto images = focusImage();
    // The setting outlasts this function, so it is switched off again at the end, before the next
    // benchmark runs.
    diagramStatus_setAutoRefresh(true);
    // Read after the stamping. A refresh that asks the host moves the token, so finding it
    // unchanged after the loop shows that every iteration only checked.
    const int32_t token = diagramStatus_getToken();
    for (auto _ : state)
        diagramStatus_refresh(false);
    if (diagramStatus_getToken() != token)
        state.SkipWithError("the shown status was not current");
    reportShown(state, shown);
    diagramStatus_setAutoRefresh(false);
}

void BM_DiagramRefreshMark(benchmark::State& state)
{
    installation(state.range(0));
    const Shown shown = showEverything();
    kwbtest::FakeHost host;
    RHHostCalls* previous = rh_installHostCalls(&host);
    kwbtest::HostSession session;
    session.start(2, 7, 0x801);
    const auto images = focusImage();
    // The three answers have no entries, so the time goes into stamping, gathering and asking
    // rather than into storing the status of single objects.
    const std::vector<uint8_t> chpids = kwbtest::ichqRecord(kFocusAppl, {});
    const std::vector<uint8_t> switches = kwbtest::iseqRecord(kFocusAppl, {});
    const std::vector<uint8_t> devices = kwbtest::iddqRecord(kFocusAppl, {});
    for (auto _ : state) {
        // Starts each iteration with exactly three replies, in the order in which they are to be
        // used: CHPIDs, switches, devices. A reply left over from a failed iteration would
        // otherwise shift the following ones.
        host.homReplies.clear();
        for (const std::vector<uint8_t>* record : {&chpids, &switches, &devices})
            host.homReplies.push_back({{*record}, 0});
        // Read inside the loop, since each forced refresh that succeeds raises the token by one;
        // any other value marks the run as failed.
        const int32_t token = diagramStatus_getToken();
        diagramStatus_refresh(true);
        if (diagramStatus_getToken() != token + 1)
            state.SkipWithError("a set refresh failed");
    }
    reportShown(state, shown);
    kwbtest::HostSession::end();
    rh_installHostCalls(previous);
}

constexpr int32_t kTwilLinks = 10000;

// 10^4 remote-copy links, each from the first CU interface of a CU's
// segment to another CU, spread over the pairs of the first 64 CUs.
void makeRemoteCopyLinks()
{
    std::vector<tagHCU*> cus;
    for (tagHCU* hcu : recordsOf<tagHCU>(TYPE_HCU)) {
        const tagCTRLUNIT* unit = hcu->lpCtrlunit;
        const tagSEGMENT* segment = unit != nullptr ? unit->lpCtrlunitSegment : nullptr;
        // The loop that makes the links follows this same chain from unit to segment to adapter to
        // interface without checking it, so only control units that have all of it are taken.
        if (segment != nullptr && segment->vlaCAs != nullptr && vla_size(segment->vlaCAs) > 0 &&
            vla_size(reinterpret_cast<const tagCA*>(vla_get(segment->vlaCAs, 0))->vlaCuInts) > 0)
            cus.push_back(hcu);
        if (cus.size() == 64)
            break;
    }
    // Needs two control units at least; with fewer, no link is made.
    for (int32_t k = 0; k < kTwilLinks && cus.size() > 1; ++k) {
        tagHCU* source = cus[static_cast<size_t>(k) % cus.size()];
        // With 64 control units, k = 0 links 0 to 1, k = 1 links 1 to 8 and k = 10 links 10 to 7.
        // No unit is linked to itself then, because 7k + 1 and k always differ by an odd number.
        // The pattern repeats every 64 links, so each source keeps one target and gets 156 or 157
        // links.
        tagHCU* target = cus[static_cast<size_t>(k * 7 + 1) % cus.size()];
        const auto* ca = reinterpret_cast<const tagCA*>(vla_get(source->lpCtrlunit->lpCtrlunitSegment->vlaCAs, 0));
        tagCUINTCU* link = cuIntCu_create(reinterpret_cast<tagCUINT*>(vla_get(ca->vlaCuInts, 0)), target->lpCtrlunit);
        cuIntCu_joinToSourceCu(link, source->lpCtrlunit);
        // The low byte of k becomes the DLA and the next byte the CUADD: k = 1000 (0x3E8) gives
        // 0xE8 and 3. The pair is different for every link, so links between the same two control
        // units can be told apart.
        cuIntCu_setDLA(link, k & 0xFF);
        cuIntCu_setCUADD(link, (k >> 8) & 0xFF);
    }
}

void BM_TwilListRefresh(benchmark::State& state)
{
    installation(state.range(0));
    // The library may call this function several times for one measurement; the links stay in the
    // installation, so they are made only the first time.
    if (op_recordsOf(TYPE_CUINTCU).empty())
        makeRemoteCopyLinks();
    TWILConnectionList* list = TWILConnectionList::getInstance();
    for (auto _ : state)
        list->refresh();
    // Counted once, after the last refresh. The sum is the number of links that the list holds
    // over all its connections, and it is also the item count per iteration.
    int64_t links = 0;
    for (int32_t i = 0; i < list->size(); ++i)
        links += static_cast<int64_t>(list->at(i)->getLinks().size());
    state.counters["connections"] = static_cast<double>(list->size());
    state.counters["links"] = static_cast<double>(links);
    state.SetItemsProcessed(state.iterations() * links);
    // Both lists are single instances that would outlive this function; deleting them makes the
    // next call start with new ones.
    TWILConnectionList::deleteInstance();
    LCUInfoList::deleteInstance();
}

} // namespace

int main(int argc, char** argv)
{
    kwbtest::PlatformRoot root;
    g_root = &root;
    kwbtest::startObjs();
    // Gives the process a current token before the first benchmark stamps records with it.
    diagramStatus_newToken();
    // By size first, so that each installation is built once.
    for (int64_t factor : bench_sizes({1, 4})) {
        benchmark::RegisterBenchmark("BM_DevSetRefreshSeam", BM_DevSetRefreshSeam)
            ->Arg(factor)
            ->Unit(benchmark::kMillisecond);
        if (factor == 1)
            benchmark::RegisterBenchmark("BM_DevSetRefreshStandIn", BM_DevSetRefreshStandIn)
                ->Arg(factor)
                ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_SenseAllSeam", BM_SenseAllSeam)->Arg(factor)->Unit(benchmark::kMillisecond);
        if (factor == 1)
            benchmark::RegisterBenchmark("BM_SenseAllStandIn", BM_SenseAllStandIn)
                ->Arg(factor)
                ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_DiagramRefreshCheck", BM_DiagramRefreshCheck)
            ->Arg(factor)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_DiagramRefreshMark", BM_DiagramRefreshMark)
            ->Arg(factor)
            ->Unit(benchmark::kMillisecond);
        if (factor == 1)
            benchmark::RegisterBenchmark("BM_TwilListRefresh", BM_TwilListRefresh)
                ->Arg(factor)
                ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
