/*
 * Prints comparison text through imt_vprintf and works out, for one record, which columns a report
 * shows and the label for each.
 */
#include "main/compare/writer.h"

#include <cstring>

#include "main/compare/reclist.h"
#include "main/compare/record.h"
#include "main/compare/report.h"
#include "objs/imt.h"

void KComp_Writer::vprintln(const char* format, va_list args)
{
    imt_vprintf(format, args);
}

void KComp_Writer::println(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    vprintln(format, args);
    va_end(args);
}

// A null name gives an empty label. "ufi12=Size" gives "Size", while a "ufi" name without '='
// comes back whole.
std::string KComp_Writer::getColumnLabel(const KComp_Record& row, uint32_t column)
{
    const char* name = row.getColumnName(column);
    if (name == nullptr)
        return "";
    const char* equals = std::strchr(name, '=');
    if (std::strncmp(name, "ufi", 3) == 0 && equals != nullptr)
        return equals + 1;
    return name;
}

bool KComp_Writer::isChildRow(const KComp_Record& row)
{
    return row.getOwner()->getColumnFlags(0, KCOMP_COL_CHILDLIST) == 1;
}

std::vector<uint32_t> KComp_Writer::columnsOf(KComp_Report* ctx, const KComp_Record& row)
{
    std::vector<uint32_t> columns;
    // Child rows bypass the report's column list and take their own columns from 0 up.
    if (isChildRow(row)) {
        for (uint32_t c = 0; c < row.numColumns(); ++c)
            columns.push_back(c);
        return columns;
    }
    uint32_t column = 0;
    // A nonzero return ends the list; column 0 is skipped.
    for (uint32_t i = 0; ctx->getReportColumn(i, column) == 0; ++i)
        if (column != 0)
            columns.push_back(column);
    return columns;
}
