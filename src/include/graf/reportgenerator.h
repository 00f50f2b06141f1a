// The pair that makes one structured report: a limiter that says whether an
// object belongs in a report of scope Limited, and a generator that builds
// the report's tree on it and leaves it in its result record. Each report's
// runner (graf/reports.h) creates both on the generation options, lets the
// generator build once, queues the result record and deletes the pair.
//
// Generators, limiters and result records come from the object store
// through their own allocation operators: the graphics library replaces no
// global operator, as the Java machine and the standard library share the
// process. User-interface thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "objs/ocl.h"
#include "objs/records.h"
#include "objs/storealloc.h"

class ReportNode;
class ReportOptions;

// The bits of the limitation kinds (1 << ReportLimitKind).
constexpr int32_t LIMIT_BIT_PROCESSORS = 1;
constexpr int32_t LIMIT_BIT_SWITCHES = 2;
constexpr int32_t LIMIT_BIT_CONTROLLERS = 4;
constexpr int32_t LIMIT_BIT_CABINETS = 8;
constexpr int32_t LIMIT_BIT_CROSSBARS = 0x10;

// The kinds each report's limiter leaves unrestricted whatever the options
// say, because its report does not walk objects of them.
constexpr int32_t SWITCH_LIMITER_KINDS = 0;
constexpr int32_t CROSSBAR_LIMITER_KINDS = LIMIT_BIT_CABINETS;
constexpr int32_t CABLE_LIMITER_KINDS = 0;
constexpr int32_t TAMBO_LIMITER_KINDS = LIMIT_BIT_CROSSBARS;
constexpr int32_t CABINET_LIMITER_KINDS = 0;
constexpr int32_t PROC_LIMITER_KINDS = 0x1a;
constexpr int32_t CTC_LIMITER_KINDS = 0x1e;
constexpr int32_t CONTROLLER_LIMITER_KINDS = 0;
constexpr int32_t HOS_LIMITER_KINDS = 0x1b;

// What addChpidDetails adds beyond the CHPID itself.
constexpr unsigned CHPID_PART_CONNECTIONS = 1; // switch, management, adapter and control units
constexpr unsigned CHPID_PART_PROCESSOR = 2;   // the processor and channel subsystem
constexpr unsigned CHPID_PART_PARTITIONS = 4;  // the access and candidate lists

// What one generated report leaves behind; owns its tree once `root` is set.
struct GeneratedReport : StoreAllocated {
    GeneratedReport() = default;
    // Deletes the tree.
    ~GeneratedReport();
    GeneratedReport(const GeneratedReport&) = delete;
    GeneratedReport& operator=(const GeneratedReport&) = delete;

    // The report's kind name ("switch", ...), a constant text.
    const char* reportName = nullptr;
    ReportNode* root = nullptr;
    int32_t objectCount = 0;
    // The pending report list's link (graf/reports.h).
    GeneratedReport* next = nullptr;
};

class ReportLimiter : public StoreAllocated {
public:
    // Kinds whose notLimited switch is set do not restrict the report, nor
    // do the kinds its limiter adds (*_LIMITER_KINDS).
    explicit ReportLimiter(ReportOptions* options, int32_t addedKinds = 0);
    virtual ~ReportLimiter() = default;
    ReportLimiter(const ReportLimiter&) = delete;
    ReportLimiter& operator=(const ReportLimiter&) = delete;

    // The base accepts every object.
    virtual bool accepts(const void* object);

    // The kind bit of the object when it lies within the limitation: the
    // object that stands for it (a connector's cabinet, an interface's
    // controller, a port's switch, a path's processor) is unrestricted or
    // on its kind's list. 0 for an object that stands for none, and for an
    // object of a kind no limitation names.
    int32_t limitationMatch(const void* object) const;
    // The kind when it is unrestricted (the list is not searched) or the
    // object is on the list; 0 otherwise.
    int32_t isListed(const std::vector<tagHEADER*>& list, const void* object, int32_t kind) const;

    // Bit 1 << kind for each limitation kind that does not restrict.
    int32_t unrestrictedKinds;
    ReportOptions* options;
};

class ReportGenerator : public StoreAllocated {
public:
    // Collects by the options' scope, Limited read as All; creates the
    // result record, which outlives the generator.
    explicit ReportGenerator(ReportLimiter* limiter);
    virtual ~ReportGenerator() = default;
    ReportGenerator(const ReportGenerator&) = delete;
    ReportGenerator& operator=(const ReportGenerator&) = delete;

    // Answers false; no generator overrides it.
    virtual bool query(int32_t what);

    // Every report's root: the report name set, the root element with the
    // schema instance namespace and its schema reference ("./switch.xsd").
    // The header and the body follow; the generator stores the root in its
    // result.
    ReportNode* createReportRoot(const char* reportName, const char* rootElement, const char* schema);
    // Title, notes, configuration file, UPKO, date and time, scope with its
    // limitations, and the user fields' names.
    void addReportHeader(ReportNode* root);

    // A new "processor" element of the machine's first current processor;
    // the brief form ends after its support level.
    ReportNode* createProcessorNode(const tagMACHINE* machine, bool brief);
    // A new "css" element of a physical channel subsystem.
    ReportNode* createCssNode(const tagPCS* css, bool brief);
    // What the processor reports write of one owner of channel paths: the
    // machine, or one physical channel subsystem of a machine with several,
    // under its element.
    using ProcessorOwnerBody = std::function<void(const tagMACHINE* machine, const tagHEADER* owner, ReportNode*)>;
    // The machines in the processor reports' order; for each with a current
    // host processor that the limiter accepts, its element (brief or full)
    // added to the root and counted, with the body of the machine or, under
    // "channel-subsystems", of each of its channel subsystems, then the user
    // fields of its processor view.
    void addProcessors(ReportNode* root, OCL machines, bool brief, const ProcessorOwnerBody& body);
    // One "partition" per partition of the CHPID whose link the selector
    // admits (HCHPIDPART_*, di/hiterat.h: 0x10 the access list, 0xE0 the
    // candidate list).
    void addPartitions(const tagHCHPID* hostChpid, uint16_t selector, ReportNode* parent);

    // Fills the element from the path's CHPID in the current view (nothing
    // without one); `parts` of CHPID_PART_*.
    void addChpidDetails(const tagPATH* path, ReportNode* node, unsigned parts);
    // "P", "S", "IOC" or "YNK" for interface types 1, 2, 4 and 5; any other
    // type is an internal failure.
    static const char* interfaceTypeText(int32_t type);

    void addControlUnitDetails(const tagHCU* hostCu, ReportNode* node, bool omitDevices);
    // "number" and, unless count is 1, "range".
    void addNumberAndRange(ReportNode* node, int32_t number, int32_t count);
    // The segment's control units with the processors they reach.
    void addSegmentControlUnits(const tagSEGMENT* segment, ReportNode* parent);
    void addDeviceRangeDetails(int32_t count, const tagHDEV* first, ReportNode* node);
    // One "device-range" per run of consecutive devices of one type, model
    // and description; an empty list is an internal failure.
    void addDeviceRanges(OCL devices, ReportNode* parent);
    void addReachedControlUnits(OCL controlUnits, ReportNode* parent);
    // Moves the devices whose control units are exactly those of the list
    // from the device list (their entries cleared) into the set.
    void takeDevicesWithControlUnits(OCL* out, OCL devices, OCL controlUnits);
    // The devices grouped by the control units they hang on, the groups of
    // each processor first; consumes the list (sorted, then cleared).
    void addDeviceGroups(OCL devices, ReportNode* parent);

    void addSwitchDetails(const tagDIR* director, ReportNode* node, bool omitLurke);
    void addControllerDetails(const tagCONTROLLER* controller, ReportNode* node, bool brief);
    void addStringDetails(const tagHOS* string, ReportNode* node, bool omitDescription);
    // The "cable" element of the cable end's cable; null, and nothing
    // added, without a defined cable.
    ReportNode* addCable(const void* cableEnd, ReportNode* parent);
    // The object's name, typed by what it is ("switch-port", "chpid", ...).
    void addConnectionEnd(const void* object, const char* elementName, ReportNode* parent);
    // Where the cable reaching a cable end comes from: each connector of the
    // chain the end hangs on with its cable, up to the object the chain
    // hangs from; another origin alone.
    void addRouteAbove(const void* cableEnd, const tagHEADER* origin, ReportNode* in);
    // The set ones of an object's 20 user fields; nothing when none is set.
    void addUserFields(tagHEADER* const* userFields, ReportNode* parent);

    // Work text of the builders, overwritten by each builder call.
    std::string buffer;
    int16_t scope;
    GeneratedReport* result;
    // Not owned.
    ReportLimiter* limiter;

protected:
    // The object's object-bar name, in `buffer`.
    const std::string& objectBarName(const void* object);

private:
    void addUpko(ReportNode* root);
    void addScope(ReportNode* root);
};
