// Configuration files in the test's platform root, with the library started:
// a new configuration, saving it, reading a file into a fresh store with the
// boxes the library showed, and the records of a file as bytes to look at or
// damage.
//
// With KWB_FUZZ_SEEDS set to a folder, every file a test reads is also
// copied there: the seeds of the reader's fuzz target.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <plat/kernel.h>
#include <plat/text.h>

#include "objs/lebytes.h"
#include "objs/oglobals.h"
#include "objs/rdwrt.h"
#include "objs/relabs.h"
#include "objs/savehdr.h"
#include "state_fixture.h"
#include "support/file_records.h"
#include "support/objs_start.h"

namespace kwbtest {

class CfgFileTest : public StateTest {
protected:
    void SetUp() override
    {
        StateTest::SetUp();
        // Files are opened and saved by a started library, as in the
        // program: creating one asks the compression setting.
        ASSERT_EQ(startObjs(), 1);
        lstrcpy(appName_, oglobals_getAppName());
        lstrcpy(oglobals_getAppName(), "Lattimer");
        setKWBMode(KWBMODE_STANDALONE);
        rdwrt_init();
    }

    void TearDown() override
    {
        if (savehdr_get() != nullptr)
            savehdr_term();
        setConfigIsProd(0);
        setNLTHandlesIQDx(1);
        objs_setUPKODetailsNeedRefreshing(0);
        objs_setCurrentHOMVersion(0);
        // The caption of every box after this test.
        lstrcpy(oglobals_getAppName(), appName_);
        StateTest::TearDown();
    }

    std::string pathOf(const std::string& name) const { return root() + "/" + name; }

    // An empty store with the lists of a new configuration and a new header.
    static void newConfiguration()
    {
        freshStore();
        savehdr_initNew();
    }

    static void freshStore()
    {
        op_freePools();
        op_allocPools();
        rdwrt_init();
    }

    // Writes the configuration as the file name; its bytes.
    std::string save(const std::string& name, bool production = false)
    {
        OFSTRUCT info;
        HFILE file = OpenFile(pathOf(name).c_str(), &info, OF_CREATE);
        EXPECT_NE(file, HFILE_ERROR);
        uint32_t bytes = 0;
        EXPECT_TRUE(rdwrt_writeFile(file, name.c_str(), production, &bytes));
        _lclose(file);
        std::string written = readFile(pathOf(name));
        EXPECT_EQ(bytes, written.size());
        return written;
    }

    struct Loaded {
        bool ok;
        uint32_t bytes;
        std::string boxes; // what the library's warning boxes echoed
        RDWRTREAD reason;
        std::string detail;
    };

    // A fresh store, then the file read into it.
    Loaded load(const std::string& name)
    {
        keepAsSeed(name);
        freshStore();
        OFSTRUCT info;
        HFILE file = OpenFile(pathOf(name).c_str(), &info, OF_READ);
        EXPECT_NE(file, HFILE_ERROR);
        Loaded r{};
        testing::internal::CaptureStderr();
        r.ok = rdwrt_readFile(file, name.c_str(), &r.bytes);
        r.boxes = testing::internal::GetCapturedStderr();
        _lclose(file);
        LPCSTR detail = nullptr;
        r.reason = rdwrt_getReadFailure(&detail);
        r.detail = detail;
        return r;
    }

    Loaded loadBytes(const std::string& bytes, const std::string& name = "crafted.kwb")
    {
        writeFile(pathOf(name), bytes);
        return load(name);
    }

    // What a warning box of the library echoes.
    static std::string box(const std::string& text) { return "[Lattimer] " + text + "\n"; }
    static std::string readError(const std::string& name) { return box("Error reading " + name + "."); }

    // Every pool without records in use, no header, no machines: what a
    // refused file leaves.
    static bool storeIsEmpty()
    {
        for (int32_t p = 0; p < OBJ_POOL_COUNT; ++p)
            if (!op_poolIsEmpty(op_getPoolHdr(op_typeOfPoolIndex(p))))
                return false;
        return savehdr_get() == nullptr && getNMachines() == 0 && getOCLPCuOrphans() != nullptr &&
               ocl_size(getOCLPCuOrphans()) == 0;
    }

private:
    void keepAsSeed(const std::string& name) const
    {
        const char* seeds = std::getenv("KWB_FUZZ_SEEDS");
        if (seeds == nullptr || *seeds == '\0')
            return;
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        std::string seed =
            std::string(test->test_suite_name()) + "." + test->name() + "." + std::to_string(seedCount_++) + "." + name;
        for (char& c : seed)
            if (c == '/')
                c = '_';
        std::error_code ec;
        std::filesystem::create_directories(seeds, ec);
        std::filesystem::copy_file(pathOf(name), std::filesystem::path(seeds) / seed,
                                   std::filesystem::copy_options::overwrite_existing, ec);
    }

    mutable int seedCount_ = 0;
    char appName_[OBJS_APP_NAME_SIZE] = "";
};

} // namespace kwbtest
