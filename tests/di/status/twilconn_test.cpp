// The remote-copy connection list: links grouped by the pair of logical
// control units they join, their order and that of the connections across
// refreshes, the search by control units, the links between two groups, and
// the list deleted with any link record it could hold.
#include "di/twilconn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "di/cuint.h"
#include "di/join2.h"
#include "di/newdel.h"
#include "hi/hilink.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/undo.h"
#include "phys_model.h"
#include "support/assert_hook.h"
#include "support/objs_start.h"
#include "support/scripted_user.h"
#include <plat/driver.h>

namespace {

// Logical control units A (CUs 0100 and 0101, which share a device), B
// (0200) and D (0300), and CU 0400 of a coupling facility, in no group;
// each CU in a controller whose one CU interface its links leave from, the
// interfaces numbered 1 to 5 in that order.
class RemoteCopyList : public kwbtest::PhysModelTest {
protected:
    void SetUp() override
    {
        PhysModelTest::SetUp();
        kwbtest::startObjs();
        a0 = cu(0x0100);
        a1 = cu(0x0101);
        b = cu(0x0200);
        d = cu(0x0300);
        cf = cu(0x0400);
        cf->eCFFlag = 'Y';
        tagHDEV* shared = host.dev(0x01000000);
        EXPECT_EQ(HObjs_link(a0, shared), 0);
        EXPECT_EQ(HObjs_link(a1, shared), 0);
    }
    void TearDown() override
    {
        TWILConnectionList::deleteInstance();
        LCUInfoList::deleteInstance();
        setInHouse(0);
        PhysModelTest::TearDown();
    }
    tagHCU* cu(uint32_t number)
    {
        tagHCU* made = host.cu(number);
        tagCONTROLLER* c = controller(subsystem());
        HCu_joinToSegment(made, segment(c, 0));
        tagCUINT* interface = cuInt(segment(c, 0));
        interface->lSAID = static_cast<int32_t>(interfaces_.size()) + 1;
        interfaces_.push_back({made, interface});
        return made;
    }
    tagCUINT* interfaceOf(const tagHCU* hcu) const
    {
        for (const auto& [owner, cuInt] : interfaces_)
            if (owner == hcu)
                return cuInt;
        return nullptr;
    }
    // A link from the source CU's interface to the target CU at the link
    // address.
    tagCUINTCU* link(tagHCU* source, tagHCU* target, int32_t address, int32_t devn = -1)
    {
        tagCUINTCU* made = cuIntCu_create(interfaceOf(source), target->lpCtrlunit);
        cuIntCu_joinToSourceCu(made, source->lpCtrlunit);
        cuIntCu_setDLA(made, address);
        cuIntCu_setCUADD(made, 0);
        cuIntCu_setDEVN(made, devn);
        return made;
    }
    static std::vector<std::string> linkTexts(const TWILConnection* connection)
    {
        std::vector<std::string> texts;
        for (const tagCUINTCU* l : connection->getLinks())
            texts.push_back(cuIntCu_getLink(l));
        return texts;
    }
    static std::vector<uint32_t> firstCus(const TWILConnectionList* list)
    {
        std::vector<uint32_t> pairs;
        for (int32_t i = 0; i < list->size(); ++i)
            pairs.push_back(list->at(i)->getPrimary().getCus().front()->ulCuNumber << 16 |
                            list->at(i)->getSecondary().getCus().front()->ulCuNumber);
        return pairs;
    }

    tagHCU* a0 = nullptr;
    tagHCU* a1 = nullptr;
    tagHCU* b = nullptr;
    tagHCU* d = nullptr;
    tagHCU* cf = nullptr;

private:
    std::vector<std::pair<tagHCU*, tagCUINT*>> interfaces_;
};

TEST_F(RemoteCopyList, LinksOfOnePairOfGroupsFormOneConnectionSortedByLinkText)
{
    link(a0, b, 0x30);
    link(a0, d, 0x10);
    link(a1, b, 0x20);
    link(a0, b, 0x10);
    const TWILConnectionList* list = TWILConnectionList::getInstance();
    ASSERT_EQ(firstCus(list), (std::vector<uint32_t>{0x01000200, 0x01000300}));
    EXPECT_EQ(linkTexts(list->at(0)), (std::vector<std::string>{"00011000", "00013000", "00022000"}));
    EXPECT_EQ(list->at(0)->getPrimary().getCus().size(), 2u) << "both CUs of A";
    EXPECT_EQ(list->at(1)->getLinks().size(), 1u);
    EXPECT_EQ(TWILConnectionList::getInstance(), list) << "the same list, not built again";
}

TEST_F(RemoteCopyList, TheOtherDirectionIsAConnectionOfItsOwn)
{
    link(b, a0, 0x10);
    const TWILConnectionList* list = TWILConnectionList::getInstance();
    EXPECT_EQ(list->find(a1, b), -1);
    EXPECT_EQ(list->find(b, a1), 0) << "any CU of a group finds it";
    link(a0, b, 0x20);
    TWILConnectionList::getInstance()->refresh();
    ASSERT_EQ(firstCus(list), (std::vector<uint32_t>{0x02000100, 0x01000200}));
    EXPECT_EQ(list->find(a0, b), 1) << "a new connection comes last";
    EXPECT_EQ(list->find(a0, d), -1);
}

TEST_F(RemoteCopyList, ARefreshKeepsTheOrderOfTheConnectionsThatStillHaveLinks)
{
    tagCUINTCU* moved = link(a0, b, 0x10);
    link(a0, d, 0x20);
    link(b, d, 0x30);
    TWILConnectionList* list = TWILConnectionList::getInstance();
    ASSERT_EQ(firstCus(list), (std::vector<uint32_t>{0x01000200, 0x01000300, 0x02000300}));
    // A to B's only link now goes to D; a new link from A to B follows
    // every other link in pool order.
    cuIntCu_unjoinFromCu(moved);
    cuIntCu_joinToCu(moved, d->lpCtrlunit);
    link(a1, b, 0x40);
    list->refresh();
    EXPECT_EQ(firstCus(list), (std::vector<uint32_t>{0x01000200, 0x01000300, 0x02000300}));
    EXPECT_EQ(linkTexts(list->at(1)), (std::vector<std::string>{"00011000", "00012000"}));
}

TEST_F(RemoteCopyList, AConnectionWithoutLinksGoesAndTheOthersKeepTheirOrder)
{
    link(a0, b, 0x10);
    tagCUINTCU* only = link(a0, d, 0x20);
    link(b, a0, 0x30);
    ASSERT_EQ(TWILConnectionList::getInstance()->size(), 3);
    cuIntCu_delete(only);
    const TWILConnectionList* list = TWILConnectionList::getInstance();
    EXPECT_EQ(firstCus(list), (std::vector<uint32_t>{0x01000200, 0x02000100}));
}

TEST_F(RemoteCopyList, ALinkOfACUInNoGroupOrWithoutASourceBelongsToNoConnection)
{
    link(a0, cf, 0x10);
    link(cf, b, 0x20);
    cuIntCu_create(interfaceOf(a0), b->lpCtrlunit);
    EXPECT_EQ(TWILConnectionList::getInstance()->size(), 0);
    EXPECT_EQ(HCuPair_getLinkCount(a0, b), 0);
}

TEST_F(RemoteCopyList, TheFirstLinksDeviceNumberAndDescription)
{
    tagCUINTCU* first = link(a0, b, 0x10);
    link(a0, b, 0x20, 0x1234);
    cuIntCu_setDescription(first, std::string(100, 'x').c_str());
    const TWILConnection* connection = TWILConnectionList::getInstance()->at(0);
    EXPECT_EQ(connection->getDEVN(), 0xFFFFFFFFu) << "the first link has none";
    EXPECT_EQ(connection->getDescription(), std::string(80, 'x'));
    const TWILConnection bare{LCUInfo(a0), LCUInfo(b)};
    EXPECT_EQ(bare.getDEVN(), 0xFFFFFFFFu);
    EXPECT_EQ(bare.getDescription(), "");
}

TEST_F(RemoteCopyList, TheLinkCountBetweenTwoGroupsFollowsTheDirection)
{
    link(a0, b, 0x10);
    link(a1, b, 0x20);
    link(b, a1, 0x30);
    link(a0, d, 0x40);
    EXPECT_EQ(HCuPair_getLinkCount(a1, b), 2) << "from any CU of A";
    EXPECT_EQ(HCuPair_getLinkCount(b, a0), 1);
    EXPECT_EQ(HCuPair_getLinkCount(d, a0), 0);
}

TEST_F(RemoteCopyList, WithoutLinksTheListIsEmptyAndBuiltUnderTheWaitCursor)
{
    kwbtest::ScriptedUser user;
    const HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    const HCURSOR before = SetCursor(arrow);
    plat_clearUserLog();
    EXPECT_EQ(TWILConnectionList::getInstance()->size(), 0);
    const std::vector<std::string> cursors = user.log(PlatLogKind::Cursor);
    ASSERT_EQ(cursors.size(), 2u);
    EXPECT_EQ(cursors[0], "cursor " + std::to_string(reinterpret_cast<ULONG_PTR>(IDC_WAIT)));
    EXPECT_EQ(GetCursor(), arrow) << "the one before back";
    SetCursor(before);
}

// A link deleted while the list holds it: the list goes with it, and the
// next use builds it from the links that remain; in-house a list that still
// held a freed link would be an internal failure, not a read of freed memory.
TEST_F(RemoteCopyList, DeletingALinkTheListHoldsDeletesTheList)
{
    tagCUINTCU* gone = link(a0, b, 0x10);
    link(a0, d, 0x20);
    setInHouse(1);
    ASSERT_EQ(TWILConnectionList::getInstance()->size(), 2);
    cuIntCu_delete(gone);
    kwbtest::ThrowingFatalEnd hook;
    const TWILConnectionList* list = nullptr;
    EXPECT_EQ(kwbtest::fatalEndOf([&] { list = TWILConnectionList::getInstance(); }), 0);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(firstCus(list), std::vector<uint32_t>{0x01000300});
}

// Closing a file frees its records without deleting its links one by one:
// the list of the closed configuration is not the next one's, in-house
// neither a failure nor a list of freed links.
TEST_F(RemoteCopyList, TheListOfAnEarlierStoreIsBuiltAnew)
{
    link(a0, b, 0x10);
    link(a0, d, 0x20);
    ASSERT_EQ(TWILConnectionList::getInstance()->size(), 2);
    PoolsTest::dropUnits();
    op_freePools();
    op_allocPools();
    undo_initUOW();
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    setInHouse(1);
    kwbtest::ThrowingFatalEnd hook;
    const TWILConnectionList* list = nullptr;
    EXPECT_EQ(kwbtest::fatalEndOf([&] { list = TWILConnectionList::getInstance(); }), 0);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->size(), 0) << "the new store has no links";
}

} // namespace
