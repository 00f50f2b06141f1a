// The large installation saved as a file: its bytes are those every earlier
// release of the writer wrote (a digest of them stands here), and reading
// the file back and saving it again gives the same bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "objs/oglobals.h"
#include "objs/savehdr.h"
#include "saved_model.h"
#include "support/large_install.h"
#include "support/relabs_roundtrip.h"

namespace {

// FNV-1a, 64 bits.
uint64_t digestOf(const std::string& bytes)
{
    uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

class LargeFile : public kwbtest::SavedModelTest {
protected:
    void SetUp() override
    {
        SavedModelTest::SetUp();
        // The header's history records the mode the program runs in, which
        // another test of this process may have left otherwise.
        previousMode_ = getKWBMode();
        setKWBMode(KWBMODE_NORMAL);
        savehdr_term();
        savehdr_initNew();
    }
    void TearDown() override
    {
        setKWBMode(previousMode_);
        SavedModelTest::TearDown();
    }

    // The file's bytes.
    std::string saveBytes(const std::string& name) const { return readFile(save(name)); }

private:
    int32_t previousMode_ = KWBMODE_NORMAL;
};

TEST_F(LargeFile, TheLargeInstallationIsSavedAsEveryReleaseSavedItAndReadsBackToTheSameBytes)
{
    kwbtest::buildLargeInstallation(host, 1, kwbtest::LargeInstallationOptions{true, true, true, true});
    const std::string first = saveBytes("large.kwb");
    EXPECT_EQ(first.size(), 17563343u);
    EXPECT_EQ(digestOf(first), 17551178422887749344u);

    // The builder's deletions leave holes, which the first read closes:
    // from then on the records keep their numbers.
    ASSERT_TRUE(load("large.kwb"));
    const std::string closed = saveBytes("closed.kwb");
    ASSERT_TRUE(load("closed.kwb"));
    const std::string again = saveBytes("again.kwb");
    ASSERT_EQ(again.size(), closed.size());
    size_t same = 0;
    while (same < again.size() && again[same] == closed[same])
        ++same;
    EXPECT_EQ(same, again.size()) << "the file read back saves to other bytes from byte " << same;
}

TEST_F(LargeFile, TheLargeInstallationTurnedRelativeAndBackIsAsItWas)
{
    kwbtest::buildLargeInstallation(host, 1, kwbtest::LargeInstallationOptions{true, true, true, true});
    ASSERT_GT(getNMachines(), 0);
    kwbtest::expectRelativeAndBackUnchanged();
}

} // namespace
