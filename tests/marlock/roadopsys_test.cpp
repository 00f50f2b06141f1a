// The OS configurations of the road's UPKO as kwbupko writes them: OSROAD
// of type KRQ with EDTs 00 and 01, their esoteric groups with the devices
// they hold, the sample's DASD devices defined to it; HOLROAD of type Hollo
// without EDTs, with the tape devices defined.
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "hi/lhrec.h"
#include "hi/rhtrans.h"
#include "homstore.h"
#include "objs/lebytes.h"
#include "resync_program.h"

namespace roadopsys {
namespace {

constexpr char ROAD_UPKO[] = "ROAD.UPKO01";
// The devices of a group behind its host fields: a count, then the ids.
constexpr uint32_t EGI_DEVICE_COUNT = 44;

class RoadUpkoOpsys : public marlocktest::ResyncProgramTest {
protected:
    HomUpko& written()
    {
        const std::string command = std::string(KWB_UPKO) + " " + storeFile();
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        std::string error;
        EXPECT_TRUE(store_.load(storeFile(), error)) << error;
        HomUpko* upko = store_.find(ROAD_UPKO);
        EXPECT_NE(upko, nullptr);
        return upko != nullptr ? *upko : empty_;
    }
    HomStore store_;
    HomUpko empty_;
};

TEST_F(RoadUpkoOpsys, WritesAKrqAndAHolloConfigurationWithTheirEdtsGroupsAndDevices)
{
    HomUpko& upko = written();
    std::map<std::string, int32_t> types;
    for (const auto& [key, r] : upko.families["OSI "]) {
        LHOSI osi{};
        rh2lh_OSI(r.data(), &osi);
        types[osi.szId] = osi.ulType;
    }
    EXPECT_EQ(types, (std::map<std::string, int32_t>{{"HOLROAD", 2}, {"OSROAD", 1}}));
    std::set<std::string> edts;
    for (const auto& [key, r] : upko.families["EDI "]) {
        LHEDI edi{};
        rh2lh_EDI(r.data(), &edi);
        edts.insert(std::string(edi.szOpsysId) + "." + edi.szId);
    }
    EXPECT_EQ(edts, (std::set<std::string>{"OSROAD.00", "OSROAD.01"}));
    std::map<std::string, uint32_t> groups;
    for (const auto& [key, r] : upko.families["EGI "]) {
        LHEGI egi{};
        rh2lh_EGI(r.data(), &egi);
        ASSERT_GE(r.size(), EGI_DEVICE_COUNT + 4u);
        groups[std::string(egi.szEDTId) + "." + egi.szName] = le_get32(r.data() + EGI_DEVICE_COUNT);
    }
    std::map<std::string, std::set<std::string>> definedTypes;
    std::map<std::string, size_t> defined;
    for (const auto& [key, r] : upko.families["ODI "]) {
        LHODI odi{};
        rh2lh_ODI(r.data(), &odi);
        definedTypes[odi.szOpsysId].insert(odi.szDevUnit);
        ++defined[odi.szOpsysId];
    }
    EXPECT_EQ(definedTypes,
              (std::map<std::string, std::set<std::string>>{{"HOLROAD", {"3490"}}, {"OSROAD", {"3390"}}}));
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups["01.SYSALLDA"], 0u);
    EXPECT_EQ(groups["00.TAPE"], defined["HOLROAD"]) << "the tape devices";
    EXPECT_GT(groups["00.SYSDA"], 0u);
    EXPECT_LT(groups["00.SYSDA"], defined["OSROAD"]) << "only DASD01's of the DASD devices";
}

} // namespace
} // namespace roadopsys
