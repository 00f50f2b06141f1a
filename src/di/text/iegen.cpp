/*
 * Makes the texts that identify objects in tables: object keys, device keys, type-and-model texts
 * and file names spaced for display. iegen_getObjectKey splits the tables in two: five host tables
 * get a key built from the record's own numbers and names, and the others get one from standInKey,
 * made of a table word and the object's short name. Each host key checks the record's type through
 * keyed before reading it, so table and object must match.
 */
#include "di/iegen.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "di/hitext.h"
#include "di/objname.h"
#include "hi/hobj.h"
#include "hi/hproc.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "textbuf.h"

namespace {

// The stand-in key of the tables that do not key objects yet.
const char* standInKey(int32_t tableId, const void* object)
{
    // Set by each case below; the default ends in a failure, so the string built at the end has a
    // table word.
    const char* table = nullptr;
    switch (tableId) {
    case IETABLE_CUINT:
        table = "CUINT";
        break;
    case IETABLE_CHPID:
        table = "CHPID";
        break;
    case IETABLE_CONVERTER:
        table = "CONVERTER";
        break;
    case IETABLE_PATCHPORT:
        table = "PATCHPORT";
        break;
    case IETABLE_XBARPORT:
        table = "XBARPORT";
        break;
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
    char label[RINGSTRING_SIZE];
    shortNameObjectBarText(object, label, sizeof label);
    return scratchText(std::string(table) + " " + label);
}

// Checks null and type before the cast. It is also used on links such as hpart->lpHProc, so a
// broken link stops here instead of giving a wrong key.
template <class T> const T* keyed(const void* object, OBJTYPEID type)
{
    LOCALASSERT(object != nullptr && static_cast<const tagHEADER*>(object)->type == type);
    return static_cast<const T*>(object);
}

} // namespace

const char* iegen_getObjectKey(int32_t tableId, const void* object)
{
    LOCALASSERT(object != nullptr);
    const bool hostTable = tableId == IETABLE_CU || tableId == IETABLE_SWITCH || tableId == IETABLE_PARTITION ||
                           tableId == IETABLE_PORT || tableId == IETABLE_PROCESSOR;
    if (!hostTable)
        return standInKey(tableId, object);
    if (HObj_isDeleted(object))
        return nullptr;
    LPSTR key = RingString(0);
    TextBuf text(key, RINGSTRING_SIZE);
    const char joint = ieGetConcatenator();
    switch (tableId) {
    case IETABLE_CU:
        text.format("%04X", keyed<tagHCU>(object, TYPE_HCU)->ulCuNumber);
        break;
    case IETABLE_SWITCH:
        text.format("%02X", keyed<tagHSWITCH>(object, TYPE_HSWITCH)->ulSwitchNum);
        break;
    case IETABLE_PARTITION: {
        const auto* hpart = keyed<tagHPART>(object, TYPE_HPART);
        const tagHPROC* hproc = keyed<tagHPROC>(hpart->lpHProc, TYPE_HPROC);
        text.field(hproc->szProcId).append(joint);
        // The subsystem id goes between the names for XMP processors: with '.' as joint,
        // "P1.1.LPA" against "P1.LPA".
        if (HProc_isXMP(hproc))
            text.format("%X", hpart->ulCssId).append(joint);
        text.field(hpart->szName);
        break;
    }
    case IETABLE_PORT: {
        const auto* hport = keyed<tagHPORT>(object, TYPE_HPORT);
        const auto* hswitch = keyed<tagHSWITCH>(hport->lpHSwitch, TYPE_HSWITCH);
        // Switch 0x0A, port 0x1B gives "0A", the joint and "1B".
        text.format("%02X", hswitch->ulSwitchNum).append(joint).format("%02X", hport->ulPortNum);
        break;
    }
    // Just the processor table can arrive here: hostTable admits five tables and the other four
    // have cases above.
    default:
        text.field(keyed<tagHPROC>(object, TYPE_HPROC)->szProcId);
        break;
    }
    return key;
}

const char* getCUType(const tagHCU* hcu)
{
    LOCALASSERT(hcu != nullptr && hcu->hdr.type == TYPE_HCU);
    return scratchText(typeAndModelText(fieldText(hcu->szCuUnit), fieldText(hcu->szCuModel)));
}

const char* getDEVICEType(const tagHDEV* hdev)
{
    LOCALASSERT(hdev != nullptr && hdev->hdr.type == TYPE_HDEV);
    return scratchText(typeAndModelText(fieldText(hdev->szDevUnit), fieldText(hdev->szDevModel)));
}

const char* iegen_getDeviceKey(const tagHDEV* hdev, const tagHOPSYS* opsys)
{
    LOCALASSERT(hdev != nullptr);
    LPSTR key = RingString(0);
    TextBuf text(key, RINGSTRING_SIZE);
    // ulDevId 0x01A30002 gives "01A3-0002"; with an operating system OS1 the key becomes
    // "01A3-0002(OS1)".
    text.format("%04X-%04X", hdev->ulDevId >> 16, hdev->ulDevId & 0xFFFF);
    if (opsys != nullptr)
        text.append('(').field(opsys->szId).append(')');
    return key;
}

std::string iegen_displayFileName(const char* fileName)
{
    std::string shown;
    // The name must not be null. A blank follows each separator, "a/b/c" becoming "a/ b/ c", so
    // the result is for showing and no longer opens the file.
    for (const char* c = fileName; *c != '\0'; ++c) {
        shown += *c;
        if (*c == '\\' || *c == '/')
            shown += ' ';
    }
    return shown;
}
