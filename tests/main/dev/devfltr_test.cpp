// The device filter's matching of host devices and device-to-OS
// definitions, its revalidation before a pass and the patterns it frees
// after one.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "devfltr_fixture.h"
#include "di/hchpidattr.h"
#include "di/hiterat.h"

namespace maintest {
namespace {

class DevFilterMatchTest : public DevFilterTest {
protected:
    void SetUp() override
    {
        DevFilterTest::SetUp();
        build([&](kwbtest::HostModel& m) {
            plain = device(m, 0x7001, "6639", "", 1, "ABCDEF", "SER1");
            modelA = device(m, 0x7002, "6639", "A", 7, "XYZ", "SER2");
            single = device(m, 0x7003, "3390", "", 2, "", "");
            twoCus = device(m, 0x7004, "3390", "", 1, "POOL", "SER4");
            HObjs_link(m.cu(0x0A10), plain);
            HObjs_link(m.cu(0x0B00), single);
            HObjs_link(m.cu(0x0C00), twoCus);
            HObjs_link(m.cu(0x0AFF), twoCus);
            m.devProc(twoCus, processor("PROCA"), 0);
            opsys = m.opsys("OS1");
            opsys->ulType = DEVFLTR_KIND_KRQ;
            defined =
                m.devOS(twoCus, opsys, kwbtest::HostModel::attrs("3390", "", {{"DYNAMIC", "Y"}, {"OFFLINE", "N"}}));
            lacking = m.devOS(plain, opsys, kwbtest::HostModel::attrs("6639", "", {{"OFFLINE", "Y"}}));
        });
        devices = {plain, modelA, single, twoCus};
    }
    static tagHDEV* device(kwbtest::HostModel& m, uint32_t number, const char* type, const char* model,
                           uint32_t deviceClass, const char* description, const char* serial)
    {
        tagHDEV* d = m.dev(number << 16, type);
        fill(d->szDevModel, model);
        d->ulCategoryGroup = deviceClass;
        fill(d->szLocation, description);
        fill(d->szSerial, serial);
        return d;
    }

    tagHDEV* plain = nullptr;
    tagHDEV* modelA = nullptr;
    tagHDEV* single = nullptr;
    tagHDEV* twoCus = nullptr;
    tagHOPSYS* opsys = nullptr;
    tagHDEVOS* defined = nullptr;
    tagHDEVOS* lacking = nullptr;
    std::vector<tagHDEV*> devices;
};

TEST_F(DevFilterMatchTest, EachCriterionPassesTheDevicesItNames)
{
    struct Case {
        const char* what;
        std::function<void(DeviceFilter&)> set;
        std::vector<int> passes; // indexes into devices
    };
    const std::vector<Case> cases = {
        {"not in use, whatever it holds",
         [&](DeviceFilter& f) {
             fill(f.typeText, "NONE");
             f.deviceClass = 99;
             f.cuFilter = 1;
             f.inUse = 0;
         },
         {0, 1, 2, 3}},
        {"in use with no criterion", [](DeviceFilter&) {}, {0, 1, 2, 3}},
        {"type 6639* with and without model", [](DeviceFilter& f) { fill(f.typeText, "6639*"); }, {0, 1}},
        {"type 6639 whole", [](DeviceFilter& f) { fill(f.typeText, "6639"); }, {0}},
        {"type 6639-A", [](DeviceFilter& f) { fill(f.typeText, "6639-a"); }, {1}},
        {"description without case", [](DeviceFilter& f) { fill(f.descriptionText, "abc*"); }, {0}},
        {"serial", [](DeviceFilter& f) { fill(f.serialText, "SER?"); }, {}},
        {"serial pattern", [](DeviceFilter& f) { fill(f.serialText, "*4"); }, {3}},
        {"class 7 only", [](DeviceFilter& f) { f.deviceClass = 7; }, {1}},
        {"connected to any control unit",
         [](DeviceFilter& f) {
             f.cuFilter = 1;
             f.cuConnected = 1;
         },
         {0, 2, 3}},
        {"connected to 0A* in the second field",
         [](DeviceFilter& f) {
             f.cuFilter = f.cuConnected = f.specificCus = 1;
             fill(f.cuText[1], "0A*");
         },
         {0, 3}},
        {"connected to 0B00 or 0C00",
         [](DeviceFilter& f) {
             f.cuFilter = f.cuConnected = f.specificCus = 1;
             fill(f.cuText[0], "0B00");
             fill(f.cuText[3], "0C00");
         },
         {2, 3}},
        {"not connected", [](DeviceFilter& f) { f.cuFilter = 1; }, {1}},
        {"defined to an OS configuration",
         [](DeviceFilter& f) { f.osDefinitionMode = f.osDefinitionFilter = f.osDefined = 1; },
         {0, 3}},
        {"defined to none", [](DeviceFilter& f) { f.osDefinitionMode = f.osDefinitionFilter = 1; }, {1, 2}},
        {"the OS criterion without its mode",
         [](DeviceFilter& f) { f.osDefinitionFilter = f.osDefined = 1; },
         {0, 1, 2, 3}},
        {"processor PROCA through its channel subsystem 0",
         [&](DeviceFilter& f) {
             f.processor = processor("PROCA");
             fill(f.processorName, "PROCA");
         },
         {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DeviceFilter f = filterInUse();
        c.set(f);
        std::vector<const tagHDEV*> expected;
        for (int i : c.passes)
            expected.push_back(devices[static_cast<size_t>(i)]);
        EXPECT_EQ(passing(f, devices), expected);
    }
}

TEST_F(DevFilterMatchTest, APartitionCriterionPassesTheDevicesThePartitionReaches)
{
    const std::vector<tagHDEV*> all = sampleDevices(nullptr);
    DeviceFilter f = filterInUse();
    f.partition = partition("PROCB", "PRODC");
    fill(f.processorName, "PROCB");
    fill(f.partitionName, "PRODC");
    const std::vector<const tagHDEV*> passed = passing(f, all);
    size_t reached = 0;
    for (const tagHDEV* d : all)
        reached += HPart_hasAccessToHDev(partition("PROCB", "PRODC"), d) ? 1 : 0;
    EXPECT_GT(passed.size(), 0u);
    EXPECT_LT(passed.size(), all.size()) << "PRODC reaches some of the sample's devices only";
    EXPECT_EQ(passed.size(), reached);
}

TEST_F(DevFilterMatchTest, ADefinitionPassesItsDeviceAndItsColumnCriteria)
{
    DeviceFilter f = filterInUse();
    fill(f.typeText, "3390");
    devfltr_revalidate(&f);
    EXPECT_TRUE(devfltr_matchesDeviceOsConnection(&f, defined)) << "without parameterMode, the device test only";
    EXPECT_FALSE(devfltr_matchesDeviceOsConnection(&f, lacking));
    devfltr_free(&f);

    struct Case {
        const char* what;
        const char* column;
        const char* value;
        bool defined;
        bool lacking;
    };
    const Case cases[] = {
        {"no value criterion", "DYNAMIC", "", true, true},
        {"the value matches without case", "DYNAMIC", "y", true, false},
        {"another value", "OFFLINE", "Y", false, true},
        {"a lone * on a parameter the definition lacks", "DYNAMIC", "*", true, false},
        {"column names compare with case", "dynamic", "*", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DeviceFilter p = filterInUse(1, 0);
        fill(p.columnName[0][0], c.column);
        fill(p.columnValueText[0][0], c.value);
        devfltr_revalidate(&p);
        EXPECT_EQ(devfltr_matchesDeviceOsConnection(&p, defined), c.defined);
        EXPECT_EQ(devfltr_matchesDeviceOsConnection(&p, lacking), c.lacking);
        devfltr_free(&p);
    }
    DeviceFilter off = filterInUse(1, 0);
    fill(off.columnValueText[0][1], "NOTHING");
    off.inUse = 0;
    EXPECT_TRUE(devfltr_matchesDeviceOsConnection(&off, lacking)) << "not in use";
}

TEST_F(DevFilterMatchTest, RevalidationTakesTheProcessorAndPartitionUpAgainByName)
{
    build([&](kwbtest::HostModel& m) { m.proc("PROCX"); });
    int stale = 0;
    auto* gone = reinterpret_cast<tagHPROC*>(&stale);

    DeviceFilter f = filterInUse();
    f.processor = gone;
    fill(f.processorName, "PROCA");
    devfltr_revalidate(&f);
    EXPECT_EQ(f.processor, processor("PROCA")) << "the record of the same id in the current view";

    for (const char* id : {"PROCZ", "PROCX"}) {
        SCOPED_TRACE(id);
        f.processor = gone;
        fill(f.processorName, id);
        devfltr_revalidate(&f);
        EXPECT_EQ(f.processor, nullptr) << "deleted, or outside its machine's current view";
        EXPECT_STREQ(f.processorName, "");
    }

    DeviceFilter p = filterInUse();
    p.partition = reinterpret_cast<tagHPART*>(&stale);
    p.processor = gone;
    fill(p.processorName, "PROCA");
    fill(p.partitionName, "TESTA");
    devfltr_revalidate(&p);
    EXPECT_EQ(p.partition, partition("PROCA", "TESTA"));
    EXPECT_EQ(p.processor, nullptr) << "a partition criterion keeps only its processor's name";
    EXPECT_STREQ(p.processorName, "PROCA");

    fill(p.partitionName, "GONE");
    devfltr_revalidate(&p);
    EXPECT_EQ(p.partition, nullptr);
    EXPECT_STREQ(p.partitionName, "");
    EXPECT_STREQ(p.processorName, "");

    DeviceFilter unused = filterInUse();
    unused.inUse = 0;
    unused.processor = gone;
    fill(unused.processorName, "PROCZ");
    devfltr_revalidate(&unused);
    EXPECT_EQ(unused.processor, gone) << "a filter not in use is left alone";
}

TEST_F(DevFilterMatchTest, FreeingKeepsTheTextsAndTheNextPassMatchesTheSame)
{
    DeviceFilter f = filterInUse(1, 0);
    fill(f.typeText, "6639*");
    fill(f.serialText, "SER*");
    fill(f.descriptionText, "*");
    f.cuFilter = f.cuConnected = f.specificCus = 1;
    fill(f.cuText[0], "0A*");
    fill(f.cuText[2], "*");
    fill(f.columnValueText[1][1], "Y*");
    const std::vector<const tagHDEV*> first = passing(f, devices);
    EXPECT_EQ(first, std::vector<const tagHDEV*>{plain});
    const PATTERN zero{};
    for (const PATTERN* p : {&f.typePattern, &f.serialPattern, &f.descriptionPattern, &f.cuPattern[0], &f.cuPattern[2],
                             &f.columnValuePattern[1][1]})
        EXPECT_EQ(std::memcmp(p, &zero, sizeof zero), 0);
    EXPECT_STREQ(f.typeText, "6639*");
    EXPECT_STREQ(f.cuText[0], "0A*");
    EXPECT_STREQ(f.columnValueText[1][1], "Y*");
    EXPECT_EQ(passing(f, devices), first);
}

TEST_F(DevFilterMatchTest, TheViewReadsTheColumnsOfTheConfigurationsKind)
{
    DeviceFilter f = filterInUse(1, 0);
    EXPECT_EQ(devfltr_getValue(&f), 1);
    ASSERT_EQ(devview_getColumnCount(&f, opsys), 2);
    EXPECT_STREQ(devview_getColumnName(&f, opsys, 0), "DYNAMIC");
    EXPECT_STREQ(devview_getColumnName(&f, opsys, 1), "OFFLINE");
    opsys->ulType = DEVFLTR_KIND_HOLLO;
    EXPECT_STREQ(devview_getColumnName(&f, opsys, 0), "OFFLINE");
    EXPECT_STREQ(devview_getColumnName(&f, opsys, 1), "UIRATE");
    opsys->ulType = DEVFLTR_KIND_KRQ;
}

} // namespace
} // namespace maintest
