// Create I/O Devices for an image control unit of a serial CTC connection,
// standalone with the fake host at the call seam: the filter fixed on
// "Other", the type preset from the unit, the devices made in one unit and
// handed to the device-to-processor dialog.
#include <gtest/gtest.h>

#include <plat/msgbox.h>

#include <string>
#include <vector>

#include "main/ctrl/devdialogs.h"
#include "objs/vla.h"
#include "serialctc_fixture.h"
#include "support/imt_text.h"

namespace maintest {
namespace {

class DevCtcTest : public SerialCtcTest {
protected:
    void SetUp() override
    {
        SerialCtcTest::SetUp();
        unit = imageUnit(model.ctc, model.p2Parts[0], 0x4000, 0x0A00, 2);
    }
    tagHCU* unit = nullptr;
};

TEST_F(DevCtcTest, TheImageUnitsDevicesComeOfItsTypeAndGoToTheDeviceProcessorDialog)
{
    ready();
    ASSERT_NE(unit, nullptr);
    user.answerDialog(DEVCRE_CREATE_DEVICES_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(DEVCRE_IDC_LABEL), "");
        EXPECT_EQ(d.text(DEVCRE_IDC_FILTER), "Other");
        EXPECT_FALSE(d.enabled(DEVCRE_IDC_FILTER));
        EXPECT_EQ(d.text(DEVCRE_IDC_TYPE), "SCTC") << "as the unit's lowest device";
        put(d, DEVCRE_IDC_NUMBER, "0A02");
        put(d, DEVCRE_IDC_COUNT, "2");
        d.ok();
    });
    // The device-to-processor dialog comes next; standalone it says why it
    // cannot open.
    user.answerBox(IDOK, box("QAV0212E Operation not allowed in Standalone Mode."));
    ASSERT_EQ(devcre_createCtcDevices(window(), connection, unit), 1);
    EXPECT_EQ(vla_size(unit->vlaHDevs), 4);
    EXPECT_NE(hiHDev_find(0x0A03u << 16), nullptr);
    EXPECT_EQ(undoItem("creation of Devices"), undoText());
}

// The host's answer is outside input: more devices than asked stand as
// made, the user is told and the device-to-processor dialog is skipped.
TEST_F(DevCtcTest, AHostThatMakesMoreDevicesThanAskedIsToldOfAndTheRunGoesOn)
{
    ready();
    fake.imageHCusInModel = [this](const kwbtest::FakeHost::ImageHCuRequest& request, OCL* cus, OCL* devices) {
        kwbtest::FakeHost::ImageHCuRequest more = request;
        more.images[0].lDevCount += 1;
        return model.host.defineImageHCus(more, cus, devices);
    };
    user.answerDialog(DEVCRE_CREATE_DEVICES_DIALOG, [&](kwbtest::Dialog& d) {
        put(d, DEVCRE_IDC_NUMBER, "0A02");
        put(d, DEVCRE_IDC_COUNT, "2");
        d.ok();
    });
    user.answerBox(IDOK, box("The host created 3 devices where 2 were asked for."));
    ASSERT_EQ(devcre_createCtcDevices(window(), connection, unit), 1);
    EXPECT_EQ(vla_size(unit->vlaHDevs), 5) << "what the host made stands";
    EXPECT_EQ(undoItem("creation of Devices"), undoText());
    EXPECT_NE(kwbtest::imtText().find("CREATE_IO_DEVICES: The host created 3 devices where 2 were asked for."),
              std::string::npos);
}

} // namespace
} // namespace maintest
