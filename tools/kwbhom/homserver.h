// The stand-in of the host's HOM server: the remote function that the agent
// calls with one request buffer (the session frame, the request block and
// the parameter records, in host form) and that answers with a reply buffer
// of the same shape. It keeps the session, the UPKO store with the open UPKO
// and its change, and the output and messages waiting for a data get and a
// message get. Tests reach its request log, canned replies and faults.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "homfabric.h"
#include "homstore.h"

// Remote return codes of the HOM server.
constexpr int32_t HOM_RC_BAD_REQUEST = 1100;
constexpr int32_t HOM_RC_REJECTED = 1107;

// HRB return codes.
constexpr uint32_t HOM_OK = 0;
constexpr uint32_t HOM_WARNING = 4;
constexpr uint32_t HOM_FAILED = 8;
constexpr uint32_t HOM_BAD_INPUT = 12;
constexpr uint32_t HOM_NOT_ACTIVE = 16;
// HRB reason: the host component ended abnormally.
constexpr uint32_t HOM_REASON_ABEND = 7;

// A CHPID as the seeded tables name it: processor id, CSS id, CHPID id.
using HomChpidId = std::tuple<std::string, uint32_t, uint32_t>;

// A CF control unit with its devices: first device number and count.
struct HomCouplingUnit {
    uint32_t cu = 0;
    uint32_t firstDevice = 0;
    uint32_t devices = 0;
};

// What the server says of itself in the session information record.
struct HomSettings {
    char environment = 'E';
    uint32_t hostKind = 1;
    uint32_t majorVersion = 2;
    uint32_t minorVersion = 6;
    uint32_t features = 0xFFFFFFFF;
    // Sent in the frame of every reply (ASCII here, EBCDIC on the wire).
    std::string remoteMessage;
    // The store is saved here at every commit when set.
    std::string storeFile;
    // The fabric that a discovery finds, saved with the store at a commit
    // that defined proposed control units (homfabric.h).
    std::string fabricFile;
    // The name of the discovery's profile data set.
    std::string profileDataSet = "SYS1.NLT.PROFILE";
    // The UPKO of the store whose type lists answer the type queries while
    // no UPKO is open (a logon asks for them before the open).
    std::string typesUpko;
    // The status table of the system images (homstatus.h); read at the
    // first status request.
    std::string statusFile;
    // The help lines of each message id and the reply lines of each
    // command to the Skelda hosts.
    std::map<std::string, std::vector<std::string>> help;
    std::map<std::string, std::vector<std::string>> skelda;
    // The help panel that the details of the processor support levels
    // name (blank: none, as a host names it for a type it keeps none for).
    std::string supportLevelHelp;
    // The maximum frame sizes of each CHPID type code that has them.
    std::map<uint32_t, std::vector<std::string>> frameSizes;
    // The CHPIDs beside itself that a change of a CHPID's type or mode
    // affects (none where the table has no row), and those an aggregation
    // onto a CHPID affects (its sources where it has none).
    std::map<HomChpidId, std::vector<HomChpidId>> typeChangeAffects;
    std::map<HomChpidId, std::vector<HomChpidId>> aggregationAffects;
    // The port ranges (first port, number of ports) that the port-range
    // prompt lists for a CHPID type on a switch, and the CHPID numbers that
    // the CHPID prompt lists for a CHPID type on any processor; neither
    // prompt is served for a type without an entry.
    std::map<std::pair<std::string, uint32_t>, std::vector<std::pair<uint32_t, uint32_t>>> portRanges;
    std::map<std::string, std::vector<uint32_t>> chpidNumbers;
    // The "ODI " record (local form) a getlink with the defaults qualifier
    // answers for a device of each type not yet defined to the
    // configuration, and the device types that may be consoles.
    std::map<std::string, HomRecord> definitionDefaults;
    std::vector<std::string> consoleEligibleTypes;
    // The "OSI " records (local form) a disaster-recovery generation
    // answers.
    std::vector<HomRecord> generatedOpsys;
    // The new CF control unit and devices a coupling query names for a CHPID
    // that is connected to none yet; a CHPID without a row gets none.
    std::map<HomChpidId, HomCouplingUnit> couplingUnits;
};

// One request as the server read it.
struct HomLoggedRequest {
    uint8_t type = 0;
    uint8_t flags = 0;
    uint32_t inputLength = 0;
    uint32_t outputLength = 0;
    uint32_t sessionKey = 0;
    std::vector<uint8_t> hrb;       // local form; empty when it could not be read
    std::vector<HomRecord> records; // local form
    uint32_t function = 0;
    uint32_t object = 0;
    std::string application;
    // The answer.
    std::vector<HomRecord> replyRecords; // local form
    int32_t remoteRc = 0;
    uint32_t returnCode = 0;
    uint32_t reasonCode = 0;
};

// Which requests a canned reply answers; empty lists match any.
struct HomMatcher {
    uint32_t function = 0;
    std::optional<uint32_t> object;
    std::vector<uint32_t> qualifiers; // qualifier codes, in their entries' order
    std::vector<uint32_t> pathCodes;  // object path codes, outermost first
};

struct HomCanned {
    HomMatcher match;
    std::vector<HomRecord> records; // local form, encoded like any reply
    // Bytes put after the records as they are: records in host form that
    // the server would not write (unknown types, to-host types, bad counts).
    std::vector<uint8_t> wire;
    std::optional<uint32_t> dataNr;   // HRB_DATA_NR (of a message get HRB_MSG_NR too) in place of the count
    std::optional<uint32_t> dataSize; // HRB_DATA_SIZE in place of the records' size
    uint32_t returnCode = HOM_OK;
    uint32_t reasonCode = 0;
    std::vector<std::string> messages; // waiting for a message get
    int32_t remoteRc = 0;
    int uses = -1; // -1: every matching request
    int skip = 0;  // matching requests answered as usual before the first canned one
    // The reply's token (HRB_PTOK, 16 bytes) when given.
    std::vector<uint8_t> ptok;
};

// Faults applied to the replies of the next `count` requests (-1: all).
struct HomFaults {
    int count = -1;
    uint32_t delayMs = 0;                // before answering: the platform clock
    std::optional<uint32_t> dropAfter;   // the reply ends after n bytes
    std::optional<uint32_t> truncateTo;  // only n bytes of records are sent
    std::vector<uint32_t> flips;         // reply offsets inverted after encoding
    bool wrongKey = false;               // the reply frame names another key
    std::optional<int32_t> remoteRc;     // the remote function returns this
    std::optional<uint32_t> returnCode;  // the request block's return code becomes this
    int skip = 0;                        // requests answered as they are before the first faulted
    std::optional<uint32_t> dropPercent; // the reply ends after n percent of its bytes
    std::optional<uint32_t> object;      // only requests on this object code are faulted
};

class HomServer;
// A request as the handler of its route sees it.
struct HomRequest {
    const HomLoggedRequest& log;
    const uint8_t* hrb; // local form
    const std::vector<HomRecord>& records;
};
// What a handler answers: the output records (local form), the codes, the
// messages that then wait for a message get, a commit's token.
struct HomReply {
    std::vector<HomRecord> records;
    uint32_t returnCode = HOM_OK;
    uint32_t reasonCode = 0;
    std::vector<std::string> messages;
    int32_t remoteRc = 0;
    uint8_t ptok[16] = {};
    bool hasPtok = false;
    std::vector<uint8_t> wire;
    std::optional<uint32_t> dataNr;
    std::optional<uint32_t> dataSize;
    // The host field the messages name (blank: none named).
    std::string field;
    // A failure with its message.
    static HomReply failed(uint32_t rc, const std::string& message, uint32_t reason = 0);
    // A failure whose message names the host field that is wrong.
    static HomReply refusedField(const std::string& field, const std::string& message);
};
using HomHandler = std::function<HomReply(HomServer&, const HomRequest&)>;

// A route: the function code, and where given the object code, the first
// qualifier entry's code, the scope, the first path entry's code and the
// second object's code.
struct HomRoute {
    uint32_t function;
    std::optional<uint32_t> object;
    std::optional<uint32_t> qualifier;
    std::optional<uint32_t> scope;
    std::optional<uint32_t> pathCode;
    HomHandler handler;
    // The second object's code (HRB_SOBJ_CODE), where given.
    std::optional<uint32_t> secondObject = std::nullopt;
    // The second path entry's code, where given.
    std::optional<uint32_t> secondPathCode = std::nullopt;
};

class HomServer {
public:
    explicit HomServer(HomSettings settings = {});

    // The remote function. `out` null is the termination call, which ends
    // the session and frees the output. The output stays valid until the
    // next call.
    int32_t call(const uint8_t* in, uint32_t inLength, const uint8_t** out, int32_t* outLength);

    HomSettings& settings() { return settings_; }
    HomStore& store() { return store_; }
    HomFabric& fabric() { return fabric_; }
    HomDiscovery& discovery() { return discovery_; }

    // Routes added later are tried first, so a family's handler can take
    // over a request from a more general one.
    void route(HomRoute route) { routes_.insert(routes_.begin(), std::move(route)); }

    // Test hooks.
    const std::vector<HomLoggedRequest>& requests() const { return log_; }
    void clearLog() { log_.clear(); }
    void can(HomCanned canned) { canned_.push_back(std::move(canned)); }
    void setFaults(HomFaults faults) { faults_ = std::move(faults); }

    // State, for handlers and tests.
    bool sessionUp() const { return key_ != 0; }
    uint32_t sessionKey() const { return key_; }
    HomUpko* openUpko();
    const std::string& openUpkoName() const { return upkoName_; }
    bool changeOpen() const { return snapshot_.has_value(); }

    // Unit-of-work checks of update handlers: the UPKO, or a failure.
    HomUpko* updatable(HomReply& failure);
    // Saves the store as committed (an open change left out) to the store
    // file, when there is one: for what is kept outside any unit of work.
    bool saveCommitted(std::string& error) const;
    // Keeps a record of the open UPKO outside any unit of work: also in what
    // a backout of the open change restores, and saved at once.
    bool keepOutsideChange(const HomRecord& record, const std::string& key, std::string& error);
    // Opening and closing the UPKO, for the handlers that answer them with
    // its description.
    HomReply open(const HomRequest& request);
    HomReply close();

private:
    int32_t transferTest(const uint8_t* in, uint32_t inLength);
    int32_t homRequest(const uint8_t* in, uint32_t inLength);
    HomReply dispatch(const HomRequest& request);
    std::optional<HomCanned> cannedFor(const uint8_t* hrb);
    int32_t answer(HomLoggedRequest& request, const uint8_t* hrb, HomReply reply, uint32_t capacity);
    // A remote return code with its reason in the frame; the request goes
    // into the log unless it is there already.
    int32_t refuse(HomLoggedRequest& request, int32_t remoteRc, const std::string& message, bool log = true);
    int32_t finish(int32_t rc);
    void frame(const std::string& message);
    void endSession();
    void addRoutes();

    // Units of work.
    HomReply initChange();
    HomReply commit(const HomRequest& request);
    HomReply backout();
    HomReply dataGet();
    HomReply messageGet();
    HomReply setup(const HomRequest& request);
    HomReply familyUpdate(const HomRequest& request);
    HomReply familyGet(const HomRequest& request);

    HomSettings settings_;
    HomStore store_;
    HomFabric fabric_;
    HomDiscovery discovery_;
    std::vector<HomRoute> routes_;
    std::vector<HomLoggedRequest> log_;
    std::deque<HomCanned> canned_;
    HomFaults faults_;

    uint32_t key_ = 0;
    uint32_t keys_ = 0;
    // The object code of the request in hand, 0 before its block is read.
    uint32_t requestObject_ = 0;
    std::string upkoName_;
    std::optional<HomUpko> snapshot_;
    uint64_t lastStamp_ = 0;
    std::vector<HomRecord> pendingOutput_;
    std::vector<HomRecord> pendingMessages_;
    std::vector<uint8_t> out_;
};

// The routes of the device attachments, which a server takes at its start.
void homAddLinkRoutes(HomServer& server);
// The routes of the control units with their connections and attachments.
void homAddControlUnitRoutes(HomServer& server);
void homAddProcessorRoutes(HomServer& server); // processors, their CSSs, partitions, CHPIDs and types
// The CHPIDs' partition links, type and mode changes, aggregation and
// link-address format.
void homAddChpidRoutes(HomServer& server);
// The routes of the operating-system configurations and the switches.
void homAddOpsysSwitchRoutes(HomServer& server);
// The port a CHPID is connected to, kept behind the host's fields of its
// "CPI " record.
void homSetChpidPort(HomRecord& cpi, uint32_t switchNum, uint32_t port);
// The switch ports a control unit is connected to (each switch * 256 +
// port), kept behind the host's fields of its "CUI " record; false, with
// the record unchanged, for more than the record has room for.
bool homSetCuPorts(HomRecord& cui, const std::vector<uint32_t>& ports);
// The requests to a switch's own memory: its matrix files and active matrix.
void homAddSwitchMemoryRoutes(HomServer& server);
void homAddDeviceRoutes(HomServer& server); // devices and attachments, in compressed groups
// The I/O configuration program's texts, the help lines of message ids and
// the replies of Skelda commands.
void homAddTextRoutes(HomServer& server);
void homAddScsiRoutes(HomServer& server);
// NLT's reports and compares of the open UPKO.
void homAddReportRoutes(HomServer& server);
// The discovery: DISCOVER, PROPOSE, RECALC_PROPOSE and TERMNUBO.
void homAddNuboRoutes(HomServer& server);
// Defines the accepted proposals of the discovery in the UPKO and marks
// their logical subsystems in the fabric as defined; the proposals are
// dropped. False with the reason when a record cannot be kept.
bool homCommitProposals(HomServer& server, HomUpko& upko, HomFabric& fabric, std::string& error);
// The discovery's profile keywords, profile data set name and LP and OS
// groups, and the prompt lists of the host.
void homAddProfileRoutes(HomServer& server);
// The LP (HRB_LPGROUP) or OS (HRB_OSGROUP) group of the name, or null.
HomRecord* homGroup(HomUpko& upko, uint32_t kind, const std::string& name);
void homAddPromptRoutes(HomServer& server);
// The requests on UPKOs as a whole and the activity log.
void homAddUpkoRoutes(HomServer& server);
// The configuration packages of the open UPKO with their members.
void homAddPackageRoutes(HomServer& server);
// The query, connect and disconnect of coupling-facility CHPID pairs.
void homAddCouplingRoutes(HomServer& server);
// A request of those routes: a CHPID and a CHPID as second object.
bool homIsCouplingRequest(const HomLoggedRequest& request);
// A CHPID's coupling partner (null: none), kept behind the host's fields of
// its "CPI " record.
void homSetCouplingPartner(HomRecord& cpi, const HomChpidId* partner);
// Each "CPI " followed by its list records, as a get with lists answers:
// its partitions and its coupling partner ("CX2 "), the devices of the
// coupling-facility unit it is connected to ("CII ").
void homAnswerChpidsWithLists(HomUpko& upko, const std::vector<const HomRecord*>& cpis, std::vector<HomRecord>& out);
