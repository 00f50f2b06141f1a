// The additions side of resynchronisation, as far as an update's implied
// changes need it.
#include "di/resyncadd.h"
#include "di/resync.h"

#include "hi/hiimpupd.h"
#include "hi/histate.h"
#include "hi/hobj.h"
#include "hi/rhcalls.h"
#include "hi/sta.h"
#include "objs/calllog.h"
#include "objs/fatal.h"
#include "objs/imt.h"

namespace resyncadd {
namespace {

constexpr int32_t kResyncAddTrace = 1326;
constexpr uint32_t kAddedSetCapacity = 1024;

} // namespace
} // namespace resyncadd

// Clears the add-pending mark of every port in the host's added set and answers whether ports were
// all it held, so an empty set gives true. Other objects are only counted and keep their mark.
// With two ports and one CU in the set, both ports are cleared, the CU is traced and the answer is
// false.
bool resync_clearAddedHPorts()
{
    STA* added = sta_new(resyncadd::kAddedSetCapacity, HI_UPDATES_GROWTH, 0);
    hiAddedHObjSet(&added);
    uint32_t others = 0;
    for (uint32_t i = 0; i < sta_size(added); ++i) {
        void* hobj = sta_at(added, i);
        if (HObj_check(hobj)->hdr.type != TYPE_HPORT) {
            ++others;
            continue;
        }
        const int32_t rc = hiHObj_clearAddPending(hobj);
        LOCALASSERT(!rh_failed(rc));
    }
    // The set was made here and is deleted here on the one way out.
    sta_del(added);
    if (others != 0)
        obuTrace(resyncadd::kResyncAddTrace, __FILE__, __LINE__, "the host added %lu objects besides ports",
                 static_cast<unsigned long>(others));
    return others == 0;
}

int32_t resync_processAdditions(HWND /*window*/)
{
    calllog_record("resync_processAdditions");
    return 1;
}
