// Director sockets and their plugs: a socket carries a director port (a
// cable end, facing the channel side) or a director link (a cable source,
// facing the control units). Plug and socket arguments of the wrong type
// are internal failures.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "objs/records.h"

// Socket flag: the socket is the director's control-unit port.
constexpr uint16_t DIRSOC_CUP = 0x04;
// Socket flag: single-mode optics.
constexpr uint16_t DIRSOC_SINGLE_MODE = 0x08;
// Socket flag of older files: a socket without a port address that carries
// an internal director link.
constexpr uint16_t DIRSOC_NA_LINK = 0x20;

// Finding sockets.
// The first socket, in socket order, of the port number; null without one.
tagDIRSOC* dir_findDirSoc(const tagDIR* dir, int32_t portNumber);
// The CUP-flagged socket nearest the end of the socket array; null without.
tagDIRSOC* dir_findCUPDirSoc(const tagDIR* dir);
// The director link plugged into the director's CUP socket, or null.
tagDIRLINK* dir_findInternalDirLink(const tagDIR* dir);

bool dirSoc_isCUP(const tagDIRSOC* socket);
// An older file's unaddressed internal link: the flag and a director link.
bool dirSoc_isNALink(const tagDIRSOC* socket);
// A director link counts as connected (it is never empty); a port when it
// has an upper object, respectively a logical upper end.
bool dirSoc_isConnected(const tagDIRSOC* socket);
bool dirSoc_isLogicallyConnected(const tagDIRSOC* socket);

// A port address as two hexadecimal digits, "NA" for -1 (no address); the
// text lives in one shared buffer until the next call. An address of more
// than two digits is an internal failure.
const char* dirSoc_viewAddressStr(int32_t portNumber);

// Replaces the socket's plug by an empty one of the other kind (gender
// TYPE_DIRLINK or TYPE_DIRPORT); nothing when the plug has that kind. The
// old plug must be bare: a link without cable ends, a port without upper
// object or cable.
void dirSoc_setGender(tagDIRSOC* socket, OBJTYPEID gender);
// The socket of a director port or link.
tagDIRSOC* dirPL_dirSoc(const tagHEADER* plug);

// Against the configuration the director visualises; with none shown no
// port is blocked or dedicated and every pair is permitted.
bool dirSoc_isBlocked(const tagDIRSOC* socket);
tagDIRSOC* dirSoc_getDedicatedDirSoc(const tagDIRSOC* socket);
tagHEADER* dirPort_getDedicatedDirPL(const tagDIRPORT* port);
// Whether the director may connect port A to port B; with dedicatedRequired
// only a dedicated (static) connection will do. Plugs of two directors are
// an internal failure.
bool dir_isConnectionPermitted(const tagHEADER* plugA, const tagHEADER* plugB, bool dedicatedRequired);
// A read model's sockets: false when one whose plug is connected, so that a
// route through its director reaches it, has no port address 0-255. The
// unaddressed internal links of a file older than the upgrade that removes
// them are left to it.
bool dir_reachedSocketsHaveAddresses();

// Logs the port and sets its upper object: a director port, channel path,
// crossbar link, director link, connector, or null.
tagDIRPORT* dirPort_setSuper(tagDIRPORT* port, void* object);
tagDIRPORT* dirPort_setSuperDirPort(tagDIRPORT* port, tagDIRPORT* upper);
// The director port at the other end of a chained (cascaded) connection,
// through patchports; null when the chain ends at a path or at nothing.
tagDIRPORT* dirPort_findChainedDirPort(const tagDIRPORT* port);
// The same, walking from the end that holds the serial link; *met tells
// whether the object is the port itself or lies on the way.
tagDIRPORT* dirPort_findChainedDirPortVia(const tagDIRPORT* port, const void* via, bool* met);
// The channel path above the port through patchports; null when the chain
// leads to another director port or nowhere.
tagPATH* dirPort_findPath(const tagDIRPORT* port);
// Of a chained pair, the port that holds the serial link and so the cable.
tagDIRPORT* dirPort_getCableOwningDirPort(tagDIRPORT* port);
// What really holds the cable at the port: the connector above it when
// that carries a cable and the port holds no serial link, else the cable
// owning port.
tagHEADER* dirPort_getRealCableOwningDirPort(tagDIRPORT* port);

// The chain heads of a director link: a cable end inserted at index (0 to
// the count), replaced at index, or removed. Removing the last head takes
// the link out of the selection and turns the socket back into a director
// port unless it is the CUP socket, whose link stays empty.
void dirLink_addSub(tagDIRLINK* link, void* cableEnd, int32_t index);
void dirLink_putSub(tagDIRLINK* link, int32_t index, void* cableEnd);
void dirLink_delSub(tagDIRLINK* link, const void* cableEnd);

// The director whose CUP link the controller's first upper-connected CU
// interface hangs below; null otherwise.
tagDIR* controller_findOwnerDir(const tagCONTROLLER* controller);

// The visualised configuration's combo box: the host switch's
// configurations sorted by location ('I' before 'S') and name, those in
// the switch only with includeSwitchResident, then "<none>" (item data 0).
void dir_fillVConfigCombo(const tagDIR* dir, HWND combo, bool includeSwitchResident);
// The selection becomes the visualised configuration, a view setting that
// is not logged; false when it did not change.
bool dir_setVConfigFromCombo(tagDIR* dir, HWND combo);
