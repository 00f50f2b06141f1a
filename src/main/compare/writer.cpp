#include "main/compare/writer.h"

#include <cstring>

#include "main/compare/record.h"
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
