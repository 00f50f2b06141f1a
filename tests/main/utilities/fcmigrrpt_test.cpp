// The conversion report on the small connection model: the preview's type
// line only for a target not yet FCV, the chosen and the disconnected
// CHPIDs, the moved connections; the report's type line only on a real
// change and the uninstalled ports only where the host port now is not
// installed.
#include "main/utilities/fcmigrrpt.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "di/objbar.h"
#include "hi/chpidtype.h"
#include "hostdlg_fixture.h"
#include "main/connect/conntexts.h"
#include "main/uow.h"
#include "objs/msgcat.h"
#include "support/connection_fixture.h"

namespace maintest {
namespace {

// Exercises the report writer by itself, without the wizard. Each test sets the target's type, the
// port pairs and the installed flags by hand and then compares the text that comes out. The unit
// opened before the model is built stays open through the test, so the test's edits to records
// fall inside it. TearDown ends it before the units are dropped and the base fixture goes.
class ConversionReportTest : public HostDialogTest {
protected:
    ConversionReportTest() : HostDialogTest(DialogConfig::standalone) {}
    void SetUp() override
    {
        HostDialogTest::SetUp();
        uow_startNull(__FILE_NAME__, __LINE__);
        model.build();
        model.switchedChpids();
        target = model.switched[0];
    }
    void TearDown() override
    {
        uow_end("");
        dropUnits();
        HostDialogTest::TearDown();
    }
    tagDIRSOC* at(int32_t port) const { return kwbtest::ConnectionFixture::socket(model.dir1A, port); }
    std::string qualified(const void* object) const
    {
        char text[RINGSTRING_SIZE] = {};
        objectBarText(object, text, sizeof text, OBJBAR_QUALIFIED);
        return text;
    }

    kwbtest::ConnectionFixture model;
    tagHCHPID* target = nullptr;
};

TEST_F(ConversionReportTest, ThePreviewNamesTheTypeChangeOnlyForATargetNotYetFcv)
{
    DirSocPairSet pairs;
    std::string text;
    // The count returned is that of the characters written, which equals the text's size only
    // because the text starts empty.
    const int32_t written = FCMigrationReport::writePreview(text, target, {}, {}, pairs, true);
    EXPECT_EQ(written, static_cast<int32_t>(text.size()));
    EXPECT_EQ(text, "CHPID " + qualified(target) + "'s type will be changed from " + chpidtype_ultoa(target->ulType) +
                        " to FCV.\r\n\r\n");
    target->ulType = FCMIGR_FCV;
    text.clear();
    EXPECT_EQ(FCMigrationReport::writePreview(text, target, {}, {}, pairs, true), 0);
    EXPECT_EQ(text, "") << "nothing to do: the page says so";
}

TEST_F(ConversionReportTest, ThePreviewListsTheChosenTheDisconnectedAndTheMovedConnections)
{
    // With the target already FCV no type line is written, so the aggregation heading must be the
    // very first text.
    target->ulType = FCMIGR_FCV;
    DirSocPairSet pairs;
    pairs.add(at(0x0A), at(0x30));
    std::string text;
    FCMigrationReport::writePreview(text, target, {model.switched[1]}, {at(0x09)}, pairs, false);
    char connection[RINGSTRING_SIZE] = {};
    connectionText(at(0x09), connection, sizeof connection);
    // The port column starts at 14: a connection text of 6 characters makes a row of 8 and gets 6
    // blanks. The size is tested first because 14 minus a longer row would wrap to a huge unsigned
    // count.
    std::string row = "  " + std::string(connection);
    row += std::string(row.size() < 14 ? 14 - row.size() : 0, ' ') + "1A.09\r\n";
    EXPECT_EQ(text.rfind("The following CHPIDs will be aggregated with " + qualified(target) + ":\r\n\r\n  " +
                             qualified(model.switched[1]) + "\r\n\r\n",
                         0),
              0u)
        << text;
    EXPECT_NE(text.find("The following CHPIDs will be disconnected:\r\n\r\n  CHPID       Port\r\n" + row + "\r\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Port names will *not* be moved with their ports."), std::string::npos) << text;
    EXPECT_NE(text.find("  1A.0A   1A.30\r\n"), std::string::npos) << text;
}

TEST_F(ConversionReportTest, TheReportHasTheTypeLineOnARealChangeAndOnlyTheUninstalledPorts)
{
    const uint32_t before = target->ulType;
    DirSocPairSet pairs;
    // Both rounds work on the same records, so each must put the installed flag and the type back
    // at its end.
    for (bool changed : {false, true}) {
        SCOPED_TRACE(changed ? "changed" : "unchanged");
        FCMigrationReport report;
        // The old state has to be recorded before the type and the flag change. Both 0B and 0C are
        // named here, but only 0B loses its installed flag before recordAfter.
        report.recordBefore(target, {}, pairs, {at(0x0B), at(0x0C)});
        target->ulType = changed ? FCMIGR_FCV : before;
        at(0x0B)->lpHPort->eInstalled = 'N';
        report.recordAfter(target, {}, pairs);
        std::string text;
        report.write(text);
        char line[RINGSTRING_SIZE] = {};
        std::snprintf(line, sizeof line, "%-34s%-8s%s\r\n", conntexts_name(target).c_str(), chpidtype_ultoa(before),
                      "FCV");
        // Searching backwards from position 0 can match only at the start, so the comparison
        // demands the type line when changed and its absence there when not.
        EXPECT_EQ(text.rfind("CHPID Type changes                From    To\r\n" + std::string(line), 0) == 0, changed)
            << text;
        EXPECT_NE(text.find("\r\nThe following ports will be uninstalled:\r\n  1A.0B\r\n\r\n"), std::string::npos)
            << "0C is still installed: " << text;
        at(0x0B)->lpHPort->eInstalled = 'Y';
        target->ulType = before;
    }
}

} // namespace
} // namespace maintest
