// Director sockets.
#pragma once

#include <cstdint>

#include "objs/records.h"

// Socket flag: the socket is the director's control-unit port.
constexpr uint16_t DIRSOC_CUP = 0x04;

bool dirSoc_isCUP(const tagDIRSOC* socket);

// The director link plugged into the director's CUP socket, or null.
tagDIRLINK* dir_findInternalDirLink(const tagDIR* dir);
