/*
 * Writes two small tables that describe the chart as a whole: the names of the user fields, and
 * the chart's title with its two footnotes. Neither has objects behind it, so each function builds
 * a list of plain integers to drive export_eachObject, one record per entry.
 */
#include <cstdio>
#include <string>

#include "../iecatalogue.h"
#include "di/export.h"
#include "objs/oglobals.h"

namespace {

using iecat::fieldIndex;

constexpr int32_t EXF_UFINM_ID = fieldIndex(IETABLE_UFINM, "ID");
constexpr int32_t EXF_UFINM_NAME = fieldIndex(IETABLE_UFINM, "UFI Name");
constexpr int32_t EXF_TITLE_KEY = fieldIndex(IETABLE_TITLE, "Title and Footnotes");
constexpr int32_t EXF_TITLE_TITLE = fieldIndex(IETABLE_TITLE, "Title");
constexpr int32_t EXF_TITLE_FOOT1 = fieldIndex(IETABLE_TITLE, "Footnote 1");
constexpr int32_t EXF_TITLE_FOOT2 = fieldIndex(IETABLE_TITLE, "Footnote 2");

// An unset title reads as empty.
std::string exportTextOf(const char* text)
{
    return text != nullptr ? std::string(text) : std::string();
}

} // namespace

int32_t export_ufiNames(ieExportFile* file)
{
    // The records stand for the user-field numbers, not for objects.
    OCL numbers = ocl_new(OBJ_USER_FIELD_TITLES);
    // Counting from 1 matches the printed numbers and keeps every entry nonzero, so none looks
    // like a null pointer.
    for (intptr_t n = 1; n <= OBJ_USER_FIELD_TITLES; ++n)
        numbers = ocl_add(numbers, n);
    return export_eachObject(file, IETABLE_UFINM, numbers, [](ieTableRecord* record, const void* entry) {
        const auto n = static_cast<int32_t>(reinterpret_cast<intptr_t>(entry));
        char id[16];
        std::snprintf(id, sizeof id, "User Field %02d", n);
        export_setKey(record, EXF_UFINM_ID, id, id);
        // Titles are counted from 0 and ids from 1: entry 1 is User Field 01 and takes title 0.
        export_setText(record, EXF_UFINM_NAME, exportTextOf(getSZUserFieldTitle(n - 1)));
        return true;
    });
}

int32_t export_title(ieExportFile* file)
{
    // A single entry gives a single record; its value 1 is never read.
    OCL one = ocl_add(ocl_new(1), 1);
    return export_eachObject(file, IETABLE_TITLE, one, [](ieTableRecord* record, const void*) {
        export_setKey(record, EXF_TITLE_KEY, "Title and Footnotes", "Title and Footnotes");
        export_setText(record, EXF_TITLE_TITLE, exportTextOf(getChartTitle()));
        export_setText(record, EXF_TITLE_FOOT1, exportTextOf(getChartFoot1()));
        export_setText(record, EXF_TITLE_FOOT2, exportTextOf(getChartFoot2()));
        return true;
    });
}
