#include "hi/hobj.h"

#include <gtest/gtest.h>

#include <cstring>

#include "hi_fixture.h"
#include "objs/fieldtab.h"
#include "objs/op.h"

namespace {

using hitest::HiTest;

constexpr OBJTYPEID kHostTypes[] = {
    TYPE_HCHPID,     TYPE_HCHPIDPART, TYPE_HCU,     TYPE_HCUCHPID,      TYPE_HCUPROC, TYPE_HDEV,     TYPE_HDEVOS,
    TYPE_HDEVOSPARM, TYPE_HDEVOSTEMP, TYPE_HEDT,    TYPE_HESOTERIC,     TYPE_HOPSYS,  TYPE_HDEVPROC, TYPE_HPART,
    TYPE_HPORT,      TYPE_HPROC,      TYPE_HSWITCH, TYPE_HSWITCHCONFIG, TYPE_HCS,
};

// The link arrays that a new record of each type always has.
int alwaysArraysOf(OBJTYPEID type)
{
    switch (type) {
    case TYPE_HPROC:
        return 6; // partitions, CHPIDs, CU attachments, two device lists, CSS
    case TYPE_HDEV:
        return 5; // the exposures are made when needed
    case TYPE_HCU:
        return 4;
    case TYPE_HCHPID:
        return 3;
    case TYPE_HPART:
        return 3;
    case TYPE_HOPSYS:
        return 3;
    case TYPE_HESOTERIC:
        return 2;
    case TYPE_HPORT:
        return 2;
    case TYPE_HDEVOSTEMP:
        return 1;
    case TYPE_HEDT:
        return 1;
    case TYPE_HSWITCH:
        return 1; // the switch configurations are made when needed
    default:
        return 0;
    }
}

tagVLA*& slotOf(tagHOBJ* object, const RecField& field)
{
    return *reinterpret_cast<tagVLA**>(reinterpret_cast<char*>(object) + field.memOff);
}

TEST(HObjTypes, TheNineteenCodesHaveTheirNamesAndNoOtherCodeIsAHostType)
{
    for (OBJTYPEID type : kHostTypes) {
        EXPECT_TRUE(HObj_isHObjType(type)) << type;
        EXPECT_STRNE(HObj_typeName(type), "TYPE_?UNKNOWNHOBJ?") << type;
    }
    EXPECT_STREQ(HObj_typeName(TYPE_HCHPID), "TYPE_HCHPID");
    EXPECT_STREQ(HObj_typeName(TYPE_HSWITCHCONFIG), "TYPE_HSWITCHCONFIG");
    EXPECT_STREQ(HObj_typeName(TYPE_HCS), "TYPE_HCS");
    int hostTypes = 0;
    for (uint32_t type = 0; type < 128; ++type) {
        if (HObj_isHObjType(type))
            ++hostTypes;
        else
            EXPECT_STREQ(HObj_typeName(type), "TYPE_?UNKNOWNHOBJ?") << type;
    }
    EXPECT_EQ(hostTypes, 19);
    // Neither the UPKO record nor the CHPID types are host objects.
    EXPECT_FALSE(HObj_isHObjType(TYPE_HUPKO));
    EXPECT_FALSE(HObj_isHObjType(TYPE_HCHPIDTYPE));
}

TEST(HObjFlags, AFlagsWordPrintsItsSetBitsInTheirOrder)
{
    EXPECT_EQ(HObj_flagsText(0x800C), "|HOBJS_INIT|HOBJS_ADDED|HOBJS_ADD_PENDING_DI_ACK");
    EXPECT_EQ(HObj_flagsText(0x8000), "|HOBJS_INIT");
    EXPECT_EQ(HObj_flagsText(0), "");
    EXPECT_EQ(HObj_flagsText(0xC013), "|HOBJS_INIT|HOBJS_DELETED|HOBJS_DELETE_PENDING_DI_ACK|"
                                      "HOBJS_ACCESSED_FOR_UPDATE|HOBJS_STATUS_UNKNOWN");
}

TEST_F(HiTest, MarkAsNewSetsBothAddBitsAndRecordsTheObjectInTheUpdates)
{
    tagHCU* c = cu(0x100);
    EXPECT_INTERNAL_FAILURE(HObj_markAsNew(c));
    EXPECT_EQ(c->wStatus, HOBJS_INIT);
    GstaHiUpdates = sta_new(HI_UPDATES_CAPACITY, HI_UPDATES_GROWTH, 0);
    HObj_markAsNew(c);
    EXPECT_EQ(c->wStatus, 0x800C);
    EXPECT_TRUE(HObj_isNew(c));
    EXPECT_FALSE(HObj_isDeleted(c));
    ASSERT_EQ(sta_size(GstaHiUpdates), 1u);
    EXPECT_EQ(sta_at(GstaHiUpdates, 0), c);
    c->wStatus |= HOBJS_DELETED;
    EXPECT_TRUE(HObj_isDeleted(c));
    HObj_initFlags(c);
    EXPECT_EQ(c->wStatus, HOBJS_INIT);
}

TEST_F(HiTest, EveryGenericOperationRefusesARecordThatIsNoHostObject)
{
    tagHEADER* record = undo_saveNew(TYPE_HCHPIDTYPE);
    OCL set = newList();
    GstaHiUpdates = sta_new(8, 2.0f, 0);
    EXPECT_INTERNAL_FAILURE(HObj_initFlags(record));
    EXPECT_INTERNAL_FAILURE(HObj_isNew(record));
    EXPECT_INTERNAL_FAILURE(HObj_isDeleted(record));
    EXPECT_INTERNAL_FAILURE(HObj_markAsNew(record));
    EXPECT_INTERNAL_FAILURE(HObj_destroy(record));
    EXPECT_INTERNAL_FAILURE(HObj_saveNew(TYPE_HCHPIDTYPE));
    EXPECT_INTERNAL_FAILURE(HObj_allSet(TYPE_CABLE, &set));
    ocl_del(set);
}

// Creation and destruction come from each type's field table.
class HObjLife : public HiTest, public ::testing::WithParamInterface<OBJTYPEID> {};

TEST_P(HObjLife, ANewRecordHasItsLinkArraysAndFlagsInitAndDestroyingItGivesEverythingBack)
{
    OBJTYPEID type = GetParam();
    int vlasBefore = op_countObjs(TYPE_VLA);
    tagHOBJ* object = HObj_saveNew(type);
    EXPECT_EQ(object->wStatus, HOBJS_INIT);
    EXPECT_EQ(op_countObjs(TYPE_VLA) - vlasBefore, alwaysArraysOf(type));
    const RecTable* table = fieldtab_get(type);
    for (uint32_t i = 0; i < table->fieldCount; ++i) {
        const RecField& f = table->fields[i];
        if (f.kind == RFK_REF && f.targets.has(TYPE_VLA)) {
            EXPECT_EQ(slotOf(object, f) != nullptr, (f.flags & RFF_NULLABLE) == 0) << f.name;
        }
    }
    if (type == TYPE_HDEVOSPARM || type == TYPE_HDEVOSTEMP) {
        EXPECT_INTERNAL_FAILURE(HObj_destroy(object));
        return;
    }
    EXPECT_EQ(HObj_destroy(object), 0);
    EXPECT_EQ(op_countObjs(type), 0);
    EXPECT_EQ(op_countObjs(TYPE_VLA), vlasBefore);
}

INSTANTIATE_TEST_SUITE_P(AllHostTypes, HObjLife, ::testing::ValuesIn(kHostTypes),
                         [](const auto& info) { return std::string(HObj_typeName(info.param) + 5); });

TEST_F(HiTest, DestroyingNullGivesZeroAndAnObjectWithALinkLeftIsAnInternalFailure)
{
    EXPECT_EQ(HObj_destroy(nullptr), 0);
    tagHPROC* p = proc("P1");
    tagHCHPID* c = chpid(p, 0x10, 0);
    // The CHPID still names its processor, the processor lists the CHPID.
    EXPECT_INTERNAL_FAILURE(HObj_destroy(c));
    EXPECT_INTERNAL_FAILURE(HObj_destroy(p));
    c->lpChpidProc = nullptr;
    vla_removeAll(p->vlaHChpids);
    EXPECT_EQ(HObj_destroy(c), 0);
    EXPECT_EQ(HObj_destroy(p), 0);
    EXPECT_EQ(op_countObjs(TYPE_HPROC) + op_countObjs(TYPE_HCHPID), 0);
}

TEST_F(HiTest, ADestroyedDeviceLeavesTheDeviceIndex)
{
    tagHDEV* d = dev(0x01000000);
    ASSERT_EQ(hiHDev_find(0x01000000), d);
    EXPECT_EQ(HObj_destroy(d), 0);
    EXPECT_EQ(hiHDev_find(0x01000000), nullptr);
    // A device made after the index was built is entered at once.
    tagHDEV* again = dev(0x01000000);
    EXPECT_EQ(hiHDev_find(0x01000000), again);
}

TEST_F(HiTest, AllSetAppendsToTheCallersListInPoolOrderDeletedOnesIncluded)
{
    OCL set = newList();
    set = ocl_add(set, 42);
    EXPECT_EQ(HObj_allSet(TYPE_HCU, &set), 1);
    EXPECT_EQ(ocl_at(set, 0), 42);
    tagHCU* a = cu(1);
    tagHCU* b = cu(2);
    b->wStatus |= HOBJS_DELETED;
    EXPECT_EQ(HObj_allSet(TYPE_HCU, &set), 3);
    EXPECT_EQ(ocl_at(set, 1), reinterpret_cast<intptr_t>(a));
    EXPECT_EQ(ocl_at(set, 2), reinterpret_cast<intptr_t>(b));
    ocl_del(set);
}

TEST_F(HiTest, AllSetWithoutAListOrWithoutItsCheckWordIsAnInternalFailure)
{
    cu(1);
    OCL none = nullptr;
    EXPECT_INTERNAL_FAILURE(HObj_allSet(TYPE_HCU, nullptr));
    EXPECT_INTERNAL_FAILURE(HObj_allSet(TYPE_HCU, &none));
    alignas(8) unsigned char fake[256] = {};
    OCL forged = reinterpret_cast<OCL>(fake);
    EXPECT_INTERNAL_FAILURE(HObj_allSet(TYPE_HCU, &forged));
}

} // namespace
