// The device filter on the bundled sample as a device list uses it: the
// filter dialog's type criterion over the sample's devices, and the column
// dialog with the parameters of an OS configuration over its volumes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devfltr_fixture.h"
#include "hi/hopsys.h"

namespace maintest {
namespace {

using Strings = std::vector<std::string>;

class DevFilterSampleTest : public DevFilterTest {};

// Checks the type criterion from both sides: as many devices pass from the whole sample as there
// are volumes, and none of the tape drives is among them.
TEST_F(DevFilterSampleTest, ATypeOf3390PassesTheVolumesAndNoTapeDrive)
{
    const std::vector<tagHDEV*> volumes = sampleDevices("3390");
    const std::vector<tagHDEV*> tapes = sampleDevices("3490");
    ASSERT_FALSE(volumes.empty());
    ASSERT_FALSE(tapes.empty());
    DeviceFilter f = filterInUse();
    user.answerDialog(DEVFLTR_FILTER_DIALOG, [&](kwbtest::Dialog& d) {
        d.setText(DEVFLTR_IDC_TYPE, "3390");
        d.ok();
    });
    ASSERT_TRUE(devfltr_editFilter(window(), &f, nullptr));
    EXPECT_EQ(passing(f, sampleDevices(nullptr)).size(), volumes.size());
    EXPECT_TRUE(passing(f, tapes).empty());
}

TEST_F(DevFilterSampleTest, TheColumnsDialogOffersTheParametersOfTheVolumesDefinitions)
{
    const std::vector<tagHDEV*> volumes = sampleDevices("3390");
    tagHOPSYS* opsys = nullptr;
    build([&](kwbtest::HostModel& m) {
        opsys = m.opsys("OS1");
        opsys->ulType = DEVFLTR_KIND_KRQ;
        // Needs at least 16 volumes in the sample. Odd indexes get SHARED "Y" and even ones "N",
        // so 8 of the 16 definitions can match later.
        for (size_t i = 0; i < 16; ++i)
            m.devOS(volumes[i], opsys,
                    kwbtest::HostModel::attrs("3390", "", {{"SHARED", i % 2 ? "Y" : "N"}, {"OFFLINE", "N"}}));
    });
    DeviceFilter f = filterInUse(1, 0);
    user.answerDialog(DEVFLTR_COLUMNS_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.items(DEVFLTR_IDC_EXCLUDE), Strings{"SHARED"});
        EXPECT_EQ(d.items(DEVFLTR_IDC_INCLUDE), (Strings{"DYNAMIC", "OFFLINE"}));
        // The double click moves SHARED to the included columns, where it becomes the third one,
        // after DYNAMIC and OFFLINE.
        d.doubleClick(DEVFLTR_IDC_EXCLUDE, 0);
        d.ok();
    });
    ASSERT_TRUE(devfltr_editColumns(window(), opsys, &f));
    // Index 2 is therefore the SHARED column. The value is written straight into the filter, so
    // devfltr_revalidate has to run before any definition is matched.
    fill(f.columnValueText[0][2], "Y");
    size_t shared = 0;
    devfltr_revalidate(&f);
    OclTemplate<tagHDEVOS> definitions(16);
    hiHOpsys_HDevOSSet(opsys, definitions.getOclRef());
    for (const tagHDEVOS* definition : definitions.toVector())
        shared += devfltr_matchesDeviceOsConnection(&f, definition) ? 1 : 0;
    devfltr_free(&f);
    // The matches are the definitions at indexes 1, 3, 5 and so on up to 15.
    EXPECT_EQ(shared, 8u);
}

} // namespace
} // namespace maintest
