#include "di/path.h"

#include <plat/text.h>

#include "cmrec.h"
#include "di/cmint.h"
#include "di/cuint.h"
#include "di/pcuquery.h"
#include "objs/msgcat.h"
#include "objs/set.h"
#include "physrec.h"

namespace {

// The CU interface of a linkage controller that ends the path's first
// chain; null otherwise.
tagCUINT* linkageCuInt(const tagPATH* path)
{
    PHYSREC_CHECK(path, TYPE_PATH);
    if (path->lConnCount == 0)
        return nullptr;
    tagHEADER* end = cmInt_logSub(path->lpSubs[0]);
    if (cmrec_type(end) != TYPE_CUINT)
        return nullptr;
    auto* cuInt = cmrec_as<tagCUINT>(end);
    return cuInt_onLinkageController(cuInt) ? cuInt : nullptr;
}

tagPATH* pathAbove(const tagCUINT* cuInt)
{
    tagHEADER* source = cuInt != nullptr ? cableSrc_logSuper(cuInt->lpSuper) : nullptr;
    return cmrec_type(source) == TYPE_PATH ? cmrec_as<tagPATH>(source) : nullptr;
}

} // namespace

tagMACHINE* path_machine(const tagPATH* path)
{
    PHYSREC_CHECK(path, TYPE_PATH);
    return path->lpMachine;
}

bool path_isSerial(const tagPATH* path)
{
    PHYSREC_CHECK(path, TYPE_PATH);
    return path->lInterfaceType == INTTYPE_SERIAL;
}

bool path_isParallel(const tagPATH* path)
{
    PHYSREC_CHECK(path, TYPE_PATH);
    return path->lInterfaceType == INTTYPE_PARALLEL;
}

bool path_isNAPath(const tagPATH* path)
{
    PHYSREC_CHECK(path, TYPE_PATH);
    return path->lNumber < 0;
}

int32_t path_physicalNumber(const tagPATH* path)
{
    PHYSREC_CHECK(path, TYPE_PATH);
    return path->lNumber;
}

const char* path_szPhysicalNumber(const tagPATH* path)
{
    LPSTR text = RingString(0);
    if (path_isNAPath(path))
        lstrcpy(text, "NA");
    else
        wsprintf(text, "%02.2X", static_cast<unsigned>(path->lNumber));
    return text;
}

tagCONTROLLER* path_getLinkageController(const tagPATH* path)
{
    tagCUINT* cuInt = linkageCuInt(path);
    return cuInt != nullptr ? cuInt_getController(cuInt) : nullptr;
}

tagPATH* path_otherLinkagePath(const tagPATH* path)
{
    tagCUINT* cuInt = linkageCuInt(path);
    return cuInt != nullptr ? pathAbove(cuInt_getOtherLinkageCuInt(cuInt)) : nullptr;
}

tagPATH* path_otherCFPath(const tagPATH* path)
{
    const tagCONTROLLER* controller = path_getLinkageController(path);
    return controller != nullptr && controller_isPhysicalCF(controller) ? path_otherLinkagePath(path) : nullptr;
}

tagPATH* path_getLinkageCableOwningPath(const tagPATH* path)
{
    tagCUINT* cuInt = linkageCuInt(path);
    if (cuInt == nullptr)
        return nullptr;
    const tagCONTROLLER* controller = cuInt_getController(cuInt);
    for (int32_t s = 0; s < vla_size(controller->vlaSegments); ++s) {
        const auto* segment = reinterpret_cast<const tagSEGMENT*>(vla_get(controller->vlaSegments, s));
        for (int32_t a = 0; a < vla_size(segment->vlaCAs); ++a) {
            const auto* ca = reinterpret_cast<const tagCA*>(vla_get(segment->vlaCAs, a));
            for (int32_t i = 0; i < vla_size(ca->vlaCuInts); ++i) {
                if (tagPATH* above = pathAbove(reinterpret_cast<const tagCUINT*>(vla_get(ca->vlaCuInts, i))))
                    return above;
            }
        }
    }
    return nullptr;
}
