/*
 * Routes each host operation either to the function that works with the host or to the
 * StandaloneCalls answer. The choice is made afresh on every call from the session handle and the
 * standalone flag, and the object keeps no routing state of its own. Three refresh methods also
 * take the host function for a production configuration without a session, and a few methods skip
 * the test altogether. Arguments are handed on without checks, and the chosen function's return
 * code goes straight back to the caller. hi_Init installs the single instance that hi_hostCalls
 * returns.
 */
#include "hi/hihostcalls.h"

#include "hi/hcuport.h"
#include "hi/hcuproc.h"
#include "hi/hicache.h"
#include "hi/hicf.h"
#include "hi/himsg.h"
#include "hi/hiprod.h"
#include "hi/hiprompt.h"
#include "hi/hirefreshread.h"
#include "hi/hopsyshost.h"
#include "hi/hsctc.h"
#include "hi/hswitchhost.h"
#include "hi/rhcallpath.h"
#include "hi/rhchpid.h"
#include "hi/rhcui.h"
#include "hi/rhdvi.h"
#include "hi/rhopsys.h"
#include "hi/rhproc.h"
#include "hi/rhswitch.h"
#include "objs/oglobals.h"

namespace {

// Both conditions are needed: a session handle that exists while the program runs standalone still
// counts as offline.
bool online()
{
    return rhSessionHandle() != nullptr && !getRunningStandalone();
}

} // namespace

// Each get goes to its request builder once a session stands and is the
// standalone answer before.
#define HI_ONLINE_OR_STANDALONE(fromHost, standalone) return online() ? static_cast<int32_t>(fromHost) : (standalone)

int32_t HIHostCalls::rhSetNLTTrace(int32_t value)
{
    // Tests the standalone flag alone and not online(), so tracing can be switched on before a
    // session exists.
    if (getRunningStandalone())
        return StandaloneCalls::rhSetNLTTrace(value);
    // Reduces the value to 0 or 1, so a caller that sets 5 stores 1.
    rhSetNLTTraceOn(value != 0 ? 1 : 0);
    return 0;
}

// Reads the flag without asking for a session or standalone mode.
int32_t HIHostCalls::rhGetNLTTrace()
{
    return rhNLTTraceOn();
}

// The macro expands to a complete return statement, so nothing placed after it would run. It
// evaluates just one of its two arguments, which means the host function is not called at all
// while offline. The StandaloneCalls qualifier matters too: the bare name would mean this very
// method and recurse without end.
int32_t HIHostCalls::rhCPI_get(const char* procId, uint32_t cssId, uint32_t chpid, LHCPI* out)
{
    HI_ONLINE_OR_STANDALONE(rhCPI_getFromHost(procId, cssId, chpid, out),
                            StandaloneCalls::rhCPI_get(procId, cssId, chpid, out));
}

int32_t HIHostCalls::rhCUI_get(uint32_t cuNumber, LHCUI* out)
{
    HI_ONLINE_OR_STANDALONE(rhCUI_getFromHost(cuNumber, out), StandaloneCalls::rhCUI_get(cuNumber, out));
}

int32_t HIHostCalls::rhCOI_getlink(const char* procId, uint32_t cssId, uint32_t chpid, uint32_t cuNumber, LHCOI* out)
{
    HI_ONLINE_OR_STANDALONE(rhCOI_getlinkFromHost(procId, cssId, chpid, cuNumber, out),
                            StandaloneCalls::rhCOI_getlink(procId, cssId, chpid, cuNumber, out));
}

// The zero argument is passed on as received; nothing here enforces that it is 0.
int32_t HIHostCalls::rhCAI_getlink(const char* procId, uint32_t cssId, uint32_t cuNumber, uint32_t zero, LHCAI* out)
{
    HI_ONLINE_OR_STANDALONE(rhCAI_getlinkFromHost(procId, cssId, cuNumber, zero, out),
                            StandaloneCalls::rhCAI_getlink(procId, cssId, cuNumber, zero, out));
}

int32_t HIHostCalls::rhDVI_get(uint32_t devId, LHDVI* out)
{
    HI_ONLINE_OR_STANDALONE(rhDVI_getFromHost(devId, out), StandaloneCalls::rhDVI_get(devId, out));
}

// The host function takes the zero argument as a signed number, hence the cast; the standalone
// version receives it unsigned.
int32_t HIHostCalls::rhODI_getlink(const char* opsysId, uint32_t devId, uint32_t zero, LHODI* out)
{
    HI_ONLINE_OR_STANDALONE(rhODI_getlinkFromHost(opsysId, devId, static_cast<int32_t>(zero), out),
                            StandaloneCalls::rhODI_getlink(opsysId, devId, zero, out));
}

int32_t HIHostCalls::rhEDI_get(const char* opsysId, const char* edtId, LHEDI* out)
{
    HI_ONLINE_OR_STANDALONE(rhEDI_getFromHost(opsysId, edtId, out), StandaloneCalls::rhEDI_get(opsysId, edtId, out));
}

int32_t HIHostCalls::rhEGI_get(const char* opsysId, const char* edtId, const char* name, LHEGI* out)
{
    HI_ONLINE_OR_STANDALONE(rhEGI_getFromHost(opsysId, edtId, name, out),
                            StandaloneCalls::rhEGI_get(opsysId, edtId, name, out));
}

int32_t HIHostCalls::rhOSI_get(const char* opsysId, LHOSI* out)
{
    HI_ONLINE_OR_STANDALONE(rhOSI_getFromHost(opsysId, out), StandaloneCalls::rhOSI_get(opsysId, out));
}

int32_t HIHostCalls::rhDAI_getlink(const char* procId, uint32_t cssId, uint32_t devId, uint32_t zero, LHDAI* out)
{
    HI_ONLINE_OR_STANDALONE(rhDAI_getlinkFromHost(procId, cssId, devId, zero, out),
                            StandaloneCalls::rhDAI_getlink(procId, cssId, devId, zero, out));
}

int32_t HIHostCalls::rhPAI_get(const char* procId, uint32_t cssId, const char* name, LHPAI* out)
{
    HI_ONLINE_OR_STANDALONE(rhPAI_getFromHost(procId, cssId, name, out),
                            StandaloneCalls::rhPAI_get(procId, cssId, name, out));
}

int32_t HIHostCalls::rhPRI_get(const char* procId, LHPRI* out)
{
    HI_ONLINE_OR_STANDALONE(rhPRI_getFromHost(procId, out), StandaloneCalls::rhPRI_get(procId, out));
}

int32_t HIHostCalls::rhSWI_get(uint32_t switchNum, LHSWI* out)
{
    HI_ONLINE_OR_STANDALONE(rhSWI_getFromHost(switchNum, out), StandaloneCalls::rhSWI_get(switchNum, out));
}

int32_t HIHostCalls::rhSCI_get(uint32_t switchNum, const char* configId, LHSCI* out)
{
    HI_ONLINE_OR_STANDALONE(rhSCI_getFromHost(switchNum, configId, out),
                            StandaloneCalls::rhSCI_get(switchNum, configId, out));
}

int32_t HIHostCalls::rhCSS_get(const char* procId, uint32_t cssId, LHCSSI* out)
{
    HI_ONLINE_OR_STANDALONE(rhCSS_getFromHost(procId, cssId, out), StandaloneCalls::rhCSS_get(procId, cssId, out));
}

// rhPOI_all, rhPOI_next and rhPOI_release belong to one enumeration, yet each asks online() again.
// The session must not start or end between them, or the later steps would go to a different
// source than the one that began it.
int32_t HIHostCalls::rhPOI_all(uint32_t switchNum, uint32_t* count)
{
    HI_ONLINE_OR_STANDALONE(rhPOI_allFromHost(switchNum, count), StandaloneCalls::rhPOI_all(switchNum, count));
}

// The caller supplies just the output record, so the read position is kept behind the called
// function and not in this object. Two interleaved enumerations cannot be told apart by the
// arguments.
int32_t HIHostCalls::rhPOI_next(LHPOI* out)
{
    HI_ONLINE_OR_STANDALONE(rhPOI_nextFromHost(out), StandaloneCalls::rhPOI_next(out));
}

int32_t HIHostCalls::rhPOI_release()
{
    HI_ONLINE_OR_STANDALONE(rhPOI_releaseFromHost(), StandaloneCalls::rhPOI_release());
}

// Like rhPOI_next, this carries no handle or position, so it continues whatever device enumeration
// the chosen source has open.
int32_t HIHostCalls::rhDVI_next(LHDVI* out)
{
    HI_ONLINE_OR_STANDALONE(rhDVI_nextFromHost(out), StandaloneCalls::rhDVI_next(out));
}

int32_t HIHostCalls::rhDVI_release()
{
    HI_ONLINE_OR_STANDALONE(rhDVI_releaseFromHost(), StandaloneCalls::rhDVI_release());
}

// The control unit comes first and the port second here and in the disconnect method, so a
// connection is undone with the same arguments that made it.
int32_t HIHostCalls::HCu_connectHPort(tagHCU* cu, tagHPORT* port)
{
    HI_ONLINE_OR_STANDALONE(HCu_connectHPortOnHost(cu, port), StandaloneCalls::HCu_connectHPort(cu, port));
}

int32_t HIHostCalls::HCu_disconnectHPort(tagHCU* cu, tagHPORT* port)
{
    HI_ONLINE_OR_STANDALONE(HCu_disconnectHPortOnHost(cu, port), StandaloneCalls::HCu_disconnectHPort(cu, port));
}

// The copy pointer is filled, if at all, by the chosen function. This method neither presets it
// nor looks at it, so callers should rely on the return code before using it.
int32_t HIHostCalls::HSwitch_accessAsNew(uint32_t switchNum, HHObj** copy)
{
    HI_ONLINE_OR_STANDALONE(HSwitch_accessAsNewOnHost(switchNum, copy),
                            StandaloneCalls::HSwitch_accessAsNew(switchNum, copy));
}

int32_t HIHostCalls::HSwitch_refreshPorts(tagHSWITCH* hswitch)
{
    HI_ONLINE_OR_STANDALONE(HSwitch_refreshPortsOnHost(hswitch), StandaloneCalls::HSwitch_refreshPorts(hswitch));
}

int32_t HIHostCalls::HSwitch_refreshSwitchConfigs(tagHSWITCH* hswitch)
{
    // The condition groups as (online() || getConfigIsProd()) before the choice is made. With no
    // session but a production configuration the OnHost function still runs, so that function must
    // cope with a missing session. getConfigIsProd() is asked only when online() is false.
    return online() || getConfigIsProd() ? HSwitch_refreshSwitchConfigsOnHost(hswitch)
                                         : StandaloneCalls::HSwitch_refreshSwitchConfigs(hswitch);
}

int32_t HIHostCalls::HSwitchConfig_refreshPortConfigs(tagHSWITCHCONFIG* config)
{
    // Uses the same condition as HSwitch_refreshSwitchConfigs. The two should stay alike, so that
    // a configuration and its ports are read from the same side.
    return online() || getConfigIsProd() ? HSwitchConfig_refreshPortConfigsOnHost(config)
                                         : StandaloneCalls::HSwitchConfig_refreshPortConfigs(config);
}

// Unlike the two refresh methods above, this one needs a session. With a production configuration
// and no session, the refreshes go to the host functions while this goes to StandaloneCalls.
int32_t HIHostCalls::HSwitchConfig_setToDefault(tagHSWITCH* hswitch, LPCSTR id, LPCSTR description, OCL configs)
{
    HI_ONLINE_OR_STANDALONE(HSwitchConfig_setToDefaultOnHost(hswitch, id, description, configs),
                            StandaloneCalls::HSwitchConfig_setToDefault(hswitch, id, description, configs));
}

int32_t HIHostCalls::HSwitchConfig_updatePortConfigs(tagHSWITCHCONFIG* config, const tagPORTCONFIGSET* set)
{
    HI_ONLINE_OR_STANDALONE(HSwitchConfig_updatePortConfigsOnHost(config, set),
                            StandaloneCalls::HSwitchConfig_updatePortConfigs(config, set));
}

// The remote variants add the cupDevice number and depend on the session alone; a production
// configuration does not send them to the host function.
int32_t HIHostCalls::HSwitch_refreshSwitchConfigsRemote(tagHSWITCH* hswitch, uint32_t cupDevice)
{
    HI_ONLINE_OR_STANDALONE(HSwitch_refreshSwitchConfigsRemoteOnHost(hswitch, cupDevice),
                            StandaloneCalls::HSwitch_refreshSwitchConfigsRemote(hswitch, cupDevice));
}

int32_t HIHostCalls::HSwitchConfig_deleteRemote(tagHSWITCHCONFIG* config, uint32_t cupDevice)
{
    HI_ONLINE_OR_STANDALONE(HSwitchConfig_deleteRemoteOnHost(config, cupDevice),
                            StandaloneCalls::HSwitchConfig_deleteRemote(config, cupDevice));
}

// The names vector is a pointer so that the chosen function can fill it.
// HSwitch_createOrUpdateConfigRemote and HSwitch_activateMatrix take such a vector by const
// reference and can only read it.
int32_t HIHostCalls::HSwitchConfig_refreshPortConfigsRemote(tagHSWITCHCONFIG* config, uint32_t cupDevice,
                                                            std::vector<std::string>* names)
{
    HI_ONLINE_OR_STANDALONE(HSwitchConfig_refreshPortConfigsRemoteOnHost(config, cupDevice, names),
                            StandaloneCalls::HSwitchConfig_refreshPortConfigsRemote(config, cupDevice, names));
}

int32_t HIHostCalls::HSwitchConfig_activateFromUPKO(tagHSWITCHCONFIG* config, uint32_t cupDevice)
{
    HI_ONLINE_OR_STANDALONE(HSwitchConfig_activateFromUPKOOnHost(config, cupDevice),
                            StandaloneCalls::HSwitchConfig_activateFromUPKO(config, cupDevice));
}

// The port set and the names are separate arguments and are not compared here, so the caller has
// to keep them consistent with each other.
int32_t HIHostCalls::HSwitch_createOrUpdateConfigRemote(tagHSWITCH* hswitch, uint32_t cupDevice, LPCSTR name,
                                                        LPCSTR description, const tagPORTCONFIGSET* set,
                                                        const std::vector<std::string>& names)
{
    HI_ONLINE_OR_STANDALONE(
        HSwitch_createOrUpdateConfigRemoteOnHost(hswitch, cupDevice, name, description, set, names),
        StandaloneCalls::HSwitch_createOrUpdateConfigRemote(hswitch, cupDevice, name, description, set, names));
}

int32_t HIHostCalls::HSwitch_activateMatrix(tagHSWITCH* hswitch, uint32_t cupDevice, const tagPORTCONFIGSET* set,
                                            const std::vector<std::string>& names)
{
    HI_ONLINE_OR_STANDALONE(HSwitch_activateMatrixOnHost(hswitch, cupDevice, set, names),
                            StandaloneCalls::HSwitch_activateMatrix(hswitch, cupDevice, set, names));
}

// The two ports have the same type, so swapping them compiles without complaint. Keep the order of
// port and partner the same when connecting and disconnecting.
int32_t HIHostCalls::HPort_connectHPort(tagHPORT* port, tagHPORT* partner)
{
    HI_ONLINE_OR_STANDALONE(HPort_connectHPortOnHost(port, partner),
                            StandaloneCalls::HPort_connectHPort(port, partner));
}

int32_t HIHostCalls::HPort_disconnectHPort(tagHPORT* port, tagHPORT* partner)
{
    HI_ONLINE_OR_STANDALONE(HPort_disconnectHPortOnHost(port, partner),
                            StandaloneCalls::HPort_disconnectHPort(port, partner));
}

int32_t HIHostCalls::HPort_connectHChpid(tagHPORT* port, tagHCHPID* chpid)
{
    HI_ONLINE_OR_STANDALONE(HPort_connectHChpidOnHost(port, chpid), StandaloneCalls::HPort_connectHChpid(port, chpid));
}

int32_t HIHostCalls::HPort_disconnectHChpid(tagHPORT* port, tagHCHPID* chpid)
{
    HI_ONLINE_OR_STANDALONE(HPort_disconnectHChpidOnHost(port, chpid),
                            StandaloneCalls::HPort_disconnectHChpid(port, chpid));
}

// Works on a whole collection with one call and one return code, so a caller cannot see from the
// result here which port a failure belongs to.
int32_t HIHostCalls::HPortSet_moveConnections(OCL ports, int32_t moveNames)
{
    HI_ONLINE_OR_STANDALONE(HPortSet_moveConnectionsOnHost(ports, moveNames),
                            StandaloneCalls::HPortSet_moveConnections(ports, moveNames));
}

// The images arrive as a bare pointer, so count is the sole statement of how many there are and
// must not exceed the array. New control units and devices are reported through the last two
// pointers, which are passed on without a null check.
int32_t HIHostCalls::hiSCTC_addImageHCus(tagHCHPID* chpid, int32_t linkAddress, int32_t twoByte, tagHCHPID* partner,
                                         const tagSCTCIMAGEHCU* images, int32_t count, const char* serial, OCL* newCus,
                                         OCL* newDevices)
{
    HI_ONLINE_OR_STANDALONE(
        hiSCTC_addImageHCusOnHost(chpid, linkAddress, twoByte, partner, images, count, serial, newCus, newDevices),
        StandaloneCalls::hiSCTC_addImageHCus(chpid, linkAddress, twoByte, partner, images, count, serial, newCus,
                                             newDevices));
}

int32_t HIHostCalls::hiCFDisconnect(tagHCHPID* chpid)
{
    HI_ONLINE_OR_STANDALONE(hiCFDisconnectOnHost(chpid), StandaloneCalls::hiCFDisconnect(chpid));
}

// Both sides are writable here but const in HiCFConnectionInfo_connect. A query can thus store
// what it learns in them, and the connect step can then read the same two objects.
int32_t HIHostCalls::HiCFConnectionInfo_issueQuery(HiCFSide* source, HiCFSide* destination, int32_t ztkLinkMode)
{
    HI_ONLINE_OR_STANDALONE(HiCFConnectionInfo_issueQueryOnHost(source, destination, ztkLinkMode),
                            StandaloneCalls::HiCFConnectionInfo_issueQuery(source, destination, ztkLinkMode));
}

int32_t HIHostCalls::HiCFConnectionInfo_connect(const HiCFSide* source, const HiCFSide* destination,
                                                int32_t ztkLinkMode)
{
    HI_ONLINE_OR_STANDALONE(HiCFConnectionInfo_connectOnHost(source, destination, ztkLinkMode),
                            StandaloneCalls::HiCFConnectionInfo_connect(source, destination, ztkLinkMode));
}

int32_t HIHostCalls::rhOSI_repeat(int32_t flag)
{
    HI_ONLINE_OR_STANDALONE(rhOSI_repeatFromHost(flag), StandaloneCalls::rhOSI_repeat(flag));
}

// The attributes are passed by non-const pointer, so the called function may change them. A caller
// that reuses one structure for several calls should allow for that.
int32_t HIHostCalls::HOpsysSet_connectHDevSet(OCL opsyss, OCL hdevs, HDevOSAttrs* attrs, uint32_t schs)
{
    HI_ONLINE_OR_STANDALONE(HOpsysSet_connectHDevSetOnHost(opsyss, hdevs, attrs, schs),
                            StandaloneCalls::HOpsysSet_connectHDevSet(opsyss, hdevs, attrs, schs));
}

int32_t HIHostCalls::HOpsysSet_disconnectHDevSet(OCL opsyss, OCL hdevs)
{
    HI_ONLINE_OR_STANDALONE(HOpsysSet_disconnectHDevSetOnHost(opsyss, hdevs),
                            StandaloneCalls::HOpsysSet_disconnectHDevSet(opsyss, hdevs));
}

// Takes the arguments of HOpsysSet_connectHDevSet plus two more, fifth and window, both forwarded
// untouched to whichever side is chosen.
int32_t HIHostCalls::HOpsysSet_hiUpdateHDevConnections(OCL opsyss, OCL hdevs, HDevOSAttrs* attrs, uint32_t schs,
                                                       int32_t fifth, HWND window)
{
    HI_ONLINE_OR_STANDALONE(
        HOpsysSet_hiUpdateHDevConnectionsOnHost(opsyss, hdevs, attrs, schs, fifth, window),
        StandaloneCalls::HOpsysSet_hiUpdateHDevConnections(opsyss, hdevs, attrs, schs, fifth, window));
}

int32_t HIHostCalls::HEsoteric_connectHDevSet(tagHESOTERIC* esoteric, OCL hdevs)
{
    HI_ONLINE_OR_STANDALONE(HEsoteric_connectHDevSetOnHost(esoteric, hdevs),
                            StandaloneCalls::HEsoteric_connectHDevSet(esoteric, hdevs));
}

int32_t HIHostCalls::HEsoteric_disconnectHDevSet(tagHESOTERIC* esoteric, OCL hdevs)
{
    HI_ONLINE_OR_STANDALONE(HEsoteric_disconnectHDevSetOnHost(esoteric, hdevs),
                            StandaloneCalls::HEsoteric_disconnectHDevSet(esoteric, hdevs));
}

// Takes a collection of esoterics together with their operating system, where the two methods
// above work on a single esoteric and need no operating system argument.
int32_t HIHostCalls::HEsotericSet_setHDevConnections(tagHOPSYS* opsys, OCL esoterics, OCL hdevs)
{
    HI_ONLINE_OR_STANDALONE(HEsotericSet_setHDevConnectionsOnHost(opsys, esoterics, hdevs),
                            StandaloneCalls::HEsotericSet_setHDevConnections(opsys, esoterics, hdevs));
}

int32_t HIHostCalls::HOpsys_updateGeneric(const LHGGI* generic)
{
    HI_ONLINE_OR_STANDALONE(HOpsys_updateGenericOnHost(generic), StandaloneCalls::HOpsys_updateGeneric(generic));
}

int32_t HIHostCalls::hiRefreshFetchSCTCSemiliteData()
{
    HI_ONLINE_OR_STANDALONE(hiRefreshFetchSCTCSemiliteDataOnHost(), StandaloneCalls::hiRefreshFetchSCTCSemiliteData());
}

// Starts an enumeration with the same constraint as rhPOI_all: the session state has to stay
// unchanged until rhGGI_release, since each step picks its source anew.
int32_t HIHostCalls::rhGGI_all(const char* opsysId, const char* generic, uint32_t* count)
{
    HI_ONLINE_OR_STANDALONE(rhGGI_allFromHost(opsysId, generic, count),
                            StandaloneCalls::rhGGI_all(opsysId, generic, count));
}

int32_t HIHostCalls::rhGGI_next(LHGGI* out)
{
    HI_ONLINE_OR_STANDALONE(rhGGI_nextFromHost(out), StandaloneCalls::rhGGI_next(out));
}

int32_t HIHostCalls::rhGGI_release()
{
    HI_ONLINE_OR_STANDALONE(rhGGI_releaseFromHost(), StandaloneCalls::rhGGI_release());
}

#undef HI_ONLINE_OR_STANDALONE

int32_t HIHostCalls::HOpsys_getHDevConnectionAttrs(tagHOPSYS* opsys, tagHDEV* hdev, HDevOSAttrs* attrs)
{
    // Called without testing for a session, so the OnHost function also serves the offline case
    // and must be able to run there.
    return HOpsys_getHDevConnectionAttrsOnHost(opsys, hdev, attrs);
}

int32_t HIHostCalls::hiHOpsys_consoleDevSet(tagHOPSYS* opsys, int32_t eligible, OCL* hdevs)
{
    // Also bypasses the session test; the resulting device collection comes back through hdevs.
    return hiHOpsys_consoleDevSetOnHost(opsys, eligible, hdevs);
}

int32_t HIHostCalls::hiGetMessages(int32_t code, std::vector<HOMMsg>* messages, uint32_t* reason)
{
    if (!online())
        return StandaloneCalls::hiGetMessages(code, messages, reason);
    // The host version takes no code, so that argument influences the standalone answer alone. The
    // hiops qualifier is required, because inside this class the bare name finds the method
    // itself.
    return hiops::hiGetMessages(messages, reason);
}

// This library's own error texts need no host.
void HIHostCalls::hiTranslateLocalError(char* buffer, size_t size, int32_t code)
{
    hiops::hiTranslateLocalError(buffer, size, code);
}

// Looks up the number of help lines for a key. hiNextHelp receives no key, so it depends on the
// lookup made before it, and both calls must see the same session state.
int32_t HIHostCalls::hiHelpCount(int32_t* count, const char* key)
{
    return online() ? hiops::hiHelpCount(count, key) : StandaloneCalls::hiHelpCount(count, key);
}

// No buffer size is passed, so the caller must provide room for the longest line the chosen source
// can write.
int32_t HIHostCalls::hiNextHelp(char* line)
{
    return online() ? hiops::hiNextHelp(line) : StandaloneCalls::hiNextHelp(line);
}

int32_t HIHostCalls::hiSkeldaCommand(const char* command, std::vector<std::string>* replies)
{
    return online() ? hiops::hiSkeldaCommand(command, replies) : StandaloneCalls::hiSkeldaCommand(command, replies);
}

// Stands to hiNextMFS as hiHelpCount stands to hiNextHelp: the channel path type is given here and
// not repeated when the texts are fetched.
int32_t HIHostCalls::hiMFSCount_chpidType(uint32_t chpidType, int32_t* count)
{
    return online() ? hiops::hiMFSCount_chpidType(chpidType, count)
                    : StandaloneCalls::hiMFSCount_chpidType(chpidType, count);
}

int32_t HIHostCalls::hiNextMFS(char* text)
{
    // As with hiNextHelp, the called function cannot know how large the text buffer is.
    return online() ? hiops::hiNextMFS(text) : StandaloneCalls::hiNextMFS(text);
}

// Without a host there are no messages to hide.
bool HIHostCalls::getHideInternalHOMMsg()
{
    return online() ? hiops::getHideInternalHOMMsg() : StandaloneCalls::getHideInternalHOMMsg();
}

int32_t HIHostCalls::HCuProc_refreshAll()
{
    // The third refresh that accepts a production configuration in place of a session, with the
    // same grouping of the condition as in HSwitch_refreshSwitchConfigs.
    return online() || getConfigIsProd() ? HCuProc_refreshAllOnHost() : StandaloneCalls::HCuProc_refreshAll();
}

// Each call returns the same object, created on first use. Its address matters: hi_Term compares
// the installed backend with it to tell this library's own from a foreign one, so returning a copy
// or a new object would break that test.
HIHostCalls& hi_hostCalls()
{
    static HIHostCalls calls;
    return calls;
}
