#include "arenasahead.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <set>
#include <thread>
#include <vector>

namespace {

// Arenas of a few bytes from the heap, counted as they are made and given back.
std::atomic<int> g_aheadMade{0};
std::atomic<int> g_aheadUnmade{0};
std::atomic<int> g_aheadRefuseFrom{-1};
std::atomic<bool> g_aheadSlow{false};

uint8_t* makeArena()
{
    if (g_aheadSlow)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (g_aheadRefuseFrom >= 0 && g_aheadMade >= g_aheadRefuseFrom)
        return nullptr;
    ++g_aheadMade;
    return new uint8_t[16];
}

void unmakeArena(uint8_t* arena)
{
    ++g_aheadUnmade;
    delete[] arena;
}

// Backing touches nothing: the arenas are a few bytes standing for many
// stretches. Each stretch backed is counted, and may take its time.
constexpr size_t kStretch = ArenasAhead::STRETCH;
std::atomic<int> g_backed{0};
std::atomic<uint8_t*> g_lastBacked{nullptr};
std::atomic<int> g_backMillis{0};

void backStretch(uint8_t* from, size_t)
{
    if (g_backMillis > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(g_backMillis));
    g_lastBacked = from;
    ++g_backed;
}

class ArenasAheadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_aheadMade = 0;
        g_aheadUnmade = 0;
        g_aheadRefuseFrom = -1;
        g_aheadSlow = false;
        g_backed = 0;
        g_lastBacked = nullptr;
        g_backMillis = 0;
    }

    static constexpr size_t kArena = 4 * kStretch;

    // Takes until `want` arenas came or the maker is known to be done.
    static std::vector<uint8_t*> takeUpTo(ArenasAhead& ahead, size_t want)
    {
        std::vector<uint8_t*> taken;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (taken.size() < want && std::chrono::steady_clock::now() < until) {
            if (uint8_t* a = ahead.take())
                taken.push_back(a);
            else
                std::this_thread::yield();
        }
        return taken;
    }

    static void giveBack(const std::vector<uint8_t*>& taken)
    {
        for (uint8_t* a : taken)
            delete[] a;
    }
};

// Every arena made is either taken, each once, or given back by the stop;
// no more than `total` are made, and none is made past `ahead` untaken.
TEST_F(ArenasAheadTest, EveryArenaMadeIsTakenOnceOrGivenBack)
{
    struct Case {
        size_t total;
        size_t ahead;
        size_t take;
        bool slow;
    } cases[] = {
        {5, 2, 5, false}, // all taken
        {5, 2, 2, false}, // stopped with two ready
        {8, 3, 0, true},  // stopped while one is being made
        {3, 2, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.total << " " << c.ahead << " " << c.take);
        SetUp();
        g_aheadSlow = c.slow;
        std::vector<uint8_t*> taken;
        {
            ArenasAhead ahead(&makeArena, &unmakeArena, &backStretch, kArena, c.total, c.ahead);
            taken = takeUpTo(ahead, c.take);
            ASSERT_EQ(taken.size(), c.take);
            EXPECT_EQ(std::set<uint8_t*>(taken.begin(), taken.end()).size(), taken.size());
            if (c.take == c.total) {
                EXPECT_EQ(ahead.take(), nullptr) << "more than the total";
            }
            EXPECT_LE(static_cast<size_t>(g_aheadMade), c.take + c.ahead + 1);
        }
        EXPECT_LE(static_cast<size_t>(g_aheadMade), c.total);
        EXPECT_EQ(static_cast<size_t>(g_aheadMade - g_aheadUnmade), taken.size());
        giveBack(taken);
    }
}

// The taker waits for the arena being made instead of being sent to make
// its own, however slow the making, until all are made.
TEST_F(ArenasAheadTest, TheTakerWaitsForTheNextArenaUntilAllAreMade)
{
    g_aheadSlow = true;
    std::vector<uint8_t*> taken;
    {
        ArenasAhead ahead(&makeArena, &unmakeArena, &backStretch, kArena, 4, 1);
        for (int i = 0; i < 4; ++i) {
            uint8_t* arena = ahead.take();
            ASSERT_NE(arena, nullptr) << "arena " << i;
            taken.push_back(arena);
        }
        EXPECT_EQ(ahead.take(), nullptr);
    }
    EXPECT_EQ(g_aheadMade, 4);
    EXPECT_EQ(g_aheadUnmade, 0);
    giveBack(taken);
}

// An arena is taken before its backing ends, the first arena given is
// backed before any is made, and the stop waits for one stretch at most,
// not for the rest of the arena.
TEST_F(ArenasAheadTest, BackingGoesOnBesideTheTakerAndStopsWithinAStretch)
{
    constexpr size_t kLong = 50 * kStretch;
    uint8_t first[16];
    g_backMillis = 2;
    uint8_t* arena = nullptr;
    {
        ArenasAhead ahead(&makeArena, &unmakeArena, &backStretch, kLong, 3, 1, first);
        arena = ahead.take();
        ASSERT_NE(arena, nullptr);
        EXPECT_GE(g_backed, 50) << "the first arena is backed before the next is made";
        EXPECT_LT(g_backed, 100) << "the arena was taken only once backed";
    }
    EXPECT_LT(g_backed, 100) << "the stop waited for the whole arena";
    EXPECT_EQ(g_aheadMade - g_aheadUnmade, 1);
    giveBack({arena});
}

// A refusal ends the making: what was made is taken, then nothing more
// comes, and the stop does not wait for arenas that never come.
TEST_F(ArenasAheadTest, ARefusalEndsTheMaking)
{
    g_aheadRefuseFrom = 2;
    std::vector<uint8_t*> taken;
    {
        ArenasAhead ahead(&makeArena, &unmakeArena, &backStretch, kArena, 10, 4);
        taken = takeUpTo(ahead, 2);
        ASSERT_EQ(taken.size(), 2u);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_EQ(ahead.take(), nullptr);
    }
    EXPECT_EQ(g_aheadMade, 2);
    EXPECT_EQ(g_aheadUnmade, 0);
    giveBack(taken);
}

} // namespace
