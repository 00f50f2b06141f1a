// The contract of the UPKO session calls that the file operations rely on;
// run again by the data-interface wrappers when they replace the stand-ins.
#include <gtest/gtest.h>

#include "di/upkosession.h"
#include "objs/calllog.h"

namespace {

TEST(UpkoSessionContract, OneLinePerCallSuccessByDefaultAndTheBlockFilledOnlyOnSuccess)
{
    calllog_clear();
    UPKOINFO set = {};
    set.mcfToken[0] = 7;
    set.multiUser = 'Y';
    upkosession_setStandInInfo(set);
    UPKOINFO info = {};
    EXPECT_TRUE(di_hiUPKOOpenSession("USER1.UPKO01.WORK", &info));
    EXPECT_EQ(info.multiUser, 'Y');
    EXPECT_EQ(info.mcfToken[0], 7);
    UPKOINFO untouched = {};
    upkosession_setStandInResults(FALSE, FALSE);
    EXPECT_FALSE(di_hiUPKOOpenSession("USER1.UPKO02.WORK", &untouched));
    EXPECT_FALSE(di_hiUPKOCloseSession(&untouched));
    EXPECT_EQ(untouched.multiUser, 0);
    upkosession_setStandInResults(TRUE, TRUE);
    EXPECT_TRUE(di_hiUPKOCloseSession(nullptr));
    EXPECT_EQ(calllog_entries(), (std::vector<std::string>{"di_hiUPKOOpenSession(USER1.UPKO01.WORK)",
                                                           "di_hiUPKOOpenSession(USER1.UPKO02.WORK)",
                                                           "di_hiUPKOCloseSession", "di_hiUPKOCloseSession"}));
    upkosession_setStandInInfo(UPKOINFO{});
    calllog_clear();
}

} // namespace
