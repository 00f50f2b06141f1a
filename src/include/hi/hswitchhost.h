// The host half of switches and ports: range updates and refreshes of
// ports, the switch's configurations in the UPKO (read, created, updated,
// deleted), the control units and devices of its internal port, and the
// port connections and moves, where the host is asked first and the model
// follows only what it accepted. Codes are host-interface codes, failures
// judged by their low 16 bits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hi/lhrec.h"
#include "objs/ocl.h"
#include "objs/records.h"
#include "plat/core.h"

struct HHObj;

// The 44-byte text of a configuration: its id, a tab, its description.
constexpr uint32_t HSWITCH_CONFIG_DESCRIP_SIZE = 44;

// A working copy for a new switch of the number: a zeroed LHSWI with the
// number set. Returns 0.
int32_t HSwitch_accessAsNewOnHost(uint32_t switchNum, HHObj** copy);

// The handle's range of chained port blocks in one request; each port
// loaded from the host's record, cached, its access-for-update bit cleared
// and added to the set. A range of 0 gives 0.
int32_t HPort_updateRange(HHObj* handle, OCL* set);

// The switch's ports as the host has them: found or made by key, not
// linked; ports the host lacks stay.
int32_t HSwitch_refreshPortsOnHost(tagHSWITCH* hswitch);
// The switch's configurations of the UPKO ('I') as the host (or a
// production file's cache) has them, each with its port configurations;
// those the UPKO no longer holds are destroyed, those of the switch ('S')
// left alone. A failure removes nothing.
int32_t HSwitch_refreshSwitchConfigsOnHost(tagHSWITCH* hswitch);
// The configuration's port configurations read again from the host (from
// the cache when a production file is used standalone).
int32_t HSwitchConfig_refreshPortConfigsOnHost(tagHSWITCHCONFIG* config);
// The set written into the configuration's port configurations in the
// UPKO: only the records it changes go in one range update, then the set is
// reloaded from what the host holds. Refused, the set stays as it was.
int32_t HSwitchConfig_updatePortConfigsOnHost(tagHSWITCHCONFIG* config, const tagPORTCONFIGSET* set);

// The UPKO's configurations on the host; none of these changes the model
// (the refresh brings the host's state). With a non-empty base id the new
// configuration is the base's copy with its own description and default
// state ('A' or 'P': any other is an internal failure).
int32_t HSwitch_createConfig(tagHSWITCH* hswitch, LPCSTR id, LPCSTR description, char defaultState, LPCSTR baseId);
int32_t HSwitch_deleteConfig(tagHSWITCH* hswitch, LPCSTR id);
// The configuration, then its port configurations in requests of at most
// 70 records; those sent before a failing request stay applied.
int32_t HSwitch_updateConfig(LHSCI* config, std::vector<LHPCI>& portConfigs);
// Has the host generate a new UPKO configuration of the switch (default
// 'A') from the listed configurations, then loads it with its port
// configurations from the reply.
int32_t HSwitchConfig_setToDefaultOnHost(tagHSWITCH* hswitch, LPCSTR id, LPCSTR description, OCL configs);

// The switch's own matrix files, through its CUP device (the number as the
// caller passes it). The refresh makes the model's switch-held ('S')
// configurations follow the switch's list, "*Active*" always among them;
// a failed listing changes nothing. The delete leaves the model alone.
int32_t HSwitch_refreshSwitchConfigsRemoteOnHost(tagHSWITCH* hswitch, uint32_t cupDevice);
int32_t HSwitchConfig_deleteRemoteOnHost(tagHSWITCHCONFIG* config, uint32_t cupDevice);
// The configuration's matrix read into its set, every pair the switch does
// not describe prohibited (the set prepared, once the switch answered,
// without an undo record), and the names by port address where the list
// has a place for them.
int32_t HSwitchConfig_refreshPortConfigsRemoteOnHost(tagHSWITCHCONFIG* config, uint32_t cupDevice,
                                                     std::vector<std::string>* names);
// Has the switch take the UPKO configuration as its active matrix; the
// model is not changed.
int32_t HSwitchConfig_activateFromUPKOOnHost(tagHSWITCHCONFIG* config, uint32_t cupDevice);
// A matrix file written to the switch (a new id starts from the active
// matrix) and the active matrix changed, each from the set (when given)
// and the names (when any); neither changes the model.
int32_t HSwitch_createOrUpdateConfigRemoteOnHost(tagHSWITCH* hswitch, uint32_t cupDevice, LPCSTR id, LPCSTR description,
                                                 const tagPORTCONFIGSET* set, const std::vector<std::string>& names);
int32_t HSwitch_activateMatrixOnHost(tagHSWITCH* hswitch, uint32_t cupDevice, const tagPORTCONFIGSET* set,
                                     const std::vector<std::string>& names);

// Appends one text block (HSWITCH_CONFIG_DESCRIP_SIZE bytes, the caller's
// to free with op_freeMem) per UPKO configuration of the switch.
int32_t hiHSwitch_getConfigDescrips(const tagHSWITCH* hswitch, OCL* list);
// The configuration's record. A production file answers from its cache;
// a record it lacks gives RH_RC_PROD_FILE. A null or empty id is an
// internal failure.
int32_t hiGetLHSCI(uint32_t switchNum, LPCSTR id, LHSCI* out);
// Appends copies (LHPCI, op_freeMem) of the configuration's port
// configurations.
int32_t hiHSwitch_getLHPCIs(const tagHSWITCH* hswitch, LPCSTR id, OCL* list);

// Walks of the local caches (lh_forAllCachedRecords): non-zero goes on.
int32_t hiHSwitch_getConfigDescrips_callback(void* record, void* hswitch, void* list, void* unused);
int32_t hiGetLHSCI_callback(void* record, void* switchNum, void* id, void* found);
int32_t hiHSwitch_getLHPCIs_callback(void* record, void* hswitch, void* id, void* list);
int32_t addLHSCIToOcl_callback(void* record, void* list, void* switchNum, void* unused);

// The control units on the switch's internal port (the last port of that
// number counts), and their devices, appended; the list's size. Without
// type information the list is unchanged.
int32_t HSwitch_internalHCuSet(const tagHSWITCH* hswitch, OCL* list);
int32_t HSwitch_internalHDevSet(const tagHSWITCH* hswitch, OCL* list);

// Port-port and port-CHPID connections on the host, then in the model.
int32_t HPort_connectHPortOnHost(tagHPORT* port, tagHPORT* partner);
int32_t HPort_disconnectHPortOnHost(tagHPORT* port, tagHPORT* partner);
int32_t HPort_connectHChpidOnHost(tagHPORT* port, tagHCHPID* chpid);
int32_t HPort_disconnectHChpidOnHost(tagHPORT* port, tagHCHPID* chpid);

// The list holds (source, target) pairs; each source's connections (and,
// with moveNames, its name) go to its target on the host, and every listed
// port's links are read again from the host's reply. An odd count is an
// internal failure; an empty list sends nothing.
int32_t HPortSet_moveConnectionsOnHost(OCL ports, int32_t moveNames);
// The names of n records in pairs, as a move with names leaves them: each
// target takes its source's name; each source then takes the name given to
// a target that is the same port (the last such), else an empty one.
void HPortSet_moveNames(LHPOI* records, uint32_t n);

// The reply of a move names each port's links in "CXI " records after its
// "POI ": the entries' object code HRB_CHPID with the processor id as key
// and the channel-subsystem id as key number, HRB_PCU, or HRB_PORT with the
// partner's switch as key number; each entry's number is the CHPID, the
// control unit or the partner port.
