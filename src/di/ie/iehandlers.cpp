// The import handlers, one per catalogue field, each made from its row:
// the row's check with the row's constants, on the row's slots.
#include <array>
#include <utility>
#include <vector>

#include "di/fields.h"
#include "di/iexlate.h"
#include "objs/fatal.h"

#include "ierecords.h"

namespace {

// Builds one function per catalogue field at compile time: the field number selects both the
// catalogue row and the byte offsets, and the handler passes the text it was given to the check
// that row names. The check receives pointers straight into the record, so the catalogue and the
// slot list must number their fields alike, and each offset must fit the type its check uses.
template <class T> T* slot(ieTableRecord* record, int32_t offset)
{
    return reinterpret_cast<T*>(reinterpret_cast<unsigned char*>(record) + offset);
}

// The views point at the table's own text and copy nothing, so that text must outlive them.
std::vector<std::string_view> wordsOf(int32_t xlate)
{
    const ieXlateTable* table = iexlate_getTable(xlate);
    LOCALASSERT(table->rowCount >= 2 && table->rowCount <= 9);
    std::vector<std::string_view> words;
    for (int32_t row = 0; row < table->rowCount; ++row)
        words.emplace_back(table->rows[row].text);
    return words;
}

template <size_t Field> int32_t handler(ieTableRecord* record, std::string_view read, BOOL present)
{
    constexpr const ieCatalogueField& row = iecat::kCatalogue[Field];
    constexpr const ieFieldSlot& at = ierec::kFieldSlots[Field];
    constexpr IeKind kind = ieKindOf(row.kind);
    // The offsets hold only for this table's record layout; with another table's record they would
    // address unrelated bytes.
    LOCALASSERT(record != nullptr && record->tableId == row.tableId);
    const int32_t file = record->fileIndex;
    const int32_t line = record->lineNumber;
    int32_t* given = slot<int32_t>(record, at.givenOffset);
    if constexpr (row.check == IeCheck::Text) {
        // Only this check is passed `present`.
        return ieCheckText(row.fieldName, file, line, row.defaultText, kind, row.width, read,
                           slot<char>(record, at.valueOffset), given, record->keyText, present);
    } else if constexpr (row.check == IeCheck::List) {
        // Each field has its own list, built on its first call and kept for the rest of the run.
        static const std::vector<std::string_view> words = wordsOf(row.xlate);
        return ieCheckList(row.fieldName, file, line, row.defaultText, kind, words, read,
                           slot<char>(record, at.valueOffset), given);
    } else if constexpr (row.check == IeCheck::YesNo) {
        return ieCheckYesNo(row.fieldName, file, line, row.defaultText, kind, read,
                            slot<int32_t>(record, at.valueOffset), given);
    } else if constexpr (row.check == IeCheck::Decimal) {
        return ieCheckDecimal(row.fieldName, file, line, row.defaultText, kind, row.low, row.high, read,
                              slot<int32_t>(record, at.valueOffset), given, record->keyText);
    } else if constexpr (row.check == IeCheck::Hex) {
        return ieCheckHex(row.fieldName, file, line, row.defaultText, kind, row.low, row.high, read,
                          slot<int32_t>(record, at.valueOffset), given, record->keyText);
    } else {
        // A new kind of check without a branch above stops the build here instead of being treated
        // as a real number.
        static_assert(row.check == IeCheck::Real);
        return ieCheckFloat(row.fieldName, file, line, row.defaultText, kind, static_cast<float>(row.low),
                            static_cast<float>(row.high), read, slot<float>(record, at.valueOffset), given,
                            record->keyText);
    }
}

template <size_t... Fields>
constexpr std::array<ieImportHandler, IE_FIELD_COUNT> handlers(std::index_sequence<Fields...>)
{
    // Expands in index order, so entry 3 is handler<3>, which uses row 3 and slot 3.
    return {&handler<Fields>...};
}

} // namespace

const std::array<ieImportHandler, IE_FIELD_COUNT> ieImportHandlers =
    handlers(std::make_index_sequence<IE_FIELD_COUNT>());
