// The large installation saved as a file: its bytes are those every earlier
// release of the writer wrote (a digest of them stands here), and reading
// the file back and saving it again gives the same bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include <plat/kernel.h>

#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/rdwrt.h"
#include "objs/savehdr.h"
#include "phys_model.h"
#include "support/large_install.h"
#include "support/objs_start.h"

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

class LargeFile : public kwbtest::PhysModelTest {
protected:
    void SetUp() override
    {
        kwbtest::startObjs();
        PhysModelTest::SetUp();
        // The header's history records the mode the program runs in, which
        // another test of this process may have left otherwise.
        previousMode_ = getKWBMode();
        setKWBMode(KWBMODE_NORMAL);
        rdwrt_init();
        savehdr_initNew();
    }
    void TearDown() override
    {
        if (savehdr_get() != nullptr)
            savehdr_term();
        setKWBMode(previousMode_);
        PhysModelTest::TearDown();
    }

    std::string save(const std::string& name) const
    {
        const std::string path = root() + "/" + name;
        OFSTRUCT info;
        HFILE file = OpenFile(path.c_str(), &info, OF_CREATE);
        uint32_t bytes = 0;
        EXPECT_TRUE(rdwrt_writeFile(file, name.c_str(), FALSE, &bytes));
        _lclose(file);
        return readFile(path);
    }

    // A fresh store with the file read into it.
    bool load(const std::string& name) const
    {
        op_freePools();
        op_allocPools();
        rdwrt_init();
        const std::string path = root() + "/" + name;
        OFSTRUCT info;
        HFILE file = OpenFile(path.c_str(), &info, OF_READ);
        uint32_t bytes = 0;
        const BOOL read = rdwrt_readFile(file, name.c_str(), &bytes);
        _lclose(file);
        LPCSTR detail = "";
        rdwrt_getReadFailure(&detail);
        EXPECT_TRUE(read) << detail;
        return read != FALSE;
    }

private:
    int32_t previousMode_ = KWBMODE_NORMAL;
};

TEST_F(LargeFile, TheLargeInstallationIsSavedAsEveryReleaseSavedItAndReadsBackToTheSameBytes)
{
    kwbtest::buildLargeInstallation(host, 1, kwbtest::LargeInstallationOptions{true, true, true, true});
    const std::string first = save("large.kwb");
    EXPECT_EQ(first.size(), 17580127u);
    EXPECT_EQ(digestOf(first), 15451270716485622174u);

    // The builder's deletions leave holes, which the first read closes:
    // from then on the records keep their numbers.
    ASSERT_TRUE(load("large.kwb"));
    const std::string closed = save("closed.kwb");
    ASSERT_TRUE(load("closed.kwb"));
    const std::string again = save("again.kwb");
    ASSERT_EQ(again.size(), closed.size());
    size_t same = 0;
    while (same < again.size() && again[same] == closed[same])
        ++same;
    EXPECT_EQ(same, again.size()) << "the file read back saves to other bytes from byte " << same;
}

} // namespace
