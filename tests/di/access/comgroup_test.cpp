#include "di/comgroup.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "di/bind.h"
#include "di/hos.h"
#include "di/newdel.h"
#include "di/relsets.h"
#include "objs/oclcpp.h"
#include "resync_fixture.h"

namespace {

class ComGroups : public kwbtest::ResyncTest {
protected:
    // A communication-group type; "6663" allows four controllers.
    tagSUBSYSTYPE* groupType(const char* name = "3745")
    {
        tagSUBSYSTYPE* type = subsystemType("3745", 1);
        std::strcpy(type->szName, name);
        return type;
    }
    // A controller of its own subsystem, as resynchronisation makes one per
    // host CU.
    tagCONTROLLER* newController(tagSUBSYSTYPE* type, const char* name)
    {
        tagCONTROLLER* c = controller(subsystem_saveNew(type));
        std::strcpy(c->szName, name);
        return c;
    }
    // A string with an interface on the first device interface of each
    // controller.
    tagHOS* sharedString(std::initializer_list<tagCONTROLLER*> controllers)
    {
        tagHOS* hos = hos_saveNew(stringtp_saveNew());
        for (tagCONTROLLER* c : controllers)
            hosInt_physConnect(hosInt_addToHos(hos, "H"), devInt(segment(c, 0)));
        return hos;
    }
    static OCL listOf(std::initializer_list<tagCONTROLLER*> controllers)
    {
        OCL list = ocl_new(4);
        for (tagCONTROLLER* c : controllers)
            list = ocl_add(list, reinterpret_cast<intptr_t>(c));
        return list;
    }
    static std::vector<tagCONTROLLER*> controllersOf(const tagHOS* hos)
    {
        OclTemplate<tagCONTROLLER> list(4);
        hos_controllerSet(hos, list.getOclRef());
        std::vector<tagCONTROLLER*> controllers;
        for (int32_t i = 0; i < list.size(); ++i)
            controllers.push_back(list.at(i));
        return controllers;
    }
    static void form(std::initializer_list<tagCONTROLLER*> controllers)
    {
        OCL list = listOf(controllers);
        resync_formComGroups(list);
        ocl_del(list);
    }
};

// The first controller keeps the one string; the other's interfaces come
// off and the string keeps a single interface.
TEST_F(ComGroups, TwoNewControllersSharingAStringBecomeOneSubsystem)
{
    tagSUBSYSTYPE* type = groupType();
    tagCONTROLLER* c0 = newController(type, "C0");
    tagCONTROLLER* c1 = newController(type, "C1");
    tagHOS* hos = sharedString({c0, c1});
    form({c0, c1});
    EXPECT_EQ(c1->lpSubsystem, c0->lpSubsystem);
    EXPECT_EQ(vla_size(c0->lpSubsystem->vlaControllers), 2);
    EXPECT_EQ(controllersOf(hos), std::vector<tagCONTROLLER*>{c0});
    EXPECT_EQ(vla_size(hos->vlaHosInts), 1);
    EXPECT_EQ(vla_size(devInt(segment(c1, 0))->vlaHosInts), 0);
}

TEST_F(ComGroups, GroupsBeyondTheTypesLimitOrWithAnOlderControllerAreNotFormed)
{
    const struct {
        const char* type;
        int controllers;
        bool allListed;
        bool formed;
    } cases[] = {
        {"3745", 3, true, false},
        {"6663", 3, true, true},
        {"3745", 2, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " x" + std::to_string(c.controllers));
        tagSUBSYSTYPE* type = groupType(c.type);
        std::vector<tagCONTROLLER*> controllers;
        for (int i = 0; i < c.controllers; ++i)
            controllers.push_back(newController(type, ("C" + std::to_string(i)).c_str()));
        tagHOS* hos = hos_saveNew(stringtp_saveNew());
        for (tagCONTROLLER* controller : controllers)
            hosInt_physConnect(hosInt_addToHos(hos, "H"), devInt(segment(controller, 0)));
        OCL list = ocl_new(4);
        for (size_t i = 0; i < controllers.size(); ++i)
            if (c.allListed || i > 0)
                list = ocl_add(list, reinterpret_cast<intptr_t>(controllers[i]));
        resync_formComGroups(list);
        ocl_del(list);
        for (tagCONTROLLER* controller : controllers)
            EXPECT_EQ(controller->lpSubsystem == controllers[0]->lpSubsystem, c.formed || controller == controllers[0]);
        EXPECT_EQ(controllersOf(hos).size(), c.formed ? 1u : controllers.size());
    }
}

// After the string is detached, the device interface that still carries it
// moves up to the first and the emptied adapter goes.
TEST_F(ComGroups, RecablingMovesAStringUpToTheFirstDeviceInterface)
{
    tagSUBSYSTYPE* type = groupType();
    tagCONTROLLER* c0 = newController(type, "C0");
    tagCONTROLLER* c1 = newController(type, "C1");
    tagSEGMENT* s0 = segment(c0, 0);
    tagDEVINT* third = devInt_addToDA(DA_addToSegment(s0, "DA3"), "D");
    devInt_addToDA(DA_addToSegment(s0, "DA2"), "D");
    tagHOS* hos = hos_saveNew(stringtp_saveNew());
    hosInt_physConnect(hosInt_addToHos(hos, "H0"), third);
    hosInt_physConnect(hosInt_addToHos(hos, "H1"), devInt(segment(c1, 0)));
    form({c0, c1});
    ASSERT_EQ(c1->lpSubsystem, c0->lpSubsystem);
    EXPECT_EQ(vla_size(devInt(s0)->vlaHosInts), 1) << "the string is on the first interface";
    EXPECT_EQ(vla_size(s0->vlaDAs), 1) << "the adapters left without a string went";
}

// The deleted controller's neighbours reach their devices' strings again.
TEST_F(ComGroups, DeletingAControllerOfAGroupReattachesItsStrings)
{
    tagSUBSYSTYPE* type = groupType("6663");
    tagSUBSYSTEM* sub = subsystem_saveNew(type);
    std::vector<tagCONTROLLER*> c;
    std::vector<tagHCU*> cus;
    for (int i = 0; i < 3; ++i) {
        c.push_back(controller(sub));
        cus.push_back(host.cu(0x100 + static_cast<uint32_t>(i)));
        HCu_joinToSegment(cus.back(), segment(c.back(), 0));
    }
    // c0 cabled to its string; c1's string holds c2's device too.
    tagHDEV* first = host.dev(0x0A000000);
    tagHDEV* shared = host.dev(0x0B000000);
    tagHOS* s0 = string({first}, devInt(segment(c[0], 0)));
    tagHOS* s1 = string({shared}, devInt(segment(c[1], 0)));
    for (auto [cu, device] : {std::pair{cus[0], first}, std::pair{cus[1], shared}, std::pair{cus[2], shared}}) {
        if (cu->vlaHDevs == nullptr)
            cu->vlaHDevs = vla_saveNew(0);
        vla_append(cu->vlaHDevs, reinterpret_cast<intptr_t>(device));
    }
    // The user's delete takes the controller's string and unit off first.
    hosInt_detach(reinterpret_cast<tagHOSINT*>(vla_get(s1->vlaHosInts, 0)));
    HCu_unbindFromCtrlUnit(cus[1]);
    controller_destroy(c[1]);
    EXPECT_EQ(vla_size(sub->vlaControllers), 2);
    EXPECT_EQ(controllersOf(s0), std::vector<tagCONTROLLER*>{c[0]});
    EXPECT_EQ(controllersOf(s1), std::vector<tagCONTROLLER*>{c[2]});
}

} // namespace
