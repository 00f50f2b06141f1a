// The export's table files: records in their fields' formats, lines ended
// by CR LF on every platform, and the bytes written in large blocks.
#include "di/export.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include <plat/kernel.h>

#include "../../text/hextext.h"
#include "../iecatalogue.h"
#include "../ierecords.h"
#include "di/ieerrmgr.h"
#include "di/iefile.h"
#include "di/ieoptions.h"
#include "di/iexlate.h"
#include "exportint.h"
#include "objs/fatal.h"
#include "objs/op.h"
#include "objs/syserr.h"

namespace {

using iecat::kCatalogue;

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

// False, the failure reported, when the system wrote fewer bytes.
bool exportWriteOut(ieExportFile* file, const char* bytes, size_t size)
{
    DWORD written = 0;
    const BOOL wrote = WriteFile(file->handle, bytes, static_cast<DWORD>(size), &written, nullptr);
    if (written != 0)
        file->oldByte = false;
    if (wrote && written == size)
        return true;
    exportWriteFailed(file);
    return false;
}

bool exportWriteBlock(ieExportFile* file, size_t size)
{
    if (!exportWriteOut(file, file->pending.data(), size))
        return false;
    file->used -= size;
    std::memmove(file->pending.data(), file->pending.data() + size, file->used);
    return true;
}

// The room grows only while a block and a line do not fit.
[[gnu::noinline]] void exportGrow(ieExportFile* file, size_t bytes)
{
    file->pending.grow(std::max(2 * file->pending.size(), file->used + bytes + EXPORT_BLOCK_SIZE), file->used);
}

// Where the next bytes go, with room for this many.
inline char* exportRoom(ieExportFile* file, size_t bytes)
{
    if (file->pending.size() - file->used < bytes)
        exportGrow(file, bytes);
    return file->pending.data() + file->used;
}

void exportWritten(ieExportFile* file, const char* end)
{
    file->used = static_cast<size_t>(end - file->pending.data());
}

// The most a number takes: a sign and ten digits.
constexpr size_t kExportNumberRoom = 11;
// "%4.3f" of at most 9999.
constexpr size_t kExportRealRoom = 8;

char* exportPutDecimal(char* out, int32_t value)
{
    return std::to_chars(out, out + kExportNumberRoom, value).ptr;
}

// "%4.3f" within 0 to 9999, else "0"; a NaN is outside. Never in the
// locale's digits.
char* exportPutReal(char* out, float value)
{
    if (!(value >= 0.0f && value <= 9999.0f)) {
        *out = '0';
        return out + 1;
    }
    // Most losses are none: written without the conversion.
    if (value == 0.0f && !std::signbit(value)) {
        std::memcpy(out, "0.000", 5);
        return out + 5;
    }
    return std::to_chars(out, out + kExportRealRoom, value, std::chars_format::fixed, 3).ptr;
}

char* exportPutWord(char* out, std::string_view word)
{
    ieCopyText(out, word.data(), word.size());
    return out + word.size();
}

// How the writer takes each field from its record: its format and where its
// value lies, worked out once from the catalogue.
struct ExportFieldPlan {
    IeExport as = IeExport::None;
    bool vocabulary = false;
    int32_t offset = 0;
    int32_t width = 0;
};

constexpr std::array<ExportFieldPlan, IE_FIELD_COUNT> exportFieldPlans()
{
    std::array<ExportFieldPlan, IE_FIELD_COUNT> plans{};
    for (size_t i = 0; i < plans.size(); ++i) {
        const ieCatalogueField& field = kCatalogue[i];
        plans[i].as = field.exportAs;
        plans[i].vocabulary = field.xlate != IE_NO_XLATE;
        plans[i].offset = ierec::kFieldSlots[i].valueOffset;
        plans[i].width = field.value == IeValue::Text ? ierec::kFieldSlots[i].valueSize - 1 : 0;
    }
    return plans;
}

constexpr std::array<ExportFieldPlan, IE_FIELD_COUNT> kExportFieldPlans = exportFieldPlans();

// Each text field's width as the tables give it, 0 for other fields.
constexpr std::array<int32_t, IE_FIELD_COUNT> exportTextWidths()
{
    std::array<int32_t, IE_FIELD_COUNT> widths{};
    for (size_t i = 0; i < widths.size(); ++i)
        widths[i] = kCatalogue[i].value == IeValue::Text ? kCatalogue[i].width : 0;
    return widths;
}

constexpr std::array<int32_t, IE_FIELD_COUNT> kExportTextWidths = exportTextWidths();

// The most bytes a field takes with its delimiter, in either writer: a text
// is cut to its width (a record's to its slot) before it is quoted, and a
// vocabulary's words are at most IEXLATE_TEXT_WIDTH long.
constexpr std::array<size_t, IE_FIELD_COUNT> exportFieldRooms()
{
    std::array<size_t, IE_FIELD_COUNT> rooms{};
    for (size_t i = 0; i < rooms.size(); ++i) {
        const ExportFieldPlan& plan = kExportFieldPlans[i];
        switch (plan.as) {
        case IeExport::None:
            break;
        case IeExport::QuotedText: {
            const int32_t longest = std::max({plan.width, kExportTextWidths[i], IEXLATE_TEXT_WIDTH});
            rooms[i] = 1 + ieQuotedMax(static_cast<size_t>(longest));
            break;
        }
        case IeExport::Real3:
            rooms[i] = 1 + kExportRealRoom;
            break;
        default:
            rooms[i] = 1 + kExportNumberRoom;
            break;
        }
    }
    return rooms;
}

constexpr std::array<size_t, IE_FIELD_COUNT> kExportFieldRooms = exportFieldRooms();

constexpr std::array<std::string_view, IETABLE_COUNT> exportTableNames()
{
    std::array<std::string_view, IETABLE_COUNT> names{};
    for (size_t i = 0; i < names.size(); ++i)
        names[i] = kCatalogue[static_cast<size_t>(kExportFieldRanges[i].first)].tableName;
    return names;
}

constexpr std::array<std::string_view, IETABLE_COUNT> kExportTableNames = exportTableNames();

// The names padded to eight bytes, which each takes at most: a line begins
// with one fixed copy.
constexpr size_t kExportNameRoom = 8;

constexpr std::array<std::array<char, kExportNameRoom>, IETABLE_COUNT> exportPaddedNames()
{
    std::array<std::array<char, kExportNameRoom>, IETABLE_COUNT> padded{};
    for (size_t i = 0; i < padded.size(); ++i)
        for (size_t c = 0; c < kExportTableNames[i].size(); ++c)
            padded[i][c] = kExportTableNames[i][c];
    return padded;
}

constexpr std::array<std::array<char, kExportNameRoom>, IETABLE_COUNT> kExportPaddedNames = exportPaddedNames();
static_assert(std::all_of(kExportTableNames.begin(), kExportTableNames.end(),
                          [](std::string_view name) { return name.size() <= kExportNameRoom; }));

// The most a line of the table takes: its name, every field at its longest
// and CR LF. A line reserves it once and writes its fields without a test.
constexpr std::array<size_t, IETABLE_COUNT> exportLineRooms()
{
    std::array<size_t, IETABLE_COUNT> rooms{};
    for (size_t i = 0; i < rooms.size(); ++i) {
        rooms[i] = kExportNameRoom + 2;
        for (int32_t field = kExportFieldRanges[i].first; field < kExportFieldRanges[i].end; ++field)
            rooms[i] += kExportFieldRooms[static_cast<size_t>(field)];
    }
    return rooms;
}

constexpr std::array<size_t, IETABLE_COUNT> kExportLineRooms = exportLineRooms();

template <class T> T exportValueAt(const ieTableRecord* record, int32_t offset)
{
    T value;
    std::memcpy(&value, reinterpret_cast<const char*>(record) + offset, sizeof value);
    return value;
}

// The delimiter and the text quoted.
char* exportPutText(char* out, const ExportFieldPlan& plan, char delimiter, std::string_view text)
{
    *out++ = delimiter;
    // The words of a vocabulary hold no quote: written as they are.
    if (!plan.vocabulary)
        return iePutQuoted(out, text);
    *out++ = '"';
    out = exportPutWord(out, text);
    *out++ = '"';
    return out;
}

// The delimiter and a number in the field's format.
inline char* exportPutValue(char* out, const ExportFieldPlan& plan, char delimiter, int32_t value)
{
    *out++ = delimiter;
    switch (plan.as) {
    case IeExport::Decimal:
        return exportPutDecimal(out, value);
    case IeExport::Hex:
        return hexDigits(out, static_cast<uint32_t>(value));
    case IeExport::YesNo:
        return exportPutWord(out, value != 0 ? std::string_view("Yes") : std::string_view("No"));
    default:
        LOCALASSERT(false);
    }
}

char* exportPutRealValue(char* out, char delimiter, float value)
{
    *out++ = delimiter;
    return exportPutReal(out, value);
}

void exportPutField(ieExportFile* file, const ieTableRecord* record, size_t field, char delimiter)
{
    const ExportFieldPlan& plan = kExportFieldPlans[field];
    char* out = exportRoom(file, kExportFieldRooms[field]);
    switch (plan.as) {
    case IeExport::None:
        return;
    case IeExport::QuotedText: {
        const char* text = reinterpret_cast<const char*>(record) + plan.offset;
        out =
            exportPutText(out, plan, delimiter, std::string_view(text, strnlen(text, static_cast<size_t>(plan.width))));
        break;
    }
    case IeExport::Real3:
        out = exportPutRealValue(out, delimiter, exportValueAt<float>(record, plan.offset));
        break;
    default:
        out = exportPutValue(out, plan, delimiter, exportValueAt<int32_t>(record, plan.offset));
        break;
    }
    exportWritten(file, out);
}

void exportPutBytes(ieExportFile* file, std::string_view bytes)
{
    exportWritten(file, exportPutWord(exportRoom(file, bytes.size()), bytes));
}

} // namespace

// Every field's empty form with its delimiter, the fields one after another
// in catalogue order, as a zero record writes them: a line reaches the next
// field it is given with one copy. Made again when the delimiter changed.
struct ExportEmpties {
    bool made = false;
    char delimiter = '\0';
    std::string text;
    std::array<uint32_t, IE_FIELD_COUNT + 1> at{};
};

namespace {

ExportEmpties g_exportEmpties;

[[gnu::noinline]] void exportMakeEmpties(char delimiter)
{
    ExportEmpties& empties = g_exportEmpties;
    static const unsigned char kEmpty[IE_SCRATCH_RECORD_SIZE] = {};
    const auto* empty = reinterpret_cast<const ieTableRecord*>(kEmpty);
    ieExportFile scratch;
    for (size_t i = 0; i < IE_FIELD_COUNT; ++i) {
        empties.at[i] = static_cast<uint32_t>(scratch.used);
        exportPutField(&scratch, empty, i, delimiter);
    }
    empties.at[IE_FIELD_COUNT] = static_cast<uint32_t>(scratch.used);
    empties.text.assign(scratch.pending.data(), scratch.used);
    empties.delimiter = delimiter;
    empties.made = true;
}

const ExportEmpties& exportEmpties(char delimiter)
{
    if (!g_exportEmpties.made || g_exportEmpties.delimiter != delimiter)
        exportMakeEmpties(delimiter);
    return g_exportEmpties;
}

[[gnu::noinline]] void exportKeepLine(ieExportFile* file)
{
    ExportHeldLines& held = *file->held;
    held.ends.push_back(static_cast<uint32_t>(file->used));
    held.steps.push_back(held.step);
}

// Writes the whole blocks of what is pending; 0 once a write failed. A
// held table's line is noted instead.
inline int32_t exportWritePending(ieExportFile* file)
{
    if (file->held != nullptr) [[unlikely]] {
        exportKeepLine(file);
        return 1;
    }
    while (file->used >= EXPORT_BLOCK_SIZE)
        if (!exportWriteBlock(file, EXPORT_BLOCK_SIZE))
            return 0;
    return 1;
}

} // namespace

void export_prepareLines(char delimiter)
{
    exportEmpties(delimiter);
}

namespace {

// The paged rooms given back during an export, handed to the rooms that
// grow after them: their pages are backed already, where a new room's
// first write makes the system back and zero a whole huge page, often for
// a table of a few hundred kilobytes. Given back to the system at the end.
struct ExportShelf {
    std::mutex mutex;
    bool open = false;
    std::vector<std::pair<char*, size_t>> rooms;
};

ExportShelf& exportShelf()
{
    static ExportShelf shelf;
    return shelf;
}

// The smallest room shelved of at least this many bytes, taken off the
// shelf; else a new one.
std::pair<char*, size_t> exportTakeRoom(size_t bytes)
{
    ExportShelf& shelf = exportShelf();
    {
        std::lock_guard lock(shelf.mutex);
        auto best = shelf.rooms.end();
        for (auto room = shelf.rooms.begin(); room != shelf.rooms.end(); ++room)
            if (room->second >= bytes && (best == shelf.rooms.end() || room->second < best->second))
                best = room;
        if (best != shelf.rooms.end()) {
            const std::pair<char*, size_t> taken = *best;
            shelf.rooms.erase(best);
            return taken;
        }
    }
    return {static_cast<char*>(op_allocPages(bytes)), bytes};
}

void exportGiveBackRoom(char* pages, size_t bytes)
{
    ExportShelf& shelf = exportShelf();
    {
        std::lock_guard lock(shelf.mutex);
        if (shelf.open) {
            shelf.rooms.emplace_back(pages, bytes);
            return;
        }
    }
    op_freePages(pages, bytes);
}

} // namespace

void export_openShelf()
{
    ExportShelf& shelf = exportShelf();
    std::lock_guard lock(shelf.mutex);
    shelf.open = true;
}

void export_closeShelf()
{
    ExportShelf& shelf = exportShelf();
    std::vector<std::pair<char*, size_t>> rooms;
    {
        std::lock_guard lock(shelf.mutex);
        shelf.open = false;
        rooms.swap(shelf.rooms);
    }
    for (const auto& [pages, bytes] : rooms)
        op_freePages(pages, bytes);
}

ExportRoom::ExportRoom(ExportRoom&& other) noexcept
    : small_(std::move(other.small_)), data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)),
      paged_(std::exchange(other.paged_, false))
{
}

ExportRoom& ExportRoom::operator=(ExportRoom&& other) noexcept
{
    if (this != &other) {
        release();
        small_ = std::move(other.small_);
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        paged_ = std::exchange(other.paged_, false);
    }
    return *this;
}

ExportRoom::~ExportRoom()
{
    release();
}

void ExportRoom::release()
{
    if (paged_)
        exportGiveBackRoom(data_, size_);
    small_.reset();
    data_ = nullptr;
    size_ = 0;
    paged_ = false;
}

void ExportRoom::grow(size_t bytes, size_t kept)
{
    LOCALASSERT(kept <= size_);
    if (bytes <= size_)
        return;
    constexpr size_t kPagedFrom = 4 * EXPORT_BLOCK_SIZE;
    if (bytes < kPagedFrom) {
        // Not filled: every byte is written before it is read.
        std::unique_ptr<char[]> room = std::make_unique_for_overwrite<char[]>(bytes);
        if (kept != 0)
            std::memcpy(room.get(), data_, kept);
        small_ = std::move(room);
        data_ = small_.get();
        size_ = bytes;
        return;
    }
    constexpr size_t kHugePage = size_t{2} << 20;
    const size_t room = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    const auto [pages, taken] = exportTakeRoom(room);
    if (kept != 0)
        std::memcpy(pages, data_, kept);
    release();
    data_ = pages;
    size_ = taken;
    paged_ = true;
}

namespace {

// An existing file is cut to its first byte, which the first write goes
// over, rather than emptied: a file emptied and written again is flushed to
// the disk as it closes (ext4's guard for files replaced in place), and the
// next export into the folder waits for that writing where it empties the
// file. Never more than that byte of the old file is left beside new lines.
bool exportCutToFirstByte(ieExportFile* file)
{
    if (GetLastError() != ERROR_ALREADY_EXISTS)
        return true;
    DWORD high = 0;
    SetLastError(ERROR_SUCCESS);
    const DWORD low = GetFileSize(file->handle, &high);
    if (low == INVALID_FILE_SIZE && GetLastError() != ERROR_SUCCESS)
        return false;
    const uint64_t size = uint64_t{high} << 32 | low;
    file->oldByte = size != 0;
    return size <= 1 || (SetFilePointer(file->handle, 1, nullptr, FILE_BEGIN) == 1 && SetEndOfFile(file->handle) &&
                         SetFilePointer(file->handle, 0, nullptr, FILE_BEGIN) == 0);
}

} // namespace

bool export_createFile(ieExportFile* file, const std::string& path)
{
    *file = ieExportFile{};
    file->path = path;
    file->delimiter = ieGetDelimiter();
    file->handle = CreateFile(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file->handle != INVALID_HANDLE_VALUE && exportCutToFirstByte(file))
        return true;
    const std::string reason = systemReason();
    if (file->handle != INVALID_HANDLE_VALUE)
        CloseHandle(file->handle);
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
    if (!file->failed && file->used != 0)
        exportWriteBlock(file, file->used);
    // Nothing went over the old first byte (nothing to write, or the first
    // write failed): the file is emptied, as it would have been at the open.
    if (file->oldByte && !SetEndOfFile(file->handle) && !file->failed)
        exportWriteFailed(file);
    // The system may write late: a close that fails has lost the end.
    if (!CloseHandle(file->handle) && !file->failed)
        exportWriteFailed(file);
    file->handle = nullptr;
    return file->failed ? 0 : 1;
}

int32_t export_writeBytes(ieExportFile* file, std::string_view bytes)
{
    // A block at a time: many lines at once would grow the room to all of
    // them and move what follows each block written. A whole block goes
    // out straight from the bytes once the room is empty: the same writes.
    while (!bytes.empty()) {
        if (file->failed)
            return 0;
        if (file->used == 0 && bytes.size() >= EXPORT_BLOCK_SIZE && file->held == nullptr) {
            if (!exportWriteOut(file, bytes.data(), EXPORT_BLOCK_SIZE))
                return 0;
            bytes.remove_prefix(EXPORT_BLOCK_SIZE);
            continue;
        }
        const size_t part = std::min(bytes.size(), EXPORT_BLOCK_SIZE - std::min(file->used, EXPORT_BLOCK_SIZE - 1));
        exportPutBytes(file, bytes.substr(0, part));
        bytes.remove_prefix(part);
        if (exportWritePending(file) == 0)
            return 0;
    }
    return file->failed ? 0 : 1;
}

int32_t export_writeLine(ieExportFile* file, std::string_view line)
{
    if (file->failed)
        return 0;
    exportPutBytes(file, line);
    exportPutBytes(file, "\r\n");
    return exportWritePending(file);
}

ExportLine::ExportLine(ieExportFile* file, int32_t tableId)
    : file_(file), tableId_(tableId), empties_(&exportEmpties(file->delimiter)),
      out_(exportRoom(file, kExportLineRooms[static_cast<size_t>(tableId)])),
      next_(kExportFieldRanges[static_cast<size_t>(tableId)].first),
      end_(kExportFieldRanges[static_cast<size_t>(tableId)].end), delimiter_(file->delimiter)
{
    exportRecord_begin();
    std::memcpy(out_, kExportPaddedNames[static_cast<size_t>(tableId)].data(), kExportNameRoom);
    out_ += kExportTableNames[static_cast<size_t>(tableId)].size();
}

void ExportLine::reach(int32_t field)
{
    LOCALASSERT(field >= next_ && field <= end_);
    const uint32_t from = empties_->at[static_cast<size_t>(next_)];
    const uint32_t size = empties_->at[static_cast<size_t>(field)] - from;
    ieCopyText(out_, empties_->text.data() + from, size);
    out_ += size;
    next_ = field;
}

void ExportLine::quoted(int32_t field, std::string_view text)
{
    LOCALASSERT(field < end_);
    if (next_ != field)
        reach(field);
    const ExportFieldPlan& plan = kExportFieldPlans[static_cast<size_t>(field)];
    LOCALASSERT(plan.as == IeExport::QuotedText);
    out_ = exportPutText(out_, plan, delimiter_, text);
    ++next_;
}

inline bool ExportLine::plain(int32_t field, std::string_view text)
{
    return (text.empty() || !ieHoldsQuoteOrLineEnd<true>(text)) && plainKnown(field, text);
}

inline bool ExportLine::plainKnown(int32_t field, std::string_view text)
{
    LOCALASSERT(field < end_);
    if (text.size() > static_cast<size_t>(kExportTextWidths[static_cast<size_t>(field)]))
        return false;
    if (next_ != field)
        reach(field);
    char* out = out_;
    out[0] = delimiter_;
    out[1] = '"';
    // Most fields of most objects are empty: no bytes to copy.
    if (!text.empty())
        ieCopyText(out + 2, text.data(), text.size());
    out[2 + text.size()] = '"';
    out_ = out + 3 + text.size();
    ++next_;
    return true;
}

bool ExportLine::key(int32_t field, std::string_view key, std::string_view name)
{
    if (plain(field, key))
        return true;
    if (!export_keyFits(field, key, name))
        return false;
    quoted(field, export_upToZero(key));
    return true;
}

bool ExportLine::key(int32_t field, ExportKeyText key, std::string_view name)
{
    if (key.plain && plainKnown(field, key.text))
        return true;
    return this->key(field, key.text, name);
}

void ExportLine::text(int32_t field, std::string_view text)
{
    if (!plain(field, text))
        quoted(field, export_fittedText(field, text));
}

void ExportLine::container(int32_t field, std::string_view text, std::string_view name)
{
    if (!plain(field, text))
        quoted(field, export_fittedContainer(field, text, name));
}

bool ExportLine::word(int32_t field, int32_t code, std::string_view name)
{
    const char* word = export_wordOf(field, code, name);
    if (word == nullptr)
        return false;
    quoted(field, word);
    return true;
}

void ExportLine::number(int32_t field, int32_t value)
{
    LOCALASSERT(field < end_);
    if (next_ != field)
        reach(field);
    out_ = exportPutValue(out_, kExportFieldPlans[static_cast<size_t>(field)], delimiter_, value);
    ++next_;
}

void ExportLine::real(int32_t field, float value)
{
    LOCALASSERT(field < end_ && kExportFieldPlans[static_cast<size_t>(field)].as == IeExport::Real3);
    reach(field);
    out_ = exportPutRealValue(out_, delimiter_, value);
    ++next_;
}

std::string_view export_tableName(int32_t tableId)
{
    LOCALASSERT(tableId >= 0 && tableId < IETABLE_COUNT);
    return kExportTableNames[static_cast<size_t>(tableId)];
}

size_t export_lineRoom(int32_t tableId)
{
    LOCALASSERT(tableId >= 0 && tableId < IETABLE_COUNT);
    return kExportLineRooms[static_cast<size_t>(tableId)];
}

int32_t ExportLine::write()
{
    // The room's bound held.
    LOCALASSERT(!done_ && out_ + 2 <= file_->pending.data() + file_->pending.size());
    if (exportRecord_withheld())
        return 1;
    if (file_->failed)
        return 0;
    if (next_ != end_)
        reach(end_);
    out_[0] = '\r';
    out_[1] = '\n';
    exportWritten(file_, out_ + 2);
    done_ = true;
    return exportWritePending(file_);
}

int32_t export_writeRecord(ieExportFile* file, const ieTableRecord* record)
{
    LOCALASSERT(record != nullptr && record->tableId >= 0 && record->tableId < IETABLE_COUNT);
    if (exportRecord_withheld())
        return 1;
    if (file->failed)
        return 0;
    // Each line goes straight into the file's pending bytes.
    const ExportFieldRange range = kExportFieldRanges[static_cast<size_t>(record->tableId)];
    exportPutBytes(file, kExportTableNames[static_cast<size_t>(record->tableId)]);
    const char delimiter = file->delimiter;
    for (int32_t index = range.first; index < range.end; ++index)
        exportPutField(file, record, static_cast<size_t>(index), delimiter);
    exportPutBytes(file, "\r\n");
    return exportWritePending(file);
}
