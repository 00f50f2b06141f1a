// Collects a kind's objects into a vector, as a list would collect them.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "main/recordtype.h"
#include "recordtype_fixture.h"

namespace liststest {

class RecordCollectTest : public RecordTypeTest {
protected:
    // Takes over the list: the pointers are copied out and the list is deleted, so the caller must
    // not use it afterwards.
    static std::vector<const void*> objectsOf(OCL list)
    {
        std::vector<const void*> objects;
        for (int32_t i = 0; i < ocl_size(list); ++i)
            objects.push_back(reinterpret_cast<const void*>(ocl_at(list, i)));
        ocl_del(list);
        return objects;
    }
    std::vector<const void*> collect(const char* type)
    {
        OCL list = ocl_new(0);
        // The list is passed by address, and the number returned has to agree with the size of the
        // list itself.
        int32_t size = RecordType::find(type)->collectObjects(&list);
        EXPECT_EQ(size, ocl_size(list));
        return objectsOf(list);
    }
    std::vector<const void*> collectUserFields()
    {
        OCL list = ocl_new(0);
        RecordType::collectUserFieldObjects(&list);
        return objectsOf(list);
    }
};

} // namespace liststest
