/*
 * Works out a controller's type and serial texts from the node descriptors that host channel paths
 * hold for its CU interfaces. One descriptor is settled for the whole controller first, and the
 * text functions then cut their pieces from it. The device type functions prefer the controller's
 * own text and fall back step by step to the sensed type, the first host CU and the subsystem
 * type. Results come back in RingString scratch strings, so no record is changed.
 */
#include "di/ctrlsensed.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "di/cmint.h"
#include "di/find.h"
#include "di/pcu.h"
#include "di/pcuquery.h"
#include "di/relsets.h"
#include "objs/msgcat.h"
#include "objs/oclcpp.h"
#include "objs/util.h"
#include "physrec.h"

namespace {

// Places of the pieces in the 26-character identifier.
constexpr size_t kModelAt = 6, kModelLength = 3;
// The maker begins where the model ends, 6 + 3 = 9, so a change to the model's place or length has
// to be carried over here by hand.
constexpr size_t kMakerAt = 9, kMakerLength = 3;
constexpr size_t kShortSerialLength = 5;

BaseDescriptor copyOf(const uint8_t* bytes)
{
    // Reads NODEDESC_SIZE bytes whatever they hold, so the source array must be at least that
    // long.
    BaseDescriptor descriptor{};
    std::memcpy(static_cast<void*>(&descriptor), bytes, NODEDESC_SIZE);
    return descriptor;
}

// What the logical upper end of a CU interface reports. Only host CHPIDs
// keep a sensed descriptor; for a director link the host switch port would
// answer, and that record has no place for one.
BaseDescriptor reportedAbove(const tagCUINT* cuInt)
{
    const tagHEADER* upper = cmInt_logSuper(cuInt);
    // An empty descriptor means no answer; controller_getSensedDescriptor skips it by its isValid
    // test.
    if (upper == nullptr || upper->type != TYPE_PATH)
        return {};
    const tagHCHPID* chpid = path_findHChpid(reinterpret_cast<const tagPATH*>(upper));
    return chpid != nullptr ? copyOf(chpid->abNodeDescriptor) : BaseDescriptor{};
}

const char* scratchCopy(const std::string& text)
{
    // The callers build their text in local std::strings that end with the call, hence the copy.
    // Text beyond RINGSTRING_SIZE - 1 characters is cut off.
    LPSTR scratch = RingString(0);
    std::snprintf(scratch, RINGSTRING_SIZE, "%s", text.c_str());
    return scratch;
}

// A text field of a record, which need not be terminated within its size.
template <size_t N> std::string field(const char (&text)[N])
{
    return std::string(text, strnlen(text, N));
}

} // namespace

BaseDescriptor controller_getSensedDescriptor(const tagCONTROLLER* controller)
{
    if (controller_isCFContainer(controller) || controller_isSCTCContainer(controller))
        return {};
    // Host CUs keep no sensed descriptor, so the CU interfaces decide.
    OclTemplate<tagCUINT> cuInts(8);
    controller_cuIntSet(controller, cuInts.getOclRef());
    BaseDescriptor found{};
    for (int32_t i = 0; i < cuInts.size(); ++i) {
        const BaseDescriptor reported = reportedAbove(cuInts.at(i));
        if (!reported.isValid())
            continue;
        // The first valid descriptor is kept and each later one compared with it. Reports of
        // nothing, A and A give A; A and B give an empty descriptor, as neither can speak for the
        // whole controller.
        if (!found.isValid())
            found = reported;
        else if (reported.getIdentifierStr() != found.getIdentifierStr())
            return {};
    }
    return found;
}

std::string descriptor_typeModelText(const BaseDescriptor& descriptor)
{
    const std::string type = descriptor.getTypeNumberStr();
    // A model piece of "0E8" is appended as "-E8". If nothing is left after stripping, the type
    // stands alone without a dash.
    const std::string model = stripLeadingZeros(descriptor.getIdentifierPiece(kModelAt, kModelLength));
    return model.empty() ? type : type + "-" + model;
}

const char* controller_getSensedSerial(const tagCONTROLLER* controller)
{
    const BaseDescriptor sensed = controller_getSensedDescriptor(controller);
    if (!sensed.isValid())
        return scratchCopy({});
    const std::string sequence = sensed.getSequenceNumberStr();
    // Keeps the last five characters: from the twelve of "0000000AB123" the cut starts at 12 - 5 =
    // 7 and gives "AB123". The size test keeps the subtraction from wrapping around for shorter
    // numbers.
    return scratchCopy(sequence.size() > kShortSerialLength ? sequence.substr(sequence.size() - kShortSerialLength)
                                                            : sequence);
}

const char* controller_getSensedDeviceType(const tagCONTROLLER* controller)
{
    const BaseDescriptor sensed = controller_getSensedDescriptor(controller);
    if (!sensed.isValid())
        return scratchCopy({});
    return scratchCopy(trim(sensed.getIdentifierPiece(kMakerAt, kMakerLength)) + " " +
                       descriptor_typeModelText(sensed));
}

const char* controller_getHardwareDeviceType(const tagCONTROLLER* controller)
{
    RECORD_CHECK(controller, TYPE_CONTROLLER);
    const std::string own = field(controller->szDevType);
    return own.empty() ? controller_getSensedDeviceType(controller) : scratchCopy(own);
}

const char* controller_getDefaultDeviceType(const tagCONTROLLER* controller)
{
    RECORD_CHECK(controller, TYPE_CONTROLLER);
    const char* sensed = controller_getSensedDeviceType(controller);
    // A sensed type holds at least the blank between maker and type, so an empty text can only
    // mean that no descriptor was settled.
    if (*sensed != '\0')
        return sensed;
    if (const tagHCU* cu = controller_firstHCu(controller)) {
        const std::string model = field(cu->szCuModel);
        // Unit "1234" with model "5" gives "1234-5"; without a model the dash is dropped too.
        return scratchCopy(field(cu->szCuUnit) + (model.empty() ? "" : "-" + model));
    }
    const tagSUBSYSTEM* subsystem = controller->lpSubsystem;
    RECORD_CHECK(subsystem, TYPE_SUBSYSTEM);
    if (subsystem == nullptr || subsystem->lpSubsysType == nullptr)
        return scratchCopy({});
    return scratchCopy(field(subsystem->lpSubsysType->szUnitType));
}

// Goes on to the host CU and the subsystem type when nothing is sensed, whereas
// controller_getHardwareDeviceType stops at the sensed type.
const char* controller_getDeviceType(const tagCONTROLLER* controller)
{
    RECORD_CHECK(controller, TYPE_CONTROLLER);
    const std::string own = field(controller->szDevType);
    return own.empty() ? controller_getDefaultDeviceType(controller) : scratchCopy(own);
}
