/*
 * Checks the names and description shown for a machine and its partitions. The fixture builds one
 * processor with a type, model and location, shows it on a machine and gives it a partition; the
 * tests then switch the system name flag or add system images and compare the texts. The flag is
 * global, so TearDown sets it back to 1.
 */
#include "graf/machpaint.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "di/machine.h"
#include "di/phystext.h"
#include "layout_fixture.h"
#include "support/system_images.h"

namespace {

constexpr int32_t PREF_SYSTEM_NAME_IN_DIAGRAM = 32;

class ProcessorTextsTest : public kwbtest::LayoutModel {
protected:
    void SetUp() override
    {
        LayoutModel::SetUp();
        proc = host.proc("PROC1");
        std::strcpy(proc->szProcUnit, "2064");
        std::strcpy(proc->szProcModel, "1C7");
        std::strcpy(proc->szLocation, "Building 4");
        m = shownMachine(proc);
        part = lpar(proc, "LP1");
    }
    void TearDown() override
    {
        setGlobalFlag(PREF_SYSTEM_NAME_IN_DIAGRAM, 1);
        LayoutModel::TearDown();
    }
    tagHPROC* proc = nullptr;
    tagMACHINE* m = nullptr;
    tagLPAR* part = nullptr;
};

TEST_F(ProcessorTextsTest, NamesFollowTheSystemNameFlag)
{
    kwbtest::SystemImages images(
        {{.system = "SYS1", .processor = "PROC1"}, {.system = "SYS2", .processor = "PROC1", .partition = "LP1"}});
    const std::string systemName = machine_szSystemName(m);
    // An empty system name would leave the first case without the text it is meant to prove.
    ASSERT_FALSE(systemName.empty());

    struct Case {
        int32_t flag;
        std::string machine;
        std::string partition;
    };
    // The expected texts are copied into std::string before the loop changes the flag. The image
    // without a partition names the machine, the one for LP1 names the partition.
    const Case cases[] = {
        {1, systemName + " 2064-1C7", "SYS2"},
        {0, "PROC1 2064-1C7", lpar_szPartitionLabel(part)},
    };
    for (const Case& c : cases) {
        setGlobalFlag(PREF_SYSTEM_NAME_IN_DIAGRAM, c.flag);
        EXPECT_EQ(machine_displayName(m), c.machine) << "flag " << c.flag;
        EXPECT_EQ(lpar_displayName(part), c.partition) << "flag " << c.flag;
    }
}

TEST_F(ProcessorTextsTest, WithoutASystemNameTheIdentifierStands)
{
    // The flag asks for system names, but no images are set up, so both texts fall back to the
    // identifiers.
    setGlobalFlag(PREF_SYSTEM_NAME_IN_DIAGRAM, 1);
    EXPECT_STREQ(machine_displayName(m), "PROC1 2064-1C7");
    EXPECT_STREQ(lpar_displayName(part), lpar_szPartitionLabel(part));
}

TEST_F(ProcessorTextsTest, AClusterPartitionShowsItsClusterName)
{
    tagLPAR* cluster = clusterLpar(proc, "CLUSTER1");
    // Even a full field without its terminator reads no further.
    std::memset(cluster->szClusterName, 'K', sizeof cluster->szClusterName);
    EXPECT_STREQ(lpar_displayName(cluster), "KKKKKKKKK");
}

TEST_F(ProcessorTextsTest, TheDescriptionIsTheCurrentProcessorsOne)
{
    EXPECT_STREQ(machine_description(m), "Building 4");
    // A machine with no processor gives an empty string, not null; EXPECT_STREQ tells the two
    // apart.
    tagMACHINE* idle = machine(MACHINE_STYLE_CORVELL, {});
    EXPECT_STREQ(machine_description(idle), "");
}

} // namespace
