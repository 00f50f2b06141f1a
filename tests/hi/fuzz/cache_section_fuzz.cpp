// The cache section's reader over damaged sections: a valid production
// file's section, then bytes flipped, cut, repeated or spliced by a seeded
// generator. Every load ends in 0 or the cache I/O code, and a refused one
// leaves the caches and the production lists empty. With KWB_FUZZ_SEEDS set
// to a folder, each input is also written there as a seed of the libFuzzer
// target: a flag byte (1: a 16-bit file) and the bytes after the data end.
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include <plat/kernel.h>

#include "hi/conslist.h"
#include "hi/genericlist.h"
#include "hi/hicache.h"
#include "hi/hiprod.h"
#include "hi/lhobj.h"
#include "lh_fixture.h"
#include "objs/file.h"
#include "objs/oglobals.h"
#include "objs/records_host.h"

namespace cache_section_fuzz {

constexpr uint32_t kDataEnd = 700;
constexpr uint32_t kStart = 1024;
constexpr int kInputs = 400;

class CacheSectionFuzz : public hitest::LHTest {
protected:
    void SetUp() override
    {
        LHTest::SetUp();
        setConfigIsProd(1);
        tagHUPKO* upko = objs_getHUPKOPtrWithCreate();
        std::strcpy(upko->szUpkoName, "SYS1.IODF01");
        upko->abUpkoToken[15] = 9;
        path_ = tempDir() + "/fuzz.kwr";
    }
    void TearDown() override
    {
        hiReleaseProdFileResources();
        objs_setInputFileIs16Bit(0);
        LHTest::TearDown();
    }

    std::string validImage()
    {
        opsys("OSA");
        for (int32_t i = 0; i < 6; ++i) {
            LHDAI dai{};
            dai.ulDevId = i;
            lh_addLHDAI(&dai);
        }
        LHEGI egi{};
        std::strcpy(egi.szOpsysId, "OSA");
        lh_addLHEGI(&egi);
        const ConsListCacheRecord consoles[] = {{"OSA", 1, 0x0100}, {"OSA", 0, 0x0200}};
        consList_createFromCache(consoles, 2);
        genericList_create(1);
        LHGGI ggi{};
        std::strcpy(ggi.szOpsysId, "OSA");
        std::strcpy(ggi.szName, "G1");
        copyOneCacheElementToGenericList(&ggi, nullptr, nullptr, nullptr);
        OFSTRUCT info{};
        HFILE file = file_OpenFile(path_.c_str(), &info, OF_CREATE);
        file_lwrite(file, std::string(kDataEnd, 'D').data(), kDataEnd);
        EXPECT_EQ(hiCacheSave(file, kDataEnd), 0);
        file_lclose(file);
        hiReleaseProdFileResources();
        hiReinitCacheToSmallAndEmpty();
        return readFile(path_);
    }

    // One input through the reader, as a 16-bit file or a current one.
    void loadOne(const std::string& image, bool packed)
    {
        writeSeed(image, packed);
        writeFile(path_, image);
        objs_setInputFileIs16Bit(packed ? 1 : 0);
        OFSTRUCT info{};
        HFILE file = file_OpenFile(path_.c_str(), &info, OF_READ);
        ASSERT_NE(file, HFILE_ERROR);
        const int32_t result = hiCacheLoad(file, kDataEnd, false);
        file_lclose(file);
        ASSERT_TRUE(result == 0 || result == HI_RC_CACHE_IO) << result;
        if (result != 0) {
            for (const LLCache* cache : {&lhCAICache, &lhOSICache, &lhEDICache, &lhEGICache, &lhDAICache})
                ASSERT_EQ(ll_countUsed(cache), 0);
            ASSERT_FALSE(consList_exists());
            ASSERT_FALSE(genericList_exists());
        }
        hiReleaseProdFileResources();
    }

    void writeSeed(const std::string& image, bool packed)
    {
        const char* seeds = std::getenv("KWB_FUZZ_SEEDS");
        if (seeds == nullptr || image.size() < kDataEnd)
            return;
        writeFile(std::string(seeds) + "/cachesec-" + std::to_string(seeds_++),
                  std::string(1, packed ? '\1' : '\0') + image.substr(kDataEnd));
    }

    std::string path_;
    int seeds_ = 0;
};

std::string mutated(const std::string& valid, std::mt19937& random)
{
    std::string image = valid;
    const auto section = [&] { return kStart + random() % (image.size() - kStart); };
    switch (random() % 5) {
    case 0: // a few bytes of anything
        for (int i = 0, n = 1 + static_cast<int>(random() % 8); i < n; ++i)
            image[section()] = static_cast<char>(random());
        break;
    case 1: // a length or count of the extremes
        for (size_t at = section(), i = 0; i < 4 && at + i < image.size(); ++i)
            image[at + i] = static_cast<char>(random() % 2 ? 0xFF : 0x00);
        break;
    case 2: // cut anywhere in the section
        image.resize(section());
        break;
    case 3: { // a run repeated
        const size_t at = section();
        image.insert(at, image.substr(at, random() % 64));
        break;
    }
    default: // a run removed
        image.erase(section(), random() % 64);
        break;
    }
    return image;
}

TEST_F(CacheSectionFuzz, DamagedSectionsEndInAResultTheReaderNames)
{
    const std::string valid = validImage();
    ASSERT_GT(valid.size(), kStart);
    loadOne(valid, false);
    std::mt19937 random(129);
    for (int i = 0; i < kInputs; ++i) {
        SCOPED_TRACE(i);
        loadOne(mutated(valid, random), i % 4 == 3);
        if (HasFatalFailure())
            return;
    }
}

} // namespace cache_section_fuzz
