/*
 * Checks the cache section that is appended to a production configuration file, by saving a small
 * model, reading the bytes back and loading intact or altered images. The fixture fills the
 * caches, the console list and the generic list; save() turns them into a file image, and load()
 * writes an image to the same path and reads it in. Most damage tests start from a good image and
 * change bytes at offsets found by sectionsOf(). The caches, both lists, the message stack and the
 * 16-bit switch are global, so tests release or reset them between a save and a load. A refused
 * load must leave the caches and lists empty and the message stack as it was. The packed tests
 * build their images by hand in the 16-bit layout and check where the fields land.
 */
#include "hi/hicache.h"

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <plat/kernel.h>

#include "hi/conslist.h"
#include "hi/genericlist.h"
#include "hi/hiprod.h"
#include "hi/lhobj.h"
#include "hi/rhsession.h"
#include "lh_fixture.h"
#include "objs/calllog.h"
#include "objs/file.h"
#include "objs/lebytes.h"
#include "objs/oglobals.h"
#include "objs/records_host.h"
#include "objs/status.h"
#include "support/scripted_user.h"
#include "support/status_line.h"

namespace hicache_test {

// One byte past 20 * 512 = 10240, so the section cannot start at the end of the data and is moved
// up to 21 * 512 = 10752, which is kStart.
constexpr uint32_t kDataEnd = 10241;
constexpr uint32_t kStart = 10752;
// Stored as the UPKO's token in SetUp and expected again, byte for byte, in the cache header
// record.
const uint8_t kStamp[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x26, 0x35, 0x3F, 0x12, 0x30, 0x45, 0x07};
const std::string kEofText = "\nEnd of file encountered while reading cache.";

// One section as the file holds it, for reading a saved image back.
struct Section {
    size_t at; // offset of its header in the image
    std::string name;
    uint32_t length;
    uint32_t count;
};

uint32_t u32(const std::string& image, size_t at)
{
    return le_get32(reinterpret_cast<const uint8_t*>(image.data()) + at);
}

uint32_t u16(const std::string& image, size_t at)
{
    return le_get16(reinterpret_cast<const uint8_t*>(image.data()) + at);
}

// Overwrites four bytes in place, so the image keeps its size and the offsets of later sections
// stay right.
void put32(std::string& image, size_t at, uint32_t value)
{
    le_put32(reinterpret_cast<uint8_t*>(image.data()) + at, value);
}

// The sections of a current-form image from kStart on.
std::vector<Section> sectionsOf(const std::string& image)
{
    // Walks from header to header. A header is 32 bytes, with the name at 2, the record length at
    // 20 and the record count at 28. The first one at 10752 has one record of 76 bytes, so the
    // next header is at 10752 + 32 + 76 = 10860.
    std::vector<Section> sections;
    size_t at = kStart;
    // Ends when fewer than 32 bytes are left, as they cannot hold a header.
    while (at + 32 <= image.size()) {
        // The name is read up to its first zero, which the padding supplies.
        Section s{at, std::string(image.c_str() + at + 2), u32(image, at + 20), u32(image, at + 28)};
        sections.push_back(s);
        // The cast makes the multiplication run in size_t, not in 32 bits.
        at += 32 + static_cast<size_t>(s.length) * s.count;
    }
    return sections;
}

// Gives a reference into the vector passed in, to the first section of that name. A missing name
// throws, which fails the test instead of giving a wrong offset.
const Section& sectionNamed(const std::vector<Section>& sections, const std::string& name)
{
    for (const Section& s : sections)
        if (s.name == name)
            return s;
    throw std::runtime_error("no section " + name);
}

// Copies the used records as raw bytes, starting at the head, which is the most recently used one.
// The strings have the full record size and contain zeros, so comparing two results compares both
// contents and order.
std::vector<std::string> ring(const LLCache& cache)
{
    std::vector<std::string> records;
    const ROItem* item = cache.lpHead;
    for (int32_t i = 0, n = ll_countUsed(&cache); i < n; ++i, item = ll_next(item))
        records.emplace_back(static_cast<const char*>(item->lpLHObj), cache.recordSize);
    return records;
}

// Sets up a production configuration with a UPKO whose name and token the cache header must match
// on loading.
class CacheSectionTest : public hitest::LHTest {
protected:
    void SetUp() override
    {
        LHTest::SetUp();
        setConfigIsProd(1);
        // The switch is global; it is cleared here and again in TearDown because the packed tests
        // turn it on.
        objs_setInputFileIs16Bit(0);
        tagHUPKO* upko = objs_getHUPKOPtrWithCreate();
        std::strcpy(upko->szUpkoName, "SYS1.IODF07.WORK");
        std::memcpy(upko->abUpkoToken, kStamp, sizeof kStamp);
        path_ = tempDir() + "/prod.kwr";
    }

    void TearDown() override
    {
        // Comes before the base teardown, so the console and generic lists do not carry over into
        // the next test.
        hiReleaseProdFileResources();
        objs_setInputFileIs16Bit(0);
        LHTest::TearDown();
    }

    // A model of a few records in every saved cache, two consoles and a
    // generic with an EDT variant.
    void fill()
    {
        tagHOPSYS* a = opsys("OSA");
        opsys("OSB");
        (void)a;
        // Adding in rising order makes the last device, 0x1000 + 39, the most recently used.
        // ulSCHS runs 0, 1, 2 and repeats.
        for (int32_t i = 0; i < 40; ++i) {
            LHDAI dai{};
            dai.ulDevId = 0x1000 + i;
            std::strcpy(dai.szProcId, "PROC1");
            dai.ulSCHS = i % 3;
            lh_addLHDAI(&dai);
        }
        LHCAI cai{};
        cai.ulCuNumber = 0x2000;
        std::strcpy(cai.szProcId, "PROC1");
        lh_addLHCAI(&cai);
        LHOSI osi{};
        std::strcpy(osi.szId, "OSA");
        lh_addLHOSI(&osi);
        LHEDI edi{};
        std::strcpy(edi.szId, "01");
        std::strcpy(edi.szOpsysId, "OSA");
        lh_addLHEDI(&edi);
        LHEGI egi{};
        std::strcpy(egi.szName, "SYSDA");
        std::strcpy(egi.szOpsysId, "OSA");
        egi.ulToken = 7;
        lh_addLHEGI(&egi);
        // The middle number picks one of the two lists an operating system has; a 1 puts the
        // device into oclEligible.
        const ConsListCacheRecord consoles[] = {{"OSA", 1, 0x0A00}, {"OSA", 0, 0x0B00}, {"OSB", 0, 0x0C00}};
        consList_createFromCache(consoles, 3);
        genericList_create(2);
        // Both generics share name and operating system and differ in szEDTId alone, so they count
        // as two entries.
        LHGGI whole{}, edt{};
        std::strcpy(whole.szName, "DISK1");
        std::strcpy(whole.szOpsysId, "OSA");
        edt = whole;
        std::strcpy(edt.szEDTId, "01");
        copyOneCacheElementToGenericList(&whole, nullptr, nullptr, nullptr);
        copyOneCacheElementToGenericList(&edt, nullptr, nullptr, nullptr);
    }

    // Configuration data of `end` bytes, then the cache section.
    std::string save(uint32_t end = kDataEnd)
    {
        // Creates the file anew, writes filler up to `end`, lets the saver append its section, and
        // returns the whole file. It may be called repeatedly, as the path is the same and the old
        // content is replaced.
        OFSTRUCT info{};
        HFILE file = file_OpenFile(path_.c_str(), &info, OF_CREATE);
        EXPECT_NE(file, HFILE_ERROR);
        const std::string data(end, 'D');
        file_lwrite(file, data.data(), end);
        // The saver gets the end of the data and works out the start of the section from it.
        EXPECT_EQ(hiCacheSave(file, end), 0);
        file_lclose(file);
        return readFile(path_);
    }

    // Replaces the file with the image and returns the loader's code unchanged, so callers can
    // expect success or refusal. `end` has to be the value the image was built with, or the loader
    // would look for the section elsewhere.
    int32_t load(const std::string& image, bool obsolete = false, uint32_t end = kDataEnd)
    {
        writeFile(path_, image);
        OFSTRUCT info{};
        HFILE file = file_OpenFile(path_.c_str(), &info, OF_READ);
        EXPECT_NE(file, HFILE_ERROR);
        const int32_t result = hiCacheLoad(file, end, obsolete);
        file_lclose(file);
        return result;
    }

    // A load that must be refused with the box text given (none: no box).
    void expectRefused(const std::string& image, const std::optional<std::string>& text)
    {
        {
            // Lives in a block of its own, so the scripted user is gone before the caches are
            // inspected.
            kwbtest::ScriptedUser user;
            if (text)
                user.answerBox(IDOK, {*text, std::nullopt, std::nullopt});
            // The refusals share one return code; the box text is what tells their causes apart.
            EXPECT_EQ(load(image), HI_RC_CACHE_IO);
        }
        expectEmpty();
    }

    static void expectEmpty()
    {
        // Covers the five caches that have sections of their own, followed by the console and
        // generic lists.
        for (const LLCache* cache : {&lhCAICache, &lhOSICache, &lhEDICache, &lhEGICache, &lhDAICache})
            EXPECT_EQ(ll_countUsed(cache), 0) << cache->name;
        EXPECT_FALSE(consList_exists());
        EXPECT_FALSE(genericList_exists());
    }

    std::string path_;
};

TEST(CacheSectionStart, IsTheNextMultipleOf512)
{
    // Covers both sides of the boundary: 512 and 10240 stay where they are, while 1 and 10241 go
    // up to the next multiple.
    const std::pair<uint32_t, uint32_t> cases[] = {{0, 0}, {1, 512}, {512, 512}, {10240, 10240}, {10241, 10752}};
    for (const auto& [end, start] : cases)
        EXPECT_EQ(hiCacheSectionStart(end), start) << end;
}

TEST_F(CacheSectionTest, TheSavedSectionHasItsHeadersRecordsAndConsolesInOrder)
{
    fill();
    // A marker on the message stack: the saver must pop what it pushes, so the marker is on top
    // again afterwards.
    msgstack_pushMessage("before");
    const std::string image = save();
    EXPECT_STREQ(msgstack_top(), "before");
    msgstack_popMessage();

    const std::vector<Section> sections = sectionsOf(image);
    std::vector<std::string> names;
    for (const Section& s : sections)
        names.push_back(s.name);
    // The order is part of the format being checked, and the cache header has to come first.
    EXPECT_EQ(names, (std::vector<std::string>{"Cache Header", "HSI", "CAIs", "OSIs", "EDIs", "EGIs", "DAIs", "GGIs",
                                               "Console List"}));
    // The header: length, name padded with zeros, both lengths, flag 2, count.
    const size_t h = kStart;
    EXPECT_EQ(u16(image, h), 32u);
    EXPECT_EQ(image.substr(h + 2, 18), std::string("Cache Header") + std::string(6, '\0'));
    // The record's 76 bytes are 12 for three numbers, 45 for the UPKO name, 16 for the token and 3
    // of padding. That puts the token at 12 + 45 = 57 and the padding at 73.
    EXPECT_EQ(u32(image, h + 20), 76u);
    EXPECT_EQ(u16(image, h + 24), 76u);
    EXPECT_EQ(u16(image, h + 26), 2u);
    EXPECT_EQ(u32(image, h + 28), 1u);
    // The cache header record.
    const size_t r = h + 32;
    // The format version, which the loader compares with its own.
    EXPECT_EQ(u32(image, r), 70u);
    EXPECT_EQ(u32(image, r + 4), 0u);
    // Counts the sections including this header: nine names are listed above.
    EXPECT_EQ(u32(image, r + 8), 9u);
    EXPECT_EQ(std::string(image.c_str() + r + 12), "SYS1.IODF07.WORK");
    EXPECT_EQ(image.substr(r + 57, 16), std::string(reinterpret_cast<const char*>(kStamp), 16));
    EXPECT_EQ(image.substr(r + 73, 3), std::string(3, '\0'));

    EXPECT_EQ(sectionNamed(sections, "HSI").length, rh_sizeofHSI());
    const Section& dai = sectionNamed(sections, "DAIs");
    EXPECT_EQ(dai.length, sizeof(LHDAI));
    EXPECT_EQ(dai.count, 40u);
    // From the most recently used on: the last one cached first.
    EXPECT_EQ(u32(image, dai.at + 32), 0x1000u + 39);
    EXPECT_EQ(sectionNamed(sections, "GGIs").count, 2u);

    const Section& consoles = sectionNamed(sections, "Console List");
    // The consoles are written as one record holding the whole array: three entries of 20 bytes
    // make a length of 60 and a count of 1.
    ASSERT_EQ(consoles.count, 1u);
    ASSERT_EQ(consoles.length, 60u);
    const size_t c = consoles.at + 32;
    EXPECT_EQ(image.substr(c, 12), std::string("OSA") + std::string(9, '\0'));
    EXPECT_EQ(u32(image, c + 12), 1u) << "the first list";
    EXPECT_EQ(u32(image, c + 16), 0x0A00u);
    // Entries are 20 bytes apart, with the list number at 12 and the device number at 16; this
    // reads the second entry's list number.
    EXPECT_EQ(u32(image, c + 20 + 12), 0u);
    EXPECT_EQ(u32(image, c + 40 + 16), 0x0C00u);
    // The image ends with the last console; nothing follows it.
    EXPECT_EQ(image.size(), consoles.at + 32 + 60);
    EXPECT_FALSE(lhGGICache.initialised) << "the GGI cache lives only while saving";
}

TEST_F(CacheSectionTest, ALoadedSectionGivesTheSameRecordsAndTheSameFileAgain)
{
    fill();
    const std::string first = save();
    // Taken before the caches are emptied, to compare with what the load puts back.
    const std::vector<std::string> dais = ring(lhDAICache), egis = ring(lhEGICache);
    // Both calls are needed: one drops the console and generic lists, the other empties the record
    // caches. Otherwise old content could pass for loaded content.
    hiReleaseProdFileResources();
    hiReinitCacheToSmallAndEmpty();

    msgstack_pushMessage("before");
    EXPECT_EQ(load(first), 0);
    EXPECT_STREQ(msgstack_top(), "before");
    msgstack_popMessage();
    EXPECT_EQ(ring(lhDAICache), dais) << "the same records in the same ring order";
    EXPECT_EQ(ring(lhEGICache), egis);
    EXPECT_FALSE(lh_enlargeAllowed()) << "the switch is the loader's only while it runs";
    ASSERT_TRUE(consList_exists());
    ASSERT_EQ(genericList_size(), 2);
    // Comparing inside EXPECT_TRUE keeps a failure from printing two binary images.
    EXPECT_TRUE(save() == first) << "byte for byte";
}

// The status line's texts since the log was cleared.
std::vector<std::string> statusTexts()
{
    std::vector<std::string> texts;
    for (const std::string& line : calllog_entries())
        if (line.rfind("status ", 0) == 0)
            texts.push_back(line.substr(7));
    return texts;
}

TEST_F(CacheSectionTest, SaveAndLoadTellEachSectionInTheStatusBar)
{
    fill();
    // The cache header and the HSI section have no text of their own, so nine sections give seven
    // section texts after the opening one. The final "before" appears when the saver pops its
    // message.
    const std::vector<std::string> saved = {"Appending cache to PWS file...",
                                            "Appending cache to PWS file... CU<->processor definitions",
                                            "Appending cache to PWS file... operating systems",
                                            "Appending cache to PWS file... eligible device tables",
                                            "Appending cache to PWS file... esoteric groups",
                                            "Appending cache to PWS file... device<->processor definitions",
                                            "Appending cache to PWS file... generic groups",
                                            "Appending cache to PWS file... consoles",
                                            "before"};
    // Loading has one step more than saving: after the consoles the generics are post-processed.
    const std::vector<std::string> loaded = {"Reading cache from PWS file...",
                                             "Reading cache from PWS file... CU<->processor definitions",
                                             "Reading cache from PWS file... operating systems",
                                             "Reading cache from PWS file... eligible device tables",
                                             "Reading cache from PWS file... esoteric groups",
                                             "Reading cache from PWS file... device<->processor definitions",
                                             "Reading cache from PWS file... generic groups",
                                             "Reading cache from PWS file... consoles",
                                             "Reading cache from PWS file: post-processing generics",
                                             "before"};
    // Sends the status line into the call log, so it has to exist before the save under test.
    kwbtest::StatusLineInCallLog status;
    msgstack_pushMessage("before");
    // Cleared after the push, so the marker's own appearance is not counted; it must show up once
    // more at the end.
    calllog_clear();
    const std::string image = save();
    EXPECT_EQ(statusTexts(), saved);
    hiReleaseProdFileResources();
    hiReinitCacheToSmallAndEmpty();
    // Cleared again so that neither the save nor the reset adds texts to those of the load.
    calllog_clear();
    EXPECT_EQ(load(image), 0);
    EXPECT_EQ(statusTexts(), loaded);
    msgstack_popMessage();
    calllog_clear();
}

TEST_F(CacheSectionTest, NoConsoleGivesAnEmptyListSection)
{
    opsys("OSA");
    // A null array with a count of 0 still creates the console list, just without consoles.
    consList_createFromCache(nullptr, 0);
    const std::string image = save();
    const Section& consoles = sectionNamed(sectionsOf(image), "Console List");
    EXPECT_EQ(consoles.count, 0u);
    EXPECT_EQ(consoles.length, 0u);
    hiReleaseProdFileResources();
    EXPECT_EQ(load(image), 0);
    // An empty section still brings the list into being: an entry comes back with no device in
    // either of its lists.
    ASSERT_TRUE(consList_exists());
    const ConsListEntry* entry = consList_next();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(ocl_size(entry->oclConsoles) + ocl_size(entry->oclEligible), 0);
}

// Each damage of a saved image and the text it is refused with.
TEST_F(CacheSectionTest, ADamagedSectionIsRefusedWithEmptyCaches)
{
    fill();
    const std::string good = save();
    const std::vector<Section> s = sectionsOf(good);
    // `record` is the cache header's record, behind its 32-byte header; `head` and `hsi` are
    // offsets of headers.
    const size_t head = kStart, record = kStart + 32, hsi = sectionNamed(s, "HSI").at;
    struct Case {
        const char* what;
        // Changes a private copy of the good image in place. The offsets come from the undamaged
        // image and hold for each case, as no case builds on another.
        std::function<void(std::string&)> damage;
        std::optional<std::string> text;
    };
    // Offsets added to a section are fields of its header: 2 the name, 20 the record length, 28
    // the count. Those added to `record` are 0 for the version, 12 for the UPKO name and 57 for
    // the token, whose last byte is at 57 + 15. "Cache corrupt (HSI record)." is also the text for
    // bad lengths in other sections, such as EDIs. The first case expects no box at all.
    const Case cases[] = {
        {"another first section", [&](std::string& i) { i[head + 2] = 'K'; }, std::nullopt},
        {"two cache headers", [&](std::string& i) { put32(i, head + 28, 2); }, "Cache header corrupt."},
        {"version 69", [&](std::string& i) { put32(i, record, 69); },
         std::string("The production information in this configuration file was saved using a different, "
                     "incompatible version of this application and is not usable.  The file must be recreated "
                     "from a work file or the production info reloaded from the host.")},
        {"no HSI", [&](std::string& i) { i[hsi + 2] = 'X'; }, "Cache corrupt (HSI record)."},
        {"another UPKO", [&](std::string& i) { i[record + 12] = 'T'; }, "Cache header timestamp data corrupt."},
        {"another time stamp", [&](std::string& i) { i[record + 57 + 15] ^= 1; },
         "Cache header timestamp data corrupt."},
        {"no DAIs", [&](std::string& i) { i[sectionNamed(s, "DAIs").at + 2] = 'X'; },
         "Some of the required object types were not present in the cache part of the PWS file."},
        {"a record length of 0", [&](std::string& i) { put32(i, sectionNamed(s, "EDIs").at + 20, 0); },
         "Cache corrupt (HSI record)."},
        {"a record over the limit", [&](std::string& i) { put32(i, sectionNamed(s, "EDIs").at + 20, 1056769); },
         "Cache corrupt (HSI record)."},
        {"a count past the end", [&](std::string& i) { put32(i, sectionNamed(s, "DAIs").at + 28, 0x7FFFFFFF); },
         kEofText},
        {"a short header", [&](std::string& i) { le_put16(reinterpret_cast<uint8_t*>(i.data()) + hsi, 31); },
         "Cache corrupt (HSI record)."},
        {"a duplicate generic",
         [&](std::string& i) {
             // The GGI records are 40 bytes each; copying the first over the second makes two
             // equal generics, while lengths and count stay valid.
             const size_t g = sectionNamed(s, "GGIs").at + 32;
             i.replace(g + 40, 40, i.substr(g, 40));
         },
         "Cache corrupt (HSI record)."},
        {"the data only", [&](std::string& i) { i.resize(kDataEnd); }, kEofText},
        {"cut in a record", [&](std::string& i) { i.resize(sectionNamed(s, "DAIs").at + 100); }, kEofText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string image = good;
        c.damage(image);
        // A refused load must clean up the message stack too, so the marker is checked for each
        // case.
        msgstack_pushMessage("before");
        expectRefused(image, c.text);
        EXPECT_STREQ(msgstack_top(), "before");
        msgstack_popMessage();
    }
}

// Every cache as it stands: its size, each slot's ring links, state and
// bytes, with addresses as slot numbers, so that two sets of caches compare.
std::vector<std::string> cacheState()
{
    // Adds two strings per cache: a readable line at an even index and the raw slot bytes at the
    // odd index behind it. The comparison below relies on this pairing.
    std::vector<std::string> state;
    for (const LLCache* cache : {&lhPRICache, &lhCSSCache, &lhPAICache, &lhCHICache, &lhCPICache, &lhSWICache,
                                 &lhPOICache, &lhCUICache, &lhCOICache, &lhCAICache, &lhOSICache, &lhEDICache,
                                 &lhEGICache, &lhODICache, &lhDAICache, &lhDVICache, &lhSCICache, &lhPCICache}) {
        // Head and tail are turned into slot numbers, as their addresses differ once the caches
        // are allocated anew.
        std::string text = std::string(cache->name) + " " + std::to_string(cache->slotCount) + " head " +
                           std::to_string(ll_indexOf(cache->lpHead)) + " tail " +
                           std::to_string(ll_indexOf(cache->lpTail)) + ":";
        for (int32_t k = 0; k < cache->slotCount; ++k) {
            const ROItem& item = cache->items[k];
            // Per slot: its two links, then u for in use, h for a linked object, and ! if the
            // record pointer does not point behind the slot's own header.
            text += " " + std::to_string(item.lpPrev) + "<" + std::to_string(item.lpNext) +
                    (item.eROItemStatus == ROI_InUse ? "u" : "") + (item.lpHObj != nullptr ? "h" : "") +
                    (item.lpLHObj == ll_slotAddress(&item) + LLCACHE_HEADER ? "" : "!");
        }
        state.push_back(text);
        // Takes in unused slots as well, so bytes left over from an earlier load would show.
        state.emplace_back(reinterpret_cast<const char*>(cache->slots),
                           static_cast<size_t>(cache->slotCount) * cache->slotSize);
    }
    return state;
}

// A load resets the caches in their own memory: after a larger section, one
// that enlarged the DAI cache, and a refused one, a section reads into the
// very state that caches made anew give it.
TEST_F(CacheSectionTest, ALoadAfterOthersEqualsOneIntoNewCaches)
{
    lh_setEnlargeAllowed(true);
    fill();
    // With the 40 from fill() this makes 1140 device records, which needs the enlarging allowed
    // above.
    for (int32_t i = 0; i < 1100; ++i) {
        LHDAI dai{};
        dai.ulDevId = 0x4000 + i;
        lh_addLHDAI(&dai);
    }
    // Switched off again before loading, so the growth seen later is the loader's own doing.
    lh_setEnlargeAllowed(false);
    const std::string large = save();
    hiReleaseProdFileResources();
    hiReinitCacheToSmallAndEmpty();
    // Builds a second, smaller section with other contents, so leftovers of the large one can be
    // recognised.
    opsys("OSC");
    LHDAI dai{};
    dai.ulDevId = 0x0777;
    lh_addLHDAI(&dai);
    LHOSI osi{};
    std::strcpy(osi.szId, "OSC");
    lh_addLHOSI(&osi);
    const ConsListCacheRecord consoles[] = {{"OSC", 0, 0x0D00}};
    consList_createFromCache(consoles, 1);
    const std::string small = save();
    hiReleaseProdFileResources();
    hiReinitCacheToSmallAndEmpty();

    ASSERT_EQ(load(large), 0);
    ASSERT_EQ(lhDAICache.slotCount, 2048) << "the load enlarged the cache";
    hiReleaseProdFileResources();
    hiReinitCacheToSmallAndEmpty();
    std::string damaged = large;
    // Cuts the file 100 bytes into the DAI section, 68 bytes past its header, so the load fails
    // after earlier sections were already read.
    damaged.resize(sectionNamed(sectionsOf(large), "DAIs").at + 100);
    expectRefused(damaged, kEofText);
    // No reset in between: the load itself must clear what the large and the refused one left.
    ASSERT_EQ(load(small), 0);
    const std::vector<std::string> after = cacheState();
    const int32_t consolesAfter = consList_exists();

    hiReleaseProdFileResources();
    // Ending and starting the caches gives them new memory, the reference state for the
    // comparison.
    lh_termCaches();
    lh_initCaches();
    ASSERT_EQ(load(small), 0);
    EXPECT_EQ(consList_exists(), consolesAfter);
    const std::vector<std::string> fresh = cacheState();
    ASSERT_EQ(after.size(), fresh.size());
    // On a mismatch an even index prints the start of the readable line, and an odd one prints the
    // first three characters of the line before it, to name the cache whose bytes differ.
    for (size_t c = 0; c < fresh.size(); ++c)
        EXPECT_TRUE(after[c] == fresh[c])
            << (c % 2 == 0 ? fresh[c].substr(0, 80) : fresh[c - 1].substr(0, 3) + " bytes");
}

TEST_F(CacheSectionTest, AnOldVersionTellsBothVersionsInHouse)
{
    fill();
    std::string image = save();
    // Overwrites the version, the first number of the cache header record.
    put32(image, kStart + 32, 69);
    setInHouse(1);
    expectRefused(image, std::string("The production information in this configuration file was saved using a "
                                     "different, incompatible version of this application and is not usable.  The "
                                     "file must be recreated from a work file or the production info reloaded from "
                                     "the host.\nEXTRA IN-HOUSE INFO:\nOur KWR cache version 70    File's KWR "
                                     "cache version 69\n\n"));
    // Global as well, so it is set back before the next load.
    setInHouse(0);
    // 69 is refused and 71 is read: a higher version number does not count as incompatible.
    put32(image, kStart + 32, 71);
    EXPECT_EQ(load(image), 0) << "a later version is read";
}

TEST_F(CacheSectionTest, UnknownSectionsAreReadPastAndRecordsFitTheirType)
{
    fill();
    const std::string good = save();
    const std::vector<Section> s = sectionsOf(good);
    // An unknown section in place of the OSIs, whose records are absent then:
    // that alone is refused, so the unknown one is added before the consoles.
    std::string image = good;
    const size_t consoles = sectionNamed(s, "Console List").at;
    // A 32-byte header and one record of 8 zeros. The 16-bit copy of the length at 24 is left at
    // 0, and the load still succeeds.
    std::string extra(32 + 8, '\0');
    le_put16(reinterpret_cast<uint8_t*>(extra.data()), 32);
    std::memcpy(extra.data() + 2, "NEWTHING", 8);
    le_put32(reinterpret_cast<uint8_t*>(extra.data()) + 20, 8);
    le_put16(reinterpret_cast<uint8_t*>(extra.data()) + 26, 2);
    le_put32(reinterpret_cast<uint8_t*>(extra.data()) + 28, 1);
    image.insert(consoles, extra);
    // Raises the number of sections in the cache header from 9 to 10 to match the added one.
    put32(image, kStart + 32 + 8, 10);
    hiReleaseProdFileResources();
    EXPECT_EQ(load(image), 0);
    EXPECT_TRUE(consList_exists());

    // The EGI section rewritten with records 4 bytes longer, then shorter.
    const Section& egis = sectionNamed(s, "EGIs");
    // The saved record has 40 bytes. At 44 the four surplus bytes must be dropped; at 30 the
    // missing ten must come out as zeros.
    for (const uint32_t length : {44u, 30u}) {
        SCOPED_TRACE(length);
        std::string changed = good.substr(0, egis.at + 32);
        // The length in the section's header must agree with the record written below, or the
        // following header would be sought at the wrong place.
        put32(changed, egis.at + 20, length);
        std::string record = good.substr(egis.at + 32, 40);
        // Cuts the record at 30 bytes or extends it to 44 with 0xEE, a filler that would stand out
        // if it reached the cache.
        record.resize(length, '\xEE');
        changed += record + good.substr(egis.at + 32 + 40);
        hiReleaseProdFileResources();
        ASSERT_EQ(load(changed), 0);
        ASSERT_EQ(ll_countUsed(&lhEGICache), 1);
        std::string expected = good.substr(egis.at + 32, 40);
        // For 30, bytes 30 to 39 are expected to be zero.
        if (length < 40)
            std::fill(expected.begin() + length, expected.end(), '\0');
        EXPECT_EQ(ring(lhEGICache)[0], expected);
    }
}

TEST_F(CacheSectionTest, AnObsoleteFileIsReadPastAndKeepsNothing)
{
    fill();
    const std::string image = save();
    hiReleaseProdFileResources();
    std::string other = image;
    // Alters the token's first byte. In a file that is not obsolete a changed token is refused;
    // here the load returns 0 but keeps no records.
    other[kStart + 32 + 57] ^= 0x55; // its UPKO state is not asked for
    EXPECT_EQ(load(other, true), 0);
    expectEmpty();
}

TEST_F(CacheSectionTest, AFailedWriteTellsTheSystemsCause)
{
    fill();
    // Creates the file, so that it can be opened again for reading.
    save();
    OFSTRUCT info{};
    // A handle opened for reading makes the saver's write fail.
    HFILE file = file_OpenFile(path_.c_str(), &info, OF_READ);
    ASSERT_NE(file, HFILE_ERROR);
    kwbtest::ScriptedUser user;
    user.answerBox(IDOK);
    msgstack_pushMessage("before");
    EXPECT_EQ(hiCacheSave(file, kDataEnd), HI_RC_CACHE_IO);
    EXPECT_STREQ(msgstack_top(), "before");
    msgstack_popMessage();
    file_lclose(file);
    const std::vector<std::string> boxes = user.log(PlatLogKind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Error occurred while appending cache from to configuration file."), std::string::npos)
        << boxes[0];
    // The temporary GGI cache must be given up on the failure path too.
    EXPECT_FALSE(lhGGICache.initialised);
}

// A 16-bit file: packed headers and records, widened into the LH layouts.
class PackedCacheSectionTest : public CacheSectionTest {
protected:
    // Builds a 31-byte header, one byte shorter than the current form because the name field has
    // 17 bytes, not 18. The later fields therefore sit one byte lower: length at 19, its 16-bit
    // copy at 23, flag at 25 and count at 27.
    static std::string header(const std::string& name, uint32_t length, uint32_t count)
    {
        std::string h(31, '\0');
        auto* b = reinterpret_cast<uint8_t*>(h.data());
        le_put16(b, 31);
        std::memcpy(b + 2, name.data(), name.size());
        le_put32(b + 19, length);
        le_put16(b + 23, static_cast<uint16_t>(length));
        le_put16(b + 25, 2);
        le_put32(b + 27, count);
        return h;
    }
    // Each pair is a width in bytes and a value, written lowest byte first: {2, 70} gives 46 00 in
    // hex. Widths go up to 4, the size of the value.
    static std::string bytes(std::initializer_list<std::pair<uint32_t, uint32_t>> numbers)
    {
        std::string out;
        for (const auto& [width, value] : numbers)
            for (uint32_t i = 0; i < width; ++i)
                out += static_cast<char>(value >> (8 * i));
        return out;
    }
    static std::string text(const char* t, size_t width)
    {
        std::string out(t);
        // Pads with zeros up to the width; a longer text would be cut without a terminator.
        out.resize(width, '\0');
        return out;
    }
    // Builds a complete packed file in which the named section holds the one given record.
    std::string image(const std::string& name, const std::string& record)
    {
        std::string i(kStart, 'D');
        // The packed header record has 2 + 2 + 4 + 45 + 16 = 69 bytes, and its 9 counts the
        // sections: this header, HSI, six caches and the consoles.
        std::string cacheHeader = bytes({{2, 70}, {2, 0}, {4, 9}}) + text("SYS1.IODF07.WORK", 45) +
                                  std::string(reinterpret_cast<const char*>(kStamp), 16);
        i += header("Cache Header", 69, 1) + cacheHeader + header("HSI", 4, 1) + "HSI.";
        // The other five caches get empty sections, because the loader refuses a file in which a
        // required type is absent.
        for (const char* cache : {"CAIs", "OSIs", "EDIs", "EGIs", "DAIs", "GGIs"})
            if (name != cache)
                i += header(cache, 1, 0);
        i += header(name, static_cast<uint32_t>(record.size()), 1) + record;
        // A packed console has 9 + 2 + 4 = 15 bytes, against 20 in the current form.
        const std::string console = text("OSA", 9) + bytes({{2, 1}, {4, 0x0A00}});
        i += header("Console List", 15, 1) + console;
        return i;
    }
};

TEST_F(PackedCacheSectionTest, PackedRecordsAreWidenedAtTheirPlaces)
{
    opsys("OSA");
    // Tells the loader to expect packed headers and records; TearDown clears it.
    objs_setInputFileIs16Bit(1);
    struct Case {
        const char* section;
        const LLCache* cache;
        std::string packed;
        std::vector<std::pair<size_t, uint32_t>> numbers; // offset in the LH record, value
        std::vector<std::pair<size_t, std::string>> texts;
    };
    // Two-byte fields become four-byte ones and names are padded to the next multiple of four. In
    // DAIs the name ends at 4 + 9 = 13, so the next number is at 16; 0xFFFF stays 0xFFFF at 20
    // without sign extension, and the 0 at 36 has no packed source. CAIs keep their 96 bytes,
    // moved to 16 through 111. EDIs have texts and are checked at unchanged places.
    const Case cases[] = {
        {"DAIs",
         &lhDAICache,
         bytes({{4, 0x1234}}) + text("PROC1", 9) +
             bytes({{4, 0x11}, {2, 0xFFFF}, {2, 2}, {2, 3}, {2, 4}, {4, 0x40}, {4, 0x44}}),
         {{0, 0x1234}, {16, 0x11}, {20, 0xFFFF}, {24, 2}, {28, 3}, {32, 4}, {36, 0}, {40, 0x40}, {44, 0x44}},
         {{4, "PROC1"}}},
        {"EGIs",
         &lhEGICache,
         text("SYSDA", 9) + text("OSA", 9) + text("01", 3) + bytes({{2, 5}, {2, 1}, {4, 9}, {4, 7}}),
         {{24, 5}, {28, 1}, {32, 9}, {36, 7}},
         {{0, "SYSDA"}, {9, "OSA"}, {18, "01"}}},
        {"CAIs",
         &lhCAICache,
         bytes({{4, 0x2000}}) + text("PROC1", 9) + std::string(96, '\x01'),
         {{0, 0x2000}, {16, 0x01010101}, {108, 0x01010101}},
         {{4, "PROC1"}}},
        {"EDIs", &lhEDICache, text("01", 3) + text("OSA", 9) + std::string(53, '\0'), {}, {{0, "01"}, {3, "OSA"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        // Drops the lists of the previous case before the next file is loaded.
        hiReleaseProdFileResources();
        ASSERT_EQ(load(image(c.section, c.packed)), 0);
        ASSERT_EQ(ll_countUsed(c.cache), 1);
        const std::string record = ring(*c.cache)[0];
        for (const auto& [at, value] : c.numbers)
            EXPECT_EQ(u32(record, at), value) << at;
        for (const auto& [at, t] : c.texts)
            EXPECT_STREQ(record.c_str() + at, t.c_str()) << at;
    }
    // The list number 1 in the packed console record puts device 0x0A00 into oclEligible.
    ASSERT_TRUE(consList_exists());
    EXPECT_EQ(hitest::membersOf(consList_next()->oclEligible), std::vector<intptr_t>{0x0A00});

    // A packed header is 31 bytes long, no more.
    std::string bad = image("DAIs", std::string(33, '\0'));
    // Skips the first header (31 bytes) and its record (69 bytes) to reach the HSI header, and
    // sets its length field to 32, the size that is right for the current form.
    le_put16(reinterpret_cast<uint8_t*>(bad.data()) + kStart + 31 + 69, 32);
    hiReleaseProdFileResources();
    expectRefused(bad, "Cache corrupt (HSI record).");
}

} // namespace hicache_test
