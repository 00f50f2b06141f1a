// CU interfaces: their place in the controller and the linkage pairs.
#include "di/cuint.h"

#include "cmrec.h"
#include "di/cmint.h"
#include "di/find.h"
#include "di/pcu.h"
#include "physrec.h"

// The position of the interface within its own CA, found by comparing record pointers. The
// interface must be listed in the CA it points to.
int32_t cuInt_caInt(const tagCUINT* cuInt)
{
    RECORD_CHECK(cuInt, TYPE_CUINT);
    RECORD_CHECK(cuInt->lpCuIntCA, TYPE_CA);
    const int32_t at = vla_findObjIndex(cuInt->lpCuIntCA->vlaCuInts, reinterpret_cast<intptr_t>(cuInt));
    LOCALASSERT(at >= 0);
    return at;
}

tagSEGMENT* cuInt_getSegment(const tagCUINT* cuInt)
{
    return cuInt_findSegment(cuInt);
}

// Needs the whole chain up to the controller, as the segment is used without a null test. The two
// predicates below go through controllerOrNull instead and answer false for an incomplete chain.
tagCONTROLLER* cuInt_getController(const tagCUINT* cuInt)
{
    tagCONTROLLER* controller = cuInt_getSegment(cuInt)->lpController;
    RECORD_CHECK(controller, TYPE_CONTROLLER);
    return controller;
}

tagSUBSYSTEM* cuInt_getSubsystem(const tagCUINT* cuInt)
{
    tagSUBSYSTEM* subsystem = cuInt_getController(cuInt)->lpSubsystem;
    RECORD_CHECK(subsystem, TYPE_SUBSYSTEM);
    return subsystem;
}

namespace {

// The controller above, null when a link of the chain is missing.
const tagCONTROLLER* controllerOrNull(const tagCUINT* cuInt)
{
    RECORD_CHECK(cuInt, TYPE_CUINT);
    const tagCA* ca = cuInt->lpCuIntCA;
    return ca != nullptr && ca->lpCASegment != nullptr ? ca->lpCASegment->lpController : nullptr;
}

} // namespace

bool cuInt_onInternalDirController(const tagCUINT* cuInt)
{
    const tagCONTROLLER* controller = controllerOrNull(cuInt);
    return controller != nullptr && controller_isInternalDirectorCU(controller);
}

bool cuInt_onLinkageController(const tagCUINT* cuInt)
{
    const tagCONTROLLER* controller = controllerOrNull(cuInt);
    return controller != nullptr && controller_isLinkage(controller);
}

// Walks both segments in the order segment, CA, interface and returns the first interface that is
// not the given one. The answer is the partner only as long as the controller holds just these two
// interfaces.
tagCUINT* cuInt_getOtherLinkageCuInt(const tagCUINT* cuInt)
{
    const tagCONTROLLER* controller = cuInt_getController(cuInt);
    LOCALASSERT(vla_size(controller->vlaSegments) == 2);
    for (int32_t s = 0; s < 2; ++s) {
        const auto* segment = reinterpret_cast<const tagSEGMENT*>(vla_get(controller->vlaSegments, s));
        for (int32_t a = 0; a < vla_size(segment->vlaCAs); ++a) {
            const auto* ca = reinterpret_cast<const tagCA*>(vla_get(segment->vlaCAs, a));
            for (int32_t i = 0; i < vla_size(ca->vlaCuInts); ++i) {
                auto* other = reinterpret_cast<tagCUINT*>(vla_get(ca->vlaCuInts, i));
                if (other != cuInt)
                    return other;
            }
        }
    }
    // Reached when the controller has no second interface. No value is returned after it, so the
    // call must not come back.
    LocalAssertFail(__FILE_NAME__, __LINE__);
}

tagCUINT* cuInt_getCableOwningCuInt(tagCUINT* cuInt)
{
    tagHEADER* upper = cmInt_logSuper(cuInt);
    // An interface owns its cable if it carries the link itself or if its upper end is no CU
    // interface. Otherwise two CU interfaces face each other and the upper one must carry the
    // link, which is checked below.
    if (cmrec_type(upper) != TYPE_CUINT || cuInt->cm.lpTamboLink != nullptr)
        return cuInt;
    auto* owner = cmrec_as<tagCUINT>(upper);
    RECORD_CHECK(owner->cm.lpTamboLink, TYPE_TAMBOLINK);
    return owner;
}

tagHEADER* cuInt_getCableOwningCmInt(tagCUINT* cuInt)
{
    // If the partner owns the cable, the answer is the record in lpSuper, not the logical upper
    // end by which the owner was found.
    return cuInt_getCableOwningCuInt(cuInt) == cuInt ? cmrec_hdr(cuInt) : cuInt->lpSuper;
}
