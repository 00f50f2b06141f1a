// The contract of the attachment check that the dispatcher relies on; run
// again by the host refresh services when they replace the stand-in.
#include <gtest/gtest.h>

#include "hi/daimatch.h"
#include "objs/calllog.h"

namespace {

TEST(DaiMatchContract, NoMismatchByDefaultAnInjectedAnswerAndOneLinePerCheck)
{
    calllog_clear();
    EXPECT_NE(CheckDAIMatch("command_doMenuItem(CMIDM_SAVE)"), DAI_RESYNC_NOW);
    daimatch_setStandInResult(DAI_RESYNC_NOW);
    EXPECT_EQ(CheckDAIMatch("command_doMenuItem(CMIDM_OPEN)"), DAI_RESYNC_NOW);
    daimatch_setStandInResult(0);
    EXPECT_EQ(calllog_entries(), (std::vector<std::string>{"CheckDAIMatch(command_doMenuItem(CMIDM_SAVE))",
                                                           "CheckDAIMatch(command_doMenuItem(CMIDM_OPEN))"}));
    calllog_clear();
}

} // namespace
