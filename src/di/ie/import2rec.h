// The field access that the table appliers share: catalogue indexes found
// once by table and field name, and the given values of a record.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "di/ie.h"
#include "di/ieerrmgr.h"
#include "di/traccess.h"
#include "objs/fatal.h"
#include "textbuf.h"

// The catalogue index of the field; a name the catalogue lacks is an
// internal failure.
inline int32_t import2_field(LPCSTR tableName, LPCSTR fieldName)
{
    const int32_t field = ieFindField(tableName, fieldName);
    LOCALASSERT(field >= 0);
    return field;
}

inline bool import2_given(const ieTableRecord* record, int32_t field)
{
    return traccess_given(record, field) != 0;
}

// The text of a given field, null when it is not given.
inline LPCSTR import2_givenText(const ieTableRecord* record, int32_t field)
{
    return import2_given(record, field) ? traccess_text(record, field) : nullptr;
}

// The create routine of a table whose objects only the UPKO makes: the
// record is refused with the pattern filled with its key; no object.
inline void* import2_refuseMissing(LPCSTR pattern, const ieTableRecord* record)
{
    ieErrMgr_recordError(formatString(pattern, record->keyText).c_str(), record);
    return nullptr;
}
