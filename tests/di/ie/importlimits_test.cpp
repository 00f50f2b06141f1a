// Records the export writes for what the model holds, which the import
// cannot take back as they stand: each is pinned with its message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "di/find.h"
#include "di/machine.h"
#include "di/view.h"
#include "reimport_fixture.h"

namespace {

using Strings = std::vector<std::string>;

class ImportLimits : public kwbtest::ReimportTest {
protected:
    // CHPID 10 of P2, whose view is not the current one of its maker's
    // machine, on the channel path without a number that such a CHPID
    // gets; P1's view is the current one.
    tagHCHPID* unnumberedChpid(tagMACHINE** made = nullptr)
    {
        tagHPROC* other = host.proc("P2");
        tagMACHINE* m = machine(MACHINE_STYLE_CORVELL, {host.proc("P1"), other});
        tagHCHPID* chpid = host.chpid(other, 0x10, 0);
        EXPECT_EQ(path(chpid, true)->lNumber, -1);
        if (made != nullptr)
            *made = m;
        return chpid;
    }
    // The export writes 0 for it, with its warning.
    void exportChpids()
    {
        Strings shown;
        ASSERT_EQ(exportShowing({IETABLE_CHPID}, shown), 1);
        EXPECT_EQ(shown, Strings{"QAV0262EWCHPID 'P2.10' is not assigned to a physical channel path, so '0' has "
                                 "been exported for the Physical number column."});
        bool found = false;
        for (const std::string& record : fileRecords("CHPID.txt"))
            found =
                found || (record.find("\"P2.10\"") != std::string::npos && record.find("\",0,\"") != std::string::npos);
        EXPECT_TRUE(found) << bytes("CHPID.txt");
    }
};

// The import refuses to map the CHPID to channel 0 on a maker's machine,
// and the interface type the export gives it (its CHPID type's) to the path
// of no type.
TEST_F(ImportLimits, ACHpidOnAnUnnumberedPathIsExportedOnChannelZeroAndNotMappedThere)
{
    tagHCHPID* chpid = unnumberedChpid();
    exportChpids();
    EXPECT_EQ(importFile(IETABLE_CHPID),
              (Strings{"Interface type not processed. Interface P2.10 cannot be changed due to the nature of its "
                       "current connection.",
                       "Physical number not processed. CHPID 'P2.10' may not be mapped to physical channel number 00 "
                       "because the processor is not 'OPPP' style."}));
    EXPECT_EQ(chpid->lpPath->lNumber, -1);
    EXPECT_EQ(chpid->lpPath->lInterfaceType, 0);
}

// Made a machine of one processor per partition, the machine keeps the
// CHPID's path without a number; the import maps it to channel 0, on a
// path of that number.
TEST_F(ImportLimits, OnAnOpppMachineACHpidOnAnUnnumberedPathIsMappedToChannelZero)
{
    tagMACHINE* m = nullptr;
    tagHCHPID* chpid = unnumberedChpid(&m);
    machine_changeStyle(m);
    ASSERT_TRUE(machine_MDFActive(m));
    ASSERT_EQ(chpid->lpPath->lNumber, -1);
    exportChpids();
    EXPECT_EQ(importFile(IETABLE_CHPID), Strings{});
    EXPECT_EQ(HProc_view(chpid->lpChpidProc)->alChpidMap[0x10], 0);
    ASSERT_NE(chpid->lpPath, nullptr);
    EXPECT_EQ(chpid->lpPath->lNumber, 0);
    EXPECT_EQ(machine_findPath(m, 0, 0), chpid->lpPath);
    EXPECT_TRUE(elements<tagPATH>(m->vlaFloatingPaths).empty());
}

} // namespace
