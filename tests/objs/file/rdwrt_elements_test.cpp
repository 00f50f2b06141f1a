#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cfgfile_fixture.h"
#include "objs/op.h"
#include "objs/rdwrt.h"
#include "objs/records.h"
#include "objs/undo.h"
#include "objs/vla.h"

namespace {

// A machine with one channel path, a cable and a matrix set, saved with
// whatever a case puts into their arrays.
class RdWrtElements : public kwbtest::CfgFileTest {
protected:
    struct Model {
        tagMACHINE* machine;
        tagPATH* path;
        tagCABLE* cable;
        tagMATRIXSET* set;
    };

    struct Spoilt {
        const char* name;
        std::function<void(Model&)> spoil;
        const char* detail; // the whole reason's line
    };

    static Model build()
    {
        newConfiguration();
        Model x{};
        x.machine = reinterpret_cast<tagMACHINE*>(undo_saveNew(TYPE_MACHINE));
        x.machine->vlaDomains = vla_saveNew(1);
        x.machine->vlaPaths = vla_saveNew(1);
        x.machine->vlaFloatingPaths = vla_saveNew(1);
        setLPMachine(x.machine, 0);
        setNMachines(1);
        x.path = reinterpret_cast<tagPATH*>(undo_saveNew(TYPE_PATH));
        x.path->lpMachine = x.machine;
        x.path->vlaPathHChpids = vla_saveNew(1);
        vla_append(x.machine->vlaPaths, reinterpret_cast<intptr_t>(x.path));
        x.cable = reinterpret_cast<tagCABLE*>(undo_saveNew(TYPE_CABLE));
        x.set = reinterpret_cast<tagMATRIXSET*>(undo_saveNew(TYPE_MATRIXSET));
        x.set->vlaConfigs = vla_saveNew(0);
        x.set->vlaSwitches = vla_saveNew(0);
        x.set->vlaConfigIndexes = vla_saveNewLONG(1);
        vla_append(x.set->vlaConfigIndexes, 3);
        return x;
    }

    static intptr_t ref(const void* record) { return reinterpret_cast<intptr_t>(record); }
};

TEST_F(RdWrtElements, AnArrayHoldingWhatItsFieldDoesNotNameIsRefused)
{
    const std::vector<Spoilt> cases = {
        {"a cable among the paths", [](Model& x) { vla_append(x.machine->vlaPaths, ref(x.cable)); },
         "TYPE_MACHINE.vlaPaths of record 0: element 1 names a TYPE_CABLE record"},
        {"a machine among a path's channel path ids",
         [](Model& x) { vla_append(x.path->vlaPathHChpids, ref(x.machine)); },
         "TYPE_PATH.vlaPathHChpids of record 0: element 0 names a TYPE_MACHINE record"},
        {"plain values where paths belong",
         [](Model& x) {
             x.machine->vlaPaths = vla_saveNewLONG(1);
             vla_append(x.machine->vlaPaths, 7);
         },
         "TYPE_MACHINE.vlaPaths of record 0: element 0 is a plain value, not a record"},
        {"a null floating path", [](Model& x) { vla_append(x.machine->vlaFloatingPaths, 0); },
         "TYPE_MACHINE.vlaFloatingPaths of record 0: element 0 is null"},
        {"records where configuration indexes belong",
         [](Model& x) {
             x.set->vlaConfigIndexes = vla_saveNew(1);
             vla_append(x.set->vlaConfigIndexes, ref(x.machine));
         },
         "TYPE_MATRIXSET.vlaConfigIndexes of record 0: element 0 is a record reference where plain values belong"},
    };
    for (const Spoilt& c : cases) {
        Model x = build();
        c.spoil(x);
        save("spoilt.kwb");
        Loaded r = load("spoilt.kwb");
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_EQ(r.reason, RDWRTREAD_REFERENCE) << c.name;
        EXPECT_EQ(r.detail, c.detail) << c.name;
        EXPECT_EQ(r.boxes, readError("spoilt.kwb")) << c.name;
        EXPECT_TRUE(storeIsEmpty()) << c.name;
    }
}

TEST_F(RdWrtElements, ArraysOfTheirFieldsKindAndEmptyArraysOfEitherKindAreRead)
{
    Model x = build();
    // An empty array holds nothing of the wrong kind.
    x.machine->vlaDomains = vla_saveNewLONG(0);
    x.set->vlaSwitches = vla_saveNewLONG(0);
    std::string a = save("good.kwb");
    Loaded r = load("good.kwb");
    ASSERT_TRUE(r.ok) << r.detail;
    EXPECT_EQ(r.boxes, "");
    EXPECT_EQ(save("again.kwb"), a);
    tagMACHINE* machine = getLPMachine(0);
    ASSERT_EQ(vla_size(machine->vlaPaths), 1);
    EXPECT_EQ(reinterpret_cast<tagHEADER*>(vla_get(machine->vlaPaths, 0))->type, TYPE_PATH);
    auto* set = reinterpret_cast<tagMATRIXSET*>(op_recordsOf(TYPE_MATRIXSET).at(0));
    EXPECT_EQ(vla_get(set->vlaConfigIndexes, 0), 3);
}

} // namespace
