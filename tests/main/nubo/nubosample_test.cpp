// Without a host the discovery context offers fixed controllers, control
// units, ports and ranges, and sends nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main/nubo/nubocontext.h"
#include "objs/oglobals.h"
#include "support/objs_start.h"

namespace nubosampletest {
namespace {

// The mode is global, so it is saved before it is switched to standalone and put back after each
// test; otherwise later tests in the same process would run standalone too.
class NuboStandalone : public ::testing::Test {
protected:
    void SetUp() override
    {
        kwbtest::startObjs();
        mode_ = getKWBMode();
        setKWBMode(KWBMODE_STANDALONE);
    }
    void TearDown() override { setKWBMode(mode_); }

    // The record belongs to the context and is replaced by its next discovery. An unknown serial
    // marks the test as failed but does not stop it, so callers have to check for null before they
    // use the result.
    s_NuboController* bySerial(NuboContext& context, const std::string& serial)
    {
        for (s_NuboController* c : context.controllers())
            if (serial == c->serial)
                return c;
        ADD_FAILURE() << "no sample controller " << serial;
        return nullptr;
    }

    int32_t mode_ = KWBMODE_NORMAL;
};

TEST_F(NuboStandalone, TheTwelveSampleControllersComeInOrderWithoutASession)
{
    NuboContext context;
    ASSERT_EQ(context.discover(NUBO_SCOPE_ALL, 0), 0);
    EXPECT_FALSE(context.sessionOpen());
    ASSERT_EQ(context.controllers().size(), 12u);
    std::vector<std::string> rows;
    for (const s_NuboController* c : context.controllers()) {
        EXPECT_STREQ(c->manufacturer, "XXX");
        EXPECT_STREQ(c->plant, "13");
        EXPECT_STREQ(c->selected, "N");
        // Joining the fields to one text lets a whole row be compared at once. The index counts
        // from 1, so rows[7] begins with 8.
        rows.push_back(std::to_string(c->index) + " " + c->type + " " + c->model + " " + c->serial + " " + c->isNew +
                       " " + c->state);
    }
    EXPECT_EQ(rows.front(), "1 6604 511 28824 Y N");
    EXPECT_EQ(rows[7], "8 6617 9A2 15663 y N");
    EXPECT_EQ(rows.back(), "12 6650 A01 18321 N Y");
    // A second discovery replaces them.
    ASSERT_EQ(context.discover(NUBO_SCOPE_NEW, 0), 0);
    // Still 12 and not 24: the second discovery does not append to the first.
    EXPECT_EQ(context.controllers().size(), 12u);
}

TEST_F(NuboStandalone, SampleProposalsTakeTheSerialsFirstDigitAndRangesFindTheirUnitsOnlyUnderItsNumbers)
{
    NuboContext context;
    ASSERT_EQ(context.discover(NUBO_SCOPE_ALL, 0), 0);
    const struct {
        const char* serial;
        unsigned firstCu;
        int firstSwitch;
        unsigned firstDevice;
        // The sample ranges name the control units of the 4000s whatever the serial, as devices[7]
        // with its 0x4040 shows. Only a serial that starts with 4 has control units of those
        // numbers.
        bool rangesFindUnits;
    } cases[] = {
        {"43560", 0x4010, 0x47, 0x4200, true},
        {"28824", 0x2010, 0x27, 0x2200, false},
        {"98765", 0x9010, 0x97, 0x9200, false},
    };
    for (const auto& c : cases) {
        s_NuboController* controller = bySerial(context, c.serial);
        ASSERT_NE(controller, nullptr);
        ASSERT_EQ(context.proposeController(controller, false), 0);
        const std::vector<s_NuboCu*>& cus = context.cus(controller);
        ASSERT_EQ(cus.size(), 5u);
        EXPECT_EQ(cus[0]->number, c.firstCu) << c.serial;
        // The first four numbers are 0x10 apart, so for 43560 the fourth is 0x4010 + 0x30 =
        // 0x4040. The fifth does not depend on the serial.
        EXPECT_EQ(cus[3]->number, c.firstCu + 0x30) << c.serial;
        EXPECT_EQ(cus[4]->number, 0xABCDu);
        EXPECT_STREQ(cus[4]->type, "1234567890123");
        EXPECT_STREQ(cus[4]->description, "12345678901234567890123456789012");
        EXPECT_STREQ(cus[1]->deviceCount, "96");
        EXPECT_STREQ(cus[0]->lparAccess, "XXXGROUP");
        EXPECT_EQ(cus[2]->controller, controller);
        const std::vector<s_NuboPort*>& ports = context.ports(controller);
        ASSERT_EQ(ports.size(), 10u);
        EXPECT_EQ(ports[0]->switchAddress, c.firstSwitch);
        EXPECT_EQ(ports[4]->port, 0xCA);
        // The second five ports are on a switch five addresses further, for 43560 0x47 + 5 = 0x4C.
        EXPECT_EQ(ports[5]->switchAddress, c.firstSwitch + 5);
        EXPECT_EQ(ports[9]->port, 0xAF);

        ASSERT_EQ(context.proposeDevices(controller), 0);
        const std::vector<s_NuboDevice*>& devices = context.devices(controller);
        ASSERT_EQ(devices.size(), 8u);
        EXPECT_EQ(devices[0]->number, c.firstDevice);
        EXPECT_EQ(devices[0]->count, 64u);
        // The description leaves out the digit taken from the serial, so it is the same for all
        // three controllers.
        EXPECT_STREQ(devices[0]->description, "desc 0200,64");
        EXPECT_EQ(devices[7]->cuNumber, 0x4040u);
        EXPECT_EQ(devices[7]->unitAddress, 0x10u);
        EXPECT_STREQ(devices[5]->osAccess, "XXGROUP");
        EXPECT_STREQ(devices[5]->subchannelSet, "0");
        for (const s_NuboDevice* d : devices) {
            // A range without its control unit is still listed, with a null cu, so code that goes
            // through the devices must allow for that.
            EXPECT_EQ(d->cu != nullptr, c.rangesFindUnits) << c.serial;
        }
        if (c.rangesFindUnits) {
            EXPECT_EQ(devices[2]->cu, cus[1]);
        }
    }
}

TEST_F(NuboStandalone, ChangesToTheSampleRecordsAreTakenAsTheyAreAskedFor)
{
    NuboContext context;
    ASSERT_EQ(context.discover(NUBO_SCOPE_ALL, 0), 0);
    s_NuboController* c = context.controllers()[1];
    ASSERT_EQ(context.proposeController(c, false), 0);
    ASSERT_EQ(context.proposeDevices(c), 0);
    s_NuboCu* cu = context.cus(c)[0];
    // One call changes one item. The number, the group and the description each have their own
    // argument, and those that the item does not use are passed as 0 or empty.
    EXPECT_EQ(context.editCu(NUBO_EDIT_CUNUMBER, cu, 0x4711, "", ""), 0);
    EXPECT_EQ(context.editCu(NUBO_EDIT_LPGROUP, cu, 0, "LPGROUP9", ""), 0);
    EXPECT_EQ(context.editCu(NUBO_EDIT_DESCRIPTION, cu, 0, "", "a description longer than its field of 32"), 0);
    EXPECT_EQ(cu->number, 0x4711u);
    EXPECT_STREQ(cu->lparAccess, "LPGROUP9");
    // Cut after 32 characters without an error; the edit still returns 0.
    EXPECT_STREQ(cu->description, "a description longer than its fi");
    s_NuboDevice* d = context.devices(c)[0];
    EXPECT_EQ(context.editDevice(NUBO_EDIT_COUNT, d, 8, "", ""), 0);
    EXPECT_EQ(context.editDevice(NUBO_EDIT_OSGROUP, d, 0, "OSGROUP1", ""), 0);
    EXPECT_EQ(context.editDevice(NUBO_EDIT_DESCRIPTION, d, 0, "", "eight"), 0);
    EXPECT_EQ(d->count, 8u);
    EXPECT_STREQ(d->osAccess, "OSGROUP1");
    EXPECT_STREQ(d->description, "eight");
    // An item that editCu does not know is refused with -1.
    EXPECT_EQ(context.editCu(7, cu, 0, "", ""), -1);
}

} // namespace
} // namespace nubosampletest
