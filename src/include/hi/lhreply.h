// Loading a reply's records into host objects: one record of any LH type
// (LHOBJ_loadOne), and every record of a result context in the passes that
// let each record find what it hangs on (LHOBJ_loadContext), counted per LH
// record type. A record type that no loader takes is counted and left alone
// with a trace line.
#pragma once

#include <cstddef>
#include <cstdint>

#include "hi/rhctxt.h"
#include "hi/rhkey.h"
#include "objs/records.h"

constexpr int32_t LH_TYPE_COUNT = 35;
// The trace number of the loaders' lines.
constexpr int32_t LHLOAD_TRACE = 41200;

// The record types whose key names the owner of the lists that follow
// (DVI, CUI, CPI, POI, EGI).
bool LHOBJ_isListOwner(int32_t lhType);

// Makes or loads the object of one record and links a new one to what it
// hangs on; *object (when given) gets it, or null where none was made (an
// exposure-member device goes to its base). The object-name lists (CII,
// CXI, CX2) link their entries to the object of `ownerKey`. 0, or the
// failing code, traced: the host's bad data as HI_RC_UNEXPECTED_OBJECT_ID
// (a record whose partner, owner or base the model lacks; nothing made) or
// HI_RC_UNEXPECTED_OUTPUT (an empty device record, an attachment of more
// than eight ranges, a device-OS record of more than 128 entries, a list
// naming what it cannot hold). LH type 0 is an internal failure.
int32_t LHOBJ_loadOne(tagHOBJ** object, const void* record, int32_t lhType, const RHKey* ownerKey);
// The same without the object or an owner, for callers that load records
// one at a time.
int32_t LHOBJ_loadRecord(int32_t type, const void* record);
// Every record of the context in five passes, each from the first record:
// top records (every type not below); EDTs, when one occurred; the child
// records (CPI, PAI, SCI, POI, PCI, EDI, EGI), EDTs again; the link records
// (ODI, DAI, CHI, COI, CAI); the list records (CII, CXI, CX2), each with the
// key of the last DVI, CUI, CPI, POI or EGI before it. Each object made is
// entered in its type's cache. With `counts` (LH_TYPE_COUNT + 1 entries),
// counts[t] goes up by one for each record of type t loaded, once per pass
// (an EDT twice). 0, or the first failing record's code, which ends the
// load; what was loaded is the caller's to back out.
int32_t LHOBJ_loadContext(rhCtxt* ctxt, uint32_t* counts);

// The counts of one loaded reply, owning its result context.
class HIRHReplyLoader {
public:
    explicit HIRHReplyLoader(rhCtxt* ctxt) : ctxt_(ctxt) {}
    ~HIRHReplyLoader() { rhCtxt_free(&ctxt_); }
    HIRHReplyLoader(const HIRHReplyLoader&) = delete;
    HIRHReplyLoader& operator=(const HIRHReplyLoader&) = delete;

    int32_t load();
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
