// A host for tests above the call-class seam: a store of LH records that
// fixtures fill, result codes scripted per call and occurrence, and a log of
// every call with its arguments. A call with nothing scripted answers as the
// host would: the stored record whose key fields equal the arguments, or
// kAbsent when there is none (the caller's record untouched).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "hi/hicf.h"
#include "hi/rhcalls.h"

namespace kwbtest {

class FakeHost : public RHHostCalls {
public:
    // The code of a request for a record the host does not have.
    static constexpr int32_t kAbsent = static_cast<int32_t>(0x80002711u);

    // The records the host holds.
    std::vector<LHPRI> processors;
    std::vector<LHCSSI> channelSubsystems;
    std::vector<LHPAI> partitions;
    std::vector<LHCPI> chpids;
    std::vector<LHCUI> controlUnits;
    std::vector<LHCOI> cuChpids;
    std::vector<LHCAI> cuProcs;
    std::vector<LHDVI> devices;
    std::vector<LHODI> devOSs;
    std::vector<LHEDI> edts;
    std::vector<LHEGI> esoterics;
    std::vector<LHOSI> opsyss;
    std::vector<LHDAI> devProcs;
    std::vector<LHSWI> switches;
    std::vector<LHSCI> switchConfigs;
    std::vector<LHPOI> ports;

    // The replies of hiGetMessages, one per request in order; with none left
    // a request gets no messages, reason 0 and code 0.
    struct MessageReply {
        std::vector<HOMMsg> messages;
        uint32_t reason = 0;
        int32_t code = 0;
    };
    std::deque<MessageReply> messageReplies;
    // An image control unit request as sent.
    struct ImageHCuRequest {
        tagHCHPID* chpid = nullptr;
        int32_t linkAddress = 0;
        int32_t twoByte = 0;
        tagHCHPID* partner = nullptr;
        std::vector<tagSCTCIMAGEHCU> images;
        std::string serial;
    };
    std::vector<ImageHCuRequest> imageHCuRequests;
    // What the host makes of an accepted request in the model, filling the
    // lists of new control units and devices; its code comes back. Without
    // it nothing is made and 0 comes back.
    std::function<int32_t(const ImageHCuRequest&, OCL* newCus, OCL* newDevices)> imageHCusInModel;
    // The model effect of a port connection (connect true) or disconnection
    // for fixtures that have the host-object library's link engine.
    std::function<int32_t(void*, void*, bool connect)> linkInModel;
    // The model effect of a coupling disconnection (the implied deletions
    // marked, the partners unlinked) and of a connection (the partners
    // linked, the new control units and devices made), for fixtures that
    // have the host-object library; their codes come back.
    std::function<int32_t(tagHCHPID*)> cfDisconnectInModel;
    std::function<int32_t(const HiCFSide&, const HiCFSide&)> cfConnectInModel;
    // The replies of the coupling query, one per request in order; with
    // none left neither side gets a control unit.
    struct CFQueryReply {
        HiCFSide source;
        HiCFSide destination;
    };
    std::deque<CFQueryReply> cfQueryReplies;
    // What working copies and updates of switches, switch configurations and
    // ports do in the model, for fixtures that have the host-object library
    // (support/host_effects.h). Without it the copies and updates answer
    // RH_RC_NOT_SUPPORTED, a move of port connections only answers.
    class ModelEffects {
    public:
        virtual ~ModelEffects() = default;
        // A working copy of a new switch of the number.
        virtual HHObj* newSwitch(uint32_t switchNum) = 0;
        // Every block of the copy applied to its object (made when the copy
        // is of a new one), the object appended to *results; the copy freed.
        virtual void apply(HHObj* copy, OCL* results) = 0;
        virtual void moveConnections(OCL ports, bool names) = 0;
    };
    std::shared_ptr<ModelEffects> effects;
    // Help lines per key; a key without lines answers kNoHelp.
    static constexpr int32_t kNoHelp = static_cast<int32_t>(0x80002742u);
    std::map<std::string, std::vector<std::string>> help;
    // The maximum frame sizes per CHPID type code; a type without a list
    // answers kAbsent.
    std::map<uint32_t, std::vector<std::string>> frameSizes;
    // The reply lines per Skelda command; another command answers kAbsent.
    std::map<std::string, std::vector<std::string>> skeldaReplies;
    // The replies of rhCallHOMWithOutput, one per call in order: the records
    // (each with its type and length) behind a copy of the request block;
    // with none left a call gets a reply without records. A reply's code is
    // what the call returns.
    struct HOMReply {
        std::vector<std::vector<uint8_t>> records;
        int32_t code = 0;
    };
    std::deque<HOMReply> homReplies;
    // The request buffers of those calls as sent, request block and records.
    std::vector<std::vector<uint8_t>> homRequests;
    // A zeroed record of the 4-character type and length, length set.
    static std::vector<uint8_t> homRecord(const char* type, uint32_t length);
    // A CHPID type record as the host sends it: name, code, flags, then the
    // coupling and the CTC partner codes (four at most).
    static std::vector<uint8_t> ctqRecord(const char* name, uint32_t code, uint32_t flags,
                                          const std::vector<uint32_t>& coupling, const std::vector<uint32_t>& ctc);
    // A switch type record: type, model (blank-padded), port range, internal
    // port and the fibre-channel indicator character.
    static std::vector<uint8_t> swqRecord(const char* type, const char* model, int32_t low, int32_t high,
                                          int32_t internal, char lurke);
    // The shared copy result that rhOSI_repeat fetches: its records in
    // order; an answer of -2 stands for a record that does not convert.
    struct CopyRecord {
        int32_t answer = 0;
        LHOSI osi{};
    };
    std::vector<CopyRecord> copyResult;
    // The generic device groups; rhGGI_all answers those of the OS
    // configuration (and name), 0 also when there are none.
    std::vector<LHGGI> generics;
    // What HOpsys_updateGeneric was sent, in order.
    std::vector<LHGGI> updatedGenerics;
    // The attributes HOpsys_getHDevConnectionAttrs answers.
    HDevOSAttrs connectionAttrs{};
    // The devices hiHOpsys_consoleDevSet appends.
    std::vector<tagHDEV*> consoleDevices;
    bool hideInternalMessages = false;
    bool showOneRecursiveMessageOnly = false;

    // The n-th call (from 1) of the name answers `code` and does nothing
    // else; n = 0 scripts every call of the name.
    void script(const std::string& call, int32_t occurrence, int32_t code);
    // "rhDVI_get(0x0A010000)": the name, texts in quotes, numbers in hex.
    const std::vector<std::string>& log() const { return log_; }
    int32_t calls(const std::string& name) const;
    // The lines of the log that are calls of one of the names.
    std::vector<std::string> logOf(std::initializer_list<std::string> names) const;
    void clearLog() { log_.clear(); }
    // Also called with each line the log gets, so that a test can merge the
    // calls into a log of its own.
    std::function<void(const std::string&)> onCall;

    RHLHRESET lhReset() const { return lhReset_; }
    RHDISPLAYHIERROR display() const { return display_; }
    int32_t nltTrace() const { return nltTrace_; }

    int32_t rh_Init(HINSTANCE instance, HWND window) override;
    int32_t rhTerm() override;
    void rh_setPtrToHIlhReset(RHLHRESET reset) override;
    void rh_setPtrToDiDisplayHIError(RHDISPLAYHIERROR display) override;
    int32_t rhSetNLTTrace(int32_t value) override;
    int32_t rhGetNLTTrace() override;
    int32_t rh_setGdwTraceClassesEnabled(uint32_t mask) override;
    int32_t rh_noRHOM() override;

    int32_t rhCPI_get(const char* procId, uint32_t cssId, uint32_t chpid, LHCPI* out) override;
    int32_t rhCUI_get(uint32_t cuNumber, LHCUI* out) override;
    int32_t rhCOI_getlink(const char* procId, uint32_t cssId, uint32_t chpid, uint32_t cuNumber, LHCOI* out) override;
    int32_t rhCAI_getlink(const char* procId, uint32_t cssId, uint32_t cuNumber, uint32_t zero, LHCAI* out) override;
    int32_t rhDVI_get(uint32_t devId, LHDVI* out) override;
    int32_t rhODI_getlink(const char* opsysId, uint32_t devId, uint32_t zero, LHODI* out) override;
    int32_t rhEDI_get(const char* opsysId, const char* edtId, LHEDI* out) override;
    int32_t rhEGI_get(const char* opsysId, const char* edtId, const char* name, LHEGI* out) override;
    int32_t rhOSI_get(const char* opsysId, LHOSI* out) override;
    int32_t rhDAI_getlink(const char* procId, uint32_t cssId, uint32_t devId, uint32_t zero, LHDAI* out) override;
    int32_t rhPAI_get(const char* procId, uint32_t cssId, const char* name, LHPAI* out) override;
    int32_t rhPRI_get(const char* procId, LHPRI* out) override;
    int32_t rhSWI_get(uint32_t switchNum, LHSWI* out) override;
    int32_t rhSCI_get(uint32_t switchNum, const char* configId, LHSCI* out) override;
    int32_t rhCSS_get(const char* procId, uint32_t cssId, LHCSSI* out) override;
    int32_t rhPOI_all(uint32_t switchNum, uint32_t* count) override;
    int32_t rhPOI_next(LHPOI* out) override;
    int32_t rhPOI_release() override;
    int32_t rhDVI_next(LHDVI* out) override;
    int32_t rhDVI_release() override;
    // "rhCallHOMWithOutput(0x3C,0xD,0x0)": function, object code, flag.
    int32_t rhCallHOMWithOutput(uint8_t* request, int32_t paramSize, std::vector<uint8_t>* reply,
                                int32_t flag) override;
    int32_t rhOSI_repeat(int32_t flag) override;
    int32_t rhCpy_next(int32_t* result, void* record, uint32_t size) override;
    int32_t rhCpy_release() override;
    // "rhGGI_all(\"OS1\",\"\")": no generic name is an empty text.
    int32_t rhGGI_all(const char* opsysId, const char* generic, uint32_t* count) override;
    int32_t rhGGI_next(LHGGI* out) override;
    int32_t rhGGI_release() override;
    // The sets by their sizes: "HOpsysSet_connectHDevSet(2,3,0x1)"; 0
    // unless scripted.
    int32_t HOpsysSet_connectHDevSet(OCL opsyss, OCL hdevs, HDevOSAttrs* attrs, uint32_t schs) override;
    int32_t HOpsysSet_disconnectHDevSet(OCL opsyss, OCL hdevs) override;
    int32_t HOpsysSet_hiUpdateHDevConnections(OCL opsyss, OCL hdevs, HDevOSAttrs* attrs, uint32_t schs, int32_t fifth,
                                              HWND window) override;
    int32_t HOpsys_getHDevConnectionAttrs(tagHOPSYS* opsys, tagHDEV* hdev, HDevOSAttrs* attrs) override;
    int32_t hiHOpsys_consoleDevSet(tagHOPSYS* opsys, int32_t eligible, OCL* hdevs) override;
    int32_t HEsoteric_connectHDevSet(tagHESOTERIC* esoteric, OCL hdevs) override;
    int32_t HEsoteric_disconnectHDevSet(tagHESOTERIC* esoteric, OCL hdevs) override;
    int32_t HEsotericSet_setHDevConnections(tagHOPSYS* opsys, OCL esoterics, OCL hdevs) override;
    int32_t HOpsys_updateGeneric(const LHGGI* generic) override;
    // "HCu_disconnectHChpidSet(0x100,<count>)"; the CU's links to the CHPIDs
    // leave their CU and CHPID and are destroyed, and 0 comes back, unless
    // scripted.
    int32_t HCu_disconnectHChpidSet(tagHCU* cu, OCL chpids) override;
    // "HPort_connectHChpid(1A.05,0x4A)", "HCu_connectHPort(0x100,1A.05)",
    // "HPort_connectHPort(1A.05,1B.20)" and their disconnect forms; the
    // objects are linked or unlinked in the model through linkInModel and its
    // code comes back (0 without it), unless scripted.
    int32_t HPort_connectHChpid(tagHPORT* port, tagHCHPID* chpid) override;
    int32_t HPort_disconnectHChpid(tagHPORT* port, tagHCHPID* chpid) override;
    int32_t HCu_connectHPort(tagHCU* cu, tagHPORT* port) override;
    int32_t HCu_disconnectHPort(tagHCU* cu, tagHPORT* port) override;
    int32_t HPort_connectHPort(tagHPORT* port, tagHPORT* partner) override;
    int32_t HPort_disconnectHPort(tagHPORT* port, tagHPORT* partner) override;
    // "hiDel(3,0x1)": the list's size and the flag; 0 unless scripted, and
    // always for an empty list.
    int32_t hiDel(OCL hobjs, int32_t sendChpids) override;
    // "hiCFDisconnect(0x10,0x11)": the CHPID and its partner. The effect
    // comes through cfDisconnectInModel; without it the partners only
    // leave each other and 0 comes back. Unless scripted.
    int32_t hiCFDisconnect(tagHCHPID* chpid) override;
    // "HiCFConnectionInfo_issueQuery(0x10,0x11,0x0)": the CHPIDs and the
    // ZTK mode; the sides (their CHPIDs kept) take the next reply, 0 comes
    // back, unless scripted.
    int32_t HiCFConnectionInfo_issueQuery(HiCFSide* source, HiCFSide* destination, int32_t ztkLinkMode) override;
    // "HiCFConnectionInfo_connect(0x10,0x11,0x0,0xFFF0,0xE00,0x2,0xFFFF,
    // 0x0,0x0)": the CHPIDs, the mode, then each side's CU number, first
    // device number and count. The effect comes through cfConnectInModel
    // (0 without it), unless scripted.
    int32_t HiCFConnectionInfo_connect(const HiCFSide* source, const HiCFSide* destination,
                                       int32_t ztkLinkMode) override;

    // "HSwitch_accessAsNew(0x1A)", "hiUpdate(1A.05=\"A\",1A.06=\"\")" (the
    // blocks of the first copy: a switch as "1A", a port as "1A.05" with
    // the name it carries, a switch configuration as "1A:BASE", "new" for
    // an object still to be made); each takes effect through `effects`
    // unless scripted.
    int32_t HSwitch_accessAsNew(uint32_t switchNum, HHObj** copy) override;
    int32_t hiUpdate(OCL copies, OCL* results) override;
    // "HSwitch_refreshPorts(1A)", "HSwitchConfig_refreshPortConfigs(1A,\"BASE\")";
    // 0 unless scripted, nothing reloaded.
    int32_t HSwitch_refreshPorts(tagHSWITCH* hswitch) override;
    int32_t HSwitch_refreshSwitchConfigs(tagHSWITCH* hswitch) override;
    int32_t HSwitchConfig_refreshPortConfigs(tagHSWITCHCONFIG* config) override;
    // "HPortSet_moveConnections(4,0x1)".
    int32_t HPortSet_moveConnections(OCL ports, int32_t moveNames) override;
    // "hiSCTC_addImageHCus(<CHPID>,<link address>,<two-byte>,<partner>,
    // <count>,\"<serial>\")" in hex; the request is kept and, unless
    // scripted, imageHCusInModel makes what the host would.
    int32_t hiSCTC_addImageHCus(tagHCHPID* chpid, int32_t linkAddress, int32_t twoByte, tagHCHPID* partner,
                                const tagSCTCIMAGEHCU* images, int32_t count, const char* serial, OCL* newCus,
                                OCL* newDevices) override;

    // Text "\nLocal error <low 16 bits>.".
    void hiTranslateLocalError(char* buffer, size_t size, int32_t code) override;
    int32_t hiGetMessages(int32_t code, std::vector<HOMMsg>* messages, uint32_t* reason) override;
    int32_t hiHelpCount(int32_t* count, const char* key) override;
    int32_t hiNextHelp(char* line) override;
    int32_t hiMFSCount_chpidType(uint32_t chpidType, int32_t* count) override;
    int32_t hiNextMFS(char* text) override;
    int32_t hiSkeldaCommand(const char* command, std::vector<std::string>* replies) override;
    // "di_hiUpgrade_refreshNeededVOLSERs()"; 1 unless scripted.
    int32_t di_hiUpgrade_refreshNeededVOLSERs() override;
    // "hiRefreshFetchSCTCSemiliteData()", "HCuProc_refreshAll()"; 0 unless
    // scripted.
    int32_t hiRefreshFetchSCTCSemiliteData() override;
    int32_t HCuProc_refreshAll() override;
    bool getHideInternalHOMMsg() override { return hideInternalMessages; }
    bool getShowOneRecursiveMsgOnly() override { return showOneRecursiveMessageOnly; }

    // The configurations held in the switches themselves (their port
    // configuration sets as bytes) and each switch's port names (256 by port
    // number; none stored: all empty).
    struct RemoteConfig {
        uint32_t switchNum = 0;
        std::string name;
        std::string description;
        std::vector<uint8_t> set;
        // The time of the file's last update; 0 for none.
        uint32_t timeStamp = 0;
    };
    std::vector<RemoteConfig> remoteConfigs;
    std::map<uint32_t, std::vector<std::string>> remoteNames;
    // The remote configuration of the switch and name, or null.
    RemoteConfig* remoteConfig(uint32_t switchNum, const std::string& name);
    // A new configuration joined to the switch, every port without a
    // partner, as the host-object library makes one from the host's reply.
    static tagHSWITCHCONFIG* joinNewConfig(tagHSWITCH* hswitch, const char* name, const char* description,
                                           uint32_t location, uint32_t defaultState);
    // "HSwitchConfig_setToDefault(0x1A,\"NEW\",<configurations>)"; a UPKO
    // configuration of the name with default 'A' joins the switch.
    int32_t HSwitchConfig_setToDefault(tagHSWITCH* hswitch, LPCSTR name, LPCSTR description, OCL configs) override;
    // "HSwitchConfig_updatePortConfigs(0x1A,\"BASE\")"; the set is copied in.
    int32_t HSwitchConfig_updatePortConfigs(tagHSWITCHCONFIG* config, const tagPORTCONFIGSET* set) override;
    // The remote calls log the switch, the CUP device in hex and the name:
    // "HSwitch_activateMatrix(0x1A,0xE000000,names)". They work on
    // remoteConfigs and remoteNames; a configuration the switch does not
    // hold answers kAbsent. The refresh of the list brings each one's
    // description and time stamp and drops from the model those the switch
    // no longer holds.
    int32_t HSwitch_refreshSwitchConfigsRemote(tagHSWITCH* hswitch, uint32_t cupDevice) override;
    int32_t HSwitch_createOrUpdateConfigRemote(tagHSWITCH* hswitch, uint32_t cupDevice, LPCSTR name, LPCSTR description,
                                               const tagPORTCONFIGSET* set,
                                               const std::vector<std::string>& names) override;
    int32_t HSwitchConfig_deleteRemote(tagHSWITCHCONFIG* config, uint32_t cupDevice) override;
    int32_t HSwitchConfig_refreshPortConfigsRemote(tagHSWITCHCONFIG* config, uint32_t cupDevice,
                                                   std::vector<std::string>* names) override;
    int32_t HSwitchConfig_activateFromUPKO(tagHSWITCHCONFIG* config, uint32_t cupDevice) override;
    int32_t HSwitch_activateMatrix(tagHSWITCH* hswitch, uint32_t cupDevice, const tagPORTCONFIGSET* set,
                                   const std::vector<std::string>& names) override;

private:
    void note(const std::string& call);
    // Logs the call; true with *code set when a code is scripted for it.
    bool scripted(const std::string& name, const std::string& args, int32_t* code);

    // The first record of each device number, for rhDVI_get on large stores;
    // made again whenever the store's size changed or an entry no longer
    // names its device.
    std::unordered_map<uint32_t, size_t> deviceIndex_;
    size_t deviceIndexed_ = 0;

    std::vector<std::string> log_;
    std::map<std::string, int32_t> counts_;
    std::map<std::pair<std::string, int32_t>, int32_t> scripts_;
    RHLHRESET lhReset_ = nullptr;
    RHDISPLAYHIERROR display_ = nullptr;
    int32_t nltTrace_ = 0;
    std::vector<LHPOI> portReply_;
    size_t portNext_ = 0;
    size_t deviceNext_ = 0;
    size_t copyNext_ = 0;
    std::vector<LHGGI> genericReply_;
    size_t genericNext_ = 0;
    // An open list of values (help lines, frame sizes) and its next one.
    struct OpenList {
        std::vector<std::string> values;
        size_t next = 0;
        int32_t open(const std::vector<std::string>& from, int32_t* count);
        int32_t take(char* out, size_t size);
    };
    OpenList helpReply_;
    OpenList mfsReply_;
};

// Installs the fake for the scope; the previous backend comes back after it.
class FakeHostScope {
public:
    explicit FakeHostScope(FakeHost& host) : previous_(rh_installHostCalls(&host)) {}
    ~FakeHostScope() { rh_installHostCalls(previous_); }
    FakeHostScope(const FakeHostScope&) = delete;
    FakeHostScope& operator=(const FakeHostScope&) = delete;

private:
    RHHostCalls* previous_;
};

} // namespace kwbtest
