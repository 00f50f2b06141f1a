// The host calls that the host-object library and the data interface make
// of the request library, as one replaceable backend. Callers use the
// system's function names below; each forwards to the installed backend.
// The product's own backend answers as the call path does in standalone
// mode until the host call layer is installed in its place: every request
// gives RH_RC_STANDALONE and nothing is sent (but rhCallHOMWithOutput, which
// goes through the call path once a session is logged on and then hands
// back the reply also of a failed call), registrations are kept and
// rh_Init succeeds. Of the calls of an open, nothing is refreshed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "hi/hdevostemp.h"
#include "hi/hsctc.h"
#include "hi/lhrec.h"
#include "objs/ocl.h"
#include "plat/core.h"

struct HiCFSide;
struct HHObj;

// A UPKO name and its terminating zero.
constexpr size_t HI_UPKO_NAME_SIZE = 45;

// Codes of the request library: the low 16 bits are the error, the high bit
// its severity. The low 16 bits of a success are 0.
constexpr int32_t RH_RC_NOT_SUPPORTED = static_cast<int32_t>(0x80002715u);
constexpr int32_t RH_RC_STANDALONE = static_cast<int32_t>(0x80002717u);
constexpr int32_t RH_RC_PROD_FILE = static_cast<int32_t>(0x80002718u);
constexpr int32_t RH_RC_BAD_HOST_DATA = static_cast<int32_t>(0x8000271Du);

inline bool rh_failed(int32_t code)
{
    return (static_cast<uint32_t>(code) & 0xFFFFu) != 0;
}

// The size of a help line buffer (hiNextHelp), terminating zero included.
constexpr size_t HI_HELP_LINE_SIZE = 256;
// The size of a maximum frame size value (hiNextMFS): 4 characters and the
// terminating zero.
constexpr size_t HI_MFS_TEXT_SIZE = 5;

// A host message of the last request.
struct HOMMsg {
    // Message id in characters 0-7, a blank, then the text.
    std::string text;
    // I, W, S, E, T, or ? for any other severity.
    char severity = '?';
    // The host record field named in error (8 characters at most).
    std::string fieldName;
    // The id under which the host keeps the explanation; may be empty.
    std::string explanationKey;
};

// Empties the host-object library's typed caches.
typedef int32_t (*RHLHRESET)();
// Shows a host-interface code in a window.
typedef void (*RHDISPLAYHIERROR)(HWND window, int32_t code);

class RHHostCalls {
public:
    virtual ~RHHostCalls() = default;

    // The session and its switches.
    virtual int32_t rh_Init(HINSTANCE instance, HWND window) = 0;
    virtual int32_t rhTerm() = 0;
    virtual void rh_setPtrToHIlhReset(RHLHRESET reset) = 0;
    virtual void rh_setPtrToDiDisplayHIError(RHDISPLAYHIERROR display) = 0;
    virtual int32_t rhSetNLTTrace(int32_t value) = 0;
    virtual int32_t rhGetNLTTrace() = 0;
    virtual int32_t rh_setGdwTraceClassesEnabled(uint32_t mask) = 0;
    virtual int32_t rh_noRHOM() = 0;

    // One record read into the caller's LH record.
    virtual int32_t rhCPI_get(const char* procId, uint32_t cssId, uint32_t chpid, LHCPI* out) = 0;
    virtual int32_t rhCUI_get(uint32_t cuNumber, LHCUI* out) = 0;
    virtual int32_t rhCOI_getlink(const char* procId, uint32_t cssId, uint32_t chpid, uint32_t cuNumber,
                                  LHCOI* out) = 0;
    virtual int32_t rhCAI_getlink(const char* procId, uint32_t cssId, uint32_t cuNumber, uint32_t zero, LHCAI* out) = 0;
    virtual int32_t rhDVI_get(uint32_t devId, LHDVI* out) = 0;
    virtual int32_t rhODI_getlink(const char* opsysId, uint32_t devId, uint32_t zero, LHODI* out) = 0;
    virtual int32_t rhEDI_get(const char* opsysId, const char* edtId, LHEDI* out) = 0;
    virtual int32_t rhEGI_get(const char* opsysId, const char* edtId, const char* name, LHEGI* out) = 0;
    virtual int32_t rhOSI_get(const char* opsysId, LHOSI* out) = 0;
    virtual int32_t rhDAI_getlink(const char* procId, uint32_t cssId, uint32_t devId, uint32_t zero, LHDAI* out) = 0;
    virtual int32_t rhPAI_get(const char* procId, uint32_t cssId, const char* name, LHPAI* out) = 0;
    virtual int32_t rhPRI_get(const char* procId, LHPRI* out) = 0;
    virtual int32_t rhSWI_get(uint32_t switchNum, LHSWI* out) = 0;
    virtual int32_t rhSCI_get(uint32_t switchNum, const char* configId, LHSCI* out) = 0;
    virtual int32_t rhCSS_get(const char* procId, uint32_t cssId, LHCSSI* out) = 0;

    // The ports of a switch: the count, then one record per call, then the
    // reply is released.
    virtual int32_t rhPOI_all(uint32_t switchNum, uint32_t* count) = 0;
    virtual int32_t rhPOI_next(LHPOI* out) = 0;
    virtual int32_t rhPOI_release() = 0;
    // The devices of a reply, one per call, then the reply is released.
    virtual int32_t rhDVI_next(LHDVI* out) = 0;
    virtual int32_t rhDVI_release() = 0;

    // Sends a request buffer (IOBuf) with paramSize bytes of records behind
    // its request block and places the reply buffer, request block and
    // records as the host sent them, in *reply, which must be empty.
    virtual int32_t rhCallHOMWithOutput(uint8_t* request, int32_t paramSize, std::vector<uint8_t>* reply,
                                        int32_t flag) = 0;

    // The shared copy result: the rest of the last OS configuration
    // request's result fetched into it, then its records one per call as
    // LH records, then released.
    virtual int32_t rhOSI_repeat(int32_t flag) = 0;
    // 0 with the next record in *record (at most `size` bytes) and its LH
    // type in *result; -2 for a record that does not convert or fit
    // (skipped); -1 at the end, *result 0.
    virtual int32_t rhCpy_next(int32_t* result, void* record, uint32_t size) = 0;
    virtual int32_t rhCpy_release() = 0;
    // The generic device groups of an OS configuration, all or the one of
    // the name (null: all): their count, then one per call, then released.
    virtual int32_t rhGGI_all(const char* opsysId, const char* generic, uint32_t* count) = 0;
    virtual int32_t rhGGI_next(LHGGI* out) = 0;
    virtual int32_t rhGGI_release() = 0;

    // The host-interface operations on OS configurations, esoterics and
    // generics; each answers the host-interface code.
    virtual int32_t HOpsysSet_connectHDevSet(OCL opsyss, OCL hdevs, HDevOSAttrs* attrs, uint32_t schs) = 0;
    virtual int32_t HOpsysSet_disconnectHDevSet(OCL opsyss, OCL hdevs) = 0;
    virtual int32_t HOpsysSet_hiUpdateHDevConnections(OCL opsyss, OCL hdevs, HDevOSAttrs* attrs, uint32_t schs,
                                                      int32_t fifth, HWND window) = 0;
    virtual int32_t HOpsys_getHDevConnectionAttrs(tagHOPSYS* opsys, tagHDEV* hdev, HDevOSAttrs* attrs) = 0;
    // Appends the console devices (eligible 0) or the console-eligible ones.
    virtual int32_t hiHOpsys_consoleDevSet(tagHOPSYS* opsys, int32_t eligible, OCL* hdevs) = 0;
    virtual int32_t HEsoteric_connectHDevSet(tagHESOTERIC* esoteric, OCL hdevs) = 0;
    virtual int32_t HEsoteric_disconnectHDevSet(tagHESOTERIC* esoteric, OCL hdevs) = 0;
    virtual int32_t HEsotericSet_setHDevConnections(tagHOPSYS* opsys, OCL esoterics, OCL hdevs) = 0;
    // Sends a copy of the generic's record; the caller's is not changed.
    virtual int32_t HOpsys_updateGeneric(const LHGGI* generic) = 0;

    // The host updates that follow a physical connection or disconnection.
    // Disconnects the control unit from each CHPID of the set it is linked
    // to, on the host and then in the model (CHPIDs it is not linked to are
    // skipped), then deletes the device attachments that no device of the
    // control unit reaches any longer. The host code; an empty set sends
    // nothing and answers 0.
    virtual int32_t HCu_disconnectHChpidSet(tagHCU* cu, OCL chpids) = 0;
    // A host switch port connected to or disconnected from a CHPID, a
    // control unit or the port of another switch, on the host and then in
    // the model; each answers the host code and shows nothing.
    virtual int32_t HPort_connectHChpid(tagHPORT* port, tagHCHPID* chpid) = 0;
    virtual int32_t HPort_disconnectHChpid(tagHPORT* port, tagHCHPID* chpid) = 0;
    virtual int32_t HCu_connectHPort(tagHCU* cu, tagHPORT* port) = 0;
    virtual int32_t HCu_disconnectHPort(tagHCU* cu, tagHPORT* port) = 0;
    virtual int32_t HPort_connectHPort(tagHPORT* port, tagHPORT* partner) = 0;
    virtual int32_t HPort_disconnectHPort(tagHPORT* port, tagHPORT* partner) = 0;
    // Deletes the host objects on the host, CHPIDs only with sendChpids 1
    // (else they go locally); an empty list sends nothing and answers 0.
    // The host code, bit 0x800000 set when other objects went by
    // implication. The objects themselves are the caller's to free.
    virtual int32_t hiDel(OCL hobjs, int32_t sendChpids) = 0;
    // Coupling-facility connections. The disconnect of a CF CHPID and its
    // partner marks the control unit, CU-CHPID links and devices that the
    // connection implied as deleted and leaves that implied change open
    // (bit 0x800000 set) for the caller to process and clean up.
    virtual int32_t hiCFDisconnect(tagHCHPID* chpid) = 0;
    // The host's CF control unit and devices for a new connection of the
    // two sides' CHPIDs, filled into both sides (CU number 0xFFFF: none).
    virtual int32_t HiCFConnectionInfo_issueQuery(HiCFSide* source, HiCFSide* destination, int32_t ztkLinkMode) = 0;
    // Makes the connection on the host with the sides' CU and device
    // numbers; on success the CHPIDs are partners and the new control units
    // and devices are linked to them.
    virtual int32_t HiCFConnectionInfo_connect(const HiCFSide* source, const HiCFSide* destination,
                                               int32_t ztkLinkMode) = 0;

    // Working copies (update handles, hi/hhobj.h) of host switches, ports
    // and switch configurations, and their sending. A successful sending
    // frees the copies; a refused one leaves them live, for another try or
    // the backout. A success with flag 0x800000 leaves the implied deletions
    // open for the caller to process (resync_processDeletions) and clean up.
    // Each answers the host code and shows nothing.
    // A working copy for a new host switch of the number.
    virtual int32_t HSwitch_accessAsNew(uint32_t switchNum, HHObj** copy) = 0;
    // Sends the copies of the list (the first copy of a group carries the
    // group's other blocks); *results, an empty list, gets the objects
    // updated or made, in order.
    virtual int32_t hiUpdate(OCL copies, OCL* results) = 0;
    // Reload a switch's ports or configurations, or a configuration's port
    // configurations, from the host.
    virtual int32_t HSwitch_refreshPorts(tagHSWITCH* hswitch) = 0;
    virtual int32_t HSwitch_refreshSwitchConfigs(tagHSWITCH* hswitch) = 0;
    virtual int32_t HSwitchConfig_refreshPortConfigs(tagHSWITCHCONFIG* config) = 0;
    // The list holds (source, target) pairs of host ports: each source's
    // connections (and with moveNames its name) go to its target, and the
    // model links of every listed port are read again.
    virtual int32_t HPortSet_moveConnections(OCL ports, int32_t moveNames) = 0;
    // Defines on the host, in one request, the image control units of the
    // specifications on the CHPID (joining existing units of the numbers)
    // with the link address (used when the CHPID has a dynamic switch), its
    // two-byte form, the CU serial and their devices, and links what the
    // host made into the model. The new control units without a physical
    // one and the new devices without one are appended to the lists given
    // (which must exist). The host code, bit HI_RC_IMPLIED_DELETIONS set
    // when other objects went by implication.
    virtual int32_t hiSCTC_addImageHCus(tagHCHPID* chpid, int32_t linkAddress, int32_t twoByte, tagHCHPID* partner,
                                        const tagSCTCIMAGEHCU* images, int32_t count, const char* serial, OCL* newCus,
                                        OCL* newDevices) = 0;

    // Host messages and help texts.
    // The messages of the last request for `code`, in place of what the
    // vector held (empty on a failure); *reason gets the host's reason code.
    virtual int32_t hiGetMessages(int32_t code, std::vector<HOMMsg>* messages, uint32_t* reason) = 0;
    // A line break and the text of a local host-interface error (low 16 bits
    // 10000..19999), cut to the buffer.
    virtual void hiTranslateLocalError(char* buffer, size_t size, int32_t code) = 0;
    // Opens the help query of a key; *count gets its number of lines.
    virtual int32_t hiHelpCount(int32_t* count, const char* key) = 0;
    // The next line of the open help query into HI_HELP_LINE_SIZE bytes.
    virtual int32_t hiNextHelp(char* line) = 0;
    // Opens the host's list of maximum frame sizes of a CHPID type; *count
    // gets its number of values (0 on failure).
    virtual int32_t hiMFSCount_chpidType(uint32_t chpidType, int32_t* count) = 0;
    // The next value of the open list into HI_MFS_TEXT_SIZE bytes, trailing
    // blanks removed.
    virtual int32_t hiNextMFS(char* text) = 0;
    // Sends a command to the Skelda hosts; one reply line per message text.
    virtual int32_t hiSkeldaCommand(const char* command, std::vector<std::string>* replies) = 0;

    // The calls of an open.
    // The VOLSERs that an upgraded configuration needs, from the host; 1 on
    // success.
    virtual int32_t di_hiUpgrade_refreshNeededVOLSERs() = 0;
    // After the resynchronisation of an upgraded file: the reduced serial
    // CTC data fetched from the host, and every CU-processor attachment
    // refreshed; the host code.
    virtual int32_t hiRefreshFetchSCTCSemiliteData() = 0;
    virtual int32_t HCuProc_refreshAll() = 0;
    // The switches that hide internal host messages and that show only the
    // first message of a recursive chain.
    virtual bool getHideInternalHOMMsg() = 0;
    virtual bool getShowOneRecursiveMsgOnly() = 0;

    // Switch configurations in the UPKO and in the switches themselves. Each
    // answers the host code and shows nothing.
    // Has the host generate a default matrix for a new UPKO configuration of
    // the name (default 'A') from the listed configurations of the other
    // switches; the new configuration comes into the model.
    virtual int32_t HSwitchConfig_setToDefault(tagHSWITCH* hswitch, LPCSTR name, LPCSTR description, OCL configs) = 0;
    // Sends the pairs, blocks and dedications of the set that differ from
    // the UPKO configuration's, then takes the set into the model.
    virtual int32_t HSwitchConfig_updatePortConfigs(tagHSWITCHCONFIG* config, const tagPORTCONFIGSET* set) = 0;
    // The operations on a switch's own memory, through its CUP device (the
    // device number in the high 16 bits). Port names travel as 256 texts by
    // port number; an empty vector leaves the switch's names alone.
    // Brings the model's switch-held configurations of the switch in line
    // with the switch's list ("*Active*" always among them).
    virtual int32_t HSwitch_refreshSwitchConfigsRemote(tagHSWITCH* hswitch, uint32_t cupDevice) = 0;
    // Writes the configuration of the name into the switch (a new one starts
    // as the active matrix); without a set its pairs stay as they are.
    virtual int32_t HSwitch_createOrUpdateConfigRemote(tagHSWITCH* hswitch, uint32_t cupDevice, LPCSTR name,
                                                       LPCSTR description, const tagPORTCONFIGSET* set,
                                                       const std::vector<std::string>& names) = 0;
    virtual int32_t HSwitchConfig_deleteRemote(tagHSWITCHCONFIG* config, uint32_t cupDevice) = 0;
    // Reads the configuration's pairs from the switch into its set (every
    // pair explicit, default 'N'), and the port names when *names is given.
    virtual int32_t HSwitchConfig_refreshPortConfigsRemote(tagHSWITCHCONFIG* config, uint32_t cupDevice,
                                                           std::vector<std::string>* names) = 0;
    // Makes the UPKO configuration, or the given matrix and names, the
    // switch's active matrix.
    virtual int32_t HSwitchConfig_activateFromUPKO(tagHSWITCHCONFIG* config, uint32_t cupDevice) = 0;
    virtual int32_t HSwitch_activateMatrix(tagHSWITCH* hswitch, uint32_t cupDevice, const tagPORTCONFIGSET* set,
                                           const std::vector<std::string>& names) = 0;
};

// Installs a backend (null: the product's own); returns the previous one,
// null when that was the product's own.
RHHostCalls* rh_installHostCalls(RHHostCalls* calls);

// The system's names of the calls, forwarding to the installed backend.
int32_t rh_Init(HINSTANCE instance, HWND window);
int32_t rhTerm();
void rh_setPtrToHIlhReset(RHLHRESET reset);
void rh_setPtrToDiDisplayHIError(RHDISPLAYHIERROR display);
int32_t rhSetNLTTrace(int32_t value);
int32_t rhGetNLTTrace();
int32_t rh_setGdwTraceClassesEnabled(uint32_t mask);
int32_t rh_noRHOM();
int32_t rhCPI_get(const char* procId, uint32_t cssId, uint32_t chpid, LHCPI* out);
int32_t rhCUI_get(uint32_t cuNumber, LHCUI* out);
int32_t rhCOI_getlink(const char* procId, uint32_t cssId, uint32_t chpid, uint32_t cuNumber, LHCOI* out);
int32_t rhCAI_getlink(const char* procId, uint32_t cssId, uint32_t cuNumber, uint32_t zero, LHCAI* out);
int32_t rhDVI_get(uint32_t devId, LHDVI* out);
int32_t rhODI_getlink(const char* opsysId, uint32_t devId, uint32_t zero, LHODI* out);
int32_t rhEDI_get(const char* opsysId, const char* edtId, LHEDI* out);
int32_t rhEGI_get(const char* opsysId, const char* edtId, const char* name, LHEGI* out);
int32_t rhOSI_get(const char* opsysId, LHOSI* out);
int32_t rhDAI_getlink(const char* procId, uint32_t cssId, uint32_t devId, uint32_t zero, LHDAI* out);
int32_t rhPAI_get(const char* procId, uint32_t cssId, const char* name, LHPAI* out);
int32_t rhPRI_get(const char* procId, LHPRI* out);
int32_t rhSWI_get(uint32_t switchNum, LHSWI* out);
int32_t rhSCI_get(uint32_t switchNum, const char* configId, LHSCI* out);
int32_t rhCSS_get(const char* procId, uint32_t cssId, LHCSSI* out);
int32_t rhPOI_all(uint32_t switchNum, uint32_t* count);
int32_t rhPOI_next(LHPOI* out);
int32_t rhPOI_release();
int32_t rhDVI_next(LHDVI* out);
int32_t rhDVI_release();
int32_t rhCallHOMWithOutput(uint8_t* request, int32_t paramSize, std::vector<uint8_t>* reply, int32_t flag);
int32_t rhOSI_repeat(int32_t flag);
int32_t rhCpy_next(int32_t* result, void* record, uint32_t size);
int32_t rhCpy_release();
int32_t rhGGI_all(const char* opsysId, const char* generic, uint32_t* count);
int32_t rhGGI_next(LHGGI* out);
int32_t rhGGI_release();
int32_t HOpsysSet_connectHDevSet(OCL opsyss, OCL hdevs, HDevOSAttrs* attrs, uint32_t schs);
int32_t HOpsysSet_disconnectHDevSet(OCL opsyss, OCL hdevs);
int32_t HOpsysSet_hiUpdateHDevConnections(OCL opsyss, OCL hdevs, HDevOSAttrs* attrs, uint32_t schs, int32_t fifth,
                                          HWND window);
int32_t HOpsys_getHDevConnectionAttrs(tagHOPSYS* opsys, tagHDEV* hdev, HDevOSAttrs* attrs);
int32_t hiHOpsys_consoleDevSet(tagHOPSYS* opsys, int32_t eligible, OCL* hdevs);
int32_t HEsoteric_connectHDevSet(tagHESOTERIC* esoteric, OCL hdevs);
int32_t HEsoteric_disconnectHDevSet(tagHESOTERIC* esoteric, OCL hdevs);
int32_t HEsotericSet_setHDevConnections(tagHOPSYS* opsys, OCL esoterics, OCL hdevs);
int32_t HOpsys_updateGeneric(const LHGGI* generic);
int32_t HCu_disconnectHChpidSet(tagHCU* cu, OCL chpids);
int32_t HPort_connectHChpid(tagHPORT* port, tagHCHPID* chpid);
int32_t HPort_disconnectHChpid(tagHPORT* port, tagHCHPID* chpid);
int32_t HCu_connectHPort(tagHCU* cu, tagHPORT* port);
int32_t HCu_disconnectHPort(tagHCU* cu, tagHPORT* port);
int32_t HPort_connectHPort(tagHPORT* port, tagHPORT* partner);
int32_t HPort_disconnectHPort(tagHPORT* port, tagHPORT* partner);
int32_t hiDel(OCL hobjs, int32_t sendChpids);
int32_t hiCFDisconnect(tagHCHPID* chpid);
int32_t HiCFConnectionInfo_issueQuery(HiCFSide* source, HiCFSide* destination, int32_t ztkLinkMode);
int32_t HiCFConnectionInfo_connect(const HiCFSide* source, const HiCFSide* destination, int32_t ztkLinkMode);
int32_t HSwitch_accessAsNew(uint32_t switchNum, HHObj** copy);
int32_t hiUpdate(OCL copies, OCL* results);
int32_t HSwitch_refreshPorts(tagHSWITCH* hswitch);
int32_t HSwitch_refreshSwitchConfigs(tagHSWITCH* hswitch);
int32_t HSwitchConfig_refreshPortConfigs(tagHSWITCHCONFIG* config);
int32_t HPortSet_moveConnections(OCL ports, int32_t moveNames);
int32_t hiSCTC_addImageHCus(tagHCHPID* chpid, int32_t linkAddress, int32_t twoByte, tagHCHPID* partner,
                            const tagSCTCIMAGEHCU* images, int32_t count, const char* serial, OCL* newCus,
                            OCL* newDevices);
int32_t hiGetMessages(int32_t code, std::vector<HOMMsg>* messages, uint32_t* reason);
void hiTranslateLocalError(char* buffer, size_t size, int32_t code);
int32_t hiHelpCount(int32_t* count, const char* key);
int32_t hiNextHelp(char* line);
int32_t hiMFSCount_chpidType(uint32_t chpidType, int32_t* count);
int32_t hiNextMFS(char* text);
int32_t hiSkeldaCommand(const char* command, std::vector<std::string>* replies);
int32_t di_hiUpgrade_refreshNeededVOLSERs();
int32_t hiRefreshFetchSCTCSemiliteData();
int32_t HCuProc_refreshAll();
bool getHideInternalHOMMsg();
bool getShowOneRecursiveMsgOnly();
int32_t HSwitchConfig_setToDefault(tagHSWITCH* hswitch, LPCSTR name, LPCSTR description, OCL configs);
int32_t HSwitchConfig_updatePortConfigs(tagHSWITCHCONFIG* config, const tagPORTCONFIGSET* set);
int32_t HSwitch_refreshSwitchConfigsRemote(tagHSWITCH* hswitch, uint32_t cupDevice);
int32_t HSwitch_createOrUpdateConfigRemote(tagHSWITCH* hswitch, uint32_t cupDevice, LPCSTR name, LPCSTR description,
                                           const tagPORTCONFIGSET* set, const std::vector<std::string>& names);
int32_t HSwitchConfig_deleteRemote(tagHSWITCHCONFIG* config, uint32_t cupDevice);
int32_t HSwitchConfig_refreshPortConfigsRemote(tagHSWITCHCONFIG* config, uint32_t cupDevice,
                                               std::vector<std::string>* names);
int32_t HSwitchConfig_activateFromUPKO(tagHSWITCHCONFIG* config, uint32_t cupDevice);
int32_t HSwitch_activateMatrix(tagHSWITCH* hswitch, uint32_t cupDevice, const tagPORTCONFIGSET* set,
                               const std::vector<std::string>& names);
