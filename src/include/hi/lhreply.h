// Loading a reply's records into host objects and counting them per LH
// record type. So far the records of processors, channel subsystems,
// partitions, CHPIDs, CHPID-partition links, control units, CU-CHPID links,
// CU attachments, devices, device attachments, OS configurations, EDTs,
// esoterics, device-OS links, switches, ports, switch configurations and
// their port configurations are loaded, in that order,
// so that each finds what it hangs on, and new ones linked; records of
// every other type are counted and left alone until their families'
// loaders are in.
#pragma once

#include <cstddef>
#include <cstdint>

#include "hi/rhctxt.h"

constexpr int32_t LH_TYPE_COUNT = 35;

// One record of a loaded type as the passes load it (others are passed
// over): 0, or the failing code. A link record whose partner the model
// lacks gives RH_RC_BAD_HOST_DATA and makes no object, and so does an EDT,
// esoteric, port, switch configuration or port configuration whose owner
// it lacks; a CU attachment with more than
// eight ranges, or a device-OS record of more than 128 entries, gives
// HI_RC_UNEXPECTED_OUTPUT.
int32_t LHOBJ_loadRecord(int32_t type, const void* record);
// counts[t] gets the number of loaded records of LH type t (1 to 35). 0, or
// the first failing record's code.
int32_t LHOBJ_loadReply(rhCtxt* ctxt, uint32_t (&counts)[LH_TYPE_COUNT + 1]);
// The records of the shared copy result (rhCpy_next) of the host-object
// type's LH type loaded, others passed over; so far only OS configurations
// (type 29). 0, or the first failing record's code.
int32_t LHOBJ_loadCopyResult(uint32_t hobjType);

// The counts of one loaded reply, owning its result context.
class HIRHReplyLoader {
public:
    explicit HIRHReplyLoader(rhCtxt* ctxt) : ctxt_(ctxt) {}
    ~HIRHReplyLoader() { rhCtxt_free(&ctxt_); }
    HIRHReplyLoader(const HIRHReplyLoader&) = delete;
    HIRHReplyLoader& operator=(const HIRHReplyLoader&) = delete;

    int32_t load() { return LHOBJ_loadReply(ctxt_, counts_); }
    // The count of an LH type, 1 to 35 (another is an internal failure).
    uint32_t count(int32_t lhType) const;
    // The answer of a request that sent `sent` records of an LH type, after
    // its code: a failing code as it came; else the reply loaded (its
    // failing code); fewer records of the type than sent is the host's
    // fault, HI_RC_UNEXPECTED_NUMOF_OBJECTS, not ours; else the code, with
    // HI_RC_IMPLIED_CHANGES when the host deleted by implication.
    int32_t judge(int32_t rc, int32_t lhType, size_t sent);

private:
    rhCtxt* ctxt_;
    uint32_t counts_[LH_TYPE_COUNT + 1] = {};
};
