#include "objs/obj.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "objs/psc.h"
#include "objs/pstring.h"
#include "objs/undo.h"
#include "support/pools_fixture.h"

namespace {

class TypeOps : public kwbtest::PoolsTest {};

TEST_F(TypeOps, ExactlyEightTypesHaveUserFieldsInsideTheirRecord)
{
    const std::set<uint32_t> withFields = {TYPE_CONNECTOR, TYPE_CONTROLLER, TYPE_DIR,  TYPE_HOS,
                                           TYPE_OLDPANEL,  TYPE_SWITCH,     TYPE_UNIT, TYPE_CABINET};
    for (const PoolDesc& d : op_poolDescs) {
        SCOPED_TRACE(d.poolName);
        tagHEADER* r = op_allocObject(op_getPoolHdr(d.type));
        r->type = d.type;
        EXPECT_EQ(obj_hasUserFields(r) != 0, withFields.count(d.type) == 1);
        if (!obj_hasUserFields(r)) {
            EXPECT_INTERNAL_FAILURE(obj_userFieldsPtr(r));
            continue;
        }
        auto* fields = reinterpret_cast<uint8_t*>(obj_userFieldsPtr(r));
        auto* start = reinterpret_cast<uint8_t*>(r);
        EXPECT_GE(fields, start + sizeof(tagHEADER));
        EXPECT_LE(fields + 20 * sizeof(tagPSTR*), start + d.recordSize);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(fields) % alignof(tagPSTR*), 0u);
    }
}

TEST_F(TypeOps, DirectorPanelAndCabinetCheckTheRecordsType)
{
    for (OBJTYPEID type : {TYPE_DIR, TYPE_OLDPANEL, TYPE_CABINET})
        EXPECT_INTERNAL_FAILURE(obj_userFieldsPtr(op_allocObject(op_getPoolHdr(type)))) << type;
    EXPECT_NE(obj_userFieldsPtr(op_allocObject(op_getPoolHdr(TYPE_UNIT))), nullptr);
}

TEST_F(TypeOps, SizeOfFixedRecordsIsTheirSlot)
{
    for (OBJTYPEID type : {TYPE_CA, TYPE_VLA, TYPE_HSWITCHCONFIG})
        EXPECT_EQ(obj_size(undo_saveNew(type)), op_getPoolHdr(type)->recordSize) << type;
}

TEST_F(TypeOps, SizeOfABlockCountsItsElements)
{
    tagPSC* longs = psc_new(&pscElemKinds[PSC_KIND_LONG], 4);
    tagPSC* pointers = psc_new(&pscElemKinds[PSC_KIND_POINTER], 4);
    int32_t v = 5;
    psc_append(&longs, &v);
    psc_append(&longs, &v);
    void* p = nullptr;
    psc_append(&pointers, &p);
    EXPECT_EQ(obj_size(&longs->hdr), sizeof(tagPSC) + 2 * sizeof(int32_t));
    EXPECT_EQ(obj_size(&pointers->hdr), sizeof(tagPSC) + sizeof(void*));
    longs->count = 5; // more than the class holds
    EXPECT_INTERNAL_FAILURE(obj_size(&longs->hdr));
}

// Undo and compare copy obj_size bytes, so a saved string's size must not
// reach past its slot, also when its text fills the class.
TEST_F(TypeOps, SizeOfASavedStringStaysInsideItsSlot)
{
    char text[16];
    std::memset(text, 'x', 15);
    text[15] = '\0';
    tagPSTR* full = string_saveAndAdd(text);
    ASSERT_EQ(full->hdr.type, TYPE_PSTR___16);
    EXPECT_EQ(obj_size(&full->hdr), sizeof(tagPSTR) + 16);
    EXPECT_EQ(obj_size(&full->hdr), op_getPoolHdr(TYPE_PSTR___16)->recordSize);

    char abc[] = "abc";
    EXPECT_EQ(obj_size(&string_saveAndAdd(abc)->hdr), sizeof(tagPSTR) + 4);

    std::memset(string_text(full), 'y', 16); // no terminating zero left
    EXPECT_EQ(obj_size(&full->hdr), op_getPoolHdr(TYPE_PSTR___16)->recordSize);
}

TEST_F(TypeOps, ARecordWithoutBlockIsAnInternalFailure)
{
    EXPECT_INTERNAL_FAILURE(obj_size(nullptr));
    tagHEADER loose{};
    EXPECT_INTERNAL_FAILURE(obj_hasUserFields(&loose));
}

} // namespace
