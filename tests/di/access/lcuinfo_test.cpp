// Logical control units: CUs joined by shared devices form one group
// whichever of them it is built from; CTC, coupling-facility and director
// CUs start none; the SSID, device, CU and naming texts; the CU interfaces
// of the group's segments by controller; the list built once and again
// after it was deleted.
#include "di/lcuinfo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "di/dircup.h"
#include "di/find.h"
#include "di/join.h"
#include "hi/hilink.h"
#include "hswitch_fixture.h"

namespace {

// Tests link control units and devices in the model inherited from SwitchModel and read the
// grouping from an LCUInfo started at one CU or from the shared LCUInfoList. A group reaches
// further CUs through the devices they have in common. The list is one instance, built at the
// first getInstance and not updated afterwards, so a test completes its model before it asks for
// the list. TearDown deletes the instance, since the next test has a model of its own.
class LogicalControlUnits : public kwbtest::SwitchModel {
protected:
    void SetUp() override
    {
        SwitchModel::SetUp();
        // The route model's own CU starts no group of these tests' lists.
        cu->eCFFlag = 'Y';
    }
    void TearDown() override
    {
        LCUInfoList::deleteInstance();
        SwitchModel::TearDown();
    }
    // An ssid of -1, the default, stands for a CU whose SSID is not known.
    tagHCU* hcu(uint32_t number, const char* unit = "3990", const char* model = "", int32_t ssid = -1)
    {
        tagHCU* made = host.cu(number, unit);
        std::strcpy(made->szCuModel, model);
        made->lSSID = ssid;
        return made;
    }
    // Devices from `first` on, each attached to every CU given.
    std::vector<tagHDEV*> devices(uint32_t first, uint32_t count, const char* unit, const char* model,
                                  std::initializer_list<tagHCU*> cus)
    {
        std::vector<tagHDEV*> made;
        for (uint32_t n = 0; n < count; ++n) {
            // The device number sits in the upper half of the id: number 0x1000 becomes
            // 0x10000000.
            tagHDEV* hdev = host.dev((first + n) << 16, unit);
            std::strcpy(hdev->szDevModel, model);
            // Linking one device to several CUs is what joins those CUs into a group.
            for (tagHCU* owner : cus)
                EXPECT_EQ(HObjs_link(owner, hdev), 0);
            made.push_back(hdev);
        }
        return made;
    }
};

TEST_F(LogicalControlUnits, CUsSharingADeviceFormOneGroupWhicheverItIsBuiltFrom)
{
    tagHCU* high = hcu(0x0200);
    tagHCU* low = hcu(0x0100);
    tagHCU* alone = hcu(0x0300);
    devices(0x1000, 1, "3390", "", {high, low});
    devices(0x1001, 1, "3390", "", {low});
    devices(0x2000, 1, "3390", "", {alone});
    for (const tagHCU* start : {high, low}) {
        const LCUInfo group(start);
        EXPECT_EQ(group.getCus(), (std::vector<tagHCU*>{low, high})) << "by number";
        // Device 1000 hangs on both CUs but counts once; 1001, on the low CU alone, makes two.
        EXPECT_EQ(group.getDeviceCount(), 2);
    }
    const LCUInfoList& list = LCUInfoList::getInstance();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list.find(high), list.at(0)) << "started by the first CU in record order";
    EXPECT_EQ(list.find(low), list.at(0));
    EXPECT_EQ(list.find(alone), list.at(1));
    EXPECT_EQ(&LCUInfoList::getInstance(), &list) << "built once";
}

// CTC and coupling-facility CUs and the director's own CU start no group;
// reached through a shared device they belong to the group that reaches
// them.
TEST_F(LogicalControlUnits, CTCCouplingAndDirectorCUsSharingNoDeviceAreInNoGroup)
{
    tagHCU* ctc = hcu(0x0400, "SCTC");
    tagHCU* fctc = hcu(0x0410, "FCTC");
    tagHCU* cf = hcu(0x0500, "CFP");
    cf->eCFFlag = 'Y';
    tagDIR* dir = director(0x1A, {0x04, 0xFE}, kCupType);
    kwbtest::loadSwitchTypes({{kCupType, "", 0xFE}});
    tagHCU* cup = hcu(0x0600, "9032");
    // The CU becomes the director's own by being linked to port FE, the port loaded for the type,
    // before dir_reevaluateCUP runs.
    EXPECT_EQ(HObjs_link(socketOf(dir, 0xFE)->lpHPort, cup), 0);
    devices(0x6000, 1, "9032", "", {cup});
    dir_reevaluateCUP(dir);
    // Shows that the CUP evaluation placed the CU, so its absence from the list below is not due
    // to an unplaced CU.
    ASSERT_NE(HCu_findController(cup), nullptr);
    // Same type as the CTC above that is in no group; CU 0800 starts this group and device 7000
    // brings the CTC in.
    tagHCU* sharedCtc = hcu(0x0700, "SCTC");
    tagHCU* plain = hcu(0x0800);
    devices(0x7000, 1, "SCTC", "", {sharedCtc, plain});

    const LCUInfoList& list = LCUInfoList::getInstance();
    for (const tagHCU* none : {ctc, fctc, cf, cup})
        EXPECT_EQ(list.find(none), nullptr) << none->ulCuNumber;
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list.find(sharedCtc), list.at(0));
    EXPECT_EQ(list.find(plain), list.at(0));
}

TEST_F(LogicalControlUnits, TheSSIDIsTheFirstKnownOneAndAStarMarksDisagreement)
{
    struct Case {
        std::vector<int32_t> ssids;
        uint32_t ssid;
        bool ambiguous;
        const char* text;
    };
    // Unknown SSIDs are skipped and are no disagreement: -1, 1234, 1235 gives 1234, and the star
    // comes from 1235. With none known the result is -1 read as unsigned, 0xFFFFFFFF, and the text
    // is empty.
    const Case cases[] = {
        {{0x1234, -1, 0x1234}, 0x1234, false, "1234"},
        {{-1, 0x1234, 0x1235}, 0x1234, true, "*1234"},
        {{-1, -1}, 0xFFFFFFFF, false, ""},
        {{0x00AB}, 0x00AB, false, "00AB"},
    };
    // Runs on through the cases. The first two use up 0100 to 0105, so the third has its shared
    // device at 0106, the number expected in its fallback text.
    uint32_t number = 0x0100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<tagHCU*> cus;
        tagHDEV* shared = host.dev(number << 16);
        for (int32_t ssid : c.ssids) {
            cus.push_back(hcu(number++, "3990", "", ssid));
            EXPECT_EQ(HObjs_link(cus.back(), shared), 0);
        }
        const LCUInfo group(cus.front());
        ASSERT_EQ(group.getCus().size(), c.ssids.size());
        // Starts as the opposite of the expected value, so the check fails unless getSSID writes
        // it.
        bool ambiguous = !c.ambiguous;
        EXPECT_EQ(group.getSSID(ambiguous), c.ssid);
        EXPECT_EQ(ambiguous, c.ambiguous);
        EXPECT_EQ(group.getSSIDText(), c.text);
        if (c.ssid != 0xFFFFFFFF)
            EXPECT_EQ(group.getText(), std::string("SSID ") + c.text);
        else
            EXPECT_EQ(group.getText(), "Device 0106 3390") << "falls back to the devices";
    }
}

TEST_F(LogicalControlUnits, DevicesAreNamedInRangesOfOneTypeText)
{
    tagHCU* first = hcu(0x0100, "6615", "800");
    tagHCU* second = hcu(0x0101, "6615", "800");
    tagHCU* third = hcu(0x0200, "6639");
    // Made before the lower-numbered devices, so the expected text shows order by number and not
    // by creation. CU 0100 is the link between 0200 and 0101, which share no device directly.
    devices(0x0140, 1, "T2", "", {first, third});
    devices(0x0100, 0x40, "T1", "", {first, second});
    const LCUInfo group(third);
    EXPECT_EQ(group.getDeviceCount(), 65);
    // A range is its first number and a decimal count. Device 0140 directly follows 013F, but its
    // other type opens a new range.
    EXPECT_EQ(group.getDeviceText(), "0100,64 T1  0140 T2");
    EXPECT_EQ(group.getText(), "Devices 0100,64 T1  0140 T2");
    EXPECT_EQ(group.getCuText(), "0100,0101 6615-800  0200 6639");
    const std::vector<tagHDEV*> hdevs = group.getHDevs();
    ASSERT_EQ(hdevs.size(), 65u);
    for (size_t i = 0; i + 1 < hdevs.size(); ++i)
        EXPECT_LT(hdevs[i]->ulDevId, hdevs[i + 1]->ulDevId);

    tagHCU* modelled = hcu(0x0300);
    devices(0x0300, 2, "3390", "9", {modelled});
    devices(0x0302, 1, "3390", "A", {modelled});
    // The model is part of the type text, so 0302 with model A does not extend the range of 0300
    // and 0301.
    EXPECT_EQ(LCUInfo(modelled).getText(), "Devices 0300,2 3390-9  0302 3390-A");
    tagHCU* oneDevice = hcu(0x0400);
    devices(0x0400, 1, "3390", "", {oneDevice});
    EXPECT_EQ(LCUInfo(oneDevice).getText(), "Device 0400 3390");
}

TEST_F(LogicalControlUnits, WithoutSSIDOrDevicesTheCUsNameTheGroup)
{
    // The group text tries the SSID first, then the devices, then the CUs; this CU has neither of
    // the first two.
    const LCUInfo one(hcu(0x0100, "6639"));
    EXPECT_EQ(one.getDeviceText(), "");
    EXPECT_EQ(one.getText(), "Control unit 0100 6639");
    EXPECT_TRUE(one.getHDevs().empty());

    const LCUInfo empty;
    EXPECT_EQ(empty.getText(), "");
    EXPECT_EQ(empty.getCuText(), "");
    EXPECT_EQ(empty.getSSIDText(), "");
    EXPECT_FALSE(empty.isDASD());
    EXPECT_TRUE(empty.getHDevs().empty());
    std::vector<tagCUINT*> cuInts(1, nullptr);
    // The result is the size of the vector after appending, not the number added: the null entry
    // already there counts as 1.
    EXPECT_EQ(empty.getCuInts(cuInts), 1);
}

TEST_F(LogicalControlUnits, TheFirstCUDecidesWhetherTheGroupIsDASD)
{
    tagHCU* dasd = hcu(0x0200);
    tagHCU* other = hcu(0x0100);
    devices(0x1000, 1, "3390", "", {dasd, other});
    dasd->eDASDFlag = 'Y';
    other->eDASDFlag = 'N';
    // The group is started from 0200, which is DASD, yet the flag of the lowest-numbered CU
    // decides.
    EXPECT_FALSE(LCUInfo(dasd).isDASD()) << "0100 comes first";
    other->eDASDFlag = 'Y';
    EXPECT_TRUE(LCUInfo(dasd).isDASD());
}

// The segments of the group's CUs give their interfaces controller by
// controller in order of first appearance, each controller's segments in
// its own order; a CU that placement left in no segment gives none.
TEST_F(LogicalControlUnits, TheCUInterfacesComeByControllerThenSegmentAndAreAppended)
{
    tagSUBSYSTEM* sub = subsystem("3990", 0);
    // Created ahead of the other controller but reached later, through CU 0101, so creation order
    // and order of appearance give different results.
    tagCONTROLLER* second = controller(sub, 1);
    tagCONTROLLER* first = controller(sub, 3);
    tagHCU* a = hcu(0x0100);
    tagHCU* b = hcu(0x0101);
    tagHCU* c = hcu(0x0102);
    tagHCU* d = hcu(0x0103);
    tagHCU* unplaced = hcu(0x0104);
    HCu_joinToSegment(a, segment(first, 2));
    HCu_joinToSegment(b, segment(second, 0));
    HCu_joinToSegment(c, segment(first, 0));
    // Shares segment 2 with CU 0100; the interface of that segment still appears once.
    HCu_joinToSegment(d, segment(first, 2));
    devices(0x1000, 1, "3390", "", {a, b, c, d, unplaced});

    std::vector<tagCUINT*> cuInts = {nullptr, nullptr};
    // Two entries already present plus three interfaces make 5.
    EXPECT_EQ(LCUInfo(d).getCuInts(cuInts), 5);
    EXPECT_EQ(cuInts, (std::vector<tagCUINT*>{nullptr, nullptr, cuInt(segment(first, 0)), cuInt(segment(first, 2)),
                                              cuInt(segment(second, 0))}));
}

TEST_F(LogicalControlUnits, TheListMirrorsTheModelUntilItIsDeleted)
{
    LCUInfoList::deleteInstance();
    tagHCU* before = hcu(0x0100);
    EXPECT_NE(LCUInfoList::getInstance().find(before), nullptr);
    tagHCU* after = hcu(0x0200);
    EXPECT_EQ(LCUInfoList::getInstance().find(after), nullptr) << "never updated";
    LCUInfoList::deleteInstance();
    // Deleting when no instance exists must be allowed, as TearDown does so for tests that never
    // asked for the list.
    LCUInfoList::deleteInstance();
    EXPECT_NE(LCUInfoList::getInstance().find(after), nullptr) << "built anew";
    // The route model's own CU is not counted because SetUp marked it as a coupling-facility CU.
    EXPECT_EQ(LCUInfoList::getInstance().size(), 2);
}

} // namespace
