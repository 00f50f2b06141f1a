// The data interface's wrappers of the host interface for the user
// interface: refresh, the production file's host-record cache, host
// queries, multiple-object and package updates. Each runs with the standard
// conduct (di/hiconduct.h): a failure shown once, owner the main window's
// last active pop-up, and true when the low 16 bits of the code are zero.
// The UPKO's own wrappers are in di/upkosession.h.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "hi/lhrec.h"
#include "objs/ocl.h"
#include "objs/records.h"

// A refresh. The controller-name cache lives from the start to the end or
// the abort, whatever the host answered; a start with a cache present is an
// internal failure.
BOOL di_hiRefreshStart();
BOOL di_hiRefreshEnd();
BOOL di_hiRefreshAbort();
BOOL di_hiRefreshCSS(void* hobj);

// The cache section of a production file, behind the data that ended at
// `position`.
BOOL di_hiCacheLoad(HFILE file, uint32_t position, int32_t obsolete);
BOOL di_hiCacheSave(HFILE file, uint32_t position);
BOOL di_hiPopulateCacheForProd();

// The host adds the most channel subsystems and partitions its processors
// take; the new ones get their physical records. No wait cursor.
BOOL di_hiHProcMaxOut();
// With the status texts 7388 and 7371.
BOOL di_hiReloadECLs();
BOOL di_hiHPortSet_updateNames(OCL ports, OCL names);

BOOL di_hiHSwitch_getConfigDescrips(const tagHSWITCH* hswitch, OCL* list);
BOOL di_hiGetLHSCI(uint32_t switchNum, LPCSTR id, LHSCI* out);
BOOL di_hiHSwitch_getLHPCIs(const tagHSWITCH* hswitch, LPCSTR id, OCL* list);
BOOL di_hiUpgradeReloadHDevOSs();
BOOL di_hiHCu_connectHPort(tagHCU* hcu, tagHPORT* hport);
// Shows nothing.
void di_hiUpgrade_ClearVOLSERVALID();

// The unit in progress given its host change, for the sendings below that
// do not open it themselves.
BOOL di_hiUOWBeginHOMUpdate();
BOOL di_hiHObjs_HOMUOW_updateMultipleSerialNums(OCL objects, OCL texts);
BOOL di_hiHObjs_updateMultipleSerialNums(OCL objects, OCL texts);
BOOL di_hiHObjs_updateMultipleDescriptions(OCL objects, OCL texts);
BOOL di_hiHDevs_HOMUOW_updateVOLSERs(OCL objects, OCL texts, LPCSTR statusText);
BOOL di_hiHDevs_updateVOLSERs(OCL objects, OCL texts, LPCSTR statusText);

// Configuration packages.
BOOL di_hiCnf_Disconnect(LPCSTR package, OCL objects);
BOOL di_hiCnf_Connect(LPCSTR package, OCL objects);
BOOL di_hiDPI_Delete(OCL packages);
BOOL di_hiDPI_AddOrUpdate(uint8_t** record, int32_t update);
BOOL di_hiDPI_Get(uint8_t** reply, OCL* packages, OCL* objects, OCL* connections);
BOOL di_hiDPI_QuerySize(LPCSTR package, uint32_t* size);
BOOL di_hiPXI_Transmit(const uint8_t* pxi, uint8_t* dpi);

// The host's reports and configuration-program input, without the wait
// cursor.
BOOL di_hiCreate_RUSK(LPCSTR procId, LPCSTR dataSetName, LPCSTR title, int32_t optionA, int32_t standAlone,
                      int32_t returnText, uint8_t** text);
BOOL di_hiCreate_io_statements(LPCSTR name, LPCSTR dataSetName, int32_t optionA, int32_t optionB, int32_t returnText,
                               uint16_t kind, uint8_t** text);
BOOL di_hiMigrate_io_statements(LPCSTR dataSetName, LPCSTR name, LPCSTR oneCharacter, LPCSTR secondName,
                                LPCSTR thirdName, int32_t optionA, int32_t optionB, uint16_t kind, const uint8_t* input,
                                uint8_t** output);
