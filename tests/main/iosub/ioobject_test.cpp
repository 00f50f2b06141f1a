// The split of a type-model text into its type and its model, and the
// bounds-tested access every sequence of the model goes through.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main/iosub/ioobject.h"
#include "support/assert_hook.h"

namespace {

struct SplitCase {
    std::string text;
    std::string before;
    std::string after;
};

TEST(IOObjectLabels, SplitATypeModelTextAtItsFirstDash)
{
    const std::string forty = "ABCDEFGHIJKLMNOPQRST - UVWXYZ0123456789AB";
    ASSERT_EQ(forty.size(), 41u);
    const SplitCase cases[] = {
        {"6639 - A", "6639", "A"},
        {"6617", "6617", ""},
        {"A-B-C", "A", "B-C"},
        {"-X", "X", ""},
        {"--X-Y", "X", "Y"},
        {"", "", ""},
        {"---", "", ""},
        {"6617-", "6617", ""},
        {"  3390  -  3  ", "3390", "3"},
        // Longer than the type-model pairs of 15 characters.
        {forty, "ABCDEFGHIJKLMNOPQRST", "UVWXYZ0123456789AB"},
    };
    for (const SplitCase& c : cases) {
        EXPECT_EQ(labelBeforeDash(c.text), c.before) << '"' << c.text << '"';
        EXPECT_EQ(labelAfterDash(c.text), c.after) << '"' << c.text << '"';
    }
}

TEST(IOObjectStates, EachStateAnswersItsOwnQuestionOnly)
{
    IOObject object;
    object.setState(ObjectState::Deleted);
    EXPECT_TRUE(object.isDeleted());
    EXPECT_FALSE(object.isNew() || object.isChanged() || object.isUnchanged());
    object.setState(ObjectState::New);
    EXPECT_TRUE(object.isNew());
    EXPECT_EQ(static_cast<int32_t>(object.getState()), 3);
}

TEST(IOObjectAccess, AnIndexOrPositionOutsideTheSequenceIsAnInternalFailure)
{
    kwbtest::ThrowingFatalEnd hook;
    std::vector<int> items{1, 2};
    EXPECT_EQ(ioAt(items, 1), 2);
    EXPECT_INTERNAL_FAILURE(ioAt(items, 2));
    EXPECT_INTERNAL_FAILURE(ioAt(items, -1));
    ioInsertAt(items, 3, 2);
    ioInsertAt(items, 0, 0);
    EXPECT_EQ(items, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_INTERNAL_FAILURE(ioInsertAt(items, 9, 5));
    ioRemoveAt(items, 1);
    EXPECT_EQ(items, (std::vector<int>{0, 2, 3}));
    EXPECT_INTERNAL_FAILURE(ioRemoveAt(items, 3));
    // The failure names the caller's file, not the model's header.
    EXPECT_NE(std::string(objs_lastInternalFailure()).find("ioobject_test.cpp"), std::string::npos);
}

} // namespace
