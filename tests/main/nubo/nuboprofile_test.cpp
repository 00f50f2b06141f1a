// The profile keywords read out of the host's reply (fields where the
// record keeps them, the host's bad data refused whole), a keyword's values
// after the read, and the rules that decide whether it is written.
#include "main/nubo/nuboprofile.h"

#include <gtest/gtest.h>

#include <functional>

#include "nuboprofile_fixture.h"

namespace maintest {
namespace {

using Texts = std::vector<std::string>;

// The two records differ in length: four allowed values make 328 + 16 * 4 = 392 bytes, none still
// makes 328 + 16 = 344. A reader that stepped by one fixed size would miss one of them, so the
// pair also checks the step from record to record.
TEST(NuboProfileReply, EachRecordGivesItsFieldsWithTheDefaultOnlyWhereFlagged)
{
    PrfiFields chpids{"AUTO_SUG_DYN_CHPIDS", 'E', "6", "", "sug_dyn_chpids - 1 - tenu", {"0", "1", "2", "7"}};
    // With no allowed values prfiRecord still leaves one 16-byte slot behind the fixed part and
    // states a count of 0, so the empty list expected at the end must come from the count, not
    // from the record's size.
    PrfiFields match{"AUTO_MATCH_CU_DEVNUM", 'Y', "", "Yes", "- tyn", {}};
    match.messageId = "TXWH302";
    std::vector<uint8_t> flagless = prfiRecord(match);
    // A default the flag does not announce is not the keyword's.
    prfiText(flagless, 200, 64, "NO");
    // prfiRecord saw an empty default and set length 0 and flag 'N'. With the text and its length
    // now in place, the flag alone can keep "NO" out of the keyword.
    flagless[135] = 2;
    const std::vector<uint8_t> reply = profileReply({prfiRecord(chpids), flagless}, 2);

    std::vector<NuboPrfiRecord> records;
    ASSERT_TRUE(nuboProfile_readReply(reply.data(), &records));
    ASSERT_EQ(records.size(), 2u);
    // The keyword fills 24 bytes padded with blanks and has no length byte, so the reader has to
    // drop the trailing blanks; the explanation, the description and the allowed values are padded
    // the same way.
    EXPECT_EQ(records[0].keyword, "AUTO_SUG_DYN_CHPIDS");
    EXPECT_EQ(records[0].kind, 'E');
    EXPECT_EQ(records[0].keyGroup, 2);
    EXPECT_EQ(records[0].defaultFlag, 'Y');
    EXPECT_EQ(records[0].defaultValue, "6");
    EXPECT_EQ(records[0].value, "");
    EXPECT_EQ(records[0].description, "sug_dyn_chpids - 1 - tenu");
    EXPECT_EQ(records[0].explanation, "an explanation");
    EXPECT_EQ(records[0].allowedValues, (Texts{"0", "1", "2", "7"}));
    EXPECT_EQ(records[1].kind, 'Y');
    EXPECT_EQ(records[1].value, "Yes");
    EXPECT_EQ(records[1].defaultValue, "");
    EXPECT_EQ(records[1].messageId, "TXWH302");
    EXPECT_TRUE(records[1].allowedValues.empty());
}

// Wrong lengths inside a record are cut to what its fields hold and the record is still taken,
// unlike the broken records of the next test, which fail the whole reply.
TEST(NuboProfileReply, LengthsAndCountsBeyondTheirFieldsTakeOnlyWhatTheRecordHolds)
{
    PrfiFields range{"AUTO_SUG_CU_RANGE", 'H', "0001-FFFE", "0000-FFFE", "", {"A"}};
    std::vector<uint8_t> r = prfiRecord(range);
    // Taken as 64 characters, the value is "0000-FFFE" and 55 blanks; the blanks go and the nine
    // characters stay.
    r[134] = 200; // beyond the 64 characters of the value
    // A length shorter than the text is believed: the first 4 characters of "0001-FFFE" give
    // "0001".
    r[135] = 4;   // fewer than the default has
    // The record is 344 bytes long, so behind the 328 fixed ones there is room for (344 - 328) /
    // 16 = 1 allowed value, whatever the count says.
    r[312] = 255; // one allowed value in the record
    const std::vector<uint8_t> reply = profileReply({r}, 1);
    std::vector<NuboPrfiRecord> records;
    ASSERT_TRUE(nuboProfile_readReply(reply.data(), &records));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].value, "0000-FFFE");
    EXPECT_EQ(records[0].defaultValue, "0001");
    EXPECT_EQ(records[0].allowedValues, Texts{"A"});
}

TEST(NuboProfileReply, TheHostsBadDataIsRefusedWhole)
{
    const std::vector<uint8_t> good = prfiRecord(PrfiFields{"AUTO_SUG_DEV_RANGE", 'H', "", "7777-8888", "", {}});
    // Cut inside the 328 fixed bytes and made to state its true length of 320, so the length
    // agrees with the data and only the missing fields can cause the refusal.
    std::vector<uint8_t> shortRecord(good.begin(), good.begin() + 320);
    le_put32(shortRecord.data() + 4, 320);
    std::vector<uint8_t> otherType = good;
    std::memcpy(otherType.data(), "DAGI", 4);
    std::vector<uint8_t> pastTheEnd = good;
    // States 344 + 16 = 360 bytes where 344 follow. It has to be the last record of its reply,
    // otherwise the extra 16 bytes would reach into the next record and not past the end.
    le_put32(pastTheEnd.data() + 4, static_cast<uint32_t>(good.size()) + 16);
    const struct {
        const char* what;
        std::vector<uint8_t> reply;
    } cases[] = {
        {"a record shorter than its fields", profileReply({good, shortRecord}, 2)},
        {"a record of another type", profileReply({good, otherType}, 2)},
        {"a record longer than the reply", profileReply({good, pastTheEnd}, 2)},
        {"more records counted than sent", profileReply({good}, 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // One element is in the vector beforehand, so an empty one afterwards shows that the read
        // cleared it and also dropped the good record in front of the bad one.
        std::vector<NuboPrfiRecord> records(1);
        EXPECT_FALSE(nuboProfile_readReply(c.reply.data(), &records));
        EXPECT_TRUE(records.empty());
    }
    // No records with a count of 0 is a valid answer: the read succeeds and still clears what the
    // vector held.
    std::vector<NuboPrfiRecord> records(1);
    EXPECT_TRUE(nuboProfile_readReply(profileReply({}, 0).data(), &records));
    EXPECT_TRUE(records.empty());
}

TEST(NuboProfileKeyword, WithoutOwnValueTheHostHoldsTheDefault)
{
    NuboPrfiRecord record;
    record.keyword = "AUTO_SUG_DYN_CHPIDS";
    record.defaultFlag = 'Y';
    record.defaultValue = "6";
    record.description = "d";
    const s_NuboProfile defaulted = nuboProfile_fromRecord(record);
    // The loaded value stays empty while the current one shows the default "6", so a keyword that
    // merely follows its default can be told from one given the same text as its own value.
    EXPECT_EQ(defaulted.loadedValue, "");
    EXPECT_EQ(defaulted.currentValue, "6");
    EXPECT_EQ(defaulted.hasDefault, 'Y');
    EXPECT_EQ(defaulted.currentDescription, "d");
    record.value = "2";
    EXPECT_EQ(nuboProfile_fromRecord(record).currentValue, "2");
}

TEST(NuboProfileKeyword, TheSamplesAreTheNineAutoconfigurationKeywords)
{
    const std::vector<s_NuboProfile> samples = nuboProfile_samples();
    ASSERT_EQ(samples.size(), 9u);
    Texts names;
    for (const s_NuboProfile& k : samples) {
        names.push_back(k.keyword);
        EXPECT_EQ(k.keyGroup, 2);
        EXPECT_EQ(k.loadedValue, k.currentValue);
        EXPECT_EQ(k.loadedDescription, k.currentDescription);
    }
    // The order counts as well as the names, because the checks below pick by position: 6 is the
    // LP group keyword, 7 the OS group keyword and 8 one that takes its value from no group list.
    EXPECT_EQ(names, (Texts{"AUTO_MATCH_CU_DEVNUM", "AUTO_SS_ALTERNATE", "AUTO_SS_DEVNUM_SCHEME", "AUTO_SUG_CU_RANGE",
                            "AUTO_SUG_DEV_RANGE", "AUTO_SUG_DYN_CHPIDS", "AUTO_SUG_LPGROUP", "AUTO_SUG_OSGROUP",
                            "AUTO_SUG_STAT_CHPIDS"}));
    EXPECT_EQ(samples[6].hasDefault, 'N');
    EXPECT_EQ(samples[6].defaultValue, "");
    EXPECT_EQ(samples[0].hasDefault, 'Y');
    EXPECT_EQ(samples[2].allowedValues, (Texts{"CONSECUTIVE", "DENSE", "PAIRING"}));
    EXPECT_EQ(nuboProfile_groupList(samples[6]), NuboGroupList::lp);
    EXPECT_EQ(nuboProfile_groupList(samples[7]), NuboGroupList::os);
    EXPECT_EQ(nuboProfile_groupList(samples[8]), NuboGroupList::none);
}

TEST(NuboProfileKeyword, AKeywordIsChangedByItsValueIgnoringCaseOrByItsDescriptionWithCase)
{
    // Every case has the default "YES" and the description "desc"; the cases differ in kind, in
    // the loaded, current and edited values and in the edited description.
    const auto keyword = [](char kind, const char* loaded, const char* current, const char* edited,
                            const char* description) {
        s_NuboProfile k;
        k.kind = kind;
        k.hasDefault = 'Y';
        k.defaultValue = "YES";
        k.loadedValue = loaded;
        k.currentValue = current;
        k.editedValue = edited;
        k.currentDescription = "desc";
        k.editedDescription = description;
        return k;
    };
    const struct {
        const char* what;
        s_NuboProfile k;
        bool changed;
        const char* written;
    } cases[] = {
        {"the same value in other letters", keyword('E', "PAIRING", "PAIRING", "pairing", "desc"), false, "pairing"},
        {"another value", keyword('E', "PAIRING", "PAIRING", "DENSE", "desc"), true, "DENSE"},
        {"the description in other letters", keyword('H', "X", "X", "X", "Desc"), true, "X"},
        {"a Yes/No keyword left at its default", keyword('Y', "", "", "Yes", "desc"), false, ""},
        {"a Yes/No keyword turned from its default", keyword('Y', "", "", "No", "desc"), true, "No"},
        {"a Yes/No keyword with an own value", keyword('Y', "No", "No", "Yes", "desc"), true, "Yes"},
        {"a value keyword at the default text", keyword('H', "", "", "YES", "desc"), true, "YES"},
    };
    // Each case is copied because nuboProfile_keepDefaultChoice alters the keyword and the table
    // is const.
    for (auto c : cases) {
        SCOPED_TRACE(c.what);
        // This has to run before the comparison. For a Yes/No keyword without an own value, "Yes"
        // matches the default "YES" and is emptied, which equals the empty current value: no
        // change. Without this step "Yes" against "" would count as a change. A keyword of kind
        // 'H', or one whose own value is "No", keeps the edited text.
        nuboProfile_keepDefaultChoice(c.k);
        EXPECT_EQ(c.k.editedValue, c.written);
        EXPECT_EQ(nuboProfile_isChanged(c.k), c.changed);
    }
}

} // namespace
} // namespace maintest
