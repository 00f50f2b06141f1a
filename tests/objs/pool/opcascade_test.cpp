// Deleting a record takes it out of the named views, matrix sets and
// directors that keep it without owning it.
#include <gtest/gtest.h>

#include <vector>

#include "collections_fixture.h"
#include "objs/op.h"
#include "objs/records.h"
#include "objs/undo.h"
#include "objs/vla.h"

namespace {

using Values = std::vector<intptr_t>;

class DeleteCascade : public kwbtest::CollectionsTest {
protected:
    // The cast is unchecked, so T must be the structure that belongs to the type code passed in.
    template <typename T> static T* make(OBJTYPEID type) { return reinterpret_cast<T*>(undo_saveNew(type)); }

    // Arrays hold record addresses as plain integers. The tests can therefore still compare the
    // address of a deleted record without following it.
    static intptr_t v(const void* record) { return reinterpret_cast<intptr_t>(record); }

    // Keeps the array's order, so the comparisons also show that the remaining entries have not
    // been rearranged.
    static Values contents(const tagVLA* array)
    {
        Values values;
        for (int32_t i = 0; i < vla_size(array); ++i)
            values.push_back(vla_get(array, i));
        return values;
    }

    // The longs flag selects an array made for numbers, which matrixSet uses for its indexes; the
    // other arrays built here hold record addresses.
    static tagVLA* arrayOf(Values values, bool longs = false)
    {
        tagVLA* array = longs ? vla_saveNewLONG(0) : vla_saveNew(0);
        for (intptr_t value : values)
            vla_append(array, value);
        return array;
    }

    // A zero explicitLists switches the explicit lists off: deletion then leaves their entries
    // alone, even though the arrays exist and are filled.
    static tagNAMEDVIEW* view(int32_t explicitLists, Values explicit1 = {}, Values explicit2 = {})
    {
        auto* nv = make<tagNAMEDVIEW>(TYPE_NAMEDVIEW);
        nv->vlaSubsExcept1 = arrayOf({});
        nv->vlaSubsExcept2 = arrayOf({});
        nv->vlaMachines = arrayOf({});
        nv->vlaLpars = arrayOf({});
        nv->lExplicitLists = explicitLists;
        nv->vlaExplicit1 = arrayOf(explicit1);
        nv->vlaExplicit2 = arrayOf(explicit2);
        return nv;
    }

    // Switches and indexes run in parallel, entry i of one belonging to entry i of the other, so a
    // test that fills both must pass equal lengths.
    static tagMATRIXSET* matrixSet(Values configs, Values switches, Values indexes)
    {
        auto* set = make<tagMATRIXSET>(TYPE_MATRIXSET);
        set->vlaConfigs = arrayOf(configs);
        set->vlaSwitches = arrayOf(switches);
        set->vlaConfigIndexes = arrayOf(indexes, true);
        return set;
    }
};

TEST_F(DeleteCascade, ACrossbarAndItsIndexLeaveEveryMatrixSet)
{
    auto* x = make<tagSWITCH>(TYPE_SWITCH);
    auto* y = make<tagSWITCH>(TYPE_SWITCH);
    auto* z = make<tagSWITCH>(TYPE_SWITCH);
    tagMATRIXSET* first = matrixSet({}, {v(x), v(y), v(z)}, {4, 5, 6});
    // The crossbar y sits at position 1 in the first set and 0 here, so its deletion must drop
    // index 5 there and 7 here. Removing by a fixed position would leave the wrong index behind.
    tagMATRIXSET* second = matrixSet({}, {v(y), v(x)}, {7, 8});
    tagMATRIXSET* without = matrixSet({}, {v(z)}, {9});
    tagNAMEDVIEW* keeping = view(1, {v(x), v(z)}, {v(x)});
    tagNAMEDVIEW* notKeeping = view(0, {v(x)});

    op_delete(&y->hdr);

    EXPECT_EQ(contents(first->vlaSwitches), (Values{v(x), v(z)}));
    EXPECT_EQ(contents(first->vlaConfigIndexes), (Values{4, 6}));
    EXPECT_EQ(contents(second->vlaSwitches), (Values{v(x)}));
    EXPECT_EQ(contents(second->vlaConfigIndexes), (Values{8}));
    EXPECT_EQ(contents(without->vlaConfigIndexes), (Values{9}));

    op_delete(&x->hdr);
    EXPECT_EQ(contents(first->vlaSwitches), (Values{v(z)}));
    EXPECT_EQ(contents(first->vlaConfigIndexes), (Values{6}));
    EXPECT_EQ(vla_size(second->vlaConfigIndexes), 0);
    EXPECT_EQ(contents(keeping->vlaExplicit1), (Values{v(z)}));
    EXPECT_EQ(vla_size(keeping->vlaExplicit2), 0);
    EXPECT_EQ(contents(notKeeping->vlaExplicit1), (Values{v(x)})) << "explicit lists are off";
}

TEST_F(DeleteCascade, ASwitchConfigurationIsClearedFromTheDirectorsThatShowIt)
{
    auto* shown = make<tagHSWITCHCONFIG>(TYPE_HSWITCHCONFIG);
    auto* other = make<tagHSWITCHCONFIG>(TYPE_HSWITCHCONFIG);
    auto* showing = make<tagDIR>(TYPE_DIR);
    showing->lpVisConfig = shown;
    // This points inside the configuration record itself, so it must be cleared along with
    // lpVisConfig or it would lead into a freed slot.
    showing->lpVisPortConfigSet = &shown->portConfigSet;
    auto* showingOther = make<tagDIR>(TYPE_DIR);
    showingOther->lpVisConfig = other;
    showingOther->lpVisPortConfigSet = &other->portConfigSet;
    // The deleted configuration comes second in the set, and the one before it has to stay.
    tagMATRIXSET* set = matrixSet({v(other), v(shown)}, {}, {});
    tagNAMEDVIEW* nv = view(1, {}, {v(shown)});

    op_delete(&shown->hdr);

    EXPECT_EQ(showing->lpVisConfig, nullptr);
    EXPECT_EQ(showing->lpVisPortConfigSet, nullptr);
    EXPECT_EQ(showingOther->lpVisConfig, other);
    EXPECT_EQ(showingOther->lpVisPortConfigSet, &other->portConfigSet);
    EXPECT_EQ(contents(set->vlaConfigs), (Values{v(other)}));
    EXPECT_EQ(vla_size(nv->vlaExplicit2), 0);
}

TEST_F(DeleteCascade, NamedViewsDropMachinesPartitionsSubsystemsAndShownRecords)
{
    auto* machine = make<tagMACHINE>(TYPE_MACHINE);
    auto* lpar = make<tagLPAR>(TYPE_LPAR);
    auto* subsystem = make<tagSUBSYSTEM>(TYPE_SUBSYSTEM);
    auto* controller = make<tagCONTROLLER>(TYPE_CONTROLLER);
    auto* device = make<tagDEVICE>(TYPE_DEVICE);
    tagNAMEDVIEW* nv = view(1, {v(controller), v(machine), v(device)}, {v(device), v(controller)});
    vla_append(nv->vlaMachines, v(machine));
    vla_append(nv->vlaLpars, v(lpar));
    vla_append(nv->vlaSubsExcept1, v(subsystem));
    vla_append(nv->vlaSubsExcept2, v(subsystem));
    // A view made without its explicit lists still drops from the others.
    tagNAMEDVIEW* bare = view(1);
    // The array is destroyed before its pointer is cleared, as nothing else in the view refers to
    // it. The cascade must then pass over the null list and still reach vlaMachines.
    vla_destroy(bare->vlaExplicit1);
    bare->vlaExplicit1 = nullptr;
    vla_append(bare->vlaMachines, v(machine));

    // Each record is deleted through its header, and the controller appears in the explicit lists
    // alone, so those lists must be searched for it too.
    for (tagHEADER* record : {&machine->hdr, &lpar->hdr, &subsystem->hdr, &controller->hdr})
        op_delete(record);

    EXPECT_EQ(vla_size(nv->vlaMachines), 0);
    EXPECT_EQ(vla_size(nv->vlaLpars), 0);
    EXPECT_EQ(vla_size(nv->vlaSubsExcept1), 0);
    EXPECT_EQ(vla_size(nv->vlaSubsExcept2), 0);
    EXPECT_EQ(vla_size(bare->vlaMachines), 0);

    // A device is not a kind that views keep.
    op_delete(&device->hdr);
    // The controller and the machine have gone from this list, and the device's entry remains even
    // after its record is deleted.
    EXPECT_EQ(contents(nv->vlaExplicit1), (Values{v(device)}));
    EXPECT_EQ(contents(nv->vlaExplicit2), (Values{v(device)}));
}

} // namespace
