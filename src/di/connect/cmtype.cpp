/*
 * Decides whether a CU interface may change its interface type and carries the change out. The
 * checks look at the current type and at the source above the interface; given a window, they also
 * tell the user about a refusal. The change functions assert the matching check without a window,
 * store the new type, and then adapt the chain above by adding or removing a converter and
 * building or destroying the tambo link. Callers should therefore run the check first.
 */
#include "di/cmtype.h"

#include <cstdio>

#include <plat/msgbox.h>

#include "cmrec.h"
#include "di/cmint.h"
#include "di/connector.h"
#include "di/distart.h"
#include "di/gen.h"
#include "di/objname.h"
#include "di/path.h"
#include "di/tambolink.h"
#include "objs/msgcat.h"
#include "physrec.h"

namespace {

constexpr int32_t MSG_TYPE_CHANGE_REFUSED = 3365;

// Gives false in every case, so "condition || refuse(...)" reads as: allowed, or else report and
// deny.
bool refuse(const tagCUINT* cuInt, HWND window)
{
    return cmInt_refuseTypeChange(cuInt, window);
}

// The rule for types that cannot stay connected through a change: nothing may be above.
bool allowedWithoutUpper(const tagCUINT* cuInt, HWND window)
{
    return cuInt->lpSuper == nullptr || refuse(cuInt, window);
}

// The source the CU interface's chain hangs from; it must have an upper
// object.
tagHEADER* sourceAbove(const tagCUINT* cuInt)
{
    return cableSrc_logSuper(cuInt->lpSuper);
}

// The path's interface type; one of neither kind is an internal failure.
bool pathIsParallel(const tagHEADER* source)
{
    const auto* path = cmrec_as<tagPATH>(source);
    LOCALASSERT(path_isParallel(path) || path_isSerial(path));
    return path_isParallel(path);
}

} // namespace

// Only a serial interface needs a closer look. It may change freely unless a CU interface is its
// source or a patchport is directly above it; with a patchport the source decides.
bool cmInt_canChangeToParallel(const tagCUINT* cuInt, HWND window)
{
    RECORD_CHECK(cuInt, TYPE_CUINT);
    switch (cuInt->cm.lInterfaceType) {
    case INTTYPE_PARALLEL:
        return true;
    case INTTYPE_SERIAL: {
        const tagHEADER* source = cmInt_logSuper(cuInt);
        if (cmrec_type(source) == TYPE_CUINT)
            return refuse(cuInt, window);
        if (!physObj_isPatchport(cuInt->lpSuper))
            return true;
        // The refused sources here are a missing one, a LINK and a parallel path. For the last
        // two, cmInt_changeTypeToParallel would take a converter out of the chain.
        switch (cmrec_type(source)) {
        case TYPE_DIRLINK:
            return true;
        case TYPE_PATH:
            return !path_isParallel(cmrec_as<tagPATH>(source)) || refuse(cuInt, window);
        case TYPE_FREE:
        case TYPE_LINK:
            return refuse(cuInt, window);
        default:
            LocalAssertFail(__FILE_NAME__, __LINE__);
        }
    }
    case INTTYPE_IOC:
    case INTTYPE_INTERNAL:
        return allowedWithoutUpper(cuInt, window);
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

// A parallel source may feed several CU interfaces, a serial one only one. With two interfaces
// below a DIRLINK or serial path the count is 2 and the change is refused; below a parallel path
// the count does not matter.
bool cmInt_canChangeToSerial(const tagCUINT* cuInt, HWND window)
{
    RECORD_CHECK(cuInt, TYPE_CUINT);
    switch (cuInt->cm.lInterfaceType) {
    case INTTYPE_SERIAL:
        return true;
    case INTTYPE_PARALLEL: {
        if (cuInt->lpSuper == nullptr)
            return true;
        const tagHEADER* source = sourceAbove(cuInt);
        switch (cmrec_type(source)) {
        case TYPE_LINK:
            return refuse(cuInt, window);
        case TYPE_DIRLINK:
            return logcableSrc_getnSubCmInts(source) <= 1 || refuse(cuInt, window);
        case TYPE_PATH:
            return !path_isSerial(cmrec_as<tagPATH>(source)) || logcableSrc_getnSubCmInts(source) <= 1 ||
                   refuse(cuInt, window);
        default:
            LocalAssertFail(__FILE_NAME__, __LINE__);
        }
    }
    case INTTYPE_IOC:
    case INTTYPE_INTERNAL:
        return allowedWithoutUpper(cuInt, window);
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

// The current type plays no part: any interface with something above is refused.
bool cmInt_canChangeToOther(const tagCUINT* cuInt, HWND window)
{
    RECORD_CHECK(cuInt, TYPE_CUINT);
    return allowedWithoutUpper(cuInt, window);
}

// Returns 1 when the chain above was adapted. The result is 0 both for an interface that was
// serial already and for one without an upper object, although the latter does get its new type.
int32_t cmInt_changeTypeToSerial(tagCUINT* cuInt)
{
    LOCALASSERT(cmInt_canChangeToSerial(cuInt, nullptr));
    if (cuInt->cm.lInterfaceType == INTTYPE_SERIAL)
        return 0;
    cmInt_setType(&cuInt->cm, INTTYPE_SERIAL);
    if (cuInt->lpSuper == nullptr)
        return 0;
    tagHEADER* source = sourceAbove(cuInt);
    switch (cmrec_type(source)) {
    case TYPE_PATH:
        // A parallel path now needs a converter in front of the serial interface. A serial path is
        // handled like a DIRLINK.
        if (pathIsParallel(source)) {
            cmInt_addConverter(cuInt, CONNECTOR_PARALLEL_TO_SERIAL);
            break;
        }
        [[fallthrough]];
    case TYPE_DIRLINK:
        // Both ends are serial now, so the old converter goes before the link is built.
        removeConverterAbove(cuInt, CONNECTOR_SERIAL_TO_PARALLEL);
        tamboLink_build(&cuInt->cm);
        break;
    case TYPE_LINK:
        cmInt_addConverter(cuInt, CONNECTOR_PARALLEL_TO_SERIAL);
        break;
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
    return 1;
}

// The reverse of cmInt_changeTypeToSerial, with the same return values.
int32_t cmInt_changeTypeToParallel(tagCUINT* cuInt)
{
    LOCALASSERT(cmInt_canChangeToParallel(cuInt, nullptr));
    if (cuInt->cm.lInterfaceType == INTTYPE_PARALLEL)
        return 0;
    cmInt_setType(&cuInt->cm, INTTYPE_PARALLEL);
    if (cuInt->lpSuper == nullptr)
        return 0;
    tagHEADER* source = sourceAbove(cuInt);
    switch (cmrec_type(source)) {
    case TYPE_PATH:
        if (pathIsParallel(source)) {
            // Path and interface are both parallel again, so nothing needs converting.
            removeConverterAbove(cuInt, CONNECTOR_PARALLEL_TO_SERIAL);
            break;
        }
        [[fallthrough]];
    case TYPE_DIRLINK:
        // The tambo link is taken down while the chain is still serial, before the converter goes
        // in.
        tamboLink_destroy(&cuInt->cm);
        cmInt_addConverter(cuInt, CONNECTOR_SERIAL_TO_PARALLEL);
        break;
    case TYPE_LINK:
        removeConverterAbove(cuInt, CONNECTOR_PARALLEL_TO_SERIAL);
        break;
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
    return 1;
}

// A null window makes this a silent false, which the assertions in the change functions use.
bool cmInt_refuseTypeChange(const void* object, HWND window)
{
    if (window != nullptr) {
        char name[RINGSTRING_SIZE];
        nameObjectBarText(object, name, sizeof name);
        char text[RINGSTRING_SIZE];
        // The message text is the format string and takes the object's name.
        std::snprintf(text, sizeof text, RingString(MSG_TYPE_CHANGE_REFUSED), name);
        int pressed = 0;
        gen_messageBox(&pressed, window, text, di_caption(), MB_OK | MB_ICONERROR);
    }
    return false;
}

// Searches upwards from the object above the cable end. A missing converter or one of another kind
// fails the assertion, so callers must know what the chain holds.
void removeConverterAbove(const void* cableEnd, uint16_t kind)
{
    tagHEADER* converter = lookUpwardsForConverter(cmInt_superObj(cableEnd));
    LOCALASSERT(converter != nullptr && cmrec_as<tagCONNECTOR>(converter)->wKind == kind);
    converter_remove(cmrec_as<tagCONNECTOR>(converter));
}

// The assertion admits only an interface with nothing above, so there is no chain to adapt and the
// result is 0 even after a change.
int32_t cmInt_changeTypeToOther(tagCUINT* cuInt, int32_t type)
{
    LOCALASSERT(cmInt_canChangeToOther(cuInt, nullptr));
    if (cuInt->cm.lInterfaceType != type)
        cmInt_setType(&cuInt->cm, type);
    return 0;
}

tagCONNECTOR* cmInt_addConverter(void* cableEnd, uint16_t kind)
{
    tagCONNECTOR* converter = connector_saveNew(kind);
    converter_insertAbove(converter, cableEnd);
    return converter;
}
