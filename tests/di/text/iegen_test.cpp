/*
 * Checks the keys that host objects get for a table kind, and the concatenator that joins the
 * parts of a key. The concatenator comes from the profile and is kept once read, so a test that
 * writes it calls ieForgetOptions before reading it again. Teardown deletes the entry and forgets
 * the options, so a setting made in one test does not reach the next.
 */
#include "di/iegen.h"

#include <gtest/gtest.h>

#include <plat/ini.h>

#include "objbar_fixture.h"
#include "objs/profile.h"
#include "support/assert_hook.h"

namespace {

class TableKeys : public kwbtest::ObjectTextTest {
protected:
    void TearDown() override
    {
        // The null value removes the key instead of storing an empty one.
        WritePrivateProfileString(getINISectionName(), "IECONCATENATOR", nullptr, getProfileName());
        ieForgetOptions();
        kwbtest::ObjectTextTest::TearDown();
    }
};

TEST_F(TableKeys, HostObjectsAreKeyedAsTheTablesWriteThem)
{
    tagHPROC* single = host.proc("PROC1");
    tagHPROC* multi = host.proc("PROC2", true);
    host.cs(multi, 1);
    tagHSWITCH* sw = host.hswitch(0x1A);
    EXPECT_STREQ(iegen_getObjectKey(IETABLE_CU, host.cu(0x12)), "0012");
    EXPECT_STREQ(iegen_getObjectKey(IETABLE_SWITCH, sw), "1A");
    EXPECT_STREQ(iegen_getObjectKey(IETABLE_PORT, host.port(sw, 5)), "1A.05");
    EXPECT_STREQ(iegen_getObjectKey(IETABLE_PROCESSOR, single), "PROC1");
    EXPECT_STREQ(iegen_getObjectKey(IETABLE_PARTITION, host.part(single, "LP1", 0, 1)), "PROC1.LP1");
    tagHPART* spanned = host.part(multi, "LP2", 1, 2);
    EXPECT_STREQ(iegen_getObjectKey(IETABLE_PARTITION, spanned), "PROC2.1.LP2");
    WritePrivateProfileString(getINISectionName(), "IECONCATENATOR", "-", getProfileName());
    ieForgetOptions();
    EXPECT_EQ(ieGetConcatenator(), '-');
    EXPECT_STREQ(iegen_getObjectKey(IETABLE_PARTITION, spanned), "PROC2-1-LP2");
    // A deleted object has no key and gives null, while an object that does not fit the table, or
    // table number 3, is an internal failure.
    spanned->wStatus |= HOBJS_DELETED;
    EXPECT_EQ(iegen_getObjectKey(IETABLE_PARTITION, spanned), nullptr);
    EXPECT_INTERNAL_FAILURE(iegen_getObjectKey(IETABLE_CU, sw));
    EXPECT_INTERNAL_FAILURE(iegen_getObjectKey(3, sw));
}

TEST_F(TableKeys, TheConcatenatorIsAPointUnlessSet)
{
    EXPECT_EQ(ieGetConcatenator(), '.');
    WritePrivateProfileString(getINISectionName(), "IECONCATENATOR", "", getProfileName());
    ieForgetOptions();
    EXPECT_EQ(ieGetConcatenator(), '.');
}

} // namespace
