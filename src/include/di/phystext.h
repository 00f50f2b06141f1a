// Display texts of physical objects for list boxes, object lists and
// diagram labels: CU and device interfaces, machines and channel paths.
#pragma once

#include <cstddef>
#include <cstdint>

#include <plat/core.h>

#include "objs/records.h"

// Flags of the list-box texts: the interface's short name, then what it is
// connected to.
constexpr uint32_t LISTBOX_TEXT_NAME = 0x4;
constexpr uint32_t LISTBOX_TEXT_CONNECTION = 0x8;

// Into the caller's buffer of size bytes, cut to fit. Without the
// connection flag the result is 0, else the length of the text.
int32_t cuInt_listboxText(const tagCUINT* cuInt, LPSTR buffer, size_t size, uint32_t flags);
// The connection part names at most two attached string interfaces and
// ends with " ..." when there are more.
int32_t devInt_listboxText(const tagDEVINT* devInt, LPSTR buffer, size_t size, uint32_t flags);

// Scratch strings from the machine's first current host processor (empty
// without one).
const char* machine_szId(const tagMACHINE* machine);
const char* machine_szTypeAndModel(const tagMACHINE* machine);
// The machine's abbreviation, or the last two characters of its id.
const char* machine_szAbbrev(const tagMACHINE* machine);
// The processor must exist.
const char* machine_szSystemName(const tagMACHINE* machine);

// The short name of the path's CHPID for the processor (of the path without
// one), then "*" when the path has no physical number or no CHPID there, or
// "/" and the physical number when it differs from the CHPID's. The length.
int32_t path_text(const tagPATH* path, const tagHPROC* hostProcessor, LPSTR buffer, size_t size);

// What the crossbar port is cabled to: "No Connection", or the cable
// source's name, then " via " and the connector's name when the port hangs
// below a connector. The length.
int32_t port_sysCHPIDs(const tagPORT* port, LPSTR buffer, size_t size);
