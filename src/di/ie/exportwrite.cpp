// The export's table files: records in their fields' formats, lines ended
// by CR LF on every platform, and the bytes written in large blocks.
#include "di/export.h"

#include <array>
#include <charconv>
#include <cmath>

#include <plat/kernel.h>

#include "di/ieerrmgr.h"
#include "di/iefile.h"
#include "di/ieoptions.h"
#include "di/traccess.h"
#include "exportint.h"
#include "iecatalogue.h"
#include "objs/fatal.h"
#include "objs/syserr.h"

namespace {

using iecat::kCatalogue;

// Each table's fields as a range of the catalogue, which groups them.
struct ExportFieldRange {
    int32_t first = 0;
    int32_t end = 0;
};

constexpr std::array<ExportFieldRange, IETABLE_COUNT> exportFieldRanges()
{
    std::array<ExportFieldRange, IETABLE_COUNT> ranges{};
    for (size_t i = kCatalogue.size(); i-- > 0;) {
        ExportFieldRange& range = ranges[static_cast<size_t>(kCatalogue[i].tableId)];
        if (range.end == 0)
            range.end = static_cast<int32_t>(i) + 1;
        range.first = static_cast<int32_t>(i);
    }
    return ranges;
}

constexpr std::array<ExportFieldRange, IETABLE_COUNT> kExportFieldRanges = exportFieldRanges();

// The system's reason of the failure just met, taken before another call
// changes it.
std::string systemReason()
{
    const DWORD error = GetLastError();
    return error == ERROR_DISK_FULL || error == ERROR_SUCCESS ? std::string("The disk is probably full.")
                                                              : objs_systemErrorText(static_cast<int32_t>(error));
}

void exportWriteFailed(ieExportFile* file)
{
    file->failed = true;
    ieErrMgr_exportMessage(("Error writing to file " + file->path + "\n" + systemReason()).c_str(), IEERR_SEVERE);
}

bool exportWriteBlock(ieExportFile* file, size_t size)
{
    DWORD written = 0;
    if (WriteFile(file->handle, file->pending.data(), static_cast<DWORD>(size), &written, nullptr) && written == size) {
        file->pending.erase(0, size);
        return true;
    }
    exportWriteFailed(file);
    return false;
}

template <class T> void exportAppendNumber(std::string& out, T value, int base)
{
    char digits[16];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value, base);
    if (base == 16)
        for (char* c = digits; c != end.ptr; ++c)
            if (*c >= 'a' && *c <= 'f')
                *c = static_cast<char>(*c - 'a' + 'A');
    out.append(digits, end.ptr);
}

// "%4.3f" within 0 to 9999, else "0"; a NaN is outside. Never in the
// locale's digits.
void exportAppendReal(std::string& out, float value)
{
    if (!(value >= 0.0f && value <= 9999.0f)) {
        out += '0';
        return;
    }
    char digits[32];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 3);
    out.append(digits, end.ptr);
}

void exportAppendField(std::string& out, const ieTableRecord* record, int32_t index, char delimiter)
{
    const ieCatalogueField& field = kCatalogue[static_cast<size_t>(index)];
    switch (field.exportAs) {
    case IeExport::None:
        return;
    case IeExport::QuotedText:
        out += delimiter;
        // The words of a vocabulary hold no quote: written as they are.
        if (field.isVocabulary())
            out.append("\"").append(traccess_text(record, index)).append("\"");
        else
            ieAppendQuoted(out, traccess_text(record, index));
        return;
    case IeExport::Decimal:
        out += delimiter;
        exportAppendNumber(out, traccess_int(record, index), 10);
        return;
    case IeExport::Hex:
        out += delimiter;
        exportAppendNumber(out, static_cast<uint32_t>(traccess_int(record, index)), 16);
        return;
    case IeExport::Real3:
        out += delimiter;
        exportAppendReal(out, traccess_real(record, index));
        return;
    case IeExport::YesNo:
        out += delimiter;
        out += traccess_int(record, index) != 0 ? "Yes" : "No";
        return;
    }
}

} // namespace

bool export_createFile(ieExportFile* file, const std::string& path)
{
    *file = ieExportFile{};
    file->path = path;
    file->handle = CreateFile(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file->handle != INVALID_HANDLE_VALUE)
        return true;
    const std::string reason = systemReason();
    file->handle = nullptr;
    const size_t cut = path.find_last_of("/\\");
    const std::string folder = cut == std::string::npos ? std::string(".") : path.substr(0, cut);
    const bool noFolder = GetFileAttributes(folder.c_str()) == INVALID_FILE_ATTRIBUTES;
    ieErrMgr_exportMessage(
        ("Error opening file " + path + "." + (noFolder ? " The folder " + folder + " does not exist." : "\n" + reason))
            .c_str(),
        IEERR_SEVERE);
    return false;
}

int32_t export_closeFile(ieExportFile* file)
{
    LOCALASSERT(file->handle != nullptr);
    if (!file->failed && !file->pending.empty())
        exportWriteBlock(file, file->pending.size());
    // The system may write late: a close that fails has lost the end.
    if (!CloseHandle(file->handle) && !file->failed)
        exportWriteFailed(file);
    file->handle = nullptr;
    return file->failed ? 0 : 1;
}

int32_t export_writeLine(ieExportFile* file, std::string_view line)
{
    if (file->failed)
        return 0;
    file->pending.append(line).append("\r\n");
    while (file->pending.size() >= EXPORT_BLOCK_SIZE)
        if (!exportWriteBlock(file, EXPORT_BLOCK_SIZE))
            return 0;
    return 1;
}

int32_t export_writeRecord(ieExportFile* file, const ieTableRecord* record)
{
    LOCALASSERT(record != nullptr && record->tableId >= 0 && record->tableId < IETABLE_COUNT);
    if (exportRecord_withheld())
        return 1;
    // The output buffer, kept for every record of the export.
    static std::string line;
    const ExportFieldRange range = kExportFieldRanges[static_cast<size_t>(record->tableId)];
    line = kCatalogue[static_cast<size_t>(range.first)].tableName;
    const char delimiter = ieGetDelimiter();
    for (int32_t index = range.first; index < range.end; ++index)
        exportAppendField(line, record, index, delimiter);
    return export_writeLine(file, line);
}
