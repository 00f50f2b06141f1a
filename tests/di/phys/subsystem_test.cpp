/*
 * Checks that a subsystem sorts its controllers by the identifiers of the host devices on their
 * strings, and that its include and exclude marks take the value given.
 */
#include "di/subsystem.h"

#include <gtest/gtest.h>

#include <vector>

#include "phys_model.h"

namespace {

class ControllerOrder : public kwbtest::PhysModelTest {
protected:
    // A controller whose one string holds devices of the identifiers; none
    // attached for an empty list.
    tagCONTROLLER* withDevices(tagSUBSYSTEM* sub, std::initializer_list<uint32_t> ids)
    {
        tagCONTROLLER* c = controller(sub);
        if (ids.size() == 0)
            return c;
        std::vector<tagHDEV*> devices;
        for (uint32_t id : ids)
            devices.push_back(host.dev(id));
        // The string is paired while still empty; its devices follow in the order of the
        // identifiers.
        tagHOS* hos = string({}, devInt(segment(c, 0)));
        tagUNIT* unit = first<tagUNIT>(hos->vlaUnits);
        for (tagHDEV* d : devices)
            HDev_bindToDevice(d, device_createInUnit(unit));
        return c;
    }
    static std::vector<tagCONTROLLER*> order(const tagSUBSYSTEM* sub)
    {
        std::vector<tagCONTROLLER*> out;
        for (int32_t i = 0; i < vla_size(sub->vlaControllers); ++i)
            out.push_back(reinterpret_cast<tagCONTROLLER*>(vla_get(sub->vlaControllers, i)));
        return out;
    }
};

TEST_F(ControllerOrder, ControllersWithoutStringsGoLastAndEqualKeysKeepTheirOrder)
{
    tagSUBSYSTEM* sub = subsystem();
    tagCONTROLLER* none = withDevices(sub, {});
    // Read as signed, 0x90000000 would be negative and bring this controller to the front; its
    // place behind 0x03000000 needs an unsigned comparison.
    tagCONTROLLER* high = withDevices(sub, {0x90000000u, 0x05000000u});
    tagCONTROLLER* low = withDevices(sub, {0x02000000u});
    tagCONTROLLER* tieFirst = withDevices(sub, {0x03000000u});
    // Its lowest identifier, 0x03000000, equals that of tieFirst, so the order of creation has to
    // decide between them.
    tagCONTROLLER* tieSecond = withDevices(sub, {0x03000000u + 0x10000u, 0x03000000u});
    subsystem_sortControllers(sub);
    // The controller without a string was created first and must still move behind all the others.
    EXPECT_EQ(order(sub), (std::vector<tagCONTROLLER*>{low, tieFirst, tieSecond, high, none}));
}

TEST_F(ControllerOrder, TheViewMarksAreSetAsGiven)
{
    tagSUBSYSTEM* sub = subsystem();
    EXPECT_EQ(pcu_setbIncl(sub, 1), sub);
    EXPECT_EQ(pcu_setbExcl(sub, 1), sub);
    EXPECT_EQ(sub->lInclude, 1);
    EXPECT_EQ(sub->lExclude, 1);
    // Writing 0 over 1 shows that the value is stored, not merely added to what was set.
    pcu_setbIncl(sub, 0);
    EXPECT_EQ(sub->lInclude, 0);
}

} // namespace
