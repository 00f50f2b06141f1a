// Configuration packages, NLT's bundles of configuration data transmitted
// to other systems: read, added, updated, deleted, connected to and
// disconnected from OS configurations and processors, sized and
// transmitted. Package records ("DPI ", RH_DPI_SIZE bytes) are blank-padded
// on the wire and zero-terminated here. Codes are host-interface codes;
// every change opens the host change of the unit in progress first.
#pragma once

#include <cstdint>

#include "objs/ocl.h"

// `objects`: host OS configurations or processors, at least one; the first
// is the request's sub-object, each further one goes in a name list.
int32_t hi_obj_connect(const char* package, OCL objects);
int32_t hi_obj_disconnect(const char* package, OCL objects);
// `packages`: package records, at least one; the further ones are deleted
// together with the first.
int32_t hi_dpi_delete(OCL packages);
// Sends the record (an add when `update` is 0: *record then gets a new
// block, the caller keeping the old one); on return its texts are trimmed.
int32_t hi_dpi_add_or_update(uint8_t** record, int32_t update);
// Every package with its object and connection records, texts trimmed, as
// pointers into *reply (null on entry; the caller frees it). A package
// record shorter than RH_DPI_SIZE is HI_RC_UNEXPECTED_OUTPUT, with *reply
// freed.
int32_t hi_dpi_get(uint8_t** reply, OCL* packages, OCL* objects, OCL* connections);
int32_t hi_dpi_query_size(const char* package, uint32_t* size);
// Transmits the package of the transmit record (RH_PXI_SIZE bytes, sent
// with its zero bytes as blanks); the host's package record into `dpi`
// (RH_DPI_SIZE bytes), texts trimmed.
int32_t hi_pxi_transmit(const uint8_t* pxi, uint8_t* dpi);
