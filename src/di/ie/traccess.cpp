/*
 * Reads and writes the values and given flags of table records by field number. The number indexes
 * two parallel tables: the catalogue, which tells the owning table and the kind of value, and the
 * slots, which hold byte offsets from the start of the record. The accessors assert that the field
 * belongs to the record's table before they use an offset. Setting a value leaves its given flag
 * alone, so a caller that needs both sets both. A text too long for its slot is cut with a warning
 * by traccessSetText, but refused by traccessTrySetText.
 */
#include "di/traccess.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "di/gen.h"
#include "objs/fatal.h"

#include "ierecords.h"

namespace {

const ieCatalogueField& fieldOf(const ieTableRecord* record, int32_t field)
{
    LOCALASSERT(record != nullptr && field >= 0 && field < IE_FIELD_COUNT);
    const ieCatalogueField& row = iecat::kCatalogue[static_cast<size_t>(field)];
    LOCALASSERT(row.tableId == record->tableId);
    return row;
}

// The offset counts bytes, not elements, and the result drops the record's const. T must be the
// type stored there, which slotOf asserts for values.
template <class T> T* at(const ieTableRecord* record, int32_t offset)
{
    return reinterpret_cast<T*>(reinterpret_cast<uintptr_t>(record) + static_cast<uintptr_t>(offset));
}

const ieFieldSlot& slotOf(const ieTableRecord* record, int32_t field, IeValue value)
{
    LOCALASSERT(fieldOf(record, field).value == value);
    return ierec::kFieldSlots[static_cast<size_t>(field)];
}

// Finds the name for a warning text; an unknown table gives "?" so that the message can still be
// built.
LPCSTR tableNameOf(int32_t tableId)
{
    for (const ieCatalogueField& row : iecat::kCatalogue)
        if (row.tableId == tableId)
            return row.tableName;
    return "?";
}

} // namespace

int32_t traccess_given(const ieTableRecord* record, int32_t field)
{
    fieldOf(record, field);
    return *at<int32_t>(record, ierec::kFieldSlots[static_cast<size_t>(field)].givenOffset);
}

void traccess_setGiven(ieTableRecord* record, int32_t field, int32_t given)
{
    fieldOf(record, field);
    *at<int32_t>(record, ierec::kFieldSlots[static_cast<size_t>(field)].givenOffset) = given;
}

LPCSTR traccess_text(const ieTableRecord* record, int32_t field)
{
    return at<const char>(record, slotOf(record, field, IeValue::Text).valueOffset);
}

int32_t traccess_int(const ieTableRecord* record, int32_t field)
{
    return *at<int32_t>(record, slotOf(record, field, IeValue::Int32).valueOffset);
}

void traccess_setInt(ieTableRecord* record, int32_t field, int32_t value)
{
    *at<int32_t>(record, slotOf(record, field, IeValue::Int32).valueOffset) = value;
}

float traccess_real(const ieTableRecord* record, int32_t field)
{
    return *at<float>(record, slotOf(record, field, IeValue::Real32).valueOffset);
}

void traccess_setReal(ieTableRecord* record, int32_t field, float value)
{
    *at<float>(record, slotOf(record, field, IeValue::Real32).valueOffset) = value;
}

void traccess_setText(ieTableRecord* record, int32_t field, LPCSTR text)
{
    const ieFieldSlot& slot = slotOf(record, field, IeValue::Text);
    const ieCatalogueField& row = iecat::kCatalogue[static_cast<size_t>(field)];
    char* value = at<char>(record, slot.valueOffset);
    // Free text comes from input and may be cut to fit; a vocabulary word takes the path below and
    // is never shortened.
    if (!row.isVocabulary()) {
        traccessSetText(value, text, slot.valueSize, row.tableId, row.fieldName);
        return;
    }
    // The words of a vocabulary are the catalogue's own: one that does not
    // fit is a fault of the program, not of the input.
    if (text == nullptr)
        return;
    LOCALASSERT(static_cast<int32_t>(std::strlen(text)) < slot.valueSize);
    std::memcpy(value, text, std::strlen(text) + 1);
}

bool traccessTrySetText(ieTableRecord* record, int32_t field, LPCSTR text)
{
    // A null text leaves the value as it was and counts as success, but the field is still
    // asserted to be a text.
    if (text == nullptr) {
        slotOf(record, field, IeValue::Text);
        return true;
    }
    return traccessTrySetText(record, field, std::string_view(text));
}

bool traccessTrySetText(ieTableRecord* record, int32_t field, std::string_view text)
{
    const ieFieldSlot& slot = slotOf(record, field, IeValue::Text);
    // Anything from the first zero on is dropped. Without a zero, find gives npos and min turns
    // that into the whole size.
    text = text.substr(0, std::min(text.find('\0'), text.size()));
    // The zero needs a byte too: a slot of 8 takes 7 characters. A refused text leaves the old
    // value untouched.
    if (text.size() >= static_cast<size_t>(slot.valueSize))
        return false;
    char* value = at<char>(record, slot.valueOffset);
    std::memcpy(value, text.data(), text.size());
    value[text.size()] = '\0';
    return true;
}

void traccessSetText(LPSTR field, LPCSTR text, int32_t width, int32_t tableId, LPCSTR fieldName)
{
    if (text == nullptr)
        return;
    LOCALASSERT(field != nullptr && width > 0);
    const size_t length = std::strlen(text);
    if (length < static_cast<size_t>(width)) {
        std::memcpy(field, text, length + 1);
        return;
    }
    std::string warning = "Forcing '" + std::string(text) + "' (" + std::to_string(length) + " chars) into " +
                          tableNameOf(tableId) + " " + (fieldName ? fieldName : "") + " (" + std::to_string(width) +
                          ")";
    // The warning carries the full text before it is cut. With a width of 8, "ABCDEFGHI" is stored
    // as "ABCDEFG" and a zero.
    gen_messageWarning(warning.c_str());
    std::memcpy(field, text, static_cast<size_t>(width) - 1);
    field[width - 1] = '\0';
    LocalAssertFail(__FILE_NAME__, __LINE__);
}
