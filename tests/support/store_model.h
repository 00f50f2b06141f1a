// The model made of a stand-in UPKO's records: each family of the host
// objects converted to its LH records and loaded, processors first, so that
// every record finds what it hangs on; the records cached as well.
#pragma once

#include <gtest/gtest.h>

#include "hi/lhobj.h"
#include "hi/lhreply.h"
#include "hi/rhtrans.h"
#include "homstore.h"

namespace kwbtest {

template <typename LH>
void loadFamily(const HomUpko& upko, const char* type, int32_t lhType, void (*toLH)(const uint8_t*, LH*))
{
    const auto family = upko.families.find(type);
    if (family == upko.families.end())
        return;
    for (const auto& [key, record] : family->second) {
        LH lh{};
        toLH(record.data(), &lh);
        // Cached as a refresh leaves it, for the operations that read it.
        lh_addLHObj(&lh, static_cast<uint32_t>(lhType));
        ASSERT_EQ(LHOBJ_loadRecord(lhType, &lh), 0) << type;
    }
}

inline void loadUpkoIntoModel(const HomUpko& upko)
{
    loadFamily<LHPRI>(upko, "PRI ", LHT_PRI, rh2lh_PRI);
    loadFamily<LHCSSI>(upko, "CSSI", LHT_CSS, rh2lh_CSSI);
    loadFamily<LHPAI>(upko, "PAI ", LHT_PAI, rh2lh_PAI);
    loadFamily<LHCPI>(upko, "CPI ", LHT_CPI, rh2lh_CPI);
    loadFamily<LHCHI>(upko, "CHI ", LHT_CHI, rh2lh_CHI);
    loadFamily<LHCUI>(upko, "CUI ", LHT_CUI, rh2lh_CUI);
    loadFamily<LHCOI>(upko, "COI ", LHT_COI, rh2lh_COI);
    loadFamily<LHCAI>(upko, "CAI ", LHT_CAI, rh2lh_CAI);
}

} // namespace kwbtest
