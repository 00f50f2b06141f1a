#include "di/ctrlchange.h"

#include "di/deleters.h"
#include "di/join.h"
#include "di/pcu.h"
#include "di/pcutype.h"
#include "objs/fatal.h"
#include "objs/vla.h"

namespace {

template <class T> T* at(const tagVLA* array, int32_t index)
{
    return reinterpret_cast<T*>(vla_get(array, index));
}

tagCUINT* addCuInt(tagCA* ca, int32_t interfaceType)
{
    const int32_t n = vla_size(ca->vlaCuInts);
    return cuInt_addToCA(ca, CA_getCuIntLabel(ca, n), pcu_CA_getCuIntSAID(ca, n), interfaceType);
}

tagCA* addCA(tagSEGMENT* segment)
{
    return CA_addToSegment(segment, segment_getCALabel(segment, vla_size(segment->vlaCAs)));
}

// Among the adapters [from, to), the first with the fewest CU interfaces
// of those that can take one more.
tagCA* leastUsed(const tagSEGMENT* segment, int32_t from, int32_t to)
{
    tagCA* best = nullptr;
    for (int32_t i = from; i < to; ++i) {
        tagCA* ca = at<tagCA>(segment->vlaCAs, i);
        const int32_t used = vla_size(ca->vlaCuInts);
        if (used < CA_MAX_CUINTS && (best == nullptr || used < vla_size(best->vlaCuInts)))
            best = ca;
    }
    return best;
}

} // namespace

bool segment_changeAdapterNumbers(tagSEGMENT* segment, int32_t caCount, int32_t daCount, HWND hwnd)
{
    const int32_t type = segment_getDefaultCUINTType(segment);
    while (vla_size(segment->vlaCAs) < caCount) {
        tagCA* ca = addCA(segment);
        for (int32_t n = CA_getDefaultCuIntCount(ca); n > 0; --n)
            addCuInt(ca, type);
    }
    // A refused deletion is left standing; the walk goes on below it.
    for (int32_t i = vla_size(segment->vlaCAs) - 1; i >= caCount && i >= 0; --i)
        CA_delete(hwnd, at<tagCA>(segment->vlaCAs, i));
    while (vla_size(segment->vlaDAs) < daCount) {
        tagDA* da = DA_addToSegment(segment, segment_getDALabel(segment, vla_size(segment->vlaDAs)));
        for (int32_t n = 0; n < DA_getDefDevInts(da); ++n)
            devInt_addToDA(da, DA_getDevIntLabel(da, n));
    }
    for (int32_t i = vla_size(segment->vlaDAs) - 1; i >= daCount && i >= 0; --i)
        DA_delete(hwnd, at<tagDA>(segment->vlaDAs, i));
    return true;
}

tagCA* segment_chooseCAForNewCuInt(tagSEGMENT* segment, int32_t start)
{
    const int32_t count = vla_size(segment->vlaCAs);
    if (count < SEGMENT_MAX_CAS)
        return addCA(segment);
    start = start < 0 ? 0 : (start > count ? count : start);
    tagCA* ca = leastUsed(segment, start, count);
    return ca != nullptr ? ca : leastUsed(segment, 0, start);
}

tagCUINT* segment_insertExtCUINT(tagSEGMENT* segment, int32_t start)
{
    tagCA* ca = segment_chooseCAForNewCuInt(segment, start);
    return ca != nullptr ? addCuInt(ca, segment_getDefaultCUINTType(segment)) : nullptr;
}
