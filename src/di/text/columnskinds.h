// The column values of each kind of row, as the lookups hand rows to them.
#pragma once

#include <cstdint>

#include "objs/records.h"

class OSystem;
struct s_mismatch;

// Processors, channel subsystems, partitions and channel paths.
const char* columnsProc_text(const char* column, const tagHPROC* hproc);
double columnsProc_number(const char* column, const tagHPROC* hproc);
const char* columnsCss_text(const char* list, const char* column, const tagHCS* hcs);
double columnsCss_number(const char* column, const tagHCS* hcs);
const char* columnsPart_text(const char* column, const tagHPART* hpart);
const char* columnsPath_text(const char* column, const tagPATH* path);
double columnsPath_number(const char* column, const tagPATH* path);
int32_t columnsPath_bool(const char* column, const tagPATH* path);
const char* columnsChpidInProc_text(const char* column, const tagPATH* path);
double columnsChpidInProc_number(const char* column, const tagPATH* path);
// The texts of the channel-path columns "PCHID" and "Spanned with" of a CHPID.
const char* columnsChpid_pchidText(const tagHCHPID* hchpid);
const char* columnsChpid_spannedWithText(const tagHCHPID* hchpid);

// Switches, ports, control units and devices.
const char* columnsSwitch_text(const char* column, const tagHSWITCH* hswitch);
double columnsSwitch_number(const char* column, const tagHSWITCH* hswitch);
const char* columnsPort_text(const char* column, const tagHPORT* hport);
const char* columnsPortInDir_text(const char* column, const tagHPORT* hport);
int32_t columnsPort_bool(const char* column, const tagHPORT* hport);
const char* columnsCu_text(const char* column, const tagHCU* hcu);
const char* columnsCuInCtrl_text(const char* column, const tagHCU* hcu);
double columnsCu_number(const char* column, const tagHCU* hcu);
int32_t columnsCu_bool(const char* column, const tagHCU* hcu);
const char* columnsDev_text(const char* column, const tagHDEV* hdev);

// Cables and physical objects.
const char* columnsCable_text(const char* column, const void* object);
double columnsCable_number(const char* column, const void* object);
const char* columnsConnector_text(const char* column, const tagCONNECTOR* connector);
const char* columnsController_text(const char* column, const tagCONTROLLER* controller);
const char* columnsString_text(const char* column, const tagHOS* hos);
const char* columnsUnit_text(const char* column, const tagUNIT* unit);
const char* columnsXbar_text(const char* column, const tagSWITCH* xbar);
const char* columnsCabinet_text(const char* column, const tagCABINET* cabinet);
double columnsCabinet_number(const char* column, const tagCABINET* cabinet);

// System images.
const char* columnsSystem_text(const char* column, const OSystem* image);
int32_t columnsSystem_bool(const char* column, const OSystem* image);
// The system-image column of a processor or partition row; null for a
// column it does not know.
const char* columns_imageSystemText(const void* object, const char* column);

// Lists recognised by name.
const char* columnsCF_text(const char* column, const void* object);
int32_t columnsCF_bool(const char* column, const void* object);
const char* columnsTwil_text(const char* column, const void* object);
const char* columnsPrimingSN_text(const char* column, const void* object);
const char* columnsPrimingVolser_text(const char* column, const void* object);
const char* columnsTypeList_text(const char* list, const char* column, const void* object);
const char* columnsPackage_text(const char* list, const char* column, const void* object);
const char* columnsOpsys_text(const char* column, const tagHOPSYS* hopsys);
const char* columnsNubo_text(const char* list, const char* column, const void* object);
const char* columnsMcf_text(const char* column, const s_mismatch* mismatch);
