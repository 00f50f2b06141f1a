#include "di/ie.h"

#include <array>
#include <cstring>

#include <plat/text.h>

#include "di/iexlate.h"

#include "iecatalogue.h"

using iecat::kCatalogue;
using iecat::KEY;

namespace {

bool listFits(const ieCatalogueField& field)
{
    const ieXlateTable* words = iexlate_getTable(field.xlate);
    bool defaultIsWord = false;
    for (int32_t row = 0; row < words->rowCount; ++row) {
        if (static_cast<int32_t>(std::strlen(words->rows[row].text)) > field.width)
            return false;
        defaultIsWord = defaultIsWord ||
                        (field.defaultText != nullptr && std::strcmp(field.defaultText, words->rows[row].text) == 0);
    }
    return defaultIsWord;
}

} // namespace

bool ieCatalogueField::isKey() const
{
    return lstrcmpi(kind, KEY) == 0;
}

std::span<const ieCatalogueField> ieCatalogue()
{
    return kCatalogue;
}

int32_t ie_firstCatalogueFault(std::span<const ieCatalogueField> fields)
{
    for (size_t index = 0; index < fields.size(); ++index) {
        const ieCatalogueField& field = fields[index];
        if ((field.check == IeCheck::List) != field.isVocabulary())
            return static_cast<int32_t>(index);
        if (field.isVocabulary() && !listFits(field))
            return static_cast<int32_t>(index);
        // The title's key text is cut to the record's key; the title itself
        // keeps its full width in its own slot.
        if (field.isKey() && field.width > IE_KEY_TEXT_WIDTH && field.tableId != IETABLE_TITLE)
            return static_cast<int32_t>(index);
    }
    return -1;
}
