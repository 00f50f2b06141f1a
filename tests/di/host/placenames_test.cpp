// New controllers placed in one pass on the large installation: each base's
// new names carry the lowest numbers its controllers left free, as a scan of
// every controller per name gives them, also with the cache of a refresh.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "di/ctrlname.h"
#include "di/hcuserial.h"
#include "di/stringtp.h"
#include "di/subsystp.h"
#include "objs/oclcpp.h"
#include "objs/op.h"
#include "phys_model.h"
#include "support/large_install.h"

namespace {

constexpr const char* kBases[] = {"3990", "2105", "3590"};

// The number a name "<base> #<n>" carries, or 0.
uint32_t numberOf(const std::string& name, const std::string& base)
{
    // "3990 #12" gives 12 for base 3990, while "3990 #", "3990 #012" and "3990 #1a" give 0 and so
    // count as no number at all.
    const std::string head = base + " #";
    if (name.compare(0, head.size(), head) != 0 || name.size() == head.size() || name[head.size()] == '0')
        return 0;
    const std::string digits = name.substr(head.size());
    return digits.find_first_not_of("0123456789") == std::string::npos ? static_cast<uint32_t>(std::stoul(digits)) : 0;
}

std::map<std::string, std::set<uint32_t>> numbersInUse()
{
    // A base without any numbered controller gets no entry, and at() in the test would then throw.
    std::map<std::string, std::set<uint32_t>> used;
    for (tagHEADER* record : op_recordsOf(TYPE_CONTROLLER))
        for (const char* base : kBases)
            if (const uint32_t n = numberOf(reinterpret_cast<tagCONTROLLER*>(record)->szName, base))
                used[base].insert(n);
    return used;
}

class PlaceNames : public kwbtest::PhysModelTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PlaceNames, EachBaseTakesItsLowestFreeNumbers)
{
    subsystp_createDefault();
    stringtp_createDefault();
    kwbtest::buildLargeInstallation(host, 1);
    // Gaps among the installation's own names.
    int32_t renamed = 0;
    for (tagHEADER* record : op_recordsOf(TYPE_CONTROLLER)) {
        auto* controller = reinterpret_cast<tagCONTROLLER*>(record);
        // The numbers run 2, 5, 8, 11 while the bases take turns, so 3990 holds 2, 11, 20 and so
        // on, with gaps of eight between.
        const uint32_t n = static_cast<uint32_t>(renamed) * 3 + 2;
        std::snprintf(controller->szName, sizeof controller->szName, "%s #%u", kBases[renamed % 3], n);
        ++renamed;
    }
    const auto before = numbersInUse();
    OclTemplate<tagHCU> cus(256);
    std::map<std::string, int32_t> wanted;
    for (uint32_t i = 0; i < 256; ++i) {
        tagHCU* cu = host.cu(0x20000 + i, kBases[i % 3]);
        // Each CU has a serial of its own, so each is expected to need a new controller and with
        // it a new name.
        std::snprintf(cu->szCuSerial, sizeof cu->szCuSerial, "N%05u", i);
        cus.add(cu);
        ++wanted[kBases[i % 3]];
    }
    // Started only after the renaming, so the cache cannot hold the earlier names.
    if (GetParam())
        pcu_startControllerNameCache();
    resync_placeHCus(cus.getOcl(), false, 0);
    if (GetParam())
        pcu_endControllerNameCache();
    const auto after = numbersInUse();
    for (const char* base : kBases) {
        std::set<uint32_t> expected = before.at(base);
        // Inserting a number already in use does not grow the set, so only free numbers count
        // towards the goal. For 3990 these are 1, 3 to 10, 12 and so on, until 86 have been added.
        for (uint32_t n = 1; static_cast<int32_t>(expected.size() - before.at(base).size()) < wanted[base]; ++n)
            expected.insert(n);
        EXPECT_EQ(after.at(base), expected) << base;
    }
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutTheRefreshCache, PlaceNames, ::testing::Bool());

} // namespace
