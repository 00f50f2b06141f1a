#include "ylogongate.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Wrong passwords of one id at one time, the waits their answers get.
TEST(LogonGate, WrongAnswersOfOneIdTakeTurnsAndOneTooFarOffIsRefusedUnchecked)
{
    t_ylogongate gate;
    uint32_t waits[9] = {};
    for (uint32_t& wait : waits) {
        EXPECT_FALSE(gate.refusesNow("zaq", 1000));
        wait = gate.failed("ZAQ", 1000);
    }
    // 1, 2, 4 and 8 seconds after one another; the next, 16 seconds after
    // the last, would wait past the longest wait.
    const uint32_t expected[9] = {0, 0, 0, 0, 0, 1000, 3000, 7000, 15000};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(waits[i], expected[i]) << i;
    EXPECT_TRUE(gate.refusesNow("ZAQ", 1000));
    EXPECT_FALSE(gate.refusesNow("OTHER", 1000));
    // Once the turns have passed, an answer waits its own time again.
    EXPECT_FALSE(gate.refusesNow("ZAQ", 16000));
    EXPECT_EQ(gate.failed("ZAQ", 16000), 16000u);
    gate.succeeded("Zaq");
    EXPECT_EQ(gate.failures("ZAQ"), 0u);
    EXPECT_FALSE(gate.refusesNow("ZAQ", 16000));
    EXPECT_EQ(gate.failed("ZAQ", 16000), 0u);
}

// Past the ids counted, the one seen longest ago goes: a guesser naming ids
// that sort after the target's does not wipe the target's count.
TEST(LogonGate, TheIdSeenLongestAgoIsForgottenFirst)
{
    t_ylogongate gate;
    for (int i = 0; i < 6; ++i)
        gate.failed("TARGET", 0);
    for (int i = 0; i < 4100; ++i) {
        gate.failed("Z" + std::to_string(i), 0);
        if (i % 1000 == 0)
            gate.failed("TARGET", 0);
    }
    EXPECT_EQ(gate.failures("TARGET"), 11u);
    EXPECT_EQ(gate.failures("Z0"), 0u) << "seen longest ago";
    EXPECT_EQ(gate.failures("Z4099"), 1u);
}

} // namespace
