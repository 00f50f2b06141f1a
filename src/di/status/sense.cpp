#include "di/sense.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "di/connect.h"
#include "di/find.h"
#include "di/gen.h"
#include "di/hos.h"
#include "di/nodedesc.h"
#include "di/objname.h"
#include "di/osystem.h"
#include "hi/hchpid.h"
#include "hi/hifind.h"
#include "hi/homcall.h"
#include "hi/hpart.h"
#include "hi/hproc.h"
#include "hi/rhhrb.h"
#include "objs/lebytes.h"
#include "objs/ocl.h"
#include "objs/vla.h"
#include "relset.h"

#include "statusquery.h"

namespace {

constexpr char kSenseUnexpectedOutput[] = "KWB received unexpected output from NLT host.";
constexpr char kThisSystem[] = "THIS-SYS";
constexpr char kNoSkeldaHosts[] = "There are no Skelda hosts available in this clowder.";
constexpr uint32_t APPL_LEN = 8;

// The fields of the reply records that sensing reads.
enum : uint32_t {
    SENSE_IHQ_COUNT = 12,
    SENSE_IHQ_ENTRIES = 64,
    SENSE_IHQ_ENTRY = 144,
    SENSE_IHQ_E_APPL = 0,
    SENSE_IHQ_E_DESCRIPTOR = 32,
    SENSE_ICHQ_COUNT = 8,
    SENSE_ICHQ_APPL = 16,
    SENSE_ICHQ_ENTRIES = 32,
    SENSE_ICHQ_ENTRY = 144,
    SENSE_ICHQ_E_CHPID = 0,
    SENSE_ICHQ_E_PHYSICAL = 32,
    SENSE_ICHQ_E_PATH_TO = 64,
    SENSE_ISEQ_COUNT = 8,
    SENSE_ISEQ_APPL = 16,
    SENSE_ISEQ_ENTRIES = 32,
    SENSE_ISEQ_ENTRY = 192,
    SENSE_ISEQ_E_KEY = 0,
    SENSE_ISEQ_E_DESCRIPTOR = 64,
    SENSE_ISIQ_COUNT = 8,
    SENSE_ISIQ_APPL = 16,
    SENSE_ISIQ_SWITCH_DEVICE = 24,
    SENSE_ISIQ_ENTRIES = 32,
    SENSE_ISIQ_ENTRY = 160,
    SENSE_ISIQ_E_ADDRESS = 4,
    SENSE_ISIQ_E_NAME = 24,
    SENSE_ISIQ_E_PHYSICAL = 80,
    SENSE_ISIQ_E_PATH_TO = 112,
    SENSE_IDDQ_COUNT = 8,
    SENSE_IDDQ_ENTRIES = 32,
    SENSE_IDDQ_ENTRY = 96,
    SENSE_IDDQ_E_KEY = 0,
    SENSE_IDDQ_E_DESCRIPTOR = 8,
    SENSE_IDDQ_E_VOLSER = 40,
    SENSE_IDDQ_E_GROUP = 48,
    SENSE_ICUQ_COUNT = 8,
    SENSE_ICUQ_ENTRIES = 32,
    SENSE_ICUQ_ENTRY = 192,
    SENSE_ICUQ_E_CU = 0,
    SENSE_ICUQ_E_DESCRIPTOR = 32,
};

template <class Record> void zero(Record& field)
{
    std::memset(&field, 0, sizeof field);
}

template <class Record> void clearAll(OBJTYPEID type, void (*clear)(Record*))
{
    std::vector<tagHEADER*> objects;
    getAllObjectsOfType(type, objects);
    for (tagHEADER* object : objects)
        clear(reinterpret_cast<Record*>(object));
}

// The processor an image's entries are bound to: the host processor itself
// or its partition's.
tagHPROC* processorOf(const std::string& applName)
{
    const OSystem* system = OSystem::findSarnetAppl(applName);
    if (system == nullptr)
        return nullptr;
    return const_cast<tagHPROC*>(statusQuery_processorOfImage(system->getHPP()));
}

// The channel paths of the image that answered an "ICHQ" record.
tagHCP* holderOf(const std::string& applName)
{
    const OSystem* system = OSystem::findSarnetAppl(applName);
    tagHEADER* hpp = system != nullptr ? system->getHPP() : nullptr;
    if (hpp == nullptr)
        throw StatusQueryWarning{"Unexpected Sarnet appl " + applName + " returned from HOM"};
    if (hpp->type == TYPE_HPART)
        return HPart_getHCP(reinterpret_cast<tagHPART*>(hpp));
    return HProc_getHCP(reinterpret_cast<tagHPROC*>(hpp), 0);
}

// The application names of every Skelda system, in registry order.
std::vector<std::string> allSkeldaHosts()
{
    std::vector<std::string> hosts;
    for (const OSystem* system : OSystem::getSkeldaSystems())
        hosts.push_back(system->applName);
    if (hosts.empty())
        throw StatusQueryWarning{kNoSkeldaHosts};
    return hosts;
}

// The key of the switch device a port query asks about, in the request's
// object path.
constexpr uint32_t PORTQ_PATH_DEVICE = HRB_OBJ_PATH + HRB_PATH_CODE;
constexpr uint32_t PORTQ_PATH_DEVICE_KEY = HRB_OBJ_PATH + HRB_PATH_NR;
constexpr uint32_t PORTQ_PATH_HOST = HRB_OBJ_PATH + HRB_ENTRY_SIZE + HRB_PATH_CODE;
constexpr uint32_t DEVICE_NUMBER_BITS = 0xFFFF0000u;
constexpr uint32_t PORT_NAME_LEN = 24;

std::string switchLine(const char* what, const tagHSWITCH* hswitch)
{
    char text[96];
    std::snprintf(text, sizeof text, "%s sensed port information for switch %2.2X...", what, hswitch->ulSwitchNum);
    return text;
}

// The requested objects once each, in their order, nulls left out.
template <class Record> std::vector<Record*> distinct(const std::vector<Record*>& objects)
{
    std::vector<Record*> out;
    std::set<const Record*> seen;
    for (Record* object : objects)
        if (object != nullptr && seen.insert(object).second)
            out.push_back(object);
    return out;
}

template <class Record> bool take(std::vector<Record*>& objects, const Record* object)
{
    const auto at = std::find(objects.begin(), objects.end(), object);
    if (at == objects.end())
        return false;
    objects.erase(at);
    return true;
}

void clearPorts(const tagHSWITCH* hswitch)
{
    for (int32_t i = 0, n = vla_size(hswitch->vlaHPorts); i < n; ++i) {
        auto* port = reinterpret_cast<tagHPORT*>(vla_get(hswitch->vlaHPorts, i));
        zero(port->abNodeDescriptor);
        zero(port->abAttachedNodeDescriptor);
        zero(port->szSensedName);
    }
}

void takePortEntry(tagHSWITCH* hswitch, const BoundedReader& e)
{
    uint32_t address = 0;
    statusQuery_need(e.u32(SENSE_ISIQ_E_ADDRESS, &address));
    tagHPORT* port = HPort_find(hswitch, address);
    // An address the switch does not have is skipped.
    if (port == nullptr)
        return;
    std::string name;
    statusQuery_need(e.text(SENSE_ISIQ_E_NAME, PORT_NAME_LEN, &name));
    statusQuery_need(e.bytes(SENSE_ISIQ_E_PHYSICAL, port->abNodeDescriptor, sizeof port->abNodeDescriptor));
    statusQuery_need(
        e.bytes(SENSE_ISIQ_E_PATH_TO, port->abAttachedNodeDescriptor, sizeof port->abAttachedNodeDescriptor));
    std::memcpy(port->szSensedName, name.c_str(), name.size() + 1);
}

// The first answer for a pending switch fills its ports; later records for
// it are ignored.
void takePortRecord(const uint8_t* record, std::vector<tagHSWITCH*>& pending)
{
    const BoundedReader r = statusQuery_record(record);
    std::string appl;
    uint32_t key = 0;
    statusQuery_need(r.text(SENSE_ISIQ_APPL, APPL_LEN, &appl));
    statusQuery_need(r.u32(SENSE_ISIQ_SWITCH_DEVICE, &key));
    tagHSWITCH* hswitch = sense_findSwitch(key, appl);
    if (hswitch == nullptr || !take(pending, hswitch))
        return;
    const uint32_t count = statusQuery_count(record, SENSE_ISIQ_COUNT, SENSE_ISIQ_ENTRIES, SENSE_ISIQ_ENTRY);
    clearPorts(hswitch);
    for (uint32_t k = 0; k < count; ++k)
        takePortEntry(hswitch, statusQuery_entry(record, SENSE_ISIQ_ENTRIES, SENSE_ISIQ_ENTRY, k));
}

void sensePorts(const std::vector<tagHSWITCH*>& switches)
{
    const StatusQueryLine line("Retrieving sensed port information...");
    std::vector<tagHSWITCH*> pending = switches;
    for (const OSystem* system : OSystem::getSkeldaSystems()) {
        for (const uint32_t key : sense_switchDevices(pending, system->getHPP())) {
            tagHSWITCH* hswitch = sense_findSwitch(key, system->applName);
            // One request per switch: one answered already is not asked again.
            if (hswitch == nullptr || std::find(pending.begin(), pending.end(), hswitch) == pending.end())
                continue;
            const StatusQueryLine asking(switchLine("Retrieving", hswitch));
            ScopedQueryCall call(HRB_SCOPED_QUERY, HRB_PORT, "Query Interface Switch");
            call.setScope({system->applName});
            le_put32(call.getHRB() + PORTQ_PATH_DEVICE, HRB_DEV);
            le_put32(call.getHRB() + PORTQ_PATH_DEVICE_KEY, key);
            le_put32(call.getHRB() + PORTQ_PATH_HOST, HRB_SCOPE_OBJ);
            call.issueCall(0);
            const StatusQueryLine processing(switchLine("Processing", hswitch));
            for (const uint8_t* record : call.getOutputObjects("ISIQ"))
                takePortRecord(record, pending);
        }
    }
}

constexpr uint32_t VOLSER_LEN = 6;
// A node-element descriptor the device really sent.
constexpr uint8_t DESCRIPTOR_VALID = 0xC0;
// Devices of this group report their VOLSER only from a system that has
// the volume mounted.
constexpr uint32_t DEVICE_GROUP_DASD = 1;

using DevicesByKey = std::map<uint32_t, std::vector<tagHDEV*>>;

// The devices of `remaining` that the image reaches, by key: every device
// of a key takes the answer for it. Consecutive devices linked alike reach
// the same images.
std::vector<uint32_t> devicesReachedBy(const std::vector<tagHDEV*>& remaining, const tagHEADER* hpp,
                                       DevicesByKey& byKey)
{
    std::vector<uint32_t> keys;
    const tagHDEV* decided = nullptr;
    bool reached = false;
    for (tagHDEV* hdev : remaining) {
        if (decided == nullptr || !statusQuery_reachedAlike(hdev, decided)) {
            reached = statusQuery_deviceReachedBy(hdev, hpp);
            decided = hdev;
        }
        if (!reached)
            continue;
        std::vector<tagHDEV*>& same = byKey[hdev->ulDevId & DEVICE_NUMBER_BITS];
        if (same.empty())
            keys.push_back(hdev->ulDevId & DEVICE_NUMBER_BITS);
        same.push_back(hdev);
    }
    return keys;
}

// One entry of the system's "IDDQ": a valid descriptor is taken by every
// device of the key, which leaves `remaining` unless it is a volume still
// without its VOLSER.
void takeDeviceEntry(const BoundedReader& e, const DevicesByKey& byKey, std::vector<tagHDEV*>& remaining,
                     std::set<const tagHDEV*>& sensed)
{
    uint32_t key = 0;
    statusQuery_need(e.u32(SENSE_IDDQ_E_KEY, &key));
    const auto found = byKey.find(key);
    if (found == byKey.end())
        throw HI_RC_UNEXPECTED_OBJECT_ID;
    uint8_t descriptor[NODEDESC_SIZE];
    std::string volser;
    uint32_t group = 0;
    statusQuery_need(e.bytes(SENSE_IDDQ_E_DESCRIPTOR, descriptor, sizeof descriptor));
    statusQuery_need(e.text(SENSE_IDDQ_E_VOLSER, VOLSER_LEN, &volser));
    statusQuery_need(e.u32(SENSE_IDDQ_E_GROUP, &group));
    if ((descriptor[0] & DESCRIPTOR_VALID) != DESCRIPTOR_VALID)
        return;
    for (tagHDEV* hdev : found->second) {
        std::memcpy(hdev->abNodeDescriptor, descriptor, sizeof descriptor);
        std::memcpy(hdev->szVOLSER, volser.c_str(), volser.size() + 1);
        sensed.insert(hdev);
        if (group != DEVICE_GROUP_DASD || !volser.empty())
            take(remaining, hdev);
    }
}

std::string systemName(const tagHEADER* hpp)
{
    char name[64] = "";
    diGetSystemName(hpp, name, sizeof name, 0);
    return name;
}

} // namespace

tagHSWITCH* sense_findSwitch(uint32_t deviceKey, const std::string& applName)
{
    const OSystem* system = OSystem::findSarnetAppl(applName);
    const tagHEADER* hpp = system != nullptr ? system->getHPP() : nullptr;
    if (hpp == nullptr)
        return nullptr;
    RelTemp devices;
    hiHDev_findByDeviceNumber(deviceKey, devices.handle());
    for (int32_t i = 0, n = ocl_size(devices.get()); i < n; ++i) {
        const auto* hdev = reinterpret_cast<const tagHDEV*>(ocl_at(devices.get(), i));
        if (!statusQuery_deviceReachedBy(hdev, hpp))
            continue;
        // A device without its physical string has no switch to find.
        const tagHOS* hos = HDev_findHos(hdev);
        return hos != nullptr ? hos_findInternalHSwitch(hos) : nullptr;
    }
    return nullptr;
}

std::vector<uint32_t> sense_switchDevices(const std::vector<tagHSWITCH*>& switches, const tagHEADER* hpp)
{
    std::vector<uint32_t> keys;
    const tagHPROC* proc = statusQuery_processorOfImage(hpp);
    if (proc == nullptr)
        return keys;
    for (const tagHSWITCH* hswitch : switches)
        if (const tagHDEV* device = HSwitch_findHDevForImage(hswitch, proc))
            keys.push_back(device->ulDevId & DEVICE_NUMBER_BITS);
    return keys;
}

int sense_switches(const std::vector<tagHSWITCH*>& switches)
{
    const std::vector<tagHSWITCH*> requested = distinct(switches);
    std::vector<tagHSWITCH*> remaining = requested;
    for (const OSystem* system : OSystem::getSkeldaSystems()) {
        if (remaining.empty())
            break;
        const StatusQueryLine line("Retrieving sensed switch information...");
        const std::vector<uint32_t> keys = sense_switchDevices(remaining, system->getHPP());
        if (keys.empty())
            continue;
        ScopedQueryCall call(HRB_SCOPED_QUERY, HRB_SWITCH, "Query Entity Switch");
        call.setScope({system->applName});
        call.setObjects(HRB_DEV, keys);
        call.issueCall(0);
        const StatusQueryLine processing("Processing sensed switch information...");
        for (const uint8_t* record : call.getOutputObjects("ISEQ")) {
            std::string appl;
            statusQuery_need(statusQuery_record(record).text(SENSE_ISEQ_APPL, APPL_LEN, &appl));
            const uint32_t count = statusQuery_count(record, SENSE_ISEQ_COUNT, SENSE_ISEQ_ENTRIES, SENSE_ISEQ_ENTRY);
            for (uint32_t k = 0; k < count; ++k) {
                const BoundedReader e = statusQuery_entry(record, SENSE_ISEQ_ENTRIES, SENSE_ISEQ_ENTRY, k);
                uint32_t key = 0;
                statusQuery_need(e.u32(SENSE_ISEQ_E_KEY, &key));
                tagHSWITCH* hswitch = sense_findSwitch(key, appl);
                if (hswitch == nullptr)
                    continue;
                statusQuery_need(
                    e.bytes(SENSE_ISEQ_E_DESCRIPTOR, hswitch->abNodeDescriptor, sizeof hswitch->abNodeDescriptor));
                take(remaining, hswitch);
            }
        }
    }
    const int received = static_cast<int>(requested.size() - remaining.size());
    sensePorts(requested);
    return received;
}

int sense_devices(const std::vector<tagHDEV*>& devices)
{
    const StatusQueryLine line("Retrieving sensed device information...");
    const std::vector<OSystem*> systems = OSystem::getSkeldaSystems();
    if (systems.empty())
        throw StatusQueryWarning{kNoSkeldaHosts};
    std::vector<tagHDEV*> remaining = distinct(devices);
    std::set<const tagHDEV*> sensed;
    for (const OSystem* system : systems) {
        if (remaining.empty())
            break;
        const tagHEADER* hpp = system->getHPP();
        if (hpp == nullptr)
            continue;
        const StatusQueryLine asking("Retrieving sensed information for devices connected to " + systemName(hpp) +
                                     "...");
        DevicesByKey byKey;
        const std::vector<uint32_t> keys = devicesReachedBy(remaining, hpp, byKey);
        if (keys.empty())
            continue;
        ScopedQueryCall call(HRB_SCOPED_QUERY, HRB_DEV, "QED");
        call.setScope({system->applName});
        call.setObjects(HRB_DEV, keys);
        call.issueCall(0);
        const std::vector<const uint8_t*> records = call.getOutputObjects("IDDQ");
        if (records.empty())
            continue;
        if (records.size() > 1)
            throw HI_RC_UNEXPECTED_NUMOF_OBJECTS;
        const uint32_t count = statusQuery_count(records[0], SENSE_IDDQ_COUNT, SENSE_IDDQ_ENTRIES, SENSE_IDDQ_ENTRY);
        for (uint32_t k = 0; k < count; ++k)
            takeDeviceEntry(statusQuery_entry(records[0], SENSE_IDDQ_ENTRIES, SENSE_IDDQ_ENTRY, k), byKey, remaining,
                            sensed);
    }
    return static_cast<int>(sensed.size());
}

void sense_clear()
{
    clearAll<tagHPROC>(TYPE_HPROC, [](tagHPROC* p) { zero(p->abNodeDescriptor); });
    clearAll<tagHCHPID>(TYPE_HCHPID, [](tagHCHPID* c) {
        zero(c->abNodeDescriptor);
        zero(c->abAttachedNodeDescriptor);
    });
    clearAll<tagHSWITCH>(TYPE_HSWITCH, [](tagHSWITCH* s) { zero(s->abNodeDescriptor); });
    clearAll<tagHPORT>(TYPE_HPORT, [](tagHPORT* p) {
        zero(p->abNodeDescriptor);
        zero(p->abAttachedNodeDescriptor);
        zero(p->szSensedName);
    });
    clearAll<tagHCU>(TYPE_HCU, [](tagHCU* c) { zero(c->abNodeDescriptor); });
    clearAll<tagHDEV>(TYPE_HDEV, [](tagHDEV* d) {
        zero(d->abNodeDescriptor);
        zero(d->szVOLSER);
    });
}

int sense_processors(const std::vector<tagHPROC*>& processors)
{
    const StatusQueryLine line("Retrieving sensed processor information...");
    const std::set<const tagHPROC*> requested(processors.begin(), processors.end());
    ScopedQueryCall call(HRB_SCOPED_QUERY, HRB_SCOPE_OBJ, "Query Entity Host");
    call.setScope({kThisSystem});
    call.issueCall(0);
    const std::vector<const uint8_t*> records = call.getOutputObjects("IHQ ");
    if (records.size() != 1)
        gen_messageInfo(kSenseUnexpectedOutput);
    if (records.empty())
        return 0;
    const uint8_t* ihq = records.front();
    std::set<const tagHPROC*> noted;
    const uint32_t count = statusQuery_count(ihq, SENSE_IHQ_COUNT, SENSE_IHQ_ENTRIES, SENSE_IHQ_ENTRY);
    for (uint32_t k = 0; k < count; ++k) {
        const BoundedReader e = statusQuery_entry(ihq, SENSE_IHQ_ENTRIES, SENSE_IHQ_ENTRY, k);
        std::string appl;
        statusQuery_need(e.text(SENSE_IHQ_E_APPL, APPL_LEN, &appl));
        tagHPROC* proc = processorOf(appl);
        if (proc == nullptr || requested.count(proc) == 0)
            continue;
        statusQuery_need(e.bytes(SENSE_IHQ_E_DESCRIPTOR, proc->abNodeDescriptor, sizeof proc->abNodeDescriptor));
        noted.insert(proc);
    }
    return static_cast<int>(noted.size());
}

int sense_chpids(const std::vector<tagHCHPID*>& chpids)
{
    const StatusQueryLine line("Retrieving sensed CHPID information...");
    std::map<std::pair<const tagHCP*, uint32_t>, tagHCHPID*> index;
    for (tagHCHPID* chpid : chpids)
        index[{HChpid_getHCP(chpid), chpid->ulChpid}] = chpid;
    const std::vector<std::string> hosts = allSkeldaHosts();
    ScopedQueryCall call(HRB_SCOPED_QUERY, HRB_CHPID, "Query Entity CHPID");
    call.setScope(hosts);
    call.issueCall(0);
    const StatusQueryLine processing("Processing sensed CHPID information...");
    std::set<const tagHCHPID*> noted;
    for (const uint8_t* record : call.getOutputObjects("ICHQ")) {
        std::string appl;
        statusQuery_need(statusQuery_record(record).text(SENSE_ICHQ_APPL, APPL_LEN, &appl));
        const tagHCP* holder = holderOf(appl);
        const uint32_t count = statusQuery_count(record, SENSE_ICHQ_COUNT, SENSE_ICHQ_ENTRIES, SENSE_ICHQ_ENTRY);
        for (uint32_t k = 0; k < count; ++k) {
            const BoundedReader e = statusQuery_entry(record, SENSE_ICHQ_ENTRIES, SENSE_ICHQ_ENTRY, k);
            uint32_t number = 0;
            statusQuery_need(e.u32(SENSE_ICHQ_E_CHPID, &number));
            const auto found = index.find({holder, number});
            if (found == index.end())
                continue;
            tagHCHPID* chpid = found->second;
            statusQuery_need(e.bytes(SENSE_ICHQ_E_PHYSICAL, chpid->abNodeDescriptor, sizeof chpid->abNodeDescriptor));
            statusQuery_need(
                e.bytes(SENSE_ICHQ_E_PATH_TO, chpid->abAttachedNodeDescriptor, sizeof chpid->abAttachedNodeDescriptor));
            noted.insert(chpid);
        }
    }
    return static_cast<int>(noted.size());
}

int sense_controlUnits(const std::vector<tagHCU*>& cus)
{
    const StatusQueryLine line("Retrieving sensed control unit information...");
    std::vector<uint32_t> numbers;
    for (const tagHCU* cu : distinct(cus))
        numbers.push_back(cu->ulCuNumber);
    const std::vector<std::string> hosts = allSkeldaHosts();
    ScopedQueryCall call(HRB_SCOPED_QUERY, HRB_PCU, "Query Entity CNTLUNIT");
    call.setScope(hosts);
    call.setObjects(HRB_PCU, numbers);
    call.issueCall(0);
    const StatusQueryLine processing("Processing sensed control unit information...");
    std::set<const tagHCU*> noted;
    for (const uint8_t* record : call.getOutputObjects("ICUQ")) {
        const uint32_t count = statusQuery_count(record, SENSE_ICUQ_COUNT, SENSE_ICUQ_ENTRIES, SENSE_ICUQ_ENTRY);
        for (uint32_t k = 0; k < count; ++k) {
            const BoundedReader e = statusQuery_entry(record, SENSE_ICUQ_ENTRIES, SENSE_ICUQ_ENTRY, k);
            uint32_t number = 0;
            statusQuery_need(e.u32(SENSE_ICUQ_E_CU, &number));
            tagHCU* cu = HCu_find(number);
            if (cu == nullptr)
                continue;
            statusQuery_need(e.bytes(SENSE_ICUQ_E_DESCRIPTOR, cu->abNodeDescriptor, sizeof cu->abNodeDescriptor));
            noted.insert(cu);
        }
    }
    return static_cast<int>(noted.size());
}
