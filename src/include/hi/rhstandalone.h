// The product's own host-call backend, which answers as the call path does
// in standalone mode. A backend that is online only after a logon derives
// from it and answers as it does while no session stands.
#pragma once

#include <algorithm>
#include <cstdio>

#include "hi/rhcallpath.h"
#include "hi/rhresult.h"
#include "hi/rhsession.h"
#include "objs/oglobals.h"
#include "objs/records_host.h"

// A request through the call path with a session; the reply as far as the
// buffer holds it, kept also when the call fails.
int32_t rh_callPathWithOutput(uint8_t* request, int32_t paramSize, std::vector<uint8_t>* reply, int32_t flag);

// The call path in standalone mode: no host, no request is sent; only the
// HOM calls of the call classes reach a host once a session is logged on.
class StandaloneCalls : public RHHostCalls {
public:
    int32_t rh_Init(HINSTANCE, HWND) override { return 0; }
    int32_t rhTerm() override { return rhTermHOM(); }
    void rh_setPtrToHIlhReset(RHLHRESET reset) override { rhRegisterHIlhReset(reset); }
    void rh_setPtrToDiDisplayHIError(RHDISPLAYHIERROR display) override { rhRegisterDisplayHIError(display); }
    int32_t rhSetNLTTrace(int32_t) override { return RH_RC_STANDALONE; }
    int32_t rhGetNLTTrace() override { return 0; }
    int32_t rh_setGdwTraceClassesEnabled(uint32_t) override { return 0; }
    int32_t rh_noRHOM() override { return 1; }

    int32_t rhCPI_get(const char*, uint32_t, uint32_t, LHCPI*) override { return RH_RC_STANDALONE; }
    int32_t rhCUI_get(uint32_t, LHCUI*) override { return RH_RC_STANDALONE; }
    int32_t rhCOI_getlink(const char*, uint32_t, uint32_t, uint32_t, LHCOI*) override { return RH_RC_STANDALONE; }
    int32_t rhCAI_getlink(const char*, uint32_t, uint32_t, uint32_t, LHCAI*) override { return RH_RC_STANDALONE; }
    int32_t rhDVI_get(uint32_t, LHDVI*) override { return RH_RC_STANDALONE; }
    int32_t rhODI_getlink(const char*, uint32_t, uint32_t, LHODI*) override { return RH_RC_STANDALONE; }
    int32_t rhEDI_get(const char*, const char*, LHEDI*) override { return RH_RC_STANDALONE; }
    int32_t rhEGI_get(const char*, const char*, const char*, LHEGI*) override { return RH_RC_STANDALONE; }
    int32_t rhOSI_get(const char*, LHOSI*) override { return RH_RC_STANDALONE; }
    int32_t rhDAI_getlink(const char*, uint32_t, uint32_t, uint32_t, LHDAI*) override { return RH_RC_STANDALONE; }
    int32_t rhPAI_get(const char*, uint32_t, const char*, LHPAI*) override { return RH_RC_STANDALONE; }
    int32_t rhPRI_get(const char*, LHPRI*) override { return RH_RC_STANDALONE; }
    int32_t rhSWI_get(uint32_t, LHSWI*) override { return RH_RC_STANDALONE; }
    int32_t rhSCI_get(uint32_t, const char*, LHSCI*) override { return RH_RC_STANDALONE; }
    int32_t rhCSS_get(const char*, uint32_t, LHCSSI*) override { return RH_RC_STANDALONE; }
    int32_t rhPOI_all(uint32_t, uint32_t*) override { return RH_RC_STANDALONE; }
    int32_t rhPOI_next(LHPOI*) override { return RH_RC_STANDALONE; }
    int32_t rhPOI_release() override { return 0; }
    int32_t rhDVI_next(LHDVI*) override { return RH_RC_STANDALONE; }
    int32_t rhDVI_release() override { return 0; }
    int32_t rhCallHOMWithOutput(uint8_t* request, int32_t paramSize, std::vector<uint8_t>* reply, int32_t flag) override
    {
        return rhSessionHandle() != nullptr ? rh_callPathWithOutput(request, paramSize, reply, flag) : RH_RC_STANDALONE;
    }
    int32_t rhOSI_repeat(int32_t) override { return RH_RC_STANDALONE; }
    int32_t rhCpy_next(int32_t* result, void* record, uint32_t size) override
    {
        return rhCpyResultNext(result, record, size);
    }
    int32_t rhCpy_release() override
    {
        rhCpyResultRelease();
        return 0;
    }
    int32_t rhGGI_all(const char*, const char*, uint32_t*) override { return RH_RC_STANDALONE; }
    int32_t rhGGI_next(LHGGI*) override { return RH_RC_STANDALONE; }
    int32_t rhGGI_release() override { return 0; }
    int32_t HOpsysSet_connectHDevSet(OCL, OCL, HDevOSAttrs*, uint32_t) override { return RH_RC_STANDALONE; }
    int32_t HOpsysSet_disconnectHDevSet(OCL, OCL) override { return RH_RC_STANDALONE; }
    int32_t HOpsysSet_hiUpdateHDevConnections(OCL, OCL, HDevOSAttrs*, uint32_t, int32_t, HWND) override
    {
        return RH_RC_STANDALONE;
    }
    int32_t HOpsys_getHDevConnectionAttrs(tagHOPSYS*, tagHDEV*, HDevOSAttrs*) override { return RH_RC_STANDALONE; }
    int32_t hiHOpsys_consoleDevSet(tagHOPSYS*, int32_t, OCL*) override { return RH_RC_STANDALONE; }
    int32_t HEsoteric_connectHDevSet(tagHESOTERIC*, OCL) override { return RH_RC_STANDALONE; }
    int32_t HEsoteric_disconnectHDevSet(tagHESOTERIC*, OCL) override { return RH_RC_STANDALONE; }
    int32_t HEsotericSet_setHDevConnections(tagHOPSYS*, OCL, OCL) override { return RH_RC_STANDALONE; }
    int32_t HOpsys_updateGeneric(const LHGGI*) override { return RH_RC_STANDALONE; }
    // Without a host nothing can be sent: an update or a disconnection of
    // host links fails, but an empty set of CHPIDs needs no request. The
    // host switch ports have no host to be brought in line with.
    int32_t HCu_disconnectHChpidSet(tagHCU*, OCL chpids) override
    {
        return ocl_size(chpids) == 0 ? 0 : RH_RC_STANDALONE;
    }
    int32_t HPort_connectHChpid(tagHPORT*, tagHCHPID*) override { return RH_RC_STANDALONE; }
    int32_t HPort_disconnectHChpid(tagHPORT*, tagHCHPID*) override { return RH_RC_STANDALONE; }
    int32_t HCu_connectHPort(tagHCU*, tagHPORT*) override { return RH_RC_STANDALONE; }
    int32_t HCu_disconnectHPort(tagHCU*, tagHPORT*) override { return RH_RC_STANDALONE; }
    int32_t HPort_connectHPort(tagHPORT*, tagHPORT*) override { return RH_RC_STANDALONE; }
    int32_t HPort_disconnectHPort(tagHPORT*, tagHPORT*) override { return RH_RC_STANDALONE; }
    int32_t hiDel(OCL hobjs, int32_t) override { return ocl_size(hobjs) == 0 ? 0 : RH_RC_STANDALONE; }
    // No coupling connection is made, queried or broken without a host.
    int32_t hiCFDisconnect(tagHCHPID*) override { return RH_RC_STANDALONE; }
    int32_t HiCFConnectionInfo_issueQuery(HiCFSide*, HiCFSide*, int32_t) override { return RH_RC_STANDALONE; }
    int32_t HiCFConnectionInfo_connect(const HiCFSide*, const HiCFSide*, int32_t) override { return RH_RC_STANDALONE; }
    int32_t HSwitch_accessAsNew(uint32_t, HHObj**) override { return RH_RC_STANDALONE; }
    int32_t hiUpdate(OCL, OCL*) override { return RH_RC_STANDALONE; }
    int32_t HSwitch_refreshPorts(tagHSWITCH*) override { return RH_RC_STANDALONE; }
    int32_t HSwitch_refreshSwitchConfigs(tagHSWITCH*) override { return RH_RC_STANDALONE; }
    int32_t HSwitchConfig_refreshPortConfigs(tagHSWITCHCONFIG*) override { return RH_RC_STANDALONE; }
    int32_t HPortSet_moveConnections(OCL, int32_t) override { return RH_RC_STANDALONE; }
    int32_t hiSCTC_addImageHCus(tagHCHPID*, int32_t, int32_t, tagHCHPID*, const tagSCTCIMAGEHCU*, int32_t, const char*,
                                OCL*, OCL*) override
    {
        return RH_RC_STANDALONE;
    }

    int32_t hiGetMessages(int32_t, std::vector<HOMMsg>* messages, uint32_t* reason) override
    {
        messages->clear();
        *reason = 0;
        return RH_RC_STANDALONE;
    }
    void hiTranslateLocalError(char* buffer, size_t size, int32_t code) override
    {
        std::snprintf(buffer, size, "\nHost interface error %u.", static_cast<uint32_t>(code) & 0xFFFFu);
    }
    int32_t hiHelpCount(int32_t* count, const char*) override
    {
        *count = 0;
        return RH_RC_STANDALONE;
    }
    int32_t hiNextHelp(char* line) override
    {
        line[0] = '\0';
        return RH_RC_STANDALONE;
    }
    int32_t hiMFSCount_chpidType(uint32_t, int32_t* count) override
    {
        *count = 0;
        return RH_RC_STANDALONE;
    }
    int32_t hiNextMFS(char* text) override
    {
        text[0] = '\0';
        return RH_RC_STANDALONE;
    }
    int32_t hiSkeldaCommand(const char*, std::vector<std::string>*) override { return RH_RC_STANDALONE; }
    int32_t di_hiUpgrade_refreshNeededVOLSERs() override { return 0; }
    int32_t hiRefreshFetchSCTCSemiliteData() override { return RH_RC_STANDALONE; }
    int32_t HCuProc_refreshAll() override { return RH_RC_STANDALONE; }
    bool getHideInternalHOMMsg() override { return false; }
    bool getShowOneRecursiveMsgOnly() override { return rhGetShowOneRecursiveMsgOnly() != 0; }
    // Neither the UPKO nor a switch can be reached.
    int32_t HSwitchConfig_setToDefault(tagHSWITCH*, LPCSTR, LPCSTR, OCL) override { return RH_RC_STANDALONE; }
    int32_t HSwitchConfig_updatePortConfigs(tagHSWITCHCONFIG*, const tagPORTCONFIGSET*) override
    {
        return RH_RC_STANDALONE;
    }
    int32_t HSwitch_refreshSwitchConfigsRemote(tagHSWITCH*, uint32_t) override { return RH_RC_STANDALONE; }
    int32_t HSwitch_createOrUpdateConfigRemote(tagHSWITCH*, uint32_t, LPCSTR, LPCSTR, const tagPORTCONFIGSET*,
                                               const std::vector<std::string>&) override
    {
        return RH_RC_STANDALONE;
    }
    int32_t HSwitchConfig_deleteRemote(tagHSWITCHCONFIG*, uint32_t) override { return RH_RC_STANDALONE; }
    int32_t HSwitchConfig_refreshPortConfigsRemote(tagHSWITCHCONFIG*, uint32_t, std::vector<std::string>*) override
    {
        return RH_RC_STANDALONE;
    }
    int32_t HSwitchConfig_activateFromUPKO(tagHSWITCHCONFIG*, uint32_t) override { return RH_RC_STANDALONE; }
    int32_t HSwitch_activateMatrix(tagHSWITCH*, uint32_t, const tagPORTCONFIGSET*,
                                   const std::vector<std::string>&) override
    {
        return RH_RC_STANDALONE;
    }
};
