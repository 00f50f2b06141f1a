// The conversion's summary page on the small connection model against the
// HOM server stand-in: group 10-13 of director 1A for target P1.60, port 11
// in use by P1.61, 12 and 13 free; P1.21 aggregated onto the target and
// disconnected, 11's connection moved to port 20. The preview and the
// report, the conversion undone by Back and Cancel and kept by Finish, a
// failure at each of its steps backed out, and a target with nothing to do.
#include "main/utilities/fcmigr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/prsht.h>

#include "di/objbar.h"
#include "fcmigr_fixture.h"
#include "hi/chpidtype.h"
#include "hi/rhhrb.h"
#include "hi/rhkey.h"
#include "hi/rhtrans.h"
#include "main/connect/conntexts.h"
#include "objs/comp.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"

namespace maintest {
namespace {

// Walks the wizard to its summary page and compares three things: the page's text, the model and
// the host's records. The conversion already runs when the summary is reached, so Finish keeps
// what is done while Back and Cancel have to undo it. Snapshots and notes must therefore be taken
// before the wizard starts. Values read from the pages are copied out inside the callback and
// mostly checked after the wizard has closed.
class ConversionSummaryTest : public ConversionWizardTest {
protected:
    void SetUp() override
    {
        ConversionWizardTest::SetUp();
        moving = cabled(0x61, 0x11);
        group(kFirstPort, 4);
        readyAll();
        eligible({0x21});
    }
    // The host's CHPIDs, CU-CHPID links and ports.
    std::map<std::string, HomRecord> hostRecords()
    {
        // The family name is put before each key so that equal keys of two families stay separate
        // entries in the one map. The records are copied, so a snapshot does not follow later
        // changes on the host.
        std::map<std::string, HomRecord> all;
        for (const char* family : {"CPI ", "COI ", "POI "})
            for (const auto& [key, r] : host().server().openUpko()->families[family])
                all[std::string(family) + key] = r;
        return all;
    }
    // To the summary: P1.21 chosen and ticked, 11 moved to 20.
    void toSummary(kwbtest::Dialog& sheet)
    {
        // The pages must be passed in this order, since each step fills in the page that the
        // previous next has opened. The last next brings up the summary and runs the conversion,
        // so on success callers find the target already FCV when this returns.
        toSources(sheet);
        choose(sheet, {model.switched[1]});
        next(sheet);
        sheet.check(FCMIGR_IDC_FIRST_ROW + 2);
        next(sheet);
        typeInto(sheet, GETTARGS_IDC_FIRST_ROW + 2, "20");
        next(sheet);
    }
    // The host's record of the CHPID as the program reads it.
    LHCPI hostChpid(const tagHCHPID* chpid)
    {
        RHKey key;
        RHKey_chpid(key, chpid->lpChpidProc->szProcId, chpid->ulChpid, chpid->ulCssId);
        const auto& cpis = host().server().openUpko()->families["CPI "];
        const auto found = cpis.find(std::string(reinterpret_cast<const char*>(key.ab), RHKEY_SIZE));
        // If the host has no such CHPID, the test is marked failed but goes on with this zeroed
        // record, because a fatal assertion cannot be used in a function that returns a value.
        LHCPI record{};
        if (found != cpis.end())
            rh2lh_CPI(found->second.data(), &record);
        else
            ADD_FAILURE() << "no CHPID on the host";
        return record;
    }
    std::string expectedPreview() const
    {
        char name[RINGSTRING_SIZE] = {};
        objectBarText(target, name, sizeof name, OBJBAR_QUALIFIED);
        char source[RINGSTRING_SIZE] = {};
        objectBarText(model.switched[1], source, sizeof source, OBJBAR_QUALIFIED);
        char connection[RINGSTRING_SIZE] = {};
        connectionText(at(0x09), connection, sizeof connection);
        std::string row = "  " + std::string(connection);
        // Pads the row to 14 characters so that 1A.09 stands beneath the Port heading; a row
        // already that long gets no blanks, which also keeps the subtraction from wrapping.
        row += std::string(row.size() < 14 ? 14 - row.size() : 0, ' ') + "1A.09\r\n";
        return "CHPID " + std::string(name) + "'s type will be changed from CNC to FCV.\r\n\r\n" +
               "The following CHPIDs will be aggregated with " + name + ":\r\n\r\n  " + source + "\r\n\r\n" +
               "The following CHPIDs will be disconnected:\r\n\r\n  CHPID       Port\r\n" + row + "\r\n";
    }

    // The CHPID cabled to port 11, which the conversion has to carry over to port 20.
    tagHCHPID* moving = nullptr;
};

TEST_F(ConversionSummaryTest, TheConversionRunsInOneUnitAndReportsWhatChanged)
{
    // Taken before the wizard runs, as the conversion rewrites this record on the host.
    const LHCPI before = hostChpid(target);
    std::string text;
    std::string status;
    runConversion([&](kwbtest::Dialog& sheet) {
        toSummary(sheet);
        // The page has to be read before Finish closes the sheet.
        text = sheet.text(FCMIGR_IDC_REPORT);
        status = sheet.text(FCMIGR_IDC_STATUS);
        sheet.click(ID_WIZFINISH);
    });
    // Only the beginning is compared, because the moved connections and the report follow the
    // expected part in the same text.
    EXPECT_EQ(text.substr(0, expectedPreview().size()), expectedPreview()) << text;
    EXPECT_NE(text.find("\r\nThe UPKO will be updated as follows:\r\n\r\n"), std::string::npos) << text;
    char typeLine[RINGSTRING_SIZE] = {};
    std::snprintf(typeLine, sizeof typeLine, "%-34s%-8s%s\r\n", conntexts_name(target).c_str(), "CNC", "FCV");
    EXPECT_NE(text.find(std::string("CHPID Type changes                From    To\r\n") + typeLine), std::string::npos)
        << text;
    // The match runs from the heading to the closing blank line, so the list must be exactly 11,
    // 12 and 13; the group's first port, 10, may not appear in it.
    EXPECT_NE(text.find("\r\nThe following ports will be uninstalled:\r\n  1A.11\r\n  1A.12\r\n  1A.13\r\n\r\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(status, RingString(MSGID_CLICK_FINISH_TO_ACCEPT_THESE_5324));
    EXPECT_EQ(target->ulType, FCMIGR_FCV);
    EXPECT_EQ(vla_size(target->vlaHCuChpids), 2) << "1000 and 1001 are the target's";
    EXPECT_EQ(model.switched[1]->lpHPort, nullptr) << "P1.21 left the switch";
    EXPECT_EQ(moving->lpHPort, at(0x20)->lpHPort) << "11's CHPID moved to 20";
    for (int32_t port : {0x11, 0x12, 0x13})
        EXPECT_EQ(at(port)->lpHPort->eInstalled, 'N') << port;
    EXPECT_EQ(undoText(), "Undo convert Tambo port to FC\tAlt+Backspace");
    LHCPI after = hostChpid(target);
    EXPECT_EQ(after.ulType, static_cast<int32_t>(FCMIGR_FCV));
    // With the old type put back into the copy, one comparison of the whole record covers all its
    // other fields.
    after.ulType = before.ulType;
    EXPECT_EQ(std::memcmp(&after, &before, sizeof after), 0) << "only the type changed on the host";
}

TEST_F(ConversionSummaryTest, BackAndCancelUndoTheConversionOnTheModelAndTheHost)
{
    const auto before = hostRecords();
    // Two notes of the same state are needed, one to compare after Back and one after Cancel,
    // since a comparison uses its note up.
    StoreNote* note = comp_noteStore();
    StoreNote* atStart = comp_noteStore();
    int32_t afterBack = -1;
    bool hostAfterBack = false;
    bool converted = false;
    runConversion([&](kwbtest::Dialog& sheet) {
        toSummary(sheet);
        converted = target->ulType == FCMIGR_FCV;
        back(sheet);
        afterBack = comp_compareWithNote(note);
        hostAfterBack = hostRecords() == before;
        // Going forward again converts a second time, which gives Cancel something to undo.
        next(sheet);
        sheet.cancel();
    });
    EXPECT_TRUE(converted);
    EXPECT_EQ(afterBack, COMP_OK);
    EXPECT_TRUE(hostAfterBack);
    EXPECT_EQ(comp_compareWithNote(atStart), COMP_OK) << "Cancel undid the second run";
    EXPECT_EQ(hostRecords(), before);
}

// Each changing request of the conversion refused in turn: the type, the
// aggregation, the disconnection, the port move, the uninstallation.
TEST_F(ConversionSummaryTest, AFailureAtEachStepBacksTheUnitOutAndGoesBack)
{
    const auto before = hostRecords();
    const std::vector<uint32_t> requests{HRB_SET, HRB_UPDATE, HRB_SET, HRB_DISCONNECT, HRB_SET, HRB_UPDATE};
    // The snapshot of the host is taken once, ahead of all the rounds, so a round that left
    // something behind would be noticed. The note is used up by its comparison and is stored
    // afresh in each round.
    failEachOf(requests, [&](size_t k) {
        StoreNote* note = comp_noteStore();
        bool backOnTargets = false;
        runConversion([&](kwbtest::Dialog& sheet) {
            // The refusal strikes on the last next in here, so the sheet should be showing the
            // target ports again instead of the summary.
            toSummary(sheet);
            backOnTargets = showing(sheet, GETTARGS_IDC_FIRST_ROW);
            sheet.cancel();
        });
        EXPECT_TRUE(backOnTargets);
        EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
        EXPECT_EQ(hostRecords(), before);
        EXPECT_FALSE(diDisplayHIErrorLog().empty()) << "the step's error was shown";
        // Counts the requests of the failing kind up to and including step k. For k = 4, HRB_SET
        // stands at 0, 2 and 4, so exactly 3 may have been sent; for k = 5, HRB_UPDATE stands at 1
        // and 5, which gives 2. A higher count would mean that the conversion went on after the
        // refusal.
        EXPECT_EQ(sent(requests[k]),
                  static_cast<size_t>(std::count(requests.begin(), requests.begin() + k + 1, requests[k])))
            << "no step after the failing one";
    });
}

// Uses the wizard's base fixture as it is, because the summary fixture's cabled port 11 and its
// group of four would give the conversion work to do.
class UnchangedConversionTest : public ConversionWizardTest {};

TEST_F(UnchangedConversionTest, AnFcvTargetWithNothingToMoveNeedsNoChanges)
{
    // An FCV target rules out a type change, and a group of one port leaves no neighbour to move
    // or uninstall.
    target->ulType = FCMIGR_FCV;
    group(kFirstPort, 1);
    readyAll();
    StoreNote* note = comp_noteStore();
    std::string text;
    // The placeholder tells a status that was read as empty from one that was never read.
    std::string status = "?";
    runConversion([&](kwbtest::Dialog& sheet) {
        toSources(sheet);
        // One next leads from the sources straight to the summary, as the two pages between them
        // have nothing to show.
        next(sheet);
        text = sheet.text(FCMIGR_IDC_REPORT);
        status = sheet.text(FCMIGR_IDC_STATUS);
        back(sheet);
        EXPECT_TRUE(showing(sheet, GETSCHPS_IDC_CANDIDATES)) << "both empty pages passed over backwards";
        sheet.cancel();
    });
    EXPECT_EQ(text, RingString(MSGID_NO_CHANGES_NEED_TO_BE));
    EXPECT_EQ(status, "");
    EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
    EXPECT_EQ(sent(HRB_INITCHANGE), 0u) << "nothing was sent";
}

} // namespace
} // namespace maintest
