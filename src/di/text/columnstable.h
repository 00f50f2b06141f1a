// The table mechanism of the list columns: each kind names its columns in a
// table of (column name, value function); a column the table lacks is an
// internal failure.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>

#include "objs/fatal.h"
#include "textbuf.h"

template <class Row, class Result> struct ColumnEntry {
    const char* name;
    Result (*value)(Row row);
};

// The entry of the column (names compare exactly), or null.
template <class Row, class Result, size_t N>
const ColumnEntry<Row, Result>* columnEntry(const ColumnEntry<Row, Result> (&table)[N], const char* column)
{
    for (const ColumnEntry<Row, Result>& entry : table)
        if (std::strcmp(entry.name, column) == 0)
            return &entry;
    return nullptr;
}

template <class Row, class Result, size_t N>
Result columnValue(const ColumnEntry<Row, Result> (&table)[N], const char* column, Row row)
{
    const ColumnEntry<Row, Result>* entry = columnEntry(table, column);
    if (entry == nullptr)
        LocalAssertFail(__FILE_NAME__, __LINE__);
    return entry->value(row);
}

// The one empty text of the column values.
inline const char* columnsEmpty()
{
    return "";
}

// A unit type with "-" and its model when there is one, in a scratch string.
inline const char* columnsTypeAndModel(const std::string& type, const std::string& model)
{
    return model.empty() ? scratchText(type) : scratchText(type + "-" + model);
}
