/*
 * Takes the bytes of a newly saved configuration, marks poisons directly in its header and reads
 * the result back, checking what the user is told and whether the file opens. Each test gets its
 * own saved bytes from the fixture, edits them in place and passes them to loadBytes. The kind of
 * a mark decides the outcome: a refusal, a question, or a notice. Where a question is expected, a
 * scripted user must have its answers before the load begins, since the dialogs come up during the
 * read.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "cfgfile_fixture.h"
#include "objs/objsres.h"
#include "objs/rdwrt.h"
#include "objs/savehdr.h"
#include "support/scripted_user.h"

namespace {

using kwbtest::put32;

constexpr char kUnsupported[] = "This configuration contains the following unsupported features:\r\n\r\n";
constexpr char kExtendedIQD[] =
    "WARNING: The configuration contains IQD CHPIDs with extended IQD function.\r\n"
    "The connected NLT does not support these CHPIDs.\r\n"
    "Updates to these CHPIDs may lead to inconsistencies between the KWB configuration file and the UPKO. It is "
    "recommended to open the configuration with a newer version of NLT.";

class RdWrtPoison : public kwbtest::CfgFileTest {
protected:
    void SetUp() override
    {
        CfgFileTest::SetUp();
        newConfiguration();
        file_ = save("base.kwb");
    }

    // Points into the buffer of file_, so it is fetched anew for each use: assigning to file_ may
    // move the buffer and leave an older pointer dangling.
    uint8_t* header() { return reinterpret_cast<uint8_t*>(file_.data()); }

    // A poison this release does not know, as a newer release marks it.
    void foreign(int32_t n, int32_t kind, const char* text)
    {
        poison_mark(header(), n, kind);
        // The texts lie in slots of equal size, that of poison n being n slots past the first. The
        // copy takes the NUL along, so a text has to be shorter than its slot.
        memcpy(header() + SAVEHDR_OFF_POISONTEXTS + POISON_TEXT_SIZE * n, text, strlen(text) + 1);
    }

    std::string file_;
};

TEST_F(RdWrtPoison, AForeignPoisonOfKindOneRefusesTheFile)
{
    foreign(100, 1, "Teleporting cables");
    foreign(101, 1, "Cables of light");
    // The refusal lists the kind-1 texts in the order of their numbers and drops this one,
    // although its number directly follows theirs.
    foreign(102, 2, "never listed with a kind-1 poison");
    Loaded r = loadBytes(file_);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.reason, RDWRTREAD_POISON);
    EXPECT_EQ(r.boxes,
              box(std::string(kUnsupported) + "          Teleporting cables\r\n" + "          Cables of light\r\n" +
                  "\r\nIt can only be opened by a version of Lattimer which supports these features.") +
                  readError("crafted.kwb"));
    EXPECT_TRUE(storeIsEmpty());
}

TEST_F(RdWrtPoison, ForeignPoisonsOfKindsTwoToFourAskTheUser)
{
    struct Case {
        int32_t kind;
        int button;
        bool opens;
        bool readOnly;
    };
    const std::string readOnlyText = std::string(kUnsupported) + "          Holographic panels\r\n" +
                                     "\r\nIt can only be opened for update by a version of Lattimer which supports "
                                     "these features.";
    const std::string harmText = "Updating this configuration may cause undesired consequences because it contains "
                                 "the following unsupported features:\r\n          Holographic panels";
    // Kind 2 offers read-only or cancel, kind 3 adds opening for update, and kind 4 can only be
    // acknowledged. Only the read-only button is expected to leave the read-only flag at 1.
    const Case cases[] = {
        {2, OBJSRES_CONTINUE_READONLY, true, true}, {2, IDCANCEL, false, false}, {3, OBJSRES_CONTINUE, true, false},
        {3, OBJSRES_CONTINUE_READONLY, true, true}, {3, IDCANCEL, false, false}, {4, OBJSRES_CONTINUE, true, false},
    };
    // Marks are written into file_ itself, so each case starts again from the unmarked bytes.
    // Otherwise the mark of the kind-2 cases would still be there when kind 3 is tried.
    std::string base = file_;
    for (const Case& c : cases) {
        file_ = base;
        foreign(77, c.kind, "Holographic panels");
        // The flag outlives a load: the first case leaves it at 1, and the cancel that follows
        // expects 0.
        setTreatPWSAsReadOnly(0);
        const char* dialog = c.kind == 2 ? "CONFIRM_CONTINUE_READONLY" : c.kind == 3 ? "CONFIRM_CONTINUE" : "CONTINUE";
        std::string text = c.kind == 2 ? readOnlyText : c.kind == 3 ? harmText : "Holographic panels";
        {
            kwbtest::ScriptedUser user;
            user.answerDialog(dialog, [&](kwbtest::Dialog& d) {
                EXPECT_EQ(d.text(OBJSRES_TEXT), text) << c.kind;
                d.click(c.button);
            });
            // A cancelled dialog fails the read, which brings up the general error box as well, so
            // that needs an answer of its own. The reason is the same RDWRTREAD_POISON as for a
            // kind-1 refusal.
            if (!c.opens)
                user.answerBox(IDOK, {.text = "Error reading crafted.kwb.",
                                      .caption = "Lattimer",
                                      .style = MB_ICONEXCLAMATION | MB_TASKMODAL});
            Loaded r = loadBytes(file_);
            EXPECT_EQ(r.ok, c.opens) << c.kind << " " << c.button;
            EXPECT_EQ(r.reason, c.opens ? RDWRTREAD_OK : RDWRTREAD_POISON);
        }
        EXPECT_EQ(getTreatPWSAsReadOnly(), c.readOnly ? 1 : 0) << c.kind << " " << c.button;
    }
}

TEST_F(RdWrtPoison, KindFourIsToldAfterTheUserChoseToOpen)
{
    // The kind-4 poisons have the lower numbers, yet the kind-3 question is answered first: the
    // kind sets the order, not the number. The two kind-4 texts then share one dialog, separated
    // by a blank line, without the kind-3 text.
    foreign(60, 4, "first");
    foreign(61, 4, "second");
    foreign(62, 3, "harmful");
    kwbtest::ScriptedUser user;
    user.answerDialog("CONFIRM_CONTINUE", [](kwbtest::Dialog& d) { d.click(OBJSRES_CONTINUE); });
    user.answerDialog("CONTINUE", [](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(OBJSRES_TEXT), "first\r\n\r\nsecond");
        d.click(OBJSRES_CONTINUE);
    });
    EXPECT_TRUE(loadBytes(file_).ok);
}

TEST_F(RdWrtPoison, PoisonsThisReleaseKnowsSayNothing)
{
    struct Known {
        int32_t n;
        int32_t kind;
    };
    // The kinds cover all four, including kind 1, which would refuse the file if its number were
    // foreign. Here the number decides, and the file opens without a word.
    for (Known k : {Known{0, 1}, Known{1, 3}, Known{20, 4}, Known{22, 2}})
        poison_mark(header(), k.n, k.kind);
    kwbtest::ScriptedUser user; // any box fails the test
    Loaded r = loadBytes(file_);
    EXPECT_TRUE(r.ok) << r.detail;
    for (int32_t n : {0, 1, 20, 22})
        EXPECT_TRUE(savehdr_isPoisoned(n)) << n;
    // An unmarked number as a counter-check, so that an answer of true for every number would not
    // pass.
    EXPECT_FALSE(savehdr_isPoisoned(2));

    // Two sources are told apart here: the bytes just saved carry none of the marks (kind 0),
    // while savehdr_isPoisoned goes on answering from the header that was read.
    std::string saved = save("saved.kwb");
    for (int32_t n : {0, 1, 20, 22}) {
        EXPECT_EQ(poison_getKind(reinterpret_cast<const uint8_t*>(saved.data()), n), 0) << "marked anew by each save";
        EXPECT_TRUE(savehdr_isPoisoned(n)) << "the file as read still answers";
    }
}

// Its own suite: its files are not the fuzz target's seeds.
using ForeignPoisonMarks = RdWrtPoison;

TEST_F(ForeignPoisonMarks, OneAloneIsFoundInAnyArrayAndWord)
{
    struct Case {
        int32_t n;
        int32_t kind; // 1 sets the first array, 4 the last alone
    };
    // 24 shares its word with known poisons; 31, 32 and 127 end or start a word.
    const Case cases[] = {{24, 1}, {31, 1}, {32, 1}, {127, 1}, {24, 4}, {127, 4}};
    std::string base = file_;
    for (Case c : cases) {
        file_ = base;
        foreign(c.n, c.kind, "Folded space");
        // Kind 1 refuses without a dialog, so its text is looked for in the collected boxes. Kind
        // 4 opens the file, and there the dialog is the only evidence that the mark was found.
        if (c.kind == 1) {
            Loaded r = loadBytes(file_);
            EXPECT_EQ(r.reason, RDWRTREAD_POISON) << c.n;
            EXPECT_NE(r.boxes.find("          Folded space\r\n"), std::string::npos) << c.n;
            continue;
        }
        // Stays false if the dialog never appears, a case the successful load alone would not
        // reveal. It is declared before the user because the answer holds a reference to it.
        bool told = false;
        kwbtest::ScriptedUser user;
        user.answerDialog("CONTINUE", [&](kwbtest::Dialog& d) {
            told = d.text(OBJSRES_TEXT) == "Folded space";
            d.click(OBJSRES_CONTINUE);
        });
        EXPECT_TRUE(loadBytes(file_).ok) << c.n;
        EXPECT_TRUE(told) << c.n;
    }
}

TEST_F(RdWrtPoison, HeadersBeforePoisonMarksAreNotChecked)
{
    foreign(100, 1, "Teleporting cables");
    // Offsets 12 and 244 hold the version and its minor number. The kind-1 mark stays in the
    // header; under 110.1299 it is passed over, whereas with the version as saved it would refuse
    // the file.
    put32(file_, 12, 110);
    put32(file_, 244, 1299);
    EXPECT_TRUE(loadBytes(file_).ok);
}

TEST_F(RdWrtPoison, TheMessageOfEveryForeignPoisonStaysWithinItsBuffer)
{
    // Slots filled to their end, without a NUL.
    for (int32_t n = 24; n < POISON_COUNT; ++n) {
        poison_mark(header(), n, 1);
        // The letter varies with the number, 24 giving 'Y' and 26 giving 'A', so a text can be
        // traced to its slot. With no NUL inside, only the reader's own limit of 127 characters
        // ends it.
        memset(header() + SAVEHDR_OFF_POISONTEXTS + POISON_TEXT_SIZE * n, 'A' + n % 26, POISON_TEXT_SIZE);
    }
    Loaded r = loadBytes(file_);
    EXPECT_FALSE(r.ok);
    std::string shown = r.boxes.substr(0, r.boxes.size() - readError("crafted.kwb").size());
    // A line takes 10 + 127 + 2 = 139 characters, so after the 67 of the heading no more than 14
    // whole lines fit into the 2047 that the NUL leaves.
    ASSERT_EQ(shown.size(), std::string("[Lattimer] \n").size() + 2047) << "cut at its 2048-byte buffer";
    EXPECT_EQ(shown.find(std::string("          ") + std::string(127, 'A' + 24 % 26) + "\r\n"),
              std::string("[Lattimer] ").size() + strlen(kUnsupported));
}

TEST_F(RdWrtPoison, TheExtendedIQDFunctionAsksWhenTheHostCannotHandleIt)
{
    struct Case {
        int button;
        bool opens;
        bool readOnly;
    };
    setKWBMode(KWBMODE_NORMAL);
    setNLTHandlesIQDx(0);
    // This poison is known to the release and still asks, with a text of its own and the three-way
    // dialog although its kind is 2. A cancel is reported as RDWRTREAD_IQD, not RDWRTREAD_POISON.
    poison_mark(header(), POISON_EXTENDED_IQD, 2);
    for (Case c : {Case{IDCANCEL, false, false}, Case{OBJSRES_CONTINUE_READONLY, true, true},
                   Case{OBJSRES_CONTINUE, true, false}}) {
        // Has to be 0 before each load, because a process already treated as read-only is not
        // asked at all, as the last check below shows.
        setTreatPWSAsReadOnly(0);
        {
            kwbtest::ScriptedUser user;
            user.answerDialog("CONFIRM_CONTINUE", [&](kwbtest::Dialog& d) {
                EXPECT_EQ(d.text(OBJSRES_TEXT), kExtendedIQD);
                d.click(c.button);
            });
            if (!c.opens)
                user.answerBox(IDOK,
                               {.text = "Error reading crafted.kwb.", .caption = "Lattimer", .style = std::nullopt});
            Loaded r = loadBytes(file_);
            EXPECT_EQ(r.ok, c.opens) << c.button;
            if (!c.opens) {
                EXPECT_EQ(r.reason, RDWRTREAD_IQD);
            }
        }
        EXPECT_EQ(getTreatPWSAsReadOnly(), c.readOnly ? 1 : 0) << c.button;
    }

    kwbtest::ScriptedUser quiet; // no box in any of these
    setNLTHandlesIQDx(1);
    EXPECT_TRUE(loadBytes(file_).ok) << "the host handles it";
    // Each condition is put back before the next is set, so that every silent load has exactly one
    // condition to explain it: a capable host, standalone mode, or read-only.
    setNLTHandlesIQDx(0);
    setKWBMode(KWBMODE_STANDALONE);
    EXPECT_TRUE(loadBytes(file_).ok) << "standalone";
    setKWBMode(KWBMODE_NORMAL);
    setTreatPWSAsReadOnly(1);
    EXPECT_TRUE(loadBytes(file_).ok) << "read-only";
}

} // namespace
