// The table test every host-object family's loading passes: each row's
// record loaded makes one object holding what the row expects; the same
// record again, with every field the object does not keep changed, leaves
// that one object without a byte of it different; a record whose partner
// or owner the model lacks is refused and makes nothing.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "hi/hobj.h"
#include "hi/lhreply.h"
#include "hi/rhcalls.h"
#include "objs/objlayout.h"

namespace hitest {

struct FamilyRow {
    const char* name;
    OBJTYPEID type;
    int32_t lhType;
    std::function<std::vector<uint8_t>()> record;
    std::function<void(const tagHOBJ*)> expectLoaded;
    std::vector<std::function<void(void*)>> notKept;
    // Null for the families that hang on nothing.
    std::function<void(void*)> missingPartner;
};

template <typename T> std::vector<uint8_t> recordBytes(const T& record)
{
    const auto* p = reinterpret_cast<const uint8_t*>(&record);
    return {p, p + sizeof record};
}

// The one object of the type, or null.
inline tagHOBJ* onlyObjectOf(OBJTYPEID type)
{
    OCL all = ocl_new(4);
    const int32_t n = HObj_allSet(type, &all);
    tagHOBJ* only = n == 1 ? reinterpret_cast<tagHOBJ*>(ocl_at(all, 0)) : nullptr;
    ocl_del(all);
    EXPECT_LE(n, 1);
    return only;
}

inline void expectFamilyRows(const std::vector<FamilyRow>& rows)
{
    for (const FamilyRow& c : rows) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> record = c.record();
        ASSERT_EQ(LHOBJ_loadRecord(c.lhType, record.data()), 0);
        const tagHOBJ* loaded = onlyObjectOf(c.type);
        ASSERT_NE(loaded, nullptr);
        c.expectLoaded(loaded);
        const uint32_t size = objFixedRecordSize(c.type);
        const std::vector<uint8_t> before(reinterpret_cast<const uint8_t*>(loaded),
                                          reinterpret_cast<const uint8_t*>(loaded) + size);
        for (const auto& change : c.notKept)
            change(record.data());
        ASSERT_EQ(LHOBJ_loadRecord(c.lhType, record.data()), 0);
        EXPECT_EQ(onlyObjectOf(c.type), loaded);
        EXPECT_EQ(std::memcmp(before.data(), loaded, size), 0);
        if (c.missingPartner) {
            std::vector<uint8_t> orphan = c.record();
            c.missingPartner(orphan.data());
            EXPECT_EQ(LHOBJ_loadRecord(c.lhType, orphan.data()), RH_RC_BAD_HOST_DATA);
            EXPECT_EQ(onlyObjectOf(c.type), loaded);
        }
    }
}

} // namespace hitest
