// The switch requests: switches (SWI) with their internal control unit and
// device, their ports (POI) with the link records behind each port, switch
// configurations (SCI) and the port configurations (PCI) of one. Replies
// are read as every family's are (hi/rhfamily.h); where the host-call seam
// (hi/rhcalls.h) has the plain name already, the builder's has FromHost.
#pragma once

#include <cstdint>
#include <vector>

#include "hi/lhrec.h"
#include "hi/rhctxt.h"

// Host record sizes.
constexpr uint32_t RH_SWI_SIZE = 100;
constexpr uint32_t RH_POI_SIZE = 60;
constexpr uint32_t RH_SCI_SIZE = 88;
constexpr uint32_t RH_PCI_SIZE = 320;
// The port configurations that one range request carries at most.
constexpr uint32_t RH_PCI_CHUNK = 70;

// A switch added with an internal control unit came back without it, or
// without its device, or with other numbers (host-interface code 10010).
constexpr uint32_t RH_RC_INTERNAL_CU = 0x8000271A;

uint32_t rhSWI_all(uint32_t* count);
uint32_t rhSWI_allSwitch(uint32_t switchNum, uint32_t* count);
int32_t rhSWI_next(LHSWI* out);
uint32_t rhSWI_getFromHost(uint32_t switchNum, LHSWI* out);
// `cu` and `dev` get the internal control unit and device the host made.
uint32_t rhSWI_add(LHSWI* sw, uint32_t* implied, LHCUI* cu, LHDVI* dev);
uint32_t rhSWI_update(LHSWI* sw, uint32_t* implied, uint32_t* cuCount, uint32_t* devCount, int32_t propagate);
uint32_t rhSWI_del(uint32_t switchNum, uint32_t* implied);
// `smi` is an "SMI " record in local form, sent as it is.
uint32_t rhSWI_copy(uint32_t targetSwitch, const LHSWI* source, const uint8_t* smi);
// The internal control units and devices of the last rhSWI_update.
int32_t rhSWI_nextCUI(LHCUI* out);
int32_t rhSWI_nextDVI(LHDVI* out);
// Also releases the implied-change reply.
int32_t rhSWI_release();

uint32_t rhPOI_allFromHost(uint32_t switchNum, uint32_t* count);
uint32_t rhPOI_allCU(uint32_t cuNumber, uint32_t* count);
uint32_t rhPOI_allPort(uint32_t switchNum, uint32_t portNum, uint32_t* count);
int32_t rhPOI_nextFromHost(LHPOI* out);
// The next port with the count of its link records ("CII ", "CXI ",
// "CX2 "), read with rhPOI_nextCII.
int32_t rhPOI_nextPOI(LHPOI* out, uint32_t* linkCount);
// *out must be null; it gets a new LHCII, LHCXI or LHCX2 the caller frees
// with op_freeMem.
int32_t rhPOI_nextCII(void** out);
int32_t rhPOI_releaseFromHost();
uint32_t rhPOI_getFromHost(uint32_t switchNum, uint32_t portNum, LHPOI* out);
uint32_t rhPOI_update(LHPOI* port, uint32_t* implied);
// The host's records written back into ports[0 .. n-1].
uint32_t rhPOI_updateRange(uint32_t n, LHPOI* ports);
uint32_t rhPOI_connect(uint32_t switchA, uint32_t portA, uint32_t switchB, uint32_t portB);
uint32_t rhPOI_disconnect(uint32_t switchA, uint32_t portA, uint32_t switchB, uint32_t portB);
// Pairs of ports, each source followed by its target; *ctxt gets a new
// result context whatever happens (rhCtxt_free).
uint32_t rhPOI_moveConnections(rhCtxt** ctxt, uint32_t n, const LHPOI* ports);

uint32_t rhSCI_all(uint32_t switchNum, uint32_t* count);
// RH_RC_BAD_HOST_DATA (traced, `out` untouched) for a reply that mixes
// record lengths; so rhPCI_next.
int32_t rhSCI_next(LHSCI* out);
int32_t rhSCI_release();
uint32_t rhSCI_getFromHost(uint32_t switchNum, const char* configId, LHSCI* out);
uint32_t rhSCI_add(LHSCI* config, uint32_t* implied);
uint32_t rhSCI_update(LHSCI* config);
// A new configuration `newId` of the source's switch repeating the source.
uint32_t rhSCI_repeat(const char* newId, LHSCI* source);
uint32_t rhSCI_del(uint32_t switchNum, const char* configId);

uint32_t rhPCI_all(uint32_t switchNum, const char* configId, uint32_t* count);
int32_t rhPCI_next(LHPCI* out);
int32_t rhPCI_release();
uint32_t rhPCI_get(uint32_t switchNum, const char* configId, uint32_t portNum, LHPCI* out);
uint32_t rhPCI_update(LHPCI* config);
// One request for the whole list; the host's records written back.
uint32_t rhPCI_updateRange(std::vector<LHPCI>& list);
// The list in range requests of at most `chunk` records, in order; the
// first failing request ends it (those before it stay applied).
uint32_t rhPCI_updateInChunks(std::vector<LHPCI>& list, uint32_t chunk = RH_PCI_CHUNK);
