// What every reader of the UPKO shares: a step's status line with its
// progress indicator, and a fresh slot of a typed record cache.
#pragma once

#include <cstdint>
#include <string>

#include "hi/hiframe.h"
#include "hi/llcache.h"
#include "hi/rhcalls.h"
#include "objs/ocl.h"
#include "objs/records.h"

namespace hirefresh {

template <typename T> T* slot(LLCache& cache)
{
    return static_cast<T*>(ll_newRecord(&cache)->lpLHObj);
}

// The catalogue text or format with one text or number put in.
std::string formatted(const char* format, const char* text);
std::string formatted(const char* format, unsigned long number);

// A step's status line (its text and "...") and its progress indicator,
// titled "<text>- processing" or with the title given, ended when the step
// is. No indicator for a step of nothing.
class Step {
public:
    Step(const std::string& text, uint32_t total, uint32_t every, bool titled = true);
    // The status line as it stands (no dots added) and the indicator's own
    // title.
    Step(const char* status, const char* title, uint32_t total, uint32_t every);
    ~Step();
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;
    void at(uint32_t i) const;

private:
    void start(const char* title, uint32_t total, uint32_t every);
    bool shown_ = false;
};

// One list record of a reply (CII, CXI or CX2, its partitions matched in
// `partitions`) as triples of its owner; the record is freed. A kind above
// lastKind, which the owner does not take, is the host's bad data
// (HI_RC_UNEXPECTED_OUTPUT, traced).
int32_t readList(tagHOBJ* owner, void* record, OCL* triples, OCL partitions, int32_t lastKind = 3);

// The n list records that follow an object's record, as triples, then made
// its links; the triple list freed on every path.
template <typename Object>
int32_t readLists(Object* owner, uint32_t n, int32_t (*next)(void**), OCL partitions,
                  int32_t (*reconcile)(Object*, OCL), int32_t lastKind = 3)
{
    OCL triples = ocl_new(8);
    int32_t rc = 0;
    for (uint32_t i = 0; i < n && !rh_failed(rc); ++i) {
        void* record = nullptr;
        if (rc = next(&record); !rh_failed(rc))
            rc = readList(reinterpret_cast<tagHOBJ*>(owner), record, &triples, partitions, lastKind);
    }
    if (!rh_failed(rc))
        rc = reconcile(owner, triples);
    ocl_deepDelete(triples);
    return rc;
}

} // namespace hirefresh
