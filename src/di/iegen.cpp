#include "di/iegen.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "di/hitext.h"
#include "di/objname.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "textbuf.h"

const char* iegen_getObjectKey(int32_t tableId, const void* object)
{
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
    case IETABLE_PORT:
        table = "PORT";
        break;
    case IETABLE_XBARPORT:
        table = "XBARPORT";
        break;
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
    static std::string key;
    char label[RINGSTRING_SIZE];
    shortNameObjectBarText(object, label, sizeof label);
    key = std::string(table) + " " + label;
    return key.c_str();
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
