// Director sockets and their plugs: a socket carries a director port (a
// cable end) or a director link (a cable source).
#pragma once

#include <cstdint>

#include "objs/records.h"

// Socket flag: the socket is the director's control-unit port.
constexpr uint16_t DIRSOC_CUP = 0x04;

bool dirSoc_isCUP(const tagDIRSOC* socket);

// A port address as two hexadecimal digits, "NA" for -1 (no address); the
// text lives in one shared buffer until the next call. An address of more
// than two digits is an internal failure.
const char* dirSoc_viewAddressStr(int32_t portNumber);

// The director link plugged into the director's CUP socket, or null.
tagDIRLINK* dir_findInternalDirLink(const tagDIR* dir);

// Replaces the socket's plug by an empty one of the other kind (gender
// TYPE_DIRLINK or TYPE_DIRPORT); nothing when the plug has that kind.
void dirSoc_setGender(tagDIRSOC* socket, OBJTYPEID gender);

// Logs the port and sets its upper object: a director port, channel path,
// crossbar link, director link, connector, or null.
tagDIRPORT* dirPort_setSuper(tagDIRPORT* port, void* object);
// The director port at the other end of a chained (cascaded) connection,
// through patchports; null when the chain ends at a path or at nothing.
tagDIRPORT* dirPort_findChainedDirPort(const tagDIRPORT* port);
// Of a chained pair, the port that holds the serial link and so the cable.
tagDIRPORT* dirPort_getCableOwningDirPort(tagDIRPORT* port);
// What really holds the cable at the port: the connector above it when
// that carries a cable and the port holds no serial link, else the cable
// owning port.
tagHEADER* dirPort_getRealCableOwningDirPort(tagDIRPORT* port);

// The chain heads of a director link: a cable end inserted at index (0 to
// the count), replaced at index, or removed. Removing the last head turns
// the socket back into a director port unless it is the CUP socket: the
// link is gone then.
void dirLink_addSub(tagDIRLINK* link, void* cableEnd, int32_t index);
void dirLink_putSub(tagDIRLINK* link, int32_t index, void* cableEnd);
void dirLink_delSub(tagDIRLINK* link, const void* cableEnd);
