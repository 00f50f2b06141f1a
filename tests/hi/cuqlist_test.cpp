// The control-unit type list against the HOM server stand-in: the one
// query, the type names, the supported device types shared out by each
// type's count, and the fills that fail and leave the list empty.
#include "hi/cuqlist.h"

#include <gtest/gtest.h>

#include <memory>

#include "hi/hiframe.h"
#include "hi/rhhrb.h"
#include "objs/lebytes.h"
#include "standin_fixture.h"
#include "support/upko_builder.h"

namespace {

using kwbtest::UpkoBuilder;
using Names = std::vector<std::string>;

HomRecord cuType(const char* type, const char* model, uint32_t devices)
{
    HomRecord r = UpkoBuilder::record("CUQ ", sizeof(CUQ));
    UpkoBuilder::text(r, 8, 8, type);
    UpkoBuilder::text(r, 16, 4, model);
    UpkoBuilder::number(r, 56, devices);
    return r;
}

HomRecord deviceType(const char* type, const char* model)
{
    HomRecord r = UpkoBuilder::record("SDQ ", 104);
    UpkoBuilder::text(r, 8, 8, type);
    UpkoBuilder::text(r, 16, 4, model);
    return r;
}

class CUTypes : public hitest::StandInTest {
protected:
    void answer(std::vector<HomRecord> records, uint32_t returnCode = HOM_OK)
    {
        StandInTest::answer(HRB_QUERY, HRB_PCU, std::move(records), returnCode);
    }
    static Names names(const CUQList& list)
    {
        Names out;
        for (int32_t i = 0; i < list.getCUQCount(); ++i)
            out.push_back(CUQ_typeName(list.getCUQ(i)));
        return out;
    }
};

TEST_F(CUTypes, OneQueryGivesTheTypesWithTheirDeviceTypesInReplyOrder)
{
    answer({cuType("TYPE", "", 2), cuType("TYPE", "A1", 1), cuType("TYPE", "", 0), deviceType("3390", ""),
            deviceType("3380", "J"), deviceType("3390", "A")});
    CUQList list;
    ASSERT_EQ(list.refresh(), 0u);
    ASSERT_EQ(server().requests().size(), 1u);
    const HomLoggedRequest& sent = server().requests()[0];
    EXPECT_EQ(sent.function, static_cast<uint32_t>(HRB_QUERY));
    EXPECT_EQ(sent.object, static_cast<uint32_t>(HRB_PCU));
    EXPECT_EQ(le_get32(sent.hrb.data() + HRB_QUAL), 72u);
    EXPECT_EQ(le_get32(sent.hrb.data() + HRB_SCOPE), 4u);

    EXPECT_EQ(names(list), (Names{"TYPE", "TYPE-A1", "TYPE"}));
    EXPECT_EQ(list.findCUQ("TYPE"), list.getCUQ(0)) << "the first of two equal names";
    EXPECT_EQ(list.findCUQ("TYPE-A1"), list.getCUQ(1));
    EXPECT_EQ(list.findCUQ("TYPE-A"), nullptr);
    EXPECT_EQ(CUQList::getSupportedDeviceTypes(list.getCUQ(0)), (Names{"3390", "3380-J"}));
    EXPECT_EQ(CUQList::getSupportedDeviceTypes(list.getCUQ(1)), (Names{"3390-A"}));
    EXPECT_TRUE(CUQList::getSupportedDeviceTypes(list.getCUQ(2)).empty());
}

TEST_F(CUTypes, AnEmptyReplyGivesAnEmptyList)
{
    answer({});
    CUQList list;
    EXPECT_EQ(list.refresh(), 0u);
    EXPECT_EQ(list.getCUQCount(), 0);
}

// A count that runs past the device-type records, a failed query: the
// list is left empty, never filled in part.
TEST_F(CUTypes, AFillThatFailsLeavesTheListEmpty)
{
    answer({cuType("TYPE", "", 1), deviceType("3390", "")});
    CUQList list;
    ASSERT_EQ(list.refresh(), 0u);
    answer({cuType("TYPE", "", 1), cuType("OTHER", "", 1), deviceType("3390", "")});
    EXPECT_EQ(list.refresh(), HI_RC_UNEXPECTED_OUTPUT);
    EXPECT_EQ(list.getCUQCount(), 0);
    answer({}, HOM_FAILED);
    EXPECT_TRUE(rh_failed(static_cast<int32_t>(list.refresh())));
    EXPECT_EQ(list.getCUQCount(), 0);
}

// The process's list: a first use that finds no host is filled on the next
// use, and a filled list asks the host no more.
TEST_F(CUTypes, TheProcesssListIsFilledAgainOnlyAfterAFailedFill)
{
    answer({}, HOM_FAILED);
    EXPECT_EQ(CUQList::getInstance()->getCUQCount(), 0);
    answer({cuType("3990", "", 0)});
    EXPECT_EQ(names(*CUQList::getInstance()), (Names{"3990"}));
    server().clearLog();
    EXPECT_EQ(CUQList::getInstance()->getCUQCount(), 1);
    EXPECT_TRUE(server().requests().empty());
}

} // namespace
