/*
 * Tests that an object's address gets a positive number within a scope, and that closing the scope
 * drops the numbers registered in it. The tests open a scope, register addresses, look them up in
 * both directions and close the scopes innermost first. Counts and numbers are compared with
 * values taken earlier in the same test, not with fixed ones.
 */
#include "objs/handles.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/assert_hook.h"
#include "support/objs_start_fixture.h"

namespace {

class Handles : public kwbtest::ObjsStartedTest {
private:
    kwbtest::ThrowingFatalEnd fatalEnd_;
};

TEST_F(Handles, AnObjectKeepsItsHandleInItsScopeAndClosingForgetsIt)
{
    int a = 0;
    int b = 0;
    const size_t before = objs_handleCount();
    objs_handleScopeOpen();
    const int32_t ha = objs_handleOf(&a);
    const int32_t hb = objs_handleOf(&b);
    EXPECT_GT(ha, 0);
    EXPECT_NE(ha, hb);
    EXPECT_EQ(objs_handleOf(&a), ha);
    EXPECT_EQ(objs_handleOf(nullptr), 0);
    EXPECT_EQ(objs_pointerOf(ha), &a);
    EXPECT_EQ(objs_pointerOf(0), nullptr);
    EXPECT_EQ(objs_pointerOf(-ha), nullptr);

    // An inner scope forgets only its own.
    objs_handleScopeOpen();
    int c = 0;
    const int32_t hc = objs_handleOf(&c);
    EXPECT_EQ(objs_handleOf(&a), ha);
    objs_handleScopeClose();
    EXPECT_EQ(objs_pointerOf(hc), nullptr);
    EXPECT_EQ(objs_pointerOf(ha), &a);
    // What the inner scope registered is new to the outer one.
    const int32_t hcOuter = objs_handleOf(&c);
    EXPECT_GT(hcOuter, hc);
    EXPECT_EQ(objs_pointerOf(hcOuter), &c);
    EXPECT_EQ(objs_pointerOf(hc), nullptr);
    // Three entries are live: a and b, plus c, which was registered again in the outer scope. The
    // inner scope's entry for c no longer counts.
    EXPECT_EQ(objs_handleCount(), before + 3);

    objs_handleScopeClose();
    EXPECT_EQ(objs_pointerOf(ha), nullptr);
    EXPECT_EQ(objs_handleCount(), before);

    // Numbers only grow: the same object later gets a new one.
    objs_handleScopeOpen();
    const int32_t again = objs_handleOf(&a);
    EXPECT_GT(again, hc);
    EXPECT_EQ(objs_pointerOf(ha), nullptr);
    objs_handleScopeClose();
}

// A report's nodes: far more than the first room of the table.
TEST_F(Handles, EveryOneOfManyObjectsKeepsItsOwnHandle)
{
    // Sized once and not grown afterwards, so the addresses registered below stay valid.
    std::vector<int> nodes(20000);
    objs_handleScopeOpen();
    std::vector<int32_t> handles;
    for (const int& node : nodes)
        handles.push_back(objs_handleOf(&node));
    // With an inner scope open, an object of the outer scope must still give its old number.
    // Closing the inner scope must then leave all 20000 entries in place.
    objs_handleScopeOpen();
    for (size_t i = 0; i < nodes.size(); i += 3)
        ASSERT_EQ(objs_handleOf(&nodes[i]), handles[i]) << i;
    objs_handleScopeClose();
    for (size_t i = 0; i < nodes.size(); ++i) {
        ASSERT_EQ(objs_pointerOf(handles[i]), &nodes[i]) << i;
        ASSERT_EQ(objs_handleOf(&nodes[i]), handles[i]) << i;
    }
    objs_handleScopeClose();
    EXPECT_EQ(objs_pointerOf(handles.back()), nullptr);
}

TEST_F(Handles, RegisteringOrClosingWithoutAScopeIsAnInternalFailure)
{
    int a = 0;
    EXPECT_INTERNAL_FAILURE(objs_handleOf(&a));
    EXPECT_INTERNAL_FAILURE(objs_handleScopeClose());
}

} // namespace
