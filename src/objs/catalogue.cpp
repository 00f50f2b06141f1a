/*
 * Finds a message text by binary search in a constant table, which has to stay sorted by id; the
 * returned pointer is to static storage.
 */
#include "catalogue.h"

#include <algorithm>
#include <iterator>

namespace {

struct CatalogueEntry {
    int32_t id;
    LPCSTR text;
};

// Sorted by id.
constexpr CatalogueEntry kCatalogue[] = {
#include "objs/msgcat.inc"
};

} // namespace

LPCSTR catalogue_text(int32_t id)
{
    const CatalogueEntry* end = std::end(kCatalogue);
    const CatalogueEntry* e =
        std::lower_bound(std::begin(kCatalogue), end, id, [](const CatalogueEntry& c, int32_t i) { return c.id < i; });
    // The search stops at the first id not below the wanted one, so a gap needs the second test.
    return e != end && e->id == id ? e->text : nullptr;
}
