// Empty pools with the base library started and internal failures thrown;
// records made in the pools with zeroed bodies.
#pragma once

#include <cstring>

#include "objs/op.h"
#include "objs/records.h"
#include "support/objs_start.h"
#include "support/pools_fixture.h"

namespace liststest {

class RecordTypeTest : public kwbtest::PoolsTest {
protected:
    void SetUp() override
    {
        kwbtest::startObjs();
        PoolsTest::SetUp();
    }

    template <class T> static T* make(OBJTYPEID type)
    {
        tagHEADER* header = op_allocObject(op_getPoolHdr(type));
        std::memset(reinterpret_cast<char*>(header) + sizeof(tagHEADER), 0, sizeof(T) - sizeof(tagHEADER));
        header->type = type;
        return record_as<T>(header);
    }
};

} // namespace liststest
