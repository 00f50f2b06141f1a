#include "objs/oclcpp.h"

#include <gtest/gtest.h>

#include "collections_fixture.h"
#include "objs/records.h"
#include "objs/undo.h"

namespace {

class TypedLists : public kwbtest::CollectionsTest {
protected:
    static tagMACHINE* machine() { return reinterpret_cast<tagMACHINE*>(undo_saveNew(TYPE_MACHINE)); }
};

TEST_F(TypedLists, WrapperOwnsOneListThroughItsMovingHandle)
{
    tagMACHINE* a = machine();
    tagMACHINE* b = machine();
    {
        OclTemplate<tagMACHINE> list(0);
        for (int i = 0; i < 3; ++i) {
            list.add(a);
            list.add(b);
        }
        EXPECT_EQ(list.size(), 6);
        EXPECT_EQ(list.at(1), b);
        EXPECT_EQ(ocl_capacity(list.getOcl()), 33);

        list.remove(a);
        EXPECT_EQ(list.toVector(), (std::vector<tagMACHINE*>{b, b, b}));

        // A plain function that adds goes through the handle's address.
        OCL other = ocl_new(0);
        other = ocl_add(other, reinterpret_cast<intptr_t>(a));
        ocl_addOcl(list.getOclRef(), other);
        ocl_del(other);
        std::vector<tagMACHINE*> copied{a};
        list.copyToVector(copied);
        EXPECT_EQ(copied, (std::vector<tagMACHINE*>{a, b, b, b, a}));

        list.reset(300);
        EXPECT_EQ(list.size(), 0);
        EXPECT_EQ(ocl_capacity(list.getOcl()), 300);
        EXPECT_EQ(ocl_countOutstanding(nullptr), 1);
    }
    EXPECT_EQ(ocl_countOutstanding(nullptr), 0);
}

} // namespace
