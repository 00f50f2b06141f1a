// A production file on the standalone road, with the product's host calls
// in place: made from the sample, opened through File > Open with its
// attachment cache, commands run with the attachment check answering "go
// on" and asking the host nothing, and saving keeps the cache section byte
// for byte.
#include "program_fixture.h"

#include <string>

#include <plat/driver.h>
#include <plat/menu.h>
#include <plat/wm.h>

#include "hi/daimatch.h"
#include "hi/hihostcalls.h"
#include "hi/hiprod.h"
#include "hi/lhcache.h"
#include "hi/lhobj.h"
#include "hi/llcache.h"
#include "hi/rhcallpath.h"
#include "main/cmdids.h"
#include "main/filsave.h"
#include "main/uow.h"
#include "objs/fmgmt.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/records.h"
#include "support/platform_root.h"

namespace {

constexpr uint32_t kAttachments = 40;

class ProductionRoad : public marlocktest::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // The product's seam, not the fake host: standalone it must send
        // nothing at all.
        product_ = rh_installHostCalls(&hi_hostCalls());
    }
    void TearDown() override
    {
        rh_installHostCalls(product_);
        ProgramTest::TearDown();
    }

    // The opened sample turned into a production file with its cache.
    static std::string produce()
    {
        // The sample names its host configuration already; only one that
        // does not gets a name here.
        if (op_countObjs(TYPE_HUPKO) == 0) {
            uow_start(__FILE_NAME__, __LINE__);
            lstrcpy(objs_getHUPKOPtrWithCreate()->szUpkoName, "SYS1.IODF07");
            uow_end("upko");
        }
        setConfigIsProd(1);
        lh_setEnlargeAllowed(true);
        for (uint32_t id = 0; id < kAttachments; ++id) {
            LHDAI dai{};
            dai.ulDevId = 0x1000 + id;
            lh_addLHDAI(&dai);
        }
        lh_setEnlargeAllowed(false);
        EXPECT_EQ(filmain_save(), 1);
        return fMgmt_getCFGName();
    }

    // The file's host-record cache section: from the 512-byte block that
    // its first header opens to the end. The configuration before it may
    // number its records anew once read back; the section may not change.
    static std::string cacheSection(const std::string& file)
    {
        const size_t header = file.find("Cache Header");
        return header == std::string::npos ? std::string() : file.substr(header / 512 * 512);
    }

    // Save stays grey on a file without changes, as a production file
    // always is; the command itself writes it again all the same.
    static void save()
    {
        HWND main = marlock_state().mainWindow;
        EnableMenuItem(GetMenu(main), IDM_FILE_SAVE, MF_BYCOMMAND | MF_ENABLED);
        plat_userMenuCommand(main, IDM_FILE_SAVE);
    }

    RHHostCalls* product_ = nullptr;
};

TEST_F(ProductionRoad, OpensWithItsCacheRunsCommandsWithoutAskingTheHostAndSavesTheSameBytes)
{
    const std::string sample = tempDir() + "/plan.kwb";
    writeFile(sample, readFile(KWB_SAMPLE_FILE));
    const std::string production = tempDir() + "/plan.kwr";
    std::string made;
    std::string saved;
    const uint64_t sent = rhCallPath_exchangeCount().requests;
    startStandalone();
    user.whenIdle([&] {
        ASSERT_EQ(produce(), production) << "the production file's own extension";
        made = readFile(production);
        plat_userMenuCommand(state().mainWindow, IDM_FILE_CLOSE);
    });
    // Opened afresh: the cache comes from the file alone.
    user.whenIdle([&] {
        hiReleaseProdFileResources();
        hiReinitCacheToSmallAndEmpty();
        setConfigIsProd(0);
        ASSERT_EQ(ll_countUsed(&lhDAICache), 0);
        plat_userMenuCommand(state().mainWindow, IDM_FILE_OPEN);
    });
    user.answerFileDialog(kwbtest::FileAnswer::path(production));
    user.whenIdle([&] {
        ASSERT_STREQ(fMgmt_getCFGName(), production.c_str());
        EXPECT_EQ(getConfigIsProd(), 1);
        EXPECT_EQ(ll_countUsed(&lhDAICache), static_cast<int>(kAttachments));
        calllog_clear();
    });
    for (int n = 0; n < 10; ++n)
        user.whenIdle([n] { plat_userKey(state().mainWindow, n % 2 ? VK_HOME : VK_END, 0); });
    user.whenIdle([&] {
        size_t checks = 0;
        for (const std::string& line : calllog_entries())
            if (line.rfind("CheckDAIMatch(", 0) == 0)
                ++checks;
        EXPECT_EQ(checks, 10u);
        // A resynchronisation ends in the host unit's end or, failed, in
        // its backout: neither is there.
        EXPECT_EQ(marlocktest::indexIn(log(), "hiUOWEnd"), -1) << "no resync asked for";
        EXPECT_EQ(marlocktest::indexIn(log(), "hiUOWBackout"), -1) << "no resync asked for";
        EXPECT_EQ(CheckDAIMatch("test"), 7);
        EXPECT_EQ(rhCallPath_exchangeCount().requests, sent) << "the checks asked the host nothing";
        save();
    });
    user.whenIdle([&] {
        saved = readFile(production);
        ASSERT_FALSE(cacheSection(made).empty());
        EXPECT_TRUE(cacheSection(saved) == cacheSection(made)) << "the cache section, byte for byte";
        plat_userMenuCommand(state().mainWindow, IDM_FILE_CLOSE);
    });
    user.whenIdle([&] {
        hiReleaseProdFileResources();
        hiReinitCacheToSmallAndEmpty();
        plat_userMenuCommand(state().mainWindow, IDM_FILE_OPEN);
    });
    user.answerFileDialog(kwbtest::FileAnswer::path(production));
    user.whenIdle([&] {
        EXPECT_EQ(ll_countUsed(&lhDAICache), static_cast<int>(kAttachments));
        save();
    });
    user.whenIdle([&] { EXPECT_TRUE(readFile(production) == saved) << "reopened and saved: the same file"; });
    closeAndConfirm();
    EXPECT_EQ(run(sample), 0);
    EXPECT_EQ(rhCallPath_exchangeCount().requests, sent) << "nothing went to a host";
    setConfigIsProd(0);
}

} // namespace
