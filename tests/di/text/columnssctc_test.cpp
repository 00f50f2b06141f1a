/*
 * Checks that the serial CTC lists take a row number, cast to a pointer, where other lists take an
 * object. The list is one shared instance that is opened before its rows are read. Columns count
 * rows from one, its own functions from zero.
 */
#include <gtest/gtest.h>

#include "di/columns.h"
#include "di/sctc.h"
#include "di/sctctable.h"
#include "sctc_fixture.h"

namespace {

class SctcColumns : public kwbtest::SctcFixture {
protected:
    void TearDown() override
    {
        // Closes the shared list only if a test left it open, and does so before the fixture is
        // torn down.
        if (getSCTCUseCount() > 0)
            SCTCList::instance().close();
        SctcFixture::TearDown();
    }
};

TEST_F(SctcColumns, TheSerialCtcListsPassTheirRowCountedFromOne)
{
    for (uint32_t number : {0x10u, 0x20u}) {
        auto [ctc, cnc] = linkedPair(number, 4, 3);
        ctcCu(ctc);
        ctcCu(cnc);
    }
    SCTCList& list = SCTCList::instance();
    list.open();
    ASSERT_GE(list.getc2cCount(), 2);
    for (intptr_t row = 1; row <= 2; ++row) {
        const void* object = reinterpret_cast<const void*>(row);
        EXPECT_STREQ(columns_getNonstandardTextValue("C2C Connection", "CTC CHPID", object),
                     list.getc2cColumnText(static_cast<int32_t>(row - 1), "CTC CHPID"));
    }
    // The two rows must differ, or the loop above could not notice an answer from the wrong row.
    EXPECT_STRNE(list.getc2cColumnText(0, "CTC CHPID"), list.getc2cColumnText(1, "CTC CHPID"));
    ASSERT_GE(list.geti2iCount(), 1);
    EXPECT_STREQ(columns_getNonstandardTextValue("I2I Connection", "CTC CHPID", reinterpret_cast<const void*>(1)),
                 list.geti2iColumnText(0, "CTC CHPID"));
}

} // namespace
