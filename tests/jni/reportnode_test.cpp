// The report-node tree on its own. Its file name sorts before the tests that
// start the machine: run as one process under the sanitizers, the leak check
// taken before the machine starts covers the trees freed here.
#include "graf/reportnode.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/assert_hook.h"
#include "support/objs_start_fixture.h"

namespace {

class ReportNodeTree : public kwbtest::ObjsStartedTest {
private:
    // While this member lives, an internal failure can be expected by a test instead of ending the
    // program.
    kwbtest::ThrowingFatalEnd fatalEnd_;
};

TEST_F(ReportNodeTree, AnEmptyValueIsSkippedOnlyWhenAsked)
{
    std::unique_ptr<ReportNode> root(new ReportNode("r", ""));
    // With the last argument true an empty value makes no node, and the null result tells the
    // caller so. Code that chains a call on the result must pass false or a value that is not
    // empty.
    EXPECT_EQ(root->addChild("a", "", true), nullptr);
    EXPECT_TRUE(root->children.empty());
    ReportNode* kept = root->addChild("a", "", false);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->name, "a");
    EXPECT_EQ(kept->value, "");
    // The child points back to its parent but belongs to it: the root's pointer alone frees both.
    EXPECT_EQ(kept->parent, root.get());
    ASSERT_EQ(root->children.size(), 1u);
    EXPECT_EQ(root->children[0], kept);
    // The same flag has no effect on a value that holds text.
    EXPECT_EQ(root->addChild("b", "x", true)->value, "x");
}

TEST_F(ReportNodeTree, NumberChildrenAreFormattedAndCutTo127Characters)
{
    std::unique_ptr<ReportNode> root(new ReportNode("r", ""));
    // 418 is 0x1A2 and is padded to four digits. The format "%0200d" asks for 199 zeros and a 5,
    // of which the first 127 characters stay, so the 5 is lost. -1 prints as the 32 bits of an
    // int.
    const struct {
        int number;
        const char* format;
        std::string value;
    } cases[] = {
        {418, "%04X", "01A2"},
        {7, "%d", "7"},
        {5, "%0200d", std::string(127, '0')},
        {-1, "%X", "FFFFFFFF"},
    };
    for (const auto& c : cases) {
        ReportNode* child = root->addNumberChild("n", c.number, c.format);
        EXPECT_EQ(child->value, c.value) << c.format;
        EXPECT_EQ(child->parent, root.get());
    }
    EXPECT_EQ(root->children.size(), 4u);
}

TEST_F(ReportNodeTree, AttributesKeepTheirOrderAndDuplicatesAndTruthValuesAreWords)
{
    std::unique_ptr<ReportNode> node(new ReportNode("n", "v"));
    node->addAttribute("a", "1");
    node->addAttribute("f", true);
    node->addAttribute("a", "2");
    node->addAttribute("g", false);
    // Names and values are two lists joined by index: the second "a" at index 2 belongs to "2" and
    // does not replace the "1" at index 0.
    EXPECT_EQ(node->attributeNames, (std::vector<std::string>{"a", "f", "a", "g"}));
    EXPECT_EQ(node->attributeValues, (std::vector<std::string>{"1", "true", "2", "false"}));
    EXPECT_TRUE(node->children.empty());
    // The cast picks the overload for text. The name must not be stored before the value is
    // refused, or the two lists would differ in length; hence the count of 4 afterwards.
    EXPECT_INTERNAL_FAILURE(node->addAttribute("h", static_cast<const char*>(nullptr)));
    EXPECT_EQ(node->attributeNames.size(), 4u);
}

TEST_F(ReportNodeTree, ANodeJoinsOneParentOnceAndNeverItsOwnSubtree)
{
    std::unique_ptr<ReportNode> first(new ReportNode("p", ""));
    std::unique_ptr<ReportNode> second(new ReportNode("q", ""));
    ReportNode* child = first->addChild(new ReportNode("c", "1"));
    // A refused node stays with the parent it has. Were it in both lists, both roots would delete
    // it.
    EXPECT_INTERNAL_FAILURE(second->addChild(child));
    EXPECT_INTERNAL_FAILURE(first->addChild(child));
    // A cycle would delete its nodes twice.
    EXPECT_INTERNAL_FAILURE(child->addChild(first.get()));
    EXPECT_INTERNAL_FAILURE(first->addChild(first.get()));
    // The cast picks the overload that takes a ready node.
    EXPECT_INTERNAL_FAILURE(first->addChild(static_cast<ReportNode*>(nullptr)));
    EXPECT_EQ(first->children.size(), 1u);
    EXPECT_TRUE(second->children.empty());
    EXPECT_EQ(child->parent, first.get());
    EXPECT_EQ(first->parent, nullptr);
}

TEST_F(ReportNodeTree, ANodeWithChildrenAndNoValueIsNoLeafAndDeletingTheRootFreesTheTree)
{
    // A plain pointer, since deleting the root is what is tried here. The tree has 16 nodes: the
    // root, 3 branches and 12 leaves.
    auto* root = new ReportNode("r", "");
    for (int i = 0; i < 3; ++i) {
        ReportNode* branch = root->addChild("b", "", false);
        branch->addAttribute("i", "x");
        for (int j = 0; j < 4; ++j)
            branch->addNumberChild("leaf", j, "%d")->addAttribute("j", true);
    }
    // Setting a value, empty or not, leaves the children in place.
    root->setValue("");
    EXPECT_FALSE(root->children.empty());
    EXPECT_EQ(root->value, "");
    root->setValue("text");
    EXPECT_EQ(root->value, "text");
    // Nothing else here deletes the branches and leaves, so a destructor that missed them would
    // leak.
    delete root;
    // A node of attributes only.
    auto* alone = new ReportNode("a", "");
    alone->addAttribute("k", "v");
    delete alone;
}

} // namespace
