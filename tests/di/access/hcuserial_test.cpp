// The review of controller serials against their host CUs' probable
// serials, and the placing order of detached host CUs.
#include "di/hcuserial.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "di/bind.h"
#include "di/find.h"
#include "di/import.h"
#include "di/join.h"
#include "di/resync.h"
#include "objs/op.h"
#include "objs/vla.h"
#include "sent_updates.h"
#include "support/assert_hook.h"

namespace {

class SerialReview : public kwbtest::SentUpdatesTest {
protected:
    void SetUp() override { SentUpdatesTest::SetUp(); }
    void TearDown() override
    {
        resync_deallocProbableHCuSerialList();
        SentUpdatesTest::TearDown();
    }
    tagHCU* cuWithSerial(uint32_t number, const char* serial)
    {
        tagHCU* hcu = model.cu(number, "3990");
        lstrcpy(hcu->szCuSerial, serial);
        return hcu;
    }
    // One controller of the given serial holding a host CU of each serial,
    // the first CU giving it its type.
    tagCONTROLLER* controllerOf(const char* controllerSerial, const std::vector<const char*>& serials)
    {
        tagCONTROLLER* controller = nullptr;
        for (const char* serial : serials) {
            tagHCU* hcu = cuWithSerial(0x100 + static_cast<uint32_t>(cus.size()), serial);
            if (controller == nullptr)
                controller = resync_createControllerForHCu(hcu);
            auto* segment = reinterpret_cast<tagSEGMENT*>(vla_get(controller->vlaSegments, 0));
            HCu_bindToCtrlUnit(hcu, ctrlunit_createInSegment(segment));
            cus.push_back(hcu);
        }
        lstrcpy(controller->szSerial, controllerSerial);
        return controller;
    }
    std::vector<tagHCU*> cus;
};

struct ReviewCase {
    const char* name;
    const char* controllerSerial;
    std::vector<const char*> serials;
    const char* keptSerial;
    // The host CUs detached and placed again, by index.
    std::vector<size_t> placed;
};

TEST_F(SerialReview, AControllerKeepsItsMajorityAndDetachesTheRest)
{
    const std::vector<ReviewCase> cases = {
        {"the most shared serial wins", "Z", {"X", "Y", "Y"}, "Y", {0}},
        {"the own serial wins when a CU has it", "X", {"X", "Y"}, "X", {1}},
        {"a tie goes to the serial met first", "Z", {"Y", "X"}, "Y", {1}},
        {"one shared serial is adopted", "Z", {"Y", "Y"}, "Y", {}},
    };
    for (const ReviewCase& c : cases) {
        SCOPED_TRACE(c.name);
        cus.clear();
        tagCONTROLLER* controller = controllerOf(c.controllerSerial, c.serials);
        EXPECT_EQ(resync_reviewHCuSerialNumbers(), 0);
        EXPECT_STREQ(controller->szSerial, c.keptSerial);
        for (tagHCU* hcu : cus)
            EXPECT_EQ(HCu_findController(hcu) == controller, std::string(hcu->szCuSerial) == c.keptSerial)
                << hcu->szCuSerial;
        // Placed elsewhere: no controller has their serial, so a new one.
        for (size_t i : c.placed) {
            tagCONTROLLER* elsewhere = HCu_findController(cus[i]);
            ASSERT_NE(elsewhere, nullptr);
            EXPECT_NE(elsewhere, controller);
            EXPECT_STREQ(elsewhere->szSerial, cus[i]->szCuSerial);
        }
    }
}

// An import reviews the serials of a configuration whose host CUs carry
// none (the bundled sample's): the serials the planner set stay.
TEST_F(SerialReview, HostCusWithoutASerialNeverEmptyTheControllersOwn)
{
    for (const char* none : {"", "   "}) {
        SCOPED_TRACE(std::string("'") + none + "'");
        cus.clear();
        tagCONTROLLER* controller = controllerOf("S1", {none, none});
        EXPECT_EQ(resync_reviewHCuSerialNumbers(), 0);
        EXPECT_STREQ(controller->szSerial, "S1");
        for (tagHCU* hcu : cus)
            EXPECT_EQ(HCu_findController(hcu), controller);
    }
}

TEST_F(SerialReview, EveryChangeIsBackedOut)
{
    controllerOf("Z", {"X", "Y", "Y"});
    backedOut([] { resync_reviewHCuSerialNumbers(); });
}

TEST_F(SerialReview, DetachedCusWithASerialArePlacedFirst)
{
    OCL list = ocl_new(2);
    tagHCU* plain = cuWithSerial(0x200, "");
    tagHCU* serial = cuWithSerial(0x201, "A1");
    list = ocl_add(list, reinterpret_cast<intptr_t>(plain));
    list = ocl_add(list, reinterpret_cast<intptr_t>(serial));
    resync_placeHCus(list, false, 0);
    // Each in a new controller, the first made first in store.
    ASSERT_NE(HCu_findController(plain), nullptr);
    ASSERT_NE(HCu_findController(serial), nullptr);
    EXPECT_LT(op_slotPosition(&HCu_findController(serial)->hdr), op_slotPosition(&HCu_findController(plain)->hdr));
    EXPECT_INTERNAL_FAILURE(resync_placeHCus(list, false, 0)) << "a bound CU in the list";
    ocl_del(list);
}

class ProbableSerials : public SerialReview {
protected:
    void SetUp() override
    {
        SerialReview::SetUp();
        import_init();
    }
    void TearDown() override
    {
        import_terminate();
        SerialReview::TearDown();
    }
};

TEST_F(ProbableSerials, CusLeftAtTheOldSerialCountAsTheImportsWhileTheListStands)
{
    // The import gave the controller S2; its CUs still carry S1 on the host.
    tagCONTROLLER* controller = controllerOf("S2", {"S1", "S1", "S2"});
    import_addSerialCandidate(cus[0]);
    import_addSerialCandidate(cus[1]);
    EXPECT_EQ(resync_prepareProbableHCuSerialList(), 2);
    EXPECT_STREQ(HCu_probableSerial(cus[0]), "S2");
    EXPECT_STREQ(HCu_probableSerial(cus[2]), "S2");
    resync_reviewHCuSerialNumbers();
    EXPECT_STREQ(controller->szSerial, "S2");
    for (tagHCU* hcu : cus)
        EXPECT_EQ(HCu_findController(hcu), controller) << "kept together";
    resync_deallocProbableHCuSerialList();
    EXPECT_STREQ(HCu_probableSerial(cus[0]), "S1");
}

TEST_F(ProbableSerials, PreparingTwiceWithoutDeallocIsAnInternalFailure)
{
    resync_prepareProbableHCuSerialList();
    EXPECT_INTERNAL_FAILURE(resync_prepareProbableHCuSerialList());
    resync_deallocProbableHCuSerialList();
    EXPECT_EQ(resync_prepareProbableHCuSerialList(), 0);
}

} // namespace
