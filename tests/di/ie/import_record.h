// One table record as the import's reader leaves it in its store, for the
// table appliers' tests and benchmark.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "di/ie.h"
#include "di/tmgr.h"
#include "di/traccess.h"

namespace kwbtest {

using ImportFields = std::vector<std::pair<const char*, const char*>>;

// The record of the table at file 0 and the line, with every field not
// given but those named, each set from its text (numbers in hexadecimal or
// decimal as the field reads them, reals as floating point). False, with
// nothing added, when a name is not a field of the table; false when the
// store takes no more.
inline bool addImportRecord(int32_t table, const char* key, int32_t line, const ImportFields& fields = {})
{
    const char* tableName = ieGetTableDesc(table)->name;
    for (const auto& field : fields)
        if (ieFindField(tableName, field.first) < 0)
            return false;
    ieTableRecord* record = nullptr;
    if (!tmgr_beginAdd(table, &record))
        return false;
    std::memset(record->keyText, 0, sizeof record->keyText);
    std::strncpy(record->keyText, key, sizeof record->keyText - 1);
    record->fileIndex = 0;
    record->lineNumber = line;
    const auto catalogue = ieCatalogue();
    for (size_t i = 0; i < catalogue.size(); ++i)
        if (catalogue[i].tableId == table)
            traccess_setGiven(record, static_cast<int32_t>(i), 0);
    for (const auto& [name, value] : fields) {
        const int32_t field = ieFindField(tableName, name);
        const ieCatalogueField& desc = catalogue[static_cast<size_t>(field)];
        if (desc.value == IeValue::Int32)
            traccess_setInt(record, field,
                            static_cast<int32_t>(std::strtol(value, nullptr, desc.check == IeCheck::Hex ? 16 : 10)));
        else if (desc.value == IeValue::Real32)
            traccess_setReal(record, field, std::strtof(value, nullptr));
        else
            traccess_setText(record, field, value);
        traccess_setGiven(record, field, 1);
    }
    tmgr_commitAdd(table);
    return true;
}

} // namespace kwbtest
