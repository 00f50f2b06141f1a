// The device lists of an OS configuration and of an esoteric group: ranges
// that expand, the selection that stands for whole ranges, the Group Edit
// rules and removal in a unit of work.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <plat/msgbox.h>

#include "hi/hilink.h"
#include "hi/hopsys.h"
#include "main/explb.h"
#include "main/opsys/osdevlst.h"
#include "moscfg_fixture.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oclcpp.h"
#include "objs/records_host.h"
#include "objs/vla.h"

namespace maintest {
namespace {

using Strings = std::vector<std::string>;

// OSROAD defines 0100-0104 and 0200 (DASD) and 0300-0301 (tape); the
// group TAPE holds 0300 and 0301.
class OsDevListTest : public MoscfgTest {
protected:
    void SetUp() override
    {
        MoscfgTest::SetUp();
        build([&](kwbtest::HostModel& m) {
            for (uint32_t n : {0x0100u, 0x0101u, 0x0102u, 0x0103u, 0x0104u, 0x0200u})
                devices.push_back(m.dev(n << 16, "3390"));
            for (uint32_t n : {0x0300u, 0x0301u})
                devices.push_back(m.dev(n << 16, "3490"));
            for (tagHDEV* device : devices)
                m.devOS(device, osroad, kwbtest::HostModel::attrs(device->szDevUnit, "", {{"OFFLINE", "N"}}));
            for (size_t i = 6; i < 8; ++i)
                EXPECT_EQ(HObjs_link(tape, devices[i]), 0);
        });
    }
    static Strings texts(kwbtest::Dialog& d) { return d.items(OSDEVLST_IDC_LIST); }
    static std::vector<std::string> numbers(const std::vector<tagHDEV*>& chosen)
    {
        Strings out;
        for (const tagHDEV* device : chosen) {
            char text[8] = {};
            std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(device->ulDevId >> 16));
            out.push_back(text);
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    // The devices the list acts on, read as the dialog reads them.
    Strings selectedNumbers(kwbtest::Dialog& d)
    {
        DeviceRangeList ranges;
        OclTemplate<tagHDEV> set(8);
        for (tagHDEV* device : devices)
            set.add(device);
        ranges.collectRanges(set, nullptr);
        return numbers(osdevlst_selectedDevices(d.item(OSDEVLST_IDC_LIST), ranges));
    }
    static int32_t definitionCount(const tagHOPSYS* opsys)
    {
        OclTemplate<tagHDEVOS> all(8);
        hiHOpsys_HDevOSSet(opsys, all.getOclRef());
        return all.size();
    }
    bool listOs(const std::function<void(kwbtest::Dialog&)>& act)
    {
        user.answerDialog(OSDEVLST_OS_DIALOG, act);
        return osdevlst_listOsDevices(window(), osroad);
    }

    std::vector<tagHDEV*> devices;
};

TEST_F(OsDevListTest, RangesExpandAndAHeadStandsForItsWholeRange)
{
    EXPECT_FALSE(listOs([&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(OSDEVLST_IDC_OPSYS), "OSROAD");
        EXPECT_EQ(texts(d), (Strings{"+\t0100,5\t3390", "\t0200\t3390", "+\t0300,2\t3490"}));
        EXPECT_FALSE(explb_hasChildren(d.item(OSDEVLST_IDC_LIST), 1)) << "a range of one device has no children";
        d.doubleClick(OSDEVLST_IDC_LIST, 0);
        ASSERT_EQ(texts(d).size(), 8u);
        EXPECT_EQ(texts(d)[1], "\t\t0100\t3390");
        d.select(OSDEVLST_IDC_LIST, 0);
        d.ctrlSelect(OSDEVLST_IDC_LIST, 2);
        EXPECT_EQ(selectedNumbers(d), (Strings{"0100", "0101", "0102", "0103", "0104"}))
            << "a head and one of its children still act on five";
        d.cancel();
    }));
}

TEST_F(OsDevListTest, GroupEditWantsTwoDevicesOfOneTypeAndModel)
{
    listOs([&](kwbtest::Dialog& d) {
        EXPECT_FALSE(d.enabled(OSDEVLST_IDC_EDIT));
        d.select(OSDEVLST_IDC_LIST, 1);
        EXPECT_TRUE(d.enabled(OSDEVLST_IDC_EDIT));
        EXPECT_FALSE(d.enabled(OSDEVLST_IDC_GROUP_EDIT)) << "a one-device range head is one device";
        d.select(OSDEVLST_IDC_LIST, 0);
        EXPECT_TRUE(d.enabled(OSDEVLST_IDC_GROUP_EDIT));
        d.ctrlSelect(OSDEVLST_IDC_LIST, 2);
        user.answerBox(IDOK, box(RingString(MSGID_ALL_DEVICES_SELECTED_FOR_GROUP)));
        d.click(OSDEVLST_IDC_GROUP_EDIT);
        EXPECT_EQ(user.pending(), 0u);
        d.cancel();
    });
}

// The host stand-in knows none of the fixture's devices: it refuses each
// disconnection, which backs the unit out and leaves the list as it was.
TEST_F(OsDevListTest, RemoveAsksAndARefusedDisconnectionChangesNothing)
{
    const char* question = "Are you sure you want to remove the selected devices from the OS configuration?";
    const std::string before = undoText();
    EXPECT_FALSE(listOs([&](kwbtest::Dialog& d) {
        d.select(OSDEVLST_IDC_LIST, 2);
        user.answerBox(IDNO, box(question));
        d.click(OSDEVLST_IDC_REMOVE);
        EXPECT_EQ(user.pending(), 0u) << "No sends nothing";
        user.answerBox(IDYES, box(question));
        answerHostMessage();
        d.click(OSDEVLST_IDC_REMOVE);
        EXPECT_EQ(texts(d), (Strings{"+\t0100,5\t3390", "\t0200\t3390", "+\t0300,2\t3490"}));
        EXPECT_EQ(d.text(IDCANCEL), "Cancel");
        d.cancel();
    }));
    EXPECT_EQ(undoText(), before);
    EXPECT_EQ(definitionCount(osroad), 8);
}

TEST_F(OsDevListTest, TheEsotericListShowsTheGroupsDevicesAndAsksBeforeRemoving)
{
    const char* question = "Are you sure you want to remove the selected devices from the esoteric?";
    user.answerDialog(OSDEVLST_ESOTERIC_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(OSDEVLST_IDC_OPSYS) + "." + d.text(OSDEVLST_IDC_EDT) + "." + d.text(OSDEVLST_IDC_ESOTERIC),
                  "OSROAD.00.TAPE");
        EXPECT_EQ(texts(d), Strings{"+\t0300,2\t3490"});
        EXPECT_FALSE(d.enabled(OSDEVLST_IDC_REMOVE));
        d.select(OSDEVLST_IDC_LIST, 0);
        EXPECT_TRUE(d.enabled(OSDEVLST_IDC_REMOVE));
        user.answerBox(IDYES, box(question));
        answerHostMessage();
        d.click(OSDEVLST_IDC_REMOVE);
        EXPECT_EQ(texts(d), Strings{"+\t0300,2\t3490"}) << "a refused disconnection keeps the group";
        d.cancel();
    });
    EXPECT_FALSE(osdevlst_listEsotericDevices(window(), tape));
    EXPECT_EQ(vla_size(tape->vlaHDevs), 2);
}

TEST_F(OsDevListTest, SaveAsTitlesGrowPastTheFixedTableInFirstUseOrder)
{
    std::vector<std::string> names;
    for (int i = 0; i < 150; ++i)
        names.push_back("P" + std::to_string(i));
    const auto attrsOf = [&](size_t first, size_t last) {
        std::vector<std::pair<const char*, const char*>> parms;
        for (size_t i = first; i < last; ++i)
            parms.emplace_back(names[i].c_str(), "Y");
        return kwbtest::HostModel::attrs("3390", "", parms);
    };
    OclTemplate<tagHDEVOS> definitions(2);
    build([&](kwbtest::HostModel& m) {
        definitions.add(m.devOS(devices[0], holroad, attrsOf(0, 100)));
        definitions.add(m.devOS(devices[1], holroad, attrsOf(90, 150)));
    });
    const std::vector<std::string> titles = osdevlst_saveTitles(definitions.getOcl());
    ASSERT_EQ(titles.size(), 158u) << "every parameter is a column";
    EXPECT_EQ(std::vector<std::string>(titles.begin(), titles.begin() + 4),
              (Strings{"DEVICE<->OS", "Device ID", "Device Type", "Control Units"}));
    EXPECT_EQ(std::vector<std::string>(titles.begin() + 8, titles.end()), names) << "each name once, as first used";
}

TEST_F(OsDevListTest, SaveAsWithNothingToWriteSaysSoAndWritesNothing)
{
    user.answerDialog(OSDEVLST_OS_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(texts(d), Strings{});
        user.answerBox(IDOK, box(RingString(MSGID_NO_DEVICE_DEFINED_FOR_SELECTED)));
        d.click(OSDEVLST_IDC_SAVE_AS);
        EXPECT_EQ(user.pending(), 0u) << "no file dialog";
        d.cancel();
    });
    EXPECT_FALSE(osdevlst_listOsDevices(window(), holroad));
}

} // namespace
} // namespace maintest
