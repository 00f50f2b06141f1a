/*
 * Answers the calls made before and after a resync from two preset values. With perform 0 both
 * report g_applies; with perform nonzero both report 0 there, and mupgrad_preResync returns
 * g_performResult. Otherwise the result is 1.
 */
#include "main/mupgrad.h"

#include <string>

#include "objs/calllog.h"

namespace {
int32_t g_applies = 0;
int32_t g_performResult = 1;
} // namespace

// All four outputs are written whatever perform is, so none of the pointers may be null.
int32_t mupgrad_preResync(int32_t* resyncRequired, int32_t* timestampReset, int32_t perform, int32_t* applies,
                          int32_t* prodCacheRebuild)
{
    *resyncRequired = 0;
    *timestampReset = 0;
    *applies = 0;
    *prodCacheRebuild = 0;
    calllog_record("mupgrad_preResync(" + std::to_string(perform) + ")");
    if (!perform)
        *applies = g_applies;
    return perform ? g_performResult : 1;
}

int32_t mupgrad_postResync(int32_t resyncDone, int32_t perform, int32_t* applies)
{
    *applies = perform ? 0 : g_applies;
    calllog_record("mupgrad_postResync(" + std::to_string(resyncDone) + "," + std::to_string(perform) + ")");
    return 1;
}

void mupgrad_setStandIn(int32_t applies, int32_t performResult)
{
    g_applies = applies;
    g_performResult = performResult;
}
