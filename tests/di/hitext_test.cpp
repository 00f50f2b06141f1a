/*
 * Checks the texts that the HChpid, HPart and HProc functions give for objects of the host model,
 * including the values they have no text for.
 */
#include "di/hitext.h"

#include <gtest/gtest.h>

#include "phys_model.h"
#include "support/assert_hook.h"

namespace {

using kwbtest::PhysModelTest;

class HiTextTest : public PhysModelTest {};

TEST_F(HiTextTest, ChpidTexts)
{
    tagHPROC* p = host.proc("P1");
    const std::pair<uint32_t, const char*> modes[] = {{1, "DED"}, {2, "REC"}, {3, "SHR"}, {4, "SPAN"}};
    for (auto [mode, text] : modes)
        EXPECT_STREQ(HChpid_szAccessMode(host.chpid(p, mode, 0, 17, mode, mode == 4 ? 0x80 : 0)), text);
    tagHCHPID* unknown = host.chpid(p, 9, 0, 999);
    EXPECT_STREQ(HChpid_szType(unknown), "???");
    unknown->ulAccessMode = 5;
    kwbtest::ThrowingFatalEnd fatal;
    EXPECT_THROW(HChpid_szAccessMode(unknown), kwbtest::FatalEnd);
}

TEST_F(HiTextTest, PartitionAndProcessorTexts)
{
    tagHPROC* p = host.proc("P1");
    EXPECT_STREQ(HPart_szImageNum(host.part(p, "LP1A", 0, 0x1A)), "1A");
    EXPECT_STREQ(HPart_szImageNum(host.part(p, "LP00", 0, 0)), "");
    std::strcpy(p->szProcUnit, "2964");
    EXPECT_STREQ(HProc_szTypeAndModel(p), "2964");
    std::strcpy(p->szProcModel, "N30");
    EXPECT_STREQ(HProc_szTypeAndModel(p), "2964-N30");
}

} // namespace
