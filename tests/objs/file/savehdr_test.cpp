#include "objs/savehdr.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "objs/lebytes.h"
#include "objs/oglobals.h"
#include "state_fixture.h"

namespace {

int32_t i32At(const uint8_t* header, uint32_t at)
{
    return le_getI32(header + at);
}

// A header image as a file would hold it, built from a new working header.
std::vector<uint8_t> fileHeader(uint32_t length = SAVEHDR_SIZE)
{
    std::vector<uint8_t> image(length);
    memcpy(image.data(), savehdr_initNew(), SAVEHDR_SIZE);
    savehdr_term();
    le_put32(image.data() + SAVEHDR_OFF_LENGTH, length);
    return image;
}

void setRelease(uint8_t* header, int32_t version, int32_t minor, int32_t mode)
{
    le_put32(header + SAVEHDR_OFF_VERSION, static_cast<uint32_t>(version));
    le_put32(header + SAVEHDR_OFF_MINOR, static_cast<uint32_t>(minor));
    le_put32(header + SAVEHDR_OFF_MODE, static_cast<uint32_t>(mode));
}

class SaveHdr : public kwbtest::StateTest {
protected:
    void SetUp() override
    {
        StateTest::SetUp();
        setKWBMode(KWBMODE_STANDALONE);
    }

    void TearDown() override
    {
        if (savehdr_get() != nullptr)
            savehdr_term();
        objs_setCurrentHOMVersion(0);
        StateTest::TearDown();
    }
};

TEST_F(SaveHdr, ANewHeaderIsStampedWithThisRelease)
{
    const uint8_t* h = savehdr_initNew();
    EXPECT_EQ(le_get32(h + SAVEHDR_OFF_LENGTH), 19980u);
    EXPECT_EQ(le_get32(h + SAVEHDR_OFF_SEQUENCE), 0u);
    EXPECT_EQ(le_get16(h + 8), 11);
    EXPECT_EQ(le_get16(h + 10), 0);
    EXPECT_EQ(i32At(h, 12), 185);
    EXPECT_EQ(i32At(h, 244), 4550);
    EXPECT_EQ(i32At(h, 248), KWBMODE_STANDALONE);
    EXPECT_EQ(i32At(h, 252), 1);
    SaveHdrRelease first = savehdr_historyEntry(h, 0);
    EXPECT_EQ(first.version, 185);
    EXPECT_EQ(first.minor, 4550);
    EXPECT_EQ(first.mode, KWBMODE_STANDALONE);
    EXPECT_EQ(savehdr_historyEntry(h, 1).version, 0);
    EXPECT_EQ(i32At(h, 3272), 1);
    EXPECT_STREQ(reinterpret_cast<const char*>(h + 3276), "The configuration contains enhanced VOLSER support.");
    EXPECT_EQ(i32At(h, 3260), 0) << "standalone: no HOM version";
    EXPECT_EQ(savehdr_get(), h);
    EXPECT_EQ(savehdr_getAsRead(), nullptr);
}

TEST_F(SaveHdr, ConnectedTheHeaderCarriesTheHostsHOMVersion)
{
    setKWBMode(KWBMODE_NORMAL);
    objs_setCurrentHOMVersion(0x00030002);
    EXPECT_EQ(i32At(savehdr_initNew(), 3260), 0x00030002);
}

TEST_F(SaveHdr, MisuseIsAnInternalFailure)
{
    EXPECT_INTERNAL_FAILURE(savehdr_term());
    EXPECT_INTERNAL_FAILURE(savehdr_setVOLSERSafe(TRUE)) << "no working header";
    savehdr_initNew();
    EXPECT_INTERNAL_FAILURE(savehdr_initNew());
    EXPECT_INTERNAL_FAILURE(savehdr_isPoisoned(0)) << "a new configuration has no header as read";
    EXPECT_INTERNAL_FAILURE(savehdr_setPoison(128));
    EXPECT_INTERNAL_FAILURE(savehdr_setPoison(-1));
}

TEST_F(SaveHdr, TheHistoryGainsAnEntryOnlyForAReleaseItDoesNotHold)
{
    std::vector<uint8_t> image = fileHeader();
    uint8_t* same = savehdr_initFromFile(image.data());
    EXPECT_EQ(savehdr_historyCount(same), 1) << "saved by this release in this mode";
    savehdr_term();

    setKWBMode(KWBMODE_NORMAL);
    uint8_t* other = savehdr_initFromFile(image.data());
    EXPECT_EQ(savehdr_historyCount(other), 2);
    EXPECT_EQ(savehdr_historyEntry(other, 1).mode, KWBMODE_NORMAL);
    EXPECT_EQ(savehdr_historyEntry(other, 0).mode, KWBMODE_STANDALONE);
    EXPECT_EQ(i32At(other, 248), KWBMODE_NORMAL);
}

TEST_F(SaveHdr, TheHistoryIsARingOf250WhoseCountKeepsGrowing)
{
    std::vector<uint8_t> image = fileHeader();
    uint8_t* h = image.data();
    for (int32_t i = 0; i < 250; ++i) {
        uint8_t* e = h + SAVEHDR_OFF_HISTORY + 12 * i;
        le_put32(e, 100);
        le_put32(e + 4, static_cast<uint32_t>(i));
        le_put32(e + 8, 1);
    }
    le_put32(h + SAVEHDR_OFF_HISTCOUNT, 250);
    uint8_t* w = savehdr_initFromFile(h);
    EXPECT_EQ(savehdr_historyCount(w), 251);
    SaveHdrRelease first = savehdr_historyEntry(w, 0);
    EXPECT_EQ(first.version, 185);
    EXPECT_EQ(first.minor, 4550);
    EXPECT_EQ(savehdr_historyEntry(w, 1).minor, 1) << "the next oldest stays";
}

TEST_F(SaveHdr, ANegativeHistoryCountCountsAsNone)
{
    std::vector<uint8_t> image = fileHeader();
    memset(image.data() + SAVEHDR_OFF_HISTORY, 0, 12);
    le_put32(image.data() + SAVEHDR_OFF_HISTCOUNT, static_cast<uint32_t>(-7));
    uint8_t* w = savehdr_initFromFile(image.data());
    EXPECT_EQ(i32At(w, SAVEHDR_OFF_HISTCOUNT), 1);
    EXPECT_EQ(savehdr_historyEntry(w, 0).version, 185);
}

TEST_F(SaveHdr, ALongerHeaderIsKeptWhole)
{
    std::vector<uint8_t> image = fileHeader(20100);
    for (uint32_t i = 19980; i < 20100; ++i)
        image[i] = static_cast<uint8_t>(i * 7);
    uint8_t* w = savehdr_initFromFile(image.data());
    EXPECT_EQ(le_get32(w), 20100u);
    EXPECT_EQ(memcmp(w + 19980, image.data() + 19980, 120), 0);
    EXPECT_EQ(memcmp(savehdr_getAsRead(), image.data(), 20100), 0);
}

TEST_F(SaveHdr, AHeaderOlderThanVersion80ConvertsItsVersionList)
{
    struct Case {
        int32_t oldCount;
        int32_t expectedCount; // after the conversion, before this release goes in
    };
    for (Case c : {Case{3, 3}, Case{99, 50}, Case{-2, 0}}) {
        std::vector<uint8_t> image = fileHeader();
        uint8_t* h = image.data();
        memset(h + SAVEHDR_OFF_HISTORY, 0, 250 * 12);
        setRelease(h, 79, 0, 0);
        for (int32_t i = 0; i < 50; ++i)
            le_put32(h + SAVEHDR_OFF_OLDLIST + 4 * i, static_cast<uint32_t>(i < 3 ? 60 + i : 0));
        le_put32(h + SAVEHDR_OFF_OLDCOUNT, static_cast<uint32_t>(c.oldCount));
        uint8_t* w = savehdr_initFromFile(h);
        for (int32_t i = 0; i < 3 && i != c.expectedCount; ++i) {
            SaveHdrRelease e = savehdr_historyEntry(w, i);
            EXPECT_EQ(e.version, 60 + i);
            EXPECT_EQ(e.minor, 0);
            EXPECT_EQ(e.mode, 0);
        }
        EXPECT_EQ(savehdr_historyCount(w), c.expectedCount + 1) << c.oldCount;
        EXPECT_EQ(savehdr_historyEntry(w, c.expectedCount).version, 185) << c.oldCount;
        savehdr_term();
    }
}

TEST_F(SaveHdr, EachSetterOwnsOneFlagThatTheReaderCopiesToItsProcessFlag)
{
    struct Flag {
        void (*set)(BOOL);
        uint16_t bit;
        int32_t (*process)();
    };
    const Flag flags[] = {
        {savehdr_setVOLSERSafe, 0x1, objs_getVOLSERSafe},
        {savehdr_setECLsNeedUpdating, 0x2, objs_getECLsNeedUpdating},
        {savehdr_setDircfgsNeedRefreshing, 0x4, objs_getDircfgsNeedRefreshing},
        {savehdr_setOccupiedNeedsRefreshing, 0x8, objs_getOccupiedNeedsRefreshing},
        {savehdr_setCAIsNeedRefreshing, 0x10, objs_getCAIsNeedRefreshing},
        {savehdr_setDCMNeedsRefreshing, 0x20, objs_getDCMNeedsRefreshing},
        {savehdr_setIQDNeedsRefreshing, 0x40, objs_getIQDNeedsRefreshing},
        {savehdr_setFCTCNeedsRefreshing, 0x80, objs_getFCTCNeedsRefreshing},
        {savehdr_setCascadingNeedsRefreshing, 0x100, objs_getCascadingNeedsRefreshing},
        {savehdr_setPCHID_And_SPANNED_NeedsRefreshing, 0x200, objs_getPCHID_And_SPANNEDNeedsRefreshing},
        {savehdr_setOSDPRIO_NeedsRefreshing, 0x400, objs_getOSDPRIONeedsRefreshing},
    };
    uint8_t* h = savehdr_initNew();
    for (const Flag& f : flags) {
        f.set(TRUE);
        EXPECT_EQ(le_get16(h + SAVEHDR_OFF_FLAGS), f.bit);
        savehdr_applyRefreshFlags(h);
        for (const Flag& g : flags)
            EXPECT_EQ(g.process(), &g == &f ? 1 : 0) << f.bit;
        f.set(FALSE);
        EXPECT_EQ(le_get16(h + SAVEHDR_OFF_FLAGS), 0);
    }
    savehdr_applyRefreshFlags(h);
}

TEST_F(SaveHdr, APoisonKindIsACombinationOfTheFourBitArrays)
{
    std::vector<uint8_t> image(SAVEHDR_SIZE);
    uint8_t* h = image.data();
    for (int32_t kind = 1; kind <= 4; ++kind) {
        memset(h, 0, SAVEHDR_SIZE);
        poison_mark(h, 17, kind);
        EXPECT_EQ(poison_getKind(h, 17), kind);
        EXPECT_EQ(poison_getKind(h, 16), 0);
        EXPECT_EQ(poison_getKind(h, 18), 0);
    }
    // Bit 17 is word 1 of an array under the mask 0x4000, little-endian.
    memset(h, 0, SAVEHDR_SIZE);
    poison_mark(h, 17, 1);
    EXPECT_EQ(h[SAVEHDR_OFF_POISON1 + 2], 0x00);
    EXPECT_EQ(h[SAVEHDR_OFF_POISON1 + 3], 0x40);
    // Combinations that no kind sets are no poison.
    poison_mark(h, 17, 2);
    poison_mark(h, 17, 3);
    EXPECT_EQ(poison_getKind(h, 17), 0) << "arrays 1, 2 and 3";
    memset(h, 0, SAVEHDR_SIZE);
    h[SAVEHDR_OFF_POISON2 + 2] = 0x00;
    h[SAVEHDR_OFF_POISON2 + 3] = 0x40;
    EXPECT_EQ(poison_getKind(h, 17), 0) << "array 2 alone";
}

TEST_F(SaveHdr, SettingAPoisonMarksItsKindAndCopiesItsTextCutToItsSlot)
{
    uint8_t* h = savehdr_initNew();
    savehdr_setPoison(22);
    EXPECT_EQ(poison_getKind(h, 22), 2);
    EXPECT_STREQ(reinterpret_cast<const char*>(h + 3564 + 128 * 22), poison_getText(22));
    savehdr_setPoison(14);
    savehdr_setPoison(15);
    const char* slot14 = reinterpret_cast<const char*>(h + 3564 + 128 * 14);
    EXPECT_EQ(strlen(slot14), 127u) << "the text of poison 14 is longer than its slot";
    EXPECT_EQ(strncmp(slot14, poison_getText(14), 127), 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(h + 3564 + 128 * 15), "PCHID and spanned CHPID support");
    savehdr_setPoison(40);
    EXPECT_EQ(poison_getKind(h, 40), 0) << "an empty slot of the table marks nothing";
    EXPECT_TRUE(poison_isKnown(23));
    EXPECT_FALSE(poison_isKnown(24));
    EXPECT_EQ(poison_getText(24), nullptr);
}

TEST_F(SaveHdr, PoisonsAreNeverCarriedOverButTheHeaderAsReadAnswersForThem)
{
    std::vector<uint8_t> image = fileHeader();
    poison_mark(image.data(), 3, 3);
    poison_mark(image.data(), 100, 1);
    uint8_t* w = savehdr_initFromFile(image.data());
    for (int32_t n : {3, 100})
        EXPECT_EQ(poison_getKind(w, n), 0) << n;
    EXPECT_TRUE(savehdr_isPoisoned(3));
    EXPECT_TRUE(savehdr_isPoisoned(100));
    EXPECT_FALSE(savehdr_isPoisoned(4));
}

TEST_F(SaveHdr, ASlotTextIsReadToAt127CharactersWithOrWithoutItsNul)
{
    std::vector<uint8_t> image(SAVEHDR_SIZE, 'x');
    char text[POISON_TEXT_SIZE];
    EXPECT_EQ(strlen(poison_slotText(image.data(), 127, text)), 127u) << "the last slot, no NUL anywhere behind it";
    memcpy(image.data() + 3564 + 128 * 5, "short", 6);
    EXPECT_STREQ(poison_slotText(image.data(), 5, text), "short");
}

TEST_F(SaveHdr, TheCreatorIsCutAtItsField)
{
    std::vector<uint8_t> image(SAVEHDR_SIZE, 'A');
    char creator[SAVEHDR_CREATOR_SIZE];
    EXPECT_EQ(strlen(savehdr_creator(image.data(), creator)), 12u);
    memcpy(image.data() + 20, "KWB/P", 6);
    EXPECT_STREQ(savehdr_creator(image.data(), creator), "KWB/P");
}

} // namespace
