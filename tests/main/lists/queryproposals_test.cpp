// The query dialog's value proposals of a text field over pooled devices
// with more distinct values than it proposes: the first distinct ones in
// collection order, each once, listed sorted.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "main/querydlg.h"
#include "main/recordtype.h"
#include "recordtype_fixture.h"

namespace liststest {
namespace {

class QueryProposalsTest : public RecordTypeTest {
protected:
    // Each description twice in a row, the later devices' first.
    static void makeDevices(int distinct)
    {
        for (int i = 0; i < 2 * distinct; ++i)
            std::snprintf(make<tagHDEV>(TYPE_HDEV)->szLocation, sizeof tagHDEV::szLocation, "Bay %03d",
                          distinct - 1 - i / 2);
    }
    static std::vector<std::string> bays(int from, int to)
    {
        std::vector<std::string> names;
        for (int i = from; i <= to; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "Bay %03d", i);
            names.emplace_back(name);
        }
        return names;
    }
    static std::vector<std::string> proposals(const char* fieldName)
    {
        const RecordType* devices = RecordType::find("Device");
        const RecordField* field = devices->getField(devices->indexOfField(fieldName));
        return querydlg_valueProposals(devices, field, QUERYDLG_MAX_PROPOSALS);
    }
};

TEST_F(QueryProposalsTest, MoreThanAHundredDistinctTextsGiveTheFirstHundredInCollectionOrderSorted)
{
    makeDevices(150);
    EXPECT_EQ(proposals("Description"), bays(50, 149));
}

TEST_F(QueryProposalsTest, FewerDistinctTextsGiveEachOnceWithTheEmptyText)
{
    makeDevices(40);
    make<tagHDEV>(TYPE_HDEV);
    std::vector<std::string> expected = bays(0, 39);
    expected.insert(expected.begin(), "");
    EXPECT_EQ(proposals("Description"), expected);
}

} // namespace
} // namespace liststest
