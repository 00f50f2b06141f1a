// The export's table record and its setters: the one place where values of
// the model meet the widths of the table fields. Model data never ends the
// export here: what does not fit is cut, written empty or refuses its
// record, each with its message.
#include "di/export.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <set>

#include "../iecatalogue.h"
#include "../ierecords.h"
#include "di/ieerrmgr.h"
#include "di/iexlate.h"
#include "di/traccess.h"
#include "exportint.h"
#include "objs/fatal.h"
#include "objs/pstring.h"

namespace {

using iecat::kCatalogue;

// Measured in bytes. The warning in export_userField spells out 254 in its text, so a change here
// has to be made there too.
constexpr size_t kExportUserFieldWidth = 254;

// Raw storage that export_beginRecord views as an ieTableRecord; the alignment of 8 is there for
// that cast, as a plain byte array promises none.
struct ExportFilledRecord {
    alignas(8) unsigned char bytes[IE_SCRATCH_RECORD_SIZE];
};

// Each thread making tables fills its own.
thread_local ExportFilledRecord t_exportRecord;

// The refusals listed in this export: an object that several records name
// is told of once.
std::set<std::string>& exportListedRefusals()
{
    // One set for all threads, with no lock. A thread that holds its lines just notes a refusal,
    // and the note reaches this set when export_writeHeld gives it out at the table's turn.
    static std::set<std::string> listed;
    return listed;
}

// Each table's "User field 1", -1 for a table without user fields; the 20
// follow each other.
constexpr std::array<int32_t, IETABLE_COUNT> exportFirstUserFields()
{
    std::array<int32_t, IETABLE_COUNT> first{};
    first.fill(-1);
    // The bound keeps row i + 19 inside the catalogue. Both ends of the run are compared, so that
    // first + 0 to first + 19 can be used as field indices without further lookup; a table whose
    // run is broken keeps -1 and stops at the assertion in the user field setters.
    for (size_t i = 0; i + 19 < kCatalogue.size(); ++i)
        if (iecat::sameText(kCatalogue[i].fieldName, "User field 1") &&
            iecat::sameText(kCatalogue[i + 19].fieldName, "User field 20"))
            first[static_cast<size_t>(kCatalogue[i].tableId)] = static_cast<int32_t>(i);
    return first;
}

constexpr std::array<int32_t, IETABLE_COUNT> kExportFirstUserFields = exportFirstUserFields();

// The setters call this before exportTrySet, which indexes the slots and writes into the record
// with no check of its own. A field of another table would land at an offset that means something
// else in this record.
const ieCatalogueField& exportTextFieldOf(const ieTableRecord* record, int32_t field)
{
    LOCALASSERT(record != nullptr && field >= 0 && field < IE_FIELD_COUNT);
    const ieCatalogueField& row = kCatalogue[static_cast<size_t>(field)];
    LOCALASSERT(row.tableId == record->tableId && row.value == IeValue::Text);
    return row;
}

// The text up to its first zero, when it fits the field (checked by
// exportTextFieldOf).
bool exportTrySet(ieTableRecord* record, int32_t field, std::string_view text)
{
    const ieFieldSlot& slot = ierec::kFieldSlots[static_cast<size_t>(field)];
    text = export_upToZero(text);
    // Equal size is refused too, because the closing zero needs a byte: a slot of 9 takes 8
    // characters, and 9 characters leave the field as it was.
    if (text.size() >= static_cast<size_t>(slot.valueSize))
        return false;
    char* value = reinterpret_cast<char*>(record) + slot.valueOffset;
    // An empty view may carry a null pointer, which memcpy must not be given even for a length of
    // 0.
    if (!text.empty())
        std::memcpy(value, text.data(), text.size());
    value[text.size()] = '\0';
    return true;
}

// "%f", in no locale's digits.
std::string exportSixDecimals(float value)
{
    // The longest finite float needs a sign, 39 digits, the point and 6 decimals, 47 characters in
    // all, so the conversion cannot run out of room and its error code is not looked at.
    char digits[64];
    const std::to_chars_result end =
        std::to_chars(digits, digits + sizeof digits, static_cast<double>(value), std::chars_format::fixed, 6);
    return std::string(digits, end.ptr);
}

std::string exportNamed(const ieCatalogueField& field, std::string_view name)
{
    return std::string(field.tableName) + " '" + std::string(name) + "'";
}

} // namespace

// The pointer returned is to the thread's one buffer, so the next call on the same thread
// overwrites the record. Whatever is needed from it must be written out before then.
ieTableRecord* export_beginRecord(int32_t tableId)
{
    LOCALASSERT(tableId >= 0 && tableId < IETABLE_COUNT);
    // Checked for the largest table when compiling, so a widened catalogue cannot overrun the
    // buffer at run time.
    static_assert(*std::max_element(ierec::kRecordSizes.begin(), ierec::kRecordSizes.end()) <= IE_SCRATCH_RECORD_SIZE);
    // Each field of the table empty or 0, the header cleared; a text is
    // read up to its zero, so the rest of its slot (of a user field 254
    // bytes) is left as it is.
    std::memset(t_exportRecord.bytes, 0, static_cast<size_t>(ierec::kHeaderSize));
    const ExportFieldRange range = kExportFieldRanges[static_cast<size_t>(tableId)];
    for (int32_t field = range.first; field < range.end; ++field) {
        const ieFieldSlot& slot = ierec::kFieldSlots[static_cast<size_t>(field)];
        // For a text one zero byte makes it empty; the other values take 4 bytes.
        std::memset(t_exportRecord.bytes + slot.valueOffset, 0,
                    kCatalogue[static_cast<size_t>(field)].value == IeValue::Text ? 1 : 4);
    }
    exportRecord_begin();
    auto* record = reinterpret_cast<ieTableRecord*>(t_exportRecord.bytes);
    // Must be set before any setter runs: they assert that a field belongs to this table, and
    // export_setUserFields finds its first field by it.
    record->tableId = tableId;
    return record;
}

// Tells of the first refusal of a record and stays silent on later ones, since the flag is already
// set. The flag is set in either case, whether the message is noted for later or listed now.
void export_refuse(const std::string& error)
{
    if (!t_export.record.refused) {
        if (t_export.held != nullptr)
            export_note(ExportHeldNote::Kind::Refusal, IEERR_ERROR, error);
        else
            export_listRefusal(error);
    }
    t_export.record.refused = true;
}

void export_listRefusal(const std::string& error)
{
    // Duplicates are found by the whole message text, so the same object refused for two different
    // reasons is listed twice.
    if (exportListedRefusals().insert(error).second)
        ieErrMgr_exportMessage(error.c_str(), IEERR_ERROR);
}

void export_forgetRefusals()
{
    // The set lives as long as the process. Left uncleared, a later export would keep silent about
    // refusals that an earlier one had listed.
    exportListedRefusals().clear();
}

bool export_keyFits(int32_t field, std::string_view key, std::string_view name)
{
    LOCALASSERT(field >= 0 && field < IE_FIELD_COUNT);
    const ieCatalogueField& row = kCatalogue[static_cast<size_t>(field)];
    LOCALASSERT(row.value == IeValue::Text);
    // With a width of 8, a key of 8 characters passes and one of 9 refuses the record. It is not
    // cut, since two long keys could then become the same one. An empty key passes, so callers
    // test for that themselves.
    if (key.size() <= static_cast<size_t>(row.width))
        return true;
    export_refuse(exportNamed(row, name) + " cannot be exported because its " + row.fieldName + " is longer than " +
                  std::to_string(row.width) + " characters.");
    return false;
}

bool export_setKey(ieTableRecord* record, int32_t field, std::string_view key, std::string_view name)
{
    exportTextFieldOf(record, field);
    return export_keyFits(field, key, name) && exportTrySet(record, field, key);
}

bool export_lossFits(float loss)
{
    // A NaN fails both comparisons and so counts as outside the range.
    return loss >= 0.0f && loss <= EXPORT_LOSS_LIMIT;
}

// This tells of the loss and changes nothing; putting the 0 into the field is left to the caller.
// A loss of -1.5 is shown as "-1.500000".
void export_warnLoss(const char* field, const std::string& where, float loss)
{
    if (export_lossFits(loss))
        return;
    export_message(("Field " + std::string(field) + " in " + where + " was exported as '0' because its " +
                    "current value (" + exportSixDecimals(loss) + ") is not within the range of 0 to " +
                    std::to_string(static_cast<int32_t>(EXPORT_LOSS_LIMIT)) + ".")
                       .c_str(),
                   IEERR_WARNING);
}

std::string_view export_upToZero(std::string_view text)
{
    // An empty view may have no data at all, which memchr must not see.
    if (text.empty())
        return text;
    const void* zero = std::memchr(text.data(), '\0', text.size());
    return zero == nullptr ? text : text.substr(0, static_cast<size_t>(static_cast<const char*>(zero) - text.data()));
}

// The result is a view into the caller's text, which must outlive it. At a width of 8,
// "ABCDEFGHIJ" comes back as "ABCDEFGH" with a warning.
std::string_view export_fittedText(int32_t field, std::string_view text)
{
    const ieCatalogueField& row = kCatalogue[static_cast<size_t>(field)];
    LOCALASSERT(row.value == IeValue::Text);
    text = export_upToZero(text);
    if (text.size() <= static_cast<size_t>(row.width))
        return text;
    const std::string width = std::to_string(row.width);
    export_message(("A " + std::string(row.fieldName) + " longer than " + width +
                    " characters was encountered. The field was truncated at " + width + " characters.")
                       .c_str(),
                   IEERR_WARNING);
    return text.substr(0, static_cast<size_t>(row.width));
}

std::string_view export_fittedContainer(int32_t field, std::string_view text, std::string_view name)
{
    const ieCatalogueField& row = kCatalogue[static_cast<size_t>(field)];
    LOCALASSERT(row.value == IeValue::Text);
    text = export_upToZero(text);
    if (text.size() <= static_cast<size_t>(row.width))
        return text;
    // This test decides about the message alone; the value is dropped in both cases.
    if (!exportRecord_withheld())
        export_message(("Field " + std::string(row.fieldName) + " in " + exportNamed(row, name) +
                        " was exported empty because its value is longer than " + std::to_string(row.width) +
                        " characters.")
                           .c_str(),
                       IEERR_WARNING);
    return {};
}

// Null means that the record has already been refused here, so a caller needs no message of its
// own.
const char* export_wordOf(int32_t field, int32_t code, std::string_view name)
{
    const ieCatalogueField& row = kCatalogue[static_cast<size_t>(field)];
    LOCALASSERT(row.isVocabulary());
    const char* word = iexlate_findText(row.xlate, code);
    if (word == nullptr)
        export_refuse(exportNamed(row, name) + " has a " + row.fieldName + " that cannot be exported (" +
                      std::to_string(code) + ").");
    return word;
}

void export_setText(ieTableRecord* record, int32_t field, std::string_view text)
{
    exportTextFieldOf(record, field);
    exportTrySet(record, field, export_fittedText(field, text));
}

void export_setContainer(ieTableRecord* record, int32_t field, std::string_view text, std::string_view name)
{
    exportTextFieldOf(record, field);
    exportTrySet(record, field, export_fittedContainer(field, text, name));
}

bool export_setWord(ieTableRecord* record, int32_t field, int32_t code, std::string_view name)
{
    exportTextFieldOf(record, field);
    const char* word = export_wordOf(field, code, name);
    if (word == nullptr)
        return false;
    traccess_setText(record, field, word);
    return true;
}

void export_setUserFields(ieTableRecord* record, tagHEADER* const userFields[20])
{
    LOCALASSERT(record != nullptr && record->tableId >= 0 && record->tableId < IETABLE_COUNT);
    const int32_t first = kExportFirstUserFields[static_cast<size_t>(record->tableId)];
    LOCALASSERT(first >= 0);
    // The string made by export_userField lives until the call ends, long enough for its text to
    // be copied into the record. A null entry gives an empty field.
    for (int32_t j = 0; j < 20; ++j)
        export_setText(record, first + j, export_userField(userFields[j]));
}

void ExportLine::userFields(tagHEADER* const userFields[20])
{
    const int32_t first = kExportFirstUserFields[static_cast<size_t>(tableId_)];
    LOCALASSERT(first >= 0);
    // A field not given is written empty, as an empty text.
    for (int32_t j = 0; j < 20; ++j)
        if (userFields[j] != nullptr)
            text(first + j, export_userField(userFields[j]));
}

std::string export_userField(const tagHEADER* userField)
{
    if (userField == nullptr)
        return {};
    const char* text = string_text(reinterpret_cast<const tagPSTR*>(userField));
    // The search for the closing zero is bounded, so a text without one is not read past
    // STRING_MAXLEN + 1 bytes.
    const size_t length = strnlen(text, STRING_MAXLEN + 1);
    if (length <= kExportUserFieldWidth)
        return std::string(text, length);
    export_message("A user field longer than 254 characters was encountered. The field was truncated at 254 "
                   "characters.",
                   IEERR_WARNING);
    return std::string(text, kExportUserFieldWidth);
}
