// The remote-copy link files imported: each statement's links matched to
// the model and created or updated, every reason a link is passed over,
// the summary, site statements, and the import backed out with its unit.
#include "di/ietwil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "di/objname.h"
#include "twil_fixture.h"

namespace {

// Writes link files as text, runs them through the import entries, and checks the messages, their
// line numbers and the links left in the model. A link value such as 00012F00 is split into SAID
// 0001, which picks the interface, link address 2F, which leads to the target, and CUADD 00.
// Errors act at three levels: a bad link is passed over, a bad statement is skipped, and some
// conditions end the import with a false result. The small builders add interfaces with other
// cabling to the inherited pair, and tests that loop over cases delete the link they made before
// the next round.
constexpr const char* kCommand = "TWILSPAN DEVN(X'0A00') PRIM(X'1234') SEC(X'5678') LINK(";

class TwilImport : public kwbtest::TwilTest {
protected:
    // Several links are given in one string separated by blanks, as in "X'00012F00' X'00022F01'".
    // The result is a whole statement on one line, so each call adds exactly one to the line
    // count.
    static std::string command(const std::string& links) { return kCommand + links + ")\r\n"; }
    // Messages name an interface by this short text, so expected messages are built with it
    // instead of a fixed name.
    static std::string nameOf(const tagCUINT* cuInt)
    {
        char name[RINGSTRING_SIZE];
        shortNameObjectBarText(cuInt, name, sizeof name);
        return name;
    }
    // A further interface of the primary segment, cabled to nothing.
    tagCUINT* loose(int32_t said)
    {
        // The number said + 4 gives 7 for SAID 3 and 8 for SAID 4, which stays apart from the 1
        // given to said2 in the same channel adapter list.
        tagCUINT* made = cuInt_addToCA(first<tagCA>(segment(primaryController, 0)->vlaCAs), "L", said + 4, 2);
        made->lSAID = said;
        return made;
    }
    // SAID 0003, cabled straight to a second interface of the secondary's
    // segment: its links take no link address.
    tagCUINT* straight()
    {
        // The interface's lpSuper points at the other interface itself and not at a director port,
        // so the route has no port to address.
        tagCUINT* made = loose(3);
        made->lpSuper = reinterpret_cast<tagHEADER*>(
            cuInt_addToCA(first<tagCA>(segment(secondaryController, 0)->vlaCAs), "S", 1, 2));
        return made;
    }
    // The tail brings its own leading line end, because its text varies between created, updated
    // and unchanged.
    static std::string summary(int processed, const std::string& tail)
    {
        return "Import successful.\r\n" + std::to_string(processed) + " TWILSPAN commands command(s) processed" + tail;
    }
};

TEST_F(TwilImport, ACommandCreatesItsLinksFromTheInterfacesOfTheSAIDs)
{
    // Starting from false means that a true result must have been reported by the import.
    bool changed = false;
    EXPECT_TRUE(importText(ietwil_importTWILSPAN, command("X'00012F00' X'00022F01'"), &changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(shown, std::vector<std::string>{summary(1, "\r\n2 TWIL link(s) created")});
    // SAID 0001 leads to said1 and 0002 to said2, and both pass port 2F to reach the secondary.
    // The last byte becomes the CUADD, 0 and 1.
    EXPECT_EQ(linkTexts(), (std::vector<std::string>{"00012F00", "00022F01"}));
    tagCUINTCU* made = cuIntCu_find(said1, secondary, 0x2F);
    ASSERT_NE(made, nullptr);
    // The source is the control unit found through PRIM. The interface alone does not settle it,
    // so the link stores it separately.
    EXPECT_EQ(made->lpCtrlunitSrc, primary->lpCtrlunit);
    EXPECT_EQ(made->lDEVN, 0x0A00);
    EXPECT_EQ(made->lCUADD, 0);
}

TEST_F(TwilImport, ALinkWithoutLinkAddressBitsTakesNone)
{
    tagCUINT* direct = straight();
    EXPECT_TRUE(importText(ietwil_importTWILSPAN, command("X'00030001'")));
    EXPECT_EQ(shown, std::vector<std::string>{summary(1, "\r\n1 TWIL link(s) created")});
    // In 00030001 the address byte is 00, which is stored as -1, meaning no link address, and not
    // as address 0.
    tagCUINTCU* made = cuIntCu_find(direct, secondary, -1);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->lCUADD, 1);
}

TEST_F(TwilImport, ALinkNamedTwiceInOneFileIsAppliedOnce)
{
    const std::string file = "TWILSPAN DEVN(X'0A00') -\r\n  PRIM(X'1234') SEC(X'5678') -\r\n  LINK(X'00012F00')\r\n" +
                             command("X'00022F00' X'00012F00'");
    EXPECT_TRUE(importText(ietwil_importTWILSPAN, file));
    EXPECT_EQ(shown, (std::vector<std::string>{"A connection from " + nameOf(said1) +
                                                   " to control unit 5678 using link address 2F was already "
                                                   "encountered at line 000003.  Link 00012F00 was ignored.\n",
                                               summary(2, "\r\n2 TWIL link(s) created")}));
    EXPECT_EQ(shownLines, (std::vector<int32_t>{4, 5}));
    EXPECT_EQ(linkTexts(), (std::vector<std::string>{"00012F00", "00022F00"}));
}

TEST_F(TwilImport, ANinthLinkOfAPairIsRefusedAndTheEightStillUpdate)
{
    // These links are created directly with the command's device number, so that only the CUADD
    // can make one of them differ. Eight is as many as the import allows for the pair.
    for (int32_t address = 1; address <= 8; ++address)
        link(said1, primary, secondary, address, 0, 0x0A00);
    bool changed = false;
    // The three links cover the three outcomes at the limit: 2F would be a ninth and is refused,
    // 01 exists and changes its CUADD from 0 to 5, and 02 exists with equal values and is not
    // counted as updated.
    EXPECT_TRUE(importText(ietwil_importTWILSPAN, command("X'00012F00' X'00010105' X'00010200'"), &changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(shown, (std::vector<std::string>{"The maximum number of links between 1234 and 5678 has been reached.  "
                                               "Link 00012F00 was ignored.",
                                               summary(1, "\r\n1 TWIL link(s) updated")}))
        << "link 01 takes its CUADD; link 02 is as it was";
    EXPECT_EQ(cuIntCu_find(said1, secondary, 1)->lCUADD, 5);
    EXPECT_EQ(cuIntCu_find(said1, secondary, 0x2F), nullptr);
}

TEST_F(TwilImport, AnExistingLinkTakesTheSourceDeviceNumberAndCUADD)
{
    // Each case differs from what the command asks, source 1234, CUADD 0 and device 0A00, in a
    // single respect, so each difference by itself must trigger an update.
    const struct {
        const char* what;
        bool joined;
        int32_t cuadd;
        int32_t devn;
    } cases[] = {
        {"without a source", false, 0, 0x0A00},
        {"of another device number", true, 0, 0x0B00},
        {"of another CUADD", true, 3, 0x0A00},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Built step by step, not with link(), because that helper always joins a source and the
        // first case needs a link without one.
        tagCUINTCU* existing = cuIntCu_create(said1, secondary->lpCtrlunit);
        if (c.joined)
            cuIntCu_joinToSourceCu(existing, primary->lpCtrlunit);
        cuIntCu_setDLA(existing, 0x2F);
        cuIntCu_setCUADD(existing, c.cuadd);
        cuIntCu_setDEVN(existing, c.devn);
        bool changed = false;
        EXPECT_TRUE(importText(ietwil_importTWILSPAN, command("X'00012F00'"), &changed));
        EXPECT_TRUE(changed);
        EXPECT_EQ(shown, std::vector<std::string>{summary(1, "\r\n1 TWIL link(s) updated")});
        // The record made before the import is checked through its old pointer, so the link must
        // have been changed in place and not replaced.
        EXPECT_EQ(existing->lpCtrlunitSrc, primary->lpCtrlunit);
        EXPECT_EQ(existing->lCUADD, 0);
        EXPECT_EQ(existing->lDEVN, 0x0A00);
        // The next case makes a link with the same interface, target and address, so this one has
        // to go first.
        cuIntCu_delete(existing);
    }
}

TEST_F(TwilImport, EachLinkThatCannotBeAppliedIsPassedOverWithItsMessage)
{
    // A second controller whose CU of SSID 1234 is in its first segment and
    // whose SAID 0007 interface is in its second.
    tagCONTROLLER* other = controller(subsystem(), 2);
    // The number differs from the primary's but the SSID is set to the same 1234. Interfaces are
    // looked for in controllers holding that SSID, so SAID 0007 is found there, yet the source
    // must be in the interface's own segment, and segment 1 has none.
    boundCu(segment(other, 0), 0x1235)->lSSID = 0x1234;
    tagCUINT* outside = cuInt(segment(other, 1));
    outside->lSAID = 7;
    // SAID 0004 matches an interface next to the primary, so the search for the source succeeds
    // and the link fails only for want of a route.
    tagCUINT* unrouted = loose(4);
    const struct {
        const char* links;
        std::string message;
        bool twoOfSAID1; // a second interface of SAID 0001
    } cases[] = {
        {"X'00092F00'",
         "No controller channel interface was found matching SSID 1234 and SAID 0009.  Link 00092F00 "
         "was ignored.",
         false},
        {"X'00012F00'",
         "Record not processed. More than one controller channel interface was found matching SSID 1234 and SAID "
         "0001.  Link 00012F00 was ignored.",
         true},
        {"X'00072F00'",
         "No control unit with SSID 1234 was found in the segment of channel interface " + nameOf(outside) +
             ".  Link 00072F00 was ignored.",
         false},
        {"X'00042F00'",
         "There is no physical route for the connection from " + nameOf(unrouted) +
             " to control unit 5678 using link 00042F00.  This link was ignored.",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.links);
        // Set anew in each round, since the second case turns said2 into a second SAID 0001 and
        // the cases after it need it back at 2.
        said2->lSAID = c.twoOfSAID1 ? 1 : 2;
        bool changed = true;
        EXPECT_TRUE(importText(ietwil_importTWILSPAN, command(c.links), &changed));
        // The flag goes in as true, so false here was written by the entry.
        EXPECT_FALSE(changed);
        // The command still counts as processed although its one link was passed over. Compare the
        // unknown SSID, where the statement itself is not counted.
        EXPECT_EQ(shown, (std::vector<std::string>{
                             c.message, summary(1, "\r\nNo changes to the KWB configuration were necessary.")}));
        EXPECT_EQ(linkTexts(), std::vector<std::string>{}) << "no link left";
    }
}

TEST_F(TwilImport, AnSSIDWithoutControlUnitsSkipsTheStatement)
{
    // The unknown SSID stands once in PRIM and once in SEC, with the same message for both. The
    // import still returns true, because a skipped statement does not end it.
    for (const char* file : {"TWILSPAN DEVN(X'0A00') PRIM(X'1111') SEC(X'5678') LINK(X'00012F00')",
                             "TWILSPAN DEVN(X'0A00') PRIM(X'1234') SEC(X'1111') LINK(X'00012F00')"}) {
        EXPECT_TRUE(importText(ietwil_importTWILSPAN, file));
        EXPECT_EQ(shown,
                  (std::vector<std::string>{"Record not processed. No control unit was found matching SSID 1111.",
                                            "No TWILSPAN commands were processed."}));
        EXPECT_EQ(shownLines, (std::vector<int32_t>{1, 2})) << "the summary at the line after the last";
    }
}

// A host CU that the configuration does not place has no route to it.
TEST_F(TwilImport, ATargetOutsideThePlantGivesNoLink)
{
    // The control unit is known by its SSID, so the statement is not skipped as it would be for
    // 1111. It is not bound into any segment, so each link fails on its own, with an address or
    // without.
    host.cu(0x7777)->lSSID = 0x7777;
    EXPECT_TRUE(importText(ietwil_importTWILSPAN,
                           "TWILSPAN DEVN(X'0A00') PRIM(X'1234') SEC(X'7777') LINK(X'00012F00' X'00010000')"));
    const std::string noRoute =
        "There is no physical route for the connection from " + nameOf(said1) + " to control unit 7777 using link ";
    EXPECT_EQ(shown, (std::vector<std::string>{noRoute + "00012F00.  This link was ignored.",
                                               noRoute + "00010000.  This link was ignored.",
                                               summary(1, "\r\nNo changes to the KWB configuration were necessary.")}));
    EXPECT_EQ(linkTexts(), std::vector<std::string>{});
}

TEST_F(TwilImport, OfSeveralTargetsTheFirstIsChosenAndSaid)
{
    // The twin shares the segment and the SSID 5678, so whatever route reaches the one reaches the
    // other. Only its number, 5679, tells them apart in the messages.
    tagHCU* twin = boundCu(segment(secondaryController, 0), 0x5679);
    twin->lSSID = 0x5678;
    straight();
    tagCUINT* unrouted = loose(4);
    const struct {
        const char* links;
        std::vector<std::string> messages;
    } cases[] = {
        {"X'00030001'",
         {"More than one control unit matching SSID 5678.  Control unit 5678 was chosen as the target for the "
          "connection using link 00030001.",
          summary(1, "\r\n1 TWIL link(s) created")}},
        {"X'00012F00'",
         {"More than one control unit matching SSID 5678 can be found using link address 002F.  Control unit 5678 was "
          "chosen as the target for the connection using link 00012F00.",
          summary(1, "\r\n1 TWIL link(s) created")}},
        {"X'00042F00'",
         {"More than one control unit matching SSID 5678 can be found.  Control unit 5678 was chosen as the target for "
          "the connection using link 00042F00.",
          "There is no physical route for the connection from " + nameOf(unrouted) +
              " to control unit 5678 using link 00042F00.  This link was ignored.",
          summary(1, "\r\nNo changes to the KWB configuration were necessary.")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.links);
        EXPECT_TRUE(importText(ietwil_importTWILSPAN, command(c.links)));
        EXPECT_EQ(shown, c.messages);
        std::vector<tagCUINTCU*> made;
        for (tagHEADER* record : op_recordsOf(TYPE_CUINTCU))
            made.push_back(reinterpret_cast<tagCUINTCU*>(record));
        // Two matching targets must still give no more than one link.
        ASSERT_LE(made.size(), 1u);
        if (made.empty())
            continue;
        // The chosen target is the unit that was both bound first and has the lower number, so the
        // test does not separate these two orders.
        EXPECT_EQ(cuIntCu_getHCu(made.front()), secondary);
        cuIntCu_delete(made.front());
    }
}

TEST_F(TwilImport, AStatementErrorSkipsOnlyItsStatement)
{
    bool changed = false;
    // The bad first statement is told but left out of the count, so the summary speaks of one
    // command. It does not stop the second statement from creating its link.
    EXPECT_TRUE(
        importText(ietwil_importTWILSPAN, "TWILSPAN DEVN(X'G1')\r\n" + command("X'00012F00'") + "\r\n", &changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(shown, (std::vector<std::string>{"Record not processed. Found 'G1' when expecting a hex number",
                                               summary(1, "\r\n1 TWIL link(s) created")}));
    // An empty file is no failure for this entry: it returns true with a summary that nothing was
    // processed. The site statement entry ends the import in the like case.
    EXPECT_TRUE(importText(ietwil_importTWILSPAN, "", &changed));
    EXPECT_FALSE(changed);
    EXPECT_EQ(shown, std::vector<std::string>{"No TWILSPAN commands were processed."});
}

TEST_F(TwilImport, SiteStatementsConnectTheirPrimaryToTheirSecondary)
{
    bool changed = false;
    // PDAS in the keyword turns the two SSIDs round, so '5678,1234' makes 1234 the primary. The
    // comment and the OTHER= line are passed over without a message and without being counted.
    EXPECT_TRUE(importText(ietwil_importOstrell,
                           "* made by hand\r\nOTHER='1234'\r\nSITE1PDAS='5678,1234,N,N,00012F00,-\r\n00022F01'\r\n",
                           &changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(shown, std::vector<std::string>{"Import successful.\r\n1 Wenlock control statements command(s) "
                                              "processed\r\n2 TWIL link(s) created"});
    tagCUINTCU* made = cuIntCu_find(said2, secondary, 0x2F);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->lpCtrlunitSrc, primary->lpCtrlunit);
    EXPECT_EQ(made->lDEVN, -1) << "site statements name no device";
    // The last byte of 00022F01, taken from the continued line.
    EXPECT_EQ(made->lCUADD, 1);

    // The statement ends after the two flags, so the comma before a first link is missing. The
    // error skips the statement, and the import still returns true.
    EXPECT_TRUE(importText(ietwil_importOstrell, "SITE2='1234,5678,N,N'\r\n", &changed));
    EXPECT_FALSE(changed);
    EXPECT_EQ(shown, (std::vector<std::string>{"Record not processed. Found '' when expecting ','",
                                               "No Wenlock control statements were processed."}));
}

TEST_F(TwilImport, AFileWithoutSiteStatementsEndsTheImport)
{
    // The second file holds a command that would be valid for the TWILSPAN entry, which shows that
    // this entry does not fall back to the other grammar.
    for (const std::string& file : {std::string("* only\r\n* comments\r\n"), "* and\r\n" + command("X'00012F00'")}) {
        bool changed = true;
        EXPECT_FALSE(importText(ietwil_importOstrell, file, &changed));
        EXPECT_FALSE(changed);
        EXPECT_EQ(shown, std::vector<std::string>{"Import terminated. No SITEn= or SITEnPDAS= statements were found."});
        EXPECT_EQ(linkTexts(), std::vector<std::string>{}) << "a TWILSPAN command is no site statement";
    }
}

// The import runs in the caller's unit of work: backing it out takes back
// every link it made or changed.
TEST_F(TwilImport, BackingOutTheUnitTakesBackTheImport)
{
    // CUADD 7 and device 0B00 both differ from the command, so the import changes an existing link
    // as well as creating one. The back-out then has both kinds of change to undo.
    tagCUINTCU* existing = link(said1, primary, secondary, 0x2F, 7, 0x0B00);
    writeFile(hostPath(kFile), command("X'00012F00' X'00022F01'") + command("X'00012F00'"));
    {
        // The frame is opened outside the unit of work, so it is still open when the unit is
        // backed out.
        const ImportFrame frame;
        backedOut([] {
            bool changed = false;
            EXPECT_TRUE(ietwil_importTWILSPAN(&changed));
            EXPECT_TRUE(changed);
            // Checked before the back-out, so that the later comparison cannot pass merely because
            // nothing was imported.
            EXPECT_EQ(linkTexts().size(), 2u);
        });
    }
    // The created 00022F01 is gone, and the updated link shows its old CUADD 07 again.
    EXPECT_EQ(linkTexts(), std::vector<std::string>{"00012F07"});
    EXPECT_EQ(existing->lDEVN, 0x0B00);
}

// The TWILLINK table alone goes through the table import, which puts back
// what the table export wrote.
TEST_F(TwilImport, TheTwillinkTableAloneIsReadThroughTheTableImport)
{
    tagCUINTCU* standing = link(said1, primary, secondary, 0x2F, 0, 0x0A00);
    writeFile(hostPath(kFile), "");
    ASSERT_TRUE(ietwil_exportStandard(kFile));
    // The link is altered after the export, so the import has a real difference to put right: 5
    // goes back to the 0 in the file.
    cuIntCu_setCUADD(standing, 5);
    bool changed = false;
    EXPECT_TRUE(importFile(ietwil_importStandard, &changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(standing->lCUADD, 0);
    EXPECT_EQ(linkTexts(), std::vector<std::string>{"00012F00"});

    // The first record is cut short after two fields and the second is 5000 characters long.
    writeFile(hostPath(kFile), "TWILLINK,\"PRIME.CA.A\"\r\n" + std::string(5000, 'x') + "\r\n");
    EXPECT_FALSE(importFile(ietwil_importStandard, &changed)) << "a record too long ends the reading";
    EXPECT_FALSE(changed);
}

// Whatever a file holds, the import reports it and goes on: nothing of it
// is an internal failure.
TEST_F(TwilImport, OddFilesAreReportedNeverFatal)
{
    // The length of 12 is given because the text starts with NUL characters, and without it the
    // string would be empty. Other entries leave quotes or brackets open, exceed the line piece
    // size, or use FFFFFFFF, which is -1 in a signed 32-bit field, the mark these tests use for a
    // missing SSID or device number.
    const std::string odd[] = {
        std::string("\0\0TWILSPAN\0(", 12),
        "TWILSPAN DEVN(X'",
        std::string(5000, '(') + "\r\n" + std::string(3000, '\'') + "\r\n",
        "SITE1='\r\nSITE1='AAAA,BBBB,N,N,1,\r\nSITE2PDAS==\r\nSITE1=\"1234,5678,N,N,=\"",
        "TWILSPAN DEVN(X'FFFFFFFF') PRIM(X'FFFFFFFF') SEC(X'5678') LINK(X'00012F00')",
        command("X'FFFFFFFF' X'00000000' X'FFFF2F00'"),
        "TWILSPAN DEVN(X'0A00') PRIM(X'12345') SEC(X'5678') LINK(X'00012F00')\r\n" + std::string(2000, '-'),
    };
    for (const std::string& file : odd) {
        SCOPED_TRACE(file.substr(0, 40));
        for (bool (*entry)(bool*) : {ietwil_importTWILSPAN, ietwil_importOstrell}) {
            // The result is not checked, as it rightly differs by file and entry: a file without
            // site statements gives false from the site entry. What must hold is that some message
            // is left.
            importText(entry, file);
            EXPECT_FALSE(shown.empty());
        }
    }
}

} // namespace
