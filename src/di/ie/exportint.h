// What the export's modules share among themselves: the refusal state of
// the record being filled, and the making and closing of table files.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "di/export.h"

#include "iecatalogue.h"

// A key the record needs is not unique: the record is not written.
void exportRecord_skip();
// The record was skipped or refused since export_beginRecord.
bool exportRecord_withheld();

// The record being filled is not written; its first refusal is listed,
// unless the export listed the same text before.
void export_refuse(const std::string& error);
// The key found not unique is told of at the end of the export.
void export_listNotUnique(int32_t tableId, const std::string& key);
// Each export lists a refusal text once, however many records it refuses.
void export_forgetRefusals();

// Creates (truncating) the file; false, with the severe message "Error
// opening file <path>." recorded, when it cannot be made.
bool export_createFile(ieExportFile* file, const std::string& path);
// Writes what is pending and closes the file; 0 after a write or the close
// failed, with the severe write message recorded (once per file).
int32_t export_closeFile(ieExportFile* file);

// Every object of the type, in pool order.
OCL export_allOf(OBJTYPEID type);
// A fill routine of export_eachObject over objects of one record type.
template <class T>
std::function<bool(ieTableRecord*, const void*)> export_filler(bool (*fill)(ieTableRecord*, const T*))
{
    return [fill](ieTableRecord* record, const void* object) { return fill(record, static_cast<const T*>(object)); };
}

// Each table's fields as a range of the catalogue, which groups them.
struct ExportFieldRange {
    int32_t first = 0;
    int32_t end = 0;
};

constexpr std::array<ExportFieldRange, IETABLE_COUNT> exportFieldRanges()
{
    std::array<ExportFieldRange, IETABLE_COUNT> ranges{};
    for (size_t i = iecat::kCatalogue.size(); i-- > 0;) {
        ExportFieldRange& range = ranges[static_cast<size_t>(iecat::kCatalogue[i].tableId)];
        if (range.end == 0)
            range.end = static_cast<int32_t>(i) + 1;
        range.first = static_cast<int32_t>(i);
    }
    return ranges;
}

inline constexpr std::array<ExportFieldRange, IETABLE_COUNT> kExportFieldRanges = exportFieldRanges();
