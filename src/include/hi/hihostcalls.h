// The online host-call backend: installed by hi_Init, removed by hi_Term.
// While no session stands it answers exactly as the product's standalone
// backend; once a logon stands, the single-record gets, the port and device
// walks and the message calls reach the host through the request builders
// and the call layer.
#pragma once

#include "hi/rhstandalone.h"

class HIHostCalls : public StandaloneCalls {
public:
    // The host component's trace of the call path: refused while the
    // program runs standalone, switched before a logon too.
    int32_t rhSetNLTTrace(int32_t value) override;
    int32_t rhGetNLTTrace() override;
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

    int32_t HCu_connectHPort(tagHCU* cu, tagHPORT* port) override;
    // Connections of control units to CHPIDs (hi/hcuchpidset.h).
    int32_t HCu_disconnectHChpidSet(tagHCU* cu, OCL chpids) override;
    int32_t HCu_disconnectHPort(tagHCU* cu, tagHPORT* port) override;

    // Switches and ports. A production file refreshes the configurations
    // from its caches standalone too.
    int32_t HSwitch_accessAsNew(uint32_t switchNum, HHObj** copy) override;
    // The generic sending of update handles (hi/hiupdate.h).
    int32_t hiUpdate(OCL copies, OCL* results) override;
    // Deletes on the host (hi/hidel.h).
    int32_t hiDel(OCL hobjs, int32_t sendChpids) override;
    int32_t HSwitch_refreshPorts(tagHSWITCH* hswitch) override;
    int32_t HSwitch_refreshSwitchConfigs(tagHSWITCH* hswitch) override;
    int32_t HSwitchConfig_refreshPortConfigs(tagHSWITCHCONFIG* config) override;
    int32_t HSwitchConfig_setToDefault(tagHSWITCH* hswitch, LPCSTR id, LPCSTR description, OCL configs) override;
    int32_t HSwitchConfig_updatePortConfigs(tagHSWITCHCONFIG* config, const tagPORTCONFIGSET* set) override;
    int32_t HSwitch_refreshSwitchConfigsRemote(tagHSWITCH* hswitch, uint32_t cupDevice) override;
    int32_t HSwitchConfig_deleteRemote(tagHSWITCHCONFIG* config, uint32_t cupDevice) override;
    int32_t HSwitchConfig_refreshPortConfigsRemote(tagHSWITCHCONFIG* config, uint32_t cupDevice,
                                                   std::vector<std::string>* names) override;
    int32_t HSwitchConfig_activateFromUPKO(tagHSWITCHCONFIG* config, uint32_t cupDevice) override;
    int32_t HSwitch_createOrUpdateConfigRemote(tagHSWITCH* hswitch, uint32_t cupDevice, LPCSTR name, LPCSTR description,
                                               const tagPORTCONFIGSET* set,
                                               const std::vector<std::string>& names) override;
    int32_t HSwitch_activateMatrix(tagHSWITCH* hswitch, uint32_t cupDevice, const tagPORTCONFIGSET* set,
                                   const std::vector<std::string>& names) override;
    int32_t HPort_connectHPort(tagHPORT* port, tagHPORT* partner) override;
    int32_t HPort_disconnectHPort(tagHPORT* port, tagHPORT* partner) override;
    int32_t HPort_connectHChpid(tagHPORT* port, tagHCHPID* chpid) override;
    int32_t HPort_disconnectHChpid(tagHPORT* port, tagHCHPID* chpid) override;
    int32_t HPortSet_moveConnections(OCL ports, int32_t moveNames) override;
    int32_t hiSCTC_addImageHCus(tagHCHPID* chpid, int32_t linkAddress, int32_t twoByte, tagHCHPID* partner,
                                const tagSCTCIMAGEHCU* images, int32_t count, const char* serial, OCL* newCus,
                                OCL* newDevices) override;
    // Coupling-facility connections: the query, the connect and the
    // disconnect with its implied deletes.
    int32_t hiCFDisconnect(tagHCHPID* chpid) override;
    int32_t HiCFConnectionInfo_issueQuery(HiCFSide* source, HiCFSide* destination, int32_t ztkLinkMode) override;
    int32_t HiCFConnectionInfo_connect(const HiCFSide* source, const HiCFSide* destination,
                                       int32_t ztkLinkMode) override;

    // The OS configurations' operations. A connection starts and the
    // console sets are read standalone too: a production file answers both
    // from its model and its console list.
    int32_t rhOSI_repeat(int32_t flag) override;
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
    int32_t rhGGI_all(const char* opsysId, const char* generic, uint32_t* count) override;
    int32_t rhGGI_next(LHGGI* out) override;
    int32_t rhGGI_release() override;

    int32_t hiGetMessages(int32_t code, std::vector<HOMMsg>* messages, uint32_t* reason) override;
    void hiTranslateLocalError(char* buffer, size_t size, int32_t code) override;
    int32_t hiHelpCount(int32_t* count, const char* key) override;
    int32_t hiNextHelp(char* line) override;
    int32_t hiSkeldaCommand(const char* command, std::vector<std::string>* replies) override;
    bool getHideInternalHOMMsg() override;
    // The frame sizes of a CHPID type: the host's prompt list once a
    // session stands.
    int32_t hiMFSCount_chpidType(uint32_t chpidType, int32_t* count) override;
    int32_t hiNextMFS(char* text) override;

    // The attachments' refresh: a production file loads them from its cache
    // without a session, a work file reads the host's.
    int32_t HCuProc_refreshAll() override;
    // The CTC devices' unit-address data, from the host once a session
    // stands.
    int32_t hiRefreshFetchSCTCSemiliteData() override;

    // The upgrade's VOLSER fetch (hi/hiupgrade.h), its failure shown.
    int32_t di_hiUpgrade_refreshNeededVOLSERs() override;
};

// The backend of this library, for hi_Init to install.
HIHostCalls& hi_hostCalls();
