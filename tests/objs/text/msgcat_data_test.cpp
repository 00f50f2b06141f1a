// Checks the message catalogue data itself: order, range and known texts.

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>

namespace {

struct CatalogueEntry {
    int id;
    const char* text;
};

// The included file supplies the rows as brace initialisers, so they must keep the order of the
// fields above: number, then text.
const CatalogueEntry catalogue[] = {
#include "objs/msgcat.inc"
};

TEST(MessageCatalogueData, IdsAscendInRangeWithTexts)
{
    ASSERT_LE(std::size(catalogue), 1855u);
    // Starting below the lowest number lets the first entry pass. The strict comparison then
    // rejects a repeated number as well as a misplaced one.
    int previous = 0;
    for (const CatalogueEntry& e : catalogue) {
        EXPECT_GT(e.id, previous) << "out of order or repeated after " << previous;
        EXPECT_GE(e.id, 2011);
        EXPECT_LE(e.id, 7816);
        // Ends the test on a null text, which strlen() below could not take.
        ASSERT_NE(e.text, nullptr) << e.id;
        EXPECT_GT(std::strlen(e.text), 0u) << e.id;
        previous = e.id;
    }
}

TEST(MessageCatalogueData, KnownTextsAreExact)
{
    // Placeholders, tabs and line ends are part of the text and must match exactly.
    struct Case {
        int id;
        const char* text;
    } cases[] = {
        {2012, "Invalid value. Reenter."},
        {2600, "Undo Checker: redo COMP_FAIL."},
        {2605, "AutoUndoChecking turned OFF.\r\nIt can be restarted manually."},
        {2608, "Undo %s\tAlt+Backspace"},
        {2674, "PoolHdr #%d compare failed. (Object type %ud). Pool name %s"},
        {2684, "PoolStr compare failed. Undo would be: '%s' \r\nShould be: '%s'"},
    };
    for (const Case& c : cases) {
        // Searches the whole table and does not rely on its order, which the test above checks.
        const CatalogueEntry* found = nullptr;
        for (const CatalogueEntry& e : catalogue) {
            if (e.id == c.id) {
                found = &e;
            }
        }
        ASSERT_NE(found, nullptr) << c.id;
        EXPECT_STREQ(found->text, c.text) << c.id;
    }
}

} // namespace
