/*
 * Produces the display texts of host records: names, types, locations, serial numbers and the
 * readable forms of coded fields. The HObj functions take an untyped object, let hostType check it
 * and read its type code, then switch on that code to cast it; control units, devices, processors
 * and switches are served, and another host type ends in notServed. Simple texts come straight
 * from record fields, while some processor and switch texts are built by the object bar functions.
 * iegen.cpp builds its type texts with typeAndModelText from here and in turn supplies getCUType
 * and getDEVICEType.
 */
#include "di/hitext.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "di/ctrlsensed.h"
#include "di/dienum.h"
#include "di/find.h"
#include "di/gentext.h"
#include "di/iegen.h"
#include "di/nodedesc.h"
#include "di/objbar.h"
#include "di/objname.h"
#include "di/path.h"
#include "hi/hobj.h"
#include "objs/imt.h"
#include "objs/msgcat.h"
#include "physrec.h"
#include "switchdir.h"
#include "textbuf.h"

namespace {

constexpr int32_t kTextTrace = 1319;

// The object's type code once it is known to be a host object.
OBJTYPEID hostType(const void* object)
{
    // The null check has to come before the type is read through the pointer.
    LOCALASSERT(object != nullptr);
    const OBJTYPEID type = static_cast<const tagHEADER*>(object)->type;
    LOCALASSERT(HObj_isHObjType(type));
    return type;
}

// A host object of a kind the text does not serve.
[[noreturn]] void notServed(int line)
{
    // This call must not return: the switches that end here have no value to give back after it.
    LocalAssertFail(__FILE_NAME__, line);
}

LPSTR barText(const void* object, uint16_t flags)
{
    LPSTR out = RingString(0);
    objectBarText(object, out, RINGSTRING_SIZE, flags);
    return out;
}

// Reads the raw descriptor bytes in place; the reference is good just as long as the record that
// holds them.
const BaseDescriptor& descriptorAt(const uint8_t* bytes)
{
    return *reinterpret_cast<const BaseDescriptor*>(bytes);
}

// A sequence number as the host defines serial numbers: whole when it is
// shorter than 6 characters, else its last 5.
std::string hostFormSerial(const std::string& sequence)
{
    // "ABC12" stays whole, while "0000001ABCDE" becomes "ABCDE".
    return sequence.size() < 6 ? sequence : sequence.substr(sequence.size() - 5);
}

// The name of a code counted from 1. The code comes from the host, so one
// without a name shows as nothing, with a trace line.
template <size_t N> const char* codeName(const char* const (&names)[N], uint32_t code, const char* what)
{
    // The lower bound matters because code is unsigned: for 0, code - 1 would wrap to 4294967295
    // and index far outside the array.
    if (code >= 1 && code <= N)
        return names[code - 1];
    obuTrace(kTextTrace, __FILE__, __LINE__, "%s %lu has no name", what, static_cast<unsigned long>(code));
    return "";
}

// "%04X": the four hex digits of a CU or device number.
std::string numberText(uint32_t number)
{
    // Four digits are a minimum, not a limit; 16 bytes also hold the eight digits of a full 32-bit
    // number.
    char text[16];
    std::snprintf(text, sizeof text, "%04X", number);
    return text;
}

} // namespace

const char* HChpid_szType(const tagHCHPID* hchpid)
{
    RECORD_CHECK(hchpid, TYPE_HCHPID);
    char* text = RingString(0);
    diHChpidType_uLongToString(text, RINGSTRING_SIZE, hchpid->ulType);
    return text;
}

const char* HChpid_szAccessMode(const tagHCHPID* hchpid)
{
    RECORD_CHECK(hchpid, TYPE_HCHPID);
    static const char* const names[] = {"DED", "REC", "SHR", "SPAN"};
    // Code 1 gives "DED" and 4 gives "SPAN"; 0 or 5 gives an empty text and a trace line.
    return scratchText(codeName(names, hchpid->ulAccessMode, "access mode"));
}

const char* HChpid_szID(const tagHCHPID* hchpid)
{
    RECORD_CHECK(hchpid, TYPE_HCHPID);
    const tagPATH* path = hchpid->lpPath;
    RECORD_CHECK(path, TYPE_PATH);
    std::string text = formatString("%02X", hchpid->ulChpid);
    // A CHPID on an NA path is marked with '*', as in "40*". Otherwise a path number that differs
    // from the CHPID's is added behind a slash, and "40" alone means that the two agree. The cast
    // makes a negative path number a large unsigned one, so it counts as different.
    if (path_isNAPath(path))
        text += '*';
    else if (static_cast<uint32_t>(path->lNumber) != hchpid->ulChpid)
        text.append("/").append(path_szPhysicalNumber(path));
    return scratchText(text);
}

const char* HPart_szImageNum(const tagHPART* hpart)
{
    RECORD_CHECK(hpart, TYPE_HPART);
    char* text = RingString(0);
    if (hpart->eImageNumPresent == 'Y')
        std::snprintf(text, RINGSTRING_SIZE, "%X", hpart->ulImageNum);
    return text;
}

const char* HProc_szTypeAndModel(const tagHPROC* hproc)
{
    RECORD_CHECK(hproc, TYPE_HPROC);
    return scratchText(typeAndModelText(fieldText(hproc->szProcUnit), fieldText(hproc->szProcModel)));
}

const char* HProc_szConfigMode(const tagHPROC* hproc)
{
    RECORD_CHECK(hproc, TYPE_HPROC);
    static const char* const names[] = {"BASIC", "LPAR", "Hollo"};
    return scratchText(codeName(names, hproc->ulConfigMode, "configuration mode"));
}

std::string typeAndModelText(const std::string& type, const std::string& model)
{
    // An empty model leaves no dangling hyphen: "3990" and "6" give "3990-6", "3990" and "" give
    // "3990".
    return model.empty() ? type : type + "-" + model;
}

const char* HObj_getText(const void* object)
{
    switch (hostType(object)) {
    case TYPE_HCU:
        return scratchText(numberText(static_cast<const tagHCU*>(object)->ulCuNumber));
    case TYPE_HDEV:
        // The device number is the upper half of ulDevId: 0x01A30002 shows as "01A3".
        // iegen_getDeviceKey writes both halves.
        return scratchText(numberText(static_cast<const tagHDEV*>(object)->ulDevId >> 16));
    case TYPE_HPROC:
        return barText(object, 1);
    case TYPE_HSWITCH: {
        LPSTR out = RingString(0);
        // A switch is named by the director that belongs to it, not by a field of its own record.
        qualifiedNameObjectBarText(switchDirectorOf(static_cast<const tagHSWITCH*>(object)), out, RINGSTRING_SIZE);
        return out;
    }
    default:
        notServed(__LINE__);
    }
}

const char* HObj_getTextClass(const void* object)
{
    switch (hostType(object)) {
    case TYPE_HCU:
        return scratchText("CU");
    case TYPE_HDEV:
        return scratchText("Device");
    case TYPE_HPROC:
        return scratchText("Processor");
    case TYPE_HSWITCH:
        return scratchText("Switch");
    default:
        notServed(__LINE__);
    }
}

const char* HObj_getTextType(const void* object)
{
    switch (hostType(object)) {
    case TYPE_HCU:
        return getCUType(static_cast<const tagHCU*>(object));
    case TYPE_HDEV:
        return getDEVICEType(static_cast<const tagHDEV*>(object));
    case TYPE_HPROC:
        return HProc_szTypeAndModel(static_cast<const tagHPROC*>(object));
    case TYPE_HSWITCH: {
        const auto* hswitch = static_cast<const tagHSWITCH*>(object);
        return scratchText(typeAndModelText(fieldText(hswitch->ulSwitchUnit), fieldText(hswitch->ulSwitchModel)));
    }
    default:
        notServed(__LINE__);
    }
}

const char* HObj_getTextDescription(const void* object)
{
    switch (hostType(object)) {
    case TYPE_HCU:
        return scratchText(fieldText(static_cast<const tagHCU*>(object)->szLocation));
    case TYPE_HDEV:
        return scratchText(fieldText(static_cast<const tagHDEV*>(object)->szLocation));
    case TYPE_HPROC:
        // Processors and switches take this text from the object bar. objectBarText puts its
        // switches back to the defaults when it ends, so this branch must not run while another
        // object bar text is being built.
        return barText(object, 4);
    case TYPE_HSWITCH:
        return barText(switchDirectorOf(static_cast<const tagHSWITCH*>(object)), 4);
    default:
        notServed(__LINE__);
    }
}

// This is the serial number stored in the record; HObj_getFormattedTextSensedSN gives the one from
// the node descriptor or the controller.
const char* HObj_getTextSerialNumber(const void* object)
{
    switch (hostType(object)) {
    case TYPE_HCU:
        return scratchText(fieldText(static_cast<const tagHCU*>(object)->szCuSerial));
    case TYPE_HDEV:
        return scratchText(fieldText(static_cast<const tagHDEV*>(object)->szSerial));
    case TYPE_HPROC:
        return scratchText(fieldText(static_cast<const tagHPROC*>(object)->szSerial));
    case TYPE_HSWITCH:
        return scratchText(fieldText(static_cast<const tagHSWITCH*>(object)->ulSwitchSerial));
    default:
        notServed(__LINE__);
    }
}

const char* HObj_getFormattedTextSensedSN(const void* object)
{
    switch (hostType(object)) {
    case TYPE_HCU: {
        // An unbound control unit has no controller that could report one.
        const tagCONTROLLER* controller = HCu_findController(static_cast<const tagHCU*>(object));
        return controller != nullptr ? controller_getSensedSerial(controller) : scratchText({});
    }
    case TYPE_HDEV:
        return scratchText(
            hostFormSerial(descriptorAt(static_cast<const tagHDEV*>(object)->abNodeDescriptor).getSequenceNumberStr()));
    case TYPE_HSWITCH:
        return scratchText(hostFormSerial(
            descriptorAt(static_cast<const tagHSWITCH*>(object)->abNodeDescriptor).getSequenceNumberStr()));
    case TYPE_HPROC: {
        const BaseDescriptor& sensed = descriptorAt(static_cast<const tagHPROC*>(object)->abNodeDescriptor);
        const std::string sequence = sensed.getSequenceNumberStr();
        // A processor combines the last six characters of the sequence number with the type:
        // "00000001ABCD" and type "002064" give "01ABCD2064".
        std::string text = sequence.size() > 6 ? sequence.substr(sequence.size() - 6) : std::string();
        char type[16];
        std::snprintf(type, sizeof type, "%s", sensed.getTypeNumberStr().c_str());
        // Zeros have to go before the cut to four characters; cutting "002064" first would leave
        // "0020" and lose the type. A shorter type ends before index 4, so the cut doesn't change
        // it.
        gen_trimLeadingZeros(type);
        type[4] = '\0';
        return scratchText(text + type);
    }
    default:
        notServed(__LINE__);
    }
}
