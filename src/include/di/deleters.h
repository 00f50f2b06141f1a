// The user-level removal of the physical records: a deleter first
// disconnects the record's cables through the connect engine and deletes
// the host objects bound to it on the host, and only when all of that
// succeeded destroys the record. It takes the window that owns any message
// (may be null) and returns false at the first failure, after a host
// failure is shown; what it changed before stays in the caller's unit of
// work, which the caller backs out.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "objs/ocl.h"
#include "objs/records.h"

struct tagHCP;

// Controllers and what they hold.
bool CA_delete(HWND window, tagCA* ca);
bool controller_delete(HWND window, tagCONTROLLER* controller);
// The control unit goes first, then its host CU on the host.
bool ctrlunit_delete(HWND window, tagCTRLUNIT* ctrlUnit);
bool cuInt_delete(HWND window, tagCUINT* cuInt);
bool DA_delete(HWND window, tagDA* da);
bool devInt_delete(HWND window, tagDEVINT* devInt);
bool segment_delete(HWND window, tagSEGMENT* segment);
bool subsystem_delete(HWND window, tagSUBSYSTEM* subsystem);

// Strings. The devices of the collection are unbound and their host devices
// deleted in one call; only then are the devices destroyed, so a host
// failure leaves every device there, unbound.
bool device_deleteSet(HWND window, OCL devices);
bool hos_delete(HWND window, tagHOS* hos);
bool unit_delete(HWND window, tagUNIT* unit);

// The processor side. A reserved host partition is addressed under its
// substitute name for its deletion.
bool lpar_delete(HWND window, tagLPAR* lpar);
bool view_delete(HWND window, tagVIEW* view);
bool domain_delete(HWND window, tagDOMAIN* domain);
bool machine_delete(HWND window, tagMACHINE* machine);
// With localOnly set the CHPIDs are removed here only, not on the host.
bool path_delete(HWND window, tagPATH* path, int32_t localOnly);
// Only the CHPIDs of the processor or channel subsystem go with the path;
// the others move to a new floating path of the machine each.
bool path_deleteForHCP(HWND window, tagPATH* path, tagHCP* hcp, int32_t localOnly);
// The host channel subsystem is unbound and deleted on the host; then its
// paths left without CHPIDs go, and the record.
bool PCS_delete(HWND window, tagPCS* pcs);

// Directors and crossbar switches. The host switch's deletion takes the
// director's sockets along.
bool dir_delete(HWND window, tagDIR* dir);
bool switch_delete(HWND window, tagSWITCH* crossbar);

// Host objects without a physical record, deleted on the host.
bool HOpsys_delete(HWND window, tagHOPSYS* opsys);
bool HEDT_delete(HWND window, tagHEDT* edt);
bool HEsoteric_delete(HWND window, tagHESOTERIC* esoteric);
// The director bound to the configuration's switch is logged too.
bool HSwitchConfig_delete(HWND window, tagHSWITCHCONFIG* config);
