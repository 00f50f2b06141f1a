// Records the export writes for what the model holds, which the import
// cannot take back as they stand: each is pinned with its message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "di/machine.h"
#include "reimport_fixture.h"

namespace {

using Strings = std::vector<std::string>;

using ImportLimits = kwbtest::ReimportTest;

// Its channel path has no number: the export writes 0 with a warning, and
// the import refuses to map the CHPID to channel 0 on a maker's machine.
TEST_F(ImportLimits, ACHpidOnAnUnnumberedPathIsExportedOnChannelZeroAndNotMappedThere)
{
    tagHPROC* proc = host.proc("P1");
    machine(MACHINE_STYLE_CORVELL, {proc});
    tagPATH* unnumbered = path(host.chpid(proc, 0x10, 0));
    ASSERT_NE(unnumbered, nullptr);
    unnumbered->lNumber = -1;
    Strings shown;
    ASSERT_EQ(exportShowing({IETABLE_CHPID}, shown), 1);
    EXPECT_EQ(shown, Strings{"QAV0262EWCHPID 'P1.10' is not assigned to a physical channel path, so '0' has been "
                             "exported for the Physical number column."});
    const Strings records = fileRecords("CHPID.txt");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_NE(records[0].find("\",0,\""), std::string::npos) << records[0];
    EXPECT_EQ(importFile(IETABLE_CHPID),
              Strings{"Physical number not processed. CHPID 'P1.10' may not be mapped to physical channel number 00 "
                      "because the processor is not 'OPPP' style."});
}

} // namespace
