// The statement dialogs over the HOM server stand-in: the export's mode by
// the UPKO's type, the host data set's name rules, the PC output file as the
// host's listing byte for byte and kept through a refusal, cards read from
// every kind of line end, and the import's validate run with its listing.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <plat/kernel.h>
#include <plat/res.h>

#include "di/distart.h"
#include "hi/rhtxti.h"
#include "hi/rhver.h"
#include "hostdlg_fixture.h"
#include "main/cmdids.h"
#include "main/command.h"
#include "main/host/rusk.h"
#include "main/logon.h"
#include "main/macproc2.h"
#include "objs/fmgmt.h"
#include "objs/lebytes.h"
#include "objs/profile.h"
#include "support/platform_root.h"
#include "support/upko_builder.h"

namespace {

using kwbtest::PlatformRoot;
using maintest::HostDialogTest;

// The user the fixture logs on as. The same name becomes the first qualifier of a data set typed
// without quotes: "stmts" reaches the host as PLAN1.STMTS.
constexpr char kPlanner[] = "PLAN1";
// Byte offsets into the host's records, counted from the record's start. The data set name sits at
// a different offset in each kind of record but has the same 54-byte width, so a wrong offset
// would compare neighbouring fields.
constexpr uint32_t OCI_DATA_SET = 80;
constexpr uint32_t VBI_DATA_SET = 16;
constexpr uint32_t DSI_NAME = 8;
constexpr uint32_t DATA_SET_WIDTH = 54;
constexpr uint32_t IOI_KIND = 8;

// Reads a fixed-width, blank-padded field; the caller must keep at + width within the record. For
// an all-blank field find_last_not_of gives npos, npos + 1 wraps to 0, and the erase leaves an
// empty string. Only blanks are trimmed, so NUL bytes stay in the result.
std::string field(const HomRecord& r, uint32_t at, uint32_t width)
{
    std::string text(r.begin() + at, r.begin() + at + width);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// The cards of a card record, each without its padding.
std::vector<std::string> cardsOf(const std::vector<uint8_t>& record)
{
    std::vector<std::string> cards;
    // A record too short to hold the header gives no cards, so the header fields below are not
    // read from it.
    if (record.size() < TXTI_HEADER)
        return cards;
    // The header repeats the record's total size, which has to agree with the card count: four
    // cards need TXTI_HEADER + 320 bytes.
    EXPECT_EQ(le_get32(record.data() + 4), record.size());
    EXPECT_EQ(record[TXTI_RECF], 'F');
    EXPECT_EQ(le_get32(record.data() + TXTI_RECL), 80u);
    const uint32_t n = le_get32(record.data() + TXTI_NORECS);
    EXPECT_EQ(record.size(), TXTI_HEADER + 80u * n);
    for (uint32_t i = 0; i < n; ++i) {
        std::string card(record.begin() + TXTI_HEADER + i * 80, record.begin() + TXTI_HEADER + (i + 1) * 80);
        EXPECT_EQ(card.size(), 80u);
        card.erase(card.find_last_not_of(' ') + 1);
        cards.push_back(card);
    }
    return cards;
}

class RuskTest : public HostDialogTest {
protected:
    void SetUp() override
    {
        HostDialogTest::SetUp();
        logOnAs(kPlanner);
        // Needs the base SetUp to have run, since that provides the host whose store is filled
        // here.
        kwbtest::UpkoBuilder(host().server().store(), kUpko)
            .processor("PROC1")
            .css("PROC1", 0)
            .css("PROC1", 1)
            .partition("PROC1", 0, "LP01", 1)
            .opsys("OS1")
            .switchUnit(0x0A);
        // Drops what the logon and setup may have logged, so that last() finds only requests the
        // test itself caused.
        host().server().clearLog();
    }
    void TearDown() override
    {
        // The open UPKO's name outlives a single test; left set, it would make the next test's
        // dialog take kUpko for the open configuration.
        fMgmt_setUPKOName("");
        HostDialogTest::TearDown();
    }
    // The UPKO's view answered with the type.
    void upkoOfType(char type)
    {
        HomRecord ioi = kwbtest::homRecord("IOI ", RH_IOI_SIZE);
        // The field is blanked over its 44 bytes before the name is copied in without its NUL,
        // which leaves the name blank-padded.
        std::memset(ioi.data() + 88, ' ', 44);
        std::memcpy(ioi.data() + 88, kUpko, std::strlen(kUpko));
        ioi[IOI_KIND] = static_cast<uint8_t>(type);
        host().can(HRB_IVIEW, {ioi});
    }
    // Walks the whole log and keeps overwriting the match, so the latest request wins; null means
    // none was sent. The pointer refers to an entry of the server's log, so use it before
    // clearLog().
    const HomLoggedRequest* last(uint32_t function, uint32_t object)
    {
        const HomLoggedRequest* found = nullptr;
        for (const HomLoggedRequest& r : host().server().requests())
            if (r.function == function && r.object == object)
                found = &r;
        return found;
    }

private:
};

TEST_F(RuskTest, AWorkUPKOExportsStatementsOnlyAndAProductionOneOffersRUSKInput)
{
    // 'W' and 'P' run through the same checks: each expectation compares against the type, so one
    // body covers both the enabled and the disabled side.
    for (char type : {'W', 'P'}) {
        SCOPED_TRACE(type);
        upkoOfType(type);
        user.answerDialog(RUSK_EXPORT_DIALOG, [&](kwbtest::Dialog& d) {
            EXPECT_EQ(d.text(RUSK_IDC_UPKO), kUpko);
            EXPECT_EQ(d.checked(RUSK_IDC_MODE_RUSK), type == 'P');
            EXPECT_EQ(d.enabled(RUSK_IDC_MODE_RUSK), type == 'P');
            EXPECT_EQ(d.enabled(RUSK_IDC_RUSK_PROCESSOR), type == 'P');
            EXPECT_EQ(d.enabled(RUSK_IDC_PROCESSOR), type != 'P') << "the processor scope is chosen";
            EXPECT_FALSE(d.enabled(RUSK_IDC_OS));
            EXPECT_TRUE(d.checked(RUSK_IDC_TO_FILE));
            EXPECT_FALSE(d.enabled(RUSK_IDC_DATA_SET));
            EXPECT_EQ(d.items(RUSK_IDC_PROCESSOR), (std::vector<std::string>{"All processors", "PROC1"}));
            EXPECT_EQ(d.text(RUSK_IDC_PROCESSOR), "All processors");
            EXPECT_EQ(d.items(RUSK_IDC_SWITCH), (std::vector<std::string>{"0A", "All switches"}));
            if (type != 'P') {
                // Choosing the switch scope moves the enabled state from the processor list to the
                // switch list.
                d.click(RUSK_IDC_SCOPE_SWITCH);
                EXPECT_TRUE(d.enabled(RUSK_IDC_SWITCH));
                EXPECT_FALSE(d.enabled(RUSK_IDC_PROCESSOR));
            }
            d.cancel();
        });
        EXPECT_EQ(runCreateRuskDialog(window(), kUpko, FALSE), 0);
        EXPECT_EQ(last(HRB_CLOSE, HRB_UPKO) != nullptr, true) << "the UPKO read for the lists is closed";
        // Without this the second pass could find the first pass's close request and succeed on
        // it.
        host().server().clearLog();
    }
}

// A production UPKO's RUSK run: the processor and title go to the host in
// the deck's request, stand-alone as ticked, and the PC file gets the
// host's listing; without a processor the dialog asks for one first.
TEST_F(RuskTest, TheRUSKModesOKAsksTheHostForTheProcessorsDeckIntoThePCFile)
{
    const std::string path = root() + "/deck.txt";
    upkoOfType('P');
    user.answerDialog(RUSK_EXPORT_DIALOG, [&](kwbtest::Dialog& d) {
        ASSERT_TRUE(d.checked(RUSK_IDC_MODE_RUSK));
        // The first OK, with the processor blank, is answered by the message box and leaves the
        // dialog open, so the same handler goes on to fill in the rest and presses OK again.
        put(d, RUSK_IDC_RUSK_PROCESSOR, "");
        put(d, RUSK_IDC_FILE, path.c_str());
        d.ok();
        d.select(RUSK_IDC_RUSK_PROCESSOR, "PROC1");
        put(d, RUSK_IDC_TITLE, "ROAD DECK");
        d.check(RUSK_IDC_STAND_ALONE, true);
        d.ok();
    });
    user.answerBox(IDOK, box("Please enter Processor ID."));
    EXPECT_EQ(runCreateRuskDialog(window(), kUpko, FALSE), 1);
    const HomLoggedRequest* deck = last(HRB_GETTEXT, HRB_RUSKDS);
    ASSERT_NE(deck, nullptr);
    ASSERT_EQ(deck->records.size(), 1u);
    const HomRecord& oci = deck->records[0];
    EXPECT_EQ(field(oci, 8, 8), "PROC1");
    // The title field is 8 bytes wide, so the 9 characters of "ROAD DECK" lose their last one.
    EXPECT_EQ(field(oci, 16, 8), "ROAD DEC") << "the title as far as its field holds";
    // The field covers bytes 80 to 133, which is why the two flags checked next are at 134 and
    // 135. Either NUL or blank counts as empty.
    EXPECT_TRUE(std::all_of(oci.begin() + OCI_DATA_SET, oci.begin() + OCI_DATA_SET + DATA_SET_WIDTH, [](uint8_t c) {
        return c == 0 || c == ' ';
    })) << "to the PC, no data set";
    EXPECT_EQ(oci[134], 'Y') << "the listing returned";
    EXPECT_EQ(oci[135], 'Y') << "stand-alone";
    EXPECT_EQ(last(HRB_GETTEXT, HRB_IOSTMT), nullptr) << "no statements in RUSK mode";
    EXPECT_NE(PlatformRoot::readFile(path).find(" WRITTEN"), std::string::npos) << PlatformRoot::readFile(path);
}

TEST_F(RuskTest, HostDataSetNamesAreQualifiedTakenAsQuotedOrRefused)
{
    const std::string tooLong = "Dataset name may be no more than 54 characters in length";
    const struct {
        std::string typed;
        std::string sent; // empty: refused with `complaint`
        std::string complaint;
    } cases[] = {
        {"", "", "Enter data set name"},     {"'SYS1.UPKO01'", "SYS1.UPKO01", ""},
        {"upko.x", "PLAN1.UPKO.X", ""},      {"'" + std::string(55, 'Q') + "'", "", tooLong},
        {std::string(48, 'Q'), "", tooLong}, {std::string(48 - 1, 'Q'), "PLAN1." + std::string(47, 'Q'), ""},
    };
    upkoOfType('W');
    user.answerDialog(RUSK_EXPORT_DIALOG, [&](kwbtest::Dialog& d) {
        d.click(RUSK_IDC_TO_DATA_SET);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed);
            // Cleared for each name, so that a null result from last() means this name caused no
            // request.
            host().server().clearLog();
            put(d, RUSK_IDC_DATA_SET, c.typed.c_str());
            d.ok();
            // An accepted name travels twice, first in the check request and then in the build
            // request, and both must carry the same qualified, unquoted form.
            const HomLoggedRequest* check = last(HRB_CHECK, HRB_NOO);
            const HomLoggedRequest* built = last(HRB_GETTEXT, HRB_IOSTMT);
            if (c.sent.empty()) {
                EXPECT_EQ(check, nullptr) << "nothing asked of the host";
                // The focus returns to the field at fault and the dialog stays open, ready for the
                // next name.
                EXPECT_EQ(focused(d), RUSK_IDC_DATA_SET);
                continue;
            }
            ASSERT_NE(check, nullptr);
            EXPECT_EQ(field(check->records[0], DSI_NAME, DATA_SET_WIDTH), c.sent);
            ASSERT_NE(built, nullptr);
            EXPECT_EQ(field(built->records[0], VBI_DATA_SET, DATA_SET_WIDTH), c.sent);
            // An accepted name ends the dialog, so nothing more can be typed into it.
            break;
        }
    });
    // Queues one box for each refused name ahead of the accepted one, stopping at the same entry
    // as the loop in the handler.
    for (const auto& c : cases) {
        if (!c.sent.empty())
            break;
        user.answerBox(IDOK, box(c.complaint));
    }
    EXPECT_EQ(runCreateRuskDialog(window(), kUpko, FALSE), 1);
    char kept[64] = {};
    // The name is remembered without the quotes it was typed with.
    GetPrivateProfileString(RUSK_SETTINGS_SECTION, "DatasetName", "", kept, sizeof kept, getProfileName());
    EXPECT_STREQ(kept, "SYS1.UPKO01");
}

TEST_F(RuskTest, TheLastHypervisorFileIsShownAsItsThreeParts)
{
    hypervisorHost();
    // Stored in fixed columns, the first two parts padded to 8 characters each; the dialog shows
    // them with single blanks between. It must be in the profile before the dialog opens and reads
    // it.
    WritePrivateProfileString(RUSK_SETTINGS_SECTION, "HolloFilename", "ZAQ     IOCDS   A", getProfileName());
    upkoOfType('W');
    user.answerDialog(RUSK_EXPORT_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(RUSK_IDC_DATA_SET), "ZAQ IOCDS A");
        d.cancel();
    });
    runCreateRuskDialog(window(), kUpko, FALSE);
}

TEST_F(RuskTest, ThePCFileIsTheListingByteForByteAndKeptWhenReplacingIsCancelled)
{
    const std::string path = root() + "/stmts.iocfg";
    PlatformRoot::writeFile(path, "the previous statements");
    const std::string question = path + " already exists. Do you want to overwrite it?\r\n" +
                                 "Press 'OK' to replace file, or\r\nPress 'Cancel' to return to the dialog.";
    upkoOfType('W');
    user.answerDialog(RUSK_EXPORT_DIALOG, [&](kwbtest::Dialog& d) {
        // Three OKs in a row: the empty name is refused, the overwrite question is cancelled, and
        // then it is confirmed. The boxes queued below follow the same order.
        put(d, RUSK_IDC_FILE, "");
        d.ok();
        put(d, RUSK_IDC_FILE, path.c_str());
        d.ok();
        EXPECT_EQ(PlatformRoot::readFile(path), "the previous statements");
        // The question comes before the host is asked, so cancelling costs no build request.
        EXPECT_EQ(last(HRB_GETTEXT, HRB_IOSTMT), nullptr);
        d.ok();
    });
    user.answerBox(IDOK, box("Please enter a valid file name."));
    // The style is matched as well as the text: with MB_DEFBUTTON2 a bare Enter means Cancel and
    // keeps the file.
    user.answerBox(IDCANCEL,
                   kwbtest::BoxMatch{question, std::nullopt, MB_OKCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON2});
    user.answerBox(IDOK, box(question));
    EXPECT_EQ(runCreateRuskDialog(window(), kUpko, FALSE), 1);
    const HomLoggedRequest* built = last(HRB_GETTEXT, HRB_IOSTMT);
    ASSERT_NE(built, nullptr);
    ASSERT_EQ(built->replyRecords.size(), 2u);
    // The reply's second record is the listing; its header gives the line width and the line
    // count.
    const HomRecord& listing = built->replyRecords[1];
    const uint32_t width = le_get32(listing.data() + TXTI_RECL);
    const uint32_t lines = le_get32(listing.data() + TXTI_NORECS);
    std::string expected;
    // Lines lie end to end in the record without separators, so each is cut by width, keeps its
    // trailing blanks and gains a CR LF.
    for (uint32_t i = 0; i < lines; ++i)
        expected +=
            std::string(listing.begin() + TXTI_HEADER + i * width, listing.begin() + TXTI_HEADER + (i + 1) * width) +
            "\r\n";
    EXPECT_EQ(PlatformRoot::readFile(path), expected);
    // One line of 80 columns plus its CR LF makes 82 bytes; this also keeps an empty listing from
    // matching an empty file.
    EXPECT_EQ(expected.size(), 82u);
}

// The statements are written beside the file and put in its place only
// when whole: a host that refuses them leaves the previous file.
TEST_F(RuskTest, AHostRefusalOfTheStatementsKeepsThePreviousFileAndTheDialog)
{
    const std::string path = root() + "/stmts.iocfg";
    PlatformRoot::writeFile(path, "the previous statements");
    upkoOfType('W');
    host().can(HRB_GETTEXT, {}, HOM_FAILED, {"CBDA999E the statements cannot be built"});
    // The host's message is shown over the program's window, as it runs.
    struct MainWindow {
        explicit MainWindow(HWND w) { di_Init(plat_moduleHandle(nullptr), w); }
        // Takes the window back when the test's scope ends, so later tests do not inherit a handle
        // to a window that is gone.
        ~MainWindow() { di_Init(plat_moduleHandle(nullptr), nullptr); }
    } shown(window());
    user.answerDialog(RUSK_EXPORT_DIALOG, [&](kwbtest::Dialog& d) {
        put(d, RUSK_IDC_FILE, path.c_str());
        d.ok();
        EXPECT_EQ(PlatformRoot::readFile(path), "the previous statements");
        d.cancel();
    });
    user.answerBox(IDOK);
    answerHostMessage();
    // The refused OK left the dialog open, so it is the Cancel that ends it, with 0.
    EXPECT_EQ(runCreateRuskDialog(window(), kUpko, FALSE), 0);
    EXPECT_EQ(PlatformRoot::readFile(path), "the previous statements");
}

TEST_F(RuskTest, CardsAreCutOrPaddedTo80ColumnsWhateverTheLineEnds)
{
    // 82 characters: the card keeps the 79 L's and the X, while YZ is dropped and not carried over
    // to a card of its own.
    const std::string longLine = std::string(79, 'L') + "XYZ";
    // The empty line must survive as a blank card. It also shows that CR LF counts as one end:
    // taken as two, it would add blank cards.
    const std::vector<std::string> expected = {"ID MSG1='ROAD'", longLine.substr(0, 80), "", "CHPID PATH=10"};
    for (const char* end : {"\r\n", "\n", "\r"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(end)));
        const std::string path = root() + "/cards.iocfg";
        std::string text;
        for (const std::string& line :
             {std::string("ID MSG1='ROAD'"), longLine, std::string(), std::string("CHPID PATH=10")})
            text += line + end;
        PlatformRoot::writeFile(path, text);
        EXPECT_EQ(cardsOf(rusk_readCards(path)), expected);
        // The last line needs no end.
        PlatformRoot::writeFile(path, text.substr(0, text.size() - std::strlen(end)));
        EXPECT_EQ(cardsOf(rusk_readCards(path)), expected);
    }
    const std::string missing = root() + "/missing.iocfg";
    // A file that cannot be opened is reported in a box and yields an empty record, not a header
    // with zero cards.
    user.answerBox(IDOK, box("can't open file " + missing));
    EXPECT_TRUE(rusk_readCards(missing).empty());
}

TEST_F(RuskTest, AValidateRunKeepsTheDialogOpenWithItsListingAndTheSaveWithoutOneEndsIt)
{
    const std::string path = root() + "/in.iocfg";
    PlatformRoot::writeFile(path, "ID MSG1='ROAD'\nCHPID PATH=10\n");
    std::string listingText;
    user.answerDialog(MIGRATE_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_TRUE(d.checked(MIGRATE_IDC_SCOPE_PROCESSOR));
        EXPECT_TRUE(d.checked(MIGRATE_IDC_SAVE));
        EXPECT_TRUE(d.checked(MIGRATE_IDC_COMPLETE));
        EXPECT_TRUE(d.checked(MIGRATE_IDC_FROM_FILE));
        EXPECT_FALSE(d.enabled(MIGRATE_IDC_DATA_SET));
        EXPECT_FALSE(d.enabled(MIGRATE_IDC_SHOW_LISTING));
        EXPECT_EQ(d.text(IDOK), "&Import");
        // With no processor chosen yet, this OK only brings up the box asking for one.
        d.ok();
        dropDown(d, MIGRATE_IDC_PROCESSOR);
        d.select(MIGRATE_IDC_PROCESSOR, "PROC1");
        d.click(MIGRATE_IDC_VALIDATE);
        put(d, MIGRATE_IDC_FILE, path.c_str());
        d.ok();
        EXPECT_TRUE(IsWindowVisible(d.hwnd())) << "a validate run stays open";
        EXPECT_TRUE(d.enabled(MIGRATE_IDC_SHOW_LISTING));
        // Once the validate run is done, the cancel button reads "Close".
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        d.click(MIGRATE_IDC_SHOW_LISTING);
        d.cancel();
    });
    user.answerBox(IDOK, box("Enter Processor ID."));
    user.answerDialog(MACPROC_LISTING_DIALOG, [&](kwbtest::Dialog& d) {
        // Copied out because the listing dialog is gone by the time the text is checked.
        listingText = d.text(MACPROC_IDC_LISTING_TEXT);
        d.cancel();
    });
    // A validate run does not count as an import: the dialog is ended by its cancel button and
    // returns 0, where the save further down returns 1.
    EXPECT_EQ(runMigrateIoStmtsDialog(window(), kUpko), 0);
    const HomLoggedRequest* migrated = last(HRB_SETTEXT, HRB_IOSTMT);
    ASSERT_NE(migrated, nullptr);
    // Cards read from a PC file go along as a second record after the request's own.
    ASSERT_EQ(migrated->records.size(), 2u);
    EXPECT_EQ(cardsOf(migrated->records[1]), (std::vector<std::string>{"ID MSG1='ROAD'", "CHPID PATH=10"}));
    EXPECT_NE(listingText.find("CHPID PATH=10"), std::string::npos) << listingText;
    EXPECT_NE(last(HRB_CLOSE, HRB_UPKO), nullptr);

    // From a host data set the stand-in lists nothing: the save ends it.
    host().server().store().define("PLAN1.STMTS");
    // Otherwise the validate run's request, with its two records, could be taken for the save's.
    host().server().clearLog();
    user.answerDialog(MIGRATE_DIALOG, [&](kwbtest::Dialog& d) {
        d.click(MIGRATE_IDC_SCOPE_SWITCH);
        d.click(MIGRATE_IDC_FROM_DATA_SET);
        // Qualified and upper-cased like an export name, hence PLAN1.MISSING in the box. The
        // dialog stays open for the second name.
        put(d, MIGRATE_IDC_DATA_SET, "missing");
        d.ok();
        put(d, MIGRATE_IDC_DATA_SET, "stmts");
        d.ok();
    });
    user.answerBox(IDOK, box("PLAN1.MISSING not found"));
    EXPECT_EQ(runMigrateIoStmtsDialog(window(), kUpko), 1);
    ASSERT_NE(last(HRB_SETTEXT, HRB_IOSTMT), nullptr);
    EXPECT_EQ(last(HRB_SETTEXT, HRB_IOSTMT)->records.size(), 1u) << "no cards from a data set";
}

TEST_F(RuskTest, TheUtilitiesCommandExportsTheOpenConfigurationsUPKOFromItsModel)
{
    ASSERT_TRUE(openSample());
    // Naming the open configuration's UPKO makes the dialog take its lists from the loaded model
    // and not from the host.
    fMgmt_setUPKOName(kUpko);
    upkoOfType('W');
    std::vector<std::string> processors;
    user.answerDialog(RUSK_EXPORT_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(RUSK_IDC_UPKO), kUpko);
        // Filled only if the dialog really opened, so the comparison after the command also proves
        // that it did.
        processors = d.items(RUSK_IDC_PROCESSOR);
        d.cancel();
    });
    main_command(IDM_UTIL_EXPORT_STATEMENTS);
    EXPECT_EQ(processors, (std::vector<std::string>{"All processors", "PROCA", "PROCB"}));
    EXPECT_EQ(last(HRB_CLOSE, HRB_UPKO), nullptr) << "the open configuration's UPKO stays open";
}

} // namespace
