// Object-name lists that follow an object's record in a reply: numbers of
// control units or devices (CII), names and numbers within one processor or
// switch (CXI), within one channel subsystem (CX2). Each is turned into the
// links it names, at once (link-now, no triple list) or as HObjLinkTriple
// blocks (op_allocMem, the caller frees them with its list) appended to
// *triples. A list entry whose object the model lacks is the host's bad data
// (HI_RC_UNEXPECTED_OBJECT_ID), a list that the owner cannot hold
// HI_RC_UNEXPECTED_OUTPUT, each traced, with the entries before it done.
// An object code the list does not take ends it (CII) or makes it give
// nothing (CXI, CX2).
#pragma once

#include <cstdint>

#include "hi/lhrec.h"
#include "hi/rhkey.h"
#include "objs/ocl.h"
#include "objs/records.h"

int32_t hiLinks_fromCII(tagHOBJ* owner, const LHCII* list, OCL* triples, bool linkNow);
int32_t hiLinks_fromCXI(tagHOBJ* owner, const LHCXI* list, OCL* triples, bool linkNow);
// With `partitions` (the partitions read for the processor, or null) a
// partition entry takes the image number of the first of them alike in
// name, processor and CSS.
int32_t hiLinks_fromCX2(tagHOBJ* owner, const LHCX2* list, OCL* triples, bool linkNow, OCL partitions);
// The CHPID that a CHPID list of a CHPID owner names first, or null (no
// CHPID owner, another object code, no entry, or not in the model).
tagHCHPID* hiLinks_firstChpidOfCX2(tagHOBJ* owner, const LHCX2* list);
// The coupling-facility device of the number: *device when it is one, else
// a new device of the number with the coupling-facility flag 'Y'; either
// way marked HOBJS_CF_PLACEHOLDER until its own record arrives.
void hiLinks_provideCFDevice(tagHDEV** device, uint32_t number);
// During a refresh, a peer named before it is read: absent (`found` null),
// its key waits in the missing-peer list and the entry is skipped (true);
// found, the owner's own key waiting there is resolved and the link made.
bool hiLinks_checkMissingPeer(tagHOBJ* owner, tagHOBJ* found, const RHKey& key);
// The peers still waiting when the read ends, each traced: the host named
// objects it never returned.
int32_t hiRefresh_unresolvedPeers();
