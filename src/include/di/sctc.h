// The serial channel-to-channel connection list of the configuration and
// the queries over it. The list is built from the host objects and the
// physical routes when something changed, and handed out as counted lists
// of connection records (di/sctcinfo.h) that the caller gives back.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "di/sctcinfo.h"
#include "objs/ocl.h"
#include "objs/records.h"

// Deletes every connection (not a dummy) one of whose CHPIDs is bound to
// the path, messages through the window; false when one deletion failed or
// a hundred passes deleted nothing. Built in sctcremove.cpp.
bool SCTC_deleteConnectionsOf(HWND window, tagPATH* path);

// Whether x and y may form a serial CTC connection; with a window the
// reason for a refusal is shown. Each reaches the other's switch ports
// through link addresses it can use.
int32_t SCTC_canConnectChpids(tagHCHPID* x, tagHCHPID* y, HWND window);
bool SCTC_chpidsReachEachOther(const tagHCHPID* x, const tagHCHPID* y);

// Marks the list changed and frees it; at every new configuration.
void SCTC_init();
// A new list in *list (which must be null) of the connections whose two
// CHPIDs are in the current view, counted as handed out; its size.
int32_t SCTC_getAllConnections(OCL* list);
// The whole list itself in *list (which must be null), counted; its size.
int32_t SCTC_getAllConnectionsIgnoreCV(OCL* list);
// Gives a list back and clears the handle; nothing once the program
// cannot continue.
void SCTC_releaseAll(OCL* list);
// A new record, the caller's, for a connection between x and y to be set
// up: in a dummy's order when both are first instances joined by a dummy.
int32_t SCTC_createConnection(tagHCHPID* x, tagHCHPID* y, tagSCTCCPINFO** connection);
// The pair order: a CHPID of the CTC type, else the one ordered first
// (processor id, then number), is the CTC side.
bool SCTC_isCTCTypeChpid(const tagHCHPID* chpid);
bool SCTC_chpidLess(const tagHCHPID* a, const tagHCHPID* b);

// Sets of CTC objects; the unused ones serve no connection of the view.
int32_t SCTC_HCuSet(OCL* list);
int32_t SCTC_unusedHCuSet(OCL* list);
int32_t SCTC_unusedHDevSet(OCL* list);
int32_t SCTC_unusedHCuChpidSet(OCL* list);

// Adds to *result (made when null) the paths on the other side of the
// path's connections in the list (the current view's when null), each
// once; the size of *result.
int32_t SCTC_getOtherSCTCPaths_inOcl(const tagPATH* path, OCL* result, OCL list);
int32_t SCTC_getOtherSCTCPaths(const tagPATH* path, OCL* result);
// The paths of both CHPIDs of every connection through the director port.
int32_t SCTC_getDirPortSCTCPaths(const tagDIRPORT* port, OCL* result);
// An inner element of a route of the connection is in the list.
int32_t SCTCCPInfo_usesADirPort(const tagSCTCCPINFO* connection, OCL physObjs);
bool SCTC_pathHasLogicalDefinitions(const tagPATH* path);
// The first path of every internal serial CTC controller whose two paths
// form no connection of the view.
int32_t SCTC_physOnlyPathSet(OCL* result);
tagPATH* getTargetConnectedPath(const tagPATH* path);
int32_t bShowConnectionForPaths(const tagPATH* a, const tagPATH* b);

// Whether the CHPID is a side of a connection of the list (the current
// view's when null), respectively its CTC side.
bool bChpidParticipatesInCTCConnection_inOcl(const tagHCHPID* chpid, OCL list);
bool bChpidParticipatesInCTCConnection(const tagHCHPID* chpid);
bool bChpidIsCTC_inOcl(const tagHCHPID* chpid, OCL list);
bool bChpidIsCTC(const tagHCHPID* chpid);
bool SCTC_chpidIsCNC(const tagHCHPID* chpid);
// The first connection of the view joining the two (dummies included),
// respectively the first point-to-point one; null when none. The record
// stays valid until the list is next rebuilt.
tagSCTCCPINFO* ChpidInstanceConnected(const tagHCHPID* x, const tagHCHPID* y);
tagSCTCCPINFO* ChpidInstancePtPConnected(const tagHCHPID* x, const tagHCHPID* y);
bool bChpidInstancePtPConnected(const tagHCHPID* x, const tagHCHPID* y);
bool bChpidPtPConnected(tagHCHPID* x, tagHCHPID* y);
bool bChpidsPtPConnected_inOcl(tagHCHPID* x, tagHCHPID* y, OCL list);
bool bChpidsPtPConnected(tagHCHPID* x, tagHCHPID* y);
int32_t bPtPChpidsHavePhysCon(const tagSCTCCPINFO* connection);
tagSCTCCPINFO* getDummySCTCCPINFO(tagHCHPID* x, tagHCHPID* y, void* unused);
bool bDoesDummyCTCExist(tagHCHPID* x, tagHCHPID* y, void* unused);
tagSCTCCPINFO* getSCTCCPINFO_NotInvolved(tagHCHPID* x, tagHCHPID* y);
int32_t bMustSetCTCDummyInfo(const tagSCTCCPINFO* connection);
int32_t bMustSetCTCDummyPath(const tagSCTCCPINFO* connection);
bool SCTCCPInfo_ownsHCuChpid(const tagSCTCCPINFO* connection, const tagHCUCHPID* attachment);
// The first partition that the planned access and candidate lists of the
// CHPIDs strand from a connection, the involved instance in *chpid; null
// when none.
tagHPART* checkCTCConsAffected(OCL chpids, OCL accessParts, OCL candidateParts, tagHCHPID** chpid);

// The display text of a connection image; its length.
int32_t SCTC_imageText(const void* image, tagHCHPID* chpid, LPSTR buffer, size_t size);
// The first unit of the first string whose first device is a serial CTC
// device; null when none.
tagUNIT* SCTC_findSCTCUnit();
int32_t SCTCController_allSet(OCL* result);
int32_t SCTCController_allSet_userFunc(tagHEADER* object, void* result);
// Deletes an internal serial CTC controller that holds no host control
// units, with its empty strings and director links.
int32_t SCTCController_delete(tagCONTROLLER* controller, HWND window);
