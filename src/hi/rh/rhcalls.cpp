/*
 * Forwards the program's host calls, as free functions, to an RHHostCalls object that can be
 * exchanged at run time. backend() chooses anew at each call: the object put in by
 * rh_installHostCalls, or else a StandaloneCalls object built on first need. The forwarders check
 * nothing and keep nothing, so list positions, registered callbacks and trace settings are the
 * business of the chosen object, which must be installed before the calls whose state it is to
 * hold. rh_callPathWithOutput does not ask the backend: it leads down to the host call path and
 * turns the buffer from there into a vector.
 */
#include "hi/rhcalls.h"

#include <algorithm>

#include "hi/rhhrb.h"
#include "hi/rhstandalone.h"
#include "hi/rhwatchdog.h"
#include "objs/calllog.h"
#include "objs/fatal.h"
#include "objs/lebytes.h"
#include "objs/op.h"

// Takes over the buffer that the call path allocates and gives the caller a vector instead. A
// request queued in an open group action returns RH_QUEUED and leaves the reply empty, as there is
// no buffer yet.
int32_t rh_callPathWithOutput(uint8_t* request, int32_t paramSize, std::vector<uint8_t>* reply, int32_t flag)
{
    // A negative size would turn into a huge unsigned one in the cast below: -1 becomes
    // 4294967295. The reply must start empty because it is left untouched when no buffer comes
    // back.
    LOCALASSERT(paramSize >= 0 && reply != nullptr && reply->empty());
    // Must be null on entry, as the call path asserts it.
    uint8_t* output = nullptr;
    uint32_t capacity = 0;
    // Asks the call path to hand out the buffer even when the host answers with an error. The mark
    // is cleared when a call completes, so it has to be set again before each call. A failed
    // exchange still yields no buffer.
    rhKeepOutputOnError();
    const uint32_t rc = rhCallHOMWithOutput(request, static_cast<uint32_t>(paramSize), &output, flag, &capacity);
    if (output != nullptr) {
        // The size stated in the buffer is capped by what the buffer holds: 5000 stated with a
        // capacity of 4000 copies 4000 bytes and the overhead.
        const uint32_t records = std::min(le_get32(output + IOBUF_HRB_OFFSET + HRB_DATA_SIZE), capacity);
        // The overhead is copied too, so offsets such as IOBUF_HRB_OFFSET hold in the vector as
        // they did in the buffer.
        reply->assign(output, output + IOBUF_OVERHEAD + records);
        op_freeMem(output);
    }
    // Host failures have the top bit set and so become negative: a failed HRB_ADD with host code 8
    // is 0xC0000008, or -1073741816.
    return static_cast<int32_t>(rc);
}

namespace {

StandaloneCalls& standalone()
{
    // Built at the first call that needs it, so it does not depend on the order in which static
    // objects of other files are set up.
    static StandaloneCalls calls;
    return calls;
}

// Not owned: nothing here deletes it, and null selects the standalone object.
RHHostCalls* gInstalled = nullptr;

RHHostCalls& backend()
{
    // Evaluated per call, so exchanging the object between the first and last call of a list walk
    // would split the walk over two objects.
    return gInstalled != nullptr ? *gInstalled : standalone();
}

} // namespace

// Returns the former object so that the caller can put it back; passing null goes back to the
// standalone calls. The installed object must stay alive until another one takes its place.
RHHostCalls* rh_installHostCalls(RHHostCalls* calls)
{
    RHHostCalls* previous = gInstalled;
    gInstalled = calls;
    return previous;
}

int32_t rh_Init(HINSTANCE instance, HWND window)
{
    // Done here and not in the backend, so that it happens whichever object is installed.
    rhWatchdogRegisterTemplate();
    return backend().rh_Init(instance, window);
}
// The installed object stays installed; a caller that wants it out must use rh_installHostCalls.
int32_t rhTerm()
{
    return backend().rhTerm();
}
// Reaches just the object in use at this moment. Nothing here repeats the registration for an
// object installed later, and the same goes for rh_setPtrToDiDisplayHIError.
void rh_setPtrToHIlhReset(RHLHRESET reset)
{
    backend().rh_setPtrToHIlhReset(reset);
}
void rh_setPtrToDiDisplayHIError(RHDISPLAYHIERROR display)
{
    backend().rh_setPtrToDiDisplayHIError(display);
}
int32_t rhSetNLTTrace(int32_t value)
{
    return backend().rhSetNLTTrace(value);
}
int32_t rhGetNLTTrace()
{
    return backend().rhGetNLTTrace();
}
int32_t rh_setGdwTraceClassesEnabled(uint32_t mask)
{
    return backend().rh_setGdwTraceClassesEnabled(mask);
}
int32_t rh_noRHOM()
{
    return backend().rh_noRHOM();
}

// As in the other get functions, the record comes back through out and the return value is the
// backend's code. Pointers are not tested here, so a null one reaches the backend as it is.
int32_t rhCPI_get(const char* procId, uint32_t cssId, uint32_t chpid, LHCPI* out)
{
    return backend().rhCPI_get(procId, cssId, chpid, out);
}
int32_t rhCUI_get(uint32_t cuNumber, LHCUI* out)
{
    return backend().rhCUI_get(cuNumber, out);
}
int32_t rhCOI_getlink(const char* procId, uint32_t cssId, uint32_t chpid, uint32_t cuNumber, LHCOI* out)
{
    return backend().rhCOI_getlink(procId, cssId, chpid, cuNumber, out);
}
// The parameter called zero is not forced to be 0; the value given is what the backend sees.
int32_t rhCAI_getlink(const char* procId, uint32_t cssId, uint32_t cuNumber, uint32_t zero, LHCAI* out)
{
    return backend().rhCAI_getlink(procId, cssId, cuNumber, zero, out);
}
int32_t rhDVI_get(uint32_t devId, LHDVI* out)
{
    return backend().rhDVI_get(devId, out);
}
int32_t rhODI_getlink(const char* opsysId, uint32_t devId, uint32_t zero, LHODI* out)
{
    return backend().rhODI_getlink(opsysId, devId, zero, out);
}
int32_t rhEDI_get(const char* opsysId, const char* edtId, LHEDI* out)
{
    return backend().rhEDI_get(opsysId, edtId, out);
}
int32_t rhEGI_get(const char* opsysId, const char* edtId, const char* name, LHEGI* out)
{
    return backend().rhEGI_get(opsysId, edtId, name, out);
}
int32_t rhOSI_get(const char* opsysId, LHOSI* out)
{
    return backend().rhOSI_get(opsysId, out);
}
int32_t rhDAI_getlink(const char* procId, uint32_t cssId, uint32_t devId, uint32_t zero, LHDAI* out)
{
    return backend().rhDAI_getlink(procId, cssId, devId, zero, out);
}
int32_t rhPAI_get(const char* procId, uint32_t cssId, const char* name, LHPAI* out)
{
    return backend().rhPAI_get(procId, cssId, name, out);
}
int32_t rhPRI_get(const char* procId, LHPRI* out)
{
    return backend().rhPRI_get(procId, out);
}
int32_t rhSWI_get(uint32_t switchNum, LHSWI* out)
{
    return backend().rhSWI_get(switchNum, out);
}
int32_t rhSCI_get(uint32_t switchNum, const char* configId, LHSCI* out)
{
    return backend().rhSCI_get(switchNum, configId, out);
}
int32_t rhCSS_get(const char* procId, uint32_t cssId, LHCSSI* out)
{
    return backend().rhCSS_get(procId, cssId, out);
}
// No handle links rhPOI_next and rhPOI_release to this call, so the same object has to stay
// installed from here to the release.
int32_t rhPOI_all(uint32_t switchNum, uint32_t* count)
{
    return backend().rhPOI_all(switchNum, count);
}
int32_t rhPOI_next(LHPOI* out)
{
    return backend().rhPOI_next(out);
}
int32_t rhPOI_release()
{
    return backend().rhPOI_release();
}
int32_t rhDVI_next(LHDVI* out)
{
    return backend().rhDVI_next(out);
}
int32_t rhDVI_release()
{
    return backend().rhDVI_release();
}
// Overloads the raw-buffer function of the call path; the vector argument selects this one. An
// installed object that wants the real exchange must call rh_callPathWithOutput, since calling
// this function would lead straight back to the object itself.
int32_t rhCallHOMWithOutput(uint8_t* request, int32_t paramSize, std::vector<uint8_t>* reply, int32_t flag)
{
    return backend().rhCallHOMWithOutput(request, paramSize, reply, flag);
}
int32_t rhOSI_repeat(int32_t flag)
{
    return backend().rhOSI_repeat(flag);
}
// The record is untyped, so size has to be that of the record actually passed.
int32_t rhCpy_next(int32_t* result, void* record, uint32_t size)
{
    return backend().rhCpy_next(result, record, size);
}
int32_t rhCpy_release()
{
    return backend().rhCpy_release();
}
int32_t rhGGI_all(const char* opsysId, const char* generic, uint32_t* count)
{
    return backend().rhGGI_all(opsysId, generic, count);
}
int32_t rhGGI_next(LHGGI* out)
{
    return backend().rhGGI_next(out);
}
int32_t rhGGI_release()
{
    return backend().rhGGI_release();
}
int32_t HOpsysSet_connectHDevSet(OCL opsyss, OCL hdevs, HDevOSAttrs* attrs, uint32_t schs)
{
    return backend().HOpsysSet_connectHDevSet(opsyss, hdevs, attrs, schs);
}
int32_t HOpsysSet_disconnectHDevSet(OCL opsyss, OCL hdevs)
{
    return backend().HOpsysSet_disconnectHDevSet(opsyss, hdevs);
}
// The argument called fifth is passed on in its place without being interpreted.
int32_t HOpsysSet_hiUpdateHDevConnections(OCL opsyss, OCL hdevs, HDevOSAttrs* attrs, uint32_t schs, int32_t fifth,
                                          HWND window)
{
    return backend().HOpsysSet_hiUpdateHDevConnections(opsyss, hdevs, attrs, schs, fifth, window);
}
int32_t HOpsys_getHDevConnectionAttrs(tagHOPSYS* opsys, tagHDEV* hdev, HDevOSAttrs* attrs)
{
    return backend().HOpsys_getHDevConnectionAttrs(opsys, hdev, attrs);
}
// Takes the address of the collection, unlike the connect functions, which take it by value; the
// backend can therefore set the caller's variable.
int32_t hiHOpsys_consoleDevSet(tagHOPSYS* opsys, int32_t eligible, OCL* hdevs)
{
    return backend().hiHOpsys_consoleDevSet(opsys, eligible, hdevs);
}
int32_t HEsoteric_connectHDevSet(tagHESOTERIC* esoteric, OCL hdevs)
{
    return backend().HEsoteric_connectHDevSet(esoteric, hdevs);
}
int32_t HEsoteric_disconnectHDevSet(tagHESOTERIC* esoteric, OCL hdevs)
{
    return backend().HEsoteric_disconnectHDevSet(esoteric, hdevs);
}
int32_t HEsotericSet_setHDevConnections(tagHOPSYS* opsys, OCL esoterics, OCL hdevs)
{
    return backend().HEsotericSet_setHDevConnections(opsys, esoterics, hdevs);
}
int32_t HOpsys_updateGeneric(const LHGGI* generic)
{
    return backend().HOpsys_updateGeneric(generic);
}
int32_t HCu_disconnectHChpidSet(tagHCU* cu, OCL chpids)
{
    return backend().HCu_disconnectHChpidSet(cu, chpids);
}
int32_t HPort_connectHChpid(tagHPORT* port, tagHCHPID* chpid)
{
    return backend().HPort_connectHChpid(port, chpid);
}

int32_t HPort_disconnectHChpid(tagHPORT* port, tagHCHPID* chpid)
{
    return backend().HPort_disconnectHChpid(port, chpid);
}

int32_t HCu_connectHPort(tagHCU* cu, tagHPORT* port)
{
    return backend().HCu_connectHPort(cu, port);
}

int32_t HCu_disconnectHPort(tagHCU* cu, tagHPORT* port)
{
    return backend().HCu_disconnectHPort(cu, port);
}

// Both arguments have the same type, so the compiler does not notice when they are exchanged;
// their order is kept as given.
int32_t HPort_connectHPort(tagHPORT* port, tagHPORT* partner)
{
    return backend().HPort_connectHPort(port, partner);
}

int32_t HPort_disconnectHPort(tagHPORT* port, tagHPORT* partner)
{
    return backend().HPort_disconnectHPort(port, partner);
}
int32_t hiDel(OCL hobjs, int32_t sendChpids)
{
    return backend().hiDel(hobjs, sendChpids);
}
int32_t hiCFDisconnect(tagHCHPID* chpid)
{
    return backend().hiCFDisconnect(chpid);
}
// Both sides are open to change by the query, whereas HiCFConnectionInfo_connect takes them as
// const.
int32_t HiCFConnectionInfo_issueQuery(HiCFSide* source, HiCFSide* destination, int32_t ztkLinkMode)
{
    return backend().HiCFConnectionInfo_issueQuery(source, destination, ztkLinkMode);
}
int32_t HiCFConnectionInfo_connect(const HiCFSide* source, const HiCFSide* destination, int32_t ztkLinkMode)
{
    return backend().HiCFConnectionInfo_connect(source, destination, ztkLinkMode);
}
int32_t HSwitch_accessAsNew(uint32_t switchNum, HHObj** copy)
{
    return backend().HSwitch_accessAsNew(switchNum, copy);
}
int32_t hiUpdate(OCL copies, OCL* results)
{
    return backend().hiUpdate(copies, results);
}
int32_t HSwitch_refreshPorts(tagHSWITCH* hswitch)
{
    return backend().HSwitch_refreshPorts(hswitch);
}
int32_t HSwitch_refreshSwitchConfigs(tagHSWITCH* hswitch)
{
    return backend().HSwitch_refreshSwitchConfigs(hswitch);
}
int32_t HSwitchConfig_refreshPortConfigs(tagHSWITCHCONFIG* config)
{
    return backend().HSwitchConfig_refreshPortConfigs(config);
}
int32_t HPortSet_moveConnections(OCL ports, int32_t moveNames)
{
    return backend().HPortSet_moveConnections(ports, moveNames);
}
// The images are a bare pointer, so count must be the number of elements behind it. The two result
// collections at the end share a type and are easily exchanged by mistake.
int32_t hiSCTC_addImageHCus(tagHCHPID* chpid, int32_t linkAddress, int32_t twoByte, tagHCHPID* partner,
                            const tagSCTCIMAGEHCU* images, int32_t count, const char* serial, OCL* newCus,
                            OCL* newDevices)
{
    return backend().hiSCTC_addImageHCus(chpid, linkAddress, twoByte, partner, images, count, serial, newCus,
                                         newDevices);
}
int32_t hiGetMessages(int32_t code, std::vector<HOMMsg>* messages, uint32_t* reason)
{
    return backend().hiGetMessages(code, messages, reason);
}
// Returns nothing, so the text in buffer is the only result; size must be the full room there.
void hiTranslateLocalError(char* buffer, size_t size, int32_t code)
{
    backend().hiTranslateLocalError(buffer, size, code);
}
// The key is given here alone. hiNextHelp does not take it, so the backend has to remember which
// help is being read.
int32_t hiHelpCount(int32_t* count, const char* key)
{
    return backend().hiHelpCount(count, key);
}
// No length goes with line, so the caller must provide room for the longest line the backend
// writes.
int32_t hiNextHelp(char* line)
{
    return backend().hiNextHelp(line);
}
int32_t hiMFSCount_chpidType(uint32_t chpidType, int32_t* count)
{
    return backend().hiMFSCount_chpidType(chpidType, count);
}
int32_t hiNextMFS(char* text)
{
    return backend().hiNextMFS(text);
}
int32_t hiSkeldaCommand(const char* command, std::vector<std::string>* replies)
{
    return backend().hiSkeldaCommand(command, replies);
}
bool getHideInternalHOMMsg()
{
    return backend().getHideInternalHOMMsg();
}
// Asks the backend and not the call path's own setting, so a value from setShowOneRecursiveMsgOnly
// shows here only if the backend reads it.
bool getShowOneRecursiveMsgOnly()
{
    return backend().getShowOneRecursiveMsgOnly();
}

int32_t di_hiUpgrade_refreshNeededVOLSERs()
{
    return backend().di_hiUpgrade_refreshNeededVOLSERs();
}

int32_t hiRefreshFetchSCTCSemiliteData()
{
    return backend().hiRefreshFetchSCTCSemiliteData();
}

int32_t HCuProc_refreshAll()
{
    return backend().HCuProc_refreshAll();
}

int32_t HSwitchConfig_setToDefault(tagHSWITCH* hswitch, LPCSTR name, LPCSTR description, OCL configs)
{
    return backend().HSwitchConfig_setToDefault(hswitch, name, description, configs);
}

int32_t HSwitchConfig_updatePortConfigs(tagHSWITCHCONFIG* config, const tagPORTCONFIGSET* set)
{
    return backend().HSwitchConfig_updatePortConfigs(config, set);
}

// Unlike HSwitch_refreshSwitchConfigs, this variant names a cupDevice, as do the other remote
// functions below.
int32_t HSwitch_refreshSwitchConfigsRemote(tagHSWITCH* hswitch, uint32_t cupDevice)
{
    return backend().HSwitch_refreshSwitchConfigsRemote(hswitch, cupDevice);
}

int32_t HSwitch_createOrUpdateConfigRemote(tagHSWITCH* hswitch, uint32_t cupDevice, LPCSTR name, LPCSTR description,
                                           const tagPORTCONFIGSET* set, const std::vector<std::string>& names)
{
    return backend().HSwitch_createOrUpdateConfigRemote(hswitch, cupDevice, name, description, set, names);
}

int32_t HSwitchConfig_deleteRemote(tagHSWITCHCONFIG* config, uint32_t cupDevice)
{
    return backend().HSwitchConfig_deleteRemote(config, cupDevice);
}

// Here names is a result for the caller; in HSwitch_createOrUpdateConfigRemote and
// HSwitch_activateMatrix it is constant input.
int32_t HSwitchConfig_refreshPortConfigsRemote(tagHSWITCHCONFIG* config, uint32_t cupDevice,
                                               std::vector<std::string>* names)
{
    return backend().HSwitchConfig_refreshPortConfigsRemote(config, cupDevice, names);
}

int32_t HSwitchConfig_activateFromUPKO(tagHSWITCHCONFIG* config, uint32_t cupDevice)
{
    return backend().HSwitchConfig_activateFromUPKO(config, cupDevice);
}

// Takes the port settings and names directly, while HSwitchConfig_activateFromUPKO starts from a
// configuration object.
int32_t HSwitch_activateMatrix(tagHSWITCH* hswitch, uint32_t cupDevice, const tagPORTCONFIGSET* set,
                               const std::vector<std::string>& names)
{
    return backend().HSwitch_activateMatrix(hswitch, cupDevice, set, names);
}
