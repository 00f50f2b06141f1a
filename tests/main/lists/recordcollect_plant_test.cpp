/*
 * Collects records from a complete sample plant and compares them with lists put together from the
 * machine, partition and path functions. The expected lists are built in order, so the tests fix
 * the sequence of the objects as well as the selection. The fixture empties the machine list
 * before it builds the plant and again before the pools go.
 */
#include <gtest/gtest.h>

#include <vector>

#include "di/machine.h"
#include "di/relsets.h"
#include "di/sort.h"
#include "hi/chpidtype.h"
#include "hi/hpart.h"
#include "main/recordtype.h"
#include "objs/oglobals.h"
#include "recordcollect_fixture.h"
#include "sampleplant.h"

namespace liststest {
namespace {

class SamplePlantCollectTest : public RecordCollectTest {
protected:
    void SetUp() override
    {
        RecordCollectTest::SetUp();
        // Machines left in the global list would count as part of the plant, so it is emptied
        // before the plant is built.
        setNMachines(0);
        chpidTypeSet_createBuiltIn();
        plant_ = kwbplant::buildSamplePlant();
    }
    // The machine list outlives the pools.
    void TearDown() override
    {
        setNMachines(0);
        RecordCollectTest::TearDown();
    }
    kwbplant::SamplePlant plant_;
};

TEST_F(SamplePlantCollectTest, ChpidsMachineByMachineSortedByID)
{
    std::vector<const void*> chpids = collect("CHPID");
    ASSERT_EQ(static_cast<int32_t>(chpids.size()), plant_.chpids);
    // Runs on across the machines: the paths are sorted by ID within each machine, not over the
    // whole list.
    size_t at = 0;
    for (int32_t m = 0; m < getNMachines(); ++m) {
        OCL paths = ocl_new(0);
        machine_pathSet(getLPMachine(m), &paths);
        sort_pathSetByID(paths);
        for (int32_t i = 0; i < ocl_size(paths); ++i, ++at) {
            // Stops the test before the next line could read past the end.
            ASSERT_LT(at, chpids.size());
            EXPECT_EQ(chpids[at], reinterpret_cast<const void*>(ocl_at(paths, i))) << "at " << at;
        }
        ocl_del(paths);
    }
    EXPECT_EQ(at, chpids.size());
}

TEST_F(SamplePlantCollectTest, ProcessorsPartitionsAndUserFieldOwners)
{
    std::vector<const void*> processors = collect("Processor");
    std::vector<const void*> expected;
    size_t partitionCount = 0;
    for (int32_t m = 0; m < getNMachines(); ++m) {
        tagHPROC* proc = machine_firstCurrentHProc(getLPMachine(m));
        // A machine without a current processor adds neither a processor nor partitions to the
        // expected values.
        if (proc == nullptr)
            continue;
        expected.push_back(proc);
        OCL parts = ocl_new(0);
        partitionCount += static_cast<size_t>(HProc_HPartSet(proc, &parts));
        ocl_del(parts);
    }
    EXPECT_EQ(processors, expected);
    std::vector<const void*> partitions = collect("Partition");
    EXPECT_EQ(partitions.size(), partitionCount);
    EXPECT_EQ(processors.size(), plant_.machines.size());
    // A fixed number, so that the check does not rest on counting alone.
    EXPECT_EQ(partitions.size(), 7u);

    // Each machine comes with its partitions right after it, then the
    // directors.
    std::vector<const void*> owners = collectUserFields();
    size_t at = 0;
    size_t lpars = 0;
    for (tagHEADER* machine : op_recordsOf(TYPE_MACHINE)) {
        ASSERT_LT(at, owners.size());
        EXPECT_EQ(owners[at++], machine);
        // Takes the partitions that follow the machine until an object of another type comes.
        // Reading the type this way relies on each owner starting with a tagHEADER.
        while (at < owners.size() && static_cast<const tagHEADER*>(owners[at])->type == TYPE_LPAR) {
            // Ties the partition to this machine's current processor, so one listed under the
            // wrong machine fails.
            EXPECT_EQ(static_cast<const tagLPAR*>(owners[at])->lpHPart->lpHProc,
                      machine_firstCurrentHProc(record_as<tagMACHINE>(machine)));
            ++at;
            ++lpars;
        }
    }
    // With equal counts no partition was left out.
    EXPECT_EQ(lpars, partitionCount);
    ASSERT_LT(at, owners.size());
    EXPECT_EQ(owners[at], plant_.directors.front());
}

TEST_F(SamplePlantCollectTest, ControllersWithoutDirectorInternalUnits)
{
    std::vector<const void*> controllers = collect("Controller");
    std::vector<const void*> expected(plant_.controllers.begin(), plant_.controllers.end());
    EXPECT_EQ(controllers, expected);
}

} // namespace
} // namespace liststest
